// The sanitary outline: water supply and hot water, sanitary fixtures, drainage and vent, gas,
// indoor hydrants and connected standpipe.
#include <gtest/gtest.h>

#include <functional>

#include "tests/core/outline/outline_test_support.h"

namespace ravelo::test {
namespace {

// Composes the sanitary outline from the project's MutiMOGridGai1 grid and a catalogue. Tests pass
// sampleCatalogue with a list of codes where those items must be missing from the catalogue.
GridData compose(const Project& p, const OutlineCatalogue& cat = sampleCatalogue()) {
    return BuildGaiyoEisei(p, p.MutiMOGridGai1, cat);
}

void heater(Project& p, int row, const char* type, const char* count, const char* item,
            const char* place) {
    // Grows the heater grid so that row is in range before setRow. It never shrinks the grid, so
    // call setRowCount first to drop any earlier rows.
    if (p.MutiMOGrid36.rowCount() <= row) p.MutiMOGrid36.setRowCount(row + 1);
    // Columns hold the unit type, the count, the item (code, then name) and the place.
    p.MutiMOGrid36.setRow(row, {type, count, item, place});
}

// One topic row (or the section row that carries it): its column 2 after a change of the project.
struct TopicCase {
    const char* name;
    std::function<void(Project&)> set;
    const char* topic;
    std::string text;  // column 2
};

class EiseiTopic : public ::testing::TestWithParam<TopicCase> {};

// Each case starts with hot water, gas, indoor hydrants and the connected standpipe switched on,
// so the topics of those sections exist to look up.
TEST_P(EiseiTopic, Text) {
    Project p;
    p.KyuhaiRec.CkKyuto = p.KyuhaiRec.CkGas = p.KyuhaiRec.CkONai = p.KyuhaiRec.CkRen = true;
    GetParam().set(p);
    const auto rows = withTopic(compose(p), GetParam().topic);
    // Exactly one row must carry the topic; a topic written twice or not at all fails here.
    ASSERT_EQ(rows.size(), 1u) << GetParam().topic;
    EXPECT_EQ(rows[0].c2, GetParam().text);
}

// Riser counts are written one above the stored value: KyusuiKeito 9 gives 10, 29 gives 30, and
// GouKeito 1 gives 2. KyusuiKeito 30, HikiKei 9, JZai 7 and OsuiP 6 each blank their text.
// ServiceBoreOutside still writes "[引込長さ 0m]".
INSTANTIATE_TEST_SUITE_P(
    GaiyoEisei, EiseiTopic,
    ::testing::Values(
        TopicCase{"ServiceBore",
                  [](Project& p) { p.KyuhaiRec.HikiKei = 2, p.KyuhaiRec.HikiNaga = 12; },
                  "・引込給水管", "：　給水本管より  25A で引込む。 　[引込長さ 12m]"},
        TopicCase{"ServiceBoreOutside", [](Project& p) { p.KyuhaiRec.HikiKei = 9; }, "・引込給水管",
                  "：　給水本管より   で引込む。 　[引込長さ 0m]"},
        TopicCase{"ElevatedTank",
                  [](Project& p) {
                      // Hosiki 3 writes the receiving tank and the elevated tank in one cell,
                      // joined by "・高置水槽". Jusui 2 reads 屋外 here.
                      auto& k = p.KyuhaiRec;
                      k.Hosiki = 3;
                      k.JusuiRyo = 20, k.Jusui = 2, k.KokaRyo = 3, k.Koka = 1;
                  },
                  "・受水槽",
                  "：　有効　20[m3]屋外 - FRP 複合板・高置水槽　：　有効　3[m3]FRP 複合板"},
        TopicCase{"ReceivingTankAlone",
                  [](Project& p) {
                      // Hosiki 2 writes only the receiving tank, with a trailing space. Jusui 4
                      // reads 室内.
                      p.KyuhaiRec.Hosiki = 2, p.KyuhaiRec.JusuiRyo = 8, p.KyuhaiRec.Jusui = 4;
                  },
                  "・受水槽", "：　有効　8[m3]室内 - FRP 複合板 "},
        TopicCase{"Pump",
                  [](Project& p) {
                      auto& k = p.KyuhaiRec;
                      k.Hosiki = 1, k.Yotei = 45, k.Yosui = 380, k.PumpSiyo = "40A 2.2kw",
                      k.PumpMei = "ﾕﾆｯﾄ", k.PumpSu = 1;
                  },
                  "・給水ポンプ", "：　40A 2.2kw　ﾕﾆｯﾄ　× 1[ｾｯﾄ]"},
        TopicCase{"PumpHead",
                  [](Project& p) {
                      // Hosiki 1 also writes the head and flow topic: head in metres and flow in
                      // litres per minute.
                      p.KyuhaiRec.Hosiki = 1, p.KyuhaiRec.Yotei = 45, p.KyuhaiRec.Yosui = 380;
                  },
                  "・揚程･給水量", "：　揚程　45[m]　　給水量　380[㍑/分]"},
        TopicCase{"OneRiser", [](Project& p) { p.KyuhaiRec.KyusuiSize = 5; }, "・給水立管",
                  "：　  1 [系統]　VLP-VB　 50A"},
        TopicCase{"TenRisersOtherMaterial",
                  [](Project& p) { p.KyuhaiRec.KyusuiKeito = 9, p.KyuhaiRec.KyusuiZai = 1; },
                  "・給水立管", "：　 10 [系統]　 　 15A"},
        TopicCase{"ThirtyRisers", [](Project& p) { p.KyuhaiRec.KyusuiKeito = 29; }, "・給水立管",
                  "：　 30 [系統]　VLP-VB　 15A"},
        TopicCase{"RisersOutside", [](Project& p) { p.KyuhaiRec.KyusuiKeito = 30; }, "・給水立管",
                  "：　 　VLP-VB　 15A"},
        TopicCase{"DwellingPipingMethod", [](Project& p) { p.KyuhaiRec.JZai = 4; },
                  "・専用部給水管", "：　天井ﾍｯﾀﾞｰ/天井配管  (架橋ポリエチレン管) 方式とする。"},
        TopicCase{"HotWaterPipe", [](Project& p) { p.KyuhaiRec.JZai = 4; }, "・配管材",
                  "：　架橋ポリエチレン管を使用する。"},
        TopicCase{"HotWaterPipeOutside", [](Project& p) { p.KyuhaiRec.JZai = 7; }, "・配管材",
                  "：　 "},
        TopicCase{"CombinedRisers",
                  [](Project& p) { p.KyuhaiRec.HaiHosiki = 0, p.KyuhaiRec.GouKeito = 1; },
                  "・排水立管", "：　合流式立管　 2 [系統]"},
        TopicCase{"SeparateRisersWithSlopSink",
                  [](Project& p) {
                      // Separate risers: OsuiKeito 0 gives 1 system and ZatuKeito 2 gives 3.
                      // SncKeito 1 appends the slop-sink clause with 1 system.
                      auto& k = p.KyuhaiRec;
                      k.HaiHosiki = 1, k.OsuiKeito = 0, k.ZatuKeito = 2, k.SncKeito = 1;
                  },
                  "・排水立管",
                  "：　汚水立管　1 [系統]、雑排水立管　3 [系統],  ｽﾛｯﾌﾟｼﾝｸ排水立管  1 [系統]"},
        TopicCase{"DrainMethod", [](Project& p) { p.KyuhaiRec.HaiHosiki = 1; }, "・排水方式",
                  "：　屋内は 汚水･雑排水分流とし、屋外は 雑汚水･雨水 分流式とする。"},
        TopicCase{"DrainMaterial", [](Project& p) { p.KyuhaiRec.DZai = 2; }, "・配管材質",
                  "：　屋内　CIP (鋳鉄管)、　　屋外　VP管"},
        TopicCase{"NoDrainagePump", [](Project& p) { p.KyuhaiRec.YusuiP = 0; }, "・湧水ポンプ",
                  "：　      なし"},
        TopicCase{"FifteenDrainagePumps", [](Project& p) { p.KyuhaiRec.YusuiP = 15; },
                  "・湧水ポンプ", "：　    15  [組]"},
        TopicCase{"TwoSewagePumps", [](Project& p) { p.KyuhaiRec.OsuiP = 2; }, "・汚物ポンプ",
                  "：　     2  [組]"},
        TopicCase{"SewagePumpsOutside", [](Project& p) { p.KyuhaiRec.OsuiP = 6; }, "・汚物ポンプ",
                  "：　 "},
        TopicCase{
            "GasConsumption",
            [](Project& p) {
                // Both consumptions are right-aligned with thousands separators, so 123456 reads
                // "123,456". GasRitu is written as a percentage.
                p.KyuhaiRec.GasRyoJ = 123456, p.KyuhaiRec.GasRyo = 29486, p.KyuhaiRec.GasRitu = 35;
            },
            "・ガス消費量", "：　   123,456 [kJ/h]　　(    29,486 [kcal/h])    同時使用率 35 [%]"},
        TopicCase{"GasKind", [](Project& p) { p.KyuhaiRec.GasSyu = 1; }, "・ガスの種類",
                  "：　LPG (ﾌﾟﾛﾊﾟﾝｶﾞｽ)"},
        TopicCase{"GasService", [](Project& p) { p.KyuhaiRec.GHikiKei = 6; }, "・ガス引込管",
                  "：　PLP  100A"},
        TopicCase{"GasRiserWithoutMaterial",
                  [](Project& p) {
                      // GKanZai 1 leaves the riser material blank. GKoKei 3 reads 40A, GKeito 2
                      // reads 3 systems, and GEdaZai 1 gives the branch material.
                      auto& k = p.KyuhaiRec;
                      k.GKeito = 2, k.GKanZai = 1, k.GKoKei = 3, k.GEdaZai = 1;
                  },
                  "・ガス配管", "：　立管　 3 [系統]　      40A,　　枝管 ｶﾞｽﾌﾚｷ管"},
        TopicCase{"HydrantSystem", [](Project& p) { p.KyuhaiRec.CkRen = false; }, "・設備方式",
                  "：　 １号消火栓　湿式"},
        TopicCase{"HydrantBoxes",
                  [](Project& p) {
                      // Boxes with an outlet number XSBox10 + XSBox11 = 12, and stand-alone boxes
                      // XBox minus those, 30 − 12 = 18. The difference is written as it is, so
                      // MoreOutletsThanHydrants reads 2 − 5 = -3.
                      p.KyuhaiRec.XBox = 30, p.KyuhaiRec.XSBox10 = 8, p.KyuhaiRec.XSBox11 = 4;
                  },
                  "・消火栓格納箱", "：　単独　×　18基、　　放水口併設　×　12基"},
        TopicCase{"MoreOutletsThanHydrants",
                  [](Project& p) { p.KyuhaiRec.XBox = 2, p.KyuhaiRec.XSBox10 = 5; },
                  "・消火栓格納箱", "：　単独　×　-3基、　　放水口併設　×　5基"},
        TopicCase{"FirePump", [](Project& p) { p.KyuhaiRec.XYotei = 52, p.KyuhaiRec.XRyo = 1; },
                  "・揚程･揚水量", "：　揚程　52[m]、　揚水量　140 [㍑/分]"},
        TopicCase{"OutletBoxesWithHydrants", [](Project& p) { p.KyuhaiRec.XSBox10 = 6; },
                  "・放水口格納箱", "：　屋内消火栓格納箱に併設とする。"},
        TopicCase{"OutletBoxesAlone",
                  [](Project& p) { p.KyuhaiRec.CkONai = false, p.KyuhaiRec.XSBox10 = 6; },
                  "・放水口格納箱", "：　10F以下　×　6基"},
        TopicCase{"OutletBoxesAloneAbove10",
                  [](Project& p) {
                      // With indoor hydrants off, outlet boxes stand alone and are counted by
                      // floor band. XSBox11 adds the 11F以上 clause.
                      p.KyuhaiRec.CkONai = false, p.KyuhaiRec.XSBox10 = 6, p.KyuhaiRec.XSBox11 = 2;
                  },
                  "・放水口格納箱", "：　10F以下　×　6基、　　11F以上　×　2基"},
        TopicCase{"OutletBoxesAloneOneAbove10",
                  [](Project& p) {
                      // A single box above the tenth floor is still written.
                      p.KyuhaiRec.CkONai = false, p.KyuhaiRec.XSBox10 = 6, p.KyuhaiRec.XSBox11 = 1;
                  },
                  "・放水口格納箱", "：　10F以下　×　6基、　　11F以上　×　1基"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- water supply: which topics follow the method --------------------------------------------

std::vector<std::string> waterTopics(const GridData& g) {
    // Gathers the topic names of the first section. It stops at the first blank row and skips rows
    // whose column 1 is " ".
    std::vector<std::string> out;
    for (const Row& r : rowsOf(g)) {
        if (isBlank(r)) break;
        if (r.c1 != " ") out.push_back(r.c1);
    }
    return out;
}

TEST(GaiyoEisei, TopicsOfTheSupplyMethods) {
    Project p;
    // Hosiki 0 writes four topics, with no tank or pump.
    EXPECT_EQ(waterTopics(compose(p)), (std::vector<std::string>{"・引込給水管", "・給水方式",
                                                                 "・給水立管", "・専用部給水管"}));
    p.KyuhaiRec.Hosiki = 2;
    const GridData g = compose(p);
    // Hosiki 2 inserts the tank, head-and-flow and pump topics between the method and the risers.
    EXPECT_EQ(waterTopics(g),
              (std::vector<std::string>{"・引込給水管", "・給水方式", "・受水槽", "・揚程･給水量",
                                        "・給水ポンプ", "・給水立管", "・専用部給水管"}));
    EXPECT_EQ(withTopic(g, "・給水方式")[0].c2, "：　ポンプ直送 給水方式とする。");
    // A booster set on the main has a pump and no tank; so do the rows.
    p.KyuhaiRec.Hosiki = 1;
    EXPECT_EQ(indexOfTopic(compose(p), "・受水槽"), -1);
    EXPECT_NE(indexOfTopic(compose(p), "・給水ポンプ"), -1);
}

// ---- hot water
// -----------------------------------------------------------------------------------

// Both topics that follow the in-dwelling piping method, for every method and one outside the
// list.
TEST(GaiyoEisei, PipingTopicsForEveryDwellingMethod) {
    // Expected texts for JZai 0 to 7 and -1, matched to methods[] by index.
    const char* const floor[] = {"鋼管   床ころがし配管 (VLP-VB) 方式とする。",
                                 "サヤ管 床ころがし配管 (ポリブデン管) 方式とする。",
                                 "サヤ管 床ころがし配管 (架橋ポリエチレン管) 方式とする。",
                                 "天井ﾍｯﾀﾞｰ/天井配管  (ポリブデン管) 方式とする。",
                                 "天井ﾍｯﾀﾞｰ/天井配管  (架橋ポリエチレン管) 方式とする。",
                                 "天井分岐 /天井配管  (ポリブデン管) 方式とする。",
                                 "天井分岐 /天井配管  (架橋ポリエチレン管) 方式とする。",
                                 " ",
                                 " "};
    // Methods 3 and 5 share a hot-water text, as do 4 and 6, though their floor texts differ.
    const char* const hot[] = {"被覆銅管Ｌを使用する。",
                               "サヤ管及びポリブデン管を使用する。",
                               "サヤ管及び架橋ポリエチレン管を使用する。",
                               "ポリブデン管を使用する。",
                               "架橋ポリエチレン管を使用する。",
                               "ポリブデン管を使用する。",
                               "架橋ポリエチレン管を使用する。",
                               " ",
                               " "};
    // 7 and -1 are both outside the list and give " ".
    const int methods[] = {0, 1, 2, 3, 4, 5, 6, 7, -1};
    // All three arrays hold nine entries; the loop bound must match them.
    for (int i = 0; i < 9; ++i) {
        Project p;
        // Hot water must be on for the 配管材 topic to exist.
        p.KyuhaiRec.CkKyuto = true;
        p.KyuhaiRec.JZai = methods[i];
        const GridData g = compose(p);
        // at(0) throws when the topic is absent, instead of reading past the end.
        EXPECT_EQ(withTopic(g, "・専用部給水管").at(0).c2, std::string("：　") + floor[i])
            << methods[i];
        EXPECT_EQ(withTopic(g, "・配管材").at(0).c2, std::string("：　") + hot[i]) << methods[i];
    }
}

TEST(GaiyoEisei, HeaterRows) {
    Project p;
    p.KyuhaiRec.CkKyuto = true;
    // Cuts the grid back to its header before the heater rows are added.
    p.MutiMOGrid36.setRowCount(1);
    // The place "玄関側ＭＢ内" appears as "(玄関側MB設置)", and "住戸" is dropped from the type.
    heater(p, 1, "3LDK住戸", "24", "9032 24号ｵｰﾄ", "玄関側ＭＢ内");
    heater(p, 2, "集会室", "1", "", "");  // no heater: no row
    heater(p, 3, "事務所", "12345", "9051 5号ｶﾞｽ湯沸器", "室内に設置");
    heater(p, 4, "1K住戸", "3", "9041 電気", "ﾍﾞﾗﾝﾀﾞに設置");
    // With 9999 missing from the catalogue and an unknown type and place, the row keeps only
    // blanks and the count.
    heater(p, 5, "管理室", "2", "9999 x", "どこか");                // unknown type, code and place
    heater(p, 6, "2LDK住戸", "0", "9022 20号ｵｰﾄ", "玄関側ＭＢ内");  // no count: no row
    const GridData g = compose(p, sampleCatalogue({9999}));
    const int at = indexOfTopic(g, "・給湯機器");
    ASSERT_GT(at, 0);
    const auto rows = rowsOf(g);
    // The row before the heater topic is the hot-water section row. Without fixtures, hot water is
    // section 2.
    EXPECT_EQ(rows[static_cast<size_t>(at) - 1],
              (Row{"　2.給湯 設備", "・給湯方式", "：　局所方式とする。"}));
    const std::vector<Row> want = {
        {"　", "・給湯機器",
         "：　3LDK　 ガス給湯機 " + padR("B9032", 22) + "(玄関側MB設置) ×　  24 [台]"},
        {"　", " ", "　　事務所 ガス給湯機 " + padR("B9051", 22) + "(　室内に設置) ×　12345 [台]"},
        {"　", " ", "　　1K　　 電気温水器 " + padR("B9041", 22) + "(ﾍﾞﾗﾝﾀﾞに設置) ×　   3 [台]"},
        {"　", " ", "　　" + std::string(22, ' ') + " ×　   2 [台]"},
    };
    // Leaves room for the heater rows plus the topic row after them.
    ASSERT_GE(rows.size(), static_cast<size_t>(at) + want.size() + 1);
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(rows[static_cast<size_t>(at) + i], want[i]);
    // The piping topic follows the heater rows directly.
    EXPECT_EQ(rows[static_cast<size_t>(at) + want.size()].c1, "・配管材");
}

TEST(GaiyoEisei, NoHeaterMeansNoHeaterTopic) {
    Project p;
    p.KyuhaiRec.CkKyuto = true;
    p.MutiMOGrid36.setRowCount(1);
    heater(p, 1, "集会室", "1", "", "");
    const GridData g = compose(p);
    // A unit without an item gives no heater row, and the heater topic is then omitted entirely.
    EXPECT_EQ(indexOfTopic(g, "・配管材"), indexOfTopic(g, "・給湯方式") + 1);
}

// ---- sanitary fixtures
// -----------------------------------------------------------------------------

TEST(GaiyoEisei, FixtureRows) {
    Project p;
    S(p, SuryoEisei1, 3) = 40;     // 7113
    S(p, SuryoEisei3, 0) = 12;     // 7305, building works
    S(p, SuryoEisei3, 2) = 3;      // 7312, not in the catalogue
    S(p, SuryoEisei3, 3) = 12345;  // 7313
    S(p, SuryoEisei2, 5) = -2;     // 7411, negative: no row
    S(p, SuryoEisei2, 18) = 1;     // 8211, first other group
    S(p, SuryoEisei3, 17) = 2;     // 8221, second other group
    // The catalogue lacks 7312, so that row keeps 56 blank bytes where the texts stand.
    const GridData g = compose(p, sampleCatalogue({7312}));
    const auto rows = rowsOf(g);
    const int at = indexOfTopic(g, "・洋風大便器");
    ASSERT_GT(at, 0);
    const std::vector<Row> want = {
        {"　2.衛生器具 設備", "・洋風大便器",
         "：　" + padR("A7113", 26) + padR("B7113", 30) + " ×  40 [組]"},
        {"　", "・台所水栓", "：　別途　建築工事" + std::string(42, ' ') + " ×  12 [組]"},
        {"　", " ", "　　" + std::string(56, ' ') + " ×   3 [組]"},
        {"　", " ", "　　" + padR("B7313", 56) + " ×12345 [組]"},
        {"　", "・その他", "：　" + padR("B8211", 56) + " ×   1 [組]"},
        {"　", "・その他", "：　" + padR("B8221", 56) + " ×   2 [組]"},
        {" ", " ", " "},
        {" ", " ", " "},
        {"　3.排水通気 設備", "・排水方式",
         "：　屋内は 汚水･雑排水合流とし、屋外は 雑汚水･雨水 分流式とする。"},
    };
    // Checked row by row so that a failing index is reported.
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(rows[static_cast<size_t>(at) + i], want[i]) << i;
    // The counts stand under one another: " ×" at byte 60 of column 2 wherever the texts fit.
    for (size_t i = 0; i < 6; ++i) {
        if (i == 3) continue;  // a count of five digits is written whole
        EXPECT_EQ(bytesBefore(rows[static_cast<size_t>(at) + i].c2, " ×"), 60u) << i;
    }
}

TEST(GaiyoEisei, FirstFixtureRowIsSectionAndTopicRow) {
    Project p;
    S(p, SuryoEisei2, 6) = 5;  // 7412
    // With hot water on, fixtures become section 3.
    p.KyuhaiRec.CkKyuto = true;
    const auto rows = withTopic(compose(p), "・洗濯機水栓");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].c0, "　3.衛生器具 設備");
    // For 7412 the cell starts with the B text right after the leader.
    EXPECT_EQ(rows[0].c2.rfind("：　B7412", 0), 0u);
}

// A section that writes nothing takes no number: without hot water and fixtures the drainage
// section is number 2; everything switched off ends the outline with the drainage section.
TEST(GaiyoEisei, SkippedSectionsTakeNoNumber) {
    Project p;
    GridData g = compose(p);
    EXPECT_EQ(sectionsOf(g), (std::vector<std::string>{"　1.給水 設備", "　2.排水通気 設備"}));
    auto rows = rowsOf(g);
    ASSERT_GE(rows.size(), 2u);
    // Without the later sections, the outline ends with the sewage-pump topic and two blank rows.
    EXPECT_TRUE(isBlank(rows[rows.size() - 1]));
    EXPECT_TRUE(isBlank(rows[rows.size() - 2]));
    EXPECT_EQ(rows[rows.size() - 3].c1, "・汚物ポンプ");

    // Fixtures without hot water: fixtures 2, drainage 3.
    S(p, SuryoEisei1, 1) = 1;
    // CkRen adds the connected standpipe section after drainage.
    p.KyuhaiRec.CkRen = true;
    g = compose(p);
    EXPECT_EQ(sectionsOf(g), (std::vector<std::string>{"　1.給水 設備", "　2.衛生器具 設備",
                                                       "　3.排水通気 設備", "　4.連結送水管設備"}));
    // With every switch on, the seven sections are numbered 1 to 7.
    p.KyuhaiRec.CkKyuto = p.KyuhaiRec.CkGas = p.KyuhaiRec.CkONai = true;
    EXPECT_EQ(sectionsOf(compose(p)),
              (std::vector<std::string>{"　1.給水 設備", "　2.給湯 設備", "　3.衛生器具 設備",
                                        "　4.排水通気 設備", "　5.ガス 設備", "　6.屋内消火栓設備",
                                        "　7.連結送水管設備"}));
    // Every written section ends with two blank rows and has none inside.
    rows = rowsOf(compose(p));
    int blanks = 0, sections = 0;
    // Starts at 1 to skip the title row, which also keeps i - 1 in range.
    for (size_t i = 1; i < rows.size(); ++i) {
        if (isBlank(rows[i])) {
            ++blanks;
            // A blank row followed by a non-blank row ends a run, so the row before it must be
            // blank too.
            if (i + 1 < rows.size() && !isBlank(rows[i + 1])) {
                EXPECT_TRUE(isBlank(rows[i - 1])) << i;
            }
        }
        // Counts section rows by the same byte-length test as the section helpers.
        if (rows[i].c0.size() > 3 && rows[i].c0 != " ") ++sections;
    }
    EXPECT_EQ(sections, 7);
    // 14 = 7 × 2: two blank rows per section and none anywhere else.
    EXPECT_EQ(blanks, 14);
}

}  // namespace
}  // namespace ravelo::test
