// Mechanical take-off of housing: fixture counts, water-supply piping, tanks, heaters and
// hot-water piping.
#include "core/takeoff/kikai_takeoff.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <vector>

#include "core/model/project.h"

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

// A housing project of five floors of storey height "2.9" with four dwellings each, 40 m by 13 m,
// one riser, main 65A, pump bore 40 mm, 20 dwellings.
Project housing(int hosiki) {
    Project p;
    p.resetGlobalsAndRecords();
    p.outline.Et_Ukai = "5";
    p.outline.Et_Gkai = "0";
    p.outline.Et_ChoHen = "40";
    p.outline.Et_TanHen = "13";
    p.outline.Et_noki = "25";
    p.outline.Et_sikiMen = "2000";
    p.outline.Label_ko = "20";
    p.outline.RBtn_2 = false;
    p.MutiMOGrid1.setRowCount(6);
    for (int r = 1; r <= 5; ++r) {
        p.MutiMOGrid1.setCell(1, r, "2.9");
        p.MutiMOGrid1.setCell(3, r, "4");
    }
    TKyuhai& k = p.KyuhaiRec;
    k.Hosiki = hosiki;
    k.KyusuiKeito = 0;
    k.KyusuiSize = 6;
    k.PumpKei = 40;
    k.PumpBasyo = 0;
    k.Yosui = 100;
    k.JZai = 7;  // no in-dwelling piping
    return p;
}

}  // namespace

TEST(KikaiTakeoff, CountJukoKiguMapsEveryFixtureColumn) {
    struct Case {
        int col;
        const char* text;
        int row, cell;
    };
    const Case cases[] = {
        {2, "7113 便器", SuryoEisei1, 3},    {3, "7415 水栓", SuryoEisei2, 9},
        {4, "7205 化粧台", SuryoEisei3, 10}, {4, "7216 化粧台", SuryoEisei3, 16},
        {5, "7305 水栓", SuryoEisei3, 0},    {5, "7315 水栓", SuryoEisei3, 5},
        {6, "7505 水栓", SuryoEisei2, 0},    {6, "7514 水栓", SuryoEisei2, 4},
        {7, "7605 パン", SuryoEisei2, 10},   {7, "7613 パン", SuryoEisei2, 13},
        {8, "8204 流し", SuryoEisei2, 17},   {9, "8211 器具", SuryoEisei2, 18},
        {10, "8223 器具", SuryoEisei3, 19},
    };
    for (const Case& c : cases) {
        Project p;
        p.SuryoTbl[SuryoEisei3][7] = 99;  // zeroed first
        p.MutiMOGrid31.setRowCount(3);
        p.MutiMOGrid31.setCell(1, 1, "12");
        p.MutiMOGrid31.setCell(c.col, 1, c.text);
        p.MutiMOGrid31.setCell(1, 2, "5");
        p.MutiMOGrid31.setCell(c.col, 2, c.text);  // a second type with the same fixture adds in
        CountJukoKigu(p);
        for (int r = SuryoEisei1; r <= SuryoEisei3; ++r)
            for (int col = 0; col < SuryoCols; ++col)
                EXPECT_EQ(p.SuryoTbl[r][col], (r == c.row && col == c.cell) ? 17 : 0)
                    << c.text << " " << r << "," << col;
    }
}

TEST(KikaiTakeoff, FixtureCodesOutsideTheListsAddNothing) {
    Project p;
    p.MutiMOGrid31.setRowCount(2);
    p.MutiMOGrid31.setCell(1, 1, "10");
    p.MutiMOGrid31.setCell(2, 1, " 7111 先頭が空白");  // does not begin with the code
    p.MutiMOGrid31.setCell(3, 1, "7111 他の列の器具");
    p.MutiMOGrid31.setCell(6, 1, "7515");
    p.MutiMOGrid32b.setCell(1, 1, "8114 散水栓");
    p.MutiMOGrid32b.setCell(2, 1, "3");
    CountJukoKigu(p);
    CountKyoyoKigu(p);
    EXPECT_EQ(row(p, SuryoEisei1), Row{});
    EXPECT_EQ(row(p, SuryoEisei2), Row{});
    EXPECT_EQ(row(p, SuryoEisei3), cells({{9, 3}}));
}

