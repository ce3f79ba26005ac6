#pragma once
// Grid data: the cells and column attributes of a string grid, without any drawing. The hidden
// data-store grids of the project live as GridData in the model; the Qt grid control shows and
// edits one of these, so the normalisation of typed text is written once, here.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ravelo {

enum class InputDataType { String, Integer, Float };
enum class ColumnButtonStyle { List, DropList, Ellipsis, CheckBox, Simple, Spin, Calendar };
enum class HAlign { Left, Right, Center };
enum class VAlign { Top, Center, Bottom };
enum class DateFormat { Long, Short };
// Input-method preference of the cell editor in a column.
enum class ImeMode { Disable, Close, Open, DontCare };

struct SpinOption {
    std::int32_t increment = 1;
    std::int32_t maxValue = 0;
    std::int32_t minValue = 0;
    bool operator==(const SpinOption&) const = default;
};

// Colours are 0xRRGGBB; kDefaultColor means "the grid's colour" (or "the font's colour").
constexpr std::uint32_t kDefaultColor = 0xFFFFFFFFu;

// A font described without any toolkit: an empty family means "the grid's font".
struct GridFont {
    std::string family;
    int pixelSize = 0;  // 0: the grid font's size
    bool bold = false;
    bool italic = false;
    std::uint32_t color = kDefaultColor;  // kDefaultColor: window text
    bool operator==(const GridFont&) const = default;
};

// Colours of the calendar pop-up of a date column.
struct CalendarColors {
    std::uint32_t monthFixedColor = 0xFFFFFF;
    std::uint32_t monthBackColor = 0xFFFFFF;
    std::uint32_t saturDayColor = 0x0000FF;
    std::uint32_t titleBackColor = 0x0A246A;  // active caption
    std::uint32_t titleTextColor = 0xFFFFFF;
    std::uint32_t weekEndColor = 0xFF0000;
    std::uint32_t dayTextColor = 0x000000;  // window text
    bool operator==(const CalendarColors&) const = default;
};

struct GridColumn {
    DateFormat dateFormat = DateFormat::Short;
    HAlign alignment = HAlign::Left;
    VAlign alignmentV = VAlign::Center;
    bool canEdit = true;
    std::string caption;  // an empty caption is stored as " " by setCaption
    std::uint32_t color = kDefaultColor;
    InputDataType dataType = InputDataType::String;
    GridFont font;                          // data cells and the editor
    GridFont fixCellFont;                   // fixed cells
    HAlign fixAlignment = HAlign::Center;   // kept and copied; fixed cells are always centred
    VAlign fixAlignmentV = VAlign::Center;  // kept and copied
    ImeMode imeMode = ImeMode::Disable;
    ColumnButtonStyle buttonStyle = ColumnButtonStyle::Simple;
    std::vector<std::string> listStrings;
    SpinOption spin;
    CalendarColors calColors;
    std::string hint;  // status-bar text of the column, where a grid has per-column hints
    int width = 64;    // column width in pixels as the layout sets it
    // The largest value the cells of a number column take (core/model/value_limits.h), or -1 for
    // none but the column's type: a typed or pasted text beyond it is refused, unless it holds no
    // more digits than the cell had (a larger value a project brought can still be shortened).
    std::int64_t maxValue = -1;
    // The least value they take, or kNoLeast for none but the column's type: a column whose least
    // is 0 or more takes no minus.
    static constexpr std::int64_t kNoLeast = INT64_MIN;
    std::int64_t minValue = kNoLeast;

    void setCaption(std::string_view text) {
        caption = text.empty() ? std::string(" ") : std::string(text);
    }
    // Setting a button style also sets the data type it implies: Integer for Spin, else String.
    void setButtonStyle(ColumnButtonStyle style);
    // Column assignment: copies caption, alignment, data type, date format, calendar colours,
    // edit permission, colour, both fonts and the input-method mode; the fixed alignments become
    // centred; vertical alignment, button style, list and spin options are left as they are.
    void assignFrom(const GridColumn& src);
};

// A copy of a grid shares its columns and its cells with the grid it was copied from until either
// is changed (then the one changed takes a copy of its own of what changes): copying a project
// costs little. A reference a non-const accessor (column, columns) gave is good until the grid is
// next copied.
class GridData {
  public:
    GridData() : GridData(6, 5) {}
    GridData(int colCount, int rowCount, int fixedCols = 1, int fixedRows = 1);
    GridData(const GridData&) = default;
    GridData& operator=(const GridData&) = default;
    // The grid moved from is left without columns or cells (and reads as empty).
    GridData(GridData&& o) noexcept;
    GridData& operator=(GridData&& o) noexcept;

