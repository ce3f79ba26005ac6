// Service entrance (6210) and receiving and transformer (6220) sections of the housing
// electrical breakdown.
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/engines/denki_section_rows.h"

namespace ravelo {

using namespace denki_rows;
using namespace kikai_rows;

void DenkiHiki(DenkiRun& run) {
    const TDenkiRec& d = run.p.DenkiRec;
    if (!(d.HikiHou == 3 || d.QBUmu == 1)) return;
    UchiBuilder& b = run.b;
    start(b, 6210);

    // The service cable and its terminations. The first item keeps the factor in force (the
    // run's 1.0 when this section runs first).
    const std::int32_t lead = run.S(SuryoHiki, 10);
    if (lead > 1000) material(b, lead, whole(1), SBN);
    b.setClass(12);
    const std::int32_t cable = run.S(SuryoHiki, 5);
    cableRow(run, cable, run.S(SuryoHiki, 6), SBN);
    // The terminations follow the cable (a CVT or, with indoor hydrants, an FP cable).
    const std::int32_t term1 = cableCompanion(cable, 1), term2 = cableCompanion(cable, 2);
    if (lead > 1000) material(b, term1, whole(d.HikiHou == 2 ? 1 : 2), SBN);
    if (lead > 1000 && d.HikiHou == 2) material(b, term2, whole(1), SBN);

    // Conduits and their accessories.
    const std::int32_t conduit = run.S(SuryoHiki, 0);
    b.KinBaseA = 0;
    b.setClass(11);
    if (run.S(SuryoHiki, 2) > 0) {
        material(b, conduit - 40, run.len73(run.S(SuryoHiki, 2)), SBAN);
        derived(b, {6991});
    }
    b.KinBaseA = 0;
    b.setClass(11);
    if (run.S(SuryoHiki, 1) > 0 && conduit != 7030)
        material(b, conduit, run.len73(run.S(SuryoHiki, 1)), SBAN);
    const std::int64_t buried = static_cast<std::int64_t>(run.S(SuryoHiki, 4)) +
                                (conduit == 7030 ? run.S(SuryoHiki, 1) : 0);
    b.setClass(11);
    if (buried > 0) material(b, 7030, run.len73(buried), SBAN);
    derivedIfAmount(b, {7031});

    b.setClass(13);
    if (run.S(SuryoHiki, 13) > 0) noLabour(b, 8053, whole(run.S(SuryoHiki, 13)));
    if (run.S(SuryoHiki, 8) > 0) noLabour(b, 8021, whole(run.S(SuryoHiki, 8)));
    fixedAmount(b, 6634);
    partClose(run, [&] {
        if (run.S(SuryoHiki, 8) > 0) perCount(b, run.S(SuryoHiki, 8));
    });
    sectionEnd(b, 6210);
}

void DenkiJuhen(DenkiRun& run) {
    const TDenkiRec& d = run.p.DenkiRec;
    if (d.QBUmu != 1) return;
    UchiBuilder& b = run.b;
    start(b, 6220);

    // Cubicle panels: indoor codes, or the outdoor ones 30 above.
    const int c = d.QBBasyo == 1 ? 0 : 30;
    static const std::int32_t kPanels[] = {8181, 8182, 8183, 8191, 8192,
                                           8193, 8201, 8202, 8203, 8204};
    b.setClass(32);
    for (int i = 0; i < 10; ++i) countRow(b, kPanels[i] + c, run.S(SuryoJuhen1, i), SBN);
    b.blankRow();

    // Transformers (oil-immersed, or the moulded ones 20 above), then the accessories 83xx.
    const int t = d.TrOil ? 0 : 20;
    b.setClass(31);
    for (int i = 0; i < 13; ++i) {
        const std::int32_t code = (i < 6 ? 8251 + i : 8261 + (i - 6)) + t;
        if (run.S(SuryoJuhen2, i) > 0) noLabour(b, code, whole(run.S(SuryoJuhen2, i)));
    }
    b.setClass(30);
    for (int base : {8301, 8321})
        for (int i = 0; i < 9; ++i)
            if (run.S(SuryoJuhen1, 10 + i) > 0)
                noLabour(b, base + i, whole(run.S(SuryoJuhen1, 10 + i)));
    b.blankRow();

    b.setClass(12);
    cableRow(run, 6673, run.S(SuryoJuhen2, 13), SBN);
    cableRow(run, 6677, run.S(SuryoJuhen2, 14), SBN);
    cableRow(run, 6678, run.S(SuryoJuhen2, 15), SBN);
    b.KinBaseA = 0;
    b.setClass(11);
    conduitRow(run, 7082, run.S(SuryoJuhen2, 16));
    accessoryRate(run, 7091);
    basePercent(b, 6606);
    fixedAmount(b, 6634);
    fixedAmount(b, 6635);
    fixedAmount(b, 6636);
    fixedAmount(b, 6637, 2);
    // The balance row of this section leaves KinBaseA as it was.
    const double keepA = b.KinBaseA;
    b.balanceRow(6617);
    b.KinBaseA = keepA;
    b.blankRow();
    b.labourRow(6618, run.ninTan6618());

    // Rows priced on the square root of the receiving capacity, at the list price.
    if (run.S(SuryoJuhen1, 20) < 0)
        throw std::domain_error("受電容量が負の値です: " + std::to_string(run.S(SuryoJuhen1, 20)));
    const long double root = std::sqrt(static_cast<long double>(run.S(SuryoJuhen1, 20)));
    for (std::int32_t code : {8240, 8241, 8242}) {
        b.ZaiLookup(code, kZaiPriced, false);
        const std::int64_t amount = Min1000(
            Round1000(static_cast<long double>(ceilSettled(root * b.buf.tan.toLongDouble()))));
        b.buf.su = whole(1);
        b.buf.tan = Currency::fromInt(amount);
        b.buf.kin = b.buf.tan;
        b.appendRow(code, 10);
        b.addSums({b.buf.kin, 0}, SOnly);
    }
    sectionEnd(b, 6220);
}

}  // namespace ravelo
