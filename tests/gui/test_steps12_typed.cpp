// What the user typed on steps ① and ② through the real main window: a floor table typed into is
// replaced by a new sample plan only when the user says so, a value step ① refuses is said at its
// field and gives way to the last value taken, and the open list of a use cell of step ② takes the
// keys and the mouse's pick.
#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QToolTip>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "core/model/floor_values.h"
#include "core/model/project.h"
#include "core/num/parse.h"
#include "gui/controls/inplace_edit.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/pages/floor_page.h"
#include "gui/pages/outline_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "support/shots.h"
#include "support/steps_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;

namespace {

const char* const kReplaceQuestion =
    "②面積概要 の表には､ 入力された値があります｡\r\r"
    "物件概要の変更に合わせて､ ｻﾝﾌﾟﾙの表に置き換えますか？\r\r"
    "( ｢いいえ｣ : 入力された表を そのまま残します )";

}  // namespace

class TestSteps12Typed : public QObject, public ProgramFixture {
    Q_OBJECT
  private slots:
    void init() {
        QVERIFY(startShown());
        mainForm().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mainForm()));
    }
    void cleanup() { stopProgram(); }

    void aTypedFloorTableIsReplacedOnlyWhenTheUserSaysSo();
    void rowsOfStoreysBeyondASmallerCountAreKeptOnNo();
    void rowsKeptBeyondTheCountAreSavedWithTheProject();
    void stepOneSaysWhichTypedValuesItsRulesReplace();
    void aLineStaysWhileTheValuesItNamesStand();
    void theNoticeIsSeenInTheWindowOfItsDesignedSize();
    void typedValuesComeBackAfterTheStepIsShownAgainAndAfterAnOpen();
    void aLongSideTypedBackKeepsTheShortSideTyped();
    void aRefusedOutlineValueIsToldAtItsFieldAndGoesBack_data();
    void aRefusedOutlineValueIsToldAtItsFieldAndGoesBack();
    void aStepButtonTellsARefusedOutlineValue_data();
    void aStepButtonTellsARefusedOutlineValue();
    void aSaveGoesOnAfterARefusalConfirmedWithEnter();
    void anOpenUseListTakesTheKeysAndThePick();
    void aUseListOpensOnTheUseTheCellShows();
    void aDigitTooManyPutsBackTheStoreyCountFromBeforeTheEdit();
    void anOpenedProjectTakesTheStoreysTypedAndLeftByTab();
    void widestValuesOfStepsOneAndTwo();

  private:
    OutlinePage* outline() { return mainForm().findChild<OutlinePage*>(); }
    FloorPage* floors() { return mainForm().findChild<FloorPage*>(); }
    // Saved by Ctrl+S under `path` and opened again by the file menu.
    void saveAndOpen(const QString& path) {
        TMainForm& w = mainForm();
        chooseFile(path);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(QFileInfo::exists(path));
        QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
        QTRY_COMPARE(QApplication::activeWindow(), &w);
        chooseFile(path);
        chooseMenuItem(w, QStringLiteral("ファイル(&F)"),
                       QStringLiteral("開く   (既存ﾌｧｲﾙ) (&O)..."));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_COMPARE(QApplication::activeWindow(), &w);
    }
    // Step ① with the floors above ground typed anew, left by its next button.
    void storeysThenNext(const QString& storeys) {
        TMainForm& w = mainForm();
        QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
        retype(outline()->Et_Ukai, storeys);
        QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
        QCOMPARE(w.currentPageIndex(), 1);
    }
    // A number field of step ① typed anew and left with Tab.
    void retype(TSaNumEdit* e, const QString& text) {
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
};

