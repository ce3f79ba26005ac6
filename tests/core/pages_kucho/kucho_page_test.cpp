// The air-conditioning page model: copy in and back, tabs, change detection, unit counts after
// edits, picks and transfers, and the write-through of the office air-conditioning grid with the
// trunk feeders that follow it.
#include "core/pages/kucho_page.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/autoset/electrical.h"
#include "core/model/project.h"
#include "tests/core/support/project_diff.h"

using namespace ravelo;

namespace {

void setRow(GridData& g, int r, const std::vector<std::string>& cells) {
    if (g.rowCount() <= r) g.setRowCount(r + 1);
    for (std::size_t c = 0; c < cells.size(); ++c) g.setCell(static_cast<int>(c), r, cells[c]);
}

// A two-storey office: 1F two offices of 40 m2 together (20 m2 a room), 2F one meeting room of
// 60 m2 and no second block; the air conditioning, ventilation and trunk feeders as the automatic
// setting proposes them.
struct Office : ::testing::Test {
    Project p;
    std::vector<std::string> statuses;

    void SetUp() override {
        p.outline.CmB_yoto = UseJimusho;
        p.outline.Et_Ukai = "2";
        p.outline.Et_Gkai = "0";
        p.outline.Et_ChoHen = "30";
        p.outline.Et_noki = "8";
        p.outline.G_Homen = "300";
        GridData& f = p.MutiMOGrid2;
        f.setRowCount(3);
        setRow(f, 1,
               {"1F", "4.0", "", "事務所A", "2", "40", "", "", "", "", "", "", "30", "", "", "",
                "150"});
        setRow(f, 2,
               {"2F", "3.5", "", "会議室", "1", "60", "", "", "", "", "", "", "30", "", "", "",
                "150"});
        setRow(p.MutiMOGrid33, 1, {"1F", "", "1", "1", "", "", "", "", "1", "", "1", "1"});
        SetKuchoJimusho(p);
        MakeKansenJim(p);
        p.UchiPiFlag = 3;
        p.UchiDenFlag = 3;
    }

    KuchoPage page() {
        KuchoPage k(p);
        k.onMarked = [this] { statuses.push_back("変更あり"); };
        return k;
    }

    // The air-conditioning feeder of a floor row ("空調" and the row), or an empty text.
    std::string airconFeeder(int floorRow) const {
        const GridData& g = p.MutiMOGrid55;
        for (int r = 1; r < g.rowCount(); ++r)
            if (g.cell(G55_Name, r) == "空調" + std::to_string(floorRow)) return g.cell(G55_Men, r);
        return {};
    }
};

}  // namespace

TEST_F(Office, CopiesInAndBackWithoutMarkingForTheRecord) {
    p.KuchoPageIdx = AC_Sheet4;
    p.KuchoRec.SonotaText = "9851 有圧扇";
    p.KuchoRec.OkibaIdx = 3;
    KuchoPage k = page();
    EXPECT_EQ(k.activeTab, AC_Sheet4);
    EXPECT_EQ(k.MutiMOGrid44.rowCount(), 3);
    EXPECT_EQ(k.MutiMOGrid44.cell(4, 1), p.MutiMOGrid44.cell(4, 1));
    EXPECT_EQ(k.EditFB2, "9851 有圧扇");
    EXPECT_EQ(k.CombA4, 3);
    EXPECT_TRUE(k.MutiMOGrid44.column(3).canEdit);
    EXPECT_FALSE(k.MutiMOGrid44.column(4).canEdit);  // models are picked, not typed
    EXPECT_TRUE(k.MutiMOGrid44.column(16).canEdit);
    EXPECT_FALSE(k.MutiMOGrid41.column(G41_AC1).canEdit);
    EXPECT_TRUE(k.MutiMOGrid41.column(G41_AC1Su).canEdit);

    // Record fields go back as they stand and mark nothing; a grid edited on a tab that is not
    // shown (the toilet grid, through its transfer) reaches the project on release.
    k.EditA1 = "9430 天ｶｾ 5.6kw";
    k.CombA4 = 2;
    k.EditFB2 = "9852 換気扇";
    k.SpeedButton5Click();
    k.tabShown(AC_Sheet3);
    k.commit(false);
    EXPECT_EQ(p.KuchoRec.ACText[1], "9430 天ｶｾ 5.6kw");
    EXPECT_EQ(p.KuchoRec.OkibaIdx, 2);
    EXPECT_EQ(p.MutiMOGrid43.cell(6, 2), "9852 換気扇");
    EXPECT_EQ(p.KuchoPageIdx, AC_Sheet3);
    EXPECT_EQ(p.UchiPiFlag, 3);
    EXPECT_TRUE(statuses.empty());
}

