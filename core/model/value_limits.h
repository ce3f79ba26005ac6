#pragma once
// The range of every number a project stores, kept once: the floor table of step ②, the number
// cells of the grids of steps ③ to ⑤ and of the price grids, the whole-number fields of the
// electrical page (step ⑤), and the figures of the material masters and catalogues that the price
// grids and the breakdown runs take from them. Typing, what the pages and rules compute, the
// breakdown runs and the open all read this table:
//   - a page's field or grid column refuses a key or a paste beyond its value's limit, with a tip
//     that names the limit;
//   - where a value a page computes from typed ones (a load per m2 from a load, a unit count from
//     an airflow) could pass the limit of its own field, the typed value that drives it takes only
//     as much as keeps it within, and says so where it is typed;
//   - a breakdown run names a value beyond its limit (one an older project brought) before it
//     reads it;
//   - opening a project refuses a stored value that no page would hold
//     (core/projectfile/project_check.h).
//
// The limits are chosen so that whatever is computed from values within them fits its own field,
// the project file and the breakdown files, on the largest building the outline and the floor
// table take.
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/model/floor_columns.h"
#include "core/model/records.h"

namespace ravelo {

class GridData;
class Project;

// The largest whole number of `n` figures: figures(4) is 9,999.
constexpr std::int64_t figures(int n) {
    std::int64_t v = 1;
    for (int i = 0; i < n; ++i) v *= 10;
    return v - 1;
}

// The range of a stored number: from its least `low` to its most `high`, in units of the last
// decimal it takes (a storey height of 99.99 m is 9,999 hundredths). A count, a load, an area, a
// length, a price, a factor or a rate takes nothing below 0.
struct ValueRange {
    std::int64_t high = 0;
    int decimals = 0;
    std::int64_t low = 0;
};

// ---- step ②: the floor table ----------------------------------------------------------------

// The largest building the program prices: the largest legal floor area step ① takes (m2). The
// floor table of step ② holds no larger building: its areas counted in the floor totals with the
// penthouse (集計面積) at most this many m2, its areas outside the floor area as many, and its
// dwellings and rooms as many (one a m2 of the largest building); every figure the automatic
// setting, the take-off and the breakdown runs make from the floor table is bounded by these.
constexpr std::int64_t kLargestBuildingM2 = 30'999;
// The smallest legal floor area step ① takes (m2).
constexpr std::int64_t kLeastLegalAreaM2 = 10;

// What the number cells of a floor table take, by kind: storey and ceiling heights 99.99 m
// (heights are summed in whole centimetres), dwelling and room counts 9,999, areas and the floor
// total of a row as much as the largest building; none takes less than 0. Beside its own range a
// cell takes what keeps the table's totals within the largest building (floorCellMax in
// floor_values.h).
constexpr ValueRange floorCellRange(FloorCellKind kind) {
    switch (kind) {
        case FloorCellKind::Height:
            return {figures(4), 2};
        case FloorCellKind::Count:
            return {figures(4), 0};
        case FloorCellKind::Area:
        case FloorCellKind::Total:
            return {kLargestBuildingM2, 0};
        case FloorCellKind::Other:
            break;
    }
    return {};
}

// ---- the price grids and the material masters ------------------------------------------------

// The rows of a price grid (MutiMOGrid81 mechanical, MutiMOGrid82 electrical), copied from the
// material master's records of the codes `firstCode` to `lastCode`: its price factor rows are read
// from row 2 up to the first code above `lastFactorCode`, each into the class its cd names, 0 to
// `lastClass`; its parameter rows (labour unit prices, rates, fixed amounts) follow, read up to
// `lastParamCode`.
// The length factors (lengths are taken times them; each starts at 1 in a run) are the parameter
// rows `lengthFactorCodes`: the mechanical pipe lengths' 593, the electrical 6572 and 6573 (0: no
// row).
struct PriceClasses {
    int firstCode;
    int lastFactorCode;
    int lastClass;
    int lastParamCode;
    int lastCode;
    std::array<int, 2> lengthFactorCodes;
};
constexpr PriceClasses priceClasses(bool electrical) {
    return electrical ? PriceClasses{6500, 6543, 50, 6641, 6645, {6572, 6573}}
                      : PriceClasses{500, 569, 40, 780, 780, {593, 0}};
}
// Whether the master record of `code` is a row of the project's price grid.
constexpr bool priceGridCode(bool electrical, int code) {
    return code >= priceClasses(electrical).firstCode && code <= priceClasses(electrical).lastCode;
}
// Whether the parameter row of `code` is a length factor of its price grid.
constexpr bool lengthFactorCode(bool electrical, int code) {
    for (const int c : priceClasses(electrical).lengthFactorCodes)
        if (c != 0 && c == code) return true;
    return false;
}
// The most the factor column of the price grid's row of `code` holds: a price factor, a length
// factor and a rate (of a material cost, of labour, of the works) each 9.
std::int64_t priceGridFactorMost(bool electrical, int code);
// The parameter rows of a price grid whose price column the breakdown runs read as a whole number:
// a labour unit price or a price a unit (taken times man-days or units), or an amount taken once.
struct PriceParamRow {
    int code;
    bool once;
};
std::span<const PriceParamRow> priceParamRows(bool electrical);
// The most the price column of the price grid's row of `code` holds: an amount taken once, a labour
// unit price and a price a unit each as much as a list price, the price column's most (9,999,999
// yen, its entry among the grids' limits).
std::int64_t priceGridPriceMost(bool electrical, int code);

// The figures of a material (a row of a price grid, a record of a master, an item of a catalogue)
// as the materials page takes them: the price class cd, the (list) price, and the factor column,
// which holds a price factor or a rate in the rows of the price grids (and the master records they
// are copied from), and a labour factor in the other records of the masters and the catalogues'
// items.
enum class MaterialField { Class, Price, Factor };
// The range of a figure of the master record of `code` (a catalogue's item: no code), and the
// decimals it keeps: four for a price and a labour factor (0 for a class, and for a price factor
// or a rate, which keep as many as are typed). The grids' cells and the catalogues' detail panels
// read it alike.
ValueRange materialFieldRange(bool electrical, MaterialField f, std::optional<int> code);
// Why a figure typed as `text` is refused for its range, in the words of the tip at its cell:
// "値が大きすぎます (40 まで)", "値が範囲外です (0～40)", a decimal beyond those it keeps
// "小数は 4 桁までしか入力できません"; empty when it is within it, or when it is no number (its
// field's own conversion says so).
std::string materialValueRefusal(bool electrical, MaterialField f, std::optional<int> code,
                                 std::string_view text);

// A material master's record, or a catalogue's item, and one of its figures as the materials page
// shows them: "【材料ﾃﾞｰﾀ】 機械マスタデータ表 の code 1201「歩掛」", "【材料ﾃﾞｰﾀ】 電気設備
// 画像データ の Code 9042「価 格」"; the caption alone: "歩掛", "価 格".
std::string materialWords(bool electrical, bool catalogue, int code, MaterialField f);
std::string materialFieldCaption(bool catalogue, MaterialField f);
// Why the figure `value` of the record of `code` (an item, `catalogue`) lies beyond its range, in
// the words of the materials page: "【材料ﾃﾞｰﾀ】 機械マスタデータ表 の code 1201「歩掛」の値 999 が
// 大きすぎます (99 まで)。"; empty when it is within it.
std::string materialValueFault(bool electrical, bool catalogue, int code, MaterialField f,
                               long double value);

// ---- step ③: the number fields of the sanitary page -------------------------------------------

// The whole-number fields of the sanitary page stored in TKyuhai, as the page shows them.
enum class EiseiValue {
    Ninzu,  // water supply
    Suiryo,
    JusuiRyo,
    KokaRyo,
    Yotei,
    Yosui,
    PumpSu,
    PumpKei,
    HikiNaga,
    OsNaga,  // drainage
    OsMas,
    UsNaga,
    UsMas,
    KoMasHi,
    KoJointHi,
    GasRyoJ,  // hot water and gas
    GasRyo,
    GasRitu,
    GasRituCalc,  // the rate computed, shown beside the rate typed
    XBox,         // fire fighting
    XYotei,
    XPumpKei,
    XSBox10,
    XSBox11,
};
constexpr int kEiseiValueCount = static_cast<int>(EiseiValue::XSBox11) + 1;

struct EiseiValueLimit {
    int TKyuhai::*field;
    int tab;              // the tab of the sanitary page that shows it (pages::EiseiTab)
    const char* control;  // the page's field that shows it ("SaNumEdit1")
    const char* caption;  // the field as the page shows it
    // The largest value the field holds: what typing takes, what the page and the rules derive
    // into it and what the open takes. Each is at least the largest value the rules derive from
    // inputs within their limits (the head of the supply pump from sixteen storeys of 99.99 m, the
    // gas use of the largest floor table's heaters, the hydrant boxes of every floor), or the
    // inputs it is derived from take only what keeps it within (the water-use list its totals,
    // tanks and flow; the heaters and the rate the gas use); the service pipe takes what keeps the
    // buried length proposed from it (70 % of it) within that field of step ⑤. Typing can take
    // less where a value computed from the typed one would pass its own limit (EiseiPage::fieldMax;
    // a tank's volume: tankVolumeMax in core/autoset/typing_limits.h).
    std::int64_t most;
    // The least value the field holds: every one is a count, a length, a volume, a flow, a head, a
    // price or a rate, none below 0.
    std::int64_t least = 0;
};
const EiseiValueLimit& eiseiValueLimit(EiseiValue v);

// The decimal fields of the sanitary page stored in TKyuhai, as the page shows them: the pumps'
// motor powers, which their selections take from the pump tables (and the open derives from them).
enum class EiseiDecimal { PumpKw, XPumpKw };
struct EiseiDecimalField {
    double TKyuhai::*field;
    int tab;              // the tab of the sanitary page that shows its pump (pages::EiseiTab)
    const char* control;  // the page's field that holds it ("SaNmKw")
    const char* caption;  // its pump as the page captions it ("給水ポンプ")
    // The pump's 仕様 as the page shows it under its caption ("認定品 40A 7.5kw"): the page shows
    // the power there alone.
    std::string TKyuhai::*spec;
};
inline constexpr EiseiDecimal kEiseiDecimals[] = {EiseiDecimal::PumpKw, EiseiDecimal::XPumpKw};
const EiseiDecimalField& eiseiDecimalField(EiseiDecimal v);

// The office fixtures' totals (TKyuhai::KiguSu, the fields SaNumK1 to SaNumK6), which the page
// sums from its fixtures table: two columns of 9,999 on each of sixteen floors give 319,968.
constexpr std::int64_t kFixtureTotalMost = figures(6);

// The most and the least of the number field of the sanitary page named `control` ("SaNmMai"; the
// office fixtures' totals "SaNumK"), as eiseiValueLimit gives them. Every number field of the page
// is listed: another name throws std::logic_error.
std::int64_t eiseiFieldMax(std::string_view control);
std::int64_t eiseiFieldLeast(std::string_view control);
// The page and field of a value as the user reads them: "③ 給水 の「給水ポンプの揚程 [m]」".
std::string eiseiValueWords(EiseiValue v);
// A pump's power (TKyuhai::PumpKw, TKyuhai::XPumpKw) in the words of what step ③ shows of it: its
// pump and the pump's 仕様, which names the power, then the power: "③ 消防設備 の
// 消火ポンプユニット (仕様「認定品 40A 3.7kw」) の出力 3.7" (without a 仕様: "③ 消防設備 の
// 消火ポンプユニット の出力 3.7").
std::string eiseiPumpPowerWords(EiseiDecimal v, const TKyuhai& k);

// ---- step ⑤: the whole-number fields of the electrical page ---------------------------------

// The receiving line-up: the sizes a slot's list offers (kVA for the transformers, kvar for the
// capacitors, by the slot's size index) and the units of a size a slot takes.
inline constexpr int kTransformerKVA[] = {0, 50, 75, 100, 150, 200, 300, 500};
inline constexpr int kCapacitorKvar[] = {0, 10, 15, 20, 25, 30, 50, 75, 100};
// The last size index of each row's list: a single-phase transformer up to 200 kVA, a three-phase
// one up to 500 kVA, a capacitor up to 100 kvar.
constexpr int kTr1SizeLast = 5;
constexpr int kTr3SizeLast = static_cast<int>(std::size(kTransformerKVA)) - 1;
constexpr int kSCSizeLast = static_cast<int>(std::size(kCapacitorKvar)) - 1;
static_assert(kTransformerKVA[kTr1SizeLast] == 200);
constexpr std::int64_t kLineUpUnits = figures(3);
// The largest loads (kW) whose line-up keeps within kLineUpUnits: beyond their tables' bands the
// lighting load takes a 200 kVA transformer a 200 kW, the power load a 300 kVA transformer and a
// 100 kvar capacitor a 300 kW.
constexpr std::int64_t kLightingLoadMax = 200 * kLineUpUnits;
constexpr std::int64_t kPowerLoadMax = 300 * kLineUpUnits;
// The cable sizes [mm2] a trunk feeder of step ⑤ is laid in, smallest first: what the sizing rules
// choose (core/autoset/kansen_rules.h) and what the feeders' size list offers.
inline constexpr std::array<int, 9> kCableSizes = {14, 22, 38, 60, 100, 150, 200, 250, 325};
// The effective conductor section [mm2] of each of kCableSizes, by index: what the voltage-drop
// sizing divides by and the project global CableDanmen holds.
inline constexpr std::array<long double, kCableSizes.size()> kCableSectionsExact = {
    14.08L, 21.99L, 37.16L, 59.7L, 100.9L, 153.7L, 196.4L, 253.5L, 323.8L};
// The same as the sizing rules and CableDanmen hold them.
inline constexpr std::array<double, kCableSizes.size()> kCableSections = [] {
    std::array<double, kCableSizes.size()> d{};
    for (std::size_t i = 0; i < d.size(); ++i) d[i] = static_cast<double>(kCableSectionsExact[i]);
    return d;
}();
// The trunk feeders of step ⑤ (MutiMOGrid55): the largest cable size of the feeders' list, the
// largest line current a feeder takes as a whole and the most parallel branches a feeder is laid in
// (value_limits.cpp says why).
constexpr std::int64_t kCableSizeMost = kCableSizes.back();
constexpr std::int64_t kFeederCurrentMost =
    ((kPowerLoadMax * 1000 + 500) * 1000 + 1732 * 120 - 1) / (1732 * 120);
static_assert(kFeederCurrentMost == 1'441'978);
constexpr std::int64_t kFeederBranchesMost = figures(4);
// The cable the trunk feeders lay in all, each its length times its branches (a split feeder lays
// a run a branch), which the take-off adds into the quantity table's cells of their sizes (32
// bits): nine figures, less than half a cell, the rest left for the service main the take-off adds
// into the same cells. The generators lay some 6,400,000 m on the largest building; a typed length,
// current or branch count takes what keeps the list within (gridCellMax).
constexpr std::int64_t kFeederCableMost = figures(9);
// The cable the trunk feeders of `g55` (MutiMOGrid55) lay in all, each its length times its
// branches (at least 1), the feeder of row `except` left out; a length or a branch count beyond
// its column counts as its column's most.
std::int64_t feedersCable(const GridData& g55, int except = -1);
// A row of the power list is computed as it is edited while its units times its unit power stay
// below 2,000 kW: typing takes no units or unit power that would bring it there (gridCellMax,
// powerListRefusal in core/autoset/typing_limits.h). A row the rules write at or beyond it (the
// air conditioning of a large office, in one unit) stands as written.
constexpr std::int64_t kPowerRowComputedBelowKw = 2000;
// The largest load per m2 a load of at most `kw` gives on the least legal floor area: the load is
// its watts rounded to kW, the load per m2 its watts over the area, rounded.
constexpr std::int64_t perM2Max(std::int64_t kw) {
    return (kw * 1000 + 500 + kLeastLegalAreaM2 - 1) / kLeastLegalAreaM2;
}

// The whole-number fields of the electrical page stored in TDenkiRec, as the page shows them.
enum class DenkiValue {
    DenKW,  // service entrance and receiving
    DenWm2,
    DouKW,
    DouWm2,
    KeiKW,
    QBm,
    Tr1SuA,
    Tr1SuB,
    Tr1SuC,
    Tr1SuD,
    Tr3SuA,
    Tr3SuB,
    Tr3SuC,
    Tr3SuD,
    SCSuA,
    SCSuB,
    SCSuC,
    MaiLen,
    MaiLen2,
    TELsu0,  // telephone, TV and LAN outlets
    TsuP0,
    CONsu0,
    CsuP0,
    TELsu1,
    TsuP1,
    CONsu1,
    CsuP1,
    LANsu1,
    LsuP1,
    TELsu2,
    TsuP2,
    CONsu2,
    CsuP2,
    LANsu2,
    LsuP2,
    TVsu,
    TVsuP,
    KaSa2J,  // fire alarm detectors, panels
    KaTe1J,
    KaTe0J,
    KaTewJ,
    KaSa2,
    KaTew,
    KaKe2,
    KaKe3,
    KaRer,
    SogoSu,
    KeihoMen,
    MuNe,  // lightning protection
    DoBan,
};
constexpr int kDenkiValueCount = static_cast<int>(DenkiValue::DoBan) + 1;

struct DenkiValueLimit {
    int TDenkiRec::*field;
    int tab;              // the tab of the electrical page that shows it (DenkiTab)
    const char* caption;  // the field as the page shows it
    // The largest value the field holds: what typing takes, what the rules derive, what the
    // breakdown runs read and what the open takes. Typing can take less where a value computed
    // from the typed one would pass its own limit (denkiValueMax).
    std::int64_t most;
    bool read;             // read by the breakdown run of the uses whose page shows it
    bool housing, office;  // shown on the page of housing, of offices
    // The least value the field holds, read as its most is: every field of the page is a load, a
    // length, a count or an area a unit, none below 0.
    std::int64_t least = 0;
};
const DenkiValueLimit& denkiValueLimit(DenkiValue v);

// The page and field of a value as the user reads them for a building use:
// "⑤ 引込・受変電 の「電灯負荷 [w/m2]」".
std::string denkiValueWords(DenkiValue v, int use);
// The same for the project's use; a count of the receiving line-up is named by its row and the
// size chosen beside it: "⑤ 引込・受変電 の「1φTr 200 kVA の台数」".
std::string denkiValueWords(const Project& p, DenkiValue v);
// A field of the electrical page's tab `tab` (DenkiTab) captioned `caption`, in the same words.
std::string denkiFieldWords(int tab, int use, const std::string& caption);

// A limit as the messages and tips write it: "9,999", "-9,999".
std::string limitText(std::int64_t max);
// A range as the messages and tips write it: "0～9,999".
std::string rangeText(std::int64_t least, std::int64_t most);
// What a value `shown` (`value`) beyond the range from `least` to `most` says after the words that
// name it: "<words>の値 12,345 が大きすぎます (9,999 まで)。" above its most, "<words>の値 -1
// が範囲外 です (0～9,999)。" below its least.
std::string outsideRangeText(const std::string& words, const std::string& shown, long double value,
                             std::int64_t least, std::int64_t most);

// ---- the number cells of the stored grids ----------------------------------------------------

// The grid of a project a cell limit belongs to.
using ProjectGrid = GridData Project::*;

// The largest value of a number column of a stored grid: what typing takes, what the rules derive,
// what the breakdown runs read and what the open takes. The listed columns are every number column
// a page shows: those it takes typing in and those its rules fill. Typing can take less where a
// value computed from the typed one would pass its own limit.
struct GridValueLimit {
    ProjectGrid grid;
    int col;
    std::int64_t most;
    // The least value, read wherever the most is: the listed columns hold counts, loads, areas,
    // lengths, illuminances, prices, factors and rates, none below 0.
    std::int64_t least = 0;
};
// The limit of a column, or nothing when the column is not a number column of its grid.
const GridValueLimit* gridValueLimit(ProjectGrid grid, int col);

// The limit of the cell (col, row) of the grid `g` stored as `grid`: its column's, and in the
// factor column of a price grid the most its row's code takes (priceGridFactorMost); -1 for a
// column without a limit. What the breakdown runs and the open read of every cell.
std::int64_t gridCellMost(ProjectGrid grid, const GridData& g, int col, int row);
// The smallest limit a cell of the column takes, whatever its row (a value within it needs no
// look at its row); -1 for a column without a limit.
std::int64_t gridColumnLeastMost(ProjectGrid grid, int col);
// The least value of a cell of the same column (every listed column's is 0); 0 for a column
// without a limit.
std::int64_t gridCellLeast(ProjectGrid grid, int col);

// The limits of one grid's columns, by column: what a check of every cell reads once per grid.
constexpr int kGridLimitColumns = 20;
using GridColumnLimits = std::array<const GridValueLimit*, kGridLimitColumns>;
const GridColumnLimits& gridColumnLimits(ProjectGrid grid);

// Sets GridColumn::maxValue and GridColumn::minValue of the listed columns of a project's grids to
// their most and least (the project's construction does it; the layouts keep the columns).
void applyValueLimits(Project& p);
// The same for a page's own grid `g` that shows the project's grid `grid`.
void applyValueLimits(GridData& g, ProjectGrid grid);

// The page, row and column of a cell of a stored grid as the user reads them for the project's use:
// "⑤ 照明(共用) の 3F「ELVﾎｰﾙ･廊下･WC等 の台数」", "【材料ﾃﾞｰﾀ】 電気データ操作 の 6618
// 「単 価 [円]」"; a row without a name, and the cell of a row's name, by the row's place
// ("【材料ﾃﾞｰﾀ】 機械データ操作 の 5 行目「code」"). The breakdown runs and the open name a cell
// in these words.
std::string gridCellWords(const Project& p, ProjectGrid grid, int col, int row);

// The limits that depend on other values, what typing takes where a figure computed from the typed
// value would pass its own limit, are read from core/autoset/typing_limits.h: they are made of the
// rules that compute those figures.

// The error of a run that reads a value beyond the range its field takes.
class ValueTooLarge : public std::overflow_error {
  public:
    explicit ValueTooLarge(const std::string& what) : std::overflow_error(what) {}
};

// The first value of the electrical page, in page order, that the electrical breakdown run of the
// project's use reads and that lies beyond its range, in the words of the page:
// "⑤ 引込・受変電 の「電灯負荷 [w/m2]」の値 10,413 が大きすぎます (9,999 まで)。", "... の値 -1 が
// 範囲外です (0～9,999)。"; empty when every value is in range.
std::string denkiValueFault(const Project& p);
// Throws ValueTooLarge with denkiValueFault's text when a value is out of range.
void checkDenkiValues(const Project& p);
// The first cell of a stored grid, row by row, that is no number (read strictly, as the open reads
// it: "12abc" is none) or beyond its column's range, in the same words; empty when none is. Of the
// trunk feeders, also their cable in all beyond kFeederCableMost: "⑤ 幹線 の「長さ [m]」× 系統数
// の合計 1,000,000,000 m が大きすぎます (999,999,999 まで)。".
std::string gridValueFault(const Project& p, ProjectGrid grid);
// The same for the mechanical breakdown run: the first number of the grids of steps ③ and ④
// shown for the project's use, and of the mechanical price grid, beyond its range; empty when every
// one is in range.
std::string kikaiValueFault(const Project& p);

}  // namespace ravelo
