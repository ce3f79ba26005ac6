/*
 * Edits, paginates and exports the outline grids. Row insertion and deletion move whole rows
 * inside a GridData and always leave at least one row. Pagination copies each row's three cells
 * into OutlineLine values and lays them out in pages of 59 lines through fillPageSlots. The export
 * puts the title, the project line, the header line and the grid texts into an OutlineSheet, whose
 * ruling depends only on the grid's row count. The print mode or page number picks which of the
 * project's three outline grids is read.
 */
#include "core/breakdown/outline_output.h"

#include <algorithm>

#include "core/model/project.h"
#include "core/outline/outline_frame.h"

namespace ravelo {

// ---- rows ---------------------------------------------------------------------------------------

bool InsertGridRows(GridData& g, int index, int count) {
    if (count < 1 || index < 0 || index > g.rowCount()) return false;
    // This is written as a subtraction so that a large count cannot overflow the sum.
    if (count > outlineRowLimit() - g.rowCount()) return false;
    const int rows = g.rowCount() + count;
    g.setRowCount(rows);
    // Copies from the bottom up so that no row is overwritten before it has moved: inserting 2
    // rows at index 1 into 5 rows copies rows 4..1 to 6..3, then clears rows 1 and 2.
    for (int i = rows - 1; i >= index + count; --i) g.setRow(i, g.row(i - count));
    for (int i = index; i < index + count; ++i) g.clearRow(i);
    return true;
}

void DeleteGridRows(GridData& g, int fromRow, int toRow) {
    if (toRow < fromRow) std::swap(fromRow, toRow);
    if (fromRow > g.rowCount() - 1) return;
    toRow = std::min(toRow, g.rowCount() - 1);
    fromRow = std::max(fromRow, g.fixedRows());
    if (toRow < fromRow) return;
    const int n = toRow - fromRow + 1;
    // A span that covers every row past the fixed ones clears the first of them and keeps it,
    // which leaves fixedRows + 1 rows.
    if (g.rowCount() - g.fixedRows() == 1 || g.rowCount() - n <= g.fixedRows()) {
        g.clearRow(g.fixedRows());
        g.setRowCount(g.rowCount() - n + 1);
        return;
    }
    for (int i = toRow + 1; i < g.rowCount(); ++i) g.setRow(i - n, g.row(i));
    g.setRowCount(g.rowCount() - n);
}

// ---- print --------------------------------------------------------------------------------------

std::optional<int> outlineOfPrtMode(int prtMode) {
    if (prtMode >= 11 && prtMode <= 13) return prtMode - 11;
    return std::nullopt;
}

const char* outlineTitle(int outline) {
    static const char* const kTitles[] = {"給排水衛生設備 試算概要書", "空調設備 試算概要書",
                                          "電気設備 試算概要書"};
    return outline >= 0 && outline < 3 ? kTitles[outline] : "";
}

OutlinePagination::OutlinePagination(std::string title, PrintHeader header,
                                     std::vector<OutlineLine> rows)
    : title_(std::move(title)), header_(std::move(header)), rows_(std::move(rows)) {}

OutlinePage OutlinePagination::page(int number) const {
    OutlinePage pg;
    pg.number = fillPageSlots(pg.lines, number, rows_, [](const OutlineLine& l) { return l; });
    return pg;
}

std::string OutlinePagination::pageMark(int number) {
    return "- " + std::to_string(number) + " -";
}

std::vector<OutlineLine> outlineLines(const GridData& g) {
    std::vector<OutlineLine> out;
    out.reserve(static_cast<std::size_t>(g.rowCount()));
    for (int r = 0; r < g.rowCount(); ++r)
        out.push_back({g.cell(0, r), g.cell(1, r), g.cell(2, r)});
    return out;
}

namespace {

const GridData& projectOutline(const Project& p, int outline) {
    // Any index other than 0 or 1 reads the electrical outline.
    return outline == 0 ? p.MutiMOGridGai1 : outline == 1 ? p.MutiMOGridGai2 : p.MutiMOGridGai3;
}

}  // namespace

OutlinePagination makeOutlinePagination(const Project& p, int prtMode) {
    const auto outline = outlineOfPrtMode(prtMode);
    // Modes other than 11 to 13 give a pagination with no title and no rows, whose pageCount is
    // still 1.
    if (!outline) return OutlinePagination();
    // The header items are those of the breakdown pages (the discipline item is not printed).
    return OutlinePagination(outlineTitle(*outline), printHeader(p, Discipline::Mechanical),
                             outlineLines(projectOutline(p, *outline)));
}

// ---- export -------------------------------------------------------------------------------------

CellEdges OutlineSheet::edges(int row, int col) const {
    CellEdges e;
    const int ruledEnd = lastRuledRow();
    if (col < 0 || col > 2 || row < 3 || row > ruledEnd) return e;
    // For a grid of 5 rows the ruling runs from row 3 to row 15, with double lines under rows 3
    // and 15.
    e.bottom = row == 3 || row == ruledEnd ? EdgeLine::Double : EdgeLine::Hair;
    if (row > 3 && col == 0) e.right = EdgeLine::Thin;
    return e;
}

const ExportCell* OutlineSheet::find(int row, int col) const {
    for (const ExportCell& c : cells)
        if (c.row == row && c.col == col) return &c;
    return nullptr;
}

OutlineSheet outlineSheet(const Project& p, int outline, const GridData& grid) {
    static const char* const kNames[] = {"給排水", "空調", "電気概要"};
    OutlineSheet s;
    // The name is clamped to one of the three sheets, but outlineTitle gives an empty title
    // outside 0..2, so put leaves the title out.
    s.sheetName = kNames[std::clamp(outline, 0, 2)];
    s.gridRows = grid.rowCount();
    auto put = [&s](int row, int col, std::string text) {
        // Empty texts are dropped, so cells holds only non-empty texts, in row order.
        if (!text.empty()) s.cells.push_back({row, col, std::move(text), std::nullopt});
    };
    put(1, 2, outlineTitle(outline));
    put(2, 0, "件名: " + p.outline.Et_Bkn);
    put(2, 2, exportHeaderLine(p));
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < 3; ++c) put(r + 3, c, grid.cell(c, r));
    return s;
}

std::optional<OutlineWorkbook> outlineWorkbook(const Project& p, int page, const GridData& eisei,
                                               const GridData& kucho, const GridData& denki) {
    OutlineWorkbook wb;
    if (page == 0 || page == 1) {
        wb.fileName = "Gaiyo_K.xlsx";
        wb.sheets = {outlineSheet(p, 0, eisei), outlineSheet(p, 1, kucho)};
        // Index 1, the air-conditioning sheet, is the one shown when the workbook opens; pages 0
        // and 1 export the same workbook.
        wb.activeSheet = 1;
    } else if (page == 2) {
        wb.fileName = "Gaiyo_E.xlsx";
        wb.sheets = {outlineSheet(p, 2, denki)};
    } else {
        return std::nullopt;
    }
    return wb;
}

}  // namespace ravelo
