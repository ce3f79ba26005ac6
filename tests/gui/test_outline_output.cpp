// The outline page of step ⑥ by the user's clicks and keys: a cell edited, a row inserted and
// deleted, the outline previewed, paged and printed to PDF, both workbooks exported and read back,
// and a save that keeps the edits made on the page.
#include <QAction>
#include <QApplication>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <filesystem>

#include "core/breakdown/outline_output.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "gui/controls/button_ex.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/output/outline_preview.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/eisei_page.h"
#include "gui/pages/kucho_page.h"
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

void clickTab(QTabWidget* tabs, int index) {
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

void clickCell(TMutiMOStringGrid* g, int col, int row) {
    g->setTopRow(0);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                      g->cellRect(col, row).center());
}

// Column 2 of every row.
std::vector<std::string> texts(const GridData& g) {
    std::vector<std::string> out;
    for (int r = 0; r < g.rowCount(); ++r) out.push_back(g.cell(2, r));
    return out;
}

int pdfPageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return static_cast<int>(QString::fromLatin1(f.readAll()).count(page));
}

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

class TestOutlineOutput : public QObject {
    Q_OBJECT
  private slots:
    void editPreviewPrintExport();
    void previewPagesAndPrintsEveryPage_data();
    void previewPagesAndPrintsEveryPage();
};

