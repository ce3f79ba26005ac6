/*
 * A scrollable string grid over a GridData, either its own or an external one. It lays out fixed
 * and scrollable rows and columns, paints the cells, and moves a current cell with an anchor for
 * range selection. In-place editing runs through one TInplaceEdit3D, created on first use. Editor
 * text flows into updateText, which starts a pending edit and passes the text to setEditText,
 * where number and text rules may refuse it; editDone ends the edit, calls onEditDone and records
 * an undo step. syncShape must run before any geometry is read. Form handlers may destroy the
 * grid, so later code checks a QPointer.
 */
#include "gui/controls/mutimo_string_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cstdint>

#include "core/edit/num_edit_model.h"
#include "core/num/format.h"
#include "core/num/number_entry.h"
#include "core/num/parse.h"
#include "core/text/stored_text.h"
#include "gui/controls/figure_fit.h"
#include "gui/controls/inplace_edit.h"
#include "gui/controls/number_keys.h"
#include "gui/controls/refusal_tip.h"
#include "gui/controls/stored_text.h"

namespace ravelo {

// Splits a 0xRRGGBB value: bits 16–23 are red, 8–15 green and 0–7 blue; the top byte is ignored.
// 0x336699 gives (0x33, 0x66, 0x99).
QColor colorFromRgb(std::uint32_t rgb) {
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

namespace {
const QColor kFixedLineColor(0x80, 0x80, 0x80);
const QColor kLineColor(0xC0, 0xC0, 0xC0);

// Starts from the base font and overrides only what the grid font sets. An empty family keeps the
// base family and also its bold and italic. A pixel size of 0 or less keeps the base size.
QFont toQFont(const GridFont& f, const QFont& base) {
    QFont q = base;
    if (!f.family.empty()) q.setFamily(QString::fromStdString(f.family));
    if (f.pixelSize > 0) q.setPixelSize(f.pixelSize);
    if (!f.family.empty()) {
        q.setBold(f.bold);
        q.setItalic(f.italic);
    }
    return q;
}
}  // namespace

TMutiMOStringGrid::TMutiMOStringGrid(QWidget* parent) : QAbstractScrollArea(parent), own_(6, 5) {
    QFont f(QStringLiteral("IPAGothic"));
    f.setPixelSize(12);
    setFont(f);
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAcceptDrops(true);
    syncShape();  // also puts the current cell and the scroll position at the first free cell
    // Needs syncShape first, because syncShape sizes rowHeights_ to the data's row count.
    rowHeights_[0] = 26;
}

TMutiMOStringGrid::~TMutiMOStringGrid() {
    // The form's handlers are not called while the grid goes away.
    onDrawCell = nullptr;
    onSetEditText = nullptr;
    onGetEditText = nullptr;
    onEditBegin = nullptr;
    onEditGivenBack = nullptr;
    onSelectCell = nullptr;
    onKeyDown = nullptr;
    onKeyPress = nullptr;
    onMouseDown = nullptr;
    onListBoxClick = nullptr;
    onEditButtonClick = nullptr;
    onCheckCellClick = nullptr;
    delete editor_;
    editor_ = nullptr;
}

// ---- data ---------------------------------------------------------------------------------

GridData& TMutiMOStringGrid::data() {
    // A mutable reference is handed out, so a repaint is scheduled on each call. Changes made
    // through the reference do not pass through syncShape or the undo snapshot.
    viewport()->update();
    return *data_;
}

void TMutiMOStringGrid::setExternalData(GridData* external) {
    // The editor is closed first, so an edit under way ends on the old data. Null goes back to the
    // grid's own data.
    hideEditor();
    data_ = external ? external : &own_;
    syncShape();
    viewport()->update();
}

void TMutiMOStringGrid::setCell(int col, int row, std::string text) {
    data_->setCell(col, row, std::move(text));
    invalidateCell(col, row);
    // A change to the cell under an open editor reloads the editor. The exception is a change made
    // from setEditText itself (inSetEditText_), where a reload would overwrite the text being
    // typed. The pending edit is dropped, so editDone will not record it.
    if (editor_ && editor_->isVisible() && !inSetEditText_ && col == inplaceCol_ &&
        row == inplaceRow_) {
        editPending_ = false;
        editor_->updateContents();
        editor_->selectValue();
    }
}

void TMutiMOStringGrid::setColCount(int n) {
    data_->setColCount(n);
    syncShape();
    viewport()->update();
}
void TMutiMOStringGrid::setRowCount(int n) {
    data_->setRowCount(n);
    syncShape();
    viewport()->update();
}
void TMutiMOStringGrid::setFixedCols(int n) {
    data_->setFixedCols(n);
    syncShape();
    viewport()->update();
}
void TMutiMOStringGrid::setFixedRows(int n) {
    data_->setFixedRows(n);
    syncShape();
    viewport()->update();
}

GridColumn& TMutiMOStringGrid::gridColumn(int col) {
    GridColumn& c = data_->column(col);
    viewport()->update();
    return c;
}

void TMutiMOStringGrid::setGridColumns(const std::vector<GridColumn>& cols) {
    data_->assignColumns(cols);
    syncShape();
    viewport()->update();
}

// ---- look ---------------------------------------------------------------------------------

void TMutiMOStringGrid::setGridStyle(TMutiMOStringGridStyle s) {
    if (s == style_) return;
    style_ = s;
    viewport()->update();
}
void TMutiMOStringGrid::setStripeColor(const QColor& c) {
    if (c == stripeColor_) return;
    stripeColor_ = c;
    viewport()->update();
}
void TMutiMOStringGrid::setFixAutoNum(bool on) {
    if (on == fixAutoNum_) return;
    fixAutoNum_ = on;
    viewport()->update();
}
void TMutiMOStringGrid::setColor(const QColor& c) {
    color_ = c;
    viewport()->update();
}
void TMutiMOStringGrid::setFixedColor(const QColor& c) {
    fixedColor_ = c;
    viewport()->update();
}

void TMutiMOStringGrid::setDefaultColWidth(int w) {
    // Resets the width of every column, not only new ones; a negative width becomes 0.
    defaultColWidth_ = std::max(0, w);
    for (auto& c : data_->columns()) c.width = defaultColWidth_;
    syncShape();
    placeEditor();
    viewport()->update();
}
void TMutiMOStringGrid::setDefaultRowHeight(int h) {
    defaultRowHeight_ = std::max(0, h);
    // Every existing row, row 0 included, takes the new default height.
    std::fill(rowHeights_.begin(), rowHeights_.end(), defaultRowHeight_);
    syncShape();
    placeEditor();
    viewport()->update();
}
int TMutiMOStringGrid::colWidth(int col) const {
    return col >= 0 && col < colCount() ? colW(col) : 0;
}
int TMutiMOStringGrid::colW(int col) const {
    // The index is not checked here: callers bound col themselves, and colWidth is the checked
    // form.
    return std::max(0, data_->columns()[static_cast<size_t>(col)].width);
}
void TMutiMOStringGrid::setColWidth(int col, int w) {
    if (col < 0 || col >= colCount()) return;
    data_->column(col).width = std::max(0, w);
    syncShape();
    placeEditor();
    viewport()->update();
}
int TMutiMOStringGrid::rowHeight(int row) const {
    // syncShape runs first so rowHeights_ matches the row count before it is indexed. A row
    // outside that range reads as 0.
    syncShape();
    return row >= 0 && row < static_cast<int>(rowHeights_.size())
               ? rowHeights_[static_cast<size_t>(row)]
               : 0;
}
void TMutiMOStringGrid::setRowHeight(int row, int h) {
    syncShape();
    if (row < 0 || row >= static_cast<int>(rowHeights_.size())) return;
    rowHeights_[static_cast<size_t>(row)] = std::max(0, h);
    syncShape();
    placeEditor();
    viewport()->update();
}
void TMutiMOStringGrid::applyDataLayout() {
    const GridData& d = *data_;
    // Only positive stored widths are applied; other columns keep their width. The default height
    // is applied before the title row's height, because setDefaultRowHeight resets every row
    // including row 0.
    for (int c = 0; c < d.colCount(); ++c)
        if (d.column(c).width > 0) setColWidth(c, d.column(c).width);
    setDefaultRowHeight(d.defaultRowHeight);
    setRowHeight(0, d.titleRowHeight);
}

void TMutiMOStringGrid::setOptions(GridOptions o) {
    options_ = o;
    // Turning editing off closes the editor. Turning always-show on opens the editor only while
    // the grid has the focus.
    if (!(o & goEditing)) hideEditor();
    if ((o & goAlwaysShowEditor) && (o & goEditing) && hasFocus()) showEditor();
    viewport()->update();
}

QColor TMutiMOStringGrid::cellColor(int col, int row) const {
    // The striped style ignores column colours: even rows take stripeColor_ and odd rows take
    // color_. Otherwise a column colour other than kDefaultColor wins.
    if (style_ == TMutiMOStringGridStyle::mgsStriped) return row % 2 == 0 ? stripeColor_ : color_;
    if (col >= 0 && col < colCount()) {
        auto c = data_->column(col).color;
        if (c != kDefaultColor) return colorFromRgb(c);
    }
    return color_;
}

QFont TMutiMOStringGrid::columnFont(int col) const {
    if (col < 0 || col >= colCount()) return font();
    return toQFont(data_->column(col).font, font());
}

QFont TMutiMOStringGrid::fixCellFont(int col) const {
    if (col < 0 || col >= colCount()) return font();
    const auto& c = data_->column(col);
    // A fixed-cell font that was never set follows the column's font.
    return toQFont(
        c.fixCellFont.family.empty() && c.fixCellFont.pixelSize == 0 ? c.font : c.fixCellFont,
        font());
}

QColor TMutiMOStringGrid::columnTextColor(int col, bool fixed) const {
    if (col >= 0 && col < colCount()) {
        const auto& c = data_->column(col);
        // A fixed cell uses the fixed-cell font colour when it is set, else the column font
        // colour. When both are unset, the text is black.
        auto rgb =
            fixed && c.fixCellFont.color != kDefaultColor ? c.fixCellFont.color : c.font.color;
        if (rgb != kDefaultColor) return colorFromRgb(rgb);
    }
    return Qt::black;
}

// ---- shape and geometry ------------------------------------------------------------------

void TMutiMOStringGrid::syncShape() const {
    // syncing_ blocks re-entry. updateScrollBars sets the scroll bar values, which can call
    // scrollContentsBy, and that also returns early while syncing_ is set.
    if (syncing_) return;
    syncing_ = true;
    const size_t nr = static_cast<size_t>(rowCount());
    // Added rows take defaultRowHeight_; existing heights are kept.
    if (rowHeights_.size() != nr) rowHeights_.resize(nr, defaultRowHeight_);
    auto clampInt = [](int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); };
    if (fixedCols() != shownFixedCols_ || fixedRows() != shownFixedRows_) {
        // New fixed counts (the data's own, or other data shown): the grid starts again at its
        // first scrollable cell, so that a column or row that stopped being fixed is shown.
        shownFixedCols_ = fixedCols();
        shownFixedRows_ = fixedRows();
        col_ = anchorCol_ = leftCol_ = fixedCols();
        row_ = anchorRow_ = topRow_ = fixedRows();
    }
    col_ = clampInt(col_, fixedCols(), colCount() - 1);
    row_ = clampInt(row_, fixedRows(), rowCount() - 1);
    anchorCol_ = clampInt(anchorCol_, fixedCols(), colCount() - 1);
    anchorRow_ = clampInt(anchorRow_, fixedRows(), rowCount() - 1);
    // topRow_ may not pass maxTopRow, the first row from which the last rows fill the viewport.
    // std::max keeps the bound at fixedRows() at least when every row fits.
    topRow_ = clampInt(topRow_, fixedRows(), std::max(fixedRows(), maxTopRow()));
    leftCol_ = clampInt(leftCol_, fixedCols(), std::max(fixedCols(), maxLeftCol()));
    updateScrollBars();
    syncing_ = false;
}

void TMutiMOStringGrid::updateScrollBars() const {
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    // Scroll bar values count scrollable rows and columns from 0. With one fixed row and topRow_
    // 5, the value is 4. The page step is the number of fully visible rows, and at least 1.
    v->setRange(0, std::max(0, maxTopRow() - fixedRows()));
    v->setPageStep(std::max(1, lastVisibleRow(true) - topRow_ + 1));
    v->setValue(topRow_ - fixedRows());
    h->setRange(0, std::max(0, maxLeftCol() - fixedCols()));
    h->setPageStep(std::max(1, lastVisibleCol(true) - leftCol_ + 1));
    h->setValue(leftCol_ - fixedCols());
}

int TMutiMOStringGrid::fixedWidth() const {
    int w = 0;
    // Each column adds its width plus 1 pixel for its grid line: two fixed columns of 64 give 130.
    for (int c = 0; c < fixedCols(); ++c) w += colW(c) + 1;
    return w;
}

int TMutiMOStringGrid::fixedHeight() const {
    int h = 0;
    for (int r = 0; r < fixedRows() && r < static_cast<int>(rowHeights_.size()); ++r)
        h += rowHeights_[static_cast<size_t>(r)] + 1;
    return h;
}

// Walks up from the last row while the rows from there to the end still fit below the fixed rows,
// each taking its height plus 1. With 100 pixels free and rows of 24, four rows take exactly 100,
// so the result is rowCount() - 4. The last row counts even when it alone is higher than the
// space.
int TMutiMOStringGrid::maxTopRow() const {
    const int avail = viewport()->height() - fixedHeight();
    int top = rowCount() - 1;
    if (top < fixedRows()) return fixedRows();
    int used = rowHeights_[static_cast<size_t>(top)] + 1;
    while (top - 1 >= fixedRows() &&
           used + rowHeights_[static_cast<size_t>(top - 1)] + 1 <= avail) {
        --top;
        used += rowHeights_[static_cast<size_t>(top)] + 1;
    }
    return top;
}

int TMutiMOStringGrid::maxLeftCol() const {
    const int avail = viewport()->width() - fixedWidth();
    int left = colCount() - 1;
    if (left < fixedCols()) return fixedCols();
    int used = colW(left) + 1;
    while (left - 1 >= fixedCols() && used + colW(left - 1) + 1 <= avail) {
        --left;
        used += colW(left) + 1;
    }
    return left;
}

// With full, only rows shown whole count, and the result is at least topRow_ even when that row
// does not fit. Without full, any row starting inside the viewport counts, and topRow_ - 1 means
// none is shown.
int TMutiMOStringGrid::lastVisibleRow(bool full) const {
    int y = fixedHeight();
    int last = topRow_ - 1;
    for (int r = topRow_; r < rowCount(); ++r) {
        int h = rowHeights_[static_cast<size_t>(r)];
        if (full ? y + h > viewport()->height() : y >= viewport()->height()) break;
        last = r;
        y += h + 1;
    }
    return std::max(last, full ? topRow_ : topRow_ - 1);
}

int TMutiMOStringGrid::lastVisibleCol(bool full) const {
    int x = fixedWidth();
    int last = leftCol_ - 1;
    for (int c = leftCol_; c < colCount(); ++c) {
        int w = colW(c);
        if (full ? x + w > viewport()->width() : x >= viewport()->width()) break;
        last = c;
        x += w + 1;
    }
    return std::max(last, full ? leftCol_ : leftCol_ - 1);
}

// Fixed cells are placed from the origin. Scrollable cells start after the fixed block, counted
// from leftCol_ and topRow_. A cell scrolled off before leftCol_ or topRow_, or starting beyond
// the viewport, gives an empty rect, which callers take as not shown. The rect excludes the
// 1-pixel grid line.
QRect TMutiMOStringGrid::cellRect(int col, int row) const {
    syncShape();
    if (col < 0 || row < 0 || col >= colCount() || row >= rowCount()) return {};
    int x = 0, y = 0;
    if (col < fixedCols()) {
        for (int c = 0; c < col; ++c) x += colW(c) + 1;
    } else {
        if (col < leftCol_) return {};
        x = fixedWidth();
        for (int c = leftCol_; c < col; ++c) x += colW(c) + 1;
    }
    if (row < fixedRows()) {
        for (int r = 0; r < row; ++r) y += rowHeights_[static_cast<size_t>(r)] + 1;
    } else {
        if (row < topRow_) return {};
        y = fixedHeight();
        for (int r = topRow_; r < row; ++r) y += rowHeights_[static_cast<size_t>(r)] + 1;
    }
    if (x >= viewport()->width() || y >= viewport()->height()) return {};
    return QRect(x, y, colW(col), rowHeights_[static_cast<size_t>(row)]);
}

bool TMutiMOStringGrid::mouseToCell(QPoint p, int& col, int& row) const {
    syncShape();
    col = row = -1;
    // find walks the fixed items and then the scrollable ones from first. Each span is the size
    // plus 1, so the grid line belongs to the cell left of or above it. A position past the last
    // item gives -1. col may be set even when false is returned.
    auto find = [](int pos, int fixedCount, int first, int count, auto size) {
        int at = 0;
        for (int i = 0; i < fixedCount; ++i) {
            int next = at + size(i) + 1;
            if (pos < next) return i;
            at = next;
        }
        for (int i = first; i < count; ++i) {
            int next = at + size(i) + 1;
            if (pos < next) return i;
            at = next;
        }
        return -1;
    };
    if (p.x() < 0 || p.y() < 0) return false;
    col = find(p.x(), fixedCols(), leftCol_, colCount(), [this](int i) { return colW(i); });
    row = find(p.y(), fixedRows(), topRow_, rowCount(),
               [this](int i) { return rowHeights_[static_cast<size_t>(i)]; });
    return col >= 0 && row >= 0;
}

bool TMutiMOStringGrid::isDataCell(int c, int r) const {
    return c >= fixedCols() && r >= fixedRows() && c < colCount() && r < rowCount();
}

void TMutiMOStringGrid::invalidateCell(int c, int r) {
    QRect rc = cellRect(c, r);
    // The rect is grown one pixel on each side to cover the grid lines around the cell.
    if (!rc.isEmpty()) viewport()->update(rc.adjusted(-1, -1, 1, 1));
}

void TMutiMOStringGrid::setTopRow(int r) {
    topRow_ = r;
    syncShape();
    placeEditor();
    viewport()->update();
}

void TMutiMOStringGrid::setLeftCol(int c) {
    leftCol_ = c;
    syncShape();
    placeEditor();
    viewport()->update();
}

void TMutiMOStringGrid::clampInView(int c, int r, bool cols) {
    syncShape();
    // A row above topRow_ becomes the top row. A row below the last fully visible one scrolls the
    // grid down one row at a time until that row is shown whole or is the top. With cols false,
    // columns are left alone; moveCurrent passes false for mouse moves.
    if (r >= fixedRows()) {
        if (r < topRow_) {
            topRow_ = r;
        } else {
            while (topRow_ < r && r > lastVisibleRow(true)) ++topRow_;
        }
    }
    if (cols && c >= fixedCols()) {
        if (c < leftCol_) {
            leftCol_ = c;
        } else {
            while (leftCol_ < c && c > lastVisibleCol(true)) ++leftCol_;
        }
    }
    syncShape();
    placeEditor();
    viewport()->update();
}

void TMutiMOStringGrid::scrollContentsBy(int, int) {
    // Here the scroll bars are the source: their values become topRow_ and leftCol_ again. The
    // call is ignored while syncShape sets the bars, since their values then come from those
    // fields.
    if (syncing_) return;
    topRow_ = fixedRows() + verticalScrollBar()->value();
    leftCol_ = fixedCols() + horizontalScrollBar()->value();
    placeEditor();
    viewport()->update();
}

void TMutiMOStringGrid::resizeEvent(QResizeEvent* e) {
    // A new viewport size changes maxTopRow and maxLeftCol, so positions are clamped again and the
    // editor is placed again.
    QAbstractScrollArea::resizeEvent(e);
    syncShape();
    placeEditor();
}

QSize TMutiMOStringGrid::sizeHint() const {
    return QSize(400, 200);
}

int TMutiMOStringGrid::widthForAllColumns() const {
    int w = 0;
    for (int c = 0; c < colCount(); ++c) w += colW(c) + gridLineWidth();
    // The room for every column, the frame on both sides and a vertical scroll bar.
    return w + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

// ---- current cell ---------------------------------------------------------------------------

GridRect TMutiMOStringGrid::selection() const {
    syncShape();
    GridRect g;
    // The selection is normalised so that left ≤ right and top ≤ bottom, whichever side the anchor
    // lies on. Row select spans all columns from the first scrollable one.
    g.left = std::min(col_, anchorCol_);
    g.right = std::max(col_, anchorCol_);
    g.top = std::min(row_, anchorRow_);
    g.bottom = std::max(row_, anchorRow_);
    if (options_ & goRowSelect) {
        g.left = fixedCols();
        g.right = colCount() - 1;
    }
    return g;
}

bool TMutiMOStringGrid::moveCurrent(int c, int r, bool moveAnchor, bool show, bool byMouse) {
    syncShape();
    // Returns false when the cell is out of range or onSelectCell vetoes the move.
    if (c < 0 || r < 0 || c >= colCount() || r >= rowCount()) return false;
    bool canSelect = true;
    if (onSelectCell) onSelectCell(c, r, canSelect);
    if (!canSelect) return false;
    syncShape();  // the handler may have changed the grid
    if (c >= colCount() || r >= rowCount()) return false;
    if (editor_ && (c != col_ || r != row_)) editor_->endTypedRun();
    noCellChosen_ = false;
    col_ = c;
    row_ = r;
    // Without always-show, each move closes the editor, and hideEditor finishes the pending edit.
    if (!(options_ & goAlwaysShowEditor)) hideEditor();
    // The anchor stays only when the caller asks it to and range select is on. This is how
    // Shift+click and Shift+arrows extend a range.
    if (moveAnchor || !(options_ & goRangeSelect)) {
        anchorCol_ = c;
        anchorRow_ = r;
    }
    if (show) clampInView(c, r, !byMouse);
    // The editor reopens at the new cell if the grid or the editor had the focus.
    if ((options_ & goAlwaysShowEditor) && (hasFocus() || (editor_ && editor_->isVisible())))
        showEditor();
    viewport()->update();
    return true;
}

bool TMutiMOStringGrid::moveTo(int c, int r) {
    if (!isDataCell(c, r)) return false;
    // Staying on the same cell is a success and does not ask onSelectCell.
    if (c == col_ && r == row_) return true;
    return moveCurrent(c, r, true, true);
}

void TMutiMOStringGrid::setCol(int c) {
    // Nothing is called when the column is unchanged, so onSelectCell is not asked.
    if (c != col_) moveCurrent(c, row_, true, true);
}

void TMutiMOStringGrid::setRow(int r) {
    if (r != row_) moveCurrent(col_, r, true, true);
}

// ---- painting -------------------------------------------------------------------------------

void TMutiMOStringGrid::paintEvent(QPaintEvent*) {
    syncShape();
    QPainter p(viewport());
    // The viewport is opaque and does not fill itself, so the whole area is filled with color_
    // first. Fixed rows are drawn, then the visible rows. Each row draws its fixed columns and
    // then its visible columns, so fixed cells stay in place whatever the scroll.
    p.fillRect(viewport()->rect(), color_);
    const GridRect sel = selection();
    const int lastRow = lastVisibleRow(false), lastCol = lastVisibleCol(false);
    auto drawRow = [&](int r) {
        auto drawCol = [&](int c) {
            QRect rc = cellRect(c, r);
            if (rc.isEmpty()) return;
            GridDrawState st;
            st.fixed = c < fixedCols() || r < fixedRows();
            st.focused = c == col_ && r == row_;
            st.selected =
                !st.fixed && c >= sel.left && c <= sel.right && r >= sel.top && r <= sel.bottom;
            // Grid lines in the gap right of and below the cell.
            const bool vert = st.fixed ? (options_ & goFixedVertLine) : (options_ & goVertLine);
            const bool horz = st.fixed ? (options_ & goFixedHorzLine) : (options_ & goHorzLine);
            const QColor line = st.fixed ? kFixedLineColor : kLineColor;
            // Each line is one pixel longer than the cell, so the corner where the two gaps cross
            // is covered.
            if (vert) p.fillRect(QRect(rc.right() + 1, rc.top(), 1, rc.height() + 1), line);
            if (horz) p.fillRect(QRect(rc.left(), rc.bottom() + 1, rc.width() + 1, 1), line);
            p.save();
            // The clip keeps the default drawing and onDrawCell inside the cell. save and restore
            // undo the clip, brush, pen and font before the next cell.
            p.setClipRect(rc);
            p.setBrush(st.fixed ? fixedColor_ : cellColor(c, r));
            p.setPen(columnTextColor(c, st.fixed));
            p.setFont(st.fixed ? fixCellFont(c) : columnFont(c));
            // onDrawCell runs after the default drawing and can draw over it. With defaultDrawing_
            // off, the handler draws the cell alone.
            if (defaultDrawing_) drawCellDefault(p, c, r, rc, st);
            if (onDrawCell) onDrawCell(c, r, rc, st, p);
            // The current cell of a grid with the focus shows its dotted focus rectangle, however
            // the focus came (a click, Enter, an arrow key), unless its editor stands over it.
            if (defaultDrawing_ && st.focused && !st.fixed && hasFocus() &&
                !(editor_ && editor_->isVisible()))
                drawFocusRect(p, rc, cellColor(c, r));
            p.restore();
        };
        for (int c = 0; c < fixedCols(); ++c) drawCol(c);
        for (int c = leftCol_; c <= lastCol; ++c) drawCol(c);
    };
    for (int r = 0; r < fixedRows(); ++r) drawRow(r);
    for (int r = topRow_; r <= lastRow; ++r) drawRow(r);
}

void TMutiMOStringGrid::drawCellDefault(QPainter& p, int col, int row, const QRect& rect,
                                        GridDrawState st) {
    if (col >= colCount()) return;
    QString text = QString::fromStdString(cell(col, row));
    const GridColumn& column = data_->column(col);
    if (st.fixed) {
        // An empty fixed cell in row 0 shows the column caption. An empty fixed cell in a
        // scrollable row shows its 1-based row number when fixAutoNum_ is on; with one fixed row,
        // row 1 shows "1".
        if (text.isEmpty()) {
            if (row == 0)
                text = QString::fromStdString(column.caption);
            else if (fixAutoNum_ && row >= fixedRows())
                text = QString::number(row - fixedRows() + 1);
        }
        p.setFont(fixCellFont(col));
        p.setPen(columnTextColor(col, true));
        p.fillRect(rect, fixedColor_);
        p.setBrush(fixedColor_);
        const QRect inner = rect.adjusted(1, 1, -1, -1);
        // The text is split at the first ';' into two centred lines: "Qty;kg" shows "Qty" above
        // "kg".
        const int semi = text.indexOf(QLatin1Char(';'));
        if (semi >= 0) {
            const QString two = text.left(semi) + QLatin1Char('\n') + text.mid(semi + 1);
            // Two lines that the shrunk rectangle is too low for take the cell's whole height.
            const bool low = 2 * QFontMetrics(p.font()).height() > inner.height();
            p.drawText(low ? rect : inner,
                       Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs,
                       two);
        } else {
            p.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, text);
        }
        return;
    }
    const QColor bg = cellColor(col, row);
    p.fillRect(rect, bg);
    p.setBrush(bg);
    // A check cell draws only a 13×13 indicator centred in the cell. It is on for the text "1" and
    // off for anything else, and the text itself is never drawn.
    if (column.buttonStyle == ColumnButtonStyle::CheckBox) {
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.state = QStyle::State_Enabled |
                    (text == QLatin1String("1") ? QStyle::State_On : QStyle::State_Off);
        const int left = rect.left() + rect.width() / 2 - 7;
        opt.rect = QRect(left, rect.top() + (rect.height() - 13) / 2, 13, 13);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, this);
        return;
    }
    p.setFont(columnFont(col));
    p.setPen(columnTextColor(col, false));
    // With TextShowMnemonic, a '&' underlines the next character instead of being shown.
    int flags = Qt::TextSingleLine | Qt::TextShowMnemonic;
    switch (column.alignment) {
        case HAlign::Left:
            flags |= Qt::AlignLeft;
            break;
        case HAlign::Right:
            flags |= Qt::AlignRight;
            break;
        case HAlign::Center:
            flags |= Qt::AlignHCenter;
            break;
    }
    switch (column.alignmentV) {
        case VAlign::Top:
            flags |= Qt::AlignTop;
            break;
        case VAlign::Center:
            flags |= Qt::AlignVCenter;
            break;
        case VAlign::Bottom:
            flags |= Qt::AlignBottom;
            break;
    }
    const QRect room = textRoom(rect);
    // fitFigure gets the width of the text room. figureTip tests the same width with figureFits to
    // decide whether the full value goes into a tooltip.
    p.drawText(room, flags, fitFigure(text, QFontMetricsF(p.font()), room.width()));
}

