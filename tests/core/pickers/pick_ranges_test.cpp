/*
 * Checks the pick tables that map a picker context (a mode number, a grid column and sometimes a
 * use) to a title and a range of catalogue codes. A small in-memory catalogue is filtered with the
 * range each context finds, and the codes left are compared with an expected set. Locating then
 * places the filtered table's cursor from the text the project holds, and applying writes a picked
 * string to the project field the mode names.
 */
#include "core/pickers/pick_ranges.h"

#include <gtest/gtest.h>

#include <set>

#include "core/model/project.h"
#include "core/tables/data_module.h"

using namespace ravelo;

namespace {

// A catalogue with a few items per range of interest.
void fill(Table& t) {
    t.createDataSet();
    for (const char* name :
         {"7101 洋風便器 A", "7111 暖房便座 A", "7201 洗面化粧台", "9001 16号給湯", "9032 24号ｵｰﾄ",
          "9033 24号ｵｰﾄ 追焚", "9050 電気温水器", "9060 小型温水器", "9070 外れ", "9400 ｴｱｺﾝ 1",
          "9405 ｴｱｺﾝ 外れ", "9410 ｴｱｺﾝ 2", "9480 ｴｱｺﾝ 9", "9831 天井扇365m3/h", "9850 有圧扇"}) {
        // The first four characters of each name are its code, so "9032 24号ｵｰﾄ" is stored with
        // code 9032.
        const int code = std::stoi(std::string(name, 4));
        ASSERT_TRUE(t.appendRecord({Value::integer(code), Value::text(name)}));
    }
}

std::set<int> codesIn(Table& t) {
    std::set<int> out;
    // Walks only what the table currently lets through, so with a filter on, just the codes inside
    // the range are collected.
    for (t.first(); !t.eof(); t.next()) out.insert(t.field("Code").asInteger());
    return out;
}

}  // namespace

TEST(PickRanges, FilterOffersExactlyTheRangeOfTheContext) {
    struct Case {
        int mode, col;
        PickUse use;
        std::set<int> codes;
        const char* title;
    };
    const Case cases[] = {
        {31, 2, PickUse::Any, {7101, 7111}, "住戸便器"},
        {36,
         2,
         PickUse::Housing,
         {9001, 9032, 9033, 9050},
         "給湯機"},                                                // 9051 is inside for the grid
        {361, 0, PickUse::Housing, {9001, 9032, 9033}, "給湯機"},  // but not for the edit
        {36, 2, PickUse::Offices, {9050, 9060}, "給湯機"},
        {44, 9, PickUse::Any, {9400, 9410, 9480}, "(用途-2) ｴｱｺﾝ機種"},  // single codes, 9405 out
        {43, 4, PickUse::Any, {9831}, "便所ファン"},
        {432, 0, PickUse::Any, {9831, 9850}, "その他換気-1"},
    };
    Table t("DSetGazo", catalogueFields(), "Code");
    fill(t);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.col);
        // A null row would mean the context has no range, which every listed case must have.
        const PickRangeRow* r = findPickRange(c.mode, c.col, c.use);
        ASSERT_NE(r, nullptr);
        EXPECT_STREQ(r->title, c.title);
        t.setFilter(pickFilter(*r));
        t.setFiltered(true);
        EXPECT_EQ(codesIn(t), c.codes);
    }
}

TEST(PickRanges, TitlesAndUnknownContexts) {
    EXPECT_STREQ(findPickRange(33, 12)->title, "車ｲｽ用便器");
    EXPECT_STREQ(findPickRange(335, 0)->title, "車いす用便器");
    EXPECT_STREQ(findPickRange(53, 3, PickUse::Offices)->title, "機械室等 照明");
    EXPECT_STREQ(findPickRange(53, 3, PickUse::Housing)->title, "法床除外部 照明");
    EXPECT_EQ(findPickRange(31, 1), nullptr);  // column 1 is not pickable
    EXPECT_EQ(findPickRange(99, 0), nullptr);
    EXPECT_EQ(pickTitle(36, false), " ガス給湯機・電気温水器 ");
    EXPECT_EQ(pickTitle(512, true), " 住戸電気概要-２ ");
    EXPECT_EQ(pickTitle(51, false), "");  // electrical mode in the mechanical dialog
    EXPECT_TRUE(isElectricalPickMode(532));
    EXPECT_FALSE(isElectricalPickMode(331));
}

