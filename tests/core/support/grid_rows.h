#pragma once
// A row of a grid found by what one of its cells holds.
#include <string>

#include "core/model/grid_data.h"

namespace ravelo::test {

// The first row below the title row whose cell in column `col` is `text`, or -1.
inline int rowOf(const GridData& g, int col, const std::string& text) {
    for (int r = 1; r < g.rowCount(); ++r)
        if (g.cell(col, r) == text) return r;
    return -1;
}

// Sets the cell of column `col` to `text` on the row rowOf(g, keyCol, key) finds: false when no row
// reads `key`.
[[nodiscard]] inline bool setCellOf(GridData& g, int keyCol, const std::string& key, int col,
                                    const std::string& text) {
    const int row = rowOf(g, keyCol, key);
    if (row < 0) return false;
    g.setCell(col, row, text);
    return true;
}

}  // namespace ravelo::test
