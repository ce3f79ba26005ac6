// Power section (6260) of the housing electrical breakdown.
#include <string>

#include "core/engines/denki_section_rows.h"

namespace ravelo {

using namespace denki_rows;
using namespace kikai_rows;

namespace {

// A bundle of panel sets in one row (`code`), priced from its parts, then a caption row for each of
// the first `captioned` parts with its count.
void panelRows(UchiBuilder& b, std::int32_t code, std::initializer_list<Component> parts,
               int captioned) {
    std::int64_t counted = 0;
    for (const Component& c : parts) counted += c.n;
    if (counted > 0) {
        const CompositeSum s = sumComponents(b, parts, zLtan | zLbu);
        b.ZaiLookup(code, kZaiNamed);
        compositeRow(b, code, s);
    }
    int i = 0;
    for (const Component& c : parts)
        if (i++ < captioned) captionRow(b, c.code, c.n);
}

}  // namespace

void DenkiDou(DenkiRun& run, bool office) {
    const TDenkiRec& d = run.p.DenkiRec;
    if (!(static_cast<long double>(d.DouYouryou) > 0.1L && d.CkDou)) return;
    UchiBuilder& b = run.b;
    start(b, 6260);

    auto n1 = [&](int col) { return run.S(SuryoDou1, col); };
    auto n3 = [&](int col) { return run.S(SuryoKansen3, col); };
    b.setClass(32);
    panelRows(b, 8431,
              {{8432, n1(0)},
               {8433, n1(1)},
               {8434, n1(2)},
               {8435, n1(3)},
               {8437, n1(4)},
               {8438, n1(5)},
               {8439, n1(6)},
               {8441, n1(7)},
               {8442, n1(8)},
               {8443, n1(9)}},
              7);
    if (office) {
        // The air-conditioning power line of the offices, then their metering units.
        b.setClass(32);
        panelRows(b, 8451, {{8452, n3(0)}, {8453, n3(1)}, {8454, n3(2)}, {8455, n3(3)}}, 4);
        b.setClass(32);
        if (n3(5) > 0) material(b, n3(4), whole(n3(5)), SBN);
    }
    b.setClass(35);
    for (int i = 0; i < 3; ++i) countRow(b, 8461 + i, run.S(SuryoDou1, 10 + i), SBN);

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
    accessoryRate(run, 7011);
    const double G = b.KinBaseA;
    b.KinBaseA = 0;
    b.setClass(11);
    conduit(7101, run.S(SuryoDou2, 18));
    conduit(7103, run.S(SuryoDou2, 19));
    conduit(7106, run.S(SuryoDou2, 20));
    accessoryRate(run, 7111);
    b.KinBaseA += G;
    basePercent(b, 6606);
    // The outdoor run to a cubicle on the ground (offices).
    if (office) {
        b.setClass(13);
        if (run.S(SuryoKansen4, 13) > 0) noLabour(b, 8053, whole(run.S(SuryoKansen4, 13)));
    }

    partClose(run, [&] {
        if (office && run.S(SuryoKansen4, 14) > 0) perCount(b, run.S(SuryoKansen4, 14));
    });
    sectionEnd(b, 6260);
}

}  // namespace ravelo
