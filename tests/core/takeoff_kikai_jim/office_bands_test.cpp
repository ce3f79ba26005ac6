// The office water-supply and ventilation take-off through the edges of their bands: the supply
// pipe class by fixture units, and the fan duct radius by the room, toilet or machine-room size.
#include <gtest/gtest.h>

#include <string>

#include "core/model/project.h"
#include "core/takeoff/kikai_jim_takeoff.h"

using namespace ravelo;

TEST(OfficeWaterSupplyBands, PipeClassAtEveryEdge) {
    // q = Round(4.8059 x F^0.8413) up to 20 units, Round(6.6364 x F^0.69) above;
    // b = Round(2000 x sqrt(q / 60000 / 1.8 / 3.1415926)) mm; class 1 below 19, 2
    // below 25, 3 below 33, 4 below 39, 5 below 50, 6 below 65, 7 below 77, 8
    // below 102, else 9.
    struct Case {
        long long F;
        int cls;
    } cases[] = {
        {8, 1},    {9, 2},     // q 28 -> 18.2 mm; q 31 -> 19.1
        {16, 2},   {17, 3},    // q 50 -> 24.3; q 52 -> 24.8
        {43, 3},   {44, 4},    // q 89 -> 32.4; q 90 -> 32.6
        {70, 4},   {71, 5},    // q 124 -> 38.2; q 126 -> 38.5
        {146, 5},  {147, 6},   // q 207 -> 49.4; q 208 -> 49.5
        {316, 6},  {317, 7},   // q 352 -> 64.4; q 353 -> 64.5
        {519, 7},  {520, 8},   // q 496 -> 76.5 (76.47); q 497 -> 76.5 (76.55)
        {1178, 8}, {1179, 9},  // q 873 -> 101.4; q 874 -> 101.5 (101.51)
    };
    for (const Case& c : cases) {
        long long q = -1;
        EXPECT_EQ(GetKyusuiKeiJim(c.F, q), c.cls) << c.F << " fixture units";
    }
}

TEST(OfficeVentilationBands, DuctRunByRoomSize) {
    // Ten single-duct fans (9821): duct Ceil(r x 1.75 x 10) into S[18, 2]. A room
    // fan takes r = sqrt(a / 2) for an average room a above 32 m2, else 4.0 (the
    // two meet at 32); a toilet fan r = sqrt(a / 2) for a = Ceil(1.7681 x
    // A^0.442) above 12, else 2.5, with A the floor area; a machine-room fan the
    // same on the machine-room area.
    enum Place { Room, Toilet, Machine };
    struct Case {
        Place place;
        int area;
        int duct;
    } cases[] = {
        {Room, 32, 70},     // r 4.0: 70
        {Room, 33, 72},     // r = sqrt(16.5) = 4.062: 71.1
        {Toilet, 76, 44},   // a = Ceil(11.99) = 12, r 2.5: 43.75
        {Toilet, 77, 45},   // a = Ceil(12.06) = 13, r = sqrt(6.5) = 2.550: 44.6
        {Machine, 12, 44},  // r 2.5
        {Machine, 13, 45},  // r = sqrt(6.5)
    };
    for (const Case& c : cases) {
        Project p;
        p.outline.CmB_yoto = UseJimusho;
        p.MutiMOGrid2.setRowCount(2);
        p.MutiMOGrid42.setRowCount(2);
        p.MutiMOGrid43.setRowCount(2);
        const std::string area = std::to_string(c.area);
        switch (c.place) {
            case Room:
                p.MutiMOGrid2.setCell(4, 1, "1");
                p.MutiMOGrid2.setCell(5, 1, area);
                p.MutiMOGrid42.setCell(4, 1, "9821");
                p.MutiMOGrid42.setCell(5, 1, "10");
                break;
            case Toilet:
                p.MutiMOGrid2.setCell(16, 1, area);
                p.MutiMOGrid43.setCell(4, 1, "9821");
                p.MutiMOGrid43.setCell(5, 1, "10");
                break;
            case Machine:
                p.MutiMOGrid2.setCell(13, 1, area);
                p.MutiMOGrid43.setCell(6, 1, "9821");
                p.MutiMOGrid43.setCell(7, 1, "10");
                break;
        }
        CountKankiKikiJim(p);
        EXPECT_EQ(p.SuryoTbl[SuryoKucho4][2], c.duct) << c.place << ", " << c.area << " m2";
    }
}
