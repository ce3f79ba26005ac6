// Take-off rules that branch on a count band or an option, case by case across every branch and
// at the edges of each band: the main telephone terminal board by the number of lines, the TV
// distribution units by the dwellings of a floor, the dwelling model by the dwelling type, and the
// service entrance by the entrance kind and the place of the cubicle.
#include <gtest/gtest.h>

#include <string>

#include "core/model/project.h"
#include "core/rules/denki_takeoff.h"
#include "core/takeoff/denki_takeoff_b.h"

using namespace ravelo;

namespace {

struct Bands : ::testing::Test {
    Project p;
    void SetUp() override {
        p.outline.Et_ChoHen = "0";
        p.outline.Et_TanHen = "0";
        p.outline.Et_noki = "0";
        p.outline.Et_Gkai = "0";
        p.outline.Et_Ukai = "1";
        p.outline.Et_sikiMen = "0";
        for (GridData* g : {&p.MutiMOGrid1, &p.MutiMOGrid2, &p.MutiMOGrid36, &p.MutiMOGrid51,
                            &p.MutiMOGrid51b, &p.MutiMOGrid52, &p.MutiMOGrid53})
            g->setRowCount(1);
    }
    int& Q(int r, int c) { return p.SuryoTbl[r][c]; }
};

}  // namespace

// Housing: n = Round(2.2 x dwellings) lines. Board 8491 for 1-20 lines, 8492 21-40, 8493 41-60,
// 8494 61-100, 8495 101-200, 8496 201-400, above 400 Ceil(n / 400) boards of 8496; the size class
// of the terminal counts follows the same bands. From 41 lines the lead-in is the large kind.
TEST_F(Bands, HousingMainTerminalBoardAtEveryEdge) {
    struct Case {
        int dwellings;
        int lines;  // for the trace only
        int board, boards;
        int c2, c3, c4, c5;  // [47,2..5]
        bool large;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, false},        {1, 2, 8491, 1, 1, 0, 0, 0, false},
        {9, 20, 8491, 1, 1, 0, 0, 0, false},    {10, 22, 8492, 1, 0, 1, 0, 0, false},
        {18, 40, 8492, 1, 0, 1, 0, 0, false},   {19, 42, 8493, 1, 0, 0, 1, 0, true},
        {27, 59, 8493, 1, 0, 0, 1, 0, true},    {28, 62, 8494, 1, 0, 0, 0, 1, true},
        {45, 99, 8494, 1, 0, 0, 0, 1, true},    {46, 101, 8495, 1, 0, 0, 0, 2, true},
        {91, 200, 8495, 1, 0, 0, 0, 2, true},   {92, 202, 8496, 1, 0, 0, 0, 4, true},
        {182, 400, 8496, 1, 0, 0, 0, 4, true},  {183, 403, 8496, 2, 0, 0, 0, 8, true},
        {364, 801, 8496, 3, 0, 0, 0, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dwellings) + " dwellings, " + std::to_string(c.lines) +
                     " lines");
        p.SuryoTbl = {};
        p.outline.Label_ko = std::to_string(c.dwellings);
        p.DenkiRec.MaiLen = 20;
        SelJukoBand(p);
        EXPECT_EQ(Q(46, 0), c.board);
        EXPECT_EQ(Q(46, 1), c.boards);
        EXPECT_EQ(Q(47, 2), c.c2);
        EXPECT_EQ(Q(47, 3), c.c3);
        EXPECT_EQ(Q(47, 4), c.c4);
        EXPECT_EQ(Q(47, 5), c.c5);
        // Buried lead-in of 20 m: 2 x 20 m of the small or the large kind, one hand-hole.
        EXPECT_EQ(Q(47, 6), c.large ? 0 : 40);
        EXPECT_EQ(Q(47, 7), c.large ? 40 : 0);
        EXPECT_EQ(Q(47, 8), 1);
    }
}

