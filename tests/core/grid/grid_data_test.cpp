/*
 * These tests pin down how GridData stores a grid of texts: how a typed text becomes the stored
 * one for each column data type, how cells live through changes of the row and column counts, and
 * how a row written just past the row count is held until the count reaches it. They also cover
 * equality over counted cells, copies that never share changes, which column attributes
 * setButtonStyle, setCaption and assignColumns touch, and the largest-value check. The last test
 * fixes how formatEraDate writes dates either side of each era's first day.
 */
#include "core/model/grid_data.h"

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/text/era.h"

using namespace ravelo;

namespace {

// One row of the normalization table: the column data type, the text as typed, and the text the
// grid should keep.
struct NormCase {
    InputDataType type;
    const char* typed;
    const char* stored;  // nullptr: refused
};

TEST(GridDataNormalize, TypedTextsAreStoredCanonicalOrRefused) {
    // Worked cases: "007" keeps "7", a lone "-" keeps "-0" and an empty text keeps "0".
    // "2147483647" is accepted, but "2147483648", one past it, is refused. Float drops trailing
    // zeros and a bare point, so "2." keeps "2". String keeps any text as typed.
    const NormCase cases[] = {
        {InputDataType::Integer, "12", "12"},
        {InputDataType::Integer, "12a", nullptr},
        {InputDataType::Integer, "007", "7"},
        {InputDataType::Integer, "+5", "5"},
        {InputDataType::Integer, "-5", "-5"},
        {InputDataType::Integer, "-", "-0"},
        {InputDataType::Integer, "", "0"},
        {InputDataType::Integer, "2.5", nullptr},
        {InputDataType::Integer, "a", nullptr},
        {InputDataType::Integer, "2147483647", "2147483647"},
        {InputDataType::Integer, "2147483648", nullptr},
        {InputDataType::Float, "1.250", "1.25"},
        {InputDataType::Float, "1.50", "1.5"},
        {InputDataType::Float, "2.", "2"},
        {InputDataType::Float, "-", "-0"},
        {InputDataType::Float, "", "0"},
        {InputDataType::Float, "0.1", "0.1"},
        {InputDataType::Float, "1.2.3", nullptr},
        {InputDataType::Float, "x", nullptr},
        {InputDataType::String, "12a", "12a"},
        {InputDataType::String, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        auto r = GridData::normalizeEditText(c.type, c.typed);
        if (c.stored == nullptr) {
            EXPECT_FALSE(r.has_value()) << *r;
        } else {
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(*r, c.stored);
        }
    }
}

TEST(GridDataShape, CountsKeepCellsAndFixedCountsStayBelowCounts) {
    // The constructor takes the column count first and the row count second. Growing both counts
    // keeps the cell already written.
    GridData g(4, 3);
    g.setCell(2, 1, "x");
    g.setRowCount(10);
    g.setColCount(6);
    EXPECT_EQ(g.cell(2, 1), "x");
    EXPECT_EQ(g.columns().size(), 6u);

    g.setRowCount(0);  // a grid keeps one row, and its fixed row goes
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.fixedRows(), 0);
    // With one column, no fixed column is left.
    g.setColCount(1);
    EXPECT_EQ(g.fixedCols(), 0);
    // The fixed count stays below the count: a one-row grid refuses three fixed rows and keeps 0.
    g.setFixedRows(3);
    EXPECT_EQ(g.fixedRows(), 0);
}

TEST(GridDataShape, RowWrittenBeforeItIsCountedAppearsWhenCounted) {
    GridData g(3, 2);
    g.setCell(1, 2, "next");  // row 2 == rowCount
    EXPECT_EQ(g.rowCount(), 2);
    // Raising the count to 3 brings in row 2, which was written while the count was still 2.
    g.setRowCount(3);
    EXPECT_EQ(g.cell(1, 2), "next");

    // Shrinking drops rows; growing again gives empty rows.
    g.setRowCount(2);
    // Rows dropped by shrinking are not kept, so row 2 comes back empty.
    g.setRowCount(3);
    EXPECT_EQ(g.cell(1, 2), "");

    // Writes outside the columns or far away are ignored; reads outside give "".
    g.setCell(3, 0, "x");
    // A row at kMaxRows lies beyond any grid, so the write is dropped.
    g.setCell(0, GridData::kMaxRows, "x");
    EXPECT_EQ(g.cell(3, 0), "");
    EXPECT_EQ(g.cell(-1, 0), "");
}

TEST(GridDataShape, CuttingAtARowDropsEverythingFromThereOn) {
    for (int at : {5, 2}) {  // growing the count, shrinking it
        SCOPED_TRACE(at);
        GridData g(3, 4);
        g.setCell(1, 1, "kept");
        g.setCell(0, 4, "written before counted");  // below 5: stays when the count grows
        g.setCell(0, 6, "written beyond");
        // cutRowsAt sets the count to `at` and drops every held row at or past it. With 5, row 4
        // (held past the old count of 4) survives and row 6 is lost. With 2, both are lost.
        g.cutRowsAt(at);
        EXPECT_EQ(g.rowCount(), at);
        EXPECT_EQ(g.cell(1, 1), "kept");
        g.setRowCount(8);
        EXPECT_EQ(g.cell(0, 4), at == 5 ? "written before counted" : "");
        EXPECT_EQ(g.cell(0, 6), "");
    }
}

TEST(GridDataShape, ARowTakenFromTextsLeavesColumnsBeyondThemAndIgnoresExtraTexts) {
    GridData g(3, 3);
    g.setRow(1, {"a", "b", "c"});
    std::vector<std::string> two = {"x", "y"};
    // Through the span overload, two texts fill columns 0 and 1 and leave column 2 ("c") as it
    // was.
    g.setRow(1, std::span<std::string>(two));
    EXPECT_EQ(g.row(1), (std::vector<std::string>{"x", "y", "c"}));
    std::vector<std::string> four = {"1", "2", "3", "4"};
    g.setRow(4, std::span<std::string>(four));  // written before it is counted
    g.setRowCount(5);
    // The grid has three columns, so the fourth text is dropped.
    EXPECT_EQ(g.row(4), (std::vector<std::string>{"1", "2", "3"}));
    g.setRow(GridData::kMaxRows, std::span<std::string>(four));  // beyond any grid: ignored
    EXPECT_EQ(g.rowCount(), 5);
}

// A new grid holds no rows until a text is written or its count raised: every step reads as it
// does on a grid of the same shape whose rows are all held.
TEST(GridDataShape, ANewGridReadsAsOneHoldingItsRows) {
    using Step = void (*)(GridData&);
    // Each step is run on two grids of the same shape that were built in different ways.
    const std::vector<std::pair<const char*, Step>> steps = {
        {"shrink", [](GridData& g) { g.setRowCount(2); }},
        {"write below the count", [](GridData& g) { g.setCell(1, 3, "a"); }},
        {"write beyond the count", [](GridData& g) { g.setCell(2, 7, "b"); }},
        {"grow", [](GridData& g) { g.setRowCount(9); }},
        {"cut", [](GridData& g) { g.cutRowsAt(4); }},
        {"columns", [](GridData& g) { g.setColCount(5); }},
        {"row",
         [](GridData& g) {
             g.setRow(2, {"x", "y"});
         }},
        {"clear a row", [](GridData& g) { g.clearRow(3); }},
    };
    // Every ordered pair of the eight steps is tried, 64 pairs, so one step's effect on held rows
    // is seen by the next.
    for (std::size_t first = 0; first < steps.size(); ++first)
        for (std::size_t second = 0; second < steps.size(); ++second) {
            SCOPED_TRACE(std::string(steps[first].first) + ", " + steps[second].first);
            GridData fresh(3, 5);
            GridData held(3, 1);  // its rows made by raising the count
            held.setRowCount(5);
            // The fixed row is set only after the count is raised, because a one-row grid can hold
            // no fixed row.
            held.setFixedRows(1);
            for (GridData* g : {&fresh, &held}) {
                steps[first].second(*g);
                steps[second].second(*g);
            }
            EXPECT_TRUE(fresh == held);
            EXPECT_EQ(fresh.fixedRows(), held.fixedRows());
            for (int r = 0; r < fresh.rowCount(); ++r) EXPECT_EQ(fresh.row(r), held.row(r));
            // What is held beyond the count shows alike when it is counted.
            fresh.setRowCount(12);
            // Raising both counts to 12 counts any rows either grid held past the old count, so
            // held rows must match as well.
            held.setRowCount(12);
            EXPECT_TRUE(fresh == held);
        }
}

TEST(GridDataShape, EqualityLooksAtCountedCellsOnly) {
    GridData a(3, 2), b(3, 2);
    // Row 5 lies past the count of 2, so equality does not see it until a counted cell differs.
    b.setCell(0, 5, "pending");
    EXPECT_TRUE(a == b);
    b.setCell(0, 1, "x");
    EXPECT_FALSE(a == b);
}

// A copy and the grid it came from are two grids: whatever changes one, by any of the ways a grid
// changes, leaves the other as it was (its cells, shape and columns), whichever of the two is
// changed. A grid moved from reads as empty and takes writes again.
TEST(GridDataCopies, AChangeOfACopyOrOfItsOriginalLeavesTheOtherAsItWas) {
    // Cells hold "10*r+c", such as "21" at column 1, row 2, plus a held row 7 and a caption, so a
    // change to any of these shows.
    const auto filled = [] {
        GridData g(4, 5);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 4; ++c) g.setCell(c, r, std::to_string(10 * r + c));
        g.setCell(2, 7, "beyond");  // a row written before it is counted
        g.column(1).caption = "高さ";
        return g;
    };
    struct Change {
        const char* name;
        void (*apply)(GridData&);
    };
    const Change changes[] = {
        {"setCell", [](GridData& g) { g.setCell(1, 2, "x"); }},
        {"setCell beyond the count", [](GridData& g) { g.setCell(0, 9, "y"); }},
        {"clearCells", [](GridData& g) { g.clearCells(); }},
        {"clearRow", [](GridData& g) { g.clearRow(3); }},
        {"setRow",
         [](GridData& g) {
             g.setRow(1, std::vector<std::string>{"a", "b"});
         }},
        {"setRow of texts taken",
         [](GridData& g) {
             std::vector<std::string> t{"c", "d", "e"};
             g.setRow(4, std::span<std::string>(t));
         }},
        {"setRows",
         [](GridData& g) {
             std::vector<std::string> t{"f", "g", "h", "i", "j", "k"};
             g.setRows(3, t, 3, 2);
         }},
        {"setRowCount down", [](GridData& g) { g.setRowCount(2); }},
        {"setRowCount up", [](GridData& g) { g.setRowCount(9); }},
        {"cutRowsAt", [](GridData& g) { g.cutRowsAt(3); }},
        {"setColCount down", [](GridData& g) { g.setColCount(2); }},
        {"setColCount up", [](GridData& g) { g.setColCount(6); }},
        {"column", [](GridData& g) { g.column(1).caption = "幅"; }},
        {"columns", [](GridData& g) { g.columns()[0].maxValue = 99; }},
        {"assignColumns",
         [](GridData& g) {
             std::vector<GridColumn> cols(3);
             cols[0].setCaption("名");
             g.assignColumns(cols);
         }},
    };
    const GridData before = filled();
    // `same` compares cells, column count, captions and largest values. It also reads rows up to
    // 9, past what == compares, so the held row 7 is checked too.
    const auto same = [&before](const GridData& g) {
        bool held = g == before && g.colCount() == before.colCount();
        for (int c = 0; held && c < g.colCount(); ++c)
            held = g.column(c).caption == before.column(c).caption &&
                   g.column(c).maxValue == before.column(c).maxValue;
        for (int r = 0; held && r < 10; ++r)
            for (int c = 0; held && c < before.colCount(); ++c)
                held = g.cell(c, r) == before.cell(c, r);
        return held;
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        GridData original = filled();
        // Changing the copy must leave the original as it was, and the change must be visible in
        // the copy.
        GridData copy = original;
        change.apply(copy);
        EXPECT_TRUE(same(original));
        EXPECT_FALSE(same(copy));

        GridData other = filled();
        // The reverse case: changing the original must leave an earlier copy as it was.
        const GridData kept = other;
        change.apply(other);
        EXPECT_TRUE(same(kept));
        EXPECT_FALSE(same(other));

        // Assignment replaces the 2×2 shape. The change is then applied to `other` a second time,
        // and cell (0,0) is compared.
        GridData assigned(2, 2);
        assigned = other;
        change.apply(other);
        EXPECT_EQ(assigned.cell(0, 0), other.cell(0, 0));
    }

