// The housing hot-water piping through the edges of its run allowances: by the
// dwelling type (the three largest, the three smallest, the room types) and by
// the piping method.
#include <gtest/gtest.h>

#include <string>

#include "core/model/project.h"
#include "core/takeoff/kikai_takeoff.h"

using namespace ravelo;

TEST(HotWaterBands, RunAllowanceByTypeAndMethod) {
    // Ten dwellings of 32 m2 (r = 4) with a 24-gou heater at the entrance, no
    // storey height: S[7, 13] = Round(10 x (r + allowance)) + Round(10 x (0.3 r +
    // 1)) = 10 x (4 + allowance) + 22. Steel (0): allowance 4 for 5LDK..3LDK, 2
    // for 2LDK..1K, 0 for the room types; every other method 3, 1 and 0.
    struct Case {
        int jzai;
        const char* type;
        int t;
        int s13;
    } cases[] = {
        {0, "3LDK", 2, 102}, {0, "2LDK", 3, 82}, {0, "1K", 5, 82}, {0, "管理室", 6, 62},
        {1, "3LDK", 2, 92},  {1, "2LDK", 3, 72}, {1, "1K", 5, 72}, {1, "管理室", 6, 62},
        {6, "3LDK", 2, 92},  {6, "1K", 5, 72},
    };
    for (const Case& c : cases) {
        Project p;
        p.KyuhaiRec.JZai = c.jzai;
        p.SuryoTbl[SuryoYotoSu][static_cast<size_t>(c.t)] = 10;
        p.SuryoTbl[SuryoYotoMen][static_cast<size_t>(c.t)] = 320;
        GridData& g = p.MutiMOGrid36;
        g.setRowCount(2);
        g.setCell(0, 1, c.type);
        g.setCell(1, 1, "10");
        g.setCell(2, 1, "9031 給湯器");
        g.setCell(3, 1, "玄関");
        CountKyutoKiki(p);
        EXPECT_EQ(p.SuryoTbl[SuryoKyuto2][13], c.s13) << "method " << c.jzai << ", " << c.type;
    }
}
