// Sample floor plans and floor totals, with the worked examples of the outline.
#include "core/model/floor_plan.h"

#include <gtest/gtest.h>

#include "core/model/project.h"

using namespace ravelo;

namespace {

// Builds a housing project (use 0) from the outline texts step ① would hold; the lift choice and
// count default to one lift, and office tests switch the use afterwards.
Project housing(const char* area, const char* above, const char* below, const char* eaves,
                int elv = 1, const char* lifts = "1") {
    Project p;
    p.outline.CmB_yoto = 0;
    p.outline.Et_HoMen = area;
    p.outline.Et_Ukai = above;
    p.outline.Et_Gkai = below;
    p.outline.Et_noki = eaves;
    p.outline.CmB_ELV = elv;
    p.outline.Et_EVsu = lifts;
    return p;
}

// Reads the first `cols` cells of row `r`; `cell` takes the column first, then the row.
std::vector<std::string> row(const GridData& g, int r, int cols) {
    std::vector<std::string> v;
    for (int c = 0; c < cols; ++c) v.push_back(g.cell(c, r));
    return v;
}

using Row = std::vector<std::string>;

}  // namespace

TEST(SamplePlan, HousingNineFloors) {
    Project p = housing("3500", "9", "0", "26");
    MakeSampleMen(p);
    const GridData& g = p.MutiMOGrid1;
    // Nine storeys give ten rows: each floor's row follows one leading row, so 1F is row 1 and 9F
    // is row 9.
    ASSERT_EQ(g.rowCount(), 10);
    EXPECT_EQ(row(g, 1, 14), (Row{"1F", "2.9", "3LDK住戸", "4", "314", "管理,集会 室", "2", "49",
                                  "", "", "", "106", "47", "469"}));
    for (int r = 2; r <= 8; ++r)
        EXPECT_EQ(row(g, r, 14), (Row{std::to_string(r) + "F", "2.9", "3LDK住戸", "5", "366", "",
                                      "", "", "", "", "", "11", "55", "377"}));
    EXPECT_EQ(row(g, 9, 14), (Row{"9F", "2.9", "4LDK住戸", "4", "366", "", "", "", "", "", "", "11",
                                  "55", "377"}));
    // The floor totals exclude the outside corridors: 314 + 49 + 106 = 469 for 1F, 366 + 11 = 377
    // for each of the eight floors above, 469 + 8 x 377 = 3485, and the penthouse's 15 brings
    // G_Homen to 3500.
    EXPECT_EQ(p.outline.G_Homen, "3500");
    EXPECT_EQ(p.outline.SaNumPH, "15");
    EXPECT_EQ(p.outline.Label_ko, "43");  // 4 + 7 x 5 + 4
    EXPECT_EQ(p.StageFlg[1], 1);
    EXPECT_EQ(p.MenGai[1].KosuKei, 6);
    EXPECT_TRUE(p.KyuhaiRec.CkONai);  // 3485 m2 >= 2100
    EXPECT_TRUE(p.KyuhaiRec.CkRen);   // nine floors
    EXPECT_TRUE(p.DenkiRec.CkHirai);  // eaves 26 m
}

TEST(SamplePlan, HousingWithABasement) {
    Project p = housing("3500", "9", "1", "26");
    MakeSampleMen(p);
    const GridData& g = p.MutiMOGrid1;
    // One basement adds a row ahead of 1F, and with it every storey height drops from 2.9 to 2.6.
    ASSERT_EQ(g.rowCount(), 11);
    EXPECT_EQ(row(g, 1, 14),
              (Row{"B1F", "2.6", "", "0", "0", "", "", "", "", "", "", "339", "0", "339"}));
    EXPECT_EQ(g.cell(2, 2), "3LDK住戸");
    EXPECT_EQ(g.cell(3, 2), "4");
    EXPECT_EQ(g.cell(4, 2), "277");
    EXPECT_EQ(g.cell(13, 2), "434");
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(g.cell(1, r), "2.6");
    EXPECT_EQ(p.KyuhaiRec.PumpBasyo, 2);
    EXPECT_EQ(p.KyuhaiRec.YusuiP, 2);
    EXPECT_EQ(p.KyuhaiRec.OsuiP, 1);
}

// The management and meeting room appears only above a threshold that lies between 900 and 1001
// m2; the eaves switch turns on between 18 and 19 m.
TEST(SamplePlan, HousingSmallBuildingsAndEaves) {
    Project small = housing("900", "3", "0", "9", 0, "0");
    MakeSampleMen(small);
    EXPECT_EQ(small.MutiMOGrid1.cell(5, 1), "");  // no management and meeting room
    Project larger = housing("1001", "3", "0", "9", 0, "0");
    MakeSampleMen(larger);
    EXPECT_EQ(larger.MutiMOGrid1.cell(5, 1), "管理,集会 室");

    Project e19 = housing("3500", "9", "0", "19");
    MakeSampleMen(e19);
    EXPECT_TRUE(e19.DenkiRec.CkHirai);
    Project e18 = housing("3500", "9", "0", "18");
    MakeSampleMen(e18);
    EXPECT_FALSE(e18.DenkiRec.CkHirai);

    // An unreadable storey count throws before anything is written, so the grid compared
    // afterwards is unchanged.
    Project bad = housing("3500", "9x", "0", "26");
    const GridData before = bad.MutiMOGrid1;
    EXPECT_THROW(MakeSampleMen(bad), std::invalid_argument);
    EXPECT_EQ(bad.MutiMOGrid1, before);
}

