#pragma once
// Whole outputs of a golden building, compared line by line with regression-guard fixtures:
//   - both breakdowns, every stored field of every row;
//   - the quantities table after the take-offs, every cell;
//   - the three outline grids, every cell of every row;
//   - the settings the automatic setting and the building's choices left: every item the project
//     file stores (named by the file's own item list), the record fields and globals it does not
//     store, and the hidden grids it does not store (trunk feeders, common fixtures).
//
// A fixture opens with "##" lines: what it is, where it comes from, the names of its columns.
// The figures below them are a regression guard taken from the program, not checked by hand; the
// rows checked by hand live in the "<building>_hand_check.txt" notes and the restricted fixtures
// beside them (golden_sections.h).
//
// Taken anew after a deliberate change only by scripts/regenerate-golden (regression_guard.h), from
// a clean tree at the commit of the change; review the differences and name the rule that moved
// them in the commit message.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/model/project.h"
#include "core/num/format.h"
#include "core/projectfile/project_file.h"
#include "core/tables/data_module.h"
#include "tests/core/support/golden_breakdown.h"
#include "tests/core/support/regression_guard.h"

namespace ravelo::golden {

// A cell as one field of a fixture line: TAB, line ends and backslashes escaped.
inline std::string escaped(const std::string& s) {
    std::string out;
    for (char ch : s) {
        switch (ch) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

inline std::string joined(const std::string& key, const std::vector<std::string>& cells) {
    std::string line = key;
    for (const std::string& c : cells) line += "\t" + escaped(c);
    return line;
}

// Every row of a stored breakdown, every stored field, in No order; the title's clock stamp by a
// mark (see dumpBreakdown).
inline const std::vector<std::string>& breakdownColumns() {
    static const std::vector<std::string> cols = {"No", "code", "kno", "sno", "mei", "siyo", "tai",
                                                  "su", "tan",  "kin", "bu",  "nin", "biko"};
    return cols;
}
inline std::vector<std::string> dumpWholeBreakdown(Table& t) {
    std::vector<std::string> lines = dumpBreakdown(t);
    // dumpBreakdown leaves out the sub-section number: put it after kno.
    t.setFiltered(false);
    std::size_t i = 0;
    for (t.first(); !t.eof() && i < lines.size(); t.next(), ++i) {
        std::string& line = lines[i];
        std::size_t pos = 0;
        for (int tabs = 0; tabs < 3; ++tabs) pos = line.find('\t', pos) + 1;
        line.insert(pos, cellText(t.field("sno").value(), FieldType::Integer) + "\t");
    }
    return lines;
}

// The quantities table, one line a row ("r" and its 22 columns).
inline std::vector<std::string> dumpTakeoff(const Project& p) {
    std::vector<std::string> lines;
    for (int r = 0; r < SuryoRows; ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < SuryoCols; ++c) cells.push_back(std::to_string(p.SuryoTbl[r][c]));
        lines.push_back(joined(std::to_string(r), cells));
    }
    return lines;
}

inline void dumpGrid(std::vector<std::string>& lines, const std::string& name, const GridData& g) {
    for (int r = 1; r < g.rowCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < g.colCount(); ++c) cells.push_back(g.cell(c, r));
        lines.push_back(joined(name + "[" + std::to_string(r) + "]", cells));
    }
}

// The three outline grids, every cell of every row after the caption row.
inline std::vector<std::string> dumpOutlines(const Project& p) {
    std::vector<std::string> lines;
    dumpGrid(lines, "MutiMOGridGai1", p.MutiMOGridGai1);
    dumpGrid(lines, "MutiMOGridGai2", p.MutiMOGridGai2);
    dumpGrid(lines, "MutiMOGridGai3", p.MutiMOGridGai3);
    return lines;
}

// The settings of a project: every item its file stores, by the file's own item list, then what
// the file leaves out but the automatic setting and the pages write and the engines read.
inline std::vector<std::string> dumpSettings(const Project& p) {
    std::vector<std::string> lines;
    for (const ProjectItemText& item : describeProjectItems(p))
        lines.push_back(joined(item.name, item.values));
    const TKyuhai& k = p.KyuhaiRec;
    const TDenkiRec& d = p.DenkiRec;
    auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    const std::pair<const char*, std::string> unstored[] = {
        {"TKyuhai.CkEisei", flag(k.CkEisei)},
        {"TKyuhai.CkKyusui", flag(k.CkKyusui)},
        {"TKyuhai.CkHaisui", flag(k.CkHaisui)},
        {"TDenkiRec.CkHiki", flag(d.CkHiki)},
        {"TDenkiRec.CkJuhen", flag(d.CkJuhen)},
        {"TDenkiRec.CkGE", flag(d.CkGE)},
        {"TDenkiRec.CkKansen", flag(d.CkKansen)},
        {"TDenkiRec.CkDento", flag(d.CkDento)},
        {"TDenkiRec.CkLight", flag(d.CkLight)},
        {"TDenkiRec.CkHouso", flag(d.CkHouso)},
        {"TDenkiRec.TrOil", flag(d.TrOil)},
        {"TDenkiRec.TrMold", flag(d.TrMold)},
        {"TDenkiRec.HikiJuTop", std::to_string(d.HikiJuTop)},
        {"TDenkiRec.HikiJuLeft", std::to_string(d.HikiJuLeft)},
        {"TDenkiRec.HikiIpTop", std::to_string(d.HikiIpTop)},
        {"TDenkiRec.HikiIpLeft", std::to_string(d.HikiIpLeft)},
        {"TDenkiRec.YouryouTop", std::to_string(d.YouryouTop)},
        {"TDenkiRec.YouryouLeft", std::to_string(d.YouryouLeft)},
        {"TDenkiRec.FLRLeft", std::to_string(d.FLRLeft)},
        {"TDenkiRec.FLRTop", std::to_string(d.FLRTop)},
        {"TDenkiRec.KeLeft", std::to_string(d.KeLeft)},
        {"TDenkiRec.KeTop", std::to_string(d.KeTop)},
        {"PumpCode", std::to_string(p.PumpCode)},
        {"JininKei", std::to_string(p.JininKei)},
        {"YoteiCalc", formatGeneral(p.YoteiCalc)},
        {"TakasaGokei", formatGeneral(p.TakasaGokei)},
        {"ZenDenka", std::to_string(p.ZenDenka)},
        {"SinyaDen", std::to_string(p.SinyaDen)},
        {"ChikaPumpFlg", std::to_string(p.ChikaPumpFlg)},
        {"JusuiRitu", std::to_string(p.JusuiRitu.num) + "/" + std::to_string(p.JusuiRitu.den)},
        {"KokaRitu", std::to_string(p.KokaRitu.num) + "/" + std::to_string(p.KokaRitu.den)},
    };
    for (const auto& [name, value] : unstored) lines.push_back(joined(name, {value}));
    dumpGrid(lines, "MutiMOGrid55", p.MutiMOGrid55);
    dumpGrid(lines, "MutiMOGrid32", p.MutiMOGrid32);
    return lines;
}

// The key of a fixture line (its first field) and its other fields.
inline std::pair<std::string, std::vector<std::string>> splitLine(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    if (!line.empty() && line.back() == '\t') fields.push_back("");
    if (fields.empty()) return {"", {}};
    std::string key = fields.front();
    fields.erase(fields.begin());
    return {key, fields};
}

// The differences of two fixtures' lines, naming the moved cells. The lines that stayed are
// matched first (longest common subsequence); within each run of lines that went and came, a line
// that went is paired with the one that came in its place (in order when the counts agree, else by
// its key, the first field) and reported field by field with the column's name ("~ 1005 kin: 66440
// -> 67000"); the others as "-" (expected only) and "+" (produced only). At most `limit` lines.
inline std::string keyedDiff(const std::vector<std::string>& expected,
                             const std::vector<std::string>& produced,
                             const std::vector<std::string>& columns, int limit = 80) {
    const std::size_t n = expected.size(), m = produced.size();
    const std::vector<std::vector<int>> L = lcsLengths(expected, produced);
    std::ostringstream out;
    int shown = 0;
    auto say = [&](const std::string& text) {
        if (shown++ < limit) out << text << "\n";
    };
    auto column = [&](std::size_t i) {
        return i < columns.size() ? columns[i] : "column " + std::to_string(i);
    };
    auto fields = [](const std::string& line) {
        auto [key, rest] = splitLine(line);
        rest.insert(rest.begin(), key);
        return rest;
    };
    auto pairUp = [&](const std::string& was, const std::string& now) {
        const std::vector<std::string> a = fields(was), b = fields(now);
        for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            const std::string x = i < a.size() ? a[i] : "(none)";
            const std::string y = i < b.size() ? b[i] : "(none)";
            if (x != y) say("~ " + a.front() + " " + column(i) + ": " + x + " -> " + y);
        }
    };
    auto flush = [&](std::vector<std::string>& gone, std::vector<std::string>& came) {
        if (gone.size() == came.size()) {
            for (std::size_t k = 0; k < gone.size(); ++k) pairUp(gone[k], came[k]);
        } else {
            std::vector<bool> used(came.size(), false);
            for (const std::string& g : gone) {
                const std::string key = splitLine(g).first;
                std::size_t hit = came.size();
                for (std::size_t k = 0; k < came.size(); ++k)
                    if (!used[k] && splitLine(came[k]).first == key) {
                        hit = k;
                        break;
                    }
                if (hit == came.size()) {
                    say("- " + g);
                } else {
                    used[hit] = true;
                    pairUp(g, came[hit]);
                }
            }
            for (std::size_t k = 0; k < came.size(); ++k)
                if (!used[k]) say("+ " + came[k]);
        }
        gone.clear();
        came.clear();
    };
    std::vector<std::string> gone, came;
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && expected[i] == produced[j]) {
            flush(gone, came);
            ++i, ++j;
        } else if (j < m && (i == n || L[i][j + 1] >= L[i + 1][j])) {
            came.push_back(produced[j++]);
        } else {
            gone.push_back(expected[i++]);
        }
    }
    flush(gone, came);
    if (shown > limit) out << "... " << shown - limit << " more differences\n";
    return out.str();
}

