// Lighting circuit and outlet section (6270) of the housing electrical breakdown: the common part
// and the dwellings.
#include <string>

#include "core/engines/denki_section_rows.h"

namespace ravelo {

using namespace denki_rows;

namespace {

// The distribution boards of the common part in one row 8483: "<siyo>-<n>," for 8482 and
// "<siyo>-<n>" for 8483.
void boardRow(DenkiRun& run) {
    UchiBuilder& b = run.b;
    b.ZaiLookup(8481, zMei | zTai);
    std::string text;
    Currency amount;
    long double manDays = 0;
    for (int i = 0; i < 2; ++i) {
        const std::int32_t k = run.S(43, i);
        if (k <= 0) continue;
        b.ZaiLookup(8482 + i, zSiyo | zLtan | zLbu);
        amount = amount + Currency::fromInt(k) * b.buf.tan;
        text += b.buf.siyo + "-" + std::to_string(k) + (i == 0 ? "," : "");
        manDays += static_cast<long double>(b.buf.bu) * k;
    }
    b.buf.siyo = text;
    b.buf.su = whole(1);
    b.buf.tan = amount;
    b.buf.kin = amount;
    b.buf.bu = static_cast<double>(manDays);
    b.buf.nin = b.buf.bu;
    b.appendRow(8483, 12);
    b.addSums({amount.toLongDouble(), manDays}, SBN);
}

// The outlet circuits of the common part as one lump row: n times the circuit's price and labour.
void circuitRow(UchiBuilder& b, std::int32_t n) {
    b.ZaiLookup(7261, kZaiFull);
    b.buf.su = whole(1);
    b.buf.tai = "式";
    b.buf.siyo = "1P15A×" + std::to_string(n) + "個 相当";
    b.buf.tan = Currency::fromInt(n) * b.buf.tan;
    b.buf.kin = b.buf.tan;
    b.buf.bu = static_cast<double>(static_cast<long double>(n) * b.buf.bu);
    b.buf.nin = b.buf.bu;
    b.appendRow(7261, 12);
    b.addSums({b.buf.kin.toLongDouble(), b.buf.nin}, SBN);
}

}  // namespace

void DenkiDento(DenkiRun& run) {
    const TDenkiRec& d = run.p.DenkiRec;
    if (!d.CkDento) return;
    UchiBuilder& b = run.b;
    auto len72 = [&](std::int32_t code, std::int32_t cell, unsigned sums) {
        if (cell > 0) material(b, code, run.len72(cell), sums);
    };
    auto len73 = [&](std::int32_t code, std::int32_t cell) {
        if (cell > 0) material(b, code, run.len73(cell), SBAN);
    };
    auto count = [&](std::int32_t code, std::int32_t cell, unsigned sums) {
        if (cell > 0) material(b, code, whole(cell), sums);
    };

    // ---- the common part
    start(b, 6270, false);
    denkiSubHeading(b, 6480);
    b.setClass(32);
    if (static_cast<std::int64_t>(run.S(43, 0)) + run.S(43, 1) > 0) boardRow(run);
    b.setClass(12);
    len72(6672, run.S(43, 7), SBN);
    len72(6793, run.S(43, 5), SBN);
    len72(6794, run.S(43, 6), SBN);
    b.KinBaseA = 0;
    b.setClass(11);
    len73(7061, run.S(43, 8));
    len73(7062, run.S(43, 9));
    derivedIfAmount(b, {7071});
    const double G = b.KinBaseA;
    b.KinBaseA = 0;
    b.setClass(11);
    len73(7101, run.S(43, 10));
    derivedIfAmount(b, {7111});
    b.setClass(11);
    count(7251, run.S(43, 16), SBAN);
    count(7252, run.S(43, 15), SBAN);
    b.KinBaseA += G;
    basePercent(b, 6606);
    b.setClass(35);
    if (run.S(43, 14) > 0) circuitRow(b, run.S(43, 14));
    count(7266, run.S(43, 13), SBN);
    b.balanceRow(6616);
    b.blankRow();
    b.labourRow(6618, run.ninTan6618());
    if (run.S(43, 12) > 0) perCount(b, run.S(43, 12));
    b.percentRow(6630, b.KinBaseA);

    // ---- the dwellings: base and man-days start afresh, the section sum runs on.
    b.KinBaseB = 0;
    b.NinSection = 0;
    b.sno = 0;
    b.clearBuffer();
    b.blankRow();
    denkiSubHeading(b, 6490);
    const int dd = run.p.SinyaDen > 0 ? -10 : 0;
    b.setClass(33);
    for (int i = 0; i < 4; ++i) count(7351 + i + dd, run.S(29, i), SBN);
    b.KinBaseA = 0;
    b.setClass(12);
    len72(6701, run.S(28, 3), SBAN);
    len72(6705, run.S(28, 4), SBAN);
    len72(6702, run.S(28, 5), SBAN);
    len72(6706, run.S(28, 6), SBAN);
    len72(6707, run.S(28, 12), SBAN);
    len72(6672, run.S(28, 7), SBN);
    basePercent(b, 6604);
    b.KinBaseA = 0;
    b.setClass(11);
    len73(7061, run.S(28, 0));
    len73(7062, run.S(28, 1));
    len73(7063, run.S(28, 2));
    derivedIfAmount(b, {7071});
    b.setClass(11);
    count(7251, run.S(28, 8), SBAN);
    count(7252, run.S(28, 9), SBAN);
    count(7254, run.S(28, 10), SBAN);
    basePercent(b, 6606);
    b.setClass(35);
    static const std::pair<std::int32_t, int> kDevices[] = {{7261, 10}, {7262, 11}, {7263, 12}, {7264, 13},
                                                            {7266, 16}, {7267, 17}, {7268, 18}};
    for (const auto& [code, col] : kDevices) count(code, run.S(29, col), SBN);
    count(7278, run.S(28, 13), SBN);
    // Catalogue items: 1111 and 1411 counted in pieces; 7270 and 7271 keep the unit of the
    // material row before them and carry no remark.
    const std::string unitBefore = b.buf.tai;
    for (const auto& [code, col] : {std::pair<std::int32_t, int>{1111, 5}, {1411, 6}}) {
        if (run.S(29, col) <= 0) continue;
        b.addSums(b.catalogueRow(code, whole(run.S(29, col)), "個"), SBN);
        b.buf.tai = unitBefore;
    }
    for (const auto& [code, col] : {std::pair<std::int32_t, int>{7270, 7}, {7271, 8}}) {
        if (run.S(29, col) <= 0) continue;
        b.addSums(b.catalogueRow(code, whole(run.S(29, col)), unitBefore), SBN);
        b.rows().back().resize(12);
    }
    b.balanceRow(6616);
    b.blankRow();
    b.labourRow(6618, run.ninTan6618());
    b.percentRow(6630, b.KinBaseA);
    b.percentRow(6640, b.KinSection);
    b.percentRow(6641, b.KinSection);
    close(b, 6270);
}

}  // namespace ravelo
