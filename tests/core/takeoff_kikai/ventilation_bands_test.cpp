// The housing 24-hour fans through the edges of their bands: the duct radius by
// the average dwelling area, and the second outlet of the largest dwelling
// type.
#include <gtest/gtest.h>

#include <string>

#include "core/model/project.h"
#include "core/takeoff/kikai_takeoff.h"

using namespace ravelo;

TEST(HousingVentilationBands, TwentyFourHourFanByTypeAndArea) {
    // Seven dwellings of one type with a 24-hour fan 9122: S[16, 15] +=
    // Round(1.35 x r x RM x 7) and S[16, 16] += 7 x (2 when RM > 5, else 1); RM
    // is 6 for 5LDK, 5 for 4LDK; r = sqrt(a / 2) above an average area a of 18
    // m2, else 3.0 (the two meet at 18).
    struct Case {
        const char* type;
        int t;  // its column of rows 0 and 1
        int area;
        int s15, s16;
    } cases[] = {
        {"5LDK", 0, 18, 170, 14},  // 1.35 x 3 x 6 x 7 = 170.1
        {"5LDK", 0, 19, 175, 14},  // r = sqrt(9.5) = 3.082: 174.8
        {"4LDK", 1, 18, 142, 7},   // 1.35 x 3 x 5 x 7 = 141.75
    };
    for (const Case& c : cases) {
        Project p;
        p.SuryoTbl[SuryoYotoSu][static_cast<size_t>(c.t)] = 7;
        p.SuryoTbl[SuryoYotoMen][static_cast<size_t>(c.t)] = 7 * c.area;
        GridData& g = p.MutiMOGrid41;
        g.setRowCount(2);
        g.setCell(G41_Madori, 1, c.type);
        g.setCell(G41_Kosu, 1, "7");
        g.setCell(G41_Kanki24, 1, "9122 24h");
        CountKuchoKiki(p);
        EXPECT_EQ(p.SuryoTbl[SuryoKucho2][15], c.s15) << c.type << ", " << c.area << " m2";
        EXPECT_EQ(p.SuryoTbl[SuryoKucho2][16], c.s16) << c.type << ", " << c.area << " m2";
    }
}
