// Office mechanical breakdown: sanitary fixtures (250).
#include "core/engines/kikai_jim_sections.h"
#include "core/model/project.h"

namespace ravelo {

using namespace kikai_rows;

namespace {

// Fixtures of a run of codes whose count is in column code - offset, as catalogue sets ("組").
void fixtures(KikaiRun& run, int row, std::int32_t first, std::int32_t last, int offset) {
    for (std::int32_t code = first; code <= last; ++code) {
        const std::int32_t n = run.S(row, code - offset);
        if (n > 0) run.b.addSums(run.b.catalogueRow(code, whole(n), "組"), SBN);
    }
}

}  // namespace

void KikaiJimEisei(KikaiRun& run) {
    if (!run.p.KyuhaiRec.CkEisei) return;
    UchiBuilder& b = run.b;

    start(b, 250);

    b.setClass(33);
    fixtures(run, SuryoEisei1, 8511, 8519, 8510);
    fixtures(run, SuryoEisei1, 8611, 8614, 8601);
    fixtures(run, SuryoEisei1, 8711, 8716, 8697);
    fixtures(run, SuryoEisei3, 8811, 8816, 8800);
    fixtures(run, SuryoEisei2, 8011, 8012, 7997);
    fixtures(run, SuryoEisei2, 8911, 8913, 8894);
    fixtures(run, SuryoEisei3, 8111, 8114, 8105);

    b.balanceRow(651);
    b.blankRow();
    const long double labour = b.labourRow(660, run.ninTan660());
    b.labourPercentRow(684, labour);
    closingPercentages(b);
    b.blankRows(1);
    b.sectionTotal(250);
    b.PageFill(2507);
}

}  // namespace ravelo
