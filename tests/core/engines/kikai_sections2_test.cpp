// Sections of the housing mechanical run: drainage inside and outside the building, gas, indoor
// fire hydrants and standpipe, air conditioning and ventilation, each written on a hand-made
// quantities table. Amounts: master price 1000 x factor 0.8 = 800 a unit, labour 0.125 a unit;
// catalogue 50000 x 0.8 = 40000 a set, labour 0.5.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/autoset/autoset.h"
#include "tests/core/engines/kikai_test_support.h"

using namespace ravelo;
using namespace ravelo::test;

namespace {

using CK = std::vector<std::pair<int, int>>;

// Expected values of one row: code, kno, su, kin (yen, may carry decimals) and nin.
struct R {
    int code, kno;
    double su, kin, nin;
};
constexpr double kNone = -1;  // the field is not checked (or empty)

// Compares the rows of a section (kno within [first, last], page-fill rows excluded: they follow
// the total) with `expected`, in order.
void expectRows(const std::vector<UchiRow>& rows, int first, int last,
                const std::vector<R>& expected) {
    // The pointers point into `rows`, which is only read here, so they stay valid until the
    // comparison loop ends.
    std::vector<const UchiRow*> got;
    // Once the total row of the range is taken, later rows are skipped even when their kno is
    // still in range. The page-fill rows that come after a total are therefore not compared.
    bool afterTotal = false;
    for (const auto& r : rows) {
        const int k = rowKno(r);
        // The total row itself is kept: it is pushed before `afterTotal` is set. The expected
        // lists below each end with it.
        if (k < first || k > last || afterTotal) continue;
        got.push_back(&r);
        if (k % 10 == rkTotal) afterTotal = true;
    }
    // Inside this void helper, ASSERT_EQ returns from the helper only. On a size mismatch the
    // row-by-row comparison is skipped and the calling test goes on to its next check.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const UchiRow& r = *got[i];
        const R& e = expected[i];
        // The index is part of the message because codes repeat within a section, such as
        // 1191/1192 and 681 in the hydrant section.
        std::ostringstream where;
        where << "row " << i << " code " << e.code;
        EXPECT_EQ(rowCode(r), e.code) << where.str();
        EXPECT_EQ(rowKno(r), e.kno) << where.str();
        // su, kin and nin are read from columns 7, 9 and 11. su and kin are compared exactly, so a
        // fractional kin such as 12500.625 must match to the last digit.
        if (e.su != kNone) {
            EXPECT_EQ(num(r.at(7)), e.su) << where.str();
        }
        if (e.kin != kNone) {
            EXPECT_EQ(num(r.at(9)), e.kin) << where.str();
        }
        if (e.nin != kNone) {
            // Man-days are sums of multiples of 0.125, such as 21 x 0.125 = 2.625. They are
            // compared within 1e-9 after conversion to float.
            EXPECT_NEAR(r.at(11).toFloat(), e.nin, 1e-9) << where.str();
        }
    }
}

// A detail row without an amount check (headings, blanks, sub-headings).
R plain(int code, int kno) {
    // All three amount fields get the kNone sentinel, so only code and kno are checked for this
    // row.
    return {code, kno, kNone, kNone, kNone};
}

// Collects (code, su) in row order for rows whose kno equals `kno` exactly and whose code lies in
// [from, to] inclusive. su from column 7 is cut to int, so a fractional quantity would lose its
// decimals. The result is empty when nothing matches.
std::vector<std::pair<int, int>> codeAndSu(const std::vector<UchiRow>& rows, int kno, int from,
                                           int to) {
    std::vector<std::pair<int, int>> out;
    for (const auto& r : rows)
        if (rowKno(r) == kno && rowCode(r) >= from && rowCode(r) <= to)
            out.emplace_back(rowCode(r), static_cast<int>(yen(r[7])));
    return out;
}

}  // namespace

// ---- drainage -------------------------------------------------------------------------------

