#pragma once
// Golden comparison of a stored breakdown: every row kept after the final sweep is one line of
// the fixture: No, code, kno, mei, siyo, tai, su, tan, kin, bu, nin, biko, separated by TABs (an
// empty field is empty). The title's stamp changes with the clock and is compared by its pattern.
//
// A whole breakdown compared here is a regression guard (regression_guard.h): its fixture opens
// with "##" lines naming the commit it was taken at, and only scripts/regenerate-golden writes it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/engines/uchi_frame.h"
#include "core/num/format.h"
#include "core/tables/data_module.h"
#include "tests/core/support/regression_guard.h"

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

// The fields of a breakdown line, by name and by their place in a run's row (UchiRow).
struct BreakdownField {
    const char* name;
    int at;
    FieldType type;
};
inline const std::vector<BreakdownField>& breakdownLineFields() {
    static const std::vector<BreakdownField> fields = {
        {"No", 0, FieldType::Integer},   {"code", 1, FieldType::Integer},
        {"kno", 2, FieldType::Integer},  {"mei", 4, FieldType::Text},
        {"siyo", 5, FieldType::Text},    {"tai", 6, FieldType::Text},
        {"su", 7, FieldType::Currency},  {"tan", 8, FieldType::Currency},
        {"kin", 9, FieldType::Currency}, {"bu", 10, FieldType::Float},
        {"nin", 11, FieldType::Float},   {"biko", 12, FieldType::Text},
    };
    return fields;
}

// One line of the fields `valueOf(field)` gives.
template <class ValueOf>
std::string breakdownLine(const ValueOf& valueOf) {
    std::string line;
    for (const BreakdownField& f : breakdownLineFields()) {
        if (f.at != 0) line += '\t';
        line += cellText(valueOf(f), f.type);
    }
    return line;
}

// The stored breakdown, one line a row, in No order; the stamp in the remark of the title row
// (the first row) replaced by a mark.
inline std::vector<std::string> dumpBreakdown(Table& t) {
    static const std::regex stamp("^【[0-9]{2}\\.[0-9]{2}\\.[0-9]{2}  [0-9]{2}:[0-9]{2}】作成$");
    std::vector<std::string> lines;
    t.setFiltered(false);
    for (t.first(); !t.eof(); t.next()) {
        std::string line = breakdownLine([&](const BreakdownField& f) -> Value {
            if (std::string(f.name) != "biko" || !lines.empty()) return t.field(f.name).value();
            const std::string cell = t.field(f.name).value().toString();
            EXPECT_TRUE(std::regex_match(cell, stamp)) << "title stamp: " << cell;
            return Value::text("【yy.mm.dd  hh:mm】作成");
        });
        lines.push_back(line);
    }
    return lines;
}

// Rows of a run (the detail rows its final sweep took out, for one), one line a row as above.
inline std::vector<std::string> dumpRunRows(const std::vector<UchiRow>& rows) {
    std::vector<std::string> lines;
    for (const UchiRow& r : rows)
        lines.push_back(breakdownLine([&](const BreakdownField& f) -> Value {
            return static_cast<std::size_t>(f.at) < r.size() ? r[static_cast<std::size_t>(f.at)]
                                                             : Value();
        }));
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

// Compares the stored breakdown with its regression-guard fixture, or, when
// scripts/regenerate-golden asks, skips the test and has the fixture written if the test ends
// without a failure (regression_guard.h). `what` says in the header what the breakdown is.
inline void expectMatchesFixture(Table& t, const std::string& fixture, const std::string& what) {
    const std::vector<std::string> produced = dumpBreakdown(t);
    std::string columns = "## columns:";
    for (const BreakdownField& f : breakdownLineFields()) columns += std::string(" ") + f.name;
    switch (regenerateGuard(fixture, {"## " + what + "."}, {columns}, produced)) {
        case GuardStep::Written:
            GTEST_SKIP() << "guard staged, written when the test passes: " << fixture;
        case GuardStep::Refused:
            return;
        case GuardStep::Compare:
            break;
    }
    const std::vector<std::string> expected = fixtureBody(fixture);
    ASSERT_FALSE(expected.empty()) << "no fixture at " << fixture;
    EXPECT_EQ(produced.size(), expected.size());
    EXPECT_TRUE(produced == expected) << "breakdown differs from " << fixture << ":\n"
                                      << diff(expected, produced);
}

}  // namespace ravelo::golden
