// The housing mechanical run: its skeleton, numbering, progress, and the run on the data module
// (transactional commit, failures, the sample project with the default data).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/autoset/autoset.h"
#include "core/engines/uchi_denki.h"
#include "core/engines/uchi_denki_jim.h"
#include "core/engines/uchi_kikai.h"
#include "core/engines/uchi_kikai_jim.h"
#include "core/model/floor_columns.h"
#include "core/model/value_limits.h"
#include "core/pages/eisei_page.h"
#include "core/pages/kucho_page.h"
#include "core/tables/data_module.h"
#include "tests/core/engines/kikai_test_support.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/golden_breakdown.h"
#include "tests/core/support/grid_rows.h"
#include "tests/core/support/new_sample_project.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::test;

TEST(UchiKikaiRun, EverySwitchOffWritesTheSkeleton) {
    Project p;  // every switch off, no quantities
    p.PageRows = 30;
    std::vector<int> progress;
    const UchiKikaiResult r = BuildUchiKikai(p, namedMaster(), anyCatalogue(), "26.12.11  14:05",
                                             [&](int k) { progress.push_back(k); });

    expectEmptyRunSkeleton(r.rows);

    EXPECT_EQ(progress, (std::vector<int>{30, 40, 60, 70, 80, 90, 100}));
    EXPECT_EQ(p.GaugePer, 100);
    EXPECT_TRUE(r.failures.empty());
}

TEST(UchiKikaiRun, SectionsAreNumberedAsTheyRunAndTotalsAddUp) {
    Project p;
    p.PageRows = 30;
    p.NinTan660 = 20000;
    p.KyuhaiRec.CkKyuto = true;  // on, but no heater: not written
    p.KyuhaiRec.CkEisei = true;
    p.MutiMOGrid31.setRowCount(2);
    p.MutiMOGrid31.setCell(1, 1, "12");
    p.MutiMOGrid31.setCell(2, 1, "7113 便器");
    const UchiKikaiResult r = BuildUchiKikai(p, namedMaster(), anyCatalogue(), "", nullptr);

    // Sanitary fixtures is section 1; its total goes into the first group total.
    auto heading = rowsWithCode(r.rows, 250, 2501, 2501);
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(heading[0]->at(4).toString(), " 1. M250");
    auto total = rowsWithCode(r.rows, 250, 2507, 2507);
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(total[0]->at(4).toString(), " 1. M250");
    EXPECT_EQ(total[0]->at(6).toString(), "式");
    EXPECT_EQ(yen(total[0]->at(7)), 1);
    auto group = rowsWithCode(r.rows, 820, 3907, 3907);
    ASSERT_EQ(group.size(), 1u);
    EXPECT_EQ(yen(group[0]->at(9)), yen(total[0]->at(9)));
    EXPECT_EQ(yen(r.rows.back()[9]), yen(total[0]->at(9)));
    EXPECT_TRUE(rowsWithCode(r.rows, 240, 2401, 2407).empty());
    for (const auto& row : r.rows) EXPECT_NE(rowKno(row) % 10, rkDetail);
    // The labour price came from nowhere in the grid: NinTan660 kept its value.
    EXPECT_EQ(p.NinTan660, 20000);
    // The take-off filled the fixture counts.
    EXPECT_EQ(p.SuryoTbl[SuryoEisei1][3], 12);
    // A second run gives the same rows, numbers and amounts.
    const UchiKikaiResult again = BuildUchiKikai(p, namedMaster(), anyCatalogue(), "", nullptr);
    EXPECT_EQ(again.rows, r.rows);
}

TEST(UchiKikaiRun, FailuresAreCollectedInRunOrder) {
    Project p;
    p.KyuhaiRec.CkEisei = true;
    const UchiKikaiResult r = BuildUchiKikai(p, anyMaster({250, 660}), anyCatalogue(), "", nullptr);
    const std::vector<std::string> expected = {
        "材料ﾌｧｲﾙ Code= 250 が見つかりません",  // heading
        "材料ﾌｧｲﾙ Code= 660 が見つかりません",  // labour
        "材料ﾌｧｲﾙ Code= 250 が見つかりません",  // total
    };
    EXPECT_EQ(r.failures, expected);
    auto labour = rowsWithCode(r.rows, 660, 2505, 2505);
    ASSERT_EQ(labour.size(), 1u);
    EXPECT_EQ(labour[0]->at(4).toString(), "");
    EXPECT_EQ(yen(labour[0]->at(9)), 1000);
}

