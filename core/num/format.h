#pragma once
// Number texts as the program writes them into cells, labels and prints.
#include <cstdint>
#include <string>
#include <string_view>

namespace ravelo {

// Shortest general text with up to 15 significant digits: 5.5 -> "5.5", 15 -> "15", 0 -> "0",
// 0.1+0.2 -> "0.3", 1e20 -> "1E20" (exponent form only where fixed notation would exceed 15
// digits).
std::string formatGeneral(long double value);

// A run of digits with a thousands separator before each group of three from the right:
// "1234567" -> "1,234,567", "123" -> "123". Every figure the program writes with separators
// (cells, messages, the numeric edit, printed breakdowns) is grouped by this.
std::string groupThousands(std::string_view digits);

// Integer with thousands separators: 1234567 -> "1,234,567", -1000 -> "-1,000".
std::string formatGrouped(std::int64_t value);

// Fixed decimals with thousands separators, halves to even: (1234.5, 1) -> "1,234.5",
// (0.125, 2) -> "0.12".
std::string formatGroupedFixed(long double value, int decimals);

// Fixed decimals without separators: (2.5, 1) -> "2.5", (3.0, 2) -> "3.00".
std::string formatFixed(long double value, int decimals);

// A number text in exponent form written out without it, by moving the point over the digits
// (no arithmetic): "1.234E-5" -> "0.00001234", "1.23456789012346E17" -> "123456789012346000",
// "-2e3" -> "-2000". Any other text, and one whose written-out form would be longer than
// kPlainNumberMax characters ("1E300"), is returned as it is.
inline constexpr std::size_t kPlainNumberMax = 40;
std::string plainNumber(std::string_view text);

// A value the user typed, quoted in a message: whole ("'abc'") up to kQuotedMax characters, else
// its first kQuotedMax characters, an ellipsis and its length ("'12345678901234567890…' (400
// 文字)"), so a long paste cannot push the rest of the message out of its box.
inline constexpr std::size_t kQuotedMax = 20;
std::string quotedValue(std::string_view typed);

}  // namespace ravelo