// A floor table as the sample plan made it gives way to the plan of a changed outline without a
// word. Once the user has typed into it, leaving step ① asks: No keeps the table as it was (the
// outline's change stands, and the automatic setting runs again when step ② is left); Yes puts the
// plan of the new outline in its place.
void TestSteps12Typed::aTypedFloorTableIsReplacedOnlyWhenTheUserSaysSo() {
    TMainForm& w = mainForm();
    Project& p = program->project();
    TMutiMOStringGrid* g = floors()->MutiMOGrid1;
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);

    // Typed and typed back: the table is the plan's again, and nothing is asked.
    clickCell(g, 3, 2);
    const QString count = QString::fromStdString(g->cell(3, 2));
    typeIntoCell(g, QStringLiteral("7"));
    clickCell(g, 3, 2);
    typeIntoCell(g, count);
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    retype(outline()->Et_HoMen, QStringLiteral("4000"));
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QVERIFY(rec.questions.empty());
    QCOMPARE(p.outline.G_Homen, std::string("4000"));

    // A count, a dwelling type and a storey height typed.
    clickCell(g, 3, 2);
    typeIntoCell(g, QStringLiteral("7"));
    clickCell(g, 2, 3);
    typeIntoCell(g, QStringLiteral("1K"));
    clickCell(g, 1, 4);
    typeIntoCell(g, QStringLiteral("3.25"));
    QCOMPARE(g->cell(2, 3), std::string("1K住戸"));
    const GridData typed = p.MutiMOGrid1;
    const std::string typedTotal = p.outline.G_Homen;

    // The area changed, the table kept.
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    retype(outline()->Et_HoMen, QStringLiteral("4500"));
    rec.answers = {Answer::No};
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QCOMPARE(rec.questions, std::vector<std::string>{kReplaceQuestion});
    QCOMPARE(rec.questionButtons.back(), Buttons::YesNo);
    QVERIFY(p.MutiMOGrid1 == typed);
    QCOMPARE(p.outline.G_Homen, typedTotal);
    QCOMPARE(floors()->G_Homen->Text(), QString::fromStdString(typedTotal));
    QCOMPARE(p.outline.Et_HoMen, std::string("4500"));
    QCOMPARE(w.Label227->text(), QStringLiteral("4,500"));
    // Leaving step ② sets the project up again from the table as it stands.
    QCOMPARE(p.StageFlg[3], 0);
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    QCOMPARE(p.StageFlg[3], 1);
    QVERIFY(p.MutiMOGrid1 == typed);
    // Asked once: leaving step ① again with nothing changed asks nothing.
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(rec.questions.size(), std::size_t(1));

    // The floors changed, the table replaced.
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    retype(outline()->Et_Ukai, QStringLiteral("10"));
    rec.answers = {Answer::Yes};
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(rec.questions.size(), std::size_t(2));
    QCOMPARE(rec.questions.back(), std::string(kReplaceQuestion));
    QCOMPARE(g->rowCount(), 11);
    QCOMPARE(g->cell(0, 10), std::string("10F"));
    QCOMPARE(p.outline.G_Homen, std::string("4500"));
    for (int r = 1; r < g->rowCount(); ++r) QVERIFY(g->cell(2, r) != "1K住戸");
}

// The rows the user typed for the upper storeys, the count of storeys then made smaller and the
// table kept (いいえ): the rows of the storeys beyond the count leave the table and its totals, and
// come back as typed when the count comes back, again on いいえ. はい replaces the table with the
// plan's, those rows too: the count raised again brings the plan's rows without a question.
void TestSteps12Typed::rowsOfStoreysBeyondASmallerCountAreKeptOnNo() {
    TMainForm& w = mainForm();
    Project& p = program->project();
    TMutiMOStringGrid* g = floors()->MutiMOGrid1;
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QCOMPARE(g->rowCount(), 10);  // the sample's 9 storeys
    const auto rowOf = [g](const char* floor) {
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->cell(0, r) == floor) return r;
        return -1;
    };
    // Only the storeys above the second typed into: a count of 3F, an area of 7F, 9F's height.
    clickCell(g, 3, rowOf("3F"));
    typeIntoCell(g, QStringLiteral("12"));
    clickCell(g, 4, rowOf("7F"));
    typeIntoCell(g, QStringLiteral("555"));
    clickCell(g, 1, rowOf("9F"));
    typeIntoCell(g, QStringLiteral("3.25"));
    QCOMPARE(g->cell(3, rowOf("3F")), std::string("12"));
    const GridData typed = p.MutiMOGrid1;
    const QString typedTotal = floors()->G_Homen->Text();
    const QString typedDwellings = w.Label_ko->text();
    std::int64_t lowerTwo = 0;
    for (int r : {rowOf("1F"), rowOf("2F")})
        lowerTwo += leadingInt(g->cell(13, r));  // 階 面積 合計

    // Two storeys, the table kept.
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    retype(outline()->Et_Ukai, QStringLiteral("2"));
    rec.answers = {Answer::No};
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QCOMPARE(rec.questions, std::vector<std::string>{kReplaceQuestion});
    QCOMPARE(g->rowCount(), 3);
    QCOMPARE(g->cell(0, 2), std::string("2F"));
    for (int r = 1; r < 3; ++r)
        for (int c = 0; c < g->colCount(); ++c) QCOMPARE(g->cell(c, r), typed.cell(c, r));
    // Only the two storeys counted.
    QCOMPARE(p.outline.G_Homen, std::to_string(lowerTwo + leadingInt(p.outline.SaNumPH)));

    // Nine storeys again, the table kept: every row as it was typed.
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    retype(outline()->Et_Ukai, QStringLiteral("9"));
    rec.answers = {Answer::No};
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(rec.questions.size(), std::size_t(2));
    QCOMPARE(rec.questions.back(), std::string(kReplaceQuestion));
    QVERIFY(p.MutiMOGrid1 == typed);
    QCOMPARE(floors()->G_Homen->Text(), typedTotal);
    QCOMPARE(w.Label_ko->text(), typedDwellings);

    // Two storeys again, the table replaced this time: nine storeys bring the plan's rows.
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    retype(outline()->Et_Ukai, QStringLiteral("2"));
    rec.answers = {Answer::Yes};
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(rec.questions.size(), std::size_t(3));
    QCOMPARE(g->rowCount(), 3);
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    retype(outline()->Et_Ukai, QStringLiteral("9"));
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(rec.questions.size(), std::size_t(3));
    QCOMPARE(g->rowCount(), 10);
    QVERIFY(g->cell(3, rowOf("3F")) != "12");
    QVERIFY(g->cell(4, rowOf("7F")) != "555");
    QVERIFY(g->cell(1, rowOf("9F")) != "3.25");
}

