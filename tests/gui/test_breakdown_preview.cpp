// The breakdown print preview: paging by 30 rows, the zoom steps, printing every page to PDF,
// and the page drawing itself.
#include <QLabel>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "core/breakdown/pagination.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "gui/output/breakdown_preview.h"
#include "gui/output/page_renderer.h"
#include "gui/shell/application.h"
#include "support/program_support.h"
#include "support/text_recorder.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::testing::DrawnText;
using ravelo::testing::TextRecorder;
namespace fs = std::filesystem;

namespace {

int pdfPageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return static_cast<int>(QString::fromLatin1(f.readAll()).count(page));
}

// Darkest grey level in a rectangle of the image (255 = all white).
int darkest(const QImage& img, const QRect& r) {
    int d = 255;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) d = std::min(d, qGray(img.pixel(x, y)));
    return d;
}

}  // namespace

class TestBreakdownPreview : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void pagingFollowsTheRowCount_data();
    void pagingFollowsTheRowCount();
    void zoomKeepsThePageAndSizesTheImage();
    void printsEveryPageToPdf_data();
    void printsEveryPageToPdf();
    void drawsRulesAndTextsWhereTheLayoutPutsThem();
    void withoutPrintModeNothingIsDrawn();
    void headerItemsStayInsideTheirBoxes_data();
    void headerItemsStayInsideTheirBoxes();
    void widestAmountsPrintWhole_data();
    void widestAmountsPrintWhole();
    void figuresAreToldApartAtEveryZoom_data();
    void figuresAreToldApartAtEveryZoom();

  private:
    void fill(int rows);
    std::unique_ptr<TForm_PR1> openPreview(int prtMode = 1);

    std::unique_ptr<QTemporaryDir> dir;
    RecordingUserInterface rec;
    std::unique_ptr<TDM1> dm;
    Project project;
};

void TestBreakdownPreview::init() {
    dir = std::make_unique<QTemporaryDir>();
    const fs::path root = ravelo::testing::withDefaultData(*dir);
    rec = RecordingUserInterface();
    dm = std::make_unique<TDM1>(rec);
    dm->bindAndOpen(root);
    project = Project();
    project.outline.Et_Bkn = "プレビュー棟";
    project.outline.Label_ko = "43";
    QPrinter& pr = TForm_PR1::currentPrinter();
    pr.setOutputFormat(QPrinter::PdfFormat);
    pr.setOutputFileName(QString());
}

void TestBreakdownPreview::cleanup() {
    dm.reset();
    dir.reset();
}

// `rows` rows in the mechanical breakdown: "名称 n" with su 1, tan n x 1000.
void TestBreakdownPreview::fill(int rows) {
    Table& t = dm->DSetUchiPi;
    t.emptyTable();
    for (int i = 1; i <= rows; ++i) {
        const Currency tan = Currency::fromLongDouble(i * 1000.0L);
        QVERIFY(t.appendRecord({Value::integer(i), Value::integer(230), Value::integer(2307),
                                Value::integer(0), Value::text("名称 " + std::to_string(i)),
                                Value::text("小　計"), Value::text("式"),
                                Value::currency(Currency::fromLongDouble(1)), Value::currency(tan),
                                Value::currency(tan), Value(), Value(), Value::text("備考")}));
    }
}

std::unique_ptr<TForm_PR1> TestBreakdownPreview::openPreview(int prtMode) {
    auto f = std::make_unique<TForm_PR1>(project, *dm, rec);
    project.PrtMode = prtMode;
    f->setWindowState(Qt::WindowNoState);
    f->resize(900, 700);
    f->show();
    return f;
}

void TestBreakdownPreview::pagingFollowsTheRowCount_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::newRow("empty") << 0 << 1;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("thirty") << 30 << 1;
    QTest::newRow("sixty") << 60 << 2;
    QTest::newRow("sixty-one") << 61 << 3;
}