void TMutiMOStringGrid::drawFocusRect(QPainter& p, const QRect& cell, const QColor& back) {
    // Dots of the colour that stands out most from the cell's own, one pixel inside its edge
    // (clear of the text, which keeps textRoom's margins).
    const QColor dots = back.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(dots, 1, Qt::DotLine));
    // With a 1-pixel pen, drawRect covers width + 1 pixels. The -2 on the right and bottom
    // therefore keeps the dots one pixel inside both edges, as on the left and top.
    p.drawRect(cell.adjusted(1, 1, -2, -2));
    p.restore();
}

QRect TMutiMOStringGrid::textRoom(const QRect& cell) {
    // 5 pixels are taken off left and right, 3 off top and bottom: a 64×24 cell leaves 54×18.
    return cell.adjusted(5, 3, -5, -3);
}

QString TMutiMOStringGrid::figureTip(int col, int row) const {
    // Empty for fixed, out-of-range and off-screen cells, and for figures that fit. Otherwise the
    // figure's shown form, trimmed.
    if (col < fixedCols() || row < fixedRows() || col >= colCount() || row >= rowCount()) return {};
    const QRect rc = cellRect(col, row);
    if (rc.isEmpty()) return {};
    const QString text = QString::fromStdString(cell(col, row));
    return figureFits(text, QFontMetricsF(columnFont(col)), textRoom(rc).width())
               ? QString()
               : shownFigure(text).trimmed();
}

