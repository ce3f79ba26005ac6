// Band edges of the electrical rules that the other tests leave out: the upper edge of every
// transformer and capacitor band and the load just past it, and the riser bands of the fire-alarm
// and emergency-alarm take-offs counted from the top floor, for both building uses.
#include <gtest/gtest.h>

#include <string>

#include "core/model/project.h"
#include "core/rules/denki_takeoff.h"
#include "core/rules/electrical_rules.h"

using namespace ravelo;

namespace {

TrSlots4 tr(TrSlot a, TrSlot b = {}) {
    return TrSlots4{a, b, TrSlot{}, TrSlot{}};
}
ScSlots3 sc(TrSlot a, TrSlot b = {}, TrSlot c = {}) {
    return ScSlots3{a, b, c};
}

// Size indexes of the transformer combos.
constexpr int k75 = 2, k100 = 3, k150 = 4, k200 = 5, k300 = 6;
// Size indexes of the capacitor combos.
constexpr int c10 = 1, c15 = 2, c20 = 3, c25 = 4, c30 = 5, c50 = 6, c75 = 7, c100 = 8;

}  // namespace

TEST(TransformerBands, SinglePhaseUpperEdges) {
    struct Case {
        int L;
        TrSlots4 want;
    } cases[] = {
        {182, tr({k75, 1}, {k100, 1})},
        {255, tr({k100, 1}, {k150, 1})},
        {310, tr({k100, 3})},
        {410, tr({k100, 1}, {k150, 2})},
        {500, tr({k150, 3})},
        {560, tr({k100, 1}, {k150, 3})},
        {610, tr({k150, 4})},
        {710, tr({k100, 1}, {k200, 3})},
        {800, tr({k150, 1}, {k200, 3})},
        {950, tr({k150, 2}, {k200, 3})},
        {951, tr({k150, 3}, {k200, 3})},
    };
    for (const Case& c : cases) EXPECT_EQ(SelTrans1(c.L), c.want) << "lighting load " << c.L;
}

TEST(TransformerBands, ThreePhaseUpperEdges) {
    struct Case {
        int P;
        TrSlots4 want;
    } cases[] = {
        {82, tr({k75, 1})},
        {83, tr({k100, 1})},
        {155, tr({k150, 1})},
        {310, tr({k300, 1})},
        {410, tr({k100, 1}, {k300, 1})},
        {510, tr({k200, 1}, {k300, 1})},
        {610, tr({k300, 2})},
        {710, tr({k100, 1}, {k300, 2})},
        {810, tr({k200, 1}, {k300, 2})},
        {910, tr({k300, 3})},
        {1010, tr({k150, 1}, {k300, 3})},
        {1110, tr({k200, 1}, {k300, 3})},
        {1210, tr({k300, 4})},
        {3001, tr({k300, 11})},  // Ceil(10.003)
    };
    for (const Case& c : cases) EXPECT_EQ(SelTrans3(c.P), c.want) << "power load " << c.P;
}

TEST(CapacitorBands, EveryEdgeOfBothTables) {
    struct Case {
        int P;
        ScSlots3 without;  // no automatic power-factor control
        ScSlots3 with;
    } cases[] = {
        {55, sc({c15, 1}), sc({c10, 2})},
        {56, sc({c25, 1}), sc({c15, 1}, {c10, 1})},
        {82, sc({c25, 1}), sc({c15, 1}, {c10, 1})},
        {83, sc({c30, 1}), sc({c20, 1}, {c15, 1})},
        {105, sc({c30, 1}), sc({c20, 1}, {c15, 1})},
        {106, sc({c50, 1}), sc({c30, 1}, {c25, 1})},
        {155, sc({c50, 1}), sc({c30, 1}, {c25, 1})},
        {156, sc({c75, 1}), sc({c50, 1}, {c30, 1})},
        {210, sc({c75, 1}), sc({c50, 1}, {c30, 1})},
        {211, sc({c100, 1}), sc({c75, 1}, {c30, 1})},
        {310, sc({c100, 1}), sc({c75, 1}, {c30, 1})},
        {311, sc({c50, 1}, {c75, 1}), sc({c75, 1}, {c50, 1})},
        {410, sc({c50, 1}, {c75, 1}), sc({c75, 1}, {c50, 1})},
        {411, sc({c75, 1}, {c100, 1}), sc({c100, 1}, {c75, 1})},
        {510, sc({c75, 1}, {c100, 1}), sc({c100, 1}, {c75, 1})},
        {511, sc({c100, 2}), sc({c100, 1}, {c50, 2})},
        {610, sc({c100, 2}), sc({c100, 1}, {c50, 2})},
        {710, sc({c75, 3}), sc({c100, 1}, {c75, 1}, {c50, 1})},
        {711, sc({c75, 1}, {c100, 2}), sc({c100, 2}, {c75, 1})},
        {810, sc({c75, 1}, {c100, 2}), sc({c100, 2}, {c75, 1})},
        {811, sc({c100, 3}), sc({c100, 3})},
        {1011, sc({c75, 1}, {c100, 3}), sc({c100, 3}, {c75, 1})},
        {1110, sc({c75, 1}, {c100, 3}), sc({c100, 3}, {c75, 1})},
        {1111, sc({c100, 4}), sc({c100, 4})},
        {1210, sc({c100, 4}), sc({c100, 4})},
        {1211, sc({c100, 5}), sc({c100, 5})},
        {1510, sc({c100, 5}), sc({c100, 5})},
        {3001, sc({c100, 11}), sc({c100, 11})},  // Ceil(10.003)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SelSC(c.P, false), c.without) << "power load " << c.P << ", without control";
        EXPECT_EQ(SelSC(c.P, true), c.with) << "power load " << c.P << ", with control";
    }
}