TEST(KikaiHaisui, InsideTheBuildingRowByRow) {
    SectionBench t;
    TKyuhai& k = t.p.KyuhaiRec;
    // With CkHaisui set, one call to KikaiHaisui writes both the indoor section (28xx) and the
    // outdoor section (27xx). The outdoor tests below also call KikaiHaisui.
    k.CkHaisui = true;
    k.HaiHosiki = 0;
    k.GouKeito = 1;
    t.p.outline.Label_ko = "12";
    t.S(SuryoHaisui2, 19) = 2;   // one waste-water pump set
    t.S(SuryoHaisui2, 17) = 10;  // its discharge pipe
    // At 800 a unit this gives 18 x 800 = 14400 and 18 x 0.125 = 2.25 man-days on row 1367.
    t.S(SuryoHaisui2, 5) = 18;   // fire-resistant stack
    t.S(SuryoHaisui3, 10) = 6;
    t.S(SuryoHaisui1, 1) = 21;
    t.S(SuryoHaisui1, 2) = 93;
    t.S(SuryoHaisui1, 5) = 8;
    t.S(SuryoHaisui1, 6) = 60;
    // The run reads the quantity cells set above through `t.run` and writes its rows into `t.b`.
    KikaiHaisui(t.run);
    const auto& rows = t.b.rows();

    // Each material row is su x 800 and su x 0.125: 21 gives 16800 and 2.625 on row 1303, 93 gives
    // 74400 and 11.625 on row 1304.
    expectRows(rows, 2800, 2809,
               {
                   plain(280, 2801),
                   plain(0, 2802),
                   {3211, 2802, 2, 1600, 0.25},
                   // The pump's fitting labour: 20000 x 0.25, and these man-days only here.
                   {681, 2803, 1, 5000, 0.25},
                   {1145, 2802, 10, 8000, 1.25},
                   {1151, 2802, 1, 1000, kNone},
                   {1152, 2802, 1, 1000, kNone},
                   {1303, 2802, 21, 16800, 2.625},
                   {1304, 2802, 93, 74400, 11.625},
                   {1307, 2802, 8, 6400, 1},
                   {1308, 2802, 60, 48000, 7.5},
                   {1321, 2802, 1, 18200, kNone},
                   {1322, 2802, 1, 18200, kNone},
                   {1367, 2802, 18, 14400, 2.25},
                   {1371, 2802, 1, 1800, kNone},
                   {1372, 2802, 1, 1800, kNone},
                   {1381, 2802, 6, 4800, 0.75},
                   {1382, 2802, 2, 1600, 0.25},
                   {1383, 2802, 1, 200, kNone},
                   {1385, 2802, 12, 9600, 1.5},
                   {1389, 2802, 2, 1600, 0.25},
                   // 229400 x 0.03 -> 7000; 234400 to the next thousand and 7000 more.
                   {650, 2802, 1, 7600, kNone},
                   plain(0, 2802),
                   // 29 man-days of the piping (without the pump's 0.25).
                   {660, 2805, 1, 580000, 29},
                   {690, 2802, 1, 29000, kNone},
                   {730, 2802, 1, 12000, kNone},
                   {740, 2802, 1, 5000, kNone},
                   {760, 2802, 1, 35000, kNone},
                   {770, 2802, 1, 54000, kNone},
                   plain(0, 2806),
                   {280, 2807, 1, 957000, kNone},
               });
    // SuryoHaisui3 cell 20 is left at 0 here, and no 710 row appears. The next test sets that cell
    // to 30 and gets one.
    EXPECT_TRUE(rowsWithCode(rows, 710, 2802, 2802).empty());
    // Checks that the written total rows match the sums of their rows. This covers the 957000
    // section total.
    expectTotalsAreSums(rows);
    // The drainage run reports a single progress step, 50.
    EXPECT_EQ(t.progress, (std::vector<int>{50}));
}

TEST(KikaiHaisui, RowsWrittenWithoutQuantitiesAndTheLumpSum) {
    // Separate stacks 2 + 1, a dwelling count that is no number, cast-iron stack length for 710.
    SectionBench t;
    TKyuhai& k = t.p.KyuhaiRec;
    k.CkHaisui = true;
    // HaiHosiki 1 with OsuiKeito 1 and ZatuKeito 0: rows 1382 and 1389 both come out at 3 below.
    // In the previous test with HaiHosiki 0 they were 2.
    k.HaiHosiki = 1;
    k.OsuiKeito = 1;
    k.ZatuKeito = 0;
    // A dwelling label that is not a number gives row 1385 su 0. In the previous test the label
    // "12" gave 1385 su 12 and 9600 yen.
    t.p.outline.Label_ko = "--";
    t.S(SuryoHaisui3, 20) = 30;
    KikaiHaisui(t.run);
    const auto& rows = t.b.rows();
    // No pump: no 681; the always-rows with their quantities (0 where there is none).
    EXPECT_TRUE(rowsWithCode(rows, 681, 2803, 2803).empty());
    // These rows are written even when their quantity is 0, as 1381 and 1385 show here.
    EXPECT_EQ(
        codeAndSu(rows, 2802, 1381, 1389),
        (std::vector<std::pair<int, int>>{{1381, 0}, {1382, 3}, {1383, 1}, {1385, 0}, {1389, 3}}));
    // 710 on the insulation price: Round(1000 x 0.8) x 30 = 24000.
    auto lump = rowsWithCode(rows, 710, 2802, 2802);
    ASSERT_EQ(lump.size(), 1u);
    EXPECT_EQ(yen(lump[0]->at(9)), 24000);
    // Column 6 holds the unit text, here the lump-sum unit.
    EXPECT_EQ(lump[0]->at(6).toString(), "式");
}

TEST(KikaiHaisui, LumpSumWithAMissingPriceIsStillWritten) {
    SectionBench t;
    t.p.KyuhaiRec.CkHaisui = true;
    t.S(SuryoHaisui3, 20) = 30;
    // `anyMaster({5358})` is given code 5358, and this test expects a not-found failure for that
    // code. The lump-sum row 710 then has no insulation price to multiply.
    UchiBuilder b{Discipline::Mechanical, anyMaster({5358}), anyCatalogue()};
    b.prices = samplePrices();
    // The run is built on this local builder, so rows land in `b`, not `t.b`. The lambda drops the
    // progress steps.
    KikaiRun run{t.p, b, [](int) {}};
    KikaiHaisui(run);
    auto lump = rowsWithCode(b.rows(), 710, 2802, 2802);
    ASSERT_EQ(lump.size(), 1u);
    // With the price missing, 0 x 30 = 0 is raised to the 1000 yen floor instead of dropping the
    // row.
    EXPECT_EQ(yen(lump[0]->at(9)), 1000);  // counted at 0, floor 1000
    // Exactly one not-found message is recorded for 5358, even though the row is still written.
    EXPECT_EQ(std::count(b.failures().begin(), b.failures().end(),
                         "材料ﾌｧｲﾙ Code= 5358 が見つかりません"),
              1);
}