void TestBreakdownPreview::pagingFollowsTheRowCount() {
    QFETCH(int, rows);
    QFETCH(int, pages);
    fill(rows);
    auto f = openPreview();
    QCOMPARE(f->PrtPage, 1);
    QCOMPARE(f->BitBtnNext->isEnabled(), pages > 1);
    QVERIFY(f->BitBtnBack->isEnabled());
    // Next to the last page; Next is then disabled.
    for (int n = 2; n <= pages; ++n) {
        f->BitBtnNext->click();
        QCOMPARE(f->PrtPage, n);
    }
    QVERIFY(!f->BitBtnNext->isEnabled());
    const PrintPage last = f->pagination().page(pages);
    const int filled = rows - (pages - 1) * kPrintRowsPerPage;
    QCOMPARE(last.rows[static_cast<std::size_t>(std::max(0, filled - 1))].rulesOnly, filled == 0);
    if (filled < kPrintRowsPerPage) QVERIFY(last.rows[static_cast<std::size_t>(filled)].rulesOnly);
    // Back down to page 1, and Back on page 1 stays there; Next comes back when there is more.
    for (int n = pages - 1; n >= 1; --n) f->BitBtnBack->click();
    f->BitBtnBack->click();
    QCOMPARE(f->PrtPage, 1);
    QCOMPARE(f->BitBtnNext->isEnabled(), pages > 1);
}

void TestBreakdownPreview::zoomKeepsThePageAndSizesTheImage() {
    fill(61);
    auto f = openPreview();
    f->BitBtnNext->click();
    f->BitBtnNext->click();
    QCOMPARE(f->PrtPage, 3);
    const QSize full = f->Image1->size();
    f->BitBtn50P->click();
    QCOMPARE(f->FZoom, 60);
    QCOMPARE(f->PrtPage, 3);
    const double x = 60 * f->PrtRatio / 100.0;
    const QSize small = f->Image1->size();
    QVERIFY(small.width() < full.width());
    // At 60 % the height factor is 1.02, at 100 % 1.05 (relative to the printable height).
    const double printableH = full.height() / (f->PrtRatio * 1.05);
    QVERIFY(std::abs(small.height() - printableH * x * 1.02) <= 1.0);
    QCOMPARE(f->pageImage().size(), small);
    f->BitBtn100P->click();
    QCOMPARE(f->FZoom, 100);
    QCOMPARE(f->PrtPage, 3);
    QCOMPARE(f->Image1->size(), full);
    // The button of the zoom in effect draws the same page again.
    f->BitBtn100P->click();
    QCOMPARE(f->PrtPage, 3);
    QCOMPARE(f->Image1->size(), full);
    if (qEnvironmentVariableIsSet("RAVELO_SHOTS")) {
        f->grab().save(qEnvironmentVariable("RAVELO_SHOTS") + QStringLiteral("/preview_page3.png"));
        f->BitBtnBack->click();
        f->BitBtnBack->click();
        f->pageImage().save(qEnvironmentVariable("RAVELO_SHOTS") +
                            QStringLiteral("/preview_page1.png"));
    }
}

void TestBreakdownPreview::printsEveryPageToPdf_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("sheets");
    QTest::newRow("empty: its empty form") << 0 << 1;
    QTest::newRow("thirty") << 30 << 1;
    QTest::newRow("sixty: no blank third") << 60 << 2;
    QTest::newRow("sixty-one") << 61 << 3;
}

void TestBreakdownPreview::printsEveryPageToPdf() {
    QFETCH(int, rows);
    QFETCH(int, sheets);
    fill(rows);
    auto f = openPreview(1);
    const QString pdf = dir->filePath(QStringLiteral("out.pdf"));
    bool asked = false;
    f->runPrintDialog = [&asked, pdf](QPrinter& pr) {
        asked = true;
        pr.setOutputFileName(pdf);  // the file the user chooses in the dialog
        return true;
    };
    if (rows > 30) f->BitBtnNext->click();
    const int shown = f->PrtPage;
    f->BitBtnPrt->click();
    QVERIFY(asked);
    QCOMPARE(f->lastPrintedSheets(), sheets);
    QCOMPARE(f->PrtPage, shown);  // the preview goes on showing its page
    QCOMPARE(pdfPageCount(pdf), sheets);
    if (qEnvironmentVariableIsSet("RAVELO_SHOTS"))
        QFile::copy(pdf, qEnvironmentVariable("RAVELO_SHOTS") +
                             QStringLiteral("/preview_%1_rows.pdf").arg(rows));

    // A cancelled dialog prints nothing.
    QFile::remove(pdf);
    f->runPrintDialog = [](QPrinter&) { return false; };
    f->BitBtnPrt->click();
    QVERIFY(!QFileInfo::exists(pdf));
}

