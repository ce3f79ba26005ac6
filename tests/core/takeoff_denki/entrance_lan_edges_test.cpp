// The service entrance, lightning protection and office LAN quantities at the edges of their
// bands: the entrance cable by transformer capacity, the ridge conductor from 10 m, the hand-holes
// of a buried run, and the LAN wiring of office rooms above 10 m2 with an OA floor's scope.
#include <gtest/gtest.h>

#include <string>

#include "core/model/project.h"
#include "core/takeoff/denki_takeoff_b.h"

using namespace ravelo;

// The total capacity is a sum of transformer sizes, a multiple of 25 kVA: each edge is taken on
// the sizes either side of it. Above 2200 kVA both uses take the top band.
TEST(EntranceLanEdges, EntranceCableByCapacity) {
    struct Case {
        int kva;
        int cable, conduit, housingUnit, officeUnit;
    } cases[] = {
        {50, 6752, 7028, 8067, 8062},   {625, 6752, 7028, 8067, 8062},
        {650, 6753, 7028, 8067, 8062},  {825, 6753, 7028, 8067, 8062},
        {850, 6754, 7029, 8068, 8063},  {1150, 6754, 7029, 8068, 8063},
        {1175, 6755, 7030, 8068, 8063}, {2200, 6755, 7030, 8068, 8063},
    };
    for (const Case& c : cases) {
        for (bool office : {false, true}) {
            Project p;
            p.SuryoTbl[36][20] = c.kva;
            p.DenkiRec.QBUmu = 1;
            p.DenkiRec.HikiHou = 1;
            p.DenkiRec.MaiLen = 20;
            if (office)
                CalcHikikomiJim(p);
            else
                CalcHikikomi(p);
            const std::string what = std::to_string(c.kva) + (office ? " office" : " housing");
            EXPECT_EQ(p.SuryoTbl[35][5], c.cable) << what;
            EXPECT_EQ(p.SuryoTbl[35][0], c.conduit) << what;
            EXPECT_EQ(p.SuryoTbl[35][10], office ? c.officeUnit : c.housingUnit) << what;
        }
    }
    Project housing;
    housing.SuryoTbl[36][20] = 2225;
    housing.DenkiRec.QBUmu = 1;
    housing.DenkiRec.HikiHou = 1;
    CalcHikikomi(housing);
    EXPECT_EQ(housing.SuryoTbl[35][5], 6755);
    EXPECT_EQ(housing.SuryoTbl[35][0], 7030);
    EXPECT_EQ(housing.SuryoTbl[35][10], 8068);
    Project office;
    office.SuryoTbl[36][20] = 2225;
    office.DenkiRec.QBUmu = 1;
    CalcHikikomiJim(office);
    EXPECT_EQ(office.SuryoTbl[35][5], 6755);
    EXPECT_EQ(office.SuryoTbl[35][0], 7030);
    EXPECT_EQ(office.SuryoTbl[35][10], 8063);
}

// One free-standing rod and one earth plate: f = 10 + 4 = 14. A ridge joins the conductor from
// 10 m.
TEST(EntranceLanEdges, RidgeConductorFromTenMetres) {
    struct Case {
        int ridge, conductor, ridgeCell;
    } cases[] = {{9, 14, 0}, {10, 24, 10}};
    for (const Case& c : cases) {
        Project p;
        p.DenkiRec.JiRiSu = 1;
        p.DenkiRec.DoBan = 1;
        p.DenkiRec.MuNe = c.ridge;
        SelKozoCode(p);
        EXPECT_EQ(p.SuryoTbl[50][7], c.conductor) << c.ridge;
        EXPECT_EQ(p.SuryoTbl[50][13], c.ridgeCell) << c.ridge;
        EXPECT_EQ(p.SuryoTbl[50][8], 12) << c.ridge;  // Ceil(0.8 x 14), the ridge not counted
    }
}

// Up to 19 m one hand-hole, then Ceil(a / 19); the distribution tower stands in for one of them.
TEST(EntranceLanEdges, OfficeHandHolesByBuriedLength) {
    struct Case {
        int kind, len, holes;
    } cases[] = {
        {1, 19, 1}, {1, 20, 2}, {1, 38, 2}, {1, 39, 3}, {2, 19, 0}, {2, 20, 1}, {2, 39, 2},
    };
    for (const Case& c : cases) {
        Project p;
        p.SuryoTbl[36][20] = 300;
        p.DenkiRec.QBUmu = 1;
        p.DenkiRec.HikiHou2 = c.kind;
        p.DenkiRec.MaiLen2 = c.len;
        CalcHikikomiJim(p);
        EXPECT_EQ(p.SuryoTbl[35][13], c.holes) << "kind " << c.kind << ", " << c.len << " m";
    }
}

// One office room per floor row; 110 m2 of offices over 10 outlets is 11 m2 per outlet. A room
// of 11 m2: f = Ceil(sqrt(22)) = 5, n = 1: Ceil(5 x 0.66 x 1.2) = Ceil(3.96) = 4 m of cable and
// Ceil(3.795) = 4 m of conduit; a room of 10 m2 takes none. With an OA floor the rooms are wired
// only when its scope includes the wiring (2).
TEST(EntranceLanEdges, LanWiringOfRoomsAboveTenSquareMetres) {
    struct Case {
        int telCon;
        bool oa;
        int scope, area, cable;
    } cases[] = {
        {1, false, 0, 10, 0}, {1, false, 0, 11, 4}, {2, false, 0, 11, 4},
        {2, true, 1, 11, 0},  {2, true, 2, 11, 4},  {0, false, 0, 11, 0},
    };
    for (const Case& c : cases) {
        Project p;
        p.MutiMOGrid2.setRowCount(2);
        p.MutiMOGrid2.setCell(3, 1, "事務所A");
        p.MutiMOGrid2.setCell(4, 1, "1");
        p.MutiMOGrid2.setCell(5, 1, std::to_string(c.area));
        p.MutiMOGrid2.setCell(16, 1, std::to_string(c.area));
        p.SuryoTbl[SuryoYotoMen][0] = 110;
        p.DenkiRec.TelCon = c.telCon;
        p.DenkiRec.LANsu1 = 10;
        p.DenkiRec.LANsu2 = 10;
        p.DenkiRec.OAVis = c.oa;
        p.DenkiRec.OAHani = c.scope;
        CalcFloorSuJim(p);
        const std::string what = std::to_string(c.telCon) + (c.oa ? " OA scope " : " scope ") +
                                 std::to_string(c.scope) + ", " + std::to_string(c.area) + " m2";
        EXPECT_EQ(p.SuryoTbl[52][12], c.cable) << what;
        EXPECT_EQ(p.SuryoTbl[52][13], c.cable) << what;
    }
}
