#include "core/projectfile/breakdown_sides.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/autoset/kansen_rules.h"
#include "core/model/value_limits.h"
#include "core/num/parse.h"

namespace ravelo {

SideTable trunkFeederSide(const Project& p) {
    const GridData& g = p.MutiMOGrid55;
    SideTable t{kTrunkFeedersSide, {}};
    for (int r = 1; r < g.rowCount(); ++r) t.rows.push_back(g.row(r));
    return t;
}

bool takeTrunkFeeders(const SideTable* side, Project& p) {
    if (!side || side->rows.empty() ||
        side->rows.size() >= static_cast<std::size_t>(GridData::kMaxRows))
        return false;
    GridData& g = p.MutiMOGrid55;
    for (const auto& r : side->rows)
        if (r.size() != static_cast<std::size_t>(g.colCount())) return false;
    // Every cell of the rows kept is written; nothing stays from row n on.
    g.cutRowsAt(static_cast<int>(side->rows.size()) + 1);
    for (std::size_t r = 0; r < side->rows.size(); ++r)
        g.setRow(static_cast<int>(r) + 1, side->rows[r]);
    return true;
}

namespace {

// A feeder's load in kW or its panels: what the take-off reads as a whole number.
constexpr std::int64_t kFeederLoadMost = INT32_MAX;

std::string_view trimmedText(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The fault of a cell that holds a whole number from `least` to `most`, or nothing. The words of a
// fault are made only for a fault.
std::string wholeFault(const Project& p, int col, int row, std::string_view text,
                       std::int64_t least, std::int64_t most) {
    const auto v = text.starts_with('+') ? std::nullopt : strictInt(text);
    if (v && *v >= least && *v <= most) return {};
    const std::string words = gridCellWords(p, &Project::MutiMOGrid55, col, row);
    if (!v) return words + "の値 " + std::string(text) + " が数値ではありません。";
    const std::string shown = *v < 0 ? "-" + limitText(-*v) : limitText(*v);
    return outsideRangeText(words, shown, static_cast<long double>(*v), least, most);
}

// The branches an office feeder's load shows ("43×12"): 1 when it shows none.
std::int64_t shownBranches(const GridData& g, int row) {
    const std::string_view text = trimmedText(g.cell(G55_Men, row));
    const auto times = text.find("×");
    if (times == std::string_view::npos) return 1;
    return strictInt(text.substr(times + std::string_view("×").size())).value_or(1);
}

// The fault of a row's name, load or main switch against what the page and the rules write there
// (the limits in core/autoset/kansen_rules.h), or nothing. A row with no value at all is a blank
// row.
std::string feederRowFault(const Project& p, int r) {
    const GridData& g = p.MutiMOGrid55;
    const bool office = p.use() == UseJimusho;
    bool blank = true;
    for (int c = 0; c < g.colCount() && blank; ++c)
        if (!trimmedText(g.cell(c, r)).empty()) blank = false;
    if (blank) return {};
    const auto words = [&p, r](int col) {
        return gridCellWords(p, &Project::MutiMOGrid55, col, r);
    };
    const std::string_view name = trimmedText(g.cell(G55_Name, r));
    if (name.empty()) return words(G55_Name) + "が空です。";
    if (!isFeederName(name, office))
        return words(G55_Name) + "の値 " + std::string(name) + " は幹線の名前にありません。";
    if (trimmedText(g.cell(G55_Men, r)).empty()) return words(G55_Men) + "が空です。";
    const std::string& frame = g.cell(G55_Kaiheiki, r);
    if (!trimmedText(frame).empty() && frame != kFeederSwitchBeyond &&
        std::find(kFeederSwitchChoices.begin(), kFeederSwitchChoices.end(), frame) ==
            kFeederSwitchChoices.end())
        return words(G55_Kaiheiki) + "の値 " + frame + " は一覧にありません。";
    return {};
}

// The fault of an office feeder's branches (a row whose load is whole) against what the page and
// the rules write there: two or more only as many as its load shows laid in branches ("43×2"); or
// nothing. (A housing feeder's branches are no cell of the page: its current typed sets them, a
// current of 0 leaving them as they were.)
std::string feederBranchesFault(const Project& p, int r) {
    const GridData& g = p.MutiMOGrid55;
    if (p.use() != UseJimusho) return {};
    const std::string_view branches = trimmedText(g.cell(G55_Keito, r));
    const auto b = strictInt(branches);
    if (!b || *b < 2 || *b == shownBranches(g, r)) return {};
    // The other cell by its column alone: 「負荷 [kw]」.
    const std::string load = gridCellWords(p, &Project::MutiMOGrid55, G55_Men, r);
    return gridCellWords(p, &Project::MutiMOGrid55, G55_Keito, r) + "の値 " +
           std::string(branches) + " が" + load.substr(load.find("「")) +
           std::string(trimmedText(g.cell(G55_Men, r))) + " と合いません。";
}

}  // namespace

std::string keptFeederFault(const Project& p) {
    const GridData& g = p.MutiMOGrid55;
    const bool office = p.use() == UseJimusho;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
        if (std::string fault = feederRowFault(p, r); !fault.empty()) return fault;
        const std::string_view load = trimmedText(g.cell(G55_Men, r));
        if (!load.empty()) {
            const auto times = office ? load.find("×") : std::string_view::npos;
            const auto noNumber = [&] {
                return gridCellWords(p, &Project::MutiMOGrid55, G55_Men, r) + "の値 " +
                       std::string(load) + " が数値ではありません。";
            };
            // The panels before the branches are named with the whole value when missing.
            if (times == 0) return noNumber();
            if (std::string fault =
                    wholeFault(p, G55_Men, r, load.substr(0, times), 0, kFeederLoadMost);
                !fault.empty())
                return fault;
            if (times != std::string_view::npos) {
                const std::string_view branches = load.substr(times + std::string_view("×").size());
                const auto n = strictInt(branches);
                if (!n || *n < 2 || *n > kFeederLoadMost) return noNumber();
            }
        }
        const std::string_view demand = trimmedText(g.cell(G55_Juyo, r));
        if (!demand.empty())
            if (std::string fault = wholeFault(p, G55_Juyo, r, demand, 0, 100); !fault.empty())
                return fault;
        if (std::string fault = feederBranchesFault(p, r); !fault.empty()) return fault;
    }
    return {};
}

namespace {

const struct {
    const char* name;
    bool TKyuhai::*item;
} kWorkItems[] = {{"CkEisei", &TKyuhai::CkEisei}, {"CkKyusui", &TKyuhai::CkKyusui}};

}  // namespace

SideTable workItemSide(const Project& p) {
    SideTable t{kWorkItemsSide, {}};
    for (const auto& w : kWorkItems) t.rows.push_back({w.name, p.KyuhaiRec.*w.item ? "1" : "0"});
    return t;
}

bool takeWorkItems(const SideTable* side, Project& p) {
    if (!side) return false;
    std::optional<bool> chosen[std::size(kWorkItems)];
    for (const auto& r : side->rows) {
        if (r.size() != 2 || (r[1] != "0" && r[1] != "1")) return false;
        for (std::size_t i = 0; i < std::size(kWorkItems); ++i)
            if (r[0] == kWorkItems[i].name) {
                if (chosen[i]) return false;
                chosen[i] = r[1] == "1";
            }
    }
    for (const auto& c : chosen)
        if (!c) return false;
    for (std::size_t i = 0; i < std::size(kWorkItems); ++i)
        p.KyuhaiRec.*kWorkItems[i].item = *chosen[i];
    return true;
}

}  // namespace ravelo
