// The electrical page's model on sample projects of both building uses: creation and release with
// the change marker, the tab set and the work items, the tab checksums, the lighting tabs with the
// lumen panel, the outlet figures, the intercom and the fire-alarm panel totals.
#include "core/pages/denki_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/autoset/electrical.h"
#include "core/autoset/kansen_rules.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/model/project.h"
#include "core/num/exact.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/outline/gaiyo.h"
#include "core/projectfile/project_io.h"
#include "core/tables/data_module.h"
#include "core/takeoff/denki_takeoff_b.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/new_sample_project.h"
#include "tests/core/support/project_diff.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
namespace fs = std::filesystem;

namespace {

class DenkiPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dm = std::make_unique<TDM1>(ui);
        dm->bindAndOpen(root);
    }
    void TearDown() override { dm.reset(); }
    // A sample project of the use after its floor step, with both breakdowns current.
    void sample(int use) {
        ASSERT_FALSE(test::newSampleProject(p, *dm, ui, use).chainFailed);
        p.UchiPiFlag = p.UchiDenFlag = 3;
    }
    DenkiPage& open() {
        page = std::make_unique<DenkiPage>(p, ui, [this] { ++marks; });
        page->FormShow();
        return *page;
    }
    void release() {
        page->FormDestroy();
        page.reset();
    }

    ravelo::test::DataRoot data;  // a fresh copy of the default data for each test
    fs::path root = data.path();
    RecordingUserInterface ui;
    std::unique_ptr<TDM1> dm;
    Project p;
    std::unique_ptr<DenkiPage> page;
    int marks = 0;
};

}  // namespace

TEST_F(DenkiPageTest, HousingPageCopiesInAndBackWithoutMarkingWhenNothingChanged) {
    sample(UseJutaku);
    const GridData g51 = p.MutiMOGrid51;
    const TDenkiRec rec = p.DenkiRec;
    DenkiPage& d = open();
    EXPECT_EQ(d.g51.rowCount(), g51.rowCount());
    EXPECT_EQ(d.g51.cell(2, 1), g51.cell(2, 1));
    EXPECT_EQ(d.c.JiRiSu, rec.JiRiSu);
    // Tabs of housing: the dwelling outline, not the office lighting; the empty ones hidden.
    EXPECT_TRUE(d.tabVisible[tabJuko]);
    EXPECT_FALSE(d.tabVisible[tabLight]);
    for (int t : {tabDento, tabGE, tabHouso, tabSpare1, tabSpare2})
        EXPECT_FALSE(d.tabVisible[t]) << t;
    for (int t :
         {tabWork, tabLightK, tabDou, tabHiki, tabKansen, tabTel, tabIhone, tabBosai, tabHirai})
        EXPECT_TRUE(d.tabVisible[t]) << t;
    EXPECT_EQ(d.tabCaption(tabTel), "／電話･TV共聴");
    EXPECT_EQ(d.g53.column(1).caption, "ELVﾎｰﾙ･廊下･WC等");
    EXPECT_EQ(d.g53.column(3).caption, "外廊下等 照明;(法床面積除外部分)");
    EXPECT_EQ(d.ihonItems.size(), 3u);
    EXPECT_FALSE(d.workItemEnabled(WorkItem::LAN));
    d.showTab(tabJuko);
    d.showTab(tabLightK);
    d.showTab(tabBosai);
    release();
    EXPECT_EQ(marks, 0);
    EXPECT_EQ(p.UchiDenFlag, 3);
    EXPECT_EQ(p.DenkiPageIdx, tabBosai);
    EXPECT_EQ(p.MutiMOGrid51, g51);
}

TEST_F(DenkiPageTest, OfficeLayoutAndTabs) {
    sample(UseJimusho);
    DenkiPage& d = open();
    EXPECT_FALSE(d.tabVisible[tabJuko]);
    EXPECT_TRUE(d.tabVisible[tabLight]);
    EXPECT_EQ(d.tabCaption(tabTel), "／電話･TV･LAN");
    EXPECT_EQ(d.ihonItems, (std::vector<std::string>{"  なし", "集合ｲﾝﾀｰﾎﾝ"}));
    EXPECT_TRUE(d.workItemEnabled(WorkItem::LAN));
    EXPECT_FALSE(d.lumen.visible);
    EXPECT_FALSE(d.dwellingDetectorsVisible);
    EXPECT_EQ(d.g53.column(1).caption, "廊下･ELVﾎｰﾙ･ﾄｲﾚ等");
    EXPECT_EQ(d.g53.column(3).caption, "機械室･倉庫･他");
    EXPECT_EQ(d.g55.column(G55_Keito).caption, "系統;[本]");
    EXPECT_EQ(d.g55.column(G55_Keito).width, 40);
    for (int t = 0; t < kDenkiTabCount; ++t) d.showTab(t);
    EXPECT_EQ(marks, 0);  // visiting every tab changes nothing
    const TDenkiRec before = p.DenkiRec;
    release();
    EXPECT_EQ(marks, 0);
    EXPECT_EQ(p.DenkiRec.KeiKW, before.KeiKW);
    EXPECT_EQ(p.DenkiRec.DenKW, before.DenKW);
    page = std::make_unique<DenkiPage>(p, ui, [this] { ++marks; });
    page->FormShow();
    DenkiPage& d2 = *page;
    // With LAN ticked, unticking telephone and TV keeps tab 9.
    d2.clickWorkItem(WorkItem::LAN, true);
    EXPECT_TRUE(d2.lanFieldsEnabled);
    d2.clickWorkItem(WorkItem::Tel, false);
    d2.clickWorkItem(WorkItem::TV, false);
    EXPECT_TRUE(d2.tabVisible[tabTel]);
    d2.clickWorkItem(WorkItem::LAN, false);
    EXPECT_FALSE(d2.tabVisible[tabTel]);
}

TEST_F(DenkiPageTest, EmptyTrunkListIsGeneratedOnEntryAndAFilledOneKept) {
    for (int use : {UseJutaku, UseJimusho}) {
        p = Project();
        sample(use);
        clearKansenGrid(p.MutiMOGrid55);
        DenkiPage& d = open();
        EXPECT_GE(leadingInt(d.g55.cell(G55_Amp, 1)), 1) << use;
        EXPECT_GT(p.MutiMOGrid55.rowCount(), 2) << use;
        release();
        // A filled list is shown as it is.
        p.MutiMOGrid55.setCell(G55_Name, 1, "手書き");
        DenkiPage& e = open();
        EXPECT_EQ(e.g55.cell(G55_Name, 1), "手書き") << use;
        release();
    }
}

// A list whose first row holds no feeder (a building without dwellings or common load, whose first
// power feeder stands in row 2) is not an empty list: after a save and an open it is shown as it
// was saved, and the page gives it back so, for the next save.
TEST_F(DenkiPageTest, AListWhoseFirstRowIsBlankIsShownAsSaved) {
    for (int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use);
        p = Project();
        sample(use);
        clearKansenGrid(p.MutiMOGrid55);
        GridData& g = p.MutiMOGrid55;
        g.setRowCount(3);
        const char* fire[] = {"消火P", "1", "100", "27", "100AF", "22", "107", "3"};
        for (int c = G55_Name; c <= G55_Drop; ++c) g.setCell(c, 2, fire[c - G55_Name]);
        // Saved showing the drop allowed (3 %), as an earlier build showed it, the row is opened
        // showing its own: 30.8 x 107 x 27 / 1000 / 21.99 / 2 = 2.02.
        GridData saved = g;
        saved.setCell(G55_Drop, 2, "2.0");
        const fs::path file = root / "rt.qvt";
        ASSERT_TRUE(saveProject(p, *dm, ui, file));

        Project opened;
        OpenCallbacks cb;  // the open makes the new project of the file's use itself
        ui.messages.clear();
        opened.resetGlobalsAndRecords();  // as at the program's start
        ASSERT_EQ(openProject(opened, *dm, ui, file, cb), OpenOutcome::Opened);
        ASSERT_EQ(opened.MutiMOGrid55, saved);
        for (const std::string& m : ui.messages) EXPECT_EQ(m.find("幹線"), std::string::npos) << m;

        p = opened;
        ui.messages.clear();
        DenkiPage& d = open();
        EXPECT_EQ(d.g55.cell(G55_Name, 2), "消火P");
        EXPECT_EQ(d.g55.cell(G55_Amp, 2), "27");
        EXPECT_EQ(d.g55.cell(G55_Name, 1), "");
        EXPECT_EQ(ui.messages, std::vector<std::string>{});
        release();
        EXPECT_EQ(p.MutiMOGrid55, saved);
    }
}

TEST_F(DenkiPageTest, FireAlarmAndEmergencyAlarmExcludeEachOther) {
    sample(UseJutaku);
    p.DenkiRec.CkKasai = true;
    p.DenkiRec.CkKeiho = false;
    DenkiPage& d = open();
    d.showTab(tabBosai);
    d.clickWorkItem(WorkItem::Keiho, true);
    EXPECT_FALSE(d.c.CkKasai);
    EXPECT_TRUE(d.c.KeVis);
    EXPECT_FALSE(d.c.KaVis);
    EXPECT_TRUE(d.tabVisible[tabBosai]);
    EXPECT_EQ(d.activeTab, tabBosai);
    d.clickWorkItem(WorkItem::Kasai, true);
    EXPECT_FALSE(d.c.CkKeiho);
    EXPECT_TRUE(d.c.KaVis);
    EXPECT_FALSE(d.c.KeVis);
    // Neither: the tab goes, and the page moves on from it.
    d.clickWorkItem(WorkItem::Kasai, false);
    EXPECT_FALSE(d.tabVisible[tabBosai]);
    EXPECT_NE(d.activeTab, tabBosai);
    EXPECT_FALSE(d.c.KaVis);
    release();
    EXPECT_FALSE(p.DenkiRec.CkKasai);
    EXPECT_EQ(p.UchiDenFlag, 0);
    EXPECT_EQ(p.UchiPiFlag, 3);  // only the electrical breakdown
}

TEST_F(DenkiPageTest, TabChecksumsMarkOnlyRealChanges) {
    sample(UseJutaku);
    DenkiPage& d = open();
    d.showTab(tabJuko);
    ASSERT_GE(d.g51.rowCount(), 2);
    // A value changed and put back: nothing is marked.
    const std::string a = d.g51.cell(6, 1), b = d.g51.cell(10, 1);
    ASSERT_NE(a, b);
    d.g51.setCell(6, 1, b);
    d.g51.setCell(6, 1, a);
    d.showTab(tabWork);
    EXPECT_EQ(marks, 0);
    // Two values swapped: the cells are compared one by one, so the change is seen although a sum
    // of the cells stays as it was.
    d.showTab(tabJuko);
    d.g51.setCell(6, 1, b);
    d.g51.setCell(10, 1, a);
    d.showTab(tabWork);
    EXPECT_EQ(marks, 1);
    // Another fixture.
    d.showTab(tabJuko);
    d.g51.setCell(2, 1, "1112 別の照明");
    d.showTab(tabWork);
    EXPECT_EQ(marks, 2);
    // A change on the tab shown last is caught by the release too.
    d.showTab(tabLightK);
    d.g53.setCell(2, 1, std::to_string(leadingInt(d.g53.cell(2, 1)) + 1));
    marks = 0;
    release();
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(p.MutiMOGrid51.cell(2, 1), "1112 別の照明");
}

TEST_F(DenkiPageTest, ReleaseComparesOnlyTheComparedFields) {
    sample(UseJutaku);
    p.DenkiRec.DouYouryou = 12.3;
    DenkiPage& d = open();
    d.c.DenKW = 999;                 // a plain field
    d.c.HikiJuVis = !d.c.HikiJuVis;  // a layout field
    release();
    EXPECT_EQ(marks, 0);
    EXPECT_DOUBLE_EQ(p.DenkiRec.DouYouryou, 12.3);
    EXPECT_EQ(p.DenkiRec.DenKW, 999);
    // The power total, changed within the same whole kW too: the outline prints it.
    DenkiPage& e = open();
    e.c.DouYouryou = 12.4;
    release();
    EXPECT_EQ(marks, 1);
    EXPECT_DOUBLE_EQ(p.DenkiRec.DouYouryou, 12.4);
    DenkiPage& f = open();
    f.c.MuNe += 5;
    release();
    EXPECT_EQ(marks, 2);
}