// The plan's decimal factors land on halves and whole numbers exactly.
TEST(SamplePlan, HousingHalvesOfTheDecimalFactors) {
    // `r` picks the grid row compared with `row`, since the one-storey case checks 1F and the
    // two-storey case 2F.
    struct Case {
        const char* area;
        const char* above;
        int r;
        Row row;
    } const cases[] = {
        // 392 x 0.97 / 2 = 190.12: corridors 190 x 0.15 = 28.5, to the even 28
        {"422",
         "2",
         2,
         {"2F", "3", "4LDK住戸", "2", "190", "", "", "", "", "", "", "6", "28", "196"}},
        // sqrt(28900) x 1.45 = 246.5, to the even 246: R = 28654, management 404.6 -> 405,
        // dwellings 28654 x 0.96 - 405 = 27102.84
        {"28900",
         "1",
         1,
         {"1F", "6", "3LDK住戸", "357", "27103", "管理,集会 室", "2", "405", "", "", "", "1392",
          "4065", "28900"}},
    };
    // Eaves of 6 m and no lifts keep these areas free of the lift and eaves choices.
    for (const Case& c : cases) {
        Project p = housing(c.area, c.above, "0", "6", 0, "0");
        MakeSampleMen(p);
        EXPECT_EQ(row(p.MutiMOGrid1, c.r, 14), c.row) << c.area;
    }
}

TEST(SamplePlan, OfficeNineFloors) {
    Project p = housing("3500", "9", "0", "34");
    p.outline.CmB_yoto = 1;
    MakeSampleMenJim(p);
    const GridData& g = p.MutiMOGrid2;
    ASSERT_EQ(g.rowCount(), 10);
    // Here the stairs count toward the floor total and the outside area does not: 273 + 15 + 74 +
    // 6 + 17 = 385 for 1F, and nine such floors plus the penthouse's 35 give 3500.
    EXPECT_EQ(row(g, 1, 17), (Row{"1F", "4.5", "3.3", "事務所A", "1", "273", "管理室", "1", "15",
                                  "", "", "", "74", "6", "17", "17", "385"}));
    for (int r = 2; r <= 9; ++r)
        EXPECT_EQ(row(g, r, 17), (Row{std::to_string(r) + "F", "3.7", "2.6", "事務所B", "6", "273",
                                      "", "", "", "", "", "", "89", "6", "17", "17", "385"}));
    EXPECT_EQ(p.outline.SaNumPH, "35");
    EXPECT_EQ(p.outline.G_Homen, "3500");
}

TEST(FloorTotals, HousingPersonsAndManagementRooms) {
    Project p = housing("3500", "2", "0", "6");
    GridData& g = p.MutiMOGrid1;
    // Rows are written directly, without the sample plan, so SumMenseki reads only what is set
    // here.
    g.setRowCount(3);
    g.setRow(1, {"1F", "2.9", "5LDK住戸", "3", "300", "4LDK住戸", "1", "90", "管理,集会 室", "2",
                 "40", "10", "5", "440"});
    g.setRow(2, {"2F", "2.9", "5LDK住戸", "2", "200", "", "", "", "", "", "", "20", "6", "220"});
    SumMenseki(p);
    const auto& t = p.SuryoTbl;
    EXPECT_EQ(t[0][0], 5);
    EXPECT_EQ(t[0][1], 1);
    EXPECT_EQ(t[0][17],
              22 + 4);  // Round(22.5) = 22 and 4; the combined room is split after the persons
    EXPECT_EQ(t[0][6], 1);
    EXPECT_EQ(t[0][7], 1);
    EXPECT_EQ(t[1][6], 12);
    EXPECT_EQ(t[1][7], 28);
    EXPECT_EQ(t[0][20], 0);
    EXPECT_EQ(t[1][20], 0);
    // Common areas 10 + 20 and outside corridors 5 + 6 summed over the floors.
    EXPECT_EQ(t[1][18], 30);
    EXPECT_EQ(t[1][19], 11);
    // Storey heights in centimetres: two floors of 2.9 m give 580.
    EXPECT_EQ(t[0][18], 580);
    EXPECT_EQ(t[0][19], 290);
    EXPECT_EQ(t[1][17], 3 + 1);  // largest dwelling counts of uses 1 and 2
    EXPECT_EQ(p.outline.Label_ko, "6");
    EXPECT_EQ(p.KyuhaiRec.Hosiki, 0);

    struct Case {
        const char* area;
        int meeting6, meeting7;
    };
    // Each case rewrites only row 1, so row 2's values stay in the sums while the combined room's
    // area is split in two parts: 25 gives 12 and 13, 18 gives 5 and 13.
    for (const Case c : {Case{"25", 12, 13}, Case{"18", 5, 13}}) {
        g.setRow(1, {"1F", "2.9", "", "", "", "", "", "", "管理,集会 室", "2", c.area, "", "", ""});
        SumMenseki(p);
        EXPECT_EQ(p.SuryoTbl[1][6], c.meeting6) << c.area;
        EXPECT_EQ(p.SuryoTbl[1][7], c.meeting7) << c.area;
    }
    g.setRow(1, {"1F", "2.9", "", "", "", "", "", "", "管理,集会 室", "0", "31", "", "", ""});
    SumMenseki(p);
    EXPECT_EQ(p.SuryoTbl[0][6], 1);  // area alone triggers the split
}

