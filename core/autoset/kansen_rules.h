#pragma once
// Sizing rules of trunk feeders: demand factor of dwelling feeders, breaker frames, allowed voltage
// drop, cable size by voltage drop (single-phase three-wire and three-phase), the lift-feeder
// section rule, the branch split of large office feeders, the feeder kind of a feeder name and the
// voltage drop shown for a row. A current beyond the largest cable is laid in parallel branches.
// Pure functions: the housing and office generators and the
// electrical page's trunk tab all size their rows with them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/value_limits.h"

namespace ravelo {

// Effective conductor sections [mm2] of the cable sizes kCableSizes, by index (the project global
// CableDanmen).
using CableSections = std::array<double, kCableSizes.size()>;
inline constexpr CableSections kCableDanmen = kCableSections;
// The index of the largest cable size.
inline constexpr int kLargestCableIndex = static_cast<int>(kCableSizes.size()) - 1;

// Feeder kinds (KansenKind).
enum KansenKindCode : int {
    KansenNone = 0,
    KansenLight = 1,    // dwelling or lighting line "L1".."Ln"
    KansenElv = 2,      // lift feeder "ELV"
    KansenPower = 3,    // other three-phase feeder ("動力", "消火P", "空調..")
    KansenCommon = 4,   // common line "L共用"
    KansenAllElec = 9,  // dwelling line of an all-electric project
};

// Demand factor [%] of a dwelling feeder with n dwellings; allElectric > 0 selects the
// all-electric table.
int GetJuyoRitsu(int n, int allElectric);

// What a row of step ⑤'s trunk-feeder list (MutiMOGrid55) takes, read by the page and by the open
// of a list kept with the electrical breakdown: the main-switch frames of the page's drop list (a
// blank choice first), the frame the rules write for a current beyond the largest, and the parallel
// branches the page's box steps through (typed, a row takes more: its load or current then shows
// them, "43×12").
inline constexpr std::array<std::string_view, 5> kFeederSwitchChoices = {"  ", "100AF", "225AF",
                                                                         "400AF", "600AF"};
inline constexpr std::string_view kFeederSwitchBeyond = "600AF超";
inline constexpr int kFeederBranchesBoxLeast = 1;
inline constexpr int kFeederBranchesBoxMost = 10;
// The names the rules give trunk feeders, by building use: a numbered name is its head followed
// by the feeder's number from 1 (「L1」, 「空調2」). The generators write these and nothing else.
struct FeederName {
    std::string_view text;
    bool numbered = false;
    bool housing = false;
    bool office = false;
};
inline constexpr FeederName kFeederLighting{"L", true, true, true};
inline constexpr FeederName kFeederCommon{"L共用", false, true, false};
inline constexpr FeederName kFeederPower{"動力", false, true, true};
inline constexpr FeederName kFeederFirePump{"消火P", false, true, true};
inline constexpr FeederName kFeederLift{"ELV", false, true, false};
inline constexpr FeederName kFeederAircon{"空調", true, false, true};
inline constexpr std::array<FeederName, 6> kFeederNames = {
    kFeederLighting, kFeederCommon, kFeederPower, kFeederFirePump, kFeederLift, kFeederAircon};
// The name of the feeder `n` (from 1) of a numbered name; the name itself otherwise.
std::string feederName(const FeederName& name, int n = 0);
// Whether `name` is one the rules give a feeder of a building of the use (kFeederNames).
bool isFeederName(std::string_view name, bool office);

// Main-switch frame text of a line current; below 2 A the passed text is returned unchanged.
std::string GetKaiheiki(int I, std::string text = {});

// Allowed voltage drop [%] for a feeder length L [m] and a kind (2 lift, 9 all-electric dwelling,
// anything else the default bands). A negative length falls in the last band.
int GetKokaRitsu(int L, int kind);

// The largest line current one cable of the size table takes [A].
inline constexpr int kLargestCableCurrent = 635;

// First cable index tried for a line current (the largest, kLargestCableIndex, from 536 A on).
int KansenStartIndex(int I);

// Single-phase three-wire sizing: the first size from index s whose drop 17.8 x Lc x I / 1000 /
// section is below P percent; the largest size when none is.
int SelKansenSize1(int Lc, int I, int P, int s, const CableSections& danmen = kCableDanmen);
// Three-phase sizing with coefficient k (30.8, or 34.2 for lifts) against U volts.
int SelKansenSize3(int L, int I, int U, long double k, int s,
                   const CableSections& danmen = kCableDanmen);
// Lift feeders: the section rule over the size found by SelKansenSize3.
int SelELVSize(int L, int I, int U, int s, int size3);

// Branch split of an office feeder.
struct KeitoSplit {
    int branches = 1;
    int start = 0;  // first cable index tried for the branch current
};
KeitoSplit SplitKeito(int I);

// The parallel branches of a housing feeder or of an edited row: a current the largest cable takes
// (up to 635 A) is one branch, sized from its start index; a larger one is split as SplitKeito
// splits it, each branch carrying Ceil(I / branches).
struct FeederSplit {
    int branches = 1;
    int start = 0;    // first cable index tried for a branch
    int current = 0;  // the current of one branch [A]
};
FeederSplit SplitFeeder(int I);
// The current cell of a housing row: the current of one branch, followed by "×" and the branches
// when there are more than one ("388×2").
std::string feederCurrentText(int current, int branches);

// Feeder kind from a feeder name: "L共用" 4, "L<n>" 1, "ELV" 2, anything else 3.
int GetKansenKind(std::string_view name);

// An office feeder of `kind` whose branches (`before`, each of `load` kW) are typed to `typed`: the
// branches it is laid in (as many times more as a branch's current needs, within what a cell's
// number takes), the load of each and the line current of each (5 A a kW of lighting, kW x 2.887 /
// 6 of a lift or power feeder, 0 of another kind).
struct TypedBranches {
    int branches = 1;
    int load = 0;
    int current = 0;
};
TypedBranches TypedFeederBranches(int kind, int load, int before, int typed);

// Cable size of a row of the page's grid with line current I: the size of each branch of
// SplitFeeder(I); 0 for an unknown kind or P <= 0.
int GetCableSize(int kind, int I, int L, int P);

// The voltage drop shown for a row takes one size below the cable list as a band of its own: 8 mm2
// (8.04 mm2 effective, lift factor 0.836), which the sizing rules never choose.
inline constexpr int kDropBandBelowCables = 8;
static_assert(kDropBandBelowCables < kCableSizes.front());

// Voltage drop shown for a row, in tenths of a percent: of kDropBandBelowCables or a size of
// kCableSizes (0 for another size or an unknown kind), over the length less the reduction (at least
// 3 m); decided exactly (the sections and lift factors as the decimals they are), halves to even:
// what the trunk-feeder list shows, never decided by the noise of a binary fraction
// (17.8 x 32 x 110 / 1000 / 14.08 is 4.45 and shows 4.4).
std::int64_t FeederDropTenths(int kind, int I, int L, int size, int reduction);
// That drop as the list shows it, with one decimal: "1.6", "12.0", "0.0".
std::string FeederDropText(int kind, int I, int L, int size, int reduction);
// The length a housing dwelling line is short of its run at the centre of its load: the storeys of
// half its panels (at least one), each `avgStoreyCm` high, in whole metres (Trunc); 0 for any other
// kind of row and for every office row.
int FeederReduction(int kind, int panels, int avgStoreyCm, bool office);

}  // namespace ravelo
