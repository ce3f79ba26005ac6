// The automatic setting's state: current exactly when the values of steps ① and ② it reads are
// those it was made from, whatever was typed in between.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/autoset/derived_values.h"
#include "core/model/floor_columns.h"
#include "core/model/outline_steps.h"
#include "core/model/project.h"
#include "core/num/parse.h"
#include "core/projectfile/project_file.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/project_site.h"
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
    // The lift choice too; the structure is read by no rule of the setting.
    Project p = made;
    p.outline.CmB_ELV = 0;
    EXPECT_FALSE(settingCurrent(p));
    p.outline.CmB_ELV = made.outline.CmB_ELV;
    p.outline.CmB_SRC = 2;
    p.outline.Et_Bkn = "本社ビル";
    EXPECT_TRUE(settingCurrent(p));
}

// The kind of mechanical parking is read by no rule of the setting (the parking rule counts the
// spaces alone): every kind, with and without spaces, leaves it current in both uses, and leaving
// step ② keeps what it made.
TEST_F(SettingState, TheKindOfParkingLeavesItCurrent) {
    for (int use : {UseJutaku, UseJimusho}) {
        Project p = setUp(use);
        for (const char* spaces : {"0", "30"}) {
            SCOPED_TRACE(std::to_string(use) + ", " + spaces + " spaces");
            ASSERT_TRUE(outlineFieldTyped(p, OutlineField::Et_PKsu, spaces).valid);
            EXPECT_EQ(leaveFloorStep(p).chainRan, std::string(spaces) != "0");
            const Project made = p;
            for (int kind : {1, 2, 3, 0}) {
                p.outline.CmB_MPark = kind;
                EXPECT_TRUE(settingCurrent(p)) << kind;
                settingStateFollowed(p);
                EXPECT_EQ(p.StageFlg[3], 1);
                EXPECT_EQ(savedStateOf(p).stages[2], true);
            }
            p.outline.CmB_MPark = 2;
            EXPECT_FALSE(leaveFloorStep(p).chainRan);
            EXPECT_FALSE(settingValuesChanged(p));
            EXPECT_EQ(p.MutiMOGrid54, made.MutiMOGrid54);
        }
    }
}

// Of the floor table, the housing outside areas (open corridors and the like) are read by no rule
// of the setting; the office ones are (lighting, loads), as the common areas of both are.
TEST_F(SettingState, TheFloorTableDecidesItByTheCellsItsRulesRead) {
    const struct {
        int use;
        int col;
        bool read;
    } cases[] = {
        {UseJutaku, floorCols(UseJutaku).outside, false},
        {UseJutaku, floorCols(UseJutaku).common, true},
        {UseJimusho, floorCols(UseJimusho).outside, true},
        {UseJimusho, floorCols(UseJimusho).common, true},
    };
    const Project made[2] = {setUp(UseJutaku), setUp(UseJimusho)};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.use) + ", column " + std::to_string(c.col));
        Project p = made[c.use];
        const std::string was = p.floorGrid().cell(c.col, 1);
        const std::string to = std::to_string(leadingInt(was) + 40);
        p.floorGrid().setCell(c.col, 1, to);
        floorGridSetEditText(p, c.col, 1, to);
        EXPECT_EQ(settingCurrent(p), !c.read);
        EXPECT_EQ(p.StageFlg[3], c.read ? 0 : 1);
        EXPECT_EQ(leaveFloorStep(p).chainRan, c.read);
        EXPECT_TRUE(settingCurrent(p));
    }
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

