/*
 * Tests the number formatting helpers. These cover the shortest 15-significant-digit text, the
 * expansion of exponent texts into plain digits, quoting long values cut by character, thousands
 * grouping, and fixed decimals rounded with ties to even. Two randomized tests compare against
 * independent oracles. One is printf's 15-digit rounding, and the other is parsing the text back
 * with strictFloat.
 */
#include "core/num/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "core/num/parse.h"

namespace ravelo {
namespace {

TEST(FormatGeneral, ShortestFifteenDigitText) {
    struct Case {
        long double value;
        const char* text;
    };
    // The exponent form is used from 1E15 up and below 1E-4. Negative zero prints "0".
    // 0.99999999999999999 rounds up to a sixteenth digit, which is then trimmed to "1".
    const Case cases[] = {
        {5.5L, "5.5"},
        {15.0L, "15"},
        {0.0L, "0"},
        {-0.0L, "0"},
        {static_cast<long double>(0.1 + 0.2), "0.3"},
        {0.1L, "0.1"},
        {1.25L, "1.25"},
        {100.0L, "100"},
        {-1234.5L, "-1234.5"},
        {25 * 1.2L, "30"},
        {1.0L / 3, "0.333333333333333"},
        {2.0L / 3, "0.666666666666667"},
        {999999999999999.0L, "999999999999999"},
        {1e15L, "1E15"},
        {1e20L, "1E20"},
        {-1e20L, "-1E20"},
        {123456789012345678.0L, "1.23456789012346E17"},
        {0.0001L, "0.0001"},
        {0.00001L, "1E-5"},
        {1.5e-7L, "1.5E-7"},
        {0.99999999999999999L, "1"},  // rounds up to one digit more
        {std::numeric_limits<long double>::infinity(), "INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatGeneral(c.value), c.text) << static_cast<double>(c.value);
}

// The 15-significant-digit text of a value as printf rounds it, shortened as formatGeneral writes
// it: the oracle for values written without going through the digits of the library.
std::string printfGeneral(long double value) {
    if (value == 0.0L) return "0";
    char buf[64];
    // %.14Le prints one digit before the point and 14 after, which is the 15 significant digits
    // formatGeneral rounds to. The sign is added separately, so the absolute value is printed
    // here.
    std::snprintf(buf, sizeof buf, "%.14Le", std::fabs(value));
    const std::string text(buf);
    const std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    const int exponent = std::atoi(text.c_str() + e + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = value < 0 ? "-" : "";
    // The same switch to exponent form as formatGeneral: a decimal exponent below -4 or above 14.
    if (exponent < -4 || exponent > 14) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        return out + "E" + std::to_string(exponent);
    }
    if (exponent < 0) return out + "0." + std::string(-exponent - 1, '0') + digits;
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
    return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

// Decimals of every size and their binary neighbours, as doubles and in extended precision.
TEST(FormatGeneral, AgreesWithTheFifteenDigitRoundingOfPrintf) {
    // A fixed seed makes every run check the same values.
    std::mt19937_64 random(20261212);
    long double scale[8] = {1};
    for (int k = 1; k < 8; ++k) scale[k] = scale[k - 1] * 10;
    int checked = 0;
    for (int i = 0; i < 60000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 17);
        // n starts with up to 17 digits, and each pass of the next loop drops one. The result has
        // at most the chosen number of digits, then it is divided by 10^k.
        std::int64_t n = static_cast<std::int64_t>(random() % 100000000000000000ull);
        for (int d = digits; d < 17; ++d) n /= 10;
        if (random() % 2) n = -n;
        const int k = static_cast<int>(random() % 8);
        const long double exact = static_cast<long double>(n) / scale[k];
        const double asDouble = static_cast<double>(n) / static_cast<double>(scale[k]);
        for (long double v : {exact, std::nextafter(exact, 1e30L), std::nextafter(exact, -1e30L),
                              static_cast<long double>(asDouble),
                              static_cast<long double>(std::nextafter(asDouble, 1e30)),
                              static_cast<long double>(asDouble * 3.0), exact * 1e-3L}) {
            ASSERT_EQ(formatGeneral(v), printfGeneral(v)) << static_cast<double>(v);
            ++checked;
        }
    }
    // Each of the 60000 rounds checks 7 values, 420000 in all.
    EXPECT_GT(checked, 400000);
}

// A number in exponent form is written out by moving the point; what is not such a number, or
// would be too long written out, stays as it is.
TEST(PlainNumber, ExponentFormWrittenOut) {
    struct Case {
        const char* text;
        const char* plain;
    };
    // Written out, the text may be at most 40 characters. "1E39" gives 40 and expands, while
    // "1E40" and "1E-39" would give 41 and stay as they are.
    const Case cases[] = {
        {"1.234E-5", "0.00001234"},
        {"1.23456789012346E17", "123456789012346000"},
        {"1E15", "1000000000000000"},
        {"-1E20", "-100000000000000000000"},
        {"1.5E-7", "0.00000015"},
        {"2.5e+3", "2500"},
        {"+12.50E1", "125"},
        {"0.0012E3", "1.2"},
        {"-0E5", "0"},
        {"1E40", "1E40"},  // 41 characters written out
        {"1E39", "1000000000000000000000000000000000000000"},
        {"1E-39", "1E-39"},
        {"1E300", "1E300"},
        {"1E99999999999", "1E99999999999"},
        // Not numbers in exponent form.
        {"5.5", "5.5"},
        {"", ""},
        {"E5", "E5"},
        {"1E", "1E"},
        {"1E5x", "1E5x"},
        {"12a", "12a"},
        {" 1E5", " 1E5"},
    };
    for (const auto& c : cases) EXPECT_EQ(plainNumber(c.text), c.plain) << c.text;
}

// Written out, every general text still reads as the same number.
TEST(PlainNumber, ReadsAsTheGeneralText) {
    std::mt19937_64 random(4812);
    for (int i = 0; i < 20000; ++i) {
        // Magnitudes span about 1e-40 to 1e37, so many general texts use the exponent form.
        const long double v = static_cast<long double>(static_cast<std::int64_t>(random() >> 4)) *
                              std::pow(10.0L, static_cast<int>(random() % 60) - 40) *
                              ((random() & 1) ? 1 : -1);
        const std::string general = formatGeneral(v);
        const std::string plain = plainNumber(general);
        // Texts without an exponent come back unchanged. Only the ones that were expanded are
        // checked for the same value.
        if (plain == general) continue;
        ASSERT_EQ(plain.find_first_of("Ee"), std::string::npos) << general;
        ASSERT_EQ(strictFloat(plain), strictFloat(general)) << general << " " << plain;
    }
}

TEST(QuotedValue, LongValuesAreCut) {
    EXPECT_EQ(quotedValue("abc"), "'abc'");
    EXPECT_EQ(quotedValue(""), "''");
    EXPECT_EQ(quotedValue("12345678901234567890"), "'12345678901234567890'");
    // Values over 20 characters are cut to 20 followed by an ellipsis, and the full length is
    // added as a count of characters.
    EXPECT_EQ(quotedValue("123456789012345678901"), "'12345678901234567890\u2026' (21 文字)");
    EXPECT_EQ(quotedValue(std::string(400, '9')),
              "'" + std::string(20, '9') + "\u2026' (400 文字)");
    // Cut between characters, never inside one.
    std::string wide;
    for (int i = 0; i < 15; ++i) wide += "単価";
    // Each 単価 is two characters, so 15 of them are 30 characters. The cut keeps 10 pairs whole.
    EXPECT_EQ(quotedValue(wide), "'単価単価単価単価単価単価単価単価単価単価\u2026' (30 文字)");
}

TEST(FormatGrouped, ThousandsSeparators) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {-1000, "-1,000"},
        {-999, "-999"},
        {100000, "100,000"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatGrouped(c.value), c.text) << c.value;
}

// The one grouping of digits that every grouped figure reads, a run longer than any integer
// included (a printed figure of a long double).
TEST(GroupThousands, ASeparatorBeforeEachGroupOfThreeFromTheRight) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"7", "7"},
        {"123", "123"},
        {"1234", "1,234"},
        {"123456", "123,456"},
        {"1234567", "1,234,567"},
        {"123456789012345678901234", "123,456,789,012,345,678,901,234"},
    };
    for (const auto& [digits, grouped] : cases) EXPECT_EQ(groupThousands(digits), grouped);
}

