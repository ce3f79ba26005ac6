#include "core/num/rounding.h"

#include <cmath>
#include <limits>

namespace ravelo {

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
// 2^63 exactly; every long double below it in magnitude converts without overflow.
constexpr long double kTwo63 = 9223372036854775808.0L;

// x must already be a whole number (or NaN / infinite).
std::int64_t saturate(long double x) {
    if (std::isnan(x)) return 0;
    if (x >= kTwo63) return kMax;
    if (x < -kTwo63) return kMin;
    return static_cast<std::int64_t>(x);
}

}  // namespace

long double roundHalfEvenExt(long double x) {
    if (!std::isfinite(x)) return x;
    // Decided on the exact fraction, so the result does not depend on the FPU rounding mode.
    long double t = std::trunc(x);
    long double frac = std::fabs(x - t);  // exact
    if (frac > 0.5L || (frac == 0.5L && std::fmod(t, 2.0L) != 0.0L)) t += x < 0.0L ? -1.0L : 1.0L;
    return t;
}

std::int64_t roundHalfEven(long double x) {
    return saturate(roundHalfEvenExt(x));
}

std::int64_t ceilInt(long double x) {
    return saturate(std::ceil(x));
}
std::int64_t floorInt(long double x) {
    return saturate(std::floor(x));
}
std::int64_t truncInt(long double x) {
    return saturate(std::trunc(x));
}

long double roundToDecimals(long double x, int decimals) {
    if (!std::isfinite(x)) return x;
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    long double scale = 1.0L;
    for (int i = 0; i < decimals; ++i) scale *= 10.0L;
    long double scaled = x * scale;
    if (std::fabs(scaled) >= kTwo63) return x;  // already far beyond the decimals asked for
    long double r = static_cast<long double>(roundHalfEven(scaled)) / scale;
    return r == 0.0L ? 0.0L : r;
}

long double power(long double x, long double e) {
    if (x < 0.0L && e != std::trunc(e)) return 0.0L;
    long double r = std::pow(x, e);
    return std::isfinite(r) ? r : 0.0L;
}

long double sq(long double x) {
    return std::sqrt(x < 0.0L ? 0.0L : x);
}

}  // namespace ravelo
