// What a save keeps besides the project's values, by the user's hand: whether each breakdown was
// current (step ⑥ asks again about one left out of date), and how far the project was set up (a
// project saved before step ② was ever left opens as a new project does).
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "core/breakdown/retotal.h"
#include "core/model/floor_columns.h"
#include "core/model/project.h"
#include "core/projectfile/project_file.h"
#include "core/tables/data_module.h"
#include "gui/controls/inplace_edit.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/pages/floor_page.h"
#include "gui/pages/outline_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/cells.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;
namespace fs = std::filesystem;

class TestSavedState : public QObject, public ProgramFixture {
    Q_OBJECT
  private slots:
    // Each test on a program of its own, on a fresh copy of the default data.
    void init() { QVERIFY(startShown()); }
    void cleanup() { stopProgram(); }
    void aBreakdownLeftOutOfDateIsAskedAboutAgainAfterAnOpen();
    void aProjectSavedBeforeStep2WasLeftOpensAsANewProject();
    void aBreakdownPricedBeforeAMasterChangeOpensOutOfDate_data();
    void aBreakdownPricedBeforeAMasterChangeOpensOutOfDate();
    void aShortSideTypedOnStep1OpensWithItsBreakdownsCurrent();
    void aProjectSavedOnStep2BeforeItIsLeftOpensAsSaved();
    void aProjectSavedOnStep2WithItsCommonAreasTypedLastSavesAgainAsSaved();
};

namespace {

// A shortcut of the File menu, typed in the main window.
void press(TMainForm& w, Qt::Key key) {
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, key, Qt::ControlModifier);
}

void saveAs(TMainForm& w, const fs::path& file) {
    chooseFile(QString::fromStdString(file.string()));
    press(w, Qt::Key_S);
}

void openFile(TMainForm& w, const fs::path& file) {
    chooseFile(QString::fromStdString(file.string()));
    press(w, Qt::Key_O);
}

// Step ① left by 確定＆次へ: step ② shown, its floor grid in `g`.
void leaveStep1(TMainForm& w, TMutiMOStringGrid*& g) {
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    auto* floors = w.findChild<FloorPage*>();
    QVERIFY(floors);
    g = floors->MutiMOGrid1;
}

// Saved as `file` by Ctrl+S, the save saying so: the file's bytes in `bytes`.
void saveAsRead(TMainForm& w, const RecordingUserInterface& rec, const fs::path& file,
                QByteArray& bytes) {
    saveAs(w, file);
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    QFile saved(QString::fromStdString(file.string()));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    bytes = saved.readAll();
}

// Another project (Ctrl+N, its question answered Yes), then `file` opened by Ctrl+O, the open
// saying so.
void openAfterAnother(TMainForm& w, RecordingUserInterface& rec, const fs::path& file) {
    rec.answers = {Answer::Yes};
    press(w, Qt::Key_N);
    openFile(w, file);
    QCOMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));
}

// Step ⑥ shown, and its breakdown tabs: each asks whether to generate its breakdown, answered No.
void askedOnStep6(TMainForm& w, RecordingUserInterface& rec) {
    rec.questions.clear();
    rec.answers = {Answer::No, Answer::No};
    QTest::mouseClick(w.stepButton(6), Qt::LeftButton);
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    QTRY_COMPARE(rec.questions.size(), std::size_t(1));
    // The tab shown asked first; the other asks when it is clicked.
    const bool mechanicalFirst = page->PageControl2->currentIndex() != TUchi::pgElectrical;
    clickTab(page->PageControl2, mechanicalFirst ? TUchi::pgElectrical : TUchi::pgMechanical);
    QTRY_COMPARE(rec.questions.size(), std::size_t(2));
    const std::string mech = RegenerateQuestion::questionText(Discipline::Mechanical);
    const std::string elec = RegenerateQuestion::questionText(Discipline::Electrical);
    QCOMPARE(rec.questions[0], mechanicalFirst ? mech : elec);
    QCOMPARE(rec.questions[1], mechanicalFirst ? elec : mech);
}

