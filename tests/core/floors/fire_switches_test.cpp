// The floor totals switch the indoor hydrants and the fire-brigade standpipe on and off by the
// area, the storeys and the largest floor: every branch, at and beside each threshold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/floor_plan.h"
#include "core/model/project.h"

using namespace ravelo;

namespace {

// One scenario for run. A, B and U are written as text into the outline, B also shifts the floor
// labels, totals gives one grid row per entry, the two Before flags preset the visibilities, and
// the last four are the expected flags of KyuhaiRec.
struct Case {
    const char* name;
    bool office;
    int A, B, U;
    // Entry i goes to grid row i + 1, so with B = 1 the first entry is the basement row.
    std::vector<int> totals;  // floor totals, basement rows first
    bool oNaiVisBefore, renVisBefore;
    // Expected values after the sum; when a case expects a visibility equal to its Before value,
    // the sum is shown to leave that flag alone.
    bool CkONai, ONaiVis, CkRen, RenVis;
};

// Builds a fresh Project from the case, fills the grid for its kind, presets the flags, runs the
// matching sum and compares the four flags, so no state passes between cases.
void run(const Case& c) {
    Project p;
    // The same office flag also chooses the grid, its total column and the sum function below, so
    // the three always agree.
    p.outline.CmB_yoto = c.office ? 1 : 0;
    p.outline.Et_HoMen = std::to_string(c.A);
    p.outline.Et_Gkai = std::to_string(c.B);
    p.outline.Et_Ukai = std::to_string(c.U);
    // The same value in every case, so only A, B, U and the totals vary.
    p.outline.Et_noki = "20";
    GridData& g = c.office ? p.MutiMOGrid2 : p.MutiMOGrid1;
    // The total sits in column 16 of the office grid and column 13 of the housing grid; a wrong
    // column would leave every floor total unread.
    const int totalColumn = c.office ? 16 : 13;
    // One row more than there are totals, because row 0 is left alone and floors start at row 1.
    g.setRowCount(static_cast<int>(c.totals.size()) + 1);
    for (int r = 1; r <= static_cast<int>(c.totals.size()); ++r) {
        // Labels are r − B followed by F. With B = 1 and five rows, rows 1 to 5 read 0F, 1F, 2F,
        // 3F, 4F, so the fourth floor is the fifth row. With B = 0, row 1 is 1F.
        g.setCell(0, r, std::to_string(r - c.B) + "F");
        g.setCell(1, r, "3");
        g.setCell(totalColumn, r, std::to_string(c.totals[r - 1]));
    }
    auto& k = p.KyuhaiRec;
    // The check flags start as the opposite of what is expected, so a case passes only if the sum
    // actually writes them.
    k.CkONai = !c.CkONai;
    k.CkRen = !c.CkRen;
    // Visibilities start at the case's Before values, so a case can tell a flag left alone from
    // one set.
    k.ONaiVis = c.oNaiVisBefore;
    k.RenVis = c.renVisBefore;
    if (c.office)
        SumMensekiJim(p);
    else
        SumMenseki(p);
    // Names the case in every failure reported by the checks below.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(k.CkONai, c.CkONai);
    EXPECT_EQ(k.ONaiVis, c.ONaiVis);
    EXPECT_EQ(k.CkRen, c.CkRen);
    EXPECT_EQ(k.RenVis, c.RenVis);
}

}  // namespace

