#include "core/projectfile/project_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/autoset/derived_values.h"
#include "core/autoset/mech_rules.h"
#include "core/autoset/typing_limits.h"
#include "core/model/denki_captions.h"
#include "core/model/floor_columns.h"
#include "core/model/floor_values.h"
#include "core/model/outline_steps.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/exact.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/pickers/pick_ranges.h"
#include "core/projectfile/project_file.h"
#include "core/projectfile/project_io.h"
#include "core/ui/user_interface.h"

namespace ravelo {

namespace {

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
    return outsideRangeText(words, shown, value, low, high);
}

std::string shownInt(std::int64_t v) {
    return v < 0 ? "-" + limitText(-v) : limitText(v);
}

// A stored text as the messages quote it: a whole number grouped, anything else (a sign written
// out included) as it is.
std::string shownText(const std::string& text) {
    const auto v = text.starts_with('+') ? std::nullopt : strictInt(text);
    return v ? shownInt(*v) : text;
}

// ---- the texts ----------------------------------------------------------------------------------

// The characters of a text as a field counts them (a character beyond the basic plane counts two).
std::size_t fieldChars(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b & 0xC0) != 0x80) n += b >= 0xF0 ? 2 : 1;
    }
    return n;
}

// Every text the file stores outside its grids takes no control character; the project's code
// and name no more characters than their fields of step ① take, the site and the spare text that
// no page shows no more than the project's name.
std::string textFault(const Project& p) {
    for (const std::string* text : storedTexts(p))
        if (hasControlCharacter(*text))
            return storedItemLabel(p, text) + "の値に使えない文字があります。";
    const std::pair<const std::string*, int> fields[] = {
        {&p.outline.Et_Cod, kProjectCodeChars},
        {&p.outline.Et_Bkn, kProjectNameChars},
        {&p.outline.Et_Basyo, kProjectNameChars},
        {&p.KyuhaiRec.YobiText, kProjectNameChars},
    };
    for (const auto& [text, most] : fields)
        if (fieldChars(*text) > static_cast<std::size_t>(most))
            return storedItemLabel(p, text) + "の値が長すぎます (" + std::to_string(most) +
                   " 文字まで)。";
    return {};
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
        const auto [low, high] = outlineHeldRange(field);
        // Earlier builds proposed the long side from the area and the floors beyond what may be
        // typed (up to the largest area on one floor over 13 m), and saved it: leaving step ① only
        // says so. Any value that proposal gave is taken.
        if (field == OutlineField::Et_ChoHen) {
            const int v = leadingInt(text);
            if (!trimmed(text).empty() && v >= low && v <= high) continue;
        }
        const std::string words = storedItemLabel(p, &text);
        if (trimmed(text).empty()) return words + "が空です。";
        return outside(words, shownText(text), leadingFloat(text), low, high);
    }
    return {};
}

// ---- step ② -----------------------------------------------------------------------------------

// The floor labels, row by row, as the sample plan writes them: the basement floors first, from
// the lowest ("B1F"), then the floors above ground from "1F" up; or none at all, before the first
// plan is made.
std::string floorLabelFault(const GridData& g, int use) {
    const int col = floorCols(use).floor;
    bool labelled = false;
    for (int r = 1; r < g.rowCount(); ++r) labelled = labelled || !g.cell(col, r).empty();
    if (!labelled) return {};
    int basements = 0;
    while (basements + 1 < g.rowCount() && g.cell(col, basements + 1).starts_with("B")) ++basements;
    for (int r = 1; r < g.rowCount(); ++r) {
        const std::string label = r <= basements ? "B" + std::to_string(basements - r + 1) + "F"
                                                 : std::to_string(r - basements) + "F";
        const std::string& text = g.cell(col, r);
        if (text == label) continue;
        return "② 面積概要 の " + std::to_string(r) + " 行目" + floorColumnName(use, col) +
               "の値 " + text + " が、この行の階 " + label + " と合いません。";
    }
    return {};
}

