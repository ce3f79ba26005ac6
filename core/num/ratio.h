#pragma once
// An exact ratio of two integers, for a share that must give back the whole it was taken from.
#include <cstdint>

namespace ravelo {

// num / den; den is above 0.
struct Ratio {
    std::int64_t num = 0;
    std::int64_t den = 1;
    bool operator==(const Ratio&) const = default;
};

}  // namespace ravelo
