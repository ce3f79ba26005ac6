#pragma once
// The start picture's pixels as drawn at build time (tools/start_picture_gen.cpp writes them): row
// by row, each pixel a 0xAARRGGBB value.
#include <cstdint>

namespace ravelo::gui::start_picture {

extern const int kWidth;
extern const int kHeight;
extern const std::uint32_t kPixels[];

}  // namespace ravelo::gui::start_picture
