#pragma once
// The office electrical breakdown run: the office take-off, title, the thirteen work sections in
// their fixed order, the grand total and the final sweep. It is built on the frame of the housing
// run (same row scheme, section frame, failure list and commit rules) and shares the sections that
// the two runs write alike or nearly so (6220, 6260, 6320, 6330, 6370, 6390, 6410; DenkiRun::office
// selects the office rows). Step 6 does not offer this breakdown yet.
#include <functional>
#include <string>

#include "core/engines/uchi_denki.h"

namespace ravelo {

class Project;
class TDM1;
class UserInterface;

// The run without the tables (see BuildUchiDenki): the thirteen office take-off routines on `work`
// after its electrical rows are zeroed, then every row from the title to the final sweep.
UchiDenkiResult BuildUchiDenkiJim(Project& work, const ZaiMasterLookup& master,
                                  const GazoLookup& catalogue, const std::string& stamp,
                                  const std::function<void(int)>& progress, UserInterface& ui);

// The run on the project and the data module, with the commit and failure rules of MakeUchiDenki.
bool MakeUchiDenkiJim(Project& p, TDM1& dm, UserInterface& ui);

// ---- the office sections ----------------------------------------------------------------------
void DenkiJimHiki(DenkiRun& run);    // 6210 service entrance, switch QBUmu = 1
void DenkiJimKansen(DenkiRun& run);  // 6240 trunk feeders, switch CkKansen
void DenkiJimDento(DenkiRun& run);   // 6270 lighting circuits and outlets, switch CkDento
void DenkiJimLight(
    DenkiRun& run);               // 6280 light fixtures, switch CkLight and indoor fixtures counted
void DenkiJimTel(DenkiRun& run);  // 6300 telephone conduits, switch CkTel
void DenkiJimTV(DenkiRun& run);   // 6320 TV reception, switch CkTV
void DenkiJimKasai(DenkiRun& run);  // 6370 automatic fire alarm, switch CkKasai
void DenkiJimLAN(DenkiRun& run);    // 6440 LAN wiring, one of two variants or none

}  // namespace ravelo