void TestBreakdownPreview::drawsRulesAndTextsWhereTheLayoutPutsThem() {
    fill(1);
    auto f = openPreview();
    PrintPagination pages(printHeader(project, Discipline::Mechanical),
                          readBreakdownView(dm->DSetUchiPi));
    const QImage img =
        BreakdownPageRenderer::renderImage(pages.header(), pages.page(1), 100, QSize(794, 1123));
    using G = PrintGeometry;
    // The single rule at the left of the grid and the titles' top rule are black.
    QVERIFY(darkest(img, QRect(G::marginLeft - 1, 500, 3, 1)) < 80);
    QVERIFY(darkest(img, QRect(300, G::titlesTop - 1, 1, 3)) < 80);
    // The footer rule.
    QVERIFY(darkest(img, QRect(400, G::footerTop - 1, 1, 3)) < 80);
    // Text in the first row's name cell; none in the second row, a ruled empty row.
    const int nameX = G::marginLeft + 26 + 3;
    QVERIFY(darkest(img, QRect(nameX, G::gridTop + 8, 150, 20)) < 100);
    QCOMPARE(darkest(img, QRect(nameX, G::gridTop + G::rowHeight + 4, 150, 24)), 255);
    // The discipline title at the top of the header band.
    QVERIFY(darkest(img, QRect(G::marginLeft + 290, G::headerTop, 100, 16)) < 100);
    // The preview shows the same drawing.
    QCOMPARE(f->pageImage().copy(0, 0, 700, 300), img.copy(0, 0, 700, 300));
}

void TestBreakdownPreview::withoutPrintModeNothingIsDrawn() {
    fill(5);
    auto f = openPreview(0);
    QVERIFY(f->pageImage().isNull());
    QCOMPARE(f->pagination().recordCount(), 0);
    f->BitBtnHelpClick();
    QCOMPARE(rec.messages.size(), std::size_t(1));
}

void TestBreakdownPreview::headerItemsStayInsideTheirBoxes_data() {
    QTest::addColumn<int>("item");  // 0 name, 1 discipline, 2 floor area, 3 structure, 4 dwellings
    QTest::addColumn<QString>("text");
    auto area = [this](const char* homen) {
        project.outline.Et_HoMen = homen;
        return QString::fromStdString(printHeader(project, Discipline::Mechanical).men);
    };
    QTest::newRow("area 3,500") << 2 << area("3500");
    QTest::newRow("area 30,999") << 2 << area("30999");
    QTest::newRow("area 99,999") << 2 << area("99999");
    QTest::newRow("name of 22 characters")
        << 0 << QStringLiteral("件 名： ") + QString(22, QChar(0x68DF));  // 棟
    QTest::newRow("name of 40 characters, the field's limit")
        << 0 << QStringLiteral("件 名： ") + QString(40, QChar(0x68DF));
    QTest::newRow("electrical") << 1 << QStringLiteral("電気設備工事");
    QTest::newRow("structure") << 3 << QStringLiteral("SRC 99/99");
    QTest::newRow("dwellings") << 4 << QStringLiteral("住戸数 :  9,999 [戸]");
}

void TestBreakdownPreview::headerItemsStayInsideTheirBoxes() {
    QFETCH(int, item);
    QFETCH(QString, text);
    PrintHeader h;
    std::string* fields[] = {&h.bukn, &h.pe, &h.men, &h.kai, &h.ko};
    *fields[item] = text.toStdString();
    const QImage img = BreakdownPageRenderer::renderImage(h, PrintPage(), 100, QSize(794, 1123));
    using G = PrintGeometry;
    const int widths[] = {290, 100, 140, 80, 120};
    int left = G::marginLeft;
    for (int i = 0; i < item; ++i) left += widths[i];
    const int right = left + widths[item];  // exclusive
    // Every inked pixel of the header band lies inside the item's box.
    int inkLeft = img.width(), inkRight = -1;
    for (int y = G::headerTop; y < G::headerTop + G::headerHeight; ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 200)
                inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
    QVERIFY2(inkRight >= 0, "nothing drawn");
    const QString where = QStringLiteral("ink %1..%2, box %3..%4")
                              .arg(inkLeft)
                              .arg(inkRight)
                              .arg(left)
                              .arg(right - 1);
    QVERIFY2(inkLeft >= left && inkRight < right, qPrintable(where));
    // ... and the whole text is drawn, not cut at the box: the ink reaches both ends of the text as
    // laid out (left-aligned name and area, the others centred).
    const qreal inner = widths[item] - 4;
    const FittedText fitted = fitText(text, reportFont(PrintFont::Mincho), inner);
    const qreal advance = QFontMetricsF(fitted.font).horizontalAdvance(text) * fitted.xScale;
    QVERIFY2(advance <= inner, qPrintable(where));
    const bool leftAligned = item == 0 || item == 2;
    const qreal start = leftAligned ? left + 2 : left + widths[item] / 2.0 - advance / 2;
    QVERIFY2(std::abs(inkLeft - start) <= 3 && std::abs(inkRight + 1 - (start + advance)) <= 3,
             qPrintable(where + QStringLiteral(", text %1..%2").arg(start).arg(start + advance)));
}

