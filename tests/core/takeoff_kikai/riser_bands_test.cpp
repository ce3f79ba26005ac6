// The housing water-supply take-off across the storey bands of its risers and of its horizontal
// main, with pump-direct supply and one riser group: each storey's riser goes to the class of its
// place counted from the top (top two storeys class 2, the next eight class 3, then class 4), and
// the main takes the class of the storeys it serves (2-3 class 3, 4-11 class 4, 12-23 class 5).
// A staircase-access building counts every storey twice.
#include <gtest/gtest.h>

#include <string>

#include "core/model/project.h"
#include "core/takeoff/kikai_takeoff.h"

using namespace ravelo;

namespace {

// `above` storeys (and `below` basement storeys) of 3 m with one dwelling each, 40 m long, main
// 100A, a 40 mm pump on the first floor.
Project building(int above, int below, bool staircase) {
    Project p;
    p.resetGlobalsAndRecords();
    p.outline.Et_Ukai = std::to_string(above);
    p.outline.Et_Gkai = std::to_string(below);
    p.outline.Et_ChoHen = "40";
    p.outline.Et_TanHen = "13";
    p.outline.Et_noki = "30";
    p.outline.Et_sikiMen = "2000";
    p.outline.Label_ko = std::to_string(above + below);
    p.outline.RBtn_2 = staircase;
    p.MutiMOGrid1.setRowCount(above + below + 1);
    for (int r = 1; r <= above + below; ++r) {
        p.MutiMOGrid1.setCell(1, r, "3");
        p.MutiMOGrid1.setCell(3, r, "1");
    }
    TKyuhai& k = p.KyuhaiRec;
    k.Hosiki = 2;
    k.KyusuiKeito = 0;
    k.KyusuiSize = 8;
    k.PumpKei = 40;
    k.PumpBasyo = 0;
    k.Yosui = 100;
    k.JZai = 7;  // no piping in the dwellings
    return p;
}

}  // namespace

TEST(WaterSupplyRiserBands, RisersAndMainByStoreys) {
    struct Case {
        int above, below;
        bool staircase;
        int class2, class3, class4, class5;  // metres of pipe, SuryoTbl[2, class]
    } cases[] = {
        // risers 3 m a storey; the main 40 m
        {2, 0, false, 6, 40, 0, 0},        // main for 2 storeys: class 3
        {3, 0, false, 6, 3 + 40, 0, 0},    // third storey from the top: class 3
        {4, 0, false, 6, 6, 40, 0},        // main for 4 storeys: class 4
        {10, 0, false, 6, 24, 40, 0},      // tenth from the top still class 3
        {11, 0, false, 6, 24, 3 + 40, 0},  // eleventh: class 4; main still class 4
        {12, 0, false, 6, 24, 6, 40},      // main for 12 storeys: class 5
        {15, 1, false, 6, 24, 18, 40},     // the largest building: 16 storeys
        {5, 0, true, 3, 12, 40, 0},        // staircase access: places 2, 4, .., 10; main 10
        {6, 0, true, 3, 12, 3, 40},        // place 12: class 4; main for 12: class 5
    };
    for (const Case& c : cases) {
        Project p = building(c.above, c.below, c.staircase);
        CalcKyusuiKan(p);
        const std::string what = std::to_string(c.above) + " + " + std::to_string(c.below) +
                                 " storeys" + (c.staircase ? ", staircase access" : "") + ": ";
        EXPECT_EQ(p.SuryoTbl[SuryoKyusui1][2], c.class2) << what << "class 2";
        EXPECT_EQ(p.SuryoTbl[SuryoKyusui1][3], c.class3) << what << "class 3";
        EXPECT_EQ(p.SuryoTbl[SuryoKyusui1][4], c.class4) << what << "class 4";
        EXPECT_EQ(p.SuryoTbl[SuryoKyusui1][5], c.class5) << what << "class 5";
    }
}
