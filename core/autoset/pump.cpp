// Water-supply pump selection: the unit of the supply method by head and peak flow, its master
// texts, the accessory item of a pump-direct unit and the pump row of the power-equipment list.
#include <algorithm>
#include <cstdlib>

#include "core/autoset/autoset.h"
#include "core/autoset/autoset_util.h"
#include "core/model/project.h"
#include "core/num/exact.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"

namespace ravelo {

using namespace autoset_detail;

namespace {

// A table cell; one left out of its row is "no unit" (code 0).
struct RawCell {
    // The unit's material code; 0 marks a cell with no unit, which supplyPumpCell turns into the
    // method's none code.
    int code = 0;
    // Pipe bore of the unit in mm.
    int bore = 0;
    // Motor power as the text written to the record and lists; supplyPumpCell and the callers
    // parse it with leadingFloat.
    const char* power = "0";
    // Number of pump units the cell calls for. A defaulted cell has 0, while supplyPumpCell's own
    // fallback for an unknown method uses 1.
    int units = 0;
};

// One flow band: a cell a head band, up to and including the band's head.
template <std::size_t NH>
struct PumpRow {
    // Bands are tried in table order, so a flow belongs to the first row whose flowTo is at or
    // above it. Rows must stay in rising order of flowTo.
    int flowTo;  // upper end of the flow band, L/min
    // Cells are indexed like the method's head list. Cells a row leaves out are value-initialised
    // to code 0, so high heads of high flows have no unit.
    std::array<RawCell, NH> cells;
};

// Flow bands (rows) by head bands (columns). A flow above the last band or a head above the last
// column has no unit.
constexpr std::array<PumpRow<5>, 6> kBoosterRows = {{
    {100,
     {{{3801, 40, "0.75", 1},
       {3811, 40, "1.1", 1},
       {3821, 40, "1.1", 1},
       {3831, 40, "1.5", 1},
       {3841, 40, "1.5", 1}}}},
    {150,
     {{{3802, 40, "1.1", 1},
       {3812, 40, "1.1", 1},
       {3822, 40, "1.5", 1},
       {3832, 32, "2.2", 1},
       {3842, 32, "2.2", 1}}}},
    {200,
     {{{3803, 40, "1.1", 1},
       {3813, 40, "1.5", 1},
       {3823, 40, "2.2", 1},
       {3833, 40, "2.2", 1},
       {3843, 40, "3.7", 1}}}},
    {300,
     {{{3804, 40, "1.5", 1},
       {3814, 40, "2.2", 1},
       {3824, 40, "3.7", 1},
       {3834, 40, "3.7", 1},
       {3844, 40, "3.7", 1}}}},
    {400, {{{3805, 50, "2.2", 1}, {3815, 50, "3.7", 1}}}},
    {450, {{{3806, 50, "3.7", 1}}}},
}};
// Pump direct supply (method 2): 7 head columns, 18 flow bands. A cell may repeat another band's
// code with a larger unit count (3174 with 2 or 3 units).
constexpr std::array<PumpRow<7>, 18> kDirectRows = {{
    {100,
     {{{3111, 25, "0.4", 1},
       {3121, 32, "0.75", 1},
       {3131, 32, "1.1", 1},
       {3141, 32, "1.1", 1},
       {3151, 40, "3.7", 1},
       {3161, 40, "5.5", 1},
       {3171, 40, "5.5", 1}}}},
    {200,
     {{{3112, 32, "0.75", 1},
       {3122, 32, "1.1", 1},
       {3132, 32, "1.1", 1},
       {3142, 40, "3.7", 1},
       {3152, 40, "3.7", 1},
       {3162, 40, "5.5", 1},
       {3172, 40, "5.5", 1}}}},
    {300,
     {{{3113, 40, "1.1", 1},
       {3123, 40, "1.5", 1},
       {3133, 40, "2.2", 1},
       {3143, 40, "3.7", 1},
       {3153, 40, "3.7", 1},
       {3163, 40, "5.5", 1},
       {3173, 50, "7.5", 1}}}},
    {400,
     {{{3114, 40, "1.5", 1},
       {3124, 40, "2.2", 1},
       {3134, 40, "2.2", 1},
       {3144, 40, "3.7", 1},
       {3154, 40, "3.7", 1},
       {3164, 40, "5.5", 1},
       {3174, 50, "7.5", 1}}}},
    {500,
     {{{3115, 65, "1.5", 1},
       {3125, 40, "2.2", 1},
       {3135, 50, "3.7", 1},
       {3145, 40, "3.7", 1},
       {3155, 40, "5.5", 1},
       {3165, 50, "7.5", 1},
       {3175, 50, "7.5", 1}}}},
    {600,
     {{{3116, 65, "3.7", 1},
       {3126, 50, "3.7", 1},
       {3136, 50, "3.7", 1},
       {3146, 50, "5.5", 1},
       {3156, 50, "5.5", 1},
       {3166, 50, "7.5", 1},
       {3174, 50, "7.5", 2}}}},
    {700,
     {{{3117, 65, "3.7", 1},
       {3127, 50, "3.7", 1},
       {3137, 65, "5.5", 1},
       {3147, 50, "5.5", 1},
       {3157, 50, "7.5", 1},
       {3167, 50, "7.5", 1},
       {3174, 50, "7.5", 2}}}},
    {800,
     {{{3118, 65, "3.7", 1},
       {3128, 50, "3.7", 1},
       {3138, 65, "5.5", 1},
       {3148, 65, "7.5", 1},
       {3158, 50, "7.5", 1},
       {3165, 50, "7.5", 2},
       {3174, 50, "7.5", 2}}}},
    {1000,
     {{{3119, 65, "3.7", 2},
       {3129, 65, "5.5", 1},
       {3139, 65, "7.5", 1},
       {3149, 65, "7.5", 1},
       {3156, 50, "5.5", 2},
       {3165, 50, "7.5", 2},
       {3175, 50, "7.5", 2}}}},
    {1200,
     {{{3117, 65, "3.7", 2},
       {3127, 50, "3.7", 2},
       {3137, 65, "5.5", 2},
       {3147, 50, "5.5", 2},
       {3156, 50, "5.5", 2},
       {3166, 50, "7.5", 2},
       {3174, 50, "7.5", 3}}}},
    {1400,
     {{{3117, 65, "3.7", 2},
       {3127, 50, "3.7", 2},
       {3137, 65, "5.5", 2},
       {3147, 50, "5.5", 2},
       {3157, 50, "7.5", 2},
       {3167, 50, "7.5", 2},
       {3175, 50, "7.5", 3}}}},
    {1500,
     {{{3118, 65, "3.7", 2},
       {3128, 50, "3.7", 2},
       {3138, 65, "5.5", 2},
       {3148, 65, "7.5", 2},
       {3158, 50, "7.5", 2},
       {3166, 50, "7.5", 3},
       {3175, 50, "7.5", 3}}}},
    {1600,
     {{{3118, 65, "3.7", 2},
       {3128, 50, "3.7", 2},
       {3138, 65, "5.5", 2},
       {3148, 65, "7.5", 2},
       {3158, 50, "7.5", 2},
       {3166, 50, "7.5", 3},
       {3175, 50, "7.5", 4}}}},
    {1800,
     {{{3119, 65, "3.7", 2},
       {3129, 65, "5.5", 2},
       {3139, 65, "7.5", 2},
       {3149, 65, "7.5", 2},
       {3156, 50, "5.5", 3},
       {3166, 50, "7.5", 3},
       {3175, 50, "7.5", 4}}}},
    {2000,
     {{{3119, 65, "3.7", 2},
       {3129, 65, "5.5", 2},
       {3139, 65, "7.5", 2},
       {3149, 65, "7.5", 2},
       {3157, 50, "7.5", 3},
       {3167, 50, "7.5", 3},
       {3175, 50, "7.5", 4}}}},
    {2100,
     {{{3118, 65, "3.7", 3},
       {3128, 50, "3.7", 3},
       {3138, 65, "5.5", 3},
       {3148, 65, "7.5", 3},
       {3157, 50, "7.5", 3},
       {3167, 50, "7.5", 3}}}},
    {2400,
     {{{3118, 65, "3.7", 3},
       {3128, 50, "3.7", 3},
       {3138, 65, "5.5", 3},
       {3148, 65, "7.5", 3},
       {3158, 50, "7.5", 3}}}},
    {3000,
     {{{3119, 65, "3.7", 3}, {3129, 65, "5.5", 3}, {3139, 65, "7.5", 3}, {3149, 65, "7.5", 3}}}},
}};
// Elevated-tank lift pumps (method 3): 8 head columns. The first cell of the 3000 band is written
// out as an explicit no-unit cell.
constexpr std::array<PumpRow<8>, 10> kLiftRows = {{
    {150,
     {{{3011, 40, "1.5", 1},
       {3021, 40, "2.2", 1},
       {3031, 40, "3.7", 1},
       {3041, 40, "3.7", 1},
       {3051, 40, "3.7", 1},
       {3061, 40, "3.7", 1},
       {3071, 40, "5.5", 1},
       {3081, 40, "5.5", 1}}}},
    {200,
     {{{3012, 40, "1.5", 1},
       {3022, 50, "2.2", 1},
       {3032, 50, "3.7", 1},
       {3042, 50, "3.7", 1},
       {3052, 50, "5.5", 1},
       {3062, 50, "5.5", 1},
       {3072, 50, "7.5", 1},
       {3082, 50, "7.5", 1}}}},
    {300,
     {{{3013, 50, "2.2", 1},
       {3023, 50, "3.7", 1},
       {3033, 65, "5.5", 1},
       {3043, 65, "5.5", 1},
       {3053, 50, "5.5", 1},
       {3063, 50, "7.5", 1},
       {3073, 65, "11", 1},
       {3083, 50, "7.5", 1}}}},
    {500,
     {{{3014, 65, "3.7", 1},
       {3024, 80, "5.5", 1},
       {3034, 65, "7.5", 1},
       {3044, 80, "11", 1},
       {3054, 80, "11", 1},
       {3064, 65, "11", 1},
       {3074, 65, "11", 1},
       {3084, 80, "15", 1}}}},
    {800,
     {{{3015, 80, "5.5", 1},
       {3025, 100, "7.5", 1},
       {3035, 100, "11", 1},
       {3045, 80, "11", 1},
       {3055, 100, "15", 1},
       {3065, 80, "15", 1},
       {3075, 100, "22", 1},
       {3085, 80, "18.5", 1}}}},
    {1000,
     {{{3016, 100, "7.5", 1},
       {3026, 100, "7.5", 1},
       {3036, 125, "15", 1},
       {3046, 100, "15", 1},
       {3056, 100, "18.5", 1},
       {3066, 100, "22", 1},
       {3076, 100, "22", 1},
       {3086, 100, "30", 1}}}},
    {1500,
     {{{3015, 80, "5.5", 2},
       {3027, 125, "15", 1},
       {3037, 125, "18.5", 1},
       {3047, 125, "22", 1},
       {3057, 125, "30", 1},
       {3067, 125, "30", 1},
       {3077, 125, "37", 1},
       {3087, 125, "37", 1}}}},
    {1600,
     {{{3015, 80, "5.5", 2},
       {3026, 100, "7.5", 2},
       {3036, 125, "15", 2},
       {3046, 100, "15", 2},
       {3056, 100, "18.5", 2},
       {3066, 100, "22", 2},
       {3076, 100, "22", 2},
       {3086, 100, "30", 2}}}},
    {2000,
     {{{3016, 100, "7.5", 2},
       {3026, 100, "7.5", 2},
       {3036, 125, "15", 2},
       {3046, 100, "15", 2},
       {3056, 100, "18.5", 2},
       {3066, 100, "22", 2},
       {3076, 100, "22", 2},
       {3086, 100, "30", 2}}}},
    {3000,
     {{{0, 0, "0", 0},
       {3027, 125, "15", 2},
       {3037, 125, "18.5", 2},
       {3047, 125, "22", 2},
       {3057, 125, "30", 2},
       {3067, 125, "30", 2},
       {3077, 125, "37", 2},
       {3087, 125, "37", 2}}}},
}};

// Upper head of each column in metres, one list per method. Its length must equal the row width NH
// of that method's table.
constexpr std::array<int, 5> kBoosterHeads = {20, 30, 40, 50, 60};
constexpr std::array<int, 7> kDirectHeads = {20, 30, 40, 50, 60, 70, 80};
constexpr std::array<int, 8> kLiftHeads = {20, 30, 40, 50, 60, 70, 80, 90};

// Finds the cell for a head and flow. It takes the first column whose head bound is at or above
// `head`, then the first row whose flowTo is at or above `flow` in that column. For example,
// booster head 35 m with 120 L/min gives column 2 (40 m) of band 150, which is {3822, 40, "1.5",
// 1}.
template <std::size_t NR, std::size_t NH>
RawCell findCell(const std::array<PumpRow<NH>, NR>& rows, const std::array<int, NH>& heads,
                 int head, int flow) {
    // Negative inputs have no unit rather than falling into the first band.
    if (head < 0 || flow < 0) return {};
    for (std::size_t col = 0; col < NH; ++col)
        if (head <= heads[col]) {
            for (const auto& row : rows)
                if (flow <= row.flowTo) return row.cells[col];
            // The column is found but the flow is above the last band, so there is no unit.
            return {};
        }
    // The head is above the last column's bound.
    return {};
}

}  // namespace

int supplyPumpNoneCode(int hosiki) {
    // Method 1 gives 3897, method 2 gives 3180 and method 3 gives 3088. Any other method gives 0,
    // which is also what an empty cell holds.
    return hosiki == 1 ? 3897 : hosiki == 2 ? 3180 : hosiki == 3 ? 3088 : 0;
}

std::string noSupplyPumpText(int hosiki, int head, int flow) {
    static constexpr const char* kMethods[] = {"ポンプ増圧直結 給水方式", "ポンプ直送 給水方式",
                                               "高置水槽による重力方式"};
    // The method's name and a separator go into the message only for methods 1 to 3; any other
    // method leaves them out.
    const std::string method =
        hosiki >= 1 && hosiki <= 3 ? std::string(kMethods[hosiki - 1]) + "、" : std::string();
    // Head and flow are written with formatGrouped, naming the step ③ fields they come from.
    return "③ 給水 の「給水ポンプの揚程 [m]」" + formatGrouped(head) +
           "・「給水ポンプの給水量 [L/分]」" + formatGrouped(flow) +
           " に合う給水ポンプがありません (" + method + "該当機種なし・別途選定)。";
}

PumpCell supplyPumpCell(int hosiki, int head, int flow) {
    // This is only a placeholder. Every method 1 to 3 overwrites it and every other method returns
    // from the default case.
    RawCell c{0, 0, "0", 1};
    switch (hosiki) {
        case 1:
            c = findCell(kBoosterRows, kBoosterHeads, head, flow);
            break;
        case 2:
            c = findCell(kDirectRows, kDirectHeads, head, flow);
            break;
        case 3:
            c = findCell(kLiftRows, kLiftHeads, head, flow);
            break;
        default:
            return PumpCell{0, 0, "0", 1};
    }
    // A cell without a unit becomes the method's none code with bore 0, power "0" and 0 units.
    // Example: method 2 at head 75 m and 2200 L/min lands on column 6 of the 2400 band, which is
    // left out, so it gives 3180.
    if (c.code == 0) return PumpCell{supplyPumpNoneCode(hosiki), 0, "0", 0};
    return PumpCell{c.code, c.bore, c.power, c.units};
}

int pumpAccessoryCode(double powerKw, int head) {
    // With no motor (0.1 kW or less) the head in metres is compared against the 3700 bound in
    // place of watts. Otherwise the power is rounded to whole watts, so 3.7 kW gives 3700 and
    // 3181, and 5.5 kW gives 5500 and 3182.
    const long double watts = powerKw <= 0.1
                                  ? static_cast<long double>(head)
                                  : static_cast<long double>(roundHalfEven(powerKw * 1000.0L));
    // A negative head falls outside 0..3700 and gives 3182.
    return (watts >= 0 && watts <= 3700) ? 3181 : 3182;
}

std::string supplyPumpRowName(int hosiki) {
    // The names are padded with trailing spaces to the width of the power list's name cell.
    // putPumpRow trims them again when it quotes the name in a message.
    switch (hosiki) {
        case 0:
            return {};
        case 1:
            return "増圧ﾎﾟﾝﾌﾟﾕﾆｯﾄ     ";
        case 3:
            return "揚水ﾎﾟﾝﾌﾟ             ";
        default:
            return "給水ﾎﾟﾝﾌﾟﾕﾆｯﾄ     ";  // 2, and none selected
    }
}

SupplyPumpPick pickSupplyPump(int hosiki, int head, int flow, const MasterLookup& lookup,
                              std::vector<std::string>& failures) {
    // Every pick carries the cell, so the caller can write the bore and power even for a method
    // without a pump.
    SupplyPumpPick pick;
    pick.hosiki = hosiki;
    pick.cell = supplyPumpCell(hosiki, head, flow);
    // The power text is parsed once here, so the accessory rule and the callers use the same
    // number.
    pick.powerKw = static_cast<double>(leadingFloat(pick.cell.power));
    // Methods outside 1..3 make no look-up and report no failure; their item texts stay empty.
    if (hosiki < 1 || hosiki > 3) return pick;
    // The none code is looked up too: the master holds it as a priced-out item, so its name and
    // specification still come through. On a failed look-up the item stays empty and the line is
    // added to `failures`.
    if (auto item = lookUpMasterItem(lookup, pick.cell.code, failures)) pick.item = *item;
    // The accessory follows the unit just chosen.
    if (hosiki == 2) pick.accessory = pumpAccessoryCode(pick.powerKw, head);
    return pick;
}

namespace {
// Methods 1 to 3 select a pump unit. Method 0 (mains direct) and -1 (none selected) do not.
bool selectsPump(int hosiki) {
    return hosiki >= 1 && hosiki <= 3;
}
}  // namespace

// The head is the record's Yotei and the method its Hosiki. Callers must have set both before this
// runs.
SupplyPumpPick SelKyusuiPumpForTakeoff(Project& p, int flow, const MasterLookup& lookup,
                                       FailureList& failures) {
    auto& k = p.KyuhaiRec;
    const SupplyPumpPick pick = pickSupplyPump(k.Hosiki, k.Yotei, flow, lookup, failures);
    // For a method with no pump, the record keeps its item texts.
    if (selectsPump(pick.hosiki)) {
        k.PumpSiyo = pick.item.siyo;
        k.PumpMei = pick.item.mei;
    }
    // The bore and power are written for every method, so method 0 clears them to 0 from the
    // fallback cell.
    setSupplyPump(k, pick.hosiki, pick.cell);
    return pick;
}

// The power comes from the cell's text, and the unit count is written only when the method selects
// a pump. Otherwise PumpSu keeps its old value.
void setSupplyPump(TKyuhai& k, int hosiki, const PumpCell& cell) {
    k.PumpKei = cell.bore;
    k.PumpKw = static_cast<double>(leadingFloat(cell.power));
    if (selectsPump(hosiki)) k.PumpSu = cell.units;
}

void setSupplyPumpRow(GridData& list, int hosiki, long double kw, int pumpSets,
                      std::string_view name) {
    // Each pump set counts as 2 units in the list, but only when the power is at least 0.1 kW and
    // a method is selected. With 3.7 kW and 1 set the row shows 2 units and 7.4 kW in total.
    const std::int64_t units = (kw >= 0.1L && hosiki >= 1) ? 2LL * pumpSets : 0;
    // An empty name keeps the name already in row 1.
    if (!name.empty()) list.setCell(G54_Mei, 1, std::string(name));
    list.setCell(G54_KW, 1, formatGeneral(kw));
    list.setCell(G54_Su, 1, num(units));
    list.setCell(G54_KWKei, 1, formatGeneral(static_cast<long double>(units) * kw));
}

// The shown text is compared in micro-kW, so a value that prints as 0.1 gives 0 units, and one
// printing above 0.1 gives 1 unit. Without hydrants there is never a unit.
int firePumpUnits(long double kw, bool hydrants) {
    // The power as shown, in micro-kW: 0.1 is 0.1 however it was held.
    return hydrants && leadingScaled(formatGeneral(kw), 6) > 100000 ? 1 : 0;
}

// Any code other than the fire pump's none code shows its power in formatGeneral form.
std::string firePumpPowerText(int code, long double kw) {
    // The pump table writes the power of its "no model fits" cell as "0.0".
    if (code == kFirePumpNoneCode) return firePumpCell(0, -1).power;
    return formatGeneral(kw);
}

// The fire pump always uses row 4 of the power list. The power text is written as given, and the
// total is units times the parsed power.
void setFirePumpRow(GridData& list, std::string_view power, bool hydrants) {
    const long double kw = leadingFloat(power);
    const int units = firePumpUnits(kw, hydrants);
    list.setCell(G54_Mei, 4, "消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ(基) ");
    list.setCell(G54_KW, 4, std::string(power));
    list.setCell(G54_Su, 4, num(units));
    list.setCell(G54_KWKei, 4, formatGeneral(units * kw));
}

// This is the key under which the proposals remember what the rules last wrote into a cell of the
// power list.
std::string powerCellKey(int row, int col) {
    return "MutiMOGrid54." + std::to_string(row) + "." + std::to_string(col);
}

// Returns the kW and units last proposed for a row. If either of the two was never proposed or has
// been forgotten, it returns nothing, and putPumpRow then treats the row as never written by the
// rules.
std::optional<std::array<std::string, 2>> powerRowMade(const Proposals& proposals, int row) {
    const std::string* kw = proposals.proposalFor(powerCellKey(row, G54_KW));
    const std::string* units = proposals.proposalFor(powerCellKey(row, G54_Su));
    if (!kw || !units) return std::nullopt;
    return std::array<std::string, 2>{*kw, *units};
}

void powerRowProposed(Proposals& proposals, int row, const std::array<std::string, 2>& values) {
    proposals.propose(powerCellKey(row, G54_KW), values[0]);
    proposals.propose(powerCellKey(row, G54_Su), values[1]);
}

// Clears the proposals of the supply pump (row 1) and fire pump (row 4). The next putPumpRow then
// overwrites those rows without reporting any user edit.
void forgetPowerRowsMade(Proposals& proposals) {
    for (const int row : {1, 4})
        for (const int col : {G54_KW, G54_Su}) proposals.forget(powerCellKey(row, col));
}

// Writes a pump row of the power list through `write`, but keeps any value the user has changed.
// The write goes into a copy first, so the rule's values can be compared with what is shown and
// with the last proposal before anything changes.
void putPumpRow(Project& p, int row, const std::function<void(GridData&)>& write,
                std::string_view why) {
    GridData& list = p.MutiMOGrid54;
    // Grows the list so that `row` exists; cell() and setCell() below need it.
    if (row >= list.rowCount()) list.setRowCount(row + 1);
    const auto valuesOf = [row](const GridData& g) {
        return std::array<std::string, 2>{g.cell(G54_KW, row), g.cell(G54_Su, row)};
    };
    GridData made = list;
    write(made);
    const std::array<std::string, 2> proposed = valuesOf(made);
    const std::array<std::string, 2> shown = valuesOf(list);
    const std::optional<std::array<std::string, 2>> was = powerRowMade(p.proposals, row);
    // A row counts as edited only when there was an earlier proposal and the shown kW or units
    // differ from it.
    const bool byUser = was && shown != *was;
    // An edited row is left untouched when the rule proposes the same values it did before. The
    // recorded proposal is also left as it was.
    if (byUser && proposed == *was) return;  // the rule writes the row as before: the user's stays
    // When the rule's values changed, they replace the user's, and a note for each changed column
    // goes into FeedersReplaced. An example is "kW を「3.7」から「5.5」に".
    if (byUser) {
        static constexpr const char* kCaptions[2] = {"kW", "台数"};
        std::string what;
        for (std::size_t i = 0; i < 2; ++i) {
            if (shown[i] == proposed[i]) continue;
            what += std::string(what.empty() ? "" : "、") + kCaptions[i] + " を「" + shown[i] +
                    "」から「" + proposed[i] + "」に";
        }
        if (!what.empty()) {
            std::string name = made.cell(G54_Mei, row);
            // Trailing spaces of the padded name are trimmed. A name made only of spaces becomes
            // empty, because npos + 1 wraps to 0.
            name.erase(name.find_last_not_of(' ') + 1);
            p.FeedersReplaced += std::string(p.FeedersReplaced.empty() ? "" : "\n") + "※ 動力 " +
                                 name + " の " + what + "変えました (" + std::string(why) + ")。";
        }
    }
    // The whole row is copied from the rule's copy, but only over columns both grids have.
    for (int c = 0; c < list.colCount() && c < made.colCount(); ++c)
        list.setCell(c, row, made.cell(c, row));
    // Records what was written so that a later run can tell a user's edit from the rule's own
    // value.
    powerRowProposed(p.proposals, row, proposed);
}

// Stores the unit code in column 18 of the quantities row SuryoKyusui2, and for pump direct supply
// the accessory code in column 19. A method without a pump leaves both columns as they were.
void SetKyusuiPumpCells(Project& p, const SupplyPumpPick& pick) {
    if (!selectsPump(pick.hosiki)) return;
    p.SuryoTbl[SuryoKyusui2][18] = pick.cell.code;
    if (pick.hosiki == 2) p.SuryoTbl[SuryoKyusui2][19] = pick.accessory;
}

// Runs the whole supply-pump setting: the record, the quantities row, then row 1 of the power
// list. It returns the unit code, or 0 for a method with no pump.
int SelKyusuiPump(Project& p, int flow, const MasterLookup& lookup, FailureList& failures) {
    const SupplyPumpPick pick = SelKyusuiPumpForTakeoff(p, flow, lookup, failures);
    SetKyusuiPumpCells(p, pick);
    const int code = selectsPump(pick.hosiki) ? pick.cell.code : 0;
    const auto& k = p.KyuhaiRec;
    const int method = k.Hosiki;
    putPumpRow(
        p, 1,
        [&](GridData& list) {
            // These are the kW and unit count SelKyusuiPumpForTakeoff has just written to the
            // record. The cell's units become the row's pump sets, so 1 unit shows as 2.
            setSupplyPumpRow(list, method, k.PumpKw, k.PumpSu,
                             selectsPump(method) ? supplyPumpRowName(method) : std::string());
        },
        kSupplyPumpChosenAgain);
    return code;
}

}  // namespace ravelo