// Compares a whole output with its fixture, or, when scripts/regenerate-golden asks, skips the
// test and has the fixture written if the test ends without a failure (regression_guard.h). `what`
// says in the header what the lines are; `columns` names the fields of a line (the first is the
// key).
inline void expectWholeMatch(const std::vector<std::string>& produced, const std::string& fixture,
                             const std::string& building, const std::string& what,
                             const std::vector<std::string>& columns) {
    std::string names = "## columns:";
    for (const std::string& c : columns) names += " " + c;
    const std::vector<std::string> lead = {"## " + what + " of the golden building \"" + building +
                                           "\" (tests/core/support/golden_buildings.h)."};
    const std::vector<std::string> tail = {
        "## The rows checked by hand are in tests/fixtures/engines/*_hand_check.txt and the",
        "## restricted fixtures beside them.", names};
    switch (regenerateGuard(fixture, lead, tail, produced)) {
        case GuardStep::Written:
            GTEST_SKIP() << "guard staged, written when the test passes: " << fixture;
        case GuardStep::Refused:
            return;
        case GuardStep::Compare:
            break;
    }
    const std::vector<std::string> expected = fixtureBody(fixture);
    ASSERT_FALSE(expected.empty()) << "no fixture at " << fixture;
    EXPECT_TRUE(produced == expected)
        << what << " of \"" << building << "\" differs from " << fixture << ":\n"
        << keyedDiff(expected, produced, columns);
}

}  // namespace ravelo::golden
