// The housing electrical run: the skeleton of a run with every section off, the dwelling-type
// pass, the transactional frame on the data module and the sample project with the default data.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "core/autoset/autoset.h"
#include "core/autoset/electrical.h"
#include "core/engines/uchi_denki.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/model/value_limits.h"
#include "core/pages/denki_page.h"
#include "core/rules/electrical_cells.h"
#include "core/rules/quantity_sources.h"
#include "core/tables/data_module.h"
#include "tests/core/engines_denki/denki_test_support.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/new_sample_project.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::test {
namespace {

// Every section switch off; twenty dwellings but no dwelling-type rows.
void allOff(Project& p) {
    p.MutiMOGrid51b.setRowCount(1);
    p.outline.Label_ko = "20";
    TDenkiRec& d = p.DenkiRec;
    d.QBUmu = 0;
    d.HikiHou = 0;
    d.CkKansen = d.CkDou = d.CkDento = d.CkLight = d.CkTel = d.CkTV = d.CkIhone = d.CkKasai =
        d.CkKeiho = d.CkHirai = false;
}

TEST(DenkiJukoKind, ByTheFirstTwoBytes) {
    const std::pair<const char*, int> cases[] = {
        {"5LDK住戸", 0}, {"4LDK", 1},   {"3LDK住戸", 2}, {"2LDK", 3}, {"1LDK", 4}, {"1K住戸", 5},
        {"管理室", 6},   {"集会室", 7}, {"事務所", 8},   {"店舗", 9}, {"1", 4},    {"L1", -1},
        {"", -1},        {"住戸", -1},  {"2DK", -1},     {"K管", -1},
    };
    for (const auto& [text, kind] : cases) EXPECT_EQ(denkiJukoKind(text), kind) << text;
}

TEST(UchiDenkiRun, EverySectionOffLeavesTheSkeleton) {
    RecordingUserInterface ui;
    Project p;
    allOff(p);
    p.SuryoTbl[30][21] = 77;  // column 21 is not the take-off's
    p.SuryoTbl[30][3] = 5;
    std::vector<int> progress;
    const UchiDenkiResult r = BuildUchiDenki(
        p, anyMaster(), anyCatalogue(), "26.12.11  14:05", [&](int k) { progress.push_back(k); },
        ui);
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(rowCode(r.rows[0]), 6200);
    EXPECT_EQ(rowKno(r.rows[0]), 6200);
    EXPECT_EQ(r.rows[0][0].toInteger(), 5000);
    EXPECT_EQ(r.rows[0][4].toString(), "M6200");
    EXPECT_TRUE(r.rows[0][7].isNull());
    EXPECT_EQ(r.rows[0][12].toString(), "【26.12.11  14:05】作成");
    for (int i : {1, 2}) {
        EXPECT_EQ(rowCode(r.rows[static_cast<size_t>(i)]), 0);
        EXPECT_EQ(rowKno(r.rows[static_cast<size_t>(i)]), 6200);
        EXPECT_EQ(r.rows[static_cast<size_t>(i)].size(), 5u);
    }
    const UchiRow& total = r.rows[3];
    EXPECT_EQ(rowCode(total), 6647);
    EXPECT_EQ(rowKno(total), 6997);
    EXPECT_EQ(total[4].toString(), "M6647  (電気設備工事)");
    EXPECT_TRUE(total[6].isNull());
    EXPECT_TRUE(total[7].isNull());
    EXPECT_EQ(kin(total), 0);
    EXPECT_EQ(total.size(), 10u);
    EXPECT_EQ(progress, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 100}));
    EXPECT_EQ(p.GaugePer, 100);
    EXPECT_EQ(p.SuryoTbl[30][3], 0);
    EXPECT_EQ(p.SuryoTbl[30][21], 77);
}

