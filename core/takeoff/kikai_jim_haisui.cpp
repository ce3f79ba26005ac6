// Mechanical take-off of offices: drainage and vent piping by drainage fixture units (branches and
// their vents per floor, stacks, mains, building and basement drains, outdoor drain, rainwater and
// pump discharge pipes).
#include <algorithm>
#include <cstdint>

#include "core/model/project.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/takeoff/kikai_jim_takeoff.h"
#include "core/takeoff/kikai_takeoff_shared.h"

namespace ravelo {

using namespace kikai_takeoff_shared;

namespace {

// Bore in mm by drain class. Class 0 is never returned; its 0 is the bore reported for rejected
// input.
constexpr int kBores[11] = {0, 40, 50, 65, 75, 100, 125, 150, 200, 250, 300};

// Upper unit bound of classes 1..9 of the four tables; class 10 above the last.
constexpr long long kUpper[4][9] = {
    {3, 6, 12, 20, 160, 360, 620, 1400, 2500},     // horizontal branch
    {4, 10, 20, 30, 240, 540, 960, 2200, 3800},    // stack up to 3 floors
    {8, 24, 42, 60, 500, 1100, 1900, 3600, 5600},  // stack over 3 floors
    {2, 6, 9, 16, 90, 200, 350, 600, 1100},        // building drain
};

// One length band of a vent: class `v` for lengths lo..hi.
struct VentBand {
    // Inclusive length range. Padding bands have lo 1, hi 0 and v -1, so they never match.
    long long lo, hi;
    int v;
};
struct VentRow {
    // Drain bore in mm, matched exactly against a bore from kBores.
    int D;
    // Inclusive range of fixture units; rows of one bore do not overlap.
    long long uLo, uHi;
    VentBand bands[4];
};
constexpr long long kMax = INT64_MAX;
constexpr long long kMin = INT64_MIN;
// Rows are searched in order. For bores 40 to 75 the first band starts at kMin, so any length up
// to its bound matches, even 0 or a negative one.
constexpr VentRow kVents[] = {
    {40, 1, 8, {{kMin, 15, 0}, {16, kMax, 1}, {1, 0, -1}, {1, 0, -1}}},
    {40, 9, 10, {{kMin, 9, 0}, {10, kMax, 1}, {1, 0, -1}, {1, 0, -1}}},
    {50, 1, 12, {{kMin, 9, 0}, {10, kMax, 1}, {1, 0, -1}, {1, 0, -1}}},
    {50, 13, 20, {{kMin, 15, 1}, {16, kMax, 2}, {1, 0, -1}, {1, 0, -1}}},
    {65, 1, 42, {{kMin, 9, 1}, {10, kMax, 2}, {1, 0, -1}, {1, 0, -1}}},
    {75, 1, 30, {{kMin, 9, 1}, {10, kMax, 2}, {1, 0, -1}, {1, 0, -1}}},
    {75, 31, 60, {{kMin, 15, 2}, {16, kMax, 3}, {1, 0, -1}, {1, 0, -1}}},
    {100, 1, 100, {{1, 10, 2}, {11, 30, 3}, {31, 78, 4}, {79, 300, 5}}},
    {100, 101, 200, {{1, 9, 2}, {10, 27, 3}, {28, 75, 4}, {76, 270, 5}}},
    {100, 201, 500, {{1, 6, 2}, {7, 21, 3}, {22, 54, 4}, {55, 210, 5}}},
    {125, 1, 200, {{1, 10, 3}, {11, 24, 4}, {25, 105, 5}, {106, 300, 6}}},
    {125, 201, 500, {{1, 9, 3}, {10, 21, 4}, {22, 90, 5}, {91, 270, 6}}},
    {125, 501, 1100, {{1, 6, 3}, {7, 15, 4}, {16, 60, 5}, {61, 210, 6}}},
    {150, 1, 350, {{1, 15, 4}, {16, 60, 5}, {61, 120, 6}, {121, 390, 7}}},
    {150, 351, 620, {{1, 9, 4}, {10, 37, 5}, {38, 90, 6}, {91, 330, 7}}},
    {150, 621, 960, {{1, 7, 4}, {8, 30, 5}, {31, 75, 6}, {76, 300, 7}}},
    {150, 961, 1900, {{1, 6, 4}, {7, 21, 5}, {22, 60, 6}, {61, 210, 7}}},
};

}  // namespace

// The class is the first bound of table t that the total a+b does not exceed; above the ninth
// bound it is class 10 (300 mm). A non-positive total or a table outside 1..4 returns -1 with bore
// 0. Example: table 1 with a 16 and b 8 totals 24, which is above 20 and within 160, so class 5,
// 100 mm.
int GetHaisuiKei(int t, long long a, long long b, int& bore) {
    bore = 0;
    const long long s = a + b;
    if (s <= 0 || t < 1 || t > 4) return -1;
    int c = 10;
    for (int i = 0; i < 9; ++i)
        if (s <= kUpper[t - 1][i]) {
            c = i + 1;
            break;
        }
    // A horizontal branch or a tall stack that is mostly water closets needs the 100 mm bore.
    if (t == 1 && s >= 13 && s <= 20 && a > 16) c = 5;
    // 43..60 units in table 3 would be class 4 (75 mm). When a is over 48, as with a 56 and b 4,
    // the class becomes 5 (100 mm).
    if (t == 3 && s >= 43 && s <= 60 && a > 48) c = 5;
    bore = kBores[c];
    return c;
}

// The first row whose bore is D and whose range holds U decides. If none of its bands holds L, the
// result is -1 without trying later rows. D 100, U 150 and L 20 pick the second 100 mm row and its
// band 10..27, giving vent class 3. Unknown bores or U of 0 or below give -1.
int GetTuukiKei(int D, long long U, long long L) {
    if (U <= 0) return -1;
    for (const VentRow& row : kVents) {
        if (row.D != D || U < row.uLo || U > row.uHi) continue;
        for (const VentBand& band : row.bands)
            if (band.v >= 0 && L >= band.lo && L <= band.hi) return band.v;
        return -1;
    }
    return -1;
}

namespace {

// Drain and vent lengths of the branches of all floors, by class.
struct Branches {
    // Index 0 of drain is unused. addDrain and addVent drop class -1, so unsized branches add no
    // length.
    long double drain[11] = {};  // drain classes 1..10
    long double vent[10] = {};   // vent classes 0..9
};

int t1(long long a, long long b) {
    int bore;
    return GetHaisuiKei(1, a, b, bore);
}

// Sizes the branch first, then its vent by that bore. A rejected branch has bore 0, which no vent
// row matches, so the vent is -1 and adds nothing.
int ventOfBranch(long long a, long long b, long long units, long long length) {
    int bore;
    GetHaisuiKei(1, a, b, bore);
    return GetTuukiKei(bore, units, length);
}

void addDrain(Branches& br, int c, long double len) {
    if (c >= 1 && c <= 10) br.drain[c] += len;
}
void addVent(Branches& br, int v, long double len) {
    if (v >= 0 && v <= 9) br.vent[v] += len;
}

void drainExtras(Branches& br, int c, long long times, long double each) {
    if (c >= 1 && c <= 10) addExtras(br.drain[c], times, each);
}
void ventExtras(Branches& br, int v, long long times, long double each) {
    if (v >= 0 && v <= 9) addExtras(br.vent[v], times, each);
}

// Fitting counts of a branch by its class.
void addFittings(Project& p, int c, long long count) {
    // Classes 1 and 2 share column 17, classes 3 and 4 take 18 and 19, and class 5 and up take 20.
    // -1 adds nothing.
    if (c < 1) return;
    const int col = c <= 2 ? 17 : c == 3 ? 18 : c == 4 ? 19 : 20;
    suryoAdd(p, SuryoHaisui1, col, count);
}

// Placement of drain and vent lengths by the drain pipe material (0 fire-resistant pipe,
// 1 lined steel, 2 cast iron). Rows 9 and 10 have no column for the 300 mm class: it is placed
// with the 250 mm class.
struct Placement {
    int material;
    // Material 0 puts drains and vents in SuryoHaisui2. Material 1 puts drains in SuryoHaisui3
    // columns 1..9, material 2 in columns 11..19, and both put vents in SuryoHaisui1. min folds
    // class 10 into 9.
    int drainRow() const { return material == 0 ? SuryoHaisui2 : SuryoHaisui3; }
    int drainCol(int c) const {
        const int cc = std::min(c, 9);
        return material == 2 ? cc + 10 : cc;
    }
    int ventRow() const { return material == 0 ? SuryoHaisui2 : SuryoHaisui1; }
};

void addDrainLen(Project& p, const Placement& pl, int c, std::int64_t len) {
    if (c < 1) return;
    suryoAdd(p, pl.drainRow(), pl.drainCol(c), len);
}
void addVentLen(Project& p, const Placement& pl, int v, std::int64_t len) {
    if (v < 0) return;
    suryoAdd(p, pl.ventRow(), v, len);
}

}  // namespace

void CalcHaisuiJim(Project& p) {
    // Zeroes SuryoHaisui1 through SuryoHaisui3, which must be consecutive. Later steps mix set and
    // add, so their order matters.
    for (int r = SuryoHaisui1; r <= SuryoHaisui3; ++r) suryoZero(p, r);

    const TKyuhai& k = p.KyuhaiRec;
    const OutlineValues& o = p.outline;
    // Only HaiHosiki 1 is separate. n is then the soil stack count; otherwise it is the combined
    // count. Both are zero-based in KyuhaiRec.
    const bool separate = k.HaiHosiki == 1;
    const long long n =
        separate ? static_cast<long long>(k.OsuiKeito) + 1 : static_cast<long long>(k.GouKeito) + 1;
    const long double nl = static_cast<long double>(n);
    // n clamped to int range for GetFloorKiguJim.
    const int nDiv = static_cast<int>(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
    const std::int64_t S1 = leadingInt(o.Et_TanHen);
    const std::int64_t E12 = ceilInt(static_cast<long double>(leadingInt(o.Et_noki)) * 1.2L);
    const int B = leadingInt(o.Et_Gkai);
    const int F = leadingInt(o.Et_Ukai);
    // DZai values other than 1 and 2 are placed as material 0.
    const int material = (k.DZai == 1 || k.DZai == 2) ? k.DZai : 0;
    const Placement pl{material};

    Branches br;
    long long T = 0;
    long long baseSoil = 0, baseWaste = 0, firstSoil = 0, firstWaste = 0, upSoil = 0, upWaste = 0;

    const GridData& g = p.MutiMOGrid33;
    // Row 0 is skipped. Row r is a basement when r ≤ B, the first floor at B+1, and an upper floor
    // beyond that.
    for (int r = 1; r < g.rowCount(); ++r) {
        const FloorKiguJim f = GetFloorKiguJim(p, nDiv, r);
        const long long Wf = f.Wf, Wm = f.Wm, U = f.U, Bf = f.Bf, Bm = f.Bm, SK = f.SK;
        const int kind = r <= B ? 0 : r == B + 1 ? 1 : 2;  // basement, first floor, upper floor
        // Basement and upper floors accumulate, but the first floor replaces. Only one row is B+1,
        // so it is set once.
        auto units = [&](long long soil, long long waste) {
            if (kind == 0) {
                baseSoil += soil;
                baseWaste += waste;
            } else if (kind == 1) {
                firstSoil = soil;
                firstWaste = waste;
            } else {
                upSoil += soil;
                upWaste += waste;
            }
        };
        if (separate) {
            // Unit weights are 8 for Wm and Wf, 4 for U, 3 for SK, and 1 for Bm and Bf. With Wm 2,
            // U 2, Wf 3, Bm 2, Bf 2 and SK 1: wc is 40, u 8, waste 7 and tot 55, and t1(40, 8)
            // totals 48, class 5, 100 mm.
            const long long wm = 8 * Wm, u = 4 * U, wf = 8 * Wf, wc = wm + wf;
            const long long bm = Bm, bfs = Bf + 3 * SK, waste = bm + bfs;
            const long long mS = wm + u, male = bm + mS, female = bfs + wf, tot = female + male;
            units(wc + u, waste);
            T += tot;
            // Branch drains.
            int c = t1(wc, u);
            // Branch lengths and fitting counts are per stack, so each is multiplied by n.
            addDrain(br, c, 5.0L * nl);
            c = t1(wf, 0);
            addDrain(br, c, 2.0L * nl);
            addFittings(p, c, n);
            c = t1(wm, u);
            addDrain(br, c, 3.5L * nl);
            addFittings(p, c, 2 * n);
            c = t1(0, waste);
            addDrain(br, c, 5.0L * nl);
            c = t1(0, bfs);
            addDrain(br, c, 2.5L * nl);
            addFittings(p, c, n);
            c = t1(0, bm);
            addDrain(br, c, 3.5L * nl);
            addFittings(p, c, n);
            // Branch vents.
            addVent(br, ventOfBranch(wc, u, tot, 10), 5.0L * nl);
            addVent(br, ventOfBranch(wf, 0, female, 8), 2.0L * nl);
            addVent(br, ventOfBranch(0, bfs, bfs, 3), 2.5L * nl);
            addVent(br, ventOfBranch(wm, u, male, 10), 3.5L * nl);
            addVent(br, ventOfBranch(wm, u, mS, 8), 2.0L * nl);
            addVent(br, ventOfBranch(0, bm, bm, 3), 2.5L * nl);
            // Every fixture beyond the first.
            drainExtras(br, t1(0, bfs), Bf + SK - 1, 1.2L * nl);
            drainExtras(br, t1(wf, 0), Wf - 1, 1.2L * nl);
            drainExtras(br, t1(wm, u), std::max(Wm, U) - 1, 1.2L * nl);
            drainExtras(br, t1(0, bm), Bm - 1, 1.2L * nl);
            ventExtras(br, ventOfBranch(wf, 0, female, 10), std::max(Bf + SK, Wf) - 1, 1.8L * nl);
            // Only when Bf+SK exceeds Wf does the surplus beyond Wf get vent extras of 2.0·n.
            if (Bf + SK > Wf)
                ventExtras(br, ventOfBranch(0, bfs, bfs, 8), Bf + SK - Wf - 1, 2.0L * nl);
            ventExtras(br, ventOfBranch(wm, u, mS, 8), std::max(Wm, U) - 1, 1.8L * nl);
        } else {
            // Combined system: U, Bm, Bf and SK join the Wm and Wf branches, so all units count as
            // soil.
            const long long wm = 8 * Wm, mo = 4 * U + Bm, wf = 8 * Wf, fo = Bf + 3 * SK;
            const long long wc = wm + wf, other = mo + fo, male = wm + mo, female = wf + fo;
            const long long tot = female + male;
            units(wc + other, 0);
            T += tot;
            int c = t1(wc, other);
            addDrain(br, c, 5.0L * nl);
            c = t1(wf, fo);
            addDrain(br, c, 2.0L * nl);
            addFittings(p, c, n);
            c = t1(wm, mo);
            addDrain(br, c, 3.5L * nl);
            addFittings(p, c, 2 * n);
            addVent(br, ventOfBranch(wc, other, tot, 10), 5.0L * nl);
            addVent(br, ventOfBranch(wf, fo, female, 8), 2.5L * nl);
            addVent(br, ventOfBranch(wm, mo, male, 10), 3.5L * nl);
            drainExtras(br, t1(wf, fo), std::max(Bf + SK, Wf) - 1, 1.2L * nl);
            drainExtras(br, t1(wm, mo), std::max(Wm, U) - 1, 1.2L * nl);
            ventExtras(br, ventOfBranch(wf, fo, female, 10), std::max(Bf + SK, Wf) - 1, 1.8L * nl);
            ventExtras(br, ventOfBranch(wm, mo, male, 8), std::max(Wm, U) - 1, 1.8L * nl);
        }
        // Every floor, in either system, adds 2·n per Wf and Wm to class 4, per Wf and Bm to class
        // 1, per SK to class 3, and per U to class 2. It also adds a flat 10·n to class 2.
        br.drain[4] += static_cast<long double>(Wf) * 2.0L * nl;
        br.drain[4] += static_cast<long double>(Wm) * 2.0L * nl;
        br.drain[1] += static_cast<long double>(Wf) * 2.0L * nl;
        br.drain[3] += static_cast<long double>(SK) * 2.0L * nl;
        br.drain[1] += static_cast<long double>(Bm) * 2.0L * nl;
        br.drain[2] += static_cast<long double>(U) * 2.0L * nl;
        br.drain[2] += 10.0L * nl;
    }

    // 1. Branch lengths (set). The 300 mm branches share the 250 mm column.
    {
        std::int64_t len[10] = {};
        // Lengths are rounded up per class, with class 10 joined to 9, then set over the zeroed
        // cells. The stack and main steps below only add on top.
        for (int c = 1; c <= 10; ++c) len[std::min(c, 9)] += ceilInt(br.drain[c]);
        for (int c = 1; c <= 9; ++c) suryoSet(p, pl.drainRow(), pl.drainCol(c), len[c]);
    }
    // 2. Branch vents (add).
    for (int v = 0; v <= 9; ++v) suryoAdd(p, pl.ventRow(), v, ceilInt(br.vent[v]));

    // 3. Stacks and mains.
    const int ts = F <= 3 ? 2 : 3;
    // Returns the class only; -1 from an empty total makes addDrainLen skip.
    auto cls = [](int t, long long a, long long b) {
        int bore;
        return GetHaisuiKei(t, a, b, bore);
    };
    // Each stack runs E12 (eaves ×1.2, rounded up), and each main runs S1.
    const std::int64_t stackLen = E12 * n, mainLen = S1 * n;
    // Stacks carry the summed upper-floor units: table 2 for up to 3 floors, table 3 above.
    addDrainLen(p, pl, cls(ts, upSoil, 0), stackLen);
    if (separate) addDrainLen(p, pl, cls(ts, 0, upWaste), stackLen);
    {
        int bore;
        // The stack vent is sized from the total T of all floors as one soil stack, with length
        // E12.
        GetHaisuiKei(ts, T, 0, bore);
        addVentLen(p, pl, GetTuukiKei(bore, T, E12), stackLen);
    }
    // The horizontal main uses the branch table on upper units; the building drain uses table 4
    // with the first floor alone.
    addDrainLen(p, pl, cls(1, upSoil, 0), mainLen);
    if (separate) addDrainLen(p, pl, cls(1, 0, upWaste), mainLen);
    addDrainLen(p, pl, cls(4, firstSoil, 0), mainLen);
    if (separate) addDrainLen(p, pl, cls(4, 0, firstWaste), mainLen);
    // Basements get a 3·n run and a main, both sized by table 2 from the summed basement units,
    // plus one class 5 vent of E12+S1.
    if (B > 0) {
        addDrainLen(p, pl, cls(2, baseSoil, 0), 3 * n);
        if (separate) addDrainLen(p, pl, cls(2, 0, baseWaste), 3 * n);
        addVentLen(p, pl, 5, E12 + S1);
        addDrainLen(p, pl, cls(2, baseSoil, 0), mainLen);
        if (separate) addDrainLen(p, pl, cls(2, 0, baseWaste), mainLen);
    }
    // The 32 mm vent length of fire-resistant pipe is priced with the 40 mm vents; folded after the
    // stack vent so that a 32 mm stack vent is not lost.
    if (material == 0) {
        suryoAdd(p, SuryoHaisui2, 1, p.SuryoTbl[SuryoHaisui2][0]);
        suryoSet(p, SuryoHaisui2, 0, 0);
    }

    // 4. Stack length once more, as the base of the lump-sum row.
    stackLumpSumBase(p);

    // 5. Outdoor drain.
    {
        // Sized as waste of T·n units. Classes 1..7 share column 13, classes 8 to 10 take columns
        // 14 to 16, and -1 adds nothing; column 12 always gets OsNaga. T 55 and n 2 give 110
        // units, class 5, column 13.
        const int c = cls(1, 0, T * n);
        int col = 0;
        if (c >= 1 && c <= 7)
            col = 13;
        else if (c == 8)
            col = 14;
        else if (c == 9)
            col = 15;
        else if (c == 10)
            col = 16;
        if (col > 0) suryoAdd(p, SuryoHaisui1, col, k.OsNaga);
        suryoAdd(p, SuryoHaisui1, 12, k.OsNaga);
    }

    // 6. Rainwater pipes by the footprint, pump discharge pipes.
    rainwaterAndPumpPipes(p, S1 * leadingInt(o.Et_ChoHen));
}

}  // namespace ravelo
