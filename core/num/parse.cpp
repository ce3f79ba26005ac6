#include "core/num/parse.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>

#include "core/text/cp932.h"

namespace ravelo {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Blanks around a strict number: the half-width blank and the control characters, as a trim does.
bool isTrimmed(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isTrimmed(s.front())) s.remove_prefix(1);
    while (!s.empty() && isTrimmed(s.back())) s.remove_suffix(1);
    return s;
}

// Length of the decimal number at the start of s (optional sign, digits, point, digits, exponent
// with at least one digit); 0 when s does not start with one.
std::size_t scanDecimal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j])) ++j;
            i = j;
        }
    }
    return i;
}

// Converts a text accepted by scanDecimal, independent of the C locale. Nothing when the value
// lies beyond the extended range.
std::optional<long double> convertDecimal(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // A whole number of up to 18 digits (the figures of the cells and fields) is exact as it is
    // read, without the general conversion.
    if (!s.empty() && s.size() <= 18 && std::all_of(s.begin(), s.end(), isDigit)) {
        std::int64_t whole = 0;
        for (char c : s) whole = whole * 10 + (c - '0');
        const auto exact = static_cast<long double>(whole);
        return negative ? -exact : exact;
    }
    long double v = 0.0L;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Tell an underflow (too small to hold: 0) from an overflow by the place of the first
        // significant digit.
        long long place = 0;  // decimal exponent of the first significant digit, roughly
        std::size_t i = 0;
        bool seen = false;
        for (; i < s.size() && isDigit(s[i]); ++i) {
            if (s[i] != '0') seen = true;
            if (seen) ++place;
        }
        if (i < s.size() && s[i] == '.') {
            for (++i; i < s.size() && isDigit(s[i]) && !seen; ++i) {
                if (s[i] != '0')
                    seen = true;
                else
                    --place;
            }
        }
        const std::size_t e = s.find_first_of("eE");
        if (e != std::string_view::npos) {
            long long exp = 0;
            std::size_t j = e + 1;
            const bool minus = j < s.size() && s[j] == '-';
            if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
            for (; j < s.size() && isDigit(s[j]); ++j)
                exp = std::min(exp * 10 + (s[j] - '0'), 1000000LL);
            place += minus ? -exp : exp;
        }
        if (place < 0) return negative ? -0.0L : 0.0L;
        return std::nullopt;
    }
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return negative ? -v : v;
}

std::string_view skipBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

}  // namespace

std::int64_t leadingInt64(std::string_view text) {
    std::string_view s = skipBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Accumulated as a negative number so that the minimum is reachable.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t v = 0;
    bool saturated = false;
    for (char c : s) {
        if (!isDigit(c)) break;
        const int d = c - '0';
        if (v < (kMin + d) / 10) {
            saturated = true;
            break;
        }
        v = v * 10 - d;
    }
    if (saturated) return negative ? kMin : std::numeric_limits<std::int64_t>::max();
    if (negative) return v;
    return v == kMin ? std::numeric_limits<std::int64_t>::max() : -v;
}

std::int32_t leadingInt(std::string_view text) {
    const std::int64_t v = leadingInt64(text);
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

long double leadingFloat(std::string_view text) {
    const std::string_view s = skipBlanks(text);
    const std::size_t n = scanDecimal(s);
    if (n == 0) return 0.0L;
    // A whole number of up to eighteen figures (what nearly every stored cell holds) is exact in
    // an extended; it is read without the decimal conversion.
    if (const std::size_t sign = s.front() == '-' || s.front() == '+' ? 1 : 0;
        n > sign && n - sign <= 18) {
        std::int64_t whole = 0;
        std::size_t i = sign;
        for (; i < n && isDigit(s[i]); ++i) whole = whole * 10 + (s[i] - '0');
        if (i == n) return s.front() == '-' ? -static_cast<long double>(whole) : whole;
        // A number with a point and up to eighteen figures in all: its figures and the power of
        // ten they are divided by are both exact, so their quotient is the value rounded once,
        // as the decimal conversion rounds it.
        if (s[i] == '.' && n - sign - 1 <= 18) {
            std::size_t decimals = 0;
            for (++i; i < n && isDigit(s[i]); ++i, ++decimals) whole = whole * 10 + (s[i] - '0');
            if (i == n) {
                long double scale = 1;
                for (std::size_t k = 0; k < decimals; ++k) scale *= 10;
                const long double v = static_cast<long double>(whole) / scale;
                return s.front() == '-' ? -v : v;
            }
        }
    }
    if (auto v = convertDecimal(s.substr(0, n))) return *v;
    return s.front() == '-' ? -LDBL_MAX : LDBL_MAX;
}

std::int32_t catalogueCode(std::string_view cellText) {
    return leadingInt("0" + firstChars(cellText, 4));
}

std::optional<std::int32_t> strictInt(std::string_view text) {
    std::string_view s = trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    std::int64_t v = 0;
    for (char c : s) {
        if (!isDigit(c)) return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::optional<long double> strictFloat(std::string_view text) {
    const std::string_view s = trim(text);
    const std::size_t n = scanDecimal(s);
    if (n == 0 || n != s.size()) return std::nullopt;
    return convertDecimal(s);
}

}  // namespace ravelo
