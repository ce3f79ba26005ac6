// The power wiring of the power list at the edges of every load band and of every cable-length
// threshold: drainage and other-load circuits, the third drainage group, the fire pump, the lifts,
// the mechanical parking, the office air conditioning with its metering units, and the outdoor
// runs of the supply pump. A run of x metres counts Ceil(1.15 x) of cable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/project.h"
#include "core/takeoff/denki_takeoff_a.h"
#include "tests/core/support/recording_ui.h"
#include "tests/core/support/suryo_cells.h"

using namespace ravelo;

namespace {

using Cells = std::vector<std::string>;

// The cells of rows 39 to 42 that are not zero, as "r,c=v".
Cells nonZero(const Project& p) {
    return test::nonZeroCells(p, 39, 42);
}

}  // namespace

// One circuit of load K along a run of d metres: per = Ceil(1.15 d), the threshold taken on it.
TEST(PowerWiringEdges, CircuitBandsAndThresholds) {
    struct Case {
        int K, d;
        Cells cells;
    } cases[] = {
        {0, 13, {}},
        {1, 13, {"41,0=1", "42,0=15", "42,13=13"}},
        {40, 24, {"41,0=1", "42,0=28", "42,13=24"}},  // the first band takes no threshold
        {41, 23, {"41,0=1", "42,0=27", "42,13=23"}},  // 27 m: not above 27
        {60, 24, {"41,0=1", "42,1=28", "42,8=28", "42,13=24"}},
        {61, 20, {"41,1=1", "42,1=23", "42,8=23", "42,13=20"}},   // Ceil(23.0) = 23
        {120, 21, {"41,1=1", "42,2=25", "42,8=25", "42,13=21"}},  // Ceil(24.15) = 25 > 24
        {121, 60, {"41,1=1", "42,3=69", "42,9=69", "42,14=60"}},  // 69 m: not above 69
        {200, 61, {"41,1=1", "42,4=71", "42,9=71", "42,15=61"}},  // Ceil(70.15) = 71
        {201, 13, {}},
    };
    for (const Case& c : cases) {
        Project p;
        EXPECT_EQ(CountDouKairo(p, c.K, 115, 1, c.d), (c.d * 115 + 99) / 100) << c.K;
        EXPECT_EQ(nonZero(p), c.cells) << "load " << c.K << " (100 W), " << c.d << " m";
    }
}

// Housing rows 8 to 10 are spread over c = Ceil(1.5 sqrt(area / 100)) circuits of Ceil(K / c)
// each: 400 m2 gives exactly 3, 401 m2 gives 4. The cable threshold is taken on one circuit's run.
TEST(PowerWiringEdges, HousingOtherLoadsSpreadOverCircuits) {
    struct Case {
        int row;
        const char* area;
        const char* kw;
        const char* shortSide;
        Cells cells;
    } cases[] = {
        // 3 circuits of 40: the first band; 3 x Ceil(27.6) = 84 m.
        {8, "400", "12", "24", {"41,0=3", "42,0=84", "42,13=72"}},
        // 3 circuits of Ceil(121 / 3) = 41, each run 28 m above 27.
        {9, "400", "12.1", "24", {"41,0=3", "42,1=84", "42,8=84", "42,13=72"}},
        // Each run 27 m: the smaller cable, although the three runs together are 81 m.
        {10, "400", "12.1", "23", {"41,0=3", "42,0=81", "42,13=69"}},
        // 160 over 3 circuits is 54 each; over 4 circuits (401 m2) it is 40 each.
        {9, "400", "16", "24", {"41,0=3", "42,1=84", "42,8=84", "42,13=72"}},
        {9, "401", "16", "24", {"41,0=4", "42,0=112", "42,13=96"}},
        // 1.5 sqrt(0.44) = 0.995: one circuit; 1.5 sqrt(0.45) = 1.006: two.
        {9, "44", "4", "24", {"41,0=1", "42,0=28", "42,13=24"}},
        {9, "45", "8", "24", {"41,0=2", "42,0=56", "42,13=48"}},
    };
    for (const Case& c : cases) {
        Project p;
        p.outline.CmB_yoto = 0;
        p.outline.Et_HoMen = c.area;
        p.outline.Et_TanHen = c.shortSide;
        p.outline.Et_noki = "0";
        p.outline.Et_sikiMen = "0";
        p.KyuhaiRec.Hosiki = 0;
        p.MutiMOGrid54.setRowCount(11);
        p.MutiMOGrid54.setCell(G54_Su, c.row, "1");
        p.MutiMOGrid54.setCell(G54_KWKei, c.row, c.kw);
        RecordingUserInterface ui;
        CalcDoryokuHaisen(p, ui);
        EXPECT_EQ(nonZero(p), c.cells) << "row " << c.row << ", " << c.area << " m2, " << c.kw
                                       << " kW, " << c.shortSide << " m";
    }
}

