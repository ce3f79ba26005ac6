// Intercom (6330), fire alarm (6370) and emergency alarm (6390) sections of the housing
// electrical breakdown. Their equipment rows carry their man-days in NinSub and are priced by a
// subsidiary labour row; the wiring rows go through the section labour row.
#include "core/engines/denki_section_rows.h"

namespace ravelo {

using namespace denki_rows;
using namespace kikai_rows;

namespace {

void equipment(UchiBuilder& b, std::int32_t code, std::int64_t su) {
    material(b, code, whole(su), kEquipment);
}

// An intercom unit of quantity 1 whose labour adds the labour factor of a fixed code.
void equipmentWithLabourOf(UchiBuilder& b, std::int32_t code, std::int32_t labourCode) {
    b.ZaiLookup(labourCode, zLbu);
    const long double e = b.buf.bu;
    b.ZaiLookup(code, kZaiFull);
    b.buf.su = whole(1);
    b.buf.kin = b.buf.tan;
    b.buf.bu = static_cast<double>(static_cast<long double>(b.buf.bu) + e);
    b.buf.nin = b.buf.bu;
    b.appendRow(code, 12);
    b.addSums({b.buf.kin, b.buf.nin}, kEquipment);
}

// The wiring of an alarm part on consecutive columns of one quantity row from `col` on: after the
// equipment the base and man-day sums start afresh; then the cables, the conduit 7081 with its
// accessory rate 7091, and the conduits with their accessory rate 7011.
void alarmWiring(DenkiRun& run, int row, int col, std::initializer_list<std::int32_t> cables,
                 std::initializer_list<std::int32_t> conduits) {
    UchiBuilder& b = run.b;
    b.KinBaseB = 0;
    b.NinSection = 0;
    b.setClass(12);
    for (std::int32_t code : cables) cableRow(run, code, run.S(row, col++), SBN);
    b.KinBaseA = 0;
    b.setClass(11);
    conduitRow(run, 7081, run.S(row, col++));
    accessoryRate(run, 7091);
    b.KinBaseA = 0;
    b.setClass(11);
    for (std::int32_t code : conduits) conduitRow(run, code, run.S(row, col++));
    accessoryRate(run, 7011);
}

}  // namespace

void DenkiIhone(DenkiRun& run) {
    const TDenkiRec& d = run.p.DenkiRec;
    if (!(d.CkIhone && d.Ihon > 0)) return;
    UchiBuilder& b = run.b;
    start(b, 6330);

    b.NinSub = 0;
    b.setClass(39);
    if (run.S(SuryoIhone, 1) > 0) equipmentWithLabourOf(b, run.S(SuryoIhone, 1), 8520);
    if (run.S(SuryoIhone, 2) > 0) equipmentWithLabourOf(b, run.S(SuryoIhone, 2), 8530);
    for (int c = 3; c <= 7; ++c)
        if (run.S(SuryoIhone, c) > 0) equipment(b, run.S(SuryoIhone, c), run.S(SuryoIhone, 0));
    if (run.S(SuryoIhone, 8) > 0) equipmentWithLabourOf(b, run.S(SuryoIhone, 8), 8570);
    if (run.S(SuryoIhone, 9) > 0) equipmentWithLabourOf(b, run.S(SuryoIhone, 9), 8570);
    if (run.S(SuryoIhone, 11) > 0) equipment(b, run.S(SuryoIhone, 11), run.S(SuryoIhone, 12));
    if (run.S(SuryoIhone, 13) > 0) equipment(b, run.S(SuryoIhone, 13), 1);
    if (run.S(SuryoIhone, 10) > 0) equipment(b, run.S(SuryoIhone, 10), run.S(SuryoIhone, 0));
    equipmentLabour(run);
    b.blankRow();

    b.setClass(12);
    cableRow(run, 6901, run.S(SuryoTel2, 12), SBN);
    cableRow(run, 6902, run.S(SuryoTel2, 13), SBN);
    cableRow(run, 6871, run.S(SuryoTel2, 14), SBN);
    b.KinBaseA = 0;
    b.setClass(11);
    conduitRow(run, 7061, run.S(SuryoTel2, 16));
    conduitRow(run, 7062, run.S(SuryoTel2, 17));
    accessoryRate(run, 7071);
    countRow(b, 7251, run.S(SuryoTel2, 18), SBAN);
    countRow(b, 7253, run.S(SuryoTel2, 19), SBAN);
    basePercent(b, 6606);
    partClose(run);
    sectionEnd(b, 6330);
}

void fireAlarmPart(DenkiRun& run) {
    const TDenkiRec& d = run.p.DenkiRec;
    UchiBuilder& b = run.b;
    std::int32_t& pieces = run.p.SuryoTbl[SuryoKasai2][20];
    b.NinSub = 0;
    b.setClass(41);
    if (run.S(SuryoKasai2, 0) > 0) equipment(b, run.S(SuryoKasai2, 0), 1);
    if (run.S(SuryoKasai2, 1) > 0) equipment(b, 7481, run.S(SuryoKasai2, 1));
    if (run.S(SuryoKasai2, 2) > 0) equipment(b, 7491, run.S(SuryoKasai2, 2));
    const int u = d.KaUme != 0 ? 10 : 0;
    // Every detector adds one piece to the 7251 row of its part.
    const std::int64_t detectors =
        static_cast<std::int64_t>(d.KaSa2) + d.KaTew + d.KaKe2 + d.KaKe3 + d.KaRer;
    if (d.KaSa2 > 0) equipment(b, 7451 - u, d.KaSa2);
    if (d.KaTew > 0) equipment(b, 7452, d.KaTew);
    if (d.KaKe2 > 0) equipment(b, 7455 - u, d.KaKe2);
    if (d.KaKe3 > 0) equipment(b, 7456 - u, d.KaKe3);
    if (!run.office && run.S(SuryoKasai2, 9) > 0) equipment(b, 7476, run.S(SuryoKasai2, 9));
    if (d.KaRer > 0) equipment(b, 7472, d.KaRer);
    if (run.S(SuryoKasai2, 4) > 0) equipment(b, 7478, run.S(SuryoKasai2, 4));
    alarmEquipmentLabour(run);
    b.blankRow();
    alarmWiring(run, SuryoKasai2, 10, {6911, 6914, 6915, 6916, 6917}, {7002, 7003, 7004});
    pieces = checkedAdd(pieces, detectors);
    if (pieces > 0) material(b, 7251, whole(pieces), SBAN);
    basePercent(b, 6606);
    partClose(run);
}

void DenkiKasai(DenkiRun& run) {
    const TDenkiRec& d = run.p.DenkiRec;
    if (!d.CkKasai) return;
    UchiBuilder& b = run.b;
    std::int32_t& dwellingPieces = run.p.SuryoTbl[SuryoKasai1][2];

    // ---- the common part: receiver, panels and detectors, then the wiring.
    commonPart(b, 6370);
    fireAlarmPart(run);
    run.ProgressStep(90);

    // ---- the dwellings
    dwellingPart(b);
    const int u = d.KaUme != 0 ? 10 : 0;
    const std::int64_t detectors =
        static_cast<std::int64_t>(d.KaSa2J) + d.KaTe1J + d.KaTe0J + d.KaTewJ;
    b.NinSub = 0;
    b.setClass(41);
    if (d.KaSa2J > 0) equipment(b, 7451 - u, d.KaSa2J);
    if (d.KaTe1J > 0) equipment(b, 7454 - u, d.KaTe1J);
    if (d.KaTe0J > 0) equipment(b, 7453 - u, d.KaTe0J);
    if (d.KaTewJ > 0) equipment(b, 7452, d.KaTewJ);
    alarmEquipmentLabour(run);
    b.blankRow();
    b.KinBaseB = 0;
    b.NinSection = 0;
    b.setClass(12);
    cableRow(run, 6912, run.S(SuryoKasai1, 0), SBN);
    b.KinBaseA = 0;
    b.setClass(11);
    conduitRow(run, 7061, run.S(SuryoKasai1, 1));
    derivedIfAmount(b, {7071});
    dwellingPieces = checkedAdd(dwellingPieces, detectors);
    if (dwellingPieces > 0) material(b, 7251, whole(dwellingPieces), SBAN);
    basePercent(b, 6606);
    partClose(run);
    sectionEnd(b, 6370);
}

void DenkiKeiho(DenkiRun& run) {
    if (!run.p.DenkiRec.CkKeiho) return;
    UchiBuilder& b = run.b;
    start(b, 6390);

    b.NinSub = 0;
    b.setClass(41);
    if (run.S(SuryoKeiho, 0) > 0) equipment(b, run.S(SuryoKeiho, 0), 1);
    if (run.S(SuryoKeiho, 2) > 0) equipment(b, run.S(SuryoKeiho, 1), run.S(SuryoKeiho, 2));
    if (!run.office && run.S(SuryoKeiho, 3) > 0) equipment(b, 7558, run.S(SuryoKeiho, 3));
    alarmEquipmentLabour(run);
    b.blankRow();
    alarmWiring(run, SuryoKeiho, 5, {6911, 6914, 6915}, {7002, 7003});
    countRow(b, 7251, run.S(SuryoKeiho, 4), SBAN);
    basePercent(b, 6606);
    partClose(run);
    sectionEnd(b, 6390);
}

}  // namespace ravelo
