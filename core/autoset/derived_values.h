#pragma once
// What the rules derive from other stored values of a project, derived again from them when the
// project opens, rather than taken from the file: the file stores these values too, and a value
// changed in the file would otherwise be priced beside the values it is derived from.
#include <span>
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

}  // namespace ravelo
