// The composers' frame: row kinds, the start of a composition over an older grid, section
// numbering, the text conventions (CP932 byte widths, padding, number formats, choice tables,
// cell readings), the row limit, the copy between grids and the transactional run.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/outline/outline_frame.h"
#include "tests/core/outline/outline_test_support.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::test {
namespace {

GridData outlineGrid(int rows) {
    GridData g(3, rows, 0, 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 3; ++c) g.setCell(c, r, "old " + std::to_string(r));
    return g;
}

TEST(OutlineFrame, StartWritesTheBlankRowAndTheBanner) {
    GridData g = outlineGrid(5);
    OutlineWriter w(g, kBannerKucho);
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(w.next(), 2);
    EXPECT_EQ(w.n, 1);
    EXPECT_EQ((Row{g.cell(0, 0), g.cell(1, 0), g.cell(2, 0)}), (Row{" ", " ", " "}));
    EXPECT_EQ((Row{g.cell(0, 1), g.cell(1, 1), g.cell(2, 1)}), (Row{"□ 空調 設備", " ", " "}));
}

// A grid of 150 rows rewritten with rows 0 to 59 ends with 60 rows; growing it again shows empty
// cells, never the text of the earlier composition.
TEST(OutlineFrame, ALongerOldGridShrinksAndKeepsNoOldText) {
    GridData g = outlineGrid(150);
    OutlineWriter w(g, kBannerEisei);
    while (w.next() < 60) w.topicRow("・x", "y");
    EXPECT_EQ(g.rowCount(), 60);
    EXPECT_EQ(g.cell(2, 59), "：　y");
    g.setRowCount(150);
    for (int r = 60; r < 150; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(g.cell(c, r), "") << c << "," << r;
}

TEST(OutlineFrame, RowKindsAndNumbering) {
    GridData g = outlineGrid(1);
    OutlineWriter w(g, kBannerEisei);
    w.sectionRow(".給水 設備", "・引込給水管", "a");
    w.topicRow("・給水方式", "b");
    w.nextRow(" ", "c");
    w.blank();
    const auto rows = rowsOf(g);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1], (Row{"　1.給水 設備", "・引込給水管", "：　a"}));
    EXPECT_EQ(rows[2], (Row{"　", "・給水方式", "：　b"}));
    EXPECT_EQ(rows[3], (Row{"　", " ", "　　c"}));
    EXPECT_TRUE(isBlank(rows[4]));
    EXPECT_EQ(w.n, 2);
}

// A two-digit section number is written as it is and shifts the rest of column 0 by one byte.
TEST(OutlineFrame, TwoDigitSectionNumber) {
    GridData g = outlineGrid(1);
    OutlineWriter w(g, kBannerDenki);
    w.n = 9;
    const std::string nine = w.sectionText(".避雷針 設備");
    w.n = 10;
    const std::string ten = w.sectionText(".避雷針 設備");
    EXPECT_EQ(ten, "　10.避雷針 設備");
    EXPECT_EQ(cp932Width(ten), cp932Width(nine) + 1);
    EXPECT_EQ(bytesBefore(ten, ".避雷針"), 4u);
}

TEST(OutlineFrame, RowLimitEndsTheComposition) {
    GridData g = outlineGrid(1);
    OutlineWriter w(g, kBannerDenki);
    while (w.next() < outlineRowLimit()) w.blank();
    EXPECT_EQ(g.rowCount(), outlineRowLimit());
    EXPECT_THROW(w.blank(), std::length_error);
    EXPECT_EQ(g.rowCount(), outlineRowLimit());
}

TEST(OutlineFrame, CopyGaiGridLeavesRowZero) {
    GridData src = outlineGrid(4);
    GridData dst = outlineGrid(9);
    dst.setCell(0, 0, "mine");
    CopyGaiGrid(src, dst);
    EXPECT_EQ(dst.rowCount(), 4);
    EXPECT_EQ(dst.cell(0, 0), "mine");
    EXPECT_EQ(dst.cell(2, 3), "old 3");
    // A grid of one row copies no cell.
    GridData one = outlineGrid(1);
    CopyGaiGrid(one, dst);
    EXPECT_EQ(dst.rowCount(), 1);
    EXPECT_EQ(dst.cell(0, 0), "mine");
}

