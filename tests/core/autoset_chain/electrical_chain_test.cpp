// End to end, electrical side: the proposals of a new project of each building use after the
// chain has run when the floor step is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/autoset/autoset.h"
#include "core/model/outline_steps.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/new_sample_project.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
namespace fs = std::filesystem;

namespace {

class ElecChainTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dm = std::make_unique<TDM1>(ui);
        dm->bindAndOpen(root);
    }
    void TearDown() override { dm.reset(); }
    static int findRow(const GridData& g, int col, const std::string& text) {
        for (int r = 1; r < g.rowCount(); ++r)
            if (g.cell(col, r) == text) return r;
        return -1;
    }

    ravelo::test::DataRoot data;  // a fresh copy of the default data for each test
    fs::path root = data.path();
    RecordingUserInterface ui;
    std::unique_ptr<TDM1> dm;
};

}  // namespace

TEST_F(ElecChainTest, HousingElectricalGrids) {
    Project p;
    ASSERT_FALSE(test::newSampleProject(p, *dm, ui, UseJutaku).chainFailed);
    // Dwelling lighting and figures: one row per dwelling type of the sample plan.
    const int r3 = findRow(p.MutiMOGrid51b, G51b_Madori, "3LDK住戸");
    ASSERT_GT(r3, 0);
    EXPECT_EQ(p.MutiMOGrid51b.cell(G51b_Amp, r3), "60A");
    EXPECT_EQ(p.MutiMOGrid51b.cell(G51b_Kosu, r3), std::to_string(p.SuryoTbl[SuryoYotoSu][2]));
    EXPECT_EQ(p.MutiMOGrid51.rowCount(), p.MutiMOGrid51b.rowCount());
    EXPECT_EQ(p.MutiMOGrid51.cell(2, r3), "1111 引掛ｼｰﾘﾝｸﾞ");
    // Common lighting: one row per floor, outdoor lights on the ground floor only.
    EXPECT_EQ(p.MutiMOGrid53.rowCount(), 10);
    EXPECT_EQ(p.MutiMOGrid53.cell(1, 1), "2111 ﾀﾞｳﾝﾗｲﾄ○1");
    EXPECT_EQ(p.MutiMOGrid53.cell(5, 1), "2311 3.5mﾎﾟｰﾙ MF100w");
    EXPECT_EQ(p.MutiMOGrid53.cell(5, 2), "");
    // Power list: the lift row of the chain and column 3 = column 1 x column 2 everywhere.
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_KW, 5), "7.5");
    EXPECT_EQ(p.MutiMOGrid54.cell(G54_KWKei, 8), "0");
    // Loads: 5 W/m2 of 3,500 m2 is Round(17.5) = 18 kW.
    EXPECT_EQ(p.DenkiRec.DenKW, 18);
    EXPECT_EQ(p.DenkiRec.KeiKW, p.DenkiRec.DenKW + p.DenkiRec.DouKW);
    // Trunk feeders: dwelling lines first, then the common line and the power feeders.
    EXPECT_EQ(p.MutiMOGrid55.cell(G55_Name, 1), "L1");
    EXPECT_GT(findRow(p.MutiMOGrid55, G55_Name, "L共用"), 1);
    EXPECT_GT(findRow(p.MutiMOGrid55, G55_Name, "ELV"), 1);
    EXPECT_GT(p.SuryoTbl[SuryoKansen2][20], 0);
    EXPECT_EQ(p.DenkiRec.JiRiSu, 2);  // Ceil(34 / 27)
    EXPECT_TRUE(ui.messages.empty());
}

// The largest housing block step ① takes (30,999 m2, every other outline value at its largest) on
// its sample plan: its common line alone carries Round(5 x 30,999 / 1000) = 155 kW, I = 775 A, more
// than one cable takes. Leaving the floor step lays it in 2 branches of 388 A and says nothing.
TEST_F(ElecChainTest, TheLargestHousingBlockLaysItsLargeFeedersInBranches) {
    Project p;
    ASSERT_TRUE(InitJutaku(p, *dm, ui));
    const OutlineField fields[] = {OutlineField::Et_Ukai,    OutlineField::Et_Gkai,
                                   OutlineField::Et_sikiMen, OutlineField::Et_ChoHen,
                                   OutlineField::Et_TanHen,  OutlineField::Et_noki,
                                   OutlineField::Et_EVsu,    OutlineField::Et_PKsu};
    ASSERT_TRUE(outlineFieldExit(p, OutlineField::Et_HoMen, "30999").valid);
    for (const OutlineField f : fields)
        ASSERT_TRUE(outlineFieldExit(p, f, std::to_string(outlineValueRange(f).second)).valid);
    Tab1_BukenExit(p);
    ui.messages.clear();
    ASSERT_FALSE(Tab2_MensekiExit(p, Tab2_MensekiShow(p), zaiMLookup(*dm), ui).chainFailed);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(p.DenkiRec.DenKW, 155);
    const int common = findRow(p.MutiMOGrid55, G55_Name, "L共用");
    ASSERT_GT(common, 0);
    EXPECT_EQ(p.MutiMOGrid55.cell(G55_Amp, common), "388×2");
    EXPECT_EQ(p.MutiMOGrid55.cell(G55_Kaiheiki, common), "400AF");
    EXPECT_EQ(p.MutiMOGrid55.cell(G55_Keito, common), "2");
}

TEST_F(ElecChainTest, OfficeElectricalGrids) {
    Project p;
    ASSERT_FALSE(test::newSampleProject(p, *dm, ui, UseJimusho).chainFailed);
    // Office lighting: illuminance and fixture by room word, fixtures by the lumen method.
    bool office = false;
    for (int r = 1; r < p.MutiMOGrid52.rowCount(); ++r) {
        if (p.MutiMOGrid52.cell(1, r).rfind("事務", 0) != 0) continue;
        office = true;
        EXPECT_EQ(p.MutiMOGrid52.cell(3, r), "1");
        EXPECT_EQ(p.MutiMOGrid52.cell(4, r), "800");
        EXPECT_EQ(p.MutiMOGrid52.cell(5, r), "2032 埋込 32w-2");
        EXPECT_GT(std::stoi(p.MutiMOGrid52.cell(6, r)), 0);
    }
    EXPECT_TRUE(office);
    EXPECT_EQ(p.MutiMOGrid53.cell(1, 1), "2113 ﾀﾞｳﾝﾗｲﾄ□1");
    EXPECT_NE(p.MutiMOGrid54.cell(G54_KW, 9), "0");  // 10 W/m2 of other power
    // Trunk feeders: a lighting feeder per floor, then the power feeder.
    EXPECT_EQ(p.MutiMOGrid55.cell(G55_Name, 1), "L1");
    EXPECT_EQ(p.MutiMOGrid55.cell(G55_Keito, 1), "1");
    EXPECT_GT(findRow(p.MutiMOGrid55, G55_Name, "動力"), 1);
    EXPECT_EQ(findRow(p.MutiMOGrid55, G55_Name, "ELV"), -1);
    EXPECT_GT(p.DenkiRec.TELsu1, 0);
    EXPECT_GT(p.DenkiRec.CsuP0, 0);
    EXPECT_GT(p.DenkiRec.MuNe, 0);
}