// Rows 2 to 4 set only the floor name and storey height, so their other cells stay empty and count
// for nothing.
TEST(FloorTotals, HousingSwitchesAndStoreyHeights) {
    Project p = housing("2000", "3", "1", "9");
    GridData& g = p.MutiMOGrid1;
    g.setRowCount(5);
    g.setRow(1, {"B1F", "2.9", "", "", "", "", "", "", "", "", "", "", "", "450"});
    for (int r = 2; r <= 4; ++r) g.setRow(r, {std::to_string(r - 1) + "F", "2.9"});
    // ONaiVis is reset before each call to see what SumMenseki sets from a basement total of 450
    // and then 449.
    p.KyuhaiRec.ONaiVis = false;
    SumMenseki(p);
    EXPECT_TRUE(p.KyuhaiRec.CkONai);
    EXPECT_EQ(p.SuryoTbl[0][18], 1160);  // 4 x 2.9 m without drift
    g.setCell(13, 1, "449");
    p.KyuhaiRec.ONaiVis = false;
    SumMenseki(p);
    EXPECT_FALSE(p.KyuhaiRec.CkONai);
    EXPECT_FALSE(p.KyuhaiRec.ONaiVis);

    // The switch needs both six storeys and 6000 m2: one square metre less turns it and its
    // visibility off.
    p.outline.Et_Ukai = "6";
    p.outline.Et_HoMen = "6000";
    SumMenseki(p);
    EXPECT_TRUE(p.KyuhaiRec.CkRen);
    EXPECT_TRUE(p.KyuhaiRec.RenVis);
    p.outline.Et_HoMen = "5999";
    SumMenseki(p);
    EXPECT_FALSE(p.KyuhaiRec.CkRen);
    EXPECT_FALSE(p.KyuhaiRec.RenVis);
    p.outline.Et_Ukai = "4";
    SumMenseki(p);
    EXPECT_EQ(p.KyuhaiRec.Hosiki, 2);

    // An unreadable basement count makes the totals throw rather than read it as 0.
    p.outline.Et_Gkai = "x";
    EXPECT_THROW(SumMenseki(p), std::invalid_argument);
}

// The same type name in two use columns is counted only in the column it belongs to; 事務所G is
// counted under use 3 as 3 rooms of 60 m2.
TEST(FloorTotals, OfficeRoomsByUseColumn) {
    Project p = housing("3500", "6", "0", "23");
    p.outline.CmB_yoto = 1;
    GridData& g = p.MutiMOGrid2;
    g.setRowCount(2);
    g.setRow(1, {"1F", "4.5", "3.3", "事務所A", "1", "273", "事務所A", "2", "50", "事務所G", "3",
                 "60", "74", "6", "17", "17", "385"});
    SumMensekiJim(p);
    const auto& t = p.SuryoTbl;
    EXPECT_EQ(t[0][0], 1);
    EXPECT_EQ(t[1][0], 273);
    EXPECT_EQ(t[1][3], 0);  // 事務所A is not a use-2 type: its area goes nowhere
    EXPECT_EQ(t[0][6], 3);
    EXPECT_EQ(t[1][6], 60);
    EXPECT_EQ(p.outline.Label_ko, "6");  // all three uses count as office rooms
    // The office's non-room area is common, plant and stairs, 74 + 6 + 17 = 97, with the 17 m2 of
    // uncounted floor area kept apart.
    EXPECT_EQ(t[1][18], 97);
    EXPECT_EQ(t[1][19], 17);
    EXPECT_EQ(t[0][17], 420);  // Round(3500 x 0.6 x 0.2)
    EXPECT_FALSE(p.KyuhaiRec.CkGas);
    EXPECT_TRUE(p.KyuhaiRec.CkONai);  // 3500 >= 3000
    EXPECT_TRUE(p.KyuhaiRec.RenVis);
}
