// The take-off routines on the sample project of each building use, after the proposals chain.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/autoset/autoset.h"
#include "core/model/floor_readers.h"
#include "core/model/project.h"
#include "core/num/parse.h"
#include "core/tables/data_module.h"
#include "core/takeoff/denki_takeoff_b.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/new_sample_project.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
namespace fs = std::filesystem;

namespace {

// Each test gets its own copy of the default data, a user interface that records messages, and a
// data module opened on that copy.
class ElecBSample : public ::testing::Test {
  protected:
    void SetUp() override {
        dm = std::make_unique<TDM1>(ui);
        dm->bindAndOpen(root);
    }
    void TearDown() override { dm.reset(); }
    // The sample project of the use with its electrical quantities cleared.
    void prepare(Project& p, int use) {
        ASSERT_FALSE(test::newSampleProject(p, *dm, ui, use).chainFailed);
        // Clears rows 27 to 53, columns 0 to 20, so every quantity checked later comes only from
        // the routines the test runs.
        for (int r = 27; r <= 53; ++r)
            for (int c = 0; c <= 20; ++c) p.SuryoTbl[r][c] = 0;
    }
    // True when all cells of row r from column from to column to are zero; from equal to to checks
    // one cell.
    static bool rowZero(const Project& p, int r, int from, int to) {
        for (int c = from; c <= to; ++c)
            if (p.SuryoTbl[r][c] != 0) return false;
        return true;
    }

    ravelo::test::DataRoot data;  // a fresh copy of the default data for each test
    // Must stay declared after data, because its initializer reads data.path().
    fs::path root = data.path();
    RecordingUserInterface ui;
    std::unique_ptr<TDM1> dm;
};

}  // namespace

TEST_F(ElecBSample, Housing) {
    Project p;
    prepare(p, UseJutaku);
    // The routines run in this order and fill SuryoTbl, which the checks below read.
    SelJukoBand(p);
    CalcFloorBox(p);
    CalcFloorKeiro(p);
    SelKozoCode(p);
    CalcHikikomi(p);
    const auto& Q = p.SuryoTbl;
    EXPECT_GT(leadingInt(p.outline.Label_ko), 0);
    EXPECT_GE(Q[46][0], 8491);
    EXPECT_GE(Q[46][1], 1);
    EXPECT_GT(Q[47][0], 0);
    EXPECT_GT(Q[48][5], 0);
    EXPECT_EQ(Q[48][5], Q[48][6]);
    // [48,5] must equal both [48,6] and the sum of [48,3] and [48,4].
    EXPECT_EQ(Q[48][3] + Q[48][4], Q[48][5]);
    int dwellings = 0;
    // Sums the dwelling counts in columns 0 to 5 of the SuryoYotoSu row; [49,0] must match this
    // total.
    for (int c = 0; c <= 5; ++c) dwellings += Q[SuryoYotoSu][c];
    EXPECT_EQ(Q[49][0], dwellings);
    EXPECT_EQ(Q[50][0], p.DenkiRec.JiRiSu + p.DenkiRec.SokuSu);
    // Cells no housing routine writes stay empty.
    EXPECT_EQ(Q[46][7], 0);
    EXPECT_EQ(Q[46][8], 0);
    EXPECT_EQ(Q[46][10], 0);
    EXPECT_EQ(Q[46][13], 0);
    EXPECT_EQ(Q[47][19], 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ElecBSample, Offices) {
    Project p;
    prepare(p, UseJimusho);
    CountFloorKikiJim(p);
    SelJukoBandJim(p);
    CalcFloorBoxJim(p);
    CalcFloorKeiroJim(p);
    SelKozoCode(p);
    CalcHikikomiJim(p);
    CalcFloorSuJim(p);
    const auto& Q = p.SuryoTbl;
    // One lighting panel class per floor with office rooms.
    int officeFloors = 0;
    // Starts at row 1, so grid row 0 is never counted; area is only an output here and is not
    // checked.
    for (int r = 1; r < p.MutiMOGrid2.rowCount(); ++r) {
        int area = 0;
        if (GetFloorRoom(p, r, 1, area) > 0) ++officeFloors;
    }
    int panels = 0;
    // Columns 11 to 19 of row 44 hold the lighting panel classes; their sum must be at least the
    // number of office floors.
    for (int c = 11; c <= 19; ++c) panels += Q[44][c];
    EXPECT_GE(panels, officeFloors);
    EXPECT_GT(officeFloors, 0);
    EXPECT_GT(Q[43][7], 0);
    EXPECT_GT(Q[43][8], 0);
    EXPECT_GT(Q[43][16], 0);
    // Cells no office routine writes stay empty.
    EXPECT_TRUE(rowZero(p, 43, 2, 2));
    EXPECT_TRUE(rowZero(p, 43, 9, 9));
    EXPECT_TRUE(rowZero(p, 43, 15, 15));
    EXPECT_TRUE(rowZero(p, 46, 13, 13));
    EXPECT_TRUE(rowZero(p, 47, 14, 14));
    EXPECT_TRUE(rowZero(p, 47, 16, 16));
    EXPECT_TRUE(rowZero(p, 49, 2, 2));
    // Checks two cells, [49,11] and [49,12].
    EXPECT_TRUE(rowZero(p, 49, 11, 12));
    EXPECT_TRUE(rowZero(p, 52, 14, 14));
    EXPECT_EQ(Q[48][20], p.DenkiRec.TVsu);
    // Neither chain reports a message on the sample project.
    EXPECT_TRUE(ui.messages.empty());
}
