// Trunk feeder section (6240) of the housing electrical breakdown.
#include <string>

#include "core/engines/denki_section_rows.h"

namespace ravelo {

using namespace denki_rows;

namespace {

// All main breakers in one row: the specification lists the count of each frame ("MCB 600-6
// 225-2 "), the amount and man-days are their sums. Written also when nothing is counted.
void breakerRow(DenkiRun& run, int m) {
    UchiBuilder& b = run.b;
    b.ZaiLookup(8361 + m, zMei | zTai);
    std::string text = "MCB ";
    Currency amount;
    long double manDays = 0;
    struct Frame {
        int code, cell;
        const char* label;
    };
    static const Frame kFrames[] = {{8365, 3, "600-"}, {8364, 2, "400-"}, {8363, 1, "225-"}, {8362, 0, "100-"}};
    for (const Frame& f : kFrames) {
        const std::int32_t n = run.S(38, f.cell);
        if (n <= 0) continue;
        b.ZaiLookup(f.code + m, zSiyo | zLtan | zLbu);
        amount = amount + Currency::fromInt(n) * b.buf.tan;
        text += f.label + std::to_string(n) + " ";
        manDays += static_cast<long double>(b.buf.bu) * n;
    }
    b.buf.siyo = text;
    b.buf.su = whole(1);
    b.buf.tan = amount;
    b.buf.kin = amount;
    b.buf.bu = static_cast<double>(manDays);
    b.buf.nin = b.buf.bu;
    b.appendRow(8362 + m, 12);
    b.addSums({amount.toLongDouble(), manDays}, SBN);
}

}  // namespace

void DenkiKansen(DenkiRun& run) {
    const TDenkiRec& d = run.p.DenkiRec;
    if (!d.CkKansen) return;
    UchiBuilder& b = run.b;
    const bool sinya = run.p.SinyaDen > 0;
    start(b, 6240);

    b.setClass(32);
    breakerRow(run, (d.HikiHou == 0 || d.HikiHou == 2) ? 10 : 0);

    // Feeder cables.
    b.KinBaseA = 0;
    b.setClass(12);
    for (int i = 0; i < 9; ++i)
        if (run.S(38, 10 + i) > 0) material(b, 6711 + i, run.len72(run.S(38, 10 + i)), SBAN);
    for (int i = 0; i < 9; ++i)
        if (run.S(27, 9 + i) > 0) material(b, 6824 + i, run.len72(run.S(27, 9 + i)), SBAN);
    for (int i = 0; i < 3; ++i)
        if (sinya && run.S(38, 5 + i) > 0) material(b, 6744 + i, run.len72(run.S(38, 5 + i)), SBAN);
    // Pairs: the feeder, and its midnight-power companion.
    static const std::int32_t kPairs[4][2] = {{6730, 6734}, {6731, 6734}, {6732, 6735}, {6733, 6736}};
    for (int i = 0; i < 4; ++i) {
        const std::int32_t n = run.S(39, i);
        if (n > 0) material(b, kPairs[i][0], whole(n), SBN);
        if (n > 0 && sinya) material(b, kPairs[i][1], whole(n), SBN);
    }
    static const std::int32_t kAcc[] = {6673, 6675, 6676, 6677};
    for (int i = 0; i < 4; ++i)
        if (run.S(40, i) > 0) material(b, kAcc[i], run.len72(run.S(40, i)), SBAN);
    basePercent(b, 6604);

    // Conduit groups, each with its accessory rate row; G gathers their material amounts.
    auto conduit = [&](std::int32_t code, std::int32_t cell, bool doubled) {
        if (cell <= 0) return;
        Currency su = run.len73(cell);
        if (doubled) su = su * whole(2);
        material(b, code, su, SBAN);
    };
    b.KinBaseA = 0;
    b.setClass(11);
    conduit(7063, run.S(40, 4), sinya);
    conduit(7064, run.S(40, 5), sinya);
    derivedIfAmount(b, {7071});
    double G = b.KinBaseA;
    b.KinBaseA = 0;
    b.setClass(11);
    for (int i = 0; i < 5; ++i) conduit(7003 + i, run.S(39, 9 + i), false);
    derivedIfAmount(b, {7011});
    G += b.KinBaseA;
    b.KinBaseA = 0;
    b.setClass(11);
    for (int i = 0; i < 3; ++i) conduit(6988 + i, run.S(39, 6 + i), false);
    derivedIfAmount(b, {6991});
    G += b.KinBaseA;
    b.KinBaseA = 0;
    b.setClass(11);
    static const std::int32_t kPlastic[] = {7103, 7106, 7107};
    for (int i = 0; i < 3; ++i) conduit(kPlastic[i], run.S(39, 14 + i), false);
    derivedIfAmount(b, {7111});
    b.KinBaseA += G;
    basePercent(b, 6606);

    // Feeder terminations: the first at its class factor, the second at list price.
    const std::int64_t n = static_cast<std::int64_t>(run.S(39, 0)) + run.S(39, 1) + run.S(39, 2) + run.S(39, 3);
    b.setClass(33);
    if (n > 0) material(b, sinya ? 7363 : 7361, whole(n), SBN);
    b.Kakeritsu = 1.0;
    if (n > 0) material(b, sinya ? 7364 : 7362, whole(n), SBN);

    // Cable racks and their two rate rows on the same base.
    b.KinBaseA = 0;
    b.setClass(11);
    static const std::int32_t kRacks[] = {7171, 7173, 7175, 7176};
    for (int i = 0; i < 4; ++i) conduit(kRacks[i], run.S(39, 17 + i), false);
    derivedIfAmount(b, {7181, 7182});

    const std::int64_t k = static_cast<std::int64_t>(run.S(39, 0)) + run.S(39, 1) + run.S(39, 2);
    b.setClass(14);
    if (k > 0) material(b, 7145, whole(k), SBN);
    if (run.S(39, 3) > 0) material(b, 7146, whole(run.S(39, 3)), SBN);
    b.setClass(13);
    if (run.S(40, 8) > 0) noLabour(b, 8053, whole(run.S(40, 8)));
    if (run.S(40, 9) > 0) noLabour(b, 8056, whole(run.S(40, 9)));

    b.balanceRow(6616);
    b.blankRow();
    b.labourRow(6618, run.ninTan6618());
    if (run.S(40, 10) > 0)
        perCount(b, static_cast<long double>(run.S(40, 10)) * static_cast<long double>(run.S(40, 11)));
    b.percentRow(6630, b.KinBaseA);
    b.percentRow(6640, b.KinSection);
    b.percentRow(6641, b.KinSection);
    close(b, 6240);
}

}  // namespace ravelo
