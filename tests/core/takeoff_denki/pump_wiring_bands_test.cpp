// The pump wiring of the power take-off at the upper edge of every load band and the value just
// past it, with the run lengths on either side of each band's cable threshold: one pump set
// indoors, whose run is Ceil(1.15 x T) for the short-side run T.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/project.h"
#include "core/takeoff/denki_takeoff_a.h"
#include "tests/core/support/recording_ui.h"
#include "tests/core/support/suryo_cells.h"

using namespace ravelo;

namespace {

using Cells = std::vector<std::string>;

// The cells of rows 39 to 42 that are not zero, as "r,c=v".
Cells nonZero(const Project& p) {
    return test::nonZeroCells(p, 39, 42);
}

}  // namespace

TEST(PumpWiringBands, EveryLoadBandAndCableThreshold) {
    struct Case {
        int kind;  // 1 lifting pumps (control panels), 2 other pump units (power panels)
        int K;     // load, 100 W
        int T;     // run, m
        Cells cells;
    } cases[] = {
        // other pumps: power panel 1-60 [41,0], 61-160 [41,1], 161-370 [41,2], 371-550 [41,3]
        {2, 40, 13, {"41,0=1", "42,0=15", "42,13=13"}},
        {2, 41, 23, {"41,0=1", "42,0=27", "42,13=23"}},  // 27 m: not above 27
        {2, 41, 24, {"41,0=1", "42,1=28", "42,8=28", "42,13=24"}},
        {2, 60, 24, {"41,0=1", "42,1=28", "42,8=28", "42,13=24"}},
        {2, 61, 26, {"41,1=1", "42,1=30", "42,8=30", "42,13=26"}},
        {2, 80, 27, {"41,1=1", "42,2=32", "42,8=32", "42,13=27"}},  // 32 m: above 31
        {2, 81, 37, {"41,1=1", "42,3=43", "42,8=43", "42,14=37"}},  // 43 m: not above 43
        {2, 160, 38, {"41,1=1", "42,4=44", "42,9=44", "42,14=38"}},
        {2, 161, 53, {"41,2=1", "42,4=61", "42,9=61", "42,16=53"}},  // 61 m: not above 61
        {2, 190, 54, {"41,2=1", "42,5=63", "42,10=63", "42,16=54"}},
        {2, 191, 13, {"41,2=1", "42,6=15", "42,11=15", "42,17=13"}},
        {2, 370, 13, {"41,2=1", "42,6=15", "42,11=15", "42,17=13"}},
        {2, 371, 13, {"41,3=1", "42,7=15", "42,11=15", "42,17=13"}},
        {2, 550, 13, {"41,3=1", "42,7=15", "42,11=15", "42,17=13"}},
        // lifting pumps: control panel 1-60 [41,4], 61-160 [41,5], 161-370 [41,6]
        {1, 60, 13, {"41,4=1", "42,0=15", "42,13=13"}},
        {1, 61, 13, {"41,5=1", "42,1=15", "42,8=15", "42,13=13"}},
        {1, 160, 13, {"41,5=1", "42,3=15", "42,8=15", "42,14=13"}},
        {1, 161, 13, {"41,6=1", "42,4=15", "42,9=15", "42,16=13"}},
        {1, 370, 13, {"41,6=1", "42,6=15", "42,11=15", "42,17=13"}},
    };
    for (const Case& c : cases) {
        Project p;
        p.KyuhaiRec.PumpBasyo = 0;  // indoors
        RecordingUserInterface ui;
        CountDouPump(p, ui, c.K, 1, c.kind, 32, c.T, 115);
        EXPECT_EQ(nonZero(p), c.cells) << (c.kind == 1 ? "lifting pump " : "pump unit ") << c.K
                                       << " (100 W), run of " << c.T << " m";
        EXPECT_TRUE(ui.messages.empty()) << c.K;
    }
}

// Pumps that share their load unevenly over the panels: each panel takes the larger share. Two
// lifting pumps of 121 (100 W) have a control panel of Ceil(121 / 2) = 61, in the 61-160 band;
// three other pumps take Ceil(3 / 2) = 2 power panels of Ceil(121 / 2) = 61, in the same band.
TEST(PumpWiringBands, AnUnevenShareOfTheLoadTakesThePanelOfTheLargerShare) {
    struct Case {
        int kind, n;
        Cells panels;  // row 41
    } cases[] = {{1, 2, {"41,5=1"}}, {2, 3, {"41,1=2"}}};
    for (const Case& c : cases) {
        Project p;
        p.KyuhaiRec.PumpBasyo = 0;
        RecordingUserInterface ui;
        CountDouPump(p, ui, 121, c.n, c.kind, 32, 13, 115);
        EXPECT_EQ(test::nonZeroCells(p, 41, 41), c.panels) << c.kind << ", " << c.n << " pumps";
    }
}
