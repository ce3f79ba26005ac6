#include "core/edit/num_edit_model.h"

#include <algorithm>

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
    if (s == value_) return false;
    std::string v = normalize(s);
    if (v == value_) return false;
    value_ = std::move(v);
    canUndo_ = undone_ = typing_ = false;
    beginEdit();
    return true;
}

// ---- normalisation ------------------------------------------------------------------------------

SplitNumber NumEditModel::splitNumber(std::string_view s) {
    SplitNumber n;
    std::size_t i = 0;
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
        if (numberKeyRefusal(out, c, {}, form()) != NumEditRefusal::None) break;
        out += c;
    }
    if (out.empty()) return out;

    SplitNumber n = splitNumber(out);
    if (static_cast<int>(n.decimals.size()) > settings_.decimalLength)
        n.decimals.resize(static_cast<std::size_t>(std::max(settings_.decimalLength, 0)));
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
        n.decimals.resize(static_cast<std::size_t>(std::max(settings_.decimalLength, 0)), '0');
        if (settings_.decimalLength > 0) n.point = ".";
    }
    if ((settings_.integerFixed || settings_.decimalFixed) && n.integer.empty()) n.integer = "0";
    return n.join();
}

std::string NumEditModel::imageText(std::string_view value) const {
    std::string d = displayText(value);
    if (d.empty()) return d;
    return settings_.leftMark + d + settings_.rightMark;
}

std::string NumEditModel::caretText() const {
    SplitNumber n = splitNumber(value_);
    if (settings_.comma) n.integer = insertComma(n.integer);
    if ((settings_.integerFixed || settings_.decimalFixed) && n.integer.empty()) n.integer = "0";
    return n.join();
}

