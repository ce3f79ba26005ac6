#pragma once
// Golden comparisons restricted to the parts of a fixture that were checked by hand.
//
// A fixture may open with comment lines starting with "##" (what was checked, and how). One of
// them may restrict the comparison:
//   - a breakdown fixture (format: golden_breakdown.h): "## sections: 2201-2207 2301-2307" keeps
//     only the stored rows whose kno lies in one of the ranges; "## detail rows: 6211-6217" adds
//     the detail rows of those ranges that the run's final sweep took out (in No order among the
//     others), so that the hand-worked rows of a section are compared, not only its totals; a
//     word "2302:3803" there adds the swept rows of kno 2302 with code 3803 only (a row worked by
//     hand in a section whose other rows were not);
//   - an outline fixture (one "# <grid name>" line per outline, then one line a row):
//     "## blocks: 1.0 1.1 3.2" keeps only the rows of those blocks, "G.N" being item N of outline
//     G (1 sanitary, 2 air conditioning, 3 electrical); block 0 is the outline's title row, and
//     an item runs from its numbered row ("　N.…") to the next one.
// Without such a line the whole output is compared.
//
// These fixtures are frozen: every figure in them was worked by hand (the working notes beside
// them say how), so the program never writes them. A deliberate change of a figure is worked by
// hand again, in the notes and the fixture alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/core/support/golden_breakdown.h"

namespace ravelo::golden {

struct Fixture {
    std::vector<std::string> header;  // the "##" lines
    std::vector<std::string> lines;   // the rest
};

inline Fixture readFixture(const std::string& path) {
    Fixture f;
    for (const std::string& line : readLines(path))
        (line.rfind("##", 0) == 0 ? f.header : f.lines).push_back(line);
    return f;
}

// The words after "## <key>:" in the header, empty when there is no such line.
inline std::vector<std::string> headerList(const Fixture& f, const std::string& key) {
    std::vector<std::string> words;
    const std::string lead = "## " + key + ":";
    for (const std::string& line : f.header) {
        if (line.rfind(lead, 0) != 0) continue;
        std::istringstream in(line.substr(lead.size()));
        for (std::string w; in >> w;) words.push_back(w);
    }
    return words;
}

// Breakdown lines whose kno (third field) lies in one of the ranges "a-b", or that have the kno
// and code (second field) of a word "kno:code" (all when none).
inline std::vector<std::string> keepSections(const std::vector<std::string>& lines,
                                             const std::vector<std::string>& ranges) {
    if (ranges.empty()) return lines;
    struct Range {
        int from, to;
        std::optional<int> code;
    };
    std::vector<Range> r;
    for (const std::string& w : ranges) {
        const auto colon = w.find(':');
        const std::string kno = w.substr(0, colon);
        const auto dash = kno.find('-');
        r.push_back({std::stoi(kno.substr(0, dash)),
                     std::stoi(dash == std::string::npos ? kno : kno.substr(dash + 1)),
                     colon == std::string::npos
                         ? std::nullopt
                         : std::optional<int>(std::stoi(w.substr(colon + 1)))});
    }
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string no, code, kno;
        std::getline(in, no, '\t');
        std::getline(in, code, '\t');
        std::getline(in, kno, '\t');
        const int k = kno.empty() ? -1 : std::stoi(kno);
        const int c = code.empty() ? -1 : std::stoi(code);
        for (const Range& range : r)
            if (k >= range.from && k <= range.to && (!range.code || *range.code == c)) {
                kept.push_back(line);
                break;
            }
    }
    return kept;
}

// Outline lines of the blocks "G.N" (all when none); the grid lines of the kept outlines stay.
inline std::vector<std::string> keepBlocks(const std::vector<std::string>& lines,
                                           const std::vector<std::string>& blocks) {
    if (blocks.empty()) return lines;
    const std::set<std::string> want(blocks.begin(), blocks.end());
    static const std::regex item("^\u3000([0-9]+)\\.");
    std::vector<std::string> kept;
    int grid = 0, block = 0;
    for (const std::string& line : lines) {
        if (line.rfind("# ", 0) == 0) {
            ++grid;
            block = 0;
            for (const std::string& w : want)
                if (w.rfind(std::to_string(grid) + ".", 0) == 0) {
                    kept.push_back(line);
                    break;
                }
            continue;
        }
        std::smatch m;
        if (std::regex_search(line, m, item)) block = std::stoi(m[1]);
        if (want.count(std::to_string(grid) + "." + std::to_string(block))) kept.push_back(line);
    }
    return kept;
}

// The fixture lines of a breakdown: the stored rows of the sections, with the swept detail rows
// of the "detail rows" ranges put back among them in No order.
inline std::vector<std::string> keepBreakdown(const Fixture& f,
                                              const std::vector<std::string>& stored,
                                              const std::vector<std::string>& swept) {
    std::vector<std::string> kept = keepSections(stored, headerList(f, "sections"));
    const std::vector<std::string> details = headerList(f, "detail rows");
    if (details.empty()) return kept;
    for (const std::string& line : keepSections(swept, details)) kept.push_back(line);
    const auto no = [](const std::string& line) {
        return std::stol(line.substr(0, line.find('\t')));
    };
    std::stable_sort(kept.begin(), kept.end(),
                     [&](const std::string& a, const std::string& b) { return no(a) < no(b); });
    return kept;
}

// Compares the output, restricted as the fixture's header says, with the fixture. `swept` holds
// the lines of the detail rows a breakdown run's final sweep took out (dumpRunRows).
inline void expectRestrictedMatch(const std::vector<std::string>& produced,
                                  const std::string& fixture, bool outline,
                                  const std::vector<std::string>& swept = {}) {
    const Fixture f = readFixture(fixture);
    const std::vector<std::string> kept =
        outline ? keepBlocks(produced, headerList(f, "blocks")) : keepBreakdown(f, produced, swept);
    ASSERT_FALSE(f.lines.empty()) << "no fixture at " << fixture;
    EXPECT_EQ(kept.size(), f.lines.size());
    EXPECT_TRUE(kept == f.lines) << "output differs from " << fixture << ":\n"
                                 << diff(f.lines, kept);
}

}  // namespace ravelo::golden
