// Lightning protection section (6410) of the housing electrical breakdown.
#include "core/engines/denki_section_rows.h"

namespace ravelo {

using namespace denki_rows;
using namespace kikai_rows;

void DenkiHirai(DenkiRun& run) {
    if (!run.p.DenkiRec.CkHirai) return;
    UchiBuilder& b = run.b;
    auto item = [&](std::int32_t code, std::int64_t su) { material(b, code, whole(su), SBN); };
    start(b, 6410);

    // Rods and poles: the codes come with the quantities from the take-off.
    b.setClass(43);
    if (run.S(SuryoHirai, 0) > 0) item(8601, run.S(SuryoHirai, 0));
    if (run.S(SuryoHirai, 2) > 0) {
        item(run.S(SuryoHirai, 1), run.S(SuryoHirai, 2));
        item(run.S(SuryoHirai, 3), run.S(SuryoHirai, 2));
    }
    if (run.S(SuryoHirai, 5) > 0) {
        item(run.S(SuryoHirai, 4), run.S(SuryoHirai, 5));
        item(run.S(SuryoHirai, 6), static_cast<std::int64_t>(run.S(SuryoHirai, 5)) * 2);
        item(run.S(SuryoHirai, 6) + 4, run.S(SuryoHirai, 5));
    }
    b.setClass(12);
    if (run.S(SuryoHirai, 7) > 0) item(8657, run.S(SuryoHirai, 7));
    if (run.S(SuryoHirai, 13) > 0) item(8641, run.S(SuryoHirai, 13));
    b.KinBaseA = 0;
    b.setClass(11);
    countRow(b, 7043, run.S(SuryoHirai, 8), SBAN);
    accessoryRate(run, 7051);

    // Conductors and earthing.
    b.setClass(43);
    for (std::int32_t code = 8642; code <= 8645; ++code)
        if (run.S(SuryoHirai, code - 8633) > 0) item(code, run.S(SuryoHirai, code - 8633));
    const std::int64_t earth = run.S(SuryoHirai, 17);
    if (earth > 0) {
        item(8648, earth);
        item(8654, earth);
        item(8650, earth);
        item(8652, earth * 10);
        item(8653, earth * 2);
    }

    partClose(run);
    // In the office run the rows of this section count on into the page fill of the next one.
    sectionEnd(b, 6410, !run.office);
}

}  // namespace ravelo
