// Mechanical take-off of housing: drainage and gas piping, the gas branches inside the dwellings,
// and the air-conditioning and ventilation counts.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/model/project.h"
#include "core/takeoff/kikai_takeoff.h"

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

// Stale values in every cell the routines own, to see that they are zeroed first.
void dirty(Project& p, int first, int last) {
    for (int r = first; r <= last; ++r) p.SuryoTbl[static_cast<size_t>(r)].fill(777);
}

void floorRow(Project& p, int r, const char* height,
              std::initializer_list<std::pair<const char*, const char*>> uses) {
    p.MutiMOGrid1.setCell(1, r, height);
    int c = 2;
    for (auto [name, count] : uses) {
        p.MutiMOGrid1.setCell(c, r, name);
        p.MutiMOGrid1.setCell(c + 1, r, count);
        c += 3;
    }
}

// Three floors of 3 m with four 3LDK each, 20 m by 10 m, one water riser, two combined stacks,
// fire-resistant pipe, stacks joining the main in the pit, town gas.
Project pitProject() {
    Project p;
    p.outline.Et_Ukai = "3";
    p.outline.Et_ChoHen = "20";
    p.outline.Et_TanHen = "10";
    p.outline.Et_noki = "10";
    p.outline.Label_ko = "12";
    p.MutiMOGrid1.setRowCount(4);
    for (int r = 1; r <= 3; ++r) floorRow(p, r, "3", {{"3LDK", "4"}});
    TKyuhai& k = p.KyuhaiRec;
    k.KyusuiKeito = 0;
    k.HaiHosiki = 0;
    k.GouKeito = 1;
    k.DZai = 0;
    k.SncKeito = 0;
    k.HosikiOut = 0;
    k.OsNaga = 30;
    k.UsNaga = 23;
    k.YusuiP = 1;
    k.OsuiP = 1;
    k.GasSyu = 0;
    k.GKeito = 1;
    k.GKoKei = 2;
    k.GHikiKei = 3;
    k.HikiNaga = 15;
    k.GEdaZai = 0;
    p.SuryoTbl[SuryoKyusui1][3] = 40;
    p.SuryoTbl[SuryoKyusui1][5] = 15;
    p.SuryoTbl[SuryoYotoSu][3] = 12;
    p.SuryoTbl[SuryoYotoMen][3] = 12 * 72;
    p.SuryoTbl[SuryoYotoSu][6] = 1;  // a management room: not a gas customer
    p.SuryoTbl[SuryoYotoSu][19] = 300;
    p.SuryoTbl[SuryoKyuto1][9] = 12;  // twelve 24-go heaters
    p.SuryoTbl[SuryoKyuto1][19] = 12;
    p.MutiMOGrid36.setRowCount(2);
    p.MutiMOGrid36.setCell(3, 1, "ﾍﾞﾗﾝﾀﾞ設置");
    return p;
}

}  // namespace

TEST(KikaiTakeoffGas, StacksJoiningTheMainInThePit) {
    Project p = pitProject();
    dirty(p, SuryoHaisui1, SuryoGas3);
    CalcKyutoGas(p);
    CalcKyutoKan(p);

    // Shares per floor of 4 dwellings: Ceil(6.24) 7, Ceil(30.16) 31, Ceil(9.88) 10, Ceil(5.72) 6.
    // Mains: E = Ceil(20 / 1 x 1.3) = 26 on class 1 twice; header Ceil(10 x 0.4 x 2) = 8 to 5
    // and 6. Outdoor 30 m on the class of 5.5 x 12 (class 2); pumps on fire-resistant pipe.
    EXPECT_EQ(row(p, SuryoHaisui1), cells({{1, 21}, {2, 93}, {5, 8}, {6, 60}, {13, 30}}));
    // Stack 2 stacks over 3 floors of 3 m; rainwater 23 m below 297 m2: Ceil(9.2), Ceil(13.8).
    EXPECT_EQ(
        row(p, SuryoHaisui2),
        cells(
            {{3, 30}, {4, 18}, {5, 18}, {11, 10}, {12, 14}, {17, 10}, {18, 10}, {19, 2}, {20, 2}}));
    EXPECT_EQ(row(p, SuryoHaisui3), cells({{10, 6}}));
    // Risers W = 55 at riser bore 32A (column 3) with 2 risers; main Ceil(10 / 2) x 1 on column 12;
    // service 15 m at 40A (column 13) and as town gas in column 20; 2 m per dwelling plus the
    // in-dwelling steel branch Round(12 x (2 x 6 + 2)) = 168 on the balcony.
    EXPECT_EQ(row(p, SuryoGas1), cells({{1, 24 + 168}, {3, 55}, {12, 5}, {13, 15}, {20, 15}}));
    EXPECT_EQ(row(p, SuryoGas2), cells({{3, 2}, {11, 12}}));
    EXPECT_EQ(row(p, SuryoGas3), cells({{1, 12}, {7, 12}, {8, 12}, {9, 12}, {10, 12}}));
}