TEST(KikaiHaisuiGai, OutdoorDrainageRowByRow) {
    SectionBench t;
    TKyuhai& k = t.p.KyuhaiRec;
    k.CkHaisui = true;
    // OsMas and UsMas 6 give the catch-basin split 3/2/1 for soil and 5/1 for rain, as the count
    // table in the next test also shows for 6.
    k.OsMas = 6;
    k.UsMas = 6;
    k.KoMas = 0;
    // KoMas 0 with a non-zero KoMasHi gives the connection rows 2161 and 2163 below.
    k.KoMasHi = 500000;
    // OsNaga + UsNaga = 53 m gives row 670 at 7000 x 53 = 371000.
    k.OsNaga = 30;
    k.UsNaga = 23;
    t.S(SuryoHaisui1, 13) = 30;
    t.S(SuryoHaisui2, 11) = 10;
    t.S(SuryoHaisui2, 12) = 14;
    KikaiHaisui(t.run);
    const auto& rows = t.b.rows();
    // Labour row 660 carries 8.25 man-days: 3.75 + 0.375 + 0.25 + 0.125 + 1.25 + 1.75 + 0.625 +
    // 0.125. Priced at 20000 this is 165000.
    expectRows(rows, 2700, 2709,
               {
                   plain(270, 2701),
                   plain(0, 2702),
                   {1339, 2702, 30, 24000, 3.75},
                   {1351, 2702, 1, 3000, kNone},
                   {1352, 2702, 1, 3000, kNone},
                   {2141, 2702, 3, 2400, 0.375},
                   {2142, 2702, 2, 1600, 0.25},
                   {2143, 2702, 1, 800, 0.125},
                   plain(0, 2702),
                   {1337, 2702, 10, 8000, 1.25},
                   {1338, 2702, 14, 11200, 1.75},
                   {1351, 2702, 1, 2400, kNone},
                   {1352, 2702, 1, 2400, kNone},
                   {2151, 2702, 5, 4000, 0.625},
                   {2152, 2702, 1, 800, 0.125},
                   {2161, 2702, 1, 800, kNone},
                   {2163, 2702, 1, 800, kNone},
                   {650, 2702, 1, 2800, kNone},
                   plain(0, 2702),
                   {660, 2705, 1, 165000, 8.25},
                   {670, 2702, 1, 371000, kNone},  // 7000 x (30 + 23)
                   {730, 2702, 1, 3000, kNone},
                   {740, 2702, 1, 1000, kNone},
                   {760, 2702, 1, 24000, kNone},
                   {770, 2702, 1, 38000, kNone},
                   plain(0, 2706),
                   {270, 2707, 1, 670000, kNone},
               });
    // Finds the heading row (kno 2701) and reads column 4 of the row right after it. That row must
    // be the first sub-heading, in parentheses.
    EXPECT_EQ(
        rows[static_cast<size_t>(std::find_if(rows.begin(), rows.end(),
                                              [](const UchiRow& r) { return rowKno(r) == 2701; }) -
                                 rows.begin() + 1)][4]
            .toString(),
        "(雑汚水排水)");
    expectTotalsAreSums(rows);
}

// Each case sets the same count k for soil and rain catch basins. In every listed case with k > 0
// the counts per code add up to k: for k = 9, soil 5 + 3 + 1 and rain 6 + 2 + 1.
TEST(KikaiHaisuiGai, CatchBasinsByCount) {
    using CS = std::vector<std::pair<int, int>>;
    struct Case {
        int k;
        CS soil, rain;
    };
    const Case cases[] = {
        {0, {}, {}},
        {-2, {}, {}},
        {1, {{2142, 1}}, {{2152, 1}}},
        {2, {{2141, 1}, {2142, 1}}, {{2151, 1}, {2152, 1}}},
        {3, {{2141, 2}, {2142, 1}}, {{2151, 2}, {2152, 1}}},
        {4, {{2141, 3}, {2142, 1}}, {{2151, 3}, {2152, 1}}},
        {5, {{2141, 3}, {2142, 2}}, {{2151, 3}, {2152, 2}}},
        {6, {{2141, 3}, {2142, 2}, {2143, 1}}, {{2151, 5}, {2152, 1}}},
        {9, {{2141, 5}, {2142, 3}, {2143, 1}}, {{2151, 6}, {2152, 2}, {2153, 1}}},
        {15, {{2141, 9}, {2142, 4}, {2143, 2}}, {{2151, 10}, {2152, 4}, {2153, 1}}},
        {25, {{2141, 15}, {2142, 8}, {2143, 2}}, {{2151, 17}, {2152, 6}, {2153, 2}}},
    };
    // A fresh bench for each case, so rows from one case cannot leak into the next.
    for (const Case& c : cases) {
        SectionBench t;
        t.p.KyuhaiRec.CkHaisui = true;
        t.p.KyuhaiRec.OsMas = c.k;
        t.p.KyuhaiRec.UsMas = c.k;
        KikaiHaisui(t.run);
        EXPECT_EQ(codeAndSu(t.b.rows(), 2702, 2141, 2143), c.soil) << c.k;
        EXPECT_EQ(codeAndSu(t.b.rows(), 2702, 2151, 2153), c.rain) << c.k;
    }
}

