#include "core/projectfile/breakdown_reads.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/files/sha256.h"
#include "core/files/xxh128.h"
#include "core/projectfile/breakdown_sides.h"
#include "core/projectfile/priced_with.h"
#include "core/projectfile/project_file.h"
#include "core/projectfile/project_io.h"

namespace ravelo {

namespace {

bool isHex(std::string_view s, std::size_t digits) {
    return s.size() == digits && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// A record is a 128-bit XXH3 digest (32 hex digits); one of 64 is a SHA-256 digest of the same
// list, as the build before this one kept it, and is compared with the list digested so.
constexpr std::size_t kRecordDigits = 32;
constexpr std::size_t kSha256RecordDigits = 64;

// What the breakdown of `discipline` reads, fed to a digest: its image of the project's values
// (`images`, less what it leaves out), the list kept beside it and what it is priced with, then the
// rows of the quantities table it reads (`withQuantities`: records taken before they were part of
// it are compared without them).
template <class Digest>
std::string digestOfReads(const BreakdownInputImages& images, const Project& p, int discipline,
                          std::string_view pricedWith, bool withQuantities = true) {
    const bool electrical = discipline == 1;
    Digest h;
    h.update(electrical ? "electrical;" : "mechanical;");
    const auto& leftOut = images.leftOut[electrical ? 1 : 0];
    std::size_t size = images.bytes.size();
    for (const auto& [from, to] : leftOut) size -= to - from;
    h.update(std::to_string(size) + ":");
    const std::string_view bytes = images.bytes;
    std::size_t at = 0;
    for (const auto& [from, to] : leftOut) {
        h.update(bytes.substr(at, from - at));
        at = to;
    }
    h.update(bytes.substr(at));
    // The kept list, packed whole and fed at once: the feeder list's rows as the grid holds them
    // (trunkFeederSide), or the work items (workItemSide).
    std::string list;
    list.reserve(4096);
    const auto decimal = [&list](std::size_t n) {
        char digits[24];
        list.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
    };
    const auto put = [&](std::string_view text) {
        decimal(text.size());
        list += ':';
        list += text;
    };
    const auto putRow = [&](std::size_t cells, auto&& cell) {
        decimal(cells);
        list += ';';
        // A feeder's voltage drop is shown, not read: it follows from the row's other cells, and a
        // record taken while the rules showed the drop allowed on the rows they made stays current.
        for (std::size_t c = 0; c < cells; ++c)
            put(electrical && c == G55_Drop ? std::string_view() : cell(c));
    };
    if (electrical) {
        const GridData& g = p.MutiMOGrid55;
        decimal(static_cast<std::size_t>(std::max(g.rowCount() - 1, 0)));
        list += ';';
        const auto cols = static_cast<std::size_t>(g.colCount());
        for (int r = 1; r < g.rowCount(); ++r) {
            // A row never written holds no cells: each is empty, as GridData::row gives it.
            const std::vector<std::string>& cells = g.rowCells(r);
            putRow(cols, [&](std::size_t c) -> std::string_view {
                return c < cells.size() ? std::string_view(cells[c]) : std::string_view();
            });
        }
    } else {
        const SideTable kept = workItemSide(p);
        decimal(kept.rows.size());
        list += ';';
        for (const auto& row : kept.rows)
            putRow(row.size(), [&](std::size_t c) -> std::string_view { return row[c]; });
    }
    put(pricedWith);
    if (withQuantities) put(images.quantities);
    h.update(list);
    return h.finishHex();
}

// A record of 64 digits, and one of 32 taken before the quantities table's rows were part of what
// a breakdown reads, is compared with the list as it was then.
bool asRecorded(std::string_view record, const BreakdownInputImages& images, const Project& p,
                int discipline, std::string_view pricedWith) {
    if (record.size() == kSha256RecordDigits)
        return record == digestOfReads<Sha256>(images, p, discipline, pricedWith, false);
    return record == digestOfReads<Xxh128>(images, p, discipline, pricedWith) ||
           record == digestOfReads<Xxh128>(images, p, discipline, pricedWith, false);
}

}  // namespace

std::string breakdownReads(const Project& p, int discipline, std::string_view pricedWith) {
    return digestOfReads<Xxh128>(breakdownInputImages(p), p, discipline, pricedWith);
}

std::string breakdownReads(const Project& p, TDM1& dm, int discipline) {
    return breakdownReads(p, discipline, pricedWithDigest(dm, discipline));
}

bool readsAsRecorded(std::string_view record, const Project& p, int discipline,
                     std::string_view pricedWith) {
    return asRecorded(record, breakdownInputImages(p), p, discipline, pricedWith);
}

bool readsAsRecorded(std::string_view record, const Project& p, TDM1& dm, int discipline) {
    return readsAsRecorded(record, p, discipline, pricedWithDigest(dm, discipline));
}

bool readsAsRecorded(std::string_view record, const BreakdownInputImages& images, const Project& p,
                     TDM1& dm, int discipline) {
    return asRecorded(record, images, p, discipline, pricedWithDigest(dm, discipline));
}

std::array<bool, 2> breakdownsAsRecorded(const Project& p, TDM1& dm) {
    std::array<bool, 2> same{};
    if (!p.UchiMadeFrom[0] && !p.UchiMadeFrom[1]) return same;
    const BreakdownInputImages images = breakdownInputImages(p);
    for (int d = 0; d < 2; ++d) {
        const auto& made = p.UchiMadeFrom[static_cast<std::size_t>(d)];
        if (made)
            same[static_cast<std::size_t>(d)] =
                asRecorded(*made, images, p, d, pricedWithDigest(dm, d));
    }
    return same;
}

void breakdownGenerated(Project& p, TDM1& dm, int discipline) {
    const int d = discipline == 0 ? 0 : 1;
    p.breakdownMade(d);
    p.UchiMadeFrom[static_cast<std::size_t>(d)] = breakdownReads(asOpened(p), dm, d);
}

std::array<bool, 2> breakdownsUpToDate(const Project& p, TDM1& dm, std::array<bool, 2> asked) {
    std::array<bool, 2> current{};
    if (!asked[0] && !asked[1]) return current;
    // One reading for the breakdowns asked about: the project as opened, and its images taken at
    // most once.
    const Project saved = asOpened(p);
    std::optional<BreakdownInputImages> images;
    for (int d = 0; d < 2; ++d) {
        const auto i = static_cast<std::size_t>(d);
        if (!asked[i]) continue;
        const auto& made = saved.UchiMadeFrom[i];
        if (!made) {
            current[i] = saved.breakdownCurrent(d);
            continue;
        }
        if (!images) images = breakdownInputImages(saved);
        current[i] = asRecorded(*made, *images, saved, d, pricedWithDigest(dm, d));
    }
    return current;
}

bool breakdownUpToDate(const Project& p, TDM1& dm, int discipline) {
    const std::size_t d = discipline == 0 ? 0 : 1;
    std::array<bool, 2> asked{};
    asked[d] = true;
    return breakdownsUpToDate(p, dm, asked)[d];
}

bool breakdownBackAsMade(Project& p, TDM1& dm, int discipline) {
    const int d = discipline == 0 ? 0 : 1;
    if (!p.UchiMadeFrom[static_cast<std::size_t>(d)] || !breakdownUpToDate(p, dm, d)) return false;
    (d == 0 ? p.UchiPiFlag : p.UchiDenFlag) = 3;
    p.breakdownMade(d);
    return true;
}

SideTable madeBySide() {
    return {kMadeBySide, {{"rules", std::to_string(kRulesEdition)}}};
}

std::optional<int> madeByOf(const SideTable* side) {
    if (!side || side->rows.size() != 1 || side->rows[0].size() != 2) return std::nullopt;
    const auto& row = side->rows[0];
    const std::string& edition = row[1];
    if (row[0] != "rules" || edition.empty() || edition.size() > 9 || edition[0] == '0' ||
        !std::all_of(edition.begin(), edition.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(edition);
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
