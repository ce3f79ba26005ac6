#pragma once
// Mechanical quantity take-off of offices: the routines that zero and refill the mechanical rows
// of SuryoTbl before each office mechanical breakdown run. The office run calls them in this
// order (each zeroes the cells it owns and then sets or adds, so the order is part of the result):
//   the supply pump (SelKyusuiPumpForTakeoff), CountEiseiKiguJim, CalcKyusuiKanJim, SelSuiso
//   (kikai_takeoff.h), CalcHaisuiJim, CountKyutoKikiJim, CalcGasKanJim, CountKankiKikiJim,
//   CountKuchoKikiJim.
//
// Cells are written through the checked helpers of kikai_takeoff.h: a 32-bit overflow raises
// std::overflow_error and a column outside 0..21 std::out_of_range; either ends the run that
// called the take-off before its breakdown is touched.
#include "core/takeoff/kikai_takeoff.h"

namespace ravelo {

class Project;

// ---- sanitary fixtures (rows 20 to 22) ---------------------------------------------------------
// Zeroes rows 20, 21, 22, then adds the fixture counts of every floor row of MutiMOGrid33.
void CountEiseiKiguJim(Project& p);

// ---- office floor fixtures -------------------------------------------------------------------
// The fixture counts of one floor row of MutiMOGrid33.
struct FloorKiguJim {
    int Wf = 0;  // women's water closets (western + Japanese)
    int Wm = 0;  // men's water closets
    int U = 0;   // urinals
    int Bf = 0;  // women's wash basins
    int Bm = 0;  // men's wash basins
    int H = 0;   // wheelchair water closets
    int SK = 0;  // slop sinks
};
// Reads floor row r of MutiMOGrid33. With a divisor n > 1 every count but H becomes
// Ceil(count x 1.3 / n).
FloorKiguJim GetFloorKiguJim(const Project& p, int n, int r);

// ---- water supply (rows 2, 3, 5) ---------------------------------------------------------------
// Size class 1..9 of a water-supply pipe serving F fixture units; q receives the flow in L/min.
int GetKyusuiKeiJim(long long F, long long& q);
// Branches per floor and riser group, risers, mains, pump and tank pipes, valves, pump-room
// fittings and the garden-tap pipe. Zeroes rows 2, 3, 4 and row 5 columns 0..14 first; reads the
// garden taps of row 22 columns 6..9 (CountEiseiKiguJim runs before it).
void CalcKyusuiKanJim(Project& p);

// ---- drainage and vents (rows 8 to 10) ---------------------------------------------------------
// Drain class 1..10 of a + b drainage fixture units from table t (1 horizontal branch, 2 stack up
// to 3 floors, 3 stack over 3 floors, 4 building drain); bore receives the bore in mm. -1 and bore
// 0 when a + b <= 0 or t is not 1..4.
int GetHaisuiKei(int t, long long a, long long b, int& bore);
// Vent class 0..7 of a drain of bore D (mm) serving U units with a vent of length L (m); -1 when
// the combination has no vent class.
int GetTuukiKei(int D, long long U, long long L);
// Branches and their vents per floor, stacks, mains, building and basement drains, the outdoor
// drain, rainwater pipes and pump discharge pipes. Zeroes rows 8, 9, 10 first.
void CalcHaisuiJim(Project& p);

// ---- hot water (rows 5 to 7) -------------------------------------------------------------------
// Heater counts of MutiMOGrid36 and one electric heater per three wash basins of kinds 8812 to
// 8814. Zeroes rows 6, 7 and row 5 columns 15..21 first.
void CountKyutoKikiJim(Project& p);
// 3 m of hot-water pipe per electric water heater: S[7, 11] += 3 n.
void AddKyutoKanJim(Project& p, int n);

// ---- gas (rows 11 to 13) -----------------------------------------------------------------------
// Service markers, horizontal, riser, branch and service pipes from the gas water heaters.
// Zeroes rows 11, 12, 13 first; reads row 6 column 19 (CountKyutoKikiJim runs before it).
void CalcGasKanJim(Project& p);

// ---- air conditioning and ventilation (rows 15 to 19) ------------------------------------------
// Room, toilet and machine-room fans of every floor. Zeroes rows 15 to 19 first.
void CountKankiKikiJim(Project& p);
// One fan model: unit count c, ducts, fittings and sleeves for the room factor r.
void CountFanJim(Project& p, int model, int c, long double r);
// Packaged air-conditioning units, refrigerant, drain and riser pipes and outdoor-unit quantities.
// Zeroes nothing: adds into the rows CountKankiKikiJim zeroed and reads its refrigerant totals.
void CountKuchoKikiJim(Project& p);
// One air-conditioner model: c units whose outdoor units stand at place P (1 same floor, 2 roof,
// 3 ground, other: no pipes).
void CountACJim(Project& p, int model, int c, int P);

}  // namespace ravelo
