// The rules the golden fixtures keep: every fixture says where its figures come from (worked by
// hand, with its notes beside it, or a regression guard naming the commit it was taken at); a
// hand-checked fixture is never written by the program, whatever the environment asks; a guard
// fixture is written only at the commit the source tree stands on.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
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
    const std::string head = golden::sourceHead();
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

// A guard fixture is written only when RAVELO_REGENERATE_GOLDEN names the commit the source tree
// stands on (as scripts/regenerate-golden passes it); any other text fails and writes nothing.
TEST(FixtureRules, AGuardIsWrittenOnlyAtTheCommitTheTreeStandsOn) {
    TempFolder dir;
    const fs::path fixture = dir / "kikai.tsv";
    const std::string before = "## old header\n1\ta\n2\tb\n";
    std::ofstream(fixture) << before;
    const std::vector<std::string> produced = {"1\ta", "2\tc"};
    const auto regenerate = [&] {
        golden::expectWholeMatch(produced, fixture.string(), "scratch", "Scratch output",
                                 {"key", "c0"});
    };
    for (const std::string& asked :
         std::vector<std::string>{"anything", "d19b6fe", std::string(40, '0')}) {
        SCOPED_TRACE(asked);
        ScopedEnv env("RAVELO_REGENERATE_GOLDEN", asked);
        const Reported r = reportedBy(regenerate);
        EXPECT_EQ(r.skips, 0) << r.text;
        EXPECT_EQ(r.failures, 1) << r.text;
        EXPECT_NE(r.text.find("scripts/regenerate-golden"), std::string::npos) << r.text;
        EXPECT_EQ(fileText(fixture), before);
    }

    const std::string head = golden::sourceHead();
    if (head.empty()) GTEST_SKIP() << "the source tree is no git checkout";
    ScopedEnv env("RAVELO_REGENERATE_GOLDEN", head);
    const Reported r = reportedBy(regenerate);
    EXPECT_EQ(r.failures, 0) << r.text;
    EXPECT_EQ(r.skips, 1) << r.text;
    const std::string written = fileText(fixture);
    EXPECT_NE(written.find("at commit " + head + ","), std::string::npos) << written;
    EXPECT_EQ(golden::fixtureBody(fixture.string()), produced);
    // What was written compares equal without the variable.
    ::unsetenv("RAVELO_REGENERATE_GOLDEN");
    EXPECT_EQ(reportedBy(regenerate).failures, 0);
}

}  // namespace
}  // namespace ravelo::test