// The third drainage group runs across the site: the outdoor conduit Rs n and a breaker per unit
// for every load, the cable by L = Ceil(1.15 Rs n), the threshold on L. The band is chosen on the
// row's load: above the largest band (120) it counts as that band, and that is reported.
TEST(PowerWiringEdges, ThirdDrainageGroupBands) {
    struct Case {
        int K, n, Rs;
        Cells cells;
        bool above = false;
    } cases[] = {
        {0, 1, 10, {}},
        {1, 1, 10, {"41,0=1", "42,0=12", "42,18=10"}},
        {40, 1, 30, {"41,0=1", "42,0=35", "42,18=30"}},
        {41, 1, 23, {"41,0=1", "42,0=27", "42,18=23"}},
        {60, 1, 24, {"41,0=1", "42,1=28", "42,8=28", "42,18=24"}},
        {41, 2, 12, {"41,0=2", "42,1=28", "42,8=28", "42,18=24"}},  // two units: Ceil(27.6)
        {61, 1, 20, {"41,1=1", "42,1=23", "42,8=23", "42,18=20"}},
        {120, 1, 21, {"41,1=1", "42,2=25", "42,8=25", "42,18=21"}},
        {120, 2, 10, {"41,1=2", "42,1=23", "42,8=23", "42,18=20"}},
        // Above the bands: the largest band's breaker and cable, the conduit as for any load.
        {121, 1, 10, {"41,1=1", "42,1=12", "42,8=12", "42,18=10"}, true},
        {121, 1, 21, {"41,1=1", "42,2=25", "42,8=25", "42,18=21"}, true},  // Ceil(24.15) = 25
        {2000, 1, 10, {"41,1=1", "42,1=12", "42,8=12", "42,18=10"}, true},
        // 80 units of 0.2 kW, 16 kW in all, 78 m each: 6240 m of conduit, Ceil(7176.0) of cable.
        {160, 80, 78, {"41,1=80", "42,2=7176", "42,8=7176", "42,18=6240"}, true},
        // Two units of 12 kW: each within the largest band, the row above it.
        {240, 2, 10, {"41,1=2", "42,1=23", "42,8=23", "42,18=20"}, true},
        {150, 0, 10, {}},  // no units: nothing to wire, nothing priced
    };
    for (const Case& c : cases) {
        Project p;
        EXPECT_EQ(CountDouZatsu(p, c.K, c.n, 115, c.Rs), c.above) << c.K << ", " << c.n;
        EXPECT_EQ(nonZero(p), c.cells) << "load " << c.K << ", " << c.n << " x " << c.Rs << " m";
    }
}

