// The breakdown print preview: paging by 30 rows, the zoom steps, printing every page to PDF,
// and the page drawing itself.
#include <QLabel>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "core/breakdown/outline_output.h"
#include "core/breakdown/pagination.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "gui/controls/figure_fit.h"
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

// How clearly the figures 0 to 9 differ where `render(d)` draws them, each of the `figures`
// figures of the texts under test made d, into images at `k` device pixels per pixel of the page:
// as a reader tells them apart, the two images laid over each other where they match best (within
// a pixel either way) differ clearly where one has a stroke the other lacks (the stroke at the
// bottom left of a 6, which a 5 lacks; the left bowls of an 8, which a 3 lacks), at every figure.
// The strongest differences inside `region`, over as many device pixels as the tip of a stroke
// covers (3 pixels of the page, scaled to the device) at each figure, averaged; the least of that
// over every two figures, of 255 (black on white). Drawn too small or too narrow, two glyphs
// differ by faint greys only and one reads as the other.
double closestFigures(const std::function<QImage(char)>& render, const QRect& region, qreal k,
                      int figures, QString* pair) {
    const int w = region.width(), h = region.height();
    std::vector<std::vector<int>> ink;
    for (char figure = '0'; figure <= '9'; ++figure) {
        const QImage img = render(figure).convertToFormat(QImage::Format_RGB32);
        std::vector<int> v;
        for (int y = region.top(); y <= region.bottom(); ++y)
            for (int x = region.left(); x <= region.right(); ++x)
                v.push_back(img.rect().contains(x, y) ? 255 - qGray(img.pixel(x, y)) : 0);
        ink.push_back(std::move(v));
    }
    const int tip = std::max(1, qRound(3 * k * k)) * figures;
    auto difference = [&](const std::vector<int>& a, const std::vector<int>& b) {
        double least = std::numeric_limits<double>::max();
        std::vector<int> d(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const int bx = x + dx, by = y + dy;
                        const int there =
                            bx >= 0 && bx < w && by >= 0 && by < h ? b[by * w + bx] : 0;
                        d[static_cast<std::size_t>(y * w + x)] = std::abs(a[y * w + x] - there);
                    }
                std::partial_sort(d.begin(), d.begin() + tip, d.end(), std::greater<>());
                double sum = 0;
                for (int i = 0; i < tip; ++i) sum += d[static_cast<std::size_t>(i)];
                least = std::min(least, sum / tip);
            }
        return least;
    };
    double closest = 255;
    for (int a = 0; a <= 9; ++a)
        for (int b = a + 1; b <= 9; ++b)
            if (const double d = difference(ink[a], ink[b]); d < closest) {
                closest = d;
                if (pair) *pair = QStringLiteral("%1 and %2").arg(a).arg(b);
            }
    return closest;
}

