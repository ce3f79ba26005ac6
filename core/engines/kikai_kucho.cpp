// Housing mechanical breakdown: air conditioning (410) and ventilation (420).
#include "core/engines/kikai_section_rows.h"
#include "core/engines/kikai_sections.h"
#include "core/engines/kikai_shared.h"
#include "core/model/project.h"

namespace ravelo {

using namespace kikai_rows;
using namespace kikai_shared;

namespace {

// A range-hood fan that the building works supply: named, fitting labour only.
void rangeHood(UchiBuilder& b, std::int32_t code, const char* type, long double bu,
               std::int32_t n) {
    // A count of zero or less writes no row.
    if (n <= 0) return;
    b.buf.mei = "ﾚﾝｼﾞﾌｰﾄﾞﾌｧﾝ";
    b.buf.siyo = type;
    b.buf.tai = "台";
    b.buf.su = whole(n);
    // The price fields stay empty, so the row carries fitting labour only.
    b.buf.tan = Currency();
    b.buf.kin = Currency();
    b.buf.bu = static_cast<double>(bu);
    // Labour is bu times the count, so the exhaust type with 3 hoods gives 0.2 × 3 = 0.6.
    b.buf.nin = static_cast<double>(bu * static_cast<long double>(n));
    b.buf.biko = "(建築工事)";
    b.appendRow(code, 13);
    // Only the labour is added to the sums, together with a zero amount.
    b.addSums({Currency(), b.buf.nin}, SBN);
}

}  // namespace

void KikaiReidanbo(KikaiRun& run) {
    // The whole section is skipped when SuryoKucho2 column 18 is not positive.
    if (run.S(SuryoKucho2, 18) <= 0) return;
    UchiBuilder& b = run.b;
    kuchoStart(b, 410, 37);

    // Codes 9311 to 9318 read SuryoKucho1 columns 0 to 7.
    for (std::int32_t code = 9311; code <= 9318; ++code)
        catalogueSet(b, code, run.S(SuryoKucho1, code - 9311));
    catalogueLabour(run);
    b.blankRow();

    // Refrigerant pipe, drain pipe, size-group items.
    ceilPipeRun(run, 12, SuryoKucho5, 1421, 1427, 1411, {1431, 1432});
    // This housing run stops at 1435, while the office run goes on to 1437.
    ceilPipeRun(run, 18, SuryoKucho5, 1434, 1435, 1428, {1438, 1439});
    countRun(run, SuryoKucho3, 1441, 1443, 1441);

    b.balanceRow(651);
    b.blankRow();
    sectionEnd(run, 410);
}

void KikaiKanki(KikaiRun& run) {
    if (!kankiSwitch(run)) return;
    UchiBuilder& b = run.b;
    kuchoStart(b, 420, 39);

    // Fans and ventilation units from the catalogue.
    for (std::int32_t code = 9121; code <= 9124; ++code)
        catalogueSet(b, code, run.S(SuryoKucho2, code - 9111));
    // Code 9131 takes column 17 and code 9132 takes column 16, in that crossed order.
    catalogueSet(b, 9131, run.S(SuryoKucho2, 17));
    catalogueSet(b, 9132, run.S(SuryoKucho2, 16));
    b.setClass(39);
    // Codes 9111 to 9116 read columns 0 to 5, and codes 9101 to 9108 read SuryoKucho3 columns 5 to
    // 12.
    for (std::int32_t code = 9111; code <= 9116; ++code)
        catalogueSet(b, code, run.S(SuryoKucho2, code - 9111));
    for (std::int32_t code = 9101; code <= 9108; ++code)
        catalogueSet(b, code, run.S(SuryoKucho3, code - 9096));
    kankiTail(run, true);
}

// The housing and office ventilation sections both end here. Only the housing call passes duct5150
// as true.
void kikai_shared::kankiTail(KikaiRun& run, bool duct5150) {
    UchiBuilder& b = run.b;
    // Codes 9211 to 9214 read SuryoKucho1 columns 12 to 15.
    for (std::int32_t code = 9211; code <= 9214; ++code)
        catalogueSet(b, code, run.S(SuryoKucho1, code - 9199));
    catalogueLabour(run);
    b.blankRow();

    // Range hoods of the building works, ducts, duct fittings, sleeves and grilles.
    rangeHood(b, 9205, "(排気ﾀｲﾌﾟ)", 0.2L, run.S(SuryoKucho1, 10));
    rangeHood(b, 9206, "(同時給排気ﾀｲﾌﾟ)", 0.3L, run.S(SuryoKucho1, 11));
    b.setClass(15);
    // KinBaseA restarts here, so the derived rows 5161 and 5162 depend only on the duct rows that
    // follow.
    b.KinBaseA = 0;
    if (duct5150 && run.S(SuryoKucho4, 15) > 0)
        material(b, 5150, ceilLen(b, run.S(SuryoKucho4, 15)), SBAN);
    // Codes 5151 to 5158 read SuryoKucho4 columns 0 to 7, and their lengths go through ceilLen.
    for (std::int32_t code = 5151; code <= 5158; ++code) {
        const std::int32_t cell = run.S(SuryoKucho4, code - 5151);
        if (cell > 0) material(b, code, ceilLen(b, cell), SBAN);
    }
    derivedIfAmount(b, {5161, 5162});
    b.setClass(15);
    countRun(run, SuryoKucho5, 5181, 5185, 5181);

    b.balanceRow(651);
    b.blankRow();
    ductInsulation(run);
    // Section 420 ends without a page fill.
    sectionEnd(run, 420, {.pageFill = false});
}

}  // namespace ravelo
