// Trunk feeder section (6240) of the housing electrical breakdown.
#include <string>

#include "core/engines/denki_section_rows.h"

namespace ravelo {

using namespace denki_rows;
using namespace kikai_rows;

namespace {

// All main breakers in one row: the item text lists the count of each frame ("MCB 600-6
// 225-2 "), the amount and man-days are their sums. Written also when nothing is counted.
void breakerRow(DenkiRun& run, int m) {
    UchiBuilder& b = run.b;
    b.ZaiLookup(8361 + m, zMei | zTai);
    auto n = [&](int col) { return run.S(SuryoKansen2, col); };
    const CompositeSum s =
        sumComponents(b, {{8365 + m, n(3)}, {8364 + m, n(2)}, {8363 + m, n(1)}, {8362 + m, n(0)}},
                      zSiyo | zLtan | zLbu);
    // The frames with a count, largest first.
    static const char* const kLabels[] = {"100-", "225-", "400-", "600-"};
    std::string text = "MCB ";
    for (int col = 3; col >= 0; --col)
        if (n(col) > 0) text += kLabels[col] + std::to_string(n(col)) + " ";
    b.buf.siyo = text;
    compositeRow(b, 8362 + m, s);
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
    for (int i = 0; i < 9; ++i) cableRow(run, 6711 + i, run.S(SuryoKansen2, 10 + i), SBAN);
    for (int i = 0; i < 9; ++i) cableRow(run, 6824 + i, run.S(SuryoKansen1, 9 + i), SBAN);
    for (int i = 0; i < 3; ++i)
        if (sinya) cableRow(run, 6744 + i, run.S(SuryoKansen2, 5 + i), SBAN);
    // Pairs: the feeder, and its midnight-power companion.
    static const std::int32_t kPairs[4][2] = {
        {6730, 6734}, {6731, 6734}, {6732, 6735}, {6733, 6736}};
    for (int i = 0; i < 4; ++i) {
        const std::int32_t n = run.S(SuryoKansen3, i);
        if (n > 0) material(b, kPairs[i][0], whole(n), SBN);
        if (n > 0 && sinya) material(b, kPairs[i][1], whole(n), SBN);
    }
    static const std::int32_t kAcc[] = {6673, 6675, 6676, 6677};
    for (int i = 0; i < 4; ++i) cableRow(run, kAcc[i], run.S(SuryoKansen4, i), SBAN);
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
    conduit(7063, run.S(SuryoKansen4, 4), sinya);
    conduit(7064, run.S(SuryoKansen4, 5), sinya);
    derivedIfAmount(b, {7071});
    double G = b.KinBaseA;
    b.KinBaseA = 0;
    b.setClass(11);
    for (int i = 0; i < 5; ++i) conduit(7003 + i, run.S(SuryoKansen3, 9 + i), false);
    derivedIfAmount(b, {7011});
    G += b.KinBaseA;
    b.KinBaseA = 0;
    b.setClass(11);
    for (int i = 0; i < 3; ++i) conduit(6988 + i, run.S(SuryoKansen3, 6 + i), false);
    derivedIfAmount(b, {6991});
    G += b.KinBaseA;
    b.KinBaseA = 0;
    b.setClass(11);
    static const std::int32_t kPlastic[] = {7103, 7106, 7107};
    for (int i = 0; i < 3; ++i) conduit(kPlastic[i], run.S(SuryoKansen3, 14 + i), false);
    derivedIfAmount(b, {7111});
    b.KinBaseA += G;
    basePercent(b, 6606);

    // Feeder terminations: the first at its class factor, the second at list price.
    const std::int64_t n = static_cast<std::int64_t>(run.S(SuryoKansen3, 0)) +
                           run.S(SuryoKansen3, 1) + run.S(SuryoKansen3, 2) + run.S(SuryoKansen3, 3);
    b.setClass(33);
    if (n > 0) material(b, sinya ? 7363 : 7361, whole(n), SBN);
    b.Kakeritsu = 1.0;
    if (n > 0) material(b, sinya ? 7364 : 7362, whole(n), SBN);

    // Cable racks and their two rate rows on the same base.
    b.KinBaseA = 0;
    b.setClass(11);
    static const std::int32_t kRacks[] = {7171, 7173, 7175, 7176};
    for (int i = 0; i < 4; ++i) conduit(kRacks[i], run.S(SuryoKansen3, 17 + i), false);
    derivedIfAmount(b, {7181, 7182});

    const std::int64_t k = static_cast<std::int64_t>(run.S(SuryoKansen3, 0)) +
                           run.S(SuryoKansen3, 1) + run.S(SuryoKansen3, 2);
    b.setClass(14);
    if (k > 0) material(b, 7145, whole(k), SBN);
    countRow(b, 7146, run.S(SuryoKansen3, 3), SBN);
    b.setClass(13);
    if (run.S(SuryoKansen4, 8) > 0) noLabour(b, 8053, whole(run.S(SuryoKansen4, 8)));
    if (run.S(SuryoKansen4, 9) > 0) noLabour(b, 8056, whole(run.S(SuryoKansen4, 9)));

    partClose(run, [&] {
        if (run.S(SuryoKansen4, 10) > 0)
            perCount(b, static_cast<long double>(run.S(SuryoKansen4, 10)) *
                            static_cast<long double>(run.S(SuryoKansen4, 11)));
    });
    sectionEnd(b, 6240);
}

}  // namespace ravelo
