// Steps ① and ② through the real main window: outline edits, the banner, the floor table and the
// automatic setting run once per change.
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "core/model/project.h"
#include "gui/controls/inplace_edit.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/pages/floor_page.h"
#include "gui/pages/outline_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
namespace fs = std::filesystem;

class TestSteps12 : public QObject, public ravelo::testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void outlineEditUpdatesBannerAndDerivedFields();
    void floorEditRetotalsAndAutomaticSettingRunsOncePerChange();
    void buildingUseChangeAsks();
    void oneClickShowsTheEditorInTheClickedCell();
    void aNewProjectStartsTheFloorGridAsAProgramStartDoes();
    void useChangeClosesTheLaterSteps();
    void automaticSettingMarksTheBreakdownsOutOfDate();
    void passingThroughTheFieldsDerivesNothing();
    void nextButtonKeepsARefusedValue();
    void integerFieldsTakeNoDecimalPoint();
    void everyAcceptedOutlineValueIsSavedAndReadBack_data();
    void everyAcceptedOutlineValueIsSavedAndReadBack();
    void stepTwoNextGoesOnOrSaysWhyAfterAnyRunOfClicksAndKeys();
    void theStepBarOpensStepsThreeToSixAsTheSettingStands();
    void aStoreyCountChangedAfterTheSettingClosesStepsThreeToSix_data();
    void aStoreyCountChangedAfterTheSettingClosesStepsThreeToSix();
    void theStepBarMarksTheStepShown();
    void stepTwoStaysWhenTheSettingCannotRun();

  private:
    OutlinePage* outline() { return program->mainForm().findChild<OutlinePage*>(); }
    FloorPage* floors() { return program->mainForm().findChild<FloorPage*>(); }
    void typeInto(QWidget* w, const QString& text) {
        w->setFocus();
        QTest::keyClicks(w, text);
    }
    // `leave` for a field that keeps the focus: nothing is pressed after the text.
    static constexpr Qt::Key kStayInField = Qt::Key_unknown;
    // A numeric field's value replaced from the keyboard and the field left with `leave`.
    void retype(TSaNumEdit* e, const QString& text, Qt::Key leave = Qt::Key_Tab) {
        e->setFocus();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, text);
        if (leave == kStayInField) return;
        QTest::keyClick(e, leave);
        QCoreApplication::processEvents();
    }
};

void TestSteps12::init() {
    QVERIFY(startShown());
}

void TestSteps12::cleanup() {
    stopProgram();
}

