#pragma once
// Regression-guard fixtures: whole outputs taken from the program at a named commit, not checked by
// hand (the golden buildings' files under tests/fixtures/golden, the sample projects' breakdowns
// and outlines). Each opens with "##" lines saying what it is and the commit it was taken at.
//
// They are taken anew through scripts/regenerate-golden, which passes the commit the tree stands on
// (git rev-parse HEAD) in RAVELO_REGENERATE_GOLDEN. The tests themselves hold the rules, however
// the variable is set:
//   - it must name the commit the source tree stands on, and the tree must hold no change besides
//     the guard fixtures themselves (a changed, staged or new file anywhere else, a hand-checked
//     fixture included, refuses);
//   - the test program must have been built from that very commit, from a tree without such
//     changes (build_source.h, recorded at build time): a program built from changed sources, or
//     from another commit, refuses however clean the tree is now. The fixture then names the
//     commit whose program made it;
//   - a guard is written only when its test ends without a failure: the tests stage their guards
//     and skip, and the guards are written after the test, or dropped when anything in it failed
//     (a hand-checked comparison beside the guard, a run's message, a refused guard).
// A refusal fails the test and writes nothing. A fixture checked by hand is never written by the
// program (golden_sections.h).
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/core/support/build_source.h"

namespace ravelo::golden {

// The text git prints for `args` run in `dir` (nothing when it cannot run there).
inline std::string gitOutput(const std::filesystem::path& dir, const std::string& args) {
    std::string quoted = "'";
    for (char c : dir.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    const std::string command =
        "git --no-optional-locks -C " + quoted + " " + args + " 2>/dev/null";
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return {};
    std::string text;
    char buf[4096];
    for (std::size_t n; (n = ::fread(buf, 1, sizeof buf, out)) > 0;) text.append(buf, n);
    ::pclose(out);
    return text;
}

// The fields of a NUL-separated list.
inline std::vector<std::string> nulFields(const std::string& text) {
    std::vector<std::string> fields;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\0', at), text.size());
        fields.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return fields;
}

// The first line of every guard fixture's provenance (guardProvenance).
inline const char* kGuardMark = "## Regression guard: every line taken from the program at commit ";

// The source tree that holds a fixture, as git sees it.
struct SourceTree {
    std::string head;  // the commit it stands on (40 hex digits); empty: no git tree
    std::string top;   // its top folder
    std::vector<std::string>
        changes;  // the changes besides guard fixtures, as git status says them
};

// The entries of `status` (`git status --porcelain=v1 -z`, of the tree whose top folder is `top`)
// that are not the guards' own: a change to a file that is a guard fixture at HEAD, or a new file
// under tests/fixtures/golden/ (a new building's guards), is theirs, since regeneration writes them
// one test after another.
inline std::vector<std::string> changesBesideGuards(const std::string& top,
                                                    const std::string& status) {
    std::set<std::string> guards;
    for (const std::string& f : nulFields(gitOutput(
             top, "grep -l -z -F -e '" + std::string(kGuardMark) + "' HEAD -- tests/fixtures")))
        if (f.rfind("HEAD:", 0) == 0) guards.insert(f.substr(5));
    std::vector<std::string> changes;
    const std::vector<std::string> entries = nulFields(status);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        if (entry.size() < 4) continue;
        const std::string xy = entry.substr(0, 2), path = entry.substr(3);
        if (xy[0] == 'R' || xy[0] == 'C') ++i;  // the path it came from follows
        const bool newGuard = xy == "??" && path.rfind("tests/fixtures/golden/", 0) == 0;
        if (!guards.count(path) && !newGuard) changes.push_back(entry);
    }
    return changes;
}

// The tree holding `fixture` (which need not exist yet).
inline SourceTree sourceTree(const std::filesystem::path& fixture) {
    std::filesystem::path dir = fixture.parent_path();
    std::error_code ec;
    while (!dir.empty() && !std::filesystem::is_directory(dir, ec) && dir != dir.parent_path())
        dir = dir.parent_path();
    SourceTree t;
    std::string head = gitOutput(dir, "rev-parse HEAD");
    while (!head.empty() && std::isspace(static_cast<unsigned char>(head.back()))) head.pop_back();
    const bool hex = head.size() == 40 && std::all_of(head.begin(), head.end(), [](char c) {
                         return std::isxdigit(static_cast<unsigned char>(c));
                     });
    if (!hex) return t;
    t.head = head;
    t.top = gitOutput(dir, "rev-parse --show-toplevel");
    while (!t.top.empty() && std::isspace(static_cast<unsigned char>(t.top.back())))
        t.top.pop_back();
    t.changes = changesBesideGuards(
        t.top, gitOutput(t.top, "status --porcelain=v1 -z --untracked-files=all"));
    return t;
}

// A guard fixture waiting for the end of its test.
struct StagedGuard {
    std::string path;
    std::string text;
};
inline std::vector<StagedGuard>& stagedGuards() {
    static std::vector<StagedGuard> staged;
    return staged;
}

// Writes the staged guards when the test that staged them ended without a failure, and drops them
// otherwise. Installed in every test program that includes this file.
class StagedGuardWriter : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo&) override { stagedGuards().clear(); }
    void OnTestEnd(const ::testing::TestInfo& info) override {
        std::vector<StagedGuard> staged;
        staged.swap(stagedGuards());
        if (staged.empty()) return;
        if (info.result()->Failed()) {
            for (const StagedGuard& g : staged)
                printf("Regression guard not written, the test failed: %s\n", g.path.c_str());
            return;
        }
        for (const StagedGuard& g : staged) {
            std::filesystem::create_directories(std::filesystem::path(g.path).parent_path());
            std::ofstream out(g.path, std::ios::binary);
            out << g.text;
            out.close();
            if (!out) ADD_FAILURE() << "could not write the regression guard " << g.path;
        }
    }
};
inline const bool kStagedGuardWriterInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new StagedGuardWriter);
    return true;
}();