TEST(KikaiTakeoff, WaterSupplyByMethod) {
    // Pump direct, one riser: risers by floor class from the top (2 m a floor), one horizontal
    // main of the whole long side at the class of 5 floors (class 4), pump main, connection and
    // pump room of a 40 mm pump.
    Project p = housing(2);
    CalcKyusuiKan(p);
    EXPECT_EQ(
        row(p, SuryoKyusui1),
        cells({{1, 30}, {2, 16}, {3, 24}, {4, 40}, {6, 12}, {7, 12}, {11, 21}, {15, 2}, {17, 3}}));
    EXPECT_EQ(row(p, SuryoKyusui2), cells({{0, 2}, {4, 2}, {7, 3}, {10, 6}, {11, 10}, {12, 15}}));
    EXPECT_EQ(row(p, SuryoKyusui4), cells({{1, 27}, {2, 15}, {3, 22}, {4, 36}, {6, 11}, {7, 11}}));
    EXPECT_EQ(row(p, SuryoKyusui3), Row{});

    // Mains direct: risers at the main's class, a horizontal main at min(class, size); no pump
    // main, connection or pump room.
    p = housing(0);
    CalcKyusuiKan(p);
    EXPECT_EQ(row(p, SuryoKyusui1), cells({{1, 30}, {6, 40}, {7, 40}, {11, 21}}));
    EXPECT_EQ(row(p, SuryoKyusui2), Row{});

    // Booster: as mains direct plus the pump main and the 8 m / 2 valves connection.
    p = housing(1);
    CalcKyusuiKan(p);
    EXPECT_EQ(row(p, SuryoKyusui1), cells({{1, 30}, {6, 52}, {7, 48}, {11, 21}, {17, 2}}));
    EXPECT_EQ(row(p, SuryoKyusui2), Row{});

    // Elevated tank: the lifting pipe Ceil(25 x 1.2) + 10 = 41 at the main's class and the tank
    // main 41 + Ceil(13 x 1.5) at the class of its 37 mm bore.
    Project direct = housing(2), tank = housing(3);
    CalcKyusuiKan(direct);
    CalcKyusuiKan(tank);
    Row diff{};
    for (int c = 0; c < SuryoCols; ++c)
        diff[c] = tank.SuryoTbl[SuryoKyusui1][c] - direct.SuryoTbl[SuryoKyusui1][c];
    EXPECT_EQ(diff, cells({{4, 61}, {7, 41}}));
}

TEST(KikaiTakeoff, GardenTapPipeByTapCount) {
    struct Case {
        int taps;
        std::int32_t expected;
    };
    // 20 m by 40 m, site 2000 m2: W = Ceil(sqrt(1000)) = 32.
    for (const Case c :
         {Case{0, 0}, Case{1, 20}, Case{2, 40}, Case{3, 63}, Case{4, 116}, Case{100, 0}}) {
        Project p = housing(0);
        p.outline.Et_TanHen = "20";
        p.SuryoTbl[SuryoEisei3][6] = c.taps;
        CalcKyusuiKan(p);
        EXPECT_EQ(p.SuryoTbl[SuryoKyusui1][0], c.expected) << c.taps;
    }
}

TEST(KikaiTakeoff, SteelDwellingPipingTakesBalconyAndFixtureRuns) {
    // Ten 5LDK dwellings of 80 m2: r = sqrt(40), run r + 5.
    struct Case {
        const char* place;
        const char* fixture;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"玄関側ＭＢ内", "", 113 + 40 + 151},
        {"玄関側ＭＢ内", "8201 流し", 113 + 40 + 244},
        {"ﾍﾞﾗﾝﾀﾞに設置", "8201 流し",
         113 + 40 + 308},  // r + 3 for the balcony and r for the fixture
    };
    for (const Case& c : cases) {
        Project p = housing(0);
        p.KyuhaiRec.JZai = 0;
        p.SuryoTbl[SuryoYotoSu][0] = 10;
        p.SuryoTbl[SuryoYotoMen][0] = 800;
        p.MutiMOGrid36.setCell(3, 1, c.place);
        p.MutiMOGrid31.setCell(8, 1, c.fixture);
        CalcKyusuiKan(p);
        EXPECT_EQ(row(p, SuryoKyusui3), cells({{11, c.expected}})) << c.place << c.fixture;
    }
}

