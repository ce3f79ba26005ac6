#include "core/num/number_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace ravelo {
namespace {

TEST(NumberEntry, AKeyIsTakenWhereItCanStillMakeANumber) {
    struct Case {
        const char* text;
        int from, to;  // the selection, or the caret where equal
        char key;
        NumEditRefusal why;
    } cases[] = {
        {"", 0, 0, '5', NumEditRefusal::None},
        {"", 0, 0, '-', NumEditRefusal::None},
        {"", 0, 0, '.', NumEditRefusal::None},
        {"12", 2, 2, '.', NumEditRefusal::None},
        {"-", 1, 1, '.', NumEditRefusal::None},
        {"12", 0, 0, '-', NumEditRefusal::None},  // a sign at the start
        {"12", 0, 2, 'a', NumEditRefusal::NotNumber},
        {"12", 2, 2, 'e', NumEditRefusal::NotNumber},
        {"12", 2, 2, ',', NumEditRefusal::NotNumber},
        {"12", 2, 2, ' ', NumEditRefusal::NotNumber},
        {"12", 1, 1, '+', NumEditRefusal::NotNumber},
        {"12", 2, 2, '-', NumEditRefusal::SignNotFirst},
        {"-12", 0, 0, '-', NumEditRefusal::SignNotFirst},
        {"1.5", 3, 3, '.', NumEditRefusal::SecondPoint},
        {"1.5", 1, 2, '.', NumEditRefusal::None},  // the point replaced by a point
        {"1.5", 0, 3, '-', NumEditRefusal::None},  // the whole value replaced
        {"-5", 0, 0, '3', NumEditRefusal::BeforeSign},
        {"-5", 0, 0, '.', NumEditRefusal::BeforeSign},
        {"abc", 3, 3, 'x', NumEditRefusal::None},  // pasted text is judged when it is stored
        {"12", 5, 9, '3', NumEditRefusal::None},   // positions past the end stand at it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + c.key);
        EXPECT_EQ(numberKey(c.text, c.from, c.to, c.key), c.why);
    }
    // A cell of whole numbers takes no point, typed over another point or not; pasted text is
    // still judged when it is stored.
    EXPECT_EQ(numberKey("12", 2, 2, '.', false), NumEditRefusal::Point);
    EXPECT_EQ(numberKey("1.5", 1, 2, '.', false), NumEditRefusal::Point);
    EXPECT_EQ(numberKey("12", 2, 2, '3', false), NumEditRefusal::None);
    EXPECT_EQ(numberKey("-", 1, 1, '7', false), NumEditRefusal::None);
    EXPECT_EQ(numberKey("12", 2, 2, 'a', false), NumEditRefusal::NotNumber);
    EXPECT_EQ(numberKey("abc", 3, 3, '.', false), NumEditRefusal::None);
    EXPECT_STREQ(numEditRefusalText(NumEditRefusal::Point), "小数点は入力できません");
    EXPECT_STREQ(numEditRefusalText(NumEditRefusal::NotNumber), "数字以外は入力できません");
    EXPECT_STREQ(numEditRefusalText(NumEditRefusal::SecondPoint), "小数点は一つしか入力できません");
    EXPECT_STREQ(numEditRefusalText(NumEditRefusal::None), "");
}

// The one rule every number field reads, with each field's form: the numeric edit (its own
// decimals and sign), the floor table (no sign, a point in the heights only) and the cells edited
// as free text (a sign in front).
TEST(NumberEntry, TheRuleOfNumberKeysTakesEachFieldsForm) {
    const NumberForm plain{};
    const NumberForm whole{.decimals = false, .minus = true, .plus = false};
    const NumberForm noSign{.decimals = true, .minus = false, .plus = false};
    const NumberForm cell{.decimals = true, .minus = true, .plus = true};
    struct Case {
        const char* before;
        char key;
        const char* after;
        NumberForm form;
        NumEditRefusal why;
    } cases[] = {
        {"12", '5', "", plain, NumEditRefusal::None},
        {"", '5', "12", plain, NumEditRefusal::None},
        {"12", '.', "", plain, NumEditRefusal::None},
        {"12", '.', "", whole, NumEditRefusal::Point},
        {"1.5", '.', "", whole, NumEditRefusal::Point},  // no point at all before a second one
        {"1.2", '.', "", plain, NumEditRefusal::SecondPoint},
        {"1", '.', "2.5", plain, NumEditRefusal::SecondPoint},
        {"", '-', "", noSign, NumEditRefusal::Minus},
        {"12", '-', "", noSign, NumEditRefusal::Minus},
        {"", '-', "12", plain, NumEditRefusal::None},
        {"12", '-', "", plain, NumEditRefusal::SignNotFirst},
        {"-", '-', "", plain, NumEditRefusal::SignNotFirst},
        {"", '5', "-3", plain, NumEditRefusal::BeforeSign},
        {"", '.', "-3", plain, NumEditRefusal::BeforeSign},
        {"", '+', "", plain, NumEditRefusal::NotNumber},
        {"", '+', "5", cell, NumEditRefusal::None},
        {"1", '+', "", cell, NumEditRefusal::NotNumber},
        {"12", 'a', "", cell, NumEditRefusal::NotNumber},
        {"12", ',', "", plain, NumEditRefusal::NotNumber},
        {"12", '\0', "", plain, NumEditRefusal::NotNumber},  // a full-width letter
        {"1 2", '5', "", plain, NumEditRefusal::None},  // a text that was no number is not placed
        {"1 2", '-', "", noSign, NumEditRefusal::Minus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " [" + c.key + "] " + c.after);
        EXPECT_EQ(numberKeyRefusal(c.before, c.key, c.after, c.form), c.why);
    }

    // A text is judged as typed from its start: its first character that cannot make a number.
    EXPECT_EQ(numberTextRefusal("-12.5", plain), NumEditRefusal::None);
    EXPECT_EQ(numberTextRefusal("12.5", whole), NumEditRefusal::Point);
    EXPECT_EQ(numberTextRefusal("1.2.3", plain), NumEditRefusal::SecondPoint);
    EXPECT_EQ(numberTextRefusal("5-", plain), NumEditRefusal::SignNotFirst);
    EXPECT_EQ(numberTextRefusal("-5", noSign), NumEditRefusal::Minus);
    EXPECT_EQ(numberTextRefusal("1a.5", whole), NumEditRefusal::NotNumber);
    EXPECT_EQ(numberTextRefusal("1.a", whole), NumEditRefusal::Point);
    EXPECT_EQ(numberTextRefusal("+1", cell), NumEditRefusal::None);

    // The keys a full-width input gives.
    EXPECT_EQ(numberChar(U'５'), '5');
    EXPECT_EQ(numberChar(U'－'), '-');
    EXPECT_EQ(numberChar(U'\u2212'), '-');
    EXPECT_EQ(numberChar(U'．'), '.');
    EXPECT_EQ(numberChar(U'a'), 'a');
    EXPECT_EQ(numberChar(U'あ'), '\0');
    EXPECT_STREQ(numEditRefusalText(NumEditRefusal::SignNotFirst),
                 "マイナスは先頭にしか入力できません");
    EXPECT_STREQ(numEditRefusalText(NumEditRefusal::BeforeSign), "マイナスの前には入力できません");
    EXPECT_EQ(numEditRefusalText(NumEditRefusal::TooLarge, 99999),
              "値が大きすぎます (99,999 まで)");
}

}  // namespace
}  // namespace ravelo
