#pragma once
// The sections of the housing mechanical breakdown. The run (uchi_kikai.cpp) calls them in this
// order, each on the run's builder and the project the take-off has just filled:
//
//   KyuhaiGroup: KikaiKyusui (230 and 220), KikaiKyuto (240), KikaiEisei (250),
//                KikaiHaisui (280 and 270), KikaiGas (290), KikaiONai (310), KikaiRen (320)
//   KuchoGroup:  KikaiReidanbo (410), KikaiKanki (420)
//
// Each section makes its own switch test (a section whose test fails writes nothing and leaves
// every run value as it was), writes its rows from the heading to the total and its page fill,
// and makes the progress steps that lie inside it (10 and 20 in the water-supply block, 50 in the
// drainage block). The progress steps placed after a section, also when it did not run (30, 40,
// 60, 70, 80, 90), and the group rows are the run's. Before the KuchoGroup the run sets the length
// factor (UchiParam 593) back to 1.0, so the grid's factor applies only to the first group.
//
// The ventilation section (420) and the standpipe section (320) have no page fill of their own.
#include <functional>

#include "core/engines/uchi_frame.h"

namespace ravelo {

class Project;

struct KikaiRun {
    Project& p;
    UchiBuilder& b;
    std::function<void(int)> ProgressStep;  // progress := 10 x k percent

    // SuryoTbl[row][col].
    std::int32_t S(int row, int col) const;
    // Labour unit price of the labour rows 660 and 681 (NinTan660) and of the gas row 662.
    std::int64_t ninTan660() const;
    std::int64_t ninTan662() const;
};

// Written here.
void KikaiKyusui(KikaiRun& run);  // 230 Kyusui and 220 KyusuiHiki, switch CkKyusui
void KikaiKyuto(KikaiRun& run);   // 240 Kyuto
void KikaiEisei(KikaiRun& run);   // 250 Eisei
// 220 KyusuiHiki alone (no switch test), with the quantity of the 2111 row (housing 1, offices 2).
void KikaiKyusuiHiki(KikaiRun& run, std::int64_t su2111);

// The drainage, gas, fire and air-conditioning sections.
void KikaiHaisui(
    KikaiRun& run);  // 280 Haisui and 270 HaisuiGai, switch CkHaisui; progress 5 inside
void KikaiHaisuiGai(KikaiRun& run);                        // 270 HaisuiGai alone (no switch test)
void KikaiGas(KikaiRun& run, bool withGas3Groups = true);  // 290 Gas; offices leave out the
                                                           // two item groups on SuryoGas3 16..19
void KikaiONai(KikaiRun& run);                             // 310 ONai
void KikaiRen(KikaiRun& run);                              // 320 Ren (no page fill)
void KikaiReidanbo(KikaiRun& run);                         // 410 Reidanbo
void KikaiKanki(KikaiRun& run);                            // 420 Kanki (no page fill)

}  // namespace ravelo
