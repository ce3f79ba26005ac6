#pragma once
// Catalogue pickers: the code ranges a page offers for each pick context, the dialog titles, where
// a dialog finds the text to position on and where it writes the chosen item's Name.
//
// A catalogue cell names an item by the item's Name verbatim ("9032 24号ｵｰﾄ"): the first four
// characters are the code; an empty cell or a single blank means nothing is chosen.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/tables/table.h"

namespace ravelo {

class GridData;
class Project;

// Which building use a range belongs to, where the page offers different ranges by use.
enum class PickUse { Any, Housing, Offices };

// One offer of a page: the context (PickMode), the grid column (0: the mode's transfer edit),
// the use it applies to, the codes offered and the caption of the dialog's title panel.
struct PickRangeRow {
    int mode;
    int col;
    PickUse use;
    std::vector<TableFilter::Range> ranges;
    const char* title;
};

const std::vector<PickRangeRow>& pickRangeTable();
// The offer for a mode and column (0 for a transfer edit) and use; rows marked Any match every
// use. nullptr when the page offers nothing there.
const PickRangeRow* findPickRange(int mode, int col, PickUse use = PickUse::Any);
// The catalogue filter of an offer (ranges on the integer field "Code").
TableFilter pickFilter(const PickRangeRow& row);
// Whether a cell or transfer edit of an offer holds what its dialog, or the rule that fills it,
// can have written there: no item (empty, or a single blank), or an item whose code (its first
// four characters) the offer holds or the rule writes (the toilet fan beyond the ceiling fans'
// bands, "9613 天井扇600m3/h").
bool pickOffers(const PickRangeRow& row, std::string_view text);
// What an offer's dialog writes into: the project's data-store grid of a grid context (the offer's
// column of it), the record text of a transfer edit (column 0); nullptr for the other kind.
const GridData* pickTargetGrid(const Project& p, int mode, bool electrical);
const std::string* pickTargetText(const Project& p, int mode, bool electrical);

// True for the modes of the electrical dialog, false for the mechanical one.
bool isElectricalPickMode(int mode);
// The dialog caption of a mode in the given dialog; empty when the dialog has no such mode.
std::string pickTitle(int mode, bool electrical);
// Whether the given dialog handles the mode.
bool pickModeKnown(int mode, bool electrical);
// The text the dialog positions on: PickText for grid contexts, the record string for edits.
std::string pickLocateSource(const Project& p, int mode, bool electrical);
// The show step of a dialog: sets PickCode to the first four characters of the locate source,
// moves the (filtered) catalogue to the first item whose Name begins with it, or to the first
// item when the source is empty, a single blank, or nothing matches; then clears PickCode.
void pickLocate(Project& p, Table& catalogue, bool electrical);
// The OK step: for a mode of the dialog, writes `name` into the mode's target, PickText := name,
// PickOK := 1 and returns true; any other mode writes nothing and returns false. The caller
// switches the catalogue filter off in either case.
bool applyPick(Project& p, int mode, bool electrical, const std::string& name);

}  // namespace ravelo