bool TMutiMOStringGrid::viewportEvent(QEvent* e) {
    // A figure shown as "#" has its whole value in the cell's tooltip.
    if (e->type() == QEvent::ToolTip && defaultDrawing_) {
        auto* he = static_cast<QHelpEvent*>(e);
        int c = -1, r = -1;
        if (mouseToCell(he->pos(), c, r)) {
            const QString tip = figureTip(c, r);
            if (!tip.isEmpty()) {
                QToolTip::showText(he->globalPos(), tip, viewport(), cellRect(c, r));
                return true;
            }
        }
    }
    return QAbstractScrollArea::viewportEvent(e);
}

// ---- editing --------------------------------------------------------------------------------

bool TMutiMOStringGrid::editorMode() const {
    // Needs both the flag and a visible editor. hideEditor clears the flag even where it returns
    // before hiding the editor.
    return editor_ && editor_->isVisible() && editorMode_;
}

void TMutiMOStringGrid::setEditorMode(bool on) {
    if (on)
        showEditor();
    else
        hideEditor();
}

void TMutiMOStringGrid::editDone() {
    // Runs once per pending edit: the flag is cleared before any handler, so a re-entrant call
    // does nothing. An edit that leaves the cell as it began ends without onEditDone and without
    // an undo step.
    if (!editPending_) return;
    editPending_ = false;
    const int c = inplaceCol_, r = inplaceRow_;
    if (c < 0 || r < 0 || cell(c, r) == editOrigin_) return;
    // A copy of the starting value, because the handler may begin a new edit and replace
    // editOrigin_.
    const std::string before = editOrigin_;
    QPointer<TMutiMOStringGrid> self(this);
    if (onEditDone) onEditDone(c, r);
    // onEditDone may destroy the grid; the QPointer guards every use of this after it.
    if (self) recordEdit(c, r, before);
}

