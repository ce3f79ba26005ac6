#pragma once
// The one judgement of an edit of a field edited as free text, however the edit comes in (a key,
// what an input method commits, a paste by the keys, the menu or the middle button, a drop): what
// comes in, put into the text in place of its characters [from, to), is judged against the field's
// limits (the characters a number takes, a point, a minus, its range, its digits and decimals).
//
// A number field judges each character as the key that types it where it stands (full-width
// figures as the ASCII figures they stand for), then the value the edit makes. A number is figures
// with at most one point and, where the field takes it, a minus in front: a plus sign, a blank or a
// control character inside what comes in is no part of one, in every field and by every way in.
// What comes in as a text (an input method's commit, a paste, the middle button, a drop) loses the
// blanks and line breaks around it; one that holds nothing else is no number either.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/num/number_entry.h"

namespace ravelo {

// What a field edited as free text takes: a number field judges each character as the key that
// types it (a field of whole numbers, `decimals` false, takes no point; one without `minus` no
// minus; none takes a plus) and, where `minusTip` is given, refuses a minus with that tip;
// `refused` gives why the text the field would hold after the edit is a value it cannot hold
// (beyond its range, a decimal too many; empty when it can). Tips are UTF-8.
struct EditLimits {
    bool number = false;
    bool decimals = true;
    bool minus = true;  // a minus in front
    std::string minusTip;
    std::function<std::string(const std::u32string& after)> refused;
};

// The judgement of an edit: `tip` says why it is refused (empty when taken), `why` the reason
// where a character is refused as the key that types it; `put` is what goes
// in, full-width figures as the ASCII figures they stand for; `asIs` where the field may take
// what comes in as it comes (no number is being typed, or ASCII keys typed).
struct EditJudgement {
    std::string tip;
    NumEditRefusal why = NumEditRefusal::None;  // a character refused as its key, and why
    std::u32string put;
    bool asIs = true;
};

// `in` put into `text` in place of its characters [from, to) (counted in characters), typed (one
// key) or `pasted`: a text that comes whole (an input method's commit, a paste by the keys, the
// menu or the middle button, a drop). Such a text loses the blanks and line breaks around it (a
// cell copied from a sheet, a commit that ends in a blank); in a number field a control character
// or a blank inside it, or a text of blanks alone, is a character no number takes. A control key
// typed is the editor's (taken as it comes).
EditJudgement judgeEdit(std::u32string_view text, std::size_t from, std::size_t to,
                        std::u32string_view in, bool pasted, const EditLimits& limits);

// Whether `typed` holds a minus (its full-width forms too).
bool typesMinus(std::u32string_view typed);

// `s` without the blanks and line breaks around it.
std::u32string trimBlanks(std::u32string_view s);

// Why `after`, the text a field of whole numbers from `least` to `most` would hold, is a value it
// cannot hold: "1 ～ 999 の範囲で入力して下さい" when it is a whole number outside them; empty when
// it is inside, or is no whole number yet (empty, a lone minus).
std::string outsideRange(std::u32string_view after, std::int64_t least, std::int64_t most);

}  // namespace ravelo
