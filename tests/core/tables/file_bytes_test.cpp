// Table files are compared to the byte with files written by earlier builds.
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
