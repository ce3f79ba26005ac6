// Number reading and code-page functions on arbitrary input: no crash, and the width, cut and
// copy functions agree with the converted bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/num/currency.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/text/cp932.h"

using namespace ravelo;

// Each reader is run on the same bytes; any disagreement calls abort, so a crash or abort marks
// the input as failing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    (void)leadingInt(text);
    (void)leadingFloat(text);
    (void)catalogueCode(text);
    if (auto v = strictFloat(text)) (void)formatGeneral(*v);
    (void)strictInt(text);
    if (auto c = Currency::parse(text)) {
        // A parsed amount printed and parsed again must keep its raw value; the second parse is
        // used unchecked, so a failed reparse fails too.
        if (Currency::parse(c->toString())->raw() != c->raw()) std::abort();
    }

    (void)fromCp932(text);
    const std::size_t width = cp932Width(text);
    // When conversion succeeds, its byte count must equal the width counted without converting.
    if (const auto cp = toCp932(text); cp && cp->size() != width) std::abort();

    // The first byte sets a width limit of 0 to 15, e.g. byte 35 gives 3.
    const std::size_t n = size > 0 ? data[0] % 16 : 0;
    const std::string cut = cutToWidth(text, n);
    // The cut must be a prefix of the text that fits in n.
    if (cut.size() > text.size() || text.substr(0, cut.size()) != cut || cp932Width(cut) > n)
        std::abort();
    const std::string copy = byteCopy(text, n / 2, n);
    if (cp932Width(copy) > n) std::abort();
    const std::size_t half = size / 2;
    // The second half is searched for in the first half, and the position found must lie within
    // that half's width.
    const std::size_t pos = bytePos(text.substr(half), text.substr(0, half));
    if (pos > cp932Width(text.substr(0, half))) std::abort();
    if (padLeftToWidth(text, n).size() < text.size()) std::abort();
    return 0;
}
