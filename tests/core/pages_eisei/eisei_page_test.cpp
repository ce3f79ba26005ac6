// The sanitary page without its window: copy in and back with the change marks, tab visibility and
// checksums, and the rules of the fixture, water-supply and drainage tabs on sample projects.
#include "core/pages/eisei_page.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/autoset/derived_values.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/parse.h"
#include "core/projectfile/project_check.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/new_sample_project.h"
#include "tests/core/support/project_diff.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::pages;
namespace fs = std::filesystem;

namespace {

class EiseiPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dm = std::make_unique<TDM1>(ui);
        dm->bindAndOpen(root);
    }
    void TearDown() override { dm.reset(); }

    // A sample project of the use after the automatic setting, with both breakdowns current.
    void sample(int use) {
        ASSERT_TRUE(test::newSampleProject(p, *dm, ui, use).chainRan);
        p.UchiPiFlag = 3;
        p.UchiDenFlag = 3;
        page = std::make_unique<EiseiPage>(p, zaiMLookup(*dm), ui);
        page->copyIn();
        page->FormShow();
    }

    ravelo::test::DataRoot data;  // a fresh copy of the default data for each test
    fs::path root = data.path();
    RecordingUserInterface ui;
    std::unique_ptr<TDM1> dm;
    Project p;
    std::unique_ptr<EiseiPage> page;
};

}  // namespace

TEST_F(EiseiPageTest, LeavingThePageUnchangedMarksNothing) {
    for (int use : {UseJutaku, UseJimusho}) {
        sample(use);
        const Project before = p;
        for (int t = 0; t < kEiseiTabCount; ++t) page->selectTab(t);
        page->commit(false);
        EXPECT_EQ(page->marks(), 0) << use;
        EXPECT_EQ(p.UchiPiFlag, 3) << use;
        EXPECT_EQ(p.UchiDenFlag, 3) << use;
        // What the page only shows (its groups, the riser counts' enabling) is none of the
        // record's: every field is as it was.
        EXPECT_TRUE(p.KyuhaiRec == before.KyuhaiRec) << use;
        EXPECT_TRUE(p.MutiMOGrid31 == before.MutiMOGrid31) << use;
        EXPECT_TRUE(p.MutiMOGrid33 == before.MutiMOGrid33) << use;
        EXPECT_TRUE(p.MutiMOGrid34 == before.MutiMOGrid34) << use;
        EXPECT_TRUE(p.MutiMOGrid36 == before.MutiMOGrid36) << use;
        EXPECT_TRUE(p.MutiMOGridBou == before.MutiMOGridBou) << use;
        EXPECT_TRUE(p.MutiMOGrid54 == before.MutiMOGrid54) << use;
    }
}

TEST_F(EiseiPageTest, EntryWorkItemRuleKeepsWhatWasTypedAndStored) {
    // Hot water and hydrants stored (the entry runs the work-item rule for boxes that differ from
    // the form), with hydrant figures and a panel count typed by hand: a visit keeps them all.
    for (int use : {UseJutaku, UseJimusho}) {
        sample(use);
        page.reset();
        p.KyuhaiRec.CkKyuto = true;
        p.KyuhaiRec.CkONai = true;
        p.KyuhaiRec.XBox = 77;
        p.KyuhaiRec.XYotei = 99;
        p.DenkiRec.SogoSu = 4321;
        // A sewage pump stored (the flat combo's refresh runs on entry) and its power row edited.
        p.KyuhaiRec.OsuiP = 2;
        p.MutiMOGrid54.setCell(G54_Su, 3, "5");
        const Project before = p;
        page = std::make_unique<EiseiPage>(p, zaiMLookup(*dm), ui);
        page->copyIn();
        page->FormShow();
        EXPECT_TRUE(page->tabVisible(tabKyuto)) << use;
        EXPECT_TRUE(page->tabVisible(tabShoka)) << use;
        EXPECT_EQ(page->c.SaNmXbox1, "77") << use;
        page->commit(false);
        EXPECT_EQ(page->marks(), 0) << use;
        EXPECT_EQ(p.KyuhaiRec.XBox, 77) << use;
        EXPECT_EQ(p.KyuhaiRec.XYotei, 99) << use;
        EXPECT_EQ(p.DenkiRec.SogoSu, 4321) << use;
        EXPECT_TRUE(p.SuryoTbl == before.SuryoTbl) << use;
        EXPECT_TRUE(p.MutiMOGrid54 == before.MutiMOGrid54) << use;
        EXPECT_TRUE(p.MutiMOGridKaho == before.MutiMOGridKaho) << use;
    }
}

TEST_F(EiseiPageTest, MarkedFieldsMarkAndUnmarkedOnesDoNot) {
    sample(UseJutaku);
    page->c.SaNmKw = "9.9";
    page->c.Edit_Pump = "other";
    page->copyBack();
    EXPECT_EQ(page->marks(), 0);
    EXPECT_EQ(p.KyuhaiRec.PumpKw, 9.9);
    EXPECT_EQ(p.KyuhaiRec.PumpSiyo, "other");
    EXPECT_EQ(p.UchiPiFlag, 3);

    page->c.ComboDZai = 2;
    page->copyBack();
    EXPECT_EQ(page->marks(), 1);
    EXPECT_EQ(p.KyuhaiRec.DZai, 2);
    EXPECT_EQ(p.UchiPiFlag, 0);
    EXPECT_EQ(p.UchiDenFlag, 0);
    // A second copy back (a save, then the release) finds nothing new.
    page->copyBack();
    EXPECT_EQ(page->marks(), 1);
}

// The work items 「衛生器具 設備工事」 and 「給水」 take their sections out of the breakdown: a
// change of either marks the project changed and both breakdowns out of date.
TEST_F(EiseiPageTest, UntickingTheSanitaryOrWaterSupplyWorkItemMarks) {
    for (bool EiseiControls::*box : {&EiseiControls::Ck01_Eisei, &EiseiControls::Ck02_Kyusui}) {
        sample(UseJutaku);
        page->setWorkItem(box, false);
        page->copyBack();
        EXPECT_EQ(page->marks(), 1);
        EXPECT_EQ(p.UchiPiFlag, 0);
        EXPECT_EQ(p.UchiDenFlag, 0);
        EXPECT_FALSE(p.KyuhaiRec.CkEisei && p.KyuhaiRec.CkKyusui);
        p.UchiPiFlag = 3;
        page->setWorkItem(box, true);
        page->copyBack();
        EXPECT_EQ(page->marks(), 2);
        EXPECT_EQ(p.UchiPiFlag, 0);
        EXPECT_TRUE(p.KyuhaiRec.CkEisei && p.KyuhaiRec.CkKyusui);
    }
}

TEST_F(EiseiPageTest, EmptyNumericEditIsStoredAsZeroAndTheTabIsKept) {
    sample(UseJutaku);
    page->selectTab(tabKyusui);
    page->c.SaNmMai = "";
    page->copyBack();
    EXPECT_EQ(p.KyuhaiRec.HikiNaga, 0);
    EXPECT_EQ(p.EiseiPageIdx, tabKyusui);
}

