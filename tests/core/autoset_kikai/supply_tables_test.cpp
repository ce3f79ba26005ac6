// Water supply by its method: the three supply-pump tables at the edges of every head band and
// flow band, and the method's hand in the head, the service bore and the main size. Expected
// figures are the tables' cells and hand workings.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/autoset/mech_rules.h"

using namespace ravelo;

namespace {

// One parsed cell. Power stays text so it is compared with PumpCell::power exactly as the table
// writes it, e.g. "0.75".
struct Expected {
    int code = 0, bore = 0, units = 0;
    std::string power;
};

// A table cell as the tables write it: "3119:65/3.7x2", or "-" for none.
Expected parseCell(const std::string& text, int noneCode) {
    // A "-" cell expects the table's none code, zero bore and units, and power "0", the same as
    // supplyPumpCell returns outside every band.
    if (text == "-") return {noneCode, 0, 0, "0"};
    Expected e;
    // Worked example "3119:65/3.7x2": colon 4, slash 7, times 11, giving code 3119, bore 65, power
    // "3.7" and 2 units; times is npos when no multiplier is written.
    const auto colon = text.find(':'), slash = text.find('/'), times = text.find('x');
    e.code = std::stoi(text.substr(0, colon));
    e.bore = std::stoi(text.substr(colon + 1, slash - colon - 1));
    // Without an 'x' the power runs to the end of the text and units default to 1, so
    // "3801:40/0.75" gives power "0.75" and one unit.
    e.power =
        text.substr(slash + 1, times == std::string::npos ? std::string::npos : times - slash - 1);
    e.units = times == std::string::npos ? 1 : std::stoi(text.substr(times + 1));
    return e;
}

// Inclusive range; both low and high are probed, so a boundary off by one shows up.
struct Band {
    int low, high;
};

// Method number passed to supplyPumpCell, the code that stands for no pump, head bands as columns,
// flow bands as rows, and cells indexed [flow row][head column].
struct Table {
    int method, noneCode;
    std::vector<Band> heads;  // columns; the last is "above"
    std::vector<Band> flows;  // rows; the last is "above"
    std::vector<std::vector<std::string>> cells;
};

// Each cell at the four corners of its head band and flow band.
void checkEveryCorner(const Table& t) {
    // ASSERT returns from this helper on a shape mismatch, so the indexing below stays within the
    // vectors.
    ASSERT_EQ(t.cells.size(), t.flows.size());
    for (std::size_t r = 0; r < t.flows.size(); ++r) {
        ASSERT_EQ(t.cells[r].size(), t.heads.size()) << r;
        for (std::size_t c = 0; c < t.heads.size(); ++c) {
            const Expected e = parseCell(t.cells[r][c], t.noneCode);
            // Four lookups per cell. Moving a band edge by one changes the answer at a corner; for
            // example, 20 m must land in the first head column and 21 m in the second.
            for (int head : {t.heads[c].low, t.heads[c].high})
                for (int flow : {t.flows[r].low, t.flows[r].high}) {
                    const PumpCell got = supplyPumpCell(t.method, head, flow);
                    // Names the failing method, head and flow in the message, since one cell is
                    // checked at four points.
                    const std::string where = "method " + std::to_string(t.method) + ", " +
                                              std::to_string(head) + " m, " + std::to_string(flow) +
                                              " L/min";
                    EXPECT_EQ(got.code, e.code) << where;
                    EXPECT_EQ(got.bore, e.bore) << where;
                    EXPECT_EQ(got.power, e.power) << where;
                    EXPECT_EQ(got.units, e.units) << where;
                }
        }
    }
    // Negative heads and flows fall into none.
    EXPECT_EQ(supplyPumpCell(t.method, -1, 50).code, t.noneCode);
    EXPECT_EQ(supplyPumpCell(t.method, 10, -1).code, t.noneCode);
    // A none result also carries zero units, matching parseCell's "-" case.
    EXPECT_EQ(supplyPumpCell(t.method, -1, 50).units, 0);
}

}  // namespace

