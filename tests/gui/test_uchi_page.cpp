// The breakdown page of step ⑥: when the out-of-date question is asked, what a generation does to
// the flags and the catalogues, the engines of each building use, row deletion, and the release.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>
#include <filesystem>

#include "core/autoset/autoset.h"
#include "core/breakdown/pagination.h"
#include "core/breakdown/retotal.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "gui/controls/button_ex.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/output/breakdown_preview.h"
#include "gui/output/page_renderer.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/breakdown_support.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "support/shots.h"
#include "support/steps_support.h"
#include "support/text_recorder.h"
#include "support/xlsx_read.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
namespace fs = std::filesystem;

namespace {

const std::string& mechQ() {
    return RegenerateQuestion::questionText(Discipline::Mechanical);
}
const std::string& elecQ() {
    return RegenerateQuestion::questionText(Discipline::Electrical);
}

// The visible grid column that shows `field`, or -1.
int shownColumn(THVMutiDBGrid& grid, const std::string& field) {
    int col = -1;
    for (int i = 0; i < static_cast<int>(grid.columns().size()); ++i)
        if (grid.column(i).fieldName == field && grid.column(i).visible) col = i;
    return col;
}

// Records as the recorder does, and shows each message in a modal box as the program does (a
// ModalAnswerer closes it).
class ModalMessages : public RecordingUserInterface {
  public:
    void showMessage(const std::string& text) override {
        RecordingUserInterface::showMessage(text);
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Ravelo LT"),
                        QString::fromStdString(text), QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    }
};

// A figure as the user reads it ("12,345.5"; an empty cell is 0), or nothing when it is none.
std::optional<Currency> readFigure(QString text) {
    text.remove(QLatin1Char(','));
    if (text.trimmed().isEmpty()) return Currency();
    return Currency::parse(text.toStdString());
}

// Whether the amounts shown for the mechanical large-item rows (`knos`, in order) add up as a
// reader adds them: each group total is the sum of the rows above it since the previous one, the
// grand total the sum of the two group totals. Empty when they do, else where they do not.
QString addsUp(const std::vector<std::int32_t>& knos, const QStringList& amounts) {
    if (static_cast<int>(knos.size()) != amounts.size()) return QStringLiteral("row counts differ");
    Currency running, grand;
    int totals = 0;
    for (std::size_t i = 0; i < knos.size(); ++i) {
        const QString& text = amounts[static_cast<int>(i)];
        const std::optional<Currency> v = readFigure(text);
        if (!v) return QStringLiteral("row %1 shows \"%2\"").arg(i).arg(text);
        const bool group = knos[i] == kSumKnoP1 || knos[i] == kSumKnoP2;
        if (group || knos[i] == kSumKnoP3) {
            const Currency want = group ? running : grand;
            if (*v != want)
                return QStringLiteral("row %1 shows %2, its rows add up to %3")
                    .arg(i)
                    .arg(text, displayTextOf(Value::currency(want), FieldType::Currency));
            ++totals;
            if (group) {
                grand += running;
                running = Currency();
            }
        } else {
            running += *v;
        }
    }
    return totals == 3 ? QString() : QStringLiteral("%1 totals").arg(totals);
}

// The texts drawn in column `col` of each row of the breakdown as the preview's pages are drawn
// for the printer, row by row, every page.
QStringList printedColumn(const PrintPagination& pages, int col) {
    using G = PrintGeometry;
    qreal left = G::marginLeft;
    for (int i = 0; i < col; ++i) left += kPrintColumns[static_cast<std::size_t>(i)].width;
    const qreal right = left + kPrintColumns[static_cast<std::size_t>(col)].width;
    QStringList out;
    for (int k = 1; k <= pages.pageCount(); ++k) {
        ravelo::testing::TextRecorder paper(QSize(G::pageWidth, G::pageHeight));
        {
            QPainter p(&paper);
            BreakdownPageRenderer::drawPage(p, pages.header(), pages.page(k));
        }
        const int rows =
            std::min(kPrintRowsPerPage, pages.recordCount() - (k - 1) * kPrintRowsPerPage);
        for (int i = 0; i < rows; ++i) {
            const qreal top = G::gridTop + i * G::rowHeight;
            QString text;
            for (const auto& t : paper.texts()) {
                const QPointF c = t.box.center();
                if (c.x() >= left && c.x() < right && c.y() >= top && c.y() < top + G::rowHeight)
                    text += t.text;
            }
            out << text;
        }
    }
    return out;
}

double tanOfKno(Table& t, std::int32_t kno) {
    for (const BreakdownLine& l : readBreakdownView(t))
        if (l.kno && *l.kno == kno) return l.tan ? l.tan->toDouble() : 0.0;
    return -1;
}

}  // namespace

class TestUchiPage : public QObject, public ravelo::testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void firstPaintAsksForTheRestoredPage_data();
    void firstPaintAsksForTheRestoredPage();
    void noLeavesTheFlagSetUntilTheNextChange();
    void selectingAPageAsksItsDiscipline();
    void generationLeavesFlagsAndClosesTheCatalogue();
    void eachBuildingUseRunsItsOwnEngines();
    void deletingARowRetotals();
    void enterAfterAnEditKeepsTheColumn();
    void keysThatCannotMakeANumberAreRefusedWhereTyped_data();
    void keysThatCannotMakeANumberAreRefusedWhereTyped();
    void aPasteIntoANumberCellIsJudgedWhereItIsMade_data();
    void aPasteIntoANumberCellIsJudgedWhereItIsMade();
    void aClickEndsTheKeysRefusedWithAPastedValue();
    void previewOfARowStillBeingEdited();
    void previewPrintAndWorkbookTakeTheValueBeingTyped();
    void theWidestQuantitiesAreShownWholeEverywhere();
    void aTotalsQuantityIsNeitherTypedNorShown();
    void totalsOfVeryLargeSectionsShowTheirFigures();
    void rowsShownAddUpToTheTotalsShownEverywhere();
    void backReleasesThePageAndKeepsItsIndexes();
    void exportButtonsSayWhatTheyWrite();
    void eachExportDialogStartsWhereTheLastExportWent();
    void shortcutsWorkAfterARefusedValue();
    void theGridScrollsByWholeRows();
    void aFigureBeyondItsBoundIsRefusedWhole_data();
    void aFigureBeyondItsBoundIsRefusedWhole();
    void enterOnTheGrandTotalEndsTheEdit();
    void aClickBelowTheLastRowEditsNoRow_data();
    void aClickBelowTheLastRowEditsNoRow();

  private:
    TUchi* enterStep6() {
        // From step ① or ② by their next buttons, then through steps ③ to ⑤ by theirs.
        TMainForm& w = program->mainForm();
        if (ravelo::testing::shownStep(w) == 0) {
            QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
            QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
        }
        if (!ravelo::testing::clickNextTo(w, 6)) return nullptr;
        auto* page = qobject_cast<TUchi*>(program->mainForm().heldPage(6));
        if (!page) return nullptr;
        // The first paint, then the question that follows it in the work the paint posts.
        if (!QTest::qWaitFor([page] { return page->question().PaintFlg == 2; })) return nullptr;
        QCoreApplication::sendPostedEvents(page, QEvent::MetaCall);
        return page;
    }
    void leaveStep6() {
        // By the page's back button to step ⑤.
        if (auto* page = qobject_cast<TUchi*>(program->mainForm().heldPage(6)))
            QTest::mouseClick(page->SpeedBtn6B, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TDM1& dm() { return program->dataModule(); }

    // The grid's rows that are section totals with an amount (not the group and grand totals,
    // which the re-total writes), in order.
    static std::vector<int> sectionRows(THVMutiDBGrid* grid,
                                        Discipline d = Discipline::Mechanical) {
        std::vector<int> rows;
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const std::int32_t kno = grid->rowValues(row).at(uKno).toInteger();
            const Value tan = grid->rowValues(row).at(uTan);
            if (kno % 10 == 7 && !isWrittenTotal(d, kno) && !tan.isNull() &&
                tan.toCurrency() > Currency())
                rows.push_back(row);
        }
        return rows;
    }
    // The grid's row whose kno is `kno`, or -1.
    static int rowOfKno(THVMutiDBGrid* grid, std::int32_t kno) {
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->rowValues(row).at(uKno).toInteger() == kno) return row;
        return -1;
    }
    // `keys` typed into the cell of `grid` at `row`, `col` after a click on it, the editor left
    // open.
    static void typeInto(THVMutiDBGrid* grid, int row, int col, const QString& keys) {
        grid->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(grid->window()));
        const QRect r = grid->visualRect(grid->model()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
        for (const QChar c : keys) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    // Step ⑥ with the mechanical breakdown generated: its grid, the quantity column and the rows
    // of the section totals (sectionRows).
    struct Generated {
        TUchi* page = nullptr;
        THVMutiDBGrid* grid = nullptr;
        int suCol = -1;
        std::vector<int> sections;
    };
    Generated generatedMechanical() {
        rec.defaultAnswer = Answer::Yes;  // the question generates the breakdown
        Generated g;
        g.page = enterStep6();
        if (!g.page) return g;
        g.grid = g.page->HVMutiDBGrid4;
        g.suCol = shownColumn(*g.grid, "su");
        g.sections = sectionRows(g.grid);
        return g;
    }
    // The first sheet of the mechanical breakdown's workbook as xls出力 writes it (empty when it
    // was not written).
    QMap<QString, QString> exportedMechanical(TUchi* page) {
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("Uchiwake_K.xlsx"));
        if (ravelo::testing::exportTo(page->SpdBtnXLS, file, rec) != file) return {};
        return testsupport::readFirstSheet(file);
    }
    // The pages of the preview that `button` opens, the preview closed again.
    static PrintPagination previewedBy(TUchi* page, QPushButton* button) {
        PrintPagination pages;
        page->onPreview = [&pages](TForm_PR1& f) {
            QTimer::singleShot(0, &f, [&f, &pages] {
                pages = f.pagination();
                f.BitBtnClose->click();
            });
        };
        QTest::mouseClick(button, Qt::LeftButton);
        page->onPreview = nullptr;
        return pages;
    }
};

