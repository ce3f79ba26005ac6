// End to end: a new project of each building use, then the chain run when the floor step is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/autoset/autoset.h"
#include "core/model/outline_steps.h"
#include "core/model/project.h"
#include "core/pages/eisei_page.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/project_parts.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
namespace fs = std::filesystem;

namespace {

class ChainTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dm = std::make_unique<TDM1>(ui);
        dm->bindAndOpen(root);
    }
    void TearDown() override { dm.reset(); }

    MensekiExitResult leaveFloorStep(Project& p) {
        return Tab2_MensekiExit(p, FloorTableSum(p), zaiMLookup(*dm), ui);
    }

    ravelo::test::DataRoot data;  // a fresh copy of the default data for each test
    fs::path root = data.path();
    RecordingUserInterface ui;
    std::unique_ptr<TDM1> dm;
};

}  // namespace

TEST_F(ChainTest, HousingInitialisationAndChain) {
    Project p;
    ASSERT_TRUE(InitJutaku(p, *dm, ui));
    EXPECT_EQ(p.outline.CmB_yoto, UseJutaku);
    EXPECT_EQ(p.outline.Et_HoMen, "3500.00");
    EXPECT_EQ(p.outline.Label227, "3,500");
    EXPECT_EQ(p.MutiMOGrid1.rowCount(), 10);
    EXPECT_EQ(p.StageFlg[3], 0);
    EXPECT_EQ(p.StageFlg[1], 0);
    EXPECT_EQ(p.KyuhaiRec.Hosiki, 2);
    EXPECT_EQ(p.KyuhaiRec.JZai, 3);
    EXPECT_EQ(p.KyuhaiRec.JZaiCaption, "・住戸内の配管:");
    EXPECT_TRUE(p.KyuhaiRec.CkGas);
    EXPECT_EQ(p.DenkiRec.HikiHou, 1);
    EXPECT_TRUE(p.DenkiRec.IhMon);
    // Pre-filled grids.
    EXPECT_GE(p.MutiMOGrid31.rowCount(), 2);
    EXPECT_EQ(p.MutiMOGrid31.cell(0, 1), "4LDK住戸");  // types in size order
    EXPECT_EQ(p.MutiMOGrid31.cell(0, 2), "3LDK住戸");
    EXPECT_GE(p.MutiMOGrid34.rowCount(), 2);
    EXPECT_GT(p.KyuhaiRec.Suiryo, 0);
    EXPECT_EQ(p.MutiMOGrid36.cell(2, 1).substr(0, 4), "9032");
    EXPECT_GE(p.MutiMOGrid41.rowCount(), 2);
    EXPECT_EQ(p.MutiMOGridBou.rowCount(), 10);
    EXPECT_EQ(p.SuryoTbl[SuryoShoka][0], 65);
    EXPECT_GT(p.KyuhaiRec.GasRyo, 0);
    EXPECT_GT(p.KyuhaiRec.Yosui, 0);
    EXPECT_NE(p.PumpCode, 0);
    // The sample building: nine storeys of 2.9 m on a 13 m short side (see the rule tests).
    EXPECT_EQ(p.XPumpCode, 3254);
    EXPECT_EQ(p.KyuhaiRec.XYotei, 68);
    EXPECT_EQ(p.KyuhaiRec.XPumpMei, "消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ");
    EXPECT_TRUE(ui.failureLists.empty());

    const MensekiExitResult first = leaveFloorStep(p);
    EXPECT_TRUE(first.chainRan);
    EXPECT_FALSE(first.chainFailed);
    EXPECT_FALSE(first.henkoAri);
    EXPECT_EQ(p.StageFlg[3], 1);
    EXPECT_EQ(p.StageFlg[5], 1);
    const GridData& list = p.MutiMOGrid54;
    ASSERT_GE(list.rowCount(), 6);
    EXPECT_EQ(list.cell(0, 4), "消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ(基) ");
    EXPECT_EQ(list.cell(2, 4), "1");
    EXPECT_EQ(list.cell(1, 4), list.cell(3, 4));
    EXPECT_EQ(list.cell(1, 5), "7.5");
    EXPECT_EQ(list.cell(2, 5), "1");
    EXPECT_EQ(list.cell(3, 5), "7.5");
    EXPECT_GT(p.DenkiRec.DouYouryou, 0.0);

    // A second exit without edits runs nothing; an edited floor sum marks the breakdowns.
    p.UchiPiFlag = p.UchiDenFlag = 3;
    const Project before = p;
    const MensekiExitResult second = leaveFloorStep(p);
    EXPECT_FALSE(second.chainRan);
    EXPECT_FALSE(second.henkoAri);
    EXPECT_EQ(p.UchiPiFlag, 3);
    EXPECT_TRUE(p.MutiMOGrid34 == before.MutiMOGrid34);
    const MensekiExitResult edited = Tab2_MensekiExit(p, FloorTableSum(p) - 1, zaiMLookup(*dm), ui);
    EXPECT_TRUE(edited.henkoAri);
    EXPECT_EQ(p.UchiPiFlag, 0);
    EXPECT_EQ(p.UchiDenFlag, 0);

    // A run of the chain makes new proposals: breakdowns made before them are out of date, even
    // when the floor sums did not change.
    p.UchiPiFlag = p.UchiDenFlag = 3;
    p.SettingMadeFrom.reset();
    p.StageFlg[3] = 0;
    const MensekiExitResult rerun = leaveFloorStep(p);
    EXPECT_TRUE(rerun.chainRan);
    EXPECT_FALSE(rerun.henkoAri);
    EXPECT_EQ(p.UchiPiFlag, 0);
    EXPECT_EQ(p.UchiDenFlag, 0);
}