void TMutiMOStringGrid::finishEdit() {
    QPointer<TMutiMOStringGrid> self(this);
    editDone();
    // After the edit ends, without always-show, an editor that is hidden but still tied to a cell
    // is untied through hideEditor.
    if (self && !(options_ & goAlwaysShowEditor) && editor_ && inplaceCol_ >= 0 &&
        !editor_->isVisible())
        hideEditor();
}

void TMutiMOStringGrid::leaveEdit() {
    // With always-show, the editor stays open and only the edit is finished. Otherwise closing the
    // editor finishes it.
    if (options_ & goAlwaysShowEditor)
        editDone();
    else
        hideEditor();
}

// ---- undo and redo of finished edits ---------------------------------------------------------

namespace {

bool sameCells(const GridData& a, const GridData& b) {
    // Equal heldCells() are taken as the same. Otherwise the sizes are compared, then every cell
    // by value.
    if (a.heldCells() == b.heldCells()) return true;
    if (a.rowCount() != b.rowCount() || a.colCount() != b.colCount()) return false;
    for (int r = 0; r < a.rowCount(); ++r)
        for (int c = 0; c < a.colCount(); ++c)
            if (a.cell(c, r) != b.cell(c, r)) return false;
    return true;
}

}  // namespace

void TMutiMOStringGrid::recordEdit(int c, int r, const std::string& before) {
    // What the form made of the value (the cell as its rules left it) is what Redo puts back.
    if (cell(c, r) == before) return;
    // Each new step clears redo, and stepsLeft_ snapshots the whole data after it. historyHolds
    // and the availability checks compare against that snapshot to notice changes made outside the
    // history.
    undoSteps_.push_back({c, r, before, cell(c, r)});
    redoSteps_.clear();
    stepsLeft_ = *data_;
}

bool TMutiMOStringGrid::checkCell(int c, int r) const {
    return isDataCell(c, r) && data_->column(c).buttonStyle == ColumnButtonStyle::CheckBox;
}

void TMutiMOStringGrid::toggleCheck(int c, int r) {
    if (!checkCell(c, r)) return;
    // The check runs before the change, so a change made elsewhere drops the old steps before this
    // one is recorded.
    historyHolds();  // a grid changed otherwise since the last step drops its history
    const std::string before = cell(c, r);
    // Any text other than "1" counts as unchecked and becomes "1".
    const std::string next = before == "1" ? "0" : "1";
    data_->setCell(c, r, next);
    invalidateCell(c, r);
    if (editor_ && inplaceCol_ == c && inplaceRow_ == r) {
        editor_->setChecked(next == "1");
        editor_->update();
    }
    QPointer<TMutiMOStringGrid> self(this);
    checkCellClick(c, r, next == "1");
    if (self) recordEdit(c, r, before);
}

bool TMutiMOStringGrid::historyHolds() {
    // An empty history always holds. Otherwise the cells must equal the snapshot from the last
    // step. Any other difference, such as a cell set through setCell or data(), clears both stacks
    // and returns false.
    if (undoSteps_.empty() && redoSteps_.empty()) return true;
    if (sameCells(stepsLeft_, *data_)) return true;
    undoSteps_.clear();
    redoSteps_.clear();
    return false;
}

bool TMutiMOStringGrid::undoAvailable() const {
    // The same test as historyHolds without clearing anything, so a menu can ask with no side
    // effects.
    return !undoSteps_.empty() && sameCells(stepsLeft_, *data_);
}

bool TMutiMOStringGrid::redoAvailable() const {
    return !redoSteps_.empty() && sameCells(stepsLeft_, *data_);
}

bool TMutiMOStringGrid::undoEdit() {
    return replayEdit(undoSteps_, redoSteps_, true);
}

bool TMutiMOStringGrid::redoEdit() {
    return replayEdit(redoSteps_, undoSteps_, false);
}

