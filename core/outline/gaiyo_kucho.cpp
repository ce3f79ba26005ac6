// The air-conditioning outline of a housing project: air conditioning (one row per air conditioner
// of a dwelling or room type) and ventilation (24-hour ventilation, utility ventilation, range
// hoods), from MutiMOGrid41; the totals of SuryoKucho2 decide which section and topic is written.
#include <cstdint>
#include <string>

#include "core/model/project.h"
#include "core/outline/gaiyo.h"
#include "core/tables/data_module.h"

namespace ravelo {

std::string GetJukoMei(const std::string& typeText) {
    switch (prefixPos(typeText, "5L4L3L2L1L1K管集事店")) {
        case 1: return "5LDK　　";
        case 3: return "4LDK　　";
        case 5: return "3LDK　　";
        case 7: return "2LDK　　";
        case 9: return "1LDK　　";
        case 11: return "1K　　　";
        case 13: return "管理室　";
        case 15: return "集会室　";
        case 17: return "事務所　";
        case 19: return "店　舗　";
        default: return {};
    }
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
    if ((c >= 9101 && c <= 9104) || c == 9111 || c == 9112 || c == 9114 || c == 9115) return "天井換気扇  ";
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
                 GetJukoMei(g.cell(G41_Madori, i)) + kanki24Kind(cellCode(cell)) + fmtD(cellInt(g.cell(G41_Kosu, i)), 4) +
                     " [組]");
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
                 GetJukoMei(g.cell(G41_Madori, i)) + kankiKind(code) + padR(catSiyo2(cat, code), 40) +
                     fmtD(cellInt(g.cell(G41_Kosu, i)), 4) + " [組]");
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
            if (code == 9205 || code == 9206) label += sets;
            else label += padR(catSiyo2(cat, code), 40) + sets;
            item(name, "・ﾚﾝｼﾞﾌｰﾄﾞﾌｧﾝ", label);
        }
        w.blanks(2);
    }
}

}  // namespace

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
        p.MutiMOGridGai2, [&dm] { dm.OpenGazo(1); }, [&dm] { dm.CloseGazo(); },
        [&] { return BuildGaiyoKucho(p, p.MutiMOGridGai2, outlineCatalogueOf(dm.DSetGazo)); }, "空調設備", ui);
}

}  // namespace ravelo
