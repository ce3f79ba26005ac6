// Edits that reach a breakdown, through the real main window by clicks and keys: an edit of any
// value a breakdown reads makes it due (a storey height of any size, a price on the materials
// page), and the power total shown, printed and priced is the sum of the power list's rows.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <array>
#include <cstdint>

#include "core/breakdown/retotal.h"
#include "core/model/denki_captions.h"
#include "core/model/floor_columns.h"
#include "core/model/project.h"
#include "core/model/receiving_choices.h"
#include "core/num/exact.h"
#include "core/num/parse.h"
#include "core/pages/denki_page.h"
#include "core/pages/eisei_page.h"
#include "core/projectfile/breakdown_reads.h"
#include "core/tables/data_module.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/output/breakdown_preview.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/eisei_page.h"
#include "gui/pages/floor_page.h"
#include "gui/pages/outline_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/cells.h"
#include "support/page_cases.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;

namespace {

// The sum of the power list's rows in millionths of a kW.
std::int64_t rowsMicroKw(const GridData& g) {
    std::int64_t s = 0;
    for (int r = 1; r < g.rowCount(); ++r) s += leadingScaled(g.cell(G54_KWKei, r), 6);
    return s;
}

// The figure of the electrical outline's power total line ("動力負荷合計 617.0kw") in tenths of a
// kW, or -1 when there is none.
std::int64_t outlinePowerTotal(const GridData& g) {
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c) {
            const std::string& t = g.cell(c, r);
            const auto at = t.find("動力負荷合計");
            if (at == std::string::npos) continue;
            const auto figure = t.find_first_of("0123456789", at);
            return figure == std::string::npos ? -1 : leadingScaled(t.substr(figure), 1);
        }
    return -1;
}

// Copies the project `base` of tests/fixtures/projects with its two breakdown files into `dir`:
// the project file there (empty when a copy failed).
QString placeFixture(const QTemporaryDir& dir, const QString& base) {
    const QString fixtures = QStringLiteral(RAVELO_TEST_FIXTURES "/projects/");
    for (const QString& side :
         {QStringLiteral(".qvt"), QStringLiteral("PL.cds"), QStringLiteral("DL.cds")})
        if (!QFile::copy(fixtures + base + side, dir.filePath(base + side))) return {};
    return dir.filePath(base + QStringLiteral(".qvt"));
}

// What the open of the office saved by c4206f5 (either fixture) says first: both breakdowns of
// rules without a record, and the fire pump's power that the power list now shows.
const std::string kC4206f5OfficeOpened = [] {
    const std::string unrecorded =
        "作成したプログラムの計算規則の版の記録がないため (以前の版で保存されたファイルです)、"
        "古い内訳として開きました (この版の計算規則で作成した内訳とは異なる可能性があります)";
    return "ファイルを、オープンしました。\r\n\r\n内訳を作成した計算規則が、このプログラムの"
           "計算規則と異なります。\r\n・機械設備の内訳: " +
           unrecorded + "\r\n・電気設備の内訳: " + unrecorded +
           "\r\n\r\n⑥内訳･印刷 で内訳を生成し直して下さい。\r\n\r\n"
           "⑤ 動力 の 消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ(基)「電気容量 [ kw ]」を 0 から 3.7 にしました (③ 消防設備 の "
           "消火ポンプユニット (仕様「認定品 40A 3.7kw」) の出力 3.7 です)。\r\n\r\n";
}();

}  // namespace

