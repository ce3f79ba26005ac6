/*
 * Implements NumEditModel: the value text of a numeric field, its normalisation, the texts drawn
 * from it, and what keys, pastes, Undo and Redo do to it. Assigned text passes through filterText,
 * then trimZero. Keys go through keyPress to inputNumber, inputPoint or inputMinus, and from there
 * to judgeEdit and refusedValue before store keeps the result. Three copies of the value are kept:
 * value_, undo_ for one level of Undo and Redo, and start_, taken by beginEdit, which refuseWhole
 * brings back. layoutNumEdit places the marks, frame and text from measured widths.
 */
#include "core/edit/num_edit_model.h"

#include <algorithm>

#include "core/edit/edit_judgement.h"
#include "core/num/format.h"

namespace ravelo {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Decodes one UTF-8 character at s[i]; advances i. Returns U+FFFFFFFF for a broken sequence.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = 1;
    char32_t cp = b0;
    // The lead byte sets the length: 110xxxxx two bytes, 1110xxxx three, 11110xxx four. Any other
    // high byte fails, and on failure i jumps to the end so the caller's loop stops.
    if (b0 >= 0x80) {
        if ((b0 & 0xE0) == 0xC0) {
            len = 2;
            cp = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            len = 3;
            cp = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            len = 4;
            cp = b0 & 0x07;
        } else {
            i = s.size();
            return 0xFFFFFFFFu;
        }
        // A sequence cut off by the end of the text fails instead of reading past it.
        if (i + len > s.size()) {
            i = s.size();
            return 0xFFFFFFFFu;
        }
        for (int k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) {
                i = s.size();
                return 0xFFFFFFFFu;
            }
            // Six payload bits per continuation byte: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            cp = (cp << 6) | (b & 0x3F);
        }
    }
    i += len;
    return cp;
}

constexpr char32_t kFullWidthComma = 0xFF0C;

// A refused key; `changed` when a selected value was cleared before the refusal.
NumEditResult refusal(NumEditRefusal why, bool changed = false) {
    NumEditResult r;
    r.changed = changed;
    r.refused = true;
    r.why = why;
    return r;
}

}  // namespace

// ---- settings that renormalise ------------------------------------------------------------------

void NumEditModel::setDecimalLength(int n) {
    // Normalising again cuts decimals beyond the new length ("1.2345" with 2 gives "1.23") or
    // empties a value whose integer part no longer fits.
    if (n < 0) return;
    settings_.decimalLength = n;
    value_ = normalize(value_);
}

void NumEditModel::setIntegerLength(int n) {
    if (n < 0) return;
    settings_.integerLength = n;
    value_ = normalize(value_);
}

void NumEditModel::setMinus(bool on) {
    settings_.minus = on;
    value_ = normalize(value_);
}

bool NumEditModel::setText(std::string_view s) {
    // Compared twice, raw first to skip normalising, then normalised, so "007" assigned over "7"
    // reports no change.
    if (s == value_) return false;
    std::string v = normalize(s);
    if (v == value_) return false;
    // A value emptied and shown again as the 0 it stands for is no new value: what Undo brings
    // back stays.
    const bool emptyShownAsZero =
        value_.empty() && !v.empty() && v.find_first_not_of("0.") == std::string::npos;
    value_ = std::move(v);
    typing_ = false;
    // Any other assignment drops the Undo copy: with canUndo_ false, neither Undo nor Redo is
    // available.
    if (!emptyShownAsZero) canUndo_ = undone_ = false;
    // The assigned value becomes the point a refused key returns to.
    beginEdit();
    return true;
}

// ---- normalisation ------------------------------------------------------------------------------

SplitNumber NumEditModel::splitNumber(std::string_view s) {
    SplitNumber n;
    std::size_t i = 0;
    // Only a leading '-' is a sign, and the rest splits at the first '.': "-.5" gives sign "-", an
    // empty integer, the point and decimals "5". Digits are not checked.
    if (!s.empty() && s[0] == '-') {
        n.sign = "-";
        i = 1;
    }
    const std::size_t p = s.find('.', i);
    if (p == std::string_view::npos) {
        n.integer = std::string(s.substr(i));
    } else {
        n.integer = std::string(s.substr(i, p - i));
        n.point = ".";
        n.decimals = std::string(s.substr(p + 1));
    }
    return n;
}

std::string NumEditModel::insertComma(std::string_view digits) {
    return groupThousands(digits);
}

