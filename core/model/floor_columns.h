#pragma once
// What each column of the floor tables of step ② is, one table per building use (0 housing,
// MutiMOGrid1; 1 offices, MutiMOGrid2): its role (a height, a use's type, count or area, a common
// area, the floor total), its caption, colour and width, its data type, and the hint the status bar
// shows for it. The grids' layout and column attributes, the row totals and change marks, the
// page's number drawing, the cell limits and the messages that name a cell all read it.
#include <cstdint>
#include <span>
#include <string>

#include "core/model/grid_data.h"

namespace ravelo {

// What a column of a floor table holds.
enum class FloorColumnRole {
    Floor,          // the floor label
    StoreyHeight,   // metres, a decimal
    CeilingHeight,  // metres, a decimal (offices)
    UseType,        // the dwelling or room type of a use, from the column's drop list
    UseCount,       // the dwellings or rooms of a use
    UseArea,        // the area of a use
    CommonArea,     // an area of the floor beside its uses, counted in the floor total
    OutsideArea,    // an area of the floor not counted in the floor total
    Total,          // the floor total: the uses' and the common areas
};

// The kinds of value the cells of a floor table take (their limits: floor_values.h).
enum class FloorCellKind { Other, Height, Count, Area, Total };

struct FloorColumn {
    FloorColumnRole role;
    int use;              // 1 to 3 for the columns of a use, else 0
    const char* caption;  // as the grid shows it; ";" breaks it into two lines
    std::uint32_t color;  // kDefaultColor: the grid's own (the label and storey-height columns)
    int width;
    InputDataType dataType;
    HAlign alignment;
    bool editable;
    bool thousands;    // the page draws the figure with thousands separators
    const char* hint;  // the status bar's text for the column
    bool rerun;        // a change runs the later automatic settings again (said in the hint)
};

// The columns of the floor table of `use`, index = grid column; empty for another use.
std::span<const FloorColumn> floorColumns(int use);
// One column, or nullptr outside the table.
const FloorColumn* floorColumn(int use, int col);
// The role of a column; Floor outside the table.
FloorColumnRole floorColumnRole(int use, int col);
// The column of the floor total, and the first column of a role (-1 when there is none).
int floorColumnOf(int use, FloorColumnRole role);

// The kind of value a role takes: heights, counts, areas (of a use, common or not counted) and the
// total; the label and the use types are Other.
FloorCellKind floorCellKindOf(FloorColumnRole role);

// A column as a message names it, in the grid's words: its caption on one line, in quotes
// ("「面積計 1 [m2]」"), led by its use's caption where the same caption heads a column of each use
// ("「用途-2」の「戸数 室数」").
std::string floorColumnName(int use, int col);

// The columns of a floor table by what they hold, drawn from its table above; -1 where the table
// has none. A use's columns are indexed by the use less one (0 to 2), as the loops over the uses
// run. The common areas are the table's CommonArea columns in their order.
struct FloorCols {
    int floor = -1;
    int storeyHeight = -1;
    int ceilingHeight = -1;  // offices
    int type[3] = {-1, -1, -1};
    int count[3] = {-1, -1, -1};
    int area[3] = {-1, -1, -1};
    int common = -1;   // ELV and entrance halls (housing); corridors, halls and toilets (offices)
    int plant = -1;    // machine rooms, stores and pipe shafts (offices)
    int stairs = -1;   // the stairs (offices)
    int outside = -1;  // the area not counted in the floor total
    int total = -1;
};

// The columns of the floor table of `use`: the offices' table for UseJimusho, the housing table
// for any other use, as the project's floor grid is chosen. The floor label and the storey height
// are the same columns in both tables.
const FloorCols& floorCols(int use);

}  // namespace ravelo
