// The whole housing mechanical breakdown of the sample project of a new housing project, priced
// with the default data, compared row by row with a regression guard taken from the program
// (fixture format and how it is taken anew: tests/core/support/golden_breakdown.h).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/engines/uchi_kikai.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/golden_breakdown.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using ravelo::test::DataRoot;

namespace {

const char* kFixture = RAVELO_TEST_FIXTURES "/engines/kikai_housing_sample.tsv";

}  // namespace

TEST(KikaiGolden, SampleHousingProjectWithTheDefaultData) {
    DataRoot root;
    RecordingUserInterface ui;
    TDM1 dm(ui);
    dm.bindAndOpen(root.path());
    Project p;
    ASSERT_TRUE(InitJutaku(p, dm, ui));
    ui.failureLists.clear();
    ui.messages.clear();
    ui.progressSteps.clear();

    ASSERT_TRUE(MakeUchiKikai(p, dm, ui)) << (ui.messages.empty() ? "" : ui.messages.back());
    EXPECT_TRUE(ui.messages.empty());
    std::string failures;
    for (const auto& list : ui.failureLists)
        for (const auto& f : std::set<std::string>(list.begin(), list.end()))
            failures += "\n  " + f;
    EXPECT_TRUE(ui.failureLists.empty()) << "look-up failures:" << failures;
    // Every section of the sample runs, so every progress step is reached in order.
    EXPECT_EQ(ui.progressSteps, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));

    golden::expectMatchesFixture(
        dm.DSetUchiPi, kFixture,
        "The whole mechanical breakdown of the sample project of a new "
        "housing project with the default data (tests/core/engines/kikai_golden_test.cpp)");
}
