#include "core/edit/number_entry.h"

#include <algorithm>
#include <string>

#include "core/edit/num_edit_model.h"

namespace ravelo {

bool numberBeginning(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i < text.size() && text[i] == '.') ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i == text.size();
}

NumberKey numberKey(std::string_view text, int from, int to, char key, bool decimals) {
    const int n = static_cast<int>(text.size());
    from = std::clamp(from, 0, n);
    to = std::clamp(to, from, n);
    std::string after(text.substr(0, static_cast<std::size_t>(from)));
    after += key;
    after += text.substr(static_cast<std::size_t>(to));
    if (!numberBeginning(text)) return NumberKey::Taken;
    if (!decimals && key == '.') return NumberKey::Point;
    if (numberBeginning(after)) return NumberKey::Taken;
    const bool digit = key >= '0' && key <= '9';
    if (!digit && key != '.' && key != '-') return NumberKey::NotNumber;
    if (key == '-') return NumberKey::SignNotFirst;
    if (key == '.' && after.find('.') != after.rfind('.')) return NumberKey::SecondPoint;
    return NumberKey::BeforeSign;
}

const char* numberKeyText(NumberKey why) {
    switch (why) {
        case NumberKey::NotNumber:
            return numEditRefusalText(NumEditRefusal::NotNumber);
        case NumberKey::SecondPoint:
            return numEditRefusalText(NumEditRefusal::SecondPoint);
        case NumberKey::SignNotFirst:
            return "マイナスは先頭にしか入力できません";
        case NumberKey::BeforeSign:
            return "マイナスの前には入力できません";
        case NumberKey::Point:
            return numEditRefusalText(NumEditRefusal::Point);
        case NumberKey::Taken:
            break;
    }
    return "";
}

}  // namespace ravelo