TEST(KuchoTabs, ShownPerUseAndTheNextButtonWrapsToStep5) {
    const std::array<bool, 6> all{true, true, true, true, true, false};
    EXPECT_EQ(kuchoTabsVisible(UseJutaku, all),
              (std::array<bool, 6>{true, true, false, false, false, false}));
    EXPECT_EQ(kuchoTabsVisible(UseJimusho, all),
              (std::array<bool, 6>{true, false, true, true, true, false}));
    EXPECT_EQ(kuchoTabsVisible(7, all), all);

    struct Case {
        int use, from, tab;
        bool step5;
    };
    for (const Case& c : {Case{UseJutaku, 0, 1, false}, Case{UseJutaku, 1, 0, true},
                          Case{UseJimusho, 0, 2, false}, Case{UseJimusho, 2, 3, false},
                          Case{UseJimusho, 3, 4, false}, Case{UseJimusho, 4, 0, true}}) {
        const pages::NextTab n = pages::nextShownTab(c.from, kuchoTabsVisible(c.use, all));
        EXPECT_EQ(n.tab, c.tab) << c.use << " " << c.from;
        EXPECT_EQ(n.wrapped, c.step5) << c.use << " " << c.from;
    }
    EXPECT_STREQ(kuchoTabText(AC_Sheet5).title, "/空調 設備/");
    EXPECT_STREQ(kuchoTabText(AC_Sheet2).caption, " 空調･換気(住戸) ");
}

TEST_F(Office, LoadEditCountsSetsWritesThroughAndRegeneratesTheFeeders) {
    KuchoPage k = page();
    k.tabShown(AC_Sheet5);
    // 20 m2 a room, 150 W/m2, model 9410: Ceil(3000 / 3600 / 0.85) = 1 set a room, 2 rooms.
    k.MutiMOGrid44.setCell(4, 1, "9410 天ｶｾ 3.6kw");
    k.MutiMOGrid44.setCell(3, 1, "150");
    k.gridSetEditText(44, 3, 1);
    EXPECT_EQ(k.MutiMOGrid44.cell(5, 1), "2");
    EXPECT_EQ(p.MutiMOGrid44.cell(5, 1), "2");
    EXPECT_EQ(p.MutiMOGrid44.cell(4, 1), "9410 天ｶｾ 3.6kw");
    EXPECT_EQ(airconFeeder(1), "3");  // 2 sets x 1200 W: Ceil(2.4) kW
    EXPECT_EQ(p.UchiPiFlag, 3);       // counts alone mark nothing

    // Model 9400 gives no sets; a cancelled picker still recounts and writes through.
    k.MutiMOGrid44.setCell(4, 1, "9400 ﾊﾟｯｹｰｼﾞ");
    k.afterGridPick(44, 4, 1, std::nullopt);
    EXPECT_EQ(k.MutiMOGrid44.cell(5, 1), "0");
    EXPECT_EQ(p.MutiMOGrid44.cell(5, 1), "0");
    EXPECT_EQ(airconFeeder(1), "");

    // A picked model is written into the cell and counted.
    k.afterGridPick(44, 4, 1, std::string("9420 天ｶｾ 4.5kw"));
    EXPECT_EQ(k.MutiMOGrid44.cell(4, 1), "9420 天ｶｾ 4.5kw");
    EXPECT_EQ(k.MutiMOGrid44.cell(5, 1), "2");  // Ceil(3000 / 4500 / 0.85) = 1
    EXPECT_EQ(airconFeeder(1), "4");            // 2 x 1600 W

    EXPECT_TRUE(k.tabLeft(AC_Sheet5));
    EXPECT_EQ(p.UchiPiFlag, 0);
    EXPECT_EQ(p.UchiDenFlag, 0);
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back(), "変更あり");
}