void TestOutlineOutput::editPreviewPrintExport() {
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    w.resize(1000, 700);
    QApplication::setActiveWindow(&w);
    rec.defaultAnswer = Answer::Yes;  // every out-of-date question: generate

    // Steps ① to ⑤ by their next buttons; leaving step ② proposes the sample's equipment.
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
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
    for (int i = 0; i < 20 && !w.heldPage(6); ++i)
        QTest::mouseClick(denki->SpeedBtn5N, Qt::LeftButton);
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);

    // Step ⑥: the outline tab; Yes to both questions composes the three outlines.
    QTRY_VERIFY(page->question().PaintFlg == 2);
    clickTab(page->PageControl2, TUchi::pgOutline);
    QTRY_COMPARE(page->MutiMOGridGai3->cell(0, 1), std::string("□ 電気 設備"));
    QTRY_COMPARE(page->MutiMOGridGai1->cell(0, 1), std::string("□ 給排水衛生 設備"));
    clickTab(page->PageControl10, 0);
    TMutiMOStringGrid* g1 = page->MutiMOGridGai1;
    const std::vector<std::string> composed = texts(g1->data());
    const int rows = g1->rowCount();
    QVERIFY(rows > 10);

    // ---- edit a cell: the editor is up on the clicked cell; typing replaces its text.
    clickCell(g1, 2, 2);
    QCOMPARE(g1->row(), 2);
    QVERIFY(g1->editorMode());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("EDITED"));
    QCOMPARE(g1->cell(2, 2), std::string("EDITED"));
    std::vector<std::string> edited = composed;
    edited[2] = "EDITED";

    // ---- insert a blank row at row 3, then delete it again.
    clickCell(g1, 0, 3);
    QTest::mouseClick(page->SpButton2PIns, Qt::LeftButton);
    QCOMPARE(g1->rowCount(), rows + 1);
    QCOMPARE(g1->cell(0, 3), std::string());
    QCOMPARE(g1->cell(2, 3), std::string());
    QCOMPARE(g1->cell(2, 4), composed[3]);
    QCOMPARE(g1->row(), 3);
    QTest::mouseClick(page->SpButton3PDel, Qt::LeftButton);
    QCOMPARE(texts(g1->data()), edited);
    // The project's outline has not seen the edit yet.
    QCOMPARE(p.MutiMOGridGai1.cell(2, 2), composed[2]);

    // ---- preview: the edited outline, paged by 59 lines, printed to PDF.
    const QString pdf = dir.filePath(QStringLiteral("outline.pdf"));
    int printed = -2, pages = 0;
    bool firstPageBack = true, firstPageNext = true;
    std::string firstLine;
    page->onPreview = [&](TForm_PR1& f) {
        f.setWindowState(Qt::WindowNoState);
        f.resize(900, 700);
        f.runPrintDialog = [pdf](QPrinter& pr) {
            pr.setOutputFormat(QPrinter::PdfFormat);
            pr.setOutputFileName(pdf);
            return true;
        };
    };
    ravelo::testing::onNextModal<TForm_PRGai>([&](TForm_PRGai* f) {
        QCOMPARE(f->windowTitle(), QStringLiteral("設備概要　プレビュー"));
        QCOMPARE(p.PrtMode, 11);
        pages = f->outlinePages().pageCount();
        firstPageBack = f->BitBtnBack->isEnabled();
        firstPageNext = f->BitBtnNext->isEnabled();
        firstLine = f->outlinePages().page(1).lines[2][2];
        QVERIFY(!f->BitBtn100P->isEnabled());
        QTest::mouseClick(f->BitBtn50P, Qt::LeftButton);
        QCOMPARE(f->FZoom, 60);
        QTest::mouseClick(f->BitBtnPrt, Qt::LeftButton);
        printed = f->lastPrintedSheets();
        if (qEnvironmentVariableIsSet("RAVELO_SHOTS"))
            f->pageImage().save(qEnvironmentVariable("RAVELO_SHOTS") +
                                QStringLiteral("/outline_preview.png"));
        QTest::mouseClick(f->BitBtnClose, Qt::LeftButton);
    });
    QTest::mouseClick(page->SpButton1PGai, Qt::LeftButton);
    QCOMPARE(p.PrtMode, 0);
    QCOMPARE(firstLine, std::string("EDITED"));
    QCOMPARE(pages, (rows + kOutlineRowsPerPage - 1) / kOutlineRowsPerPage);
    QVERIFY(!firstPageBack);
    QCOMPARE(firstPageNext, pages > 1);
    QCOMPARE(printed, pages);
    QCOMPARE(pdfPageCount(pdf), pages);
    if (qEnvironmentVariableIsSet("RAVELO_SHOTS")) {
        QFile::copy(pdf, qEnvironmentVariable("RAVELO_SHOTS") + QStringLiteral("/outline.pdf"));
        w.grab().save(qEnvironmentVariable("RAVELO_SHOTS") + QStringLiteral("/outline_page.png"));
    }
    // The preview took the shown outline into the project; the other two are as composed.
    QCOMPARE(texts(p.MutiMOGridGai1).at(2), std::string("EDITED"));

    // ---- export from the air-conditioning page: both mechanical outlines in "Gaiyo_K.xlsx".
    clickTab(page->PageControl10, 1);
    TMutiMOStringGrid* g2 = page->MutiMOGridGai2;
    clickCell(g2, 0, 2);
    QTest::mouseClick(page->SpButton2PIns, Qt::LeftButton);  // an inserted blank row goes out too
    const int rows2 = g2->rowCount();
    const QString kxlsx = dir.filePath(QStringLiteral("Gaiyo_K.xlsx"));
    rec.messages.clear();
    ravelo::testing::chooseFile(kxlsx);
    QTest::mouseClick(page->SpeedButton1, Qt::LeftButton);
    QCOMPARE(rec.messages.back(), std::string("XLSファイルへ保存しました。"));
    if (qEnvironmentVariableIsSet("RAVELO_SHOTS"))
        QFile::copy(kxlsx, qEnvironmentVariable("RAVELO_SHOTS") + QStringLiteral("/Gaiyo_K.xlsx"));
    QString name1, name2;
    const auto s1 = testsupport::readSheet(kxlsx, 1, &name1);
    const auto s2 = testsupport::readSheet(kxlsx, 2, &name2);
    QCOMPARE(name1, QStringLiteral("給排水"));
    QCOMPARE(name2, QStringLiteral("空調"));
    QCOMPARE(s1.value(QStringLiteral("C2")), QStringLiteral("給排水衛生設備 試算概要書"));
    QCOMPARE(s1.value(QStringLiteral("A3")), QStringLiteral("件名: ") + q(p.outline.Et_Bkn));
    QCOMPARE(s1.value(QStringLiteral("C6")), QStringLiteral("EDITED"));
    QCOMPARE(s1.value(QStringLiteral("A5")), QStringLiteral("□ 給排水衛生 設備"));
    QCOMPARE(s1.value(QStringLiteral("C%1").arg(rows + 3)), q(composed.back()));
    QVERIFY(!s1.contains(QStringLiteral("A%1").arg(rows + 4)));
    QCOMPARE(s2.value(QStringLiteral("C2")), QStringLiteral("空調設備 試算概要書"));
    QVERIFY(!s2.contains(QStringLiteral("A6")));  // the inserted row 2 lands on sheet row 6
    QCOMPARE(s2.value(QStringLiteral("A7")), q(g2->cell(0, 3)));
    QCOMPARE(s2.value(QStringLiteral("C%1").arg(rows2 + 3)), q(g2->cell(2, rows2 - 1)));

    // ---- the electrical page exports "Gaiyo_E.xlsx" with its one sheet.
    clickTab(page->PageControl10, 2);
    const QString exlsx = dir.filePath(QStringLiteral("Gaiyo_E.xlsx"));
    ravelo::testing::chooseFile(exlsx);
    QTest::mouseClick(page->SpeedButton1, Qt::LeftButton);
    QString name3;
    const auto s3 = testsupport::readSheet(exlsx, 1, &name3);
    QCOMPARE(name3, QStringLiteral("電気概要"));
    QCOMPARE(s3.value(QStringLiteral("C2")), QStringLiteral("電気設備 試算概要書"));
    QCOMPARE(s3.value(QStringLiteral("A5")), QStringLiteral("□ 電気 設備"));

    // ---- delete every row of the electrical outline (a drag-free span: the rows one by one).
    TMutiMOStringGrid* g3 = page->MutiMOGridGai3;
    for (int i = 0; i < 200 && g3->rowCount() > 1; ++i) {
        clickCell(g3, 0, 0);
        QTest::mouseClick(page->SpButton3PDel, Qt::LeftButton);
    }
    QCOMPARE(g3->rowCount(), 1);
    clickCell(g3, 0, 0);
    QTest::mouseClick(page->SpButton3PDel, Qt::LeftButton);
    QCOMPARE(g3->rowCount(), 1);
    QCOMPARE(g3->cell(2, 0), std::string());

    // ---- a save while the page is open stores what the page holds, not the older texts.
    const QString qvt = dir.filePath(QStringLiteral("outline.qvt"));
    ravelo::testing::chooseFile(qvt);
    w.action(QStringLiteral("FileSave1"))->trigger();
    QVERIFY(QFileInfo::exists(qvt));
    QCOMPARE(p.MutiMOGridGai2.rowCount(), rows2);
    QCOMPARE(p.MutiMOGridGai2.cell(2, 2), std::string());
    QCOMPARE(p.MutiMOGridGai3.rowCount(), 1);

    // ---- a mechanical generation replaces the edited mechanical outlines, not the electrical one.
    clickTab(page->PageControl2, TUchi::pgMechanical);
    QTest::mouseClick(page->SpdBtnSei1, Qt::LeftButton);
    QCOMPARE(texts(g1->data()), composed);
    QCOMPARE(g2->cell(2, 2), p.MutiMOGridGai2.cell(2, 2));
    QVERIFY(!g2->cell(2, 2).empty());
    QCOMPARE(g3->rowCount(), 1);
}

