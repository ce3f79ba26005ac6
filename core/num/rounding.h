#pragma once
// Rounding helpers. "Round" is to the nearest whole number with halves to even; "Ceil" is the
// smallest whole number not below. Both act on extended precision values.
#include <cfloat>
#include <cstdint>

static_assert(LDBL_MANT_DIG == 64, "extended precision (x87 80-bit long double) is required");

namespace ravelo {

// Round(x): nearest integer, halves to even. Values beyond the 64-bit range saturate.
std::int64_t roundHalfEven(long double x);
// The same rounding as an extended value, not limited to the 64-bit range (NaN and the
// infinities are returned as they are).
long double roundHalfEvenExt(long double x);
// Ceil(x): smallest integer not below x. Values beyond the 64-bit range saturate.
std::int64_t ceilInt(long double x);
// Floor and truncation with the same saturation.
std::int64_t floorInt(long double x);
std::int64_t truncInt(long double x);

// x rounded to `decimals` decimal places, halves to even (decimals 0..9).
long double roundToDecimals(long double x, int decimals);

// Power x^e with x as its base (e may be fractional); 0 for a negative base with a fractional e.
long double power(long double x, long double e);

// Square root in extended precision; a negative argument gives 0.
long double sq(long double x);

// Integer division that yields `fallback` for a divisor of 0.
inline std::int64_t safeDiv(std::int64_t a, std::int64_t b, std::int64_t fallback = 0) {
    return b == 0 ? fallback : a / b;
}
inline long double safeDiv(long double a, long double b, long double fallback = 0.0L) {
    return b == 0.0L ? fallback : a / b;
}

}  // namespace ravelo