TEST(PickRanges, LocatePositionsOnTheCodeOrTheFirstItem) {
    Table t("DSetGazo", catalogueFields(), "Code");
    fill(t);
    t.setFilter(pickFilter(*findPickRange(36, 2, PickUse::Housing)));
    t.setFiltered(true);
    struct Case {
        const char* text;
        int code;
    };
    // "9999 無し" is outside the range and falls back to the first item 9001, while a bare "9033"
    // still finds 9033.
    for (const Case c : {Case{"9032 24号ｵｰﾄ", 9032}, Case{"", 9001}, Case{" ", 9001},
                         Case{"9999 無し", 9001}, Case{"9033", 9033}}) {
        SCOPED_TRACE(c.text);
        Project p;
        p.PickMode = 36;
        p.PickText = c.text;
        // Starting from the last record means a result of 9001 shows that locate moved the cursor
        // to the first item rather than leaving it where it was.
        t.last();
        pickLocate(p, t, false);
        EXPECT_EQ(t.field("Code").asInteger(), c.code);
        // None of these texts sets PickCode.
        EXPECT_EQ(p.PickCode, "");
    }
    // An edit context positions on its record string, not on PickText.
    Project p;
    p.PickMode = 361;
    // PickText names 9001, so landing on 9033 shows that the record string decides for mode 361.
    p.PickText = "9001 16号給湯";
    p.KyuhaiRec.KyutoText = "9033 24号ｵｰﾄ 追焚";
    pickLocate(p, t, false);
    EXPECT_EQ(t.field("Code").asInteger(), 9033);
}

TEST(PickRanges, ApplyWritesTheTargetOfTheMode) {
    Project p;
    p.PickMode = 331;
    ASSERT_TRUE(applyPick(p, 331, false, "8501 洋風便器"));
    EXPECT_EQ(p.KyuhaiRec.KiguText[1], "8501 洋風便器");
    EXPECT_EQ(p.PickText, "8501 洋風便器");
    EXPECT_EQ(p.PickOK, 1);

    Project q;
    // FanText[1] is preset so the test can show that mode 431 leaves the other fan texts as they
    // were.
    q.KuchoRec.FanText[1] = "9801 旧";
    ASSERT_TRUE(applyPick(q, 431, false, "9831 天井扇365m3/h"));
    EXPECT_EQ(q.KuchoRec.WCFanText, "9831 天井扇365m3/h");
    EXPECT_EQ(q.KuchoRec.FanText[1], "9801 旧");

    Project g;
    // Grid modes write at the cell that PickCol and PickRow name, here column 2, row 3 of grid 36.
    g.PickCol = 2;
    g.PickRow = 3;
    ASSERT_TRUE(applyPick(g, 36, false, "9032 24号ｵｰﾄ"));
    EXPECT_EQ(g.MutiMOGrid36.cell(2, 3), "9032 24号ｵｰﾄ");
    // With the flag true, mode 532 writes the electrical record rather than a grid.
    ASSERT_TRUE(applyPick(g, 532, true, "2201 照明"));
    EXPECT_EQ(g.DenkiRec.LightSK2, "2201 照明");

    // A mode the dialog does not handle writes nothing.
    Project u;
    u.PickText = "keep";
    // Mode 51 is refused with the flag false and mode 31 with it true, so neither call sets PickOK
    // or touches PickText.
    EXPECT_FALSE(applyPick(u, 51, false, "1101 x"));
    EXPECT_FALSE(applyPick(u, 31, true, "7101 x"));
    EXPECT_EQ(u.PickOK, 0);
    EXPECT_EQ(u.PickText, "keep");
    EXPECT_EQ(u.MutiMOGrid51.cell(0, 0), "");
}
