/*
 * Tests how breakdown lines become printed pages and an export sheet. `PrintPagination` splits
 * lines into pages of thirty rows. Each line becomes a `PrintRow` of seven text cells, and pages
 * are padded with `rulesOnly` rows. `makePrintPagination` builds the lines from a table's filtered
 * view. `exportSheet` turns the same `lines()` into spreadsheet cells, widths and a ruled frame.
 * The number masks, header texts and column layout that both outputs use are checked here as well.
 */
#include "core/breakdown/pagination.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "breakdown_fixture.h"
#include "core/breakdown/print_masks.h"

namespace ravelo {
namespace {

std::vector<BreakdownLine> numbered(int n) {
    std::vector<BreakdownLine> out;
    for (int i = 1; i <= n; ++i) {
        BreakdownLine l;
        l.kno = 2307;
        l.mei = "行" + std::to_string(i);
        l.tai = "式";
        l.su = Currency::fromInt(1);
        l.tan = Currency::fromInt(i * 1000);
        l.kin = l.tan;
        out.push_back(l);
    }
    return out;
}

// Counts the rows that carry text; `rulesOnly` rows only pad a page with ruled lines and count 0.
int filledRows(const PrintPage& pg) {
    int n = 0;
    for (const auto& r : pg.rows) n += r.rulesOnly ? 0 : 1;
    return n;
}

// Each case gives the line count, the expected page count and the filled rows per page. Zero lines
// still give one page with no filled rows, and 31 lines spill exactly one row onto page 2.
TEST(PrintPaginationTest, PagesOfThirtyRows) {
    struct Case {
        int rows;
        int sheets;
        std::vector<int> filled;  // filled rows of each page
    } cases[] = {
        {0, 1, {0}}, {30, 1, {30}}, {31, 2, {30, 1}}, {60, 2, {30, 30}}, {61, 3, {30, 30, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        PrintPagination pp(PrintHeader{}, numbered(c.rows));
        EXPECT_EQ(pp.pageCount(), c.sheets);
        ASSERT_EQ(pp.pageCount(), static_cast<int>(c.filled.size()));
        for (int k = 1; k <= pp.pageCount(); ++k) {
            const PrintPage pg = pp.page(k);
            EXPECT_EQ(pg.number, k);
            EXPECT_EQ(filledRows(pg), c.filled[static_cast<std::size_t>(k - 1)]);
            // Filled rows come first, in order, continuing from the previous page.
            if (filledRows(pg) > 0) {
                // Page k starts with line (k - 1) x 30 + 1; for example, page 3 of 61 lines starts
                // with 行61.
                EXPECT_EQ(pg.rows[0].cells[pcMei], "行" + std::to_string((k - 1) * 30 + 1));
                EXPECT_FALSE(pg.rows[static_cast<std::size_t>(filledRows(pg) - 1)].rulesOnly);
            }
            // Next is enabled exactly while a later page has rows.
            EXPECT_EQ(pp.nextEnabled(k), k < c.sheets);
        }
        // Past the last page: rules only.
        EXPECT_EQ(filledRows(pp.page(pp.pageCount() + 1)), 0);
    }
    PrintPagination p61(PrintHeader{}, numbered(61));
    EXPECT_EQ(p61.page(3).rows[0].cells[pcKin], "61,000");
    EXPECT_EQ(p61.page(2).rows[29].cells[pcMei], "行60");
    // Asking for page 0 yields a page numbered 1.
    EXPECT_EQ(p61.page(0).number, 1);
}

TEST(PrintPaginationTest, RowTextsAndFigures) {
    BreakdownLine l;
    l.mei = "給水設備";
    l.siyo = "一式";
    l.tai = "式";
    l.su = Currency::fromDouble(1234.5);
    l.tan = Currency::fromDouble(-2.5);
    l.biko = "備考";
    // The amount cell is su x tan: 1234.5 x -2.5 = -3,086.25. A line with no kno prints two spaces
    // in its number cell.
    PrintRow r = printRow(l, Discipline::Mechanical);
    EXPECT_FALSE(r.rulesOnly);
    EXPECT_EQ(r.cells, (std::array<std::string, 7>{"  ", "給水設備", "一式", "式", "1,234.5",
                                                   "-3,086.25", "備考"}));

    // The quantity as typed and the row's amount (the sum on a group or grand total), as the page
    // shows them; nothing for zero; no quantity of 1 on a row without a unit, none on a group or
    // grand total.
    struct Case {
        std::optional<int> kno;
        const char* tai;
        std::optional<double> su, tan;
        const char* quantity;
        const char* amount;
    } cases[] = {
        {2307, "式", 1, 34000.25, "1", "34,000.25"},
        {2307, "式", 1.5, 1000, "1.5", "1,500"},
        {2307, "式", 0.3333, 3, "0.3333", "0.9999"},
        {3907, "", 2, 5000, "", "5,000"},  // a group total holds its sum; no quantity
        {4909, "", 1, 121000.75, "", "121,000.75"},
        {4909, "", 2, 121000.75, "", "121,000.75"},  // a grand total too, whatever its quantity
        {4907, "", std::nullopt, 800, "", "800"},    // and without one
        {2000, "", std::nullopt, std::nullopt, "", ""},
        {2000, "", std::nullopt, 7, "", ""},  // no quantity: counts 0
        {2000, "", 1, 7, "", "7"},
        {2307, "式", 0, 5, "", ""},
        {std::nullopt, "式", 2, 1000.5, "2", "2,001"},
    };
    // Each case sets only kno, unit, quantity and unit price, then checks the quantity and amount
    // cells. For example, 0.3333 x 3 keeps four decimals as "0.9999".
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " / " + c.amount);
        BreakdownLine x;
        x.kno = c.kno;
        x.tai = c.tai;
        if (c.su) x.su = Currency::fromDouble(*c.su);
        if (c.tan) x.tan = Currency::fromDouble(*c.tan);
        r = printRow(x, Discipline::Mechanical);
        EXPECT_EQ(r.cells[pcSu], c.quantity);
        EXPECT_EQ(r.cells[pcKin], c.amount);
    }
    // 6997 is the electrical grand total; in the mechanical breakdown it is an ordinary row.
    BreakdownLine e;
    // Under the electrical discipline 6997 shows its unit price 300 as the total. Under the
    // mechanical one it is su x tan = 2 x 300.
    e.kno = 6997;
    e.su = Currency::fromInt(2);
    e.tan = Currency::fromInt(300);
    EXPECT_EQ(printRow(e, Discipline::Electrical).cells[pcKin], "300");
    EXPECT_EQ(printRow(e, Discipline::Mechanical).cells[pcKin], "600");

    BreakdownLine empty;  // all fields empty
    // A default line has no amount, so its amount cell is empty and its number cell is two spaces.
    r = printRow(empty, Discipline::Mechanical);
    EXPECT_EQ(r.cells[pcKin], "");
    EXPECT_EQ(r.cells[pcNo], "  ");
}

// Quantities of 1.5 on two section totals: the amounts printed and exported for the rows add up
// to the group and grand totals printed and exported.
TEST(PrintPaginationTest, RowsPrintedAndExportedAddUpToTheTotals) {
    test::Fixture f;
    test::load(f.mech(), test::mechanicalRows());
    showLargeItems(f.p, f.dm, Discipline::Mechanical);
    // Types 1.5 as text into the su field of the rows numbered 60 and 170. The edit goes through
    // the table, so its totals are worked out again before printing.
    for (int no : {60, 170}) {
        ASSERT_TRUE(f.mech().locate("No", Value::integer(no)));
        f.mech().edit();
        f.mech().field("su").setValue(Value::text("1.5"));
        f.mech().post();
    }
    const PrintPagination pp = makePrintPagination(f.p, f.mech(), Discipline::Mechanical);
    const ExportSheet sheet = exportSheet(f.p, Discipline::Mechanical, pp.lines());
    // Each group total is the sum of the rows above it since the last one; the grand total the
    // sum of the two.
    auto checkSums = [&pp](const std::function<std::string(int)>& shown) {
        Currency running, grand;
        for (int i = 0; i < pp.recordCount(); ++i) {
            std::string text = shown(i);
            text.erase(std::remove(text.begin(), text.end(), ','), text.end());
            const Currency v = text.empty() ? Currency() : *Currency::parse(text);
            const int kno = pp.lines()[static_cast<std::size_t>(i)].kno.value_or(0);
            if (kno == kSumKnoP1 || kno == kSumKnoP2) {
                EXPECT_EQ(v, running) << "row " << i;
                grand += running;
                running = Currency();
            } else if (kno == kSumKnoP3) {
                EXPECT_EQ(v, grand) << "row " << i;
            } else {
                running += v;
            }
        }
        // Expected grand total for the data set after both edits.
        EXPECT_EQ(grand, *Currency::parse("141501.125"));  // 81,000.375 + 60,500.75
    };
    // All 18 records fit on page 1, so the record index is also the row index there.
    checkSums([&pp](int i) { return pp.page(1).rows[static_cast<std::size_t>(i)].cells[pcKin]; });
    checkSums([&sheet](int i) {
        // Records start at sheet row 3, after the title, header and caption rows. Column 5 holds
        // the amount.
        const ExportCell* c = sheet.find(i + 3, 5);
        return c ? c->text : std::string();
    });
    EXPECT_EQ(pp.page(1).rows[2].cells[pcSu], "1.5");
    // Record 2 is row No 60: 1.5 x 34,000.25 = 51,000.375.
    EXPECT_EQ(pp.page(1).rows[2].cells[pcKin], "51,000.375");
    // Sheet row 5 is record 2 (3 + 2); its quantity cell is in column 4.
    EXPECT_EQ(sheet.find(5, 4)->text, "1.5");
}

// `maskGrouped` rounds to a whole number with halves going away from zero, and groups thousands
// with commas. A value that rounds to zero prints as empty text, so 0.4 and -0.4 both give "".
TEST(PrintMasks, GroupedHalvesAwayFromZero) {
    struct Case {
        long double v;
        const char* text;
    } cases[] = {
        {0, ""},
        {0.4L, ""},
        {0.5L, "1"},
        {1234.5L, "1,235"},
        {-1234.5L, "-1,235"},
        {2.5L, "3"},
        {999.5L, "1,000"},
        {1234567, "1,234,567"},
        {100, "100"},
        {-0.4L, ""},
        {1e15L, "1,000,000,000,000,000"},
    };
    for (const auto& c : cases) EXPECT_EQ(maskGrouped(c.v), c.text) << static_cast<double>(c.v);
    // The `Currency` overload follows the same rule: 2.5 becomes 3, -1000.5 becomes -1,001, and
    // 0.4999 prints nothing.
    EXPECT_EQ(maskGrouped(Currency::fromDouble(2.5)), "3");
    EXPECT_EQ(maskGrouped(Currency::fromDouble(3.4999)), "3");
    EXPECT_EQ(maskGrouped(Currency::fromDouble(-1000.5)), "-1,001");
    EXPECT_EQ(maskGrouped(Currency::fromDouble(0.4999)), "");

    // `maskGroupedFixed` with 2 decimals prints zero as ".00", with no leading 0. A value that
    // rounds to zero loses its sign, so -0.001 gives ".00", while -0.5 keeps "-.50".
    struct Fixed {
        long double v;
        const char* text;
    } fixed[] = {
        {0, ".00"},      {3500, "3,500.00"},     {3500.5L, "3,500.50"},
        {0.5L, ".50"},   {1.005, "1.01"},        {12345.678L, "12,345.68"},
        {-0.5L, "-.50"}, {999.999L, "1,000.00"}, {-0.001L, ".00"},
    };
    for (const auto& c : fixed)
        EXPECT_EQ(maskGroupedFixed(c.v, 2), c.text) << static_cast<double>(c.v);
}

TEST(PrintPaginationTest, ColumnsOfThePage) {
    // Only the row number and the unit take the window's Gothic; quantity and amount are Mincho.
    struct Col {
        int width;
        const char* title;
        PrintAlign align;
        PrintFont font;
    } expected[] = {
        {26, "", PrintAlign::Center, PrintFont::Gothic},
        {170, "名    称", PrintAlign::Left, PrintFont::Mincho},
        {180, "仕    様", PrintAlign::Left, PrintFont::Mincho},
        {32, "単位", PrintAlign::Center, PrintFont::Gothic},
        {64, "数 量", PrintAlign::Right, PrintFont::Mincho},
        {100, "金  額", PrintAlign::Right, PrintFont::Mincho},
        {158, "備  考", PrintAlign::Left, PrintFont::Mincho},
    };
    int total = 0;
    for (std::size_t i = 0; i < kPrintColumns.size(); ++i) {
        SCOPED_TRACE(kPrintColumns[i].item);
        EXPECT_EQ(kPrintColumns[i].width, expected[i].width);
        EXPECT_STREQ(kPrintColumns[i].title, expected[i].title);
        EXPECT_EQ(kPrintColumns[i].align, expected[i].align);
        EXPECT_EQ(kPrintColumns[i].font, expected[i].font);
        total += kPrintColumns[i].width;
    }
    // The widths 26 + 170 + 180 + 32 + 64 + 100 + 158 = 730 must fill the band exactly.
    EXPECT_EQ(total, PrintGeometry::bandWidth);
}

TEST(PrintPaginationTest, HeaderValues) {
    // The argument is the floor-area text. The header prints it with two decimals as "3,500.50".
    Project p = test::headerProject("3500.5");
    PrintHeader h = printHeader(p, Discipline::Mechanical);
    EXPECT_EQ(h.bukn, "件 名： 山田ビル");
    EXPECT_EQ(h.pe, "機械設備工事");
    EXPECT_EQ(h.men, "延べ面積 :  3,500.50 [㎡]");
    EXPECT_EQ(h.kai, "SRC 9/0");
    EXPECT_EQ(h.ko, "住戸数 :  43 [戸]");

    // An empty name leaves only the caption, and area text that is not a number prints ".00". A
    // household count of "0" prints no household line.
    p.outline.Et_Bkn.clear();
    p.outline.Et_HoMen = "abc";
    p.outline.Label_ko = "0";
    h = printHeader(p, Discipline::Electrical);
    EXPECT_EQ(h.bukn, "件 名： ");
    EXPECT_EQ(h.pe, "電気設備工事");
    EXPECT_EQ(h.men, "延べ面積 :  .00 [㎡]");
    EXPECT_EQ(h.ko, "");

    p.outline.Label_ko = "12";
    // With the use set to `UseJimusho`, no household line is printed even for a count of 12.
    p.outline.CmB_yoto = UseJimusho;
    EXPECT_EQ(printHeader(p, Discipline::Mechanical).ko, "");
    p.outline.CmB_yoto = UseJutaku;
    // A count typed with a grouping comma is accepted and printed as "1,204".
    p.outline.Label_ko = "1,204";
    EXPECT_EQ(printHeader(p, Discipline::Mechanical).ko, "住戸数 :  1,204 [戸]");
}

TEST(PrintPaginationTest, ReadsTheViewWithoutMovingTheCursor) {
    test::Fixture f;
    test::load(f.mech(), test::mechanicalRows());
    showLargeItems(f.p, f.dm, Discipline::Mechanical);
    // The cursor is placed on record 5 so the test can check that building the pages leaves it
    // there.
    f.mech().setRecNo(5);
    const PrintPagination pp = makePrintPagination(f.p, f.mech(), Discipline::Mechanical);
    EXPECT_EQ(f.mech().recNo(), 5);
    // The large-item view of this data set holds 18 records, so rows 0-17 are filled and row 18 is
    // rules only.
    ASSERT_EQ(pp.recordCount(), 18);
    EXPECT_EQ(pp.lines()[0].mei, "給排水衛生設備");
    EXPECT_FALSE(pp.lines()[0].su.has_value());
    EXPECT_EQ(pp.lines()[17].mei, "   合 計 (機械設備)");
    const PrintPage pg = pp.page(1);
    EXPECT_EQ(pg.rows[2].cells[pcKin], "34,000.25");
    EXPECT_EQ(pg.rows[17].cells[pcKin], "121,000.75");
    EXPECT_EQ(pg.rows[17].cells[pcSu], "");  // no unit on the grand total
    EXPECT_TRUE(pg.rows[18].rulesOnly);
    // Print modes 1 and 4 map to the two disciplines; mode 0 maps to none.
    EXPECT_EQ(disciplineOfPrtMode(1), Discipline::Mechanical);
    EXPECT_EQ(disciplineOfPrtMode(4), Discipline::Electrical);
    EXPECT_EQ(disciplineOfPrtMode(0), std::nullopt);
}

// ---- export sheet -------------------------------------------------------------------------------

TEST(ExportSheetTest, OneRowLayout) {
    Project p = test::headerProject("3500.00");
    // With `CmB_SRC` 0 the header line reads "RC 5/1"; the next test shows 2 reading "Ｓ".
    p.outline.CmB_SRC = 0;
    p.outline.Et_Ukai = "5";
    p.outline.Et_Gkai = "1";
    BreakdownLine l;
    l.code = 0;
    l.mei = "   合 計 (機械設備)";
    l.su = Currency::fromInt(2);
    l.tan = Currency::fromDouble(1000.5);
    l.kin = Currency::fromInt(2001);
    const ExportSheet s = exportSheet(p, Discipline::Mechanical, {l});

    EXPECT_EQ(s.sheetName, "機械設備");
    EXPECT_EQ(s.fileName, "Uchiwake_K.xlsx");
    // A single line still gives a frame down to sheet row 14.
    EXPECT_EQ(s.lastRow, 14);
    EXPECT_EQ(s.columnWidths, (std::array<double, 7>{5, 28, 23, 4, 8, 13, 24}));
    auto text = [&s](int r, int c) {
        const ExportCell* x = s.find(r, c);
        return x ? x->text : std::string("<empty>");
    };
    EXPECT_EQ(text(0, 2), "給排水･空調 設備工事");
    EXPECT_EQ(text(0, 0), "<empty>");
    EXPECT_EQ(text(1, 0), "件名: 山田ビル");
    EXPECT_EQ(text(1, 3), "延べ面積: 3,500.00[m2]    RC 5/1    住戸数: 43[戸]");
    const char* captions[] = {"code", "名  称", "仕  様", "単位", "数量", "金額", "備  考"};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(text(2, c), captions[c]);
    // A code of 0 leaves its cell out, as does an empty field.
    EXPECT_EQ(text(3, 0), "<empty>");  // code 0
    EXPECT_EQ(text(3, 1), "   合 計 (機械設備)");
    EXPECT_EQ(text(3, 4), "2");
    // Amounts are written without grouping, and the cell also holds the number so the spreadsheet
    // can compute with it.
    EXPECT_EQ(text(3, 5), "2001");  // the row's amount, su x tan
    ASSERT_TRUE(s.find(3, 5)->number);
    EXPECT_DOUBLE_EQ(*s.find(3, 5)->number, 2001);
    EXPECT_FALSE(s.find(3, 1)->number);
    // The expected cells are: title and name (2), the header line (1), the seven captions, and the
    // line's name, quantity and amount (3).
    EXPECT_EQ(s.cells.size(), 2u + 1u + 7u + 3u);

    // The frame A3:G14.
    EXPECT_EQ(s.edges(3, 0),
              (CellEdges{EdgeLine::Medium, EdgeLine::Thin, EdgeLine::Medium, EdgeLine::Thin}));
    EXPECT_EQ(s.edges(4, 3),
              (CellEdges{EdgeLine::Thin, EdgeLine::Hair, EdgeLine::Thin, EdgeLine::Thin}));
    EXPECT_EQ(s.edges(9, 6),
              (CellEdges{EdgeLine::Hair, EdgeLine::Hair, EdgeLine::Thin, EdgeLine::Medium}));
    EXPECT_EQ(s.edges(14, 6),
              (CellEdges{EdgeLine::Hair, EdgeLine::Medium, EdgeLine::Thin, EdgeLine::Medium}));
    // Cells below the frame, the caption row and column 7 get no edges.
    EXPECT_EQ(s.edges(15, 0), CellEdges{});
    EXPECT_EQ(s.edges(2, 0), CellEdges{});
    EXPECT_EQ(s.edges(5, 7), CellEdges{});
}

TEST(ExportSheetTest, HeaderLineAndNumbers) {
    Project p;
    p.outline.CmB_yoto = UseJimusho;
    p.outline.CmB_SRC = 2;
    p.outline.Et_HoMen = "  12345.67";
    p.outline.Et_Ukai = "3";
    p.outline.Et_Gkai = "0";
    // The area prints with its fraction dropped ("12345.67" becomes "12,345.00"). Under
    // `UseJimusho` the household part stays empty, leaving the trailing spaces.
    EXPECT_EQ(exportHeaderLine(p), "延べ面積: 12,345.00[m2]    Ｓ 3/0    ");
    p.outline.Et_HoMen = "abc";
    EXPECT_EQ(exportHeaderLine(p), "延べ面積: .00[m2]    Ｓ 3/0    ");

    BreakdownLine l;
    l.code = 6210;
    l.su = Currency::fromDouble(0.1);
    l.tan = Currency::fromDouble(12345678.91);
    // The second, empty line still takes a sheet row, so `lastRow` moves to 15.
    const ExportSheet s = exportSheet(p, Discipline::Electrical, {l, BreakdownLine{}});
    EXPECT_EQ(s.sheetName, "電気設備");
    EXPECT_EQ(s.fileName, "Uchiwake_E.xlsx");
    EXPECT_EQ(s.find(0, 2)->text, "電気設備工事");
    EXPECT_EQ(s.find(3, 0)->text, "6210");
    EXPECT_EQ(s.find(3, 4)->text, "0.1");
    // 0.1 x 12,345,678.91 = 1,234,567.891, written without grouping.
    EXPECT_EQ(s.find(3, 5)->text, "1234567.891");
    EXPECT_EQ(s.find(4, 0), nullptr);  // an empty row leaves its cells empty
    EXPECT_EQ(s.find(4, 4), nullptr);
    EXPECT_EQ(s.lastRow, 15);
}

}  // namespace
}  // namespace ravelo