TEST(KikaiTakeoff, SleeveDwellingPipingTakesTheSleeveAt092) {
    // Ten 3LDK dwellings of 32 m2: r = 4, run u = 4 + 3 = 7, fittings x = 2.35 r + 5 = 14.4.
    // Sleeves, raised: Ceil(10 x 7 x 0.92) = Ceil(64.4) = 65 and Ceil(10 x 14.4 x 0.92) =
    // Ceil(132.48) = 133; a balcony heater adds w = r + 3 = 7 with its sleeve of 65.
    struct Case {
        int jzai;
        const char* place;
        Row expected;
    };
    const Case cases[] = {
        {1, "玄関側ＭＢ内",
         cells({{10, 70}, {2, 65}, {8, 144}, {0, 133}, {19, 10}, {16, 10}, {3, 30}})},
        {2, "ﾍﾞﾗﾝﾀﾞに設置",
         cells({{7, 70},
                {2, 65},
                {6, 70},
                {1, 65},
                {5, 144},
                {0, 133},
                {19, 10},
                {17, 10},
                {3, 30}})},
    };
    for (const Case& c : cases) {
        Project p = housing(0);
        p.KyuhaiRec.JZai = c.jzai;
        p.SuryoTbl[SuryoYotoSu][2] = 10;
        p.SuryoTbl[SuryoYotoMen][2] = 320;
        p.MutiMOGrid36.setCell(3, 1, c.place);
        CalcKyusuiKan(p);
        EXPECT_EQ(row(p, SuryoKyusui3), c.expected) << c.jzai;
    }
}

TEST(KikaiTakeoff, WaterSupplyFailures) {
    // A long side that is not a whole number stops the mains of the pump methods.
    Project p = housing(2);
    p.outline.Et_ChoHen = "40.5";
    EXPECT_THROW(CalcKyusuiKan(p), std::invalid_argument);
    p.KyuhaiRec.Hosiki = 0;  // read leniently elsewhere
    EXPECT_NO_THROW(CalcKyusuiKan(p));
    EXPECT_EQ(p.SuryoTbl[SuryoKyusui1][6], 40);

    // A dwelling count that overflows a cell.
    p.outline.Label_ko = "2000000000";
    EXPECT_THROW(CalcKyusuiKan(p), std::overflow_error);
    EXPECT_THROW(suryoAdd(p, 2, 22, 1), std::out_of_range);
    p.SuryoTbl[2][3] = INT_MAX;
    EXPECT_THROW(suryoAdd(p, 2, 3, 1), std::overflow_error);
    EXPECT_EQ(p.SuryoTbl[2][3], INT_MAX);
}

TEST(KikaiTakeoff, TankCodesByVolume) {
    struct Case {
        int kind, volume, tank, paired;
    };
    const Case cases[] = {
        {1, 20, 3321, 3421},  {2, 20, 3361, 3421},  {3, 1, 3311, 3411},   {4, 5, 3352, 3412},
        {1, 103, 3341, 3441}, {1, 104, 3342, 3442}, {3, 500, 3342, 3442}, {0, 20, 0, 0},
    };
    for (const Case& c : cases) {
        const TankCodes t = receivingTankCodes(c.kind, c.volume);
        EXPECT_EQ(t.tank, c.tank) << c.kind << " " << c.volume;
        EXPECT_EQ(t.paired, c.paired) << c.kind << " " << c.volume;
    }
    EXPECT_EQ(elevatedTankCodes(1).tank, 3551);
    EXPECT_EQ(elevatedTankCodes(10).tank, 3560);
    EXPECT_EQ(elevatedTankCodes(12).tank, 3561);
    EXPECT_EQ(elevatedTankCodes(18).tank, 3563);
    EXPECT_EQ(elevatedTankCodes(30).tank, 3565);
    EXPECT_EQ(elevatedTankCodes(30).paired, 3625);
}