void TestUchiPage::init() {
    QVERIFY(startShown());
}

void TestUchiPage::cleanup() {
    stopProgram();
}

void TestUchiPage::firstPaintAsksForTheRestoredPage_data() {
    QTest::addColumn<int>("pageIdx");
    QTest::addColumn<int>("questions");  // 1 mechanical, 2 electrical, 3 both in that order
    QTest::newRow("mechanical page") << 0 << 1;
    QTest::newRow("hidden second view") << 1 << 1;
    QTest::newRow("electrical page") << 2 << 2;
    QTest::newRow("outline page") << 3 << 3;
}

void TestUchiPage::firstPaintAsksForTheRestoredPage() {
    QFETCH(int, pageIdx);
    QFETCH(int, questions);
    Project& p = program->project();
    p.UchiPageIdx = pageIdx;
    rec.defaultAnswer = Answer::No;
    TUchi* page = enterStep6();
    QVERIFY(page);
    QCOMPARE(page->PageControl2->currentIndex(), pageIdx);
    QVERIFY(!page->PageControl2->isTabVisible(TUchi::pgMechanical2));
    QCOMPARE(page->question().PaintFlg, 2);
    std::vector<std::string> expected;
    if (questions & 1) expected.push_back(mechQ());
    if (questions & 2) expected.push_back(elecQ());
    QCOMPARE(rec.questions, expected);
    QCOMPARE(p.UchiPiFlag, (questions & 1) ? 3 : 0);
    QCOMPARE(p.UchiDenFlag, (questions & 2) ? 3 : 0);
    // Further paints ask nothing more.
    page->runPaintSteps();
    QCOMPARE(rec.questions, expected);
}

void TestUchiPage::noLeavesTheFlagSetUntilTheNextChange() {
    Project& p = program->project();
    rec.defaultAnswer = Answer::No;
    enterStep6();
    QCOMPARE(rec.questions.size(), std::size_t(1));
    QCOMPARE(p.UchiPiFlag, 3);
    QCOMPARE(dm().DSetUchiPi.recordCount(), 0);  // No generated nothing
    leaveStep6();
    enterStep6();
    QCOMPARE(rec.questions.size(), std::size_t(1));
    // An input change makes it ask again.
    leaveStep6();
    program->mainForm().SetHenkoAri();
    enterStep6();
    QCOMPARE(rec.questions.size(), std::size_t(2));
}

void TestUchiPage::selectingAPageAsksItsDiscipline() {
    Project& p = program->project();
    p.UchiPageIdx = 2;
    rec.defaultAnswer = Answer::No;
    TUchi* page = enterStep6();
    QCOMPARE(rec.questions, std::vector<std::string>{elecQ()});
    page->PageControl2->setCurrentIndex(TUchi::pgMechanical);
    QCOMPARE(rec.questions, (std::vector<std::string>{elecQ(), mechQ()}));
    // The large-item view was set before the question.
    QVERIFY(dm().DSetUchiPi.filtered());
    QCOMPARE(p.SumKnoP3, kSumKnoP3);
    page->PageControl2->setCurrentIndex(TUchi::pgOutline);
    QCOMPARE(rec.questions.size(), std::size_t(2));
    if (qEnvironmentVariableIsSet("RAVELO_SHOTS"))
        program->mainForm().grab().save(qEnvironmentVariable("RAVELO_SHOTS") +
                                        QStringLiteral("/outline_tab.png"));
}

void TestUchiPage::generationLeavesFlagsAndClosesTheCatalogue() {
    Project& p = program->project();
    rec.defaultAnswer = Answer::No;
    TUchi* page = enterStep6();
    p.UchiPiFlag = 0;  // as if an input had changed while the page was open
    p.UchiDenFlag = 0;
    page->SpdBtnSei1->click();
    QCOMPARE(p.UchiPiFlag, 0);
    QCOMPARE(p.UchiDenFlag, 0);
    QVERIFY(!dm().DSetGazo.active());
    Table& pi = dm().DSetUchiPi;
    QVERIFY(pi.recordCount() > 0);
    // The large-item view stays in force after the run and the grid shows it.
    QVERIFY(pi.filtered());
    QCOMPARE(page->HVMutiDBGrid4->model()->rowCount(), pi.recordCount());
    QVERIFY(tanOfKno(pi, 4909) > 0);
    // The generation button draws its own face.
    QCOMPARE(page->SpdBtnSei1->Sytle(), TButtonExStyle::bsOwnerDrawWithFrame);
    const QImage face = page->SpdBtnSei1->grab().toImage();
    QCOMPARE(face.pixelColor(face.width() / 2, 8), QColor(154, 235, 105));
}