// Rows typed for the upper storeys and kept beyond a smaller count (いいえ) are saved with the
// project: opened again, the count raised brings them back as typed. はい replaces them with the
// plan's rows, and a save then keeps none of them.
void TestSteps12Typed::rowsKeptBeyondTheCountAreSavedWithTheProject() {
    const auto rowOf = [](TMutiMOStringGrid* g, const char* floor) {
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->cell(0, r) == floor) return r;
        return -1;
    };
    const auto cellsOf = [&rowOf](TMutiMOStringGrid* g, const char* floor) {
        std::vector<std::string> cells;
        const int r = rowOf(g, floor);
        for (int c = 0; r > 0 && c < g->colCount(); ++c) cells.push_back(g->cell(c, r));
        return cells;
    };
    storeysThenNext(QStringLiteral("14"));
    TMutiMOStringGrid* g = floors()->MutiMOGrid1;
    QCOMPARE(g->rowCount(), 15);
    QVERIFY(rec.questions.empty());
    const std::vector<std::string> plan13 = cellsOf(g, "13F");
    const std::vector<std::string> plan14 = cellsOf(g, "14F");
    clickCell(g, 3, rowOf(g, "13F"));
    typeIntoCell(g, QStringLiteral("2"));
    clickCell(g, 4, rowOf(g, "14F"));
    typeIntoCell(g, QStringLiteral("111"));
    const std::vector<std::string> typed13 = cellsOf(g, "13F");
    const std::vector<std::string> typed14 = cellsOf(g, "14F");
    QVERIFY(typed13 != plan13);
    QVERIFY(typed14 != plan14);

    // Twelve storeys, the table kept; saved and opened again, fourteen bring the rows back.
    rec.answers = {Answer::No};
    storeysThenNext(QStringLiteral("12"));
    QCOMPARE(floors()->MutiMOGrid1->rowCount(), 13);
    saveAndOpen(dir->filePath(QStringLiteral("kept_rows.qvt")));
    rec.answers = {Answer::No};
    storeysThenNext(QStringLiteral("14"));
    QCOMPARE(rec.questions, (std::vector<std::string>{kReplaceQuestion, kReplaceQuestion}));
    g = floors()->MutiMOGrid1;
    QCOMPARE(g->rowCount(), 15);
    QCOMPARE(cellsOf(g, "13F"), typed13);
    QCOMPARE(cellsOf(g, "14F"), typed14);

    // Kept again, then the table replaced: saved and opened again, fourteen storeys bring the
    // plan's rows without a question.
    rec.answers = {Answer::No};
    storeysThenNext(QStringLiteral("12"));
    rec.answers = {Answer::Yes};
    storeysThenNext(QStringLiteral("11"));
    QCOMPARE(rec.questions.size(), std::size_t(4));
    saveAndOpen(dir->filePath(QStringLiteral("replaced_rows.qvt")));
    storeysThenNext(QStringLiteral("14"));
    QCOMPARE(rec.questions.size(), std::size_t(4));
    g = floors()->MutiMOGrid1;
    QCOMPARE(cellsOf(g, "13F"), plan13);
    QCOMPARE(cellsOf(g, "14F"), plan14);
}