// `text` with each of its figures made `figure`.
std::string withFigure(const std::string& text, char figure) {
    std::string out = text;
    for (char& c : out)
        if (c >= '0' && c <= '9') c = figure;
    return out;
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
    void headerItemsPrintWholeInTheirPlaces_data();
    void headerItemsPrintWholeInTheirPlaces();
    void widestAmountsPrintWhole_data();
    void widestAmountsPrintWhole();
    void figuresAreToldApartAtEveryZoom_data();
    void figuresAreToldApartAtEveryZoom();
    void longNamesWrapAtAReadableSize_data();
    void longNamesWrapAtAReadableSize();
    void everyFigureOfAPageReadsAtEveryZoom_data();
    void everyFigureOfAPageReadsAtEveryZoom();
    void aFigureTooWideToReadShowsInItsTip();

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

// The paging buttons, clicked, follow the page shown: 前頁 is disabled on the first page (of one
// page or of many) and 次頁 on the last; a click on either there changes nothing.
void TestBreakdownPreview::pagingFollowsTheRowCount() {
    QFETCH(int, rows);
    QFETCH(int, pages);
    fill(rows);
    auto f = openPreview();
    auto shows = [&](int page) {
        QCOMPARE(f->PrtPage, page);
        QCOMPARE(f->BitBtnBack->isEnabled(), page > 1);
        QCOMPARE(f->BitBtnNext->isEnabled(), page < pages);
    };
    shows(1);
    QTest::mouseClick(f->BitBtnBack, Qt::LeftButton);
    shows(1);
    // 次頁 to the last page, and once more there.
    for (int n = 2; n <= pages; ++n) {
        QTest::mouseClick(f->BitBtnNext, Qt::LeftButton);
        shows(n);
    }
    QTest::mouseClick(f->BitBtnNext, Qt::LeftButton);
    shows(pages);
    const PrintPage last = f->pagination().page(pages);
    const int filled = rows - (pages - 1) * kPrintRowsPerPage;
    QCOMPARE(last.rows[static_cast<std::size_t>(std::max(0, filled - 1))].rulesOnly, filled == 0);
    if (filled < kPrintRowsPerPage) QVERIFY(last.rows[static_cast<std::size_t>(filled)].rulesOnly);
    // 前頁 back down to page 1.
    for (int n = pages - 1; n >= 1; --n) {
        QTest::mouseClick(f->BitBtnBack, Qt::LeftButton);
        shows(n);
    }
    // The zoom keeps the buttons as the page shown has them.
    QTest::mouseClick(f->BitBtn50P, Qt::LeftButton);
    shows(1);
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

void TestBreakdownPreview::headerItemsPrintWholeInTheirPlaces_data() {
    QTest::addColumn<int>("item");  // 0 name, 1 discipline, 2 floor area, 3 structure, 4 dwellings
    QTest::addColumn<QString>("text");
    auto area = [this](const char* homen) {
        project.outline.Et_HoMen = homen;
        return QString::fromStdString(printHeader(project, Discipline::Mechanical).men);
    };
    QTest::newRow("area 3,500") << 2 << area("3500");
    QTest::newRow("area 30,999") << 2 << area("30999");
    QTest::newRow("area 99,999") << 2 << area("99999");
    QTest::newRow("short name") << 0 << QStringLiteral("件 名： 山田ビル");
    QTest::newRow("electrical") << 1 << QStringLiteral("電気設備工事");
    QTest::newRow("structure") << 3 << QStringLiteral("SRC 99/99");
    QTest::newRow("dwellings") << 4 << QStringLiteral("住戸数 :  9,999 [戸]");
}

void TestBreakdownPreview::headerItemsPrintWholeInTheirPlaces() {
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
    // The text is drawn whole at the page's size (12 pixels): where its item holds it, every inked
    // pixel of the header band lies inside the item's box; a text wider than its item (the area of
    // 30,000 m2 or more) runs on from its place over the empty band beside it.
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
    const qreal advance = QFontMetricsF(reportFont(PrintFont::Mincho)).horizontalAdvance(text);
    if (advance <= widths[item] - 4)
        QVERIFY2(inkLeft >= left && inkRight < right, qPrintable(where));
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

    // In the preview, at every zoom on a plain and a scaled screen: the amount stays inside its
    // row and leaves alone every cell that shows something else (the name, the unit, a quantity):
    // where it is wider than its cell it runs over empty cells only. (How it reads:
    // everyFigureOfAPageReadsAtEveryZoom.)
    PrintPage without = page;
    without.rows[0].cells[pcKin].clear();
    for (int zoom : {60, 100, 150, 200}) {
        for (qreal ratio : {1.0, 1.5, 2.0}) {
            const qreal k = zoom / 100.0 * ratio;
            const QSize size(8 * zoom, 2 * zoom);
            const QImage img =
                BreakdownPageRenderer::renderImage(PrintHeader(), page, zoom, size, ratio)
                    .convertToFormat(QImage::Format_RGB32);
            const QImage bare =
                BreakdownPageRenderer::renderImage(PrintHeader(), without, zoom, size, ratio)
                    .convertToFormat(QImage::Format_RGB32);
            if (qEnvironmentVariableIsSet("RAVELO_SHOTS") && printed.size() > 14)
                img.save(qEnvironmentVariable("RAVELO_SHOTS") +
                         QStringLiteral("/widest_%1_%2_x%3.png")
                             .arg(QString::fromUtf8(QTest::currentDataTag()).replace(' ', '_'))
                             .arg(zoom)
                             .arg(ratio));
            int changed = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    if (img.pixel(x, y) == bare.pixel(x, y)) continue;
                    ++changed;
                    const qreal px = x / k, py = y / k;
                    int col = 0;
                    while (col < pcBiko && px >= columnLeft(col + 1)) ++col;
                    const bool inRow = py >= G::gridTop && py < G::gridTop + G::rowHeight;
                    const bool filled =
                        col != pcKin &&
                        !QString::fromStdString(page.rows[0].cells[col]).trimmed().isEmpty();
                    QVERIFY2(inRow && !filled,
                             qPrintable(QStringLiteral("%1 %% x%2: the amount drawn at %3, %4")
                                            .arg(zoom)
                                            .arg(ratio)
                                            .arg(px)
                                            .arg(py)));
                }
            QVERIFY(changed > 0);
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
// step on a screen, are told apart from each other as a reader tells them apart (closestFigures):
// their strongest differences average at least 42 % of the contrast of black on white. Where the
// image draws the page's 12-pixel figures fewer than 10 device pixels high (60 % on an unscaled
// screen), the figure is drawn as printed and pointing at it shows it in its tip.
void TestBreakdownPreview::figuresAreToldApartAtEveryZoom() {
    QFETCH(int, zoom);
    QFETCH(qreal, ratio);
    using G = PrintGeometry;
    const QSize size(794, 140);  // the first row of the page
    // The amount cell of the first row, inside its rules, in device pixels.
    const qreal k = zoom / 100.0 * ratio;
    const qreal left = columnLeft(pcKin);
    const QRect cell(qCeil((left + 1) * k), qCeil((G::gridTop + 1) * k),
                     qFloor((kPrintColumns[pcKin].width - 2) * k), qFloor((G::rowHeight - 2) * k));
    QString pair;
    std::vector<PageTips> tips(10);
    const double closest = closestFigures(
        [&](char figure) {
            PrintPage page;
            page.rows[0].rulesOnly = false;
            page.rows[0].cells[pcKin] = std::string(1, figure);
            return BreakdownPageRenderer::renderImage(
                PrintHeader(), page, zoom, size, ratio,
                &tips[static_cast<std::size_t>(figure - '0')]);
        },
        cell, k, 1, &pair);
    const bool small = 12 * k < 10;
    for (int d = 0; d <= 9; ++d) {
        const PageTips& told = tips[static_cast<std::size_t>(d)];
        QCOMPARE(told.size(), std::size_t(small ? 1 : 0));
        if (small) QCOMPARE(told.front().text, QString::number(d));
    }
    if (!small)
        QVERIFY2(
            closest >= 0.42 * 255,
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

void TestBreakdownPreview::longNamesWrapAtAReadableSize_data() {
    QTest::addColumn<bool>("outline");  // the outline's page, or the breakdown's
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lines");
    for (bool outline : {false, true}) {
        const char* page = outline ? "outline" : "breakdown";
        QTest::addRow("%s, 22 characters", page) << outline << QString(22, QChar(0x68DF)) << 2;
        QTest::addRow("%s, 40 characters, the field's limit", page)
            << outline
            << QStringLiteral(
                   "東京都千代田区丸の内二丁目地区第一種市街地再開発事業に伴う業務棟新築工事の計画"
                   "案")
            << 2;
        QTest::addRow("%s, 40 characters in words", page)
            << outline << QStringLiteral("Yamada Building Annex Phase Two Project1") << 2;
        QTest::addRow("%s, 13 characters: one line", page)
            << outline << QString(13, QChar(0x68DF)) << 1;
    }
}

// The header of a printed page, a breakdown's or an outline's: a name longer than its box goes on
// over a second line at the size of the texts beside it (12 pixels, 9 pt), every character of it
// printed inside its box; the area of a large building, the structure and the dwellings print
// whole at that size too, none narrowed, none running into another or out of the band. On the
// outline the name's second line is the first one's below, both under the title.
void TestBreakdownPreview::longNamesWrapAtAReadableSize() {
    QFETCH(bool, outline);
    QFETCH(QString, name);
    QFETCH(int, lines);
    using G = PrintGeometry;
    PrintHeader h;
    h.bukn = (QStringLiteral("件 名： ") + name).toStdString();
    h.pe = outline ? "" : "機械設備工事";
    h.men = "延べ面積 :  30,000.00 [㎡]";
    h.kai = "SRC 15/1";
    h.ko = "住戸数 :  9,999 [戸]";
    const std::string title = "電気設備 試算概要書";
    TextRecorder paper(QSize(794, 1123));
    {
        QPainter p(&paper);
        if (outline) {
            const OutlinePagination pages(title, h, {});
            OutlinePageRenderer::drawPage(p, pages, pages.page(1));
        } else {
            BreakdownPageRenderer::drawPage(p, h, PrintPage());
        }
    }
    // The band of the header and the name's box in it: on the outline, from the foot of the title
    // band down to the double rule.
    const QRectF band = outline
                            ? QRectF(G::marginLeft, 64, G::bandWidth, 31)
                            : QRectF(G::marginLeft, G::headerTop, G::bandWidth, G::headerHeight);
    const QRectF box = outline ? QRectF(G::marginLeft + 11, 64, 295, 31)
                               : QRectF(G::marginLeft, G::headerTop, 290, G::headerHeight);
    std::vector<DrawnText> header, parts;
    const DrawnText* titleText = nullptr;
    for (const DrawnText& t : paper.texts()) {
        if (t.text == QString::fromStdString(title)) titleText = &t;
        if (!band.contains(t.box.center())) continue;
        header.push_back(t);
        if (box.contains(t.box.center()) && (outline || t.box.center().y() > G::headerTop + 8))
            parts.push_back(t);
    }
    // In reading order: line by line, each from the left (a line of Japanese and Latin letters is
    // drawn as one text of each).
    auto readingOrder = [](const DrawnText& a, const DrawnText& b) {
        if (std::abs(a.box.top() - b.box.top()) > 0.5) return a.box.top() < b.box.top();
        return a.box.left() < b.box.left();
    };
    std::sort(parts.begin(), parts.end(), readingOrder);
    QVERIFY(!parts.empty());
    int drawnLines = 1;
    for (std::size_t i = 1; i < parts.size(); ++i)
        if (std::abs(parts[i].box.top() - parts[i - 1].box.top()) > 0.5) ++drawnLines;
    QCOMPARE(drawnLines, lines);
    QString printed;
    for (const DrawnText& t : parts) {
        printed += t.text;
        QVERIFY2(box.adjusted(0, 0, 0.5, 0.5).contains(t.box), qPrintable(t.text));
        if (titleText) QVERIFY2(t.box.top() >= titleText->box.bottom(), qPrintable(t.text));
    }
    QCOMPARE(printed.remove(QLatin1Char(' ')),
             QString::fromStdString(h.bukn).remove(QLatin1Char(' ')));
    // Every text of the header at 12 pixels, as designed and not narrowed: as wide as the text in
    // the 12-pixel font, inside the band, clear of the texts on its line; every character drawn.
    QString all, expected;
    for (const std::string* f : {&h.bukn, &h.pe, &h.men, &h.kai, &h.ko})
        expected += QString::fromStdString(*f);
    for (std::size_t i = 0; i < header.size(); ++i) {
        const DrawnText& t = header[i];
        const QString where = QStringLiteral("%1 at %2,%3 %4 x %5, %6 px")
                                  .arg(t.text)
                                  .arg(t.box.left())
                                  .arg(t.box.top())
                                  .arg(t.box.width())
                                  .arg(t.box.height())
                                  .arg(t.font.pixelSize());
        all += t.text;
        QCOMPARE(t.font.pixelSize(), 12);
        QVERIFY2(std::abs(t.box.width() - QFontMetricsF(t.font).horizontalAdvance(t.text)) < 0.5,
                 qPrintable(where));
        QVERIFY2(band.adjusted(0, 0, 0.5, 0.5).contains(t.box), qPrintable(where));
        for (std::size_t j = 0; j < i; ++j) {
            const QRectF both = t.box.intersected(header[j].box);
            QVERIFY2(both.width() < 0.01 || both.height() < 0.01,
                     qPrintable(where + QStringLiteral(" runs into ") + header[j].text));
        }
    }
    auto sorted = [](QString s) {
        s.remove(QLatin1Char(' '));
        std::sort(s.begin(), s.end());
        return s;
    };
    QCOMPARE(sorted(all), sorted(expected));
}

namespace {

// A page to read figures on: what it draws at a zoom, with every figure of its texts under test
// made one figure, and where on the page (design pixels) those texts stand.
struct FigurePlace {
    std::function<QImage(char figure, int zoom, const QSize& size, qreal ratio, PageTips* tips)>
        render;
    QRectF region;
    // The texts under test, as they read with figure `d`, for a tip that holds one.
    std::function<QStringList(char figure)> texts;
    int figures = 0;  // how many figures they have
};

BreakdownLine widestRow(bool withQuantity) {
    BreakdownLine l;
    l.mei = "配管";
    if (withQuantity) {
        l.kno = 2307;
        l.tai = "式";
        l.su = Currency::fromRaw(-9999999);  // -999.9999
        l.tan = widestUnitAmount();
    } else {
        l.kno = 4909;  // the grand total
        l.tan = Currency::fromRaw(std::numeric_limits<qint64>::min());
    }
    return l;
}

FigurePlace breakdownPlace(const std::string& what) {
    using G = PrintGeometry;
    if (what == "header") {
        auto header = [](char d) {
            PrintHeader h;
            h.bukn = withFigure("件 名： 第2山田ビル", d);
            h.pe = "機械設備工事";
            h.men = withFigure("延べ面積 :  3,500.00 [㎡]", d);
            h.kai = withFigure("SRC 9/0", d);
            h.ko = withFigure("住戸数 :  43 [戸]", d);
            return h;
        };
        return {[header](char d, int zoom, const QSize& size, qreal ratio, PageTips* tips) {
                    return BreakdownPageRenderer::renderImage(header(d), PrintPage(), zoom, size,
                                                              ratio, tips);
                },
                QRectF(G::marginLeft, G::headerTop, G::bandWidth, G::headerHeight),
                [header](char d) {
                    const PrintHeader h = header(d);
                    return QStringList{QString::fromStdString(h.bukn),
                                       QString::fromStdString(h.men), QString::fromStdString(h.kai),
                                       QString::fromStdString(h.ko)};
                },
                1 + 6 + 2 + 2};
    }
    // A row of the table: a name and a remark with the date and time it was made, or the widest
    // amounts (as the page shows them, each figure made d).
    auto row = [what](char d) {
        if (what == "remark") {
            BreakdownLine l;
            l.kno = 2307;
            l.mei = withFigure("給水管 20A", d);
            l.tai = "m";
            l.biko = withFigure("【26.12.14  11:58】作成", d);
            return printRow(l, Discipline::Mechanical);
        }
        PrintRow r = printRow(widestRow(what == "widest row amount"), Discipline::Mechanical);
        for (std::string& c : r.cells) c = withFigure(c, d);
        return r;
    };
    return {[row](char d, int zoom, const QSize& size, qreal ratio, PageTips* tips) {
                PrintPage page;
                page.rows[0] = row(d);
                return BreakdownPageRenderer::renderImage(PrintHeader(), page, zoom, size, ratio,
                                                          tips);
            },
            QRectF(G::marginLeft, G::gridTop, G::bandWidth, G::rowHeight),
            [row](char d) {
                const PrintRow r = row(d);
                QStringList out;
                for (const std::string& c : r.cells) out << QString::fromStdString(c);
                return out;
            },
            what == "remark"              ? 2 + 10
            : what == "widest row amount" ? 7 + 19
                                          : 19};
}

}  // namespace

void TestBreakdownPreview::everyFigureOfAPageReadsAtEveryZoom_data() {
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<qreal>("ratio");
    for (const char* place : {"header", "remark", "widest row amount", "widest total",
                              "outline header", "outline line", "outline page mark"})
        for (int zoom : {60, 100})
            for (qreal ratio : {1.0, 1.5, 2.0})
                QTest::newRow(qPrintable(
                    QStringLiteral("%1, %2 %, x%3").arg(QLatin1String(place)).arg(zoom).arg(ratio)))
                    << QString::fromLatin1(place) << zoom << ratio;
}

// Every figure drawn on a previewed page, in the header, the rows and the outline's prose and page
// mark as in the amount cells, is told apart from every other figure (closestFigures, as
// figuresAreToldApartAtEveryZoom) at every zoom step on a plain and a scaled screen; the widest
// amounts too. Where the image draws a text with figures too small to read (the page at 60 % on an
// unscaled screen, the widest amounts narrowed to 6 pt below two device pixels to a pixel of the
// page), the page is drawn as it prints and that text shows whole in its tip instead.
void TestBreakdownPreview::everyFigureOfAPageReadsAtEveryZoom() {
    QFETCH(QString, place);
    QFETCH(int, zoom);
    QFETCH(qreal, ratio);
    const qreal k = zoom / 100.0 * ratio;
    FigurePlace at;
    if (place.startsWith(QStringLiteral("outline"))) {
        auto pages = [place](char d) {
            PrintHeader h;
            h.bukn = withFigure("件 名： 第2山田ビル", d);
            h.men = withFigure("延べ面積 :  3,500.00 [㎡]", d);
            h.kai = withFigure("SRC 9/0", d);
            h.ko = withFigure("住戸数 :  43 [戸]", d);
            std::vector<OutlineLine> rows = {
                {"", withFigure("・揚程", d), withFigure("45m", d)},
                {"", withFigure("・ガス消費量", d),
                 withFigure("  1,943,978 [kJ/h]　　(  464,306 [kcal/h])", d)}};
            return OutlinePagination("空調設備 試算概要書", h, rows);
        };
        QRectF region;
        if (place == QStringLiteral("outline header"))
            region = QRectF(PrintGeometry::marginLeft, 64, PrintGeometry::bandWidth, 31);
        else if (place == QStringLiteral("outline line"))
            region = QRectF(PrintGeometry::marginLeft, 97, PrintGeometry::bandWidth, 34);
        else
            region = QRectF(PrintGeometry::marginLeft, 1053, PrintGeometry::bandWidth, 29);
        at.render = [pages](char d, int z, const QSize& size, qreal r, PageTips* tips) {
            const OutlinePagination p = pages(d);
            ravelo::OutlinePage page = p.page(1);
            page.number = d - '0';
            return OutlinePageRenderer::renderImage(p, page, z, size, r, tips);
        };
        at.region = region;
        at.texts = [pages, place](char d) {
            const OutlinePagination p = pages(d);
            QStringList out;
            if (place == QStringLiteral("outline header")) {
                for (const std::string* t :
                     {&p.header().bukn, &p.header().men, &p.header().kai, &p.header().ko})
                    out << QString::fromStdString(*t);
            } else if (place == QStringLiteral("outline line")) {
                for (const OutlineLine& l : p.page(1).lines)
                    for (const std::string& c : l)
                        out << QString::fromStdString(c).remove(
                            QRegularExpression(QStringLiteral("\\s+$")));
            } else {
                out << QString::fromStdString(OutlinePagination::pageMark(d - '0'));
            }
            return out;
        };
        at.figures = place == QStringLiteral("outline header") ? 1 + 6 + 2 + 2
                     : place == QStringLiteral("outline line") ? 2 + 7 + 6
                                                               : 1;
    } else {
        at = breakdownPlace(place.toStdString());
    }
    const QSize size(794 * zoom / 100, qCeil((at.region.bottom() + 4) * zoom / 100.0));
    const QRect region(qFloor(at.region.left() * k), qFloor(at.region.top() * k),
                       qCeil(at.region.width() * k), qCeil(at.region.height() * k));
    // What is drawn in part, by figure: a tip must hold the whole text.
    std::vector<PageTips> tips(10);
    QString pair;
    const double closest = closestFigures(
        [&](char d) {
            PageTips& t = tips[static_cast<std::size_t>(d - '0')];
            const QImage img = at.render(d, zoom, size, ratio, &t);
            if (qEnvironmentVariableIsSet("RAVELO_SHOTS") && d == '8')
                img.save(qEnvironmentVariable("RAVELO_SHOTS") +
                         QStringLiteral("/reads_%1.png")
                             .arg(QString::fromUtf8(QTest::currentDataTag())
                                      .replace(QRegularExpression(QStringLiteral("[ ,%]+")),
                                               QStringLiteral("_"))));
            return img;
        },
        region, k, at.figures, &pair);
    // A text whose figures the image draws too small to read shows whole in its tip, where the
    // image shows it. The page's own 12 pixels read from 10 device pixels on: below that every text
    // with figures is read in its tip. The widest amounts, narrowed to 6 pt, read from 16.
    const QRectF shown(at.region.topLeft() * zoom / 100.0, at.region.bottomRight() * zoom / 100.0);
    QStringList told, withFigures;
    for (char d = '0'; d <= '9'; ++d) {
        const QStringList texts = at.texts(d);
        for (const QString& t : texts)
            if (t.contains(QRegularExpression(QStringLiteral("[0-9]")))) withFigures << t;
        for (const PageTip& t : tips[static_cast<std::size_t>(d - '0')]) {
            if (!shown.contains(t.area.center())) continue;  // another place of the page
            QVERIFY2(texts.contains(t.text), qPrintable(t.text));
            QVERIFY2(shown.adjusted(-1, -1, 1, 1).contains(t.area), qPrintable(t.text));
            told << t.text;
        }
    }
    const bool small = 12 * k < 10;
    const bool widest = place.startsWith(QStringLiteral("widest"));
    QCOMPARE(!told.isEmpty(), small || (widest && 8 * k < 16));
    if (small) {
        told.sort();
        withFigures.sort();
        QCOMPARE(told, withFigures);
    }
    if (!told.isEmpty()) return;
    QVERIFY2(closest >= 0.42 * 255,
             qPrintable(QStringLiteral("%1 differ by %2 of 255 at most").arg(pair).arg(closest)));
}

// In the preview at 60 %, the widest amount beside a quantity is drawn as it prints, narrowed
// into its cell, too small to read on an unscaled screen: pointing at it shows the amount whole.
void TestBreakdownPreview::aFigureTooWideToReadShowsInItsTip() {
    Table& t = dm->DSetUchiPi;
    t.emptyTable();
    QVERIFY(t.appendRecord({Value::integer(1), Value::integer(230), Value::integer(2307),
                            Value::integer(0), Value::text("配管"), Value::text(""),
                            Value::text("式"), Value::currency(Currency::fromRaw(-9999999)),
                            Value::currency(widestUnitAmount()), Value::currency(Currency()),
                            Value(), Value(), Value::text("")}));
    auto f = openPreview();
    const QString amount = QStringLiteral("-922,337,203,685,477.5081");
    QCOMPARE(QString::fromStdString(f->pagination().page(1).rows[0].cells[pcKin]), amount);
    QTest::mouseClick(f->BitBtn50P, Qt::LeftButton);
    QCOMPARE(f->FZoom, 60);
    const qreal k = 0.6;  // pixels of the image per pixel of the page
    const QPoint cell(qRound((columnLeft(pcKin) + 50) * k),
                      qRound((PrintGeometry::gridTop + 20) * k));
    QHelpEvent hover(QEvent::ToolTip, cell, f->Image1->mapToGlobal(cell));
    QApplication::sendEvent(f->Image1, &hover);
    QTRY_COMPARE(QToolTip::text(), amount);
    // Over the name beside it, which is drawn whole, no tip.
    const QPoint name(qRound((columnLeft(pcMei) + 10) * k), cell.y());
    QHelpEvent there(QEvent::ToolTip, name, f->Image1->mapToGlobal(name));
    QApplication::sendEvent(f->Image1, &there);
    QTRY_VERIFY(!QToolTip::isVisible());
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestBreakdownPreview t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_breakdown_preview.moc"