void TestUchiPage::eachBuildingUseRunsItsOwnEngines() {
    Project& p = program->project();
    rec.defaultAnswer = Answer::No;
    TUchi* page = enterStep6();
    rec.messages.clear();
    // The electrical generation of housing runs. Without dwelling counts it cannot divide the
    // floor area and says so, keeping the breakdown as it was.
    for (auto& count : p.SuryoTbl[SuryoYotoSu]) count = 0;
    page->SpBtnESaku->click();
    QCOMPARE(rec.messages.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(rec.messages[0])
                .contains(QStringLiteral("電気設備の内訳を作成できませんでした")));
    QVERIFY(!dm().DSetEGazo.active());
    QVERIFY(!dm().DSetZaiE.active());
    QCOMPARE(dm().DSetUchiDen.recordCount(), 0);
    // With the sample dwelling types it writes the breakdown.
    QVERIFY(InitJutaku(p, dm(), rec));
    rec.messages.clear();
    page->SpBtnESaku->click();
    QCOMPARE(rec.messages.size(), std::size_t(0));
    QVERIFY(!dm().DSetEGazo.active());
    QVERIFY(dm().DSetUchiDen.recordCount() > 0);

    // The electrical generation of an office runs the office breakdown.
    p.outline.CmB_yoto = UseJimusho;
    page->SpBtnESaku->click();
    QCOMPARE(rec.messages.size(), std::size_t(0));
    QVERIFY(!dm().DSetEGazo.active());
    QVERIFY(tanOfKno(dm().DSetUchiDen, 6997) > 0);
    QVERIFY(dm().DSetUchiDen.filtered());

    // The mechanical generation of an office runs the office breakdown.
    page->SpdBtnSei1->click();
    QCOMPARE(rec.messages.size(), std::size_t(0));
    QVERIFY(dm().DSetUchiPi.recordCount() > 0);
    QVERIFY(!dm().DSetGazo.active());

    // Another building use runs nothing and says nothing.
    const int rows = dm().DSetUchiPi.recordCount();
    p.outline.CmB_yoto = 5;
    page->SpdBtnSei1->click();
    page->SpBtnESaku->click();
    QCOMPARE(rec.messages.size(), std::size_t(0));
    QCOMPARE(dm().DSetUchiPi.recordCount(), rows);
}

void TestUchiPage::deletingARowRetotals() {
    rec.defaultAnswer = Answer::Yes;  // the question generates the breakdown
    TUchi* page = enterStep6();
    Table& pi = dm().DSetUchiPi;
    const double grand = tanOfKno(pi, 4909);
    // The first section total with an amount.
    std::int32_t section = 0;
    for (const BreakdownLine& l : readBreakdownView(pi))
        if (!section && l.kno && *l.kno % 10 == 7 && *l.kno != kSumKnoP1 && *l.kno != kSumKnoP2 &&
            l.tan && l.tan->toDouble() > 0)
            section = *l.kno;
    QVERIFY(section != 0);
    const double hot = tanOfKno(pi, section);
    THVMutiDBGrid* grid = page->HVMutiDBGrid4;
    int row = 0;
    while (grid->rowValues(row).at(uKno).toInteger() != section) ++row;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, 4));
    rec.questions.clear();
    rec.questionButtons.clear();
    rec.answers = {Answer::Cancel};
    grid->keyDown(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(rec.questions, std::vector<std::string>{kDeleteRowQuestion});
    QCOMPARE(rec.questionButtons, std::vector<Buttons>{Buttons::OkCancel});  // as every data grid
    QCOMPARE(tanOfKno(pi, section), hot);
    grid->keyDown(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(tanOfKno(pi, section), -1.0);
    QTRY_COMPARE(tanOfKno(pi, 4909), grand - hot);
}

void TestUchiPage::enterAfterAnEditKeepsTheColumn() {
    rec.defaultAnswer = Answer::Yes;  // the question generates the breakdown
    TUchi* page = enterStep6();
    QVERIFY(page);
    THVMutiDBGrid* grid = page->HVMutiDBGrid4;
    QVERIFY(grid->model()->rowCount() > 3);
    const int amount = shownColumn(*grid, "tan");
    QVERIFY(amount > 0);
    auto clickCell = [grid](int row, int col) {
        const QRect r = grid->visualRect(grid->model()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    };

    // Enter without a change, then after a real edit: both move down and keep the column.
    clickCell(1, amount);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(grid->currentIndex().row(), 2);
    QCOMPARE(grid->currentIndex().column(), amount);
    for (int col : {amount, 4 /* mei */}) {
        clickCell(1, col);
        for (const QChar c : col == amount ? QStringLiteral("1000") : QStringLiteral("xy"))
            QTest::keyClick(QApplication::focusWidget(),
                            c.toLatin1());  // the editor takes the keys once open
        QVERIFY(grid->editorShown());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(grid->currentIndex().row(), 2);
        QCOMPARE(grid->currentIndex().column(), col);
        QCOMPARE(dm().DSetUchiPi.state(), TableState::Browse);
    }
}

// Section totals typed as very large amounts: the group total shows the figure the totals above
// it add up to, not the Double sum's 871,192,026,999.9601 that would not fit the column and show
// "#".
void TestUchiPage::totalsOfVeryLargeSectionsShowTheirFigures() {
    rec.defaultAnswer = Answer::Yes;  // the question generates the breakdown
    TUchi* page = enterStep6();
    QVERIFY(page);
    THVMutiDBGrid* grid = page->HVMutiDBGrid4;
    Table& pi = dm().DSetUchiPi;
    const int amount = shownColumn(*grid, "tan");
    QVERIFY(amount > 0);
    auto rowOfKno = [&pi](std::int32_t kno) {
        const auto lines = readBreakdownView(pi);
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].kno == kno) return static_cast<int>(i);
        return -1;
    };
    auto typeAmount = [&](std::int32_t kno, const QString& text) {
        const int row = rowOfKno(kno);
        QVERIFY(row >= 0);
        const QRect r = grid->visualRect(grid->model()->index(row, amount));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
        for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QVERIFY(grid->editorShown());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(pi.state(), TableState::Browse);
    };
    typeAmount(2307, QStringLiteral("871192026000.56"));
    typeAmount(2207, QStringLiteral("999.4"));

    // The figure the rows above the group total add up to, each su x tan in currency.
    Currency sum;
    const auto lines = readBreakdownView(pi);
    const int group = rowOfKno(3907);
    QVERIFY(group > 0);
    for (int i = 0; i < group; ++i)
        sum += lines[static_cast<std::size_t>(i)].su.value_or(Currency()) *
               lines[static_cast<std::size_t>(i)].tan.value_or(Currency());
    QCOMPARE(sum.raw() % 100, 0);  // two decimals, as typed
    const QString shown = grid->cellText(group, amount);
    QCOMPARE(shown, displayTextOf(Value::currency(sum), FieldType::Currency));
    QVERIFY(!grid->figureTip(group, amount).isValid());  // drawn whole, not as "#"
    ravelo::test::saveShot(program->mainForm().grab(), QStringLiteral("uchi_large_totals.png"));
}

void TestUchiPage::keysThatCannotMakeANumberAreRefusedWhereTyped_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("tips");  // of the refused keys, in order
    QTest::addColumn<QString>("shown");     // the cell once stored
    const QString letter = QStringLiteral("数字以外は入力できません");
    const QString minus = QStringLiteral("マイナスは先頭にしか入力できません");
    // A figure typed right after a refused key goes on with it ("\b": Backspace, which ends the
    // keys refused and erases nothing more); the figures typed next replace the value put back.
    QTest::newRow("amount: a letter first, a minus inside, a second point")
        << "tan"
        << "a5\b12-3\b12.5.\b12.5"
        << QStringList{letter, letter, minus, minus,
                       QStringLiteral("小数点は一つしか入力できません")}
        << "12.5";
    QTest::newRow("quantity: a letter, a minus at the end")
        << "su"
        << "2x5\b2.5-\b2.5" << QStringList{letter, letter, minus} << "2.5";
    QTest::newRow("amount: a leading minus and full-width figures")
        << "tan" << QStringLiteral("-３０００") << QStringList{} << "-3,000";
    QTest::newRow("quantity: the widest") << "su"
                                          << "-999.9999" << QStringList{} << "-999.9999";
}

