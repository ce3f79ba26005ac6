#include "core/projectfile/breakdown_reads.h"

#include <algorithm>

#include "core/files/sha256.h"
#include "core/projectfile/breakdown_sides.h"
#include "core/projectfile/priced_with.h"
#include "core/projectfile/project_file.h"

namespace ravelo {

namespace {

// A text fed with its length, so that no two lists feed the same bytes.
void feedText(Sha256& h, std::string_view text) {
    const std::string head = std::to_string(text.size()) + ":";
    h.update(head);
    h.update(text);
}

bool isDigest(std::string_view s) {
    return s.size() == 64 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

std::string breakdownReads(const Project& p, int discipline, std::string_view pricedWith) {
    const bool electrical = discipline == 1;
    Sha256 h;
    h.update(electrical ? "electrical;" : "mechanical;");
    feedText(h, breakdownInputImage(p, electrical ? 1 : 0));
    const SideTable kept = electrical ? trunkFeederSide(p) : workItemSide(p);
    h.update(std::to_string(kept.rows.size()) + ";");
    for (const auto& row : kept.rows) {
        h.update(std::to_string(row.size()) + ";");
        // A feeder's voltage drop is shown, not read: the page writes it anew for a length typed
        // back, where the rules wrote the drop allowed.
        for (std::size_t c = 0; c < row.size(); ++c)
            feedText(h, electrical && c == G55_Drop ? std::string_view() : row[c]);
    }
    feedText(h, pricedWith);
    return h.finishHex();
}

std::string breakdownReads(const Project& p, TDM1& dm, int discipline) {
    return breakdownReads(p, discipline, pricedWithDigest(dm, discipline));
}

void breakdownGenerated(Project& p, TDM1& dm, int discipline) {
    const int d = discipline == 0 ? 0 : 1;
    p.breakdownMade(d);
    p.UchiMadeFrom[static_cast<std::size_t>(d)] = breakdownReads(p, dm, d);
}

bool breakdownUpToDate(const Project& p, TDM1& dm, int discipline) {
    const int d = discipline == 0 ? 0 : 1;
    const auto& made = p.UchiMadeFrom[static_cast<std::size_t>(d)];
    if (!made) return p.breakdownCurrent(d);
    return *made == breakdownReads(p, dm, d);
}

bool breakdownBackAsMade(Project& p, TDM1& dm, int discipline) {
    const int d = discipline == 0 ? 0 : 1;
    if (!p.UchiMadeFrom[static_cast<std::size_t>(d)] || !breakdownUpToDate(p, dm, d)) return false;
    (d == 0 ? p.UchiPiFlag : p.UchiDenFlag) = 3;
    p.breakdownMade(d);
    return true;
}

std::optional<SideTable> madeFromSide(const Project& p, int discipline) {
    const auto& made = p.UchiMadeFrom[discipline == 0 ? 0 : 1];
    if (!made) return std::nullopt;
    return SideTable{kMadeFromSide, {{*made}}};
}

std::optional<std::string> madeFromOf(const SideTable* side) {
    if (!side || side->rows.size() != 1 || side->rows[0].size() != 1 || !isDigest(side->rows[0][0]))
        return std::nullopt;
    return side->rows[0][0];
}

}  // namespace ravelo
