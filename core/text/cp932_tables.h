#pragma once
// The CP932 tables, generated at build time from the system's converter (glibc iconv "CP932") by
// tools/cp932_tables_gen.cpp; a test compares them with the converter over the whole code space.
#include <cstdint>

namespace ravelo::cp932_tables {

inline constexpr std::uint16_t kNone = 0xFFFF;  // no form / not CP932 (no lead byte 0xFF exists)
inline constexpr std::uint16_t kLead =
    0xFFFE;  // in kDecode1: the byte starts a double-byte character

// The CP932 form of each BMP character: a value up to 0xFF is one byte, a larger one lead << 8 |
// trail; kNone when the character has no form.
extern const std::uint16_t kEncode[0x10000];
// The character of each single byte, kLead or kNone.
extern const std::uint16_t kDecode1[0x100];
// The character of lead byte L (0x80..0xFF) and trail byte T at (L - 0x80) * 0x100 + T; kNone when
// the pair is not CP932.
extern const std::uint16_t kDecode2[0x8000];

}  // namespace ravelo::cp932_tables
