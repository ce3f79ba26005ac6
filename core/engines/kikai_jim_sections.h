#pragma once
// The sections of the office mechanical breakdown that differ from the housing ones. The run
// (uchi_kikai_jim.cpp) calls, in this order:
//
//   KyuhaiGroup: KikaiJimKyusui (230, then the housing 220 with two unions), KikaiJimKyuto (240),
//                KikaiJimEisei (250), KikaiJimHaisui (280, then the housing 270),
//                the housing KikaiGas without its SuryoGas3 16..19 groups (290),
//                the housing KikaiONai (310) and KikaiRen (320)
//   KuchoGroup:  KikaiJimReidanbo (410), KikaiJimKanki (420)
//
// Each section makes its own switch test and writes its rows from the heading to its page fill;
// the blocks of two sections make the progress step between them (10, 40) and the run the steps
// after them.
#include "core/engines/kikai_section_rows.h"
#include "core/engines/kikai_sections.h"

namespace ravelo {

void KikaiJimKyusui(KikaiRun& run);    // 230 and 220, switch CkKyusui; progress 1 between them
void KikaiJimKyuto(KikaiRun& run);     // 240
void KikaiJimEisei(KikaiRun& run);     // 250
void KikaiJimHaisui(KikaiRun& run);    // 280 and 270, switch CkHaisui; progress 4 between them
void KikaiJimReidanbo(KikaiRun& run);  // 410
void KikaiJimKanki(KikaiRun& run);     // 420 (no page fill)

namespace kikai_jim_rows {

// Fitting labour of the catalogue equipment of a group (681, form b): when NinSub > 0, priced
// Ceil10(NinTan660 x NinSub) with the product taken as a double first, as the housing run does.
inline void catalogueLabour(KikaiRun& run) {
    UchiBuilder& b = run.b;
    if (b.NinSub <= 0) return;
    const double raw = static_cast<double>(static_cast<long double>(run.ninTan660()) *
                                           static_cast<long double>(b.NinSub));
    b.subLabourRow(681, static_cast<long double>(Ceil10(raw)), b.NinSub, kZaiNamed);
}

// Fitting labour of equipment rows (681, form a): NinTan660 x NinSection, not rounded.
inline void equipmentLabour(KikaiRun& run) {
    UchiBuilder& b = run.b;
    const long double amount =
        static_cast<long double>(run.ninTan660()) * static_cast<long double>(b.NinSection);
    b.subLabourRow(681, amount, b.NinSection, kZaiPriced);
}

// Length rows of a run of codes whose column is code - offset: Round(cell x P593), class set
// before the first test, KinBaseA from 0.
inline void lengthRun(KikaiRun& run, int cls, int row, std::int32_t first, std::int32_t last,
                      int offset) {
    UchiBuilder& b = run.b;
    b.setClass(cls);
    b.KinBaseA = 0;
    for (std::int32_t code = first; code <= last; ++code) {
        const std::int32_t cell = run.S(row, code - offset);
        if (cell > 0) kikai_rows::material(b, code, b.len(cell), kikai_rows::SBAN);
    }
}

// Counted rows (su = the cell, no length factor) of a run of codes whose column is code - offset.
inline void countRun(KikaiRun& run, int row, std::int32_t first, std::int32_t last, int offset) {
    for (std::int32_t code = first; code <= last; ++code) {
        const std::int32_t cell = run.S(row, code - offset);
        if (cell > 0) kikai_rows::material(run.b, code, kikai_rows::whole(cell), kikai_rows::SBN);
    }
}

// Lump sum over price codes with their quantities, at class 16; written when `write`.
inline void lumpSum(UchiBuilder& b, std::int32_t rowCode,
                    std::initializer_list<std::pair<std::int32_t, std::int64_t>> items,
                    bool whenPositive) {
    b.setClass(16);
    long double sum = 0;
    for (auto [code, q] : items)
        sum += static_cast<long double>(b.priceOf(code)) * static_cast<long double>(q);
    if (!whenPositive || sum > 0) b.lumpSumRow(rowCode, sum);
}

}  // namespace kikai_jim_rows

}  // namespace ravelo
