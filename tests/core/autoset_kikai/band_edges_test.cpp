// Band edges of the mechanical automatic setting that the other tests leave out: the office
// fixture counts at the upper edge of every band and just past it (up to the largest floor step ②
// accepts), the ceiling cassettes, the office fans and air conditioners by use word and band, the
// ceiling fans, and the simultaneous-use rate of gas.
#include <gtest/gtest.h>

#include <string>

#include "core/autoset/mech_rules.h"

using namespace ravelo;

// Persons n = Ceil(0.16 x room area), at least 2; t = Ceil(n / 2). Each room area below makes n
// = 2t, so that the counts beyond the last band raise x = t itself.
TEST(OfficeFixtureBands, EveryUpperEdgeAndTheValueJustPast) {
    struct Case {
        int area, t;
        int wcWomen, wcMen, urinals, basinWomen, basinMen;
    } cases[] = {
        {61, 5, 1, 1, 1, 1, 1},
        {74, 6, 2, 1, 1, 1, 1},
        {124, 10, 2, 1, 1, 1, 1},
        {136, 11, 2, 1, 1, 2, 1},
        {186, 15, 2, 1, 1, 2, 1},
        {199, 16, 2, 2, 2, 2, 2},
        {224, 18, 2, 2, 2, 2, 2},
        {236, 19, 3, 2, 2, 2, 2},
        {436, 35, 3, 2, 2, 2, 2},
        {449, 36, 3, 2, 2, 3, 2},
        {849, 68, 3, 2, 2, 3, 2},
        {861, 69, 3, 2, 2, 4, 2},
        {974, 78, 3, 2, 2, 4, 2},
        {986, 79, 3, 2, 3, 4, 2},
        {1086, 87, 3, 2, 3, 4, 2},
        {1099, 88, 4, 2, 3, 4, 2},
        {1374, 110, 4, 2, 3, 4, 2},
        {1386, 111, 4, 2, 3, 5, 3},
        {1624, 130, 4, 2, 3, 5, 3},
        {1949, 156, 4, 3, 3, 5, 3},
        {1961, 157, 4, 3, 3, 6, 3},
        {2124, 170, 4, 3, 3, 6, 3},
        {2136, 171, 5, 3, 3, 6, 3},
        {2499, 200, 5, 3, 3, 6, 3},
        {2511, 201, 5, 3, 4, 6, 3},
        {2649, 212, 5, 3, 4, 6, 3},
        {2661, 213, 5, 3, 4, 7, 3},
        {3374, 270, 5, 3, 4, 7, 3},
        {3386, 271, 6, 3, 4, 8, 3},
        {3749, 300, 6, 3, 4, 8, 3},
        {3761, 301, 6, 3, 4, 8, 4},
        {4624, 370, 6, 4, 4, 9, 4},
        {4636, 371, 7, 4, 4, 9, 4},
        {4874, 390, 7, 4, 4, 9, 4},
        {4886, 391, 7, 4, 5, 9, 4},
        {5874, 470, 7, 4, 5, 10, 4},
        {5886, 471, 8, 4, 5, 10, 4},
        {6374, 510, 8, 4, 5, 11, 4},
        {6386, 511, 8, 4, 5, 11, 5},
        {7499, 600, 9, 4, 5, 12, 5},
        {7511, 601, 9, 4, 6, 12, 5},
        {9999, 800, 10, 5, 6, 14, 5},
        {10011, 801, 10, 5, 6, 14, 5},
        // One storey holding the largest area step ① accepts: n = 4960, t = 2480.
        {30999, 2480, 21, 8, 11, 28, 9},
    };
    for (const Case& c : cases) {
        const OfficeFixtureCounts n = officeFixtureCounts(c.area);
        EXPECT_EQ(n.persons, 2 * c.t) << c.area << " m2: persons";
        EXPECT_EQ(n.wcWomen, c.wcWomen) << c.area << " m2 (t " << c.t << "): WCs for women";
        EXPECT_EQ(n.wcMen, c.wcMen) << c.area << " m2 (t " << c.t << "): WCs for men";
        EXPECT_EQ(n.urinals, c.urinals) << c.area << " m2 (t " << c.t << "): urinals";
        EXPECT_EQ(n.basinWomen, c.basinWomen) << c.area << " m2 (t " << c.t << "): basins, women";
        EXPECT_EQ(n.basinMen, c.basinMen) << c.area << " m2 (t " << c.t << "): basins, men";
    }
}

