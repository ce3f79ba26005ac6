#pragma once
// Reading numbers from cell and edit texts.
//
// Lenient reading takes the leading number of a text: leading half-width blanks skipped (not the
// ideographic space), an optional sign, then the digits (and for decimals a point and digits) up to
// the first other character; a text without a leading number reads as 0. "12a" -> 12, "2.4" as an
// integer -> 2, "7111 暖房便座 A" -> 7111.
//
// Strict reading accepts the whole text only (surrounding blanks allowed) and fails on an empty or
// non-numeric text.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ravelo {

// Lenient integer; saturates to the int32 range as the runtime's conversion would fail there.
std::int32_t leadingInt(std::string_view text);
std::int64_t leadingInt64(std::string_view text);
// Lenient decimal ("1.25kg" -> 1.25, ".5" -> 0.5, "-" -> 0).
long double leadingFloat(std::string_view text);

// A catalogue cell read as the integer of "0" followed by its first four characters
// ("7111 暖房便座 A" -> 7111, "" -> 0, "71a1" -> 71).
std::int32_t catalogueCode(std::string_view cellText);

// Strict conversions (StrToInt / StrToFloat): the whole text must be the number.
std::optional<std::int32_t> strictInt(std::string_view text);
std::optional<long double> strictFloat(std::string_view text);

// Strict with a default (StrToIntDef / StrToFloatDef).
inline std::int32_t strictIntDef(std::string_view text, std::int32_t def) {
    auto v = strictInt(text);
    return v ? *v : def;
}
inline long double strictFloatDef(std::string_view text, long double def) {
    auto v = strictFloat(text);
    return v ? *v : def;
}

}  // namespace ravelo