TEST_F(DenkiPageTest, NextWrapsToTheWorkItemsAndMovesOnToStepSix) {
    sample(UseJutaku);
    DenkiPage& d = open();
    d.showTab(tabWork);
    int steps = 0;
    bool onward = false;
    while (!onward && steps < 20) {
        onward = d.SpeedBtn5NClick();
        ++steps;
        if (!onward) {
            EXPECT_TRUE(d.tabVisible[d.activeTab]);
        }
    }
    EXPECT_TRUE(onward);
    EXPECT_EQ(d.activeTab, tabWork);
    int visible = 0;
    for (bool v : d.tabVisible) visible += v;
    EXPECT_EQ(steps, visible);
}

TEST_F(DenkiPageTest, OutletCountsAndAreasFollowEachOther) {
    sample(UseJutaku);
    p.outline.Et_HoMen = "3500";
    DenkiPage& d = open();
    d.outletTyped(OutletEdit::TEL0, 3);
    EXPECT_EQ(d.c.TsuP0, 1167);
    d.outletTyped(OutletEdit::TsuP0, 1167);
    EXPECT_EQ(d.c.TELsu0, 3);
    d.outletTyped(OutletEdit::TV, 0);
    EXPECT_EQ(d.c.TVsuP, 0);
    // The floor and OA panels share their handlers: both partners change, the other count stays.
    d.c.CONsu1 = 7;
    d.outletTyped(OutletEdit::CON2, 40);
    EXPECT_EQ(d.c.CsuP1, 88);  // Round(87.5) = 88
    EXPECT_EQ(d.c.CsuP2, 88);
    EXPECT_EQ(d.c.CONsu1, 7);
    // Halves go to even: 3500 / 200 = 17.5 -> 18, 3500 / 1400 = 2.5 -> 2.
    d.outletTyped(OutletEdit::LAN1, 200);
    EXPECT_EQ(d.c.LsuP2, 18);
    d.outletTyped(OutletEdit::LsuP1, 1400);
    EXPECT_EQ(d.c.LANsu2, 2);
    // OA scope 1 zeroes the six OA edits.
    d.ComBoxHaniChange(0);
    EXPECT_EQ(d.c.TELsu2 + d.c.TsuP2 + d.c.CONsu2 + d.c.CsuP2 + d.c.LANsu2 + d.c.LsuP2, 0);
    // A legal floor area that is not a number gives 0 partners.
    p.outline.Et_HoMen = "";
    d.outletTyped(OutletEdit::TEL0, 3);
    EXPECT_EQ(d.c.TsuP0, 0);
    // Reception by cable hides the antennas but keeps their settings.
    d.c.AntBS = false;
    d.ComBoxANTChange(1);
    EXPECT_FALSE(d.c.AntVis);
    release();
    EXPECT_FALSE(p.DenkiRec.AntBS);
    EXPECT_EQ(p.DenkiRec.TVJusin, 1);
    EXPECT_EQ(p.DenkiRec.TsuP0, 0);
}

TEST_F(DenkiPageTest, OfficeOutletScopeCountsTheOfficeOutlets) {
    sample(UseJimusho);
    DenkiPage& d = open();
    d.ComBoxHaniChange(1);
    int n = 0;
    for (int r = 1; r < p.MutiMOGrid2.rowCount(); ++r) {
        int tv = 0, s = 0, ph = 0;
        n += CountFloorKigu(p, r, d.c.TelCon, tv, s, ph);
    }
    ASSERT_GT(n, 0);
    EXPECT_EQ(d.c.TELsu2, n);
    EXPECT_EQ(d.c.LANsu2, n);
    EXPECT_EQ(d.c.CsuP2, static_cast<int>(roundHalfEven(
                             static_cast<long double>(leadingInt(p.outline.Et_HoMen)) / n)));
}

TEST_F(DenkiPageTest, PanelTotalsChooseTheReceiverAndTheEmergencyAlarmUnit) {
    sample(UseJutaku);
    DenkiPage& d = open();
    d.gKaho.setRowCount(3);
    struct Case {
        int a, b, receiver, unit;
    } cases[] = {
        {0, 0, 4, 0},     // 10 lines: "P型 1級  10L"; no emergency-alarm unit
        {1, 0, 5, 1},     // 11 lines: 20L
        {4, 6, 5, 4},     // 10 panels: 20L; 10L unit
        {1, 1, 5, 2},     // 2 panels: 3L unit
        {2, 1, 5, 2},     // 3 panels: 3L unit
        {2, 2, 5, 3},     // 4 panels: 5L unit
        {40, 40, 12, 4},  // 90 lines: 90L
        {40, 41, 13, 4},  // 81 panels: 100L
        {-5, 0, 3, 4},    // 5 lines: 5L; a negative total takes the 10L unit
        {-12, 0, 13, 4},  // -2 lines: 100L
    };
    for (const Case& k : cases) {
        d.gKaho.setCell(1, 1, std::to_string(k.a));
        d.gKaho.setCell(1, 2, std::to_string(k.b));
        d.MutiMOGridKahoSetEditText();
        EXPECT_EQ(d.c.SogoSu, k.a + k.b);
        EXPECT_EQ(d.c.KeihoMen, k.a + k.b);
        EXPECT_EQ(d.c.KahoJuki, k.receiver) << k.a + k.b;
        EXPECT_EQ(d.c.KeihoKind, k.unit) << k.a + k.b;
    }
    d.gKaho.setCell(1, 1, "3");
    d.gKaho.setCell(1, 2, "0");
    d.MutiMOGridKahoSetEditText();
    EXPECT_EQ(marks, 0);  // the grid itself marks nothing; the release compares
    release();
    EXPECT_EQ(p.DenkiRec.SogoSu, 3);
    EXPECT_EQ(p.DenkiRec.KahoJuki, 5);
    EXPECT_EQ(p.DenkiRec.KeihoKind, 2);
    EXPECT_EQ(p.MutiMOGridKaho.cell(1, 1), "3");
    EXPECT_EQ(marks, 1);
}

TEST_F(DenkiPageTest, SmokeDetectorsRecountOnEntryAndOnClick) {
    sample(UseJimusho);
    // Stored smoke detectors and capacitors of the automatic control, with counts and slots typed
    // by hand: the entry keeps what is stored and marks nothing.
    p.DenkiRec.KanSyu = 1;
    p.DenkiRec.KaKe2 = 12345;
    p.DenkiRec.SCAutoAri = true;
    p.DenkiRec.SCAutoNashi = false;
    p.DenkiRec.SCSizeA = 7;
    p.DenkiRec.SCSuA = 9;
    const TDenkiRec stored = p.DenkiRec;
    DenkiPage& d = open();
    EXPECT_EQ(d.c.KaKe2, 12345);
    EXPECT_EQ(d.c.SCSizeA, 7);
    EXPECT_EQ(d.c.SCSuA, 9);
    release();
    EXPECT_EQ(marks, 0);
    EXPECT_EQ(p.UchiDenFlag, 3);
    EXPECT_EQ(p.DenkiRec.KaKe2, stored.KaKe2);
    EXPECT_EQ(p.DenkiRec.SCSizeA, stored.SCSizeA);
    EXPECT_EQ(p.DenkiRec.SCSuA, stored.SCSuA);
    // Heat detectors stored: nothing happens on entry; a click replaces counts typed by hand.
    p.DenkiRec.KanSyu = 0;
    p.UchiDenFlag = 3;
    marks = 0;
    DenkiPage& e = open();
    EXPECT_EQ(marks, 0);
    e.c.KaSa2 = 999;
    e.RadioGrpSyuClick(0);
    EXPECT_NE(e.c.KaSa2, 999);
    EXPECT_EQ(marks, 1);
    const int heat = e.c.KaSa2;
    e.RadioGrpSyuClick(1);
    EXPECT_LT(e.c.KaSa2, heat);  // rooms take smoke detectors now
    release();
    EXPECT_EQ(p.UchiDenFlag, 0);
}

TEST_F(DenkiPageTest, IntercomSystemsAndTheirFunctions) {
    for (int use : {UseJutaku, UseJimusho}) {
        p = Project();
        sample(use);
        DenkiPage& d = open();
        d.showTab(tabIhone);
        d.ComBoxIhonChange(1);
        EXPECT_TRUE(d.c.IhJoo);
        EXPECT_EQ(d.c.IhMon, use == UseJutaku);
        EXPECT_TRUE(d.monitorRadiosEnabled);
        if (use == UseJutaku) {
            d.ComBoxIhonChange(2);
            EXPECT_FALSE(d.c.IhJoo);
            EXPECT_FALSE(d.c.IhMon);
            EXPECT_FALSE(d.monitorRadiosEnabled);
        }
        d.ComBoxIhonChange(0);
        EXPECT_FALSE(d.c.CkIhone);
        EXPECT_FALSE(d.tabVisible[tabIhone]);
        EXPECT_NE(d.activeTab, tabIhone);
        EXPECT_FALSE(d.panelISpecEnabled);
        release();
        EXPECT_EQ(p.DenkiRec.Ihon, 0);
        EXPECT_FALSE(p.DenkiRec.CkIhone);
    }
}

// A project whose record holds a function of the intercom that its system does not have (as a file
// may hold it): showing the tab shows it unticked and writes nothing, and the take-off and the
// outline count it as not there, so their figures are those of the record with it unticked.
TEST_F(DenkiPageTest, ShowingTheIntercomTabWritesNothingAndAFunctionThatDoesNotApplyCountsNot) {
    struct Case {
        const char* name;
        int use, ihon;
        bool joo, mon;
        bool shownJoo, shownMon;
    };
    for (const Case& k : std::initializer_list<Case>{
             {"door intercoms with auto-lock release", UseJutaku, 2, true, true, false, true},
             {"door intercoms, nothing ticked", UseJutaku, 2, true, false, false, false},
             {"no intercom, both ticked (housing)", UseJutaku, 0, true, true, false, false},
             {"no intercom, both ticked (offices)", UseJimusho, 0, true, true, false, false},
         }) {
        SCOPED_TRACE(k.name);
        p = Project();
        sample(k.use);
        p.DenkiRec.CkIhone = true;
        p.DenkiRec.Ihon = k.ihon;
        p.DenkiRec.IhJoo = k.joo;
        p.DenkiRec.IhMon = k.mon;
        // A visit first, which places the page's groups as its creation does.
        open();
        release();
        const Project before = p;
        marks = 0;
        DenkiPage& d = open();
        d.showTab(tabIhone);
        ASSERT_EQ(d.activeTab, tabIhone);
        EXPECT_EQ(d.c.effectiveIhJoo(), k.shownJoo);
        EXPECT_EQ(d.c.effectiveIhMon(), k.shownMon);
        EXPECT_EQ(d.panelISpecEnabled, k.ihon != 0);
        EXPECT_EQ(d.chkBoxMonEnabled, k.ihon != 0);
        EXPECT_EQ(d.monitorRadiosEnabled, k.shownMon);
        d.showTab(tabWork);
        release();
        EXPECT_EQ(marks, 0);
        EXPECT_EQ(ravelo::testing::projectDiff(before, p), std::vector<std::string>{});
        EXPECT_EQ(p.UchiDenFlag, 3);

        // The figures with the record as stored and with the functions unticked.
        Project unticked = p;
        unticked.DenkiRec.IhJoo = k.shownJoo;
        unticked.DenkiRec.IhMon = k.shownMon;
        const bool office = k.use == UseJimusho;
        for (Project* q : {&p, &unticked}) office ? CalcFloorKeiroJim(*q) : CalcFloorKeiro(*q);
        EXPECT_EQ(p.SuryoTbl, unticked.SuryoTbl);
        EXPECT_EQ(
            office ? BuildGaiyoDenkiJim(p, p.MutiMOGridGai3) : BuildGaiyoDenki(p, p.MutiMOGridGai3),
            office ? BuildGaiyoDenkiJim(unticked, unticked.MutiMOGridGai3)
                   : BuildGaiyoDenki(unticked, unticked.MutiMOGridGai3));
    }
}

TEST_F(DenkiPageTest, AChangedIntercomKindMarksTheBreakdown) {
    sample(UseJutaku);
    p.DenkiRec.Ihon = 1;
    DenkiPage& d = open();
    d.showTab(tabIhone);
    d.ComBoxIhonChange(2);
    d.showTab(tabWork);
    EXPECT_EQ(p.DenkiRec.Ihon, 2);
    EXPECT_EQ(marks, 1);
}

TEST_F(DenkiPageTest, MeterCheckBoxMarksOnceAgainstTheStoredValue) {
    sample(UseJimusho);
    const bool stored = p.DenkiRec.WHM;
    DenkiPage& d = open();
    d.showTab(tabLight);
    d.Chk_WHMClick(!stored);
    EXPECT_EQ(marks, 1);
    d.Chk_WHMClick(stored);
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(p.UchiDenFlag, 0);
}

