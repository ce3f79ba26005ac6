/*
 * Draws a catalogue picture into a 64 x 48 canvas of palette indices and encodes it as an
 * uncompressed 8-bit BMP with a four-colour palette. Canvas::fill and frame draw through set,
 * which drops pixels outside the canvas, so shapes and digits may run off the edge. The BMP is
 * built little-endian with put16 and put32: headers first, then the palette, then the canvas rows
 * bottom-up.
 */
#include "picture.h"

#include <array>
#include <string>

namespace ravelo::datatool {

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// These are palette indices, so their values must match the order of the palette entries written
// below.
enum Colour : std::uint8_t { cPaper = 0, cInk = 1, cAccent = 2, cPale = 3 };

// 3 x 5 digits, one row a number with bit 2 the left pixel.
constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7},  // 0
    {2, 6, 2, 2, 7},  // 1
    {7, 1, 7, 4, 7},  // 2
    {7, 1, 7, 1, 7},  // 3
    {5, 5, 7, 1, 1},  // 4
    {7, 4, 7, 1, 7},  // 5
    {7, 4, 7, 5, 7},  // 6
    {7, 1, 2, 2, 2},  // 7
    {7, 5, 7, 5, 7},  // 8
    {7, 5, 7, 1, 7},  // 9
}};

struct Canvas {
    // Zero-initialised, so every pixel starts as cPaper.
    std::array<std::uint8_t, kWidth * kHeight> px{};  // top row first
    void set(int x, int y, std::uint8_t c) {
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight)
            px[static_cast<std::size_t>(y * kWidth + x)] = c;
    }
    void fill(int x0, int y0, int x1, int y1, std::uint8_t c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) set(x, y, c);
    }
    void frame(int x0, int y0, int x1, int y1, std::uint8_t c) {
        for (int x = x0; x <= x1; ++x) {
            set(x, y0, c);
            set(x, y1, c);
        }
        for (int y = y0; y <= y1; ++y) {
            set(x0, y, c);
            set(x1, y, c);
        }
    }
};

void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> drawCataloguePicture(std::int32_t code, bool electrical) {
    Canvas c;
    c.fill(0, 0, kWidth - 1, kHeight - 1, cPaper);
    c.frame(0, 0, kWidth - 1, kHeight - 1, cInk);
    c.frame(1, 1, kWidth - 2, kHeight - 2, cInk);
    // The equipment box with a small panel line.
    c.fill(10, 6, 53, 26, cAccent);
    c.frame(10, 6, 53, 26, cInk);
    c.fill(14, 10, 49, 13, cPale);
    c.fill(28, 18, 35, 22, cPale);
    // The code, digits at twice their size.
    const std::string digits = std::to_string(code < 0 ? -code : code);
    const int n = static_cast<int>(digits.size());
    // Each digit is 3 columns doubled to 6 pixels, with 2 pixels between digits. Code 1234 gives 4
    // * 6 + 3 * 2 = 30, so x starts at (64 - 30) / 2 = 17.
    const int width = n * 6 + (n - 1) * 2;
    int x = (kWidth - width) / 2;
    const int y = 32;
    for (char ch : digits) {
        const auto& glyph = kDigits[static_cast<std::size_t>(ch - '0')];
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (glyph[static_cast<std::size_t>(row)] & (4 >> col))
                    c.fill(x + col * 2, y + row * 2, x + col * 2 + 1, y + row * 2 + 1, cInk);
        // Moves past one 6-pixel digit plus the 2-pixel gap.
        x += 8;
    }

    // BMP: file header, info header, 4 palette entries (blue, green, red, 0), rows bottom-up.
    const std::uint32_t paletteBytes = 4 * 4;
    // A 14-byte file header, a 40-byte info header and 16 palette bytes mean the pixels start at
    // byte 70.
    const std::uint32_t offset = 14 + 40 + paletteBytes;
    const std::uint32_t imageBytes = kWidth * kHeight;  // rows are a multiple of 4 bytes already
    std::vector<std::uint8_t> b;
    b.reserve(offset + imageBytes);
    b.push_back('B');
    b.push_back('M');
    put32(b, offset + imageBytes);
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, kWidth);
    // A positive height marks bottom-up rows, which is why the rows are written starting from the
    // last canvas row.
    put32(b, kHeight);
    put16(b, 1);
    put16(b, 8);
    put32(b, 0);
    put32(b, imageBytes);
    // 2835 pixels per metre, about 72 dots per inch, in both directions.
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 4);
    put32(b, 4);
    // The accent colour is held as blue, green, red bytes, the palette's byte order.
    const std::uint8_t accent[3] = {static_cast<std::uint8_t>(electrical ? 0x30 : 0xC0),
                                    static_cast<std::uint8_t>(electrical ? 0xA0 : 0x80),
                                    static_cast<std::uint8_t>(electrical ? 0xF0 : 0x40)};
    const std::uint8_t palette[4][3] = {
        {0xFF, 0xFF, 0xFF},                 // paper
        {0x60, 0x20, 0x10},                 // ink (dark navy)
        {accent[0], accent[1], accent[2]},  // accent
        {0xF4, 0xF0, 0xE8},                 // pale
    };
    for (const auto& p : palette) {
        b.push_back(p[0]);
        b.push_back(p[1]);
        b.push_back(p[2]);
        b.push_back(0);
    }
    for (int row = kHeight - 1; row >= 0; --row)
        for (int col = 0; col < kWidth; ++col)
            b.push_back(c.px[static_cast<std::size_t>(row * kWidth + col)]);
    return b;
}

}  // namespace ravelo::datatool
