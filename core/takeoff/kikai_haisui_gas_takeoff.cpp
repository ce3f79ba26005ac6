// Mechanical take-off of housing: drainage stacks, headers, outdoor and rainwater drains, drainage
// pumps, gas risers, branches and service (CalcKyutoGas), and the gas branches inside the
// dwellings (CalcKyutoKan).
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/autoset/mech_rules.h"
#include "core/model/floor_columns.h"
#include "core/model/grid_readers.h"
#include "core/model/project.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/takeoff/kikai_takeoff.h"
#include "core/takeoff/kikai_takeoff_shared.h"
#include "core/text/cp932.h"

namespace ravelo {

using namespace kikai_takeoff_shared;

namespace {

// The type words of the floor and equipment grids, two bytes each.
constexpr const char* kTypeWords = "5L4L3L2L1L1K管集事店";

// A use name of the floor grid names dwellings when its first two bytes are one of the six
// dwelling types.
bool isDwellingUse(const std::string& name) {
    // byteCopy takes the first two bytes of the name. A match at byte position 1, 3, 5, 7, 9 or 11
    // of kTypeWords is one of its first six two-byte words. A match at 13 or later, or any other
    // position, is not a dwelling.
    const std::size_t pos = bytePos(byteCopy(name, 1, 2), kTypeWords);
    return pos >= 1 && pos <= 11;
}

// Class 1..5 of a horizontal drain serving z (a count scaled by 5.5).
int drainClass(long double z) {
    // Zero, negative and NaN loads give class 1. Otherwise the class comes from ceil(6·sqrt(z)): z
    // 5.5 gives ceil(14.07) = 15, class 1; z 55 gives ceil(44.5) = 45, class 2.
    if (!(z > 0)) return 1;
    const std::int64_t c = ceilInt(10 * 0.6L * std::sqrt(z));
    if (c < 43) return 1;
    if (c < 69) return 2;
    if (c < 146) return 3;
    if (c < 264) return 4;
    return 5;
}

// Column 11..17 of a gas branch by its diameter in mm.
int gasColumnByDiameter(int d) {
    // Each bound is exclusive: a 32 mm branch is below 33 and takes column 12, a 33 mm one column
    // 13, and 102 mm and above column 17.
    if (d < 25) return 11;
    if (d < 33) return 12;
    if (d < 39) return 13;
    if (d < 50) return 14;
    if (d < 77) return 15;
    if (d < 102) return 16;
    return 17;
}

// Uses bounds-checked at(), so a row or column outside SuryoTbl throws std::out_of_range instead
// of reading past it.
std::int32_t S(const Project& p, int row, int col) {
    return p.SuryoTbl.at(static_cast<size_t>(row)).at(static_cast<size_t>(col));
}

}  // namespace

void CalcKyutoGas(Project& p) {
    // Zeroes every row from SuryoHaisui1 through SuryoGas3, so those row constants must be
    // consecutive. SuryoKyuto1, SuryoKyusui1 and SuryoYotoSu are read and not zeroed, so the
    // take-offs that fill them must already have run.
    for (int r = SuryoHaisui1; r <= SuryoGas3; ++r) suryoZero(p, r);

    const TKyuhai& k = p.KyuhaiRec;
    const OutlineValues& o = p.outline;
    const int F = leadingInt(o.Et_Ukai);
    const int Lc = leadingInt(o.Et_ChoHen);
    const int Sh = leadingInt(o.Et_TanHen);
    const long double eaves = strictIntDef(o.Et_noki, 1);
    const std::int64_t Lc8 = ceilInt(static_cast<long double>(Lc) * 0.8L);
    const std::int64_t N5 = ceilInt(eaves * 0.5L);
    // n is the number of riser groups, from the zero-based KyusuiKeito. With KyusuiKeito -1, n is
    // 0 and E is 0 instead of a division by zero. For example, Lc 40 and n 2 give E =
    // ceil(40/2·1.3) = 26 per group.
    const int n = k.KyusuiKeito + 1;
    // Horizontal main per riser group (no riser group, no main).
    const std::int64_t E = n >= 1 ? ceilInt(static_cast<long double>(Lc) / n * 1.3L) : 0;
    const bool combined = k.HaiHosiki == 0;
    // Stack counts are zero-based. A combined system (HaiHosiki 0) uses GouKeito+1 stacks for K;
    // any other value uses soil plus waste stacks.
    const std::int64_t soilStacks = static_cast<std::int64_t>(k.OsuiKeito) + 1;
    const std::int64_t wasteStacks = static_cast<std::int64_t>(k.ZatuKeito) + 1;
    const std::int64_t K =
        combined ? static_cast<std::int64_t>(k.GouKeito) + 1 : soilStacks + wasteStacks;
    const bool lpg = k.GasSyu == 1;
    // CV divides the demand Q into the flow passed to CalcGasKei in step 5. LPG (GasSyu 1) divides
    // by 24000, any other kind by 11000.
    const long double CV = lpg ? 24000 : 11000;
    // Weights columns 0..9 of SuryoKyuto1 in four groups. The 64-bit literals widen each product,
    // so the int32 cells cannot overflow the sum.
    const std::int64_t Q =
        54000LL * (S(p, SuryoKyuto1, 7) + S(p, SuryoKyuto1, 8) + S(p, SuryoKyuto1, 9)) +
        46500LL * (S(p, SuryoKyuto1, 4) + S(p, SuryoKyuto1, 5) + S(p, SuryoKyuto1, 6)) +
        39000LL * (S(p, SuryoKyuto1, 2) + S(p, SuryoKyuto1, 3)) +
        14500LL * (S(p, SuryoKyuto1, 0) + S(p, SuryoKyuto1, 1));

    // 1. Floors, from the top down: stack lengths and fixture-unit shares.
    long double Ls = 0, Lz = 0, Nj = 0, Lsk = 0;
    const GridData& floors = p.MutiMOGrid1;
    const FloorCols& fc = floorCols(UseJutaku);
    // Row 0 is skipped.
    for (int row = floors.rowCount() - 1; row >= 1; --row) {
        const long double h = storeyHeight(floors, row);
        std::int64_t D = 0;
        for (int u = 0; u < 3; ++u)
            if (isDwellingUse(floors.cell(fc.type[u], row)))
                D += leadingInt(floors.cell(fc.count[u], row));
        const long double d = static_cast<long double>(D);
        // q cancels against d, so a floor with any dwellings adds exactly K·h to Ls and K to Nj; K
        // 3 and h 2.8 add 8.4 and 3. The separate system does the same per soil and waste stack
        // count.
        if (D > 0) {
            if (combined) {
                const long double q = static_cast<long double>(K) / d;
                Ls += d * q * h;
                Nj += d * q;
            } else {
                const long double q = static_cast<long double>(soilStacks) / d;
                const long double q2 = static_cast<long double>(wasteStacks) / d;
                Ls += d * q * h;
                Lz += d * q2 * h;
                Nj += d * q + d * q2;
            }
        }
        // These shares are rounded up per floor and add 0 on a floor without dwellings. d 10 adds
        // ceil(15.6) = 16 to column 1 and ceil(75.4) = 76 to column 2.
        suryoAdd(p, SuryoHaisui1, 1, ceilInt(13 * 0.12L * d));
        suryoAdd(p, SuryoHaisui1, 2, ceilInt(13 * 0.58L * d));
        suryoAdd(p, SuryoHaisui2, 3, ceilInt(13 * 0.19L * d));
        suryoAdd(p, SuryoHaisui2, 4, ceilInt(13 * 0.11L * d));
        if (k.SncKeito > 0) {
            // One dwelling (or none) gives a share of 1, so D 1 adds one storey height and D 0
            // adds nothing. Above one, the floor adds SncKeito·h.
            const long double qs = D <= 1 ? 1.0L : static_cast<long double>(k.SncKeito) / d;
            Lsk += d * qs * h;
            suryoAdd(p, SuryoHaisui1, 1, D);
        }
    }

    // 2. Gas risers and the horizontal gas main.
    {
        // W sums columns 1..9 of SuryoKyusui1. A negative GKoKei counts as 0. g 0..6 picks column
        // g+1 and anything above 6 picks column 8, so g 3 sets column 4.
        std::int64_t W = 0;
        for (int c = 1; c <= 9; ++c) W += S(p, SuryoKyusui1, c);
        const int g = k.GKoKei < 0 ? 0 : k.GKoKei;
        const int col = g > 6 ? 8 : g + 1;
        suryoSet(p, SuryoGas1, col, W);
        suryoSet(p, SuryoGas2, col, static_cast<std::int64_t>(k.GKeito) + 1);
        suryoSet(p, SuryoGas1, gasColumnByIndex(g), ceilInt(static_cast<long double>(Sh) / 2) * n);
    }

    // 3. Stacks by drain pipe material.
    {
        // Ls and Lz are rounded up once as a sum, not per floor. DZai 2 goes to row 3 column 15,
        // DZai 1 to row 3 column 5, and any other value to row 2 column 5; stackLumpSumBase
        // follows the same choice.
        const std::int64_t stack = ceilInt(Ls + Lz);
        if (k.DZai == 2)
            suryoAdd(p, SuryoHaisui3, 15, stack);
        else if (k.DZai == 1)
            suryoAdd(p, SuryoHaisui3, 5, stack);
        else
            suryoAdd(p, SuryoHaisui2, 5, stack);
        if (k.SncKeito > 0) suryoAdd(p, SuryoHaisui1, 5, ceilInt(Lsk));
        suryoSet(p, SuryoHaisui3, 10, roundHalfEven(Nj));
    }

    // Header length Hd and the slop-sink run e by the number of floors.
    auto headerAndSlopSinks = [&](std::int64_t Hd, std::int64_t e) {
        // F 1 puts the header in column 5 only. F 2..3, and also F 0 or below, put it in columns 5
        // and 6; F 4 and up in columns 5 and 7.
        if (F == 1) {
            suryoAdd(p, SuryoHaisui1, 5, Hd);
        } else if (F <= 3) {
            suryoAdd(p, SuryoHaisui1, 5, Hd);
            suryoAdd(p, SuryoHaisui1, 6, Hd);
        } else {
            suryoAdd(p, SuryoHaisui1, 5, Hd);
            suryoAdd(p, SuryoHaisui1, 7, Hd);
        }
        // 2..5 floors add the slop-sink run twice to column 5. One floor adds it once. Six or more
        // floors, or F below 1, add it to columns 5 and 6.
        if (F == 1) {
            suryoAdd(p, SuryoHaisui1, 5, e);
        } else if (F >= 2 && F <= 5) {
            suryoAdd(p, SuryoHaisui1, 5, 2 * e);
        } else {
            suryoAdd(p, SuryoHaisui1, 5, e);
            suryoAdd(p, SuryoHaisui1, 6, e);
        }
    };

    if (k.HosikiOut == 0) {
        // 4. Stacks join the horizontal main in the pit.
        const std::int64_t Hd =
            ceilInt(static_cast<long double>(Sh) * 0.4L * static_cast<long double>(K));
        // Upper floors: group i is sized for (F-1)·5.5·i units, so later groups get the same or a
        // larger class. The column is 5 plus the class.
        if (F > 1)
            for (int i = 1; i <= n; ++i)
                suryoAdd(p, SuryoHaisui1,
                         5 + drainClass(static_cast<long double>(F - 1) * 5.5L * i), E);
        // Ground-floor main of each group; the class is capped at 3, so it lands in columns 6 to
        // 8.
        for (int i = 1; i <= n; ++i) {
            const int c = drainClass(5.5L * i);
            suryoAdd(p, SuryoHaisui1, 5 + (c < 3 ? c : 3), E);
        }
        // The header is 0.4·Sh per stack: Sh 10 and K 3 give 12. The slop-sink run is half of Sh
        // per SncKeito.
        headerAndSlopSinks(Hd, ceilInt(static_cast<long double>(Sh) * 0.5L * k.SncKeito));
    } else {
        // 5. Stacks go to catch basins; each riser group also gets its gas branch.
        const std::int64_t Hd =
            ceilInt(static_cast<long double>(Sh) * 0.7L * static_cast<long double>(K));
        // At least one riser, so the flow division never divides by zero.
        const int risers = k.GKeito + 1 >= 1 ? k.GKeito + 1 : 1;
        for (int i = 1; i <= n; ++i) {
            if (F > 1)
                suryoAdd(p, SuryoHaisui1,
                         11 + drainClass(static_cast<long double>(F - 1) * 5.5L * i), E);
            const int rate = GetDojiRitsu(F * i);
            // The GetDojiRitsu result is applied as a per cent. Q 540000 with 2 risers, rate 50
            // and city gas gives 540000/2·0.5/11000 = 12.27, so flow is 13. With no demand the
            // flow is 10.
            std::int64_t flow =
                Q > 0 ? ceilInt(static_cast<long double>(Q) / risers * rate * 0.01L / CV) : 10;
            // Capped so the narrowing cast for CalcGasKei keeps the largest int instead of
            // wrapping.
            if (flow > std::numeric_limits<int>::max()) flow = std::numeric_limits<int>::max();
            // The length is 0.8 of Lc rounded up, plus half the eaves height for LPG only.
            const std::int64_t length = Lc8 + (lpg ? N5 : 0);
            const int d = CalcGasKei(lpg ? 1 : 0, static_cast<int>(flow), static_cast<int>(length));
            suryoAdd(p, SuryoGas1, gasColumnByDiameter(d), E);
        }
        headerAndSlopSinks(Hd, ceilInt(static_cast<long double>(Sh) * 1.0L * k.SncKeito));
    }

    // 6. Dwelling totals.
    const std::int64_t dwellings = strictIntDef(o.Label_ko, 0);
    {
        // Sums columns 0..12 of SuryoYotoSu except column 6, which is subtracted first to cancel
        // its addition in the loop.
        std::int64_t X = -static_cast<std::int64_t>(S(p, SuryoYotoSu, 6));
        for (int c = 0; c <= 12; ++c) X += S(p, SuryoYotoSu, c);
        suryoAdd(p, SuryoGas1, 1, ceilInt(static_cast<long double>(X) * 2.0L));
        suryoAdd(p, SuryoGas2, 11, X);
        suryoAdd(p, SuryoGas3, 1, X);
        suryoAdd(p, SuryoGas3, 7, dwellings);
        suryoAdd(p, SuryoGas3, 8, S(p, SuryoKyuto1, 19));
        suryoAdd(p, SuryoGas3, 9, dwellings);
        suryoAdd(p, SuryoGas3, 10, S(p, SuryoKyuto1, 19));
        // Runs after step 3, so the stack length is already placed when it is copied.
        stackLumpSumBase(p);
    }

    // 7. Outdoor drain, rainwater drains by footprint, drainage pumps.
    suryoAdd(p, SuryoHaisui1, 11 + drainClass(5.5L * static_cast<long double>(dwellings)),
             k.OsNaga);
    // Footprint is short side times long side, as a 64-bit product. The outdoor drain just above
    // is sized at 5.5 units per dwelling, in column 11 plus the class.
    rainwaterAndPumpPipes(p, static_cast<std::int64_t>(Sh) * Lc);

    // 8. Gas service pipe.
    suryoAdd(p, SuryoGas1, gasColumnByIndex(k.GHikiKei), k.HikiNaga);
    // City gas also records the service length in column 20. For LPG that cell keeps the zero the
    // run started with.
    if (!lpg) suryoSet(p, SuryoGas1, 20, k.HikiNaga);
}

// Adds the current stack cell (row 3, column 15 for DZai 2 or column 5 for DZai 1) to column 20;
// other materials add nothing. It copies whatever the cell holds when called, so callers run it
// after the stack lengths are placed.
void kikai_takeoff_shared::stackLumpSumBase(Project& p) {
    const int dzai = p.KyuhaiRec.DZai;
    if (dzai == 2)
        suryoAdd(p, SuryoHaisui3, 20, S(p, SuryoHaisui3, 15));
    else if (dzai == 1)
        suryoAdd(p, SuryoHaisui3, 20, S(p, SuryoHaisui3, 5));
}

void kikai_takeoff_shared::rainwaterAndPumpPipes(Project& p, std::int64_t footprint) {
    const TKyuhai& k = p.KyuhaiRec;
    // Each row splits the rainwater length UsNaga over columns 11 to 16 for one footprint band,
    // and each row's shares sum to 1.
    static const long double kBands[5][6] = {
        {0.4L, 0.6L, 0, 0, 0, 0},
        {0.2L, 0.6L, 0.2L, 0, 0, 0},
        {0.15L, 0.3L, 0.4L, 0.15L, 0, 0},
        {0.13L, 0.22L, 0.32L, 0.2L, 0.13L, 0},
        {0.1L, 0.2L, 0.25L, 0.19L, 0.16L, 0.1L},
    };
    const std::int64_t A = footprint;
    // The bands are under 297, 297..481, 482..1040, 1041..1880, and above. A footprint of 500 is
    // band 2, so UsNaga 100 sets columns 11 to 14 to 15, 30, 40 and 15. Zero shares leave their
    // columns untouched.
    const int band = A < 297 ? 0 : A <= 481 ? 1 : A <= 1040 ? 2 : A <= 1880 ? 3 : 4;
    const long double U = k.UsNaga;
    for (int c = 0; c < 6; ++c)
        if (kBands[band][c] != 0) suryoSet(p, SuryoHaisui2, 11 + c, ceilInt(U * kBands[band][c]));

    suryoSet(p, SuryoHaisui2, 19, 2LL * k.YusuiP);
    suryoSet(p, SuryoHaisui2, 20, 2LL * k.OsuiP);
    // Discharge pipes: fire-resistant pipe unless the drain material is 1 or 2.
    const std::int64_t Lp = strictIntDef(p.outline.Et_TanHen, 10);
    // DZai 1 and 2 put the discharge pipe in row 1 column 2; other materials use row 2 columns 17
    // and 18. The length is pumps times Lp, taken from Et_TanHen with 10 as the default.
    const bool fireResistant = k.DZai != 1 && k.DZai != 2;
    if (k.YusuiP > 0) {
        if (fireResistant)
            suryoSet(p, SuryoHaisui2, 17, k.YusuiP * Lp);
        else
            suryoSet(p, SuryoHaisui1, 2, k.YusuiP * Lp);
    }
    if (k.OsuiP > 0) {
        if (fireResistant)
            suryoSet(p, SuryoHaisui2, 18, k.OsuiP * Lp);
        else
            suryoSet(p, SuryoHaisui1, 2, k.OsuiP * Lp);
    }
}

// Zeroes no row and adds into SuryoGas1 and SuryoGas3. Running CalcKyutoGas afterwards would erase
// these cells.
void CalcKyutoKan(Project& p) {
    const TKyuhai& k = p.KyuhaiRec;
    // Twice column 19 of SuryoYotoSu over 100: a value of 150 gives 3.
    const long double H2 = static_cast<long double>(S(p, SuryoYotoSu, 19)) / 100 * 2.0L;
    int j = 0;
    // There are six dwelling types. j numbers only the types that have dwellings, so GetKyutoBasyo
    // gets 1 for the first non-empty type even when type 0 is empty.
    for (int t = 0; t <= 5; ++t) {
        const std::int64_t N = S(p, SuryoYotoSu, t);
        if (N <= 0) continue;
        ++j;
        const long double n = static_cast<long double>(N);
        // r is the root of half the average dwelling area of the type: 1400 over 20 dwellings
        // gives sqrt(35) ≈ 5.92.
        const long double r = std::sqrt(static_cast<long double>(S(p, SuryoYotoMen, t)) / n / 2);
        const int place = GetKyutoBasyo(p, j);
        if (k.GEdaZai == 0) {
            // Steel gas pipe.
            const int allowance = t == 0 ? 5 : t <= 2 ? 4 : 2;
            const long double L = place == 3 ? 2 * r + allowance : allowance + r;
            suryoAdd(p, SuryoGas1, 1, roundHalfEven(n * L));
        } else {
            const int allowance = t == 0 ? 3 : t <= 2 ? 2 : 1;
            // JZai below 3 lays the pipe in the floor: column 17 gets the run and column 19 gets
            // 92 per cent of it.
            if (k.JZai < 3) {
                // Flexible pipe laid in the floor.
                const long double L = place == 3 ? 2 * r + allowance : allowance + r;
                suryoAdd(p, SuryoGas3, 17, roundHalfEven(n * L));
                suryoAdd(p, SuryoGas3, 19, roundHalfEven(n * L * 0.92L));
            } else {
                // Flexible pipe through the ceiling.
                const long double L =
                    place == 3 ? 2 * r + allowance + (H2 - 1) : allowance + r + H2;
                // Through the ceiling, column 16 gets H2+2 per dwelling, and the run adds H2, or
                // H2-1 at place 3.
                suryoAdd(p, SuryoGas3, 16, roundHalfEven(n * (H2 + 2)));
                suryoAdd(p, SuryoGas3, 17, roundHalfEven(n * L));
            }
        }
    }
}

}  // namespace ravelo
