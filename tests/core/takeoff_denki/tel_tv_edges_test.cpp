// Telephone, TV reception and intercom take-off at the edges of its bands: the floor terminal
// boxes of the offices by the pairs of a floor, those of housing by the boxes a floor needs, the
// buried lead-in of both uses, the in-room runs of the office rooms by their area, the runs per
// dwelling, the office TV units by the outlets per floor, and the intercom units by the dwellings
// served.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/project.h"
#include "core/takeoff/denki_takeoff_b.h"
#include "tests/core/support/suryo_cells.h"

using namespace ravelo;

namespace {

using Cells = std::vector<std::string>;

Project blank() {
    Project p;
    p.outline.Et_ChoHen = "0";
    p.outline.Et_TanHen = "0";
    p.outline.Et_noki = "0";
    p.outline.Et_Gkai = "0";
    p.outline.Et_Ukai = "1";
    p.outline.Label_ko = "0";
    p.DenkiRec.TelCon = 0;
    p.DenkiRec.TELsu0 = p.DenkiRec.TELsu1 = p.DenkiRec.TELsu2 = 0;
    p.DenkiRec.TsuP0 = p.DenkiRec.TsuP1 = p.DenkiRec.TsuP2 = 0;
    p.DenkiRec.MaiLen = p.DenkiRec.MaiLen2 = 0;
    p.DenkiRec.TVJusin = 1;  // no antennas
    p.DenkiRec.TVsu = 0;
    for (GridData* g : {&p.MutiMOGrid1, &p.MutiMOGrid2, &p.MutiMOGrid33}) g->setRowCount(1);
    return p;
}

// The cells of one row that are not zero, as "r,c=v", within the columns [from, to].
Cells nonZero(const Project& p, int r, int from = 0, int to = SuryoCols - 1) {
    return test::nonZeroCells(p, r, r, from, to);
}

void officeFloor(Project& p, int row, int rooms, int area, int total) {
    GridData& g = p.MutiMOGrid2;
    if (g.rowCount() <= row) g.setRowCount(row + 1);
    g.setCell(1, row, "3.5");
    g.setCell(3, row, "事務所A");
    g.setCell(4, row, std::to_string(rooms));
    g.setCell(5, row, std::to_string(area));
    g.setCell(16, row, std::to_string(total));
}

}  // namespace

// Office floor boxes by h = Round(1.5 x the floor's outlets); one office room of 9 C m2 has
// C outlets. Short side 20 m (Ts 10), eaves 10 m (Hv Ceil(11.2) = 12): the top floor takes
// g = 22 of conduit and R = Ceil(24.2) = 25 of cable per run. Row 1 has the same room and is
// never counted.
TEST(TelTvEdges, OfficeFloorTerminalBoxesByPairs) {
    struct Case {
        int outlets;  // C
        Cells cells;  // row 46 without [46,15] = 22
    } cases[] = {
        {0, {}},
        {1, {"46,2=1", "46,9=25", "46,14=22"}},       // Round(1.5) = 2
        {13, {"46,2=1", "46,9=25", "46,14=22"}},      // Round(19.5) = 20
        {14, {"46,3=1", "46,11=25", "46,16=22"}},     // 21
        {27, {"46,3=1", "46,11=25", "46,16=22"}},     // Round(40.5) = 40
        {28, {"46,4=1", "46,12=25", "46,17=22"}},     // 42
        {40, {"46,4=1", "46,12=25", "46,17=22"}},     // 60
        {41, {"46,5=1", "46,12=25", "46,17=22"}},     // Round(61.5) = 62
        {67, {"46,5=1", "46,12=25", "46,17=22"}},     // Round(100.5) = 100
        {68, {"46,6=1", "46,12=50", "46,17=44"}},     // 102: doubled runs
        {133, {"46,6=1", "46,12=50", "46,17=44"}},    // Round(199.5) = 200
        {134, {"46,7=1", "46,12=75", "46,17=66"}},    // 201: Ceil(201 / 300) = 1, tripled runs
        {200, {"46,7=1", "46,12=75", "46,17=66"}},    // 300
        {201, {"46,7=2", "46,12=150", "46,17=132"}},  // Round(301.5) = 302: 2 boxes
    };
    for (const Case& c : cases) {
        Project p = blank();
        p.outline.Et_TanHen = "20";
        p.outline.Et_noki = "10";
        officeFloor(p, 1, 1, 9 * c.outlets, 9 * c.outlets);
        officeFloor(p, 2, 1, 9 * c.outlets, 9 * c.outlets);
        SelJukoBandJim(p);
        Cells boxes = nonZero(p, 46, 0, 14);
        for (const std::string& s : nonZero(p, 46, 16, 20)) boxes.push_back(s);
        EXPECT_EQ(boxes, c.cells) << c.outlets << " outlets";
        EXPECT_EQ(p.SuryoTbl[46][15], 22) << c.outlets << " outlets";
    }
}

