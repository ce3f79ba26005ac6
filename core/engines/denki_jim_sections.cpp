// The sections of the office electrical breakdown that have rows of their own: service entrance
// (6210), trunk feeders (6240), lighting circuits and outlets (6270), light fixtures (6280),
// telephone conduits (6300), TV reception (6320), fire alarm (6370) and LAN wiring (6440).
#include <cmath>
#include <string>

#include "core/engines/denki_section_rows.h"
#include "core/engines/uchi_denki_jim.h"

namespace ravelo {

using namespace denki_rows;
using namespace kikai_rows;

namespace {

// A material row whose amount also goes into the group sum `g`.
void groupMaterial(UchiBuilder& b, std::int32_t code, Currency su, unsigned sums, long double& g) {
    const UchiBuilder::Added a = b.materialRow(code, su);
    b.addSums(a, sums);
    g += a.kin.toLongDouble();
}

// A percentage row on the one priced row before it, written with that row.
void derivedRow(UchiBuilder& b, std::int32_t code) {
    groupRateRow(b, code, false);
}

}  // namespace

void DenkiJimHiki(DenkiRun& run) {
    if (run.p.DenkiRec.QBUmu != 1) return;
    UchiBuilder& b = run.b;
    auto h = [&](int col) { return run.S(SuryoHiki, col); };
    start(b, 6210);

    // Entrance equipment, the 6.6 kV cable and its terminations.
    const bool tower = h(9) > 1000, wall = h(10) > 1000;
    b.setClass(30);
    if (tower) material(b, h(9), whole(1), SBN);
    if (wall) material(b, h(10), whole(1), SBN);
    b.setClass(12);
    if (tower || wall) material(b, 6675, whole(15), SBN);
    if ((tower || wall) && h(6) > 0) material(b, 6861, run.len72(h(6)), SBN);
    if (h(6) > 0) material(b, h(5), run.len72(h(6)), SBN);
    if (tower) material(b, cableCompanion(h(5), 1), whole(2), SBN);
    if (wall) {
        material(b, cableCompanion(h(5), 1), whole(1), SBN);
        material(b, cableCompanion(h(5), 2), whole(1), SBN);
    }

    // Conduits, each with its derived row; G gathers their amounts for the 6606 row.
    long double G = 0;
    b.KinBaseA = 0;
    b.setClass(11);
    if (h(1) > 0) {
        groupMaterial(b, h(0), run.len73(h(1)), SBAN, G);
        derivedRow(b, 7031);
    }
    b.KinBaseA = 0;
    b.setClass(11);
    if (h(2) > 0) {
        groupMaterial(b, h(0) - 40, run.len73(h(2)), SBAN, G);
        derivedRow(b, 6991);
    }
    b.KinBaseA = 0;
    b.setClass(11);
    if (tower || wall) {
        groupMaterial(b, 7041, whole(10), SBAN, G);
        derivedRow(b, 7051);
    }
    b.setClass(11);
    if (h(11) > 0) groupMaterial(b, 7209, whole(h(11)), SBN, G);
    b.KinBaseA = static_cast<double>(G);
    basePercent(b, 6606);

    // Hand holes, the pole and the buried run.
    b.setClass(13);
    if (h(13) > 0) noLabour(b, 8053, whole(h(13)));
    if (h(14) > 0) noLabour(b, 8054, whole(h(14)));
    b.KinBaseA = 0;
    if (h(12) > 0) {
        b.addSums(b.pricedRow(8001, whole(h(12))), SB | UchiBuilder::sumA);
        derivedRow(b, 8011);
    }
    if (h(8) > 0) noLabour(b, 8021, whole(h(8)));
    fixedAmount(b, 6634);
    partClose(run, [&] {
        if (h(8) > 0) perCount(b, h(8));
    });
    sectionEnd(b, 6210);
}

void DenkiJimKansen(DenkiRun& run) {
    const TDenkiRec& d = run.p.DenkiRec;
    if (!d.CkKansen) return;
    UchiBuilder& b = run.b;
    auto k1 = [&](int col) { return run.S(SuryoKansen1, col); };
    auto k2 = [&](int col) { return run.S(SuryoKansen2, col); };
    auto k3 = [&](int col) { return run.S(SuryoKansen3, col); };
    auto k4 = [&](int col) { return run.S(SuryoKansen4, col); };
    start(b, 6240);

    // The switchboard of a building without its own receiving station: its breakers in one row,
    // "<siyo>-<n> " per frame with a count, smallest frame first.
    if (d.QBUmu == 0) {
        b.setClass(32);
        const int off = d.HikiHou2 == 0 ? 10 : 0;
        b.ZaiLookup(8361 + off, zMei | zTai);
        std::string text;
        const CompositeSum s = sumComponents(
            b, {{8362 + off, k2(0)}, {8363 + off, k2(1)}, {8364 + off, k2(2)}, {8365 + off, k2(3)}},
            zSiyo | zLtan | zLbu, [&](std::int32_t, std::int32_t n) {
                text += b.buf.siyo + "-" + std::to_string(n) + " ";
            });
        b.buf.siyo = text;
        compositeRow(b, 8365 + off, s);
    }

    // Feeder cables (general, then fire-pump feeders) and the lengths per size group.
    b.KinBaseA = 0;
    b.setClass(12);
    for (int i = 0; i < 9; ++i) cableRow(run, 6711 + i, k2(10 + i), SBAN);
    for (int i = 0; i < 10; ++i) cableRow(run, 6824 + i, k1(9 + i), SBAN);
    static const std::int32_t kLengths[] = {6673, 6675, 6676, 6677};
    for (int i = 0; i < 4; ++i) cableRow(run, kLengths[i], k4(i), SBAN);
    basePercent(b, 6604);

    // Run lengths in three groups, each with its group percentage row; 6606 on the three together.
    b.KinBaseA = 0;
    b.setClass(11);
    for (int i = 0; i < 5; ++i) conduitRow(run, 7003 + i, k3(9 + i));
    groupRateRow(b, 7011);
    double held = b.KinBaseA;
    b.KinBaseA = 0;
    b.setClass(11);
    for (int i = 0; i < 3; ++i) conduitRow(run, 6988 + i, k3(6 + i));
    groupRateRow(b, 6991);
    held += b.KinBaseA;
    b.KinBaseA = 0;
    static const std::int32_t kSupply[] = {7103, 7106, 7107};
    for (int i = 0; i < 3; ++i) conduitRow(run, kSupply[i], k3(14 + i));
    groupRateRow(b, 7111);
    b.KinBaseA += held;
    basePercent(b, 6606);

    // Routes, their counts and the supply run.
    b.KinBaseA = 0;
    b.setClass(11);
    static const std::int32_t kRoutes[] = {7151, 7153, 7155, 7156};
    for (int i = 0; i < 4; ++i) conduitRow(run, kRoutes[i], k3(17 + i));
    groupRateRows(b, {7161, 7182});
    b.setClass(14);
    for (int i = 0; i < 3; ++i) countRow(b, 7141 + i, k4(15 + i), SBN);
    b.setClass(13);
    if (k4(8) > 0) noLabour(b, 8053, whole(k4(8)));

    partClose(run, [&] {
        if (k4(10) > 0) perCount(b, suryo::checked(static_cast<std::int64_t>(k4(10)) * k4(11)));
    });
    sectionEnd(b, 6240);
}

void DenkiJimDento(DenkiRun& run) {
    const TDenkiRec& d = run.p.DenkiRec;
    if (!d.CkDento) return;
    UchiBuilder& b = run.b;
    auto c = [&](int row, int col) { return run.S(row, col); };
    start(b, 6270);

    // Panels by the floors' load, the offices' metering panels and the OA-floor outlet panels.
    b.setClass(32);
    for (int i = 0; i < 9; ++i) countRow(b, 8470 + i, c(SuryoLight4, 11 + i), SBN);
    b.setClass(32);
    for (int i = 0; i < 7; ++i) countRow(b, 8390 + i, c(SuryoLight5, 11 + i), SBN);
    b.setClass(32);
    for (int i = 0; i < 9; ++i) countRow(b, 8400 + i, c(SuryoDento1, i), SBN);
    b.blankRow();

    // Wiring of the lighting circuits and of the site.
    b.setClass(12);
    cableRow(run, 6672, c(SuryoDento3, 7), SBN);
    b.KinBaseA = 0;
    b.setClass(12);
    static const std::pair<std::int32_t, int> kWiring[] = {{6701, 0}, {6702, 1}, {6706, 2},
                                                           {6792, 4}, {6793, 5}, {6794, 6}};
    for (const auto& [code, col] : kWiring) cableRow(run, code, c(SuryoDento3, col), SBAN);
    basePercent(b, 6604);
    b.KinBaseA = 0;
    b.setClass(11);
    conduitRow(run, 7061, c(SuryoDento3, 8));
    conduitRow(run, 7062, c(SuryoDento3, 9));
    groupRateRow(b, 7071);
    const double kept = b.KinBaseA;
    b.KinBaseA = 0;
    b.setClass(11);
    conduitRow(run, 7101, c(SuryoDento3, 10));
    groupRateRow(b, 7111);
    countRow(b, 7251, c(SuryoDento3, 16), SBAN);
    countRow(b, 7250, c(SuryoDento3, 17), SBAN);
    countRow(b, 7252, c(SuryoDento3, 15), SBAN);
    b.KinBaseA += kept;
    basePercent(b, 6606);

    // Branch circuits, wall outlets and the floor or OA-floor outlet device. When the OA-floor
    // work ends with the delivery of the devices, the device row carries no labour.
    b.setClass(35);
    if (c(SuryoDento3, 14) > 0) branchCircuitRow(b, c(SuryoDento3, 14));
    countRow(b, 7267, c(SuryoDento3, 13), SBN);
    if (c(SuryoDento3, 18) > 0)
        outletDeviceRow(run, c(SuryoDento3, 19), run.len72(c(SuryoDento3, 18)), false);

    partClose(run, [&] {
        if (c(SuryoDento3, 12) > 0) perCount(b, c(SuryoDento3, 12));
    });
    sectionEnd(b, 6270);
}

void DenkiJimLight(DenkiRun& run) {
    if (!(run.p.DenkiRec.CkLight && run.S(SuryoLight4, 20) > 0)) return;
    UchiBuilder& b = run.b;
    auto n = [&](int row, int col) { return run.S(row, col); };
    start(b, 6280);

    // The office-room fixtures, then the common areas, the area-derived fixtures and the outdoor
    // lights, all from the catalogue at price group 37.
    b.setClass(37);
    static const std::int32_t kRoom[] = {2011, 2012, 2015, 2016, 0,    2022, 2023, 2032, 2033,
                                         2042, 2043, 2052, 2053, 2062, 2063, 2072, 2073};
    for (int col = 0; col <= 16; ++col)
        if (kRoom[col] != 0) fixture(b, kRoom[col], n(SuryoLight1, col), "台", nullptr);
    static const std::int32_t kRoom2[] = {2083, 2084, 2085, 2093, 2094, 2095};
    for (int col = 0; col <= 5; ++col) fixture(b, kRoom2[col], n(SuryoLight2, col), "台", nullptr);
    const char* const kHall = "照明器具 (廊下･ﾎｰﾙ)";
    const char* const kMachine = "照明器具 (機械室･倉庫)";
    fixtureRun(run, 2111, 2116, SuryoLight4, 0, "台", kHall);
    static const std::int32_t kMachineCodes[] = {2011, 2012, 2015, 2016, 2022};
    for (int i = 0; i < 5; ++i) fixture(b, kMachineCodes[i], n(SuryoLight4, 6 + i), "台", kMachine);
    fixture(b, 2023, n(SuryoDento3, 20), "台", kMachine);
    static const std::pair<std::int32_t, int> kArea[] = {
        {3012, 8},  {3013, 9},  {3001, 10}, {3002, 11}, {3003, 12},
        {3024, 13}, {3025, 14}, {3035, 17}, {3036, 18}, {3037, 19}};
    for (const auto& [code, col] : kArea) fixture(b, code, n(SuryoLight2, col), "台", nullptr);
    fixtureRun(run, 2311, 2316, SuryoLight5, 0, "基", nullptr);
    fixtureRun(run, 2411, 2415, SuryoLight5, 6, "基", nullptr);

    // A lump per indoor fixture and one per outdoor light: amounts of money, not limited to 32
    // bits.
    b.amountRow(6609, static_cast<long double>(timesChecked(
                          n(SuryoLight4, 20), static_cast<std::int64_t>(b.prices.param(6609)))));
    if (static_cast<std::int64_t>(n(SuryoLight5, 19)) + n(SuryoLight5, 20) > 0) {
        b.ZaiLookup(6581, kZaiNamed);
        const std::int64_t garden =
            timesChecked(n(SuryoLight5, 20), static_cast<std::int64_t>(b.prices.param(6581)));
        b.ZaiLookup(6580, kZaiNamed);
        const std::int64_t pole =
            timesChecked(n(SuryoLight5, 19), static_cast<std::int64_t>(b.prices.param(6580)));
        b.buf.siyo.clear();
        b.buf.su = whole(1);
        b.buf.tan = Currency::fromInt(garden + pole);
        b.buf.kin = b.buf.tan;
        b.appendRow(6580, 10);
        b.KinSection += b.buf.kin;
    }

    partClose(run, {}, 6617);
    sectionEnd(b, 6280);
}

void DenkiJimTel(DenkiRun& run) {
    const TDenkiRec& d = run.p.DenkiRec;
    if (!d.CkTel) return;
    UchiBuilder& b = run.b;
    auto t1 = [&](int col) { return run.S(SuryoTel1, col); };
    auto t2 = [&](int col) { return run.S(SuryoTel2, col); };
    start(b, 6300);

    // Terminal boxes per floor size class and the main terminal board.
    b.setClass(33);
    for (int i = 0; i < 6; ++i) countRow(b, 8501 + i, t1(2 + i), SBN);
    if (t1(0) > 0) material(b, t1(0), whole(t1(1)), SBN);
    b.setClass(12);
    cableRow(run, 6674, t1(20), SBN);

    // Conduit groups, each with its group percentage row; 6606 on the last group with the outlets.
    b.KinBaseA = 0;
    b.setClass(11);
    for (int i = 0; i < 5; ++i) conduitRow(run, 7001 + i, t1(13 + i));
    groupRateRow(b, 7011);
    b.KinBaseA = 0;
    conduitRow(run, 7061, t2(1));
    conduitRow(run, 7062, t2(2));
    groupRateRow(b, 7071);
    b.KinBaseA = 0;
    conduitRow(run, 7101, t2(6));
    conduitRow(run, 7103, t2(7));
    groupRateRow(b, 7111);
    countRow(b, 7251, t2(3), SBAN);
    if (d.TelCon == 1) countRow(b, 7250, t2(4), SBAN);
    basePercent(b, 6606);

    // Outlets, the floor or OA-floor device, in-room cable, the fixed item and the hand holes.
    b.setClass(35);
    cableRow(run, 7273, t2(3), SBN);
    if (t2(4) > 0) outletDeviceRow(run, t2(5), run.len72(t2(4)), t2(5) == 7317 || t2(5) == 7300);
    b.setClass(12);
    cableRow(run, 6948, t2(0), SBN);
    b.addSums(b.pricedRow(6636, whole(1), false, false), SB);
    b.setClass(13);
    if (t2(8) > 0) noLabour(b, 8055, whole(t2(8)));

    partClose(run, [&] {
        if (t2(6) > 0) entranceLengthRow(b, t2(6));
        if (t2(7) > 0) entranceLengthRow(b, t2(7));
    });
    sectionEnd(b, 6300);
}

void DenkiJimTV(DenkiRun& run) {
    if (!run.p.DenkiRec.CkTV) return;
    start(run.b, 6320);
    tvReceptionPart(run);
    sectionEnd(run.b, 6320);
}

void DenkiJimKasai(DenkiRun& run) {
    if (!run.p.DenkiRec.CkKasai) return;
    start(run.b, 6370);
    fireAlarmPart(run);
    sectionEnd(run.b, 6370);
}

namespace {

// The total of the LAN section: its siyo is the name of 6645 (not its item text).
void lanTotal(UchiBuilder& b) {
    b.blankRows(1);
    b.setKind(rkTotal);
    b.ZaiLookup(6645, zMei);
    b.buf.siyo = b.buf.mei;
    b.ZaiLookup(6440, zMei);
    b.buf.mei = " " + std::to_string(b.OhMokuNo) + ". " + b.buf.mei;
    b.buf.tai = "式";
    b.buf.su = whole(1);
    b.buf.tan = b.KinSection;
    b.buf.kin = b.buf.tan;
    b.appendRow(6440, 10);
    b.KinTotal += b.KinSection;
    b.PageFill(b.knoBase + rkTotal);
}

}  // namespace

void DenkiJimLAN(DenkiRun& run) {
    const TDenkiRec& d = run.p.DenkiRec;
    UchiBuilder& b = run.b;
    auto k = [&](int col) { return run.S(SuryoKeiho, col); };
    // Variant A: an OA floor with separate outlets whose work ends with the delivery of the
    // devices; variant B: the other LAN cases with outlets.
    const bool lan = d.CkLAN && d.LANsu2 > 0;
    const bool variantA = lan && d.OASiyo == 1 && d.OAVis && d.OAHani == 1;
    const bool variantB = !variantA && lan && d.TelCon > 0 && (!d.OAVis || d.OAHani >= 2);
    if (!variantA && !variantB) {
        // The section starts (and takes its number) before the variants are tested.
        b.KinSection = Currency();
        b.KinBaseB = b.NinSection = 0;
        ++b.OhMokuNo;
        b.clearBuffer();
        return;
    }
    start(b, 6440);
    auto outlet = [&] {
        if (k(16) > 0)
            outletDeviceRow(run, k(17), run.len72(k(16)), k(17) == 7317 || k(17) == 7300);
    };

    if (variantA) {
        b.setClass(35);
        cableRow(run, 7277, k(15), SBN);
        outlet();
        b.blankRow();
        // 6640 also lifts the section to the next whole thousand.
        const std::int64_t share = Round1000(b.KinSection.toLongDouble() * b.prices.param(6640));
        const std::int64_t r = 1000 - belowThousand(b.KinSection);
        b.amountRow(6640, static_cast<long double>(Min1000(share / 1000 * 1000 + r)));
        b.percentRow(6641, b.KinSection.toLongDouble());
        lanTotal(b);
        return;
    }

    b.setClass(12);
    cableRow(run, 6936, k(12), SBN);
    b.setClass(35);
    cableRow(run, 7277, k(15), SBN);
    outlet();
    b.KinBaseA = 0;
    b.setClass(11);
    conduitRow(run, 7062, k(13));
    conduitRow(run, 7063, k(14));
    groupRateRow(b, 7071);
    countRow(b, 7251, k(15), SBAN);
    if (d.FLRSiyo != 2) countRow(b, 7250, k(16), SBAN);
    basePercent(b, 6606);
    partClose(run);
    b.percentRow(6640, b.KinSection.toLongDouble());
    b.percentRow(6641, b.KinSection.toLongDouble());
    lanTotal(b);
}

}  // namespace ravelo