TEST(KikaiTakeoffGas, CatchBasinsSeparateStacksCastIronAndLpgBranches) {
    Project p;
    p.outline.Et_Ukai = "6";
    p.outline.Et_ChoHen = "30";
    p.outline.Et_TanHen = "12";
    p.outline.Et_noki = "20";
    p.outline.Label_ko = "27";
    p.MutiMOGrid1.setRowCount(7);
    floorRow(p, 1, "2.8", {{"管理室", "1"}, {"1K", "2"}});
    for (int r = 2; r <= 6; ++r) floorRow(p, r, "2.8", {{"2LDK", "5"}});
    TKyuhai& k = p.KyuhaiRec;
    k.KyusuiKeito = 1;
    k.HaiHosiki = 1;
    k.OsuiKeito = 0;
    k.ZatuKeito = 1;
    k.DZai = 2;
    k.SncKeito = 1;
    k.HosikiOut = 1;
    k.OsNaga = 40;
    k.UsNaga = 33;
    k.YusuiP = 0;
    k.OsuiP = 2;
    k.GasSyu = 1;
    k.GKeito = 0;
    k.GKoKei = 7;
    k.GHikiKei = 5;
    k.HikiNaga = 8;
    k.GEdaZai = 1;
    k.JZai = 4;
    p.SuryoTbl[SuryoYotoSu][4] = 25;
    p.SuryoTbl[SuryoYotoMen][4] = 25 * 50;
    p.SuryoTbl[SuryoYotoSu][5] = 2;
    p.SuryoTbl[SuryoYotoMen][5] = 2 * 32;
    p.SuryoTbl[SuryoYotoSu][6] = 1;
    p.SuryoTbl[SuryoYotoSu][19] = 280;
    p.SuryoTbl[SuryoKyuto1][7] = 12;
    p.SuryoTbl[SuryoKyuto1][19] = 12;
    p.MutiMOGrid36.setRowCount(3);
    p.MutiMOGrid36.setCell(3, 1, "玄関");
    p.MutiMOGrid36.setCell(3, 2, "ﾍﾞﾗﾝﾀﾞ");
    CalcKyutoGas(p);
    CalcKyutoKan(p);

    // Slop-sink stack Ceil(6 x 2.8) 17 and header Ceil(12 x 0.7 x 3) 26 and slop run 12 above
    // 5 floors; shares of the 1K floor and five 2LDK floors, 1 slop sink per dwelling counted in
    // column 1; the sewage pumps replace column 2 on cast iron: 2 x 12.
    // Per riser group E = Ceil(30 / 2 x 1.3) = 20 on the classes of 27.5 and 55 (1 and 2);
    // outdoor 40 m on the class of 5.5 x 27 (3).
    EXPECT_EQ(row(p, SuryoHaisui1), cells({{1, 44 + 27},
                                           {2, 24},
                                           {5, 17 + 26 + 12},
                                           {6, 12},
                                           {7, 26},
                                           {12, 20},
                                           {13, 20},
                                           {14, 40}}));
    // Rainwater 33 m on 360 m2: Ceil(6.6), Ceil(19.8), Ceil(6.6).
    EXPECT_EQ(row(p, SuryoHaisui2), cells({{3, 70}, {4, 43}, {11, 7}, {12, 20}, {13, 7}, {20, 4}}));
    // Stack Ceil(6 x 2.8 + 6 x 2 x 2.8) = 51 on cast iron, counted again in column 20; joints 18.
    EXPECT_EQ(row(p, SuryoHaisui3), cells({{10, 18}, {15, 51}, {20, 51}}));
    // LPG branches: flows Ceil(648000 x 47% / 24000) = 13 and Ceil(... x 36% ...) = 10 over
    // 24 + 10 m give 34 mm (column 13) and 31 mm (column 12). Riser bore 150A: column 8 and the
    // main on column 17 (Ceil(6) x 2); service 80A on column 15; no town-gas cell.
    EXPECT_EQ(row(p, SuryoGas1), cells({{1, 54}, {8, 0}, {12, 20}, {13, 20}, {15, 8}, {17, 12}}));
    EXPECT_EQ(row(p, SuryoGas2), cells({{8, 1}, {11, 27}}));
    // Flexible branches through the ceiling, H2 = 5.6: 25 x 7.6 and 2 x 7.6 sleeves; runs
    // 25 x (1 + 5 + 5.6) and, on the balcony, 2 x (8 + 1 + 4.6).
    EXPECT_EQ(
        row(p, SuryoGas3),
        cells({{1, 27}, {7, 27}, {8, 12}, {9, 27}, {10, 12}, {16, 190 + 15}, {17, 290 + 27}}));
}