// A rule of step ① that replaces a value the user typed says so on the page, from what to what,
// while what it says holds and until the page is shown again; the rule's own values follow
// without a word. The long side it
// derives stays within the range its field takes, so leaving step ① has nothing to say of it.
void TestSteps12Typed::stepOneSaysWhichTypedValuesItsRulesReplace() {
    TMainForm& w = mainForm();
    OutlinePage* o = outline();
    QVERIFY(o->OutlineNotice->isHidden());
    retype(o->Et_ChoHen, QStringLiteral("40"));
    retype(o->Et_noki, QStringLiteral("36"));
    QCOMPARE(o->Et_TanHen->Text(), QStringLiteral("11"));  // derived from the long side
    QVERIFY(o->OutlineNotice->isHidden());

    retype(o->Et_Ukai, QStringLiteral("8"));
    const QString eight = QStringLiteral(
        "※ 地上 階数を 9 階 から 8 階 にしたため、建物長辺長さを 40 m から 39 m に、建物の軒高を "
        "36 m "
        "から 24 m に変えました。");
    QCOMPARE(o->OutlineNotice->text(), eight);
    QVERIFY(o->OutlineNotice->isVisible());
    QCOMPARE(o->Et_ChoHen->Text(), QStringLiteral("39"));
    QCOMPARE(o->Et_noki->Text(), QStringLiteral("24"));
    // The storeys typed back: the values the user typed come back, and the line goes.
    retype(o->Et_Ukai, QStringLiteral("9"));
    QVERIFY(o->OutlineNotice->isHidden());
    QCOMPARE(o->Et_ChoHen->Text(), QStringLiteral("40"));
    QCOMPARE(o->Et_noki->Text(), QStringLiteral("36"));
    QCOMPARE(o->Et_TanHen->Text(), QStringLiteral("11"));
    QCOMPARE(program->project().outline.Et_ChoHen, std::string("40"));
    QCOMPARE(program->project().outline.Et_noki, std::string("36"));
    // Typed back again, the rules' values as they give them, and the user's typed anew.
    retype(o->Et_Ukai, QStringLiteral("8"));
    QCOMPARE(o->OutlineNotice->text(), eight);
    retype(o->Et_Ukai, QStringLiteral("9"));
    QCOMPARE(o->Et_ChoHen->Text(), QStringLiteral("40"));
    QVERIFY(o->OutlineNotice->isHidden());
    retype(o->Et_ChoHen, QStringLiteral("34"));
    retype(o->Et_noki, QStringLiteral("27"));

    // The short side typed, then the long side.
    retype(o->Et_TanHen, QStringLiteral("20"));
    retype(o->Et_ChoHen, QStringLiteral("50"));
    QCOMPARE(o->Et_TanHen->Text(), QStringLiteral("9"));
    const QString shortSide = QStringLiteral(
        "※ 建物長辺長さを 34 m から 50 m にしたため、建物短辺長さを 20 m から 9 m に変えました。");
    QCOMPARE(o->OutlineNotice->text(), shortSide);

    // A large area on three storeys: the long side at the most its field takes.
    // The area: the long side typed goes, and with it the line of the long side.
    retype(o->Et_HoMen, QStringLiteral("10000"));
    // The short side still holds what the long side's rule gave it: that line stays.
    QCOMPARE(o->OutlineNotice->text(),
             shortSide + QStringLiteral("\n※ 法延床面積を 3,500 ㎡ から 10,000 ㎡ にしたため、"
                                        "建物長辺長さを 50 m から 98 m に変えました。"));
    QCoreApplication::processEvents();
    test::saveShot(w.grab(), QStringLiteral("steps12_step1_notice.png"));
    // Three storeys: the long side its rule gives goes on (its line goes), the short side stays.
    // The eaves typed as 27, what the rules give nine storeys, are the rules' value: they follow
    // the storeys without a word.
    retype(o->Et_Ukai, QStringLiteral("3"));
    QCOMPARE(o->Et_ChoHen->Text(), QStringLiteral("200"));
    QCOMPARE(o->Et_TanHen->Text(), QStringLiteral("9"));
    QCOMPARE(o->Et_noki->Text(), QStringLiteral("9"));
    QCOMPARE(o->OutlineNotice->text(), shortSide);
    rec.messages.clear();
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QCOMPARE(rec.messages, std::vector<std::string>{});
    QCOMPARE(program->project().outline.Et_ChoHen, std::string("200"));

    // Shown again, the page starts without a notice.
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QVERIFY(o->OutlineNotice->isHidden());
}

// A line of step ①'s notice stays while a value it names as replaced still holds what the rule gave
// it, whatever its cause was changed to since: the short side, the lifts and the long side typed,
// the area 4,000 m2 (the long side and the lifts replaced), eight storeys (the long side derived
// again: that part goes), the area 4,500 m2: the lifts are still the 1 the first area gave.
void TestSteps12Typed::aLineStaysWhileTheValuesItNamesStand() {
    OutlinePage* o = outline();
    retype(o->Et_TanHen, QStringLiteral("15"));
    retype(o->Et_EVsu, QStringLiteral("3"));
    retype(o->Et_ChoHen, QStringLiteral("30"));
    retype(o->Et_HoMen, QStringLiteral("4000"));
    QCOMPARE(o->OutlineNotice->text(),
             QStringLiteral("※ 法延床面積を 3,500 ㎡ から 4,000 ㎡ にしたため、建物長辺長さを 30 m "
                            "から 39 m に、ｴﾚﾍﾞｰﾀｰ の台数を 3 基 から 1 基 に変えました。"));
    retype(o->Et_Ukai, QStringLiteral("8"));
    retype(o->Et_HoMen, QStringLiteral("4500"));
    QCOMPARE(leadingInt(o->Et_EVsu->Text().toStdString()), 1);
    QCOMPARE(o->Et_ChoHen->Text(), QStringLiteral("50"));
    QCOMPARE(o->OutlineNotice->text(),
             QStringLiteral("※ 法延床面積を 3,500 ㎡ から 4,000 ㎡ にしたため、ｴﾚﾍﾞｰﾀｰ の台数を "
                            "3 基 から 1 基 に変えました。"));
    QVERIFY(o->OutlineNotice->isVisible());
}