TEST(UchiDenkiRun, SectionsNumberedInOrderOfWriting) {
    RecordingUserInterface ui;
    Project p;
    allOff(p);
    p.DenkiRec.HikiHou = 3;  // service entrance without the receiving section
    p.DenkiRec.CkKansen = true;
    p.DenkiRec.CkIhone = true;  // no intercom system chosen: no section
    p.DenkiRec.Ihon = 0;
    p.DenkiRec.CkKeiho = true;
    p.DenkiRec.CkHirai = true;
    std::vector<int> progress;
    const UchiDenkiResult r = BuildUchiDenki(
        p, anyMaster(), anyCatalogue(), "s", [&](int k) { progress.push_back(k); }, ui);
    std::vector<std::string> headings;
    for (const auto& row : r.rows)
        if (rowKno(row) % 10 == rkHeading || rowKno(row) % 10 == rkTotal)
            headings.push_back(row[4].toString());
    EXPECT_EQ(headings, (std::vector<std::string>{
                            " 1. M6210", " 1. M6210", " 2. M6240", " 2. M6240", " 3. M6390",
                            " 3. M6390", " 4. M6410", " 4. M6410", "M6647  (電気設備工事)"}));
    EXPECT_EQ(progress,
              (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 100}));  // no 90 without fire alarm
    for (const auto& row : r.rows) EXPECT_NE(rowKno(row) % 10, rkDetail);
    // The grand total adds the section totals.
    std::int64_t sum = 0;
    for (const auto& row : r.rows)
        if (rowKno(row) % 10 == rkTotal && rowKno(row) < 6990) sum += kin(row);
    EXPECT_EQ(rowKno(r.rows.back()), 6997);
    EXPECT_EQ(kin(r.rows.back()), sum);
}

TEST(UchiDenkiRun, MissingCodesAreReportedAndTheRowsStillWritten) {
    RecordingUserInterface ui;
    Project p;
    allOff(p);
    p.DenkiRec.HikiHou = 3;
    const UchiDenkiResult r = BuildUchiDenki(
        p, anyMaster({6210, 6634}), [](std::int32_t) { return std::optional<CatalogueRecord>(); },
        "s", nullptr, ui);
    // The heading and the total of the section keep their place, with an empty name.
    EXPECT_EQ(r.rows[2][4].toString(), " 1. ");
    std::vector<std::string> want{"材料ﾌｧｲﾙ Code= 6210 が見つかりません",
                                  "材料ﾌｧｲﾙ Code= 6634 が見つかりません",
                                  "材料ﾌｧｲﾙ Code= 6210 が見つかりません"};
    EXPECT_EQ(r.failures, want);
    EXPECT_EQ(rowKno(r.rows.back()), 6997);
}

TEST(UchiDenkiRun, DwellingKindWithoutDwellingsStopsTheRun) {
    RecordingUserInterface ui;
    Project p;
    allOff(p);
    p.MutiMOGrid51b.setRowCount(2);
    p.MutiMOGrid51b.setCell(0, 1, "3LDK住戸");
    try {
        BuildUchiDenki(p, anyMaster(), anyCatalogue(), "s", nullptr, ui);
        ADD_FAILURE() << "the run went on";
    } catch (const std::domain_error& e) {
        // The message names the row where the type stands and the step where its dwellings are
        // counted.
        EXPECT_EQ(
            std::string(e.what()),
            "⑤ 住戸概要 の 3LDK住戸 の行: ② 面積概要 の「戸数 室数」に 3LDK住戸 の戸数がないため、"
            "1戸当りの面積を求められません。② 面積概要 で戸数を入力してください。");
    }
}

// The sample housing project after the automatic setting, priced with the default data: every
// code the written sections look up is in the default master; also with high-voltage receiving
// (outdoor cubicle, moulded transformers, a larger lighting load) and its service entrance.
class SampleRun : public ::testing::TestWithParam<bool> {};