// A project file's bytes with its save's id (which makes each save a file of its own) blanked.
QByteArray withoutSaveId(QByteArray bytes) {
    const qsizetype state = bytes.indexOf("stages=");
    if (state > static_cast<qsizetype>(kSaveIdDigits))
        bytes.replace(state - 1 - static_cast<qsizetype>(kSaveIdDigits),
                      static_cast<qsizetype>(kSaveIdDigits), QByteArray(kSaveIdDigits, '0'));
    return bytes;
}

}  // namespace

// Both breakdowns generated on ⑥; a room count changed on ② (2F: 4 → 9); ⑥ asks about each
// breakdown and is answered いいえ, so the old ones stay shown; saved; another project; this one
// opened: ⑥ asks again about each, as it would have before the save had the project stayed.
void TestSavedState::aBreakdownLeftOutOfDateIsAskedAboutAgainAfterAnOpen() {
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    TDM1& dm = program->dataModule();

    // Both generated: ⑥ asks about the mechanical breakdown first (Yes), its electrical tab about
    // the electrical one (Yes).
    QVERIFY(enterSteps12(w, QStringLiteral("Kept"), false));
    QVERIFY(clickNextTo(w, 6));
    QTRY_VERIFY(p.breakdownCurrent(0));
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    clickTab(page->PageControl2, TUchi::pgElectrical);
    QTRY_VERIFY(p.breakdownCurrent(1));
    const int rows[2] = {dm.DSetUchiPi.recordCount(), dm.DSetUchiDen.recordCount()};
    QVERIFY(rows[0] > 0 && rows[1] > 0);

    // A room count on ②, ② left by 次へ, then ⑥ again: each question answered No.
    QTest::mouseClick(w.stepButton(2), Qt::LeftButton);
    auto* floors = w.findChild<FloorPage*>();
    QVERIFY(floors);
    TMutiMOStringGrid* g = floors->MutiMOGrid1;
    const int col = floorColumnOf(UseJutaku, FloorColumnRole::UseCount);
    const int row = firstRowWith(g, col);
    QVERIFY(row > 0);
    g->setFocus();
    QVERIFY(g->moveTo(col, row));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_9);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(p.MutiMOGrid1.cell(col, row), std::string("9"));
    QCOMPARE(p.StageFlg[3], 0);
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);  // the setting runs; ③ shown
    QCOMPARE(p.StageFlg[3], 1);
    askedOnStep6(w, rec);
    QVERIFY(!p.breakdownCurrent(0) && !p.breakdownCurrent(1));
    QCOMPARE(dm.DSetUchiPi.recordCount(), rows[0]);  // the old ones, still shown

    const fs::path file = root / "kept.qvt";
    saveAs(w, file);
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));

    // Another project, then this one again.
    rec.answers = {Answer::Yes};
    press(w, Qt::Key_N);
    QCOMPARE(dm.DSetUchiPi.recordCount(), 0);
    openFile(w, file);
    QCOMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));
    QCOMPARE(dm.DSetUchiPi.recordCount(), rows[0]);
    QCOMPARE(dm.DSetUchiDen.recordCount(), rows[1]);

    askedOnStep6(w, rec);
}

// A new project saved at once (Ctrl+S before step ① is left), then opened over a project that is
// set up: the steps open as for a new project (① alone), leaving ① opens ② without a question about
// the floor table, and leaving ② runs the automatic setting; ⑥ then generates without a look-up
// failure.
void TestSavedState::aProjectSavedBeforeStep2WasLeftOpensAsANewProject() {
    TMainForm& w = program->mainForm();
    Project& p = program->project();

    const fs::path file = root / "new.qvt";
    saveAs(w, file);
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    QVERIFY(enterSteps12(w, QStringLiteral("Other"), false));
    QVERIFY(w.stepButton(3)->isEnabled());

    openFile(w, file);
    QCOMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));
    QCOMPARE(p.StageFlg[3], 0);
    QVERIFY(w.stepButton(1)->isEnabled());
    for (int step = 2; step <= 6; ++step)
        QVERIFY2(!w.stepButton(step)->isEnabled(), qPrintable(QString::number(step)));

    rec.questions.clear();
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QVERIFY(rec.questions.empty());
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    QCOMPARE(p.StageFlg[3], 1);
    QCOMPARE(shownStep(w), 3);
    QVERIFY(p.KyuhaiRec.Ninzu > 0);

    rec.failureLists.clear();
    QVERIFY(clickNextTo(w, 6));
    QTRY_VERIFY(p.breakdownCurrent(0));
    for (const auto& list : rec.failureLists)
        for (const std::string& line : list) QFAIL(line.c_str());
}

