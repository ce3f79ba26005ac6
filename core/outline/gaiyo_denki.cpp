// The electrical outline of a housing or an office project, in this order: service entrance,
// receiving and transformers, trunk feeders, power, lighting and outlets, telephone piping,
// television, intercom, automatic fire alarm, emergency alarm, lightning protection and (offices)
// LAN wiring. It reads the electrical settings, the data-store grids and the quantities of the
// electrical take-off; no catalogue text.
#include <cstdint>
#include <iterator>
#include <string>

#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/parse.h"
#include "core/outline/gaiyo.h"
#include "core/tables/data_module.h"
#include "core/text/cp932.h"

namespace ravelo {

namespace {

// Six two-character dwelling kinds (5L, 4L, 3L, 2L, 1L, 1K) come first, followed by the room
// kinds; dwellingLabel depends on that front part staying at even widths.
constexpr const char* kKinds = "5L4L3L2L1L1K管集事店";

// The dwelling label of a type text by its position in the kind list; empty for a row that is not
// a dwelling (rooms, unknown texts).
std::string dwellingLabel(const std::string& type, bool padded) {
    // One entry per dwelling kind of kKinds, in the same order.
    static const char* const kShort[] = {"5LDK", "4LDK", "3LDK", "2LDK", "1LDK", "1K　"};
    const int pos = prefixPos(type, kKinds);
    // Only positions 1, 3, 5, 7, 9 and 11 start one of the six dwelling kinds. A position of 5
    // gives (5 - 1) / 2 = 2, "3LDK"; an even position or one past the dwelling kinds gives an
    // empty label, which callers treat as a row to skip.
    if (pos < 1 || pos > 11 || pos % 2 == 0) return {};
    return padded ? GetJukoMei(type) : kShort[(pos - 1) / 2];
}

// The fixture name of a catalogue cell: the text after the code and its blank (five bytes).
std::string fixtureName(const std::string& cell) {
    // The copy starts at the sixth byte, and its length of cell.size() + 6 covers the rest of any
    // cell, so every byte after the code and its blank is kept.
    return byteCopy(cell, 6, cell.size() + 6);
}

// A text with leading and trailing control characters and half-width blanks removed.
std::string trimBlanks(const std::string& s) {
    // The test works on bytes, so the ideographic space and any byte of a double-byte character
    // (all above 0x20) are kept.
    std::size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
    return s.substr(a, b - a);
}

// A real number of a cell; 0 when the text is not a number.
long double cellReal(const std::string& s) {
    // The read is strict, so "12kw" gives 0 rather than 12.
    return strictFloatDef(s, 0.0L);
}

// The 6.6 kV entrance cable by its code; empty for a code outside the table.
std::string cableText(std::int64_t code) {
    // Each family has four consecutive codes, and the offset from its first code picks the entry.
    // For example, 6754 gives "6.6kv CVT100  ". The trailing blanks separate the length that the
    // caller appends.
    if (code >= 6752 && code <= 6755)
        return pick({"6.6kv CVT38  ", "6.6kv CVT60  ", "6.6kv CVT100  ", "6.6kv CVT150  "},
                    code - 6752);
    if (code >= 6762 && code <= 6765)
        return pick(
            {"6.6kv FP38 -3C  ", "6.6kv FP60 -3C  ", "6.6kv FP100 -3C  ", "6.6kv FP150 -3C  "},
            code - 6762);
    return {};
}

// The buried and indoor conduits of the entrance by the conduit code, each length followed by "m"
// and the last by `tail`; " " for a code outside the table.
std::string conduitText(std::int64_t code, std::int64_t buried, std::int64_t indoor,
                        const std::string& tail) {
    // A code outside 7028..7030 gives a single blank, so the row is still written but carries no
    // text.
    if (code < 7028 || code > 7030) return " ";
    const std::string b = pick({"埋設PE(82) ×", "埋設PE(92) ×", "埋設PE(104)×"}, code - 7028);
    const std::string i = pick({"屋内GP(82) ×", "屋内GP(92) ×", "屋内GP(104)×"}, code - 7028);
    // A missing length drops its half. For example, code 7029 with buried 12 and indoor 0 writes
    // only the buried PE(92) part with 12 m. When both lengths are below 1, the buried form is
    // written; both callers check that the sum is positive first.
    if (indoor < 1) return b + fmtD(buried, 3) + "m" + tail;
    if (buried < 1) return i + fmtD(indoor, 3) + "m" + tail;
    return b + fmtD(buried, 3) + "m  " + i + fmtD(indoor, 3) + "m" + tail;
}

// Shared state of one composition. Every section writes through w. The section and topic flags
// record whether the current section's heading or topic label has already been written, so that
// later rows leave them blank. Each method resets them before the rows it groups.
struct Denki {
    const Project& p;
    const TDenkiRec& d;
    OutlineWriter& w;
    // Set only by the office build. It switches texts between offices and dwellings, and it turns
    // on the extra blank rows and heading that an office outline writes.
    bool office = false;
    bool section = false;
    bool topic = false;

