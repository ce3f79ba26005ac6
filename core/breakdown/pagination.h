#pragma once
// Pagination models of the breakdown outputs: what the print preview draws on each A4 page and
// what the spreadsheet export writes into its sheet. Both read the rows of a breakdown table's
// current view (the large-item view once the breakdown page has shown its tab), in table order.
//
// The models hold finished texts: every number is already formatted through its mask, so the
// drawing code and the workbook writer only place texts.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/engines/uchi_frame.h"  // Discipline

namespace ravelo {

class Project;
class Table;

// ---- one row of a breakdown as the outputs read it ------------------------------------------
// Taken from a row of DSetUchiPi / DSetUchiDen; empty fields stay empty (std::nullopt for the
// numbers, "" for the texts).
struct BreakdownLine {
    std::optional<std::int32_t> code;
    std::optional<std::int32_t> kno;
    std::string mei;
    std::string siyo;
    std::string tai;
    std::optional<Currency> su;
    std::optional<Currency> tan;  // the unit amount (on a group or grand total, the sum)
    std::optional<Currency> kin;  // the stored amount
    std::string biko;
};

// The rows of the table's current view (filter in force), in order. The cursor does not move and
// the attached controls hear nothing. A row being edited is read from its edit buffer.
std::vector<BreakdownLine> readBreakdownView(Table& breakdown);

// The discipline a print mode names: 1 or 2 mechanical, 3 or 4 electrical, otherwise none.
std::optional<Discipline> disciplineOfPrtMode(int prtMode);

// ======================================================================================
// Print preview and printing
// ======================================================================================

constexpr int kPrintRowsPerPage = 30;  // rows of one printed page (fixed, not PageRows)

// The slots of page `number` of a list cut into pages of as many items as there are slots (pages
// count from 1; a lower number reads as 1): slot i takes `convert` of the item at
// (page - 1) x slots + i, and the slots past the end of the list keep what they hold. Returns the
// page number used.
template <class Slot, std::size_t N, class Item, class Convert>
int fillPageSlots(std::array<Slot, N>& out, int number, const std::vector<Item>& items,
                  Convert convert) {
    const int page = number > 1 ? number : 1;
    const long first = static_cast<long>(page - 1) * static_cast<long>(N);
    for (std::size_t i = 0; i < N; ++i) {
        const long k = first + static_cast<long>(i);
        if (k < static_cast<long>(items.size()))
            out[i] = convert(items[static_cast<std::size_t>(k)]);
    }
    return page;
}

// The header band of every page. Texts are complete, ready to draw.
struct PrintHeader {
    std::string bukn;  // LRItemBukn, left/bottom, 290 px: "件 名： " + project name
    std::string pe;    // LRItemPE, centred/top, 100 px: "機械設備工事" | "電気設備工事"
    std::string men;   // LRItem3Men, left/bottom, 140 px: "延べ面積 :  3,500.00 [㎡]"
    std::string kai;   // LRItem4Kai, centred/bottom, 80 px: "SRC 9/0"
    std::string ko;  // LRItem5Ko, centred/bottom, the rest (120 px): "住戸数 :  43 [戸]" or ""
};

// One column of the page: the title cell (row of titles) and the row cells below it share it.
enum class PrintAlign { Left, Center, Right };
enum class PrintFont { Gothic, Mincho };  // the window's P-Gothic, or P-Mincho
struct PrintColumn {
    const char* item;   // row item name (LRItemNo, LRItemMei, ...)
    int width;          // design pixels (96 dpi); the seven add up to the band's 730
    const char* title;  // column title text (centred, single rule top and bottom)
    PrintAlign align;   // alignment of the row texts (always at the bottom, 3 px margin)
    PrintFont font;     // font of the row texts, 12 px
};
// The seven columns, left to right: No, 名称, 仕様, 単位, 数量, 金額, 備考.
extern const std::array<PrintColumn, 7> kPrintColumns;
enum PrintCol : int { pcNo = 0, pcMei, pcSiyo, pcTai, pcSu, pcKin, pcBiko };

// Page geometry in design pixels (A4 portrait, 794 x 1123 at 96 dpi).
struct PrintGeometry {
    static constexpr int pageWidth = 794, pageHeight = 1123;
    static constexpr int marginTop = 36, marginLeft = 36, marginRight = 26, marginBottom = 36;
    static constexpr int bandWidth = 730;
    static constexpr int headerTop = 37, headerHeight = 31;  // header items, vertical margin 2
    static constexpr int titlesTop = 68, titlesHeight = 32;  // column titles
    static constexpr int gridTop = 100, gridHeight = 960;    // 30 rows of 32
    static constexpr int rowHeight = 32;
    static constexpr int footerTop = 1060, footerHeight = 26;  // a single rule along its top
};

// One row of a page.
struct PrintRow {
    // True past the end of the rows: the row is drawn with its rules only, no text.
    bool rulesOnly = true;
    // Texts by PrintCol. The quantity and the amount are shown as the breakdown page shows them
    // (groupedFigure: thousands separators and the decimals they have), nothing for zero: su as it
    // was typed where it is shown (shownQuantity), and the row's amount (rowAmount), so that the
    // rows printed add up to the totals printed. No is always two blanks on a filled row.
    std::array<std::string, 7> cells;
};

struct PrintPage {
    int number = 1;                                // 1-based
    std::array<PrintRow, kPrintRowsPerPage> rows;  // always 30
};

class PrintPagination {
  public:
    PrintPagination() = default;
    PrintPagination(PrintHeader header, std::vector<BreakdownLine> lines,
                    Discipline d = Discipline::Mechanical);

