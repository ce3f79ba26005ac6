#pragma once
// The outlines as the breakdown page edits and outputs them: inserting and deleting rows of an
// outline grid, the print pagination of one outline (A4 pages of 59 lines) and the workbook of the
// mechanical or the electrical outlines.
//
// An outline grid has three text columns (0 section, 1 topic, 2 text) and no fixed rows; its row
// count is the number of rows used, at least 1.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/breakdown/pagination.h"  // PrintHeader, ExportCell, CellEdges
#include "core/model/grid_data.h"

namespace ravelo {

class Project;

// ======================================================================================
// Row insertion and deletion
// ======================================================================================

// Inserts `count` blank rows (every cell empty) at `index`; the rows from `index` on move down by
// `count`. Nothing happens when count < 1, index < 0, index > RowCount or the grid would grow past
// the rows a project file can store of one outline (false then).
bool InsertGridRows(GridData& grid, int index, int count);

// Deletes the rows `fromRow` to `toRow` (either order, limited to the grid's rows beyond its fixed
// rows). A span that takes every row leaves one blank row: the grid never loses its last row.
// Nothing happens when the span begins past the last row.
void DeleteGridRows(GridData& grid, int fromRow, int toRow);

// ======================================================================================
// Print pagination
// ======================================================================================

constexpr int kOutlineRowsPerPage = 59;

// The outline a print mode names: 11 sanitary, 12 air conditioning, 13 electrical (index 0..2).
std::optional<int> outlineOfPrtMode(int prtMode);
// "給排水衛生設備 試算概要書" | "空調設備 試算概要書" | "電気設備 試算概要書" by outline index.
const char* outlineTitle(int outline);

// One printed line: the three texts (empty past the outline's end, the line then ruled only).
using OutlineLine = std::array<std::string, 3>;

struct OutlinePage {
    int number = 1;                                      // 1-based
    std::array<OutlineLine, kOutlineRowsPerPage> lines;  // always 59
};

class OutlinePagination {
  public:
    OutlinePagination() = default;
    OutlinePagination(std::string title, PrintHeader header, std::vector<OutlineLine> rows);

    const std::string& title() const { return title_; }
    // Only bukn, men, kai and ko are used on the outline pages.
    const PrintHeader& header() const { return header_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }

    // The pages the preview shows and printing produces: ceil(rows / 59), and for an empty outline
    // its one empty form.
    int pageCount() const {
        const int pages = (rowCount() + kOutlineRowsPerPage - 1) / kOutlineRowsPerPage;
        return pages < 1 ? 1 : pages;
    }
    // Page `number` (from 1; below 1 is taken as 1): rows (number-1)*59 .. number*59-1, then empty
    // lines.
    OutlinePage page(int number) const;
    // The preview's step buttons on page `number`.
    bool nextEnabled(int number) const { return kOutlineRowsPerPage * number < rowCount(); }
    static bool backEnabled(int number) { return number > 1; }
    // The footer's page mark: "- 3 -".
    static std::string pageMark(int number);

  private:
    std::string title_;
    PrintHeader header_;
    std::vector<OutlineLine> rows_;
};

// The three columns of every row of an outline grid.
std::vector<OutlineLine> outlineLines(const GridData& grid);
// The pagination of the outline that `prtMode` names, from the project's outline grid of that
// discipline and its header values; empty (no title, no row) for any other mode.
OutlinePagination makeOutlinePagination(const Project& p, int prtMode);

// ======================================================================================
// Workbook export
// ======================================================================================

// One outline sheet. R is the grid's row count, N = R + 8. Cells are 0-based (row 0 is sheet row
// 1): the title in C2, "件名: " + project name in A3, the header line in C3, grid row r in A..C of
// sheet row r + 4. Every cell of A1:C(N) not listed is empty.
struct OutlineSheet {
    std::string sheetName;                              // "給排水" | "空調" | "電気概要"
    int gridRows = 0;                                   // R
    int lastValueRow() const { return gridRows + 8; }   // N (1-based)
    int lastRuledRow() const { return gridRows + 10; }  // N + 2 (1-based), closed by a double line
    std::vector<ExportCell> cells;                      // non-empty cells, row by row

    static constexpr std::array<double, 3> columnWidths{18.5, 16, 75};
    // The ruled lines of the cell at 1-based `row`, 0-based `col` (A = 0): a hairline under each
    // row from 3 to N+2 (double under rows 3 and N+2), a thin line between A and B from row 4 to
    // N+2; no frame.
    CellEdges edges(int row, int col) const;
    const ExportCell* find(int row, int col) const;
};

struct OutlineWorkbook {
    std::string fileName;  // offered name: "Gaiyo_K.xlsx" | "Gaiyo_E.xlsx"
    std::vector<OutlineSheet> sheets;
    int activeSheet = 0;  // the sheet shown when the workbook is opened
};

// The sheet of one outline (index 0..2) from its grid.
OutlineSheet outlineSheet(const Project& p, int outline, const GridData& grid);
// What the outline page `page` exports: 0 or 1 both mechanical outlines ("給排水", "空調", the
// second active), 2 the electrical outline ("電気概要"); nothing for another page.
std::optional<OutlineWorkbook> outlineWorkbook(const Project& p, int page, const GridData& eisei,
                                               const GridData& kucho, const GridData& denki);

}  // namespace ravelo