void TestSteps12::outlineEditUpdatesBannerAndDerivedFields() {
    TMainForm& w = program->mainForm();
    OutlinePage* page = outline();
    QVERIFY(page);
    Project& p = program->project();
    p.StageFlg.fill(1);

    // Area 4000 typed from the keyboard, then Tab leaves the field.
    page->Et_HoMen->setFocus();
    page->Et_HoMen->selectAll();
    QTest::keyClicks(page->Et_HoMen, QStringLiteral("4000"));
    QTest::keyClick(page->Et_HoMen, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(p.outline.Et_HoMen, std::string("4000"));
    QCOMPARE(w.Label227->text(), QStringLiteral("4,000"));
    QCOMPARE(page->Et_ChoHen->Text(), QStringLiteral("39"));  // Round(4000 / 9 x 1.15 / 13)
    QCOMPARE(w.statusText(), QStringLiteral(" 変更あり"));
    QCOMPARE(p.StageFlg[1], 0);

    // An out-of-range area keeps the focus in the field, with no message box.
    page->Et_HoMen->setFocus();
    page->Et_HoMen->selectAll();
    QTest::keyClicks(page->Et_HoMen, QStringLiteral("9"));
    QTest::keyClick(page->Et_HoMen, Qt::Key_Tab);
    QTRY_VERIFY(page->Et_HoMen->hasFocus());
    QVERIFY(rec.messages.empty());
    page->Et_HoMen->selectAll();
    QTest::keyClicks(page->Et_HoMen, QStringLiteral("4000"));

    // The project name goes to the banner when its field is left.
    page->Et_Bkn->setFocus();
    page->Et_Bkn->insert(QStringLiteral("テスト棟"));  // typed through the input method
    QTest::keyClick(page->Et_Bkn, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(w.Label2->text(), QStringLiteral("テスト棟"));

    // Leaving step ① makes a new sample plan for the new area.
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QCOMPARE(p.StageFlg[1], 1);
    QCOMPARE(p.outline.G_Homen, std::string("4000"));
    QCOMPARE(floors()->G_Homen->Text(), QStringLiteral("4000"));
}

void TestSteps12::floorEditRetotalsAndAutomaticSettingRunsOncePerChange() {
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);

    // Leaving step ② the first time runs the automatic setting.
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QCOMPARE(p.StageFlg[3], 1);
    // A proposal the user then changes by hand survives when nothing else changed.
    p.MutiMOGrid54.setCell(2, 1, "7");
    QTest::mouseClick(w.stepButton(2), Qt::LeftButton);
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QCOMPARE(p.MutiMOGrid54.cell(2, 1), std::string("7"));

    // Typing 12 into an area cell of use 3 on row 3.
    QTest::mouseClick(w.stepButton(2), Qt::LeftButton);
    TMutiMOStringGrid* g = floors()->MutiMOGrid1;
    QVERIFY(g->isVisible());
    g->setFocus();
    QVERIFY(g->moveTo(10, 3));
    QVERIFY(QApplication::focusWidget() != g);  // the cell's editor has the keys
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
    QCoreApplication::processEvents();
    QCOMPARE(p.MutiMOGrid1.cell(10, 3), std::string("12"));
    QCOMPARE(p.MutiMOGrid1.cell(13, 3), std::string("389"));
    QCOMPARE(w.statusText(), QStringLiteral(" 変更あり"));
    QCOMPARE(p.StageFlg[3], 0);
    QCOMPARE(floors()->G_Homen->Text(), QStringLiteral("3512"));
    // Enter moves on to the next cell; a letter is refused.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(g->col(), 11);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    QCOMPARE(p.MutiMOGrid1.cell(11, 3), std::string("11"));

    // Leaving runs the setting again: the power list is proposed afresh.
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QCOMPARE(p.StageFlg[3], 1);
    QVERIFY(p.MutiMOGrid54.cell(2, 1) != std::string("7"));
}

void TestSteps12::buildingUseChangeAsks() {
    TMainForm& w = program->mainForm();
    OutlinePage* page = outline();
    Project& p = program->project();

    rec.answers = {Answer::No};
    page->CmB_yoto->setCurrentIndex(1);
    emit page->CmB_yoto->activated(1);
    QCOMPARE(page->CmB_yoto->currentIndex(), 0);
    QCOMPARE(p.outline.CmB_yoto, 0);
    QCOMPARE(QString::fromStdString(rec.questions.back()),
             QStringLiteral(
                 "現在のシステムは、\r\r 『事務所ﾋﾞﾙ』   で初期化されます。\r\rよろしいですか？"));

    rec.answers = {Answer::Yes};
    page->CmB_yoto->setCurrentIndex(1);
    emit page->CmB_yoto->activated(1);
    QCOMPARE(p.outline.CmB_yoto, 1);
    QCOMPARE(w.statusText(), QStringLiteral(" 用途変更あり"));
    QCOMPARE(w.Panel_mode->text(), QStringLiteral("【事務所】"));
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QVERIFY(floors()->MutiMOGrid2->isVisible());
    QVERIFY(!floors()->MutiMOGrid1->isVisible());
}

void TestSteps12::oneClickShowsTheEditorInTheClickedCell() {
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    TMutiMOStringGrid* g = floors()->MutiMOGrid1;
    QVERIFY(g->isVisible());

    // One click on an area cell: its editor stands in that cell with the focus, and keys go there.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(4, 2).center());
    TInplaceEdit3D* editor = g->inplaceEditor();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->geometry(), g->cellRect(4, 2));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("321"));
    QCOMPARE(p.MutiMOGrid1.cell(4, 2), std::string("321"));

    // A click on a use cell shows its drop list editor there.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(5, 3).center());
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->geometry(), g->cellRect(5, 3));
    QCOMPARE(editor->buttonStyle(), ColumnButtonStyle::DropList);

    // The editor moves with the current cell from the keyboard too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->geometry(), g->cellRect(5, 4));
}