TEST(KikaiTakeoff, SelSuisoWritesTanksByMethodAndSelectsThePump) {
    auto run = [](int hosiki, int jusui) {
        Project p = housing(hosiki);
        p.KyuhaiRec.Jusui = jusui;
        p.KyuhaiRec.JusuiRyo = 20;
        p.KyuhaiRec.KokaRyo = 30;
        p.KyuhaiRec.Yotei = 40;
        p.MutiMOGrid54.setCell(G54_Su, 1, "5");  // a count typed on the electrical page
        p.MutiMOGrid54.setCell(G54_KWKei, 1, "11");
        FailureList failures;
        const SupplyPumpPick pump = SelKyusuiPumpForTakeoff(
            p, p.KyuhaiRec.Yosui,
            [](int) -> std::optional<MasterItem> {
                return MasterItem{"ポンプ", "仕様"};
            },
            failures);
        SelSuiso(p, pump);
        EXPECT_TRUE(failures.empty());
        return p;
    };
    Project p = run(3, 2);
    EXPECT_EQ(p.SuryoTbl[SuryoKyusui2][13], 3361);
    EXPECT_EQ(p.SuryoTbl[SuryoKyusui2][14], 3421);
    EXPECT_EQ(p.SuryoTbl[SuryoKyusui2][15], 3565);
    EXPECT_EQ(p.SuryoTbl[SuryoKyusui2][16], 3625);
    EXPECT_GT(p.SuryoTbl[SuryoKyusui2][18], 0);
    // The power list keeps the supply-pump row as the electrical page left it.
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_Su, 1), "5");
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_KWKei, 1), "11");

    p = run(2, 0);  // no receiving tank
    for (int c : {13, 14, 15, 16}) EXPECT_EQ(p.SuryoTbl[SuryoKyusui2][c], 0) << c;

    p = run(1, 1);  // booster: no tank, the pump selection still runs
    for (int c : {13, 14, 15, 16}) EXPECT_EQ(p.SuryoTbl[SuryoKyusui2][c], 0) << c;
    EXPECT_GT(p.SuryoTbl[SuryoKyusui2][18], 0);
    EXPECT_EQ(p.KyuhaiRec.PumpSiyo, "仕様");
}

namespace {

// One heater row of type text `type` for ten dwellings of 70 m2 (type 3LDK, column 2).
Project heaterProject(const char* type, const char* heater, const char* place, int jzai) {
    Project p;
    p.KyuhaiRec.JZai = jzai;
    p.SuryoTbl[SuryoYotoSu][2] = 10;
    p.SuryoTbl[SuryoYotoMen][2] = 700;
    p.MutiMOGrid36.setRowCount(2);
    p.MutiMOGrid36.setCell(0, 1, type);
    p.MutiMOGrid36.setCell(1, 1, "10");
    p.MutiMOGrid36.setCell(2, 1, heater);
    p.MutiMOGrid36.setCell(3, 1, place);
    return p;
}

}  // namespace