TEST(KikaiHaisuiGai, ConnectionAndFixedRowsByTheirConditions) {
    struct Case {
        int koMas, koMasHi, osNaga, usNaga;
        bool connection, fixed;
    };
    // In these cases the connection rows appear only with KoMas 0 and KoMasHi non-zero. Row 670
    // appears once either pipe length, OsNaga or UsNaga, is above 0.
    for (const Case c : {Case{0, 1, 0, 0, true, false}, Case{1, 500000, 5, 0, false, true},
                         Case{0, 0, 0, 7, false, true}}) {
        SectionBench t;
        TKyuhai& k = t.p.KyuhaiRec;
        k.CkHaisui = true;
        k.KoMas = c.koMas;
        k.KoMasHi = c.koMasHi;
        k.OsNaga = c.osNaga;
        k.UsNaga = c.usNaga;
        KikaiHaisui(t.run);
        const auto& rows = t.b.rows();
        EXPECT_EQ(rowsWithCode(rows, 2161, 2702, 2702).size(), c.connection ? 1u : 0u);
        EXPECT_EQ(rowsWithCode(rows, 2163, 2702, 2702).size(), c.connection ? 1u : 0u);
        EXPECT_EQ(rowsWithCode(rows, 670, 2702, 2702).size(), c.fixed ? 1u : 0u);
        // No 690 and no 681 outdoors; the sub-headings always.
        EXPECT_TRUE(rowsWithCode(rows, 690, 2700, 2709).empty());
        EXPECT_TRUE(rowsWithCode(rows, 681, 2700, 2709).empty());
        // At least three rows with code 0 (blank rows and sub-headings) are written in 2702
        // whatever the case.
        EXPECT_EQ(rowsWithCode(rows, 0, 2702, 2702).size() >= 3, true);
    }
    // The switch off: neither section, no progress step of its own.
    SectionBench t;
    KikaiHaisui(t.run);
    EXPECT_TRUE(t.b.rows().empty());
    EXPECT_TRUE(t.progress.empty());
}

// ---- gas -------------------------------------------------------------------------------------

TEST(KikaiGas, RowByRow) {
    SectionBench t;
    TKyuhai& k = t.p.KyuhaiRec;
    k.CkGas = true;
    // GasRyo is 100 here. The guard test below shows that 10 writes nothing while 11 writes the
    // section.
    k.GasRyo = 100;
    k.GasSyu = 0;
    k.GHikiKei = 3;
    // The gas labour row is 662 on kno 2904 and is priced with NinTan662, not with the bench's 660
    // price.
    t.p.NinTan662 = 25000;
    // Setting parameter 780 to 0.01 brings in row 780, here 7000 yen.
    t.b.prices.UchiParam[780] = 0.01;
    t.S(SuryoGas1, 11) = 20;
    t.S(SuryoGas1, 3) = 55;
    t.S(SuryoGas1, 20) = 15;
    t.S(SuryoGas2, 3) = 2;
    t.S(SuryoGas2, 11) = 12;
    // Five fitting cells of 12 each give the six 2351 to 2382 rows at 12 x 800 = 9600. Column 1
    // feeds both 2371 and 2372.
    for (int c : {1, 7, 8, 9, 10}) t.S(SuryoGas3, c) = 12;
    KikaiGas(t.run);
    const auto& rows = t.b.rows();
    // Row 662 adds up 17.875 man-days: 1.75 + 6.875 + 0.25 + 6 x 1.5.
    expectRows(rows, 2900, 2909,
               {
                   plain(290, 2901),
                   plain(0, 2902),
                   {1201, 2902, 20, 16000, 1.75},  // labour 0.7 x 0.125 a metre
                   {1211, 2902, 1, 2000, kNone},
                   {1212, 2902, 1, 2000, kNone},
                   {1143, 2902, 55, 44000, 6.875},
                   {1151, 2902, 1, 5500, kNone},
                   {1152, 2902, 1, 5500, kNone},
                   {2343, 2902, 2, 1600, 0.25},
                   {2351, 2902, 12, 9600, 1.5},
                   {2361, 2902, 12, 9600, 1.5},
                   {2371, 2902, 12, 9600, 1.5},
                   {2372, 2902, 12, 9600, 1.5},
                   {2381, 2902, 12, 9600, 1.5},
                   {2382, 2902, 12, 9600, 1.5},
                   {650, 2902, 1, 4800, kNone},
                   plain(0, 2902),
                   {662, 2904, 1, 447000, 17.875},  // Ceil(25000 x 17.875) = 446875
                   {690, 2902, 1, 22000, kNone},
                   {670, 2902, 1, 105000, kNone},
                   {730, 2902, 1, 7000, kNone},
                   {740, 2902, 1, 3000, kNone},
                   {780, 2902, 1, 7000, kNone},
                   {760, 2902, 1, 29000, kNone},
                   {770, 2902, 1, 46000, kNone},
                   plain(0, 2906),
                   {290, 2907, 1, 805000, kNone},
               });
    // Column 10 is the per-unit labour: 0.7 x 0.125 = 0.0875 for this pipe, so 20 m give 1.75.
    EXPECT_DOUBLE_EQ(rowsWithCode(rows, 1201, 2902, 2902)[0]->at(10).toFloat(), 0.0875);
    // Gas writes its labour on row 662 only, so no 660 row appears anywhere in 2900 to 2909.
    EXPECT_TRUE(rowsWithCode(rows, 660, 2900, 2909).empty());
    expectTotalsAreSums(rows);
}

TEST(KikaiGas, ServiceItemByBore) {
    struct Case {
        int gasSyu, g, code;  // 0: no service item
    };
    // The service item depends on both fields. Bore 3 gives none, bore 4 gives 2302 only with
    // GasSyu 1, bores 8 and 11 both give 2306, and GasSyu 2 gives none even at bore 8.
    const Case cases[] = {{0, 3, 0},    {1, 3, 0},    {0, 4, 0},     {1, 4, 2302},
                          {0, 5, 2303}, {1, 5, 2303}, {0, 6, 2304},  {1, 7, 2305},
                          {0, 8, 2306}, {1, 8, 2306}, {0, 11, 2306}, {2, 8, 0}};
    for (const Case& c : cases) {
        SectionBench t;
        t.p.KyuhaiRec.CkGas = true;
        t.p.KyuhaiRec.GasRyo = 11;
        t.p.KyuhaiRec.GasSyu = c.gasSyu;
        t.p.KyuhaiRec.GHikiKei = c.g;
        KikaiGas(t.run);
        const auto items = codeAndSu(t.b.rows(), 2902, 2300, 2306);
        // Code 0 in the table means no row in 2300 to 2306. Otherwise exactly one row with su 1.
        if (c.code == 0) {
            EXPECT_TRUE(items.empty()) << c.gasSyu << " " << c.g;
        } else {
            EXPECT_EQ(items, (std::vector<std::pair<int, int>>{{c.code, 1}}))
                << c.gasSyu << " " << c.g;
        }
    }
}

