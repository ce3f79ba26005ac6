// Mechanical take-off of offices: fixture counts, water supply, drainage and vents, hot water,
// gas, ventilation and air conditioning, on small hand-made office projects.
#include "core/takeoff/kikai_jim_takeoff.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;

namespace {

using Row = std::array<std::int32_t, SuryoCols>;

Row row(const Project& p, int r) {
    return p.SuryoTbl[static_cast<size_t>(r)];
}

Row cells(std::initializer_list<std::pair<int, std::int32_t>> set) {
    Row r{};
    for (auto [c, v] : set) r[static_cast<size_t>(c)] = v;
    return r;
}

void dirty(Project& p, int first, int last) {
    for (int r = first; r <= last; ++r) p.SuryoTbl[static_cast<size_t>(r)].fill(777);
}

void put(GridData& g, int row, std::initializer_list<std::pair<int, const char*>> set) {
    if (g.rowCount() <= row) g.setRowCount(row + 1);
    for (auto [c, t] : set) g.setCell(c, row, t);
}

// A one-storey office, 40 m by 20 m, eaves 10 m, one riser, mains-direct supply, main 20A.
Project office() {
    Project p;
    p.outline.CmB_yoto = UseJimusho;
    p.outline.Et_Ukai = "1";
    p.outline.Et_Gkai = "0";
    p.outline.Et_ChoHen = "40";
    p.outline.Et_TanHen = "20";
    p.outline.Et_noki = "10";
    p.MutiMOGrid33.setRowCount(1);
    p.MutiMOGrid36.setRowCount(1);
    p.MutiMOGrid2.setRowCount(1);
    p.MutiMOGrid42.setRowCount(1);
    p.MutiMOGrid43.setRowCount(1);
    p.MutiMOGrid44.setRowCount(1);
    TKyuhai& k = p.KyuhaiRec;
    k.Hosiki = 0;
    k.KyusuiKeito = 0;
    k.KyusuiSize = 1;
    k.HaiHosiki = 0;
    k.GouKeito = 0;
    k.OsuiKeito = 0;
    k.DZai = 0;
    k.OsNaga = 0;
    k.UsNaga = 0;
    k.YusuiP = 0;
    k.OsuiP = 0;
    return p;
}

}  // namespace

// ---- fixture counts ----------------------------------------------------------------------------

TEST(OfficeFixtures, CountsEveryFixtureColumnAndZeroesFirst) {
    Project p = office();
    dirty(p, SuryoEisei1, SuryoEisei3);
    put(p.MutiMOGrid33, 1,
        {{1, "8512 洋式"},
         {2, "2"},
         {3, "3"},
         {4, "8611"},
         {5, "1"},
         {6, "1"},
         {7, "8716"},
         {8, "4"},
         {9, "8813"},
         {10, "2"},
         {11, "5"},
         {12, "8911"},
         {13, "1"},
         {14, "8013"},
         {15, "2"},
         {16, "8114"},
         {17, "3"}});
    // A second floor with the same closet adds into the same cell; a blank-led code adds nothing.
    put(p.MutiMOGrid33, 2, {{1, "8512"}, {2, "1"}, {7, " 8716"}, {8, "9"}});
    CountEiseiKiguJim(p);
    EXPECT_EQ(row(p, SuryoEisei1), cells({{2, 6}, {10, 2}, {19, 4}}));
    EXPECT_EQ(row(p, SuryoEisei2), cells({{16, 2}, {17, 1}}));
    EXPECT_EQ(row(p, SuryoEisei3), cells({{9, 3}, {13, 7}}));
}

TEST(OfficeFixtures, FloorReaderSharesCountsOverGroups) {
    Project p = office();
    put(p.MutiMOGrid33, 1,
        {{2, "2"}, {5, "1"}, {3, "4"}, {8, "5"}, {10, "3"}, {11, "1"}, {13, "3"}, {15, "1"}});
    const FloorKiguJim one = GetFloorKiguJim(p, 1, 1);
    EXPECT_EQ((std::array{one.Wf, one.Wm, one.U, one.Bf, one.Bm, one.H, one.SK}),
              (std::array{3, 4, 5, 3, 1, 3, 1}));
    // Two groups: Ceil(count x 1.3 / 2), wheelchair closets as they stand.
    const FloorKiguJim two = GetFloorKiguJim(p, 2, 1);
    EXPECT_EQ((std::array{two.Wf, two.Wm, two.U, two.Bf, two.Bm, two.H, two.SK}),
              (std::array{2, 3, 4, 2, 1, 3, 1}));
}

