#pragma once
// The quantities table's cells that hold something, written out so that a test failing on them
// says which cell moved.
#include <string>
#include <vector>

#include "core/model/project.h"

namespace ravelo::test {

// The cells of rows [firstRow, lastRow] and columns [fromCol, toCol] that are not zero, as
// "r,c=v".
inline std::vector<std::string> nonZeroCells(const Project& p, int firstRow, int lastRow,
                                             int fromCol = 0, int toCol = SuryoCols - 1) {
    std::vector<std::string> out;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = fromCol; c <= toCol; ++c)
            if (p.SuryoTbl[r][c] != 0)
                out.push_back(std::to_string(r) + "," + std::to_string(c) + "=" +
                              std::to_string(p.SuryoTbl[r][c]));
    return out;
}

}  // namespace ravelo::test
