#pragma once
// The number columns of a step page's grid sized to what they can hold: a column of the stored grid
// whose values have a bound (core/model/value_limits.h) is as wide as the widest value its range
// allows, as the grid draws it (its digits, with a minus only where the range goes below 0, 5 px in
// from either side), and as its caption. A
// figure with decimals wider than that is drawn as "#" with the figure in its tooltip.
#include <cstdint>

#include "core/model/value_limits.h"

namespace ravelo {
class TMutiMOStringGrid;
}

namespace ravelo::gui {

// Sets the width of every column of `g` (a page grid that shows the project's grid `grid`) that has
// a bound, from that bound and the column's caption in the grid's fonts; the other columns, and a
// column the page hides (two pixels wide), keep theirs.
void fitBoundColumns(TMutiMOStringGrid& g, ProjectGrid grid);

}  // namespace ravelo::gui