// In the power list, row 7 above the largest band is priced at it and told, with the row's load
// and the fields it is typed in, whether one unit or several make it.
TEST(PowerWiringEdges, ThirdDrainageGroupAboveTheBandsInThePowerList) {
    struct Case {
        const char *unit, *units, *total;
        Cells cells;
        const char* told;  // the row's words in the message; none: nothing said
    } cases[] = {
        {"15",
         "1",
         "15",
         {"41,1=1", "42,1=12", "42,8=12", "42,18=10"},
         "「容量計 [ kw ]」の 15 kW (電気容量 15 kW × 機器数 1) は配線の表の最大 12 kW"},
        {"7.5",
         "2",
         "15",
         {"41,1=2", "42,1=23", "42,8=23", "42,18=20"},
         "「容量計 [ kw ]」の 15 kW (電気容量 7.5 kW × 機器数 2) は配線の表の最大 12 kW"},
        {"0.4",
         "40",
         "16",
         {"41,1=40", "42,2=460", "42,8=460", "42,18=400"},
         "「容量計 [ kw ]」の 16 kW (電気容量 0.4 kW × 機器数 40) は配線の表の最大 12 kW"},
        {"5.5", "2", "11", {"41,1=2", "42,1=23", "42,8=23", "42,18=20"}, nullptr},
        {"0.4", "30", "12", {"41,1=30", "42,2=345", "42,8=345", "42,18=300"}, nullptr},
    };
    for (const Case& c : cases) {
        Project p;
        p.outline.CmB_yoto = 0;
        p.outline.Et_HoMen = "0";
        p.outline.Et_TanHen = "0";
        p.outline.Et_noki = "0";
        p.outline.Et_sikiMen = "200";  // Rs = Ceil(sqrt(100)) = 10
        p.KyuhaiRec.Hosiki = 0;
        p.MutiMOGrid54.setRowCount(11);
        p.MutiMOGrid54.setCell(G54_Mei, 7, "雑ﾎﾟﾝﾌﾟ 3             ");
        p.MutiMOGrid54.setCell(G54_KW, 7, c.unit);
        p.MutiMOGrid54.setCell(G54_Su, 7, c.units);
        p.MutiMOGrid54.setCell(G54_KWKei, 7, c.total);
        RecordingUserInterface ui;
        CalcDoryokuHaisen(p, ui);
        EXPECT_EQ(nonZero(p), c.cells) << c.unit << " kW x " << c.units;
        if (!c.told) {
            EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
            continue;
        }
        ASSERT_EQ(ui.messages.size(), 1u) << c.unit << " kW x " << c.units;
        const std::string& m = ui.messages[0];
        EXPECT_NE(m.find("動力の配線で計算オーバーがありました。"), std::string::npos) << m;
        EXPECT_NE(m.find(std::string("⑤ 動力 の 雑ﾎﾟﾝﾌﾟ 3") + c.told), std::string::npos) << m;
        EXPECT_NE(m.find("12 kW の配線 (ブレーカとケーブル) で計上しました"), std::string::npos)
            << m;
    }
}

// The fire pump: fire-resistant cable in row 41 by L = Ceil(1.15 T n).
TEST(PowerWiringEdges, FirePumpBands) {
    struct Case {
        int K, n, T;
        Cells cells;
    } cases[] = {
        {9, 1, 24, {}},
        {38, 1, 24, {"41,0=1", "41,13=28", "42,8=28", "42,13=24"}},  // no threshold below 39
        {39, 1, 23, {"41,0=1", "41,13=27", "42,8=27", "42,13=23"}},
        {39, 1, 24, {"41,0=1", "41,14=28", "42,8=28", "42,13=24"}},
        {60, 1, 24, {"41,0=1", "41,14=28", "42,8=28", "42,13=24"}},
        {60, 2, 12, {"41,0=2", "41,14=28", "42,8=28", "42,13=24"}},
        {61, 1, 26, {"41,1=1", "41,14=30", "42,8=30", "42,13=26"}},  // Ceil(29.9) = 30
        {80, 1, 27, {"41,1=1", "41,15=32", "42,8=32", "42,13=27"}},  // Ceil(31.05) = 32
        {81, 1, 26, {"41,1=1", "41,15=30", "42,8=30", "42,13=26"}},
        {120, 1, 27, {"41,1=1", "41,16=32", "42,9=32", "42,14=27"}},
        {121, 1, 26, {"41,1=1", "41,16=30", "42,9=30", "42,14=26"}},
        {121, 1, 37, {"41,1=1", "41,16=43", "42,9=43", "42,14=37"}},  // Ceil(42.55) = 43
        {160, 1, 38, {"41,1=1", "41,17=44", "42,9=44", "42,15=38"}},  // Ceil(43.7) = 44
        {161, 1, 13, {}},
    };
    for (const Case& c : cases) {
        Project p;
        CountDouShoka(p, c.K, c.n, 115, c.T);
        EXPECT_EQ(nonZero(p), c.cells) << "load " << c.K << ", " << c.n << " x " << c.T << " m";
    }
}

