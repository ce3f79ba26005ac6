#pragma once
// Golden comparison of a stored breakdown: every row kept after the final sweep is one line of
// the fixture: No, code, kno, mei, siyo, tai, su, tan, kin, bu, nin, biko, separated by TABs (an
// empty field is empty). The title's stamp changes with the clock and is compared by its pattern.
//
// To write a fixture anew after a deliberate change, run its test with RAVELO_WRITE_GOLDEN=1, then
// review the differences before keeping them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/num/format.h"
#include "core/tables/data_module.h"

namespace ravelo::golden {

inline std::string cellText(const Value& v, FieldType type) {
    if (v.isNull()) return std::string();
    switch (type) {
        case FieldType::Float:
            return formatGeneral(v.toFloat());
        case FieldType::Currency:
            return v.toCurrency().toString();  // every decimal the amount holds
        default:
            return v.toString();
    }
}

// The stored breakdown, one line a row, in No order; the stamp in the remark of the title row
// (the first row) replaced by a mark.
inline std::vector<std::string> dumpBreakdown(Table& t) {
    static const std::pair<const char*, FieldType> kFields[] = {
        {"No", FieldType::Integer},  {"code", FieldType::Integer}, {"kno", FieldType::Integer},
        {"mei", FieldType::Text},    {"siyo", FieldType::Text},    {"tai", FieldType::Text},
        {"su", FieldType::Currency}, {"tan", FieldType::Currency}, {"kin", FieldType::Currency},
        {"bu", FieldType::Float},    {"nin", FieldType::Float},    {"biko", FieldType::Text},
    };
    static const std::regex stamp("^【[0-9]{2}\\.[0-9]{2}\\.[0-9]{2}  [0-9]{2}:[0-9]{2}】作成$");
    std::vector<std::string> lines;
    t.setFiltered(false);
    for (t.first(); !t.eof(); t.next()) {
        std::string line;
        bool first = true;
        for (const auto& [name, type] : kFields) {
            std::string cell = cellText(t.field(name).value(), type);
            if (std::string(name) == "biko" && lines.empty()) {
                EXPECT_TRUE(std::regex_match(cell, stamp)) << "title stamp: " << cell;
                cell = "【yy.mm.dd  hh:mm】作成";
            }
            if (!first) line += '\t';
            first = false;
            line += cell;
        }
        lines.push_back(line);
    }
    return lines;
}

inline std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A line diff (longest common subsequence): "-" expected only, "+" produced only, with line numbers
// of the expectation; at most `limit` lines.
// The lengths of the longest common subsequences of the tails a[i..] and b[j..], for the diffs.
inline std::vector<std::vector<int>> lcsLengths(const std::vector<std::string>& a,
                                                const std::vector<std::string>& b) {
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::vector<int>> L(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            L[i][j] = a[i] == b[j] ? L[i + 1][j + 1] + 1 : std::max(L[i + 1][j], L[i][j + 1]);
    return L;
}

inline std::string diff(const std::vector<std::string>& a, const std::vector<std::string>& b,
                        int limit = 60) {
    const std::size_t n = a.size(), m = b.size();
    const std::vector<std::vector<int>> L = lcsLengths(a, b);
    std::ostringstream out;
    out << "(- expected only, + produced only)\n";
    int shown = 0;
    std::size_t i = 0, j = 0;
    while ((i < n || j < m) && shown < limit) {
        if (i < n && j < m && a[i] == b[j]) {
            ++i, ++j;
        } else if (j < m && (i == n || L[i][j + 1] >= L[i + 1][j])) {
            out << "+ (after line " << i << ") " << b[j] << "\n";
            ++j;
            ++shown;
        } else {
            out << "- line " << i + 1 << ": " << a[i] << "\n";
            ++i;
            ++shown;
        }
    }
    if (shown == limit) out << "... (more differences)\n";
    return out.str();
}

// Compares the stored breakdown with the fixture, or writes the fixture when RAVELO_WRITE_GOLDEN is
// set (the test is then skipped).
inline void expectMatchesFixture(Table& t, const std::string& fixture) {
    const std::vector<std::string> produced = dumpBreakdown(t);
    if (const char* w = ::getenv("RAVELO_WRITE_GOLDEN"); w && *w) {
        std::filesystem::create_directories(std::filesystem::path(fixture).parent_path());
        std::ofstream out(fixture);
        for (const auto& line : produced) out << line << "\n";
        GTEST_SKIP() << "fixture written: " << fixture << " (review it before keeping it)";
    }
    const std::vector<std::string> expected = readLines(fixture);
    ASSERT_FALSE(expected.empty()) << "no fixture at " << fixture;
    EXPECT_EQ(produced.size(), expected.size());
    EXPECT_TRUE(produced == expected) << "breakdown differs from " << fixture << ":\n"
                                      << diff(expected, produced);
}

}  // namespace ravelo::golden
