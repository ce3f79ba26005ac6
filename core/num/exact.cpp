#include "core/num/exact.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/num/rounding.h"

namespace ravelo {

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

std::int64_t saturate(__int128 v) {
    if (v > kMax) return kMax;
    if (v < kMin) return kMin;
    return static_cast<std::int64_t>(v);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::int64_t truncDiv(__int128 num, __int128 den, std::int64_t fallback) {
    if (den == 0) return fallback;
    return saturate(num / den);
}

std::int64_t floorDiv(__int128 num, __int128 den, std::int64_t fallback) {
    if (den == 0) return fallback;
    __int128 q = num / den;
    if (num % den != 0 && ((num < 0) != (den < 0))) --q;
    return saturate(q);
}

std::int64_t ceilDiv(__int128 num, __int128 den, std::int64_t fallback) {
    if (den == 0) return fallback;
    __int128 q = num / den;
    if (num % den != 0 && ((num < 0) == (den < 0))) ++q;
    return saturate(q);
}

std::int64_t roundDiv(__int128 num, __int128 den, std::int64_t fallback) {
    if (den == 0) return fallback;
    if (den < 0) num = -num, den = -den;
    __int128 q = num / den;
    __int128 r = num % den;  // same sign as num
    const __int128 twice = 2 * (r < 0 ? -r : r);
    if (twice > den || (twice == den && q % 2 != 0)) q += num < 0 ? -1 : 1;
    return saturate(q);
}

namespace {

// Largest r with r * r <= v, v >= 0.
__int128 isqrt(__int128 v) {
    __int128 r = static_cast<__int128>(std::sqrt(static_cast<long double>(v)));
    while (r > 0 && r * r > v) --r;
    while ((r + 1) * (r + 1) <= v) ++r;
    return r;
}

}  // namespace

std::int64_t roundSqrtTimes(std::int64_t a, std::int64_t num, std::int64_t den) {
    if (den <= 0 || a < 0 || num < 0) return 0;
    // Twice the value is sqrt(4 a num^2) / den. When 4 a num^2 is a square the value is the
    // fraction r / (2 den); otherwise it lies strictly between r / (2 den) and (r + 1) / (2 den),
    // never on a half, and its nearest integer is Floor((r + den) / (2 den)).
    const __int128 m = 4 * static_cast<__int128>(a) * num * num;
    const __int128 r = isqrt(m);
    if (r * r == m) return roundDiv(r, 2 * static_cast<__int128>(den));
    return floorDiv(r + den, 2 * static_cast<__int128>(den));
}

std::int64_t scaledOf(long double v, int decimals) {
    long double scale = 1.0L;
    for (int i = 0; i < std::clamp(decimals, 0, 9); ++i) scale *= 10.0L;
    return roundHalfEven(v * scale);
}

std::int64_t leadingScaled(std::string_view text, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    std::string_view s = text;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Significant digits of the mantissa and the place of the point.
    std::string digits;
    long long pointPlace = 0;  // digits before the point
    std::size_t i = 0;
    for (; i < s.size() && isDigit(s[i]); ++i) digits.push_back(s[i]), ++pointPlace;
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && isDigit(s[i]); ++i) digits.push_back(s[i]);
    }
    if (digits.empty()) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool minus = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) minus = s[j++] == '-';
        if (j < s.size() && isDigit(s[j])) {
            long long e = 0;
            for (; j < s.size() && isDigit(s[j]); ++j)
                e = std::min(e * 10 + (s[j] - '0'), 100000LL);
            pointPlace += minus ? -e : e;
        }
    }
    // Value = 0.digits x 10^pointPlace; wanted: value x 10^decimals.
    const long long keep = pointPlace + decimals;  // digits that form the whole part
    __int128 whole = 0;
    bool overflow = false;
    for (long long k = 0; k < keep; ++k) {
        const int d = k < static_cast<long long>(digits.size()) ? digits[k] - '0' : 0;
        whole = whole * 10 + d;
        if (whole > static_cast<__int128>(kMax) + 1) {
            overflow = true;
            break;
        }
    }
    if (overflow) return negative ? kMin : kMax;
    // Rounding on the dropped digits, halves to even.
    if (keep < static_cast<long long>(digits.size())) {
        const long long first = keep < 0 ? -1 : keep;  // index of the first dropped digit
        int lead = 0;
        bool rest = false;
        if (first >= 0) {
            lead = digits[first] - '0';
            for (std::size_t k = first + 1; k < digits.size(); ++k) rest = rest || digits[k] != '0';
        } else {
            rest = digits.find_first_not_of('0') != std::string::npos;  // far below one unit
        }
        if (lead > 5 || (lead == 5 && (rest || whole % 2 != 0))) ++whole;
    }
    return saturate(negative ? -whole : whole);
}

}  // namespace ravelo
