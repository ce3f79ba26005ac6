#include "core/breakdown/quantity.h"

#include "core/breakdown/retotal.h"

namespace ravelo {

std::string quantityRefusal(std::string_view text) {
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ') ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::int64_t whole = 0;
    int decimals = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (point)
                ++decimals;
            else if (whole <= kQuantityLargestWhole)
                whole = whole * 10 + (c - '0');
        } else if (c == ',' && !point) {
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    skipBlanks();
    if (i != text.size()) return {};  // no number: the field's conversion says so
    if (decimals > kQuantityDecimals)
        return "小数は " + std::to_string(kQuantityDecimals) + " 桁までしか入力できません";
    if (whole > kQuantityLargestWhole) {
        const std::string largest =
            std::to_string(kQuantityLargestWhole) + "." + std::string(kQuantityDecimals, '9');
        return "-" + largest + " ～ " + largest + " の範囲で入力して下さい";
    }
    return {};
}

bool quantityTakesTyping(Discipline d, std::optional<std::int32_t> kno) {
    return !kno || !isWrittenTotal(d, *kno);
}

std::optional<Currency> shownQuantity(Discipline d, std::optional<std::int32_t> kno,
                                      std::string_view tai, std::optional<Currency> su) {
    if (!quantityTakesTyping(d, kno)) return std::nullopt;
    if (tai.empty() && su && *su == Currency::fromInt(1)) return std::nullopt;
    return su;
}

}  // namespace ravelo
