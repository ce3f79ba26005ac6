#include "core/projectfile/breakdown_reads.h"

#include <algorithm>

#include "core/files/sha256.h"
#include "core/files/xxh128.h"
#include "core/projectfile/breakdown_sides.h"
#include "core/projectfile/priced_with.h"
#include "core/projectfile/project_file.h"

namespace ravelo {

namespace {

// A text fed with its length, so that no two lists feed the same bytes.
template <class Digest>
void feedText(Digest& h, std::string_view text) {
    const std::string head = std::to_string(text.size()) + ":";
    h.update(head);
    h.update(text);
}

bool isHex(std::string_view s, std::size_t digits) {
    return s.size() == digits && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// A record is a 128-bit XXH3 digest (32 hex digits); one of 64 is a SHA-256 digest of the same
// list, as the build before this one kept it, and is compared with the list digested so.
constexpr std::size_t kRecordDigits = 32;
constexpr std::size_t kSha256RecordDigits = 64;

template <class Digest>
std::string digestOfReads(const Project& p, int discipline, std::string_view pricedWith) {
    const bool electrical = discipline == 1;
    Digest h;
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

}  // namespace

std::string breakdownReads(const Project& p, int discipline, std::string_view pricedWith) {
    return digestOfReads<Xxh128>(p, discipline, pricedWith);
}

bool readsAsRecorded(std::string_view record, const Project& p, int discipline,
                     std::string_view pricedWith) {
    if (record.size() == kSha256RecordDigits)
        return record == digestOfReads<Sha256>(p, discipline, pricedWith);
    return record == breakdownReads(p, discipline, pricedWith);
}

bool readsAsRecorded(std::string_view record, const Project& p, TDM1& dm, int discipline) {
    return readsAsRecorded(record, p, discipline, pricedWithDigest(dm, discipline));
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
    return readsAsRecorded(*made, p, dm, d);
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
    if (!side || side->rows.size() != 1 || side->rows[0].size() != 1) return std::nullopt;
    const std::string& record = side->rows[0][0];
    if (!isHex(record, kRecordDigits) && !isHex(record, kSha256RecordDigits)) return std::nullopt;
    return record;
}

}  // namespace ravelo
