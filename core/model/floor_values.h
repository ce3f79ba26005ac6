#pragma once
// What the cells of the floor table of step ② take. Every number the table holds flows into the
// floor totals, the automatic setting, the take-off and the breakdown runs, so each number column
// takes only as many digits as every sum and product downstream can carry (the ranges:
// floorCellRange in core/model/value_limits.h). A key or a text beyond that is refused where it is
// typed; a value beyond it that a project file brings is named (page, floor and column) when a run
// would read it.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/model/floor_columns.h"
#include "core/model/value_limits.h"
#include "core/num/number_entry.h"
#include "core/text/stored_text.h"

namespace ravelo {

class GridData;
class Project;

// Why a cell refuses a key or a text: a point in a whole-number column, a second point, a minus,
// a digit too many, a character that cannot belong to a number; a value beyond what keeps the floor
// table within the largest building (TooLarge).
// The reasons are those of every number field (number_entry.h).
using FloorRefusal = NumEditRefusal;

// The largest storey height (in centimetres) and floor total (m2) the table takes.
constexpr std::int64_t kMaxStoreyHeightCm = floorCellRange(FloorCellKind::Height).high;
constexpr int kMaxFloorTotal = static_cast<int>(floorCellRange(FloorCellKind::Total).high);

struct FloorCellLimit {
    int integerDigits = 0;
    int decimals = 0;
};

// The kind of a column of the floor grid of `use` (0 housing, 1 offices), by its role in the table
// of floor_columns.h: the floor label and the use types are Other.
FloorCellKind floorCellKind(int use, int col);
FloorCellLimit floorCellLimit(FloorCellKind kind);

// Why a number column of the floor grid refuses the character `ch` typed into a cell holding
// `cellText`: a minus, a letter, a point in a whole-number column or a second point. Backspace and
// the control keys pass, and so does every key in the other columns, whose own rules apply. Digits
// pass here; how many a cell takes is judged on the text they make (floorTextRefusal). The table
// takes the digits and the point themselves, not their full-width forms; a full-width minus is
// refused as a minus.
FloorRefusal floorKeyRefusal(int use, int col, std::string_view cellText, char32_t ch);

// Why a number column refuses `text` as the new text of a cell holding `oldText` (typed or
// pasted): a character that cannot belong to its number, or more digits before or after the point
// than the column takes. A text that has no more digits than the old one passes, so that a value
// an older project brought can still be shortened.
FloorRefusal floorTextRefusal(int use, int col, std::string_view oldText, std::string_view text);

// The totals of a floor table that its bounds read: the areas counted in the floor totals with the
// penthouse `penthouse` (集計面積), the areas outside the floor area, the dwellings and rooms.
struct FloorTableTotals {
    std::int64_t area = 0;
    std::int64_t outside = 0;
    std::int64_t units = 0;
};
FloorTableTotals floorTableTotals(const GridData& g, int use, std::int64_t penthouse);

// The largest value the number cell (col, row) of the floor grid `g` of `use` takes, the rest of
// the table and the penthouse `penthouse` as they are: its column's range, and no more than keeps
// the table within the largest building (kLargestBuildingM2): an area of a use or a common area
// what leaves the counted areas with the penthouse at most that, an area outside the floor area
// what leaves those areas at most that, a count what leaves the dwellings and rooms at most that.
std::int64_t floorCellMax(const GridData& g, int use, int col, int row, std::int64_t penthouse);
// The largest penthouse area the table takes beside its counted areas (and the field's four
// figures).
std::int64_t penthouseMax(const GridData& g, int use);
constexpr int kPenthouseFieldDigits = 4;
constexpr std::int64_t kPenthouseFieldMax = figures(kPenthouseFieldDigits);

// Why the cell (col, row) of the floor grid `g` of `use`, holding `oldText`, refuses `text` typed
// or pasted into it: floorTextRefusal's reasons, then a value beyond floorCellMax (TooLarge)
// unless it is no larger than the value the cell held (a value a project brought can be lowered).
FloorRefusal floorCellRefusal(const GridData& g, int use, int col, int row,
                              std::string_view oldText, std::string_view text,
                              std::int64_t penthouse);

// What a value beyond floorCellMax says where it is typed, with the total that bounds it and the
// most the cell takes: "値が大きすぎます (集計面積は 30,999 m2 まで: この欄は 1,200 m2 まで)",
// "値が大きすぎます (戸数・室数の合計は 30,999 まで: この欄は 12 まで)".
std::string floorCellTip(int use, int col, std::int64_t most);
// The same for the penthouse field.
std::string penthouseTip(std::int64_t most);
// What a minus typed into a number cell says where it is typed, with its column's range:
// "マイナスは入力できません (0～99.99)".
std::string floorMinusTip(int use, int col);
// What `text`, refused for more figures than its column takes, says: its column's largest value,
// "値が大きすぎます (99.99 まで)", or for too many decimals "小数は 2 桁までしか入力できません".
std::string floorDigitsTip(int use, int col, std::string_view text);

// The first total of the floor table of `use` beyond the largest building, in the words of the
// page: "② 面積概要 の「集計面積 [m2]」の値 31,500 が大きすぎます (30,999 まで)。"; empty when the
// table is within it.
std::string floorTotalsFault(const GridData& g, int use, std::int64_t penthouse);

// The first cell of the floor grid of the project's use, row by row, whose number has more digits
// than its column takes, in the words of the page (the grid's caption of the column): "② 面積概要
// の 2F「面積計 1 [m2]」の値が大きすぎます (99,999 まで)。"; empty when every value is in range.
std::string floorValueFault(const Project& p);
// The same over a floor grid `g` laid out for `use`.
std::string floorValueFault(const GridData& g, int use);

// The first cell of the floor grid `g` of `use`, row by row, that the page would not hold: a
// control character in any cell, a use type that is not an item of its column's list, a number
// cell that is not a number its column takes typed into an empty cell, or one beyond its range;
// in the words of the page ("② 面積概要 の 6F「床面積 合計[m2]」の値 s26 が数値ではありません。").
// Empty when the page holds every cell.
std::string floorTextFault(const GridData& g, int use);

// The error that stops a run reading a floor value beyond its column's range.
class FloorValueTooLarge : public std::overflow_error {
  public:
    explicit FloorValueTooLarge(const std::string& what) : std::overflow_error(what) {}
};

// The error of a run whose figure, made from the value of a floor-grid cell of the project's use,
// leaves its range: "② 面積概要 の 5F「床面積 合計[m2]」から求めた数量が大きすぎます。"
FloorValueTooLarge floorQuantityTooLarge(const Project& p, int col, int row);

// Throws FloorValueTooLarge with floorValueFault's text when a value of the project's floor table
// is out of range, then with floorTotalsFault's when its totals are beyond the largest building.
void checkFloorValues(const Project& p);
// The first of these for the floor grid `g` of `use`: its cells within their columns' ranges.
void checkFloorValues(const GridData& g, int use);

}  // namespace ravelo