TEST(KikaiGas, SwitchAndGuards) {
    // Two guards: the switch on with GasRyo 10, and a large GasRyo with the switch off. Neither
    // writes a row or moves OhMokuNo from 0.
    for (auto [ck, ryo] : {std::pair{true, 10}, std::pair{false, 5000}}) {
        SectionBench t;
        t.p.KyuhaiRec.CkGas = ck;
        t.p.KyuhaiRec.GasRyo = ryo;
        t.S(SuryoGas1, 1) = 10;
        KikaiGas(t.run);
        EXPECT_TRUE(t.b.rows().empty());
        EXPECT_EQ(t.b.OhMokuNo, 0);
    }
    // No pipe amounts: no derived rows; no town-gas service cell: no 670.
    SectionBench t;
    t.p.KyuhaiRec.CkGas = true;
    t.p.KyuhaiRec.GasRyo = 11;
    KikaiGas(t.run);
    // With no pipe quantities, the rows derived from them and row 670 are all left out.
    for (int code : {1211, 1212, 1151, 1152, 1225, 1226, 1054, 670})
        EXPECT_TRUE(rowsWithCode(t.b.rows(), code, 2902, 2902).empty()) << code;
    // The labour row is still written with no man-days, at the 1000 yen floor.
    EXPECT_EQ(yen(rowsWithCode(t.b.rows(), 662, 2904, 2904)[0]->at(9)), 1000);
}

// ---- fire hydrants and standpipe ----------------------------------------------------------------

TEST(KikaiONai, RowByRowEachManDayPricedOnce) {
    SectionBench t;
    // 20001 is used instead of 20000 so that rounding shows: 0.125 x 20001 = 2500.125 becomes 2501
    // on the pump's 681 row.
    t.p.NinTan660 = 20001;
    TKyuhai& k = t.p.KyuhaiRec;
    k.CkONai = true;
    // XBox 5 matches the 2 + 2 + 1 boxes below. Their 681 row carries 5 x 0.125 = 0.625 man-days
    // and 12500.625 yen, left unrounded.
    k.XBox = 5;
    k.XSBox10 = 2;
    k.XSBox11 = 1;
    k.XKeito = 1;
    // XPumpCode picks the pump row's code, here 3234.
    t.p.XPumpCode = 3234;
    // SuryoShoka cell 0 is read as the riser bore (65 selects 1182 and 1146). Cells 1 to 3 give
    // the quantities 40, 12 and 8.
    t.S(SuryoShoka, 0) = 65;
    t.S(SuryoShoka, 1) = 40;
    t.S(SuryoShoka, 2) = 12;
    t.S(SuryoShoka, 3) = 8;
    KikaiONai(t.run);
    const auto& rows = t.b.rows();
    // Row 660 holds 8.25 man-days x 20001 = 165008.25. The written 165000 and the gas 447000 both
    // agree with rounding to the nearest thousand.
    expectRows(rows, 3100, 3109,
               {
                   plain(310, 3101),
                   plain(0, 3102),
                   {3711, 3102, 1, 800, kNone},
                   {3721, 3102, 1, 800, kNone},
                   {3234, 3102, 1, 800, 0.125},
                   {681, 3103, 1, 2501, 0.125},  // Ceil(20001 x 0.125)
                   {3741, 3102, 2, 1600, 0.25},
                   {3742, 3102, 2, 1600, 0.25},
                   {3731, 3102, 1, 800, 0.125},
                   {681, 3103, 1, 12500.625, 0.625},  // the boxes only, not rounded
                   plain(0, 3102),
                   {1182, 3102, 12, 9600, 1.5},
                   {1191, 3102, 1, 1200, kNone},
                   {1192, 3102, 1, 1200, kNone},
                   {1142, 3102, 2, 1600, 0.25},
                   {1144, 3102, 8, 6400, 1},
                   {1146, 3102, 40, 32000, 5},
                   {1191, 3102, 1, 5000, kNone},
                   {1192, 3102, 1, 5000, kNone},
                   {1992, 3102, 2, 1600, 0.25},
                   {2076, 3102, 2, 1600, 0.25},
                   // KinBaseB 65200 -> 2000; 86601.625 brought up by 1000 - 602.
                   {650, 3102, 1, 2398, kNone},
                   plain(0, 3102),
                   {660, 3105, 1, 165000, 8.25},  // Ceil(20001 x 8.25) = 165009
                   {690, 3102, 1, 8000, kNone},
                   {730, 3102, 1, 4000, kNone},
                   {750, 3102, 1, 30000, kNone},  // 8660 rounds to 9000, below the floor of 30000
                   {740, 3102, 1, 2000, kNone},
                   {760, 3102, 1, 12000, kNone},
                   {770, 3102, 1, 19000, kNone},
                   plain(0, 3106),
                   {310, 3107, 1, 328999.625, kNone},
               });
    // The section total 328999.625 keeps the fractions of the unrounded 681 and 650 rows, and the
    // sum check still has to hold.
    expectTotalsAreSums(rows);
}

