// Intercom (6330), fire alarm (6370) and emergency alarm (6390) sections of the housing
// electrical breakdown. Their equipment rows carry their man-days in NinSub and are priced by a
// subsidiary labour row; the wiring rows go through the section labour row.
#include "core/engines/denki_section_rows.h"

namespace ravelo {

using namespace denki_rows;

namespace {

constexpr unsigned kEquipment = UchiBuilder::sumS | UchiBuilder::sumU;

void equipment(UchiBuilder& b, std::int32_t code, std::int64_t su) { material(b, code, whole(su), kEquipment); }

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
    b.addSums({b.buf.kin.toLongDouble(), b.buf.nin}, kEquipment);
}

// Subsidiary labour of the intercom: whole thousands up, at least 1000.
void intercomLabourRow(DenkiRun& run) {
    UchiBuilder& b = run.b;
    if (!(b.NinSub > 0)) return;
    b.subLabourRow(6622,
                   static_cast<long double>(Min1000(Ceil1000(static_cast<long double>(run.ninTan6619()) * b.NinSub))),
                   b.NinSub, kZaiNamed);
}

// Subsidiary labour of the alarm sections: rounded up to 10 yen, no floor.
void alarmLabourRow(DenkiRun& run) {
    UchiBuilder& b = run.b;
    if (!(b.NinSub > 0)) return;
    b.subLabourRow(6622, static_cast<long double>(Ceil10(static_cast<long double>(run.ninTan6619()) * b.NinSub)),
                   b.NinSub, kZaiNamed);
}

// The common closing rows of a part: balance, blank, labour, 6630.
void partClose(DenkiRun& run) {
    UchiBuilder& b = run.b;
    b.balanceRow(6616);
    b.blankRow();
    b.labourRow(6618, run.ninTan6618());
    b.percentRow(6630, b.KinBaseA);
}

void sectionEnd(UchiBuilder& b, int code) {
    b.percentRow(6640, b.KinSection);
    b.percentRow(6641, b.KinSection);
    close(b, code);
}

}  // namespace

void DenkiIhone(DenkiRun& run) {
    const TDenkiRec& d = run.p.DenkiRec;
    if (!(d.CkIhone && d.Ihon > 0)) return;
    UchiBuilder& b = run.b;
    start(b, 6330);

    b.NinSub = 0;
    b.setClass(39);
    if (run.S(49, 1) > 0) equipmentWithLabourOf(b, run.S(49, 1), 8520);
    if (run.S(49, 2) > 0) equipmentWithLabourOf(b, run.S(49, 2), 8530);
    for (int c = 3; c <= 7; ++c)
        if (run.S(49, c) > 0) equipment(b, run.S(49, c), run.S(49, 0));
    if (run.S(49, 8) > 0) equipmentWithLabourOf(b, run.S(49, 8), 8570);
    if (run.S(49, 9) > 0) equipmentWithLabourOf(b, run.S(49, 9), 8570);
    if (run.S(49, 11) > 0) equipment(b, run.S(49, 11), run.S(49, 12));
    if (run.S(49, 13) > 0) equipment(b, run.S(49, 13), 1);
    if (run.S(49, 10) > 0) equipment(b, run.S(49, 10), run.S(49, 0));
    intercomLabourRow(run);
    b.blankRow();

    b.setClass(12);
    if (run.S(47, 12) > 0) material(b, 6901, run.len72(run.S(47, 12)), SBN);
    if (run.S(47, 13) > 0) material(b, 6902, run.len72(run.S(47, 13)), SBN);
    if (run.S(47, 14) > 0) material(b, 6871, run.len72(run.S(47, 14)), SBN);
    b.KinBaseA = 0;
    b.setClass(11);
    if (run.S(47, 16) > 0) material(b, 7061, run.len73(run.S(47, 16)), SBAN);
    if (run.S(47, 17) > 0) material(b, 7062, run.len73(run.S(47, 17)), SBAN);
    derivedIfAmount(b, {7071});
    if (run.S(47, 18) > 0) material(b, 7251, whole(run.S(47, 18)), SBAN);
    if (run.S(47, 19) > 0) material(b, 7253, whole(run.S(47, 19)), SBAN);
    basePercent(b, 6606);
    partClose(run);
    sectionEnd(b, 6330);
}

