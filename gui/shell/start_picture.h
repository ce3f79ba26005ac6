#pragma once
// The start picture's pixels as drawn at build time (tools/start_picture_gen.cpp writes them as
// runs of equal pixels: a count, then the 0xAARRGGBB value).
#include <cstddef>
#include <cstdint>

namespace ravelo::gui::start_picture {

extern const int kWidth;
extern const int kHeight;
extern const std::uint32_t kRuns[];
extern const std::size_t kRunWords;

}  // namespace ravelo::gui::start_picture
