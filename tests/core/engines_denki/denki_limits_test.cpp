// The electrical breakdown and the limits of what the pages take: every value within its limit
// generates on the largest building the floor table takes, and a value beyond it (one the
// automatic setting proposed, or an older project brought) is named by the page and field that
// hold it, with the limit, before anything is priced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/autoset/typing_limits.h"
#include "core/engines/uchi_denki.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/model/floor_values.h"
#include "core/model/outline_steps.h"
#include "core/model/value_limits.h"
#include "core/num/parse.h"
#include "core/tables/data_module.h"
#include "tests/core/engines_denki/denki_test_support.h"
#include "tests/core/support/largest_project.h"
#include "tests/core/support/new_sample_project.h"
#include "tests/core/support/project_site.h"

namespace ravelo::test {
namespace {

const char* const kFailed = "電気設備の内訳を作成できませんでした。\n";

int rowOf(const GridData& g, const std::string& label) {
    for (int r = 1; r < g.rowCount(); ++r)
        if (g.cell(0, r) == label) return r;
    return -1;
}

bool generate(Project& p, TDM1& dm, UserInterface& ui) {
    return p.use() == UseJimusho ? MakeUchiDenkiJim(p, dm, ui) : MakeUchiDenki(p, dm, ui);
}

// Every number of the floor table typed in turn to the most the table takes (the first areas and
// counts the whole largest building, `count` dwellings or rooms at most a use) and the tallest
// storey; step ② left.
void fillFloors(LargestProject& lp, std::int64_t count) {
    Project& p = lp.project;
    const int use = p.use();
    const GridData& g = p.floorGrid();
    for (int r = 1; r < g.rowCount(); ++r)
        for (int c = 1; c < g.colCount(); ++c) {
            const FloorCellKind k = floorCellKind(use, c);
            const std::int64_t most = floorCellMax(g, use, c, r, leadingInt64(p.outline.SaNumPH));
            if (k == FloorCellKind::Area) typeFloorCell(p, c, r, std::to_string(most));
            if (k == FloorCellKind::Count)
                typeFloorCell(p, c, r, std::to_string(std::min(count, most)));
            if (k == FloorCellKind::Height) typeFloorCell(p, c, r, "99.99");
        }
    ASSERT_FALSE(Tab2_MensekiExit(p, FloorTableSum(p), zaiMLookup(*lp.dm), lp.ui).chainFailed);
}

// Every value of the electrical page with a limit at the most typing takes, in turn: the record's
// fields and every row of the limited columns of its grids.
void everyValueAtItsLimit(Project& p) {
    for (int i = 0; i < kDenkiValueCount; ++i) {
        const auto v = static_cast<DenkiValue>(i);
        p.DenkiRec.*denkiValueLimit(v).field = static_cast<int>(denkiValueMax(p, v));
    }
    for (ProjectGrid grid :
         {&Project::MutiMOGrid51, &Project::MutiMOGrid51b, &Project::MutiMOGrid52,
          &Project::MutiMOGrid53, &Project::MutiMOGrid54, &Project::MutiMOGridKaho}) {
        GridData& g = p.*grid;
        for (int c = 0; c < g.colCount(); ++c)
            if (gridValueLimit(grid, c))
                for (int r = 1; r < g.rowCount(); ++r)
                    g.setCell(c, r, std::to_string(gridCellMax(p, grid, g, c, r)));
    }
}

// The largest building the floor table takes (sixteen floors of storeys of 99.99 m, the areas and
// counts of the largest building) with every value of the electrical page at its limit generates
// for both uses.
TEST(DenkiLimits, EveryValueAtItsLimitGeneratesOnTheLargestBuilding) {
    for (const int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use);
        LargestProject lp(RAVELO_DEFAULT_KOV_DATA, use, false);
        fillFloors(lp, 9999);
        everyValueAtItsLimit(lp.project);
        lp.ui.messages.clear();
        EXPECT_TRUE(generate(lp.project, *lp.dm, lp.ui));
        EXPECT_EQ(beyondTheRulesTablesLeftOut(lp.ui.messages), std::vector<std::string>{});
    }
}

// A value beyond its limit is named by its page and field with the limit; the floor a lighting load
// per m2 multiplies is not blamed for it. A floor of an office as large as the floor table takes
// generates: its labour is priced as money, beyond 32 bits.
TEST(DenkiLimits, AValueBeyondItsLimitIsNamedWithItsLimit) {
    struct Case {
        const char* what;
        void (*change)(Project&);
        const char* reason;  // empty: the run succeeds
    };
    const Case cases[] = {
        {"lighting load per m2", [](Project& p) { p.DenkiRec.DenWm2 = 19980051; },
         "⑤ 引込・受変電 の「電灯負荷 [w/m2]」の値 19,980,051 が大きすぎます (19,980,050 "
         "まで)。"},
        {"lighting load per m2 at its limit", [](Project& p) { p.DenkiRec.DenWm2 = 19980050; }, ""},
        {"a transformer count, named by its row and the size beside it",
         [](Project& p) {
             p.DenkiRec.QBUmu = 1;
             p.DenkiRec.Tr3SizeB = 7;
             p.DenkiRec.Tr3SuB = 1000;
         },
         "⑤ 引込・受変電 の「3φTr 500 kVA の台数」の値 1,000 が大きすぎます (999 まで)。"},
        {"a capacitor count without a size",
         [](Project& p) {
             p.DenkiRec.QBUmu = 1;
             p.DenkiRec.SCSizeC = 0;
             p.DenkiRec.SCSuC = 1000;
         },
         "⑤ 引込・受変電 の「6kv SC +SR(6%) (3 つ目) の台数」の値 1,000 が大きすぎます "
         "(999 まで)。"},
        {"a common lighting count",
         [](Project& p) { p.MutiMOGrid53.setCell(2, rowOf(p.MutiMOGrid53, "1F"), "2147483647"); },
         "⑤ 照明(共用) の 1F「廊下･ELVﾎｰﾙ･ﾄｲﾚ等 の台数」の値 2,147,483,647 が大きすぎます "
         "(99,999 まで)。"},
        {"a labour unit price",
         [](Project& p) {
             for (int r = 1; r < p.MutiMOGrid82.rowCount(); ++r)
                 if (p.MutiMOGrid82.cell(G82_code, r) == "6618")
                     p.MutiMOGrid82.setCell(G82_tan, r, "10000000");
         },
         "【材料ﾃﾞｰﾀ】 電気データ操作 の 6618「単 価 [円]」の値 10,000,000 が大きすぎます "
         "(9,999,999 まで)。"},
    };
    SampleOffice o;
    ASSERT_GT(rowOf(o.p.MutiMOGrid53, "1F"), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project p = o.p;
        c.change(p);
        o.ui.messages.clear();
        const bool generated = MakeUchiDenkiJim(p, o.dm, o.ui);
        if (*c.reason) {
            EXPECT_FALSE(generated);
            EXPECT_EQ(o.ui.messages, std::vector<std::string>{std::string(kFailed) + c.reason});
        } else {
            EXPECT_TRUE(generated);
            EXPECT_EQ(o.ui.messages, std::vector<std::string>{});
        }
    }
}

// A trunk feeder beyond its limits, as an earlier build's page took it (a length of ten figures, a
// current laid in 186,916 branches, a size off the cable list), is named by the run of either use
// before anything is priced; at their limits the feeders generate.
TEST(DenkiLimits, ATrunkFeederBeyondItsLimitsIsNamedByTheRun) {
    struct Case {
        const char* what;
        int col;
        const char* value;
        const char* housing;  // the field's words and the limit; empty: the run succeeds
        const char* office;
    };
    const Case cases[] = {
        {"a length", G55_Len, "2000000000",
         "「幹線長 [m]」の値 2,000,000,000 が大きすぎます (9,999,999 まで)。",
         "「幹線長 [m]」の値 2,000,000,000 が大きすぎます (9,999,999 まで)。"},
        {"a length at its limit", G55_Len, "9999999", "", ""},
        {"branches", G55_Keito, "186916",
         "「1線負荷 電流[A] の系統数」の値 186,916 が大きすぎます (9,999 まで)。",
         "「系統 [本]」の値 186,916 が大きすぎます (9,999 まで)。"},
        {"a size", G55_Size, "500", "「線ｻｲｽﾞ [mm2]」の値 500 が大きすぎます (325 まで)。",
         "「線ｻｲｽﾞ [mm2]」の値 500 が大きすぎます (325 まで)。"},
        // Within the largest size but none of the list: the take-off would lay no cable for it.
        {"a size off the list", G55_Size, "300", "「線ｻｲｽﾞ [mm2]」の値 300 は一覧にありません。",
         "「線ｻｲｽﾞ [mm2]」の値 300 は一覧にありません。"},
        {"the largest size", G55_Size, "325", "", ""},
        {"a current", G55_Amp, "1441979",
         "「1線負荷 電流[A]」の値 1,441,979 が大きすぎます (1,441,978 まで)。",
         "「1線負荷 電流[A]」の値 1,441,979 が大きすぎます (1,441,978 まで)。"},
    };
    for (const int use : {UseJutaku, UseJimusho}) {
        SampleProject sample(use);
        const std::string name = sample.p.MutiMOGrid55.cell(G55_Name, 1);
        ASSERT_FALSE(name.empty()) << use;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (use == UseJutaku ? ", housing" : ", offices"));
            Project p = sample.p;
            p.MutiMOGrid55.setCell(c.col, 1, c.value);
            const std::string reason = use == UseJutaku ? c.housing : c.office;
            sample.ui.messages.clear();
            const bool generated = generate(p, sample.dm, sample.ui);
            if (reason.empty()) {
                EXPECT_TRUE(generated);
                EXPECT_EQ(sample.ui.messages, std::vector<std::string>{});
                continue;
            }
            EXPECT_FALSE(generated);
            EXPECT_EQ(sample.ui.messages, std::vector<std::string>{std::string(kFailed) +
                                                                   "⑤ 幹線 の " + name + reason});
        }
    }
}

