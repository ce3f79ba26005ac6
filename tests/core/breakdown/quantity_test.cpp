/*
 * Tests the refusal messages shown for typed quantity and amount text, the currency value an
 * amount text converts to, and which rows take or show a quantity. Group and grand-total rows are
 * treated by discipline.
 */
#include "core/breakdown/quantity.h"

#include <gtest/gtest.h>

#include "core/breakdown/retotal.h"

using namespace ravelo;

// A quantity allows at most four decimals, within ±999.9999. Empty text, a lone sign or a lone
// point pass; "1,000" is read as a thousand, so it fails the range.
TEST(BreakdownQuantity, FourDecimalsWithinItsRangeAreTaken) {
    const std::string decimals = "小数は 4 桁までしか入力できません";
    const std::string range = "-999.9999 ～ 999.9999 の範囲で入力して下さい";
    const struct {
        const char* text;
        std::string refusal;
    } cases[] = {
        {"", ""},
        {"-", ""},
        {".", ""},
        {"1.5", ""},
        {"12.3456", ""},
        {"999.9999", ""},
        {"-999.9999", ""},
        {"+5", ""},
        {" 12.5 ", ""},
        {"0999", ""},
        {"1.23456", decimals},
        {"999.99999", decimals},
        {"0.00001", decimals},
        {"1000", range},
        {"-1000", range},
        {"1,000", range},
        {"100000000000", range},
        {"abc", ""},  // no number: the field's conversion says so
        {"1.2.3", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(quantityRefusal(c.text), c.refusal) << c.text;
}

// An amount's range is the full currency range. `Currency::fromRaw(125000)` equal to 12.5 shows
// the raw unit is one ten-thousandth.
TEST(BreakdownQuantity, AnAmountWithinTheCurrencyRangeIsTaken) {
    const std::string range =
        "-922,337,203,685,477.5807 ～ 922,337,203,685,477.5807 の範囲で入力して下さい";
    const struct {
        const char* text;
        std::string refusal;
        std::optional<Currency> value;
    } cases[] = {
        {"", "", std::nullopt},
        {"-", "", std::nullopt},
        {"12.5", "", Currency::fromRaw(125000)},
        {" 1,234 ", "", Currency::fromInt(1234)},
        // A fifth decimal is refused, as a quantity's is (the value it stands for rounds).
        {"1.23456", "小数は 4 桁までしか入力できません", Currency::fromRaw(12346)},
        {"0.00005", "小数は 4 桁までしか入力できません", Currency::fromRaw(0)},
        {"922337203685477.5807", "", Currency::fromRaw(INT64_MAX)},
        {"99999999999999", "", Currency::fromInt(99'999'999'999'999)},
        {"922337203685477.5808", range, std::nullopt},
        {"999999999999999", range, std::nullopt},
        {"-999999999999999", range, std::nullopt},
        {"99999999999999999", range, std::nullopt},
        {"abc", "", std::nullopt},  // no number: the field's conversion says so
    };
    for (const auto& c : cases) {
        EXPECT_EQ(amountRefusal(c.text), c.refusal) << c.text;
        // Even a refused fifth decimal still converts to a value: 1.23456 rounds to raw 12346.
        EXPECT_EQ(typedCurrency(c.text), c.value) << c.text;
    }
}

TEST(BreakdownQuantity, GroupAndGrandTotalsNeitherTakeNorShowOne) {
    const auto one = Currency::fromInt(1), three = Currency::fromInt(3);
    // The three mechanical total markers take no typed quantity and show none there. In the
    // electrical breakdown they are ordinary rows.
    for (std::int32_t kno : {kSumKnoP1, kSumKnoP2, kSumKnoP3}) {
        EXPECT_FALSE(quantityTakesTyping(Discipline::Mechanical, kno)) << kno;
        EXPECT_FALSE(shownQuantity(Discipline::Mechanical, kno, "", three)) << kno;
        EXPECT_TRUE(quantityTakesTyping(Discipline::Electrical, kno)) << kno;
    }
    EXPECT_FALSE(quantityTakesTyping(Discipline::Electrical, kSumKnoE));
    EXPECT_FALSE(shownQuantity(Discipline::Electrical, kSumKnoE, "式", three));
    // A section total, a title, a row without kno.
    EXPECT_TRUE(quantityTakesTyping(Discipline::Mechanical, 2307));
    EXPECT_TRUE(quantityTakesTyping(Discipline::Mechanical, std::nullopt));
    EXPECT_EQ(shownQuantity(Discipline::Mechanical, 2307, "式", three), three);
    EXPECT_EQ(shownQuantity(Discipline::Mechanical, 2307, "式", one), one);
    // The 1 of a row without a unit counts nothing and is not shown; another quantity is.
    EXPECT_FALSE(shownQuantity(Discipline::Mechanical, 2000, "", one));
    EXPECT_EQ(shownQuantity(Discipline::Mechanical, 2000, "", three), three);
    EXPECT_FALSE(shownQuantity(Discipline::Mechanical, 2307, "式", std::nullopt));
}
