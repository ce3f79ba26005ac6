// Trunk feeder quantities of housing and offices.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/project.h"
#include "core/takeoff/denki_takeoff_a.h"

using namespace ravelo;

namespace {

struct Feeder {
    const char* name;
    int panels;  // panels (housing) or load kW (offices)
    int juyo, amp;
    const char* frame;
    int size, len, branches;
};

struct Kansen : ::testing::Test {
    Project p;
    void SetUp() override {
        p.outline.Et_ChoHen = "34";
        p.outline.Et_noki = "26";
        p.outline.Et_Gkai = "0";
        p.outline.Et_Ukai = "9";
        p.outline.Label_ko = "6";
        p.SuryoTbl[SuryoYotoMen][2] = 420;  // 70 m2 per dwelling: DwLen = 9
        p.MutiMOGrid54.setRowCount(11);
        p.MutiMOGrid55.setRowCount(1);
    }
    void feeders(const std::vector<Feeder>& rows) {
        GridData& g = p.MutiMOGrid55;
        g.setRowCount(static_cast<int>(rows.size()) + 1);
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            const Feeder& f = rows[i];
            g.setRow(i + 1, {std::to_string(i + 1), "1F", f.name, std::to_string(f.panels),
                             std::to_string(f.juyo), std::to_string(f.amp), f.frame,
                             std::to_string(f.size), std::to_string(f.len), "",
                             std::to_string(f.branches)});
        }
    }
    int Q(int r, int c) const { return p.SuryoTbl[r][c]; }
};

TEST_F(Kansen, HousingFeedersRacksAndServiceMain) {
    std::vector<Feeder> rows;
    const char* names[] = {"L1", "L2", "L3", "L4", "L5", "L6"};
    for (const char* n : names) rows.push_back({n, 6, 80, 50, "100AF", 38, 20, 0});
    rows.push_back({"動力", 0, 0, 0, "225AF", 60, 30, 0});
    feeders(rows);
    auto& d = p.DenkiRec;
    d.HikiHou = 2;
    d.QBUmu = 0;
    d.MaiLen = 20;
    d.DenKW = 18;
    d.DouKW = 10;
    CalcKansenSu(p);
    // Six dwelling feeders of 38 mm2 with 6 panels each and 9 m per panel.
    EXPECT_EQ(Q(38, 0), 6);
    EXPECT_EQ(Q(38, 12), 120);
    EXPECT_EQ(Q(39, 1), 36);
    EXPECT_EQ(Q(38, 5), 324);
    EXPECT_EQ(Q(40, 4), 216);
    EXPECT_EQ(Q(40, 0), 324);
    EXPECT_EQ(Q(38, 20), 72);  // Round(20 x 50 / 80) = Round(12.5) = 12 per feeder
    // The power feeder: two breakers of 225 AF, 60 mm2 cable, fitting of its group.
    EXPECT_EQ(Q(38, 1), 2);
    EXPECT_EQ(Q(38, 13), 30);
    EXPECT_EQ(Q(40, 1), 150);
    // W = 6 x 58 + 63 = 411: racks Ceil(0.4 x 34) and Round(0.6 x 34).
    EXPECT_EQ(Q(39, 17), 14);
    EXPECT_EQ(Q(39, 18), 20);
    EXPECT_EQ(Q(39, 19), 0);
    // Service main of 20 m: I = Ceil(5 x (72 + 18)) = 450 A gives 250 mm2 over Lm = Ceil(22) + 10,
    // itself allowanced: Ceil(1.1 x 32) = 36; the power main Ceil(10000 / 1.732 / 200 / 0.6) = 49 A
    // gives 14 mm2.
    EXPECT_EQ(Q(38, 17), 36);
    EXPECT_EQ(Q(39, 16), 20);
    EXPECT_EQ(Q(38, 10), 324 + 36);
    EXPECT_EQ(Q(39, 14), 20);
    EXPECT_EQ(Q(40, 8), 2);  // Ceil(20 / 19) hand-holes
    EXPECT_EQ(Q(40, 10), 20);
    EXPECT_EQ(Q(40, 11), 1);
    EXPECT_EQ(Q(40, 9), 0);
}

