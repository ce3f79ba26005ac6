// A table file on disk reads as SQLite reads it, whatever its pages hold: a float stored as a NaN
// is no value, a file whose header counts fewer pages than it has is damaged, the changes an
// un-checkpointed -wal beside it holds are read, a file in WAL mode reads as it is, a file whose
// pages lead round in a loop is declined, a hot journal beside a file is refused and left as it is.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/files/xxh128.h"
#include "core/tables/data_module.h"
#include "file_samples.h"
#include "temp_dir.h"

using namespace ravelo;
namespace fs = std::filesystem;

namespace {

std::vector<FieldDef> smallFields() {
    return {
        {"No", FieldType::Integer, 0, false},
        {"mei", FieldType::Text, 20, false},
        {"bu", FieldType::Float, 0, false},
    };
}

// Three rows; the second's bu 1234.5678 is the only float of the file stored as those 8 bytes.
void fillSmall(Table& t, double secondBu = 1234.5678) {
    t.createDataSet();
    t.appendRecord({Value::integer(1), Value::text("a"), Value::real(0.5)});
    t.appendRecord({Value::integer(2), Value::text("b"), Value::real(secondBu)});
    t.appendRecord({Value::integer(3), Value::text("c"), Value::real(2.25)});
}

// The 8 bytes a double is stored as (big-endian).
std::string storedDouble(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    std::string s(8, '\0');
    for (int i = 0; i < 8; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<char>(bits >> (56 - 8 * i));
    return s;
}

void replaceOnce(std::string& bytes, const std::string& from, const std::string& to) {
    const std::size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find(from, at + 1), std::string::npos);
    bytes.replace(at, from.size(), to);
}

sqlite3* openRw(const fs::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    return db;
}

void exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    const std::string reason = err ? err : "";
    sqlite3_free(err);
    ASSERT_EQ(rc, SQLITE_OK) << reason;
}

std::string storedDigest(const fs::path& file) {
    sqlite3* db = openRw(file);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM meta WHERE key = 'digest'", -1, &st, nullptr);
    std::string digest;
    if (sqlite3_step(st) == SQLITE_ROW)
        digest = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return digest;
}

