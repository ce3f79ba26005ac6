// The whole office electrical breakdown of the sample project of a new office project (the
// automatic setting run on its sample floor plan), priced with the default data, compared row by
// row with a regression guard taken from the program (fixture format and how it is taken anew:
// tests/core/support/golden_breakdown.h).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/autoset/autoset.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"
#include "tests/core/engines_denki/denki_test_support.h"
#include "tests/core/support/golden_breakdown.h"

namespace ravelo::test {
namespace {

const char* kFixture = RAVELO_TEST_FIXTURES "/engines/denki_office_sample.tsv";

TEST(DenkiJimGolden, SampleOfficeProjectWithTheDefaultData) {
    SampleOffice s;
    auto& [root, ui, dm, p] = s;

    ASSERT_TRUE(MakeUchiDenkiJim(p, dm, ui)) << (ui.messages.empty() ? "" : ui.messages.back());
    EXPECT_TRUE(ui.messages.empty());
    std::string failures;
    for (const auto& list : ui.failureLists)
        for (const auto& f : std::set<std::string>(list.begin(), list.end()))
            failures += "\n  " + f;
    EXPECT_TRUE(ui.failureLists.empty()) << "look-up failures:" << failures;
    EXPECT_EQ(ui.progressSteps, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    // The fire-alarm section prices the detector counts of the electrical settings record; the
    // automatic setting refreshed them from the same take-off that the run has just made again, so
    // the priced counts are the run's own.
    const TDenkiRec& d = p.DenkiRec;
    const auto& k = p.SuryoTbl[SuryoKasai2];
    EXPECT_EQ((std::vector<int>{d.KaSa2, d.KaTew, d.KaKe2, d.KaKe3, d.KaRer}),
              (std::vector<int>{k[5], k[6], k[7], k[8], k[19]}));
    EXPECT_GT(d.KaSa2, 0);

    golden::expectMatchesFixture(dm.DSetUchiDen, kFixture,
                                 "The whole electrical breakdown of the sample project of a new "
                                 "office project with the default data "
                                 "(tests/core/engines_denki/denki_jim_golden_test.cpp)");
}

}  // namespace
}  // namespace ravelo::test