TEST_F(DenkiPageTest, OfficeLumenCountAndItsPanel) {
    sample(UseJimusho);
    // One 120 m2 office room at 2.6 m ceiling, with desks, at 800 lx.
    GridData& g2 = p.MutiMOGrid2;
    const int r = 1;
    g2.setCell(2, r, "2.6");
    g2.setCell(3, r, "事務室");
    g2.setCell(4, r, "1");
    g2.setCell(5, r, "120");
    DenkiPage& d = open();
    d.showTab(tabLight);
    d.g52.setCell(1, r, "事務室");
    d.g52.setCell(2, r, "1");
    d.g52.setCell(3, r, "1");
    d.g52.setCell(4, r, "800");
    d.g52.setCell(5, r, "2032 埋込 32w-2");
    ASSERT_EQ(d.pickModeAt(DenkiGrid::G52, 5, r), 52);
    // The picker cancelled: the group is counted with the fixture in the cell.
    d.pickedIntoGrid(DenkiGrid::G52, 5, r, std::nullopt);
    // a = 120, H = 190, k = 275 (D): U = 0.64, M = 0.66, 6350 lm: Round(35.79) = 36 per room.
    EXPECT_EQ(d.g52.cell(6, r), "36");
    EXPECT_TRUE(d.lumen.visible);
    EXPECT_EQ(d.lumen.men, "120");
    EXPECT_EQ(d.lumen.lm, "6350");
    EXPECT_EQ(d.lumen.U, "0.64");
    EXPECT_EQ(d.lumen.M, "0.66");
    EXPECT_EQ(d.lumen.label53, "Lm ÷ 照明率(D):");
    EXPECT_EQ(d.lumen.label51, g2.cell(0, r) + " 事務室: 36 [台/1室] ＝ 照度:800Lx × 面積:");
    EXPECT_EQ(d.lumen.col, 6);
    // The panel's own recount with a better utilisation factor: Round(96000 / 2933.7) = 33.
    d.lumen.U = "0.70";
    d.SaNum_menChange();
    EXPECT_EQ(d.g52.cell(6, r), "33");
    // A factor typed with three decimals is taken in hundredths halves to even: 0.295 is 0.30,
    // Round(96000 / 1257.3) = 76 (0.29 would give 79).
    d.lumen.U = "0.295";
    d.SaNum_menChange();
    EXPECT_EQ(d.g52.cell(6, r), "76");
    d.lumen.U = "0.70";
    d.SaNum_menChange();
    // An edit of the grid first clears the panel's target: the recount does nothing then.
    d.MutiMOGrid52SetEditText(6, r);
    d.lumen.U = "0.50";
    d.SaNum_menChange();
    EXPECT_EQ(d.g52.cell(6, r), "33");
    // An illuminance edit counts again (to 36) and targets the total again.
    d.MutiMOGrid52SetEditText(4, r);
    EXPECT_EQ(d.g52.cell(6, r), "36");
    EXPECT_EQ(d.lumen.col, 6);
    // Unticking the desk counts for the floor (H = 260: a lower utilisation factor, more fixtures).
    d.g52.setCell(3, r, "0");
    d.MutiMOGrid52CheckCellClick(3, r);
    EXPECT_GT(leadingInt(d.g52.cell(6, r)), 36);
    // A fixture without lumen data gives 0; a group without rooms takes no pick and no count.
    d.g52.setCell(5, r, "2999 不明");
    d.pickedIntoGrid(DenkiGrid::G52, 5, r, std::nullopt);
    EXPECT_EQ(d.g52.cell(6, r), "0");
    d.g52.setCell(2, r, "0");
    EXPECT_EQ(d.pickModeAt(DenkiGrid::G52, 5, r), 0);
    d.g52.setCell(6, r, "7");
    d.MutiMOGrid52SetEditText(4, r);
    EXPECT_EQ(d.g52.cell(6, r), "7");
    // Leaving the tab hides the panel.
    d.showTab(tabWork);
    EXPECT_FALSE(d.lumen.visible);
}

TEST_F(DenkiPageTest, TransfersOfTheLightingTabs) {
    sample(UseJimusho);
    DenkiPage& d = open();
    // An empty transfer fixture gives every group with rooms an empty fixture and a total of 0.
    d.c.LightS1.clear();
    d.BtnS1Click();
    for (int r = 1; r < d.g52.rowCount(); ++r)
        if (leadingInt(d.g52.cell(2, r)) > 0) {
            EXPECT_EQ(d.g52.cell(5, r), "") << r;
            EXPECT_EQ(d.g52.cell(6, r), "0") << r;
        }
    d.pickedIntoEdit(531, std::string("2112 ﾀﾞｳﾝﾗｲﾄ"));
    d.BtnSK1Click();
    for (int r = 1; r < d.g53.rowCount(); ++r) EXPECT_EQ(d.g53.cell(1, r), "2112 ﾀﾞｳﾝﾗｲﾄ") << r;
    // Outdoor lights are picked on the ground-floor row only.
    const int ground = leadingInt(p.outline.Et_Gkai) + 1;
    EXPECT_EQ(d.pickModeAt(DenkiGrid::G53, 5, ground), 53);
    EXPECT_EQ(d.pickModeAt(DenkiGrid::G53, 7, ground + 1), 0);
    EXPECT_EQ(d.pickModeAt(DenkiGrid::G53, 1, 0), 0);
    // An empty fixture cell sets its count to 0 when edited.
    d.g53.setCell(3, 2, " ");
    d.g53.setCell(4, 2, "5");
    d.MutiMOGrid53GetEditText(3, 2);
    EXPECT_EQ(d.g53.cell(4, 2), "0");
}

TEST_F(DenkiPageTest, PowerListEditsRecountUnlessARowReachesTwoThousandKilowatts) {
    sample(UseJutaku);
    DenkiPage& d = open();
    const TDenkiRec before = d.c;
    const GridData g55 = d.g55;
    d.g54.setCell(G54_KW, 9, "11");
    d.g54.setCell(G54_Su, 9, "200");
    d.MutiMOGrid54SetEditText(G54_Su, 9);
    EXPECT_EQ(d.c, before);
    EXPECT_EQ(d.g55, g55);
    // 2 units of 11 kW count: the total, the power load and the trunk list follow.
    d.g54.setCell(G54_Su, 9, "2");
    d.MutiMOGrid54SetEditText(G54_Su, 9);
    EXPECT_DOUBLE_EQ(d.c.DouYouryou, before.DouYouryou + 22);
    EXPECT_EQ(d.g54.cell(G54_KWKei, 9), "22");
    EXPECT_EQ(d.c.KeiKW, d.c.DenKW + d.c.DouKW);
    EXPECT_EQ(d.c.DenKW, 18);  // 5 W per m2 of 3500 m2
}

// A row of the power list is computed while its units times its unit power stay below 2,000 kW:
// typing takes the units the row's unit power allows, and a unit power chosen beyond them is
// refused, naming the units it allows.
TEST_F(DenkiPageTest, PowerListTakesOnlyTheRowsItComputes) {
    struct Case {
        const char *kw, *units;
        int col;
        const char* typed;
        std::int64_t unitsMost;  // what typing takes in the units at the row's unit power
        const char* tip;         // empty: taken
    } cases[] = {
        // 2.2 x 909 = 1,999.8 kW; 910 units make 2,002.
        {"2.2", "1", G54_Su, "909", 909, ""},
        {"2.2", "1", G54_Su, "910", 909, "値が大きすぎます (909 まで)"},
        // 11 x 181 = 1,991; 182 units make 2,002.
        {"11", "1", G54_Su, "182", 181, "値が大きすぎます (181 まで)"},
        // 7.5 x 266 = 1,995; 267 units make 2,002.5; 22 x 90 = 1,980, 91 make 2,002.
        {"5.5", "266", G54_KW, "7.5", 363, ""},
        {"5.5", "267", G54_KW, "7.5", 363, "機器数 267 台には大きすぎます (7.5 kw は 266 台まで)"},
        {"11", "181", G54_KW, "22", 181, "機器数 181 台には大きすぎます (22 kw は 90 台まで)"},
        // A small unit power: the units' own three figures bound them.
        {"0.4", "1", G54_Su, "999", 999, ""},
    };
    sample(UseJutaku);
    DenkiPage& d = open();
    constexpr int row = 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kw) + " kW x " + c.units + ", typed " + c.typed);
        d.g54.setCell(G54_KW, row, c.kw);
        d.g54.setCell(G54_Su, row, c.units);
        EXPECT_EQ(d.powerUnitsMax(row), c.unitsMost);
        EXPECT_EQ(d.powerListRefusal(c.col, row, c.typed), c.tip);
    }
}

// The power list's pump rows (the supply pump's, row 1, and the fire pump's, row 4) take their
// pump's power as step ③ selects it, or 0: another unit power of the list is refused where it is
// chosen, naming the pump's power as step ③ shows it, in the pump's 仕様 (the housing sample's
// supply pump 2.2 kW, its fire pump 5.5 kW); the other rows take the list.
TEST_F(DenkiPageTest, ThePumpRowsTakeOnlyTheirPumpsPower) {
    sample(UseJutaku);
    DenkiPage& d = open();
    const std::string supply = formatGeneral(p.KyuhaiRec.PumpKw);
    const std::string fire = formatGeneral(p.KyuhaiRec.XPumpKw);
    ASSERT_EQ(supply, "2.2");
    ASSERT_EQ(fire, "5.5");
    EXPECT_EQ(d.powerListRefusal(G54_KW, 1, "15"),
              "この行の電気容量は ③ 給水 の 給水ポンプ (仕様「受水槽式 40A 2.2kw」) の出力 2.2 "
              "(又は 0) です");
    EXPECT_EQ(d.powerListRefusal(G54_KW, 4, "15"),
              "この行の電気容量は ③ 消防設備 の 消火ポンプユニット (仕様「認定品 40A 5.5kw」) の"
              "出力 5.5 (又は 0) です");
    EXPECT_EQ(d.powerListRefusal(G54_KW, 1, supply), "");
    EXPECT_EQ(d.powerListRefusal(G54_KW, 1, "0"), "");
    EXPECT_EQ(d.powerListRefusal(G54_KW, 4, fire), "");
    EXPECT_EQ(d.powerListRefusal(G54_KW, 4, "0"), "");
    EXPECT_EQ(d.powerListRefusal(G54_KW, 2, "15"), "");
}

// A trunk feeder takes a current, a size, a length and branches within their limits: a housing
// feeder's whole current up to 1,441,978 A (the power list at the power load's limit), an office
// branch's current as far as the feeder's branches stay within 9,999, seven figures of length.
TEST_F(DenkiPageTest, TrunkFeedersTakeValuesWithinTheirLimits) {
    struct Case {
        int use;
        const char* branches;
        int col;
        std::int64_t most;
    } cases[] = {
        {UseJutaku, "", G55_Amp, 1441978},
        {UseJutaku, "", G55_Size, 325},
        {UseJutaku, "", G55_Len, 9999999},
        {UseJimusho, "1", G55_Amp, 1441978},
        // Ten branches, each laid again in at most 999: 999 x 535 A.
        {UseJimusho, "10", G55_Amp, 534465},
        {UseJimusho, "10", G55_Len, 9999999},
        {UseJimusho, "10", G55_Keito, 9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.use) + ", column " + std::to_string(c.col));
        sample(c.use);
        DenkiPage& d = open();
        d.g55.setCell(G55_Keito, 1, c.branches);
        EXPECT_EQ(d.cellMax(&Project::MutiMOGrid55, d.g55, c.col, 1), c.most);
        release();
    }
}

// The take-off adds each feeder's cable, its length times its branches, into the quantity table's
// cells of its size: the feeders' cable in all takes at most 999,999,999 m (every feeder typed to
// 2,696 branches of 9,999,999 m was taken, and the run refused the project for quantities too
// large, naming no field). With the second feeder laying 90 branches of 9,999,999 m (899,999,910
// m) and the others none, the first has 100,000,089 m left: laid in 100 branches, 1,000,000 m of
// length. At that length it takes 100 branches: an office branch's current of one branch (up to
// 635 A) and a branch count of 100 (its 12 kW a branch stay below a cable's current), a housing
// feeder's whole current of up to 100 branches of 535 A, 53,500 A.
TEST_F(DenkiPageTest, AFeederTakesWhatKeepsTheFeedersCableWithinTheQuantityTable) {
    const ProjectGrid g55 = &Project::MutiMOGrid55;
    for (const int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use);
        sample(use);
        DenkiPage& d = open();
        GridData& g = d.g55;
        ASSERT_GE(g.rowCount(), 3);
        for (int r = 1; r < g.rowCount(); ++r) g.setCell(G55_Len, r, "");
        g.setCell(G55_Len, 2, "9999999");
        g.setCell(G55_Keito, 2, "90");
        g.setCell(G55_Keito, 1, "100");
        g.setCell(G55_Men, 1, "12");
        EXPECT_EQ(d.cellMax(g55, g, G55_Len, 1), 1000000);
        g.setCell(G55_Len, 1, "1000000");
        EXPECT_EQ(d.cellMax(g55, g, G55_Amp, 1), use == UseJimusho ? 635 : 53500);
        EXPECT_EQ(d.cellMax(g55, g, G55_Keito, 1), use == UseJimusho ? 100 : 9999);
        release();
    }
}

