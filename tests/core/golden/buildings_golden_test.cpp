// Whole buildings beyond the sample projects (tests/core/support/golden_buildings.h): for each, the
// mechanical and electrical breakdowns and the three outlines, generated as the generation buttons
// do (each outline right after its run) with the default data, compared with fixtures whose rows
// were checked by hand. A fixture compares only the sections or outline items its header names
// (tests/core/support/golden_sections.h); the working notes of each building, with the hand
// computations, are beside the fixtures ("<building>_hand_check.txt").
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/engines/uchi_denki.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/engines/uchi_kikai.h"
#include "core/engines/uchi_kikai_jim.h"
#include "core/outline/gaiyo.h"
#include "tests/core/support/golden_buildings.h"
#include "tests/core/support/golden_sections.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::test {
namespace {

std::vector<std::string> outlineLines(const Project& p) {
    std::vector<std::string> lines;
    const std::pair<const char*, const GridData*> all[] = {{"MutiMOGridGai1", &p.MutiMOGridGai1},
                                                           {"MutiMOGridGai2", &p.MutiMOGridGai2},
                                                           {"MutiMOGridGai3", &p.MutiMOGridGai3}};
    for (const auto& [name, g] : all) {
        lines.push_back(std::string("# ") + name);
        for (int r = 1; r < g->rowCount(); ++r)
            lines.push_back(g->cell(0, r) + "\t" + g->cell(1, r) + "\t" + g->cell(2, r) + "|");
    }
    return lines;
}

std::string failuresOf(const RecordingUserInterface& ui) {
    std::string out;
    for (const auto& list : ui.failureLists)
        for (const auto& f : std::set<std::string>(list.begin(), list.end())) out += "\n  " + f;
    return out;
}

class BuildingsGolden : public ::testing::TestWithParam<GoldenBuilding> {};

TEST_P(BuildingsGolden, BreakdownsAndOutlines) {
    const GoldenBuilding b = GetParam();
    GoldenProject g(b);
    Project& p = g.p;
    RecordingUserInterface& ui = g.ui;
    const bool office = b == GoldenBuilding::office12k;

    using Step = bool (*)(Project&, TDM1&, UserInterface&);
    const std::vector<Step> steps =
        office ? std::vector<Step>{MakeUchiKikaiJim, MakeGaiyoEiseiJim, MakeGaiyoKuchoJim,
                                   MakeUchiDenkiJim, MakeGaiyoDenkiJim}
               : std::vector<Step>{MakeUchiKikai, MakeGaiyoEisei, MakeGaiyoKucho, MakeUchiDenki,
                                   MakeGaiyoDenki};
    for (Step step : steps)
        ASSERT_TRUE(step(p, g.dm, ui)) << (ui.messages.empty() ? "" : ui.messages.back());
    EXPECT_TRUE(ui.messages.empty()) << (ui.messages.empty() ? "" : ui.messages.front());
    EXPECT_TRUE(ui.failureLists.empty()) << "look-up failures:" << failuresOf(ui);

    const std::string stem = std::string(RAVELO_TEST_FIXTURES) + "/";
    const std::string name = goldenName(b);
    golden::expectRestrictedMatch(golden::dumpBreakdown(g.dm.DSetUchiPi),
                                  stem + "engines/" + name + "_kikai.tsv", false);
    golden::expectRestrictedMatch(golden::dumpBreakdown(g.dm.DSetUchiDen),
                                  stem + "engines/" + name + "_denki.tsv", false);
    golden::expectRestrictedMatch(outlineLines(p), stem + "outline/" + name + ".txt", true);
}

INSTANTIATE_TEST_SUITE_P(Buildings, BuildingsGolden,
                         ::testing::Values(GoldenBuilding::housing5, GoldenBuilding::housingLarge,
                                           GoldenBuilding::office12k),
                         [](const auto& info) { return std::string(goldenName(info.param)); });

}  // namespace
}  // namespace ravelo::test