// Housing: s = Ceil(d / 5) boxes on a floor of d dwellings, each of Round(2.14 Ceil(d / s))
// pairs, at most 11, so always of the smallest class; the runs count s times. Long side 40 m
// (Lh 20), eaves 10 m (Hv 12): g = 32, R = Ceil(35.2) = 36; [46,15] takes the s of the lowest
// floor with dwellings. Per dwelling of 70 m2: A = Ceil(0.6 x 12) = 8, B = s,
// C = Ceil(Ceil(70 d / 11) / 4 / B), D = C + A + 3; [47,1] = d D, [47,0] = 2 d Ceil(1.1 D).
TEST(TelTvEdges, HousingFloorTerminalBoxesByDwellings) {
    struct Case {
        int dwellings, s;
        int run1, run0;  // [47,1], [47,0]
    } cases[] = {
        {1, 1, 13, 30},      // C = Ceil(7 / 4) = 2, D = 13, Ceil(14.3) = 15
        {5, 1, 95, 210},     // C = Ceil(32 / 4) = 8, D = 19, Ceil(20.9) = 21
        {6, 2, 96, 216},     // C = Ceil(39 / 8) = 5, D = 16, Ceil(17.6) = 18
        {10, 2, 190, 420},   // C = Ceil(64 / 8) = 8, D = 19
        {11, 3, 187, 418},   // C = Ceil(70 / 12) = 6, D = 17, Ceil(18.7) = 19
        {25, 5, 475, 1050},  // C = Ceil(160 / 20) = 8, D = 19
        {26, 6, 468, 1040},  // C = Ceil(166 / 24) = 7, D = 18, Ceil(19.8) = 20
    };
    for (const bool emptyFloorBelow : {false, true}) {
        for (const Case& c : cases) {
            Project p = blank();
            p.outline.Et_ChoHen = "40";
            p.outline.Et_noki = "10";
            // Rows from the lowest floor; row 1 is never a box floor. With an empty floor below,
            // the dwellings are on the top floor, still the first handled.
            const int top = emptyFloorBelow ? 3 : 2;
            p.MutiMOGrid1.setRowCount(top + 1);
            for (int r = 1; r < top; ++r) p.MutiMOGrid1.setRow(r, {"F", "3", "", "", ""});
            p.MutiMOGrid1.setRow(top, {"F", "3", "3LDK住戸", std::to_string(c.dwellings),
                                       std::to_string(70 * c.dwellings)});
            SelJukoBand(p);
            EXPECT_EQ(nonZero(p, 46), (Cells{"46,2=1", "46,9=" + std::to_string(36 * c.s),
                                             "46,14=" + std::to_string(32 * c.s),
                                             "46,15=" + std::to_string(32 * c.s)}))
                << c.dwellings << " dwellings" << (emptyFloorBelow ? " above an empty floor" : "");
            EXPECT_EQ(nonZero(p, 47, 0, 2), (Cells{"47,0=" + std::to_string(c.run0),
                                                   "47,1=" + std::to_string(c.run1), "47,2=1"}))
                << c.dwellings << " dwellings";
        }
    }
}