TEST_F(Kansen, RackBandsAreSet) {
    struct Case {
        int sizeCount;           // 325 mm2 dwelling feeders (width 96 each)
        std::vector<int> racks;  // [39,17..20]
    };
    // Lr = 34: Ceil(8.5) = 9, Round(8.5) = 8, Round(17) = 17, Round(13.6) = 14, Round(20.4) = 20.
    const std::vector<Case> cases = {
        {0, {0, 0, 0, 0}},     {3, {34, 0, 0, 0}},    {6, {9, 8, 17, 0}},   {9, {0, 9, 8, 17}},
        {12, {18, 16, 34, 0}}, {20, {0, 18, 16, 34}}, {21, {0, 0, 42, 60}},
    };
    for (const auto& c : cases) {
        Project fresh;
        p = fresh;
        SetUp();
        std::vector<Feeder> rows(c.sizeCount, Feeder{"L1", 1, 0, 0, "", 325, 10, 0});
        feeders(rows);
        CalcKansenSu(p);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Q(39, 17 + i), c.racks[i]) << c.sizeCount << " " << i;
    }
}

TEST_F(Kansen, FeederKindsAndLengthZero) {
    feeders({{"消火P", 0, 0, 0, "100AF", 38, 40, 0},
             {"L共用", 0, 0, 0, "225AF", 22, 0, 0},
             {"ELV", 0, 0, 0, "100AF", 8, 12, 0}});
    p.DenkiRec.QBmVis = true;
    p.DenkiRec.QBm = 5;  // Extra 5 m per feeder
    CalcKansenSu(p);
    // Fire feeder: fire-resistant cable and its extra, no rack width.
    EXPECT_EQ(Q(27, 12), 40);
    EXPECT_EQ(Q(39, 11), 38);  // Ceil(0.93 x 40)
    EXPECT_EQ(Q(38, 12), 0);
    // The common feeder of length 0 still counts its two main switches.
    EXPECT_EQ(Q(38, 1), 2);
    EXPECT_EQ(Q(38, 11), 0);
    // The lift feeder of 8 mm2 uses the 14 mm2 cell; width 51 stays below 300.
    EXPECT_EQ(Q(38, 10), 12);
    EXPECT_EQ(Q(38, 0), 2);
    EXPECT_EQ(Q(40, 0), 12);
    EXPECT_EQ(Q(40, 1), 40);
    EXPECT_EQ(Q(39, 14), 10);
    EXPECT_EQ(Q(39, 17), 34);
    // QBm visible: one more hand-hole and the cubicle distance on the main.
    EXPECT_EQ(Q(40, 8), 1);
    EXPECT_EQ(Q(40, 10), 5);
}

TEST_F(Kansen, ServiceMainBandsFollowZenDenka) {
    struct Case {
        int zen, amp, cell, term;
    };
    const std::vector<Case> cases = {
        {0, 160, 13, 15}, {1, 160, 12, 14}, {0, 80, 11, 14}, {1, 80, 10, 14},
        {0, 431, 17, 16}, {1, 431, 14, 15}, {0, 3, -1, -1},
    };
    for (const auto& c : cases) {
        Project q;
        q.ZenDenka = c.zen;
        EXPECT_EQ(SelKansenAmp(q, c.amp, 5, 10), 0);
        for (int col = 0; col < SuryoCols; ++col) {
            EXPECT_EQ(q.SuryoTbl[38][col], col == c.cell ? 11 : 0) << c.amp;
            EXPECT_EQ(q.SuryoTbl[39][col], col == c.term ? 5 : 0) << c.amp;
        }
    }
    // Beyond 1000 A: parallel 250 mm2 mains, one hand-hole per three.
    Project big;
    EXPECT_EQ(SelKansenAmp(big, 4000, 3, 10), 2);
    EXPECT_EQ(big.SuryoTbl[38][17], 44);
    EXPECT_EQ(big.SuryoTbl[39][16], 12);
    EXPECT_EQ(big.SuryoTbl[40][11], 2);
}

