/*
 * Recognises a metafile picture from its leading bytes and reads its size in 0.01 mm.
 * readMetafileHeader tries the enhanced header, then the placeable one, then the plain one, and
 * returns the first that matches. The little-endian readers take fixed offsets and leave the
 * length check to the caller.
 */
#include "core/edit/metafile_header.h"

#include <cstdlib>

namespace ravelo {

namespace {

// Little-endian: the byte at `at` is the lowest. There is no bounds check; every caller checks the
// size first.
std::uint32_t u32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
// The same four bytes read as signed, so frame coordinates may be negative.
std::int32_t i32(std::string_view b, std::size_t at) {
    return static_cast<std::int32_t>(u32(b, at));
}
std::uint16_t u16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}
std::int16_t i16(std::string_view b, std::size_t at) {
    return static_cast<std::int16_t>(u16(b, at));
}

constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;

}  // namespace

std::optional<MetafileHeader> readMetafileHeader(std::string_view b) {
    MetafileHeader h;
    // The 88-byte minimum covers every offset read in this branch.
    if (b.size() >= 88 && u32(b, 0) == kEmrHeader && u32(b, 40) == kEmfSignature) {
        h.kind = MetafileKind::Enhanced;
        // rclFrame (left, top, right, bottom) in 0.01 mm at offset 24.
        h.widthHiMetric = std::abs(i32(b, 32) - i32(b, 24));
        h.heightHiMetric = std::abs(i32(b, 36) - i32(b, 28));
        return h;
    }
    // Bounding box coordinates are 16-bit values at offsets 6 to 12, with the units per inch at
    // 14.
    if (b.size() >= 22 + 18 && u32(b, 0) == kPlaceableKey) {
        const int unitsPerInch = u16(b, 14);
        // Zero units per inch would divide by zero below, so such bytes are taken as no metafile.
        if (unitsPerInch == 0) return std::nullopt;
        h.kind = MetafileKind::Placeable;
        const long w = std::abs(i16(b, 10) - i16(b, 6));
        const long hgt = std::abs(i16(b, 12) - i16(b, 8));
        // Units scaled to 0.01 mm: a box 1440 wide at 1440 units per inch gives 1440 * 2540 / 1440
        // = 2540.
        h.widthHiMetric = static_cast<std::int32_t>(w * 2540 / unitsPerInch);
        h.heightHiMetric = static_cast<std::int32_t>(hgt * 2540 / unitsPerInch);
        return h;
    }
    // A plain metafile header: type 1 (memory) or 2 (disk), header size 9 words, version 0x100
    // or 0x300.
    if (b.size() >= 18) {
        // The plain header gives no size, so width and height stay 0.
        const std::uint16_t type = u16(b, 0), size = u16(b, 2), version = u16(b, 4);
        if ((type == 1 || type == 2) && size == 9 && (version == 0x100 || version == 0x300)) {
            h.kind = MetafileKind::Plain;
            return h;
        }
    }
    return std::nullopt;
}

}  // namespace ravelo
