// A table file carries the digest of its content: a file cut short or with one stored value
// changed is damaged, however SQLite reads it; its format says the digest is there, so a file
// whose digest was taken out is damaged too; a file written before the digest reads as it did. No
// text that the reader would refuse is written.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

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

}  // namespace

TEST(TableFileDigest, AFileCutShortOrWithOneValueChangedIsDamaged) {
    TempDir dir;
    Table t("DSetUchiDen", breakdownFields(), "No");
    fillLongBreakdown(t);
    const std::string good = t.encodeFile(test::sampleMark());
    ASSERT_GT(good.size(), 8 * 4096u);
    const fs::path file = dir / "DL.cds";
    writeText(file, good);
    ASSERT_EQ(test::faultOf(t, file), "taken");

    for (const std::size_t cut : {1u, 11u, 100u, 1000u}) {
        SCOPED_TRACE("cut by " + std::to_string(cut));
        writeText(file, good.substr(0, good.size() - cut));
        EXPECT_EQ(test::faultOf(t, file), "damaged");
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
        EXPECT_EQ(test::faultOf(t, file), "damaged");
    }
}

// A file whose pages point where no page of its table is (back to the page itself, to the first
// page, past the end of the file, to page 0) is damaged: it is neither read for ever nor read out
// of its bytes.
TEST(TableFileDigest, AFileWhosePagesPointAstrayIsDamaged) {
    TempDir dir;
    Table t("DSetUchiDen", breakdownFields(), "No");
    fillLongBreakdown(t);
    const std::string good = t.encodeFile(test::sampleMark());
    const std::size_t page = 4096;
    ASSERT_EQ(static_cast<unsigned char>(good[16]) * 256 + static_cast<unsigned char>(good[17]),
              page);
    // The pages that lead to others (interior table pages), by number.
    std::vector<std::size_t> interior;
    for (std::size_t n = 2; n * page <= good.size(); ++n)
        if (good[(n - 1) * page] == 0x05) interior.push_back(n);
    ASSERT_FALSE(interior.empty());
    const fs::path file = dir / "DL.cds";
    const auto pointTo = [&](std::string bytes, std::size_t n, std::size_t at, std::uint32_t to) {
        for (int i = 0; i < 4; ++i)
            bytes[(n - 1) * page + at + static_cast<std::size_t>(i)] =
                static_cast<char>(to >> (8 * (3 - i)));
        return bytes;
    };
    const std::size_t pages = good.size() / page;
    for (const std::size_t n : interior) {
        // The last child (bytes 8..11 of the page) and the first cell's child.
        const std::size_t firstCell = (static_cast<unsigned char>(good[(n - 1) * page + 12]) << 8) |
                                      static_cast<unsigned char>(good[(n - 1) * page + 13]);
        for (const std::uint32_t to :
             {static_cast<std::uint32_t>(n), 1u, static_cast<std::uint32_t>(pages + 1), 0u}) {
            for (const std::size_t at : {std::size_t{8}, firstCell}) {
                SCOPED_TRACE("page " + std::to_string(n) + " at " + std::to_string(at) + " to " +
                             std::to_string(to));
                writeText(file, pointTo(good, n, at, to));
                EXPECT_EQ(test::faultOf(t, file), "damaged");
            }
        }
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
        "UPDATE meta SET value = '1' WHERE key = 'format_version'",
        "UPDATE meta SET value = '3' WHERE key = 'format_version'",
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
        EXPECT_EQ(test::faultOf(t, file), "damaged");
    }

    Table master("DSetZaiM", masterFields(), "code");
    master.createDataSet();
    master.appendRecord({Value::integer(2161), Value::integer(1), Value::text("汚水桝")});
    writeText(file, master.encodeFile());
    EXPECT_EQ(test::faultOf(master, file), "taken");
    EXPECT_EQ(test::faultOf(t, file), "other layout");
    EXPECT_EQ(test::faultOf(
                  t, fs::path(RAVELO_TEST_FIXTURES) / "tables" / "before_digest" / "pictures.cds"),
              "other layout");
}