bool TMutiMOStringGrid::replayEdit(std::vector<EditStep>& from, std::vector<EditStep>& to,
                                   bool back) {
    syncShape();
    QPointer<TMutiMOStringGrid> self(this);
    editDone();  // the edit under way is the last one
    if (!self) return false;
    if (!historyHolds() || from.empty() || !(options_ & goEditing)) {
        QApplication::beep();
        return false;
    }
    const EditStep step = from.back();
    const int c = step.col, r = step.row;
    const std::string& value = back ? step.before : step.after;
    // A step for a cell that is no longer a data cell stays on its stack, and nothing happens.
    if (!isDataCell(c, r)) return false;
    if (checkCell(c, r)) {
        // Put back as a click on the check cell puts it (the current cell does not move).
        from.pop_back();
        to.push_back(step);
        clampInView(c, r);
        data_->setCell(c, r, value);
        invalidateCell(c, r);
        if (editor_ && inplaceCol_ == c && inplaceRow_ == r) {
            editor_->setChecked(value == "1");
            editor_->update();
        }
        checkCellClick(c, r, value == "1");
        if (!self) return false;
        (back ? to.back().before : to.back().after) = cell(c, r);
        stepsLeft_ = *data_;
        viewport()->update();
        return true;
    }
    // Moving may call onSelectCell and close the editor, and either can destroy the grid, hence
    // the check that follows.
    if (c != col_ || r != row_) moveCurrent(c, r, true, true);
    if (!self) return false;
    // The value judged as the cell judges a value typed into it now.
    std::string why;
    if (data_->column(c).dataType != InputDataType::String)
        why = numberRefusal(c, r, value).toStdString();
    else if (cellRefusal)
        why = cellRefusal(c, r, value);
    // A refused value leaves the step on its stack, so a later try can replay it. The current cell
    // has already moved to the step's cell.
    if (!why.empty()) {
        clampInView(c, r);
        const QRect rc = cellRect(c, r);
        showRefusalTip(this, viewport()->mapToGlobal(rc.isEmpty() ? QPoint() : rc.bottomLeft()),
                       QString::fromStdString(why));
        QApplication::beep();
        return false;
    }
    // The step changes stacks only after its value has passed the checks.
    from.pop_back();
    to.push_back(step);
    // Put in as an edit that is finished at once.
    const bool editing = editor_ && editor_->isVisible() && inplaceCol_ == c && inplaceRow_ == r;
    if (onEditBegin) onEditBegin(c, r);
    if (!self) return false;
    inSetEditText_ = true;
    data_->setCell(c, r, value);
    invalidateCell(c, r);
    inSetEditText_ = false;
    if (onSetEditText) onSetEditText(c, r, value);
    if (!self) return false;
    if (onEditDone) onEditDone(c, r);
    if (!self) return false;
    // What the form made of it is what the step puts back the next time.
    (back ? to.back().before : to.back().after) = cell(c, r);
    // The snapshot is taken after the handlers, so the changes they made count as part of the
    // step.
    stepsLeft_ = *data_;
    if (editing && editor_ && editor_->isVisible() && inplaceCol_ == c && inplaceRow_ == r) {
        editPending_ = false;
        editor_->updateContents();
        editor_->selectValue();
    }
    viewport()->update();
    return true;
}

void TMutiMOStringGrid::showEditor() {
    syncShape();
    // Any pending edit is finished first, because the editor may load a different cell.
    editDone();
    // Only data cells with editing on get an editor. It is created once and reused, then loaded,
    // placed, shown, focused and given its selection, in that order.
    if (!(options_ & goEditing) || !isDataCell(col_, row_)) return;
    if (!editor_) editor_ = new TInplaceEdit3D(this);
    editorMode_ = true;
    inplaceCol_ = col_;
    inplaceRow_ = row_;
    editPending_ = false;
    editor_->updateContents();
    placeEditor();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    editor_->selectValue();
    viewport()->update();
}

