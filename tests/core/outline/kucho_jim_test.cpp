// The air-conditioning outline of an office project: the sections chosen by the two totals, and
// the floor lines of air conditioners, fans, toilets and other fans.
#include <gtest/gtest.h>

#include "tests/core/outline/outline_test_support.h"

namespace ravelo::test {
namespace {

// Hands back a writable reference to one column of the SuryoKucho2 row of SuryoTbl; column 18
// switches on the air-conditioning section and column 19 the ventilation section.
std::int32_t& K(Project& p, int col) {
    return p.SuryoTbl[SuryoKucho2][static_cast<std::size_t>(col)];
}

// Cuts the three floor grids to one row each, so no floor data lines are written unless a test
// adds them with setRow.
Project bare() {
    Project p;
    for (GridData* g : {&p.MutiMOGrid42, &p.MutiMOGrid43, &p.MutiMOGrid44}) g->setRowCount(1);
    return p;
}

GridData compose(const Project& p) {
    return BuildGaiyoKuchoJim(p, p.MutiMOGridGai2);
}

// With every total at zero only the leading blank row and the banner remain: 2 rows.
TEST(GaiyoKuchoJim, SectionsByTheTotals) {
    Project p = bare();
    EXPECT_EQ(compose(p).rowCount(), 2);
    K(p, 18) = 1;
    // Two full-width blanks (4 bytes), 19 spaces and one space put the caption at byte 24, as
    // checked below.
    const std::string acHeader =
        "　　" + std::string(19, ' ') + " 【単位熱負荷】　 【  空冷HPエアコン  】";
    const std::vector<Row> want = {
        {"□ 空調 設備", " ", " "},
        {"　1.冷暖房 設備", "・空調方式",
         "：　空冷ﾋｰﾄﾎﾟﾝﾌﾟﾊﾟｯｹｰｼﾞ空調機による個別空調方式とする。"},
        {"　", "・各階概要", acHeader},
        {" ", " ", " "},
        {"　", "・ﾄﾞﾚﾝ配管材", "：　白ｶﾞｽ管を使用"},
        {" ", " ", " "},
        {" ", " ", " "},
    };
    GridData g = compose(p);
    EXPECT_EQ(rowsOf(g), want);
    // The row count is one more than want, since rowsOf leaves out the leading blank row 0.
    EXPECT_EQ(g.rowCount(), 8);
    EXPECT_EQ(bytesBefore(acHeader, "【単位"), 24u);  // the caption's blank stands at cell 23
    EXPECT_EQ(bytesBefore(acHeader, "【  空冷"), 41u);
    K(p, 19) = 1;
    EXPECT_EQ(sectionsOf(compose(p)),
              (std::vector<std::string>{"　1.冷暖房 設備", "　2.換気 設備"}));
    // With the air-conditioning total back to 0, ventilation takes number 1 and writes its own
    // floor header.
    K(p, 18) = 0;
    g = compose(p);
    const std::vector<Row> vent = {
        {"□ 空調 設備", " ", " "},
        {"　1.換気 設備", "・各階概要",
         "　　" + std::string(19, ' ') + " 【換気量/(室)】　　 【  換気機器  】"},
        {" ", " ", " "},
        {" ", " ", " "},
    };
    EXPECT_EQ(rowsOf(g), vent);
}

TEST(GaiyoKuchoJim, AirConditionerLines) {
    Project p = bare();
    K(p, 18) = 1;
    // Each floor row holds up to three uses; the second use, with its counts left empty, still
    // gets a line whose counts read 0.
    setRow(p.MutiMOGrid44, 1,
           {"1F", "事務所A", "4", "150", "9420 天ｶｾ 4.5kw", "6", "店舗", "", "", "", "",
            "会議室ABCDE", "1台", "90", "9412", "2"});
    setRow(p.MutiMOGrid44, 2, {"2F"});  // no use on this floor: no line, no caption
    const auto rows = rowsOf(compose(p));
    ASSERT_GE(rows.size(), 6u);
    const std::string first = "事務所A ×  4室　     150 [w/㎡]　    天ｶｾ 4.5kw        ×  6 [ｾｯﾄ]";
    EXPECT_EQ(rows[3], (Row{"　", "　　　　　1F", "：　" + first}));
    EXPECT_EQ(cp932Width(rows[3].c2), 71u);
    EXPECT_EQ(rows[4], (Row{"　", "　",
                            "　　店舗    ×  0室　       0 [w/㎡]　    " + std::string(18, ' ') +
                                "×  0 [ｾｯﾄ]"}));
    EXPECT_EQ(rows[5], (Row{"　", "　",
                            "　　会議室ABCDE×  1室　      90 [w/㎡]　    " + std::string(18, ' ') +
                                "×  2 [ｾｯﾄ]"}));
    EXPECT_TRUE(isBlank(rows[6]));
}

TEST(GaiyoKuchoJim, VentilationLines) {
    Project p = bare();
    K(p, 19) = 1;
    // MutiMOGrid42 holds the room uses and MutiMOGrid43 the toilets and other fans of the same
    // floor.
    setRow(p.MutiMOGrid42, 1,
           {"1F", "事務所A", "4", "1200", "9511 天井扇 30", "4", "店舗", "2", "365", "", "1"});
    setRow(p.MutiMOGrid43, 1, {"1F", "2", "", "100", "9521 便所", "2", "", "1", "9531 他扇", "0"});
    // The first use is empty here, so the 2F caption moves to the use in cell 11.
    setRow(p.MutiMOGrid42, 2,
           {"2F", "", "", "", "", "", "", "", "", "", "", "倉庫", "1", "12000", "9512 x", "1"});
    setRow(p.MutiMOGrid43, 2, {"2F", "3", "", "50", "", "0"});
    // A floor with no use at all puts its caption on the first line it has, the other-fan line.
    setRow(p.MutiMOGrid42, 3, {"3F"});
    setRow(p.MutiMOGrid43, 3, {"3F", "0", "", "", "", "", "", "", "9541 y", "2"});
    const auto rows = rowsOf(compose(p));
    const std::vector<Row> want = {
        {"　", "　　　　　1F",
         "：　事務所A ×  4室　   1,200 [m3/h･室]　    " + padR("天井扇 30", 18) + "×  4 [台]"},
        {"　", "　",
         "　　店舗    ×  2室　     365 [m3/h･室]　    " + std::string(18, ' ') + "×  1 [台]"},
        {"　", "　",
         "　　共用便所×  2室　     100 [m3/h･室]　    " + padR("便所", 18) + "×  2 [台]"},
        {"　", "　", "　　その他-1" + std::string(33, ' ') + std::string(18, ' ') + "×  1 [台]"},
        {"　", "　　　　　2F",
         "：　倉庫    ×  1室　   12,000 [m3/h･室]　    " + padR("x", 18) + "×  1 [台]"},
        {"　", "　",
         "　　共用便所×  3室　      50 [m3/h･室]　    " + std::string(18, ' ') + "×  0 [台]"},
        {"　", "　　　　　3F", "：　その他-2" + std::string(33, ' ') + padR("y", 18) + "×  2 [台]"},
        {" ", " ", " "},
        {" ", " ", " "},
    };
    // Two rows come first, the banner and the section row with its caption; want ends with the two
    // trailing blank rows.
    ASSERT_EQ(rows.size(), 2 + want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(rows[2 + i], want[i]) << i;
    // Pieces stand at their cells: the model at 45, the multiplication sign at 63.
    EXPECT_EQ(bytesBefore(want[0].c2, "天井扇"), 45u);
    EXPECT_EQ(bytesBefore(want[3].c2, "×"), 63u);
}

}  // namespace
}  // namespace ravelo::test
