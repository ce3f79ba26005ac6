// The office trunk feeders by the supply arrangement: roof cubicle, outdoor cubicle (with its
// distance to the building above 3 m and shown), indoor cubicle, or no cubicle with a buried
// service from a pole (above 4 m). The lengths are worked out from the rules: H = Ceil(25 x 0.6 +
// 5) = 20, Vt = Ceil(23 x 1.15) = Ceil(26.45) = 27; storeys of 3.4 m and 3.6 m rise Ceil 4 + 4
// (or, from the roof, Round 3 + 4).
#include <gtest/gtest.h>

#include <string>

#include "core/autoset/kansen.h"
#include "core/model/project.h"

using namespace ravelo;

TEST(SupplyArrangement, OfficeFeederLengthsByArrangement) {
    struct Case {
        const char* what;
        int qbUmu, qbBasyo;
        bool qbmVis;
        int qbm, hikiHou2, maiLen2;
        int L1, L2, power;  // lengths of the rows L1, L2 and 動力
    };
    const Case cases[] = {
        // Roof: v = 27 - 3 = 24, then 27 - 7 = 20; the power row rises Vt.
        {"roof", 1, 2, true, 10, 0, 0, 44, 40, 47},
        // Outdoor: v = 4, then 8; the power row 5; plus X.
        {"outdoor 4 m", 1, 0, true, 4, 0, 0, 28, 32, 29},
        {"outdoor 3 m", 1, 0, true, 3, 0, 0, 24, 28, 25},
        {"outdoor, distance not shown", 1, 0, false, 10, 0, 0, 24, 28, 25},
        {"indoor", 1, 1, true, 10, 0, 0, 24, 28, 25},
        {"pole, buried 5 m", 0, 1, false, 10, 1, 5, 29, 33, 30},
        {"pole, buried 4 m", 0, 1, false, 10, 1, 4, 24, 28, 25},
        {"tower, buried 20 m", 0, 1, false, 10, 2, 20, 24, 28, 25},
        {"roof place without a cubicle", 0, 2, true, 10, 0, 0, 24, 28, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KansenJimInput in;
        for (const char* h : {"3.4", "3.6"}) {
            KansenJimInput::Floor f;
            f.label = std::string(h) == "3.4" ? "1F" : "2F";
            f.height = std::stold(h);
            in.floors.push_back(f);
        }
        in.choHenStrict = 25;
        in.noki = 23;
        in.qbUmu = c.qbUmu;
        in.qbBasyo = c.qbBasyo;
        in.qbmVis = c.qbmVis;
        in.qbm = c.qbm;
        in.hikiHou2 = c.hikiHou2;
        in.maiLen2 = c.maiLen2;
        KansenJimLoads ld = KansenJimFloorLoads(in);
        ld.lighting = {3000, 3000};
        ld.power = 5000;
        const auto rows = KansenJimRows(in, ld);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0].row, 1);
        EXPECT_EQ(rows[0].cells[G55_Len], std::to_string(c.L1));
        EXPECT_EQ(rows[1].row, 2);
        EXPECT_EQ(rows[1].cells[G55_Len], std::to_string(c.L2));
        EXPECT_EQ(rows[2].row, 3);
        EXPECT_EQ(rows[2].cells[G55_Name], "動力");
        EXPECT_EQ(rows[2].cells[G55_Len], std::to_string(c.power));
    }
}
