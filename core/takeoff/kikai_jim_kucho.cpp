// Mechanical take-off of offices: ventilation fans with their ducts, fittings and sleeves, and the
// packaged air-conditioning units with their refrigerant, drain and riser pipes.
#include <cmath>
#include <cstdint>
#include <string>

#include "core/model/floor_columns.h"
#include "core/model/project.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/takeoff/kikai_jim_takeoff.h"
#include "core/takeoff/kikai_takeoff_shared.h"
#include "core/text/cp932.h"

namespace ravelo {

using namespace kikai_takeoff_shared;

namespace {

// Model columns of the three uses in the ventilation and air-conditioning grids (their counts
// follow them).
constexpr int kModelCol[3] = {4, 9, 14};

// Accepts the whole block 9811 to 9898, wider than the codes CountFanJim handles. A code such as
// 9890 adds nothing there, but its count c still reaches row SuryoKucho2 column 19 in the callers.
bool isFanModel(int m) {
    return m >= 9811 && m <= 9898;
}

}  // namespace

// Adds c units of one fan model and, for the duct models, their duct length, fittings and sleeves,
// all scaled by the room factor r. Example for model 9811 with r = 4 and c = 3: duct column 2 gets
// ceilInt(4 x 1.75 x 2 x 3) = 42, fitting column 12 gets ceilInt(3 x 6.32) = 19 plus 6, and sleeve
// column 2 gets 6.
void CountFanJim(Project& p, int model, int c, long double r) {
    const long double cl = static_cast<long double>(c);
    const long double F = 1.58L * r;
    // Fans with a double duct run (supply and exhaust ends).
    auto twin = [&](int unitCol, int ductCol, int fitCol, int sleeveCol) {
        suryoAdd(p, SuryoKucho2, unitCol, c);
        suryoAdd(p, SuryoKucho4, ductCol, ceilInt(r * 1.75L * 2.0L * cl));
        suryoAdd(p, SuryoKucho4, fitCol, ceilInt(cl * F));
        // Both fitting additions land on the same column, so a twin model gets ceilInt(c x F) + 2c
        // there and a single model only 2c.
        suryoAdd(p, SuryoKucho4, fitCol, ceilInt(cl * 2.0L));
        suryoAdd(p, SuryoKucho5, sleeveCol, 2LL * c);
    };
    auto single = [&](int unitCol, int ductCol, int fitCol, int sleeveCol) {
        suryoAdd(p, SuryoKucho2, unitCol, c);
        suryoAdd(p, SuryoKucho4, ductCol, ceilInt(r * 1.75L * cl));
        suryoAdd(p, SuryoKucho4, fitCol, ceilInt(cl * 2.0L));
        suryoAdd(p, SuryoKucho5, sleeveCol, c);
    };
    // 9813 and 9823 use duct and sleeve column 4 with fitting column 14. 9841 uses columns 0 and
    // 10, and the other duct models use columns 2 and 12. Any code not listed adds nothing.
    switch (model) {
        case 9811:
            twin(0, 2, 12, 2);
            break;
        case 9812:
            twin(1, 2, 12, 2);
            break;
        case 9813:
            twin(2, 4, 14, 4);
            break;
        case 9821:
            single(5, 2, 12, 2);
            break;
        case 9822:
            single(6, 2, 12, 2);
            break;
        case 9823:
            single(7, 4, 14, 4);
            break;
        case 9831:
            single(8, 2, 12, 2);
            break;
        case 9832:
            single(9, 2, 12, 2);
            break;
        case 9833:
            single(10, 2, 12, 2);
            break;
        case 9841:
            single(11, 0, 10, 0);
            break;
        case 9842:
            single(12, 2, 12, 2);
            break;
        case 9851:
            suryoAdd(p, SuryoKucho2, 13, c);
            break;
        case 9852:
            suryoAdd(p, SuryoKucho2, 14, c);
            break;
        case 9861:
            suryoAdd(p, SuryoKucho2, 15, c);
            break;
        case 9862:
            suryoAdd(p, SuryoKucho2, 16, c);
            break;
        default:
            break;
    }
}

// Zeroes rows SuryoKucho1 to SuryoKucho5, so it has to run before CountKuchoKikiJim, which only
// adds. The same row index is read from the floor grid MutiMOGrid2 and from each fan grid, so
// their rows must line up; row 0 of each grid is not read.
void CountKankiKikiJim(Project& p) {
    for (int r = SuryoKucho1; r <= SuryoKucho5; ++r) suryoZero(p, r);
    const GridData& floors = p.MutiMOGrid2;
    const FloorCols& fc = floorCols(UseJimusho);

    // 1. Room fans.
    const GridData& g42 = p.MutiMOGrid42;
    for (int row = 1; row < g42.rowCount(); ++row) {
        for (int k = 0; k < 3; ++k) {
            const int n = cellInt(floors, fc.count[k], row);
            if (n <= 0) continue;
            const std::int64_t a =
                ceilInt(static_cast<long double>(cellInt(floors, fc.area[k], row)) /
                        static_cast<long double>(n));
            // Average room area a sets the factor: r = sqrt(a / 2) above 32 and 4 otherwise, and
            // the two meet at a = 32. Example: area 500 over n = 5 rooms gives a = 100 and r =
            // sqrt(50), about 7.07.
            const long double r = a > 32 ? std::sqrt(static_cast<long double>(a) * 0.5L) : 4.0L;
            const int model = catalogueCode(g42.cell(kModelCol[k], row));
            const int c = cellInt(g42, kModelCol[k] + 1, row);
            CountFanJim(p, model, c, r);
            if (isFanModel(model)) suryoAdd(p, SuryoKucho2, 19, c);
        }
    }

    // 2. Toilet fans and the fans of machine rooms.
    const GridData& g43 = p.MutiMOGrid43;
    for (int row = 1; row < g43.rowCount(); ++row) {
        int c = cellInt(g43, 5, row);
        if (c > 0) {
            // Toilet fans shrink the floor's total area by a power law. A = 1000 gives 1.7681 x
            // 1000^0.442, about 37.45, so a = 38 and r = sqrt(19), about 4.36; an a of 12 or less
            // gives 2.5.
            const long double A = cellInt(floors, fc.total, row);
            const std::int64_t a = ceilInt(1.7681L * power(A, 0.442L));
            const long double r = a > 12 ? std::sqrt(static_cast<long double>(a) * 0.5L) : 2.5L;
            const int model = catalogueCode(g43.cell(4, row));
            CountFanJim(p, model, c, r);
            if (isFanModel(model)) suryoAdd(p, SuryoKucho2, 19, c);
        }
        // Machine-room fans reuse c from the toilet fan above. Their factor comes straight from
        // the plant area, with no power law and no rounding up.
        for (int col : {6, 8}) {
            c = cellInt(g43, col + 1, row);
            if (c <= 0) continue;
            const long double A = cellInt(floors, fc.plant, row);
            const long double r = A > 12 ? std::sqrt(A * 0.5L) : 2.5L;
            const int model = catalogueCode(g43.cell(col, row));
            CountFanJim(p, model, c, r);
            if (isFanModel(model)) suryoAdd(p, SuryoKucho2, 19, c);
        }
    }
}

// Pipe lengths come from the outline's Et_ChoHen, Et_TanHen and Et_noki values through the
// formulas of place P. Any other P leaves branch, main and drain at 0, so only units, groups and
// bases are added. Example P = 1, Lc = 30, Sh = 15: b = d = 5 and pm = ceilInt(19.5 + 3.75 + 3.5)
// = 27.
void CountACJim(Project& p, int model, int c, int P) {
    const OutlineValues& o = p.outline;
    const long double Lc = leadingInt(o.Et_ChoHen);
    const long double Sh = leadingInt(o.Et_TanHen);
    const long double N = leadingInt(o.Et_noki);
    const std::int64_t B8 = ceilInt(0.3L * Sh);
    std::int64_t b = 0, pm = 0, d = 0;  // branch, main, drain
    if (P == 1) {
        b = ceilInt(0.3L * Sh);
        pm = ceilInt(0.65L * Lc + 0.25L * Sh + 3.5L);
        d = ceilInt(0.3L * Sh);
    } else if (P == 2) {
        b = ceilInt(0.3L * Sh);
        pm = ceilInt(0.6L * Lc) + ceilInt(0.6L * N + 0.6L * Lc + 0.25L * Sh);
        d = ceilInt(0.35L * Lc + 0.3L * Sh);
    } else if (P == 3) {
        b = ceilInt(0.3L * Sh);
        pm = ceilInt(0.6L * Lc) + ceilInt(0.6L * N + 0.3L * Lc);
        d = ceilInt(0.3L * Lc);
    }
    const std::int64_t cc = c;
    auto common = [&](int unitCol, int drainCol, int groupCol, int bases) {
        suryoAdd(p, SuryoKucho1, unitCol, cc);
        suryoAdd(p, SuryoKucho5, drainCol, d * cc);
        suryoAdd(p, SuryoKucho3, groupCol, cc);
        suryoAdd(p, SuryoKucho1, 17, bases * B8 * cc);
    };
    // Models 9410 to 9440 run one pipe of main plus branch. Models 9450 to 9480 split it into 2, 3
    // or 4 branches on column 13 and a main on column 14, 16 or 17, with as many bases. Other
    // codes add nothing.
    switch (model) {
        case 9410:
        case 9420:
            common(model == 9410 ? 0 : 1, 6, 1, 1);
            suryoAdd(p, SuryoKucho5, 11, (pm + b) * cc);
            break;
        case 9430:
        case 9440:
            common(model == 9430 ? 2 : 3, 7, 1, 1);
            suryoAdd(p, SuryoKucho5, 13, (pm + b) * cc);
            break;
        case 9450:
        case 9460:
            common(model == 9450 ? 4 : 5, 7, 1, 2);
            suryoAdd(p, SuryoKucho5, 13, 2 * b * cc);
            suryoAdd(p, SuryoKucho5, 14, pm * cc);
            break;
        case 9470:
            common(6, 7, 2, 3);
            suryoAdd(p, SuryoKucho5, 13, 3 * b * cc);
            suryoAdd(p, SuryoKucho5, 16, pm * cc);
            break;
        case 9480:
            common(7, 7, 2, 4);
            suryoAdd(p, SuryoKucho5, 13, 4 * b * cc);
            suryoAdd(p, SuryoKucho5, 17, pm * cc);
            break;
        default:
            break;
    }
}

void CountKuchoKikiJim(Project& p) {
    const OutlineValues& o = p.outline;
    const std::int64_t Fl =
        static_cast<std::int64_t>(leadingInt(o.Et_Ukai)) + leadingInt(o.Et_Gkai);
    const long double Lc = leadingInt(o.Et_ChoHen);
    const long double Sh = leadingInt(o.Et_TanHen);
    const long double N = leadingInt(o.Et_noki);
    const GridData& floors = p.MutiMOGrid2;
    const FloorCols& fc = floorCols(UseJimusho);
    const GridData& g44 = p.MutiMOGrid44;

    // P starts at 0, so rows before the first recognised place add no pipes. A match at byte 1, 3
    // or 5 of the key string gives P 1, 2 or 3 for this row and the rows that follow.
    int P = 0;
    for (int i = 1; i < g44.rowCount(); ++i) {
        // Place of the outdoor units; a blank cell keeps the place of the row before.
        switch (bytePos(byteCopy(g44.cell(16, i), 1, 2), "同屋1F")) {
            case 1:
                P = 1;
                break;
            case 3:
                P = 2;
                break;
            case 5:
                P = 3;
                break;
            default:
                break;
        }
        for (int k = 0; k < 3; ++k) {
            if (cellInt(floors, fc.count[k], i) <= 0) continue;
            const int model = catalogueCode(g44.cell(kModelCol[k], i));
            const int c = cellInt(g44, kModelCol[k] + 1, i);
            CountACJim(p, model, c, P);
            // For P above 1, the riser runs Fl - i per unit for row i: Fl = 5, row 2, c = 3 gives
            // 9.
            if (P > 1) suryoAdd(p, SuryoKucho3, 4, (Fl - i) * c);
            if (model >= 9401 && model <= 9499) suryoAdd(p, SuryoKucho2, 18, c);
        }
        // Added once per row, whether or not the row has units.
        suryoAdd(p, SuryoKucho1, 18, ceilInt(Lc * 0.8L + Sh * 0.5L));
    }

    std::int64_t refrigerant = 0;
    for (int c = 10; c <= 17; ++c) refrigerant += p.SuryoTbl[SuryoKucho5][static_cast<size_t>(c)];
    // Overwrites the cell with 0.65 of the pipe lengths in row SuryoKucho5 columns 10 to 17; a
    // total of 10 gives ceilInt(6.5) = 7.
    suryoSet(p, SuryoKucho3, 5, ceilInt(static_cast<long double>(refrigerant) * 0.5L * 1.3L));
    suryoAdd(p, SuryoKucho1, 19, ceilInt(N + Sh * 0.5L));
}

}  // namespace ravelo