void TestSavedState::aBreakdownPricedBeforeAMasterChangeOpensOutOfDate_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("discipline");
    QTest::addColumn<QString>("line");  // the closing message's line on the breakdown
    QTest::newRow("電気マスタデータ表 単価")
        << "HVMutiDBGrid43"
        << "ltan" << 1
        << "・電気設備の内訳: 保存した後で 【材料ﾃﾞｰﾀ】 の「電気マスタデータ表」 (単価・歩掛など) "
           "が変更されたため、古い内訳として開きました (保存した時の単価で作成されています)";
    QTest::newRow("機械マスタデータ表 歩掛")
        << "HVMutiDBGridZaiM"
        << "lbu" << 0
        << "・機械設備の内訳: 保存した後で 【材料ﾃﾞｰﾀ】 の「機械マスタデータ表」 (単価・歩掛など) "
           "が変更されたため、古い内訳として開きました (保存した時の単価で作成されています)";
    QTest::newRow("電気設備 画像データ 価格")
        << "HVMutiDBGrid1"
        << "Kakaku" << 1
        << "・電気設備の内訳: 保存した後で 【材料ﾃﾞｰﾀ】 の「電気設備 画像データ」 (価格・歩掛など) "
           "が変更されたため、古い内訳として開きました (保存した時の単価で作成されています)";
    QTest::newRow("機械設備 画像データ 価格")
        << "HVMutiDBGrid2"
        << "Kakaku" << 0
        << "・機械設備の内訳: 保存した後で 【材料ﾃﾞｰﾀ】 の「機械設備 画像データ」 (価格・歩掛など) "
           "が変更されたため、古い内訳として開きました (保存した時の単価で作成されています)";
}

// Both breakdowns generated and saved; the project opened again: both current. A figure of a
// master or catalogue changed on the materials page, and the project opened: the breakdown that
// reads it opens out of date, and the closing message names the table changed, and only it, and
// why; the other opens current.
// The figure typed back: both open current again.
void TestSavedState::aBreakdownPricedBeforeAMasterChangeOpensOutOfDate() {
    QFETCH(QString, grid);
    QFETCH(QString, field);
    QFETCH(int, discipline);
    QFETCH(QString, line);
    TMainForm& w = program->mainForm();
    Project& p = program->project();

    QVERIFY(enterSteps12(w, QStringLiteral("Priced"), false));
    QVERIFY(generateBothOnStepSix(w, p));
    const fs::path file = root / "priced.qvt";
    saveAs(w, file);
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    openFile(w, file);
    QCOMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));
    QVERIFY(p.breakdownCurrent(0) && p.breakdownCurrent(1));

    // The materials page, its grid reached by the user's way, the window active again after the
    // file dialogs.
    const auto reach = [&](int col, int row) {
        QApplication::setActiveWindow(&w);
        return reachCell(*program, 0, grid, col, field, row);
    };
    Cell c = reach(0, 1);
    QVERIFY(c.grid);
    const int rows = c.dg()->model()->rowCount();
    while (c.row < rows && c.value().remove(QChar(',')).toDouble() <= 0) ++c.row;
    QVERIFY(c.row < rows);
    const QString before = c.value().remove(QChar(','));
    const QString changed = QString::number(before.toDouble() + 1, 'g', 15);
    for (const QString& typed : {changed, before}) {
        clickCell(c, true);
        type(typed);
        ::ravelo::testing::press(Qt::Key_Return);
        QCOMPARE(c.value().remove(QChar(',')), typed);
        openFile(w, file);
        const std::string& message = rec.messages.back();
        if (typed == before) {
            QCOMPARE(message, std::string("ファイルを、オープンしました。"));
            QVERIFY(p.breakdownCurrent(0) && p.breakdownCurrent(1));
            continue;
        }
        QCOMPARE(p.breakdownCurrent(discipline), false);
        QCOMPARE(p.breakdownCurrent(1 - discipline), true);
        QVERIFY2(message.find("\r\n" + line.toStdString() + "\r\n") != std::string::npos,
                 message.c_str());
        QVERIFY2(message.find(discipline == 1 ? "・機械設備の内訳" : "・電気設備の内訳") ==
                     std::string::npos,
                 message.c_str());
        QVERIFY(message.find("⑥内訳･印刷 で内訳を生成し直して下さい。") != std::string::npos);
        // Back to the materials page, where the figure stands as changed.
        c = reach(c.col, c.row);
        QVERIFY(c.grid);
    }
}

