// Fire-fighting water: every branch and band edge of the hydrant, standpipe, friction, fire-pump
// and fire-alarm rules, and whole buildings that cross the work items, the storeys, the risers
// and the hydrant systems. Expected figures are worked by hand from the rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/autoset/mech_rules.h"

using namespace ravelo;

TEST(FireTables, HydrantsPerFloorAcrossEveryBand) {
    struct Case {
        int system, Y, X, m, hydrants;
    };
    const Case cases[] = {
        // System 0, short side up to 15 m: steps of 37 m (X < 38, 38-74, 75-111, then Ceil(X/37)).
        {0, 15, 37, 9999, 1},
        {0, 15, 38, 0, 2},
        {0, 15, 74, 0, 2},
        {0, 15, 75, 0, 3},
        {0, 15, 111, 0, 3},
        {0, 15, 112, 0, 4},  // Ceil(112 / 37) = Ceil(3.03)
        {0, 15, 148, 0, 4},  // 148 / 37 = 4 exactly
        {0, 15, 149, 0, 5},
        {0, 15, 28, 0, 1},  // 28 would be two hydrants on a 16 m short side
        {0, 0, 37, 0, 1},
        {0, 1, 38, 0, 2},
        // 16-20 m: steps of 27 m (X < 28, 28-54, 55-81, 82-108, then Ceil(X/27)).
        {0, 16, 27, 9999, 1},
        {0, 16, 28, 0, 2},
        {0, 16, 37, 0, 2},  // 37 is one hydrant on a 15 m short side
        {0, 16, 54, 0, 2},
        {0, 16, 55, 0, 3},
        {0, 16, 81, 0, 3},
        {0, 16, 82, 0, 4},
        {0, 16, 108, 0, 4},
        {0, 16, 109, 0, 5},  // Ceil(109 / 27) = Ceil(4.04)
        {0, 16, 135, 0, 5},  // 135 / 27 = 5 exactly
        {0, 16, 136, 0, 6},
        {0, 20, 27, 0, 1},
        {0, 20, 28, 0, 2},
        // Above 20 m (and a negative short side): one hydrant per 800 m2, rounded up; X is ignored.
        {0, 21, 200, 800, 1},
        {0, 21, 0, 801, 2},
        {0, 21, 0, 1600, 2},
        {0, 21, 0, 1601, 3},
        {0, 21, 50, 0, 0},
        {0, -1, 0, 801, 2},
        // System 1: n hydrants by the short side, one less below the area threshold; X ignored.
        {1, 0, 999, 0, 1},
        {1, 20, 999, 300, 1},
        {1, 20, 0, 601, 2},  // 601 m2 would be 3 in the next band
        {1, 20, 0, 301, 2},
        {1, 21, 0, 600, 2},
        {1, 21, 0, 601, 3},
        {1, 40, 0, 901, 3},
        {1, 41, 0, 900, 3},
        {1, 41, 0, 901, 4},
        {1, 60, 0, 1201, 4},
        {1, 61, 0, 1200, 4},
        {1, 61, 0, 1201, 5},
        {1, 80, 0, 1501, 5},
        {1, 81, 0, 1500, 5},
        {1, 81, 0, 1501, 6},
        {1, 100, 0, 1801, 6},
        {1, 101, 0, 1800, 6},
        {1, 101, 0, 1801, 7},
        {1, -1, 0, 1800, 6},
        {1, -1, 0, 1801, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hydrantsOnFloor(c.system, c.Y, c.X, c.m), c.hydrants)
            << "system " << c.system << " Y " << c.Y << " X " << c.X << " m " << c.m;
}

TEST(FireTables, StandpipeOutletsAcrossEveryBand) {
    struct Case {
        int Y, X, m, outlets;
    };
    const Case cases[] = {
        {28, 74, 99999, 1},  // up to 28 m the length value decides
        {28, 75, 0, 2},     {28, 111, 0, 2},
        {28, 112, 0, 2},  // Ceil(112 / 74) = 2: the last band gives no jump at 112
        {28, 148, 0, 2},    {28, 149, 0, 3},
        {0, 74, 0, 1},      {29, 999, 3000, 1},  // above 28 m one outlet per 3,000 m2
        {29, 0, 3001, 2},   {29, 0, 0, 0},
        {-1, 10, 6001, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(standpipeOutlets(c.Y, c.X, c.m), c.outlets)
            << "Y " << c.Y << " X " << c.X << " m " << c.m;
}

// Over 10,000 m the friction head is the loss per metre times 10,000: every cell of the table.
TEST(FireTables, FrictionEveryCell) {
    const int sizes[] = {40, 50, 65, 80};
    const int flows[] = {70, 140, 150, 300};
    const int perTenKm[4][4] = {
        {300, 93, 28, 12}, {1083, 371, 100, 43}, {1230, 382, 113, 49}, {4435, 1376, 408, 176}};
    for (int f = 0; f < 4; ++f)
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(CalcMasatsuSon(sizes[s], flows[f], 10000), perTenKm[f][s])
                << sizes[s] << " mm at " << flows[f];
    // Rounding on the cell: 300 L/min at 40 mm over 10 m is Round(4.435) = 4, over 1,000 m
    // Round(443.5) = 444 (halves to even); 150 at 80 mm over 100 m Round(0.49) = 0.
    EXPECT_EQ(CalcMasatsuSon(40, 300, 10), 4);
    EXPECT_EQ(CalcMasatsuSon(40, 300, 1000), 444);
    EXPECT_EQ(CalcMasatsuSon(80, 150, 100), 0);
    for (int size : {0, 25, 32, 100}) EXPECT_EQ(CalcMasatsuSon(size, 300, 10000), 0) << size;
    for (int flow : {0, 69, 71, 149, 151, 299, 301}) EXPECT_EQ(CalcMasatsuSon(65, flow, 10000), 0);
}

// Each head band at its lower and upper edge, in each of the four flow columns.
TEST(FireTables, FirePumpEveryCellAtBothEdges) {
    struct Cell {
        int code, bore;
        const char* power;
    };
    struct Band {
        int low, high;
        Cell cells[4];  // 70, 140, 150, 300 L/min
    };
    const Cell none{3310, 0, "0.0"};
    const Band bands[] = {
        {0, 30, {{3231, 40, "2.2"}, {3232, 40, "2.2"}, {3233, 40, "2.2"}, {3234, 40, "3.7"}}},
        {31, 40, {{3236, 40, "2.2"}, {3237, 40, "2.2"}, {3238, 40, "2.2"}, {3239, 40, "3.7"}}},
        {41, 50, {{3241, 40, "3.7"}, {3242, 40, "3.7"}, {3243, 40, "3.7"}, {3244, 40, "3.7"}}},
        {51, 60, {{3246, 40, "3.7"}, {3247, 40, "3.7"}, {3248, 40, "3.7"}, {3249, 40, "5.5"}}},
        {61, 70, {{3251, 40, "3.7"}, {3252, 40, "3.7"}, {3253, 40, "3.7"}, {3254, 40, "5.5"}}},
        {71, 80, {{3256, 40, "5.5"}, {3257, 40, "5.5"}, {3258, 40, "5.5"}, {3259, 40, "7.5"}}},
        {81, 90, {{3261, 40, "5.5"}, {3262, 40, "5.5"}, {3263, 40, "5.5"}, {3264, 40, "11"}}},
        {91, 100, {{3266, 40, "5.5"}, {3267, 40, "5.5"}, {3268, 40, "5.5"}, {3269, 40, "11"}}},
        {101, 110, {{3271, 50, "7.5"}, {3272, 50, "7.5"}, {3273, 65, "11"}, {3274, 65, "11"}}},
        {111, 128, {none, none, {3276, 65, "15"}, {3277, 65, "15"}}},
        {129, 129, {none, none, none, none}},
        {-1, -1, {none, none, none, none}},
    };
    const int flows[] = {70, 140, 150, 300};
    for (const Band& b : bands)
        for (int head : {b.low, b.high})
            for (int f = 0; f < 4; ++f) {
                const FirePumpCell c = firePumpCell(flows[f], head);
                EXPECT_EQ(c.code, b.cells[f].code) << flows[f] << " L/min, " << head << " m";
                EXPECT_EQ(c.bore, b.cells[f].bore) << flows[f] << " L/min, " << head << " m";
                EXPECT_EQ(c.power, b.cells[f].power) << flows[f] << " L/min, " << head << " m";
            }
    for (int flow : {0, 69, 71, 139, 141, 149, 151, 299, 301}) {
        EXPECT_EQ(firePumpCell(flow, 30).code, 3310) << flow;
        EXPECT_EQ(firePumpFlowIndex(flow), -1) << flow;
    }
    for (int f = 0; f < 4; ++f) EXPECT_EQ(firePumpFlowIndex(flows[f]), f);
}

TEST(FireTables, ReceiverAndEmergencyUnitAtEveryEdge) {
    struct Case {
        int boxes, receiver, unit;
    };
    const Case cases[] = {
        {0, 4, 0},   {1, 5, 1},   {2, 5, 2},   {3, 5, 2},   {4, 5, 3},   {5, 5, 3},
        {6, 5, 4},   {10, 5, 4},  {11, 6, 4},  {20, 6, 4},  {21, 7, 4},  {30, 7, 4},
        {31, 8, 4},  {40, 8, 4},  {41, 9, 4},  {50, 9, 4},  {51, 10, 4}, {60, 10, 4},
        {61, 11, 4}, {70, 11, 4}, {71, 12, 4}, {80, 12, 4}, {81, 13, 4}, {500, 13, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kahoJukiIndex(c.boxes), c.receiver) << c.boxes;
        EXPECT_EQ(keihoKindIndex(c.boxes), c.unit) << c.boxes;
    }
}

namespace {

struct Building {
    const char* name;
    int system;
    bool hydrants, standpipe;
    int Y, B, U, A;
    std::vector<ShokaFloor> floors;  // basement first, then the first floor up
};

struct Expected {
    std::vector<std::string> boxHydrant, boxCombined;
    std::vector<int> panels;
    int total, XBox, XSBox10, XSBox11, XKeito, XSKeito;
    int flow, branch, riserBore, friction, head, pumpCode;
    // The take-off cells [1], [3], [11], [12] and [13].
    int riserPipe, boxAllowance, heightAllowance, standpipeBranch, outletAllowance;
    int receiver, unit;
};

std::vector<ShokaFloor> storeys(int n, int area, int heightCm) {
    return std::vector<ShokaFloor>(static_cast<std::size_t>(n), ShokaFloor{area, heightCm});
}

// Twelve storeys over a basement, short side 16 m (the 27 m steps), 9,000 m2:
//  B1 430: X = Ceil(430 / 16) = 27 -> 1 hydrant (not Ceil(430 x 1.08 / 16) = 30); 1F 500: X =
//  Ceil(435 / 16) = 28 -> 2; 2F, 4F..11F 1200: X = Ceil(1296 / 16) = 81 exactly -> 3 hydrants, 2
//  outlets; 3F and 12F 600: X = Ceil(648 / 16) = 41 -> 2 hydrants, 1 outlet.
std::vector<ShokaFloor> twelveOverABasement() {
    std::vector<ShokaFloor> f{{430, 400}, {500, 350}, {1200, 350}, {600, 350}};
    for (int i = 4; i <= 11; ++i) f.push_back({1200, 350});
    f.push_back({600, 350});
    return f;
}

}  // namespace

// Whole buildings. Six storeys of 460 m2 on a 13 m short side (storeys 3 m, 3,000 m2): the first
// floor X = Ceil(460 x 0.87 / 13) = 31 -> 1 hydrant, the others X = Ceil(496.8 / 13) = 39 -> 2
// hydrants and 1 outlet; T = 11, outlets of floors 3-6 = 4; XKeito 1, XSKeito 0; Hs = 18 + 7 = 25;
// Lh = Ceil(39 x 0.75) = 30, Le = Round(55 x 1.5) = Round(82.5) = 82; riser 65 mm (6 storeys).
//  With hydrants: 300 L/min, F = Round(82 x 0.0408) + 1 = 4, D = Round((33 + 4 + 17) x 1.1) = 59.
//  Without: 150 L/min, F = Round(82 x 0.0113) + 1 = 2, D = Round((33 + 2 + 17) x 1.1) = 57.
//  [1] = Ceil(2 x 25) = 50, [11] = Ceil(18 + 4) = 22, [12] = Ceil(39 x 0.55) + 6 = 28.
TEST(FireTables, WholeBuildings) {
    struct Case {
        Building b;
        Expected e;
    };
    const Case cases[] = {
        // The box allowance Ceil(16.5), the outlet allowance Ceil(4 x 1.5).
        {{.name = "six storeys, hydrants and standpipe",
          .system = 0,
          .hydrants = true,
          .standpipe = true,
          .Y = 13,
          .B = 0,
          .U = 6,
          .A = 3000,
          .floors = storeys(6, 460, 300)},
         {.boxHydrant = {"1", "2", "1", "1", "1", "1"},
          .boxCombined = {"", "", "1", "1", "1", "1"},
          .panels = {1, 2, 2, 2, 2, 2},
          .total = 11,
          .XBox = 11,
          .XSBox10 = 4,
          .XSBox11 = 0,
          .XKeito = 1,
          .XSKeito = 0,
          .flow = 300,
          .branch = 30,
          .riserBore = 65,
          .friction = 4,
          .head = 59,
          .pumpCode = 3249,
          .riserPipe = 50,
          .boxAllowance = 17,
          .heightAllowance = 22,
          .standpipeBranch = 28,
          .outletAllowance = 6,
          .receiver = 6,
          .unit = 4}},
        {{.name = "six storeys, hydrants only",
          .system = 0,
          .hydrants = true,
          .standpipe = false,
          .Y = 13,
          .B = 0,
          .U = 6,
          .A = 3000,
          .floors = storeys(6, 460, 300)},
         {.boxHydrant = {"1", "2", "2", "2", "2", "2"},
          .boxCombined = {"", "", "", "", "", ""},
          .panels = {1, 2, 2, 2, 2, 2},
          .total = 11,
          .XBox = 11,
          .XSBox10 = 0,
          .XSBox11 = 0,
          .XKeito = 1,
          .XSKeito = 0,
          .flow = 300,
          .branch = 30,
          .riserBore = 65,
          .friction = 4,
          .head = 59,
          .pumpCode = 3249,
          .riserPipe = 50,
          .boxAllowance = 17,
          .heightAllowance = 22,
          .standpipeBranch = 28,
          .outletAllowance = 0,
          .receiver = 6,
          .unit = 4}},
        {{.name = "six storeys, standpipe only",
          .system = 0,
          .hydrants = false,
          .standpipe = true,
          .Y = 13,
          .B = 0,
          .U = 6,
          .A = 3000,
          .floors = storeys(6, 460, 300)},
         {.boxHydrant = {"", "", "", "", "", ""},
          .boxCombined = {"", "", "1", "1", "1", "1"},
          .panels = {1, 2, 2, 2, 2, 2},
          .total = 11,
          .XBox = 0,
          .XSBox10 = 4,
          .XSBox11 = 0,
          .XKeito = 1,
          .XSKeito = 0,
          .flow = 150,
          .branch = 30,
          .riserBore = 65,
          .friction = 2,
          .head = 57,
          .pumpCode = 3248,
          .riserPipe = 50,
          .boxAllowance = 0,
          .heightAllowance = 22,
          .standpipeBranch = 28,
          .outletAllowance = 6,
          .receiver = 4,
          .unit = 0}},
        {{.name = "six storeys, neither",
          .system = 0,
          .hydrants = false,
          .standpipe = false,
          .Y = 13,
          .B = 0,
          .U = 6,
          .A = 3000,
          .floors = storeys(6, 460, 300)},
         {.boxHydrant = {"", "", "", "", "", ""},
          .boxCombined = {"", "", "", "", "", ""},
          .panels = {1, 2, 2, 2, 2, 2},
          .total = 11,
          .XBox = 0,
          .XSBox10 = 0,
          .XSBox11 = 0,
          .XKeito = 1,
          .XSKeito = 0,
          .flow = 150,
          .branch = 30,
          .riserBore = 65,
          .friction = 2,
          .head = 57,
          .pumpCode = 3248,
          .riserPipe = 50,
          .boxAllowance = 0,
          .heightAllowance = 22,
          .standpipeBranch = 28,
          .outletAllowance = 0,
          .receiver = 4,
          .unit = 0}},
        // B + 12 on a 16 m short side (twelveOverABasement): T = 1 + 2 + 3 + 2 + 8 x 3 + 2 = 34;
        // outlets of floors 3-10 = 1 + 7 x 2 = 15, of 11-12 = 2 + 1 = 3; XKeito 2, XSKeito 1;
        // Hs = 4 + 42 + 7 = 53; the last floor's X = 41: Lh = Ceil(41 x 0.82) = 34,
        // Le = Round(87 x 1.5) = Round(130.5) = 130; 12 storeys and 9,000 m2: 80 mm,
        // F = Round(130 x 0.0176) + 1 = 3; D = Round((Round(60.8) + 3 + 17) x 1.1) = Round(89.1)
        // = 89; [1] = 3 x 53 = 159, [3] = Ceil(34 x 1.5) = 51, [11] = Ceil(42 + 4) = 46 (the
        // basement is not in it), [12] = Ceil(41 x 0.75) + 6 = 37, [13] = Ceil(22.5) + Ceil(4.5)
        // = 28.
        {{.name = "twelve storeys over a basement",
          .system = 0,
          .hydrants = true,
          .standpipe = true,
          .Y = 16,
          .B = 1,
          .U = 12,
          .A = 9000,
          .floors = twelveOverABasement()},
         {.boxHydrant = {"1", "2", "3", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
          .boxCombined = {"", "", "", "1", "2", "2", "2", "2", "2", "2", "2", "2", "1"},
          .panels = {1, 2, 3, 2, 3, 3, 3, 3, 3, 3, 3, 3, 2},
          .total = 34,
          .XBox = 34,
          .XSBox10 = 15,
          .XSBox11 = 3,
          .XKeito = 2,
          .XSKeito = 1,
          .flow = 300,
          .branch = 34,
          .riserBore = 80,
          .friction = 3,
          .head = 89,
          .pumpCode = 3264,
          .riserPipe = 159,
          .boxAllowance = 51,
          .heightAllowance = 46,
          .standpipeBranch = 37,
          .outletAllowance = 28,
          .receiver = 8,
          .unit = 4}},
        // System 1, three storeys of 300 m2 on 20 m (threshold 301: one hydrant a floor), 3 m:
        // X of the third floor = Ceil(16.2) = 17, Lh = Ceil(9.35) = 10, Hs = 16, Le = 39;
        // one riser and 3 storeys: 50 mm, F = Round(39 x 0.0371) + 2 = 3; 140 L/min (3 boxes);
        // D = Round((Round(6.0 + 16) + 3 + 25) x 1.1) = 55.
        {{.name = "system 1, three storeys",
          .system = 1,
          .hydrants = true,
          .standpipe = true,
          .Y = 20,
          .B = 0,
          .U = 3,
          .A = 900,
          .floors = storeys(3, 300, 300)},
         {.boxHydrant = {"1", "1", ""},
          .boxCombined = {"", "", "1"},
          .panels = {1, 1, 1},
          .total = 3,
          .XBox = 3,
          .XSBox10 = 1,
          .XSBox11 = 0,
          .XKeito = 0,
          .XSKeito = 0,
          .flow = 140,
          .branch = 10,
          .riserBore = 50,
          .friction = 3,
          .head = 55,
          .pumpCode = 3247,
          .riserPipe = 16,
          .boxAllowance = 5,
          .heightAllowance = 13,
          .standpipeBranch = 16,
          .outletAllowance = 2,
          .receiver = 5,
          .unit = 2}},
        // The same with four storeys: 65 mm, Hs = 19, Le = Round(43.5) = 44,
        // F = Round(0.44) + 1 = 1, D = Round((25 + 1 + 25) x 1.1) = Round(56.1) = 56.
        {{.name = "system 1, four storeys",
          .system = 1,
          .hydrants = true,
          .standpipe = true,
          .Y = 20,
          .B = 0,
          .U = 4,
          .A = 1200,
          .floors = storeys(4, 300, 300)},
         {.boxHydrant = {"1", "1", "", ""},
          .boxCombined = {"", "", "1", "1"},
          .panels = {1, 1, 1, 1},
          .total = 4,
          .XBox = 4,
          .XSBox10 = 2,
          .XSBox11 = 0,
          .XKeito = 0,
          .XSKeito = 0,
          .flow = 140,
          .branch = 10,
          .riserBore = 65,
          .friction = 1,
          .head = 56,
          .pumpCode = 3247,
          .riserPipe = 19,
          .boxAllowance = 6,
          .heightAllowance = 16,
          .standpipeBranch = 16,
          .outletAllowance = 3,
          .receiver = 5,
          .unit = 3}},
        // System 1, one storey of 300 m2: one box, 70 L/min; X = Ceil(13.05) = 14, Lh = 8,
        // Hs = 10, Le = 27, F = Round(0.2511) + 2 = 2, D = Round((16 + 2 + 25) x 1.1) = 47.
        {{.name = "system 1, one box",
          .system = 1,
          .hydrants = true,
          .standpipe = true,
          .Y = 20,
          .B = 0,
          .U = 1,
          .A = 300,
          .floors = storeys(1, 300, 300)},
         {.boxHydrant = {"1"},
          .boxCombined = {""},
          .panels = {1},
          .total = 1,
          .XBox = 1,
          .XSBox10 = 0,
          .XSBox11 = 0,
          .XKeito = 0,
          .XSKeito = 0,
          .flow = 70,
          .branch = 8,
          .riserBore = 50,
          .friction = 2,
          .head = 47,
          .pumpCode = 3241,
          .riserPipe = 10,
          .boxAllowance = 2,
          .heightAllowance = 7,
          .standpipeBranch = 14,
          .outletAllowance = 0,
          .receiver = 5,
          .unit = 1}},
        // System 0, the same storey: 150 L/min, F = Round(27 x 0.0382) + 2 = 3,
        // D = Round((Round(17.8) + 3 + 17) x 1.1) = Round(41.8) = 42.
        {{.name = "system 0, one box",
          .system = 0,
          .hydrants = true,
          .standpipe = true,
          .Y = 20,
          .B = 0,
          .U = 1,
          .A = 300,
          .floors = storeys(1, 300, 300)},
         {.boxHydrant = {"1"},
          .boxCombined = {""},
          .panels = {1},
          .total = 1,
          .XBox = 1,
          .XSBox10 = 0,
          .XSBox11 = 0,
          .XKeito = 0,
          .XSKeito = 0,
          .flow = 150,
          .branch = 8,
          .riserBore = 50,
          .friction = 3,
          .head = 42,
          .pumpCode = 3243,
          .riserPipe = 10,
          .boxAllowance = 2,
          .heightAllowance = 7,
          .standpipeBranch = 14,
          .outletAllowance = 0,
          .receiver = 5,
          .unit = 1}},
        // Fifteen storeys of 460 m2 on 13 m, 6,900 m2: T = 1 + 14 x 2 = 29; outlets of floors 3-10
        // = 8, of 11-15 = 5; Hs = 45 + 7 = 52; Lh = 30, Le = Round(82 x 1.5) = 123; 65 mm (below
        // 9,000 m2), F = Round(123 x 0.0408) + 1 = 6; D = Round((Round(59.8) + 6 + 17) x 1.1) =
        // Round(91.3) = 91; [1] = 104, [3] = Ceil(43.5) = 44, [11] = 49,
        // [13] = Ceil(8 x 1.5) + Ceil(5 x 1.5) = 12 + 8 = 20.
        {{.name = "fifteen storeys",
          .system = 0,
          .hydrants = true,
          .standpipe = true,
          .Y = 13,
          .B = 0,
          .U = 15,
          .A = 6900,
          .floors = storeys(15, 460, 300)},
         {.boxHydrant = {"1", "2", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
          .boxCombined = {"", "", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
          .panels = {1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
          .total = 29,
          .XBox = 29,
          .XSBox10 = 8,
          .XSBox11 = 5,
          .XKeito = 1,
          .XSKeito = 0,
          .flow = 300,
          .branch = 30,
          .riserBore = 65,
          .friction = 6,
          .head = 91,
          .pumpCode = 3269,
          .riserPipe = 104,
          .boxAllowance = 44,
          .heightAllowance = 49,
          .standpipeBranch = 28,
          .outletAllowance = 20,
          .receiver = 7,
          .unit = 4}},
        // One storey of 2.65 m: Hs = 9.65, Le = Round(17.65 x 1.5) = Round(26.475) = 26,
        // F = Round(26 x 0.0382) + 2 = 3; the static head with the hose loss is Round(17.45) = 17:
        // D = Round((17 + 3 + 17) x 1.1) = Round(40.7) = 41; [1] = Ceil(9.65) = 10,
        // [11] = Ceil(6.65) = 7.
        {{.name = "system 0, one box, 2.65 m",
          .system = 0,
          .hydrants = true,
          .standpipe = true,
          .Y = 20,
          .B = 0,
          .U = 1,
          .A = 300,
          .floors = storeys(1, 300, 265)},
         {.boxHydrant = {"1"},
          .boxCombined = {""},
          .panels = {1},
          .total = 1,
          .XBox = 1,
          .XSBox10 = 0,
          .XSBox11 = 0,
          .XKeito = 0,
          .XSKeito = 0,
          .flow = 150,
          .branch = 8,
          .riserBore = 50,
          .friction = 3,
          .head = 41,
          .pumpCode = 3243,
          .riserPipe = 10,
          .boxAllowance = 2,
          .heightAllowance = 7,
          .standpipeBranch = 14,
          .outletAllowance = 0,
          .receiver = 5,
          .unit = 1}},
    };
    for (const Case& c : cases) {
        ShokaInput in;
        in.system = c.b.system;
        in.hydrants = c.b.hydrants;
        in.standpipe = c.b.standpipe;
        in.shortSide = c.b.Y;
        in.below = c.b.B;
        in.above = c.b.U;
        in.legalArea = c.b.A;
        in.floors = c.b.floors;
        const ShokaResult r = calcShokaCore(in);
        const Expected& e = c.e;
        SCOPED_TRACE(c.b.name);
        EXPECT_EQ(r.boxHydrant, e.boxHydrant);
        EXPECT_EQ(r.boxCombined, e.boxCombined);
        EXPECT_EQ(r.panels, e.panels);
        EXPECT_EQ(r.totalHydrants, e.total);
        EXPECT_EQ(r.XBox, e.XBox);
        EXPECT_EQ(r.XSBox10, e.XSBox10);
        EXPECT_EQ(r.XSBox11, e.XSBox11);
        EXPECT_EQ(r.XKeito, e.XKeito);
        EXPECT_EQ(r.XSKeito, e.XSKeito);
        EXPECT_EQ(r.flow, e.flow);
        EXPECT_EQ(r.branch, e.branch);
        EXPECT_EQ(r.riserBore, e.riserBore);
        EXPECT_EQ(r.friction, e.friction);
        EXPECT_EQ(r.head, e.head);
        EXPECT_EQ(firePumpCell(r.flow, r.head).code, e.pumpCode);
        EXPECT_EQ(r.suryo[0], e.riserBore);
        EXPECT_EQ(r.suryo[1], e.riserPipe);
        EXPECT_EQ(r.suryo[2], e.branch);
        EXPECT_EQ(r.suryo[3], e.boxAllowance);
        EXPECT_EQ(r.suryo[11], e.heightAllowance);
        EXPECT_EQ(r.suryo[12], e.standpipeBranch);
        EXPECT_EQ(r.suryo[13], e.outletAllowance);
        EXPECT_EQ(r.KahoJuki, e.receiver);
        EXPECT_EQ(r.KeihoKind, e.unit);
    }
}

// The riser bore: 50 mm only for one riser on up to three storeys; 80 mm only with risers, nine
// storeys and 9,000 m2. 300 m2 on 13 m gives one hydrant a floor (upper X = Ceil(24.92) = 25),
// 460 m2 two (X = 39).
TEST(FireTables, RiserBoreAcrossItsConditions) {
    struct Case {
        int storeys, area, legalArea, XKeito, bore;
    };
    const Case cases[] = {
        {3, 300, 900, 0, 50},  {4, 300, 1200, 0, 65},   {9, 300, 9000, 0, 65},
        {2, 460, 920, 1, 65},  {8, 460, 9000, 1, 65},   {9, 460, 9000, 1, 80},
        {9, 460, 8999, 1, 65}, {10, 460, 20000, 1, 80},
    };
    for (const Case& c : cases) {
        ShokaInput in;
        in.shortSide = 13;
        in.above = c.storeys;
        in.legalArea = c.legalArea;
        in.floors = storeys(c.storeys, c.area, 300);
        const ShokaResult r = calcShokaCore(in);
        EXPECT_EQ(r.XKeito, c.XKeito) << c.storeys << " x " << c.area;
        EXPECT_EQ(r.riserBore, c.bore) << c.storeys << " x " << c.area << ", " << c.legalArea;
    }
}

// Two outlets a floor or more take the 0.82 share for the standpipe branch: 1,500 m2 on 10 m is
// X = Ceil(162) = 162, Ceil(162 / 37) = 5 hydrants and Ceil(162 / 74) = 3 outlets;
// [12] = Ceil(162 x 0.82) + 6 = Ceil(132.84) + 6 = 139.
TEST(FireTables, StandpipeBranchShareForThreeOutlets) {
    ShokaInput in;
    in.shortSide = 10;
    in.above = 3;
    in.legalArea = 4500;
    in.floors = storeys(3, 1500, 300);
    const ShokaResult r = calcShokaCore(in);
    EXPECT_EQ(r.XKeito, 4);
    EXPECT_EQ(r.XSKeito, 2);
    EXPECT_EQ(r.branch, 133);
    EXPECT_EQ(r.suryo[12], 139);
}
