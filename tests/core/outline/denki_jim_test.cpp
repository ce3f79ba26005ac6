// The electrical outline of an office project: what differs from the housing outline (entrance,
// trunk feeders, lighting and outlets, telephone, television units, intercom wording, LAN wiring,
// the blank rows of the power section, a lightning-protection section without rods).
#include <gtest/gtest.h>

#include <functional>

#include "tests/core/outline/outline_test_support.h"

namespace ravelo::test {
namespace {

// Each test starts from this project. Each of the three grids keeps one row, so rows that a case
// sets from index 1 are the only entries after it.
Project bare() {
    Project p;
    for (GridData* g : {&p.MutiMOGrid52, &p.MutiMOGrid53, &p.MutiMOGrid54}) g->setRowCount(1);
    return p;
}

// Builds the outline from the project, with the project's own MutiMOGridGai3 as the second
// argument.
GridData compose(const Project& p) {
    return BuildGaiyoDenkiJim(p, p.MutiMOGridGai3);
}

// The row written for an empty line: a blank in each of the three columns.
const Row kBlank{" ", " ", " "};

// With every optional section off, only the first three sections are written. Every row is
// compared, blank rows included.
TEST(GaiyoDenkiJim, EveryOptionalSectionOff) {
    const std::vector<Row> want = {
        {"□ 電気 設備", " ", " "},
        {"　1.電力引込 設備", "・引込方法", "：　建物外壁面に､低圧架空引込み"},
        kBlank,
        kBlank,
        {"　2.幹線 設備", "・電気方式", "：　電灯　1φ3w 105/210v,　　動力　3φ3w 210v"},
        {"　", "・布設方式", "：　CVTｹｰﾌﾞﾙ, CVｹｰﾌﾞﾙの ｹｰﾌﾞﾙﾗｯｸ配線方式とする。"},
        kBlank,
        kBlank,
        kBlank,  // the power section's blank rows are written without it
        kBlank,
        {"　3.電灯ｺﾝｾﾝﾄ 設備", "・配線方法",
         "：　各階専用分電盤から、照明器具･ｺﾝｾﾝﾄ等に電源を供給する｡"},
        {"　", "　", "　　二重天井内はｹｰﾌﾞﾙころがし配線とし､他は配管配線とする。"},
        {"　", "　", "　　また､照明器具等の点滅は､ﾛｰｶﾙでの一般ｽｲｯﾁ操作とする。"},
        kBlank,
        kBlank,
    };
    EXPECT_EQ(rowsOf(compose(bare())), want);
}

// A case names itself, changes the bare project, and gives the topic text from which its expected
// rows are matched.
struct TopicCase {
    const char* name;
    std::function<void(Project&)> set;
    const char* topic;
    std::vector<std::string> texts;  // column 2 of the topic row and the rows under it
};

class DenkiJimTopic : public ::testing::TestWithParam<TopicCase> {};

// Each parameter gets a fresh bare project, so no case sees another case's settings.
TEST_P(DenkiJimTopic, Rows) {
    Project p = bare();
    GetParam().set(p);
    expectRowsFromTopic(compose(p), GetParam().topic, GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(
    GaiyoDenkiJim, DenkiJimTopic,
    ::testing::Values(
        TopicCase{"EntranceCableAndHandHoles",
                  [](Project& p) {
                      // HikiHou2 = 2 changes the entrance method row from the overhead wording of
                      // the default.
                      p.DenkiRec.HikiHou2 = 2;
                      // The comma operator chains the assignments left to right. The quantities
                      // 120, 2 and 1 appear in the cable row as "120m", "×2基" and "×1基".
                      S(p, SuryoHiki, 5) = 6752, S(p, SuryoHiki, 6) = 120, S(p, SuryoHiki, 13) = 2,
                                      S(p, SuryoHiki, 14) = 1;
                      // The lengths 40 and 15 appear in the pipe row as "× 40m" and "× 15m".
                      S(p, SuryoHiki, 0) = 7029, S(p, SuryoHiki, 1) = 40, S(p, SuryoHiki, 2) = 15;
                  },
                  "・引込方法",
                  {"：　配電塔を設け､地中埋設引込み",
                   "：　6.6kv CVT38  120m　H.H(管路用)×2基　H.H(配電塔用)×1基",
                   "　　埋設PE(92) × 40m  屋内GP(92) × 15m (ﾖﾋﾞ配管含む)"}},
        TopicCase{"EntrancePipeIndoorOnly",
                  [](Project& p) { S(p, SuryoHiki, 0) = 7028, S(p, SuryoHiki, 2) = 8; },
                  "・引込方法",
                  {"：　建物外壁面に､低圧架空引込み", "　　屋内GP(82) ×  8m (ﾖﾋﾞ配管含む)", " "}},
        TopicCase{"EntranceCableCodeUnknown",
                  [](Project& p) { S(p, SuryoHiki, 6) = 10, S(p, SuryoHiki, 13) = 1; },
                  "・引込長さ",
                  {"：　 　H.H(管路用)×1基"}},
        TopicCase{"ReceivingLoad",
                  [](Project& p) {
                      // With QBUmu at 1 the load row is written, each kW and W/㎡ figure
                      // right-aligned in three places.
                      p.DenkiRec.QBUmu = 1, p.DenkiRec.DenKW = 80, p.DenkiRec.DenWm2 = 20,
                      p.DenkiRec.DouKW = 60, p.DenkiRec.DouWm2 = 15;
                  },
                  "・建物電気容量",
                  {"：　電灯  80kw ( 20 [w/㎡])    動力 60kw ( 15 [w/㎡])"}},
        TopicCase{"ThreePhaseOnly",
                  [](Project& p) {
                      // TrOil false gives the moulded-transformer wording; Tr3SuB 2 appears as the
                      // count "×   2台".
                      p.DenkiRec.QBUmu = 1, p.DenkiRec.TrOil = false, p.DenkiRec.Tr3SizeB = 7,
                      p.DenkiRec.Tr3SuB = 2;
                  },
                  "・変圧器構成",
                  {"：　ﾓｰﾙﾄﾞTr  3φ3w 210v　　    500kVA　×   2台"}},
        TopicCase{
            "FloorLighting",
            [](Project& p) {
                S(p, SuryoLight4, 20) = 1;
                // The two rooms differ in their fourth entry ("1" and empty), and their rows read
                // 机上 and 床面. The fixture entry's leading code is dropped and its name padded to
                // 18. 1500 is shown with a thousands separator, and an empty fixture becomes 18
                // blanks.
                setRow(p.MutiMOGrid52, 1,
                       {"1F", "事務室", "3", "1", "750", "3011 FHF32×2", "48", "会議室", "1", "",
                        "1500", "", "6"});
                // Row 2 holds only a floor name, and the expected rows show no room for it.
                setRow(p.MutiMOGrid52, 2, {"2F"});
            },
            "・各階照明",
            {"　　" + std::string(19, ' ') + " 【設定 照度】　  【  照明器具  】",
             "：　事務室  ×  3室　     750 [Lx](机上)    " + padR("FHF32×2", 18) + "×   48 [台]",
             "　　会議室  ×  1室　   1,500 [Lx](床面)    " + std::string(18, ' ') + "×    6 [台]",
             " ", " ", " "}},
        TopicCase{"CommonAndFloorOutlets",
                  [](Project& p) {
                      // The leading code of each entry is dropped and the name padded to 12; an
                      // empty entry becomes 12 blanks.
                      setRow(p.MutiMOGrid53, 1,
                             {"1F", "2111 ﾀﾞｳﾝﾗｲﾄ", "", "", "", "2311 ﾎﾟｰﾙ", "", "", ""});
                      // The expected rows show only row 1's names, not this row's.
                      setRow(p.MutiMOGrid53, 2, {"10F", "2111 x", "", "", "", "", "", "", ""});
                      // 1200 appears grouped as "1,200 組".
                      S(p, SuryoDento3, 18) = 1200, S(p, SuryoDento3, 19) = 7315;
                  },
                  "・共用器具類",
                  {"：　ﾎｰﾙ･廊下･ﾄｲﾚ等(" + padR("ﾀﾞｳﾝﾗｲﾄ", 12) + ")、倉庫･他(" +
                       std::string(12, ' ') + ")",
                   "　　外灯(" + padR("ﾎﾟｰﾙ", 12) + ")、庭園灯(" + std::string(12, ' ') + ")",
                   "：　OAｺﾝｾﾝﾄ(収納ﾀｲﾌﾟ) 2P15A×1 E付(抜止)･(TEL MJ) × 1,200 組"}},
        TopicCase{"TelephoneWallOutlets",
                  [](Project& p) {
                      // TelCon 0 gives the wall-outlet wording, with TELsu0 and TsuP0
                      // right-aligned as "40 個" and "25[㎡/個]".
                      p.DenkiRec.CkTel = true, p.DenkiRec.TelCon = 0, p.DenkiRec.TELsu0 = 40,
                      p.DenkiRec.TsuP0 = 25;
                      // The second entry, 1, appears as the panel count "× 1 面".
                      S(p, SuryoTel1, 0) = 8493, S(p, SuryoTel1, 1) = 1;
                  },
                  "・TEL主端子盤",
                  {"：　MDF     60 [回線ｽﾍﾟｰｽ]  ×  1 面  (中間端子盤は､各階に設置)",
                   "：　床ｱｳﾄﾚｯﾄの設置は無し｡(一般 壁付ﾀｲﾌﾟのみ)",
                   "　　壁ｱｳﾄﾚｯﾄ数   40 個  (   25[㎡/個])"}},
        TopicCase{"TelephoneOaFloorWithWiring",
                  [](Project& p) {
                      // TelCon 2 with OAHani 2 gives the OA-floor wording that includes the spare
                      // wiring; TELsu2 is written "1,500".
                      p.DenkiRec.CkTel = true, p.DenkiRec.TelCon = 2, p.DenkiRec.OAHani = 2,
                      p.DenkiRec.OASiyo = 1;
                      p.DenkiRec.TELsu2 = 1500, p.DenkiRec.TsuP2 = 10;
                  },
                  "・TELｱｳﾄﾚｯﾄ仕様",
                  {"：　OAﾌﾛｱ対応 (ｱｳﾄﾚｯﾄの設置及びヨビ線配線工事までとする｡)",
                   "　　TELｱｳﾄﾚｯﾄ1,500 個  (   10[㎡/個])"}},
        TopicCase{"TelephoneOaFloorPanelsOnly",
                  [](Project& p) {
                      // OAHani 0 gives the panels-only wording. TsuP2, left at zero, is still
                      // written, as "0[㎡/個]".
                      p.DenkiRec.CkTel = true, p.DenkiRec.TelCon = 2, p.DenkiRec.OAHani = 0,
                      p.DenkiRec.TELsu2 = 30;
                  },
                  "・TELｱｳﾄﾚｯﾄ仕様",
                  {"：　OAﾌﾛｱ対応 (ｱｳﾄﾚｯﾄの設置は別途工事｡ 端子盤の取付けまでとする｡)",
                   "　　   30 個  (    0[㎡/個])"}},
        TopicCase{"TelevisionUnits",
                  [](Project& p) {
                      // TVJusin 1 gives the CATV row; TVsu and TVsuP are right-aligned in the unit
                      // row.
                      p.DenkiRec.CkTV = true, p.DenkiRec.TVJusin = 1, p.DenkiRec.TVsu = 12,
                      p.DenkiRec.TVsuP = 150;
                      // This entry, 2, appears as the amplifier count "× 2 台".
                      S(p, SuryoTV, 6) = 2;
                  },
                  "・受信方式",
                  {"：　ＣＡＴＶ受信", "：　30db (CS･BS･UHF･VHF･FM 対応) × 2 台",
                   "：　TVﾕﾆｯﾄ数   12 個  (  150[㎡/個])", " "}},
        TopicCase{
            "IntercomWording",
            [](Project& p) {
                // Ihon 1 gives the collective-intercom wording as the topic row's text.
                p.DenkiRec.CkIhone = true, p.DenkiRec.Ihon = 1;
                S(p, SuryoIhone, 1) = 8522, S(p, SuryoIhone, 2) = 8531, S(p, SuryoIhone, 4) = 8551,
                                 S(p, SuryoIhone, 3) = 8542;
            },
            "・ｲﾝﾀｰﾎﾝ方式",
            {"：　集合ｲﾝﾀｰﾎﾝ", "：　ｵｰﾄﾛｯｸ機能, 事務所通話機能  (ﾌﾞﾗｳﾝ色)", "：　各事務所 警報表示",
             "：　ｵｰﾄﾛｯｸ解錠釦, 露出型", "：　警報ﾗﾝﾌﾟ付, 大型埋込型"}},
        TopicCase{"LanFloorOutlets",
                  [](Project& p) {
                      // TelCon 1 with FLRSiyo 1 gives the floor-outlet LAN wording, with LANsu1
                      // and LsuP1 right-aligned as "60 個" and "20[㎡/個]".
                      p.DenkiRec.CkLAN = true, p.DenkiRec.TelCon = 1, p.DenkiRec.FLRSiyo = 1,
                      p.DenkiRec.LANsu1 = 60, p.DenkiRec.LsuP1 = 20;
                  },
                  "・LAN MJ 仕様",
                  {"：　床LAN MJの設置及び配線工事をする｡ (床に埋込むﾀｲﾌﾟ)",
                   "　　ﾌﾛｱｺﾝｾﾝﾄ式(収納ﾀｲﾌﾟ)   60 個  (   20[㎡/個])", "：　ｶﾃｺﾞﾘｰ5 ｸﾗｽ対応とする｡",
                   " ", " "}}),
    [](const auto& info) { return std::string(info.param.name); });

// In these cases the LAN section is written only with CkLAN set and TelCon nonzero. When TelCon is
// 2, it is also left out while OAVis is set and OAHani is 0.
TEST(GaiyoDenkiJim, LanSectionConditions) {
    struct Case {
        bool lan;
        int telCon;
        bool oaVis;
        int oaHani;
        bool written;
    };
    const Case cases[] = {
        {true, 0, false, 1, false}, {false, 1, false, 1, false}, {true, 1, false, 0, true},
        {true, 2, true, 0, false},  {true, 2, true, 1, true},    {true, 2, false, 0, true},
    };
    for (const Case& c : cases) {
        Project p = bare();
        p.DenkiRec.CkLAN = c.lan;
        p.DenkiRec.TelCon = c.telCon;
        p.DenkiRec.OAVis = c.oaVis;
        p.DenkiRec.OAHani = c.oaHani;
        // The bare project writes three sections, so a LAN section, when written, is the last one
        // and numbered 4.
        const auto sections = sectionsOf(compose(p));
        EXPECT_EQ(sections.back() == "　4.LAN配線 設備", c.written)
            << c.telCon << " " << c.oaVis << " " << c.oaHani;
    }
}

// Without rods the lightning-protection section keeps its number and its heading stands on the
// ridge-conductor row; the LAN section after it takes the next number.
TEST(GaiyoDenkiJim, LightningProtectionWithoutRodsKeepsItsHeading) {
    // Turning on the lightning-protection section puts it fourth and moves the LAN section to
    // fifth.
    Project p = bare();
    p.DenkiRec.CkHirai = true;
    p.DenkiRec.CkLAN = true;
    p.DenkiRec.TelCon = 1;
    const GridData g = compose(p);
    EXPECT_EQ(sectionsOf(g),
              (std::vector<std::string>{"　1.電力引込 設備", "　2.幹線 設備", "　3.電灯ｺﾝｾﾝﾄ 設備",
                                        "　4.避雷針 設備", "　5.LAN配線 設備"}));
    // at(0) throws if no row carries the topic; the first such row holds the section heading in
    // column 0.
    EXPECT_EQ(withTopic(g, "・棟上げ導体").at(0).c0, "　4.避雷針 設備");
}

}  // namespace
}  // namespace ravelo::test