    int colCount() const { return static_cast<int>(columns_->size()); }
    int rowCount() const { return rowCount_; }
    int fixedCols() const { return fixedCols_; }
    int fixedRows() const { return fixedRows_; }
    // A grid has at least one column and one row; a count at or below the fixed count lowers the
    // fixed count to count - 1. Columns and cells that remain are kept; new columns are defaults.
    void setColCount(int n);
    // New rows are empty, or hold what was written into them before they were counted; rows
    // dropped by shrinking are gone.
    void setRowCount(int n);
    // Cuts the grid at row n: the row count becomes n (as setRowCount sets it) and nothing is kept
    // from row n on, not even what was written beyond the counted rows.
    void cutRowsAt(int n);
    void setFixedCols(int n);  // limited to 0..colCount-1
    void setFixedRows(int n);  // limited to 0..rowCount-1

    // Cells[col,row]. Reading outside the grid gives an empty text. A row at or beyond rowCount
    // may be written before rowCount is raised to include it (up to kMaxRows); other writes outside
    // the grid are ignored.
    const std::string& cell(int col, int row) const;
    void setCell(int col, int row, std::string text);
    void clearCells();  // every cell empty, shape kept
    void clearRow(int row);
    // Rows[row] as a list, and assignment of one (extra values ignored, missing ones left).
    std::vector<std::string> row(int row) const;
    // The cells of a counted row as they are held, without a copy: empty for a row never written
    // (its cells read as empty texts), else one text per column.
    const std::vector<std::string>& rowCells(int row) const;
    void setRow(int row, const std::vector<std::string>& values);
    // The same taking the values' texts (moved from).
    void setRow(int row, std::span<std::string> values);
    // Rows firstRow, firstRow + 1, ... each set so from `stride` texts of `values` in turn (the
    // first `take` of them, moved from); a row not held is made from them at once.
    void setRows(int firstRow, std::span<std::string> values, std::size_t stride, std::size_t take);

    GridColumn& column(int col);  // throws std::out_of_range outside 0..colCount-1
    const GridColumn& column(int col) const;
    std::vector<GridColumn>& columns() { return ownColumns(); }
    const std::vector<GridColumn>& columns() const { return *columns_; }
    // Assigns a whole column collection: one new column per source column, copied with
    // GridColumn::assignFrom; the column count becomes the source's count (at least 1).
    void assignColumns(const std::vector<GridColumn>& src);

    bool operator==(const GridData& o) const;

    // The cells as held, shared with the grids copied from this one until one of them changes its
    // cells (it copies them first): while held so, they stay as they are.
    std::shared_ptr<const void> heldCells() const { return cells_; }

    // The result of normalising a typed text for a column: the text to store, or nothing when the
    // text is refused (it does not parse as the column's number type).
    static std::optional<std::string> normalizeEditText(InputDataType type, std::string_view text);
    // Whether a normalised text of column `col` passes the column's largest value while `oldText`
    // did not hold as many digits.
    bool passesMaxValue(int col, std::string_view oldText, std::string_view text) const;
    // The same for a largest value `max` of the cell's own (-1: none).
    static bool passesMax(std::int64_t max, std::string_view oldText, std::string_view text);

    static constexpr int kMaxRows = 1 << 20;

    // Row heights in pixels as the layout sets them; the Qt grid applies them.
    int defaultRowHeight = 20;
    int titleRowHeight = 26;  // row 0

  private:
    using Columns = std::vector<GridColumn>;
    // [row][col]; may hold rows at and beyond rowCount_ that were written before being counted,
    // and fewer rows than rowCount_ (a new grid holds none): rows not held read as empty.
    using Cells = std::vector<std::vector<std::string>>;
    // The columns or cells to change: this grid's own, copied first when another grid shares them
    // (of the cells, only the first `keepRows` when that is all that is to stay).
    Columns& ownColumns();
    Cells& ownCells(std::size_t keepRows = SIZE_MAX);
    std::vector<std::string>& storageRow(int row);

    std::shared_ptr<Columns> columns_;
    std::shared_ptr<Cells> cells_;
    int rowCount_ = 0;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
};

}  // namespace ravelo
