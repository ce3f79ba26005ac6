#pragma once
// What a breakdown was priced with: a digest of each of the two shared data files its generation
// reads, the material master and the picture catalogue of its discipline (every row, every stored
// field but the picture: names, prices, labour factors). The project's price grids (price factors,
// labour unit prices) travel in the project file and need no record. A save keeps the digests
// with each breakdown; an open compares them with the files as they are then, so that a breakdown
// priced before a change of the materials page opens out of date, naming the file that changed.
//
// Each table keeps its digest from its first asking until its rows change (Table::rowsDigest), so
// that a save or an open reads no row of a table that did not change since.
#include <string>

#include "core/tables/table.h"

namespace ravelo {

class TDM1;

inline constexpr const char* kPricedWithSide = "priced_with";

// The digests of the master and of the catalogue of `discipline` (0 mechanical, 1 electrical), 64
// hex digits each, read as storing a pending edit would leave them; a table that is closed is
// opened for the reading and closed again, one that cannot be read counts as such.
struct PricedWithDigests {
    std::string master;
    std::string catalogue;
    bool operator==(const PricedWithDigests&) const = default;
};
PricedWithDigests pricedWithDigests(TDM1& dm, int discipline);

// The two digests in one, 64 hex digits: equal exactly when both are.
std::string pricedWithDigest(TDM1& dm, int discipline);

// The record a save keeps with the breakdown of `discipline`: one row for each table, its name
// ("master", "catalogue") and its digest.
SideTable pricedWithSide(TDM1& dm, int discipline);

// How the breakdown of `discipline` stands to the data files now, by the record kept with it.
enum class PricedWith {
    Same,              // priced with the files as they are
    MasterChanged,     // the master changed since, the catalogue is as it was
    CatalogueChanged,  // the catalogue changed since, the master is as it was
    BothChanged,       // both changed since
    Changed,           // one of them or both changed since: the record (of a file written before
                       // each table had its own) cannot tell which
    Unknown,           // no record kept (a file of an earlier build)
};
PricedWith pricedWithNow(const SideTable* kept, TDM1& dm, int discipline);

// Why the open takes a breakdown priced otherwise as out of date, in the user's words, naming
// what changed.
std::string pricedWithReason(PricedWith how, int discipline);

}  // namespace ravelo