// Method 1: 6 head columns by 7 flow rows. The last column and the last row are all "-", so above
// 60 m or above 450 L/min nothing is selected.
TEST(SupplyPumpTables, BoosterUnitEveryCellAtItsCorners) {
    checkEveryCorner(
        {1,
         3897,
         {{0, 20}, {21, 30}, {31, 40}, {41, 50}, {51, 60}, {61, 500}},
         {{0, 100}, {101, 150}, {151, 200}, {201, 300}, {301, 400}, {401, 450}, {451, 9999}},
         {
             {"3801:40/0.75", "3811:40/1.1", "3821:40/1.1", "3831:40/1.5", "3841:40/1.5", "-"},
             {"3802:40/1.1", "3812:40/1.1", "3822:40/1.5", "3832:32/2.2", "3842:32/2.2", "-"},
             {"3803:40/1.1", "3813:40/1.5", "3823:40/2.2", "3833:40/2.2", "3843:40/3.7", "-"},
             {"3804:40/1.5", "3814:40/2.2", "3824:40/3.7", "3834:40/3.7", "3844:40/3.7", "-"},
             {"3805:50/2.2", "3815:50/3.7", "-", "-", "-", "-"},
             {"3806:50/3.7", "-", "-", "-", "-", "-"},
             {"-", "-", "-", "-", "-", "-"},
         }});
}

// Method 2: 8 head columns by 19 flow rows. Codes repeat with different multipliers, e.g. 3174
// appears alone, x2 and x3, so the unit count is checked apart from the code.
TEST(SupplyPumpTables, DirectSupplyUnitEveryCellAtItsCorners) {
    checkEveryCorner(
        {2,
         3180,
         {{0, 20}, {21, 30}, {31, 40}, {41, 50}, {51, 60}, {61, 70}, {71, 80}, {81, 999}},
         {{0, 100},
          {101, 200},
          {201, 300},
          {301, 400},
          {401, 500},
          {501, 600},
          {601, 700},
          {701, 800},
          {801, 1000},
          {1001, 1200},
          {1201, 1400},
          {1401, 1500},
          {1501, 1600},
          {1601, 1800},
          {1801, 2000},
          {2001, 2100},
          {2101, 2400},
          {2401, 3000},
          {3001, 99999}},
         {
             {"3111:25/0.4", "3121:32/0.75", "3131:32/1.1", "3141:32/1.1", "3151:40/3.7",
              "3161:40/5.5", "3171:40/5.5", "-"},
             {"3112:32/0.75", "3122:32/1.1", "3132:32/1.1", "3142:40/3.7", "3152:40/3.7",
              "3162:40/5.5", "3172:40/5.5", "-"},
             {"3113:40/1.1", "3123:40/1.5", "3133:40/2.2", "3143:40/3.7", "3153:40/3.7",
              "3163:40/5.5", "3173:50/7.5", "-"},
             {"3114:40/1.5", "3124:40/2.2", "3134:40/2.2", "3144:40/3.7", "3154:40/3.7",
              "3164:40/5.5", "3174:50/7.5", "-"},
             {"3115:65/1.5", "3125:40/2.2", "3135:50/3.7", "3145:40/3.7", "3155:40/5.5",
              "3165:50/7.5", "3175:50/7.5", "-"},
             {"3116:65/3.7", "3126:50/3.7", "3136:50/3.7", "3146:50/5.5", "3156:50/5.5",
              "3166:50/7.5", "3174:50/7.5x2", "-"},
             {"3117:65/3.7", "3127:50/3.7", "3137:65/5.5", "3147:50/5.5", "3157:50/7.5",
              "3167:50/7.5", "3174:50/7.5x2", "-"},
             {"3118:65/3.7", "3128:50/3.7", "3138:65/5.5", "3148:65/7.5", "3158:50/7.5",
              "3165:50/7.5x2", "3174:50/7.5x2", "-"},
             {"3119:65/3.7x2", "3129:65/5.5", "3139:65/7.5", "3149:65/7.5", "3156:50/5.5x2",
              "3165:50/7.5x2", "3175:50/7.5x2", "-"},
             {"3117:65/3.7x2", "3127:50/3.7x2", "3137:65/5.5x2", "3147:50/5.5x2", "3156:50/5.5x2",
              "3166:50/7.5x2", "3174:50/7.5x3", "-"},
             {"3117:65/3.7x2", "3127:50/3.7x2", "3137:65/5.5x2", "3147:50/5.5x2", "3157:50/7.5x2",
              "3167:50/7.5x2", "3175:50/7.5x3", "-"},
             {"3118:65/3.7x2", "3128:50/3.7x2", "3138:65/5.5x2", "3148:65/7.5x2", "3158:50/7.5x2",
              "3166:50/7.5x3", "3175:50/7.5x3", "-"},
             {"3118:65/3.7x2", "3128:50/3.7x2", "3138:65/5.5x2", "3148:65/7.5x2", "3158:50/7.5x2",
              "3166:50/7.5x3", "3175:50/7.5x4", "-"},
             {"3119:65/3.7x2", "3129:65/5.5x2", "3139:65/7.5x2", "3149:65/7.5x2", "3156:50/5.5x3",
              "3166:50/7.5x3", "3175:50/7.5x4", "-"},
             {"3119:65/3.7x2", "3129:65/5.5x2", "3139:65/7.5x2", "3149:65/7.5x2", "3157:50/7.5x3",
              "3167:50/7.5x3", "3175:50/7.5x4", "-"},
             {"3118:65/3.7x3", "3128:50/3.7x3", "3138:65/5.5x3", "3148:65/7.5x3", "3157:50/7.5x3",
              "3167:50/7.5x3", "-", "-"},
             {"3118:65/3.7x3", "3128:50/3.7x3", "3138:65/5.5x3", "3148:65/7.5x3", "3158:50/7.5x3",
              "-", "-", "-"},
             {"3119:65/3.7x3", "3129:65/5.5x3", "3139:65/7.5x3", "3149:65/7.5x3", "-", "-", "-",
              "-"},
             {"-", "-", "-", "-", "-", "-", "-", "-"},
         }});
}

