// The project file: item encodings, the full round trip, old versions and damaged files.
#include "core/projectfile/project_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/model/outline_steps.h"
#include "core/tables/data_module.h"
#include "tests/core/projectfile/sample_project.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;

namespace {

std::string le32(std::int32_t v) {
    std::string s(4, '\0');
    std::uint32_t u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return s;
}

std::string str(std::string_view cp932) {
    const std::size_t n = cp932.size() + 1;
    std::string s;
    s.push_back(static_cast<char>(n & 0xFF));
    s.push_back(static_cast<char>(n >> 8));
    s += cp932;
    s.push_back('\0');
    return s;
}

// Offset of item 26 (the housing floor grid) in a file whose texts before it are all empty.
std::size_t offsetOfFloorGrid() {
    // 1-2 Int, 3-4 Str, 5-7 Int, 8-9 Str, 10 Int, 11 Str, 12 Int, 13 Float, 14-23 Int, 24-25 Bool
    return 4 * 2 + 3 * 2 + 4 * 3 + 3 * 2 + 4 + 3 + 4 + 8 + 4 * 10 + 4 * 2;
}

}  // namespace

TEST(ProjectFileEncoding, LeadingItemsAreByteExact) {
    Project p;
    p.resetGlobalsAndRecords();
    p.outline = OutlineValues{};
    p.outline.Et_Cod = "";
    p.outline.Label_ko = "";
    p.outline.Et_Ukai = "12";
    p.outline.CmB_yoto = 1;
    const std::string f = encodeProjectFile(p);

    std::string expect = le32(1115) + le32(1) + str("") + str("") + le32(0) + le32(0) + le32(0) +
                         str("") + str("") + le32(2) + str("") + le32(1);
    expect += std::string("\x00\x00\x00\x00\x00\x58\xAB\x40", 8);  // 3500.0
    expect += le32(12) + le32(0) + le32(2000) + le32(34) + le32(13) + le32(26);
    expect += le32(1) + le32(1) + le32(0) + le32(0);  // CmB_ELV, Et_EVsu, CmB_MPark, Et_PKsu
    expect += le32(1) + le32(0);                      // RBtn_1, RBtn_2
    ASSERT_GE(f.size(), expect.size());
    EXPECT_EQ(f.substr(0, expect.size()), expect);
    EXPECT_EQ(expect.size(), offsetOfFloorGrid());
}

// A save's tag follows the 0 byte that ends the banner's floor area (item 4), inside that item's
// count: the save's id and the project's saved state, each with a 0 byte of its own. The file
// differs from one without it by those bytes alone, reads as the same project, and gives the state
// back; a file of an earlier build, with the id alone or nothing, has no state.
TEST(ProjectFileEncoding, ASaveTagFollowsTheTextOfItem4WithTheSavedState) {
    Project p = sampleProject();
    p.outline.Label227 = "3,500";
    p.StageFlg[1] = p.StageFlg[2] = 1;  // the floor table made, the setting not run
    p.UchiDenFlag = 3;                  // the electrical breakdown generated
    p.breakdownMade(1);
    const std::string plain = encodeProjectFile(p);
    const std::string tagged = encodeProjectFile(p, "0123456789abcdef");
    const std::string state = "stages=1100;floor_table_made=0;breakdowns_current=01;rules=1";
    // Items 1-3 alike, then item 4 with the tag.
    const std::size_t item4 =
        8 + 2 + (static_cast<unsigned char>(plain[8]) | static_cast<unsigned char>(plain[9]) << 8);
    const std::size_t count = 6 + 17 + state.size() + 1;
    EXPECT_EQ(tagged.substr(0, item4), plain.substr(0, item4));
    const std::string item = std::string(1, static_cast<char>(count)) + std::string(1, '\0') +
                             std::string("3,500\0", 6) + std::string("0123456789abcdef\0", 17) +
                             state + std::string(1, '\0');
    EXPECT_EQ(tagged.substr(item4, 2 + count), item);
    EXPECT_EQ(tagged.substr(item4 + 2 + count), plain.substr(item4 + str("3,500").size()));

    Project fromTagged;
    decodeProjectFile(tagged, fromTagged);
    Project fromPlain;
    decodeProjectFile(plain, fromPlain);
    EXPECT_TRUE(fromTagged == fromPlain);
    EXPECT_EQ(fromTagged.outline.Label227, "3,500");
    EXPECT_EQ(encodeProjectFile(fromTagged), plain);
    EXPECT_NE(encodeProjectFile(p, "fedcba9876543210"), tagged);

    const std::optional<SavedState> read = readProjectFile(tagged, p).savedState();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, savedStateOf(p));
    const std::array<bool, 4> stages = {true, true, false, false};
    const std::array<bool, 2> current = {false, true};
    EXPECT_EQ(read->stages, stages);
    EXPECT_EQ(read->breakdownsCurrent, current);
    EXPECT_FALSE(readProjectFile(plain, p).savedState());
    // The id alone, as the build before wrote it.
    std::string idOnly = plain.substr(0, item4) + std::string(1, '\x17') + std::string(1, '\0') +
                         std::string("3,500\0", 6) + std::string("0123456789abcdef\0", 17) +
                         plain.substr(item4 + str("3,500").size());
    EXPECT_FALSE(readProjectFile(idOnly, p).savedState());
    Project fromIdOnly;
    decodeProjectFile(idOnly, fromIdOnly);
    EXPECT_EQ(encodeProjectFile(fromIdOnly), plain);
}

