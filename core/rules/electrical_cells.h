#pragma once
// Small helpers of the electrical setting and take-off for reading and writing grid cells and
// quantity cells, shared by core/autoset, core/takeoff and core/engines.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/model/grid_data.h"
#include "core/model/grid_readers.h"
#include "core/model/project.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/rules/quantity_sources.h"

namespace ravelo::elec {

// Whole-number roundings of the quantity formulas: up, and to the nearest (ties to even).
inline std::int64_t C(long double x) {
    return ceilInt(x);
}
inline std::int64_t R(long double x) {
    return roundHalfEven(x);
}

// Cell readers of the model (core/model/grid_readers.h) under the names these rules use.
inline std::int32_t cellInt(const GridData& g, int c, int r) {
    return cellCount(g, c, r);
}
inline long double cellFloat(const GridData& g, int c, int r) {
    return cellDecimal(g, c, r);
}
inline std::int32_t textInt(std::string_view t) {
    return leadingInt(t);
}

// Writes a cell, growing the row count when the row lies beyond it.
inline void put(GridData& g, int c, int r, std::string text) {
    if (r >= g.rowCount()) g.setRowCount(r + 1);
    g.setCell(c, r, std::move(text));
}
inline void putInt(GridData& g, int c, int r, std::int64_t v) {
    put(g, c, r, std::to_string(v));
}
inline void putNum(GridData& g, int c, int r, long double v) {
    put(g, c, r, formatGeneral(v));
}

// Checked integer store into a quantity cell: a value beyond the 32-bit range is an error that
// ends the run (nothing of a run on a copy is committed). checkedCell's QuantityOverflow names the
// page and field the cell's value comes from (the mechanical take-off stores through it too); a
// count on its way to a cell is named as a quantity.
inline std::int32_t checked(std::int64_t v) {
    if (v > INT32_MAX || v < INT32_MIN) throw std::overflow_error("数量の値が大きすぎます");
    return static_cast<std::int32_t>(v);
}
inline std::int32_t checkedCell(std::int64_t v, int r, int c) {
    if (v > INT32_MAX || v < INT32_MIN) throw QuantityOverflow(r, c);
    return static_cast<std::int32_t>(v);
}
inline void setQ(Project& p, int r, int c, std::int64_t v) {
    p.SuryoTbl.at(r).at(c) = checkedCell(v, r, c);
}
inline void addQ(Project& p, int r, int c, std::int64_t v) {
    auto& cell = p.SuryoTbl.at(r).at(c);
    cell = checkedCell(static_cast<std::int64_t>(cell) + v, r, c);
}
inline std::int32_t q(const Project& p, int r, int c) {
    return p.SuryoTbl.at(r).at(c);
}

}  // namespace ravelo::elec