// ---- riser bands of the alarm take-offs
// ----------------------------------------------------------
//
// A building of 100 floor rows, one panel on each, storeys of 3.5 m, every row above the ground
// floor (so no ground-floor runs are added). Counted from the top, rows 1-5, 6-16, 17-27, 28-49 and
// 50-99 take their own riser cells; row 100 takes none. Per row and panel:
//   housing fire alarm:  wire Ceil(1.1 x 3.5) = 4, conduit Ceil(3.5) = 4; doubled from row 50:
//                        8 and 2 x Ceil(3.5) = 8;
//   office fire alarm:   wire Ceil(1.15 x 3.5) = 5, conduit 4; from row 50: 2 x 5 = 10 and
//                        Ceil(2 x 3.5) = 7;
//   emergency alarm:     wire 5, conduit 4, rows 1-16 only.

namespace {

constexpr int kRows = 100;

Project tallBuilding(int use) {
    Project p;
    p.outline.CmB_yoto = use;
    p.outline.Et_ChoHen = "34";
    p.outline.Et_Ukai = "15";
    p.outline.Et_Gkai = "200";  // the ground floor lies outside the rows
    p.outline.Et_EVsu = "0";
    GridData& floors = use == UseJimusho ? p.MutiMOGrid2 : p.MutiMOGrid1;
    floors.setRowCount(kRows + 1);
    p.MutiMOGridKaho.setRowCount(kRows + 1);
    for (int r = 1; r <= kRows; ++r) {
        floors.setCell(1, r, "3.5");
        p.MutiMOGridKaho.setCell(GKaho_Sogo, r, "1");
    }
    return p;
}

}  // namespace

TEST(AlarmRiserBands, FireAlarmByUse) {
    struct Cell {
        int col;
        int housing, office;
    } cells[] = {
        {11, 5 * 4, 5 * 5},                       // rows 1-5
        {12, 11 * 4, 11 * 5},                     // rows 6-16
        {13, 11 * 4, 11 * 5},                     // rows 17-27
        {14, 22 * 4 + 50 * 8, 22 * 5 + 50 * 10},  // rows 28-49, 50-99 doubled
        {16, 5 * 4, 5 * 4},                       // conduit of rows 1-5
        {17, 22 * 4, 22 * 4},                     // conduit of rows 6-27
        {18, 22 * 4 + 50 * 8, 22 * 4 + 50 * 7},   // conduit of rows 28-49, 50-99 doubled
    };
    Project housing = tallBuilding(UseJutaku);
    CalcKahoBan(housing);
    Project office = tallBuilding(UseJimusho);
    CalcKahoBanJim(office);
    for (const Cell& c : cells) {
        EXPECT_EQ(housing.SuryoTbl[51][static_cast<std::size_t>(c.col)], c.housing)
            << "housing [51," << c.col << "]";
        EXPECT_EQ(office.SuryoTbl[51][static_cast<std::size_t>(c.col)], c.office)
            << "office [51," << c.col << "]";
    }
}

TEST(AlarmRiserBands, EmergencyAlarmByUse) {
    struct Cell {
        int col;
        int housing, office;
    } cells[] = {
        {3, kRows, 0},         // panel units (housing only)
        {4, kRows, 0},         // units priced as 7251 (housing only)
        {5, 35 * kRows, 0},    // horizontal wire (housing only)
        {6, 5 * 5, 5 * 5},     // riser wire, rows 1-5
        {7, 11 * 5, 11 * 5},   // riser wire, rows 6-16; none from row 17
        {8, 31 * kRows, 0},    // conduit of the horizontal wire (housing only)
        {9, 5 * 4, 5 * 4},     // riser conduit, rows 1-5
        {10, 11 * 4, 11 * 4},  // riser conduit, rows 6-16
    };
    Project housing = tallBuilding(UseJutaku);
    CalcSogoBan(housing);
    Project office = tallBuilding(UseJimusho);
    CalcSogoBanJim(office);
    for (const Cell& c : cells) {
        EXPECT_EQ(housing.SuryoTbl[52][static_cast<std::size_t>(c.col)], c.housing)
            << "housing [52," << c.col << "]";
        EXPECT_EQ(office.SuryoTbl[52][static_cast<std::size_t>(c.col)], c.office)
            << "office [52," << c.col << "]";
    }
}

TEST(AlarmRiserBands, EmergencyAlarmUnitAndPanelCodes) {
    // The unit by its kind (any other kind, 0 included, the 10-line unit) and the combined panel
    // with its faces.
    const std::pair<int, int> units[] = {{0, 7544}, {1, 7541}, {2, 7542}, {3, 7543}, {4, 7544}};
    for (int use : {UseJutaku, UseJimusho}) {
        for (auto [kind, code] : units) {
            Project p;
            p.outline.CmB_yoto = use;
            p.DenkiRec.KeihoKind = kind;
            p.DenkiRec.KeihoMen = 3;
            if (use == UseJimusho)
                CalcSogoBanJim(p);
            else
                CalcSogoBan(p);
            const char* u = use == UseJimusho ? "office" : "housing";
            EXPECT_EQ(p.SuryoTbl[52][0], code) << u << " unit of kind " << kind;
            EXPECT_EQ(p.SuryoTbl[52][1], 7552) << u << " combined panel";
            EXPECT_EQ(p.SuryoTbl[52][2], 3) << u << " faces";
        }
    }
}