class TestBreakdownDue : public QObject, public ProgramFixture {
    Q_OBJECT
  private slots:
    void init() {
        QVERIFY(startShown());
        mainForm().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mainForm()));
    }
    void cleanup() { stopProgram(); }

    void aStoreyHeightEditOfAnySizeMakesTheBreakdownsDue();
    void aChoiceOfStepOneThatABreakdownReadsMakesItDue();
    void aStoreyHeightTypedBackLeavesTheBreakdownsCurrent_data();
    void aStoreyHeightTypedBackLeavesTheBreakdownsCurrent();
    void anOutOfDateBreakdownIsSaidBesideItAndAskedAboutBeforeItGoesOut();
    void aChangeOnTheMaterialsPageMakesItsBreakdownDue_data();
    void aChangeOnTheMaterialsPageMakesItsBreakdownDue();
    void thePowerTotalIsTheSumOfTheRowsShown_data();
    void thePowerTotalIsTheSumOfTheRowsShown();
    void aFeederEditOnStepFiveMakesTheElectricalBreakdownDue_data();
    void aFeederEditOnStepFiveMakesTheElectricalBreakdownDue();
    void valuesTypedBackAfterASaveAndAnOpenMakeTheBreakdownsCurrent();
    void aProjectThisBuildSavedOpensCurrentAndFollowsEdits();
    void anOfficeThePreviousBuildSavedOpensDueWithItsGasCounted();
    void anOfficeSavedWithTheLoadOfAnEarlierHeaterCountOpensWithItDerived();
    void aBreakdownShownCurrentAfterAFailedLookUpIsSavedAndOpenedCurrent();
    void aDrainChoiceLeavesTheElectricalBreakdownCurrent_data();
    void aDrainChoiceLeavesTheElectricalBreakdownCurrent();

  private:
    // Steps ① and ② typed (the housing use, or the office use), steps ③ to ⑤ passed and both
    // breakdowns generated on step ⑥.
    bool generated(bool office = false) {
        QTest::mouseClick(mainForm().stepButton(1), Qt::LeftButton);
        return enterSteps12(mainForm(), QStringLiteral("Due"), office) &&
               generateBothOnStepSix(mainForm(), program->project()) &&
               program->project().breakdownCurrent(0) && program->project().breakdownCurrent(1);
    }
    // Step ⑥ shown by its step button and both its breakdown tabs shown: the disciplines it asks
    // about (each answered Yes: the breakdown is generated again), mechanical then electrical.
    std::array<bool, 2> stepSixAsks() {
        rec.questions.clear();
        // A storey height is read by the automatic setting too: while it is due, step ② goes on
        // by its next button, which runs it, before step ⑥ opens.
        if (mainForm().currentPageIndex() == 1 && !mainForm().stepButton(6)->isEnabled())
            QTest::mouseClick(mainForm().SpeedBtn2N, Qt::LeftButton);
        QTest::mouseClick(mainForm().stepButton(6), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* page = qobject_cast<TUchi*>(mainForm().heldPage(6));
        if (!page || !QTest::qWaitFor([page] { return page->question().PaintFlg == 2; })) return {};
        QTest::qWait(50);  // the question follows the paint
        clickTabHolding(page->PageControl2, page->SpdBtnSei1);
        clickTabHolding(page->PageControl2, page->SpBtnESaku);
        QTest::qWait(50);
        auto asked = [this](Discipline d) {
            return std::find(rec.questions.begin(), rec.questions.end(),
                             RegenerateQuestion::questionText(d)) != rec.questions.end();
        };
        return {asked(Discipline::Mechanical), asked(Discipline::Electrical)};
    }
    // Step ⑤ shown by its step button, its 幹線 tab clicked, and `text` typed into the column `col`
    // of the feeder named `name`, with Enter; the cell's value before in `before`.
    void typeFeeder(const QString& name, int col, const QString& text, QString* before = nullptr) {
        QTest::mouseClick(mainForm().stepButton(5), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* page = qobject_cast<TDenki*>(mainForm().heldPage(5));
        QVERIFY(page);
        clickTab(page->PageControl5, tabKansen);
        TMutiMOStringGrid* g = page->MutiMOGrid55;
        const GridData& d = page->model().g55;
        int row = -1;
        for (int r = 1; r < d.rowCount() && row < 0; ++r)
            if (QString::fromStdString(d.cell(G55_Name, r)) == name) row = r;
        QVERIFY2(row > 0, qPrintable(name));
        QTRY_VERIFY(g->isVisible());
        g->setTopRow(row);
        if (before) *before = QString::fromStdString(d.cell(col, row));
        clickCell(g, col, row);
        typeIntoCell(g, text);
        QCOMPARE(QString::fromStdString(d.cell(col, row)), text);
    }
    // Whether step ⑥'s electrical tab, shown, says its breakdown is out of date.
    bool electricalSaidDue() {
        auto* page = qobject_cast<TUchi*>(mainForm().heldPage(6));
        if (!page) return false;
        clickTabHolding(page->PageControl2, page->SpBtnESaku);
        auto* l = page->findChild<QLabel*>(QStringLiteral("LabelDueElec"));
        return l && l->isVisible();
    }
    // Saved as `file` by Ctrl+S and its file dialog.
    void saveAs(const QString& file) {
        chooseFile(file);
        QTest::keyClick(&mainForm(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    }
    // `file` opened by the file menu.
    void openFile(const QString& file) {
        chooseFile(file);
        chooseMenuItem(mainForm(), QStringLiteral("ファイル(&F)"),
                       QStringLiteral("開く   (既存ﾌｧｲﾙ) (&O)..."));
        QTRY_VERIFY(!rec.messages.empty() &&
                    rec.messages.back().starts_with("ファイルを、オープンしました。"));
    }
    // The storey height of the second floor typed on step ②, shown by its step button.
    void typeSecondFloorHeight(const QString& height) {
        QTest::mouseClick(mainForm().stepButton(2), Qt::LeftButton);
        TMutiMOStringGrid* floors = mainForm().findChild<FloorPage*>()->MutiMOGrid1;
        clickCell(floors, 1, 2);
        typeIntoCell(floors, height);
        QCOMPARE(QString::fromStdString(floors->cell(1, 2)), height);
    }
    // The storey height of the first floor typed on step ②, which is shown.
    void typeFirstFloorHeight(const QString& height) {
        TMutiMOStringGrid* g = mainForm().findChild<FloorPage*>()->MutiMOGrid1;
        clickCell(g, 1, 1);
        typeIntoCell(g, height);
        QCOMPARE(QString::fromStdString(g->cell(1, 1)), height);
    }
};

// On the housing sample, the first floor's storey height typed after a generation: 4.5 m, then
// 4.0 m (the same whole metres), each makes both breakdowns due where it is typed (a save then
// keeps them due), leaving the step says so, and step ⑥ asks; typed and typed back, nothing is due.
void TestBreakdownDue::aStoreyHeightEditOfAnySizeMakesTheBreakdownsDue() {
    TMainForm& w = mainForm();
    Project& p = program->project();
    QVERIFY(generated());
    for (const char* height : {"4.5", "4.0"}) {
        QTest::mouseClick(w.stepButton(2), Qt::LeftButton);
        QCOMPARE(w.currentPageIndex(), 1);
        typeFirstFloorHeight(QString::fromLatin1(height));
        QCOMPARE(p.UchiPiFlag, 0);
        QCOMPARE(p.UchiDenFlag, 0);
        QTest::mouseClick(w.stepButton(1), Qt::LeftButton);  // the step left
        QCOMPARE(w.statusText(), QStringLiteral("変更あり"));
        QVERIFY2((stepSixAsks() == std::array<bool, 2>{true, true}), height);
        QVERIFY(p.breakdownCurrent(0) && p.breakdownCurrent(1));
    }

    // Typed and typed back: the table as it was shown, the breakdowns as current as they were.
    QTest::mouseClick(w.stepButton(2), Qt::LeftButton);
    typeFirstFloorHeight(QStringLiteral("4.25"));
    QCOMPARE(p.UchiPiFlag, 0);
    typeFirstFloorHeight(QStringLiteral("4.0"));
    QCOMPARE(p.UchiPiFlag, 3);
    QCOMPARE(p.UchiDenFlag, 3);
    QVERIFY((stepSixAsks() == std::array<bool, 2>{false, false}));
    QVERIFY(p.breakdownCurrent(0) && p.breakdownCurrent(1));
}

// The structure of step ① (RC, SRC, Ｓ), which the lightning protection of the electrical
// breakdown reads and the sum of step ①'s figures leaves out, changed after a generation: both
// breakdowns are due once the choice is made.
void TestBreakdownDue::aChoiceOfStepOneThatABreakdownReadsMakesItDue() {
    TMainForm& w = mainForm();
    Project& p = program->project();
    QVERIFY(generated());
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    auto* outline = w.findChild<OutlinePage*>();
    outline->CmB_SRC->setFocus();
    const int structure = p.outline.CmB_SRC;
    QTest::keyClick(outline->CmB_SRC, structure == 0 ? Qt::Key_Down : Qt::Key_Up);
    QVERIFY(p.outline.CmB_SRC != structure);
    QCOMPARE(p.UchiDenFlag, 0);
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QCOMPARE(w.statusText(), QStringLiteral("変更あり"));
    QCOMPARE(p.UchiPiFlag, 0);
    QCOMPARE(p.UchiDenFlag, 0);
}

void TestBreakdownDue::aStoreyHeightTypedBackLeavesTheBreakdownsCurrent_data() {
    QTest::addColumn<double>("step");
    QTest::newRow("0.5 m") << 0.5;
    QTest::newRow("0.1 m") << 0.1;
}

// The first floor's storey height typed up by a step after both breakdowns were generated, step ②
// left and ⑥'s questions answered いいえ; then, on a later showing of step ②, typed back to what
// the breakdowns were generated from: both are current again, ⑥ asks nothing and says nothing, and
// so after a save and an open.
void TestBreakdownDue::aStoreyHeightTypedBackLeavesTheBreakdownsCurrent() {
    QFETCH(double, step);
    TMainForm& w = mainForm();
    Project& p = program->project();
    QVERIFY(generated());
    QTest::mouseClick(w.stepButton(2), Qt::LeftButton);
    const QString height =
        QString::fromStdString(w.findChild<FloorPage*>()->MutiMOGrid1->cell(1, 1));
    QVERIFY(height.toDouble() > 0);
    typeFirstFloorHeight(QString::number(height.toDouble() + step, 'f', 2));
    rec.defaultAnswer = Answer::No;  // ⑥'s questions: the breakdowns stay as they are
    QVERIFY((stepSixAsks() == std::array<bool, 2>{true, true}));
    QVERIFY(!p.breakdownCurrent(0) && !p.breakdownCurrent(1));

    QTest::mouseClick(w.stepButton(2), Qt::LeftButton);
    typeFirstFloorHeight(height);
    QVERIFY((stepSixAsks() == std::array<bool, 2>{false, false}));
    QVERIFY(p.breakdownCurrent(0) && p.breakdownCurrent(1));
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    for (const char* label : {"LabelDueMech", "LabelDueElec"}) {
        auto* l = page->findChild<QLabel*>(QString::fromLatin1(label));
        QVERIFY2(!l || !l->isVisible(), label);
    }

    const QString file = QString::fromStdString((root / "due.qvt").string());
    chooseFile(file);
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    chooseFile(file);
    chooseMenuItem(w, QStringLiteral("ファイル(&F)"), QStringLiteral("開く   (既存ﾌｧｲﾙ) (&O)..."));
    QTRY_COMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));
    QVERIFY((stepSixAsks() == std::array<bool, 2>{false, false}));
    QVERIFY(p.breakdownCurrent(0) && p.breakdownCurrent(1));
}

// A storey height typed after both breakdowns were generated and ⑥'s questions answered いいえ:
// each breakdown tab, and the outline tab, says beside its grid that what it shows is out of date;
// its preview, xls出力 and the outline's preview ask first, はい (the default) stopping them and
// いいえ going on. Generated again, nothing is said or asked.
void TestBreakdownDue::anOutOfDateBreakdownIsSaidBesideItAndAskedAboutBeforeItGoesOut() {
    TMainForm& w = mainForm();
    Project& p = program->project();
    QVERIFY(generated());
    QTest::mouseClick(w.stepButton(2), Qt::LeftButton);
    typeFirstFloorHeight(QStringLiteral("4.5"));
    rec.defaultAnswer = Answer::No;
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);  // the setting, which reads it, runs again
    QTest::mouseClick(w.stepButton(6), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    clickTabHolding(page->PageControl2, page->SpdBtnSei1);
    QTRY_COMPARE(p.UchiPiFlag, 3);  // asked, answered いいえ
    auto* mechLabel = page->findChild<QLabel*>(QStringLiteral("LabelDueMech"));
    QVERIFY(mechLabel);
    QTRY_VERIFY(mechLabel->isVisible());
    QVERIFY(mechLabel->text().contains(QStringLiteral("最新ではありません")));
    clickTabHolding(page->PageControl2, page->SpBtnESaku);
    QTRY_COMPARE(p.UchiDenFlag, 3);
    auto* elecLabel = page->findChild<QLabel*>(QStringLiteral("LabelDueElec"));
    QVERIFY(elecLabel);
    QTRY_VERIFY(elecLabel->isVisible());

    // The outputs of each ask first: はい stops them (no preview, no file dialog), いいえ goes on.
    int previews = 0;
    page->onPreview = [&previews](TForm_PR1& f) {
        ++previews;
        QMetaObject::invokeMethod(&f, "reject", Qt::QueuedConnection);
    };
    int dialogs = 0;
    QTimer cancelDialogs;
    connect(&cancelDialogs, &QTimer::timeout, [&dialogs] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d || d->property("ravelo_cancelled").toBool()) return;
        d->setProperty("ravelo_cancelled", true);
        ++dialogs;
        QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
    });
    cancelDialogs.start(20);
    struct Output {
        QWidget* holder;
        QAbstractButton* button;
        const char* asked;
    };
    clickTabHolding(page->PageControl2, page->SpButton1PGai);
    auto* gaiLabel = page->findChild<QLabel*>(QStringLiteral("LabelDueGai"));
    QVERIFY(gaiLabel);
    QTRY_VERIFY(gaiLabel->isVisible());
    const Output outputs[] = {
        {page->SpdBtnPreVew, page->SpdBtnPreVew, "印刷プレビューを、中止しますか？"},
        {page->SpdBtnXLS, page->SpdBtnXLS, "xls出力を、中止しますか？"},
        {page->SpBtnEView, page->SpBtnEView, "印刷プレビューを、中止しますか？"},
        {page->SpButton1PGai, page->SpButton1PGai, "印刷プレビューを、中止しますか？"},
    };
    for (const Output& o : outputs) {
        clickTabHolding(page->PageControl2, o.holder);
        for (Answer answer : {Answer::Yes, Answer::No}) {
            rec.questions.clear();
            rec.answers = {answer};
            const int seen = previews + dialogs;
            QTest::mouseClick(o.button, Qt::LeftButton);
            QTest::qWait(100);
            QCOMPARE(rec.questions.size(), std::size_t(1));
            QVERIFY2(rec.questions.front().find("最新ではありません") != std::string::npos &&
                         rec.questions.front().find(o.asked) != std::string::npos,
                     rec.questions.front().c_str());
            QCOMPARE(previews + dialogs, seen + (answer == Answer::No ? 1 : 0));
        }
    }

    // Generated again: nothing is said, and the preview asks nothing.
    clickTabHolding(page->PageControl2, page->SpdBtnSei1);
    QTest::mouseClick(page->SpdBtnSei1, Qt::LeftButton);
    QTRY_VERIFY(p.breakdownCurrent(0));
    QVERIFY(!mechLabel->isVisible());
    rec.questions.clear();
    QTest::mouseClick(page->SpdBtnPreVew, Qt::LeftButton);
    QTRY_COMPARE(previews, 4);
    QCOMPARE(rec.questions, std::vector<std::string>{});
    page->onPreview = nullptr;
}