// A key that cannot make a number where it is typed into a quantity or an amount of the breakdown
// is refused there: the cell's value from before the edit comes back, whole selected, a tip at the
// cell says why, and the keys typed after it go on with it until Backspace; the rest is taken.
void TestUchiPage::keysThatCannotMakeANumberAreRefusedWhereTyped() {
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QStringList, tips);
    QFETCH(QString, shown);
    rec.defaultAnswer = Answer::Yes;  // the question generates the breakdown
    TUchi* page = enterStep6();
    QVERIFY(page);
    THVMutiDBGrid* grid = page->HVMutiDBGrid4;
    const int col = shownColumn(*grid, field.toStdString());
    QVERIFY(col > 0);
    int row = 0;  // the first section total
    while (grid->rowValues(row).at(uKno).toInteger() % 10 != 7) ++row;
    program->mainForm().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&program->mainForm()));
    const QRect r = grid->visualRect(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    // The cell's value before the edit, which a refused key brings back.
    const QString original = grid->model()->index(row, col).data(Qt::EditRole).toString();
    QStringList told;
    for (const QChar c : keys) {
        if (c == QLatin1Char('\b')) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            continue;
        }
        const Qt::Key key = c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, QString(c),
                            Qt::NoModifier);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        // Refused: the value before the edit back, whole selected, and a tip says why.
        if (editor->text() == original && editor->selectedText() == original) {
            QVERIFY(QToolTip::isVisible());
            told << QToolTip::text();
        }
    }
    QCOMPARE(told, tips);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(dm().DSetUchiPi.state(), TableState::Browse);
    QCOMPARE(grid->cellText(row, col), shown);
    QVERIFY(rec.messages.empty());
}

// A section total whose quantity is typed as 1.5: the page, the preview's pages as they are
// drawn for the printer, and the workbook show the quantity as typed and the row's amount as 1.5
// times its unit amount, so that on each the rows shown add up to the totals shown.
void TestUchiPage::rowsShownAddUpToTheTotalsShownEverywhere() {
    rec.defaultAnswer = Answer::Yes;  // the question generates the breakdown
    TUchi* page = enterStep6();
    QVERIFY(page);
    THVMutiDBGrid* grid = page->HVMutiDBGrid4;
    Table& pi = dm().DSetUchiPi;
    const int suCol = shownColumn(*grid, "su");
    const int amountCol = shownColumn(*grid, "tan");
    int row = 0;  // the first section total with an amount
    for (; row < grid->model()->rowCount(); ++row) {
        const std::int32_t kno = grid->rowValues(row).at(uKno).toInteger();
        const Value tan = grid->rowValues(row).at(uTan);
        if (kno % 10 == 7 && kno != kSumKnoP1 && kno != kSumKnoP2 && kno != kSumKnoP3 &&
            !tan.isNull() && tan.toCurrency() > Currency())
            break;
    }
    QVERIFY(row < grid->model()->rowCount());
    const Currency unit = grid->rowValues(row).at(uTan).toCurrency();
    const QRect r = grid->visualRect(grid->model()->index(row, suCol));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    for (const char c : {'1', '.', '5'}) QTest::keyClick(QApplication::focusWidget(), c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(pi.state(), TableState::Browse);
    const QString amount =
        displayTextOf(Value::currency(Currency::fromRaw(unit.raw() * 3 / 2)), FieldType::Currency);

    // The page.
    std::vector<std::int32_t> knos;
    QStringList shown;
    for (int i = 0; i < grid->model()->rowCount(); ++i) {
        knos.push_back(grid->rowValues(i).at(uKno).toInteger());
        shown << grid->cellText(i, amountCol);
    }
    QCOMPARE(grid->cellText(row, suCol), QStringLiteral("1.5"));
    QCOMPARE(grid->cellText(row, amountCol), amount);
    // The cell edits the unit amount; its tip names it.
    QCOMPARE(grid->figureTip(row, amountCol).toString(),
             QStringLiteral("単価 %1 × 数量 1.5")
                 .arg(displayTextOf(Value::currency(unit), FieldType::Currency)));
    QVERIFY2(addsUp(knos, shown).isEmpty(),
             qPrintable(QStringLiteral("page: ") + addsUp(knos, shown)));
    ravelo::test::saveShot(program->mainForm().grab(), QStringLiteral("uchi_quantity_1_5.png"));

    // The preview's pages, drawn as the printer gets them.
    PrintPagination pages;
    page->onPreview = [&pages](TForm_PR1& f) {
        QTimer::singleShot(0, &f, [&f, &pages] {
            pages = f.pagination();
            f.BitBtnClose->click();
        });
    };
    QTest::mouseClick(page->SpdBtnPreVew, Qt::LeftButton);
    page->onPreview = nullptr;
    QCOMPARE(pages.recordCount(), static_cast<int>(knos.size()));
    using G = PrintGeometry;
    const QStringList printed = printedColumn(pages, pcKin);
    QCOMPARE(printedColumn(pages, pcSu).value(row), QStringLiteral("1.5"));
    QCOMPARE(printed.value(row), amount);
    QVERIFY2(addsUp(knos, printed).isEmpty(),
             qPrintable(QStringLiteral("paper: ") + addsUp(knos, printed)));
    ravelo::test::saveShot(QPixmap::fromImage(BreakdownPageRenderer::renderImage(
                               pages.header(), pages.page(1), 100, QSize(G::pageWidth, 600))),
                           QStringLiteral("uchi_quantity_1_5_paper.png"));

    // The workbook.
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("Uchiwake_K.xlsx"));
    QCOMPARE(ravelo::testing::exportTo(page->SpdBtnXLS, file, rec), file);
    const QMap<QString, QString> sheet = testsupport::readFirstSheet(file);
    QStringList exported;
    for (int i = 0; i < static_cast<int>(knos.size()); ++i)
        exported << sheet.value(QStringLiteral("F%1").arg(i + 4));
    QCOMPARE(sheet.value(QStringLiteral("E%1").arg(row + 4)), QStringLiteral("1.5"));
    QCOMPARE(readFigure(exported.value(row)), readFigure(amount));
    QVERIFY2(addsUp(knos, exported).isEmpty(),
             qPrintable(QStringLiteral("workbook: ") + addsUp(knos, exported)));
}

// The row of the section with the largest amount (not a group total, which the re-total writes).
int largestSectionRow(THVMutiDBGrid& grid) {
    int row = 0;
    for (int i = 0; i < grid.model()->rowCount(); ++i) {
        const Value tan = grid.rowValues(i).at(uTan);
        const std::int32_t kno = grid.rowValues(i).at(uKno).toInteger();
        if (kno % 10 == 7 && kno != kSumKnoP1 && kno != kSumKnoP2 && kno != kSumKnoP3 &&
            !tan.isNull() && tan.toCurrency() > grid.rowValues(row).at(uTan).toCurrency())
            row = i;
    }
    return row;
}

void TestUchiPage::aPasteIntoANumberCellIsJudgedWhereItIsMade_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");   // typed before the paste; none: the value selected
    QTest::addColumn<QString>("pasted");  // by Ctrl+V
    QTest::addColumn<QString>("tip");     // none: taken
    QTest::addColumn<QString>("stored");  // the cell once stored; none: its value from before
    const QString letter = QStringLiteral("数字以外は入力できません");
    // Text that cannot make a number is refused where it is pasted, with the tip a key of it
    // typed would have (not the text cells' 「改行・タブは空白にしました」 and a box at Enter).
    QTest::newRow("quantity: 5, then 1.5<tab>2.5") << "su"
                                                   << "5"
                                                   << "1.5\t2.5" << letter << "";
    QTest::newRow("amount: abc") << "tan"
                                 << ""
                                 << "abc" << letter << "";
    QTest::newRow("quantity: x1") << "su"
                                  << ""
                                  << "x1" << letter << "";
    // A figure beyond what its cell holds is refused whole where it is pasted.
    QTest::newRow("amount: beyond an amount's range")
        << "tan"
        << ""
        << "9999999999999999"
        << QStringLiteral(
               "-922,337,203,685,477.5807 ～ 922,337,203,685,477.5807 の範囲で入力して下さい")
        << "";
    QTest::newRow("quantity: beyond its range")
        << "su"
        << ""
        << "100000000000" << QStringLiteral("-999.9999 ～ 999.9999 の範囲で入力して下さい") << "";
    QTest::newRow("quantity: a fifth decimal")
        << "su"
        << ""
        << "0.00001" << QStringLiteral("小数は 4 桁までしか入力できません") << "";
    // An amount keeps four decimals, as a quantity does: a fifth is refused, never rounded.
    QTest::newRow("amount: a fifth decimal")
        << "tan"
        << ""
        << "100.12345" << QStringLiteral("小数は 4 桁までしか入力できません") << "";
    QTest::newRow("amount: 0.00005")
        << "tan"
        << ""
        << "0.00005" << QStringLiteral("小数は 4 桁までしか入力できません") << "";
    QTest::newRow("amount: its total overflows")
        << "tan"
        << ""
        << "922337203685000" << QStringLiteral("合計の金額が桁あふれします") << "";
    // A sheet's cell copied ends with a line break, which is no part of its value.
    QTest::newRow("quantity: 2.5 and a line break") << "su"
                                                    << ""
                                                    << "2.5\n"
                                                    << ""
                                                    << "2.5";
}

