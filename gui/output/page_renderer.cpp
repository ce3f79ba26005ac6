#include "gui/output/page_renderer.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>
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
    bool wrap = false;  // a long text goes on over as many lines as the item holds
};

// The smallest size a text is printed at, in pixels of the page: 8 (6 pt). A text too long for its
// place at that size is wrapped or cut visibly, never drawn smaller.
constexpr int kSmallestPrintedPixels = 8;
// A text a little wider than its place at the smallest size may be narrowed: a text without a
// figure in it to no less than kNarrowestText of its width; one with figures (a date, a size) to no
// less than kNarrowest. A figure of its own (an amount, a quantity) is never cut: it is narrowed as
// far as its cell needs.
constexpr qreal kNarrowestText = 0.75;
constexpr qreal kNarrowest = 0.8;
constexpr qreal kSlack = 1.0;  // kept free for a device's rounding of the advances
// Below this many device pixels high, the few pixels a glyph is made of no longer tell a 5 from a
// 6 or a 3 from an 8; narrowed, below kNarrowLegiblePixels.
constexpr qreal kLegiblePixels = 10;
constexpr qreal kNarrowLegiblePixels = 16;

QFont sized(QFont f, int pixelSize) {
    f.setPixelSize(pixelSize);
    return f;
}

qreal advance(const QFont& f, const QString& text) {
    return QFontMetricsF(f).horizontalAdvance(text);
}

qreal lineHeight(const QFont& f) {
    const QFontMetricsF fm(f);
    return fm.ascent() + fm.descent();
}

// `text` broken into lines no wider than `width` in `font`: at blanks, and anywhere in a run of
// characters without one (a name in Japanese).
QStringList wrapped(const QString& text, const QFont& font, qreal width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString part = text.mid(line.textStart(), line.textLength());
        while (part.endsWith(QLatin1Char(' '))) part.chop(1);
        lines << part;
    }
    layout.endLayout();
    return lines;
}

// How a text is drawn in its place: its font, its narrowing and its lines; not whole when the
// place does not hold it at the smallest size the device reads.
struct Fit {
    QFont font;
    qreal xScale = 1.0;
    QStringList lines;
    bool whole = true;

    qreal width() const {
        qreal w = 0;
        for (const QString& l : lines) w = std::max(w, advance(font, l) * xScale);
        return w;
    }
    qreal height() const { return lineHeight(font) * static_cast<qreal>(lines.size()); }
};

bool figureCharacter(QChar c) {
    return c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.');
}

