// The electrical outline: service entrance, receiving and transformers, trunk feeders, power,
// lighting and outlets, telephone, television, intercom, fire alarm, emergency alarm, lightning
// protection.
#include <gtest/gtest.h>

#include <functional>

#include "tests/core/outline/outline_test_support.h"

namespace ravelo::test {
namespace {

// No switch on, no quantities, grids without data rows.
Project bare() {
    // Each grid the outline reads rows from is cut to one row, so it keeps only its header row and
    // has no data. Every test below starts from this and switches on only what it checks.
    Project p;
    for (GridData* g : {&p.MutiMOGrid51, &p.MutiMOGrid51b, &p.MutiMOGrid53, &p.MutiMOGrid54})
        g->setRowCount(1);
    return p;
}

// Composes the electrical outline from the project and the project's own MutiMOGridGai3 grid. Each
// call composes anew, so a test can change the project and compose again.
GridData compose(const Project& p) {
    return BuildGaiyoDenki(p, p.MutiMOGridGai3);
}

// The rows of a section from its section row (column 0 beginning with "　<n>.<name>") up to the
// row before the next section row or the end.
std::vector<Row> sectionRows(const GridData& g, const std::string& name) {
    // Collects rows in grid order while inside a matching section. A later section whose row also
    // contains the name is collected too.
    std::vector<Row> out;
    bool in = false;
    for (const Row& r : rowsOf(g)) {
        const bool head = r.c0.size() > 3 && r.c0 != " " && r.c0.rfind("□", 0) != 0;
        // Every section row decides afresh whether collecting is on, so collecting stops at the
        // next section row. The section's trailing blank rows are kept, since they are not section
        // rows.
        if (head) in = r.c0.find(name) != std::string::npos;
        if (in) out.push_back(r);
    }
    // Empty when no section row contains the name.
    return out;
}

// With nothing switched on, three sections are written, numbered 1 to 3: the entrance, trunk
// feeder and lighting sections, each with fixed texts. In this state the lighting section ends
// with three blank rows, not two.
TEST(GaiyoDenki, BareProjectAndNumbering) {
    const GridData g = compose(bare());
    const std::vector<Row> want = {
        {"□ 電気 設備", " ", " "},
        {"　1.電力引込 設備", "・引込方法", "：　電力柱から低圧架空線で引込む"},
        {" ", " ", " "},
        {" ", " ", " "},
        {"　2.幹線 設備", "・電気方式", "：　電灯　1φ3w 105/210v,　　動力　3φ3w 210v"},
        {"　", "・布設方式", "：　CVTｹｰﾌﾞﾙ 吊下げ配線方式,　ｹｰﾌﾞﾙﾗｯｸ配線方式"},
        {" ", " ", " "},
        {" ", " ", " "},
        {"　3.電灯ｺﾝｾﾝﾄ 設備", "・住戸器具類", " "},
        {" ", " ", " "},
        {" ", " ", " "},
        {" ", " ", " "},
    };
    // Compares the whole grid, so any extra, missing or reordered row fails.
    EXPECT_EQ(rowsOf(g), want);
}

// One parameterised case: set changes a bare project, topic is the column 1 text to look for, and
// texts holds the expected column 2 texts.
struct TopicCase {
    const char* name;
    // Runs on top of bare(), so it must also switch on the section its topic lives in.
    std::function<void(Project&)> set;
    const char* topic;
    std::vector<std::string> texts;  // column 2 of the topic row and the rows under it, in order
};

class DenkiTopic : public ::testing::TestWithParam<TopicCase> {};

// Each case starts from bare(), applies its own change and checks column 2 from the topic row
// downward.
TEST_P(DenkiTopic, Rows) {
    Project p = bare();
    GetParam().set(p);
    expectRowsFromTopic(compose(p), GetParam().topic, GetParam().texts);
}

// QBUmu 1 turns on the receiving and transformer section; it appears as section 2 in
// SectionsSwitchedOffTakeNoNumber. Cases for that section's topics call this first.
void cubicle(Project& p) {
    p.DenkiRec.QBUmu = 1;
}

// Duct lengths worked through: 52 gives 26m, half of it; 51 gives 26m, from 25.5 rounded up; 1
// gives 1m, from 0.5 rounded up. The last argument names each test after its case, so case names
// must be unique.
INSTANTIATE_TEST_SUITE_P(
    GaiyoDenki, DenkiTopic,
    ::testing::Values(
        // The duct length is that of one of the two ducts, rounded up.
        TopicCase{"DuctEven",
                  [](Project& p) { S(p, SuryoHiki, 4) = 52, S(p, SuryoHiki, 13) = 2; },
                  "・引込管路",
                  {"：　PE 104×2  26m　H.H×2基"}},
        TopicCase{"DuctOdd",
                  [](Project& p) { S(p, SuryoHiki, 4) = 51; },
                  "・引込管路",
                  {"：　PE 104×2  26m"}},
        TopicCase{"DuctOne",
                  [](Project& p) { S(p, SuryoHiki, 4) = 1; },
                  "・引込管路",
                  {"：　PE 104×2  1m"}},
        TopicCase{"Cable",
                  [](Project& p) { S(p, SuryoHiki, 5) = 6763, S(p, SuryoHiki, 6) = 45; },
                  "・自家用引込",
                  {"：　6.6kv FP60 -3C   45m"}},
        TopicCase{"CableWithoutCode",
                  [](Project& p) { S(p, SuryoHiki, 6) = 45; },
                  "・自家用引込",
                  {"：　 "}},
        TopicCase{"Conduits",
                  [](Project& p) {
                      // Each length is right-aligned in two places, so 5 reads " 5" and 10 reads
                      // "10". In CableWithoutCode a cable length without a code writes a blank
                      // cell, and the length is dropped.
                      S(p, SuryoHiki, 0) = 7028, S(p, SuryoHiki, 1) = 5, S(p, SuryoHiki, 2) = 10;
                  },
                  "・引込方法",
                  {"：　電力柱から低圧架空線で引込む", "　　埋設PE(82) ×  5m  屋内GP(82) × 10m"}},
        TopicCase{"ConduitsOfOneMetre",
                  [](Project& p) {
                      // An indoor run of 1 is padded like the buried 5, giving "×  1m".
                      S(p, SuryoHiki, 0) = 7028, S(p, SuryoHiki, 1) = 5, S(p, SuryoHiki, 2) = 1;
                  },
                  "・引込方法",
                  {"：　電力柱から低圧架空線で引込む", "　　埋設PE(82) ×  5m  屋内GP(82) ×  1m"}},
        TopicCase{"ConduitBuriedOnly",
                  [](Project& p) { S(p, SuryoHiki, 0) = 7030, S(p, SuryoHiki, 1) = 5; },
                  "・引込方法",
                  {"：　電力柱から低圧架空線で引込む", "　　埋設PE(104)×  5m"}},
        TopicCase{"ConduitIndoorOnly",
                  [](Project& p) { S(p, SuryoHiki, 0) = 7029, S(p, SuryoHiki, 2) = 120; },
                  "・引込方法",
                  {"：　電力柱から低圧架空線で引込む", "　　屋内GP(92) ×120m"}},
        TopicCase{
            "EntranceOutside", [](Project& p) { p.DenkiRec.HikiHou = 4; }, "・引込方法", {"：　 "}},
        TopicCase{"OutdoorCubicle",
                  [](Project& p) {
                      // QBBasyo 0 reads "屋外 (地上)". QBmEna appends the QBm distance between the
                      // cubicle and the building, here 10[m].
                      cubicle(p);
                      p.DenkiRec.QBBasyo = 0, p.DenkiRec.QBmEna = true, p.DenkiRec.QBm = 10;
                  },
                  "・設置場所",
                  {"：　屋外 (地上)     ＱＢ～建物間距離  10[m]"}},
        TopicCase{"Loads",
                  [](Project& p) {
                      // Both loads are written in kW, each followed by its W/㎡ in brackets.
                      cubicle(p);
                      p.DenkiRec.DenKW = 45, p.DenkiRec.DenWm2 = 8, p.DenkiRec.DouKW = 30,
                      p.DenkiRec.DouWm2 = 6;
                  },
                  "・建物電気容量",
                  {"：　共用部電灯  45kw ( 8 [w/㎡])    動力 30kw ( 6 [w/㎡])"}},
        TopicCase{"OilTransformers",
                  [](Project& p) {
                      // TrOil makes each row read "油入Tr". In the expected text, size 3 reads
                      // 100kVA and size 6 reads 300kVA, and the counts are right-aligned in four
                      // places.
                      cubicle(p);
                      auto& d = p.DenkiRec;
                      d.TrOil = true, d.Tr1SizeA = 3, d.Tr1SuA = 2, d.Tr3SizeA = 6, d.Tr3SuA = 1;
                  },
                  "・変圧器構成",
                  {"：　油入Tr   1φ3w 105/210v    100kVA　×   2台",
                   "　　油入Tr   3φ3w 210v　　    300kVA　×   1台"}},
        TopicCase{"DittoAndMissingSize",
                  [](Project& p) {
                      // Without TrOil the rows read "ﾓｰﾙﾄﾞTr". A second single-phase slot repeats
                      // the type as "〃". Sizes 0 and 8 both leave the kVA field blank, but the
                      // count is still written.
                      cubicle(p);
                      auto& d = p.DenkiRec;
                      d.Tr1SizeA = 1, d.Tr1SuA = 1, d.Tr1SizeB = 0, d.Tr1SuB = 3, d.Tr3SizeD = 8,
                      d.Tr3SuD = 1;
                  },
                  "・変圧器構成",
                  {"：　ﾓｰﾙﾄﾞTr  1φ3w 105/210v     50kVA　×   1台",
                   "　　 〃　　　　　　　　　　          　×   3台",
                   "　　ﾓｰﾙﾄﾞTr  3φ3w 210v　　          　×   1台"}},
        TopicCase{"OnlySlotC",
                  [](Project& p) {
                      // Slot C on its own still opens the topic with "：" rather than being written
                      // as a continuation. The next row is the following topic's "無し".
                      cubicle(p);
                      p.DenkiRec.TrOil = true, p.DenkiRec.Tr1SizeC = 5, p.DenkiRec.Tr1SuC = 1;
                  },
                  "・変圧器構成",
                  {"：　油入Tr   1φ3w 105/210v    200kVA　×   1台", "：　無し"}},
        TopicCase{"Capacitors",
                  [](Project& p) {
                      // Two capacitor quantities give two rows, and the second writes "〃" for the
                      // repeated voltage text. SCAutoAri makes the following topic read "有り".
                      cubicle(p);
                      S(p, SuryoJuhen1, 12) = 2, S(p, SuryoJuhen1, 15) = 1;
                      p.DenkiRec.SCAutoAri = true;
                  },
                  "・ｺﾝﾃﾞﾝｻ･ﾘｱｸﾄﾙ",
                  {"：　3φ3w 6,600v　SC･SR(6%)    20kvar　×   2組",
                   "　　 〃　　　　　　　　　　    50kvar　×   1組", "：　有り"}},
        TopicCase{
            "NoTransformerNorCapacitor",
            cubicle,
            "・受電方式",
            {"：　3φ3w 6,600v 50Hz", "：　屋外 (地上)",
             "：　共用部電灯  0kw ( 0 [w/㎡])    動力 0kw ( 0 [w/㎡])", "：　無し", " ", " "}},
        TopicCase{"DwellingCapacities",
                  [](Project& p) {
                      // The 管理室 row is absent from the expected rows, and the others lose their
                      // "住戸" ending. The second dwelling writes "〃" under 最大 and 深夜電力, and its
                      // night power "0 " is written as 0.0kw.
                      setRow(p.MutiMOGrid51b, 1, {"3LDK住戸", "20", "", "", "", "", "40A", "4.6"});
                      setRow(p.MutiMOGrid51b, 2, {"管理室", "1", "", "", "", "", "30A", "0"});
                      setRow(p.MutiMOGrid51b, 3,
                             {"2LDK住戸", "10", "", "", "", "", "7KVA (全電化)", "0 "});
                  },
                  "・住戸電気容量",
                  {"：　3LDK　　　最大 40A           　　深夜電力  4.6kw",
                   "　　2LDK　　　 〃  7KVA (全電化) 　　  〃      0.0kw", " "}},
        TopicCase{"Power",
                  [](Project& p) {
                      // DouYouryou is the figure on the total row. Spaces around a load name are
                      // dropped. The fire pump with 0 units gets no row of its own.
                      p.DenkiRec.DouYouryou = 9.5;
                      setRow(p.MutiMOGrid54, 1, {"  給水ポンプ ", "2.2", "2", "4.4"});
                      setRow(p.MutiMOGrid54, 2, {"消火ポンプ", "7.5", "0", "0"});
                      setRow(p.MutiMOGrid54, 3, {"ｴﾚﾍﾞｰﾀｰ", "5.1", "1", "5.1"});
                  },
                  "・動力負荷",
                  {"：　給水ポンプ            2.2kw　×   2　＝   4.4kw",
                   "　　" + padR("ｴﾚﾍﾞｰﾀｰ", 20) + "  5.1kw　×   1　＝   5.1kw",
                   "　　　　　　動力負荷合計　　　  9.5kw", " ", " "}},
        TopicCase{
            "LightingFixtures",
            [](Project& p) {
                // Each fixture name is written without its leading code. The 3LDK row fills living
                // and dining, and the 1K row fills the Western-style and Japanese-style rooms. The
                // long downlight name stands unpadded, and the 管理室 row appears nowhere.
                setRow(p.MutiMOGrid51, 1,
                       {"3LDK住戸", "20", "2023 ｼｰﾘﾝｸﾞ", "2031 ﾍﾟﾝﾀﾞﾝﾄ", "", "2041 和風", "0"});
                setRow(p.MutiMOGrid51, 2, {"管理室", "1", "2023 ｼｰﾘﾝｸﾞ"});
                setRow(p.MutiMOGrid51, 3,
                       {"1K住戸", "5", "", "", "2045 ﾀﾞｳﾝﾗｲﾄ LED 非常用", "2041 和風", "2"});
                // MutiMOGrid53 feeds the hall and outdoor rows. Only the 1F row's names reach the
                // expected text, each padded to twelve bytes; the 2F row's names appear nowhere.
                setRow(p.MutiMOGrid53, 1, {"2F", "2001 a", "", "2002 b"});
                setRow(p.MutiMOGrid53, 2,
                       {"1F", "2101 ﾌﾞﾗｹｯﾄ", "4", "", "", "2201 ﾎﾟｰﾙ灯", "2", "", ""});
            },
            "・住戸器具類",
            {" ",
             "：　居間(" + padR("ｼｰﾘﾝｸﾞ", 10) + ")　食堂(" + padR("ﾍﾟﾝﾀﾞﾝﾄ", 10) + ")" + "　　　 " +
                 std::string(11, ' ') + "　　　 " + std::string(10, ' '),
             "：　　　 " + std::string(11, ' ') + "　　　 " + std::string(11, ' ') +
                 "　洋室(ﾀﾞｳﾝﾗｲﾄ LED 非常用)　和室(" + padR("和風", 10) + ")",
             " ", "：　ﾎｰﾙ等(" + padR("ﾌﾞﾗｹｯﾄ", 12) + ")、廊下等(" + std::string(12, ' ') + ")",
             "　　外灯(" + padR("ﾎﾟｰﾙ灯", 12) + ")、庭園灯(" + std::string(12, ' ') + ")", " ",
             " "}},
        TopicCase{
            "IntercomCollective",
            [](Project& p) {
                // Ihon 1 selects the collective intercom, whose text rows follow the topic row.
                // CkIhone alone does not write the section, as SectionsSwitchedOffTakeNoNumber
                // shows with Ihon 0.
                p.DenkiRec.CkIhone = true, p.DenkiRec.Ihon = 1;
                for (auto [c, v] : {std::pair{1, 8524}, {2, 8532}, {3, 8541}, {4, 8554}, {6, 8562}})
                    S(p, SuryoIhone, c) = v;
            },
            "・ｲﾝﾀｰﾎﾝ方式",
            {"：　集合ｲﾝﾀｰﾎﾝ", "：　ｵｰﾄﾛｯｸ機能, ｶﾗｰTVｶﾒﾗ機能, 住戸通話機能  (ﾒﾀﾙﾌﾞﾗｳﾝ色)",
             "：　各住戸警報表示", "：　ｵｰﾄﾛｯｸ解錠釦, 非常押釦, ｶﾞｽ漏れ警報, 埋込型",
             "　　ﾃﾚﾋﾞﾓﾆﾀｰﾕﾆｯｯﾄ (ｶﾗｰ)", "：　警報ﾗﾝﾌﾟ付, 小型埋込型", " "}},
        TopicCase{"IntercomIndividualColour",
                  [](Project& p) {
                      // Ihon 2 selects the individual intercom. With only this code, set in column
                      // 4, the row under the method is blank.
                      p.DenkiRec.CkIhone = true, p.DenkiRec.Ihon = 2;
                      S(p, SuryoIhone, 4) = 8597;
                  },
                  "・ｲﾝﾀｰﾎﾝ方式",
                  {"：　戸別ｲﾝﾀｰﾎﾝ", "：　 ", " "}},
        TopicCase{"IntercomIndividualNoMonitor",
                  [](Project& p) {
                      // With codes in columns 3 and 4, the individual system writes a row for
                      // each.
                      p.DenkiRec.CkIhone = true, p.DenkiRec.Ihon = 2;
                      S(p, SuryoIhone, 3) = 8591, S(p, SuryoIhone, 4) = 8592;
                  },
                  "・ｲﾝﾀｰﾎﾝ方式",
                  {"：　戸別ｲﾝﾀｰﾎﾝ", "：　非常押釦, 露出型", "：　警報ﾗﾝﾌﾟ付, 露出型", " "}},
        TopicCase{"Receiver10",
                  [](Project& p) { p.DenkiRec.CkKasai = true, p.DenkiRec.KahoJuki = 10; },
                  "・自火報受信盤",
                  {"：　P型 1級  70L 自立型", "：　差動式ｽﾎﾟｯﾄ感知器 2種 (露出型)", " "}},
        TopicCase{"Receiver16WithPanels",
                  [](Project& p) {
                      // KahoJuki 16 reads 130L where 10 reads 70L. SogoSu 3 adds a "3面" row, and
                      // KaUme 1 turns the detector mounting from 露出型 to 埋込型. KahoJuki 17 leaves
                      // the receiver cell blank.
                      p.DenkiRec.CkKasai = true, p.DenkiRec.KahoJuki = 16, p.DenkiRec.SogoSu = 3,
                      p.DenkiRec.KaUme = 1;
                  },
                  "・自火報受信盤",
                  {"：　P型 1級 130L 自立型", "：　3面", "：　差動式ｽﾎﾟｯﾄ感知器 2種 (埋込型)"}},
        TopicCase{"ReceiverOutside",
                  [](Project& p) { p.DenkiRec.CkKasai = true, p.DenkiRec.KahoJuki = 17; },
                  "・自火報受信盤",
                  {"：　  "}},
        TopicCase{"EmergencyAlarm",
                  [](Project& p) {
                      // KeVis alone switches the emergency alarm on. KeihoKind 4 reads 10L
                      // wall-mounted, and KeihoMen 2 adds a "2面" row.
                      p.DenkiRec.KeVis = true, p.DenkiRec.KeihoKind = 4, p.DenkiRec.KeihoMen = 2;
                  },
                  "・非常警報操作盤",
                  {"：　  10L 壁掛型", "：　2面", " "}},
        TopicCase{"Rods",
                  [](Project& p) {
                      // One free-standing rod and two wall rods. The wall-rod row comes out with
                      // 24 and 12 blank bytes where the height and material stand, while MuNe 120
                      // fills the ridge conductor row.
                      auto& d = p.DenkiRec;
                      d.CkHirai = true, d.JiRiSu = 1, d.JPol = 1, d.SokuSu = 2, d.SPol = 4,
                      d.SZai = 1, d.MuNe = 120;
                  },
                  "・避雷針",
                  {"：　自立型　有効 6 m  (実長 6m)       鋼管 (STK)　×   1基",
                   "：　側壁型　" + std::string(24, ' ') + std::string(12, ' ') + "　×   2基",
                   "：　 120 [m]", "：　   0 [ヶ所]", " ", " "}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GaiyoDenki, SectionsSwitchedOffTakeNoNumber) {
    Project p = bare();
    p.DenkiRec.CkIhone = true;  // Ihon 0: no intercom section
    p.DenkiRec.CkKasai = p.DenkiRec.KeVis = p.DenkiRec.CkTV = true;
    p.DenkiRec.QBUmu = 1;
    // Sections that are switched on are numbered consecutively, with no gaps left by sections that
    // are off.
    EXPECT_EQ(sectionsOf(compose(p)),
              (std::vector<std::string>{"　1.電力引込 設備", "　2.受変電 設備", "　3.幹線 設備",
                                        "　4.電灯ｺﾝｾﾝﾄ 設備", "　5.ﾃﾚﾋﾞ共聴 設備",
                                        "　6.自動火災報知", "　7.非常警報 設備"}));
    // With a power load and every section on, the last section has a two-digit number.
    p.DenkiRec.DouYouryou = 3.7;
    // A listed load writes the power section as number 4 and moves every later section up by one.
    setRow(p.MutiMOGrid54, 1, {"ﾎﾟﾝﾌﾟ", "3.7", "1", "3.7"});
    // The outlet counts in columns 4 and 5 of the dwelling row give the telephone section its
    // content.
    setRow(p.MutiMOGrid51b, 1, {"3LDK住戸", "20", "", "", "2", "2", "40A", "0"});
    p.DenkiRec.CkTel = true;
    // With Ihon 1 the intercom section is now written.
    p.DenkiRec.Ihon = 1;
    p.DenkiRec.CkHirai = true;
    // A free-standing rod writes the lightning section, the eleventh. Its two-digit number still
    // passes the three-byte section-row test in sectionsOf's output.
    p.DenkiRec.JiRiSu = 1;
    const auto sections = sectionsOf(compose(p));
    ASSERT_EQ(sections.size(), 11u);
    EXPECT_EQ(sections[3], "　4.動力 設備");
    EXPECT_EQ(sections[10], "　11.避雷針 設備");
}

// The power threshold is held in extended precision: a total stored as the double nearest 0.1
// passes it, and a total with no listed load still gets its section heading.
TEST(GaiyoDenki, PowerThresholdAndTotalWithoutLoads) {
    Project p = bare();
    p.DenkiRec.DouYouryou = 0.1;
    setRow(p.MutiMOGrid54, 1, {"換気扇", "0.1", "1台", "0.1"});  // units not an integer: not listed
    // The power section is number 3, after the entrance and trunk sections. It holds just the
    // total row and two blank rows.
    const auto rows = sectionRows(compose(p), ".動力 設備");
    const std::vector<Row> want = {{"　3.動力 設備", "　", "　　　　　　動力負荷合計　　　  0.1kw"},
                                   {" ", " ", " "},
                                   {" ", " ", " "}};
    EXPECT_EQ(rows, want);
    // The lighting section moves to 4 and is still the last.
    EXPECT_EQ(sectionsOf(compose(p)).back(), "　4.電灯ｺﾝｾﾝﾄ 設備");
    p.DenkiRec.DouYouryou = 0;
    // A total of zero drops the power section completely, heading included.
    EXPECT_TRUE(sectionRows(compose(p), ".動力 設備").empty());
}

TEST(GaiyoDenki, TelephoneAndTelevision) {
    Project p = bare();
    // Both switches are on, but no dwelling grid rows are given yet.
    p.DenkiRec.CkTel = p.DenkiRec.CkTV = true;
    // No outlets: the board row stands without a section row and the next section keeps the number.
    GridData g = compose(p);
    auto rows = rowsOf(g);
    const int board = indexOfTopic(g, "・TEL主端子盤");
    // Guards the index before it is used to read both the board row and the row before it.
    ASSERT_GT(board, 0);
    EXPECT_EQ(rows[static_cast<size_t>(board)],
              (Row{"　", "・TEL主端子盤",
                   "：　MDF      0 [回線ｽﾍﾟｰｽ]  ×  0 面  (中間端子盤は､各階に設置)"}));
    // The row before the board row is a blank row that ends the previous section.
    EXPECT_TRUE(isBlank(rows[static_cast<size_t>(board) - 1]));
    // Telephone took no number here, so television is section 4.
    EXPECT_EQ(sectionsOf(g).back(), "　4.ﾃﾚﾋﾞ共聴 設備");

    // In the expected rows, column 4 holds TV outlets and column 5 telephone outlets per unit:
    // 3LDK has 2 and 3. The 集会室 row is not listed, and the 1K row, with 0 telephone outlets,
    // appears only under TV.
    setRow(p.MutiMOGrid51b, 1, {"3LDK住戸", "20", "", "", "2", "3"});
    setRow(p.MutiMOGrid51b, 2, {"集会室", "1", "", "", "1", "1"});
    setRow(p.MutiMOGrid51b, 3, {"1K住戸", "8", "", "", "1", "0"});
    // The MDF row reads 1,500 line spaces across 2 panels, written with a thousands separator.
    S(p, SuryoTel1, 0) = 8498;
    S(p, SuryoTel1, 1) = 2;
    // The booster row reads "× 3 台".
    S(p, SuryoTV, 6) = 3;
    // With these switches on, the VHF, UHF and CS antenna rows follow the reception row.
    p.DenkiRec.AntVis = p.DenkiRec.AntVU = p.DenkiRec.AntCS = true;
    g = compose(p);
    const std::vector<Row> tel = {
        {"　4.電話配管 設備", "・TELｱｳﾄﾚｯﾄ", "：　3LDK　　   3 [ヶ/住戸]"},
        {"　", "・TEL主端子盤", "：　MDF  1,500 [回線ｽﾍﾟｰｽ]  ×  2 面  (中間端子盤は､各階に設置)"},
        {" ", " ", " "},
        {" ", " ", " "},
    };
    EXPECT_EQ(sectionRows(g, ".電話配管"), tel);
    const std::vector<Row> tv = {
        {"　5.ﾃﾚﾋﾞ共聴 設備", "・受信方式", "：　アンテナ受信"},
        {"　", "　", "　　VHFｱﾝﾃﾅ　12EL SUS (自立型ｱﾝﾃﾅﾏｽﾄ)"},
        {"　", "　", "　　UHFｱﾝﾃﾅ　20EL SUS "},
        {"　", "　", "　　CSｱﾝﾃﾅ 　750φ　　(自立型ｱﾝﾃﾅﾏｽﾄ)"},
        {"　", "・ﾌﾞｰｽﾀｱﾝﾌﾟ", "：　40db (CS･BS･UHF･VHF･FM 対応) × 3 台"},
        {"　", "・TVｱｳﾄﾚｯﾄ", "：　3LDK　　   2 [ヶ/住戸]"},
        {"　", " ", "　　1K　　　   1 [ヶ/住戸]"},
        {" ", " ", " "},
        {" ", " ", " "},
    };
    EXPECT_EQ(sectionRows(g, ".ﾃﾚﾋﾞ共聴"), tv);

    // Cable reception: no antenna rows, whatever the antenna switches hold.
    p.DenkiRec.TVJusin = 1;
    p.DenkiRec.AntVis = false;
    S(p, SuryoTV, 6) = 0;
    const auto cable = sectionRows(compose(p), ".ﾃﾚﾋﾞ共聴");
    // Under cable reception, the outlet topic comes directly after the reception row.
    ASSERT_GE(cable.size(), 2u);
    EXPECT_EQ(cable[0].c2, "：　ＣＡＴＶ受信");
    EXPECT_EQ(cable[1].c1, "・TVｱｳﾄﾚｯﾄ");
}

// Ridge conductor and earth plates are written without rods too, then without a section row.
TEST(GaiyoDenki, LightningProtectionWithoutRods) {
    Project p = bare();
    // Lightning protection is on but no rod counts are set.
    p.DenkiRec.CkHirai = true;
    const auto rows = rowsOf(compose(p));
    ASSERT_GE(rows.size(), 4u);
    // The last four rows are the ridge conductor, the earth plates and the two blank rows.
    const std::vector<Row> tail(rows.end() - 4, rows.end());
    const std::vector<Row> want = {{"　", "・棟上げ導体", "：　   0 [m]"},
                                   {"　", "・接地銅板", "：　   0 [ヶ所]"},
                                   {" ", " ", " "},
                                   {" ", " ", " "}};
    EXPECT_EQ(tail, want);
    // Lightning protection took no number, so lighting stays section 3 and is the last.
    EXPECT_EQ(sectionsOf(compose(p)).back(), "　3.電灯ｺﾝｾﾝﾄ 設備");
}

}  // namespace
}  // namespace ravelo::test
