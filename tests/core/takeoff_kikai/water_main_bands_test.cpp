// The housing water-supply take-off through the edges of its horizontal-main classes, by the
// storeys each riser group serves. Floors without dwellings keep the risers out of the figures.
#include <gtest/gtest.h>

#include <string>

#include "core/model/project.h"
#include "core/takeoff/kikai_takeoff.h"

using namespace ravelo;

namespace {

// `above` + `below` storeys, 40 m by 13 m, no dwellings and no floor rows, no piping in the
// dwellings.
Project supplied(int above, int below, bool staircase) {
    Project p;
    p.resetGlobalsAndRecords();
    p.outline.Et_Ukai = std::to_string(above);
    p.outline.Et_Gkai = std::to_string(below);
    p.outline.Et_ChoHen = "40";
    p.outline.Et_TanHen = "13";
    p.outline.Et_noki = "11";
    p.outline.Et_sikiMen = "2000";
    p.outline.Label_ko = "0";
    p.outline.RBtn_2 = staircase;
    p.MutiMOGrid1.setRowCount(1);
    TKyuhai& k = p.KyuhaiRec;
    k.KyusuiKeito = 0;
    k.PumpBasyo = 0;
    k.JZai = 7;
    return p;
}

int cell(const Project& p, int col) {
    return p.SuryoTbl[SuryoKyusui1][static_cast<size_t>(col)];
}

}  // namespace

TEST(WaterSupplyMainBands, HorizontalMainsByStoreysServed) {
    // Pump-direct supply, main 100A. Each riser group takes Ceil(40 m / groups) at the class of
    // (previous group's class + storeys + basement storeys): 1 gives 2, 2-3 gives 3, 4-11 gives 4,
    // 12-23 gives 5, 24-53 gives 6. A staircase building counts its storeys twice and halves its
    // riser groups. The pump-room fittings of a 40 mm pump stay in columns 7 and above.
    struct Case {
        int above, below;
        bool staircase;
        int risers;
        int col[5];  // S[2, 2..6]
    } cases[] = {
        {1, 0, false, 1, {40, 0, 0, 0, 0}},
        {2, 0, false, 1, {0, 40, 0, 0, 0}},
        {3, 0, false, 1, {0, 40, 0, 0, 0}},
        {3, 1, false, 1, {0, 0, 40, 0, 0}},
        {11, 0, false, 1, {0, 0, 40, 0, 0}},
        {11, 1, false, 1, {0, 0, 0, 40, 0}},
        {11, 1, true, 1, {0, 0, 0, 40, 0}},   // 22 + 1 = 23
        {12, 0, true, 1, {0, 0, 0, 0, 40}},   // 24
        {15, 1, true, 1, {0, 0, 0, 0, 40}},   // 31: the largest building
        {3, 0, false, 2, {0, 20, 20, 0, 0}},  // 3 -> class 3; 3 + 3 = 6 -> class 4
        {6, 0, true, 4, {0, 0, 0, 40, 0}},    // two groups: 12 -> 5; 5 + 12 = 17 -> 5
        // Three risers halve unevenly into Ceil(3 / 2) = 2 groups of 20 m: 2 -> 3; 3 + 2 = 5 -> 4.
        {1, 0, true, 3, {0, 20, 20, 0, 0}},
    };
    for (const Case& c : cases) {
        Project p = supplied(c.above, c.below, c.staircase);
        TKyuhai& k = p.KyuhaiRec;
        k.Hosiki = 2;
        k.KyusuiSize = 8;
        k.KyusuiKeito = c.risers - 1;
        k.PumpKei = 40;
        CalcKyusuiKan(p);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(cell(p, 2 + i), c.col[i])
                << c.above << " + " << c.below << (c.staircase ? " staircase" : "") << ", "
                << c.risers << " risers, column " << 2 + i;
    }
}