// Lifts: K' = Ceil(1.027 K) up to 389 (every load whose K' stays within 400 has g <= 60), two
// runs of L = Ceil(1.15 T) each, the threshold taken on 2 L.
TEST(PowerWiringEdges, LiftBands) {
    struct Case {
        int K, T;
        Cells cells;
    } cases[] = {
        {24, 22, {"41,0=1", "42,1=52", "42,8=52", "42,13=44"}},    // K' 25; 2 Ceil(25.3) = 52
        {58, 23, {"41,0=1", "42,2=54", "42,8=54", "42,13=46"}},    // K' Ceil(59.57) = 60
        {59, 35, {"41,1=1", "42,2=82", "42,8=82", "42,13=70"}},    // K' 61; 2 Ceil(40.25) = 82
        {77, 36, {"41,1=1", "42,3=84", "42,9=84", "42,14=72"}},    // K' Ceil(79.08) = 80
        {78, 29, {"41,1=1", "42,3=68", "42,9=68", "42,14=58"}},    // K' 81; 2 Ceil(33.35) = 68
        {155, 30, {"41,1=1", "42,4=70", "42,9=70", "42,15=60"}},   // K' Ceil(159.19) = 160
        {156, 26, {"41,2=1", "42,4=60", "42,9=60", "42,15=52"}},   // K' 161; 2 Ceil(29.9) = 60
        {185, 27, {"41,2=1", "42,5=64", "42,9=64", "42,16=54"}},   // K' Ceil(189.995) = 190
        {186, 13, {"41,2=1", "42,6=30", "42,11=30", "42,17=26"}},  // K' Ceil(191.02) = 192
    };
    for (const Case& c : cases) {
        Project p;
        CountDouELV(p, c.K, 1, 115, c.T, 26);
        EXPECT_EQ(nonZero(p), c.cells) << "lift " << c.K << ", " << c.T << " m";
    }
}

