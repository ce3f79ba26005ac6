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
        EditCase{"PastedBlanksOnly", Field::Price, U"12", 0, 0, U" \u3000\n", true, "数字以外は入力できません", U"", true},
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

// Every kind of number field, every limit, both ways an edit comes in: keys typed one by one over
// the whole value selected, or one text (what an input method commits, a paste by the keys, the
// menu or the middle button, a drop). Refused, the field shows its value from before the edit;
// taken, what the field then holds. The texts are written out.
enum class Kind {
    Whole,    // whole numbers with a sign (a grid's signed column)
    Signed,   // decimals with a sign
    Price,    // 0 to 9,999.99, two decimals at most (a price)
    Copies,   // whole numbers from 1 to 999 (a count of copies)
    Storeys,  // whole numbers from 1 to 15, two figures at most, no minus
};

constexpr const char* kCopiesRange = "1 ～ 999 の範囲で入力して下さい";
constexpr const char* kCopiesMinus = "マイナスは入力できません (1～999)";
constexpr const char* kStoreysRange = "1 ～ 15 の範囲で入力して下さい";
constexpr const char* kNotNumber = "数字以外は入力できません";

EditLimits limitsOfKind(Kind k) {
    EditLimits l;
    l.number = true;
    switch (k) {
        case Kind::Whole:
            l.decimals = false;
            break;
        case Kind::Signed:
            break;
        case Kind::Price:
            l = limitsOf(Field::Price);
            break;
        case Kind::Copies:
            l.decimals = false;
            l.minusTip = kCopiesMinus;
            l.refused = [](const std::u32string& after) { return outsideRange(after, 1, 999); };
            break;
        case Kind::Storeys:
            l.decimals = false;
            l.minus = false;
            l.refused = [](const std::u32string& after) {
                if (after.size() > 2) return std::string("桁数が多すぎます");
                return outsideRange(after, 1, 15);
            };
            break;
    }
    return l;
}

struct Outcome {
    std::string tip;  // empty: taken
    std::u32string shows;
};

// `in` typed key by key over `value` wholly selected: the first key refused refuses it all.
Outcome typed(Kind k, const std::u32string& value, std::u32string_view in) {
    const EditLimits l = limitsOfKind(k);
    std::u32string text;
    bool first = true;
    for (const char32_t c : in) {
        const std::u32string key(1, c);
        const std::size_t from = first ? 0 : text.size();
        const std::size_t to = first ? value.size() : text.size();
        const std::u32string& before = first ? value : text;
        const EditJudgement j = judgeEdit(before, from, to, key, false, l);
        if (!j.tip.empty()) return {j.tip, value};
        // A control key is the editor's: it types nothing.
        const bool control = c < 0x20 || c == 0x7F;
        if (control) continue;
        std::u32string next = before.substr(0, from) + (j.asIs ? key : j.put) + before.substr(to);
        text = std::move(next);
        first = false;
    }
    return {"", text};
}

// `in` put whole in place of `value` wholly selected.
Outcome whole(Kind k, const std::u32string& value, std::u32string_view in) {
    const EditJudgement j = judgeEdit(value, 0, value.size(), in, true, limitsOfKind(k));
    if (!j.tip.empty()) return {j.tip, value};
    return {"", j.put};
}

struct KindCase {
    const char* name;
    Kind kind;
    const char32_t* value;  // the value before the edit, wholly selected
    const char32_t* in;
    const char* keysTip;  // typed key by key: empty when taken
    const char32_t* keysShow;
    const char* textTip;  // come whole: empty when taken
    const char32_t* textShow;
};

class EveryKindEveryLimit : public ::testing::TestWithParam<KindCase> {};

