#include "core/files/fnv1a.h"

#include <cstdint>

namespace ravelo {

std::string fnv1a64Hex(std::string_view bytes) {
    constexpr std::uint64_t prime = 1099511628211ull;
    std::uint64_t h = 14695981039346656037ull;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    // Unrolled: a byte takes an xor and a product, no more than the loop's own counting.
#pragma GCC unroll 8
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * prime;
    static const char* hex = "0123456789abcdef";
    std::string s(16, '0');
    for (int k = 15; k >= 0; --k, h >>= 4) s[static_cast<std::size_t>(k)] = hex[h & 15];
    return s;
}

}  // namespace ravelo