// The housing sample (with indoor hydrants) set up and both breakdowns generated; on ① the short
// side 13 typed as 30, which the fire-fighting row reads; ⑥ generates both again; saved, another
// project, this one opened: both breakdowns open current, the fire row as generated (the row left
// at the old short side priced the hydrants 4,430,000, the open derived it anew and the mechanical
// breakdown opened out of date).
void TestSavedState::aShortSideTypedOnStep1OpensWithItsBreakdownsCurrent() {
    TMainForm& w = program->mainForm();
    Project& p = program->project();

    QVERIFY(enterSteps12(w, QStringLiteral("Side"), false));
    QVERIFY(generateBothOnStepSix(w, p));
    QVERIFY(p.KyuhaiRec.CkONai);

    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    auto* outline = w.findChild<OutlinePage*>();
    QVERIFY(outline);
    QCOMPARE(p.outline.Et_TanHen, std::string("13"));
    outline->Et_TanHen->setFocus();
    QTest::keyClick(outline->Et_TanHen, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(outline->Et_TanHen, QStringLiteral("30"));
    QTest::keyClick(outline->Et_TanHen, Qt::Key_Tab);
    QCOMPARE(p.outline.Et_TanHen, std::string("30"));
    QVERIFY(!p.breakdownCurrent(0) && !p.breakdownCurrent(1));

    // The short side is read by the automatic setting: steps ① and ② go on by their next
    // buttons, which run it again. Then ⑥ asks about the breakdown of the tab shown, then about
    // the other one when its tab is clicked, and generates each (Yes).
    QVERIFY(!w.stepButton(6)->isEnabled());
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    rec.questions.clear();
    rec.answers = {Answer::Yes, Answer::Yes};
    QTest::mouseClick(w.stepButton(6), Qt::LeftButton);
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    QTRY_COMPARE(rec.questions.size(), std::size_t(1));
    clickTab(page->PageControl2, page->PageControl2->currentIndex() == TUchi::pgElectrical
                                     ? TUchi::pgMechanical
                                     : TUchi::pgElectrical);
    QTRY_VERIFY(p.breakdownCurrent(0) && p.breakdownCurrent(1));
    const auto fireRow = p.SuryoTbl[SuryoShoka];

    const fs::path file = root / "side.qvt";
    saveAs(w, file);
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    openAfterAnother(w, rec, file);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(p.outline.Et_TanHen, std::string("30"));
    QVERIFY(p.SuryoTbl[SuryoShoka] == fireRow);
    QVERIFY(p.breakdownCurrent(0));
    QVERIFY(p.breakdownCurrent(1));
}

// On ② of a new project the 5F row takes 「2LDK住戸」 as its 用途-2 with no dwellings and no area,
// the 8F row an area of 1000 as its 面積計3 with no 用途-3; saved before ② is left, another
// project, this one opened: the stages are as saved, steps ③ to ⑥ stay closed, and a second save
// writes the bytes of the first but for the save's id (the open selected the supply and fire pumps,
// which only the automatic setting selects, and the second save wrote them).
void TestSavedState::aProjectSavedOnStep2BeforeItIsLeftOpensAsSaved() {
    TMainForm& w = program->mainForm();
    Project& p = program->project();

    TMutiMOStringGrid* g = nullptr;
    leaveStep1(w, g);
    if (QTest::currentTestFailed()) return;
    const FloorCols& fc = floorCols(UseJutaku);
    int r5 = -1, r8 = -1;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (g->cell(fc.floor, r) == "5F") r5 = r;
        if (g->cell(fc.floor, r) == "8F") r8 = r;
    }
    QVERIFY(r5 > 0 && r8 > 0);
    QVERIFY(g->cell(fc.count[1], r5).empty() && g->cell(fc.area[1], r5).empty());
    QVERIFY(g->cell(fc.type[2], r8).empty());

    // 5F 用途-2 picked from its list.
    clickCell(g, fc.type[1], r5);
    TInplaceEdit3D* editor = g->inplaceEditor();
    QVERIFY(editor && editor->isVisible());
    QTest::mouseClick(editor, Qt::LeftButton, {}, editor->buttonRect().center());
    QVERIFY(editor->listVisible());
    QListWidget* list = editor->pickList();
    QListWidgetItem* item = list->findItems(QStringLiteral("2LDK住戸"), Qt::MatchExactly).value(0);
    QVERIFY(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QCOMPARE(p.MutiMOGrid1.cell(fc.type[1], r5), std::string("2LDK住戸"));
    // 8F 面積計3 typed.
    clickCell(g, fc.area[2], r8);
    typeIntoCell(g, QStringLiteral("1000"));
    QCOMPARE(p.MutiMOGrid1.cell(fc.area[2], r8), std::string("1000"));
    QCOMPARE(p.StageFlg[3], 0);
    const auto stages = p.StageFlg;

    const fs::path file = root / "refused.qvt";
    QByteArray bytes;
    saveAsRead(w, rec, file, bytes);
    if (QTest::currentTestFailed()) return;

    openAfterAnother(w, rec, file);
    if (QTest::currentTestFailed()) return;
    QVERIFY(p.StageFlg == stages);
    for (int step = 3; step <= 6; ++step)
        QVERIFY2(!w.stepButton(step)->isEnabled(), qPrintable(QString::number(step)));

    QByteArray second;
    saveAsRead(w, rec, root / "again.qvt", second);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(withoutSaveId(second), withoutSaveId(bytes));
}

// Step ① left with 確定＆次へ; on ②, each floor's last keys typed into its common and outside
// areas (共用, 機械室, 階段, 算入外), and the project saved there; another project; this one opened
// and saved again: the same file but for the save's id, since the first save wrote the floor totals
// as the open derives them.
void TestSavedState::aProjectSavedOnStep2WithItsCommonAreasTypedLastSavesAgainAsSaved() {
    TMainForm& w = program->mainForm();
    Project& p = program->project();

    TMutiMOStringGrid* g = nullptr;
    leaveStep1(w, g);
    if (QTest::currentTestFailed()) return;
    const std::span<const FloorColumn> cols = floorColumns(UseJutaku);
    int typed = 0;
    for (int r = 1; r < g->rowCount(); ++r)
        for (std::size_t c = 0; c < cols.size(); ++c) {
            if (cols[c].role != FloorColumnRole::CommonArea &&
                cols[c].role != FloorColumnRole::OutsideArea)
                continue;
            const int col = static_cast<int>(c);
            if (g->cellRect(col, r).isEmpty()) g->setTopRow(r);
            clickCell(g, col, r);
            const std::string text = std::to_string(11 + typed++ % 7);
            typeIntoCell(g, QString::fromStdString(text));
            QCOMPARE(p.MutiMOGrid1.cell(col, r), text);
        }
    QVERIFY(typed > 0);

    const fs::path file = root / "typed.qvt";
    QByteArray bytes;
    saveAsRead(w, rec, file, bytes);
    if (QTest::currentTestFailed()) return;

    openAfterAnother(w, rec, file);
    if (QTest::currentTestFailed()) return;

    QByteArray second;
    saveAsRead(w, rec, root / "again.qvt", second);
    if (QTest::currentTestFailed()) return;
    QVERIFY(withoutSaveId(second) == withoutSaveId(bytes));
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestSavedState t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_saved_state.moc"