// Widths count CP932 bytes: a full-width character two, ASCII and half-width katakana one; a
// longer text is never cut.
TEST(OutlineText, FormatsCountCp932Bytes) {
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {padR("別途　建築工事", 56), "別途　建築工事" + std::string(42, ' ')},
        {padR("ﾊﾞｽ乾燥", 8), "ﾊﾞｽ乾燥 "},
        {padR("24号 ｵｰﾄ PS設置 ﾄｯﾌﾟ給湯 ｵｰﾄｽﾄｯﾌﾟ付", 22), "24号 ｵｰﾄ PS設置 ﾄｯﾌﾟ給湯 ｵｰﾄｽﾄｯﾌﾟ付"},
        {padL("100kVA", 10), "    100kVA"},
        {padL("鋼管 (STK)", 12), "  鋼管 (STK)"},
        {fmtD(24, 4), "  24"},
        {fmtD(12345, 4), "12345"},
        {fmtD(-3, 4), "  -3"},
        {fmtN0(123456, 10), "   123,456"},
        {fmtN0(29486, 10), "    29,486"},
        {fmtN0(1500, 6), " 1,500"},
        {fmtN0(0, 6), "     0"},
        {fmtF1(0, 4), " 0.0"},
        {fmtF1(2.4L, 4), " 2.4"},
        {fmtF1(0.75L, 5), "  0.8"},
        {fmtF1(0.25L, 4), " 0.2"},
        {fmtF1(1234.5L, 5), "1234.5"},
        {pick({"a", "b"}, 1), "b"},
        {pick({"a", "b"}, 2), " "},
        {pick({"a", "b"}, -1, "  "), "  "},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
    // The quoted texts that line rows up have the widths their columns rely on.
    const std::pair<const char*, std::size_t> widths[] = {
        {"油入Tr   1φ3w 105/210v", 23},
        {"ﾓｰﾙﾄﾞTr  3φ3w 210v　　", 23},
        {" 〃　　　　　　　　　　", 23},
        {"3φ3w 6,600v　SC･SR(6%)", 23},
        {"1K　　　", 8},
        {"店　舗　", 8},
        {"　〃　　", 8},
        {"ﾙｰﾑｴｱｺﾝ ", 8},
        {"ｴｱｺﾝ　  ", 8},
        {"天井換気扇  ", 12},
        {"ﾊﾞｽ乾燥換気 ", 12},
        {"ﾚﾝｼﾞﾌｰﾄﾞﾌｧﾝ ", 12},
        {"　　 ", 5},
        {"居間(", 5},
        {"　食堂(", 7},
    };
    for (const auto& [text, w] : widths) EXPECT_EQ(cp932Width(text), w) << text;
}

TEST(OutlineText, CellReadings) {
    EXPECT_EQ(cellCode("9313 壁掛型 4kw"), 9313);
    EXPECT_EQ(cellCode(""), 0);
    EXPECT_EQ(cellInt("  12台"), 12);
    EXPECT_EQ(cellInt("-4"), -4);
    EXPECT_EQ(cellInt("台"), 0);
    EXPECT_EQ(prefixPos("3LDK住戸", "5L4L3L2L1L1K管集事店"), 5);
    EXPECT_EQ(prefixPos("管理室", "5L4L3L2L1L1K管集事店"), 13);
    EXPECT_EQ(prefixPos("店舗", "5L4L3L2L1L1K管集事店"), 19);
    EXPECT_EQ(prefixPos("", "5L4L3L2L1L1K管集事店"), 0);
    EXPECT_EQ(prefixPos("1F", "1F2F3F4F5F6F7F8F"), 1);
    EXPECT_EQ(prefixPos("10F", "1F2F3F4F5F6F7F8F"), 0);
    EXPECT_EQ(prefixPos("B1F", "1F2F3F4F5F6F7F8F"), 0);
}

// A composition that fails leaves the grid as it was, closes the catalogue and says why.
TEST(OutlineFrame, AFailedCompositionChangesNothing) {
    RecordingUserInterface ui;
    GridData target = outlineGrid(7);
    const GridData before = target;
    int opened = 0, closed = 0;
    const bool ok = runComposition(
        target, [&] { ++opened; }, [&] { ++closed; },
        [&]() -> GridData {
            GridData g = target;
            OutlineWriter w(g, kBannerEisei);
            w.blank();
            throw std::runtime_error("DSetGazo: 読めません");
        },
        "給排水衛生設備", ui);
    EXPECT_FALSE(ok);
    EXPECT_EQ(target, before);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "給排水衛生設備の概要を作成できませんでした。\nDSetGazo: 読めません");

    // A catalogue that cannot be opened: the grid is not touched, nothing is closed twice.
    ui.messages.clear();
    EXPECT_FALSE(runComposition(
        target, [] { throw std::runtime_error("DSetGazo: ありません"); }, [&] { ++closed; },
        [&] { return GridData(); }, "空調設備", ui));
    EXPECT_EQ(target, before);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ui.messages.size(), 1u);
}

}  // namespace
}  // namespace ravelo::test
