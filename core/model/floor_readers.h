#pragma once
// Readers of one floor row of the floor grids of step 2.
namespace ravelo {

class Project;

// Dwellings on housing floor row Row of MutiMOGrid1 (the six dwelling types only); Area receives
// their total area.
int GetFloorJuko(const Project& p, int Row, int& Area);
// Rooms of kind Kind on office floor row Row of MutiMOGrid2: Kind is the byte position of the
// room word (1 offices, 5 meeting rooms, ...), 0 every use, -1 every use that is not an office.
int GetFloorRoom(const Project& p, int Row, int Kind, int& Area);
// Persons of office floor row Row; Area receives the floor total.
int GetFloorNinzu(const Project& p, int Row, int& Area);

}  // namespace ravelo