    GridData from = filled();
    // The moved-from grid reads as empty, and takes writes once its counts are set again.
    GridData to = std::move(from);
    EXPECT_TRUE(same(to));
    EXPECT_EQ(from.cell(0, 1), "");  // NOLINT(bugprone-use-after-move): reads as empty
    from.setColCount(2);
    from.setRowCount(3);
    from.setCell(1, 2, "again");
    EXPECT_EQ(from.cell(1, 2), "again");
    EXPECT_TRUE(same(to));
}

TEST(GridColumnAttributes, ButtonStyleImpliesDataTypeAndCaptionIsNeverEmpty) {
    GridColumn c;
    // setButtonStyle to Spin forces Integer, and switching to Simple forces String.
    c.dataType = InputDataType::Float;
    c.setButtonStyle(ColumnButtonStyle::Spin);
    EXPECT_EQ(c.dataType, InputDataType::Integer);
    c.setButtonStyle(ColumnButtonStyle::Simple);
    EXPECT_EQ(c.dataType, InputDataType::String);
    c.dataType = InputDataType::Float;
    c.setButtonStyle(ColumnButtonStyle::Simple);  // same style: data type untouched
    EXPECT_EQ(c.dataType, InputDataType::Float);

    // An empty caption is kept as one space.
    c.setCaption("");
    EXPECT_EQ(c.caption, " ");

    GridData g(3, 2);
    // column() throws for an index outside 0..colCount-1.
    EXPECT_THROW(g.column(3), std::out_of_range);
    EXPECT_THROW(g.column(-1), std::out_of_range);
}