TEST(KikaiTakeoffGas, EdgeCases) {
    // A single storey: no per-floor mains, the header on column 5 only.
    {
        Project p = pitProject();
        p.outline.Et_Ukai = "1";
        CalcKyutoGas(p);
        EXPECT_EQ(p.SuryoTbl[SuryoHaisui1][5], 8);
        EXPECT_EQ(p.SuryoTbl[SuryoHaisui1][6], 26);  // the class-1 main of the second loop only
    }
    // Lined steel with a waste-water pump: column 2 becomes the pump run, the stack goes to row 10.
    {
        Project p = pitProject();
        p.KyuhaiRec.DZai = 1;
        p.KyuhaiRec.OsuiP = 0;
        CalcKyutoGas(p);
        EXPECT_EQ(p.SuryoTbl[SuryoHaisui1][2], 10);
        EXPECT_EQ(p.SuryoTbl[SuryoHaisui2][17], 0);
        EXPECT_EQ(p.SuryoTbl[SuryoHaisui3][5], 18);
        EXPECT_EQ(p.SuryoTbl[SuryoHaisui3][20], 18);
    }
    // LPG leaves the town-gas cell at 0; floors of management and meeting rooms count no dwellings.
    {
        Project p = pitProject();
        p.KyuhaiRec.GasSyu = 1;
        for (int r = 1; r <= 3; ++r) floorRow(p, r, "3", {{"管理", "4"}, {"集会 室", "2"}});
        CalcKyutoGas(p);
        EXPECT_EQ(p.SuryoTbl[SuryoGas1][20], 0);
        EXPECT_EQ(p.SuryoTbl[SuryoHaisui1][1], 0);
        EXPECT_EQ(p.SuryoTbl[SuryoHaisui3][10], 0);
        EXPECT_EQ(p.SuryoTbl[SuryoHaisui2][5], 0);
    }
    // No heaters: each riser group's branch is sized for 10 m3/h (34 mm on 16 + 0 m of town gas).
    {
        Project p = pitProject();
        p.KyuhaiRec.HosikiOut = 1;
        p.SuryoTbl[SuryoKyuto1].fill(0);
        CalcKyutoGas(p);
        // CalcGasKei(0, 10, 16) = Round((16 x 100 x 0.65 / 0.5 / 9)^0.2 x 10) = 30 -> column 12.
        EXPECT_EQ(p.SuryoTbl[SuryoGas1][12], 5 + 26);
    }
    // Floor-laid flexible branches: run and its 0.92 sleeve.
    {
        Project p = pitProject();
        p.KyuhaiRec.GEdaZai = 1;
        p.KyuhaiRec.JZai = 1;
        CalcKyutoGas(p);
        CalcKyutoKan(p);
        // allowance 1, balcony: L = 2 x 6 + 1 = 13; 12 x 13 = 156, Round(143.52) = 144.
        EXPECT_EQ(p.SuryoTbl[SuryoGas3][17], 156);
        EXPECT_EQ(p.SuryoTbl[SuryoGas3][19], 144);
        EXPECT_EQ(p.SuryoTbl[SuryoGas1][1], 24);
    }
    // No water riser (risers - 1 = -1): no mains, no division by zero.
    {
        Project p = pitProject();
        p.KyuhaiRec.KyusuiKeito = -1;
        p.KyuhaiRec.GKeito = -1;
        p.KyuhaiRec.HosikiOut = 1;
        EXPECT_NO_THROW(CalcKyutoGas(p));
        EXPECT_EQ(p.SuryoTbl[SuryoHaisui1][12], 0);
    }
}