// After a new project, step ② shows its floor grid as after a program start: the same current cell
// with its editor holding the new project's value, not the cell (and text) of the project before.
void TestSteps12::aNewProjectStartsTheFloorGridAsAProgramStartDoes() {
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    TMutiMOStringGrid* g = floors()->MutiMOGrid1;
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QVERIFY(g->isVisible());
    const QPoint started(g->col(), g->row());
    const int top = g->topRow();

    // A count typed into a cell further down, the editor left open there.
    const int row = g->rowCount() - 1;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(3, row).center());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QVERIFY(g->inplaceEditor()->isVisible());
    QCOMPARE(QPoint(g->col(), g->row()), QPoint(3, row));

    rec.answers = {Answer::Yes};
    ravelo::testing::chooseMenuItem(w, QStringLiteral("ファイル(&F)"),
                                    QStringLiteral("新規作成  (&N)"));
    QCOMPARE(rec.messages.back(), std::string("初期化しました｡"));
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QVERIFY(g->isVisible());
    QCOMPARE(QPoint(g->col(), g->row()), started);
    QCOMPARE(g->topRow(), top);
    TInplaceEdit3D* editor = g->inplaceEditor();
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->geometry(), g->cellRect(started.x(), started.y()));
    QCOMPARE(editor->text().toStdString(), p.MutiMOGrid1.cell(started.x(), started.y()));
}

// A change of building use resets the project as a new one does: steps ② to ⑥ are closed until
// they are reached again, so no breakdown can be made before the automatic setting has run.
void TestSteps12::useChangeClosesTheLaterSteps() {
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    rec.defaultAnswer = Answer::No;  // step ⑥ offers to generate: not now
    QVERIFY(ravelo::testing::enterSteps12(w, QStringLiteral("用途変更"), false));
    QVERIFY(ravelo::testing::clickNextTo(w, 6));
    for (int s = 2; s <= 6; ++s) QVERIFY(w.stepButton(s)->isEnabled());

    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    OutlinePage* page = outline();
    rec.answers = {Answer::Yes};
    page->CmB_yoto->setFocus();
    QTest::keyClick(page->CmB_yoto, Qt::Key_Down);  // "事務所ﾋﾞﾙ", confirmed
    QCOMPARE(p.outline.CmB_yoto, 1);
    for (int s = 2; s <= 6; ++s)
        QVERIFY2(!w.stepButton(s)->isEnabled(), qPrintable(QStringLiteral("step %1").arg(s)));
    QTest::mouseClick(w.stepButton(6), Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 0);
    QVERIFY(!w.heldPage(6));

    // The next button opens step ② again; the later steps wait until they are reached.
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QVERIFY(w.stepButton(2)->isEnabled());
    QVERIFY(!w.stepButton(3)->isEnabled());
}

// Breakdowns offered at step ⑥ belong to the proposals they were made from: when the automatic
// setting runs again (here after two figures it reads changed so that the change sums of both
// steps stay equal), step ⑥ asks again before it shows them.
void TestSteps12::automaticSettingMarksTheBreakdownsOutOfDate() {
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    rec.defaultAnswer = Answer::No;
    QVERIFY(ravelo::testing::enterSteps12(w, QStringLiteral("内訳"), false));
    QVERIFY(ravelo::testing::clickNextTo(w, 6));
    QTRY_VERIFY(!rec.questions.empty());
    QCOMPARE(p.UchiPiFlag, 3);  // offered once
    const std::size_t asked = rec.questions.size();
    const std::string offer = rec.questions.back();
    QTest::mouseClick(w.stepButton(5), Qt::LeftButton);
    QTest::mouseClick(w.stepButton(6), Qt::LeftButton);
    // The question would come right after the page's first paint, in the work that paint posts:
    // once the page has painted and that work has run, it has been asked or it never will be.
    auto* six = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(six);
    QTRY_COMPARE(six->question().PaintFlg, 2);
    QCoreApplication::sendPostedEvents(six, QEvent::MetaCall);
    QCOMPARE(rec.questions.size(), asked);  // nothing changed: not asked again

    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    // The eaves one metre higher and one lift fewer: the sum of the step's figures stays. Up leaves
    // each field for the one before, so no other field is passed through.
    retype(outline()->Et_noki, QStringLiteral("27"), Qt::Key_Up);
    retype(outline()->Et_EVsu, QStringLiteral("0"), Qt::Key_Up);
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(p.StageFlg[3], 0);
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);  // the automatic setting runs
    QCOMPARE(p.StageFlg[3], 1);
    QTest::mouseClick(w.stepButton(6), Qt::LeftButton);
    QTRY_COMPARE(rec.questions.size(), asked + 1);
    QCOMPARE(rec.questions.back(), offer);
}

