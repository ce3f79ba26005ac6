#pragma once
// Exact arithmetic for the rules that write a bare decimal factor or measure (x 1.08, x 0.6,
// storey heights of 2.6 m): the factor is held as a ratio of integers and the measure in whole
// hundredths or centimetres, so Ceil of an exact whole number is that number. The quotients act
// on the exact ratio num / den; products are formed in 128 bits and the results saturate to the
// 64-bit range like the extended helpers of rounding.h.
#include <cstdint>
#include <string_view>

namespace ravelo {

// Ceil(num / den), Floor(num / den), Trunc(num / den) and Round(num / den) with halves to even.
// A divisor of 0 yields `fallback`.
std::int64_t ceilDiv(__int128 num, __int128 den, std::int64_t fallback = 0);
std::int64_t floorDiv(__int128 num, __int128 den, std::int64_t fallback = 0);
std::int64_t truncDiv(__int128 num, __int128 den, std::int64_t fallback = 0);
std::int64_t roundDiv(__int128 num, __int128 den, std::int64_t fallback = 0);

// Round(sqrt(a) x num / den) with halves to even, decided in integers: sqrt(100) x 1.45 is 14.5
// and gives 14. a, num >= 0 and den > 0; anything else yields 0.
std::int64_t roundSqrtTimes(std::int64_t a, std::int64_t num, std::int64_t den);

// The leading decimal number of a text (read as leadingFloat reads it) in whole units of
// 10^-decimals, rounded half to even beyond them: ("2.6", 2) -> 260, ("18.5kW", 1) -> 185,
// ("x", 2) -> 0. decimals is 0..9.
std::int64_t leadingScaled(std::string_view text, int decimals);

// A decimal written in the program's own tables ("2.2", "0.75": digits, at most one point) in
// whole units of 10^-decimals, the digits beyond dropped; what it gives at compile time costs
// nothing when the program runs.
constexpr std::int64_t scaledLiteral(std::string_view text, int decimals) {
    std::int64_t v = 0;
    int after = -1;  // digits after the point taken; -1 before the point
    for (const char c : text) {
        if (c == '.') {
            after = 0;
            continue;
        }
        if (c < '0' || c > '9') break;
        if (after >= decimals) continue;
        v = v * 10 + (c - '0');
        if (after >= 0) ++after;
    }
    for (int i = after < 0 ? 0 : after; i < decimals; ++i) v *= 10;
    return v;
}

// A decimal measure that arrived as a binary number (read from a text, or a Double field), back in
// whole units of 10^-decimals, rounded half to even: (2.6, 2) -> 260, (3.7, 3) -> 3700.
std::int64_t scaledOf(long double v, int decimals);

// A wide sum held to the 32-bit range.
// The largest v in lo..hi for which `fits(v)` holds, where it holds for every value up to some
// point and for none beyond it (fits(lo) is taken to hold).
template <class Fits>
std::int64_t largestFitting(std::int64_t lo, std::int64_t hi, Fits&& fits) {
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

inline std::int32_t clampInt32(std::int64_t v) {
    return static_cast<std::int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

}  // namespace ravelo