// A tag that no save writes is damage (a byte of the file changed): the items read as they are and
// the state is not known. Nothing at all and the id alone (an earlier build's) are no damage, and
// an entry of a later build in the state is passed over.
TEST(ProjectFileEncoding, ADamagedSaveTagLeavesTheStateUnknownAndTheItemsRead) {
    Project p = sampleProject();
    p.outline.Label227 = "3,500";
    const std::string plain = encodeProjectFile(p);
    const std::size_t item4 =
        8 + 2 + (static_cast<unsigned char>(plain[8]) | static_cast<unsigned char>(plain[9]) << 8);
    const std::string after = plain.substr(item4 + str("3,500").size());
    const auto tagged = [&](const std::string& tag) {
        const std::string text = std::string("3,500\0", 6) + tag;
        return plain.substr(0, item4) + static_cast<char>(text.size() & 0xFF) +
               static_cast<char>(text.size() >> 8) + text + after;
    };
    const std::string id = "0123456789abcdef";
    const std::string state = "stages=1100;floor_table_made=0;breakdowns_current=01";
    // The cubicle, the way in 3, 32 m buried, a 200 kVA single-phase transformer (size 5), one
    // unit.
    const std::string left = "1,3,32,5,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    const std::string z(1, '\0');
    // A row of the housing floor table: "13F", then its cells empty.
    const std::string rowsBeyond =
        "313346" + std::string(static_cast<std::size_t>(p.MutiMOGrid1.colCount() - 1), '.');
    const struct {
        const char* what;
        std::string tag;
        bool read, damaged;
    } cases[] = {
        {"nothing", "", false, false},
        {"the id alone", id + z, false, false},
        {"the id and the state", id + z + state + z, true, false},
        {"an entry of a later build", id + z + state + ";later=7" + z, true, false},
        {"the receiving choices as ⑤ was left", id + z + state + ";receiving_left=" + left + z,
         true, false},
        {"rows kept beyond the count of storeys",
         id + z + state + ";floor_rows_beyond=" + rowsBeyond + z, true, false},
        {"rows kept beyond the count, a cell's digit short",
         id + z + state + ";floor_rows_beyond=" + rowsBeyond.substr(1) + z, false, true},
        {"rows kept beyond the count, a cell too many",
         id + z + state + ";floor_rows_beyond=" + rowsBeyond + "." + z, false, true},
        {"rows kept beyond the count, an upper-case digit",
         id + z + state + ";floor_rows_beyond=3F" + rowsBeyond.substr(2) + z, false, true},
        {"typed outline values", id + z + state + ";outline_typed=1001" + z, true, false},
        {"typed outline values, a flag short", id + z + state + ";outline_typed=100" + z, false,
         true},
        {"typed values a rule replaced",
         id + z + state + ";outline_replaced=1.10.11.4.44.28.6.31.33,4.34.50.5.20.9" + z, true,
         false},
        {"a long side as earlier builds proposed it",
         id + z + state + ";outline_replaced=0.30999.3500.4.2742.200" + z, true, false},
        {"a long side beyond what earlier builds proposed",
         id + z + state + ";outline_replaced=0.30999.3500.4.2743.200" + z, false, true},
        {"no record of values a rule replaced", id + z + state + ";outline_replaced=" + z, false,
         true},
        {"a cause of no field", id + z + state + ";outline_replaced=9.10.11.4.44.28" + z, false,
         true},
        {"a cause no rule follows", id + z + state + ";outline_replaced=3.20.30.4.44.28" + z, false,
         true},
        {"a part its cause does not derive", id + z + state + ";outline_replaced=2.0.1.6.31.33" + z,
         false, true},
        {"a cause beyond its field's range",
         id + z + state + ";outline_replaced=1.10.16.4.44.28" + z, false, true},
        {"a part beyond its field's range",
         id + z + state + ";outline_replaced=1.10.11.6.61.33" + z, false, true},
        {"a part replaced by the value it held",
         id + z + state + ";outline_replaced=1.10.11.4.44.44" + z, false, true},
        {"a part short of its value", id + z + state + ";outline_replaced=1.10.11.4.44" + z, false,
         true},
        {"a field twice", id + z + state + ";outline_replaced=1.10.11.4.44.28.4.45.28" + z, false,
         true},
        {"the rules' proposals",
         id + z + state + ";proposals=312e45745f43686f48656e.3235,78.7a" + z, true, false},
        {"a proposal of an empty text", id + z + state + ";proposals=78." + z, true, false},
        {"no proposal", id + z + state + ";proposals=" + z, false, true},
        {"a proposal without its key", id + z + state + ";proposals=.3235" + z, false, true},
        {"a proposal's key twice", id + z + state + ";proposals=78.31,78.32" + z, false, true},
        {"a proposal a digit short", id + z + state + ";proposals=78.323" + z, false, true},
        {"a proposal without its value", id + z + state + ";proposals=78" + z, false, true},
        {"a receiving choice short", id + z + state + ";receiving_left=1,3" + z, false, true},
        {"a receiving choice over", id + z + state + ";receiving_left=" + left + ",0" + z, false,
         true},
        {"a cubicle beyond its list", id + z + state + ";receiving_left=2" + left.substr(1) + z,
         false, true},
        {"a way in beyond both lists", id + z + state + ";receiving_left=1,4" + left.substr(3) + z,
         false, true},
        {"a line-up size beyond its list",
         id + z + state + ";receiving_left=1,3,32,6" + left.substr(8) + z, false, true},
        {"a receiving choice below 0", id + z + state + ";receiving_left=-1" + left.substr(1) + z,
         false, true},
        {"a flag changed", id + z + "stages=2100;floor_table_made=0;breakdowns_current=01" + z,
         false, true},
        {"an entry's name changed",
         id + z + "stages=1100;floor_table_made=0;breakdownx_current=01" + z, false, true},
        {"the id and the state run together", id + "x" + state + z, false, true},
        {"the id not ended", id, false, true},
        {"the state not ended", id + z + state, false, true},
        {"an id a digit short", id.substr(1) + z, false, true},
        {"an id with an upper-case digit", "0123456789abcdeF" + z + state + z, false, true},
        {"a third piece", id + z + state + z + "x" + z, false, true},
        {"the state without the id", state + z, false, true},
        {"an empty piece", z, false, true},
    };
    Project fromPlain;
    decodeProjectFile(plain, fromPlain);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = tagged(c.tag);
        const ProjectFileImage image = readProjectFile(bytes, p);
        EXPECT_EQ(image.savedState().has_value(), c.read);
        EXPECT_EQ(image.savedStateUnreadable(), c.damaged);
        Project q;
        decodeProjectFile(bytes, q);
        EXPECT_TRUE(q == fromPlain);
    }
}

