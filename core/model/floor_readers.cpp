#include "core/model/floor_readers.h"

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
    for (int u = 0; u < 3; ++u) {
        const int tc = 3 + 3 * u;
        const int pos = static_cast<int>(
            bytePos(byteCopy(g.cell(tc, Row), 1, 4), "事務会議応接更衣休憩管理店舗"));
        if (pos == Kind || Kind == 0 || (Kind == -1 && pos != 1)) {
            rooms += leadingInt(g.cell(tc + 1, Row));
            area += leadingInt(g.cell(tc + 2, Row));
        }
    }
    Area = clampInt32(area);
    return clampInt32(rooms);
}

int GetFloorNinzu(const Project& p, int Row, int& Area) {
    Area = leadingInt(p.MutiMOGrid2.cell(16, Row));
    // Ceil(area x 0.66 x 0.2), exactly: 250 m2 is 33 persons.
    return static_cast<int>(ceilDiv(static_cast<std::int64_t>(Area) * 132, 1000));
}

}  // namespace ravelo
