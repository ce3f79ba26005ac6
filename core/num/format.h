#pragma once
// Number texts as the program writes them into cells, labels and prints.
#include <cstdint>
#include <string>

namespace ravelo {

// Shortest general text with up to 15 significant digits: 5.5 -> "5.5", 15 -> "15", 0 -> "0",
// 0.1+0.2 -> "0.3", 1e20 -> "1E20" (exponent form only where fixed notation would exceed 15
// digits).
std::string formatGeneral(long double value);

// Integer with thousands separators: 1234567 -> "1,234,567", -1000 -> "-1,000".
std::string formatGrouped(std::int64_t value);

// Fixed decimals with thousands separators, halves to even: (1234.5, 1) -> "1,234.5",
// (0.125, 2) -> "0.12".
std::string formatGroupedFixed(long double value, int decimals);

// Fixed decimals without separators: (2.5, 1) -> "2.5", (3.0, 2) -> "3.00".
std::string formatFixed(long double value, int decimals);

}  // namespace ravelo