// Mechanical parking: the threshold is always taken on the site run L2 = Ceil(1.15 Rq); indoors
// the cable takes two runs of Ceil(1.15 x 14) = 17 m and the conduit 2 x 14 m, outdoors one site
// run. The first band takes the site run in both places.
TEST(PowerWiringEdges, MechanicalParkingBands) {
    struct Case {
        int K, place, Rq, n;  // place: CmB_MPark, 1 indoor, 2 and 3 outdoor
        Cells cells;
    } cases[] = {
        {0, 1, 24, 1, {}},
        {1, 1, 10, 1, {"41,0=1", "42,0=12", "42,13=10"}},
        {40, 1, 24, 1, {"41,0=1", "42,0=28", "42,13=24"}},
        {40, 2, 24, 1, {"41,0=1", "42,0=28", "42,18=24"}},
        {41, 1, 23, 1, {"41,0=1", "42,0=34", "42,13=28"}},  // L2 27: not above 27
        {60, 2, 24, 1, {"41,0=1", "42,1=28", "42,8=28", "42,18=24"}},
        // Two units: L2 = Ceil(1.15 x 24) = 28; indoors 2 x Ceil(1.15 x 28) = 66 m.
        {60, 1, 12, 2, {"41,0=2", "42,1=66", "42,8=66", "42,13=56"}},
        {61, 1, 26, 1, {"41,1=1", "42,1=34", "42,8=34", "42,13=28"}},  // L2 Ceil(29.9) = 30
        {80, 3, 27, 1, {"41,1=1", "42,2=32", "42,8=32", "42,18=27"}},  // L2 Ceil(31.05) = 32
        {81, 1, 37, 1, {"41,1=1", "42,3=34", "42,9=34", "42,13=28"}},  // L2 Ceil(42.55) = 43
        {81, 2, 37, 1, {"41,1=1", "42,3=43", "42,9=43", "42,18=37"}},
        {160, 2, 38, 1, {"41,1=1", "42,4=44", "42,9=44", "42,19=38"}},  // L2 Ceil(43.7) = 44
        {160, 1, 38, 1, {"41,1=1", "42,4=34", "42,9=34", "42,15=28"}},
        {161, 1, 53, 1, {"41,2=1", "42,4=34", "42,9=34", "42,15=28"}},  // L2 Ceil(60.95) = 61
        {161, 3, 53, 1, {"41,2=1", "42,4=61", "42,9=61", "42,19=53"}},
        {190, 1, 54, 1, {"41,2=1", "42,5=34", "42,9=34", "42,16=28"}},  // L2 Ceil(62.1) = 63
        {190, 2, 54, 1, {"41,2=1", "42,5=63", "42,9=63", "42,20=54"}},
        {191, 1, 10, 1, {"41,2=1", "42,6=34", "42,11=34", "42,17=28"}},
        {370, 2, 10, 1, {"41,2=1", "42,6=12", "42,11=12", "42,20=10"}},
        {371, 1, 10, 1, {"41,3=1", "42,7=34", "42,11=34", "42,17=28"}},
        {550, 3, 10, 1, {"41,3=1", "42,7=12", "42,11=12", "42,20=10"}},
        {551, 2, 10, 1, {}},
    };
    for (const Case& c : cases) {
        Project p;
        p.outline.CmB_MPark = c.place;
        CountDouPark(p, c.K, c.n, 115, 14, c.Rq);
        EXPECT_EQ(nonZero(p), c.cells)
            << "load " << c.K << ", place " << c.place << ", " << c.n << " x " << c.Rq << " m";
    }
}

