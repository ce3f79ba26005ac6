// Office mechanical breakdown: water supply (230) and the water service connection (220).
#include "core/engines/kikai_jim_sections.h"
#include "core/model/project.h"
#include "core/num/rounding.h"

namespace ravelo {

using namespace kikai_rows;
using namespace kikai_shared;

namespace {

// Writes section 230 as one block, from the heading through the closing rows to the page fill. The
// housing version splits the section into a common part and a dwelling part; this one has no such
// split.
void sectionKyusui(KikaiRun& run) {
    UchiBuilder& b = run.b;
    const TKyuhai& k = run.p.KyuhaiRec;

    b.sectionStart(230);
    b.blankRow();

    // Receiving and elevated tanks, each with its paired item.
    b.setClass(31);
    // The receiving tank pair is written only when Hosiki is at least 2, JusuiRyo is at least 1
    // and Jusui is positive. The codes are the values held in SuryoKyusui2 columns 13 and 14, and
    // each is priced at quantity 1.
    if (k.Hosiki >= 2 && k.JusuiRyo >= 1 && k.Jusui > 0) {
        b.addSums(b.pricedRow(run.S(SuryoKyusui2, 13), whole(1)), SOnly);
        b.addSums(b.pricedRow(run.S(SuryoKyusui2, 14), whole(1)), SOnly);
    }
    // The elevated tank pair needs Hosiki to be exactly 3, so a Hosiki of 3 can write both pairs.
    if (k.Hosiki == 3 && k.KokaRyo >= 1 && k.Koka > 0) {
        b.addSums(b.pricedRow(run.S(SuryoKyusui2, 15), whole(1)), SOnly);
        b.addSums(b.pricedRow(run.S(SuryoKyusui2, 16), whole(1)), SOnly);
    }

    // Supply pumps and their fitting labour.
    b.setClass(32);
    b.NinSection = 0;
    const bool pump = k.Hosiki >= 1 && !k.PumpSiyo.empty();
    if (pump) {
        // With Hosiki 3 the pump count is doubled, so PumpSu 2 gives 4 units. The product is taken
        // in 64 bits.
        const std::int64_t units =
            k.Hosiki == 3 ? static_cast<std::int64_t>(k.PumpSu) * 2 : k.PumpSu;
        kikai_shared::supplyPumpRow(run, whole(units), SN);
    }
    // This extra row is for Hosiki 2 only, and it takes PumpSu undoubled.
    if (k.Hosiki == 2 && !k.PumpSiyo.empty())
        b.addSums(b.pricedRow(run.S(SuryoKyusui2, 19), whole(k.PumpSu)), SOnly);
    // Fitting labour is written only when the pump row above was written.
    if (pump) equipmentLabour(run);
    b.blankRow();

    // Garden-tap pipe, mains, pump-room pipes.
    b.setClass(12);
    b.NinSection = 0;
    b.KinBaseB = 0;
    // KinBaseA is zeroed before each pipe group, so each later derived call sees only that group's
    // amounts.
    b.KinBaseA = 0;
    if (run.S(SuryoKyusui1, 0) > 0) material(b, 1121, b.len(run.S(SuryoKyusui1, 0)), SBAN);
    derivedIfAmount(b, {1131, 1132});
    b.KinBaseA = 0;
    // The main pipe 1101 is written even when column 1 is zero. Its group closes with derived,
    // which is unconditional, rather than derivedIfAmount.
    material(b, 1101, b.len(run.S(SuryoKyusui1, 1)), SBAN);
    for (std::int32_t code = 1102; code <= 1109; ++code) {
        // The column is code - 1100, so codes 1102 to 1109 read columns 2 to 9.
        const std::int32_t cell = run.S(SuryoKyusui1, code - 1100);
        if (cell > 0) material(b, code, b.len(cell), SBAN);
    }
    derived(b, {1111, 1112});
    b.KinBaseA = 0;
    for (auto [code, col] : {std::pair{1304, 10}, {1306, 11}, {1307, 12}}) {
        const std::int32_t cell = run.S(SuryoKyusui2, col);
        if (cell > 0) material(b, code, b.len(cell), SBAN);
    }
    derivedIfAmount(b, {1321, 1322});

    // Valves, riser heads, pump-room fittings.
    b.setClass(14);
    countRun(run, SuryoKyusui1, 2001, 2009, 1990);
    // The riser head count is KyusuiKeito + 1, so 2 circuits give 3. It is written only when
    // Hosiki is below 3; the housing section writes it always.
    if (k.Hosiki < 3) material(b, 2072, whole(static_cast<std::int64_t>(k.KyusuiKeito) + 1), SBN);
    countRun(run, SuryoKyusui2, 2121, 2128, 2119);
    countRun(run, SuryoKyusui2, 2112, 2113, 2112);

    // Closing rows.
    b.balanceRow(650);
    b.blankRow();
    // The lump sum covers codes 5351 to 5359, each with its quantity from SuryoKyusui4 columns 1
    // to 9.
    lumpSum(b, 710,
            {{5351, run.S(SuryoKyusui4, 1)},
             {5352, run.S(SuryoKyusui4, 2)},
             {5353, run.S(SuryoKyusui4, 3)},
             {5354, run.S(SuryoKyusui4, 4)},
             {5355, run.S(SuryoKyusui4, 5)},
             {5356, run.S(SuryoKyusui4, 6)},
             {5357, run.S(SuryoKyusui4, 7)},
             {5358, run.S(SuryoKyusui4, 8)},
             {5359, run.S(SuryoKyusui4, 9)}},
            true);
    const long double labour = b.labourRow(660, run.ninTan660());
    // Row 670 takes 80 % of the garden-tap length rounded up: 25 gives 20, and 13 gives 10.4,
    // which rounds to 11. The row is written only when the result is positive.
    const std::int64_t n670 = ceilSettled(static_cast<long double>(run.S(SuryoKyusui1, 0)) * 0.8L);
    if (n670 > 0) b.percentRow(670, static_cast<long double>(n670));
    b.labourPercentRow(690, labour);
    closingPercentages(b);
    b.blankRows(1);
    b.sectionTotal(230);
    b.PageFill(2307);
}

}  // namespace

// Passes 2 as the quantity of code 2111 in section 220, where the housing run passes 1.
void KikaiJimKyusui(KikaiRun& run) {
    if (!run.p.KyuhaiRec.CkKyusui) return;
    sectionKyusui(run);
    run.ProgressStep(1);
    KikaiKyusuiHiki(run, 2);
}

}  // namespace ravelo
