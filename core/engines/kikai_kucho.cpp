// Housing mechanical breakdown: air conditioning (410) and ventilation (420).
#include "core/engines/kikai_section_rows.h"
#include "core/engines/kikai_sections.h"
#include "core/model/project.h"

namespace ravelo {

using namespace kikai_rows;

namespace {

// A catalogue set ("組") of count `n`, added to KinSection, KinBaseB and NinSub.
void catalogueSet(UchiBuilder& b, std::int32_t code, std::int32_t n) {
    if (n > 0) b.addSums(b.catalogueRow(code, whole(n), "組"), SBU);
}

// Fitting labour of the catalogue equipment, rounded up to 10 yen, when it has man-days. The
// amount is taken as a double before it is rounded up, so that 0.01 man-days at 15000 yen give
// 150 yen and not 160 (the product carries the binary error of 0.01).
void catalogueLabour(KikaiRun& run) {
    UchiBuilder& b = run.b;
    if (b.NinSub <= 0) return;
    const double raw = static_cast<double>(static_cast<long double>(run.ninTan660()) * static_cast<long double>(b.NinSub));
    const std::int64_t amount = Ceil10(raw);
    b.subLabourRow(681, static_cast<long double>(amount), b.NinSub, kZaiNamed);
}

// Section start of the group: sums, the length factor back to 1.0 for the rest of the run,
// heading and the blank row under it.
void start(UchiBuilder& b, int code) {
    b.KinBaseB = 0;
    b.NinSection = 0;
    b.sectionStart(code);
    b.prices.UchiParam[593] = 1.0L;
    b.blankRow();
}

// Closing rows from the 660 row on.
void labourAndPercentages(KikaiRun& run) {
    UchiBuilder& b = run.b;
    const long double labour = b.labourRow(660, run.ninTan660());
    b.labourPercentRow(690, labour);
    closingPercentages(b);
    b.blankRows(1);
}

// A range-hood fan that the building works supply: named, fitting labour only.
void rangeHood(UchiBuilder& b, std::int32_t code, const char* type, long double bu, std::int32_t n) {
    if (n <= 0) return;
    b.buf.mei = "ﾚﾝｼﾞﾌｰﾄﾞﾌｧﾝ";
    b.buf.siyo = type;
    b.buf.tai = "台";
    b.buf.su = whole(n);
    b.buf.tan = Currency();
    b.buf.kin = Currency();
    b.buf.bu = static_cast<double>(bu);
    b.buf.nin = static_cast<double>(bu * static_cast<long double>(n));
    b.buf.biko = "(建築工事)";
    b.appendRow(code, 13);
    b.addSums({0, b.buf.nin}, SBN);
}

}  // namespace

void KikaiRangeHood(UchiBuilder& b, std::int32_t code, const char* type, long double bu, std::int32_t n) {
    rangeHood(b, code, type, bu, n);
}

void KikaiReidanbo(KikaiRun& run) {
    if (run.S(SuryoKucho2, 18) <= 0) return;
    UchiBuilder& b = run.b;
    start(b, 410);

    b.setClass(37);
    b.NinSub = 0;
    for (std::int32_t code = 9311; code <= 9318; ++code) catalogueSet(b, code, run.S(SuryoKucho1, code - 9311));
    catalogueLabour(run);
    b.blankRow();

    // Refrigerant pipe, drain pipe, size-group items.
    b.setClass(12);
    b.KinBaseA = 0;
    for (std::int32_t code = 1421; code <= 1427; ++code) {
        const std::int32_t cell = run.S(SuryoKucho5, code - 1411);
        if (cell > 0) material(b, code, ceilLen(b, cell), SBAN);
    }
    derivedIfAmount(b, {1431, 1432});
    b.setClass(18);
    b.KinBaseA = 0;
    for (std::int32_t code = 1434; code <= 1435; ++code) {
        const std::int32_t cell = run.S(SuryoKucho5, code - 1428);
        if (cell > 0) material(b, code, ceilLen(b, cell), SBAN);
    }
    derivedIfAmount(b, {1438, 1439});
    for (std::int32_t code = 1441; code <= 1443; ++code) {
        const std::int32_t cell = run.S(SuryoKucho3, code - 1441);
        if (cell > 0) material(b, code, whole(cell), SBN);
    }

    b.balanceRow(651);
    b.blankRow();
    labourAndPercentages(run);
    b.sectionTotal(410);
    b.PageFill(4107);
}

void KikaiKanki(KikaiRun& run) {
    if (run.S(SuryoKucho2, 19) <= 0 && run.S(SuryoKucho2, 20) <= 0) return;
    UchiBuilder& b = run.b;
    start(b, 420);

    // Fans and ventilation units from the catalogue.
    b.setClass(39);
    b.NinSub = 0;
    for (std::int32_t code = 9121; code <= 9124; ++code) catalogueSet(b, code, run.S(SuryoKucho2, code - 9111));
    catalogueSet(b, 9131, run.S(SuryoKucho2, 17));
    catalogueSet(b, 9132, run.S(SuryoKucho2, 16));
    b.setClass(39);
    for (std::int32_t code = 9111; code <= 9116; ++code) catalogueSet(b, code, run.S(SuryoKucho2, code - 9111));
    for (std::int32_t code = 9101; code <= 9108; ++code) catalogueSet(b, code, run.S(SuryoKucho3, code - 9096));
    for (std::int32_t code = 9211; code <= 9214; ++code) catalogueSet(b, code, run.S(SuryoKucho1, code - 9199));
    catalogueLabour(run);
    b.blankRow();

    // Range hoods of the building works, ducts, duct fittings, sleeves and grilles.
    rangeHood(b, 9205, "(排気ﾀｲﾌﾟ)", 0.2L, run.S(SuryoKucho1, 10));
    rangeHood(b, 9206, "(同時給排気ﾀｲﾌﾟ)", 0.3L, run.S(SuryoKucho1, 11));
    b.setClass(15);
    b.KinBaseA = 0;
    if (run.S(SuryoKucho4, 15) > 0) material(b, 5150, ceilLen(b, run.S(SuryoKucho4, 15)), SBAN);
    for (std::int32_t code = 5151; code <= 5158; ++code) {
        const std::int32_t cell = run.S(SuryoKucho4, code - 5151);
        if (cell > 0) material(b, code, ceilLen(b, cell), SBAN);
    }
    derivedIfAmount(b, {5161, 5162});
    b.setClass(15);
    for (std::int32_t code = 5181; code <= 5185; ++code) {
        const std::int32_t cell = run.S(SuryoKucho5, code - 5181);
        if (cell > 0) material(b, code, whole(cell), SBN);
    }

    b.balanceRow(651);
    b.blankRow();
    // Duct insulation as one lump sum.
    b.setClass(16);
    long double sum = 0;
    for (std::int32_t code = 5401; code <= 5408; ++code)
        sum += static_cast<long double>(b.priceOf(code)) * static_cast<long double>(run.S(SuryoKucho4, code - 5391));
    if (sum > 0) b.lumpSumRow(711, sum);
    labourAndPercentages(run);
    b.sectionTotal(420);
    // The last section of the run: no page fill.
}

}  // namespace ravelo
