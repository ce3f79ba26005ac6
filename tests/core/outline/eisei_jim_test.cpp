// The sanitary outline of an office project: what differs from the housing outline (piping texts,
// water heaters, fixture groups, a fixture section that always takes its number, the vent method).
#include <gtest/gtest.h>

#include "tests/core/outline/outline_test_support.h"

namespace ravelo::test {
namespace {

GridData compose(const Project& p, const OutlineCatalogue& cat = sampleCatalogue()) {
    return BuildGaiyoEiseiJim(p, p.MutiMOGridGai1, cat);
}

std::vector<Row> section(const GridData& g, const std::string& name) {
    std::vector<Row> out;
    bool in = false;
    for (const Row& r : rowsOf(g)) {
        if (r.c0.size() > 3 && r.c0 != " " && r.c0.rfind("□", 0) != 0)
            in = r.c0.find(name) != std::string::npos;
        if (in) out.push_back(r);
    }
    return out;
}

TEST(GaiyoEiseiJim, FixtureSectionAlwaysTakesItsNumber) {
    Project p;
    EXPECT_EQ(sectionsOf(compose(p)),
              (std::vector<std::string>{"　1.給水 設備", "　3.排水通気 設備"}));
    p.KyuhaiRec.CkKyuto = true;
    const GridData g = compose(p);
    EXPECT_EQ(sectionsOf(g),
              (std::vector<std::string>{"　1.給水 設備", "　2.給湯 設備", "　4.排水通気 設備"}));
    // Hot water without heaters: its method and piping rows and two blank rows; then the two blank
    // rows of the empty fixture section.
    const std::vector<Row> want = {
        {"　2.給湯 設備", "・給湯方式", "：　局所方式とする。"},
        {"　", "・配管材", "：　被覆銅管Ｌ"},
        {" ", " ", " "},
        {" ", " ", " "},
        {" ", " ", " "},
        {" ", " ", " "},
    };
    EXPECT_EQ(section(g, ".給湯"), want);
}

TEST(GaiyoEiseiJim, PipingTextsByTheDwellingPipingField) {
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "：　鋼管床下配管 (VLP-VB)", "：　被覆銅管Ｌ"},
        {3, "：　 ", "：　ポリブデン管"},
        {-1, "：　 ", "：　被覆銅管Ｌ"},
    };
    for (const auto& [jzai, floor, hot] : cases) {
        Project p;
        p.KyuhaiRec.CkKyuto = true;
        p.KyuhaiRec.JZai = jzai;
        const GridData g = compose(p);
        EXPECT_EQ(withTopic(g, "・専用部給水管").at(0).c2, floor) << jzai;
        EXPECT_EQ(withTopic(g, "・配管材").at(0).c2, hot) << jzai;
    }
}

TEST(GaiyoEiseiJim, HeaterRows) {
    Project p;
    p.KyuhaiRec.CkKyuto = true;
    S(p, SuryoKyuto1, 16) = 12;  // 9071
    S(p, SuryoKyuto1, 18) = 3;   // 9073, not in the catalogue
    S(p, SuryoKyuto1, 0) = 2;    // 9051
    const auto rows = section(compose(p, sampleCatalogue({9073})), ".給湯");
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[1], (Row{"　", "・給湯機器",
                            "：　" + padR("ガス湯沸器　　　　　　 " + padR("B9051", 30), 50) +
                                "×  2台 (湯沸室 設置)"}));
    EXPECT_EQ(rows[2], (Row{"　", " ",
                            "　　" + padR("小型電気温水器(台下)   " + padR("B9071", 30), 50) +
                                "× 12台 (洗面室 設置)"}));
    EXPECT_EQ(rows[3],
              (Row{"　", " ",
                   "　　小型電気温水器(台下)   " + std::string(30, ' ') + "×  3台 (洗面室 設置)"}));
    EXPECT_EQ(rows[4].c1, "・配管材");
    // Name (23 bytes) and item text (30) already pass the 50 bytes: the counts stand under one
    // another all the same.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(bytesBefore(rows[static_cast<size_t>(i)].c2, "×"), 57u) << i;
}

TEST(GaiyoEiseiJim, FixtureGroups) {
    Project p;
    S(p, SuryoEisei1, 1) = 10;  // 8511, not in the catalogue
    S(p, SuryoEisei1, 15) = 6;  // 8712
    S(p, SuryoEisei2, 18) = 1;  // 8912
    S(p, SuryoEisei2, 19) = 2;  // 8913
    S(p, SuryoEisei2, 15) = 4;  // 8012
    const std::vector<Row> want = {
        {"　2.衛生器具 設備", "・洋風大便器", "：　" + std::string(56, ' ') + " ×  10 [組]"},
        {"　", "・小便器", "：　" + padR("B8712", 56) + " ×   6 [組]"},
        {"　", "・車いす対応便器", "：　" + padR("B8912", 56) + " ×   1 [組]"},
        {"　", " ", "　　" + padR("B8913", 56) + " ×   2 [組]"},
        {"　", "・掃除用流し", "：　" + padR("B8012", 56) + " ×   4 [組]"},
        {" ", " ", " "},
        {" ", " ", " "},
    };
    EXPECT_EQ(section(compose(p, sampleCatalogue({8511})), ".衛生器具"), want);
    // With 8911 counted too, the group is labelled by it and the others follow as continuations.
    S(p, SuryoEisei2, 17) = 1;
    const auto rows = section(compose(p), ".衛生器具");
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[2].c1, "・車いす用便器");
    EXPECT_EQ(rows[3].c1, " ");
    EXPECT_EQ(rows[4].c1, " ");
}

TEST(GaiyoEiseiJim, DrainageTexts) {
    Project p;
    p.KyuhaiRec.HaiHosiki = 1;  // soil and waste separate
    p.KyuhaiRec.SncKeito = 2;   // no slop-sink risers in an office outline
    p.KyuhaiRec.OsuiKeito = 1;
    p.KyuhaiRec.ZatuKeito = 0;
    const GridData g = compose(p);
    EXPECT_EQ(withTopic(g, "・排水立管").at(0).c2, "：　汚水立管　2 [系統]、雑排水立管　1 [系統]");
    EXPECT_EQ(withTopic(g, "・通気方式").at(0).c2, "：　ﾙｰﾌﾟ通気方式とする。");
}

}  // namespace
}  // namespace ravelo::test