std::string NumEditModel::trimZero(std::string_view s) {
    SplitNumber n = splitNumber(s);
    if (!n.integer.empty()) {
        // An all-zero integer keeps one "0": "007.5" gives "7.5" and "000" gives "0". An empty
        // integer before a point becomes "0", while a lone "-" stays "-".
        const std::size_t nz = n.integer.find_first_not_of('0');
        n.integer = nz == std::string::npos ? std::string("0") : n.integer.substr(nz);
    } else if (!n.point.empty()) {
        n.integer = "0";
    }
    return n.join();
}

std::string NumEditModel::filterText(std::string_view s) const {
    // Full-width forms first; the first character that is neither ASCII nor one of the number's
    // full-width forms ends the text.
    std::string converted;
    for (std::size_t i = 0; i < s.size();) {
        const char32_t cp = nextCodePoint(s, i);
        if (cp < 0x80) {
            converted += static_cast<char>(cp);
        } else if (cp == kFullWidthComma) {
            // Full-width commas are dropped here, just as ASCII commas are dropped below.
            continue;
        } else if (const char a = fullWidthToAscii(cp)) {
            converted += a;
        } else {
            break;
        }
    }

    // Commas go; the first character that cannot make the number ends it.
    std::string out;
    for (const char c : converted) {
        if (c == ',') continue;
        // Each character is judged against the text kept so far; the first one refused ends the
        // text, and everything after it is lost.
        if (numberKeyRefusal(out, c, {}, form()) != NumEditRefusal::None) break;
        out += c;
    }
    if (out.empty()) return out;

    SplitNumber n = splitNumber(out);
    // Surplus decimals are cut, not refused: "1.23456" with three decimals gives "1.234".
    if (static_cast<int>(n.decimals.size()) > settings_.decimalLength)
        n.decimals.resize(static_cast<std::size_t>(std::max(settings_.decimalLength, 0)));
    // The integer count leaves out the sign, because splitNumber has taken it off.
    if (static_cast<int>(n.integer.size()) > settings_.integerLength) return {};
    return n.join();
}

std::string NumEditModel::normalize(std::string_view s) const {
    return trimZero(filterText(s));
}

int NumEditModel::integerDigits(std::string_view value) {
    return static_cast<int>(splitNumber(value).integer.size());
}

int NumEditModel::decimalDigits(std::string_view value) {
    return static_cast<int>(splitNumber(value).decimals.size());
}

// ---- drawn texts --------------------------------------------------------------------------------

std::string NumEditModel::displayText(std::string_view value) const {
    SplitNumber n = splitNumber(value);
    if (settings_.comma) n.integer = insertComma(n.integer);
    if (settings_.decimalFixed) {
        // Fixed decimals are padded with zeros: "-1234.5" with commas and three fixed decimals
        // shows "-1,234.500".
        n.decimals.resize(static_cast<std::size_t>(std::max(settings_.decimalLength, 0)), '0');
        if (settings_.decimalLength > 0) n.point = ".";
    }
    // With anything fixed, an empty integer shows as 0, so a lone "-" draws "-0".
    if ((settings_.integerFixed || settings_.decimalFixed) && n.integer.empty()) n.integer = "0";
    return n.join();
}

std::string NumEditModel::imageText(std::string_view value) const {
    std::string d = displayText(value);
    // An empty value draws no marks.
    if (d.empty()) return d;
    return settings_.leftMark + d + settings_.rightMark;
}

// Unlike the display text, it has no filler decimals, so the caret stands after the last figure
// typed.
std::string NumEditModel::caretText() const {
    SplitNumber n = splitNumber(value_);
    if (settings_.comma) n.integer = insertComma(n.integer);
    if ((settings_.integerFixed || settings_.decimalFixed) && n.integer.empty()) n.integer = "0";
    return n.join();
}

std::string NumEditModel::frameText() const {
    SplitNumber n = splitNumber(value_);
    if (settings_.integerFixed) {
        // Under integerFixed, the integer becomes integerLength zeros and room for '-' is kept
        // whenever negatives are allowed, so the frame's width does not follow the value.
        n.integer.assign(static_cast<std::size_t>(settings_.integerLength), '0');
        n.sign = settings_.minus ? "-" : "";
    }
    if (settings_.decimalFixed) {
        n.decimals.assign(static_cast<std::size_t>(settings_.decimalLength), '0');
        n.point = settings_.decimalLength > 0 ? "." : "";
    }
    if (settings_.comma) n.integer = insertComma(n.integer);
    if ((settings_.integerFixed || settings_.decimalFixed) && n.integer.empty()) n.integer = "0";
    return n.join();
}