TEST(KikaiONai, CodesByRiserBore) {
    struct Case {
        int bore, branch, riser;
    };
    // The bore chooses the pair of codes: up to 50 gives 1181/1145, 51 to 65 gives 1182/1146, 66
    // to 80 gives 1183/1147. The negative bore -5 also falls to 1183/1147.
    for (const Case c :
         {Case{0, 1181, 1145}, Case{50, 1181, 1145}, Case{51, 1182, 1146}, Case{65, 1182, 1146},
          Case{66, 1183, 1147}, Case{80, 1183, 1147}, Case{-5, 1183, 1147}}) {
        SectionBench t;
        t.p.KyuhaiRec.CkONai = true;
        t.S(SuryoShoka, 0) = c.bore;
        KikaiONai(t.run);
        const auto& rows = t.b.rows();
        // Written without a test, with su 0 when their cells are 0; so are the derived rows.
        ASSERT_EQ(rowsWithCode(rows, c.branch, 3102, 3102).size(), 1u) << c.bore;
        ASSERT_EQ(rowsWithCode(rows, c.riser, 3102, 3102).size(), 1u) << c.bore;
        // Only the bore cell is set, so the riser row is written with su 0.
        EXPECT_EQ(yen(rowsWithCode(rows, c.riser, 3102, 3102)[0]->at(7)), 0);
        EXPECT_EQ(rowsWithCode(rows, 1191, 3102, 3102).size(), 2u);
        // No hydrant-only boxes: no 3741.
        EXPECT_TRUE(rowsWithCode(rows, 3741, 3102, 3102).empty());
    }
}

TEST(KikaiRen, StandpipeOutletsAndTheSwitch) {
    struct Case {
        bool oNai;
        int box10, box11;
        CK equipment;  // after the blank row under the heading, up to the 681 row
    };
    // With CkONai off, the standpipe section also writes 3711, 3721 and 3751. With it on, only
    // 3752 (while XSBox11 is non-zero), 3761 and 3732 stay.
    const Case cases[] = {
        {false,
         2,
         1,
         {{3711, 3202}, {3721, 3202}, {3751, 3202}, {3752, 3202}, {3761, 3202}, {3732, 3202}}},
        {true, 2, 1, {{3752, 3202}, {3761, 3202}, {3732, 3202}}},
        {true, 2, 0, {{3761, 3202}, {3732, 3202}}},
    };
    for (const Case& c : cases) {
        SectionBench t;
        TKyuhai& k = t.p.KyuhaiRec;
        k.CkRen = true;
        k.CkONai = c.oNai;
        k.XSBox10 = c.box10;
        k.XSBox11 = c.box11;
        k.XSKeito = 1;
        t.S(SuryoShoka, 11) = 34;
        t.S(SuryoShoka, 12) = 20;
        t.S(SuryoShoka, 13) = 5;
        KikaiRen(t.run);
        const auto& rows = t.b.rows();
        // The expected rows are heading, blank row, the case's equipment, then the fixed remainder
        // ending in the total 3207.
        CK expected = {{320, 3201}, {0, 3202}};
        expected.insert(expected.end(), c.equipment.begin(), c.equipment.end());
        const CK rest = {{681, 3203},  {0, 3202},    {1184, 3202}, {1191, 3202}, {1192, 3202},
                         {1142, 3202}, {1162, 3202}, {1164, 3202}, {1191, 3202}, {1192, 3202},
                         {1992, 3202}, {2076, 3202}, {650, 3202},  {0, 3202},    {660, 3205},
                         {690, 3202},  {730, 3202},  {740, 3202},  {760, 3202},  {770, 3202},
                         {0, 3206},    {320, 3207}};
        expected.insert(expected.end(), rest.begin(), rest.end());
        // No page fill of its own: the total is the last row.
        EXPECT_EQ(codesOf(rows, 0, 9999), expected) << c.oNai << " " << c.box11;
        // Row 3761 takes its su from XSBox10, here 2.
        EXPECT_EQ(yen(rowsWithCode(rows, 3761, 3202, 3202)[0]->at(7)), 2);
        // fillCounter equals the number of rows written, which fits no page-fill rows being added
        // after the total.
        EXPECT_EQ(t.b.fillCounter, static_cast<int>(rows.size()));
    }
    // No outlet boxes up to the 10th floor: no section, even with the work item set.
    SectionBench t;
    t.p.KyuhaiRec.CkRen = true;
    t.p.KyuhaiRec.XSBox11 = 3;
    KikaiRen(t.run);
    EXPECT_TRUE(t.b.rows().empty());
}

