/*
 * Reads the options, choices, defaults and UI constraints of a PPD file into UTF-8 text, and works
 * out which options a set of choices puts in conflict. readPpdOptions walks the file once through
 * nextEntry, collecting raw option, choice, default, constraint and translation entries; only
 * after that pass, once LanguageEncoding is known wherever it stood, does it decode the texts and
 * drop options without choices. conflictingChoices checks every constraint once against
 * chosen-or-default values, while PpdConflicts keeps per-constraint state and per-option counts so
 * that choose re-checks only the constraints naming the changed option.
 */
#include "core/print/ppd_options.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/text/cp932.h"

namespace ravelo::print {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// CR is stripped along with blanks at either end; inner blanks stay.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (isBlank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Folds only ASCII A-Z, so bytes of other scripts must match exactly; views of different length
// never match.
bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A translation string with its <hex> escapes written out as bytes; an escape that is not closed or
// holds anything but hex digits and blanks stays as written.
std::string unescapeHex(std::string_view s) {
    // Each pair of hex digits inside <...> becomes one byte, blanks and line breaks inside being
    // ignored: "<E6 97 A5>" yields three bytes. "<ABC>" (odd count), "<zz>" or a '<' with no later
    // '>' stay as written, the '<' copied and scanning resuming after it.
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            const std::size_t close = s.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string bytes;
                // First digit of the pending pair, -1 between pairs; a value still set at the end
                // means an odd digit count.
                int high = -1;
                bool good = true;
                for (std::size_t j = i + 1; j < close && good; ++j) {
                    if (isBlank(s[j]) || s[j] == '\r' || s[j] == '\n') continue;
                    const int d = hexDigit(s[j]);
                    if (d < 0) {
                        good = false;
                    } else if (high < 0) {
                        high = d;
                    } else {
                        bytes.push_back(char(high * 16 + d));
                        high = -1;
                    }
                }
                if (good && high < 0) {
                    out += bytes;
                    // Jump to the '>' so the loop's increment resumes just after the escape.
                    i = close;
                    continue;
                }
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

// Rejects a stray continuation byte or a lead byte of 0xF8 and above, a sequence cut off by the
// end, overlong forms (C0 80 decodes to 0, below the two-byte minimum 0x80), surrogates and code
// points past 0x10FFFF.
bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // n continuation bytes must follow: a three-byte lead at the last but one position fails
        // here.
        if (i + n >= s.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

// Writes at most three bytes, covering every value below 0x10000; the only callers pass single
// bytes or entries of kWindowsAnsi80, all within that.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

// Windows-1252's characters at 0x80-0x9F (0 where it has none).
constexpr std::uint16_t kWindowsAnsi80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

enum class Encoding { Latin1, WindowsAnsi, Utf8, Cp932, Other };

// A file with no LanguageEncoding entry reads as Latin1; names match without case, and anything
// unrecognised is Other, in which only pure ASCII can be read.
Encoding encodingOf(std::string_view declared) {
    declared = trim(declared);
    if (declared.empty() || equalsNoCase(declared, "ISOLatin1")) return Encoding::Latin1;
    if (equalsNoCase(declared, "WindowsANSI")) return Encoding::WindowsAnsi;
    if (equalsNoCase(declared, "UTF-8") || equalsNoCase(declared, "UTF8")) return Encoding::Utf8;
    if (equalsNoCase(declared, "JIS83-RKSJ")) return Encoding::Cp932;
    return Encoding::Other;
}

// The bytes of a translation as UTF-8; nothing when they cannot be read in the encoding.
std::optional<std::string> toUtf8(std::string_view bytes, Encoding encoding) {
    // Pure ASCII is returned as is in every encoding, Other included.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return std::string(bytes);
    switch (encoding) {
        case Encoding::Utf8:
            if (validUtf8(bytes)) return std::string(bytes);
            return std::nullopt;
        case Encoding::Cp932:
            return fromCp932(bytes);
        case Encoding::Latin1:
        case Encoding::WindowsAnsi: {
            std::string out;
            for (char ch : bytes) {
                const auto c = static_cast<unsigned char>(ch);
                std::uint32_t cp = c;
                // Latin1 refuses 0x80-0x9F; WindowsAnsi looks them up and refuses the table's zero
                // entries. Bytes 0xA0-0xFF are their own code points, so 0xE9 becomes C3 A9.
                if (c >= 0x80 && c < 0xA0) {
                    if (encoding == Encoding::Latin1) return std::nullopt;
                    cp = kWindowsAnsi80[c - 0x80];
                    if (cp == 0) return std::nullopt;
                }
                appendUtf8(out, cp);
            }
            return out;
        }
        case Encoding::Other:
            break;
    }
    return std::nullopt;
}

// Keywords are printable ASCII without blanks; anything else is a damaged line.
bool isKeyword(std::string_view s) {
    // An empty view passes, so an empty option field counts as a keyword.
    return std::all_of(s.begin(), s.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

// One entry of the file: *Main Option/Translation: Value.
struct Entry {
    std::string_view main, option, translation, value;
};

// Where the line at `pos` ends: at its CR, LF or CR LF, or at the end of the text.
std::size_t lineEnd(std::string_view text, std::size_t pos) {
    // find_first_of gives npos when no line break follows; min clamps that to the text's size.
    return std::min(text.find_first_of("\r\n", pos), text.size());
}

// The start of the line after the one ending at `eol` (lineEnd).
std::size_t nextLine(std::string_view text, std::size_t eol) {
    if (eol >= text.size()) return text.size();
    return text[eol] == '\r' && eol + 1 < text.size() && text[eol + 1] == '\n' ? eol + 2 : eol + 1;
}

// Reads the entry at `pos` (the start of a line) and moves `pos` to the start of the next one.
// Lines end in LF, CR LF or CR alone. Nothing for a line that is not an entry (a comment, *End, a
// blank or stray line).
std::optional<Entry> nextEntry(std::string_view text, std::size_t& pos) {
    // pos moves to the next line before any check, so every call, including one that rejects its
    // line, makes progress and the caller's loop ends.
    const std::size_t eol = lineEnd(text, pos);
    const std::string_view line = text.substr(pos, eol - pos);
    pos = nextLine(text, eol);
    // Lines not starting with '*', and "*%" comments, are not entries.
    if (line.size() < 2 || line[0] != '*' || line[1] == '%') return std::nullopt;
    const std::size_t colon = line.find(':');
    Entry e;
    std::size_t end = 1;
    while (end < line.size() && !isBlank(line[end]) && line[end] != ':' && line[end] != '\r') ++end;
    e.main = line.substr(1, end - 1);
    if (e.main.empty() || colon == std::string_view::npos || !isKeyword(e.main))
        return std::nullopt;
    // Text between the keyword and the colon is split at its first '/': "*InputSlot Upper/Upper
    // Tray: ..." gives option Upper and translation "Upper Tray"; with no slash the translation
    // stays empty.
    if (end < colon) {
        std::string_view field = trim(line.substr(end, colon - end));
        const std::size_t slash = field.find('/');
        e.option = trim(field.substr(0, slash));
        if (slash != std::string_view::npos) e.translation = trim(field.substr(slash + 1));
        if (!isKeyword(e.option)) return std::nullopt;
    }
    std::string_view rest = line.substr(colon + 1);
    while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
    if (!rest.empty() && rest.front() == '"') {
        // Offset of the opening quote in the whole text, so the closing quote can be searched for
        // past this line.
        const std::size_t open = static_cast<std::size_t>(rest.data() - text.data());
        const std::size_t close = text.find('"', open + 1);
        if (close != std::string_view::npos && close < eol) {
            e.value = text.substr(open + 1, close - open - 1);
            return e;
        }
        // A value over several lines ends at its closing quote; one that is never closed, or that
        // runs into a line starting another entry, is taken as its own line alone.
        bool closed = close != std::string_view::npos;
        // Each whole line between this entry and the closing quote is checked; one starting with
        // '*' and a letter means the quote belongs to a later entry.
        if (closed) {
            for (std::size_t at = pos; at < close;) {
                const std::size_t next = lineEnd(text, at);
                if (next >= close) break;
                if (text[at] == '*' && at + 1 < text.size() &&
                    std::isalpha(static_cast<unsigned char>(text[at + 1]))) {
                    closed = false;
                    break;
                }
                at = nextLine(text, next);
            }
        }
        if (closed) {
            e.value = text.substr(open + 1, close - open - 1);
            // Continue after the line holding the closing quote, so the value's inner lines are
            // not read again as entries.
            pos = nextLine(text, lineEnd(text, close));
        } else {
            // Unclosed: the value is the rest of this line after the quote, and pos stays at the
            // next line.
            e.value = trim(rest.substr(1));
        }
        return e;
    }
    e.value = trim(rest);
    return e;
}

// Splits on blanks and line breaks, dropping empty pieces: "*Duplex DuplexNoTumble *InputSlot
// Envelope" gives four words.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (isBlank(s[i]) || s[i] == '\r' || s[i] == '\n')) ++i;
        const std::size_t start = i;
        while (i < s.size() && !isBlank(s[i]) && s[i] != '\r' && s[i] != '\n') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// Kept raw until the whole file is read, because the encoding needed to decode text and group is
// known only then.
struct RawOption {
    std::string keyword;
    std::string text, group;  // as written, escapes undone, in the file's encoding
    std::string groupKeyword;
    PpdOption::Ui ui = PpdOption::Ui::PickOne;
};

struct RawChoice {
    std::string option, keyword, text;
};

// Used for a constraint that names no choice: any value other than these then counts as chosen.
bool isNotChosen(std::string_view choice) {
    return choice.empty() || equalsNoCase(choice, "None") || equalsNoCase(choice, "False") ||
           equalsNoCase(choice, "Off");
}

}  // namespace

PpdOptions readPpdOptions(std::string_view text, std::string_view language) {
    std::string encoding;
    // The file's own translations into `language`: ("", keyword) for a group's or an option's,
    // (option, choice) for a choice's; each with its rank (2 for the language and a country, 1
    // for the language alone).
    std::map<std::pair<std::string, std::string>, std::pair<int, std::string>> translated;
    std::vector<RawOption> options;
    // A second OpenUI for a keyword reuses its slot, keeping the first position while its later
    // text, group and UI type overwrite.
    std::unordered_map<std::string, std::size_t> optionAt;  // keyword -> index in `options`
    // Choices are gathered under any main keyword, OpenUI or not; those of keywords with no OpenUI
    // are never emitted.
    std::unordered_map<std::string, std::vector<RawChoice>> choices;  // by option, in file order
    std::map<std::string, std::string> defaults;
    std::vector<PpdConstraint> constraints;
    // The open group applies to each OpenUI until CloseGroup; a second OpenGroup replaces the
    // first, and CloseGroup clears both fields.
    std::string group, groupKeyword;

    for (std::size_t pos = 0; pos < text.size();) {
        const std::optional<Entry> e = nextEntry(text, pos);
        if (!e) continue;
        if (e->main == "LanguageEncoding") {
            encoding = std::string(trim(e->value));
        } else if (e->main == "OpenGroup") {
            const std::string_view v = trim(e->value);
            const std::size_t slash = v.find('/');
            // "*OpenGroup: General/Main" gives keyword General and text Main; without a slash both
            // come from the whole value, and an empty text falls back to the keyword.
            groupKeyword = std::string(trim(v.substr(0, slash)));
            group = unescapeHex(slash == std::string_view::npos ? v : trim(v.substr(slash + 1)));
            if (group.empty()) group = groupKeyword;
        } else if (e->main == "CloseGroup") {
            group.clear();
            groupKeyword.clear();
        } else if (e->main == "OpenUI" || e->main == "JCLOpenUI") {
            std::string_view keyword = e->option;
            // OpenUI names its option with a leading '*' ("*OpenUI *InputSlot/Paper Source:
            // PickOne"); an entry with nothing after the '*' is skipped.
            if (!keyword.empty() && keyword.front() == '*') keyword.remove_prefix(1);
            if (keyword.empty()) continue;
            const auto [at, added] = optionAt.try_emplace(std::string(keyword), options.size());
            if (added) {
                options.emplace_back();
                options.back().keyword = std::string(keyword);
            }
            const auto it = options.begin() + static_cast<std::ptrdiff_t>(at->second);
            it->text = unescapeHex(e->translation);
            it->group = group;
            it->groupKeyword = groupKeyword;
            const std::string_view ui = trim(e->value);
            // Any UI type other than Boolean or PickMany, unknown ones included, is read as
            // PickOne.
            it->ui = ui == "Boolean"    ? PpdOption::Ui::Boolean
                     : ui == "PickMany" ? PpdOption::Ui::PickMany
                                        : PpdOption::Ui::PickOne;
        } else if (e->main == "UIConstraints") {
            PpdConstraint c;
            int named = 0;
            bool good = true;
            // Each "*Word" starts the next option and a bare word sets that option's choice, once.
            // "*Duplex *ManualFeed True" gives an empty choice1 (any chosen value) and choice2
            // True. A bare word before any option, a second bare word, or a third option spoils
            // the entry, and only entries with exactly two options are kept.
            for (std::string_view w : words(e->value)) {
                if (w.front() == '*' && w.size() > 1) {
                    if (++named > 2) good = false;
                    (named == 1 ? c.option1 : c.option2) = std::string(w.substr(1));
                } else if (named == 0 || !(named == 1 ? c.choice1 : c.choice2).empty()) {
                    good = false;
                } else {
                    (named == 1 ? c.choice1 : c.choice2) = std::string(w);
                }
            }
            if (good && named == 2) constraints.push_back(std::move(c));
        } else if (e->main.size() > 7 && e->main.substr(0, 7) == "Default" && e->option.empty()) {
            const auto w = words(e->value);
            if (!w.empty()) defaults[std::string(e->main.substr(7))] = std::string(w.front());
        } else if (const std::size_t dot = e->main.find('.');
                   dot != std::string_view::npos && !language.empty() && !e->option.empty()) {
            const std::string_view tag = e->main.substr(0, dot), of = e->main.substr(dot + 1);
            // With language "ja": tag "ja" ranks 1, "ja_JP" ranks 2, "jax" or "en" 0 and is
            // skipped. "*ja.Translation InputSlot/...:" keys ("", "InputSlot"); "*ja_JP.InputSlot
            // Upper/...:" keys ("InputSlot", "Upper").
            const int rank = tag == language ? 1
                             : tag.size() > language.size() + 1 &&
                                     tag.substr(0, language.size()) == language &&
                                     tag[language.size()] == '_'
                                 ? 2
                                 : 0;
            if (rank == 0 || of.empty() || e->translation.empty()) continue;
            auto& t = translated[{of == "Translation" ? std::string() : std::string(of),
                                  std::string(e->option)}];
            // A higher rank replaces a lower one in any order; of equal rank the later entry wins.
            if (rank >= t.first) t = {rank, unescapeHex(e->translation)};
        } else if (!e->option.empty() && e->main.find('.') == std::string_view::npos &&
                   e->main.front() != '?') {
            choices[std::string(e->main)].push_back(
                {std::string(e->main), std::string(e->option), unescapeHex(e->translation)});
        }
    }

    // Decoding waits until here so the LanguageEncoding entry may stand anywhere in the file.
    const Encoding enc = encodingOf(encoding);
    // Text that cannot be decoded, or decodes empty, falls back to the keyword.
    auto readable = [enc](const std::string& raw, std::string_view keyword) {
        std::optional<std::string> t = toUtf8(raw, enc);
        return t && !t->empty() ? *t : std::string(keyword);
    };
    // A translation of the file's own into `language`, where it has one that can be read.
    auto translation = [&translated, enc](const std::string& of, const std::string& keyword,
                                          std::string& text) {
        const auto it = translated.find({of, keyword});
        if (it == translated.end()) return;
        const std::string& raw = it->second.second;
        // A translation already valid as UTF-8 is taken as is, even under another declared
        // encoding; otherwise it is decoded, and an unreadable or empty one leaves the text
        // untouched.
        std::optional<std::string> t = validUtf8(raw) ? std::optional(raw) : toUtf8(raw, enc);
        if (t && !t->empty()) text = std::move(*t);
    };
    PpdOptions out;
    for (const RawOption& raw : options) {
        PpdOption o;
        o.keyword = raw.keyword;
        o.text = readable(raw.text, raw.keyword);
        if (!raw.group.empty()) o.group = readable(raw.group, raw.groupKeyword);
        if (!translated.empty()) {
            translation({}, raw.keyword, o.text);
            if (!raw.group.empty()) translation({}, raw.groupKeyword, o.group);
        }
        o.groupKeyword = raw.groupKeyword;
        o.ui = raw.ui;
        if (const auto of = choices.find(raw.keyword); of != choices.end()) {
            // The first choice of a keyword wins and later duplicates are skipped; the set holds
            // views into the choice strings, which outlive this loop.
            std::unordered_set<std::string_view> known;
            for (const RawChoice& c : of->second)
                if (known.insert(c.keyword).second) {
                    o.choices.push_back({c.keyword, readable(c.text, c.keyword)});
                    if (!translated.empty())
                        translation(raw.keyword, c.keyword, o.choices.back().text);
                }
        }
        // Options without any choice, such as an OpenUI with no choice entries, are dropped.
        if (o.choices.empty()) continue;
        // The default is copied as written, whether or not a choice has that keyword.
        if (auto d = defaults.find(raw.keyword); d != defaults.end()) o.defaultChoice = d->second;
        out.options.push_back(std::move(o));
    }
    // Constraints are kept even when they name options dropped above.
    out.constraints = std::move(constraints);
    return out;
}

std::vector<std::pair<std::string, std::string>> conflictingChoices(
    const PpdOptions& ppd, const std::map<std::string, std::string>& chosen) {
    // Keyed by views into ppd's keywords and pointing at its default strings, so it is valid only
    // while ppd lives; try_emplace keeps the first option of a repeated keyword.
    std::unordered_map<std::string_view, const std::string*> defaults;
    defaults.reserve(ppd.options.size());
    for (const PpdOption& o : ppd.options) defaults.try_emplace(o.keyword, &o.defaultChoice);
    // A chosen value overrides the default; an option neither chosen nor in ppd has no value and
    // matches nothing.
    auto choiceOf = [&](const std::string& option) -> std::optional<std::string> {
        if (auto it = chosen.find(option); it != chosen.end()) return it->second;
        if (auto it = defaults.find(option); it != defaults.end()) return *it->second;
        return std::nullopt;
    };
    auto matches = [](const std::optional<std::string>& value, const std::string& choice) {
        if (!value) return false;
        return choice.empty() ? !isNotChosen(*value) : *value == choice;
    };
    std::vector<std::pair<std::string, std::string>> out;
    std::set<std::pair<std::string, std::string>> seen;
    auto add = [&out, &seen](const std::string& option, const std::string& value) {
        std::pair<std::string, std::string> p{option, value};
        if (seen.insert(p).second) out.push_back(std::move(p));
    };
    // With "*Duplex *InputSlot Envelope", Duplex chosen as DuplexNoTumble and InputSlot defaulting
    // to Envelope, both pairs are reported; Duplex chosen as None matches nothing. Each pair is
    // listed once, in the order first found.
    for (const PpdConstraint& c : ppd.constraints) {
        const auto v1 = choiceOf(c.option1);
        const auto v2 = choiceOf(c.option2);
        if (matches(v1, c.choice1) && matches(v2, c.choice2)) {
            add(c.option1, *v1);
            add(c.option2, *v2);
        }
    }
    return out;
}

// current_ starts from each option's default, then every chosen value, options not in ppd
// included, overrides. naming_ lists per option the constraints naming it (once when a constraint
// names it twice); marks_ counts the forbidding constraints per option and forbidding_ counts them
// all.
PpdConflicts::PpdConflicts(const PpdOptions& ppd, const std::map<std::string, std::string>& chosen)
    : ppd_(ppd), forbidding_by_(ppd.constraints.size(), false) {
    for (const PpdOption& o : ppd.options) current_.try_emplace(o.keyword, o.defaultChoice);
    for (const auto& [option, choice] : chosen) current_[option] = choice;
    for (std::size_t i = 0; i < ppd.constraints.size(); ++i) {
        const PpdConstraint& c = ppd.constraints[i];
        naming_[c.option1].push_back(i);
        if (c.option2 != c.option1) naming_[c.option2].push_back(i);
        if (forbids(c)) {
            forbidding_by_[i] = true;
            ++forbidding_;
            ++marks_[c.option1];
            if (c.option2 != c.option1) ++marks_[c.option2];
        }
    }
}

// An option with no current value matches nothing; otherwise an empty choice needs any value not
// counted as not chosen.
bool PpdConflicts::forbids(const PpdConstraint& c) const {
    auto matches = [this](const std::string& option, const std::string& choice) {
        const auto it = current_.find(option);
        if (it == current_.end()) return false;
        return choice.empty() ? !isNotChosen(it->second) : it->second == choice;
    };
    return matches(c.option1, c.choice1) && matches(c.option2, c.choice2);
}

std::vector<std::string> PpdConflicts::choose(const std::string& option,
                                              const std::string& choice) {
    current_[option] = choice;
    std::vector<std::string> changed;
    auto mark = [this, &changed](const std::string& o, int by) {
        int& m = marks_[o];
        const bool was = m > 0;
        m += by;
        // Reported only when an option crosses between zero and above zero: if A and B are both at
        // 1 and their one constraint stops forbidding, both reach 0 and are listed; an option
        // still held at 1 by another constraint is not.
        if (was != (m > 0) && std::find(changed.begin(), changed.end(), o) == changed.end())
            changed.push_back(o);
    };
    const auto named = naming_.find(option);
    // An option no constraint names changes nothing else; its value is still stored above and the
    // list is empty.
    if (named == naming_.end()) return changed;
    for (const std::size_t i : named->second) {
        const PpdConstraint& c = ppd_.constraints[i];
        const bool now = forbids(c);
        // Skipping unchanged constraints keeps each count equal to the constraints forbidding now.
        if (now == forbidding_by_[i]) continue;
        forbidding_by_[i] = now;
        const int by = now ? 1 : -1;
        forbidding_ += by;
        mark(c.option1, by);
        if (c.option2 != c.option1) mark(c.option2, by);
    }
    return changed;
}

bool PpdConflicts::inConflict(const std::string& option) const {
    const auto it = marks_.find(option);
    return it != marks_.end() && it->second > 0;
}

}  // namespace ravelo::print
