#include "core/model/outline_steps.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/model/floor_plan.h"
#include "core/model/floor_values.h"
#include "core/model/project.h"
#include "core/num/exact.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"

namespace ravelo {

int longSideOf(int use, int A, int U, int G) {
    const int floors = std::max(1, U + G);
    const long double v =
        static_cast<long double>(A) / floors * 1.15L / (use == UseJimusho ? 15 : 13);
    return static_cast<int>(std::max<std::int64_t>(3, roundHalfEven(v)));
}

int shortSideOf(int A, int U, int G, int L) {
    const int floors = std::max(1, U + G);
    const int side = std::max(3, L);
    const std::int64_t v = roundHalfEven(static_cast<long double>(A) / floors * 1.15L / side);
    return static_cast<int>(std::clamp<std::int64_t>(v, 3, 200));
}

int eavesHeightOf(int use, int U) {
    if (use == UseJimusho) return static_cast<int>(roundHalfEven((U - 1) * 3.7L + 4.5L));
    return 3 * U;
}

int liftCountOf(int use, int A, int U) {
    if (use == UseJimusho) {
        if (U <= 2) return 0;
        struct Band {
            int upTo, lifts;
        };
        static const Band bands[] = {{2500, 1},  {6000, 2},  {11000, 3}, {16000, 4},
                                     {21000, 5}, {25000, 6}, {28000, 7}, {31000, 8}};
        if (A >= 1)
            for (const Band& b : bands)
                if (A <= b.upTo) return b.lifts;
        return static_cast<int>(ceilInt(static_cast<long double>(A) / 3800));
    }
    if (U <= 3) return 0;
    return static_cast<int>(ceilInt(static_cast<long double>(A) / 4500));
}

namespace {

struct Range {
    int low, high;
};

Range rangeOf(OutlineField f) {
    switch (f) {
        case OutlineField::Et_HoMen:
            return {10, 30999};
        case OutlineField::Et_Ukai:
            return {1, 15};
        case OutlineField::Et_Gkai:
            return {0, 1};
        case OutlineField::Et_sikiMen:
            return {20, 90000};
        case OutlineField::Et_ChoHen:
            return {3, 200};
        case OutlineField::Et_TanHen:
            return {3, 200};
        case OutlineField::Et_noki:
            return {3, 60};
        case OutlineField::Et_EVsu:
            return {0, 100};
        case OutlineField::Et_PKsu:
            return {0, 1000};
    }
    return {0, 0};
}

std::string& textOf(OutlineValues& o, OutlineField f) {
    switch (f) {
        case OutlineField::Et_HoMen:
            return o.Et_HoMen;
        case OutlineField::Et_Ukai:
            return o.Et_Ukai;
        case OutlineField::Et_Gkai:
            return o.Et_Gkai;
        case OutlineField::Et_sikiMen:
            return o.Et_sikiMen;
        case OutlineField::Et_ChoHen:
            return o.Et_ChoHen;
        case OutlineField::Et_TanHen:
            return o.Et_TanHen;
        case OutlineField::Et_noki:
            return o.Et_noki;
        case OutlineField::Et_EVsu:
            return o.Et_EVsu;
        case OutlineField::Et_PKsu:
            return o.Et_PKsu;
    }
    return o.Et_HoMen;
}

void clearStageFlags(Project& p) {
    for (int i : {1, 2, 3, 5}) p.StageFlg[static_cast<size_t>(i)] = 0;
}

void writeLongSide(Project& p) {
    OutlineValues& o = p.outline;
    o.Et_ChoHen = std::to_string(longSideOf(o.CmB_yoto, leadingInt(o.Et_HoMen),
                                            leadingInt(o.Et_Ukai), leadingInt(o.Et_Gkai)));
}

void writeLifts(Project& p) {
    OutlineValues& o = p.outline;
    o.Et_EVsu =
        std::to_string(liftCountOf(o.CmB_yoto, leadingInt(o.Et_HoMen), leadingInt(o.Et_Ukai)));
}

}  // namespace

namespace {

// The text as the check reads it: the lift and parking counts take an empty field as 0.
std::string checkedText(OutlineField f, const std::string& text) {
    if (f == OutlineField::Et_EVsu || f == OutlineField::Et_PKsu) return "0" + text;
    return text;
}

}  // namespace

std::pair<int, int> outlineValueRange(OutlineField f) {
    const Range range = rangeOf(f);
    return {range.low, range.high};
}

bool outlineValueValid(OutlineField f, const std::string& text) {
    const std::string value = checkedText(f, text);
    const Range range = rangeOf(f);
    const int v = leadingInt(value);
    return !value.empty() && v >= range.low && v <= range.high;
}

FieldExit outlineFieldExit(Project& p, OutlineField f, const std::string& text) {
    if (!outlineValueValid(f, text)) return FieldExit{false, false, {}};
    std::string& stored = textOf(p.outline, f);
    const bool changed = leadingInt(checkedText(f, stored)) != leadingInt(checkedText(f, text));
    // An empty count is taken as 0, and so it is stored (and shown, and saved).
    stored = text.empty() && checkedText(f, text) == "0" ? "0" : text;
    if (!changed) return {};
    return outlineFieldExit(p, f);
}

FieldExit outlineFieldExit(Project& p, OutlineField f) {
    OutlineValues& o = p.outline;
    std::string& text = textOf(o, f);
    FieldExit r;
    if (!outlineValueValid(f, text)) {
        r.valid = false;
        return r;
    }
    const int v = leadingInt(checkedText(f, text));
    switch (f) {
        case OutlineField::Et_HoMen:
            writeLongSide(p);
            writeLifts(p);
            o.Label227 = formatGrouped(v);
            clearStageFlags(p);
            r.stageCleared = true;
            r.status = " 変更あり";
            break;
        case OutlineField::Et_Ukai:
            o.Label229 = text;
            o.Et_noki = std::to_string(eavesHeightOf(o.CmB_yoto, v));
            writeLongSide(p);
            writeLifts(p);
            clearStageFlags(p);
            r.stageCleared = true;
            r.status = " 変更あり";
            break;
        case OutlineField::Et_Gkai:
            o.Label231 = text;
            writeLongSide(p);
            clearStageFlags(p);
            r.stageCleared = true;
            r.status = " 変更あり";
            break;
        case OutlineField::Et_ChoHen:
            o.Et_TanHen = std::to_string(shortSideOf(leadingInt(o.Et_HoMen), leadingInt(o.Et_Ukai),
                                                     leadingInt(o.Et_Gkai), v));
            break;
        default:
            break;
    }
    return r;
}

int outlineSum(const OutlineValues& o) {
    return leadingInt(o.Et_HoMen) + leadingInt(o.Et_Ukai) + leadingInt(o.Et_Gkai) +
           leadingInt(o.Et_sikiMen) + leadingInt(o.Et_ChoHen) + leadingInt(o.Et_TanHen) +
           leadingInt(o.Et_noki) + leadingInt(o.Et_EVsu) + leadingInt(o.Et_PKsu) + o.CmB_ELV +
           o.CmB_MPark;
}

StepOneExit Tab1_BukenExit(Project& p) {
    StepOneExit r;
    const std::string& cho = p.outline.Et_ChoHen;
    const int l = leadingInt(cho);
    if (cho.empty() || l < 3 || l > 200)
        r.message = "①物件概要ページの\r\r建物長辺長さが範囲外です｡";
    if (p.StageFlg[1] < 1) {
        if (p.outline.CmB_yoto == UseJimusho)
            MakeSampleMenJim(p);
        else
            MakeSampleMen(p);
    }
    p.Tab1SumExit = outlineSum(p.outline);
    if (p.Tab1SumExit != p.Tab1SumShow) {
        r.henkoAri = true;
        p.UchiPiFlag = 0;
        p.UchiDenFlag = 0;
    }
    return r;
}

int floorTotalColumn(int use) {
    return use == UseJimusho ? 16 : 13;
}

bool isFloorUseColumn(int use, int col) {
    return use == UseJimusho ? (col == 3 || col == 6 || col == 9)
                             : (col == 2 || col == 5 || col == 8);
}

bool isFloorCountOrAreaColumn(int use, int col) {
    if (use == UseJimusho)
        return col == 4 || col == 5 || col == 7 || col == 8 || col == 10 || col == 11;
    return col == 3 || col == 4 || col == 6 || col == 7 || col == 9 || col == 10;
}

namespace {

void writeGHomen(Project& p, const GridData& g, int totalCol) {
    std::int64_t sum = 0;
    for (int r = 1; r < g.rowCount(); ++r) sum += leadingInt(g.cell(totalCol, r));
    p.outline.G_Homen = std::to_string(sum + leadingInt(p.outline.SaNumPH));
}

std::int64_t cellValue(const GridData& g, int col, int row) {
    return leadingInt(g.cell(col, row));
}

// The area total of a floor row: housing columns 4, 7, 10 and 11; offices 5, 8, 11, 12, 13 and 14.
std::int64_t rowTotal(int use, const GridData& g, int row) {
    static constexpr int kHousing[] = {4, 7, 10, 11};
    static constexpr int kOffices[] = {5, 8, 11, 12, 13, 14};
    std::int64_t sum = 0;
    if (use == UseJimusho)
        for (int c : kOffices) sum += cellValue(g, c, row);
    else
        for (int c : kHousing) sum += cellValue(g, c, row);
    return sum;
}

// The units of a floor row: the counts of its three uses.
std::int64_t rowUnits(int use, const GridData& g, int row) {
    const int first = use == UseJimusho ? 4 : 3;
    return cellValue(g, first, row) + cellValue(g, first + 3, row) + cellValue(g, first + 6, row);
}

const GridData& floorGridOf(const Project& p, int use) {
    return use == UseJimusho ? p.MutiMOGrid2 : p.MutiMOGrid1;
}

// What decides whether the automatic setting is due: per floor row its area total, its units and
// its use types.
std::vector<std::string> floorStageKey(const Project& p, int use) {
    const GridData& g = floorGridOf(p, use);
    std::vector<std::string> key;
    for (int r = 1; r < g.rowCount(); ++r) {
        key.push_back(std::to_string(rowTotal(use, g, r)));
        key.push_back(std::to_string(rowUnits(use, g, r)));
        for (int u = 0; u < 3; ++u) key.push_back(g.cell((use == UseJimusho ? 3 : 2) + 3 * u, r));
    }
    return key;
}

void clearSettingStages(Project& p) {
    p.StageFlg[3] = 0;
    p.StageFlg[5] = 0;
}

// Whether the table is back as step ② showed it while the automatic setting was current; the
// stage flags are then as they were.
bool backAsShown(Project& p, int use) {
    if (!p.FloorShownKey || floorStageKey(p, use) != *p.FloorShownKey) return false;
    p.StageFlg[3] = p.FloorShownFlags[0];
    p.StageFlg[5] = p.FloorShownFlags[1];
    return true;
}

}  // namespace

void floorValuesShown(Project& p) {
    const int use = p.outline.CmB_yoto;
    p.FloorShownKey.reset();
    if ((use != UseJutaku && use != UseJimusho) || p.StageFlg[3] < 1) return;
    p.FloorShownKey = floorStageKey(p, use);
    p.FloorShownFlags = {p.StageFlg[3], p.StageFlg[5]};
}

std::optional<std::string> floorGridSetEditText(Project& p, int col, int row,
                                                const std::string& /*text*/) {
    const int use = p.outline.CmB_yoto;
    if (use != UseJutaku && use != UseJimusho) return std::nullopt;
    GridData& g = use == UseJimusho ? p.MutiMOGrid2 : p.MutiMOGrid1;
    const int totalCol = floorTotalColumn(use);
    std::optional<std::string> status;
    // The row is re-totalled for an emptied cell too: the grid empties a number cell only when
    // Escape gives back the empty text it had, and the total shown is that of the cells shown.
    const bool hasRecord = row >= 0 && row < static_cast<int>(p.MenGai.size());
    const int c0 = hasRecord ? p.MenGai[static_cast<size_t>(row)].KosuKei : 0;
    const std::string t0 = g.cell(totalCol, row);
    g.setCell(totalCol, row, std::to_string(rowTotal(use, g, row)));
    const int units = clampInt32(rowUnits(use, g, row));
    if (hasRecord) p.MenGai[static_cast<size_t>(row)].KosuKei = units;
    const int c1 = hasRecord ? units : 0;
    writeGHomen(p, g, totalCol);
    const bool rowChanged = t0 != g.cell(totalCol, row) || c0 != c1;
    const bool wasCurrent = p.StageFlg[3] >= 1;
    if (backAsShown(p, use)) {
        if (!wasCurrent) status = std::string();
    } else if (rowChanged || p.FloorShownKey) {
        clearSettingStages(p);
        if (rowChanged) status = " 変更あり";
    }
    if (isFloorCountOrAreaColumn(use, col)) {
        // The floor totals of the table: its rows of the quantities table, the storey heights and
        // the dwelling count. The switches they also set (the supply method, the fire-fighting
        // items, the electrical page's layout) are choices of steps ③ and ⑤ that the automatic
        // setting proposes anew when the step is left with a change; an edit leaves them as they
        // are, so that one undone changes nothing. A value beyond its column's range, brought by a
        // project file, leaves the totals as they were; leaving the step names it.
        const TKyuhai kyuhai = p.KyuhaiRec;
        const TDenkiRec denki = p.DenkiRec;
        try {
            if (use == UseJimusho)
                SumMensekiJim(p);
            else
                SumMenseki(p);
        } catch (const FloorValueTooLarge&) {
        }
        p.KyuhaiRec = kyuhai;
        p.DenkiRec = denki;
    }
    if (isFloorUseColumn(use, col)) p.FloorYotoNew = g.cell(col, row);
    return status;
}

void floorGridGetEditText(Project& p, int col, int row) {
    const int use = p.outline.CmB_yoto;
    if (use != UseJutaku && use != UseJimusho) return;
    if (!isFloorUseColumn(use, col)) return;
    const GridData& g = use == UseJimusho ? p.MutiMOGrid2 : p.MutiMOGrid1;
    p.FloorYotoOld = g.cell(col, row);
    p.FloorYotoNew = p.FloorYotoOld;
}

std::optional<std::string> floorGridSelectCell(Project& p, int col, int row) {
    const int use = p.outline.CmB_yoto;
    if (use != UseJutaku && use != UseJimusho) return std::nullopt;
    if (!isFloorUseColumn(use, col)) return std::nullopt;
    const GridData& g = use == UseJimusho ? p.MutiMOGrid2 : p.MutiMOGrid1;
    // Compare the cell being left with the text it had when its editor opened, so that a stale
    // text of another cell never marks a change.
    if (g.cell(col, row) != p.FloorYotoOld && p.FloorYotoNew == g.cell(col, row)) {
        p.FloorYotoOld = p.FloorYotoNew;
        if (backAsShown(p, use)) return std::string();
        clearSettingStages(p);
        return " 用途変更あり";
    }
    return std::nullopt;
}

void penthouseChanged(Project& p) {
    const int use = p.outline.CmB_yoto;
    if (use != UseJutaku && use != UseJimusho) return;
    writeGHomen(p, use == UseJimusho ? p.MutiMOGrid2 : p.MutiMOGrid1, floorTotalColumn(use));
}

}  // namespace ravelo