// Offices: n = Round(1.8 x T), T the telephone outlets of the chosen outlet type; the boards go on
// to 8497 for 401-800 lines and Ceil(n / 800) boards of 8497 above. The outlet code follows the
// outlet type and its specification.
TEST_F(Bands, OfficeMainTerminalBoardAtEveryEdgeAndOutletType) {
    struct Case {
        int telCon, spec;  // outlet type; FLRSiyo (type 1) or OASiyo (type 2)
        int outlets;       // T, in the field of the outlet type
        int board, boards;
        bool large;
        int code;  // [47,5]
    };
    const Case cases[] = {
        {0, 0, 11, 8491, 1, false, 7305},  // 19.8 -> 20
        {0, 0, 12, 8492, 1, false, 7305},  // 21.6 -> 22
        {1, 0, 22, 8492, 1, false, 7305},  // 39.6 -> 40
        {1, 1, 23, 8493, 1, true, 7306},   // 41.4 -> 41
        {1, 2, 33, 8493, 1, true, 7300},   // 59.4 -> 59
        {2, 0, 34, 8494, 1, true, 7317},   // 61.2 -> 61
        {2, 1, 55, 8494, 1, true, 7313},   // 99
        {0, 0, 56, 8495, 1, true, 7305},   // 100.8 -> 101
        {0, 0, 111, 8495, 1, true, 7305},  // 199.8 -> 200
        {0, 0, 112, 8496, 1, true, 7305},  // 201.6 -> 202
        {0, 0, 222, 8496, 1, true, 7305},  // 399.6 -> 400
        {0, 0, 223, 8497, 1, true, 7305},  // 401.4 -> 401
        {0, 0, 444, 8497, 1, true, 7305},  // 799.2 -> 799
        {0, 0, 445, 8497, 2, true, 7305},  // 801
        {0, 0, 0, 0, 0, false, 7305},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.telCon) + " spec " + std::to_string(c.spec) + ", " +
                     std::to_string(c.outlets) + " outlets");
        p.SuryoTbl = {};
        TDenkiRec& d = p.DenkiRec;
        d.TelCon = c.telCon;
        d.FLRSiyo = c.telCon == 1 ? c.spec : 0;
        d.OASiyo = c.telCon == 2 ? c.spec : 0;
        // The outlets of the other types would fall in other bands.
        d.TELsu0 = c.telCon == 0 ? c.outlets : 300;
        d.TELsu1 = c.telCon == 1 ? c.outlets : 500;
        d.TELsu2 = c.telCon == 2 ? c.outlets : 700;
        d.MaiLen2 = 7;
        SelJukoBandJim(p);
        EXPECT_EQ(Q(46, 0), c.board);
        EXPECT_EQ(Q(46, 1), c.boards);
        // Lead-in: 3 x 7 m of the small or the large kind.
        EXPECT_EQ(Q(47, 6), c.large ? 0 : 21);
        EXPECT_EQ(Q(47, 7), c.large ? 21 : 0);
        EXPECT_EQ(Q(47, 3), d.TELsu0);
        EXPECT_EQ(Q(47, 4), c.telCon == 0 ? 0 : c.outlets);
        EXPECT_EQ(Q(47, 5), c.code);
        // No terminal counts by size class in offices.
        EXPECT_EQ(Q(47, 2), 0);
    }
}

// Housing TV: c = Ceil(d / 8) units on a floor of d dwellings, the distributor by d mod 8 (1-2,
// 3-4, 5-6, 0 or 7); the top floor's units apart from the others'.
TEST_F(Bands, HousingTvDistributorsByTheDwellingsOfAFloor) {
    struct Case {
        int dwellings;
        int units;
        int cell;  // [48, cell] receives the units
    };
    const Case cases[] = {{1, 1, 7},  {2, 1, 7},  {3, 1, 8}, {4, 1, 8},   {5, 1, 9},   {6, 1, 9},
                          {7, 1, 10}, {8, 1, 10}, {9, 2, 7}, {15, 2, 10}, {16, 2, 10}, {17, 3, 7}};
    for (const Case& c : cases) {
        for (const bool top : {true, false}) {
            SCOPED_TRACE(std::to_string(c.dwellings) + (top ? " top" : " lower"));
            p.SuryoTbl = {};
            // Alone, the floor is the top floor; under a second floor of as many dwellings, it
            // is a lower one and the top floor adds its own units.
            const int floors = top ? 1 : 2;
            p.MutiMOGrid1.setRowCount(floors + 1);
            for (int r = 1; r <= floors; ++r)
                p.MutiMOGrid1.setRow(
                    r, {std::to_string(r) + "F", "3", "3LDK住戸", std::to_string(c.dwellings),
                        std::to_string(70 * c.dwellings)});
            CalcFloorBox(p);
            EXPECT_EQ(Q(48, 4), c.units);
            EXPECT_EQ(Q(48, 3), top ? 0 : c.units);
            EXPECT_EQ(Q(48, 5), floors * c.units);
            EXPECT_EQ(Q(48, 6), floors * c.units);
            for (int cell = 7; cell <= 10; ++cell)
                EXPECT_EQ(Q(48, cell), cell == c.cell ? floors * c.units : 0) << "cell " << cell;
        }
    }
}

