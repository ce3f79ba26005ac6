#include "core/edit/number_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace ravelo {
namespace {

TEST(NumberEntry, AKeyIsTakenWhereItCanStillMakeANumber) {
    struct Case {
        const char* text;
        int from, to;  // the selection, or the caret where equal
        char key;
        NumberKey why;
    } cases[] = {
        {"", 0, 0, '5', NumberKey::Taken},
        {"", 0, 0, '-', NumberKey::Taken},
        {"", 0, 0, '.', NumberKey::Taken},
        {"12", 2, 2, '.', NumberKey::Taken},
        {"-", 1, 1, '.', NumberKey::Taken},
        {"12", 0, 0, '-', NumberKey::Taken},  // a sign at the start
        {"12", 0, 2, 'a', NumberKey::NotNumber},
        {"12", 2, 2, 'e', NumberKey::NotNumber},
        {"12", 2, 2, ',', NumberKey::NotNumber},
        {"12", 2, 2, ' ', NumberKey::NotNumber},
        {"12", 1, 1, '+', NumberKey::NotNumber},
        {"12", 2, 2, '-', NumberKey::SignNotFirst},
        {"-12", 0, 0, '-', NumberKey::SignNotFirst},
        {"1.5", 3, 3, '.', NumberKey::SecondPoint},
        {"1.5", 1, 2, '.', NumberKey::Taken},  // the point replaced by a point
        {"1.5", 0, 3, '-', NumberKey::Taken},  // the whole value replaced
        {"-5", 0, 0, '3', NumberKey::BeforeSign},
        {"-5", 0, 0, '.', NumberKey::BeforeSign},
        {"abc", 3, 3, 'x', NumberKey::Taken},  // pasted text is judged when it is stored
        {"12", 5, 9, '3', NumberKey::Taken},   // positions past the end stand at it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + c.key);
        EXPECT_EQ(numberKey(c.text, c.from, c.to, c.key), c.why);
    }
    // A cell of whole numbers takes no point, typed over another point or not; pasted text is
    // still judged when it is stored.
    EXPECT_EQ(numberKey("12", 2, 2, '.', false), NumberKey::Point);
    EXPECT_EQ(numberKey("1.5", 1, 2, '.', false), NumberKey::Point);
    EXPECT_EQ(numberKey("12", 2, 2, '3', false), NumberKey::Taken);
    EXPECT_EQ(numberKey("-", 1, 1, '7', false), NumberKey::Taken);
    EXPECT_EQ(numberKey("12", 2, 2, 'a', false), NumberKey::NotNumber);
    EXPECT_EQ(numberKey("abc", 3, 3, '.', false), NumberKey::Taken);
    EXPECT_STREQ(numberKeyText(NumberKey::Point), "小数点は入力できません");
    EXPECT_STREQ(numberKeyText(NumberKey::NotNumber), "数字以外は入力できません");
    EXPECT_STREQ(numberKeyText(NumberKey::SecondPoint), "小数点は一つしか入力できません");
    EXPECT_STREQ(numberKeyText(NumberKey::Taken), "");
}

}  // namespace
}  // namespace ravelo
