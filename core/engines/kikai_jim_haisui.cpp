// Office mechanical breakdown: drainage inside the building (280), then the outdoor drainage of
// the housing run (270).
#include "core/engines/kikai_jim_sections.h"
#include "core/model/project.h"

namespace ravelo {

using namespace kikai_rows;
using namespace kikai_shared;

namespace {

// Drain pipe code of column c (0..8) of SuryoHaisui1 by the drain pipe material: fire-resistant
// double-layer pipe (0) or the others.
std::int32_t drainPipeCode(int dzai, int c) {
    static const std::int32_t kDouble[9] = {1363, 1363, 1364, 1365, 1366, 1367, 1368, 1369, 1369};
    static const std::int32_t kOther[9] = {1143, 1144, 1145, 1146, 1147, 1148, 1149, 1150, 1150};
    return dzai == 0 ? kDouble[c] : kOther[c];
}

void sectionHaisui(KikaiRun& run) {
    UchiBuilder& b = run.b;
    const TKyuhai& k = run.p.KyuhaiRec;

    haisuiHead(run);

    // Drain pipes of the material chosen on the sanitary page, one row per column.
    b.setClass(12);
    b.KinBaseA = 0;
    for (int c = 0; c <= 8; ++c) {
        const std::int32_t cell = run.S(SuryoHaisui1, c);
        if (cell > 0) material(b, drainPipeCode(k.DZai, c), b.len(cell), SBAN);
    }
    if (k.DZai == 0)
        derivedIfAmount(b, {1371, 1372});
    else
        derivedIfAmount(b, {1151, 1152});

    pipeRun(run, 12, SuryoHaisui2, 1363, 1369, 1362, {1371, 1372});
    b.setClass(12);
    countRun(run, SuryoHaisui1, 1391, 1394, 1374);

    b.balanceRow(650);
    b.blankRow();
    if (run.S(SuryoHaisui3, 20) > 0) lumpSum(b, 710, {{5358, run.S(SuryoHaisui3, 20)}}, false);
    sectionEnd(run, 280);
}

}  // namespace

void KikaiJimHaisui(KikaiRun& run) {
    if (!run.p.KyuhaiRec.CkHaisui) return;
    sectionHaisui(run);
    run.ProgressStep(4);
    KikaiHaisuiGai(run);
}

}  // namespace ravelo