TEST_P(SampleRun, WithTheDefaultData) {
    SampleProject s(UseJutaku);
    Project& p = s.p;
    TDM1& dm = s.dm;
    RecordingUserInterface& ui = s.ui;
    const bool receiving = GetParam();
    if (receiving) {
        p.DenkiRec.QBBasyo = 2;
        p.DenkiRec.TrOil = false;
        p.DenkiRec.DenKW = 300;
        p.DenkiRec.HikiHou = 2;
        SetJuhen(p);
        ASSERT_EQ(p.DenkiRec.QBUmu, 1);
    }
    ui.failureLists.clear();
    ui.messages.clear();

    ASSERT_TRUE(MakeUchiDenki(p, dm, ui)) << (ui.messages.empty() ? "" : ui.messages.back());
    std::string missing;
    for (const auto& list : ui.failureLists)
        for (const auto& f : std::set<std::string>(list.begin(), list.end())) missing += "\n  " + f;
    EXPECT_TRUE(ui.failureLists.empty()) << "codes missing from the default data:" << missing;
    EXPECT_FALSE(dm.DSetZaiE.active());
    EXPECT_FALSE(dm.DSetEGazo.active());
    EXPECT_EQ(p.GaugePer, 100);
    EXPECT_GT(p.NinTan6618, 0);

    Table& t = dm.DSetUchiDen;
    EXPECT_TRUE(t.filtered());
    t.setFiltered(false);
    std::set<int> totals;
    for (t.first(); !t.eof(); t.next()) {
        const int kno = t.field("kno").asInteger();
        EXPECT_NE(kno % 10, rkDetail);
        if (kno % 10 == rkTotal) totals.insert(kno);
    }
    EXPECT_TRUE(totals.count(6997));
    EXPECT_TRUE(totals.count(6247));  // trunk feeders are on in the sample project
    EXPECT_EQ(totals.count(6217), receiving ? 1u : 0u);
    EXPECT_EQ(totals.count(6227), receiving ? 1u : 0u);
    // Every section the sample project switches on is written.
    for (int kno : {6277, 6287, 6307, 6327, 6337, 6377, 6417})
        EXPECT_TRUE(totals.count(kno)) << kno;
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.progressSteps.back(), 100);
}

INSTANTIATE_TEST_SUITE_P(UchiDenkiRun, SampleRun, ::testing::Bool());

// A receiving station whose transformers add up to more than the entrance table's largest band
// (2200 kVA), or to nothing, is served by that band's cable (6755, 150 mm2), conduit (7030; 6990
// exposed) and entrance unit (8068), as an office's is: every row of the service entrance is priced
// by a code of the master, none by 0 or -40.
TEST(UchiDenkiRun, AServiceEntranceBeyondTheCableTableTakesItsLargestBand) {
    for (const int units : {8, 0}) {  // 8 x 300 kVA = 2400 kVA; no transformer at all
        SCOPED_TRACE(units);
        SampleProject s(UseJutaku);
        Project& p = s.p;
        TDenkiRec& d = p.DenkiRec;
        d.QBUmu = 1;
        d.QBBasyo = 1;  // indoors: 10 m of exposed conduit
        d.HikiHou = 2;
        d.MaiLen = 20;
        p.KyuhaiRec.CkONai = false;
        for (int* slot : {&d.Tr1SizeA, &d.Tr1SizeB, &d.Tr1SizeC, &d.Tr1SizeD, &d.Tr3SizeB,
                          &d.Tr3SizeC, &d.Tr3SizeD, &d.SCSizeA, &d.SCSizeB, &d.SCSizeC})
            *slot = 0;
        d.Tr3SizeA = 6;
        d.Tr3SuA = units;
        ASSERT_TRUE(MakeUchiDenki(p, s.dm, s.ui))
            << (s.ui.messages.empty() ? "" : s.ui.messages.back());
        std::string listed;
        for (const auto& list : s.ui.failureLists)
            for (const auto& f : list) listed += "\n  " + f;
        EXPECT_TRUE(s.ui.failureLists.empty()) << listed;
        EXPECT_EQ(p.SuryoTbl[SuryoJuhen1][20], 300 * units);
        EXPECT_EQ(p.SuryoTbl[SuryoHiki][5], 6755);
        EXPECT_EQ(p.SuryoTbl[SuryoHiki][0], 7030);
        EXPECT_EQ(p.SuryoTbl[SuryoHiki][10], 8068);
    }
}