// ---- water supply ------------------------------------------------------------------------------

TEST(OfficeWaterSupply, PipeClassByFixtureUnits) {
    struct Case {
        long long F, q;
        int cls;
    } cases[] = {{0, 0, 1}, {8, 28, 1}, {20, 60, 3}, {21, 54, 3}, {100, 159, 5}, {5000, 2367, 9}};
    for (const Case& c : cases) {
        long long q = -1;
        EXPECT_EQ(GetKyusuiKeiJim(c.F, q), c.cls) << c.F;
        EXPECT_EQ(q, c.q) << c.F;
    }
}

TEST(OfficeWaterSupply, OneClosetOneRiserMainsDirect) {
    Project p = office();
    dirty(p, SuryoKyusui1, SuryoKyusui4);
    put(p.MutiMOGrid33, 1, {{1, "8511"}, {2, "1"}});
    put(p.MutiMOGrid33, 2, {});  // a floor without fixtures adds nothing
    CalcKyusuiKanJim(p);
    // Branches 34.5 m at class 1 and 2 m at class 2; main 18 + 11 m at class 2 (20A).
    EXPECT_EQ(row(p, SuryoKyusui1), cells({{1, 35}, {2, 31}, {11, 1}, {12, 2}}));
    EXPECT_EQ(row(p, SuryoKyusui2), Row{});
    EXPECT_EQ(row(p, SuryoKyusui3), Row{});
    Row r5 = cells({{1, 32}, {2, 28}});
    for (int c = 15; c <= 21; ++c) r5[static_cast<size_t>(c)] = 777;  // not this routine's cells
    EXPECT_EQ(row(p, SuryoKyusui4), r5);
}

TEST(OfficeWaterSupply, PumpDirectAddsConnectionAndPumpRoom) {
    Project p = office();
    put(p.MutiMOGrid33, 1, {{1, "8511"}, {2, "1"}});
    p.KyuhaiRec.Hosiki = 2;
    p.KyuhaiRec.PumpKei = 40;
    CalcKyusuiKanJim(p);
    EXPECT_EQ(row(p, SuryoKyusui1),
              cells({{1, 35}, {2, 39}, {7, 4}, {11, 1}, {12, 4}, {15, 2}, {17, 1}}));
    EXPECT_EQ(row(p, SuryoKyusui2), cells({{0, 2}, {2, 3}, {4, 2}, {10, 6}, {11, 10}, {12, 15}}));
    EXPECT_EQ(p.SuryoTbl[SuryoKyusui4][7], 4);
}

TEST(OfficeWaterSupply, GardenTapPipeByTapCount) {
    struct Case {
        int taps, len;
    } cases[] = {{0, 0}, {1, 20}, {2, 40}, {3, 63}, {4, 104}, {100, 0}};
    for (const Case& c : cases) {
        Project p = office();
        p.SuryoTbl[SuryoEisei3][8] = c.taps;
        CalcKyusuiKanJim(p);
        EXPECT_EQ(p.SuryoTbl[SuryoKyusui1][0], c.len) << c.taps;
    }
}

// ---- drainage ----------------------------------------------------------------------------------

TEST(OfficeDrainage, DrainClassTables) {
    struct Case {
        int t;
        long long a, b;
        int cls, bore;
    } cases[] = {
        {1, 0, 0, -1, 0},   {1, 2, 1, 1, 40},      {1, 0, 4, 2, 50},    {1, 16, 4, 4, 75},
        {1, 17, 3, 5, 100}, {1, 0, 2501, 10, 300}, {2, 0, 30, 4, 75},   {2, 0, 31, 5, 100},
        {3, 48, 12, 4, 75}, {3, 49, 0, 5, 100},    {3, 49, 11, 5, 100}, {3, 0, 5601, 10, 300},
        {4, 0, 16, 4, 75},  {4, 0, 17, 5, 100},    {5, 0, 10, -1, 0},
    };
    for (const Case& c : cases) {
        int bore = -1;
        EXPECT_EQ(GetHaisuiKei(c.t, c.a, c.b, bore), c.cls) << c.t << " " << c.a << "+" << c.b;
        EXPECT_EQ(bore, c.bore) << c.t << " " << c.a << "+" << c.b;
    }
}

