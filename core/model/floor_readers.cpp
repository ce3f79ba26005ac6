#include "core/model/floor_readers.h"

#include "core/model/floor_columns.h"
#include "core/model/grid_readers.h"
#include "core/model/project.h"
#include "core/num/exact.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/text/cp932.h"

namespace ravelo {

int GetFloorJuko(const Project& p, int Row, int& Area) {
    return floorDwellings(p, Row, &Area);
}

int GetFloorRoom(const Project& p, int Row, int Kind, int& Area) {
    // Summed wide and held to the 32-bit range: a hidden grid of another use is never checked.
    std::int64_t rooms = 0, area = 0;
    const GridData& g = p.MutiMOGrid2;
    const FloorCols& fc = floorCols(UseJimusho);
    for (int u = 0; u < 3; ++u) {
        const int pos = static_cast<int>(
            bytePos(byteCopy(g.cell(fc.type[u], Row), 1, 4), "事務会議応接更衣休憩管理店舗"));
        if (pos == Kind || Kind == 0 || (Kind == -1 && pos != 1)) {
            rooms += leadingInt(g.cell(fc.count[u], Row));
            area += leadingInt(g.cell(fc.area[u], Row));
        }
    }
    Area = clampInt32(area);
    return clampInt32(rooms);
}

int GetFloorNinzu(const Project& p, int Row, int& Area) {
    Area = leadingInt(p.MutiMOGrid2.cell(floorCols(UseJimusho).total, Row));
    // Ceil(area x 0.66 x 0.2), exactly: 250 m2 is 33 persons.
    return static_cast<int>(ceilDiv(static_cast<std::int64_t>(Area) * 132, 1000));
}

}  // namespace ravelo
