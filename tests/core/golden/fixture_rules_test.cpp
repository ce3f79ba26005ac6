// The rules the golden fixtures keep: every fixture says where its figures come from (worked by
// hand, with its notes beside it, or a regression guard naming the commit it was taken at); a
// hand-checked fixture is never written by the program, whatever the environment asks; a guard
// fixture is written only at the commit the source tree stands on, by a test program built from it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/core/support/golden_sections.h"
#include "tests/core/support/golden_whole.h"
#include "tests/core/support/regression_guard.h"

namespace ravelo::test {
namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The "##" lines of a fixture, joined by blanks, every run of blanks one.
std::string headerOf(const fs::path& p) {
    std::string header;
    for (const std::string& line : golden::readLines(p.string()))
        if (line.rfind("##", 0) == 0) header += line.substr(2) + " ";
    static const std::regex blanks(" +");
    return std::regex_replace(header, blanks, " ");
}

std::vector<fs::path> fixtures() {
    const fs::path root = RAVELO_TEST_FIXTURES;
    std::vector<fs::path> all;
    for (const char* dir : {"engines", "outline"})
        for (const auto& e : fs::directory_iterator(root / dir))
            if (e.path().extension() == ".tsv" || e.path().extension() == ".txt")
                if (e.path().filename().string().find("_hand_check") == std::string::npos)
                    all.push_back(e.path());
    for (const auto& e : fs::recursive_directory_iterator(root / "golden"))
        if (e.path().extension() == ".tsv") all.push_back(e.path());
    return all;
}

// What a test reported while `run` ran, without it reaching the running test.
struct Reported {
    int failures = 0;
    int skips = 0;
    std::string text;
};
template <class Run>
Reported reportedBy(const Run& run) {
    ::testing::TestPartResultArray parts;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &parts);
        run();
    }
    Reported r;
    for (int i = 0; i < parts.size(); ++i) {
        const ::testing::TestPartResult& part = parts.GetTestPartResult(i);
        if (part.skipped())
            ++r.skips;
        else if (part.failed())
            ++r.failures;
        r.text += std::string(part.message()) + "\n";
    }
    return r;
}

// Sets an environment variable for the scope, and puts back what it was.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* was = ::getenv(name)) was_ = was;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (was_)
            ::setenv(name_, was_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> was_;
};

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "ravelo-fixture-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }

  private:
    fs::path path_;
};

TEST(FixtureRules, EveryFixtureSaysWhereItsFiguresComeFrom) {
    static const std::regex guard(
        "Regression guard: every line taken from the program at commit [0-9a-f]{7,40}[,. ]");
    static const std::regex hand(
        "Frozen, each row checked by hand \\(see ([^ )]+_hand_check\\.txt)\\)");
    const std::vector<fs::path> all = fixtures();
    ASSERT_GT(all.size(), 100u);
    for (const fs::path& f : all) {
        SCOPED_TRACE(f.string());
        const std::string header = headerOf(f);
        std::smatch notes;
        const bool byHand = std::regex_search(header, notes, hand);
        const bool guarded = std::regex_search(header, guard);
        EXPECT_NE(byHand, guarded) << "the header says neither or both: " << header;
        if (byHand) {
            EXPECT_TRUE(fs::exists(f.parent_path() / notes[1].str()))
                << "no working notes at " << notes[1];
        }
    }
}

// A produced output that differs from the fixture in one figure.
std::vector<std::string> withOneFigureMoved(const fs::path& fixture) {
    std::vector<std::string> lines = golden::fixtureBody(fixture.string());
    std::string& last = lines.back();
    last.insert(last.find('\t', last.find('\t', last.find('\t') + 1) + 1) + 1, "9");
    return lines;
}

