/*
 * Keeps a snapshot for each discipline of the price grid, the stored material rows and the picture
 * rows, along with both breakdown flags. follow compares the current state with that snapshot and
 * clears the flag of a discipline whose materials changed, or restores the saved flag otherwise.
 * Until take has run, follow and left report no difference and leave the flags alone.
 */
#include "core/model/materials_shown.h"

#include "core/model/project.h"
#include "core/tables/data_module.h"

namespace ravelo {

namespace {

// The stored rows of `t` as storing a pending edit would leave them, every field but the picture.
std::vector<std::vector<Value>> rowsOf(const Table& t) {
    std::vector<std::vector<Value>> rows;
    // An inactive table reads as having no rows.
    if (!t.active()) return rows;
    std::vector<int> fields;
    for (int f = 0; f < t.fieldCount(); ++f) {
        const FieldDef& d = t.fieldDefs()[static_cast<std::size_t>(f)];
        // Calculated and blob fields are left out of the snapshot.
        if (!d.calculated && d.type != FieldType::Blob) fields.push_back(f);
    }
    for (Table::StoredViewRow& r : t.viewOnceStored(fields).rows)
        rows.push_back(std::move(r.values));
    return rows;
}

}  // namespace

MaterialsShown::Read MaterialsShown::readOf(const Project& p, TDM1& dm, int discipline) {
    // Discipline 1 is electrical; any other value reads the mechanical grid and tables.
    const bool electrical = discipline == 1;
    return {electrical ? p.MutiMOGrid82 : p.MutiMOGrid81,
            rowsOf(electrical ? dm.DSetZaiE : dm.DSetZaiM),
            rowsOf(electrical ? dm.DSetEGazo : dm.DSetGazo)};
}

void MaterialsShown::take(const Project& p, TDM1& dm) {
    for (int d = 0; d < 2; ++d) shown_[static_cast<std::size_t>(d)] = readOf(p, dm, d);
    flags_ = {p.UchiPiFlag, p.UchiDenFlag};
    taken_ = true;
}

std::array<bool, 2> MaterialsShown::follow(Project& p, TDM1& dm) const {
    std::array<bool, 2> differ{};
    if (!taken_) return differ;
    for (int d = 0; d < 2; ++d) {
        const auto i = static_cast<std::size_t>(d);
        const Read now = readOf(p, dm, d);
        differ[i] = !(now == shown_[i]);
        (d == 0 ? p.UchiPiFlag : p.UchiDenFlag) = differ[i] ? 0 : flags_[i];
    }
    return differ;
}

std::array<bool, 2> MaterialsShown::left(Project& p, TDM1& dm) {
    const std::array<bool, 2> differ = follow(p, dm);
    *this = MaterialsShown();
    return differ;
}

}  // namespace ravelo
