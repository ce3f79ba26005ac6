// Values a page would take although what is computed from them leaves its field or the project
// file, typed through the real main window: each is refused where it is typed, with the largest
// value it takes there, and the project made of the largest values saves and opens again. Every
// number field of steps ① to ⑤ takes its most by keys and refuses one figure more.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QToolTip>
#include <QtTest>

#include "core/model/denki_captions.h"
#include "core/model/floor_values.h"
#include "core/model/project.h"
#include "core/num/parse.h"
#include "core/pages/denki_page.h"
#include "core/pages/eisei_page.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/eisei_page.h"
#include "gui/pages/floor_page.h"
#include "gui/pages/kucho_page.h"
#include "gui/pages/outline_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "support/steps_support.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;

class TestValueDomains : public QObject, public ProgramFixture {
    Q_OBJECT
  private slots:
    void init() { QVERIFY(startShown(QSize(1000, 680))); }
    void cleanup() { stopProgram(); }

    void anAirflowOrAToiletCountBeyondItsFansIsRefusedWhole();
    void aRoomCountBeyondTheTableIsRefusedWhole();
    void theMastersTakeWhatTheirProjectsOpenWith();
    void everyNumberFieldTakesItsMostByKeysAndNoFigureMore_data();
    void everyNumberFieldTakesItsMostByKeysAndNoFigureMore();