// Housing hydrants are expected on from 2,100 m² in all, from a 450 m² floor at or above the
// fourth floor, or from a 450 m² basement. When they stay off, ONaiVis keeps its Before value:
// true at 2,099 m², false at 449. No case here expects the standpipe, and RenVis always ends
// false.
TEST(FireSwitches, HousingHydrantsByAreaUpperFloorOrBasement) {
    const Case cases[] = {
        // 2,100 m2 in all switches them on; below it three storeys never do (no fourth floor).
        {.name = "2,099 m2, three storeys",
         .office = false,
         .A = 2099,
         .B = 0,
         .U = 3,
         .totals = {900, 900, 900},
         .oNaiVisBefore = true,
         .renVisBefore = true,
         .CkONai = false,
         .ONaiVis = true,
         .CkRen = false,
         .RenVis = false},
        {.name = "2,100 m2, three storeys",
         .office = false,
         .A = 2100,
         .B = 0,
         .U = 3,
         .totals = {900, 900, 900},
         .oNaiVisBefore = false,
         .renVisBefore = true,
         .CkONai = true,
         .ONaiVis = true,
         .CkRen = false,
         .RenVis = false},
        // From four storeys the largest floor from the fourth floor up counts (450 m2).
        {.name = "fourth floor 450",
         .office = false,
         .A = 2000,
         .B = 0,
         .U = 4,
         .totals = {1000, 1000, 1000, 450},
         .oNaiVisBefore = false,
         .renVisBefore = false,
         .CkONai = true,
         .ONaiVis = true,
         .CkRen = false,
         .RenVis = false},
        {.name = "fourth floor 449",
         .office = false,
         .A = 2000,
         .B = 0,
         .U = 4,
         .totals = {1000, 1000, 1000, 449},
         .oNaiVisBefore = false,
         .renVisBefore = false,
         .CkONai = false,
         .ONaiVis = false,
         .CkRen = false,
         .RenVis = false},
        // With a basement the fourth floor is the fifth row: the third floor's 500 does not count.
        {.name = "basement, fourth floor 449",
         .office = false,
         .A = 2000,
         .B = 1,
         .U = 4,
         .totals = {100, 1000, 1000, 500, 449},
         .oNaiVisBefore = false,
         .renVisBefore = false,
         .CkONai = false,
         .ONaiVis = false,
         .CkRen = false,
         .RenVis = false},
        {.name = "basement, fourth floor 450",
         .office = false,
         .A = 2000,
         .B = 1,
         .U = 4,
         .totals = {100, 1000, 1000, 500, 450},
         .oNaiVisBefore = false,
         .renVisBefore = false,
         .CkONai = true,
         .ONaiVis = true,
         .CkRen = false,
         .RenVis = false},
        {.name = "basement 450",
         .office = false,
         .A = 2000,
         .B = 1,
         .U = 3,
         .totals = {450, 100, 100, 100},
         .oNaiVisBefore = false,
         .renVisBefore = false,
         .CkONai = true,
         .ONaiVis = true,
         .CkRen = false,
         .RenVis = false},
        {.name = "basement 449",
         .office = false,
         .A = 2000,
         .B = 1,
         .U = 3,
         .totals = {449, 1000, 1000, 1000},
         .oNaiVisBefore = false,
         .renVisBefore = false,
         .CkONai = false,
         .ONaiVis = false,
         .CkRen = false,
         .RenVis = false},
    };
    // Each case runs in its own Project through run; the loop goes on after a failed case, and the
    // trace tells which case failed.
    for (const Case& c : cases) run(c);
}

// The expected standpipe comes on at five or six storeys from 6,000 m², never at four storeys even
// at 9,000 m², and at seven storeys at any area. When it is off, RenVis ends false even if it
// started true. At 4 to 6 storeys with these sizes the hydrants are on by area, and each of those
// cases expects ONaiVis to be true.
TEST(FireSwitches, HousingStandpipeOnFourToSevenStoreys) {
    const Case cases[] = {
        {.name = "four storeys, 9,000 m2",
         .office = false,
         .A = 9000,
         .B = 0,
         .U = 4,
         .totals = {10, 10, 10, 10},
         .oNaiVisBefore = false,
         .renVisBefore = true,
         .CkONai = true,
         .ONaiVis = true,
         .CkRen = false,
         .RenVis = false},
        {.name = "five storeys, 6,000 m2",
         .office = false,
         .A = 6000,
         .B = 0,
         .U = 5,
         .totals = {10, 10, 10, 10, 10},
         .oNaiVisBefore = false,
         .renVisBefore = false,
         .CkONai = true,
         .ONaiVis = true,
         .CkRen = true,
         .RenVis = true},
        {.name = "five storeys, 5,999 m2",
         .office = false,
         .A = 5999,
         .B = 0,
         .U = 5,
         .totals = {10, 10, 10, 10, 10},
         .oNaiVisBefore = false,
         .renVisBefore = true,
         .CkONai = true,
         .ONaiVis = true,
         .CkRen = false,
         .RenVis = false},
        {.name = "six storeys, 5,999 m2",
         .office = false,
         .A = 5999,
         .B = 0,
         .U = 6,
         .totals = {10, 10, 10, 10, 10, 10},
         .oNaiVisBefore = false,
         .renVisBefore = true,
         .CkONai = true,
         .ONaiVis = true,
         .CkRen = false,
         .RenVis = false},
        {.name = "six storeys, 6,000 m2",
         .office = false,
         .A = 6000,
         .B = 0,
         .U = 6,
         .totals = {10, 10, 10, 10, 10, 10},
         .oNaiVisBefore = false,
         .renVisBefore = false,
         .CkONai = true,
         .ONaiVis = true,
         .CkRen = true,
         .RenVis = true},
        // Seven storeys need the standpipe at any area; the group's visibility is left alone.
        {.name = "seven storeys, 100 m2, group hidden",
         .office = false,
         .A = 100,
         .B = 0,
         .U = 7,
         .totals = {10, 10, 10, 10, 10, 10, 10},
         .oNaiVisBefore = false,
         .renVisBefore = false,
         .CkONai = false,
         .ONaiVis = false,
         .CkRen = true,
         .RenVis = false},
        {.name = "seven storeys, 100 m2, group shown",
         .office = false,
         .A = 100,
         .B = 0,
         .U = 7,
         .totals = {10, 10, 10, 10, 10, 10, 10},
         .oNaiVisBefore = true,
         .renVisBefore = true,
         .CkONai = false,
         .ONaiVis = true,
         .CkRen = true,
         .RenVis = true},
    };
    // Same loop as above; the two seven-storey cases differ only in their Before flags, so
    // together they prove both visibilities are left untouched.
    for (const Case& c : cases) run(c);
}