// Method 3: 9 head columns by 11 flow rows. The lowest head column has no pump for 2001-3000
// L/min, although every higher column up to 81-90 m does.
TEST(SupplyPumpTables, LiftingPumpEveryCellAtItsCorners) {
    checkEveryCorner(
        {3,
         3088,
         {{0, 20}, {21, 30}, {31, 40}, {41, 50}, {51, 60}, {61, 70}, {71, 80}, {81, 90}, {91, 999}},
         {{0, 150},
          {151, 200},
          {201, 300},
          {301, 500},
          {501, 800},
          {801, 1000},
          {1001, 1500},
          {1501, 1600},
          {1601, 2000},
          {2001, 3000},
          {3001, 99999}},
         {
             {"3011:40/1.5", "3021:40/2.2", "3031:40/3.7", "3041:40/3.7", "3051:40/3.7",
              "3061:40/3.7", "3071:40/5.5", "3081:40/5.5", "-"},
             {"3012:40/1.5", "3022:50/2.2", "3032:50/3.7", "3042:50/3.7", "3052:50/5.5",
              "3062:50/5.5", "3072:50/7.5", "3082:50/7.5", "-"},
             {"3013:50/2.2", "3023:50/3.7", "3033:65/5.5", "3043:65/5.5", "3053:50/5.5",
              "3063:50/7.5", "3073:65/11", "3083:50/7.5", "-"},
             {"3014:65/3.7", "3024:80/5.5", "3034:65/7.5", "3044:80/11", "3054:80/11", "3064:65/11",
              "3074:65/11", "3084:80/15", "-"},
             {"3015:80/5.5", "3025:100/7.5", "3035:100/11", "3045:80/11", "3055:100/15",
              "3065:80/15", "3075:100/22", "3085:80/18.5", "-"},
             {"3016:100/7.5", "3026:100/7.5", "3036:125/15", "3046:100/15", "3056:100/18.5",
              "3066:100/22", "3076:100/22", "3086:100/30", "-"},
             {"3015:80/5.5x2", "3027:125/15", "3037:125/18.5", "3047:125/22", "3057:125/30",
              "3067:125/30", "3077:125/37", "3087:125/37", "-"},
             {"3015:80/5.5x2", "3026:100/7.5x2", "3036:125/15x2", "3046:100/15x2",
              "3056:100/18.5x2", "3066:100/22x2", "3076:100/22x2", "3086:100/30x2", "-"},
             {"3016:100/7.5x2", "3026:100/7.5x2", "3036:125/15x2", "3046:100/15x2",
              "3056:100/18.5x2", "3066:100/22x2", "3076:100/22x2", "3086:100/30x2", "-"},
             {"-", "3027:125/15x2", "3037:125/18.5x2", "3047:125/22x2", "3057:125/30x2",
              "3067:125/30x2", "3077:125/37x2", "3087:125/37x2", "-"},
             {"-", "-", "-", "-", "-", "-", "-", "-", "-"},
         }});
}

