// The office mechanical run: its skeleton, numbering, progress, and the sample office project
// priced with the default data.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>

#include "core/autoset/autoset.h"
#include "core/engines/kikai_sections.h"
#include "core/engines/uchi_kikai_jim.h"
#include "core/tables/data_module.h"
#include "tests/core/engines_kikai_jim/jim_test_support.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/new_sample_project.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::test;

TEST(UchiKikaiJimRun, EverySwitchOffWritesTheSkeleton) {
    Project p;
    p.outline.CmB_yoto = UseJimusho;
    p.PageRows = 30;
    std::vector<int> progress;
    const UchiKikaiResult r = BuildUchiKikaiJim(p, namedMaster(), anyCatalogue(), "26.12.11  14:05",
                                                [&](int k) { progress.push_back(k); });

    expectEmptyRunSkeleton(r.rows);

    // The steps after the blocks run whether or not the blocks ran; 80 follows the group fill.
    EXPECT_EQ(progress, (std::vector<int>{20, 30, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(p.GaugePer, 100);
    EXPECT_TRUE(r.failures.empty());
}

TEST(UchiKikaiJimRun, SectionsAreNumberedAsTheyRunAndTotalsAddUp) {
    Project p;
    p.outline.CmB_yoto = UseJimusho;
    p.PageRows = 30;
    p.NinTan660 = 20000;
    p.KyuhaiRec.CkKyuto = true;  // on, but no heater: not written
    p.KyuhaiRec.CkEisei = true;
    std::vector<int> progress;
    const UchiKikaiResult r = BuildUchiKikaiJim(p, namedMaster(), anyCatalogue(), "",
                                                [&](int k) { progress.push_back(k); });

    EXPECT_TRUE(rowsWithCode(r.rows, 240, 2401, 2407).empty());
    auto heading = rowsWithCode(r.rows, 250, 2501, 2501);
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(heading[0]->at(4).toString(), " 1. M250");
    auto total = rowsWithCode(r.rows, 250, 2507, 2507);
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(yen(total[0]->at(9)), 7000);
    auto group = rowsWithCode(r.rows, 820, 3907, 3907);
    ASSERT_EQ(group.size(), 1u);
    EXPECT_EQ(yen(group[0]->at(9)), 7000);
    EXPECT_EQ(yen(r.rows.back()[9]), 7000);
    for (const auto& row : r.rows) EXPECT_NE(rowKno(row) % 10, rkDetail);
    EXPECT_EQ(progress, (std::vector<int>{20, 30, 50, 60, 70, 80, 90, 100}));

    // A second run gives the same rows, numbers and amounts.
    const UchiKikaiResult again = BuildUchiKikaiJim(p, namedMaster(), anyCatalogue(), "", nullptr);
    EXPECT_EQ(again.rows, r.rows);
}

TEST(UchiKikaiJimRun, AnAirConditioningSectionIsNumberedFromOneInItsGroup) {
    Project p;
    p.outline.CmB_yoto = UseJimusho;
    p.PageRows = 30;
    p.KyuhaiRec.CkEisei = true;
    p.KyuhaiRec.CkHaisui = true;
    std::vector<int> progress;
    // The take-off leaves the fan cells as the project's floors give them; an empty project has
    // none, so the 420 switch is off and only the sanitary sections run.
    const UchiKikaiResult r = BuildUchiKikaiJim(p, namedMaster(), anyCatalogue(), "",
                                                [&](int k) { progress.push_back(k); });
    EXPECT_EQ(progress, (std::vector<int>{20, 30, 40, 50, 60, 70, 80, 90, 100}));
    auto h280 = rowsWithCode(r.rows, 280, 2801, 2801);
    auto h270 = rowsWithCode(r.rows, 270, 2701, 2701);
    ASSERT_EQ(h280.size(), 1u);
    ASSERT_EQ(h270.size(), 1u);
    EXPECT_EQ(h280[0]->at(4).toString(), " 2. M280");
    EXPECT_EQ(h270[0]->at(4).toString(), " 3. M270");
}

TEST(UchiKikaiJimRun, StandpipeWithoutHydrantsCarriesTheCommonItems) {
    Project p;
    p.outline.CmB_yoto = UseJimusho;
    p.PageRows = 30;
    p.KyuhaiRec.CkRen = true;
    p.KyuhaiRec.XSBox10 = 2;
    const UchiKikaiResult r = BuildUchiKikaiJim(p, namedMaster(), anyCatalogue(), "", nullptr);
    // After the sweep: heading, labour rows, blank, total; the swept rows began with 3711, 3721,
    // 3751.
    auto heading = rowsWithCode(r.rows, 320, 3201, 3201);
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(heading[0]->at(4).toString(), " 1. M320");
    EXPECT_TRUE(rowsWithCode(r.rows, 310, 3101, 3107).empty());
    // The group total follows the standpipe total directly and carries its amount.
    std::size_t i = 0;
    while (rowKno(r.rows[i]) != 3207) ++i;
    EXPECT_EQ(rowKno(r.rows[i + 1]), 2000);
    EXPECT_EQ(rowKno(r.rows[i + 2]), 3907);
    EXPECT_EQ(yen(r.rows[i + 2][9]), yen(r.rows[i][9]));

    SectionBench t;
    t.p.KyuhaiRec = p.KyuhaiRec;
    KikaiRen(t.run);
    const auto rows = codesOf(t.b.rows(), 3202, 3202);
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[1].first, 3711);
    EXPECT_EQ(rows[2].first, 3721);
    EXPECT_EQ(rows[3].first, 3751);
}

TEST(UchiKikaiJimRun, OnTheDataModuleAFailedRunChangesNothing) {
    DataRoot root;
    RecordingUserInterface ui;
    TDM1 dm(ui);
    dm.bindAndOpen(root.path());
    dm.DSetUchiPi.appendRecord({Value::integer(1), Value::integer(7), Value::integer(2000)});
    dm.CloseZaiM();

    Project p;
    p.outline.CmB_yoto = UseJimusho;
    p.MutiMOGrid81.setRowCount(5);
    p.MutiMOGrid81.setCell(0, 2, "501");
    p.MutiMOGrid81.setCell(1, 2, "41");  // a price class outside the table
    p.SuryoTbl[SuryoEisei1][1] = 5;
    EXPECT_FALSE(MakeUchiKikaiJim(p, dm, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("41"), std::string::npos);
    EXPECT_EQ(dm.DSetUchiPi.recordCount(), 1);
    EXPECT_EQ(p.SuryoTbl[SuryoEisei1][1], 5);  // the take-off's zeroing was not taken over
    EXPECT_FALSE(dm.DSetZaiM.active());

    p.MutiMOGrid81.setCell(1, 2, "12");
    EXPECT_TRUE(MakeUchiKikaiJim(p, dm, ui));
    EXPECT_EQ(dm.DSetUchiPi.recordCount(), 13);
    EXPECT_EQ(p.SuryoTbl[SuryoEisei1][1], 0);
    EXPECT_FALSE(dm.DSetZaiM.active());
    EXPECT_FALSE(dm.DSetGazo.active());
    EXPECT_EQ(ui.progressSteps.back(), 100);
}

// The sample office project of a new project, priced with the default data: every code the
// office take-off and sections look up is in the default master and catalogue.
TEST(UchiKikaiJimRun, SampleOfficeProjectWithTheDefaultData) {
    SampleProject s(UseJimusho);
    Project& p = s.p;
    TDM1& dm = s.dm;
    RecordingUserInterface& ui = s.ui;
    // The sections the sample leaves off, switched on as a user would.
    p.KyuhaiRec.CkGas = true;
    p.KyuhaiRec.GasRyo = 20;
    p.KyuhaiRec.CkONai = true;
    p.KyuhaiRec.CkRen = true;
    p.KyuhaiRec.XSBox10 = std::max(p.KyuhaiRec.XSBox10, 1);
    ui.failureLists.clear();
    ui.messages.clear();

    ASSERT_TRUE(MakeUchiKikaiJim(p, dm, ui)) << (ui.messages.empty() ? "" : ui.messages.back());
    EXPECT_TRUE(ui.messages.empty());
    std::string missing;
    for (const auto& list : ui.failureLists)
        for (const auto& f : std::set<std::string>(list.begin(), list.end())) missing += "\n  " + f;
    EXPECT_TRUE(ui.failureLists.empty()) << "codes missing from the default data:" << missing;

    std::set<int> totals;
    long double sectionSum = 0, grand = -1;
    Table& t = dm.DSetUchiPi;
    t.setFiltered(false);
    for (t.first(); !t.eof(); t.next()) {
        const int kno = t.field("kno").asInteger();
        EXPECT_NE(kno % 10, rkDetail);
        if (kno % 10 == rkTotal) totals.insert(kno);
        if (kno % 10 == rkTotal && kno != 3907 && kno != 4907)
            sectionSum += t.field("kin").asCurrency().toLongDouble();
        if (kno == 4909) grand = t.field("kin").asCurrency().toLongDouble();
    }
    EXPECT_TRUE(totals.count(3907) && totals.count(4907)) << "group totals";
    EXPECT_GT(totals.size(), 4u);
    EXPECT_EQ(grand, sectionSum);
    std::string list;
    for (int k : totals) list += std::to_string(k) + " ";
    std::cout << "office sample totals: " << list << "\n";
}