namespace {

// The widest unit amount a row with the widest quantity (999.9999 either way) takes: any more and
// its amount would leave the currency range, and the edit is refused.
Currency widestUnitAmount() {
    return Currency::fromRaw(
        static_cast<std::int64_t>(static_cast<__int128>(INT64_MAX) * 10000 / 9999999));
}

// The left edge of printed column `col`, in design pixels.
qreal columnLeft(int col) {
    qreal x = PrintGeometry::marginLeft;
    for (int i = 0; i < col; ++i) x += kPrintColumns[static_cast<std::size_t>(i)].width;
    return x;
}

}  // namespace

void TestBreakdownPreview::widestAmountsPrintWhole_data() {
    QTest::addColumn<int>("discipline");  // 0 mechanical, 1 electrical
    QTest::addColumn<int>("kno");
    QTest::addColumn<QString>("su");
    QTest::addColumn<qint64>("tanRaw");
    QTest::addColumn<QString>("printed");
    const qint64 widest = widestUnitAmount().raw();
    const qint64 largest = std::numeric_limits<qint64>::max();
    const qint64 least = std::numeric_limits<qint64>::min();
    // 999.9999 x 922,337,295,919.2072 = 922,337,203,685,477.50807929, rounded to four decimals.
    QTest::newRow("row amount") << 0 << 2307 << "999.9999" << widest << "922,337,203,685,477.5081";
    QTest::newRow("row amount, negative quantity")
        << 0 << 2307 << "-999.9999" << widest << "-922,337,203,685,477.5081";
    QTest::newRow("row amount, negative unit amount")
        << 1 << 6217 << "999.9999" << -widest << "-922,337,203,685,477.5081";
    QTest::newRow("group total") << 0 << 3907 << "" << largest << "922,337,203,685,477.5807";
    QTest::newRow("group total, negative")
        << 0 << 4907 << "" << least << "-922,337,203,685,477.5808";
    QTest::newRow("grand total") << 0 << 4909 << "" << largest << "922,337,203,685,477.5807";
    QTest::newRow("grand total, negative")
        << 0 << 4909 << "" << least << "-922,337,203,685,477.5808";
    QTest::newRow("electrical grand total, negative")
        << 1 << 6997 << "" << least << "-922,337,203,685,477.5808";
    QTest::newRow("fits at its own size")
        << 0 << 2307 << "1" << qint64(999999999990000) << "99,999,999,999";
}