TEST(FormatGroupedFixed, DecimalsHalvesToEven) {
    struct Case {
        long double value;
        int decimals;
        const char* text;
    };
    // Ties go to the even digit: 0.125 gives 0.12 and 0.375 gives 0.38. A value that rounds to
    // zero, such as -0.4, loses its sign. 999.5 carries into a new group: "1,000".
    const Case cases[] = {
        {1234.5L, 1, "1,234.5"},
        {0.125L, 2, "0.12"},
        {0.375L, 2, "0.38"},
        {1500.0L, 0, "1,500"},
        {2.5L, 0, "2"},
        {3.5L, 0, "4"},
        {365.0L, 0, "365"},
        {-1234567.891L, 2, "-1,234,567.89"},
        {-0.4L, 0, "0"},
        {999.5L, 0, "1,000"},
        {1e20L, 0, "100,000,000,000,000,000,000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatGroupedFixed(c.value, c.decimals), c.text) << static_cast<double>(c.value);
}

TEST(FormatFixed, DecimalsWithoutSeparators) {
    struct Case {
        long double value;
        int decimals;
        const char* text;
    };
    // Like formatGroupedFixed but without separators. A negative value that rounds to zero prints
    // "0.0", and -7.25 ties to the even -7.2.
    const Case cases[] = {
        {2.5L, 1, "2.5"},  {3.0L, 2, "3.00"},     {12.5L, 2, "12.50"}, {1234.56L, 1, "1234.6"},
        {0.25L, 1, "0.2"}, {0.35L, 1, "0.4"},     {-0.04L, 1, "0.0"},  {-7.25L, 1, "-7.2"},
        {0.5L, 2, "0.50"}, {1.0L / 3, 2, "0.33"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFixed(c.value, c.decimals), c.text) << static_cast<double>(c.value);
}

}  // namespace
}  // namespace ravelo
