#include "core/breakdown/quantity.h"

#include "core/breakdown/print_masks.h"
#include "core/breakdown/retotal.h"

namespace ravelo {

namespace {

// A figure as it is typed: blanks around it, a sign, digits with thousands separators before the
// point, the point, decimals.
struct TypedFigure {
    bool number = false;   // the text is a figure so written (else the field judges it)
    std::string plain;     // the sign, digits and point, without blanks and separators
    std::int64_t whole{};  // the whole part, saturating just above 999
    int decimals = 0;
};

TypedFigure readTypedFigure(std::string_view text) {
    TypedFigure f;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ') ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) f.plain += text[i++];
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            f.plain += c;
            if (point)
                ++f.decimals;
            else if (f.whole <= kQuantityLargestWhole)
                f.whole = f.whole * 10 + (c - '0');
        } else if (c == ',' && !point) {
        } else if (c == '.' && !point) {
            point = true;
            f.plain += c;
        } else {
            break;
        }
    }
    skipBlanks();
    f.number = i == text.size();
    return f;
}

}  // namespace

std::string quantityRefusal(std::string_view text) {
    const TypedFigure f = readTypedFigure(text);
    if (!f.number) return {};  // no number: the field's conversion says so
    if (f.decimals > kQuantityDecimals)
        return "小数は " + std::to_string(kQuantityDecimals) + " 桁までしか入力できません";
    if (f.whole > kQuantityLargestWhole) {
        const std::string largest =
            std::to_string(kQuantityLargestWhole) + "." + std::string(kQuantityDecimals, '9');
        return "-" + largest + " ～ " + largest + " の範囲で入力して下さい";
    }
    return {};
}

std::optional<Currency> typedCurrency(std::string_view text) {
    const TypedFigure f = readTypedFigure(text);
    if (!f.number) return std::nullopt;
    return Currency::parse(f.plain);
}

std::string amountRefusal(std::string_view text) {
    const TypedFigure f = readTypedFigure(text);
    if (!f.number || f.plain.find_first_of("0123456789") == std::string::npos) return {};
    // An amount keeps four decimals: a fifth is refused, never rounded away.
    if (f.decimals > Currency::kDecimals)
        return "小数は " + std::to_string(Currency::kDecimals) + " 桁までしか入力できません";
    if (Currency::parse(f.plain)) return {};
    const std::string largest = groupedFigure(Currency::fromRaw(INT64_MAX));
    return "-" + largest + " ～ " + largest + " の範囲で入力して下さい";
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
