/*
 * Finds the Japanese era of a Gregorian date by scanning a table of era start dates, newest first,
 * with dates compared as whole numbers; formatEraDate builds the status-line text from the era it
 * finds.
 */
#include "core/text/era.h"

#include <array>

namespace ravelo {

namespace {
struct EraStart {
    std::string_view name;
    int year, month, day;
};
// Newest first.
constexpr std::array<EraStart, 5> kEras{{
    {"令和", 2019, 5, 1},
    {"平成", 1989, 1, 8},
    {"昭和", 1926, 12, 25},
    {"大正", 1912, 7, 30},
    {"明治", 1868, 9, 8},
}};

// A date as one ordered number: 2019-05-01 gives 20190501, and since month and day stay below 100,
// keys order as the dates do.
constexpr long dateKey(int y, int m, int d) {
    return static_cast<long>(y) * 10000 + m * 100 + d;
}
}  // namespace

std::optional<EraYear> eraOf(int year, int month, int day) {
    const long key = dateKey(year, month, day);
    // The first start on or before the date wins: 1989-01-07 is below 19890108, so it falls in the
    // 1926 era as year 1989 - 1926 + 1 = 64.
    for (const auto& e : kEras)
        if (key >= dateKey(e.year, e.month, e.day)) return EraYear{e.name, year - e.year + 1};
    return std::nullopt;
}

std::string formatEraDate(int year, int month, int day) {
    auto era = eraOf(year, month, day);
    std::string out;
    if (era) {
        out.append(era->name);
        out += ' ';
        out += std::to_string(era->year);
    } else {
        out += std::to_string(year);
    }
    out += '/' + std::to_string(month) + '/' + std::to_string(day);
    return out;
}

}  // namespace ravelo
