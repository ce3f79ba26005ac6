#pragma once
// The housing electrical breakdown run: take-off, title, the work sections in their fixed order,
// the grand total and the final sweep.
//
// Like the mechanical runs, the run works on a copy of the project and builds its rows aside:
// only a run that completes replaces the working breakdown DSetUchiDen and takes over the copy
// (electrical quantities, labour prices). A run that fails shows why and changes nothing.
#include <functional>
#include <string>
#include <vector>

#include "core/engines/uchi_frame.h"
#include "core/engines/uchi_run.h"

namespace ravelo {

class Project;
class TDM1;
class UserInterface;

using UchiDenkiResult = UchiRunResult;

// The dwelling kind (0..9) of a MutiMOGrid51b row by its first two bytes: 5LDK, 4LDK, 3LDK,
// 2LDK, 1LDK, 1K, 管理室, 集会室, 事務所, 店舗; -1 when the text names none of them.
int denkiJukoKind(const std::string& typeText);

// The run without the tables: take-off on `work`, then every row from the title to the final
// sweep, priced through `master` and `catalogue`. `stamp` is the date text of the title;
// `progress` receives the percent of each progress step; `ui` receives the messages of the
// take-off (a power band beyond the largest size). Changes `work` (electrical quantities,
// NinTan6618/6619, GaugePer). A dwelling kind without dwellings (no divisor for the area per
// dwelling) raises std::domain_error; other errors (overflow, a price class out of range)
// propagate too.
UchiDenkiResult BuildUchiDenki(Project& work, const ZaiMasterLookup& master,
                               const GazoLookup& catalogue, const std::string& stamp,
                               const std::function<void(int)>& progress, UserInterface& ui);

// The progress step of an electrical run: GaugePer := 0 now, and := the percent at every step,
// which `progress` also receives.
std::function<void(int)> denkiProgress(Project& work, const std::function<void(int)>& progress);

// The opening of both electrical runs on the run's copy: price factors and parameters (the labour
// prices NinTan6618/6619 taken over when their rows exist), the title row with `stamp` and the
// blank row after it.
UchiBuilder DenkiRunStart(Project& work, const ZaiMasterLookup& master, const GazoLookup& catalogue,
                          const std::string& stamp);
// The end of both electrical runs: blank row, grand total 6647 and its page fill, the final sweep
// and the progress step 100.
UchiDenkiResult DenkiRunEnd(UchiBuilder& b, const std::function<void(int)>& ProgressStep);

// The electrical picture catalogue look-up of the engines: the catalogue is opened (mode 1) and
// closed around every look-up, with its filter off; a failure yields nothing.
GazoLookup GetEGazoDataJim(TDM1& dm);

// The run on the project and the data module: the electrical master is opened for the run and
// closed in every case; the catalogue is opened and closed around every catalogue row. On success
// DSetUchiDen holds the new breakdown (filter on), the project takes over the run's copy, the
// look-up failures are shown together, and the result is true.
// On failure the reason is shown, the project and DSetUchiDen are unchanged, and the result is
// false.
bool MakeUchiDenki(Project& p, TDM1& dm, UserInterface& ui);

// ---- the sections --------------------------------------------------------------------------
struct DenkiRun {
    Project& p;
    UchiBuilder& b;
    std::function<void(int)> ProgressStep;  // progress := the given percent
    // The office run. Where the two runs share a section, it differs in this: a labour row whose
    // man-day amount, Ceil(NinTan6618 x NinSection), leaves the 32-bit range ends the run, and
    // the accessory rate rows (7011, 7071, 7111) hold their product as a currency amount.
    bool office = false;

    // SuryoTbl[row][col].
    std::int32_t S(int row, int col) const;
    // Ceil(cell x P6572) and Ceil(cell x P6573) as quantities.
    Currency len72(std::int64_t cell) const;
    Currency len73(std::int64_t cell) const;
    std::int64_t ninTan6618() const;
    std::int64_t ninTan6619() const;
};

// Rows 27 to 53 of SuryoTbl (columns 0 to 20) set to 0 before the take-off of either run.
void clearDenkiRows(Project& p);

// Each writes nothing when its switch is off; the progress step after it is the run's.
void DenkiHiki(DenkiRun& run);                      // 6210 service entrance
void DenkiJuhen(DenkiRun& run);                     // 6220 receiving and transformers
void DenkiKansen(DenkiRun& run);                    // 6240 trunk feeders
void DenkiDou(DenkiRun& run, bool office = false);  // 6260 power; the office rows with `office`
void DenkiDento(DenkiRun& run);  // 6270 lighting circuits and outlets (common part, dwellings)
void DenkiLight(DenkiRun& run);  // 6280 light fixtures (common areas, dwellings)
void DenkiTel(DenkiRun& run);    // 6300 telephone (common part, dwellings)
void DenkiTV(DenkiRun& run);     // 6320 TV reception (common part, dwellings)
// The reception equipment and wiring of 6320, from the equipment rows to the part's 6630 row.
void tvReceptionPart(DenkiRun& run);
void DenkiIhone(DenkiRun& run);  // 6330 intercom
void DenkiKasai(DenkiRun& run);  // 6370 fire alarm (common part, dwellings); progress 90 inside;
                                 // adds the detector counts into [51,20] and [34,2]
// The receiver, panels, detectors and wiring of 6370, up to the part's 6630 row; adds the
// detector count into [51,20].
void fireAlarmPart(DenkiRun& run);
void DenkiKeiho(DenkiRun& run);  // 6390 emergency alarm
void DenkiHirai(DenkiRun& run);  // 6410 lightning protection (the office run's has no page fill)

}  // namespace ravelo
