#pragma once
// The housing mechanical breakdown run: take-off, title, the sections of the sanitary group
// (water supply to standpipe) and of the air-conditioning group, the two group totals, the grand
// total and the final sweep.
//
// The run works on a copy of the project and builds its rows aside: only a run that completes
// replaces the working breakdown DSetUchiPi and takes over the copy (quantities, pump fields,
// power list, labour prices). A run that fails shows why and changes nothing.
#include <functional>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/engines/uchi_frame.h"
#include "core/engines/uchi_run.h"

namespace ravelo {

class Project;
class TDM1;
class UserInterface;

using UchiKikaiResult = UchiRunResult;

// The run without the tables: take-off on `work`, then every row from the title to the final
// sweep, priced through `master` and `catalogue`. `stamp` is the date text of the title
// ("26.12.11  14:05"); `progress` receives the percent of each progress step. Changes `work`
// (quantities, pump fields and power list, NinTan660..662, GaugePer). Errors other than look-up
// failures (an overflow, an index out of range, a long side that is not a number) propagate.
UchiKikaiResult BuildUchiKikai(Project& work, const ZaiMasterLookup& master,
                               const GazoLookup& catalogue, const std::string& stamp,
                               const std::function<void(int)>& progress);

// The run on the project and the data module: the mechanical master is opened for the run and
// closed in every case; the catalogue is opened and closed around every catalogue row. On success
// DSetUchiPi holds the new breakdown (filter on), the project takes over the run's copy, the
// look-up failures are shown together, and the result is true. On failure the reason is shown,
// the project and DSetUchiPi are unchanged, and the result is false.
bool MakeUchiKikai(Project& p, TDM1& dm, UserInterface& ui);

// ---- steps shared with the office mechanical run - ------------------------------------------
using KikaiBuildFn =
    std::function<UchiKikaiResult(Project&, const ZaiMasterLookup&, const GazoLookup&,
                                  const std::string&, const std::function<void(int)>&)>;
// The transactional frame of a mechanical run (RunUchiBreakdown) around `build`.
bool RunKikaiBreakdown(Project& p, TDM1& dm, UserInterface& ui, const KikaiBuildFn& build);

// The master as the pump selection of the take-off reads it (mei and siyo).
MasterLookup pumpLookupOf(const ZaiMasterLookup& master);

// The opening of both mechanical runs on the run's copy: the builder (RunBuilder), the title row
// (No 1000, code 200, kno 2000) with `stamp` and the blank row after it.
UchiBuilder KikaiRunStart(Project& work, const ZaiMasterLookup& master, const GazoLookup& catalogue,
                          const std::string& stamp);
// Close of the sanitary group: blank, group total 3907 (KinKyuhai := KinTotal), blank 3902 and
// its page fill; then `afterFill` (a progress step where the run places one); then the sums and
// numbering start again and the air-conditioning group's blank rows and heading (code 400).
void KikaiKyuhaiGroupClose(UchiBuilder& b, const std::function<void()>& afterFill);
// End of the run: blank, group total 4907, two blanks, grand total 4909 and the final sweep.
void KikaiRunClose(UchiBuilder& b);
// The progress of a mechanical run: GaugePer starts at 0, and step k sets it to 10 x k percent and
// hands it to `progress`.
std::function<void(int)> KikaiProgress(Project& work, std::function<void(int)> progress);
// What a run hands back: the builder's rows, and the take-off's failures before the builder's.
UchiKikaiResult KikaiRunResult(UchiBuilder& b, FailureList takeoffFailures);

}  // namespace ravelo