// The dwelling model by type, three dwellings of 80 m2 each. The western rooms: 5LDK five (four
// and the one that the Japanese room replaces), 4LDK four, 3LDK three, 2LDK two, 1LDK and 1K one;
// every type but 1K has a living room; 5LDK to 2LDK have a toilet. The dwelling board's size group:
// 5LDK and 4LDK 3, 3LDK 2, 2LDK 1, the rest 0. Rooms of the other kinds add only their outlets.
TEST_F(Bands, DwellingModelByDwellingType) {
    struct Case {
        int kind;
        bool japanese;
        int western;  // western rooms; the Japanese room adds one to the detectors
        bool living;
        bool toilet;
        int board;  // SuryoDento2 column, -1 none
    };
    const Case cases[] = {
        {0, false, 5, true, true, 3},    {0, true, 4, true, true, 3},
        {1, false, 4, true, true, 3},    {1, true, 3, true, true, 3},
        {2, false, 3, true, true, 2},    {3, false, 2, true, true, 1},
        {3, true, 1, true, true, 1},     {4, false, 1, true, false, 0},
        {4, true, 0, true, false, 0},    {5, false, 1, false, false, 0},
        {6, false, 0, false, false, -1}, {7, false, 0, false, false, -1},
        {8, false, 0, false, false, -1}, {9, false, 0, false, false, -1},
    };
    const int N = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.japanese ? " with a Japanese room" : ""));
        p.SuryoTbl = {};
        Q(SuryoYotoSu, c.kind) = N;
        Q(SuryoYotoMen, c.kind) = 80 * N;
        Q(SuryoYotoSu, 19) = 280;
        p.MutiMOGrid51.setRowCount(2);
        p.MutiMOGrid51.setCell(6, 1, c.japanese ? "1" : "0");
        p.MutiMOGrid51b.setRowCount(2);
        p.MutiMOGrid51b.setRow(1, {"x", std::to_string(N), "2", "0", "0", "0", "60A", ""});
        CountJukoDenki(p, 1, c.kind, 80.0);
        const int habitable = c.western + (c.japanese ? 1 : 0) + (c.living ? 1 : 0);
        const bool model = c.kind <= 5;
        EXPECT_EQ(Q(34, 3), N * habitable);  // one detector per habitable room
        EXPECT_EQ(Q(34, 5), N * (c.western + (c.japanese ? 1 : 0)));
        EXPECT_EQ(Q(34, 2), c.japanese ? -N : 0);
        EXPECT_EQ(Q(34, 6), model ? 2 * N : 0);  // kitchen and washroom
        EXPECT_EQ(Q(29, 12), c.toilet ? N : 0);
        EXPECT_EQ(Q(29, 6), c.japanese ? N : 0);
        for (int col = 0; col <= 3; ++col)
            EXPECT_EQ(Q(29, col), col == c.board ? N : 0) << "board column " << col;
    }
}

