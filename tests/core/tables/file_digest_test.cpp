// A table file carries the digest of its content: a file cut short or with one stored value
// changed is damaged, however SQLite reads it; a file written before the digest reads as it did.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "core/tables/data_module.h"
#include "file_samples.h"
#include "temp_dir.h"

using namespace ravelo;
namespace fs = std::filesystem;

namespace {

// A breakdown of several pages, with every kind of value.
void fillLongBreakdown(Table& t) {
    t.createDataSet();
    for (int i = 0; i < 300; ++i)
        t.appendRecord(
            {Value::integer(i + 1), Value::integer(2000 + i % 50), Value::integer(i % 7),
             i % 11 ? Value::integer(i) : Value(), Value::text("品名 " + std::to_string(i)),
             Value::text(i % 2 ? "65A" : "SGP-VB 20A"), Value::text("m"),
             Value::currency(Currency::fromRaw(123450LL * (i + 1))),
             Value::currency(Currency::fromRaw(98765432LL + i)), Value(), Value::real(0.125 * i),
             Value::real(1.0 / 3.0 + i), Value::text(i % 5 ? "" : "備考")});
}

// Runs one statement on the file in place, as another program could.
void alterFile(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    const std::string reason = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << reason;
}

// The fault the file is refused with, or "taken" when it is read.
std::string faultOf(const Table& t, const fs::path& file) {
    try {
        (void)t.readImage(file);
    } catch (const TableFileError& e) {
        switch (e.fault()) {
            case TableFileFault::Damaged:
                return "damaged";
            case TableFileFault::OtherLayout:
                return "other layout";
            case TableFileFault::Unreadable:
                return "unreadable";
        }
    }
    return "taken";
}

}  // namespace

TEST(TableFileDigest, AFileCutShortOrWithOneValueChangedIsDamaged) {
    TempDir dir;
    Table t("DSetUchiDen", breakdownFields(), "No");
    fillLongBreakdown(t);
    const std::string good = t.encodeFile(test::sampleMark());
    ASSERT_GT(good.size(), 8 * 4096u);
    const fs::path file = dir / "DL.cds";
    writeText(file, good);
    ASSERT_EQ(faultOf(t, file), "taken");

    for (const std::size_t cut : {1u, 11u, 100u, 1000u}) {
        SCOPED_TRACE("cut by " + std::to_string(cut));
        writeText(file, good.substr(0, good.size() - cut));
        EXPECT_EQ(faultOf(t, file), "damaged");
    }

    const char* changes[] = {
        "UPDATE rows SET tan = tan + 10000 WHERE seq = 150",  // one amount, one yen more
        "UPDATE rows SET mei = '品名 X' WHERE seq = 299",     // one text
        "UPDATE rows SET bu = 0.5 WHERE seq = 2",             // one float
        "UPDATE rows SET sno = NULL WHERE seq = 3",           // a value emptied
        "DELETE FROM rows WHERE seq = 300",                   // the last row gone
        "UPDATE meta SET value = 'ffff' WHERE key = 'save_id'",
    };
    for (const char* sql : changes) {
        SCOPED_TRACE(sql);
        writeText(file, good);
        alterFile(file, sql);
        EXPECT_EQ(faultOf(t, file), "damaged");
    }
}

// The digest covers the metadata too: a file whose entries were changed after it was written is
// damaged, whichever entry it is, even one that names its layout. A whole table file of another
// layout, with its digest or from before digests, is one of another layout.
TEST(TableFileDigest, AChangedMetadataEntryIsDamagedNotAnotherLayout) {
    TempDir dir;
    Table t("DSetUchiDen", breakdownFields(), "No");
    fillLongBreakdown(t);
    const std::string good = t.encodeFile(test::sampleMark(), test::sampleSides());
    const fs::path file = dir / "DL.cds";
    const char* changes[] = {
        "UPDATE meta SET value = 'ravelo-tablf' WHERE key = 'format'",
        "UPDATE meta SET value = '2' WHERE key = 'format_version'",
        "UPDATE meta SET value = 'DSetUchiDeo' WHERE key = 'table'",
        "UPDATE meta SET value = 'no' WHERE key = 'index'",
        "UPDATE meta SET value = replace(value, 'kno', 'kmo') WHERE key = 'fields'",
        "UPDATE meta SET key = 'fieldr' WHERE key = 'fields'",
        "UPDATE meta SET value = 'work_items' WHERE key = 'side_tables'",
        "UPDATE meta SET value = substr(value, 2) || '0' WHERE key = 'project_digest'",
    };
    for (const char* sql : changes) {
        SCOPED_TRACE(sql);
        writeText(file, good);
        alterFile(file, sql);
        EXPECT_EQ(faultOf(t, file), "damaged");
    }

    Table master("DSetZaiM", masterFields(), "code");
    master.createDataSet();
    master.appendRecord({Value::integer(2161), Value::integer(1), Value::text("汚水桝")});
    writeText(file, master.encodeFile());
    EXPECT_EQ(faultOf(master, file), "taken");
    EXPECT_EQ(faultOf(t, file), "other layout");
    EXPECT_EQ(
        faultOf(t, fs::path(RAVELO_TEST_FIXTURES) / "tables" / "before_digest" / "pictures.cds"),
        "other layout");
}

// Files written before the digest (kept as earlier builds wrote them) are read as they were.
TEST(TableFileDigest, AFileWithoutADigestIsReadAsBefore) {
    const fs::path old =
        fs::path(RAVELO_TEST_FIXTURES) / "tables" / "before_digest" / "breakdown_marked.cds";
    Table t("DSetUchiPi", breakdownFields(), "No");
    const TableFileImage image = t.readImage(old);
    EXPECT_EQ(image.mark(), test::sampleMark());
    EXPECT_EQ(image.rowCount(), 4);
    Table sample("DSetUchiPi", breakdownFields(), "No");
    test::fillBreakdownSample(sample);
    t.setFileName(old);
    t.open();
    EXPECT_EQ(t.viewRows(0, 100), sample.viewRows(0, 100));
}

// The save mark alone is read from the metadata: it is there for a file whose rows no longer give
// its digest, and a file of another layout or none at all is refused as readImage refuses it.
TEST(TableFileDigest, TheSaveMarkIsReadFromTheMetadataAlone) {
    TempDir dir;
    Table t("DSetUchiDen", breakdownFields(), "No");
    fillLongBreakdown(t);
    const fs::path file = dir / "DL.cds";
    writeText(file, t.encodeFile(test::sampleMark()));
    EXPECT_EQ(t.readSaveMark(file), test::sampleMark());
    alterFile(file, "UPDATE rows SET tan = tan + 10000 WHERE seq = 150");
    ASSERT_EQ(faultOf(t, file), "damaged");
    EXPECT_EQ(t.readSaveMark(file), test::sampleMark());
    EXPECT_EQ(t.readSaveMark(fs::path(RAVELO_TEST_FIXTURES) / "tables" / "before_digest" /
                             "breakdown_marked.cds"),
              test::sampleMark());

    Table master("DSetZaiM", masterFields(), "code");
    EXPECT_THROW((void)master.readSaveMark(file), TableFileError);
    EXPECT_THROW((void)t.readSaveMark(dir / "none.cds"), TableFileError);
    EXPECT_THROW((void)t.readSaveMark(file, 4096), TableFileError);
}
