#pragma once
// Small row helpers shared by the sections of the housing electrical breakdown.
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/engines/kikai_section_rows.h"
#include "core/engines/uchi_denki.h"
#include "core/model/project.h"
#include "core/num/rounding.h"

namespace ravelo::denki_rows {

using namespace kikai_rows;

// A quantity cell increased by n; a sum beyond the cell's range raises std::overflow_error.
inline std::int32_t checkedAdd(std::int32_t cell, std::int64_t n) {
    const std::int64_t v = static_cast<std::int64_t>(cell) + n;
    if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
        throw std::overflow_error("数量が範囲を超えました: " + std::to_string(v));
    return static_cast<std::int32_t>(v);
}

// Section start: the electrical sections also start their base and man-day sums afresh.
// A single-part section writes a blank detail row after the heading.
inline void start(UchiBuilder& b, int ohMokuCode, bool singlePart = true) {
    b.KinBaseB = 0;
    b.NinSection = 0;
    b.sectionStart(ohMokuCode);
    if (singlePart) b.blankRow();
}

// Priced row without labour, added to KinSection and KinBaseB.
inline void noLabour(UchiBuilder& b, std::int32_t code, Currency su) { b.addSums(b.pricedRow(code, su), SB); }

// Percentage rows 6604 and 6606: Ceil10(KinBaseA x rate), only when KinBaseA > 0, no floor;
// added to KinSection and KinBaseB.
inline void basePercent(UchiBuilder& b, std::int32_t code) {
    if (!(b.KinBaseA > 0)) return;
    const long double amount =
        static_cast<long double>(Ceil10(static_cast<long double>(b.KinBaseA) * b.prices.param(code)));
    b.amountRow(code, amount);
    b.addSums({amount, 0}, UchiBuilder::sumB);
}

// Fixed-amount rows 6634..6637: tan = the integer parameter, kin = su x tan; added to KinSection
// and KinBaseB.
inline void fixedAmount(UchiBuilder& b, std::int32_t code, std::int64_t su = 1) {
    b.ZaiLookup(code, kZaiNamed);
    const std::int64_t tan = static_cast<std::int64_t>(b.prices.param(code));
    b.buf.su = Currency::fromInt(su);
    b.buf.tan = Currency::fromInt(tan);
    b.buf.kin = Currency::fromInt(su * tan);
    b.appendRow(code, 10);
    b.addSums({b.buf.kin.toLongDouble(), 0}, SB);
}

// Row 6620: Min1000(Round1000(Ceil(P6620 x count))); the section tests whether it is written.
inline void perCount(UchiBuilder& b, long double count) {
    b.amountRow(6620, static_cast<long double>(Min1000(Round1000(static_cast<long double>(
                          ceilInt(b.prices.param(6620) * count))))));
}

// A sub-heading of a two-part section: code 0 and the master name of 6480 (common part) or 6490
// (dwellings).
inline void denkiSubHeading(UchiBuilder& b, std::int32_t nameCode) {
    b.ZaiLookup(nameCode, zMei);
    b.appendRow(0, 5);
}

// Section close: blank row, total, page fill.
inline void close(UchiBuilder& b, int ohMokuCode) {
    b.blankRows(1);
    b.sectionTotal(ohMokuCode);
    b.PageFill(b.knoBase + rkTotal);
}

}  // namespace ravelo::denki_rows