// The list total of decimal kilowatts is rounded where it lies: 5.6 + 52.5 + 0.8 + 0.6 is
// 59.5 kW and rounds to the even 60.
TEST_F(DenkiPageTest, PowerListTotalOfDecimalsRoundsExactly) {
    sample(UseJutaku);
    DenkiPage& d = open();
    const char* rows[][2] = {{"0.7", "8"}, {"7.5", "7"}, {"0.1", "8"}, {"0.1", "6"}};
    for (int r = 1; r <= 10; ++r) {
        d.g54.setCell(G54_KW, r, r <= 4 ? rows[r - 1][0] : "0");
        d.g54.setCell(G54_Su, r, r <= 4 ? rows[r - 1][1] : "0");
    }
    d.MutiMOGrid54SetEditText(G54_Su, 4);
    EXPECT_EQ(d.g54.cell(G54_KWKei, 1), "5.6");
    EXPECT_DOUBLE_EQ(d.c.DouYouryou, 59.5);
    EXPECT_EQ(d.c.DouKW, 60);
    EXPECT_EQ(d.c.DouWm2, 17);  // 60,000 W over 3500 m2
    EXPECT_EQ(d.c.KeiKW, d.c.DenKW + 60);
}

TEST_F(DenkiPageTest, LoadFiguresAndTheCubicle) {
    sample(UseJutaku);
    DenkiPage& d = open();
    d.SaNumKeiChange(49);
    EXPECT_EQ(d.c.QBUmu, 0);
    EXPECT_FALSE(d.c.QBVis);
    d.SaNumKeiChange(50);
    EXPECT_EQ(d.c.QBUmu, 1);
    EXPECT_TRUE(d.c.QBVis);
    // "設置しない" hides the cubicle but keeps the transformers chosen.
    d.c.Tr3SizeA = 3;
    d.c.Tr3SuA = 2;
    d.CmBoxQBChange(0);
    EXPECT_FALSE(d.c.QBVis);
    EXPECT_EQ(d.c.Tr3SizeA, 3);
    // A load figure left empty is 0: the total and the receiving decision follow it.
    d.SaNumDenChange(0);
    EXPECT_EQ(d.c.KeiKW, d.c.DouKW);
    EXPECT_EQ(d.c.DenWm2, 0);
    d.SaNumDenChange(40);
    d.SaNumDouChange(12);
    EXPECT_EQ(d.c.KeiKW, 52);
    EXPECT_EQ(d.c.DenWm2, 11);  // Round(40000 / 3500)
    EXPECT_EQ(d.c.QBUmu, 1);
    d.LaEditDouChange(2);  // 2 W per m2: Round(7) kW
    EXPECT_EQ(d.c.DouKW, 7);
    // The automatic power-factor option with no three-phase transformer: the lowest band.
    d.c.Tr3SizeA = d.c.Tr3SizeB = d.c.Tr3SizeC = d.c.Tr3SizeD = 0;
    d.c.SCAutoAri = true;
    d.c.SCAutoNashi = false;
    d.RBtn_navClick();
    const ScSlots3 low = SelSC(0, true);
    EXPECT_EQ(d.c.SCSizeA, low[0].size);
    EXPECT_EQ(d.c.SCSuA, low[0].su);
}

TEST_F(DenkiPageTest, TrunkRowRecomputations) {
    sample(UseJutaku);
    p.SuryoTbl[SuryoYotoSu][19] = 290;
    p.ZenDenka = 0;
    DenkiPage& d = open();
    const int r = 1;
    d.g55.setCell(G55_Name, r, "L2");
    d.g55.setCell(G55_Men, r, "8");
    d.g55.setCell(G55_Len, r, "60");
    d.g55.setCell(G55_Amp, r, "150");
    d.MutiMOGrid55SetEditText(G55_Amp, r, "150");
    // Reduction Trunc(4 x 2.9) = 11: sized for 49 m with 2 % allowed.
    EXPECT_EQ(GetKokaRitsu(49, KansenLight), 2);
    const int size = GetCableSize(KansenLight, 150, 49, 2);
    EXPECT_EQ(d.g55.cell(G55_Size, r), std::to_string(size));
    EXPECT_EQ(d.g55.cell(G55_Kaiheiki, r), GetKaiheiki(150));
    // 100 mm2 (60 mm2 gives 2.19 %): the row shows 17.8 x 49 x 150 / 1000 / 100.9 = 1.30.
    EXPECT_EQ(size, 100);
    EXPECT_EQ(d.g55.cell(G55_Drop, r), "1.3");
    // A size chosen from the list rewrites only the drop.
    d.g55.setCell(G55_Size, r, "325");
    d.MutiMOGrid55SetEditText(G55_Size, r, "325");
    EXPECT_EQ(d.g55.cell(G55_Size, r), "325");
    EXPECT_EQ(d.g55.cell(G55_Drop, r), "0.4");  // 17.8 x 49 x 150 / 1000 / 323.8 = 0.40
    // An empty or zero entry changes nothing.
    const GridData before = d.g55;
    d.MutiMOGrid55SetEditText(G55_Len, r, "0");
    EXPECT_EQ(d.g55, before);
}

