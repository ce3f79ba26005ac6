#include "core/projectfile/saved_work.h"

#include "core/projectfile/breakdown_sides.h"
#include "core/projectfile/project_file.h"
#include "core/tables/data_module.h"

namespace ravelo {

SavedWork savedWorkOf(const Project& p, const TDM1& dm) {
    SavedWork w;
    // Which tab each step page shows (and comes back on) is where the user looked, and the
    // quantities table is filled anew from the values of the steps whenever a page or a run needs
    // it: neither is work of the user's (projectWorkImage leaves both out).
    w.project = projectWorkImage(p);
    w.sides = {workItemSide(p), trunkFeederSide(p)};
    w.mechanical = dm.DSetUchiPi.rowsOnceStored();
    w.electrical = dm.DSetUchiDen.rowsOnceStored();
    return w;
}

}  // namespace ravelo
