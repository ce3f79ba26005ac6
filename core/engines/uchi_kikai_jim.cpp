// The office mechanical breakdown run.
#include "core/engines/uchi_kikai_jim.h"

#include "core/engines/kikai_jim_sections.h"
#include "core/model/project.h"
#include "core/takeoff/kikai_jim_takeoff.h"

namespace ravelo {

UchiKikaiResult BuildUchiKikaiJim(Project& work, const ZaiMasterLookup& master,
                                  const GazoLookup& catalogue, const std::string& stamp,
                                  const std::function<void(int)>& progress) {
    const std::function<void(int)> ProgressStep = KikaiProgress(work, progress);

    // Office take-off, in this order: the supply pump is chosen again first, since the water-supply
    // piping sizes the pump room by its bore, and every figure of the run belongs to that one pump;
    // the piping zeroes the row the tank step then writes the tank and pump codes into.
    FailureList takeoffFailures;
    const SupplyPumpPick pump =
        SelKyusuiPumpForTakeoff(work, work.KyuhaiRec.Yosui, pumpLookupOf(master), takeoffFailures);
    CountEiseiKiguJim(work);
    CalcKyusuiKanJim(work);
    SelSuiso(work, pump);
    CalcHaisuiJim(work);
    CountKyutoKikiJim(work);
    CalcGasKanJim(work);
    CountKankiKikiJim(work);
    CountKuchoKikiJim(work);

    UchiBuilder b = KikaiRunStart(work, master, catalogue, stamp);
    KikaiRun run{work, b, ProgressStep};
    return writeRows(b, [&] {
        // The sanitary group.
        KikaiJimKyusui(run);
        ProgressStep(2);
        KikaiJimKyuto(run);
        KikaiJimEisei(run);
        ProgressStep(3);
        KikaiJimHaisui(run);
        ProgressStep(5);
        KikaiGas(run, false);
        ProgressStep(6);
        KikaiONai(run);
        ProgressStep(7);
        KikaiRen(run);
        KikaiKyuhaiGroupClose(b, [&] { ProgressStep(8); });

        // The air-conditioning group; its sections set the length factor back to 1.0.
        KikaiJimReidanbo(run);
        ProgressStep(9);
        KikaiJimKanki(run);

        KikaiRunClose(b);
        ProgressStep(10);

        return KikaiRunResult(b, std::move(takeoffFailures));
    });
}

bool MakeUchiKikaiJim(Project& p, TDM1& dm, UserInterface& ui) {
    return RunKikaiBreakdown(p, dm, ui, BuildUchiKikaiJim);
}

}  // namespace ravelo