void TestBreakdownDue::aChangeOnTheMaterialsPageMakesItsBreakdownDue_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("row");  // the first row looked at for a figure
    QTest::addColumn<bool>("electrical");
    QTest::newRow("【機械データ操作】 a price factor") << "MutiMOGrid81" << 6 << "" << 2 << false;
    QTest::newRow("【電気データ操作】 a labour unit price")
        << "MutiMOGrid82" << 5 << "" << 1 << true;
    QTest::newRow("機械マスタデータ表 a 単価") << "HVMutiDBGridZaiM" << 0 << "ltan" << 1 << false;
    QTest::newRow("電気マスタデータ表 a 単価") << "HVMutiDBGrid43" << 0 << "ltan" << 1 << true;
}

// A figure of the materials page changed after both breakdowns were generated: the breakdown that
// reads it is due at once and the status bar says so; the other stays current. Typed back, nothing
// is due.
void TestBreakdownDue::aChangeOnTheMaterialsPageMakesItsBreakdownDue() {
    QFETCH(QString, grid);
    QFETCH(int, col);
    QFETCH(QString, field);
    QFETCH(int, row);
    QFETCH(bool, electrical);
    TMainForm& w = mainForm();
    Project& p = program->project();
    QVERIFY(generated());
    w.setStatusText(QString());
    Cell c = reachCell(*program, 0, grid, col, field, row);
    QVERIFY(c.grid);
    // The first row from `row` on that holds a figure.
    const int rows = c.sg() ? c.sg()->rowCount() : c.dg()->model()->rowCount();
    while (c.row < rows && c.value().remove(QChar(',')).toDouble() <= 0) ++c.row;
    QVERIFY(c.row < rows);
    const QString before = c.value().remove(QChar(','));
    const QString changed = QString::number(before.toDouble() + 1, 'g', 15);
    for (const QString& typed : {changed, before}) {
        clickCell(c, c.dg() != nullptr);
        type(typed);
        press(Qt::Key_Return);
        QCOMPARE(c.value().remove(QChar(',')), typed);
        const bool due = typed == changed;
        QCOMPARE(p.UchiPiFlag, due && !electrical ? 0 : 3);
        QCOMPARE(p.UchiDenFlag, due && electrical ? 0 : 3);
        if (due) QCOMPARE(w.statusText(), QStringLiteral("変更あり"));
    }
    clickCell(c, c.dg() != nullptr);
    type(changed);
    press(Qt::Key_Return);
    // Step ⑥ asks about the breakdown that reads it.
    QVERIFY((stepSixAsks() == std::array<bool, 2>{!electrical, electrical}));
}

