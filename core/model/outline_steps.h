#pragma once
// The rules of steps ① and ②: range checks and derived values of the outline fields, the change
// detection sums, and what an edit of the floor table does to the row totals, the stage flags and
// the floor totals.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/outline_replacement.h"

namespace ravelo {

class Project;
class Proposals;
class UserInterface;
struct OutlineValues;

// The fields step ①'s rules derive from other fields. A rule that writes one proposes the value
// it writes (Project::proposals, under outlineProposalKey); the field holds the user's value while
// its value differs from that proposal (outlineValueIsUsers).
inline constexpr std::array<OutlineField, 4> kDerivedOutlineFields = {
    OutlineField::Et_ChoHen, OutlineField::Et_TanHen, OutlineField::Et_noki, OutlineField::Et_EVsu};
// The key of the rules' proposal for a field of step ①: "1." and the field's name ("1.Et_ChoHen").
std::string outlineProposalKey(OutlineField f);
// Whether the derived field `f` of `p` holds the user's value: its value, as the field's check
// reads it, is not the rules' last proposal for it (a typed "12" where they proposed "12" is
// theirs). A field with no proposal holds the rules' value.
bool outlineValueIsUsers(const Project& p, OutlineField f);
// The rules' proposals for the derived fields of a project opened from a file that kept none (an
// earlier build's): a field whose value is not what its rule gives from the project's values
// proposes that, and so holds the user's value; each other holds the rules' (no proposal). With
// `typed`, kept by a build that marked which of them the user typed, only a field marked can be
// the user's (a value marked that is what the rule gives is the rules').
void outlineProposalsOpened(Project& p, const std::optional<std::array<bool, 4>>& typed);
// Whether `r` holds a proposal for a derived field of step ①.
bool outlineProposalsKept(const Proposals& r);

// The characters the project's code and name take (物件ｺｰﾄﾞ, 物件名).
constexpr int kProjectCodeChars = 15;
constexpr int kProjectNameChars = 40;

// Derived values of the outline (A area, U floors above, G floors below, L long side). The long
// side and the short side are kept within the range their fields take (3 to 200).
int longSideOf(int use, int A, int U, int G);
int shortSideOf(int A, int U, int G, int L);
int eavesHeightOf(int use, int U);
int liftCountOf(int use, int A, int U);

// The notice's line of `r` as the outline `o` stands now: the parts whose fields still hold the
// value the rule gave them (the user's value they replaced is still gone, whatever the cause holds
// since):
// 「※ 地上 階数を 9 階 から 8 階 にしたため、建物長辺長さを 40 m から 39 m に変えました。」; empty
// when no part does (each typed over, or derived again).
std::string replacementNotice(const OutlineReplacement& r, const OutlineValues& o);

// The records of Project::OutlineReplaced that still say something (replacementNotice): the others
// go.
void outlineReplacementsFollowed(Project& p);
// Whether `r` is a record a change of step ① makes: its cause a field other fields are derived
// from, each part a field derived from it (in the order of kDerivedOutlineFields, each once), every
// value within the range its field takes, and each from a value other than its to.
bool outlineReplacementValid(const OutlineReplacement& r);
// The values the user typed that come back when `text` is taken in `f`: where `f` goes back to
// what it held before the last change of it whose rules replaced values the user typed (the last
// record of Project::OutlineReplaced with `f` as its cause), the parts of that record whose fields
// still hold what the rules gave them, each with the value to take again (`from`). Nothing
// otherwise.
std::vector<OutlineReplacement::Part> outlineValuesTypedBack(const Project& p, OutlineField f,
                                                             const std::string& text);

// What leaving an outline field did.
struct FieldExit {
    bool valid = true;  // false: the value is out of range or empty; the field keeps the focus
    bool stageCleared = false;  // the sample plan and the automatic setting will run again
    std::string status;         // the status bar's new text, or empty for no change
    // The values the user typed that the rules derived from the value taken replaced, from what to
    // what, as one line; empty when none was replaced.
    std::string replaced;
    // The same as a record (none when nothing was replaced).
    std::optional<OutlineReplacement> replacement;
};

// Whether the field's check accepts `text` (its range; an empty text is refused where it counts).
bool outlineValueValid(OutlineField f, const std::string& text);
// What a refused value's tip says: the range the field takes ("0 ～ 1 の範囲で入力して下さい").
std::string outlineRangeText(OutlineField f);
// The text the project holds for a field: its last value taken.
const std::string& outlineFieldText(const OutlineValues& o, OutlineField f);
// The range the field's check accepts: its smallest and largest value.
std::pair<int, int> outlineValueRange(OutlineField f);
// The range a value of the field a project holds may take: the range its check accepts, but for the
// long side, which earlier builds proposed beyond it from the area and the floors (up to the
// largest area on one floor over 13 m) and saved.
std::pair<int, int> outlineHeldRange(OutlineField f);

// Leaving a field whose text the project already holds: the range check and, for a valid value,
// the derived values written into the other fields (each the rules' proposal for its field from
// then on), the banner labels and the stage flags.
FieldExit outlineFieldExit(Project& p, OutlineField f);

// Leaving a field that holds `text`. A text the check refuses leaves the project as it was. An
// accepted one is stored; what follows from it (derived fields, banner, stage flags) is derived
// only when its value differs from the one the project held, so merely passing through a field
// changes nothing. A derived field that held no proposal of the rules proposes the value it held
// first (the rules' value). A derived field holding the user's value (outlineValueIsUsers) that
// the rule now replaces is named in `replaced`, from what to what:
// 「※ 地上 階数を 9 階 から 8 階 にしたため、建物長辺長さを 40 m から 39 m に変えました。」, and
// the record is kept by the project (Project::OutlineReplaced), whose records that no longer say
// anything go.
FieldExit outlineFieldExit(Project& p, OutlineField f, const std::string& text);
// The same, where `keepTyped` leaves the values the user typed into the fields derived from `f` as
// they are (a value of the user's given back: outlineValuesTypedBack).
FieldExit outlineFieldExit(Project& p, OutlineField f, const std::string& text, bool keepTyped);

// The sum compared when step ① is shown and left.
int outlineSum(const OutlineValues& o);

// ---- the automatic setting's state
// --------------------------------------------------------------- What the automatic setting reads
// of steps ① and ②, as a digest of 32 hex digits: the building use, step ①'s figures (as their
// checks read them) and its lift choice, and step ②'s floor table cell by cell by value (but the
// floor totals, which follow from the cells, and the housing outside areas, which no rule reads)
// with the penthouse area. The kind of mechanical parking is not read (its rule counts the parking
// spaces alone).
std::string settingReads(const Project& p);
// Whether `recorded`, a record of what the setting was made from kept by an earlier build (which
// also put in the kind of mechanical parking and the housing outside areas), is what the setting
// reads now: the project's values give it with the parking of any kind, the outside areas as they
// stand.
bool settingReadBefore(const Project& p, const std::string& recorded);
// Whether the automatic setting is current: what it reads now is what it was made from
// (Project::SettingMadeFrom). A project with no record is current as StageFlg[3] says.
bool settingCurrent(const Project& p);
// The setting ran, or its values were kept as done: it is made from what it reads now.
void settingMade(Project& p);
// Before a value the setting reads is taken: a setting that StageFlg[3] calls current with no
// record (a project built with the flag set) is made from what it reads now, so that the value
// typed back makes it current again.
void settingRecordKept(Project& p);
// StageFlg[3] and [5] as the setting's state now (settingCurrent).
void settingStateFollowed(Project& p);
// Both, in that order, with what the setting reads now (settingReads(p)) worked out once.
void settingRecordKeptAndFollowed(Project& p, const std::string& reads);

// ---- what the breakdowns read of steps ① and ② -------------------------------------------------
// Step ①'s figures and choices that the breakdowns read, each by its value (a figure as its
// field's check reads it, a choice by its item).
std::vector<std::string> outlineValuesKey(const OutlineValues& o);
// Step ① shown: its values the breakdowns read and the breakdowns' flags then are kept
// (Project::OutlineShownValues).
void outlineValuesShown(Project& p);
// A value of step ① taken (a field left, a choice made): while its values the breakdowns read
// differ from those it was shown with, both breakdowns are due; back as shown, the breakdowns'
// flags are those it was shown with. Returns whether they differ; false when no showing was kept.
bool outlineValuesFollowed(Project& p);

// Leaving step ①: the long-side message (empty when in range), the sample plan when its stage flag
// is clear, and whether the breakdowns went out of date (the sums differ). A floor table the user
// typed into (floorTableTyped) gives way to the plan only when `ui` is answered Yes to
// kReplaceFloorsQuestion (the rows kept beyond the count of storeys then go too); No keeps it
// (keepTypedFloors) and asks nothing more until the area or the floors change again.
struct StepOneExit {
    std::string message;
    bool henkoAri = false;
};
inline constexpr const char* kReplaceFloorsQuestion =
    "②面積概要 の表には､ 入力された値があります｡\r\r"
    "物件概要の変更に合わせて､ ｻﾝﾌﾟﾙの表に置き換えますか？\r\r"
    "( ｢いいえ｣ : 入力された表を そのまま残します )";
StepOneExit Tab1_BukenExit(Project& p, UserInterface& ui);
// The same for a project built by hand, with no one to ask: the plan replaces the table.
StepOneExit Tab1_BukenExit(Project& p);

// The floor table of `use` as a key: its rows' cells, then the penthouse area.
std::vector<std::string> floorTableKey(const Project& p, int use);
// Whether the floor table of the project's use holds values the user typed: it differs from the
// table the program last made (FloorTableMade), it came from elsewhere (a project opened), or rows
// the user kept wait beyond the count of storeys (Project::FloorRowsBeyond).
bool floorTableTyped(const Project& p);
// The sample plan of the outline as it is now, with the rows of the floor table as the user left
// it put back by their floor label, and the penthouse area kept: a table whose floors did not
// change stays as it was; a floor added takes the row kept for it beyond the count, else the
// plan's row; the row of a floor no longer there is kept beyond the count (FloorRowsBeyond),
// outside the table and its totals. The area total and the floor totals follow the table; the
// switches the plan sets follow the outline.
void keepTypedFloors(Project& p);

// ---- step ② ---------------------------------------------------------------------------------
// The floor-grid columns by use: the total column, and whether a column is a use type, a count or
// an area.
int floorTotalColumn(int use);
bool isFloorUseColumn(int use, int col);
bool isFloorCountOrAreaColumn(int use, int col);

// The floor table of `use` cell by cell, each by its value (a number without the zeros that do not
// change it: "4.50" is 4.5), as the breakdowns read it.
std::vector<std::string> floorValuesKey(const Project& p, int use);
// Step ② shown: the table by value with the breakdowns' flags (Project::FloorShownValues), so
// that an edit of any value the breakdowns read (a storey height too, whatever its size) makes them
// due; a setting flagged current with no record takes its record (settingRecordKept).
void floorValuesShown(Project& p);
// Whether the floor table differs from the one step ② was shown with (floorValuesKey); false when
// no showing was kept.
bool floorValuesDiffer(const Project& p);

// An edit of a floor-grid cell (the cell already holds the new text): the row total, the units of
// the row, the page total G_Homen, the change mark, the floor totals for a count, area, use type or
// storey height column (its table rows, heights and dwelling count; the switches the totals set
// wait for the automatic setting), the last use text, and the breakdowns' flags: both due while
// the table differs from the one step ② was shown with, as they were shown with when it is back
// as shown (floorValuesShown). The change mark follows the setting's state (settingStateFollowed):
// " 変更あり" when the edit makes the setting due, or changed its row's total or units while it is
// due; an empty text when the edit makes it current again; nothing otherwise. Does nothing for a
// building use other than 0 or 1.
std::optional<std::string> floorGridSetEditText(Project& p, int col, int row,
                                                const std::string& text);
// The editor fetched a cell: a use-type cell's text is remembered.
void floorGridGetEditText(Project& p, int col, int row);
// The selection leaves a cell. A use-type cell whose text differs from the one it had when its
// editor opened returns " 用途変更あり" while the setting is then due, an empty text when it is
// current (the type typed back). Merely visiting a cell marks nothing (nothing is returned).
std::optional<std::string> floorGridSelectCell(Project& p, int col, int row);
// The penthouse area changed: G_Homen again; nothing is marked.
void penthouseChanged(Project& p);
// What step ② derives from its floor table, derived again as an edit of the table derives it:
// each row's floor total and units, the page total G_Homen, and the floor totals (the table rows
// of the quantities table, the heights and the dwelling count). Nothing is marked. Returns whether
// a stored value of them (a floor total, G_Homen, the dwelling count, a cell of the quantities
// table) changed. Does nothing for a building use other than 0 or 1, or a table beyond its
// columns' ranges.
bool floorTableDerivedAgain(Project& p);

}  // namespace ravelo