  private:
    // The most a number field takes, typed key by key, and the tip of the figure after it.
    struct Most {
        QString keys, tip;
    };
    using Mosts = QMap<QString, Most>;
    // The pump units, which the page sets again from the pump it chooses as each figure is typed.
    static constexpr QLatin1StringView kSetAgain{"SaNmPSet"};
    // Each number field of `root` that the user can type into now, and has not typed into yet, is
    // typed to its most by keys (a click, Ctrl+A, the figures); one figure more is refused with
    // its tip, a figure too many ("桁数が多すぎます") as a value beyond the most: refused whole,
    // the field showing the value it held when the click entered it, whole selected; then its value
    // is typed back.
    static void typeEachToItsMost(QWidget* root, const Mosts& mosts, QStringList& typed) {
        for (TSaNumEdit* e : root->findChildren<TSaNumEdit*>()) {
            const QString name = e->objectName();
            if (!e->isVisible() || !e->isEnabled() || e->readOnly() ||
                e->focusPolicy() == Qt::NoFocus || typed.contains(name) || name == kSetAgain)
                continue;
            QVERIFY2(mosts.contains(name), qPrintable(name + QStringLiteral(": no most written")));
            const Most& m = mosts[name];
            const QString before = e->Text();
            QToolTip::hideText();
            QTest::mouseClick(e, Qt::LeftButton);
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, m.keys);
            QVERIFY2(e->Text() == m.keys, qPrintable(name + QStringLiteral(": ") + e->Text()));
            QTest::keyClicks(e, QStringLiteral("9"));
            QVERIFY2(e->Text() == before, qPrintable(name + QStringLiteral(": ") + e->Text()));
            QVERIFY2(e->selected(), qPrintable(name + QStringLiteral(": not selected")));
            QVERIFY2(QToolTip::isVisible(), qPrintable(name));
            QVERIFY2(QToolTip::text() == m.tip,
                     qPrintable(name + QStringLiteral(": ") + QToolTip::text()));
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            if (before.isEmpty())
                QTest::keyClick(e, Qt::Key_Backspace);
            else
                QTest::keyClicks(e, before);
            QCOMPARE(e->Text(), before);
            typed << name;
        }
    }
    // Each tab of `tabs` shown by its tab, its number fields typed to their most.
    static void typeEachTab(QTabWidget* tabs, const Mosts& mosts, QStringList& typed) {
        for (int t = 0; t < tabs->count(); ++t) {
            if (!tabs->isTabVisible(t)) continue;
            clickTab(tabs, t);
            typeEachToItsMost(tabs->widget(t), mosts, typed);
            if (QTest::currentTestFailed()) return;
        }
    }
    // A list's item chosen by the arrow keys, as the user chooses it.
    static void chooseItem(QComboBox* c, int item) {
        c->setFocus();
        while (c->currentIndex() < item) QTest::keyClick(c, Qt::Key_Down);
        while (c->currentIndex() > item) QTest::keyClick(c, Qt::Key_Up);
    }
    FloorPage* floors() { return mainForm().findChild<FloorPage*>(); }
    // Step ② of a new office, reached by step ①'s next button.
    TMutiMOStringGrid* officeFloors() {
        TMainForm& w = mainForm();
        auto* outline = w.findChild<OutlinePage*>();
        outline->CmB_yoto->setFocus();
        QTest::keyClick(outline->CmB_yoto, Qt::Key_Down);  // "事務所ﾋﾞﾙ", confirmed
        QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
        if (w.currentPageIndex() != 1) return nullptr;
        return floors()->MutiMOGrid2;
    }
    static int rowLabelled(const TMutiMOStringGrid* g, const char* label) {
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->cell(0, r) == label) return r;
        return -1;
    }
    // A cell typed key by key from its first key (the click selects what it holds), each key to
    // the editor that stands in the cell then.
    static void typeKeys(TMutiMOStringGrid* g, int col, int row, const QString& keys) {
        QToolTip::hideText();
        clickCell(g, col, row);
        for (const QChar key : keys) {
            QWidget* e = g->inplaceEditor();
            QTest::keyClicks(e && e->isVisible() ? e : static_cast<QWidget*>(g), QString(key));
        }
    }
    // What a cell holds once `keys` are typed into it as typeKeys types them, and the tip shown.
    static std::pair<QString, QString> typedWithTip(TMutiMOStringGrid* g, int col, int row,
                                                    const QString& keys) {
        typeKeys(g, col, row, keys);
        return {QString::fromStdString(g->cell(col, row)), QToolTip::text()};
    }
    // A cell left holding `kept` with the tip of a value too large, `most` the largest it takes.
    static std::pair<QString, QString> tooLarge(const std::string& kept, const char* most) {
        return {QString::fromStdString(kept),
                QStringLiteral("値が大きすぎます (%1)").arg(QString::fromUtf8(most))};
    }
    // Saves the project under `name` and opens it again: the open's message.
    std::string saveAndOpen(const QString& name) {
        TMainForm& w = mainForm();
        const QString qvt = dir->filePath(name);
        chooseFile(qvt);
        w.action(QStringLiteral("FileSave1"))->trigger();
        if (rec.messages.empty() || rec.messages.back() != "作業データを保存しました。")
            return "not saved";
        w.activateWindow();
        chooseFile(qvt);
        w.action(QStringLiteral("FileOpen1"))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return rec.messages.back();
    }
};

