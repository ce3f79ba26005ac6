// Office light fixture counts, and the receiving cubicle, transformer and capacitor quantities.
#include <cmath>

#include "core/model/floor_columns.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/exact.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/rules/electrical_cells.h"
#include "core/takeoff/denki_takeoff_a.h"

namespace ravelo {

using namespace elec;
using namespace suryo;

namespace {

// Non-positive input gives 0, so no square root of a negative is taken.
long double sqrtPos(long double x) {
    return x > 0 ? std::sqrt(x) : 0.0L;
}

// Column of row 30 / 31 that counts an office room fixture code, or -1 for another code.
struct FixtureCell {
    int row;
    int col;
};
bool officeFixtureCell(int code, FixtureCell& out) {
    // The index is the column of row SuryoLight1. The 0 at index 4 can never match, because code 0
    // is rejected first.
    static constexpr int kRow30[] = {2011, 2012, 2015, 2016, 0,    2022, 2023, 2032, 2033,
                                     2042, 2043, 2052, 2053, 2062, 2063, 2072, 2073};
    static constexpr int kRow31[] = {2083, 2084, 2085, 2093, 2094, 2095};
    if (code == 0) return false;
    for (int i = 0; i < static_cast<int>(std::size(kRow30)); ++i)
        if (kRow30[i] == code) {
            out = {SuryoLight1, i};
            return true;
        }
    for (int i = 0; i < static_cast<int>(std::size(kRow31)); ++i)
        if (kRow31[i] == code) {
            out = {SuryoLight2, i};
            return true;
        }
    return false;
}

// Wiring length of n additional fixtures in a room of a m2 (per room).
std::int64_t roomWiring(std::int64_t a, std::int64_t n) {
    // L = ceil(sqrt(2a)), e.g. a 50 → 10: n 1 → 6, n 2 → 7, n 4 → ceil(12 + 5 + 2) = 19.
    const long double L = static_cast<long double>(ceilInt(sqrtPos(2.0L * a)));
    if (n == 1) return ceilInt(0.5L * L + 0.5L * n);
    if (n == 2 || n == 3) return ceilInt(0.6L * L + 0.5L * n);
    return ceilInt(0.6L * L * 2 + 0.5L * L + 0.5L * n);
}

// Fixtures by the area of a room: up to and including `upTo` m2, `count` in column `col`.
struct FixtureBand {
    int upTo;
    int col;
    int count;
};

// The fixtures of the band that holds an area of 0 m2 or more; above the last band (or below 0),
// one in column `col` for every `per` m2 begun.
template <std::size_t N>
int fixturesByBand(int area, const FixtureBand (&bands)[N], int col, int per, int& Col) {
    // A negative area skips the bands and falls to the per-area rule.
    if (area >= 0)
        for (const FixtureBand& b : bands)
            if (area <= b.upTo) {
                Col = b.col;
                return b.count;
            }
    Col = col;
    return static_cast<int>(ceilDiv(area, per));
}

}  // namespace

// e.g. 30 m2 → 1 in column 11; 80 → 2 in column 11; 150 → ceil(150/70) = 3 in column 12; 0 → none.
int SelRoomFixture(int Area, int& Col) {
    static constexpr FixtureBand kBands[] = {
        {0, 10, 0}, {12, 10, 1}, {40, 11, 1}, {65, 12, 1}, {100, 11, 2}};
    return fixturesByBand(Area, kBands, 12, 70, Col);
}

// e.g. 20 m2 → none; 70 → 1 in column 9; 200 → ceil(200/90) = 3 in column 9.
int SelKikaiFixture(int Area, int& Col) {
    static constexpr FixtureBand kBands[] = {{20, 8, 0}, {50, 8, 1}, {90, 9, 1}, {110, 8, 2}};
    return fixturesByBand(Area, kBands, 9, 90, Col);
}

// Two fixtures per 26 m2 begun, e.g. 60 → 2 × 3 = 6.
int SelKaidanFixture(int Area, int& Col) {
    const int n = Area;
    Col = 13;
    if (n == 0) return 0;
    if (n >= 1 && n <= 26) return 2;
    if (n >= 27 && n <= 52) return 4;
    return static_cast<int>(2 * ceilDiv(n, 26));
}

void CountShomeiJim(Project& p) {
    // Office room lighting: every fixture total counts in [44,20], the known codes in their cell.
    const GridData& g52 = p.MutiMOGrid52;
    for (int r = 1; r < g52.rowCount(); ++r) {
        // Each fixture code in column 5, 11 or 17 has its count in the next column.
        for (int fc : {5, 11, 17}) {
            const std::int64_t total = cellInt(g52, fc + 1, r);
            FixtureCell cell{};
            if (officeFixtureCell(catalogueCode(g52.cell(fc, r)), cell))
                addQ(p, cell.row, cell.col, total);
            // The total counts even when the code matches no cell.
            addQ(p, SuryoLight4, 20, total);
        }
    }

    // Common and outdoor lighting.
    const GridData& g53 = p.MutiMOGrid53;
    for (int r = 1; r < g53.rowCount(); ++r) {
        const int c1 = catalogueCode(g53.cell(1, r));
        const std::int64_t n1 = cellInt(g53, 2, r);
        // Codes 2111 to 2116 map to columns 0 to 5.
        if (c1 >= 2111 && c1 <= 2116) addQ(p, SuryoLight4, c1 - 2111, n1);
        addQ(p, SuryoLight4, 20, n1);

        const int c3 = catalogueCode(g53.cell(3, r));
        const std::int64_t n3 = cellInt(g53, 4, r);
        switch (c3) {
            case 2011:
                addQ(p, SuryoLight4, 6, n3);
                break;
            case 2012:
                addQ(p, SuryoLight4, 7, n3);
                break;
            case 2015:
                addQ(p, SuryoLight4, 8, n3);
                break;
            case 2016:
                addQ(p, SuryoLight4, 9, n3);
                break;
            case 2022:
                addQ(p, SuryoLight4, 10, n3);
                break;
            case 2023:
                addQ(p, SuryoDento3, 20, n3);
                break;
            default:
                break;
        }
        addQ(p, SuryoLight4, 20, n3);

        const int c5 = catalogueCode(g53.cell(5, r));
        const std::int64_t n5 = cellInt(g53, 6, r);
        // Codes 2311 to 2316 go to columns 0 to 5, and codes 2411 to 2415 go to columns 6 to 10.
        if (c5 >= 2311 && c5 <= 2316) addQ(p, SuryoLight5, c5 - 2311, n5);
        addQ(p, SuryoLight5, 19, n5);

        const int c7 = catalogueCode(g53.cell(7, r));
        const std::int64_t n7 = cellInt(g53, 8, r);
        if (c7 >= 2411 && c7 <= 2415) addQ(p, SuryoLight5, 6 + c7 - 2411, n7);
        addQ(p, SuryoLight5, 20, n7);
    }

    // Additional fixtures per floor from the floor table.
    const GridData& g2 = p.MutiMOGrid2;
    const FloorCols& fc = floorCols(UseJimusho);
    for (int r = 1; r < g2.rowCount(); ++r) {
        const std::int64_t T = cellInt(g2, fc.total, r);
        for (int u = 0; u < 3; ++u) {
            const std::int64_t rooms = cellInt(g2, fc.count[u], r);
            const std::int64_t area = cellInt(g2, fc.area[u], r);
            // The skip also keeps ceilDiv from dividing by zero rooms.
            if (rooms <= 0 || area <= 0) continue;
            // e.g. 250 m2 over 3 rooms → 84 m2 each: 2 fixtures in column 11, wiring ceil(0.6 × 13
            // + 1) = 9, times 3 rooms → 27.
            const std::int64_t a = ceilDiv(area, rooms);
            int col = 10;
            const std::int64_t n = SelRoomFixture(static_cast<int>(a), col);
            addQ(p, SuryoLight2, col, n * rooms);
            addQ(p, SuryoLight4, 20, n * rooms);
            addQ(p, SuryoDento3, 0, roomWiring(a, n) * rooms);
        }
        const std::int64_t c = cellInt(g2, fc.common, r);
        if (c > 0) {
            int col = 10;
            const std::int64_t n = SelRoomFixture(static_cast<int>(c), col);
            addQ(p, SuryoLight2, col, n);
            addQ(p, SuryoLight4, 20, n);
            // The common-area wiring is sized from the floor total T, not from the common area.
            const long double L = static_cast<long double>(ceilInt(sqrtPos(2.0L * T)));
            addQ(p, SuryoDento3, 0, ceilInt(L + 0.5L * n));
        }
        const std::int64_t m = cellInt(g2, fc.plant, r);
        if (m > 0) {
            int col = 8;
            const std::int64_t n = SelKikaiFixture(static_cast<int>(m), col);
            addQ(p, SuryoLight2, col, n);
            addQ(p, SuryoLight4, 20, n);
        }
        const std::int64_t s = cellInt(g2, fc.stairs, r);
        if (s > 0) {
            int col = 13;
            const std::int64_t n = SelKaidanFixture(static_cast<int>(s), col);
            addQ(p, SuryoLight2, 13, n);
            addQ(p, SuryoLight4, 20, n);
        }
    }
}

// Only when QBUmu is 1; otherwise nothing is set.
void CountHenatsuki(Project& p) {
    const TDenkiRec& d = p.DenkiRec;
    if (d.QBUmu != 1) return;
    setQ(p, SuryoJuhen1, 0, 1);

    // Slot sizes outside their combo's items add nothing.
    const int tr1Size[] = {d.Tr1SizeA, d.Tr1SizeB, d.Tr1SizeC, d.Tr1SizeD};
    const int tr1Su[] = {d.Tr1SuA, d.Tr1SuB, d.Tr1SuC, d.Tr1SuD};
    const int tr3Size[] = {d.Tr3SizeA, d.Tr3SizeB, d.Tr3SizeC, d.Tr3SizeD};
    const int tr3Su[] = {d.Tr3SuA, d.Tr3SuB, d.Tr3SuC, d.Tr3SuD};
    const int scSize[] = {d.SCSizeA, d.SCSizeB, d.SCSizeC};
    const int scSu[] = {d.SCSuA, d.SCSuB, d.SCSuC};
    // Tr1 sizes go to columns 0 and up of SuryoJuhen2, Tr3 sizes to columns 6 and up, and SC sizes
    // to columns 10 and up of SuryoJuhen1.
    for (int i = 0; i < 4; ++i)
        if (tr1Size[i] >= 1 && tr1Size[i] <= kTr1SizeLast)
            addQ(p, SuryoJuhen2, tr1Size[i] - 1, tr1Su[i]);
    for (int i = 0; i < 4; ++i)
        if (tr3Size[i] >= 1 && tr3Size[i] <= kTr3SizeLast)
            addQ(p, SuryoJuhen2, 5 + tr3Size[i], tr3Su[i]);
    for (int i = 0; i < 3; ++i)
        if (scSize[i] >= 1 && scSize[i] <= kSCSizeLast)
            addQ(p, SuryoJuhen1, 9 + scSize[i], scSu[i]);

    // Reads the counts after the adds above, so the group totals include them.
    auto t = [&](int c) { return static_cast<std::int64_t>(q(p, SuryoJuhen2, c)); };
    setQ(p, SuryoJuhen1, 3, t(0) + t(1) + t(2));
    setQ(p, SuryoJuhen1, 4, t(3) + t(4));
    setQ(p, SuryoJuhen1, 5, t(5));
    setQ(p, SuryoJuhen1, 6, t(6) + t(7) + t(8));
    setQ(p, SuryoJuhen1, 7, t(9) + t(10));
    setQ(p, SuryoJuhen1, 8, t(11));
    setQ(p, SuryoJuhen1, 9, t(12));

    // The three-phase kVA in all: each size's count (columns 6 to 12) times its size.
    std::int64_t P3 = 0;
    for (int size = 1; size <= kTr3SizeLast; ++size) P3 += kTransformerKVA[size] * t(5 + size);
    // e.g. P3 1500 → 4.95 → 5 → 2.5 → 3.
    const std::int64_t byFormula =
        ceilInt(static_cast<long double>(roundHalfEven(P3 * 0.33L / 100)) / 2);
    if (d.SCAutoAri) {
        // P3 below 49 also falls to the formula, e.g. P3 0 → 0.
        if (P3 >= 49 && P3 <= 292)
            setQ(p, SuryoJuhen1, 2, 1);
        else if (P3 >= 293 && P3 <= 1167)
            setQ(p, SuryoJuhen1, 2, 2);
        else
            setQ(p, SuryoJuhen1, 2, byFormula);
    } else {
        if (P3 >= 49 && P3 <= 750)
            setQ(p, SuryoJuhen1, 1, 1);
        else if (P3 >= 751 && P3 <= 1167)
            setQ(p, SuryoJuhen1, 1, 2);
        else
            setQ(p, SuryoJuhen1, 1, byFormula);
    }
    // Weights the first five SuryoJuhen2 counts by 50 to 200 and adds P3.
    setQ(p, SuryoJuhen1, 20, 50 * t(0) + 75 * t(1) + 100 * t(2) + 150 * t(3) + 200 * t(4) + P3);

    // e.g. H 10 → 80, 30, 30, 70; otherwise the fixed lengths apply.
    if (d.QBBasyo == 2) {
        const std::int64_t H = leadingInt(p.outline.Et_noki);
        setQ(p, SuryoJuhen2, 13, 2 * H + 60);
        setQ(p, SuryoJuhen2, 14, H + 20);
        setQ(p, SuryoJuhen2, 15, H + 20);
        setQ(p, SuryoJuhen2, 16, 3 * H + 40);
    } else {
        setQ(p, SuryoJuhen2, 13, 60);
        setQ(p, SuryoJuhen2, 14, 20);
        setQ(p, SuryoJuhen2, 15, 20);
        setQ(p, SuryoJuhen2, 16, 40);
    }
}

}  // namespace ravelo
