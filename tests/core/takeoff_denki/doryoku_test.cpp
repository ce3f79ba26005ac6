// Power wiring take-off of the power list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/project.h"
#include "core/takeoff/denki_takeoff_a.h"
#include "tests/core/support/recording_ui.h"
#include "tests/core/support/suryo_cells.h"

using namespace ravelo;

namespace {

struct Doryoku : ::testing::Test {
    Project p;
    RecordingUserInterface ui;
    void SetUp() override {
        p.outline.Et_HoMen = "3500";
        p.outline.Et_noki = "26";
        p.outline.Et_sikiMen = "2000";  // Rs = Ceil(sqrt(1000)) = 32, Rq = Ceil(sqrt(2000)) = 45
        p.outline.Et_TanHen = "13";     // indoor run Ceil(1.15 x 13) = 15
        p.outline.Et_ChoHen = "34";
        p.KyuhaiRec.Hosiki = 0;
        p.KyuhaiRec.PumpBasyo = 0;
        p.MutiMOGrid54.setRowCount(11);
    }
    void load(int row, const char* units, const char* kw) {
        p.MutiMOGrid54.setCell(G54_Su, row, units);
        p.MutiMOGrid54.setCell(G54_KWKei, row, kw);
    }
    int Q(int r, int c) const { return p.SuryoTbl[r][c]; }
    // Cells of rows 39 to 42 that are not zero, as "r,c=v" texts.
    std::vector<std::string> nonZero() const { return test::nonZeroCells(p, 39, 42); }
};

using Cells = std::vector<std::string>;

TEST_F(Doryoku, BoosterAndLiftingPumps) {
    // Two booster pumps of 7.4 kW in all (K = 74): one power panel, band 61-80, 15 m indoors.
    load(1, "2", "7.4");
    CalcDoryokuHaisen(p, ui);
    EXPECT_EQ(nonZero(), (Cells{"41,1=1", "42,1=15", "42,8=15", "42,13=13"}));

    // Lifting pumps: control panels per two pumps, wiring per pump: q = 37, 2 runs of 13 m.
    Project fresh;
    p = fresh;
    SetUp();
    p.KyuhaiRec.PumpMei = " 揚水ﾎﾟﾝﾌﾟ ";
    load(1, "2", "7.4");
    CalcDoryokuHaisen(p, ui);
    EXPECT_EQ(nonZero(), (Cells{"41,4=1", "42,0=30", "42,13=26"}));

    // Outdoor pumps run across the site: Ceil(1.15 x 32) = 37.
    p = fresh;
    SetUp();
    p.KyuhaiRec.PumpBasyo = 1;
    load(1, "1", "3.7");
    CalcDoryokuHaisen(p, ui);
    EXPECT_EQ(nonZero(), (Cells{"41,0=1", "42,0=37", "42,18=32"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Doryoku, PumpBeyondTheBandsCountsTheLargestAndSaysSo) {
    load(1, "1", "60");  // K = 600 for one panel
    CalcDoryokuHaisen(p, ui);
    EXPECT_EQ(Q(41, 3), 1);
    EXPECT_EQ(Q(42, 7), 15);
    EXPECT_EQ(Q(42, 11), 15);
    EXPECT_EQ(Q(42, 17), 13);
    EXPECT_EQ(ui.messages, (Cells{"動力盤で計算オーバーがありました",
                                  "給水ポンプ配線で計算オーバーがありました"}));
    ui.messages.clear();
    Project q;
    q.outline = p.outline;
    q.KyuhaiRec.PumpMei = "揚水ﾎﾟﾝﾌﾟ";
    CountDouPump(q, ui, 400, 1, 1, 32, 13, 115);
    EXPECT_EQ(q.SuryoTbl[41][6], 1);
    EXPECT_EQ(ui.messages, (Cells{"制御盤で計算オーバーがありました"}));
    // No units: nothing at all.
    Project none;
    CountDouPump(none, ui, 74, 0, 2, 32, 13, 115);
    EXPECT_EQ(none.SuryoTbl, Project().SuryoTbl);
}

TEST_F(Doryoku, LoadRows) {
    struct Case {
        int row;
        const char* units;
        const char* kw;
        Cells cells;
    };
    const std::vector<Case> cases = {
        // Drainage pumps: one circuit along the short side.
        {2, "1", "3.7", {"41,0=1", "42,0=15", "42,13=13"}},
        {3, "2", "12.5", {"41,1=1", "42,3=15", "42,9=15", "42,14=13"}},
        // Fire pump of 5.5 kW: fire-resistant cable of row 41.
        {4, "1", "5.5", {"41,0=1", "41,13=15", "42,8=15", "42,13=13"}},
        // Lift of 11 kW: I = 53, g = 10, K' = Ceil(110 x 1.027) = 113; two runs of 15 m.
        {5, "1", "11", {"41,1=1", "42,3=30", "42,9=30", "42,14=26"}},
        // Third drainage group across the site: Ceil(1.15 x 32) = 37.
        {7, "1", "5.5", {"41,0=1", "42,1=37", "42,8=37", "42,18=32"}},
        // Housing air-conditioning of 50 kW: Ceil(1.5 sqrt(35)) = 9 circuits of 56.
        {8, "1", "50", {"41,0=9", "42,0=135", "42,13=117"}},
        {10, "3", "2", {"41,0=9", "42,0=135", "42,13=117"}},
        // No load: nothing.
        {9, "4", "0", {}},
        {5, "1", "0", {}},
    };
    for (const auto& c : cases) {
        Project fresh;
        p = fresh;
        SetUp();
        load(c.row, c.units, c.kw);
        CalcDoryokuHaisen(p, ui);
        EXPECT_EQ(nonZero(), c.cells) << "row " << c.row << " " << c.kw;
    }
}

TEST_F(Doryoku, FirePumpAndLiftBands) {
    struct Case {
        bool lift;
        int K, T;
        Cells cells;
    };
    const std::vector<Case> cases = {
        {false, 9, 13, {}},
        {false, 10, 13, {"41,0=1", "41,13=15", "42,8=15", "42,13=13"}},
        {false, 81, 13, {"41,1=1", "41,15=15", "42,8=15", "42,13=13"}},
        {false, 81, 30, {"41,1=1", "41,16=35", "42,9=35", "42,14=30"}},  // Ceil(34.5) > 31
        {false, 121, 40, {"41,1=1", "41,17=46", "42,9=46", "42,15=40"}},
        {false, 161, 13, {}},
        // Lifts: K' = Ceil(K x 1.027) decides the band.
        {true, 23, 13, {}},                                              // K' = 24
        {true, 24, 13, {"41,0=1", "42,1=30", "42,8=30", "42,13=26"}},    // K' = 25
        {true, 389, 13, {"41,2=1", "42,6=30", "42,11=30", "42,17=26"}},  // K' = 400
        {true, 390, 13, {}},                                             // K' = 401
        {true, 150, 40, {"41,1=1", "42,4=92", "42,9=92", "42,15=80"}},   // K' = 155
        {true, 160, 40, {"41,2=1", "42,5=92", "42,9=92", "42,16=80"}},   // K' = 165
    };
    for (const auto& c : cases) {
        Project fresh;
        p = fresh;
        if (c.lift)
            CountDouELV(p, c.K, 1, 115, c.T, 26);
        else
            CountDouShoka(p, c.K, 1, 115, c.T);
        EXPECT_EQ(nonZero(), c.cells) << (c.lift ? "lift " : "fire ") << c.K << " " << c.T;
    }
}

TEST_F(Doryoku, MechanicalParkingIndoorAndOutdoor) {
    load(6, "1", "7.4");
    p.outline.CmB_MPark = 2;  // outdoor: Ceil(1.15 x 45) = 52 > 31
    CalcDoryokuHaisen(p, ui);
    EXPECT_EQ(nonZero(), (Cells{"41,1=1", "42,2=52", "42,8=52", "42,18=45"}));
    Project fresh;
    p = fresh;
    SetUp();
    load(6, "1", "7.4");
    p.outline.CmB_MPark = 1;  // indoor: two runs of 15 m, the length test still on the site run
    CalcDoryokuHaisen(p, ui);
    EXPECT_EQ(nonZero(), (Cells{"41,1=1", "42,2=30", "42,8=30", "42,13=26"}));
}

TEST_F(Doryoku, WaterSupplyMethodCells) {
    p.KyuhaiRec.Hosiki = 3;
    CalcDoryokuHaisen(p, ui);
    EXPECT_EQ(Q(41, 11), 2);
    EXPECT_EQ(Q(41, 12), 2);
    EXPECT_EQ(Q(40, 19), 46);   // 2 Ceil(22.1)
    EXPECT_EQ(Q(40, 20), 118);  // 2 Ceil(32.5 + 26)
    EXPECT_EQ(Q(42, 12), 162);  // 2 Ceil(54.6 + 26)
    Project fresh;
    p = fresh;
    SetUp();
    p.KyuhaiRec.Hosiki = 2;
    CalcDoryokuHaisen(p, ui);
    EXPECT_EQ(nonZero(), (Cells{"40,19=46", "41,11=2", "42,12=40"}));
}

TEST_F(Doryoku, OfficeAirConditioning) {
    p.outline.CmB_yoto = 1;
    GridData& g = p.MutiMOGrid44;
    g.setRowCount(4);
    std::vector<std::string> row(17);
    row[5] = "5";
    row[16] = "屋上";
    g.setRow(1, row);
    row[5] = "3";
    row[16] = " 1F ";
    g.setRow(2, row);
    row[5] = "";
    g.setRow(3, row);
    p.DenkiRec.QBBasyo = 1;
    p.DenkiRec.WHM = true;
    p.SuryoTbl[SuryoYotoSu][0] = 40;
    p.SuryoTbl[SuryoYotoSu][6] = 15;
    // 200 kW: s = max(8, Ceil(2000 / 96)) = 21 units of k = 96; units on 1F: f = Ceil(17) = 17.
    load(8, "1", "200");
    CalcDoryokuHaisen(p, ui);
    EXPECT_EQ(nonZero(),
              (Cells{"39,1=21", "39,4=8383", "39,5=2", "42,3=420", "42,9=420", "42,13=357"}));
    // An outdoor cubicle adds the outdoor conduit and the lead-in allowance.
    const GridData units = g;
    Project fresh;
    p = fresh;
    SetUp();
    p.outline.CmB_yoto = 1;
    p.MutiMOGrid44 = units;
    p.DenkiRec.QBBasyo = 0;
    load(8, "1", "200");
    CalcDoryokuHaisen(p, ui);
    EXPECT_EQ(Q(42, 18), 210);
    EXPECT_EQ(Q(40, 14), 10);
    EXPECT_EQ(Q(40, 13), 1);
}

TEST_F(Doryoku, AirConditioningRunLength) {
    struct Case {
        int cubicle, unit, f;
    };
    // c1 = Ceil(1.1 x 26) = 29, B = 34.
    const std::vector<Case> cases = {{0, 1, 46}, {1, 2, 32}, {1, 3, 17}, {2, 1, 23},
                                     {2, 2, 32}, {2, 3, 46}, {3, 1, 0},  {0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetACRunLen(p, c.cubicle, c.unit), c.f) << c.cubicle << "/" << c.unit;
}

}  // namespace