// The rows of the floor table kept beyond the count of storeys and the values of step ① the user
// typed that a rule replaced (values at the ends of their fields' ranges) are kept by the save,
// whatever a cell holds, and come back with the open. Whose each derived value of step ① is travels
// in the rules' proposals: the save writes no flags of typed values, and reads those an earlier
// build wrote.
TEST(ProjectFileEncoding, TheSavedStateKeepsRowsBeyondTheCountAndTypedOutlineValues) {
    Project p = sampleProject();
    const std::size_t cols = static_cast<std::size_t>(p.MutiMOGrid1.colCount());
    std::vector<std::string> row(cols);
    row[0] = "13F";
    row[1] = "3.25";
    row[2] = "1LDK住戸";
    row[3] = "a;b=c,d.e";
    row[4] = std::string("x\0y", 3);
    p.FloorRowsBeyond = {row, std::vector<std::string>(cols)};
    p.FloorRowsBeyond[1][0] = "14F";
    p.OutlineReplaced = {{OutlineField::Et_Ukai, 10, 11, {{OutlineField::Et_ChoHen, 44, 28}}},
                         {OutlineField::Et_HoMen,
                          3500,
                          30999,
                          {{OutlineField::Et_ChoHen, 3, 200}, {OutlineField::Et_EVsu, 100, 0}}}};
    const std::string bytes = encodeProjectFile(p, "0123456789abcdef");
    const ProjectFileImage image = readProjectFile(bytes, p);
    ASSERT_TRUE(image.savedState());
    EXPECT_EQ(image.savedState()->floorRowsBeyond, p.FloorRowsBeyond);
    EXPECT_EQ(bytes.find("outline_typed="), std::string::npos);
    EXPECT_FALSE(image.savedState()->outlineTyped);
    EXPECT_EQ(image.savedState()->outlineReplaced, p.OutlineReplaced);
    EXPECT_EQ(*image.savedState(), savedStateOf(p));
    SavedState earlier = savedStateOf(p);
    const std::array<bool, 4> typed = {true, false, true, false};
    earlier.outlineTyped = typed;
    const std::string earlierBytes = encodeProjectFile(p, "0123456789abcdef", earlier);
    EXPECT_NE(earlierBytes.find("outline_typed=1010"), std::string::npos);
    ASSERT_TRUE(readProjectFile(earlierBytes, p).savedState());
    EXPECT_EQ(readProjectFile(earlierBytes, p).savedState()->outlineTyped, typed);
    // The items read as without them.
    Project q;
    decodeProjectFile(bytes, q);
    EXPECT_EQ(encodeProjectFile(q), encodeProjectFile(p));
}

// The rules' last proposals (Project::proposals) are kept by the save whatever their keys and
// values hold, and come back with the open; a project with none writes no record of them.
TEST(ProjectFileEncoding, TheSavedStateKeepsTheRulesProposals) {
    Project p = sampleProject();
    EXPECT_EQ(encodeProjectFile(p, "0123456789abcdef").find("proposals="), std::string::npos);
    EXPECT_FALSE(savedStateOf(p).proposals);
    p.proposals.propose("1.Et_ChoHen", "25");
    p.proposals.propose("a;b=c,d.e", std::string("x\0y", 3));
    p.proposals.propose("empty", "");
    const std::string bytes = encodeProjectFile(p, "0123456789abcdef");
    const ProjectFileImage image = readProjectFile(bytes, p);
    ASSERT_TRUE(image.savedState());
    ASSERT_TRUE(image.savedState()->proposals);
    EXPECT_EQ(*image.savedState()->proposals, p.proposals);
    EXPECT_EQ(*image.savedState(), savedStateOf(p));
}

// What the saved state says of the floor table: made when it is the one the program last made,
// and not once a cell of it was typed.
TEST(ProjectFileEncoding, TheSavedStateTellsAFloorTableTheProgramMadeFromATypedOne) {
    Project p = sampleProject();
    p.FloorTableMade = floorTableKey(p, p.use());
    EXPECT_TRUE(savedStateOf(p).floorTableMade);
    p.MutiMOGrid1.setCell(2, 1, p.MutiMOGrid1.cell(2, 1) + "1");
    EXPECT_FALSE(savedStateOf(p).floorTableMade);
    p.FloorTableMade.reset();
    EXPECT_FALSE(savedStateOf(p).floorTableMade);
}

TEST(ProjectFileEncoding, TextsGridsAndNumbersRoundTripAsTheirTexts) {
    Project p;
    p.outline.Et_Bkn = "ﾃｽﾄ物件";  // half-width katakana one byte each, kanji two
    p.outline.Label229 = "9";
    p.outline.Label231 = "x";  // a caption that is no integer is stored as 0
    p.outline.Et_HoMen = "3500.50";
    p.MutiMOGrid1.setRowCount(3);
    p.MutiMOGrid1.setCell(0, 1, "1F");
    p.MutiMOGrid1.setCell(2, 2, "3LDK住戸");
    const std::string f = encodeProjectFile(p);

    EXPECT_NE(f.find(str("\xC3\xBD\xC4\x95\xA8\x8C\x8F")), std::string::npos);
    // The grid: R = 3, then rows 1 and 2, 14 texts each; row 0 is not stored.
    const std::size_t at = f.find(le32(3) + str("1F"));
    ASSERT_NE(at, std::string::npos);
    std::string rows = le32(3) + str("1F");
    for (int c = 1; c < 14; ++c) rows += str("");
    rows += str("") + str("") + str("3LDK\x8F\x5A\x8C\xCB");
    EXPECT_EQ(f.substr(at, rows.size()), rows);

    Project q;
    decodeProjectFile(f, q);
    EXPECT_EQ(q.outline.Et_Bkn, "ﾃｽﾄ物件");
    EXPECT_EQ(q.outline.Label229, "9");
    EXPECT_EQ(q.outline.Label231, "0");
    EXPECT_EQ(q.outline.Et_HoMen, "3500.5");
    EXPECT_EQ(q.MutiMOGrid1.rowCount(), 3);
    EXPECT_EQ(q.MutiMOGrid1.cell(2, 2), "3LDK住戸");
}

