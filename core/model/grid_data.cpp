/*
 * Keeps a grid's column properties and cell texts behind shared pointers that copies of the grid
 * share until one of them changes them: each method that writes first takes a private copy through
 * ownColumns or ownCells, or installs a new vector. The cell store may hold fewer rows than
 * rowCount_, and setCell or setRows may store rows past it up to kMaxRows; readers treat a cell
 * that is not stored as the empty text. Moving a grid leaves the source pointing at one shared
 * empty column vector and one shared empty cell vector. The last methods rewrite typed text by a
 * column's data type and compare a value against a largest value.
 */
#include "core/model/grid_data.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <utility>

#include "core/num/format.h"
#include "core/num/parse.h"

namespace ravelo {

namespace {
// Returned by reference for cells outside the stored rows or columns, so cell() needs no storage
// to exist.
const std::string kEmpty;
}

void GridColumn::setButtonStyle(ColumnButtonStyle style) {
    // Setting the same style again returns early, so a data type set apart from the style is kept;
    // a new style resets it: Spin to Integer, every other style to String.
    if (style == buttonStyle) return;
    buttonStyle = style;
    dataType = style == ColumnButtonStyle::Spin ? InputDataType::Integer : InputDataType::String;
}

// Copies only the properties below; any other member keeps what it had, and the fixed cell
// alignment is reset to centre both ways.
void GridColumn::assignFrom(const GridColumn& src) {
    caption = src.caption;
    alignment = src.alignment;
    dataType = src.dataType;
    dateFormat = src.dateFormat;
    calColors = src.calColors;
    canEdit = src.canEdit;
    color = src.color;
    fixCellFont = src.fixCellFont;
    font = src.font;
    imeMode = src.imeMode;
    fixAlignment = HAlign::Center;
    fixAlignmentV = VAlign::Center;
}

namespace {

// What a grid moved from holds: no columns, no cells, shared by all such grids.
template <class T>
std::shared_ptr<T> emptyShared() noexcept {
    // One vector per type for the program's life; a grid holding it sees a use count above one, so
    // its first write copies it.
    static const std::shared_ptr<T> kEmpty = std::make_shared<T>();
    return kEmpty;
}

// Whether `p` is held by nothing else. The last other holder (a copy on another thread, say) may
// just have let go: what it read comes before what is written now.
template <class T>
bool soleHolder(const std::shared_ptr<T>& p) {
    if (p.use_count() != 1) return false;
    std::atomic_thread_fence(std::memory_order_acquire);
    return true;
}

}  // namespace

GridData::GridData(int colCount, int rowCount, int fixedCols, int fixedRows)
    : columns_(std::make_shared<Columns>()), cells_(std::make_shared<Cells>()) {
    setColCount(colCount);
    // The rows of a new grid are empty: none is held until a text is written or the count raised.
    rowCount_ = std::clamp(rowCount, 1, kMaxRows);
    setFixedCols(fixedCols);
    setFixedRows(fixedRows);
}

GridData::GridData(GridData&& o) noexcept
    : defaultRowHeight(o.defaultRowHeight),
      titleRowHeight(o.titleRowHeight),
      columns_(std::exchange(o.columns_, emptyShared<Columns>())),
      cells_(std::exchange(o.cells_, emptyShared<Cells>())),
      rowCount_(o.rowCount_),
      fixedCols_(o.fixedCols_),
      fixedRows_(o.fixedRows_) {}

GridData& GridData::operator=(GridData&& o) noexcept {
    if (this == &o) return *this;
    defaultRowHeight = o.defaultRowHeight;
    titleRowHeight = o.titleRowHeight;
    columns_ = std::exchange(o.columns_, emptyShared<Columns>());
    cells_ = std::exchange(o.cells_, emptyShared<Cells>());
    rowCount_ = o.rowCount_;
    fixedCols_ = o.fixedCols_;
    fixedRows_ = o.fixedRows_;
    return *this;
}

GridData::Columns& GridData::ownColumns() {
    // Copies the whole column vector when another holder still shares it; the returned reference
    // is then this grid's alone.
    if (!soleHolder(columns_)) columns_ = std::make_shared<Columns>(*columns_);
    return *columns_;
}

// When shared, copies only the first keepRows stored rows, so a caller about to drop the rest
// copies no more than it keeps.
GridData::Cells& GridData::ownCells(std::size_t keepRows) {
    if (!soleHolder(cells_)) {
        const auto n = static_cast<std::ptrdiff_t>(std::min(keepRows, cells_->size()));
        cells_ = std::make_shared<Cells>(cells_->begin(), cells_->begin() + n);
    }
    return *cells_;
}

// At least one column remains, and a fixed count that would cover every column drops to n - 1.
// Stored rows are resized only when some row's width differs, so shared cells that already fit are
// not copied.
void GridData::setColCount(int n) {
    n = std::max(n, 1);
    if (n <= fixedCols_) fixedCols_ = n - 1;
    const auto cols = static_cast<size_t>(n);
    if (columns_->size() != cols) ownColumns().resize(cols);
    if (std::all_of(cells_->begin(), cells_->end(),
                    [&](const auto& r) { return r.size() == cols; }))
        return;
    for (auto& r : ownCells()) r.resize(cols);
}

// Raising the count stores blank rows of the current width up to n; lowering it drops stored rows
// past n. Rows that setCell stored past rowCount_ stay when the count is not lowered below them.
void GridData::setRowCount(int n) {
    n = std::clamp(n, 1, kMaxRows);
    if (n <= fixedRows_) fixedRows_ = n - 1;
    const auto rows = static_cast<size_t>(n);
    if (n < rowCount_) {
        // Shrinking drops the last rows, together with anything written beyond them.
        if (cells_->size() > rows) ownCells(rows).resize(rows);
    } else if (rows > cells_->size()) {
        ownCells().resize(rows, std::vector<std::string>(columns_->size()));
    }
    rowCount_ = n;
}

// Unlike setRowCount, this also drops stored rows past the count when the count does not fall:
// with rowCount_ 5 and a text set at row 8 (nine stored rows), cutRowsAt(5) leaves five.
void GridData::cutRowsAt(int n) {
    setRowCount(n);
    const auto rows = static_cast<size_t>(rowCount_);
    if (cells_->size() > rows) ownCells(rows).resize(rows);
}

void GridData::setFixedCols(int n) {
    // The clamp leaves at least one column that is not fixed; a one-column grid has no fixed
    // column.
    fixedCols_ = std::clamp(n, 0, colCount() - 1);
}
void GridData::setFixedRows(int n) {
    fixedRows_ = std::clamp(n, 0, rowCount_ - 1);
}

// Reads any stored row, even one past rowCount_; a row or column that is not stored reads as the
// empty text.
const std::string& GridData::cell(int col, int row) const {
    const Cells& cells = *cells_;
    if (row < 0 || static_cast<size_t>(row) >= cells.size() || col < 0 || col >= colCount())
        return kEmpty;
    return cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

// Unlike cell(), this gives the empty vector for rows at or past rowCount_, even stored ones.
const std::vector<std::string>& GridData::rowCells(int row) const {
    static const std::vector<std::string> kNone;
    const Cells& cells = *cells_;
    if (row < 0 || row >= rowCount_ || static_cast<size_t>(row) >= cells.size()) return kNone;
    return cells[static_cast<size_t>(row)];
}

// Grows the private store with blank rows of the column width until row exists; callers check row
// against kMaxRows first.
std::vector<std::string>& GridData::storageRow(int row) {
    Cells& cells = ownCells();
    if (static_cast<size_t>(row) >= cells.size())
        cells.resize(static_cast<size_t>(row) + 1, std::vector<std::string>(columns_->size()));
    return cells[static_cast<size_t>(row)];
}

void GridData::setCell(int col, int row, std::string text) {
    if (row < 0 || row >= kMaxRows || col < 0 || col >= colCount()) return;
    // An empty text in a row that is not stored changes nothing a reader sees, so nothing is
    // stored.
    if (static_cast<size_t>(row) >= cells_->size() && text.empty()) return;
    storageRow(row)[static_cast<size_t>(col)] = std::move(text);
}

void GridData::clearCells() {
    if (cells_->empty()) return;
    for (auto& r : ownCells())
        for (auto& c : r) c.clear();
}

void GridData::clearRow(int row) {
    if (row < 0 || static_cast<size_t>(row) >= cells_->size()) return;
    for (auto& c : ownCells()[static_cast<size_t>(row)]) c.clear();
}

std::vector<std::string> GridData::row(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= cells_->size())
        return std::vector<std::string>(columns_->size());
    return (*cells_)[static_cast<size_t>(row)];
}

void GridData::setRow(int row, const std::vector<std::string>& values) {
    if (row < 0 || row >= kMaxRows) return;
    auto& r = storageRow(row);
    // Values past the row width are ignored; a shorter list leaves the other cells as they were.
    for (size_t i = 0; i < values.size() && i < r.size(); ++i) r[i] = values[i];
}

void GridData::setRow(int row, std::span<std::string> values) {
    if (row < 0 || row >= kMaxRows) return;
    auto& r = storageRow(row);
    for (size_t i = 0; i < values.size() && i < r.size(); ++i) r[i] = std::move(values[i]);
}

// values is read in records of stride texts, one record per row from firstRow, and the first take
// texts of each are moved into columns 0 onward. A trailing short record is skipped and rows stop
// at kMaxRows: stride 3, take 2 and seven values fill two rows with values 0, 1 and 3, 4; value 6
// is left.
void GridData::setRows(int firstRow, std::span<std::string> values, std::size_t stride,
                       std::size_t take) {
    if (firstRow < 0 || stride == 0) return;
    take = std::min(take, stride);
    Cells& cells = ownCells();
    const std::size_t width = columns_->size();
    std::size_t r = static_cast<std::size_t>(firstRow);
    for (std::size_t at = 0; at + stride <= values.size() && r < kMaxRows; at += stride, ++r) {
        std::string* src = values.data() + at;
        if (r < cells.size()) {
            std::vector<std::string>& row = cells[r];
            for (std::size_t i = 0; i < take && i < row.size(); ++i) row[i] = std::move(src[i]);
            continue;
        }
        // A gap between the stored rows and r is filled with blank rows first, so the new row
        // lands at index r.
        if (r > cells.size()) cells.resize(r, std::vector<std::string>(width));
        std::vector<std::string>& row = cells.emplace_back();
        row.reserve(width);
        for (std::size_t i = 0; i < take && i < width; ++i) row.push_back(std::move(src[i]));
        row.resize(width);
    }
}

// Even a read through this overload takes a private copy of the columns when they are shared.
GridColumn& GridData::column(int col) {
    if (col < 0 || col >= colCount())
        throw std::out_of_range("リストのインデックスが範囲を超えています (" + std::to_string(col) +
                                ")");
    return ownColumns()[static_cast<size_t>(col)];
}

const GridColumn& GridData::column(int col) const {
    if (col < 0 || col >= colCount())
        throw std::out_of_range("リストのインデックスが範囲を超えています (" + std::to_string(col) +
                                ")");
    return (*columns_)[static_cast<size_t>(col)];
}

// Only the properties assignFrom copies come over from src, and an empty src still gives one
// column; stored rows are then fitted to the new width.
void GridData::assignColumns(const std::vector<GridColumn>& src) {
    std::vector<GridColumn> fresh(src.size());
    for (size_t i = 0; i < src.size(); ++i) fresh[i].assignFrom(src[i]);
    if (fresh.empty()) fresh.resize(1);
    const int n = static_cast<int>(fresh.size());
    if (n <= fixedCols_) fixedCols_ = n - 1;
    columns_ = std::make_shared<Columns>(std::move(fresh));
    if (cells_->empty()) return;
    for (auto& r : ownCells()) r.resize(columns_->size());
}

// Compares the counts, then the texts of rows below rowCount_ through cell(), so a row not stored
// equals a blank stored row; column properties, row heights and rows stored past the count are not
// compared.
bool GridData::operator==(const GridData& o) const {
    if (rowCount_ != o.rowCount_ || colCount() != o.colCount() || fixedCols_ != o.fixedCols_ ||
        fixedRows_ != o.fixedRows_)
        return false;
    if (cells_ == o.cells_) return true;
    for (int r = 0; r < rowCount_; ++r)
        for (int c = 0; c < colCount(); ++c)
            if (cell(c, r) != o.cell(c, r)) return false;
    return true;
}

// In the number types a lone minus becomes "-0" and an empty text "0"; another text must parse
// whole and is rewritten from the parsed value, or gives nullopt.
std::optional<std::string> GridData::normalizeEditText(InputDataType type, std::string_view text) {
    switch (type) {
        case InputDataType::String:
            return std::string(text);
        case InputDataType::Integer: {
            if (text == "-") return std::string("-0");
            if (text.empty()) return std::string("0");
            auto v = strictInt(text);
            if (!v) return std::nullopt;
            return std::to_string(*v);
        }
        case InputDataType::Float: {
            if (text == "-") return std::string("-0");
            if (text.empty()) return std::string("0");
            auto v = strictFloat(text);
            if (!v) return std::nullopt;
            return formatGeneral(*v);
        }
    }
    return std::string(text);
}

namespace {

// The digits of a number text before its point, leading zeros not counted.
int wholeDigits(std::string_view s) {
    // Blanks and signs in any order are skipped: "- 007.50" counts 1.
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && s[i] == '0') ++i;
    int n = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++n;
    return n;
}

}  // namespace

bool GridData::passesMaxValue(int col, std::string_view oldText, std::string_view text) const {
    if (col < 0 || col >= colCount()) return false;
    return passesMax(column(col).maxValue, oldText, text);
}

bool GridData::passesMax(std::int64_t max, std::string_view oldText, std::string_view text) {
    // Otherwise true only when the leading value of text lies outside -max..max and it has more
    // whole digits than oldText or oldText's value is at most max. With max 999 and old "1200",
    // "1500" gives false (four digits each, 1200 above 999) and "15000" gives true.
    if (max < 0) return false;
    const long double v = leadingFloat(text);
    if (!(v > static_cast<long double>(max) || v < -static_cast<long double>(max))) return false;
    return wholeDigits(text) > wholeDigits(oldText) || leadingFloat(oldText) <= max;
}

}  // namespace ravelo
