#pragma once
// Small helpers of the electrical setting and take-off for reading and writing grid cells, shared
// by core/autoset, core/takeoff and core/engines. Quantity cells are stored through
// core/rules/quantity_store.h (namespace suryo); the formulas round with core/num/rounding.h.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/grid_data.h"
#include "core/model/grid_readers.h"
#include "core/model/project.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/rules/quantity_store.h"

namespace ravelo::elec {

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

}  // namespace ravelo::elec