TEST(GridColumnAttributes, AssigningColumnsCopiesSomeAttributesAndFollowsTheCount) {
    // Eleven source columns where the grid has six: the column count follows the source and cell
    // (5,1) is kept.
    std::vector<GridColumn> src(11);
    src[4].setCaption("合計;台数");
    src[4].alignment = HAlign::Right;
    src[4].canEdit = false;
    src[4].color = 0x123456;
    src[4].font.family = "IPAGothic";
    src[4].alignmentV = VAlign::Top;
    src[4].setButtonStyle(ColumnButtonStyle::DropList);
    src[4].listStrings = {"a", "b"};
    src[4].spin = {2, 10, 1};
    src[4].fixAlignment = HAlign::Left;
    // Set after setButtonStyle(DropList), so this assigned type is the one expected to be copied.
    src[4].dataType = InputDataType::Float;

    GridData g(6, 3);
    g.setCell(5, 1, "kept");
    g.assignColumns(src);
    ASSERT_EQ(g.colCount(), 11);
    EXPECT_EQ(g.cell(5, 1), "kept");
    const auto& c = g.column(4);
    EXPECT_EQ(c.caption, "合計;台数");
    EXPECT_EQ(c.alignment, HAlign::Right);
    EXPECT_FALSE(c.canEdit);
    EXPECT_EQ(c.color, 0x123456u);
    EXPECT_EQ(c.font.family, "IPAGothic");
    EXPECT_EQ(c.dataType, InputDataType::Float);
    // Not copied: these keep a new column's values.
    EXPECT_EQ(c.alignmentV, VAlign::Center);
    EXPECT_EQ(c.buttonStyle, ColumnButtonStyle::Simple);
    EXPECT_TRUE(c.listStrings.empty());
    EXPECT_EQ(c.spin, SpinOption{});
    EXPECT_EQ(c.fixAlignment, HAlign::Center);

    // Shrinking and then growing again gives column 4 a new column's values: caption "" (not the "
    // " setCaption gives) and canEdit true.
    g.setColCount(3);
    g.setColCount(11);
    EXPECT_EQ(g.column(4).caption, "");
    EXPECT_TRUE(g.column(4).canEdit);
}