void TestBreakdownDue::thePowerTotalIsTheSumOfTheRowsShown_data() {
    QTest::addColumn<QList<int>>("typed");
    // The sample's other rows add to 17.4 kW, 雑ﾎﾟﾝﾌﾟ 1 holds none.
    QTest::newRow("4 then 6 units: 19.0, then 19.8 kW") << QList<int>{4, 6};
    QTest::newRow("4 then 5 units: 19.0, then 19.4 kW, the same whole kW") << QList<int>{4, 5};
}

// ⑤ 動力 雑ﾎﾟﾝﾌﾟ 1 typed on one visit of step ⑤, then another: each time the page's 動力容量計, the
// project's total and the electrical outline's 動力負荷合計 are the sum of the rows, also after
// both breakdowns are generated on step ⑥ and step ⑤ is shown again.
void TestBreakdownDue::thePowerTotalIsTheSumOfTheRowsShown() {
    QFETCH(QList<int>, typed);
    TMainForm& w = mainForm();
    Project& p = program->project();
    QVERIFY(enterSteps12(w, QStringLiteral("Power"), false));
    QVERIFY(clickNextTo(w, 5));
    for (const int units : typed) {
        auto* denki = qobject_cast<TDenki*>(w.heldPage(5));
        QVERIFY(denki);
        QCheckBox* dou = denki->workItems[static_cast<int>(WorkItem::Dou)];
        if (!dou->isChecked()) QTest::mouseClick(dou, Qt::LeftButton);
        clickTab(denki->PageControl5, tabDou);
        constexpr int row = 2;  // 雑ﾎﾟﾝﾌﾟ 1, 0.4 kW a unit
        TMutiMOStringGrid* g54 = denki->MutiMOGrid54;
        clickCell(g54, G54_Su, row);
        typeIntoCell(g54, QString::number(units));
        QCOMPARE(leadingInt(g54->cell(G54_Su, row)), units);
        const std::int64_t rows = rowsMicroKw(denki->model().g54);
        QCOMPARE(leadingScaled(denki->SaNumEdit2->Text().toStdString(), 6), rows);

        // Step ⑥: the mechanical breakdown by the question of the first paint, then the
        // electrical one by its button; then step ⑤ again.
        QVERIFY(clickNextTo(w, 6));
        auto* page = qobject_cast<TUchi*>(w.heldPage(6));
        QVERIFY(page);
        QVERIFY(QTest::qWaitFor([&] { return p.breakdownCurrent(0); }));
        clickTabHolding(page->PageControl2, page->SpBtnESaku);
        QTest::mouseClick(page->SpBtnESaku, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return p.breakdownCurrent(1); }));
        QCOMPARE(rowsMicroKw(p.MutiMOGrid54), rows);
        QCOMPARE(std::int64_t(std::llround(p.DenkiRec.DouYouryou * 1e6)), rows);
        QCOMPARE(outlinePowerTotal(p.MutiMOGridGai3), rows / 100000);
        QTest::mouseClick(w.stepButton(5), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        denki = qobject_cast<TDenki*>(w.heldPage(5));
        QVERIFY(denki);
        clickTab(denki->PageControl5, tabDou);
        QCOMPARE(rowsMicroKw(denki->model().g54), rows);
        QCOMPARE(leadingScaled(denki->SaNumEdit2->Text().toStdString(), 6), rows);
    }
}