// Moving through the outline fields with the arrow keys or Tab changes nothing: no derived value
// is recomputed over the user's own, and the floor table and the proposals stay. A changed value
// still derives what follows from it.
void TestSteps12::passingThroughTheFieldsDerivesNothing() {
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    OutlinePage* page = outline();
    // The user's own long side, short side and eaves height, which the setting then reads.
    retype(page->Et_ChoHen, QStringLiteral("50"));
    retype(page->Et_TanHen, QStringLiteral("20"));
    retype(page->Et_noki, QStringLiteral("30"));
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);  // the automatic setting runs
    QCOMPARE(p.StageFlg[3], 1);
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    const GridData floorsBefore = p.MutiMOGrid1;
    const GridData powerBefore = p.MutiMOGrid54;
    const QString statusBefore = w.statusText();

    // Down round the whole ring, Up back round it, then Tab through the page.
    page->Et_Cod->setFocus();
    for (int i = 0; i < 11; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    for (int i = 0; i < 11; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(page->Et_Cod));
    for (int i = 0; i < 16; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(p.outline.Et_ChoHen, std::string("50"));
    QCOMPARE(p.outline.Et_TanHen, std::string("20"));
    QCOMPARE(p.outline.Et_noki, std::string("30"));
    QCOMPARE(page->Et_ChoHen->Text(), QStringLiteral("50"));
    for (int i : {1, 3, 5}) QCOMPARE(p.StageFlg[static_cast<std::size_t>(i)], 1);
    QCOMPARE(w.statusText(), statusBefore);

    // Leaving steps ① and ② keeps the floor table and the proposals.
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    QVERIFY(p.MutiMOGrid1 == floorsBefore);
    QVERIFY(p.MutiMOGrid54 == powerBefore);

    // A changed area derives the long side again and clears the stages.
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    retype(outline()->Et_HoMen, QStringLiteral("4000"));
    QCOMPARE(p.outline.Et_ChoHen, std::string("39"));
    QCOMPARE(p.StageFlg[1], 0);
}

// The next button checks the field being edited as leaving it does: a refused value keeps the
// focus there, which shows its last value taken again, and nothing goes on; nothing of it reaches
// the project.
void TestSteps12::nextButtonKeepsARefusedValue() {
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    OutlinePage* page = outline();
    const GridData floorsBefore = p.MutiMOGrid1;
    const std::string areaBefore = p.outline.Et_HoMen;

    retype(page->Et_HoMen, QStringLiteral("0"), kStayInField);
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 0);
    QTRY_VERIFY(page->Et_HoMen->hasFocus());
    QCOMPARE(page->Et_HoMen->Text(), QString::fromStdString(areaBefore));
    QVERIFY(!w.stepButton(2)->isEnabled());
    QVERIFY(w.Panel_P1->isVisible());
    QVERIFY(p.outline.Panel_P1Visible);  // the sample notice stays for this project
    QCOMPARE(p.outline.Et_HoMen, areaBefore);
    QCOMPARE(w.Label227->text(), QStringLiteral("3,500"));
    QVERIFY(p.MutiMOGrid1 == floorsBefore);
    // Saving now (上書き保存, Ctrl+S) checks the field first, as the next button does: the refused
    // value keeps the focus, no file name is asked for and nothing is saved or said.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(page->Et_HoMen->hasFocus());
    retype(page->Et_HoMen, QStringLiteral("0"), kStayInField);
    const std::size_t said = rec.messages.size();
    bool asked = false;
    QTimer dialogs;
    connect(&dialogs, &QTimer::timeout, [&asked] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            asked = true;
            d->reject();
        }
    });
    dialogs.start(10);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    dialogs.stop();
    QVERIFY(!asked);
    QCOMPARE(rec.messages.size(), said);
    QTRY_VERIFY(page->Et_HoMen->hasFocus());
    QCOMPARE(page->Et_HoMen->Text(), QString::fromStdString(areaBefore));
    QCOMPARE(p.outline.Et_HoMen, areaBefore);

    // Corrected in the field, a save takes the new value, and the next button goes on with it.
    retype(page->Et_HoMen, QStringLiteral("4000"), kStayInField);
    const QString saved = dir->filePath(QStringLiteral("corrected.qvt"));
    ravelo::testing::chooseFile(saved);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    QCOMPARE(p.outline.Et_HoMen, std::string("4000"));
    QVERIFY(QFileInfo::exists(saved));
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QCOMPARE(p.outline.Et_HoMen, std::string("4000"));
    QCOMPARE(p.outline.G_Homen, std::string("4000"));
    QCOMPARE(w.Label227->text(), QStringLiteral("4,000"));
    // Step ① left: its sample notice is gone for this project, also when step ① comes back.
    QVERIFY(!p.outline.Panel_P1Visible);
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    retype(page->Et_EVsu, QStringLiteral("2"));
    QVERIFY(!w.Panel_P1->isVisible());
}

