#pragma once
// The floor table's totals into the quantities table, and the sample floor plan made from the
// project outline.
#include <string>

namespace ravelo {

class Project;

// Floor totals of a housing project: rows 0 and 1 of SuryoTbl, the storey-height sums, the
// dwelling count label, the fire-fighting switches, the water-supply method and the layout state of
// the electrical page. Throws std::invalid_argument when a floor count of the outline is not an
// integer text, and FloorValueTooLarge naming the cell when a value of the floor grid is beyond its
// column's range (both before anything is written).
void SumMenseki(Project& p);
// The same for an office project over the office floor grid.
void SumMensekiJim(Project& p);
// The same sums where the caller has just found every value of the floor grid within its column's
// range (floorValueFault), which is then not read again.
void SumMenseki(Project& p, bool tableChecked);
void SumMensekiJim(Project& p, bool tableChecked);

// The housing sample floor plan from the outline into MutiMOGrid1, with the size-dependent work
// switches; sets StageFlg[1]. Throws std::invalid_argument when a floor count or the eaves height
// is not an integer text (the floor grid is then untouched).
void MakeSampleMen(Project& p);
// The office sample floor plan into MutiMOGrid2.
void MakeSampleMenJim(Project& p);

// The floor label of a floor number: "B1F" below ground, "1F", "2F" above.
std::string floorLabel(int kai);

}  // namespace ravelo
