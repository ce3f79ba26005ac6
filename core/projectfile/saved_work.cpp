#include "core/projectfile/saved_work.h"

#include <set>
#include <utility>

#include "core/projectfile/breakdown_sides.h"
#include "core/projectfile/project_file.h"
#include "core/tables/data_module.h"

namespace ravelo {

namespace {

// The items that are no work of the user's: which tab each step page shows (and comes back on),
// where the user looked; and the quantities table, which the take-off fills anew from the values
// of the steps whenever a page or a run needs it.
bool isNoWork(const std::string& name) {
    static const std::set<std::string> tabs = {"EiseiPageIdx", "KuchoPageIdx", "DenkiPageIdx",
                                               "UchiPageIdx", "UchiGaiPageIdx"};
    return tabs.count(name) > 0 || name.rfind("SuryoTbl[", 0) == 0;
}

}  // namespace

SavedWork savedWorkOf(const Project& p, const TDM1& dm) {
    SavedWork w;
    for (ProjectItemText& item : describeProjectItems(p))
        if (!isNoWork(item.name))
            w.items.emplace_back(std::move(item.name), std::move(item.values));
    w.sides = {workItemSide(p), trunkFeederSide(p)};
    w.mechanical = dm.DSetUchiPi.rowsOnceStored();
    w.electrical = dm.DSetUchiDen.rowsOnceStored();
    return w;
}

}  // namespace ravelo
