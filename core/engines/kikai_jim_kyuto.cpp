// Office mechanical breakdown: hot water (240).
#include "core/engines/kikai_jim_sections.h"
#include "core/model/project.h"

namespace ravelo {

using namespace kikai_rows;
using namespace kikai_shared;

void KikaiJimKyuto(KikaiRun& run) {
    if (!kyutoSwitch(run)) return;
    kyutoHead(run);
    // Between the shared head and close, one pipe group (1071 and 1072 with derived 1078 and 1079)
    // takes the place of the housing groups.
    pipeRun(run, 12, SuryoKyuto2, 1071, 1072, 1060, {1078, 1079});
    kyutoClose(run);
}

}  // namespace ravelo