std::string NumEditModel::frameText() const {
    SplitNumber n = splitNumber(value_);
    if (settings_.integerFixed) {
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
    if (!settings_.inputStop || !fits) return true;
    return fits(imageText(candidate));
}

bool NumEditModel::tooLarge(std::string_view candidate) const {
    if (settings_.maxValue < 0) return false;
    const SplitNumber n = splitNumber(candidate);
    const std::string digits = trimZero(n.integer);
    if (digits.size() > 18) return true;
    const std::int64_t whole = digits.empty() ? 0 : std::stoll(digits);
    const bool fraction = n.decimals.find_first_not_of('0') != std::string::npos;
    return whole > settings_.maxValue ||
           (whole == settings_.maxValue && fraction && !maxWholePart_);
}

NumEditResult NumEditModel::store(std::string candidate) {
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
    return refuseWhole(numberKeyRefusal({}, ch, {}, form()));
}

NumEditResult NumEditModel::inputNumber(char digit) {
    if (settings_.readOnly) return {};
    // A selected value is replaced by the key; a key refused leaves it as it was.
    const std::string base = selected_ ? std::string() : value_;
    const int I = integerDigits(base);
    const int F = decimalDigits(base);
    const bool point = hasPoint(base);
    const bool accept = (settings_.decimalLength > 0 && point && F < settings_.decimalLength) ||
                        (!point && I < settings_.integerLength);
    std::string s = trimZero(base + digit);
    if (!accept || !fitsWidth(s)) return refuseWhole(NumEditRefusal::Digits);
    if (tooLarge(s)) return refuseWhole(NumEditRefusal::TooLarge);
    selected_ = false;
    return store(std::move(s));
}

NumEditResult NumEditModel::inputPoint() {
    if (settings_.readOnly) return {};
    // The point goes behind the value, or in place of the selected one.
    const std::string base = selected_ ? std::string() : value_;
    const NumEditRefusal why = numberKeyRefusal(base, '.', {}, form());
    if (why != NumEditRefusal::None) return refuseWhole(why);
    std::string s = base + ".";
    if (!fitsWidth(s)) return refuseWhole(NumEditRefusal::Digits);
    selected_ = false;
    return store(trimZero(s));
}

NumEditResult NumEditModel::inputMinus() {
    if (settings_.readOnly) return {};
    // The minus turns the sign over: it stands in front of the figures.
    const NumEditRefusal why = numberKeyRefusal({}, '-', {}, form());
    if (why != NumEditRefusal::None) return refuseWhole(why);
    const std::string base = selected_ ? std::string() : value_;
    std::string s;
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
    if (!s.empty() && s.back() == '.') s.pop_back();
    return store(std::move(s));
}

std::optional<std::string> NumEditModel::copyText() const {
    if (!selected_) return std::nullopt;
    return settings_.imageCopy ? imageText() : value_;
}

NumEditResult NumEditModel::cut(std::string* clipboard) {
    if (settings_.readOnly || !selected_) return {};
    if (clipboard) *clipboard = *copyText();
    clear();
    NumEditResult r;
    r.changed = true;
    return r;
}

NumEditResult NumEditModel::paste(std::string_view clipboard) {
    if (settings_.readOnly) return {};
    // What is pasted is judged whole, as its characters typed one after another at the end of the
    // value (in place of the selected one) would be: the first that the field refuses refuses it
    // all, with the reason that key would be given, and the value stays as it was. A minus
    // stands in front of the figures only (typed, it would turn the sign over).
    NumEditModel trial(*this);
    bool any = false;
    for (std::size_t i = 0; i < clipboard.size();) {
        const char32_t cp = nextCodePoint(clipboard, i);
        const char key = cp < 0x20 || cp == 0x7F ? '\0' : numberChar(cp);
        if (key == '\0') return refuseWhole(NumEditRefusal::NotNumber);
        if (key == '-') {
            const NumEditRefusal why = numberKeyRefusal(
                trial.selected_ ? std::string_view() : trial.value_, '-', {}, form());
            if (why != NumEditRefusal::None) return refuseWhole(why);
        }
        const NumEditResult r = trial.keyPress(static_cast<unsigned char>(key));
        if (r.refused) return refuseWhole(r.why);
        any = true;
    }
    if (!any) return {};
    NumEditResult r;
    r.changed = trial.value_ != value_;
    if (r.changed) saveUndo();
    value_ = std::move(trial.value_);
    selected_ = typing_ = false;
    return r;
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
    const bool changed = value_ != start_.value;
    value_ = start_.value;
    undo_ = start_.undo;
    canUndo_ = start_.canUndo;
    undone_ = start_.undone;
    typing_ = false;
    selected_ = true;
    return refusal(why, changed);
}

NumEditResult NumEditModel::swapUndo(bool undone) {
    if (tooLarge(undo_)) return refuseWhole(NumEditRefusal::TooLarge);
    std::swap(value_, undo_);
    undone_ = undone;
    selected_ = typing_ = false;
    NumEditResult r;
    r.changed = value_ != undo_;
    return r;
}

bool NumEditModel::leave() {
    typing_ = false;
    const bool cleared = value_ == "-" && !settings_.minusOnly;
    if (cleared) value_.clear();
    beginEdit();
    return cleared;
}

// ---- layout -------------------------------------------------------------------------------------

NumEditLayout layoutNumEdit(const NumEditModel& model, const NumEditGeometry& g,
                            const std::function<int(std::string_view)>& textWidth) {
    const bool marks = model.marksShown();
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
            x = g.clientWidth - g.rightMargin - 1 - S;
            rightMarkLeft = x + L + T;
            break;
        case NumAlign::Center: {
            const int c = (g.clientWidth - g.leftMargin - g.rightMargin) / 2 + g.leftMargin;
            x = c - S / 2;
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
    out.text = {x + L + T - W, y, W, g.lineHeight};
    out.rightMark = {rightMarkLeft, y, R, g.lineHeight};
    out.caretX = out.text.left + textWidth(model.caretText()) - 1;
    out.caretY = out.text.top;
    return out;
}

}  // namespace ravelo
