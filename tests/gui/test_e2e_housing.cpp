// A housing project from start to finish through the real main window, by clicks and keys only:
// the outline of step ① and the floor areas of step ② (a dwelling count changed) typed, the
// automatic setting; on steps ③, ④ and ⑤ one value typed on a page and the pages left by their
// next buttons; on step ⑥ both breakdowns with their out-of-date questions, an edit re-totalled at
// once, the print preview printed to PDF, the workbook export; the outlines composed with them, one
// edited, a row inserted and deleted, previewed, printed to PDF and exported as both workbooks; the
// project saved and opened again with its breakdown intact, and both breakdowns and the outlines
// generated again after the open with the same figures as before the save.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "core/breakdown/pagination.h"
#include "core/breakdown/retotal.h"
#include "core/model/project.h"
#include "core/num/parse.h"
#include "core/tables/data_module.h"
#include "gui/controls/button_ex.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/output/breakdown_preview.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/eisei_page.h"
#include "gui/pages/floor_page.h"
#include "gui/pages/kucho_page.h"
#include "gui/pages/outline_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/breakdown_support.h"
#include "support/outline_support.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "support/xlsx_read.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;

namespace {

int rowOfKno(Table& t, std::int32_t kno) {
    const auto lines = readBreakdownView(t);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kno && *lines[i].kno == kno) return static_cast<int>(i);
    return -1;
}

// Selects a page of step ⑥ by clicking its tab.
void clickTab(TUchi* page, int index) {
    ravelo::testing::clickTab(page->PageControl2, index);
    QCOMPARE(page->PageControl2->currentIndex(), index);
}

}  // namespace

class TestE2eHousing : public QObject {
    Q_OBJECT
  private slots:
    void housingProjectByTheNextButtonsToPrintExportSaveOpenAndGenerateAgain();
};