std::string NumEditModel::maxText() const {
    std::string s = settings_.minus ? "-" : "";
    std::string digits(static_cast<std::size_t>(settings_.integerLength), '0');
    s += settings_.comma ? insertComma(digits) : digits;
    if (settings_.decimalLength > 0)
        s += "." + std::string(static_cast<std::size_t>(settings_.decimalLength), '0');
    return s;
}

bool NumEditModel::marksShown() const {
    return !value_.empty() || settings_.integerFixed || settings_.decimalFixed;
}

// ---- user actions -------------------------------------------------------------------------------

void NumEditModel::clear() {
    saveUndo();
    value_.clear();
    selected_ = typing_ = false;
}

bool NumEditModel::fitsWidth(const std::string& candidate) const {
    // Without inputStop, or when the widget has set no fits test, every candidate fits.
    if (!settings_.inputStop || !fits) return true;
    return fits(imageText(candidate));
}

bool NumEditModel::tooLarge(std::string_view candidate) const {
    // A maxValue of -1 means no limit.
    if (settings_.maxValue < 0) return false;
    const SplitNumber n = splitNumber(candidate);
    const std::string digits = trimZero(n.integer);
    // More than 18 significant digits counts as too large without calling stoll, so the conversion
    // stays within int64.
    if (digits.size() > 18) return true;
    const std::int64_t whole = digits.empty() ? 0 : std::stoll(digits);
    const bool fraction = n.decimals.find_first_not_of('0') != std::string::npos;
    // With max 100, "100.5" is refused, while "100.0" is not, since its decimals are all zero.
    // With maxWholePart_ set, "100.5" also passes.
    return whole > settings_.maxValue ||
           (whole == settings_.maxValue && fraction && !maxWholePart_);
}

NumEditResult NumEditModel::store(std::string candidate) {
    // Only the first key of a row saves the Undo copy, so a row of keys is undone as one change.
    if (!typing_) saveUndo();
    typing_ = true;
    value_ = std::move(candidate);
    NumEditResult r;
    r.changed = true;
    return r;
}

NumEditResult NumEditModel::keyPress(char32_t typed) {
    if (settings_.readOnly) return {};
    const char ch = numberChar(typed);
    switch (ch) {
        case 0x01:
        case 0x03:
        case 0x08:
        case 0x16:
        case 0x18:
            return {};  // select all, copy, backspace, paste and cut work on key down
        case 0x0D: {
            NumEditResult r;
            // Enter either asks for the focus to move on or is refused, and the value stays as it
            // is.
            if (settings_.enterFocusMove)
                r.focus = NumEditResult::Focus::Next;
            else
                r = refusal(NumEditRefusal::NotNumber);
            return r;
        }
        case '-':
            return inputMinus();
        case '.':
            return inputPoint();
        default:
            break;
    }
    if (isDigit(ch)) return inputNumber(ch);
    // A control key types nothing: it is refused where it is, the value kept.
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F)
        return refusal(numberKeyRefusal({}, ch, {}, form()));
    // Any other character refuses the whole edit and brings back the value the edit began at.
    return refuseWhole(numberKeyRefusal({}, ch, {}, form()));
}

NumEditResult NumEditModel::inputNumber(char digit) {
    if (settings_.readOnly) return {};
    // A selected value is replaced by the key; a key refused leaves it as it was.
    return typed(std::u32string(1, static_cast<char32_t>(digit)), false);
}

NumEditResult NumEditModel::inputPoint() {
    if (settings_.readOnly) return {};
    // The point goes behind the value, or in place of the selected one.
    return typed(U".", false);
}