// Whatever the environment asks for, a fixture checked by hand is compared, never written.
TEST(FixtureRules, AHandCheckedFixtureIsNeverWritten) {
    TempFolder dir;
    const fs::path fixture = dir / "office12k_kikai.tsv";
    fs::copy_file(fs::path(RAVELO_TEST_FIXTURES) / "engines" / "office12k_kikai.tsv", fixture);
    const std::string before = fileText(fixture);
    const std::vector<std::string> moved = withOneFigureMoved(fixture);
    const std::string head =
        golden::sourceTree(fs::path(RAVELO_TEST_FIXTURES) / "engines" / "x.tsv").head;
    for (const char* name : {"RAVELO_WRITE_GOLDEN", "RAVELO_REGENERATE_GOLDEN"}) {
        SCOPED_TRACE(name);
        ScopedEnv env(name, std::string(name) == "RAVELO_WRITE_GOLDEN" ? "1" : head);
        const Reported r =
            reportedBy([&] { golden::expectRestrictedMatch(moved, fixture.string(), false); });
        EXPECT_EQ(r.skips, 0) << r.text;
        EXPECT_GE(r.failures, 1);
        EXPECT_NE(r.text.find("output differs from"), std::string::npos) << r.text;
        EXPECT_EQ(fileText(fixture), before);
    }
}

// A scratch git repository laid out as the source tree, committed: a rule of the program, a
// hand-checked fixture and two guard fixtures.
class ScratchTree {
  public:
    ScratchTree() {
        git("init -q");
        put("core/rule.cpp", "int rule() { return 1; }\n");
        put(kHand, "## Frozen, each row checked by hand\n1\t1001\t2302\t650\n");
        for (const char* guard : {kGuard, kOtherGuard})
            put(guard, std::string(golden::kGuardMark) + "0,\n1\ta\n2\tb\n");
        git("add -A");
        git("-c user.name=t -c user.email=t@example.invalid -c commit.gpgsign=false commit -q "
            "-m scratch");
        head = golden::sourceTree(dir / kGuard).head;
    }
    static constexpr const char* kHand = "tests/fixtures/engines/b_kikai.tsv";
    static constexpr const char* kGuard = "tests/fixtures/golden/b/kikai.tsv";
    static constexpr const char* kOtherGuard = "tests/fixtures/golden/b/denki.tsv";

    fs::path root() const { return dir / ""; }
    void git(const std::string& args) const { golden::gitOutput(root(), args); }
    void put(const std::string& path, const std::string& text) const {
        fs::create_directories((dir / path).parent_path());
        std::ofstream(dir / path, std::ios::binary) << text;
    }
    std::string text(const std::string& path) const { return fileText(dir / path); }

    TempFolder dir;
    std::string head;
};

bool haveGit() {
    return !golden::gitOutput(fs::temp_directory_path(), "--version").empty();
}

const std::vector<std::string> kProduced = {"1\ta", "2\tc"};

void regenerateScratch(const fs::path& fixture) {
    golden::expectWholeMatch(kProduced, fixture.string(), "scratch", "Scratch output",
                             {"key", "c0"});
}

// The test program taken as built from `source` while it lives.
class BuiltFrom {
  public:
    explicit BuiltFrom(golden::BuildSource source) : saved_(golden::builtFrom()) {
        golden::builtFrom() = std::move(source);
    }
    ~BuiltFrom() { golden::builtFrom() = saved_; }
    BuiltFrom(const BuiltFrom&) = delete;
    BuiltFrom& operator=(const BuiltFrom&) = delete;

  private:
    golden::BuildSource saved_;
};

// A test program built from the scratch tree as it was committed.
golden::BuildSource builtClean(const ScratchTree& t) {
    return {true, t.head, ""};
}