// A current beyond what the largest cable takes (635 A) is laid in parallel branches, each sized
// for its share, as the generators lay a feeder: a housing row shows the current of one branch with
// "×" and the branches (its branch count hidden); on an office row, whose current is that of one
// branch and whose branches are a column of their own, each branch is split in turn and the load
// shared out. Nothing is said: the figures are right.
TEST_F(DenkiPageTest, ACurrentBeyondTheLargestCableIsSplitIntoBranches) {
    struct Case {
        const char* what;
        int use;
        const char* name;
        const char* men;
        const char* keito;
        const char* len;
        int col;
        const char* typed;
        // Columns 3, 5, 6, 7, 9 and 10 after the edit.
        std::array<const char*, 6> expect;
    } cases[] = {
        // 2 branches of 388 A over 20 m at 2 %: 200 mm2, 17.8 x 20 x 388 / 1000 / 196.4 = 0.70 %.
        {"housing common 775 A",
         UseJutaku,
         "L共用",
         "1",
         "",
         "20",
         G55_Amp,
         "775",
         {"1", "388×2", "400AF", "200", "0.7", "2"}},
        // 3 branches of 482 A over 40 m at 2 % (4 V): 250 mm2, 30.8 x 40 x 482 / 1000 / 253.5
        // / 2 = 1.17 %.
        {"housing power 1444 A",
         UseJutaku,
         "動力",
         "1",
         "",
         "40",
         G55_Amp,
         "1444",
         {"1", "482×3", "600AF", "250", "1.2", "3"}},
        // A dwelling line of 8 panels, reduction Trunc(4 x 2.9) = 11: 3 branches of 408 A to the
        // load centre at 92 m, 3 %: 200 mm2 gives 3.40, 250 mm2 2.64 %.
        {"housing dwelling line 1223 A",
         UseJutaku,
         "L2",
         "8",
         "",
         "103",
         G55_Amp,
         "1223",
         {"8", "408×3", "600AF", "250", "2.6", "3"}},
        // One cable takes 635 A: no branches, as before.
        {"housing 635 A",
         UseJutaku,
         "L共用",
         "1",
         "2",
         "20",
         G55_Amp,
         "635",
         {"1", "635", "600AF超", "325", "0.7", ""}},
        // An office row's branch of 700 A: 2 branches of 350 A, the load 120 kW shared as 60 x 2;
        // 150 mm2 (30.8 x 40 x 350 / 1000 / 153.7 = 2.81 < 4 V), 1.40 %.
        {"office branch 700 A",
         UseJimusho,
         "空調1",
         "120",
         "1",
         "40",
         G55_Amp,
         "700",
         {"60×2", "350", "400AF", "150", "1.4", "2"}},
        {"office branch 635 A",
         UseJimusho,
         "動力",
         "120",
         "1",
         "40",
         G55_Amp,
         "635",
         {"120", "635", "600AF超", "325", "1.2", "1"}},
        // 260 kVA in 2 branches is 130 kVA or 650 A a branch: 4 branches of 65 kVA, 325 A,
        // 150 mm2 (17.8 x 40 x 325 / 1000 / 153.7 = 1.51 < 2 %).
        {"office 2 branches of 650 A",
         UseJimusho,
         "L1",
         "260",
         "1",
         "40",
         G55_Keito,
         "2",
         {"65×4", "325", "400AF", "150", "1.5", "4"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        sample(k.use);
        p.SuryoTbl[SuryoYotoSu][19] = 290;
        p.ZenDenka = 0;
        DenkiPage& d = open();
        d.g55.setCell(G55_Name, 1, k.name);
        d.g55.setCell(G55_Men, 1, k.men);
        d.g55.setCell(G55_Keito, 1, k.keito);
        d.g55.setCell(G55_Len, 1, k.len);
        d.MutiMOGrid55SelectCell(k.col, 1);
        ui.messages.clear();
        d.g55.setCell(k.col, 1, k.typed);
        d.MutiMOGrid55SetEditText(k.col, 1, k.typed);
        const std::array<std::string, 6> shown = {
            d.g55.cell(G55_Men, 1),  d.g55.cell(G55_Amp, 1),  d.g55.cell(G55_Kaiheiki, 1),
            d.g55.cell(G55_Size, 1), d.g55.cell(G55_Drop, 1), d.g55.cell(G55_Keito, 1)};
        EXPECT_EQ(shown, std::to_array<std::string>({k.expect[0], k.expect[1], k.expect[2],
                                                     k.expect[3], k.expect[4], k.expect[5]}));
        EXPECT_TRUE(ui.messages.empty());
        release();
    }
}

// On an office the power-list total regenerates the trunk feeders, which set the lighting load from
// the feeders' own sum; the receiving total is taken from that load, on the page and in the
// automatic setting.
TEST_F(DenkiPageTest, OfficeReceivingTotalIsTheSumOfItsParts) {
    sample(UseJimusho);
    DenkiPage& d = open();
    d.g54.setCell(G54_Su, 2, "3");
    d.MutiMOGrid54SetEditText(G54_Su, 2);
    const int flat = (53 * leadingInt(p.outline.Et_HoMen) + 500) / 1000;  // the page's 53 W/m2
    EXPECT_NE(d.c.DenKW, flat);
    EXPECT_EQ(d.c.KeiKW, d.c.DenKW + d.c.DouKW);
    TDenkiRec lineUp = d.c;
    SelHenatsuki(lineUp, d.c.DenKW, d.c.DouKW);
    EXPECT_EQ(lineUp, d.c);  // the transformers are those of the loads shown
    release();

    // The automatic setting's estimate: more common area lifts the feeders' lighting load to the
    // next kW before the estimate's own rounding does.
    sample(UseJimusho);
    const int common = leadingInt(p.MutiMOGrid2.cell(12, 1));
    for (int add : {0, 35, 40, 45, 50}) {
        p.MutiMOGrid2.setCell(12, 1, std::to_string(common + add));
        CalcFukaYoryo(p, ui);
        EXPECT_EQ(p.DenkiRec.KeiKW, p.DenkiRec.DenKW + p.DenkiRec.DouKW) << add;
    }
}

TEST_F(DenkiPageTest, OfficeBranchesSplitTheLoad) {
    sample(UseJimusho);
    DenkiPage& d = open();
    const int r = 1;
    d.g55.setCell(G55_Name, r, "L1");
    d.g55.setCell(G55_Men, r, "100");
    d.g55.setCell(G55_Keito, r, "1");
    d.g55.setCell(G55_Len, r, "30");
    d.MutiMOGrid55SelectCell(G55_Keito, r);
    d.MutiMOGrid55SetEditText(G55_Keito, r, "2");
    EXPECT_EQ(d.g55.cell(G55_Men, r), "50×2");
    EXPECT_EQ(d.g55.cell(G55_Amp, r), "250");
    d.MutiMOGrid55SetEditText(G55_Keito, r, "3");
    EXPECT_EQ(d.g55.cell(G55_Men, r), "33×3");
    EXPECT_EQ(d.g55.cell(G55_Amp, r), "165");
    // A three-phase row: 6 kW in two branches of 3 kW, Ceil(3 x 2.887 / 0.6) = Ceil(14.4) = 15 A.
    d.g55.setCell(G55_Name, r, "動力");
    d.g55.setCell(G55_Men, r, "6");
    d.g55.setCell(G55_Keito, r, "1");
    d.MutiMOGrid55SelectCell(G55_Keito, r);
    d.MutiMOGrid55SetEditText(G55_Keito, r, "2");
    EXPECT_EQ(d.g55.cell(G55_Men, r), "3×2");
    EXPECT_EQ(d.g55.cell(G55_Amp, r), "15");
}

TEST_F(DenkiPageTest, AllElectricDwellingLineAndSwitchFrames) {
    sample(UseJutaku);
    p.SuryoTbl[SuryoYotoSu][19] = 290;
    DenkiPage& d = open();
    p.ZenDenka = 1;
    const int r = 1;
    d.g55.setCell(G55_Name, r, "L2");
    d.g55.setCell(G55_Men, r, "8");
    d.g55.setCell(G55_Len, r, "60");
    // A current typed on an all-electric project: the cable is chosen as for an all-electric
    // line, at full length (3 % allowed for 60 m: 100 mm2 gives 17.8 x 60 x 225 / 1000 / 100.9 =
    // 2.38). The row shows its drop as every dwelling line does, 11 m short of its length:
    // 17.8 x 49 x 225 / 1000 / 100.9 = 1.94.
    d.MutiMOGrid55SetEditText(G55_Amp, r, "225");
    const int size = 100;
    EXPECT_EQ(d.g55.cell(G55_Kaiheiki, r), "225AF");
    EXPECT_EQ(d.g55.cell(G55_Size, r), "100");
    EXPECT_EQ(d.g55.cell(G55_Drop, r), "1.9");
    // Its length edited: 17.8 x 69 x 225 / 1000 / 100.9 = 2.74.
    d.g55.setCell(G55_Amp, r, "225");
    d.MutiMOGrid55SetEditText(G55_Len, r, "80");
    EXPECT_EQ(d.g55.cell(G55_Drop, r), "2.7");
    EXPECT_EQ(d.g55.cell(G55_Kaiheiki, r),
              "225AF");  // a length never changes the switch or the size
    EXPECT_EQ(d.g55.cell(G55_Size, r), std::to_string(size));
    // Beyond 600 A the frame reads "600AF超".
    d.MutiMOGrid55SetEditText(G55_Amp, r, "601");
    EXPECT_EQ(d.g55.cell(G55_Kaiheiki, r), "600AF超");
}

TEST_F(DenkiPageTest, OfficeCurrentEditHasNoReductionAndTheBranchColumnIsOfficeOnly) {
    sample(UseJimusho);
    DenkiPage& d = open();
    EXPECT_TRUE(d.g55.column(G55_Keito).canEdit);
    const int r = 1;
    d.g55.setCell(G55_Name, r, "L1");
    d.g55.setCell(G55_Men, r, "8");
    d.g55.setCell(G55_Len, r, "60");
    d.MutiMOGrid55SetEditText(G55_Amp, r, "150");
    // 2 % allowed for 60 m: 100 mm2 (60 mm2 gives 2.68 %), 17.8 x 60 x 150 / 1000 / 100.9 = 1.59.
    EXPECT_EQ(d.g55.cell(G55_Size, r), "100");
    EXPECT_EQ(d.g55.cell(G55_Drop, r), "1.6");
    release();
    sample(UseJutaku);
    DenkiPage& h = open();
    EXPECT_FALSE(h.g55.column(G55_Keito).canEdit);
    const GridData before = h.g55;
    h.MutiMOGrid55SetEditText(G55_Keito, 1, "2");  // housing has no branch count
    EXPECT_EQ(h.g55, before);
}

TEST_F(DenkiPageTest, AFeederEditedByHandSurvivesShowingTheTelephoneTab) {
    sample(UseJimusho);
    DenkiPage& d = open();
    d.showTab(tabKansen);
    d.g55.setCell(G55_Len, 1, "75");
    d.MutiMOGrid55SetEditText(G55_Len, 1, "75");
    const GridData edited = d.g55;
    d.showTab(tabTel);
    EXPECT_EQ(d.g55, edited);
    EXPECT_TRUE(d.c.KabeVis || d.c.FLRVis || d.c.OAVis);
    // Another outlet type chosen changes an input of the list: it is generated again.
    d.ComBoxTelConChange(d.c.TelCon == 0 ? 1 : 0);
    EXPECT_NE(d.g55.cell(G55_Len, 1), "75");
}

// The page's lighting estimate has a floor of 1,000 W: 100 m2 of housing at 5 W/m2 counts as
// 1 kW, 10 W/m2.
TEST_F(DenkiPageTest, LightingEstimateIsAtLeastOneKilowatt) {
    sample(UseJutaku);
    p.outline.Et_HoMen = "100";
    DenkiPage& d = open();
    d.CalcFukaYoryo();
    EXPECT_EQ(d.c.DenKW, 1);
    EXPECT_EQ(d.c.DenWm2, 10);
}

// The page's office feeders run its receiving decision only for a lighting total above 2,000 W:
// 125 m2 of common area on one floor at 16 W/m2 is exactly 2,000 W and leaves the cubicle choice
// alone; 126 m2 (2,016 W) decides afresh on 3 + 10 kW.
TEST_F(DenkiPageTest, OfficeFeedersDecideTheReceivingAboveTwoThousandWatts) {
    sample(UseJimusho);
    p.DenkiRec.CONsu0 = p.DenkiRec.CONsu1 = p.DenkiRec.CONsu2 = 0;
    GridData& floors = p.MutiMOGrid2;
    for (int r = 1; r < floors.rowCount(); ++r) {
        for (int c = 12; c <= 15; ++c) floors.setCell(c, r, "0");
        p.MutiMOGrid36.setCell(1, r, "0");
        for (int c : {5, 10, 15}) p.MutiMOGrid44.setCell(c, r, "0");
    }
    DenkiPage& d = open();
    for (int r = 1; r < d.g52.rowCount(); ++r)
        for (int c : {6, 12, 18}) d.g52.setCell(c, r, "0");
    struct Case {
        const char* commonArea;
        int DenKW, KeiKW, QBUmu;
    };
    const Case cases[] = {{"125", 2, 99, 1}, {"126", 3, 13, 0}};
    for (const Case& c : cases) {
        floors.setCell(12, 1, c.commonArea);
        d.c.DouKW = 10;
        d.c.KeiKW = 99;
        d.c.QBUmu = 1;
        d.MakeKansenJim();
        EXPECT_EQ(d.c.DenKW, c.DenKW) << c.commonArea;
        EXPECT_EQ(d.c.KeiKW, c.KeiKW) << c.commonArea;
        EXPECT_EQ(d.c.QBUmu, c.QBUmu) << c.commonArea;
    }
}

TEST_F(DenkiPageTest,
       OfficeLoadEstimateUsesFlatLightingAndReckonsALowPowerListAtFiveAndAHalfWatts) {
    sample(UseJimusho);
    DenkiPage& d = open();
    const int A = leadingInt(p.outline.Et_HoMen);
    ASSERT_GT(A, 0);
    // A power list far below 5 W/m2: one unit of 0.4 kW. It is reckoned at 5.5 W/m2, as the
    // automatic setting reckons it.
    for (int r = 1; r < d.g54.rowCount(); ++r) d.g54.setCell(G54_Su, r, "0");
    d.g54.setCell(G54_KW, 2, "0.4");
    d.g54.setCell(G54_Su, 2, "1");
    d.CalcFukaYoryo();
    const int reckoned = static_cast<int>(roundHalfEven(5.5L * A / 1000));
    EXPECT_EQ(d.c.DouKW, reckoned);
    // The trunk generation the power list runs writes its own lighting total over the flat
    // 53 W/m2, and the total follows the figure shown.
    EXPECT_EQ(d.c.KeiKW, d.c.DenKW + d.c.DouKW);
    EXPECT_EQ(d.c.QBUmu, d.c.KeiKW >= 50 ? 1 : 0);
    // No power at all: the same.
    d.g54.setCell(G54_Su, 2, "0");
    d.CalcFukaYoryo();
    EXPECT_EQ(d.c.DouKW, reckoned);
    EXPECT_EQ(d.c.DouWm2, static_cast<int>(roundHalfEven(1000.0L * reckoned / A)));
}

// The office fire-alarm section prices the detector counts of the settings record as they stand.
// Counted afresh by the page (here for smoke detectors), they are the counts of the take-off that
// the next run makes; a count typed by hand afterwards is priced as typed and the run keeps it.
TEST_F(DenkiPageTest, TheOfficeRunReadsTheDetectorCountsThePageRefreshed) {
    sample(UseJimusho);
    DenkiPage& d = open();
    d.RadioGrpSyuClick(1);
    release();
    const TDenkiRec counted = p.DenkiRec;
    ASSERT_TRUE(MakeUchiDenkiJim(p, *dm, ui));
    const auto& k = p.SuryoTbl[SuryoKasai2];
    EXPECT_EQ((std::vector<int>{counted.KaSa2, counted.KaTew, counted.KaKe2, counted.KaKe3,
                                counted.KaRer}),
              (std::vector<int>{k[5], k[6], k[7], k[8], k[19]}));
    EXPECT_GT(counted.KaKe2, 0);
    // The section's box row counts the five record fields on top of the take-off's units.
    const int boxesBefore = k[20];
    p.DenkiRec.KaKe2 += 5;
    ASSERT_TRUE(MakeUchiDenkiJim(p, *dm, ui));
    EXPECT_EQ(p.DenkiRec.KaKe2, counted.KaKe2 + 5);
    EXPECT_EQ(p.SuryoTbl[SuryoKasai2][20], boxesBefore + 5);
}

// A detector count that leaves the range of its quantity cell (99999999 general outlets a room in
// the 3LDK dwellings): the choice of detector says what failed and names the page and field, and
// the choice and the counts stay as they were.
TEST_F(DenkiPageTest, ADetectorChoiceThatCannotBeCountedSaysWhatFailed) {
    sample(UseJutaku);
    DenkiPage& d = open();
    int row = -1;
    for (int r = 1; r < d.g51b.rowCount(); ++r)
        if (d.g51b.cell(G51b_Madori, r).rfind("3L", 0) == 0) row = r;
    ASSERT_GT(row, 0);
    d.g51b.setCell(G51b_Con, row, "99999999");
    const int kanSyu = d.c.KanSyu;
    const int heat = d.c.KaSa2J;
    try {
        d.RadioGrpSyuClick(1 - kanSyu);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        // The field as the page's own grid captions it, its two lines on one.
        std::string field = d.g51b.column(G51b_Con).caption;
        std::replace(field.begin(), field.end(), ';', ' ');
        EXPECT_EQ(std::string(e.what()), "感知器の数を計算できませんでした。\n⑤ 住戸概要 の「" +
                                             field + "」から求めた数量が大きすぎます。");
    }
    EXPECT_EQ(d.c.KanSyu, kanSyu);
    EXPECT_EQ(p.DenkiRec.KanSyu, kanSyu);
    EXPECT_EQ(d.c.KaSa2J, heat);
}

// The page's own load rules at their edges. Housing lighting is 5 W/m2: 9,899 m2 give Round(49.495)
// = 49 kW, 9,900 m2 Round(49.5) = 50 kW (half to even), which installs the cubicle; its distance
// field is shown only for a cubicle outdoors on the ground. With no power the power load is
// reckoned at 5.5 W/m2 (9,899 m2: Round(54.44) = 54; 100 m2: Round(0.55) = 1), as the automatic
// setting reckons it.
TEST_F(DenkiPageTest, PageLoadRulesAtTheirEdges) {
    struct Case {
        const char* area;
        int place;
        int denKW, denWm2, douKW, qbUmu;
        bool distanceShown;
    };
    const Case cases[] = {
        {"9899", 0, 49, 5, 54, 1, true},  {"9900", 0, 50, 5, 54, 1, true},
        {"9900", 1, 50, 5, 54, 1, false}, {"9900", 2, 50, 5, 54, 1, false},
        {"100", 0, 1, 10, 1, 0, false},  // at least 1,000 W
    };
    sample(UseJutaku);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.area) + " place " + std::to_string(c.place));
        p.outline.Et_HoMen = c.area;
        DenkiPage& d = open();
        for (int r = 1; r < d.g54.rowCount(); ++r) d.g54.setCell(G54_Su, r, "0");
        d.c.QBBasyo = c.place;
        d.c.QBmVis = d.c.QBmEna = !c.distanceShown;
        d.CalcFukaYoryo();
        EXPECT_EQ(d.c.DenKW, c.denKW);
        EXPECT_EQ(d.c.DenWm2, c.denWm2);
        EXPECT_EQ(d.c.DouKW, c.douKW);
        EXPECT_EQ(d.c.KeiKW, c.denKW + c.douKW);
        EXPECT_EQ(d.c.QBUmu, c.qbUmu);
        if (c.qbUmu == 1) {
            EXPECT_EQ(d.c.QBmVis, c.distanceShown);
            EXPECT_EQ(d.c.QBmEna, c.distanceShown);
        }
        release();
    }

    // Typed figures on 3,500 m2: both W/m2 follow their own kW, also at 1 kW and below.
    p.outline.Et_HoMen = "3500";
    DenkiPage& d = open();
    d.SaNumDenChange(40);
    d.SaNumDouChange(12);
    EXPECT_EQ(d.c.DenWm2, 11);  // Round(11.43)
    EXPECT_EQ(d.c.DouWm2, 3);   // Round(3.43)
    d.SaNumDouChange(1);
    EXPECT_EQ(d.c.DouWm2, 0);  // Round(0.29)
    d.SaNumDenChange(2);
    EXPECT_EQ(d.c.DenWm2, 1);  // Round(0.57)
    // A typed W/m2 gives its kW, Round(3,500 x v / 1000): 3 W/m2 Round(10.5) = 10, 1 W/m2 4.
    d.LaEditDenChange(3);
    EXPECT_EQ(d.c.DenKW, 10);
    d.LaEditDouChange(1);
    EXPECT_EQ(d.c.DouKW, 4);
    EXPECT_EQ(d.c.KeiKW, 14);
    release();
}