// The hydrant and standpipe risers the fire rule gives a long, narrow housing block are priced
// whole. Short side 5 m, eight storeys of 2.9 m, 1F of 3,000 m2 and 2F to 8F of 3,500 m2: the upper
// floors are Ceil(3,500 x 1.08 / 5) = 756 m long, Ceil(756 / 37) = 21 hydrants and
// Ceil(756 / 74) = 11 outlets a floor; the 65 mm riser Ceil(21 x (8 x 2.9 + 7)) = Ceil(634.2) = 635
// m (with the length factor 1); a valve and a set of fittings for each riser.
TEST(KikaiONai, TheRisersOfALongNarrowBlockArePricedAsTheRuleGivesThem) {
    SectionBench t;
    t.p.outline.CmB_yoto = UseJutaku;
    t.p.outline.Et_TanHen = "5";
    t.p.outline.Et_HoMen = "27500";
    t.p.outline.Et_Ukai = "8";
    t.p.outline.Et_Gkai = "0";
    GridData& g = t.p.MutiMOGrid1;
    // Row 0 of the grid is not filled here. Rows 1 to 8 are the floors: column 0 the label, column
    // 1 the storey height, column 13 the floor area.
    g.setRowCount(9);
    for (int r = 1; r <= 8; ++r) {
        g.setCell(0, r, std::to_string(r) + "F");
        g.setCell(1, r, "2.9");
        g.setCell(13, r, r == 1 ? "3000" : "3500");
    }
    TKyuhai& k = t.p.KyuhaiRec;
    k.CkONai = true;
    k.CkRen = true;
    FailureList failures;
    // CalcShoka runs before both sections. The test sets no quantity cell of its own, so the
    // counts checked below come from what CalcShoka derives from the outline and grid.
    CalcShoka(t.p, nullptr, failures);
    KikaiONai(t.run);
    KikaiRen(t.run);
    const auto& rows = t.b.rows();
    // 1142 gets 21 hydrants and 1146 gets the 635 m riser worked out above.
    EXPECT_EQ(codeAndSu(rows, 3102, 1142, 1147), (CK{{1142, 21}, {1144, 243}, {1146, 635}}));
    // One valve (1992) and one set of fittings (2076) for each of the 21 risers.
    EXPECT_EQ(codeAndSu(rows, 3102, 1992, 2076), (CK{{1992, 21}, {2076, 21}}));
    // In the standpipe section 11 outlets a floor give 1142, 3761, 1992 and 2076 each su 11.
    EXPECT_EQ(codeAndSu(rows, 3202, 1142, 1142), (CK{{1142, 11}}));
    EXPECT_EQ(codeAndSu(rows, 3202, 3761, 3761), (CK{{3761, 11}}));
    EXPECT_EQ(codeAndSu(rows, 3202, 1992, 2076), (CK{{1992, 11}, {2076, 11}}));
}

// ---- air conditioning and ventilation ----------------------------------------------------------

TEST(KikaiReidanbo, RowByRowWithTheLengthFactorBackTo1) {
    SectionBench t;
    // Parameter 593 is set to 1.1 before the run. After the run it reads 1.0, checked near the end
    // of this test.
    t.b.prices.UchiParam[593] = 1.1;  // the grid's factor does not reach this group
    t.S(SuryoKucho2, 18) = 3;
    // SuryoKucho1 cells 1 and 3 give catalogue sets 9312 (2) and 9314 (1) at 40000 each and 0.5
    // man-days a set. Their 681 row takes 1.5 man-days.
    t.S(SuryoKucho1, 1) = 2;
    t.S(SuryoKucho1, 3) = 1;
    t.S(SuryoKucho5, 10) = 15;
    t.S(SuryoKucho5, 11) = 7;
    t.S(SuryoKucho5, 6) = 28;
    t.S(SuryoKucho3, 0) = 4;
    KikaiReidanbo(t.run);
    const auto& rows = t.b.rows();
    // Row 660 takes 6.75 man-days from the material rows only (1.875 + 0.875 + 3.5 + 0.5), priced
    // 135000. The catalogue labour stays on 681.
    expectRows(
        rows, 4100, 4109,
        {
            plain(410, 4101),
            plain(0, 4102),
            {9312, 4102, 2, 80000, 1},
            {9314, 4102, 1, 40000, 0.5},
            {681, 4103, 1, 30000, 1.5},  // Ceil10(20000 x 1.5)
            plain(0, 4102),
            {1421, 4102, 15, 12000, 1.875},
            {1422, 4102, 7, 5600, 0.875},
            {1431, 4102, 1, 2200, kNone},
            {1432, 4102, 1, 2200, kNone},
            {1434, 4102, 28, 22400, 3.5},
            {1438, 4102, 1, 2800, kNone},
            {1439, 4102, 1, 2800, kNone},
            {1441, 4102, 4, 3200, 0.5},
            // KinBaseB 173200 x 0.02 = 3464 -> 3000; 203200 brought to 204000, and 3000 more.
            {651, 4102, 1, 3800, kNone},
            plain(0, 4102),
            {660, 4105, 1, 135000, 6.75},  // the material rows only
            {690, 4102, 1, 7000, kNone},
            {730, 4102, 1, 10000, kNone},
            {740, 4102, 1, 4000, kNone},
            {760, 4102, 1, 15000, kNone},
            {770, 4102, 1, 23000, kNone},
            plain(0, 4106),
            {410, 4107, 1, 401000, kNone},
        });
    // A catalogue row is 13 cells wide. Column 4 holds the code with a C prefix and column 6 the
    // unit.
    const UchiRow& set = *rowsWithCode(rows, 9312, 4102, 4102)[0];
    ASSERT_EQ(set.size(), 13u);
    EXPECT_EQ(set[4].toString(), "C9312");
    EXPECT_EQ(set[6].toString(), "組");
    // The section leaves parameter 593 at 1.0, not the 1.1 set at the start.
    EXPECT_DOUBLE_EQ(static_cast<double>(t.b.prices.param(593)), 1.0);
    expectTotalsAreSums(rows);
}

