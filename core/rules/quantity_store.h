#pragma once
// Checked stores into the quantity table SuryoTbl, shared by the mechanical and the electrical
// take-off, the electrical setting and the breakdown engines.
#include <cstdint>
#include <stdexcept>

#include "core/model/project.h"
#include "core/rules/quantity_sources.h"

namespace ravelo::suryo {

// A value beyond the 32-bit range of a quantity cell is an error that ends the run (nothing of a
// run on a copy is committed). checkedCell's QuantityOverflow names the page and field the cell's
// value comes from, as the page shows them for the building use; a count of the electrical rules
// on its way to a cell is named by the step whose entries it is computed from.
inline std::int32_t checked(std::int64_t v) {
    if (v > INT32_MAX || v < INT32_MIN)
        throw std::overflow_error(inputsTooLargeText(SuryoDenkiFirst));
    return static_cast<std::int32_t>(v);
}
inline std::int32_t checkedCell(std::int64_t v, int r, int c, int use) {
    if (v > INT32_MAX || v < INT32_MIN) throw QuantityOverflow(r, c, use);
    return static_cast<std::int32_t>(v);
}
inline void setQ(Project& p, int r, int c, std::int64_t v) {
    p.SuryoTbl.at(r).at(c) = checkedCell(v, r, c, p.use());
}
inline void addQ(Project& p, int r, int c, std::int64_t v) {
    auto& cell = p.SuryoTbl.at(r).at(c);
    cell = checkedCell(static_cast<std::int64_t>(cell) + v, r, c, p.use());
}
inline std::int32_t q(const Project& p, int r, int c) {
    return p.SuryoTbl.at(r).at(c);
}

}  // namespace ravelo::suryo
