// The three outlines of the sample housing project (a new housing project whose floor step has been
// left, so that the automatic setting has proposed everything), composed right after the
// mechanical and electrical runs with the default data, compared line by line with a regression
// guard taken from the program; and the outlines kept by a save and an open of the project file.
//
// Each row is one line of the fixture: its three cells separated by TABs and closed by "|" (so that
// trailing blanks stay visible). Each outline starts with a line "# <grid name>". The fixture opens
// with "##" lines naming the commit it was taken at; only scripts/regenerate-golden writes it
// (tests/core/support/regression_guard.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/engines/uchi_denki.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/engines/uchi_kikai.h"
#include "core/engines/uchi_kikai_jim.h"
#include "core/projectfile/project_file.h"
#include "core/tables/data_module.h"
#include "tests/core/outline/outline_test_support.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/new_sample_project.h"
#include "tests/core/support/recording_ui.h"
#include "tests/core/support/regression_guard.h"

namespace ravelo::test {
namespace {

const char* kFixture = RAVELO_TEST_FIXTURES "/outline/housing_sample.txt";

std::vector<std::string> dump(const Project& p, int grids = 3) {
    std::vector<std::string> lines;
    const std::pair<const char*, const GridData*> all[] = {{"MutiMOGridGai1", &p.MutiMOGridGai1},
                                                           {"MutiMOGridGai2", &p.MutiMOGridGai2},
                                                           {"MutiMOGridGai3", &p.MutiMOGridGai3}};
    for (int i = 0; i < grids; ++i) {
        const auto& [name, g] = all[i];
        lines.push_back(std::string("# ") + name);
        for (const Row& r : rowsOf(*g)) lines.push_back(r.c0 + "\t" + r.c1 + "\t" + r.c2 + "|");
    }
    return lines;
}

// Compares with the regression-guard fixture, or, when scripts/regenerate-golden asks, skips the
// test and has the fixture written if the test ends without a failure.
void compareWithFixture(const std::vector<std::string>& produced, const char* fixture,
                        const std::string& what) {
    switch (golden::regenerateGuard(
        fixture, {"## " + what + "."},
        {"## One line a row: its three cells, TABs between, \"|\" after."}, produced)) {
        case golden::GuardStep::Written:
            GTEST_SKIP() << "guard staged, written when the test passes: " << fixture;
        case golden::GuardStep::Refused:
            return;
        case golden::GuardStep::Compare:
            break;
    }
    const std::vector<std::string> expected = golden::fixtureBody(fixture);
    ASSERT_FALSE(expected.empty()) << "no fixture at " << fixture;
    ASSERT_EQ(produced.size(), expected.size());
    for (std::size_t i = 0; i < produced.size(); ++i)
        EXPECT_EQ(produced[i], expected[i]) << "line " << i + 1;
}

// The sample project of a building use on a copy of the default data.
struct Sample : SampleProject {
    using SampleProject::SampleProject;
    // Runs the steps in order, as the generation buttons do: each composer right after its
    // engine. True when all completed and none said anything.
    bool run(std::initializer_list<bool (*)(Project&, TDM1&, UserInterface&)> steps) {
        for (auto step : steps)
            if (!step(p, dm, ui)) return false;
        return ui.messages.empty();
    }
};

TEST(OutlineGolden, SampleHousingProjectWithTheDefaultData) {
    Sample sample(UseJutaku);
    Project& p = sample.p;
    TDM1& dm = sample.dm;
    RecordingUserInterface& ui = sample.ui;
    ASSERT_TRUE(
        sample.run({MakeUchiKikai, MakeGaiyoEisei, MakeGaiyoKucho, MakeUchiDenki, MakeGaiyoDenki}))
        << (ui.messages.empty() ? "" : ui.messages.front());
    EXPECT_FALSE(dm.DSetGazo.active());
    EXPECT_FALSE(dm.DSetEGazo.active());

    const std::vector<std::string> produced = dump(p);
    compareWithFixture(produced, kFixture,
                       "The three outlines of the sample project of a new housing project with "
                       "the default data (tests/core/outline/golden_test.cpp)");
    if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;

    // Every text of the outlines has a CP932 form: the project file keeps them, and opening it
    // gives them back.
    Project opened;
    decodeProjectFile(encodeProjectFile(p), opened);
    EXPECT_EQ(dump(opened), produced);

    // A new project starts without outlines: none of this one is shown as its own.
    ASSERT_TRUE(InitJutaku(p, dm, ui));
    for (const GridData* g : {&p.MutiMOGridGai1, &p.MutiMOGridGai2, &p.MutiMOGridGai3}) {
        EXPECT_EQ(g->rowCount(), 5);
        for (int r = 0; r < g->rowCount(); ++r) EXPECT_EQ(g->cell(0, r), "");
    }
}

// The three outlines of the sample office project, each composed right after its office run.
TEST(OutlineGolden, SampleOfficeProjectWithTheDefaultData) {
    Sample sample(UseJimusho);
    ASSERT_TRUE(sample.run({MakeUchiKikaiJim, MakeGaiyoEiseiJim, MakeGaiyoKuchoJim,
                            MakeUchiDenkiJim, MakeGaiyoDenkiJim}))
        << (sample.ui.messages.empty() ? "" : sample.ui.messages.front());
    compareWithFixture(dump(sample.p), RAVELO_TEST_FIXTURES "/outline/office_sample.txt",
                       "The three outlines of the sample project of a new office project with "
                       "the default data (tests/core/outline/golden_test.cpp)");
}

// A catalogue that cannot be opened leaves the outline as it was, and says so.
TEST(OutlineGolden, ACatalogueThatCannotBeOpenedChangesNothing) {
    DataRoot root;
    RecordingUserInterface ui;
    TDM1 dm(ui);
    dm.bindAndOpen(root.path());
    Project p;
    ASSERT_TRUE(InitJutaku(p, dm, ui));
    ASSERT_TRUE(MakeGaiyoKucho(p, dm, ui));
    const GridData before = p.MutiMOGridGai2;
    std::filesystem::remove(root.path() / "Kov_Data" / "Ga_Kikai.cds");
    ui.messages.clear();
    EXPECT_FALSE(MakeGaiyoKucho(p, dm, ui));
    EXPECT_EQ(p.MutiMOGridGai2, before);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].rfind("空調設備の概要を作成できませんでした。", 0), 0u)
        << ui.messages[0];
    EXPECT_FALSE(dm.DSetGazo.active());
}

}  // namespace
}  // namespace ravelo::test
