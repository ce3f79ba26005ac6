// The three outlines of the sample housing project (a new housing project whose floor step has been
// left, so that the automatic setting has proposed everything), composed right after the
// mechanical and electrical runs with the default data, compared line by line with a reviewed
// expectation; and the outlines kept by a save and an open of the project file.
//
// Each row is one line of the fixture: its three cells separated by TABs and closed by "|" (so that
// trailing blanks stay visible). Each outline starts with a line "# <grid name>".
//
// To write the fixture anew after a deliberate change, run this test with RAVELO_WRITE_GOLDEN=1,
// then review every line against the rules before keeping it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/engines/uchi_denki.h"
#include "core/engines/uchi_kikai.h"
#include "core/projectfile/project_file.h"
#include "core/tables/data_module.h"
#include "core/ui/user_interface.h"
#include "tests/core/outline/outline_test_support.h"

namespace ravelo::test {
namespace {

const char* kFixture = RAVELO_TEST_FIXTURES "/outline/housing_sample.txt";

class DataRoot {
public:
    DataRoot() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ravelo-outline-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data());
        std::filesystem::copy(RAVELO_DEFAULT_KOV_DATA, path_ / "Kov_Data", std::filesystem::copy_options::recursive);
    }
    ~DataRoot() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::vector<std::string> dump(const Project& p) {
    std::vector<std::string> lines;
    const std::pair<const char*, const GridData*> grids[] = {
        {"MutiMOGridGai1", &p.MutiMOGridGai1}, {"MutiMOGridGai2", &p.MutiMOGridGai2}, {"MutiMOGridGai3", &p.MutiMOGridGai3}};
    for (const auto& [name, g] : grids) {
        lines.push_back(std::string("# ") + name);
        for (const Row& r : rowsOf(*g)) lines.push_back(r.c0 + "\t" + r.c1 + "\t" + r.c2 + "|");
    }
    return lines;
}

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(OutlineGolden, SampleHousingProjectWithTheDefaultData) {
    DataRoot root;
    RecordingUserInterface ui;
    TDM1 dm(ui);
    dm.bindAndOpen(root.path());
    Project p;
    ASSERT_TRUE(InitJutaku(p, dm, ui));
    Tab2_MensekiExit(p, FloorTableSum(p), zaiMLookup(dm), ui);
    ui.messages.clear();

    // As the generation buttons run them: each composer right after its engine.
    ASSERT_TRUE(MakeUchiKikai(p, dm, ui));
    ASSERT_TRUE(MakeGaiyoEisei(p, dm, ui));
    ASSERT_TRUE(MakeGaiyoKucho(p, dm, ui));
    ASSERT_TRUE(MakeUchiDenki(p, dm, ui));
    ASSERT_TRUE(MakeGaiyoDenki(p, dm, ui));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    EXPECT_FALSE(dm.DSetGazo.active());
    EXPECT_FALSE(dm.DSetEGazo.active());

    const std::vector<std::string> produced = dump(p);
    if (const char* w = ::getenv("RAVELO_WRITE_GOLDEN"); w && *w) {
        std::filesystem::create_directories(std::filesystem::path(kFixture).parent_path());
        std::ofstream out(kFixture);
        for (const auto& line : produced) out << line << "\n";
        GTEST_SKIP() << "fixture written: " << kFixture << " (review it before keeping it)";
    }
    const std::vector<std::string> expected = readLines(kFixture);
    ASSERT_FALSE(expected.empty()) << "no fixture at " << kFixture;
    ASSERT_EQ(produced.size(), expected.size());
    for (std::size_t i = 0; i < produced.size(); ++i) EXPECT_EQ(produced[i], expected[i]) << "line " << i + 1;

    // Every text of the outlines has a CP932 form: the project file keeps them, and opening it
    // gives them back.
    Project opened;
    decodeProjectFile(encodeProjectFile(p), opened);
    EXPECT_EQ(dump(opened), produced);

    // A new project starts without outlines: none of this one is shown as its own.
    ASSERT_TRUE(InitJutaku(p, dm, ui));
    for (const GridData* g : {&p.MutiMOGridGai1, &p.MutiMOGridGai2, &p.MutiMOGridGai3}) {
        EXPECT_EQ(g->rowCount(), 5);
        for (int r = 0; r < g->rowCount(); ++r) EXPECT_EQ(g->cell(0, r), "");
    }
}

// A catalogue that cannot be opened leaves the outline as it was, and says so.
TEST(OutlineGolden, ACatalogueThatCannotBeOpenedChangesNothing) {
    DataRoot root;
    RecordingUserInterface ui;
    TDM1 dm(ui);
    dm.bindAndOpen(root.path());
    Project p;
    ASSERT_TRUE(InitJutaku(p, dm, ui));
    ASSERT_TRUE(MakeGaiyoKucho(p, dm, ui));
    const GridData before = p.MutiMOGridGai2;
    std::filesystem::remove(root.path() / "Kov_Data" / "Ga_Kikai.cds");
    ui.messages.clear();
    EXPECT_FALSE(MakeGaiyoKucho(p, dm, ui));
    EXPECT_EQ(p.MutiMOGridGai2, before);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].rfind("空調設備の概要を作成できませんでした。", 0), 0u) << ui.messages[0];
    EXPECT_FALSE(dm.DSetGazo.active());
}

}  // namespace
}  // namespace ravelo::test