// The fields refuse the point as it is typed; what reaches the page otherwise is still checked
// when the page is left, and the refusal names the field and its tab.
TEST_F(EiseiPageTest, ANumberThatIsNoWholeNumberNamesItsFieldOnLeaving) {
    sample(UseJutaku);
    const struct {
        std::string EiseiControls::*field;
        const char* message;
    } cases[] = {
        {&EiseiControls::SaNmMai,
         "「給水」ﾀﾌﾞの「引込管の長さ [m]」: '12.5' は有効な整数値ではありません｡"},
        {&EiseiControls::SaNmUsMas,
         "「排水」ﾀﾌﾞの「雨水桝数 [ヶ所]」: '12.5' は有効な整数値ではありません｡"},
    };
    for (const auto& c : cases) {
        const std::string kept = page->c.*c.field;
        page->c.*c.field = "12.5";
        try {
            page->copyBack();
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        page->c.*c.field = kept;
    }
}

TEST_F(EiseiPageTest, TabsFollowTheBuildingUseAndTheWorkItems) {
    sample(UseJutaku);
    EXPECT_TRUE(page->tabVisible(tabJuko));
    EXPECT_FALSE(page->tabVisible(tabKyoyo));
    EXPECT_FALSE(page->tabVisible(tabKigu));
    sample(UseJimusho);
    EXPECT_FALSE(page->tabVisible(tabJuko));
    EXPECT_FALSE(page->tabVisible(tabKyoyo));
    EXPECT_TRUE(page->tabVisible(tabKigu));
    EXPECT_FALSE(page->selectTab(tabJuko));

    page->setWorkItem(&EiseiControls::Ck06_oNai, false);
    EXPECT_EQ(page->c.SaNmXbox1, "0");
    EXPECT_FALSE(page->c.GroupBoxXVisible);
    EXPECT_EQ(page->tabVisible(tabShoka), page->c.Ck07_Ren);
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_Su, 4), "0");  // the fire pump does not run without hydrants
    page->setWorkItem(&EiseiControls::Ck07_Ren, false);
    EXPECT_FALSE(page->tabVisible(tabShoka));
    EXPECT_EQ(page->c.SaNmXSbox10, "0");
}

TEST_F(EiseiPageTest, NextButtonWalksTheVisibleTabsThenLeadsToStepFour) {
    sample(UseJimusho);
    page->selectTab(tabKoji);
    std::vector<int> seen;
    while (!page->SpeedBtn3NClick()) seen.push_back(page->activeTab());
    std::vector<int> expected;
    for (int t = 1; t < kEiseiTabCount; ++t)
        if (page->tabVisible(t)) expected.push_back(t);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(seen.front(), tabKigu);
    // The last click wraps round to the work items before step ④ is shown.
    EXPECT_EQ(page->activeTab(), tabKoji);
    EXPECT_EQ(page->StaticText2(), kEiseiGuidance[tabKoji]);
}

TEST_F(EiseiPageTest, WaterUseRowIsRecomputedAndSizedAgain) {
    sample(UseJutaku);
    page->selectTab(tabKyusui);
    struct Case {
        const char* persons;
        int daily;
    } cases[] = {{"120", 30}, {"7", 2}};
    for (const Case& k : cases) {
        page->MutiMOGrid34SetEditText(2, 1, "250");
        page->MutiMOGrid34SetEditText(1, 1, k.persons);
        EXPECT_EQ(page->MutiMOGrid34.cell(3, 1), std::to_string(k.daily));
        EXPECT_EQ(p.MutiMOGrid34.cell(3, 1), std::to_string(k.daily));
    }
    // The page's totals and the record's sizing agree.
    EXPECT_EQ(page->c.SaNmSuiryo, std::to_string(p.KyuhaiRec.Suiryo));
    EXPECT_EQ(page->c.SaNmYosui, std::to_string(p.KyuhaiRec.Yosui));
    // An emptied cell recomputes nothing.
    const std::string before = page->c.SaNmSuiryo;
    page->MutiMOGrid34SetEditText(1, 1, "");
    EXPECT_EQ(page->MutiMOGrid34.cell(1, 1), "");
    EXPECT_EQ(page->MutiMOGrid34.cell(3, 1), "2");
    EXPECT_EQ(page->c.SaNmSuiryo, before);
    page->commit(false);
    EXPECT_GE(page->marks(), 1);
}

// A typed tank volume is kept as a share of the daily use; the next recalculation for the same
// daily use gives it back unchanged, on the page and in the record.
TEST_F(EiseiPageTest, TypedTankVolumesComeBackAtTheNextRecalculation) {
    sample(UseJutaku);
    page->selectTab(tabKyusui);
    page->CombHosikiChange(3);
    page->MutiMOGrid34.setRowCount(2);  // one use, so the daily use is its row's
    p.MutiMOGrid34.setRowCount(2);
    struct Case {
        const char *persons, *otherPersons;  // both give the daily use at 250 L a head
        const char* daily;
        const char *koka, *jusui;
    } cases[] = {{"24", "23", "6", "1", "5"},
                 {"120", "119", "30", "20", "13"},
                 {"196", "193", "49", "1", "25"},
                 {"28", "25", "7", "3", "3"}};
    for (const Case& k : cases) {
        page->MutiMOGrid34SetEditText(2, 1, "250");
        page->MutiMOGrid34SetEditText(1, 1, k.persons);
        ASSERT_EQ(page->c.SaNmSuiryo, k.daily);
        page->SaNmKokaChange(k.koka);
        page->SaNmJusuiChange(k.jusui);
        page->MutiMOGrid34SetEditText(1, 1, k.otherPersons);
        ASSERT_EQ(page->c.SaNmSuiryo, k.daily);
        EXPECT_EQ(page->c.SaNmKoka, k.koka) << k.koka << " of " << k.daily;
        EXPECT_EQ(page->c.SaNmJusui, k.jusui) << k.jusui << " of " << k.daily;
        EXPECT_EQ(std::to_string(p.KyuhaiRec.KokaRyo), k.koka) << k.koka << " of " << k.daily;
        EXPECT_EQ(std::to_string(p.KyuhaiRec.JusuiRyo), k.jusui) << k.jusui << " of " << k.daily;
    }
}

TEST_F(EiseiPageTest, PumpSelectionFollowsHeadAndFlow) {
    sample(UseJutaku);
    page->CombHosikiChange(2);
    page->c.SaNmYosui = "249";
    page->SaNmYoteiChange("45");
    EXPECT_EQ(p.SuryoTbl[SuryoKyusui2][18], 3143);
    EXPECT_EQ(page->c.SaNmKei, "40");
    EXPECT_EQ(page->c.SaNmKw, "3.7");
    EXPECT_EQ(page->c.SaNmPSet, "1");
    EXPECT_EQ(p.SuryoTbl[SuryoKyusui2][19], 3181);  // the accessory of the unit just chosen
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_KW, 1), "3.7");
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_Su, 1), "2");
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_KWKei, 1), "7.4");
    EXPECT_FALSE(page->c.Edit_Pump0.empty());
    // A larger unit takes the other accessory.
    page->c.SaNmYosui = "900";
    page->SaNmYoteiChange("45");
    EXPECT_EQ(p.SuryoTbl[SuryoKyusui2][19], 3182);
}

// The page's supply method picks the pump table and the service-bore rule. Head 35 m, flow
// 150 L/min, 19 m3 a day over 10 hours (housing): booster 3822 (40 mm, 1.5 kW), pump direct 3132
// (32 mm, 1.1 kW, the small accessory), lifting pump 3031 (40 mm, 3.7 kW); mains direct selects
// nothing. Service bore: by the flow 150 -> "40A" (4) for the mains methods, by d = Round(19.32) mm
// -> "20A" (1) for the tank methods (over 8 hours it would be 21.6 mm, "25A"). Main: d =
// Round(42.05) mm -> "50A" (5) for all.
TEST_F(EiseiPageTest, SupplyMethodPicksThePumpTableAndTheServiceBoreRule) {
    sample(UseJutaku);
    struct Case {
        int method;
        int code, accessory;
        const char *bore, *kw, *units;
        int hikiKei;
    } cases[] = {
        {0, 777, 777, "0", "0", "9", 4},
        {1, 3822, 777, "40", "1.5", "1", 4},
        {2, 3132, 3181, "32", "1.1", "1", 1},
        {3, 3031, 777, "40", "3.7", "1", 1},
    };
    for (const Case& k : cases) {
        p.SuryoTbl[SuryoKyusui2][18] = 777;
        p.SuryoTbl[SuryoKyusui2][19] = 777;
        page->c.SaNmPSet = "9";
        page->c.CombHosiki = k.method;
        page->c.SaNmSuiryo = "19";
        page->c.SaNmYosui = "150";
        page->SaNmYoteiChange("35");
        EXPECT_EQ(p.SuryoTbl[SuryoKyusui2][18], k.code) << k.method;
        EXPECT_EQ(p.SuryoTbl[SuryoKyusui2][19], k.accessory) << k.method;
        EXPECT_EQ(page->c.SaNmKei, k.bore) << k.method;
        EXPECT_EQ(page->c.SaNmKw, k.kw) << k.method;
        EXPECT_EQ(page->c.SaNmPSet, k.units) << k.method;
        EXPECT_EQ(page->c.CombHikiKei, k.hikiKei) << k.method;
        EXPECT_EQ(page->c.CombSize, 5) << k.method;
    }
}

