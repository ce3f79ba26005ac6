// Step ⑤, every check box, radio button and combo of the electrical page that writes the record,
// driven the user's way: the step reached by its step button, the tab by a click on its tab bar,
// the control by a click or by the arrow keys; then step ⑤ is left for step ④ and the record
// holds what the control wrote. One table per building use; each case is a short series of such
// actions followed by the fields to check.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <vector>

#include "core/model/project.h"
#include "core/pages/denki_page.h"
#include "core/ui/user_interface.h"
#include "gui/pages/denki_page.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_support.h"
#include "support/steps_support.h"

using namespace ravelo;
using namespace ravelo::gui;

namespace {

struct Session {
    QTemporaryDir dir;
    RecordingUserInterface rec;
    std::unique_ptr<Program> program;
    bool start(bool office) {
        ravelo::testing::withDefaultData(dir);
        program = Program::start(dir.path(), false, &rec);
        TMainForm& w = program->mainForm();
        w.setConfirmClose(false);
        w.resize(1000, 680);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w)) return false;
        QApplication::setActiveWindow(&w);
        return ravelo::testing::enterSteps12(w, QStringLiteral("Handlers"), office) &&
               ravelo::testing::clickNextTo(w, 5);
    }
};

// One action: on tab `tab`, the control named `name` clicked (item < 0) or its item `item`
// chosen with the arrow keys. A radio button without a name is found as button `item` of the
// group box `name`.
struct Act {
    int tab;
    const char* name;
    int item = -1;
    bool radioOfGroup = false;
};

struct Case {
    const char* what;
    std::vector<Act> acts;
    std::function<bool(const TDenkiRec&)> holds;
};

Act click(int tab, const char* name) {
    return {tab, name, -1, false};
}
Act choose(int tab, const char* name, int item) {
    return {tab, name, item, false};
}
Act radio(int tab, const char* group, int index) {
    return {tab, group, index, true};
}

// Clicks a check box or radio button on its indicator.
void clickButton(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// Chooses item `item` of a combo with the arrow keys, as the keyboard user does.
void chooseItem(QComboBox* cb, int item) {
    cb->setFocus();
    for (int i = 0; i < 20 && cb->currentIndex() < item; ++i) QTest::keyClick(cb, Qt::Key_Down);
    for (int i = 0; i < 20 && cb->currentIndex() > item; ++i) QTest::keyClick(cb, Qt::Key_Up);
}

// Runs the cases one after the other: each on a freshly shown step ⑤, left for step ④ before its
// fields are checked.
void runCases(Session& s, const std::vector<Case>& cases) {
    TMainForm& w = s.program->mainForm();
    const TDenkiRec& rec = s.program->project().DenkiRec;
    for (const Case& c : cases) {
        if (!w.heldPage(5)) QTest::mouseClick(w.stepButton(5), Qt::LeftButton);
        auto* page = qobject_cast<TDenki*>(w.heldPage(5));
        QVERIFY2(page, c.what);
        for (const Act& a : c.acts) {
            const QString where = QStringLiteral("%1: %2").arg(QString::fromUtf8(c.what), a.name);
            ravelo::testing::clickTab(page->PageControl5, a.tab);
            QTest::qWait(10);
            QVERIFY2(page->PageControl5->currentIndex() == a.tab, qPrintable(where + " (tab)"));
            QWidget* target = page->findChild<QWidget*>(QString::fromUtf8(a.name));
            if (a.radioOfGroup && target)
                target = target->findChildren<QRadioButton*>().value(a.item);
            QVERIFY2(target, qPrintable(where + " (not found)"));
            QVERIFY2(target->isVisible() && target->isEnabled(),
                     qPrintable(where + " (not visible or not enabled)"));
            if (auto* cb = qobject_cast<QComboBox*>(target); cb && !a.radioOfGroup) {
                QVERIFY2(cb->currentIndex() != a.item, qPrintable(where + " (already chosen)"));
                chooseItem(cb, a.item);
                QVERIFY2(cb->currentIndex() == a.item, qPrintable(where + " (not chosen)"));
            } else {
                auto* b = qobject_cast<QAbstractButton*>(target);
                QVERIFY2(b, qPrintable(where + " (not a button)"));
                const bool radioWasOn = qobject_cast<QRadioButton*>(b) && b->isChecked();
                QVERIFY2(!radioWasOn, qPrintable(where + " (already chosen)"));
                clickButton(b);
            }
        }
        QTest::mouseClick(w.stepButton(4), Qt::LeftButton);
        QVERIFY2(w.heldPage(4) && !w.heldPage(5), c.what);
        QVERIFY2(c.holds(rec), c.what);
    }
}

}  // namespace