// Housing TV runs per dwelling, a branch box per 8 dwellings: B = Ceil(d / 8),
// C = Ceil(Ceil(70 d / 11) / 4 / B), D = C + 8 + 3; [48,13] = d D, [48,11] = d Ceil(1.1 D).
// A floor without dwellings adds nothing.
TEST(TelTvEdges, HousingTvRunsPerDwelling) {
    struct Case {
        int dwellings;
        Cells cells;  // [48,11] and [48,13]
    } cases[] = {
        {0, {}},
        {1, {"48,11=15", "48,13=13"}},    // C = Ceil(7 / 4) = 2, D = 13
        {8, {"48,11=216", "48,13=192"}},  // C = Ceil(51 / 4) = 13, D = 24, Ceil(26.4) = 27
        {9, {"48,11=189", "48,13=171"}},  // C = Ceil(58 / 8) = 8, D = 19, Ceil(20.9) = 21
    };
    for (const Case& c : cases) {
        Project p = blank();
        p.MutiMOGrid1.setRowCount(3);
        p.MutiMOGrid1.setRow(1, {"1F", "3", "", "", ""});
        p.MutiMOGrid1.setRow(2, {"2F", "3", "3LDK住戸", std::to_string(c.dwellings),
                                 std::to_string(70 * c.dwellings)});
        CalcFloorBox(p);
        Cells runs = nonZero(p, 48, 11, 11);
        for (const std::string& s : nonZero(p, 48, 13, 13)) runs.push_back(s);
        EXPECT_EQ(runs, c.cells) << c.dwellings << " dwellings";
    }
}

// The buried lead-in of M metres: 2 M (housing) or 3 M (offices) of the small kind, or of the
// large kind from 41 lines; hand holes 1 up to 20 m, Ceil(M / 19) from 21 m.
TEST(TelTvEdges, TelephoneLeadInByLengthAndLines) {
    struct Case {
        bool office;
        int M;
        bool large;
        Cells cells;  // [47,6..8]
    } cases[] = {
        {false, 0, false, {}},
        {false, 1, false, {"47,6=2", "47,8=1"}},
        {false, 20, true, {"47,7=40", "47,8=1"}},
        {false, 21, false, {"47,6=42", "47,8=2"}},
        {false, 38, true, {"47,7=76", "47,8=2"}},
        {false, 39, false, {"47,6=78", "47,8=3"}},
        {true, 0, true, {}},
        {true, 20, false, {"47,6=60", "47,8=1"}},
        {true, 21, true, {"47,7=63", "47,8=2"}},
        {true, 38, false, {"47,6=114", "47,8=2"}},
        {true, 39, true, {"47,7=117", "47,8=3"}},
    };
    for (const Case& c : cases) {
        Project p = blank();
        if (c.office) {
            p.DenkiRec.TELsu0 = c.large ? 23 : 22;  // Round(41.4) = 41 or Round(39.6) = 40 lines
            p.DenkiRec.MaiLen2 = c.M;
            p.DenkiRec.MaiLen = 99;
            SelJukoBandJim(p);
        } else {
            p.outline.Label_ko = c.large ? "19" : "18";  // Round(41.8) = 42 or Round(39.6) = 40
            p.DenkiRec.MaiLen = c.M;
            p.DenkiRec.MaiLen2 = 99;
            SelJukoBand(p);
        }
        EXPECT_EQ(nonZero(p, 47, 6, 8), c.cells)
            << (c.office ? "offices, " : "housing, ") << c.M << " m, " << (c.large ? "large" : "");
    }
}