TEST_F(EiseiPageTest, SupplyPumpRowUnits) {
    sample(UseJutaku);
    p.KyuhaiRec.PumpSu = 2;
    struct Case {
        int method;
        const char* kw;
        const char* units;
    } cases[] = {{0, "3.7", "0"}, {2, "0.05", "0"}, {2, "0.1", "4"}, {1, "1.5", "4"}};
    for (const Case& k : cases) {
        page->c.CombHosiki = k.method;
        page->c.SaNmKw = k.kw;
        page->SetDoryokuKyusui({});
        EXPECT_EQ(p.MutiMOGrid54.cell(G54_Su, 1), k.units) << k.method << " " << k.kw;
    }
    page->CombHosikiChange(3);
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_Mei, 1), "揚水ﾎﾟﾝﾌﾟ             ");
    EXPECT_TRUE(page->c.GpBoxKSuisoVisible);
    page->CombHosikiChange(0);
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_Mei, 1),
              "揚水ﾎﾟﾝﾌﾟ             ");  // method 0 keeps the name
    EXPECT_FALSE(page->c.GroupBox8Visible);
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_Su, 1), "0");
}

TEST_F(EiseiPageTest, BasementPumpPlaceAddsAndRemovesAWasteWaterPumpSet) {
    sample(UseJutaku);
    p.ChikaPumpFlg = 1;
    page->c.ComboYusuiP = 0;
    page->CombBasyoChange(2);
    EXPECT_EQ(page->c.ComboYusuiP, 1);
    EXPECT_EQ(p.ChikaPumpFlg, 0);
    page->CombBasyoChange(0);  // one set: nothing removed
    EXPECT_EQ(page->c.ComboYusuiP, 1);
    EXPECT_EQ(p.ChikaPumpFlg, 0);
    page->c.ComboYusuiP = 3;
    page->CombBasyoChange(1);
    EXPECT_EQ(page->c.ComboYusuiP, 2);
    EXPECT_EQ(p.ChikaPumpFlg, 1);
}

TEST_F(EiseiPageTest, OfficeRiserChoiceSizesTheMainAndTheDrainRisers) {
    sample(UseJimusho);
    page->c.SaNmYosui = "500";
    page->CombKeitoChange(1);        // two risers: q = Ceil(500 x 1.25 / 2) = 313, 61 mm
    EXPECT_EQ(page->c.CombSize, 6);  // "65A"
    EXPECT_EQ(page->c.ComboGouKei, 1);
    EXPECT_EQ(page->c.ComboOsuiKei, 1);
    EXPECT_EQ(page->c.ComboZatuKei, 1);
    // The flow per riser is raised: one riser of 173 L/min carries Ceil(216.25) = 217 L/min,
    // Round(50.58) = 51 mm, "65A" (216 L/min would be 50 mm, "50A").
    page->c.SaNmYosui = "173";
    page->CombKeitoChange(0);
    EXPECT_EQ(page->c.CombSize, 6);
}

// The office riser sized by its flow on each side of every size's edge. Each of `risers` carries
// q = Ceil(1.25 f / risers) L/min, bored Round(2000 x sqrt(q / 1000 / 60 / 1.8 / pi)) mm and
// taken up to the next size: 20 L/min is 15.36 mm, 15A, 21 is 15.73 (16), 20A; then 35 (20.31) and
// 36 (20.60); 55 (25.46) and 56 (25.69); 89 (32.39) and 90 (32.57); 139 (40.48) and 140 (40.63);
// 216 (50.46) and 217 (50.58); 363 (65.42) and 364 (65.51); 549 (80.45) and 550 (80.52); 856
// (100.46) and 857 (100.52); 1,335 (125.45) and 1,336 (125.50).
TEST_F(EiseiPageTest, OfficeRiserSizeEachSideOfEveryEdge) {
    sample(UseJimusho);
    struct Case {
        int flow, keito, size;  // the flow f, the riser choice (risers - 1), the size's index
    } cases[] = {
        {16, 0, 0},     // 20 L/min, 15A
        {17, 0, 1},     // Ceil(21.25) = 22, 20A
        {28, 0, 1},     // 35
        {29, 0, 2},     // Ceil(36.25) = 37, 25A
        {44, 0, 2},     // 55
        {45, 0, 3},     // Ceil(56.25) = 57, 32A
        {71, 0, 3},     // Ceil(88.75) = 89
        {72, 0, 4},     // 90, 40A
        {111, 0, 4},    // Ceil(138.75) = 139
        {112, 0, 5},    // 140, 50A
        {172, 0, 5},    // 215
        {173, 0, 6},    // Ceil(216.25) = 217, 65A
        {290, 0, 6},    // Ceil(362.5) = 363
        {291, 0, 7},    // Ceil(363.75) = 364, 80A
        {439, 0, 7},    // Ceil(548.75) = 549
        {440, 0, 8},    // 550, 100A
        {684, 0, 8},    // 855
        {685, 0, 9},    // Ceil(856.25) = 857, 125A
        {1068, 0, 9},   // 1,335
        {1069, 0, 10},  // Ceil(1,336.25) = 1,337, 150A
        {344, 1, 5},    // two risers: 215
        {346, 1, 6},    // 217
        {518, 2, 5},    // three risers: Ceil(215.83) = 216
        {519, 2, 6},    // Ceil(216.25) = 217
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flow) + " L/min, choice " + std::to_string(c.keito));
        page->c.SaNmYosui = std::to_string(c.flow);
        page->CombKeitoChange(c.keito);
        EXPECT_EQ(page->c.CombSize, c.size);
    }
}

TEST(EiseiRules, Ratio) {
    EXPECT_EQ(tankRatio("10", "20"), (Ratio{10, 20}));
    EXPECT_EQ(tankRatio("10", "0"), (Ratio{1, 1}));
}

TEST(EiseiRules, OutdoorSoilDrainFromTheSiteArea) {
    struct Case {
        const char* site;
        int route, risers, length, basins;
    } cases[] = {
        {"2000", 0, 1, 45, 5}, {"2000", 1, 2, 79, 9},  // with a 34 m building: 45 + 34, 5 + 2 x 2
        {"5", 0, 1, 10, 1},    {"200000", 0, 1, 10, 1},
        {"10", 0, 1, 4, 1},    {"100000", 0, 1, 317, 32},
    };
    for (const Case& k : cases) {
        const OutdoorSoil d = outdoorSoilDrain(k.site, "34", k.route, k.risers);
        EXPECT_EQ(d.length, k.length) << k.site << " " << k.route;
        EXPECT_EQ(d.basins, k.basins) << k.site << " " << k.route;
    }
    EXPECT_THROW(outdoorSoilDrain("2000.5", "34", 0, 1), std::invalid_argument);
    EXPECT_THROW(outdoorSoilDrain("2000", "abc", 1, 1), std::invalid_argument);
    EXPECT_NO_THROW(outdoorSoilDrain("2000", "abc", 0, 1));
}

