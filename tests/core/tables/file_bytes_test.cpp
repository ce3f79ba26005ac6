// Table files are compared to the byte with files written by earlier builds (those in before_digest
// were written before files carried the digest of their content, and are still read).
#include <gtest/gtest.h>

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
// way a file is written: each file is the one an earlier build wrote for the same rows.
TEST(TableFileBytes, EveryWriteIsTheFileEarlierBuildsWrote) {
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
