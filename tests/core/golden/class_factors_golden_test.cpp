// The golden buildings (tests/core/support/golden_buildings.h) priced on price factors that
// differ for every material class: class k is given k / 50 (a factor takes at most 1, a unit price
// at most its list price), typed into the price grids of the materials page, and both breakdowns
// are generated as the generation buttons do. Neighbouring classes differ by a fiftieth of the
// list price, so that an item of a few tens of yen (a cable at 65 yen a metre, 1.3 yen apart) is
// priced apart too. With the
// default data many neighbouring classes share a factor (0.55 for the pipe classes 10 to 12 of the
// mechanical master, 0.45 for the conduit and cable classes 11 and 12 of the electrical one, 0.65
// for the pump and fire classes 31 and 32, 1 for the spare classes, ...), so the buildings' other
// fixtures cannot tell a row priced with a neighbour's class from one priced with its own; here
// every section total moves with the class of each of its rows.
//
// A regression guard (golden_whole.h): every row of the stored breakdowns, under
// tests/fixtures/golden/<building>/classes.tsv. The unit prices of one row of every class are
// worked by hand in tests/core/price_classes/price_classes_test.cpp.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/engines/uchi_denki.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/engines/uchi_kikai.h"
#include "core/engines/uchi_kikai_jim.h"
#include "tests/core/support/golden_buildings.h"
#include "tests/core/support/golden_whole.h"

namespace ravelo::test {
namespace {

// "0.22" for class 11: k / 50, in hundredths.
std::string classFactor(int k) {
    const int hundredths = 2 * k;
    return std::to_string(hundredths / 100) + "." +
           std::to_string(100 + hundredths % 100).substr(1);
}

// The factor of every price-class row (codes first..last, classes 10 and up) of a price grid, as
// the user types it into the grid's "歩掛;[掛率]" column.
void typeClassFactors(GridData& g, int first, int last) {
    for (int r = 1; r < g.rowCount(); ++r) {
        const int code = std::atoi(g.cell(G82_code, r).c_str());
        const int cd = std::atoi(g.cell(G82_cd, r).c_str());
        if (code >= first && code <= last && cd >= 10) g.setCell(G82_bu, r, classFactor(cd));
    }
}

class ClassFactorsGolden : public ::testing::TestWithParam<GoldenBuilding> {};

TEST_P(ClassFactorsGolden, BothBreakdownsWithAFactorPerClass) {
    const GoldenBuilding& b = GetParam();
    GoldenProject g(b);
    Project& p = g.p;
    const bool office = b.use == UseJimusho;
    typeClassFactors(p.MutiMOGrid81, 510, 540);
    typeClassFactors(p.MutiMOGrid82, 6510, 6543);
    ASSERT_TRUE(RunKikaiBreakdown(p, g.dm, g.ui, office ? BuildUchiKikaiJim : BuildUchiKikai));
    ASSERT_TRUE(RunUchiBreakdown(p, g.dm, g.ui, Discipline::Electrical,
                                 office ? BuildUchiDenkiJim : BuildUchiDenki));
    EXPECT_TRUE(g.ui.failureLists.empty());

    // The mechanical rows keyed "M<No>", the electrical ones "E<No>".
    std::vector<std::string> rows;
    for (std::string& line : golden::dumpWholeBreakdown(g.dm.DSetUchiPi))
        rows.push_back("M" + line);
    for (std::string& line : golden::dumpWholeBreakdown(g.dm.DSetUchiDen))
        rows.push_back("E" + line);
    std::vector<std::string> columns = golden::breakdownColumns();
    columns.front() = "M|E No";
    golden::expectWholeMatch(
        rows, std::string(RAVELO_TEST_FIXTURES) + "/golden/" + b.name + "/classes.tsv", b.name,
        "Both breakdowns priced with a factor per class, every row", columns);
}

INSTANTIATE_TEST_SUITE_P(Buildings, ClassFactorsGolden, ::testing::ValuesIn(goldenBuildings()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ravelo::test