void TestBreakdownDue::aFeederEditOnStepFiveMakesTheElectricalBreakdownDue_data() {
    QTest::addColumn<QString>("feeder");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("typedBack");  // the row as it was with the value typed back
    QTest::newRow("動力 系統 1 → 2")
        << QStringLiteral("動力") << G55_Keito << QStringLiteral("2") << false;
    QTest::newRow("L1 幹線長 → 70 m")
        << QStringLiteral("L1") << G55_Len << QStringLiteral("70") << true;
}

// On the office sample, both breakdowns generated, a feeder of step ⑤'s 幹線 tab edited in its
// cell: step ⑥ says the electrical breakdown is out of date and asks about it (いいえ), about the
// mechanical one nothing; a save keeps it out of date, and the file opens so. A length typed back
// to what the breakdown was generated from makes it current again, and ⑥ asks nothing (branches
// typed back share the row's load anew: the row is not as it was).
void TestBreakdownDue::aFeederEditOnStepFiveMakesTheElectricalBreakdownDue() {
    QFETCH(QString, feeder);
    QFETCH(int, col);
    QFETCH(QString, value);
    QFETCH(bool, typedBack);
    Project& p = program->project();
    TDM1& dm = program->dataModule();
    QVERIFY(generated(true));
    QVERIFY(!electricalSaidDue());
    QString before;
    typeFeeder(feeder, col, value, &before);
    if (QTest::currentTestFailed()) return;
    QVERIFY(before != value);
    rec.defaultAnswer = Answer::No;
    QVERIFY((stepSixAsks() == std::array<bool, 2>{false, true}));
    QVERIFY(electricalSaidDue());
    QVERIFY(breakdownUpToDate(p, dm, 0));
    QVERIFY(!breakdownUpToDate(p, dm, 1));

    const QString file = QString::fromStdString((root / "feeders.qvt").string());
    saveAs(file);
    if (QTest::currentTestFailed()) return;
    openFile(file);
    if (QTest::currentTestFailed()) return;
    QVERIFY((stepSixAsks() == std::array<bool, 2>{false, true}));
    QVERIFY(electricalSaidDue());
    if (!typedBack) return;

    typeFeeder(feeder, col, before);
    if (QTest::currentTestFailed()) return;
    QVERIFY((stepSixAsks() == std::array<bool, 2>{false, false}));
    QVERIFY(!electricalSaidDue());
    QVERIFY(breakdownUpToDate(p, dm, 0) && breakdownUpToDate(p, dm, 1));
    QVERIFY(p.breakdownCurrent(0) && p.breakdownCurrent(1));
}

