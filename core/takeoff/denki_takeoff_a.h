#pragma once
// Electrical take-off: office light fixtures, transformers and capacitors, trunk feeders and power
// wiring. Each routine adds into (or sets) cells of the electrical rows of SuryoTbl that the run
// zeroed before its first call. Integer overflow of a quantity cell throws std::overflow_error.
namespace ravelo {

class Project;
class UserInterface;

// ---- office light fixtures (rows 30, 31, 43, 44, 45) -------------------------------------------
// Additional fixtures of a room of Area m2; Col receives the column of row 31 that counts them.
int SelRoomFixture(int Area, int& Col);
// The same for machine rooms, storage and shafts.
int SelKikaiFixture(int Area, int& Col);
// The same for stairs.
int SelKaidanFixture(int Area, int& Col);
// Fixture counts of the office lighting grid, the common-area grid and the office floor table.
void CountShomeiJim(Project& p);

// ---- receiving cubicle, transformers and capacitors (rows 36, 37) ------------------------------
// Nothing unless the project has its own substation (DenkiRec.QBUmu = 1).
void CountHenatsuki(Project& p);

// ---- trunk feeders (rows 27, 38, 39, 40) --------------------------------------------------------
// Housing trunk take-off from MutiMOGrid55. Reads ZenDenka as CountJukoDenki left it. A project
// whose dwelling count (Label_ko) is 0 raises std::domain_error: the average dwelling area has no
// divisor, and the run stops before its breakdown is touched.
void CalcKansenSu(Project& p);
// Office trunk take-off from MutiMOGrid55.
void CalcKansenSuJim(Project& p);

// Feeder functions; the result is the feeder's rack width, a count, or 0 (see each).
// A housing feeder of Branches parallel branches counts its breakers per branch and, from 150 mm2
// on, its cable, fittings, terminations and rack width per branch, as the office feeders do.
// Housing lighting feeder (Kind 2 the common-area feeder, 1 a dwelling feeder): returns the width.
int CountKansenJuko(Project& p, int Frame, int Size, int Len, int Panels, int DwLen, int Extra,
                    int Kind, int Branches);
// Housing lift (Kind 3), fire-pump (2) and power (1) feeder: returns the width (0 for Kind 2).
int CountKansenDou(Project& p, int Frame, int Size, int Len, int Extra, int Kind, int Branches);
// Service main by current (table by ZenDenka): returns the hand-holes added by a split main.
int SelKansenAmp(Project& p, int Amp, int Extra, int Len);
// Power main by current (fire-resistant row for Kind 4): always 0.
int SelDoryokuAmp(Project& p, int Amp, int Extra, int Len, int Kind);
// Office lighting feeder of grid row Row: returns the width.
int CountKansenLJim(Project& p, int Row, int Frame, int Size, int Extra, int Len, int Branches);
// Office air-conditioning (Kind 0), fire-pump (2) and power (1) feeder: always 0.
int CountKansenDouJim(Project& p, int Row, int Frame, int Size, int Kind, int Extra, int Len,
                      int Branches);
// Rack supports of the floors for a rack kind 1..3; A and B receive the split of kinds 2 and 3.
int GetRackKai(const Project& p, int Kind, int& A, int& B);

// ---- power wiring (rows 39 to 42) --------------------------------------------------------------
// Power take-off of the power list MutiMOGrid54. A band beyond the largest panel or cable shows
// its message through ui and still counts the largest; the run goes on.
void CalcDoryokuHaisen(Project& p, UserInterface& ui);

// Per-load procedures (K the load in tenths of a kW, n units, P the allowance in per cent).
void CountDouPump(Project& p, UserInterface& ui, int K, int n, int Kind, int Rs, int T, int P);
// Returns the allowanced length of one circuit.
int CountDouKairo(Project& p, int K, int P, int Count, int Len);
void CountDouShoka(Project& p, int K, int n, int P, int T);
void CountDouELV(Project& p, int K, int n, int P, int T, int H);
void CountDouPark(Project& p, int K, int n, int P, int T, int Rq);
// The third drainage group: the outdoor conduit, a breaker per unit and the cable for every load;
// the band is chosen on the row's load K, and a load above the bands counts as the largest band
// (120). True when units were priced so (the caller tells the user).
inline constexpr int kZatsuLargestBand = 120;
bool CountDouZatsu(Project& p, int K, int n, int P, int Rs);
void CountDouKuchoJim(Project& p, int K, int n, int P, int T);
// Run length of office air-conditioner feeders by the cubicle place and the outdoor-unit place.
int GetACRunLen(const Project& p, int CubiclePlace, int UnitPlace);

}  // namespace ravelo
