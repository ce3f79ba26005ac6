// Sanitary fixture defaults: housing fixture rows per dwelling or room type, the outdoor garden
// taps, and the office fixtures per floor sized from the floor's room area.
#include <algorithm>
#include <cmath>

#include "core/autoset/autoset.h"
#include "core/autoset/autoset_util.h"
#include "core/model/floor_columns.h"
#include "core/model/project.h"
#include "core/num/exact.h"
#include "core/num/format.h"
#include "core/num/rounding.h"
#include "core/tables/table.h"

namespace ravelo {

using namespace autoset_detail;

// Returns nullopt and records one failure text when the lookup throws TableError or yields no
// item. An empty lookup function is never called and counts as not found.
std::optional<MasterItem> lookUpMasterItem(const MasterLookup& lookup, int code,
                                           std::vector<std::string>& failures) {
    std::optional<MasterItem> item;
    try {
        if (lookup) item = lookup(code);
    } catch (const TableError&) {
        failures.push_back("材料ﾌｧｲﾙ Code=" + std::to_string(code) + " で読込みｴﾗｰ");
        return std::nullopt;
    }
    if (!item) failures.push_back("材料ﾌｧｲﾙ Code=" + std::to_string(code) + " が見つかりません");
    return item;
}

int perimeter(int choHen, int tanHen) {
    return 2 * (choHen + tanHen);
}

// One tap per started 40 of perimeter, plus one. For example, sides 30 and 20 give a perimeter of
// 100; 100 / 40 = 2.5 rounds up to 3, and adding one gives 4 taps. Zero sides still give 1.
int gardenTaps(int choHen, int tanHen) {
    return static_cast<int>(ceilInt(perimeter(choHen, tanHen) / 40.0L)) + 1;
}

const std::array<const char*, 10> kJukoTypeNames = {"5LDK住戸", "4LDK住戸", "3LDK住戸", "2LDK住戸",
                                                    "1LDK住戸", "1K住戸",   "管理室",   "集会室",
                                                    "事務所",   "店舗"};

// Types 0–5 share one set of seven texts, while 6–9 each drop some columns. Any other k gives
// seven empty strings. Index i fills grid column i + 2 in SetKiguJutaku.
std::array<std::string, 7> housingFixtureTexts(int k) {
    if (k >= 0 && k <= 5)
        return {"7112 洗浄便座 B",
                "7412 横水栓 B",
                "7205 建築工事",
                "7305 建築工事",
                "7505 建築工事",
                "7605 建築工事",
                ""};
    switch (k) {
        case 6:
            return {"7112 洗浄便座 B", "", "7205 建築工事", "7305 建築工事", "", "", ""};
        case 7:
        case 8:
            return {"7111 暖房便座 A", "", "7205 建築工事", "7305 建築工事", "", "", ""};
        case 9:
            return {"7111 暖房便座 A", "", "7205 建築工事", "", "", "", ""};
        default:
            return {};
    }
}

namespace {

// For a t inside the table, the count is the 1-based position of the first `upper` at or above t.
// Past the last nonzero entry, or for t below 1, the count is Ceil(c × x^e).
struct FixtureBand {
    std::array<int, 7> upper;  // upper end of the t range giving 1, 2, ... fixtures (0 = unused)
    long double c;
    long double e;
};

const FixtureBand kWcWomen{{5, 18, 87, 170, 270, 370, 470}, 0.1411L, 0.6346L};
const FixtureBand kWcMen{{15, 130, 0, 0, 0, 0, 0}, 0.2167L, 0.4541L};
const FixtureBand kUrinal{{15, 78, 200, 390, 600, 0, 0}, 0.2354L, 0.4817L};
const FixtureBand kBasinWomen{{10, 35, 68, 110, 156, 212, 270}, 0.2365L, 0.6074L};
const FixtureBand kBasinMen{{15, 110, 300, 510, 800, 0, 0}, 0.2178L, 0.4672L};

// For example, with kWcMen and t = 100, the first upper ≥ 100 is 130 at index 1, giving 2
// fixtures. Any t above 130 falls to the curve.
int fixtureCount(const FixtureBand& b, int t, long double x) {
    if (t >= 1) {
        for (std::size_t i = 0; i < b.upper.size() && b.upper[i] > 0; ++i)
            if (t <= b.upper[i]) return static_cast<int>(i + 1);
    }
    return static_cast<int>(ceilInt(b.c * power(x, b.e)));
}

}  // namespace

OfficeFixtureCounts officeFixtureCounts(int roomArea) {
    OfficeFixtureCounts r;
    r.persons = std::max<int>(
        2, static_cast<int>(ceilDiv(16LL * roomArea, 100)));  // 0.16 x area: 25 m2 is 4
    // The fixture curves c x^e are powers: they stay in extended precision.
    const long double x = r.persons * 0.5L;
    // Since persons is at least 2, x is at least 1 and t at least 1, so the table is always
    // consulted first. For example, an area of 100 gives 16 persons, x = 8 and t = 8: 2 women's
    // WCs (8 ≤ 18), and 1 each of men's WCs, urinals, women's basins and men's basins.
    const int t = static_cast<int>(ceilInt(x));
    r.wcWomen = fixtureCount(kWcWomen, t, x);
    r.wcMen = fixtureCount(kWcMen, t, x);
    r.urinals = fixtureCount(kUrinal, t, x);
    r.basinWomen = fixtureCount(kBasinWomen, t, x);
    r.basinMen = fixtureCount(kBasinMen, t, x);
    return r;
}

void SetKiguJutaku(Project& p) {
    GridData& g = p.MutiMOGrid31;
    // Row 0 is left as it stands. Each counted type first grows the grid to r + 2 before writing
    // row r. The final call trims that spare row, leaving only row 0 when no type has a count.
    g.setRowCount(2);
    int r = 0;
    for (int k = 0; k < 10; ++k) {
        const int count = p.SuryoTbl[SuryoYotoSu][k];
        if (count <= 0) continue;
        ++r;
        g.setRowCount(r + 2);
        g.setCell(0, r, kJukoTypeNames[k]);
        g.setCell(1, r, num(count));
        const auto texts = housingFixtureTexts(k);
        for (int c = 2; c <= 8; ++c) g.setCell(c, r, texts[c - 2]);
    }
    g.setRowCount(r + 1);

    // The garden-tap grid always gets exactly one outdoor row, sized from the outline's two sides.
    GridData& taps = p.MutiMOGrid32b;
    taps.setRowCount(2);
    taps.setCell(0, 1, "屋外");
    taps.setCell(1, 1, kKiguGardenTap);
    taps.setCell(2, 1,
                 num(gardenTaps(leadingInt(p.outline.Et_ChoHen), leadingInt(p.outline.Et_TanHen))));
}

void SetKiguJimusho(Project& p) {
    const int U = leadingInt(p.outline.Et_Ukai);
    const int B = leadingInt(p.outline.Et_Gkai);
    const int taps = gardenTaps(leadingInt(p.outline.Et_ChoHen), leadingInt(p.outline.Et_TanHen));
    GridData& g = p.MutiMOGrid33;
    const GridData& floors = p.MutiMOGrid2;
    const FloorCols& fc = floorCols(UseJimusho);
    // Rows are written one-to-one with the floor grid's rows. The fixture counts come from the sum
    // of the floor's three room-group areas.
    g.setRowCount(std::max(1, U + B + 1));
    for (int r = 1; r < floors.rowCount(); ++r) {
        const int m = cellInt(floors, fc.area[0], r) + cellInt(floors, fc.area[1], r) +
                      cellInt(floors, fc.area[2], r);
        const OfficeFixtureCounts n = officeFixtureCounts(m);
        g.setCell(0, r, floors.cell(fc.floor, r));
        g.setCell(1, r, kKiguWesternWC);
        g.setCell(2, r, num(n.wcWomen));
        g.setCell(3, r, num(n.wcMen));
        for (int c = 4; c <= 6; ++c) g.setCell(c, r, "");
        g.setCell(7, r, kKiguUrinal);
        g.setCell(8, r, num(n.urinals));
        g.setCell(9, r, kKiguBasin);
        g.setCell(10, r, num(n.basinWomen));
        g.setCell(11, r, num(n.basinMen));
        g.setCell(14, r, kKiguSlopSink);
        g.setCell(15, r, "1");
        // The first row above the B basement rows is the only one that gets the wheelchair WC and
        // the garden taps.
        const bool firstFloor = r == B + 1;
        if (firstFloor) {
            g.setCell(12, r, kKiguWheelchair);
            g.setCell(13, r, "1");
            g.setCell(16, r, kKiguGardenTap);
            g.setCell(17, r, num(taps));
        } else {
            for (int c : {12, 13, 16, 17}) g.setCell(c, r, "");
        }
        // These texts are rewritten on every row. kt[5] is cleared on basement rows, set on the
        // first floor, and left unchanged on later rows. It therefore ends with the wheelchair
        // text once the first-floor row has been passed.
        auto& kt = p.KyuhaiRec.KiguText;
        kt[1] = kKiguWesternWC;
        kt[2].clear();
        kt[3] = kKiguUrinal;
        kt[4] = kKiguBasin;
        kt[6] = kKiguSlopSink;
        if (r <= B)
            kt[5].clear();
        else if (firstFloor)
            kt[5] = kKiguWheelchair;
    }
    // Totals are recomputed last, so they match the cells just written.
    SumKiguJim(p);
}

// Adds each fixture kind over all rows into KiguSu[1..6], leaving index 0 untouched. Cells that do
// not parse as integers count as 0. Columns 5 and 6 are blanked by SetKiguJimusho, so sum[2] stays
// 0 unless they are edited.
void SumKiguJim(Project& p) {
    const GridData& g = p.MutiMOGrid33;
    std::array<long long, 7> sum{};
    auto v = [&](int c, int r) { return static_cast<long long>(strictIntDef(g.cell(c, r), 0)); };
    for (int r = 1; r < g.rowCount(); ++r) {
        sum[1] += v(2, r) + v(3, r);
        sum[2] += v(5, r) + v(6, r);
        sum[3] += v(8, r);
        sum[4] += v(10, r) + v(11, r);
        sum[5] += v(13, r);
        sum[6] += v(15, r);
    }
    for (int k = 1; k <= 6; ++k) p.KyuhaiRec.KiguSu[k] = num(sum[k]);
}

}  // namespace ravelo