TEST(CassetteBands, UpperEdgesAndTheValueJustPast) {
    struct Case {
        int a;
        const char* model;
        int units;
    } cases[] = {
        {0, "9314 天ｶｾ型 3.2kw", 1}, {25, "9315 天ｶｾ型 4kw", 1}, {26, "9316 天ｶｾ型 5kw", 1},
        {30, "9316 天ｶｾ型 5kw", 1},  {31, "9317 天ｶｾ ﾏﾙﾁ型", 1}, {41, "9315 天ｶｾ型 4kw", 2},
        {50, "9315 天ｶｾ型 4kw", 2},  {51, "9316 天ｶｾ型 5kw", 2}, {60, "9316 天ｶｾ型 5kw", 2},
        {61, "9317 天ｶｾ ﾏﾙﾁ型", 2},  {81, "9317 天ｶｾ ﾏﾙﾁ型", 3},  // Ceil(2.025)
    };
    for (const Case& c : cases) {
        int units = -1;
        EXPECT_EQ(SelCassette(c.a, units), c.model) << c.a << " m2: model";
        EXPECT_EQ(units, c.units) << c.a << " m2: units";
    }
}

// q = Ceil(a / K x 20): K = 5 for offices and shops, 3 for the other rooms; each pair straddles a
// band edge of the use's fan table as closely as whole room areas allow.
TEST(OfficeFanBands, EveryEdgeByUseWord) {
    const char* m9811 = "9811 空調換気扇250m3/h";
    const char* m9812 = "9812 空調換気扇350m3/h";
    const char* m9813 = "9813 空調換気扇500m3/h";
    const char* m9821 = "9821 天井換気扇420m3/h";
    const char* m9822 = "9822 天井換気扇600m3/h";
    const char* m9823 = "9823 天井換気扇750m3/h";
    const char* m9831 = "9831 天井扇365m3/h";
    const char* m9832 = "9832 天井扇520m3/h";
    const char* m9833 = "9833 天井扇600m3/h";
    struct Case {
        const char* use;
        int a, q;
        const char* model;
    } cases[] = {
        // every use word at 30 m2 a room: its divisor and its table
        {"事務所A", 30, 120, m9811},
        {"店舗", 30, 120, m9811},
        {"会議室", 30, 200, m9821},
        {"応接室", 30, 200, m9821},
        {"更衣室", 30, 200, m9831},
        {"休憩室", 30, 200, m9831},
        {"管理室", 30, 200, m9831},
        // offices and shops: 210 | 300 | 420 | 600
        {"事務所B", 52, 208, m9811},
        {"事務所B", 53, 212, m9812},
        {"店舗", 75, 300, m9812},
        {"店舗", 76, 304, m9813},
        {"事務所C", 105, 420, m9813},
        {"事務所C", 106, 424, m9812},
        {"事務所A", 150, 600, m9812},
        {"事務所A", 151, 604, m9813},
        // meeting and reception rooms: 420 | 600 | 680 | 1200
        {"会議室", 63, 420, m9821},
        {"会議室", 64, 427, m9822},
        {"応接室", 90, 600, m9822},
        {"応接室", 91, 607, m9823},
        {"会議室", 102, 680, m9823},
        {"会議室", 103, 687, m9822},
        {"応接室", 180, 1200, m9822},
        {"応接室", 181, 1207, m9823},
        // changing, rest and staff rooms: 365 | 520 | 600 | 680 | 1040
        {"更衣室", 54, 360, m9831},
        {"更衣室", 55, 367, m9832},
        {"休憩室", 78, 520, m9832},
        {"休憩室", 79, 527, m9833},
        {"管理室", 90, 600, m9833},
        {"管理室", 91, 607, m9831},
        {"更衣室", 102, 680, m9831},
        {"更衣室", 103, 687, m9832},
        {"休憩室", 156, 1040, m9832},
        {"休憩室", 157, 1047, m9833},
    };
    for (const Case& c : cases) {
        int q = -1;
        EXPECT_EQ(SelFanKishu(c.use, c.a, q), c.model) << c.use << " " << c.a << " m2: model";
        EXPECT_EQ(q, c.q) << c.use << " " << c.a << " m2: airflow";
    }
}

TEST(OfficeAirConditionerBands, LoadByUseWordAndFloor) {
    struct Case {
        const char* use;
        int other, top;  // W/m2
    } cases[] = {
        {"事務所A", 180, 200}, {"応接室", 180, 200}, {"店舗", 230, 240},   {"会議室", 230, 240},
        {"更衣室", 140, 160},  {"休憩室", 140, 160}, {"管理室", 140, 160},
    };
    for (const Case& c : cases) {
        int w = 0;
        SelACKishu(c.use, 10, w, false);
        EXPECT_EQ(w, c.other) << c.use << ": load on other floors";
        SelACKishu(c.use, 10, w, true);
        EXPECT_EQ(w, c.top) << c.use << ": load on the top floor";
    }
}

