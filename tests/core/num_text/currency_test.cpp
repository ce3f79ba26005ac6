/*
 * Tests the fixed-point currency type and the checked rounding helpers beside it. Amounts are held
 * as a 64-bit count of ten-thousandths: raw 37035000 reads "3703.5". The tests cover converting
 * binary floats, exact products, parsing and printing text, and overflow. They also cover
 * settledMillionths, which turns a long double into an exact 128-bit count of millionths before
 * the checked whole-number rounding works on it. Every operation that would leave the 64-bit range
 * must throw CurrencyOverflow rather than saturate.
 */
#include "core/num/currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/num/rounding.h"

namespace ravelo {
namespace {

TEST(Currency, FromLongDoubleToNearestTenThousandth) {
    // 3 x 1234.5 is 3703.5, so raw is 3703.5 x 10000 = 37035000.
    EXPECT_EQ(Currency::fromLongDouble(3 * 1234.5L).raw(), 37035000);
    EXPECT_EQ(Currency::fromLongDouble(3 * 1234.5L).toString(), "3703.5");
    EXPECT_EQ(Currency::fromDouble(0.1).raw(), 1000);
    EXPECT_EQ(Currency::fromDouble(0.3333).raw(), 3333);
    EXPECT_EQ(Currency::fromDouble(-19.99).raw(), -199900);
    // 0.00004 is 0.4 of a ten-thousandth and rounds to raw 0.
    EXPECT_EQ(Currency::fromLongDouble(0.00004L).raw(), 0);
    // Beyond the range, or not a number: an error, never a saturated amount.
    EXPECT_THROW(Currency::fromLongDouble(1e30L), CurrencyOverflow);
    EXPECT_THROW(Currency::fromLongDouble(-1e30L), CurrencyOverflow);
    EXPECT_THROW(Currency::fromLongDouble(std::numeric_limits<long double>::quiet_NaN()),
                 CurrencyOverflow);
}

TEST(Currency, ProductIsExactThenHalvesToEven) {
    struct Case {
        const char* a;
        const char* b;
        const char* product;
    };
    const Case cases[] = {
        {"0.3333", "3", "0.9999"},       {"1234.5", "3", "3703.5"},
        {"0.0001", "0.5", "0"},                                           // 0.00005 -> even 0
        {"0.0003", "0.5", "0.0002"},                                      // 0.00015 -> even 0.0002
        {"0.0005", "0.5", "0.0002"},                                      // 0.00025 -> even 0.0002
        {"-0.0003", "0.5", "-0.0002"},   {"0.0001", "0.5001", "0.0001"},  // just above a half
        {"12.3456", "7.891", "97.4191"},                                  // 97.4191296
    };
    for (const auto& c : cases) {
        const Currency product = *Currency::parse(c.a) * *Currency::parse(c.b);
        EXPECT_EQ(product.toString(), c.product) << c.a << " x " << c.b;
    }
}

TEST(Currency, RoundToIntHalvesToEven) {
    struct Case {
        const char* text;
        std::int64_t expected;
    };
    // Ties go to the even whole number in both signs: -2.5 becomes -2 and -3.5 becomes -4, while
    // 2.5001 leaves the tie and becomes 3.
    const Case cases[] = {{"2.5", 2},    {"3.5", 4},    {"-2.5", -2}, {"-3.5", -4},
                          {"2.5001", 3}, {"2.4999", 2}, {"0", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Currency::parse(c.text)->roundToInt(), c.expected) << c.text;
}

TEST(Currency, ToStringIsShortest) {
    struct Case {
        std::int64_t raw;
        const char* text;
    };
    // Trailing zeros and a bare point are dropped. INT64_MIN still prints, so toString must not
    // negate the raw value as a signed 64-bit number.
    const Case cases[] = {
        {0, "0"},
        {-120000, "-12"},
        {9999, "0.9999"},
        {1, "0.0001"},
        {-1, "-0.0001"},
        {12345000, "1234.5"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"},
    };
    for (const auto& c : cases) EXPECT_EQ(Currency::fromRaw(c.raw).toString(), c.text) << c.raw;
}

TEST(Currency, ParseAcceptsDecimalTexts) {
    struct Case {
        const char* text;
        std::int64_t raw;
    };
    // Text is rounded to raw units with ties to even. "0.00015" is 1.5 units and becomes 2,
    // "0.00025" is 2.5 and also becomes 2, and "0.99995" is 9999.5 and rounds up to 10000.
    // Exponents and surrounding blanks are accepted.
    const Case cases[] = {
        {"1234.5", 12345000}, {"-0.25", -2500},
        {"12", 120000},       {" 12 ", 120000},
        {"+5", 50000},        {"1.50", 15000},
        {"2.", 20000},        {".5", 5000},
        {"0.00005", 0},       {"0.00015", 2},
        {"0.000151", 2},      {"0.00025", 2},
        {"-0.00015", -2},     {"0.99995", 10000},
        {"1E-4", 1},          {"1.5e3", 15000000},
        {"1e-9", 0},          {"-922337203685477.5808", std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& c : cases) {
        const auto v = Currency::parse(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(v->raw(), c.raw) << c.text;
    }
}

TEST(Currency, ParseRefusesOtherTexts) {
    // "922337203685477.5808" is one unit past INT64_MAX when positive, and is refused. The same
    // digits with a minus sign parse to INT64_MIN.
    for (const char* text : {"", " ", "-", ".", "1,000", "12a", "1.2.3", "abc", "1e", "１２",
                             "922337203685477.5808", "99999999999999999999"}) {
        EXPECT_FALSE(Currency::parse(text).has_value()) << text;
    }
}

TEST(Currency, RoundTripsThroughText) {
    for (std::int64_t raw :
         {std::int64_t{0}, std::int64_t{1}, std::int64_t{-37035000}, std::int64_t{123456789012345},
          std::numeric_limits<std::int64_t>::max()}) {
        // Each raw value, INT64_MAX included, must survive toString followed by parse unchanged.
        EXPECT_EQ(Currency::parse(Currency::fromRaw(raw).toString())->raw(), raw);
    }
}

// Addition, subtraction and multiplication share one overflow rule: a result beyond the range
// throws CurrencyOverflow, which ends an engine run with its message; results at the edge stay.
TEST(Currency, ArithmeticBeyondTheRangeThrows) {
    // big is 900000000, so big x big is 8.1e17. That is about 8.1e21 raw units, far past INT64_MAX
    // (about 9.22e18), and it must throw.
    const Currency max = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    const Currency min = Currency::fromRaw(std::numeric_limits<std::int64_t>::min());
    const Currency one = Currency::fromRaw(1);
    const Currency big = *Currency::parse("900000000");
    struct Case {
        const char* what;
        std::function<Currency()> op;
        bool throws;
    };
    const Case cases[] = {
        {"max + 1", [&] { return max + one; }, true},
        {"min - 1", [&] { return min - one; }, true},
        {"-min", [&] { return -min; }, true},
        {"max += 1",
         [&] {
             Currency c = max;
             c += one;
             return c;
         },
         true},
        {"min -= 1",
         [&] {
             Currency c = min;
             c -= one;
             return c;
         },
         true},
        {"big x big", [&] { return big * big; }, true},
        {"big x -big", [&] { return big * -big; }, true},
        {"max - 1 + 1", [&] { return max - one + one; }, false},
        {"min + max", [&] { return min + max; }, false},
        {"max x 1", [&] { return max * Currency::fromInt(1); }, false},
        {"-max", [&] { return -max; }, false},
    };
    for (const Case& c : cases) {
        if (c.throws) {
            EXPECT_THROW(c.op(), CurrencyOverflow) << c.what;
        } else {
            EXPECT_NO_THROW(c.op()) << c.what;
        }
    }
    // The catch names std::overflow_error, so it only catches if CurrencyOverflow derives from it.
    // Any other type escapes and fails the test, and the message check below then reads the text
    // the engine reports.
    try {
        (void)(max + one);
    } catch (const std::overflow_error& e) {
        EXPECT_STREQ(e.what(), "金額の計算で桁あふれが発生しました｡");
    }
}

// The checked whole numbers of computed prices at the edges of the 64-bit range, and the whole
// numbers taken on the settled value.
TEST(Currency, CheckedWholeNumbersAtTheEdges) {
    // 2^63, one past INT64_MAX. Each helper must throw CurrencyOverflow for a result that reaches
    // it, and also for NaN and infinity.
    constexpr long double kTwo63 = 9223372036854775808.0L;
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double inf = std::numeric_limits<long double>::infinity();
    struct Case {
        const char* what;
        std::function<std::int64_t()> f;
        std::optional<std::int64_t> expected;  // nothing: throws CurrencyOverflow
    };
    // In the case named "half below 2^63", the value 2^63 - 0.5 is a tie that rounds up to 2^63,
    // which is out of range. Its ceiling does the same.
    const Case cases[] = {
        {"round, top", [&] { return roundChecked(kTwo63 - 1); }, INT64_MAX},
        {"round, half below 2^63 goes up", [&] { return roundChecked(kTwo63 - 0.5L); }, {}},
        {"round, 2^63", [&] { return roundChecked(kTwo63); }, {}},
        {"round, bottom", [&] { return roundChecked(-kTwo63); }, INT64_MIN},
        {"round, below the bottom", [&] { return roundChecked(-kTwo63 - 1); }, {}},
        {"round, not a number", [&] { return roundChecked(nan); }, {}},
        {"round, infinite", [&] { return roundChecked(-inf); }, {}},
        {"ceil, top", [&] { return ceilSettled(kTwo63 - 1); }, INT64_MAX},
        {"ceil, just below 2^63", [&] { return ceilSettled(kTwo63 - 0.5L); }, {}},
        {"ceil, bottom", [&] { return ceilSettled(-kTwo63); }, INT64_MIN},
        {"ceil, 2^64", [&] { return ceilSettled(2 * kTwo63); }, {}},
        {"ceil, not a number", [&] { return ceilSettled(nan); }, {}},
        {"ceil, infinite", [&] { return ceilSettled(inf); }, {}},
        {"round to thousands, top", [&] { return roundSettled(9223372036854775000.0L, 1000); },
         9223372036854775000},
        {"round to thousands, above the top",
         [&] { return roundSettled(9223372036854775500.0L, 1000); },
         {}},
        {"times, top", [] { return timesChecked(INT64_MAX / 10, 10); }, INT64_MAX / 10 * 10},
        {"times, above", [] { return timesChecked(INT64_MAX / 10 + 1, 10); }, {}},
        {"times, -1 x bottom", [] { return timesChecked(-1, INT64_MIN); }, {}},
    };
    for (const Case& c : cases) {
        if (c.expected) {
            EXPECT_EQ(c.f(), *c.expected) << c.what;
        } else {
            EXPECT_THROW(c.f(), CurrencyOverflow) << c.what;
        }
    }
}

// The settled value is the value rounded to whole millionths, halves to even, worked out exactly
// from its binary form: binary noise settles, a real fraction of a ten-thousandth stays, and the
// largest amounts keep every decimal (a millionth of them is far beyond 64 bits).
TEST(Currency, SettledValue) {
    // Each expected value is written as decimal digits because a settled count of millionths can
    // exceed 64 bits, as 2^63 does here.
    const struct {
        const char* what;
        long double x;
        const char* millionths;  // the settled value in millionths, as decimal digits
    } cases[] = {
        {"noise above", 22000.0L * 54.00000000000001, "1188000000000"},
        {"noise below", 0.1L + 0.2L - 1e-17L, "300000"},
        {"a Double sum of 0.1, 350 times", 22000.0L * 35.00000000000023, "770000000000"},
        {"a ten-thousandth", 1188000.0001L, "1188000000100"},
        {"a millionth", 0.000001L, "1"},
        // 1/128 and 3/128 are 7,812.5 and 23,437.5 millionths exactly: halves to even.
        {"a half millionth, to the even below", 0.0078125L, "7812"},
        {"a half millionth, to the even above", 0.0234375L, "23438"},
        {"negative", -2500.0000000001L, "-2500000000"},
        {"far below a millionth", 1e-30L, "0"},
        {"2^63", 9223372036854775808.0L, "9223372036854775808000000"},
        {"0", 0.0L, "0"},
    };
    // Prints an __int128 in decimal. The magnitude is taken as unsigned first, so the most
    // negative value is converted correctly too.
    auto digits = [](__int128 v) {
        const bool negative = v < 0;
        unsigned __int128 m =
            negative ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v);
        std::string out;
        do {
            out.insert(out.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
            m /= 10;
        } while (m != 0);
        return negative ? "-" + out : out;
    };
    for (const auto& c : cases) EXPECT_EQ(digits(settledMillionths(c.x)), c.millionths) << c.what;
    // Amounts up to the largest keep their four decimals through the settling.
    for (const std::int64_t raw : {INT64_MAX, INT64_MIN + 1, std::int64_t{12345678901234567}}) {
        // Raw counts ten-thousandths and m counts millionths. Dividing m by 100, with a half added
        // away from zero, must give back the raw amount: for raw 1 the settled value is m = 100,
        // and (100 + 50) / 100 = 1.
        const __int128 m = settledMillionths(Currency::fromRaw(raw).toLongDouble());
        EXPECT_EQ(static_cast<std::int64_t>((m + (m < 0 ? -50 : 50)) / 100), raw) << raw;
    }

    // Whole numbers of the settled value by unit: halves to even, ceilings upward.
    const struct {
        long double x;
        std::int64_t unit, round, ceil;
    } units[] = {
        {3500, 1000, 4000, 4000},
        {2500, 1000, 2000, 3000},
        {-3500, 1000, -4000, -3000},
        {770000.000000005L, 10, 770000, 770000},
        {1188000.0001L, 10, 1188000, 1188010},
        {54500.0000000000030L, 1000, 54000, 55000},
        {2.5L, 1, 2, 3},
        {-0.4L, 1, 0, 0},
    };
    for (const auto& u : units) {
        EXPECT_EQ(roundSettled(u.x, u.unit), u.round) << static_cast<double>(u.x) << " " << u.unit;
        EXPECT_EQ(ceilSettled(u.x, u.unit), u.ceil) << static_cast<double>(u.x) << " " << u.unit;
    }
    // A unit of zero is refused with std::invalid_argument, not CurrencyOverflow.
    EXPECT_THROW(roundSettled(1, 0), std::invalid_argument);
}

}  // namespace
}  // namespace ravelo
