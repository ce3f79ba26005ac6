/*
 * Turns numbers into the texts the program shows. formatFixed and formatGroupedFixed share
 * toFixed, which rounds through roundHalfEven while the scaled value fits a 64-bit count and uses
 * the library's exact conversion above that. groupThousands inserts the separators for
 * formatGrouped and formatGroupedFixed. formatGeneral picks between plain and exponent forms,
 * plainNumber rewrites exponent text by moving the point, and quotedValue quotes typed input for
 * messages. NaN and infinities print as NAN, INF or -INF in the three formatters that take a long
 * double.
 */
#include "core/num/format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/num/rounding.h"

namespace ravelo {

namespace {

std::string nonFinite(long double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// Negates through unsigned, so the minimum 64-bit value still yields its digits.
std::string magnitudeDigits(std::int64_t value) {
    const std::uint64_t mag =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return std::to_string(mag);
}

// Sign, integer digits and decimals of a value with `decimals` places, halves to even.
struct Fixed {
    bool negative = false;
    std::string whole;
    std::string fraction;
};

// Decimals are clamped to 0..18. The digits are padded to decimals + 1 so the whole part keeps a
// zero: 0.125 with 2 decimals rounds to 12, pads to "012", and splits into "0" and "12". The sign
// comes from the rounded integer, so -0.001 with 2 decimals gives "0.00" with no minus.
Fixed toFixed(long double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 18) decimals = 18;
    long double scale = 1.0L;
    for (int i = 0; i < decimals; ++i) scale *= 10.0L;
    const long double scaled = value * scale;
    Fixed f;
    if (std::fabs(scaled) < 9.0e18L) {
        // Rounded in extended precision, as the rest of the arithmetic is.
        const std::int64_t n = roundHalfEven(scaled);
        f.negative = n < 0;
        std::string digits = magnitudeDigits(n);
        if (digits.size() <= static_cast<std::size_t>(decimals)) {
            digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
        }
        f.whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
        f.fraction = digits.substr(digits.size() - static_cast<std::size_t>(decimals));
        return f;
    }
    // Too large for a 64-bit count: the exact binary value rounded by the library.
    char buf[6000];
    // The sign is taken from value and the digits from its magnitude.
    const auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, decimals);
    std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    f.negative = value < 0;
    const std::size_t point = text.find('.');
    f.whole = std::string(text.substr(0, point));
    if (point != std::string_view::npos) f.fraction = std::string(text.substr(point + 1));
    return f;
}

}  // namespace

std::string formatGeneral(long double value) {
    if (!std::isfinite(value)) return nonFinite(value);
    if (value == 0.0L) return "0";
    // A value of at most 15 digits with up to 4 decimals (storey heights, factors, counts): it is
    // within 2^-64 of that decimal, which therefore is its 15-digit rounding; written directly.
    long double scale = 1.0L;
    // Writes the first scale of 0 to 4 decimals at which the magnitude is an exact integer below
    // 1e15. For 0.25, it is not whole at 0 or 1 decimals but is 25 at 2, padded to "025" with the
    // point after one digit, giving "0.25". Values that need more decimals, or are too large, fall
    // through to the exponent path.
    for (int decimals = 0; decimals <= 4; ++decimals, scale *= 10.0L) {
        const long double scaled = std::fabs(value) * scale;
        if (!(scaled < 1e15L)) break;
        const auto n = static_cast<std::int64_t>(scaled);
        if (static_cast<long double>(n) != scaled) continue;
        std::string digits = std::to_string(n);
        std::string out = value < 0 ? "-" : "";
        if (decimals == 0) return out + digits;
        if (digits.size() <= static_cast<std::size_t>(decimals))
            digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
        const std::size_t point = digits.size() - static_cast<std::size_t>(decimals);
        while (digits.back() == '0') digits.pop_back();
        out.append(digits, 0, point);
        if (digits.size() > point) {
            out += '.';
            out.append(digits, point);
        }
        return out;
    }
    // Fifteen significant digits, correctly rounded: "d.dddddddddddddde+XX".
    char buf[64];
    // Fourteen digits after the point in scientific form make 15 significant digits. The point is
    // dropped and trailing zeros removed, keeping at least one digit.
    const auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c != '.') digits += c;
    }
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = value < 0 ? "-" : "";
    // Exponents -4 through 14 are written in fixed notation; exponent -4 puts three zeros after
    // "0." before the digits.
    if (exponent >= -4 && exponent <= 14) {
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const std::size_t wholeDigits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= wholeDigits) {
                out += digits;
                out.append(wholeDigits - digits.size(), '0');
            } else {
                out += digits.substr(0, wholeDigits);
                out += '.';
                out += digits.substr(wholeDigits);
            }
        }
        return out;
    }
    // Otherwise a mantissa, then E, then the exponent with no plus sign or padding: 1e20 gives
    // "1E20".
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(exponent);
    return out;
}

