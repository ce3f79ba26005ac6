// The common-area light fixtures at both ends of each code range, and the capacitor units of the
// receiving cubicle on both sides of each three-phase capacity edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/project.h"
#include "core/takeoff/denki_takeoff_a.h"

using namespace ravelo;

// Column 1 counts codes 2111-2116 in [44,0..5], column 5 codes 2311-2316 in [45,0..5], column 7
// codes 2411-2415 in [45,6..10]; the next catalogue code after each range counts only in the
// column's total.
TEST(LightingTransformerEdges, CommonLightingCodeRangeEnds) {
    Project p;
    p.MutiMOGrid2.setRowCount(1);
    p.MutiMOGrid52.setRowCount(1);
    GridData& g = p.MutiMOGrid53;
    g.setRowCount(4);
    g.setRow(1, {"1F", "2111", "1", "", "", "2311", "3", "2411", "5"});
    g.setRow(2, {"2F", "2116", "2", "", "", "2316", "4", "2415", "6"});
    g.setRow(3, {"3F", "2121", "7", "", "", "2411", "8", "2311", "9"});
    CountShomeiJim(p);
    auto row = [&](int r, int first, int last) {
        std::vector<int> out;
        for (int c = first; c <= last; ++c) out.push_back(p.SuryoTbl[r][c]);
        return out;
    };
    EXPECT_EQ(row(44, 0, 5), (std::vector<int>{1, 0, 0, 0, 0, 2}));
    EXPECT_EQ(row(45, 0, 5), (std::vector<int>{3, 0, 0, 0, 0, 4}));
    EXPECT_EQ(row(45, 6, 10), (std::vector<int>{5, 0, 0, 0, 6}));
    EXPECT_EQ(p.SuryoTbl[44][20], 1 + 2 + 7);
    EXPECT_EQ(p.SuryoTbl[45][19], 3 + 4 + 8);
    EXPECT_EQ(p.SuryoTbl[45][20], 5 + 6 + 9);
}

// The three-phase capacity P3 is a sum of sizes, a multiple of 25 kVA. With automatic control one
// unit up to 292 kVA and two up to 1167; without, one up to 750 and two up to 1167; otherwise
// Ceil(Round(P3 x 0.33 / 100) / 2): 0 for none, Ceil(Round(0.99) / 2) = 1 where 300 kVA would
// fall outside its band, Ceil(Round(3.8775) / 2) = 2 for 1175 and Ceil(Round(4.62) / 2) = 3 for
// 1400.
TEST(LightingTransformerEdges, CapacitorUnitsByThreePhaseCapacity) {
    struct Case {
        std::vector<std::pair<int, int>> slots;  // (size index, count): 1 = 50 .. 7 = 500 kVA
        int p3;
        int automatic, manual;
    } cases[] = {
        {{}, 0, 0, 0},
        {{{1, 1}}, 50, 1, 1},
        {{{5, 1}, {2, 1}}, 275, 1, 1},
        {{{6, 1}}, 300, 2, 1},
        {{{7, 1}, {5, 1}, {1, 1}}, 750, 2, 1},
        {{{7, 1}, {5, 1}, {2, 1}}, 775, 2, 2},
        {{{7, 2}, {4, 1}}, 1150, 2, 2},
        {{{7, 2}, {3, 1}, {2, 1}}, 1175, 2, 2},
        {{{7, 2}, {6, 1}, {3, 1}}, 1400, 3, 3},
    };
    for (const Case& c : cases) {
        for (bool automatic : {true, false}) {
            Project p;
            auto& d = p.DenkiRec;
            d.QBUmu = 1;
            d.SCAutoAri = automatic;
            int* sizes[] = {&d.Tr3SizeA, &d.Tr3SizeB, &d.Tr3SizeC, &d.Tr3SizeD};
            int* counts[] = {&d.Tr3SuA, &d.Tr3SuB, &d.Tr3SuC, &d.Tr3SuD};
            for (std::size_t i = 0; i < c.slots.size(); ++i) {
                *sizes[i] = c.slots[i].first;
                *counts[i] = c.slots[i].second;
            }
            CountHenatsuki(p);
            ASSERT_EQ(p.SuryoTbl[36][20], c.p3);
            const std::string what = std::to_string(c.p3) + (automatic ? " automatic" : "");
            EXPECT_EQ(p.SuryoTbl[36][2], automatic ? c.automatic : 0) << what;
            EXPECT_EQ(p.SuryoTbl[36][1], automatic ? 0 : c.manual) << what;
        }
    }
}
