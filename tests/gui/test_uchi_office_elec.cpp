// The office electrical breakdown on the breakdown page, reached as a user reaches it: the building
// use and the name typed in step ①, step ② left (the automatic setting), the next buttons of steps
// ③, ④ and ⑤; then generated, an amount edited and re-totalled, previewed and printed to PDF, and
// exported to a workbook with the office header line.
#include <QApplication>
#include <QComboBox>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <filesystem>

#include "core/breakdown/pagination.h"
#include "core/breakdown/retotal.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "gui/controls/button_ex.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/output/breakdown_preview.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/eisei_page.h"
#include "gui/pages/kucho_page.h"
#include "gui/pages/outline_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_support.h"
#include "support/xlsx_read.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;

namespace {

double tanOfKno(Table& t, std::int32_t kno) {
    for (const BreakdownLine& l : readBreakdownView(t))
        if (l.kno && *l.kno == kno) return l.tan ? l.tan->toDouble() : 0.0;
    return -1;
}

int rowOfKno(Table& t, std::int32_t kno) {
    const auto lines = readBreakdownView(t);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kno && *lines[i].kno == kno) return static_cast<int>(i);
    return -1;
}

// The sum of the section totals above the grand total.
double sectionSum(Table& t) {
    double sum = 0;
    for (const BreakdownLine& l : readBreakdownView(t))
        if (l.kno && *l.kno % 10 == 7 && *l.kno != kSumKnoE && l.tan) sum += l.tan->toDouble();
    return sum;
}

int pdfPageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return static_cast<int>(QString::fromLatin1(f.readAll()).count(page));
}

void clickTab(QTabWidget* tabs, int index) {
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

}  // namespace

class TestUchiOfficeElec : public QObject {
    Q_OBJECT
  private slots:
    void officeElectricalBreakdownGeneratedEditedPrintedAndExported();
};