// An office of 9,999 rooms on the first floor. The airflow a room of the first use
// took 2147483647 and its fan count became 85,890,760,065, which the open then refused; a toilet
// count of 1,000 and a toilet airflow of 2147483647 likewise. Each is now refused whole beyond what
// keeps the row's fan count within its column whatever fan is chosen, the cell keeping its value,
// and the project opens again.
void TestValueDomains::anAirflowOrAToiletCountBeyondItsFansIsRefusedWhole() {
    TMainForm& w = mainForm();
    TMutiMOStringGrid* g = officeFloors();
    QVERIFY(g);
    const int row = rowLabelled(g, "1F");
    QVERIFY(row > 0);
    typeKeys(g, 5, row, QStringLiteral("99999"));
    typeKeys(g, 4, row, QStringLiteral("9999"));
    QCOMPARE(g->cell(4, row), std::string("9999"));
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    QVERIFY(clickNextTo(w, 4));
    auto* page = qobject_cast<TKucho*>(w.heldPage(4));
    QVERIFY(page);

    clickTab(page->PageControl4, AC_Sheet3);
    TMutiMOStringGrid* fans = page->MutiMOGrid42;
    const std::string airflow = fans->cell(3, row);
    QCOMPARE(typedWithTip(fans, 3, row, QStringLiteral("2147483647")),
             tooLarge(airflow, "2,000 まで"));

    clickTab(page->PageControl4, AC_Sheet4);
    TMutiMOStringGrid* toilets = page->MutiMOGrid43;
    typeKeys(toilets, 1, row, QStringLiteral("100"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // taken: the edit ends
    QCOMPARE(toilets->cell(1, row), std::string("100"));
    const std::string flow = toilets->cell(3, row);
    QCOMPARE(typedWithTip(toilets, 1, row, QStringLiteral("1000")), tooLarge("100", "999 まで"));
    QCOMPARE(typedWithTip(toilets, 3, row, QStringLiteral("2147483647")),
             tooLarge(flow, "199,800 まで"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(saveAndOpen(QStringLiteral("rooms.qvt")),
             std::string("ファイルを、オープンしました。"));
}

// The rooms of an office are counted in the floor table as a user types them: 9,999 a cell, and
// no more than the largest building's 30,999 dwellings and rooms in all. A count typed beyond what
// the rest of the table leaves is refused whole, the cell keeping its count, the tip naming the
// total and the most the cell takes; the table filled to the total takes no further room anywhere.
// The new office counts 22 rooms, 21 of its first use and the management room of 1F: the second
// use's rooms take 9,999 on 1F (in place of its 1), 2F and 3F, and 4F then 30,999 - (21 + 3 x
// 9,999) = 981, so its third key (999) is refused.
void TestValueDomains::aRoomCountBeyondTheTableIsRefusedWhole() {
    TMutiMOStringGrid* g = officeFloors();
    QVERIFY(g);
    const int rooms = 7;  // the rooms of the second use
    const QString none;
    const struct {
        const char* floor;
        QString kept, tip;
    } typed[] = {
        {"1F", QStringLiteral("9999"), none},
        {"2F", QStringLiteral("9999"), none},
        {"3F", QStringLiteral("9999"), none},
        {"4F", QString(),
         QStringLiteral("値が大きすぎます (室数の合計は 30,999 まで: この欄は 981 まで)")},
    };
    for (const auto& t : typed) {
        const int row = rowLabelled(g, t.floor);
        QVERIFY(row > 0);
        QToolTip::hideText();
        QCOMPARE(typedWithTip(g, rooms, row, QStringLiteral("9999")).first, t.kept);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), t.tip);
    }
    // The most the refused cell takes fills the table's dwellings and rooms to their total.
    const int fourth = rowLabelled(g, "4F");
    typeKeys(g, rooms, fourth, QStringLiteral("981"));
    QCOMPARE(g->cell(rooms, fourth), std::string("981"));
    const std::int64_t penthouse = leadingInt(program->project().outline.SaNumPH);
    QCOMPARE(floorTableTotals(g->data(), UseJimusho, penthouse).units, std::int64_t{30999});
    // One room more, on a floor left with none of this use, is refused with the tip.
    const int top = rowLabelled(g, "5F");
    QVERIFY(top > 0);
    typeKeys(g, rooms, top, QStringLiteral("0"));
    QCOMPARE(
        typedWithTip(g, rooms, top, QStringLiteral("1")),
        std::pair(QStringLiteral("0"),
                  QStringLiteral("値が大きすぎます (室数の合計は 30,999 まで: この欄は 0 まで)")));
}

// The mechanical master took a price class of 41, a unit price of 3,000,000,000 and a labour
// factor of 1,000,000, and every new project made after it was refused at its open. Each is refused
// where it is typed, naming the row and the largest value; the master kept, a new project saves
// and opens.
void TestValueDomains::theMastersTakeWhatTheirProjectsOpenWith() {
    TMainForm& w = mainForm();
    auto* zaiM =
        qobject_cast<THVMutiDBGrid*>(reachGrid(*program, 0, QStringLiteral("HVMutiDBGridZaiM")));
    QVERIFY(zaiM);
    auto columnOf = [zaiM](const char* field) {
        for (int i = 0; i < static_cast<int>(zaiM->columns().size()); ++i)
            if (zaiM->column(i).fieldName == field) return i;
        return -1;
    };
    auto rowOfCode = [&](const QString& code) {
        for (int r = 0; r < zaiM->model()->rowCount(); ++r)
            if (zaiM->cellText(r, columnOf("code")) == code) return r;
        return -1;
    };
    // Each value is refused whole at the key that takes it past its range, with the range's tip
    // at the cell: the editor shows the value from before the edit again, and the cell keeps it.
    struct Typed {
        const char* code;
        const char* field;
        const char* text;
        const char* tip;
    };
    // The records copied into the price grid take what the grid's rows take: a labour unit price
    // (660) up to 9,999,999 yen, a price factor (512) up to 9; the other records a list price up to
    // 9,999,999 yen and a labour factor up to 99.
    const Typed typed[] = {
        {"519", "cd", "41", "値が大きすぎます (40 まで)"},
        {"660", "ltan", "30000000", "値が大きすぎます (9,999,999 まで)"},
        {"512", "lbu", "10", "値が大きすぎます (9 まで)"},
        {"220", "ltan", "30000000", "値が大きすぎます (9,999,999 まで)"},
        {"220", "lbu", "1000", "値が大きすぎます (99 まで)"},
    };
    for (const Typed& t : typed) {
        const int r = rowOfCode(QString::fromUtf8(t.code));
        QVERIFY(r >= 0);
        const QModelIndex at = zaiM->model()->index(r, columnOf(t.field));
        const QString before = zaiM->cellText(r, at.column());
        zaiM->scrollTo(at);
        QTest::mouseClick(zaiM->viewport(), Qt::LeftButton, {}, zaiM->visualRect(at).center());
        zaiM->setFocus();
        QTest::keyClicks(zaiM, QString::fromUtf8(t.text).left(1));
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(t.text).mid(1));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), zaiM->model()->data(at, Qt::EditRole).toString());
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QString::fromUtf8(t.tip));
        rec.messages.clear();
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(rec.messages.empty());
        QCOMPARE(zaiM->cellText(r, at.column()), before);
    }
    // A value pasted past its range is refused when it is stored, naming the row and the field.
    {
        const int r = rowOfCode(QStringLiteral("519"));
        const QModelIndex at = zaiM->model()->index(r, columnOf("cd"));
        const QString before = zaiM->cellText(r, at.column());
        rec.messages.clear();
        QVERIFY(!zaiM->model()->setData(at, QStringLiteral("41"), Qt::EditRole));
        QCOMPARE(rec.messages,
                 std::vector<std::string>{
                     "code 519 のcdの値 '41' は入力できません (値が大きすぎます (40 まで))"});
        QCOMPARE(zaiM->cellText(r, at.column()), before);
    }
    // A new project, as a user starts one, from the masters as they stand.
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    w.action(QStringLiteral("FileNew1"))->trigger();
    QCOMPARE(saveAndOpen(QStringLiteral("new.qvt")), std::string("ファイルを、オープンしました。"));
}

