// The air-conditioning outline of a housing project: air conditioning (one row per air conditioner
// of a dwelling or room type) and ventilation (24-hour ventilation, utility ventilation, range
// hoods), from MutiMOGrid41; the totals of SuryoKucho2 decide which section and topic is written.
// The office outline lists the air conditioners and the fans floor by floor (MutiMOGrid44,
// MutiMOGrid42, MutiMOGrid43).
#include <cstdint>
#include <string>

#include "core/model/project.h"
#include "core/outline/gaiyo.h"
#include "core/tables/data_module.h"
#include "core/text/cp932.h"

namespace ravelo {

std::string GetJukoMei(const std::string& typeText) {
    static const char* const kNames[] = {"5LDK　　", "4LDK　　", "3LDK　　", "2LDK　　",
                                         "1LDK　　", "1K　　　", "管理室　", "集会室　",
                                         "事務所　", "店　舗　"};
    const int pos = prefixPos(typeText, "5L4L3L2L1L1K管集事店");
    if (pos < 1 || pos > 19 || pos % 2 == 0) return {};
    return kNames[(pos - 1) / 2];
}

namespace {

// The kind names of the item columns. A code outside a column's table gets blanks of the width of
// that column's names, so that the rest of its row stays in line.
std::string acKind(std::int32_t c) {
    if (c >= 9311 && c <= 9313) return "ﾙｰﾑｴｱｺﾝ ";
    if (c >= 9314 && c <= 9316) return "ｴｱｺﾝ　  ";
    if (c == 9317) return "ﾏﾙﾁｴｱｺﾝ ";
    return std::string(8, ' ');
}

std::string kanki24Kind(std::int32_t c) {
    if (c == 9121) return padR("廊下に24h空調換気( 90m3/h)設置､各室にSAを供給する", 52);
    return std::string(52, ' ');  // 9122 to 9124 and any other code
}

std::string kankiKind(std::int32_t c) {
    if ((c >= 9101 && c <= 9104) || c == 9111 || c == 9112 || c == 9114 || c == 9115)
        return "天井換気扇  ";
    if ((c >= 9105 && c <= 9108) || c == 9113) return "ﾊﾞｽ乾燥換気 ";
    if (c == 9116) return "空調換気扇  ";
    return std::string(12, ' ');
}

std::string hoodKind(std::int32_t c) {
    if (c == 9205) return padR("別途 建築工事(排気専用ﾀｲﾌﾟ)　　　　", 52);
    if (c == 9206) return padR("別途 建築工事(同時給排ﾀｲﾌﾟ)　　　　", 52);
    if (c == 9211 || c == 9212) return "ﾚﾝｼﾞﾌｰﾄﾞﾌｧﾝ ";
    if (c == 9213) return "天井換気扇  ";
    return std::string(12, ' ');
}

struct Kucho {
    const Project& p;
    const OutlineCatalogue& cat;
    OutlineWriter& w;
    const GridData& g = p.MutiMOGrid41;
    bool section = false;
    bool topic = false;

    std::int64_t S(int col) const { return p.SuryoTbl[SuryoKucho2][static_cast<std::size_t>(col)]; }

    // A row of a topic: the section row when the section has none yet, the topic row when the
    // topic has none yet, else a continuation row.
    void item(const char* sectionName, const char* topicText, const std::string& label) {
        std::string c0 = section ? std::string(kGaiLead) : w.sectionText(sectionName);
        const bool first = !section;
        w.row(std::move(c0), topic ? " " : topicText, (topic ? kGaiNext : kGaiFirst) + label);
        if (first) ++w.n;
        section = topic = true;
    }