void TestUchiOfficeElec::officeElectricalBreakdownGeneratedEditedPrintedAndExported() {
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    TDM1& dm = program->dataModule();
    w.resize(1000, 680);
    QApplication::setActiveWindow(&w);

    // ---- step ①: office building by the keyboard (confirmed), then the project's name.
    auto* outline = w.findChild<OutlinePage*>();
    QVERIFY(outline);
    rec.answers = {Answer::Yes};
    outline->CmB_yoto->setFocus();
    QTest::keyClick(outline->CmB_yoto, Qt::Key_Down);
    QCOMPARE(p.outline.CmB_yoto, UseJimusho);
    rec.defaultAnswer = Answer::No;
    outline->Et_Bkn->setFocus();
    QTest::keyClicks(outline->Et_Bkn, QStringLiteral("Office A"));
    QTest::keyClick(outline->Et_Bkn, Qt::Key_Return);
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);

    // ---- step ②: leaving it runs the automatic setting on the sample office floors.
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    QCOMPARE(p.StageFlg[3], 1);

    // ---- steps ③ to ⑤ by their next buttons (each walks its tabs, then moves on).
    auto* eisei = qobject_cast<TEisei*>(w.heldPage(3));
    QVERIFY(eisei);
    for (int i = 0; i < 20 && !w.heldPage(4); ++i)
        QTest::mouseClick(eisei->SpeedBtn3N, Qt::LeftButton);
    auto* kucho = qobject_cast<TKucho*>(w.heldPage(4));
    QVERIFY(kucho);
    for (int i = 0; i < 20 && !w.heldPage(5); ++i)
        QTest::mouseClick(kucho->SpeedBtn4N, Qt::LeftButton);
    auto* denki = qobject_cast<TDenki*>(w.heldPage(5));
    QVERIFY(denki);
    const std::size_t asked = rec.questions.size();
    for (int i = 0; i < 20 && !w.heldPage(6); ++i)
        QTest::mouseClick(denki->SpeedBtn5N, Qt::LeftButton);
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);

    // ---- step ⑥: the electrical breakdown page, its question declined, then the generate button.
    QTRY_VERIFY(page->question().PaintFlg == 2);
    // The question comes in the work that first paint posts: about the mechanical breakdown, on
    // whose tab the page opens.
    QTRY_COMPARE(rec.questions.size(), asked + 1);
    QVERIFY2(QString::fromStdString(rec.questions.back()).contains(QStringLiteral("給排水")),
             rec.questions.back().c_str());
    clickTab(page->PageControl2, TUchi::pgElectrical);
    QCOMPARE(page->PageControl2->currentIndex(), int(TUchi::pgElectrical));
    rec.messages.clear();
    rec.failureLists.clear();
    QTest::mouseClick(page->SpBtnESaku, Qt::LeftButton);
    QVERIFY2(rec.messages.empty(), rec.messages.empty() ? "" : rec.messages.back().c_str());
    QVERIFY(rec.failureLists.empty());  // the default data prices every row
    QCOMPARE(p.UchiDenFlag, 3);
    Table& den = dm.DSetUchiDen;
    QVERIFY(den.filtered());
    const int rows = den.recordCount();
    QVERIFY2(rows >= 14,
             qPrintable(QString::number(rows)));  // title rows, the section totals, the grand total
    THVMutiDBGrid* grid = page->HVMutiDBGrid20;
    QCOMPARE(grid->model()->rowCount(), rows);
    QCOMPARE(tanOfKno(den, kSumKnoE), sectionSum(den));
    QVERIFY(tanOfKno(den, 6287) > 0);  // the light fixtures of the office
    if (qEnvironmentVariableIsSet("RAVELO_SHOTS"))
        w.grab().save(qEnvironmentVariable("RAVELO_SHOTS") +
                      QStringLiteral("/office_elec_page.png"));

    // ---- an amount typed into the light-fixture total: the grand total follows at once.
    const int lightRow = rowOfKno(den, 6287);
    const double light = tanOfKno(den, 6287);
    const double grand = tanOfKno(den, kSumKnoE);
    const QModelIndex cell = grid->model()->index(lightRow, 9);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QCOMPARE(grid->currentIndex().row(), lightRow);
    QTest::keyClick(grid, Qt::Key_2);  // opens the editor on "2"
    QVERIFY(grid->editorShown());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0000000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(tanOfKno(den, 6287), 20000000.0);
    QCOMPARE(tanOfKno(den, kSumKnoE), grand - light + 20000000.0);
    QCOMPARE(tanOfKno(den, kSumKnoE), sectionSum(den));
    const double edited = tanOfKno(den, kSumKnoE);

    // ---- the print preview, printed to a PDF file.
    const QString pdf = dir.filePath(QStringLiteral("office_elec.pdf"));
    int previewPages = 0;
    PrintHeader header;
    page->onPreview = [&](TForm_PR1& f) {
        f.runPrintDialog = [pdf](QPrinter& pr) {
            pr.setOutputFormat(QPrinter::PdfFormat);
            pr.setOutputFileName(pdf);  // the file the user chooses in the dialog
            return true;
        };
        QTimer::singleShot(0, &f, [&f, &previewPages, &header] {
            previewPages = f.pagination().pageCount();
            header = f.pagination().header();
            QTest::mouseClick(f.BitBtnPrt, Qt::LeftButton);
            QTest::mouseClick(f.BitBtnClose, Qt::LeftButton);
        });
    };
    QTest::mouseClick(page->SpBtnEView, Qt::LeftButton);
    QCOMPARE(p.PrtMode, 0);
    const int sheets = (rows + kPrintRowsPerPage - 1) / kPrintRowsPerPage;
    QCOMPARE(previewPages, sheets);
    QCOMPARE(pdfPageCount(pdf), sheets);
    QCOMPARE(QString::fromStdString(header.bukn), QStringLiteral("件 名： Office A"));
    QCOMPARE(QString::fromStdString(header.pe), QStringLiteral("電気設備工事"));
    QCOMPARE(QString::fromStdString(header.ko), QString());  // no dwelling count for an office
    if (qEnvironmentVariableIsSet("RAVELO_SHOTS"))
        QFile::copy(pdf, qEnvironmentVariable("RAVELO_SHOTS") + "/office_elec.pdf");

    // ---- the workbook export: the office header line ends with four blanks.
    const QString xlsx = dir.filePath(QStringLiteral("Uchiwake_E.xlsx"));
    rec.messages.clear();
    ravelo::testing::chooseFile(xlsx);
    QTest::mouseClick(page->SpdBtnXLS2, Qt::LeftButton);
    QVERIFY(QFileInfo::exists(xlsx));
    QCOMPARE(rec.messages.back(), std::string("XLSファイルへ保存しました。"));
    QString sheetName;
    const QMap<QString, QString> cells = testsupport::readFirstSheet(xlsx, &sheetName);
    QCOMPARE(sheetName, QStringLiteral("電気設備"));
    QCOMPARE(cells.value("A2"), QStringLiteral("件名: Office A"));
    const QString d2 = cells.value("D2");
    QVERIFY2(d2.startsWith(QStringLiteral("延べ面積: ")) && d2.endsWith(QStringLiteral("    ")) &&
                 !d2.contains(QStringLiteral("住戸数")),
             qPrintable(d2));
    QCOMPARE(d2, QString::fromStdString(exportHeaderLine(p)));
    const int grandRow = rowOfKno(den, kSumKnoE) + 4;
    QVERIFY(cells.value(QStringLiteral("B%1").arg(grandRow))
                .endsWith(QStringLiteral("(電気設備工事)")));
    QCOMPARE(cells.value(QStringLiteral("F%1").arg(grandRow)).toDouble(), edited);
    QCOMPARE(cells.value(QStringLiteral("F%1").arg(lightRow + 4)).toDouble(), 20000000.0);
    QVERIFY(!cells.contains(QStringLiteral("A%1").arg(rows + 4)));
    if (qEnvironmentVariableIsSet("RAVELO_SHOTS"))
        QFile::copy(xlsx, qEnvironmentVariable("RAVELO_SHOTS") + "/Uchiwake_E.xlsx");
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestUchiOfficeElec t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_uchi_office_elec.moc"