// On the housing sample, both breakdowns current, the second floor's storey height typed 0.1 m
// higher on step ②, ⑥'s questions answered いいえ, the project saved, the program started again
// and the file opened: typed back, both breakdowns are current again and ⑥ asks nothing.
void TestBreakdownDue::valuesTypedBackAfterASaveAndAnOpenMakeTheBreakdownsCurrent() {
    QVERIFY(generated());
    QTest::mouseClick(mainForm().stepButton(2), Qt::LeftButton);
    const QString height =
        QString::fromStdString(mainForm().findChild<FloorPage*>()->MutiMOGrid1->cell(1, 2));
    QVERIFY(height.toDouble() > 0);
    typeSecondFloorHeight(QString::number(height.toDouble() + 0.1, 'f', 1));
    rec.defaultAnswer = Answer::No;
    QVERIFY((stepSixAsks() == std::array<bool, 2>{true, true}));
    QTemporaryDir files;
    const QString file = files.path() + QStringLiteral("/due.qvt");
    saveAs(file);
    if (QTest::currentTestFailed()) return;

    // The program started afresh, the file opened.
    QVERIFY(startShown());
    mainForm().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&mainForm()));
    openFile(file);
    if (QTest::currentTestFailed()) return;
    Project& p = program->project();
    TDM1& dm = program->dataModule();
    QVERIFY(!breakdownUpToDate(p, dm, 0) && !breakdownUpToDate(p, dm, 1));

    rec.defaultAnswer = Answer::No;
    typeSecondFloorHeight(height);
    if (QTest::currentTestFailed()) return;
    QVERIFY((stepSixAsks() == std::array<bool, 2>{false, false}));
    QVERIFY(breakdownUpToDate(p, dm, 0) && breakdownUpToDate(p, dm, 1));
    QVERIFY(p.breakdownCurrent(0) && p.breakdownCurrent(1));
    QVERIFY(!electricalSaidDue());
}

// The housing sample saved by the build of d5d263f with both breakdowns current
// (tests/fixtures/projects), opened by the file menu: step ⑥ asks nothing; feeder L1's length
// typed anew on step ⑤ makes the electrical breakdown due (いいえ), typed back makes it current
// again; saved by Ctrl+S as another file, the program started afresh and that file opened, both
// are current and ⑥ asks nothing.
void TestBreakdownDue::aProjectThisBuildSavedOpensCurrentAndFollowsEdits() {
    QTemporaryDir files;
    const QString file = placeFixture(files, QStringLiteral("housing_breakdowns_rules_1"));
    QVERIFY(!file.isEmpty());
    openFile(file);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));
    rec.defaultAnswer = Answer::No;
    QVERIFY((stepSixAsks() == std::array<bool, 2>{false, false}));

    QString before;
    typeFeeder(QStringLiteral("L1"), G55_Len, QStringLiteral("70"), &before);
    if (QTest::currentTestFailed()) return;
    QVERIFY(before != QStringLiteral("70"));
    QVERIFY((stepSixAsks() == std::array<bool, 2>{false, true}));
    QVERIFY(electricalSaidDue());
    typeFeeder(QStringLiteral("L1"), G55_Len, before);
    if (QTest::currentTestFailed()) return;
    QVERIFY((stepSixAsks() == std::array<bool, 2>{false, false}));
    QVERIFY(!electricalSaidDue());

    const QString again = files.path() + QStringLiteral("/again.qvt");
    saveAs(again);
    if (QTest::currentTestFailed()) return;
    QVERIFY(startShown());
    mainForm().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&mainForm()));
    openFile(again);
    if (QTest::currentTestFailed()) return;
    QVERIFY((stepSixAsks() == std::array<bool, 2>{false, false}));
    Project& p = program->project();
    QVERIFY(p.breakdownCurrent(0) && p.breakdownCurrent(1));
    QVERIFY(breakdownUpToDate(p, program->dataModule(), 0) &&
            breakdownUpToDate(p, program->dataModule(), 1));
}

// The office with two 10号 heaters on its first floor saved by the build of c4206f5, both
// breakdowns current there (tests/fixtures/projects), opened by the file menu: the open says that
// their rules are not recorded, that the power list's fire-pump row (that build's setting wrote it
// "0" throughout without indoor hydrants) shows the pump's 3.7 kW, and that the gas consumption
// went from 0 to 21,170 kcal/h with the gas work item ticked; step ⑥ asks about both (はい
// generates them again), and the mechanical breakdown then has its gas section.
void TestBreakdownDue::anOfficeThePreviousBuildSavedOpensDueWithItsGasCounted() {
    QTemporaryDir files;
    const QString file = placeFixture(files, QStringLiteral("office_9052_c4206f5"));
    QVERIFY(!file.isEmpty());
    openFile(file);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(rec.messages.back(),
             kC4206f5OfficeOpened +
                 "③給排水 の ガス消費量 [kcal/h] を「0」から「21,170」に変えました (10号の "
                 "ガス湯沸器 のガスを、この版の計算規則で数えるため)。工事項目の ガス配管 に"
                 "チェックを付けました。");
    Project& p = program->project();
    QCOMPARE(p.KyuhaiRec.GasRyo, 21170);
    QVERIFY(p.KyuhaiRec.CkGas);
    rec.defaultAnswer = Answer::Yes;
    QVERIFY((stepSixAsks() == std::array<bool, 2>{true, true}));
    QVERIFY(p.breakdownCurrent(0) && p.breakdownCurrent(1));
    Table& t = program->dataModule().DSetUchiPi;
    t.setFiltered(false);
    bool gasSection = false;
    for (t.first(); !t.eof(); t.next())
        gasSection = gasSection || t.field("kno").asInteger() == 2907;
    QVERIFY(gasSection);
}

