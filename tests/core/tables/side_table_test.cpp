// Side tables: lists of texts kept in a table file beside its rows, covered by its digest.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/tables/data_module.h"
#include "file_samples.h"
#include "temp_dir.h"

using namespace ravelo;
namespace fs = std::filesystem;

TEST(SideTables, KeptBesideTheRowsAndCheckedWithThem) {
    TempDir dir;
    Table t("DSetUchiDen", breakdownFields(), "No");
    test::fillBreakdownSample(t);
    const std::vector<SideTable> sides = test::sampleSides();
    const fs::path file = dir / "DL.cds";
    writeText(file, t.encodeFile(test::sampleMark(), sides));
    const TableFileImage image = t.readImage(file);
    EXPECT_TRUE(image.hasDigest());
    EXPECT_EQ(image.rowCount(), 4);
    EXPECT_EQ(image.mark(), test::sampleMark());
    for (const SideTable& s : sides) {
        ASSERT_TRUE(image.side(s.name)) << s.name;
        EXPECT_EQ(*image.side(s.name), s);
    }
    EXPECT_EQ(image.side("other"), nullptr);
    // A file without side tables has none, and an old one neither.
    writeText(file, t.encodeFile(test::sampleMark()));
    EXPECT_EQ(t.readImage(file).side("work_items"), nullptr);
    EXPECT_FALSE(t.readImage(fs::path(RAVELO_TEST_FIXTURES) / "tables" / "before_digest" /
                             "breakdown_marked.cds")
                     .hasDigest());

    // One text of a side table changed: the file is damaged.
    writeText(file, t.encodeFile(test::sampleMark(), sides));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "UPDATE work_items SET c1 = '1' WHERE seq = 2", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    try {
        (void)t.readImage(file);
        ADD_FAILURE() << "read";
    } catch (const TableFileError& e) {
        EXPECT_EQ(e.fault(), TableFileFault::Damaged) << e.what();
    }

    // A name that cannot name a table is refused before anything is written.
    EXPECT_THROW(t.encodeFile({}, {{"rows", {}}}), TableError);
    EXPECT_THROW(t.encodeFile({}, {{"x\"; DROP", {}}}), TableError);
}

namespace {

// The names of the tables a file's database holds, in creation order.
std::vector<std::string> tablesOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::vector<std::string> names;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        sqlite3_exec(
            db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid",
            [](void* out, int, char** v, char**) {
                static_cast<std::vector<std::string>*>(out)->emplace_back(v[0]);
                return 0;
            },
            &names, nullptr);
    sqlite3_close(db);
    return names;
}

}  // namespace

// One table writes files of different side tables one after another (a save, the working copy, the
// next save with a longer list): each file holds exactly its own side tables with their own rows,
// whatever the table wrote before, also after a write that was refused.
TEST(SideTables, EachFileHoldsOnlyItsOwnSideTables) {
    TempDir dir;
    Table t("DSetUchiDen", breakdownFields(), "No");
    test::fillBreakdownSample(t);
    const fs::path file = dir / "DL.cds";
    const std::vector<SideTable> wider = {
        {"trunk_feeders", {{"1", "3F", "L1", "", "300", "extra", "more"}}},
    };
    const std::vector<SideTable> other = {{"work_items", {{"CkEisei", "1"}}}};
    const std::vector<std::vector<SideTable>> writes = {
        test::sampleSides(), {}, test::sampleSides(), wider, other, {}, test::sampleSides(),
    };
    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (i == 3) {
            EXPECT_THROW(t.encodeFile({}, {{"x\"; DROP", {}}}), TableError);
        }
        writeText(file, t.encodeFile(test::sampleMark(), writes[i]));
        const TableFileImage image = t.readImage(file);
        std::vector<std::string> expected = {"meta", "rows"};
        for (const SideTable& s : writes[i]) {
            expected.push_back(s.name);
            ASSERT_TRUE(image.side(s.name)) << i << " " << s.name;
            EXPECT_EQ(*image.side(s.name), s) << i;
        }
        EXPECT_EQ(tablesOf(file), expected) << i;
        EXPECT_EQ(image.rowCount(), 4) << i;
    }
}