TEST(OfficeDrainage, VentClassTables) {
    struct Case {
        int D;
        long long U, L;
        int v;
    } cases[] = {
        {40, 8, 15, 0},    {40, 8, 16, 1},      {40, 10, 9, 0},      {40, 10, 10, 1},
        {40, 11, 3, -1},   {50, 13, 15, 1},     {75, 31, 16, 3},     {100, 100, 10, 2},
        {100, 100, 11, 3}, {100, 100, 301, -1}, {100, 150, 76, 5},   {100, 0, 10, -1},
        {125, 501, 61, 6}, {150, 1900, 61, 7},  {150, 1901, 10, -1}, {0, 5, 10, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetTuukiKei(c.D, c.U, c.L), c.v) << c.D << " " << c.U << " " << c.L;
}

TEST(OfficeDrainage, OneClosetCombinedFireResistantAndLinedSteel) {
    Project p = office();
    p.outline.Et_ChoHen = "20";
    p.outline.Et_TanHen = "10";
    p.KyuhaiRec.OsNaga = 15;
    p.KyuhaiRec.UsNaga = 10;
    put(p.MutiMOGrid33, 1, {{1, "8511"}, {2, "1"}});
    dirty(p, SuryoHaisui1, SuryoHaisui3);
    CalcHaisuiJim(p);
    EXPECT_EQ(row(p, SuryoHaisui1), cells({{12, 15}, {13, 15}, {18, 1}}));
    EXPECT_EQ(row(p, SuryoHaisui2), cells({{1, 17}, {2, 15}, {3, 17}, {4, 2}, {11, 4}, {12, 6}}));
    EXPECT_EQ(row(p, SuryoHaisui3), Row{});

    p.KyuhaiRec.DZai = 1;
    CalcHaisuiJim(p);
    EXPECT_EQ(row(p, SuryoHaisui1), cells({{1, 15}, {2, 5}, {12, 15}, {13, 15}, {18, 1}}));
    EXPECT_EQ(row(p, SuryoHaisui2), cells({{11, 4}, {12, 6}}));
    EXPECT_EQ(row(p, SuryoHaisui3), cells({{1, 2}, {2, 10}, {3, 17}, {4, 2}}));
}

TEST(OfficeDrainage, SeparateSystemSoilAndWasteBranches) {
    Project p = office();
    p.outline.Et_ChoHen = "20";
    p.outline.Et_TanHen = "10";
    p.KyuhaiRec.HaiHosiki = 1;
    put(p.MutiMOGrid33, 1,
        {{1, "8511"}, {3, "1"}, {7, "8711"}, {8, "1"}});  // one closet, one urinal
    CalcHaisuiJim(p);
    // Soil branch 12 units at 65 mm (5 m + 3.5 m) with 65 mm stack vent, first-floor drain at 75
    // mm.
    EXPECT_EQ(row(p, SuryoHaisui1), cells({{18, 2}}));
    EXPECT_EQ(row(p, SuryoHaisui2), cells({{1, 2}, {2, 9 + 12 + 12}, {3, 9}, {4, 2 + 10}}));
    EXPECT_EQ(row(p, SuryoHaisui3), Row{});
}

TEST(OfficeDrainage, ThirtyTwoMillimetreVentFoldedIntoFortyForFireResistantPipe) {
    Project p = office();
    put(p.MutiMOGrid33, 1,
        {{14, "8011"}, {15, "1"}});  // one slop sink: a 40 mm branch with a 32 mm vent
    CalcHaisuiJim(p);
    EXPECT_EQ(p.SuryoTbl[SuryoHaisui2][0], 0);
    p.KyuhaiRec.DZai = 2;  // cast iron keeps the 32 mm vent in its own column
    CalcHaisuiJim(p);
    EXPECT_EQ(p.SuryoTbl[SuryoHaisui1][0], 8 + 12);  // branch vents 7.5 m, stack vent 12 m
}

TEST(OfficeDrainage, BasementAddsClassFiveVentOnly) {
    Project p = office();
    put(p.MutiMOGrid33, 2, {});
    CalcHaisuiJim(p);
    EXPECT_EQ(p.SuryoTbl[SuryoHaisui2][5], 0);
    p.outline.Et_Gkai = "1";
    CalcHaisuiJim(p);
    EXPECT_EQ(p.SuryoTbl[SuryoHaisui2][5], 12 + 20);  // E12 + short side, once
}

TEST(OfficeDrainage, StacksMultiplyByTheirNumberAndPumpsReplaceColumnTwo) {
    Project p = office();
    p.outline.Et_Ukai = "4";  // over 3 floors: the taller stack table
    for (int r = 1; r <= 4; ++r) put(p.MutiMOGrid33, r, {{1, "8511"}, {2, "4"}, {3, "4"}});
    p.KyuhaiRec.GouKeito = 1;  // two stacks
    p.KyuhaiRec.DZai = 2;
    p.KyuhaiRec.YusuiP = 2;
    CalcHaisuiJim(p);
    // Per stack 3 + 3 closets a floor (Ceil(4 x 1.3 / 2)): 48 units. Branches 30.6 m a floor at
    // 100 mm; the 100 mm soil stack 12 m, main and first-floor drain 20 m, each for 2 stacks.
    EXPECT_EQ(p.SuryoTbl[SuryoHaisui3][15], 123 + 24 + 40 + 40);
    EXPECT_EQ(p.SuryoTbl[SuryoHaisui3][20], p.SuryoTbl[SuryoHaisui3][15]);
    EXPECT_EQ(p.SuryoTbl[SuryoHaisui1][3], 24);  // 65 mm vent stack (192 units over 12 m)
    EXPECT_EQ(p.SuryoTbl[SuryoHaisui1][2], 2 * 20);
    EXPECT_EQ(p.SuryoTbl[SuryoHaisui2][19], 4);
}

// ---- hot water and gas -------------------------------------------------------------------------

TEST(OfficeHotWater, HeaterCountsPipeAndBasinHeaters) {
    Project p = office();
    dirty(p, SuryoKyusui4, SuryoKyuto2);
    put(p.MutiMOGrid36, 1, {{1, "2"}, {2, "9051 ガス"}});
    put(p.MutiMOGrid36, 2, {{1, "1"}, {2, "9061"}});
    put(p.MutiMOGrid36, 3, {{1, "1"}, {2, "9072"}});
    put(p.MutiMOGrid36, 4, {{1, "4"}, {2, "9063"}});
    put(p.MutiMOGrid36, 5, {{1, "4"}, {2, "9067"}});
    put(p.MutiMOGrid33, 1, {{9, "8813"}, {10, "10"}, {11, "2"}});
    put(p.MutiMOGrid33, 2, {{9, "8811"}, {10, "10"}});
    CountKyutoKikiJim(p);
    // The wall heaters 9061 and 9063 bring 3 m of pipe each.
    EXPECT_EQ(
        row(p, SuryoKyuto1),
        cells({{0, 2}, {10, 1}, {12, 4}, {15, 4}, {17, 1 + 5}, {19, 2}, {20, 1 + 1 + 4 + 4}}));
    EXPECT_EQ(row(p, SuryoKyuto2), cells({{11, 3 * (1 + 4)}}));
    for (int c = 15; c <= 21; ++c) EXPECT_EQ(p.SuryoTbl[SuryoKyusui4][static_cast<size_t>(c)], 0);
    EXPECT_EQ(p.SuryoTbl[SuryoKyusui4][0], 777);
}

TEST(OfficeGas, TownGasWithoutHeaters) {
    Project p = office();
    p.outline.Et_ChoHen = "20";
    p.outline.Et_TanHen = "10";
    TKyuhai& k = p.KyuhaiRec;
    k.GasSyu = 0;
    k.GKeito = 0;
    k.GKoKei = 2;
    k.GHikiKei = 7;
    k.HikiNaga = 12;
    dirty(p, SuryoGas1, SuryoGas3);
    CalcGasKanJim(p);
    // Riser flow 10 over 16 m gives 30 mm: 10 m eaves x 1 riser in the 32 mm column.
    EXPECT_EQ(row(p, SuryoGas1), cells({{3, 10}, {12, 10}, {17, 12}, {20, 12}}));
    EXPECT_EQ(row(p, SuryoGas2), cells({{6, 1}, {16, 1}}));
    EXPECT_EQ(row(p, SuryoGas3), Row{});
}

TEST(OfficeGas, LpgWithHeatersAndNoRiserGroup) {
    Project p = office();
    p.outline.Et_ChoHen = "20";
    p.outline.Et_TanHen = "10";
    TKyuhai& k = p.KyuhaiRec;
    k.GasSyu = 1;
    k.GKeito = 0;
    k.GKoKei = 0;
    k.GHikiKei = 0;
    k.HikiNaga = 5;
    put(p.MutiMOGrid36, 1, {{1, "2"}, {2, "9051"}});
    p.SuryoTbl[SuryoKyuto1][19] = 2;
    CalcGasKanJim(p);
    EXPECT_EQ(row(p, SuryoGas1), cells({{1, 10 + 10}, {11, 10 + 5}}));
    EXPECT_EQ(row(p, SuryoGas3), cells({{7, 2}, {8, 2}, {9, 2}, {10, 2}}));
    // A negative riser setting must not divide by zero; its riser length is 0.
    k.GKeito = -1;
    CalcGasKanJim(p);
    EXPECT_EQ(p.SuryoTbl[SuryoGas1][1], 10);
}

// ---- ventilation and air conditioning ---------------------------------------------------------

TEST(OfficeVentilation, RoomToiletAndMachineRoomFans) {
    Project p = office();
    dirty(p, SuryoKucho1, SuryoKucho5);
    put(p.MutiMOGrid2, 1, {{4, "2"}, {5, "60"}, {13, "10"}, {16, "1000"}});
    put(p.MutiMOGrid42, 1,
        {{4, "9811 換気扇"}, {5, "3"}, {9, "9821"}, {10, "5"}});  // use 2 has no rooms
    put(p.MutiMOGrid43, 1, {{4, "9821"}, {5, "2"}, {6, "9841"}, {7, "1"}});
    CountKankiKikiJim(p);
    EXPECT_EQ(row(p, SuryoKucho1), Row{});
    EXPECT_EQ(row(p, SuryoKucho2), cells({{0, 3}, {5, 2}, {11, 1}, {19, 6}}));
    EXPECT_EQ(row(p, SuryoKucho3), Row{});
    // Room r = 4.0; toilet estimate 38 m2, r = sqrt(19); machine room r = 2.5.
    EXPECT_EQ(row(p, SuryoKucho4), cells({{0, 5}, {2, 42 + 16}, {10, 2}, {12, 25 + 4}}));
    EXPECT_EQ(row(p, SuryoKucho5), cells({{0, 1}, {2, 8}}));
}

TEST(OfficeVentilation, FanModelTable) {
    struct Case {
        int model;
        Row r16, r18, r19;
    } cases[] = {
        {9813, cells({{2, 2}}), cells({{4, 14}, {14, 7 + 4}}), cells({{4, 4}})},
        {9823, cells({{7, 2}}), cells({{4, 7}, {14, 4}}), cells({{4, 2}})},
        {9833, cells({{10, 2}}), cells({{2, 7}, {12, 4}}), cells({{2, 2}})},
        {9862, cells({{16, 2}}), Row{}, Row{}},
        {9899, Row{}, Row{}, Row{}},
    };
    for (const Case& c : cases) {
        Project p = office();
        CountFanJim(p, c.model, 2, 2.0L);
        EXPECT_EQ(row(p, SuryoKucho2), c.r16) << c.model;
        EXPECT_EQ(row(p, SuryoKucho4), c.r18) << c.model;
        EXPECT_EQ(row(p, SuryoKucho5), c.r19) << c.model;
    }
}

TEST(OfficeAirConditioning, RoofUnitsPlaceCarriedDownTheGrid) {
    Project p = office();
    p.outline.Et_Ukai = "2";
    p.outline.Et_ChoHen = "21";
    p.outline.Et_TanHen = "11";
    p.outline.Et_noki = "8";
    put(p.MutiMOGrid2, 1, {{4, "1"}});
    put(p.MutiMOGrid2, 2, {{4, "1"}});
    put(p.MutiMOGrid44, 1, {{4, "9410"}, {5, "2"}, {16, "屋上"}});
    put(p.MutiMOGrid44, 2, {{4, "9470"}, {5, "1"}});
    put(p.MutiMOGrid44, 3, {{4, "9480"}, {5, "7"}});  // no rooms on the floor grid: nothing
    CountKankiKikiJim(p);
    CountKuchoKikiJim(p);
    EXPECT_EQ(row(p, SuryoKucho1), cells({{0, 2}, {6, 1}, {17, 8 + 12}, {18, 3 * 23}, {19, 14}}));
    EXPECT_EQ(row(p, SuryoKucho2), cells({{18, 3}}));
    EXPECT_EQ(row(p, SuryoKucho3), cells({{1, 2}, {2, 1}, {4, 2}, {5, 80}}));
    EXPECT_EQ(row(p, SuryoKucho5), cells({{6, 22}, {7, 11}, {11, 76}, {13, 12}, {16, 34}}));
}

TEST(OfficeAirConditioning, NoPlaceGivesNoPipesButUnitsAndBases) {
    Project p = office();
    p.outline.Et_TanHen = "11";
    put(p.MutiMOGrid2, 1, {{4, "1"}});
    put(p.MutiMOGrid44, 1, {{4, "9450"}, {5, "1"}});
    CountKankiKikiJim(p);
    CountKuchoKikiJim(p);
    EXPECT_EQ(p.SuryoTbl[SuryoKucho1][4], 1);
    EXPECT_EQ(p.SuryoTbl[SuryoKucho1][17], 2 * 4);
    EXPECT_EQ(row(p, SuryoKucho5), Row{});
    EXPECT_EQ(p.SuryoTbl[SuryoKucho3][4], 0);
}

// ---- the whole office take-off on the sample project -------------------------------------------

TEST(OfficeTakeoff, SampleProjectRunsInOrder) {
    const ravelo::test::DataRoot root;
    RecordingUserInterface ui;
    {
        TDM1 dm(ui);
        dm.bindAndOpen(root.path());
        Project p;
        ASSERT_TRUE(InitJimusho(p, dm, ui));
        const auto shoka = row(p, SuryoShoka);
        FailureList failures;
        const SupplyPumpPick pump =
            SelKyusuiPumpForTakeoff(p, p.KyuhaiRec.Yosui, zaiMLookup(dm), failures);
        CountEiseiKiguJim(p);
        CalcKyusuiKanJim(p);
        SelSuiso(p, pump);
        CalcHaisuiJim(p);
        CountKyutoKikiJim(p);
        CalcGasKanJim(p);
        CountKankiKikiJim(p);
        CountKuchoKikiJim(p);
        EXPECT_EQ(row(p, SuryoShoka), shoka);
        EXPECT_EQ(row(p, SuryoKyusui3), Row{});
        EXPECT_GT(p.SuryoTbl[SuryoKyusui1][1], 0);
        EXPECT_GT(p.SuryoTbl[SuryoHaisui1][12] + p.SuryoTbl[SuryoHaisui2][1] +
                      p.SuryoTbl[SuryoHaisui3][1] + p.SuryoTbl[SuryoHaisui3][11],
                  0);
        EXPECT_GT(p.SuryoTbl[SuryoGas1][20] + p.SuryoTbl[SuryoGas2][1] + p.SuryoTbl[SuryoGas2][11],
                  0);
        for (int c = 15; c <= 18; ++c)
            EXPECT_EQ(p.SuryoTbl[SuryoKyusui4][static_cast<size_t>(c)], 0);
    }
}

// A 125A or 150A main (KyusuiSize 9 or 10) counts as the largest class: the main's 18 + 11 m go to
// column 9 and its 2 valves to column 19, not into the 20A valve count (11) or column 10, 20, 21.
TEST(OfficeWaterSupply, MainAboveClassNineCountsAsClassNine) {
    struct Case {
        int size, hosiki;
        int pipe, valves;  // column 9 and column 19
    } cases[] = {
        {8, 0, 29, 2}, {9, 0, 29, 2}, {10, 0, 29, 2}, {10, 3, 29 + 37 + 8, 6}, {10, 1, 29 + 8, 4}};
    for (const Case& c : cases) {
        Project p = office();
        put(p.MutiMOGrid33, 1, {{1, "8511"}, {2, "1"}});
        p.KyuhaiRec.KyusuiSize = c.size;
        p.KyuhaiRec.Hosiki = c.hosiki;
        CalcKyusuiKanJim(p);
        const auto& s = p.SuryoTbl[SuryoKyusui1];
        EXPECT_EQ(s[9], c.pipe) << c.size << "/" << c.hosiki;
        EXPECT_EQ(s[19], c.valves) << c.size << "/" << c.hosiki;
        EXPECT_EQ(s[11], 1) << c.size << "/" << c.hosiki;  // the branch valve of class 1 only
        for (int col : {10, 20, 21}) EXPECT_EQ(s[col], 0) << c.size << " column " << col;
    }
}

// Office gas piping across the gas kind, the riser groups, the bore columns and every riser band.
// Eaves 10 m, short side 10 m, service 5 m. Flow f = Ceil(Hn x 14,500 / GR / CV) (10 without
// gas heaters), length Ceil(0.8 Lc) (+ Ceil(10 x 0.5) = 5 for LPG), d by the pole formula:
//  town gas d = Round((L f^2 x 0.65 / 0.5 / 9)^0.2 x 10), LPG d = Round((f^2 x 1.58 L / 2.08 /
//  9)^0.2 x 10); the riser run 10 x GR goes to column 1 (d < 20), 2 (< 25), 3 (< 33), 4 (< 39), 5
//  (< 50), 6 (< 77), 7 (< 102) or 8.
TEST(OfficeGas, EveryRiserBandBoreColumnAndGasKind) {
    struct Case {
        const char* name;
        int gasSyu, gKeito, gKoKei, gHikiKei, Lc;
        std::vector<std::pair<const char*, const char*>> heaters;  // count, heater
        int gasHeaterRow;                                          // SuryoKyuto1[19]
        Row gas1, gas2, gas3;
    };
    const Case cases[] = {
        // 1 heater: f = Ceil(1.32) = 2 over 40 m: 18.74 -> 19; horizontal = short side 10 in
        // column 11 with the 5 m service; branches Ceil(1 x 5).
        {"d 19",
         0,
         0,
         0,
         0,
         50,
         {{"1", "9051"}},
         0,
         cells({{1, 10 + 5}, {11, 10 + 5}, {20, 5}}),
         cells({{1, 1}, {11, 1}}),
         cells({{7, 1}, {9, 1}})},
        // LPG, 4 heaters: f = Ceil(2.42) = 3 over 40 + 5 m: 20.27 -> 20; no town-gas cell.
        {"d 20, LPG",
         1,
         0,
         1,
         1,
         50,
         {{"4", "9052"}},
         4,
         cells({{2, 10}, {1, 20}, {11, 10 + 5}}),
         cells({{2, 1}, {12, 1}}),
         cells({{7, 4}, {8, 4}, {9, 4}, {10, 4}})},
        // 2 heaters: f = Ceil(2.64) = 3 over 64 m: 24.21 -> 24.
        {"d 24",
         0,
         0,
         2,
         2,
         80,
         {{"2", "9051"}},
         0,
         cells({{2, 10}, {1, 10}, {12, 10 + 5}, {20, 5}}),
         cells({{3, 1}, {13, 1}}),
         cells({{7, 2}, {9, 2}})},
        // The same over 80 m: 25.32 -> 25; bore index 6 takes column 16, the markers stop at 5.
        {"d 25",
         0,
         0,
         6,
         6,
         100,
         {{"2", "9051"}},
         0,
         cells({{3, 10}, {1, 10}, {16, 10 + 5}, {20, 5}}),
         cells({{6, 1}, {16, 1}}),
         cells({{7, 2}, {9, 2}})},
        // 4 heaters in one group: f = Ceil(5.27) = 6 over 64 m: 31.95 -> 32; index 7: column 17.
        {"d 32",
         0,
         0,
         7,
         7,
         80,
         {{"4", "9051"}},
         0,
         cells({{3, 10}, {1, 20}, {17, 10 + 5}, {20, 5}}),
         cells({{6, 1}, {16, 1}}),
         cells({{7, 4}, {9, 4}})},
        // The same 4 heaters over two riser groups: f = Ceil(2.64) = 3 -> 24; the horizontal pipe
        // takes the long side 80 and the risers 10 x 2.
        {"two groups",
         0,
         1,
         0,
         0,
         80,
         {{"4", "9051"}},
         0,
         cells({{2, 20}, {1, 20}, {11, 80 + 5}, {20, 5}}),
         cells({{1, 1}, {11, 1}}),
         cells({{7, 4}, {9, 4}})},
        // 6 heaters: f = Ceil(7.91) = 8 over 40 m: 32.63 -> 33.
        {"d 33",
         0,
         0,
         3,
         3,
         50,
         {{"6", "9051"}},
         0,
         cells({{4, 10}, {1, 30}, {13, 10 + 5}, {20, 5}}),
         cells({{4, 1}, {14, 1}}),
         cells({{7, 6}, {9, 6}})},
        // 9 heaters (9050 and 9059 both count, 9049 and 9060 not): f = Ceil(11.86) = 12 over 40 m:
        // 38.37 -> 38.
        {"d 38",
         0,
         0,
         4,
         5,
         50,
         {{"4", "9050"}, {"5", "9059"}, {"7", "9049"}, {"7", "9060"}},
         0,
         cells({{4, 10}, {1, 45}, {14, 10}, {15, 5}, {20, 5}}),
         cells({{6, 1}, {16, 1}}),
         cells({{7, 9}, {9, 9}})},
        // No gas heater: f = 10 over 64 m: 39.19 -> 39.
        {"d 39",
         0,
         0,
         0,
         0,
         80,
         {},
         0,
         cells({{5, 10}, {11, 10 + 5}, {20, 5}}),
         cells({{1, 1}, {11, 1}}),
         Row{}},
        // LPG without heaters: f = 10 over 40 + 5 m: 32.80 -> 33.
        {"d 33, LPG",
         1,
         0,
         0,
         0,
         50,
         {},
         0,
         cells({{4, 10}, {11, 10 + 5}}),
         cells({{1, 1}, {11, 1}}),
         Row{}},
        // 15 heaters: f = Ceil(19.77) = 20 over 48 m: 48.82 -> 49.
        {"d 49",
         0,
         0,
         0,
         0,
         60,
         {{"15", "9051"}},
         0,
         cells({{5, 10}, {1, 75}, {11, 10 + 5}, {20, 5}}),
         cells({{1, 1}, {11, 1}}),
         cells({{7, 15}, {9, 15}})},
        // 17 heaters: f = Ceil(22.41) = 23 over 40 m: 49.78 -> 50.
        {"d 50",
         0,
         0,
         0,
         0,
         50,
         {{"17", "9051"}},
         0,
         cells({{6, 10}, {1, 85}, {11, 10 + 5}, {20, 5}}),
         cells({{1, 1}, {11, 1}}),
         cells({{7, 17}, {9, 17}})},
        // 35 heaters: f = Ceil(46.14) = 47 over 80 m: 76.10 -> 76.
        {"d 76",
         0,
         0,
         0,
         0,
         100,
         {{"35", "9051"}},
         0,
         cells({{6, 10}, {1, 175}, {11, 10 + 5}, {20, 5}}),
         cells({{1, 1}, {11, 1}}),
         cells({{7, 35}, {9, 35}})},
        // 36 heaters: f = Ceil(47.45) = 48: 76.75 -> 77.
        {"d 77",
         0,
         0,
         0,
         0,
         100,
         {{"36", "9051"}},
         0,
         cells({{7, 10}, {1, 180}, {11, 10 + 5}, {20, 5}}),
         cells({{1, 1}, {11, 1}}),
         cells({{7, 36}, {9, 36}})},
        // 72 heaters: f = Ceil(94.91) = 95: 100.84 -> 101.
        {"d 101",
         0,
         0,
         0,
         0,
         100,
         {{"72", "9051"}},
         0,
         cells({{7, 10}, {1, 360}, {11, 10 + 5}, {20, 5}}),
         cells({{1, 1}, {11, 1}}),
         cells({{7, 72}, {9, 72}})},
        // 73 heaters: f = Ceil(96.23) = 97: 101.69 -> 102.
        {"d 102",
         0,
         0,
         0,
         0,
         100,
         {{"73", "9051"}},
         0,
         cells({{8, 10}, {1, 365}, {11, 10 + 5}, {20, 5}}),
         cells({{1, 1}, {11, 1}}),
         cells({{7, 73}, {9, 73}})},
    };
    for (const Case& c : cases) {
        Project p = office();
        p.outline.Et_ChoHen = std::to_string(c.Lc);
        p.outline.Et_TanHen = "10";
        p.outline.Et_noki = "10";
        TKyuhai& k = p.KyuhaiRec;
        k.GasSyu = c.gasSyu;
        k.GKeito = c.gKeito;
        k.GKoKei = c.gKoKei;
        k.GHikiKei = c.gHikiKei;
        k.HikiNaga = 5;
        int r = 1;
        for (const auto& [count, heater] : c.heaters)
            put(p.MutiMOGrid36, r++, {{1, count}, {2, heater}});
        p.SuryoTbl[SuryoKyuto1][19] = c.gasHeaterRow;
        dirty(p, SuryoGas1, SuryoGas3);
        CalcGasKanJim(p);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(row(p, SuryoGas1), c.gas1);
        EXPECT_EQ(row(p, SuryoGas2), c.gas2);
        EXPECT_EQ(row(p, SuryoGas3), c.gas3);
    }
}