// A number column with a largest value: a new text beyond it is refused, unless the cell already
// held as many digits (a larger value a project brought can still be shortened or corrected).
TEST(GridData, ALargestValueRefusesLongerTextsBeyondIt) {
    GridData g(3, 2);
    g.column(1).dataType = InputDataType::Integer;
    g.column(1).maxValue = 99999;
    const struct {
        int col;
        const char* old;
        const char* text;
        bool passes;
    } cases[] = {
        {1, "9999", "99999", false},    {1, "99999", "999999", true},
        {1, "", "100000", true},        {1, "-5", "-100000", true},
        {1, "250000", "25000", false},  {1, "250000", "260000", false},
        {1, "250000", "2600000", true}, {2, "1", "2147483647", false},  // no limit of its own
    };
    for (const auto& c : cases)
        EXPECT_EQ(g.passesMaxValue(c.col, c.old, c.text), c.passes) << c.old << " -> " << c.text;
}

TEST(Era, DatesAtEraBoundaries) {
    struct Case {
        int y, m, d;
        const char* text;
    } cases[] = {
        {2025, 1, 15, "令和 7/1/15"}, {2019, 5, 1, "令和 1/5/1"},  {2019, 4, 30, "平成 31/4/30"},
        {1989, 1, 8, "平成 1/1/8"},   {1989, 1, 7, "昭和 64/1/7"}, {1926, 12, 25, "昭和 1/12/25"},
        {1912, 7, 30, "大正 1/7/30"}, {1900, 2, 3, "明治 33/2/3"}, {1868, 9, 7, "1868/9/7"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatEraDate(c.y, c.m, c.d), c.text);
}

}  // namespace
