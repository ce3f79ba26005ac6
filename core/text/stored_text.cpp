/*
 * Keeps typed or pasted text storable without touching what a cell already held. putIn compares
 * the text before and after an edit and finds the bytes that were put in. storableEdit cleans
 * control characters in that part and in the kept parts. fittedEdit cuts only that part to the
 * field's CP932 width. Both return the caret at the end of what was put in, and their flags feed
 * the tip functions.
 */
#include "core/text/stored_text.h"

#include <algorithm>

#include "core/text/cp932.h"

namespace ravelo {

namespace {

bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool lineBreak(char c) {
    return c == '\r' || c == '\n';
}

// What was put into a text that held `before` to make `after`: the bytes [begin, end) of `after`,
// between the longest beginning and then the longest end the two share, each ending at a
// character's edge.
struct PutIn {
    std::size_t begin = 0, end = 0;
};

// Example: before "abc" and after "abXc" give a head of 2 and a tail of 1, so [2, 3) is "X".
PutIn putIn(std::string_view before, std::string_view after) {
    const std::size_t most = std::min(before.size(), after.size());
    std::size_t head = 0;
    while (head < most && before[head] == after[head]) ++head;
    while (head > 0 && head < after.size() && continuationByte(after[head])) --head;
    std::size_t tail = 0;
    // The bound most - head keeps the tail from overlapping the head in either text, so begin
    // never passes end. Before "aa" and after "aaa" give a head of 2, no tail, and "a" put in at
    // [2, 3).
    while (tail < most - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    while (tail > 0 && continuationByte(after[after.size() - tail])) --tail;
    return {head, after.size() - tail};
}

}  // namespace

StorableText storableText(std::string_view text) {
    StorableText out;
    if (!hasControlCharacter(text)) {
        out.text = std::string(text);
        out.caret = out.text.size();
        return out;
    }
    out.text.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) {
            out.text += c;
        } else if (c == '\t' || lineBreak(c)) {
            out.text += ' ';
            out.blanked = true;
            // A CR LF pair gives a single blank, not two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out.removed = true;
        }
    }
    out.caret = out.text.size();
    return out;
}

StorableText storableEdit(std::string_view before, std::string_view after) {
    const PutIn at = putIn(before, after);
    std::string_view put = after.substr(at.begin, at.end - at.begin);
    while (!put.empty() && lineBreak(put.back())) put.remove_suffix(1);
    // Each part is cleaned alone, so the caret is simply the cleaned head's size plus the cleaned
    // put-in part's size.
    const StorableText parts[] = {storableText(after.substr(0, at.begin)), storableText(put),
                                  storableText(after.substr(at.end))};
    StorableText out;
    out.text = parts[0].text + parts[1].text + parts[2].text;
    out.caret = parts[0].text.size() + parts[1].text.size();
    for (const StorableText& p : parts) {
        out.blanked = out.blanked || p.blanked;
        out.removed = out.removed || p.removed;
    }
    return out;
}

StorableText fittedEdit(std::string_view before, std::string_view after, std::size_t bytes) {
    const PutIn at = putIn(before, after);
    StorableText out;
    // A text that fits is taken as typed; the caret still marks the end of the put-in part.
    if (cp932Width(after) <= bytes) {
        out.text = std::string(after);
        out.caret = at.end;
        return out;
    }
    const std::string_view head = after.substr(0, at.begin), tail = after.substr(at.end);
    const std::size_t kept = cp932Width(head) + cp932Width(tail);
    const std::string_view whole = after.substr(at.begin, at.end - at.begin);
    // Example: bytes 10, head and tail 6 wide, "あいう" put in: it is cut to 4 bytes, "あい", and cut
    // is set. When kept is already at least bytes, nothing of the put-in part stays.
    const std::string put = cutToWidth(whole, kept < bytes ? bytes - kept : 0);
    out.text = std::string(head) + put + std::string(tail);
    out.caret = head.size() + put.size();
    out.cut = put.size() != whole.size();
    return out;
}

std::string storableEditTip(const StorableText& t) {
    const char* const why = " (値は 1 行の文字です)";
    if (t.blanked && t.removed)
        return std::string("改行・タブは空白に、制御文字は取り除きました") + why;
    if (t.blanked) return std::string("改行・タブは空白にしました") + why;
    if (t.removed) return std::string("制御文字は取り除きました") + why;
    return {};
}

std::string fieldWidthTip(std::size_t bytes) {
    // An odd width rounds down: 31 bytes gives 15 full-width characters.
    return "この欄は " + std::to_string(bytes) + " バイトまでです (全角 " +
           std::to_string(bytes / 2) + " 文字)";
}

}  // namespace ravelo