// Every table file is written with its digest, and says so: one whose digest entry was taken out
// (with a change, or alone) is damaged, a breakdown, a material master and a picture catalogue
// alike. The save mark alone is still read from its metadata.
TEST(TableFileDigest, AFileWhoseDigestWasTakenOutIsDamaged) {
    TempDir dir;
    Table breakdown("DSetUchiDen", breakdownFields(), "No");
    fillLongBreakdown(breakdown);
    Table master("DSetZaiM", masterFields(), "code");
    master.createDataSet();
    master.appendRecord({Value::integer(2161), Value::integer(1), Value::text("汚水桝")});
    master.appendRecord({Value::integer(2162), Value::integer(1), Value::text("雨水桝")});
    Table catalogue("DSetGazo", catalogueFields(), "Code");
    catalogue.createDataSet();
    catalogue.appendRecord({Value::integer(9001), Value::text("9001 給水ﾎﾟﾝﾌﾟ")});
    struct Case {
        Table* table;
        std::string bytes;
        const char* change;
    } const cases[] = {
        {&breakdown, breakdown.encodeFile(test::sampleMark()), ""},
        {&breakdown, breakdown.encodeFile(test::sampleMark()),
         "UPDATE rows SET mei = '品名 X' WHERE seq = 299"},
        {&master, master.encodeFile(), ""},
        {&master, master.encodeFile(), "UPDATE rows SET mei = '汚水ます' WHERE code = 2161"},
        {&catalogue, catalogue.encodeFile(), ""},
        {&catalogue, catalogue.encodeFile(), "UPDATE rows SET Name = '9001 揚水ﾎﾟﾝﾌﾟ'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table->name() + ": " + c.change);
        const fs::path file = dir / "table.cds";
        writeText(file, c.bytes);
        ASSERT_EQ(test::faultOf(*c.table, file), "taken");
        alterFile(file, (std::string("DELETE FROM meta WHERE key = 'digest';") + c.change).c_str());
        EXPECT_EQ(test::faultOf(*c.table, file), "damaged");
        try {
            (void)c.table->readImage(file);
        } catch (const TableFileError& e) {
            EXPECT_NE(std::string(e.what()).find("ﾀﾞｲｼﾞｪｽﾄがありません"), std::string::npos)
                << e.what();
        }
        // Opened as the program opens its tables: refused, nothing taken.
        Table opened(c.table->name(),
                     c.table == &master      ? masterFields()
                     : c.table == &catalogue ? catalogueFields()
                                             : breakdownFields(),
                     c.table == &breakdown ? "No"
                     : c.table == &master  ? "code"
                                           : "Code");
        opened.setFileName(file);
        EXPECT_THROW(opened.open(), TableFileError);
        EXPECT_FALSE(opened.active());
    }
    const fs::path file = dir / "marked.cds";
    writeText(file, breakdown.encodeFile(test::sampleMark()));
    alterFile(file, "DELETE FROM meta WHERE key = 'digest'");
    EXPECT_EQ(breakdown.readSaveMark(file), test::sampleMark());
}

// A text that is not UTF-8 is refused when the file is written, as the reader would refuse it:
// nothing is written, the file in place stays, and the message names the record and the field.
TEST(TableFileDigest, ATextThatIsNotUtf8IsNotWritten) {
    TempDir dir;
    Table master("DSetZaiM", masterFields(), "code");
    master.createDataSet();
    master.appendRecord({Value::integer(2161), Value::integer(1), Value::text("汚水桝")});
    const fs::path file = dir / "Zai_M.cds";
    master.saveToFile(file);
    const std::string before = readBytes(file);
    // "汚水" cut inside its second character, then a lone continuation byte and a CP932 text.
    for (const std::string& bad :
         {std::string("汚水").substr(0, 5), std::string("\x80"), std::string("\x89\x98\x90\x85")}) {
        SCOPED_TRACE(bad.size());
        master.emptyTable();
        master.appendRecord({Value::integer(2161), Value::integer(1), Value::text("汚水桝")});
        master.appendRecord({Value::integer(2162), Value::integer(1), Value::text(bad)});
        try {
            master.saveToFile(file);
            ADD_FAILURE() << "written";
        } catch (const TableError& e) {
            EXPECT_NE(
                std::string(e.what()).find("ﾚｺｰﾄﾞ 2 のﾌｨｰﾙﾄﾞ 'mei' の文字が UTF-8 ではありません"),
                std::string::npos)
                << e.what();
        }
        EXPECT_THROW((void)master.encodeFile(), TableError);
        EXPECT_TRUE(readBytes(file) == before);
    }
    // The table writes again once the text is mended.
    master.emptyTable();
    master.appendRecord({Value::integer(2162), Value::integer(1), Value::text("雨水桝")});
    master.saveToFile(file);
    EXPECT_EQ(test::faultOf(master, file), "taken");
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
    ASSERT_EQ(test::faultOf(t, file), "damaged");
    EXPECT_EQ(t.readSaveMark(file), test::sampleMark());
    EXPECT_EQ(t.readSaveMark(fs::path(RAVELO_TEST_FIXTURES) / "tables" / "before_digest" /
                             "breakdown_marked.cds"),
              test::sampleMark());

    Table master("DSetZaiM", masterFields(), "code");
    EXPECT_THROW((void)master.readSaveMark(file), TableFileError);
    EXPECT_THROW((void)t.readSaveMark(dir / "none.cds"), TableFileError);
    EXPECT_THROW((void)t.readSaveMark(file, 4096), TableFileError);
}
