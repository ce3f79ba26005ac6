// The automatic setting's state: current exactly when the values of steps ① and ② it reads are
// those it was made from, whatever was typed in between.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/autoset/autoset.h"
#include "core/autoset/derived_values.h"
#include "core/model/outline_steps.h"
#include "core/model/project.h"
#include "core/projectfile/project_file.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
namespace fs = std::filesystem;

namespace {

class SettingState : public ::testing::Test {
  protected:
    void SetUp() override {
        dm = std::make_unique<TDM1>(ui);
        dm->bindAndOpen(root);
    }
    void TearDown() override { dm.reset(); }

    // A new project of `use` taken through steps ① and ② as the next buttons take it.
    Project setUp(int use) {
        Project p;
        EXPECT_TRUE(use == UseJimusho ? InitJimusho(p, *dm, ui) : InitJutaku(p, *dm, ui));
        Tab1_BukenExit(p, ui);
        EXPECT_TRUE(leaveFloorStep(p).chainRan);
        EXPECT_TRUE(settingCurrent(p));
        return p;
    }
    MensekiExitResult leaveFloorStep(Project& p) {
        return Tab2_MensekiExit(p, floorStepShown(p), zaiMLookup(*dm), ui);
    }

    ravelo::test::DataRoot data;
    fs::path root = data.path();
    RecordingUserInterface ui;
    std::unique_ptr<TDM1> dm;
};

}  // namespace

// Every figure of step ① the setting reads makes it due when it changes, and current again when it
// is typed back; the stage flags and the saved state follow. The office sample's figures are those
// its rules give (long side 25, short side 15, eaves 23, one lift), so typing back the cause gives
// back what it derived.
TEST_F(SettingState, EveryValueOfStepOneItReadsDecidesItBothWays) {
    const struct {
        OutlineField field;
        const char* to;
        const char* back;
    } cases[] = {
        {OutlineField::Et_HoMen, "2400", "1990"}, {OutlineField::Et_Ukai, "5", "6"},
        {OutlineField::Et_Gkai, "1", "0"},        {OutlineField::Et_sikiMen, "1500", "1000"},
        {OutlineField::Et_ChoHen, "30", "25"},    {OutlineField::Et_TanHen, "20", "15"},
        {OutlineField::Et_noki, "30", "23"},      {OutlineField::Et_EVsu, "2", "1"},
        {OutlineField::Et_PKsu, "10", "0"},
    };
    const Project made = setUp(UseJimusho);
    for (const auto& c : cases) {
        Project p = made;
        SCOPED_TRACE(outlineFieldText(p.outline, c.field) + " -> " + c.to);
        ASSERT_TRUE(outlineFieldTyped(p, c.field, c.to).valid);
        EXPECT_FALSE(settingCurrent(p));
        EXPECT_EQ(p.StageFlg[3], 0);
        EXPECT_EQ(p.StageFlg[5], 0);
        EXPECT_EQ(savedStateOf(p).stages[2], false);
        ASSERT_TRUE(outlineFieldTyped(p, c.field, c.back).valid);
        EXPECT_TRUE(settingCurrent(p));
        EXPECT_EQ(p.StageFlg[3], 1);
        EXPECT_EQ(p.StageFlg[5], 1);
        EXPECT_EQ(savedStateOf(p).stages[2], true);
        EXPECT_FALSE(leaveFloorStep(p).chainRan);
    }
    // The lift and parking choices too; the structure is read by no rule of the setting.
    Project p = made;
    p.outline.CmB_ELV = 0;
    EXPECT_FALSE(settingCurrent(p));
    p.outline.CmB_ELV = made.outline.CmB_ELV;
    p.outline.CmB_MPark = 2;
    EXPECT_FALSE(settingCurrent(p));
    p.outline.CmB_MPark = made.outline.CmB_MPark;
    p.outline.CmB_SRC = 2;
    p.outline.Et_Bkn = "本社ビル";
    EXPECT_TRUE(settingCurrent(p));
}

// The long side changed after the setting: leaving step ② runs it again, and what it derives from
// the long side follows (the feeders' lengths); the flags alone never decide.
TEST_F(SettingState, ALongSideChangedRunsTheSettingAgain) {
    Project p = setUp(UseJutaku);
    const Project made = p;
    ASSERT_TRUE(outlineFieldTyped(p, OutlineField::Et_ChoHen, "60").valid);
    p.StageFlg[3] = p.StageFlg[5] = 1;  // a flag set by hand does not make it current
    EXPECT_FALSE(settingCurrent(p));
    Tab1_BukenExit(p, ui);
    const MensekiExitResult r = leaveFloorStep(p);
    EXPECT_TRUE(r.chainRan);
    EXPECT_TRUE(settingCurrent(p));
    EXPECT_NE(p.MutiMOGrid55, made.MutiMOGrid55);
    EXPECT_NE(p.SettingMadeFrom, made.SettingMadeFrom);
}

// A setting that failed stays due; one whose file values were kept (No to the question) is made.
TEST_F(SettingState, AFailedSettingStaysDue) {
    Project p = setUp(UseJimusho);
    ASSERT_TRUE(outlineFieldTyped(p, OutlineField::Et_noki, "40").valid);
    const MensekiExitResult r =
        Tab2_MensekiExit(p, floorStepShown(p), zaiMLookup(*dm), ui,
                         [](const Project&) { throw std::runtime_error("the last step failed"); });
    EXPECT_TRUE(r.chainFailed);
    EXPECT_FALSE(settingCurrent(p));
    EXPECT_EQ(p.StageFlg[3], 0);
    EXPECT_EQ(p.outline.Et_noki, "40");
}