// Office air conditioning: s units (the grid's, at least Ceil(K / 96)), k = Ceil(K / s) per unit,
// so k never exceeds 96. Cubicle indoors, units on 1F: f = Ceil(0.5 x long side), each unit's
// cable Ceil(1.15 f). Outdoors on the ground each unit adds 10 m of outdoor conduit, the lead-in
// 10 m, and [40,13] = 1 from 4 units.
TEST(PowerWiringEdges, OfficeAirConditioningBands) {
    struct Case {
        int K;
        int units;     // in the grid
        int longSide;  // f = Ceil(longSide / 2)
        int cubicle;   // TDenkiRec.QBBasyo
        Cells cells;
    } cases[] = {
        {0, 1, 56, 1, {}},
        {1, 1, 56, 1, {"39,0=1", "42,0=33", "42,13=28"}},
        {40, 1, 56, 1, {"39,0=1", "42,0=33", "42,13=28"}},  // Ceil(1.15 x 28) = 33
        {41, 1, 54, 1, {"39,0=1", "42,0=32", "42,13=27"}},  // f 27, under 28
        {41, 1, 56, 1, {"39,0=1", "42,1=33", "42,8=33", "42,13=28"}},
        {60, 1, 56, 1, {"39,0=1", "42,1=33", "42,8=33", "42,13=28"}},
        {61, 1, 62, 1, {"39,1=1", "42,1=36", "42,8=36", "42,13=31"}},  // f 31, under 32
        {80, 1, 64, 1, {"39,1=1", "42,2=37", "42,8=37", "42,13=32"}},
        {81, 1, 86, 1, {"39,1=1", "42,3=50", "42,9=50", "42,13=43"}},  // f 43, under 44
        {96, 1, 88, 1, {"39,1=1", "42,4=51", "42,9=51", "42,15=44"}},
        // 97 needs a second unit: k = 49, two runs of 33 m.
        {97, 1, 56, 1, {"39,0=2", "42,1=66", "42,8=66", "42,13=56"}},
        // The grid's 3 units: k = Ceil(121 / 3) = 41; k = 40 for 120. With f of 28 the 41-60 band
        // takes the larger cable, so the share rounded up shows.
        {121, 3, 54, 1, {"39,0=3", "42,0=96", "42,13=81"}},
        {121, 3, 56, 1, {"39,0=3", "42,1=99", "42,8=99", "42,13=84"}},
        {120, 3, 56, 1, {"39,0=3", "42,0=99", "42,13=84"}},
        // Outdoor cubicle: 3 units stay under the count of [40,13], 4 reach it.
        {40, 3, 56, 0, {"39,0=3", "40,14=10", "42,0=99", "42,13=84", "42,18=30"}},
        {40, 4, 56, 0, {"39,0=4", "40,13=1", "40,14=10", "42,0=132", "42,13=112", "42,18=40"}},
        {243, 3, 88, 0, {"39,1=3", "40,14=10", "42,4=153", "42,9=153", "42,15=132", "42,19=30"}},
        {324,
         4,
         88,
         0,
         {"39,1=4", "40,13=1", "40,14=10", "42,4=204", "42,9=204", "42,15=176", "42,19=40"}},
    };
    for (const Case& c : cases) {
        Project p;
        p.outline.Et_ChoHen = std::to_string(c.longSide);
        p.outline.Et_noki = "30";
        p.DenkiRec.QBBasyo = c.cubicle;
        p.DenkiRec.WHM = false;
        GridData& g = p.MutiMOGrid44;
        g.setRowCount(2);
        g.setCell(5, 1, std::to_string(c.units));
        g.setCell(16, 1, "1F");
        CountDouKuchoJim(p, c.K, 1, 115, 13);
        EXPECT_EQ(nonZero(p), c.cells) << "load " << c.K << ", " << c.units << " units, f of "
                                       << c.longSide << " m, cubicle " << c.cubicle;
    }

    // No outdoor-unit place named: the roof. c1 = Ceil(1.1 x 25) = 28, f = Ceil(28 + 28) = 56,
    // Ceil(1.15 x 56) = 65.
    Project p;
    p.outline.Et_ChoHen = "56";
    p.outline.Et_noki = "25";
    p.DenkiRec.QBBasyo = 1;
    p.DenkiRec.WHM = false;
    p.MutiMOGrid44.setRowCount(2);
    p.MutiMOGrid44.setCell(5, 1, "1");
    CountDouKuchoJim(p, 40, 1, 115, 13);
    EXPECT_EQ(nonZero(p), (Cells{"39,0=1", "42,0=65", "42,13=56"}));
}

// The metering units of the offices by the number of offices n (types A to G of row 0).
TEST(PowerWiringEdges, MeteringUnitsByTheNumberOfOffices) {
    struct Case {
        int offices;
        int code, units;
    } cases[] = {
        {0, 8385, 0},   {1, 8380, 1},   {5, 8380, 1},   {6, 8381, 1},   {10, 8381, 1},
        {11, 8382, 1},  {20, 8382, 1},  {21, 8383, 1},  {30, 8383, 1},  {31, 8384, 1},
        {40, 8384, 1},  {41, 8385, 1},  {50, 8385, 1},  {51, 8383, 2},  {60, 8383, 2},
        {61, 8384, 2},  {80, 8384, 2},  {81, 8385, 2},  {100, 8385, 2}, {101, 8384, 3},
        {120, 8384, 3}, {121, 8385, 3}, {150, 8385, 3}, {151, 8385, 4},  // Ceil(151 / 50)
        {200, 8385, 4}, {201, 8385, 5},
    };
    for (const bool metered : {true, false}) {
        for (const Case& c : cases) {
            Project p;
            p.DenkiRec.WHM = metered;
            // Split over the first and the last office type; the column after them is no office.
            p.SuryoTbl[SuryoYotoSu][0] = c.offices / 2;
            p.SuryoTbl[SuryoYotoSu][6] = c.offices - c.offices / 2;
            p.SuryoTbl[SuryoYotoSu][7] = 7;
            p.MutiMOGrid44.setRowCount(1);
            CountDouKuchoJim(p, 0, 1, 115, 13);
            Cells want;
            if (metered) want.push_back("39,4=" + std::to_string(c.code));
            if (metered && c.units > 0) want.push_back("39,5=" + std::to_string(c.units));
            EXPECT_EQ(nonZero(p), want) << c.offices << " offices" << (metered ? ", metered" : "");
        }
    }
}