    void aircon();
    void ventilation();
};

void Kucho::aircon() {
    if (S(18) <= 0) return;
    section = topic = false;
    for (int i = 1; i < g.rowCount(); ++i) {
        std::int32_t code = cellCode(g.cell(G41_AC1, i));
        if (code > 0)
            item(".冷暖房 設備", "・各居室 機器",
                 GetJukoMei(g.cell(G41_Madori, i)) + acKind(code) + padR(catSiyo2(cat, code), 44) +
                     fmtD(cellInt(g.cell(G41_AC1Su, i)), 4) + " [台]");
        // The other-room unit: a ditto mark in place of the type, never the section or topic row.
        code = cellCode(g.cell(G41_AC2, i));
        if (code > 0)
            w.nextRow(kGaiLead, "　〃　　" + acKind(code) + padR(catSiyo2(cat, code), 44) +
                                    fmtD(cellInt(g.cell(G41_AC2Su, i)), 4) + " [台]");
    }
    w.blanks(2);
}

void Kucho::ventilation() {
    section = false;
    const std::int64_t t = S(10) + S(11) + S(12) + S(13);
    const char* const name = ".換気 設備";

    topic = false;
    if (t > 0) {
        for (int i = 1; i < g.rowCount(); ++i) {
            const std::string& cell = g.cell(G41_Kanki24, i);
            if (cellInt(cell) <= 0) continue;
            item(name, "・24時間換気",
                 GetJukoMei(g.cell(G41_Madori, i)) + kanki24Kind(cellCode(cell)) +
                     fmtD(cellInt(g.cell(G41_Kosu, i)), 4) + " [組]");
        }
        w.blank();
    }

    topic = false;
    if (S(19) - t > 0) {
        for (int i = 1; i < g.rowCount(); ++i) {
            const std::string& cell = g.cell(G41_Kanki, i);
            if (cellInt(cell) <= 0) continue;
            const std::int32_t code = cellCode(cell);
            item(name, "・ﾕｰﾃｨﾘﾃｨ換気",
                 GetJukoMei(g.cell(G41_Madori, i)) + kankiKind(code) +
                     padR(catSiyo2(cat, code), 40) + fmtD(cellInt(g.cell(G41_Kosu, i)), 4) +
                     " [組]");
        }
        w.blank();
    }

    topic = false;
    if (S(20) > 0) {
        for (int i = 1; i < g.rowCount(); ++i) {
            const std::string& cell = g.cell(G41_Hood, i);
            if (cellInt(cell) <= 0) continue;
            const std::int32_t code = cellCode(cell);
            const std::string sets = fmtD(cellInt(g.cell(G41_Kosu, i)), 4) + " [組]";
            std::string label = GetJukoMei(g.cell(G41_Madori, i)) + hoodKind(code);
            // The range hoods of the building works have no catalogue text; every other hood is
            // listed with its catalogue text and its sets.
            if (code == 9205 || code == 9206)
                label += sets;
            else
                label += padR(catSiyo2(cat, code), 40) + sets;
            item(name, "・ﾚﾝｼﾞﾌｰﾄﾞﾌｧﾝ", label);
        }
        w.blanks(2);
    }
}

// ---- office ------------------------------------------------------------------------------------

// The model name of a catalogue cell: the text after its first five characters (the code and the
// blank); empty for a shorter text.
std::string modelName(const std::string& cell) {
    const std::string head = firstChars(cell, 5);
    return charCount(cell) <= 5 ? std::string() : cell.substr(head.size());
}

struct KuchoJim {
    const Project& p;
    OutlineWriter& w;
    bool firstLine = false;

    // A line of a floor: the first names the floor in column 1.
    void floorLine(const std::string& floor, const std::string& text) {
        if (!firstLine)
            w.row(kGaiLead, "　　　　　" + floor, kGaiFirst + text);
        else
            w.nextRow(kGaiLead, text);
        firstLine = true;
    }

    // A ventilation line: name, rooms, airflow per room, fan model and number.
    static std::string ventLine(const std::string& name, std::int32_t rooms, std::int32_t airflow,
                                const std::string& model, std::int32_t fans) {
        return padR(name, 8) + "×" + fmtD(rooms, 3) + "室　   " + fmtN0(airflow, 5) +
               " [m3/h･室]　    " + padR(modelName(model), 18) + "×" + fmtD(fans, 3) + " [台]";
    }
    static std::string otherLine(const char* label, const std::string& model, std::int32_t fans) {
        return padR(label, 10) + std::string(10, ' ') + std::string(21, ' ') +
               padR(modelName(model), 18) + "×" + fmtD(fans, 3) + " [台]";
    }