TEST_P(EveryKindEveryLimit, KeysAndTextsEndAsWrittenOut) {
    const KindCase& c = GetParam();
    const Outcome k = typed(c.kind, c.value, c.in);
    EXPECT_EQ(k.tip, c.keysTip) << "typed";
    EXPECT_EQ(k.shows, std::u32string(c.keysShow)) << "typed";
    const Outcome t = whole(c.kind, c.value, c.in);
    EXPECT_EQ(t.tip, c.textTip) << "whole";
    EXPECT_EQ(t.shows, std::u32string(c.textShow)) << "whole";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    KindsLimitsWays, EveryKindEveryLimit,
    ::testing::Values(
        // Taken alike, typed or whole: figures, full-width figures, a minus in front, a point.
        KindCase{"WholeFigures", Kind::Whole, U"5", U"12", "", U"12", "", U"12"},
        KindCase{"WholeMinusInFront", Kind::Whole, U"5", U"-12", "", U"-12", "", U"-12"},
        KindCase{"WholeFullWidth", Kind::Whole, U"5", U"－１２", "", U"-12", "", U"-12"},
        KindCase{"SignedDecimals", Kind::Signed, U"5", U"-1.25", "", U"-1.25", "", U"-1.25"},
        KindCase{"PriceTwoDecimals", Kind::Price, U"100", U"9999.99", "", U"9999.99", "", U"9999.99"},
        KindCase{"PriceFullWidth", Kind::Price, U"100", U"１２．５", "", U"12.5", "", U"12.5"},
        KindCase{"CopiesLeast", Kind::Copies, U"5", U"1", "", U"1", "", U"1"},
        KindCase{"CopiesMost", Kind::Copies, U"5", U"999", "", U"999", "", U"999"},
        KindCase{"StoreysMost", Kind::Storeys, U"9", U"15", "", U"15", "", U"15"},
        // A plus is no part of a number, typed or whole, in every kind.
        KindCase{"WholePlus", Kind::Whole, U"5", U"+12", kNotNumber, U"5", kNotNumber, U"5"},
        KindCase{"SignedPlus", Kind::Signed, U"5", U"+1.5", kNotNumber, U"5", kNotNumber, U"5"},
        KindCase{"PricePlus", Kind::Price, U"100", U"+12", kNotNumber, U"100", kNotNumber, U"100"},
        KindCase{"CopiesPlus", Kind::Copies, U"5", U"+12", kNotNumber, U"5", kNotNumber, U"5"},
        KindCase{"StoreysPlus", Kind::Storeys, U"9", U"+12", kNotNumber, U"9", kNotNumber, U"9"},
        KindCase{"PlusBehind", Kind::Signed, U"5", U"12+", kNotNumber, U"5", kNotNumber, U"5"},
        KindCase{"FullWidthPlus", Kind::Whole, U"5", U"＋１２", kNotNumber, U"5", kNotNumber, U"5"},
        // Blanks and line breaks: around a text they go; typed, or inside, they are no figure.
        KindCase{"BlankBehind", Kind::Storeys, U"9", U"12 ", kNotNumber, U"9", "", U"12"},
        KindCase{"LineBreakBehind", Kind::Storeys, U"9", U"12\n", "", U"12", "", U"12"},
        KindCase{"TabInFront", Kind::Storeys, U"9", U"\t12", "", U"12", "", U"12"},
        KindCase{"WideBlankAround", Kind::Price, U"100", U"\u300012\u3000", kNotNumber, U"100", "", U"12"},
        KindCase{"BlankInside", Kind::Price, U"100", U"1 2", kNotNumber, U"100", kNotNumber, U"100"},
        KindCase{"LineBreakInside", Kind::Copies, U"5", U"1\n2", "", U"12", kNotNumber, U"5"},
        KindCase{"ControlInside", Kind::Whole, U"5", U"1\x01" U"2", "", U"12", kNotNumber, U"5"},
        KindCase{"BlanksAlone", Kind::Copies, U"5", U" \r\n", kNotNumber, U"5", kNotNumber, U"5"},
        // Digits and decimals: where the field has no room for them.
        KindCase{"StoreysThreeFigures", Kind::Storeys, U"9", U"100", "桁数が多すぎます", U"9", "桁数が多すぎます", U"9"},
        KindCase{"PriceThreeDecimals", Kind::Price, U"100", U"1.234", kDecimals, U"100", kDecimals, U"100"},
        KindCase{"WholePoint", Kind::Whole, U"5", U"1.5", "小数点は入力できません", U"5", "小数点は入力できません", U"5"},
        KindCase{"CopiesPoint", Kind::Copies, U"5", U"1.", "小数点は入力できません", U"5", "小数点は入力できません", U"5"},
        KindCase{"SignedSecondPoint", Kind::Signed, U"5", U"1.2.", "小数点は一つしか入力できません", U"5", "小数点は一つしか入力できません", U"5"},
        // Minus: behind the figures, or where the field takes nothing below 0.
        KindCase{"SignedMinusBehind", Kind::Signed, U"5", U"1-", "マイナスは先頭にしか入力できません", U"5", "マイナスは先頭にしか入力できません", U"5"},
        KindCase{"PriceMinus", Kind::Price, U"100", U"-5", kPriceMinus, U"100", kPriceMinus, U"100"},
        KindCase{"CopiesMinus", Kind::Copies, U"5", U"-1", kCopiesMinus, U"5", kCopiesMinus, U"5"},
        KindCase{"StoreysMinus", Kind::Storeys, U"9", U"-1", "マイナスは入力できません", U"9", "マイナスは入力できません", U"9"},
        // Range: one past the most, one below the least; typed, the first figure that passes.
        KindCase{"PriceBeyondMost", Kind::Price, U"100", U"10000", kTooLarge, U"100", kTooLarge, U"100"},
        KindCase{"CopiesBeyondMost", Kind::Copies, U"5", U"1000", kCopiesRange, U"5", kCopiesRange, U"5"},
        KindCase{"CopiesPastedFarBeyond", Kind::Copies, U"5", U"5000", kCopiesRange, U"5", kCopiesRange, U"5"},
        KindCase{"CopiesBelowLeast", Kind::Copies, U"5", U"0", kCopiesRange, U"5", kCopiesRange, U"5"},
        KindCase{"CopiesFullWidthBeyond", Kind::Copies, U"5", U"１０００", kCopiesRange, U"5", kCopiesRange, U"5"},
        KindCase{"StoreysBeyondMost", Kind::Storeys, U"9", U"16", kStoreysRange, U"9", kStoreysRange, U"9"},
        KindCase{"StoreysBelowLeast", Kind::Storeys, U"9", U"0", kStoreysRange, U"9", kStoreysRange, U"9"},
        // A letter: no number, whatever figures come before it.
        KindCase{"CopiesLetterBehind", Kind::Copies, U"5", U"12x", kNotNumber, U"5", kNotNumber, U"5"},
        KindCase{"SignedLetter", Kind::Signed, U"5", U"a", kNotNumber, U"5", kNotNumber, U"5"}),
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