// Method 0 returns code, bore and power of zero at every sampled head and flow, including 5000
// L/min, without consulting any table.
TEST(SupplyPumpTables, MainsDirectSelectsNothing) {
    for (int head : {0, 40, 100})
        for (int flow : {0, 300, 5000}) {
            const PumpCell c = supplyPumpCell(0, head, flow);
            EXPECT_EQ(c.code, 0);
            EXPECT_EQ(c.bore, 0);
            EXPECT_EQ(c.power, "0");
        }
    // Row names are compared with their trailing spaces, so the padding is part of the result; -1
    // shares method 2's name.
    EXPECT_EQ(supplyPumpRowName(0), "");
    EXPECT_EQ(supplyPumpRowName(1), "増圧ﾎﾟﾝﾌﾟﾕﾆｯﾄ     ");
    EXPECT_EQ(supplyPumpRowName(2), "給水ﾎﾟﾝﾌﾟﾕﾆｯﾄ     ");
    EXPECT_EQ(supplyPumpRowName(3), "揚水ﾎﾟﾝﾌﾟ             ");
    EXPECT_EQ(supplyPumpRowName(-1), "給水ﾎﾟﾝﾌﾟﾕﾆｯﾄ     ");  // no method selected
}

// The accessory of a pump-direct unit: up to 3,700 W the small one; a motor of 0.1 kW or less
// lets the head decide on the same bound.
TEST(SupplyPumpTables, AccessoryAtItsEdges) {
    // Motor power in kW, head in m, and the expected accessory code.
    struct Case {
        double kw;
        int head, code;
    };
    // The kW cut lies between 3.7004 and 3.7006 kW (3700.4 W and 3700.6 W). At 0.1 kW the head
    // decides instead: 3700 gives 3181, 3701 gives 3182. At 0.11 kW even head 9999 stays small. At
    // 0 kW a head of -1 gives 3182.
    const Case cases[] = {
        {3.7, 999, 3181},  {3.7004, 0, 3181}, {3.7006, 0, 3182}, {5.5, 0, 3182}, {0.11, 9999, 3181},
        {0.1, 3700, 3181}, {0.1, 3701, 3182}, {0.0, -1, 3182},   {0.0, 0, 3181},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pumpAccessoryCode(c.kw, c.head), c.code) << c.kw << " kW, " << c.head << " m";
}

// The method moves the head: a booster set counts 15 m of mains pressure, an elevated tank adds
// 6 m, and a result below 0 is 0. L = 20, H = 26: base Round((46 x 0.075 + 32) x 1.1) =
// Round(38.995) = 39.
TEST(SupplyMethod, HeadByMethod) {
    struct Case {
        int method, L;
        long double H;
        int head;
    };
    const Case cases[] = {
        {0, 20, 26.0L, 39},
        {1, 20, 26.0L, 24},  // 39 - 15
        {2, 20, 26.0L, 39},
        {3, 20, 26.0L, 45},  // 39 + 6
        // L = 0, H = 3: Round((3 x 0.075 + 9) x 1.1) = Round(10.1475) = 10.
        {1, 0, 3.0L, 0},  // 10 - 15 is below 0
        {3, 0, 3.0L, 16},
        // L = 6, H = 6: Round((12 x 0.075 + 12) x 1.1) = Round(14.19) = 14; 14 - 15 -> 0.
        {1, 6, 6.0L, 0},
        // L = 10, H = 7: Round((17 x 0.075 + 13) x 1.1) = Round(15.7025) = 16 -> 1.
        {1, 10, 7.0L, 1},
    };
    // The cast truncates, so each expected head is a whole number already rounded inside
    // supplyHead.
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(supplyHead(c.method, c.L, c.H)), c.head)
            << "method " << c.method << ", L " << c.L << ", H " << static_cast<double>(c.H);
}

