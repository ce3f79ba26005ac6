#include "core/model/floor_values.h"

#include <algorithm>
#include <span>
#include <vector>

#include "core/model/project.h"
#include "core/num/parse.h"

namespace ravelo {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits of a number text before and after its point, leading zeros not counted.
struct DigitCount {
    int integer = 0;
    int decimals = 0;
};

// The leading number of a text as the rules read it: blanks, a sign, digits, a point and digits.
DigitCount leadingDigits(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && s[i] == '0') ++i;
    DigitCount n;
    for (; i < s.size() && isDigit(s[i]); ++i) ++n.integer;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && isDigit(s[i]); ++i) ++n.decimals;
    return n;
}

// The largest value of a kind as the messages write it: "99.99", "9,999".
std::string mostText(FloorCellKind kind) {
    const ValueRange range = floorCellRange(kind);
    std::int64_t scale = 1;
    for (int i = 0; i < range.decimals; ++i) scale *= 10;
    std::string text = limitText(range.high / scale);
    if (range.decimals > 0) {
        const std::string frac = std::to_string(range.high % scale + scale).substr(1);
        text += "." + frac;
    }
    return text;
}

// Where a cell's value, as the rules read it, lies against its column's range: a height as a
// decimal (an exponent form included) below the first value its figures cannot write, the other
// numbers as whole numbers up to their range's largest; none lies below the range's least.
enum class Against { Within, Above, Below };
Against against(FloorCellKind kind, std::string_view text) {
    const ValueRange range = floorCellRange(kind);
    if (kind != FloorCellKind::Height) {
        const std::int64_t v = leadingInt64(text);
        return v > range.high ? Against::Above : v < range.low ? Against::Below : Against::Within;
    }
    long double bound = 1, scale = 1;
    for (int i = 0; i < floorCellLimit(kind).integerDigits; ++i) bound *= 10;
    for (int i = 0; i < range.decimals; ++i) scale *= 10;
    const long double v = leadingFloat(text);
    if (v >= bound) return Against::Above;
    return v < static_cast<long double>(range.low) / scale ? Against::Below : Against::Within;
}

// The range of a kind as the messages write it: "0～99.99", "0～9,999".
std::string floorRangeText(FloorCellKind kind) {
    return limitText(floorCellRange(kind).low) + "～" + mostText(kind);
}

// What a number column takes beside its digits: a point where it takes decimals, never a sign.
NumberForm floorNumberForm(FloorCellKind kind) {
    return {.decimals = floorCellLimit(kind).decimals > 0, .minus = false, .plus = false};
}

// A key as the table takes it: the typed digits, point and signs themselves; of the full-width
// forms only the minus is told as what it is (a minus, which the table refuses).
char floorKeyChar(char32_t ch) {
    if (ch < 0x80) return static_cast<char>(ch);
    return numberChar(ch) == '-' ? '-' : 0;
}

// The page, floor and column of a cell: "② 面積概要 の 2F「面積計 1 [m2]」".
std::string cellWords(const GridData& g, int use, int col, int row) {
    const std::string& label = g.cell(floorCols(use).floor, row);
    return std::string("② 面積概要 の ") + (label.empty() ? std::to_string(row) + " 行目" : label) +
           floorColumnName(use, col);
}

}  // namespace

FloorCellKind floorCellKind(int use, int col) {
    const FloorColumn* c = floorColumn(use, col);
    return c ? floorCellKindOf(c->role) : FloorCellKind::Other;
}

FloorCellLimit floorCellLimit(FloorCellKind kind) {
    const ValueRange range = floorCellRange(kind);
    std::int64_t whole = range.high;
    for (int i = 0; i < range.decimals; ++i) whole /= 10;
    int digits = 0;
    for (; whole > 0; whole /= 10) ++digits;
    return {digits, range.decimals};
}

FloorRefusal floorKeyRefusal(int use, int col, std::string_view cellText, char32_t ch) {
    const FloorCellKind kind = floorCellKind(use, col);
    if (kind == FloorCellKind::Other || ch < 0x20) return FloorRefusal::None;
    return numberKeyRefusal(cellText, floorKeyChar(ch), {}, floorNumberForm(kind));
}

FloorRefusal floorTextRefusal(int use, int col, std::string_view oldText, std::string_view text) {
    const FloorCellKind kind = floorCellKind(use, col);
    if (kind == FloorCellKind::Other) return FloorRefusal::None;
    const FloorCellLimit limit = floorCellLimit(kind);
    // Blanks are passed over.
    std::string chars;
    for (char c : text)
        if (c != ' ') chars += c;
    const FloorRefusal why = numberTextRefusal(chars, floorNumberForm(kind));
    if (why != FloorRefusal::None) return why;
    const DigitCount now = leadingDigits(text);
    const DigitCount before = leadingDigits(oldText);
    if ((now.integer > limit.integerDigits && now.integer > before.integer) ||
        (now.decimals > limit.decimals && now.decimals > before.decimals))
        return FloorRefusal::Digits;
    return FloorRefusal::None;
}