// Dwelling TV outlets: the dwellings of the type go to the distributor of the outlet count (1-2,
// 3, 4, 5-6, 7-8; 9-12 to both the 1-2 and the 5-6 cell; none above 12).
TEST_F(Bands, DwellingTvOutletBands) {
    struct Case {
        int tv;
        int cells[2];  // -1 for none
    };
    const Case cases[] = {{0, {-1, -1}}, {1, {9, -1}},  {2, {9, -1}},  {3, {10, -1}},
                          {4, {11, -1}}, {5, {12, -1}}, {6, {12, -1}}, {7, {13, -1}},
                          {8, {13, -1}}, {9, {9, 12}},  {12, {9, 12}}, {13, {-1, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tv);
        p.SuryoTbl = {};
        p.MutiMOGrid51b.setRowCount(2);
        p.MutiMOGrid51b.setRow(1, {"管理室", "4", "3", "1", std::to_string(c.tv), "1", "30A", ""});
        CountJukoDenki(p, 1, 6, 20.0);
        for (int cell = 9; cell <= 13; ++cell) {
            const bool hit = cell == c.cells[0] || cell == c.cells[1];
            EXPECT_EQ(Q(33, cell), hit ? 4 : 0) << "cell " << cell;
        }
        EXPECT_EQ(Q(33, 7), 4 * c.tv);
        EXPECT_EQ(Q(33, 6), 4 * c.tv);
        EXPECT_EQ(Q(33, 2), 4);
    }
}

// Housing service entrance with a cubicle, by entrance kind and cubicle place. a = 21 m buried,
// b = Ceil(21 / 19) = 2 hand-holes; eaves 20 m: v = 24; feeder load 100: r = Ceil(1.5 x
// sqrt(1.24 x 100^0.7)) = Ceil(8.37) = 9.
TEST_F(Bands, HousingEntranceByKindAndCubiclePlace) {
    struct Case {
        int kind, place;
        int cable;                          // [35,6]
        int buried, exposed, extra, holes;  // [35,1], [35,2], [35,4], [35,13]
    };
    const Case cases[] = {
        {1, 0, 25, 21, 0, 0, 2},   // Ceil(1.15 x 21) = Ceil(24.15)
        {1, 1, 36, 21, 10, 0, 2},  // Ceil(1.15 x 31) = Ceil(35.65)
        {1, 2, 64, 21, 34, 0, 2},  // Ceil(1.15 x 55) = Ceil(63.25)
        {2, 0, 25, 21, 0, 0, 2},
        {2, 1, 36, 21, 10, 0, 2},
        {2, 2, 64, 21, 34, 0, 2},
        // Power room, 2 x (21 + 6) = 54 m extra: outdoors 0.8 r = 7.2, Ceil(1.15 x 22.2) =
        // Ceil(25.53) of cable, 15 m buried and 8 m exposed.
        {3, 0, 26, 15, 8, 54, 2},
        {3, 1, 11, 0, 9, 54, 2},   // Ceil(1.15 x 9) = Ceil(10.35)
        {3, 2, 38, 0, 33, 54, 2},  // Ceil(1.15 x 33) = Ceil(37.95)
        {0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " place " + std::to_string(c.place));
        p.SuryoTbl = {};
        Q(36, 20) = 500;  // cable 6752 in conduit 7028
        Q(38, 20) = 100;
        p.outline.Et_noki = "20";
        TDenkiRec& d = p.DenkiRec;
        d.QBUmu = 1;
        d.QBBasyo = c.place;
        d.HikiHou = c.kind;
        d.MaiLen = 21;
        CalcHikikomi(p);
        EXPECT_EQ(Q(35, 6), c.cable);
        EXPECT_EQ(Q(35, 1), c.buried);
        EXPECT_EQ(Q(35, 2), c.exposed);
        EXPECT_EQ(Q(35, 4), c.extra);
        EXPECT_EQ(Q(35, 13), c.holes);
        EXPECT_EQ(Q(35, 8), c.kind == 0 ? 0 : 21);
        EXPECT_EQ(Q(35, 5), c.kind == 0 ? 0 : 6752);
    }
}

// Office service entrance with a cubicle, by entrance kind and cubicle place: the vertical part e
// is 0 outdoors on the ground, the short side (13 m) indoors, short side and eaves (13 + 20) on
// the roof. a = 16 m: b = 1 hand-hole.
TEST_F(Bands, OfficeEntranceByKindAndCubiclePlace) {
    struct Case {
        int kind, place;
        int cable, buried, exposed, holes;  // [35,6], [35,1], [35,2], [35,13]
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},    {0, 1, 15, 0, 13, 0},  // Ceil(14.95)
        {0, 2, 38, 0, 33, 0},                         // Ceil(37.95)
        {1, 0, 34, 36, 0, 1},   // Ceil(1.15 x 29) = Ceil(33.35); 2 x Ceil(17.6)
        {1, 1, 49, 36, 26, 1},  // Ceil(1.15 x 42) = Ceil(48.3)
        {1, 2, 72, 36, 66, 1},  // Ceil(1.15 x 62) = Ceil(71.3)
        {2, 0, 22, 36, 0, 0},   // Ceil(1.15 x 19) = Ceil(21.85); b - 1 only when b > 1
        {2, 1, 37, 36, 26, 0},  // Ceil(1.15 x 32) = Ceil(36.8)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " place " + std::to_string(c.place));
        p.SuryoTbl = {};
        Q(36, 20) = 500;
        p.outline.Et_TanHen = "13";
        p.outline.Et_noki = "20";
        TDenkiRec& d = p.DenkiRec;
        d.QBUmu = 1;
        d.QBBasyo = c.place;
        d.HikiHou2 = c.kind;
        d.MaiLen2 = 16;
        CalcHikikomiJim(p);
        EXPECT_EQ(Q(35, 6), c.cable);
        EXPECT_EQ(Q(35, 1), c.buried);
        EXPECT_EQ(Q(35, 2), c.exposed);
        EXPECT_EQ(Q(35, 13), c.holes);
        EXPECT_EQ(Q(35, 12), c.kind == 1 ? 1 : 0);
        EXPECT_EQ(Q(35, 10), c.kind == 2 ? 0 : 8062);
    }
}

