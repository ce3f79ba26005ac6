// The figures of the price grids and of the material masters: a project saved with the figures the
// materials page takes (a markup above 1, a labour unit price of six figures, a length
// factor above 1) opens and generates; a run that cannot price a row names the row and where its
// figures are changed; a master holding a figure beyond its range is named when the program starts
// and by the run that reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/engines/uchi_run.h"
#include "core/model/master_values.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/parse.h"
#include "core/tables/data_module.h"
#include "tests/core/support/grid_rows.h"
#include "tests/core/support/material_data.h"
#include "tests/core/support/project_site.h"

namespace ravelo::test {
namespace {

namespace fs = std::filesystem;

// A project saved by an earlier build with a price factor of 1.2 (a markup), a labour unit price of
// 120,000 yen and the electrical length factors 2 and 1.05 opens as it was saved and generates both
// breakdowns; its labour rows are priced at 120,000 yen a man-day.
TEST(MaterialLimits, AMarkupAndASixFigureLabourPriceOpenAndGenerate) {
    for (const int use : {UseJutaku, UseJimusho}) {
        SCOPED_TRACE(use == UseJimusho ? "offices" : "housing");
        ProjectSite s;
        Project p = s.newProject(use);
        ASSERT_TRUE(withLengthFactorRows(p.MutiMOGrid82));
        ASSERT_TRUE(setCellOf(p.MutiMOGrid81, G82_code, "512", G82_bu, "1.2")) << "512";
        ASSERT_TRUE(setCellOf(p.MutiMOGrid81, G82_code, "660", G82_tan, "120000")) << "660";
        ASSERT_TRUE(setCellOf(p.MutiMOGrid82, G82_code, "6572", G82_bu, "2")) << "6572";
        ASSERT_TRUE(setCellOf(p.MutiMOGrid82, G82_code, "6573", G82_bu, "1.05")) << "6573";
        ASSERT_TRUE(setCellOf(p.MutiMOGrid82, G82_code, "6618", G82_tan, "120000")) << "6618";
        EXPECT_EQ(s.saveAndOpen(p), "");
        EXPECT_EQ(s.generationWords(p), std::vector<std::string>{});
        int labourRows = 0;
        for (Table* t : {&s.dm.DSetUchiPi, &s.dm.DSetUchiDen})
            for (t->first(); !t->eof(); t->next()) {
                const int code = t->field("code").asInteger();
                if (code != 660 && code != 6618) continue;
                // Min1000(Round1000(Ceil(120,000 x man-days))).
                const long double manDays = t->field("bu").asFloat();
                const long double yen = std::ceil(120000.0L * manDays - 1e-6L);
                const long double thousands = std::nearbyint(yen / 1000.0L) * 1000.0L;
                EXPECT_EQ(t->field("tan").asCurrency().toLongDouble(), std::max(1000.0L, thousands))
                    << code << " at " << manDays << " man-days";
                ++labourRows;
            }
        EXPECT_GT(labourRows, 4);
    }
}

// One step beyond what the materials page takes is refused by the open, naming the cell: a price
// factor, a length factor and a rate up to 9, a labour unit price and an amount taken once up to
// 9,999,999 yen.
TEST(MaterialLimits, OneStepBeyondIsRefusedByTheOpen) {
    struct Case {
        bool electrical;
        const char* code;
        int col;
        const char* value;
        const char* fault;  // empty: opens
    };
    const Case cases[] = {
        {false, "512", G82_bu, "9", ""},
        {false, "512", G82_bu, "9.5",
         "【材料ﾃﾞｰﾀ】 機械データ操作 の 512「歩掛 [掛率]」の値 9.5 が大きすぎます (9 まで)。"},
        {false, "593", G82_bu, "9", ""},
        {true, "6573", G82_bu, "9", ""},
        {true, "6573", G82_bu, "10",
         "【材料ﾃﾞｰﾀ】 電気データ操作 の 6573「歩掛 [掛率]」の値 10 が大きすぎます (9 まで)。"},
        {false, "730", G82_bu, "9", ""},
        {false, "660", G82_tan, "9999999", ""},
        {false, "660", G82_tan, "10000000",
         "【材料ﾃﾞｰﾀ】 機械データ操作 の 660「単 価 [円]」の値 10,000,000 が大きすぎます "
         "(9,999,999 "
         "まで)。"},
        {true, "6635", G82_tan, "9999999", ""},
    };
    ProjectSite s;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.value);
        Project p = s.newProject(UseJutaku);
        ASSERT_TRUE(withLengthFactorRows(p.MutiMOGrid82));
        ASSERT_TRUE(setCellOf(c.electrical ? p.MutiMOGrid82 : p.MutiMOGrid81, G82_code, c.code,
                              c.col, c.value));
        const std::string said = s.saveAndOpen(p);
        if (*c.fault == 0)
            EXPECT_EQ(said, "");
        else
            EXPECT_NE(said.find(c.fault), std::string::npos) << said;
    }
}

