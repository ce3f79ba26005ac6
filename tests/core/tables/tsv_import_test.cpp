/*
 * Tests the import of tab-separated master and catalogue files into tables, and the data tool that
 * builds the four .cds files from them. Each test writes its input under a TempDir, builds a Table
 * from masterFields or catalogueFields keyed on code or Code, and calls createDataSet before
 * importing. Records are then read back in order through first, next and field. Failures are
 * checked through the TsvError text, which must hold the file path, a colon and the line number.
 */
#include "core/tables/tsv_import.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/tables/data_module.h"
#include "temp_dir.h"

using namespace ravelo;
namespace fs = std::filesystem;

namespace {

const std::string kMasterHeader = "code\tcd\tmei\tsiyo\ttai\tltan\tlbu\tbiko\tbiko2\n";
const std::string kCatalogueHeader = "Code\tName\tSiyo\tSiyo2\tKakaku\tbu\tBiko\tGa\n";

// Imports one file into a fresh table and returns the TsvError text, or an empty string when the
// import succeeds. The catalogue image callback always returns the same two-byte blob, so only the
// file's text can make it fail.
std::string importError(const fs::path& file, bool catalogue) {
    Table t("DSetTest", catalogue ? catalogueFields() : masterFields(),
            catalogue ? "Code" : "code");
    t.createDataSet();
    try {
        if (catalogue)
            importCatalogueTsv(file, t, [](std::int32_t) { return Value::Blob{'B', 'M'}; });
        else
            importMasterTsv(file, t);
    } catch (const TsvError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(TsvImport, ReadsRecordsSkippingCommentsAndBlankLines) {
    TempDir dir;
    writeText(dir / "m.tsv", "\xEF\xBB\xBF# comment\r\n" + kMasterHeader + "\n# another\n" +
                                 "2163\t22\t公共桝 接続工事\t\t箇所\t95000\t\t見本\t\r\n"
                                 "2161\t\t桝\n");  // trailing fields left out
    Table t("DSetZaiM", masterFields(), "code");
    t.createDataSet();
    importMasterTsv(dir / "m.tsv", t);
    ASSERT_EQ(t.recordCount(), 2);
    t.first();
    // 2161 is read first although it comes second in the file, so records are visited in key
    // order.
    EXPECT_EQ(t.field("code").asInteger(), 2161);  // code order
    EXPECT_TRUE(t.field("cd").isNull());
    EXPECT_TRUE(t.field("ltan").isNull());
    t.next();
    EXPECT_EQ(t.field("mei").asString(), "公共桝 接続工事");
    EXPECT_EQ(t.field("tai").asString(), "箇所");
    EXPECT_EQ(t.field("ltan").asCurrency(), Currency::fromInt(95000));
    EXPECT_EQ(t.field("biko").asString(), "見本");
    EXPECT_TRUE(t.field("biko2").isNull());

    writeText(dir / "c.tsv",
              kCatalogueHeader + "7111\t7111 暖房便座 A\t洋風便器\t\t98000.5\t1.2\t\t\n");
    Table c("DSetGazo", catalogueFields(), "Code");
    c.createDataSet();
    // The callback gets each record's code and its blob lands in Gazo, a field the file has no
    // column for: 7111 % 256 gives a single byte.
    importCatalogueTsv(dir / "c.tsv", c, [](std::int32_t code) {
        return Value::Blob{static_cast<std::uint8_t>(code % 256)};
    });
    c.first();
    // Comparing with the parsed value checks that the .5 fraction of the price is kept.
    EXPECT_EQ(c.field("Kakaku").asCurrency(), *Currency::parse("98000.5"));
    EXPECT_EQ(c.field("bu").asFloat(), 1.2);
    EXPECT_EQ(c.field("Gazo").asBlob(), (Value::Blob{7111 % 256}));
}

TEST(TsvImport, BadLinesFailWithFileAndLine) {
    struct Case {
        const char* what;
        bool catalogue;
        std::string body;
        std::string expected;  // part of the message after "<file>:"
    } cases[] = {
        {"too wide", false, "1\t0\t" + std::string("あいうえおかきくけこさしすせそた") + "\n",
         "3: mei:"},
        {"unit too wide", false, "# c\n1\t0\t名\t\t立方ﾒｰﾄﾙ\n", "4: tai:"},
        {"no CP932 form", false, "1\t0\t\xF0\x9F\x98\x80\n", "3: mei:"},
        {"duplicate code", false, "5\t0\ta\n5\t0\tb\n", "4: code: code 5 appears twice"},
        {"missing code", false, "\t0\ta\n", "3: code"},
        {"bad integer", false, "12a\t0\n", "3: code:"},
        {"bad price", false, "1\t0\ta\t\t\t1,000\n", "3: ltan:"},
        {"too many decimals", false, "1\t0\ta\t\t\t1.23456\n", "3: ltan:"},
        {"bad float", false, "1\t0\ta\t\t\t1\tx\n", "3: lbu:"},
        {"too many fields", false, "1\t0\ta\t\t\t\t\t\t\textra\n", "3: 10 fields"},
        {"name without code", true, "7111\t暖房便座\n", "3: Name:"},
        {"name of another code", true, "7111\t7112 暖房便座\n", "3: Name:"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases of the same kind reuse one file name, so each writeText replaces the previous
        // case's input.
        const fs::path file = dir / (std::string(c.catalogue ? "c" : "m") + ".tsv");
        // line 1 is a comment, line 2 the header
        writeText(file, "# source\n" + (c.catalogue ? kCatalogueHeader : kMasterHeader) + c.body);
        const std::string msg = importError(file, c.catalogue);
        EXPECT_NE(msg.find(file.string() + ":" + c.expected), std::string::npos) << msg;
    }
    writeText(dir / "h.tsv", "code\tcd\tmei\n1\t2\t3\n");
    EXPECT_NE(importError(dir / "h.tsv", false).find("h.tsv:1: the header"), std::string::npos);
    EXPECT_NE(importError(dir / "none.tsv", false).find("none.tsv:0:"), std::string::npos);
}

TEST(TsvImport, TheDataToolStopsOnATooWideTextAndBuildsTheFourFiles) {
    const fs::path tool =
        fs::path(RAVELO_DEFAULT_KOV_DATA).parent_path().parent_path() / "tools" / "ravelo_datatool";
    // The tool is looked up two folders above RAVELO_DEFAULT_KOV_DATA, and the test is skipped
    // when it is not there.
    if (!fs::exists(tool)) GTEST_SKIP() << "no data tool at " << tool;
    TempDir dir;
    const fs::path src = dir / "src";
    for (const char* f : {"ZairyoML.tsv", "ZairyoEL.tsv", "Ga_Kikai.tsv", "Ga_Denki.tsv"})
        writeText(src / f, readBytes(fs::path(RAVELO_DATA_DIR) / f));
    const std::string run = "'" + tool.string() + "' '" + src.string() + "' '" +
                            (dir / "out").string() + "' 2>'" + (dir / "err.txt").string() + "'";
    ASSERT_EQ(std::system(run.c_str()), 0) << readBytes(dir / "err.txt");
    for (const char* f : {"ZairyoML.cds", "ZairyoEL.cds", "Ga_Kikai.cds", "Ga_Denki.cds"})
        EXPECT_TRUE(fs::exists(dir / "out" / f)) << f;

    writeText(src / "ZairyoEL.tsv",
              kMasterHeader + "6701\t3\tIV電線\t" + std::string(31, 'x') + "\n");
    EXPECT_NE(std::system(run.c_str()), 0);
    EXPECT_NE(readBytes(dir / "err.txt").find("ZairyoEL.tsv:2: siyo:"), std::string::npos)
        << readBytes(dir / "err.txt");
}
