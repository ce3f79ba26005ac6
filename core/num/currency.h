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
// wrapped figure. Ceil and Floor are taken on the value settled to nine decimals (settled() of
// rounding.h), so that binary noise does not lift or drop a figure.
std::int64_t roundChecked(long double x);  // Round, halves to even
std::int64_t ceilChecked(long double x);   // Ceil(settled(x))
std::int64_t floorChecked(long double x);  // Floor(settled(x))
// a x b, checked the same way.
std::int64_t timesChecked(std::int64_t a, std::int64_t b);

}  // namespace ravelo
