// Step ⑤, the electrical page, through the real main window: a housing project entered on steps ①
// and ② and taken on by the next buttons of steps ③ and ④, its living-room lighting picked from the
// catalogue and its fire alarm swapped for the emergency alarm with panels on a floor, all by
// clicks and keys; the page's next button then moves on to step ⑥, and the project holds the page's
// values with only the electrical breakdown out of date. Every tab of both building uses shows its
// controls whole at the window's own size (with RAVELO_SHOTS set to a folder, each is saved there
// as a picture).
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>
#include <cmath>

#include "core/autoset/electrical.h"
#include "core/autoset/kansen_rules.h"
#include "core/autoset/typing_limits.h"
#include "core/model/floor_values.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/exact.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/tables/data_module.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/eisei_page.h"
#include "gui/pages/floor_page.h"
#include "gui/pages/outline_page.h"
#include "gui/pages/picker_dialog.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_support.h"
#include "support/shots.h"
#include "support/steps_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::testing::clickCell;
using ravelo::testing::onNextModal;

namespace {

// A tab of the page, clicked on its tab bar.
void clickTab(TDenki* page, int index) {
    ravelo::testing::clickTab(page->PageControl5, index);
}

// Steps ① and ② typed, then the next buttons of steps ③ and ④ to step ⑤.
TDenki* reachStep5(TMainForm& w, const QString& name, bool office = false) {
    if (!ravelo::testing::enterSteps12(w, name, office)) return nullptr;
    if (!ravelo::testing::clickNextTo(w, 5)) return nullptr;
    return qobject_cast<TDenki*>(w.heldPage(5));
}

// Step ⑤ reached as above, its power tab shown (the power work item ticked first when it is not).
TDenki* reachPowerTab(TMainForm& w, const QString& name, bool office = false) {
    auto* page = reachStep5(w, name, office);
    if (!page) return nullptr;
    QCheckBox* dou = page->workItems[static_cast<int>(WorkItem::Dou)];
    if (!dou->isChecked()) QTest::mouseClick(dou, Qt::LeftButton);
    clickTab(page, tabDou);
    return page;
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

// A load field of step ⑤ typed over and finished by Tab.
void typeLoad(TSaNumEdit* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

// A shortcut of the File menu, typed in the main window.
void pressCtrl(TMainForm& w, Qt::Key key) {
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, key, Qt::ControlModifier);
}

// The cells of the trunk-feeder list, row by row.
std::vector<std::vector<std::string>> feederRows(const GridData& g) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r < g.rowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c <= G55_Keito && c < g.colCount(); ++c) row.push_back(g.cell(c, r));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The power list's total [kW], its column 3 summed.
long double g54Total(const GridData& g) {
    long double sum = 0;
    for (int r = 1; r < g.rowCount(); ++r) sum += leadingFloat(g.cell(G54_KWKei, r));
    return sum;
}

int feederRow(const GridData& g, const std::string& name) {
    for (int r = 1; r < g.rowCount(); ++r)
        if (g.cell(G55_Name, r) == name) return r;
    return -1;
}

}  // namespace

class TestDenkiPage : public QObject {
    Q_OBJECT
  private slots:
    void lightingAndFireAlarmChangedByHandMarkOnlyTheElectricalBreakdown();
    void aTypedFeederLengthRecomputesTheVoltageDrop();
    void powerListEditedThroughThePage();
    void aReceivingChoiceARuleChangesIsSaidOnThePage();
    void aReceivingChoiceARuleOfAnotherStepChangesIsSaidOnThePage();
    void theFirstVisitSaysTheChangesSinceTheAutomaticSetting();
    void theLineUpNoticeSaysWhatARuleReplacedAndNothingElse();
    void aLoadRunsTheReceivingRulesOnTheValueFinished();
    void aLoadEmptiedRunsTheReceivingRulesAsForNought();
    void aPowerListCellRunsTheReceivingRulesOnTheValueFinished();
    void aLoadTypedThroughTheInputMethodIsHeldUntilFinished();
    void aPowerRowThePageWouldNotComputeIsRefused();
    void aFeederValueBeyondItsLimitIsRefusedWhereItIsTyped();
    void typedPumpCountsOutliveVisitsAndBothBreakdowns();
    void aCountBeyondItsLimitIsRefusedWhereItIsTyped_data();
    void aCountBeyondItsLimitIsRefusedWhereItIsTyped();
    void theReceivingTabShowsItsWidestValuesWhole_data();
    void theReceivingTabShowsItsWidestValuesWhole();
    void aLoadPerM2TooLargeIsNamedByItsFieldAndLimit();
    void anOfficeFloorAsLargeAsTheTableTakesGenerates();
    void theCurrentCellShowsItsFocusRectangle_data();
    void theCurrentCellShowsItsFocusRectangle();
    void everyTabShowsItsControlsWhole();
    void aClickOnThePagesEmptyAreaFinishesAnEdit();
    void aCellLeftByTheTabStripShowsItsValueAsStored();
    void aTypedLoadOutlivesATotalOfThePowerList();
    void theFeedersFollowTheLoadsAtOnceAndThroughASaveAndAnOpen();
    void anOfficesFeedersFollowTheCubicleAtOnceSayingTheUsersRowReplaced();
    void aPumpChosenAgainOnStep3KeepsThePowerLoadOfTheSetting();
};

void TestDenkiPage::lightingAndFireAlarmChangedByHandMarkOnlyTheElectricalBreakdown() {
    Session s;
    QVERIFY(s.start());
    auto& program = s.program;
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    auto* page = reachStep5(w, QStringLiteral("Denki test"));
    QVERIFY(page);
    QCOMPARE(p.StageFlg[3], 1);
    // Both breakdowns current, as after their generation on step ⑥.
    p.UchiPiFlag = p.UchiDenFlag = 3;
    const std::string living = p.MutiMOGrid51.cell(2, 1);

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
    // The tab laid out: the window active again and the cells clicked below in view.
    QTRY_VERIFY(QApplication::activeWindow() == &w && kaho->isVisible() &&
                !kaho->cellRect(1, 2).isEmpty() && !kaho->cellRect(1, 1).isEmpty());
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
    for (int i = 0; i < 20 && w.heldPage(6) == nullptr; ++i)
        QTest::mouseClick(page->SpeedBtn5N, Qt::LeftButton);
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

    // Back on step ⑤ by its step button, the page shows what was kept.
    QTest::mouseClick(w.stepButton(5), Qt::LeftButton);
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
    auto* page = reachStep5(w, QStringLiteral("Kansen"));
    QVERIFY(page);
    clickTab(page, tabKansen);
    TMutiMOStringGrid* g = page->MutiMOGrid55;
    // The tab laid out: the feeder grid shown with the cells clicked below in view.
    QTRY_VERIFY(g->isVisible() && !g->cellRect(G55_Len, 1).isEmpty() &&
                !g->cellRect(G55_Len, 2).isEmpty());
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
    // L1: 9 panels of 200 A on 100 mm2 (100.9 mm2), storeys of 2.90 m, so 150 m less
    // Trunc(4 x 2.9) = 11 m at the centre of its load: 17.8 x 139 x 200 / 1000 / 100.9 = 4.904.
    QCOMPARE(QString::fromStdString(name), QStringLiteral("L1"));
    QCOMPARE(QString::fromStdString(d.cell(G55_Men, 1)), QStringLiteral("9"));
    QCOMPARE(QString::fromStdString(d.cell(G55_Amp, 1)), QStringLiteral("200"));
    QCOMPARE(QString::fromStdString(d.cell(G55_Size, 1)), QStringLiteral("100"));
    QCOMPARE(p.SuryoTbl[SuryoYotoSu][19], 290);
    QCOMPARE(QString::fromStdString(d.cell(G55_Drop, 1)), QStringLiteral("4.9"));
    // Leaving the tab notices the change; the release keeps the row.
    p.UchiDenFlag = 3;
    clickTab(page, tabWork);
    QCOMPARE(p.UchiDenFlag, 0);
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QCOMPARE(p.MutiMOGrid55.cell(G55_Len, 1), std::string("150"));
    program.reset();
}

void TestDenkiPage::powerListEditedThroughThePage() {
    Session s;
    QVERIFY(s.start());
    auto& program = s.program;
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    auto* page = reachPowerTab(w, QStringLiteral("Power"));
    QVERIFY(page);
    QCOMPARE(page->PageControl5->currentIndex(), static_cast<int>(tabDou));
    const GridData& g = page->model().g54;
    int row = -1;
    for (int r = 1; r < g.rowCount() && row < 0; ++r)
        if (leadingFloat(g.cell(G54_KW, r)) > 0) row = r;
    QVERIFY(row > 0);
    const double kw = static_cast<double>(leadingFloat(g.cell(G54_KW, row)));
    const int units = leadingInt(g.cell(G54_Su, row));
    const double total = page->model().c.DouYouryou;
    p.UchiDenFlag = 3;

    // The cell editor takes three typed characters: a fourth refuses the edit whole, and the
    // count and the power total stay as they were before it.
    TMutiMOStringGrid* grid = page->MutiMOGrid54;
    clickCell(grid, G54_Su, row);
    ravelo::testing::typeIntoCell(grid, QStringLiteral("1234"));
    QCOMPARE(leadingInt(g.cell(G54_Su, row)), units);
    QCOMPARE(page->model().c.DouYouryou, total);
    // A count typed: the row's total, the page's power total and its figure follow.
    clickCell(grid, G54_Su, row);
    ravelo::testing::typeIntoCell(grid, QString::number(units + 2));
    QCOMPARE(leadingInt(g.cell(G54_Su, row)), units + 2);
    QCOMPARE(page->model().c.DouYouryou, total + 2 * kw);
    QCOMPARE(page->SaNumEdit2->Text().toDouble(), total + 2 * kw);
    // Leaving the step copies the list back and marks the electrical breakdown.
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QCOMPARE(leadingInt(p.MutiMOGrid54.cell(G54_Su, row)), units + 2);
    QCOMPARE(p.DenkiRec.DouYouryou, total + 2 * kw);
    QCOMPARE(p.UchiDenFlag, 0);
    program.reset();
}