TEST(KikaiReidanbo, CatalogueLabourRoundsUpTo10YenWithoutFloor) {
    struct Case {
        double bu;
        long double amount;
    };
    // Catalogue labour is 15000 x bu, rounded up to 10 yen: 15000 x 1.003 = 15045 becomes 15050,
    // and 15000 x 0.01 = 150 keeps its value with no floor applied.
    for (const Case c : {Case{1.003, 15050}, Case{0.01, 150}}) {
        SectionBench t;
        t.p.NinTan660 = 15000;
        const double bu = c.bu;
        // The catalogue lambda wraps `anyCatalogue()` and overrides only `bu` on the record it
        // returns.
        UchiBuilder b{Discipline::Mechanical, anyMaster(), [bu](std::int32_t code) {
                          auto r = anyCatalogue()(code);
                          r->bu = bu;
                          return r;
                      }};
        b.prices = samplePrices();
        KikaiRun run{t.p, b, [](int) {}};
        t.S(SuryoKucho2, 18) = 1;
        t.S(SuryoKucho1, 0) = 1;
        KikaiReidanbo(run);
        auto sub = rowsWithCode(b.rows(), 681, 4103, 4103);
        ASSERT_EQ(sub.size(), 1u) << c.bu;
        EXPECT_EQ(sub[0]->at(9).toCurrency().toLongDouble(), c.amount) << c.bu;
    }
    // No catalogue set: no 681 row, but the blank row under the equipment.
    SectionBench t;
    t.S(SuryoKucho2, 18) = 1;
    KikaiReidanbo(t.run);
    EXPECT_EQ(codesOf(t.b.rows(), 4100, 4102).size() >= 3, true);
    EXPECT_TRUE(rowsWithCode(t.b.rows(), 681, 4103, 4103).empty());
    const CK head = {{410, 4101}, {0, 4102}, {0, 4102}, {651, 4102}};
    // `resize` keeps the first four rows. If fewer were written, the padding pairs would fail the
    // comparison.
    CK got = codesOf(t.b.rows(), 4100, 4109);
    got.resize(head.size());
    EXPECT_EQ(got, head);
}

TEST(KikaiKanki, RangeHoodsLumpSumAndNoPageFill) {
    SectionBench t;
    t.S(SuryoKucho2, 19) = 1;
    // The codes read crossed columns: 9131 takes column 17 and 9132 takes column 16.
    t.S(SuryoKucho2, 17) = 40;  // 9131 reads column 17
    t.S(SuryoKucho2, 16) = 10;  // 9132 reads column 16
    t.S(SuryoKucho1, 11) = 4;
    t.S(SuryoKucho4, 10) = 220;
    t.S(SuryoKucho4, 12) = 151;
    // With OhMokuNo at 1, the section heading is labelled " 2. M420".
    t.b.OhMokuNo = 1;
    KikaiKanki(t.run);
    const auto& rows = t.b.rows();
    // Range 9101 to 9216 holds only the rows with a quantity here: 40, 10 and the 4 hoods from
    // SuryoKucho1 cell 11.
    EXPECT_EQ(codeAndSu(rows, 4202, 9101, 9216),
              (std::vector<std::pair<int, int>>{{9131, 40}, {9132, 10}, {9206, 4}}));
    const UchiRow& hood = *rowsWithCode(rows, 9206, 4202, 4202)[0];
    ASSERT_EQ(hood.size(), 13u);
    EXPECT_EQ(hood[4].toString(), "ﾚﾝｼﾞﾌｰﾄﾞﾌｧﾝ");
    EXPECT_EQ(hood[5].toString(), "(同時給排気ﾀｲﾌﾟ)");
    EXPECT_EQ(hood[6].toString(), "台");
    // The hood row is written with no price, 0 in columns 8 and 9. It has 0.3 man-days a unit, so
    // 4 x 0.3 = 1.2, and a note in column 12.
    EXPECT_EQ(yen(hood[8]), 0);
    EXPECT_EQ(yen(hood[9]), 0);
    EXPECT_DOUBLE_EQ(hood[10].toFloat(), 0.3);
    EXPECT_NEAR(hood[11].toFloat(), 1.2, 1e-12);
    EXPECT_EQ(hood[12].toString(), "(建築工事)");
    // The hood's 1.2 man-days go to the section labour row, the sets' to 681.
    EXPECT_NEAR(rowsWithCode(rows, 660, 4205, 4205)[0]->at(11).toFloat(), 1.2, 1e-12);
    // The sets' 25 man-days go to 681 at 20000 x 25 = 500000.
    EXPECT_EQ(yen(rowsWithCode(rows, 681, 4203, 4203)[0]->at(9)), 500000);  // Ceil10(20000 x 25)
    // 711: 800 x (220 + 151) = 296800.
    auto lump = rowsWithCode(rows, 711, 4202, 4202);
    ASSERT_EQ(lump.size(), 1u);
    // Lump row 711: 800 x (220 + 151) = 296800 becomes 297000.
    EXPECT_EQ(yen(lump[0]->at(9)), 297000);
    EXPECT_EQ(rowsWithCode(rows, 420, 4201, 4201)[0]->at(4).toString(), " 2. M420");
    // The total ends the section: no fill rows after it.
    EXPECT_EQ(rowKno(rows.back()), 4207);
    expectTotalsAreSums(rows);

    // Hoods only, no insulation quantities: no 711 row.
    SectionBench u;
    u.S(SuryoKucho2, 20) = 2;
    u.S(SuryoKucho1, 10) = 2;
    KikaiKanki(u.run);
    EXPECT_TRUE(rowsWithCode(u.b.rows(), 711, 4202, 4202).empty());
    EXPECT_EQ(codeAndSu(u.b.rows(), 4202, 9205, 9205),
              (std::vector<std::pair<int, int>>{{9205, 2}}));
    EXPECT_TRUE(rowsWithCode(u.b.rows(), 681, 4203, 4203).empty());
    // Both totals 0: no section.
    SectionBench v;
    // Only the hood quantity is set, without the SuryoKucho2 cell 20 of the previous bench, and
    // KikaiKanki writes no rows at all.
    v.S(SuryoKucho1, 10) = 2;
    KikaiKanki(v.run);
    EXPECT_TRUE(v.b.rows().empty());
}