TEST_F(Office, CountsAreZeroWhereTheFloorHasNoRoomsOrArea) {
    KuchoPage k = page();
    // The second block of 1F is empty in the floor grid: a typed load and airflow count nothing.
    k.MutiMOGrid44.setCell(7, 1, "3");
    k.MutiMOGrid44.setCell(9, 1, "9410 天ｶｾ 3.6kw");
    k.MutiMOGrid44.setCell(8, 1, "150");
    k.gridSetEditText(44, 8, 1);
    EXPECT_EQ(k.MutiMOGrid44.cell(10, 1), "0");
    k.MutiMOGrid42.setCell(7, 1, "3");
    k.MutiMOGrid42.setCell(9, 1, "9812 空調換気扇350m3/h");
    k.MutiMOGrid42.setCell(8, 1, "600");
    k.gridSetEditText(42, 8, 1);
    EXPECT_EQ(k.MutiMOGrid42.cell(10, 1), "0");
    // Without rooms in the page grid nothing is recounted and no picker opens.
    EXPECT_FALSE(k.pickOffered(42, 14, 1));
    EXPECT_FALSE(k.pickOffered(44, 14, 2));
    EXPECT_TRUE(k.pickOffered(44, 4, 1));
}

TEST_F(Office, FanCountsFollowAirflowPickAndTransfer) {
    KuchoPage k = page();
    // Airflow 600 m3/h a room with model 9812 (350 m3/h): 2 fans a room, 2 rooms.
    k.MutiMOGrid42.setCell(4, 1, "9812 空調換気扇350m3/h");
    k.MutiMOGrid42.setCell(3, 1, "600");
    k.gridSetEditText(42, 3, 1);
    EXPECT_EQ(k.MutiMOGrid42.cell(5, 1), "4");
    k.afterGridPick(42, 4, 1, std::string("9813 空調換気扇500m3/h"));
    EXPECT_EQ(k.MutiMOGrid42.cell(5, 1), "4");  // Ceil(600 / 500) = 2
    k.afterGridPick(42, 4, 1, std::string("9823 天井換気扇750m3/h"));
    EXPECT_EQ(k.MutiMOGrid42.cell(5, 1), "2");
    // Grid 42 reaches the project only on release.
    EXPECT_EQ(p.MutiMOGrid42.cell(3, 1), "80");

    // The transfer writes the model into every row with rooms and counts it there.
    k.EditF1 = "9811 空調換気扇250m3/h";
    k.BtnF1Click();
    EXPECT_EQ(k.MutiMOGrid42.cell(4, 1), "9811 空調換気扇250m3/h");
    EXPECT_EQ(k.MutiMOGrid42.cell(5, 1), "6");  // Ceil(600 / 250) = 3 a room
    EXPECT_EQ(k.MutiMOGrid42.cell(4, 2), "9811 空調換気扇250m3/h");
    // Second block: no row has rooms there, nothing is written.
    k.EditF2 = "9812 空調換気扇350m3/h";
    k.BtnF2Click();
    EXPECT_EQ(k.MutiMOGrid42.cell(9, 1), "");
}

