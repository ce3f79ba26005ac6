// Mechanical take-off of offices: water heater counts and the gas service, riser and branch pipes.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/autoset/mech_rules.h"
#include "core/model/project.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/takeoff/kikai_jim_takeoff.h"
#include "core/takeoff/kikai_takeoff_shared.h"

namespace ravelo {

using namespace kikai_takeoff_shared;

void AddKyutoKanJim(Project& p, int n) {
    suryoAdd(p, SuryoKyuto2, 11, 3LL * n);
}

namespace {

// Water heater codes first..last count in consecutive columns from `row` of the heater line and
// in their kind's total column; the electric wall heaters (9061 to 9063) also bring their piping.
// Every heater the office's picker offers (9051, 9052, 9061 to 9063, 9065 to 9067) is counted.
struct HeaterKind {
    int first;
    int last;
    int row;
    int kindRow;
    bool pipes;
};
constexpr HeaterKind kHeaterKinds[] = {
    {9051, 9052, 0, 19, false},
    {9061, 9063, 10, 20, true},
    {9065, 9067, 13, 20, false},
    {9071, 9073, 16, 20, false},
};

}  // namespace

void CountKyutoKikiJim(Project& p) {
    kyutoKikiZero(p);

    const GridData& h = p.MutiMOGrid36;
    for (int r = 1; r < h.rowCount(); ++r) {
        const int n = leadingInt(h.cell(1, r));
        const int g = catalogueCode(h.cell(2, r));
        for (const HeaterKind& kind : kHeaterKinds)
            if (g >= kind.first && g <= kind.last) {
                suryoAdd(p, SuryoKyuto1, kind.row + g - kind.first, n);
                suryoAdd(p, SuryoKyuto1, kind.kindRow, n);
                if (kind.pipes) AddKyutoKanJim(p, n);
            }
    }

    // One small electric heater per three wash basins of the kinds that need hot water.
    const GridData& f = p.MutiMOGrid33;
    for (int r = 1; r < f.rowCount(); ++r) {
        const int basin = catalogueCode(f.cell(9, r));
        if (basin < 8812 || basin > 8814) continue;
        const std::int64_t a = ceilInt(static_cast<long double>(leadingInt(f.cell(10, r))) / 3.0L);
        const std::int64_t b = ceilInt(static_cast<long double>(leadingInt(f.cell(11, r))) / 3.0L);
        suryoAdd(p, SuryoKyuto1, 17, a + b);
    }
}

namespace {

// Column 1..8 of a riser by its diameter in mm.
int riserColumn(int d) {
    if (d < 20) return 1;
    if (d < 25) return 2;
    if (d < 33) return 3;
    if (d < 39) return 4;
    if (d < 50) return 5;
    if (d < 77) return 6;
    if (d < 102) return 7;
    return 8;
}

}  // namespace

void CalcGasKanJim(Project& p) {
    for (int r = SuryoGas1; r <= SuryoGas3; ++r) suryoZero(p, r);

    const TKyuhai& k = p.KyuhaiRec;
    const OutlineValues& o = p.outline;
    const bool lpg = k.GasSyu == 1;
    const std::int64_t GR = static_cast<std::int64_t>(k.GKeito) + 1;
    const long double CV = lpg ? 24000.0L : 11000.0L;
    const std::int64_t N = strictIntDef(o.Et_noki, 3);
    const std::int64_t Lc = strictIntDef(o.Et_ChoHen, 1);
    const std::int64_t Sh = strictIntDef(o.Et_TanHen, 1);

    // 2. Gas water heaters.
    std::int64_t Hn = 0;
    const GridData& h = p.MutiMOGrid36;
    for (int r = 1; r < h.rowCount(); ++r) {
        const int g = catalogueCode(h.cell(2, r));
        if (g >= 9050 && g <= 9059) Hn += leadingInt(h.cell(1, r));
    }
    const long double Q = static_cast<long double>(Hn) * 14500;

    // 3. Service markers.
    const int hIdx = std::clamp(k.GHikiKei, 0, 5);
    suryoSet(p, SuryoGas2, 11 + hIdx, 1);
    suryoSet(p, SuryoGas2, 1 + hIdx, 1);

    // 4. Horizontal pipe.
    {
        const std::int64_t L = GR > 1 ? ceilInt(static_cast<long double>(Lc) * 1.0L)
                                      : ceilInt(static_cast<long double>(Sh) * 1.0L);
        suryoSet(p, SuryoGas1, gasColumnByIndex(k.GKoKei), L);
    }

    // 5. Risers. No riser group (a negative setting) shares the load as one group.
    {
        std::int64_t f = 10;
        if (Q > 10) {
            const long double groups = static_cast<long double>(std::max<std::int64_t>(GR, 1));
            f = ceilInt((Q / groups) * 100 * 0.01L / CV);
        }
        std::int64_t length = ceilInt(static_cast<long double>(Lc) * 0.8L);
        if (lpg) length += ceilInt(static_cast<long double>(N) * 0.5L);
        constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
        const int d =
            CalcGasKei(lpg ? 1 : 0, static_cast<int>(std::clamp<std::int64_t>(f, 0, kIntMax)),
                       static_cast<int>(std::clamp<std::int64_t>(length, 0, kIntMax)));
        suryoAdd(p, SuryoGas1, riserColumn(d), N * GR);
    }

    // 6. Heater branches and counts.
    suryoAdd(p, SuryoGas1, 1, ceilInt(static_cast<long double>(Hn) * 5.0L));
    suryoAdd(p, SuryoGas3, 7, Hn);
    suryoAdd(p, SuryoGas3, 8, p.SuryoTbl[SuryoKyuto1][19]);
    suryoAdd(p, SuryoGas3, 9, Hn);
    suryoAdd(p, SuryoGas3, 10, p.SuryoTbl[SuryoKyuto1][19]);

    // 7. Service pipe.
    suryoAdd(p, SuryoGas1, gasColumnByIndex(k.GHikiKei), k.HikiNaga);
    if (!lpg) suryoSet(p, SuryoGas1, 20, k.HikiNaga);
}

}  // namespace ravelo
