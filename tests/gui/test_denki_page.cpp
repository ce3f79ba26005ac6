// Step ⑤, the electrical page, through the real main window: a housing project entered on steps ①
// and ②, its living-room lighting picked from the catalogue and its fire alarm swapped for the
// emergency alarm with panels on a floor, all by clicks and keys; the page's next button then moves
// on to step ⑥, and the project holds the page's values with only the electrical breakdown out of date.
// With RAVELO_SHOTS set to a folder, every tab of both building uses is saved there as a picture.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "core/model/project.h"
#include "core/autoset/kansen_rules.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/outline_page.h"
#include "gui/pages/picker_dialog.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_support.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::testing::onNextModal;

namespace {

void clickTab(TDenki* page, int index) {
    QTabBar* bar = page->PageControl5->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

void clickCell(TMutiMOStringGrid* g, int col, int row) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(col, row).center());
}

// Steps ① and ② by the user's hand: the project's name typed, then on through the floor step, which
// runs the automatic setting.
void enterProject(TMainForm& w, const QString& name) {
    auto* outline = w.findChild<OutlinePage*>();
    QVERIFY(outline);
    outline->Et_Bkn->setFocus();
    QTest::keyClicks(outline->Et_Bkn, name);
    QTest::keyClick(outline->Et_Bkn, Qt::Key_Return);
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
}

// A program on a fresh copy of the default data, its main window shown and active.
struct Session {
    QTemporaryDir dir;
    RecordingUserInterface rec;
    std::unique_ptr<Program> program;
    bool start() {
        ravelo::testing::withDefaultData(dir);
        program = Program::start(dir.path(), false, &rec);
        TMainForm& w = program->mainForm();
        w.setConfirmClose(false);
        w.resize(1000, 680);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w)) return false;
        QApplication::setActiveWindow(&w);
        return true;
    }
};

}  // namespace

class TestDenkiPage : public QObject {
    Q_OBJECT
private slots:
    void lightingAndFireAlarmChangedByHandMarkOnlyTheElectricalBreakdown();
    void aTypedFeederLengthRecomputesTheVoltageDrop();
    void screenshotsOfEveryTab();
};

void TestDenkiPage::lightingAndFireAlarmChangedByHandMarkOnlyTheElectricalBreakdown() {
    Session s;
    QVERIFY(s.start());
    auto& program = s.program;
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    enterProject(w, QStringLiteral("Denki test"));
    QCOMPARE(p.StageFlg[3], 1);
    // Both breakdowns current, as after their generation on step ⑥.
    p.UchiPiFlag = p.UchiDenFlag = 3;
    const std::string living = p.MutiMOGrid51.cell(2, 1);

    // Step ⑤ as the next button of step ④ shows it (step ④ has no page in this version).
    w.SpeedBtn5Click();
    auto* page = qobject_cast<TDenki*>(w.heldPage(5));
    QVERIFY(page);
    QTRY_VERIFY(page->isVisible());
    QCOMPARE(page->PageControl5->currentIndex(), 0);
    QVERIFY(page->workItems[static_cast<int>(WorkItem::Kasai)]->isChecked());

    // The living-room light of the first dwelling type: another fixture from the catalogue.
    clickTab(page, tabJuko);
    QCOMPARE(page->StaticText4->text(), QStringLiteral("/住戸概要 設備/"));
    std::string picked;
    onNextModal<PickerDialog>([&picked](PickerDialog* d) {
        d->catalogue().last();
        picked = d->catalogue().field("Name").asString();
        QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
    });
    clickCell(page->MutiMOGrid51, 2, 1);
    QVERIFY(!picked.empty());
    QVERIFY(picked != living);
    QCOMPARE(page->model().g51.cell(2, 1), picked);
    QCOMPARE(p.UchiDenFlag, 3);  // noticed when the tab is left

    // The emergency alarm in place of the fire alarm, with two units on the first floor.
    clickTab(page, tabWork);
    QCOMPARE(p.UchiDenFlag, 0);
    QCOMPARE(w.statusText(), QStringLiteral("変更あり"));
    QCheckBox* keiho = page->workItems[static_cast<int>(WorkItem::Keiho)];
    QTest::mouseClick(keiho, Qt::LeftButton, {}, QPoint(6, keiho->height() / 2));
    QVERIFY(keiho->isChecked());
    QVERIFY(!page->workItems[static_cast<int>(WorkItem::Kasai)]->isChecked());
    clickTab(page, tabBosai);
    QVERIFY(page->GroupBoxKe->isVisible());
    QVERIFY(!page->GroupBoxKa->isVisible());
    TMutiMOStringGrid* kaho = page->MutiMOGridKaho;
    QApplication::setActiveWindow(&w);  // back from the picker
    QTest::qWait(20);                     // the tab laid out
    clickCell(kaho, 1, 2);  // (a click on the current cell would open its editor)
    clickCell(kaho, 1, 1);
    QCOMPARE(kaho->row(), 1);
    QCOMPARE(kaho->col(), 1);
    kaho->setFocus();
    QTest::keyClick(kaho, Qt::Key_2);  // starts the cell editor
    QVERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    const GridData& panels = page->model().gKaho;
    QCOMPARE(QString::fromStdString(panels.cell(1, 1)), QStringLiteral("2"));
    int total = 0;
    for (int r = 1; r < panels.rowCount(); ++r) total += leadingInt(panels.cell(1, r));
    const int unit = total == 0 ? 0 : total == 1 ? 1 : total <= 3 ? 2 : total <= 5 ? 3 : 4;
    QCOMPARE(page->SaNumEdit5->Text(), QString::number(total));
    QCOMPARE(page->ComBoxKeiho->currentIndex(), unit);

    // On through the tabs with the next button: after the last one, step ⑥.
    for (int i = 0; i < 20 && w.heldPage(6) == nullptr; ++i) QTest::mouseClick(page->SpeedBtn5N, Qt::LeftButton);
    QVERIFY(qobject_cast<TUchi*>(w.heldPage(6)));
    QCOMPARE(w.heldPage(5), nullptr);
    QCOMPARE(p.MutiMOGrid51.cell(2, 1), picked);
    QVERIFY(p.DenkiRec.CkKeiho);
    QVERIFY(!p.DenkiRec.CkKasai);
    QVERIFY(p.DenkiRec.KeVis);
    QCOMPARE(p.DenkiRec.KeihoMen, total);
    QCOMPARE(p.DenkiRec.KeihoKind, unit);
    QCOMPARE(p.MutiMOGridKaho.cell(1, 1), std::string("2"));
    QCOMPARE(p.DenkiPageIdx, 0);
    QCOMPARE(p.UchiDenFlag, 0);
    QCOMPARE(p.UchiPiFlag, 3);  // the mechanical breakdown is still current

    // Back on step ⑤, the page shows what was kept.
    w.SpeedBtn5Click();
    page = qobject_cast<TDenki*>(w.heldPage(5));
    QVERIFY(page);
    QVERIFY(page->workItems[static_cast<int>(WorkItem::Keiho)]->isChecked());
    QCOMPARE(page->model().g51.cell(2, 1), picked);
    QTest::mouseClick(page->SpeedBtn5B, Qt::LeftButton);
    QVERIFY(w.heldPage(5) == nullptr);
    program.reset();
}

