#include "core/autoset/typing_limits.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/autoset/autoset.h"
#include "core/autoset/electrical.h"
#include "core/autoset/kansen.h"
#include "core/autoset/kansen_rules.h"
#include "core/autoset/mech_rules.h"
#include "core/model/floor_columns.h"
#include "core/model/project.h"
#include "core/num/exact.h"
#include "core/num/format.h"
#include "core/num/number_entry.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"

namespace ravelo {

namespace {

std::int64_t columnMost(ProjectGrid grid, int col) {
    const GridValueLimit* l = gridValueLimit(grid, col);
    return l ? l->most : -1;
}

std::int64_t cellNumber(const GridData& g, int col, int row) {
    return leadingInt64(g.cell(col, row));
}

// ---- the lighting load of an office ----------------------------------------------------------

// The outlets at their limit: the lighting load keeps room for whatever outlets are typed.
TDenkiRec withOutletsAtTheirLimit(TDenkiRec d) {
    for (const DenkiValue v : {DenkiValue::CONsu0, DenkiValue::CONsu1, DenkiValue::CONsu2})
        d.*denkiValueLimit(v).field = static_cast<int>(denkiValueLimit(v).most);
    return d;
}

// Whether the office's lighting load, with its outlets at their limit, stays within the lighting
// load's limit.
bool lightingLoadFits(const Project& p, const GridData& g52, const GridData& g36,
                      const TDenkiRec& d) {
    return officeLightingWatts(p, g52, g36, withOutletsAtTheirLimit(d)) <= kLightingLoadMax * 1000;
}

// The largest value up to `most` that `set` may give a cell of the office lighting list or the
// heaters for the lighting load to stay within its limit (the load grows with the value).
template <class Set>
std::int64_t withinLightingLoad(const Project& p, const GridData& g52, const GridData& g36,
                                const TDenkiRec& d, std::int64_t most, Set&& set) {
    GridData l52 = g52, l36 = g36;
    return largestFitting(0, most, [&](std::int64_t v) {
        set(l52, l36, v);
        return lightingLoadFits(p, l52, l36, d);
    });
}

// The fixtures a room of the lighting list's room group `gc` on floor `row` counts with
// illuminance `lux`, times the group's rooms.
std::int64_t groupFixturesAt(const Project& p, const GridData& g52, const LightGroupCols& gc,
                             int row, std::int64_t lux) {
    GridData g = g52;
    g.setCell(gc.lux, row, std::to_string(lux));
    const std::int64_t rooms = std::max<std::int64_t>(cellNumber(g, gc.rooms, row), 0);
    return rooms * CalcShomeiBlock(p, g, g.cell(gc.fixture, row), gc.fixture, row).perRoom;
}

// ---- the water-use list of step ③ ------------------------------------------------------------

// Whether the water-use list `g`, its row `row` computed anew from its persons and litres (the
// other rows as they stand), keeps within their fields the row's daily use, the list's persons and
// daily use, the tanks the daily use sizes at the project's shares, and the peak flow of the daily
// use. Each grows with the row's persons and litres.
bool waterUseFits(const Project& p, const GridData& g, int row) {
    const std::int64_t rowUse =
        dailyUse(static_cast<int>(std::max<std::int64_t>(cellNumber(g, G34_Persons, row), 0)),
                 static_cast<int>(std::max<std::int64_t>(cellNumber(g, G34_Litres, row), 0)));
    if (rowUse > columnMost(&Project::MutiMOGrid34, G34_DailyUse)) return false;
    GridData list = g;
    list.setCell(G34_DailyUse, row, std::to_string(rowUse));
    // The list as the water supply sizes it (the head is not wanted here).
    const KyusuiSizing s = kyusuiSizing(p.use(), 0, list, p.JusuiRitu, p.KokaRitu, 0, 0);
    auto most = [](EiseiValue v) { return eiseiValueLimit(v).most; };
    return s.persons <= most(EiseiValue::Ninzu) && s.dailyUse <= most(EiseiValue::Suiryo) &&
           s.jusuiRyo <= most(EiseiValue::JusuiRyo) && s.kokaRyo <= most(EiseiValue::KokaRyo) &&
           roundHalfEven(s.flow) <= most(EiseiValue::Yosui);
}

// ---- the power list ----------------------------------------------------------------------------

constexpr std::int64_t kMicroKw = 1'000'000;

// The most units of `unitMicroKw` a row of the power list takes: their power below
// kPowerRowComputedBelowKw.
std::int64_t powerUnitsBelowComputedBound(std::int64_t unitMicroKw) {
    return (kPowerRowComputedBelowKw * kMicroKw - 1) / unitMicroKw;
}

// ---- the trunk feeders ------------------------------------------------------------------------

// The cable a feeder of `branches` branches of `length` m lays.
std::int64_t feederCable(std::int64_t length, std::int64_t branches) {
    return std::clamp<std::int64_t>(length, 0, columnMost(&Project::MutiMOGrid55, G55_Len)) *
           std::clamp<std::int64_t>(branches, 1, columnMost(&Project::MutiMOGrid55, G55_Keito));
}

// A feeder's length, current or branches typed: what keeps the feeders' cable within
// kFeederCableMost, and an office feeder's branches within their column.
std::int64_t trunkFeederCellMax(const GridData& g, int col, int row, bool office,
                                std::int64_t own) {
    // What the feeders' cable leaves the feeder of `row`.
    const std::int64_t room = std::max<std::int64_t>(kFeederCableMost - feedersCable(g, row), 0);
    const std::int64_t length = cellNumber(g, G55_Len, row);
    const std::int64_t before = std::max<std::int64_t>(cellNumber(g, G55_Keito, row), 1);
    const std::int64_t branchesMost = columnMost(&Project::MutiMOGrid55, G55_Keito);
    // Whether the feeder laid in `branches` keeps within both.
    auto fits = [&](std::int64_t branches) {
        return branches <= branchesMost && feederCable(length, branches) <= room;
    };
    switch (col) {
        case G55_Len:
            return std::min(own, room / before);
        case G55_Amp:
            // A housing feeder's current is its whole, laid in as many branches as it needs; an
            // office feeder's is one of its branches', laid again in as many as it needs.
            return largestFitting(0, own, [&](std::int64_t v) {
                return fits((office ? before : 1) * SplitFeeder(static_cast<int>(v)).branches);
            });
        case G55_Keito: {
            if (!office) return own;
            const int kind = GetKansenKind(g.cell(G55_Name, row));
            const int load = static_cast<int>(cellNumber(g, G55_Men, row));
            // The branches a count gives need not grow with it: the count takes up to the first
            // that would not keep within, so that every count below it keeps within too.
            std::int64_t v = 0;
            while (v < own && fits(TypedFeederBranches(kind, load, static_cast<int>(before),
                                                       static_cast<int>(v + 1))
                                       .branches))
                ++v;
            return v;
        }
        default:
            return own;
    }
}

// ---- the cells ---------------------------------------------------------------------------------

// ④: the airflow or load a room, toilets, air changes and the airflow a toilet.
std::int64_t airConditioningCellMax(const Project& p, ProjectGrid grid, const GridData& g, int col,
                                    int row, std::int64_t own) {
    const int group = roomGroupOf(col);
    if ((grid == &Project::MutiMOGrid42 || grid == &Project::MutiMOGrid44) && group >= 0 &&
        col == roomGroupCols(group).perRoom) {
        const RoomGroupCols gc = roomGroupCols(group);
        const std::int64_t rooms = cellNumber(g, gc.rooms, row);
        const std::int64_t unitsMost = columnMost(grid, gc.units);
        if (rooms <= 0) return own;
        if (grid == &Project::MutiMOGrid42)
            // rooms x Ceil(q / capacity) stays within the units when Ceil(q / least) does.
            return std::min(own, kLeastFanCapacity * (unitsMost / rooms));
        // rooms x Ceil(a x w / capacity / 0.85), a the area a room of the floor table's group.
        const FloorCols& fc = floorCols(UseJimusho);
        const std::int64_t floorRooms = cellNumber(p.MutiMOGrid2, fc.count[group], row);
        const std::int64_t area = cellNumber(p.MutiMOGrid2, fc.area[group], row);
        if (floorRooms <= 0 || area <= 0) return own;
        const std::int64_t a = (area + floorRooms - 1) / floorRooms;
        return std::min(own,
                        kLeastACCapacity * kACCapacityUsePercent / 100 * (unitsMost / rooms) / a);
    }
    if (grid != &Project::MutiMOGrid43) return own;
    // Toilets t, air changes n, airflow q, fans Ceil(q / capacity) x t.
    const std::int64_t fansMost = columnMost(grid, G43_Fans);
    const std::int64_t airflowMost = columnMost(grid, G43_Airflow);
    auto fits = [&](std::int64_t t, std::int64_t q) {
        return q <= airflowMost && ceilDiv(q, kLeastWCFanCapacity) * t <= fansMost;
    };
    const long double area = toiletArea(p.MutiMOGrid33, row);
    const std::int64_t t = cellNumber(g, G43_Toilets, row), n = cellNumber(g, G43_Changes, row);
    switch (col) {
        case G43_Airflow:
            return t > 0 ? std::min(own, kLeastWCFanCapacity * (fansMost / t)) : own;
        case G43_Toilets:
            // An edit of the toilets sets the airflow from the air changes, when both are above 0.
            for (std::int64_t v = own; v >= 1; --v)
                if (fits(v, n > 0 ? toiletAirflow(area, n, v) : cellNumber(g, G43_Airflow, row)))
                    return v;
            return 0;
        case G43_Changes:
            if (t <= 0) return own;
            return largestFitting(0, own, [&](std::int64_t v) {
                return v == 0 || fits(t, toiletAirflow(area, v, t));
            });
        default:
            return own;
    }
}

}  // namespace

std::int64_t tankVolumeMax(std::string_view control, std::int64_t dailyUse) {
    const std::int64_t most = eiseiFieldMax(control);
    if (dailyUse < 1) return most;
    return std::min(most, most * dailyUse / eiseiValueLimit(EiseiValue::Suiryo).most);
}

long long officeLightingWatts(const Project& p, const GridData& g52, const GridData& g36,
                              const TDenkiRec& d) {
    KansenJimInput in = kansenJimFloors(p, g52);
    for (std::size_t r = 0; r < in.floors.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        in.floors[r].heater = g36.cell(G36_Heater, row);
        in.floors[r].heaters = static_cast<int>(std::clamp<std::int64_t>(
            cellNumber(g36, G36_Count, row), 0, columnMost(&Project::MutiMOGrid36, G36_Count)));
    }
    kansenJimLoadsFrom(in, d);
    return KansenJimFloorLoads(in).totalLighting;
}

std::int64_t denkiValueMax(const Project& p, DenkiValue v) {
    const std::int64_t most = denkiValueLimit(v).most;
    const bool perM2 = v == DenkiValue::DenWm2 || v == DenkiValue::DouWm2;
    if (!perM2) return most;
    const std::int64_t area = leadingInt(p.outline.Et_HoMen);
    if (area <= 0) return most;
    // A load per m2 typed sets the load Round(area x w / 1000), whose own figure per m2 the page
    // then shows: it takes what keeps that load within its limit.
    const std::int64_t loadMost =
        denkiValueLimit(v == DenkiValue::DenWm2 ? DenkiValue::DenKW : DenkiValue::DouKW).most;
    return largestFitting(0, most,
                          [&](std::int64_t w) { return roundDiv(area * w, 1000) <= loadMost; });
}

std::int64_t denkiValueHeldMax(const Project& p, DenkiValue v) {
    const std::int64_t typed = denkiValueMax(p, v);
    const std::int64_t area = leadingInt(p.outline.Et_HoMen);
    if ((v != DenkiValue::DenWm2 && v != DenkiValue::DouWm2) || area <= 0) return typed;
    // A load rounds to whole kW: its watts lie below half a kW past it.
    const std::int64_t loadMost =
        denkiValueLimit(v == DenkiValue::DenWm2 ? DenkiValue::DenKW : DenkiValue::DouKW).most;
    return std::clamp(ceilDiv(loadMost * 1000 + 499, area), typed, denkiValueLimit(v).most);
}

std::int64_t gridCellMax(const Project& p, ProjectGrid grid, const GridData& shown, int col,
                         int row, const TDenkiRec* denki) {
    std::int64_t own = columnMost(grid, col);
    if (own < 0 || row < 1) return own;
    const TDenkiRec& d = denki ? *denki : p.DenkiRec;
    const bool office = p.use() == UseJimusho;
    if (grid == &Project::MutiMOGrid41 || grid == &Project::MutiMOGrid42 ||
        grid == &Project::MutiMOGrid43 || grid == &Project::MutiMOGrid44)
        return airConditioningCellMax(p, grid, shown, col, row, own);
    if (grid == &Project::MutiMOGrid34 && (col == G34_Persons || col == G34_Litres))
        return largestFitting(0, own, [&](std::int64_t v) {
            GridData g = shown;
            g.setCell(col, row, std::to_string(v));
            return waterUseFits(p, g, row);
        });
    if (grid == &Project::MutiMOGrid36 && col == G36_Count) {
        std::int64_t most = heaterCountMax(p, shown, row, own);
        if (office)
            most = withinLightingLoad(p, p.MutiMOGrid52, shown, d, most,
                                      [row](GridData&, GridData& g36, std::int64_t v) {
                                          g36.setCell(G36_Count, row, std::to_string(v));
                                      });
        return most;
    }
    if (grid == &Project::MutiMOGrid51 && (col == G51_Units || col == G51_Units2)) {
        // The fixtures of one dwelling or room, times the type's dwellings or rooms.
        const std::int64_t units = cellNumber(shown, G51_Count, row);
        return units > 0 ? std::min(own, kTypeFixturesMax / units) : own;
    }
    if (grid == &Project::MutiMOGrid52 && office && lightGroupOf(col) >= 0) {
        const LightGroupCols gc = lightGroupCols(lightGroupOf(col));
        if (col == gc.fixtures)
            return withinLightingLoad(p, shown, p.MutiMOGrid36, d, own,
                                      [row, col](GridData& g52, GridData&, std::int64_t v) {
                                          g52.setCell(col, row, std::to_string(v));
                                      });
        if (col == gc.lux) {  // the illuminance counts the group's fixtures anew
            const std::int64_t fixturesMost = columnMost(grid, gc.fixtures);
            return largestFitting(0, own, [&](std::int64_t lux) {
                const std::int64_t n = groupFixturesAt(p, shown, gc, row, lux);
                if (n > fixturesMost) return false;
                GridData g52 = shown;
                g52.setCell(gc.fixtures, row, std::to_string(n));
                return lightingLoadFits(p, g52, p.MutiMOGrid36, d);
            });
        }
        return own;
    }
    if (grid == &Project::MutiMOGrid81 || grid == &Project::MutiMOGrid82)
        return gridCellMost(grid, shown, col, row);
    if (grid == &Project::MutiMOGrid55) return trunkFeederCellMax(shown, col, row, office, own);
    if (grid == &Project::MutiMOGrid54 && col == G54_Su) {
        const std::int64_t unit = leadingScaled(shown.cell(G54_KW, row), 6);
        if (unit <= 0) return own;
        own = std::min(own, powerUnitsBelowComputedBound(unit));
        // The list's total rounds to the power load: it stays below half a kW past the load's
        // limit.
        __int128 room = static_cast<__int128>(denkiValueLimit(DenkiValue::DouKW).most) * kMicroKw +
                        kMicroKw / 2 - 1;
        for (int r = 1; r < shown.rowCount(); ++r)
            if (r != row)
                room -= static_cast<__int128>(leadingScaled(shown.cell(G54_KW, r), 6)) *
                        cellNumber(shown, G54_Su, r);
        if (room <= 0) return 0;
        return std::min<std::int64_t>(own, static_cast<std::int64_t>(room / unit));
    }
    return own;
}

std::string powerListRefusal(const GridData& g54, int col, int row, std::string_view text) {
    if (row < 1 || (col != G54_KW && col != G54_Su)) return {};
    const std::int64_t unit =
        leadingScaled(col == G54_KW ? text : std::string_view(g54.cell(G54_KW, row)), 6);
    const std::int64_t units = leadingInt64(col == G54_Su ? text : g54.cell(G54_Su, row));
    if (unit <= 0 || units <= 0 ||
        static_cast<__int128>(unit) * units <
            static_cast<__int128>(kPowerRowComputedBelowKw) * kMicroKw)
        return {};
    const std::int64_t most = powerUnitsBelowComputedBound(unit);
    if (col == G54_Su) return numEditRefusalText(NumEditRefusal::TooLarge, most);
    std::string kw(text);
    kw.erase(0, kw.find_first_not_of(' '));
    kw.erase(kw.find_last_not_of(' ') + 1);
    return "機器数 " + limitText(units) + " 台には大きすぎます (" + kw + " kw は " +
           limitText(most) + " 台まで)";
}

bool pumpRowTakes(double pumpKw, std::string_view unitPower) {
    const std::size_t first = unitPower.find_first_not_of(' ');
    if (first == std::string_view::npos) return true;
    unitPower = unitPower.substr(first, unitPower.find_last_not_of(' ') - first + 1);
    if (!strictFloat(unitPower)) return false;
    const std::int64_t microKw = leadingScaled(unitPower, 6);
    return microKw == 0 || microKw == leadingScaled(formatGeneral(pumpKw), 6);
}

namespace {
// The power of the pump of a pump row, in the table of step ③'s pump powers.
EiseiDecimal pumpPowerOf(int row) {
    return row == kFirePumpRow ? EiseiDecimal::XPumpKw : EiseiDecimal::PumpKw;
}
}  // namespace

std::string pumpPowerWords(int row, const TKyuhai& k) {
    return eiseiPumpPowerWords(pumpPowerOf(row), k);
}

double pumpPower(int row, const TKyuhai& k) {
    return k.*eiseiDecimalField(pumpPowerOf(row)).field;
}

std::string pumpRowRefusal(int row, const TKyuhai& k, std::string_view unitPower) {
    if ((row != kSupplyPumpRow && row != kFirePumpRow) ||
        pumpRowTakes(pumpPower(row, k), unitPower))
        return {};
    return "この行の電気容量は " + pumpPowerWords(row, k) + " (又は 0) です";
}

}  // namespace ravelo
