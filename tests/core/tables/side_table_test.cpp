// Side tables: lists of texts kept in a table file beside its rows, covered by its digest.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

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

namespace {

// A breakdown of `n` rows, the i-th row's name 「品名 i」.
void fillRows(Table& t, int n) {
    t.createDataSet();
    for (int i = 0; i < n; ++i)
        t.appendRecord({Value::integer(i + 1), Value::integer(2000 + i % 50), Value::integer(i % 7),
                        i % 11 ? Value::integer(i) : Value(),
                        Value::text("品名 " + std::to_string(i)), Value::text("65A"),
                        Value::text("m"), Value::currency(Currency::fromRaw(123450LL * (i + 1))),
                        Value::currency(Currency::fromRaw(98765432LL + i)), Value(),
                        Value::real(0.125 * i), Value::real(1.0 / 3.0 + i), Value::text("")});
}

// The rows a file holds, read back as the open reads it.
std::vector<std::vector<Value>> rowsOfFile(const Table& layout, const std::string& bytes) {
    Table back("DSetUchiDen", breakdownFields(), "No");
    back.takeImage(layout.imageOf(bytes, "test"));
    return back.rowsOnceStored();
}

}  // namespace

// One breakdown saved with its side tables again and again by one table (as each save of a project
// writes it): unchanged, a row changed in the middle, rows added, rows taken away, emptied. Each
// file reads back whole, with its digest, as the rows the table holds at that save, and holds
// nothing of a row it no longer has.
TEST(SideTables, EachSaveOfATableWritesTheRowsItHoldsThen) {
    Table t("DSetUchiDen", breakdownFields(), "No");
    fillRows(t, 300);
    const std::string first = t.encodeFile(test::sampleMark(), test::sampleSides());
    EXPECT_EQ(t.encodeFile(test::sampleMark(), test::sampleSides()), first);
    EXPECT_EQ(rowsOfFile(t, first), t.rowsOnceStored());

    const struct {
        const char* step;
        std::function<void()> edit;
        const char* gone;  // a text no longer in any row
    } steps[] = {
        {"a name changed in the middle",
         [&] {
             ASSERT_TRUE(t.locate("No", Value::integer(150)));
             t.edit();
             t.field("mei").setValue(Value::text("品名 百五十"));
             t.post();
         },
         "品名 149"},
        {"rows added",
         [&] {
             t.appendRecord({Value::integer(301), Value::integer(9)});
         },
         nullptr},
        {"rows taken away from the end",
         [&] {
             for (int i = 0; i < 40; ++i) {
                 t.last();
                 t.deleteRecord();
             }
         },
         "品名 280"},
        {"the first row taken away",
         [&] {
             t.first();
             t.deleteRecord();
         },
         "品名 0"},
        {"emptied", [&] { t.emptyTable(); }, "品名 100"},
        {"filled again", [&] { fillRows(t, 120); }, "品名 200"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.edit();
        const std::string bytes = t.encodeFile(test::sampleMark(), test::sampleSides());
        EXPECT_EQ(rowsOfFile(t, bytes), t.rowsOnceStored());
        if (s.gone) EXPECT_EQ(bytes.find(s.gone), std::string::npos);
    }
}
