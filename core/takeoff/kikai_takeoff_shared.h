#pragma once
// Steps and small helpers that the housing and the office mechanical take-off share.
#include <cstdint>

#include "core/model/grid_data.h"
#include "core/model/grid_readers.h"
#include "core/num/parse.h"

namespace ravelo {

class Project;
struct TKyuhai;

namespace kikai_takeoff_shared {

// A grid cell read as a whole number, leniently (leading digits; 0 when there are none).
inline int cellInt(const GridData& g, int col, int row) {
    return cellCount(g, col, row);
}

// Column of a pipe class in the water-supply rows: 2 for classes up to 2, the class for 3..top,
// 9 above.
inline int classColumn(int c, int top) {
    if (c <= 2) return 2;
    if (c <= top) return c;
    return 9;
}

// Column 11..17 of a horizontal or service gas pipe by bore index: 11 up to 25A, then one column
// per index, 17 above.
inline int gasColumnByIndex(int g) {
    if (g <= 1) return 11;
    if (g <= 6) return 10 + g;
    return 17;
}

// Adds `times` extra fixtures of `each` metres (the fixtures of a group beyond the first);
// repeated addition as the lengths are summed one fixture at a time (an absurd count is
// multiplied instead of looped).
inline void addExtras(long double& a, long long times, long double each) {
    if (times <= 0) return;
    if (times > 100000) {
        a += each * static_cast<long double>(times);
        return;
    }
    for (long long i = 0; i < times; ++i) a += each;
}

// Water supply: zeroes rows 2, 3, 4 and row 5 columns 0..14.
void kyusuiZero(Project& p);
// Water heaters: zeroes both hot-water rows and row 5 columns 15..21 (the electric heaters).
void kyutoKikiZero(Project& p);
// Water supply, with a pump (Hosiki > 0): the pump connection of class C1 (at least 1).
// Class of the water main, C1 = KyusuiSize + 1, clamped to 9: the quantity rows hold pipe
// lengths in columns 1..9 and valve counts in 11..19, so a 125A or 150A main (C1 10 or 11) counts
// as the largest class, "9 above", as the pump room already does.
int mainClass(const TKyuhai& k);
void kyusuiPumpConnection(Project& p, int C1);
// Water supply, with a tank (Hosiki >= 2): the pump-room pipes, fittings and valves by the pump
// bore, the pump-room reducer of class C1 and the pump valves.
void kyusuiPumpRoom(Project& p, int C1);
// Water supply: row 5 columns 1..9 add 0.9 x the pipe lengths of row 2, rounded up.
void kyusuiReducedLengths(Project& p);
// Water supply: the garden-tap pipe (row 2 column 0) by the number G of garden taps: the short
// side Sh for one, the long side Lc for two, Sh + Lc + 3 for three, and `manyRun` + G for four to
// 99.
void kyusuiGardenTapPipe(Project& p, std::int64_t Sh, std::int64_t Lc, std::int64_t manyRun);

// Drainage: the stack length of lined steel (drain material 1) or cast-iron (2) pipe added once
// more to row 10 column 20, the base of the stack lump-sum row.
void stackLumpSumBase(Project& p);
// Drainage: rainwater pipes (row 9 columns 11..16) by the footprint in m2 and the rainwater
// length, the drainage pump counts (columns 19, 20) and their discharge pipes of the drain pipe
// material.
void rainwaterAndPumpPipes(Project& p, std::int64_t footprint);

}  // namespace kikai_takeoff_shared

}  // namespace ravelo
