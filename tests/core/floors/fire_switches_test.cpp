// The floor totals switch the indoor hydrants and the fire-brigade standpipe on and off by the
// area, the storeys and the largest floor: every branch, at and beside each threshold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/floor_plan.h"
#include "core/model/project.h"

using namespace ravelo;

namespace {

struct Case {
    const char* name;
    bool office;
    int A, B, U;
    std::vector<int> totals;  // floor totals, basement rows first
    bool oNaiVisBefore, renVisBefore;
    bool CkONai, ONaiVis, CkRen, RenVis;
};

void run(const Case& c) {
    Project p;
    p.outline.CmB_yoto = c.office ? 1 : 0;
    p.outline.Et_HoMen = std::to_string(c.A);
    p.outline.Et_Gkai = std::to_string(c.B);
    p.outline.Et_Ukai = std::to_string(c.U);
    p.outline.Et_noki = "20";
    GridData& g = c.office ? p.MutiMOGrid2 : p.MutiMOGrid1;
    const int totalColumn = c.office ? 16 : 13;
    g.setRowCount(static_cast<int>(c.totals.size()) + 1);
    for (int r = 1; r <= static_cast<int>(c.totals.size()); ++r) {
        g.setCell(0, r, std::to_string(r - c.B) + "F");
        g.setCell(1, r, "3");
        g.setCell(totalColumn, r, std::to_string(c.totals[r - 1]));
    }
    auto& k = p.KyuhaiRec;
    k.CkONai = !c.CkONai;
    k.CkRen = !c.CkRen;
    k.ONaiVis = c.oNaiVisBefore;
    k.RenVis = c.renVisBefore;
    if (c.office)
        SumMensekiJim(p);
    else
        SumMenseki(p);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(k.CkONai, c.CkONai);
    EXPECT_EQ(k.ONaiVis, c.ONaiVis);
    EXPECT_EQ(k.CkRen, c.CkRen);
    EXPECT_EQ(k.RenVis, c.RenVis);
}

}  // namespace

TEST(FireSwitches, HousingHydrantsByAreaUpperFloorOrBasement) {
    const Case cases[] = {
        // 2,100 m2 in all switches them on; below it three storeys never do (no fourth floor).
        {"2,099 m2, three storeys",
         false,
         2099,
         0,
         3,
         {900, 900, 900},
         true,
         true,  //
         false,
         true,
         false,
         false},
        {"2,100 m2, three storeys",
         false,
         2100,
         0,
         3,
         {900, 900, 900},
         false,
         true,  //
         true,
         true,
         false,
         false},
        // From four storeys the largest floor from the fourth floor up counts (450 m2).
        {"fourth floor 450",
         false,
         2000,
         0,
         4,
         {1000, 1000, 1000, 450},
         false,
         false,  //
         true,
         true,
         false,
         false},
        {"fourth floor 449",
         false,
         2000,
         0,
         4,
         {1000, 1000, 1000, 449},
         false,
         false,  //
         false,
         false,
         false,
         false},
        // With a basement the fourth floor is the fifth row: the third floor's 500 does not count.
        {"basement, fourth floor 449",
         false,
         2000,
         1,
         4,
         {100, 1000, 1000, 500, 449},
         false,
         false,
         false,
         false,
         false,
         false},
        {"basement, fourth floor 450",
         false,
         2000,
         1,
         4,
         {100, 1000, 1000, 500, 450},
         false,
         false,
         true,
         true,
         false,
         false},
        {"basement 450",
         false,
         2000,
         1,
         3,
         {450, 100, 100, 100},
         false,
         false,  //
         true,
         true,
         false,
         false},
        {"basement 449",
         false,
         2000,
         1,
         3,
         {449, 1000, 1000, 1000},
         false,
         false,  //
         false,
         false,
         false,
         false},
    };
    for (const Case& c : cases) run(c);
}

TEST(FireSwitches, HousingStandpipeOnFourToSevenStoreys) {
    const Case cases[] = {
        {"four storeys, 9,000 m2",
         false,
         9000,
         0,
         4,
         {10, 10, 10, 10},
         false,
         true,  //
         true,
         true,
         false,
         false},
        {"five storeys, 6,000 m2",
         false,
         6000,
         0,
         5,
         {10, 10, 10, 10, 10},
         false,
         false,  //
         true,
         true,
         true,
         true},
        {"five storeys, 5,999 m2",
         false,
         5999,
         0,
         5,
         {10, 10, 10, 10, 10},
         false,
         true,  //
         true,
         true,
         false,
         false},
        {"six storeys, 5,999 m2",
         false,
         5999,
         0,
         6,
         {10, 10, 10, 10, 10, 10},
         false,
         true,  //
         true,
         true,
         false,
         false},
        {"six storeys, 6,000 m2",
         false,
         6000,
         0,
         6,
         {10, 10, 10, 10, 10, 10},
         false,
         false,  //
         true,
         true,
         true,
         true},
        // Seven storeys need the standpipe at any area; the group's visibility is left alone.
        {"seven storeys, 100 m2, group hidden",
         false,
         100,
         0,
         7,
         {10, 10, 10, 10, 10, 10, 10},
         false,
         false,
         false,
         false,
         true,
         false},
        {"seven storeys, 100 m2, group shown",
         false,
         100,
         0,
         7,
         {10, 10, 10, 10, 10, 10, 10},
         true,
         true,
         false,
         true,
         true,
         true},
    };
    for (const Case& c : cases) run(c);
}

// Offices: 3,000 m2 and 600 m2 floors; without a standpipe the group stays shown.
TEST(FireSwitches, OfficeThresholds) {
    const Case cases[] = {
        {"2,999 m2",
         true,
         2999,
         0,
         3,
         {1000, 1000, 999},
         false,
         false,  //
         false,
         false,
         false,
         true},
        {"3,000 m2",
         true,
         3000,
         0,
         3,
         {1000, 1000, 1000},
         false,
         false,  //
         true,
         true,
         false,
         true},
        {"fourth floor 600",
         true,
         2000,
         0,
         4,
         {1000, 1000, 1000, 600},
         false,
         false,  //
         true,
         true,
         false,
         true},
        {"fourth floor 599",
         true,
         2000,
         0,
         4,
         {1000, 1000, 1000, 599},
         true,
         false,  //
         false,
         true,
         false,
         true},
        {"basement 600",
         true,
         2000,
         1,
         3,
         {600, 100, 100, 100},
         false,
         false,  //
         true,
         true,
         false,
         true},
        {"basement 599",
         true,
         2000,
         1,
         3,
         {599, 100, 100, 100},
         false,
         false,  //
         false,
         false,
         false,
         true},
        // 450 m2 floors switch housing hydrants on but not office ones; 2,100 m2 likewise.
        {"office floor 450",
         true,
         2100,
         0,
         4,
         {450, 450, 450, 450},
         false,
         false,  //
         false,
         false,
         false,
         true},
        {"five storeys, 5,999 m2",
         true,
         5999,
         0,
         5,
         {10, 10, 10, 10, 10},
         false,
         false,  //
         true,
         true,
         false,
         true},
        {"five storeys, 6,000 m2",
         true,
         6000,
         0,
         5,
         {10, 10, 10, 10, 10},
         false,
         false,  //
         true,
         true,
         true,
         true},
        {"seven storeys",
         true,
         100,
         0,
         7,
         {10, 10, 10, 10, 10, 10, 10},
         false,
         false,  //
         false,
         false,
         true,
         false},
    };
    for (const Case& c : cases) run(c);
}