// On the office page the entrance rule writes the office entrance: from 50 kW without a cubicle
// the pole and buried service, buried 70 % of the 15 m water service (Ceil(10.5) = 11 m); the
// housing entrance is left alone.
TEST_F(DenkiPageTest, OfficePageEntranceAndOutletScope) {
    sample(UseJimusho);
    p.KyuhaiRec.HikiNaga = 15;
    p.outline.Et_HoMen = "1000";
    DenkiPage& d = open();
    d.c.HikiHou = 3;
    d.c.MaiLen = 77;
    struct Case {
        int K, qbUmu, hikiHou2, maiLen2;
    };
    for (const Case c : {Case{49, 0, 0, 0}, Case{50, 0, 1, 11}, Case{10, 1, 2, 11}}) {
        SCOPED_TRACE(c.K);
        d.c.KeiKW = c.K;
        d.c.QBUmu = c.qbUmu;
        d.CalcDentoYoryo();
        EXPECT_EQ(d.c.HikiHou2, c.hikiHou2);
        EXPECT_EQ(d.c.MaiLen2, c.maiLen2);
        EXPECT_EQ(d.c.HikiHou, 3);
        EXPECT_EQ(d.c.MaiLen, 77);
    }
    // The OA scope "2": the three counts are the office outlets n, the three areas Round(A / n).
    d.ComBoxHaniChange(1);
    const int n = d.c.TELsu2;
    ASSERT_GT(n, 0);
    EXPECT_EQ(d.c.CONsu2, n);
    EXPECT_EQ(d.c.LANsu2, n);
    const int per = static_cast<int>(roundHalfEven(1000.0L / n));
    EXPECT_EQ(d.c.TsuP2, per);
    EXPECT_EQ(d.c.CsuP2, per);
    EXPECT_EQ(d.c.LsuP2, per);
    release();
}

// The page's office estimate lights 53 W per m2 of legal floor area, whatever the fixtures: with
// no fixture, heater, common area or outlet the feeders' lighting total (0 kW) stays below
// 2,000 W and leaves the figure per m2 of the estimate, Round(53,000 / 1,000) = 53, standing.
TEST_F(DenkiPageTest, OfficeEstimateLightsFiftyThreeWattsPerSquareMetre) {
    sample(UseJimusho);
    p.outline.Et_HoMen = "1000";
    for (int r = 1; r < p.MutiMOGrid2.rowCount(); ++r)
        for (int c = 12; c <= 15; ++c) p.MutiMOGrid2.setCell(c, r, "0");
    for (int r = 1; r < p.MutiMOGrid52.rowCount(); ++r)
        for (int c : {6, 12, 18}) p.MutiMOGrid52.setCell(c, r, "0");
    for (int r = 1; r < p.MutiMOGrid36.rowCount(); ++r) p.MutiMOGrid36.setCell(1, r, "0");
    p.DenkiRec.CONsu0 = p.DenkiRec.CONsu1 = p.DenkiRec.CONsu2 = 0;
    DenkiPage& d = open();
    for (int r = 1; r < d.g52.rowCount(); ++r)
        for (int c : {6, 12, 18}) d.g52.setCell(c, r, "0");
    for (int r = 1; r < d.g54.rowCount(); ++r) d.g54.setCell(G54_Su, r, "0");
    d.c.CONsu0 = d.c.CONsu1 = d.c.CONsu2 = 0;
    d.CalcFukaYoryo();
    EXPECT_EQ(d.c.DenWm2, 53);
    EXPECT_EQ(d.c.DenKW, 0);
    // No power: the power load is reckoned at 5.5 W/m2, Round(5.5) = 6.
    EXPECT_EQ(d.c.DouKW, 6);
    release();
}

namespace {

// What the electrical page shows: its controls (held as a record), its seven grids, the tabs shown
// and the enabled states that its rules set.
struct DenkiShown {
    TDenkiRec c;
    std::array<GridData, 7> grids;
    std::array<bool, kDenkiTabCount> tabs{};
    bool lan = false, iSpec = false, mon = false, monRadios = false;
    std::array<bool, 3> antennas{};
};
constexpr const char* kDenkiGridNames[7] = {"g51", "g51b", "g52", "g53", "g54", "g55", "gKaho"};
DenkiShown shownBy(const DenkiPage& d) {
    return {d.c,
            {d.g51, d.g51b, d.g52, d.g53, d.g54, d.g55, d.gKaho},
            d.tabVisible,
            d.lanFieldsEnabled,
            d.panelISpecEnabled,
            d.chkBoxMonEnabled,
            d.monitorRadiosEnabled,
            d.antennaRadios};
}
std::vector<std::string> shownDiff(const DenkiShown& e, const DenkiShown& a) {
    std::vector<std::string> out = ravelo::testing::fieldDiff(e.c, a.c, "c.");
    for (std::size_t i = 0; i < e.grids.size(); ++i)
        ravelo::testing::gridDiff(kDenkiGridNames[i], e.grids[i], a.grids[i], out);
    auto flag = [&out](const char* name, const auto& x, const auto& y) {
        ravelo::testing::valueDiff(name, x, y, out);
    };
    flag("tabVisible", e.tabs, a.tabs);
    flag("lanFieldsEnabled", e.lan, a.lan);
    flag("panelISpecEnabled", e.iSpec, a.iSpec);
    flag("chkBoxMonEnabled", e.mon, a.mon);
    flag("monitorRadiosEnabled", e.monRadios, a.monRadios);
    flag("antennaRadios", e.antennas, a.antennas);
    return out;
}

}  // namespace

// Each rule of the page, run on a sample project, changes just the controls, grids, tabs and
// enabled states it shows and the project values it writes at once, each against what they were
// before. The housing sample: lighting 18 kW and power 19 kW (37 kW, no cubicle, the cubicle place
// indoors), water service 45 m, long side 34 m, lines L1 to L5 (the last rising 28 m), the common
// and power feeders 20 m and the lift feeder 20 m long; a block intercom with monitor. The office
// sample: floor outlets, heat detectors, no LAN work item.
TEST_F(DenkiPageTest, EachRuleChangesJustWhatItShowsAndWrites) {
    struct Case {
        const char* what;
        int use;
        std::function<void(DenkiPage&)> act;
        std::function<void(DenkiShown&)> shows;
        std::function<void(Project&)> writes;
    };
    // A cubicle for 18 and 19 kW: one 50 kVA transformer of each kind, a 15 kvar capacitor; the
    // entrance of a building with a cubicle is the power room in it (buried Ceil(45 x 0.7) m).
    auto cubicle = [](DenkiShown& s) {
        TDenkiRec& r = s.c;
        r.QBUmu = 1;
        r.QBVis = true;
        r.Tr1SizeA = r.Tr1SuA = r.Tr3SizeA = r.Tr3SuA = 1;
        r.SCSizeA = 2;
        r.SCSuA = 1;
        r.HikiHou = 3;
        r.MaiLen = 32;
    };
    const std::vector<Case> cases = {
        {"cubicle installed", UseJutaku, [](DenkiPage& d) { d.CmBoxQBChange(1); }, cubicle,
         nullptr},
        // Outdoors its 10 m to the building lengthen the common and power feeders to 30 m; the lift
        // feeder rises with the last line: 28 + 20 + 10 = 58 m, 22 mm2 for its 37 A.
        {"cubicle outdoors", UseJutaku,
         [](DenkiPage& d) {
             d.CmBoxQBChange(1);
             d.CmBoxQBsetChange(0);
         },
         [&](DenkiShown& s) {
             cubicle(s);
             s.c.QBBasyo = 0;
             s.c.QBmVis = s.c.QBmEna = true;
             GridData& g55 = s.grids[5];
             for (int r = 6; r <= 8; ++r) g55.setCell(G55_Len, r, "30");
             g55.setCell(G55_Len, 9, "58");
             g55.setCell(G55_Size, 9, "22");
             // Each row shows its drop over its new length: L共用 90 A on 22 mm2, 17.8 x 30 x 90
             // / 1000 / 21.99 = 2.19; 動力 22 A and 消火P 27 A on 14 mm2, 30.8 x 30 x 22 / 1000 /
             // 14.08 / 2 = 0.72 and 0.89; ELV 37 A, 34.2 x 58 x 37 x 0.895 / 1000 / 21.99 / 2
             // = 1.49.
             g55.setCell(G55_Drop, 6, "2.2");
             g55.setCell(G55_Drop, 7, "0.7");
             g55.setCell(G55_Drop, 8, "0.9");
             g55.setCell(G55_Drop, 9, "1.5");
         },
         nullptr},
        // Automatic power-factor control: the capacitors for the installed three-phase capacity,
        // here 50 kVA x 1 and 75 kVA x 2 (200 kVA): 50 kvar and 30 kvar.
        {"automatic power-factor control", UseJutaku,
         [](DenkiPage& d) {
             d.CmBoxQBChange(1);
             d.c.Tr3SizeB = 2;
             d.c.Tr3SuB = 2;
             d.c.SCAutoAri = true;
             d.c.SCAutoNashi = false;
             d.RBtn_navClick();
         },
         [&](DenkiShown& s) {
             cubicle(s);
             s.c.Tr3SizeB = 2;
             s.c.Tr3SuB = 2;
             s.c.SCAutoAri = true;
             s.c.SCAutoNashi = false;
             s.c.SCSizeA = 6;
             s.c.SCSuA = 1;
             s.c.SCSizeB = 5;
             s.c.SCSuB = 1;
         },
         nullptr},
        {"door intercoms", UseJutaku, [](DenkiPage& d) { d.ComBoxIhonChange(2); },
         [](DenkiShown& s) {
             s.c.Ihon = 2;
             s.c.IhJoo = s.c.IhMon = false;
             s.monRadios = false;
         },
         nullptr},
        {"no intercom", UseJutaku, [](DenkiPage& d) { d.ComBoxIhonChange(0); },
         [](DenkiShown& s) {
             s.c.Ihon = 0;
             s.c.IhJoo = s.c.IhMon = s.c.CkIhone = false;
             s.iSpec = s.mon = s.monRadios = false;
             s.tabs[tabIhone] = false;
         },
         nullptr},
        {"no VHF/UHF antenna", UseJutaku, [](DenkiPage& d) { d.antennaClick(0, false); },
         [](DenkiShown& s) {
             s.c.AntVU = false;
             s.antennas[0] = false;
         },
         nullptr},
        {"reception by cable", UseJutaku, [](DenkiPage& d) { d.ComBoxANTChange(1); },
         [](DenkiShown& s) {
             s.c.TVJusin = 1;
             s.c.AntVis = false;
         },
         nullptr},
        // The emergency alarm in the place of the fire alarm: tab 12 stays.
        {"emergency alarm", UseJutaku, [](DenkiPage& d) { d.clickWorkItem(WorkItem::Keiho, true); },
         [](DenkiShown& s) {
             s.c.CkKeiho = s.c.KeVis = true;
             s.c.CkKasai = s.c.KaVis = false;
         },
         nullptr},
        // Smoke detectors in the offices: 2 in the first floor's office (222 m2), 4 on each floor
        // above (56 m2 a room), with 6 in the common areas, 1 in the lift shaft and 2 in the
        // stairwell 31; the heat detectors keep 13. The choice reaches the record at once and the
        // electrical breakdown is out of date.
        {"smoke detectors", UseJimusho, [](DenkiPage& d) { d.RadioGrpSyuClick(1); },
         [](DenkiShown& s) {
             s.c.KanSyu = 1;
             s.c.KaSa2 = 13;
             s.c.KaKe2 = 31;
         },
         [](Project& q) {
             q.DenkiRec.KanSyu = 1;
             q.UchiDenFlag = 0;
         }},
        {"OA floor scope up to the boards", UseJimusho, [](DenkiPage& d) { d.ComBoxHaniChange(0); },
         [](DenkiShown& s) {
             TDenkiRec& r = s.c;
             r.OAHani = 0;
             r.TELsu2 = r.TsuP2 = r.CONsu2 = r.CsuP2 = r.LANsu2 = r.LsuP2 = 0;
         },
         nullptr},
        {"LAN work item", UseJimusho, [](DenkiPage& d) { d.clickWorkItem(WorkItem::LAN, true); },
         [](DenkiShown& s) {
             s.c.CkLAN = true;
             s.lan = true;
         },
         nullptr},
    };
    for (const Case& k : cases) {
        p = Project();
        sample(k.use);
        DenkiPage& d = open();
        const DenkiShown before = shownBy(d);
        const Project projectBefore = p;
        k.act(d);
        DenkiShown expected = before;
        k.shows(expected);
        Project written = projectBefore;
        if (k.writes) k.writes(written);
        const std::vector<std::string> shown = shownDiff(expected, shownBy(d));
        EXPECT_TRUE(shown.empty()) << k.what << ravelo::testing::diffLines(shown);
        const std::vector<std::string> wrote = ravelo::testing::projectDiff(written, p);
        EXPECT_TRUE(wrote.empty()) << k.what << ravelo::testing::diffLines(wrote);
        page.reset();
    }
}

