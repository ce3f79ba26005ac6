#pragma once
// The transactional frame that the four breakdown runs (housing and office, mechanical and
// electrical) share: the run works on a copy of the project and builds its rows aside, and only a
// run that completes replaces the working breakdown and takes over the copy. A run that fails
// shows why and changes nothing.
#include <functional>
#include <string>
#include <vector>

#include "core/engines/uchi_frame.h"

namespace ravelo {

class Project;
class TDM1;
class UserInterface;

// What a run hands back.
struct UchiRunResult {
    std::vector<UchiRow> rows;  // after the final sweep
    // The detail rows the final sweep took out, in run order: their amounts and man-days are in
    // the section rows above; the breakdown does not keep them.
    std::vector<UchiRow> swept;
    std::vector<std::string> failures;  // look-up failures, one line each, in run order
};

// The date stamp of a title row: two-digit year, month and day joined by points, two blanks,
// hours and minutes ("26.12.11  14:05"), of the local time now.
std::string uchiStamp();
// Test seam: how far the clock that uchiStamp reads is ahead of the system's, in seconds.
void setUchiClockOffset(long seconds);

// The builder of a run on its copy of the project: the project's page length (30 where unset), the
// price factors and parameters of the discipline's grid (MutiMOGrid81 | MutiMOGrid82), and the
// labour prices taken over from their parameter rows (NinTan660..662 | NinTan6618, 6619); a missing
// row keeps the previous price.
UchiBuilder RunBuilder(Project& work, Discipline d, const ZaiMasterLookup& master,
                       const GazoLookup& catalogue);
// The title row of a run, numbered `no` at `kno`: the master name of `code` and the stamp as its
// remark ("【26.12.11  14:05】作成"), 13 values; then a blank row at the same kno.
void RunTitle(UchiBuilder& b, std::int32_t no, int kno, std::int32_t code,
              const std::string& stamp);
// A blank row of the given code (0 where none) at `kno`.
void blankAt(UchiBuilder& b, int kno, std::int32_t code = 0);

// A run without the tables: take-off on `work`, then every row from the title to the final sweep,
// priced through the master and the catalogue. `stamp` is the date text of the title; `progress`
// receives the percent of each progress step; `ui` receives the take-off's messages.
using UchiBuildFn = std::function<UchiRunResult(
    Project& work, const ZaiMasterLookup& master, const GazoLookup& catalogue,
    const std::string& stamp, const std::function<void(int)>& progress, UserInterface& ui)>;

// A run of the discipline on the project and the data module. The discipline's master (DSetZaiM
// | DSetZaiE) is opened for the run and closed in every case; its catalogue (DSetGazo | DSetEGazo)
// is opened and closed around every catalogue look-up. On success the working breakdown
// (DSetUchiPi | DSetUchiDen) holds the new rows (filter on), the project takes over the run's
// copy, the look-up failures are shown together, and the result is true. On failure the reason is
// shown, the project and the working breakdown are unchanged, and the result is false.
bool RunUchiBreakdown(Project& p, TDM1& dm, UserInterface& ui, Discipline d,
                      const UchiBuildFn& build);

}  // namespace ravelo