    const PrintHeader& header() const { return header_; }
    int recordCount() const { return static_cast<int>(lines_.size()); }
    const std::vector<BreakdownLine>& lines() const { return lines_; }

    // The pages the preview shows and printing produces: ceil(rows / 30), and for a view without
    // a row its one empty form (the header, the column titles and 30 ruled rows).
    int pageCount() const;
    // Page `number` (from 1): rows (number-1)*30 .. number*30-1, then rules-only rows. A number
    // below 1 is taken as 1; one beyond the rows gives a page of rules-only rows.
    PrintPage page(int number) const;
    // The preview's Next button on page `number`: enabled while 30 x number < rows.
    bool nextEnabled(int number) const { return kPrintRowsPerPage * number < recordCount(); }

  private:
    PrintHeader header_;
    std::vector<BreakdownLine> lines_;
    Discipline discipline_ = Discipline::Mechanical;
};

// The header of the project for a discipline (read from the outline values when called).
PrintHeader printHeader(const Project& p, Discipline d);
// One filled row of a page from a row of the discipline's breakdown.
PrintRow printRow(const BreakdownLine& line, Discipline d);
// The amount of a row (rowAmount of the re-totals).
std::optional<Currency> lineAmount(const BreakdownLine& line, Discipline d);
// The header and the rows of the table's current view.
PrintPagination makePrintPagination(const Project& p, Table& breakdown, Discipline d);

// ======================================================================================
// Spreadsheet export
// ======================================================================================

// Line weights of a cell edge inside the table frame.
enum class EdgeLine { None, Hair, Thin, Medium, Double };
struct CellEdges {
    EdgeLine top = EdgeLine::None, bottom = EdgeLine::None, left = EdgeLine::None,
             right = EdgeLine::None;
    bool operator==(const CellEdges&) const = default;
};

// One written cell. Rows and columns are 0-based (row 0 is the sheet's row 1, column 0 is A).
struct ExportCell {
    int row = 0;
    int col = 0;
    std::string text;              // the cell's text as the export hands it over
    std::optional<double> number;  // set for the code, quantity and amount cells: the value
    // A quantity or an amount: drawn whole in its column, in a smaller size where it is wider,
    // with thousands separators and every one of its `decimals`. A figure with more significant
    // digits than a spreadsheet number keeps (15) is written as its exact text, grouped as the
    // page shows it, without `number`.
    bool figure = false;
    int decimals = 0;
};

struct ExportSheet {
    std::string sheetName;                 // "機械設備" | "電気設備"
    std::string fileName;                  // offered name: "Uchiwake_K.xlsx" | "Uchiwake_E.xlsx"
    std::array<double, 7> columnWidths{};  // A..G in character units: 5 28 23 4 8 13 24
    int recordCount = 0;                   // N, rows of the view
    int lastRow = 0;                       // M = N + 13 (1-based): the frame is A3:G(M)
    std::vector<ExportCell> cells;         // non-empty cells only, row by row, column by column

    static constexpr int frameFirstRow = 3;  // 1-based row of the captions
    // The frame's edges of the cell at 1-based `row`, 0-based `col` (A = 0); None outside A3:G(M).
    // Inside vertical rules thin, inside horizontal rules hairline, the outline medium, a thin
    // rule under the captions.
    CellEdges edges(int row, int col) const;
    // The cell at 0-based row and column, or nullptr when it is empty.
    const ExportCell* find(int row, int col) const;
};

// The header line of cell D2 ("延べ面積: 3,500.00[m2]    SRC 9/0    住戸数: 43[戸]").
std::string exportHeaderLine(const Project& p);
// The sheet for the given rows (N = lines.size()).
ExportSheet exportSheet(const Project& p, Discipline d, const std::vector<BreakdownLine>& lines);

}  // namespace ravelo
