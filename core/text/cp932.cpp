#include "core/text/cp932.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "core/text/cp932_tables.h"

namespace ravelo {

namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;
constexpr std::uint16_t kNoForm = cp932_tables::kNone;

// Decodes the character at s[i] and advances i. A byte that does not start a well-formed UTF-8
// sequence (overlong forms, surrogates and values beyond U+10FFFF included) is consumed alone and
// gives kInvalid.
char32_t decode(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    std::size_t len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return kInvalid;
    }
    if (i + len > s.size()) {
        ++i;
        return kInvalid;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kInvalid;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kInvalid;
    }
    i += len;
    return cp;
}

// Writes the UTF-8 form of a BMP character at `o`; the end of what was written.
char* encodeUtf8(std::uint16_t cp, char* o) {
    if (cp < 0x80) {
        *o++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *o++ = static_cast<char>(0xC0 | (cp >> 6));
        *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *o++ = static_cast<char>(0xE0 | (cp >> 12));
        *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return o;
}

// The CP932 form of every BMP character, from the tables generated at build time.
class FormTable {
  public:
    std::uint16_t form(char32_t cp) const {
        return cp < 0x10000 ? cp932_tables::kEncode[cp] : kNoForm;
    }
};

const FormTable& forms() {
    static constexpr FormTable table;
    return table;
}

// Bytes a character takes in CP932. A character without a form counts 2, as the double-byte
// character it would be shown as; a stray byte of broken UTF-8 counts 1.
std::size_t widthOf(const FormTable& t, char32_t cp) {
    if (cp < 0x80) return 1;
    if (cp == kInvalid) return 1;
    const std::uint16_t f = t.form(cp);
    return f <= 0xFF ? 1 : 2;
}

// One character of a UTF-8 text with what the byte functions need.
struct Unit {
    std::size_t begin;   // offset in the UTF-8 text
    std::size_t length;  // UTF-8 bytes
    std::size_t width;   // CP932 bytes
    std::uint32_t key;   // equal keys are equal CP932 characters
};

// Puts each character of `s` as a Unit to `put`, in order.
template <class Put>
void forEachUnit(std::string_view s, Put&& put) {
    const FormTable& t = forms();
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t begin = i;
        const char32_t cp = decode(s, i);
        Unit u{begin, i - begin, widthOf(t, cp), 0};
        if (cp == kInvalid) {
            u.key = 0x200000u + static_cast<unsigned char>(s[begin]);
        } else if (cp < 0x80) {
            u.key = cp;
        } else {
            const std::uint16_t f = t.form(cp);
            u.key = f != kNoForm ? f : 0x10000u + static_cast<std::uint32_t>(cp);
        }
        put(u);
    }
}

std::vector<Unit> units(std::string_view s) {
    std::vector<Unit> out;
    out.reserve(s.size());
    forEachUnit(s, [&out](const Unit& u) { out.push_back(u); });
    return out;
}

// The units of a text, held in place when the text is short (a text has no more units than bytes).
class UnitList {
  public:
    explicit UnitList(std::string_view s) {
        if (s.size() > kInPlace) {
            many_ = units(s);
            data_ = many_.data();
            size_ = many_.size();
            return;
        }
        forEachUnit(s, [this](const Unit& u) { few_[size_++] = u; });
        data_ = few_;
    }
    UnitList(const UnitList&) = delete;
    UnitList& operator=(const UnitList&) = delete;

    std::size_t size() const { return size_; }
    const Unit& operator[](std::size_t i) const { return data_[i]; }

  private:
    static constexpr std::size_t kInPlace = 64;
    Unit few_[kInPlace];
    std::vector<Unit> many_;
    const Unit* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace

char* writeCp932(std::string_view utf8, char* o) {
    const FormTable& t = forms();
    std::size_t i = 0;
    while (i < utf8.size()) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            *o++ = utf8[i++];
            continue;
        }
        const char32_t cp = decode(utf8, i);
        const std::uint16_t f = cp == kInvalid ? kNoForm : t.form(cp);
        if (f == kNoForm) return nullptr;
        if (f > 0xFF) *o++ = static_cast<char>(f >> 8);
        *o++ = static_cast<char>(f & 0xFF);
    }
    return o;
}

