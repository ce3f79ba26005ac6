// Office floor equipment: lighting, tenant meter and OA-floor outlet panels, and the wiring of the
// office rooms, the other rooms and the common areas, floor by floor; then outlets and site cables.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "core/model/floor_columns.h"
#include "core/model/floor_readers.h"
#include "core/model/floor_values.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/exact.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/rules/denki_takeoff.h"
#include "core/rules/electrical_cells.h"
#include "core/takeoff/denki_takeoff_b.h"

namespace ravelo {

using namespace elec;
using namespace suryo;

namespace {

// Fixture code of a grid cell: the number in its first four characters, blanks ignored.
int fixtureCode(const GridData& g, int col, int row) {
    std::string_view t = g.cell(col, row);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    return catalogueCode(t);
}

// Adds `per` panels of circuit class x into the nine class cells starting at `first` of row `row`:
// up to 4, 8, 16, ..., 64 one panel of that class; 65 to 128 two panels of the class of half the
// size; above 128 panels of the largest class, one per 64.
void addPanelClass(Project& p, int row, int first, std::int64_t x, std::int64_t per) {
    if (x <= 4)
        addQ(p, row, first, per);
    else if (x <= 64)
        addQ(p, row, first + static_cast<int>((x - 1) / 8) + 1, per);
    else if (x <= 128)
        addQ(p, row, first + static_cast<int>((x - 1) / 16) + 1, 2 * per);
    else
        addQ(p, row, first + 8, per * ceilInt(x / 64.0L));
}

// Fixture groups: runs per fixture circuit l and boxes m for p fixtures of one room.
struct Runs {
    std::int64_t l = 0, m = 0;
};
Runs officeRuns(int code, std::int64_t pf, const int div[4][2]) {
    int k;
    if (code == 2011 || code == 2015)
        k = 0;
    else if (code == 2012 || code == 2016 || (code >= 2020 && code <= 2069))
        k = 1;
    else if (code >= 2070 && code <= 2089)
        k = 2;
    else if (code >= 2090 && code <= 2099)
        k = 3;
    else
        return {};
    return {ceilInt(static_cast<long double>(pf) / div[k][0]),
            ceilInt(static_cast<long double>(pf) / div[k][1])};
}

constexpr int kJimushoDiv[4][2] = {{24, 13}, {15, 7}, {9, 4}, {4, 3}};
constexpr int kSonotaDiv[4][2] = {{24, 8}, {15, 4}, {9, 3}, {4, 2}};

// Fan-box column of the fan grids for the use group at Col 2, 8 or 14.
int fanColumn(int Col) {
    return Col == 2 ? 5 : Col == 8 ? 10 : 15;
}

// The parts shared by office rooms and other rooms; `office` selects the office factors.
void countRooms(Project& p, int Row, int Col, std::int64_t n, std::int64_t B, std::int64_t A,
                bool office) {
    if (n <= 0 || A <= 0) return;
    const GridData& g52 = p.MutiMOGrid52;
    const std::int64_t d = cellInt(g52, Col + 4, Row);
    if (d <= 0) return;
    const std::int64_t r = ceilInt(sq(0.5L * A));
    const std::int64_t c = ceilInt(sq(2.0L * B));
    const std::int64_t pf = ceilInt(static_cast<long double>(d) / n);
    const int code = fixtureCode(g52, Col + 3, Row);
    const Runs lm = officeRuns(code, pf, office ? kJimushoDiv : kSonotaDiv);
    if (lm.l > 0) {
        const std::int64_t k = truncInt(sq(pf));
        const std::int64_t w = ceilInt(ceilInt(static_cast<long double>(pf) / k) * r + 2 * r);
        addQ(p, SuryoDento3, 16, 2 * lm.l * n);
        addQ(p, SuryoDento3, 0, (ceilInt(0.5L * pf) + w) * n);
        addQ(p, SuryoDento3, 1, ceilInt(0.5L * sq(2.0L * B)) * lm.l * n);
        addQ(p, SuryoDento3, 1, ceilInt(0.6L * 2 * r * lm.l + 2.5L) * n);
        addQ(p, SuryoDento3, 14, lm.m * n);
    }
    for (const GridData* fan : {&p.MutiMOGrid42, &p.MutiMOGrid44}) {
        const std::int64_t e = cellInt(*fan, fanColumn(Col), Row);
        if (e <= 0) continue;
        const std::int64_t q1 = ceilInt(static_cast<long double>(e) / n);
        std::int64_t t;
        if (office) {
            if (q1 == 1)
                t = ceilInt(0.5L * 2 * r + 0.4L * c + 0.5L * q1);
            else if (q1 <= 3)
                t = ceilInt(0.6L * 2 * r + 0.4L * c + 0.5L * q1);
            else
                t = ceilInt(0.6L * 2 * r * 2 + 0.4L * c + 0.5L * q1);
        } else {
            if (q1 == 1)
                t = ceilInt(0.6L * 2 * r + 0.5L * c + 0.5L * q1);
            else if (q1 <= 3)
                t = ceilInt(0.8L * 2 * r + 0.5L * c + 0.5L * q1);
            else
                t = ceilInt(0.8L * 2 * r * 2 + 0.5L * 2 * r + 0.5L * c + 0.5L * q1);
        }
        addQ(p, SuryoDento3, 4, t * n);
        addQ(p, SuryoDento3, 16, q1 * n);
    }
    const std::int64_t u = ceilInt(A / 30.0L);
    const std::int64_t s =
        office ? ceilInt(0.35L * sq(2.0L * B)) * ceilInt(u / 6.0L) + ceilInt(0.5L * u) +
                     ceilInt(4.0L * r)
               : ceilInt(0.5L * sq(2.0L * B)) * ceilInt(u / 6.0L) + ceilInt(0.5L * u) + 5 * r;
    addQ(p, SuryoDento3, 8, s * n);
    addQ(p, SuryoDento3, 7, ceilInt(s * 1.15L * 3) * n);
    if (!office || p.DenkiRec.TelCon == 2) return;
    const int per = p.DenkiRec.CsuP1;
    const std::int64_t k2 =
        p.DenkiRec.TelCon == 1 && per > 0 ? ceilInt(static_cast<long double>(A) / per) : 0;
    const std::int64_t s2 = A > 10 ? ceilInt(0.245L * A - 0.245L + 1.5L * k2 * 0.2L) +
                                         ceilInt(0.5L * sq(2.0L * B)) * ceilInt(k2 / 4.0L)
                                   : 3 + ceilInt(0.55L * sq(2.0L * B)) * ceilInt(k2 / 4.0L);
    addQ(p, SuryoDento3, 8, s2 * n);
    addQ(p, SuryoDento3, 7, ceilInt(s2 * 1.15L * 3) * n);
}

}  // namespace

void SelFloorBan(Project& p, std::int64_t W, int Rooms, int RoomArea) {
    const TDenkiRec& dr = p.DenkiRec;
    const std::int64_t c = W < 2501 ? 4 : ceilInt(W / 880.0L * 1.25L);
    addPanelClass(p, SuryoLight4, 11, c, 1);

    if (dr.WHM && Rooms > 0) {
        const std::int64_t ch = Rooms;
        if (ch <= 2)
            addQ(p, SuryoLight5, 11, 1);
        else if (ch <= 4)
            addQ(p, SuryoLight5, 12, 1);
        else if (ch <= 6)
            addQ(p, SuryoLight5, 13, 1);
        else if (ch <= 10)
            addQ(p, SuryoLight5, 14, 1);
        else if (ch <= 20)
            addQ(p, SuryoLight5, 15, 1);
        else if (ch <= 30)
            addQ(p, SuryoLight5, 16, 1);
        else if (ch <= 40)
            addQ(p, SuryoLight5, 17, 1);
        else if (ch <= 60)
            addQ(p, SuryoLight5, 16, 2);
        else if (ch <= 80)
            addQ(p, SuryoLight5, 17, 2);
        else
            addQ(p, SuryoLight5, 11, ceilInt(ch / 40.0L));
    }

    if (dr.TelCon == 2) {
        const std::int64_t k =
            dr.CsuP2 > 0 ? ceilInt(static_cast<long double>(RoomArea) / dr.CsuP2) : dr.CsuP2;
        const std::int64_t o = std::max<std::int64_t>(ceilInt(k / 4.0L * 1.2L), 4);
        addPanelClass(p, SuryoDento1, 0, o, Rooms);
    }
}

void CountFloorJimusho(Project& p, int Row, int Col, int Rooms, int B, int A) {
    countRooms(p, Row, Col, Rooms, B, A, true);
}

void CountFloorSonota(Project& p, int Row, int Col, int Rooms, int B, int A) {
    countRooms(p, Row, Col, Rooms, B, A, false);
}

void CountFloorKyoyo(Project& p, int Row, int Col, int A, int B) {
    const GridData& g53 = p.MutiMOGrid53;
    const std::int64_t d = cellInt(g53, Col, Row);
    if (A <= 0 || d <= 0) return;
    const std::int64_t r = ceilInt(sq(0.5L * A));
    const std::int64_t c = ceilInt(sq(2.0L * B));
    const int code = fixtureCode(g53, Col - 1, Row);
    std::int64_t l = 0, m = 0;
    if (Col == 2 && code >= 2111 && code <= 2112)
        l = ceilInt(d / 24.0L), m = ceilInt(d / 3.0L);
    else if (Col == 2 && code >= 2113 && code <= 2115)
        l = ceilInt(d / 12.0L), m = ceilInt(d / 3.0L);
    else if (Col == 4 && code >= 2011 && code <= 2029)
        l = ceilInt(d / 12.0L), m = ceilInt(d / 2.0L);
    if (l > 0) {
        const std::int64_t k = truncInt(sq(d));
        const std::int64_t w = ceilInt(ceilInt(static_cast<long double>(d) / k) * r + 2 * r);
        addQ(p, SuryoDento3, 16, 2 * l);
        addQ(p, SuryoDento3, 0, ceilInt(0.5L * d) + w);
        addQ(p, SuryoDento3, 1, ceilInt(0.5L * sq(2.0L * B)) * l + ceilInt(r + 3.5L) * l);
        addQ(p, SuryoDento3, 14, m);
    }
    if (Col == 2) {
        const std::int64_t e = cellInt(p.MutiMOGrid43, 5, Row);
        if (e > 0) {
            addQ(p, SuryoDento3, 4, ceilInt(2 * r + 0.4L * c + 0.5L * e));
            addQ(p, SuryoDento3, 16, e);
        }
    }
    const std::int64_t u = ceilInt(A / 30.0L);
    const std::int64_t s =
        ceilInt(u / 6.0L) * ceilInt(0.4L * sq(2.0L * B)) + ceilInt(0.5L * u) + 2 * r;
    addQ(p, SuryoDento3, 8, s);
    addQ(p, SuryoDento3, 7, ceilInt(s * 1.15L * 3));
}

namespace {

// The largest room count of a use group of a floor for which `count` (the group's take-off with a
// room count) keeps every quantity in range, the quantity table as it stood before: 0 when none
// does.
std::int64_t largestRoomCount(Project& p, std::int64_t rooms,
                              const std::function<void(std::int64_t)>& count) {
    const auto table = p.SuryoTbl;
    auto fits = [&](std::int64_t n) {
        p.SuryoTbl = table;
        try {
            count(n);
            return true;
        } catch (const QuantityOverflow&) {
            return false;
        }
    };
    const std::int64_t largest = largestFitting(0, rooms - 1, fits);  // `rooms` does not fit
    p.SuryoTbl = table;
    return largest;
}

// Takes off the rooms of one use group of a floor. Its quantities grow with the room count and
// the rooms' area: a count too large for the area is named by the floor table's room count of the
// group, with the largest count the floor's areas allow.
void countGroup(Project& p, int row, int u, int rooms,
                const std::function<void(std::int64_t)>& count) {
    const auto table = p.SuryoTbl;
    try {
        count(rooms);
    } catch (const QuantityOverflow&) {
        p.SuryoTbl = table;
        const std::int64_t largest = largestRoomCount(p, rooms, count);
        std::string words = floorQuantityTooLarge(p, floorCols(UseJimusho).count[u], row).what();
        const std::string stop = "。";
        if (words.size() >= stop.size() && words.ends_with(stop))
            words.erase(words.size() - stop.size());
        throw QuantityOverflow(words + " (この階の面積では " + limitText(largest) + " 室まで)。");
    }
}

}  // namespace

void CountFloorKikiJim(Project& p) {
    const TDenkiRec& dr = p.DenkiRec;
    const GridData& g2 = p.MutiMOGrid2;
    const FloorCols& fc = floorCols(UseJimusho);
    // The load of a floor is its floor total times the lighting load per m2: that figure's limit
    // keeps it and the panels it gives in range on every floor the floor table takes.
    const DenkiValueLimit& perM2 = denkiValueLimit(DenkiValue::DenWm2);
    if (dr.DenWm2 > perM2.most) checkDenkiValues(p);
    std::int64_t W = 0;  // a floor without a total keeps the load of the floor before it
    for (int row = 1; row < g2.rowCount(); ++row) {
        const int B = cellInt(g2, fc.total, row);
        if (B > 0) W = roundHalfEven(static_cast<long double>(B) * dr.DenWm2);
        // Each use group is taken off once: as office rooms when its use is an office, as other
        // rooms otherwise.
        int officeRooms[3], otherRooms[3];
        for (int u = 0; u < 3; ++u) {
            const bool office = std::string_view(g2.cell(fc.type[u], row)).starts_with("事務");
            const int rooms = cellInt(g2, fc.count[u], row);
            officeRooms[u] = office ? rooms : 0;
            otherRooms[u] = office ? 0 : rooms;
        }
        int qa = 0;
        const int c = GetFloorRoom(p, row, 1, qa);
        if (c > 0) {
            const int e = static_cast<int>(ceilInt(static_cast<long double>(qa) / c));
            SelFloorBan(p, W, c, e);
            for (int u = 0; u < 3; ++u)
                countGroup(p, row, u, officeRooms[u], [&, u](std::int64_t n) {
                    // The office rooms share the floor's office area: another count of the group
                    // gives each room another share.
                    const std::int64_t rooms = c - officeRooms[u] + n;
                    const int share =
                        n == officeRooms[u] || rooms <= 0
                            ? e
                            : static_cast<int>(ceilInt(static_cast<long double>(qa) / rooms));
                    CountFloorJimusho(p, row, 2 + 6 * u, static_cast<int>(n), B, share);
                });
        }
        int q2 = 0;
        const int c2 = GetFloorRoom(p, row, -1, q2);
        if (c2 > 0) {
            for (int u = 0; u < 3; ++u)
                countGroup(p, row, u, otherRooms[u], [&, u](std::int64_t n) {
                    CountFloorSonota(p, row, 2 + 6 * u, static_cast<int>(n), B, q2);
                });
        }
        const int common = cellInt(g2, fc.common, row);
        if (common > 0) CountFloorKyoyo(p, row, 2, common, B);
        const std::int64_t other =
            static_cast<std::int64_t>(cellInt(g2, fc.plant, row)) + cellInt(g2, fc.outside, row);
        if (other > 0) CountFloorKyoyo(p, row, 4, static_cast<int>(checked(other)), B);
    }

    switch (dr.TelCon) {
        case 0:
            addQ(p, SuryoDento3, 13, dr.CONsu0);
            addQ(p, SuryoDento3, 16, dr.CONsu0);
            break;
        case 1: {
            setQ(p, SuryoDento3, 18, dr.CONsu1);
            static constexpr int kCode[3] = {7301, 7302, 7300};
            if (dr.FLRSiyo >= 0 && dr.FLRSiyo <= 2) setQ(p, SuryoDento3, 19, kCode[dr.FLRSiyo]);
            addQ(p, SuryoDento3, 13, dr.CONsu0);
            addQ(p, SuryoDento3, 16, dr.CONsu0);
            if (dr.FLRSiyo != 2) addQ(p, SuryoDento3, 17, q(p, SuryoDento3, 18));
            break;
        }
        case 2:
            setQ(p, SuryoDento3, 18, dr.CONsu2);
            if (dr.OASiyo == 0)
                setQ(p, SuryoDento3, 19, 7317);
            else if (dr.OASiyo == 1)
                setQ(p, SuryoDento3, 19, 7311);
            addQ(p, SuryoDento3, 13, dr.CONsu0);
            addQ(p, SuryoDento3, 16, dr.CONsu0);
            break;
        default:
            break;
    }

    SiteSideQuantities(p, true);
    addQ(p, SuryoDento3, 16, q(p, SuryoDento3, 13));
}

}  // namespace ravelo
