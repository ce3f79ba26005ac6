// The take-off routines in the electrical run's order on the sample projects of both uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/autoset/autoset.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "core/takeoff/denki_takeoff_a.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/new_sample_project.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
namespace fs = std::filesystem;

namespace {

// Fixture that opens the data module on a fresh copy of the default data for each test and builds
// a sample project on it, so every test starts from the same tables.
class SampleRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // The data module reports through the fixture's recording UI; the tests clear those
        // messages before they run the routines being checked.
        dm = std::make_unique<TDM1>(ui);
        dm->bindAndOpen(root);
    }
    void TearDown() override { dm.reset(); }
    // Zeroes rows 27 to 53, columns 0 to 20, so whatever the sample project left there cannot pass
    // for output of the routines under test.
    static void clearElectrical(Project& p) {
        for (int r = 27; r <= 53; ++r)
            for (int c = 0; c <= 20; ++c) p.SuryoTbl[r][c] = 0;
    }
    // Sums row r over columns c0 to c1, both ends included.
    static int sum(const Project& p, int r, int c0, int c1) {
        int s = 0;
        for (int c = c0; c <= c1; ++c) s += p.SuryoTbl[r][c];
        return s;
    }
    // Cells that none of these routines writes stay 0.
    static void expectNoWriterCellsZero(const Project& p) {
        const std::pair<int, int> cells[] = {{36, 18}, {37, 5},  {40, 18}, {41, 7},  {41, 8},
                                             {41, 9},  {41, 10}, {41, 18}, {41, 19}, {36, 5}};
        for (auto [r, c] : cells) EXPECT_EQ(p.SuryoTbl[r][c], 0) << r << "," << c;
    }

    ravelo::test::DataRoot data;  // a fresh copy of the default data for each test
    // Declared after data, so data already exists when this initialiser calls path().
    fs::path root = data.path();
    RecordingUserInterface ui;
    std::unique_ptr<TDM1> dm;
};

TEST_F(SampleRun, Housing) {
    Project p;
    ASSERT_FALSE(test::newSampleProject(p, *dm, ui, UseJutaku).chainFailed);
    // Drops the messages from building the sample, so the emptiness check below covers only the
    // take-off routines.
    ui.messages.clear();
    clearElectrical(p);
    CalcDoryokuHaisen(p, ui);
    CountHenatsuki(p);
    CalcKansenSu(p);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_GT(sum(p, 38, 0, 3), 0);    // main switches
    EXPECT_GT(sum(p, 39, 1, 3), 0);    // dwelling panels
    EXPECT_GT(sum(p, 39, 17, 20), 0);  // cable racks
    EXPECT_GT(p.SuryoTbl[38][20], 0);
    EXPECT_EQ(p.SuryoTbl[39][0], 0);
    EXPECT_GT(sum(p, 41, 0, 6), 0);  // power breakers (the lift row at least)
    // Row 36, column 0 holds 1 exactly when the project has a cubicle (QBUmu 1), and 0 otherwise.
    EXPECT_EQ(p.SuryoTbl[36][0], p.DenkiRec.QBUmu == 1 ? 1 : 0);
    expectNoWriterCellsZero(p);
}

TEST_F(SampleRun, Offices) {
    Project p;
    ASSERT_FALSE(test::newSampleProject(p, *dm, ui, UseJimusho).chainFailed);
    ui.messages.clear();
    clearElectrical(p);
    // Offices run lighting, transformers and trunk lines before the power wiring, a different
    // order from housing.
    CountShomeiJim(p);
    CountHenatsuki(p);
    CalcKansenSuJim(p);
    CalcDoryokuHaisen(p, ui);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_GT(p.SuryoTbl[44][20], 0);
    EXPECT_GT(p.SuryoTbl[43][0], 0);
    EXPECT_EQ(p.SuryoTbl[30][4], 0);
    EXPECT_GT(sum(p, 38, 0, 3), 0);
    EXPECT_GT(sum(p, 38, 10, 18), 0);
    EXPECT_EQ(p.SuryoTbl[36][0], p.DenkiRec.QBUmu == 1 ? 1 : 0);
    if (p.DenkiRec.QBUmu == 1) {
        EXPECT_GT(p.SuryoTbl[36][20], 0);
    }
    expectNoWriterCellsZero(p);
}

}  // namespace
