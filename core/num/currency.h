#pragma once
// Fixed-point money: a 64-bit count of ten-thousandths, as the tables store it.
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ravelo {

// An amount beyond the range of Currency.
class CurrencyOverflow : public std::overflow_error {
  public:
    CurrencyOverflow() : std::overflow_error("金額の計算で桁あふれが発生しました｡") {}
};

class Currency {
  public:
    static constexpr std::int64_t kScale = 10000;
    static constexpr int kDecimals = 4;  // the decimals an amount keeps

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t raw) {
        Currency c;
        c.raw_ = raw;
        return c;
    }
    // A whole amount; one beyond the range throws CurrencyOverflow.
    static constexpr Currency fromInt(std::int64_t whole) {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(whole, kScale, &r)) overflow();
        return fromRaw(r);
    }
    // Nearest ten-thousandth, halves to even (how a float value is read as currency); a value
    // beyond the range, or not finite, throws CurrencyOverflow.
    static Currency fromLongDouble(long double value);
    static Currency fromDouble(double value) { return fromLongDouble(value); }

    constexpr std::int64_t raw() const { return raw_; }
    long double toLongDouble() const { return static_cast<long double>(raw_) / kScale; }
    double toDouble() const { return static_cast<double>(toLongDouble()); }
    // Whole units, halves to even.
    std::int64_t roundToInt() const;

    // Arithmetic is checked: a result beyond the 64-bit range throws CurrencyOverflow (a
    // std::overflow_error), the error that ends an engine run or refuses an edit, never a wrapped
    // or saturated amount.
    // Exact product of two four-decimal values rounded to four decimals, halves to even.
    Currency operator*(Currency other) const;
    constexpr Currency operator+(Currency o) const {
        std::int64_t r = 0;
        if (__builtin_add_overflow(raw_, o.raw_, &r)) overflow();
        return fromRaw(r);
    }
    constexpr Currency operator-(Currency o) const {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(raw_, o.raw_, &r)) overflow();
        return fromRaw(r);
    }
    constexpr Currency operator-() const { return Currency() - *this; }
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    constexpr auto operator<=>(const Currency&) const = default;

    // Shortest decimal text: "3703.5", "0.9999", "-12", "0".
    std::string toString() const;
    // Reads "1234.5", "-0.25", "12" (at most four decimals; more are rounded halves to even).
    static std::optional<Currency> parse(std::string_view text);

  private:
    [[noreturn]] static void overflow();
    std::int64_t raw_ = 0;
};

// Whole numbers of a computed price, amount or count on the breakdown paths, checked: a value that
// is not finite or lies beyond the 64-bit range throws CurrencyOverflow, never a saturated or
// wrapped figure.
std::int64_t roundChecked(long double x);  // Round, halves to even, on x as it is
// a x b, checked the same way.
std::int64_t timesChecked(std::int64_t a, std::int64_t b);
// The exact product a x b in ten-thousandths rounded to four decimals, halves to even, not limited
// to the 64-bit range: the terms of an exact sum of amounts (Currency::operator* is this, checked).
__int128 productRaw(Currency a, Currency b);

// ---- the settled value --------------------------------------------------------------------
// The breakdown runs take every ceiling and every rounding to thousands on the settled value:
// x rounded to whole millionths (halves to even), exactly from its binary value. Six decimals lie
// below every decimal that carries meaning (amounts keep four) and far above the noise of the
// longest Double sums a breakdown makes: 0.1 man-days added 350 times are 35.00000000000023,
// which at 22,000 yen come to 770,000.000000005 yen and settle at 770,000. The settled value is
// then divided exactly, in integers, so that 3,500 rounds to 4,000 and 2,500 to 2,000 (halves to
// even) whatever the binary form of 0.001 would have made of them.
constexpr std::int64_t kSettledScale = 1000000;
// x settled, as a whole number of millionths; a value that is not finite or whose magnitude is
// 2^64 or more throws CurrencyOverflow.
__int128 settledMillionths(long double x);
// Round(settled x / unit) x unit, halves to even, and Ceil(settled x / unit) x unit (unit > 0):
// roundSettled(3500, 1000) = 4000, ceilSettled(22000 x 54.00000000000001) = 1188000. A result
// beyond the 64-bit range throws CurrencyOverflow.
std::int64_t roundSettled(long double x, std::int64_t unit = 1);
std::int64_t ceilSettled(long double x, std::int64_t unit = 1);

}  // namespace ravelo