// The penthouse area: empty, or a whole number its field takes.
std::string penthouseFault(const Project& p) {
    const std::string& text = p.outline.SaNumPH;
    if (trimmed(text).empty()) return {};
    const auto v = strictInt(text);
    const std::string words = storedItemLabel(p, &text);
    if (!v) return words + "の値 " + text + " が数値ではありません。";
    if (*v < 0 || *v > kPenthouseFieldMax)
        return outside(words, shownInt(*v), *v, 0, kPenthouseFieldMax);
    return {};
}

std::string floorFault(const Project& p) {
    const int use = p.use();
    if (use != UseJutaku && use != UseJimusho) return {};
    const GridData& g = use == UseJimusho ? p.MutiMOGrid2 : p.MutiMOGrid1;
    std::string fault = floorTextFault(g, use);
    if (fault.empty()) fault = floorLabelFault(g, use);
    if (fault.empty()) fault = penthouseFault(p);
    if (fault.empty()) fault = floorTotalsFault(g, use, leadingInt64(p.outline.SaNumPH));
    return fault;
}

// ---- step ③ -----------------------------------------------------------------------------------

// The whole-number fields of step ③ stored in KyuhaiRec (its choices are ranged by the reader):
// each takes what its field takes (eiseiValueLimit). The pumps' bores and the supply pump's units
// are not read: the open derives them again with the pumps (fireValuesDerivedAgain).
std::string eiseiFault(const Project& p) {
    for (int i = 0; i < kEiseiValueCount; ++i) {
        const auto value = static_cast<EiseiValue>(i);
        if (value == EiseiValue::PumpKei || value == EiseiValue::PumpSu ||
            value == EiseiValue::XPumpKei)
            continue;
        const EiseiValueLimit& l = eiseiValueLimit(value);
        const int& v = p.KyuhaiRec.*l.field;
        if (v >= l.least && v <= l.most) continue;
        return outside(eiseiValueWords(static_cast<EiseiValue>(i)), shownInt(v), v, l.least,
                       l.most);
    }
    return {};
}

// ---- the grids of steps ③ to ⑤ and of the materials page ---------------------------------------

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

// The grids the steps ③ to ⑤ and the materials page show: their number cells hold what their
// column takes, their cells of a list an item of the list, and their texts no control character.
constexpr ProjectGrid kPageGrids[] = {
    &Project::MutiMOGrid31,   &Project::MutiMOGrid32b, &Project::MutiMOGrid33,
    &Project::MutiMOGrid34,   &Project::MutiMOGrid36,  &Project::MutiMOGridBou,
    &Project::MutiMOGrid41,   &Project::MutiMOGrid42,  &Project::MutiMOGrid43,
    &Project::MutiMOGrid44,   &Project::MutiMOGrid51,  &Project::MutiMOGrid51b,
    &Project::MutiMOGrid52,   &Project::MutiMOGrid53,  &Project::MutiMOGrid54,
    &Project::MutiMOGridKaho, &Project::MutiMOGrid81,  &Project::MutiMOGrid82,
};

// The stored grids that no other check reads whole, whose texts take no control character (the
// floor tables and the grids of kPageGrids are read cell by cell by their own checks).
constexpr ProjectGrid kTextGrids[] = {
    &Project::MutiMOGrid32,   &Project::MutiMOGrid55,   &Project::MutiMOGridGai1,
    &Project::MutiMOGridGai2, &Project::MutiMOGridGai3,
};

std::string cellWords(const Project& p, const GridData& g, int col, int row) {
    return storedItemLabel(p, &g) + storedCellLabel(g, col, row);
}

