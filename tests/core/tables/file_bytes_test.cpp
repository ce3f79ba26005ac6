// Table files are compared to the byte with the files of tests/fixtures/tables (README.md there
// says where each folder comes from): a file written today is the one the format's version 2 wrote
// for the same rows, and the files earlier builds wrote (version 1, with or before the digest) are
// still read.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "file_samples.h"
#include "temp_dir.h"

using namespace ravelo;
namespace fs = std::filesystem;

namespace {

std::string fixture(const std::string& name) {
    const fs::path p = fs::path(RAVELO_TEST_FIXTURES) / "tables" / name;
    EXPECT_TRUE(fs::exists(p)) << p;
    return readBytes(p);
}

}  // namespace

// One table written again and again, larger and smaller, with and without a save mark, by every
// way a file is written: each file is the one version 2 of the format wrote for the same rows.
TEST(TableFileBytes, EveryWriteIsTheFileOfItsFormatVersion) {
    TempDir dir;
    Table pictures("DSetGazo", test::pictureSampleFields(), "No");
    test::fillPictureSample(pictures);
    EXPECT_TRUE(pictures.encodeFile() == fixture("pictures.cds"));
    pictures.emptyTable();
    EXPECT_TRUE(pictures.encodeFile() == fixture("pictures_empty.cds"));
    test::fillPictureSample(pictures);
    pictures.saveToFile(dir / "pictures.cds");
    EXPECT_TRUE(readBytes(dir / "pictures.cds") == fixture("pictures.cds"));

    Table breakdown("DSetUchiPi", breakdownFields(), "No");
    test::fillBreakdownSample(breakdown);
    EXPECT_TRUE(breakdown.encodeFile(test::sampleMark()) == fixture("breakdown_marked.cds"));
    breakdown.setFileName(dir / "Uchi_Pi.cds");
    breakdown.close();  // written back: it was created in memory
    EXPECT_TRUE(readBytes(dir / "Uchi_Pi.cds") == fixture("breakdown_plain.cds"));
    breakdown.open();
    EXPECT_TRUE(breakdown.encodeFile(test::sampleMark()) == fixture("breakdown_marked.cds"));

    // With side tables beside the rows.
    Table withSides("DSetUchiDen", breakdownFields(), "No");
    test::fillBreakdownSample(withSides);
    EXPECT_TRUE(withSides.encodeFile(test::sampleMark(), test::sampleSides()) ==
                fixture("breakdown_sides.cds"));

    Table empty("DSetUchiDen", breakdownFields(), "No");
    empty.createDataSet();
    EXPECT_TRUE(empty.encodeFile() == fixture("breakdown_empty.cds"));
    test::fillBreakdownSample(empty);
    empty.emptyTable();
    EXPECT_TRUE(empty.encodeFile() == fixture("breakdown_empty.cds"));

    // And what was written reads back as the rows it was written from.
    Table back("DSetGazo", test::pictureSampleFields(), "No");
    back.setFileName(dir / "pictures.cds");
    back.open();
    test::fillPictureSample(pictures);
    EXPECT_EQ(back.viewRows(0, 1000), pictures.viewRows(0, 1000));
}

// The files of version 1 that carry their digest are read with it checked: each gives the rows it
// was written from, one with a value changed is damaged, and one whose digest was taken out reads
// as a file from before the digest (a version 1 file may have none).
TEST(TableFileBytes, FilesOfVersionOneAreReadWithTheirDigest) {
    TempDir dir;
    const fs::path v1 = fs::path(RAVELO_TEST_FIXTURES) / "tables" / "version1";
    Table breakdown("DSetUchiPi", breakdownFields(), "No");
    test::fillBreakdownSample(breakdown);
    Table pictures("DSetGazo", test::pictureSampleFields(), "No");
    test::fillPictureSample(pictures);
    const struct {
        const char* file;
        Table* sample;
        const char* change;
    } cases[] = {
        {"breakdown_marked.cds", &breakdown, "UPDATE rows SET tan = tan + 10000 WHERE seq = 2"},
        {"breakdown_plain.cds", &breakdown, "UPDATE rows SET mei = 'x' WHERE seq = 1"},
        {"pictures.cds", &pictures, "UPDATE rows SET bu = 0.5 WHERE seq = 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Table t(c.sample->name(),
                c.sample == &breakdown ? breakdownFields() : test::pictureSampleFields(), "No");
        const TableFileImage image = t.readImage(v1 / c.file);
        EXPECT_TRUE(image.hasDigest());
        t.setFileName(v1 / c.file);
        t.open();
        EXPECT_EQ(t.viewRows(0, 1000), c.sample->viewRows(0, 1000));
        t.close();
        for (const bool withoutDigest : {false, true}) {
            const fs::path copy = dir / c.file;
            writeText(copy, readBytes(v1 / c.file));
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
            const std::string sql = std::string(c.change) +
                                    (withoutDigest ? ";DELETE FROM meta WHERE key = 'digest'" : "");
            EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
            if (withoutDigest)
                EXPECT_FALSE(t.readImage(copy).hasDigest());
            else
                EXPECT_THROW((void)t.readImage(copy), TableFileError);
        }
    }
}