// A text pasted into a quantity or amount of the section with the largest amount is judged where
// it is pasted, as its characters typed would be: refused whole with the number cell's tip, the
// editor showing the cell's value from before the edit, or taken; Enter then stores the row with
// no message.
void TestUchiPage::aPasteIntoANumberCellIsJudgedWhereItIsMade() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, tip);
    QFETCH(QString, stored);
    rec.defaultAnswer = Answer::Yes;  // the question generates the breakdown
    TUchi* page = enterStep6();
    QVERIFY(page);
    THVMutiDBGrid* grid = page->HVMutiDBGrid4;
    Table& pi = dm().DSetUchiPi;
    const int col = shownColumn(*grid, field.toStdString());
    QVERIFY(col > 0);
    QTRY_VERIFY(tanOfKno(pi, kSumKnoP3) > 0);
    const int row = largestSectionRow(*grid);
    QVERIFY(grid->rowValues(row).at(uTan).toCurrency() > Currency::fromLongDouble(10000));
    const QString before = grid->cellText(row, col);
    const QString original = grid->model()->index(row, col).data(Qt::EditRole).toString();
    rec.messages.clear();
    // Message boxes of the grid's own, if any, are counted too.
    const ravelo::testing::ModalAnswerer boxes;
    const QRect r = grid->visualRect(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    if (typed.isEmpty()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    } else {
        for (const QChar c : typed) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    QVERIFY(grid->editorShown());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QToolTip::hideText();
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    if (tip.isEmpty()) {
        QCOMPARE(editor->text(), pasted.trimmed());
    } else {
        QCOMPARE(editor->text(), original);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(pi.state(), TableState::Browse);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(!grid->editorShown());
    QCOMPARE(grid->cellText(row, col), stored.isEmpty() ? before : stored);
    QCOMPARE(rec.messages, std::vector<std::string>{});
    QCOMPARE(boxes.texts, QStringList{});
}

// A quantity pasted beyond its range is refused whole, and the keys typed after it go on with it;
// a click in the editor ends them: a figure typed then is taken.
void TestUchiPage::aClickEndsTheKeysRefusedWithAPastedValue() {
    rec.defaultAnswer = Answer::Yes;
    TUchi* page = enterStep6();
    QVERIFY(page);
    THVMutiDBGrid* grid = page->HVMutiDBGrid4;
    const int col = shownColumn(*grid, "su");
    QVERIFY(col > 0);
    QTRY_VERIFY(tanOfKno(dm().DSetUchiPi, kSumKnoP3) > 0);
    const int row = largestSectionRow(*grid);
    const QRect r = grid->visualRect(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_1);
    QCOMPARE(editor->text(), QStringLiteral("1"));
    const QString beyond = QStringLiteral("-999.9999 ～ 999.9999 の範囲で入力して下さい");
    QApplication::clipboard()->setText(QStringLiteral("100000000000"));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor->text(), QStringLiteral("1"));
    QCOMPARE(QToolTip::text(), beyond);
    // A key after it goes with it.
    QTest::keyClick(editor, Qt::Key_2);
    QCOMPARE(editor->text(), QStringLiteral("1"));
    // A click ends them (the editor's first click selects its value): 3 typed then is taken.
    QTest::mouseClick(editor, Qt::LeftButton, {},
                      QPoint(editor->width() - 2, editor->height() / 2));
    QToolTip::hideText();
    QTest::keyClick(editor, Qt::Key_3);
    QVERIFY(!QToolTip::isVisible());
    QVERIFY(editor->text().endsWith(QLatin1Char('3')));
    QTest::keyClick(editor, Qt::Key_Escape);
}

void TestUchiPage::previewOfARowStillBeingEdited() {
    // An amount typed into a row that is not yet stored (the preview button takes no focus): the
    // preview shows the grand total that follows from it.
    rec.defaultAnswer = Answer::Yes;
    TUchi* page = enterStep6();
    QVERIFY(page);
    Table& pi = dm().DSetUchiPi;
    const double grand = tanOfKno(pi, kSumKnoP3);
    QVERIFY(pi.locate("kno", Value::integer(2307)));
    const double water = pi.field("tan").asFloat();
    pi.edit();
    pi.field("tan").setFloat(water + 1000);
    double previewed = -1;
    page->onPreview = [&](TForm_PR1& f) {
        QTimer::singleShot(0, &f, [&f, &previewed] {
            for (const BreakdownLine& l : f.pagination().lines())
                if (l.kno && *l.kno == kSumKnoP3) previewed = l.tan ? l.tan->toDouble() : 0.0;
            f.BitBtnClose->click();
        });
    };
    QTest::mouseClick(page->SpdBtnPreVew, Qt::LeftButton);
    QCOMPARE(previewed, grand + 1000);
    QCOMPARE(pi.state(), TableState::Browse);
}

// A quantity typed and not yet confirmed (no Enter, the cell's editor still open) is taken by the
// preview and its print-out as by the workbook: the row shows it and the totals count it. The
// buttons take no focus, so the editor is open when each is clicked.
void TestUchiPage::previewPrintAndWorkbookTakeTheValueBeingTyped() {
    const auto [page, grid, suCol, sections] = generatedMechanical();
    QVERIFY(page);
    QVERIFY(sections.size() >= 2);
    const int row = sections[1];
    const Currency unit = grid->rowValues(row).at(uTan).toCurrency();
    const double grand = tanOfKno(dm().DSetUchiPi, kSumKnoP3);
    const QString withThree = displayTextOf(
        Value::currency(Currency::fromLongDouble(grand) + unit + unit), FieldType::Currency);

    typeInto(grid, row, suCol, QStringLiteral("3"));
    QVERIFY(grid->editorShown());
    const PrintPagination pages = previewedBy(page, page->SpdBtnPreVew);
    QCOMPARE(printedColumn(pages, pcSu).value(row), QStringLiteral("3"));
    QCOMPARE(printedColumn(pages, pcKin).value(rowOfKno(grid, kSumKnoP3)), withThree);
    QVERIFY(rec.messages.empty());

    // Typed again, and the workbook written with the editor open.
    typeInto(grid, row, suCol, QStringLiteral("2"));
    QVERIFY(grid->editorShown());
    const QMap<QString, QString> sheet = exportedMechanical(page);
    QCOMPARE(sheet.value(QStringLiteral("E%1").arg(row + 4)), QStringLiteral("2"));
    QCOMPARE(readFigure(sheet.value(QStringLiteral("F%1").arg(rowOfKno(grid, kSumKnoP3) + 4))),
             std::optional<Currency>(Currency::fromLongDouble(grand) + unit));
}

// The widest quantities the page takes, typed by keys, are shown whole on the page, in the
// preview's pages as the printer gets them, and in the workbook.
void TestUchiPage::theWidestQuantitiesAreShownWholeEverywhere() {
    const auto [page, grid, suCol, sections] = generatedMechanical();
    QVERIFY(page);
    QVERIFY(sections.size() >= 3);
    const QStringList widest = {QStringLiteral("-999.9999"), QStringLiteral("123.4567"),
                                QStringLiteral("12.3456")};
    for (int i = 0; i < widest.size(); ++i) {
        typeInto(grid, sections[static_cast<std::size_t>(i)], suCol, widest[i]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(dm().DSetUchiPi.state(), TableState::Browse);
    }
    QVERIFY(rec.messages.empty());
    const PrintPagination pages = previewedBy(page, page->SpdBtnPreVew);
    const QStringList printed = printedColumn(pages, pcSu);
    const QMap<QString, QString> sheet = exportedMechanical(page);
    for (int i = 0; i < widest.size(); ++i) {
        const int row = sections[static_cast<std::size_t>(i)];
        QCOMPARE(grid->cellText(row, suCol), widest[i]);
        QVERIFY2(!grid->figureTip(row, suCol).isValid(), qPrintable(widest[i]));  // not "#"
        QCOMPARE(printed.value(row), widest[i]);
        QCOMPARE(sheet.value(QStringLiteral("E%1").arg(row + 4)), widest[i]);
    }
    ravelo::test::saveShot(program->mainForm().grab(),
                           QStringLiteral("uchi_widest_quantities.png"));
    ravelo::test::saveShot(grid->grab(), QStringLiteral("uchi_widest_quantities_grid.png"));
    using G = PrintGeometry;
    for (int zoom : {100, 60})
        ravelo::test::saveShot(
            QPixmap::fromImage(BreakdownPageRenderer::renderImage(
                pages.header(), pages.page(1), zoom, QSize(G::pageWidth, 500) * zoom / 100,
                program->mainForm().devicePixelRatioF())),
            QStringLiteral("uchi_widest_quantities_paper_%1.png").arg(zoom));
}

// A group or grand total holds the sum of the rows above it, which a quantity would not change:
// its quantity cell takes no key (a tip at the cell says so) and shows no quantity, also one that
// a breakdown of an earlier version holds, on the page, on paper and in the workbook.
void TestUchiPage::aTotalsQuantityIsNeitherTypedNorShown() {
    rec.defaultAnswer = Answer::Yes;  // the question generates the breakdown
    TUchi* page = enterStep6();
    QVERIFY(page);
    THVMutiDBGrid* grid = page->HVMutiDBGrid4;
    const int suCol = shownColumn(*grid, "su");
    Table& pi = dm().DSetUchiPi;
    const double grand = tanOfKno(pi, kSumKnoP3);
    // The electrical breakdown too, generated when its tab is shown.
    ravelo::testing::clickTab(page->PageControl2, TUchi::pgElectrical);
    THVMutiDBGrid* elec = page->HVMutiDBGrid20;
    QTRY_VERIFY(rowOfKno(elec, kSumKnoE) >= 0);
    const struct {
        THVMutiDBGrid* grid;
        std::int32_t kno;
    } totals[] = {{grid, kSumKnoP1}, {grid, kSumKnoP2}, {grid, kSumKnoP3}, {elec, kSumKnoE}};
    for (const auto& total : totals) {
        ravelo::testing::clickTabHolding(page->PageControl2, total.grid);
        const int row = rowOfKno(total.grid, total.kno);
        QVERIFY(row >= 0);
        for (const Qt::Key key : {Qt::Key_3, Qt::Key_F2}) {
            QToolTip::hideText();
            typeInto(total.grid, row, suCol, QString());
            QTest::keyClick(QApplication::focusWidget(), key);
            QVERIFY(!total.grid->editorShown());
            QVERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), QStringLiteral("合計の行には数量を入力できません"));
        }
        QCOMPARE(total.grid->cellText(row, suCol), QString());
    }
    QCOMPARE(pi.state(), TableState::Browse);
    QCOMPARE(dm().DSetUchiDen.state(), TableState::Browse);
    QCOMPARE(tanOfKno(pi, kSumKnoP3), grand);
    ravelo::testing::clickTab(page->PageControl2, TUchi::pgMechanical);

    // A quantity that an earlier version let the grand total hold is shown nowhere.
    QVERIFY(pi.locate("kno", Value::integer(kSumKnoP3)));
    pi.edit();
    pi.field("su").setValue(Value::text("3"));
    pi.post();
    const int row = rowOfKno(grid, kSumKnoP3);
    QCOMPARE(grid->cellText(row, suCol), QString());
    QCOMPARE(printedColumn(previewedBy(page, page->SpdBtnPreVew), pcSu).value(row), QString());
    const QMap<QString, QString> sheet = exportedMechanical(page);
    QVERIFY(!sheet.isEmpty());
    QCOMPARE(sheet.value(QStringLiteral("E%1").arg(row + 4)), QString());
}

