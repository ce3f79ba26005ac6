#pragma once
// Small row helpers shared by the sections of the mechanical breakdowns; the electrical sections
// build on them too.
#include <cstdint>
#include <initializer_list>

#include "core/engines/kikai_sections.h"
#include "core/engines/uchi_frame.h"
#include "core/num/rounding.h"

namespace ravelo::kikai_rows {

// The run sums a row adds to: S KinSection, B KinBaseB, A KinBaseA, N NinSection, U NinSub.
constexpr unsigned SBAN =
    UchiBuilder::sumS | UchiBuilder::sumB | UchiBuilder::sumA | UchiBuilder::sumN;
constexpr unsigned SBN = UchiBuilder::sumS | UchiBuilder::sumB | UchiBuilder::sumN;
constexpr unsigned SBU = UchiBuilder::sumS | UchiBuilder::sumB | UchiBuilder::sumU;
constexpr unsigned SB = UchiBuilder::sumS | UchiBuilder::sumB;
constexpr unsigned SN = UchiBuilder::sumS | UchiBuilder::sumN;
constexpr unsigned SOnly = UchiBuilder::sumS;

inline Currency whole(std::int64_t n) {
    return Currency::fromInt(n);
}

// A length or count as a quantity rounded up after the length factor: Ceil(x x UchiParam 593).
inline Currency ceilLen(const UchiBuilder& b, std::int64_t x) {
    return Currency::fromInt(ceilSettled(static_cast<long double>(x) * b.prices.param(593)));
}

// Section start with the base and man-day sums started afresh (KinBaseB, NinSection := 0). A
// single-part section writes a blank detail row after the heading; a section of parts writes the
// sub-heading of its first part there.
inline void start(UchiBuilder& b, int ohMokuCode, bool singlePart = true) {
    b.KinBaseB = 0;
    b.NinSection = 0;
    b.sectionStart(ohMokuCode);
    if (singlePart) b.blankRow();
}

// Material row with labour, added to `sums`.
inline void material(UchiBuilder& b, std::int32_t code, Currency su, unsigned sums) {
    b.addSums(b.materialRow(code, su), sums);
}

// Derived rows on the amount of the item group above them (KinBaseA), each added to KinSection
// and KinBaseB.
inline void derived(UchiBuilder& b, std::initializer_list<std::int32_t> codes) {
    for (std::int32_t c : codes) b.addSums(b.derivedRow(c), SB);
}
// The same, written only when the group above has an amount.
inline void derivedIfAmount(UchiBuilder& b, std::initializer_list<std::int32_t> codes) {
    if (b.KinBaseA > 0) derived(b, codes);
}

// Code by the bore of the hydrant riser (SuryoShoka column 0): up to 50 mm, up to 65 mm, other.
inline std::int32_t byRiserBore(std::int32_t v, std::int32_t upTo50, std::int32_t upTo65,
                                std::int32_t other) {
    if (v >= 0 && v <= 50) return upTo50;
    if (v >= 51 && v <= 65) return upTo65;
    return other;
}

// The closing percentage rows on the amount before the balance row (730, 740) and on the running
// section sum (760, 770).
inline void closingPercentages(UchiBuilder& b) {
    b.percentRow(730, b.KinBaseA);
    b.percentRow(740, b.KinBaseA);
    b.percentRow(760, b.KinSection.toLongDouble());
    b.percentRow(770, b.KinSection.toLongDouble());
}

}  // namespace ravelo::kikai_rows
