#include "core/model/grid_readers.h"

#include <algorithm>

#include "core/model/floor_columns.h"
#include "core/model/floor_values.h"
#include "core/model/project.h"
#include "core/num/exact.h"
#include "core/num/parse.h"
#include "core/text/cp932.h"

namespace ravelo {

int cellCount(const GridData& g, int col, int row) {
    return leadingInt(g.cell(col, row));
}
long double cellDecimal(const GridData& g, int col, int row) {
    return leadingFloat(g.cell(col, row));
}
std::int64_t cellScaled(const GridData& g, int col, int row, int decimals) {
    return leadingScaled(g.cell(col, row), decimals);
}
int cellCatalogueCode(const GridData& g, int col, int row) {
    return catalogueCode(g.cell(col, row));
}

const GridData& floorGrid(const Project& p) {
    return p.use() == UseJimusho ? p.MutiMOGrid2 : p.MutiMOGrid1;
}
int floorRowCount(const Project& p) {
    return std::max(0, floorGrid(p).rowCount() - 1);
}

namespace {
// The storey height's column, the same in both floor tables.
int storeyHeightCol() {
    return floorCols(UseJutaku).storeyHeight;
}
}  // namespace

// A storey height beyond what the floor table takes (a project file can bring one; a run that
// would read it names it first) is read as the nearest height the table takes, so that what the
// pages work out from it stays in range.
std::int64_t storeyHeightCm(const GridData& floors, int row) {
    return std::clamp(cellScaled(floors, storeyHeightCol(), row, 2), -kMaxStoreyHeightCm,
                      kMaxStoreyHeightCm);
}
std::int64_t storeyHeightCm(const Project& p, int row) {
    return storeyHeightCm(floorGrid(p), row);
}
std::int64_t storeyHeightsCm(const GridData& floors, int fromRow, int toRow) {
    std::int64_t sum = 0;
    for (int r = fromRow; r <= toRow; ++r) sum += storeyHeightCm(floors, r);
    return sum;
}
long double storeyHeight(const GridData& floors, int row) {
    const long double most = static_cast<long double>(kMaxStoreyHeightCm) / 100;
    return std::clamp(cellDecimal(floors, storeyHeightCol(), row), -most, most);
}
int storeyHeightMetres(const GridData& floors, int row) {
    return cellCount(floors, storeyHeightCol(), row);
}

int floorArea(const Project& p, int row) {
    return cellCount(floorGrid(p), floorCols(p.use()).total, row);
}

int floorDwellings(const Project& p, int row, int* area) {
    // Summed wide and held to the 32-bit range: a hidden grid of another use is never checked.
    std::int64_t dwellings = 0, total = 0;
    const GridData& g = p.MutiMOGrid1;
    const FloorCols& fc = floorCols(UseJutaku);
    for (int u = 0; u < 3; ++u) {
        const std::size_t pos =
            bytePos(g.cell(fc.type[u], row), "5LDK住戸4LDK住戸3LDK住戸2LDK住戸1LDK住戸1K住戸管理");
        if (pos >= 1 && pos <= 42) {
            dwellings += cellCount(g, fc.count[u], row);
            total += cellCount(g, fc.area[u], row);
        }
    }
    if (area) *area = clampInt32(total);
    return clampInt32(dwellings);
}

int typeUnits(const Project& p, int row) {
    return cellCount(p.MutiMOGrid51b, G51b_Kosu, row);
}

int contractAmps(std::string_view text) {
    const std::size_t pos = bytePos(byteCopy(text, 1, 2), "20304050607K8K9K1011121314");
    if (pos >= 1 && pos <= 25 && pos % 2 == 1) return static_cast<int>(20 + (pos - 1) / 2 * 10);
    return 0;
}

int typeContractAmps(const Project& p, int row) {
    return contractAmps(p.MutiMOGrid51b.cell(G51b_Amp, row));
}

std::int64_t typeMidnightTenths(const Project& p, int row) {
    return cellScaled(p.MutiMOGrid51b, G51b_Sinya, row, 1);
}

std::int64_t powerUnitMicroKw(const Project& p, int row) {
    return cellScaled(p.MutiMOGrid54, G54_KW, row, 6);
}
int powerUnits(const Project& p, int row) {
    return cellCount(p.MutiMOGrid54, G54_Su, row);
}
std::int64_t powerTotalWatts(const Project& p, int row) {
    return cellScaled(p.MutiMOGrid54, G54_KWKei, row, 3);
}

}  // namespace ravelo
