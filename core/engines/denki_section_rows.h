#pragma once
// The frame of the electrical breakdown sections, shared by the housing and the office runs:
// section start, item rows on quantity cells, composite rows, the fixed-amount, rate and per-count
// rows, the subsidiary labour rows of the equipment groups, the closing rows of a part (balance,
// blank, labour, 6620, 6630) and the end of a section (6640, 6641, blank, total, page fill).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "core/engines/kikai_section_rows.h"
#include "core/engines/uchi_denki.h"
#include "core/model/project.h"
#include "core/num/rounding.h"
#include "core/rules/electrical_cells.h"
#include "core/text/cp932.h"

namespace ravelo::denki_rows {

// Equipment rows: their man-days go to NinSub and are priced by a subsidiary labour row.
constexpr unsigned kEquipment = UchiBuilder::sumS | UchiBuilder::sumU;

// A quantity cell increased by n; a sum beyond the cell's range ends the run.
inline std::int32_t checkedAdd(std::int32_t cell, std::int64_t n) {
    return suryo::checked(static_cast<std::int64_t>(cell) + n);
}

// ---- item rows on quantity cells, each written only when its cell is above 0 -------------------
// Cable lengths: Ceil(cell x P6572).
inline void cableRow(DenkiRun& run, std::int32_t code, std::int32_t cell, unsigned sums) {
    if (cell > 0) kikai_rows::material(run.b, code, run.len72(cell), sums);
}
// Conduit and run lengths: Ceil(cell x P6573).
inline void conduitRow(DenkiRun& run, std::int32_t code, std::int32_t cell,
                       unsigned sums = kikai_rows::SBAN) {
    if (cell > 0) kikai_rows::material(run.b, code, run.len73(cell), sums);
}
// Counted items: su = the cell.
inline void countRow(UchiBuilder& b, std::int32_t code, std::int32_t cell, unsigned sums) {
    if (cell > 0) kikai_rows::material(b, code, kikai_rows::whole(cell), sums);
}

// Priced row without labour, added to KinSection and KinBaseB.
inline void noLabour(UchiBuilder& b, std::int32_t code, Currency su) {
    b.addSums(b.pricedRow(code, su), kikai_rows::SB);
}

// ---- composite rows --------------------------------------------------------------------------
// The components of a composite row, each with its count; a count of 0 or less is not looked up.
struct Component {
    std::int32_t code;
    std::int32_t n;
};
struct CompositeSum {
    Currency amount;     // sum of n x Round(ltan x Kakeritsu)
    double manDays = 0;  // sum of lbu x n, a Double added to component by component
};
// Prices the components with `fields` (ltan and lbu, and siyo where `each` reads it); `each` is
// called after every component look-up with its code and count.
inline CompositeSum sumComponents(
    UchiBuilder& b, std::initializer_list<Component> parts, unsigned fields,
    const std::function<void(std::int32_t code, std::int32_t n)>& each = {}) {
    CompositeSum s;
    for (const Component& c : parts) {
        if (c.n <= 0) continue;
        b.ZaiLookup(c.code, fields);
        s.amount = s.amount + Currency::fromInt(c.n) * b.buf.tan;
        s.manDays = s.manDays + b.buf.bu * static_cast<double>(c.n);
        if (each) each(c.code, c.n);
    }
    return s;
}
// The composite row itself: su 1, tan = kin = the amount, bu = nin = the man-days, 12 values,
// added to KinSection, KinBaseB and NinSection. mei, siyo and tai are the buffer's.
inline void compositeRow(UchiBuilder& b, std::int32_t code, const CompositeSum& s) {
    b.buf.su = kikai_rows::whole(1);
    b.buf.tan = s.amount;
    b.buf.kin = s.amount;
    b.buf.bu = s.manDays;
    b.buf.nin = b.buf.bu;
    b.appendRow(code, 12);
    b.addSums({s.amount, s.manDays}, kikai_rows::SBN);
}
// A caption row of one component: twelve blanks, the count and " 組 ････" as its name, the
// component's siyo and price; tai and su empty, 9 values, no sums.
inline void captionRow(UchiBuilder& b, std::int32_t code, std::int32_t n) {
    if (n <= 0) return;
    b.ZaiLookup(code, zSiyo | zLtan);
    b.buf.mei = std::string(12, ' ') + std::to_string(n) + " 組 ････";
    b.appendRow(code, 9, sTai | sSu);
}

// The branch circuits as one lump row 7261: "1P15A×<n>個 相当", tai "式", su 1, n times the
// circuit's price and labour; added to KinSection, KinBaseB and NinSection.
inline void branchCircuitRow(UchiBuilder& b, std::int32_t n) {
    b.ZaiLookup(7261, kZaiFull);
    b.buf.su = kikai_rows::whole(1);
    b.buf.tai = "式";
    b.buf.siyo = "1P15A×" + std::to_string(n) + "個 相当";
    b.buf.tan = Currency::fromInt(n) * b.buf.tan;
    b.buf.kin = b.buf.tan;
    b.buf.bu = static_cast<double>(static_cast<long double>(n) * b.buf.bu);
    b.buf.nin = b.buf.bu;
    b.appendRow(7261, 12);
    b.addSums({b.buf.kin, b.buf.nin}, kikai_rows::SBN);
}

// A light-fixture row from the catalogue, written when n > 0; a label replaces the catalogue's
// name. Added to KinSection, KinBaseB and NinSection; `countBase` also adds the quantity to
// KinBaseA (the dwelling part of the housing section counts its fixtures there).
inline void fixture(UchiBuilder& b, std::int32_t code, std::int32_t n, const char* unit,
                    const char* label, bool countBase = false) {
    if (n <= 0) return;
    const UchiBuilder::Added a = b.catalogueRow(code, kikai_rows::whole(n), unit);
    if (label) {
        b.buf.mei = label;
        b.rows().back()[4] = Value::text(cutToWidth(b.buf.mei, 30));
    }
    b.addSums(a, kikai_rows::SBN);
    if (countBase) b.KinBaseA += n;
}

// A run of fixtures with consecutive codes from consecutive cells of one row.
inline void fixtureRun(DenkiRun& run, std::int32_t first, std::int32_t last, int row, int firstCol,
                       const char* unit, const char* label, bool countBase = false) {
    for (std::int32_t code = first; code <= last; ++code)
        fixture(run.b, code, run.S(row, firstCol + (code - first)), unit, label, countBase);
}

// ---- rows priced on a rate or a parameter ----------------------------------------------------
// Percentage rows 6604 and 6606: Ceil10(KinBaseA x rate), only when KinBaseA > 0, no floor;
// added to KinSection and KinBaseB.
inline void basePercent(UchiBuilder& b, std::int32_t code) {
    if (!(b.KinBaseA > 0)) return;
    const long double amount = static_cast<long double>(
        Ceil10(static_cast<long double>(b.KinBaseA) * b.prices.param(code)));
    b.amountRow(code, amount);
    b.addSums({b.buf.kin, 0}, UchiBuilder::sumB);
}

// Group percentage row of the office sections, written when the group above has an amount
// (KinBaseA > 0): the rate is the master's lbu of the code, taken up to whole tens by the office
// rule (RateRounding::Currency). 10 values; added to KinSection and KinBaseB. `whenAmount` false
// writes it whatever KinBaseA holds (the service entrance tests its cells).
inline void groupRateRow(UchiBuilder& b, std::int32_t code, bool whenAmount = true) {
    if (whenAmount && !(b.KinBaseA > 0)) return;
    b.addSums(b.derivedRow(code, RateRounding::Currency), kikai_rows::SB);
}
inline void groupRateRows(UchiBuilder& b, std::initializer_list<std::int32_t> codes) {
    for (std::int32_t c : codes) groupRateRow(b, c);
}

// The rate row on the accessories of a group in a section both runs write: one row, written when
// the group has an amount, rounded by the run's rule (the housing derived row, the office group
// percentage row).
inline void accessoryRate(DenkiRun& run, std::int32_t code) {
    if (!(run.b.KinBaseA > 0)) return;
    run.b.addSums(
        run.b.derivedRow(code, run.office ? RateRounding::Currency : RateRounding::Extended),
        kikai_rows::SB);
}

// Fixed-amount rows 6634..6637: tan = the integer parameter, kin = su x tan; added to KinSection
// and KinBaseB.
inline void fixedAmount(UchiBuilder& b, std::int32_t code, std::int64_t su = 1) {
    b.ZaiLookup(code, kZaiNamed);
    const std::int64_t tan = static_cast<std::int64_t>(b.prices.param(code));
    b.buf.su = Currency::fromInt(su);
    b.buf.tan = Currency::fromInt(tan);
    b.buf.kin = Currency::fromInt(timesChecked(su, tan));
    b.appendRow(code, 10);
    b.addSums({b.buf.kin, 0}, kikai_rows::SB);
}

// Row 6620: Min1000(Round1000(Ceil(P6620 x count))); the section tests whether it is written.
inline void perCount(UchiBuilder& b, long double count) {
    b.amountRow(6620, static_cast<long double>(Min1000(Round1000(
                          static_cast<long double>(ceilSettled(b.prices.param(6620) * count))))));
}

// Row 6620 on a buried entrance length: P6620 x Ceil(length / 2 x 0.9), nearest thousand, at
// least 1000; added to KinSection.
inline void entranceLengthRow(UchiBuilder& b, std::int32_t length) {
    const std::int64_t n = ceilSettled(static_cast<long double>(length) / 2 * 0.9L);
    b.amountRow(6620, static_cast<long double>(Min1000(Round1000(b.prices.param(6620) * n))));
}

// The floor or OA-floor outlet device row of the office sections, 13 values, added to KinSection,
// KinBaseB and NinSection. A device `included` in the lighting-outlet section is written with
// "※電灯ｺﾝｾﾝﾄに含む" and no price or labour. When the OA-floor work ends with the delivery of the
// devices (OAHani 1 with the OA floor chosen) the row keeps its amount but carries no labour.
inline void outletDeviceRow(DenkiRun& run, std::int32_t code, Currency su, bool included) {
    UchiBuilder& b = run.b;
    const TDenkiRec& d = run.p.DenkiRec;
    b.ZaiLookup(code, kZaiFull);
    if (included) {
        b.buf.siyo = "※電灯ｺﾝｾﾝﾄに含む";
        b.buf.tan = Currency();
        b.buf.bu = 0.0;
    }
    b.buf.su = su;
    b.buf.kin = su * b.buf.tan;
    b.buf.biko.clear();
    if (d.OAHani == 1 && d.OAVis) {
        b.buf.bu = 0.0;
        b.buf.biko = "器具納品のみ";
    }
    b.buf.nin = static_cast<double>(su.toLongDouble() * static_cast<long double>(b.buf.bu));
    b.appendRow(code, 13);
    b.addSums({b.buf.kin, b.buf.nin}, kikai_rows::SBN);
}

// ---- subsidiary labour of the equipment groups (rkLabourSub 6622), when NinSub > 0 -----------
// The labour price NinTan6619 x NinSub is held as a currency amount (four decimals) before it is
// rounded up: NinSub is a binary sum of labour factors (0.1, 0.12, ...), so 16.8 man-days arrive
// as 16.800000000000004 and would otherwise be priced 10 yen (or 1000 yen) above 16.8 x the price.
inline long double equipmentLabourPrice(DenkiRun& run) {
    const UchiBuilder& b = run.b;
    return Currency::fromLongDouble(static_cast<long double>(run.ninTan6619()) *
                                    static_cast<long double>(b.NinSub))
        .toLongDouble();
}
// Whole thousands up, at least 1000 (reception and intercom equipment).
inline void equipmentLabour(DenkiRun& run) {
    UchiBuilder& b = run.b;
    if (!(b.NinSub > 0)) return;
    b.subLabourRow(6622, static_cast<long double>(Min1000(Ceil1000(equipmentLabourPrice(run)))),
                   b.NinSub, kZaiNamed);
}
// Rounded up to 10 yen, no floor (the alarm sections).
inline void alarmEquipmentLabour(DenkiRun& run) {
    UchiBuilder& b = run.b;
    if (!(b.NinSub > 0)) return;
    b.subLabourRow(6622, static_cast<long double>(Ceil10(equipmentLabourPrice(run))), b.NinSub,
                   kZaiNamed);
}

// ---- parts and the end of a section ----------------------------------------------------------
// A sub-heading of a two-part section: code 0 and the master name of 6480 (common part) or 6490
// (dwellings).
inline void denkiSubHeading(UchiBuilder& b, std::int32_t nameCode) {
    b.ZaiLookup(nameCode, zMei);
    b.appendRow(0, 5);
}

// The start of a two-part section: its heading, then the sub-heading 6480 of its common part.
inline void commonPart(UchiBuilder& b, int ohMokuCode) {
    kikai_rows::start(b, ohMokuCode, false);
    denkiSubHeading(b, 6480);
}

// The dwelling part of a two-part section: base and man-days start afresh (the section sum runs
// on), the buffer is cleared, a blank row and the sub-heading 6490.
inline void dwellingPart(UchiBuilder& b) {
    b.KinBaseB = 0;
    b.NinSection = 0;
    b.clearBuffer();
    b.blankRow();
    denkiSubHeading(b, 6490);
}

// The closing rows of a part: the balance row (6616, or 6617), a blank row, the labour row 6618,
// the section's own rows after it (`afterLabour`, such as 6620), and 6630 on the amount before
// the balance row.
inline void partClose(DenkiRun& run, const std::function<void()>& afterLabour = {},
                      std::int32_t balance = 6616) {
    UchiBuilder& b = run.b;
    b.balanceRow(balance);
    b.blankRow();
    // The labour amount is money like every other amount: a large building's labour beyond the
    // 32-bit range is priced, not refused.
    b.labourRow(6618, run.ninTan6618());
    if (afterLabour) afterLabour();
    b.percentRow(6630, b.KinBaseA);
}

// Section close: blank row, total, and (unless `pageFill` is false) the page fill.
inline void close(UchiBuilder& b, int ohMokuCode, bool pageFill = true) {
    b.blankRows(1);
    b.sectionTotal(ohMokuCode);
    if (pageFill) b.PageFill(b.knoBase + rkTotal);
}

// The end of a section: 6640 and 6641 on the section amount, then the close.
inline void sectionEnd(UchiBuilder& b, int ohMokuCode, bool pageFill = true) {
    b.percentRow(6640, b.KinSection.toLongDouble());
    b.percentRow(6641, b.KinSection.toLongDouble());
    close(b, ohMokuCode, pageFill);
}

// The 6.6 kV cable terminations of the service entrance follow the cable code: the first kind 20
// above a CVT cable (6751..6755) and 10 above an FP cable (6761..6765), the second kind 30 and 20
// above. Any other code is its own companion.
inline std::int32_t cableCompanion(std::int32_t cable, int kind) {
    if (cable >= 6751 && cable <= 6755) return cable + (kind == 1 ? 20 : 30);
    if (cable >= 6761 && cable <= 6765) return cable + (kind == 1 ? 10 : 20);
    return cable;
}

}  // namespace ravelo::denki_rows
