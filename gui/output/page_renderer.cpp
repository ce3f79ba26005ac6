#include "gui/output/page_renderer.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string_view>

#include "core/files/staged_file.h"
#include "gui/controls/figure_fit.h"
#include "gui/output/print_job.h"

namespace ravelo::gui {

namespace {

using G = PrintGeometry;

// The glyphs are drawn as designed, also where a page is drawn at the screen's own pixels (100 % on
// an unscaled screen): snapping the outlines of these small fonts to the pixel grid thins strokes
// to a faint grey (the left bowls of an 8, which then reads as a 3).
void keepGlyphShapes(QFont& font) {
    font.setHintingPreference(QFont::PreferNoHinting);
}

enum class Rule { None, Single, Half };

constexpr qreal kSingleRule = 1.0;  // design pixels
constexpr qreal kHalfRule = 0.5;

struct Item {
    QRectF rect;
    QString text;
    Qt::Alignment align;
    int vMargin = 2;
    QFont font;
    Rule top = Rule::None, bottom = Rule::None, left = Rule::None, right = Rule::None;
    bool opaque = false;
    bool fit = false;  // the whole text is kept inside the item's width (header items)
};

// Draws `text` in `font` inside `inner`, narrowed horizontally by `xScale` (1: as it is).
void drawNarrowed(QPainter& p, const QRectF& inner, int flags, const QString& text,
                  const QFont& font, qreal xScale) {
    p.setFont(font);
    if (xScale >= 1.0) {
        p.drawText(inner, flags, text);
        return;
    }
    p.save();
    p.translate(inner.left(), 0);
    p.scale(xScale, 1.0);
    p.drawText(QRectF(0, inner.top(), inner.width() / xScale, inner.height()), flags, text);
    p.restore();
}

// Draws a text inside `inner` whole, at the font and narrowing that fitText gives.
void drawFittedText(QPainter& p, const QRectF& inner, int flags, const QString& text,
                    const QFont& font) {
    const FittedText f = fitText(text, font, inner.width());
    drawNarrowed(p, inner, flags, text, f.font, f.xScale);
}

// Figures drawn into pixels (a preview's page image) are drawn no smaller than this many of the
// device's pixels high: smaller, the few pixels a glyph is made of no longer tell a 5 from a 6 or
// a 3 from an 8 (the 60 % step on an unscaled screen would draw the 12-pixel figures 7 pixels
// high).
constexpr qreal kLegibleFigurePixels = 10;

// Draws `text` inside `inner` in `font`. A figure is drawn whole: in `font` when it fits, else at
// the smaller size, and narrowing, that fitText gives (a page has no tip to show a figure in, so a
// figure is never replaced by a fill of "#" nor cut). A figure drawn into pixels smaller than it
// reads is drawn at the size it reads at, narrowed where it would be wider than `inner`.
void drawFigure(QPainter& p, const QRectF& inner, int flags, const QString& text,
                const QFont& font) {
    if (!isFigure(text)) {
        p.setFont(font);
        p.drawText(inner, flags, text);
        return;
    }
    const QString shown = shownFigure(text);
    FittedText f = fitText(shown, font, inner.width());
    const qreal scale = p.deviceTransform().m22();  // device pixels per design pixel
    const bool pixels = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster;
    if (pixels && scale > 0 && f.font.pixelSize() * scale < kLegibleFigurePixels) {
        f.font.setPointSizeF(kLegibleFigurePixels / scale * 72.0 / p.device()->logicalDpiY());
        const qreal advance = QFontMetricsF(f.font, p.device()).horizontalAdvance(shown);
        f.xScale = advance <= inner.width() ? 1.0 : inner.width() / advance;
    }
    drawNarrowed(p, inner, flags, shown, f.font, f.xScale);
}

void drawRule(QPainter& p, Rule r, const QPointF& a, const QPointF& b) {
    if (r == Rule::None) return;
    QPen pen(Qt::black);
    pen.setWidthF(r == Rule::Single ? kSingleRule : kHalfRule);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.drawLine(a, b);
}

// One text cell: its background when opaque, its text inside the margins (2 px across), then
// its rules.
void drawItem(QPainter& p, const Item& it, bool withText = true) {
    const QRectF& r = it.rect;
    if (it.opaque) p.fillRect(r, Qt::white);
    if (withText && !it.text.isEmpty()) {
        p.setFont(it.font);
        p.setPen(Qt::black);
        const QRectF inner = r.adjusted(2, it.vMargin, -2, -it.vMargin);
        const int flags = static_cast<int>(it.align) | Qt::TextSingleLine;
        if (it.fit)
            drawFittedText(p, inner, flags, it.text, it.font);
        else
            drawFigure(p, inner, flags, it.text, it.font);
    }
    drawRule(p, it.top, r.topLeft(), r.topRight());
    drawRule(p, it.bottom, r.bottomLeft(), r.bottomRight());
    drawRule(p, it.left, r.topLeft(), r.bottomLeft());
    drawRule(p, it.right, r.topRight(), r.bottomRight());
}

Qt::Alignment horizontal(PrintAlign a) {
    switch (a) {
        case PrintAlign::Center:
            return Qt::AlignHCenter;
        case PrintAlign::Right:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

void drawHeader(QPainter& p, const PrintHeader& h) {
    const QFont mincho = reportFont(PrintFont::Mincho);
    struct Cell {
        int width;
        Qt::Alignment align;
        const std::string* text;
    };
    const Cell cells[] = {
        {290, Qt::AlignLeft | Qt::AlignBottom, &h.bukn},
        {100, Qt::AlignHCenter | Qt::AlignTop, &h.pe},
        {140, Qt::AlignLeft | Qt::AlignBottom, &h.men},
        {80, Qt::AlignHCenter | Qt::AlignBottom, &h.kai},
        {G::bandWidth - 290 - 100 - 140 - 80, Qt::AlignHCenter | Qt::AlignBottom, &h.ko},
    };
    qreal x = G::marginLeft;
    for (const Cell& c : cells) {
        Item it;
        it.rect = QRectF(x, G::headerTop, c.width, G::headerHeight);
        it.text = q(*c.text);
        it.align = c.align;
        it.vMargin = 2;
        it.font = mincho;
        it.fit = true;  // a long name or a large area stays inside its box
        drawItem(p, it);
        x += c.width;
    }
}

void drawTitles(QPainter& p) {
    const QFont mincho = reportFont(PrintFont::Mincho);
    qreal x = G::marginLeft;
    for (std::size_t i = 0; i < kPrintColumns.size(); ++i) {
        const PrintColumn& c = kPrintColumns[i];
        Item it;
        it.rect = QRectF(x, G::titlesTop, c.width, G::titlesHeight);
        it.text = QString::fromUtf8(c.title);
        it.align = Qt::AlignCenter;
        it.vMargin = 2;
        it.font = mincho;
        it.top = Rule::Single;
        it.bottom = Rule::Single;
        it.right = Rule::Half;
        if (i == 0) it.left = Rule::Single;
        drawItem(p, it);
        x += c.width;
    }
}

void drawRows(QPainter& p, const PrintPage& page) {
    QFont fonts[2] = {reportFont(PrintFont::Gothic), reportFont(PrintFont::Mincho)};
    for (int r = 0; r < kPrintRowsPerPage; ++r) {
        const PrintRow& row = page.rows[static_cast<std::size_t>(r)];
        const qreal y = G::gridTop + r * G::rowHeight;
        qreal x = G::marginLeft;
        for (std::size_t i = 0; i < kPrintColumns.size(); ++i) {
            const PrintColumn& c = kPrintColumns[i];
            Item it;
            it.rect = QRectF(x, y, c.width, G::rowHeight);
            it.text = row.rulesOnly ? QString() : q(row.cells[i]);
            it.align = horizontal(c.align) | Qt::AlignBottom;
            it.vMargin = 3;
            it.font = fonts[c.font == PrintFont::Mincho ? 1 : 0];
            it.right = Rule::Half;
            it.bottom = Rule::Half;
            if (i == 0) it.left = Rule::Single;
            drawItem(p, it, !row.rulesOnly);
            x += c.width;
        }
    }
}

void drawFooter(QPainter& p) {
    Item it;
    it.rect = QRectF(G::marginLeft, G::footerTop, G::bandWidth, G::footerHeight);
    it.align = Qt::AlignHCenter | Qt::AlignBottom;
    it.font = reportFont(PrintFont::Mincho);
    it.top = Rule::Single;
    it.opaque = true;
    drawItem(p, it);
}

}  // namespace

FittedText fitText(const QString& text, const QFont& font, qreal width) {
    constexpr int kSmallestPixels = 7;  // below this a text is narrowed rather than made smaller
    constexpr qreal kSlack = 1.0;       // kept free for a device's rounding of the advances
    const qreal room = std::max<qreal>(1.0, width - kSlack);
    FittedText f{font, 1.0};
    qreal advance = QFontMetricsF(f.font).horizontalAdvance(text);
    while (advance > room && f.font.pixelSize() > kSmallestPixels) {
        f.font.setPixelSize(f.font.pixelSize() - 1);
        advance = QFontMetricsF(f.font).horizontalAdvance(text);
    }
    if (advance > room) f.xScale = room / advance;
    return f;
}

QFont reportFont(PrintFont f, int pixelSize) {
    QFont font(f == PrintFont::Mincho ? QStringLiteral("IPAPMincho")
                                      : QStringLiteral("IPAPGothic"));
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    keepGlyphShapes(font);
    return font;
}

void BreakdownPageRenderer::drawPage(QPainter& p, const PrintHeader& header,
                                     const PrintPage& page) {
    p.save();
    // Rules stay crisp on screen; texts are smoothed.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    drawHeader(p, header);
    drawTitles(p);
    drawRows(p, page);
    drawFooter(p);
    p.restore();
}

namespace {

// A white image of `size` with `draw` run on it at `zoom` percent of the design pixels, drawn at
// `pixelRatio` device pixels per pixel.
QImage renderInto(const QSize& size, int zoom, qreal pixelRatio,
                  const std::function<void(QPainter&)>& draw) {
    const QSize logical = size.isValid() && !size.isEmpty() ? size : QSize(1, 1);
    const qreal ratio = pixelRatio > 0 ? pixelRatio : 1.0;
    QImage img(logical * ratio, QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(zoom / 100.0, zoom / 100.0);
    draw(p);
    p.end();
    return img;
}

// Sheets 1..`sheets` drawn with `p` on `device`, begun, each by `draw(p, n)` in design pixels;
// false when a new sheet could not be started. `r.sheets` counts the sheets laid out.
bool drawSheets(QPainter& p, QPagedPaintDevice& device, int sheets,
                const std::function<void(QPainter&, int)>& draw, PrintResult& r) {
    const qreal sx = device.logicalDpiX() / 96.0;
    const qreal sy = device.logicalDpiY() / 96.0;
    for (int n = 1; n <= sheets; ++n) {
        if (n > 1 && !device.newPage()) return false;
        p.save();
        p.scale(sx, sy);
        draw(p, n);
        p.restore();
        r.sheets = n;
    }
    return true;
}

// The job made whole in memory as a PDF document with the printer's settings, checked: its bytes,
// or in `r` why it could not be made.
QByteArray makeDocument(QPrinter& printer, int sheets,
                        const std::function<void(QPainter&, int)>& draw, PrintResult& r) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&out);
    pdf.setPdfVersion(printer.pdfVersion());
    pdf.setResolution(printer.resolution());
    pdf.setTitle(printer.docName());
    pdf.setCreator(printer.creator());
    requestA4Portrait(pdf);
    QPainter p;
    const bool begun = p.begin(&pdf);
    const bool started = begun && drawSheets(p, pdf, sheets, draw, r);
    // Whole: every sheet laid out and the document closed with its end mark.
    const bool ended =
        (!begun || p.end()) && bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
    r.failure = printJobEnd(pdf, begun, started, ended).failure;
    if (r.failed()) return {};
    return bytes;
}

// A printer that prints to a PDF file: the file is made whole in memory, then written as every
// file of the program is (beside the target, renamed over it when whole), so that a full disk
// leaves the old file as it was and says why.
PrintResult printPdfFile(QPrinter& printer, int sheets,
                         const std::function<void(QPainter&, int)>& draw) {
    PrintResult r;
    const QByteArray bytes = makeDocument(printer, sheets, draw, r);
    if (r.failed()) return r;
    const QString file = printer.outputFileName();
    const std::filesystem::path target(QFile::encodeName(file).toStdString());
    const QString name = QFileInfo(file).fileName();
    try {
        removeLeftoversBeside(target);
        replaceFile(target, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    } catch (const FileWriteError& e) {
        r.failure = (e.step() == FileStep::Create
                         ? QStringLiteral("印刷先のﾌｧｲﾙ %1 を作成できませんでした｡\n%2")
                         : QStringLiteral("印刷先のﾌｧｲﾙ %1 に書き込めませんでした｡\n%2"))
                        .arg(name, QString::fromStdString(e.what()));
    } catch (const std::exception& e) {
        r.failure = QStringLiteral("印刷先のﾌｧｲﾙ %1 に書き込めませんでした｡\n%2")
                        .arg(name, QString::fromStdString(e.what()));
    }
    return r;
}

// A printer queue: the job is made whole in memory and checked before anything reaches the print
// service, then handed to it as one document; the service's answer says how it ended. Nothing is
// spooled to a file on the way, so a full disk or a file-size limit cannot cut a job short.
PrintResult printToQueue(QPrinter& printer, int sheets,
                         const std::function<void(QPainter&, int)>& draw) {
    PrintResult r;
    const QByteArray bytes = makeDocument(printer, sheets, draw, r);
    if (r.failed()) return r;
    const QString queue = printer.printerName();
    const QueueAnswer answer =
        printService().submit(queue, printer.docName(), queueJobOptions(printer, sheets), bytes);
    const JobEnd end = readQueueAnswer(queue, answer);
    r.failure = end.failure;
    r.notice = end.notice;
    return r;
}

// `sheets` A4 portrait sheets over the whole paper, sheet n drawn by `draw(p, n)` in design pixels.
PrintResult printSheets(QPagedPaintDevice& device, int sheets,
                        const std::function<void(QPainter&, int)>& draw) {
    PrintResult r;
    if (sheets <= 0) return r;
    requestA4Portrait(device);
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) {
        if (!printer->outputFileName().isEmpty()) {
            if (printer->outputFormat() == QPrinter::PdfFormat)
                return printPdfFile(*printer, sheets, draw);
        } else if (!printer->printerName().isEmpty()) {
            return printToQueue(*printer, sheets, draw);
        }
    }

    QPainter p;
    const bool begun = p.begin(&device);
    const bool started = begun && drawSheets(p, device, sheets, draw, r);
    const bool ended = !begun || p.end();
    const JobEnd end = printJobEnd(device, begun, started, ended);
    r.failure = end.failure;
    r.notice = end.notice;
    return r;
}

// ---- the outline page ---------------------------------------------------------------------------
// Bands from the top of the sheet, in design pixels.
constexpr int kOutTitleTop = 37, kOutTitleHeight = 37;
constexpr int kOutHeaderTop = 74;
constexpr int kOutGridTop = 97, kOutGridHeight = 954, kOutRowHeight = 16;
constexpr int kOutFooterTop = 1051;

// The lines of the outline: the fixed-pitch Mincho.
QFont outlineFont() {
    QFont f(QStringLiteral("IPAMincho"));
    f.setPixelSize(12);
    f.setStyleStrategy(QFont::PreferAntialias);
    keepGlyphShapes(f);
    return f;
}

void drawOutlineTitle(QPainter& p, const std::string& title) {
    Item it;
    it.rect = QRectF(G::marginLeft + 1 + 20, kOutTitleTop, 690, kOutTitleHeight);
    it.text = q(title);
    it.align = Qt::AlignCenter;
    it.font = reportFont(PrintFont::Mincho, 15);
    it.font.setBold(true);
    it.fit = true;
    drawItem(p, it);
}

void drawOutlineHeader(QPainter& p, const PrintHeader& h) {
    const qreal left = G::marginLeft + 1;
    const struct {
        int x, width;
        const std::string* text;
    } cells[] = {{10, 295, &h.bukn}, {305, 170, &h.men}, {475, 100, &h.kai}, {575, 144, &h.ko}};
    for (const auto& c : cells) {
        Item it;
        it.rect = QRectF(left + c.x, kOutHeaderTop, c.width, 21);
        it.text = q(*c.text);
        it.align = Qt::AlignLeft | Qt::AlignBottom;
        it.font = reportFont(PrintFont::Mincho);
        it.fit = true;
        drawItem(p, it);
    }
    // The double rule under the header.
    Item rule;
    rule.rect = QRectF(left, kOutHeaderTop + 21, G::bandWidth, 2);
    rule.top = Rule::Single;
    rule.bottom = Rule::Single;
    drawItem(p, rule, false);
}

void drawOutlineLines(QPainter& p, const OutlinePage& page) {
    const qreal left = G::marginLeft + 1;
    const QFont font = outlineFont();
    const struct {
        int x, width, column;  // column -1: no text
        Rule right;
    } items[] = {{0, 10, -1, Rule::None},   {10, 120, 0, Rule::None},  {130, 2, -1, Rule::Single},
                 {132, 10, -1, Rule::None}, {142, 105, 1, Rule::None}, {247, 473, 2, Rule::None},
                 {720, 10, -1, Rule::None}};
    for (int k = 0; k < kOutlineRowsPerPage; ++k) {
        const qreal y = kOutGridTop + (kOutGridHeight * k) / kOutlineRowsPerPage;
        const OutlineLine& line = page.lines[static_cast<std::size_t>(k)];
        for (const auto& c : items) {
            Item it;
            it.rect = QRectF(left + c.x, y, c.width, kOutRowHeight);
            if (c.column >= 0) it.text = q(line[static_cast<std::size_t>(c.column)]);
            it.align = Qt::AlignLeft | Qt::AlignVCenter;
            it.vMargin = 0;
            it.font = font;
            it.bottom = Rule::Half;
            it.right = c.right;
            drawItem(p, it);
        }
    }
}

void drawOutlineFooter(QPainter& p, int number) {
    const qreal left = G::marginLeft + 1;
    Item rule;
    rule.rect = QRectF(left, kOutFooterTop, G::bandWidth, 2);
    rule.bottom = Rule::Single;
    drawItem(p, rule, false);
    Item mark;
    mark.rect = QRectF(left, kOutFooterTop + 2, G::bandWidth, 29);
    mark.text = q(OutlinePagination::pageMark(number));
    mark.align = Qt::AlignCenter;
    mark.font = reportFont(PrintFont::Gothic);
    drawItem(p, mark);
}

}  // namespace

QImage BreakdownPageRenderer::renderImage(const PrintHeader& header, const PrintPage& page,
                                          int zoom, const QSize& size, qreal pixelRatio) {
    return renderInto(size, zoom, pixelRatio, [&](QPainter& p) { drawPage(p, header, page); });
}

PrintResult BreakdownPageRenderer::print(QPagedPaintDevice& device, const PrintPagination& pages) {
    return printSheets(device, pages.pageCount(), [&pages](QPainter& p, int n) {
        drawPage(p, pages.header(), pages.page(n));
    });
}

void OutlinePageRenderer::drawPage(QPainter& p, const OutlinePagination& pages,
                                   const OutlinePage& page) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    drawOutlineTitle(p, pages.title());
    drawOutlineHeader(p, pages.header());
    drawOutlineLines(p, page);
    drawOutlineFooter(p, page.number);
    p.restore();
}

QImage OutlinePageRenderer::renderImage(const OutlinePagination& pages, const OutlinePage& page,
                                        int zoom, const QSize& size, qreal pixelRatio) {
    return renderInto(size, zoom, pixelRatio, [&](QPainter& p) { drawPage(p, pages, page); });
}

PrintResult OutlinePageRenderer::print(QPagedPaintDevice& device, const OutlinePagination& pages) {
    return printSheets(device, pages.pageCount(),
                       [&pages](QPainter& p, int n) { drawPage(p, pages, pages.page(n)); });
}

}  // namespace ravelo::gui
