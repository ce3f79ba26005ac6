/*
 * Tests the readers that turn a cell's text into a number. The leading readers (leadingInt,
 * leadingInt64, leadingFloat) skip half-width blanks, take a sign and as many figures as follow,
 * and ignore the rest. They give 0 where no figure follows and saturate at the type's limits on
 * overflow. catalogueCode takes up to four leading digits. The strict readers take only a text
 * that is wholly one number, with blanks allowed around it, and otherwise give no value; their Def
 * forms give the fallback instead.
 */
#include "core/num/parse.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace ravelo {
namespace {

// The saturated results expected where a text's number lies beyond the 32-bit range.
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

// A sign must be followed at once by a figure: "- 5" and "-" read as 0. Full-width figures and the
// ideographic blank stop the read, so "１２" gives 0.
TEST(LeadingInt, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"12a", 12},
        {"2.4", 2},
        {"  -5x", -5},
        {"+7", 7},
        {"", 0},
        {"-", 0},
        {"abc", 0},
        {"007", 7},
        {"7111 暖房便座 A", 7111},
        {"- 5", 0},
        {"\u30005", 0},  // only half-width blanks are skipped
        {"99999999999", kMax32},
        {"-99999999999", kMin32},
        {"2147483647", kMax32},
        {"-2147483648", kMin32},
        {"１２", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(leadingInt(c.text), c.expected) << c.text;
}

// One past the largest 64-bit value still gives that largest value; "4000000000x" shows that a
// value past the 32-bit range is read whole here.
TEST(LeadingInt64, SaturatesBeyondTheRange) {
    EXPECT_EQ(leadingInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(leadingInt64("9223372036854775808"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(leadingInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(leadingInt64("-99999999999999999999999"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(leadingInt64("4000000000x"), 4000000000);
}

// Each expected value is compared exactly. "1e" with no exponent figures reads as 1, "1.2.3" stops
// at its second point, an exponent too large saturates at ±LDBL_MAX, and one too small gives 0.
TEST(LeadingFloat, ReadsTheLeadingDecimal) {
    struct Case {
        const char* text;
        long double expected;
    };
    const Case cases[] = {
        {"1.25kg", 1.25L},  {".5", 0.5L},          {"-", 0.0L},
        {"2.", 2.0L},       {" -3.5", -3.5L},      {"abc", 0.0L},
        {"", 0.0L},         {"1e", 1.0L},          {"1E20", 1e20L},
        {"+.25", 0.25L},    {"12a", 12.0L},        {"1.2.3", 1.2L},
        {"0.1", 0.1L},  // read in extended precision, not through a double
        {"1e-99999", 0.0L}, {"1e99999", LDBL_MAX}, {"-1e99999", -LDBL_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(leadingFloat(c.text), c.expected) << c.text;
}

// A decimal of up to eighteen figures is read as the C library's conversion reads it, to the last
// bit of the extended, on both sides of that many figures and at random.
TEST(LeadingFloat, ADecimalIsReadAsTheLibraryConversionReadsIt) {
    // The reference: the C library's strtold on the same text.
    const auto library = [](const std::string& text) {
        return std::strtold(text.c_str(), nullptr);
    };
    std::vector<std::string> texts = {
        "0.1",
        "0.3",
        "2.675",
        "-0.0",
        "-1.005",
        "123456789.123456789",
        "0.000000000000000001",
        "999999999999999999.",
        ".999999999999999999",
        "1234567890123456789.5",  // nineteen figures
        "0.1234567890123456789",
        "4503599627370496.5",
        "9007199254740993.1",
    };
    // A fixed seed, so every run checks the same random texts.
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 2000; ++i) {
        // From one to nineteen figures, so lengths on both sides of eighteen are drawn.
        const int figures = 1 + static_cast<int>(random() % 19);
        std::string digits;
        for (int k = 0; k < figures; ++k) digits += static_cast<char>('0' + random() % 10);
        // The point may stand anywhere from before the first figure to after the last. For
        // example, digits "472" with point 1 give "4.72", or "-4.72" when the sign is drawn.
        const auto point = static_cast<std::size_t>(random() % (digits.size() + 1));
        texts.push_back((random() % 2 ? "-" : "") + digits.substr(0, point) + "." +
                        digits.substr(point));
    }
    for (const std::string& t : texts) {
        const long double read = leadingFloat(t);
        const long double expected = library(t);
        // Only the first ten bytes are compared: those that carry the value where long double is
        // the 80-bit extended format, so any padding bytes after them cannot make equal values
        // differ.
        EXPECT_EQ(std::memcmp(&read, &expected, 10), 0) << t;
    }
}

// A code is read only when the text starts with a digit, so " 711" and "-123" give 0. Reading
// stops at four characters or at the first non-digit: "12345" gives 1234 and "71a1" gives 71. A
// leading zero is dropped, so "0811" gives 811.
TEST(CatalogueCode, ZeroThenTheFirstFourCharacters) {
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"7111 暖房便座 A", 7111}, {"", 0},     {"71a1", 71}, {"9032 24号ｵｰﾄ", 9032},
        {"12345", 1234},           {" 711", 0}, {"-123", 0},  {"暖房便座", 0},
        {"0811 x", 811},           {"81", 81},  {"ﾌｧｲﾙ", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(catalogueCode(c.text), c.expected) << c.text;
}

TEST(StrictInt, AcceptsWholeIntegerTexts) {
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    const Case cases[] = {{"5", 5},
                          {" 5 ", 5},
                          {"+5", 5},
                          {"-5", -5},
                          {"007", 7},
                          {"-0", 0},
                          {"2147483647", kMax32},
                          {"-2147483648", kMin32}};
    for (const auto& c : cases) {
        const auto v = strictInt(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.expected) << c.text;
    }
}

// A value out of the 32-bit range is refused rather than saturated as leadingInt does, and so are
// inner blanks, grouping commas, hex and full-width figures.
TEST(StrictInt, RefusesAnythingElse) {
    for (const char* text : {"", " ", "-", "+", "1,000", "12a", "2.4", "2147483648", "-2147483649",
                             "１２", "1 2", "--5", "0x10", "\u30005"}) {
        EXPECT_FALSE(strictInt(text).has_value()) << text;
    }
    // strictIntDef gives the fallback exactly where strictInt gives no value.
    EXPECT_EQ(strictIntDef("x", -1), -1);
    EXPECT_EQ(strictIntDef("42", -1), 42);
}

TEST(StrictFloat, AcceptsWholeDecimalTexts) {
    struct Case {
        const char* text;
        long double expected;
    };
    const Case cases[] = {{"1.50", 1.5L}, {"2.", 2.0L},      {".5", 0.5L},     {" 1.5 ", 1.5L},
                          {"+5", 5.0L},   {"-0.25", -0.25L}, {"1e3", 1000.0L}, {"1E-2", 0.01L},
                          {"-.5", -0.5L}, {"0.1", 0.1L}};
    for (const auto& c : cases) {
        const auto v = strictFloat(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.expected) << c.text;
    }
}

// Unlike leadingFloat, an exponent too large ("1e99999") is refused rather than saturated. A
// dangling exponent, "inf", "nan" and a text without any figure are refused as well.
TEST(StrictFloat, RefusesAnythingElse) {
    for (const char* text : {"", "-", ".", "-.", "1,000", "12a", "1e", "1e+", "１", "inf", "nan",
                             "0x10", "1.2.3", "1 000", "1e99999"}) {
        EXPECT_FALSE(strictFloat(text).has_value()) << text;
    }
    EXPECT_EQ(strictFloatDef("abc", 0.0L), 0.0L);
    EXPECT_EQ(strictFloatDef("2.5", 0.0L), 2.5L);
}

}  // namespace
}  // namespace ravelo
