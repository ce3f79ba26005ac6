// The numbers of the floor table of step ②: what each number column takes, that a table of such
// values goes through the floor totals, the automatic setting, the step pages, the take-off and the
// breakdown runs with every figure in range, and that a larger value (a project file can bring
// one) is named by page, floor and column where a run would read it. Run under the sanitizers too.
#include "core/model/floor_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/engines/uchi_denki.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/engines/uchi_kikai.h"
#include "core/engines/uchi_kikai_jim.h"
#include "core/model/outline_steps.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/parse.h"
#include "core/pages/denki_page.h"
#include "core/pages/eisei_page.h"
#include "core/pages/kucho_page.h"
#include "tests/core/support/largest_project.h"
#include "tests/core/support/project_site.h"

namespace ravelo::test {
namespace {

using R = FloorRefusal;

TEST(FloorValues, EachNumberColumnRefusesWhatItCannotCarry) {
    struct Text {
        int use, col;
        const char *old, *text;
        R why;
    };
    const Text texts[] = {
        // Heights: two digits before the point and two after (centimetres).
        {UseJutaku, 1, "2.9", "99.99", R::None},
        {UseJutaku, 1, "99", "999", R::Digits},
        {UseJutaku, 1, "99.99", "99.999", R::Digits},
        {UseJimusho, 2, "2.6", "99.99", R::None},
        {UseJimusho, 2, "99.9", "100.9", R::Digits},
        {UseJutaku, 1, "2.7", "2.7.5", R::SecondPoint},
        {UseJutaku, 1, "", "1a", R::NotNumber},
        // Counts: four digits; areas and an office floor total: five (the largest building's
        // 30,999 m2; what the building's totals leave a cell is floorCellMax's).
        {UseJutaku, 3, "999", "9999", R::None},
        {UseJutaku, 9, "9999", "99999", R::Digits},
        {UseJimusho, 7, "9999", "99999", R::Digits},
        {UseJutaku, 4, "9999", "99999", R::None},
        {UseJutaku, 12, "99999", "999999", R::Digits},
        {UseJimusho, 14, "17", "99999", R::None},
        {UseJimusho, 15, "99999", "999999", R::Digits},
        {UseJimusho, 16, "9999", "99999", R::None},
        {UseJimusho, 16, "99999", "999999", R::Digits},
        {UseJutaku, 4, "0", "000099999", R::None},  // leading zeros are no digits
        {UseJutaku, 4, "12", "1.5", R::Point},
        {UseJutaku, 4, "", "-5", R::Minus},
        // A value an older project brought can still be shortened.
        {UseJutaku, 4, "2147483647", "214748364", R::None},
        // Use types and other building uses keep their own rules.
        {UseJutaku, 2, "", "3LDK住戸", R::None},
        {5, 4, "", "999999", R::None},
    };
    for (const Text& c : texts)
        EXPECT_EQ(floorTextRefusal(c.use, c.col, c.old, c.text), c.why)
            << c.use << " col " << c.col << " " << c.old << " -> " << c.text;

    struct Key {
        int use, col;
        const char* cell;
        char32_t ch;
        R why;
    };
    const Key keys[] = {
        {UseJutaku, 4, "12", U'-', R::Minus},     {UseJutaku, 4, "12", U'a', R::NotNumber},
        {UseJutaku, 4, "12", U'.', R::Point},     {UseJutaku, 1, "2.7", U'.', R::SecondPoint},
        {UseJutaku, 1, "2", U'.', R::None},       {UseJimusho, 2, "2", U'.', R::None},
        {UseJimusho, 4, "1", U'.', R::Point},     {UseJutaku, 4, "12", U'5', R::None},
        {UseJutaku, 4, "12", U'\b', R::None},     {UseJutaku, 2, "", U'a', R::None},
        {UseJutaku, 3, "1", U'\uFF0D', R::Minus},
    };
    for (const Key& c : keys)
        EXPECT_EQ(floorKeyRefusal(c.use, c.col, c.cell, c.ch), c.why)
            << c.use << " col " << c.col << " " << c.cell << " + " << static_cast<int>(c.ch);
}

// The largest value of a column as a text: nines to its digits, and ".99" for a height.
std::string largest(int use, int col) {
    const FloorCellKind kind = floorCellKind(use, col);
    const FloorCellLimit limit = floorCellLimit(kind);
    std::string v(static_cast<std::size_t>(limit.integerDigits), '9');
    if (limit.decimals > 0) v += "." + std::string(static_cast<std::size_t>(limit.decimals), '9');
    return v;
}

GridData& floorsOf(Project& p) {
    return p.use() == UseJimusho ? p.MutiMOGrid2 : p.MutiMOGrid1;
}

// Step ③ to ⑤ shown and released, every tab of each visited: what the pages compute from the
// floor table.
void visitPages(Project& p, TDM1& dm, UserInterface& ui) {
    {
        pages::EiseiPage e(p, zaiMLookup(dm), ui);
        e.copyIn();
        e.FormShow();
        for (int t = 0; t <= pages::tabAwa; ++t) e.selectTab(t);
        // The fire-fighting layout as the page works it out again.
        e.CalcShoka();
        e.commit(false);
    }
    {
        KuchoPage k(p);
        for (int t = AC_Sheet1; t <= AC_Sheet5; ++t) {
            k.tabShown(t);
            k.tabLeft(t);
        }
        k.commit(false);
    }
    DenkiPage d(p, ui);
    d.FormShow();
    for (int t = 0; t < kDenkiTabCount; ++t)
        if (d.tabVisible[static_cast<std::size_t>(t)]) d.showTab(t);
    d.FormDestroy();
}

using BreakdownRun = bool (*)(Project&, TDM1&, UserInterface&);

// The messages and look-up failures of the runs, but the lines saying that no pump of the rules'
// tables fits (a building beyond them is the rules' own case).
std::vector<std::string> failuresOf(const RecordingUserInterface& ui) {
    std::vector<std::string> out = ui.messages;
    for (const auto& list : ui.failureLists) out.insert(out.end(), list.begin(), list.end());
    return beyondTheRulesTablesLeftOut(out);
}

class WholeTable : public ::testing::TestWithParam<int> {};

// Every floor of the largest project with every number cell typed in turn to the most the table
// takes (storeys of 99.99 m, the first areas the whole largest building, the first counts every
// dwelling and room it holds): the floor totals, the automatic setting and the pages keep every
// figure in range, and all four breakdown runs generate (the office's lighting load per m2 of a
// table of 16 floors of six 99,999 m2 areas each was beyond its field, and the run refused it).
TEST_P(WholeTable, AtTheLimitsEveryFigureStaysInRange) {
    const int use = GetParam();
    LargestProject lp(RAVELO_DEFAULT_KOV_DATA, use, false);
    Project& p = lp.project;
    GridData& g = floorsOf(p);
    ASSERT_EQ(g.rowCount(), 17);
    const std::int64_t penthouse = leadingInt64(p.outline.SaNumPH);
    for (int r = 1; r < g.rowCount(); ++r)
        for (int c = 1; c < g.colCount(); ++c) {
            if (floorCellKind(use, c) == FloorCellKind::Other) continue;
            const std::string most = floorCellKind(use, c) == FloorCellKind::Height
                                         ? largest(use, c)
                                         : std::to_string(floorCellMax(g, use, c, r, penthouse));
            g.setCell(c, r, most);
            floorGridSetEditText(p, c, r, most);  // the row re-totalled as an edit does
        }
    EXPECT_EQ(floorValueFault(p), "");
    EXPECT_EQ(floorTotalsFault(g, use, penthouse), "");
    const MensekiExitResult exit = Tab2_MensekiExit(p, 0, zaiMLookup(*lp.dm), lp.ui);
    EXPECT_TRUE(exit.chainRan);
    EXPECT_FALSE(exit.chainFailed);
    visitPages(p, *lp.dm, lp.ui);
    const std::vector<BreakdownRun> runs =
        use == UseJimusho ? std::vector<BreakdownRun>{MakeUchiKikaiJim, MakeUchiDenkiJim}
                          : std::vector<BreakdownRun>{MakeUchiKikai, MakeUchiDenki};
    for (BreakdownRun run : runs) EXPECT_TRUE(run(p, *lp.dm, lp.ui));
    for (const std::string& m : failuresOf(lp.ui)) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Uses, WholeTable, ::testing::Values(UseJutaku, UseJimusho),
                         [](const auto& info) { return info.param == 0 ? "housing" : "offices"; });

// One cell of the second floor at the most the table takes, in the largest project: the automatic
// setting and both breakdown runs of the use complete (the office electrical run prices the
// lighting labour of a floor of office rooms as large as the whole building, beyond a 32-bit
// amount of yen). A count at its largest takes the area of its use beside it.
TEST(FloorValues, OneValueAtItsLimitGoesThroughEveryRun) {
    for (int use : {UseJutaku, UseJimusho}) {
        for (int col = 1; col < (use == UseJimusho ? 17 : 14); ++col) {
            if (floorCellKind(use, col) == FloorCellKind::Other) continue;
            SCOPED_TRACE(::testing::Message() << "use " << use << " col " << col);
            LargestProject lp(RAVELO_DEFAULT_KOV_DATA, use, false);
            Project& p = lp.project;
            const std::vector<int> cols = floorCellKind(use, col) == FloorCellKind::Count
                                              ? std::vector<int>{col + 1, col}
                                              : std::vector<int>{col};
            for (int c : cols) {
                const std::string most =
                    floorCellKind(use, c) == FloorCellKind::Height
                        ? largest(use, c)
                        : std::to_string(floorCellMax(floorsOf(p), use, c, 3,
                                                      leadingInt64(p.outline.SaNumPH)));
                floorsOf(p).setCell(c, 3, most);
                floorGridSetEditText(p, c, 3, most);
            }
            const MensekiExitResult exit = Tab2_MensekiExit(p, 0, zaiMLookup(*lp.dm), lp.ui);
            EXPECT_FALSE(exit.chainFailed);
            const std::vector<BreakdownRun> runs =
                use == UseJimusho ? std::vector<BreakdownRun>{MakeUchiKikaiJim, MakeUchiDenkiJim}
                                  : std::vector<BreakdownRun>{MakeUchiKikai, MakeUchiDenki};
            for (BreakdownRun run : runs) EXPECT_TRUE(run(p, *lp.dm, lp.ui));
            for (const std::string& m : failuresOf(lp.ui)) ADD_FAILURE() << m;
        }
    }
}

// Values far beyond their columns, as a project file or an older version can bring them into the
// floor table: leaving step ② and each breakdown run name the cell and change nothing, an edit of
// another cell and the pages go on, and nothing leaves its range on the way.
TEST(FloorValues, AValueBeyondItsColumnIsNamed) {
    struct Case {
        int use;
        int col, row;
        const char* text;
        const char* named;
    };
    const Case cases[] = {
        {UseJutaku, 1, 2, "99999999999999999999", "1F「階高 [m]」の値が大きすぎます (99.99 まで)"},
        {UseJutaku, 1, 4, "15655352147483704", "3F「階高 [m]」の値が大きすぎます (99.99 まで)"},
        {UseJutaku, 4, 3, "2147483647", "2F「面積計 1 [m2]」の値が大きすぎます (30,999 まで)"},
        {UseJutaku, 6, 3, "2147483647",
         "2F「用途-2」の「戸数 室数」の値が大きすぎます (9,999 まで)"},
        {UseJutaku, 13, 5, "2147483648", "4F「階 面積 合計[m2]」の値が大きすぎます (30,999 まで)"},
        {UseJimusho, 4, 3, "2147483647", "2F「用途-1」の「室数」の値が大きすぎます (9,999 まで)"},
        {UseJimusho, 2, 1, "1e30", "B1F「天井 [m]」の値が大きすぎます (99.99 まで)"},
        {UseJimusho, 14, 16, "-2147483648",
         "15F「階段 [m2]」の値 -2147483648 が範囲外です (0～30,999)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LargestProject lp(RAVELO_DEFAULT_KOV_DATA, c.use, true);
        Project& p = lp.project;
        floorsOf(p).setCell(c.col, c.row, c.text);
        const std::string named = std::string("② 面積概要 の ") + c.named + "。";
        EXPECT_EQ(floorValueFault(p), named);

        // An edit of another cell re-totals its row and leaves the floor totals as they were.
        const auto totals = p.SuryoTbl;
        floorsOf(p).setCell(c.use == UseJimusho ? 5 : 4, 2, "100");
        floorGridSetEditText(p, c.use == UseJimusho ? 5 : 4, 2, "100");
        EXPECT_EQ(p.SuryoTbl, totals);

        p.StageFlg[3] = 0;
        const Project before = p;
        const MensekiExitResult exit = Tab2_MensekiExit(p, 0, zaiMLookup(*lp.dm), lp.ui);
        EXPECT_TRUE(exit.chainFailed);
        ASSERT_FALSE(lp.ui.messages.empty());
        EXPECT_EQ(lp.ui.messages.back(), "各設備の自動設定を実行できませんでした。\n" + named);
        EXPECT_EQ(p.SuryoTbl, before.SuryoTbl);
        EXPECT_TRUE(p.MutiMOGrid54 == before.MutiMOGrid54);

        visitPages(p, *lp.dm, lp.ui);
        const std::vector<std::pair<BreakdownRun, const char*>> runs =
            c.use == UseJimusho
                ? std::vector<std::pair<BreakdownRun, const char*>>{{MakeUchiKikaiJim, "機械"},
                                                                    {MakeUchiDenkiJim, "電気"}}
                : std::vector<std::pair<BreakdownRun, const char*>>{{MakeUchiKikai, "機械"},
                                                                    {MakeUchiDenki, "電気"}};
        for (const auto& [run, what] : runs) {
            EXPECT_FALSE(run(p, *lp.dm, lp.ui));
            EXPECT_EQ(lp.ui.messages.back(),
                      std::string(what) + "設備の内訳を作成できませんでした。\n" + named);
        }
    }
}

// A message names a cell of step ② by the caption its grid shows over the column (both lines of
// it, in order), and a column whose caption heads a column of each use by its use's caption too:
// every number column of both tables, laid out as the user sees them.
TEST(FloorValues, AMessageNamesTheColumnByTheGridsCaption) {
    for (int use : {UseJutaku, UseJimusho}) {
        LargestProject lp(RAVELO_DEFAULT_KOV_DATA, use, false);
        Project& p = lp.project;
        GridData& g = floorsOf(p);
        for (int col = 1; col < g.colCount(); ++col) {
            if (floorCellKind(use, col) == FloorCellKind::Other) continue;
            SCOPED_TRACE(::testing::Message() << "use " << use << " col " << col);
            const std::string kept = g.cell(col, 2);
            g.setCell(col, 2, "9999999");
            const std::string fault = floorValueFault(p);
            g.setCell(col, 2, kept);
            const std::string& caption = g.column(col).caption;
            const std::size_t semi = caption.find(';');
            const std::string first = caption.substr(0, semi);
            const std::string second = semi == std::string::npos ? "" : caption.substr(semi + 1);
            const std::size_t at = fault.find("「" + first);
            ASSERT_NE(at, std::string::npos) << fault;
            EXPECT_NE(fault.find(second + "」の値が", at), std::string::npos) << fault;
            int same = 0;
            for (int c = 1; c < g.colCount(); ++c) same += g.column(c).caption == caption;
            if (same > 1) {
                // The use: the caption of the nearest use-type column to the left.
                int type = col;
                while (type > 0 && floorCellKind(use, type) != FloorCellKind::Other) --type;
                EXPECT_NE(fault.find("「" + g.column(type).caption + "」の「"), std::string::npos)
                    << fault;
            }
        }
    }
}

// The fire-fighting layout holds a storey height or floor area beyond the table's range (the
// sanitary page works it out from whatever the table holds) to that range: no sum leaves it.
TEST(FloorValues, FireFightingHoldsValuesBeyondTheTableToItsRange) {
    ShokaInput in;
    in.system = 1;
    in.hydrants = in.standpipe = true;
    in.shortSide = 3;
    in.below = 1;
    in.above = 15;
    in.legalArea = 30999;
    for (int i = 0; i < 54; ++i) in.floors.push_back({INT32_MAX, INT64_MAX});
    const ShokaResult big = calcShokaCore(in);
    for (ShokaFloor& f : in.floors) f = {999999, 9999};
    const ShokaResult held = calcShokaCore(in);
    EXPECT_EQ(big.head, held.head);
    EXPECT_EQ(big.suryo, held.suryo);
    EXPECT_EQ(big.totalHydrants, held.totalHydrants);
    EXPECT_GT(held.head, 0);
}

}  // namespace
}  // namespace ravelo::test