// The office of the c4206f5 fixture with its second floor's heater count at 10 where it was 1 and
// the loads of one heater, as an earlier build kept them (tests/fixtures/projects), opened by the
// file menu: the open says that it derived the lighting load again (117 → 131 kW) with what follows
// it, beside the gas it counts; step ⑤ shows the loads so derived and says nothing more, and a
// choice there that reads them (where the cubicle stands) moves none of them; both breakdowns are
// due. Saved by the file menu and opened again, it opens as saved, saying nothing of the loads.
void TestBreakdownDue::anOfficeSavedWithTheLoadOfAnEarlierHeaterCountOpensWithItDerived() {
    QTemporaryDir files;
    const QString file = placeFixture(files, QStringLiteral("office_2f_10_heaters_c4206f5"));
    QVERIFY(!file.isEmpty());
    openFile(file);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(rec.messages.back(),
             kC4206f5OfficeOpened +
                 "③給排水 の ガス消費量 [kcal/h] を「0」から「21,170」に変えました (10号の "
                 "ガス湯沸器 のガスを、この版の計算規則で数えるため)。工事項目の ガス配管 に"
                 "チェックを付けました。\r\n\r\n⑤電気 の 電灯負荷 [kw] を「117」から「131」に、"
                 "電灯負荷 [w/m2] を「59」から「66」に、合計 [kw] を「256」から「270」に変えました "
                 "(電灯負荷を、照明、③給排水 の 給湯設備 と床面積から、この版の計算規則で求め直した"
                 "ため)。");
    Project& p = program->project();
    QCOMPARE(p.MutiMOGrid36.cell(1, 2), std::string("10"));
    const TDenkiRec opened = p.DenkiRec;
    QCOMPARE(opened.DenKW, 131);

    QTest::mouseClick(mainForm().stepButton(5), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* page = qobject_cast<TDenki*>(mainForm().heldPage(5));
    QVERIFY(page);
    clickTab(page->PageControl5, tabHiki);
    QTRY_VERIFY(page->SaNumDen->isVisible());
    QCOMPARE(page->SaNumDen->displayText(), QStringLiteral("131"));
    QCOMPARE(page->SaNumKei->displayText(), QStringLiteral("270"));
    auto* notice = page->findChild<QLabel*>(QStringLiteral("ReceivingNotice"));
    QVERIFY(notice);
    QVERIFY2(!notice->isVisible(), qPrintable(notice->text()));
    // Where the cubicle stands, chosen anew: the feeders are made again from the loads.
    page->CmBoxQBset->setFocus();
    const int place = page->CmBoxQBset->currentIndex();
    QTest::keyClick(page->CmBoxQBset, place == 0 ? Qt::Key_End : Qt::Key_Home);
    QVERIFY(page->CmBoxQBset->currentIndex() != place);
    const TDenkiRec& c = page->model().c;
    QCOMPARE(c.DenKW, 131);
    QCOMPARE(c.KeiKW, 270);
    QCOMPARE(receivingChoicesOf(c, true).lineUp, receivingChoicesOf(opened, true).lineUp);
    QCOMPARE(page->SaNumDen->displayText(), QStringLiteral("131"));
    QVERIFY2(!notice->isVisible(), qPrintable(notice->text()));

    chooseFile(files.path() + QStringLiteral("/again.qvt"));
    chooseMenuItem(mainForm(), QStringLiteral("ファイル(&F)"),
                   QStringLiteral("保存 (名前を付けて) (&A)..."));
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    openFile(files.path() + QStringLiteral("/again.qvt"));
    if (QTest::currentTestFailed()) return;
    QVERIFY2(rec.messages.back().find("⑤電気") == std::string::npos, rec.messages.back().c_str());
    QCOMPARE(program->project().DenkiRec.DenKW, 131);
}

// On the housing sample with both breakdowns generated: the price of the catalogue's item 7111 (a
// heated seat the mechanical breakdown prices) emptied on the materials page; 給湯 unticked on step
// ③ (a value the user keeps over the automatic setting); on step ② the first floor's common area
// typed 12 with Enter, then in its editor again 「　12」 and a line break, with Tab, and いいえ to
// setting steps ③ to ⑤ again. Step ⑥ asks about both breakdowns, はい generates them, and the
// mechanical run says that 7111 has no price. Step ⑥ shows it current; saved by Ctrl+S, the program
// started afresh on the same data and the file opened, both are current as shown, nothing said but
// the open, and step ⑥ asks nothing.
void TestBreakdownDue::aBreakdownShownCurrentAfterAFailedLookUpIsSavedAndOpenedCurrent() {
    QVERIFY(generated());
    Project& p = program->project();
    TDM1& dm = program->dataModule();

    Cell price =
        reachCell(*program, 0, QStringLiteral("HVMutiDBGrid2"), 0, QStringLiteral("Kakaku"), 0);
    QVERIFY(price.dg());
    int code = 0;
    while (code < static_cast<int>(price.dg()->columns().size()) &&
           price.dg()->column(code).fieldName != "Code")
        ++code;
    while (price.row < price.dg()->model()->rowCount() &&
           price.dg()->cellText(price.row, code).trimmed() != QStringLiteral("7111"))
        ++price.row;
    QVERIFY(price.row < price.dg()->model()->rowCount());
    QVERIFY(!price.value().isEmpty());
    clickCell(price, true);
    QVERIFY(price.editor());
    price.editor()->selectAll();
    press(Qt::Key_Delete);
    press(Qt::Key_Return);
    QCOMPARE(price.value(), QString());

    QTest::mouseClick(mainForm().stepButton(3), Qt::LeftButton);
    auto* eisei = qobject_cast<TEisei*>(mainForm().heldPage(3));
    QVERIFY(eisei);
    clickTab(eisei->PageControl3, pages::tabKoji);
    QCheckBox* kyuto = eisei->Ck[4];
    QVERIFY(kyuto->isChecked());
    QTest::mouseClick(kyuto, Qt::LeftButton, {}, QPoint(8, kyuto->height() / 2));
    QVERIFY(!kyuto->isChecked());

    QTest::mouseClick(mainForm().stepButton(2), Qt::LeftButton);
    TMutiMOStringGrid* floors = mainForm().findChild<FloorPage*>()->MutiMOGrid1;
    const int col = floorColumnOf(UseJutaku, FloorColumnRole::CommonArea);
    QVERIFY(floors->cell(col, 1) != "12");
    clickCell(floors, col, 1);
    typeIntoCell(floors, QStringLiteral("12"));
    QCOMPARE(QString::fromStdString(floors->cell(col, 1)), QStringLiteral("12"));
    clickCell(floors, col, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QInputMethodEvent ime;
    ime.setCommitString(QStringLiteral("\u300012\n"));
    QApplication::sendEvent(editor, &ime);
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(QString::fromStdString(floors->cell(col, 1)), QStringLiteral("12"));

    // いいえ to setting steps ③ to ⑤ again, はい to generating the breakdowns.
    rec.failureLists.clear();
    rec.answers = {Answer::No};
    QVERIFY((stepSixAsks() == std::array<bool, 2>{true, true}));
    QCOMPARE(rec.failureLists.size(), std::size_t{1});
    QCOMPARE(rec.failureLists.back(),
             std::vector<std::string>{"Ga_Kikai.cds ﾌｧｲﾙ Code= 7111 の単価が見つかりません"});
    auto* page = qobject_cast<TUchi*>(mainForm().heldPage(6));
    QVERIFY(page);
    clickTabHolding(page->PageControl2, page->SpdBtnSei1);
    auto* due = page->findChild<QLabel*>(QStringLiteral("LabelDueMech"));
    QVERIFY(due && !due->isVisible());
    QVERIFY(breakdownUpToDate(p, dm, 0));

    QTemporaryDir files;
    const QString file = files.path() + QStringLiteral("/failed.qvt");
    saveAs(file);
    if (QTest::currentTestFailed()) return;
    // The program started afresh on the same data folder (the catalogue as the user left it).
    program.reset();
    rec = RecordingUserInterface();
    program = showProgram(root, &rec);
    QVERIFY(program);
    mainForm().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&mainForm()));
    openFile(file);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));
    QVERIFY(breakdownUpToDate(program->project(), program->dataModule(), 0));
    QVERIFY(program->project().breakdownCurrent(0));
    rec.defaultAnswer = Answer::No;
    QVERIFY((stepSixAsks() == std::array<bool, 2>{false, false}));
}

