// The housing electrical run: the skeleton of a run with every section off, the dwelling-type
// pass, the transactional frame on the data module and the sample project with the default data.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "core/autoset/autoset.h"
#include "core/autoset/electrical.h"
#include "core/engines/uchi_denki.h"
#include "core/rules/electrical_cells.h"
#include "core/rules/quantity_sources.h"
#include "core/tables/data_module.h"
#include "tests/core/engines_denki/denki_test_support.h"
#include "tests/core/support/data_root.h"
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
    std::vector<std::string> want{"材料ﾌｧｲﾙ Code= 6210 で書込みエラー",
                                  "材料ﾌｧｲﾙ Code= 6634 で書込みエラー",
                                  "材料ﾌｧｲﾙ Code= 6210 で書込みエラー"};
    EXPECT_EQ(r.failures, want);
    EXPECT_EQ(rowKno(r.rows.back()), 6997);
}

TEST(UchiDenkiRun, DwellingKindWithoutDwellingsStopsTheRun) {
    RecordingUserInterface ui;
    Project p;
    allOff(p);
    p.MutiMOGrid51b.setRowCount(2);
    p.MutiMOGrid51b.setCell(0, 1, "3LDK住戸");
    EXPECT_THROW(BuildUchiDenki(p, anyMaster(), anyCatalogue(), "s", nullptr, ui),
                 std::domain_error);
}

// The sample housing project after the automatic setting, priced with the default data: every
// code the written sections look up is in the default master; also with high-voltage receiving
// (outdoor cubicle, moulded transformers, a larger lighting load) and its service entrance.
class SampleRun : public ::testing::TestWithParam<bool> {};

TEST_P(SampleRun, WithTheDefaultData) {
    DataRoot root;
    RecordingUserInterface ui;
    TDM1 dm(ui);
    dm.bindAndOpen(root.path());
    Project p;
    ASSERT_TRUE(InitJutaku(p, dm, ui));
    Tab2_MensekiExit(p, FloorTableSum(p), zaiMLookup(dm), ui);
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

// A quantity that leaves the range of its cell is named by the page and field it comes from:
// 99999999 general outlets a room in the 3LDK dwellings of the dwelling outline.
TEST(UchiDenkiRun, AQuantityTooLargeNamesThePageAndField) {
    DataRoot root;
    RecordingUserInterface ui;
    TDM1 dm(ui);
    dm.bindAndOpen(root.path());
    Project p;
    ASSERT_TRUE(InitJutaku(p, dm, ui));
    int row = -1;
    for (int r = 1; r < p.MutiMOGrid51b.rowCount(); ++r)
        if (p.MutiMOGrid51b.cell(G51b_Madori, r).rfind("3L", 0) == 0) row = r;
    ASSERT_GT(row, 0);
    p.MutiMOGrid51b.setCell(G51b_Con, row, "99999999");
    ui.messages.clear();
    EXPECT_FALSE(MakeUchiDenki(p, dm, ui));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"電気設備の内訳を作成できませんでした。\n"
                                                    "⑤ 住戸概要 の「一般ｺﾝｾﾝﾄ」から求めた数量が"
                                                    "大きすぎます。"});
}

// The words for a quantity too large for its cell: the page and field that drive the cell, or the
// step whose entries it is computed from.
TEST(QuantitySources, TooLargeTextNamesPageAndField) {
    const struct {
        int row, col;
        const char* text;
    } cases[] = {
        {SuryoDento1, 5, "⑤ 住戸概要 の「一般ｺﾝｾﾝﾄ」から求めた数量が大きすぎます。"},
        {SuryoJukoTelTV, 7, "⑤ 住戸概要 の「TV端子」から求めた数量が大きすぎます。"},
        {SuryoLight4, 0,
         "⑤ 照明(共用) の「ELVﾎｰﾙ･廊下･WC等 の台数」から求めた数量が大きすぎます。"},
        {SuryoLight5, 20, "⑤ 照明(共用) の「庭 園 灯 の台数」から求めた数量が大きすぎます。"},
        {SuryoLight4, 20, "⑤ 電気 の入力から求めた数量が大きすぎます。"},
        {SuryoDento1, 4, "⑤ 電気 の入力から求めた数量が大きすぎます。"},
        {SuryoKyusui1, 3, "③ 給排水 の入力から求めた数量が大きすぎます。"},
        {SuryoKucho2, 2, "④ 空調 の入力から求めた数量が大きすぎます。"},
        {SuryoYotoSu, 0, "② 面積概要 の入力から求めた数量が大きすぎます。"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quantityTooLargeText(c.row, c.col), c.text) << c.row << ", " << c.col;
        try {
            elec::checkedCell(std::int64_t{INT32_MAX} + 1, c.row, c.col);
            ADD_FAILURE() << "no error";
        } catch (const QuantityOverflow& e) {
            EXPECT_EQ(std::string(e.what()), c.text);
        }
    }
    EXPECT_EQ(elec::checkedCell(INT32_MIN, SuryoDento1, 5), INT32_MIN);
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