TEST_F(Kansen, PowerMainToFireRowWithFirePump) {
    Project q;
    EXPECT_EQ(SelDoryokuAmp(q, 150, 2, 10, 4), 0);
    EXPECT_EQ(q.SuryoTbl[27][13], 11);
    EXPECT_EQ(q.SuryoTbl[39][15], 2);
    EXPECT_EQ(SelDoryokuAmp(q, 1200, 2, 10, 3), 0);  // three 250 mm2 runs
    EXPECT_EQ(q.SuryoTbl[38][17], 33);
    EXPECT_EQ(q.SuryoTbl[39][16], 6);
}

TEST_F(Kansen, DwellingCountFromTheBanner) {
    // No dwellings: no area to run through, DwLen = Ceil(0.5 x sqrt(0) + 3) = 3 a panel.
    feeders({{"L1", 2, 0, 0, "100AF", 38, 20, 0}});
    for (const char* ko : {"0", "", "abc"}) {
        p.outline.Label_ko = ko;
        p.SuryoTbl[38][5] = 0;
        CalcKansenSu(p);
        EXPECT_EQ(Q(38, 5), 2 * 3) << ko;
    }
    // 1,200 dwellings of 70 m2: DwLen 9 as with six.
    p.SuryoTbl[38][5] = 0;
    p.outline.Label_ko = "1,200";
    p.SuryoTbl[SuryoYotoMen][2] = 84000;
    CalcKansenSu(p);
    EXPECT_EQ(Q(38, 5), 18);
}

// The mean dwelling area is rounded: ten dwellings over 723 m2 are 72 m2, DwLen =
// Ceil(0.5 x sqrt(144) + 3) = 9; over 726 m2 they are 73 m2 and DwLen = Ceil(9.04) = 10.
TEST_F(Kansen, MeanDwellingAreaIsRounded) {
    feeders({{"L1", 2, 0, 0, "100AF", 38, 20, 0}});
    p.outline.Label_ko = "10";
    const std::pair<int, int> cases[] = {{723, 9}, {726, 10}};
    for (auto [area, dwLen] : cases) {
        p.SuryoTbl[SuryoYotoMen][2] = area;
        p.SuryoTbl[38][5] = 0;
        CalcKansenSu(p);
        EXPECT_EQ(Q(38, 5), 2 * dwLen) << area;  // DwLen per panel, two panels
    }
}

// Housing feeders split into parallel branches (the current of one branch with "×", the branches in
// the branch column) count as the office feeders do: breakers per branch, and cable, fittings,
// terminations and rack width per branch (every branch is 150 mm2 or more); the dwelling items
// stay per panel, and the connected load of a dwelling line is that of all its branches.
TEST_F(Kansen, HousingFeedersSplitIntoBranches) {
    GridData& g = p.MutiMOGrid55;
    g.setRowCount(6);
    g.setRow(1, {"", "", "L共用", "1", "100", "388×2", "400AF", "200", "20", "2", "2"});
    g.setRow(2, {"", "", "L1", "16", "48", "408×3", "600AF", "250", "103", "5", "3"});
    g.setRow(3, {"", "", "動力", "1", "100", "482×3", "600AF", "250", "20", "2", "3"});
    g.setRow(4, {"", "", "消火P", "1", "100", "388×2", "400AF", "200", "40", "2", "2"});
    g.setRow(5, {"", "", "ELV", "1", "100", "516×7", "600AF", "150", "20", "2", "7"});
    auto& d = p.DenkiRec;
    d.HikiHou = 0;  // no buried main
    d.QBmVis = true;
    d.QBm = 5;  // Extra 5 m per feeder
    CalcKansenSu(p);
    // Breakers: 400 AF 2 x 2 (common) + 2 (fire); 600 AF 3 (line) + 2 x 3 (power) + 7 (lifts).
    EXPECT_EQ(Q(38, 2), 6);
    EXPECT_EQ(Q(38, 3), 16);
    // Cable: 200 mm2 2 x 20; 250 mm2 3 x 103 + 3 x 20 and the service main; 150 mm2 7 x 20;
    // fire-resistant 200 mm2 2 x 40 with its extra 2 x Ceil(0.93 x 40).
    EXPECT_EQ(Q(38, 16), 40);
    EXPECT_EQ(Q(38, 15), 140);
    EXPECT_EQ(Q(27, 16), 80);
    EXPECT_EQ(Q(39, 6), 76);
    // Fittings: 100-200 mm2 40 + 80 + 140, 250 mm2 309 + 60; terminations 5 m a branch:
    // 2 + 3 + 2 + 7 branches.
    EXPECT_EQ(Q(40, 2), 260);
    EXPECT_EQ(Q(40, 3), 369);
    EXPECT_EQ(Q(39, 16), 70);
    // Dwelling items per panel (DwLen 9): the common line's panel and the line's 16.
    EXPECT_EQ(Q(39, 3), 17);
    EXPECT_EQ(Q(38, 12), 1 + 144);
    EXPECT_EQ(Q(38, 7), 1 + 144);
    EXPECT_EQ(Q(40, 5), -2 + 96);
    EXPECT_EQ(Q(40, 0), 1 + 144);
    // The line's connected load: Round(20 x 408 x 3 / 48) = 510 kVA. The service main without a
    // buried run: Ceil(5 x 510) = 2550 A in Ceil(2.55) = 3 runs of 250 mm2 over Ceil(1.1 x 10).
    EXPECT_EQ(Q(38, 20), 510);
    EXPECT_EQ(Q(38, 17), 309 + 60 + 33);
    // W = 2 x 85 + 3 x 90 + 3 x 90 + 7 x 77 = 1249: racks 2 Ceil(8.5), 2 Round(8.5), 2 Round(17).
    EXPECT_EQ(Q(39, 17), 18);
    EXPECT_EQ(Q(39, 18), 16);
    EXPECT_EQ(Q(39, 19), 34);
    EXPECT_EQ(Q(39, 20), 0);
}