// A slot of the line-up chosen by hand is the user's. The sample office: the power list's 雑ﾎﾟﾝﾌﾟ 1
// at 0.5 kW in place of 0.4 gives a power load of 139 kW, in the band (106 to 155 kW) of the pick
// the rules made before (one 150 kVA three-phase transformer, one 50 kvar capacitor; the lighting
// load, 119 kW, keeps its single-phase transformers): every slot holds what the user chose and
// nothing is said. その他動力 2 at 22 kW x 9 takes the power load out of that band: the rules put
// their pick into the slots whose pick changed, and the notice says each from what the slot held; a
// slot whose pick stayed (the single-phase transformers follow the lighting load) keeps the user's
// choice.
TEST_F(DenkiPageTest, ASlotChosenByHandIsKeptUnlessTheRulesPickAnotherForIt) {
    struct Case {
        const char* name;
        std::function<void(DenkiPage&)> byHand;  // what the user chose before the power change
        std::string notice;                      // after the change out of the band
    };
    const auto slot = [](int kind, int index, bool size, int value) {
        return [=](DenkiPage& d) { d.lineUpChosen(kind, index, size, value); };
    };
    // The rules' pick for 337 kW: 3φTr 100 kVA and 300 kVA, 6kv SC 50 kvar and 75 kvar.
    const auto anew = [](const char* first) {
        return std::string("※ 3φTr (1 つ目) を「") + first +
               " ×1」から「100 kVA ×1」に、3φTr (2 つ目) を「なし」から「300 kVA ×1」に、"
               "6kv SC +SR(6%) (2 つ目) を「なし」から「75 kvar ×1」に変えました (変圧器の構成と "
               "6kv SC を、電灯負荷 119 kW、動力 337 kW から選び直したため)。";
    };
    const Case cases[] = {
        {"nothing chosen by hand", nullptr, anew("150 kVA")},
        {"3φTr A 300 kVA by hand", slot(1, 0, true, 6), anew("300 kVA")},
        {"1φTr C 200 kVA by hand",
         [](DenkiPage& d) {
             d.lineUpChosen(0, 2, true, 5);
             d.lineUpChosen(0, 2, false, 1);
         },
         anew("150 kVA")},
        // The capacitors' first slot keeps the user's two: the rules pick 50 kvar x 1 for it again.
        {"two of 6kv SC A by hand", slot(2, 0, false, 2), anew("150 kVA")},
    };
    sample(UseJimusho);
    constexpr int row = 2;  // 雑ﾎﾟﾝﾌﾟ 1
    ASSERT_EQ(p.MutiMOGrid54.cell(G54_KW, row), "0.4");
    const auto typed = [&](DenkiPage& d, int col, int at, const char* value) {
        d.userAction([&] {
            d.g54.setCell(col, at, value);
            d.MutiMOGrid54SetEditText(col, at);
        });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DenkiPage& d = open();
        if (c.byHand) d.userAction([&] { c.byHand(d); });
        EXPECT_EQ(d.receivingNotice(), "");  // the user's own choice is not a rule's
        const ReceivingChoices chosen = receivingChoicesOf(d.c, true);
        typed(d, G54_KW, row, "0.5");
        EXPECT_EQ(d.c.DenKW, 119);
        EXPECT_EQ(d.c.DouKW, 139);
        EXPECT_EQ(d.receivingNotice(), "");
        EXPECT_EQ(receivingChoicesOf(d.c, true), chosen);
        constexpr int other2 = 10;  // その他動力 2
        typed(d, G54_KW, other2, "22");
        typed(d, G54_Su, other2, "9");
        EXPECT_EQ(d.c.DouKW, 337);
        EXPECT_EQ(d.receivingNotice(), c.notice);
        page.reset();
    }
}

// The user's feeder edits on ⑤ and a list the rules make again from another step: the sample
// office's L1 laid in 2 branches and its L2 typed 80 m long. A heater changed on the top floor
// makes the list again from loads that leave L1 and L2 as they were made: both edits stay, and
// nothing is said. A heater changed on the first floor changes L1's load: the new row replaces the
// edited one, and ⑤ says each value it replaced, from what to what; L2 stays as typed.
TEST_F(DenkiPageTest, AFeederEditStaysUnlessTheListMadeAgainChangesItsRow) {
    sample(UseJimusho);
    const auto typed = [](DenkiPage& d, int col, int row, const std::string& value) {
        d.MutiMOGrid55SelectCell(col, row);
        d.MutiMOGrid55EditBegin(col, row);
        d.userAction([&] { d.MutiMOGrid55SetEditText(col, row, value); });
    };
    const GridData made = p.MutiMOGrid55;
    {
        DenkiPage& d = open();
        typed(d, G55_Keito, 1, "2");
        typed(d, G55_Len, 2, "80");
        release();
    }
    const GridData edited = p.MutiMOGrid55;
    const auto rowOf = [](const GridData& g, int r) {
        std::vector<std::string> cells;
        for (int c = 0; c < g.colCount(); ++c) cells.push_back(g.cell(c, r));
        return cells;
    };
    ASSERT_EQ(edited.cell(G55_Keito, 1), "2");
    ASSERT_EQ(edited.cell(G55_Len, 2), "80");
    // The heaters of the sample's floors (1F to 6F), as step ③ sets one and makes the list again.
    const auto heaterSet = [&](int floorRow, const char* code) {
        ASSERT_EQ(leadingInt(p.MutiMOGrid36.cell(2, floorRow)), 9061);
        p.MutiMOGrid36.setCell(2, floorRow, code);
        MakeKansenJim(p);
    };
    heaterSet(6, "9062");
    EXPECT_NE(rowOf(p.MutiMOGrid55, 6), rowOf(edited, 6));
    for (int r : {1, 2}) EXPECT_EQ(rowOf(p.MutiMOGrid55, r), rowOf(edited, r)) << r;
    EXPECT_EQ(p.FeedersReplaced, "");

    heaterSet(1, "9063");
    EXPECT_EQ(rowOf(p.MutiMOGrid55, 2), rowOf(edited, 2));
    EXPECT_EQ(p.MutiMOGrid55.cell(G55_Keito, 1), "1");
    // The drops of L1's 43 m: 17.8 x 43 x 50 / 1000 / 21.99 = 1.74 on each of the user's two
    // branches, 17.8 x 43 x 105 / 1000 / 59.7 = 1.35 on the one the rules make.
    const std::string said =
        "※ 幹線 L1 の 負荷[kw] を「10×2」から「21」に、1線負荷電流[A] を「50」から「105」に、"
        "線ｻｲｽﾞ[mm2] を「22」から「60」に、電圧降下[%] を「1.7」から「1.3」に、系統[本] を「2」から"
        "「1」に変えました (幹線を作り直したため)。";
    EXPECT_EQ(p.FeedersReplaced, said);
    DenkiPage& d = open();
    EXPECT_EQ(d.receivingNotice(), "※ 前回 ⑤ を離れた後の、他のページでの変更により:\n" + said);
    EXPECT_EQ(rowOf(d.g55, 1), rowOf(p.MutiMOGrid55, 1));
    release();
    EXPECT_EQ(p.FeedersReplaced, "");
}

// A slot of the line-up chosen by hand is the project's: it stays through leaving ⑤, a rule run
// from another step that picks for it what it picked when the user chose (a heater changed on the
// top floor of the sample office: the lighting load stays in its band), a save and an open, and
// the step shown again; a pick of another size for it replaces it, and ⑤ says so from the user's
// value.
TEST_F(DenkiPageTest, ASlotChosenByHandIsKeptByTheProjectThroughOtherStepsAndASave) {
    sample(UseJimusho);
    // What the rules pick for the single-phase line-up's first slot, the user's choices aside.
    const auto rulesPick = [&] {
        TDenkiRec d = p.DenkiRec;
        SelHenatsuki(d, d.DenKW, d.DouKW);
        return std::array<int, 2>{d.Tr1SizeA, d.Tr1SuA};
    };
    const std::array<int, 2> picked = rulesPick();
    ASSERT_EQ(picked, (std::array<int, 2>{p.DenkiRec.Tr1SizeA, p.DenkiRec.Tr1SuA}));
    ASSERT_GE(picked[0], 1);
    ASSERT_LT(picked[0], kTr1SizeLast);
    const int chosen = picked[0] + 1;
    {
        DenkiPage& d = open();
        d.userAction([&] { d.lineUpChosen(0, 0, true, chosen); });
        release();
    }
    ASSERT_EQ(p.DenkiRec.Tr1SizeA, chosen);
    // The slot's proposals are the rules' pick; nothing else of the line-up is proposed.
    const auto lineUpProposals = [](const Project& q) {
        std::map<std::string, std::string> r;
        for (const auto& [key, proposal] : q.proposals.all())
            if (key.starts_with(kProposedLineUpPrefix)) r.emplace(key, proposal);
        return r;
    };
    ASSERT_EQ(lineUpProposals(p),
              (std::map<std::string, std::string>{{lineUpKey(0), std::to_string(picked[0])},
                                                  {lineUpKey(4), std::to_string(picked[1])}}));
    // The sample's heaters are 9061 on every floor; three more on the top floor move the lighting
    // load within the band of the first slot's pick.
    const int top = p.MutiMOGrid36.rowCount() - 1;
    ASSERT_EQ(leadingInt(p.MutiMOGrid36.cell(G36_Heater, top)), 9061);
    const std::string heaters = p.MutiMOGrid36.cell(G36_Count, top);
    p.MutiMOGrid36.setCell(G36_Count, top, std::to_string(leadingInt(heaters) + 3));
    const int lightBefore = p.DenkiRec.DenKW;
    MakeKansenJim(p);
    EXPECT_NE(p.DenkiRec.DenKW, lightBefore);
    ASSERT_EQ(rulesPick(), picked);
    EXPECT_EQ(p.DenkiRec.Tr1SizeA, chosen);
    EXPECT_EQ(p.DenkiRec.Tr1SuA, picked[1]);

    // Saved and opened: the choice and what the rules picked then come back with the project.
    const fs::path file = root / "slot.qvt";
    ASSERT_TRUE(saveProject(p, *dm, ui, file));
    Project opened;
    opened.resetGlobalsAndRecords();
    OpenCallbacks cb;
    ASSERT_EQ(openProject(opened, *dm, ui, file, cb), OpenOutcome::Opened);
    EXPECT_EQ(lineUpProposals(opened), lineUpProposals(p));
    p = std::move(opened);
    EXPECT_EQ(p.DenkiRec.Tr1SizeA, chosen);
    {
        DenkiPage& d = open();
        EXPECT_EQ(d.c.Tr1SizeA, chosen);
        EXPECT_EQ(d.receivingNotice(), "");
        release();
    }
    // Set back on the top floor, again in the band: still the user's.
    p.MutiMOGrid36.setCell(G36_Count, top, heaters);
    MakeKansenJim(p);
    EXPECT_EQ(p.DenkiRec.Tr1SizeA, chosen);

    // A pick of another size for the slot replaces the user's, said from the user's value.
    for (int r = 1; r < p.MutiMOGrid36.rowCount(); ++r) {
        p.MutiMOGrid36.setCell(G36_Count, r, "20");
        p.MutiMOGrid36.setCell(G36_Heater, r, "9063");
    }
    MakeKansenJim(p);
    const std::array<int, 2> anew = rulesPick();
    ASSERT_NE(anew, picked);
    EXPECT_EQ(p.DenkiRec.Tr1SizeA, anew[0]);
    DenkiPage& d = open();
    const std::string notice = d.receivingNotice();
    EXPECT_NE(notice.find("1φTr (1 つ目) を「" + std::to_string(kTransformerKVA[chosen]) +
                          " kVA ×" + std::to_string(picked[1]) + "」から"),
              std::string::npos)
        << notice;
}