// One stored cell as the content digest takes it: its tag and its bytes (a number as 8 bytes,
// least significant first).
struct Cell {
    char tag;
    std::string data;
};
Cell numberCell(char tag, std::uint64_t v) {
    std::string b(8, '\0');
    for (int i = 0; i < 8; ++i) b[static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    return {tag, b};
}
Cell integerCell(std::int64_t v) {
    return numberCell('i', static_cast<std::uint64_t>(v));
}
Cell floatCell(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return numberCell('f', bits);
}

// The content digest of a file without side tables whose rows are `rows`, its metadata as the file
// stores it: made again as the writer makes it, each piece a tag, its length as 8 bytes least
// significant first, its bytes.
std::string digestOf(const fs::path& file, const std::vector<std::vector<Cell>>& rows) {
    Xxh128 x;
    const auto piece = [&](char tag, std::string_view data) {
        const Cell length = numberCell(tag, data.size());
        x.update(&tag, 1);
        x.update(length.data);
        x.update(data);
    };
    sqlite3* db = openRw(file);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM meta WHERE key <> 'digest' ORDER BY rowid", -1,
                       &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        piece('k', reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        piece('v', reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    for (const auto& row : rows) {
        piece('r', {});
        for (const Cell& c : row) piece(c.tag, c.data);
    }
    return "xxh128:" + x.finishHex();
}

}  // namespace

// A NaN written into a float cell in place of 1234.5678: SQLite reads no value there. With the
// digest made again over the NaN the content SQLite reads does not give it (damaged); with the
// digest made over the empty cell the file reads with that cell empty.
TEST(TableFileAsSqliteReads, AFloatStoredAsNaNIsNoValue) {
    TempDir dir;
    Table t("T", smallFields(), "No");
    fillSmall(t);
    const std::string written = t.encodeFile();
    const fs::path file = dir / "t.cds";
    std::string bytes = written;
    replaceOnce(bytes, storedDouble(1234.5678), storedDouble(std::nan("")));
    writeText(file, bytes);
    const std::string stored = storedDigest(file);
    for (const bool overNaN : {true, false}) {
        SCOPED_TRACE(overNaN ? "digest over the NaN" : "digest over the empty cell");
        std::string made = bytes;
        const Cell second = overNaN ? floatCell(std::nan("")) : Cell{'n', ""};
        replaceOnce(made, stored,
                    digestOf(file, {{integerCell(1), {'t', "a"}, floatCell(0.5)},
                                    {integerCell(2), {'t', "b"}, second},
                                    {integerCell(3), {'t', "c"}, floatCell(2.25)}}));
        writeText(file, made);
        if (overNaN) {
            EXPECT_EQ(test::faultOf(t, file), "damaged");
            continue;
        }
        const TableFileImage image = t.readImage(file);
        t.takeImage(image);
        const auto rows = t.viewRows(0, t.recordCount());
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_TRUE(rows[1][2].isNull());
        EXPECT_EQ(rows[2][2].toFloat(), 2.25);
    }
}

// The header's count of pages one fewer than the file has: SQLite reads the file as malformed.
TEST(TableFileAsSqliteReads, AFileWhoseHeaderCountsAPageFewerIsDamaged) {
    TempDir dir;
    Table t("DSetUchiDen", breakdownFields(), "No");
    t.createDataSet();
    for (int i = 0; i < 200; ++i)
        t.appendRecord({Value::integer(i + 1), Value::integer(2000), Value::integer(1), Value(),
                        Value::text("品名 " + std::to_string(i)), Value::text("20A"),
                        Value::text("m"), Value::currency(Currency::fromRaw(10000)), Value(),
                        Value(), Value::real(0.5), Value::real(1.5), Value::text("")});
    std::string bytes = t.encodeFile(test::sampleMark(), test::sampleSides());
    const fs::path file = dir / "DL.cds";
    writeText(file, bytes);
    ASSERT_EQ(test::faultOf(t, file), "taken");
    // The database's size in pages, 4 bytes at offset 28 (big-endian).
    std::uint32_t pages = 0;
    for (int i = 0; i < 4; ++i) pages = (pages << 8) | static_cast<unsigned char>(bytes[28 + i]);
    ASSERT_GT(pages, 3u);
    --pages;
    for (int i = 0; i < 4; ++i) bytes[28 + i] = static_cast<char>(pages >> (24 - 8 * i));
    writeText(file, bytes);
    EXPECT_EQ(test::faultOf(t, file), "damaged");
}

// A change another program committed into the file's -wal and left there un-checkpointed (su 10000
// made 20000, the digest made again with it) is read: the file is what SQLite reads. Neither the
// file nor its -wal is changed by the reading.
TEST(TableFileAsSqliteReads, TheChangesOfAnUncheckpointedWalBesideTheFileAreRead) {
    TempDir dir;
    Table t("T", smallFields(), "No");
    fillSmall(t, 10000);
    const fs::path file = dir / "t.cds";
    writeText(file, t.encodeFile());
    Table changed("T", smallFields(), "No");
    fillSmall(changed, 20000.25);
    const fs::path other = dir / "changed.cds";
    writeText(other, changed.encodeFile());

    sqlite3* db = openRw(file);
    exec(db, "PRAGMA journal_mode=WAL");
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    exec(db, "UPDATE rows SET bu = 20000.25 WHERE seq = 2; UPDATE meta SET value = '" +
                 storedDigest(other) + "' WHERE key = 'digest'");
    sqlite3_close(db);
    const fs::path wal = dir / "t.cds-wal";
    ASSERT_TRUE(fs::exists(wal));
    const std::string fileBefore = readBytes(file), walBefore = readBytes(wal);
    ASSERT_NE(walBefore.size(), 0u);

    const TableFileImage image = t.readImage(file);
    t.takeImage(image);
    EXPECT_EQ(t.viewRows(0, t.recordCount()), changed.viewRows(0, changed.recordCount()));
    EXPECT_EQ(readBytes(file), fileBefore);
    EXPECT_EQ(readBytes(wal), walBefore);
    // The bytes kept for a copy are the file as read, with the change.
    Table copy("T", smallFields(), "No");
    copy.takeImage(copy.readImage([&] {
        const fs::path c = dir / "copy.cds";
        writeText(c, image.bytes());
        return c;
    }()));
    EXPECT_EQ(copy.viewRows(0, copy.recordCount()), changed.viewRows(0, changed.recordCount()));
}

// A breakdown file put in WAL mode by another program, its content (and digest) unchanged, reads
// as it did: one written today with its side tables and save mark, and one written before the
// digest was kept.
TEST(TableFileAsSqliteReads, AFileInWalModeReadsAsWritten) {
    TempDir dir;
    Table t("DSetUchiDen", breakdownFields(), "No");
    test::fillBreakdownSample(t);
    writeText(dir / "DL.cds", t.encodeFile(test::sampleMark(), test::sampleSides()));
    fs::copy_file(
        fs::path(RAVELO_TEST_FIXTURES) / "tables" / "before_digest" / "breakdown_plain.cds",
        dir / "before.cds");
    for (const char* name : {"DL.cds", "before.cds"}) {
        SCOPED_TRACE(name);
        const fs::path file = dir / name;
        Table read("DSetUchiDen", breakdownFields(), "No");
        const TableFileImage before = read.readImage(file);
        read.takeImage(before);
        const auto rows = read.viewRows(0, read.recordCount());
        sqlite3* db = openRw(file);
        exec(db, "PRAGMA journal_mode=WAL");
        sqlite3_close(db);

        const TableFileImage image = read.readImage(file);
        EXPECT_EQ(image.mark(), before.mark());
        EXPECT_EQ(image.hasDigest(), before.hasDigest());
        EXPECT_EQ(read.readSaveMark(file), before.mark());
        for (const SideTable& side : test::sampleSides()) {
            ASSERT_EQ(image.side(side.name) != nullptr, before.side(side.name) != nullptr);
            if (image.side(side.name)) EXPECT_EQ(*image.side(side.name), side);
        }
        read.takeImage(image);
        EXPECT_EQ(read.viewRows(0, read.recordCount()), rows);
    }
    EXPECT_EQ(t.readImage(dir / "DL.cds").mark(), test::sampleMark());
}

// The one page of a table's rows made to hold 1,135 cells, every one pointing at the first, whose
// payload runs on into an overflow page, and the digest made again over 1,135 copies of that row:
// more cells than a page can hold, which SQLite declines at once as damaged.
TEST(TableFileAsSqliteReads, APageOfMoreCellsThanItCanHoldIsDeclined) {
    TempDir dir;
    Table t("T", test::pictureSampleFields(), "No");
    t.createDataSet();
    std::string picture(5000, '\0');
    for (std::size_t k = 0; k < picture.size(); ++k) picture[k] = static_cast<char>(k * 31);
    const auto* p = reinterpret_cast<const std::uint8_t*>(picture.data());
    t.appendRecord({Value::integer(1), Value::text("a"),
                    Value::blob(Value::Blob(p, p + picture.size())), Value::real(0.5)});
    t.appendRecord({Value::integer(2), Value::text("b"), Value(), Value::real(1.5)});
    std::string bytes = t.encodeFile();
    const fs::path file = dir / "p.cds";
    writeText(file, bytes);
    ASSERT_EQ(test::faultOf(t, file), "taken");

    sqlite3* db = openRw(file);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'rows'", -1, &st,
                       nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const auto root = static_cast<std::size_t>(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    const std::size_t pageSize =
        (static_cast<std::size_t>(static_cast<unsigned char>(bytes[16])) << 8) |
        static_cast<unsigned char>(bytes[17]);
    ASSERT_EQ(pageSize, 4096u);
    // The leaf page: its type, its cell count (2 bytes at 3) and its cell pointers (from 8).
    char* head = bytes.data() + (root - 1) * pageSize;
    ASSERT_EQ(head[0], 13);
    ASSERT_EQ(head[4], 2);
    constexpr int kCells = 1135;
    head[3] = static_cast<char>(kCells >> 8);
    head[4] = static_cast<char>(kCells & 0xff);
    for (int c = 1; c < kCells; ++c) {
        head[8 + 2 * c] = head[8];
        head[9 + 2 * c] = head[9];
    }
    writeText(file, bytes);
    const std::vector<Cell> first = {integerCell(1), {'t', "a"}, {'b', picture}, floatCell(0.5)};
    replaceOnce(bytes, storedDigest(file),
                digestOf(file, std::vector<std::vector<Cell>>(kCells, first)));
    writeText(file, bytes);
    EXPECT_EQ(test::faultOf(t, file), "damaged");
}

// A journal left beside a file by a writer that did not finish (a hot journal, its change
// spilled into the file): the file is refused as not readable, for that reason, and neither it
// nor the journal is touched.
TEST(TableFileAsSqliteReads, AFileBesideAHotJournalIsRefusedAndLeftAsItIs) {
    TempDir dir;
    Table t("T", test::pictureSampleFields(), "No");
    test::fillPictureSample(t);
    const fs::path file = dir / "t.cds";
    writeText(file, t.encodeFile());
    // A copy of the file in the middle of a change, and the journal as its writer has it then.
    const fs::path work = dir / "w.cds";
    fs::copy_file(file, work);
    sqlite3* db = openRw(work);
    exec(db, "PRAGMA cache_size=1; PRAGMA cache_spill=1; BEGIN; UPDATE rows SET bu = 9");
    const std::string journal = readBytes(dir / "w.cds-journal");
    const std::string changedFile = readBytes(work);
    exec(db, "ROLLBACK");
    sqlite3_close(db);
    ASSERT_FALSE(journal.empty());
    ASSERT_NE(changedFile, readBytes(file));
    writeText(dir / "t.cds-journal", journal);
    writeText(file, changedFile);
    try {
        (void)t.readImage(file);
        ADD_FAILURE() << "read";
    } catch (const TableFileError& e) {
        EXPECT_EQ(e.fault(), TableFileFault::Unreadable);
        EXPECT_EQ(std::string(e.what()), "T: ﾌｧｲﾙ \"" + file.string() +
                                             "\" を読み込めません (他のﾌﾟﾛｸﾞﾗﾑの書きかけの変更が"
                                             "ｼﾞｬｰﾅﾙに残っています)");
    }
    EXPECT_EQ(readBytes(file), changedFile);
    EXPECT_EQ(readBytes(dir / "t.cds-journal"), journal);
}

// A link in the place of a table file is not followed.
TEST(TableFileAsSqliteReads, ALinkIsNotFollowed) {
    TempDir dir;
    Table t("T", smallFields(), "No");
    fillSmall(t);
    writeText(dir / "t.cds", t.encodeFile());
    fs::create_symlink(dir / "t.cds", dir / "link.cds");
    EXPECT_EQ(test::faultOf(t, dir / "link.cds"), "unreadable");
    EXPECT_EQ(test::faultOf(t, dir / "t.cds"), "taken");
}