void TestUchiPage::backReleasesThePageAndKeepsItsIndexes() {
    Project& p = program->project();
    TMainForm& w = program->mainForm();
    p.UchiPageIdx = 3;
    p.ReservedPageIdx = {4, 5, 6};
    rec.defaultAnswer = Answer::No;
    TUchi* page = enterStep6();
    page->PageControl10->setCurrentIndex(2);
    QCOMPARE(p.UchiGaiPageIdx, 2);
    QTest::mouseClick(page->SpeedBtn6B, Qt::LeftButton);
    QVERIFY(w.heldPage(6) == nullptr);
    QVERIFY(w.heldPage(5) != nullptr);
    QVERIFY(w.stepButton(5)->font().bold());
    QCOMPARE(p.UchiPageIdx, 3);
    QCOMPARE(p.UchiGaiPageIdx, 2);
    QCOMPARE(p.ReservedPageIdx, (std::array<int, 3>{0, 0, 0}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Back on step ⑥ the outline page and its electrical page are shown again.
    page = enterStep6();
    QCOMPARE(page->PageControl2->currentIndex(), 3);
    QCOMPARE(page->PageControl10->currentIndex(), 2);
}

// The hints of the three export buttons, in the status bar while the mouse rests on them and as
// their tooltips, say what they write and ask for no spreadsheet program: the program writes the
// workbooks itself.
void TestUchiPage::exportButtonsSayWhatTheyWrite() {
    rec.defaultAnswer = Answer::No;
    TUchi* page = enterStep6();
    QVERIFY(page);
    TMainForm& w = program->mainForm();
    const struct {
        QPushButton* button;
        const char* hint;
    } cases[] = {
        {page->SpdBtnXLS, " 給排水と 空調 設備の内訳ファイルを、 XLSファイルで出力します。"},
        {page->SpdBtnXLS2, " 電気 設備の内訳ファイルを、 XLSファイルで出力します。"},
        {page->SpeedButton1, "  XLS形式ファイルで出力します。"},
    };
    for (const auto& c : cases) {
        ravelo::testing::clickTabHolding(page->PageControl2, c.button);
        QVERIFY(c.button->isVisible());
        QTest::mouseMove(c.button);
        QCoreApplication::processEvents();
        QCOMPARE(w.statusText(), QString::fromUtf8(c.hint));
        QCOMPARE(c.button->toolTip(), QString::fromUtf8(c.hint));
    }
}

// The save dialog of xls出力 offers its file in the folder the last export of the run went to,
// whichever of the three export buttons (mechanical, electrical, outlines) is pressed, not one
// that refused the workbook; before any, in the current folder.
void TestUchiPage::eachExportDialogStartsWhereTheLastExportWent() {
    TUchi* page = generatedMechanical().page;
    QVERIFY(page);
    rec.defaultAnswer = Answer::No;  // the electrical tab does not generate its breakdown
    QTemporaryDir out;
    const QString folder = QDir::cleanPath(out.filePath(QStringLiteral("見積 出力")));
    QVERIFY(QDir().mkpath(folder));
    QStringList offered;
    auto offeredBy = [&](QPushButton* button) {
        ravelo::testing::clickTabHolding(page->PageControl2, button);
        ravelo::testing::onNextModal<QFileDialog>([&offered](QFileDialog* d) {
            offered << QDir::cleanPath(d->directory().absolutePath());
            QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
        });
        QTest::mouseClick(button, Qt::LeftButton);
    };
    offeredBy(page->SpdBtnXLS);
    ravelo::testing::clickTabHolding(page->PageControl2, page->SpdBtnXLS);
    const QString file = folder + QStringLiteral("/Uchiwake_K.xlsx");
    QCOMPARE(ravelo::testing::exportTo(page->SpdBtnXLS, file, rec), file);
    // An export the folder chosen refuses (its workbook there marked read-only, replacing it
    // confirmed) leaves the dialog where the last workbook went.
    const QString refused = QDir::cleanPath(out.filePath(QStringLiteral("refused")));
    QVERIFY(QDir().mkpath(refused));
    const QString lockedFile = refused + QStringLiteral("/Uchiwake_K.xlsx");
    {
        QFile locked(lockedFile);
        QVERIFY(locked.open(QIODevice::WriteOnly));
        locked.write("old");
    }
    QVERIFY(QFile::setPermissions(lockedFile, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    ravelo::testing::onNextModal<QMessageBox>(
        [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); });
    QCOMPARE(ravelo::testing::exportTo(page->SpdBtnXLS, lockedFile, rec), QString());
    QVERIFY(QString::fromStdString(rec.messages.back()).contains(lockedFile));
    offeredBy(page->SpdBtnXLS2);
    offeredBy(page->SpeedButton1);
    offeredBy(page->SpdBtnXLS);
    QCOMPARE(offered, (QStringList{QDir::cleanPath(QDir::currentPath()), folder, folder, folder}));
}

// A value refused when its row is stored, told in the program's modal message box: afterwards the
// cell shows what it held, out of edit mode, and the keys reach the window again: Ctrl+N asks
// for a new project, as it does anywhere else.
void TestUchiPage::shortcutsWorkAfterARefusedValue() {
    stopProgram();
    dir = std::make_unique<QTemporaryDir>();
    root = ravelo::testing::withDefaultData(*dir);
    ModalMessages ui;
    ui.defaultAnswer = Answer::Yes;  // the question generates the breakdown
    program = ravelo::testing::showProgram(root, &ui);
    QVERIFY(program);
    TUchi* page = enterStep6();
    QVERIFY(page);
    THVMutiDBGrid* grid = page->HVMutiDBGrid4;
    const int col = shownColumn(*grid, "tan");
    QVERIFY(col > 0);
    const int row = 2;
    const QString before = grid->cellText(row, col);
    const ravelo::testing::ModalAnswerer boxes;
    const QRect r = grid->visualRect(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    // A minus alone (an amount may be negative) gets past the keys and is refused when stored.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus, Qt::NoModifier);
    QVERIFY(grid->editorShown());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts[0].contains(QStringLiteral("は数値ではありません")),
             qPrintable(boxes.texts[0]));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!grid->editorShown());
    QCOMPARE(grid->cellText(row, col), before);

    // The keys go where the focus is, in the active window (none when nothing has it).
    QTRY_VERIFY(program->mainForm().isActiveWindow());
    const std::size_t asked = ui.questions.size();
    ui.defaultAnswer = Answer::No;  // the new-project question keeps the project
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : static_cast<QWidget*>(&program->mainForm()), Qt::Key_N,
                    Qt::ControlModifier);
    QCOMPARE(ui.questions.size(), asked + 1);
    QVERIFY(QString::fromStdString(ui.questions.back()).contains(QStringLiteral("初期化")));
}

// The breakdown grid scrolls by whole rows, by the wheel, by the keys and by its scroll bar: the
// row at its top is shown whole, never cut.
void TestUchiPage::theGridScrollsByWholeRows() {
    QVERIFY(startShown(QSize(798, 578)));  // the window at its smallest
    const auto [page, grid, suCol, sections] = generatedMechanical();
    QVERIFY(page);
    QScrollBar* bar = grid->verticalScrollBar();
    QVERIFY2(bar->maximum() > 0, "every row shown at once");
    QTRY_VERIFY(bar->isVisible());
    // The top row begins at the top of the grid's view.
    auto topRowWhole = [grid]() -> QString {
        const int top = grid->rowAt(0);
        const int y = grid->rowViewportPosition(top);
        return y == 0 ? QString() : QStringLiteral("row %1 drawn from %2").arg(top).arg(y);
    };
    // The wheel, one notch at a time, down and back up.
    for (const int notches : {1, 1, 1, -1, -1, -1}) {
        const QPoint at = grid->viewport()->rect().center();
        QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), QPoint(),
                          QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &wheel);
        QVERIFY2(topRowWhole().isEmpty(), qPrintable(topRowWhole()));
    }
    // The keys: down to the last row, a page up, Home.
    const QRect first = grid->visualRect(grid->model()->index(0, 4));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first.center());
    for (int i = 0; i < grid->model()->rowCount(); ++i) {
        QTest::keyClick(grid, Qt::Key_Down);
        QVERIFY2(topRowWhole().isEmpty(), qPrintable(topRowWhole()));
    }
    QCOMPARE(grid->currentIndex().row(), grid->model()->rowCount() - 1);
    ravelo::test::saveShot(program->mainForm().grab(), QStringLiteral("uchi_scrolled_down.png"));
    for (const Qt::Key key : {Qt::Key_PageUp, Qt::Key_Home}) {
        QTest::keyClick(grid, key, key == Qt::Key_Home ? Qt::ControlModifier : Qt::NoModifier);
        QVERIFY2(topRowWhole().isEmpty(), qPrintable(topRowWhole()));
    }
    // The scroll bar: its down arrow clicked, then its groove below the handle, to its end.
    QCOMPARE(bar->value(), 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));
    QCOMPARE(bar->value(), 1);
    QVERIFY2(topRowWhole().isEmpty(), qPrintable(topRowWhole()));
    QStyleOptionSlider opt;  // the parts of the scroll bar as its style draws them
    opt.initFrom(bar);
    opt.orientation = Qt::Vertical;
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    const QRect below =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddPage, bar);
    QVERIFY(!below.isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, below.center());
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY2(topRowWhole().isEmpty(), qPrintable(topRowWhole()));
    ravelo::test::saveShot(program->mainForm().grab(), QStringLiteral("uchi_scrolled_bar.png"));
}