TEST_F(EiseiPageTest, DrainageTab) {
    sample(UseJutaku);
    page->selectTab(tabHaisui);
    page->ComboHosikiOutChange(1);
    EXPECT_EQ(page->c.SaNmOsNaga, "79");  // site 2000, building 34 m
    // A site area that is not a whole number writes nothing and says why.
    p.outline.Et_sikiMen = "20a";
    page->ComboHosikiOutChange(0);
    EXPECT_EQ(page->c.SaNmOsNaga, "79");
    EXPECT_FALSE(ui.messages.empty());

    // Three sewage-pump sets: 2.2 kW, six units, totalled at once.
    page->ComboOsuiPChange(3);
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_KW, 3), "2.2");
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_Su, 3), "6");
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_KWKei, 3), "13.2");
    // The waste-water pumps reach the list only through a click on their group.
    const std::string row2 = p.MutiMOGrid54.cell(G54_Su, 2);
    page->ComboYusuiPSelect(4);
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_Su, 2), row2);
    page->GroupBox10Click();
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_Su, 2), "8");

    // The separate method enables the soil and waste risers; leaving the tab and coming back
    // keeps the method chosen on the visit, with its enabling.
    page->ComboHoSiki99Change(1);
    EXPECT_FALSE(page->c.Label70Enabled);
    EXPECT_TRUE(page->c.Label73Enabled);
    page->selectTab(tabKyusui);
    page->selectTab(tabHaisui);
    EXPECT_EQ(page->c.ComboHoSiki99, 1);
    EXPECT_FALSE(page->c.Label70Enabled);
    EXPECT_TRUE(page->c.Label73Enabled);

    page->ComboKoMasChange(1);
    EXPECT_FALSE(page->c.KoMasCostEnabled);
    page->ComboKoMasChange(0);
    EXPECT_TRUE(page->c.KoMasCostEnabled);
}