// The cubicle chosen on the receiving tab (設置する, outdoors) below 50 kW: the page says what its
// rule changed with it, the way in. Then a count typed into the power list, the total load still
// below 50 kW: the cubicle is the user's while the rules propose none for that total, and stays
// with its way in; nothing is said of it.
void TestDenkiPage::aReceivingChoiceARuleChangesIsSaidOnThePage() {
    Session s;
    QVERIFY(s.start());
    TMainForm& w = s.program->mainForm();
    TDenki* page = reachPowerTab(w, QStringLiteral("Choice"));
    QVERIFY(page);
    auto* notice = page->findChild<QLabel*>(QStringLiteral("ReceivingNotice"));
    QVERIFY(notice);
    const TDenkiRec& c = page->model().c;
    QVERIFY(c.KeiKW < 50);
    QCOMPARE(c.QBUmu, 0);
    const int entrance = c.HikiHou;
    const char* const entrances[] = {"電力柱から低圧架空線で引込む", "パットマウント方式にて引込む",
                                     "専用柱上変圧器を設置し､引込む",
                                     "建物内に 電力借室を設け､引込む"};

    clickTab(page, tabHiki);
    page->CmBoxQB->setFocus();
    QTest::keyClick(page->CmBoxQB, Qt::Key_Down);
    QCOMPARE(c.QBUmu, 1);
    QCOMPARE(c.HikiHou, 3);
    QVERIFY2(!notice->text().contains(QStringLiteral("受変電設備の有無")),
             qPrintable(notice->text()));
    QVERIFY2(notice->text().contains(
                 QStringLiteral("引込を「%1」から「建物内に 電力借室を設け､引込む」に変えました "
                                "(受変電設備を設置するため)")
                     .arg(QString::fromUtf8(entrances[entrance]))),
             qPrintable(notice->text()));
    page->CmBoxQBset->setFocus();
    QTest::keyClick(page->CmBoxQBset, Qt::Key_Home);
    QCOMPARE(c.QBBasyo, 0);

    clickTab(page, tabDou);
    const GridData& g = page->model().g54;
    int row = -1;
    for (int r = 1; r < g.rowCount() && row < 0; ++r)
        if (leadingFloat(g.cell(G54_KW, r)) > 0) row = r;
    QVERIFY(row > 0);
    clickCell(page->MutiMOGrid54, G54_Su, row);
    ravelo::testing::typeIntoCell(page->MutiMOGrid54,
                                  QString::number(leadingInt(g.cell(G54_Su, row)) + 1));
    QVERIFY(c.KeiKW < 50);
    QCOMPARE(c.QBUmu, 1);
    QCOMPARE(c.HikiHou, 3);
    QVERIFY2(!notice->text().contains(QStringLiteral("受変電設備の有無")),
             qPrintable(notice->text()));
}

// An office on the power tab of step ⑤. A unit more of 雑ﾎﾟﾝﾌﾟ 1 keeps the loads in the bands of
// their line-up: nothing is said. その他動力 1 at 11 kW takes 200 units by no key: the first two
// keys (22 and 220 kW) are only held, the third is refused whole and leaves the list and the
// line-up as they were: nothing is said. The first three-phase transformer chosen by hand at
// 300 kVA and a unit less of 雑ﾎﾟﾝﾌﾟ 1: the power load, 130 kW, is in the band (106 to 155 kW) of
// one 150 kVA three-phase transformer, the pick the user replaced: the slot keeps 300 kVA and
// nothing is said. その他動力 2 at 22 kW x 9 takes the power load out of that band: the rules' pick
// replaces the slot, and the page says so from the 300 kVA the slot held.
void TestDenkiPage::theLineUpNoticeSaysWhatARuleReplacedAndNothingElse() {
    Session s;
    QVERIFY(s.start());
    TMainForm& w = s.program->mainForm();
    TDenki* page = reachPowerTab(w, QStringLiteral("LineUp"), true);
    QVERIFY(page);
    auto* notice = page->findChild<QLabel*>(QStringLiteral("ReceivingNotice"));
    QVERIFY(notice);
    const TDenkiRec& c = page->model().c;
    const GridData& g = page->model().g54;
    TMutiMOStringGrid* grid = page->MutiMOGrid54;
    QCOMPARE(c.QBUmu, 1);
    const ReceivingChoices lineUp = receivingChoicesOf(c, true);
    QVERIFY(!notice->isVisible());

    constexpr int pump = 2;  // 雑ﾎﾟﾝﾌﾟ 1
    QCOMPARE(QString::fromStdString(g.cell(G54_KW, pump)), QStringLiteral("0.4"));
    const int units = leadingInt(g.cell(G54_Su, pump));
    clickCell(grid, G54_Su, pump);
    ravelo::testing::typeIntoCell(grid, QString::number(units + 1));
    QCOMPARE(leadingInt(g.cell(G54_Su, pump)), units + 1);
    QVERIFY(receivingChoicesOf(c, true) == lineUp);
    QVERIFY2(!notice->isVisible(), qPrintable(notice->text()));

    constexpr int other = 9;  // その他動力 1
    clickCell(grid, G54_KW, other);
    ravelo::testing::typeIntoCell(grid, QStringLiteral("11"));
    QCOMPARE(QString::fromStdString(g.cell(G54_KW, other)), QStringLiteral("11"));
    const int dou = c.DouKW;
    const ReceivingChoices before = receivingChoicesOf(c, true);
    const std::string otherUnits = g.cell(G54_Su, other);
    clickCell(grid, G54_Su, other);
    ravelo::testing::typeIntoCell(grid, QStringLiteral("200"));
    QCOMPARE(QToolTip::text(), QStringLiteral("値が大きすぎます (181 まで)"));
    QCOMPARE(g.cell(G54_Su, other), otherUnits);
    QCOMPARE(c.DouKW, dou);
    QVERIFY(receivingChoicesOf(c, true) == before);
    QVERIFY2(!notice->isVisible(), qPrintable(notice->text()));

    clickTab(page, tabHiki);
    QComboBox* first = page->findChild<QComboBox*>(QStringLiteral("ComBox3A"));
    QVERIFY(first);
    QCOMPARE(first->currentText(), QStringLiteral("150 kVA"));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Down);
    QTest::keyClick(first, Qt::Key_Down);
    QCOMPARE(first->currentText(), QStringLiteral("300 kVA"));
    QVERIFY(!notice->isVisible());  // the user's own choice
    clickTab(page, tabDou);
    clickCell(grid, G54_Su, pump);
    ravelo::testing::typeIntoCell(grid, QString::number(units));
    QCOMPARE(c.DenKW, 119);
    QCOMPARE(c.DouKW, 130);
    QVERIFY2(!notice->isVisible(), qPrintable(notice->text()));
    clickTab(page, tabHiki);
    QCOMPARE(first->currentText(), QStringLiteral("300 kVA"));

    // その他動力 2 at 22 kW x 9: the power load leaves the band of the pick the user replaced.
    clickTab(page, tabDou);
    constexpr int other2 = 10;  // その他動力 2
    clickCell(grid, G54_KW, other2);
    ravelo::testing::typeIntoCell(grid, QStringLiteral("22"));
    clickCell(grid, G54_Su, other2);
    ravelo::testing::typeIntoCell(grid, QStringLiteral("9"));
    QCOMPARE(c.DouKW, 328);
    QVERIFY(notice->isVisible());
    const QString said = notice->text();
    QVERIFY2(said.startsWith(QStringLiteral("※ 3φTr (1 つ目) を「300 kVA ×1」から「100 kVA ×1」に、"
                                            "3φTr (2 つ目) を「なし」から「300 kVA ×1」に、")),
             qPrintable(said));
    QVERIFY2(
        said.endsWith(QStringLiteral("に変えました (変圧器の構成と 6kv SC を、電灯負荷 119 kW、"
                                     "動力 328 kW から選び直したため)。")),
        qPrintable(said));
    clickTab(page, tabHiki);
    QCOMPARE(first->currentText(), QStringLiteral("100 kVA"));
}