TEST_F(Office, ToiletVentilationOnThePage) {
    KuchoPage k = page();
    GridData& g = k.MutiMOGrid43;
    const std::string q = g.cell(3, 1);
    const std::string fans = g.cell(5, 1);
    // No toilets, or no air changes: airflow and count stay.
    for (auto [t, n] : {std::pair{"0", "10"}, std::pair{"2", "0"}}) {
        g.setCell(1, 1, t);
        g.setCell(2, 1, n);
        k.gridSetEditText(43, 1, 1);
        k.gridSetEditText(43, 2, 1);
        EXPECT_EQ(g.cell(3, 1), q);
        EXPECT_EQ(g.cell(5, 1), fans);
    }
    // Fixture area 12 m2 (from the project's fixture grid), 1 toilet, 20 changes: q = 600, and the
    // model already chosen (365 m3/h) gives 2 fans.
    g.setCell(1, 1, "1");
    g.setCell(2, 1, "20");
    k.gridSetEditText(43, 2, 1);
    EXPECT_EQ(g.cell(3, 1), "600");
    EXPECT_EQ(g.cell(4, 1), "9831 天井扇365m3/h");
    EXPECT_EQ(g.cell(5, 1), "2");
    // A typed airflow recounts with the toilets.
    g.setCell(3, 1, "800");
    k.gridSetEditText(43, 3, 1);
    EXPECT_EQ(g.cell(5, 1), "3");
    // The toilet-fan pick recounts column 5; the other-ventilation picks do not.
    k.afterGridPick(43, 4, 1, std::string("9833 天井扇600m3/h"));
    EXPECT_EQ(g.cell(5, 1), "2");
    k.afterGridPick(43, 6, 1, std::string("9851 有圧扇"));
    EXPECT_EQ(g.cell(6, 1), "9851 有圧扇");
    EXPECT_EQ(g.cell(7, 1), "");
    // The transfer on a row without toilets writes the model and a count of 0.
    g.setCell(1, 2, "0");
    k.EditFB1 = "9842 天井扇375m3/h";
    k.BtnFB1Click();
    EXPECT_EQ(g.cell(4, 2), "9842 天井扇375m3/h");
    EXPECT_EQ(g.cell(5, 2), "0");
    EXPECT_EQ(g.cell(5, 1), "3");  // Ceil(800 / 375) x 1
}

TEST_F(Office, LeavingATabMarksOnlyRealChanges) {
    KuchoPage k = page();
    // Shown and left unchanged: nothing.
    for (int tab : {AC_Sheet3, AC_Sheet4, AC_Sheet5}) {
        k.tabShown(tab);
        EXPECT_FALSE(k.tabLeft(tab));
    }
    EXPECT_EQ(p.UchiPiFlag, 3);
    EXPECT_TRUE(statuses.empty());
    // Two changes whose sums cancel (a fan count up on one floor, down on the other) still mark.
    k.tabShown(AC_Sheet3);
    GridData& g = k.MutiMOGrid42;
    g.setCell(5, 1, std::to_string(std::stoi(g.cell(5, 1)) + 1));
    g.setCell(5, 2, std::to_string(std::stoi(g.cell(5, 2)) - 1));
    EXPECT_TRUE(k.tabLeft(AC_Sheet3));
    EXPECT_EQ(p.UchiPiFlag, 0);
    EXPECT_EQ(p.UchiDenFlag, 0);
    EXPECT_EQ(statuses.back(), "変更あり");
}

