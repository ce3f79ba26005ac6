/*
 * Tests three parts of the outline output: editing the outline grid, paginating it for print, and
 * exporting it to a workbook. numberedGrid builds a 3-column grid whose cells spell their own row
 * and column. After InsertGridRows or DeleteGridRows, firstColumn therefore reads back which
 * original rows survive and where blank rows landed. Pagination cases build OutlinePagination from
 * plain lines and from a project. Export cases check the file and sheet names, where cells land
 * and the edge rules that outlineWorkbook and outlineSheet produce.
 */
#include "core/breakdown/outline_output.h"

#include <gtest/gtest.h>

#include "breakdown_fixture.h"
#include "core/model/project.h"

namespace ravelo {
namespace {

// An outline grid of `rows` rows whose cells name their row: "r0c0" ...
GridData numberedGrid(int rows) {
    // Three columns and `rows` rows, judging by the setCell(c, r) loop below; each cell gets text
    // such as "r4c2".
    GridData g(3, rows, 0, 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 3; ++c)
            g.setCell(c, r, "r" + std::to_string(r) + "c" + std::to_string(c));
    return g;
}

// Column 0 of every row, with "" for a blank row ("-" when its three cells are not all empty
// but column 0 is).
std::vector<std::string> firstColumn(const GridData& g) {
    std::vector<std::string> out;
    for (int r = 0; r < g.rowCount(); ++r) {
        // Cuts "r12c0" at its 'c' to give "r12"; on an empty cell find returns npos and substr
        // keeps the empty string.
        const std::string s = g.cell(0, r).substr(0, g.cell(0, r).find('c'));
        // "-" marks a row where only column 0 is empty, so an edit that shifted some cells but not
        // others cannot pass as a clean blank row.
        out.push_back(s.empty() && (!g.cell(1, r).empty() || !g.cell(2, r).empty()) ? "-" : s);
    }
    return out;
}

std::vector<std::string> rowsNamed(std::initializer_list<int> rows) {
    std::vector<std::string> out;
    // -1 becomes "" so the expected list compares directly against firstColumn's blank rows.
    for (int r : rows) out.push_back(r < 0 ? std::string() : "r" + std::to_string(r));
    return out;
}

// Index equal to the row count appends, while a zero count, a negative index or an index past the
// end return false and leave the grid as it was.
TEST(OutlineRowsTest, Insert) {
    struct Case {
        const char* name;
        int rows, index, count;
        bool done;
        std::vector<std::string> after;  // -1: a blank row
    } cases[] = {
        {"row 3 of 10", 10, 3, 1, true, rowsNamed({0, 1, 2, -1, 3, 4, 5, 6, 7, 8, 9})},
        {"row 0 moves the spacer row down", 3, 0, 1, true, rowsNamed({-1, 0, 1, 2})},
        {"after the last row", 3, 3, 1, true, rowsNamed({0, 1, 2, -1})},
        {"two rows", 3, 1, 2, true, rowsNamed({0, -1, -1, 1, 2})},
        {"the only row of a 1-row grid", 1, 0, 1, true, rowsNamed({-1, 0})},
        {"no count", 3, 1, 0, false, rowsNamed({0, 1, 2})},
        {"negative index", 3, -1, 1, false, rowsNamed({0, 1, 2})},
        {"past the end", 3, 4, 1, false, rowsNamed({0, 1, 2})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridData g = numberedGrid(c.rows);
        EXPECT_EQ(InsertGridRows(g, c.index, c.count), c.done);
        EXPECT_EQ(firstColumn(g), c.after);
        // Moved rows keep all three cells; inserted rows are empty in every cell.
        for (int r = 0; r < g.rowCount(); ++r) {
            // A blank expected row must be empty in every column, not just column 0.
            if (c.after[static_cast<std::size_t>(r)].empty()) {
                EXPECT_EQ(g.cell(1, r), "");
                EXPECT_EQ(g.cell(2, r), "");
            } else {
                // Column 2 still reading "rNc2" proves the whole row moved together, not only its
                // first cell.
                EXPECT_EQ(g.cell(2, r), c.after[static_cast<std::size_t>(r)] + "c2");
            }
        }
    }
}

// A grid set to 65536 rows refuses one more and keeps its count.
TEST(OutlineRowsTest, InsertStopsAtTheStoredRowLimit) {
    GridData g = numberedGrid(2);
    g.setRowCount(65536);
    EXPECT_FALSE(InsertGridRows(g, 1, 1));
    EXPECT_EQ(g.rowCount(), 65536);
}

// From and to are inclusive. A backwards span 4..2 drops rows 2-4. A span past the end is cut at
// the last row. Removing every row leaves one blank row. A start beyond the last row changes
// nothing.
TEST(OutlineRowsTest, Delete) {
    struct Case {
        const char* name;
        int rows, from, to;
        std::vector<std::string> after;
    } cases[] = {
        {"row 3 of 10", 10, 3, 3, rowsNamed({0, 1, 2, 4, 5, 6, 7, 8, 9})},
        {"row 5 of 10", 10, 5, 5, rowsNamed({0, 1, 2, 3, 4, 6, 7, 8, 9})},
        {"the last row", 4, 3, 3, rowsNamed({0, 1, 2})},
        {"a span given backwards", 6, 4, 2, rowsNamed({0, 1, 5})},
        {"a span past the end is cut", 6, 4, 20, rowsNamed({0, 1, 2, 3})},
        {"the only row of a 1-row grid", 1, 0, 0, rowsNamed({-1})},
        {"every row leaves one blank", 5, 0, 4, rowsNamed({-1})},
        {"beyond the last row", 3, 3, 3, rowsNamed({0, 1, 2})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridData g = numberedGrid(c.rows);
        DeleteGridRows(g, c.from, c.to);
        EXPECT_EQ(firstColumn(g), c.after);
        // When only the single blank row remains, its other two cells must be empty too.
        if (c.after[0].empty()) {
            EXPECT_EQ(g.cell(1, 0), "");
            EXPECT_EQ(g.cell(2, 0), "");
        }
    }
}

// ---- pagination -----------------------------------------------------------------------------

OutlinePagination paged(int rows) {
    // Line i starts with "s<i>", so the first line of any page names its position in the whole
    // list.
    std::vector<OutlineLine> lines;
    for (int i = 0; i < rows; ++i) lines.push_back({"s" + std::to_string(i), "t", "x"});
    return OutlinePagination("T", PrintHeader{}, lines);
}

// Worked edges of the 59-line page: 59 lines fit one page, 60 spill one line onto page 2, 118 fill
// two pages, and 119 open page 3 with one line.
TEST(OutlinePaginationTest, PagesOf59Lines) {
    struct Case {
        int rows, pages;
        int lastFilled;  // filled lines of the last page
    } cases[] = {{1, 1, 1}, {59, 1, 59}, {60, 2, 1}, {118, 2, 59}, {119, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        const OutlinePagination pg = paged(c.rows);
        EXPECT_EQ(pg.pageCount(), c.pages);
        for (int n = 1; n <= c.pages; ++n) {
            // Next is enabled on every page but the last; backEnabled is static and depends only
            // on the page number, enabled on every page but the first.
            EXPECT_EQ(pg.nextEnabled(n), n < c.pages) << n;
            EXPECT_EQ(OutlinePagination::backEnabled(n), n > 1) << n;
        }
        const OutlinePage last = pg.page(c.pages);
        EXPECT_EQ(last.number, c.pages);
        // The last page starts at line (pages − 1) × kOutlineRowsPerPage; for 119 rows that is
        // "s118" on page 3.
        EXPECT_EQ(last.lines[0][0], "s" + std::to_string((c.pages - 1) * kOutlineRowsPerPage));
        int filled = 0;
        // Lines whose first field is empty count as unfilled, so only the real lines on the last
        // page are tallied.
        for (const auto& l : last.lines) filled += l[0].empty() ? 0 : 1;
        EXPECT_EQ(filled, c.lastFilled);
    }
    EXPECT_EQ(paged(0).pageCount(), 1);  // the empty form
    EXPECT_EQ(OutlinePagination::pageMark(3), "- 3 -");
}

TEST(OutlinePaginationTest, TitleHeaderAndRowsOfThePrintMode) {
    Project p = test::headerProject("3500");
    p.MutiMOGridGai2 = numberedGrid(3);
    // The second argument picks the trade: 12, 11 and 13 give the three titles, 0 gives no rows
    // and 3 an empty title. The floor area "3500" is shown as "3,500.00", and SRC with floors 9/0
    // as "SRC 9/0".
    const OutlinePagination pg = makeOutlinePagination(p, 12);
    EXPECT_EQ(pg.title(), "空調設備 試算概要書");
    EXPECT_EQ(pg.header().bukn, "件 名： 山田ビル");
    EXPECT_EQ(pg.header().men, "延べ面積 :  3,500.00 [㎡]");
    EXPECT_EQ(pg.header().kai, "SRC 9/0");
    EXPECT_EQ(pg.rowCount(), 3);
    EXPECT_EQ(pg.page(1).lines[2][1], "r2c1");
    EXPECT_EQ(makeOutlinePagination(p, 11).title(), "給排水衛生設備 試算概要書");
    EXPECT_EQ(makeOutlinePagination(p, 13).title(), "電気設備 試算概要書");
    EXPECT_EQ(makeOutlinePagination(p, 0).rowCount(), 0);
    EXPECT_EQ(makeOutlinePagination(p, 3).title(), "");
}

// ---- export ---------------------------------------------------------------------------------

TEST(OutlineExportTest, WorkbookByOutlinePage) {
    Project p;
    const GridData a = numberedGrid(40), b = numberedGrid(12), c = numberedGrid(7);
    for (int page : {0, 1}) {
        // Pages 0 and 1 give the same two-sheet workbook built from grids a and b, with sheet 1
        // active; page 2 gives one sheet from c; -1 and 3 give nothing.
        const auto wb = outlineWorkbook(p, page, a, b, c);
        ASSERT_TRUE(wb);
        EXPECT_EQ(wb->fileName, "Gaiyo_K.xlsx");
        ASSERT_EQ(wb->sheets.size(), 2u);
        EXPECT_EQ(wb->sheets[0].sheetName, "給排水");
        EXPECT_EQ(wb->sheets[1].sheetName, "空調");
        // In both sheets the last value row is the grid's row count plus 8 (40 → 48, 12 → 20), and
        // the ruled area ends two rows later.
        EXPECT_EQ(wb->sheets[0].lastValueRow(), 48);
        EXPECT_EQ(wb->sheets[0].lastRuledRow(), 50);
        EXPECT_EQ(wb->sheets[1].lastValueRow(), 20);
        EXPECT_EQ(wb->sheets[1].lastRuledRow(), 22);
        EXPECT_EQ(wb->activeSheet, 1);
    }
    const auto e = outlineWorkbook(p, 2, a, b, c);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->fileName, "Gaiyo_E.xlsx");
    ASSERT_EQ(e->sheets.size(), 1u);
    EXPECT_EQ(e->sheets[0].sheetName, "電気概要");
    // In find's row numbering grid row 0 sits at row 3, so grid row 6 is read at 3 + 6.
    EXPECT_EQ(e->sheets[0].find(3 + 6, 2)->text, "r6c2");
    EXPECT_FALSE(outlineWorkbook(p, -1, a, b, c));
    EXPECT_FALSE(outlineWorkbook(p, 3, a, b, c));
}

TEST(OutlineExportTest, SheetCellsAndRules) {
    Project p = test::headerProject("3500");
    // A grid left with its one blank row still gets its title, header and ruled area.
    GridData blank(3, 1, 0, 0);
    const OutlineSheet s = outlineSheet(p, 0, blank);
    EXPECT_EQ(s.find(1, 2)->text, "給排水衛生設備 試算概要書");
    EXPECT_EQ(s.find(2, 0)->text, "件名: 山田ビル");
    EXPECT_EQ(s.find(2, 2)->text, "延べ面積: 3,500.00[m2]    SRC 9/0    住戸数: 43[戸]");
    // find returns nullptr for cells never written; a single blank grid row writes none, leaving
    // only the title and two header cells.
    EXPECT_EQ(s.find(2, 1), nullptr);
    EXPECT_EQ(s.find(3, 0), nullptr);
    EXPECT_EQ(s.cells.size(), 3u);
    // Even a 1-row sheet is ruled down to row 11.
    EXPECT_EQ(s.lastRuledRow(), 11);

    // Blank texts (" ") are written as they stand; grid row r lands on sheet row r + 4.
    GridData g = numberedGrid(2);
    g.setCell(1, 1, " ");
    g.setCell(2, 1, "");
    const OutlineSheet t = outlineSheet(p, 2, g);
    EXPECT_EQ(t.find(3, 0)->text, "r0c0");
    EXPECT_EQ(t.find(4, 1)->text, " ");
    EXPECT_EQ(t.find(4, 2), nullptr);
    EXPECT_EQ(t.find(1, 2)->text, "電気設備 試算概要書");

    // Rules of a 1-row sheet: rows 3..11.
    using E = EdgeLine;
    // Row 3 and the last ruled row 11 carry a double line in the second slot, and the rows between
    // carry a hair line. Column 0 adds a thin line in the fourth slot from row 4 on. Rows 2 and 12
    // and column 3 have no edges.
    auto edge = [&s](int row, int col) { return s.edges(row, col); };
    EXPECT_EQ(edge(2, 0), CellEdges{});
    EXPECT_EQ(edge(3, 0), (CellEdges{E::None, E::Double, E::None, E::None}));
    EXPECT_EQ(edge(3, 2), (CellEdges{E::None, E::Double, E::None, E::None}));
    EXPECT_EQ(edge(4, 0), (CellEdges{E::None, E::Hair, E::None, E::Thin}));
    EXPECT_EQ(edge(4, 1), (CellEdges{E::None, E::Hair, E::None, E::None}));
    EXPECT_EQ(edge(10, 2), (CellEdges{E::None, E::Hair, E::None, E::None}));
    EXPECT_EQ(edge(11, 0), (CellEdges{E::None, E::Double, E::None, E::Thin}));
    EXPECT_EQ(edge(12, 0), CellEdges{});
    EXPECT_EQ(edge(5, 3), CellEdges{});
}

}  // namespace
}  // namespace ravelo