void TMutiMOStringGrid::hideEditor() {
    // The flag and editDone come before the early return, so a pending edit is finished even when
    // no editor is placed.
    editorMode_ = false;
    editDone();
    if (!editor_ || inplaceCol_ < 0) return;
    const bool hadFocus = editor_->hasFocus();
    editor_->endTypedRun();
    editor_->closeUp();
    editor_->closeCalendar();
    inplaceCol_ = inplaceRow_ = -1;
    editor_->hide();
    // The focus returns to the grid only if the editor had it, so a click on another widget keeps
    // that widget's focus.
    if (hadFocus) setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

void TMutiMOStringGrid::placeEditor() {
    if (!editor_ || inplaceCol_ < 0) return;
    QRect rc = cellRect(inplaceCol_, inplaceRow_);
    // An editor whose cell is scrolled out of view is moved far off rather than hidden. It stays
    // visible to editorMode() and keeps the focus.
    if (rc.isEmpty()) {
        editor_->move(-10000, -10000);
        return;
    }
    editor_->setGeometry(rc);
}

void TMutiMOStringGrid::showEditorChar(char32_t ch) {
    showEditor();
    // The character is typed only if the editor opened; showEditor refuses non-data cells and
    // grids with editing off.
    if (editor_ && editor_->isVisible()) editor_->typeChar(ch);
}

bool TMutiMOStringGrid::canEditModify() const {
    // A current column beyond the column count counts as editable.
    if (col_ >= colCount()) return true;
    return data_->column(col_).canEdit;
}

std::string TMutiMOStringGrid::getEditText(int col, int row) {
    // Builds the text the editor loads and, along the way, sets the editor up for the column: its
    // font, whether an input method is on (Open or DontCare), the cell colours and the date mask.
    // onGetEditText has the last say, except that a check editor's text is cleared again after it.
    std::string text = cell(col, row);
    if (editor_) {
        const bool known = col >= 0 && col < colCount();
        editor_->setFont(columnFont(col));
        const ImeMode ime = known ? data_->column(col).imeMode : ImeMode::Close;
        editor_->setAttribute(Qt::WA_InputMethodEnabled,
                              ime == ImeMode::Open || ime == ImeMode::DontCare);
        QPalette pal = editor_->palette();
        pal.setColor(QPalette::Base, cellColor(col, row));
        pal.setColor(QPalette::Text, columnTextColor(col, false));
        editor_->setPalette(pal);
        const ColumnButtonStyle bs =
            known ? data_->column(col).buttonStyle : ColumnButtonStyle::Simple;
        if (bs == ColumnButtonStyle::Calendar) {
            const DateFormat df = data_->column(col).dateFormat;
            editor_->setInputMask(TInplaceEdit3D::dateMask(df));
            // A date cell parses its text into editDate. An empty one gets today's date and loads
            // the column's empty date text, so the mask shows blank.
            if (!text.empty()) {
                editor_->setEditDate(TInplaceEdit3D::parseDate(QString::fromStdString(text)));
            } else {
                editor_->setEditDate(QDate::currentDate());
                text = TInplaceEdit3D::emptyDateText(df).toStdString();
            }
        } else {
            editor_->setInputMask(QString());
        }
        // A check cell carries its state in checked, with no text.
        if (bs == ColumnButtonStyle::CheckBox) {
            editor_->setChecked(text == "1");
            text.clear();
        }
        // A decimal stored in exponent form is edited written out, as it is shown.
        if (known && data_->column(col).dataType == InputDataType::Float) text = plainNumber(text);
    }
    if (onGetEditText) onGetEditText(col, row, text);
    if (editor_ && editor_->buttonStyle() == ColumnButtonStyle::CheckBox) text.clear();
    return text;
}

void TMutiMOStringGrid::setEditText(int col, int row, const std::string& value) {
    std::string v = value;
    if (col >= 0 && col < colCount()) {
        const GridColumn& column = data_->column(col);
        const ColumnButtonStyle shown = editor_ ? editor_->buttonStyle() : column.buttonStyle;
        // A check editor stores "1" or "0" from its state, whatever its text. A date cell that
        // shows only its empty mask stores "".
        if (shown == ColumnButtonStyle::CheckBox) {
            v = editor_ && editor_->checked() ? "1" : "0";
        } else if (shown == ColumnButtonStyle::Calendar) {
            if (TInplaceEdit3D::isEmptyDateText(QString::fromStdString(v))) v.clear();
        }
        if (column.dataType != InputDataType::String) {
            // A number cell takes no text it refuses: it is refused whole, the value from before
            // the edit back.
            if (const QString tip = numberRefusal(col, row, v); !tip.isEmpty()) {
                refuseWhole(tip);
                return;
            }
        }
        auto normal = GridData::normalizeEditText(column.dataType, v);
        // If normalisation still fails here, the text is dropped without a tip and the cell keeps
        // its value.
        if (!normal) return;  // refused above
        // A text column is checked against the largest value, then cellRefusal, then the
        // characters the files can store. Each refusal returns before the cell changes.
        if (column.dataType == InputDataType::String) {
            const std::int64_t max = largestValue(col, row);
            if (GridData::passesMax(max, cell(col, row), *normal)) {
                refuseWhole(
                    QString::fromStdString(numEditRefusalText(NumEditRefusal::TooLarge, max)));
                return;
            }
            if (cellRefusal)
                if (const std::string why = cellRefusal(col, row, *normal); !why.empty()) {
                    refuseEdit(NumEditRefusal::None, QString::fromStdString(why));
                    return;
                }
            // A text cell takes no character that the files cannot store.
            const QString tip = cp932Refusal(QString::fromStdString(*normal),
                                             QString::fromStdString(data_->cell(col, row)));
            if (!tip.isEmpty()) {
                refuseEdit(NumEditRefusal::None, tip);
                return;
            }
        }
        v = std::move(*normal);
    }
    inSetEditText_ = true;
    // The cell is written only when the value differs, but onSetEditText is called for every value
    // that gets this far.
    if (data_->cell(col, row) != v) {
        data_->setCell(col, row, v);
        invalidateCell(col, row);
    }
    inSetEditText_ = false;
    if (onSetEditText) onSetEditText(col, row, v);
}

std::int64_t TMutiMOStringGrid::largestValue(int col, int row) const {
    // A cell's own bound from cellMaxValue replaces the column's when it is 0 or more. A negative
    // answer keeps the column's maxValue.
    std::int64_t max = data_->column(col).maxValue;
    if (cellMaxValue)
        if (const std::int64_t own = cellMaxValue(col, row); own >= 0) max = own;
    return max;
}

// An empty result means the text is taken. Text that does not normalise is explained in order: as
// too large, when it is well formed with either sign, the column is Integer and strictFloat holds
// (bound INT32_MAX where none is set); by its first bad character, with a minus allowed only where
// minValue < 0; else as not a number.
QString TMutiMOStringGrid::numberRefusal(int col, int row, const std::string& text) const {
    if (col < 0 || col >= colCount()) return {};
    const GridColumn& column = data_->column(col);
    if (column.dataType == InputDataType::String) return {};
    const std::int64_t max = largestValue(col, row);
    const bool integer = column.dataType == InputDataType::Integer;
    // A negative largest value falls back to the column's maxValue in the message.
    const auto said = [max, &column](NumEditRefusal why) {
        return QString::fromStdString(
            numEditRefusalText(why, max >= 0 ? max : std::int64_t{column.maxValue}));
    };
    const auto normal = GridData::normalizeEditText(column.dataType, text);
    if (!normal) {
        const NumEditRefusal why =
            numberTextRefusal(text, {.decimals = !integer, .minus = true, .plus = false});
        // A whole number beyond what the column's type holds is beyond its bound.
        if (why == NumEditRefusal::None && integer && strictFloat(text))
            return QString::fromStdString(numEditRefusalText(
                NumEditRefusal::TooLarge, max >= 0 ? max : std::int64_t{INT32_MAX}));
        // Else the first character that cannot make a number of the column.
        if (const NumEditRefusal first = numberTextRefusal(
                text, {.decimals = !integer, .minus = column.minValue < 0, .plus = false});
            first != NumEditRefusal::None)
            return said(first);
        return said(NumEditRefusal::NotNumber);
    }
    // A minus where the column takes nothing below 0.
    if (const auto at = normal->find_first_not_of(' ');
        column.minValue >= 0 && at != std::string::npos && (*normal)[at] == '-')
        return said(NumEditRefusal::Minus);
    if (GridData::passesMax(max, cell(col, row), *normal))
        return QString::fromStdString(numEditRefusalText(NumEditRefusal::TooLarge, max));
    if (cellRefusal)
        if (const std::string why = cellRefusal(col, row, *normal); !why.empty())
            return QString::fromStdString(why);
    return {};
}

EditRules TMutiMOStringGrid::numberRules(int col, int row) const {
    // Text columns get the default rules. Number columns get decimals unless they are Integer, a
    // minus tip only where nothing below 0 is taken, and a refusal test that calls numberRefusal.
    // That test captures this grid and the cell, so the rules must not outlive the grid.
    EditRules rules;
    if (col < 0 || col >= colCount()) return rules;
    const GridColumn& column = data_->column(col);
    if (column.dataType == InputDataType::String) return rules;
    rules.number = true;
    rules.decimals = column.dataType != InputDataType::Integer;
    if (column.minValue >= 0) {
        const std::int64_t max = largestValue(col, row);
        rules.minusTip = QString::fromStdString(numEditRefusalText(
            NumEditRefusal::Minus, max >= 0 ? max : std::int64_t{column.maxValue}));
    }
    rules.refused = [this, col, row](const QString& after) {
        return numberRefusal(col, row, after.toStdString());
    };
    return rules;
}

void TMutiMOStringGrid::refuseEdit(NumEditRefusal reason, const QString& tip,
                                   std::int64_t maxValue) {
    if (!editor_ || inplaceCol_ < 0) return;
    const GridColumn& column = data_->column(inplaceCol_);
    QString said = tip;
    // For example, "1.5" in an Integer column finds no bad character and strictFloat holds, so it
    // is refused as Digits.
    if (said.isEmpty()) {
        // The tip at the cell says why: the first character that cannot make a number of the
        // column (a sign in front of the figures only, a minus nowhere where the column takes
        // nothing below 0), else a whole number beyond its range.
        const std::string refused = editor_->text().toStdString();
        const bool integer = column.dataType == InputDataType::Integer;
        NumEditRefusal why = reason;
        if (why == NumEditRefusal::None)
            why = numberTextRefusal(
                refused, {.decimals = !integer, .minus = column.minValue < 0, .plus = false});
        if (why == NumEditRefusal::None)
            why = integer && strictFloat(refused) ? NumEditRefusal::Digits
                                                  : NumEditRefusal::NotNumber;
        said = QString::fromStdString(
            numEditRefusalText(why, maxValue >= 0 ? maxValue : column.maxValue));
    }
    // A number cell refuses the edit whole, as every number field does; a text cell refuses the
    // key or paste that brought the character it cannot store.
    if (column.dataType == InputDataType::String)
        refuseKey(said);
    else
        refuseWhole(said);
}

void TMutiMOStringGrid::refuseKey(const QString& tip) {
    if (!editor_ || inplaceCol_ < 0) return;
    // The caret and the text are read before the stored value goes back into the editor.
    const int p = editor_->cursorPosition();
    const QString typed = editor_->text();
    const QString kept = QString::fromStdString(cell(inplaceCol_, inplaceRow_));
    const bool byKey = editor_->keyUnderWay();
    editor_->setTextQuietly(kept);
    // The editor as it was before the key or paste; else what was put in goes, the caret where it
    // stood before it.
    if (!editor_->takeBackKey(kept)) {
        // When takeBackKey cannot restore the editor, the caret moves back by the number of
        // characters the edit added, at least 1. Typed "12a5" over kept "125", with the caret at
        // 3, puts the caret at 2, where the 'a' went in.
        const int at = p - std::max(1, static_cast<int>(typed.size() - kept.size()));
        editor_->setCursorPosition(std::clamp(at, 0, static_cast<int>(kept.size())));
    }
    if (!tip.isEmpty()) showEditTip(tip);
    // The keys typed into a number cell after a refused one go on with it.
    if (byKey && data_->column(inplaceCol_).dataType != InputDataType::String)
        keepRefusing(editor_, tip);
}

void TMutiMOStringGrid::refuseWhole(const QString& tip) {
    if (!editor_ || inplaceCol_ < 0) return;
    const int c = inplaceCol_, r = inplaceRow_;
    const bool pending = editPending_;
    // With an edit pending, the value it started from comes back; otherwise the cell keeps its
    // value.
    const std::string origin = pending ? editOrigin_ : cell(c, r);
    editPending_ = false;
    if (pending) giveBack(c, r, origin);
    // giveBack's handlers may close or move the editor. The editor is reloaded and the tip passed
    // to ravelo::refuseWhole only if it still stands on the same cell.
    if (!editor_ || !editor_->isVisible() || inplaceCol_ != c || inplaceRow_ != r) return;
    editor_->updateContents();
    ravelo::refuseWhole(editor_, tip);
}

void TMutiMOStringGrid::giveBack(int c, int r, const std::string& origin) {
    // The origin is written back without setEditText's checks, so the value from before the edit
    // returns unchanged.
    const bool changed = cell(c, r) != origin;
    if (changed) {
        inSetEditText_ = true;
        data_->setCell(c, r, origin);
        invalidateCell(c, r);
        inSetEditText_ = false;
    }
    // onEditGivenBack, when set, replaces onSetEditText and is called even when nothing changed.
    // Otherwise onSetEditText hears only of an actual change.
    if (onEditGivenBack) {
        onEditGivenBack(c, r);
        viewport()->update();
    } else if (changed && onSetEditText) {
        onSetEditText(c, r, origin);
    }
}

void TMutiMOStringGrid::showEditTip(const QString& tip) {
    if (!editor_) return;
    // The tip is anchored 12 pixels above the editor's bottom-left corner.
    showRefusalTip(editor_, editor_->mapToGlobal(QPoint(0, editor_->height() - 12)), tip);
}

void TMutiMOStringGrid::updateText() {
    if (!editor_ || inplaceCol_ < 0) return;
    // The first change of an edit records editOrigin_ and fires onEditBegin. The history check
    // runs before it, so a change made elsewhere drops the old steps first.
    if (!editPending_) {
        historyHolds();  // a grid changed otherwise since the last edit drops its history
        editOrigin_ = cell(inplaceCol_, inplaceRow_);
        editPending_ = true;
        if (onEditBegin) onEditBegin(inplaceCol_, inplaceRow_);
        // onEditBegin may close or untie the editor, so the text is not taken then.
        if (!editor_ || inplaceCol_ < 0) return;
    }
    // What was typed or pasted is made storable before the cell is asked to take it, and the
    // editor shows what the cell is given.
    const std::string typed = editor_->text().toStdString();
    const StorableText taken = storableEdit(cell(inplaceCol_, inplaceRow_), typed);
    if (taken.text != typed) {
        editor_->setTextQuietly(QString::fromStdString(taken.text));
        editor_->setCursorPosition(editPosition(taken.text, taken.caret));
    }
    if (const std::string tip = storableEditTip(taken); !tip.empty())
        showEditTip(QString::fromStdString(tip));
    setEditText(inplaceCol_, inplaceRow_, taken.text);
}

void TMutiMOStringGrid::cancelEdit() {
    if (!editor_ || inplaceCol_ < 0) return;
    const int c = inplaceCol_, r = inplaceRow_;
    // With always-show, the editor stays open: the list and calendar close, the pending flag is
    // dropped without editDone, and the editor reloads the given-back value.
    const bool always = options_ & goAlwaysShowEditor;
    if (always) {
        editor_->closeUp();
        editor_->closeCalendar();
    }
    // The edit state is read before hideEditor runs; giveBack then writes back the value from
    // before the edit.
    const bool pending = editPending_;
    const std::string origin = editOrigin_;
    if (always)
        editPending_ = false;
    else
        hideEditor();
    // The text before the edit goes back as it was, not normalised again ("" stays "").
    if (pending) giveBack(c, r, origin);
    if (always && editor_ && editor_->isVisible() && inplaceCol_ == c && inplaceRow_ == r) {
        editor_->updateContents();
        editor_->selectValue();
    }
}

void TMutiMOStringGrid::listBoxClick(const std::string& s) {
    if (onListBoxClick) {
        const std::string copy = s;
        onListBoxClick(col_, row_, copy);
    }
}

void TMutiMOStringGrid::editButtonClick() {
    if (!onEditButtonClick) return;
    // The handler edits a copy of the current cell's text, which goes back through setCell. An
    // open editor on the cell therefore reloads, and its pending edit is dropped unrecorded.
    std::string s = cell(col_, row_);
    onEditButtonClick(col_, row_, s);
    setCell(col_, row_, std::move(s));
}

void TMutiMOStringGrid::checkCellClick(int col, int row, bool check) {
    if (onCheckCellClick) onCheckCellClick(col, row, check);
}

// ---- keyboard -------------------------------------------------------------------------------

bool TMutiMOStringGrid::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        // Tab and Backtab are taken here, before the widget focus chain, when goTabs is on and Alt
        // is not held. Otherwise they move the focus between widgets.
        if ((ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) && (options_ & goTabs) &&
            !(ke->modifiers() & Qt::AltModifier)) {
            keyPressEvent(ke);
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

void TMutiMOStringGrid::keyPressEvent(QKeyEvent* e) {
    syncShape();
    // Outside the editor, the order is: paste keys paste into the current cell, then the undo and
    // redo keys, then Space on a check cell. Any other key goes through keyDown, then one
    // keyPressChar for each character of its text.
    if (!editorMode() && pastes(e) && !noCellChosen_ && takesPaste(col_, row_)) {
        pasteIntoCell(QApplication::clipboard()->text());
        e->accept();
        return;
    }
    // Undo and Redo of the edits finished in the grid; a key chord types nothing.
    if (!editorMode() && undoOrRedoKey(
                             e, [this] { undoEdit(); }, [this] { redoEdit(); })) {
        e->accept();
        return;
    }
    // Space toggles a check cell, as a click on it does.
    if (!editorMode() && e->key() == Qt::Key_Space && !noCellChosen_ &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
        checkCell(col_, row_)) {
        toggleCheck(col_, row_);
        e->accept();
        return;
    }
    keyDown(e->key(), e->modifiers());
    const QString text = e->text();
    for (char32_t ch : text.toUcs4()) {
        keyPressChar(ch);
        // keyPressChar zeroes the character when it is taken, and a zero stops the rest of the
        // text.
        if (ch == 0) break;
    }
    e->accept();
}

bool TMutiMOStringGrid::keyDown(int key, Qt::KeyboardModifiers mods) {
    if (onKeyDown) onKeyDown(key, mods);
    // A key that is 0 after onKeyDown counts as handled, and no navigation runs.
    if (key == 0) return true;
    return navigate(key, mods);
}

bool TMutiMOStringGrid::hiddenCol(int col) const {
    // A column at or below kHiddenColWidth pixels wide counts as hidden.
    return col >= 0 && col < colCount() && colW(col) <= kHiddenColWidth;
}

int TMutiMOStringGrid::shownColFrom(int col, int step) const {
    // Steps from col by step through the scrollable columns and returns the first one not hidden.
    // Returns -1 if the walk leaves the scrollable columns.
    for (int c = col; c >= fixedCols() && c < colCount(); c += step)
        if (!hiddenCol(c)) return c;
    return -1;
}

bool TMutiMOStringGrid::navigate(int key, Qt::KeyboardModifiers mods) {
    // Returns true when the key was one the grid handled, whether it moved the current cell or
    // opened the editor or list.
    syncShape();
    int c = col_, r = row_;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const int page = std::max(1, lastVisibleRow(true) - topRow_ + 1);
    bool keepAnchor = shift && (options_ & goRangeSelect);
    // After a press outside every cell, the keys that edit edit nothing until a cell is chosen
    // again; one that moves the current cell chooses it (with its editor where the grid always
    // shows one).
    const bool noCell = noCellChosen_;
    if (noCell && (key == Qt::Key_F2 || TInplaceEdit3D::opensList(key, mods))) {
        QApplication::beep();
        return true;
    }
    // On return, a handled key pressed while no cell was chosen chooses the current cell again.
    // The default branch dismisses the guard, so keys that are not the grid's leave no cell
    // chosen.
    auto chosenAgain = qScopeGuard([this, noCell] {
        if (!noCell || !noCellChosen_) return;
        noCellChosen_ = false;
        if ((options_ & goAlwaysShowEditor) && (options_ & goEditing) && hasFocus()) showEditor();
    });
    // Alt+Down, Alt+Up and F4 open the list of a list cell, as the flat combo box does.
    if (TInplaceEdit3D::opensList(key, mods) && isDataCell(col_, row_) &&
        (data_->column(col_).buttonStyle == ColumnButtonStyle::DropList ||
         data_->column(col_).buttonStyle == ColumnButtonStyle::List) &&
        (options_ & goEditing)) {
        if (!editorMode() || !editor_->isVisible()) showEditor();
        if (editor_ && editor_->isVisible()) {
            editor_->setFocus(Qt::OtherFocusReason);
            editor_->dropDown();
        }
        return true;
    }
    // A hidden column (one too narrow to show a cell) is passed over.
    auto across = [this](int from, int step) {
        const int to = shownColFrom(from, step);
        return to >= 0 ? to : col_;
    };
    switch (key) {
        case Qt::Key_Up:
            --r;
            break;
        case Qt::Key_Down:
            ++r;
            break;
        case Qt::Key_Left:
            c = across(c - 1, -1);
            break;
        case Qt::Key_Right:
            c = across(c + 1, 1);
            break;
        case Qt::Key_PageUp:
            // Ctrl+PageUp goes to the top row in view and Ctrl+PageDown to the last fully shown
            // row. Plain paging moves by a page of rows and is clamped below.
            r = ctrl ? topRow_ : r - page;
            break;
        case Qt::Key_PageDown:
            r = ctrl ? lastVisibleRow(true) : r + page;
            break;
        case Qt::Key_Home:
            c = across(fixedCols(), 1);
            if (ctrl) r = fixedRows();
            break;
        case Qt::Key_End:
            c = across(colCount() - 1, -1);
            if (ctrl) r = rowCount() - 1;
            break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            if (!(options_ & goTabs) || (mods & Qt::AltModifier)) return false;
            keepAnchor = false;
            if (shownColFrom(fixedCols(), 1) < 0) break;  // no column shown
            // Tab wraps: past the last shown column it goes to the first shown column of the next
            // row, and past the last row to the first scrollable row. Shift+Tab and Backtab go the
            // reverse way. Tab never extends a selection.
            if (key == Qt::Key_Backtab || shift) {
                c = shownColFrom(c - 1, -1);
                if (c < 0) {
                    c = shownColFrom(colCount() - 1, -1);
                    if (--r < fixedRows()) r = rowCount() - 1;
                }
            } else {
                c = shownColFrom(c + 1, 1);
                if (c < 0) {
                    c = shownColFrom(fixedCols(), 1);
                    if (++r >= rowCount()) r = fixedRows();
                }
            }
            break;
        }
        case Qt::Key_F2:
            // Opens the editor with the whole value selected (a further F2 puts the caret at its
            // end); an editor already open takes it as its own F2.
            if (!editorMode() || !editor_->isVisible()) showEditor();
            if (editor_ && editor_->isVisible()) {
                editor_->setFocus(Qt::OtherFocusReason);
                editor_->editKeyF2();
            }
            return true;
        default:
            chosenAgain.dismiss();
            return false;
    }
    // The clamp keeps the move inside scrollable cells, so Up in the first scrollable row moves
    // nothing and calls no handler.
    c = std::clamp(c, fixedCols(), colCount() - 1);
    r = std::clamp(r, fixedRows(), rowCount() - 1);
    if (c != col_ || r != row_) moveCurrent(c, r, !keepAnchor, true);
    return true;
}

void TMutiMOStringGrid::keyPressChar(char32_t& ch) {
    // ch is read and written: onKeyPress may replace it or set it to 0 to swallow it, and the grid
    // sets it to 0 when it takes the key.
    if (onKeyPress) onKeyPress(ch);
    if (ch == 0) return;
    if (noCellChosen_ && (ch == U'\r' || ch == 8 || ch >= 32) && ch != 127) {
        QApplication::beep();  // typed with no cell chosen: edits nothing
        ch = 0;
        return;
    }
    // Outside always-show, Enter opens a closed editor and closes an open one. With always-show,
    // Enter is left to the editor.
    if (ch == U'\r') {
        if (!(options_ & goAlwaysShowEditor)) {
            if (editorMode())
                hideEditor();
            else
                showEditor();
            ch = 0;
        }
        return;
    }
    // Backspace (8) and characters from 32 up, except DEL (127), open the editor and are typed
    // into it.
    if ((options_ & goEditing) && !editorMode() && (ch == 8 || ch >= 32) && ch != 127)
        showEditorChar(ch);
}

// ---- mouse and focus ------------------------------------------------------------------------

void TMutiMOStringGrid::mousePressEvent(QMouseEvent* e) {
    syncShape();
    // A left press on a check cell toggles it without moving the current cell, and closes the
    // editor first, finishing its edit. That press returns before onMouseDown.
    if (editor_) endRefusedRun(editor_);  // a click starts anew
    int c = -1, r = -1;
    const bool hit = mouseToCell(e->position().toPoint(), c, r);
    // A press outside every cell (below the last row, right of the last column) chooses none: the
    // edit under way is taken, and keys typed from now on edit no cell until one is chosen again.
    if (e->button() == Qt::LeftButton && !hit) {
        if (editorMode()) hideEditor();
        noCellChosen_ = true;
    } else if (e->button() == Qt::LeftButton && isDataCell(c, r) && !hiddenCol(c)) {
        noCellChosen_ = false;
    }
    if (e->button() == Qt::LeftButton && hit && checkCell(c, r)) {
        hideEditor();
        toggleCheck(c, r);
        e->accept();
        return;
    }
    // The focus goes to the grid unless the grid or the editor already has it.
    if (focusPolicy() != Qt::NoFocus && !hasFocus() && !(editor_ && editor_->hasFocus()))
        setFocus(Qt::MouseFocusReason);
    if (e->button() == Qt::LeftButton && hit && isDataCell(c, r) && !hiddenCol(c)) {
        // A press on the current cell opens the editor. A Shift press with range select extends
        // the range from the anchor. Any other press makes the cell current.
        if (c == col_ && r == row_) {
            if ((options_ & goEditing) && !editorMode()) showEditor();
        } else if ((e->modifiers() & Qt::ShiftModifier) && (options_ & goRangeSelect)) {
            moveCurrent(c, r, false, true, true);
        } else {
            // A wide column partly shown at the right is not pulled into view: that would push
            // the columns at the left (the headings) out of sight under the pointer.
            moveCurrent(c, r, true, true, true);
        }
    }
    if (onMouseDown) {
        const QPoint pos = e->position().toPoint();
        onMouseDown(e->button(), e->modifiers(), pos.x(), pos.y());
    }
    e->accept();
}

void TMutiMOStringGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    int c = -1, r = -1;
    if (e->button() == Qt::LeftButton && mouseToCell(e->position().toPoint(), c, r) &&
        isDataCell(c, r) && data_->column(c).buttonStyle == ColumnButtonStyle::CheckBox) {
        // A second click on a check cell toggles it again through mousePressEvent.
        mousePressEvent(e);  // a fast second click toggles again
        return;
    }
    // A double click on the current cell opens the editor if it is closed.
    if (e->button() == Qt::LeftButton && isDataCell(c, r) && c == col_ && r == row_ &&
        !editorMode()) {
        showEditor();
        return;
    }
    QAbstractScrollArea::mouseDoubleClickEvent(e);
}