TEST(KikaiTakeoff, HeaterCountsAndTheirPiping) {
    // r = sqrt(35); steel method, run r + 4.
    Project p = heaterProject("3LDK", "9032 24号ｵｰﾄ", "玄関側ＭＢ内", 0);
    p.SuryoTbl[SuryoKyuto2][5] = 7;  // zeroed first
    CountKyutoKiki(p);
    EXPECT_EQ(row(p, SuryoKyuto1), cells({{8, 10}, {19, 10}}));
    EXPECT_EQ(row(p, SuryoKyuto2), cells({{11, 99 + 40 + 87}, {13, 99 + 28}}));

    // Indoor heater: half the root instead of the run.
    p = heaterProject("3LDK", "9032 24号ｵｰﾄ", "室内に設置", 0);
    CountKyutoKiki(p);
    EXPECT_EQ(row(p, SuryoKyuto2), cells({{11, 30 + 40 + 87}, {13, 30 + 28}}));

    // Sleeve pipe (k = 3), heater at the entrance: run r + 3.
    p = heaterProject("3LDK", "9032 24号ｵｰﾄ", "玄関側ＭＢ内", 1);
    CountKyutoKiki(p);
    EXPECT_EQ(row(p, SuryoKyuto2), cells({{0, 102},
                                          {2, 85 + 85 + 27},
                                          {3, 10},
                                          {8, 107},
                                          {10, 89},
                                          {13, 89 + 28},
                                          {19, 10},
                                          {20, 10}}));

    // A 5-gou heater counts but has no piping.
    p = heaterProject("3LDK", "9051 5号", "室内に設置", 0);
    CountKyutoKiki(p);
    EXPECT_EQ(row(p, SuryoKyuto1), cells({{0, 10}, {19, 10}}));
    EXPECT_EQ(row(p, SuryoKyuto2), Row{});

    // Electric heaters count in row 5 and in the second total only.
    p = heaterProject("3LDK", "9043 電気", "玄関側ＭＢ内", 7);
    CountKyutoKiki(p);
    EXPECT_EQ(row(p, SuryoKyuto1), cells({{20, 10}}));
    EXPECT_EQ(row(p, SuryoKyusui4), cells({{17, 10}}));
}

TEST(KikaiTakeoff, HeaterRowTypes) {
    // A management room is piped with allowance 0; a type without dwellings gets no piping.
    Project p = heaterProject("管理室", "9032 24号ｵｰﾄ", "玄関側ＭＢ内", 0);
    p.SuryoTbl[SuryoYotoSu][6] = 1;
    p.SuryoTbl[SuryoYotoMen][6] = 32;  // r = 4, run 4
    CountKyutoKiki(p);
    // m = 4; S[7,11] = 4 + 4 + Round(1.05 x 4 + 2.5) = 15; S[7,13] = 4 + Round(2.2) = 6.
    EXPECT_EQ(row(p, SuryoKyuto2), cells({{11, 15}, {13, 6}}));

    p = heaterProject("1K", "9032 24号ｵｰﾄ", "玄関側ＭＢ内", 0);
    CountKyutoKiki(p);
    EXPECT_EQ(row(p, SuryoKyuto2), Row{});

    // A type text that is not found keeps the type of the row before.
    p = heaterProject("3LDK", "9051 5号", "", 0);
    p.MutiMOGrid36.setRowCount(3);
    p.MutiMOGrid36.setCell(0, 2, "その他");
    p.MutiMOGrid36.setCell(1, 2, "10");
    p.MutiMOGrid36.setCell(2, 2, "9032 24号ｵｰﾄ");
    p.MutiMOGrid36.setCell(3, 2, "玄関側ＭＢ内");
    CountKyutoKiki(p);
    EXPECT_EQ(row(p, SuryoKyuto2), cells({{11, 99 + 40 + 87}, {13, 99 + 28}}));
}

// A 125A or 150A main (KyusuiSize 9 or 10) counts as the largest class: its lengths go to column 9
// and its valves to column 19, never into a valve column (11) or a column no row reads (10, 20,
// 21).
TEST(KikaiTakeoff, MainAboveClassNineCountsAsClassNine) {
    for (int size : {8, 9, 10}) {
        Project tank = housing(3), direct = housing(2);
        tank.KyuhaiRec.KyusuiSize = direct.KyuhaiRec.KyusuiSize = size;
        CalcKyusuiKan(tank);
        CalcKyusuiKan(direct);
        const Row& t = tank.SuryoTbl[SuryoKyusui1];
        // The lifting pipe Ceil(25 x 1.2) + 10 = 41 m is the only difference besides the tank main.
        EXPECT_EQ(t[9] - direct.SuryoTbl[SuryoKyusui1][9], 41) << size;
        // Pump connection: 8 m in column 9 and 2 valves in column 19.
        EXPECT_EQ(t[19], 2) << size;
        for (int c : {10, 20, 21}) EXPECT_EQ(t[c], 0) << size << " column " << c;
        EXPECT_EQ(t[11], direct.SuryoTbl[SuryoKyusui1][11]) << size;  // only the risers' valves
    }
}

