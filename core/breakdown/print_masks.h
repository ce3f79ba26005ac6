#pragma once
// Number masks of the breakdown outputs. The value is first taken to 15 significant digits and
// then rounded to the mask's decimals with halves away from zero (1234.5 -> "1,235",
// -2.5 -> "-3"), as print masks do; a '#' mask prints no leading zero.
#include <string>

#include "core/num/currency.h"

namespace ravelo {

// "#,###": thousands separators, no decimals, nothing at all when the rounded value is 0.
std::string maskGrouped(long double value);
// The same for a currency value, exactly from its four decimals.
std::string maskGrouped(Currency value);

// A figure as the breakdown page shows it, and the print-out with it: thousands separators, and
// the decimals it has (up to four, without trailing zeros): "1,234.5", "-3,086.25", "0".
std::string groupedFigure(Currency value);

// "##,###.00" / "#,##.00": thousands separators and always `decimals` decimals; no digit before
// the point when the whole part is 0 (0 -> ".00", 0.5 -> ".50", 3500 -> "3,500.00").
std::string maskGroupedFixed(long double value, int decimals);

}  // namespace ravelo
