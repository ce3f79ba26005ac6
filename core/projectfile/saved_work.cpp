#include "core/projectfile/saved_work.h"

#include "core/projectfile/breakdown_sides.h"
#include "core/projectfile/project_file.h"
#include "core/tables/data_module.h"

namespace ravelo {

namespace {

// The text a generation writes into its title row's 備考 (「【26.12.11  14:05】作成」) with the
// time left out; any other text as it is.
std::string withoutUchiStamp(const std::string& biko) {
    static const std::string open = "【", close = "】作成";
    static const std::string shape = "dd.dd.dd  dd:dd";
    if (biko.size() != open.size() + shape.size() + close.size() || !biko.starts_with(open) ||
        !biko.ends_with(close))
        return biko;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = biko[open.size() + i];
        if (shape[i] == 'd' ? c < '0' || c > '9' : c != shape[i]) return biko;
    }
    return open + close;
}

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
    w.outlineReplaced = p.OutlineReplaced;
    w.sides = {workItemSide(p), trunkFeederSide(p)};
    w.mechanical = rowsWithoutStamp(dm.DSetUchiPi);
    w.electrical = rowsWithoutStamp(dm.DSetUchiDen);
    return w;
}

}  // namespace ravelo
