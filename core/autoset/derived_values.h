#pragma once
// What the rules derive from other stored values of a project, derived again from them when the
// project opens, rather than taken from the file: the file stores these values too, and a value
// changed in the file would otherwise be priced beside the values it is derived from.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/model/outline_steps.h"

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

// The pumps as their selections set them, and what only the mechanical breakdown reads of what the
// fire-fighting setting derives, derived again as the rules derive them: the fire-fighting row of
// the quantities table (SuryoShoka) from the floor table, the outline, the hydrant system and the
// two work items (the risers and boxes typed on the page do not change it); the fire pump's code,
// bore and power from the pump table by the pump's flow and head, and the supply pump's bore, power
// and units from its table by the supply method, head and flow (as every selection of a pump sets
// them together). Every value the row and the pumps are derived from is typed on a page that
// derives them at once (floorCellTyped, outlineFieldTyped, the sanitary page's choices), so a
// project whose values agree changes nothing here. A value is written only where it differs.
// Returns whether one that the mechanical breakdown reads changed: the row while a fire-fighting
// work item is on, the fire pump's code while the indoor hydrants are. While the automatic setting
// is not current (`settingCurrent` false), a pump that no selection has set stays unset.
bool fireValuesDerivedAgain(Project& p, bool settingCurrent = true);

// Every feeder of the trunk-feeder list, and of the list as the rules made it (feedersMadeOf),
// shows the drop it has as it stands (feederDropsAsTheRowsStand): a dwelling line's drop follows
// the average storey height of the floor table, whether or not the automatic setting runs again.
void feederDropsFollowed(Project& p);

// An edit of a cell of the floor table as step ② handles it (floorGridSetEditText, which derives
// the floor totals), with the fire-fighting row derived again at once from the floor areas and
// heights, as the floor totals are, and the feeders' drops with them (feederDropsFollowed).
// Returns what floorGridSetEditText returns.
std::optional<std::string> floorCellTyped(Project& p, int col, int row, const std::string& text);

// A field of step ① left holding `text`, as outlineFieldExit handles it, with the fire-fighting row
// derived again at once from the short side (which the long side derives), the floors and the
// legal floor area it reads, and the feeders' drops. Returns what outlineFieldExit returns.
FieldExit outlineFieldTyped(Project& p, OutlineField f, const std::string& text);
// A value the user typed given back (one of outlineValuesTypedBack), as outlineFieldTyped takes it
// but for the values the user typed into the fields derived from it, which stay as typed.
FieldExit outlineValueTypedBack(Project& p, const OutlineReplacement::Part& part);

}  // namespace ravelo
