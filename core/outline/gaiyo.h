#pragma once
// The outline composers of a housing project (and, named ...Jim, of an office project): the
// sanitary outline (water supply, hot water, sanitary fixtures, drainage and vent, gas, indoor
// hydrants, connected standpipe) into MutiMOGridGai1, the air-conditioning outline (air
// conditioning, ventilation) into MutiMOGridGai2 and the electrical outline (service entrance to
// lightning protection) into MutiMOGridGai3.
//
// Each runs right after the breakdown engine of its discipline and reads the quantities that the
// engine's take-off has just written, the settings records and the data-store grids. The Build
// functions compose without the tables and return the new grid; the Make functions run them on the
// project and the data module, transactionally (see runComposition).
#include "core/model/grid_data.h"
#include "core/outline/outline_frame.h"

namespace ravelo {

class Project;
class TDM1;
class UserInterface;

// The outline grid `previous` rewritten with the outline of the project.
GridData BuildGaiyoEisei(const Project& p, const GridData& previous, const OutlineCatalogue& cat);
GridData BuildGaiyoKucho(const Project& p, const GridData& previous, const OutlineCatalogue& cat);
GridData BuildGaiyoDenki(const Project& p, const GridData& previous);
GridData BuildGaiyoEiseiJim(const Project& p, const GridData& previous,
                            const OutlineCatalogue& cat);
GridData BuildGaiyoKuchoJim(const Project& p, const GridData& previous);
GridData BuildGaiyoDenkiJim(const Project& p, const GridData& previous);

// On the project and the data module: the mechanical picture catalogue (sanitary and air
// conditioning) or the electrical one is opened for the composition and closed when it ends.
bool MakeGaiyoEisei(Project& p, TDM1& dm, UserInterface& ui);
bool MakeGaiyoKucho(Project& p, TDM1& dm, UserInterface& ui);
bool MakeGaiyoDenki(Project& p, TDM1& dm, UserInterface& ui);
bool MakeGaiyoEiseiJim(Project& p, TDM1& dm, UserInterface& ui);
bool MakeGaiyoKuchoJim(Project& p, TDM1& dm, UserInterface& ui);
bool MakeGaiyoDenkiJim(Project& p, TDM1& dm, UserInterface& ui);

// The air-conditioning type label of a MutiMOGrid41 row type ("5LDK　　" .. "店　舗　", 8 bytes);
// empty for a type outside the list.
std::string GetJukoMei(const std::string& typeText);

}  // namespace ravelo