TEST_F(Kansen, OfficeFeedersBranchesAndRacks) {
    feeders({{"L1", 10, 0, 0, "100AF", 150, 20, 3},
             {"空調", 20, 0, 0, "225AF", 60, 30, 1},
             {"消火P", 15, 0, 0, "100AF", 22, 25, 0},
             {"ELV", 0, 0, 0, "100AF", 14, 99, 1},
             {"ELV", 8, 0, 0, "100AF", 14, 10, 1}});
    p.DenkiRec.QBUmu = 1;
    p.DenkiRec.QBBasyo = 1;
    p.DenkiRec.QBmVis = true;
    p.DenkiRec.QBm = 12;
    CalcKansenSuJim(p);
    // Row 1: 3 branches doubled; 150 mm2 additions times the branches.
    EXPECT_EQ(Q(38, 0), 6 + 1 + 1);
    EXPECT_EQ(Q(38, 15), 60);
    EXPECT_EQ(Q(40, 2), 60);
    EXPECT_EQ(Q(39, 16), 36);
    // 空調 and 消火: fire-resistant extras for every kind.
    EXPECT_EQ(Q(38, 1), 1);
    EXPECT_EQ(Q(38, 13), 30);
    EXPECT_EQ(Q(39, 12), 28);
    EXPECT_EQ(Q(27, 11), 25);
    EXPECT_EQ(Q(39, 10), 24);
    // The "ELV" rows count as lighting feeders; the one without load adds nothing.
    EXPECT_EQ(Q(38, 10), 10);
    EXPECT_EQ(Q(39, 14), 24);
    // W = 3 x 77 + 51 = 282: Ceil(17 + 5) + Ceil(28.6), supports for 9 floors less the indoor
    // cubicle floor.
    EXPECT_EQ(Q(39, 17), 51);
    EXPECT_EQ(Q(40, 15), 8);
}