// Offices: 3,000 m2 and 600 m2 floors; without a standpipe the group stays shown.
TEST(FireSwitches, OfficeThresholds) {
    // Office hydrants come on from 3,000 m² in all or a 600 m² upper or basement floor; 2,100 m²
    // and 450 m² floors do not switch them. Where the standpipe is off, RenVis is expected to be
    // true even though it started false. The seven-storey case, with the standpipe on, expects
    // RenVis to stay false. In the fourth-floor 599 case the hydrants stay off and ONaiVis stays
    // true, its Before value.
    const Case cases[] = {
        {.name = "2,999 m2",
         .office = true,
         .A = 2999,
         .B = 0,
         .U = 3,
         .totals = {1000, 1000, 999},
         .oNaiVisBefore = false,
         .renVisBefore = false,
         .CkONai = false,
         .ONaiVis = false,
         .CkRen = false,
         .RenVis = true},
        {.name = "3,000 m2",
         .office = true,
         .A = 3000,
         .B = 0,
         .U = 3,
         .totals = {1000, 1000, 1000},
         .oNaiVisBefore = false,
         .renVisBefore = false,
         .CkONai = true,
         .ONaiVis = true,
         .CkRen = false,
         .RenVis = true},
        {.name = "fourth floor 600",
         .office = true,
         .A = 2000,
         .B = 0,
         .U = 4,
         .totals = {1000, 1000, 1000, 600},
         .oNaiVisBefore = false,
         .renVisBefore = false,
         .CkONai = true,
         .ONaiVis = true,
         .CkRen = false,
         .RenVis = true},
        {.name = "fourth floor 599",
         .office = true,
         .A = 2000,
         .B = 0,
         .U = 4,
         .totals = {1000, 1000, 1000, 599},
         .oNaiVisBefore = true,
         .renVisBefore = false,
         .CkONai = false,
         .ONaiVis = true,
         .CkRen = false,
         .RenVis = true},
        {.name = "basement 600",
         .office = true,
         .A = 2000,
         .B = 1,
         .U = 3,
         .totals = {600, 100, 100, 100},
         .oNaiVisBefore = false,
         .renVisBefore = false,
         .CkONai = true,
         .ONaiVis = true,
         .CkRen = false,
         .RenVis = true},
        {.name = "basement 599",
         .office = true,
         .A = 2000,
         .B = 1,
         .U = 3,
         .totals = {599, 100, 100, 100},
         .oNaiVisBefore = false,
         .renVisBefore = false,
         .CkONai = false,
         .ONaiVis = false,
         .CkRen = false,
         .RenVis = true},
        // 450 m2 floors switch housing hydrants on but not office ones; 2,100 m2 likewise.
        {.name = "office floor 450",
         .office = true,
         .A = 2100,
         .B = 0,
         .U = 4,
         .totals = {450, 450, 450, 450},
         .oNaiVisBefore = false,
         .renVisBefore = false,
         .CkONai = false,
         .ONaiVis = false,
         .CkRen = false,
         .RenVis = true},
        {.name = "five storeys, 5,999 m2",
         .office = true,
         .A = 5999,
         .B = 0,
         .U = 5,
         .totals = {10, 10, 10, 10, 10},
         .oNaiVisBefore = false,
         .renVisBefore = false,
         .CkONai = true,
         .ONaiVis = true,
         .CkRen = false,
         .RenVis = true},
        {.name = "five storeys, 6,000 m2",
         .office = true,
         .A = 6000,
         .B = 0,
         .U = 5,
         .totals = {10, 10, 10, 10, 10},
         .oNaiVisBefore = false,
         .renVisBefore = false,
         .CkONai = true,
         .ONaiVis = true,
         .CkRen = true,
         .RenVis = true},
        {.name = "seven storeys",
         .office = true,
         .A = 100,
         .B = 0,
         .U = 7,
         .totals = {10, 10, 10, 10, 10, 10, 10},
         .oNaiVisBefore = false,
         .renVisBefore = false,
         .CkONai = false,
         .ONaiVis = false,
         .CkRen = true,
         .RenVis = false},
    };
    // Same loop as above, run over the office grid and its sum.
    for (const Case& c : cases) run(c);
}
