#pragma once
// The one drawing of a printed breakdown page, shared by the screen preview, the printer and PDF
// files. Everything is laid out in design pixels of 96 per inch on an A4 portrait sheet
// (794 x 1123), from the sheet's top-left corner; the caller's painter is scaled to its device.
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

#include "core/breakdown/outline_output.h"
#include "core/breakdown/pagination.h"

class QPainter;
class QPagedPaintDevice;

namespace ravelo::gui {

// The report fonts: the window's proportional Gothic, or the proportional Mincho, by pixel size.
QFont reportFont(PrintFont f, int pixelSize = 12);

// How a text is kept whole inside a room `width` pixels wide: the font when the text fits, else
// the largest smaller pixel size that fits, narrowed horizontally (xScale < 1) when even the
// smallest size is too wide.
struct FittedText {
    QFont font;
    qreal xScale = 1.0;
};
FittedText fitText(const QString& text, const QFont& font, qreal width);

// A text of a page image that does not read whole there (a text cut at the end of its room, or a
// text with figures that the image draws too small to tell them apart): where it stands, in pixels
// of the image (as a widget shows it), and the whole text, which the preview shows as that place's
// tip.
struct PageTip {
    QRectF area;
    QString text;
};
using PageTips = std::vector<PageTip>;

// How a print job ended: the sheets laid out and, when it failed, why in the user's words; for a
// job that was taken, what the user should know of it (a stopped printer holding it).
struct PrintResult {
    int sheets = 0;
    QString failure;
    QString notice;
    bool failed() const { return !failure.isEmpty(); }
};

class BreakdownPageRenderer {
  public:
    // Draws one page with `p` in design pixels: the header band, the column titles, the 30 ruled
    // rows and the footer rule. The painter's transform maps design pixels to the device.
    //
    // The page is laid out in design pixels alone, whatever the device: a preview at any zoom
    // draws what the printer prints, scaled. Every text is drawn at the page's size where its
    // place holds it: a long name goes on over a second line, a header text wider than its item
    // over the header's free room beside it. A text its place does not hold so is made smaller,
    // down to 6 pt, then allowed over the empty cells beside it; a text still too long is cut
    // visibly, and a figure, never cut, is narrowed. What is cut, and a text with figures the
    // device draws too small to read, goes to `tips` with its whole text.
    static void drawPage(QPainter& p, const PrintHeader& header, const PrintPage& page,
                         PageTips* tips = nullptr);

    // The page drawn at `zoom` percent into an image of `size` (white), its top-left corner at
    // (0, 0); the part of the sheet outside the image is cut off. The image has `pixelRatio` device
    // pixels per pixel of `size`, so that a scaled screen shows it at its own resolution.
    static QImage renderImage(const PrintHeader& header, const PrintPage& page, int zoom,
                              const QSize& size, qreal pixelRatio = 1.0, PageTips* tips = nullptr);

    // Prints every page of `pages` on `device`: the job asks for A4 portrait over the whole sheet
    // (print_job.h), one sheet per 30 rows; a breakdown without a row prints its empty form, as
    // the preview shows it.
    // A printer that prints to a PDF file replaces the file only with the whole job; a printer
    // queue is handed the whole job as one document, checked before it is sent.
    static PrintResult print(QPagedPaintDevice& device, const PrintPagination& pages);
};

// The printed outline: A4 portrait pages of the title, the project header, 59 ruled lines in
// three columns and the footer rule with the page mark; its texts are drawn as a breakdown page's.
class OutlinePageRenderer {
  public:
    static void drawPage(QPainter& p, const OutlinePagination& pages, const OutlinePage& page,
                         PageTips* tips = nullptr);
    static QImage renderImage(const OutlinePagination& pages, const OutlinePage& page, int zoom,
                              const QSize& size, qreal pixelRatio = 1.0, PageTips* tips = nullptr);
    // Prints every page (pageCount sheets); as BreakdownPageRenderer::print.
    static PrintResult print(QPagedPaintDevice& device, const OutlinePagination& pages);
};

}  // namespace ravelo::gui