// A count beyond what its column takes (one that would leave the range of a quantity cell) is named
// by the step page's tab, the row and the field's caption as the electrical page shows them for the
// project's use, read from the page itself, with the column's limit: the machine-room fixtures of
// an office are not the open corridors of housing. Every field whose count the take-off adds or
// multiplies into a cell is taken, for each use that shows it, with the first and the last fixture
// of the column's range, so a field named by a neighbouring column's caption, or a range that ends
// a fixture early, fails its case.
TEST(UchiDenkiRun, AQuantityTooLargeNamesTheFieldAsThePageShowsIt) {
    using G = DenkiCaptionGrid;
    struct Case {
        const char* what;
        int use;
        G grid;
        int itemCol, countCol;  // the page's columns: what is counted (-1: none), the count
        int tab;
        std::vector<const char*> items;  // fixtures chosen in the item column in turn
    };
    const Case cases[] = {
        {"housing outlets", UseJutaku, G::DwellingOutlets, -1, G51b_Con, tabJuko, {nullptr}},
        {"housing telephone outlets",
         UseJutaku,
         G::DwellingOutlets,
         -1,
         G51b_TEL,
         tabJuko,
         {nullptr}},
        {"housing TV outlets", UseJutaku, G::DwellingOutlets, -1, G51b_TV, tabJuko, {nullptr}},
        {"housing fixtures by load", UseJutaku, G::DwellingLights, 5, 6, tabJuko, {"1412", "1423"}},
        {"housing fixtures by count",
         UseJutaku,
         G::DwellingLights,
         9,
         10,
         tabJuko,
         {"1711", "1716"}},
        {"housing common parts",
         UseJutaku,
         G::CommonLights,
         1,
         2,
         tabLightK,
         {"2111 ﾀﾞｳﾝﾗｲﾄ○1", "2116"}},
        {"housing open corridors", UseJutaku, G::CommonLights, 3, 4, tabLightK, {"2211", "2215"}},
        {"housing outdoor lights", UseJutaku, G::CommonLights, 5, 6, tabLightK, {"2311", "2316"}},
        {"housing outdoor poles", UseJutaku, G::CommonLights, 7, 8, tabLightK, {"2411", "2415"}},
        {"office common parts", UseJimusho, G::CommonLights, 1, 2, tabLightK, {"2111", "2116"}},
        {"office machine rooms",
         UseJimusho,
         G::CommonLights,
         3,
         4,
         tabLightK,
         {"2011", "2012 V型 Hf32w-2", "2022"}},
        {"office outdoor lights", UseJimusho, G::CommonLights, 5, 6, tabLightK, {"2311", "2316"}},
        {"office outdoor poles", UseJimusho, G::CommonLights, 7, 8, tabLightK, {"2411", "2415"}},
    };
    // The most each count takes, written out: a dwelling's sockets 9, its other outlets 99, the
    // fixtures of a dwelling or room 9,999, the common and outdoor lights 99,999.
    auto most = [](G grid, int countCol) -> std::string {
        if (grid == G::DwellingOutlets) return countCol == G51b_Con ? "9" : "99";
        return grid == G::DwellingLights ? "9,999" : "99,999";
    };
    // A caption's two lines on one.
    auto oneLine = [](std::string caption) {
        std::replace(caption.begin(), caption.end(), ';', ' ');
        return caption;
    };
    // One data root and sample project a use: a failed run leaves both as they were.
    for (const int use : {UseJutaku, UseJimusho}) {
        DataRoot root;
        RecordingUserInterface ui;
        TDM1 dm(ui);
        dm.bindAndOpen(root.path());
        Project sample;
        ASSERT_TRUE(use == UseJutaku ? InitJutaku(sample, dm, ui) : InitJimusho(sample, dm, ui));
        for (const Case& c : cases) {
            if (c.use != use) continue;
            for (const char* fixture : c.items) {
                SCOPED_TRACE(std::string(c.what) + (fixture ? std::string(", ") + fixture : ""));
                Project p = sample;
                // What the page shows: the tab, and the captions over the field.
                std::string tab, item, count;
                {
                    Project shown = p;
                    DenkiPage page(shown, ui);
                    page.FormShow();
                    ASSERT_TRUE(page.tabVisible[static_cast<std::size_t>(c.tab)]);
                    tab = page.tabCaption(c.tab).substr(std::string("／").size());
                    const GridData& g = c.grid == G::DwellingOutlets  ? page.g51b
                                        : c.grid == G::DwellingLights ? page.g51
                                                                      : page.g53;
                    if (c.itemCol >= 0) item = oneLine(g.column(c.itemCol).caption);
                    count = oneLine(g.column(c.countCol).caption);
                }
                // The fixture counted 2,000,000,000 times on the first two rows (dwelling types or
                // floors): the second row's count takes the fixture's cell beyond its range.
                GridData& g = c.grid == G::DwellingOutlets  ? p.MutiMOGrid51b
                              : c.grid == G::DwellingLights ? p.MutiMOGrid51
                                                            : p.MutiMOGrid53;
                ASSERT_GE(g.rowCount(), 3);
                for (int r : {1, 2}) {
                    if (fixture) g.setCell(c.itemCol, r, fixture);
                    g.setCell(c.countCol, r, "2000000000");
                }
                ui.messages.clear();
                EXPECT_FALSE(c.use == UseJutaku ? MakeUchiDenki(p, dm, ui)
                                                : MakeUchiDenkiJim(p, dm, ui));
                // The count is beyond what its column takes: the run names it, with its row and
                // the limit, before the take-off would make a quantity of it.
                const std::string field =
                    item.empty() ? count : item + " の" + count.substr(0, count.find(' '));
                const std::string rowLabel = g.cell(0, 1).empty() ? "1 行目" : g.cell(0, 1);
                EXPECT_EQ(ui.messages,
                          std::vector<std::string>{"電気設備の内訳を作成できませんでした。\n"
                                                   "⑤ " +
                                                   tab + " の " + rowLabel + "「" + field +
                                                   "」の値 2,000,000,000 が大きすぎます (" +
                                                   most(c.grid, c.countCol) + " まで)。"});
            }
        }
    }
}