NumEditResult NumEditModel::typed(std::u32string_view in, bool pasted) {
    // What is typed or pasted goes behind the value (in place of the selected one), judged as an
    // edit of any number field is: the first character the field refuses, or a value it cannot
    // hold, refuses it all, and the value goes back to the one the edit began at.
    const std::u32string text(value_.begin(), value_.end());
    NumEditRefusal valueWhy = NumEditRefusal::None;
    EditLimits limits;
    limits.number = true;
    limits.decimals = settings_.decimalLength > 0;
    limits.minus = settings_.minus;
    // judgeEdit may call this with the text after the edit. It records the reason in valueWhy,
    // which is used when judgeEdit gives no reason of its own, and returns the tip text, which is
    // empty when the value is accepted.
    limits.refused = [this, &valueWhy, pasted](const std::u32string& after) {
        std::string ascii;
        for (const char32_t c : after) ascii += static_cast<char>(c);
        valueWhy = refusedValue(ascii, pasted);
        return valueWhy == NumEditRefusal::None ? std::string() : refusalText(valueWhy);
    };
    // The range replaced is the whole value when selected, or empty at its end, so input always
    // goes behind the value.
    const EditJudgement j =
        judgeEdit(text, selected_ ? 0 : text.size(), text.size(), in, pasted, limits);
    // A non-empty tip means the edit is refused.
    if (!j.tip.empty()) return refuseWhole(j.why != NumEditRefusal::None ? j.why : valueWhy);
    // Nothing to put in leaves the value and the selection as they are.
    if (j.put.empty()) return {};
    std::string candidate = selected_ ? std::string() : value_;
    for (const char32_t c : j.put) candidate += static_cast<char>(c);
    // A leading zero goes as soon as a figure follows it: "0" then "5" stores "5".
    candidate = trimZero(candidate);
    selected_ = false;
    // Keys join the current row through store. A paste is a change of its own: Undo is saved only
    // if the value differs, and the row ends.
    if (!pasted) return store(std::move(candidate));
    NumEditResult r;
    r.changed = candidate != value_;
    if (r.changed) saveUndo();
    value_ = std::move(candidate);
    typing_ = false;
    return r;
}

NumEditRefusal NumEditModel::refusedValue(const std::string& candidate, bool pasted) const {
    // Counted as the figures are typed: a zero in front goes when a figure follows it, but only
    // after it has taken its place.
    const SplitNumber n = splitNumber(candidate);
    // Figures count a typed leading zero: at least the integer's length up to 2. "05" counts 2 and
    // "5" counts 1, so with integerLength 1, "0" then "5" is refused.
    const std::string significant = n.integer.empty() ? std::string() : trimZero(n.integer);
    const std::size_t figures =
        std::max(significant.size(), std::min<std::size_t>(n.integer.size(), 2));
    const auto intLen = static_cast<std::size_t>(std::max(settings_.integerLength, 0));
    const auto decLen = static_cast<std::size_t>(std::max(settings_.decimalLength, 0));
    const std::string trimmed = trimZero(candidate);
    if (!pasted) {
        // A key: no room for it first, then the value it makes.
        if (figures > intLen || n.decimals.size() > decLen || !fitsWidth(trimmed))
            return NumEditRefusal::Digits;
        return tooLarge(trimmed) ? NumEditRefusal::TooLarge : NumEditRefusal::None;
    }
    // A paste, as its characters typed one after another would be: where there are more figures
    // than the field takes, a value beyond the largest made by those it takes comes first.
    if (figures > intLen)
        return tooLarge(n.sign + significant.substr(0, intLen)) ? NumEditRefusal::TooLarge
                                                                : NumEditRefusal::Digits;
    if (n.decimals.size() > decLen)
        return tooLarge(n.sign + n.integer + n.point + n.decimals.substr(0, decLen))
                   ? NumEditRefusal::TooLarge
                   : NumEditRefusal::Digits;
    if (tooLarge(trimmed)) return NumEditRefusal::TooLarge;
    if (!fitsWidth(trimmed)) return NumEditRefusal::Digits;
    return NumEditRefusal::None;
}

NumEditResult NumEditModel::inputMinus() {
    if (settings_.readOnly) return {};
    // The minus turns the sign over: it stands in front of the figures.
    const NumEditRefusal why = numberKeyRefusal({}, '-', {}, form());
    if (why != NumEditRefusal::None) return refuseWhole(why);
    const std::string base = selected_ ? std::string() : value_;
    std::string s;
    // The minus toggles, "-12" to "12" and "12" to "-12". Only adding a sign can widen the text,
    // so only then is the width tested.
    if (!base.empty() && base[0] == '-') {
        s = base.substr(1);
    } else {
        s = "-" + base;
        if (!fitsWidth(s)) return refuseWhole(NumEditRefusal::Digits);
    }
    selected_ = false;
    return store(std::move(s));
}

NumEditResult NumEditModel::deleteChar() {
    if (settings_.readOnly || value_.empty()) return {};
    if (selected_) {
        // Deleting the selected value is a change made by the user like any other, the first key
        // of those typed in its place.
        selected_ = false;
        return store(std::string());
    }
    std::string s = value_;
    s.pop_back();
    // A point left at the end goes too: "1.5" deletes to "1", not to "1.".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return store(std::move(s));
}

std::optional<std::string> NumEditModel::copyText() const {
    if (!selected_) return std::nullopt;
    return settings_.imageCopy ? imageText() : value_;
}

