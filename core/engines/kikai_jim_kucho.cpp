// Office mechanical breakdown: air conditioning (410) and ventilation (420).
#include "core/engines/kikai_jim_sections.h"
#include "core/model/project.h"
#include "core/num/rounding.h"

namespace ravelo {

using namespace kikai_rows;
using namespace kikai_shared;

namespace {

// The text row of a catalogue pair: mei, siyo and biko only.
void textRow(UchiBuilder& b, std::int32_t code) {
    b.catalogueText(code);
    b.appendRow(code, 13, sTai | sSu | sTan | sKin | sBu | sNin);
}

}  // namespace

void KikaiJimReidanbo(KikaiRun& run) {
    if (run.S(SuryoKucho2, 18) <= 0) return;
    UchiBuilder& b = run.b;
    const int d = run.p.KyuhaiRec.DZai;
    kuchoStart(b, 410, 37);

    // Air-conditioner sets: a priced row, its text row and a blank row each.
    for (int c = 0; c <= 7; ++c) {
        const std::int32_t n = run.S(SuryoKucho1, c);
        if (n <= 0) continue;
        const std::int32_t code = 9410 + 10 * c;
        catalogueSet(b, code, n);
        textRow(b, code + 1);
        b.blankRow();
    }
    catalogueLabour(run);
    b.blankRow();

    // Refrigerant pipes and their fittings, each group with its derived rows.
    ceilPipeRun(run, 12, SuryoKucho5, 1421, 1428, 1411, {1431, 1432});
    ceilPipeRun(run, 18, SuryoKucho5, 1434, 1437, 1428, {1438, 1439});

    // Drain pipes of the drain material chosen on the sanitary page, one item group.
    b.setClass(12);
    b.KinBaseA = 0;
    const std::int32_t drains[3] = {d == 0 ? 1301 : 1142, d == 0 ? 1303 : 1144,
                                    d == 0 ? 1365 : 1146};
    for (int i = 0; i < 3; ++i) {
        const std::int32_t cell = run.S(SuryoKucho1, 17 + i);
        if (cell > 0) material(b, drains[i], b.len(cell), SBAN);
    }
    if (d == 0)
        derivedIfAmount(b, {1371, 1372});
    else
        derivedIfAmount(b, {1151, 1152});

    // Counted items.
    b.setClass(18);
    countRun(run, SuryoKucho3, 1441, 1443, 1441);
    if (run.S(SuryoKucho3, 4) > 0) material(b, 1452, whole(run.S(SuryoKucho3, 4)), SBN);
    if (run.S(SuryoKucho3, 5) > 0)
        b.addSums(b.pricedRow(1455, whole(run.S(SuryoKucho3, 5))), SOnly);

    b.balanceRow(651);
    b.blankRow();
    if (d > 0) {
        // Drain pipe insulation as one lump sum on 90 % of the drain lengths.
        auto q = [&](int i) {
            return ceilSettled(static_cast<long double>(run.S(SuryoKucho1, 17 + i)) * 0.9L);
        };
        lumpSum(b, 710, {{5352, q(0)}, {5354, q(1)}, {5356, q(2)}}, true);
    }
    sectionEnd(run, 410);
}

void KikaiJimKanki(KikaiRun& run) {
    if (!kankiSwitch(run)) return;
    UchiBuilder& b = run.b;
    kuchoStart(b, 420, 39);

    // Fans from the catalogue.
    struct Fans {
        std::int32_t first, last;
        int firstCol;
    };
    for (const Fans& f : {Fans{9811, 9813, 0}, Fans{9821, 9823, 5}, Fans{9831, 9833, 8},
                          Fans{9841, 9842, 11}, Fans{9851, 9852, 13}, Fans{9861, 9862, 15}})
        for (std::int32_t code = f.first; code <= f.last; ++code)
            catalogueSet(b, code, run.S(SuryoKucho2, f.firstCol + (code - f.first)));
    kankiTail(run, false);
}

}  // namespace ravelo
