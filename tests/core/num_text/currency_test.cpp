#include "core/num/currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "core/num/rounding.h"

namespace ravelo {
namespace {

TEST(Currency, FromLongDoubleToNearestTenThousandth) {
    EXPECT_EQ(Currency::fromLongDouble(3 * 1234.5L).raw(), 37035000);
    EXPECT_EQ(Currency::fromLongDouble(3 * 1234.5L).toString(), "3703.5");
    EXPECT_EQ(Currency::fromDouble(0.1).raw(), 1000);
    EXPECT_EQ(Currency::fromDouble(0.3333).raw(), 3333);
    EXPECT_EQ(Currency::fromDouble(-19.99).raw(), -199900);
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
    for (const char* text : {"", " ", "-", ".", "1,000", "12a", "1.2.3", "abc", "1e", "１２",
                             "922337203685477.5808", "99999999999999999999"}) {
        EXPECT_FALSE(Currency::parse(text).has_value()) << text;
    }
}

TEST(Currency, RoundTripsThroughText) {
    for (std::int64_t raw :
         {std::int64_t{0}, std::int64_t{1}, std::int64_t{-37035000}, std::int64_t{123456789012345},
          std::numeric_limits<std::int64_t>::max()}) {
        EXPECT_EQ(Currency::parse(Currency::fromRaw(raw).toString())->raw(), raw);
    }
}

// Addition, subtraction and multiplication share one overflow rule: a result beyond the range
// throws CurrencyOverflow, which ends an engine run with its message; results at the edge stay.
TEST(Currency, ArithmeticBeyondTheRangeThrows) {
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
    try {
        (void)(max + one);
    } catch (const std::overflow_error& e) {
        EXPECT_STREQ(e.what(), "金額の計算で桁あふれが発生しました｡");
    }
}

// The checked whole numbers of computed prices at the edges of the 64-bit range, and the ceilings
// and floors taken on the value settled to nine decimals.
TEST(Currency, CheckedWholeNumbersAtTheEdges) {
    constexpr long double kTwo63 = 9223372036854775808.0L;
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double inf = std::numeric_limits<long double>::infinity();
    struct Case {
        const char* what;
        std::function<std::int64_t()> f;
        std::optional<std::int64_t> expected;  // nothing: throws CurrencyOverflow
    };
    const Case cases[] = {
        {"round, top", [&] { return roundChecked(kTwo63 - 1); }, INT64_MAX},
        {"round, half below 2^63 goes up", [&] { return roundChecked(kTwo63 - 0.5L); }, {}},
        {"round, 2^63", [&] { return roundChecked(kTwo63); }, {}},
        {"round, bottom", [&] { return roundChecked(-kTwo63); }, INT64_MIN},
        {"round, below the bottom", [&] { return roundChecked(-kTwo63 - 1); }, {}},
        {"round, not a number", [&] { return roundChecked(nan); }, {}},
        {"round, infinite", [&] { return roundChecked(-inf); }, {}},
        {"ceil, top", [&] { return ceilChecked(kTwo63 - 1); }, INT64_MAX},
        {"ceil, just below 2^63", [&] { return ceilChecked(kTwo63 - 0.5L); }, {}},
        {"floor, bottom", [&] { return floorChecked(-kTwo63); }, INT64_MIN},
        {"floor, just below the bottom", [&] { return floorChecked(-kTwo63 - 1); }, {}},
        {"floor, infinite", [&] { return floorChecked(inf); }, {}},
        {"times, top", [] { return timesChecked(INT64_MAX / 10, 10); }, INT64_MAX / 10 * 10},
        {"times, above", [] { return timesChecked(INT64_MAX / 10 + 1, 10); }, {}},
        {"times, -1 x bottom", [] { return timesChecked(-1, INT64_MIN); }, {}},
        // Binary noise settles; a real fraction stays.
        {"ceil, noise above", [] { return ceilChecked(22000.0L * 54.00000000000001); }, 1188000},
        {"ceil, 1e-4 above", [] { return ceilChecked(1188000.0001L); }, 1188001},
        {"floor, noise below", [] { return floorChecked(std::nextafter(1235.0, 0.0)); }, 1235},
        {"floor, 1e-4 below", [] { return floorChecked(1234.9999L); }, 1234},
        {"floor, negative noise", [] { return floorChecked(-(0.1 + 0.2) * 10); }, -3},
    };
    for (const Case& c : cases) {
        if (c.expected) {
            EXPECT_EQ(c.f(), *c.expected) << c.what;
        } else {
            EXPECT_THROW(c.f(), CurrencyOverflow) << c.what;
        }
    }
    EXPECT_EQ(settled(1188000.0000000002L), 1188000.0L);
    EXPECT_EQ(settled(0.30000000000000004L), 0.3L);
    EXPECT_EQ(settled(1e12L + 0.5L), 1e12L + 0.5L);  // too large for nine decimals: as it is
}

}  // namespace
}  // namespace ravelo