void TestBreakdownDue::aDrainChoiceLeavesTheElectricalBreakdownCurrent_data() {
    QTest::addColumn<QString>("list");
    QTest::newRow("排水管の材質") << QStringLiteral("ComboDZai");
    QTest::newRow("排水方式 (分流, 合流)") << QStringLiteral("ComboHoSiki99");
}

// The office sample with both breakdowns generated: step ③'s 排水管の材質 (DVLP → CIP), or its
// drains (分流 ↔ 合流), chosen by keys on the 排水 tab. The mechanical breakdown reads it and is
// due: step ⑥ asks about it (いいえ) and says so beside it. The electrical breakdown, whose run
// does not read it, stays current: step ⑥ asks nothing about it and says nothing beside it.
void TestBreakdownDue::aDrainChoiceLeavesTheElectricalBreakdownCurrent() {
    QFETCH(QString, list);
    Project& p = program->project();
    QVERIFY(generated(true));
    QTest::mouseClick(mainForm().stepButton(3), Qt::LeftButton);
    auto* eisei = qobject_cast<TEisei*>(mainForm().heldPage(3));
    QVERIFY(eisei);
    clickTab(eisei->PageControl3, pages::tabHaisui);
    auto* choice = eisei->findChild<QComboBox*>(list);
    QVERIFY(choice);
    QTRY_VERIFY(choice->isVisible());
    const int was = choice->currentIndex();
    QVERIFY(keyToItem(choice, was == 1 ? 0 : 1));
    QTest::keyClick(choice, Qt::Key_Tab);

    rec.defaultAnswer = Answer::No;
    QVERIFY((stepSixAsks() == std::array<bool, 2>{true, false}));
    QVERIFY(!p.breakdownCurrent(0));
    QVERIFY(p.breakdownCurrent(1));
    QVERIFY(!electricalSaidDue());
    auto* page = qobject_cast<TUchi*>(mainForm().heldPage(6));
    QVERIFY(page);
    clickTabHolding(page->PageControl2, page->SpdBtnSei1);
    QVERIFY(page->LabelDueMech->isVisible());
}

QTEST_MAIN(TestBreakdownDue)
#include "test_breakdown_due.moc"
