/*
 * Recomputes the values an opened project derives from others, and reports whether any stored
 * value had to change. For UseJutaku projects, and only when settingCurrent is true, each
 * housing-type grid row gets its count from SuryoTbl. For UseJutaku or UseJimusho projects, each
 * power-list row's total is recomputed and the column sum is stored in DenkiRec.DouYouryou.
 */
#include "core/projectfile/derived_values.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/autoset/mech_rules.h"
#include "core/model/project.h"
#include "core/num/exact.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"

namespace ravelo {

namespace {

// Only rows whose first cell names a known type are touched, and a cell is rewritten only when its
// leading integer differs from the table count.
bool typeCountsDerivedAgain(Project& p) {
    bool changed = false;
    for (GridData Project::*grid : housingTypeGrids()) {
        GridData& g = p.*grid;
        for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
            const int type = housingTypeColumn(g.cell(0, r));
            if (type < 0) continue;
            const std::int32_t count = p.SuryoTbl[SuryoYotoSu][static_cast<std::size_t>(type)];
            if (leadingInt64(g.cell(1, r)) == count) continue;
            g.setCell(1, r, std::to_string(count));
            changed = true;
        }
    }
    return changed;
}

// The power list's figures in millionths of a kW, as its totallers take them.
constexpr std::int64_t kMicroKw = 1'000'000;

bool powerListDerivedAgain(Project& p) {
    GridData& g = p.MutiMOGrid54;
    bool changed = false;
    __int128 sum = 0;
    for (int r = 1; r < g.rowCount(); ++r) {
        // Both factors are in millionths and multiplied in 128 bits. For example, "2.5" gives
        // 2,500,000, and times 4 that is 10,000,000, written as 10.
        const __int128 total = static_cast<__int128>(leadingScaled(g.cell(G54_KW, r), 6)) *
                               leadingInt(g.cell(G54_Su, r));
        if (leadingScaled(g.cell(G54_KWKei, r), 6) != total) {
            g.setCell(G54_KWKei, r, formatGeneral(static_cast<long double>(total) / kMicroKw));
            changed = true;
        }
        // The sum reads the cell back, so it adds the figure as now written.
        sum += leadingScaled(g.cell(G54_KWKei, r), 6);
    }
    const double total = static_cast<double>(static_cast<long double>(sum) / kMicroKw);
    double& stored = p.DenkiRec.DouYouryou;
    // Only a difference that survives roundHalfEven counts as a change.
    if (roundHalfEven(total) != roundHalfEven(stored)) {
        stored = total;
        changed = true;
    }
    return changed;
}

}  // namespace

std::span<GridData Project::*const> housingTypeGrids() {
    static constexpr GridData Project::*kGrids[] = {
        &Project::MutiMOGrid31,
        &Project::MutiMOGrid41,
        &Project::MutiMOGrid51,
        &Project::MutiMOGrid51b,
    };
    return kGrids;
}

int housingTypeColumn(std::string_view type) {
    const auto it = std::find(kJukoTypeNames.begin(), kJukoTypeNames.end(), type);
    return it == kJukoTypeNames.end() ? -1 : static_cast<int>(it - kJukoTypeNames.begin());
}

bool openedValuesDerivedAgain(Project& p, bool settingCurrent) {
    bool changed = false;
    if (settingCurrent && p.use() == UseJutaku) changed = typeCountsDerivedAgain(p);
    if (p.use() == UseJutaku || p.use() == UseJimusho)
        changed = powerListDerivedAgain(p) || changed;
    return changed;
}

}  // namespace ravelo
