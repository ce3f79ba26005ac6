// Mechanical take-off of offices: sanitary fixture counts of the floors and the water-supply
// piping (branches by fixture units, risers, mains, pump and tank pipes, pump room, garden taps).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/model/project.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/takeoff/kikai_jim_takeoff.h"
#include "core/takeoff/kikai_takeoff_shared.h"

namespace ravelo {

using namespace kikai_takeoff_shared;

namespace {

// Count scaled to one of n riser or stack groups: Ceil(count x 1.3 / n); as it stands for n <= 1.
int perGroup(int v, int n) {
    // Example: v = 10 over n = 4 groups gives ceilInt(3.25) = 4. An n of 0 or less is treated like
    // 1, so there is never a division by zero.
    if (n <= 1) return v;
    return static_cast<int>(
        ceilInt(static_cast<long double>(v) * 1.3L / static_cast<long double>(n)));
}

}  // namespace

// ---- sanitary fixtures -------------------------------------------------------------------------

void CountEiseiKiguJim(Project& p) {
    // Each code range is shifted onto consecutive columns. Codes 8511 to 8519 fill row SuryoEisei1
    // columns 1 to 9, 8611 to 8614 fill columns 10 to 13 and 8711 to 8716 fill columns 14 to 19.
    // The other ranges fill parts of the other two rows. Row 0 of the grid is not read.
    for (int r = SuryoEisei1; r <= SuryoEisei3; ++r) suryoZero(p, r);
    const GridData& g = p.MutiMOGrid33;
    for (int r = 1; r < g.rowCount(); ++r) {
        auto code = [&](int col) { return catalogueCode(g.cell(col, r)); };
        auto n = [&](int col) { return static_cast<std::int64_t>(cellInt(g, col, r)); };
        int c = code(1);
        if (c >= 8511 && c <= 8519) suryoAdd(p, SuryoEisei1, c - 8510, n(2) + n(3));
        c = code(4);
        if (c >= 8611 && c <= 8614) suryoAdd(p, SuryoEisei1, c - 8601, n(5) + n(6));
        c = code(7);
        if (c >= 8711 && c <= 8716) suryoAdd(p, SuryoEisei1, c - 8697, n(8));
        c = code(9);
        if (c >= 8811 && c <= 8816) suryoAdd(p, SuryoEisei3, c - 8800, n(10) + n(11));
        c = code(12);
        if (c >= 8911 && c <= 8913) suryoAdd(p, SuryoEisei2, c - 8894, n(13));
        c = code(14);
        if (c >= 8011 && c <= 8013) suryoAdd(p, SuryoEisei2, c - 7997, n(15));
        c = code(16);
        if (c >= 8111 && c <= 8114) suryoAdd(p, SuryoEisei3, c - 8105, n(17));
    }
}

FloorKiguJim GetFloorKiguJim(const Project& p, int n, int r) {
    const GridData& g = p.MutiMOGrid33;
    FloorKiguJim f;
    // Closet counts are summed in 64 bits and clamped to the int range before scaling; H is copied
    // unscaled.
    const std::int64_t wf = static_cast<std::int64_t>(cellInt(g, 2, r)) + cellInt(g, 5, r);
    const std::int64_t wm = static_cast<std::int64_t>(cellInt(g, 3, r)) + cellInt(g, 6, r);
    auto to32 = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    f.Wf = perGroup(to32(wf), n);
    f.Wm = perGroup(to32(wm), n);
    f.U = perGroup(cellInt(g, 8, r), n);
    f.Bf = perGroup(cellInt(g, 10, r), n);
    f.Bm = perGroup(cellInt(g, 11, r), n);
    f.H = cellInt(g, 13, r);
    f.SK = perGroup(cellInt(g, 15, r), n);
    return f;
}

// ---- water-supply piping -----------------------------------------------------------------------

int GetKyusuiKeiJim(long long F, long long& q) {
    const long double f = static_cast<long double>(F);
    if (F <= 20)
        q = roundHalfEven(4.8059L * power(f, 0.8413L));
    else
        q = roundHalfEven(6.6364L * power(f, 0.69L));
    // Diameter at 1.8 m/s; a flow of 0 or less gives the smallest class.
    const long double flow = q > 0 ? static_cast<long double>(q) : 0.0L;
    const long double d = 2 * std::sqrt(flow / 1000 / 60 / 1.8L / 3.1415926L);
    std::int64_t b = roundHalfEven(d * 1000);
    if (b < 1) b = 1;
    if (b < 19) return 1;
    if (b < 25) return 2;
    if (b < 33) return 3;
    if (b < 39) return 4;
    if (b < 50) return 5;
    if (b < 65) return 6;
    if (b < 77) return 7;
    if (b < 102) return 8;
    return 9;
}

namespace {

int kyusuiClass(long long F) {
    long long q = 0;
    return GetKyusuiKeiJim(F, q);
}

}  // namespace

// Each floor's fixtures are first divided among the R riser groups by GetFloorKiguJim. They are
// then weighted as fixture units (closet 5, urinal 3, basin 2, slop sink 3) and sized class by
// class. A[c] gathers pipe length per class 1 to 9, and T gathers the units of all floors for the
// mains.
void CalcKyusuiKanJim(Project& p) {
    kyusuiZero(p);

    const TKyuhai& k = p.KyuhaiRec;
    const OutlineValues& o = p.outline;
    const std::int64_t Lc = leadingInt(o.Et_ChoHen);
    const std::int64_t Sh = leadingInt(o.Et_TanHen);
    const std::int64_t Lc9 = ceilInt(static_cast<long double>(Lc) * 0.9L);
    const std::int64_t Sh9 = ceilInt(static_cast<long double>(Sh) * 0.9L);
    const std::int64_t E11 = ceilInt(static_cast<long double>(leadingInt(o.Et_noki)) * 1.1L);
    const int R = k.KyusuiKeito + 1;
    const long double Rl = static_cast<long double>(R);
    const int C1 = mainClass(k);

    long double A[22] = {};
    long long T = 0;

    // 1. Branches of every floor, per riser group.
    const GridData& g = p.MutiMOGrid33;
    for (int r = 1; r < g.rowCount(); ++r) {
        const FloorKiguJim f = GetFloorKiguJim(p, R, r);
        const long long Wf = f.Wf, Wm = f.Wm, U = f.U, Bf = f.Bf, Bm = f.Bm, SK = f.SK;
        const long long fF = 5 * Wf, fM = 5 * Wm, fU = 3 * U, fBm = 2 * Bm;
        const long long fMU = fU + fBm, fFS = 2 * Bf + 3 * SK;
        const long long fX = fF + fM + fMU, tot = fFS + fX;
        // Example with R = 1, two closets of each kind, two urinals, one basin of each kind and
        // one slop sink: tot = 5 + 28 = 33, flow 74 L/min, bore about 30 mm, class 3, so A[3]
        // gains 8.
        if (tot <= 0) continue;
        T += tot;
        const int cTot = kyusuiClass(tot);
        A[cTot] += Rl * 8.0L;
        // Row SuryoKyusui1 keeps a second set of class columns at offset 10, counted here R per
        // floor.
        suryoAdd(p, SuryoKyusui1, cTot + 10, R);
        A[kyusuiClass(fX)] += Rl * 3.0L;
        A[kyusuiClass(fF)] += Rl * 1.5L;
        A[kyusuiClass(fFS)] += Rl * 1.5L;
        A[kyusuiClass(fM)] += Rl * 2.0L;
        A[kyusuiClass(fMU)] += Rl * 3.0L;
        A[kyusuiClass(fBm)] += Rl * 1.5L;
        A[kyusuiClass(fU)] += Rl * 2.0L;
        addExtras(A[kyusuiClass(fFS)], Bf + SK - 1, Rl * 1.2L);
        addExtras(A[kyusuiClass(fF)], Wf - 1, Rl * 1.2L);
        addExtras(A[kyusuiClass(fM)], Wm - 1, Rl * 1.2L);
        addExtras(A[kyusuiClass(fU)], U - 1, Rl * 1.2L);
        addExtras(A[kyusuiClass(fBm)], Bm - 1, Rl * 1.2L);
        A[2] += static_cast<long double>(Wf) * 2.0L * Rl;
        A[2] += static_cast<long double>(Wm) * 2.0L * Rl;
        A[1] += static_cast<long double>(Wf) * 2.0L * Rl;
        A[1] += static_cast<long double>(SK) * 2.5L * Rl;
        A[1] += static_cast<long double>(Bm) * 2.0L * Rl;
        A[1] += static_cast<long double>(U) * 2.5L * Rl;
        A[1] += Rl * 10.0L;
    }
    // 2.
    for (int c = 1; c <= 9; ++c) suryoAdd(p, SuryoKyusui1, c, ceilInt(A[c]));

    // 3. Mains.
    const int cT = kyusuiClass(T);
    // With several riser groups, the main is sized by the class of all floors' units and runs Lc9
    // plus E11 per group. With one group it takes mainClass and Sh9 instead.
    if (R > 1) {
        suryoAdd(p, SuryoKyusui1, cT, Lc9);
        suryoAdd(p, SuryoKyusui1, cT, E11 * R);
        suryoAdd(p, SuryoKyusui1, cT + 10, 2LL * R);
    } else {
        suryoAdd(p, SuryoKyusui1, C1, Sh9);
        suryoAdd(p, SuryoKyusui1, C1, E11);
        suryoAdd(p, SuryoKyusui1, C1 + 10, 2);
    }

    // 4. Elevated tank.
    if (k.Hosiki == 3) {
        suryoAdd(p, SuryoKyusui1, C1, Sh9);
        suryoAdd(p, SuryoKyusui1, C1, E11 + 8);
        suryoAdd(p, SuryoKyusui1, C1 + 10, 2);
    }

    // 5. Pump connection.
    kyusuiPumpConnection(p, C1);

    // 6. Pump room, by the pump bore.
    kyusuiPumpRoom(p, C1);

    // 7.
    kyusuiReducedLengths(p);

    // 8. Garden-tap pipe.
    kyusuiGardenTapPipe(p, Sh, Lc, 3 * Sh + Lc);
}

}  // namespace ravelo