// In the window of its designed size, after 新規作成 (the sample notice shown above the fields), a
// line of step ①'s notice is seen in the window: its text lies within the page, not below it.
void TestSteps12Typed::theNoticeIsSeenInTheWindowOfItsDesignedSize() {
    TMainForm& w = mainForm();
    w.resize(798, 578);
    rec.answers = {Answer::Yes};
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QVERIFY(w.Panel_P1->isVisible());
    OutlinePage* o = outline();
    retype(o->Et_ChoHen, QStringLiteral("40"));
    retype(o->Et_Ukai, QStringLiteral("8"));
    QVERIFY(o->OutlineNotice->isVisible());
    QCoreApplication::processEvents();
    test::saveShot(w.grab(), QStringLiteral("steps12_step1_notice_new.png"));
    const QRect seen = o->OutlineNotice->visibleRegion().boundingRect();
    QVERIFY2(
        seen.height() >= 2 * o->OutlineNotice->fontMetrics().height(),
        qPrintable(
            QStringLiteral("seen %1 of %2").arg(seen.height()).arg(o->OutlineNotice->height())));
}

// The values of step ① the user typed that a rule replaced come back when their cause is typed
// back, also once the step has been shown again and once the project has been saved and opened.
void TestSteps12Typed::typedValuesComeBackAfterTheStepIsShownAgainAndAfterAnOpen() {
    TMainForm& w = mainForm();
    OutlinePage* o = outline();
    retype(o->Et_Ukai, QStringLiteral("10"));
    retype(o->Et_ChoHen, QStringLiteral("44"));
    retype(o->Et_noki, QStringLiteral("31"));
    const auto replacedThen = [&](const std::function<void()>& between) {
        retype(outline()->Et_Ukai, QStringLiteral("11"));
        QVERIFY(outline()->Et_ChoHen->Text() != QStringLiteral("44"));
        QVERIFY(outline()->Et_noki->Text() != QStringLiteral("31"));
        between();
        QCOMPARE(w.currentPageIndex(), 0);
        QVERIFY(outline()->OutlineNotice->isHidden());
        retype(outline()->Et_Ukai, QStringLiteral("10"));
        QCOMPARE(outline()->Et_ChoHen->Text(), QStringLiteral("44"));
        QCOMPARE(outline()->Et_noki->Text(), QStringLiteral("31"));
        QCOMPARE(program->project().outline.Et_ChoHen, std::string("44"));
        QCOMPARE(program->project().outline.Et_noki, std::string("31"));
    };
    // Step ② and back.
    replacedThen([&] {
        QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
        QCOMPARE(w.currentPageIndex(), 1);
        QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    });
    if (QTest::currentTestFailed()) return;
    // Saved and opened again.
    replacedThen([&] { saveAndOpen(dir->filePath(QStringLiteral("typed_back.qvt"))); });
}

// The storeys typed back give back the long side the user typed, and the short side the user typed
// after it, which the storeys never changed, stays as typed: the outline is as it was.
void TestSteps12Typed::aLongSideTypedBackKeepsTheShortSideTyped() {
    OutlinePage* o = outline();
    retype(o->Et_ChoHen, QStringLiteral("40"));
    retype(o->Et_TanHen, QStringLiteral("15"));
    retype(o->Et_Ukai, QStringLiteral("8"));
    QCOMPARE(o->Et_ChoHen->Text(), QStringLiteral("39"));
    QCOMPARE(o->Et_TanHen->Text(), QStringLiteral("15"));
    retype(o->Et_Ukai, QStringLiteral("9"));
    QCOMPARE(o->Et_ChoHen->Text(), QStringLiteral("40"));
    QCOMPARE(o->Et_TanHen->Text(), QStringLiteral("15"));
    QCOMPARE(program->project().outline.Et_TanHen, std::string("15"));
    QVERIFY(o->OutlineNotice->isHidden());
    // Both are still the user's: the long side typed anew replaces the short side, and says so.
    retype(o->Et_ChoHen, QStringLiteral("50"));
    QCOMPARE(o->Et_TanHen->Text(), QStringLiteral("9"));
    QVERIFY(o->OutlineNotice->text().contains(QStringLiteral("建物短辺長さを 15 m から 9 m に")));
}

// A value a field of step ① refuses is said in a tip at the field with the range it takes, and the
// field shows its last value taken again, selected, with the focus: the keys typed next replace it
// and are not mistaken for the next field's.
void TestSteps12Typed::aRefusedOutlineValueIsToldAtItsFieldAndGoesBack_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("next");  // a value taken, typed next
    // A value beyond the most is refused as it is typed: here a value below the least, or none.
    QTest::newRow("basement emptied")
        << "Et_Gkai"
        << "" << QStringLiteral("0 ～ 1 の範囲で入力して下さい") << "0"
        << "1";
    QTest::newRow("area 9") << "Et_HoMen"
                            << "9" << QStringLiteral("10 ～ 30,999 の範囲で入力して下さい")
                            << "3500"
                            << "4000";
    QTest::newRow("floors 0") << "Et_Ukai"
                              << "0" << QStringLiteral("1 ～ 15 の範囲で入力して下さい") << "9"
                              << "8";
    QTest::newRow("site area emptied")
        << "Et_sikiMen"
        << "" << QStringLiteral("20 ～ 90,000 の範囲で入力して下さい") << "2000"
        << "2500";
}