TEST_F(EiseiPageTest, HousingFixturesAndTheSlopSinkRisers) {
    sample(UseJutaku);
    page->selectTab(tabJuko);
    EXPECT_EQ(page->pickModeAt31(2, 1), 31);
    EXPECT_EQ(page->pickModeAt31(1, 1), 0);
    EXPECT_EQ(page->pickModeAt31(2, 0), 0);
    // As many slop-sink risers as the floor with the most has dwellings: 3, 45, and the most the
    // floor table holds, 9,999 of each of its three uses.
    for (const int dwellings : {3, 45, 29'997}) {
        p.SuryoTbl[SuryoYotoMen][17] = dwellings;
        page->setFixture31(8, 1, "8201 ｽﾛｯﾌﾟｼﾝｸ");
        EXPECT_EQ(page->c.ComboSnc, dwellings);
    }
    page->setFixture31(8, 1, "");
    EXPECT_EQ(page->c.ComboSnc, 0);

    // A fixture picked and put back (above) marks nothing; two fixtures swapped do: the cells are
    // compared one by one, where a sum of their codes would stay as it was.
    page->selectTab(tabKoji);
    EXPECT_EQ(page->marks(), 0);
    page->selectTab(tabJuko);
    const std::string a = page->MutiMOGrid31.cell(2, 1), b = page->MutiMOGrid31.cell(4, 1);
    ASSERT_NE(a, b);
    page->setFixture31(2, 1, b);
    page->setFixture31(4, 1, a);
    page->selectTab(tabKoji);
    EXPECT_EQ(page->marks(), 1);
    page->selectTab(tabJuko);
    page->setFixture31(2, 1, "7111 暖房便座 A");
    page->selectTab(tabKoji);
    EXPECT_EQ(page->marks(), 2);

    page->MutiMOGrid32bMouseDown(2, 1);
    EXPECT_TRUE(page->grid32bEditable);
    page->MutiMOGrid32bMouseDown(1, 1);
    EXPECT_FALSE(page->grid32bEditable);
}

TEST_F(EiseiPageTest, OfficeFixturesTotalsTransferAndToiletVentilation) {
    sample(UseJimusho);
    GridData& g = page->MutiMOGrid33;
    const int r = 1;
    for (int col : {2, 3, 5, 6, 8, 10, 11, 13, 15}) g.setCell(col, r, "0");
    p.MutiMOGrid43.setCell(1, r, "1");
    p.MutiMOGrid43.setCell(2, r, "10");
    page->MutiMOGrid33SetEditText(2, r, "2");
    page->MutiMOGrid33SetEditText(3, r, "1");
    page->MutiMOGrid33SetEditText(8, r, "2");
    page->MutiMOGrid33SetEditText(10, r, "1");
    page->MutiMOGrid33SetEditText(11, r, "1");
    EXPECT_EQ(p.MutiMOGrid43.cell(3, r), "425");  // a = 17 m2, 2.5 m, 10 changes, 1 toilet
    EXPECT_EQ(p.MutiMOGrid43.cell(0, r), p.MutiMOGrid2.cell(0, r));
    // The wheelchair count alone runs nothing.
    const std::string k5 = page->c.SaNumK[5];
    page->MutiMOGrid33SetEditText(13, r, "7");
    EXPECT_EQ(page->c.SaNumK[5], k5);
    page->MutiMOGrid33SetEditText(15, r, "0");
    EXPECT_NE(page->c.SaNumK[5], k5);

    // A transfer of an empty edit clears the column on every floor.
    page->setEditK(3, "");
    page->BtnKClick(3);
    for (int row = 1; row < g.rowCount(); ++row) EXPECT_EQ(g.cell(7, row), "");
    page->setEditK(1, "8511 洋風便器");
    page->BtnKClick(1);
    for (int row = 1; row < g.rowCount(); ++row) EXPECT_EQ(g.cell(1, row), "8511 洋風便器");
    EXPECT_EQ(page->pickModeAt33(9, 1), 33);
    EXPECT_EQ(page->pickModeAt33(10, 1), 0);
}

TEST(PageFrame, ChecksumsAndGridCopies) {
    GridData g(3, 3);
    g.setCell(1, 1, "7112 洗浄便座 B");
    g.setCell(2, 2, "12a");
    EXPECT_EQ(leadingIntSum(g, 1, 2), 7124);
    g.setCell(1, 2, "2147483647");
    EXPECT_THROW(leadingIntSum(g, {1, 2}), std::overflow_error);

    GridData to(3, 5);
    to.column(0).setCaption("page caption");
    copyGridRows(g, to);
    EXPECT_EQ(to.rowCount(), 3);
    EXPECT_EQ(to.cell(2, 2), "12a");
    EXPECT_EQ(to.column(0).caption, "page caption");

    EXPECT_EQ(editInt(""), 0);
    EXPECT_EQ(editInt("42"), 42);
    EXPECT_THROW(editInt("4x"), std::invalid_argument);
}

// ---- hot water and gas ------------------------------------------------------------------------

namespace {
int rowOf(const GridData& g, const std::string& first) {
    for (int r = 1; r < g.rowCount(); ++r)
        if (g.cell(0, r) == first) return r;
    return -1;
}
}  // namespace

TEST_F(EiseiPageTest, AllElectricHeaterSetsTheDwellingContract) {
    sample(UseJutaku);
    const int r = rowOf(page->MutiMOGrid36, "3LDK住戸");
    ASSERT_GT(r, 0);
    struct Case {
        int area;  // total area of the type's dwellings (10 dwellings)
        const char* contract;
    } cases[] = {{700, "9KVA (全電化)"},
                 {400, "7KVA (全電化)"},
                 {500, "7KVA (全電化)"},
                 {2000, "14KVA (全電化)"}};
    for (const Case& k : cases) {
        p.SuryoTbl[SuryoYotoSu][2] = 10;
        p.SuryoTbl[SuryoYotoMen][2] = k.area;
        page->setHeater36(r, "9043 電気温水器 460L", true);
        EXPECT_EQ(p.MutiMOGrid51b.cell(G51b_Sinya, r), "5.6");
        EXPECT_EQ(p.MutiMOGrid51b.cell(G51b_Amp, r), k.contract) << k.area;
        EXPECT_EQ(p.MutiMOGrid36.cell(2, r),
                  "9043 電気温水器 460L");  // copied into the main grid at once
    }
    // A gas heater empties the midnight power and leaves the contract.
    page->setHeater36(r, "9032 24号ｵｰﾄ", true);
    EXPECT_EQ(p.MutiMOGrid51b.cell(G51b_Sinya, r), "");
    EXPECT_EQ(p.MutiMOGrid51b.cell(G51b_Amp, r), "14KVA (全電化)");
    // A cancelled pick still runs the rule: the page grid reaches the main grid.
    page->MutiMOGrid36.setCell(1, r, "3");
    page->setHeater36(r, "", false);
    EXPECT_EQ(p.MutiMOGrid36.cell(1, r), "3");
}

// The heater grid has no management-room row, so its rows and the dwelling grid's part ways after
// the dwellings: a heater reaches the dwelling grid's row of its own type.
TEST_F(EiseiPageTest, HeaterReachesTheDwellingRowOfItsOwnType) {
    sample(UseJutaku);
    GridData& g36 = page->MutiMOGrid36;
    g36.setRowCount(4);
    g36.setRow(1, {"4LDK住戸", "10", "9032 24号ｵｰﾄ", "玄関側ＭＢ内"});
    g36.setRow(2, {"3LDK住戸", "20", "9032 24号ｵｰﾄ", "玄関側ＭＢ内"});
    g36.setRow(3, {"集会室", "1", "", ""});
    GridData& g51b = p.MutiMOGrid51b;
    g51b.setRowCount(5);
    const char* const types[] = {"4LDK住戸", "3LDK住戸", "管理室", "集会室"};
    const char* const amps[] = {"60A", "60A", "30A", "60A"};
    for (int i = 0; i < 4; ++i) {
        for (int col = 0; col < g51b.colCount(); ++col) g51b.setCell(col, i + 1, "");
        g51b.setCell(G51b_Madori, i + 1, types[i]);
        g51b.setCell(G51b_Kosu, i + 1, "1");
        g51b.setCell(G51b_Amp, i + 1, amps[i]);
    }
    page->setHeater36(3, "9042 ｴｺｷｭｰﾄ 460L", true);
    EXPECT_EQ(g51b.cell(G51b_Amp, 4), "7KVA (全電化)");  // 集会室
    EXPECT_EQ(g51b.cell(G51b_Sinya, 4), "4.6");
    EXPECT_EQ(g51b.cell(G51b_Amp, 3), "30A");  // 管理室 as it was
    EXPECT_EQ(g51b.cell(G51b_Sinya, 3), "");
    // The trunk feeders follow the all-electric type.
    EXPECT_EQ(p.ZenDenka, 0);  // a meeting room is not a dwelling
    EXPECT_EQ(p.SinyaDen, 1);
    // A type the dwelling grid does not list changes nothing there.
    g36.setCell(0, 3, "店舗");
    const GridData before = g51b;
    page->setHeater36(3, "9043 電気温水器 460L", true);
    EXPECT_EQ(g51b, before);
}

// A heater's count reaches what the heater drives as its choice does, at once: the project's
// heater grid, the lighting load (nine more heaters of 3,000 W are 27 kW) and the trunk feeders,
// which are then those the project makes.
TEST_F(EiseiPageTest, AHeatersCountReachesTheLoadsItDrives) {
    sample(UseJimusho);
    const int r = 2;
    page->MutiMOGrid36SetEditText(1, r, "1");
    page->setHeater36(r, "9067 電気式 100㍑(床置)", true);
    const int lighting = p.DenkiRec.DenKW;
    const GridData feeders = p.MutiMOGrid55;
    page->MutiMOGrid36SetEditText(1, r, "10");
    EXPECT_EQ(p.MutiMOGrid36.cell(1, r), "10");
    EXPECT_EQ(p.DenkiRec.DenKW, lighting + 27);
    EXPECT_NE(p.MutiMOGrid55, feeders);
    Project made = p;
    MakeKansenJim(made);
    EXPECT_EQ(p.MutiMOGrid55, made.MutiMOGrid55);
    EXPECT_EQ(p.DenkiRec.DenKW, made.DenkiRec.DenKW);
}

TEST_F(EiseiPageTest, HeaterCountsDriveTheHotWaterAndGasItems) {
    sample(UseJutaku);
    ASSERT_TRUE(page->c.Ck04_Kyuto);
    for (int r = 1; r < page->MutiMOGrid36.rowCount(); ++r)
        page->MutiMOGrid36SetEditText(1, r, "0");
    EXPECT_FALSE(page->c.Ck04_Kyuto);
    EXPECT_FALSE(page->c.Ck05_Gas);  // no gas load left
    EXPECT_FALSE(page->tabVisible(tabKyuto));
    EXPECT_EQ(page->c.SaNmGasRyo, "0");
}

TEST_F(EiseiPageTest, GasFiguresTypedAndTheRate) {
    sample(UseJutaku);
    page->SaNmGasRyoJChange("46100");
    EXPECT_EQ(page->c.SaNmGasRyo, "11013");
    page->SaNmGasRyoJChange("3");
    EXPECT_EQ(page->c.SaNmGasRyo, "11013");
    page->SaNmGasRyoChange("10000");
    EXPECT_EQ(page->c.SaNmGasRyoJ, "41860");
    page->c.SaNmGasRitu = "";
    page->SaNmGasRituExit();
    EXPECT_EQ(page->c.SaNmGasRitu, "5");
    page->c.SaNmGasRitu = "250";
    page->SaNmGasRituExit();
    EXPECT_EQ(page->c.SaNmGasRitu, "100");
    const GasHeaterLoad g = gasHeaterLoad(page->MutiMOGrid36);
    EXPECT_EQ(page->c.SaNmGasRyo, std::to_string(g.load));  // 100 % of the load
    // The computed figures agree with the automatic setting's on the same heaters.
    page->CalcGasRyo();
    EXPECT_EQ(page->c.SaNmGasRyo, std::to_string(p.KyuhaiRec.GasRyo));
    EXPECT_EQ(page->c.ComboGMkoKei, p.KyuhaiRec.GHikiKei);
}

// ---- fire fighting
// --------------------------------------------------------------------------------

TEST_F(EiseiPageTest, HydrantAndStandpipeRiserRules) {
    sample(UseJutaku);
    ASSERT_EQ(p.outline.Et_Gkai, "0");
    GridData& g = page->MutiMOGridBou;
    ASSERT_GE(g.rowCount(), 5);
    g.setCell(1, 1, "1");
    g.setCell(1, 2, "");
    g.setCell(1, 3, "1");
    page->ComboXkeitoChange(1);
    EXPECT_EQ(g.cell(1, 1), "2");
    EXPECT_EQ(g.cell(1, 2), "");   // an empty cell is left alone
    EXPECT_EQ(g.cell(1, 3), "1");  // 3F upwards unchanged
    page->ComboXSkeitoChange(2);
    EXPECT_EQ(g.cell(2, 2), "");
    for (int r = 3; r < g.rowCount(); ++r) EXPECT_EQ(g.cell(2, r), "3") << r;
    // The box total follows the list, and the pump flow the total.
    EXPECT_EQ(page->c.SaNmXbox1, std::to_string(pages::leadingIntSum(g, 1, 2)));
    EXPECT_EQ(page->c.CmbBox_Xryo, 3);

    for (int r = 1; r < g.rowCount(); ++r) g.setCell(1, r, ""), g.setCell(2, r, "");
    g.setCell(1, 1, "1");
    page->c.ComboXhosiki = 0;
    page->ComboXkeitoChange(0);
    EXPECT_EQ(page->c.SaNmXbox1, "1");
    EXPECT_EQ(page->c.CmbBox_Xryo, 2);  // one box: 150 L/min
}

TEST_F(EiseiPageTest, FirePumpRowOfThePowerList) {
    sample(UseJutaku);
    page->setWorkItem(&EiseiControls::Ck06_oNai, true);
    struct Case {
        const char* kw;
        const char* units;
    } cases[] = {{"0.1", "0"}, {"0.11", "1"}, {"3.7", "1"}};
    for (const Case& k : cases) {
        page->c.SaNmXkw = k.kw;
        page->SetDoryokuShoka();
        EXPECT_EQ(p.MutiMOGrid54.cell(G54_Su, 4), k.units) << k.kw;
    }
    page->setWorkItem(&EiseiControls::Ck06_oNai, false);
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_Su, 4), "0");
    // A typed head selects the pump again.
    page->setWorkItem(&EiseiControls::Ck06_oNai, true);
    page->CmbBox_XryoChange(3);
    page->SaNmXyoteiChange("45");
    EXPECT_EQ(p.XPumpCode, 3244);
    EXPECT_EQ(page->c.SaNmXkw, "3.7");
    EXPECT_TRUE(page->c.SaNmXyoteiHint.empty());
}

