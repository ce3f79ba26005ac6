/*
 * Judges an edit of a free-text field before the field takes it. judgeEdit trims a pasted text and
 * refuses control characters or a minus where the limits say so. It maps full-width figures to
 * ASCII and, in a number field whose text is all ASCII, replays each incoming character as a key
 * through numberKeyRefusal. Last, it asks limits.refused about the whole text the edit would
 * leave; outsideRange is one such check for whole numbers.
 */
#include "core/edit/edit_judgement.h"

#include <algorithm>
#include <charconv>

#include "core/num/format.h"

namespace ravelo {

namespace {

bool controlChar(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

// ASCII tab to carriage return, space, and the Unicode space and line separators, including the
// ideographic space 0x3000.
bool blank(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

}  // namespace

std::u32string trimBlanks(std::u32string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return std::u32string(s.substr(b, e - b));
}

bool typesMinus(std::u32string_view typed) {
    return std::any_of(typed.begin(), typed.end(), [](char32_t c) { return numberChar(c) == '-'; });
}

EditJudgement judgeEdit(std::u32string_view text, std::size_t from, std::size_t to,
                        std::u32string_view in, bool pasted, const EditLimits& limits) {
    EditJudgement v;
    // A range outside the text or reversed becomes an insertion: size 3, from 5, to 1 gives from
    // 3, to 3.
    from = std::min(from, text.size());
    to = std::clamp(to, from, text.size());
    const std::u32string coming = pasted ? trimBlanks(in) : std::u32string(in);
    if (coming.empty()) {
        // Blanks alone, put into a number, are no part of one.
        if (pasted && limits.number && !in.empty()) {
            v.why = NumEditRefusal::NotNumber;
            v.tip = numEditRefusalText(v.why);
        }
        return v;
    }
    bool control = false, wide = false;
    for (const char32_t c : coming) {
        control = control || controlChar(c);
        wide = wide || c >= 0x80;
    }
    // A control key is the editor's; pasted, it is a character no number takes.
    if (control && (!pasted || !limits.number)) return v;
    if (limits.number && !limits.minusTip.empty() && typesMinus(coming)) {
        v.tip = limits.minusTip;
        return v;
    }
    // What comes in, full-width figures as the ASCII figures they stand for.
    std::u32string put;
    for (const char32_t c : coming) {
        const char a = c < 0x80 ? static_cast<char>(c) : fullWidthToAscii(c);
        // A character with no ASCII form, where fullWidthToAscii gives 0, is kept as it came.
        put += a ? static_cast<char32_t>(a) : c;
    }
    const bool numberTyped =
        limits.number && std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x80; });
    if (numberTyped) {
        // Each character judged as the key that types it where it stands.
        std::string before;
        for (const char32_t c : text) before += static_cast<char>(c);
        int f = static_cast<int>(from), t = static_cast<int>(to);
        const NumberForm form{.decimals = limits.decimals, .minus = limits.minus, .plus = false};
        for (const char32_t c : coming) {
            // A control, or a character numberChar maps to 0, becomes '\x01', a key no number
            // takes.
            const char key = controlChar(c) ? '\x01' : numberChar(c);
            const NumEditRefusal why =
                numberBeginning(before)
                    ? numberKeyRefusal(before.substr(0, static_cast<std::size_t>(f)),
                                       key ? key : '\x01',
                                       before.substr(static_cast<std::size_t>(t)), form)
                    : NumEditRefusal::None;
            if (why != NumEditRefusal::None) {
                v.tip = numEditRefusalText(why);
                v.why = why;
                return v;
            }
            before = before.substr(0, static_cast<std::size_t>(f)) + key +
                     before.substr(static_cast<std::size_t>(t));
            // The range collapses to a caret after the key just taken. For text "12" with the
            // caret at 1 and "34" coming in, '3' is judged between "1" and "2", then '4' between
            // "13" and "2".
            f = t = f + 1;
        }
    }
    if (limits.refused) {
        std::u32string after(text.substr(0, from));
        after += put;
        after += text.substr(to);
        v.tip = limits.refused(after);
        if (!v.tip.empty()) return v;
    }
    v.put = std::move(put);
    // False when a number takes a paste or a full-width key; the caller then puts `put`, not the
    // raw input.
    v.asIs = !numberTyped || (!pasted && !wide);
    return v;
}

std::string outsideRange(std::u32string_view after, std::int64_t least, std::int64_t most) {
    std::string ascii;
    for (const char32_t c : after) {
        if (c >= 0x80) return {};
        ascii += static_cast<char>(c);
    }
    const std::size_t sign = !ascii.empty() && ascii[0] == '-' ? 1 : 0;
    if (ascii.size() == sign) return {};  // no figure yet
    for (std::size_t i = sign; i < ascii.size(); ++i)
        if (ascii[i] < '0' || ascii[i] > '9') return {};
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // A from_chars failure, a value beyond the int64 range, counts as outside. With least 1 and
    // most 999, "1000" gets the tip, while "-" and "12a" get none.
    const bool outside = ec != std::errc() || value < least || value > most;
    if (!outside) return {};
    return formatGrouped(least) + " ～ " + formatGrouped(most) + " の範囲で入力して下さい";
}

}  // namespace ravelo
