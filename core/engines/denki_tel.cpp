// Telephone (6300) and TV reception (6320) sections of the housing electrical breakdown.
#include "core/engines/denki_section_rows.h"

namespace ravelo {

using namespace denki_rows;
using namespace kikai_rows;

namespace {

// Ceil(cell x 1.1 x P6572): the in-dwelling cable lengths with their allowance.
Currency withAllowance(const DenkiRun& run, std::int32_t cell) {
    return Currency::fromInt(
        ceilSettled(static_cast<long double>(cell) * 1.1L * run.b.prices.param(6572)));
}

// The wiring of the dwellings in the telephone and TV sections, on SuryoJukoTelTV from column
// `col`: the cable `cable` on that length with its allowance, the conduit 7061 on the same length
// with its accessory row 7071, the 7252 count of the next column, and the 6606 rate.
void dwellingWiring(DenkiRun& run, std::int32_t cable, int col) {
    UchiBuilder& b = run.b;
    const std::int32_t length = run.S(SuryoJukoTelTV, col);
    b.setClass(12);
    // The cable row uses SBN, so it stays out of KinBaseA. KinBaseA is cleared just below, so the
    // 7071 accessory row and the 6606 rate only see rows added after that point.
    if (length > 0) material(b, cable, withAllowance(run, length), SBN);
    b.KinBaseA = 0;
    b.setClass(11);
    conduitRow(run, 7061, length);
    derivedIfAmount(b, {7071});
    // The count comes from the column after the cable length: column 1 for the telephone call (col
    // 0) and column 6 for the TV call (col 5).
    countRow(b, 7252, run.S(SuryoJukoTelTV, col + 1), SBAN);
    basePercent(b, 6606);
}

// Labour of the terminal boards of the four size classes [47,2]..[47,5], priced at the
// subsidiary labour price; the man-days stay out of NinSection.
void terminalLabourRow(DenkiRun& run) {
    UchiBuilder& b = run.b;
    const std::int32_t c2 = run.S(SuryoTel2, 2), c3 = run.S(SuryoTel2, 3), c4 = run.S(SuryoTel2, 4),
                       c5 = run.S(SuryoTel2, 5);
    b.ZaiLookup(6960, kZaiNamed);
    auto factor = [&](std::int32_t code) {
        b.ZaiLookup(code, zLbu);
        return static_cast<long double>(b.buf.bu);
    };
    long double f1 = 0, f3 = 0, f4 = 0;
    // Size classes 2 and 3 share the factor of 6964. Class 2 counts once per board and every other
    // class twice. For example, c2 = 3, c3 = 1 and a factor of 0.5 give m = 1.5 + 1.0 = 2.5.
    if (c2 > 0 || c3 > 0) f1 = factor(6964);
    if (c4 > 0) f3 = factor(6965);
    if (c5 > 0) f4 = factor(6966);
    long double m = 0;
    if (c2 > 0) m += f1 * c2;
    if (c3 > 0) m += f1 * c3 * 2;
    if (c4 > 0) m += f3 * c4 * 2;
    if (c5 > 0) m += f4 * c5 * 2;
    b.buf.su = whole(1);
    b.buf.bu = static_cast<double>(m);
    // The price is rounded to the nearest thousand with a floor of 1000. At 20000 a man-day, m =
    // 2.5 gives 50000, while m = 0.01 gives 200, which rounds to 0 and is raised to 1000.
    b.buf.tan =
        Currency::fromInt(Min1000(Round1000(static_cast<long double>(run.ninTan6619()) * m)));
    b.buf.kin = b.buf.tan;
    b.appendRow(6966, 11);
    // Only the amount is summed. The man-days sit in bu but are neither set in nin nor added to
    // NinSection, so the labour row 6618 does not price them again.
    b.addSums({b.buf.kin, 0}, SB);
}

}  // namespace

void DenkiTel(DenkiRun& run) {
    if (!run.p.DenkiRec.CkTel) return;
    UchiBuilder& b = run.b;

    // ---- the common part
    commonPart(b, 6300);
    b.setClass(33);
    for (std::int32_t code = 8501; code <= 8506; ++code)
        countRow(b, code, run.S(SuryoTel1, code - 8499), SBN);
    // Cell 0 holds an item code chosen by the take-off and cell 1 its count. The row is written
    // only when a code is set.
    if (run.S(SuryoTel1, 0) > 0) material(b, run.S(SuryoTel1, 0), whole(run.S(SuryoTel1, 1)), SBN);
    b.setClass(12);
    for (std::int32_t code = 6893; code <= 6897; ++code)
        cableRow(run, code, run.S(SuryoTel1, code - 6885), SBN);
    cableRow(run, 6931, run.S(SuryoTel2, 0), SBN);
    // KinBaseA is cleared before each conduit group, so the accessory rows 7011, 7071 and 7111
    // each rest on their own group only.
    b.KinBaseA = 0;
    b.setClass(11);
    for (std::int32_t code = 7001; code <= 7005; ++code)
        conduitRow(run, code, run.S(SuryoTel1, code - 6988));
    derivedIfAmount(b, {7011});
    b.KinBaseA = 0;
    b.setClass(11);
    conduitRow(run, 7061, run.S(SuryoTel2, 1));
    derivedIfAmount(b, {7071});
    b.KinBaseA = 0;
    b.setClass(11);
    conduitRow(run, 7101, run.S(SuryoTel2, 6));
    conduitRow(run, 7103, run.S(SuryoTel2, 7));
    derivedIfAmount(b, {7111});
    basePercent(b, 6606);
    // The four terminal-board cells are summed in 64 bits, so large counts cannot overflow the
    // test.
    if (static_cast<std::int64_t>(run.S(SuryoTel2, 2)) + run.S(SuryoTel2, 3) + run.S(SuryoTel2, 4) +
            run.S(SuryoTel2, 5) >
        0)
        terminalLabourRow(run);
    b.setClass(13);
    if (run.S(SuryoTel2, 8) > 0) noLabour(b, 8055, whole(run.S(SuryoTel2, 8)));
    // Each buried entrance length gets its own 6620 row after the labour row. For example, a
    // length of 30 gives Ceil(30 / 2 x 0.9) = 14 times P6620.
    partClose(run, [&] {
        if (run.S(SuryoTel2, 6) > 0) entranceLengthRow(b, run.S(SuryoTel2, 6));
        if (run.S(SuryoTel2, 7) > 0) entranceLengthRow(b, run.S(SuryoTel2, 7));
    });

    // ---- the dwellings
    dwellingPart(b);
    dwellingWiring(run, 6931, 0);
    b.setClass(35);
    countRow(b, 7273, run.S(SuryoJukoTelTV, 2), SBN);
    partClose(run);
    sectionEnd(b, 6300);
}

void tvReceptionPart(DenkiRun& run) {
    UchiBuilder& b = run.b;
    auto item = [&](std::int32_t code) { material(b, code, whole(1), kEquipment); };
    // Only a cell value of 11 or 12 picks a mount item. Any other positive value writes the base
    // item alone.
    auto mount = [&](std::int32_t cell) {
        if (cell == 11)
            item(7391);
        else if (cell == 12)
            item(7392);
    };
    // NinSub starts at 0, so the 6622 row prices only this group's equipment man-days.
    b.NinSub = 0;
    b.setClass(39);
    const std::int32_t vu = run.S(SuryoTV, 0), bs = run.S(SuryoTV, 1), cs = run.S(SuryoTV, 2);
    if (vu > 0) {
        item(7401);
        item(7405);
    }
    if (vu == 11)
        item(7411);
    else if (vu == 12)
        item(7412);
    if (bs > 0) item(7383);
    mount(bs);
    if (cs > 0) item(7381);
    mount(cs);
    b.blankRow();
    if (cs > 0) item(7421);
    if (vu > 0) item(7422);
    if (bs > 0) item(7423);
    // Each pair maps an item code to its SuryoTV column. The office run swaps 7425 for 7426 on
    // column 6.
    const std::pair<std::int32_t, int> headEnd[] = {
        {7428, 7}, {7430, 8}, {7431, 9}, {7432, 10}, {7434, 5}, {run.office ? 7426 : 7425, 6}};
    for (const auto& [code, col] : headEnd) countRow(b, code, run.S(SuryoTV, col), kEquipment);
    if (run.office) countRow(b, 7274, run.S(SuryoTV, 20), kEquipment);
    equipmentLabour(run);
    b.blankRow();
    b.setClass(33);
    countRow(b, 8511, run.S(SuryoTV, 3), SBN);
    countRow(b, 8512, run.S(SuryoTV, 4), SBN);
    b.setClass(12);
    cableRow(run, 6941, run.S(SuryoTV, 11), SBN);
    cableRow(run, 6942, run.S(SuryoTV, 12), SBN);
    b.KinBaseA = 0;
    b.setClass(11);
    for (std::int32_t code = 7061; code <= 7063; ++code)
        conduitRow(run, code, run.S(SuryoTV, code - 7048));
    accessoryRate(run, 7071);
    // Office runs count 7251 from the same cell 20 as 7274, and it feeds KinBaseA for the 6606
    // rate.
    if (run.office) countRow(b, 7251, run.S(SuryoTV, 20), SBAN);
    basePercent(b, 6606);
    partClose(run);
}

void DenkiTV(DenkiRun& run) {
    if (!run.p.DenkiRec.CkTV) return;
    UchiBuilder& b = run.b;

    // ---- the common part: reception equipment (subsidiary labour), then the wiring.
    commonPart(b, 6320);
    tvReceptionPart(run);

    // ---- the dwellings
    dwellingPart(b);
    // NinSub is reset again, so the dwelling equipment gets its own 6622 row.
    b.NinSub = 0;
    b.setClass(39);
    countRow(b, 7274, run.S(SuryoJukoTelTV, 7), kEquipment);
    // Codes 7428..7432 read columns 9..13 of SuryoJukoTelTV.
    for (std::int32_t code = 7428; code <= 7432; ++code)
        countRow(b, code, run.S(SuryoJukoTelTV, code - 7419), kEquipment);
    equipmentLabour(run);
    b.blankRow();
    dwellingWiring(run, 6941, 5);
    partClose(run);
    sectionEnd(b, 6320);
}

}  // namespace ravelo