void TestDenkiPage::aTypedFeederLengthRecomputesTheVoltageDrop() {
    Session s;
    QVERIFY(s.start());
    auto& program = s.program;
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    enterProject(w, QStringLiteral("Kansen"));
    w.SpeedBtn5Click();
    auto* page = qobject_cast<TDenki*>(w.heldPage(5));
    QVERIFY(page);
    clickTab(page, tabKansen);
    QTest::qWait(20);
    TMutiMOStringGrid* g = page->MutiMOGrid55;
    const GridData& d = page->model().g55;
    const std::string name = d.cell(G55_Name, 1);
    QVERIFY(!name.empty());
    clickCell(g, G55_Len, 2);
    clickCell(g, G55_Len, 1);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_1);  // starts the cell editor
    QVERIFY(QApplication::focusWidget());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("50"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QString::fromStdString(d.cell(G55_Len, 1)), QStringLiteral("150"));
    const int kind = GetKansenKind(name);
    const int cm = p.SuryoTbl[SuryoYotoSu][19];
    const int red = kind == KansenLight ? std::max(1, leadingInt(d.cell(G55_Men, 1)) / 2) * cm / 100 : 0;
    const double drop = GetDropPercent(kind, leadingInt(d.cell(G55_Amp, 1)), 150, leadingInt(d.cell(G55_Size, 1)), red);
    QCOMPARE(QString::fromStdString(d.cell(G55_Drop, 1)), QString::fromStdString(formatFixed(drop, 1)));
    // Leaving the tab notices the change; the release keeps the row.
    p.UchiDenFlag = 3;
    clickTab(page, tabWork);
    QCOMPARE(p.UchiDenFlag, 0);
    w.SpeedBtn1Click();
    QCOMPARE(p.MutiMOGrid55.cell(G55_Len, 1), std::string("150"));
    program.reset();
}

void TestDenkiPage::screenshotsOfEveryTab() {
    const QString out = qEnvironmentVariable("RAVELO_SHOTS");
    if (out.isEmpty()) QSKIP("RAVELO_SHOTS not set");
    for (int use : {UseJutaku, UseJimusho}) {
        Session s;
        QVERIFY(s.start());
        auto& program = s.program;
        TMainForm& w = program->mainForm();
        if (use == UseJimusho) {
            program->project().outline.CmB_yoto = UseJimusho;
            w.onInitProject(UseJimusho);
        }
        enterProject(w, QStringLiteral("Shots"));
        w.SpeedBtn5Click();
        auto* page = qobject_cast<TDenki*>(w.heldPage(5));
        QVERIFY(page);
        for (int t = 0; t < kDenkiTabCount; ++t) {
            if (!page->PageControl5->isTabVisible(t)) continue;
            clickTab(page, t);
            QTest::qWait(20);
            w.grab().save(QStringLiteral("%1/denki_%2_tab%3.png").arg(out).arg(use).arg(t, 2, 10, QChar('0')));
        }
        if (use == UseJimusho) {
            // The lumen panel after a fixture of the first floor's first room group was picked again.
            clickTab(page, tabLight);
            onNextModal<PickerDialog>([](PickerDialog* d) { QTest::mouseClick(d->BitBtnOK, Qt::LeftButton); });
            clickCell(page->MutiMOGrid52, 5, 1);
            QVERIFY(page->Panel_LCalc->isVisible());
            QTest::qWait(30);
            w.grab().save(QStringLiteral("%1/denki_1_lumen.png").arg(out));
        }
        program.reset();
    }
}

QTEST_MAIN(TestDenkiPage)
#include "test_denki_page.moc"