TEST_F(Office, PlaceTransferWritesThroughAndTheReleaseChecksTheShownTab) {
    KuchoPage k = page();
    const std::string before = airconFeeder(1);
    ASSERT_FALSE(before.empty());
    k.tabShown(AC_Sheet5);
    k.CombA4 = 3;  // "1F･地上"
    k.BtnA4Click();
    EXPECT_EQ(p.MutiMOGrid44.cell(16, 1), "1F･地上");
    EXPECT_EQ(p.MutiMOGrid44.cell(16, 2), "1F･地上");
    const GridData& f = p.MutiMOGrid55;
    bool groundFeeder = false;
    for (int r = 1; r < f.rowCount(); ++r)
        if (f.cell(G55_Name, r) == "空調1") groundFeeder = f.cell(G55_Kai, r) == "1F";
    EXPECT_TRUE(groundFeeder);
    EXPECT_EQ(p.UchiPiFlag, 3);
    // One row's place chosen in the grid: through to the project, the feeder follows at once.
    k.MutiMOGrid44.setCell(16, 2, "同じ階");
    k.gridSetEditText(44, 16, 2);
    EXPECT_EQ(p.MutiMOGrid44.cell(16, 2), "同じ階");
    for (int r = 1; r < f.rowCount(); ++r)
        if (f.cell(G55_Name, r) == "空調2") {
            EXPECT_EQ(f.cell(G55_Kai, r), "2F");
        }
    // The project is saved with the tab still shown: its change is seen then.
    k.commit(true);
    EXPECT_EQ(p.UchiPiFlag, 0);
    EXPECT_EQ(p.KuchoPageIdx, AC_Sheet5);
    // The release after the save compares from the save's copy back.
    statuses.clear();
    p.UchiPiFlag = 3;
    k.commit(false);
    EXPECT_EQ(p.UchiPiFlag, 3);
    EXPECT_TRUE(statuses.empty());
}

TEST(KuchoHousing, PicksOnlyOnEquipmentCellsAndCountsMark) {
    Project p;
    p.SuryoTbl[SuryoYotoSu][2] = 40;
    p.SuryoTbl[SuryoYotoSu][7] = 1;
    p.SuryoTbl[SuryoYotoMen][7] = 45;
    SetKuchoJutaku(p);
    p.UchiPiFlag = 3;
    KuchoPage k(p);
    for (int col = 0; col <= 8; ++col) {
        const bool picker = col == 2 || col == 3 || col == 4 || col == 5 || col == 7;
        EXPECT_EQ(k.pickOffered(41, col, 1), picker) << col;
        EXPECT_FALSE(k.pickOffered(41, col, 0)) << col;
    }
    k.tabShown(AC_Sheet2);
    // A cancelled pick changes nothing.
    k.afterGridPick(41, G41_AC1, 1, std::nullopt);
    EXPECT_FALSE(k.tabLeft(AC_Sheet2));
    EXPECT_EQ(p.UchiPiFlag, 3);
    k.tabShown(AC_Sheet2);
    k.afterGridPick(41, G41_AC1, 1, std::string("9312 壁掛型 2.8kw"));
    EXPECT_TRUE(k.tabLeft(AC_Sheet2));
    EXPECT_EQ(p.UchiPiFlag, 0);
    k.commit(false);
    EXPECT_EQ(p.MutiMOGrid41.cell(G41_AC1, 1), "9312 壁掛型 2.8kw");
    EXPECT_EQ(p.MutiMOGrid41.cell(G41_AC1, 2), "9315 天ｶｾ型 4kw");
}

namespace {

// What the air-conditioning page shows: its four grids and its transfer controls.
struct KuchoShown {
    std::array<GridData, 4> grids;
    std::array<std::string, 6> edits;  // EditF1, EditF2, EditFB1, EditFB2, EditA1, EditA2
    int combA4 = 0;
    bool ac = false, kanki = false;
};
KuchoShown shownBy(const KuchoPage& k) {
    return {{k.MutiMOGrid41, k.MutiMOGrid42, k.MutiMOGrid43, k.MutiMOGrid44},
            {k.EditF1, k.EditF2, k.EditFB1, k.EditFB2, k.EditA1, k.EditA2},
            k.CombA4,
            k.Ck01_AC,
            k.Ck02_Kanki};
}
std::vector<std::string> shownDiff(const KuchoShown& e, const KuchoShown& a) {
    std::vector<std::string> out;
    const char* grids[4] = {"MutiMOGrid41", "MutiMOGrid42", "MutiMOGrid43", "MutiMOGrid44"};
    for (std::size_t i = 0; i < 4; ++i)
        ravelo::testing::gridDiff(grids[i], e.grids[i], a.grids[i], out);
    auto value = [&out](const char* name, const auto& x, const auto& y) {
        ravelo::testing::valueDiff(name, x, y, out);
    };
    value("edits", e.edits, a.edits);
    value("CombA4", e.combA4, a.combA4);
    value("Ck01_AC", e.ac, a.ac);
    value("Ck02_Kanki", e.kanki, a.kanki);
    return out;
}

}  // namespace

