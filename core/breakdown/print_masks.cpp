/*
 * Formats numbers for the breakdown outputs. The long double masks round through roundedDigits,
 * which rounds on a 15-significant-digit decimal string rather than on the binary value. The
 * Currency functions work exactly on the raw integer in units of 1/10000. Whole parts carry no
 * leading zeros, and groupThousands inserts the separators.
 */
#include "core/breakdown/print_masks.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/num/format.h"

namespace ravelo {

namespace {

// |value| as whole and fraction digit strings, rounded to `decimals` with halves away from zero
// after taking 15 significant digits. The whole part has no leading zeros ("" for 0).
void roundedDigits(long double value, int decimals, std::string& whole, std::string& frac) {
    whole.clear();
    frac.assign(static_cast<std::size_t>(decimals), '0');
    const long double a = std::fabs(value);
    // Zero, NaN and infinity fail this test and leave whole empty and frac all zeros.
    if (!(a > 0.0L) || !std::isfinite(a)) return;
    char buf[64];
    // 1234.5 prints as "1.23450000000000e+03": mant "123450000000000", exp10 3, point 4. With 0
    // decimals keep is 4, the next digit is '5', so the result rounds up to "1235".
    std::snprintf(buf, sizeof buf, "%.14Le", a);  // d.dddddddddddddde+XX
    std::string mant;
    for (const char* c = buf; *c && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9') mant += *c;
    const char* e = std::strchr(buf, 'e');
    const int exp10 = e ? std::atoi(e + 1) : 0;
    // Digits of the number with the point after `point` digits.
    const int point = exp10 + 1;
    std::string all;  // whole digits followed by fraction digits
    int wholeLen = 0;
    if (point <= 0) {
        // 0.05 has exp10 -2 and point -1, so one zero is prepended and there is no whole digit.
        all = std::string(static_cast<std::size_t>(-point), '0') + mant;
        wholeLen = 0;
    } else {
        all = mant;
        if (static_cast<int>(all.size()) < point)
            all.append(static_cast<std::size_t>(point) - all.size(), '0');
        wholeLen = point;
    }
    const int keep = wholeLen + decimals;
    if (static_cast<int>(all.size()) < keep)
        all.append(static_cast<std::size_t>(keep) - all.size(), '0');
    const bool up =
        static_cast<int>(all.size()) > keep && all[static_cast<std::size_t>(keep)] >= '5';
    all.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        // The carry runs left through nines: 999.6 with 0 decimals gives "999" with up set,
        // becomes "000", and then gets a leading '1', giving whole "1000".
        while (i >= 0 && all[static_cast<std::size_t>(i)] == '9')
            all[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++all[static_cast<std::size_t>(i)];
        } else {
            all.insert(all.begin(), '1');
            ++wholeLen;
        }
    }
    whole = all.substr(0, static_cast<std::size_t>(wholeLen));
    frac = all.substr(static_cast<std::size_t>(wholeLen));
    const auto nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? std::string() : whole.substr(nz);
}

}  // namespace

std::string maskGrouped(long double value) {
    std::string whole, frac;
    roundedDigits(value, 0, whole, frac);
    if (whole.empty()) return {};
    return (value < 0 ? "-" : "") + groupThousands(whole);
}

std::string maskGrouped(Currency value) {
    const std::int64_t raw = value.raw();
    // Negating in unsigned arithmetic keeps the magnitude of the most negative raw value without
    // overflow.
    const std::uint64_t a =
        raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    std::uint64_t whole = a / 10000;
    // Halves are rounded away from zero on the magnitude, and the sign is put back afterwards: a
    // raw value of -25000 gives "-3".
    if (a % 10000 >= 5000) ++whole;
    if (whole == 0) return {};
    return (raw < 0 ? "-" : "") + groupThousands(std::to_string(whole));
}

std::string groupedFigure(Currency value) {
    const std::int64_t raw = value.raw();
    const std::uint64_t a =
        raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    std::string s = (raw < 0 ? "-" : "") + groupThousands(std::to_string(a / 10000));
    const std::uint64_t frac = a % 10000;
    if (frac != 0) {
        // Adding 10000 pads the fraction to four digits (5 becomes "0005"). For raw -30862500 the
        // fraction 2500 trims to "25", giving "-3,086.25".
        std::string digits = std::to_string(frac + 10000).substr(1);
        while (digits.back() == '0') digits.pop_back();
        s += "." + digits;
    }
    return s;
}

std::string maskGroupedFixed(long double value, int decimals) {
    if (decimals < 0) decimals = 0;
    std::string whole, frac;
    roundedDigits(value, decimals, whole, frac);
    // Without this check, a negative value that rounds to zero, such as -0.001 with 2 decimals,
    // would print as "-.00" instead of ".00".
    const bool zero = whole.empty() && frac.find_first_not_of('0') == std::string::npos;
    std::string out = (value < 0 && !zero) ? "-" : "";
    out += groupThousands(whole);
    if (decimals > 0) out += "." + frac;
    return out;
}

}  // namespace ravelo
