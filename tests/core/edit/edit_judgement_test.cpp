#include "core/edit/edit_judgement.h"

#include <gtest/gtest.h>

namespace ravelo {
namespace {

// The kinds of field an edit is judged for.
enum class Field {
    Text,    // free text: no number is typed
    Whole,   // a number of whole numbers, signed
    Signed,  // a number with decimals, signed
    Price,   // 0 to 9,999.99: a minus refused with its tip, two decimals at most
};

constexpr const char* kPriceMinus = "マイナスは入力できません (0～9,999.99)";
constexpr const char* kTooLarge = "値が大きすぎます (9,999.99 まで)";
constexpr const char* kDecimals = "小数は 2 桁までです";

EditLimits limitsOf(Field f) {
    EditLimits l;
    l.number = f != Field::Text;
    l.decimals = f != Field::Whole;
    if (f == Field::Price) {
        l.minusTip = kPriceMinus;
        l.refused = [](const std::u32string& after) -> std::string {
            const std::size_t p = after.find(U'.');
            const std::u32string whole = after.substr(0, p);
            if (p != std::u32string::npos && after.size() - p - 1 > 2) return kDecimals;
            if (whole.size() > 4) return kTooLarge;
            return {};
        };
    }
    return l;
}

struct EditCase {
    const char* name;
    Field field;
    const char32_t* text;
    std::size_t from, to;
    const char32_t* in;
    bool pasted;
    const char* tip;      // empty: taken
    const char32_t* put;  // what goes in when taken
    bool asIs;
};

class EditJudged : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditJudged, TakesOrRefusesWhole) {
    const EditCase& c = GetParam();
    const EditJudgement j = judgeEdit(c.text, c.from, c.to, c.in, c.pasted, limitsOf(c.field));
    EXPECT_EQ(j.tip, c.tip);
    EXPECT_EQ(j.put, std::u32string(c.put));
    EXPECT_EQ(j.asIs, c.asIs);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    WaysInAndLimits, EditJudged,
    ::testing::Values(
        // Taken: typed ASCII as it comes; full-width or pasted put in as ASCII, blanks trimmed.
        EditCase{"TypedDigit", Field::Price, U"12", 2, 2, U"5", false, "", U"5", true},
        EditCase{"TypedFullWidth", Field::Price, U"12", 2, 2, U"５", false, "", U"5", false},
        EditCase{"PastedCellFromSheet", Field::Price, U"", 0, 0, U" 1２.5\r\n", true, "", U"12.5", false},
        EditCase{"PastedOverSelection", Field::Price, U"12.5", 3, 4, U"75", true, "", U"75", false},
        EditCase{"TypedOverWholeSelection", Field::Price, U"9999", 0, 4, U"8", false, "", U"8", true},
        EditCase{"PastedBlanksOnly", Field::Price, U"12", 0, 0, U" \u3000\n", true, "", U"", true},
        EditCase{"TypedControlKeyIsTheEditors", Field::Price, U"12", 2, 2, U"\b", false, "", U"", true},
        EditCase{"TypedIntoTextNoNumber", Field::Signed, U"あ", 1, 1, U"x", false, "", U"x", true},
        EditCase{"TextFieldTakesAnything", Field::Text, U"ab", 1, 1, U"－x", true, "", U"-x", true},
        // Characters: a character no number takes, typed or pasted, a control character pasted.
        EditCase{"TypedLetter", Field::Signed, U"1", 1, 1, U"a", false, "数字以外は入力できません", U"", true},
        EditCase{"PastedLetterAfterDigits", Field::Signed, U"", 0, 0, U"12a", true, "数字以外は入力できません", U"", true},
        EditCase{"PastedTabInside", Field::Signed, U"", 0, 0, U"1\t2", true, "数字以外は入力できません", U"", true},
        EditCase{"PastedFullWidthComma", Field::Price, U"", 0, 0, U"１，０００", true, "数字以外は入力できません", U"", true},
        // Point: none in a field of whole numbers, one only.
        EditCase{"PointInWholeField", Field::Whole, U"12", 2, 2, U".", false, "小数点は入力できません", U"", true},
        EditCase{"PastedPointInWholeField", Field::Whole, U"", 0, 0, U"1.5", true, "小数点は入力できません", U"", true},
        EditCase{"SecondPoint", Field::Signed, U"1.5", 3, 3, U"．", false, "小数点は一つしか入力できません", U"", true},
        EditCase{"PointOverTheOldOne", Field::Signed, U"1.5", 1, 2, U".", false, "", U".", true},
        // Minus: in front only, nothing before it; the field's own tip where it takes none.
        EditCase{"MinusBehindFigures", Field::Signed, U"12", 1, 1, U"-", false, "マイナスは先頭にしか入力できません", U"", true},
        EditCase{"MinusInFront", Field::Signed, U"12", 0, 0, U"－", false, "", U"-", false},
        EditCase{"DigitBeforeSign", Field::Signed, U"-5", 0, 0, U"1", false, "マイナスの前には入力できません", U"", true},
        EditCase{"MinusWhereNoneIsTaken", Field::Price, U"12", 0, 0, U"-", false, kPriceMinus, U"", true},
        EditCase{"PastedMinusWhereNoneIsTaken", Field::Price, U"", 0, 0, U"５－", true, kPriceMinus, U"", true},
        // Range and decimals: the value the edit makes, where the edit stands.
        EditCase{"TypedBeyondRange", Field::Price, U"1000", 4, 4, U"0", false, kTooLarge, U"", true},
        EditCase{"TypedInsideBeyondRange", Field::Price, U"1000", 1, 1, U"5", false, kTooLarge, U"", true},
        EditCase{"PastedFullWidthBeyondRange", Field::Price, U"", 0, 0, U"１２３４５", true, kTooLarge, U"", true},
        EditCase{"TypedDecimalTooMany", Field::Price, U"1.25", 4, 4, U"1", false, kDecimals, U"", true},
        EditCase{"TypedDecimalInPlaceOfOne", Field::Price, U"1.25", 3, 4, U"1", false, "", U"1", true},
        EditCase{"PastedDecimalTooMany", Field::Price, U"12.5", 3, 4, U"755", true, kDecimals, U"", true},
        EditCase{"PastedOverDecimalsFits", Field::Price, U"12.345", 3, 6, U"7", true, "", U"7", false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(EditJudgement, RangeIsJudgedOnTheTextTheEditMakes) {
    std::u32string seen;
    EditLimits l;
    l.number = true;
    l.refused = [&seen](const std::u32string& after) {
        seen = after;
        return std::string();
    };
    judgeEdit(U"1234", 1, 3, U" ５6\n", true, l);
    EXPECT_EQ(seen, U"1564");
}

}  // namespace
}  // namespace ravelo
