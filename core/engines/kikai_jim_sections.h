#pragma once
// The sections of the office mechanical breakdown that differ from the housing ones. The run
// (uchi_kikai_jim.cpp) calls, in this order:
//
//   KyuhaiGroup: KikaiJimKyusui (230, then the housing 220 with two unions), KikaiJimKyuto (240),
//                KikaiJimEisei (250), KikaiJimHaisui (280, then the housing 270),
//                the housing KikaiGas without its SuryoGas3 16..19 groups (290),
//                the housing KikaiONai (310) and KikaiRen (320)
//   KuchoGroup:  KikaiJimReidanbo (410), KikaiJimKanki (420)
//
// Each section makes its own switch test and writes its rows from the heading to its page fill;
// the blocks of two sections make the progress step between them (10, 40) and the run the steps
// after them.
#include "core/engines/kikai_section_rows.h"
#include "core/engines/kikai_sections.h"
#include "core/engines/kikai_shared.h"

namespace ravelo {

void KikaiJimKyusui(KikaiRun& run);    // 230 and 220, switch CkKyusui; progress 1 between them
void KikaiJimKyuto(KikaiRun& run);     // 240
void KikaiJimEisei(KikaiRun& run);     // 250
void KikaiJimHaisui(KikaiRun& run);    // 280 and 270, switch CkHaisui; progress 4 between them
void KikaiJimReidanbo(KikaiRun& run);  // 410
void KikaiJimKanki(KikaiRun& run);     // 420 (no page fill)

}  // namespace ravelo