void TestSteps12Typed::aRefusedOutlineValueIsToldAtItsFieldAndGoesBack() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, tip);
    QFETCH(QString, back);
    QFETCH(QString, next);
    auto* e = outline()->findChild<TSaNumEdit*>(field);
    QVERIFY(e);
    QTest::mouseClick(e, Qt::LeftButton);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, typed);
    QTest::keyClick(e, Qt::Key_Tab);
    QTRY_VERIFY(e->hasFocus());
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    QCOMPARE(e->Text(), back);
    QVERIFY(e->selected());
    QVERIFY(rec.messages.empty());
    // The keys typed next go into the field in place of its value.
    QTest::keyClicks(e, next);
    QCOMPARE(e->Text(), next);
    QTest::keyClick(e, Qt::Key_Tab);
    QTRY_VERIFY(!e->hasFocus());
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestSteps12Typed::aStepButtonTellsARefusedOutlineValue_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<int>("step");
    const struct {
        const char* field;
        const char* typed;
        const char* tip;
    } refused[] = {{"Et_Ukai", "0", "1 ～ 15 の範囲で入力して下さい"},
                   {"Et_HoMen", "9", "10 ～ 30,999 の範囲で入力して下さい"}};
    for (const auto& r : refused)
        for (int step : {2, 3, 8})
            QTest::addRow("%s %s, step %d", r.field, r.typed, step)
                << r.field << r.typed << QString::fromUtf8(r.tip) << step;
}

// A value step ① refuses, typed and followed by a click on a step button (which takes no focus, so
// the field is still being edited), is told at its field with the range it takes, the field shows
// its last value taken, and step ① stays; the next click goes on.
void TestSteps12Typed::aStepButtonTellsARefusedOutlineValue() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, tip);
    QFETCH(int, step);
    TMainForm& w = mainForm();
    Project& p = program->project();
    // Steps ② to ⑥ open: step ① and ② left by their next buttons, then back on step ①.
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 0);
    QVERIFY(w.stepButton(step)->isEnabled());
    auto* e = outline()->findChild<TSaNumEdit*>(field);
    QVERIFY(e);
    const QString before = e->Text();
    const OutlineValues outlineBefore = p.outline;
    QTest::mouseClick(e, Qt::LeftButton);
    e->selectAll();
    QTest::keyClicks(e, typed);
    QCOMPARE(e->Text(), typed);
    QToolTip::hideText();

    QTest::mouseClick(w.stepButton(step), Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 0);
    QTRY_VERIFY(e->hasFocus());
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    QCOMPARE(e->Text(), before);
    QVERIFY(p.outline == outlineBefore);
    QVERIFY(rec.messages.empty());

    // Told once: the next click takes the step, the field's value as it was.
    QTest::mouseClick(w.stepButton(step), Qt::LeftButton);
    QVERIFY(w.currentPageIndex() != 0);
    QCOMPARE(QString::fromStdString(field == QLatin1String("Et_Ukai") ? p.outline.Et_Ukai
                                                                      : p.outline.Et_HoMen),
             before);
}

// A value step ① refuses, confirmed with Enter, is told at its field (the field shows its last
// value taken again); the save that follows (上書き保存, Ctrl+S) goes on at once, as a new project
// (Ctrl+N) and an open (Ctrl+O) do, and saves the value the field shows.
void TestSteps12Typed::aSaveGoesOnAfterARefusalConfirmedWithEnter() {
    TMainForm& w = mainForm();
    Project& p = program->project();
    for (const char* typed : {"0", "00"}) {
        TSaNumEdit* e = outline()->Et_Ukai;
        const QString before = e->Text();
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(typed));
        QTest::keyClick(e, Qt::Key_Return);
        QTRY_VERIFY2(e->hasFocus(), typed);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("1 ～ 15 の範囲で入力して下さい"));
        QCOMPARE(e->Text(), before);

        const QString saved = dir->filePath(QStringLiteral("after_%1.qvt").arg(typed));
        chooseFile(saved);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(QFileInfo::exists(saved));
        QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
        QCOMPARE(QString::fromStdString(p.outline.Et_Ukai), before);
        QCOMPARE(w.currentPageIndex(), 0);
        // The keyboard back in the window after the file dialog.
        QTRY_COMPARE(QApplication::activeWindow(), &w);
    }
}

