#pragma once
// Electrical take-off of the office floor equipment, telephone, TV reception, intercom, lightning
// protection, service entrance and LAN. Each routine sets or adds cells of the electrical rows of
// SuryoTbl; the caller zeroes rows 27 to 53 before a run. Integer overflow of a quantity cell
// throws std::overflow_error.
#include <cstdint>

namespace ravelo {

class Project;

// Office floor equipment: lighting panels, tenant meter panels, OA-floor outlet panels and the
// room, common-area, outlet and site wiring (rows 28, 43, 44, 45).
void CountFloorKikiJim(Project& p);
// The per-floor steps of CountFloorKikiJim (Col 2, 8 or 14 for the three use groups; 2 or 4 for
// the common-area grid).
void SelFloorBan(Project& p, std::int64_t W, int Rooms, int RoomArea);
void CountFloorJimusho(Project& p, int Row, int Col, int Rooms, int B, int A);
void CountFloorSonota(Project& p, int Row, int Col, int Rooms, int B, int A);
void CountFloorKyoyo(Project& p, int Row, int Col, int A, int B);

// Telephone conduits and terminal boards of housing / offices (rows 46, 47 columns 0 to 8).
void SelJukoBand(Project& p);
void SelJukoBandJim(Project& p);
// TV reception of housing / offices (row 48).
void CalcFloorBox(Project& p);
void CalcFloorBoxJim(Project& p);
// Intercom of housing / offices (row 47 columns 12 to 18, row 49).
void CalcFloorKeiro(Project& p);
void CalcFloorKeiroJim(Project& p);
// Lightning protection of both uses (row 50).
void SelKozoCode(Project& p);
// Service entrance of housing / offices (row 35); run after the transformer and trunk take-off.
void CalcHikikomi(Project& p);
void CalcHikikomiJim(Project& p);
// Office LAN wiring (row 52 columns 12 to 17).
void CalcFloorSuJim(Project& p);

}  // namespace ravelo
