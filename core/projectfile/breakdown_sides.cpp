#include "core/projectfile/breakdown_sides.h"

#include <optional>

namespace ravelo {

SideTable trunkFeederSide(const Project& p) {
    const GridData& g = p.MutiMOGrid55;
    SideTable t{kTrunkFeedersSide, {}};
    for (int r = 1; r < g.rowCount(); ++r) t.rows.push_back(g.row(r));
    return t;
}

bool takeTrunkFeeders(const SideTable* side, Project& p) {
    if (!side || side->rows.empty() ||
        side->rows.size() >= static_cast<std::size_t>(GridData::kMaxRows))
        return false;
    GridData& g = p.MutiMOGrid55;
    for (const auto& r : side->rows)
        if (r.size() != static_cast<std::size_t>(g.colCount())) return false;
    // Every cell of the rows kept is written; nothing stays from row n on.
    g.cutRowsAt(static_cast<int>(side->rows.size()) + 1);
    for (std::size_t r = 0; r < side->rows.size(); ++r)
        g.setRow(static_cast<int>(r) + 1, side->rows[r]);
    return true;
}

namespace {

const struct {
    const char* name;
    bool TKyuhai::*item;
} kWorkItems[] = {{"CkEisei", &TKyuhai::CkEisei}, {"CkKyusui", &TKyuhai::CkKyusui}};

}  // namespace

SideTable workItemSide(const Project& p) {
    SideTable t{kWorkItemsSide, {}};
    for (const auto& w : kWorkItems) t.rows.push_back({w.name, p.KyuhaiRec.*w.item ? "1" : "0"});
    return t;
}

bool takeWorkItems(const SideTable* side, Project& p) {
    if (!side) return false;
    std::optional<bool> chosen[std::size(kWorkItems)];
    for (const auto& r : side->rows) {
        if (r.size() != 2 || (r[1] != "0" && r[1] != "1")) return false;
        for (std::size_t i = 0; i < std::size(kWorkItems); ++i)
            if (r[0] == kWorkItems[i].name) {
                if (chosen[i]) return false;
                chosen[i] = r[1] == "1";
            }
    }
    for (const auto& c : chosen)
        if (!c) return false;
    for (std::size_t i = 0; i < std::size(kWorkItems); ++i)
        p.KyuhaiRec.*kWorkItems[i].item = *chosen[i];
    return true;
}

}  // namespace ravelo
