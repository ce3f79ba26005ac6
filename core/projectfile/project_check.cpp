#include "core/projectfile/project_check.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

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

const std::string& outlineText(const OutlineValues& o, OutlineField f) {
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
            break;
    }
    return o.Et_PKsu;
}

std::string outlineFault(const Project& p) {
    for (const OutlineField field : kOutlineFields) {
        const std::string& text = outlineText(p.outline, field);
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

// The number cells of the grids of steps ③ and ④: a number of their column's type, as the cell
// editor takes it.
std::string mechanicalGridFault(const Project& p) {
    const ProjectGrid grids[] = {
        &Project::MutiMOGrid31, &Project::MutiMOGrid32b, &Project::MutiMOGrid33,
        &Project::MutiMOGrid34, &Project::MutiMOGrid36,  &Project::MutiMOGridBou,
        &Project::MutiMOGrid41, &Project::MutiMOGrid42,  &Project::MutiMOGrid43,
        &Project::MutiMOGrid44,
    };
    for (ProjectGrid grid : grids) {
        const GridData& data = p.*grid;
        for (int r = data.fixedRows(); r < data.rowCount(); ++r)
            for (int c = 0; c < data.colCount(); ++c) {
                if (data.column(c).dataType == InputDataType::String) continue;
                const std::string text = trimmed(data.cell(c, r));
                if (text.empty()) continue;
                auto words = [&] {
                    return storedItemLabel(p, &data) + storedCellLabel(data, c, r);
                };
                const auto v = strictFloat(text);
                if (!v) return words() + "の値 " + text + " が数値ではありません。";
                if (*v > kInt32 || *v < -kInt32)
                    return outside(words(), shownText(text), *v, -kInt32, kInt32);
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
        if (value >= 0 && value <= l.stored) continue;
        return outside(storedItemLabel(p, &(p.DenkiRec.*l.field)), shownInt(value),
                       static_cast<long double>(value), 0, l.stored);
    }
    return {};
}

// The cells of the columns with a limit of their own: empty, or a number within what the program
// can store (a minus can be typed into a grid's number cell).
std::string limitedGridFault(const Project& p, ProjectGrid grid) {
    const GridData& g = p.*grid;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c) {
            const GridValueLimit* l = gridValueLimit(grid, c);
            if (!l) continue;
            const std::string text = trimmed(g.cell(c, r));
            if (text.empty()) continue;
            auto words = [&] { return storedItemLabel(p, &g) + storedCellLabel(g, c, r); };
            const auto v = strictFloat(text);
            if (!v) return words() + "の値 " + text + " が数値ではありません。";
            if (*v > static_cast<long double>(l->stored) ||
                *v < -static_cast<long double>(l->stored))
                return outside(words(), shownText(text), *v, -l->stored, l->stored);
        }
    return {};
}

// The price classes of the price-factor rows, as the breakdown run reads them: 0 to 40 (mechanical)
// or 50 (electrical).
std::string priceClassFault(const Project& p, ProjectGrid grid, int lastFactorCode, int lastClass) {
    const GridData& g = p.*grid;
    for (int r = 2; r < g.rowCount() - 1; ++r) {
        const int code = strictIntDef(g.cell(0, r), 0);
        const int cls = strictIntDef(g.cell(1, r), 0);
        if (cls < 0 || cls > lastClass)
            return outside(storedItemLabel(p, &g) + storedCellLabel(g, 1, r), shownInt(cls), cls, 0,
                           lastClass);
        if (code > lastFactorCode) break;
    }
    return {};
}

// ---- the quantities table ----------------------------------------------------------------------

// The largest value of a cell of the rows of floor totals, for floor tables of up to `floors`
// floors within the floor table's columns: counts and areas of up to three uses a floor, the
// management room's share of a combined room, persons, storey heights in centimetres.
std::int64_t floorTotalBound(int row, int col, int use, int floors) {
    constexpr std::int64_t count = 9999, area = 99999, height = 9999;
    const std::int64_t n = floors;
    if (row == SuryoYotoSu) {
        if (col <= 12) return (use == UseJutaku && col > 9) ? 0 : 3 * n * count + 1;
        if (col == 17) return 5 * 3 * n * count + 1;
        if (col == 18) return n * height;
        if (col == 19) return height;
        return 0;
    }
    if (col <= 12) return (use == UseJutaku && col > 9) ? 0 : 3 * n * area + area;
    if (col == 17) return use == UseJutaku ? 3 * count : 0;
    if (col == 18) return 3 * n * area;
    if (col == 19) return n * area;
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
        [&] { return floorValueFault(p); },
        [&] { return eiseiFault(p); },
        [&] { return mechanicalGridFault(p); },
        [&] { return denkiFault(p); },
        [&] { return limitedGridFault(p, &Project::MutiMOGrid51); },
        [&] { return limitedGridFault(p, &Project::MutiMOGrid51b); },
        [&] { return limitedGridFault(p, &Project::MutiMOGrid52); },
        [&] { return limitedGridFault(p, &Project::MutiMOGrid53); },
        [&] { return limitedGridFault(p, &Project::MutiMOGrid54); },
        [&] { return limitedGridFault(p, &Project::MutiMOGridKaho); },
        [&] { return limitedGridFault(p, &Project::MutiMOGrid81); },
        [&] { return priceClassFault(p, &Project::MutiMOGrid81, 569, 40); },
        [&] { return limitedGridFault(p, &Project::MutiMOGrid82); },
        [&] { return priceClassFault(p, &Project::MutiMOGrid82, 6543, 50); },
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
