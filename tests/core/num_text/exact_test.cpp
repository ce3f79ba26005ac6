/*
 * Tests the exact integer helpers: division with each rounding direction, the rounded square root
 * of an integer times a fraction, and reading a decimal text as a scaled integer. Ties go to the
 * even result throughout. Out-of-range results are clamped to the long long limits, not wrapped,
 * and a zero divisor yields a given fallback.
 */
#include "core/num/exact.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

using namespace ravelo;

TEST(Exact, Quotients) {
    // num, den: ceil, floor, trunc, round (halves to even)
    const std::tuple<long long, long long, long long, long long, long long, long long> cases[] = {
        {27, 1, 27, 27, 27, 27}, {432, 16, 27, 27, 27, 27}, {433, 16, 28, 27, 27, 27},
        {5, 2, 3, 2, 2, 2},      {7, 2, 4, 3, 3, 4},        {-5, 2, -2, -3, -2, -2},
        {-7, 2, -3, -4, -3, -4}, {5, -2, -2, -3, -2, -2},   {-9, -4, 3, 2, 2, 2},
        {0, 7, 0, 0, 0, 0},      {121, 10, 13, 12, 12, 12}, {-121, 10, -12, -13, -12, -12},
    };
    for (auto [n, d, c, f, t, r] : cases) {
        EXPECT_EQ(ceilDiv(n, d), c) << n << "/" << d;
        EXPECT_EQ(floorDiv(n, d), f) << n << "/" << d;
        EXPECT_EQ(truncDiv(n, d), t) << n << "/" << d;
        EXPECT_EQ(roundDiv(n, d), r) << n << "/" << d;
    }
    // With a zero divisor ceilDiv returns its third argument, and roundDiv returns 0.
    EXPECT_EQ(ceilDiv(5, 0, -1), -1);
    EXPECT_EQ(roundDiv(5, 0), 0);
    // huge is four times LLONG_MAX, held in __int128. The quotients clamp to the long long limits.
    const __int128 huge = static_cast<__int128>(std::numeric_limits<long long>::max()) * 4;
    EXPECT_EQ(ceilDiv(huge, 1), std::numeric_limits<long long>::max());
    EXPECT_EQ(floorDiv(-huge, 1), std::numeric_limits<long long>::min());
}

TEST(Exact, RoundedSquareRootTimesADecimal) {
    // a, factor in hundredths: Round(sqrt(a) x factor), halves to even
    const std::tuple<long long, long long, long long> cases[] = {
        {100, 145, 14}, {900, 145, 44}, {28900, 145, 246}, {108900, 145, 478}, {3485, 145, 86},
        {2, 145, 2},    {0, 145, 0},    {2500, 31, 16},    {8100, 31, 28},     {385, 31, 6},
        {385, 110, 22}, {385, 340, 67}, {100, 110, 11},    {2, 50, 1},         {3, 50, 1},
    };
    for (auto [a, num, r] : cases) EXPECT_EQ(roundSqrtTimes(a, num, 100), r) << a << " x " << num;
    EXPECT_EQ(roundSqrtTimes(9, 1, 0), 0);
    EXPECT_EQ(roundSqrtTimes(-4, 1, 1), 0);
}

TEST(Exact, LeadingScaled) {
    // The leading number of the text is read and scaled by 10^decimals, with ties to even: 2.345
    // gives 234.5 and then 234, 2.355 gives 236. Trailing text such as "m" is ignored, no number
    // reads as 0, and too many digits clamp to LLONG_MAX.
    const std::tuple<const char*, int, long long> cases[] = {
        {"2.6", 2, 260},
        {"2.6m", 2, 260},
        {" 2.60", 2, 260},
        {"3", 2, 300},
        {"18.5kW", 1, 185},
        {"0.75", 3, 750},
        {"2.345", 2, 234},
        {"2.355", 2, 236},
        {"2.3451", 2, 235},
        {"-1.25", 1, -12},
        {"-1.35", 1, -14},
        {"", 2, 0},
        {"abc", 2, 0},
        {".5", 0, 0},
        {"1.5", 0, 2},
        {"2.5e1", 1, 250},
        {"25e-2", 2, 25},
        {"5e-5", 2, 0},
        {"0.0004", 2, 0},
        {"007.10", 2, 710},
        {"99999999999999999999", 2, std::numeric_limits<long long>::max()},
    };
    for (auto [text, decimals, expected] : cases)
        EXPECT_EQ(leadingScaled(text, decimals), expected) << text;
}

TEST(Exact, ScaledOfBinaryMeasures) {
    EXPECT_EQ(scaledOf(2.6L, 2), 260);
    EXPECT_EQ(scaledOf(3.7, 3), 3700);
    // 30.3 - 23.7 in double is not exactly 6.6, yet scaling to three decimals still gives 6600.
    EXPECT_EQ(scaledOf(30.3 - 23.7, 3), 6600);
    EXPECT_EQ(scaledOf(-0.1, 3), -100);
}