class TestDenkiHandlers : public QObject {
    Q_OBJECT
  private slots:
    void housingControlsWriteTheRecord();
    void officeControlsWriteTheRecord();
};

void TestDenkiHandlers::housingControlsWriteTheRecord() {
    Session s;
    QVERIFY(s.start(false));
    const TDenkiRec& d = s.program->project().DenkiRec;
    // The work items as the automatic setting left them: each click turns its field over.
    const TDenkiRec before = d;
    const std::vector<Case> cases = {
        // Service entrance and receiving.
        {"entrance: pole transformer",
         {choose(tabHiki, "ComBoxHiki", 2)},
         [](const TDenkiRec& r) { return r.HikiHou == 2; }},
        {"cubicle installed",
         {choose(tabHiki, "CmBoxQB", 1)},
         [](const TDenkiRec& r) { return r.QBUmu == 1 && r.QBVis; }},
        {"cubicle outdoors on the ground",
         {choose(tabHiki, "CmBoxQBset", 0)},
         [](const TDenkiRec& r) { return r.QBBasyo == 0 && r.QBmVis && r.QBmEna; }},
        {"cubicle indoors",
         {choose(tabHiki, "CmBoxQBset", 1)},
         [](const TDenkiRec& r) { return r.QBBasyo == 1 && !r.QBmVis && !r.QBmEna; }},
        {"transformer and capacitor sizes",
         {choose(tabHiki, "ComBox1A", 4), choose(tabHiki, "ComBox3B", 2),
          choose(tabHiki, "ComBox4C", 3)},
         [](const TDenkiRec& r) { return r.Tr1SizeA == 4 && r.Tr3SizeB == 2 && r.SCSizeC == 3; }},
        {"automatic power-factor control",
         {click(tabHiki, "RBtn_yav")},
         [](const TDenkiRec& r) { return r.SCAutoAri && !r.SCAutoNashi; }},
        {"no automatic power-factor control",
         {click(tabHiki, "RBtn_nav")},
         [](const TDenkiRec& r) { return !r.SCAutoAri && r.SCAutoNashi; }},
        // Telephone, TV, LAN.
        // Every antenna is chosen, free-standing, in a new project.
        {"antenna kinds",
         {click(tabTel, "RBtn4"), click(tabTel, "RBtn12"), click(tabTel, "RBtn14")},
         [](const TDenkiRec& r) {
             return r.VUKabe && !r.VUJiritu && r.BSKabe && !r.BSJiritu && r.CSKabe && !r.CSJiritu;
         }},
        {"no antennas",
         {click(tabTel, "ChkBoxVU"), click(tabTel, "ChkBoxBS"), click(tabTel, "ChkBoxCS")},
         [](const TDenkiRec& r) {
             return !r.AntVU && !r.AntBS && !r.AntCS && r.VUKabe && r.BSKabe && r.CSKabe;
         }},
        {"reception by cable",
         {choose(tabTel, "ComBoxANT", 1)},
         [](const TDenkiRec& r) { return r.TVJusin == 1 && !r.AntVis; }},
        // Intercom.
        {"door intercoms",
         {choose(tabIhone, "ComBoxIhon", 2)},
         [](const TDenkiRec& r) { return r.Ihon == 2 && !r.IhJoo && !r.IhMon; }},
        {"block intercom: auto-lock and monitor (housing)",
         {choose(tabIhone, "ComBoxIhon", 1)},
         [](const TDenkiRec& r) { return r.Ihon == 1 && r.IhJoo && r.IhMon; }},
        {"colour monitor",
         {click(tabIhone, "RBtn6")},
         [](const TDenkiRec& r) { return r.IhColor && !r.IhMono; }},
        {"monochrome monitor",
         {click(tabIhone, "RBtn5")},
         [](const TDenkiRec& r) { return r.IhMono && !r.IhColor; }},
        {"no monitor",
         {click(tabIhone, "ChkBoxMon")},
         [](const TDenkiRec& r) { return r.Ihon == 1 && !r.IhMon; }},
        // Fire alarm.
        {"fire-alarm receiver",
         {choose(tabBosai, "ComBoxKaho", 3)},
         [](const TDenkiRec& r) { return r.KahoJuki == 3; }},
        // (The detector type is chosen only for offices.)
        {"flush detectors",
         {radio(tabBosai, "RadioGrpUme", 1)},
         [](const TDenkiRec& r) { return r.KaUme == 1; }},
        {"exposed detectors",
         {radio(tabBosai, "RadioGrpUme", 0)},
         [](const TDenkiRec& r) { return r.KaUme == 0; }},
        // No intercom: its work item goes with it.
        {"no intercom",
         {choose(tabIhone, "ComBoxIhon", 0)},
         [](const TDenkiRec& r) { return r.Ihon == 0 && !r.CkIhone && !r.IhMon && !r.IhJoo; }},
        // The work items, last, since they hide and show the tabs above.
        {"work items",
         {click(tabWork, "Ck05_Dou"), click(tabWork, "Ck08_Tel"), click(tabWork, "Ck09_TV"),
          click(tabWork, "Ck10_Ihone"), click(tabWork, "Ck13_Hirai")},
         [before](const TDenkiRec& r) {
             return r.CkDou != before.CkDou && r.CkTel != before.CkTel && r.CkTV != before.CkTV &&
                    r.CkIhone && r.CkHirai != before.CkHirai && r.CkHiki == before.CkHiki &&
                    r.CkJuhen == before.CkJuhen && r.CkKansen == before.CkKansen &&
                    r.CkLAN == before.CkLAN;
         }},
        {"fire alarm off",
         {click(tabWork, "Ck12_Kasai")},
         [before](const TDenkiRec& r) { return r.CkKasai != before.CkKasai; }},
    };
    runCases(s, cases);
    s.program.reset();
}

