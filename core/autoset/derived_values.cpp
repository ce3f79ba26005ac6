#include "core/autoset/derived_values.h"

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
    return settingCurrent && p.use() == UseJutaku && typeCountsDerivedAgain(p);
}

}  // namespace ravelo