void TestUchiPage::aFigureBeyondItsBoundIsRefusedWhole_data() {
    QTest::addColumn<bool>("electrical");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("first");  // stored first into the first section
    QTest::addColumn<QString>("keys");   // then typed into the second section's
    QTest::addColumn<QString>("tip");    // of the refusal
    const QString range = QStringLiteral(
        "-922,337,203,685,477.5807 ～ 922,337,203,685,477.5807 の範囲で入力して下さい");
    const QString total = QStringLiteral("合計の金額が桁あふれします");
    for (const bool electrical : {false, true}) {
        const char* grid = electrical ? "electrical" : "mechanical";
        QTest::addRow("%s: seventeen nines", grid)
            << electrical << "tan" << QString() << QStringLiteral("99999999999999999") << range;
        QTest::addRow("%s: a second section that would overflow the total", grid)
            << electrical << "tan" << QStringLiteral("900000000000000")
            << QStringLiteral("99999999999999") << total;
    }
    // A quantity keeps four decimals and lies within ±999.9999.
    QTest::newRow("quantity: a fifth decimal")
        << false << "su" << QString() << "2.23456"
        << QStringLiteral("小数は 4 桁までしか入力できません");
    QTest::newRow("quantity: three thousand, and a full-width fifth decimal")
        << false << "su" << QString() << QStringLiteral("3000.1234５")
        << QStringLiteral("-999.9999 ～ 999.9999 の範囲で入力して下さい");
}