// The feeders' cable in all, each feeder's length times its branches, within 999,999,999 m: one
// feeder of 9,999,999 m laid in 100 branches (999,999,900 m) generates, in 101 (1,009,999,899 m)
// the run names the lengths and the branches before anything is priced (the quantity table would
// not hold the cable).
TEST(DenkiLimits, TheFeedersCableInAllBeyondItsLimitIsNamedByTheRun) {
    for (const int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use == UseJutaku ? "housing" : "offices");
        SampleProject sample(use);
        GridData& g = sample.p.MutiMOGrid55;
        for (int r = 1; r < g.rowCount(); ++r) g.setCell(G55_Len, r, "");
        g.setCell(G55_Len, 1, "9999999");
        for (const auto& [branches, reason] :
             {std::pair<const char*, const char*>{"100", ""},
              {"101",
               "⑤ 幹線 の「幹線長 [m]」× 系統数 の合計 1,009,999,899 m が大きすぎます "
               "(999,999,999 まで)。"}}) {
            SCOPED_TRACE(branches);
            Project p = sample.p;
            p.MutiMOGrid55.setCell(G55_Keito, 1, branches);
            sample.ui.messages.clear();
            const bool generated = generate(p, sample.dm, sample.ui);
            EXPECT_EQ(generated, *reason == '\0');
            EXPECT_EQ(sample.ui.messages,
                      *reason ? std::vector<std::string>{std::string(kFailed) + reason}
                              : std::vector<std::string>{});
        }
    }
}