TEST(UchiKikaiRun, TakeoffErrorsPropagate) {
    Project p;
    p.KyuhaiRec.Hosiki = 2;
    p.outline.Et_ChoHen = "長い";
    EXPECT_THROW(BuildUchiKikai(p, anyMaster(), anyCatalogue(), "", nullptr),
                 std::invalid_argument);
    Project q;
    q.MutiMOGrid81.setRowCount(5);
    q.MutiMOGrid81.setCell(0, 2, "501");
    q.MutiMOGrid81.setCell(1, 2, "41");
    EXPECT_THROW(BuildUchiKikai(q, anyMaster(), anyCatalogue(), "", nullptr), std::out_of_range);
}

TEST(UchiKikaiRun, OnTheDataModuleCommitsOnlyACompleteRun) {
    DataRoot root;
    RecordingUserInterface ui;
    TDM1 dm(ui);
    dm.bindAndOpen(root.path());
    dm.DSetUchiPi.appendRecord({Value::integer(1), Value::integer(7), Value::integer(2000)});
    dm.CloseZaiM();

    Project p;
    p.PageRows = 30;
    p.MutiMOGrid81.setRowCount(5);
    p.MutiMOGrid81.setCell(0, 2, "501");
    p.MutiMOGrid81.setCell(1, 2, "41");  // a price class outside the table
    p.SuryoTbl[SuryoEisei1][1] = 5;
    EXPECT_FALSE(MakeUchiKikai(p, dm, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("41"), std::string::npos);
    EXPECT_EQ(dm.DSetUchiPi.recordCount(), 1);
    EXPECT_EQ(p.SuryoTbl[SuryoEisei1][1], 5);  // the take-off's zeroing was not taken over
    EXPECT_FALSE(dm.DSetZaiM.active());

    p.MutiMOGrid81.setCell(1, 2, "12");
    EXPECT_TRUE(MakeUchiKikai(p, dm, ui));
    EXPECT_EQ(dm.DSetUchiPi.recordCount(), 13);
    dm.DSetUchiPi.first();
    EXPECT_EQ(dm.DSetUchiPi.field("No").asInteger(), 1000);
    EXPECT_EQ(p.SuryoTbl[SuryoEisei1][1], 0);
    EXPECT_EQ(p.GaugePer, 100);
    EXPECT_FALSE(dm.DSetZaiM.active());
    EXPECT_FALSE(dm.DSetGazo.active());
    EXPECT_EQ(ui.progressSteps.back(), 100);
}

// The sample housing project of a new project, priced with the default data: every code the
// take-off and the sections look up is in the default master and catalogue.
TEST(UchiKikaiRun, SampleProjectWithTheDefaultData) {
    DataRoot root;
    RecordingUserInterface ui;
    TDM1 dm(ui);
    dm.bindAndOpen(root.path());
    Project p;
    ASSERT_TRUE(InitJutaku(p, dm, ui));
    ui.failureLists.clear();
    ui.messages.clear();

    ASSERT_TRUE(MakeUchiKikai(p, dm, ui)) << (ui.messages.empty() ? "" : ui.messages.back());
    EXPECT_TRUE(ui.messages.empty());
    std::string missing;
    for (const auto& list : ui.failureLists)
        for (const auto& f : std::set<std::string>(list.begin(), list.end())) missing += "\n  " + f;
    EXPECT_TRUE(ui.failureLists.empty()) << "codes missing from the default data:" << missing;

    // Every section of the sample project is written, with both group totals.
    std::set<int> totals;
    Table& t = dm.DSetUchiPi;
    t.setFiltered(false);
    for (t.first(); !t.eof(); t.next()) {
        const int kno = t.field("kno").asInteger();
        EXPECT_NE(kno % 10, rkDetail);
        if (kno % 10 == rkTotal) totals.insert(kno);
    }
    EXPECT_EQ(totals, (std::set<int>{2207, 2307, 2407, 2507, 2707, 2807, 2907, 3107, 3207, 3907,
                                     4107, 4207, 4907}));
}

// A pump that no model of its table fits is the rule's "該当機種なし (別途選定)" item, which the
// master holds without a price on purpose: its row is written as the master has it (its texts, no
// price, no labour) and the run says once, in place of a missing price, which figures no pump fits
// and where the user can change them; in the housing and the office runs alike.
TEST(UchiKikaiRuns, APumpThatNoModelFitsIsSaidWithItsFiguresNotAsAMissingPrice) {
    const std::vector<std::string> said = {
        "③ 給水 の「給水ポンプの揚程 [m]」94・「給水ポンプの給水量 [L/分]」2,500 に合う給水ポンプが"
        "ありません (ポンプ直送 給水方式、該当機種なし・別途選定)。",
        "③ 消防設備 の「消火ポンプの揚程 [ｍ]」129・「揚水量 [L/分]」300 に合う消火ポンプがありま"
        "せん (該当機種なし・別途選定)。"};
    for (const int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use == UseJimusho ? "offices" : "housing");
        DataRoot root;
        RecordingUserInterface ui;
        TDM1 dm(ui);
        dm.bindAndOpen(root.path());
        Project p;
        ASSERT_TRUE(use == UseJimusho ? InitJimusho(p, dm, ui) : InitJutaku(p, dm, ui));
        TKyuhai& k = p.KyuhaiRec;
        k.Hosiki = 2;  // pump direct supply, whose table ends at 80 m
        k.Yotei = 94;
        k.Yosui = 2500;
        k.CkONai = true;
        p.XPumpCode = 3310;  // 300 L/min at 129 m: beyond the fire pumps' 128 m
        k.XYotei = 129;
        k.XRyo = 3;

        // The rows: the items as the master holds them, without a price.
        Project work = p;
        dm.OpenZaiM();
        const UchiKikaiResult r = (use == UseJimusho ? BuildUchiKikaiJim : BuildUchiKikai)(
            work, masterLookupOf(dm.DSetZaiM), anyCatalogue(), "", nullptr);
        dm.DSetZaiM.close();
        for (const auto& [code, mei] : {std::pair<int, const char*>{3180, "加圧給水ﾎﾟﾝﾌﾟﾕﾆｯﾄ"},
                                        std::pair<int, const char*>{3310, "消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ"}}) {
            const auto row = std::find_if(r.swept.begin(), r.swept.end(),
                                          [c = code](const UchiRow& x) { return rowCode(x) == c; });
            ASSERT_NE(row, r.swept.end()) << code;
            EXPECT_EQ((*row)[4].toString(), mei);
            EXPECT_EQ((*row)[5].toString(), "該当機種なし (別途選定)");
            EXPECT_EQ(yen((*row)[8]), 0) << code;
        }
        EXPECT_EQ(r.failures, said);

        // On the data module: the same two lines in the run's list, and nothing else.
        ui.failureLists.clear();
        ui.messages.clear();
        ASSERT_TRUE(use == UseJimusho ? MakeUchiKikaiJim(p, dm, ui) : MakeUchiKikai(p, dm, ui));
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(ui.failureLists, std::vector<std::vector<std::string>>{said});
    }
}