// The integer fields of step ① take no decimal point: what they hold is what their checks read.
void TestSteps12::integerFieldsTakeNoDecimalPoint() {
    OutlinePage* page = outline();
    Project& p = program->project();
    // 軒高: "3.14" typed puts back the value from before the edit, the point refused and the keys
    // after it with it; 31 is taken.
    TSaNumEdit* noki = page->Et_noki;
    const int beeps = noki->beepCount();
    const QString eaves = noki->Text();
    QVERIFY(eaves != QLatin1String("3"));
    retype(noki, QStringLiteral("3.14"), kStayInField);
    QCOMPARE(noki->Text(), eaves);
    QCOMPARE(noki->beepCount(), beeps + 3);
    retype(noki, QStringLiteral("31"));
    QCOMPARE(p.outline.Et_noki, std::string("31"));

    // The other integer fields alike; the area keeps its two decimals.
    for (TSaNumEdit* e : {page->Et_Ukai, page->Et_Gkai, page->Et_sikiMen, page->Et_ChoHen,
                          page->Et_TanHen, page->Et_EVsu, page->Et_PKsu}) {
        const QString before = e->Text();
        retype(e, QStringLiteral("1.5"), kStayInField);
        QVERIFY2(!e->Text().contains(QLatin1Char('.')), qPrintable(e->objectName()));
        retype(e, before, kStayInField);
    }
    retype(page->Et_HoMen, QStringLiteral("3500.5"), kStayInField);
    QCOMPARE(page->Et_HoMen->Text(), QStringLiteral("3500.5"));
}

// Every value a field of step ① accepts is saved (上書き保存, Ctrl+S) and read back as the field
// showed it: the lowest and the highest of each range, and an empty lift or parking count, which
// the check takes as 0 and the field then shows as 0.
void TestSteps12::everyAcceptedOutlineValueIsSavedAndReadBack_data() {
    QTest::addColumn<QStringList>("typed");  // area, floors, basement, site, long, short, eaves,
                                             // lifts, parking
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("highest") << QStringList{"30999.99", "15", "1",   "90000", "200",
                                            "200",      "60", "100", "1000"}
                             << QStringList{"30999.99", "15", "1",   "90000", "200",
                                            "200",      "60", "100", "1000"};
    QTest::newRow("lowest, counts empty")
        << QStringList{"10", "1", "0", "20", "3", "3", "3", "", ""}
        << QStringList{"10", "1", "0", "20", "3", "3", "3", "0", "0"};
}

void TestSteps12::everyAcceptedOutlineValueIsSavedAndReadBack() {
    QFETCH(QStringList, typed);
    QFETCH(QStringList, shown);
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    OutlinePage* page = outline();
    // In the order that derives nothing over a field typed before it.
    const QList<TSaNumEdit*> fields{page->Et_HoMen,   page->Et_Ukai,   page->Et_Gkai,
                                    page->Et_sikiMen, page->Et_ChoHen, page->Et_TanHen,
                                    page->Et_noki,    page->Et_EVsu,   page->Et_PKsu};
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    for (int i = 0; i < fields.size(); ++i) {
        TSaNumEdit* e = fields[i];
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, typed[i]);
        // The last one stays in its field: the save leaves it.
        if (i + 1 < fields.size()) QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    const QString file = dir->filePath(QStringLiteral("outline.qvt"));
    ravelo::testing::chooseFile(file);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(QString::fromStdString(rec.messages.back()),
             QStringLiteral("作業データを保存しました。"));
    for (int i = 0; i < fields.size(); ++i)
        QVERIFY2(fields[i]->Text() == shown[i], qPrintable(fields[i]->objectName()));
    QCOMPARE(p.outline.Et_EVsu, shown[7].toStdString());
    QCOMPARE(p.outline.Et_PKsu, shown[8].toStdString());

    // A new project, then the file opened again: every field shows what it showed.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    rec.answers = {Answer::Yes};
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(QString::fromStdString(rec.messages.back()), QStringLiteral("初期化しました｡"));
    ravelo::testing::chooseFile(file);
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(QString::fromStdString(rec.messages.back()),
             QStringLiteral("ファイルを、オープンしました。"));
    for (int i = 0; i < fields.size(); ++i)
        QVERIFY2(fields[i]->Text() == shown[i],
                 qPrintable(fields[i]->objectName() + QStringLiteral(": ") + fields[i]->Text()));
}