// Each rule of the page, run on the two-storey office, changes just the grid cells and controls it
// shows and the project values it writes at once, each against what they were before: grid 44 is
// written through (and the feeders follow), grid 43 waits for the release.
TEST_F(Office, EachRuleChangesJustWhatItShowsAndWrites) {
    using ravelo::testing::feedersOf;
    struct Case {
        const char* what;
        std::function<void(KuchoPage&)> arrange, act;
        std::function<void(KuchoShown&)> shows;
        bool writesThrough;
    };
    const std::vector<Case> cases = {
        // 20 m2 a room on the first floor, 200 W/m2, model 9410: Ceil(4000 / 3600 / 0.85) = 2 sets
        // for each of the 2 rooms.
        {"load typed", [](KuchoPage& k) { k.MutiMOGrid44.setCell(4, 1, "9410 天ｶｾ 3.6kw"); },
         [](KuchoPage& k) {
             k.MutiMOGrid44.setCell(3, 1, "200");
             k.gridSetEditText(44, 3, 1);
         },
         [](KuchoShown& s) {
             s.grids[3].setCell(3, 1, "200");
             s.grids[3].setCell(5, 1, "4");
         },
         true},
        {"outdoor units on the same floor", [](KuchoPage& k) { k.CombA4 = 2; },
         [](KuchoPage& k) { k.BtnA4Click(); },
         [](KuchoShown& s) {
             s.grids[3].setCell(16, 1, "同じ階");
             s.grids[3].setCell(16, 2, "同じ階");
         },
         true},
        // Toilet fans of 365 m3/h: 2 toilets of 400 m3/h need Ceil(400 / 365) = 2 fans each; a
        // floor without toilets takes the model and 0 fans.
        {"toilet fans transferred",
         [](KuchoPage& k) {
             k.EditFB1 = "9831 天井扇365m3/h";
             k.MutiMOGrid43.setCell(1, 1, "2");
             k.MutiMOGrid43.setCell(3, 1, "400");
             k.MutiMOGrid43.setCell(1, 2, "0");
         },
         [](KuchoPage& k) { k.BtnFB1Click(); },
         [](KuchoShown& s) {
             for (int r : {1, 2}) s.grids[2].setCell(4, r, "9831 天井扇365m3/h");
             s.grids[2].setCell(5, 1, "4");
             s.grids[2].setCell(5, 2, "0");
         },
         false},
    };
    const Project start = p;
    for (const Case& c : cases) {
        p = start;
        KuchoPage k = page();
        c.arrange(k);
        const KuchoShown before = shownBy(k);
        const Project projectBefore = p;
        c.act(k);
        KuchoShown expected = before;
        c.shows(expected);
        Project written = projectBefore;
        if (c.writesThrough) {
            pages::copyGridRows(expected.grids[3], written.MutiMOGrid44);
            feedersOf(written);
        }
        const std::vector<std::string> shown = shownDiff(expected, shownBy(k));
        EXPECT_TRUE(shown.empty()) << c.what << ravelo::testing::diffLines(shown);
        const std::vector<std::string> wrote = ravelo::testing::projectDiff(written, p);
        EXPECT_TRUE(wrote.empty()) << c.what << ravelo::testing::diffLines(wrote);
    }
}