// A run that cannot price a row (its amount beyond the range of an amount) stops, names the row by
// its section and code, and says where its figures are changed: the master's or the picture
// catalogue's record and its class's price factor, or the price grid's row of a labour unit price.
// Nothing of the project changes.
TEST(MaterialLimits, ARunThatCannotPriceARowNamesIt) {
    ProjectSite s;
    Project p = s.newProject(UseJutaku);
    struct Case {
        std::function<void(UchiBuilder&)> row;
        const char* said;
    };
    const Case cases[] = {
        // 1,650 yen at the factor 0.6 of class 13, 990 yen, for 10^12 m.
        {[](UchiBuilder& b) {
             b.setClass(13);
             b.materialRow(1201, Currency::fromInt(1'000'000'000'000));
         },
         "「1. ガス設備工事」の 1201 の行で金額の計算が桁あふれしました。【材料ﾃﾞｰﾀ】 "
         "機械マスタデータ表 の code 1201「単価」「歩掛」、【材料ﾃﾞｰﾀ】 機械データ操作 の "
         "513「歩掛 [掛率]」を見直して下さい。"},
        // A picture catalogue's item: 98,000 yen at the factor 0.6 of class 13, 58,800 yen, for
        // 10^12 units.
        {[](UchiBuilder& b) {
             b.setClass(13);
             b.catalogueRow(7111, Currency::fromInt(1'000'000'000'000), "組");
         },
         "「1. ガス設備工事」の 7111 の行で金額の計算が桁あふれしました。【材料ﾃﾞｰﾀ】 "
         "機械設備 画像データ の Code 7111「価 格」「歩掛」、【材料ﾃﾞｰﾀ】 機械データ操作 の "
         "513「歩掛 [掛率]」を見直して下さい。"},
        // 9,999,999 yen a man-day for 100,000,000 man-days.
        {[](UchiBuilder& b) {
             b.NinSection = 100'000'000;
             b.labourRow(660, 9'999'999);
         },
         "「1. ガス設備工事」の 660 の行で金額の計算が桁あふれしました。【材料ﾃﾞｰﾀ】 "
         "機械データ操作 の 660「単 価 [円]」を見直して下さい。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        const Project before = p;
        s.ui.messages.clear();
        const bool generated = RunUchiBreakdown(
            p, s.dm, s.ui, Discipline::Mechanical,
            [&c](Project& work, const ZaiMasterLookup& master, const GazoLookup& catalogue,
                 const std::string&, const std::function<void(int)>&, UserInterface&) {
                UchiBuilder b = RunBuilder(work, Discipline::Mechanical, master, catalogue);
                return writeRows(b, [&] {
                    b.sectionStart(290);
                    c.row(b);
                    return UchiRunResult{};
                });
            });
        EXPECT_FALSE(generated);
        EXPECT_EQ(s.ui.messages,
                  std::vector<std::string>{std::string("機械設備の内訳を作成できませんでした。\n") +
                                           c.said});
        EXPECT_TRUE(p == before);
    }
}

// A master of the earlier format holding a labour factor of 999 (the page takes 99) is named when
// the program starts, which goes on with it as it is; a run that reads the record refuses it by the
// same words, where it priced the water supply a thousand times over.
TEST(MaterialLimits, AnEarlierMastersFigureBeyondItsRangeIsNamedAtStartAndByTheRun) {
    DataRoot root;
    ASSERT_TRUE(writeEarlierMaster(root.path(), {1002}, "999"));
    struct : RecordingUserInterface {
        std::vector<std::string> titles;
        void showFailures(const std::string& title, const std::vector<std::string>& l) override {
            titles.push_back(title);
            RecordingUserInterface::showFailures(title, l);
        }
    } ui;
    TDM1 dm(ui);
    dm.bindAndOpen(root.path());
    const std::string line =
        "【材料ﾃﾞｰﾀ】 機械マスタデータ表 の code 1002「歩掛」の値 999 が大きすぎます (99 まで)。";
    reportMasterValueFaults(dm, ui);
    ASSERT_EQ(ui.failureLists.size(), 1u);
    EXPECT_EQ(ui.titles.back(), kMasterValueFaultsTitle);
    EXPECT_EQ(ui.failureLists.back(), std::vector<std::string>{line});
    ASSERT_TRUE(dm.DSetZaiM.findKey(1002));
    EXPECT_EQ(dm.DSetZaiM.field("lbu").asFloat(), 999);

    Project p;
    ASSERT_TRUE(InitJutaku(p, dm, ui));
    ASSERT_FALSE(Tab2_MensekiExit(p, FloorTableSum(p), zaiMLookup(dm), ui).chainFailed);
    ui.messages.clear();
    EXPECT_FALSE(MakeUchiKikai(p, dm, ui));
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"機械設備の内訳を作成できませんでした。\n" + line});

    // Every figure within its range: nothing is said.
    DataRoot fresh;
    TDM1 dm2(ui);
    dm2.bindAndOpen(fresh.path());
    ui.failureLists.clear();
    reportMasterValueFaults(dm2, ui);
    EXPECT_TRUE(ui.failureLists.empty());
}

}  // namespace
}  // namespace ravelo::test
