#pragma once
// The work a save keeps, taken whole: what tells whether the project holds work that is not saved.
// Taken when a project is saved, opened or made anew, and again when it would be dropped; the work
// since is unsaved exactly when the two differ, whatever page or step made the change (a step, the
// breakdown page, a generation, the price grids). Merely looking changes nothing in it: which tab
// each step page shows is not counted, nor the quantities table that the take-off fills from the
// steps' values, nor how far the project is set up and whether a breakdown is current (a step
// passed through makes again what the file holds; a breakdown made again differs in its rows, not
// merely in the time its title row says it was made).
#include <string>
#include <vector>

#include "core/model/project.h"
#include "core/tables/table.h"

namespace ravelo {

class TDM1;

struct SavedWork {
    // The project file's items, less the tabs shown and the quantities table (projectWorkImage).
    std::string project;
    // The values of step ① the user typed that a rule replaced (Project::OutlineReplaced): what
    // the cause typed back gives back is kept by a save as the values are.
    std::vector<OutlineReplacement> outlineReplaced;
    std::vector<SideTable> sides;  // what the breakdown files keep beside their rows
    // The working breakdowns' rows, the time of their generation left out.
    std::vector<std::vector<Value>> mechanical, electrical;

    bool operator==(const SavedWork&) const = default;
};

// The work of `p` and the working breakdowns of `dm` as a save would write them now (a breakdown
// row still being edited as storing it leaves it).
SavedWork savedWorkOf(const Project& p, const TDM1& dm);

}  // namespace ravelo