TEST_F(ChainTest, OfficeInitialisationAndChain) {
    Project p;
    ASSERT_TRUE(InitJimusho(p, *dm, ui));
    EXPECT_EQ(p.outline.CmB_yoto, UseJimusho);
    EXPECT_EQ(p.MutiMOGrid2.rowCount(), 7);
    EXPECT_FALSE(p.KyuhaiRec.CkGas);
    EXPECT_EQ(p.KyuhaiRec.JZaiCaption, "・水回りの配管:");
    EXPECT_EQ(p.KyuhaiRec.HaiHosiki, 1);
    EXPECT_EQ(p.KyuhaiRec.DZai, 1);
    EXPECT_EQ(p.DenkiRec.QBBasyo, 2);
    EXPECT_EQ(p.DenkiRec.KaUme, 1);
    EXPECT_EQ(p.MutiMOGrid33.rowCount(), 7);
    EXPECT_EQ(p.MutiMOGrid33.cell(12, 1), "8911 洗浄便座 FV式");
    EXPECT_EQ(p.MutiMOGrid34.rowCount(), 7);
    EXPECT_EQ(p.MutiMOGrid36.rowCount(), 7);
    EXPECT_EQ(p.KyuhaiRec.GasRyo, 0);
    EXPECT_EQ(p.MutiMOGrid42.rowCount(), 7);
    EXPECT_EQ(p.MutiMOGrid44.cell(16, 1), "屋上");
    EXPECT_FALSE(p.KuchoRec.ACText[1].empty());

    const MensekiExitResult r = leaveFloorStep(p);
    EXPECT_TRUE(r.chainRan);
    EXPECT_FALSE(r.chainFailed);
    EXPECT_EQ(p.StageFlg[3], 1);
    EXPECT_EQ(p.MutiMOGrid54.cell(1, 5), "7.5");  // 6 floors x 1990 m2
}

TEST_F(ChainTest, EmergencyAlarmWithoutFireAlarm) {
    Project p;
    ASSERT_TRUE(InitJutaku(p, *dm, ui));
    p.DenkiRec.CkKasai = false;
    leaveFloorStep(p);
    ASSERT_GE(p.SuryoTbl[SuryoYotoSu][17], 50);
    EXPECT_TRUE(p.DenkiRec.CkKeiho);
    EXPECT_TRUE(p.DenkiRec.KeVis);

    p.DenkiRec.CkKasai = true;
    p.SettingMadeFrom.reset();
    p.StageFlg[3] = 0;
    leaveFloorStep(p);
    EXPECT_FALSE(p.DenkiRec.CkKeiho);
    EXPECT_FALSE(p.DenkiRec.KeVis);
}

TEST_F(ChainTest, AFailingChainLeavesTheProjectUnchanged) {
    Project p;
    ASSERT_TRUE(InitJutaku(p, *dm, ui));
    p.outline.Et_Gkai = "x";  // a floor count the rules read strictly
    const Project before = p;
    ui.messages.clear();
    const MensekiExitResult r = leaveFloorStep(p);
    EXPECT_TRUE(r.chainRan);
    EXPECT_TRUE(r.chainFailed);
    ASSERT_EQ(ui.messages.size(), 1u);
    // The reason comes after what failed.
    EXPECT_EQ(ui.messages[0].rfind("各設備の自動設定を実行できませんでした。\n", 0), 0u)
        << ui.messages[0];
    EXPECT_EQ(p.StageFlg[3], 0);
    EXPECT_TRUE(p.MutiMOGrid31 == before.MutiMOGrid31);
    EXPECT_TRUE(p.MutiMOGrid54 == before.MutiMOGrid54);
    EXPECT_TRUE(p.KyuhaiRec == before.KyuhaiRec);
    EXPECT_TRUE(p.DenkiRec == before.DenkiRec);
    EXPECT_EQ(p.SuryoTbl, before.SuryoTbl);
}