// The in-dwelling supply piping under every piping method. Ten 3LDK dwellings of 32 m2: r = 4;
// run u = r + 4 = 8 for steel, r + 3 = 7 for the others; storeys of 2.8 m. Fittings:
//  steel:     x = 1.6 r + 5 = 11.4;
//  sleeves:   x = 2.35 r + 5 = 14.4, sleeves Ceil(N x 0.92) of the run and the fittings;
//  header:    H = 2.8, u = 7 + 2.8 = 9.8 (+ r + 3 on the balcony), x = 2.35 r + 5 H + 2 = 25.4;
//  branching: H = 2.1, u = 9.1, stubs 4.0 (+ r + 3 on the balcony), x = 1.6 r + 5 H + 1.5 = 18.4;
// a fixture in column 8 adds r + 3 to x (steel: r + 3 too, r on the balcony).
TEST(KikaiTakeoff, DwellingPipingUnderEveryMethod) {
    struct Case {
        int jzai;
        const char* place;
        const char* fixture;
        Row expected;
    };
    const char* mb = "玄関側ＭＢ内";
    const char* balcony = "ﾍﾞﾗﾝﾀﾞに設置";
    const Case cases[] = {
        {0, mb, "", cells({{11, 80 + 40 + 114}})},
        {0, mb, "8201 流し", cells({{11, 80 + 40 + 184}})},
        {0, balcony, "", cells({{11, 80 + 40 + 184}})},  // x + r + 3
        {1, mb, "", cells({{10, 70}, {2, 65}, {8, 144}, {0, 133}, {19, 10}, {16, 10}, {3, 30}})},
        {2, mb, "", cells({{7, 70}, {2, 65}, {5, 144}, {0, 133}, {19, 10}, {16, 10}, {3, 30}})},
        // Fixture: x = 21.4, Ceil(196.88) = 197; one header count of the "or" kind.
        {2, mb, "8201 流し",
         cells({{7, 70}, {2, 65}, {5, 214}, {0, 197}, {19, 10}, {17, 10}, {3, 30}})},
        {3, mb, "", cells({{10, 98}, {8, 254}, {19, 10}, {16, 10}})},
        {3, balcony, "", cells({{10, 168}, {8, 254}, {19, 10}, {17, 10}})},
        {3, mb, "8201 流し", cells({{10, 98}, {8, 324}, {19, 10}, {17, 10}})},
        {3, balcony, "8201 流し", cells({{10, 168}, {8, 324}, {19, 10}, {15, 10}})},
        {4, mb, "", cells({{7, 98}, {5, 254}, {19, 10}, {16, 10}})},
        {4, balcony, "8201 流し", cells({{7, 168}, {5, 324}, {19, 10}, {15, 10}})},
        {5, mb, "", cells({{10, 91}, {9, 40}, {8, 184}})},
        {5, balcony, "", cells({{10, 91}, {9, 110}, {8, 184}})},  // the run keeps 9.1
        {5, mb, "8201 流し", cells({{10, 91}, {9, 40}, {8, 254}})},
        {6, mb, "", cells({{7, 91}, {6, 40}, {5, 184}})},
        {6, balcony, "8201 流し", cells({{7, 91}, {6, 110}, {5, 254}})},
        {7, balcony, "8201 流し", Row{}},
        {-1, mb, "", Row{}},
    };
    for (const Case& c : cases) {
        Project p = housing(0);
        p.KyuhaiRec.JZai = c.jzai;
        p.SuryoTbl[SuryoYotoSu][2] = 10;
        p.SuryoTbl[SuryoYotoMen][2] = 320;
        p.SuryoTbl[SuryoYotoSu][19] = 280;
        p.MutiMOGrid36.setCell(3, 1, c.place);
        p.MutiMOGrid31.setCell(8, 1, c.fixture);
        CalcKyusuiKan(p);
        EXPECT_EQ(row(p, SuryoKyusui3), c.expected)
            << "JZai " << c.jzai << ", " << c.place << ", " << c.fixture;
    }
}