// A separator goes before each digit whose remaining count, itself included, is a multiple of
// three: in "1234567" before the 2 (six left) and the 5 (three left). Any sign belongs outside the
// digits.
std::string groupThousands(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string formatGrouped(std::int64_t value) {
    return (value < 0 ? "-" : "") + groupThousands(magnitudeDigits(value));
}

std::string formatGroupedFixed(long double value, int decimals) {
    if (!std::isfinite(value)) return nonFinite(value);
    const Fixed f = toFixed(value, decimals);
    std::string out = f.negative ? "-" : "";
    out += groupThousands(f.whole);
    if (!f.fraction.empty()) {
        out += '.';
        out += f.fraction;
    }
    return out;
}

std::string formatFixed(long double value, int decimals) {
    if (!std::isfinite(value)) return nonFinite(value);
    const Fixed f = toFixed(value, decimals);
    std::string out = f.negative ? "-" : "";
    out += f.whole;
    if (!f.fraction.empty()) {
        out += '.';
        out += f.fraction;
    }
    return out;
}

// Only a sign, digits, optional point and decimals followed by an all-digit exponent of at most
// 100000 is rewritten. The point sits at the whole-digit count plus the exponent, shifted left as
// leading zeros drop: "1.234E-5" puts it at 1 - 5 = -4, so "0." and four zeros precede "1234". All
// zeros give "0", and a plus is not kept.
std::string plainNumber(std::string_view text) {
    const std::string original(text);
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::string digits;
    std::size_t wholeDigits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) digits += text[i];
    wholeDigits = digits.size();
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) digits += text[i];
    if (digits.empty() || i >= text.size() || (text[i] != 'E' && text[i] != 'e')) return original;
    ++i;
    const bool down = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (i >= text.size()) return original;
    long long exponent = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return original;
        exponent = exponent * 10 + (text[i] - '0');
        if (exponent > 100000) return original;  // far beyond any written-out form
    }
    // The point stands after `point` digits; leading zeros are dropped, trailing decimals too.
    long long point = static_cast<long long>(wholeDigits) + (down ? -exponent : exponent);
    std::size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0') ++lead;
    if (lead == digits.size()) return "0";
    digits.erase(0, lead);
    point -= static_cast<long long>(lead);
    const long long n = static_cast<long long>(digits.size());
    if (point < 0 && -point > static_cast<long long>(kPlainNumberMax)) return original;
    if (point > static_cast<long long>(kPlainNumberMax)) return original;
    std::string out = negative ? "-" : "";
    if (point <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-point), '0');
        out += digits;
    } else if (point >= n) {
        out += digits;
        out.append(static_cast<std::size_t>(point - n), '0');
    } else {
        out.append(digits, 0, static_cast<std::size_t>(point));
        out += '.';
        out.append(digits, static_cast<std::size_t>(point));
    }
    // Trailing zeros are trimmed only when a point exists, so zeros of the whole part stay.
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    return out.size() > kPlainNumberMax ? original : out;
}

// Characters are counted by skipping UTF-8 continuation bytes. cut keeps the byte where the
// character after the first kQuotedMax starts, so the cut never splits a character.
std::string quotedValue(std::string_view typed) {
    // Counted and cut by whole UTF-8 characters.
    std::size_t count = 0, cut = typed.size();
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if ((static_cast<unsigned char>(typed[i]) & 0xC0) == 0x80) continue;
        if (count == kQuotedMax) cut = i;
        ++count;
    }
    if (count <= kQuotedMax) return "'" + std::string(typed) + "'";
    return "'" + std::string(typed.substr(0, cut)) + "…' (" + std::to_string(count) + " 文字)";
}

}  // namespace ravelo
