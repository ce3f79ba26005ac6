// Band edges of the values step ① derives for each building use: the number of lifts at the upper
// edge of every area band and just past it, the storeys below which no lift is proposed, and the
// eaves height at the lowest and highest storey counts.
#include <gtest/gtest.h>

#include "core/model/outline_steps.h"
#include "core/model/project.h"

using namespace ravelo;

TEST(LiftBands, EveryEdgeByUse) {
    struct Case {
        int use, area, floors, lifts;
    } cases[] = {
        // housing: Ceil(A / 4500), none up to three storeys
        {UseJutaku, 10, 4, 1},
        {UseJutaku, 4500, 4, 1},
        {UseJutaku, 4501, 4, 2},
        {UseJutaku, 30999, 15, 7},
        {UseJutaku, 4501, 3, 0},
        // offices: by area bands, none up to two storeys
        {UseJimusho, 10, 3, 1},
        {UseJimusho, 2500, 3, 1},
        {UseJimusho, 6000, 6, 2},
        {UseJimusho, 6001, 6, 3},
        {UseJimusho, 11000, 6, 3},
        {UseJimusho, 11001, 6, 4},
        {UseJimusho, 16000, 6, 4},
        {UseJimusho, 16001, 6, 5},
        {UseJimusho, 21000, 6, 5},
        {UseJimusho, 21001, 6, 6},
        {UseJimusho, 25000, 6, 6},
        {UseJimusho, 25001, 6, 7},
        {UseJimusho, 28000, 6, 7},
        {UseJimusho, 28001, 6, 8},
        {UseJimusho, 30999, 15, 8},  // the largest office step ① accepts
        {UseJimusho, 30999, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(liftCountOf(c.use, c.area, c.floors), c.lifts)
            << (c.use == UseJimusho ? "office " : "housing ") << c.area << " m2, " << c.floors
            << " storeys: lifts";
}

TEST(EavesBands, LowestAndHighestStoreys) {
    struct Case {
        int use, floors, eaves;
    } cases[] = {
        {UseJutaku, 1, 3},    {UseJutaku, 15, 45},
        {UseJimusho, 1, 4},    // Round(4.5), halves to even
        {UseJimusho, 2, 8},    // Round(8.2)
        {UseJimusho, 15, 56},  // Round(56.3)
    };
    for (const Case& c : cases)
        EXPECT_EQ(eavesHeightOf(c.use, c.floors), c.eaves)
            << (c.use == UseJimusho ? "office, " : "housing, ") << c.floors << " storeys: eaves";
}