void DenkiKasai(DenkiRun& run) {
    const TDenkiRec& d = run.p.DenkiRec;
    if (!d.CkKasai) return;
    UchiBuilder& b = run.b;
    std::int32_t& pieces = run.p.SuryoTbl[51][20];
    std::int32_t& dwellingPieces = run.p.SuryoTbl[34][2];

    // ---- the common part: receiver, panels and detectors, then the wiring.
    start(b, 6370, false);
    denkiSubHeading(b, 6480);
    b.NinSub = 0;
    b.setClass(41);
    if (run.S(51, 0) > 0) equipment(b, run.S(51, 0), 1);
    if (run.S(51, 1) > 0) equipment(b, 7481, run.S(51, 1));
    if (run.S(51, 2) > 0) equipment(b, 7491, run.S(51, 2));
    int u = d.KaUme != 0 ? 10 : 0;
    // Every detector adds one piece to the 7251 row of its part.
    std::int64_t detectors = static_cast<std::int64_t>(d.KaSa2) + d.KaTew + d.KaKe2 + d.KaKe3 + d.KaRer;
    if (d.KaSa2 > 0) equipment(b, 7451 - u, d.KaSa2);
    if (d.KaTew > 0) equipment(b, 7452, d.KaTew);
    if (d.KaKe2 > 0) equipment(b, 7455 - u, d.KaKe2);
    if (d.KaKe3 > 0) equipment(b, 7456 - u, d.KaKe3);
    if (run.S(51, 9) > 0) equipment(b, 7476, run.S(51, 9));
    if (d.KaRer > 0) equipment(b, 7472, d.KaRer);
    if (run.S(51, 4) > 0) equipment(b, 7478, run.S(51, 4));
    alarmLabourRow(run);
    b.blankRow();
    b.KinBaseB = 0;
    b.NinSection = 0;
    b.setClass(12);
    static const std::pair<std::int32_t, int> kCables[] = {{6911, 10}, {6914, 11}, {6915, 12}, {6916, 13}, {6917, 14}};
    for (const auto& [code, col] : kCables)
        if (run.S(51, col) > 0) material(b, code, run.len72(run.S(51, col)), SBN);
    b.KinBaseA = 0;
    b.setClass(11);
    if (run.S(51, 15) > 0) material(b, 7081, run.len73(run.S(51, 15)), SBAN);
    derivedIfAmount(b, {7091});
    b.KinBaseA = 0;
    b.setClass(11);
    for (std::int32_t code = 7002; code <= 7004; ++code)
        if (run.S(51, code - 6986) > 0) material(b, code, run.len73(run.S(51, code - 6986)), SBAN);
    derivedIfAmount(b, {7011});
    pieces = checkedAdd(pieces, detectors);
    if (pieces > 0) material(b, 7251, whole(pieces), SBAN);
    basePercent(b, 6606);
    partClose(run);
    run.ProgressStep(90);

    // ---- the dwellings
    b.clearBuffer();
    b.blankRow();
    denkiSubHeading(b, 6490);
    u = d.KaUme != 0 ? 10 : 0;
    detectors = static_cast<std::int64_t>(d.KaSa2J) + d.KaTe1J + d.KaTe0J + d.KaTewJ;
    b.NinSub = 0;
    b.setClass(41);
    if (d.KaSa2J > 0) equipment(b, 7451 - u, d.KaSa2J);
    if (d.KaTe1J > 0) equipment(b, 7454 - u, d.KaTe1J);
    if (d.KaTe0J > 0) equipment(b, 7453 - u, d.KaTe0J);
    if (d.KaTewJ > 0) equipment(b, 7452, d.KaTewJ);
    alarmLabourRow(run);
    b.blankRow();
    b.KinBaseB = 0;
    b.NinSection = 0;
    b.setClass(12);
    if (run.S(34, 0) > 0) material(b, 6912, run.len72(run.S(34, 0)), SBN);
    b.KinBaseA = 0;
    b.setClass(11);
    if (run.S(34, 1) > 0) material(b, 7061, run.len73(run.S(34, 1)), SBAN);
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
    if (run.S(52, 0) > 0) equipment(b, run.S(52, 0), 1);
    if (run.S(52, 2) > 0) equipment(b, run.S(52, 1), run.S(52, 2));
    if (run.S(52, 3) > 0) equipment(b, 7558, run.S(52, 3));
    alarmLabourRow(run);
    b.blankRow();
    b.KinBaseB = 0;
    b.NinSection = 0;
    b.setClass(12);
    static const std::pair<std::int32_t, int> kCables[] = {{6911, 5}, {6914, 6}, {6915, 7}};
    for (const auto& [code, col] : kCables)
        if (run.S(52, col) > 0) material(b, code, run.len72(run.S(52, col)), SBN);
    b.KinBaseA = 0;
    b.setClass(11);
    if (run.S(52, 8) > 0) material(b, 7081, run.len73(run.S(52, 8)), SBAN);
    derivedIfAmount(b, {7091});
    b.KinBaseA = 0;
    b.setClass(11);
    if (run.S(52, 9) > 0) material(b, 7002, run.len73(run.S(52, 9)), SBAN);
    if (run.S(52, 10) > 0) material(b, 7003, run.len73(run.S(52, 10)), SBAN);
    derivedIfAmount(b, {7011});
    if (run.S(52, 4) > 0) material(b, 7251, whole(run.S(52, 4)), SBAN);
    basePercent(b, 6606);
    partClose(run);
    sectionEnd(b, 6390);
}

}  // namespace ravelo
