#pragma once
// The numeric edit's state without any drawing: the value text, the all-or-nothing selection and
// what each key, paste and assignment does to them; the texts that are drawn (grouped display,
// fixed digits, marks) and the layout of the number block.
//
// The value text holds only sign, integer digits, point and decimals ("-1234.5"); the display text
// adds grouping commas and fixed zeros ("-1,234.50"); the image text puts the marks around it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/num/number_entry.h"

namespace ravelo {

struct NumEditSettings {
    bool comma = true;          // group the integer part with ","
    bool decimalFixed = false;  // show all decimalLength decimals and the point
    int decimalLength = 3;      // most decimals; 0 = integers only
    bool integerFixed = false;  // size the block for integerLength digits, empty integer shows "0"
    int integerLength = 9;      // most integer digits, the sign not counted
    bool minus = true;          // negative numbers allowed
    std::string leftMark, rightMark;
    bool readOnly = false;
    bool imageCopy = false;  // copy the image text instead of the value text
    bool minusOnly = false;  // a lone "-" survives leaving the field
    bool inputStop = false;  // refuse a key whose result no longer fits the input area
    bool enterFocusMove = false;
    // The largest value typing or pasting may make, or -1 for none but the digits: a key or a paste
    // whose value would pass it is refused (a value assigned by the program is not limited by it).
    std::int64_t maxValue = -1;
};

// The parts of a number text.
struct SplitNumber {
    std::string sign;      // "-" or empty
    std::string integer;   // digits
    std::string point;     // "." or empty
    std::string decimals;  // digits
    std::string join() const { return sign + integer + point + decimals; }
};

// What a user action did: whether the change event is due, whether the key was refused (a beep and
// a tip saying why), and whether the focus should move on.
struct NumEditResult {
    bool changed = false;
    bool refused = false;
    enum class Focus { None, Next, Previous } focus = Focus::None;
    NumEditRefusal why = NumEditRefusal::None;
};

class NumEditModel {
  public:
    NumEditModel() = default;
    explicit NumEditModel(NumEditSettings s) : settings_(std::move(s)) {}

    const NumEditSettings& settings() const { return settings_; }
    // Length and sign settings normalise the value again (no change event); the others only
    // change what is drawn. Negative lengths are refused (the call does nothing).
    void setDecimalLength(int n);
    void setIntegerLength(int n);
    void setMinus(bool on);
    void setComma(bool on) { settings_.comma = on; }
    void setDecimalFixed(bool on) { settings_.decimalFixed = on; }
    void setIntegerFixed(bool on) { settings_.integerFixed = on; }
    void setLeftMark(std::string s) { settings_.leftMark = std::move(s); }
    void setRightMark(std::string s) { settings_.rightMark = std::move(s); }
    void setReadOnly(bool on) { settings_.readOnly = on; }
    void setImageCopy(bool on) { settings_.imageCopy = on; }
    void setMinusOnly(bool on) { settings_.minusOnly = on; }
    void setInputStop(bool on) { settings_.inputStop = on; }
    void setEnterFocusMove(bool on) { settings_.enterFocusMove = on; }
    // The largest value typing or pasting may make, and what a value beyond it says (empty: the
    // usual "値が大きすぎます (N まで)"). With `wholePart`, only the whole part is bounded (a field
    // read by its whole part takes decimals on its largest value).
    void setMaxValue(std::int64_t max, std::string tooLargeText = {}, bool wholePart = false) {
        settings_.maxValue = max < 0 ? -1 : max;
        tooLargeText_ = std::move(tooLargeText);
        maxWholePart_ = wholePart;
    }
    // What a minus refused says (empty: the usual, with the range from 0 to the largest value).
    void setMinusText(std::string minusText) { minusText_ = std::move(minusText); }
    // Why a key or paste was refused, in the user's words (the largest value named).
    std::string refusalText(NumEditRefusal why) const {
        if (why == NumEditRefusal::TooLarge && !tooLargeText_.empty()) return tooLargeText_;
        if (why == NumEditRefusal::Minus && !minusText_.empty()) return minusText_;
        return numEditRefusalText(why, settings_.maxValue);
    }

    // Text: the value text. Assigning normalises it and raises no change event (nor leaves
    // anything to undo, but for an empty value shown again as 0, which keeps what Undo brings
    // back); returns whether the value text changed. A value assigned is where an edit begins.
    const std::string& text() const { return value_; }
    bool setText(std::string_view s);

    // The field is entered: an edit begins at the value it holds. A key or a paste that the field
    // refuses, whatever refuses it (a value beyond the largest, a digit or a decimal too many, a
    // point, a minus or a character the field does not take), and an Undo beyond the largest
    // value, are refused whole: the value goes back to the one the edit began at (with what Undo
    // would put back then), whole selected, never keeping the figures typed before the one
    // refused. A control key refused types nothing and keeps the value. Leaving the field ends
    // the edit.
    void enter() { beginEdit(); }
    // The value as it stands is the one taken (the field's owner has stored it): a value refused
    // whole from now on goes back to it.
    void beginEdit() { start_ = {value_, undo_, canUndo_, undone_}; }
    // The value the edit began at.
    const std::string& editStart() const { return start_.value; }

    // Normalisation of assigned and pasted text: full-width digits, signs and points become
    // their ASCII forms, the text ends at the first character that cannot belong to the number,
    // commas vanish, surplus decimals are cut, a too long integer part empties the whole text, and
    // leading zeros go.
    std::string normalize(std::string_view s) const;
    std::string filterText(std::string_view s) const;
    static std::string trimZero(std::string_view s);
    static SplitNumber splitNumber(std::string_view s);
    static std::string insertComma(std::string_view digits);

