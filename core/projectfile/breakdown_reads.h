#pragma once
// What a breakdown reads, as one record: the list its run reads, packed and digested, taken when
// the breakdown is generated and compared with what it reads now. A breakdown is current exactly
// when the two are the same; no edit needs to mark it.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/project.h"
#include "core/projectfile/project_file.h"
#include "core/projectfile/rules_edition.h"
#include "core/tables/table.h"

namespace ravelo {

class TDM1;

// The side table of a breakdown file that keeps what the breakdown was generated from (its record,
// one row of one cell), so that values typed back after an open make it current again.
inline constexpr const char* kMadeFromSide = "made_from";

// Everything the run of the breakdown of `discipline` (0 mechanical, 1 electrical) reads, as a
// record: "reads:" and a digest of 32 hex digits (Xxh128) of the project's values its run reads
// (the list of the items each run reads, breakdown_reads.cpp, with the values it reads only through
// a value derived from them: a derived value the project keeps is on the list, and so is each value
// the run derives its own from), the list kept beside it (step ③'s work items for the mechanical
// one, step ⑤'s trunk-feeder list but the voltage drops it shows for the electrical one), what it
// is priced with (`pricedWith`, pricedWithDigest of its master and catalogue) and the cells of the
// quantities table its run reads as they stand.
std::string breakdownReads(const Project& p, int discipline, std::string_view pricedWith);
// The same with the master and catalogue as `dm` holds them now.
std::string breakdownReads(const Project& p, TDM1& dm, int discipline);

// Whether what the breakdown of `discipline` reads now is what `record` (one breakdownReads gave,
// or one an earlier build took: 32 hex digits of every value the file stores less what each
// breakdown was known not to read, or 64, the SHA-256 of the same) was taken from.
bool readsAsRecorded(std::string_view record, const Project& p, int discipline,
                     std::string_view pricedWith);
bool readsAsRecorded(std::string_view record, const Project& p, TDM1& dm, int discipline);
// The same with the project's images taken (breakdownInputImages of `p`, which only a record an
// earlier build took is compared with), for a caller that judges both breakdowns.
bool readsAsRecorded(std::string_view record, const BreakdownInputImages& images, const Project& p,
                     TDM1& dm, int discipline);
// The same for both breakdowns at once (false for one with no record), with the master and
// catalogue as `dm` holds them now.
std::array<bool, 2> breakdownsAsRecorded(const Project& p, TDM1& dm);

// Whether `record` is of the form breakdownReads gives (not one an earlier build took).
bool readsOfThisBuild(std::string_view record);

// A generation of the breakdown of `discipline` completed: it was made for the project as it
// stands, from what it reads now (Project::UchiMadeFrom), read on the project as a save writes it
// and its open gives it back (asOpened, project_io.h).
void breakdownGenerated(Project& p, TDM1& dm, int discipline);

// Whether the breakdown of `discipline` is current: what it reads now is what it was generated
// from, both read on the project as a save writes it (asOpened), so that step ⑥, the save and the
// open judge it alike. A breakdown with no record of that (none generated since the project was
// made or opened, or one opened from a file that kept none) is current as its flags say
// (Project::breakdownCurrent).
bool breakdownUpToDate(const Project& p, TDM1& dm, int discipline);
// The same for the breakdowns `asked` (mechanical, electrical) at once, judged on one reading of
// the project as a save writes it: what step ⑥ shows of both. One not asked is false.
std::array<bool, 2> breakdownsUpToDate(const Project& p, TDM1& dm,
                                       std::array<bool, 2> asked = {true, true});

// Whether what the breakdown of `discipline` reads is back as it was generated from, whatever was
// typed and asked in between: its flag then says current again and it counts as made for the
// project as it stands (true), its record taken again of the list its run reads where an earlier
// build took it. False, and nothing changed, when it is not or there is no record.
bool breakdownBackAsMade(Project& p, TDM1& dm, int discipline);

// The side table of a breakdown file that keeps the edition of the rules it was made by
// (kRulesEdition): one row, "rules" and the edition in decimal.
inline constexpr const char* kMadeBySide = "made_by";
SideTable madeBySide();
// The edition a breakdown file's side table records; nothing when it records none that this
// program writes.
std::optional<int> madeByOf(const SideTable* side);

// The record kept with the breakdown of `discipline` by a save (none when there is no record), and
// the record an open takes from a breakdown file's side table (nothing when it holds none that this
// program writes).
std::optional<SideTable> madeFromSide(const Project& p, int discipline);
std::optional<std::string> madeFromOf(const SideTable* side);

}  // namespace ravelo