std::string floorValueFault(const GridData& g, int use) {
    for (int r = 1; r < g.rowCount(); ++r)
        for (int c = 1; c < g.colCount(); ++c) {
            const FloorCellKind kind = floorCellKind(use, c);
            if (kind == FloorCellKind::Other) continue;
            const std::string& text = g.cell(c, r);
            const Against where = against(kind, text);
            if (where == Against::Within) continue;
            if (where == Against::Below)
                return cellWords(g, use, c, r) + "の値 " + text + " が範囲外です (" +
                       floorRangeText(kind) + ")。";
            return cellWords(g, use, c, r) + "の値が大きすぎます (" + mostText(kind) + " まで)。";
        }
    return {};
}

namespace {

// What a column adds to the table's totals.
enum class TotalOf { None, Area, Outside, Units };

TotalOf totalOf(FloorColumnRole role) {
    switch (role) {
        case FloorColumnRole::UseArea:
        case FloorColumnRole::CommonArea:
            return TotalOf::Area;
        case FloorColumnRole::OutsideArea:
            return TotalOf::Outside;
        case FloorColumnRole::UseCount:
            return TotalOf::Units;
        default:
            return TotalOf::None;
    }
}

std::int64_t& totalField(FloorTableTotals& t, TotalOf of) {
    static std::int64_t none = 0;
    switch (of) {
        case TotalOf::Area:
            return t.area;
        case TotalOf::Outside:
            return t.outside;
        case TotalOf::Units:
            return t.units;
        case TotalOf::None:
            break;
    }
    none = 0;
    return none;
}

// A cell's number as the totals read it: the whole number it begins with, never below 0.
std::int64_t cellNumber(const GridData& g, int col, int row) {
    return std::max<std::int64_t>(leadingInt64(g.cell(col, row)), 0);
}

// The total a column bounds, as the tip names it.
const char* totalName(int use, TotalOf of) {
    switch (of) {
        case TotalOf::Area:
            return "集計面積は ";
        case TotalOf::Outside:
            return use == UseJimusho ? "算入外床面積の合計は " : "外廊下 等 の合計は ";
        case TotalOf::Units:
            return use == UseJimusho ? "室数の合計は " : "戸数・室数の合計は ";
        case TotalOf::None:
            break;
    }
    return "";
}

}  // namespace

FloorTableTotals floorTableTotals(const GridData& g, int use, std::int64_t penthouse) {
    FloorTableTotals t;
    t.area = std::max<std::int64_t>(penthouse, 0);
    const std::span<const FloorColumn> cols = floorColumns(use);
    for (int r = 1; r < g.rowCount(); ++r)
        for (std::size_t c = 0; c < cols.size(); ++c) {
            const TotalOf of = totalOf(cols[c].role);
            if (of != TotalOf::None) totalField(t, of) += cellNumber(g, static_cast<int>(c), r);
        }
    return t;
}

std::int64_t floorCellMax(const GridData& g, int use, int col, int row, std::int64_t penthouse) {
    const FloorColumn* column = floorColumn(use, col);
    if (!column) return 0;
    const std::int64_t own = floorCellRange(floorCellKindOf(column->role)).high;
    const TotalOf of = totalOf(column->role);
    if (of == TotalOf::None) return own;
    FloorTableTotals t = floorTableTotals(g, use, penthouse);
    const std::int64_t others = totalField(t, of) - cellNumber(g, col, row);
    return std::clamp<std::int64_t>(kLargestBuildingM2 - others, 0, own);
}

std::int64_t penthouseMax(const GridData& g, int use) {
    return std::clamp<std::int64_t>(kLargestBuildingM2 - floorTableTotals(g, use, 0).area, 0,
                                    kPenthouseFieldMax);
}

FloorRefusal floorCellRefusal(const GridData& g, int use, int col, int row,
                              std::string_view oldText, std::string_view text,
                              std::int64_t penthouse) {
    const FloorRefusal why = floorTextRefusal(use, col, oldText, text);
    const FloorColumn* column = floorColumn(use, col);
    if (why != FloorRefusal::None || !column || totalOf(column->role) == TotalOf::None) return why;
    const std::int64_t value = leadingInt64(text);
    if (value > floorCellMax(g, use, col, row, penthouse) && value > leadingInt64(oldText))
        return FloorRefusal::TooLarge;
    return FloorRefusal::None;
}

std::string floorCellTip(int use, int col, std::int64_t most) {
    const FloorColumn* column = floorColumn(use, col);
    const TotalOf of = column ? totalOf(column->role) : TotalOf::None;
    if (of == TotalOf::None) return numEditRefusalText(NumEditRefusal::TooLarge, most);
    const char* unit = of == TotalOf::Units ? "" : " m2";
    return std::string("値が大きすぎます (") + totalName(use, of) + limitText(kLargestBuildingM2) +
           unit + " まで: この欄は " + limitText(most) + unit + " まで)";
}

