// Housing mechanical breakdown: drainage inside the building (280) and outdoor drainage (270).
#include <utility>

#include "core/engines/kikai_section_rows.h"
#include "core/engines/kikai_sections.h"
#include "core/engines/kikai_shared.h"
#include "core/model/project.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"

namespace ravelo {

using namespace kikai_rows;
using namespace kikai_shared;

namespace {

// Drainage stacks: combined soil and waste, or soil plus waste stacks.
std::int64_t drainStacks(const TKyuhai& k) {
    // Each system count is one below its stack count. For example, GouKeito 3 gives 4 stacks, and
    // OsuiKeito 2 with ZatuKeito 1 gives 3 + 2 = 5.
    if (k.HaiHosiki == 0) return static_cast<std::int64_t>(k.GouKeito) + 1;
    return static_cast<std::int64_t>(k.OsuiKeito) + 1 + static_cast<std::int64_t>(k.ZatuKeito) + 1;
}

void sectionHaisui(KikaiRun& run) {
    UchiBuilder& b = run.b;
    const TKyuhai& k = run.p.KyuhaiRec;

    haisuiHead(run);
    // Drain piping.
    pipeRun(run, 12, SuryoHaisui1, 1303, 1310, 1302, {1321, 1322});
    pipeRun(run, 12, SuryoHaisui2, 1363, 1369, 1362, {1371, 1372});

    // Stack joints, stack fittings, dwelling connections, stack heads.
    const std::int64_t stacks = drainStacks(k);
    material(b, 1381, whole(run.S(SuryoHaisui3, 10)), SBN);
    // KinBaseA is cleared so the derived 1383 row rests only on the stack joints 1382.
    b.KinBaseA = 0;
    material(b, 1382, whole(stacks), SBAN);
    derived(b, {1383});
    // The dwelling connection count is parsed from the outline's Label_ko, falling back to 0.
    material(b, 1385, whole(strictIntDef(run.p.outline.Label_ko, 0)), SBN);
    b.setClass(18);
    material(b, 1389, whole(stacks), SBN);

    // Closing rows.
    b.balanceRow(650);
    b.blankRow();
    b.setClass(16);
    if (run.S(SuryoHaisui3, 20) > 0) {
        // For example, a price of 3000 for 5358 and a cell of 4 give a lump sum of 12000 on row
        // 710.
        const long double sum = static_cast<long double>(b.priceOf(5358)) *
                                static_cast<long double>(run.S(SuryoHaisui3, 20));
        b.lumpSumRow(710, sum);
    }
    sectionEnd(run, 280);
}

// Catch basins for k basins (soil and waste 2141..2143, rainwater 2151..2153).
void basins(UchiBuilder& b, int k, bool rainwater) {
    const std::int32_t c1 = rainwater ? 2151 : 2141;
    const std::int32_t c2 = c1 + 1, c3 = c1 + 2;
    b.setClass(17);
    auto row = [&](std::int32_t code, std::int64_t su) { material(b, code, whole(su), SBN); };
    // From 1 to 5 basins the split is fixed. A single basin is always of the second kind.
    switch (k) {
        case 1:
            row(c2, 1);
            return;
        case 2:
            row(c1, 1), row(c2, 1);
            return;
        case 3:
            row(c1, 2), row(c2, 1);
            return;
        case 4:
            row(c1, 3), row(c2, 1);
            return;
        case 5:
            row(c1, 3), row(c2, 2);
            return;
        default:
            break;
    }
    // Zero or negative counts write no basin rows.
    if (k < 6) return;
    const long double kk = static_cast<long double>(k);
    // For soil and waste, k = 20 gives z = 2, y = 6 and x = 12. For rainwater, k = 10 gives z = 1,
    // y = 2 and x = 7. Rainwater rows with a zero count are skipped, while soil and waste rows are
    // written regardless.
    const std::int64_t z = roundChecked(kk * (rainwater ? 0.06L : 0.1L));
    const std::int64_t y = roundChecked(kk * (rainwater ? 0.24L : 0.3L));
    const std::int64_t x = k - y - z;
    row(c1, x);
    if (!rainwater || y > 0) row(c2, y);
    if (!rainwater || z > 0) row(c3, z);
}

}  // namespace

void kikai_shared::haisuiHead(KikaiRun& run) {
    UchiBuilder& b = run.b;
    start(b, 280);

    // Drainage pumps and their fitting labour.
    b.setClass(32);
    b.KinBaseA = 0;
    if (run.S(SuryoHaisui2, 19) > 0) material(b, 3211, whole(run.S(SuryoHaisui2, 19)), SBAN);
    if (run.S(SuryoHaisui2, 20) > 0) material(b, 3221, whole(run.S(SuryoHaisui2, 20)), SBAN);
    // Pump labour is written only when some pump has an amount. NinSection is cleared afterwards,
    // so the pump man-days do not reach the section labour row.
    if (b.KinBaseA > 0) {
        equipmentLabour(run);
        b.NinSection = 0;
    }

    // Pump discharge pipes, vent piping.
    pipeRun(run, 12, SuryoHaisui2, 1145, 1146, 1128, {1151, 1152});
    b.setClass(12);
    b.KinBaseA = 0;
    // Two cells are summed in 64 bits for each vent pipe: columns 11 and 12 for 1241, and 13 and
    // 14 for 1243.
    const std::int64_t c =
        static_cast<std::int64_t>(run.S(SuryoHaisui3, 11)) + run.S(SuryoHaisui3, 12);
    if (c > 0) material(b, 1241, b.len(c), SBAN);
    const std::int64_t d =
        static_cast<std::int64_t>(run.S(SuryoHaisui3, 13)) + run.S(SuryoHaisui3, 14);
    if (d > 0) material(b, 1243, b.len(d), SBAN);
    // Codes 1244..1247 read columns 15..18 of SuryoHaisui3.
    for (std::int32_t code = 1244; code <= 1247; ++code) {
        const std::int32_t cell = run.S(SuryoHaisui3, code - 1229);
        if (cell > 0) material(b, code, b.len(cell), SBAN);
    }
    derivedIfAmount(b, {1251, 1252});

    pipeRun(run, 12, SuryoHaisui3, 1260, 1267, 1259, {1271, 1272});
}

void KikaiHaisuiGai(KikaiRun& run) {
    UchiBuilder& b = run.b;
    const TKyuhai& k = run.p.KyuhaiRec;

    start(b, 270, false);

    b.appendNamed(0, "(雑汚水排水)");
    pipeRun(run, 12, SuryoHaisui1, 1337, 1342, 1326, {1351, 1352});
    basins(b, k.OsMas, false);

    b.appendNamed(0, "(雨水排水)");
    pipeRun(run, 12, SuryoHaisui2, 1337, 1342, 1326, {1351, 1352});
    basins(b, k.UsMas, true);

    // Public-sewer connection at list price, for a new basin with a known cost.
    b.setClass(22);
    // The sewer connection rows are written only for a new basin (KoMas 0) with a cost above 0.
    if (k.KoMas == 0 && k.KoMasHi > 0) {
        b.addSums(b.pricedRow(2161, whole(1)), SB);
        b.addSums(b.pricedRow(2163, whole(1)), SB);
    }

    b.balanceRow(650);
    b.blankRow();
    b.labourRow(660, run.ninTan660());
    // Both outdoor run lengths are summed in 64 bits, and the 670 row is priced on the total when
    // it is positive.
    const std::int64_t outdoor = static_cast<std::int64_t>(k.OsNaga) + k.UsNaga;
    if (outdoor > 0) b.percentRow(670, static_cast<long double>(outdoor));
    closingPercentages(b);
    b.blankRows(1);
    b.sectionTotal(270);
    b.PageFill(2707);
}

void KikaiHaisui(KikaiRun& run) {
    if (!run.p.KyuhaiRec.CkHaisui) return;
    sectionHaisui(run);
    // The progress step falls between the indoor section and the outdoor section.
    run.ProgressStep(5);
    KikaiHaisuiGai(run);
}

}  // namespace ravelo
