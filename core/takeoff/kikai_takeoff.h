#pragma once
// Mechanical quantity take-off of housing: the routines that zero and refill the mechanical rows
// (2 to 23) of SuryoTbl before each mechanical breakdown run. Each routine zeroes the cells it
// owns and then sets or adds, so the call order of the run is part of the result:
//   the supply pump (SelKyusuiPumpForTakeoff), CountJukoKigu, CountKyoyoKigu, CalcKyusuiKan,
//   SelSuiso, CountKyutoKiki, CalcKyutoGas, CalcKyutoKan, CountKuchoKiki.
//
// Every addition into a cell is a checked 32-bit addition and every column index is checked
// (0..21): an overflow raises std::overflow_error, a bad index std::out_of_range, and the run
// that called the take-off ends before its breakdown is touched.
//
// Real arithmetic of the take-off is in extended precision on purpose: its rules define their
// decimal constants (0.9, 1.1, 1.2, ...) as extended values and their examples depend on it (the
// lifting pipe of a 25 m eaves height is Ceil(25 x 1.2) + 10 = 41 m, the product lying just above
// 30). The automatic setting, by contrast, computes its decimal factors exactly (core/num/exact.h).
#include <cstdint>

#include "core/autoset/autoset.h"

namespace ravelo {

class Project;

// ---- checked cell access -----------------------------------------------------------------------
// SuryoTbl[row][col] += v, checked (range of row and column, 32-bit overflow).
void suryoAdd(Project& p, int row, int col, std::int64_t v);
// SuryoTbl[row][col] := v, checked.
void suryoSet(Project& p, int row, int col, std::int64_t v);
// Zeroes columns first..last of a row.
void suryoZero(Project& p, int row, int first = 0, int last = 21);

// ---- sanitary fixtures (rows 20 to 22) ---------------------------------------------------------
// Zeroes rows 20, 21, 22, then adds the dwellings of every MutiMOGrid31 row to the cells of the
// fixtures chosen in columns 2 to 10.
void CountJukoKigu(Project& p);
// Adds the garden taps of the common area (MutiMOGrid32b row 1) into row 22 columns 6 to 9.
void CountKyoyoKigu(Project& p);

// ---- water supply (rows 2 to 5) ----------------------------------------------------------------
// Place of the water heater of the j-th dwelling-type row of MutiMOGrid36: 1 entrance, 2 indoor,
// 3 balcony, 0 otherwise.
int GetKyutoBasyo(const Project& p, int j);
// Risers, mains, pump and tank pipes, valves, pump-room fittings, the garden-tap pipe and the
// piping inside the dwellings. Zeroes rows 2, 3, 4 and row 5 columns 0..14 first. A long side that
// is not a whole number raises std::invalid_argument.
void CalcKyusuiKan(Project& p);
// Receiving and elevated tank codes (row 3 columns 13 to 16), then the codes of the supply pump
// the take-off chose before its piping (row 3 columns 18 and 19).
void SelSuiso(Project& p, const SupplyPumpPick& pump);
// Tank code of a receiving tank of `kind` (1..4) and volume (m3) and its paired item; 0 and 0
// for kind 0 or another kind.
struct TankCodes {
    int tank = 0;
    int paired = 0;
};
TankCodes receivingTankCodes(int kind, int volume);
TankCodes elevatedTankCodes(int volume);

// ---- hot water (rows 5 to 7) -------------------------------------------------------------------
// Heater counts of MutiMOGrid36 and the hot-water piping inside the dwellings. Zeroes rows 6, 7
// and row 5 columns 15..21 first.
void CountKyutoKiki(Project& p);

// ---- the routines of the drainage, gas and air-conditioning take-off ------------------------
// (rows 8 to 13 and 15 to 19); called by the run in this order after CountKyutoKiki.
void CalcKyutoGas(Project& p);
void CalcKyutoKan(Project& p);
void CountKuchoKiki(Project& p);

}  // namespace ravelo