// An office on the receiving tab of step ⑤, its first three-phase transformer chosen by hand at
// 300 kVA in place of the rules' 150 kVA for the power load of 139 kW. 150 kW typed key by key into
// the power load is held until Enter, then taken: it is in the band of that same pick, so the slot
// keeps the user's 300 kVA and nothing is said (the loads on the way, 1 and 15 kW, choose nothing).
// A value refused after it brings back 150 kW. 400 kW pasted runs the rules at once: the slot is
// replaced and the page says so from the 300 kVA it held. A lighting load typed and left by a click
// on a tab or on the back button, which take no focus, is taken with its total.
void TestDenkiPage::aLoadRunsTheReceivingRulesOnTheValueFinished() {
    Session s;
    QVERIFY(s.start());
    TMainForm& w = s.program->mainForm();
    TDenki* page = reachStep5(w, QStringLiteral("Finished"), true);
    QVERIFY(page);
    auto* notice = page->findChild<QLabel*>(QStringLiteral("ReceivingNotice"));
    QVERIFY(notice);
    const TDenkiRec& c = page->model().c;
    QCOMPARE(c.QBUmu, 1);
    QCOMPARE(c.DouKW, 139);
    clickTab(page, tabHiki);
    QComboBox* first = page->findChild<QComboBox*>(QStringLiteral("ComBox3A"));
    QVERIFY(first);
    QCOMPARE(first->currentText(), QStringLiteral("150 kVA"));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Down);
    QTest::keyClick(first, Qt::Key_Down);
    QCOMPARE(first->currentText(), QStringLiteral("300 kVA"));
    QVERIFY(!notice->isVisible());

    TSaNumEdit* power = page->SaNumDou;
    QTest::mouseClick(power, Qt::LeftButton);
    QTest::keyClick(power, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(power, QStringLiteral("150"));
    QCOMPARE(power->Text(), QStringLiteral("150"));
    QCOMPARE(c.DouKW, 139);
    QTest::keyClick(power, Qt::Key_Return);
    QCOMPARE(c.DouKW, 150);
    QCOMPARE(c.KeiKW, c.DenKW + 150);
    QCOMPARE(page->SaNumKei->Text(), QString::number(c.KeiKW));
    QCOMPARE(first->currentText(), QStringLiteral("300 kVA"));
    QVERIFY2(!notice->isVisible(), qPrintable(notice->text()));
    // Typed on beyond the most the field takes: refused whole, back to the value just finished.
    QTest::keyClick(power, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(power, QStringLiteral("999999"));
    QCOMPARE(power->Text(), QStringLiteral("150"));
    QCOMPARE(c.DouKW, 150);

    QApplication::clipboard()->setText(QStringLiteral("400"));
    QTest::keyClick(power, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(power, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(c.DouKW, 400);
    QVERIFY(first->currentText() != QStringLiteral("300 kVA"));
    QVERIFY(notice->isVisible());
    const QString said = notice->text();
    QVERIFY2(said.startsWith(QStringLiteral("※ 3φTr (1 つ目) を「300 kVA ×1」から")),
             qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("動力 400 kW から選び直したため")), qPrintable(said));

    TSaNumEdit* light = page->SaNumDen;
    QTest::mouseClick(light, Qt::LeftButton);
    QTest::keyClick(light, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(light, QStringLiteral("120"));
    clickTab(page, tabDou);
    QCOMPARE(c.DenKW, 120);
    QCOMPARE(c.KeiKW, 520);
    // Typed and left by the step's back button, which takes no focus either: the project holds it.
    clickTab(page, tabHiki);
    QTest::mouseClick(light, Qt::LeftButton);
    QTest::keyClick(light, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(light, QStringLiteral("90"));
    QTest::mouseClick(page->SpeedBtn5B, Qt::LeftButton);
    QCOMPARE(s.program->project().DenkiRec.DenKW, 90);
    QCOMPARE(s.program->project().DenkiRec.KeiKW, 490);
}

// An office on the receiving tab of step ⑤: a load emptied and left is the 0 the field shows, and
// the total and the receiving line-up follow it as they follow a 0 typed.
void TestDenkiPage::aLoadEmptiedRunsTheReceivingRulesAsForNought() {
    Session s;
    QVERIFY(s.start());
    TMainForm& w = s.program->mainForm();
    TDenki* page = reachStep5(w, QStringLiteral("Emptied"), true);
    QVERIFY(page);
    const TDenkiRec& c = page->model().c;
    clickTab(page, tabHiki);
    auto receiving = [&c] {
        return std::vector<int>{
            c.KeiKW,    c.DouWm2,   c.QBUmu,  int(c.QBVis), c.Tr1SizeA, c.Tr1SizeB, c.Tr1SizeC,
            c.Tr1SizeD, c.Tr1SuA,   c.Tr1SuB, c.Tr1SuC,     c.Tr1SuD,   c.Tr3SizeA, c.Tr3SizeB,
            c.Tr3SizeC, c.Tr3SizeD, c.Tr3SuA, c.Tr3SuB,     c.Tr3SuC,   c.Tr3SuD,   c.SCSizeA,
            c.SCSizeB,  c.SCSizeC,  c.SCSuA,  c.SCSuB,      c.SCSuC};
    };
    TSaNumEdit* power = page->SaNumDou;
    auto typeAndLeave = [power](const QString& keys) {
        QTest::mouseClick(power, Qt::LeftButton);
        QTest::keyClick(power, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(power, Qt::Key_Delete);
        QTest::keyClicks(power, keys);
        QTest::keyClick(power, Qt::Key_Tab);
    };
    // A nought typed: what the page takes for a power load of 0 kW.
    typeAndLeave(QStringLiteral("0"));
    QCOMPARE(c.DouKW, 0);
    const std::vector<int> forNought = receiving();
    QCOMPARE(forNought.front(), c.DenKW);
    typeAndLeave(QStringLiteral("400"));
    QCOMPARE(c.KeiKW, c.DenKW + 400);
    QVERIFY(receiving() != forNought);

    typeAndLeave(QString());
    QCOMPARE(c.DouKW, 0);
    QCOMPARE(power->Text(), QStringLiteral("0"));
    QCOMPARE(receiving(), forNought);
    QCOMPARE(page->SaNumKei->Text(), QString::number(c.DenKW));

    // Cut empty, shown as 0: Undo brings the value cut back, and the rules follow it.
    typeAndLeave(QStringLiteral("400"));
    const std::vector<int> for400 = receiving();
    QTest::mouseClick(power, Qt::LeftButton);
    QTest::keyClick(power, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(power, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("400"));
    QCOMPARE(power->Text(), QStringLiteral("0"));
    QCOMPARE(receiving(), forNought);
    QTest::keyClick(power, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(power->Text(), QStringLiteral("400"));
    QCOMPARE(c.DouKW, 400);
    QCOMPARE(receiving(), for400);

    // The lighting load per m2 emptied likewise.
    TSaNumEdit* light = page->LaEditDen;
    QTest::mouseClick(light, Qt::LeftButton);
    QTest::keyClick(light, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(light, Qt::Key_Delete);
    QTest::keyClick(light, Qt::Key_Tab);
    QCOMPARE(c.DenKW, 0);
    QCOMPARE(c.DenWm2, 0);
    QCOMPARE(c.KeiKW, 400);
    QCOMPARE(page->SaNumKei->Text(), QStringLiteral("400"));
}

// An office on the receiving tab of step ⑤ (power load 139 kW). The power load typed through the
// input method, its figures committed in two parts (15, then 0), is held as typed as keys are:
// nothing follows from 15 kW; Enter takes 150 kW with its total.
void TestDenkiPage::aLoadTypedThroughTheInputMethodIsHeldUntilFinished() {
    Session s;
    QVERIFY(s.start());
    TDenki* page = reachStep5(s.program->mainForm(), QStringLiteral("Input"), true);
    QVERIFY(page);
    const TDenkiRec& c = page->model().c;
    QCOMPARE(c.DouKW, 139);
    const int total = c.KeiKW;
    clickTab(page, tabHiki);
    TSaNumEdit* power = page->SaNumDou;
    QTest::mouseClick(power, Qt::LeftButton);
    QTest::keyClick(power, Qt::Key_A, Qt::ControlModifier);
    for (const char* part : {"１５", "０"}) {
        QInputMethodEvent ime;
        ime.setCommitString(QString::fromUtf8(part));
        QApplication::sendEvent(power, &ime);
        QCOMPARE(c.DouKW, 139);
        QCOMPARE(c.KeiKW, total);
    }
    QCOMPARE(power->Text(), QStringLiteral("150"));
    QTest::keyClick(power, Qt::Key_Return);
    QCOMPARE(c.DouKW, 150);
    QCOMPARE(c.KeiKW, total + 11);
}

// An office on the power tab of step ⑤ (power load 139 kW, その他動力 1 at 20 kW x 1), its first
// three-phase transformer chosen by hand at 300 kVA in place of the rules' 150 kVA, whose band is
// 106 to 155 kW. The units of その他動力 1 typed 3 (179 kW), corrected by Backspace and typed 0:
// the keys are held in the cell, and nothing is chosen or said until Enter; then the rules run once
// on 0 units, 119 kW, in the band: the slot keeps 300 kVA and nothing is said. 3 pasted on the cell
// runs them at once, on 179 kW: the slot is replaced and the page says so from the 300 kVA it held.
void TestDenkiPage::aPowerListCellRunsTheReceivingRulesOnTheValueFinished() {
    Session s;
    QVERIFY(s.start());
    TMainForm& w = s.program->mainForm();
    TDenki* page = reachPowerTab(w, QStringLiteral("Cell"), true);
    QVERIFY(page);
    auto* notice = page->findChild<QLabel*>(QStringLiteral("ReceivingNotice"));
    QVERIFY(notice);
    const TDenkiRec& c = page->model().c;
    const GridData& g = page->model().g54;
    TMutiMOStringGrid* grid = page->MutiMOGrid54;
    constexpr int other = 9;  // その他動力 1
    QCOMPARE(c.QBUmu, 1);
    QCOMPARE(c.DouKW, 139);
    QCOMPARE(g.cell(G54_KW, other), std::string("20"));
    QCOMPARE(g.cell(G54_Su, other), std::string("1"));
    clickTab(page, tabHiki);
    QComboBox* first = page->findChild<QComboBox*>(QStringLiteral("ComBox3A"));
    QVERIFY(first);
    QCOMPARE(first->currentText(), QStringLiteral("150 kVA"));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Down);
    QTest::keyClick(first, Qt::Key_Down);
    QCOMPARE(first->currentText(), QStringLiteral("300 kVA"));
    const ReceivingChoices chosen = receivingChoicesOf(c, true);

    clickTab(page, tabDou);
    clickCell(grid, G54_Su, other);
    const auto keysTarget = [grid]() -> QWidget* {
        QWidget* e = grid->inplaceEditor();
        return e && e->isVisible() ? e : static_cast<QWidget*>(grid);
    };
    const auto nothingChosen = [&](const char* key) {
        QVERIFY2(c.DouKW == 139, key);
        QVERIFY2(receivingChoicesOf(c, true) == chosen, key);
        QVERIFY2(!notice->isVisible(), qPrintable(notice->text()));
    };
    QTest::keyClick(keysTarget(), Qt::Key_3);
    QCOMPARE(g.cell(G54_Su, other), std::string("3"));
    nothingChosen("3");
    QTest::keyClick(keysTarget(), Qt::Key_Backspace);
    nothingChosen("Backspace");
    QTest::keyClick(keysTarget(), Qt::Key_0);
    nothingChosen("0");
    QTest::keyClick(keysTarget(), Qt::Key_Return);
    QCOMPARE(g.cell(G54_Su, other), std::string("0"));
    QCOMPARE(c.DouKW, 119);
    QVERIFY(receivingChoicesOf(c, true) == chosen);
    QVERIFY2(!notice->isVisible(), qPrintable(notice->text()));

    QApplication::clipboard()->setText(QStringLiteral("3"));
    clickCell(grid, G54_Su, other);
    if (grid->editorMode()) QTest::keyClick(keysTarget(), Qt::Key_Escape);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(g.cell(G54_Su, other), std::string("3"));
    QCOMPARE(c.DouKW, 179);
    QVERIFY(notice->isVisible());
    const QString said = notice->text();
    QVERIFY2(said.startsWith(QStringLiteral("※ 3φTr (1 つ目) を「300 kVA ×1」から")),
             qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("動力 179 kW から選び直したため")), qPrintable(said));
    clickTab(page, tabHiki);
    QVERIFY(first->currentText() != QStringLiteral("300 kVA"));
}

// The cubicle chosen on the receiving tab (設置する); step ③ shown and left as it was: ⑤ says
// nothing. A pump head typed on ③'s fire-fighting tab sums the power list again there; its total
// below 50 kW, for which the rules propose no cubicle as when the user chose it, leaves the user's
// cubicle: ⑤, shown again, says nothing of it, nor when left and shown again.
void TestDenkiPage::aReceivingChoiceARuleOfAnotherStepChangesIsSaidOnThePage() {
    Session s;
    QVERIFY(s.start());
    TMainForm& w = s.program->mainForm();
    Project& p = s.program->project();
    TDenki* page = reachStep5(w, QStringLiteral("Elsewhere"));
    QVERIFY(page);
    const auto showStep = [&w](int step) {
        QTest::mouseClick(w.stepButton(step), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto noticeOnStep5 = [&w]() -> QLabel* {
        auto* denki = qobject_cast<TDenki*>(w.heldPage(5));
        return denki ? denki->findChild<QLabel*>(QStringLiteral("ReceivingNotice")) : nullptr;
    };
    QVERIFY(noticeOnStep5() && noticeOnStep5()->isHidden());
    QVERIFY(page->model().c.KeiKW < 50);
    clickTab(page, tabHiki);
    page->CmBoxQB->setFocus();
    QTest::keyClick(page->CmBoxQB, Qt::Key_Down);
    QCOMPARE(page->model().c.QBUmu, 1);

    showStep(3);
    showStep(5);
    QCOMPARE(p.DenkiRec.QBUmu, 1);
    QVERIFY(noticeOnStep5());
    QVERIFY2(noticeOnStep5()->isHidden(), qPrintable(noticeOnStep5()->text()));

    showStep(3);
    auto* eisei = qobject_cast<TEisei*>(w.heldPage(3));
    QVERIFY(eisei);
    QVERIFY(eisei->PageControl3->isTabVisible(pages::tabShoka));
    ravelo::testing::clickTab(eisei->PageControl3, pages::tabShoka);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(p.KyuhaiRec.XYotei != 45);
    QTest::mouseClick(eisei->SaNmXyotei, Qt::LeftButton);
    for (int i = 0; i < 6; ++i) QTest::keyClick(eisei->SaNmXyotei, Qt::Key_Backspace);
    QTest::keyClicks(eisei->SaNmXyotei, QStringLiteral("45"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The total below 50 kW, for which the rules propose no cubicle, as when the user chose it.
    QVERIFY(p.DenkiRec.KeiKW < 50);
    QCOMPARE(p.DenkiRec.QBUmu, 1);

    showStep(5);
    QLabel* notice = noticeOnStep5();
    QVERIFY(notice);
    QVERIFY2(!notice->text().contains(QStringLiteral("受変電設備の有無")),
             qPrintable(notice->text()));

    showStep(4);
    showStep(5);
    QVERIFY(noticeOnStep5());
    QVERIFY2(noticeOnStep5()->isHidden(), qPrintable(noticeOnStep5()->text()));
}

// An office with steps ① and ② entered, step ③ shown first: 20 water heaters of another model for
// its first floor make the feeders again, and their lighting load picks the transformers anew. ⑤,
// never shown before, says the change came after the automatic setting, not after a visit of ⑤.
void TestDenkiPage::theFirstVisitSaysTheChangesSinceTheAutomaticSetting() {
    Session s;
    QVERIFY(s.start());
    TMainForm& w = s.program->mainForm();
    Project& p = s.program->project();
    QVERIFY(ravelo::testing::enterSteps12(w, QStringLiteral("FirstVisit"), true));
    QVERIFY(!w.heldPage(5));
    const ReceivingChoices set = receivingChoicesOf(p.DenkiRec, true);
    auto* eisei = qobject_cast<TEisei*>(w.heldPage(3));
    QVERIFY(eisei);
    ravelo::testing::clickTab(eisei->PageControl3, 6);
    clickCell(eisei->MutiMOGrid36, 1, 1);
    ravelo::testing::typeIntoCell(eisei->MutiMOGrid36, QStringLiteral("20"));
    onNextModal<PickerDialog>([](PickerDialog* d) {
        QTest::keyClick(d->HVMutiDBGrid1, Qt::Key_Down);
        QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
    });
    clickCell(eisei->MutiMOGrid36, 2, 1);
    QCOMPARE(p.MutiMOGrid36.cell(1, 1), std::string("20"));
    QVERIFY(receivingChoicesOf(p.DenkiRec, true) != set);

    QTest::mouseClick(w.stepButton(5), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* denki = qobject_cast<TDenki*>(w.heldPage(5));
    QVERIFY(denki);
    auto* notice = denki->findChild<QLabel*>(QStringLiteral("ReceivingNotice"));
    QVERIFY(notice);
    QVERIFY(!notice->isHidden());
    const QString said = notice->text();
    QVERIFY2(said.startsWith(QStringLiteral("※ 自動設定の後の、他のページでの変更により:\n※ ")),
             qPrintable(said));
    QVERIFY2(!said.contains(QStringLiteral("前回")), qPrintable(said));
}

// A row of the power list that the page would not compute (its units times its unit power at
// 2,000 kW or more) is refused where it is typed or chosen, with the units the row's unit power
// allows; every row's figure is its units times its unit power, and the page's total their sum.
void TestDenkiPage::aPowerRowThePageWouldNotComputeIsRefused() {
    Session s;
    QVERIFY(s.start());
    TMainForm& w = s.program->mainForm();
    TDenki* page = reachPowerTab(w, QStringLiteral("PowerRow"));
    QVERIFY(page);
    TMutiMOStringGrid* grid = page->MutiMOGrid54;
    const GridData& g = page->model().g54;
    constexpr int row = 9;  // その他動力 1: none in a housing block
    auto figuresAgree = [&] {
        long double sum = 0;
        for (int r = 1; r < g.rowCount(); ++r) {
            if (leadingScaled(g.cell(G54_KWKei, r), 6) !=
                leadingScaled(g.cell(G54_KW, r), 6) * leadingInt(g.cell(G54_Su, r)))
                return false;
            sum += leadingFloat(g.cell(G54_KWKei, r));
        }
        return std::abs(page->SaNumEdit2->Text().toDouble() - static_cast<double>(sum)) < 1e-6;
    };

    // A unit power of 2.2 kW chosen by its first key: 910 units would make 2,002 kW.
    clickCell(grid, G54_KW, row);
    ravelo::testing::typeIntoCell(grid, QStringLiteral("2"));
    QCOMPARE(QString::fromStdString(g.cell(G54_KW, row)), QStringLiteral("2.2"));
    const std::string units = g.cell(G54_Su, row);
    clickCell(grid, G54_Su, row);
    ravelo::testing::typeIntoCell(grid, QStringLiteral("910"));
    QCOMPARE(QToolTip::text(), QStringLiteral("値が大きすぎます (909 まで)"));
    QCOMPARE(g.cell(G54_Su, row), units);  // refused whole: never its first figures
    QVERIFY(figuresAgree());
    clickCell(grid, G54_Su, row);
    ravelo::testing::typeIntoCell(grid, QStringLiteral("909"));
    QCOMPARE(QString::fromStdString(g.cell(G54_KWKei, row)), QStringLiteral("1999.8"));
    QVERIFY(figuresAgree());

    // 181 units take 11 kW (1,991 kW) but not 22 kW, which its first key from 2.2 chooses.
    clickCell(grid, G54_Su, row);
    ravelo::testing::typeIntoCell(grid, QStringLiteral("181"));
    clickCell(grid, G54_KW, row);
    ravelo::testing::typeIntoCell(grid, QStringLiteral("2"));
    QCOMPARE(QToolTip::text(),
             QStringLiteral("機器数 181 台には大きすぎます (22 kw は 90 台まで)"));
    QCOMPARE(QString::fromStdString(g.cell(G54_KW, row)), QStringLiteral("2.2"));
    QCOMPARE(QString::fromStdString(g.cell(G54_KWKei, row)), QStringLiteral("398.2"));
    QVERIFY(figuresAgree());
    clickCell(grid, G54_KW, row);
    ravelo::testing::typeIntoCell(grid, QStringLiteral("11"));
    QCOMPARE(QString::fromStdString(g.cell(G54_KWKei, row)), QStringLiteral("1991"));
    QVERIFY(figuresAgree());
    s.program.reset();
}

// A feeder's length or current typed beyond its limit on the feeder tab is refused at the key that
// passes it, with a tip naming the limit: a length of seven figures, a housing feeder's current up
// to 1,441,978 A. The row stays as it was before the edit, its drop and branches too.
void TestDenkiPage::aFeederValueBeyondItsLimitIsRefusedWhereItIsTyped() {
    Session s;
    QVERIFY(s.start());
    TMainForm& w = s.program->mainForm();
    auto* page = reachStep5(w, QStringLiteral("FeederLimits"));
    QVERIFY(page);
    clickTab(page, tabKansen);
    TMutiMOStringGrid* g = page->MutiMOGrid55;
    const GridData& d = page->model().g55;
    int common = -1;
    for (int r = 1; r < d.rowCount(); ++r)
        if (d.cell(G55_Name, r) == "L共用") common = r;
    QVERIFY(common > 0);
    QTRY_VERIFY(g->isVisible() && !g->cellRect(G55_Len, common).isEmpty());
    auto rowCells = [&] {
        std::vector<std::string> cells;
        for (int c = 0; c < d.colCount(); ++c) cells.push_back(d.cell(c, common));
        return cells;
    };
    const std::vector<std::string> rowBefore = rowCells();

    clickCell(g, G55_Len, common);
    ravelo::testing::typeIntoCell(g, QStringLiteral("2000000000"));
    QCOMPARE(QToolTip::text(), QStringLiteral("値が大きすぎます (9,999,999 まで)"));
    // Refused whole: never its first figures, nor a drop computed from them.
    QVERIFY(rowCells() == rowBefore);

    clickCell(g, G55_Amp, common);
    ravelo::testing::typeIntoCell(g, QStringLiteral("2000000"));
    QCOMPARE(QToolTip::text(), QStringLiteral("値が大きすぎます (1,441,978 まで)"));
    QVERIFY(rowCells() == rowBefore);
    QVERIFY(leadingInt(d.cell(G55_Keito, common)) <= 9999);
    QVERIFY(leadingInt(d.cell(G55_Amp, common)) <= 635);
    s.program.reset();
}

// Counts typed into the pump rows of the power list stay through visits of the steps, the walk
// through steps ③ and ④ by their next buttons and both breakdowns generated on step ⑥; the list
// and its total still agree when step ⑤ is shown again.
void TestDenkiPage::typedPumpCountsOutliveVisitsAndBothBreakdowns() {
    Session s;
    QVERIFY(s.start());
    auto& program = s.program;
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    TDenki* page = reachPowerTab(w, QStringLiteral("Pumps"));
    QVERIFY(page);
    // Rows 1 to 4: supply pumps, waste-water pumps, sewage pumps, fire pump.
    const QStringList typed = {QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("6"),
                               QStringLiteral("3")};
    for (int r = 1; r <= 4; ++r) {
        QVERIFY(page->model().g54.cell(G54_Su, r) != typed[r - 1].toStdString());
        clickCell(page->MutiMOGrid54, G54_Su, r);
        ravelo::testing::typeIntoCell(page->MutiMOGrid54, typed[r - 1]);
    }
    const GridData list = page->model().g54;
    const double total = page->model().c.DouYouryou;

    auto shownAgain = [&](const char* after) {
        if (!w.heldPage(5)) QTest::mouseClick(w.stepButton(5), Qt::LeftButton);
        page = qobject_cast<TDenki*>(w.heldPage(5));
        QVERIFY2(page, after);
        clickTab(page, tabDou);
        const GridData& g = page->model().g54;
        long double sum = 0;
        for (int r = 1; r < g.rowCount(); ++r) {
            for (int c = G54_KW; c <= G54_KWKei; ++c)
                QVERIFY2(g.cell(c, r) == list.cell(c, r),
                         qPrintable(QStringLiteral("%1: row %2 column %3 holds %4")
                                        .arg(QString::fromLatin1(after))
                                        .arg(r)
                                        .arg(c)
                                        .arg(QString::fromStdString(g.cell(c, r)))));
            sum += leadingFloat(g.cell(G54_KWKei, r));
        }
        QCOMPARE(page->SaNumEdit2->Text().toDouble(), total);
        QCOMPARE(p.DenkiRec.DouYouryou, total);
        QVERIFY2(std::abs(static_cast<double>(sum) - total) < 1e-9, after);
    };

    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    shownAgain("step 1 and back");
    if (QTest::currentTestFailed()) return;

    QTest::mouseClick(w.stepButton(3), Qt::LeftButton);
    QVERIFY(ravelo::testing::clickNextTo(w, 5));
    shownAgain("steps 3 and 4 by their next buttons");
    if (QTest::currentTestFailed()) return;

    // Step ⑥: the mechanical breakdown is asked for and generated, then the electrical one.
    QVERIFY(ravelo::testing::clickNextTo(w, 6));
    auto* uchi = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(uchi);
    QTRY_COMPARE(p.UchiPiFlag, 3);
    ravelo::testing::clickTab(uchi->PageControl2, TUchi::pgElectrical);
    QTRY_COMPARE(p.UchiDenFlag, 3);
    QTest::mouseClick(w.stepButton(5), Qt::LeftButton);
    shownAgain("both breakdowns generated");
}

// A common lighting count typed beyond what its column takes (99,999 fixtures) is refused whole at
// the cell, which keeps its count, with a tip that names the largest count, the housing corridors
// and halls as the office machine rooms; counts at that limit on both rows of the first two floors
// generate.
void TestDenkiPage::aCountBeyondItsLimitIsRefusedWhereItIsTyped_data() {
    QTest::addColumn<bool>("office");
    QTest::addColumn<int>("countCol");
    QTest::newRow("housing common parts") << false << 2;
    QTest::newRow("office machine rooms") << true << 4;
}

void TestDenkiPage::aCountBeyondItsLimitIsRefusedWhereItIsTyped() {
    QFETCH(bool, office);
    QFETCH(int, countCol);
    Session s;
    QVERIFY(s.start());
    TMainForm& w = s.program->mainForm();
    Project& p = s.program->project();
    TDenki* page = reachStep5(w, QStringLiteral("Counts"), office);
    QVERIFY(page);
    clickTab(page, tabLightK);
    const QString largest = QStringLiteral("99999");
    QVERIFY(!page->MutiMOGrid53->cell(countCol - 1, 1).empty());
    // The tester's count: refused whole, the cell keeping the count it had.
    const std::string before = page->model().g53.cell(countCol, 1);
    clickCell(page->MutiMOGrid53, countCol, 1);
    ravelo::testing::typeIntoCell(page->MutiMOGrid53, QStringLiteral("2147483647"));
    QCOMPARE(page->model().g53.cell(countCol, 1), before);
    // The refusal is told at the cell, with the largest count.
    QCOMPARE(QToolTip::text(), QStringLiteral("値が大きすぎます (99,999 まで)"));
    for (int r = 1; r <= 2; ++r) {
        clickCell(page->MutiMOGrid53, countCol, r);
        ravelo::testing::typeIntoCell(page->MutiMOGrid53, largest);
        QCOMPARE(QString::fromStdString(page->model().g53.cell(countCol, r)), largest);
    }
    QVERIFY(ravelo::testing::clickNextTo(w, 6));
    auto* uchi = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(uchi);
    QTRY_COMPARE(p.UchiPiFlag, 3);
    s.rec.messages.clear();
    ravelo::testing::clickTab(uchi->PageControl2, TUchi::pgElectrical);
    QTRY_COMPARE(p.UchiDenFlag, 3);
    QString said;
    for (const std::string& m : s.rec.messages) said += QString::fromStdString(m) + " | ";
    QVERIFY2(s.rec.messages.empty(), qPrintable(said));
    QCOMPARE(QString::fromStdString(p.MutiMOGrid53.cell(countCol, 2)), largest);
}

// The service entrance and receiving tab: every field takes what its limit allows and refuses a key
// beyond it with a tip naming the limit; the loads its rules compute from a typed figure are shown
// whole, or as "#" with the value in the tooltip, never cut or blank. The lighting load per m2 the
// tester typed (9,999,999) keeps what keeps the lighting load within its limit on this building:
// 199,800 kW on the new housing block's 3,500 m2 take Round(3.5 x w) <= 199,800, w = 57,085
// (57,086 gives 199,801); on the new office's 1,990 m2 Round(1.99 x w), w = 100,402 (199,799.98;
// 100,403 gives 199,801.97). The loads take 199,800 kW of lighting and 299,700 kW of power (what
// 999 transformers of 200 and of 300 kVA carry), 499,500 kW in all; the buried length 9,999 m; a
// count of the line-up 999.
void TestDenkiPage::theReceivingTabShowsItsWidestValuesWhole_data() {
    ravelo::testing::addUseRows();
}

void TestDenkiPage::theReceivingTabShowsItsWidestValuesWhole() {
    QFETCH(bool, office);
    Session s;
    QVERIFY(s.start());
    TMainForm& w = s.program->mainForm();
    w.resize(798, 578);  // the window's own size
    TDenki* page = reachStep5(w, QStringLiteral("Widest"), office);
    QVERIFY(page);
    clickTab(page, tabHiki);
    QTRY_VERIFY(page->LaEditDen->isVisible());
    // The cubicle and its line-up shown.
    page->CmBoxQB->setFocus();
    if (page->CmBoxQB->currentIndex() != 1) QTest::keyClick(page->CmBoxQB, Qt::Key_Down);
    QTRY_VERIFY(page->GroupBoxQB->isVisible());

    auto typeInto = [](TSaNumEdit* e, const QString& keys) {
        QTest::mouseClick(e, Qt::LeftButton);  // takes the focus and selects the whole value
        e->selectAll();
        QTest::keyClicks(e, keys);
    };
    // The tester's figure: seven digits typed, refused whole at the figure that passes the largest
    // load per m2 this building takes (what keeps the load it sets, and its transformers, within
    // their fields): the field shows its value from before the edit again; the tip names it.
    const QString perM2 = page->LaEditDen->Text();
    typeInto(page->LaEditDen, QStringLiteral("9999999"));
    QCOMPARE(page->LaEditDen->Text(), perM2);
    QCOMPARE(QToolTip::text(), office ? QStringLiteral("値が大きすぎます (100,402 まで)")
                                      : QStringLiteral("値が大きすぎます (57,085 まで)"));
    QVERIFY(!page->SaNumDen->Text().isEmpty());
    QVERIFY(!page->SaNumKei->Text().isEmpty());

    // Each field at its widest value, typed: shown whole. The loads take what keeps their loads
    // per m2 on this building and their proposed line-up within those fields.
    struct Field {
        TSaNumEdit* edit;
        QString widest;
    };
    std::vector<Field> fields = {{page->SaNumDen, QStringLiteral("199800")},
                                 {page->SaNumDou, QStringLiteral("299700")},
                                 {page->SaNumKei, QStringLiteral("499500")},
                                 {page->SaNumMai, QStringLiteral("9999")}};
    for (int i = 0; i < 11; ++i)
        fields.push_back({page->transformers[i].second, QStringLiteral("999")});
    for (const Field& f : fields) {
        const QString& widest = f.widest;
        typeInto(f.edit, widest);
        QCOMPARE(f.edit->Text(), widest);
        QVERIFY2(f.edit->shownWhole(), qPrintable(f.edit->objectName()));
    }
    if (qEnvironmentVariableIsSet("RAVELO_SHOTS"))
        ravelo::test::saveShot(w.grab(), QStringLiteral("denki_receiving_typed_%1_x%2.png")
                                             .arg(office ? 1 : 0)
                                             .arg(w.devicePixelRatio()));

    // The largest loads typed last: every field of the tab shows its value whole, the counts the
    // page proposes for them among them.
    typeInto(page->SaNumDen, QStringLiteral("199800"));
    typeInto(page->SaNumDou, QStringLiteral("299700"));
    QVERIFY(page->transformers[0].second->Text().toInt() > 1);
    for (TSaNumEdit* e : page->findChildren<TSaNumEdit*>()) {
        if (!e->isVisibleTo(page) || !page->PageControl5->widget(tabHiki)->isAncestorOf(e))
            continue;
        QVERIFY2(!e->Text().isEmpty(), qPrintable(e->objectName()));
        QVERIFY2(e->shownWhole(), qPrintable(e->objectName() + QStringLiteral(" ") + e->Text()));
    }
    if (qEnvironmentVariableIsSet("RAVELO_SHOTS")) {
        ravelo::test::saveShot(w.grab(), QStringLiteral("denki_receiving_widest_%1_x%2.png")
                                             .arg(office ? 1 : 0)
                                             .arg(w.devicePixelRatio()));
    }
}

// The electrical breakdown generated on step ⑥ by its tab, as a user reaches it from step ⑤ by the
// next buttons; the messages the generation showed.
static std::vector<std::string> generateElectrical(Session& s) {
    TMainForm& w = s.program->mainForm();
    Project& p = s.program->project();
    if (!ravelo::testing::clickNextTo(w, 6)) return {"step 6 not reached"};
    auto* uchi = qobject_cast<TUchi*>(w.heldPage(6));
    if (!uchi) return {"no breakdown page"};
    if (!QTest::qWaitFor([&p] { return p.UchiPiFlag == 3; })) return {"no mechanical breakdown"};
    s.rec.messages.clear();
    ravelo::testing::clickTab(uchi->PageControl2, TUchi::pgElectrical);
    if (!QTest::qWaitFor([&p] { return p.UchiDenFlag == 3; })) return {"no electrical generation"};
    return s.rec.messages;
}

// A lighting load typed in kW takes only what keeps its load per m2 on this legal floor area, and
// the transformers the page proposes for it, within their fields, and says so at the field where it
// is typed (it once took 999,999 kW, showed the load per m2 as "#" and the generation refused the
// load per m2, which had not been typed); the largest it takes generates. On the new office's
// 1,990 m2 199,800 kW (999 transformers of 200 kVA) are Round(199,800,000 / 1,990) = 100,402 w/m2,
// the most that load per m2 takes there.
void TestDenkiPage::aLoadPerM2TooLargeIsNamedByItsFieldAndLimit() {
    Session s;
    QVERIFY(s.start());
    TMainForm& w = s.program->mainForm();
    TDenki* page = reachStep5(w, QStringLiteral("PerM2"), true);
    QVERIFY(page);
    clickTab(page, tabHiki);
    const QString largest = QStringLiteral("199800");
    QTest::mouseClick(page->SaNumDen, Qt::LeftButton);
    const QString load = page->SaNumDen->Text();
    page->SaNumDen->selectAll();
    QTest::keyClicks(page->SaNumDen, QStringLiteral("999999"));
    QCOMPARE(page->SaNumDen->Text(), load);  // refused whole: the value before the edit
    QCOMPARE(QToolTip::text(), QStringLiteral("値が大きすぎます (199,800 まで)"));
    QTest::keyClick(page->SaNumDen, Qt::Key_A, Qt::ControlModifier);  // ends the refusal
    QTest::keyClicks(page->SaNumDen, largest);
    QTest::keyClick(page->SaNumDen, Qt::Key_Return);
    QCOMPARE(page->SaNumDen->Text(), largest);
    QCOMPARE(page->LaEditDen->Text(), QStringLiteral("100402"));
    QVERIFY(page->LaEditDen->shownWhole());
    QVERIFY(page->transformers[0].second->shownWhole());
    const std::vector<std::string> said = generateElectrical(s);
    QCOMPARE(said, std::vector<std::string>{});
}

// An office floor as large as the floor table takes (the office rooms of the first floor of a
// one-storey office of the largest legal floor area, the whole of the largest building: 30,999 m2,
// a single storey having no penthouse) generates its electrical breakdown: its labour is money, not
// a 32-bit figure.
void TestDenkiPage::anOfficeFloorAsLargeAsTheTableTakesGenerates() {
    Session s;
    QVERIFY(s.start());
    TMainForm& w = s.program->mainForm();
    auto* outline = w.findChild<OutlinePage*>();
    QVERIFY(outline);
    outline->CmB_yoto->setFocus();
    QTest::keyClick(outline->CmB_yoto, Qt::Key_Down);  // "事務所ﾋﾞﾙ", confirmed
    const std::pair<TSaNumEdit*, QString> largest[] = {{outline->Et_HoMen, QStringLiteral("30999")},
                                                       {outline->Et_Ukai, QStringLiteral("1")},
                                                       {outline->Et_Gkai, QStringLiteral("0")}};
    for (const auto& [field, value] : largest) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, value);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    QCOMPARE(s.program->project().outline.Et_HoMen, std::string("30999"));
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    auto* floors = w.findChild<FloorPage*>();
    QVERIFY(floors);
    TMutiMOStringGrid* g = floors->MutiMOGrid2;
    int row = -1;
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cell(0, r) == "1F") row = r;
    QVERIFY(row > 0);
    // The other areas counted in the floor total emptied, the office rooms take the rest.
    for (int r = 1; r < g->rowCount(); ++r)
        for (int col : {5, 8, 11, 12, 13, 14})
            if (leadingInt(g->cell(col, r)) != 0 && !(r == row && col == 5)) {
                clickCell(g, col, r);
                ravelo::testing::typeIntoCell(g, QStringLiteral("0"));
            }
    QCOMPARE(leadingInt(floors->SaNumPH->Text().toStdString()), 0);
    // One m2 more is refused whole at its last key, with the tip naming the total.
    const std::string before = g->cell(5, row);
    clickCell(g, 5, row);
    QTest::keyClicks(g->inplaceEditor() && g->inplaceEditor()->isVisible()
                         ? static_cast<QWidget*>(g->inplaceEditor())
                         : static_cast<QWidget*>(g),
                     QStringLiteral("31000"));
    QCOMPARE(g->cell(5, row), before);
    QCOMPARE(
        QToolTip::text(),
        QStringLiteral("値が大きすぎます (集計面積は 30,999 m2 まで: この欄は 30,999 m2 まで)"));
    clickCell(g, 5, row);
    ravelo::testing::typeIntoCell(g, QStringLiteral("30999"));
    QCOMPARE(s.program->project().MutiMOGrid2.cell(5, row), std::string("30999"));
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    QVERIFY(ravelo::testing::clickNextTo(w, 5));
    const std::vector<std::string> said = generateElectrical(s);
    QString text;
    for (const std::string& m : said) text += QString::fromStdString(m) + " | ";
    QVERIFY2(said.empty(), qPrintable(text));
}

// Whether the grid draws the focus rectangle in cell (col, row): dark dots along the cell's top,
// a pixel inside its edge, where a cell without it shows its background.
static bool focusRectangleAt(TMutiMOStringGrid* g, int col, int row) {
    const QImage shot = g->viewport()->grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    const QRect cell = g->cellRect(col, row);
    if (cell.isEmpty()) return false;
    int dark = 0;
    const int y = static_cast<int>((cell.top() + 1) * dpr);
    for (int x = static_cast<int>((cell.left() + 2) * dpr); x < (cell.right() - 1) * dpr; ++x)
        if (qGray(shot.pixel(x, y)) < 96) ++dark;
    return dark >= cell.width() / 4;
}

// The power and feeder lists show which cell is current, as the other grids do: the cell clicked,
// and the one that Enter moves down to after a value is typed, whatever the column (a count, a
// unit power picked by a typed key, a feeder length).
void TestDenkiPage::theCurrentCellShowsItsFocusRectangle_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::newRow("power, a count") << int(tabDou) << G54_Su << QStringLiteral("2");
    QTest::newRow("power, a unit power") << int(tabDou) << G54_KW << QStringLiteral("5");
    QTest::newRow("feeders, a length") << int(tabKansen) << G55_Len << QStringLiteral("40");
}

void TestDenkiPage::theCurrentCellShowsItsFocusRectangle() {
    QFETCH(int, tab);
    QFETCH(int, col);
    QFETCH(QString, typed);
    Session s;
    QVERIFY(s.start());
    TMainForm& w = s.program->mainForm();
    w.resize(798, 578);
    TDenki* page = tab == tabDou ? reachPowerTab(w, QStringLiteral("Focus"))
                                 : reachStep5(w, QStringLiteral("Focus"));
    QVERIFY(page);
    clickTab(page, tab);
    TMutiMOStringGrid* g = tab == tabDou ? page->MutiMOGrid54 : page->MutiMOGrid55;
    QTRY_VERIFY(g->isVisible() && !g->cellRect(col, 3).isEmpty());
    // Laid out: every column in view, no scroll bar across.
    QTRY_VERIFY(!g->horizontalScrollBar()->isVisible());
    clickCell(g, col, 2);
    clickCell(g, col, 1);
    QCOMPARE(QPoint(g->col(), g->row()), QPoint(col, 1));
    QTRY_VERIFY(g->hasFocus() || g->inplaceEditor()->hasFocus());
    if (!g->inplaceEditor() || !g->inplaceEditor()->isVisible()) {
        QVERIFY(focusRectangleAt(g, col, 1));
        QVERIFY(!focusRectangleAt(g, col, 2));
    }
    ravelo::testing::typeIntoCell(g, typed);
    QCOMPARE(QPoint(g->col(), g->row()), QPoint(col, 2));
    QVERIFY(g->hasFocus());
    QVERIFY(focusRectangleAt(g, col, 2));
    QVERIFY(!focusRectangleAt(g, col, 1));
    QVERIFY(!focusRectangleAt(g, col, 3));
    ravelo::test::saveShot(w.grab(), QStringLiteral("denki_focus_%1_x%2.png")
                                         .arg(QString::fromLatin1(QTest::currentDataTag()))
                                         .arg(w.devicePixelRatio()));
}

// What a user would miss on a tab of the page: a control that reaches beyond the tab or is
// squeezed below the least size that shows its text, a figure not shown whole, and a column of a
// grid typed into that is out of view before any scrolling across (of the grids `whole`, which
// the page lays out to show every column).
static QStringList missedOn(QWidget* tab, const QList<TMutiMOStringGrid*>& whole) {
    QStringList out;
    auto name = [](const QWidget* x) {
        const QString text = qobject_cast<const QLabel*>(x) ? qobject_cast<const QLabel*>(x)->text()
                             : qobject_cast<const QAbstractButton*>(x)
                                 ? qobject_cast<const QAbstractButton*>(x)->text()
                                 : QString();
        return QStringLiteral("%1 %2 \"%3\"")
            .arg(QString::fromLatin1(x->metaObject()->className()), x->objectName(), text.left(12));
    };
    const QRect room = tab->rect();
    for (QWidget* x : tab->findChildren<QWidget*>()) {
        if (!x->isVisibleTo(tab)) continue;
        // A grid's own parts (its viewport, scroll bars and cell editor) are the grid's business.
        bool inGrid = false;
        for (QWidget* p = x->parentWidget(); p && p != tab; p = p->parentWidget())
            inGrid = inGrid || qobject_cast<TMutiMOStringGrid*>(p);
        if (inGrid) continue;
        if (!room.contains(QRect(x->mapTo(tab, QPoint()), x->size())))
            out << name(x) + QStringLiteral(" reaches beyond the tab");
        auto* label = qobject_cast<QLabel*>(x);
        const bool hasText = (label && !label->wordWrap()) || qobject_cast<QComboBox*>(x) ||
                             qobject_cast<QAbstractButton*>(x);
        if (hasText && x->width() < x->minimumSizeHint().width())
            out << name(x) + QStringLiteral(" squeezed to %1 of %2 px")
                                 .arg(x->width())
                                 .arg(x->minimumSizeHint().width());
        if (auto* e = qobject_cast<TSaNumEdit*>(x); e && !e->shownWhole())
            out << name(x) + QStringLiteral(" shows %1 as #").arg(e->Text());
    }
    for (TMutiMOStringGrid* g : tab->findChildren<TMutiMOStringGrid*>()) {
        if (!whole.contains(g) || !g->isVisibleTo(tab)) continue;
        if (g->leftCol() != g->fixedCols()) out << g->objectName() + QStringLiteral(" scrolled");
        for (int c = g->fixedCols(); c < g->colCount(); ++c) {
            if (!g->data().column(c).canEdit) continue;
            const QRect cell = g->cellRect(c, g->fixedRows());
            if (cell.isEmpty() || cell.right() >= g->viewport()->width())
                out << g->objectName() +
                           QStringLiteral(" column %1 (%2) out of view")
                               .arg(c)
                               .arg(QString::fromStdString(g->data().column(c).caption));
        }
    }
    return out;
}

// Every tab of both building uses, with the project's proposals, at the window's own size: every
// control whole within the tab, every figure whole, and the columns the user types into in the
// power and feeder lists in view without scrolling across (a grid wider than the page scrolls
// across to the rest). With RAVELO_SHOTS set to a folder, each tab is saved there as a picture.
void TestDenkiPage::everyTabShowsItsControlsWhole() {
    const QString out = qEnvironmentVariable("RAVELO_SHOTS");
    for (int use : {UseJutaku, UseJimusho}) {
        Session s;
        QVERIFY(s.start());
        auto& program = s.program;
        TMainForm& w = program->mainForm();
        w.resize(798, 578);  // the window's own size
        auto* page = reachStep5(w, QStringLiteral("Shots"), use == UseJimusho);
        QVERIFY(page);
        int seen = 0;
        for (int t = 0; t < kDenkiTabCount; ++t) {
            if (!page->PageControl5->isTabVisible(t)) continue;
            clickTab(page, t);
            QTRY_COMPARE(page->PageControl5->currentIndex(), t);
            QWidget* tab = page->PageControl5->currentWidget();
            QTRY_VERIFY(tab->isVisible());
            ++seen;
            if (!out.isEmpty())
                w.grab().save(QStringLiteral("%1/denki_%2_tab%3_x%4.png")
                                  .arg(out)
                                  .arg(use)
                                  .arg(t, 2, 10, QChar('0'))
                                  .arg(w.devicePixelRatio()));
            const QStringList missed =
                missedOn(tab, {page->MutiMOGrid54, page->MutiMOGrid55, page->MutiMOGridKaho});
            QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("use %1, tab %2 (%3): %4")
                                                      .arg(use)
                                                      .arg(t)
                                                      .arg(page->PageControl5->tabText(t))
                                                      .arg(missed.join(QStringLiteral("; ")))));
        }
        QVERIFY(seen >= 10);
        if (use == UseJimusho) {
            // The lumen panel after a fixture of the first floor's first room group was picked
            // again.
            clickTab(page, tabLight);
            onNextModal<PickerDialog>(
                [](PickerDialog* d) { QTest::mouseClick(d->BitBtnOK, Qt::LeftButton); });
            clickCell(page->MutiMOGrid52, 5, 1);
            // Back from the picker, the panel shown with the figures of the count.
            QTRY_VERIFY(!QApplication::activeModalWidget() && page->Panel_LCalc->isVisible());
            for (TSaNumEdit* e : {page->SaNum_men, page->SaNum_lm, page->SaNum_U, page->SaNum_M})
                QVERIFY2(!e->Text().isEmpty(), qPrintable(e->objectName()));
            for (QLabel* l : page->lumenLabels) QVERIFY(!l->text().isEmpty());
            // (once the panel's layout has taken the figures)
            QWidget* tab = page->PageControl5->currentWidget();
            (void)QTest::qWaitFor([tab] { return missedOn(tab, {}).isEmpty(); });
            const QStringList missed = missedOn(tab, {});
            QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral("; "))));
            if (!out.isEmpty())
                w.grab().save(
                    QStringLiteral("%1/denki_1_lumen_x%2.png").arg(out).arg(w.devicePixelRatio()));
        }
        program.reset();
    }
}

// The housing block of the automatic setting on step ⑤, the cubicle chosen by hand and the lighting
// load typed as 60 kW: a unit more of 雑ﾎﾟﾝﾌﾟ 1 totals the power list again, whose rules propose
// the loads they proposed before: the typed 60 kW stays, with the cubicle, and nothing is said of
// them. A power load typed as 30 kW stays too, until so many pumps are listed that the rules'
// power load moves: it then gives way, and the page says from what to what.
void TestDenkiPage::aTypedLoadOutlivesATotalOfThePowerList() {
    Session s;
    QVERIFY(s.start());
    TMainForm& w = s.program->mainForm();
    TDenki* page = reachPowerTab(w, QStringLiteral("Typed"));
    QVERIFY(page);
    auto* notice = page->findChild<QLabel*>(QStringLiteral("ReceivingNotice"));
    QVERIFY(notice);
    const TDenkiRec& c = page->model().c;
    QCOMPARE(c.DenKW, 18);  // 5 W/m2 of 3,500 m2
    QCOMPARE(c.DouKW, 19);  // 5.5 W/m2: the list is under 5 W/m2
    clickTab(page, tabHiki);
    page->CmBoxQB->setFocus();
    QTest::keyClick(page->CmBoxQB, Qt::Key_Down);
    QCOMPARE(c.QBUmu, 1);
    typeLoad(page->SaNumDen, QStringLiteral("60"));
    QCOMPARE(c.DenKW, 60);
    QCOMPARE(c.KeiKW, 79);

    clickTab(page, tabDou);
    constexpr int pumps = 2;  // 雑ﾎﾟﾝﾌﾟ 1
    const GridData& g = page->model().g54;
    const int units = leadingInt(g.cell(G54_Su, pumps));
    clickCell(page->MutiMOGrid54, G54_Su, pumps);
    ravelo::testing::typeIntoCell(page->MutiMOGrid54, QString::number(units + 1));
    QCOMPARE(leadingInt(g.cell(G54_Su, pumps)), units + 1);
    QCOMPARE(c.DenKW, 60);
    QCOMPARE(page->SaNumDen->Text(), QStringLiteral("60"));
    // The rules' power load follows the list: 0.4 kW more takes it to 5 W/m2 and over.
    QCOMPARE(c.DouKW, powerLoadKW(3500, std::llround(g54Total(g) * 1000000)));
    QCOMPARE(c.KeiKW, 60 + c.DouKW);
    QCOMPARE(c.QBUmu, 1);
    QVERIFY2(!notice->text().contains(QStringLiteral("受変電設備の有無")),
             qPrintable(notice->text()));
    QVERIFY2(!notice->text().contains(QStringLiteral("電灯負荷 [kw]")), qPrintable(notice->text()));

    clickTab(page, tabHiki);
    typeLoad(page->SaNumDou, QStringLiteral("30"));
    QCOMPARE(c.DouKW, 30);
    clickTab(page, tabDou);
    clickCell(page->MutiMOGrid54, G54_Su, pumps);
    ravelo::testing::typeIntoCell(page->MutiMOGrid54, QString::number(units + 2));
    QCOMPARE(c.DouKW, 30);
    QCOMPARE(c.DenKW, 60);
    // 100 units of 0.4 kW more: the list's total is over 5 W/m2, and the rules' load moves.
    clickCell(page->MutiMOGrid54, G54_Su, pumps);
    ravelo::testing::typeIntoCell(page->MutiMOGrid54, QString::number(units + 102));
    const int rules = static_cast<int>(roundHalfEven(g54Total(g)));
    QVERIFY(rules > 19);
    QCOMPARE(c.DouKW, rules);
    QCOMPARE(page->SaNumDou->Text(), QString::number(rules));
    QCOMPARE(c.DenKW, 60);
    QVERIFY2(notice->text().contains(QStringLiteral("※ 動力 [kw] を「30」から「%1」に変えました "
                                                    "(動力設備リストの合計から求め直したため)。")
                                         .arg(rules)),
             qPrintable(notice->text()));
}

// The same housing block: the lighting load typed as 60 kW, then 18 kW again. The feeders follow
// each load at once (the common line L共用 carries the lighting load), and the list back on 18 kW
// is the list the automatic setting made; so it is after a save and an open.
void TestDenkiPage::theFeedersFollowTheLoadsAtOnceAndThroughASaveAndAnOpen() {
    Session s;
    QVERIFY(s.start());
    TMainForm& w = s.program->mainForm();
    TDenki* page = reachStep5(w, QStringLiteral("Feeders"));
    QVERIFY(page);
    const GridData& g = page->model().g55;
    const auto made = feederRows(g);
    const int common = feederRow(g, "L共用");
    QVERIFY(common > 0);
    const std::string current = g.cell(G55_Amp, common);
    clickTab(page, tabHiki);
    typeLoad(page->SaNumDen, QStringLiteral("60"));
    QCOMPARE(page->model().c.DenKW, 60);
    QCOMPARE(page->model().c.QBUmu, 1);
    const int commonNow = feederRow(g, "L共用");
    QVERIFY(commonNow > 0);
    QVERIFY2(leadingInt(g.cell(G55_Amp, commonNow)) > leadingInt(current),
             g.cell(G55_Amp, commonNow).c_str());

    typeLoad(page->SaNumDen, QStringLiteral("18"));
    QCOMPARE(page->model().c.QBUmu, 0);
    QVERIFY(feederRows(g) == made);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("feeders.qvt"));
    s.rec.answers.clear();
    ravelo::testing::chooseFile(file);
    pressCtrl(w, Qt::Key_S);
    QCOMPARE(s.rec.messages.back(), std::string("作業データを保存しました。"));
    QVERIFY(feederRows(s.program->project().MutiMOGrid55) == made);
    s.rec.answers = {Answer::Yes};
    pressCtrl(w, Qt::Key_N);
    ravelo::testing::chooseFile(file);
    pressCtrl(w, Qt::Key_O);
    QCOMPARE(s.rec.messages.back(), std::string("ファイルを、オープンしました。"));
    QVERIFY(feederRows(s.program->project().MutiMOGrid55) == made);
    QCOMPARE(s.program->project().DenkiRec.DenKW, 18);
}

// The office sample, its cubicle on the roof: 受変電設備の有無 chosen 設置しない by the arrow keys,
// the feeders follow at once (the power feeder runs 5 m from the ground, not down from the roof),
// and 設置する again gives back the list as made. The power feeder's length typed 90 first: the
// list made again replaces it, and says so.
void TestDenkiPage::anOfficesFeedersFollowTheCubicleAtOnceSayingTheUsersRowReplaced() {
    Session s;
    QVERIFY(s.start());
    TMainForm& w = s.program->mainForm();
    TDenki* page = reachStep5(w, QStringLiteral("OfficeFeeders"), true);
    QVERIFY(page);
    const GridData& g = page->model().g55;
    const auto made = feederRows(g);
    const int power = feederRow(g, "動力");
    QVERIFY(power > 0);
    const std::string length = g.cell(G55_Len, power);
    QCOMPARE(page->model().c.QBUmu, 1);
    QCOMPARE(page->model().c.QBBasyo, 2);
    clickTab(page, tabHiki);
    const auto chooseCubicle = [page](int item) {
        page->CmBoxQB->setFocus();
        QTest::keyClick(page->CmBoxQB, item == 0 ? Qt::Key_Up : Qt::Key_Down);
        return page->CmBoxQB->currentIndex() == item;
    };
    QVERIFY(chooseCubicle(0));
    QCOMPARE(page->model().c.QBUmu, 0);
    QVERIFY(feederRows(g) != made);
    QVERIFY2(g.cell(G55_Len, power) != length, length.c_str());
    QVERIFY(chooseCubicle(1));
    QVERIFY(feederRows(g) == made);

    clickTab(page, tabKansen);
    clickCell(page->MutiMOGrid55, G55_Len, power);
    ravelo::testing::typeIntoCell(page->MutiMOGrid55, QStringLiteral("90"));
    QCOMPARE(g.cell(G55_Len, power), std::string("90"));
    clickTab(page, tabHiki);
    QVERIFY(chooseCubicle(0));
    QVERIFY(g.cell(G55_Len, power) != "90");
    auto* notice = page->findChild<QLabel*>(QStringLiteral("ReceivingNotice"));
    QVERIFY(notice);
    QVERIFY2(notice->text().contains(
                 QStringLiteral("\n※ 幹線 動力 の 幹線長[m] を「90」から「%1」に、電圧降下[%] を「")
                     .arg(QString::fromStdString(g.cell(G55_Len, power)))) &&
                 notice->text().endsWith(QStringLiteral("に変えました (幹線を作り直したため)。")),
             qPrintable(notice->text()));
}

// The housing block of the automatic setting: its power list is under 5 W/m2 and the power load is
// reckoned at 5.5 W/m2 (19 kW). On step ③ the supply chosen again (ポンプ増圧直結, the pump staying
// 2.2 kW) totals the list again: ⑤ shows the same 19 kW and says nothing of it.
void TestDenkiPage::aPumpChosenAgainOnStep3KeepsThePowerLoadOfTheSetting() {
    Session s;
    QVERIFY(s.start());
    TMainForm& w = s.program->mainForm();
    Project& p = s.program->project();
    TDenki* page = reachStep5(w, QStringLiteral("Pump"));
    QVERIFY(page);
    QCOMPARE(page->model().c.DouKW, 19);
    const double listed = p.DenkiRec.DouYouryou;
    QTest::mouseClick(w.stepButton(3), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* eisei = qobject_cast<TEisei*>(w.heldPage(3));
    QVERIFY(eisei);
    ravelo::testing::clickTab(eisei->PageControl3, pages::tabKyusui);
    QCOMPARE(eisei->CombHosiki->currentIndex(), 2);  // ポンプ直送
    eisei->CombHosiki->setFocus();
    QTest::keyClick(eisei->CombHosiki, Qt::Key_Up);
    QCOMPARE(eisei->CombHosiki->currentText(), QStringLiteral("ポンプ増圧直結 給水方式"));
    QCOMPARE(p.DenkiRec.DouYouryou, listed);
    QCOMPARE(p.DenkiRec.DouKW, 19);

    QTest::mouseClick(w.stepButton(5), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    page = qobject_cast<TDenki*>(w.heldPage(5));
    QVERIFY(page);
    QCOMPARE(page->model().c.DouKW, 19);
    clickTab(page, tabHiki);
    QCOMPARE(page->SaNumDou->Text(), QStringLiteral("19"));
    auto* notice = page->findChild<QLabel*>(QStringLiteral("ReceivingNotice"));
    QVERIFY(notice);
    QVERIFY2(!notice->text().contains(QStringLiteral("動力")), qPrintable(notice->text()));
}

// The program's own application object: its fonts, its Japanese buttons, its dialog fitting.
namespace {

// A point of the tab shown on step ⑤ where no control stands: its empty area, which takes no focus.
QPoint emptyPointOfTab(TDenki* page) {
    QWidget* sheet = page->PageControl5->currentWidget();
    for (int y = sheet->height() - 4; y > 0; y -= 4)
        for (int x = 4; x < sheet->width(); x += 4)
            if (!sheet->childAt(QPoint(x, y))) return sheet->mapTo(page->window(), QPoint(x, y));
    return {};
}

// A click at `at` of the main window, delivered as the window system delivers it.
void clickWindowAt(QWidget* window, QPoint at) {
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
}

}  // namespace

// An office on step ⑤. A power count typed into its cell, no Enter: held as typed (the power load
// stays); a click on the power tab's empty area finishes it: the load follows, and the cell shows
// the count as stored, without its editor. 650 typed into the power load of the receiving tab
// likewise: the click on the tab's empty area takes it with its total.
void TestDenkiPage::aClickOnThePagesEmptyAreaFinishesAnEdit() {
    Session s;
    QVERIFY(s.start());
    TMainForm& w = s.program->mainForm();
    TDenki* page = reachPowerTab(w, QStringLiteral("Empty"), true);
    QVERIFY(page);
    const TDenkiRec& c = page->model().c;
    TMutiMOStringGrid* grid = page->MutiMOGrid54;
    const GridData& g = page->model().g54;
    constexpr int other = 9;  // その他動力 1, 20 kW
    QCOMPARE(g.cell(G54_KW, other), std::string("20"));
    const int units = std::stoi(g.cell(G54_Su, other));
    const int load = c.DouKW;
    clickCell(grid, G54_Su, other);
    for (const QChar ch : QString::number(units + 2))
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    QVERIFY(grid->editorMode());
    QCOMPARE(c.DouKW, load);
    const QPoint emptyOfPower = emptyPointOfTab(page);
    QVERIFY(!emptyOfPower.isNull());
    clickWindowAt(&w, emptyOfPower);
    QVERIFY(!grid->editorMode());
    QCOMPARE(g.cell(G54_Su, other), std::to_string(units + 2));
    QCOMPARE(c.DouKW, load + 40);

    clickTab(page, tabHiki);
    TSaNumEdit* power = page->SaNumDou;
    QTest::mouseClick(power, Qt::LeftButton);
    QTest::keyClick(power, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(power, QStringLiteral("650"));
    QVERIFY(c.DouKW != 650);
    const QString total = page->SaNumKei->Text();
    const QPoint empty = emptyPointOfTab(page);
    QVERIFY(!empty.isNull());
    clickWindowAt(&w, empty);
    QCOMPARE(power->Text(), QStringLiteral("650"));
    QCOMPARE(c.DouKW, 650);
    QCOMPARE(page->SaNumKei->Text(), QString::number(c.DenKW + 650));
    QVERIFY(page->SaNumKei->Text() != total);
}

// An office on step ⑤'s power tab: a count typed into its cell as 03, no Enter, then another tab
// clicked on the tab strip and the power tab again: the count is taken as 3, and the cell shows it
// as stored, in its place in the cell, without the editor that showed the keys typed.
void TestDenkiPage::aCellLeftByTheTabStripShowsItsValueAsStored() {
    Session s;
    QVERIFY(s.start());
    TMainForm& w = s.program->mainForm();
    TDenki* page = reachPowerTab(w, QStringLiteral("Strip"), true);
    QVERIFY(page);
    const TDenkiRec& c = page->model().c;
    TMutiMOStringGrid* grid = page->MutiMOGrid54;
    const GridData& g = page->model().g54;
    constexpr int other = 9;  // その他動力 1, 20 kW
    QVERIFY(g.cell(G54_Su, other) != "3");
    const int units = std::stoi(g.cell(G54_Su, other));
    const int load = c.DouKW;
    clickCell(grid, G54_Su, other);
    QTest::keyClicks(grid, QStringLiteral("0"));
    QTest::keyClicks(grid->inplaceEditor(), QStringLiteral("3"));
    QCOMPARE(g.cell(G54_Su, other), std::string("3"));
    clickTab(page, tabHiki);
    QCOMPARE(c.DouKW, load + 20 * (3 - units));
    clickTab(page, tabDou);
    QVERIFY(grid->isVisible());
    QVERIFY(!grid->inplaceEditor()->isVisible());
    QVERIFY(!grid->editorMode());
    QCOMPARE(g.cell(G54_Su, other), std::string("3"));
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestDenkiPage t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_denki_page.moc"
