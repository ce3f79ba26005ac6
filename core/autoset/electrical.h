#pragma once
// Electrical part of the automatic setting, on the project model: the power-equipment list
// (MutiMOGrid54) and its totals, transformers and capacitors, the electrical defaults of both
// building uses, the load estimate, the receiving decision, the service entrance, the fire-alarm
// detector figures and the trunk-feeder lists (MutiMOGrid55).
//
// Routines that can end in a trunk-feeder generation take the UserInterface of their caller; the
// generations themselves show nothing: a feeder beyond the largest cable is laid in parallel
// branches.
// The pure rules behind these routines are in electrical_rules.h and kansen_rules.h.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/autoset/kansen.h"
#include "core/model/grid_data.h"
#include "core/model/proposals.h"
#include "core/model/value_limits.h"
#include "core/rules/electrical_rules.h"

namespace ravelo {

class Project;
class UserInterface;
struct TDenkiRec;

// ---- power-equipment list ----------------------------------------------------------------------
// Rebuilds rows 1..10 of MutiMOGrid54 from the project, then totals the list.
void MakeDoryokuList(Project& p, UserInterface& ui);
// Column 3 := column 1 x column 2 on every row; DouYouryou := the sum; DouKW := Round of the sum
// floored at 4.5 W per m2 of the legal floor area; then SetJuhen and the trunk feeders of the
// building use. Returns the floored total in kW.
double SumDoryokuList(Project& p, UserInterface& ui);
// What a project file brings of the list is derived again as the totallers derive it: column 3 :=
// column 1 x column 2 on every row and DouYouryou := their sum where it is not that sum, nothing
// else (the loads, the receiving and the feeders stay as saved). True when a figure differed.
bool powerListDerivedAgain(Project& p);
// Row 5 (lifts) from Et_EVsu / CmB_ELV with 5.5 or 7.5 kW per lift; then totals.
void Et_EVsuChange(Project& p, UserInterface& ui);
// Rows 6 and 7 (mechanical parking) from Et_PKsu; then totals.
void Et_PKsuChange(Project& p, UserInterface& ui);

// ---- transformers and capacitors ----------------------------------------------------------------
// Clears every transformer and capacitor slot of DenkiRec and proposes them for the lighting and
// power loads (kW); the capacitor table follows DenkiRec.SCAutoAri. A slot the user chose
// (its proposals in Project::proposals, lineUpKey) keeps the user's choice while the pick for it is
// the one it replaced.
void SelHenatsuki(Project& p, int LightKW, int PowerKW);
// The rules' pick on a record of the caller (the electrical page's controls).
void SelHenatsuki(TDenkiRec& d, int LightKW, int PowerKW);
// The receiving (DenkiRec.QBUmu) as the rules propose it for the total load KeiKW (a cubicle for
// 50 kW and more, kProposedReceiving): a choice the user made stays while the proposal for it
// does, else the proposal replaces it (⑤ says so from the choices it last showed). Sets QBVis;
// true when a cubicle is installed.
bool proposeReceiving(Project& p);
// Condensers for a power load of `power` kVA, with or without automatic control as the record
// says, into the record's condenser slots A..C.
void SelCondensers(TDenkiRec& d, int power);

// ---- electrical defaults ------------------------------------------------------------------------
void SetDenkiJutaku(Project& p, UserInterface& ui);   // housing
void SetDenkiJimusho(Project& p, UserInterface& ui);  // offices

// Fixtures per room by the lumen method for the office lighting block whose fixture column of
// MutiMOGrid52 is Col (5, 11 or 17) on floor row Row; 0 when it cannot be computed.
int CalcShomeiSu(const Project& p, std::string_view Fixture, int Col, int Row);
// The whole lumen count of such a block with the illuminance and desk flag of `g52` (the main grid
// or the electrical page's copy) and the areas, rooms and ceiling of the office floor grid.
ShomeiResult CalcShomeiBlock(const Project& p, const GridData& g52, std::string_view Fixture,
                             int Col, int Row);
// Outlet counts of one office floor row: returns the floor outlets, adds nothing to the outputs
// but sets them (they start at 0). The outlet type is DenkiRec.TelCon, or `telCon` where given.
int CountFloorKigu(const Project& p, int Row, int& TV, int& Sockets, int& Phones);
int CountFloorKigu(const Project& p, int Row, int telCon, int& TV, int& Sockets, int& Phones);

// ---- demand, receiving, service entrance, detectors ---------------------------------------------
void CalcFukaYoryo(Project& p, UserInterface& ui);  // load estimate (runs SumDoryokuList)
// The power load [kW] the rules derive from the power list's total `listMicroKw` (millionths of a
// kW) and the legal floor area `area` [m2], alike in the automatic setting, in every total of the
// list and on step ⑤: the total, at least 4.5 W/m2, rounded (halves to even); a total under 5 W/m2
// is reckoned at 5.5 W/m2; 0 for an empty list without an area.
int powerLoadKW(int area, std::int64_t listMicroKw);
// Why a rule set a load of step ⑤ anew (the end of the line that says so).
inline constexpr const char* kPowerListTotalled = "動力設備リストの合計から求め直したため";
inline constexpr const char* kLightingFromFeeders =
    "電灯負荷を、照明、③給排水 の 給湯設備 と床面積から求め直したため";
inline constexpr const char* kLoadsEstimated = "電気容量を見積もり直したため";
// The rules' proposals for the loads of step ⑤ (Project::proposals) worked out from a project of a
// file that kept none (an earlier build's): what the rules make of its own values, so that a load
// that holds it (or what an earlier build's total of the power list made) is the rules', any
// other the user's.
Proposals loadProposalsOf(const Project& p);
// The words naming the load of a key of Project::proposals (kProposedLightingKW, kProposedPowerKW)
// as step ⑤ shows it: "電灯負荷 [kw]", "動力 [kw]".
std::string loadFieldWords(std::string_view key);
// A load of that key replaced, from what to what and why: 「動力 [kw] を「30」から「58」に変えまし
// た (動力設備リストの合計から求め直したため)。」
std::string loadReplacedWords(std::string_view key, int was, int now, const char* why);
// The rules' `proposal` for the load `field` of step ⑤ whose key is `key`: a value the user typed
// stays while the rules propose what they proposed for it before, and otherwise gives way to the
// proposal, said on step ⑤ (Project::FeedersReplaced) with `why`.
void proposeLoad(Project& p, const char* key, int& field, int proposal, const char* why);
void SetJuhen(Project& p);        // receiving decision
void CalcDentoYoryo(Project& p);  // service entrance from the current load
// The service entrance (item and buried length) for a total load K [kW] and a receiving choice,
// with the dwellings' contracts of `g51b` (the main grid or the electrical page's copy).
struct ServiceEntrance {
    int hikiHou = 0;
    int maiLen = 0;
    // Housing: the demand the way in was chosen by (the dwellings' contracts and midnight power
    // with the building load).
    std::int64_t demandKVA = 0;
};
ServiceEntrance CalcEntrance(const Project& p, const GridData& g51b, int K, int qbUmu);
void CalcDenkiKaho(Project& p, int Use);  // detector figures; Use 0 housing, 1 offices
// Default service entrance of the electrical defaults (housing from the dwellings' contracts and
// midnight power alone; offices from the total load and the receiving decision).
void SetDefaultEntrance(Project& p);

// ---- trunk feeders ----------------------------------------------------------------------------
void ClearKansen(Project& p);
void MakeKansen(Project& p, UserInterface& ui);  // housing
// What MakeKansen works out from the project, without changing it.
KansenJukoResult kansenJukoOf(const Project& p);
// Offices (never overflows: feeders are split). The feeders propose the lighting load DenKW from
// their own sum (a load the user typed stays while the proposal does); returns the load in kW.
int MakeKansenJim(Project& p);
// What both the main window's and the electrical page's generators read of the project: the
// dwelling types of `g51b`, the floors, the building's sides and storey height (housing); the
// floors with the lighting of `g52`, heaters and air conditioning, and the building figures
// (offices).
KansenJukoInput kansenJukoFloors(const Project& p, const GridData& g51b);
KansenJimInput kansenJimFloors(const Project& p, const GridData& g52);
// The power total and outlets (read before the loads) and the supply arrangement (read after the
// receiving decision) of the office generator, from the record or the electrical page's controls.
void kansenJimLoadsFrom(KansenJimInput& in, const TDenkiRec& d);
void kansenJimSupplyFrom(KansenJimInput& in, const TDenkiRec& d);
// Empties a trunk grid (two rows left) and writes generated rows into it.
void clearKansenGrid(GridData& g);
void writeKansenRows(GridData& g, const std::vector<KansenRow>& rows);
// The voltage drop row `row` of a trunk-feeder list `g` of `p` shows (feederRowDrop, with the
// project's use and its average storey height).
std::string feederRowDrop(const Project& p, const GridData& g, int row);
// Every feeder of the list `g` (a row with a name) shows the drop it has as it stands: how a list
// kept by an earlier build, which showed the allowed drop on the rows as the rules made them, is
// shown and compared now.
void feederDropsAsTheRowsStand(const Project& p, GridData& g);
// The rules' feeder list `rows` into the project, as the list they made last (feedersMadeOf): a row
// the user edited is kept whole where the rules make it as before; where they make it otherwise,
// the new row replaces it and each edited value it replaces is said (FeedersReplaced).
void putFeeders(Project& p, const std::vector<KansenRow>& rows);
// The same on a feeder list `list` of `p` (the project's or step ⑤'s) whose rows the rules last
// made as `was` (none: every row is the rules'): returns the list as the rules make it now; each
// line saying an edited value replaced is added to `said`.
GridData putFeederRows(const Project& p, GridData& list, const GridData* was,
                       const std::vector<KansenRow>& rows, std::string& said);
// While one lives, the feeder lists that MakeKansen and MakeKansenJim make for `p` are not put:
// each asks for the list the next one replaces anyway (the loads they set are set at once).
// finish() puts the last list asked for, once, as that generation would have put it; a list
// emptied since (ClearKansen's trunk rows) drops the one asked for before. Feeders asked for and
// not finished (a run that failed) are never put.
class FeederListOnce {
  public:
    explicit FeederListOnce(Project& p);
    ~FeederListOnce();
    FeederListOnce(const FeederListOnce&) = delete;
    FeederListOnce& operator=(const FeederListOnce&) = delete;
    void finish();

  private:
    friend struct FeederListPending;
    Project& p_;
    FeederListOnce* outer_;
    std::function<std::vector<KansenRow>()> pending_;
};
// The feeder list of `p` emptied: a list a FeederListOnce was asked for before is dropped.
void feedersEmptied(Project& p);
// The first feeder of the trunk feeders (MutiMOGrid55), row by row, whose cable size is none of
// the cable list (kCableSizes; a row without a feeder has none), named as gridValueFault names a
// cell: "⑤ 幹線 の L1「線ｻｲｽﾞ [mm2]」の値 300 は一覧にありません。"; empty when every size is one.
// The take-off lays no cable of another size: both runs and the open of a list kept with the
// breakdowns read it beside gridValueFault.
std::string feederSizeFault(const Project& p);

}  // namespace ravelo
