#pragma once
// The limits that depend on other values: typing takes less than a value's limit (value_limits.h)
// where a figure computed from the typed value would pass its own limit. These narrower limits are
// read by the pages as the user types; what they keep is the limits of the figures computed, which
// the breakdown runs and the open read. They are made of the rules that compute those figures.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/grid_data.h"
#include "core/model/records.h"
#include "core/model/value_limits.h"

namespace ravelo {

class Project;

// The largest value typing takes in the electrical page's field `v` of the project `p`: the field's
// limit; a load per m2 what keeps the load it sets, Round(area x w / 1000), within the load's
// limit on the project's legal floor area.
std::int64_t denkiValueMax(const Project& p, DenkiValue v);
// The largest value the electrical page holds in its field `v` of the project `p`: what typing
// takes (denkiValueMax), and a load per m2 as the page and the rules show it beside a load within
// the load's limit, its watts over the area rounded, which can lie one past what typing takes.
std::int64_t denkiValueHeldMax(const Project& p, DenkiValue v);

// The largest value typing takes in the number cell (col, row) of the stored grid `grid`, shown
// by a page as `shown` (its own copy of the grid), the electrical page's fields as `denki` holds
// them (none: the project's), the rest of the project as it stands: the column's limit, and
//   ③ 34 persons and litres a person of a row of the water-use list: what keeps the row's daily
//     use, the list's persons and daily use, the tanks at their shares and the peak flow within
//     their fields;
//   ③ 36 heaters a floor: what keeps the heaters' load within 32 bits and their gas use at the
//     rules' rate within its field (heaterCountMax), and an office's lighting load within its
//     limit;
//   ④ 42, 44 the airflow or load a room: what keeps the group's units (its rooms times the units a
//     room with the least unit of the lists) within their column;
//   ④ 43 toilets, air changes, the airflow a toilet: what keeps the floor's toilet fans (the least
//     fan of the list) within their column;
//   ⑤ 51 fixtures a dwelling or room: what keeps the type's fixtures (its dwellings or rooms
//     times the fixtures of one) within kTypeFixturesMax;
//   ⑤ 52 fixtures of a room group, and the illuminance that counts them anew: what keeps the
//     group's count within its column and the office's lighting load within its limit;
//   ⑤ 54 units: what keeps the row below kPowerRowComputedBelowKw at its unit power, and the
//     power list's total within the power load's limit.
//   ⑤ 55 a feeder's length, current and (offices) branches: what keeps the feeders' cable, each
//     feeder's length times its branches, within kFeederCableMost, and an office feeder's
//     branches within their column.
// -1 for a column without a limit.
std::int64_t gridCellMax(const Project& p, ProjectGrid grid, const GridData& shown, int col,
                         int row, const TDenkiRec* denki = nullptr);

// Why the power list `g54` refuses `text` typed or chosen into its unit power or units of `row`,
// in the words of the tip at the cell: a value that brings the row to kPowerRowComputedBelowKw or
// beyond, named with the units the row's unit power allows ("値が大きすぎます (909 まで)",
// "機器数 181 台には大きすぎます (22 kw は 90 台まで)"); empty when it takes it.
std::string powerListRefusal(const GridData& g54, int col, int row, std::string_view text);

// The power list's pump rows: the supply pump's and the fire pump's. Each takes its pump's power
// as the pump's selection sets it (`pumpKw`: TKyuhai::PumpKw, TKyuhai::XPumpKw), or nothing (0,
// an empty cell): the power list has no other unit power for a pump.
inline constexpr int kSupplyPumpRow = 1;
inline constexpr int kFirePumpRow = 4;
bool pumpRowTakes(double pumpKw, std::string_view unitPower);
// The pump's power of a pump row (as `k` holds its pump), in the words of what step ③ shows of the
// pump (eiseiPumpPowerWords): "③ 消防設備 の 消火ポンプユニット (仕様「認定品 40A 3.7kw」) の出力
// 3.7".
std::string pumpPowerWords(int row, const TKyuhai& k);
// The power of the pump of a pump row: TKyuhai::PumpKw for the supply pump's, TKyuhai::XPumpKw for
// the fire pump's.
double pumpPower(int row, const TKyuhai& k);
// Why a pump row refuses `unitPower` typed or chosen into its unit power (its pump as `k` holds
// it), in the words of the tip at the cell; empty when it takes it (and for any other row).
std::string pumpRowRefusal(int row, const TKyuhai& k, std::string_view unitPower);

// The largest volume (m3) typing takes in a tank's field of step ③ ("SaNmJusui", "SaNmKoka")
// beside the daily use `dailyUse` (m3) shown: a volume typed sets the tank's share of the daily
// use, which later daily uses keep, so it takes at most the share that keeps the volume within its
// field at the largest daily use; a daily use below 1 m3 keeps the share 1, and the field's own
// limit.
std::int64_t tankVolumeMax(std::string_view control, std::int64_t dailyUse);

// The fixtures of a dwelling or room type of the dwelling outline at most: its dwellings or rooms
// times the fixtures of one.
constexpr std::int64_t kTypeFixturesMax = figures(6);

// The lighting load of an office (W) as its trunk feeders take it: the fixtures of its lighting
// list `g52`, its heaters `g36`, its socket outlets (`d`) shared over the floors by area, and 16 W
// a m2 of its other areas. DenKW takes it in kW, rounded up, within kLightingLoadMax.
long long officeLightingWatts(const Project& p, const GridData& g52, const GridData& g36,
                              const TDenkiRec& d);

}  // namespace ravelo
