// The sanitary outline of a housing or an office project: water supply, hot water, sanitary
// fixtures, drainage and vent, gas, indoor hydrants and connected standpipe. Every written section
// ends with two blank rows. The two uses share all but the hot-water and fixture sections and a
// few texts.
#include <cstdint>
#include <string>

#include "core/model/project.h"
#include "core/outline/gaiyo.h"
#include "core/tables/data_module.h"

namespace ravelo {

namespace {

struct Group;

struct Eisei {
    const Project& p;
    const TKyuhai& k;
    const OutlineCatalogue& cat;
    OutlineWriter& w;
    bool office = false;

    std::int32_t S(int row, int col) const {
        return p.SuryoTbl[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    }
    // Counts held as "count minus 1" are written plus 1 (in 64 bits: no overflow).
    static std::int64_t plus1(int v) { return static_cast<std::int64_t>(v) + 1; }

    void kyusui();
    void kyuto();
    void kigu();
    void kyutoJim();
    void kiguJim();
    // The fixture rows of the groups with a positive count; true when a row was written.
    bool fixtureRows(const std::vector<Group>& groups);
    void haisui();
    void gas();
    void onai();
    void ren();
};

// Writes the water-supply section, whose first row carries the section heading and intake pipe;
// later rows are topic rows. Tank and pump rows are written only when k reports them used, and
// each pick chooses its text from the list by the index k holds, so k.HikiKei 0 gives " 13A".
void Eisei::kyusui() {
    w.sectionRow(
        ".給水 設備", "・引込給水管",
        "給水本管より " +
            pick({" 13A", " 20A", " 25A", " 30A", " 40A", " 50A", " 75A", " 100A", " 150A"},
                 k.HikiKei) +
            " で引込む。 　[引込長さ " + dec(k.HikiNaga) + "m]");
    w.topicRow("・給水方式", pick({"水道直結 給水方式", "ポンプ増圧直結 給水方式",
                                   "ポンプ直送 給水方式", "高置水槽による重力方式"},
                                  k.Hosiki) +
                                 "とする。");
    if (k.receivingTankUsed()) {
        // The elevated tank has no row of its own: it follows the receiving tank on the same row.
        const std::string tail = k.elevatedTankUsed()
                                     ? std::string("・高置水槽　") + kGaiFirst + "有効　" +
                                           dec(k.KokaRyo) + "[m3]" +
                                           pick({"使用しない", "FRP 複合板"}, k.Koka)
                                     : std::string(" ");
        w.topicRow("・受水槽", "有効　" + dec(k.JusuiRyo) + "[m3]" +
                                   pick({"使用しない", "屋外 - FRP 単板", "屋外 - FRP 複合板",
                                         "室内 - FRP 単板", "室内 - FRP 複合板"},
                                        k.Jusui) +
                                   tail);
    }
    if (k.supplyPumpUsed()) {
        w.topicRow("・揚程･給水量",
                   "揚程　" + dec(k.Yotei) + "[m]　　給水量　" + dec(k.Yosui) + "[㍑/分]");
        w.topicRow("・給水ポンプ",
                   k.PumpSiyo + "　" + k.PumpMei + "　× " + dec(k.PumpSu) + "[ｾｯﾄ]");
    }
    // The riser count is held minus one, so KyusuiKeito 4 is written as 5. Only 0..29 are written;
    // any other value leaves a single space before the pipe material.
    const std::string risers = k.KyusuiKeito >= 0 && k.KyusuiKeito <= 29
                                   ? fmtD(plus1(k.KyusuiKeito), 3) + " [系統]"
                                   : std::string(" ");
    w.topicRow("・給水立管", risers + "　" + pick({"VLP-VB", " "}, k.KyusuiZai) + "　" +
                                 pick({" 15A", " 20A", " 25A", " 32A", " 40A", " 50A", " 65A",
                                       " 80A", " 100A", " 125A", " 150A"},
                                      k.KyusuiSize));
    // An office writes its own private-pipe row, which has text only for JZai 0 and a blank
    // otherwise, then closes the section early so the housing pipe list below is never written.
    if (office) {
        w.topicRow("・専用部給水管", k.JZai == 0 ? "鋼管床下配管 (VLP-VB)" : " ");
        w.blanks(2);
        return;
    }
    w.topicRow("・専用部給水管", pick({"鋼管   床ころがし配管 (VLP-VB) 方式とする。",
                                       "サヤ管 床ころがし配管 (ポリブデン管) 方式とする。",
                                       "サヤ管 床ころがし配管 (架橋ポリエチレン管) 方式とする。",
                                       "天井ﾍｯﾀﾞｰ/天井配管  (ポリブデン管) 方式とする。",
                                       "天井ﾍｯﾀﾞｰ/天井配管  (架橋ポリエチレン管) 方式とする。",
                                       "天井分岐 /天井配管  (ポリブデン管) 方式とする。",
                                       "天井分岐 /天井配管  (架橋ポリエチレン管) 方式とする。"},
                                      k.JZai));
    w.blanks(2);
}

// The heater-type label of a MutiMOGrid36 row, by the first two bytes of its type text.
std::string heaterLabel(const std::string& type) {
    const std::string head = leadBytes(type, 2);
    static const char* const kTypes[][2] = {{"5L", "5LDK　"}, {"4L", "4LDK　"}, {"3L", "3LDK　"},
                                            {"2L", "2LDK　"}, {"1L", "1LDK　"}, {"1K", "1K　　"},
                                            {"事", "事務所"}, {"店", "店舗　"}, {"集", "集会室"}};
    for (const auto& t : kTypes)
        if (!head.empty() && head == leadBytes(t[0], 2)) return t[1];
    return {};
}

// Matches the first four bytes of the placement cell against three placements; an empty or
// unmatched cell gives an empty string, so the row carries no placement text.
std::string heaterPlace(const std::string& place) {
    const std::string head = leadBytes(place, 4);
    if (head.empty()) return {};
    if (head == leadBytes("玄関", 4)) return "(玄関側MB設置)";
    if (head == leadBytes("室内", 4)) return "(　室内に設置)";
    if (head == leadBytes("ﾍﾞﾗﾝ", 4)) return "(ﾍﾞﾗﾝﾀﾞに設置)";
    return {};
}

// Writes housing hot water only when CkKyuto is set. Each grid row from 1 on reads column 0 as the
// type, 1 as the count, 2 as the catalogue code and 3 as the placement; row 0 is never read.
void Eisei::kyuto() {
    if (!k.CkKyuto) return;
    w.sectionRow(".給湯 設備", "・給湯方式", "局所方式とする。");
    const GridData& g = p.MutiMOGrid36;
    bool topic = false;
    for (int i = 1; i < g.rowCount(); ++i) {
        std::string text = heaterLabel(g.cell(0, i));
        const std::int32_t c = cellCode(g.cell(2, i));
        const std::int32_t count = cellInt(g.cell(1, i));
        // Codes 9012..9032 and 9051 add the gas-heater word and 9041..9044 the electric one; any
        // other positive code keeps only the type label before its catalogue text.
        if ((c >= 9012 && c <= 9032) || c == 9051)
            text += " ガス給湯機 ";
        else if (c >= 9041 && c <= 9044)
            text += " 電気温水器 ";
        const std::string place = heaterPlace(g.cell(3, i));
        // Rows with a zero or negative count or code are skipped. The first written row carries
        // the "・給湯機器" topic, and later rows go through nextRow with a blank first column.
        if (count <= 0 || c <= 0) continue;
        text += padR(catSiyo2(cat, c), 22) + place + " ×　" + fmtD(count, 4) + " [台]";
        if (!topic)
            w.topicRow("・給湯機器", text);
        else
            w.nextRow(" ", text);
        topic = true;
    }
    // Chosen by the same JZai index as the private supply pipe, so indices 3 and 5, and also 4 and
    // 6, give the same text.
    w.topicRow("・配管材", pick({"被覆銅管Ｌを使用する。", "サヤ管及びポリブデン管を使用する。",
                                 "サヤ管及び架橋ポリエチレン管を使用する。",
                                 "ポリブデン管を使用する。", "架橋ポリエチレン管を使用する。",
                                 "ポリブデン管を使用する。", "架橋ポリエチレン管を使用する。"},
                                k.JZai));
    w.blanks(2);
}

// ---- sanitary fixtures ------------------------------------------------------------------------

// How column 2 of a fixture row is built: W the western-style WCs (Siyo and Siyo2), C the
// catalogue rows (Siyo2), B the fixtures that the building works supply (no look-up).
enum class Shape { W, C, B };

// One countable fixture: its catalogue code, the quantity-table cell (row, col) that holds its
// count, and how its text is built.
struct Member {
    int code;
    int row;
    int col;
    Shape shape;
};

// The topic is written only on the first row the group actually writes; a group whose counts are
// all zero or less writes nothing.
struct Group {
    const char* topic;
    std::vector<Member> members;
};

// Codes first..first+count-1 in columns col..col+count-1 of a row.
void range(std::vector<Member>& m, int first, int count, int row, int col, Shape s) {
    for (int i = 0; i < count; ++i) m.push_back({first + i, row, col + i, s});
}

// Built once, on the first call, through a static local. The group order is the order of the
// written rows, and the two "・その他" groups read different quantity rows.
const std::vector<Group>& fixtureGroups() {
    static const std::vector<Group> groups = [] {
        std::vector<Group> g(10);
        g[0].topic = "・洋風大便器";
        range(g[0].members, 7111, 9, SuryoEisei1, 1, Shape::W);
        g[1].topic = "・洗濯機水栓";
        range(g[1].members, 7411, 5, SuryoEisei2, 5, Shape::C);
        g[2].topic = "・スロップシンク";
        range(g[2].members, 8201, 4, SuryoEisei2, 14, Shape::C);
        g[3].topic = "・台所水栓";
        g[3].members.push_back({7305, SuryoEisei3, 0, Shape::B});
        range(g[3].members, 7311, 5, SuryoEisei3, 1, Shape::C);
        g[4].topic = "・ＵＢ水栓";
        g[4].members.push_back({7505, SuryoEisei2, 0, Shape::B});
        range(g[4].members, 7511, 4, SuryoEisei2, 1, Shape::C);
        g[5].topic = "・洗面化粧台";
        g[5].members.push_back({7205, SuryoEisei3, 10, Shape::B});
        range(g[5].members, 7211, 6, SuryoEisei3, 11, Shape::C);
        g[6].topic = "・洗濯機用ﾊﾟﾝ";
        g[6].members.push_back({7605, SuryoEisei2, 10, Shape::B});
        range(g[6].members, 7611, 3, SuryoEisei2, 11, Shape::C);
        g[7].topic = "・その他";
        range(g[7].members, 8211, 3, SuryoEisei2, 18, Shape::C);
        g[8].topic = "・その他";
        range(g[8].members, 8221, 3, SuryoEisei3, 17, Shape::C);
        g[9].topic = "・散水栓";
        range(g[9].members, 8111, 4, SuryoEisei3, 6, Shape::C);
        return g;
    }();
    return groups;
}

// The section number w.n and the two blank rows are taken only when a fixture row was written, so
// a housing with no fixtures has no fixture section.
void Eisei::kigu() {
    if (fixtureRows(fixtureGroups())) {
        ++w.n;
        w.blanks(2);
    }
}

// Column 0 gets the section heading text on the first written row overall and kGaiLead after that.
// Each group's first row gets its topic and the kGaiFirst prefix, and later rows get a blank topic
// and kGaiNext. Every shape pads its field to 56 (26 + 30 for W), so the counts line up.
bool Eisei::fixtureRows(const std::vector<Group>& groups) {
    bool section = false;
    for (const Group& grp : groups) {
        bool topic = false;
        for (const Member& m : grp.members) {
            const std::int32_t count = S(m.row, m.col);
            if (count <= 0) continue;
            std::string field;
            switch (m.shape) {
                case Shape::W:
                    field = padR(catSiyo(cat, m.code), 26) + padR(catSiyo2(cat, m.code), 30);
                    break;
                case Shape::C:
                    field = padR(catSiyo2(cat, m.code), 56);
                    break;
                case Shape::B:
                    field = padR("別途　建築工事", 56);
                    break;
            }
            std::string c2 =
                (topic ? kGaiNext : kGaiFirst) + field + " ×" + fmtD(count, 4) + " [組]";
            std::string c1 = topic ? " " : grp.topic;
            // This only changes office group 4, and only when 8911 itself is written first; if
            // 8911 has no count and 8912 is written, the topic stays "・車いす対応便器".
            if (!topic && m.code == 8911) c1 = "・車いす用便器";
            w.row(section ? std::string(kGaiLead) : w.sectionText(".衛生器具 設備"), std::move(c1),
                  std::move(c2));
            section = topic = true;
        }
    }
    return section;
}

// ---- hot water and sanitary fixtures of an office
// -------------------------------------------------

void Eisei::kyutoJim() {
    // Office heaters come from fixed columns of quantity row SuryoKyuto1 rather than from a grid.
    // The name plus the catalogue text, padded to 30, is padded to 50, then the count is written
    // three wide, followed by the place suffix.
    if (!k.CkKyuto) return;
    w.sectionRow(".給湯 設備", "・給湯方式", "局所方式とする。");
    struct Heater {
        int col;
        int code;
        const char* name;
        const char* place;
    };
    static const char* const kRoom = "台 (湯沸室 設置)";
    static const Heater kHeaters[] = {
        {0, 9051, "ガス湯沸器　　　　　　 ", kRoom},
        {1, 9052, "ガス湯沸器　　　　　　 ", kRoom},
        {10, 9061, "貯湯式電気湯沸器(壁掛) ", kRoom},
        {11, 9062, "貯湯式電気湯沸器(壁掛) ", kRoom},
        {12, 9063, "貯湯式電気湯沸器(壁掛) ", kRoom},
        {13, 9065, "貯湯式電気湯沸器(置台) ", kRoom},
        {14, 9066, "貯湯式電気湯沸器(置台) ", kRoom},
        {15, 9067, "貯湯式電気湯沸器(置台) ", kRoom},
        {16, 9071, "小型電気温水器(台下)   ", "台 (洗面室 設置)"},
        {17, 9072, "小型電気温水器(台下)   ", "台 (洗面室 設置)"},
        {18, 9073, "小型電気温水器(台下)   ", "台 (洗面室 設置)"},
    };
    bool topic = false;
    for (const Heater& h : kHeaters) {
        const std::int32_t count = S(SuryoKyuto1, h.col);
        if (count <= 0) continue;
        const std::string text =
            padR(h.name + padR(catSiyo2(cat, h.code), 30), 50) + "×" + fmtD(count, 3) + h.place;
        if (!topic)
            w.topicRow("・給湯機器", text);
        else
            w.nextRow(" ", text);
        topic = true;
    }
    // Unlike the housing list, JZai 0 or below gives copper and any positive value gives
    // polybutene.
    w.topicRow("・配管材", k.JZai <= 0 ? "被覆銅管Ｌ" : "ポリブデン管");
    w.blanks(2);
}

// Reads several of the same quantity cells as the housing groups but under office codes, so the
// catalogue texts differ. For example, SuryoEisei1 columns 1..9 are 7111..7119 for a housing and
// 8511..8519 for an office.
const std::vector<Group>& officeFixtureGroups() {
    static const std::vector<Group> groups = [] {
        std::vector<Group> g(7);
        g[0].topic = "・洋風大便器";
        range(g[0].members, 8511, 9, SuryoEisei1, 1, Shape::W);
        g[1].topic = "・和風便器";
        range(g[1].members, 8611, 4, SuryoEisei1, 10, Shape::C);
        g[2].topic = "・小便器";
        range(g[2].members, 8711, 6, SuryoEisei1, 14, Shape::C);
        g[3].topic = "・洗面器";
        range(g[3].members, 8811, 6, SuryoEisei3, 11, Shape::C);
        g[4].topic = "・車いす対応便器";  // "・車いす用便器" when its first row is that of 8911
        range(g[4].members, 8911, 3, SuryoEisei2, 17, Shape::C);
        g[5].topic = "・掃除用流し";
        range(g[5].members, 8011, 2, SuryoEisei2, 14, Shape::C);
        g[6].topic = "・散水栓";
        range(g[6].members, 8111, 4, SuryoEisei3, 6, Shape::C);
        return g;
    }();
    return groups;
}

// The fixture section of an office: its number is taken whether or not a row is written, and its
// two blank rows are always written.
void Eisei::kiguJim() {
    fixtureRows(officeFixtureGroups());
    ++w.n;
    w.blanks(2);
}

// ---- drainage and vent, gas, fire-fighting water ------------------------------------------------

// "      なし" for 0, the count right-aligned in six and "  [組]" for 1..max, " " beyond.
std::string pumpSets(int sets, int max) {
    if (sets == 0) return "      なし";
    if (sets >= 1 && sets <= max) return fmtD(sets, 6) + "  [組]";
    return " ";
}

// Written in both uses. The combined-riser case writes one count and the split case writes two,
// each held minus one; the slop-sink riser count is written as stored, and only for a housing when
// it is positive.
void Eisei::haisui() {
    w.sectionRow(".排水通気 設備", "・排水方式",
                 "屋内は " + pick({"汚水･雑排水合流", "汚水･雑排水分流"}, k.HaiHosiki) + "とし、" +
                     "屋外は 雑汚水･雨水 分流式とする。");
    std::string risers = k.combinedRisers()
                             ? "合流式立管　 " + dec(plus1(k.GouKeito)) + " [系統]"
                             : "汚水立管　" + dec(plus1(k.OsuiKeito)) + " [系統]、雑排水立管　" +
                                   dec(plus1(k.ZatuKeito)) + " [系統]";
    if (k.SncKeito > 0 && !office) risers += ",  ｽﾛｯﾌﾟｼﾝｸ排水立管  " + dec(k.SncKeito) + " [系統]";
    w.topicRow("・排水立管", risers);
    w.topicRow("・配管材質", "屋内　" +
                                 pick({"耐火二層管", "DVLP (ﾗｲﾆﾝｸﾞ鋼管)", "CIP (鋳鉄管)"}, k.DZai) +
                                 "、　　屋外　VP管");
    w.topicRow("・通気方式", office ? "ﾙｰﾌﾟ通気方式とする。" : "特殊継手排水による伸頂通気方式");
    // The spring-water pump accepts 1..15 sets and the sewage pump 1..5. So 3 sets are written
    // right-aligned with "[組]", while 16 spring-water sets, or any negative value, give a single
    // space.
    w.topicRow("・湧水ポンプ", pumpSets(k.YusuiP, 15));
    w.topicRow("・汚物ポンプ", pumpSets(k.OsuiP, 5));
    w.blanks(2);
}

// Written only when CkGas is set. Consumption is written from two separate fields, kJ/h and
// kcal/h, each formatted ten wide, and the riser count is held minus one.
void Eisei::gas() {
    if (!k.CkGas) return;
    w.sectionRow(".ガス 設備", "・ガスの種類",
                 pick({"13A (都市ガス)", "LPG (ﾌﾟﾛﾊﾟﾝｶﾞｽ)"}, k.GasSyu));
    w.topicRow("・ガス消費量", fmtN0(k.GasRyoJ, 10) + " [kJ/h]　　(" + fmtN0(k.GasRyo, 10) +
                                   " [kcal/h])    同時使用率 " + dec(k.GasRitu) + " [%]");
    w.topicRow("・ガス引込管", "PLP " + pick({" 20A", " 25A", " 32A", " 40A", " 50A", " 80A",
                                              " 100A", " 150A", " 200A"},
                                             k.GHikiKei));
    w.topicRow(
        "・ガス配管",
        "立管　 " + dec(plus1(k.GKeito)) + " [系統]　" + pick({" SGP", "    "}, k.GKanZai) + " " +
            pick({" 20A", " 25A", " 32A", " 40A", " 50A", " 80A", " 100A", " 150A"}, k.GKoKei) +
            ",　　枝管 " + pick({"SGP (白ｶﾞｽ管)", "ｶﾞｽﾌﾚｷ管"}, k.GEdaZai));
    w.blanks(2);
}

// Written only when CkONai is set. The standpipe box counts are summed in 64 bits, so neither that
// sum nor the single-box difference taken from XBox can overflow int.
void Eisei::onai() {
    if (!k.CkONai) return;
    w.sectionRow(".屋内消火栓設備", "・設備方式", pick({" １号消火栓", " "}, k.XHosiki) + "　湿式");
    w.topicRow("・立管系統数", "  " + dec(plus1(k.XKeito)) + " [系統]");
    // The hydrant boxes that also hold a standpipe outlet are the standpipe outlet boxes.
    const std::int64_t shared = static_cast<std::int64_t>(k.XSBox10) + k.XSBox11;
    w.topicRow("・消火栓格納箱", "単独　×　" + dec(static_cast<std::int64_t>(k.XBox) - shared) +
                                     "基、　　放水口併設　×　" + dec(shared) + "基");
    w.topicRow("・揚程･揚水量", "揚程　" + dec(k.XYotei) + "[m]、　揚水量　" +
                                    pick({"70", "140", "150", "300"}, k.XRyo) + " [㍑/分]");
    w.topicRow("・ﾎﾟﾝﾌﾟﾕﾆｯﾄ", k.XPumpSiyo);
    w.blanks(2);
}

// When indoor hydrants exist, the outlet boxes are described as sharing the hydrant boxes,
// matching the split written in onai. Otherwise the 10F-and-below count is always written and the
// 11F-and-above count only when it is positive.
void Eisei::ren() {
    if (!k.CkRen) return;
    w.sectionRow(".連結送水管設備", "・設備方式", "　湿式");
    w.topicRow("・立管系統数", "  " + dec(plus1(k.XSKeito)) + " [系統]");
    std::string boxes;
    if (k.CkONai) {
        boxes = "屋内消火栓格納箱に併設とする。";
    } else {
        boxes = "10F以下　×　" + dec(k.XSBox10) + "基";
        if (k.XSBox11 > 0) boxes += "、　　11F以上　×　" + dec(k.XSBox11) + "基";
    }
    w.topicRow("・放水口格納箱", boxes);
    w.blanks(2);
}

}  // namespace

namespace {

// Starts from a copy of previous, so the caller's grid is not changed, and returns that copy after
// the writer, built on g under kBannerEisei, has added the sections in this fixed order. Water
// supply, drainage, gas and both fire sections are shared; the hot-water and fixture writers
// depend on office.
GridData composeEisei(const Project& p, const GridData& previous, const OutlineCatalogue& cat,
                      bool office) {
    GridData g = previous;
    OutlineWriter w(g, kBannerEisei);
    // k is bound to the project's KyuhaiRec record, which every section reads.
    Eisei e{p, p.KyuhaiRec, cat, w, office};
    e.kyusui();
    if (office) {
        e.kyutoJim();
        e.kiguJim();
    } else {
        e.kyuto();
        e.kigu();
    }
    e.haisui();
    e.gas();
    e.onai();
    e.ren();
    return g;
}

}  // namespace

// Builds the housing outline, with the housing hot-water and fixture sections.
GridData BuildGaiyoEisei(const Project& p, const GridData& previous, const OutlineCatalogue& cat) {
    return composeEisei(p, previous, cat, false);
}

// Builds the office outline, with the office hot-water and fixture sections.
GridData BuildGaiyoEiseiJim(const Project& p, const GridData& previous,
                            const OutlineCatalogue& cat) {
    return composeEisei(p, previous, cat, true);
}

// Hands runComposition the outline grid MutiMOGridGai1 and a builder that starts from that same
// grid. The lambda captures by reference, so it reads p and dm as they are when runComposition
// calls it, and takes its catalogue from dm.DSetGazo.
bool MakeGaiyoEisei(Project& p, TDM1& dm, UserInterface& ui) {
    return runComposition(
        p.MutiMOGridGai1, dm, Discipline::Mechanical,
        [&] { return BuildGaiyoEisei(p, p.MutiMOGridGai1, outlineCatalogueOf(dm.DSetGazo)); },
        "給排水衛生設備", ui);
}

// Same as MakeGaiyoEisei except that the builder composes the office outline.
bool MakeGaiyoEiseiJim(Project& p, TDM1& dm, UserInterface& ui) {
    return runComposition(
        p.MutiMOGridGai1, dm, Discipline::Mechanical,
        [&] { return BuildGaiyoEiseiJim(p, p.MutiMOGridGai1, outlineCatalogueOf(dm.DSetGazo)); },
        "給排水衛生設備", ui);
}

}  // namespace ravelo
