#include "core/projectfile/saved_work.h"

#include "core/engines/uchi_run.h"
#include "core/projectfile/breakdown_sides.h"
#include "core/projectfile/project_file.h"
#include "core/tables/data_module.h"

namespace ravelo {

namespace {

// The rows of a working breakdown, the time its generation wrote into its title row left out: a
// generation that gives the same rows again is no work of the user's.
std::vector<std::vector<Value>> rowsWithoutStamp(const Table& t) {
    std::vector<std::vector<Value>> rows = t.rowsOnceStored();
    for (std::vector<Value>& row : rows)
        if (static_cast<std::size_t>(uBiko) < row.size() && row[uBiko].isText())
            row[uBiko] = Value::text(withoutUchiStamp(row[uBiko].toString()));
    return rows;
}

}  // namespace

SavedWork savedWorkOf(const Project& p, const TDM1& dm) {
    SavedWork w;
    // Which tab each step page shows (and comes back on) is where the user looked, and the
    // quantities table is filled anew from the values of the steps whenever a page or a run needs
    // it: neither is work of the user's (projectWorkImage leaves both out).
    w.project = projectWorkImage(p);
    w.sides = {workItemSide(p), trunkFeederSide(p)};
    w.mechanical = rowsWithoutStamp(dm.DSetUchiPi);
    w.electrical = rowsWithoutStamp(dm.DSetUchiDen);
    return w;
}

}  // namespace ravelo
