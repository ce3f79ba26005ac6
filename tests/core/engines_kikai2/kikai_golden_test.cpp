// The whole housing mechanical breakdown of the sample project of a new housing project, priced
// with the default data, compared row by row with a reviewed expectation. Every row kept after the
// final sweep is one line of the fixture: No, code, kno, mei, siyo, tai, su, tan, kin, bu, nin,
// biko, separated by TABs (an empty field is empty). The title's stamp changes with the clock and
// is compared by its pattern.
//
// To write the fixture anew after a deliberate change, run this test with RAVELO_WRITE_GOLDEN=1,
// then review the differences before keeping them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/engines/uchi_kikai.h"
#include "core/model/project.h"
#include "core/num/format.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"
#include "tests/core/support/data_root.h"

using namespace ravelo;
using ravelo::test::DataRoot;

namespace {

const char* kFixture = RAVELO_TEST_FIXTURES "/engines/kikai_housing_sample.tsv";

std::string text(const Value& v, FieldType type) {
    if (v.isNull()) return std::string();
    switch (type) {
        case FieldType::Float: return formatGeneral(v.toFloat());
        case FieldType::Currency: return formatGeneral(v.toCurrency().toLongDouble());
        default: return v.toString();
    }
}

// The stored breakdown, one line a row, in No order; the title's stamp replaced by a mark.
std::vector<std::string> dumpBreakdown(Table& t) {
    static const std::pair<const char*, FieldType> kFields[] = {
        {"No", FieldType::Integer},    {"code", FieldType::Integer},  {"kno", FieldType::Integer},
        {"mei", FieldType::Text},      {"siyo", FieldType::Text},     {"tai", FieldType::Text},
        {"su", FieldType::Currency},   {"tan", FieldType::Currency},  {"kin", FieldType::Currency},
        {"bu", FieldType::Float},      {"nin", FieldType::Float},     {"biko", FieldType::Text},
    };
    static const std::regex stamp("^【[0-9]{2}\\.[0-9]{2}\\.[0-9]{2}  [0-9]{2}:[0-9]{2}】作成$");
    std::vector<std::string> lines;
    t.setFiltered(false);
    for (t.first(); !t.eof(); t.next()) {
        std::string line;
        bool first = true;
        for (const auto& [name, type] : kFields) {
            std::string cell = text(t.field(name).value(), type);
            if (std::string(name) == "biko" && t.field("kno").asInteger() == 2000 && t.field("code").asInteger() == 200) {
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

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A line diff (longest common subsequence): "-" expected only, "+" produced only, with line numbers
// of the expectation; at most `limit` lines.
std::string diff(const std::vector<std::string>& a, const std::vector<std::string>& b, int limit = 60) {
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::vector<int>> L(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            L[i][j] = a[i] == b[j] ? L[i + 1][j + 1] + 1 : std::max(L[i + 1][j], L[i][j + 1]);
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

}  // namespace

TEST(KikaiGolden, SampleHousingProjectWithTheDefaultData) {
    DataRoot root;
    RecordingUserInterface ui;
    TDM1 dm(ui);
    dm.bindAndOpen(root.path());
    Project p;
    ASSERT_TRUE(InitJutaku(p, dm, ui));
    ui.failureLists.clear();
    ui.messages.clear();
    ui.progressSteps.clear();

    ASSERT_TRUE(MakeUchiKikai(p, dm, ui)) << (ui.messages.empty() ? "" : ui.messages.back());
    EXPECT_TRUE(ui.messages.empty());
    std::string failures;
    for (const auto& list : ui.failureLists)
        for (const auto& f : std::set<std::string>(list.begin(), list.end())) failures += "\n  " + f;
    EXPECT_TRUE(ui.failureLists.empty()) << "look-up failures:" << failures;
    // Every section of the sample runs, so every progress step is reached in order.
    EXPECT_EQ(ui.progressSteps, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));

    const std::vector<std::string> produced = dumpBreakdown(dm.DSetUchiPi);
    if (const char* w = ::getenv("RAVELO_WRITE_GOLDEN"); w && *w) {
        std::filesystem::create_directories(std::filesystem::path(kFixture).parent_path());
        std::ofstream out(kFixture);
        for (const auto& line : produced) out << line << "\n";
        GTEST_SKIP() << "fixture written: " << kFixture << " (review it before keeping it)";
    }
    const std::vector<std::string> expected = readLines(kFixture);
    ASSERT_FALSE(expected.empty()) << "no fixture at " << kFixture;
    EXPECT_EQ(produced.size(), expected.size());
    EXPECT_TRUE(produced == expected) << "breakdown differs from " << kFixture << ":\n" << diff(expected, produced);
}