    std::int64_t S(int row, int col) const {
        // Reads a quantity from the take-off table that the electrical breakdown has just filled.
        return p.SuryoTbl[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    }
    // The first row under a topic gets kGaiFirst, and its continuations get kGaiNext, so the topic
    // flag must be reset before each group.
    const char* lead() const { return topic ? kGaiNext : kGaiFirst; }

    void hiki();
    void juhen();
    void kansen();
    void dou();
    void dento();
    void tel();
    void tv();
    void ihone();
    void kasai();
    void keiho();
    void hirai();
    // Office sections.
    void hikiJim();
    void kansenJim();
    void dentoJim();
    void telJim();
    void lanJim();
};

// ---- service entrance to power
// -------------------------------------------------------------------

void Denki::hiki() {
    // The section row is written unconditionally, so every housing outline starts with the service
    // entrance.
    w.sectionRow(".電力引込 設備", "・引込方法",
                 pick({"電力柱から低圧架空線で引込む", "パットマウント方式にて引込む",
                       "専用柱上変圧器を設置し､引込む", "建物内に 電力借室を設け､引込む"},
                      d.HikiHou));
    if (S(SuryoHiki, 4) > 0) {
        // Two ducts: the length of one, rounded up.
        std::string text = "PE 104×2  " + dec((S(SuryoHiki, 4) + 1) / 2) + "m";
        // The handhole count is appended only when the take-off has one.
        if (S(SuryoHiki, 13) > 0) text += "　H.H×" + dec(S(SuryoHiki, 13)) + "基";
        w.topicRow("・引込管路", text);
    }
    // Column 6 holds the cable length and column 5 its code. A code missing from the table leaves
    // a blank text rather than a length with no cable name.
    if (S(SuryoHiki, 6) > 0) {
        const std::string cable = cableText(S(SuryoHiki, 5));
        w.topicRow("・自家用引込",
                   cable.empty() ? std::string(" ") : cable + fmtD(S(SuryoHiki, 6), 3) + "m");
    }
    // Column 0 holds the conduit code, and columns 1 and 2 hold the buried and indoor lengths.
    if (S(SuryoHiki, 1) + S(SuryoHiki, 2) > 0)
        w.nextRow(kGaiLead, conduitText(S(SuryoHiki, 0), S(SuryoHiki, 1), S(SuryoHiki, 2), ""));
    w.blanks(2);
}

// A slot's transformer size as the outline writes it, in six characters (" 50kVA"); empty without
// a size or beyond its row's list (`last`).
std::string transMei(int index, int last) {
    // Index 0 means the slot has no size. An index above `last` is also treated as empty, so it is
    // never looked up.
    if (index < 1 || index > last) return "";
    const std::string text = std::to_string(kTransformerKVA[index]) + "kVA";
    // Padded on the left to six characters. For example, "50kVA" gets one blank, and a text of six
    // or more characters is left as it is.
    return std::string(text.size() < 6 ? 6 - text.size() : 0, ' ') + text;
}

void Denki::juhen() {
    // A project with no receiving station gets no section at all, not even its blank rows.
    if (d.QBUmu <= 0) return;
    w.sectionRow(".受変電 設備", "・受電方式", "3φ3w 6,600v 50Hz");
    std::string place = pick({"屋外 (地上)", "屋内", "屋上"}, d.QBBasyo);
    // The distance is appended only when it is enabled.
    if (d.QBmEna) place += "     ＱＢ～建物間距離  " + dec(d.QBm) + "[m]";
    w.topicRow("・設置場所", place);
    w.topicRow("・建物電気容量", (office ? "電灯  " : "共用部電灯  ") + dec(d.DenKW) + "kw ( " +
                                     dec(d.DenWm2) + " [w/㎡])    動力 " + dec(d.DouKW) + "kw ( " +
                                     dec(d.DouWm2) + " [w/㎡])");

    // Transformers: single-phase slots A to D, then three-phase A to D; each phase shows its kind
    // once, further rows the ditto text.
    const char* const ditto = " 〃　　　　　　　　　　";
    struct Slot {
        bool three;
        int size;
        int count;
    };
    const Slot slots[] = {{false, d.Tr1SizeA, d.Tr1SuA}, {false, d.Tr1SizeB, d.Tr1SuB},
                          {false, d.Tr1SizeC, d.Tr1SuC}, {false, d.Tr1SizeD, d.Tr1SuD},
                          {true, d.Tr3SizeA, d.Tr3SuA},  {true, d.Tr3SizeB, d.Tr3SuB},
                          {true, d.Tr3SizeC, d.Tr3SuC},  {true, d.Tr3SizeD, d.Tr3SuD}};
    // Records whether the current phase has already shown its kind text. Slots with no count never
    // set it, so the kind goes on the first slot that is actually written.
    bool kind = false;
    topic = false;
    for (std::size_t i = 0; i < std::size(slots); ++i) {
        const Slot& s = slots[i];
        // Slot 4 is the first three-phase slot. Resetting here gives the three-phase group its own
        // kind text even after single-phase rows.
        if (i == 4) kind = false;
        if (s.count <= 0) continue;
        std::string k = ditto;
        if (!kind) {
            if (s.three)
                k = d.TrOil ? "油入Tr   3φ3w 210v　　" : "ﾓｰﾙﾄﾞTr  3φ3w 210v　　";
            else
                k = d.TrOil ? "油入Tr   1φ3w 105/210v" : "ﾓｰﾙﾄﾞTr  1φ3w 105/210v";
            kind = true;
        }
        // Only the first written row carries the topic label. The size is looked up against its
        // own phase's list.
        w.row(kGaiLead, topic ? " " : "・変圧器構成",
              lead() + k + padL(transMei(s.size, s.three ? kTr3SizeLast : kTr1SizeLast), 10) +
                  "　×" + fmtD(s.count, 4) + "台");
        topic = true;
    }

    // Capacitors by size, from the counts of the take-off.
    kind = false;
    topic = false;
    // Capacitor sizes start at 1 and are read from column 10 onward, so size n is in column 9 + n.
    for (int size = 1; size <= kSCSizeLast; ++size) {
        const std::int64_t count = S(SuryoJuhen1, 9 + size);
        if (count <= 0) continue;
        w.row(kGaiLead, kind ? " " : "・ｺﾝﾃﾞﾝｻ･ﾘｱｸﾄﾙ",
              lead() + (kind ? std::string(ditto) : std::string("3φ3w 6,600v　SC･SR(6%)")) +
                  padL(std::to_string(kCapacitorKvar[size]) + "kvar", 10) + "　×" + fmtD(count, 4) +
                  "組");
        // Both flags are set together because the ditto text and the blank topic label start from
        // the same row.
        kind = topic = true;
    }
    w.topicRow("・自動力率調整", d.SCAutoAri ? "有り" : "無し");
    w.blanks(2);
}

void Denki::kansen() {
    w.sectionRow(".幹線 設備", "・電気方式", "電灯　1φ3w 105/210v,　　動力　3φ3w 210v");
    w.topicRow("・布設方式", "CVTｹｰﾌﾞﾙ 吊下げ配線方式,　ｹｰﾌﾞﾙﾗｯｸ配線方式");
    const GridData& g = p.MutiMOGrid51b;
    topic = false;
    // Row 0 is not read, and rows that are not dwellings are skipped, so only dwelling types are
    // listed.
    for (int i = 1; i < g.rowCount(); ++i) {
        const std::string label = dwellingLabel(g.cell(G51b_Madori, i), true);
        if (label.empty()) continue;
        const std::string amp = padR(g.cell(G51b_Amp, i), 14);
        const std::string night = fmtF1(cellReal(g.cell(G51b_Sinya, i)), 4) + "kw";
        // The first dwelling row spells out the maximum and night-power labels, and later rows
        // replace them with ditto marks.
        const std::string text = topic ? label + "　 〃  " + amp + "　　  〃     " + night
                                       : label + "　最大 " + amp + "　　深夜電力 " + night;
        w.row(kGaiLead, topic ? " " : "・住戸電気容量", lead() + text);
        topic = true;
    }
    w.blanks(2);
}

void Denki::dou() {
    // The threshold is held in extended precision: a total stored as the double nearest 0.1 passes.
    if (!(static_cast<long double>(d.DouYouryou) > 0.1L)) {
        // A housing outline with no power load writes nothing for the section.
        if (office)
            w.blanks(2);  // an office outline writes the power section's blank rows in any case
        return;
    }
    section = topic = false;
    const GridData& g = p.MutiMOGrid54;
    for (int i = 1; i < g.rowCount(); ++i) {
        // The count is read strictly, so a unit text such as "3台" counts as 0 and its row is left
        // out.
        const std::int32_t units = strictIntDef(g.cell(G54_Su, i), 0);
        if (units <= 0) continue;
        const std::string text = padR(trimBlanks(g.cell(G54_Mei, i)), 20) +
                                 fmtF1(cellReal(g.cell(G54_KW, i)), 5) + "kw　×" + fmtD(units, 4) +
                                 "　＝ " + fmtF1(cellReal(g.cell(G54_KWKei, i)), 5) + "kw";
        // The first load row carries the section heading, through sectionText.
        w.row(section ? std::string(kGaiLead) : w.sectionText(".動力 設備"),
              topic ? " " : "・動力負荷", lead() + text);
        section = topic = true;
    }
    // The total row; when no load row was listed it carries the section's heading itself, so the
    // section is never without its number.
    w.row(section ? std::string(kGaiLead) : w.sectionText(".動力 設備"), kGaiLead,
          std::string(kGaiNext) + "　　　　動力負荷合計　　　" + fmtF1(d.DouYouryou, 5) + "kw");
    // Every section headed through sectionText is followed by exactly one increment of w.n. Here
    // it comes after the total row, whether or not load rows were listed.
    ++w.n;
    w.blanks(2);
}

// ---- lighting and outlets, telephone, television
// -------------------------------------------------

void Denki::dento() {
    // The topic label stands alone on the heading row, and the fixture rows follow with the
    // dwelling label in the topic column.
    w.row(w.sectionText(".電灯ｺﾝｾﾝﾄ 設備"), "・住戸器具類", " ");
    // The heading came through sectionText, so w.n is advanced here.
    ++w.n;
    const GridData& g = p.MutiMOGrid51;
    const std::string ten(10, ' ');
    for (int i = 1; i < g.rowCount(); ++i) {
        const std::string label = dwellingLabel(g.cell(0, i), false);
        if (label.empty()) continue;
        // Four slots; an empty slot is a filler of the same width, so the slots line up.
        auto slot = [&](int col, const char* room, const char* filler) {
            // An empty slot writes its filler in place of the room label, ten blanks for the name
            // and one for the closing bracket.
            if (cellInt(g.cell(col, i)) < 1) return std::string(filler) + ten + " ";
            return std::string(room) + padR(fixtureName(g.cell(col, i)), 10) + ")";
        };
        std::string text = slot(2, "居間(", "　　 ") + slot(3, "　食堂(", "　　　 ") +
                           slot(4, "　洋室(", "　　　 ");
        // The Japanese-room slot needs both column 5 and column 6 to be at least 1, but its name
        // is taken from column 5 only.
        if (cellInt(g.cell(5, i)) < 1 || cellInt(g.cell(6, i)) < 1)
            text += "　　　 " + ten;
        else
            text += "　和室(" + padR(fixtureName(g.cell(5, i)), 10) + ")";
        w.row(kGaiLead, "　　　　　" + label, kGaiFirst + text);
    }
    w.blank();

    // Common and outdoor fixtures: the first-floor row of MutiMOGrid53 only.
    const GridData& f = p.MutiMOGrid53;
    // A floor text whose prefix position is 1 in the floor list is "1F".
    auto firstFloor = [&](int i) { return prefixPos(f.cell(0, i), "1F2F3F4F5F6F7F8F") == 1; };
    topic = false;
    // All common-fixture rows are written before any outdoor row, so with several first-floor rows
    // the two kinds do not alternate.
    for (int i = 1; i < f.rowCount(); ++i) {
        if (!firstFloor(i)) continue;
        w.row(kGaiLead, "・共用器具類",
              lead() + ("ﾎｰﾙ等(" + padR(fixtureName(f.cell(1, i)), 12) + ")、廊下等(" +
                        padR(fixtureName(f.cell(3, i)), 12) + ")"));
        topic = true;
    }
    for (int i = 1; i < f.rowCount(); ++i) {
        if (!firstFloor(i)) continue;
        w.nextRow(kGaiLead, "外灯(" + padR(fixtureName(f.cell(5, i)), 12) + ")、庭園灯(" +
                                padR(fixtureName(f.cell(7, i)), 12) + ")");
    }
    w.blanks(2);
}

void Denki::tel() {
    // Without telephone piping, the section and its board row are both left out.
    if (!d.CkTel) return;
    section = topic = false;
    const GridData& g = p.MutiMOGrid51b;
    for (int i = 1; i < g.rowCount(); ++i) {
        const std::string label = dwellingLabel(g.cell(G51b_Madori, i), true);
        const std::int32_t count = cellInt(g.cell(G51b_TEL, i));
        if (count <= 0 || label.empty()) continue;
        // Only the row that placed the heading advances w.n.
        const bool first = !section;
        w.row(section ? std::string(kGaiLead) : w.sectionText(".電話配管 設備"),
              topic ? " " : "・TELｱｳﾄﾚｯﾄ", lead() + label + fmtD(count, 4) + " [ヶ/住戸]");
        if (first) ++w.n;
        section = topic = true;
    }
    // The main terminal board, also when no outlet row was written.
    std::int64_t lines = 0;
    const std::int64_t board = S(SuryoTel1, 0);
    static const int kLines[] = {20, 40, 60, 100, 200, 400, 800, 1500};
    // Board codes 8491..8498 map in order to the line spaces. For example, 8494 gives 100. Any
    // other code writes 0 lines.
    if (board >= 8491 && board <= 8498) lines = kLines[board - 8491];
    w.topicRow("・TEL主端子盤", "MDF " + fmtN0(lines, 6) + " [回線ｽﾍﾟｰｽ]  ×" +
                                    fmtD(S(SuryoTel1, 1), 3) + " 面" +
                                    "  (中間端子盤は､各階に設置)");
    w.blanks(2);
}

void Denki::tv() {
    // Without television, the section and its blank rows are left out.
    if (!d.CkTV) return;
    topic = false;
    w.sectionRow(".ﾃﾚﾋﾞ共聴 設備", "・受信方式",
                 pick({"アンテナ受信", "ＣＡＴＶ受信"}, d.TVJusin, "  "));
    // The antenna rows appear only when antennas are shown, and each kind is written only when it
    // is selected.
    if (d.AntVis) {
        if (d.AntVU) {
            w.nextRow(kGaiLead, "VHFｱﾝﾃﾅ　12EL SUS (自立型ｱﾝﾃﾅﾏｽﾄ)");
            w.nextRow(kGaiLead, "UHFｱﾝﾃﾅ　20EL SUS ");
        }
        if (d.AntBS) w.nextRow(kGaiLead, "BSｱﾝﾃﾅ 　750φ　　(自立型ｱﾝﾃﾅﾏｽﾄ)");
        if (d.AntCS) w.nextRow(kGaiLead, "CSｱﾝﾃﾅ 　750φ　　(自立型ｱﾝﾃﾅﾏｽﾄ)");
    }
    if (S(SuryoTV, 6) > 0)
        w.topicRow("・ﾌﾞｰｽﾀｱﾝﾌﾟ", std::string(office ? "30db" : "40db") +
                                      " (CS･BS･UHF･VHF･FM 対応) × " + dec(S(SuryoTV, 6)) + " 台");
    // An office writes the TV unit count and area and stops, so the per-dwelling outlet rows are
    // never read for it.
    if (office) {
        w.topicRow("・TVﾕﾆｯﾄ仕様",
                   "TVﾕﾆｯﾄ数" + fmtN0(d.TVsu, 5) + " 個  (" + fmtN0(d.TVsuP, 5) + "[㎡/個])");
        w.blanks(2);
        return;
    }
    const GridData& g = p.MutiMOGrid51b;
    // Only dwelling rows with an outlet count are listed, one per type.
    for (int i = 1; i < g.rowCount(); ++i) {
        const std::string label = dwellingLabel(g.cell(G51b_Madori, i), true);
        const std::int32_t count = cellInt(g.cell(G51b_TV, i));
        if (count <= 0 || label.empty()) continue;
        w.row(kGaiLead, topic ? " " : "・TVｱｳﾄﾚｯﾄ", lead() + label + fmtD(count, 4) + " [ヶ/住戸]");
        topic = true;
    }
    w.blanks(2);
}

// ---- intercom, fire alarm, emergency alarm, lightning protection
// ---------------------------------

// The intercom unit texts; an office outline names offices where a housing one names dwellings.
std::string ihoneText(std::int64_t code, bool office) {
    const std::string talk = office ? "事務所通話機能" : "住戸通話機能";
    // Each take-off code has its own fixed text, and the same code gives different texts only
    // where `office` is used. An unknown code gives a single blank.
    switch (code) {
        case 8521:
            return "ｵｰﾄﾛｯｸ機能, " + talk + "  (ｽﾃﾝﾚｽﾍｱｰﾗｲﾝ)";
        case 8522:
            return "ｵｰﾄﾛｯｸ機能, " + talk + "  (ﾌﾞﾗｳﾝ色)";
        case 8523:
            return "ｵｰﾄﾛｯｸ機能, ﾓﾉｸﾛTVｶﾒﾗ機能, " + talk + "  (ﾌﾞﾗｳﾝ色)";
        case 8524:
            return "ｵｰﾄﾛｯｸ機能, ｶﾗｰTVｶﾒﾗ機能, " + talk + "  (ﾒﾀﾙﾌﾞﾗｳﾝ色)";
        case 8531:
        case 8532:
            return office ? "各事務所 警報表示" : "各住戸警報表示";
        case 8551:
            return "ｵｰﾄﾛｯｸ解錠釦, 露出型";
        case 8552:
            return "ｵｰﾄﾛｯｸ解錠釦, 非常押釦, ｶﾞｽ漏れ警報, 露出型";
        case 8553:
        case 8554:
            return "ｵｰﾄﾛｯｸ解錠釦, 非常押釦, ｶﾞｽ漏れ警報, 埋込型";
        case 8592:
            return "非常押釦, 露出型";
        case 8595:
            return "非常押釦, ﾓﾉｸﾛTVﾓﾆﾀｰ付, 露出型";
        case 8561:
            return "ﾃﾚﾋﾞﾓﾆﾀｰﾕﾆｯｯﾄ (ﾓﾉｸﾛ)";
        case 8562:
            return "ﾃﾚﾋﾞﾓﾆﾀｰﾕﾆｯｯﾄ (ｶﾗｰ)";
        case 8541:
            return "警報ﾗﾝﾌﾟ付, 小型埋込型";
        case 8542:
            return "警報ﾗﾝﾌﾟ付, 大型埋込型";
        case 8591:
            return "警報ﾗﾝﾌﾟ付, 露出型";
        case 8594:
            return "警報ﾗﾝﾌﾟ付, TVｶﾒﾗ付(ﾓﾉｸﾛ), 露出型";
        default:
            return " ";
    }
}

void Denki::ihone() {
    // Both the intercom check and a system kind above 0 are needed.
    if (!d.CkIhone || d.Ihon <= 0) return;
    w.sectionRow(".ｲﾝﾀｰﾎﾝ 設備", "・ｲﾝﾀｰﾎﾝ方式",
                 pick({"", "集合ｲﾝﾀｰﾎﾝ", "戸別ｲﾝﾀｰﾎﾝ"}, d.Ihon, "  "));
    struct Unit {
        int col;
        const char* topic;  // nullptr: a continuation of the row above
    };
    // Columns are written in this order, not in column order. Column 6 has no topic of its own and
    // continues whichever unit row was written before it, which is the master unit row or, without
    // one, the one above that.
    const Unit units[] = {{1, "・集合玄関機"},
                          {2, "・管理室親機"},
                          {4, office ? "・事務所親機" : "・住戸親機"},
                          {6, nullptr},
                          {3, office ? "・事務所ﾄﾞｱﾎﾝ" : "・住戸ﾄﾞｱﾎﾝ"}};
    for (const Unit& u : units) {
        const std::int64_t code = S(SuryoIhone, u.col);
        // A column without a code writes no row.
        if (code <= 0) continue;
        if (u.topic)
            w.topicRow(u.topic, ihoneText(code, office));
        else
            w.nextRow(kGaiLead, ihoneText(code, office));
    }
    w.blanks(2);
}

void Denki::kasai() {
    if (!d.CkKasai) return;
    // KahoJuki is the index into this list, where 0 means no panel.
    w.sectionRow(".自動火災報知", "・自火報受信盤",
                 pick({"　なし", "P型 2級   1L 壁掛型", "P型 2級   3L 壁掛型",
                       "P型 2級   5L 壁掛型", "P型 1級  10L 壁掛型", "P型 1級  20L 壁掛型",
                       "P型 1級  30L 壁掛型", "P型 1級  40L 壁掛型", "P型 1級  50L 壁掛型",
                       "P型 1級  60L 自立型", "P型 1級  70L 自立型", "P型 1級  80L 自立型",
                       "P型 1級  90L 自立型", "P型 1級 100L 自立型", "P型 1級 110L 自立型",
                       "P型 1級 120L 自立型", "P型 1級 130L 自立型"},
                      d.KahoJuki, "  "));
    // The general panel row appears only when there is at least one panel.
    if (d.SogoSu > 0) w.topicRow("・総合盤", dec(d.SogoSu) + "面");
    w.topicRow("・主要感知器",
               std::string("差動式ｽﾎﾟｯﾄ感知器 2種 (") + (d.KaUme > 0 ? "埋込型" : "露出型") + ")");
    w.blanks(2);
}

void Denki::keiho() {
    // This section is controlled by its own visibility flag rather than a check flag.
    if (!d.KeVis) return;
    w.sectionRow(".非常警報 設備", "・非常警報操作盤",
                 pick({"　なし", "   1L 壁掛型", "   3L 壁掛型", "   5L 壁掛型", "  10L 壁掛型"},
                      d.KeihoKind, "  "));
    if (d.KeihoMen > 0) w.topicRow("・非常警報盤", dec(d.KeihoMen) + "面");
    w.blanks(2);
}

void Denki::hirai() {
    if (!d.CkHirai) return;
    section = topic = false;
    struct Rods {
        int count;
        const char* lead;
        std::string pole;
        std::string material;
    };
    // Freestanding rods are written before wall-mounted ones. The pole length and the material are
    // chosen by each kind's own settings.
    const Rods rods[] = {
        {d.JiRiSu, "自立型　",
         pick({"有効 5 m  (実長 5m)", "有効 6 m  (実長 6m)", "有効 7 m  (実長 7m)",
               "有効 8 m  (実長 8m)"},
              d.JPol, ""),
         pick({"鋼管 (STK)"}, d.JZai, "")},
        {d.SokuSu, "側壁型　",
         pick({"有効 4.5 m  (実長 6.5m)", "有効 5.5 m  (実長 7.5m)", "有効 6.5 m  (実長 8.5m)",
               "有効 8 m  (実長 10m)"},
              d.SPol, ""),
         pick({"鋼管 (STK)"}, d.SZai, "")},
    };
    for (const Rods& r : rods) {
        // A kind with no rods writes no row.
        if (r.count <= 0) continue;
        const bool first = !section;
        w.row(section ? std::string(kGaiLead) : w.sectionText(".避雷針 設備"),
              topic ? "　" : "・避雷針",
              kGaiFirst + (r.lead + padR(r.pole, 24) + padL(r.material, 12) + "　×" +
                           fmtD(r.count, 4) + "基"));
        // Only the row that placed the heading advances w.n.
        if (first) ++w.n;
        section = topic = true;
    }
    // An office outline numbers the section in any case; without rods its first row then carries
    // the heading, so that the number is not left without a section.
    const bool heading = office && !section;
    // The ridge conductor and earth plate rows are written whenever the section is checked, even
    // without rods.
    w.row(heading ? w.sectionText(".避雷針 設備") : std::string(kGaiLead), "・棟上げ導体",
          kGaiFirst + fmtD(d.MuNe, 4) + " [m]");
    // The office row that took the heading advances w.n, just as a rod row would have.
    if (heading) ++w.n;
    w.topicRow("・接地銅板", fmtD(d.DoBan, 4) + " [ヶ所]");
    w.blanks(2);
}

// ---- office sections
// ------------------------------------------------------------------------------

void Denki::hikiJim() {
    // The office entrance has its own list of methods, chosen by HikiHou2 rather than HikiHou.
    w.sectionRow(".電力引込 設備", "・引込方法",
                 pick({"建物外壁面に､低圧架空引込み", "電柱で受け､地中埋設で引込み",
                       "配電塔を設け､地中埋設引込み"},
                      d.HikiHou2));
    // Unlike the housing entrance, the office entrance writes no duct row. The handholes for ducts
    // (column 13) and for the distribution tower (column 14) are appended to the cable row
    // instead.
    if (S(SuryoHiki, 6) > 0) {
        const std::string cable = cableText(S(SuryoHiki, 5));
        std::string text =
            cable.empty() ? std::string(" ") : cable + fmtD(S(SuryoHiki, 6), 3) + "m";
        if (S(SuryoHiki, 13) > 0) text += "　H.H(管路用)×" + dec(S(SuryoHiki, 13)) + "基";
        if (S(SuryoHiki, 14) > 0) text += "　H.H(配電塔用)×" + dec(S(SuryoHiki, 14)) + "基";
        w.topicRow("・引込長さ", text);
    }
    // The conduit row marks that spare piping is included.
    if (S(SuryoHiki, 1) + S(SuryoHiki, 2) >= 1)
        w.nextRow(kGaiLead,
                  conduitText(S(SuryoHiki, 0), S(SuryoHiki, 1), S(SuryoHiki, 2), " (ﾖﾋﾞ配管含む)"));
    w.blanks(2);
}

// The office trunk section has only fixed texts and reads no grid.
void Denki::kansenJim() {
    w.sectionRow(".幹線 設備", "・電気方式", "電灯　1φ3w 105/210v,　　動力　3φ3w 210v");
    w.topicRow("・布設方式", "CVTｹｰﾌﾞﾙ, CVｹｰﾌﾞﾙの ｹｰﾌﾞﾙﾗｯｸ配線方式とする。");
    w.blanks(2);
}

void Denki::dentoJim() {
    w.sectionRow(".電灯ｺﾝｾﾝﾄ 設備", "・配線方法",
                 "各階専用分電盤から、照明器具･ｺﾝｾﾝﾄ等に電源を供給する｡");
    w.nextRow(kGaiLead, "二重天井内はｹｰﾌﾞﾙころがし配線とし､他は配管配線とする。");
    w.nextRow(kGaiLead, "また､照明器具等の点滅は､ﾛｰｶﾙでの一般ｽｲｯﾁ操作とする。");
    // The per-floor lighting table is listed only when the take-off counted lighting in this
    // column.
    if (S(SuryoLight4, 20) > 0) {
        w.nextRow("・各階照明", std::string(19, ' ') + " 【設定 照度】　 " + " 【  照明器具  】");
        const GridData& g = p.MutiMOGrid52;
        for (int i = 1; i < g.rowCount(); ++i) {
            // Reset for each grid row, so the first group of each floor carries the floor label
            // from column 0.
            topic = false;
            // Each grid row holds three room groups of six columns: name, room count, measuring
            // plane, illuminance, fixture cell and fixture count.
            for (int b : {1, 7, 13}) {
                // A group with no room name is skipped, along with all of its columns.
                if (g.cell(b, i).empty()) continue;
                const std::string text =
                    padR(g.cell(b, i), 8) + "×" + fmtD(cellInt(g.cell(b + 1, i)), 3) + "室　   " +
                    fmtN0(cellInt(g.cell(b + 3, i)), 5) + " [Lx]" +
                    (cellInt(g.cell(b + 2, i)) == 1 ? "(机上)    " : "(床面)    ") +
                    padR(fixtureName(g.cell(b + 4, i)), 18) + "×" +
                    fmtD(cellInt(g.cell(b + 5, i)), 5) + " [台]";
                if (!topic)
                    w.row(kGaiLead, "　　　　　" + g.cell(0, i), kGaiFirst + text);
                else
                    w.nextRow(kGaiLead, text);
                topic = true;
            }
        }
        w.blank();
    }
    // Common and outdoor fixtures: the first-floor rows of MutiMOGrid53 only.
    const GridData& f = p.MutiMOGrid53;
    // A floor text whose first two bytes are "1F" counts as the first floor.
    auto firstFloor = [&](int i) { return leadBytes(f.cell(0, i), 2) == "1F"; };
    for (int i = 1; i < f.rowCount(); ++i)
        if (firstFloor(i))
            w.topicRow("・共用器具類", "ﾎｰﾙ･廊下･ﾄｲﾚ等(" + padR(fixtureName(f.cell(1, i)), 12) +
                                           ")、倉庫･他(" + padR(fixtureName(f.cell(3, i)), 12) +
                                           ")");
    for (int i = 1; i < f.rowCount(); ++i)
        if (firstFloor(i))
            w.nextRow(kGaiLead, "外灯(" + padR(fixtureName(f.cell(5, i)), 12) + ")、庭園灯(" +
                                    padR(fixtureName(f.cell(7, i)), 12) + ")");
    // Column 18 holds the number of floor outlets, and column 19 their kind code. An unknown code
    // leaves a blank in front of the count.
    if (S(SuryoDento3, 18) > 0) {
        std::string outlet = " ";
        switch (S(SuryoDento3, 19)) {
            case 7301:
                outlet = "ｱｯﾌﾟｺﾝｾﾝﾄ 2P15A×1 E付(抜止)";
                break;
            case 7302:
                outlet = "ﾌﾛｱｺﾝｾﾝﾄ(収納ﾀｲﾌﾟ) 2P15A×1 E付(抜止)";
                break;
            case 7311:
                outlet = "OAｺﾝｾﾝﾄ(収納ﾀｲﾌﾟ) 2P15A×1 E付(抜止)";
                break;
            case 7315:
                outlet = "OAｺﾝｾﾝﾄ(収納ﾀｲﾌﾟ) 2P15A×1 E付(抜止)･(TEL MJ)";
                break;
            default:
                break;
        }
        w.topicRow("・ﾌﾛｱｰｺﾝｾﾝﾄ", outlet + " × " + fmtN0(S(SuryoDento3, 18), 5) + " 組");
    }
    w.blanks(2);
}

// The count line of the outlets: type, number, floor area per outlet.
std::string outletCount(const std::string& type, std::int64_t count, std::int64_t areaPer) {
    // For example, a type, 40 outlets and 25 for the area give the type, then 40 and 25
    // right-aligned in five characters.
    return type + fmtN0(count, 5) + " 個  (" + fmtN0(areaPer, 5) + "[㎡/個])";
}

void Denki::telJim() {
    // The board row is also the office section's heading, so without a telephone nothing is
    // written.
    if (!d.CkTel) return;
    std::int64_t lines = 0;
    static const int kLines[] = {20, 40, 60, 100, 200, 400, 800, 1500};
    const std::int64_t board = S(SuryoTel1, 0);
    if (board >= 8491 && board <= 8498) lines = kLines[board - 8491];
    w.sectionRow(".電話配管 設備", "・TEL主端子盤",
                 "MDF " + fmtN0(lines, 6) + " [回線ｽﾍﾟｰｽ]  ×" + fmtD(S(SuryoTel1, 1), 3) + " 面" +
                     "  (中間端子盤は､各階に設置)");
    std::string scope, count;
    // TelCon 0 is for wall outlets, 1 for floor outlets and 2 for an OA floor. Any other value
    // leaves both texts empty, but both rows are still written.
    switch (d.TelCon) {
        case 0:
            scope = "床ｱｳﾄﾚｯﾄの設置は無し｡(一般 壁付ﾀｲﾌﾟのみ)";
            count = outletCount("壁ｱｳﾄﾚｯﾄ数", d.TELsu0, d.TsuP0);
            break;
        case 1:
            scope = "床ｱｳﾄﾚｯﾄの設置及びヨビ線工事までをする｡ (床に埋込むﾀｲﾌﾟ)";
            count = outletCount(d.FLRSiyo != 0 ? "ﾌﾛｱｺﾝｾﾝﾄ式(収納ﾀｲﾌﾟ)" : "ｱｯﾌﾟｺﾝｾﾝﾄ式(ｱﾙﾐ合金)",
                                d.TELsu1, d.TsuP1);
            break;
        case 2:
            scope = pick({"OAﾌﾛｱ対応 (ｱｳﾄﾚｯﾄの設置は別途工事｡ 端子盤の取付けまでとする｡)",
                          "OAﾌﾛｱ対応 (ｱｳﾄﾚｯﾄの納品までとする｡ <取付けは別途工事>)",
                          "OAﾌﾛｱ対応 (ｱｳﾄﾚｯﾄの設置及びヨビ線配線工事までとする｡)"},
                         d.OAHani, "");
            // Scope 0 writes the count with no outlet type. Any scope other than 0, 1 or 2 leaves
            // the count empty.
            if (d.OAHani == 0)
                count = outletCount("", d.TELsu2, d.TsuP2);
            else if (d.OAHani == 1 || d.OAHani == 2)
                count = outletCount(d.OASiyo != 0 ? "TELｱｳﾄﾚｯﾄ" : "電話･ｺﾝｾﾝﾄ 一体型", d.TELsu2,
                                    d.TsuP2);
            break;
        default:
            break;
    }
    w.topicRow("・TELｱｳﾄﾚｯﾄ仕様", scope);
    w.nextRow(kGaiLead, count);
    w.blanks(2);
}

void Denki::lanJim() {
    // LAN needs its check, a TelCon above 0, and, when the OA option is shown, a scope of at least
    // 1.
    if (!d.CkLAN || d.TelCon <= 0 || (d.OAVis && d.OAHani < 1)) return;
    std::string itemText, count;
    if (d.TelCon == 1) {
        itemText = "床LAN MJの設置及び配線工事をする｡ (床に埋込むﾀｲﾌﾟ)";
        count = outletCount(d.FLRSiyo != 0 ? "ﾌﾛｱｺﾝｾﾝﾄ式(収納ﾀｲﾌﾟ)" : "ｱｯﾌﾟｺﾝｾﾝﾄ式(ｱﾙﾐ合金)",
                            d.LANsu1, d.LsuP1);
    } else if (d.TelCon == 2 && (d.OAHani == 1 || d.OAHani == 2)) {
        itemText = d.OAHani == 1 ? "OAﾌﾛｱ対応 (LAN MJの器具納品までとする｡ <取付けは別途工事>)"
                                 : "OAﾌﾛｱ対応 (LAN MJの設置及び配線工事までとする｡)";
        count =
            outletCount(d.OASiyo != 0 ? "LAN MJ ﾕﾆｯﾄ" : "LAN･TEL･ｺﾝｾﾝﾄ 複合型", d.LANsu2, d.LsuP2);
    }
    w.sectionRow(".LAN配線 設備", "・LAN MJ 仕様", itemText);
    w.nextRow(kGaiLead, count);
    // The category row is written for every LAN section.
    w.topicRow("・ｶﾃｺﾞﾘｰ", "ｶﾃｺﾞﾘｰ5 ｸﾗｽ対応とする｡");
    w.blanks(2);
}

}  // namespace

// The order of the calls sets the order and numbering of the housing sections.
GridData BuildGaiyoDenki(const Project& p, const GridData& previous) {
    // Works on a copy, so the previous grid is left unchanged. The copy is returned once every
    // section is written.
    GridData g = previous;
    OutlineWriter w(g, kBannerDenki);
    // Without a fourth value, office stays false, which selects the housing texts.
    Denki e{p, p.DenkiRec, w};
    e.hiki();
    e.juhen();
    e.kansen();
    e.dou();
    e.dento();
    e.tel();
    e.tv();
    e.ihone();
    e.kasai();
    e.keiho();
    e.hirai();
    return g;
}

GridData BuildGaiyoDenkiJim(const Project& p, const GridData& previous) {
    GridData g = previous;
    OutlineWriter w(g, kBannerDenki);
    // The fourth value sets office. The office build swaps in its own entrance, trunk, lighting
    // and telephone sections, keeps the shared ones, and adds LAN last.
    Denki e{p, p.DenkiRec, w, true};
    e.hikiJim();
    e.juhen();
    e.kansenJim();
    e.dou();
    e.dentoJim();
    e.telJim();
    e.tv();
    e.ihone();
    e.kasai();
    e.keiho();
    e.hirai();
    e.lanJim();
    return g;
}

bool MakeGaiyoDenkiJim(Project& p, TDM1& dm, UserInterface& ui) {
    // The composed grid replaces MutiMOGridGai3. The lambda reads that same grid as its previous
    // contents.
    return runComposition(
        p.MutiMOGridGai3, dm, Discipline::Electrical,
        [&] { return BuildGaiyoDenkiJim(p, p.MutiMOGridGai3); }, "電気設備", ui);
}

bool MakeGaiyoDenki(Project& p, TDM1& dm, UserInterface& ui) {
    // The electrical catalogue is opened and closed around the composition; nothing is read from
    // it.
    return runComposition(
        p.MutiMOGridGai3, dm, Discipline::Electrical,
        [&] { return BuildGaiyoDenki(p, p.MutiMOGridGai3); }, "電気設備", ui);
}

}  // namespace ravelo