// A quantity without a typed field of its own is named by the step whose entries it is computed
// from; the dwelling outline, which an office does not show, names nothing for an office. A count
// of the electrical rules too large on its way to a cell is named as one of the electrical step.
TEST(QuantitySources, AQuantityWithoutAFieldNamesItsStep) {
    const struct {
        int row, col, use;
        const char* step;
    } cases[] = {
        {SuryoLight4, 20, UseJutaku, "⑤ 電気"}, {SuryoDento1, 4, UseJutaku, "⑤ 電気"},
        {SuryoDento1, 5, UseJimusho, "⑤ 電気"}, {SuryoKyusui1, 3, UseJutaku, "③ 給排水"},
        {SuryoKucho2, 2, UseJimusho, "④ 空調"}, {SuryoYotoSu, 0, UseJutaku, "② 面積概要"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string(c.step) + " の入力から求めた数量が大きすぎます。";
        EXPECT_EQ(quantityTooLargeText(c.row, c.col, c.use), text) << c.row << ", " << c.col;
        try {
            suryo::checkedCell(std::int64_t{INT32_MAX} + 1, c.row, c.col, c.use);
            ADD_FAILURE() << "no error";
        } catch (const QuantityOverflow& e) {
            EXPECT_EQ(std::string(e.what()), text);
        }
    }
    EXPECT_EQ(suryo::checkedCell(INT32_MIN, SuryoDento1, 5, UseJutaku), INT32_MIN);
    try {
        suryo::checked(std::int64_t{INT32_MIN} - 1);
        ADD_FAILURE() << "no error";
    } catch (const std::overflow_error& e) {
        EXPECT_STREQ(e.what(), "⑤ 電気 の入力から求めた数量が大きすぎます。");
    }
}

TEST(UchiDenkiRun, AFailedRunKeepsThePreviousBreakdown) {
    DataRoot root;
    RecordingUserInterface ui;
    TDM1 dm(ui);
    dm.bindAndOpen(root.path());
    Project p;
    allOff(p);
    ASSERT_TRUE(MakeUchiDenki(p, dm, ui));
    const int before = dm.DSetUchiDen.recordCount();
    EXPECT_EQ(before, 4);

    // A price class outside the table ends the run: nothing of it is kept.
    Project bad = p;
    bad.MutiMOGrid82.setRowCount(40);
    bad.MutiMOGrid82.setCell(0, 2, "6501");
    bad.MutiMOGrid82.setCell(1, 2, "60");
    bad.NinTan6618 = 4321;
    ui.messages.clear();
    EXPECT_FALSE(MakeUchiDenki(bad, dm, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("電気設備の内訳を作成できませんでした"), std::string::npos);
    EXPECT_EQ(dm.DSetUchiDen.recordCount(), before);
    EXPECT_FALSE(dm.DSetZaiE.active());
    EXPECT_EQ(bad.NinTan6618, 4321);
}

}  // namespace
}  // namespace ravelo::test