namespace {

// The stages a project file's saved state holds ("1011": the floor plan made, [2] not, the
// automatic setting done), or an empty text when the file holds none.
std::string savedStages(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = bytes.find("stages=");
    return at == std::string::npos ? std::string() : bytes.substr(at + 7, 4);
}

}  // namespace

// Runs of clicks and keys on steps ① and ②, drawn with a fixed seed: clicks on ①'s fields (the
// lists open their popups), Down, Up and Return, ① 確定＆次へ, ② 戻る, the step buttons ① and ②,
// clicks on ②'s cells. Throughout, steps ③ to ⑥ are open exactly while the automatic setting is
// current, and the button of the step shown is marked.
// At the end of each run, ② 次へ either shows ③ with ③ to ⑥ open or says why it does not, and a
// save writes the stages as the step bar shows them.
void TestSteps12::stepTwoNextGoesOnOrSaysWhyAfterAnyRunOfClicksAndKeys() {
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    OutlinePage* page = outline();
    TMutiMOStringGrid* g = floors()->MutiMOGrid1;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const QStringList names{"Et_Cod",  "Et_Bkn",     "CmB_SRC",   "Et_HoMen",  "Et_Ukai",
                            "Et_Gkai", "Et_sikiMen", "Et_ChoHen", "Et_TanHen", "Et_noki",
                            "CmB_ELV", "Et_EVsu",    "CmB_MPark", "Et_PKsu"};
    const auto stepsOpen = [&w](bool open) {
        for (int s = 3; s <= 6; ++s)
            if (w.stepButton(s)->isEnabled() != open) return false;
        return true;
    };
    const auto clickIfEnabled = [](QWidget* b) {
        if (b->isVisible() && b->isEnabled()) QTest::mouseClick(b, Qt::LeftButton);
    };
    std::mt19937 draw(85);
    constexpr int kRuns = 6;
    constexpr int kActions = 30;
    for (int run = 0; run < kRuns; ++run) {
        if (run > 0) {
            // A new project of the same use, by the menu.
            ravelo::testing::chooseMenuItem(w, QStringLiteral("ファイル(&F)"),
                                            QStringLiteral("新規作成  (&N)"));
            QCOMPARE(rec.messages.back(), std::string("初期化しました｡"));
        }
        for (int i = 0; i < kActions; ++i) {
            const QString where = QStringLiteral("run %1, action %2").arg(run).arg(i);
            QWidget* target = QApplication::activePopupWidget();
            if (!target) target = QApplication::focusWidget();
            if (!target) target = &w;
            switch (draw() % 10) {
                case 0:
                case 1:
                case 2: {
                    auto* field = page->findChild<QWidget*>(names[int(draw() % names.size())]);
                    QVERIFY(field);
                    if (field->isVisible()) QTest::mouseClick(field, Qt::LeftButton);
                    break;
                }
                case 3:
                    QTest::keyClick(target, Qt::Key_Down);
                    break;
                case 4:
                    QTest::keyClick(target, Qt::Key_Up);
                    break;
                case 5:
                    QTest::keyClick(target, Qt::Key_Return);
                    break;
                case 6:
                    clickIfEnabled(w.SpeedBtn1N);
                    break;
                case 7:
                    clickIfEnabled(w.SpeedBtn2B);
                    break;
                case 8:
                    clickIfEnabled(w.stepButton(1 + int(draw() % 2)));
                    break;
                default:
                    if (g->isVisible())
                        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                                          g->cellRect(1 + int(draw() % (g->colCount() - 1)),
                                                      1 + int(draw() % (g->rowCount() - 1)))
                                              .center());
                    break;
            }
            QCoreApplication::processEvents();
            // ③ to ⑥ are open exactly while the setting is current, whichever way ② was left;
            // the button of the step shown is the one marked.
            QVERIFY2(stepsOpen(p.StageFlg[3] >= 1), qPrintable(where));
            const int shown = w.currentPageIndex() + 1;
            for (int s : {1, 2})
                QVERIFY2(w.stepButton(s)->font().bold() == (s == shown), qPrintable(where));
        }
        const QString where = QStringLiteral("run %1").arg(run);
        if (w.currentPageIndex() == 0) QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
        // A value ① refuses keeps it, said at its field; the run tells nothing of ②.
        if (w.currentPageIndex() != 1) continue;
        const std::size_t said = rec.messages.size() + rec.failureLists.size();
        QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
        QCoreApplication::processEvents();
        const bool wentOn = w.currentPageIndex() == 2 && w.heldPage(3) &&
                            w.stepButton(3)->font().bold() && stepsOpen(true);
        const bool toldWhy = rec.messages.size() + rec.failureLists.size() > said;
        QVERIFY2(wentOn || toldWhy, qPrintable(where));

        const fs::path file = root / QStringLiteral("run%1.qvt").arg(run).toStdString();
        ravelo::testing::chooseFile(QString::fromStdString(file.string()));
        ravelo::testing::chooseMenuItem(w, QStringLiteral("ファイル(&F)"),
                                        QStringLiteral("保存 (名前を付けて) (&A)..."));
        QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
        const std::string stages = savedStages(file);
        QCOMPARE(stages.size(), std::size_t(4));
        QVERIFY2(stepsOpen(stages[2] == '1'), qPrintable(where));
    }
}

