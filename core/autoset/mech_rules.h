#pragma once
// Pure rules of the mechanical automatic setting: sanitary fixtures, water use, water-supply
// sizing, supply and fire pumps, gas load and bores, fire-fighting water, air conditioning and
// ventilation. Inputs are arguments, results are returned; the routines on the project model
// (autoset.h) and the step pages both call these, so each rule is written once.
//
// Numbers follow the program's arithmetic: extended precision, Round = nearest with halves to
// even, Ceil = up.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/num/ratio.h"

namespace ravelo {

class GridData;

// ---- master look-up --------------------------------------------------------------------------

// The fields of a mechanical material master item that the pump selections copy.
struct MasterItem {
    std::string mei;
    std::string siyo;
};
// Looks a material code up in the mechanical master: nothing when the master does not hold the
// code; the table's error (a TableError) when the master cannot be read.
using MasterLookup = std::function<std::optional<MasterItem>(int code)>;

// The item of `code`, or nothing with the line of the failed look-up added to `failures`:
// "材料ﾌｧｲﾙ Code=3119 が見つかりません" when the master does not hold the code (or there is no
// master to look in), "材料ﾌｧｲﾙ Code=3119 で読込みｴﾗｰ" when it cannot be read. Any other failure
// of the look-up reaches the caller.
std::optional<MasterItem> lookUpMasterItem(const MasterLookup& lookup, int code,
                                           std::vector<std::string>& failures);

// ---- shared ----------------------------------------------------------------------------------

// Perimeter 2 x (long + short side).
int perimeter(int choHen, int tanHen);
// Garden taps for the perimeter: Ceil(P / 40) + 1.
int gardenTaps(int choHen, int tanHen);
// Site area taken for the site length: below 10 or above 100,000 m2 it is 100.
int clampedSiteArea(int siteArea);
// Site length S = Ceil(sqrt(site area)) and service length Round(sqrt(site area)), site clamped.
int siteLength(int siteArea);
int serviceLength(int siteArea);
// Storey height text in whole centimetres (a decimal text, rounded to the centimetre), so that
// sums of storey heights carry no binary fractions.
std::int64_t heightCentimetres(std::string_view text);

// ---- sanitary fixtures -----------------------------------------------------------------------

// Housing type texts by SuryoTbl column 0..9.
extern const std::array<const char*, 10> kJukoTypeNames;
// Fixture texts of columns 2..8 of a housing fixture row for type k (0..9).
std::array<std::string, 7> housingFixtureTexts(int k);

struct OfficeFixtureCounts {
    int persons = 0;     // n
    int wcWomen = 0;     // column 2
    int wcMen = 0;       // column 3
    int urinals = 0;     // column 8
    int basinWomen = 0;  // column 10
    int basinMen = 0;    // column 11
};
// Fixture counts of an office floor from its room area (m2).
OfficeFixtureCounts officeFixtureCounts(int roomArea);

inline constexpr const char* kKiguWesternWC = "8514 暖房座 FV式";
inline constexpr const char* kKiguUrinal = "8713 ｾﾝｻ式 壁掛";
inline constexpr const char* kKiguBasin = "8812 ｾﾙﾌﾘﾐﾝｸﾞ式";
inline constexpr const char* kKiguWheelchair = "8911 洗浄便座 FV式";
inline constexpr const char* kKiguSlopSink = "8011 掃除流し";
inline constexpr const char* kKiguGardenTap = "8111 埋込型 A";

// ---- water use, risers, drains, heaters --------------------------------------------------------

// Daily use in m3: Ceil(persons x litres / 1000).
int dailyUse(int persons, int litresPerPerson);

struct HousingRisers {
    int KyusuiKeito = 0;
    int GouKeito = 0;
    int OsuiKeito = 0;
    int ZatuKeito = 0;
};
// Risers of housing from the per-floor dwelling maximum (SuryoTbl[1,17]).
HousingRisers housingRisers(int perFloorDwellingMax);
// Supply risers minus 1 of offices from the largest floor area; kept within the riser list 0..29.
int officeSupplyRiserIndex(int largestFloorArea);

struct OutdoorDrains {
    int OsNaga = 0;
    int OsMas = 0;
    int UsNaga = 0;
    int UsMas = 0;
};
// Outdoor drains: site area, long and short side (integer parse) and the route; with route 1 the
// long side enters the soil length as read strictly (choHenStrict).
OutdoorDrains outdoorDrains(int siteArea, int choHen, int tanHen, int hosikiOut, int choHenStrict);

// Office water heater by floor area.
std::string officeHeater(int floorArea);

// ---- water-supply sizing ---------------------------------------------------------------------

// Pump head YoteiCalc (whole metres) from the method, long side L and storey height sum H.
long double supplyHead(int hosiki, int choHen, long double takasaGokei);
// Peak supply flow Q in L/min for the building use and daily use W (m3).
long double peakFlow(int use, int dailyUseM3);
// Equivalent persons n of housing (W x 1000 / 250).
long double equivalentPersons(int dailyUseM3);

// Service-pipe bore index 0..8 ("13A".."150A").
int GetHikiKei(int hosiki, int flow, int suiryo, double velocity, int hours);
// Supply-main size index 0..10 ("15A".."150A").
int GetKyusuiSize(int flow, double velocity);
// Operating hours of a building use (10 housing, 8 offices, 0 otherwise).
int supplyHours(int use);

// The water-supply sizing of a water-use list (columns 1 persons, 3 m3/day; rows 1..last): the
// automatic setting stores it in the record, the sanitary page in its fields.
struct KyusuiSizing {
    int persons = 0;                    // N
    int dailyUse = 0;                   // W, m3
    int jusuiRyo = 0;                   // receiving tank, Round(W x JusuiRitu)
    int kokaRyo = 0;                    // elevated tank, Ceil(W x KokaRitu)
    long double head = 0;               // YoteiCalc, whole metres
    long double flow = 0;               // Q, L/min
    long double equivalentPersons = 0;  // n of housing
};
KyusuiSizing kyusuiSizing(int use, int hosiki, const GridData& waterUse, Ratio jusuiRitu,
                          Ratio kokaRitu, int choHen, double takasaGokei);

// ---- supply pump -----------------------------------------------------------------------------

struct PumpCell {
    int code = 0;
    int bore = 0;
    std::string power;  // kW as its text
    int units = 0;
};
// The table cell of the supply method (1..3) for the head and flow; a none cell carries the
// method's none code. Method 0 (and any other) gives code 0, bore 0, power "0", 1 unit.
PumpCell supplyPumpCell(int hosiki, int head, int flow);
// Accessory code of a pump-direct unit: 3181 up to 3.7 kW, else 3182; with no motor (0.1 kW or
// less) the head decides the same way.
int pumpAccessoryCode(double powerKw, int head);
// A supply-pump selection with its master texts and, for pump direct supply, its accessory code
// (0 for the other methods). A failed look-up is listed and leaves the texts empty.
struct SupplyPumpPick {
    int hosiki = 0;  // the supply method it was made for
    PumpCell cell;
    MasterItem item;
    double powerKw = 0;
    int accessory = 0;
};
SupplyPumpPick pickSupplyPump(int hosiki, int head, int flow, const MasterLookup& lookup,
                              std::vector<std::string>& failures);
// Name of the power-list row of the supply pump by the supply method (the sanitary page's
// CombHosiki index): empty for method 0 (mains direct: the row keeps its name), the pump unit of
// methods 1 to 3, and the supply pump unit, the row's own name, when no method is selected (-1).
std::string supplyPumpRowName(int hosiki);
// The code a supply method's table gives where no model fits, an item "該当機種なし (別途選定)"
// (no model applies, chosen separately) that the master holds without a price on purpose: 3897,
// 3180 and 3088 for methods 1 to 3, 0 for any other method.
int supplyPumpNoneCode(int hosiki);
// What a breakdown run says of a supply pump that no model of its method's table fits, naming the
// head and flow it was chosen for as the fields of step ③ that hold them.
std::string noSupplyPumpText(int hosiki, int head, int flow);

// ---- gas ---------------------------------------------------------------------------------------

int CalcGasKei(int kind, int flow, int length);
int GetDojiRitsu(int n);
// Bore index 0..7 of a gas pipe diameter in mm (150 or more and negatives give 0).
int gasBoreIndex(int diameter);
// Heating value of the gas kind in kcal/m3.
int gasHeatingValue(int gasSyu);

struct GasHeaterLoad {
    int load = 0;  // kcal/h
    int heaterCount = 0;
};
// Connected load of a heater grid (columns 1 count, 2 heater name; rows 1..RowCount-1).
GasHeaterLoad gasHeaterLoad(const GridData& heaters);

struct GasBores {
    int GHikiKei = 0;
    int GKoKei = 0;
};
// Bores of the service pipe and the risers. serviceLength is the length as the caller takes it;
// choHen and noki are the texts' values (1 when not a number).
GasBores gasBores(int load, int rate, int floorRate, int gasSyu, int gKeito, int serviceLength,
                  int choHen, int noki);

// ---- fire-fighting water ------------------------------------------------------------------------

// Hydrants of a floor with length value X, area m and short side Y.
int hydrantsOnFloor(int system, int shortSide, int lengthValue, int area);
// Standpipe outlets of an above-ground floor.
int standpipeOutlets(int shortSide, int lengthValue, int area);
int CalcMasatsuSon(int size, int flow, int length);

struct FirePumpCell {
    int code = 0;
    int bore = 0;
    std::string power;
};
FirePumpCell firePumpCell(int flow, int head);
// The fire-pump flows [L/min] the table has columns for.
inline constexpr std::array<int, 4> kFirePumpFlows = {70, 140, 150, 300};
// Position of a fire-pump flow in 70, 140, 150, 300; -1 for another flow.
int firePumpFlowIndex(int flow);
// The fire-pump code where no model fits ("該当機種なし (別途選定)", without a price on purpose).
inline constexpr int kFirePumpNoneCode = 3310;
// What a breakdown run says of a fire pump that no model of the table fits, naming the head and
// flow of step ③'s fire-fighting tab.
std::string noFirePumpText(int flow, int head);
int kahoJukiIndex(int hydrantBoxes);
int keihoKindIndex(int hydrantBoxes);

// One floor of the fire-fighting setting, in floor-table order.
struct ShokaFloor {
    int area = 0;               // m2
    std::int64_t heightCm = 0;  // storey height in cm (2.3 m when below 2 m)
};

struct ShokaInput {
    int system = 0;         // XHosiki
    bool hydrants = true;   // CkONai
    bool standpipe = true;  // CkRen
    int shortSide = 0;      // Et_TanHen
    int below = 0;          // B
    int above = 0;          // U
    int legalArea = 0;      // Et_HoMen
    std::vector<ShokaFloor> floors;
};

// The fire-fighting row of the quantities table (SuryoShoka) as the setting writes it from
// ShokaResult::suryo: column 0 the hydrant riser's bore in mm, one of kFireRiserBores (0 before the
// setting has run); the columns kShokaQuantityCols the lengths in m and the boxes; every other
// column 0.
inline constexpr std::array<int, 3> kFireRiserBores = {50, 65, 80};
inline constexpr std::array<int, 6> kShokaQuantityCols = {1, 2, 3, 11, 12, 13};

struct ShokaResult {
    // Per floor (same order as the input): box-grid cells (empty text for an empty cell) and the
    // panels of the fire-alarm grid.
    std::vector<std::string> boxHydrant;
    std::vector<std::string> boxCombined;
    std::vector<int> panels;
    int totalHydrants = 0;  // T
    int XBox = 0;
    int XSBox10 = 0;
    int XSBox11 = 0;
    int XKeito = 0;
    int XSKeito = 0;
    int flow = 0;
    int head = 0;  // D
    int riserBore = 0;
    int friction = 0;  // F
    long double hoseLoss = 0;
    int nozzleHead = 0;
    long double staticHead = 0;            // Hs
    int branch = 0;                        // Lh
    int lastLength = 0;                    // X of the last floor, which the branch lengths take
    std::array<std::int32_t, 22> suryo{};  // SuryoTbl row 14
    int KahoJuki = 0;
    int KeihoKind = 0;
};
ShokaResult calcShokaCore(const ShokaInput& in);
// The fire-fighting row of the quantities table (`row`, SuryoTbl[SuryoShoka]) as the setting writes
// it from `res`: the bore and the columns kShokaQuantityCols, every other column 0.
void writeShokaRow(decltype(ShokaResult::suryo)& row, const ShokaResult& res);

// ---- air conditioning and ventilation ---------------------------------------------------------

// Ceiling cassette of a room of a m2: the text, and units per room.
std::string SelCassette(int a, int& units);
// Ventilation fan of an office use block: airflow q and model ("" for a use outside the table).
std::string SelFanKishu(std::string_view useText, int a, int& airflow);
// Air conditioner of an office use block; w keeps its value for a use outside the table.
std::string SelACKishu(std::string_view useText, int a, int& w, bool topFloor);
// Ceiling fan of a toilet: model and count.
std::string SelKankiSen(int q, int& count);
// The capacities of the units by code: the air conditioners (W), the ventilation fans and the
// toilet fans (m3/h).
struct UnitCapacity {
    int code;
    int capacity;
};
inline constexpr UnitCapacity kACCapacities[] = {{9410, 3600},  {9420, 4500},  {9430, 5600},
                                                 {9440, 7100},  {9450, 10000}, {9460, 14000},
                                                 {9470, 20000}, {9480, 25000}};
inline constexpr UnitCapacity kWCFanCapacities[] = {
    {9831, 365}, {9832, 520}, {9833, 600}, {9841, 200}, {9842, 375}};
inline constexpr UnitCapacity kFanCapacities[] = {{9811, 250}, {9812, 350}, {9813, 500},
                                                  {9821, 420}, {9822, 600}, {9823, 750}};
constexpr int leastCapacity(std::span<const UnitCapacity> list) {
    int least = list.front().capacity;
    for (const UnitCapacity& u : list) least = std::min(least, u.capacity);
    return least;
}
// Capacities by code (0 for another code; a ventilation fan's code may also be a toilet fan's), and
// the least of each list.
int acCapacity(int code);
int fanCapacity(int code);
int wcFanCapacity(int code);
constexpr int kLeastACCapacity = leastCapacity(kACCapacities);
// The share of an air conditioner's capacity a room's load may take (%).
constexpr int kACCapacityUsePercent = 85;
constexpr int kLeastWCFanCapacity = leastCapacity(kWCFanCapacities);
constexpr int kLeastFanCapacity = std::min(leastCapacity(kFanCapacities), kLeastWCFanCapacity);
// Toilet area of a row of the office fixture grid.
long double toiletArea(const GridData& fixtures, int row);
// The airflow a toilet of a floor needs (m3/h): the air of the floor's toilet area `area` (m2) at
// 2.5 m of height changed `changes` times an hour, over its `toilets`, rounded up.
constexpr long double kToiletAirHeightM = 2.5L;
std::int64_t toiletAirflow(long double area, std::int64_t changes, std::int64_t toilets);
int GetWCFanDaisu(std::string_view model, int q);
// Units per room of a block whose model column is c (4, 9, 14) on floor row r; the floor grid
// holds the rooms and areas, grid44/grid42 the loads or airflows just before the model column.
int GetACDaisu(const GridData& floorGrid, const GridData& grid44, std::string_view model, int c,
               int r);
int GetFanDaisu(const GridData& floorGrid, const GridData& grid42, std::string_view model, int c,
                int r);
// A toilet-ventilation grid (toilets, air changes, airflow, fan model, fans in columns 1..5) after
// an edit of column col on row r: an edit of the toilets or air changes sets the airflow from the
// office fixture counts of the same row of `fixtures` and recounts the fans (nothing unless both
// are above 0); an edit of the airflow recounts the fans.
void toiletVentilationEdit(GridData& grid43, const GridData& fixtures, int col, int row);

}  // namespace ravelo
