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

// A whole number of 128 bits as a 64-bit integer; anything outside the 64-bit range overflows.
std::int64_t wholeChecked128(__int128 v) {
    if (v > kMax || v < kMin) throw CurrencyOverflow();
    return static_cast<std::int64_t>(v);
}

}  // namespace

std::int64_t roundChecked(long double x) {
    return wholeChecked(roundHalfEvenExt(x));
}

__int128 settledMillionths(long double x) {
    if (!std::isfinite(x)) throw CurrencyOverflow();
    if (x == 0.0L) return 0;
    // x = m x 2^e with 1/2 <= |m| < 1; the 64 bits of m as a whole number M, so x = M x 2^(e-64).
    int e = 0;
    const long double m = std::frexp(std::fabs(x), &e);
    if (e > 64) throw CurrencyOverflow();
    const auto M = static_cast<std::uint64_t>(std::ldexp(m, 64));  // exact: a 64-bit mantissa
    // x in millionths is M x 10^6 / 2^shift (below 2^84 / 2^shift), rounded halves to even.
    const unsigned __int128 n = static_cast<unsigned __int128>(M) * kSettledScale;
    const int shift = 64 - e;  // 0 and up
    unsigned __int128 q = 0;
    if (shift == 0) {
        q = n;
    } else if (shift < 100) {
        q = n >> shift;
        const unsigned __int128 rest = n - (q << shift);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    }  // else |x| < 2^-36 (about 1.5e-11), far below half a millionth: 0
    const auto v = static_cast<__int128>(q);
    return x < 0.0L ? -v : v;
}

namespace {

// The divisor of a settled value for a unit of whole numbers.
__int128 settledDivisor(std::int64_t unit) {
    if (unit <= 0) throw std::invalid_argument("rounding unit must be positive");
    return static_cast<__int128>(unit) * kSettledScale;
}

}  // namespace

std::int64_t roundSettled(long double x, std::int64_t unit) {
    const __int128 d = settledDivisor(unit);
    return wholeChecked128(divideHalfEven(settledMillionths(x), d) * unit);
}

std::int64_t ceilSettled(long double x, std::int64_t unit) {
    const __int128 n = settledMillionths(x);
    const __int128 d = settledDivisor(unit);
    __int128 q = n / d;
    if (n % d > 0) ++q;  // toward zero, then up for a positive rest
    return wholeChecked128(q * unit);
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

__int128 productRaw(Currency a, Currency b) {
    return divideHalfEven(static_cast<__int128>(a.raw()) * b.raw(), Currency::kScale);
}

Currency Currency::operator*(Currency other) const {
    return fromRaw(wholeChecked128(productRaw(*this, other)));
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
