// The office water-supply and gas take-off through the edges of their size
// classes: the supply pipe class by fixture units, and the gas riser column by
// the bore the heaters' load needs.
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

TEST(OfficeGasBands, RiserColumnByBore) {
    // Town gas, one riser group, eaves 7 m: the riser (7 m) goes to S[11, c] with
    // c = 1 below 20 mm, 2 below 25, 3 below 33, 4 below 39, 5 below 50, 6 below
    // 77, 7 below 102, else 8. Flow f = Ceil(heaters x 14500 / 11000), 10 without
    // heaters; length Ceil(long side x 0.8); d = Round(10 x (length x f^2 x 0.65
    // / 0.5 / 9)^0.2). Every heater adds 5 m to S[11, 1].
    struct Case {
        int heaters, longSide, column;
    } cases[] = {
        {1, 49, 1},    // f 2, 40 m: 18.7 mm
        {1, 63, 2},    // f 2, 51 m: 19.7
        {2, 71, 2},    // f 3, 57 m: 23.7
        {2, 88, 3},    // f 3, 71 m: 24.7
        {0, 27, 3},    // f 10, 22 m: 31.7
        {0, 32, 4},    // f 10, 26 m: 32.7
        {0, 66, 4},    // f 10, 53 m: 37.7
        {0, 74, 5},    // f 10, 60 m: 38.7
        {11, 104, 5},  // f 15, 84 m: 48.7
        {11, 116, 6},  // f 15, 93 m: 49.7
        {32, 116, 6},  // f 43, 93 m: 75.7
        {33, 118, 7},  // f 44, 95 m: 76.7
        {67, 113, 7},  // f 89, 91 m: 100.8
        {67, 118, 8},  // f 89, 95 m: 101.7
    };
    for (const Case& c : cases) {
        Project p;
        p.outline.CmB_yoto = UseJimusho;
        p.outline.Et_ChoHen = std::to_string(c.longSide);
        p.outline.Et_TanHen = "15";
        p.outline.Et_noki = "7";
        p.MutiMOGrid36.setRowCount(2);
        p.MutiMOGrid36.setCell(1, 1, std::to_string(c.heaters));
        p.MutiMOGrid36.setCell(2, 1, "9051");
        TKyuhai& k = p.KyuhaiRec;
        k.GasSyu = 0;
        k.GKeito = 0;
        k.GKoKei = 2;
        k.GHikiKei = 2;
        k.HikiNaga = 10;
        CalcGasKanJim(p);
        for (int col = 1; col <= 8; ++col)
            EXPECT_EQ(p.SuryoTbl[SuryoGas1][static_cast<size_t>(col)],
                      (col == c.column ? 7 : 0) + (col == 1 ? 5 * c.heaters : 0))
                << c.heaters << " heaters, " << c.longSide << " m, column " << col;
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