// Every number field of steps ① to ⑤ that the user can type into, on the new housing block and the
// new office, and with the choices that show the others, takes its most typed key by key, and one
// figure more is refused with its tip. The most is what the field's figures hold where no other
// value narrows it: step ① by its digits (the legal floor area five figures and two decimals, the
// floors above ground and below two, the site five, the long side three, the short side five,
// the eaves three, the lifts three, the parking spaces four; the range is judged when the field is
// left), the penthouse four figures (the plan's counted areas, 3,485 m2 of housing and 1,959 m2 of
// offices, leave it more than 9,999 m2). Where another value narrows it: a tank takes the daily
// use (housing 40 m3; offices six floors of 44 persons at 100 L, Ceil(4.4) = 5 m3 each, 30 m3);
// the lighting load per m2 what keeps Round(area x w / 1000) within 199,800 kW (3,500 m2: 57,085,
// 57,086 giving 199,801; 1,990 m2: 100,402) and the power load per m2 within 299,700 kW (3,500
// m2: 3.5 x 85,628 = 299,698, 85,629 giving 299,702; 1,990 m2: 1.99 x 150,603 = 299,699.97,
// 150,604 giving 299,702). The rest are the ranges of the table of values (ValueDomains).
void TestValueDomains::everyNumberFieldTakesItsMostByKeysAndNoFigureMore_data() {
    QTest::addColumn<bool>("office");
    QTest::newRow("housing") << false;
    QTest::newRow("office") << true;
}