TEST_F(Kansen, OfficeRackBands) {
    struct Case {
        int feeders;                // 325 mm2 lighting feeders, width 96 each
        std::vector<int> racks;     // [39,17..20]
        std::vector<int> supports;  // [40,15..17]
    };
    // hz = Ceil(0.5 x 34 + 5) = 22, vt = Ceil(1.1 x 26) = 29; nine floors, outdoor cubicle:
    // kind 1 gives 9, kind 2 gives 5 with A = B = 2, kind 3 gives 3 with A = B = 3.
    const std::vector<Case> cases = {
        {0, {0, 0, 0, 0}, {0, 0, 0}},    {3, {51, 0, 0, 0}, {9, 0, 0}},
        {4, {0, 51, 0, 0}, {9, 0, 0}},   {6, {0, 15, 37, 0}, {4, 5, 0}},
        {9, {0, 10, 10, 32}, {3, 3, 3}}, {12, {0, 0, 88, 0}, {0, 14, 0}},
        {20, {0, 8, 0, 81}, {2, 0, 12}}, {21, {0, 0, 44, 110}, {0, 15, 12}},
    };
    for (const auto& c : cases) {
        Project fresh;
        p = fresh;
        SetUp();
        p.DenkiRec.QBBasyo = 0;
        feeders(std::vector<Feeder>(c.feeders, Feeder{"L1", 5, 0, 0, "", 325, 10, 1}));
        CalcKansenSuJim(p);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Q(39, 17 + i), c.racks[i]) << c.feeders << " " << i;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Q(40, 15 + i), c.supports[i]) << c.feeders << " " << i;
    }
}

TEST_F(Kansen, RackKaiSplitsTheFloors) {
    p.DenkiRec.QBBasyo = 1;
    int A = -1, B = -1;
    EXPECT_EQ(GetRackKai(p, 1, A, B), 8);
    EXPECT_EQ(GetRackKai(p, 2, A, B), 5);
    EXPECT_EQ(A, 2);
    EXPECT_EQ(B, 1);
    EXPECT_EQ(GetRackKai(p, 3, A, B), 3);
    EXPECT_EQ(A, 3);
    EXPECT_EQ(B, 2);

    // Floors left after the first part that do not halve evenly: the second part takes the
    // larger half. 10 floors, kind 2: e = Ceil(10 / 2) = 5, A = Ceil(5 / 2) = 3, B = 10 - 5 - 3 - 1
    // = 1; 8 floors, kind 3: e = Ceil(8 / 3) = 3, A = Ceil(5 / 2) = 3, B = 8 - 3 - 3 - 1 = 1.
    p.outline.Et_Ukai = "10";
    EXPECT_EQ(GetRackKai(p, 2, A, B), 5);
    EXPECT_EQ(A, 3);
    EXPECT_EQ(B, 1);
    p.outline.Et_Ukai = "8";
    EXPECT_EQ(GetRackKai(p, 3, A, B), 3);
    EXPECT_EQ(A, 3);
    EXPECT_EQ(B, 1);
}

TEST_F(Kansen, OfficeLeadIn) {
    struct Case {
        int qbUmu, qbBasyo, qbm, hikiHou2, maiLen2;
        const char* area;
        int len, handHoles;
    };
    const std::vector<Case> cases = {
        {1, 0, 12, 0, 0, "3500", 12, 1},
        {1, 0, 12, 0, 0, "7000", 12, 2},  // Ceil(9 / 6)
        {1, 1, 12, 0, 0, "3500", 0, 0},
        {0, 0, 0, 1, 30, "3500", 30, 1},
        {0, 0, 0, 1, 4, "3500", 0, 0},
        // The outdoor cubicle's distance counts from 5 m; indoors and on the roof it never does.
        {1, 0, 5, 0, 0, "3500", 5, 1},
        {1, 0, 4, 0, 0, "3500", 0, 0},
        {1, 2, 12, 0, 0, "3500", 0, 0},
        {0, 0, 0, 1, 5, "3500", 5, 1},
        {0, 0, 0, 2, 30, "3500", 0, 0},
    };
    for (const auto& c : cases) {
        Project q;
        q.outline = p.outline;
        q.outline.Et_HoMen = c.area;
        q.DenkiRec.QBUmu = c.qbUmu;
        q.DenkiRec.QBBasyo = c.qbBasyo;
        q.DenkiRec.QBm = c.qbm;
        q.DenkiRec.HikiHou2 = c.hikiHou2;
        q.DenkiRec.MaiLen2 = c.maiLen2;
        q.MutiMOGrid55.setRowCount(1);
        CalcKansenSuJim(q);
        EXPECT_EQ(q.SuryoTbl[40][10], c.len) << c.area;
        EXPECT_EQ(q.SuryoTbl[40][8], c.handHoles) << c.area;
        EXPECT_EQ(q.SuryoTbl[40][11], c.handHoles) << c.area;
    }
}

}  // namespace
