#pragma once
// Row groups written alike by the housing and the office mechanical breakdowns.
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "core/autoset/mech_rules.h"
#include "core/engines/kikai_section_rows.h"
#include "core/engines/kikai_sections.h"
#include "core/model/project.h"

namespace ravelo::kikai_shared {

// Fitting labour of the catalogue equipment of a group (681, form b): when NinSub > 0, priced
// Ceil10(NinTan660 x NinSub). Ceil10 settles the product first, so that the binary error of the
// man-day sum does not lift the price: 0.01 man-days at 15000 yen give 150 yen and not 160, and
// 54.00000000000001 at 22,000 yen give 1,188,000 and not 1,188,010.
inline void catalogueLabour(KikaiRun& run) {
    UchiBuilder& b = run.b;
    if (b.NinSub <= 0) return;
    const long double raw =
        static_cast<long double>(run.ninTan660()) * static_cast<long double>(b.NinSub);
    b.subLabourRow(681, static_cast<long double>(Ceil10(raw)), b.NinSub, kZaiNamed);
}

// Fitting labour of equipment rows (681, form a): NinTan660 x NinSection, not rounded.
inline void equipmentLabour(KikaiRun& run) {
    UchiBuilder& b = run.b;
    const long double amount =
        static_cast<long double>(run.ninTan660()) * static_cast<long double>(b.NinSection);
    b.subLabourRow(681, amount, b.NinSection, kZaiPriced);
}

// The supply pump's row (the code the take-off chose, SuryoTbl[3,18]) at the factor in force: where
// no model of the method's table fits, the method's "該当機種なし" item with the head and flow
// said.
inline void supplyPumpRow(KikaiRun& run, Currency su, unsigned sums) {
    UchiBuilder& b = run.b;
    const TKyuhai& k = run.p.KyuhaiRec;
    const std::int32_t code = run.S(SuryoKyusui2, 18);
    if (code != 0 && code == supplyPumpNoneCode(k.Hosiki))
        b.addSums(b.noModelRow(code, su, noSupplyPumpText(k.Hosiki, k.Yotei, k.Yosui)), sums);
    else
        b.addSums(b.materialRow(code, su), sums);
}

// The fire pump's row, likewise, with the head and flow of its selection.
inline void firePumpRow(KikaiRun& run, unsigned sums) {
    UchiBuilder& b = run.b;
    const TKyuhai& k = run.p.KyuhaiRec;
    const std::int32_t code = run.p.XPumpCode;
    const Currency one = kikai_rows::whole(1);
    if (code == kFirePumpNoneCode) {
        const int flow = k.XRyo >= 0 && k.XRyo < static_cast<int>(kFirePumpFlows.size())
                             ? kFirePumpFlows[static_cast<std::size_t>(k.XRyo)]
                             : 0;
        b.addSums(b.noModelRow(code, one, noFirePumpText(flow, k.XYotei)), sums);
    } else {
        b.addSums(b.materialRow(code, one), sums);
    }
}

// A catalogue set ("組") of count n, added to KinSection, KinBaseB and NinSub.
inline void catalogueSet(UchiBuilder& b, std::int32_t code, std::int32_t n) {
    if (n > 0) b.addSums(b.catalogueRow(code, kikai_rows::whole(n), "組"), kikai_rows::SBU);
}

// A pipe group over a run of codes whose column is code - offset: its class, KinBaseA from 0, one
// length row per positive cell, Round(cell x P593) or, with `roundUp`, Ceil(cell x P593); then its
// derived rows when it has an amount.
inline void lengthRun(KikaiRun& run, int cls, int row, std::int32_t first, std::int32_t last,
                      int offset, std::initializer_list<std::int32_t> derivedCodes, bool roundUp) {
    UchiBuilder& b = run.b;
    b.setClass(cls);
    b.KinBaseA = 0;
    for (std::int32_t code = first; code <= last; ++code) {
        const std::int32_t cell = run.S(row, code - offset);
        if (cell > 0)
            kikai_rows::material(b, code, roundUp ? kikai_rows::ceilLen(b, cell) : b.len(cell),
                                 kikai_rows::SBAN);
    }
    kikai_rows::derivedIfAmount(b, derivedCodes);
}

// The pipe group with the lengths rounded: Round(cell x P593).
inline void pipeRun(KikaiRun& run, int cls, int row, std::int32_t first, std::int32_t last,
                    int offset, std::initializer_list<std::int32_t> derivedCodes) {
    lengthRun(run, cls, row, first, last, offset, derivedCodes, false);
}

// The same with the lengths rounded up after the length factor: Ceil(cell x P593).
inline void ceilPipeRun(KikaiRun& run, int cls, int row, std::int32_t first, std::int32_t last,
                        int offset, std::initializer_list<std::int32_t> derivedCodes) {
    lengthRun(run, cls, row, first, last, offset, derivedCodes, true);
}

// Counted rows (su = the cell, no length factor) of a run of codes whose column is code - offset.
inline void countRun(KikaiRun& run, int row, std::int32_t first, std::int32_t last, int offset) {
    for (std::int32_t code = first; code <= last; ++code) {
        const std::int32_t cell = run.S(row, code - offset);
        if (cell > 0) kikai_rows::material(run.b, code, kikai_rows::whole(cell), kikai_rows::SBN);
    }
}

// Lump sum over price codes with their quantities, at class 16; written when the sum is positive
// or, without `whenPositive`, always.
inline void lumpSum(UchiBuilder& b, std::int32_t rowCode,
                    std::initializer_list<std::pair<std::int32_t, std::int64_t>> items,
                    bool whenPositive) {
    b.setClass(16);
    long double sum = 0;
    for (auto [code, q] : items)
        sum += static_cast<long double>(b.priceOf(code)) * static_cast<long double>(q);
    if (!whenPositive || sum > 0) b.lumpSumRow(rowCode, sum);
}

// Where the end of a section differs from the usual one: the fixtures section prices its labour
// percentage by 684, the water-supply section leaves two blank rows before its total, and the last
// section of the run has no page fill.
struct SectionEndRows {
    std::int32_t labourPercent = 690;
    int blanks = 1;
    bool pageFill = true;
};

// The end of a section from the 660 row on: labour, its percentage, the closing percentages, the
// blank rows, the section total and its page fill.
inline void sectionEnd(KikaiRun& run, int ohMokuCode, SectionEndRows rows = {}) {
    UchiBuilder& b = run.b;
    const long double labour = b.labourRow(660, run.ninTan660());
    b.labourPercentRow(rows.labourPercent, labour);
    kikai_rows::closingPercentages(b);
    b.blankRows(rows.blanks);
    b.sectionTotal(ohMokuCode);
    if (rows.pageFill) b.PageFill(b.knoBase + rkTotal);
}

// Section start of the air-conditioning group: sums, heading, the length factor back to 1.0 for
// the rest of the run, and the blank row under the heading; then the section's catalogue
// equipment group opens at its price class (NinSub := 0).
inline void kuchoStart(UchiBuilder& b, int code, int equipmentClass) {
    kikai_rows::start(b, code);
    b.prices.UchiParam[593] = 1.0L;
    b.setClass(equipmentClass);
    b.NinSub = 0;
}

// Duct insulation of the ventilation section as one lump sum (711) over the codes 5401..5408 with
// their quantities in SuryoKucho4 columns 10..17, written when it is positive.
inline void ductInsulation(KikaiRun& run) {
    UchiBuilder& b = run.b;
    b.setClass(16);
    long double sum = 0;
    for (std::int32_t code = 5401; code <= 5408; ++code)
        sum += static_cast<long double>(b.priceOf(code)) *
               static_cast<long double>(run.S(SuryoKucho4, code - 5391));
    if (sum > 0) b.lumpSumRow(711, sum);
}

// Ventilation (420) is written when SuryoKucho2 column 19 or 20 has a count.
inline bool kankiSwitch(const KikaiRun& run) {
    return run.S(SuryoKucho2, 19) > 0 || run.S(SuryoKucho2, 20) > 0;
}
// Ventilation (420), from the catalogue sets 9211..9214 to the section total: their fitting
// labour, the range hoods of the building works, the ducts (the housing's 5150 first, with
// `duct5150`) with their derived rows, the counted items 5181..5185, the balance row, the duct
// insulation and the end of the section. It is the last section of the run: no page fill.
void kankiTail(KikaiRun& run, bool duct5150);

// Hot water (240) is written when it is switched on and SuryoKyuto1 column 19 or 20 has a count.
inline bool kyutoSwitch(const KikaiRun& run) {
    return run.p.KyuhaiRec.CkKyuto && (run.S(SuryoKyuto1, 19) > 0 || run.S(SuryoKyuto1, 20) > 0);
}

// Hot water (240), from the heading to the blank row after the two catalogue equipment groups
// (classes 34 and 35, each with its fitting labour).
void kyutoHead(KikaiRun& run);
// Hot water (240), from the balance row to the page fill: the insulation lump sum (710) on
// SuryoKyuto2 columns 11 and 12, labour, percentages and the total.
void kyutoClose(KikaiRun& run);

// Drainage (280), from the heading on: the drainage pumps and their fitting labour (their man-days
// are priced by the 681 row only: the section labour row prices what follows), the pump discharge
// pipes, the vent piping and the 1260..1267 pipe group, each group with its derived rows.
void haisuiHead(KikaiRun& run);

}  // namespace ravelo::kikai_shared
