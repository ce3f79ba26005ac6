// Reading a PPD file's options on arbitrary text: no crash, every option read has a keyword, a
// text and choices, every text is well-formed UTF-8, and the conflicting choices are each named
// once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "core/print/ppd_options.h"

using namespace ravelo;
using namespace ravelo::print;

namespace {

// A non-empty, well-formed UTF-8 text.
bool utf8(const std::string& s) {
    if (s.empty()) return false;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80                ? 0
                              : c >= 0xC2 && c < 0xE0 ? 1
                              : c >= 0xE0 && c < 0xF0 ? 2
                              : c >= 0xF0 && c < 0xF5 ? 3
                                                      : 4;
        if (n == 4 || i + n >= s.size()) return false;
        for (std::size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PpdOptions ppd = readPpdOptions(text);
    std::map<std::string, std::string> chosen;
    for (const PpdOption& o : ppd.options) {
        if (o.keyword.empty() || o.choices.empty() || !utf8(o.text)) std::abort();
        for (const PpdChoice& c : o.choices)
            if (c.keyword.empty() || !utf8(c.text)) std::abort();
        chosen[o.keyword] = o.choices.back().keyword;
    }
    for (const auto& pick : {std::map<std::string, std::string>{}, chosen}) {
        const auto conflicts = conflictingChoices(ppd, pick);
        for (std::size_t i = 0; i < conflicts.size(); ++i)
            if (std::count(conflicts.begin(), conflicts.end(), conflicts[i]) != 1) std::abort();
    }
    return 0;
}