// A price factor whose prices would leave the 64-bit range (beyond what the price grid takes: a
// class factor is at most 9) ends the run naming the factor and its limit, and the breakdown
// generated before stays as it was: in the mechanical run as in the electrical one.
TEST(UchiRuns, APriceBeyondTheRangeEndsTheRunAndKeepsTheOldBreakdown) {
    struct Case {
        Discipline d;
        const char* cls;
        const char* factor;
        const char* failed;
    };
    const Case cases[] = {
        {Discipline::Mechanical, "23", "123456789012345",
         "機械設備の内訳を作成できませんでした。\n"},
        {Discipline::Electrical, "12", "12345678901", "電気設備の内訳を作成できませんでした。\n"},
    };
    for (const Case& c : cases) {
        const bool mech = c.d == Discipline::Mechanical;
        DataRoot root;
        RecordingUserInterface ui;
        TDM1 dm(ui);
        dm.bindAndOpen(root.path());
        Project p;
        ASSERT_TRUE(InitJutaku(p, dm, ui));
        auto make = [&] { return mech ? MakeUchiKikai(p, dm, ui) : MakeUchiDenki(p, dm, ui); };
        ASSERT_TRUE(make());
        Table& t = mech ? dm.DSetUchiPi : dm.DSetUchiDen;
        const auto before = golden::dumpBreakdown(t);

        GridData& grid = mech ? p.MutiMOGrid81 : p.MutiMOGrid82;
        std::string code;
        for (int r = 2; r < grid.rowCount(); ++r)
            if (grid.cell(1, r) == c.cls) {
                grid.setCell(6, r, c.factor);
                if (code.empty()) code = grid.cell(0, r);
            }
        ASSERT_FALSE(code.empty()) << c.cls;
        const Project kept = p;
        ui.messages.clear();
        EXPECT_FALSE(make()) << c.factor;
        // The factor is beyond what its cell takes: named before it is priced.
        EXPECT_EQ(ui.messages,
                  std::vector<std::string>{std::string(c.failed) + "【材料ﾃﾞｰﾀ】 " +
                                           (mech ? "機械" : "電気") + "データ操作 の " + code +
                                           "「歩掛 [掛率]」の値 " + c.factor +
                                           " が大きすぎます (9 まで)。"});
        EXPECT_EQ(golden::dumpBreakdown(t), before) << c.factor;
        EXPECT_EQ(p.SuryoTbl, kept.SuryoTbl);
    }
}

