#pragma once
// Fixed-point money: a 64-bit count of ten-thousandths, as the tables store it.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ravelo {

class Currency {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t raw) {
        Currency c;
        c.raw_ = raw;
        return c;
    }
    static constexpr Currency fromInt(std::int64_t whole) { return fromRaw(whole * kScale); }
    // Nearest ten-thousandth, halves to even (how a float value is read as currency).
    static Currency fromLongDouble(long double value);
    static Currency fromDouble(double value) { return fromLongDouble(value); }

    constexpr std::int64_t raw() const { return raw_; }
    long double toLongDouble() const { return static_cast<long double>(raw_) / kScale; }
    double toDouble() const { return static_cast<double>(toLongDouble()); }
    // Whole units, halves to even.
    std::int64_t roundToInt() const;

    // Exact product of two four-decimal values rounded to four decimals, halves to even.
    Currency operator*(Currency other) const;
    constexpr Currency operator+(Currency o) const { return fromRaw(raw_ + o.raw_); }
    constexpr Currency operator-(Currency o) const { return fromRaw(raw_ - o.raw_); }
    constexpr Currency operator-() const { return fromRaw(-raw_); }
    Currency& operator+=(Currency o) {
        raw_ += o.raw_;
        return *this;
    }
    Currency& operator-=(Currency o) {
        raw_ -= o.raw_;
        return *this;
    }
    constexpr auto operator<=>(const Currency&) const = default;

    // Shortest decimal text: "3703.5", "0.9999", "-12", "0".
    std::string toString() const;
    // Reads "1234.5", "-0.25", "12" (at most four decimals; more are rounded halves to even).
    static std::optional<Currency> parse(std::string_view text);

private:
    std::int64_t raw_ = 0;
};

}  // namespace ravelo