bool hasFigures(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// How `text` is drawn in `room` at `font`'s size: on one line, or with `wrap` on as many lines as
// `room` holds when one is too wide; a text that `room` does not hold so stays on one line, wider
// than `room`.
Fit fitAtSize(const QString& text, const QFont& font, const QSizeF& room, bool wrap) {
    const qreal width = std::max<qreal>(1.0, room.width() - kSlack);
    if (wrap && advance(font, text) > width) {
        Fit lines{font, 1.0, wrapped(text, font, width), true};
        if (lines.height() <= room.height() + 0.01 && lines.width() <= width) return lines;
    }
    return {font, 1.0, {text}, true};
}

// How `text` is drawn in `room`: in `font` when it fits, else at the largest smaller size that
// fits, down to the smallest printed size, on one line or, with `wrap`, on as many lines as `room`
// holds. A text still too wide at the smallest size is narrowed as far as it stays readable.
Fit fitInto(const QString& text, const QFont& font, const QSizeF& room, bool wrap) {
    const qreal width = std::max<qreal>(1.0, room.width() - kSlack);
    const int smallest = kSmallestPrintedPixels;
    for (int px = std::max(font.pixelSize(), smallest); px >= smallest; --px) {
        const QFont f = sized(font, px);
        if (advance(f, text) <= width) return {f, 1.0, {text}, true};
        if (wrap) {
            Fit lines{f, 1.0, wrapped(text, f, width), true};
            if (lines.height() <= room.height() + 0.01 && lines.width() <= width) return lines;
        }
    }
    const QFont f = sized(font, smallest);
    const qreal a = advance(f, text);
    if (width / a >= (hasFigures(text) ? kNarrowest : kNarrowestText))
        return {f, width / a, {text}, true};
    return {f, 1.0, {text}, false};
}

// `text` cut to `width` in `font`, the cut marked by an ellipsis. A figure in the text is left out
// whole rather than cut, so that no part of it reads as a smaller figure.
QString cutText(const QString& text, const QFont& font, qreal width) {
    const QString mark(QChar(0x2026));
    qsizetype n = text.size();
    while (n > 0 && advance(font, text.left(n) + mark) > width) --n;
    if (n > 0 && n < text.size() && text[n].isLowSurrogate()) --n;
    if (n > 0 && n < text.size() && figureCharacter(text[n - 1]) && figureCharacter(text[n]))
        while (n > 0 && figureCharacter(text[n - 1])) --n;
    QString kept = text.left(n);
    while (kept.endsWith(QLatin1Char(' '))) kept.chop(1);
    return kept + mark;
}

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

// The top of a block of `height` placed in `area` as `align` says.
qreal blockTop(const QRectF& area, Qt::Alignment align, qreal height) {
    if (align & Qt::AlignTop) return area.top();
    if (align & Qt::AlignVCenter) return area.center().y() - height / 2;
    return area.bottom() - height;
}

// Where the lines of `f` stand in `area` as `align` places them.
QRectF inkOf(const QRectF& area, Qt::Alignment align, const Fit& f) {
    const qreal w = f.width(), h = f.height();
    const qreal x = align & Qt::AlignRight     ? area.right() - w
                    : align & Qt::AlignHCenter ? area.center().x() - w / 2
                                               : area.left();
    return QRectF(x, blockTop(area, align, h), w, h);
}

// Draws the lines of `f` in `area`, each aligned across as `align` says, the block of them
// aligned up and down as it says.
void drawFit(QPainter& p, const QRectF& area, Qt::Alignment align, const Fit& f) {
    p.setPen(Qt::black);
    const qreal h = lineHeight(f.font);
    const qreal top = blockTop(area, align, f.height());
    const int flags =
        static_cast<int>(align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine;
    for (qsizetype i = 0; i < f.lines.size(); ++i)
        drawNarrowed(p, QRectF(area.left(), top + h * static_cast<qreal>(i), area.width(), h),
                     flags, f.lines[i], f.font, f.xScale);
}

// A text drawn in part: where it stands on the page image, and the whole text.
void tellTip(QPainter& p, PageTips* tips, const QRectF& area, const QString& text) {
    if (tips) tips->push_back({p.transform().mapRect(area), text});
}

// A text with figures that a page image draws too small to tell its figures apart (the page at
// 60 % on an unscaled screen draws its 12-pixel texts 7 pixels high), drawn in `area` as `align`
// places it: where it stands, the height of its room, and the whole text, so that pointing at it
// shows it. The drawing itself is the page's.
void tellSmallFigures(QPainter& p, PageTips* tips, const QRectF& area, Qt::Alignment align,
                      const Fit& f, const QString& text) {
    if (!tips || !hasFigures(text)) return;
    const qreal high = f.font.pixelSize() * p.deviceTransform().m22();
    if (high >= kLegiblePixels && (f.xScale >= 1.0 || high >= kNarrowLegiblePixels)) return;
    const QRectF ink = inkOf(area, align, f);
    tellTip(p, tips, QRectF(ink.left(), area.top(), ink.width(), area.height()), text);
}

void drawRule(QPainter& p, Rule r, const QPointF& a, const QPointF& b) {
    if (r == Rule::None) return;
    QPen pen(Qt::black);
    pen.setWidthF(r == Rule::Single ? kSingleRule : kHalfRule);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.drawLine(a, b);
}

// The rules of an item, and its white background when it is opaque.
void drawRules(QPainter& p, const Item& it) {
    const QRectF& r = it.rect;
    if (it.opaque) p.fillRect(r, Qt::white);
    drawRule(p, it.top, r.topLeft(), r.topRight());
    drawRule(p, it.bottom, r.bottomLeft(), r.bottomRight());
    drawRule(p, it.left, r.topLeft(), r.bottomLeft());
    drawRule(p, it.right, r.topRight(), r.bottomRight());
}

// An item that shows nothing (no text, or blanks only).
bool blank(const Item& it) {
    return it.text.trimmed().isEmpty();
}

// `text` without the blanks at its end (an outline line is filled up with them), which show
// nothing and need no room.
QString withoutTrailingBlanks(QString text) {
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    return text;
}

// The place of an item's text: inside its margins, 2 pixels across.
QRectF innerOf(const Item& it) {
    return it.rect.adjusted(2, it.vMargin, -2, -it.vMargin);
}

// The texts of a row of items side by side, their rules drawn first. A text is kept whole (fitInto)
// inside its item; one that its item does not hold at the smallest printed size goes on over the
// empty items beside it on the side it grows to (after a left-aligned text, before a right-aligned
// one), over their rules, as a spreadsheet shows a long text. Where even that room does not hold
// it, a text is cut visibly (cutText), its whole text going to `tips`; a figure, which is never
// cut, is narrowed to fit its item.
void drawRow(QPainter& p, const std::vector<Item>& row, PageTips* tips) {
    for (const Item& it : row) drawRules(p, it);
    for (std::size_t i = 0; i < row.size(); ++i) {
        const Item& it = row[i];
        if (blank(it)) continue;
        const bool figure = isFigure(it.text);
        const QString text = figure ? shownFigure(it.text) : withoutTrailingBlanks(it.text);
        const bool wrap = it.wrap && !figure;
        const QRectF own = innerOf(it);
        QRectF area = own;
        Fit f = fitInto(text, it.font, own.size(), wrap);
        if (!f.whole) {
            std::size_t first = i, last = i;
            if (!(it.align & Qt::AlignRight))
                while (last + 1 < row.size() && blank(row[last + 1])) ++last;
            if (!(it.align & Qt::AlignLeft))
                while (first > 0 && blank(row[first - 1])) --first;
            area = QRectF(QPointF(innerOf(row[first]).left(), own.top()),
                          QPointF(innerOf(row[last]).right(), own.bottom()));
            // At the size it was made smaller to, so that it runs over as little as it can.
            if (area != own) {
                const Fit wide = fitInto(text, f.font, area.size(), wrap);
                if (wide.whole) f = wide;
            }
        }
        if (!f.whole) {
            if (figure) {
                area = own;
                f.xScale = std::max<qreal>(1.0, own.width() - kSlack) / advance(f.font, text);
            } else {
                f.lines = {cutText(text, f.font, std::max<qreal>(1.0, area.width() - kSlack))};
                tellTip(p, tips, inkOf(area, it.align, f), text);
            }
        }
        if (f.whole || figure) tellSmallFigures(p, tips, area, it.align, f, text);
        // Over the rules of the empty items it runs across, the text stands on white.
        if (area != own) p.fillRect(inkOf(area, it.align, f).adjusted(-1, 0, 1, 0), Qt::white);
        drawFit(p, area, it.align, f);
    }
}

// A text of a band where it is set: its lines, the place it was given and the left and width of
// its ink; `over` when it is wider than that place.
struct BandText {
    const Item* item;
    Fit fit;
    QRectF inner;
    qreal x = 0, w = 0;
    bool over = false;
};

// Moves the texts of a band along it, in their order, so that none runs into the next: a text
// that runs over its place keeps kGap from its neighbours, one inside its place keeps its place.
// The texts keep to the right end of the band; false when they then begin before its left end.
bool spreadAlong(std::vector<BandText>& texts, qreal left, qreal right) {
    constexpr qreal kGap = 6;
    auto gap = [&texts](std::size_t i) { return texts[i - 1].over || texts[i].over ? kGap : 0.0; };
    for (std::size_t i = 1; i < texts.size(); ++i)
        texts[i].x = std::max(texts[i].x, texts[i - 1].x + texts[i - 1].w + gap(i));
    qreal limit = right;
    for (std::size_t i = texts.size(); i-- > 0;) {
        texts[i].x = std::min(texts[i].x, limit - texts[i].w);
        if (i > 0) limit = texts[i].x - gap(i);
    }
    return texts.empty() || texts.front().x >= left - 0.01;
}

// The texts of `items` that show something, each as `fit` sets it in its item and placed there as
// the item aligns it; `whole` is cleared when one is not whole.
std::vector<BandText> setInItems(const std::vector<Item>& items, bool& whole,
                                 const std::function<Fit(const Item&, const QString&)>& fit) {
    std::vector<BandText> texts;
    for (const Item& it : items) {
        if (blank(it)) continue;
        const QString text = withoutTrailingBlanks(it.text);
        BandText t{&it, fit(it, text), innerOf(it)};
        if (!t.fit.whole) {
            whole = false;
            t.fit.lines = {text};
        }
        const QRectF ink = inkOf(t.inner, it.align, t.fit);
        t.x = ink.left();
        t.w = ink.width();
        t.over = t.w > t.inner.width() + 0.01;
        texts.push_back(t);
    }
    return texts;
}

// The texts of a band without rules (a page's header), at the page's size where the band holds
// them so: a long name goes on over the lines its item holds, a text wider than its item runs on
// over the free room of the band beside it, as near to its place as the texts beside it leave
// room for. Where the band does not hold them at that size, each text is made smaller in its item
// (fitInto); where one is still not whole, the texts are set on one line, each at the size it was
// made smaller to, as near to its place as the others leave room for, in their order, and when the
// band cannot hold them all, the first, the project's name, is cut visibly.
void drawBand(QPainter& p, const std::vector<Item>& items, qreal left, qreal right,
              PageTips* tips) {
    bool whole = true, cut = false;
    std::vector<BandText> texts = setInItems(items, whole, [](const Item& it, const QString& text) {
        return fitAtSize(text, it.font, innerOf(it).size(), it.wrap);
    });
    if (!spreadAlong(texts, left, right)) {
        texts = setInItems(items, whole, [](const Item& it, const QString& text) {
            return fitInto(text, it.font, innerOf(it).size(), it.wrap);
        });
        if (!whole && !spreadAlong(texts, left, right)) {
            BandText& first = texts.front();
            const qreal room = first.x + first.w - left;
            const QString text = withoutTrailingBlanks(first.item->text);
            tellTip(p, tips, QRectF(left, first.inner.top(), room, first.inner.height()), text);
            first.fit.lines = {cutText(text, first.fit.font, room)};
            first.x = left;
            first.w = room;
            cut = true;
        }
    }
    for (const BandText& t : texts) {
        const Qt::Alignment align = Qt::AlignLeft | (t.item->align & Qt::AlignVertical_Mask);
        const QRectF area(t.x, t.inner.top(), t.w + kSlack, t.inner.height());
        if (!cut || &t != &texts.front())
            tellSmallFigures(p, tips, area, align, t.fit, withoutTrailingBlanks(t.item->text));
        drawFit(p, area, align, t.fit);
    }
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

void drawHeader(QPainter& p, const PrintHeader& h, PageTips* tips) {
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
    std::vector<Item> items;
    qreal x = G::marginLeft;
    for (const Cell& c : cells) {
        Item it;
        it.rect = QRectF(x, G::headerTop, c.width, G::headerHeight);
        it.text = q(*c.text);
        it.align = c.align;
        it.vMargin = 2;
        it.font = mincho;
        it.wrap = c.text == &h.bukn;  // a long name goes on over a second line
        items.push_back(it);
        x += c.width;
    }
    drawBand(p, items, G::marginLeft + 2, G::marginLeft + G::bandWidth - 2, tips);
}

void drawTitles(QPainter& p, PageTips* tips) {
    const QFont mincho = reportFont(PrintFont::Mincho);
    std::vector<Item> row;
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
        row.push_back(it);
        x += c.width;
    }
    drawRow(p, row, tips);
}

void drawRows(QPainter& p, const PrintPage& page, PageTips* tips) {
    QFont fonts[2] = {reportFont(PrintFont::Gothic), reportFont(PrintFont::Mincho)};
    for (int r = 0; r < kPrintRowsPerPage; ++r) {
        const PrintRow& printRow = page.rows[static_cast<std::size_t>(r)];
        const qreal y = G::gridTop + r * G::rowHeight;
        std::vector<Item> row;
        qreal x = G::marginLeft;
        for (std::size_t i = 0; i < kPrintColumns.size(); ++i) {
            const PrintColumn& c = kPrintColumns[i];
            Item it;
            it.rect = QRectF(x, y, c.width, G::rowHeight);
            if (!printRow.rulesOnly) it.text = q(printRow.cells[i]);
            it.align = horizontal(c.align) | Qt::AlignBottom;
            it.vMargin = 3;
            it.font = fonts[c.font == PrintFont::Mincho ? 1 : 0];
            it.right = Rule::Half;
            it.bottom = Rule::Half;
            it.wrap = true;
            if (i == 0) it.left = Rule::Single;
            row.push_back(it);
            x += c.width;
        }
        drawRow(p, row, tips);
    }
}

void drawFooter(QPainter& p) {
    Item it;
    it.rect = QRectF(G::marginLeft, G::footerTop, G::bandWidth, G::footerHeight);
    it.top = Rule::Single;
    it.opaque = true;
    drawRules(p, it);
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

void BreakdownPageRenderer::drawPage(QPainter& p, const PrintHeader& header, const PrintPage& page,
                                     PageTips* tips) {
    p.save();
    // Rules stay crisp on screen; texts are smoothed.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    drawHeader(p, header, tips);
    drawTitles(p, tips);
    drawRows(p, page, tips);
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
        sendToQueue(queue, printer.docName(), queueJobOptions(printer, sheets), bytes);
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
// How far the header's name may reach up into the title band for a second line: two lines of the
// header's 12 pixels (13.2 apart) inside its margins.
constexpr int kOutNameRise = 10;

// The lines of the outline: the fixed-pitch Mincho.
QFont outlineFont() {
    QFont f(QStringLiteral("IPAMincho"));
    f.setPixelSize(12);
    f.setStyleStrategy(QFont::PreferAntialias);
    keepGlyphShapes(f);
    return f;
}

void drawOutlineTitle(QPainter& p, const std::string& title, PageTips* tips) {
    Item it;
    it.rect = QRectF(G::marginLeft + 1 + 20, kOutTitleTop, 690, kOutTitleHeight);
    it.text = q(title);
    it.align = Qt::AlignCenter;
    it.font = reportFont(PrintFont::Mincho, 15);
    it.font.setBold(true);
    drawRow(p, {it}, tips);
}

void drawOutlineHeader(QPainter& p, const PrintHeader& h, PageTips* tips) {
    const qreal left = G::marginLeft + 1;
    const struct {
        int x, width;
        const std::string* text;
    } cells[] = {{10, 295, &h.bukn}, {305, 170, &h.men}, {475, 100, &h.kai}, {575, 144, &h.ko}};
    std::vector<Item> items;
    for (const auto& c : cells) {
        Item it;
        it.rect = QRectF(left + c.x, kOutHeaderTop, c.width, 21);
        it.text = q(*c.text);
        it.align = Qt::AlignLeft | Qt::AlignBottom;
        it.font = reportFont(PrintFont::Mincho);
        if (c.text == &h.bukn) {
            // A long name goes on over a second line, above the first, at the foot of the title
            // band, under the title.
            it.rect.setTop(kOutHeaderTop - kOutNameRise);
            it.wrap = true;
        }
        items.push_back(it);
    }
    drawBand(p, items, left + 10 + 2, left + 575 + 144 - 2, tips);
    // The double rule under the header.
    Item rule;
    rule.rect = QRectF(left, kOutHeaderTop + 21, G::bandWidth, 2);
    rule.top = Rule::Single;
    rule.bottom = Rule::Single;
    drawRules(p, rule);
}

void drawOutlineLines(QPainter& p, const OutlinePage& page, PageTips* tips) {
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
        std::vector<Item> row;
        for (const auto& c : items) {
            Item it;
            it.rect = QRectF(left + c.x, y, c.width, kOutRowHeight);
            if (c.column >= 0) it.text = q(line[static_cast<std::size_t>(c.column)]);
            it.align = Qt::AlignLeft | Qt::AlignVCenter;
            it.vMargin = 0;
            it.font = font;
            it.bottom = Rule::Half;
            it.right = c.right;
            row.push_back(it);
        }
        drawRow(p, row, tips);
    }
}

void drawOutlineFooter(QPainter& p, int number, PageTips* tips) {
    const qreal left = G::marginLeft + 1;
    Item rule;
    rule.rect = QRectF(left, kOutFooterTop, G::bandWidth, 2);
    rule.bottom = Rule::Single;
    drawRules(p, rule);
    Item mark;
    mark.rect = QRectF(left, kOutFooterTop + 2, G::bandWidth, 29);
    mark.text = q(OutlinePagination::pageMark(number));
    mark.align = Qt::AlignCenter;
    mark.font = reportFont(PrintFont::Gothic);
    drawRow(p, {mark}, tips);
}

}  // namespace

QImage BreakdownPageRenderer::renderImage(const PrintHeader& header, const PrintPage& page,
                                          int zoom, const QSize& size, qreal pixelRatio,
                                          PageTips* tips) {
    return renderInto(size, zoom, pixelRatio,
                      [&](QPainter& p) { drawPage(p, header, page, tips); });
}

PrintResult BreakdownPageRenderer::print(QPagedPaintDevice& device, const PrintPagination& pages) {
    return printSheets(device, pages.pageCount(), [&pages](QPainter& p, int n) {
        drawPage(p, pages.header(), pages.page(n));
    });
}

void OutlinePageRenderer::drawPage(QPainter& p, const OutlinePagination& pages,
                                   const OutlinePage& page, PageTips* tips) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    drawOutlineTitle(p, pages.title(), tips);
    drawOutlineHeader(p, pages.header(), tips);
    drawOutlineLines(p, page, tips);
    drawOutlineFooter(p, page.number, tips);
    p.restore();
}

QImage OutlinePageRenderer::renderImage(const OutlinePagination& pages, const OutlinePage& page,
                                        int zoom, const QSize& size, qreal pixelRatio,
                                        PageTips* tips) {
    return renderInto(size, zoom, pixelRatio, [&](QPainter& p) { drawPage(p, pages, page, tips); });
}

PrintResult OutlinePageRenderer::print(QPagedPaintDevice& device, const OutlinePagination& pages) {
    return printSheets(device, pages.pageCount(),
                       [&pages](QPainter& p, int n) { drawPage(p, pages, pages.page(n)); });
}

}  // namespace ravelo::gui