// A setting that fails, at its first step or at its last, leaves the project as it was when the
// floor step was shown, but for what was typed on the step. An office with the elevated tank chosen
// on step ③; an area typed on step ② re-derives the floor totals at once (the switches they set,
// the supply method among them, stay as step ③ left them); the setting then fails. Step ③ still
// has the elevated tank and its pump, the floor table keeps the area, and the setting is still
// due: leaving the step again runs it on the typed floors.
TEST_F(ChainTest, AFailedSettingGivesBackWhatTheFloorEditsReDerived) {
    const MasterLookup unreadable = [](int) -> std::optional<MasterItem> {
        throw std::runtime_error("材料マスタを読めません");
    };
    const ChainCheck failingLastStep = [](const Project&) {
        throw std::runtime_error("最後の段階で失敗");
    };
    struct Case {
        const char* where;
        bool atFirstStep;
    } cases[] = {{"first step", true}, {"last step", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Project p;
        ASSERT_TRUE(InitJimusho(p, *dm, ui));
        leaveFloorStep(p);
        {
            pages::EiseiPage eisei(p, zaiMLookup(*dm), ui);
            eisei.copyIn();
            eisei.FormShow();
            ASSERT_TRUE(eisei.selectTab(pages::tabKyusui));
            eisei.CombHosikiChange(3);
            eisei.SaNmYoteiChange("42");
            eisei.commit(false);
        }
        ASSERT_EQ(p.KyuhaiRec.PumpKei, 65);  // a lifting pump of 65A
        const FloorStepVisit visit = floorStepShown(p);
        for (const char* text : {"5", "54", "543"}) {
            p.MutiMOGrid2.setCell(5, 2, text);
            floorGridSetEditText(p, 5, 2, text);
        }
        ASSERT_EQ(p.KyuhaiRec.Hosiki, 3);
        ASSERT_EQ(p.StageFlg[3], 0);

        // The project as shown, with the floor step's own values as typed; both breakdowns out
        // of date, since the floors changed.
        Project expected = *visit.shown;
        expected.MutiMOGrid2 = p.MutiMOGrid2;
        expected.MenGai = p.MenGai;
        expected.outline.G_Homen = p.outline.G_Homen;
        expected.StageFlg = p.StageFlg;
        expected.UchiPiFlag = expected.UchiDenFlag = 0;

        ui.messages.clear();
        const MensekiExitResult r =
            c.atFirstStep ? Tab2_MensekiExit(p, visit, unreadable, ui)
                          : Tab2_MensekiExit(p, visit, zaiMLookup(*dm), ui, failingLastStep);
        EXPECT_TRUE(r.chainFailed);
        EXPECT_TRUE(r.henkoAri);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].rfind("各設備の自動設定を実行できませんでした。\n", 0), 0u);
        EXPECT_TRUE(p == expected) << ravelo::test::differingParts(p, expected);
        EXPECT_EQ(p.KyuhaiRec.Hosiki, 3);
        EXPECT_EQ(p.MutiMOGrid2.cell(5, 2), "543");

        const MensekiExitResult again = Tab2_MensekiExit(p, floorStepShown(p), zaiMLookup(*dm), ui);
        EXPECT_TRUE(again.chainRan);
        EXPECT_FALSE(again.chainFailed);
        EXPECT_EQ(p.StageFlg[3], 1);
        EXPECT_EQ(p.KyuhaiRec.Hosiki, 2);
        EXPECT_EQ(p.KyuhaiRec.PumpKei, 40);  // the pump-direct unit of the same head and flow
    }
}

TEST_F(ChainTest, OpenedProjectKeepsItsProposals) {
    Project p;
    ASSERT_TRUE(InitJutaku(p, *dm, ui));
    leaveFloorStep(p);
    p.MutiMOGrid31.setCell(2, 1, "7111 暖房便座 A");  // a user's choice on the sanitary page
    p.StageFlg[3] = 1;
    leaveFloorStep(p);
    EXPECT_EQ(p.MutiMOGrid31.cell(2, 1), "7111 暖房便座 A");
}
