// Whole buildings beyond the sample projects (tests/core/support/golden_buildings.h): for each, the
// settings left by the automatic setting and the building's choices, then the mechanical and
// electrical breakdowns, the quantities table and the three outlines, generated as the generation
// buttons do (each outline right after its run) with the default data.
//
// Two kinds of fixture:
//   - the rows checked by hand, for the three buildings that have them: a fixture compares only
//     the sections (with their swept detail rows where it names them) or outline items its header
//     names (tests/core/support/golden_sections.h); the working notes with the hand computations
//     are beside them ("<building>_hand_check.txt"); the program never writes these;
//   - every row, cell and field of every output of every building (golden_whole.h), a regression
//     guard taken from the program, under tests/fixtures/golden/<building>/. To take them anew
//     after a deliberate change: scripts/regenerate-golden (tests/fixtures/golden/README.md).
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/engines/uchi_denki.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/engines/uchi_kikai.h"
#include "core/engines/uchi_kikai_jim.h"
#include "core/outline/gaiyo.h"
#include "tests/core/support/golden_buildings.h"
#include "tests/core/support/golden_sections.h"
#include "tests/core/support/golden_whole.h"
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

// Column names "<key>", "c0", "c1", ... for the fixtures whose lines are a key and numbered cells.
std::vector<std::string> numberedColumns(const std::string& key, int n) {
    std::vector<std::string> cols{key};
    for (int c = 0; c < n; ++c) cols.push_back("c" + std::to_string(c));
    return cols;
}

class BuildingsGolden : public ::testing::TestWithParam<GoldenBuilding> {};

TEST_P(BuildingsGolden, SettingsBreakdownsTakeOffsAndOutlines) {
    const GoldenBuilding& b = GetParam();
    GoldenProject g(b);
    Project& p = g.p;
    RecordingUserInterface& ui = g.ui;
    const bool office = b.use == UseJimusho;
    const std::string name = b.name;
    const std::string whole = std::string(RAVELO_TEST_FIXTURES) + "/golden/" + name + "/";

    // What the automatic setting and the choices left, before any engine runs.
    golden::expectWholeMatch(golden::dumpSettings(p), whole + "settings.tsv", name,
                             "Settings after the automatic setting and the choices",
                             numberedColumns("item", 30));

    // The runs as the generation buttons make them (each outline right after its run), keeping
    // the detail rows each breakdown run's final sweep took out.
    std::vector<UchiRow> sweptKikai, sweptDenki;
    const auto keepSwept = [](std::vector<UchiRow>& into, auto build) {
        return [&into, build](auto&&... args) {
            UchiRunResult r = build(std::forward<decltype(args)>(args)...);
            into = r.swept;
            return r;
        };
    };
    const auto kikai = [&](Project& q, TDM1& dm, UserInterface& u) {
        return RunKikaiBreakdown(
            q, dm, u, keepSwept(sweptKikai, office ? BuildUchiKikaiJim : BuildUchiKikai));
    };
    const auto denki = [&](Project& q, TDM1& dm, UserInterface& u) {
        return RunUchiBreakdown(q, dm, u, Discipline::Electrical,
                                keepSwept(sweptDenki, office ? BuildUchiDenkiJim : BuildUchiDenki));
    };
    using Step = std::function<bool(Project&, TDM1&, UserInterface&)>;
    const std::vector<Step> steps =
        office ? std::vector<Step>{kikai, MakeGaiyoEiseiJim, MakeGaiyoKuchoJim, denki,
                                   MakeGaiyoDenkiJim}
               : std::vector<Step>{kikai, MakeGaiyoEisei, MakeGaiyoKucho, denki, MakeGaiyoDenki};
    for (const Step& step : steps)
        ASSERT_TRUE(step(p, g.dm, ui)) << (ui.messages.empty() ? "" : ui.messages.back());
    EXPECT_TRUE(ui.messages.empty()) << (ui.messages.empty() ? "" : ui.messages.front());
    EXPECT_TRUE(ui.failureLists.empty()) << "look-up failures:" << failuresOf(ui);

    if (b.handChecked) {
        const std::string stem = std::string(RAVELO_TEST_FIXTURES) + "/";
        golden::expectRestrictedMatch(golden::dumpBreakdown(g.dm.DSetUchiPi),
                                      stem + "engines/" + name + "_kikai.tsv", false,
                                      golden::dumpRunRows(sweptKikai));
        golden::expectRestrictedMatch(golden::dumpBreakdown(g.dm.DSetUchiDen),
                                      stem + "engines/" + name + "_denki.tsv", false,
                                      golden::dumpRunRows(sweptDenki));
        golden::expectRestrictedMatch(outlineLines(p), stem + "outline/" + name + ".txt", true);
    }

    golden::expectWholeMatch(golden::dumpWholeBreakdown(g.dm.DSetUchiPi), whole + "kikai.tsv", name,
                             "Mechanical breakdown, every row", golden::breakdownColumns());
    golden::expectWholeMatch(golden::dumpWholeBreakdown(g.dm.DSetUchiDen), whole + "denki.tsv",
                             name, "Electrical breakdown, every row", golden::breakdownColumns());
    golden::expectWholeMatch(golden::dumpTakeoff(p), whole + "takeoff.tsv", name,
                             "Quantities table after both take-offs, every cell",
                             numberedColumns("row", SuryoCols));
    golden::expectWholeMatch(golden::dumpOutlines(p), whole + "outline.tsv", name,
                             "Outline grids, every cell", numberedColumns("row", 3));
}

INSTANTIATE_TEST_SUITE_P(Buildings, BuildingsGolden, ::testing::ValuesIn(goldenBuildings()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ravelo::test