// What a test does with a guard fixture.
enum class GuardStep {
    Compare,  // RAVELO_REGENERATE_GOLDEN unset: compare the output with the fixture
    Written,  // the fixture is staged, to be written when the test ends without a failure: skip
    Refused,  // not the commit of a clean tree: failed, nothing written
};

// The lines every guard fixture's header carries after its own first lines.
inline std::vector<std::string> guardProvenance(const std::string& commit) {
    return {kGuardMark + commit + ",",
            "## not checked by hand. Taken anew only by scripts/regenerate-golden, from a clean",
            "## tree at the commit of a deliberate change; name in the commit message the rule",
            "## that moved each figure."};
}

// When RAVELO_REGENERATE_GOLDEN is set to the commit a clean source tree stands on, and this test
// program was built from that commit without changes: stages `fixture` as `lead` (the fixture's own
// "##" lines), the provenance naming the commit, `tail` ("##" lines after it) and the output
// `lines`, to be written when the test passes. Set to anything else, on a tree with changes, or in
// a program built from other sources: fails the test and stages nothing.
inline GuardStep regenerateGuard(const std::string& fixture, const std::vector<std::string>& lead,
                                 const std::vector<std::string>& tail,
                                 const std::vector<std::string>& lines) {
    const char* asked = ::getenv("RAVELO_REGENERATE_GOLDEN");
    if (!asked || !*asked) return GuardStep::Compare;
    const SourceTree tree = sourceTree(fixture);
    if (tree.head.empty() || asked != tree.head) {
        ADD_FAILURE() << "RAVELO_REGENERATE_GOLDEN=" << asked << " is not the commit the tree "
                      << "stands on (" << (tree.head.empty() ? "unknown" : tree.head)
                      << "): nothing written to " << fixture
                      << "; take guard fixtures anew with scripts/regenerate-golden";
        return GuardStep::Refused;
    }
    const BuildSource& built = builtFrom();
    if (!built.known || built.commit != tree.head) {
        ADD_FAILURE() << "this test program was built from "
                      << (built.known ? "commit " + built.commit : std::string("an unknown commit"))
                      << ", not from the commit the tree stands on (" << tree.head
                      << "): nothing written to " << fixture
                      << "; take guard fixtures anew with scripts/regenerate-golden, which builds "
                      << "the test programs from the tree as it stands";
        return GuardStep::Refused;
    }
    if (const std::vector<std::string> builtChanges = changesBesideGuards(tree.top, built.status);
        !builtChanges.empty()) {
        std::string changes;
        for (const std::string& c : builtChanges) changes += "\n  " + c;
        ADD_FAILURE() << "this test program was built from a tree with changes besides the guard "
                      << "fixtures: nothing written to " << fixture << "; commit or remove them, "
                      << "then take guard fixtures anew with scripts/regenerate-golden, which "
                      << "builds the test programs again:" << changes;
        return GuardStep::Refused;
    }
    if (!tree.changes.empty()) {
        std::string changes;
        for (const std::string& c : tree.changes) changes += "\n  " + c;
        ADD_FAILURE() << "the tree has changes besides the guard fixtures: nothing written to "
                      << fixture << "; commit or remove them, then take guard fixtures anew with "
                      << "scripts/regenerate-golden:" << changes;
        return GuardStep::Refused;
    }
    std::string text;
    for (const std::vector<std::string>* part : {&lead, &tail, &lines}) {
        if (part == &tail)
            for (const std::string& l : guardProvenance(tree.head)) text += l + "\n";
        for (const std::string& l : *part) text += l + "\n";
    }
    stagedGuards().push_back({fixture, text});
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
