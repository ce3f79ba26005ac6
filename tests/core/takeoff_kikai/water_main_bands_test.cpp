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

// Supplied from the mains (or by a booster pump), one main of 40 m takes the class of the riser's
// staircase size in a staircase-access building, a type only a stored project brings: twice the
// storeys above ground, under 3 class 2, under 11 class 3, under 23 class 4, under 43 class 5; at
// most the supply main's class. Any other building takes the class above the supply main's.
TEST(WaterSupplyMainBands, TheMainOfAStaircaseAccessBuildingByItsStoreys) {
    struct Case {
        int above;
        bool staircase;
        int hosiki, size;
        int col;  // S[2, col] holds the 40 m
    } cases[] = {
        {1, true, 0, 8, 2},  {2, true, 0, 8, 3},  {5, true, 0, 8, 3},   {6, true, 0, 8, 4},
        {11, true, 0, 8, 4}, {12, true, 0, 8, 5}, {15, true, 0, 8, 5},  {12, true, 0, 3, 3},
        {6, true, 1, 8, 4},  {6, false, 0, 8, 8}, {12, false, 0, 4, 4},
    };
    for (const Case& c : cases) {
        Project p = supplied(c.above, 0, c.staircase);
        TKyuhai& k = p.KyuhaiRec;
        k.Hosiki = c.hosiki;
        k.KyusuiSize = c.size;
        k.PumpKei = 40;
        CalcKyusuiKan(p);
        // A booster pump adds its main of Ceil(13 x 1.7 / 2) = 12 m at the supply main's class
        // (column 8) and its connection at the class above (column 9).
        for (int col = 2; col <= 9; ++col) {
            const int main = col == c.col ? 40 : 0;
            const int pump = c.hosiki == 1 ? (col == 8 ? 12 : col == 9 ? 8 : 0) : 0;
            EXPECT_EQ(cell(p, col), main + pump)
                << c.above << (c.staircase ? " staircase" : "") << ", supply " << c.hosiki
                << ", main class " << c.size << ", column " << col;
        }
    }
}