// d = Ceil(w x a / 0.85): each pair straddles an edge of the capacity bands; an area that is a
// multiple of 17 meets the edge exactly.
TEST(OfficeAirConditionerBands, EveryCapacityEdge) {
    const char* m9410 = "9410 天ｶｾ 3.6kw";
    const char* m9420 = "9420 天ｶｾ 4.5kw";
    const char* m9430 = "9430 天ｶｾ 5.6kw";
    const char* m9440 = "9440 天ｶｾ 7.1kw";
    const char* m9450 = "9450 天ｶｾ 10kw ﾂｲﾝ";
    const char* m9460 = "9460 天ｶｾ 14kw ﾂｲﾝ";
    const char* m9470 = "9470 天ｶｾ 20kw ﾄﾘﾌﾟﾙ";
    const char* m9480 = "9480 天ｶｾ 25kw Dﾂｲﾝ";
    struct Case {
        const char* use;
        int a;
        bool top;
        int d;  // the capacity asked, W
        const char* model;
    } cases[] = {
        {"事務所A", 17, false, 3600, m9410},  {"事務所A", 19, true, 4471, m9420},
        {"管理室", 24, true, 4518, m9430},    {"管理室", 34, false, 5600, m9430},
        {"管理室", 30, true, 5648, m9440},    {"管理室", 43, false, 7083, m9440},
        {"管理室", 38, true, 7153, m9450},    {"管理室", 53, true, 9977, m9450},
        {"店舗", 37, false, 10012, m9460},    {"管理室", 85, false, 14000, m9460},
        {"店舗", 52, false, 14071, m9470},    {"事務所A", 85, true, 20000, m9470},
        {"店舗", 74, false, 20024, m9480},    {"事務所A", 118, false, 24989, m9480},
        {"管理室", 152, false, 25036, m9460}, {"事務所A", 119, true, 28000, m9460},
        {"管理室", 149, true, 28048, m9470},  {"事務所A", 170, true, 40000, m9470},
        {"管理室", 243, false, 40024, m9460}, {"管理室", 255, false, 42000, m9460},
        {"店舗", 149, true, 42071, m9480},    {"店舗", 177, true, 49977, m9480},
        {"店舗", 185, false, 50059, m9470},   {"事務所A", 255, true, 60000, m9470},
        {"管理室", 319, true, 60048, m9480},  {"事務所A", 354, false, 74965, m9480},
        {"事務所A", 319, true, 75059, m9470}, {"事務所A", 340, true, 80000, m9470},
        {"管理室", 486, false, 80048, m9480},
    };
    for (const Case& c : cases) {
        int w = 0;
        EXPECT_EQ(SelACKishu(c.use, c.a, w, c.top), c.model)
            << c.use << " " << c.a << " m2" << (c.top ? " on the top floor" : "") << ": " << c.d
            << " W";
    }
}

TEST(CeilingFanBands, UpperEdgesAndTheValueJustPast) {
    const char* m9831 = "9831 天井扇365m3/h";
    const char* m9832 = "9832 天井扇520m3/h";
    const char* m9833 = "9833 天井扇600m3/h";
    struct Case {
        int q;
        const char* model;
        int count;
    } cases[] = {
        {1, m9831, 1},    {365, m9831, 1},  {366, m9832, 1},
        {520, m9832, 1},  {521, m9833, 1},  {730, m9831, 2},
        {731, m9832, 2},  {1040, m9832, 2}, {1041, m9833, 2},
        {1200, m9833, 2}, {1201, m9832, 3}, {1560, m9832, 3},
        {1561, m9833, 3}, {1800, m9833, 3}, {-1, "9613 天井扇600m3/h", 0},
    };
    for (const Case& c : cases) {
        int count = -1;
        EXPECT_EQ(SelKankiSen(c.q, count), c.model) << c.q << " m3/h: model";
        EXPECT_EQ(count, c.count) << c.q << " m3/h: count";
    }
}

TEST(GasBands, SimultaneousUseAtTheEdgesLeftOut) {
    // 19 appliances: Round(99.5 x 19^-0.405) = Round(30.19); 199 and 200 the last two bands.
    const std::pair<int, int> cases[] = {{19, 30}, {199, 15}, {200, 14}};
    for (auto [n, rate] : cases) EXPECT_EQ(GetDojiRitsu(n), rate) << n << " appliances";
}