// What tells unsaved work from saved: the image of a project changes with every item a user's
// work changes, and neither with the tab a step page shows nor with the quantities table (filled
// again from the steps); a row never written reads as a row of empty cells.
TEST(ProjectWorkImage, FollowsTheItemsOfTheWorkAndNothingElse) {
    const Project base = sampleProject();
    const std::string image = projectWorkImage(base);
    struct Case {
        const char* what;
        void (*change)(Project&);
        bool work;
    };
    const Case cases[] = {
        {"the project's name", [](Project& p) { p.outline.Et_Bkn += "2"; }, true},
        {"a floor cell", [](Project& p) { p.MutiMOGrid1.setCell(2, 1, "77"); }, true},
        {"a row more in a grid",
         [](Project& p) { p.MutiMOGrid1.setRowCount(p.MutiMOGrid1.rowCount() + 1); }, true},
        {"a number of step ③", [](Project& p) { ++p.KyuhaiRec.Yotei; }, true},
        {"a flag of step ⑤", [](Project& p) { p.DenkiRec.CkDou = !p.DenkiRec.CkDou; }, true},
        {"a load of step ⑤", [](Project& p) { p.DenkiRec.DouYouryou += 0.1; }, true},
        {"the tab step ③ shows", [](Project& p) { p.EiseiPageIdx += 1; }, false},
        {"the tab step ⑥ shows", [](Project& p) { p.UchiGaiPageIdx += 1; }, false},
        {"the quantities table", [](Project& p) { p.SuryoTbl[14][0] += 5; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project p = base;
        c.change(p);
        EXPECT_EQ(projectWorkImage(p) != image, c.work);
    }
    // A cell set empty in a row never written leaves the image as it was.
    Project p = base;
    const int row = p.MutiMOGrid55.rowCount();
    p.MutiMOGrid55.setRowCount(row + 1);
    const std::string longer = projectWorkImage(p);
    p.MutiMOGrid55.setCell(0, row, "");
    EXPECT_EQ(projectWorkImage(p), longer);
}

TEST(ProjectFileRoundTrip, SaveOpenSaveIsIdenticalToTheByte) {
    Project p = sampleProject();
    const std::string first = encodeProjectFile(p);
    Project q;
    q.resetGlobalsAndRecords();
    decodeProjectFile(first, q);
    EXPECT_EQ(encodeProjectFile(q), first);

    EXPECT_EQ(q.KyuhaiRec, [&] {
        TKyuhai k = p.KyuhaiRec;  // the three always-on work items are not stored
        k.CkEisei = k.CkKyusui = k.CkHaisui = true;
        // The groups the sanitary page shows are written as its work items give them and not
        // read back: they stay as the project opened into had them.
        Project reset;
        reset.resetGlobalsAndRecords();
        const TKyuhai& r = reset.KyuhaiRec;
        k.KyutoVis = r.KyutoVis;
        k.GasVis = r.GasVis;
        k.ONaiVis = r.ONaiVis;
        k.RenVis = r.RenVis;
        k.SPVis = r.SPVis;
        return k;
    }());
    EXPECT_EQ(q.KuchoRec, p.KuchoRec);
    // Every stored field comes back from its own item: the sample's stored values all differ
    // from a reset project's, so an item written from or read into the wrong field shows here
    // although the bytes round-trip. The fields the file does not store keep their reset values.
    EXPECT_EQ(q.DenkiRec, p.DenkiRec);
    EXPECT_EQ(q.SuryoTbl[53][20], p.SuryoTbl[53][20]);
    EXPECT_EQ(q.SuryoTbl[0][21], 0);          // column 21 is not stored
    EXPECT_EQ(q.MutiMOGrid2, p.MutiMOGrid2);  // the other use's floor grid comes back too
    EXPECT_EQ(q.MutiMOGrid82, p.MutiMOGrid82);
    EXPECT_EQ(q.MutiMOGridGai3.cell(2, 3), p.MutiMOGridGai3.cell(2, 3));
    EXPECT_EQ(q.VerNo, 1115);
}

TEST(ProjectFileRoundTrip, GridRowsBeyondTheStoredCountAreDropped) {
    Project p = sampleProject();
    p.MutiMOGrid54.setRowCount(2);
    const std::string f = encodeProjectFile(p);
    Project q = sampleProject();
    q.MutiMOGrid54.setRowCount(6);
    q.MutiMOGrid54.setCell(0, 5, "残り");
    decodeProjectFile(f, q);
    EXPECT_EQ(q.MutiMOGrid54.rowCount(), 2);
    q.MutiMOGrid54.setRowCount(6);
    EXPECT_EQ(q.MutiMOGrid54.cell(0, 5), "");
}

TEST(ProjectFileVersions, A1113FileIsReadToItsEndAndLeavesTheNewerValues) {
    Project p = sampleProject();
    std::string f = encodeProjectFile(p);
    // The six newer items are the last 24 bytes; a 1113 file ends before them.
    f.resize(f.size() - 24);
    f.replace(0, 4, le32(1113));
    EXPECT_EQ(readProjectFile(f, Project()).header().version, 1113);

    Project q;
    q.resetGlobalsAndRecords();
    q.KyuhaiRec.SncKeito = 7;
    q.DenkiRec.LANsu1 = 8;
    q.DenkiRec.CkLAN = false;
    decodeProjectFile(f, q);
    EXPECT_EQ(q.KyuhaiRec.SncKeito, 7);
    EXPECT_EQ(q.DenkiRec.LANsu1, 8);
    EXPECT_FALSE(q.DenkiRec.CkLAN);
    EXPECT_EQ(q.DenkiRec.KaRer, p.DenkiRec.KaRer);

    // The same bytes claiming version 1114 are short.
    f.replace(0, 4, le32(1114));
    Project r;
    EXPECT_THROW(decodeProjectFile(f, r), ProjectFileError);
}

// Opening reads a file once, with the project open at the time, and then applies what it read over
// a project initialised for the file's use: that must give exactly what decoding the file over
// that project gives, for both file versions.
TEST(ProjectFileApply, ApplyingADecodedProjectEqualsDecodingTheFileOverIt) {
    std::string current = encodeProjectFile(sampleProject());
    std::string old = current;
    old.resize(old.size() - 24);
    old.replace(0, 4, le32(1113));
    for (const std::string& f : {current, old}) {
        const Project open;
        ProjectFileImage loaded = readProjectFile(f, open);
        SCOPED_TRACE(loaded.header().version);

        // An initialised project of the other use, with longer grids and other values.
        Project base;
        base.resetGlobalsAndRecords();
        base.outline.CmB_yoto = UseJimusho;
        base.KyuhaiRec.SncKeito = 5;
        base.DenkiRec.CkLAN = true;
        base.MutiMOGrid54.setRowCount(14);
        base.MutiMOGrid54.setCell(1, 13, "99");
        base.MutiMOGrid31.setRowCount(30);

        Project decoded = base;
        decodeProjectFile(f, decoded);
        Project applied = base;
        applyProjectFile(std::move(loaded), applied);
        EXPECT_EQ(encodeProjectFile(applied), encodeProjectFile(decoded));
        EXPECT_EQ(applied.MutiMOGrid54, decoded.MutiMOGrid54);
        EXPECT_EQ(applied.MutiMOGrid31, decoded.MutiMOGrid31);
        EXPECT_EQ(applied.KyuhaiRec.SncKeito, decoded.KyuhaiRec.SncKeito);
        EXPECT_EQ(applied.DenkiRec.CkLAN, decoded.DenkiRec.CkLAN);
        EXPECT_EQ(applied.outline, decoded.outline);
        EXPECT_EQ(applied.VerNo, decoded.VerNo);
    }
}

// A stored grid read into a grid drops that grid's rows from row 2 on (with what was written
// beyond its counted rows) and fills rows 1..R-1, whatever the grid held before.
TEST(ProjectFileApply, AStoredGridReplacesWhateverTheGridHeld) {
    const Project source = sampleProject();
    const std::string f = encodeProjectFile(source);
    const GridData& stored = source.MutiMOGrid36;
    const int R = stored.rowCount();
    ASSERT_GE(R, 6);
    struct Case {
        const char* what;
        int rows;
        int writtenBeyond;  // a row written before being counted, -1: none
        int fixedRows;
    };
    const Case cases[] = {
        {"fewer rows, one written beyond R", 3, R + 2, 1},
        {"fewer rows, one written below R", 4, R - 1, 1},
        {"more rows", R + 6, -1, 1},
        {"more rows, one written beyond them", R + 1, R + 4, 0},
        {"as many", R, -1, 1},
        {"two rows, one written beyond R", 2, R + 3, 1},
        {"one row", 1, -1, 0},
        {"two fixed rows", R + 2, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project target;
        GridData& g = target.MutiMOGrid36;
        g.setRowCount(c.rows);
        g.setFixedRows(c.fixedRows);
        for (int r = 1; r < c.rows; ++r) g.setCell(1, r, "old " + std::to_string(r));
        if (c.writtenBeyond >= 0) g.setCell(2, c.writtenBeyond, "written beyond");

        GridData expected = g;
        expected.setRowCount(2);
        expected.setRowCount(R);
        for (int r = 1; r < R; ++r)
            for (int col = 0; col < expected.colCount(); ++col)
                expected.setCell(col, r, stored.cell(col, r));

        decodeProjectFile(f, target);
        EXPECT_EQ(g, expected);
        // What lies beyond the counted rows shows when the grid grows.
        g.setRowCount(R + 8);
        expected.setRowCount(R + 8);
        EXPECT_EQ(g, expected);
    }
}

// A file does not store the column counts of its grids: opening reads it with those of the
// project open at the time, which are those of every project, new or initialised for either use.
TEST(ProjectFileApply, AFileReadsAlikeWhicheverProjectIsOpen) {
    test::DataRoot data;
    RecordingUserInterface ui;
    TDM1 dm(ui);
    dm.bindAndOpen(data.path());
    Project housing;
    Project offices;
    ASSERT_TRUE(InitJutaku(housing, dm, ui));
    ASSERT_TRUE(InitJimusho(offices, dm, ui));
    const std::string f = encodeProjectFile(sampleProject());
    for (const Project* open : {&housing, &offices}) {
        Project target = *open;
        applyProjectFile(readProjectFile(f, *open), target);
        EXPECT_EQ(encodeProjectFile(target), f);
    }
}

TEST(ProjectFileDamage, EveryTruncationIsReported) {
    Project p = sampleProject();
    const std::string f = encodeProjectFile(p);
    for (std::size_t n = 0; n < f.size(); n += (n < 400 ? 1 : 37)) {
        Project q;
        EXPECT_THROW(decodeProjectFile(std::string_view(f).substr(0, n), q), ProjectFileError) << n;
    }
}

TEST(ProjectFileDamage, BadCountsRangesTextsAndTrailingBytes) {
    Project p;
    const std::string good = encodeProjectFile(p);

    struct Case {
        const char* what;
        std::string bytes;
        const char* messagePart;
    };
    std::vector<Case> cases;
    auto patched = [&](std::size_t at, const std::string& with) {
        std::string b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    // Item 2: the building use is 0 or 1.
    cases.push_back({"use 2", patched(4, le32(2)), "「①物件概要 建物用途」の値 2 が範囲外です。"});
    // Item 3: a text count of 0.
    cases.push_back({"string count 0", patched(8, std::string("\x00\x00", 2)), "不正"});
    // Item 3: a text count beyond the file.
    cases.push_back({"string count beyond", patched(8, std::string("\xFF\xFF", 2)), "終わって"});
    // Item 3 holding bytes that are no CP932 text.
    cases.push_back({"not cp932", patched(8, std::string("\x03\x00\x81\x7F", 4)), "CP932"});
    {
        // Item 26: the housing floor grid's row count, negative, huge, or more than the file holds.
        Project e;
        e.outline = OutlineValues{};
        e.outline.Et_Cod = "";
        e.outline.Label_ko = "";
        std::string b = encodeProjectFile(e);
        const std::size_t at = offsetOfFloorGrid();
        ASSERT_EQ(b.substr(at, 4), le32(5));
        for (std::int32_t rows : {-1, 0, 56, 0x7FFFFFFF}) {
            std::string c = b;
            c.replace(at, 4, le32(rows));
            cases.push_back({"floor rows", c, "行数"});
        }
        std::string c = b;
        c.replace(at + 4 * 0 + 0, 4, le32(40));  // 40 rows of 14 texts: more than the file holds
        c.resize(at + 4 + 10);
        cases.push_back({"rows beyond file", c, "行数"});
        // Item 24: a Bool holding 2.
        std::string d = b;
        d.replace(at - 8, 4, le32(2));
        cases.push_back({"bool 2", d, "範囲外"});
        // Item 14: floors above ground outside 1..15.
        std::string u = b;
        u.replace(at - 8 - 40, 4, le32(16));
        cases.push_back({"floors 16", u, "「①物件概要 階数 (地上)」の値 16 が範囲外です。"});
        // Item 13: a total floor area that is no number.
        std::string h = b;
        h.replace(at - 8 - 40 - 8, 8, std::string("\x00\x00\x00\x00\x00\x00\xF8\x7F", 8));
        cases.push_back({"area NaN", h, "「①物件概要 法延床面積」の値が数値ではありません。"});
        // Item 10: the region, which no page shows, outside 0..7: named as an item of the file.
        std::string k = b;
        const std::size_t region = at - 8 - 40 - 8 - 4 - 3 - 4;
        ASSERT_EQ(k.substr(region + 4, 3), std::string("\x01\x00\x00", 3));  // item 11, empty
        k.replace(region, 4, le32(9));
        cases.push_back({"region 9", k,
                         "「物件ファイルの 地域 (画面に表示されない項目)」の値 9 が範囲外です。"});
    }
    cases.push_back({"trailing byte", good + "x", "余分"});

    for (const Case& c : cases) {
        Project q;
        try {
            decodeProjectFile(c.bytes, q);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const ProjectFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

TEST(ProjectFileEncoding, TextsWithoutACp932FormAndBadNumbersNameTheField) {
    struct Case {
        void (*set)(Project&);
        const char* part;
    } cases[] = {
        {[](Project& p) { p.outline.Et_Bkn = "工事 \xF0\x9F\x98\x80"; },
         "「①物件概要 物件名」に、保存できない文字"},
        {[](Project& p) { p.outline.Et_Ukai = "9a"; },
         "「①物件概要 階数 (地上)」が整数ではありません。"},
        {[](Project& p) { p.MutiMOGrid31.setCell(2, 1, "\xE2\x82\xA9"); },
         "「③給排水 住戸器具の表」の 1 行目「住戸便器」欄に、保存できない文字"},
        {[](Project& p) { p.KyuhaiRec.YobiText = std::string(70000, 'a'); },
         "「物件ファイルの 予備の文字列 (画面に表示されない項目)」が長すぎます"},
    };
    for (const Case& c : cases) {
        Project p;
        c.set(p);
        try {
            encodeProjectFile(p);
            ADD_FAILURE() << c.part;
        } catch (const ProjectFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
        }
    }
}

// Whatever the reader would refuse is refused when saving, naming the field, so that a saved file
// always opens again (a floors field left at 20 while it kept the focus, say).
TEST(ProjectFileEncoding, ValuesTheReaderRefusesAreNotWritten) {
    struct Case {
        void (*set)(Project&);
        const char* part;
    } cases[] = {
        {[](Project& p) { p.outline.Et_Ukai = "20"; }, "「①物件概要 階数 (地上)」の値 20"},
        {[](Project& p) { p.outline.Et_Gkai = "2"; }, "「①物件概要 階数 (地下)」の値 2"},
        {[](Project& p) { p.outline.Et_HoMen = "1e10"; }, "「①物件概要 法延床面積」"},
        {[](Project& p) { p.outline.Et_HoMen = "1000000000"; }, "「①物件概要 法延床面積」"},
        {[](Project& p) { p.KyuhaiRec.YobiText = std::string(65535, 'a'); },
         "「物件ファイルの 予備の文字列 (画面に表示されない項目)」"},
        {[](Project& p) { p.KyuhaiRec.HikiKei = -1; }, "「③給排水 給水 引込管の口径」"},
        {[](Project& p) { p.DenkiRec.KahoJuki = 17; }, "「⑤電気 防災 防災受信盤 種類」"},
        {[](Project& p) { p.KyuhaiRec.PumpKw = std::nan(""); },
         "「③給排水 給水 給水ポンプの出力」"},
        {[](Project& p) { p.MutiMOGrid1.setRowCount(kMaxFloorGridRows + 1); },
         "「②面積概要 階別面積表 (集合住宅)」の行数"},
    };
    for (const Case& c : cases) {
        Project p = sampleProject();
        c.set(p);
        try {
            encodeProjectFile(p);
            ADD_FAILURE() << c.part << ": written";
        } catch (const ProjectFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
        }
    }
    // The limits themselves are written and read back.
    Project p = sampleProject();
    p.outline.Et_Ukai = "15";
    p.outline.Et_Gkai = "1";
    p.DenkiRec.KahoJuki = 16;
    p.MutiMOGrid1.setRowCount(kMaxFloorGridRows);
    p.outline.Et_HoMen = "999999999.5";
    p.KyuhaiRec.YobiText = std::string(65534, 'a');
    Project back;
    decodeProjectFile(encodeProjectFile(p), back);
    EXPECT_EQ(back.outline.Et_Ukai, "15");
    EXPECT_EQ(back.MutiMOGrid1.rowCount(), kMaxFloorGridRows);
    EXPECT_EQ(back.outline.Et_HoMen, "999999999.5");
    EXPECT_EQ(back.KyuhaiRec.YobiText.size(), 65534u);
}

// The long side that step 1 derives for the largest area on one floor, at the most its field
// takes, is saved and read back.
TEST(ProjectFileRoundTrip, TheDerivedLongSideOfALargeOneStoreyBuildingIsKept) {
    Project p = sampleProject();
    p.outline.Et_Ukai = "1";
    p.outline.Et_Gkai = "0";
    p.outline.Et_HoMen = "30999";
    ASSERT_TRUE(outlineFieldExit(p, OutlineField::Et_HoMen).valid);
    ASSERT_EQ(p.outline.Et_ChoHen, "200");
    Project back;
    decodeProjectFile(encodeProjectFile(p), back);
    EXPECT_EQ(back.outline.Et_ChoHen, p.outline.Et_ChoHen);
}

// A damaged file or a value that cannot be saved is named as the user knows the item: the step or
// page, the tab and the caption the field has there, a grid's cell by its line and column caption;
// never by the program's own names of its fields, records and grids.
TEST(ProjectFileMessages, ItemsAreNamedAsThePagesShowThem) {
    const Project empty;
    const std::string good = encodeProjectFile(empty);
    auto readError = [&](const std::string& bytes, const Project& shape) {
        try {
            readProjectFile(bytes, shape);
        } catch (const ProjectFileError& e) {
            return std::string(e.what());
        }
        return std::string("(accepted)");
    };
    // The building use out of its range, in a file whose other items are a project file's of
    // either use, and a version before the items of version 1114 in a file that has them: the item
    // is named; a file that is no project file at all is said to be none; a file that ends inside
    // the version.
    Project office;
    office.outline.CmB_yoto = UseJimusho;
    for (const std::string& file : {good, encodeProjectFile(office)}) {
        std::string use = file;
        use.replace(4, 4, le32(-1));
        EXPECT_EQ(readError(use, empty), "「①物件概要 建物用途」の値 -1 が範囲外です。");
        std::string version = file;
        version.replace(0, 4, le32(-1));
        EXPECT_EQ(readError(version, empty),
                  "「ファイルのバージョン」の値 -1 がファイルの内容と合いません (このファイルには "
                  "バージョン 1114 以降の項目があります)。");
    }
    EXPECT_EQ(readError(std::string(64, 'x'), empty), "このファイルは物件ファイルではありません。");
    EXPECT_EQ(readError(good.substr(0, 2), empty),
              "「ファイルのバージョン」の途中でファイルが終わっています。");
    // A project name and a floor-table cell that hold no CP932 text: the cell by its line and
    // the caption of its column, as the floor table shows them.
    Project marked;
    marked.outline.Et_Bkn = "QQNAME";
    marked.MutiMOGrid1.setRowCount(12);
    marked.MutiMOGrid1.setCell(11, 11, "QQCELL");
    Project shape;
    shape.MutiMOGrid1.column(11).setCaption("共用部;[m2]");
    for (const auto& [marker, expected] :
         {std::pair<std::string, std::string>{"QQNAME", "「①物件概要 物件名」"},
          {"QQCELL", "「②面積概要 階別面積表 (集合住宅)」の 11 行目「共用部 [m2]」欄"}}) {
        std::string bytes = encodeProjectFile(marked);
        const std::size_t at = bytes.find(marker);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, 2, "\x81\x7F");
        EXPECT_EQ(readError(bytes, shape),
                  expected + "の文字が正しくありません (CP932 の文字ではありません)。");
    }
    // Without a caption the column is counted from the left.
    std::string bytes = encodeProjectFile(marked);
    bytes.replace(bytes.find("QQCELL"), 2, "\x81\x7F");
    EXPECT_NE(readError(bytes, empty).find("「②面積概要 階別面積表 (集合住宅)」の 11 行 12 列の"),
              std::string::npos);
    // A lift count that is no integer, or a legal floor area beyond what the file holds, cannot be
    // saved; the message names the field and the value.
    const struct {
        std::string OutlineValues::*field;
        const char* text;
        const char* says;
    } unsaved[] = {
        {&OutlineValues::Et_EVsu, "x", "「①物件概要 ｴﾚﾍﾞｰﾀｰ台数」が整数ではありません。"},
        {&OutlineValues::Et_HoMen, "1000000000",
         "「①物件概要 法延床面積」の値 1000000000 が範囲外です。"},
    };
    for (const auto& u : unsaved) {
        Project unsavable;
        unsavable.outline.*u.field = u.text;
        try {
            encodeProjectFile(unsavable);
            ADD_FAILURE() << "saved " << u.text;
        } catch (const ProjectFileError& e) {
            EXPECT_STREQ(e.what(), u.says);
        }
    }

    // The file cut at every byte but the first (an empty file is said to be empty): each of the 283
    // items is named by a caption of its own, and no message holds a name of the program's own.
    EXPECT_EQ(readError("", empty), "ファイルが空です。");
    const std::regex internal(
        "[A-Za-z]+_[A-Za-z]|MutiMO|TKyuhai|TKuchoRec|TDenkiRec|VerNo|SuryoTbl|PageIdx|SaNum|"
        "XPumpCode|Label[0-9]|\\[[0-9]+,[0-9]+\\]|項目 [0-9]");
    std::set<std::string> named;
    for (std::size_t n = 1; n < good.size(); ++n) {
        const std::string m = readError(good.substr(0, n), empty);
        ASSERT_FALSE(std::regex_search(m, internal)) << n << ": " << m;
        const std::size_t open = m.find("「");
        const std::size_t close = m.find("」");
        ASSERT_TRUE(open == 0 && close != std::string::npos) << n << ": " << m;
        named.insert(m.substr(0, close));
    }
    EXPECT_EQ(named.size(), static_cast<std::size_t>(kProjectItemCount));
}

TEST(ProjectFileItems, EveryStoredItemIsNamedOnceWithTheValueItStores) {
    const Project p = sampleProject();
    Project reset;
    reset.resetGlobalsAndRecords();
    const std::vector<ProjectItemText> items = describeProjectItems(p);
    const std::vector<ProjectItemText> resetItems = describeProjectItems(reset);

    std::map<std::string, std::vector<std::string>> byName;
    for (const ProjectItemText& i : items)
        EXPECT_TRUE(byName.emplace(i.name, i.values).second) << "named twice: " << i.name;
    // Every item but the version once, a grid once a stored row, the quantities table once a row.
    std::size_t gridRows = 0;
    for (const GridData* g :
         {&p.MutiMOGrid1,    &p.MutiMOGrid2,    &p.MutiMOGrid31,  &p.MutiMOGrid32b,
          &p.MutiMOGrid33,   &p.MutiMOGrid34,   &p.MutiMOGrid36,  &p.MutiMOGridBou,
          &p.MutiMOGrid41,   &p.MutiMOGrid42,   &p.MutiMOGrid43,  &p.MutiMOGrid44,
          &p.MutiMOGrid51,   &p.MutiMOGrid51b,  &p.MutiMOGrid52,  &p.MutiMOGrid53,
          &p.MutiMOGrid54,   &p.MutiMOGridKaho, &p.MutiMOGrid81,  &p.MutiMOGrid82,
          &p.MutiMOGridGai1, &p.MutiMOGridGai2, &p.MutiMOGridGai3})
        gridRows += static_cast<std::size_t>(g->rowCount() - 1);
    EXPECT_EQ(items.size(), (kProjectItemCount - 1 - 23 - 1) + gridRows + SuryoRows);

    using V = std::vector<std::string>;
    EXPECT_EQ(byName["TKyuhai.Hosiki"], V{"3"});
    EXPECT_EQ(byName["TKyuhai.PumpKw"], V{"11"});
    EXPECT_EQ(byName["TKyuhai.KiguSu[6]"], V{"16"});
    EXPECT_EQ(byName["TKuchoRec.FanText[2]"], V{"9812 換気扇"});
    EXPECT_EQ(byName["ReservedPageIdx[3]"], V{"0"});
    EXPECT_EQ(byName["Et_HoMen"], V{"3500.25"});
    EXPECT_EQ(byName["RBtn_2"], V{"1"});
    const V row2 = byName["MutiMOGrid31[2]"];
    ASSERT_EQ(row2.size(), static_cast<std::size_t>(p.MutiMOGrid31.colCount()));
    for (int c = 0; c < p.MutiMOGrid31.colCount(); ++c)
        EXPECT_EQ(row2[static_cast<std::size_t>(c)], p.MutiMOGrid31.cell(c, 2));
    EXPECT_EQ(byName["SuryoTbl[14]"].size(), 21u);
    EXPECT_EQ(byName["SuryoTbl[14]"][20], std::to_string(p.SuryoTbl[14][20]));

    // Each record item shows its own field: the sample's stored record fields all differ from a
    // reset project's, so an item named for one field but showing another would compare equal. The
    // items written as other values give them (the groups the sanitary page shows, the combined
    // riser count's enabling) are none of the record's fields.
    const std::set<std::string> derived = {
        "TKyuhai.JSuisoVis",  "TKyuhai.KSuisoVis", "TKyuhai.PumpVis",
        "TKyuhai.GouEnabled", "TKyuhai.KyutoVis",  "TKyuhai.GasVis",
        "TKyuhai.ONaiVis",    "TKyuhai.RenVis",    "TKyuhai.SPVis"};
    int records = 0;
    for (const ProjectItemText& r : resetItems) {
        const std::string& n = r.name;
        if (n.rfind("TKyuhai.", 0) != 0 && n.rfind("TKuchoRec.", 0) != 0 &&
            n.rfind("TDenkiRec.", 0) != 0)
            continue;
        if (derived.count(n)) continue;
        ++records;
        EXPECT_NE(byName[n], r.values) << n;
    }
    EXPECT_GT(records, 200);
}

// The grids a file stores, in file order: the new project an open starts from is cut to the first
// row of exactly these.
TEST(ProjectFileItems, TheStoredGridsAreTheGridItemsInFileOrder) {
    Project p;
    const std::vector<GridData*> expected = {
        &p.MutiMOGrid1,    &p.MutiMOGrid2,    &p.MutiMOGrid31,   &p.MutiMOGrid32b, &p.MutiMOGrid33,
        &p.MutiMOGrid34,   &p.MutiMOGrid36,   &p.MutiMOGridBou,  &p.MutiMOGrid41,  &p.MutiMOGrid42,
        &p.MutiMOGrid43,   &p.MutiMOGrid44,   &p.MutiMOGrid51,   &p.MutiMOGrid51b, &p.MutiMOGrid52,
        &p.MutiMOGrid53,   &p.MutiMOGrid54,   &p.MutiMOGridKaho, &p.MutiMOGrid81,  &p.MutiMOGrid82,
        &p.MutiMOGridGai1, &p.MutiMOGridGai2, &p.MutiMOGridGai3,
    };
    EXPECT_EQ(storedGrids(p), expected);
    // Each is an item of the file, named as a message names it.
    for (GridData* g : storedGrids(p)) EXPECT_FALSE(storedItemLabel(p, g).empty());
}

// Whether the combined riser count applies is stored beside the drain method, and an earlier build
// could store it apart from the method (1 beside separate drains): such a file opens as its method
// says, the project the file written now opens to.
TEST(ProjectFileEncoding, AStaleCombinedRiserFlagOpensAsTheDrainMethodSays) {
    Project separate;
    separate.resetGlobalsAndRecords();
    separate.KyuhaiRec.HaiHosiki = 1;
    Project combined = separate;
    combined.KyuhaiRec.HaiHosiki = 0;
    const std::string a = encodeProjectFile(combined);
    const std::string b = encodeProjectFile(separate);
    ASSERT_EQ(a.size(), b.size());
    std::vector<std::size_t> differ;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) differ.push_back(i);
    // The method, then the flag that follows it: four bytes each, 0 and 1 against 1 and 0.
    ASSERT_EQ(differ.size(), 2u);
    ASSERT_EQ(differ[1], differ[0] + 4);
    std::string stale = b;
    stale[differ[1]] = a[differ[1]];
    Project opened, fresh;
    decodeProjectFile(stale, opened);
    decodeProjectFile(b, fresh);
    EXPECT_FALSE(opened.KyuhaiRec.combinedRisers());
    EXPECT_TRUE(opened.KyuhaiRec == fresh.KyuhaiRec);
    EXPECT_EQ(encodeProjectFile(opened), b);
}