// A cell of a page's grid in the words the page and the breakdown runs name it by: "⑤ 動力 の
// 給水ﾎﾟﾝﾌﾟﾕﾆｯﾄ「容量計 [ kw ]」" (gridCellWords); a cell of its caption rows as the file names it.
std::string pageCellWords(const Project& p, ProjectGrid grid, int col, int row) {
    const GridData& g = p.*grid;
    return row < g.fixedRows() ? cellWords(p, g, col, row) : gridCellWords(p, grid, col, row);
}

std::string controlCharacterFault(const Project& p) {
    for (ProjectGrid grid : kTextGrids) {
        const GridData& g = p.*grid;
        for (int r = 0; r < g.rowCount(); ++r) {
            const std::vector<std::string>& cells = g.rowCells(r);
            for (std::size_t c = 0; c < cells.size(); ++c)
                if (hasControlCharacter(cells[c]))
                    return cellWords(p, g, static_cast<int>(c), r) +
                           "の値に使えない文字があります。";
        }
    }
    return {};
}

// Whether an offer of a picker is one of the project's use.
bool offeredForUse(const PickRangeRow& row, int use) {
    if (row.use == PickUse::Any) return true;
    return row.use == (use == UseJimusho ? PickUse::Offices : PickUse::Housing);
}

// What a column of a page's grid holds, as the page shows it: a catalogue item its picker offers
// (`offer`), an item of its drop list (`items`, or nothing chosen), a number from `low` to `high`
// (its least to its most in the value table; a whole number unless the column takes decimals, as
// where it is typed), or a text. The power list's unit power is chosen from its list or written by
// the rules (unitPowerFault). Every number column a page shows has its limit (the price grids'
// codes and classes are checked as the masters give them too: priceGridFault).
struct ColumnRule {
    const PickRangeRow* offer = nullptr;
    const std::vector<std::string>* items = nullptr;
    long double high = -1;  // a number column's bound; -1: no number column
    std::int64_t low = 0;
    bool decimals = false;   // the column takes decimals
    bool unitPower = false;  // the power list's unit power
    bool checkBox = false;   // a check cell: "1" checked, "0" (or nothing) not
    // The bound of a cell is its row's (gridCellMost): in the price grids, whose rows bound their
    // prices and factors by their code; every row takes at least `rowsHigh`.
    bool byRow = false;
    long double rowsHigh = -1;
};

std::vector<ColumnRule> columnRules(const Project& p, ProjectGrid grid) {
    const GridData& g = p.*grid;
    std::vector<ColumnRule> rules(static_cast<std::size_t>(g.colCount()));
    const GridColumnLimits& limits = gridColumnLimits(grid);
    for (int c = 0; c < g.colCount(); ++c) {
        ColumnRule& rule = rules[static_cast<std::size_t>(c)];
        const GridColumn& column = g.column(c);
        const GridValueLimit* l =
            c < kGridLimitColumns ? limits[static_cast<std::size_t>(c)] : nullptr;
        if (grid == &Project::MutiMOGrid54 && c == G54_KW) {
            rule.unitPower = true;
            rule.items = &column.listStrings;
        } else if (column.buttonStyle == ColumnButtonStyle::CheckBox) {
            rule.checkBox = true;
        } else if (column.buttonStyle == ColumnButtonStyle::DropList &&
                   !column.listStrings.empty()) {
            rule.items = &column.listStrings;
        } else if (l) {
            rule.high = static_cast<long double>(l->most);
            rule.low = l->least;
            rule.decimals = column.dataType == InputDataType::Float;
            rule.byRow = grid == &Project::MutiMOGrid81 || grid == &Project::MutiMOGrid82;
            rule.rowsHigh = static_cast<long double>(gridColumnLeastMost(grid, c));
        }
    }
    for (const PickRangeRow& row : pickRangeTable()) {
        if (row.col <= 0 || row.col >= g.colCount() || !offeredForUse(row, p.use())) continue;
        if (pickTargetGrid(p, row.mode, isElectricalPickMode(row.mode)) == &g)
            rules[static_cast<std::size_t>(row.col)].offer = &row;
    }
    return rules;
}