void TestValueDomains::everyNumberFieldTakesItsMostByKeysAndNoFigureMore() {
    QFETCH(bool, office);
    TMainForm& w = mainForm();
    const QString digits = QStringLiteral("桁数が多すぎます");
    const auto large = [](const char* most) {
        return QStringLiteral("値が大きすぎます (%1 まで)").arg(QString::fromUtf8(most));
    };
    const auto figures = [&](int n) { return Most{QString(n, QLatin1Char('9')), digits}; };
    const auto upTo = [&](const char* keys, const char* most) {
        return Most{QString::fromLatin1(keys), large(most)};
    };
    // Step ①'s fields take the most of their ranges, a figure more beyond it refused with the
    // range where their figures leave room for it.
    const auto range = [](const char* keys, const char* least, const char* most) {
        return Most{QString::fromLatin1(keys),
                    QStringLiteral("%1 ～ %2 の範囲で入力して下さい")
                        .arg(QString::fromUtf8(least), QString::fromUtf8(most))};
    };
    Mosts mosts = {
        {"Et_HoMen", {QStringLiteral("30999.99"), digits}},
        {"Et_Ukai", {QStringLiteral("15"), digits}},
        {"Et_Gkai", range("1", "0", "1")},
        {"Et_sikiMen", {QStringLiteral("90000"), digits}},
        {"Et_ChoHen", {QStringLiteral("200"), digits}},
        {"Et_TanHen", range("200", "3", "200")},
        {"Et_noki", range("60", "3", "60")},
        {"Et_EVsu", {QStringLiteral("100"), digits}},
        {"Et_PKsu", {QStringLiteral("1000"), digits}},
        {"SaNumPH", figures(4)},
        {"SaNmYotei", upTo("9999", "9,999")},
        {"SaNmYosui", upTo("99999", "99,999")},
        {"SaNmMai", upTo("14284", "14,284")},
        {"SaNmOsNaga", upTo("99999", "99,999")},
        {"SaNmOsMas", upTo("9999", "9,999")},
        {"SaNmUsNaga", upTo("99999", "99,999")},
        {"SaNmUsMas", upTo("9999", "9,999")},
        {"SaNmKoMas", upTo("9999999", "9,999,999")},
        {"SaNmKoJoint", upTo("9999999", "9,999,999")},
        {"SaNumDen", upTo("199800", "199,800")},
        {"SaNumDou", upTo("299700", "299,700")},
        {"SaNumKei", upTo("499500", "499,500")},
        {"SaNumQBm", upTo("9999", "9,999")},
        {"SaNumMuNe", upTo("99999", "99,999")},
        {"SaNumDoBan", upTo("999", "999")},
    };
    for (const char* n : {"SaNum1A", "SaNum1B", "SaNum1C", "SaNum1D", "SaNum3A", "SaNum3B",
                          "SaNum3C", "SaNum3D", "SaNum4A", "SaNum4B", "SaNum4C"})
        mosts[QString::fromLatin1(n)] = upTo("999", "999");
    for (const char* n : {"SaNumKaSa2", "SaNumKaTew", "SaNumKaKe2", "SaNumKaKe3", "SaNumKaRer"})
        mosts[QString::fromLatin1(n)] = upTo("999999", "999,999");
    if (office) {
        mosts.insert({{"SaNmJusui", upTo("30", "30")},
                      {"LaEditDen", upTo("100402", "100,402")},
                      {"LaEditDou", upTo("150603", "150,603")},
                      {"SaNumMai2", upTo("9999", "9,999")}});
        for (const char* n :
             {"SaNumTEL0", "SaNumTsuP0", "SaNumCON0", "SaNumCsuP0", "SaNumTEL1", "SaNumTsuP1",
              "SaNumCON1", "SaNumCsuP1", "SaNumLAN1", "SaNumLsuP1", "SaNumTEL2", "SaNumTsuP2",
              "SaNumCON2", "SaNumCsuP2", "SaNumLAN2", "SaNumLsuP2", "SaNumTV", "SaNumTVsuP"})
            mosts[QString::fromLatin1(n)] = upTo("99999", "99,999");
    } else {
        mosts.insert({{"SaNmJusui", upTo("40", "40")},
                      {"SaNmKoka", upTo("40", "40")},
                      {"SaNmGasRyoJ", {QStringLiteral("1999999999"), digits}},  // ten figures
                      {"SaNmGasRyo", upTo("477783086", "477,783,086")},
                      {"SaNmGasRitu", upTo("100", "100")},
                      {"SaNmXbox1", upTo("999999", "999,999")},
                      {"SaNmXyotei", upTo("9999", "9,999")},
                      {"SaNmXSbox10", upTo("99999", "99,999")},
                      {"LaEditDen", upTo("57085", "57,085")},
                      {"LaEditDou", upTo("85628", "85,628")},
                      {"SaNumMai", upTo("9999", "9,999")}});
        for (const char* n : {"SaNumKaSa2J", "SaNumKaTe1J", "SaNumKaTe0J", "SaNumKaTewJ"})
            mosts[QString::fromLatin1(n)] = upTo("999999", "999,999");
    }
    QStringList typed;

    // Step ①, of the use chosen on its list.
    auto* outline = w.findChild<OutlinePage*>();
    if (office) chooseItem(outline->CmB_yoto, 1);  // "事務所ﾋﾞﾙ", confirmed
    typeEachToItsMost(outline, mosts, typed);
    // Step ②.
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    typeEachToItsMost(floors(), mosts, typed);
    // Step ③, each tab; housing with the elevated tank of the gravity supply too.
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    auto* eisei = qobject_cast<TEisei*>(w.heldPage(3));
    QVERIFY(eisei);
    typeEachTab(eisei->PageControl3, mosts, typed);
    if (!office) {
        clickTab(eisei->PageControl3, pages::tabKyusui);
        chooseItem(eisei->CombHosiki, 3);
        typeEachToItsMost(eisei->PageControl3->widget(pages::tabKyusui), mosts, typed);
    }
    // Step ⑤, each tab; then the receiving line-up of a cubicle out of doors, and the office's
    // wall and OA-floor outlets and its LAN outlets.
    QVERIFY(clickNextTo(w, 5));
    auto* denki = qobject_cast<TDenki*>(w.heldPage(5));
    QVERIFY(denki);
    typeEachTab(denki->PageControl5, mosts, typed);
    clickTab(denki->PageControl5, tabHiki);
    chooseItem(denki->CmBoxQB, 1);
    chooseItem(denki->CmBoxQBset, 0);
    typeEachToItsMost(denki->PageControl5->widget(tabHiki), mosts, typed);
    if (office) {
        QCheckBox* lan = denki->workItems[static_cast<int>(WorkItem::LAN)];
        clickTab(denki->PageControl5, tabWork);
        if (!lan->isChecked()) QTest::mouseClick(lan, Qt::LeftButton);
        clickTab(denki->PageControl5, tabTel);
        for (const int panel : {0, 1, 2}) {
            chooseItem(denki->ComBoxTelCon, panel);
            typeEachToItsMost(denki->PageControl5->widget(tabTel), mosts, typed);
        }
    }
    // Every field of the table was typed.
    QStringList written = mosts.keys();
    written.sort();
    typed.sort();
    QCOMPARE(typed, written);
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestValueDomains t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_value_domains.moc"