// The supply pump placed outdoors runs across the site (Ls = Ceil(1.15 Rs m)); its conduit goes
// to the outdoor columns by the load band: up to 80 [42,18], 81-160 [42,19], above [42,20].
// The water-supply method adds its runs only for pump direct (2) and elevated tank (3).
TEST(PowerWiringEdges, OutdoorSupplyPumpAndWaterSupplyMethod) {
    struct Case {
        int K;
        Cells cells;
    } cases[] = {
        {0, {}},
        {1, {"41,0=1", "42,0=37", "42,18=32"}},
        {80, {"41,1=1", "42,2=37", "42,8=37", "42,18=32"}},  // 37 m above 31
        {81, {"41,1=1", "42,3=37", "42,8=37", "42,19=32"}},  // 37 m: not above 43
        {160, {"41,1=1", "42,3=37", "42,8=37", "42,19=32"}},
        {161, {"41,2=1", "42,4=37", "42,9=37", "42,20=32"}},  // 37 m: not above 61
        {191, {"41,2=1", "42,6=37", "42,11=37", "42,20=32"}},
        {371, {"41,3=1", "42,7=37", "42,11=37", "42,20=32"}},
    };
    for (const Case& c : cases) {
        Project p;
        p.KyuhaiRec.PumpBasyo = 1;
        RecordingUserInterface ui;
        CountDouPump(p, ui, c.K, 1, 2, 32, 13, 115);
        EXPECT_EQ(nonZero(p), c.cells) << "outdoor pump " << c.K;
        EXPECT_TRUE(ui.messages.empty()) << c.K;
    }
    // No pump units: nothing, and no message.
    {
        Project p;
        RecordingUserInterface ui;
        CountDouPump(p, ui, 74, 0, 2, 32, 13, 115);
        CountDouPump(p, ui, 74, 0, 1, 32, 13, 115);
        EXPECT_EQ(nonZero(p), Cells{});
        EXPECT_TRUE(ui.messages.empty());
    }

    // Short side 13 m, eaves 20 m. Pump direct: 2 Ceil(22.1) = 46 and 2 Ceil(19.5) = 40;
    // elevated tank: also 2 Ceil(32.5 + 20) = 106 and [42,12] 2 Ceil(54.6 + 20) = 150.
    struct Method {
        int hosiki;
        Cells cells;
    } methods[] = {
        {0, {}},
        {1, {}},
        {2, {"40,19=46", "41,11=2", "42,12=40"}},
        {3, {"40,19=46", "40,20=106", "41,11=2", "41,12=2", "42,12=150"}},
    };
    for (const Method& m : methods) {
        Project p;
        p.outline.Et_TanHen = "13";
        p.outline.Et_noki = "20";
        p.outline.Et_sikiMen = "0";
        p.outline.Et_HoMen = "0";
        p.KyuhaiRec.Hosiki = m.hosiki;
        p.MutiMOGrid54.setRowCount(11);
        RecordingUserInterface ui;
        CalcDoryokuHaisen(p, ui);
        EXPECT_EQ(nonZero(p), m.cells) << "water-supply method " << m.hosiki;
    }
}
