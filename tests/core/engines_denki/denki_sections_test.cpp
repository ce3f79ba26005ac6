// The service entrance, receiving and trunk feeder sections on hand-filled quantity cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engines/denki_section_rows.h"
#include "tests/core/engines_denki/denki_test_support.h"

namespace ravelo::test {
namespace {

using Codes = std::vector<int>;

// ---- service entrance ----------------------------------------------------------------------

struct HikiBench : DenkiBench {
    HikiBench() {
        p.DenkiRec.QBUmu = 1;
        p.DenkiRec.HikiHou = 2;
        S(35, 10) = 6700;  // lead-in item
        S(35, 5) = 6753;   // cable
        S(35, 6) = 10;
        S(35, 0) = 7020;  // conduit
        S(35, 2) = 5;
        S(35, 1) = 4;
        S(35, 4) = 3;
        S(35, 13) = 1;
        S(35, 8) = 2;
    }
};

TEST(DenkiHiki, RowsAmountsAndClosingRows) {
    HikiBench t;
    DenkiHiki(t.run);
    const auto& rows = t.b.rows();
    EXPECT_EQ(detailCodes(rows, 6210),
              (Codes{0, 6700, 6753, 6773, 6783, 6980, 6991, 7020, 7030, 7031, 8053, 8021, 6634,
                     6616, 0, 6620, 6630, 6640, 6641}));
    EXPECT_EQ(rowCode(rows.front()), 6210);
    EXPECT_EQ(rows.front()[4].toString(), " 1. M6210");

    // The first item keeps the run's factor 1.0; the others take class 12, 11 and 13 (0.8).
    EXPECT_EQ(tan(rowOf(rows, 6700, 6210)), 1000);
    EXPECT_EQ(tan(rowOf(rows, 6753, 6210)), 800);
    EXPECT_EQ(su(rowOf(rows, 6753, 6210)), 10);
    EXPECT_EQ(su(rowOf(rows, 6773, 6210)), 1);       // two-part terminations with HikiHou 2
    EXPECT_EQ(kin(rowOf(rows, 6991, 6210)), 500);    // Ceil10(4000 x 0.125)
    EXPECT_EQ(kin(rowOf(rows, 7031, 6210)), 700);    // Ceil10((3200 + 2400) x 0.125)
    EXPECT_EQ(rowOf(rows, 8053, 6210).size(), 10u);  // no labour
    EXPECT_EQ(kin(rowOf(rows, 6634, 6210)), 50000);
    EXPECT_EQ(kin(rowOf(rows, 6616, 6210)), 2200);  // 2000 + (1000 - 800)
    const UchiRow& labour = rowOf(rows, 6618, 6210);
    EXPECT_EQ(rowKno(labour), 6215);
    EXPECT_DOUBLE_EQ(num(labour[11]), 3.125);  // the std rows only: 25 units x 0.125
    EXPECT_EQ(kin(labour), 72000);
    EXPECT_EQ(kin(rowOf(rows, 6620, 6210)), 5000);
    EXPECT_EQ(kin(rowOf(rows, 6630, 6210)), 1000);  // floor 1000 on 73800 x 0.02
    EXPECT_EQ(kin(rowOf(rows, 6640, 6210)), 8000);
    EXPECT_EQ(kin(rowOf(rows, 6641, 6210)), 8000);
    const UchiRow& total = rowOf(rows, 6210, 6217);
    EXPECT_EQ(rowKno(total), 6217);
    EXPECT_EQ(kin(total), 170000);
    EXPECT_EQ(t.b.KinTotal, Currency::fromInt(170000));
    expectDenkiTotalsAreSums(rows);
    EXPECT_EQ(t.b.rows().size() % 30, 0u);  // padded to whole pages
}

TEST(DenkiHiki, CableOutsideTheTerminationRangeAndBuriedConduit) {
    HikiBench t;
    t.p.DenkiRec.HikiHou = 1;
    t.S(35, 5) = 6800;
    t.S(35, 2) = 0;
    t.S(35, 0) = 7030;
    DenkiHiki(t.run);
    const auto& rows = t.b.rows();
    // One termination row of quantity 2, with the cable's own code; row 9 gives way to 7030.
    EXPECT_EQ(detailCodes(rows, 6210), (Codes{0, 6700, 6800, 6800, 7030, 7031, 8053, 8021, 6634,
                                              6616, 0, 6620, 6630, 6640, 6641}));
    EXPECT_EQ(su(rows[4]), 2);
    EXPECT_EQ(su(rowOf(rows, 7030, 6210)), 7);     // [35,4] + [35,1]
    EXPECT_EQ(kin(rowOf(rows, 7031, 6210)), 700);  // Ceil10(5600 x 0.125)
}

// The terminations follow the cable: a CVT cable (6751..6755) or, with indoor hydrants, an FP
// cable (6761..6765) has its own pair; the codes between them and any other code price the cable
// again. The housing and the office service entrance share the rule.
TEST(DenkiHiki, TerminationsFollowTheCable) {
    struct Case {
        int cable, first, second;
    } const cases[] = {
        {6751, 6771, 6781}, {6753, 6773, 6783}, {6755, 6775, 6785},  // CVT
        {6761, 6771, 6781}, {6763, 6773, 6783}, {6765, 6775, 6785},  // FP (indoor hydrants)
        {6756, 6756, 6756}, {6760, 6760, 6760}, {6766, 6766, 6766}, {6800, 6800, 6800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cable);
        EXPECT_EQ(denki_rows::cableCompanion(c.cable, 1), c.first);
        EXPECT_EQ(denki_rows::cableCompanion(c.cable, 2), c.second);
        HikiBench t;
        t.S(35, 5) = c.cable;
        DenkiHiki(t.run);
        const auto codes = detailCodes(t.b.rows(), 6210);
        // Cable, then the two terminations of the distribution-tower entrance (HikiHou 2).
        EXPECT_EQ(std::vector<int>(codes.begin() + 2, codes.begin() + 5),
                  (Codes{c.cable, c.first, c.second}));
    }
}

TEST(DenkiHiki, SwitchAndEmptyCells) {
    DenkiBench off;
    off.p.DenkiRec.HikiHou = 2;
    DenkiHiki(off.run);
    EXPECT_TRUE(off.b.rows().empty());

    // HikiHou 3 alone runs the section; with no cells only the fixed and closing rows remain.
    DenkiBench t;
    t.p.DenkiRec.HikiHou = 3;
    DenkiHiki(t.run);
    EXPECT_EQ(detailCodes(t.b.rows(), 6210), (Codes{0, 6634, 6616, 0, 6630, 6640, 6641}));
}

// ---- receiving and transformers ------------------------------------------------------------

TEST(DenkiJuhen, CodeOffsetsPairsAndSquareRootRows) {
    struct Case {
        int basyo;
        bool oil;
        Codes panelsAndTransformers;
    };
    for (const Case& c :
         {Case{1, true, {8181, 8204, 8251, 8267}}, Case{2, false, {8211, 8234, 8271, 8287}},
          Case{0, true, {8211, 8234, 8251, 8267}}}) {  // outdoors on the ground: as on the roof
        DenkiBench t;
        t.p.DenkiRec.QBUmu = 1;
        t.p.DenkiRec.QBBasyo = c.basyo;
        t.p.DenkiRec.TrOil = c.oil;
        t.S(36, 0) = 1;
        t.S(36, 9) = 2;
        t.S(37, 0) = 1;
        t.S(37, 12) = 1;
        t.S(36, 10) = 3;
        t.S(37, 16) = 4;
        DenkiJuhen(t.run);
        const auto& rows = t.b.rows();
        const auto& pt = c.panelsAndTransformers;
        EXPECT_EQ(detailCodes(rows, 6220),
                  (Codes{0,    pt[0], pt[1], 0,    pt[2], pt[3], 8301, 8321, 0,    7082, 7091, 6606,
                         6634, 6635,  6636,  6637, 6617,  0,     8240, 8241, 8242, 6640, 6641}));
        EXPECT_EQ(su(rowOf(rows, 8321, 6220)), 3);
        EXPECT_EQ(rowOf(rows, pt[2], 6220).size(), 10u);  // transformers carry no labour
        EXPECT_EQ(su(rowOf(rows, 6637, 6220)), 2);
        EXPECT_EQ(kin(rowOf(rows, 6637, 6220)), 6000);
        // Without a receiving capacity the square-root rows stand at the floor.
        for (int code : {8240, 8241, 8242}) EXPECT_EQ(kin(rowOf(rows, code, 6220)), 1000);
        // Man-days of the panels and the 7082 row only: 7 units x 0.125.
        EXPECT_DOUBLE_EQ(num(rowOf(rows, 6618, 6220)[11]), 0.875);
        EXPECT_EQ(kin(rowOf(rows, 6618, 6220)), 20000);
        expectDenkiTotalsAreSums(rows);
    }
}

TEST(DenkiJuhen, SquareRootRowsAtListPriceAndTheBaseKept) {
    DenkiBench t;
    t.p.DenkiRec.QBUmu = 1;
    t.S(36, 20) = 400;
    t.S(37, 16) = 4;
    DenkiJuhen(t.run);
    EXPECT_EQ(kin(rowOf(t.b.rows(), 8240, 6220)), 20000);  // Sqrt(400) x 1000, no class factor
    EXPECT_DOUBLE_EQ(t.b.KinBaseA, 3200);  // the 6617 balance row does not take over the base
}

// ---- trunk feeders -------------------------------------------------------------------------

TEST(DenkiKansen, BreakerRowText) {
    struct Case {
        int hikiHou;
        std::int32_t c100, c225, c400, c600;
        int code;
        const char* siyo;
        std::int64_t amount;
    };
    for (const Case& c :
         {Case{1, 0, 2, 0, 6, 8362, "MCB 600-6 225-2 ", 6400}, Case{0, 0, 0, 0, 0, 8372, "MCB ", 0},
          Case{2, 1, 1, 1, 1, 8372, "MCB 600-1 400-1 225-1 100-1 ", 3200}}) {
        DenkiBench t;
        t.p.DenkiRec.CkKansen = true;
        t.p.DenkiRec.HikiHou = c.hikiHou;
        t.S(38, 0) = c.c100;
        t.S(38, 1) = c.c225;
        t.S(38, 2) = c.c400;
        t.S(38, 3) = c.c600;
        DenkiKansen(t.run);
        const UchiRow& r = t.b.rows()[2];
        EXPECT_EQ(rowCode(r), c.code);
        EXPECT_EQ(r[4].toString(), "M" + std::to_string(c.code - 1));
        EXPECT_EQ(r[5].toString(), c.siyo);
        EXPECT_EQ(kin(r), c.amount);
        EXPECT_DOUBLE_EQ(num(r[11]), 0.125 * (c.c100 + c.c225 + c.c400 + c.c600));
    }
}

TEST(DenkiKansen, MidnightPowerAndTheGatheredBase) {
    for (int sinya : {0, 1}) {
        DenkiBench t;
        t.p.DenkiRec.CkKansen = true;
        t.p.DenkiRec.HikiHou = 1;
        t.p.SinyaDen = sinya;
        t.S(38, 10) = 1;  // 6711
        t.S(38, 5) = 2;   // 6744 with midnight power
        t.S(39, 0) = 1;   // 6730 (+ 6734)
        t.S(39, 1) = 1;   // 6731 (+ 6734)
        t.S(40, 4) = 1;   // 7063
        t.S(39, 9) = 1;   // 7003
        t.S(39, 6) = 1;   // 6988
        t.S(39, 14) = 1;  // 7103
        t.S(39, 17) = 1;  // 7171
        DenkiKansen(t.run);
        const auto& rows = t.b.rows();
        const Codes withoutSinya{0,    8362, 6711, 6730, 6731, 6604, 7063, 7071, 7003,
                                 7011, 6988, 6991, 7103, 7111, 6606, 7361, 7362, 7171,
                                 7181, 7182, 7145, 6616, 0,    6630, 6640, 6641};
        const Codes withSinya{0,    8362, 6711, 6744, 6730, 6734, 6731, 6734, 6604, 7063,
                              7071, 7003, 7011, 6988, 6991, 7103, 7111, 6606, 7363, 7364,
                              7171, 7181, 7182, 7145, 6616, 0,    6630, 6640, 6641};
        EXPECT_EQ(detailCodes(rows, 6240), sinya ? withSinya : withoutSinya);
        // 6604 on the feeders only: 800 (+ 1600 for 6744) x 0.0625.
        EXPECT_EQ(kin(rowOf(rows, 6604, 6240)), sinya ? 150 : 50);
        // 6606 on the four conduit groups together: (7063 + 7003 + 6988 + 7103) x 0.125.
        const std::int64_t conduits = (sinya ? 1600 : 800) + 3 * 800;
        EXPECT_EQ(kin(rowOf(rows, 6606, 6240)), conduits / 8);
        EXPECT_EQ(su(rowOf(rows, 7063, 6240)), sinya ? 2 : 1);
        // The second termination row is priced at the list price.
        EXPECT_EQ(tan(rowOf(rows, sinya ? 7364 : 7362, 6240)), 1000);
        EXPECT_EQ(tan(rowOf(rows, sinya ? 7363 : 7361, 6240)), 800);
        EXPECT_EQ(su(rowOf(rows, 7145, 6240)), 2);
        expectDenkiTotalsAreSums(rows);
    }
}

TEST(DenkiKansen, PerCountRowOnTwoCells) {
    DenkiBench t;
    t.p.DenkiRec.CkKansen = true;
    t.S(40, 10) = 3;
    t.S(40, 11) = 0;
    DenkiKansen(t.run);
    EXPECT_EQ(kin(rowOf(t.b.rows(), 6620, 6240)), 1000);  // written on [40,10] alone, at the floor
    DenkiBench off;
    DenkiKansen(off.run);
    EXPECT_TRUE(off.b.rows().empty());
}

// ---- lightning protection ------------------------------------------------------------------

TEST(DenkiHirai, CodeCellsAndSharedCounts) {
    DenkiBench t;
    t.p.DenkiRec.CkHirai = true;
    t.S(50, 1) = 8611;
    t.S(50, 3) = 8621;
    t.S(50, 2) = 0;  // neither 8611 nor 8621
    t.S(50, 4) = 8631;
    t.S(50, 6) = 8661;
    t.S(50, 5) = 3;
    t.S(50, 8) = 2;   // 7043 and its rate row
    t.S(50, 10) = 1;  // 8643
    t.S(50, 17) = 4;
    DenkiHirai(t.run);
    const auto& rows = t.b.rows();
    EXPECT_EQ(detailCodes(rows, 6410), (Codes{0, 8631, 8661, 8665, 7043, 7051, 8643, 8648, 8654,
                                              8650, 8652, 8653, 6616, 0, 6630, 6640, 6641}));
    const std::pair<int, std::int64_t> quantities[] = {{8631, 3}, {8661, 6}, {8665, 3},  {8648, 4},
                                                       {8654, 4}, {8650, 4}, {8652, 40}, {8653, 8}};
    for (const auto& [code, q] : quantities) EXPECT_EQ(su(rowOf(rows, code, 6410)), q) << code;
    EXPECT_EQ(kin(rowOf(rows, 7051, 6410)), 200);  // Ceil10(1600 x 0.125)
    // Man-days of the items only: 3 + 6 + 3 + 2 + 1 + 4 + 4 + 4 + 40 + 8 = 75 units.
    EXPECT_DOUBLE_EQ(num(rowOf(rows, 6618, 6410)[11]), 75 * 0.125);
    expectDenkiTotalsAreSums(rows);

    DenkiBench off;
    DenkiHirai(off.run);
    EXPECT_TRUE(off.b.rows().empty());
}

}  // namespace
}  // namespace ravelo::test
