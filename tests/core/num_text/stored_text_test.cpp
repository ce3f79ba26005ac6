// What a cell takes of a text typed or pasted into it: the text on one line, as the files store it
// and the open takes it; and no wider than its field.
#include "core/text/stored_text.h"

#include <gtest/gtest.h>

#include <string>

namespace ravelo {
namespace {

// A paste of `put` over the characters [from, to) of `before`.
std::string pasted(const std::string& before, std::size_t from, std::size_t to,
                   const std::string& put) {
    // Positions are byte offsets into UTF-8 text; in the second case below, 3 stands just after
    // the first full-width character.
    return before.substr(0, from) + put + before.substr(to);
}

// Each case gives the text before and after an edit. Line breaks and tabs become blanks, with
// "\r\n" counted as one break, and other control characters are removed. The caret is the byte
// offset just after what was put in. A break at the very end, as in "100\n200\n300\n", is dropped
// rather than blanked; "12\n" leaves blanked false because nothing visible changed.
TEST(StoredText, APasteIsTakenOnOneLine) {
    struct Case {
        const char* what;
        std::string before, after;
        std::string taken;
        std::size_t caret;  // after what was put in
        bool blanked, removed;
    };
    const Case cases[] = {
        {"a column of cells copied", "", "100\n200\n300\n", "100 200 300", 11, true, false},
        {"a line copied, into a value", "名称", pasted("名称", 3, 3, "AB\n"), "名AB称", 5, false,
         false},
        {"breaks and a tab", "", "AB\nCD\tEF", "AB CD EF", 8, true, false},
        {"Windows line ends", "x", "x1\r\n2\r\n", "x1 2", 4, true, false},
        {"a lone carriage return", "", "1\r2", "1 2", 3, true, false},
        {"two breaks, two blanks", "", "A\n\nB", "A  B", 4, true, false},
        {"other control characters", "",
         std::string("A\x01"
                     "B\x7F"
                     "C\x1B",
                     6),
         "ABC", 3, false, true},
        {"both", "",
         "A\t\x02"
         "B",
         "A B", 3, true, true},
        {"a break alone adds nothing", "12", "12\n", "12", 2, false, false},
        {"a key typed", "ab", "abc", "abc", 3, false, false},
        {"a character typed between full-width ones", "設備", "設X備", "設X備", 4, false, false},
        {"a full-width character typed over another", "あ", "い", "い", 3, false, false},
        {"a deletion", "abc", "ac", "ac", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StorableText t = storableEdit(c.before, c.after);
        EXPECT_EQ(t.text, c.taken);
        EXPECT_EQ(t.caret, c.caret);
        EXPECT_EQ(t.blanked, c.blanked);
        EXPECT_EQ(t.removed, c.removed);
        // Whatever the edit, no control character is left in what is taken.
        EXPECT_FALSE(hasControlCharacter(t.text));
    }
}

// Each tip names only what storableEdit changed, and it is empty when nothing was changed, as with
// a lone trailing "\r\n". The width tip gives the byte count and half as many full-width
// characters.
TEST(StoredText, TheTipSaysWhatWasChanged) {
    EXPECT_EQ(storableEditTip(storableEdit("", "AB\nCD")),
              "改行・タブは空白にしました (値は 1 行の文字です)");
    EXPECT_EQ(storableEditTip(storableEdit("", "AB\x01")),
              "制御文字は取り除きました (値は 1 行の文字です)");
    EXPECT_EQ(storableEditTip(storableEdit("", "A\tB\x01")),
              "改行・タブは空白に、制御文字は取り除きました (値は 1 行の文字です)");
    EXPECT_EQ(storableEditTip(storableEdit("", "AB\r\n")), "");
    EXPECT_EQ(fieldWidthTip(30), "この欄は 30 バイトまでです (全角 15 文字)");
}

// The field's width counts a full-width character as two and a half-width one, including
// half-width kana, as one; the caret is still a UTF-8 byte offset. For example, "箇所箇所" at width 6
// keeps three characters, which are 9 bytes, so the caret is 9. A value already wider than the
// field is kept as it was and takes no more, but it may still be shortened without a cut.
TEST(StoredText, WhatIsPutInIsCutAtTheFieldsWidth) {
    struct Case {
        const char* what;
        std::string before, after;
        std::size_t bytes;
        std::string taken;
        std::size_t caret;
        bool cut;
    };
    // Fourteen full-width characters fill 28 of the 30 units, so only two of the three pasted
    // letters fit.
    const std::string fourteen = "あいうえおかきくけこさしすせ";  // 28 bytes
    const Case cases[] = {
        {"fits", "", "ABC", 6, "ABC", 3, false},
        {"full width fills it", "", "箇所箇所", 6, "箇所箇", 9, true},
        {"a full-width character does not fit the last byte", "ABCDE", "ABCDE所", 6, "ABCDE", 5,
         true},
        {"a half-width one does", "ABCDE", "ABCDEｱ", 6, "ABCDEｱ", 8, false},
        {"a paste inside a value is cut, the rest kept", fourteen,
         fourteen.substr(0, 3) + "XYZ" + fourteen.substr(3), 30,
         fourteen.substr(0, 3) + "XY" + fourteen.substr(3), 5, true},
        {"a value wider than the field takes nothing more", "ABCDEFG", "ABCDEFGH", 6, "ABCDEFG", 7,
         true},
        {"but may be shortened", "ABCDEFG", "ABCDEF", 6, "ABCDEF", 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StorableText t = fittedEdit(c.before, c.after, c.bytes);
        EXPECT_EQ(t.text, c.taken);
        EXPECT_EQ(t.caret, c.caret);
        EXPECT_EQ(t.cut, c.cut);
    }
}

// Every control character is made storable wherever it stands in a text, eight bytes at a time or
// in the bytes after them.
TEST(StoredText, EveryControlCharacterIsMadeStorable) {
    // ASCII, full-width and half-width kana with no control character, which storableText must
    // leave unchanged.
    const std::string printable = " ~!0Az事務所ｱｲｳ設備ﾌﾟﾙ";
    EXPECT_EQ(storableText(printable).text, printable);
    // Every control byte, 0x00 to 0x1F and then 0x7F: on reaching 0x20 the loop jumps to 0x7F and
    // ends after it.
    for (int control = 0; control <= 0x7F; ++control) {
        if (control == 0x20) control = 0x7F;
        // Every byte position, including the end and positions inside a multi-byte character.
        for (std::size_t at = 0; at <= printable.size(); ++at) {
            std::string text = printable;
            text.insert(at, 1, static_cast<char>(control));
            ASSERT_TRUE(hasControlCharacter(text)) << at << " " << control;
            const StorableText t = storableText(text);
            EXPECT_FALSE(hasControlCharacter(t.text)) << at << " " << control;
            const bool blank = control == '\t' || control == '\n' || control == '\r';
            // A tab, line feed or carriage return is replaced in place by one blank; any other
            // control byte is removed, giving the printable text back.
            EXPECT_EQ(t.text, blank ? std::string(text).replace(at, 1, " ") : printable);
        }
    }
}

}  // namespace
}  // namespace ravelo
