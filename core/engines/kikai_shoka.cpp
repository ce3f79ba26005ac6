// Housing mechanical breakdown: indoor fire hydrants (310) and the fire-brigade standpipe (320).
#include "core/engines/kikai_section_rows.h"
#include "core/engines/kikai_sections.h"
#include "core/engines/kikai_shared.h"
#include "core/model/project.h"
#include "core/num/rounding.h"

namespace ravelo {

using namespace kikai_rows;

namespace {

// Fitting labour of the equipment written since the last one, at NinTan660 a man-day; the man-days
// are then cleared so that the next labour row prices only what follows.
void equipmentLabour(KikaiRun& run, bool roundUp) {
    UchiBuilder& b = run.b;
    const long double raw =
        static_cast<long double>(run.ninTan660()) * static_cast<long double>(b.NinSection);
    const long double amount = roundUp ? static_cast<long double>(ceilSettled(raw)) : raw;
    b.subLabourRow(681, amount, b.NinSection, kZaiPriced);
    b.NinSection = 0;
}

// The fitting labour of the boxes, a blank row, and the start of the piping: class 12, its first
// group and its man-days from 0.
void pipingAfterBoxes(KikaiRun& run) {
    UchiBuilder& b = run.b;
    equipmentLabour(run, false);
    b.blankRow();
    b.setClass(12);
    b.KinBaseA = 0;
    b.NinSection = 0;
}

// The fire-fighting equipment items common to both sections, priced without labour.
void fireEquipment(UchiBuilder& b) {
    b.addSums(b.pricedRow(3711, whole(1)), SOnly);
    b.addSums(b.pricedRow(3721, whole(1)), SOnly);
}

// Riser valves and fittings, one set per riser.
void riserFittings(UchiBuilder& b, std::int64_t risers) {
    b.setClass(14);
    material(b, 1992, whole(risers), SBN);
    material(b, 2076, whole(risers), SBN);
}

// Closing rows of both sections up to the blank row before the total.
void closing(UchiBuilder& b, const KikaiRun& run, bool withMinimumRow) {
    b.balanceRow(650);
    b.blankRow();
    const long double labour = b.labourRow(660, run.ninTan660());
    b.labourPercentRow(690, labour);
    b.percentRow(730, b.KinBaseA);
    if (withMinimumRow) b.percentRow(750, b.KinBaseA, 30000);
    b.percentRow(740, b.KinBaseA);
    b.percentRow(760, b.KinSection.toLongDouble());
    b.percentRow(770, b.KinSection.toLongDouble());
    b.blankRows(1);
}

}  // namespace

void KikaiONai(KikaiRun& run) {
    const TKyuhai& k = run.p.KyuhaiRec;
    if (!k.CkONai) return;
    UchiBuilder& b = run.b;
    const std::int32_t bore = run.S(SuryoShoka, 0);

    start(b, 310);

    // Equipment: fire pump unit, then the hydrant boxes, each with its fitting labour.
    b.setClass(31);
    fireEquipment(b);
    b.setClass(32);
    kikai_shared::firePumpRow(run, SN);
    equipmentLabour(run, true);
    b.setClass(36);
    const std::int64_t hydrantOnly =
        static_cast<std::int64_t>(k.XBox) - (static_cast<std::int64_t>(k.XSBox10) + k.XSBox11);
    if (hydrantOnly > 0) material(b, 3741, whole(hydrantOnly), SN);
    if (k.XSBox10 > 0) material(b, 3742, whole(k.XSBox10), SN);
    material(b, 3731, whole(1), SN);
    pipingAfterBoxes(run);

    // Piping: branches, riser, box allowance, each group with its derived rows.
    material(b, byRiserBore(bore, 1181, 1182, 1183), ceilLen(b, run.S(SuryoShoka, 2)), SBAN);
    derived(b, {1191, 1192});
    b.KinBaseA = 0;
    material(b, 1142, ceilLen(b, static_cast<std::int64_t>(k.XKeito) + 1), SBAN);
    material(b, 1144, ceilLen(b, run.S(SuryoShoka, 3)), SBAN);
    material(b, byRiserBore(bore, 1145, 1146, 1147), ceilLen(b, run.S(SuryoShoka, 1)), SBAN);
    derived(b, {1191, 1192});
    riserFittings(b, static_cast<std::int64_t>(k.XKeito) + 1);

    closing(b, run, true);
    b.sectionTotal(310);
    b.PageFill(3107);
}

void KikaiRen(KikaiRun& run) {
    const TKyuhai& k = run.p.KyuhaiRec;
    if (!k.CkRen || k.XSBox10 <= 0) return;
    UchiBuilder& b = run.b;

    start(b, 320);

    // Equipment: without indoor hydrants this section carries the common items and the outlet
    // boxes up to the 10th floor.
    b.setClass(31);
    if (!k.CkONai) fireEquipment(b);
    b.setClass(36);
    if (k.XSBox10 > 0 && !k.CkONai) material(b, 3751, whole(k.XSBox10), SN);
    if (k.XSBox11 > 0) material(b, 3752, whole(k.XSBox11), SN);
    material(b, 3761, whole(static_cast<std::int64_t>(k.XSKeito) + 1), SN);
    material(b, 3732, whole(1), SN);
    pipingAfterBoxes(run);

    // Piping.
    material(b, 1184, ceilLen(b, run.S(SuryoShoka, 12)), SBAN);
    derived(b, {1191, 1192});
    b.KinBaseA = 0;
    material(b, 1142, ceilLen(b, static_cast<std::int64_t>(k.XSKeito) + 1), SBAN);
    if (run.S(SuryoShoka, 13) > 0) material(b, 1162, ceilLen(b, run.S(SuryoShoka, 13)), SBAN);
    material(b, 1164, ceilLen(b, run.S(SuryoShoka, 11)), SBAN);
    derived(b, {1191, 1192});
    riserFittings(b, static_cast<std::int64_t>(k.XSKeito) + 1);

    closing(b, run, false);
    b.sectionTotal(320);
    // No page fill of its own: the first group total's fill counts these rows.
}

}  // namespace ravelo
