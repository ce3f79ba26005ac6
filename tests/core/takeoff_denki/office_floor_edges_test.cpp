// The office floor equipment at the edges of its bands: the fan boxes by fans per room, the floor
// outlets of rooms above 10 m2, and the common-area fixture groups at both ends of each code range.
#include <gtest/gtest.h>

#include <string>

#include "core/model/project.h"
#include "core/takeoff/denki_takeoff_b.h"

using namespace ravelo;

namespace {

// One floor row whose first room group has one fixture of a code outside the fixture groups, so
// only the fans and the room wiring count.
Project floorRow() {
    Project p;
    for (GridData* g :
         {&p.MutiMOGrid42, &p.MutiMOGrid43, &p.MutiMOGrid44, &p.MutiMOGrid52, &p.MutiMOGrid53})
        g->setRowCount(2);
    p.MutiMOGrid52.setCell(5, 1, "9999");
    p.MutiMOGrid52.setCell(6, 1, "1");
    return p;
}

}  // namespace

// One room of 30 m2 on a floor of 200 m2: r = Ceil(sqrt(15)) = 4, c = Ceil(sqrt(400)) = 20.
// Offices: q = 1: Ceil(4 + 8 + 0.5) = 13; 2: Ceil(4.8 + 8 + 1) = 14; 3: Ceil(14.3) = 15;
// 4: Ceil(9.6 + 8 + 2) = 20. Other rooms: 1: Ceil(4.8 + 10 + 0.5) = 16; 2: Ceil(6.4 + 10 + 1) = 18;
// 3: Ceil(17.9) = 18; 4: Ceil(12.8 + 4 + 10 + 2) = 29.
TEST(OfficeFloorEdges, FanBoxesByFansPerRoom) {
    struct Case {
        int fans, office, other;
    } cases[] = {{1, 13, 16}, {2, 14, 18}, {3, 15, 18}, {4, 20, 29}};
    for (const Case& c : cases) {
        for (bool office : {true, false}) {
            Project p = floorRow();
            p.DenkiRec.TelCon = 2;  // no floor outlets
            p.MutiMOGrid42.setCell(5, 1, std::to_string(c.fans));
            if (office)
                CountFloorJimusho(p, 1, 2, 1, 200, 30);
            else
                CountFloorSonota(p, 1, 2, 1, 200, 30);
            const std::string what = std::to_string(c.fans) + (office ? " office" : " other");
            EXPECT_EQ(p.SuryoTbl[43][4], office ? c.office : c.other) << what;
            EXPECT_EQ(p.SuryoTbl[43][16], c.fans) << what;
        }
    }
}

// Fixtures and fans that do not share out evenly over a group's rooms: each room takes the larger
// share. 25 fixtures 2022 (15 to a circuit, 7 to a box) over 4 rooms of 50 m2 on a floor of 200 m2:
// r = Ceil(sqrt(25)) = 5, p = Ceil(25 / 4) = 7, k = Trunc(sqrt(7)) = 2, w = Ceil(Ceil(7 / 2) x 5 +
// 2 x 5) = 30, room wiring (Ceil(3.5) + 30) x 4 = 136. 5 fans over 2 rooms of 30 m2: q =
// Ceil(5 / 2) = 3, t = Ceil(0.6 x 8 + 0.4 x 20 + 1.5) = 15, so 2 x 15 = 30 m and 2 x 3 boxes.
TEST(OfficeFloorEdges, AnUnevenShareOfFixturesAndFansIsRoundedUpPerRoom) {
    Project p = floorRow();
    p.DenkiRec.TelCon = 2;
    p.MutiMOGrid52.setCell(5, 1, "2022 FL");
    p.MutiMOGrid52.setCell(6, 1, "25");
    CountFloorJimusho(p, 1, 2, 4, 200, 50);
    EXPECT_EQ(p.SuryoTbl[43][0], 136);

    p = floorRow();
    p.DenkiRec.TelCon = 2;
    p.MutiMOGrid42.setCell(5, 1, "5");
    CountFloorJimusho(p, 1, 2, 2, 200, 30);
    EXPECT_EQ(p.SuryoTbl[43][4], 30);
    EXPECT_EQ(p.SuryoTbl[43][16], 6);
}

// Floor outlets, one per 5 m2, on a floor of 1000 m2 (sqrt(2000) = 44.72). The room wiring is
// Ceil(15.65) x 1 + 1 + 4 x 3 = 29 for both rooms (r = 3). Up to 10 m2: k' = 2,
// 3 + Ceil(24.6) x 1 = 28; above: k' = 3, Ceil(2.45 + 0.9) + Ceil(22.36) x 1 = 27. Without an
// area per outlet k' = 0: Ceil(2.45) = 3.
TEST(OfficeFloorEdges, FloorOutletsAboveTenSquareMetres) {
    struct Case {
        int perOutlet, area, wiring;
    } cases[] = {{5, 10, 29 + 28}, {5, 11, 29 + 27}, {0, 11, 29 + 3}};
    for (const Case& c : cases) {
        Project p = floorRow();
        p.DenkiRec.TelCon = 1;
        p.DenkiRec.CsuP1 = c.perOutlet;
        CountFloorJimusho(p, 1, 2, 1, 1000, c.area);
        EXPECT_EQ(p.SuryoTbl[43][8], c.wiring) << c.perOutlet << " m2 per outlet, " << c.area;
    }
}

// 24 common-area fixtures: at Col 2 codes 2111-2112 run Ceil(24 / 24) = 1 circuit and 2113-2115
// Ceil(24 / 12) = 2, with Ceil(24 / 3) = 8 boxes; at Col 4 codes 2011-2029 run 2 circuits with
// 12 boxes. [43,16] counts 2 per circuit, [43,14] the boxes. 25 fixtures, which none of the
// divisions takes evenly: 2111 runs Ceil(25 / 24) = 2 circuits with Ceil(25 / 3) = 9 boxes, 2113
// Ceil(25 / 12) = 3 with 9, 2011 3 circuits with Ceil(25 / 2) = 13 boxes.
TEST(OfficeFloorEdges, CommonAreaFixtureCodeRanges) {
    struct Case {
        int col;
        const char* code;
        int switches, boxes;
        const char* fixtures = "24";
    } cases[] = {
        {2, "2111", 4, 9, "25"}, {2, "2113", 6, 9, "25"}, {4, "2011", 6, 13, "25"},
        {2, "2111", 2, 8},       {2, "2112", 2, 8},       {2, "2113", 4, 8},
        {2, "2115", 4, 8},       {2, "2116", 0, 0},       {2, "2011", 0, 0},
        {4, "2009", 0, 0},       {4, "2011", 4, 12},      {4, "2023", 4, 12},
        {4, "2111", 0, 0},
    };
    for (const Case& c : cases) {
        Project p = floorRow();
        p.MutiMOGrid53.setCell(c.col - 1, 1, c.code);
        p.MutiMOGrid53.setCell(c.col, 1, c.fixtures);
        CountFloorKyoyo(p, 1, c.col, 30, 200);
        const std::string what = std::to_string(c.col) + " " + c.code + " x " + c.fixtures;
        EXPECT_EQ(p.SuryoTbl[43][16], c.switches) << what;
        EXPECT_EQ(p.SuryoTbl[43][14], c.boxes) << what;
    }
}