    // Texts that are drawn or measured.
    std::string displayText() const { return displayText(value_); }
    std::string displayText(std::string_view value) const;
    std::string imageText() const { return imageText(value_); }
    std::string imageText(std::string_view value) const;
    // The value as typed (grouped integer, no filler zeros): the caret stands after it.
    std::string caretText() const;
    // The block template: the display text, with the integer part as wide as integerLength under
    // integerFixed and all decimals under decimalFixed.
    std::string frameText() const;
    // The widest value the settings allow.
    std::string maxText() const;
    // Whether the marks take their place (not while the value is empty and nothing is fixed).
    bool marksShown() const;

    // Selection: all or nothing. Selecting or deselecting ends the keys typed in a row.
    bool selected() const { return selected_; }
    void selectAll() {
        selected_ = true;
        typing_ = false;
    }
    void deselect() {
        selected_ = false;
        typing_ = false;
    }

    // Key entry of one character (a typed or input-method character, full-width forms included).
    NumEditResult keyPress(char32_t ch);
    NumEditResult inputNumber(char digit);
    NumEditResult inputPoint();
    NumEditResult inputMinus();
    // Backspace or Delete.
    NumEditResult deleteChar();
    // Clipboard: the text to copy (nothing unless selected), cut, paste.
    std::optional<std::string> copyText() const;
    NumEditResult cut(std::string* clipboard);
    NumEditResult paste(std::string_view clipboard);
    // The field is left: a lone "-" is cleared unless minusOnly. Returns whether the value changed.
    // It ends the keys typed in a row, and the edit: the next begins at the value left.
    bool leave();

    void clear();
    void saveUndo() {
        undo_ = value_;
        canUndo_ = true;
        undone_ = false;
    }
    // The keys typed in a row end here (a click, a menu opened): the next key typed starts a change
    // of its own.
    void endTyping() { typing_ = false; }
    // Undo puts back the value from before the last change the user made, whole, Redo that change
    // again; a value the program assigns since leaves nothing to undo. The keys typed in a row
    // (figures, point, minus, Backspace and Delete) are one change, from the first of them to a
    // selection, a key that moves, a click, a paste, a cut, an undo or the field left: select all
    // and 45 typed over 31 puts back 31. A value put back is judged as a key is: one beyond the
    // largest value is refused.
    bool undoAvailable() const { return !settings_.readOnly && canUndo_ && !undone_; }
    bool redoAvailable() const { return !settings_.readOnly && canUndo_ && undone_; }
    NumEditResult undo();
    NumEditResult redo();

    // With inputStop, a candidate value is refused when its image text does not fit; the widget
    // supplies the pixel test.
    std::function<bool(const std::string& imageText)> fits;

    // Counts of a value text.
    static int integerDigits(std::string_view value);
    static int decimalDigits(std::string_view value);
    static bool hasPoint(std::string_view value) {
        return value.find('.') != std::string_view::npos;
    }

  private:
    // What the field takes beside digits, as the rule of number keys reads it.
    NumberForm form() const {
        return {.decimals = settings_.decimalLength > 0, .minus = settings_.minus, .plus = false};
    }
    bool fitsWidth(const std::string& candidate) const;
    // Whether a value text passes maxValue.
    bool tooLarge(std::string_view candidate) const;
    // Why a value that typing or pasting would make is one the field cannot hold (a figure or a
    // decimal too many, beyond the largest, wider than the input area), or None.
    NumEditRefusal refusedValue(const std::string& candidate, bool pasted) const;
    // `in` typed or pasted behind the value, in place of the selected one.
    NumEditResult typed(std::u32string_view in, bool pasted);
    // `candidate` stored as a key typed stores it: the first key of a row keeps the value from
    // before it for Undo.
    NumEditResult store(std::string candidate);
    // Swaps the value with the undo copy; `undone`: the change is undone now.
    NumEditResult swapUndo(bool undone);
    // A value beyond the largest refused whole: the value the edit began at comes back.
    NumEditResult refuseWhole(NumEditRefusal why);

    // Where the present edit began: the value and what Undo would have done then.
    struct EditStart {
        std::string value;
        std::string undo;
        bool canUndo = false;
        bool undone = false;
    };
    EditStart start_;

    NumEditSettings settings_;
    std::string value_;
    std::string tooLargeText_;
    std::string minusText_;
    bool maxWholePart_ = false;
    std::string undo_;
    bool canUndo_ = false;
    bool undone_ = false;
    bool typing_ = false;  // keys are being typed in a row: one change for Undo
    bool selected_ = false;
};

// ---- layout of the number block -----------------------------------------------------------------

enum class NumAlign { Left, Right, Center };
enum class NumVAlign { Top, Bottom, Center };

struct NumEditRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const NumEditRect&) const = default;
};

struct NumEditGeometry {
    int clientWidth = 121, clientHeight = 20;
    int leftMargin = 2, rightMargin = 2, topMargin = 2, bottomMargin = 2;
    int lineHeight = 12;
    NumAlign alignment = NumAlign::Right;
    NumVAlign vertAlignment = NumVAlign::Center;
};

struct NumEditLayout {
    NumEditRect leftMark, frame, text, rightMark;
    int caretX = 0, caretY = 0;
};

// textWidth(s) is the pixel width of s (0 for an empty text).
NumEditLayout layoutNumEdit(const NumEditModel& model, const NumEditGeometry& g,
                            const std::function<int(std::string_view)>& textWidth);

}  // namespace ravelo