// The unit power of the power list's row `row` (its text without blanks, `number`): an item of the
// page's list (`items`), or what the rules write into the row: nothing (0), an office's air
// conditioning and other power (rows 8 and 9) in whole kW, within the power load. The pumps' rows
// are checked against their pumps (pumpRowFault).
template <class Words>
std::string unitPowerFault(const Project& p, int row, const std::vector<std::string>& items,
                           const Words& words, std::string_view number) {
    // The pumps' rows take their pump's power alone, checked once the open has derived the pumps
    // again (derivedValueFault).
    if (row == kSupplyPumpRow || row == kFirePumpRow) return {};
    // An item of the list as the list writes it.
    if (std::find(items.begin(), items.end(), number) != items.end()) return {};
    const auto v = wholeNumber(number);
    if (!v) return words() + "の値 " + std::string(number) + " が数値ではありません。";
    const bool officeRow = p.use() == UseJimusho && (row == 8 || row == 9);
    const std::int64_t loadMost = denkiValueLimit(DenkiValue::DouKW).most;
    if (*v >= 0 && *v <= static_cast<long double>(loadMost)) {
        const std::int64_t microKw = leadingScaled(number, 6);
        if (microKw == 0 || (officeRow && microKw % 1'000'000 == 0)) return {};
        for (const std::string& item : items)
            if (leadingScaled(item, 6) == microKw) return {};
    }
    // The most the row takes: the power load's (the office rows), else its list's.
    long double most = officeRow ? static_cast<long double>(loadMost) : 0;
    for (const std::string& item : items) most = std::max(most, leadingFloat(item));
    if (*v < 0 || *v > most) {
        const std::string shown = shownText(std::string(number));
        const std::string mostText = most == std::floor(most)
                                         ? limitText(static_cast<std::int64_t>(most))
                                         : formatGeneral(most);
        if (*v > most)
            return words() + "の値 " + shown + " が大きすぎます (" + mostText + " まで)。";
        return words() + "の値 " + shown + " が範囲外です (0～" + mostText + ")。";
    }
    return words() + "の値 " + std::string(number) + " は一覧にありません。";
}

// The first cell of a page's grid, row by row, that the page would not hold.
std::string pageGridFault(const Project& p, ProjectGrid grid) {
    const GridData& g = p.*grid;
    const std::vector<ColumnRule> rules = columnRules(p, grid);
    for (int r = 0; r < g.rowCount(); ++r) {
        const std::vector<std::string>& cells = g.rowCells(r);
        for (std::size_t c = 0; c < cells.size() && c < rules.size(); ++c) {
            const std::string& text = cells[c];
            // An empty cell is what every page takes.
            if (text.empty()) continue;
            auto words = [&] { return pageCellWords(p, grid, static_cast<int>(c), r); };
            if (hasControlCharacter(text)) return words() + "の値に使えない文字があります。";
            const ColumnRule& rule = rules[c];
            if (r < g.fixedRows()) continue;
            if (rule.unitPower) {
                const std::string_view number = trimmedView(text);
                if (number.empty()) continue;
                if (std::string fault = unitPowerFault(p, r, *rule.items, words, number);
                    !fault.empty())
                    return fault;
                continue;
            }
            if (rule.checkBox) {
                if (!text.empty() && text != "0" && text != "1")
                    return words() + "の値 " + text + " はチェック欄の値 (1 か 0) ではありません。";
                continue;
            }
            if (rule.offer) {
                if (!pickOffers(*rule.offer, text))
                    return words() + "の値 " + text + " は一覧にありません。";
                continue;
            }
            if (rule.items) {
                if (!text.empty() &&
                    std::find(rule.items->begin(), rule.items->end(), text) == rule.items->end())
                    return words() + "の値 " + text + " は一覧にありません。";
                continue;
            }
            if (rule.high < 0) continue;
            const std::string_view number = trimmedView(text);
            if (number.empty()) continue;
            const auto v = wholeNumber(number);
            if (!v) return words() + "の値 " + std::string(number) + " が数値ではありません。";
            if (!rule.decimals && *v != std::floor(*v))
                return words() + "の値 " + std::string(number) + " が整数ではありません。";
            if (rule.byRow && *v <= rule.rowsHigh && *v >= static_cast<long double>(rule.low))
                continue;
            const auto high = rule.byRow ? gridCellMost(grid, g, static_cast<int>(c), r)
                                         : static_cast<std::int64_t>(rule.high);
            if (*v > static_cast<long double>(high) || *v < static_cast<long double>(rule.low))
                return outside(words(), shownText(std::string(number)), *v, rule.low, high);
        }
    }
    return {};
}

