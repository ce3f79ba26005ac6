// The air-conditioning outline: air conditioners per dwelling or room type, and the ventilation
// topics chosen by the totals of the take-off.
#include <gtest/gtest.h>

#include "tests/core/outline/outline_test_support.h"

namespace ravelo::test {
namespace {

std::int32_t& K(Project& p, int col) {
    return p.SuryoTbl[SuryoKucho2][static_cast<std::size_t>(col)];
}

// A MutiMOGrid41 row: type, sets, utility, 24-hour, hood, AC1, AC1 units, AC2, AC2 units.
void row41(Project& p, int row, std::vector<std::string> cells) {
    if (p.MutiMOGrid41.rowCount() <= row) p.MutiMOGrid41.setRowCount(row + 1);
    cells.resize(9);
    p.MutiMOGrid41.setRow(row, cells);
}

GridData compose(const Project& p, const OutlineCatalogue& cat = sampleCatalogue()) {
    return BuildGaiyoKucho(p, p.MutiMOGridGai2, cat);
}

Project emptyGrid() {
    Project p;
    p.MutiMOGrid41.setRowCount(1);
    return p;
}

TEST(GetJukoMei, LabelsByTheFirstTwoBytes) {
    const std::pair<const char*, const char*> cases[] = {
        {"5LDK住戸", "5LDK　　"},
        {"4LDK住戸", "4LDK　　"},
        {"3LDK住戸", "3LDK　　"},
        {"2LDK住戸", "2LDK　　"},
        {"1LDK住戸", "1LDK　　"},
        {"1K住戸", "1K　　　"},
        {"管理室", "管理室　"},
        {"集会室", "集会室　"},
        {"事務所", "事務所　"},
        {"店舗", "店　舗　"},
        {"倉庫", ""},
        {"", ""},
    };
    for (const auto& [type, label] : cases) {
        EXPECT_EQ(GetJukoMei(type), label) << type;
        if (*label) {
            EXPECT_EQ(cp932Width(label), 8u);
        }
    }
}

TEST(GaiyoKucho, AirConditionerRows) {
    Project p = emptyGrid();
    K(p, 18) = 1;
    row41(p, 1, {"2LDK住戸", "12", "", "", "", "9312 壁掛型 2.8kw", "12"});
    row41(p, 2, {"管理室", "1", "", "", "", "", "", "9315 x", "2"});      // other room only
    row41(p, 3, {"集会室", "1", "", "", "", "9317 マルチ", "", "", ""});  // units empty
    const GridData g = compose(p, sampleCatalogue({9312}));
    const auto rows = rowsOf(g);
    const std::vector<Row> want = {
        {"□ 空調 設備", " ", " "},
        {"　1.冷暖房 設備", "・各居室 機器",
         "：　2LDK　　ﾙｰﾑｴｱｺﾝ " + std::string(44, ' ') + "  12 [台]"},
        {"　", "　", "　　　〃　　ｴｱｺﾝ　  " + padR("B9315", 44) + "   2 [台]"},
        {"　", " ", "　　集会室　ﾏﾙﾁｴｱｺﾝ " + padR("B9317", 44) + "   0 [台]"},
        {" ", " ", " "},
        {" ", " ", " "},
    };
    EXPECT_EQ(rows, want);
}

// An other-room unit ahead of any living-room unit is a continuation row all the same; the first
// living-room row after it is still the section and topic row.
TEST(GaiyoKucho, DittoRowBeforeTheSectionRow) {
    Project p = emptyGrid();
    K(p, 18) = 3;
    row41(p, 1, {"1K住戸", "3", "", "", "", "", "", "9311 a", "1"});
    row41(p, 2, {"1LDK住戸", "2", "", "", "", "9312 b", "2"});
    const auto rows = rowsOf(compose(p));
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[1].c0, "　");
    EXPECT_EQ(rows[1].c2.rfind("　　　〃　　ﾙｰﾑｴｱｺﾝ ", 0), 0u);
    EXPECT_EQ(rows[2].c0, "　1.冷暖房 設備");
    EXPECT_EQ(rows[2].c1, "・各居室 機器");
}

TEST(GaiyoKucho, SectionsByTheTotals) {
    Project p = emptyGrid();
    row41(p, 1, {"3LDK住戸", "20", "9111 2室", "9121 24H", "9206 建築", "9313 4kw", "20"});
    // No air conditioners counted: section A writes nothing, ventilation is number 1.
    K(p, 19) = 40;  // 20 utility + 20 24-hour
    K(p, 10) = 20;
    K(p, 20) = 20;
    GridData g = compose(p);
    EXPECT_EQ(sectionsOf(g), (std::vector<std::string>{"　1.換気 設備"}));
    const std::vector<Row> want = {
        {"□ 空調 設備", " ", " "},
        {"　1.換気 設備", "・24時間換気",
         "：　3LDK　　" + padR("廊下に24h空調換気( 90m3/h)設置､各室にSAを供給する", 52) +
             "  20 [組]"},
        {" ", " ", " "},
        {"　", "・ﾕｰﾃｨﾘﾃｨ換気", "：　3LDK　　天井換気扇  " + padR("B9111", 40) + "  20 [組]"},
        {" ", " ", " "},
        {"　", "・ﾚﾝｼﾞﾌｰﾄﾞﾌｧﾝ",
         "：　3LDK　　" + padR("別途 建築工事(同時給排ﾀｲﾌﾟ)　　　　", 52) + "  20 [組]"},
        {" ", " ", " "},
        {" ", " ", " "},
    };
    EXPECT_EQ(rowsOf(g), want);

    // Counted air conditioners but none named: only the two blank rows of section A.
    K(p, 18) = 5;
    row41(p, 1, {"3LDK住戸", "20", "9111 2室", "9121 24H", "9206 建築", "", "20"});
    g = compose(p);
    auto rows = rowsOf(g);
    EXPECT_TRUE(isBlank(rows[1]) && isBlank(rows[2]));
    EXPECT_EQ(rows[3].c0, "　1.換気 設備");

    // Utility fans only (the 24-hour total is 0): the first utility row is the section row.
    K(p, 18) = 0;
    K(p, 10) = 0;
    K(p, 20) = 0;
    rows = rowsOf(compose(p));
    EXPECT_EQ(rows[1].c0, "　1.換気 設備");
    EXPECT_EQ(rows[1].c1, "・ﾕｰﾃｨﾘﾃｨ換気");
    EXPECT_EQ(rows.size(), 3u);  // banner, the utility row, one blank

    // 24-hour sets but no utility sets beyond them: the hood topic follows the 24-hour blank row.
    K(p, 10) = 20;
    K(p, 19) = 20;
    K(p, 20) = 20;
    rows = rowsOf(compose(p));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1].c1, "・24時間換気");
    EXPECT_TRUE(isBlank(rows[2]));
    EXPECT_EQ(rows[3].c1, "・ﾚﾝｼﾞﾌｰﾄﾞﾌｧﾝ");

    // No data rows: each passing topic writes only its blank rows.
    Project none = emptyGrid();
    K(none, 18) = 1;
    K(none, 10) = 1;
    K(none, 19) = 5;
    K(none, 20) = 1;
    rows = rowsOf(compose(none));
    EXPECT_EQ(rows.size(), 1u + 2 + 1 + 1 + 2);
}

