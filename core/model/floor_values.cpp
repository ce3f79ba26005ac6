#include "core/model/floor_values.h"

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

const char* limitText(FloorCellKind kind) {
    switch (kind) {
        case FloorCellKind::Height:
            return "99.99";
        case FloorCellKind::Count:
            return "9,999";
        case FloorCellKind::Area:
            return "99,999";
        case FloorCellKind::Total:
            return "999,999";
        case FloorCellKind::Other:
            break;
    }
    return "";
}

// Whether a cell's value, as the rules read it, lies within its column's range: a height as a
// decimal (an exponent form included), the other numbers as whole numbers.
bool inRange(FloorCellKind kind, std::string_view text) {
    long double bound = 1;
    for (int i = 0; i < floorCellLimit(kind).integerDigits; ++i) bound *= 10;
    const long double v = kind == FloorCellKind::Height
                              ? leadingFloat(text)
                              : static_cast<long double>(leadingInt64(text));
    return v < bound && v > -bound;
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
    switch (kind) {
        case FloorCellKind::Height:
            return {2, 2};
        case FloorCellKind::Count:
            return {4, 0};
        case FloorCellKind::Area:
            return {5, 0};
        case FloorCellKind::Total:
            return {6, 0};
        case FloorCellKind::Other:
            break;
    }
    return {};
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
            if (inRange(kind, g.cell(c, r))) continue;
            return cellWords(g, use, c, r) + "の値が大きすぎます (" + limitText(kind) + " まで)。";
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
    const std::string fault = floorValueFault(p);
    if (!fault.empty()) throw FloorValueTooLarge(fault);
}

}  // namespace ravelo
