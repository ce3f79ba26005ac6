#include "gui/pages/bound_columns.h"

#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gui/controls/mutimo_string_grid.h"

namespace ravelo::gui {

namespace {

// A cell's text keeps 5 px from either side of the cell (TMutiMOStringGrid::textRoom).
constexpr int kTextMargins = 10;
// A caption line keeps as much room around it, so that two captions side by side never meet.
constexpr int kCaptionMargins = 10;
// The width of a column a page hides.
constexpr int kHiddenColumnWidth = 2;

int digitCount(std::int64_t v) {
    int n = 1;
    for (; v >= 10; v /= 10) ++n;
    return n;
}

// The width the figures from `least` to `most` take at most: as many of the font's widest digit as
// the longer of them has digits, and a minus only where the range goes below 0.
qreal widestFigureWidth(const QFontMetricsF& fm, std::int64_t least, std::int64_t most) {
    qreal digit = 0;
    for (char d = '0'; d <= '9'; ++d) digit = std::max(digit, fm.horizontalAdvance(QLatin1Char(d)));
    const qreal mostWidth = digit * digitCount(most);
    if (least >= 0) return mostWidth;
    const std::int64_t below = least == INT64_MIN ? INT64_MAX : -least;
    return std::max(mostWidth, fm.horizontalAdvance(QLatin1Char('-')) + digit * digitCount(below));
}

// The width the caption of a column takes: its widest line (the lines are parted by ";").
qreal captionWidth(const TMutiMOStringGrid& g, int col) {
    QString caption = QString::fromStdString(g.cell(col, 0));
    if (caption.isEmpty()) caption = QString::fromStdString(g.data().column(col).caption);
    const QFontMetricsF fm(g.fixCellFont(col));
    qreal w = 0;
    for (const QString& line : caption.split(QLatin1Char(';')))
        w = std::max(w, fm.horizontalAdvance(line.trimmed()));
    return w;
}

}  // namespace

void fitBoundColumns(TMutiMOStringGrid& g, ProjectGrid grid) {
    const GridColumnLimits& limits = gridColumnLimits(grid);
    for (int col = 0; col < g.colCount() && col < kGridLimitColumns; ++col) {
        const GridValueLimit* limit = limits[static_cast<std::size_t>(col)];
        // A column the page keeps out of sight (two pixels wide) stays so; one not sized yet (0)
        // is sized here.
        if (!limit || g.colWidth(col) == kHiddenColumnWidth) continue;
        const qreal figures =
            widestFigureWidth(QFontMetricsF(g.columnFont(col)), limit->least, limit->most);
        const int need =
            std::max(static_cast<int>(std::ceil(figures)) + kTextMargins,
                     static_cast<int>(std::ceil(captionWidth(g, col))) + kCaptionMargins);
        g.setColWidth(col, need);
    }
}

}  // namespace ravelo::gui
