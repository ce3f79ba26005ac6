#pragma once
// Automatic setting on the project model: the driver that runs the whole chain when the floor
// step is left, the two project initialisations, and the mechanical rules (sanitary fixtures,
// water use and supply, pumps, water heaters and gas, fire-fighting water, air conditioning and
// ventilation). The electrical steps of the chain are declared in electrical.h.
//
// Every routine here changes the project it is given; the driver runs the chain on a copy and
// commits only when the whole chain succeeded.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/autoset/mech_rules.h"
#include "core/model/proposals.h"

namespace ravelo {

class GridData;
class Project;
class UserInterface;
class TDM1;
struct TKyuhai;

// A rule that cannot go on (an outline value that must be a whole number is not one).
class AutosetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Look-up failures of one run, one line each, shown together at its end.
using FailureList = std::vector<std::string>;

// The mechanical master look-up of the data module: opens DSetZaiM around each look-up (as the
// open/close pair does) and reads "code;mei;siyo"; a master that cannot be opened or read raises
// the table's error.
MasterLookup zaiMLookup(TDM1& dm);

// ---- sanitary fixtures ------------------------------------------------------------------------
void SetKiguJutaku(Project& p);   // MutiMOGrid31, MutiMOGrid32b
void SetKiguJimusho(Project& p);  // MutiMOGrid33, KiguText, then SumKiguJim
void SumKiguJim(Project& p);      // KiguSu from MutiMOGrid33

// ---- water use, risers, drains, heaters
// ----------------------------------------------------------
void CalcSuiryoJutaku(Project& p);
void CalcSuiryoJimusho(Project& p);
void SetKyutoJutaku(Project& p);  // ends with CalcGasRyo
void SetKyutoJimusho(Project& p);

// ---- water-supply sizing and pump
// ----------------------------------------------------------------
void CalcKyusui(Project& p, const MasterLookup& lookup, FailureList& failures);
// The supply pump by method, head and flow: the record's pump fields, row 3 columns 18 and 19 and
// the supply-pump row of the power list; the material code (0 for mains direct).
int SelKyusuiPump(Project& p, int flow, const MasterLookup& lookup, FailureList& failures);
// The same selection made again by the mechanical take-off, before its water-supply piping reads
// the pump's bore: the record's pump fields (name, units, bore, power) alone. The power list is
// left as it is: its supply-pump row may hold a count the user typed on the electrical page, and a
// breakdown run changes no electrical figure. The quantity cells follow with SetKyusuiPumpCells
// once the piping has zeroed their row.
SupplyPumpPick SelKyusuiPumpForTakeoff(Project& p, int flow, const MasterLookup& lookup,
                                       FailureList& failures);
// The selection's quantity cells: row 3 column 18 the unit's code and, for pump direct supply,
// column 19 its accessory; nothing for mains direct.
void SetKyusuiPumpCells(Project& p, const SupplyPumpPick& pick);
// The supply pump as a selection of the table cell `cell` for the supply method `hosiki` sets it:
// its bore and power together, and its units where the method has a pump (1..3). Every selection
// of the pump (the setting, the take-off, step ③, an open) sets it here.
void setSupplyPump(TKyuhai& k, int hosiki, const PumpCell& cell);
// The power list's supply-pump row (row 1) for the pump of `hosiki` whose power is `kw`: that
// power, two units a pump set (`pumpSets`, TKyuhai::PumpSu) while the pump has a motor (0.1 kW or
// more) and the method one, and their total; `name`, when not empty, as the row's load. The list
// is not totalled here.
void setSupplyPumpRow(GridData& list, int hosiki, long double kw, int pumpSets,
                      std::string_view name);
// The power list's fire-pump row (row 4), as every writer of it writes it (the list made afresh,
// the automatic setting, step ③'s pump and hydrant choices, an open): its load name; the pump's
// power as step ③ shows it (`power`, the text firePumpPowerText gives); one unit when indoor
// hydrants are chosen (`hydrants`) and that power is above 0.1 kW (0.1 itself gives none), else
// none; and units x power. The list is not totalled here.
void setFirePumpRow(GridData& list, std::string_view power, bool hydrants);
// The units of that row: 1 or 0.
int firePumpUnits(long double kw, bool hydrants);
// The power of the fire pump `code` of `kw` as the pump table writes it and step ③ shows it: "0.0"
// where no model fits (kFirePumpNoneCode), else the power as a decimal ("3.7", "11").
std::string firePumpPowerText(int code, long double kw);
// The key in Project::proposals of the power list's cell (`col`, `row`):
// "MutiMOGrid54.<row>.<col>".
std::string powerCellKey(int row, int col);
// The unit power and units of the power list's pump row `row` (1, the supply pumps, or 4, the fire
// pump) as the rules last wrote them (their proposals); nothing before any.
std::optional<std::array<std::string, 2>> powerRowMade(const Proposals& proposals, int row);
// The rules wrote the unit power and units `values` into the pump row `row`.
void powerRowProposed(Proposals& proposals, int row, const std::array<std::string, 2>& values);
// The proposals of both pump rows go (the automatic setting writes the list anew).
void forgetPowerRowsMade(Proposals& proposals);
// A pump row of the power list (row 1 or 4) as a rule run from step ③ writes it anew (`write`, on
// a copy of the list): while the row holds the user's unit power or units (they differ from what
// the rules last wrote, powerRowMade) and the rule writes them as before, the user's
// row stays; otherwise the rule's row replaces it, and each value of the user's it replaced is
// said on step ⑤ (Project::FeedersReplaced), from what to what, with `why`. The list is not
// totalled here.
void putPumpRow(Project& p, int row, const std::function<void(GridData&)>& write,
                std::string_view why);
// Why a pump row replaced the user's: the pump chosen again on step ③.
inline constexpr const char* kSupplyPumpChosenAgain = "③ で給水ﾎﾟﾝﾌﾟを選び直したため";
inline constexpr const char* kFirePumpChosenAgain = "③ で消火ﾎﾟﾝﾌﾟを選び直したため";
void SetKyusuiKei(Project& p);

// ---- gas ----------------------------------------------------------------------------------------
int CalcGasFuka(const Project& p, int& heaterCount, int& rate, int& floorRate);
// The simultaneous-use rate of the gas load: by the dwellings of the banner (housing), by the
// heaters (offices), 1 for another use.
int gasRate(const Project& p, int heaterCount);
// The gas use of a load at a simultaneous-use rate in per cent: Round(load x rate x 0.01) kcal/h
// and Round(load x rate x 0.01 x 4.186) kJ/h, both from the exact product.
struct GasUse {
    std::int64_t kcal = 0;
    std::int64_t kJ = 0;
};
GasUse gasUse(std::int64_t load, std::int64_t rate);
// A gas use typed in one unit, in the other: Round(kcal x 4.186) kJ/h, Round(kJ / 4.186) kcal/h.
std::int64_t kJOfKcal(std::int64_t kcal);
std::int64_t kcalOfKJ(std::int64_t kJ);
void CalcGasRyo(Project& p);
void SetGasKei(Project& p, int load, int rate, int floorRate);
// The gas the heater grid `heaters` (the project's, or the sanitary page's copy) makes in the
// project as the rules compute it: its heaters' load (kcal/h) and gas heaters summed without a
// limit, and its gas use (kJ/h) at their simultaneous-use rate (gasRate).
struct HeaterGas {
    std::int64_t load = 0;
    std::int64_t heaters = 0;
    std::int64_t kJ = 0;
};
HeaterGas heaterGas(const Project& p, const GridData& heaters);
// Whether that gas stays within the fields that hold it: the load within the 32 bits the rules
// keep it in, the gas use within its field (EiseiValue::GasRyoJ).
bool heaterGasFits(const Project& p, const GridData& heaters);
// The largest heater count row `row` of `heaters` takes, at most `most`: what keeps the heaters'
// gas within its fields (heaterGasFits), the other rows as they are; `most` for a row whose model
// is no gas heater (choosing one is checked by the page).
std::int64_t heaterCountMax(const Project& p, const GridData& heaters, int row, std::int64_t most);
// The largest simultaneous-use rate (%) typing takes for a load of `load` kcal/h: up to 100, and
// what keeps the gas use at it within its field.
std::int64_t gasRateMax(std::int64_t load);

// ---- fire-fighting water ------------------------------------------------------------------------
void CalcShoka(Project& p, const MasterLookup& lookup, FailureList& failures);
// The input of the fire-fighting layout from the project's outline and floor table, with the
// hydrant system and the two work items given (the record's, or the sanitary page's controls).
ShokaInput shokaInput(const Project& p, int system, bool hydrants, bool standpipe);
int SelShokaPump(Project& p, int flow, int head, const MasterLookup& lookup, FailureList& failures);
// The fire pump as a selection of the table cell `cell` sets it: its code (Project::XPumpCode),
// bore and power together. Every selection of the pump (the setting, step ③, an open) sets it here.
void setFirePump(int& code, TKyuhai& k, const FirePumpCell& cell);

// ---- air conditioning and ventilation ----------------------------------------------------------
void SetKuchoJutaku(Project& p);
void SetKuchoJimusho(Project& p);
// Edit handler of the hidden toilet-ventilation grid (column and row of the edited cell).
void MutiMOGrid43SetEditText(Project& p, int col, int row);

// ---- driver
// --------------------------------------------------------------------------------------

// Sum of the numeric cells of the floor table of the building use (integer parse), 0 for a use
// other than housing and offices.
int FloorTableSum(const Project& p);

// Showing the floor step: the floor-table sum the exit compares with (MenSumShow).
int Tab2_MensekiShow(const Project& p);

// Fire-pump row (row 4) and lift row (row 5) of the power-equipment list.
void SetShokaPumpRow(Project& p);
void SetLiftRow(Project& p);

// The mechanical part of the chain (fire fighting, floor totals, fixtures, water, supply, heaters,
// air conditioning) for the building use; the electrical part follows in the driver.
struct MensekiExitResult {
    bool chainRan = false;     // the chain ran (the automatic setting was due)
    bool chainFailed = false;  // it failed: the project is unchanged, the reason was shown
    bool henkoAri = false;     // the floor table changed: both breakdowns went out of date
    int menSumExit = 0;        // the floor-table sum taken when the step was left
};
// Leaving the floor step. Both breakdowns go out of date when a value of the floor table differs
// from the one the step was shown with (Project::FloorShownValues, kept by floorValuesShown); a
// project whose showing kept no table is judged by the floor-table sums, menSumShow being the one
// taken when the step was shown.
// Runs the chain on a copy when the setting is not current (settingCurrent) and commits it on
// success, which marks both breakdowns out of date (UchiPiFlag, UchiDenFlag 0); any failure shows
// its reason through ui and leaves the project as it was. Look-up failures are listed at the end.
// When the setting is not current and the values of steps ③ to ⑤ are the user's (they differ from
// the setting's proposal for them, settingValuesChanged), the chain runs only when the question is
// answered Yes: the question of a file's values (kReplaceSettingsQuestion) while they are those
// the project file last opened or saved holds (Project::SettingValuesInFile), else the question of
// values changed since the setting's proposals (kReplaceChangedSettingsQuestion). No keeps those
// values (but for the type counts derived from the floor totals, openedValuesDerivedAgain) and
// records the setting as made from steps ① and ② as they are (settingMade), its proposal for the
// values being what it would have made of them (settingValuesProposed): the values kept that differ
// from it are the user's, so that its next run asks again.
inline constexpr const char* kReplaceSettingsQuestion =
    "③給排水 ･ ④空調 ･ ⑤電気 には､ 物件ﾌｧｲﾙに保存された値があります｡\r\r"
    "各設備の自動設定を実行して､ 提案される値に置き換えますか？\r\r"
    "( ｢いいえ｣ : 保存された値を そのまま残します )";
inline constexpr const char* kReplaceChangedSettingsQuestion =
    "③給排水 ･ ④空調 ･ ⑤電気 には､ 自動設定の提案から変更された値があります｡\r\r"
    "各設備の自動設定を実行して､ 提案される値に置き換えますか？\r\r"
    "( ｢いいえ｣ : 今の値を そのまま残します )";
MensekiExitResult Tab2_MensekiExit(Project& p, int menSumShow, const MasterLookup& lookup,
                                   UserInterface& ui);

// One showing of the floor step, as its exit needs it: the floor-table sum then (MenSumShow) and
// the project as it stood. The floor edits re-derive the floor totals into the project at once,
// and with them the work items and the water-supply method of step ③ and some electrical page
// state; those belong to the automatic setting that leaving the step runs.
struct FloorStepVisit {
    int menSumShow = 0;
    std::shared_ptr<const Project> shown;
};
FloorStepVisit floorStepShown(const Project& p);

// Run on the chain's finished copy just before the commit; an exception from it fails the setting
// as a failing step does (tests inject a failure at the last step with it).
using ChainCheck = std::function<void(const Project&)>;

// Leaving the floor step after `visit`: as above, and when the chain fails, the project goes back
// to what it was when the step was shown but for what was typed on the step (both floor tables
// with their row totals and counts, the penthouse area and the area total, the use texts) and the
// stage flags the edits cleared, so that the setting is still due: nothing that the floor totals
// re-derived during the visit stays without the rest of the setting.
MensekiExitResult Tab2_MensekiExit(Project& p, const FloorStepVisit& visit,
                                   const MasterLookup& lookup, UserInterface& ui,
                                   const ChainCheck& lastStep = {});

// The values of steps ③ to ⑤ the automatic setting would make of the project's steps ① and ② as
// they stand, as their digest (settingValuesDigest): the chain run on a copy, showing nothing;
// nothing when it fails.
std::optional<std::string> settingValuesProposed(const Project& p, const MasterLookup& lookup);
// The setting's proposal for values of steps ③ to ⑤ that are the user's where it could not be
// worked out (settingValuesProposed failed): no values give it.
inline constexpr const char* kNoValuesProposed = "";

// New projects: the project reset (FormCreate), the sample outline and floor plan, and the
// pre-fill chain; the stage flags are cleared so that leaving the floor step runs the full chain.
// Return false when the initialisation failed (the project is then unchanged
// and the reason was shown).
bool InitJutaku(Project& p, TDM1& dm, UserInterface& ui);
bool InitJimusho(Project& p, TDM1& dm, UserInterface& ui);
// The new project of `use` (0 housing, 1 offices) as InitJutaku / InitJimusho make it, made once
// in its own place; nothing when the initialisation failed (the reason was shown).
std::unique_ptr<Project> NewProject(int use, TDM1& dm, UserInterface& ui);

// The banner and step-1 layout a new project of the use gets (window state the main window
// applies after InitJutaku / InitJimusho; the outline texts themselves are in the project).
struct InitBannerLayout {
    bool labelKoVisible = true;  // Label_ko (dwelling count)
    int labelKoLeft = 680;
    int label96Left = 720;
    std::string label96;             // text after the count
    std::string panelMode;           // Panel_mode
    bool groupBox06Visible = true;   // housing building-type pictures
    bool groupBox07Visible = false;  // office building-type pictures
    int groupBoxLeft = 352;
    int groupBoxTop = 100;
};
InitBannerLayout initBannerLayout(int use);
// The dwelling count the banner shows for the sample outline of a new project of `use` (the count
// step ② makes of the sample floors: 43 dwellings; an office has none).
std::string sampleDwellingCount(int use);

}  // namespace ravelo