// The transfer edits of the pages' pickers hold what their picker offers.
std::string transferEditFault(const Project& p) {
    for (const PickRangeRow& row : pickRangeTable()) {
        if (row.col != 0 || !offeredForUse(row, p.use())) continue;
        const std::string* text = pickTargetText(p, row.mode, isElectricalPickMode(row.mode));
        if (text && !pickOffers(row, *text))
            return storedItemLabel(p, text) + "の値 " + *text + " は一覧にありません。";
    }
    return {};
}

// ---- step ⑤ and the materials page ------------------------------------------------------------

std::string denkiFault(const Project& p) {
    for (int i = 0; i < kDenkiValueCount; ++i) {
        const auto v = static_cast<DenkiValue>(i);
        const DenkiValueLimit& l = denkiValueLimit(v);
        const std::int64_t value = p.DenkiRec.*l.field;
        if (value >= l.least && value <= l.most) continue;
        return outside(denkiValueWords(p, v), shownInt(value), static_cast<long double>(value),
                       l.least, l.most);
    }
    return {};
}

// The codes and price classes of a price grid as the masters give them, by position: codes whole
// numbers, no minus, in the masters' order (a master shorter than the grid repeats its last record
// to the grid's end), price classes within the classes of the breakdown run.
std::string priceGridFault(const Project& p, ProjectGrid grid, bool electrical) {
    const GridData& g = p.*grid;
    const int lastClass = priceClasses(electrical).lastClass;
    const std::int64_t codeMost = gridValueLimit(grid, G82_code)->most;
    std::optional<std::int64_t> previous;
    bool repeating = false;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
        auto words = [&](int col) { return pageCellWords(p, grid, col, r); };
        const std::string_view codeText = trimmedView(g.cell(G82_code, r));
        if (!codeText.empty()) {
            const auto code = strictInt(codeText);
            if (!code)
                return words(G82_code) + "の値 " + std::string(codeText) +
                       " が数値ではありません。";
            if (*code < 0 || *code > codeMost)
                return outside(words(G82_code), shownInt(*code), *code, 0, codeMost);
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

// ---- values no page produces -------------------------------------------------------------------

// The building type of step ①: one of its two choices is set (the page shows neither; a new
// project sets the first).
std::string buildingTypeFault(const Project& p) {
    const OutlineValues& o = p.outline;
    if (o.RBtn_1 != o.RBtn_2) return {};
    return storedItemLabel(p, &o.RBtn_1) + "と" + storedItemLabel(p, &o.RBtn_2) +
           (o.RBtn_1 ? "の両方が選ばれています" : "のどちらも選ばれていません") +
           " (どちらか一方です)。";
}

// The totals of the office fixtures of step ③, which the page sums from its table: empty (a
// project that never had the table), or a whole number its field shows.
std::string fixtureTotalFault(const Project& p) {
    const std::int64_t most = eiseiFieldMax("SaNumK");
    for (std::size_t i = 1; i < p.KyuhaiRec.KiguSu.size(); ++i) {
        const std::string& text = p.KyuhaiRec.KiguSu[i];
        if (text.empty()) continue;
        const auto v = text.starts_with('+') ? std::nullopt : strictInt(text);
        if (v && *v >= 0 && *v <= most) continue;
        const std::string words = storedItemLabel(p, &text);
        if (!v) return words + "の値 " + text + " が数値ではありません。";
        return outside(words, shownInt(*v), *v, 0, most);
    }
    return {};
}

// The dwelling and room types that the housing grids listing them name in their first column, as
// the automatic setting writes them: a type the floor totals count, or none.
std::string dwellingTypeFault(const Project& p) {
    if (p.use() != UseJutaku) return {};
    for (const ProjectGrid grid : housingTypeGrids()) {
        const GridData& g = p.*grid;
        for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
            const std::string& type = g.cell(0, r);
            if (type.empty() || housingTypeColumn(type) >= 0) continue;
            return pageCellWords(p, grid, 0, r) + "の値 " + type + " は一覧にありません。";
        }
    }
    return {};
}

std::string producedValueFault(const Project& p) {
    for (const auto check : {buildingTypeFault, fixtureTotalFault, dwellingTypeFault})
        if (std::string fault = check(p); !fault.empty()) return fault;
    return {};
}

// ---- the quantities table ----------------------------------------------------------------------

// The rows of floor totals and the fire-fighting row are derived again when the project opens
// (from the floor table, the outline and the fire-fighting choices, each checked where its page
// shows it), and the rows of the take-off are filled again before every read: the rows that
// nothing writes hold 0.
std::string suryoFault(const Project& p) {
    auto words = [&p](int row, int col) {
        return storedItemLabel(p, &p.SuryoTbl) + "の " + std::to_string(row) + " 行 " +
               std::to_string(col) + " 列";
    };
    for (int r = 0; r < SuryoRows; ++r)
        for (int c = 0; c <= 20; ++c) {
            const std::int32_t v =
                p.SuryoTbl[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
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
        [&] { return textFault(p); },
        [&] { return floorFault(p); },
        [&] { return controlCharacterFault(p); },
        [&] { return eiseiFault(p); },
        [&] { return denkiFault(p); },
        [&] {
            for (ProjectGrid grid : kPageGrids)
                if (std::string fault = pageGridFault(p, grid); !fault.empty()) return fault;
            return std::string();
        },
        [&] { return transferEditFault(p); },
        [&] { return priceGridFault(p, &Project::MutiMOGrid81, false); },
        [&] { return priceGridFault(p, &Project::MutiMOGrid82, true); },
        [&] { return suryoFault(p); },
        [&] { return producedValueFault(p); },
    };
    for (const auto& check : checks)
        if (std::string fault = check(); !fault.empty()) return fault;
    return {};
}

namespace {

// The power list's pump rows (the supply pump's, the fire pump's) take their pump's power, as the
// pump's selection writes it, or nothing (0): the page takes no other unit power there. A unit
// power of the row's list, which earlier builds offered there, is set to the pump's power when the
// project opens (pumpRowsDerivedAgain); what no build wrote is refused.
std::string pumpRowFault(const Project& p) {
    const GridData& list = p.MutiMOGrid54;
    for (const int row : {kSupplyPumpRow, kFirePumpRow}) {
        if (row >= list.rowCount()) continue;
        const std::string_view number = trimmedView(list.cell(G54_KW, row));
        if (pumpRowTakes(pumpPower(row, p.KyuhaiRec), number)) continue;
        const std::string words = pageCellWords(p, &Project::MutiMOGrid54, G54_KW, row) + "の値 ";
        if (!wholeNumber(number)) return words + std::string(number) + " が数値ではありません。";
        return words + shownText(std::string(number)) + " が " + pumpPowerWords(row, p.KyuhaiRec) +
               " と合いません (この値か 0 です)。";
    }
    return {};
}

}  // namespace

std::vector<std::string> pumpRowsDerivedAgain(Project& p) {
    std::vector<std::string> said;
    GridData& list = p.MutiMOGrid54;
    for (const int row : {kSupplyPumpRow, kFirePumpRow}) {
        if (row >= list.rowCount()) continue;
        const std::string number(trimmedView(list.cell(G54_KW, row)));
        const double kw = pumpPower(row, p.KyuhaiRec);
        if (pumpRowTakes(kw, number) || !strictFloat(number)) continue;
        // A unit power the row's list offers, as the list writes it or of the same value.
        const std::vector<std::string>& items = list.column(G54_KW).listStrings;
        const std::int64_t microKw = leadingScaled(number, 6);
        if (std::none_of(items.begin(), items.end(), [&](const std::string& item) {
                return leadingScaled(item, 6) == microKw;
            }))
            continue;
        const std::string power = formatGeneral(kw);
        list.setCell(G54_KW, row, power);
        said.push_back(pageCellWords(p, &Project::MutiMOGrid54, G54_KW, row) + "を " +
                       shownText(number) + " から " + power + " にしました (" +
                       pumpPowerWords(row, p.KyuhaiRec) + " です)。");
    }
    return said;
}

namespace {

// Whether the fire pump's row holds what a rule of this build or of an earlier one wrote there from
// the pump's power and the indoor hydrants: the power with one unit (the list made afresh counted
// one whatever the hydrants), nothing without hydrants (the automatic setting wrote "0"
// throughout), or the power with the units of this build's rule.
bool firePumpRowOfARule(const std::array<std::string, 2>& row, const TKyuhai& k) {
    if (!strictFloat(trimmedView(row[0]))) return false;
    const std::string_view units = trimmedView(row[1]);
    const std::int64_t microKw = leadingScaled(trimmedView(row[0]), 6);
    const std::int64_t pumpMicroKw = leadingScaled(formatGeneral(k.XPumpKw), 6);
    if (microKw == pumpMicroKw && units == "1") return true;
    if (!k.CkONai && microKw == 0 && units == "0") return true;
    return microKw == pumpMicroKw && units == std::to_string(firePumpUnits(k.XPumpKw, k.CkONai));
}

}  // namespace

std::vector<std::string> firePumpRowDerivedAgain(Project& p) {
    GridData& list = p.MutiMOGrid54;
    if (kFirePumpRow >= list.rowCount()) return {};
    const TKyuhai& k = p.KyuhaiRec;
    const auto valuesOf = [](const GridData& g) {
        return std::array<std::string, 2>{g.cell(G54_KW, kFirePumpRow),
                                          g.cell(G54_Su, kFirePumpRow)};
    };
    GridData made = list;
    setFirePumpRow(made, firePumpPowerText(p.XPumpCode, k.XPumpKw), k.CkONai);
    const std::array<std::string, 2> rule = valuesOf(made);
    const std::array<std::string, 2> shown = valuesOf(list);
    // The row the rules last wrote, as the project recorded it; without a record (a file of an
    // earlier build), the row as one of the rules wrote it. Any other row is the user's and stays.
    const std::optional<std::array<std::string, 2>> was = powerRowMade(p.proposals, kFirePumpRow);
    const bool byRule = was ? shown == *was : firePumpRowOfARule(shown, k);
    // What the rules write now is what a user's row is told from from here on (a file without the
    // record has it from here on too, so that a row the user then types is never taken for an
    // earlier rule's).
    powerRowProposed(p.proposals, kFirePumpRow, rule);
    if (!byRule || shown == rule) return {};
    std::vector<std::string> said;
    // The same power written otherwise ("0" for the table's "0.0") is rewritten without a word.
    if (leadingScaled(trimmedView(shown[0]), 6) != leadingScaled(trimmedView(rule[0]), 6))
        said.push_back(pageCellWords(p, &Project::MutiMOGrid54, G54_KW, kFirePumpRow) + "を " +
                       shownText(shown[0]) + " から " + rule[0] + " にしました (" +
                       pumpPowerWords(kFirePumpRow, k) + " です)。");
    if (shown[1] != rule[1])
        said.push_back(pageCellWords(p, &Project::MutiMOGrid54, G54_Su, kFirePumpRow) + "を " +
                       shownText(shown[1]) + " から " + rule[1] +
                       " にしました (消火ﾎﾟﾝﾌﾟは、③ 消防設備 の 屋内消火栓 があり、出力が 0.1 kw "
                       "を超えるとき 1 台、他は 0 台です)。");
    for (const int c : {G54_Mei, G54_KW, G54_Su, G54_KWKei})
        list.setCell(c, kFirePumpRow, made.cell(c, kFirePumpRow));
    return said;
}

std::string derivedValueFault(const Project& p, bool settingCurrent) {
    if (std::string fault = pumpRowFault(p); !fault.empty()) return fault;
    // The power list: its rows' totals within their column, and their sum within the power load.
    const GridData& list = p.MutiMOGrid54;
    const GridValueLimit& rowMost = *gridValueLimit(&Project::MutiMOGrid54, G54_KWKei);
    for (int r = list.fixedRows(); r < list.rowCount(); ++r) {
        const std::string& total = list.cell(G54_KWKei, r);
        const auto v = total.empty() ? std::optional<long double>(0) : wholeNumber(total);
        if (v && *v <= static_cast<long double>(rowMost.most)) continue;
        return outside(pageCellWords(p, &Project::MutiMOGrid54, G54_KWKei, r), shownText(total),
                       v.value_or(0), rowMost.least, rowMost.most);
    }
    const DenkiValueLimit& load = denkiValueLimit(DenkiValue::DouKW);
    const double sum = p.DenkiRec.DouYouryou;
    if (roundHalfEven(sum) > load.most)
        return denkiFieldWords(tabDou, p.use(), "動力容量計 [kw]") + "の値 " + formatGeneral(sum) +
               " が大きすぎます (" + limitText(load.most) + " まで)。";
    if (!settingCurrent) return {};
    // What typing takes beside the values it depends on.
    for (int i = 0; i < kDenkiValueCount; ++i) {
        const auto v = static_cast<DenkiValue>(i);
        const int& value = p.DenkiRec.*denkiValueLimit(v).field;
        if (value <= denkiValueHeldMax(p, v)) continue;
        return outside(denkiValueWords(p, v), shownInt(value), value, denkiValueLimit(v).least,
                       denkiValueMax(p, v));
    }
    if (p.use() == UseJutaku) {
        const GridData& g = p.MutiMOGrid51;
        for (int r = g.fixedRows(); r < g.rowCount(); ++r)
            for (const int c : {G51_Units, G51_Units2}) {
                const std::int64_t most = gridCellMax(p, &Project::MutiMOGrid51, g, c, r);
                const std::int64_t v = leadingInt64(g.cell(c, r));
                if (v > most)
                    return outside(pageCellWords(p, &Project::MutiMOGrid51, c, r), shownInt(v), v,
                                   gridCellLeast(&Project::MutiMOGrid51, c), most);
            }
    }
    return {};
}

bool derivedValuesAccepted(const Project& staging, const std::filesystem::path& file,
                           UserInterface& ui, bool settingCurrent) {
    const std::string fault = derivedValueFault(staging, settingCurrent);
    if (fault.empty()) return true;
    ui.showMessage(openFailureMessage(file.string() + ": " + fault));
    return false;
}

bool openedValuesAccepted(const Project& staging, const std::filesystem::path& file,
                          UserInterface& ui) {
    const std::string fault = projectValueFault(staging);
    if (fault.empty()) return true;
    ui.showMessage(openFailureMessage(file.string() + ": " + fault));
    return false;
}

}  // namespace ravelo