// Step ② left by 戻る runs the automatic setting: steps ③ to ⑥ open then, as the open of a save
// of that project opens them ("stages=1011"), and ① 確定＆次へ back on ② leaves them open. A count
// typed makes the setting due again; ② 次へ runs it and shows ③, with ③ to ⑥ open.
void TestSteps12::theStepBarOpensStepsThreeToSixAsTheSettingStands() {
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    TMutiMOStringGrid* g = floors()->MutiMOGrid1;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const auto open = [&w] {
        QString s;
        for (int step = 3; step <= 6; ++step) s += w.stepButton(step)->isEnabled() ? '1' : '0';
        return s;
    };
    QCOMPARE(open(), QStringLiteral("0000"));
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(open(), QStringLiteral("0000"));
    QTest::mouseClick(w.SpeedBtn2B, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 0);
    QCOMPARE(p.StageFlg[3], 1);
    QCOMPARE(open(), QStringLiteral("1111"));
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QCOMPARE(open(), QStringLiteral("1111"));
    const fs::path file = root / "a.qvt";
    ravelo::testing::chooseFile(QString::fromStdString(file.string()));
    ravelo::testing::chooseMenuItem(w, QStringLiteral("ファイル(&F)"),
                                    QStringLiteral("保存 (名前を付けて) (&A)..."));
    QCOMPARE(savedStages(file), std::string("1011"));

    // A count typed: the setting is due, and 次へ runs it.
    ravelo::testing::clickCell(g, 3, 2);
    ravelo::testing::typeIntoCell(g, QStringLiteral("7"));
    QCOMPARE(p.MutiMOGrid1.cell(3, 2), std::string("7"));
    QCOMPARE(p.StageFlg[3], 0);
    QCOMPARE(open(), QStringLiteral("0000"));
    QTest::mouseClick(w.stepButton(4), Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    QCOMPARE(p.StageFlg[3], 1);
    QCOMPARE(w.currentPageIndex(), 2);
    QVERIFY(w.heldPage(3));
    QCOMPARE(open(), QStringLiteral("1111"));
}

namespace {

// Which of steps ③ to ⑥ the step bar opens, as "1111".
QString openSteps(TMainForm& w) {
    QString s;
    for (int step = 3; step <= 6; ++step) s += w.stepButton(step)->isEnabled() ? '1' : '0';
    return s;
}

// Which step buttons (① to ⑥, then the materials) are marked as the step shown, as "1000000".
QString markedSteps(TMainForm& w) {
    QString s;
    for (int step : {1, 2, 3, 4, 5, 6, 8}) s += w.stepButton(step)->font().bold() ? '1' : '0';
    return s;
}

}  // namespace

void TestSteps12::aStoreyCountChangedAfterTheSettingClosesStepsThreeToSix_data() {
    QTest::addColumn<bool>("tabbedOut");
    QTest::newRow("field left by Tab") << true;
    QTest::newRow("step button pressed in the field") << false;
}

// Steps ③ to ⑥ are open exactly while the automatic setting is current for the project as it
// stands. 14 storeys, step ② left by a step button (the setting runs); then 13 storeys on step ①:
// ③ to ⑥ close, a press on ③ leaves step ① shown, and a save writes the stages the step bar shows.
// Steps ① and ② gone through again run the setting for 13 storeys, and ③ opens with its proposals.
void TestSteps12::aStoreyCountChangedAfterTheSettingClosesStepsThreeToSix() {
    QFETCH(bool, tabbedOut);
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    OutlinePage* page = outline();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    retype(page->Et_Ukai, QStringLiteral("14"));
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 0);
    QCOMPARE(p.StageFlg[3], 1);
    QCOMPARE(openSteps(w), QStringLiteral("1111"));
    const int persons14 = p.KyuhaiRec.Ninzu;
    const std::string dwellings14 = p.outline.Label_ko;

    retype(outline()->Et_Ukai, QStringLiteral("13"), tabbedOut ? Qt::Key_Tab : kStayInField);
    if (tabbedOut) QCOMPARE(openSteps(w), QStringLiteral("0000"));
    QTest::mouseClick(w.stepButton(3), Qt::LeftButton);
    QCOMPARE(p.outline.Et_Ukai, std::string("13"));
    QCOMPARE(w.currentPageIndex(), 0);
    QVERIFY(!w.heldPage(3));
    QCOMPARE(openSteps(w), QStringLiteral("0000"));
    QCOMPARE(markedSteps(w), QStringLiteral("1000000"));
    QCOMPARE(p.KyuhaiRec.Ninzu, persons14);  // nothing proposed anew yet

    const fs::path file = root / "a.qvt";
    ravelo::testing::chooseFile(QString::fromStdString(file.string()));
    ravelo::testing::chooseMenuItem(w, QStringLiteral("ファイル(&F)"),
                                    QStringLiteral("保存 (名前を付けて) (&A)..."));
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    QCOMPARE(savedStages(file), std::string("0000"));

    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(openSteps(w), QStringLiteral("0000"));
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);  // the setting runs for 13 storeys
    QCOMPARE(w.currentPageIndex(), 2);
    QVERIFY(w.heldPage(3));
    QCOMPARE(p.StageFlg[3], 1);
    QCOMPARE(openSteps(w), QStringLiteral("1111"));
    QVERIFY(p.outline.Label_ko != dwellings14);
    QVERIFY2(p.KyuhaiRec.Ninzu < persons14, qPrintable(QString::number(p.KyuhaiRec.Ninzu)));
}