bool TMutiMOStringGrid::takesPaste(int c, int r) const {
    // Only editable, shown data cells with no button, an ellipsis, a list or a drop list take a
    // paste; other button styles do not.
    if (!(options_ & goEditing) || !isDataCell(c, r) || hiddenCol(c)) return false;
    const GridColumn& column = data_->column(c);
    return column.canEdit && (column.buttonStyle == ColumnButtonStyle::Simple ||
                              column.buttonStyle == ColumnButtonStyle::Ellipsis ||
                              column.buttonStyle == ColumnButtonStyle::List ||
                              column.buttonStyle == ColumnButtonStyle::DropList);
}

bool TMutiMOStringGrid::pasteIntoCell(const QString& text) {
    syncShape();
    if (noCellChosen_ || !takesPaste(col_, row_)) return false;
    // The editor opens when it is closed or stands on another cell.
    const bool opened = !editorMode() || inplaceCol_ != col_ || inplaceRow_ != row_;
    if (opened) showEditor();
    if (!editorMode()) return false;
    if (!editor_->takesPaste()) {  // a cell the form keeps from editing takes no paste either
        // An editor opened only for a paste it cannot take is closed again.
        if (opened && !(options_ & goAlwaysShowEditor)) hideEditor();
        return false;
    }
    endRefusedRun(editor_);
    // A refused paste returns false, either from pasteValue or because inRefusedRun reports a run,
    // and the editor stays open. A taken paste ends the edit as Enter does where the editor is not
    // always shown.
    if (!editor_->pasteValue(text) || inRefusedRun(editor_)) return false;
    // Taken: the edit ends as Enter ends it.
    if (!(options_ & goAlwaysShowEditor)) hideEditor();
    return true;
}

