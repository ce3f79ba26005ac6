#pragma once
// Reading the text sources of the default data folder (data/*.tsv) into tables.
//
// A source is UTF-8, one record a line, fields separated by tabs. Lines beginning with "#" and
// empty lines are skipped. The first other line is the header and must name the columns exactly:
//   masters     code  cd  mei  siyo  tai  ltan  lbu  biko  biko2
//   catalogues  Code  Name  Siyo  Siyo2  Kakaku  bu  Biko  Ga
// Missing trailing fields are empty. Integers and prices are plain decimals ("1234", "-5",
// "12.5"); an empty number stays empty, except the code, which every record needs and which must
// be unique. Every text must be writable in CP932 within its field's byte width (30, `tai` 6,
// `Ga` 8). A catalogue `Name` begins with the item's code and a blank ("7111 暖房便座 A").
// Any fault raises TsvError with "<file>:<line>: <reason>".
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "core/tables/table.h"

namespace ravelo {

class TsvError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Appends the records of a master source to an open table with the master layout.
void importMasterTsv(const std::filesystem::path& source, Table& master);

// Appends the records of a catalogue source to an open table with the catalogue layout; `picture`
// gives the `Gazo` picture of each item from its code.
void importCatalogueTsv(const std::filesystem::path& source, Table& catalogue,
                        const std::function<Value::Blob(std::int32_t code)>& picture);

}  // namespace ravelo