// The in-room runs of the office rooms: a floor counts only when its area per room is 16 m2 or
// more. Per room V = Ceil(0.52 a - 7.5 + 0.58 K), Y = Ceil(3 U) + V + Ceil(0.55 sqrt(2 W)) x
// Ceil(K / 4); [47,2] += rooms x Y, [47,0] += rooms x Ceil(1.15 Y). The floor outlets K per room
// follow the area per outlet of the chosen type.
TEST(TelTvEdges, OfficeInRoomRunsByAreaPerRoom) {
    struct Case {
        int telCon, rooms, area, total;
        int perWall;  // TsuP0
        Cells cells;  // [47,0] and [47,2]
    } cases[] = {
        {0, 1, 15, 242, 0, {}},
        // a = 16: V = Ceil(0.82) = 1, Y = 1, Ceil(1.15) = 2.
        {0, 1, 16, 242, 0, {"47,0=2", "47,2=1"}},
        {0, 2, 30, 242, 0, {}},                    // Ceil(30 / 2) = 15
        {0, 2, 31, 242, 0, {"47,0=4", "47,2=2"}},  // Ceil(31 / 2) = 16
        // Wall outlets, one per 100 m2: U = Round(2.42) = 2, Y = 6 + 1, Ceil(8.05) = 9.
        {0, 1, 16, 242, 100, {"47,0=9", "47,2=7"}},
        // Floor outlets, one per 10 m2: K = Round(24.2) = 24, V = Ceil(14.74) = 15,
        // Ceil(0.55 x 22) = 13, Y = 15 + 13 x 6 = 93, Ceil(106.95) = 107.
        {1, 1, 16, 242, 0, {"47,0=107", "47,2=93"}},
        // OA floor, one per 11 m2: K = Round(22) = 22, V = Ceil(13.58) = 14, Y = 14 + 13 x 6 = 92,
        // Ceil(105.8) = 106.
        {2, 1, 16, 242, 0, {"47,0=106", "47,2=92"}},
    };
    for (const Case& c : cases) {
        Project p = blank();
        p.DenkiRec.TelCon = c.telCon;
        p.DenkiRec.TsuP0 = c.perWall;
        p.DenkiRec.TsuP1 = 10;
        p.DenkiRec.TsuP2 = 11;
        officeFloor(p, 1, c.rooms, c.area, c.total);
        SelJukoBandJim(p);
        Cells runs = nonZero(p, 47, 0, 0);
        for (const std::string& s : nonZero(p, 47, 2, 2)) runs.push_back(s);
        EXPECT_EQ(runs, c.cells) << "type " << c.telCon << ", " << c.rooms << " rooms of " << c.area
                                 << " m2";
    }
}