TEST(KikaiTakeoffKucho, CountsPipesAndDuctsPerDwellingType) {
    Project p;
    p.SuryoTbl[SuryoYotoSu][2] = 10;
    p.SuryoTbl[SuryoYotoMen][2] = 720;  // 72 m2: r = 6
    p.SuryoTbl[SuryoYotoSu][5] = 4;
    p.SuryoTbl[SuryoYotoMen][5] = 72;  // 18 m2: r = 3.0
    GridData& g = p.MutiMOGrid41;
    g.setRowCount(4);
    auto set = [&](int r, std::initializer_list<std::pair<int, const char*>> cs) {
        for (auto [c, t] : cs) g.setCell(c, r, t);
    };
    set(1, {{G41_Madori, "3LDK"},
            {G41_Kosu, "10"},
            {G41_Kanki, "9111 扇"},
            {G41_Kanki24, "9122 24h"},
            {G41_Hood, "9206 ﾌｰﾄﾞ"},
            {G41_AC1, "9314 A"},
            {G41_AC1Su, "1"},
            {G41_AC2, "9312 B"},
            {G41_AC2Su, "2"}});
    // A name that is no type keeps the type of the row before; with no sets the fan is not counted,
    // but the hood's ducts are.
    set(2, {{G41_Madori, "その他"},
            {G41_Kosu, "0"},
            {G41_Kanki, "9116 扇"},
            {G41_Hood, "9213 ﾌｰﾄﾞ"},
            {G41_AC1, "9311 A"},
            {G41_AC1Su, "3"}});
    set(3, {{G41_Madori, "1K"},
            {G41_Kosu, "4"},
            {G41_Kanki, "9116 扇"},
            {G41_AC1, "9317 A"},
            {G41_AC1Su, "1"},
            {G41_AC2, "9316 B"},
            {G41_AC2Su, "1"}});
    dirty(p, SuryoKucho1, SuryoKucho5);
    CountKuchoKiki(p);

    EXPECT_EQ(row(p, SuryoKucho1), cells({{0, 3}, {1, 2}, {3, 1}, {5, 1}, {6, 1}, {11, 10}}));
    EXPECT_EQ(row(p, SuryoKucho2), cells({{0, 10},
                                          {5, 4},
                                          {11, 10},
                                          {15, 324},
                                          {16, 10},
                                          {17, 40},
                                          {18, 8},
                                          {19, 24},
                                          {20, 10}}));
    EXPECT_EQ(row(p, SuryoKucho3), cells({{0, 6}, {1, 2}}));
    // Row 18: P1 = 20.4 x 10 and 10.2 x 4 (Round(40.8)); 24-hour duct 1.35 x 6 x 2 x 10; fittings
    // 20 + 10 x Round(8.1) + 20 + Round(75.6) + 8 + 4 x Round(4.5) = 220; hood 1.4 x 6 x 10 x 2 and
    // Round(151.2).
    EXPECT_EQ(row(p, SuryoKucho4),
              cells({{0, 204 + 84 + 41}, {2, 168}, {8, 162}, {10, 220}, {12, 151}}));
    // Drain pipe: the 9311 of the second row sets column 6 to the refrigerant total so far (28).
    EXPECT_EQ(row(p, SuryoKucho5), cells({{0, 58}, {2, 20}, {6, 28}, {7, 8}, {10, 28}, {11, 14}}));
}

TEST(KikaiTakeoffKucho, VentilationUnitsAloneTurnTheVentilationSectionOn) {
    Project p;
    p.SuryoTbl[SuryoYotoSu][0] = 3;
    p.SuryoTbl[SuryoYotoMen][0] = 3 * 100;
    p.MutiMOGrid41.setRowCount(2);
    p.MutiMOGrid41.setCell(G41_Madori, 1, "5LDK");
    p.MutiMOGrid41.setCell(G41_Kosu, 1, "3");
    p.MutiMOGrid41.setCell(G41_Kanki, 1, "9101 熱交換");
    CountKuchoKiki(p);
    EXPECT_EQ(p.SuryoTbl[SuryoKucho3][5], 3);
    EXPECT_EQ(p.SuryoTbl[SuryoKucho2][19], 3);
    EXPECT_EQ(p.SuryoTbl[SuryoKucho2][20], 0);
    EXPECT_EQ(p.SuryoTbl[SuryoKucho2][18], 0);
    // r = sqrt(50): P1 = 3.4 x 7.0710678 x 3 = 72.12 -> 72.
    EXPECT_EQ(p.SuryoTbl[SuryoKucho4][0], 72);
    EXPECT_EQ(p.SuryoTbl[SuryoKucho5][0], 6);
}

TEST(KikaiTakeoffGas, OverflowStopsTheTakeoff) {
    Project p = pitProject();
    floorRow(p, 1, "3", {{"3LDK", "2000000000"}});
    EXPECT_THROW(CalcKyutoGas(p), std::overflow_error);
    Project q;
    q.SuryoTbl[SuryoYotoSu][0] = 2000000000;
    q.SuryoTbl[SuryoYotoMen][0] = 2000000000;
    q.MutiMOGrid41.setRowCount(2);
    q.MutiMOGrid41.setCell(G41_Madori, 1, "5LDK");
    q.MutiMOGrid41.setCell(G41_Hood, 1, "9206 ﾌｰﾄﾞ");
    EXPECT_THROW(CountKuchoKiki(q), std::overflow_error);
}