// The list of a use cell of step ②, opened by its button or by a double click, takes the keys that
// move in a list (Down, Up, End, Enter) while it is open: the grid's current cell stays, and Enter
// puts the entry chosen into the cell. A mouse pick from the list puts its entry into the cell too.
void TestSteps12Typed::anOpenUseListTakesTheKeysAndThePick() {
    TMainForm& w = mainForm();
    Project& p = program->project();
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    TMutiMOStringGrid* g = floors()->MutiMOGrid1;

    // By the button: keys.
    clickCell(g, 2, 2);
    TInplaceEdit3D* editor = g->inplaceEditor();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->buttonStyle(), ColumnButtonStyle::DropList);
    QTest::mouseClick(editor, Qt::LeftButton, {}, editor->buttonRect().center());
    QVERIFY(editor->listVisible());
    TGridPopListBox* list = editor->pickList();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QVERIFY(editor->listVisible());
    QCOMPARE(QPoint(g->col(), g->row()), QPoint(2, 2));
    QCOMPARE(list->currentItem()->text(), QStringLiteral("店舗"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("事務所"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!editor->listVisible());
    QCOMPARE(QPoint(g->col(), g->row()), QPoint(2, 2));
    QCOMPARE(p.MutiMOGrid1.cell(2, 2), std::string("事務所"));

    // By a double click: keys first, then the mouse's pick.
    g->setLeftCol(g->fixedCols());
    // Through the window, as the platform delivers the clicks: the first to the grid, the second
    // to the cell's editor that the first put there.
    QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {},
                       g->viewport()->mapTo(&w, g->cellRect(5, 3).center()));
    QCoreApplication::processEvents();  // the list shown takes no activation: it stays open
    QVERIFY(editor->listVisible());
    QCOMPARE(QPoint(g->col(), g->row()), QPoint(5, 3));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QPoint(g->col(), g->row()), QPoint(5, 3));
    QListWidgetItem* shop = list->findItems(QStringLiteral("店舗"), Qt::MatchExactly).value(0);
    QVERIFY(shop);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(shop).center());
    QVERIFY(!editor->listVisible());
    QCOMPARE(p.MutiMOGrid1.cell(5, 3), std::string("店舗"));
    // Leaving the cell marks the changed use.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QPoint(g->col(), g->row()), QPoint(5, 4));
    QCOMPARE(w.statusText(), QStringLiteral(" 用途変更あり"));
}

// The list of a use cell opens on the use the cell shows: Down and Enter choose the use after it,
// never the blank at the head of the list.
void TestSteps12Typed::aUseListOpensOnTheUseTheCellShows() {
    TMainForm& w = mainForm();
    Project& p = program->project();
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    TMutiMOStringGrid* g = floors()->MutiMOGrid1;
    const std::vector<std::string>& uses = g->gridColumn(2).listStrings;
    const auto shown = std::find(uses.begin(), uses.end(), p.MutiMOGrid1.cell(2, 2));
    QVERIFY(shown != uses.end() && shown + 1 != uses.end());
    const QString next = QString::fromStdString(*(shown + 1));
    clickCell(g, 2, 2);
    TInplaceEdit3D* editor = g->inplaceEditor();
    QVERIFY(editor && editor->isVisible());
    QTest::mouseClick(editor, Qt::LeftButton, {}, editor->buttonRect().center());
    QVERIFY(editor->listVisible());
    QVERIFY(editor->pickList()->currentItem());
    QCOMPARE(editor->pickList()->currentItem()->text(), QString::fromStdString(*shown));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!editor->listVisible());
    QCOMPARE(QString::fromStdString(p.MutiMOGrid1.cell(2, 2)), next);
}

// A figure too many typed into ① 地上 puts back the storey count from before the edit, with the
// tip: Escape and Down leave it, and nothing derived from it moves.
void TestSteps12Typed::aDigitTooManyPutsBackTheStoreyCountFromBeforeTheEdit() {
    TMainForm& w = mainForm();
    auto* e = outline()->findChild<TSaNumEdit*>(QStringLiteral("Et_Ukai"));
    auto* length = outline()->findChild<TSaNumEdit*>(QStringLiteral("Et_ChoHen"));
    QVERIFY(e && length);
    QTest::mouseClick(e, Qt::LeftButton);
    const QString before = e->Text();
    const QString lengthBefore = length->Text();
    const QString statusBefore = w.statusText();
    QVERIFY(before != QLatin1String("10"));
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QToolTip::hideText();
    QTest::keyClicks(e, QStringLiteral("100"));
    QCOMPARE(e->Text(), before);
    QVERIFY(e->selected());
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("桁数が多すぎます"));
    QTest::keyClick(e, Qt::Key_Escape);
    QCOMPARE(e->Text(), before);
    QTest::keyClick(e, Qt::Key_Down);
    QCoreApplication::processEvents();
    QCOMPARE(e->Text(), before);
    QCOMPARE(QString::fromStdString(program->project().outline.Et_Ukai), before);
    QCOMPARE(length->Text(), lengthBefore);
    QCOMPARE(w.statusText(), statusBefore);
    QVERIFY(rec.messages.empty());
}