std::string floorDigitsTip(int use, int col, std::string_view text) {
    const FloorCellKind kind = floorCellKind(use, col);
    const FloorCellLimit limit = floorCellLimit(kind);
    if (leadingDigits(text).decimals > limit.decimals)
        return "小数は " + std::to_string(limit.decimals) + " 桁までしか入力できません";
    return std::string(numEditRefusalText(NumEditRefusal::TooLarge)) + " (" + mostText(kind) +
           " まで)";
}

std::string floorMinusTip(int use, int col) {
    return minusRefusalText(floorRangeText(floorCellKind(use, col)));
}

std::string penthouseTip(std::int64_t most) {
    return "値が大きすぎます (集計面積は " + limitText(kLargestBuildingM2) + " m2 まで: この欄は " +
           limitText(most) + " m2 まで)";
}

std::string floorTotalsFault(const GridData& g, int use, std::int64_t penthouse) {
    const FloorTableTotals t = floorTableTotals(g, use, penthouse);
    const std::pair<std::int64_t, const char*> totals[] = {
        {t.area, "「集計面積 [m2]」"},
        {t.outside,
         use == UseJimusho ? "「算入外 床面積」の合計" : "「外廊下 等 (延面積外)」の合計"},
        {t.units, use == UseJimusho ? "「室数」の合計" : "「戸数 室数」の合計"},
    };
    for (const auto& [value, words] : totals)
        if (value > kLargestBuildingM2)
            return std::string("② 面積概要 の") + words + "の値 " + limitText(value) +
                   " が大きすぎます (" + limitText(kLargestBuildingM2) + " まで)。";
    return {};
}

namespace {

// Whether `text` is written as the column takes it typed into an empty cell, told without reading
// it key by key: figures, and a point with figures after it where the column takes decimals, no
// more of either than the column takes (what floorTextRefusal then finds nothing against).
bool plainWithinFigures(std::string_view text, const FloorCellLimit& limit) {
    int integer = 0, decimals = -1;
    for (const char ch : text) {
        if (ch == '.') {
            if (decimals >= 0 || limit.decimals == 0) return false;
            decimals = 0;
        } else if (!isDigit(ch)) {
            return false;
        } else if (decimals >= 0) {
            ++decimals;
        } else {
            ++integer;
        }
    }
    return integer >= 1 && integer <= limit.integerDigits && decimals != 0 &&
           decimals <= limit.decimals;
}

}  // namespace

std::string floorTextFault(const GridData& g, int use) {
    for (int r = 1; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c) {
            const std::string& text = g.cell(c, r);
            if (text.empty()) continue;
            auto words = [&] { return cellWords(g, use, c, r); };
            if (hasControlCharacter(text)) return words() + "の値に使えない文字があります。";
            const FloorColumn* column = floorColumn(use, c);
            if (!column) continue;
            if (column->role == FloorColumnRole::UseType) {
                const std::vector<std::string>& items = g.column(c).listStrings;
                if (std::find(items.begin(), items.end(), text) == items.end())
                    return words() + "の値 " + text + " は一覧にありません。";
                continue;
            }
            const FloorCellKind kind = floorCellKindOf(column->role);
            if (kind == FloorCellKind::Other) continue;
            // What the column takes typed into an empty cell: the figures of its number, within
            // its range.
            if (plainWithinFigures(text, floorCellLimit(kind))) continue;
            const FloorRefusal why = floorTextRefusal(use, c, "", text);
            if (why == FloorRefusal::Digits)
                return words() + "の値が大きすぎます (" + mostText(kind) + " まで)。";
            if (why == FloorRefusal::Minus)
                return words() + "の値 " + text + " が範囲外です (" + floorRangeText(kind) + ")。";
            if (why != FloorRefusal::None)
                return words() + "の値 " + text + " が数値ではありません。";
        }
    return {};
}

FloorValueTooLarge floorQuantityTooLarge(const Project& p, int col, int row) {
    const int use = p.use();
    const GridData& g = use == UseJimusho ? p.MutiMOGrid2 : p.MutiMOGrid1;
    return FloorValueTooLarge(cellWords(g, use, col, row) + "から求めた数量が大きすぎます。");
}

std::string floorValueFault(const Project& p) {
    const int use = p.use();
    if (use != UseJutaku && use != UseJimusho) return {};
    return floorValueFault(use == UseJimusho ? p.MutiMOGrid2 : p.MutiMOGrid1, use);
}

void checkFloorValues(const GridData& g, int use) {
    const std::string fault = floorValueFault(g, use);
    if (!fault.empty()) throw FloorValueTooLarge(fault);
}

void checkFloorValues(const Project& p) {
    const int use = p.use();
    if (use != UseJutaku && use != UseJimusho) return;
    const GridData& g = use == UseJimusho ? p.MutiMOGrid2 : p.MutiMOGrid1;
    std::string fault = floorValueFault(g, use);
    if (fault.empty()) fault = floorTotalsFault(g, use, leadingInt64(p.outline.SaNumPH));
    if (!fault.empty()) throw FloorValueTooLarge(fault);
}

}  // namespace ravelo