void TMutiMOStringGrid::mouseReleaseEvent(QMouseEvent* e) {
    int c = -1, r = -1;
    if (e->button() == Qt::MiddleButton && mouseToCell(e->position().toPoint(), c, r) &&
        takesPaste(c, r)) {
        // middleButtonPaste gives the system selection's text when it has one. The cell under the
        // pointer becomes current first. If onSelectCell vetoes that, nothing is pasted, but the
        // release is still taken.
        if (const auto pasted = middleButtonPaste(e)) {
            noCellChosen_ = false;  // the cell clicked is chosen
            if (c != col_ || r != row_) moveCurrent(c, r, true, true, true);
            if (c == col_ && r == row_) pasteIntoCell(*pasted);
            e->accept();
            return;
        }
    }
    QAbstractScrollArea::mouseReleaseEvent(e);
}

void TMutiMOStringGrid::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData() && e->mimeData()->hasText())
        e->acceptProposedAction();
    else
        e->ignore();
}

void TMutiMOStringGrid::dragMoveEvent(QDragMoveEvent* e) {
    int c = -1, r = -1;
    // A drag is accepted only over cells that take a paste.
    if (e->mimeData() && e->mimeData()->hasText() && mouseToCell(e->position().toPoint(), c, r) &&
        takesPaste(c, r))
        e->acceptProposedAction();
    else
        e->ignore();
}

void TMutiMOStringGrid::dropEvent(QDropEvent* e) {
    int c = -1, r = -1;
    if (!mouseToCell(e->position().toPoint(), c, r) || !takesPaste(c, r)) {
        e->ignore();
        return;
    }
    // The dropped text follows the same path as a middle-button paste.
    const auto dropped = droppedText(e, this);
    if (!dropped) return;
    noCellChosen_ = false;  // the cell dropped on is chosen
    if (c != col_ || r != row_) moveCurrent(c, r, true, true, true);
    if (c == col_ && r == row_) pasteIntoCell(*dropped);
}

void TMutiMOStringGrid::wheelEvent(QWheelEvent* e) {
    // angleDelta is in eighths of a degree, 120 per wheel notch, and each 40 moves one row, so one
    // notch scrolls 3 rows. Deltas below 40 move nothing. setTopRow clamps the result through
    // syncShape.
    const int steps = e->angleDelta().y() / 40;
    if (steps != 0) setTopRow(topRow_ - steps);
    e->accept();
}

void TMutiMOStringGrid::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    // The keyboard coming back to the grid chooses its current cell again.
    if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason)
        noCellChosen_ = false;
    if ((options_ & goAlwaysShowEditor) && (options_ & goEditing) && !noCellChosen_) showEditor();
    viewport()->update();
}

void TMutiMOStringGrid::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    // Repaints so the focus rectangle goes, since paintEvent draws it only while the grid has the
    // focus.
    viewport()->update();
}

}  // namespace ravelo