// A housing project set up and saved, then opened. ① 地上 clicked and 12 typed behind its 9 is
// refused whole, with the tip of its range, and Tab leaves 9. Clicked again, its 9 erased by
// Backspace, 12 typed and left by Tab is taken: the field, the banner and the project hold it, the
// focus has gone on, and step ② shows the floors of the new count.
void TestSteps12Typed::anOpenedProjectTakesTheStoreysTypedAndLeftByTab() {
    TMainForm& w = mainForm();
    QVERIFY(enterSteps12(w, QStringLiteral("Storeys"), false));
    saveAndOpen(dir->path() + QStringLiteral("/storeys.qvt"));
    Project& p = program->project();
    QCOMPARE(p.outline.Et_Bkn, std::string("Storeys"));
    QCOMPARE(p.outline.Et_Ukai, std::string("9"));
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 0);
    rec.messages.clear();
    TSaNumEdit* e = outline()->Et_Ukai;

    QTest::mouseClick(e, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), e);
    QToolTip::hideText();
    QTest::keyClicks(e, QStringLiteral("12"));
    QCOMPARE(e->Text(), QStringLiteral("9"));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("1 ～ 15 の範囲で入力して下さい"));
    QTest::keyClick(e, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(p.outline.Et_Ukai, std::string("9"));
    QCOMPARE(w.Label229->text(), QStringLiteral("9"));

    QTest::mouseClick(e, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), e);
    QTest::keyClick(e, Qt::Key_Backspace);
    QCOMPARE(e->Text(), QString());
    QTest::keyClicks(e, QStringLiteral("12"));
    QTest::keyClick(e, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(e->Text(), QStringLiteral("12"));
    QCOMPARE(p.outline.Et_Ukai, std::string("12"));
    QCOMPARE(w.Label229->text(), QStringLiteral("12"));
    QVERIFY(QApplication::focusWidget() != e);
    QVERIFY(rec.messages.empty());

    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QCOMPARE(p.outline.Et_Ukai, std::string("12"));
    QCOMPARE(p.MutiMOGrid1.rowCount(), 12 + 1);
    QCOMPARE(floors()->MutiMOGrid1->rowCount(), 12 + 1);
}

// Steps ① and ② with the widest values their fields take, for a look by eye (RAVELO_SHOTS; at 2x
// with QT_SCALE_FACTOR=2): step ① with a refused value's tip, step ② with its first floor full.
void TestSteps12Typed::widestValuesOfStepsOneAndTwo() {
    TMainForm& w = mainForm();
    OutlinePage* page = outline();
    const QList<QPair<TSaNumEdit*, QString>> widest = {
        {page->Et_HoMen, QStringLiteral("30999.99")}, {page->Et_Ukai, QStringLiteral("15")},
        {page->Et_Gkai, QStringLiteral("1")},         {page->Et_sikiMen, QStringLiteral("90000")},
        {page->Et_ChoHen, QStringLiteral("200")},     {page->Et_TanHen, QStringLiteral("200")},
        {page->Et_noki, QStringLiteral("60")},        {page->Et_EVsu, QStringLiteral("100")},
        {page->Et_PKsu, QStringLiteral("1000")}};
    for (const auto& [e, text] : widest) retype(e, text);
    QCOMPARE(page->Et_PKsu->Text(), QStringLiteral("1000"));
    // The widest refusal: the area's range.
    page->Et_HoMen->setFocus();
    page->Et_HoMen->selectAll();
    QTest::keyClicks(page->Et_HoMen, QStringLiteral("5"));
    QTest::keyClick(page->Et_HoMen, Qt::Key_Tab);
    QTRY_VERIFY(QToolTip::isVisible());
    QImage one = w.grab().toImage();
    for (QWidget* tip : QApplication::topLevelWidgets())
        if (tip->inherits("QTipLabel") && tip->isVisible()) {
            QPainter painter(&one);
            painter.drawPixmap(tip->pos() - w.geometry().topLeft(), tip->grab());
        }
    test::saveShot(QPixmap::fromImage(one), QStringLiteral("steps12_step1_widest.png"));

    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    TMutiMOStringGrid* g = floors()->MutiMOGrid1;
    clickCell(g, 1, 1);
    typeIntoCell(g, QStringLiteral("99.99"));
    for (int col : {3, 6, 9}) {
        clickCell(g, col, 1);
        typeIntoCell(g, QStringLiteral("9999"));
    }
    // The areas within the largest building in all: the first floor's first use and its outside
    // area as large as the table holds beside the other floors (which the largest legal floor
    // area fills), its other areas none.
    for (int col : {4, 7, 10, 11, 12}) {
        clickCell(g, col, 1);
        typeIntoCell(g, QStringLiteral("0"));
    }
    const std::int64_t penthouse = leadingInt(program->project().outline.SaNumPH);
    std::int64_t counted = 0;
    for (int col : {4, 12}) {
        const std::int64_t most = floorCellMax(g->data(), UseJutaku, col, 1, penthouse);
        QVERIFY(most > 0);
        clickCell(g, col, 1);
        typeIntoCell(g, QString::number(most));
        QCOMPARE(g->cell(col, 1), std::to_string(most));
        if (col == 4) counted = most;
    }
    g->setLeftCol(g->fixedCols());
    QCOMPARE(g->cell(13, 1), std::to_string(counted));
    test::saveShot(w.grab(), QStringLiteral("steps12_step2_widest.png"));
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestSteps12Typed t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_steps12_typed.moc"
