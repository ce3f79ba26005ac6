#pragma once
// The pictures of the default catalogues: a small framed glyph with the item's code.
#include <cstdint>
#include <vector>

namespace ravelo::datatool {

// A 64 x 48 picture in the Windows BMP format (8 bits per pixel, 4 palette colours) showing a
// frame, an equipment box and the code's digits; mechanical and electrical items differ in colour.
std::vector<std::uint8_t> drawCataloguePicture(std::int32_t code, bool electrical);

}  // namespace ravelo::datatool
