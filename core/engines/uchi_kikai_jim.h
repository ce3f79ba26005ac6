#pragma once
// The office mechanical breakdown run: the office take-off, title, the sections of the sanitary
// group (water supply to standpipe) and of the air-conditioning group, the two group totals, the
// grand total and the final sweep.
//
// Like the housing run it works on a copy of the project and builds its rows aside: only a run
// that completes replaces the working breakdown DSetUchiPi and takes over the copy. A run that
// fails shows why and changes nothing.
#include <functional>
#include <string>

#include "core/engines/uchi_kikai.h"

namespace ravelo {

class Project;
class TDM1;
class UserInterface;

// The run without the tables (see BuildUchiKikai): office take-off on `work`, then every row
// from the title to the final sweep.
UchiKikaiResult BuildUchiKikaiJim(Project& work, const ZaiMasterLookup& master,
                                  const GazoLookup& catalogue, const std::string& stamp,
                                  const std::function<void(int)>& progress);

// The run on the project and the data module, with the same commit and failure rules as
// MakeUchiKikai.
bool MakeUchiKikaiJim(Project& p, TDM1& dm, UserInterface& ui);

}  // namespace ravelo
