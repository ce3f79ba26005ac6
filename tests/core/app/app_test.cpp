/*
 * Checks how a program version becomes its number and label, and how a failure text is judged by
 * its leading word and by whether it came during start-up.
 */
#include <gtest/gtest.h>

#include "core/app/exception_policy.h"
#include "core/app/version.h"

using namespace ravelo;

TEST(Version, VerNoFromVersionParts) {
    struct Case {
        ProgramVersion v;
        int verNo;
        const char* label;
    };
    // The cases fix the number without stating a formula: 1.10.2 gives 11002, yet 2.0.0 gives
    // 2000.
    const Case cases[] = {
        {{1, 1, 15}, 1115, "1.1.15"},
        {{1, 10, 2}, 11002, "1.10.2"},
        {{2, 0, 0}, 2000, "2.0.0"},
        {{0, 0, 0}, 0, "0.0.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(verNoOf(c.v), c.verNo) << c.label;
        EXPECT_EQ(versionLabel(c.v), c.label);
    }
}

// Ties the built program to version number 1115, which the first case table gives for 1.1.15.
TEST(Version, BuiltVersionIs1115) {
    EXPECT_EQ(verNoOf(programVersion()), 1115);
}

// The word must begin at one of the first nine characters, and letter case must match.
TEST(ExceptionPolicy, WordPositionOneToNine) {
    EXPECT_TRUE(startsWithin9("MIDAS: failure", "MIDAS"));
    EXPECT_TRUE(startsWithin9("12345678MIDAS", "MIDAS"));    // position 9
    EXPECT_FALSE(startsWithin9("123456789MIDAS", "MIDAS"));  // position 10
    EXPECT_FALSE(startsWithin9("midas", "MIDAS"));           // case counts
    EXPECT_TRUE(startsWithin9("DSetZaiM: cannot read", "DSet"));
}

TEST(ExceptionPolicy, StartUpFailuresEndTheProgramWithTheirTexts) {
    auto v = judgeException("DSetGazo: file missing", true);
    EXPECT_TRUE(v.terminate);
    ASSERT_EQ(v.messages.size(), 1u);
    EXPECT_EQ(v.messages[0],
              "材料ﾌｧｲﾙの一部､又は全ての読込みに失敗しました｡\nDSetGazo: file missing\nRavelo LT "
              "を終了します｡");

    // A text that starts with both words gives two messages during start-up.
    auto both = judgeException("MIDASDSet", true);
    EXPECT_TRUE(both.terminate);
    ASSERT_EQ(both.messages.size(), 2u);
    EXPECT_EQ(both.messages[0], "MIDASDSet\nRavelo を終了します｡");
}

TEST(ExceptionPolicy, OtherExceptionsAreShownAndTheProgramGoesOn) {
    auto v = judgeException("division by zero", false);
    EXPECT_FALSE(v.terminate);
    ASSERT_EQ(v.messages.size(), 1u);
    EXPECT_EQ(v.messages[0], "division by zero");

    // The same text after start-up is shown unchanged, and the program goes on.
    auto late = judgeException("DSetZaiM: cannot read", false);
    EXPECT_FALSE(late.terminate);
    EXPECT_EQ(late.messages[0], "DSetZaiM: cannot read");
}