// The receiving chosen by hand is the user's while the rules' proposal for it (a cubicle for a
// total of 50 kW and more) stays: a cubicle installed under 50 kW stays through a load typed on
// ⑤ and a total run from another step, unsaid; a total of 50 kW and more and back under it moves
// the proposal, and the choice gives way to it, said on ⑤.
TEST_F(DenkiPageTest, TheReceivingChosenByHandIsKeptWhileItsProposalIs) {
    sample(UseJutaku);
    ASSERT_LT(p.DenkiRec.KeiKW, 49);
    ASSERT_EQ(p.DenkiRec.QBUmu, 0);
    {
        DenkiPage& d = open();
        d.userAction([&] { d.CmBoxQBChange(1); });
        d.userAction([&] { d.SaNumDouChange(d.c.DouKW + 1); });
        EXPECT_EQ(d.c.QBUmu, 1);
        EXPECT_TRUE(d.c.QBVis);
        EXPECT_EQ(d.receivingNotice().find("受変電設備の有無"), std::string::npos)
            << d.receivingNotice();
        release();
    }
    ASSERT_EQ(p.DenkiRec.QBUmu, 1);
    ASSERT_TRUE(p.proposals.isUsers(kProposedReceiving, p.DenkiRec.QBUmu));
    CalcFukaYoryo(p, ui);
    EXPECT_EQ(p.DenkiRec.QBUmu, 1);
    EXPECT_TRUE(p.DenkiRec.QBVis);
    SetJuhen(p);
    EXPECT_EQ(p.DenkiRec.QBUmu, 1);

    DenkiPage& d = open();
    EXPECT_EQ(d.receivingNotice().find("受変電設備の有無"), std::string::npos)
        << d.receivingNotice();
    const int power = d.c.DouKW;
    d.userAction([&] { d.SaNumDouChange(60); });
    ASSERT_EQ(d.c.QBUmu, 1);
    d.userAction([&] { d.SaNumDouChange(power); });
    EXPECT_EQ(d.c.QBUmu, 0);
    EXPECT_FALSE(d.c.QBVis);
    EXPECT_EQ(d.receivingNotice().substr(0, d.receivingNotice().find('\n')),
              "※ 受変電設備の有無を「設置する」から「設置しない」に変えました (合計 [kw] が " +
                  std::to_string(d.c.KeiKW) + " kW で 50 kW 未満のため)。");
    release();
    EXPECT_FALSE(p.proposals.isUsers(kProposedReceiving, p.DenkiRec.QBUmu));
}

// Step ⑤ left writes into the project the proposals it changed (a slot chosen by hand), and only
// those: what rules run on the project proposed or dropped while ⑤ was shown stays so.
TEST_F(DenkiPageTest, LeavingStep5WritesOnlyTheProposalsItChanged) {
    sample(UseJimusho);
    TDenkiRec rules = p.DenkiRec;
    SelHenatsuki(rules, rules.DenKW, rules.DouKW);
    ASSERT_LT(rules.Tr1SizeA, kTr1SizeLast);
    DenkiPage& d = open();
    p.proposals.propose("1.Et_ChoHen", "25");
    powerRowProposed(p.proposals, 4, {"3.7", "1"});
    p.proposals.forget(kProposedPowerKW);
    Proposals expected = p.proposals;
    d.userAction([&] { d.lineUpChosen(0, 0, true, rules.Tr1SizeA + 1); });
    release();
    expected.propose(lineUpKey(0), std::to_string(rules.Tr1SizeA));
    expected.propose(lineUpKey(4), std::to_string(rules.Tr1SuA));
    EXPECT_EQ(p.proposals.all(), expected.all());
    EXPECT_EQ(p.DenkiRec.Tr1SizeA, rules.Tr1SizeA + 1);
}

// The setting run again (step ② left while it is due) asks before it replaces values of steps ③
// to ⑤ the user changed since it last ran (values changed since its proposals): No keeps them, and
// the next setting asks again; Yes replaces them with the proposals. With nothing changed it asks
// nothing. The same after a save and an open of the project saved while the setting is due, asked
// as the file's values.
TEST_F(DenkiPageTest, ASettingRunAgainAsksBeforeItReplacesTheUsersValues) {
    sample(UseJimusho);
    constexpr int pump = 2;  // 雑ﾎﾟﾝﾌﾟ 1
    // Made from steps ① and ② other than they are now.
    const auto due = [&] {
        p.SettingMadeFrom = std::string(32, 'f');
        p.StageFlg[3] = 0;
        p.StageFlg[5] = 0;
    };
    const auto leaveStep2 = [&](std::vector<Answer> answers) {
        ui.questions.clear();
        ui.answers = std::move(answers);
        return Tab2_MensekiExit(p, floorStepShown(p), zaiMLookup(*dm), ui);
    };
    due();
    EXPECT_TRUE(leaveStep2({}).chainRan);
    EXPECT_TRUE(ui.questions.empty());

    {
        DenkiPage& d = open();
        d.userAction([&] {
            d.g54.setCell(G54_KW, pump, "0.5");
            d.MutiMOGrid54SetEditText(G54_KW, pump);
        });
        release();
    }
    ASSERT_EQ(p.MutiMOGrid54.cell(G54_KW, pump), "0.5");
    due();
    EXPECT_FALSE(leaveStep2({Answer::No}).chainRan);
    EXPECT_EQ(ui.questions, std::vector<std::string>{kReplaceChangedSettingsQuestion});
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_KW, pump), "0.5");
    EXPECT_EQ(p.StageFlg[3], 1);

    // Saved while due and opened: the values the user changed are known as such.
    due();
    const fs::path file = root / "due.qvt";
    ASSERT_TRUE(saveProject(p, *dm, ui, file));
    Project opened;
    opened.resetGlobalsAndRecords();
    OpenCallbacks cb;
    ASSERT_EQ(openProject(opened, *dm, ui, file, cb), OpenOutcome::Opened);
    p = std::move(opened);
    ASSERT_EQ(p.StageFlg[3], 0);
    EXPECT_TRUE(leaveStep2({Answer::Yes}).chainRan);
    EXPECT_EQ(ui.questions, std::vector<std::string>{kReplaceSettingsQuestion});
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_KW, pump), "0.4");
    due();
    EXPECT_TRUE(leaveStep2({}).chainRan);
    EXPECT_TRUE(ui.questions.empty());
}

// An office feeder's branches typed back to those the rules made give the row as made, whatever
// the splits before rounded its load to: 37 kVA in 2 branches is 18 each, and typed back to 1 the
// row is 37 kVA again, with the current, size and drop it was made with; the same from 3.
TEST_F(DenkiPageTest, BranchesTypedBackGiveTheFeederRowAsMade) {
    sample(UseJimusho);
    DenkiPage& d = open();
    int row = -1;
    for (int r = 1; r < d.g55.rowCount() && row < 0; ++r)
        if (leadingInt(d.g55.cell(G55_Men, r)) % 2 == 1 && leadingInt(d.g55.cell(G55_Men, r)) > 2 &&
            leadingInt(d.g55.cell(G55_Keito, r)) <= 1)
            row = r;
    ASSERT_GT(row, 0);
    const auto rowOf = [&] {
        std::vector<std::string> cells;
        for (int c = 0; c < d.g55.colCount(); ++c) cells.push_back(d.g55.cell(c, row));
        return cells;
    };
    const std::vector<std::string> made = rowOf();
    const int load = leadingInt(made[G55_Men]);
    const auto typed = [&](const char* value) {
        d.MutiMOGrid55SelectCell(G55_Keito, row);
        d.MutiMOGrid55EditBegin(G55_Keito, row);
        d.userAction([&] { d.MutiMOGrid55SetEditText(G55_Keito, row, value); });
    };
    typed("2");
    EXPECT_EQ(d.g55.cell(G55_Men, row), std::to_string(roundDiv(load, 2)) + "×2");
    typed("1");
    EXPECT_EQ(rowOf(), made);
    typed("3");
    typed("1");
    EXPECT_EQ(rowOf(), made);
}

// A buried length that follows step ③'s water service length (70 %, rounded up) is said with that
// length as its cause, not with the receiving's.
TEST_F(DenkiPageTest, ABuriedLengthChangedByTheServiceLengthSaysSo) {
    sample(UseJimusho);
    ASSERT_NE(p.DenkiRec.HikiHou2, 0);  // an entrance with a buried part
    p.KyuhaiRec.HikiNaga = 42;
    p.DenkiRec.MaiLen2 = 30;  // Ceil(29.4)
    open();
    release();
    p.KyuhaiRec.HikiNaga = 45;  // as step ③ leaves it
    DenkiPage& d = open();
    EXPECT_EQ(d.receivingNotice(), "");
    // A unit power of the list typed again as it stands: the loads, the receiving and the
    // entrance are worked out again.
    d.userAction([&] { d.MutiMOGrid54SetEditText(G54_KW, 2); });
    EXPECT_EQ(d.c.MaiLen2, 32);  // Ceil(31.5)
    EXPECT_EQ(d.receivingNotice(),
              "※ 地中埋設部分の長さを 30 m から 32 m に変えました (③ 給水 の「引込管の長さ [m]」が "
              "45 m で、その 70% を切り上げた長さのため)。");
    release();
}

// The feeders follow what they are made from on the page itself, at once: the sample housing's L1
// typed 99 m long and L共用 typed 40 m long, then the lighting load typed as 60 kW (the common line
// carries it, the cubicle comes with it): L1, which the rules make as before, stays as typed; the
// new L共用 replaces the edited one, and the page says what it replaced, from what to what.
TEST_F(DenkiPageTest, TheFeedersFollowATypedLoadKeepingOrSayingTheUsersRows) {
    sample(UseJutaku);
    DenkiPage& d = open();
    const auto typed = [&d](int col, int row, const std::string& value) {
        d.MutiMOGrid55SelectCell(col, row);
        d.MutiMOGrid55EditBegin(col, row);
        d.userAction([&] { d.MutiMOGrid55SetEditText(col, row, value); });
    };
    const auto rowOf = [](const GridData& g, int r) {
        std::vector<std::string> cells;
        for (int c = 0; c <= G55_Keito; ++c) cells.push_back(g.cell(c, r));
        return cells;
    };
    int l1 = -1, common = -1;
    for (int r = 1; r < d.g55.rowCount(); ++r) {
        if (d.g55.cell(G55_Name, r) == "L1") l1 = r;
        if (d.g55.cell(G55_Name, r) == "L共用") common = r;
    }
    ASSERT_GT(l1, 0);
    ASSERT_GT(common, 0);
    const std::string current = d.g55.cell(G55_Amp, common);
    typed(G55_Len, l1, "99");
    typed(G55_Len, common, "40");
    const auto l1Typed = rowOf(d.g55, l1);
    EXPECT_EQ(d.receivingNotice(), "");

    d.userAction([&] { d.SaNumDenChange(60); });
    EXPECT_EQ(rowOf(d.g55, l1), l1Typed);
    EXPECT_GT(leadingInt(d.g55.cell(G55_Amp, common)), leadingInt(current));
    EXPECT_NE(d.g55.cell(G55_Len, common), "40");
    const std::string said = d.receivingNotice();
    EXPECT_NE(said.find("※ 幹線 L共用 の 幹線長[m] を「40」から「" + d.g55.cell(G55_Len, common) +
                        "」に、"),
              std::string::npos)
        << said;
    EXPECT_TRUE(said.ends_with("に変えました (幹線を作り直したため)。")) << said;
    release();
    EXPECT_EQ(p.MutiMOGrid55.cell(G55_Len, l1), "99");
}
