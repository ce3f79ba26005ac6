/*
 * Decides whether a key typed into a numeric field may go in, and words any refusal.
 * numberBeginning accepts text that can still grow into a number, including empty and "-".
 * numberKeyRefusal checks the key against the NumberForm, then inserts it at the caret and
 * rechecks. numberKey applies this to a replaced selection, and numberTextRefusal replays a whole
 * text key by key.
 */
#include "core/num/number_entry.h"

#include <algorithm>
#include <string>

#include "core/num/format.h"

namespace ravelo {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

const char* numEditRefusalText(NumEditRefusal why) {
    switch (why) {
        case NumEditRefusal::Point:
            return "小数点は入力できません";
        case NumEditRefusal::SecondPoint:
            return "小数点は一つしか入力できません";
        case NumEditRefusal::Minus:
            return "マイナスは入力できません";
        case NumEditRefusal::Digits:
            return "桁数が多すぎます";
        case NumEditRefusal::NotNumber:
            return "数字以外は入力できません";
        case NumEditRefusal::TooLarge:
            return "値が大きすぎます";
        case NumEditRefusal::SignNotFirst:
            return "マイナスは先頭にしか入力できません";
        case NumEditRefusal::BeforeSign:
            return "マイナスの前には入力できません";
        case NumEditRefusal::None:
            break;
    }
    return "";
}

// A non-negative maxValue appends the grouped limit to TooLarge and turns Minus into the range
// form "0～max"; a negative maxValue leaves the plain text.
std::string numEditRefusalText(NumEditRefusal why, std::int64_t maxValue) {
    std::string text = numEditRefusalText(why);
    if (why == NumEditRefusal::TooLarge && maxValue >= 0)
        text += " (" + groupThousands(std::to_string(maxValue)) + " まで)";
    if (why == NumEditRefusal::Minus && maxValue >= 0)
        return minusRefusalText("0～" + groupThousands(std::to_string(maxValue)));
    return text;
}

std::string minusRefusalText(std::string_view range) {
    return std::string(numEditRefusalText(NumEditRefusal::Minus)) + " (" + std::string(range) + ")";
}

// Full-width digits, the full-width hyphen-minus, the minus sign and the full-width full stop
// become ASCII; anything else gives 0.
char fullWidthToAscii(char32_t ch) {
    if (ch >= 0xFF10 && ch <= 0xFF19) return static_cast<char>('0' + (ch - 0xFF10));
    if (ch == 0xFF0D || ch == 0x2212) return '-';
    if (ch == 0xFF0E) return '.';
    return 0;
}

// ASCII passes through unchanged even when it is not a number character.
char numberChar(char32_t ch) {
    return ch < 0x80 ? static_cast<char>(ch) : fullWidthToAscii(ch);
}

bool numberBeginning(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i < text.size() && text[i] == '.') ++i;
    while (i < text.size() && isDigit(text[i])) ++i;
    return i == text.size();
}

// Text already broken before the key is not judged further. Otherwise a misplaced '-' is
// SignNotFirst, a misplaced '+' is NotNumber, and a digit or point can break the form only by
// standing before the sign: "-5" with 7 typed at the start gives BeforeSign.
NumEditRefusal numberKeyRefusal(std::string_view before, char key, std::string_view after,
                                NumberForm form) {
    if (key == '.') {
        if (!form.decimals) return NumEditRefusal::Point;
        if (before.find('.') != std::string_view::npos || after.find('.') != std::string_view::npos)
            return NumEditRefusal::SecondPoint;
    } else if (key == '-') {
        if (!form.minus) return NumEditRefusal::Minus;
    } else if (!isDigit(key) && !(key == '+' && form.plus)) {
        return NumEditRefusal::NotNumber;
    }
    std::string text(before);
    text += after;
    if (!numberBeginning(text)) return NumEditRefusal::None;
    text.insert(before.size(), 1, key);
    if (numberBeginning(text)) return NumEditRefusal::None;
    if (key == '-') return NumEditRefusal::SignNotFirst;
    if (key == '+') return NumEditRefusal::NotNumber;
    return NumEditRefusal::BeforeSign;
}

NumEditRefusal numberTextRefusal(std::string_view text, NumberForm form) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const NumEditRefusal why = numberKeyRefusal(text.substr(0, i), text[i], {}, form);
        if (why != NumEditRefusal::None) return why;
    }
    return NumEditRefusal::None;
}

// to is clamped to at least from, so a reversed range becomes an empty selection at from.
NumEditRefusal numberKey(std::string_view text, int from, int to, char key, bool decimals) {
    if (!numberBeginning(text)) return NumEditRefusal::None;
    const int n = static_cast<int>(text.size());
    from = std::clamp(from, 0, n);
    to = std::clamp(to, from, n);
    return numberKeyRefusal(text.substr(0, static_cast<std::size_t>(from)), key,
                            text.substr(static_cast<std::size_t>(to)),
                            {.decimals = decimals, .minus = true, .plus = true});
}

}  // namespace ravelo
