#include "core/num/currency.h"

#include <cmath>
#include <limits>

#include "core/num/rounding.h"

namespace ravelo {

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// q = n / d rounded to the nearest whole number, halves to even (d > 0).
__int128 divideHalfEven(__int128 n, __int128 d) {
    __int128 q = n / d;
    __int128 r = n % d;  // same sign as n
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > d || (twice == d && (q % 2) != 0)) q += n < 0 ? -1 : 1;
    return q;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A whole extended value as a 64-bit integer; anything outside [-2^63, 2^63) overflows.
std::int64_t wholeChecked(long double t) {
    constexpr long double kTwo63 = 9223372036854775808.0L;
    if (!(t >= -kTwo63 && t < kTwo63)) throw CurrencyOverflow();  // NaN fails both tests
    return static_cast<std::int64_t>(t);
}

}  // namespace

std::int64_t roundChecked(long double x) {
    return wholeChecked(roundHalfEvenExt(x));
}
std::int64_t ceilChecked(long double x) {
    return wholeChecked(std::ceil(settled(x)));
}
std::int64_t floorChecked(long double x) {
    return wholeChecked(std::floor(settled(x)));
}
std::int64_t timesChecked(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) throw CurrencyOverflow();
    return r;
}

Currency Currency::fromLongDouble(long double value) {
    return fromRaw(roundChecked(value * static_cast<long double>(kScale)));
}

std::int64_t Currency::roundToInt() const {
    return static_cast<std::int64_t>(divideHalfEven(raw_, kScale));
}

void Currency::overflow() {
    throw CurrencyOverflow();
}

Currency Currency::operator*(Currency other) const {
    const __int128 product = divideHalfEven(static_cast<__int128>(raw_) * other.raw_, kScale);
    if (product > kMax || product < kMin) overflow();
    return fromRaw(static_cast<std::int64_t>(product));
}

std::string Currency::toString() const {
    const bool negative = raw_ < 0;
    // Magnitude as unsigned so that the minimum value is printable too.
    const std::uint64_t mag =
        negative ? 0 - static_cast<std::uint64_t>(raw_) : static_cast<std::uint64_t>(raw_);
    std::string text = negative ? "-" : "";
    text += std::to_string(mag / kScale);
    std::uint64_t frac = mag % kScale;
    if (frac != 0) {
        std::string digits = std::to_string(frac);
        digits.insert(0, 4 - digits.size(), '0');
        while (digits.back() == '0') digits.pop_back();
        text += '.';
        text += digits;
    }
    return text;
}

std::optional<Currency> Currency::parse(std::string_view text) {
    std::string_view s = text;
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 0x20) s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20) s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // The digits without the point and the count of them that stand before it.
    std::string digits;
    long long point = 0;
    std::size_t i = 0;
    for (; i < s.size() && isDigit(s[i]); ++i) digits += s[i];
    point = static_cast<long long>(digits.size());
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && isDigit(s[i]); ++i) digits += s[i];
    }
    if (digits.empty()) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool minus = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) minus = s[i++] == '-';
        if (i == s.size()) return std::nullopt;
        long long exp = 0;
        for (; i < s.size() && isDigit(s[i]); ++i) {
            exp = exp * 10 + (s[i] - '0');
            if (exp > 100000) exp = 100000;
        }
        point += minus ? -exp : exp;
    }
    if (i != s.size()) return std::nullopt;

    // Value in ten-thousandths: the digits up to four places after the point, then the rest decides
    // the rounding.
    const long long keep = point + 4;  // digits that stand before the rounding place
    __int128 whole = 0;
    constexpr __int128 kLimit = static_cast<__int128>(kMax) + 1;
    for (long long k = 0; k < keep; ++k) {
        const int d = k < static_cast<long long>(digits.size())
                          ? digits[static_cast<std::size_t>(k)] - '0'
                          : 0;
        whole = whole * 10 + d;
        if (whole > kLimit) return std::nullopt;
    }
    int next = 0;         // first dropped digit
    bool beyond = false;  // any nonzero digit after it
    for (long long k = keep < 0 ? 0 : keep; k < static_cast<long long>(digits.size()); ++k) {
        const int d = digits[static_cast<std::size_t>(k)] - '0';
        if (k == keep) {
            next = d;
        } else if (d != 0) {
            beyond = true;
        }
    }
    if (keep < 0) {  // every digit lies beyond the rounding place
        next = 0;
        beyond = digits.find_first_not_of('0') != std::string::npos;
    }
    if (next > 5 || (next == 5 && (beyond || whole % 2 != 0))) ++whole;
    if (negative) whole = -whole;
    if (whole > kMax || whole < kMin) return std::nullopt;
    return fromRaw(static_cast<std::int64_t>(whole));
}

}  // namespace ravelo
