#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/autoset/electrical.h"
#include "core/model/project.h"
#include "core/num/format.h"
#include "core/pages/eisei_page.h"
#include "core/projectfile/project_check.h"
#include "core/text/cp932.h"
#include "tests/core/support/project_site.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;

namespace {

struct Elec : ::testing::Test {
    Project p;
    RecordingUserInterface ui;
    void SetUp() override {
        p.outline.CmB_yoto = UseJutaku;
        p.outline.Et_HoMen = "1000";
        p.outline.Et_Ukai = "3";
        p.outline.Et_Gkai = "0";
        p.outline.CmB_ELV = 0;
        p.outline.Et_EVsu = "2";
        p.outline.Et_PKsu = "0";
        p.MutiMOGrid1.setRowCount(1);
        p.MutiMOGrid51b.setRowCount(1);
    }
    std::string cell(int c, int r) const { return p.MutiMOGrid54.cell(c, r); }
};

}  // namespace

TEST_F(Elec, PowerListNamesAndHousingRows) {
    p.KyuhaiRec.Hosiki = 0;  // mains direct: no supply pumps whatever kW is stored
    p.KyuhaiRec.PumpKw = 2.2;
    p.KyuhaiRec.PumpSu = 1;
    p.KyuhaiRec.YusuiP = 1;
    p.KyuhaiRec.XPumpKw = 7.5;
    p.KyuhaiRec.CkONai = true;
    MakeDoryokuList(p, ui);
    const std::size_t widths[11] = {0, 18, 22, 21, 18, 20, 22, 22, 21, 21, 21};
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(cp932Width(cell(G54_Mei, r)), widths[r]) << r;
    EXPECT_EQ(cell(G54_Su, 1), "0");
    EXPECT_EQ(cell(G54_KWKei, 2), "0.8");
    EXPECT_EQ(cell(G54_KWKei, 4), "7.5");
    EXPECT_EQ(cell(G54_Su, 5), "0");  // lift kind "なし"
    for (int r = 8; r <= 10; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(cell(c, r), "0") << r;
    EXPECT_DOUBLE_EQ(p.DenkiRec.DouYouryou, 8.3);
    EXPECT_EQ(p.DenkiRec.DouKW, 8);
}

// The fire-pump row (row 4) as each of its writers makes it: the list made afresh, the automatic
// setting, step ③ (its power row, as the pump's selection, the hydrant box and the tab's exit run
// it) and an open (a row an earlier build's list wrote: one unit whatever the hydrants). Each gives
// the one rule's row: the pump's power, one unit when indoor hydrants are chosen and the power is
// above 0.1 kW, and units x power.
TEST_F(Elec, FirePumpRowIsOneRuleForEveryWriter) {
    struct Case {
        double kw;
        bool hydrants;
        const char* power;
        const char* units;
        const char* total;
    } cases[] = {
        {0, true, "0", "0", "0"},          {0, false, "0", "0", "0"},
        {0.1, true, "0.1", "0", "0"},      {0.1, false, "0.1", "0", "0"},
        {0.11, true, "0.11", "1", "0.11"}, {0.11, false, "0.11", "0", "0"},
        {3.7, true, "3.7", "1", "3.7"},    {3.7, false, "3.7", "0", "0"},
    };
    test::ProjectSite site;
    const Project sample = site.newProject(UseJutaku);
    enum Writer { List, Setting, Page, Open };
    for (const Case& c : cases)
        for (const Writer writer : {List, Setting, Page, Open}) {
            SCOPED_TRACE(::testing::Message() << "writer " << writer << ", " << c.kw << " kW, "
                                              << (c.hydrants ? "hydrants" : "none"));
            Project q = sample;
            q.KyuhaiRec.XPumpKw = c.kw;
            q.KyuhaiRec.CkONai = c.hydrants;
            // What another rule left in the row.
            q.MutiMOGrid54.setCell(G54_KW, 4, formatGeneral(c.kw));
            q.MutiMOGrid54.setCell(G54_Su, 4, "1");
            q.MutiMOGrid54.setCell(G54_KWKei, 4, formatGeneral(c.kw));
            switch (writer) {
                case List:
                    MakeDoryokuList(q, ui);
                    break;
                case Setting:
                    SetShokaPumpRow(q);
                    break;
                case Page: {
                    powerRowProposed(q.proposals, 4, {formatGeneral(c.kw), "1"});
                    pages::EiseiPage page(q, zaiMLookup(site.dm), site.ui);
                    page.copyIn();
                    page.FormShow();
                    page.SetDoryokuShoka();
                    break;
                }
                case Open:
                    forgetPowerRowsMade(q.proposals);
                    firePumpRowDerivedAgain(q);
                    break;
            }
            const GridData& g = q.MutiMOGrid54;
            EXPECT_EQ(g.cell(G54_Mei, 4), "消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ(基) ");
            EXPECT_EQ(g.cell(G54_KW, 4), c.power);
            EXPECT_EQ(g.cell(G54_Su, 4), c.units);
            EXPECT_EQ(g.cell(G54_KWKei, 4), c.total);
        }
}

// Step ③'s hydrant box and pump selection write the row as the setting does for the same pump and
// hydrants: the sample's fire pump of 5.5 kW counts one unit with indoor hydrants; without them
// the pump is chosen again for 150 L/min (3.7 kW) and counts none; with them again, a head of
// 45 m selects a 3.7 kW pump for 300 L/min, which counts one.
TEST_F(Elec, FirePumpRowOfStep3IsTheSettingsForTheSamePump) {
    test::ProjectSite site;
    Project q = site.newProject(UseJutaku);
    ASSERT_TRUE(q.KyuhaiRec.CkONai);
    const auto rowOf = [](const Project& r) {
        std::vector<std::string> row;
        for (int c = 1; c <= 3; ++c) row.push_back(r.MutiMOGrid54.cell(c, 4));
        return row;
    };
    const auto settingsRow = [&rowOf](Project r) {
        SetShokaPumpRow(r);
        return rowOf(r);
    };
    EXPECT_EQ(rowOf(q), (std::vector<std::string>{"5.5", "1", "5.5"}));
    pages::EiseiPage page(q, zaiMLookup(site.dm), site.ui);
    page.copyIn();
    page.FormShow();
    page.setWorkItem(&pages::EiseiControls::Ck06_oNai, false);
    page.commit(false);
    EXPECT_EQ(rowOf(q), (std::vector<std::string>{"3.7", "0", "0"}));
    EXPECT_EQ(rowOf(q), settingsRow(q));
    pages::EiseiPage again(q, zaiMLookup(site.dm), site.ui);
    again.copyIn();
    again.FormShow();
    again.setWorkItem(&pages::EiseiControls::Ck06_oNai, true);
    again.SaNmXyoteiChange("45");
    again.commit(false);
    EXPECT_EQ(rowOf(q), (std::vector<std::string>{"3.7", "1", "3.7"}));
    EXPECT_EQ(rowOf(q), settingsRow(q));
}

// The list made afresh writes the supply-pump row as a selection of the pump does: two units a
// pump set while the pump has a motor and the supply method one.
TEST_F(Elec, SupplyPumpRowOfTheListIsTheSelectionsRow) {
    p.KyuhaiRec.Hosiki = 2;
    p.KyuhaiRec.PumpKw = 2.2;
    p.KyuhaiRec.PumpSu = 2;
    MakeDoryokuList(p, ui);
    EXPECT_EQ(cell(G54_KW, 1), "2.2");
    EXPECT_EQ(cell(G54_Su, 1), "4");
    EXPECT_EQ(cell(G54_KWKei, 1), "8.8");
    GridData selected = p.MutiMOGrid54;
    setSupplyPumpRow(selected, 2, 2.2L, 2, {});
    for (int c = 0; c <= 3; ++c) EXPECT_EQ(selected.cell(c, 1), cell(c, 1)) << c;
}

// A total of the list reckons the power load as the load estimate of the automatic setting does: a
// list under 5 W/m2 of the legal floor area gives 5.5 W/m2.
TEST_F(Elec, PowerTotalUnderFiveWattsPerSquareMetreReckonedAtFiveAndAHalf) {
    p.outline.Et_HoMen = "3000";
    MakeDoryokuList(p, ui);
    EXPECT_DOUBLE_EQ(p.DenkiRec.DouYouryou, 0.0);
    EXPECT_EQ(p.DenkiRec.DouKW, 16);  // Round(16.5) = 16
}

TEST_F(Elec, ParkingAndLiftHandlers) {
    MakeDoryokuList(p, ui);
    p.outline.Et_PKsu = "30";
    Et_PKsuChange(p, ui);
    EXPECT_EQ(cell(G54_Su, 6), "2");
    EXPECT_EQ(cell(G54_KWKei, 6), "11");
    EXPECT_EQ(cell(G54_Su, 7), "4");
    EXPECT_EQ(cell(G54_KWKei, 7), "1.6");
    p.outline.CmB_ELV = 1;
    p.outline.Et_Ukai = "1";
    p.outline.Et_HoMen = "1250";
    Et_EVsuChange(p, ui);
    EXPECT_EQ(cell(G54_KW, 5), "5.5");
    EXPECT_EQ(cell(G54_KWKei, 5), "11");
}

TEST_F(Elec, OfficeAirconAndOtherPower) {
    p.outline.CmB_yoto = UseJimusho;
    p.outline.Et_HoMen = "1990";
    p.MutiMOGrid2.setRowCount(1);
    p.MutiMOGrid44.setRowCount(2);
    p.MutiMOGrid44.setCell(4, 1, "9450 室外機");
    p.MutiMOGrid44.setCell(5, 1, "3");
    p.MutiMOGrid44.setCell(9, 1, "9415 ?");  // no such unit: no power
    p.MutiMOGrid44.setCell(10, 1, "5");
    MakeDoryokuList(p, ui);
    EXPECT_EQ(cell(G54_KW, 8), "9");
    EXPECT_EQ(cell(G54_KW, 9), "20");  // Ceil(19.9)
}

TEST_F(Elec, LoadEstimateAndReceiving) {
    p.outline.Et_HoMen = "100";
    CalcFukaYoryo(p, ui);
    EXPECT_EQ(p.DenkiRec.DenKW, 1);
    EXPECT_EQ(p.DenkiRec.DenWm2, 10);
    EXPECT_EQ(p.DenkiRec.QBUmu, 0);

    // A total of exactly 50 kW installs the cubicle; 49 does not.
    p.DenkiRec.DenKW = 20;
    p.DenkiRec.DouKW = 30;
    SetJuhen(p);
    EXPECT_EQ(p.DenkiRec.QBUmu, 1);
    EXPECT_EQ(p.DenkiRec.Tr1SizeA, 1);
    EXPECT_EQ(p.DenkiRec.Tr3SizeA, 1);
    EXPECT_EQ(p.DenkiRec.SCSizeA, 2);
    p.DenkiRec.DouKW = 29;
    SetJuhen(p);
    EXPECT_EQ(p.DenkiRec.QBUmu, 0);
    // W per m2 are left alone at 1 kW.
    p.DenkiRec.DenKW = 1;
    p.DenkiRec.DenWm2 = 77;
    SetJuhen(p);
    EXPECT_EQ(p.DenkiRec.DenWm2, 77);
}

// The office feeders run the receiving decision only for a lighting total above 2,000 W: 125 m2
// of common area at 16 W/m2 is exactly 2,000 W and leaves a stale cubicle choice alone; 126 m2
// (2,016 W) decides afresh on 3 + 10 kW.
TEST_F(Elec, OfficeFeedersDecideTheReceivingAboveTwoThousandWatts) {
    p.outline.CmB_yoto = UseJimusho;
    p.MutiMOGrid2.setRowCount(2);
    p.MutiMOGrid2.setCell(0, 1, "1F");
    p.MutiMOGrid52.setRowCount(2);
    struct Case {
        const char* commonArea;
        int DenKW, KeiKW, QBUmu;
    };
    const Case cases[] = {{"125", 2, 99, 1}, {"126", 3, 13, 0}};
    for (const Case& c : cases) {
        p.MutiMOGrid2.setCell(12, 1, c.commonArea);
        p.DenkiRec.DouKW = 10;
        p.DenkiRec.KeiKW = 99;
        p.DenkiRec.QBUmu = 1;
        MakeKansenJim(p);
        EXPECT_EQ(p.DenkiRec.DenKW, c.DenKW) << c.commonArea;
        EXPECT_EQ(p.DenkiRec.KeiKW, c.KeiKW) << c.commonArea;
        EXPECT_EQ(p.DenkiRec.QBUmu, c.QBUmu) << c.commonArea;
    }
}

// The office lighting load (as the trunk feeders sum it, which the load estimate takes) counts
// every area of a floor beside its rooms at 16 W/m2: the common area (column 12), the machine rooms
// (13), the stairs (14) and the area outside the floor total (15). The rooms' areas are lit by the
// lighting tab's fixtures, and the floor total (16) is not counted again: 1,000 m2 in any one of
// the four columns is 16,000 W, 16 kW and 16 W per m2 of the legal area.
TEST_F(Elec, TheOfficeLightingLoadCountsEachAreaBesideTheRooms) {
    p.outline.CmB_yoto = UseJimusho;
    p.MutiMOGrid2.setRowCount(2);
    p.MutiMOGrid52.setRowCount(2);
    p.MutiMOGrid36.setRowCount(1);
    p.DenkiRec.CONsu0 = p.DenkiRec.CONsu1 = 0;
    for (int col : {12, 13, 14, 15}) {
        p.MutiMOGrid2.clearRow(1);
        p.MutiMOGrid2.setCell(0, 1, "1F");
        p.MutiMOGrid2.setCell(5, 1, "400");    // a room area
        p.MutiMOGrid2.setCell(16, 1, "7000");  // the floor total
        p.MutiMOGrid2.setCell(col, 1, "1000");
        CalcFukaYoryo(p, ui);
        EXPECT_EQ(p.DenkiRec.DenKW, 16) << "column " << col;
        EXPECT_EQ(p.DenkiRec.DenWm2, 16) << "column " << col;
    }
}

TEST_F(Elec, PowerDemandRaisedToFiveAndAHalfWatts) {
    p.outline.CmB_yoto = UseJimusho;
    p.outline.Et_HoMen = "2000";
    p.MutiMOGrid2.setRowCount(1);
    p.MutiMOGrid52.setRowCount(1);
    MakeDoryokuList(p, ui);                  // 20 kW other power = 10 W/m2
    p.MutiMOGrid54.setCell(G54_KW, 9, "9");  // 4.5 W/m2
    CalcFukaYoryo(p, ui);
    EXPECT_EQ(p.DenkiRec.DouKW, 11);  // Round(11.0)
    EXPECT_EQ(p.DenkiRec.DouWm2, 6);  // Round(5.5) = 6
}

TEST_F(Elec, ZeroFloorAreaGivesZeroPerSquareMetre) {
    p.outline.Et_HoMen = "0";
    CalcFukaYoryo(p, ui);
    EXPECT_EQ(p.DenkiRec.DenKW, 1);
    EXPECT_EQ(p.DenkiRec.DenWm2, 0);
    EXPECT_EQ(p.DenkiRec.DouWm2, 0);
}

TEST_F(Elec, ServiceEntrance) {
    p.MutiMOGrid51b.setRowCount(2);
    p.MutiMOGrid51b.setCell(G51b_Kosu, 1, "40");
    p.MutiMOGrid51b.setCell(G51b_Amp, 1, "60A");
    p.KyuhaiRec.HikiNaga = 15;
    SetDefaultEntrance(p);
    EXPECT_EQ(p.DenkiRec.HikiHou, 1);  // Sa = 240
    EXPECT_EQ(p.DenkiRec.MaiLen, 11);
    p.DenkiRec.KeiKW = 90;
    p.DenkiRec.QBUmu = 0;
    CalcDentoYoryo(p);
    EXPECT_EQ(p.DenkiRec.HikiHou, 3);  // T = 330
    p.KyuhaiRec.HikiNaga = 0;
    p.MutiMOGrid51b.setCell(G51b_Kosu, 1, "10");
    p.DenkiRec.KeiKW = 0;
    SetDefaultEntrance(p);
    EXPECT_EQ(p.DenkiRec.HikiHou, 0);
    EXPECT_EQ(p.DenkiRec.MaiLen, 0);

    p.outline.CmB_yoto = UseJimusho;
    p.KyuhaiRec.HikiNaga = 15;
    p.DenkiRec.QBUmu = 1;
    CalcDentoYoryo(p);
    EXPECT_EQ(p.DenkiRec.HikiHou2, 2);
    EXPECT_EQ(p.DenkiRec.MaiLen2, 11);
}

TEST_F(Elec, DetectorFiguresOfOtherUseChangeNothing) {
    p.SuryoTbl[SuryoKasai2][5] = 9;
    CalcDenkiKaho(p, 2);
    EXPECT_EQ(p.SuryoTbl[SuryoKasai2][5], 9);
    EXPECT_EQ(p.DenkiRec.KaSa2, 0);
}

TEST_F(Elec, HousingFeedersOnTheProject) {
    p.MutiMOGrid51b.setRowCount(2);
    p.MutiMOGrid51b.setCell(G51b_Madori, 1, "3LDK住戸");
    p.MutiMOGrid51b.setCell(G51b_Kosu, 1, "8");
    p.MutiMOGrid51b.setCell(G51b_Amp, 1, "40A");
    p.MutiMOGrid1.setRowCount(3);
    for (int r = 1; r <= 2; ++r) {
        p.MutiMOGrid1.setCell(1, r, "2.9");
        p.MutiMOGrid1.setCell(2, r, "3LDK住戸");
        p.MutiMOGrid1.setCell(3, r, "4");
    }
    p.outline.Et_ChoHen = "34";
    p.outline.Et_TanHen = "13";
    p.MutiMOGrid55.setRowCount(9);
    p.MutiMOGrid55.setCell(G55_Name, 8, "old");
    MakeKansen(p, ui);
    EXPECT_EQ(p.MutiMOGrid55.cell(G55_Name, 8), "");
    EXPECT_EQ(p.MutiMOGrid55.rowCount(), 5);
    EXPECT_EQ(p.MutiMOGrid55.cell(G55_Name, 4), "L4");
    EXPECT_EQ(p.SuryoTbl[SuryoKansen2][20], 32);
    MakeKansen(p, ui);
    EXPECT_EQ(p.SuryoTbl[SuryoKansen2][20], 32);  // the same on a second run
}

TEST_F(Elec, FireAlarmRiserConduitDoubledAfterRoundingInTheDeepestBand) {
    // 54 floor rows: the panel on row 2 is the 53rd row from the top, in the band whose riser
    // amounts are doubled; the housing conduit is twice the rounded-up run Ceil(c x h).
    p.MutiMOGrid1.setRowCount(55);
    p.MutiMOGridKaho.setRowCount(55);
    for (int r = 1; r <= 54; ++r) p.MutiMOGrid1.setCell(1, r, "2.3");
    p.MutiMOGridKaho.setCell(GKaho_Sogo, 2, "1");
    CalcDenkiKaho(p, 0);
    EXPECT_EQ(p.SuryoTbl[SuryoKasai2][14], 2 * 3);  // 2 x 1 x Ceil(1.1 x 2.3)
    EXPECT_EQ(p.SuryoTbl[SuryoKasai2][18], 2 * 3);  // 2 x Ceil(1 x 2.3), not Ceil(4.6)
}

// The parking rule inside the list generator totals the list too: its pass runs the receiving
// decision with rows 8 to 10 as they stood, and the transformers it chooses stay when the final
// total is below the receiving threshold.
TEST_F(Elec, ParkingRuleTotalsTheListInsideTheGenerator) {
    p.MutiMOGrid54.setRowCount(11);
    p.MutiMOGrid54.setCell(G54_KW, 8, "60");
    p.MutiMOGrid54.setCell(G54_Su, 8, "1");
    MakeDoryokuList(p, ui);
    EXPECT_EQ(cell(G54_KWKei, 8), "0");  // the housing rows are rewritten afterwards
    EXPECT_LT(p.DenkiRec.KeiKW, 50);
    EXPECT_EQ(p.DenkiRec.QBUmu, 0);
    EXPECT_GT(p.DenkiRec.Tr3SizeA, 0);  // chosen by the parking pass with 60 kW in row 8
}

// The list's unit powers are decimals: totals and Round(P) are decided on the exact sums.
TEST_F(Elec, PowerListTotalsAreExactDecimals) {
    struct Row {
        int row;
        const char* kw;
        const char* units;
    };
    struct Case {
        std::vector<Row> rows;
        double total;
        int rounded;
        const char* row2Total;
    };
    const Case cases[] = {
        {{{4, "3.7", "1"}, {3, "2.2", "4"}}, 12.5, 12, "0"},  // 12.5 -> 12
        {{{2, "0.4", "2"}, {4, "3.7", "1"}}, 4.5, 4, "0.8"},  // 4.5 -> 4
        {{{1, "0.75", "2"}, {5, "5.5", "1"}, {6, "7.5", "1"}}, 14.5, 14, "0"},
        {{{3, "2.2", "5"}, {2, "0.1", "5"}}, 11.5, 12, "0.5"},  // 11.5 -> 12
        {{{2, "0.4", "3"}}, 1.2, 1, "1.2"},
    };
    p.outline.Et_HoMen = "0";
    for (const Case& c : cases) {
        p.MutiMOGrid54.setRowCount(1);
        p.MutiMOGrid54.setRowCount(11);
        for (const Row& r : c.rows) {
            p.MutiMOGrid54.setCell(G54_KW, r.row, r.kw);
            p.MutiMOGrid54.setCell(G54_Su, r.row, r.units);
        }
        EXPECT_DOUBLE_EQ(SumDoryokuList(p, ui), c.total);
        EXPECT_DOUBLE_EQ(p.DenkiRec.DouYouryou, c.total);
        EXPECT_EQ(p.DenkiRec.DouKW, c.rounded) << c.total;
        EXPECT_EQ(cell(G54_KWKei, 2), c.row2Total) << c.total;
    }
}

// The buried length of the entrance is Ceil(service length x 0.7), exactly.
TEST_F(Elec, BuriedLengthIsExact) {
    p.MutiMOGrid51b.setRowCount(2);
    p.MutiMOGrid51b.setCell(G51b_Kosu, 1, "40");
    p.MutiMOGrid51b.setCell(G51b_Amp, 1, "60A");
    const std::pair<int, int> cases[] = {{10, 7},  {20, 14}, {30, 21}, {40, 28},
                                         {50, 35}, {15, 11}, {1, 1}};
    for (auto [service, buried] : cases) {
        p.KyuhaiRec.HikiNaga = service;
        SetDefaultEntrance(p);
        EXPECT_EQ(p.DenkiRec.MaiLen, buried) << service;
    }
}

// The power load the rules derive from the list's total, alike in the automatic setting, in every
// total of the list and on step ⑤, a case each side of the 5 W/m2 band on 1,000 m2 (4.5 kW, 5 kW,
// 5.5 kW): under 5 W/m2 it is reckoned at 5.5 W/m2; from 5 W/m2 the total, rounded half to even.
TEST(PowerLoad, OneRuleEachSideOfItsBands) {
    struct Case {
        int area;
        std::int64_t listMicroKw;
        int kw;
    };
    const Case cases[] = {
        {1000, 0, 6},          // nothing listed: Round(5.5) = 6
        {1000, 4500000, 6},    // at the 4.5 W/m2 floor
        {1000, 4999999, 6},    // just under 5 W/m2
        {1000, 5000000, 5},    // 5 W/m2: the total
        {1000, 6500000, 6},    // Round(6.5) = 6
        {1000, 7500001, 8},    //
        {3930, 4400000, 22},   // the housing block: 2 x 2.2 kW, Round(21.615)
        {3930, 19650000, 20},  // 5 W/m2 of 3,930 m2: Round(19.65)
        {3930, 19649999, 22},  // just under it
        {0, 0, 0},             // no area, nothing listed
        {0, 2500000, 2},       // no area: the total, Round(2.5) = 2
    };
    for (const Case& c : cases)
        EXPECT_EQ(powerLoadKW(c.area, c.listMicroKw), c.kw)
            << c.area << " m2, " << c.listMicroKw << " µkW";
}

// A total of the power list (as a pump chosen again on step ③ runs it) derives the power load the
// automatic setting derived: nothing moves. A power load the user typed stays while the rules'
// proposal for it stays; once the proposal moves it gives way, and step ⑤ is told from what to
// what.
TEST_F(Elec, ATotalOfTheListKeepsTheSettingsLoadAndATypedOne) {
    p.outline.Et_HoMen = "3930";
    MakeDoryokuList(p, ui);
    CalcFukaYoryo(p, ui);
    ASSERT_EQ(p.DenkiRec.DouKW, 22);  // Round(3,930 x 5.5 / 1000)
    SumDoryokuList(p, ui);
    EXPECT_EQ(p.DenkiRec.DouKW, 22);
    EXPECT_EQ(p.FeedersReplaced, "");

    p.DenkiRec.DouKW = 30;  // typed on step ⑤
    SumDoryokuList(p, ui);
    EXPECT_EQ(p.DenkiRec.DouKW, 30);
    EXPECT_EQ(p.DenkiRec.KeiKW, p.DenkiRec.DenKW + 30);
    EXPECT_EQ(p.FeedersReplaced, "");

    // 10 lifts of 7.5 kW: 75 kW listed, over 5 W/m2.
    p.MutiMOGrid54.setCell(G54_KW, 5, "7.5");
    p.MutiMOGrid54.setCell(G54_Su, 5, "10");
    SumDoryokuList(p, ui);
    EXPECT_EQ(p.DenkiRec.DouKW, 75);
    EXPECT_EQ(p.FeedersReplaced,
              "※ 引込・受変電 の 動力 [kw] を「30」から「75」に変えました "
              "(動力設備リストの合計から求め直したため)。");
}