// The hot-water piping of the heaters under every piping method: ten 24-gou heaters for ten
// 3LDK dwellings of 32 m2 (r = 4, u = 7 outside steel), storeys of 2.8 m. The heater's run m is
// Round(N x u) (at the entrance also counted in [19]), indoors Round(N x (r / 2 + H)); every
// method adds Round(N x (0.3 r + 1)) = 22 to [13].
//  sleeves:   fittings x = 1.3 r + 3 = 8.2; sleeves Ceil(70 x 0.95) twice and Ceil(22 x 0.95);
//  header:    H = 2.8: u = 9.8, indoors 2 + 2.8; x = 1.3 r + 3 H + 2 = 15.6;
//  branching: H = 2.1: u = 9.1, indoors 2 + 2.1; stubs 2 N; x = 1.05 r + 3 H + 1.5 = 12.0.
TEST(KikaiTakeoff, HeaterPipingUnderEveryMethod) {
    struct Case {
        int jzai;
        const char* place;
        Row expected;
    };
    const Case cases[] = {
        {2, "玄関側ＭＢ内",
         cells({{7, 70},
                {2, 67 + 67 + 21},
                {13, 92},
                {5, 82},
                {0, 78},
                {20, 10},
                {3, 10},
                {19, 10}})},
        {1, "ﾍﾞﾗﾝﾀﾞに設置",
         cells({{10, 70}, {2, 67 + 67 + 21}, {13, 92}, {8, 82}, {0, 78}, {20, 10}, {3, 10}})},
        {3, "玄関側ＭＢ内", cells({{10, 98}, {13, 120}, {8, 156}, {19, 10}, {20, 10}})},
        {3, "室内に設置", cells({{10, 48}, {13, 70}, {8, 156}, {20, 10}})},
        {4, "ﾍﾞﾗﾝﾀﾞに設置", cells({{7, 98}, {13, 120}, {5, 156}, {20, 10}})},
        {5, "玄関側ＭＢ内", cells({{10, 91}, {13, 113}, {9, 20}, {8, 120}, {19, 10}})},
        {5, "室内に設置", cells({{10, 41}, {13, 63}, {9, 20}, {8, 120}})},
        {6, "ﾍﾞﾗﾝﾀﾞに設置", cells({{7, 91}, {13, 113}, {6, 20}, {5, 120}})},
    };
    for (const Case& c : cases) {
        Project p = heaterProject("3LDK", "9032 24号ｵｰﾄ", c.place, c.jzai);
        p.SuryoTbl[SuryoYotoMen][2] = 320;
        p.SuryoTbl[SuryoYotoSu][19] = 280;
        CountKyutoKiki(p);
        EXPECT_EQ(row(p, SuryoKyuto2), c.expected) << "JZai " << c.jzai << ", " << c.place;
        EXPECT_EQ(p.SuryoTbl[SuryoKyuto1][8], 10) << c.jzai;  // the count is the same under each
    }
    // Five dwellings: every sleeve is raised on its own run: m = 35 (Ceil(33.25) = 34, twice),
    // m2 = Round(5 x 2.2) = 11 (Ceil(10.45) = 11), m3 = Round(41) = 41 (Ceil(38.95) = 39).
    Project p = heaterProject("3LDK", "9032 24号ｵｰﾄ", "玄関側ＭＢ内", 2);
    p.SuryoTbl[SuryoYotoSu][2] = 5;
    p.SuryoTbl[SuryoYotoMen][2] = 160;
    CountKyutoKiki(p);
    EXPECT_EQ(
        row(p, SuryoKyuto2),
        cells({{7, 35}, {2, 34 + 34 + 11}, {13, 46}, {5, 41}, {0, 39}, {20, 5}, {3, 5}, {19, 5}}));
}