// Every amount and total a breakdown can hold, the widest included, is printed whole inside its
// column: never as a fill of "#" (a page has no tip to show the figure in) nor cut or run into the
// next column. A figure that fits keeps the size of the other texts of its row; a wider one is
// drawn smaller, as wide as the column holds.
void TestBreakdownPreview::widestAmountsPrintWhole() {
    QFETCH(int, discipline);
    QFETCH(int, kno);
    QFETCH(QString, su);
    QFETCH(qint64, tanRaw);
    QFETCH(QString, printed);
    const Discipline d = discipline == 0 ? Discipline::Mechanical : Discipline::Electrical;
    BreakdownLine line;
    line.kno = kno;
    line.mei = "配管";
    line.tai = "式";
    if (!su.isEmpty()) line.su = Currency::fromLongDouble(su.toDouble());
    line.tan = Currency::fromRaw(tanRaw);
    PrintPagination pages(PrintHeader(), {line, line}, d);
    const PrintPage page = pages.page(1);
    QCOMPARE(QString::fromStdString(page.rows[0].cells[pcKin]), printed);

    using G = PrintGeometry;
    const qreal left = columnLeft(pcKin), right = left + kPrintColumns[pcKin].width;
    // On paper and in a PDF: the texts the page draws in the amount cell of the first row.
    TextRecorder paper(QSize(794, 1123));
    {
        QPainter p(&paper);
        BreakdownPageRenderer::drawPage(p, PrintHeader(), page);
    }
    const DrawnText* amount = nullptr;
    const DrawnText* name = nullptr;
    for (const DrawnText& t : paper.texts()) {
        const QPointF c = t.box.center();
        if (c.y() < G::gridTop || c.y() >= G::gridTop + G::rowHeight) continue;
        if (c.x() >= left && c.x() < right) {
            QVERIFY2(!amount, "more than one text in the cell");
            amount = &t;
        }
        if (t.text == QStringLiteral("配管")) name = &t;
    }
    QVERIFY(amount && name);
    QCOMPARE(amount->text, printed);
    if (qEnvironmentVariableIsSet("RAVELO_SHOTS") && printed.size() > 14) {
        QPdfWriter pdf(qEnvironmentVariable("RAVELO_SHOTS") +
                       QStringLiteral("/widest_%1.pdf")
                           .arg(QString::fromUtf8(QTest::currentDataTag()).replace(' ', '_')));
        QVERIFY(!BreakdownPageRenderer::print(pdf, pages).failed());
    }
    const QString where = QStringLiteral("drawn %1..%2, column %3..%4")
                              .arg(amount->box.left())
                              .arg(amount->box.right())
                              .arg(left)
                              .arg(right);
    QVERIFY2(amount->box.left() >= left + 2 - 0.5 && amount->box.right() <= right - 2 + 0.5,
             qPrintable(where));
    QVERIFY2(std::abs(amount->box.right() - (right - 2)) < 0.5,
             qPrintable(where));  // right-aligned
    if (printed.size() <= 14)
        QCOMPARE(amount->box.height(), name->box.height());
    else
        QVERIFY(amount->box.height() < name->box.height());

    // In the preview, at every zoom on a plain and a scaled screen: the ink of the amount stays
    // between the rules of its cell and fills most of it. (The quantity beside it is left out,
    // so that any ink left of the cell is the amount's.)
    PrintPage amountOnly = page;
    amountOnly.rows[0].cells[pcSu].clear();
    for (int zoom : {60, 100, 150, 200}) {
        for (qreal ratio : {1.0, 2.0}) {
            const qreal k = zoom / 100.0 * ratio;
            const QImage img = BreakdownPageRenderer::renderImage(PrintHeader(), amountOnly, zoom,
                                                                  QSize(8 * zoom, 2 * zoom), ratio)
                                   .convertToFormat(QImage::Format_RGB32);
            if (qEnvironmentVariableIsSet("RAVELO_SHOTS") && printed.size() > 14)
                img.save(qEnvironmentVariable("RAVELO_SHOTS") +
                         QStringLiteral("/widest_%1_%2_x%3.png")
                             .arg(QString::fromUtf8(QTest::currentDataTag()).replace(' ', '_'))
                             .arg(zoom)
                             .arg(ratio));
            // Inside the rules of the row: from below its top rule to above its bottom rule, and
            // from past the name's column to the end of the remarks.
            const int top = qCeil((G::gridTop + 2) * k), bottom = qFloor((G::gridTop + 30) * k);
            const int from = qCeil((columnLeft(pcSu) + 2) * k);
            const int to = qFloor((columnLeft(pcBiko + 1) - 2) * k);
            int inkLeft = img.width(), inkRight = -1;
            for (int y = top; y < bottom; ++y)
                for (int x = from; x < to; ++x) {
                    // the rules between the columns are not ink of a text
                    const bool rule = std::abs(x - columnLeft(pcKin) * k) <= 1.5 * k ||
                                      std::abs(x - columnLeft(pcBiko) * k) <= 1.5 * k;
                    if (!rule && qGray(img.pixel(x, y)) < 160)
                        inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
                }
            const QString at = QStringLiteral("%1 %% x%2: ink %3..%4, cell %5..%6")
                                   .arg(zoom)
                                   .arg(ratio)
                                   .arg(inkLeft)
                                   .arg(inkRight)
                                   .arg(left * k)
                                   .arg(right * k);
            QVERIFY2(inkLeft > left * k && inkRight < right * k, qPrintable(at));
            if (printed.size() > 14)
                QVERIFY2(inkRight - inkLeft > (right - left - 16) * k, qPrintable(at));
        }
    }
}

void TestBreakdownPreview::figuresAreToldApartAtEveryZoom_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<qreal>("ratio");  // device pixels per pixel of the screen
    for (int zoom : {100, 60})
        for (qreal ratio : {1.0, 1.5, 2.0})
            QTest::addRow("%d %%, screen scaled by %g", zoom, ratio) << zoom << ratio;
}