// The power list's fire-pump row shows the pump's power as step ③ holds it: where no pump fits
// the flow and head, "0.0" as the pump table writes it, with no unit; a head each side of the last
// band of each flow. Opened again, the page holds the same text, and the row as the setting or an
// open writes it from the record is the same row.
TEST_F(EiseiPageTest, TheFirePumpRowShowsThePowerAsStep3HoldsIt) {
    sample(UseJutaku);
    page->setWorkItem(&EiseiControls::Ck06_oNai, true);
    struct Case {
        int flowIndex;
        const char* head;
        int code;
        const char* kw;
        const char* units;
        const char* total;
    } cases[] = {
        {0, "110", 3271, "7.5", "1", "7.5"}, {0, "111", 3310, "0.0", "0", "0"},
        {1, "110", 3272, "7.5", "1", "7.5"}, {1, "111", 3310, "0.0", "0", "0"},
        {2, "128", 3276, "15", "1", "15"},   {2, "129", 3310, "0.0", "0", "0"},
        {3, "128", 3277, "15", "1", "15"},   {3, "129", 3310, "0.0", "0", "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.flowIndex) + " " + k.head);
        page->CmbBox_XryoChange(k.flowIndex);
        page->SaNmXyoteiChange(k.head);
        EXPECT_EQ(p.XPumpCode, k.code);
        EXPECT_EQ(page->c.SaNmXkw, k.kw);
        EXPECT_EQ(p.MutiMOGrid54.cell(G54_KW, 4), k.kw);
        EXPECT_EQ(p.MutiMOGrid54.cell(G54_Su, 4), k.units);
        EXPECT_EQ(p.MutiMOGrid54.cell(G54_KWKei, 4), k.total);
        page->commit(false);
        const GridData list = p.MutiMOGrid54;
        EiseiPage again(p, zaiMLookup(*dm), ui);
        again.copyIn();
        EXPECT_EQ(again.c.SaNmXkw, k.kw);
        SetShokaPumpRow(p);
        EXPECT_TRUE(p.MutiMOGrid54 == list);
        EXPECT_TRUE(firePumpRowDerivedAgain(p).empty());
        EXPECT_TRUE(p.MutiMOGrid54 == list);
    }
}

TEST_F(EiseiPageTest, PageFireLayoutEqualsTheAutomaticOne) {
    sample(UseJutaku);
    page->CalcShoka();
    EXPECT_EQ(page->c.SaNmXbox1, std::to_string(p.KyuhaiRec.XBox));
    EXPECT_EQ(page->c.ComboXkeito, p.KyuhaiRec.XKeito);
    EXPECT_EQ(page->c.SaNmXyotei, std::to_string(p.KyuhaiRec.XYotei));
    for (int r = 1; r < p.MutiMOGridBou.rowCount(); ++r) {
        EXPECT_EQ(page->MutiMOGridBou.cell(1, r), p.MutiMOGridBou.cell(1, r)) << r;
        EXPECT_EQ(page->MutiMOGridBou.cell(2, r), p.MutiMOGridBou.cell(2, r)) << r;
    }
    EXPECT_NE(page->c.SaNmXyoteiHint.find("揚程の余裕率 1.1"), std::string::npos);
}

// The page lays the fire fighting out by its own check boxes and hydrant system, whatever the
// record holds: without the page's hydrants no hydrant box is counted, without its standpipe no
// outlet box; the second system takes 70 or 140 L/min, the first 150 or 300.
TEST_F(EiseiPageTest, PageFireLayoutFollowsThePageSwitchesAndSystem) {
    sample(UseJutaku);
    ASSERT_GE(leadingInt(p.outline.Et_Ukai), 3);
    struct Case {
        bool oNai, ren;
        int system;
        bool boxes, outlets;
        int flowIndexLow, flowIndexHigh;
    } cases[] = {
        {true, false, 0, true, false, 3, 3},
        {false, true, 0, false, true, 2, 2},
        {true, true, 1, true, true, 1, 1},
        {false, false, 1, false, false, 0, 0},
    };
    for (const Case& k : cases) {
        p.KyuhaiRec.CkONai = !k.oNai;
        p.KyuhaiRec.CkRen = !k.ren;
        p.KyuhaiRec.XHosiki = 1 - k.system;
        page->c.Ck06_oNai = k.oNai;
        page->c.Ck07_Ren = k.ren;
        page->c.ComboXhosiki = k.system;
        page->CalcShoka();
        const std::string where =
            std::to_string(k.oNai) + std::to_string(k.ren) + " system " + std::to_string(k.system);
        EXPECT_EQ(leadingInt(page->c.SaNmXbox1) > 0, k.boxes) << where;
        EXPECT_EQ(leadingInt(page->c.SaNmXSbox10) > 0, k.outlets) << where;
        EXPECT_GE(page->c.CmbBox_Xryo, k.flowIndexLow) << where;
        EXPECT_LE(page->c.CmbBox_Xryo, k.flowIndexHigh) << where;
    }
}

TEST_F(EiseiPageTest, FailedPumpLookUpSaysWhatFailedAndLeavesTheTextsEmpty) {
    sample(UseJutaku);
    // A master without the code, and a master file damaged since the start: the line says which.
    struct Case {
        bool damaged;
        const char* line;
    } cases[] = {{false, "材料ﾌｧｲﾙ Code=3143 が見つかりません"},
                 {true, "材料ﾌｧｲﾙ Code=3143 で読込みｴﾗｰ"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        MasterLookup lookup = [](int) { return std::optional<MasterItem>(); };
        if (c.damaged) {
            dm->CloseZaiM();
            std::ofstream(root / kDataFolder / "ZairyoML.cds", std::ios::trunc)
                << "garbage that is not a table file, not at all.........";
            lookup = zaiMLookup(*dm);
        }
        EiseiPage failing(p, lookup, ui);
        failing.copyIn();
        ui.failureLists.clear();
        failing.CombHosikiChange(2);
        failing.c.SaNmYosui = "249";
        failing.SaNmYoteiChange("45");
        ASSERT_FALSE(ui.failureLists.empty());
        EXPECT_EQ(ui.failureLists.back(), std::vector<std::string>{c.line});
        EXPECT_EQ(failing.c.Edit_Pump, "");
        EXPECT_EQ(failing.c.SaNmKw, "3.7");  // the selection goes on
    }
}

TEST_F(EiseiPageTest, AfterACopyBackForASaveTheShownTabStillNoticesEdits) {
    sample(UseJutaku);
    page->selectTab(tabJuko);
    page->commit(true);
    EXPECT_EQ(page->marks(), 0);
    page->setFixture31(2, 1, "7111 暖房便座 A");
    page->commit(false);
    EXPECT_EQ(page->marks(), 1);
    EXPECT_EQ(p.MutiMOGrid31.cell(2, 1), "7111 暖房便座 A");
}

namespace {

// What the sanitary page shows: its controls and its six grids.
struct EiseiShown {
    EiseiControls c;
    std::array<GridData, 6> grids;
};
constexpr const char* kEiseiGridNames[6] = {"MutiMOGrid31", "MutiMOGrid32b", "MutiMOGrid33",
                                            "MutiMOGrid34", "MutiMOGrid36",  "MutiMOGridBou"};
EiseiShown shownBy(const EiseiPage& e) {
    return {e.c,
            {e.MutiMOGrid31, e.MutiMOGrid32b, e.MutiMOGrid33, e.MutiMOGrid34, e.MutiMOGrid36,
             e.MutiMOGridBou}};
}
std::vector<std::string> shownDiff(const EiseiShown& e, const EiseiShown& a) {
    std::vector<std::string> out = ravelo::testing::fieldDiff(e.c, a.c, "c.");
    for (std::size_t i = 0; i < e.grids.size(); ++i)
        ravelo::testing::gridDiff(kEiseiGridNames[i], e.grids[i], a.grids[i], out);
    return out;
}

// The hints of the water-supply sizing on the housing sample (160 equivalent persons, 246 L/min;
// static height Round(26.1 + 6) = 32 m, pipe run Round(34 + 26.1) = 60 m).
constexpr const char* kFlowHint =
    " 【計算 関連値】 ※給水量 246㍑/分 ≒ 8.2078×換算人数(160)＾0.67  "
    "(BL基準による給水量算出法を変形し､かつ1住戸を3LDK(3.5人相当)とし計算)";

}  // namespace

// Each rule of the page, run on the housing sample, changes just the controls and grids it shows
// and the project values it writes at once (the record follows at the release), each against
// what they were before. The sample: 9 floors of 2.9 m, long side 34 m, site 2000 m2, 3500 m2 of
// legal floor area, 40 m3 a day, pump direct supply with unit 3133 (2.2 kW, 2 units on the power
// list), 5 supply risers, 43 dwellings with 24号 heaters, one hydrant on each floor, fire pump
// 5.5 kW; power list 17.4 kW, lighting 18 kW.
TEST_F(EiseiPageTest, EachRuleChangesJustWhatItShowsAndWrites) {
    using ravelo::testing::feedersOf;
    struct Case {
        const char* what;
        std::function<void(EiseiPage&)> act;
        std::function<void(EiseiControls&, std::array<GridData, 6>&)> shows;
        std::function<void(Project&)> writes;
    };
    // The power list's totals after a pump row changed: the sum, the power load (the sum from
    // 5 W/m2, 17.5 kW, up; under it reckoned at 5.5 W/m2, 19 kW, as the load estimate of the
    // automatic setting reckons it), its W/m2 and the total load with the lighting; the power load
    // is the rules' proposal.
    auto powerTotals = [](Project& q, double sum, int kw, int wm2) {
        q.DenkiRec.DouYouryou = sum;
        q.DenkiRec.DouKW = kw;
        q.proposals.propose(kProposedPowerKW, std::to_string(kw));
        q.DenkiRec.DouWm2 = wm2;
        q.DenkiRec.KeiKW = q.DenkiRec.DenKW + kw;
        feedersOf(q);
    };
    const std::vector<Case> cases = {
        // A booster set counts 15 m of mains pressure (head 25 m), the service bore follows the
        // flow (75A), the unit for 25 m and 246 L/min is 3814; the power list is totalled again:
        // 17.4 kW, under 5 W/m2, keeps the 19 kW the load estimate reckoned.
        {"booster pumps on the main", [](EiseiPage& e) { e.CombHosikiChange(1); },
         [](EiseiControls& c, auto&) {
             c.CombHosiki = 1;
             c.GpBoxJSuisoVisible = false;
             c.SaNmYotei = "25";
             c.SaNmYoteiHint =
                 " 【計算 関連値】 ※揚程 25m，実揚程:32m，想定配管実長:60m，継手相当長(50%)，"
                 "摩擦損失(0.5 kPa/m)，本管想定圧力(150 kPa)， 揚程の余裕率1.1";
             c.SaNmYosuiHint = kFlowHint;
             c.CombHikiKei = 6;
             c.Edit_Pump = "直結増圧 40A 2.2kw";
         },
         [&](Project& q) {
             q.YoteiCalc = 25;
             q.SuryoTbl[SuryoKyusui2][18] = 3814;
             q.MutiMOGrid54.setCell(G54_Mei, 1, "増圧ﾎﾟﾝﾌﾟﾕﾆｯﾄ     ");
             powerTotals(q, 17.4, 19, 5);
         }},
        // An elevated tank adds 6 m (head 46 m); unit 3043, 65 mm and 5.5 kW: 2 units and 11 kW
        // on the power list, 24 kW in all.
        {"gravity supply with an elevated tank", [](EiseiPage& e) { e.CombHosikiChange(3); },
         [](EiseiControls& c, auto&) {
             c.CombHosiki = 3;
             c.GpBoxKSuisoVisible = true;
             c.SaNmYotei = "46";
             c.SaNmYoteiHint =
                 " 【計算 関連値】 ※揚程 46m，実揚程:32m，想定配管実長:60m，継手相当長(50%)，"
                 "摩擦損失(0.5 kPa/m)， 揚程の余裕率1.1";
             c.SaNmYosuiHint = kFlowHint;
             c.Edit_Pump = "渦巻 65A 5.5kw ×2台";
             c.Edit_Pump0 = "揚水ﾎﾟﾝﾌﾟ";
             c.SaNmKei = "65";
             c.SaNmKw = "5.5";
         },
         [&](Project& q) {
             q.YoteiCalc = 46;
             q.SuryoTbl[SuryoKyusui2][18] = 3043;
             q.MutiMOGrid54.setRow(1, {"揚水ﾎﾟﾝﾌﾟ             ", "5.5", "2", "11"});
             powerTotals(q, 24, 24, 7);
         }},
        // The pump in the basement adds a waste-water pump set, once.
        {"supply pump in the basement", [](EiseiPage& e) { e.CombBasyoChange(2); },
         [](EiseiControls& c, auto&) {
             c.CombBasyo = 2;
             c.ComboYusuiP = 1;
         },
         [](Project& q) { q.ChikaPumpFlg = 0; }},
        {"separate soil and waste stacks", [](EiseiPage& e) { e.ComboHoSiki99Change(1); },
         [](EiseiControls& c, auto&) {
             c.ComboHoSiki99 = 1;
             c.Label70Enabled = false;
             c.Label73Enabled = c.Label74Enabled = true;
         },
         nullptr},
        // L = Ceil(sqrt(2000)) = 45: 45 + 34 = 79 m and Ceil(45 / 10) + 2 x 5 risers = 15.
        {"outdoor drainage by the inspection chambers",
         [](EiseiPage& e) { e.ComboHosikiOutChange(1); },
         [](EiseiControls& c, auto&) {
             c.ComboHosikiOut = 1;
             c.SaNmOsNaga = "79";
             c.SaNmOsMas = "15";
         },
         nullptr},
        {"existing public basin", [](EiseiPage& e) { e.ComboKoMasChange(1); },
         [](EiseiControls& c, auto&) {
             c.ComboKoMas = 1;
             c.KoMasCostEnabled = false;
         },
         nullptr},
        // Two sets of 2.2 kW sewage pumps, two pumps a set: 8.8 kW, 26.2 kW in all.
        {"sewage pumps", [](EiseiPage& e) { e.ComboOsuiPChange(2); },
         [](EiseiControls& c, auto&) { c.ComboOsuiP = 2; },
         [&](Project& q) {
             q.MutiMOGrid54.setCell(G54_Su, 3, "4");
             q.MutiMOGrid54.setCell(G54_KWKei, 3, "8.8");
             powerTotals(q, 26.2, 26, 7);
         }},
        // LPG for 2,322,000 kcal/h at 20 % over 9 floors (40 %): the service 19 m3/h over
        // 45 + 28 + 13 m, 48 mm (50A); each of 5 risers 8 m3/h over 41 m, 29 mm (32A).
        {"LPG", [](EiseiPage& e) { e.ComboGasSyuChange(1); },
         [](EiseiControls& c, auto&) {
             c.ComboGasSyu = 1;
             c.ComboGMkoKei = 4;
             c.ComboGkoKei = 2;
         },
         nullptr},
        // Without hydrants (the standpipe stays): no hydrant boxes, 150 L/min, head
        // Round((41 + 2 + 17) x 1.1) = 66 m, unit 3253 (3.7 kW) counted with 0 units, so the list
        // falls to 11.9 kW, under 5 W/m2 (power load 19 kW at 5.5 W/m2); receiver "10L", no
        // emergency unit.
        {"hydrants off", [](EiseiPage& e) { e.setWorkItem(&EiseiControls::Ck06_oNai, false); },
         [](EiseiControls& c, std::array<GridData, 6>& g) {
             c.Ck06_oNai = false;
             c.GroupBoxXVisible = false;
             c.SaNmXbox1 = "0";
             c.CmbBox_Xryo = 2;
             c.SaNmXyotei = "66";
             c.Edit_Xpump = "認定品 40A 3.7kw";
             c.SaNmXkw = "3.7";
             g[5].setCell(1, 1, "");
             g[5].setCell(1, 2, "");
         },
         [&](Project& q) {
             q.XPumpCode = 3253;
             q.SuryoTbl[SuryoShoka][3] = 0;
             q.MutiMOGrid54.setRow(4, {q.MutiMOGrid54.cell(G54_Mei, 4), "3.7", "0", "0"});
             q.DenkiRec.KahoJuki = 4;
             q.DenkiRec.KeihoKind = 0;
             powerTotals(q, 11.9, 19, 5);
         }},
    };
    for (const Case& k : cases) {
        sample(UseJutaku);
        const EiseiShown before = shownBy(*page);
        const Project projectBefore = p;
        k.act(*page);
        EiseiShown expected = before;
        k.shows(expected.c, expected.grids);
        Project written = projectBefore;
        if (k.writes) k.writes(written);
        // A rule that writes a pump row of the power list records the row it wrote.
        for (const int row : {1, 4})
            if (const auto made = powerRowMade(written.proposals, row);
                made && p.MutiMOGrid54.cell(G54_KW, row) != (*made)[0])
                powerRowProposed(
                    written.proposals, row,
                    {p.MutiMOGrid54.cell(G54_KW, row), p.MutiMOGrid54.cell(G54_Su, row)});
        const std::vector<std::string> shown = shownDiff(expected, shownBy(*page));
        EXPECT_TRUE(shown.empty()) << k.what << ravelo::testing::diffLines(shown);
        const std::vector<std::string> wrote = ravelo::testing::projectDiff(written, p);
        EXPECT_TRUE(wrote.empty()) << k.what << ravelo::testing::diffLines(wrote);
    }
}

// What the water-use list and the tanks take as they are typed, so that the daily use, the tanks
// and the peak flow stay within their fields (daily use 99,999 m3, flow 99,999 L/min): the other
// rows emptied, one row of 250 L a person (housing) takes Ceil(p x 250 / 1000) <= 99,999, p <=
// 399,996; one of 75 L (offices, flow W x 7.2917 within 99,999 up to W = 13,714 m3) takes p x 75
// <= 13,714,000, p <= 182,853. A tank takes at most the daily use shown, the share 1 that the
// largest daily use keeps within its field.
TEST_F(EiseiPageTest, TheWaterUseListAndTheTanksTakeWhatKeepsTheirFiguresInTheirFields) {
    const struct {
        int use;
        const char* litres;
        std::int64_t persons;
    } cases[] = {{UseJutaku, "250", 399996}, {UseJimusho, "75", 182853}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.use);
        sample(c.use);
        GridData& g = page->MutiMOGrid34;
        for (int r = 2; r < g.rowCount(); ++r)
            for (int col : {1, 2, 3}) g.setCell(col, r, "");
        page->MutiMOGrid34SetEditText(2, 1, c.litres);
        EXPECT_EQ(page->waterUseCellMax(1, 1), c.persons);
        page->MutiMOGrid34SetEditText(1, 1, "40");
        EXPECT_EQ(page->waterUseCellMax(1, 1), c.persons);
    }
    sample(UseJutaku);
    page->c.SaNmSuiryo = "40";
    EXPECT_EQ(page->fieldMax("SaNmJusui"), 40);
    EXPECT_EQ(page->fieldMax("SaNmKoka"), 40);
    // The simultaneous-use rate keeps the gas use within 1,999,999,999 kJ/h: 1,000,000,000 kcal/h
    // at 47 % is 470,000,000 kcal/h, 1,967,420,000 kJ/h; at 48 % 2,009,280,000.
    EXPECT_EQ(gasRateMax(1'000'000'000), 47);
    EXPECT_EQ(gasRateMax(477'783'086), 100);
}

// Every number field of step ③ has its limit in the one table; a name the table does not list is
// a programming error, never a field of nine figures. The pumps' bores are not read from the file
// but derived again with their pumps by the open: a bore of four figures gives way to the table's.
TEST_F(EiseiPageTest, EveryNumberFieldHasItsLimitAndAnotherNameIsAnError) {
    EXPECT_THROW(eiseiFieldMax("SaNmUnlisted"), std::logic_error);
    sample(UseJutaku);
    EXPECT_EQ(projectValueFault(p), "");
    for (int TKyuhai::*bore : {&TKyuhai::PumpKei, &TKyuhai::XPumpKei}) {
        Project q = p;
        q.KyuhaiRec.*bore = 1000;
        EXPECT_EQ(projectValueFault(q), "");
        fireValuesDerivedAgain(q);
        EXPECT_EQ(q.KyuhaiRec.*bore, p.KyuhaiRec.*bore);
    }
}

// A heater too large for its row's count is refused where it is chosen, naming the most the row
// takes with it; the button that writes one heater into every row names the row it refuses.
TEST_F(EiseiPageTest, AHeaterTooLargeForItsRowsCountIsRefused) {
    sample(UseJutaku);
    GridData& g = page->MutiMOGrid36;
    // An electric heater burns no gas: its row takes 99,999.
    page->setHeater36(1, "9061 電気式 20㍑(壁掛)", true);
    g.setCell(1, 1, "99999");
    page->MutiMOGrid36SetEditText(1, 1, "99999");
    // 99,999 heaters of 24 go are 5,399,946,000 kcal/h, beyond what the gas use holds.
    const std::string refusal = page->heaterRefusal(1, "9032 24号ｵｰﾄ");
    EXPECT_TRUE(refusal.starts_with("この機種では台数が多すぎます (")) << refusal;
    EXPECT_EQ(page->heaterRefusal(2, "9032 24号ｵｰﾄ"), "");
    page->c.EditH1 = "9032 24号ｵｰﾄ";
    EXPECT_TRUE(page->BtnH1Refusal().starts_with(g.cell(0, 1) + ": この機種では台数が多すぎます ("))
        << page->BtnH1Refusal();
}

// The power list's fire-pump row edited by the user on ⑤ (two units) stays while step ③ chooses
// the same pump again (the head typed again), and is replaced by the row of another pump (a higher
// head), each value replaced said on ⑤ from what the user had.
TEST_F(EiseiPageTest, APumpRowTheUserEditedStaysUntilAnotherPumpIsChosen) {
    sample(UseJutaku);
    page->setWorkItem(&EiseiControls::Ck06_oNai, true);
    page->CmbBox_XryoChange(3);
    page->SaNmXyoteiChange("45");
    ASSERT_EQ(p.MutiMOGrid54.cell(G54_KW, 4), "3.7");
    ASSERT_EQ(p.MutiMOGrid54.cell(G54_Su, 4), "1");
    p.MutiMOGrid54.setCell(G54_Su, 4, "2");  // as ⑤ leaves it
    page->SaNmXyoteiChange("45");
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_Su, 4), "2");
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_KWKei, 4), "7.4");
    EXPECT_EQ(p.FeedersReplaced, "");
    page->SaNmXyoteiChange("80");
    const std::string kw = page->c.SaNmXkw;
    ASSERT_NE(kw, "3.7");
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_KW, 4), kw);
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_Su, 4), "1");
    EXPECT_EQ(p.FeedersReplaced, "※ 動力 消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ(基) の kW を「3.7」から「" + kw +
                                     "」に、台数 を「2」から「1」に変えました (③ "
                                     "で消火ﾎﾟﾝﾌﾟを選び直したため)。");
    // The rule's row is the rules' again: the next choice writes it without a word.
    p.FeedersReplaced.clear();
    page->SaNmXyoteiChange("45");
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_KW, 4), "3.7");
    EXPECT_EQ(p.FeedersReplaced, "");
}