// A floor of 65,000 m2 once made the office's labour amount of section 6270 leave 32 bits and the
// run fail with an amount overflow: the office rooms of the second floor of the largest office the
// outline takes, as large as the floor table takes beside its other floors, generate. So do as
// many rooms on every floor as the table takes (they were refused as too many for their area).
TEST(DenkiLimits, AnOfficeFloorAsLargeAsTheFloorTableTakesGenerates) {
    for (const bool rooms : {false, true}) {
        SCOPED_TRACE(rooms ? "every floor's rooms" : "the second floor's area");
        LargestProject lp(RAVELO_DEFAULT_KOV_DATA, UseJimusho, false);
        Project& p = lp.project;
        if (rooms) {
            fillFloors(lp, 9999);
        } else {
            const int row = rowOf(p.MutiMOGrid2, "2F");
            ASSERT_GT(row, 0);
            typeFloorCell(p, 5, row,
                          std::to_string(floorCellMax(p.MutiMOGrid2, UseJimusho, 5, row,
                                                      leadingInt64(p.outline.SaNumPH))));
            ASSERT_FALSE(
                Tab2_MensekiExit(p, FloorTableSum(p), zaiMLookup(*lp.dm), lp.ui).chainFailed);
        }
        lp.ui.messages.clear();
        EXPECT_TRUE(MakeUchiDenkiJim(p, *lp.dm, lp.ui));
        EXPECT_EQ(lp.ui.messages, std::vector<std::string>{});
    }
}

// A run checks the grids its project's use shows: a housing project's dwelling outline and an
// office's room lighting, in a project of the other use (a project switched to the other use keeps
// them, a file can bring them), hold values no page of that project shows, and no run names them;
// the same value in the project's own grid is named.
TEST(DenkiLimits, TheGridsOfTheOtherUseAreNotNamed) {
    struct Case {
        ProjectGrid grid;
        int col;
        const char* value;
        int use;  // the use that shows the grid
        const char* named;
    };
    const Case cases[] = {
        {&Project::MutiMOGrid51, 6, "10000", UseJutaku,
         "⑤ 住戸概要 の 4LDK住戸「和室 照明 / (他 用途照明) の台数」の値 10,000 が大きすぎます "
         "(9,999 まで)。"},
        {&Project::MutiMOGrid51b, 2, "50", UseJutaku,
         "⑤ 住戸概要 の 4LDK住戸「一般ｺﾝｾﾝﾄ [ヶ/部屋]」の値 50 が大きすぎます (9 まで)。"},
        {&Project::MutiMOGrid52, 6, "100000", UseJimusho,
         "⑤ 照明(専有部) の 1F「合計 台数」の値 100,000 が大きすぎます (99,999 まで)。"},
    };
    const SampleProject housing(UseJutaku);
    const SampleOffice office;
    for (const Case& c : cases) {
        for (const Project* sample : {&housing.p, &office.p}) {
            Project p = *sample;
            GridData& g = p.*c.grid;
            if (g.rowCount() <= g.fixedRows()) g.setRowCount(g.fixedRows() + 1);
            g.setCell(c.col, g.fixedRows(), c.value);
            EXPECT_EQ(denkiValueFault(p), p.use() == c.use ? c.named : "") << c.value;
        }
    }
}

}  // namespace
}  // namespace ravelo::test
