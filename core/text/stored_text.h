#pragma once
// What a stored text may hold. The project file and the table files keep every text as one line:
// a stored text holds no control character (no byte below 0x20, no 0x7F), and the open of a
// project refuses one that does (hasControlCharacter). Every cell and field takes only such texts:
// what is typed or pasted is cleaned where it is put in (storableEdit: a line break or a tab
// becomes a blank, another control character goes) and the user is told so; a table reads its
// texts from its file as storableText makes them, so that a master damaged so gives no project a
// text its open refuses. A text cell of a table field is as wide as the field's CP932 bytes:
// what is put in beyond them is cut where it is put in (fittedEdit), as the table cuts it. (A
// stored text also holds only characters with a CP932 form, which a save cannot write otherwise:
// isCp932 in core/text/cp932.h; the cells refuse such a character where it is put in.)
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace ravelo {

// Whether a stored text holds a control character, which no field takes. Eight bytes at a time: a
// byte below 0x20 (a byte of a multi-byte character has its high bit set and is none), or 0x7F.
inline bool hasControlCharacter(std::string_view text) {
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t x;
        std::memcpy(&x, text.data() + i, 8);
        const std::uint64_t del = x ^ (0x7F * ones);
        if ((((x - 0x20 * ones) & ~x) | ((del - ones) & ~del)) & highs) return true;
    }
    for (; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u < 0x20 || u == 0x7F) return true;
    }
    return false;
}

// A text made storable, and what that changed.
struct StorableText {
    std::string text;
    bool blanked = false;  // a line break or a tab became a blank
    bool removed = false;  // another control character was taken out
    // The end of what was put in, in `text` (storableEdit, fittedEdit).
    std::size_t caret = 0;
    // The text put in was cut at the field's width (fittedEdit).
    bool cut = false;
};

// `text` as a stored text holds it: each line break (CR LF, CR or LF) and each tab one blank, any
// other control character taken out. A text without control characters stays as it is.
StorableText storableText(std::string_view text);

// `after`, the text of a cell or field that held `before` once something was typed or pasted into
// it, as the cell takes it: what was put in (the part of `after` between what it keeps of
// `before`'s beginning and end) without the line breaks that end it (a line or a cell copied
// brings one along), and the whole made storable as storableText makes it. `caret` is the end of
// what was put in.
StorableText storableEdit(std::string_view before, std::string_view after);

// `after`, put into a field of `bytes` CP932 bytes that held `before`, as the field takes it: what
// was put in cut at its end, never splitting a character, so that the text is no wider than the
// field (`cut` when anything was left out; a field already wider than that takes nothing more).
// `caret` is the end of what was put in.
StorableText fittedEdit(std::string_view before, std::string_view after, std::size_t bytes);

// The tip telling the user what storableEdit changed in what was put in
// ("改行・タブは空白にしました (値は 1 行の文字です)"); empty when it kept what was put in. Line
// breaks dropped at the end of what was pasted are what the user copied a line for, and are not
// told.
std::string storableEditTip(const StorableText& t);

// The tip telling that what was put in was cut at the field's width of `bytes` CP932 bytes:
// "この欄は 30 バイトまでです (全角 15 文字)".
std::string fieldWidthTip(std::size_t bytes);

}  // namespace ravelo
