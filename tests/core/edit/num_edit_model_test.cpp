#include "core/edit/num_edit_model.h"

#include <gtest/gtest.h>

namespace ravelo {
namespace {

NumEditSettings integers(int len) {
    NumEditSettings s;
    s.integerLength = len;
    s.decimalLength = 0;
    return s;
}

NumEditSettings decimals(int intLen, int decLen) {
    NumEditSettings s;
    s.integerLength = intLen;
    s.decimalLength = decLen;
    return s;
}

// Plays a script on the model: "<" is Backspace, "*" selects all, "|" leaves the field, anything
// else is a typed character (UTF-8, so full-width digits may be typed).
struct Played {
    std::string text;
    int beeps = 0;
    int changes = 0;
};

Played play(NumEditModel& m, std::string_view script) {
    Played p;
    for (std::size_t i = 0; i < script.size();) {
        NumEditResult r;
        const auto c = static_cast<unsigned char>(script[i]);
        if (c == '<') {
            r = m.deleteChar();
            ++i;
        } else if (c == '*') {
            m.selectAll();
            ++i;
        } else if (c == '|') {
            m.leave();
            ++i;
        } else if (c < 0x80) {
            r = m.keyPress(c);
            ++i;
        } else {  // three-byte UTF-8 (the full-width forms)
            const char32_t cp =
                ((c & 0x0F) << 12) | ((script[i + 1] & 0x3F) << 6) | (script[i + 2] & 0x3F);
            r = m.keyPress(cp);
            i += 3;
        }
        p.beeps += r.refused;
        p.changes += r.changed;
    }
    p.text = m.text();
    return p;
}

struct TypingCase {
    const char* name;
    NumEditSettings settings;
    const char* start;
    const char* script;
    const char* text;
    int beeps;
    int changes;
};

class Typing : public ::testing::TestWithParam<TypingCase> {};

TEST_P(Typing, LeavesTextBeepsAndChanges) {
    const TypingCase& c = GetParam();
    NumEditModel m(c.settings);
    m.setText(c.start);
    const Played p = play(m, c.script);
    EXPECT_EQ(p.text, c.text);
    EXPECT_EQ(p.beeps, c.beeps);
    EXPECT_EQ(p.changes, c.changes);
}

NumEditSettings noMinus() {
    NumEditSettings s = integers(5);
    s.minus = false;
    return s;
}

NumEditSettings readOnly() {
    NumEditSettings s = integers(5);
    s.readOnly = true;
    return s;
}

NumEditSettings minusOnly() {
    NumEditSettings s = integers(5);
    s.minusOnly = true;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    NumEdit, Typing,
    ::testing::Values(
        TypingCase{"AFourthDigitPutsBackTheValueTheEditBeganAt", integers(3), "7", "*1234", "7", 1,
                   4},
        TypingCase{"PointRefusedWithoutDecimals", integers(3), "", ".", "", 1, 0},
        TypingCase{"AThirdDecimalPutsBackTheValueTheEditBeganAt", decimals(5, 2), "9", "*1.234",
                   "9", 1, 5},
        TypingCase{"BackspaceTakesPointWithLastDecimal", decimals(5, 2), "1.23", "<", "1.2", 0, 1},
        TypingCase{"BackspaceTwice", decimals(5, 2), "1.23", "<<", "1", 0, 2},
        TypingCase{"PointOnEmptyGivesZeroPoint", decimals(5, 2), "", ".", "0.", 0, 1},
        TypingCase{"SecondPointRefusedWhole", decimals(5, 2), "", "1..", "", 1, 3},
        TypingCase{"LeadingZeroVanishes", integers(5), "", "05", "5", 0, 2},
        TypingCase{"ZeroOnZeroStillAChange", integers(5), "0", "0", "0", 0, 1},
        TypingCase{"IntegerFullEvenAfterPointRemoved", decimals(2, 2), "12", "3", "12", 1, 0},
        TypingCase{"DecimalsStillAcceptedWhenIntegerFull", decimals(2, 2), "12", ".5", "12.5", 0,
                   2},
        TypingCase{"MinusToggles", integers(5), "12", "-", "-12", 0, 1},
        TypingCase{"MinusTogglesBack", integers(5), "12", "--", "12", 0, 2},
        TypingCase{"MinusRefusedWhenOff", noMinus(), "12", "-", "12", 1, 0},
        TypingCase{"LoneMinusClearedOnLeave", integers(5), "", "-|", "", 0, 1},
        TypingCase{"LoneMinusKeptWithMinusOnly", minusOnly(), "", "-|", "-", 0, 1},
        TypingCase{"SelectAllThenDigitReplaces", integers(5), "1234", "*7", "7", 0, 1},
        TypingCase{"SelectAllThenPointReplaces", decimals(5, 2), "12.5", "*.", "0.", 0, 1},
        TypingCase{"SelectAllThenMinus", integers(5), "12", "*-", "-", 0, 1},
        TypingCase{"SelectAllThenBackspaceClears", integers(5), "12", "*<", "", 0, 1},
        TypingCase{"BackspaceOnEmptyNothing", integers(5), "", "<", "", 0, 0},
        TypingCase{"LetterRefused", integers(5), "1", "a", "1", 1, 0},
        TypingCase{"LetterAfterFiguresPutsBackTheValueTheEditBeganAt", integers(5), "8", "*12a",
                   "8", 1, 3},
        TypingCase{"FullWidthDigitsTyped", integers(5), "", "１２３", "123", 0, 3},
        TypingCase{"FullWidthPointAndMinus", decimals(5, 2), "", "１．５－", "-1.5", 0, 4},
        TypingCase{"FullWidthLetterRefused", integers(5), "", "Ａ", "", 1, 0},
        TypingCase{"ReadOnlySwallowsSilently", readOnly(), "12", "3-<*<", "12", 0, 0},
        TypingCase{"ControlCharactersSwallowed", integers(5), "12", "\x01\x03\x16\x18", "12", 0,
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

struct AssignCase {
    const char* name;
    NumEditSettings settings;
    const char* assigned;
    const char* text;
};

class Assigning : public ::testing::TestWithParam<AssignCase> {};

TEST_P(Assigning, NormalisesTheText) {
    const AssignCase& c = GetParam();
    NumEditModel m(c.settings);
    m.setText(c.assigned);
    EXPECT_EQ(m.text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    NumEdit, Assigning,
    ::testing::Values(
        AssignCase{"CommasDropped", NumEditSettings{}, "1,234", "1234"},
        AssignCase{"StopsAtLetter", NumEditSettings{}, "12a34", "12"},
        AssignCase{"TooLongBecomesEmpty", NumEditSettings{}, "1234567890", ""},
        AssignCase{"NineDigitsFit", NumEditSettings{}, "123456789", "123456789"},
        AssignCase{"FullWidthDigits", NumEditSettings{}, "１２３４", "1234"},
        AssignCase{"FullWidthCommaDropped", NumEditSettings{}, "１，２３４．５", "1234.5"},
        AssignCase{"FullWidthOtherCharacterEnds", NumEditSettings{}, "１２円３", "12"},
        AssignCase{"SurplusDecimalsCut", decimals(5, 2), "1.23456", "1.23"},
        AssignCase{"PointEndsIntegerText", integers(5), "12.5", "12"},
        AssignCase{"SecondPointEnds", NumEditSettings{}, "1.2.3", "1.2"},
        AssignCase{"LeadingZeros", NumEditSettings{}, "-007", "-7"},
        AssignCase{"LeadingPoint", NumEditSettings{}, "-.5", "-0.5"},
        AssignCase{"ZerosOnly", NumEditSettings{}, "00", "0"},
        AssignCase{"LoneMinusStays", NumEditSettings{}, "-", "-"},
        AssignCase{"MinusNotFirstEnds", NumEditSettings{}, "12-3", "12"},
        AssignCase{"MinusRefusedWhenOff", noMinus(), "-12", ""},
        AssignCase{"LeadingBlankEnds", NumEditSettings{}, " 12", ""},
        AssignCase{"Empty", NumEditSettings{}, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct DisplayCase {
    const char* name;
    NumEditSettings settings;
    const char* value;
    const char* display;
    const char* caret;
    const char* frame;
};

NumEditSettings fixedDecimals() {
    NumEditSettings s = decimals(5, 2);
    s.decimalFixed = true;
    return s;
}

NumEditSettings fixedInteger() {
    NumEditSettings s = integers(4);
    s.integerFixed = true;
    s.minus = false;
    return s;
}

NumEditSettings noComma() {
    NumEditSettings s;
    s.comma = false;
    return s;
}

class Display : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(Display, DisplayCaretAndFrameTexts) {
    const DisplayCase& c = GetParam();
    NumEditModel m(c.settings);
    m.setText(c.value);
    EXPECT_EQ(m.displayText(), c.display);
    EXPECT_EQ(m.caretText(), c.caret);
    EXPECT_EQ(m.frameText(), c.frame);
    EXPECT_EQ(m.text().find(','), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    NumEdit, Display,
    ::testing::Values(
        DisplayCase{"Grouped", NumEditSettings{}, "-1234567.5", "-1,234,567.5", "-1,234,567.5",
                    "-1,234,567.5"},
        DisplayCase{"GroupedThousand", NumEditSettings{}, "2000", "2,000", "2,000", "2,000"},
        DisplayCase{"Ungrouped", noComma(), "2000", "2000", "2000", "2000"},
        DisplayCase{"FixedDecimalsPadded", fixedDecimals(), "12.5", "12.50", "12.5", "12.00"},
        DisplayCase{"FixedDecimalsPointShown", fixedDecimals(), "12", "12.00", "12", "12.00"},
        DisplayCase{"FixedDecimalsEmpty", fixedDecimals(), "", "0.00", "0", "0.00"},
        DisplayCase{"FixedIntegerEmptyShowsZero", fixedInteger(), "", "0", "0", "0,000"},
        DisplayCase{"FixedIntegerValue", fixedInteger(), "12", "12", "12", "0,000"},
        DisplayCase{"EmptyShowsNothing", NumEditSettings{}, "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumEditModel, ImageTextCarriesMarksOnlyWithAValue) {
    NumEditSettings s;
    s.leftMark = "¥";
    s.rightMark = "円";
    NumEditModel m(s);
    EXPECT_EQ(m.imageText(), "");
    EXPECT_FALSE(m.marksShown());
    m.setText("1234");
    EXPECT_EQ(m.imageText(), "¥1,234円");
    EXPECT_TRUE(m.marksShown());
}

TEST(NumEditModel, ClipboardCopiesValueOrImage) {
    NumEditSettings s;
    s.rightMark = "m2";
    s.integerLength = 5;
    NumEditModel m(s);
    m.setText("12345");
    EXPECT_FALSE(m.copyText());  // nothing selected
    m.selectAll();
    EXPECT_EQ(*m.copyText(), "12345");
    m.setImageCopy(true);
    EXPECT_EQ(*m.copyText(), "12,345m2");
}

// What is pasted is judged whole, as its characters typed one after another would be (in place of
// the selected value, or at the end of the value): the first the field refuses refuses it all, with
// the reason that key gets, and the value stays as it was; else it is taken whole. A minus stands
// in front of the figures only.
TEST(NumEditModel, APasteIsJudgedWholeAsItsKeysWouldBe) {
    // A whole-number field of at most 9,999 that takes no minus (③ 揚程), and a field of two
    // decimals that takes one.
    NumEditSettings whole = integers(10);
    whole.minus = false;
    whole.maxValue = 9999;
    const NumEditSettings signedDecimals = decimals(5, 2);
    struct Case {
        const char* name;
        NumEditSettings settings;
        const char* start;
        bool selected;
        const char* pasted;
        const char* text;
        NumEditRefusal why;
    } cases[] = {
        {"a point", whole, "55", true, "1.5", "55", NumEditRefusal::Point},
        {"letters after figures", whole, "55", true, "12abc", "55", NumEditRefusal::NotNumber},
        {"a minus", whole, "55", true, "-7", "55", NumEditRefusal::Minus},
        {"a minus, nothing selected", whole, "55", false, "-5", "55", NumEditRefusal::Minus},
        {"a blank between figures", whole, "55", true, "1 234", "55", NumEditRefusal::NotNumber},
        {"eleven figures", whole, "55", true, "12345678901", "55", NumEditRefusal::TooLarge},
        {"one more than the most", whole, "55", true, "10000", "55", NumEditRefusal::TooLarge},
        {"grouped figures", whole, "55", true, "1,234", "55", NumEditRefusal::NotNumber},
        {"two figures on two lines", whole, "55", true, "1\n2", "55", NumEditRefusal::NotNumber},
        {"a tab between", whole, "55", true, "1\t2", "55", NumEditRefusal::NotNumber},
        {"the most", whole, "55", true, "9999", "9999", NumEditRefusal::None},
        {"full-width figures", whole, "55", true, "１２３４", "1234", NumEditRefusal::None},
        {"leading zeros go as typed", whole, "55", true, "0042", "42", NumEditRefusal::None},
        {"at the end of the value", whole, "12", false, "34", "1234", NumEditRefusal::None},
        {"at the end, past the most", whole, "12", false, "345", "12", NumEditRefusal::TooLarge},
        {"too many figures", integers(3), "1", true, "1234", "1", NumEditRefusal::Digits},
        {"at the end, too many figures", integers(3), "12", false, "34", "12",
         NumEditRefusal::Digits},
        {"a minus in front", signedDecimals, "7", true, "-1.25", "-1.25", NumEditRefusal::None},
        {"a minus behind figures", signedDecimals, "12", false, "-3", "12",
         NumEditRefusal::SignNotFirst},
        {"a minus behind a minus", signedDecimals, "7", true, "--1", "7",
         NumEditRefusal::SignNotFirst},
        {"a third decimal", signedDecimals, "7", true, "1.255", "7", NumEditRefusal::Digits},
        {"a second point", signedDecimals, "7", true, "1.2.3", "7", NumEditRefusal::SecondPoint},
        {"full-width point and minus", signedDecimals, "7", true, "－１．５", "-1.5",
         NumEditRefusal::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumEditModel m(c.settings);
        m.setText(c.start);
        if (c.selected) m.selectAll();
        const NumEditResult r = m.paste(c.pasted);
        EXPECT_EQ(r.why, c.why);
        EXPECT_EQ(r.refused, c.why != NumEditRefusal::None);
        EXPECT_EQ(r.changed, c.why == NumEditRefusal::None);
        EXPECT_EQ(m.text(), c.text);
        // A paste refused puts back the value the edit began at, whole selected; one taken
        // leaves nothing selected.
        EXPECT_EQ(m.selected(), r.refused);
    }
}

// A key refused on a selected value leaves it, selected: it does not clear it first.
TEST(NumEditModel, AKeyRefusedOnASelectedValueLeavesIt) {
    NumEditSettings s = integers(3);
    s.maxValue = 5;
    NumEditModel m(s);
    m.setText("3");
    m.selectAll();
    const NumEditResult r = m.keyPress('7');
    EXPECT_EQ(r.why, NumEditRefusal::TooLarge);
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(m.text(), "3");
    EXPECT_TRUE(m.selected());
}

TEST(NumEditModel, CutNeedsSelectionAndClears) {
    NumEditModel m;
    m.setText("42");
    std::string clip = "untouched";
    EXPECT_FALSE(m.cut(&clip).changed);
    EXPECT_EQ(clip, "untouched");
    m.selectAll();
    EXPECT_TRUE(m.cut(&clip).changed);
    EXPECT_EQ(clip, "42");
    EXPECT_EQ(m.text(), "");
    // Shown again as the 0 it stands for: Undo brings back the value cut, Redo the cut.
    EXPECT_TRUE(m.setText("0"));
    EXPECT_TRUE(m.undoAvailable());
    EXPECT_TRUE(m.undo().changed);
    EXPECT_EQ(m.text(), "42");
    EXPECT_TRUE(m.redo().changed);
    EXPECT_EQ(m.text(), "0");
    // Any other value assigned leaves nothing to undo.
    m.selectAll();
    m.cut(&clip);
    m.setText("7");
    EXPECT_FALSE(m.undoAvailable());
}

TEST(NumEditModel, ReadOnlyAllowsSelectAndCopyOnly) {
    NumEditSettings s;
    s.readOnly = true;
    NumEditModel m(s);
    m.setText("42");  // code may still assign
    m.selectAll();
    EXPECT_EQ(*m.copyText(), "42");
    std::string clip;
    EXPECT_FALSE(m.cut(&clip).changed);
    EXPECT_FALSE(m.paste("7").changed);
    EXPECT_FALSE(m.deleteChar().changed);
    EXPECT_EQ(m.text(), "42");
}

TEST(NumEditModel, SettingsRenormaliseTheValue) {
    NumEditModel m;
    m.setText("-1234.567");
    m.setDecimalLength(1);
    EXPECT_EQ(m.text(), "-1234.5");
    m.setMinus(false);  // the sign ends the text now
    EXPECT_EQ(m.text(), "");
    m.setText("1234.5");
    m.setIntegerLength(3);
    EXPECT_EQ(m.text(), "");
    m.setIntegerLength(-1);  // refused
    EXPECT_EQ(m.settings().integerLength, 3);
}

TEST(NumEditModel, AssignmentReportsChangeOnlyWhenTheValueDiffers) {
    NumEditModel m;
    EXPECT_TRUE(m.setText("1,000"));
    EXPECT_FALSE(m.setText("1000"));
    EXPECT_FALSE(m.setText("1,000"));
}

TEST(NumEditModel, EnterMovesFocusOnlyWhenAsked) {
    NumEditModel m;
    EXPECT_TRUE(m.keyPress('\r').refused);
    m.setEnterFocusMove(true);
    const NumEditResult r = m.keyPress('\r');
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(r.focus, NumEditResult::Focus::Next);
}

TEST(NumEditModel, InputStopRefusesWhatDoesNotFit) {
    NumEditSettings s;
    s.inputStop = true;
    NumEditModel m(s);
    m.fits = [](const std::string& image) { return image.size() <= 5; };  // "1,234" fits
    m.setText("12");
    const Played p = play(m, "*12345");
    EXPECT_EQ(p.text, "12");
    EXPECT_EQ(p.beeps, 1);
    m.deselect();
    play(m, "34");
    EXPECT_EQ(m.text(), "1234");
    EXPECT_TRUE(m.keyPress('-').refused);
    EXPECT_EQ(m.text(), "12");
}

// A value refused whole, by its range or by its digits, puts back the value the field held when it
// was entered, and with it what Undo would have put back then: the value before the field was
// first changed, on an earlier visit.
TEST(NumEditModel, UndoAfterAValueRefusedWholeGivesTheValueBeforeTheFirstChange) {
    NumEditSettings ranged = integers(10);
    ranged.maxValue = 9999;
    struct Case {
        const char* name;
        NumEditSettings settings;
        const char* typed;  // over the value selected, on the second visit
        char refused;
    } cases[] = {{"beyond the range", ranged, "9999", '9'},
                 {"a digit too many", integers(2), "99", '9'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumEditModel m(c.settings);
        m.setText("12");
        m.enter();
        play(m, "*5|");
        m.enter();
        m.selectAll();
        EXPECT_EQ(play(m, c.typed).text, c.typed);
        EXPECT_TRUE(m.keyPress(static_cast<unsigned char>(c.refused)).refused);
        EXPECT_EQ(m.text(), "5");
        EXPECT_TRUE(m.undo().changed);
        EXPECT_EQ(m.text(), "12");
    }
}

// A field with a largest value refuses a key or a paste that would pass it whole, and says which
// value that is: the value goes back to the one the edit began at, whole selected, never keeping
// the figures typed before. A value assigned by the program is not limited by it, and can still
// be shortened.
TEST(NumEditModel, ALargestValueRefusesKeysAndPastesBeyondIt) {
    NumEditModel m(integers(10));
    m.setMaxValue(9999);
    m.setText("12");
    m.enter();
    m.selectAll();
    const Played typed = play(m, "9999");
    EXPECT_EQ(typed.text, "9999");
    EXPECT_EQ(typed.beeps, 0);
    const NumEditResult r = m.keyPress('9');
    EXPECT_EQ(r.why, NumEditRefusal::TooLarge);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(m.refusalText(r.why), "値が大きすぎます (9,999 まで)");
    EXPECT_EQ(m.text(), "12");
    EXPECT_TRUE(m.selected());
    // Typed into the value put back, the figures start anew.
    EXPECT_EQ(play(m, "9999").text, "9999");
    m.selectAll();
    EXPECT_EQ(m.paste("12345").why, NumEditRefusal::TooLarge);
    EXPECT_EQ(m.text(), "12");
    EXPECT_TRUE(m.selected());
    EXPECT_FALSE(m.paste("1234").refused);
    EXPECT_EQ(m.text(), "1234");
    // A value taken (the field left) is where the next edit begins.
    m.leave();
    m.deselect();
    EXPECT_TRUE(m.keyPress('5').refused);
    EXPECT_EQ(m.text(), "1234");
    // The program's value, beyond the limit: shown as it is, shortened by Backspace, not
    // lengthened: a figure typed on puts back the value assigned.
    EXPECT_TRUE(m.setText("2857142"));
    EXPECT_EQ(m.text(), "2857142");
    m.deselect();
    m.deleteChar();
    EXPECT_EQ(m.text(), "285714");
    EXPECT_TRUE(m.keyPress('1').refused);
    EXPECT_EQ(m.text(), "2857142");
}

// Every refused key says why, so that the field can tell the user; an accepted key says nothing.
TEST(NumEditModel, ARefusedKeySaysWhy) {
    NumEditSettings noMinus = integers(9);
    noMinus.minus = false;
    struct Case {
        const char* name;
        NumEditSettings settings;
        const char* start;
        char32_t key;
        NumEditRefusal why;
        const char* text;
    } cases[] = {
        {"point in an integer field", integers(9), "15", U'.', NumEditRefusal::Point,
         "小数点は入力できません"},
        {"full-width point", integers(9), "15", U'．', NumEditRefusal::Point,
         "小数点は入力できません"},
        {"minus where none is allowed", noMinus, "15", U'-', NumEditRefusal::Minus,
         "マイナスは入力できません"},
        {"integer digits full", integers(3), "123", U'4', NumEditRefusal::Digits,
         "桁数が多すぎます"},
        {"decimals full", decimals(3, 2), "1.23", U'4', NumEditRefusal::Digits, "桁数が多すぎます"},
        {"second point", decimals(3, 2), "1.2", U'.', NumEditRefusal::SecondPoint,
         "小数点は一つしか入力できません"},
        {"letter", integers(9), "15", U'a', NumEditRefusal::NotNumber, "数字以外は入力できません"},
        {"full-width letter", integers(9), "15", U'Ａ', NumEditRefusal::NotNumber,
         "数字以外は入力できません"},
        {"accepted digit", integers(3), "12", U'3', NumEditRefusal::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumEditModel m(c.settings);
        m.setText(c.start);
        const NumEditResult r = m.keyPress(c.key);
        EXPECT_EQ(r.refused, c.why != NumEditRefusal::None);
        EXPECT_EQ(r.why, c.why);
        EXPECT_STREQ(numEditRefusalText(r.why), c.text);
        if (r.refused) {
            EXPECT_EQ(m.text(), c.start);
        }
    }
}

// Undo puts back the value from before the last change the user made, whole, Redo that change
// again: the keys typed in a row (Backspace among them) are one change, ended by a selection, the
// field left, a paste or an undo; a value the program assigns leaves nothing to undo, and a value
// put back beyond the largest value is refused.
TEST(NumEditModel, UndoAndRedoTheLastChangeOfTheUser) {
    struct Case {
        const char* held;    // assigned by the program
        const char* script;  // played ('*' select all, '<' Backspace, '|' leave)
        const char* undone;
    } cases[] = {
        {"", "12", ""},      {"31", "*45", "31"}, {"2000", "*26<<2600", "2000"}, {"", "12*7", "12"},
        {"", "12|34", "12"}, {"55", "*<", "55"},  {"55", "*<7", "55"},           {"1", ".5-", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.held) + " / " + c.script);
        NumEditModel m;
        m.setText(c.held);
        EXPECT_FALSE(m.undoAvailable());
        play(m, c.script);
        const std::string typed = m.text();
        EXPECT_TRUE(m.undoAvailable());
        EXPECT_FALSE(m.redoAvailable());
        EXPECT_TRUE(m.undo().changed);
        EXPECT_EQ(m.text(), c.undone);
        EXPECT_FALSE(m.undoAvailable());
        EXPECT_FALSE(m.undo().changed);
        EXPECT_TRUE(m.redoAvailable());
        EXPECT_TRUE(m.redo().changed);
        EXPECT_EQ(m.text(), typed);
        // A key typed after Undo is a change of its own.
        m.undo();
        play(m, "9");
        EXPECT_FALSE(m.redoAvailable());
        m.undo();
        EXPECT_EQ(m.text(), c.undone);
    }
    // A paste is a change of its own, and the keys typed after it another.
    NumEditModel m;
    play(m, "12");
    m.paste("3");
    play(m, "4");
    m.undo();
    EXPECT_EQ(m.text(), "123");
    m.redo();
    m.undo();
    m.paste("5");
    m.undo();
    EXPECT_EQ(m.text(), "123");
    // Assigned by the program: nothing to undo.
    m.setText("40");
    EXPECT_FALSE(m.undoAvailable());
    EXPECT_FALSE(m.undo().changed);
    EXPECT_EQ(m.text(), "40");
    // The largest value lowered since: the value put back would pass it, and is refused whole,
    // the field keeping the value taken when it was left.
    play(m, "<|");
    m.setMaxValue(9);
    const NumEditResult r = m.undo();
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.why, NumEditRefusal::TooLarge);
    EXPECT_EQ(m.text(), "4");
    EXPECT_TRUE(m.selected());
}

// A field read by its whole part takes decimals on its largest value, and no whole part beyond it.
TEST(NumEditModel, ALargestWholePartTakesDecimalsOnIt) {
    NumEditModel m;
    m.setDecimalLength(2);
    m.setMinus(false);
    m.setMaxValue(30999, "10 ～ 30,999 の範囲で入力して下さい", true);
    play(m, "30999.99|");  // typed and taken
    EXPECT_EQ(m.text(), "30999.99");
    m.selectAll();
    const NumEditResult r = m.paste("31000");
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(m.refusalText(r.why), "10 ～ 30,999 の範囲で入力して下さい");
    EXPECT_EQ(m.text(), "30999.99");
    m.setMinusText("マイナスは入力できません (10～30,999)");
    EXPECT_EQ(m.refusalText(m.keyPress('-').why), "マイナスは入力できません (10～30,999)");
}

// ---- layout -------------------------------------------------------------------------------------

int tenPerChar(std::string_view s) {
    return s.empty() ? 0 : static_cast<int>(s.size()) * 10 + 1;
}

TEST(NumEditLayout, RightAlignedBlockWithFixedIntegerAndMarks) {
    NumEditSettings s;
    s.integerFixed = true;
    s.integerLength = 4;
    s.minus = false;
    s.decimalLength = 0;
    s.rightMark = "m";
    NumEditModel m(s);
    m.setText("12");
    NumEditGeometry g;  // 121 x 20, margins 2, line 12, right, centred vertically
    const NumEditLayout l = layoutNumEdit(m, g, tenPerChar);
    // frame "0,000" = 51, mark "m" = 11; block right end at 121 - 2 - 1.
    EXPECT_EQ(l.frame, (NumEditRect{118 - 62, 4, 51, 12}));
    EXPECT_EQ(l.text, (NumEditRect{56 + 51 - 21, 4, 21, 12}));
    EXPECT_EQ(l.rightMark, (NumEditRect{107, 4, 11, 12}));
    EXPECT_EQ(l.caretX, l.text.left + 21 - 1);
}

TEST(NumEditLayout, CaretStandsBeforeFillerZeros) {
    NumEditSettings s = fixedDecimals();
    NumEditModel m(s);
    m.setText("12.5");
    NumEditGeometry g;
    g.alignment = NumAlign::Left;
    g.vertAlignment = NumVAlign::Top;
    const NumEditLayout l = layoutNumEdit(m, g, tenPerChar);
    EXPECT_EQ(l.text.left, 2);
    EXPECT_EQ(l.text.top, 2);
    EXPECT_EQ(l.caretX, 2 + tenPerChar("12.5") - 1);
    EXPECT_LT(l.caretX, l.text.left + l.text.width);
}

TEST(NumEditLayout, EmptyValueHidesMarks) {
    NumEditSettings s;
    s.leftMark = "$";
    NumEditModel m(s);
    NumEditGeometry g;
    g.alignment = NumAlign::Center;
    g.vertAlignment = NumVAlign::Bottom;
    const NumEditLayout l = layoutNumEdit(m, g, tenPerChar);
    EXPECT_EQ(l.leftMark.width, 0);
    EXPECT_EQ(l.frame.left, (121 - 4) / 2 + 2);
    EXPECT_EQ(l.frame.top, 20 - 12 - 2);
}

}  // namespace
}  // namespace ravelo
