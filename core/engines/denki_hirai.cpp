// Lightning protection section (6410) of the housing electrical breakdown.
#include "core/engines/denki_section_rows.h"

namespace ravelo {

using namespace denki_rows;

void DenkiHirai(DenkiRun& run) {
    if (!run.p.DenkiRec.CkHirai) return;
    UchiBuilder& b = run.b;
    auto item = [&](std::int32_t code, std::int64_t su) { material(b, code, whole(su), SBN); };
    start(b, 6410);

    // Rods and poles: the codes come with the quantities from the take-off.
    b.setClass(43);
    if (run.S(50, 0) > 0) item(8601, run.S(50, 0));
    if (run.S(50, 2) > 0) {
        item(run.S(50, 1), run.S(50, 2));
        item(run.S(50, 3), run.S(50, 2));
    }
    if (run.S(50, 5) > 0) {
        item(run.S(50, 4), run.S(50, 5));
        item(run.S(50, 6), static_cast<std::int64_t>(run.S(50, 5)) * 2);
        item(run.S(50, 6) + 4, run.S(50, 5));
    }
    b.setClass(12);
    if (run.S(50, 7) > 0) item(8657, run.S(50, 7));
    if (run.S(50, 13) > 0) item(8641, run.S(50, 13));
    b.KinBaseA = 0;
    b.setClass(11);
    if (run.S(50, 8) > 0) material(b, 7043, whole(run.S(50, 8)), SBAN);
    derivedIfAmount(b, {7051});

    // Conductors and earthing.
    b.setClass(43);
    for (std::int32_t code = 8642; code <= 8645; ++code)
        if (run.S(50, code - 8633) > 0) item(code, run.S(50, code - 8633));
    const std::int64_t earth = run.S(50, 17);
    if (earth > 0) {
        item(8648, earth);
        item(8654, earth);
        item(8650, earth);
        item(8652, earth * 10);
        item(8653, earth * 2);
    }

    b.balanceRow(6616);
    b.blankRow();
    b.labourRow(6618, run.ninTan6618());
    b.percentRow(6630, b.KinBaseA);
    b.percentRow(6640, b.KinSection);
    b.percentRow(6641, b.KinSection);
    close(b, 6410);
}

}  // namespace ravelo
