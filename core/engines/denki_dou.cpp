// Power section (6260) of the housing electrical breakdown.
#include <string>

#include "core/engines/denki_section_rows.h"

namespace ravelo {

using namespace denki_rows;

namespace {

// All power panels in one row 8431, then a caption row per kind (the first seven) with its count.
void panelRows(DenkiRun& run) {
    UchiBuilder& b = run.b;
    auto n = [&](int col) { return run.S(SuryoDou1, col); };
    std::int64_t counted = 0;
    for (int col = 0; col <= 9; ++col) counted += n(col);
    if (counted > 0) {
        const CompositeSum s = sumComponents(b,
                                             {{8432, n(0)}, {8433, n(1)}, {8434, n(2)}, {8435, n(3)}, {8437, n(4)},
                                              {8438, n(5)}, {8439, n(6)}, {8441, n(7)}, {8442, n(8)}, {8443, n(9)}},
                                             zLtan | zLbu);
        b.ZaiLookup(8431, kZaiNamed);
        compositeRow(b, 8431, s);
    }
    static const std::int32_t kCaptions[] = {8432, 8433, 8434, 8435, 8437, 8438, 8439};
    for (int i = 0; i < 7; ++i) captionRow(b, kCaptions[i], n(i));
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
        countRow(b, 8461 + i, run.S(SuryoDou1, 10 + i), SBN);

    // Power cables and their accessories.
    auto cable = [&](std::int32_t code, std::int32_t cell) { cableRow(run, code, cell, SBAN); };
    b.KinBaseA = 0;
    b.setClass(12);
    cable(6813, run.S(SuryoDou2, 0));
    for (int i = 0; i < 7; ++i) cable(6794 + i, run.S(SuryoDou2, 1 + i));
    for (int i = 0; i < 7; ++i) cable(6823 + i, run.S(SuryoDou1, 13 + i));
    for (int i = 0; i < 3; ++i) cable(6862 + i, run.S(SuryoKansen4, 18 + i));
    for (int i = 0; i < 4; ++i) cable(6673 + i, run.S(SuryoDou2, 8 + i));
    basePercent(b, 6604);

    // Conduits: two groups with their rate rows, 6606 on both together.
    auto conduit = [&](std::int32_t code, std::int32_t cell) { conduitRow(run, code, cell); };
    b.KinBaseA = 0;
    b.setClass(11);
    for (int i = 0; i < 6; ++i) conduit(7002 + i, run.S(SuryoDou2, 12 + i));
    derivedIfAmount(b, {7011});
    const double G = b.KinBaseA;
    b.KinBaseA = 0;
    b.setClass(11);
    conduit(7101, run.S(SuryoDou2, 18));
    conduit(7103, run.S(SuryoDou2, 19));
    conduit(7106, run.S(SuryoDou2, 20));
    derivedIfAmount(b, {7111});
    b.KinBaseA += G;
    basePercent(b, 6606);

    partClose(run);
    sectionEnd(b, 6260);
}

}  // namespace ravelo
