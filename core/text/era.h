#pragma once
// Japanese eras for dates shown in the calendar's status line.
#include <optional>
#include <string>
#include <string_view>

namespace ravelo {

struct EraYear {
    std::string_view name;  // "令和"
    int year = 0;           // 1 in the era's first year
};

// The era of a Gregorian date, or nothing before the first era of the table (1868-09-08).
std::optional<EraYear> eraOf(int year, int month, int day);

// A date as "<era> <era year>/<month>/<day>" without leading zeros: 2025-01-15 -> "令和 7/1/15".
// Before the first era the Gregorian year stands in place of the era year, with no name.
std::string formatEraDate(int year, int month, int day);

}  // namespace ravelo