void TestDenkiHandlers::officeControlsWriteTheRecord() {
    Session s;
    QVERIFY(s.start(true));
    const TDenkiRec before = s.program->project().DenkiRec;
    const std::vector<Case> cases = {
        {"metering of each office",
         {click(tabLight, "Chk_WHM")},
         [before](const TDenkiRec& r) { return r.WHM != before.WHM; }},
        {"entrance: pole and buried",
         {choose(tabHiki, "ComBoxHiki2", 1)},
         [](const TDenkiRec& r) { return r.HikiHou2 == 1; }},
        {"OA floor outlets, scope up to the boards",
         {choose(tabTel, "ComBoxTelCon", 2), choose(tabTel, "ComBoxHani", 0),
          choose(tabTel, "ComBoxSiyoOA", 1)},
         [](const TDenkiRec& r) {
             return r.TelCon == 2 && r.OAVis && !r.KabeVis && !r.FLRVis && r.OAHani == 0 &&
                    r.OASiyo == 1 && r.TELsu2 == 0 && r.TsuP2 == 0 && r.CONsu2 == 0 &&
                    r.LANsu2 == 0;
         }},
        {"floor outlets, combined storage",
         {choose(tabTel, "ComBoxTelCon", 1), choose(tabTel, "ComBoxSiyo", 2)},
         [](const TDenkiRec& r) {
             return r.TelCon == 1 && r.FLRVis && !r.OAVis && !r.KabeVis && r.FLRSiyo == 2;
         }},
        {"no intercom (offices)",
         {choose(tabIhone, "ComBoxIhon", 0)},
         [](const TDenkiRec& r) { return r.Ihon == 0 && !r.CkIhone && !r.IhJoo && !r.IhMon; }},
        {"block intercom: auto-lock, no monitor (offices)",
         {click(tabWork, "Ck10_Ihone"), choose(tabIhone, "ComBoxIhon", 1)},
         [](const TDenkiRec& r) { return r.Ihon == 1 && r.CkIhone && r.IhJoo && !r.IhMon; }},
        {"smoke detectors",
         {radio(tabBosai, "RadioGrpSyu", 1)},
         [](const TDenkiRec& r) { return r.KanSyu == 1; }},
        {"heat detectors",
         {radio(tabBosai, "RadioGrpSyu", 0)},
         [](const TDenkiRec& r) { return r.KanSyu == 0; }},
        {"LAN work item",
         {click(tabWork, "Ck09_LAN")},
         [before](const TDenkiRec& r) { return r.CkLAN != before.CkLAN; }},
    };
    runCases(s, cases);
    s.program.reset();
}

QTEST_MAIN(TestDenkiHandlers)
#include "test_denki_handlers.moc"
