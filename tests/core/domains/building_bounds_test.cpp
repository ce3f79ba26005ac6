// The floor table of step ② holds at most the largest building the program prices (30,999 m2 of
// counted area and penthouse, as much outside the floor area, as many dwellings and rooms), and
// what the automatic setting proposes from any table it holds lies within the fields it fills:
// every project so made generates both breakdowns without a word, saves and opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/autoset/typing_limits.h"
#include "core/model/floor_columns.h"
#include "core/model/floor_values.h"
#include "core/model/outline_steps.h"
#include "core/model/value_limits.h"
#include "core/num/parse.h"
#include "core/projectfile/project_check.h"
#include "tests/core/support/grid_rows.h"
#include "tests/core/support/project_site.h"

namespace ravelo::test {
namespace {

const std::vector<std::string> kNoWords;

// What a floor-table cell takes of `keys` typed into it one by one, as step ② takes them, and
// the tip of the last key refused.
struct Typed {
    std::string text;
    std::string tip;
};
Typed typeKeys(Project& p, int col, int row, const std::string& keys) {
    const int use = p.use();
    Typed t{p.floorGrid().cell(col, row), {}};
    t.text.clear();
    for (const char key : keys) {
        const std::string candidate = t.text + key;
        const std::int64_t penthouse = leadingInt64(p.outline.SaNumPH);
        const FloorRefusal why =
            floorCellRefusal(p.floorGrid(), use, col, row, t.text, candidate, penthouse);
        if (why == FloorRefusal::TooLarge) {
            t.tip = floorCellTip(use, col, floorCellMax(p.floorGrid(), use, col, row, penthouse));
            continue;
        }
        EXPECT_EQ(why, FloorRefusal::None);
        t.text = candidate;
        typeFloorCell(p, col, row, t.text);
    }
    return t;
}

// A housing block of 600 m2 on four floors: its sample plan puts the combined management and
// meeting room, 2 rooms, on Round(585 x 0.014) = 8 m2 of the first floor (585 m2 beside the 15 m2
// the rope lift takes). A count the plan makes is a count the table holds: both runs generate (they
// refused "この階の面積では 1 戸まで").
TEST(BuildingBounds, TheSamplePlanOfASmallHousingBlockGenerates) {
    ProjectSite s;
    Project p;
    ASSERT_TRUE(InitJutaku(p, s.dm, s.ui));
    ASSERT_TRUE(outlineFieldExit(p, OutlineField::Et_HoMen, "600").valid);
    ASSERT_TRUE(outlineFieldExit(p, OutlineField::Et_Ukai, "4").valid);
    Tab1_BukenExit(p);
    const int row = rowOf(p.MutiMOGrid1, 0, "1F");
    ASSERT_GT(row, 0);
    EXPECT_EQ(p.MutiMOGrid1.cell(5, row), "管理,集会 室");
    EXPECT_EQ(p.MutiMOGrid1.cell(6, row), "2");
    EXPECT_EQ(p.MutiMOGrid1.cell(7, row), "8");
    ASSERT_TRUE(s.leaveFloors(p));
    EXPECT_EQ(s.generationWords(p), kNoWords);
    EXPECT_EQ(s.saveAndOpen(p), "");
}

// A room the size of a hall gets as many fixtures as its rule gives: a meeting room of 700 m2 one
// a 7 m2 (100), an office of 450 m2 in housing one a 4.5 m2 (100), a meeting room of 27,000 m2
// 3,858. The dwelling outline's fixture column holds them (it took 99, and the files saved with
// them were refused at the open); both runs generate and the project saves and opens.
TEST(BuildingBounds, TheFixturesProposedForALargeRoomFitTheirField) {
    struct Case {
        const char* use;
        const char* area;
        const char* fixtures;
    };
    const Case cases[] = {
        {"集会室", "700", "100"}, {"事務所", "450", "100"}, {"集会室", "27000", "3858"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.use) + " " + c.area);
        ProjectSite s;
        Project p = s.newProject(UseJutaku);
        const int row = rowOf(p.MutiMOGrid1, 0, "1F");
        p.MutiMOGrid1.setCell(5, row, c.use);
        floorGridSetEditText(p, 5, row, c.use);
        typeFloorCell(p, 6, row, "1");
        typeFloorCell(p, 7, row, c.area);
        ASSERT_TRUE(s.leaveFloors(p));
        const int lights = rowOf(p.MutiMOGrid51, G51_Madori, c.use);
        ASSERT_GT(lights, 0);
        EXPECT_EQ(p.MutiMOGrid51.cell(G51_Units, lights), c.fixtures);
        EXPECT_EQ(projectValueFault(p), "");
        EXPECT_EQ(s.generationWords(p), kNoWords);
        EXPECT_EQ(s.saveAndOpen(p), "");
    }
    // Typing takes up to 9,999 fixtures a room, and no more than keeps the type's fixtures (its
    // rooms times those of one) within 999,999: 3,333 a room of 300 rooms.
    ProjectSite s;
    Project p = s.newProject(UseJutaku);
    GridData g = p.MutiMOGrid51;
    g.setCell(G51_Count, 1, "1");
    EXPECT_EQ(gridCellMax(p, &Project::MutiMOGrid51, g, G51_Units, 1), 9999);
    g.setCell(G51_Count, 1, "300");
    EXPECT_EQ(gridCellMax(p, &Project::MutiMOGrid51, g, G51_Units2, 1), 3333);
}

// Each area of the office's floor table takes what keeps its counted areas and penthouse (集計面積)
// within 30,999 m2: on the sample office of 1,990 m2 the first floor's office area of 222 m2 takes
// 30,999 - (1,990 - 222) = 29,231, so 99,999 typed stops at 9,999 with the tip naming both
// figures; the penthouse then takes no more than it has. The counts take 30,999 dwellings and
// rooms in all. What leaving the step proposes from the table stays in its fields, and both runs
// generate (every area at 99,999 had given 電灯負荷 55,082 w/m2 and the run refused it).
TEST(BuildingBounds, TheFloorTableHoldsTheLargestBuildingAndWhatItProposesFits) {
    ProjectSite s;
    Project p = s.newProject(UseJimusho);
    const int first = rowOf(p.MutiMOGrid2, 0, "1F");
    ASSERT_EQ(p.MutiMOGrid2.cell(5, first), "222");
    ASSERT_EQ(p.outline.G_Homen, "1990");
    const Typed area = typeKeys(p, 5, first, "99999");
    EXPECT_EQ(area.text, "9999");
    EXPECT_EQ(area.tip, "値が大きすぎます (集計面積は 30,999 m2 まで: この欄は 29,231 m2 まで)");
    EXPECT_EQ(typeKeys(p, 5, first, "29231").text, "29231");
    EXPECT_EQ(p.outline.G_Homen, "30999");
    EXPECT_EQ(penthouseMax(p.MutiMOGrid2, UseJimusho), 31);  // the penthouse it has
    // Rooms: 1 + 1 on the first floor and 4 on each of the five floors above it.
    for (const char* floor : {"2F", "3F", "4F"})
        EXPECT_EQ(typeKeys(p, 4, rowOf(p.MutiMOGrid2, 0, floor), "9999").text, "9999");
    const Typed rooms = typeKeys(p, 4, rowOf(p.MutiMOGrid2, 0, "5F"), "9999");
    EXPECT_EQ(rooms.text, "99");  // 30,999 - (2 + 3 x 9,999 + 4 on 6F) = 996
    EXPECT_EQ(rooms.tip, "値が大きすぎます (室数の合計は 30,999 まで: この欄は 996 まで)");
    ASSERT_TRUE(s.leaveFloors(p));
    EXPECT_EQ(projectValueFault(p), "");
    // 30,999 rooms of offices want more water than any supply pump of the tables gives.
    EXPECT_EQ(beyondTheRulesTablesLeftOut(s.generationWords(p)), kNoWords);
    EXPECT_EQ(s.saveAndOpen(p), "");
}

// A floor table typed up to the largest building and kept when step ① adds floors: the floors added
// take the plan's rows only as far as the table holds them, the rest empty; the project generates,
// saves and opens.
TEST(BuildingBounds, FloorsAddedToATableTypedToItsLimitKeepItWithinTheLargestBuilding) {
    ProjectSite s;
    Project p = s.newProject(UseJimusho);
    const int first = rowOf(p.MutiMOGrid2, 0, "1F");
    EXPECT_EQ(typeKeys(p, 5, first, "29231").text, "29231");
    ASSERT_EQ(p.outline.G_Homen, "30999");
    p.outline.Et_Ukai = "15";
    p.StageFlg[1] = 0;
    s.ui.answers = {Answer::No};  // keep the table typed
    Tab1_BukenExit(p, s.ui);
    ASSERT_EQ(p.MutiMOGrid2.cell(5, first), "29231");
    ASSERT_NE(rowOf(p.MutiMOGrid2, 0, "15F"), -1);
    EXPECT_EQ(floorTotalsFault(p.MutiMOGrid2, UseJimusho, leadingInt64(p.outline.SaNumPH)), "");
    EXPECT_LE(leadingInt64(p.outline.G_Homen), kLargestBuildingM2);
    ASSERT_TRUE(s.leaveFloors(p));
    EXPECT_EQ(beyondTheRulesTablesLeftOut(s.generationWords(p)), kNoWords);
    EXPECT_EQ(s.saveAndOpen(p), "");
}

// A housing block whose floors hold no dwellings (shops and rooms only, every dwelling count
// emptied) generates both breakdowns, saves and opens.
TEST(BuildingBounds, AHousingBlockWithoutDwellingsGenerates) {
    ProjectSite s;
    Project p = s.newProject(UseJutaku);
    const FloorCols& fc = floorCols(UseJutaku);
    GridData& g = p.MutiMOGrid1;
    for (int r = 1; r < g.rowCount(); ++r)
        for (int u = 0; u < 3; ++u)
            if (g.cell(fc.type[u], r).find("住戸") != std::string::npos)
                typeFloorCell(p, fc.count[u], r, "0");
    ASSERT_EQ(p.outline.Label_ko, "0");
    ASSERT_TRUE(s.leaveFloors(p));
    EXPECT_EQ(beyondTheRulesTablesLeftOut(s.generationWords(p)), kNoWords);
    EXPECT_EQ(s.saveAndOpen(p), "");
}

// A count and its area are typed in either order, and an area lowered or left at 0 after its count:
// the table holds each, and both runs generate (a 15 m2 changing room with 4 booths was refused).
TEST(BuildingBounds, ACountAndItsAreaAreTakenInEitherOrder) {
    struct Step {
        int col;
        const char* text;
    };
    struct Case {
        const char* what;
        int use;
        const char* floor;
        const char* type;  // the use typed into the second use's type column
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"changing room, count first", UseJimusho, "3F", "更衣室", {{7, "4"}, {8, "15"}}},
        {"area lowered after its rooms",
         UseJimusho,
         "3F",
         "休憩室",
         {{8, "500"}, {7, "30"}, {8, "100"}}},
        {"dwellings before their area", UseJutaku, "2F", "1K住戸", {{6, "9999"}, {7, "632"}}},
        {"dwellings without an area", UseJutaku, "2F", "1K住戸", {{6, "120"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectSite s;
        Project p = s.newProject(c.use);
        const int row = rowOf(p.floorGrid(), 0, c.floor);
        const int typeCol = c.use == UseJimusho ? 6 : 5;
        p.floorGrid().setCell(typeCol, row, c.type);
        floorGridSetEditText(p, typeCol, row, c.type);
        for (const Step& st : c.steps) EXPECT_EQ(typeKeys(p, st.col, row, st.text).text, st.text);
        ASSERT_TRUE(s.leaveFloors(p));
        EXPECT_EQ(projectValueFault(p), "");
        EXPECT_EQ(beyondTheRulesTablesLeftOut(s.generationWords(p)), kNoWords);
    }
}

// The tip of a count names the counts of the use's table: dwellings and rooms of housing, rooms of
// offices, whatever the use of the cell (a shop on a housing floor is counted with the rest).
TEST(BuildingBounds, ACountsTipNamesTheCountsOfItsTable) {
    EXPECT_EQ(floorCellTip(UseJutaku, 6, 12),
              "値が大きすぎます (戸数・室数の合計は 30,999 まで: この欄は 12 まで)");
    EXPECT_EQ(floorCellTip(UseJimusho, 4, 12),
              "値が大きすぎます (室数の合計は 30,999 まで: この欄は 12 まで)");
    EXPECT_EQ(floorCellTip(UseJutaku, 12, 1200),
              "値が大きすぎます (外廊下 等 の合計は 30,999 m2 まで: この欄は 1,200 m2 まで)");
}

}  // namespace
}  // namespace ravelo::test