// A number below 0 in what a run reads (the pages and the open take none; an older project could
// bring one) is named by the run, with its range, before anything is priced, and the breakdown
// stays as it was: 負荷 -9,999 made 合計組数 -95 and the office's air conditioning vanished from
// its breakdown; a fixture count of -9,999 raised the drainage; a price factor of -0.1 priced
// fractions of a yen.
TEST(UchiRuns, ANumberBelowZeroIsNamedBeforeAnythingIsPriced) {
    struct Case {
        int use;
        Discipline d;
        void (*change)(Project&);
        const char* named;  // the whole reason, or (ending in "～") how it begins
    };
    const Case cases[] = {
        {UseJimusho, Discipline::Mechanical,
         [](Project& p) { EXPECT_TRUE(setCellOf(p.MutiMOGrid44, 0, "1F", 3, "-9999")); },
         "④ 空調(専有部分) の 1F「負荷 w/m2」の値 -9,999 が範囲外です (0～9,999)。"},
        {UseJimusho, Discipline::Mechanical,
         [](Project& p) { EXPECT_TRUE(setCellOf(p.MutiMOGrid33, 0, "1F", 2, "-9999")); },
         "③ 衛生器具(共用) の 1F「女性 [組]」の値 -9,999 が範囲外です (0～9,999)。"},
        {UseJutaku, Discipline::Mechanical, [](Project& p) { p.MutiMOGrid41.setCell(6, 1, "-1"); },
         "④ 空調･換気(住戸) の 4LDK住戸「台数 [台]」の値 -1 が範囲外です (0～999,999)。"},
        {UseJutaku, Discipline::Mechanical,
         [](Project& p) {
             EXPECT_TRUE(setCellOf(p.MutiMOGrid81, G82_code, "512", G82_bu, "-0.1"));
         },
         "【材料ﾃﾞｰﾀ】 機械データ操作 の 512「歩掛 [掛率]」の値 -0.1 が範囲外です (0～"},
        {UseJutaku, Discipline::Mechanical,
         [](Project& p) { EXPECT_TRUE(setCellOf(p.MutiMOGrid81, G82_code, "660", G82_tan, "-1")); },
         "【材料ﾃﾞｰﾀ】 機械データ操作 の 660「単 価 [円]」の値 -1 が範囲外です (0～"},
        {UseJutaku, Discipline::Mechanical,
         [](Project& p) {
             EXPECT_TRUE(setCellOf(p.MutiMOGrid1, 0, "1F", floorCols(UseJutaku).area[0], "-1"));
         },
         "② 面積概要 の 1F「面積計 1 [m2]」の値 -1 が範囲外です (0～30,999)。"},
        {UseJutaku, Discipline::Electrical, [](Project& p) { p.MutiMOGrid51b.setCell(2, 1, "-1"); },
         "⑤ 住戸概要 の 4LDK住戸「一般ｺﾝｾﾝﾄ [ヶ/部屋]」の値 -1 が範囲外です (0～9)。"},
        {UseJimusho, Discipline::Electrical, [](Project& p) { p.DenkiRec.DenWm2 = -1; },
         "⑤ 引込・受変電 の「電灯負荷 [w/m2]」の値 -1 が範囲外です (0～19,980,050)。"},
    };
    for (const int use : {UseJutaku, UseJimusho}) {
        SampleProject s(use);
        const bool office = use == UseJimusho;
        for (const Case& c : cases) {
            if (c.use != use) continue;
            const bool mech = c.d == Discipline::Mechanical;
            SCOPED_TRACE(c.named);
            Project p = s.p;
            auto make = [&] {
                return mech ? (office ? MakeUchiKikaiJim(p, s.dm, s.ui)
                                      : MakeUchiKikai(p, s.dm, s.ui))
                            : (office ? MakeUchiDenkiJim(p, s.dm, s.ui)
                                      : MakeUchiDenki(p, s.dm, s.ui));
            };
            ASSERT_TRUE(make());
            Table& t = mech ? s.dm.DSetUchiPi : s.dm.DSetUchiDen;
            const auto before = golden::dumpBreakdown(t);
            c.change(p);
            s.ui.messages.clear();
            EXPECT_FALSE(make());
            ASSERT_EQ(s.ui.messages.size(), 1u);
            const std::string failed = mech ? "機械設備の内訳を作成できませんでした。\n"
                                            : "電気設備の内訳を作成できませんでした。\n";
            const std::string named = c.named;
            if (named.ends_with("～"))
                EXPECT_TRUE(s.ui.messages[0].starts_with(failed + named)) << s.ui.messages[0];
            else
                EXPECT_EQ(s.ui.messages[0], failed + named);
            EXPECT_EQ(golden::dumpBreakdown(t), before);
        }
    }
}