// Office floor panels. Lighting panel by circuits c = Ceil(W / 880 x 1.25) (4 for 2,500 W or
// less): one panel of the class 4, 5-8, 9-16, ..., 57-64 ([44,11] .. [44,19]); two of the classes
// 33-40 .. 57-64 for 65-80 .. 113-128 circuits; above 128 Ceil(c / 64) of the largest. The loads
// are W = 704 c - 100, just below the edge of c circuits.
TEST_F(Bands, OfficeLightingPanelAtEveryEdge) {
    struct Case {
        int circuits;
        int cell, add;
    };
    const Case cases[] = {
        {4, 11, 1},   {5, 12, 1},   {8, 12, 1},   {9, 13, 1},   {16, 13, 1},  {17, 14, 1},
        {24, 14, 1},  {25, 15, 1},  {32, 15, 1},  {33, 16, 1},  {40, 16, 1},  {41, 17, 1},
        {48, 17, 1},  {49, 18, 1},  {56, 18, 1},  {57, 19, 1},  {64, 19, 1},  {65, 16, 2},
        {80, 16, 2},  {81, 17, 2},  {96, 17, 2},  {97, 18, 2},  {112, 18, 2}, {113, 19, 2},
        {128, 19, 2}, {129, 19, 3}, {192, 19, 3}, {193, 19, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.circuits);
        p.SuryoTbl = {};
        const int W = c.circuits == 4 ? 2500 : 704 * c.circuits - 100;
        SelFloorBan(p, W, 1, 10);
        for (int cell = 11; cell <= 19; ++cell)
            EXPECT_EQ(Q(44, cell), cell == c.cell ? c.add : 0) << "cell " << cell;
    }
}

// Tenant meter panels by the office rooms of a floor (with metering chosen): 1-2, 3-4, 5-6, 7-10,
// 11-20, 21-30, 31-40 one panel ([45,11] .. [45,17]); 41-60 and 61-80 two of the 21-30 and 31-40
// classes; above 80 Ceil(rooms / 40) of the first. Without metering, none.
TEST_F(Bands, TenantMeterPanelsAtEveryEdge) {
    struct Case {
        int rooms;
        int cell, add;
    };
    const Case cases[] = {
        {1, 11, 1},  {2, 11, 1},  {3, 12, 1},  {4, 12, 1},  {5, 13, 1},  {6, 13, 1},   {7, 14, 1},
        {10, 14, 1}, {11, 15, 1}, {20, 15, 1}, {21, 16, 1}, {30, 16, 1}, {31, 17, 1},  {40, 17, 1},
        {41, 16, 2}, {60, 16, 2}, {61, 17, 2}, {80, 17, 2}, {81, 11, 3}, {120, 11, 3}, {121, 11, 4},
    };
    for (const bool metered : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.rooms) + (metered ? " metered" : ""));
            p.SuryoTbl = {};
            p.DenkiRec.WHM = metered;
            SelFloorBan(p, 100, c.rooms, 10);
            for (int cell = 11; cell <= 17; ++cell)
                EXPECT_EQ(Q(45, cell), metered && cell == c.cell ? c.add : 0) << "cell " << cell;
        }
    }
}
