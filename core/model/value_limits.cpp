#include "core/model/value_limits.h"

#include <algorithm>
#include <climits>

#include "core/model/denki_captions.h"
#include "core/model/project.h"
#include "core/num/format.h"
#include "core/num/parse.h"

namespace ravelo {

namespace {

// The bounds of what the program can store where the rules derive more than is typed: the sums of
// the floors (sixteen floors of up to 999,999 m2) divided by a legal floor area of at least 10 m2,
// the counts proposed from the floor areas, the loads summed from them.
constexpr std::int64_t kAny = INT32_MAX;
constexpr std::int64_t k3 = 999, k4 = 9999, k5 = 99999, k6 = 999999, k7 = 9999999, k8 = 99999999,
                       k9 = 999999999;

using D = TDenkiRec;

// In DenkiValue order. The receiving line-up's counts are proposed from the loads (a transformer
// per 200 kVA of lighting, per 300 kVA of power); the outlets and detectors from the floor areas;
// the per-outlet areas from the legal floor area (at most 30,999 m2) and the outlet counts.
const DenkiValueLimit kDenki[kDenkiValueCount] = {
    {&D::DenKW, tabHiki, "電灯負荷 [kw]", k6, k9, true, true, true},
    {&D::DenWm2, tabHiki, "電灯負荷 [w/m2]", k4, k9, true, false, true},
    {&D::DouKW, tabHiki, "動力 [kw]", k6, k9, true, true, true},
    {&D::DouWm2, tabHiki, "動力 [w/m2]", k4, k9, false, true, true},
    {&D::KeiKW, tabHiki, "合計 [kw]", k7, kAny, false, true, true},
    {&D::QBm, tabHiki, "屋外QB ～ 建物間 [m]", k4, k4, true, true, true},
    {&D::Tr1SuA, tabHiki, "1φTr A の台数", 99, k7, true, true, true},
    {&D::Tr1SuB, tabHiki, "1φTr B の台数", 99, k7, true, true, true},
    {&D::Tr1SuC, tabHiki, "1φTr C の台数", 99, k7, true, true, true},
    {&D::Tr1SuD, tabHiki, "1φTr D の台数", 99, k7, true, true, true},
    {&D::Tr3SuA, tabHiki, "3φTr A の台数", 99, k7, true, true, true},
    {&D::Tr3SuB, tabHiki, "3φTr B の台数", 99, k7, true, true, true},
    {&D::Tr3SuC, tabHiki, "3φTr C の台数", 99, k7, true, true, true},
    {&D::Tr3SuD, tabHiki, "3φTr D の台数", 99, k7, true, true, true},
    {&D::SCSuA, tabHiki, "6kv SC +SR(6%) A の台数", 99, k7, true, true, true},
    {&D::SCSuB, tabHiki, "6kv SC +SR(6%) B の台数", 99, k7, true, true, true},
    {&D::SCSuC, tabHiki, "6kv SC +SR(6%) C の台数", 99, k7, true, true, true},
    // The buried lengths are proposed as 70 % of the water service pipe of step ③.
    {&D::MaiLen, tabHiki, "地中埋設部分の長さ [m]", k4, k9, true, true, false},
    {&D::MaiLen2, tabHiki, "地中埋設部分の長さ [m]", k4, k9, true, false, true},
    {&D::TELsu0, tabTel, "(一般壁付式) TEL壁ｱｳﾄﾚｯﾄ [個]", k6, k8, true, false, true},
    {&D::TsuP0, tabTel, "(一般壁付式) TEL壁ｱｳﾄﾚｯﾄ [㎡/個]", k5, k5, true, false, true},
    {&D::CONsu0, tabTel, "(一般壁付式) 壁ｺﾝｾﾝﾄ数 [個]", k6, k8, true, false, true},
    {&D::CsuP0, tabTel, "(一般壁付式) 壁ｺﾝｾﾝﾄ数 [㎡/個]", k5, k5, true, false, true},
    {&D::TELsu1, tabTel, "(床付器具 対応) TELｱｳﾄﾚｯﾄ数 [個]", k6, k8, true, false, true},
    {&D::TsuP1, tabTel, "(床付器具 対応) TELｱｳﾄﾚｯﾄ数 [㎡/個]", k5, k5, true, false, true},
    {&D::CONsu1, tabTel, "(床付器具 対応) 床ｺﾝｾﾝﾄ数 [個]", k6, k8, true, false, true},
    {&D::CsuP1, tabTel, "(床付器具 対応) 床ｺﾝｾﾝﾄ数 [㎡/個]", k5, k5, true, false, true},
    {&D::LANsu1, tabTel, "(床付器具 対応) LAN MJ数 [個]", k6, k8, true, false, true},
    {&D::LsuP1, tabTel, "(床付器具 対応) LAN MJ数 [㎡/個]", k5, k5, true, false, true},
    {&D::TELsu2, tabTel, "(OAﾌﾛｱｰ 対応) TELｱｳﾄﾚｯﾄ数 [個]", k6, k8, true, false, true},
    {&D::TsuP2, tabTel, "(OAﾌﾛｱｰ 対応) TELｱｳﾄﾚｯﾄ数 [㎡/個]", k5, k5, true, false, true},
    {&D::CONsu2, tabTel, "(OAﾌﾛｱｰ 対応) 床ｺﾝｾﾝﾄ数 [個]", k6, k8, true, false, true},
    {&D::CsuP2, tabTel, "(OAﾌﾛｱｰ 対応) 床ｺﾝｾﾝﾄ数 [㎡/個]", k5, k5, true, false, true},
    {&D::LANsu2, tabTel, "(OAﾌﾛｱｰ 対応) LAN MJ数 [個]", k6, k8, true, false, true},
    {&D::LsuP2, tabTel, "(OAﾌﾛｱｰ 対応) LAN MJ数 [㎡/個]", k5, k5, true, false, true},
    {&D::TVsu, tabTel, "TVﾕﾆｯﾄ数 [個]", k6, k8, true, false, true},
    {&D::TVsuP, tabTel, "TVﾕﾆｯﾄ数 [㎡･室/個]", k5, k5, true, false, true},
    {&D::KaSa2J, tabBosai, "住戸 差動式2種", k6, k8, true, true, false},
    {&D::KaTe1J, tabBosai, "住戸 定温式1種", k6, k8, true, true, false},
    {&D::KaTe0J, tabBosai, "住戸 定温式特種", k6, k8, true, true, false},
    {&D::KaTewJ, tabBosai, "住戸 定温式1種wp", k6, k8, true, true, false},
    {&D::KaSa2, tabBosai, "差動式2種", k6, k8, true, true, true},
    {&D::KaTew, tabBosai, "定温式1種wp", k6, k8, true, true, true},
    {&D::KaKe2, tabBosai, "煙式2種", k6, k8, true, true, true},
    {&D::KaKe3, tabBosai, "煙式3種", k6, k8, true, true, true},
    {&D::KaRer, tabBosai, "防火戸ﾚﾘｰｽﾞ", k6, k8, true, true, true},
    // The sums of the panels of the floor list (up to 9,999 on each of at most 55 floors).
    {&D::SogoSu, tabBosai, "総合盤数 [面]", k6, k6, true, true, true},
    {&D::KeihoMen, tabBosai, "非常警報設備一体型 [面]", k6, k6, true, true, true},
    // The ridge conductor is proposed from the top floor's area.
    {&D::MuNe, tabHirai, "棟上げ導体長さ [ｍ]", k5, k5, true, true, true},
    {&D::DoBan, tabHirai, "接地板 箇所数 [ヶ所]", k3, k3, true, true, true},
};

const GridValueLimit kGrids[] = {
    // Dwelling outline: the dwellings of a type (the floors give up to 16 x 3 x 9,999), the
    // fixtures and outlets per dwelling or room.
    {&Project::MutiMOGrid51, 1, k6, k6},
    {&Project::MutiMOGrid51, 6, 99, 99},
    {&Project::MutiMOGrid51, 10, 99, 99},
    {&Project::MutiMOGrid51b, 1, k6, k6},
    {&Project::MutiMOGrid51b, 2, 9, 99},
    {&Project::MutiMOGrid51b, 3, 99, 99},
    {&Project::MutiMOGrid51b, 4, 99, 99},
    {&Project::MutiMOGrid51b, 5, 99, 99},
    // Office lighting: rooms (the floor table's counts), illuminance, fixtures of a room group (the
    // lumen method proposes them from the areas).
    {&Project::MutiMOGrid52, 2, k4, k4},
    {&Project::MutiMOGrid52, 4, k4, k4},
    {&Project::MutiMOGrid52, 6, k5, k8},
    {&Project::MutiMOGrid52, 8, k4, k4},
    {&Project::MutiMOGrid52, 10, k4, k4},
    {&Project::MutiMOGrid52, 12, k5, k8},
    {&Project::MutiMOGrid52, 14, k4, k4},
    {&Project::MutiMOGrid52, 16, k4, k4},
    {&Project::MutiMOGrid52, 18, k5, k8},
    // Common and outdoor lighting, proposed from the common areas.
    {&Project::MutiMOGrid53, 2, k5, k8},
    {&Project::MutiMOGrid53, 4, k5, k8},
    {&Project::MutiMOGrid53, 6, k5, k8},
    {&Project::MutiMOGrid53, 8, k5, k8},
    // Power list: units (the cell editor takes three characters).
    {&Project::MutiMOGrid54, G54_Su, k3, k3},
    // Fire alarm panels per floor.
    {&Project::MutiMOGridKaho, GKaho_Sogo, k4, k4},
    // Price grids: unit prices and labour unit prices, factors and rates.
    {&Project::MutiMOGrid81, G82_tan, k7, kAny},
    {&Project::MutiMOGrid81, G82_bu, 9, k6},
    {&Project::MutiMOGrid82, G82_tan, k7, kAny},
    {&Project::MutiMOGrid82, G82_bu, 9, k6},
};

// The first line of a caption shown on one line: "台数 [台]" gives "台数".
std::string firstWord(const std::string& caption) {
    return caption.substr(0, caption.find(' '));
}

std::string oneLine(std::string caption) {
    std::replace(caption.begin(), caption.end(), ';', ' ');
    return caption;
}

std::string withoutSlash(std::string tab) {
    const std::string slash = "／";
    if (tab.rfind(slash, 0) == 0) tab.erase(0, slash.size());
    return tab;
}

// The page that shows a grid.
std::string gridPage(const Project& p, ProjectGrid grid) {
    const int use = p.use();
    if (grid == &Project::MutiMOGrid81) return "【材料ﾃﾞｰﾀ】 機械データ操作";
    if (grid == &Project::MutiMOGrid82) return "【材料ﾃﾞｰﾀ】 電気データ操作";
    int tab = tabHiki;
    if (grid == &Project::MutiMOGrid51 || grid == &Project::MutiMOGrid51b)
        tab = tabJuko;
    else if (grid == &Project::MutiMOGrid52)
        tab = tabLight;
    else if (grid == &Project::MutiMOGrid53)
        tab = tabLightK;
    else if (grid == &Project::MutiMOGrid54)
        tab = tabDou;
    else if (grid == &Project::MutiMOGridKaho)
        tab = tabBosai;
    return "⑤ " + withoutSlash(denkiTabCaption(tab, use));
}

// The column as the page shows it: a count after the column that names its fixture is named by
// both ("ELVﾎｰﾙ･廊下･WC等 の台数").
std::string gridColumnWords(const Project& p, ProjectGrid grid, int col) {
    GridData g = p.*grid;
    if (grid == &Project::MutiMOGrid53) setCommonLightingCaptions(g, p.use());
    if (col < 0 || col >= g.colCount()) return {};
    const std::string caption = oneLine(g.column(col).caption);
    const bool countOfItem = (grid == &Project::MutiMOGrid53 && col % 2 == 0) ||
                             (grid == &Project::MutiMOGrid51 && (col == 6 || col == 10));
    if (countOfItem && col > 0)
        return oneLine(g.column(col - 1).caption) + " の" + firstWord(caption);
    return caption;
}

}  // namespace

const DenkiValueLimit& denkiValueLimit(DenkiValue v) {
    return kDenki[std::clamp(static_cast<int>(v), 0, kDenkiValueCount - 1)];
}

std::string limitText(std::int64_t max) {
    return formatGrouped(max);
}

std::string denkiValueWords(DenkiValue v, int use) {
    const DenkiValueLimit& l = denkiValueLimit(v);
    std::string caption = l.caption;
    // The common detectors are "共用" for housing and "一般" for offices, as the page labels them.
    if (v == DenkiValue::KaSa2) caption = use == UseJutaku ? "共用 差動式2種" : "一般 差動式2種";
    return "⑤ " + withoutSlash(denkiTabCaption(l.tab, use)) + " の「" + caption + "」";
}

const GridValueLimit* gridValueLimit(ProjectGrid grid, int col) {
    for (const GridValueLimit& l : kGrids)
        if (l.grid == grid && l.col == col) return &l;
    return nullptr;
}

void applyValueLimits(Project& p) {
    for (const GridValueLimit& l : kGrids) {
        GridData& g = p.*l.grid;
        if (l.col < g.colCount()) g.column(l.col).maxValue = l.typed;
    }
}

std::string gridCellWords(const Project& p, ProjectGrid grid, int col, int row) {
    const GridData& g = p.*grid;
    std::string label = g.cell(0, row);
    label.erase(label.find_last_not_of(' ') + 1);
    if (label.empty()) label = std::to_string(row) + " 行目";
    return gridPage(p, grid) + " の " + label + "「" + gridColumnWords(p, grid, col) + "」";
}

namespace {

std::string tooLargeText(const std::string& words, const std::string& value, std::int64_t max) {
    return words + "の値 " + value + " が大きすぎます (" + limitText(max) + " まで)。";
}

// A cell's value as the messages quote it: a whole number grouped, a decimal as it is.
std::string shownCell(const std::string& text) {
    const auto whole = strictInt(text);
    return whole && *whole >= 0 ? limitText(*whole) : text;
}

bool shownForUse(ProjectGrid grid, int use) {
    // The dwelling outline is a tab of housing only, the office lighting one of offices.
    if (grid == &Project::MutiMOGrid51 || grid == &Project::MutiMOGrid51b) return use == UseJutaku;
    if (grid == &Project::MutiMOGrid52) return use == UseJimusho;
    return true;
}

}  // namespace

std::string gridValueFault(const Project& p, ProjectGrid grid) {
    const GridData& g = p.*grid;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r)
        for (const GridValueLimit& l : kGrids) {
            if (l.grid != grid) continue;
            const std::string& text = g.cell(l.col, r);
            if (leadingFloat(text) > static_cast<long double>(l.typed))
                return tooLargeText(gridCellWords(p, grid, l.col, r), shownCell(text), l.typed);
        }
    return {};
}

std::string denkiValueFault(const Project& p) {
    const int use = p.use();
    for (int i = 0; i < kDenkiValueCount; ++i) {
        const auto v = static_cast<DenkiValue>(i);
        const DenkiValueLimit& l = denkiValueLimit(v);
        if (!l.read || !(use == UseJutaku ? l.housing : l.office)) continue;
        const std::int64_t value = p.DenkiRec.*l.field;
        if (value > l.typed)
            return tooLargeText(denkiValueWords(v, use), limitText(value), l.typed);
    }
    for (ProjectGrid grid : {&Project::MutiMOGrid51, &Project::MutiMOGrid51b,
                             &Project::MutiMOGrid52, &Project::MutiMOGrid53, &Project::MutiMOGrid54,
                             &Project::MutiMOGridKaho, &Project::MutiMOGrid82}) {
        if (!shownForUse(grid, use)) continue;
        const std::string fault = gridValueFault(p, grid);
        if (!fault.empty()) return fault;
    }
    return {};
}

void checkDenkiValues(const Project& p) {
    const std::string fault = denkiValueFault(p);
    if (!fault.empty()) throw ValueTooLarge(fault);
}

}  // namespace ravelo
