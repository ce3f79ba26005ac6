#pragma once
// Regression-guard fixtures: whole outputs taken from the program at a named commit, not checked by
// hand (the golden buildings' files under tests/fixtures/golden, the sample projects' breakdowns
// and outlines). Each opens with "##" lines saying what it is and the commit it was taken at.
//
// They are written only through scripts/regenerate-golden, which refuses a tree with changes and
// passes the commit the tree stands on (git rev-parse HEAD) in RAVELO_REGENERATE_GOLDEN. The tests
// then write their guard fixtures, naming that commit, instead of comparing, and are skipped. A
// variable that names anything but the source tree's HEAD writes nothing and fails the test. A
// fixture checked by hand is never written by the program (golden_sections.h).
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ravelo::golden {

// The commit the source tree stands on, as git names it (40 hex digits); empty when it cannot be
// asked.
inline std::string sourceHead() {
    const std::string command =
        std::string("git -C '") + RAVELO_TEST_FIXTURES + "' rev-parse HEAD 2>/dev/null";
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return {};
    std::string text;
    char buf[128];
    while (::fgets(buf, sizeof buf, out)) text += buf;
    ::pclose(out);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    const bool hex = text.size() == 40 && std::all_of(text.begin(), text.end(), [](char c) {
                         return std::isxdigit(static_cast<unsigned char>(c));
                     });
    return hex ? text : std::string();
}

// What a test does with a guard fixture.
enum class GuardStep {
    Compare,  // RAVELO_REGENERATE_GOLDEN unset: compare the output with the fixture
    Written,  // the fixture was written anew: skip the test
    Refused,  // the variable names no commit the fixture could be taken at: failed, nothing written
};

// The lines every guard fixture's header carries after its own first lines.
inline std::vector<std::string> guardProvenance(const std::string& commit) {
    return {"## Regression guard: every line taken from the program at commit " + commit + ",",
            "## not checked by hand. Taken anew only by scripts/regenerate-golden, from a clean",
            "## tree at the commit of a deliberate change; name in the commit message the rule",
            "## that moved each figure."};
}

// When RAVELO_REGENERATE_GOLDEN is set to the source tree's HEAD: writes `fixture` as `lead` (the
// fixture's own "##" lines), the provenance naming the commit, `tail` ("##" lines after it) and
// the output `lines`. Set to anything else: fails the test and writes nothing.
inline GuardStep regenerateGuard(const std::string& fixture, const std::vector<std::string>& lead,
                                 const std::vector<std::string>& tail,
                                 const std::vector<std::string>& lines) {
    const char* asked = ::getenv("RAVELO_REGENERATE_GOLDEN");
    if (!asked || !*asked) return GuardStep::Compare;
    const std::string head = sourceHead();
    if (head.empty() || asked != head) {
        ADD_FAILURE() << "RAVELO_REGENERATE_GOLDEN=" << asked << " is not the commit the tree "
                      << "stands on (" << (head.empty() ? "unknown" : head)
                      << "): nothing written to " << fixture
                      << "; take guard fixtures anew with scripts/regenerate-golden";
        return GuardStep::Refused;
    }
    std::filesystem::create_directories(std::filesystem::path(fixture).parent_path());
    std::ofstream out(fixture);
    for (const std::string& l : lead) out << l << "\n";
    for (const std::string& l : guardProvenance(head)) out << l << "\n";
    for (const std::string& l : tail) out << l << "\n";
    for (const std::string& l : lines) out << l << "\n";
    return GuardStep::Written;
}

// The lines of a fixture below its "##" header.
inline std::vector<std::string> fixtureBody(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("##", 0) != 0) lines.push_back(line);
    return lines;
}

}  // namespace ravelo::golden