// A guard fixture is staged for writing only when RAVELO_REGENERATE_GOLDEN names the commit the
// source tree stands on, the tree holds no change besides the guard fixtures, and the test program
// was built from that commit without such changes, however the variable was set; anything else
// fails and writes nothing.
TEST(FixtureRules, AGuardIsWrittenOnlyFromACleanTreeAtTheCommitItNames) {
    if (!haveGit()) GTEST_SKIP() << "no git";
    using Built = std::function<golden::BuildSource(const ScratchTree&)>;
    struct Case {
        const char* what;
        std::function<void(const ScratchTree&)> change;
        std::string asked;  // "" for the tree's HEAD
        const char* named;  // what the refusal names; nullptr: staged
        Built built = builtClean;
    };
    const std::string z(1, '\0');
    const std::vector<Case> cases = {
        {"another text", nullptr, "anything", "scripts/regenerate-golden"},
        {"a short commit", nullptr, "d19b6fe", "is not the commit the tree stands on"},
        {"no commit", nullptr, std::string(40, '0'), "is not the commit the tree stands on"},
        {"a rule changed", [](auto& t) { t.put("core/rule.cpp", "int rule() { return 2; }\n"); },
         "", "core/rule.cpp"},
        {"a new file", [](auto& t) { t.put("core/new_rule.cpp", "\n"); }, "", "core/new_rule.cpp"},
        {"a change staged",
         [](auto& t) {
             t.put("core/rule.cpp", "\n");
             t.git("add core/rule.cpp");
         },
         "", "core/rule.cpp"},
        {"a hand-checked fixture changed",
         [](auto& t) { t.put(ScratchTree::kHand, "## Frozen\n1\t1001\t2302\t651\n"); }, "",
         ScratchTree::kHand},
        {"a new fixture beside the hand-checked ones",
         [](auto& t) { t.put("tests/fixtures/engines/c_kikai.tsv", "\n"); }, "",
         "tests/fixtures/engines/c_kikai.tsv"},
        {"a clean tree", nullptr, "", nullptr},
        {"another guard already written",
         [](auto& t) { t.put(ScratchTree::kOtherGuard, "2\tc\n"); }, "", nullptr},
        {"a new building's guard written",
         [](auto& t) { t.put("tests/fixtures/golden/new/kikai.tsv", "1\ta\n"); }, "", nullptr},
        // The program, not only the tree: built from changed sources that are gone since, from
        // another commit, or from an unknown one.
        {"built from a changed rule", nullptr, "", "core/rule.cpp",
         [z](const ScratchTree& t) {
             return golden::BuildSource{true, t.head, " M core/rule.cpp" + z};
         }},
        {"built from a tree with a new file", nullptr, "", "core/new_rule.cpp",
         [z](const ScratchTree& t) {
             return golden::BuildSource{true, t.head, "?? core/new_rule.cpp" + z};
         }},
        {"built from another commit", nullptr, "", "was built from commit d19b6fe",
         [](const ScratchTree&) {
             return golden::BuildSource{true, "d19b6fe" + std::string(33, '0'), ""};
         }},
        {"built from an unknown commit", nullptr, "", "an unknown commit",
         [](const ScratchTree&) { return golden::BuildSource{}; }},
        {"built while a guard was being written", nullptr, "", nullptr,
         [z](const ScratchTree& t) {
             return golden::BuildSource{true, t.head,
                                        " M " + std::string(ScratchTree::kOtherGuard) + z};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchTree t;
        ASSERT_EQ(t.head.size(), 40u);
        if (c.change) c.change(t);
        const std::string before = t.text(ScratchTree::kGuard);
        ScopedEnv env("RAVELO_REGENERATE_GOLDEN", c.asked.empty() ? t.head : c.asked);
        const BuiltFrom built(c.built(t));
        golden::stagedGuards().clear();
        const Reported r = reportedBy([&] { regenerateScratch(t.dir / ScratchTree::kGuard); });
        if (c.named) {
            EXPECT_EQ(r.failures, 1) << r.text;
            EXPECT_EQ(r.skips, 0) << r.text;
            EXPECT_NE(r.text.find(c.named), std::string::npos) << r.text;
            EXPECT_TRUE(golden::stagedGuards().empty());
        } else {
            EXPECT_EQ(r.failures, 0) << r.text;
            EXPECT_EQ(r.skips, 1) << r.text;
            ASSERT_EQ(golden::stagedGuards().size(), 1u);
            const golden::StagedGuard& g = golden::stagedGuards().front();
            EXPECT_EQ(g.path, (t.dir / ScratchTree::kGuard).string());
            EXPECT_NE(g.text.find("at commit " + t.head + ",\n"), std::string::npos) << g.text;
            EXPECT_EQ(g.text.substr(g.text.size() - 8), "1\ta\n2\tc\n");
        }
        golden::stagedGuards().clear();
        EXPECT_EQ(t.text(ScratchTree::kGuard), before);  // nothing is written during the test
    }
}

// Run by ATestThatFailsWritesNoGuard in a program of its own: stages the scratch tree's guard,
// then compares an output with the hand-checked fixture, which fails when asked to.
TEST(FixtureRules, DISABLED_StagesAGuardThenChecksByHand) {
    const char* tree = ::getenv("RAVELO_SCRATCH_TREE");
    if (!tree) GTEST_SKIP() << "run by ATestThatFailsWritesNoGuard";
    // Built from the scratch tree as committed.
    const BuiltFrom built(
        {true, golden::sourceTree(fs::path(tree) / ScratchTree::kGuard).head, ""});
    regenerateScratch(fs::path(tree) / ScratchTree::kGuard);
    const std::string figure = ::getenv("RAVELO_SCRATCH_HAND_FAILS") ? "649" : "650";
    golden::expectRestrictedMatch({"1\t1001\t2302\t" + figure},
                                  (fs::path(tree) / ScratchTree::kHand).string(), false);
}

// The guards a test staged are written after it ends without a failure, and dropped when
// anything in it failed, even after they were staged: a hand-checked comparison that fails
// leaves the guards beside it as they were.
TEST(FixtureRules, ATestThatFailsWritesNoGuard) {
    if (!haveGit()) GTEST_SKIP() << "no git";
    for (const bool handFails : {true, false}) {
        SCOPED_TRACE(handFails ? "the hand check fails" : "the hand check passes");
        ScratchTree t;
        const std::string before = t.text(ScratchTree::kGuard);
        ScopedEnv tree("RAVELO_SCRATCH_TREE", t.root().string());
        std::optional<ScopedEnv> fails;
        if (handFails) fails.emplace("RAVELO_SCRATCH_HAND_FAILS", "1");
        ScopedEnv asked("RAVELO_REGENERATE_GOLDEN", t.head);
        const std::string self = fs::read_symlink("/proc/self/exe").string();
        FILE* child = ::popen(("'" + self +
                               "' --gtest_also_run_disabled_tests "
                               "--gtest_filter=FixtureRules.DISABLED_StagesAGuardThenChecksByHand "
                               "2>&1")
                                  .c_str(),
                              "r");
        ASSERT_NE(child, nullptr);
        std::string out;
        char buf[4096];
        for (std::size_t n; (n = ::fread(buf, 1, sizeof buf, child)) > 0;) out.append(buf, n);
        const int status = ::pclose(child);
        ASSERT_TRUE(WIFEXITED(status)) << out;
        if (handFails) {
            EXPECT_NE(WEXITSTATUS(status), 0) << out;
            EXPECT_NE(out.find("output differs from"), std::string::npos) << out;
            EXPECT_EQ(t.text(ScratchTree::kGuard), before);
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 0) << out;
            const std::string written = t.text(ScratchTree::kGuard);
            EXPECT_NE(written.find("at commit " + t.head + ","), std::string::npos) << written;
            EXPECT_EQ(golden::fixtureBody((t.dir / ScratchTree::kGuard).string()), kProduced);
        }
        EXPECT_EQ(t.text(ScratchTree::kOtherGuard),
                  std::string(golden::kGuardMark) + "0,\n1\ta\n2\tb\n");
    }
}

}  // namespace
}  // namespace ravelo::test
