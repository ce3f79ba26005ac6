// Power section (6260) of the housing electrical breakdown.
#include <string>

#include "core/engines/denki_section_rows.h"

namespace ravelo {

using namespace denki_rows;

namespace {

struct Panel {
    std::int32_t code;
    int cell;  // column of row 41
};
const Panel kPanels[] = {{8432, 0}, {8433, 1}, {8434, 2}, {8435, 3}, {8437, 4},
                         {8438, 5}, {8439, 6}, {8441, 7}, {8442, 8}, {8443, 9}};

// All power panels in one row 8431, then a line per kind (the first seven) with its count.
void panelRows(DenkiRun& run) {
    UchiBuilder& b = run.b;
    std::int64_t counted = 0;
    for (const Panel& k : kPanels) counted += run.S(41, k.cell);
    if (counted > 0) {
        Currency amount;
        long double manDays = 0;
        for (const Panel& k : kPanels) {
            const std::int32_t n = run.S(41, k.cell);
            if (n <= 0) continue;
            b.ZaiLookup(k.code, zLtan | zLbu);
            amount = amount + Currency::fromInt(n) * b.buf.tan;
            manDays += static_cast<long double>(b.buf.bu) * n;
        }
        b.ZaiLookup(8431, kZaiNamed);
        b.buf.su = whole(1);
        b.buf.tan = amount;
        b.buf.kin = amount;
        b.buf.bu = static_cast<double>(manDays);
        b.buf.nin = b.buf.bu;
        b.appendRow(8431, 12);
        b.addSums({amount.toLongDouble(), manDays}, SBN);
    }
    for (int i = 0; i < 7; ++i) {
        const std::int32_t n = run.S(41, kPanels[i].cell);
        if (n <= 0) continue;
        b.ZaiLookup(kPanels[i].code, zSiyo | zLtan);
        b.buf.mei = std::string(12, ' ') + std::to_string(n) + " 組 ････";
        b.appendRow(kPanels[i].code, 9, sTai | sSu);
    }
}

}  // namespace

void DenkiDou(DenkiRun& run) {
    const TDenkiRec& d = run.p.DenkiRec;
    if (!(static_cast<long double>(d.DouYouryou) > 0.1L && d.CkDou)) return;
    UchiBuilder& b = run.b;
    start(b, 6260);

    b.setClass(32);
    panelRows(run);
    b.setClass(35);
    for (int i = 0; i < 3; ++i)
        if (run.S(41, 10 + i) > 0) material(b, 8461 + i, whole(run.S(41, 10 + i)), SBN);

    // Power cables and their accessories.
    auto cable = [&](std::int32_t code, std::int32_t cell) {
        if (cell > 0) material(b, code, run.len72(cell), SBAN);
    };
    b.KinBaseA = 0;
    b.setClass(12);
    cable(6813, run.S(42, 0));
    for (int i = 0; i < 7; ++i) cable(6794 + i, run.S(42, 1 + i));
    for (int i = 0; i < 7; ++i) cable(6823 + i, run.S(41, 13 + i));
    for (int i = 0; i < 3; ++i) cable(6862 + i, run.S(40, 18 + i));
    for (int i = 0; i < 4; ++i) cable(6673 + i, run.S(42, 8 + i));
    basePercent(b, 6604);

    // Conduits: two groups with their rate rows, 6606 on both together.
    auto conduit = [&](std::int32_t code, std::int32_t cell) {
        if (cell > 0) material(b, code, run.len73(cell), SBAN);
    };
    b.KinBaseA = 0;
    b.setClass(11);
    for (int i = 0; i < 6; ++i) conduit(7002 + i, run.S(42, 12 + i));
    derivedIfAmount(b, {7011});
    const double G = b.KinBaseA;
    b.KinBaseA = 0;
    b.setClass(11);
    conduit(7101, run.S(42, 18));
    conduit(7103, run.S(42, 19));
    conduit(7106, run.S(42, 20));
    derivedIfAmount(b, {7111});
    b.KinBaseA += G;
    basePercent(b, 6606);

    b.balanceRow(6616);
    b.blankRow();
    b.labourRow(6618, run.ninTan6618());
    b.percentRow(6630, b.KinBaseA);
    b.percentRow(6640, b.KinSection);
    b.percentRow(6641, b.KinSection);
    close(b, 6260);
}

}  // namespace ravelo