// The button of the step shown is the one marked: step ② left by ≪ 戻る marks ①, and ③ pressed
// from there marks ③ alone.
void TestSteps12::theStepBarMarksTheStepShown() {
    TMainForm& w = program->mainForm();
    QCOMPARE(markedSteps(w), QStringLiteral("1000000"));
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(markedSteps(w), QStringLiteral("0100000"));
    QTest::mouseClick(w.SpeedBtn2B, Qt::LeftButton);  // the setting runs
    QCOMPARE(w.currentPageIndex(), 0);
    QCOMPARE(markedSteps(w), QStringLiteral("1000000"));
    QTest::mouseClick(w.stepButton(3), Qt::LeftButton);
    QVERIFY(w.heldPage(3));
    QCOMPARE(markedSteps(w), QStringLiteral("0010000"));
    QTest::mouseClick(w.stepButton(2), Qt::LeftButton);
    QCOMPARE(markedSteps(w), QStringLiteral("0100000"));
    QTest::mouseClick(w.SpeedBtn2B, Qt::LeftButton);
    QCOMPARE(markedSteps(w), QStringLiteral("1000000"));
}

// A setting that cannot run (a storey height beyond its column's range, as a project file may
// bring it) says why, and step ② stays shown with ③ to ⑥ closed: no step shows proposals made for
// other floors.
void TestSteps12::stepTwoStaysWhenTheSettingCannotRun() {
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    p.MutiMOGrid1.setCell(1, 2, "99999999999999999999");
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    QVERIFY(!rec.messages.empty());
    QCOMPARE(
        rec.messages.back(),
        std::string("各設備の自動設定を実行できませんでした。\n② 面積概要 の 2F「階高 [m]」の値が"
                    "大きすぎます (99.99 まで)。"));
    QCOMPARE(p.StageFlg[3], 0);
    QCOMPARE(w.currentPageIndex(), 1);
    QVERIFY(!w.heldPage(3));
    QCOMPARE(openSteps(w), QStringLiteral("0000"));
    QCOMPARE(markedSteps(w), QStringLiteral("0100000"));
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestSteps12 t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_steps12.moc"