NumEditResult NumEditModel::cut(std::string* clipboard) {
    if (settings_.readOnly || !selected_) return {};
    // copyText holds a value here because selected_ was checked above.
    if (clipboard) *clipboard = *copyText();
    clear();
    NumEditResult r;
    r.changed = true;
    return r;
}

NumEditResult NumEditModel::paste(std::string_view clipboard) {
    if (settings_.readOnly) return {};
    std::u32string in;
    // Decoded to code points, so full-width characters reach judgeEdit whole.
    for (std::size_t i = 0; i < clipboard.size();) in += nextCodePoint(clipboard, i);
    return typed(in, true);
}

NumEditResult NumEditModel::undo() {
    if (!undoAvailable()) return {};
    return swapUndo(true);
}

NumEditResult NumEditModel::redo() {
    if (!redoAvailable()) return {};
    return swapUndo(false);
}

NumEditResult NumEditModel::refuseWhole(NumEditRefusal why) {
    // changed says whether the restored value differs from the one shown, so the change event
    // fires when typed figures are thrown away.
    const bool changed = value_ != start_.value;
    value_ = start_.value;
    undo_ = start_.undo;
    canUndo_ = start_.canUndo;
    undone_ = start_.undone;
    typing_ = false;
    // The restored value is left whole selected, so the next key replaces it.
    selected_ = true;
    return refusal(why, changed);
}

NumEditResult NumEditModel::swapUndo(bool undone) {
    // The value to bring back is judged against maxValue, as a key would be.
    if (tooLarge(undo_)) return refuseWhole(NumEditRefusal::TooLarge);
    std::swap(value_, undo_);
    undone_ = undone;
    selected_ = typing_ = false;
    NumEditResult r;
    // After the swap, undo_ holds the value just replaced, so the opposite call swaps it back.
    // changed is false when both were equal.
    r.changed = value_ != undo_;
    return r;
}

bool NumEditModel::leave() {
    typing_ = false;
    // A lone '-' is dropped unless minusOnly; the value left becomes the start of the next edit.
    const bool cleared = value_ == "-" && !settings_.minusOnly;
    if (cleared) value_.clear();
    beginEdit();
    return cleared;
}

// ---- layout -------------------------------------------------------------------------------------

NumEditLayout layoutNumEdit(const NumEditModel& model, const NumEditGeometry& g,
                            const std::function<int(std::string_view)>& textWidth) {
    const bool marks = model.marksShown();
    // Hidden marks take no width, so an empty field with nothing fixed keeps no room for them.
    const int L = marks ? textWidth(model.settings().leftMark) : 0;
    const int R = marks ? textWidth(model.settings().rightMark) : 0;
    const int T = textWidth(model.frameText());
    const int W = textWidth(model.displayText());
    const int S = L + T + R;

    int x = 0;
    int rightMarkLeft = 0;
    switch (g.alignment) {
        case NumAlign::Left:
            x = g.leftMargin;
            rightMarkLeft = x + L + T;
            break;
        case NumAlign::Right:
            // The block S = L + T + R ends one pixel inside the right margin: client width 121,
            // margins 2 and S 40 give x = 78.
            x = g.clientWidth - g.rightMargin - 1 - S;
            rightMarkLeft = x + L + T;
            break;
        case NumAlign::Center: {
            const int c = (g.clientWidth - g.leftMargin - g.rightMargin) / 2 + g.leftMargin;
            x = c - S / 2;
            // The right mark is placed from the centre c, not from x, so both halves are rounded
            // down from c.
            rightMarkLeft = c + S / 2 - R;
            break;
        }
    }
    int y = 0;
    switch (g.vertAlignment) {
        case NumVAlign::Top:
            y = g.topMargin;
            break;
        case NumVAlign::Bottom:
            y = g.clientHeight - g.lineHeight - g.bottomMargin;
            break;
        case NumVAlign::Center:
            y = (g.clientHeight - g.lineHeight - g.topMargin - g.bottomMargin) / 2 + g.topMargin;
            break;
    }
    NumEditLayout out;
    out.leftMark = {x, y, L, g.lineHeight};
    out.frame = {x + L, y, T, g.lineHeight};
    // The text is right-aligned in the frame: both share a right edge, so any filler room is left
    // of the text.
    out.text = {x + L + T - W, y, W, g.lineHeight};
    out.rightMark = {rightMarkLeft, y, R, g.lineHeight};
    // The caret stands one pixel before the end of the caret text, measured from the text's left
    // edge.
    out.caretX = out.text.left + textWidth(model.caretText()) - 1;
    out.caretY = out.text.top;
    return out;
}

}  // namespace ravelo