void TestE2eHousing::housingProjectByTheNextButtonsToPrintExportSaveOpenAndGenerateAgain() {
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    TDM1& dm = program->dataModule();
    w.resize(1000, 640);

    // ---- step ①: the project name, then on to step ②.
    auto* outline = w.findChild<gui::OutlinePage*>();
    QVERIFY(outline);
    outline->Et_Bkn->setFocus();
    outline->Et_Bkn->insert(QStringLiteral("試験 集合住宅"));
    QTest::keyClick(outline->Et_Bkn, Qt::Key_Return);
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QCOMPARE(p.outline.Et_Bkn, std::string("試験 集合住宅"));

    // ---- step ②: a dwelling count of the sample floor plan changed (so the project is not the
    //      sample any more), then leaving it runs the automatic setting.
    auto* floors = w.findChild<gui::FloorPage*>();
    QVERIFY(floors);
    TMutiMOStringGrid* fg = floors->MutiMOGrid1;
    const std::string oldCount = p.MutiMOGrid1.cell(3, 3);
    QTest::mouseClick(fg->viewport(), Qt::LeftButton, {},
                      fg->cellRect(3, 3).center());  // its editor
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("24"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(p.MutiMOGrid1.cell(3, 3), std::string("24"));
    QVERIFY(oldCount != "24");
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    QCOMPARE(p.StageFlg[3], 1);
    QVERIFY(p.KyuhaiRec.Yosui > 0);
    QCOMPARE(p.UchiPiFlag, 0);

    // ---- step ③: a pump head of 45 m typed on the fire-fighting tab.
    auto* eisei = qobject_cast<TEisei*>(w.heldPage(3));
    QVERIFY(eisei);
    QTRY_VERIFY(eisei->isVisible());
    QVERIFY(eisei->PageControl3->isTabVisible(pages::tabShoka));
    clickTab(eisei->PageControl3, pages::tabShoka);
    QCOMPARE(eisei->PageControl3->currentIndex(), static_cast<int>(pages::tabShoka));
    QVERIFY(p.KyuhaiRec.XYotei != 45);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(eisei->SaNmXyotei, Qt::LeftButton);
    for (int i = 0; i < 6; ++i) QTest::keyClick(eisei->SaNmXyotei, Qt::Key_Backspace);
    QTest::keyClicks(eisei->SaNmXyotei, QStringLiteral("45"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // the entry ended
    QCOMPARE(p.XPumpCode, 3244);                                   // 300 L/min at 45 m
    QVERIFY(clickNextTo(w, 4));
    QCOMPARE(p.KyuhaiRec.XYotei, 45);

    // ---- step ④: the living-room air conditioners of the first dwelling type set to 7.
    auto* kucho = qobject_cast<TKucho*>(w.heldPage(4));
    QVERIFY(kucho);
    clickTab(kucho->PageControl4, AC_Sheet2);
    QCOMPARE(kucho->PageControl4->currentIndex(), static_cast<int>(AC_Sheet2));
    TMutiMOStringGrid* g41 = kucho->MutiMOGrid41;
    QVERIFY(g41->cell(G41_AC1Su, 1) != "7");
    clickCell(g41, G41_AC1Su, 1);
    typeIntoCell(g41, QStringLiteral("7"));
    QCOMPARE(g41->cell(G41_AC1Su, 1), std::string("7"));
    QVERIFY(clickNextTo(w, 5));
    QCOMPARE(p.MutiMOGrid41.cell(G41_AC1Su, 1), std::string("7"));

    // ---- step ⑤: three units of other power typed on the power list (the rows of the pumps are
    //      sized again by the generation, this one is the user's own).
    auto* denki = qobject_cast<TDenki*>(w.heldPage(5));
    QVERIFY(denki);
    clickTab(denki->PageControl5, tabDou);
    QCOMPARE(denki->PageControl5->currentIndex(), static_cast<int>(tabDou));
    TMutiMOStringGrid* g54 = denki->MutiMOGrid54;
    int row54 = -1;
    for (int r = 1; r < g54->rowCount() && row54 < 0; ++r)
        if (QString::fromStdString(g54->cell(G54_Mei, r))
                .startsWith(QStringLiteral("その他動力 1")))
            row54 = r;
    QVERIFY(row54 > 0);
    QCOMPARE(leadingInt(g54->cell(G54_Su, row54)), 0);
    clickCell(g54, G54_Su, row54);
    typeIntoCell(g54, QStringLiteral("3"));
    rec.questions.clear();
    QVERIFY(clickNextTo(w, 6));
    QCOMPARE(leadingInt(p.MutiMOGrid54.cell(G54_Su, row54)), 3);

    // ---- step ⑥: the first paint asks the mechanical question; Yes generates the breakdown.
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    QTRY_COMPARE(rec.questions.size(), std::size_t(1));
    QCOMPARE(rec.questions[0], RegenerateQuestion::questionText(Discipline::Mechanical));
    QCOMPARE(p.UchiPiFlag, 3);
    QCOMPARE(p.UchiDenFlag, 0);  // the electrical page was not shown
    Table& pi = dm.DSetUchiPi;
    QVERIFY(pi.filtered());
    const int rows = pi.recordCount();
    QVERIFY2(rows >= 8, qPrintable(QString::number(rows)));
    // Only large items are shown, and the grand total is the sum of the two group totals.
    for (const auto& [kno, tan] : knoAndTan(pi)) {
        const auto& ks = largeItemKnos(Discipline::Mechanical);
        QVERIFY(std::find(ks.begin(), ks.end(), kno) != ks.end());
        Q_UNUSED(tan);
    }
    const double group1 = tanOfKno(pi, 3907);
    QVERIFY(group1 > 0);
    QCOMPARE(tanOfKno(pi, 4909), group1 + tanOfKno(pi, 4907));
    QCOMPARE(page->HVMutiDBGrid4->model()->rowCount(), rows);
    const auto generatedPi = knoAndTan(pi);
    const double grand = tanOfKno(pi, 4909);

    // ---- the electrical breakdown: its tab asks the electrical question; Yes generates it.
    Table& den = dm.DSetUchiDen;
    clickTab(page, 2);
    QTRY_COMPARE(rec.questions.size(), std::size_t(2));
    QCOMPARE(p.UchiDenFlag, 3);
    QVERIFY(den.recordCount() > 0);
    const auto generatedDen = knoAndTan(den);
    const double elecGrand = tanOfKno(den, kSumKnoE);
    QVERIFY(elecGrand > 0);
    clickTab(page, 0);
    if (qEnvironmentVariableIsSet("RAVELO_SHOTS"))
        w.grab().save(qEnvironmentVariable("RAVELO_SHOTS") + QStringLiteral("/breakdown_page.png"));

    // ---- an edit of a section total's amount in the grid: the totals follow at once.
    const int waterRow = rowOfKno(pi, 2307);
    QVERIFY(waterRow >= 0);
    const double water = tanOfKno(pi, 2307);
    THVMutiDBGrid* grid = page->HVMutiDBGrid4;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(waterRow, 9));  // the amount column
    QTest::keyClick(grid, Qt::Key_1);                          // opens the editor on "1"
    QVERIFY(grid->editorShown());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("000000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // posts and moves down
    QCOMPARE(tanOfKno(pi, 2307), 1000000.0);
    QCOMPARE(grid->currentGridRow(), waterRow + 1);
    QCOMPARE(tanOfKno(pi, 3907), group1 - water + 1000000.0);
    QCOMPARE(tanOfKno(pi, 4909), tanOfKno(pi, 3907) + tanOfKno(pi, 4907));
    const auto edited = knoAndTan(pi);

    // ---- the print preview, printed to a PDF file.
    const QString pdf = dir.filePath(QStringLiteral("breakdown.pdf"));
    const int previewPages = previewToPdf(*page, pdf);
    QCOMPARE(p.PrtMode, 0);
    const int expectedSheets = (rows + kPrintRowsPerPage - 1) / kPrintRowsPerPage;
    QCOMPARE(previewPages, expectedSheets);
    QCOMPARE(pdfPageCount(pdf), expectedSheets);

    // ---- the workbook export.
    const QString xlsx =
        exportTo(page->SpdBtnXLS, dir.filePath(QStringLiteral("Uchiwake_K.xlsx")), rec);
    QVERIFY(!xlsx.isEmpty());
    QString sheetName;
    const QMap<QString, QString> cells = testsupport::readFirstSheet(xlsx, &sheetName);
    QCOMPARE(sheetName, QStringLiteral("機械設備"));
    QCOMPARE(cells.value("C1"), QStringLiteral("給排水･空調 設備工事"));
    QCOMPARE(cells.value("A2"), QStringLiteral("件名: 試験 集合住宅"));
    QCOMPARE(cells.value("D2"), QStringLiteral("延べ面積: 3,500.00[m2]    SRC 9/0    住戸数: ") +
                                    QString::fromStdString(p.outline.Label_ko) +
                                    QStringLiteral("[戸]"));
    QCOMPARE(cells.value("A3"), QStringLiteral("code"));
    QCOMPARE(cells.value("F3"), QStringLiteral("金額"));
    QCOMPARE(cells.value("A4"), QStringLiteral("200"));  // the title row
    const int grandRow = rowOfKno(pi, 4909) + 4;
    QCOMPARE(cells.value(QStringLiteral("A%1").arg(grandRow)), QString());  // code 0 stays empty
    QCOMPARE(cells.value(QStringLiteral("B%1").arg(grandRow)),
             QStringLiteral("   合 計 (機械設備)"));
    QCOMPARE(cells.value(QStringLiteral("F%1").arg(grandRow)).toDouble(), tanOfKno(pi, 4909));
    QCOMPARE(cells.value(QStringLiteral("F%1").arg(waterRow + 4)).toDouble(), 1000000.0);
    QVERIFY(!cells.contains(QStringLiteral("A%1").arg(rows + 4)));

    // ---- the outline tab: the three outlines were composed with the two generations; one is
    //      edited, previewed, printed to PDF and both outline workbooks exported.
    ComposedOutlines composed;
    editPrintAndExportOutlines(w, *page, dir.path(), rec, QStringLiteral("試験 集合住宅"),
                               composed);
    if (QTest::currentTestFailed()) return;

    clickTab(page, 0);

    // ---- save, change the breakdown, open again: the saved breakdown is back.
    const QString qvt = dir.filePath(QStringLiteral("housing.qvt"));
    rec.messages.clear();
    chooseFile(qvt);
    w.action(QStringLiteral("FileSave1"))->trigger();
    QVERIFY(QFileInfo::exists(qvt));
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));

    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(waterRow, 9));
    QTest::keyClick(grid, Qt::Key_7);
    QVERIFY(grid->editorShown());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(tanOfKno(pi, 2307), 7.0);

    chooseFile(qvt);
    w.action(QStringLiteral("FileOpen1"))->trigger();
    QCOMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));
    QCOMPARE(w.currentPageIndex(), 0);
    QCOMPARE(p.outline.Et_Bkn, std::string("試験 集合住宅"));
    QCOMPARE(p.UchiPiFlag, 3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The changes typed on steps ③, ④ and ⑤ and the edited outline were saved.
    QCOMPARE(p.KyuhaiRec.XYotei, 45);
    QCOMPARE(p.MutiMOGrid41.cell(G41_AC1Su, 1), std::string("7"));
    QCOMPARE(leadingInt(p.MutiMOGrid54.cell(G54_Su, row54)), 3);
    QCOMPARE(outlineTexts(p.MutiMOGridGai1), composed.sanitaryEdited);

    // Step ⑥ again by its step button: no question (the opened project is current) and the saved
    // rows.
    rec.questions.clear();
    QVERIFY(w.stepButton(6)->isEnabled());
    QTest::mouseClick(w.stepButton(6), Qt::LeftButton);
    page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    QCoreApplication::processEvents();
    QVERIFY(rec.questions.empty());
    QVERIFY(knoAndTan(pi) == edited);
    QCOMPARE(page->HVMutiDBGrid4->model()->rowCount(), rows);
    QVERIFY(knoAndTan(den) == generatedDen);

    // ---- both breakdowns generated again from the opened project: every section total and the
    //      grand total as generated before the save (the trunk feeders are made again after the
    //      open), and the outlines composed again as first composed, the edit replaced.
    clickTab(page, 0);
    QTest::mouseClick(page->SpdBtnSei1, Qt::LeftButton);
    QCOMPARE(pi.recordCount(), rows);
    QVERIFY(knoAndTan(pi) == generatedPi);
    QCOMPARE(tanOfKno(pi, 4909), grand);
    QCOMPARE(outlineTexts(page->MutiMOGridGai1->data()), composed.sanitary);
    QCOMPARE(outlineTexts(page->MutiMOGridGai2->data()), composed.air);
    clickTab(page, 2);
    QTest::mouseClick(page->SpBtnESaku, Qt::LeftButton);
    QVERIFY(rec.questions.empty());
    QCOMPARE(p.UchiDenFlag, 3);
    const auto denAgain = knoAndTan(den);
    QCOMPARE(denAgain.size(), generatedDen.size());
    for (std::size_t i = 0; i < generatedDen.size(); ++i) {
        QCOMPARE(denAgain[i].first, generatedDen[i].first);
        QCOMPARE(denAgain[i].second, generatedDen[i].second);
    }
    QCOMPARE(tanOfKno(den, kSumKnoE), elecGrand);
    QCOMPARE(outlineTexts(page->MutiMOGridGai3->data()), composed.electrical);
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestE2eHousing t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_e2e_housing.moc"