// The files of version 2 carry the digest of their content led by its kind: XXH3-128 ("xxh128:")
// as they are written now, SHA-256 ("sha256:") as earlier builds wrote them. Each is read with its
// digest checked as its kind says, giving the rows and side tables it was written from; one with a
// value changed, or whose digest is said to be of the other kind, is damaged.
TEST(TableFileBytes, EachKindOfDigestIsCheckedAsItsKindSays) {
    TempDir dir;
    Table breakdown("DSetUchiDen", breakdownFields(), "No");
    test::fillBreakdownSample(breakdown);
    Table pictures("DSetGazo", test::pictureSampleFields(), "No");
    test::fillPictureSample(pictures);
    const fs::path tables = fs::path(RAVELO_TEST_FIXTURES) / "tables";
    const struct {
        const char* folder;
        std::string kind, other;
    } kinds[] = {{".", "xxh128:", "sha256:"}, {"version2_sha256", "sha256:", "xxh128:"}};
    const struct {
        const char* file;
        Table* sample;
        const char* change;
    } files[] = {
        {"breakdown_sides.cds", &breakdown, "UPDATE rows SET tan = tan + 10000 WHERE seq = 2"},
        {"pictures.cds", &pictures, "UPDATE rows SET bu = 0.5 WHERE seq = 3"},
    };
    const auto run = [](const fs::path& file, const std::string& sql) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        std::string digest;
        sqlite3_exec(
            db, sql.c_str(),
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &digest, nullptr);
        sqlite3_close(db);
        return digest;
    };
    for (const auto& k : kinds) {
        for (const auto& f : files) {
            SCOPED_TRACE(std::string(k.folder) + "/" + f.file);
            const fs::path file = tables / k.folder / f.file;
            const std::string digest = run(file, "SELECT value FROM meta WHERE key = 'digest'");
            EXPECT_EQ(digest.substr(0, k.kind.size()), k.kind);
            Table t(f.sample->name(),
                    f.sample == &breakdown ? breakdownFields() : test::pictureSampleFields(), "No");
            const TableFileImage image = t.readImage(file);
            EXPECT_TRUE(image.hasDigest());
            if (f.sample == &breakdown) {
                EXPECT_EQ(image.mark(), test::sampleMark());
                for (const SideTable& side : test::sampleSides()) {
                    ASSERT_NE(image.side(side.name), nullptr) << side.name;
                    EXPECT_EQ(image.side(side.name)->rows, side.rows);
                }
            }
            t.setFileName(file);
            t.open();
            EXPECT_EQ(t.viewRows(0, 1000), f.sample->viewRows(0, 1000));
            t.close();
            for (const std::string& change :
                 {std::string(f.change), "UPDATE meta SET value = '" + k.other +
                                             "' || substr(value, 8) WHERE key = 'digest'"}) {
                SCOPED_TRACE(change);
                const fs::path copy = dir / f.file;
                writeText(copy, readBytes(file));
                run(copy, change);
                try {
                    (void)t.readImage(copy);
                    ADD_FAILURE() << "read";
                } catch (const TableFileError& e) {
                    EXPECT_EQ(e.fault(), TableFileFault::Damaged);
                    EXPECT_NE(std::string(e.what()).find("内容がﾀﾞｲｼﾞｪｽﾄと一致しません"),
                              std::string::npos)
                        << e.what();
                }
            }
        }
    }
}

// One table reads file after file, good and bad in turn: each is read for itself, whatever the
// file before it was or how its reading ended.
TEST(TableFileBytes, OneTableReadsFileAfterFileWhateverCameBefore) {
    TempDir dir;
    Table writer("DSetUchiPi", breakdownFields(), "No");
    test::fillBreakdownSample(writer);
    writeText(dir / "four.cds", writer.encodeFile(test::sampleMark()));
    writer.emptyTable();
    writer.appendRecord({Value::integer(7), Value::integer(2100)});
    writeText(dir / "one.cds", writer.encodeFile());
    writeText(dir / "words.cds", std::string(5000, 'x'));
    Table pictures("DSetUchiPi", test::pictureSampleFields(), "No");
    pictures.createDataSet();
    writeText(dir / "other.cds", pictures.encodeFile());

    Table t("DSetUchiPi", breakdownFields(), "No");
    struct Step {
        const char* file;
        int rows;  // -1: refused
    };
    const Step steps[] = {{"four.cds", 4},     {"words.cds", -1}, {"one.cds", 1},
                          {"other.cds", -1},   {"four.cds", 4},   {"one.cds", 1},
                          {"missing.cds", -1}, {"four.cds", 4}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.file);
        if (s.rows < 0) {
            EXPECT_THROW(t.readImage(dir / s.file), TableError);
            continue;
        }
        const TableFileImage image = t.readImage(dir / s.file);
        EXPECT_EQ(image.rowCount(), s.rows);
        EXPECT_EQ(image.mark(), s.rows == 4 ? test::sampleMark() : SaveMark{});
        EXPECT_TRUE(image.bytes() == readBytes(dir / s.file));
    }
    t.setFileName(dir / "four.cds");
    t.open();
    Table expected("DSetUchiPi", breakdownFields(), "No");
    test::fillBreakdownSample(expected);
    EXPECT_EQ(t.viewRows(0, 10), expected.viewRows(0, 10));
}