std::optional<std::string> toCp932(std::string_view utf8) {
    std::string out(utf8.size(), '\0');
    const char* end = writeCp932(utf8, out.data());
    if (!end) return std::nullopt;
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

namespace {

// Writes the UTF-8 form of CP932 bytes from `o` on (at most 3 bytes a byte read); nothing when the
// bytes are not valid CP932, else the end of what was written.
char* decodeCp932(std::string_view cp932, char* o) {
    for (std::size_t i = 0; i < cp932.size();) {
        const auto b = static_cast<unsigned char>(cp932[i]);
        std::uint16_t cp = cp932_tables::kDecode1[b];
        if (cp == cp932_tables::kLead) {
            if (i + 1 >= cp932.size()) return nullptr;  // a lead byte without its trail
            const auto t = static_cast<unsigned char>(cp932[i + 1]);
            cp = cp932_tables::kDecode2[(b - 0x80u) * 0x100u + t];
            i += 2;
        } else {
            ++i;
        }
        if (cp == cp932_tables::kNone) return nullptr;
        o = encodeUtf8(cp, o);
    }
    return o;
}

}  // namespace

std::optional<std::string> fromCp932(std::string_view cp932) {
    // A short text is decoded on the stack and copied once at its own size; a long one in place.
    constexpr std::size_t kShort = 256;
    if (cp932.size() <= kShort) {
        char buffer[kShort * 3];
        const char* end = decodeCp932(cp932, buffer);
        if (!end) return std::nullopt;
        return std::string(buffer, static_cast<std::size_t>(end - buffer));
    }
    std::string out(cp932.size() * 3, '\0');
    const char* end = decodeCp932(cp932, out.data());
    if (!end) return std::nullopt;
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

bool isCp932(std::string_view utf8) {
    return toCp932(utf8).has_value();
}

std::size_t cp932Width(std::string_view utf8) {
    const FormTable& t = forms();
    std::size_t w = 0;
    std::size_t i = 0;
    while (i < utf8.size()) w += widthOf(t, decode(utf8, i));
    return w;
}

std::string cutToWidth(std::string_view utf8, std::size_t bytes) {
    // No character is wider in CP932 than in UTF-8, so a text of at most `bytes` bytes fits whole.
    if (utf8.size() <= bytes) return std::string(utf8);
    const FormTable& t = forms();
    std::size_t w = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t next = i;
        w += widthOf(t, decode(utf8, next));
        if (w > bytes) break;
        i = next;
    }
    return std::string(utf8.substr(0, i));
}

std::string padRightToWidth(std::string_view utf8, std::size_t bytes) {
    std::string out(utf8);
    const std::size_t w = cp932Width(utf8);
    if (w < bytes) out.append(bytes - w, ' ');
    return out;
}

std::string padLeftToWidth(std::string_view utf8, std::size_t bytes) {
    const std::size_t w = cp932Width(utf8);
    std::string out;
    if (w < bytes) out.append(bytes - w, ' ');
    out += utf8;
    return out;
}

// Matches start on character boundaries only, as a multibyte-aware search does; a match inside a
// double-byte character (its trail byte and the next byte) is no match.
std::size_t bytePos(std::string_view needle, std::string_view haystack) {
    if (needle.empty() || haystack.empty()) return 0;
    const UnitList n(needle);
    const UnitList h(haystack);
    std::size_t offset = 0;
    for (std::size_t start = 0; start + n.size() <= h.size(); ++start) {
        std::size_t k = 0;
        while (k < n.size() && h[start + k].key == n[k].key) ++k;
        if (k == n.size()) return offset + 1;
        offset += h[start].width;
    }
    return 0;
}

std::string byteCopy(std::string_view utf8, std::size_t index, std::size_t count) {
    if (count == 0) return {};
    const std::size_t first = index < 1 ? 1 : index;
    // Last byte wanted, 1-based; saturates for a count such as MaxInt.
    const std::size_t last = count > std::numeric_limits<std::size_t>::max() - first
                                 ? std::numeric_limits<std::size_t>::max()
                                 : first + count - 1;
    std::string out;
    std::size_t offset = 0;  // CP932 bytes before the current character
    for (const Unit& u : units(utf8)) {
        const std::size_t from = offset + 1;
        const std::size_t to = offset + u.width;
        if (from > last) break;
        if (from >= first && to <= last) out.append(utf8.substr(u.begin, u.length));
        offset = to;
    }
    return out;
}

std::string firstChars(std::string_view utf8, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < n && i < utf8.size(); ++k) decode(utf8, i);
    return std::string(utf8.substr(0, i));
}

std::size_t charCount(std::string_view utf8) {
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        decode(utf8, i);
        ++n;
    }
    return n;
}

}  // namespace ravelo
