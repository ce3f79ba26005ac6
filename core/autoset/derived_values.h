#pragma once
// What the rules derive from other stored values of a project, derived again from them when the
// project opens, rather than taken from the file: the file stores these values too, and a value
// changed in the file would otherwise be priced beside the values it is derived from.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ravelo {

class GridData;
class Project;

// The housing grids that list the dwelling and room types the floor totals count (the sanitary
// fixtures, the air conditioning, the dwelling lighting and outlets), a type a row, as the
// automatic setting writes them: the type in column 0, its count in column 1.
std::span<GridData Project::*const> housingTypeGrids();
// The column of the floor totals (SuryoTbl row 0) of a type as those grids name it ("4LDK住戸");
// -1 for a text that names none.
int housingTypeColumn(std::string_view type);

// On a project whose values have been checked (project_check.h) and whose floor totals have been
// derived again (floorTableDerivedAgain), derives again as the rules derive them the count of each
// dwelling or room type in the housing grids that list the types (the sanitary fixtures, the air
// conditioning, the dwelling lighting and outlets) from the floor totals, while the automatic
// setting is current (`settingCurrent`; a setting that is due replaces the grids when step ② is
// left). A value is written only where it differs. Returns whether a stored value changed. (The
// power list's totals are derived again by powerListDerivedAgain, core/autoset/electrical.h.)
bool openedValuesDerivedAgain(Project& p, bool settingCurrent);

// What only the mechanical breakdown reads of what the fire-fighting setting derives, derived again
// as the rules derive it: the fire-fighting row of the quantities table (SuryoShoka) from the floor
// table, the outline, the hydrant system and the two work items, while the automatic setting is
// current (`settingCurrent`; the risers and boxes typed on the page do not change it), and the fire
// pump's material code from the pump table by the pump's flow and head (as every selection of the
// pump sets the three together). A value is written only where it differs. Returns whether one
// that a breakdown reads changed: the row while a fire-fighting work item is on, the code while
// the indoor hydrants are.
bool fireValuesDerivedAgain(Project& p, bool settingCurrent);

// An edit of a cell of the floor table as step ② handles it (floorGridSetEditText, which derives
// the floor totals), and a storey height's: the fire-fighting row derived again at once from the
// heights, as the floor totals are. Returns what floorGridSetEditText returns.
std::optional<std::string> floorCellTyped(Project& p, int col, int row, const std::string& text);

}  // namespace ravelo
