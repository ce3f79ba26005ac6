#pragma once
// Electrical take-off routines that the automatic setting and the electrical engines share. Each
// adds into (or sets) cells of the electrical rows of SuryoTbl; the caller zeroes what it reads.
// Integer overflow of a quantity cell throws std::overflow_error.
//
// Real arithmetic of the take-off is in extended precision on purpose: its rules define their
// decimal constants (0.9, 1.1, 1.2, ...) as extended values and their examples depend on it (the
// lifting pipe of a 25 m eaves height is Ceil(25 x 1.2) + 10 = 41 m, the product lying just above
// 30). The automatic setting, by contrast, computes its decimal factors exactly (core/num/exact.h).
namespace ravelo {

class Project;

// Adds the take-off of one dwelling-type row of MutiMOGrid51b (Kind the dwelling kind 0..9,
// AvgArea the floor area of one dwelling of that kind). Sets ZenDenka for the row and may set
// KyutoBasyo.
void CountJukoDenki(Project& p, int Row, int Kind, double AvgArea);
// Adds the dwelling and common-area light fixture counts.
void SumJukoDenki(Project& p);
// Sets the derived circuit, cable, conduit and box quantities of housing (row 43).
void CalcDenkiSuryo(Project& p);
// The quantities that follow the side of a square site, C(sqrt(site area)): row 43 columns 5 and 6,
// then 10 and 12 from them; set (housing) or added to what the floors wrote (offices).
void SiteSideQuantities(Project& p, bool add);
// Fire-alarm take-off of housing / offices (row 51).
void CalcKahoBan(Project& p);
void CalcKahoBanJim(Project& p);
// Emergency-alarm take-off of housing / offices (row 52, columns 0 to 10).
void CalcSogoBan(Project& p);
void CalcSogoBanJim(Project& p);

}  // namespace ravelo