// The run names a cell of steps ③ and ④ by the tab that shows its grid, as the tab strip reads.
TEST(UchiRuns, ACellOfStepsThreeAndFourIsNamedByItsTab) {
    auto trimmed = [](std::string s) {
        if (s.starts_with("／")) s.erase(0, std::string("／").size());
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    };
    using namespace ravelo::pages;
    const std::pair<ProjectGrid, std::string> tabs[] = {
        {&Project::MutiMOGrid31, "③ " + trimmed(kEiseiTabCaptions[tabJuko])},
        {&Project::MutiMOGrid32b, "③ " + trimmed(kEiseiTabCaptions[tabJuko])},
        {&Project::MutiMOGrid33, "③ " + trimmed(kEiseiTabCaptions[tabKigu])},
        {&Project::MutiMOGrid34, "③ " + trimmed(kEiseiTabCaptions[tabKyusui])},
        {&Project::MutiMOGrid36, "③ " + trimmed(kEiseiTabCaptions[tabKyuto])},
        {&Project::MutiMOGridBou, "③ " + trimmed(kEiseiTabCaptions[tabShoka])},
        {&Project::MutiMOGrid41, "④ " + trimmed(kuchoTabText(AC_Sheet2).caption)},
        {&Project::MutiMOGrid42, "④ " + trimmed(kuchoTabText(AC_Sheet3).caption)},
        {&Project::MutiMOGrid43, "④ " + trimmed(kuchoTabText(AC_Sheet4).caption)},
        {&Project::MutiMOGrid44, "④ " + trimmed(kuchoTabText(AC_Sheet5).caption)},
    };
    const Project p;
    for (const auto& [grid, page] : tabs)
        EXPECT_TRUE(gridCellWords(p, grid, 1, 1).starts_with(page + " の "))
            << gridCellWords(p, grid, 1, 1) << " / " << page;
}
