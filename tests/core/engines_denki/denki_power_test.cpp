// The power and the lighting circuit and outlet sections on hand-filled quantity cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/engines_denki/denki_test_support.h"

namespace ravelo::test {
namespace {

using Codes = std::vector<int>;

// ---- power ---------------------------------------------------------------------------------

TEST(DenkiDou, SwitchOnTheCapacity) {
    struct Case {
        double kw;
        bool on;
        bool runs;
    };
    // 0.1 kW as a Double lies just above the extended 0.1 of the test.
    for (const Case& c : {Case{0.0, true, false}, Case{0.1, true, true}, Case{5.0, false, false},
                          Case{5.0, true, true}}) {
        // Each case uses a fresh bench: rows appear only with the switch on and a capacity above
        // zero, so 0.0 kW and the switched-off 5.0 kW write nothing, while 0.1 kW does.
        DenkiBench t;
        t.p.DenkiRec.DouYouryou = c.kw;
        t.p.DenkiRec.CkDou = c.on;
        DenkiDou(t.run);
        EXPECT_EQ(!t.b.rows().empty(), c.runs) << c.kw << " " << c.on;
    }
}

TEST(DenkiDou, PanelRowLinesAndGroups) {
    DenkiBench t;
    t.p.DenkiRec.DouYouryou = 20;
    t.p.DenkiRec.CkDou = true;
    t.S(41, 0) = 12;  // 8432
    t.S(41, 8) = 1;   // 8442: in the panel row, no line
    t.S(41, 10) = 2;  // 8461
    t.S(42, 0) = 1;   // 6813
    t.S(42, 12) = 1;  // 7002
    t.S(42, 18) = 1;  // 7101
    DenkiDou(t.run);
    const auto& rows = t.b.rows();
    // 8442 gets no line; 7011 and 7111 follow 7002 and 7101 although no cell was typed for them,
    // and 6604 and 6606 close their groups.
    EXPECT_EQ(detailCodes(rows, 6260), (Codes{0, 8431, 8432, 8461, 6813, 6604, 7002, 7011, 7101,
                                              7111, 6606, 6616, 0, 6630, 6640, 6641}));
    const UchiRow& panel = rowOf(rows, 8431, 6260);
    // The panel row 8431 adds the 12 of 8432 and the 1 of 8442: 13 x 800 = 10400, and 13 x 0.125 =
    // 1.625 man-days.
    EXPECT_EQ(kin(panel), 13 * 800);
    EXPECT_DOUBLE_EQ(num(panel[11]), 13 * 0.125);
    const UchiRow& line = rowOf(rows, 8432, 6260);
    ASSERT_EQ(line.size(), 9u);
    // The 8432 line is 9 cells long and carries its count in the name text; its unit and quantity
    // cells are empty, and it keeps only the unit price of 800.
    EXPECT_EQ(line[4].toString(), "            12 組 ････");
    EXPECT_TRUE(line[6].isNull());
    EXPECT_TRUE(line[7].isNull());
    EXPECT_EQ(tan(line), 800);
    // 6604 on 6813 only (8461 is in no group); 6606 on both conduit groups.
    EXPECT_EQ(kin(rowOf(rows, 6604, 6260)), 50);
    EXPECT_EQ(kin(rowOf(rows, 6606, 6260)), 200);
    expectDenkiTotalsAreSums(rows);
}

TEST(DenkiDou, CountsOnlyInTheLastKindsGiveNoLines) {
    DenkiBench t;
    t.p.DenkiRec.DouYouryou = 20;
    t.p.DenkiRec.CkDou = true;
    t.S(41, 7) = 1;
    t.S(41, 9) = 2;
    DenkiDou(t.run);
    EXPECT_EQ(detailCodes(t.b.rows(), 6260), (Codes{0, 8431, 6616, 0, 6630, 6640, 6641}));
    // Counts in columns 7 and 9 alone write no detail line but still reach the panel row: (1 + 2)
    // x 800 = 2400.
    EXPECT_EQ(kin(rowOf(t.b.rows(), 8431, 6260)), 2400);
}

// ---- lighting circuits and outlets ---------------------------------------------------------

TEST(DenkiDento, BothPartsAreWrittenWhenEmpty) {
    DenkiBench t;
    t.p.DenkiRec.CkDento = true;
    DenkiDento(t.run);
    const auto& rows = t.b.rows();
    // Empty cells still write both parts, each with labour row 6616 and total 6630, and 6640 and
    // 6641 close the section.
    EXPECT_EQ(detailCodes(rows, 6270), (Codes{0, 6616, 0, 6630, 0, 0, 6616, 0, 6630, 6640, 6641}));
    EXPECT_EQ(rows[1][4].toString(), "M6480");
    int labour = 0;
    for (const auto& r : rows)
        if (rowKno(r) == 6275) {
            // There are exactly two labour rows (kno 6275), one for each part, and each is 1000
            // with nothing counted.
            ++labour;
            EXPECT_EQ(kin(r), 1000);
        }
    EXPECT_EQ(labour, 2);
    // The first row is the numbered section heading, and rows 1 and 7 carry the labels of the two
    // parts.
    EXPECT_EQ(rows[0][4].toString(), " 1. M6270");
    EXPECT_EQ(rows[7][4].toString(), "M6490");
    expectDenkiTotalsAreSums(rows);
}

TEST(DenkiDento, BoardTextAndCircuitRow) {
    struct Case {
        std::int32_t c0, c1;
        const char* siyo;
    };
    // The board's spec text joins the two counts as "-n" pieces: 2 and 0 give "-2,", 0 and 3 give
    // "-3", and 1 and 1 give "-1,-1". The board is priced at 800 for each board in either cell.
    for (const Case& c : {Case{2, 0, "-2,"}, Case{0, 3, "-3"}, Case{1, 1, "-1,-1"}}) {
        DenkiBench t;
        t.p.DenkiRec.CkDento = true;
        t.S(43, 0) = c.c0;
        t.S(43, 1) = c.c1;
        t.S(43, 14) = 5;
        DenkiDento(t.run);
        const UchiRow& board = rowOf(t.b.rows(), 8483, 6270);
        EXPECT_EQ(board[4].toString(), "M8481");
        EXPECT_EQ(board[5].toString(), c.siyo);  // the master siyo of the test data is empty
        EXPECT_EQ(kin(board), 800 * (c.c0 + c.c1));
        const UchiRow& circuit = rowOf(t.b.rows(), 7261, 6270);
        // The five circuits of S(43,14) go into the spec text and are priced as one lump of 4000,
        // with 5 x 0.125 = 0.625 man-days.
        EXPECT_EQ(circuit[5].toString(), "1P15A×5個 相当");
        EXPECT_EQ(circuit[6].toString(), "式");
        EXPECT_EQ(su(circuit), 1);
        EXPECT_EQ(tan(circuit), 4000);
        EXPECT_DOUBLE_EQ(num(circuit[11]), 0.625);
    }
}

TEST(DenkiDento, DwellingPartCodesAndCatalogueRows) {
    for (int sinya : {0, 1}) {
        DenkiBench t;
        t.p.DenkiRec.CkDento = true;
        t.p.SinyaDen = sinya;
        t.S(43, 8) = 1;   // 7061 common
        t.S(29, 0) = 1;   // 7351 / 7341
        t.S(28, 3) = 2;   // 6701
        t.S(28, 0) = 1;   // 7061 dwellings
        t.S(29, 10) = 3;  // 7261
        t.S(29, 5) = 4;   // 1111
        t.S(29, 7) = 2;   // 7270
        DenkiDento(t.run);
        const auto& rows = t.b.rows();
        // SinyaDen picks the first dwelling code: 7341 when it is set, 7351 otherwise.
        const int first = sinya ? 7341 : 7351;
        // 7071 and 6606 follow 7061 in both parts and 6604 follows 6701; the common part's single
        // 7061 is the only item behind the first labour row's 0.125.
        EXPECT_EQ(detailCodes(rows, 6270),
                  (Codes{0,    7061, 7071, 6606, 6616, 0,    6630, 0, 0,    first, 6701, 6604,
                         7061, 7071, 6606, 7261, 1111, 7270, 6616, 0, 6630, 6640,  6641}));
        // The catalogue row 1111 has 13 cells, while 7270 after it has 12.
        const UchiRow& c1111 = rowOf(rows, 1111, 6270);
        ASSERT_EQ(c1111.size(), 13u);
        EXPECT_EQ(c1111[6].toString(), "個");
        EXPECT_EQ(kin(c1111), 4 * 40000);  // 50000 x 0.8
        const UchiRow& c7270 = rowOf(rows, 7270, 6270);
        ASSERT_EQ(c7270.size(), 12u);
        EXPECT_EQ(c7270[6].toString(), "m");  // the unit of the material row before
        // The second labour row counts the dwelling part only: 7351 1, 6701 2, 7061 1, 7261 3
        // at 0.125, and the catalogue rows 4 and 2 at 0.5.
        std::vector<double> manDays;
        for (const auto& r : rows)
            if (rowKno(r) == 6275) manDays.push_back(num(r[11]));
        ASSERT_EQ(manDays.size(), 2u);
        EXPECT_DOUBLE_EQ(manDays[0], 0.125);
        EXPECT_DOUBLE_EQ(manDays[1], 7 * 0.125 + 6 * 0.5);
        expectDenkiTotalsAreSums(rows);
    }
}

}  // namespace
}  // namespace ravelo::test