// The service bore: the mains methods (0, 1) size it by the flow, the tank methods (2, 3) by the
// diameter of the daily use over the operating hours.
TEST(SupplyMethod, ServiceBoreAcrossBothRulesAndEveryBand) {
    // Method, flow in L/min, daily use W (suiryo), operating hours, and the expected bore band
    // index.
    struct Case {
        int method, flow, suiryo, hours, index;
    };
    // Worked example W 10 over 10 h: 10 / 10 / 3600 × 4 / π / 1.8 = 0.00019649, whose root × 1000
    // is 14.02, rounded to 14, index 1. Taken together, the tank traces put the band edges at d
    // 13/14, 19/20, 25/26, 33/34, 39/40, 50/51, 77/78 and 101/102.
    const Case cases[] = {
        // Flow bands: 0-16, 17-38, 39-59, 60-91, 92-151, 152-235, else 6. The daily use is
        // ignored by the mains methods.
        {0, 0, 500, 10, 0},
        {0, 16, 0, 10, 0},
        {1, 17, 0, 10, 1},
        {0, 38, 0, 10, 1},
        {1, 39, 0, 10, 2},
        {0, 59, 0, 10, 2},
        {1, 60, 0, 10, 3},
        {0, 91, 0, 10, 3},
        {1, 92, 0, 10, 4},
        {0, 151, 0, 10, 4},
        {1, 152, 0, 10, 5},
        {0, 235, 0, 10, 5},
        {1, 236, 0, 10, 6},
        {1, -1, 0, 10, 6},
        // Tank methods, d = Round(sqrt(W / h / 3600 x 4 / pi / 1.8) x 1000); the flow is
        // ignored. Over 10 hours: W 9 -> 13.30 (0), 10 -> 14.02 (1); W 19 -> 19.32 (1),
        // 20 -> 19.82 (2); W 33 -> 25.46 (2), 34 -> 25.85 (3); W 57 -> 33.47 (3), 58 -> 33.76
        // (4). Over 8 hours: W 50 -> 35.04 (4).
        {2, 999, 9, 10, 0},
        {3, 0, 10, 10, 1},
        {2, 0, 19, 10, 1},
        {3, 0, 20, 10, 2},
        {2, 0, 33, 10, 2},
        {3, 0, 34, 10, 3},
        {2, 0, 57, 10, 3},
        {3, 0, 58, 10, 4},
        {2, 0, 50, 8, 4},
        // Over 8 hours: W 61 -> 38.71 (4), 64 -> 39.65 (40: 5), 101 -> 49.81 (5), 105 -> 50.78
        // (6), 239 -> 76.62 (6), 246 -> 77.73 (7), 413 -> 100.72 (7), 421 -> 101.69 (8).
        {2, 0, 61, 8, 4},
        {3, 0, 64, 8, 5},
        {2, 0, 101, 8, 5},
        {3, 0, 105, 8, 6},
        {2, 0, 239, 8, 6},
        {3, 0, 246, 8, 7},
        {2, 0, 413, 8, 7},
        {3, 0, 421, 8, 8},
    };
    // The 1.8 passed here is the divisor in the tank formula; the mains cases ignore it.
    for (const Case& c : cases)
        EXPECT_EQ(GetHikiKei(c.method, c.flow, c.suiryo, 1.8, c.hours), c.index)
            << "method " << c.method << ", flow " << c.flow << ", W " << c.suiryo << " over "
            << c.hours << " h";
}

// The supply main: d = Round(sqrt(Q / 60000 / 1.8 / pi) x 2000) in mm, bands 0-15, 16-20, 21-25,
// 26-32, 33-40, 41-50, 51-65, 66-80, 81-100, 101-125, else 10.
TEST(SupplyMethod, MainSizeAcrossEveryBand) {
    // Flow in L/min and the expected main size index.
    struct Case {
        int flow, index;
    };
    // d(Q) = 2000 x sqrt(Q / 339292.0): Q 19 -> 14.97; 20 -> 15.36 (15, index 0); 21 -> 15.74
    // (16, 1); 33 -> 19.73; 34 -> 20.02; 35 -> 20.31 (20, 1); 36 -> 20.6 (21, 2); 55 -> 25.47
    // (25); 56 -> 25.7 (26, 3); 90 -> 32.58 (33, 4); 89 -> 32.4 (32, 3); 138 -> 40.34 (40, 4);
    // 140 -> 40.63 (41, 5); 212 -> 49.99 (50, 5); 213 -> 50.11 (50, 5); 215 -> 50.34 (50, 5);
    // 218 -> 50.69 (51, 6); 358 -> 64.97 (65, 6); 362 -> 65.32 (65); 364 -> 65.5 (66, 7);
    // 544 -> 80.08 (80, 7); 550 -> 80.52 (81, 8); 848 -> 99.98 (100, 8); 855 -> 100.39 (100);
    // 860 -> 100.68 (101, 9); 1326 -> 125.02 (125, 9); 1335 -> 125.44 (125); 1340 -> 125.68
    // (126, 10).
    const Case cases[] = {
        {0, 0},   {20, 0},  {21, 1},  {35, 1},  {36, 2},  {55, 2},   {56, 3},
        {89, 3},  {90, 4},  {138, 4}, {140, 5}, {215, 5}, {218, 6},  {362, 6},
        {364, 7}, {544, 7}, {550, 8}, {855, 8}, {860, 9}, {1335, 9}, {1340, 10},
    };
    // The 339292.0 in the trace is 60000 × 1.8 × π. Each band edge is pinned by a flow on either
    // side of a rounding: 215 gives 50.34, rounded to 50 (index 5), and 218 gives 50.69, rounded
    // to 51 (index 6).
    for (const Case& c : cases) EXPECT_EQ(GetKyusuiSize(c.flow, 1.8), c.index) << c.flow;
}