TEST(GaiyoKucho, VentilationRows) {
    Project p = emptyGrid();
    K(p, 10) = 1;
    K(p, 19) = 100;
    K(p, 20) = 1;
    row41(p, 1, {"1K住戸", "20", "9105 浴室", "9122 x", "9205 建築", "", ""});
    row41(p, 2, {"事務所", "", "9116 空調", "9124 y", "9213 天井扇", "", ""});  // sets empty
    row41(p, 3, {"店舗", "2", "9109 z", "", "9211 ﾌｰﾄﾞ", "", ""});  // no kind name for 9109
    const GridData g = compose(p);
    EXPECT_EQ(withTopic(g, "・24時間換気")[0].c2,
              "：　1K　　　" + std::string(52, ' ') + "  20 [組]");
    const auto rows = rowsOf(g);
    const int u = indexOfTopic(g, "・ﾕｰﾃｨﾘﾃｨ換気");
    ASSERT_GT(u, 0);
    EXPECT_EQ(rows[static_cast<size_t>(u)].c2,
              "：　1K　　　ﾊﾞｽ乾燥換気 " + padR("B9105", 40) + "  20 [組]");
    EXPECT_EQ(rows[static_cast<size_t>(u) + 1].c2,
              "　　事務所　空調換気扇  " + padR("B9116", 40) + "   0 [組]");
    EXPECT_EQ(rows[static_cast<size_t>(u) + 2].c2,
              "　　店　舗　" + std::string(12, ' ') + padR("B9109", 40) + "   2 [組]");
    const int h = indexOfTopic(g, "・ﾚﾝｼﾞﾌｰﾄﾞﾌｧﾝ");
    ASSERT_GT(h, 0);
    EXPECT_EQ(rows[static_cast<size_t>(h)].c2,
              "：　1K　　　" + padR("別途 建築工事(排気専用ﾀｲﾌﾟ)　　　　", 52) + "  20 [組]");
    EXPECT_EQ(rows[static_cast<size_t>(h) + 1].c2,
              "　　事務所　天井換気扇  " + padR("B9213", 40) + "   0 [組]");
    EXPECT_EQ(rows[static_cast<size_t>(h) + 2].c2,
              "　　店　舗　ﾚﾝｼﾞﾌｰﾄﾞﾌｧﾝ " + padR("B9211", 40) + "   2 [組]");
    // The 24-hour row of the office has a count of 0 whenever the topic is written.
    const int t = indexOfTopic(g, "・24時間換気");
    EXPECT_EQ(rows[static_cast<size_t>(t) + 1].c2,
              "　　事務所　" + std::string(52, ' ') + "   0 [組]");
}

}  // namespace
}  // namespace ravelo::test