// Office TV: c = Ceil(1.5 x outlets / floors) per floor; 3 floors above ground, so 2 c outlets
// give c. One floor of 128 m2: e = Ceil(0.8 x 16) = 13. Up to 32, Ceil(c / 4) taps into the class
// of 1-2, 3-4, 5-6, 7-8 ([48,7..10]); from 33 a splitter of j = 2, 4, 6, 8 outputs
// ([48,7..10]) and j units of the class of Ceil(c / 4 / j); above 256 no units. x = e x taps
// is [48,13], Ceil(1.1 x) is [48,11]; every floor adds its booster and its two boxes.
TEST(TelTvEdges, OfficeTvUnitsByOutletsPerFloor) {
    struct Case {
        int c;
        Cells cells;  // row 48 from column 3 to 13
    } cases[] = {
        {0, {}},
        {1, {"48,4=1", "48,5=1", "48,6=1", "48,7=1", "48,11=15", "48,13=13"}},
        {8, {"48,4=1", "48,5=1", "48,6=1", "48,7=1", "48,11=29", "48,13=26"}},
        {9, {"48,4=1", "48,5=1", "48,6=1", "48,8=1", "48,11=43", "48,13=39"}},
        {16, {"48,4=1", "48,5=1", "48,6=1", "48,8=1", "48,11=58", "48,13=52"}},
        {17, {"48,4=1", "48,5=1", "48,6=1", "48,9=1", "48,11=72", "48,13=65"}},
        {24, {"48,4=1", "48,5=1", "48,6=1", "48,9=1", "48,11=86", "48,13=78"}},
        {25, {"48,4=1", "48,5=1", "48,6=1", "48,10=1", "48,11=101", "48,13=91"}},
        {32, {"48,4=1", "48,5=1", "48,6=1", "48,10=1", "48,11=115", "48,13=104"}},
        // j = 2, Ceil(33 / 8) = 5: 13 x 10 = 130, 1.1 x 130 = 143 (as Ceil(1.1 x 10) is 11).
        {33, {"48,4=1", "48,5=1", "48,6=1", "48,7=1", "48,9=2", "48,11=143", "48,13=130"}},
        {64, {"48,4=1", "48,5=1", "48,6=1", "48,7=1", "48,10=2", "48,11=229", "48,13=208"}},
        // j = 4, Ceil(65 / 16) = 5.
        {65, {"48,4=1", "48,5=1", "48,6=1", "48,8=1", "48,9=4", "48,11=286", "48,13=260"}},
        {128, {"48,4=1", "48,5=1", "48,6=1", "48,8=1", "48,10=4", "48,11=458", "48,13=416"}},
        // j = 6, Ceil(129 / 24) = 6: the splitter and the units share [48,9].
        {129, {"48,4=1", "48,5=1", "48,6=1", "48,9=7", "48,11=515", "48,13=468"}},
        {192, {"48,4=1", "48,5=1", "48,6=1", "48,9=1", "48,10=6", "48,11=687", "48,13=624"}},
        // j = 8, Ceil(193 / 32) = 7.
        {193, {"48,4=1", "48,5=1", "48,6=1", "48,10=9", "48,11=801", "48,13=728"}},
        {256, {"48,4=1", "48,5=1", "48,6=1", "48,10=9", "48,11=916", "48,13=832"}},
        {257, {"48,4=1", "48,5=1", "48,6=1"}},
    };
    for (const Case& c : cases) {
        Project p = blank();
        p.outline.Et_Ukai = "3";
        p.DenkiRec.TVsu = 2 * c.c;
        GridData& g = p.MutiMOGrid2;
        g.setRowCount(3);
        g.setCell(16, 1, "0");  // a floor without area takes no units
        g.setCell(16, 2, "128");
        CalcFloorBoxJim(p);
        EXPECT_EQ(nonZero(p, 48, 3, 13), c.cells) << c.c << " outlets per floor";
        EXPECT_EQ(p.SuryoTbl[48][20], 2 * c.c);
    }
}

// Housing intercom units by the dwellings served D (dwelling types of columns 0 to 5 of row 0):
// none without dwellings, the whole set from one dwelling on.
TEST(TelTvEdges, HousingIntercomUnitsByDwellingsServed) {
    struct Case {
        int ihon;
        bool monitor, mono;
        int served;   // in column 5
        Cells cells;  // row 49
        int boxes;    // [47,18]
    } cases[] = {
        {1, false, false, 0, {}, 0},
        {1,
         false,
         false,
         1,
         {"49,0=1", "49,1=8522", "49,2=8531", "49,3=8541", "49,4=8553", "49,7=8564", "49,8=8571",
          "49,10=8581", "49,13=8526"},
         2},
        {1,
         true,
         false,
         3,
         {"49,0=3", "49,1=8524", "49,2=8532", "49,3=8541", "49,4=8554", "49,5=8545", "49,6=8562",
          "49,7=8563", "49,8=8572", "49,9=8574", "49,10=8581", "49,13=8526"},
         9},
        {2, false, false, 0, {}, 0},
        {2, false, false, 1, {"49,0=1", "49,3=8591", "49,4=8592"}, 2},
        {2, true, true, 2, {"49,0=2", "49,3=8594", "49,4=8595"}, 4},
        {2, true, false, 2, {"49,0=2", "49,4=8597"}, 4},
    };
    for (const Case& c : cases) {
        Project p = blank();
        p.DenkiRec.Ihon = c.ihon;
        p.DenkiRec.IhMon = c.monitor;
        p.DenkiRec.IhMono = c.mono;
        p.SuryoTbl[SuryoYotoSu][5] = c.served;
        p.SuryoTbl[SuryoYotoSu][6] = 4;  // no dwelling type
        CalcFloorKeiro(p);
        EXPECT_EQ(nonZero(p, 49), c.cells) << "kind " << c.ihon << ", " << c.served << " served";
        EXPECT_EQ(p.SuryoTbl[47][18], c.boxes) << "kind " << c.ihon << ", " << c.served;
    }
}
