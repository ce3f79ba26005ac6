// Fire-alarm and emergency-alarm take-off of housing and offices.
#include "core/model/floor_columns.h"
#include "core/model/floor_readers.h"
#include "core/model/grid_readers.h"
#include "core/model/project.h"
#include "core/num/rounding.h"
#include "core/rules/denki_takeoff.h"
#include "core/rules/electrical_cells.h"

namespace ravelo {

using namespace elec;
using namespace suryo;

namespace {

// Receiver and the split of the combined panels between hydrant boxes and others.
void panelsAndReceiver(Project& p) {
    // The hydrant-box count is used only when CkONai is set. A SogoSu of zero or less sets neither
    // cell.
    const std::int64_t a = p.DenkiRec.SogoSu;
    const std::int64_t b = p.KyuhaiRec.CkONai ? p.KyuhaiRec.XBox : 0;
    if (a > 0) {
        // For example, a 5 and b 2 put 2 in cell 1 and 3 in cell 2. If b is larger than a, all of
        // a goes to cell 1.
        if (b >= 1 && a >= b) {
            setQ(p, SuryoKasai2, 1, b);
            setQ(p, SuryoKasai2, 2, a - b);
        } else if (b > 0) {
            setQ(p, SuryoKasai2, 1, a);
        } else {
            setQ(p, SuryoKasai2, 2, a);
        }
    }
    // For example, j 3 gives 7503, j 4 gives 7512, j 9 gives 7521, and 16 or more gives 7528. A j
    // of zero or less leaves cell 0 as it was.
    const int j = p.DenkiRec.KahoJuki;
    if (j >= 1 && j <= 3)
        setQ(p, SuryoKasai2, 0, 7500 + j);
    else if (j >= 4 && j <= 8)
        setQ(p, SuryoKasai2, 0, 7508 + j);
    else if (j >= 9 && j <= 15)
        setQ(p, SuryoKasai2, 0, 7512 + j);
    else if (j >= 16)
        setQ(p, SuryoKasai2, 0, 7528);
}

// Riser cells of the fire alarm for band number i (counted from the top floor): wire and conduit
// column, and the factor (2 in the deepest band, 0 beyond it).
struct Riser {
    int wire = 0, conduit = 0, factor = 0;
};
// Band numbers above 99 get a zero factor, and callers then skip the riser.
Riser fireRiser(int i) {
    if (i <= 5) return {11, 16, 1};
    if (i <= 16) return {12, 17, 1};
    if (i <= 27) return {13, 17, 1};
    if (i <= 49) return {14, 18, 1};
    if (i <= 99) return {14, 18, 2};
    return {};
}
// Only the top 16 bands get an alarm riser.
Riser alarmRiser(int i) {
    if (i <= 5) return {6, 9, 1};
    if (i <= 16) return {7, 10, 1};
    return {};
}

// Called once after the floor loop, so these amounts are added once per take-off, not once per
// floor.
void liftsAndHydrants(Project& p, std::int64_t L) {
    if (textInt(p.outline.Et_EVsu) > 0) {
        addQ(p, SuryoKasai2, 10, ceilInt(0.6L * L * 1.1L));
        addQ(p, SuryoKasai2, 15, ceilInt(0.6L * L));
        addQ(p, SuryoKasai2, 7, 1);
    }
    if (p.KyuhaiRec.CkONai) {
        setQ(p, SuryoKasai2, 4, 1);
        addQ(p, SuryoKasai2, 11, ceilInt(0.7L * L));
        addQ(p, SuryoKasai2, 16, ceilInt(0.6L * L));
    }
}

}  // namespace

void CalcKahoBan(Project& p) {
    panelsAndReceiver(p);
    const GridData& g1 = p.MutiMOGrid1;
    const std::int64_t L = textInt(p.outline.Et_ChoHen);
    const int B = textInt(p.outline.Et_Gkai);
    int i = 0;
    // Rows are visited from the last one up to 1. i counts every row, including rows skipped for
    // having no panel, so a floor's band follows its position from the top.
    for (int row = g1.rowCount() - 1; row >= 1; --row) {
        ++i;
        const std::int64_t c = cellInt(p.MutiMOGridKaho, GKaho_Sogo, row);
        if (c <= 0) continue;
        const long double h = storeyHeight(g1, row);
        int A = 0;
        const std::int64_t d = GetFloorJuko(p, row, A);
        // For example, A 88, c 2 and h 3 give ceil(8/4/2) + ceil(1.5) = 3.
        const std::int64_t w =
            ceilInt(static_cast<long double>(ceilInt(A / 11.0L)) / 4 / c) + ceilInt(h / 2);
        // Per floor, each panel plus one more adds fixed amounts.
        addQ(p, SuryoKasai2, 9, c + 1);
        addQ(p, SuryoKasai2, 10, 35 * (c + 1));
        addQ(p, SuryoKasai2, 15, 31 * (c + 1));
        addQ(p, SuryoKasai2, 20, c + 1);
        // For example, w 3 adds ceil(3.3) = 4 per d to cell 10.
        addQ(p, SuryoKasai2, 10, d * ceilInt(1.1L * w));
        addQ(p, SuryoKasai2, 15, d * w);
        addQ(p, SuryoKasai2, 6, d);
        const Riser rs = fireRiser(i);
        if (rs.factor == 0) continue;
        const std::int64_t f = rs.factor;
        addQ(p, SuryoKasai2, rs.wire, f * c * ceilInt(1.1L * h));
        addQ(p, SuryoKasai2, rs.conduit,
             f * ceilInt(c * h));  // housing doubles the rounded conduit run
        // Only the floor at row B+1 adds the horizontal run of 0.6L for each panel.
        if (row == B + 1) {
            addQ(p, SuryoKasai2, rs.wire, f * c * ceilInt(0.6L * L * 1.1L));
            addQ(p, SuryoKasai2, rs.conduit, f * c * ceilInt(0.6L * L));
        }
    }
    liftsAndHydrants(p, L);
}

void CalcKahoBanJim(Project& p) {
    panelsAndReceiver(p);
    const GridData& g2 = p.MutiMOGrid2;
    const std::int64_t L = textInt(p.outline.Et_ChoHen);
    const int B = textInt(p.outline.Et_Gkai);
    const bool smoke = p.DenkiRec.KanSyu != 0;
    // The value carries over from row to row. A floor with no stair area keeps the count of the
    // nearest floor above that had some, and the last value is used after the loop.
    std::int64_t s = 0;  // staircases, kept from row to row
    int i = 0;
    for (int row = g2.rowCount() - 1; row >= 1; --row) {
        ++i;
        const std::int64_t c = cellInt(p.MutiMOGridKaho, GKaho_Sogo, row);
        if (c <= 0) continue;
        std::int64_t n = 0;
        const long double h = storeyHeight(g2, row);
        const FloorCols& fc = floorCols(UseJimusho);
        const std::int64_t K = cellInt(g2, fc.common, row);
        const std::int64_t M = cellInt(g2, fc.plant, row);
        const std::int64_t P = cellInt(g2, fc.stairs, row);
        const std::int64_t outside = row <= B + 1 ? cellInt(g2, fc.outside, row) : 0;
        const std::int64_t F = cellInt(g2, fc.total, row);
        int areaInt = 0;
        const std::int64_t r = GetFloorRoom(p, row, 0, areaInt);
        std::int64_t Rm = areaInt;
        // Turns the floor's room area into the area per room, rounded up.
        if (r > 0 && Rm > 0) Rm = ceilInt(static_cast<long double>(Rm) / r);
        if (Rm > 0) {
            const std::int64_t e = (smoke ? ceilInt(Rm / 125.0L) : ceilInt(Rm / 60.0L)) * r;
            addQ(p, SuryoKasai2, smoke ? 7 : 5, e);
            n += e;
        }
        if (K > 0) {
            // Above an L of 29 the detector count for the common area is doubled.
            const std::int64_t e = L > 29 ? ceilInt(K / 120.0L * 2) : ceilInt(K / 120.0L);
            addQ(p, SuryoKasai2, 7, e);
            n += e;
        }
        if (M > 0) {
            const std::int64_t e = ceilInt(M / 60.0L);
            addQ(p, SuryoKasai2, 5, e);
            n += e;
        }
        if (P > 0) {
            s = ceilInt(P / 34.0L);
            addQ(p, SuryoKasai2, 8, s);
            addQ(p, SuryoKasai2, 19, s);
        }
        if (outside > 0) {
            const std::int64_t e = ceilInt(outside / 42.0L);
            addQ(p, SuryoKasai2, 5, e);
            n += e;
        }
        // Each panel floor adds one detector to cell 5 and one to cell 6, and n counts both.
        addQ(p, SuryoKasai2, 5, 1);
        addQ(p, SuryoKasai2, 6, 1);
        n += 2;
        const std::int64_t u = ceilInt(F / 600.0L);
        const std::int64_t v = ceilInt(0.6L * L * u);
        // n includes every detector added on this floor, at 0.3 times 2 each.
        const std::int64_t f = ceilInt(0.127L * F + 6 + 0.3L * 2 * n + v);
        addQ(p, SuryoKasai2, 10, ceilInt(1.15L * f));
        addQ(p, SuryoKasai2, 15, f);
        const Riser rs = fireRiser(i);
        if (rs.factor == 0) continue;
        const std::int64_t k = rs.factor;
        addQ(p, SuryoKasai2, rs.wire, k * c * ceilInt(1.15L * h));
        // Here the rounding is applied after multiplying by the factor and the count, unlike the
        // housing take-off.
        addQ(p, SuryoKasai2, rs.conduit, ceilInt(k * c * h));
        addQ(p, SuryoKasai2, rs.wire, k * s * ceilInt(1.15L * h));
        addQ(p, SuryoKasai2, rs.conduit, ceilInt(k * s * h));
        if (row == B + 1) {
            addQ(p, SuryoKasai2, rs.wire, k * c * ceilInt(0.7L * L));
            addQ(p, SuryoKasai2, rs.conduit, k * c * ceilInt(0.6L * L));
            addQ(p, SuryoKasai2, rs.wire, k * s * ceilInt(0.7L * L));
            addQ(p, SuryoKasai2, rs.conduit, k * s * ceilInt(0.6L * L));
        }
    }
    liftsAndHydrants(p, L);
    // The stair count from the last row visited, times Ukai divided by 3 and rounded up.
    addQ(p, SuryoKasai2, 7, ceilInt(textInt(p.outline.Et_Ukai) / 3.0L) * s);
}

namespace {

void sogoBan(Project& p, const GridData& floors, bool housing) {
    // Cells 0..2 are set before the floor loop. A kind outside 1..3 gives 7544.
    setQ(p, SuryoKeiho, 2, p.DenkiRec.KeihoMen);
    setQ(p, SuryoKeiho, 1, 7552);
    const int kind = p.DenkiRec.KeihoKind;
    setQ(p, SuryoKeiho, 0, kind >= 1 && kind <= 3 ? 7540 + kind : 7544);
    const std::int64_t L = textInt(p.outline.Et_ChoHen);
    const int B = textInt(p.outline.Et_Gkai);
    int i = 0;
    for (int row = floors.rowCount() - 1; row >= 1; --row) {
        ++i;
        const std::int64_t c = cellInt(p.MutiMOGridKaho, GKaho_Sogo, row);
        if (c <= 0) continue;
        // Only housing adds the per-floor panel amounts.
        if (housing) {
            addQ(p, SuryoKeiho, 3, c);
            addQ(p, SuryoKeiho, 5, 35 * c);
            addQ(p, SuryoKeiho, 8, 31 * c);
            addQ(p, SuryoKeiho, 4, c);
        }
        // Only the top 16 row positions get riser runs. The storey height is read only when a
        // riser is counted.
        const Riser rs = alarmRiser(i);
        if (rs.factor == 0) continue;
        const long double h = storeyHeight(floors, row);
        addQ(p, SuryoKeiho, rs.wire, c * ceilInt(1.15L * h));
        addQ(p, SuryoKeiho, rs.conduit, ceilInt(c * h));
        if (row == B + 1) {
            addQ(p, SuryoKeiho, rs.wire, c * ceilInt(0.7L * L));
            addQ(p, SuryoKeiho, rs.conduit, c * ceilInt(0.6L * L));
        }
    }
}

}  // namespace

void CalcSogoBan(Project& p) {
    sogoBan(p, p.MutiMOGrid1, true);
}
void CalcSogoBanJim(Project& p) {
    sogoBan(p, p.MutiMOGrid2, false);
}

}  // namespace ravelo