// A figure beyond what its cell can hold (an amount beyond an amount's range, or whose row makes a
// total the re-total would write overflow; a quantity with a fifth decimal or beyond ±999.9999) is
// refused whole where it is typed, with a tip at the cell that says why: the cell keeps the value
// it had before the edit began, never the figures typed before the one too many (seventeen 9s
// stored fourteen), the keys after it go on with it, and Enter stores the row with no message, the
// totals re-totalled.
void TestUchiPage::aFigureBeyondItsBoundIsRefusedWhole() {
    QFETCH(bool, electrical);
    QFETCH(QString, field);
    QFETCH(QString, first);
    QFETCH(QString, keys);
    QFETCH(QString, tip);
    const Generated g = generatedMechanical();
    QVERIFY(g.page);
    THVMutiDBGrid* grid = g.grid;
    const Discipline d = electrical ? Discipline::Electrical : Discipline::Mechanical;
    if (electrical) {
        ravelo::testing::clickTab(g.page->PageControl2, TUchi::pgElectrical);
        grid = g.page->HVMutiDBGrid20;
        QTRY_VERIFY(rowOfKno(grid, kSumKnoE) >= 0);
    }
    const int col = shownColumn(*grid, field.toStdString());
    const std::vector<int> sections = sectionRows(grid, d);
    QVERIFY(sections.size() >= 2);
    Table& t = breakdownTable(dm(), d);
    auto enter = [&t] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(t.state(), TableState::Browse);
    };
    if (!first.isEmpty()) {
        typeInto(grid, sections[0], col, first);
        enter();
    }
    rec.messages.clear();
    typeInto(grid, sections[1], col, QString());
    const QString before = grid->model()->index(sections[1], col).data(Qt::EditRole).toString();
    const QString shown = grid->cellText(sections[1], col);
    QToolTip::hideText();
    for (const QChar c : keys) {
        const Qt::Key key = c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, QString(c),
                            Qt::NoModifier);
    }
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), before);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    ravelo::test::saveShot(grid->window()->grab(), QStringLiteral("uchi_amount_refused.png"));
    enter();
    QCOMPARE(grid->cellText(sections[1], col), shown);
    QCOMPARE(rec.messages, std::vector<std::string>{});
    if (field != QLatin1String("tan")) return;
    // The total shown is the one its rows add up to.
    const std::int32_t totalKno = electrical ? kSumKnoE : kSumKnoP3;
    Currency sum;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const std::int32_t kno = grid->rowValues(row).at(uKno).toInteger();
        if (kno % 10 == 7 && !isWrittenTotal(d, kno))
            sum += readFigure(grid->cellText(row, col)).value_or(Currency());
    }
    QCOMPARE(grid->cellText(rowOfKno(grid, totalKno), col),
             displayTextOf(Value::currency(sum), FieldType::Currency));
}

// The grand total's amount is the sum of the rows above it: a key typed into it is refused there,
// with a tip that says why, and Enter on that last row ends any edit there as on any other row: the
// cell shows the total, no editor open; a remark typed into the last row is stored by Enter.
void TestUchiPage::enterOnTheGrandTotalEndsTheEdit() {
    const Generated g = generatedMechanical();
    QVERIFY(g.page);
    ravelo::testing::clickTab(g.page->PageControl2, TUchi::pgElectrical);
    QTRY_VERIFY(rowOfKno(g.page->HVMutiDBGrid20, kSumKnoE) >= 0);
    ravelo::testing::clickTab(g.page->PageControl2, TUchi::pgMechanical);
    const struct {
        THVMutiDBGrid* grid;
        Discipline d;
        std::int32_t kno;
    } totals[] = {{g.grid, Discipline::Mechanical, kSumKnoP3},
                  {g.page->HVMutiDBGrid20, Discipline::Electrical, kSumKnoE}};
    for (const auto& total : totals) {
        ravelo::testing::clickTabHolding(g.page->PageControl2, total.grid);
        THVMutiDBGrid* grid = total.grid;
        const int row = rowOfKno(grid, total.kno);
        QCOMPARE(row, grid->model()->rowCount() - 1);  // the last row
        const int amount = shownColumn(*grid, "tan");
        const QString sum = grid->cellText(row, amount);
        QVERIFY(!sum.isEmpty());
        QToolTip::hideText();
        typeInto(grid, row, amount, QStringLiteral("5"));
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("合計の行には金額を入力できません"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!grid->editorShown());
        QCOMPARE(grid->cellText(row, amount), sum);
        // A remark on the same row: Enter stores it and closes its editor.
        const int remark = shownColumn(*grid, "biko");
        typeInto(grid, row, remark, QStringLiteral("x"));
        QVERIFY(grid->editorShown());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!grid->editorShown());
        Table& t = breakdownTable(dm(), total.d);
        QCOMPARE(t.state(), TableState::Browse);
        QCOMPARE(grid->cellText(row, remark), QStringLiteral("x"));
        QCOMPARE(grid->cellText(row, amount), sum);
        QCOMPARE(grid->currentIndex().row(), row);
    }
    QVERIFY(rec.messages.empty());
}

void TestUchiPage::aClickBelowTheLastRowEditsNoRow_data() {
    QTest::addColumn<bool>("electrical");
    QTest::newRow("mechanical") << false;
    QTest::newRow("electrical") << true;
}

// Right after 内訳生成, a click on the empty area below the last row of the breakdown, then 2, 0
// and Enter: no row changes (the title row keeps its name), the breakdown stays as generated and
// current; a cell clicked afterwards is edited by the keys typed into it.
void TestUchiPage::aClickBelowTheLastRowEditsNoRow() {
    QFETCH(bool, electrical);
    rec.defaultAnswer = Answer::Yes;  // the question of the first paint generates
    TUchi* page = enterStep6();
    QVERIFY(page);
    Project& p = program->project();
    QVERIFY(QTest::qWaitFor([&p] { return p.UchiPiFlag == 3; }));
    if (electrical) ravelo::testing::clickTabHolding(page->PageControl2, page->SpBtnESaku);
    THVMutiDBGrid* grid = electrical ? page->HVMutiDBGrid20 : page->HVMutiDBGrid4;
    grid->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(grid->window()));
    const int meiCol = shownColumn(*grid, "mei");
    auto generate = [&] {
        QTest::mouseClick(electrical ? page->SpBtnESaku : page->SpdBtnSei1, Qt::LeftButton);
        return QTest::qWaitFor(
            [&p, electrical] { return (electrical ? p.UchiDenFlag : p.UchiPiFlag) == 3; });
    };
    QVERIFY(generate());
    QVERIFY(grid->isVisible());
    // A name clicked, then the breakdown generated again: the title row is the current one.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(2, meiCol)).center());
    QVERIFY(generate());
    const int rows = grid->model()->rowCount();
    QVERIFY(rows > 1);
    std::vector<std::vector<Value>> before;
    for (int r = 0; r < rows; ++r) before.push_back(grid->rowValues(r));
    // The last row in view, and the empty area below it (the grid made taller than its rows when
    // they fill it).
    grid->scrollToBottom();
    QCoreApplication::processEvents();
    auto lastBottom = [&] {
        return grid->visualRect(grid->model()->index(rows - 1, meiCol)).bottom();
    };
    if (lastBottom() + 8 >= grid->viewport()->height()) {
        grid->setFixedHeight(grid->height() + 3 * grid->rowHeight(rows - 1));
        grid->scrollToBottom();
        QCoreApplication::processEvents();
    }
    const QPoint below(grid->visualRect(grid->model()->index(rows - 1, meiCol)).center().x(),
                       lastBottom() + 4);
    QVERIFY(below.y() < grid->viewport()->height());
    QVERIFY(!grid->indexAt(below).isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, below);
    for (const char* key : {"2", "0"}) QTest::keyClicks(QApplication::focusWidget(), key);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(grid->model()->rowCount(), rows);
    for (int r = 0; r < rows; ++r)
        QVERIFY2(
            grid->rowValues(r) == before[static_cast<std::size_t>(r)],
            qPrintable(QStringLiteral("row %1 changed: %2")
                           .arg(r)
                           .arg(QString::fromStdString(grid->rowValues(r).at(uMei).toString()))));
    QVERIFY(p.breakdownCurrent(electrical ? 1 : 0));

    grid->scrollToTop();
    QCoreApplication::processEvents();
    const QRect cell = grid->visualRect(grid->model()->index(1, meiCol));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("X"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(grid->rowValues(1).at(uMei).toString(), std::string("X"));
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestUchiPage t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_uchi_page.moc"
