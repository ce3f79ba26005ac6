// The office electrical breakdown run.
#include "core/engines/uchi_denki_jim.h"

#include "core/model/project.h"
#include "core/rules/denki_takeoff.h"
#include "core/takeoff/denki_takeoff_a.h"
#include "core/takeoff/denki_takeoff_b.h"

namespace ravelo {

namespace {

// The office take-off: rows 27 to 53 zeroed, then the thirteen routines in this order (several add
// into the same cells, and the service entrance reads the receiving capacity).
void denkiJimTakeoff(Project& p, UserInterface& ui) {
    clearDenkiRows(p);
    CountShomeiJim(p);
    CountHenatsuki(p);
    CalcKansenSuJim(p);
    CalcDoryokuHaisen(p, ui);
    CountFloorKikiJim(p);
    SelJukoBandJim(p);
    CalcFloorBoxJim(p);
    CalcFloorKeiroJim(p);
    CalcKahoBanJim(p);
    CalcSogoBanJim(p);
    SelKozoCode(p);
    CalcHikikomiJim(p);
    CalcFloorSuJim(p);
}

}  // namespace

UchiDenkiResult BuildUchiDenkiJim(Project& work, const ZaiMasterLookup& master,
                                  const GazoLookup& catalogue, const std::string& stamp,
                                  const std::function<void(int)>& progress, UserInterface& ui) {
    const std::function<void(int)> ProgressStep = denkiProgress(work, progress);

    denkiJimTakeoff(work, ui);

    UchiBuilder b = DenkiRunStart(work, master, catalogue, stamp);
    DenkiRun run{work, b, ProgressStep};
    run.office = true;
    return writeRows(b, [&] {
        // Every progress step stands where a skipped section also arrives.
        DenkiJimHiki(run);
        ProgressStep(10);
        DenkiJuhen(run);
        ProgressStep(20);
        DenkiJimKansen(run);
        ProgressStep(30);
        DenkiDou(run, true);
        ProgressStep(40);
        DenkiJimDento(run);
        ProgressStep(50);
        DenkiJimLight(run);
        ProgressStep(60);
        DenkiJimTel(run);
        ProgressStep(70);
        DenkiJimTV(run);
        ProgressStep(80);
        DenkiIhone(run);
        DenkiJimKasai(run);
        ProgressStep(90);
        DenkiKeiho(run);
        DenkiHirai(run);
        DenkiJimLAN(run);

        return DenkiRunEnd(b, ProgressStep);
    });
}

bool MakeUchiDenkiJim(Project& p, TDM1& dm, UserInterface& ui) {
    return RunUchiBreakdown(p, dm, ui, Discipline::Electrical, BuildUchiDenkiJim);
}

}  // namespace ravelo