// Values of steps ③ to ⑤ kept over the setting (いいえ) are the user's while they differ from what
// it would have made of steps ① and ② (its proposal): the setting due again asks again. A count of
// persons typed back to the setting's makes every value the rules' again: the next setting runs
// without a question.
TEST_F(SettingState, KeptValuesTypedBackToTheProposalAreTheRulesAgain) {
    Project p = setUp(UseJimusho);
    const int rules = p.KyuhaiRec.Ninzu;
    p.KyuhaiRec.Ninzu = rules + 7;
    const auto leaveDue = [&] {
        p.SettingMadeFrom = std::string(32, 'f');  // made from other values of steps ① and ②
        p.StageFlg[3] = p.StageFlg[5] = 0;
        ui.questions.clear();
        ui.answers = {Answer::No};
        leaveFloorStep(p);
        return ui.questions;
    };
    const std::vector<std::string> asked = {kReplaceChangedSettingsQuestion};
    EXPECT_EQ(leaveDue(), asked);
    EXPECT_EQ(p.KyuhaiRec.Ninzu, rules + 7);
    EXPECT_TRUE(settingValuesChanged(p));
    EXPECT_EQ(leaveDue(), asked);
    p.KyuhaiRec.Ninzu = rules;
    EXPECT_FALSE(settingValuesChanged(p));
    EXPECT_EQ(leaveDue(), std::vector<std::string>{});
    EXPECT_TRUE(settingCurrent(p));
}

// A housing project saved by the build of 5d1a7d5, whose record of what the setting was made from
// also held the kind of parking (tests/fixtures/projects): made with 24 spaces 「屋外 ２段」, the
// kind then changed to 「屋外 ３段」. It opens with the setting current, leaving step ② runs
// nothing, and what the setting reads decides it from then on (the spaces typed and typed back).
TEST(SettingRecord, ARecordThatHeldTheParkingKindOpensCurrent) {
    test::ProjectSite site;
    const fs::path file = site.placeFixture("housing_parking_5d1a7d5");
    Project p;
    std::string said;
    ASSERT_EQ(site.open(file, UseJutaku, p, said), OpenOutcome::Opened) << said;
    EXPECT_EQ(p.outline.CmB_MPark, 3);
    EXPECT_TRUE(settingCurrent(p));
    EXPECT_EQ(p.StageFlg[3], 1);
    EXPECT_FALSE(settingValuesChanged(p));
    ASSERT_TRUE(outlineFieldTyped(p, OutlineField::Et_PKsu, "36").valid);
    EXPECT_FALSE(settingCurrent(p));
    ASSERT_TRUE(outlineFieldTyped(p, OutlineField::Et_PKsu, "24").valid);
    EXPECT_TRUE(settingCurrent(p));
    EXPECT_FALSE(Tab2_MensekiExit(p, floorStepShown(p), zaiMLookup(site.dm), site.ui).chainRan);
}

