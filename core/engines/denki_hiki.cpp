// Service entrance (6210) and receiving and transformer (6220) sections of the housing
// electrical breakdown.
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/engines/denki_section_rows.h"

namespace ravelo {

using namespace denki_rows;

void DenkiHiki(DenkiRun& run) {
    const TDenkiRec& d = run.p.DenkiRec;
    if (!(d.HikiHou == 3 || d.QBUmu == 1)) return;
    UchiBuilder& b = run.b;
    start(b, 6210);

    // The service cable and its terminations. The first item keeps the factor in force (the
    // run's 1.0 when this section runs first).
    const std::int32_t lead = run.S(35, 10);
    if (lead > 1000) material(b, lead, whole(1), SBN);
    b.setClass(12);
    const std::int32_t cable = run.S(35, 5);
    if (run.S(35, 6) > 0) material(b, cable, run.len72(run.S(35, 6)), SBN);
    // The terminations follow the cable: a cable code outside 6751..6760 prices the cable again.
    std::int32_t term1 = cable, term2 = cable;
    if (cable >= 6751 && cable <= 6755) {
        term1 = cable + 20;
        term2 = cable + 30;
    } else if (cable >= 6756 && cable <= 6760) {
        term1 = cable + 10;
        term2 = cable + 20;
    }
    if (lead > 1000) material(b, term1, whole(d.HikiHou == 2 ? 1 : 2), SBN);
    if (lead > 1000 && d.HikiHou == 2) material(b, term2, whole(1), SBN);

    // Conduits and their accessories.
    const std::int32_t conduit = run.S(35, 0);
    b.KinBaseA = 0;
    b.setClass(11);
    if (run.S(35, 2) > 0) {
        material(b, conduit - 40, run.len73(run.S(35, 2)), SBAN);
        derived(b, {6991});
    }
    b.KinBaseA = 0;
    b.setClass(11);
    if (run.S(35, 1) > 0 && conduit != 7030) material(b, conduit, run.len73(run.S(35, 1)), SBAN);
    const std::int64_t buried = static_cast<std::int64_t>(run.S(35, 4)) + (conduit == 7030 ? run.S(35, 1) : 0);
    b.setClass(11);
    if (buried > 0) material(b, 7030, run.len73(buried), SBAN);
    derivedIfAmount(b, {7031});

    b.setClass(13);
    if (run.S(35, 13) > 0) noLabour(b, 8053, whole(run.S(35, 13)));
    if (run.S(35, 8) > 0) noLabour(b, 8021, whole(run.S(35, 8)));
    fixedAmount(b, 6634);
    b.balanceRow(6616);
    b.blankRow();
    b.labourRow(6618, run.ninTan6618());
    if (run.S(35, 8) > 0) perCount(b, run.S(35, 8));
    b.percentRow(6630, b.KinBaseA);
    b.percentRow(6640, b.KinSection);
    b.percentRow(6641, b.KinSection);
    close(b, 6210);
}

void DenkiJuhen(DenkiRun& run) {
    const TDenkiRec& d = run.p.DenkiRec;
    if (d.QBUmu != 1) return;
    UchiBuilder& b = run.b;
    start(b, 6220);

    // Cubicle panels: indoor codes, or the outdoor ones 30 above.
    const int c = d.QBBasyo == 1 ? 0 : 30;
    static const std::int32_t kPanels[] = {8181, 8182, 8183, 8191, 8192, 8193, 8201, 8202, 8203, 8204};
    b.setClass(32);
    for (int i = 0; i < 10; ++i)
        if (run.S(36, i) > 0) material(b, kPanels[i] + c, whole(run.S(36, i)), SBN);
    b.blankRow();

    // Transformers (oil-immersed, or the moulded ones 20 above), then the accessories 83xx.
    const int t = d.TrOil ? 0 : 20;
    b.setClass(31);
    for (int i = 0; i < 13; ++i) {
        const std::int32_t code = (i < 6 ? 8251 + i : 8261 + (i - 6)) + t;
        if (run.S(37, i) > 0) noLabour(b, code, whole(run.S(37, i)));
    }
    b.setClass(30);
    for (int base : {8301, 8321})
        for (int i = 0; i < 9; ++i)
            if (run.S(36, 10 + i) > 0) noLabour(b, base + i, whole(run.S(36, 10 + i)));
    b.blankRow();

    b.setClass(12);
    if (run.S(37, 13) > 0) material(b, 6673, run.len72(run.S(37, 13)), SBN);
    if (run.S(37, 14) > 0) material(b, 6677, run.len72(run.S(37, 14)), SBN);
    if (run.S(37, 15) > 0) material(b, 6678, run.len72(run.S(37, 15)), SBN);
    b.KinBaseA = 0;
    b.setClass(11);
    if (run.S(37, 16) > 0) material(b, 7082, run.len73(run.S(37, 16)), SBAN);
    derivedIfAmount(b, {7091});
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
    if (run.S(36, 20) < 0) throw std::domain_error("受電容量が負の値です: " + std::to_string(run.S(36, 20)));
    const long double root = std::sqrt(static_cast<long double>(run.S(36, 20)));
    for (std::int32_t code : {8240, 8241, 8242}) {
        b.ZaiLookup(code, kZaiPriced, false);
        const std::int64_t amount =
            Min1000(Round1000(static_cast<long double>(ceilInt(root * b.buf.tan.toLongDouble()))));
        b.buf.su = whole(1);
        b.buf.tan = Currency::fromInt(amount);
        b.buf.kin = b.buf.tan;
        b.appendRow(code, 10);
        b.addSums({static_cast<long double>(amount), 0}, SOnly);
    }
    b.percentRow(6640, b.KinSection);
    b.percentRow(6641, b.KinSection);
    close(b, 6220);
}

}  // namespace ravelo
