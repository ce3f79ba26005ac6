/*
 * Builds little-endian byte buffers by hand and checks that readMetafileHeader recognises the
 * enhanced, placeable and plain kinds, turns their bounds into hi-metric sizes, and returns
 * nothing for a zero unit count or unrecognised bytes.
 */
#include "core/edit/metafile_header.h"

#include <gtest/gtest.h>

#include <string>

namespace ravelo {
namespace {

// Writes v lowest byte first at b[at]; b must already hold at + 4 bytes, since indexing does not
// grow the string.
void put32(std::string& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put16(std::string& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

TEST(MetafileHeader, EnhancedFrameGivesTheSize) {
    std::string b(108, '\0');
    put32(b, 0, 1);
    put32(b, 24, 100);   // frame left
    put32(b, 28, 200);   // top
    put32(b, 32, 5100);  // right
    put32(b, 36, 2700);  // bottom
    put32(b, 40, 0x464D4520);
    const auto h = readMetafileHeader(b);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->kind, MetafileKind::Enhanced);
    // The size is right minus left and bottom minus top: 5100 - 100 = 5000 and 2700 - 200 = 2500.
    EXPECT_EQ(h->widthHiMetric, 5000);
    EXPECT_EQ(h->heightHiMetric, 2500);
}

TEST(MetafileHeader, PlaceableBoxInItsUnitsPerInch) {
    std::string b(40, '\0');
    put32(b, 0, 0x9AC6CDD7);
    put16(b, 10, 1440);  // right
    put16(b, 12, 720);   // bottom
    put16(b, 14, 1440);  // units per inch
    const auto h = readMetafileHeader(b);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->kind, MetafileKind::Placeable);
    // Hi-metric is hundredths of a millimetre: 1440 units at 1440 per inch is one inch, 2540; 720
    // units is half an inch, 1270.
    EXPECT_EQ(h->widthHiMetric, 2540);
    EXPECT_EQ(h->heightHiMetric, 1270);
    put16(b, 14, 0);  // a zero unit would divide by zero: not a picture
    EXPECT_FALSE(readMetafileHeader(b));
}

TEST(MetafileHeader, PlainHeaderAndOtherBytes) {
    std::string b(18, '\0');
    put16(b, 0, 2);
    put16(b, 2, 9);
    put16(b, 4, 0x300);
    ASSERT_TRUE(readMetafileHeader(b));
    EXPECT_EQ(readMetafileHeader(b)->kind, MetafileKind::Plain);
    EXPECT_FALSE(readMetafileHeader("BM\x36\x00"));
    EXPECT_FALSE(readMetafileHeader(""));
    EXPECT_FALSE(readMetafileHeader(std::string(87, '\x01')));
}

}  // namespace
}  // namespace ravelo