// The pump room of the pump methods by the pump bore: the three fitting sets (below 33 mm, 33 to
// 50 mm, from 51 mm) and the valve class of the bore (below 26, 33, 41, 51, 66, 81, and from 81).
// The fixture's main is 65A (C1 = 7): 3 valves there. Without the pump room row 2 holds the risers
// 30/16/24/40, the pump main 12 (column 6), the connection 8 (column 7) with its 2 valves
// (column 17) and the 21 dwelling and riser valves (column 11).
TEST(KikaiTakeoff, PumpRoomByPumpBore) {
    const Row base =
        cells({{1, 30}, {2, 16}, {3, 24}, {4, 40}, {6, 12}, {7, 8}, {11, 21}, {17, 2}});
    const Row small = cells({{5, 4}, {15, 3}});
    const Row middle = cells({{7, 4}, {17, 1}, {15, 2}});
    const Row large = cells({{8, 4}, {18, 1}, {15, 2}});
    struct Case {
        int bore;
        const Row* fittings;
        int set10, set11, set12, valveColumn;
    };
    const Case cases[] = {
        {25, &small, 4, 8, 10, 2},   {26, &small, 4, 8, 10, 3},   {32, &small, 4, 8, 10, 3},
        {33, &middle, 6, 10, 15, 4}, {40, &middle, 6, 10, 15, 4}, {41, &middle, 6, 10, 15, 5},
        {50, &middle, 6, 10, 15, 5}, {51, &large, 8, 12, 20, 6},  {65, &large, 8, 12, 20, 6},
        {66, &large, 8, 12, 20, 7},  {80, &large, 8, 12, 20, 7},  {81, &large, 8, 12, 20, 8},
        {125, &large, 8, 12, 20, 8},
    };
    for (const Case& c : cases) {
        Project p = housing(2);
        p.KyuhaiRec.PumpKei = c.bore;
        CalcKyusuiKan(p);
        Row pipes = base;
        for (int col = 0; col < SuryoCols; ++col) pipes[col] += (*c.fittings)[col];
        EXPECT_EQ(row(p, SuryoKyusui1), pipes) << c.bore << " mm";
        Row valves = cells({{0, 2}, {7, 3}, {10, c.set10}, {11, c.set11}, {12, c.set12}});
        valves[c.valveColumn] += 2;
        EXPECT_EQ(row(p, SuryoKyusui2), valves) << c.bore << " mm";
    }
}

// The elevated tank's main by the pump flow: b = Round(2 x sqrt(Q x 1.1 / 60000 / 1.7 / pi) x
// 1000) mm, class 0 below 16, then 21, 26, 33, 41, 51, 66, 81, 101, else 9. Against pump direct
// supply the tank adds the lifting pipe 41 at the main's class (7) and 41 + Ceil(13 x 1.5) = 61
// at the tank main's class. b: Q 16 -> 14.8, 18 -> 15.7, 29 -> 19.95, 32 -> 20.96, 45 -> 24.86,
// 48 -> 25.67, 73 -> 31.66, 78 -> 32.73, 115 -> 39.74, 121 -> 40.76, 180 -> 49.72, 187 -> 50.67,
// 305 -> 64.71, 314 -> 65.66, 463 -> 79.73, 474 -> 80.68, 724 -> 99.71, 738 -> 100.67.
TEST(KikaiTakeoff, ElevatedTankMainByFlow) {
    const std::pair<int, int> cases[] = {
        {16, 0},  {18, 1},  {29, 1},  {32, 2},  {45, 2},  {48, 3},  {73, 3},  {78, 4},  {115, 4},
        {121, 5}, {180, 5}, {187, 6}, {305, 6}, {314, 7}, {463, 7}, {474, 8}, {724, 8}, {738, 9}};
    for (auto [flow, cls] : cases) {
        Project direct = housing(2), tank = housing(3);
        direct.KyuhaiRec.Yosui = flow;
        tank.KyuhaiRec.Yosui = flow;
        CalcKyusuiKan(direct);
        CalcKyusuiKan(tank);
        Row diff{};
        for (int c = 0; c < SuryoCols; ++c)
            diff[c] = tank.SuryoTbl[SuryoKyusui1][c] - direct.SuryoTbl[SuryoKyusui1][c];
        Row expected = cells({{7, 41}});
        expected[cls] += 61;
        EXPECT_EQ(diff, expected) << flow << " L/min";
    }
}
