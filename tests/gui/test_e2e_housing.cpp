// A housing project from start to finish through the real main window: the outline of step ①,
// the floor areas of step ② (a dwelling count changed) and the automatic setting, both breakdowns
// of step ⑥ with their out-of-date questions, an edit re-totalled at once, the print preview
// printed to PDF, the workbook export, the project saved and opened again with its breakdown
// intact, and both breakdowns generated again after the open with the same figures as before the
// save.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <filesystem>
#include <functional>

#include "core/breakdown/pagination.h"
#include "core/breakdown/retotal.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"
#include "gui/controls/button_ex.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/output/breakdown_preview.h"
#include "gui/pages/floor_page.h"
#include "gui/pages/outline_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_support.h"
#include "support/xlsx_read.h"

using namespace ravelo;
using namespace ravelo::gui;
namespace fs = std::filesystem;
using ravelo::testing::chooseFile;

namespace {

int pdfPageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pdf = f.readAll();
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

std::vector<std::pair<std::int32_t, double>> knoAndTan(Table& t) {
    std::vector<std::pair<std::int32_t, double>> out;
    for (const BreakdownLine& l : readBreakdownView(t))
        out.emplace_back(l.kno.value_or(-1), l.tan ? l.tan->toDouble() : 0.0);
    return out;
}

int rowOfKno(Table& t, std::int32_t kno) {
    const auto lines = readBreakdownView(t);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kno && *lines[i].kno == kno) return static_cast<int>(i);
    return -1;
}

double tanOfKno(Table& t, std::int32_t kno) {
    for (const BreakdownLine& l : readBreakdownView(t))
        if (l.kno && *l.kno == kno) return l.tan ? l.tan->toDouble() : 0.0;
    return -1;
}

// Selects a page of step ⑥ by clicking its tab.
void clickTab(TUchi* page, int index) {
    QTabBar* bar = page->PageControl2->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCOMPARE(page->PageControl2->currentIndex(), index);
}

}  // namespace

class TestE2eHousing : public QObject {
    Q_OBJECT
  private slots:
    void housingProjectFromOutlineToPrintExportSaveAndOpen();
};

void TestE2eHousing::housingProjectFromOutlineToPrintExportSaveAndOpen() {
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    TDM1& dm = program->dataModule();
    w.resize(1000, 640);

    // ---- step ①: the project name, then on to step ②.
    auto* outline = w.findChild<OutlinePage*>();
    QVERIFY(outline);
    outline->Et_Bkn->setFocus();
    outline->Et_Bkn->insert(QStringLiteral("試験 集合住宅"));
    QTest::keyClick(outline->Et_Bkn, Qt::Key_Return);
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QCOMPARE(p.outline.Et_Bkn, std::string("試験 集合住宅"));

    // ---- step ②: a dwelling count of the sample floor plan changed (so the project is not the
    //      sample any more), then leaving it runs the automatic setting.
    auto* floors = w.findChild<FloorPage*>();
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

    // ---- step ⑥: the first paint asks the mechanical question; Yes generates the breakdown.
    rec.questions.clear();
    w.SpeedBtn6Click();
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

    // ---- the electrical breakdown: its tab asks the electrical question; Yes generates it.
    Table& den = dm.DSetUchiDen;
    clickTab(page, 2);
    QTRY_COMPARE(rec.questions.size(), std::size_t(2));
    QCOMPARE(p.UchiDenFlag, 3);
    QVERIFY(den.recordCount() > 0);
    const auto generatedDen = knoAndTan(den);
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
    int previewPages = 0;
    page->onPreview = [&](TForm_PR1& f) {
        QPrinter& pr = TForm_PR1::currentPrinter();
        pr.setOutputFormat(QPrinter::PdfFormat);
        pr.setOutputFileName(pdf);
        f.runPrintDialog = [](QPrinter&) { return true; };
        QTimer::singleShot(0, &f, [&f, &previewPages] {
            previewPages = f.pagination().previewPageCount();
            f.BitBtnPrt->click();
            f.BitBtnClose->click();
        });
    };
    QTest::mouseClick(page->SpdBtnPreVew, Qt::LeftButton);
    QCOMPARE(p.PrtMode, 0);
    const int expectedSheets = (rows + kPrintRowsPerPage - 1) / kPrintRowsPerPage;
    QCOMPARE(previewPages, expectedSheets);
    QCOMPARE(pdfPageCount(pdf), expectedSheets);

    // ---- the workbook export.
    const QString xlsx = dir.filePath(QStringLiteral("Uchiwake_K.xlsx"));
    rec.messages.clear();
    chooseFile(xlsx);
    QTest::mouseClick(page->SpdBtnXLS, Qt::LeftButton);
    QVERIFY(QFileInfo::exists(xlsx));
    QCOMPARE(rec.messages.back(), std::string("XLSファイルへ保存しました。"));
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

    // Step ⑥ again: no question (the opened project is current) and the saved rows.
    rec.questions.clear();
    w.SpeedBtn6Click();
    page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    QCoreApplication::processEvents();
    QVERIFY(rec.questions.empty());
    QVERIFY(knoAndTan(pi) == edited);
    QCOMPARE(page->HVMutiDBGrid4->model()->rowCount(), rows);
    QVERIFY(knoAndTan(den) == generatedDen);

    // ---- both breakdowns generated again from the opened project: the same figures as the
    //      generation before the save (the trunk feeders are made again after the open).
    clickTab(page, 0);
    QTest::mouseClick(page->SpdBtnSei1, Qt::LeftButton);
    QVERIFY(knoAndTan(pi) == generatedPi);
    clickTab(page, 2);
    QTest::mouseClick(page->SpBtnESaku, Qt::LeftButton);
    QVERIFY(rec.questions.empty());
    QCOMPARE(knoAndTan(den).size(), generatedDen.size());
    for (std::size_t i = 0; i < generatedDen.size(); ++i) {
        QCOMPARE(knoAndTan(den)[i].first, generatedDen[i].first);
        QCOMPARE(knoAndTan(den)[i].second, generatedDen[i].second);
    }
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestE2eHousing t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_e2e_housing.moc"