// Files that kept no record of what the setting made of steps ③ to ⑤ get it at the open from their
// own steps ① and ②: the housing sample as the setting of fbe0547 made it holds the rules' values;
// the office of c4206f5 with 9052 heaters chosen on ③, and the same with ⑤ edited and saved by
// 5d1a7d5, hold the user's.
TEST(SettingRecord, AFileWithoutTheRecordGetsItFromItsOwnValues) {
    const struct {
        const char* file;
        int use;
        bool changed;
    } cases[] = {
        {"housing_breakdowns_current", UseJutaku, false},
        {"office_9052_c4206f5", UseJimusho, true},
        {"office_9052_step5_5d1a7d5", UseJimusho, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        test::ProjectSite site;
        const fs::path file = site.placeFixture(c.file);
        Project p;
        std::string said;
        ASSERT_EQ(site.open(file, c.use, p, said), OpenOutcome::Opened) << said;
        const std::string* proposed = p.proposals.proposalFor(kProposedSettingValues);
        ASSERT_TRUE(proposed);
        EXPECT_EQ(settingValuesChanged(p), c.changed);
        const SavedState saved = savedStateOf(p);
        ASSERT_TRUE(saved.proposals);
        EXPECT_EQ(*saved.proposals->proposalFor(kProposedSettingValues), *proposed);
    }
}

// The office with two 9052 heaters on ③ 1F as the build of c4206f5 saved it (no record of what the
// setting made), its state's stages made due, as that build saved a project after a change on ①
// ("0001", "0000" for "0011"; nothing else of the file changed): opened, ① 地上 one less and ②
// left ask before the setting replaces the heaters, which its rules do not make of the file's own
// ① and ②; いいえ keeps each, and 地上 back and はい give the rules' 9061 ×1.
TEST(SettingRecord, AFileSavedWithTheSettingDueGetsItFromItsOwnValues) {
    for (const char* stages : {"0001", "0000"}) {
        SCOPED_TRACE(stages);
        test::ProjectSite site;
        const fs::path file = site.placeFixture("office_9052_c4206f5");
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        const std::size_t at = bytes.find("stages=0011;");
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at + 7, 4, stages);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        Project p;
        std::string said;
        ASSERT_EQ(site.open(file, UseJimusho, p, said), OpenOutcome::Opened) << said;
        EXPECT_FALSE(settingCurrent(p));
        const auto heater = [&p] {
            return p.MutiMOGrid36.cell(G36_Heater, 1).substr(0, 4) + " ×" +
                   p.MutiMOGrid36.cell(G36_Count, 1);
        };
        ASSERT_EQ(p.MutiMOGrid36.cell(0, 1), "1F");
        ASSERT_EQ(heater(), "9052 ×2");
        const auto leaveSteps12 = [&](Answer answer) {
            site.ui.questions.clear();
            site.ui.answers = {answer};
            Tab1_BukenExit(p, site.ui);
            Tab2_MensekiExit(p, floorStepShown(p), zaiMLookup(site.dm), site.ui);
            return site.ui.questions;
        };
        ASSERT_TRUE(outlineFieldTyped(p, OutlineField::Et_Ukai, "5").valid);
        EXPECT_EQ(leaveSteps12(Answer::No), std::vector<std::string>{kReplaceSettingsQuestion});
        EXPECT_EQ(heater(), "9052 ×2");
        ASSERT_TRUE(outlineFieldTyped(p, OutlineField::Et_Ukai, "6").valid);
        EXPECT_EQ(leaveSteps12(Answer::Yes), std::vector<std::string>{kReplaceSettingsQuestion});
        EXPECT_EQ(heater(), "9061 ×1");
    }
}

// A new office the setting never ran on, ① 地上 one less, saved by this build with the setting due
// and opened: its record says no value is the user's, so ② left runs the setting without a
// question, as it does on the project never saved.
TEST(SettingRecord, AFileOfThisBuildTheSettingNeverRanOnIsSetWithoutAQuestion) {
    test::ProjectSite site;
    Project p;
    ASSERT_TRUE(InitJimusho(p, site.dm, site.ui));
    ASSERT_TRUE(outlineFieldTyped(p, OutlineField::Et_Ukai, "5").valid);
    Tab1_BukenExit(p, site.ui);
    const fs::path file = site.files / "new.qvt";
    ASSERT_TRUE(saveProject(p, site.dm, site.ui, file));
    Project opened = site.newProject(UseJimusho);
    std::string said;
    ASSERT_EQ(site.openOver(opened, file, &said), OpenOutcome::Opened) << said;
    EXPECT_FALSE(settingCurrent(opened));
    site.ui.questions.clear();
    EXPECT_TRUE(
        Tab2_MensekiExit(opened, floorStepShown(opened), zaiMLookup(site.dm), site.ui).chainRan);
    EXPECT_EQ(site.ui.questions, std::vector<std::string>{});
}

// The rules' last proposals the project keeps (Project::proposals) come back with the open of its
// save, and a new project's open keeps none of the project it replaces.
TEST(SettingRecord, TheRulesProposalsComeBackWithTheOpen) {
    test::ProjectSite site;
    Project p = site.newProject(UseJimusho);
    p.proposals.propose("1.Et_ChoHen", "25");
    const fs::path file = site.files / "proposals.qvt";
    ASSERT_TRUE(saveProject(p, site.dm, site.ui, file));
    Project opened = site.newProject(UseJimusho);
    opened.proposals.propose("1.Et_noki", "23");
    std::string said;
    ASSERT_EQ(site.openOver(opened, file, &said), OpenOutcome::Opened) << said;
    EXPECT_EQ(opened.proposals, p.proposals);
}
