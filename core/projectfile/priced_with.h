#pragma once
// What a breakdown was priced with: a digest of what its generation reads of the program's shared
// data files, the material master and the picture catalogue of its discipline (every row, every
// stored field but the picture: names, prices, labour factors). The project's price grids (price
// factors, labour unit prices) travel in the project file and need no record. A save keeps the
// digest with each breakdown; an open compares it with the files as they are then, so that a
// breakdown priced before a change of the materials page opens out of date.
#include <string>

#include "core/tables/table.h"

namespace ravelo {

class TDM1;

inline constexpr const char* kPricedWithSide = "priced_with";

// The digest of the master and catalogue of `discipline` (0 mechanical, 1 electrical), 64 hex
// digits, read as storing a pending edit would leave them; a table that is closed is opened for
// the reading and closed again, one that cannot be read counts as such.
std::string pricedWithDigest(TDM1& dm, int discipline);

// The record a save keeps with the breakdown of `discipline`.
SideTable pricedWithSide(TDM1& dm, int discipline);

// How the breakdown of `discipline` stands to the data files now, by the record kept with it.
enum class PricedWith {
    Same,     // priced with the files as they are
    Changed,  // the master or catalogue changed since
    Unknown,  // no record kept (a file of an earlier build), or the files cannot be read
};
PricedWith pricedWithNow(const SideTable* kept, TDM1& dm, int discipline);

// Why the open takes a breakdown priced otherwise as out of date, in the user's words.
std::string pricedWithReason(PricedWith how, int discipline);

}  // namespace ravelo