    void aircon() {
        if (p.SuryoTbl[SuryoKucho2][18] <= 0) return;
        w.sectionRow(".冷暖房 設備", "・空調方式",
                     "空冷ﾋｰﾄﾎﾟﾝﾌﾟﾊﾟｯｹｰｼﾞ空調機による個別空調方式とする。");
        w.nextRow("・各階概要",
                  std::string(19, ' ') + " 【単位熱負荷】　 " + "【  空冷HPエアコン  】");
        const GridData& g = p.MutiMOGrid44;
        for (int i = 1; i < g.rowCount(); ++i) {
            firstLine = false;
            for (int b : {1, 6, 11}) {
                if (g.cell(b, i).empty()) continue;
                floorLine(g.cell(0, i), padR(g.cell(b, i), 8) + "×" +
                                            fmtD(cellInt(g.cell(b + 1, i)), 3) + "室　    " +
                                            fmtD(cellInt(g.cell(b + 2, i)), 4) + " [w/㎡]　    " +
                                            padR(modelName(g.cell(b + 3, i)), 18) + "×" +
                                            fmtD(cellInt(g.cell(b + 4, i)), 3) + " [ｾｯﾄ]");
            }
        }
        w.blank();
        w.topicRow("・ﾄﾞﾚﾝ配管材", "白ｶﾞｽ管を使用");
        w.blanks(2);
    }

    void ventilation() {
        if (p.SuryoTbl[SuryoKucho2][19] <= 0) return;
        w.row(w.sectionText(".換気 設備"), "・各階概要",
              kGaiNext + std::string(19, ' ') + " 【換気量/(室)】　　 " + "【  換気機器  】");
        ++w.n;
        const GridData& g = p.MutiMOGrid42;
        const GridData& t = p.MutiMOGrid43;  // the same floors, row for row
        for (int i = 1; i < g.rowCount(); ++i) {
            firstLine = false;
            const std::string& floor = g.cell(0, i);
            for (int b : {1, 6, 11}) {
                if (g.cell(b, i).empty()) continue;
                floorLine(floor, ventLine(g.cell(b, i), cellInt(g.cell(b + 1, i)),
                                          cellInt(g.cell(b + 2, i)), g.cell(b + 3, i),
                                          cellInt(g.cell(b + 4, i))));
            }
            if (cellInt(t.cell(1, i)) > 0)
                floorLine(floor, ventLine("共用便所", cellInt(t.cell(1, i)), cellInt(t.cell(3, i)),
                                          t.cell(4, i), cellInt(t.cell(5, i))));
            if (cellInt(t.cell(7, i)) > 0)
                floorLine(floor, otherLine("その他-1", t.cell(6, i), cellInt(t.cell(7, i))));
            if (cellInt(t.cell(9, i)) > 0)
                floorLine(floor, otherLine("その他-2", t.cell(8, i), cellInt(t.cell(9, i))));
        }
        w.blanks(2);
    }
};

}  // namespace

GridData BuildGaiyoKuchoJim(const Project& p, const GridData& previous) {
    GridData g = previous;
    OutlineWriter w(g, kBannerKucho);
    KuchoJim k{p, w};
    k.aircon();
    k.ventilation();
    return g;
}

bool MakeGaiyoKuchoJim(Project& p, TDM1& dm, UserInterface& ui) {
    // The catalogue is opened and closed around the composition; nothing is read from it.
    return runComposition(
        p.MutiMOGridGai2, dm, Discipline::Mechanical,
        [&] { return BuildGaiyoKuchoJim(p, p.MutiMOGridGai2); }, "空調設備", ui);
}

GridData BuildGaiyoKucho(const Project& p, const GridData& previous, const OutlineCatalogue& cat) {
    GridData g = previous;
    OutlineWriter w(g, kBannerKucho);
    Kucho k{p, cat, w};
    k.aircon();
    k.ventilation();
    return g;
}

bool MakeGaiyoKucho(Project& p, TDM1& dm, UserInterface& ui) {
    return runComposition(
        p.MutiMOGridGai2, dm, Discipline::Mechanical,
        [&] { return BuildGaiyoKucho(p, p.MutiMOGridGai2, outlineCatalogueOf(dm.DSetGazo)); },
        "空調設備", ui);
}

}  // namespace ravelo