// The figures 0 to 9, each drawn in an amount cell of the page as the preview draws it at a zoom
// step on a screen, are told apart from each other as a reader tells them apart: laid over each
// other where they match best (within a pixel either way), any two of them differ clearly where
// one has a stroke the other lacks (the stroke at the bottom left of a 6, which a 5 lacks; the
// left bowls of an 8, which a 3 lacks). The strongest differences, over as many pixels as the tip
// of a stroke covers (3 pixels of the page, scaled to the device), average at least 42 % of the
// contrast of black on white. Drawn too small, the two glyphs differ by faint greys only and one
// figure reads as the other.
void TestBreakdownPreview::figuresAreToldApartAtEveryZoom() {
    QFETCH(int, zoom);
    QFETCH(qreal, ratio);
    using G = PrintGeometry;
    const QSize size(794, 140);  // the first row of the page
    // The amount cell of the first row, inside its rules, in device pixels.
    const qreal k = zoom / 100.0 * ratio;
    qreal left = G::marginLeft;
    for (int c = 0; c < pcKin; ++c) left += kPrintColumns[static_cast<std::size_t>(c)].width;
    const QRect cell(qCeil((left + 1) * k), qCeil((G::gridTop + 1) * k),
                     qFloor((kPrintColumns[pcKin].width - 2) * k), qFloor((G::rowHeight - 2) * k));
    const int w = cell.width(), h = cell.height();
    // The ink of every pixel of the cell (0 white, 255 black), by figure.
    std::vector<std::vector<int>> ink;
    for (int figure = 0; figure <= 9; ++figure) {
        PrintPage page;
        page.rows[0].rulesOnly = false;
        page.rows[0].cells[pcKin] = std::to_string(figure);
        const QImage img =
            BreakdownPageRenderer::renderImage(PrintHeader(), page, zoom, size, ratio)
                .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(img.size(), size * ratio);
        std::vector<int> v;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                v.push_back(255 - qGray(img.pixel(x, y)));
        ink.push_back(std::move(v));
    }
    const int tip = std::max(1, qRound(3 * k * k));  // device pixels
    // How clearly a and b differ: the mean of their `tip` strongest differences, laid over each
    // other where that is least.
    auto difference = [&](const std::vector<int>& a, const std::vector<int>& b) {
        double least = std::numeric_limits<double>::max();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                std::vector<int> d;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const int bx = x + dx, by = y + dy;
                        const int there =
                            bx >= 0 && bx < w && by >= 0 && by < h ? b[by * w + bx] : 0;
                        d.push_back(std::abs(a[y * w + x] - there));
                    }
                std::partial_sort(d.begin(), d.begin() + tip, d.end(), std::greater<>());
                double sum = 0;
                for (int i = 0; i < tip; ++i) sum += d[static_cast<std::size_t>(i)];
                least = std::min(least, sum / tip);
            }
        return least;
    };
    double closest = 255;
    QString pair;
    for (int a = 0; a <= 9; ++a)
        for (int b = a + 1; b <= 9; ++b)
            if (const double d = difference(ink[a], ink[b]); d < closest) {
                closest = d;
                pair = QStringLiteral("%1 and %2").arg(a).arg(b);
            }
    QVERIFY2(closest >= 0.42 * 255,
             qPrintable(QStringLiteral("%1 differ by %2 of 255 at most").arg(pair).arg(closest)));
    if (qEnvironmentVariableIsSet("RAVELO_SHOTS")) {
        PrintPage page;
        const char* amounts[] = {"14,755,500", "1,234,567,890", "1.5"};
        for (int r = 0; r < 3; ++r) {
            page.rows[static_cast<std::size_t>(r)].rulesOnly = false;
            page.rows[static_cast<std::size_t>(r)].cells[pcMei] = "配管 8A";
            page.rows[static_cast<std::size_t>(r)].cells[pcKin] = amounts[r];
        }
        page.rows[2].cells[pcSu] = "-999.9999";
        BreakdownPageRenderer::renderImage(PrintHeader(), page, zoom, QSize(794, 220), ratio)
            .save(qEnvironmentVariable("RAVELO_SHOTS") +
                  QStringLiteral("/figures_%1_x%2.png").arg(zoom).arg(ratio));
    }
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestBreakdownPreview t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_breakdown_preview.moc"
