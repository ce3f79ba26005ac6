#pragma once
// Small helpers shared by the automatic-setting sources.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/autoset/autoset.h"
#include "core/model/grid_data.h"
#include "core/model/grid_readers.h"
#include "core/num/parse.h"

namespace ravelo::autoset_detail {

// A cell read by its leading integer (a text without one reads as 0).
inline int cellInt(const GridData& g, int col, int row) {
    return cellCount(g, col, row);
}

inline std::string num(std::int64_t v) {
    return std::to_string(v);
}

// An outline value that the rules read with a strict conversion: a text that is not a whole
// number stops the run with a message naming the value.
inline int strictOutlineInt(std::string_view text) {
    if (auto v = strictInt(text)) return *v;
    throw AutosetError("'" + std::string(text) + "' は有効な整数値ではありません｡");
}

}  // namespace ravelo::autoset_detail
