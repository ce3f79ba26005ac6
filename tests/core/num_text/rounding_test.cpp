/*
 * Tests the conversions from extended-precision values to 64-bit integers: round half to even,
 * ceiling, floor and truncation. Each one saturates at the integer limits and gives 0 for NaN. The
 * same file also checks rounding to a number of decimals, power with its guarded cases, and
 * safeDiv's fallback on a zero divisor.
 */
#include "core/num/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ravelo {
namespace {

// The saturated results for values beyond the 64-bit range, and for infinities.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Exact halves go to the even neighbour on both signs: 2.5 to 2, 3.5 to 4, -0.5 to 0.
// 4503599627370497.5 is above 2^52, where a double cannot hold the half; the extended value keeps
// it, and the tie goes to the even 4503599627370498.
TEST(RoundHalfEven, NearestWithHalvesToEven) {
    struct Case {
        long double x;
        std::int64_t expected;
    };
    const Case cases[] = {
        {2.5L, 2},
        {3.5L, 4},
        {-2.5L, -2},
        {-3.5L, -4},
        {0.5L, 0},
        {1.5L, 2},
        {-0.5L, 0},
        {2.4999L, 2},
        {2.5001L, 3},
        {-2.5001L, -3},
        {-0.4L, 0},
        {7.0L, 7},
        {4503599627370497.5L, 4503599627370498},  // beyond double precision, still exact here
        {1e30L, kMax},
        {-1e30L, kMin},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.x), c.expected) << static_cast<double>(c.x);
}

// Infinities saturate like huge finite values; NaN has no side and gives 0.
TEST(RoundHalfEven, NonFiniteSaturates) {
    EXPECT_EQ(roundHalfEven(std::numeric_limits<long double>::infinity()), kMax);
    EXPECT_EQ(roundHalfEven(-std::numeric_limits<long double>::infinity()), kMin);
    EXPECT_EQ(roundHalfEven(std::numeric_limits<long double>::quiet_NaN()), 0);
}

// 25 * 1.2L lies a little above 30, so its ceiling is 31.
TEST(CeilInt, ExtendedConstantsDecide) {
    // Products formed with extended-precision constants: 1.2L and 1.1L lie just above 1.2 and 1.1.
    EXPECT_EQ(ceilInt(25 * 1.2L), 31);
    EXPECT_EQ(ceilInt(1.1L * 10), 11);
    // The same products with double constants would come out whole.
    EXPECT_EQ(ceilInt(static_cast<long double>(25 * 1.2)), 30);
    EXPECT_EQ(ceilInt(static_cast<long double>(1.1 * 10)), 11);
}

// The three conversions differ only on non-whole values; for -2.1 they give -2, -3 and -2.
// Negative zero gives plain 0, and ±1e300 saturates in all three.
TEST(CeilFloorTrunc, Table) {
    struct Case {
        long double x;
        std::int64_t ceil, floor, trunc;
    };
    const Case cases[] = {
        {2.1L, 3, 2, 2},  {-2.1L, -2, -3, -2},        {5.0L, 5, 5, 5},
        {-0.0L, 0, 0, 0}, {1e300L, kMax, kMax, kMax}, {-1e300L, kMin, kMin, kMin},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ceilInt(c.x), c.ceil) << static_cast<double>(c.x);
        EXPECT_EQ(floorInt(c.x), c.floor) << static_cast<double>(c.x);
        EXPECT_EQ(truncInt(c.x), c.trunc) << static_cast<double>(c.x);
    }
    EXPECT_EQ(ceilInt(std::numeric_limits<long double>::quiet_NaN()), 0);
}

TEST(RoundToDecimals, HalvesToEven) {
    // 0.125 is exact in binary, so it is a true tie and goes to the even 0.12; 0.375 goes to 0.38.
    EXPECT_EQ(roundToDecimals(0.125L, 2), 0.12L);
    EXPECT_EQ(roundToDecimals(0.375L, 2), 0.38L);
    EXPECT_EQ(roundToDecimals(2.5L, 0), 2.0L);
    EXPECT_EQ(roundToDecimals(-1.25L, 1), -1.2L);
    EXPECT_EQ(roundToDecimals(1234.56789L, 4), 1234.5679L);
    // -0.001 rounds to zero, and the result must be positive zero, not -0.
    EXPECT_FALSE(std::signbit(roundToDecimals(-0.001L, 2)));  // no negative zero
}

// The base comes first. Cases that would give NaN or an infinity (a negative base with a
// fractional exponent, zero to a negative power) give 0 instead.
TEST(Power, BaseFirst) {
    EXPECT_EQ(power(2.0L, 10.0L), 1024.0L);
    EXPECT_EQ(power(10.0L, 0.0L), 1.0L);
    EXPECT_EQ(power(-2.0L, 3.0L), -8.0L);
    EXPECT_NEAR(static_cast<double>(power(9.0L, 0.5L)), 3.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(power(1.5L, 1.6L)), std::pow(1.5, 1.6), 1e-12);
    EXPECT_EQ(power(-8.0L, 1.0L / 3), 0.0L);  // negative base, fractional exponent
    EXPECT_EQ(power(0.0L, -1.0L), 0.0L);      // would be a division by zero
}

// The integer form truncates (7 / 2 is 3). A zero divisor gives the fallback, which is 0 unless a
// third argument is passed.
TEST(SafeDiv, FallbackOnZero) {
    EXPECT_EQ(safeDiv(std::int64_t{7}, std::int64_t{2}), 3);
    EXPECT_EQ(safeDiv(std::int64_t{7}, std::int64_t{0}), 0);
    EXPECT_EQ(safeDiv(std::int64_t{7}, std::int64_t{0}, 5), 5);
    EXPECT_EQ(safeDiv(1.0L, 0.0L), 0.0L);
    EXPECT_EQ(safeDiv(1.0L, 4.0L), 0.25L);
}

}  // namespace
}  // namespace ravelo
