// The housing drainage take-off through the edges of its bands: the class of
// the outdoor main by the number of dwellings, the rainwater split by the
// building's footprint, and the header and slop-sink runs by the number of
// storeys.
#include <gtest/gtest.h>

#include <string>

#include "core/model/project.h"
#include "core/takeoff/kikai_takeoff.h"

using namespace ravelo;

namespace {

// `storeys` floors of 3 m with `perFloor` 3LDK each, 20 m by 10 m, one water
// riser, two combined stacks of fire-resistant pipe joining the main in the
// pit, no pumps, town gas.
Project drained(int storeys, int perFloor) {
    Project p;
    p.outline.Et_Ukai = std::to_string(storeys);
    p.outline.Et_ChoHen = "20";
    p.outline.Et_TanHen = "10";
    p.outline.Et_noki = "10";
    p.outline.Label_ko = std::to_string(storeys * perFloor);
    p.MutiMOGrid1.setRowCount(storeys + 1);
    for (int r = 1; r <= storeys; ++r) {
        p.MutiMOGrid1.setCell(1, r, "3");
        p.MutiMOGrid1.setCell(2, r, "3LDK");
        p.MutiMOGrid1.setCell(3, r, std::to_string(perFloor));
    }
    TKyuhai& k = p.KyuhaiRec;
    k.KyusuiKeito = 0;
    k.HaiHosiki = 0;
    k.GouKeito = 1;
    k.DZai = 0;
    k.SncKeito = 0;
    k.HosikiOut = 0;
    k.OsNaga = 0;
    k.UsNaga = 0;
    k.YusuiP = 0;
    k.OsuiP = 0;
    return p;
}

int cell(const Project& p, int row, int col) {
    return p.SuryoTbl[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

}  // namespace

TEST(HousingDrainBands, OutdoorMainClassByDwellings) {
    // The outdoor main (30 m) goes to class c of Ceil(6 x sqrt(5.5 x dwellings)):
    // class 1 below 43, 2 below 69, 3 below 146, 4 below 264, 5 from there; S[8,
    // 11 + class].
    struct Case {
        int dwellings;  // Label_ko
        int cls;
    } cases[] = {
        {8, 1},    // sqrt(44) x 6 = 39.8 -> 40
        {9, 2},    // sqrt(49.5) x 6 = 42.2 -> 43, the first figure of class 2
        {23, 2},   // 67.5 -> 68
        {24, 3},   // 68.9 -> 69
        {106, 3},  // 144.9 -> 145
        {107, 4},  // 145.6 -> 146
        {349, 4},  // 262.9 -> 263
        {350, 5},  // 263.2 -> 264
    };
    for (const Case& c : cases) {
        Project p = drained(1, 1);
        p.outline.Label_ko = std::to_string(c.dwellings);
        p.KyuhaiRec.OsNaga = 30;
        CalcKyutoGas(p);
        for (int cls = 1; cls <= 5; ++cls)
            EXPECT_EQ(cell(p, SuryoHaisui1, 11 + cls), cls == c.cls ? 30 : 0)
                << c.dwellings << " dwellings, class " << cls;
    }
}

TEST(HousingDrainBands, RainwaterSplitByFootprint) {
    // 33 m of rainwater pipe, each share Ceil(33 x factor) into S[9, 11..16].
    struct Case {
        int shortSide, longSide;
        int expect[6];
    } cases[] = {
        {8, 37, {14, 20, 0, 0, 0, 0}},   // 296 m2: 0.4, 0.6
        {9, 33, {7, 20, 7, 0, 0, 0}},    // 297: 0.2, 0.6, 0.2
        {13, 37, {7, 20, 7, 0, 0, 0}},   // 481
        {2, 241, {5, 10, 14, 5, 0, 0}},  // 482: 0.15, 0.3, 0.4, 0.15
        {20, 52, {5, 10, 14, 5, 0, 0}},  // 1040
        {3, 347, {5, 8, 11, 7, 5, 0}},   // 1041: 0.13, 0.22, 0.32, 0.2, 0.13
        {40, 47, {5, 8, 11, 7, 5, 0}},   // 1880
        {33, 57, {4, 7, 9, 7, 6, 4}},    // 1881: 0.1, 0.2, 0.25, 0.19, 0.16, 0.1
    };
    for (const Case& c : cases) {
        Project p = drained(1, 1);
        p.outline.Et_TanHen = std::to_string(c.shortSide);
        p.outline.Et_ChoHen = std::to_string(c.longSide);
        p.KyuhaiRec.UsNaga = 33;
        CalcKyutoGas(p);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(cell(p, SuryoHaisui2, 11 + i), c.expect[i])
                << c.shortSide << " x " << c.longSide << " m, column " << 11 + i;
    }
}

TEST(HousingDrainBands, HeadersAndSlopSinksByStoreys) {
    // One slop-sink stack, four dwellings a floor. Mains E = Ceil(20 x 1.3) = 26:
    // per storey above the first on class 1 (S[8, 6]), and the first-floor main
    // once on class 1 too. Header Hd = Ceil(10 x 0.4 x 2) = 8: S[8, 5] alone for
    // one storey, with S[8, 6] up to three, with S[8, 7] above. Slop-sink run e =
    // Ceil(10 x 0.5) = 5: once into S[8, 5] for one storey, twice for 2 to 5,
    // then into S[8, 5] and S[8, 6]. The slop-sink stack adds 1 / 4 x 4 x 3 m = 3
    // m a storey to S[8, 5].
    struct Case {
        int storeys;
        int s5, s6, s7;
    } cases[] = {
        {1, 3 + 8 + 5, 26, 0},           {2, 6 + 8 + 10, 26 + 26 + 8, 0},
        {3, 9 + 8 + 10, 26 + 26 + 8, 0}, {4, 12 + 8 + 10, 26 + 26, 8},
        {5, 15 + 8 + 10, 26 + 26, 8},    {6, 18 + 8 + 5, 26 + 26 + 5, 8},
    };
    for (const Case& c : cases) {
        Project p = drained(c.storeys, 4);
        p.KyuhaiRec.SncKeito = 1;
        CalcKyutoGas(p);
        EXPECT_EQ(cell(p, SuryoHaisui1, 5), c.s5) << c.storeys << " storeys";
        EXPECT_EQ(cell(p, SuryoHaisui1, 6), c.s6) << c.storeys << " storeys";
        EXPECT_EQ(cell(p, SuryoHaisui1, 7), c.s7) << c.storeys << " storeys";
    }
}

TEST(HousingDrainBands, SlopSinkShareOfAFloorWithOneDwelling) {
    // Three slop-sink stacks on one storey of 3 m: a floor with one dwelling
    // counts its height once, a floor with more shares the three stacks: 2 x 3 /
    // 2 x 3 m = 9 m. Header 8 and the slop-sink run Ceil(10 x 0.5 x 3) = 15 go to
    // S[8, 5] as well.
    struct Case {
        int perFloor, s5;
    } cases[] = {{1, 3 + 8 + 15}, {2, 9 + 8 + 15}};
    for (const Case& c : cases) {
        Project p = drained(1, c.perFloor);
        p.KyuhaiRec.SncKeito = 3;
        CalcKyutoGas(p);
        EXPECT_EQ(cell(p, SuryoHaisui1, 5), c.s5) << c.perFloor << " dwellings";
    }
}

TEST(HousingGasBands, BranchColumnByBore) {
    // Stacks to catch basins, one storey, one riser group, town gas: the gas
    // branch E = Ceil(long side x 1.3) goes to S[11, c] with c = 11 below 25 mm,
    // 12 below 33, 13 below 39, 14 below 50, 15 below 77, 16 below 102, else 17.
    // Flow Ceil(heaters x 14500 x 100 % / 11000), 10 without heaters; length
    // Ceil(long side x 0.8); d = Round(10 x (length x flow^2 x 0.65 / 0.5 /
    // 9)^0.2). The gas main Ceil(10 / 2) = 5 stands in S[11, 11] as well.
    struct Case {
        int heaters, longSide;
        int column, branch;
    } cases[] = {
        {2, 71, 11, 93},     // flow 3, 57 m: 23.7 mm
        {2, 88, 12, 115},    // flow 3, 71 m: 24.7
        {0, 27, 12, 36},     // flow 10, 22 m: 31.7
        {0, 32, 13, 42},     // flow 10, 26 m: 32.7
        {0, 66, 13, 86},     // flow 10, 53 m: 37.7
        {0, 74, 14, 97},     // flow 10, 60 m: 38.7
        {11, 104, 14, 136},  // flow 15, 84 m: 48.7
        {11, 116, 15, 151},  // flow 15, 93 m: 49.7
        {32, 116, 15, 151},  // flow 43, 93 m: 75.7
        {33, 118, 16, 154},  // flow 44, 95 m: 76.7
        {67, 113, 16, 147},  // flow 89, 91 m: 100.8
        {67, 118, 17, 154},  // flow 89, 95 m: 101.7
    };
    for (const Case& c : cases) {
        Project p = drained(1, 1);
        p.outline.Et_ChoHen = std::to_string(c.longSide);
        TKyuhai& k = p.KyuhaiRec;
        k.HosikiOut = 1;
        k.GasSyu = 0;
        k.GKeito = 0;
        k.GKoKei = 0;
        k.GHikiKei = 0;
        k.HikiNaga = 0;
        p.SuryoTbl[SuryoKyuto1][0] = c.heaters;  // 5-gou heaters, 14500 each
        CalcKyutoGas(p);
        for (int col = 11; col <= 17; ++col)
            EXPECT_EQ(cell(p, SuryoGas1, col),
                      (col == 11 ? 5 : 0) + (col == c.column ? c.branch : 0))
                << c.heaters << " heaters, " << c.longSide << " m, column " << col;
    }
}
