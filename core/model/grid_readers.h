#pragma once
// Typed readers of the hidden grids. The rules, the take-off and the step pages read grid values
// through these, so the reading rules of the cell texts live in one place:
// - a count is the integer of a cell's leading digits (0 when there are none; "12a" is 12);
// - a decimal is the cell's leading number ("2.9m" is 2.9);
// - a measure is taken exactly in whole hundredths, centimetres or watts, so sums and Ceil of
//   decimal texts carry no binary fractions;
// - a catalogue cell is the integer of "0" followed by its first four characters.
#include <cstdint>
#include <string_view>

namespace ravelo {

class GridData;
class Project;

// ---- cells
// ----------------------------------------------------------------------------------------

int cellCount(const GridData& g, int col, int row);
long double cellDecimal(const GridData& g, int col, int row);
// The cell's leading number in whole units of 10^-decimals (halves to even): 2 gives hundredths.
std::int64_t cellScaled(const GridData& g, int col, int row, int decimals);
int cellCatalogueCode(const GridData& g, int col, int row);

// ---- floors of step 2 ---------------------------------------------------------------------------
// Floor rows 1..floorRowCount of the floor grid of the project's use (MutiMOGrid2 for offices,
// MutiMOGrid1 otherwise), the lowest floor first.

const GridData& floorGrid(const Project& p);
int floorRowCount(const Project& p);
// Storey height of a floor row (column 1, a decimal) in whole centimetres: "2.6" is 260; a height
// beyond the table's range (99.99 m either way) reads as that range's end.
std::int64_t storeyHeightCm(const GridData& floors, int row);
std::int64_t storeyHeightCm(const Project& p, int row);
// Sum of the storey heights of rows from..to (inclusive) in centimetres.
std::int64_t storeyHeightsCm(const GridData& floors, int fromRow, int toRow);
// Storey height as a decimal in metres, for the rules that compute with it in extended precision;
// held to the table's range as above.
long double storeyHeight(const GridData& floors, int row);
// Storey height read as a count, in whole metres ("2.9" is 2), as the water-supply take-off does.
int storeyHeightMetres(const GridData& floors, int row);
// Floor total area of a floor row (housing column 13, offices column 16), m2.
int floorArea(const Project& p, int row);
// Dwellings on a housing floor row, with their area: the counts and areas of the uses in columns 2,
// 5 and 8 whose text is found in "5LDK住戸4LDK住戸3LDK住戸2LDK住戸1LDK住戸1K住戸管理" (the six
// dwelling types; "管理室" and shops are not).
int floorDwellings(const Project& p, int row, int* area = nullptr);

// ---- dwelling and room types (MutiMOGrid51b)
// ------------------------------------------------------

// Amperes of a contract text (20..140; 0 for a text outside the list): its first two characters
// looked up in "20304050607K8K9K1011121314".
int contractAmps(std::string_view text);
// Units of a type row.
int typeUnits(const Project& p, int row);
// Contract of a type row in amperes at 100 V.
int typeContractAmps(const Project& p, int row);
// Midnight power of one unit of a type row in tenths of a kW ("2.4" is 24).
std::int64_t typeMidnightTenths(const Project& p, int row);

// ---- power-equipment list (MutiMOGrid54)
// ----------------------------------------------------------

// Unit power of a list row in millionths of a kW ("0.75" is 750000), units, and the total of
// column 3 in whole watts ("7.5" is 7500).
std::int64_t powerUnitMicroKw(const Project& p, int row);
int powerUnits(const Project& p, int row);
std::int64_t powerTotalWatts(const Project& p, int row);

}  // namespace ravelo
