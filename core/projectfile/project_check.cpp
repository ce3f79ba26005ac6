#include "core/projectfile/project_check.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/model/floor_values.h"
#include "core/model/outline_steps.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/parse.h"
#include "core/projectfile/project_file.h"
#include "core/projectfile/project_io.h"
#include "core/ui/user_interface.h"

namespace ravelo {

namespace {

constexpr std::int64_t kInt32 = INT32_MAX;

std::string trimmed(std::string text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    text.erase(0, first);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// "<words>の値 12,345 が大きすぎます (9,999 まで)。", or "... が範囲外です (10～30,999)。" for a
// value below the smallest.
std::string outside(const std::string& words, const std::string& shown, long double value,
                    std::int64_t low, std::int64_t high) {
    if (value > static_cast<long double>(high))
        return words + "の値 " + shown + " が大きすぎます (" + limitText(high) + " まで)。";
    return words + "の値 " + shown + " が範囲外です (" + limitText(low) + "～" + limitText(high) +
           ")。";
}

std::string shownInt(std::int64_t v) {
    return v < 0 ? "-" + limitText(-v) : limitText(v);
}

// A stored text as the messages quote it: a whole number grouped, anything else as it is.
std::string shownText(const std::string& text) {
    const auto v = strictInt(text);
    return v ? shownInt(*v) : text;
}

// ---- step ① ---------------------------------------------------------------------------------

const OutlineField kOutlineFields[] = {
    OutlineField::Et_HoMen,   OutlineField::Et_Ukai,   OutlineField::Et_Gkai,
    OutlineField::Et_sikiMen, OutlineField::Et_ChoHen, OutlineField::Et_TanHen,
    OutlineField::Et_noki,    OutlineField::Et_EVsu,   OutlineField::Et_PKsu,
};

std::string outlineFault(const Project& p) {
    for (const OutlineField field : kOutlineFields) {
        const std::string& text = outlineFieldText(p.outline, field);
        if (outlineValueValid(field, text)) continue;
        auto [low, high] = outlineValueRange(field);
        // The long side is proposed from the area and the floors, beyond what may be typed: leaving
        // step ① only says so. Any value the proposal gives is taken.
        if (field == OutlineField::Et_ChoHen) {
            const int area = outlineValueRange(OutlineField::Et_HoMen).second;
            high = std::max(
                {high, longSideOf(UseJutaku, area, 1, 0), longSideOf(UseJimusho, area, 1, 0)});
            const int v = leadingInt(text);
            if (!trimmed(text).empty() && v >= low && v <= high) continue;
        }
        const std::string words = storedItemLabel(p, &text);
        if (trimmed(text).empty()) return words + "が空です。";
        return outside(words, shownText(text), leadingFloat(text), low, high);
    }
    return {};
}

// The floors a floor table can hold: those of the largest outline.
int largestFloorCount() {
    return outlineValueRange(OutlineField::Et_Ukai).second +
           outlineValueRange(OutlineField::Et_Gkai).second;
}

// ---- steps ③ and ④ --------------------------------------------------------------------------

// The whole-number fields of step ③ stored in KyuhaiRec (its choices are ranged by the reader).
// The page takes nine digits and no minus; the sanitary rules derive figures beyond nine digits
// from the largest floor tables (the gas load of every dwelling), up to the 32-bit range they are
// kept in.
constexpr int TKyuhai::*kEiseiNumbers[] = {
    &TKyuhai::Ninzu,    &TKyuhai::Suiryo,  &TKyuhai::JusuiRyo,  &TKyuhai::KokaRyo,
    &TKyuhai::Yotei,    &TKyuhai::Yosui,   &TKyuhai::PumpSu,    &TKyuhai::PumpKei,
    &TKyuhai::HikiNaga, &TKyuhai::OsNaga,  &TKyuhai::OsMas,     &TKyuhai::UsNaga,
    &TKyuhai::UsMas,    &TKyuhai::KoMasHi, &TKyuhai::KoJointHi, &TKyuhai::GasRyoJ,
    &TKyuhai::GasRyo,   &TKyuhai::GasRitu, &TKyuhai::XBox,      &TKyuhai::XYotei,
    &TKyuhai::XPumpKei, &TKyuhai::XSBox10, &TKyuhai::XSBox11,
};

std::string eiseiFault(const Project& p) {
    for (int TKyuhai::*field : kEiseiNumbers) {
        const int& v = p.KyuhaiRec.*field;
        if (v >= 0) continue;
        return outside(storedItemLabel(p, &v), shownInt(v), v, 0, kInt32);
    }
    return {};
}

// A stored text without its surrounding blanks.
std::string_view trimmedView(std::string_view text) {
    if (text.empty() || (text.front() != ' ' && text.back() != ' ')) return text;
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// A cell's number read whole: the plain numbers most cells hold ("12", "-3", "0.55") directly, any
// other text as the strict reading takes it (nothing when it is no number).
std::optional<long double> wholeNumber(std::string_view text) {
    const bool minus = text[0] == '-';
    std::size_t i = minus ? 1 : 0;
    std::int64_t whole = 0, fraction = 0, scale = 1;
    const std::size_t start = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 15; ++i)
        whole = whole * 10 + (text[i] - '0');
    bool plain = i > start;
    if (plain && i < text.size() && text[i] == '.') {
        const std::size_t digits = ++i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && i - digits < 15; ++i) {
            fraction = fraction * 10 + (text[i] - '0');
            scale *= 10;
        }
        plain = i > digits;
    }
    if (!plain || i != text.size()) return strictFloat(text);
    const long double v =
        static_cast<long double>(whole) + static_cast<long double>(fraction) / scale;
    return minus ? -v : v;
}

// The grids the steps ③ to ⑤ and the materials page show, whose number cells hold what their
// column takes and whose texts take no control character.
constexpr ProjectGrid kNumberGrids[] = {
    &Project::MutiMOGrid31,   &Project::MutiMOGrid32b, &Project::MutiMOGrid33,
    &Project::MutiMOGrid34,   &Project::MutiMOGrid36,  &Project::MutiMOGridBou,
    &Project::MutiMOGrid41,   &Project::MutiMOGrid42,  &Project::MutiMOGrid43,
    &Project::MutiMOGrid44,   &Project::MutiMOGrid51,  &Project::MutiMOGrid51b,
    &Project::MutiMOGrid52,   &Project::MutiMOGrid53,  &Project::MutiMOGrid54,
    &Project::MutiMOGridKaho, &Project::MutiMOGrid81,  &Project::MutiMOGrid82,
};

// The stored grids that no other check reads whole, whose texts take no control character (the
// floor tables and the grids of kNumberGrids are read cell by cell by their own checks).
constexpr ProjectGrid kTextGrids[] = {
    &Project::MutiMOGrid32,   &Project::MutiMOGrid55,   &Project::MutiMOGridGai1,
    &Project::MutiMOGridGai2, &Project::MutiMOGridGai3,
};

std::string controlCharacterFault(const Project& p, const GridData& g, int col, int row) {
    return storedItemLabel(p, &g) + storedCellLabel(g, col, row) + "の値に使えない文字があります。";
}

std::string controlCharacterFault(const Project& p) {
    for (ProjectGrid grid : kTextGrids) {
        const GridData& g = p.*grid;
        for (int r = 0; r < g.rowCount(); ++r) {
            const std::vector<std::string>& cells = g.rowCells(r);
            for (std::size_t c = 0; c < cells.size(); ++c)
                if (hasControlCharacter(cells[c]))
                    return controlCharacterFault(p, g, static_cast<int>(c), r);
        }
    }
    return {};
}

// The cells of a grid: a text without a control character; a number cell empty, or a number read
// whole within what its column takes (a minus can be typed into a grid's number cell), a number
// column without a limit of its own taking what its type takes.
std::string numberGridFault(const Project& p, ProjectGrid grid) {
    const GridData& g = p.*grid;
    const GridColumnLimits& limits = gridColumnLimits(grid);
    // The bound of each number column, or none for a text column.
    std::vector<long double> highs(static_cast<std::size_t>(g.colCount()), -1.0L);
    for (int c = 0; c < g.colCount(); ++c) {
        const GridValueLimit* l =
            c < kGridLimitColumns ? limits[static_cast<std::size_t>(c)] : nullptr;
        if (l || g.column(c).dataType != InputDataType::String)
            highs[static_cast<std::size_t>(c)] = static_cast<long double>(l ? l->most : kInt32);
    }
    for (int r = 0; r < g.rowCount(); ++r) {
        const std::vector<std::string>& cells = g.rowCells(r);
        for (std::size_t c = 0; c < cells.size() && c < highs.size(); ++c) {
            const long double high = highs[c];
            if (high < 0 || r < g.fixedRows()) {
                if (hasControlCharacter(cells[c]))
                    return controlCharacterFault(p, g, static_cast<int>(c), r);
                continue;
            }
            const std::string_view text = trimmedView(cells[c]);
            if (text.empty()) continue;
            auto words = [&] {
                return storedItemLabel(p, &g) + storedCellLabel(g, static_cast<int>(c), r);
            };
            const auto v = wholeNumber(text);
            if (!v) return words() + "の値 " + std::string(text) + " が数値ではありません。";
            if (*v > high || *v < -high)
                return outside(words(), shownText(std::string(text)), *v,
                               -static_cast<std::int64_t>(high), static_cast<std::int64_t>(high));
        }
    }
    return {};
}

// ---- step ⑤ and the materials page ------------------------------------------------------------

std::string denkiFault(const Project& p) {
    for (int i = 0; i < kDenkiValueCount; ++i) {
        const auto v = static_cast<DenkiValue>(i);
        const DenkiValueLimit& l = denkiValueLimit(v);
        const std::int64_t value = p.DenkiRec.*l.field;
        if (value >= 0 && value <= l.most) continue;
        return outside(storedItemLabel(p, &(p.DenkiRec.*l.field)), shownInt(value),
                       static_cast<long double>(value), 0, l.most);
    }
    return {};
}

// The codes and price classes of a price grid as the masters give them, by position: codes whole
// numbers in the masters' order (a master shorter than the grid repeats its last record to the
// grid's end), price classes within the classes of the breakdown run.
std::string priceGridFault(const Project& p, ProjectGrid grid, bool electrical) {
    const GridData& g = p.*grid;
    const int lastClass = priceClasses(electrical).lastClass;
    std::optional<std::int64_t> previous;
    bool repeating = false;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
        auto words = [&](int col) { return storedItemLabel(p, &g) + storedCellLabel(g, col, r); };
        const std::string_view codeText = trimmedView(g.cell(G82_code, r));
        if (!codeText.empty()) {
            const auto code = strictInt(codeText);
            if (!code)
                return words(G82_code) + "の値 " + std::string(codeText) +
                       " が数値ではありません。";
            const bool repeat = previous && *code == *previous;
            if ((previous && *code < *previous) || (repeating && !repeat) ||
                (repeat && g.cell(G82_cd, r) != g.cell(G82_cd, r - 1)))
                return words(G82_code) + "の値 " + std::to_string(*code) +
                       " が材料マスターの順ではありません。";
            repeating = repeat;
            previous = *code;
        }
        const std::string_view classText = trimmedView(g.cell(G82_cd, r));
        if (classText.empty()) continue;
        const auto cls = strictInt(classText);
        if (!cls)
            return words(G82_cd) + "の値 " + std::string(classText) + " が数値ではありません。";
        if (*cls < 0 || *cls > lastClass)
            return outside(words(G82_cd), shownInt(*cls), *cls, 0, lastClass);
    }
    return {};
}

// ---- the quantities table ----------------------------------------------------------------------

// The largest value of a cell of the rows of floor totals, for floor tables of up to `floors`
// floors within the largest building: the counts of a type at most every dwelling and room of the
// building (the combined management and meeting room adds one meeting room); persons at most four
// and a half a dwelling, rounded up type by type, and one for the management room; areas of a type
// at most the building, and the combined room's split adds up to 22 m2 more; storey heights in
// centimetres.
std::int64_t floorTotalBound(int row, int col, int use, int floors) {
    constexpr std::int64_t units = kLargestBuildingM2;
    constexpr std::int64_t area = kLargestBuildingM2;
    constexpr std::int64_t height = floorCellRange(FloorCellKind::Height).high;
    constexpr int lastType = SuryoJimTypes - 1;  // the office types, 0 to 12; housing 0 to 9
    constexpr int lastHousingType = SuryoJukoTypes - 1;
    constexpr std::int64_t kSplitArea = 22;
    const bool typeColumn = col <= (use == UseJutaku ? lastHousingType : lastType);
    if (row == SuryoYotoSu) {
        if (typeColumn) return units + 1;
        if (col == SuryoPersonsCol)
            return use == UseJutaku ? units * 9 / 2 + SuryoJukoDwellingTypes + 1 : area;
        if (col == SuryoHeightSumCol) return floors * height;
        if (col == SuryoHeightAverageCol) return height;
        return 0;
    }
    if (typeColumn) return area + kSplitArea;
    if (col == SuryoMostUnitsCol) return use == UseJutaku ? units : 0;
    if (col == SuryoCommonAreaCol) return area;
    if (col == SuryoOutsideAreaCol) return area;
    return 0;
}

// The fire-fighting row: the riser bore (50, 65 or 80 mm, or none) and lengths and box counts of
// at most seven digits in the columns the setting writes.
bool shokaCellFits(int col, std::int32_t v) {
    if (col == 0) return v == 0 || v == 50 || v == 65 || v == 80;
    const bool written = col <= 3 || (col >= 11 && col <= 13);
    return written ? v >= 0 && v <= 9999999 : v == 0;
}

std::string suryoFault(const Project& p) {
    const int use = p.use();
    const int floors = std::max(largestFloorCount(), p.floorGrid().rowCount() - 1);
    auto words = [&p](int row, int col) {
        return storedItemLabel(p, &p.SuryoTbl) + "の " + std::to_string(row) + " 行 " +
               std::to_string(col) + " 列";
    };
    for (int r = 0; r < SuryoRows; ++r)
        for (int c = 0; c <= 20; ++c) {
            const std::int32_t v =
                p.SuryoTbl[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (r == SuryoYotoSu || r == SuryoYotoMen) {
                const std::int64_t high = floorTotalBound(r, c, use, floors);
                if (v >= 0 && v <= high) continue;
                return outside(words(r, c), shownInt(v), v, 0, high);
            }
            if (r == SuryoShoka) {
                if (shokaCellFits(c, v)) continue;
                return words(r, c) + "の値 " + shownInt(v) + " が範囲外です。";
            }
            // Rows that nothing writes.
            const bool alwaysZero = r == SuryoKikaiLast ||
                                    (r > SuryoKikaiLast && r < SuryoDenkiFirst) ||
                                    r > SuryoDenkiLast;
            if (alwaysZero && v != 0)
                return words(r, c) + "の値 " + shownInt(v) + " が範囲外です (0 のみ)。";
        }
    return {};
}

}  // namespace

std::string projectValueFault(const Project& p) {
    const std::function<std::string()> checks[] = {
        [&] { return outlineFault(p); },
        [&] {
            const int use = p.use();
            if (use != UseJutaku && use != UseJimusho) return std::string();
            const GridData& g = use == UseJimusho ? p.MutiMOGrid2 : p.MutiMOGrid1;
            std::string fault = floorTextFault(g, use);
            if (fault.empty()) fault = floorTotalsFault(g, use, leadingInt64(p.outline.SaNumPH));
            return fault;
        },
        [&] { return controlCharacterFault(p); },
        [&] { return eiseiFault(p); },
        [&] { return denkiFault(p); },
        [&] {
            for (ProjectGrid grid : kNumberGrids)
                if (std::string fault = numberGridFault(p, grid); !fault.empty()) return fault;
            return std::string();
        },
        [&] { return priceGridFault(p, &Project::MutiMOGrid81, false); },
        [&] { return priceGridFault(p, &Project::MutiMOGrid82, true); },
        [&] { return suryoFault(p); },
    };
    for (const auto& check : checks)
        if (std::string fault = check(); !fault.empty()) return fault;
    return {};
}

bool openedValuesAccepted(const Project& staging, const std::filesystem::path& file,
                          UserInterface& ui) {
    const std::string fault = projectValueFault(staging);
    if (fault.empty()) return true;
    ui.showMessage(openFailureMessage(file.string() + ": " + fault));
    return false;
}

}  // namespace ravelo