void TestOutlineOutput::previewPagesAndPrintsEveryPage_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::newRow("59") << 59 << 1;
    QTest::newRow("60") << 60 << 2;
    QTest::newRow("118") << 118 << 2;
    QTest::newRow("119") << 119 << 3;
}

// The preview on its own: an outline of `rows` rows in the air-conditioning grid.
void TestOutlineOutput::previewPagesAndPrintsEveryPage() {
    QFETCH(int, rows);
    QFETCH(int, pages);
    QTemporaryDir dir;
    const std::filesystem::path root = ravelo::testing::withDefaultData(dir);
    RecordingUserInterface rec;
    TDM1 dm(rec);
    dm.bindAndOpen(root);
    Project p;
    p.MutiMOGridGai2 = GridData(3, rows, 0, 0);
    for (int r = 0; r < rows; ++r) p.MutiMOGridGai2.setCell(2, r, "line " + std::to_string(r));
    p.PrtMode = 12;
    TForm_PRGai f(p, dm, rec);
    f.setWindowState(Qt::WindowNoState);
    f.resize(900, 700);
    const QString pdf = dir.filePath(QStringLiteral("pages.pdf"));
    f.runPrintDialog = [pdf](QPrinter& pr) {
        pr.setOutputFormat(QPrinter::PdfFormat);
        pr.setOutputFileName(pdf);
        return true;
    };
    f.show();
    QCOMPARE(f.outlinePages().title(), std::string("空調設備 試算概要書"));
    QVERIFY(!f.BitBtnBack->isEnabled());
    QCOMPARE(f.BitBtnNext->isEnabled(), pages > 1);
    // Next to the last page: its first line is row 59 x (pages - 1).
    for (int n = 2; n <= pages; ++n) QTest::mouseClick(f.BitBtnNext, Qt::LeftButton);
    QCOMPARE(f.PrtPage, pages);
    QVERIFY(!f.BitBtnNext->isEnabled());
    QCOMPARE(f.BitBtnBack->isEnabled(), pages > 1);
    QCOMPARE(f.outlinePages().page(pages).lines[0][2],
             "line " + std::to_string((pages - 1) * kOutlineRowsPerPage));
    // The zoom keeps the page shown; printing prints every page and stays there.
    QTest::mouseClick(f.BitBtn50P, Qt::LeftButton);
    QCOMPARE(f.PrtPage, pages);
    QVERIFY(!f.BitBtn50P->isEnabled());
    QVERIFY(f.BitBtn100P->isEnabled());
    QTest::mouseClick(f.BitBtnPrt, Qt::LeftButton);
    QCOMPARE(f.lastPrintedSheets(), pages);
    QCOMPARE(pdfPageCount(pdf), pages);
    QCOMPARE(f.PrtPage, pages);
    if (pages > 1) {
        QTest::mouseClick(f.BitBtnBack, Qt::LeftButton);
        QCOMPARE(f.PrtPage, pages - 1);
        QVERIFY(f.BitBtnNext->isEnabled());
    }
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestOutlineOutput t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_outline_output.moc"
