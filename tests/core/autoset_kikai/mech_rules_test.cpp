// Pure rules of the mechanical automatic setting: the worked examples and band edges.
#include "core/autoset/mech_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "core/model/grid_data.h"
#include "core/model/records.h"
#include "core/num/rounding.h"

using namespace ravelo;

TEST(Sanitary, OfficeFixtureCountsFromRoomArea) {
    struct Case {
        int area, wcW, wcM, urinals, basinW, basinM;
    };
    const Case cases[] = {
        {0, 1, 1, 1, 1, 1},     // at least two persons, one of each
        {1000, 3, 2, 3, 4, 2},  // n 160, t 80
        {2000, 4, 3, 3, 6, 3},  // t 160: men's WCs beyond their last band
    };
    for (const Case& c : cases) {
        const OfficeFixtureCounts n = officeFixtureCounts(c.area);
        EXPECT_EQ(n.wcWomen, c.wcW) << c.area;
        EXPECT_EQ(n.wcMen, c.wcM) << c.area;
        EXPECT_EQ(n.urinals, c.urinals) << c.area;
        EXPECT_EQ(n.basinWomen, c.basinW) << c.area;
        EXPECT_EQ(n.basinMen, c.basinM) << c.area;
    }
    EXPECT_EQ(officeFixtureCounts(1000).persons, 160);
}

TEST(Sanitary, GardenTapsFromPerimeter) {
    EXPECT_EQ(gardenTaps(34, 13), 4);  // P 94: Ceil(2.35) + 1
    EXPECT_EQ(gardenTaps(10, 10), 2);  // P 40 exactly
}

TEST(Water, DailyUseSiteAndDrains) {
    EXPECT_EQ(dailyUse(14, 250), 4);  // 3.5 m3 rounds up
    for (int site : {5, 200000}) {
        EXPECT_EQ(serviceLength(site), 10) << site;
        EXPECT_EQ(siteLength(site), 10) << site;
    }
    const OutdoorDrains d = outdoorDrains(2000, 34, 13, 0, 0);
    EXPECT_EQ(d.OsNaga, 45);
    EXPECT_EQ(d.OsMas, 5);
    EXPECT_EQ(d.UsNaga, 139);
    EXPECT_EQ(d.UsMas, 12);  // Ceil(94/12) + Round(45/12)
    EXPECT_EQ(outdoorDrains(2000, 34, 13, 1, 34).OsNaga, 79);
}

TEST(Water, Risers) {
    const HousingRisers none = housingRisers(0);
    EXPECT_EQ(none.KyusuiKeito, 0);
    EXPECT_EQ(none.GouKeito, 2);
    EXPECT_EQ(none.OsuiKeito, 0);
    EXPECT_EQ(none.ZatuKeito, 1);
    EXPECT_EQ(housingRisers(5).KyusuiKeito, 4);
    EXPECT_EQ(housingRisers(31).KyusuiKeito, 0);  // more than thirty a floor: one riser
    // Thirty dwellings a floor: the drain risers' lists end at what thirty supply risers give.
    const HousingRisers most = housingRisers(30);
    EXPECT_EQ(most.KyusuiKeito, 29);
    EXPECT_EQ(most.GouKeito, 74);   // Ceil(30 x 2.5) = 75 risers
    EXPECT_EQ(most.ZatuKeito, 53);  // Ceil(30 x 1.8) = 54 risers
    EXPECT_EQ(most.GouKeito, kCombinedRiserChoices - 1);
    EXPECT_EQ(most.ZatuKeito, kWasteRiserChoices - 1);
    EXPECT_EQ(officeSupplyRiserIndex(1000), 0);
    EXPECT_EQ(officeSupplyRiserIndex(1001), 1);
    EXPECT_EQ(officeSupplyRiserIndex(0), 0);       // no floor area: one riser, not -1
    EXPECT_EQ(officeSupplyRiserIndex(30999), 30);  // the largest floor: 31 risers
    EXPECT_EQ(officeSupplyRiserIndex(30999), kRiserChoices - 1);
}

TEST(Water, OfficeHeaterByFloorArea) {
    EXPECT_EQ(officeHeater(700), "9061 電気式 20㍑(壁掛)");
    EXPECT_EQ(officeHeater(701), "9062 電気式 30㍑(壁掛)");
}

TEST(Supply, PeakFlow) {
    EXPECT_EQ(roundHalfEven(peakFlow(0, 8)), 87);    // n 32: second formula
    EXPECT_EQ(roundHalfEven(peakFlow(0, 40)), 246);  // n 160
    EXPECT_NEAR(static_cast<double>(peakFlow(0, 7)), 27.778 * std::pow(28.0, 0.33), 1e-9);
    EXPECT_EQ(peakFlow(1, 24), 175.0L);
    EXPECT_EQ(peakFlow(2, 24), 0.0L);
    EXPECT_EQ(peakFlow(0, 0), 0.0L);
}

TEST(Supply, Head) {
    EXPECT_EQ(supplyHead(2, 34, 27.0L), 41.0L);
    EXPECT_EQ(supplyHead(1, 34, 27.0L), 26.0L);
    EXPECT_EQ(supplyHead(3, 34, 27.0L), 47.0L);
    EXPECT_EQ(supplyHead(1, 5, 3.0L), 0.0L);  // booster on a low building
}

TEST(Supply, ServiceBoreAndMainSize) {
    EXPECT_EQ(GetHikiKei(2, 0, 0, 1.8, 10), 0);
    EXPECT_EQ(GetHikiKei(3, 0, 0, 1.8, 8), 0);
    EXPECT_EQ(GetHikiKei(0, 236, 0, 1.8, 10), 6);
    EXPECT_EQ(GetHikiKei(1, 235, 0, 1.8, 10), 5);
    EXPECT_EQ(GetHikiKei(0, 16, 0, 1.8, 10), 0);
    EXPECT_EQ(GetHikiKei(0, 17, 0, 1.8, 10), 1);
    EXPECT_EQ(GetHikiKei(0, -1, 0, 1.8, 10), 6);
    // 40 m3 over 10 h at 1.8 m/s: d = Round(28.0) mm -> "30A".
    EXPECT_EQ(GetHikiKei(2, 0, 40, 1.8, 10), 3);
    EXPECT_EQ(GetHikiKei(2, 0, 40, 1.8, 0), 0);  // no operating hours: no division
    // The first band's edge for the tank methods: 9 m3 over 10 h is Round(13.30) = 13 mm, "13A";
    // 10 m3 is Round(14.02) = 14 mm, "20A".
    for (int hosiki : {2, 3}) {
        EXPECT_EQ(GetHikiKei(hosiki, 0, 9, 1.8, 10), 0) << hosiki;
        EXPECT_EQ(GetHikiKei(hosiki, 0, 10, 1.8, 10), 1) << hosiki;
    }
    EXPECT_EQ(GetKyusuiSize(500, 1.8), 7);
    EXPECT_EQ(GetKyusuiSize(0, 1.8), 0);
    EXPECT_EQ(GetKyusuiSize(-10, 1.8), 0);
}

TEST(Pump, SupplyTableCells) {
    struct Case {
        int method, head, flow, code, bore;
        const char* power;
        int units;
    };
    const Case cases[] = {
        {2, 45, 249, 3143, 40, "3.7", 1},  {2, 10, 900, 3119, 65, "3.7", 2},
        {2, 25, 900, 3129, 65, "5.5", 1},  {2, 85, 100, 3180, 0, "0", 0},
        {2, 20, 3000, 3119, 65, "3.7", 3}, {2, 20, 3001, 3180, 0, "0", 0},
        {2, 80, 2100, 3180, 0, "0", 0},    {2, 71, 0, 3171, 40, "5.5", 1},
        {1, 20, 100, 3801, 40, "0.75", 1}, {1, 21, 101, 3812, 40, "1.1", 1},
        {1, 60, 300, 3844, 40, "3.7", 1},  {1, 61, 300, 3897, 0, "0", 0},
        {1, 0, 450, 3806, 50, "3.7", 1},   {3, 15, 2500, 3088, 0, "0", 0},
        {3, 25, 2500, 3027, 125, "15", 2}, {3, 0, 2000, 3016, 100, "7.5", 2},
        {3, 90, 150, 3081, 40, "5.5", 1},  {3, 91, 150, 3088, 0, "0", 0},
        {2, -1, 100, 3180, 0, "0", 0},     {2, 10, -1, 3180, 0, "0", 0},
    };
    for (const Case& c : cases) {
        const PumpCell cell = supplyPumpCell(c.method, c.head, c.flow);
        EXPECT_EQ(cell.code, c.code) << c.method << " " << c.head << " " << c.flow;
        EXPECT_EQ(cell.bore, c.bore) << c.code;
        EXPECT_EQ(cell.power, c.power) << c.code;
        EXPECT_EQ(cell.units, c.units) << c.code;
    }
    for (int head : {0, 20, 30, 45, 60, 100})
        EXPECT_EQ(supplyPumpCell(1, head, 451).code, 3897) << head;
    EXPECT_EQ(supplyPumpCell(0, 10, 100).code, 0);
}

TEST(Pump, AccessoryCode) {
    EXPECT_EQ(pumpAccessoryCode(3.7, 45), 3181);
    EXPECT_EQ(pumpAccessoryCode(5.5, 45), 3182);
    EXPECT_EQ(pumpAccessoryCode(0.0, 85), 3181);  // no unit: the head decides
}

TEST(Gas, SimultaneousUse) {
    const std::pair<int, int> cases[] = {{2, 73},   {10, 38}, {11, 38}, {20, 28},  {43, 20},
                                         {59, 17},  {60, 16}, {99, 16}, {100, 15}, {299, 14},
                                         {300, 13}, {0, 1},   {1, 100}, {-5, 13}};
    for (auto [n, rate] : cases) EXPECT_EQ(GetDojiRitsu(n), rate) << n;
}

TEST(Gas, PoleFormulaAndBores) {
    EXPECT_EQ(CalcGasKei(0, 10, 50), 37);
    EXPECT_EQ(gasBoreIndex(37), 3);
    EXPECT_EQ(CalcGasKei(1, 10, 50), 34);
    EXPECT_EQ(CalcGasKei(2, 10, 50), 0);
    EXPECT_EQ(CalcGasKei(0, 0, 50), 0);
    EXPECT_EQ(gasBoreIndex(150), 0);
    EXPECT_EQ(gasBoreIndex(149), 7);
    EXPECT_EQ(gasBoreIndex(-3), 0);
    EXPECT_EQ(gasBoreIndex(20), 1);
}

TEST(Gas, RiserCountBelowOneIsOneRiser) {
    const GasBores none = gasBores(2322000, 20, 73, 0, -1, 45, 34, 26);
    const GasBores one = gasBores(2322000, 20, 73, 0, 0, 45, 34, 26);
    EXPECT_EQ(none.GKoKei, one.GKoKei);
    EXPECT_EQ(none.GHikiKei, one.GHikiKei);
}

// Twenty-one 20号 heaters load 21 x 46,500 kcal/h. A long side of 34 m gives risers of
// A = Ceil(27.2) = 28 m: Ceil(976,500 / 11,000) = 89 m3/h over 28 m is Round(79.64) = 80 mm, the
// 100A riser (27 m would give 79 mm, 80A).
TEST(Gas, TwentyGouLoadAndTheRiserRunRoundedUp) {
    GridData heaters(4, 2);
    heaters.setCell(1, 1, "21");
    heaters.setCell(2, 1, "9022 20号ｵｰﾄ");
    const GasHeaterLoad g = gasHeaterLoad(heaters);
    EXPECT_EQ(g.load, 976500);
    EXPECT_EQ(g.heaterCount, 21);
    const GasBores b = gasBores(976500, 100, 100, 0, 0, 1, 34, 0);
    EXPECT_EQ(b.GHikiKei, 6);  // 89 m3/h over 1 + 28 m: Round(80.20) = 80
    EXPECT_EQ(b.GKoKei, 6);
}

TEST(Fire, HydrantsAndOutlets) {
    EXPECT_EQ(hydrantsOnFloor(0, 13, 39, 460), 2);
    EXPECT_EQ(hydrantsOnFloor(0, 13, 31, 460), 1);
    EXPECT_EQ(hydrantsOnFloor(0, 15, 112, 0), 4);  // Ceil(112 / 37)
    EXPECT_EQ(hydrantsOnFloor(0, 16, 28, 0), 2);   // the 27 m steps
    EXPECT_EQ(hydrantsOnFloor(0, 20, 109, 0), 5);  // Ceil(109 / 27)
    EXPECT_EQ(hydrantsOnFloor(0, 21, 0, 801), 2);  // by area above 20 m
    EXPECT_EQ(hydrantsOnFloor(1, 20, 0, 300), 1);
    EXPECT_EQ(hydrantsOnFloor(1, 20, 0, 301), 2);
    EXPECT_EQ(hydrantsOnFloor(1, 101, 0, 1801), 7);
    EXPECT_EQ(standpipeOutlets(13, 39, 460), 1);
    EXPECT_EQ(standpipeOutlets(13, 75, 0), 2);
    EXPECT_EQ(standpipeOutlets(13, 149, 0), 3);
    EXPECT_EQ(standpipeOutlets(29, 0, 3001), 2);
}

TEST(Fire, FrictionAndPumpTable) {
    EXPECT_EQ(CalcMasatsuSon(65, 300, 100), 4);
    EXPECT_EQ(CalcMasatsuSon(100, 300, 100), 0);
    EXPECT_EQ(CalcMasatsuSon(65, 200, 100), 0);
    const FirePumpCell c = firePumpCell(300, 45);
    EXPECT_EQ(c.code, 3244);
    EXPECT_EQ(c.bore, 40);
    EXPECT_EQ(c.power, "3.7");
    EXPECT_EQ(firePumpFlowIndex(300), 3);
    EXPECT_EQ(firePumpCell(300, 129).code, 3310);
    EXPECT_EQ(firePumpCell(300, 129).bore, 0);
    EXPECT_EQ(firePumpCell(70, 111).code, 3310);  // none in the last band
    EXPECT_EQ(firePumpCell(150, 128).code, 3276);
    EXPECT_EQ(firePumpCell(150, 30).code, 3233);
    EXPECT_EQ(firePumpCell(150, 31).code, 3238);
    EXPECT_EQ(firePumpCell(100, 30).code, 3310);
    EXPECT_EQ(firePumpCell(300, -1).code, 3310);
}

TEST(Fire, ReceiverAndAlarmBands) {
    const std::tuple<int, int, int> cases[] = {{0, 4, 0},  {1, 5, 1},   {3, 5, 2},
                                               {5, 5, 3},  {6, 5, 4},   {10, 5, 4},
                                               {11, 6, 4}, {80, 12, 4}, {81, 13, 4}};
    for (auto [n, juki, kind] : cases) {
        EXPECT_EQ(kahoJukiIndex(n), juki) << n;
        EXPECT_EQ(keihoKindIndex(n), kind) << n;
    }
}

namespace {
ShokaInput nineStoreys(int area, int shortSide) {
    ShokaInput in;
    in.shortSide = shortSide;
    in.above = 9;
    in.legalArea = 3500;
    for (int i = 0; i < 9; ++i) in.floors.push_back({area, 290});
    return in;
}
}  // namespace

TEST(Fire, NineFloorsOf460) {
    const ShokaResult r = calcShokaCore(nineStoreys(460, 13));
    EXPECT_EQ(r.panels[0], 1);  // first floor X = 31
    EXPECT_EQ(r.boxHydrant[0], "1");
    EXPECT_EQ(r.boxHydrant[1], "2");  // second floor: all hydrants in column 1
    EXPECT_EQ(r.boxCombined[1], "");
    for (int f = 2; f < 9; ++f) {
        EXPECT_EQ(r.panels[f], 2);
        EXPECT_EQ(r.boxHydrant[f], "1");
        EXPECT_EQ(r.boxCombined[f], "1");
    }
    EXPECT_EQ(r.totalHydrants, 17);
    EXPECT_EQ(r.XSBox10, 7);
    EXPECT_EQ(r.XKeito, 1);
    EXPECT_EQ(r.XSKeito, 0);
}

TEST(Fire, RiserBores) {
    ShokaInput in;
    in.shortSide = 13;
    in.above = 3;
    in.legalArea = 900;
    for (int i = 0; i < 3; ++i) in.floors.push_back({300, 300});
    ShokaResult r = calcShokaCore(in);
    EXPECT_EQ(r.XKeito, 0);
    EXPECT_EQ(r.riserBore, 50);
    in.above = 4;
    in.floors.push_back({300, 300});
    r = calcShokaCore(in);
    EXPECT_EQ(r.riserBore, 65);
    ShokaInput big = nineStoreys(460, 13);  // two hydrants a floor: XKeito 1
    big.legalArea = 9000;
    EXPECT_EQ(calcShokaCore(big).riserBore, 80);
    big.legalArea = 8999;
    EXPECT_EQ(calcShokaCore(big).riserBore, 65);
}

TEST(Fire, WithoutIndoorHydrants) {
    ShokaInput in = nineStoreys(460, 13);
    in.hydrants = false;
    const ShokaResult r = calcShokaCore(in);
    EXPECT_EQ(r.XBox, 0);
    EXPECT_EQ(r.flow, 150);
    EXPECT_EQ(r.KahoJuki, 4);
    EXPECT_EQ(r.KeihoKind, 0);
    EXPECT_EQ(r.totalHydrants, 17);
    EXPECT_EQ(r.boxHydrant[0], "");
    EXPECT_EQ(r.boxCombined[5], "1");
}

TEST(Fire, BasementAlwaysShowsHydrants) {
    ShokaInput in = nineStoreys(460, 13);
    in.hydrants = false;
    in.below = 1;
    in.floors.insert(in.floors.begin(), ShokaFloor{600, 350});
    const ShokaResult r = calcShokaCore(in);
    EXPECT_EQ(r.boxHydrant[0], "2");  // X = Ceil(600 / 13) = 47
    EXPECT_EQ(r.boxCombined[0], "");
}

TEST(Fire, ShortSideZeroGivesOneHydrantAFloor) {
    const ShokaResult r = calcShokaCore(nineStoreys(460, 0));
    for (int k : r.panels) EXPECT_EQ(k, 1);
    EXPECT_EQ(r.branch, 0);
}

TEST(Fire, NoHydrantAnywhereKeepsRiserIndexesInTheirLists) {
    ShokaInput in;
    in.shortSide = 30;  // by area: an empty floor needs no hydrant
    in.above = 2;
    in.floors = {{0, 300}, {0, 300}};
    const ShokaResult r = calcShokaCore(in);
    EXPECT_EQ(r.XKeito, 0);
    EXPECT_EQ(r.XSKeito, 0);
}

TEST(Fire, StoreyHeightsSumWithoutDrift) {
    // Ten storeys of 2.7 m are exactly 27 m: the height allowance is Ceil(27 + 4) = 31 and the
    // riser pipe Ceil(27 + 7) = 34 (a binary sum of 2.7 would give 27.000000000000004).
    ShokaInput in;
    in.shortSide = 13;
    in.above = 10;
    for (int i = 0; i < 10; ++i) in.floors.push_back({100, heightCentimetres("2.7")});
    const ShokaResult r = calcShokaCore(in);
    EXPECT_EQ(r.suryo[11], 31);
    EXPECT_EQ(r.suryo[1], 34);
}

TEST(Hvac, Cassette) {
    const std::tuple<int, const char*, int> cases[] = {
        {20, "9314 天ｶｾ型 3.2kw", 1}, {21, "9315 天ｶｾ型 4kw", 1}, {40, "9317 天ｶｾ ﾏﾙﾁ型", 1},
        {45, "9315 天ｶｾ型 4kw", 2},   {80, "9317 天ｶｾ ﾏﾙﾁ型", 2}, {100, "9317 天ｶｾ ﾏﾙﾁ型", 3},
        {120, "9317 天ｶｾ ﾏﾙﾁ型", 3}};
    for (auto [a, text, units] : cases) {
        int u = 0;
        EXPECT_EQ(SelCassette(a, u), text) << a;
        EXPECT_EQ(u, units) << a;
    }
}

TEST(Hvac, OfficeBlockModels) {
    int q = 0;
    EXPECT_EQ(SelFanKishu("事務所A", 75, q), "9812 空調換気扇350m3/h");
    EXPECT_EQ(q, 300);
    int w = 0;
    EXPECT_EQ(SelACKishu("事務所A", 75, w, false), "9470 天ｶｾ 20kw ﾄﾘﾌﾟﾙ");
    EXPECT_EQ(w, 180);
    SelACKishu("事務所A", 75, w, true);
    EXPECT_EQ(w, 200);
    // A use outside the table keeps the load of the block before.
    w = 230;
    SelACKishu("\u3000", 10, w, false);
    EXPECT_EQ(w, 230);
    EXPECT_EQ(SelFanKishu("\u3000", 10, q), "");
    EXPECT_EQ(q, 0);
    EXPECT_EQ(SelFanKishu("会議室", 30, q), "9821 天井換気扇420m3/h");
    EXPECT_EQ(q, 200);
}

TEST(Hvac, AirConditionerBands) {
    int w = 140;  // staff rooms: d = Ceil(140 a / 0.85)
    EXPECT_EQ(SelACKishu("管理室", 21, w, false), "9410 天ｶｾ 3.6kw");        // 3459
    EXPECT_EQ(SelACKishu("管理室", 22, w, false), "9420 天ｶｾ 4.5kw");        // 3624
    EXPECT_EQ(SelACKishu("管理室", 160, w, false), "9460 天ｶｾ 14kw ﾂｲﾝ");    // 26353
    EXPECT_EQ(SelACKishu("管理室", 171, w, false), "9470 天ｶｾ 20kw ﾄﾘﾌﾟﾙ");  // 28165
}

TEST(Hvac, ToiletFan) {
    const std::tuple<int, const char*, int> cases[] = {{600, "9833 天井扇600m3/h", 1},
                                                       {601, "9831 天井扇365m3/h", 2},
                                                       {1801, "9613 天井扇600m3/h", 4},
                                                       {0, "9613 天井扇600m3/h", 0}};
    for (auto [q, text, n] : cases) {
        int count = -1;
        EXPECT_EQ(SelKankiSen(q, count), text) << q;
        EXPECT_EQ(count, n) << q;
    }
    EXPECT_EQ(GetWCFanDaisu("9832 天井扇520m3/h", 1040), 2);
    EXPECT_EQ(GetWCFanDaisu("9812 空調換気扇350m3/h", 1040), 0);
}

// The length value X = Ceil(m x 1.08 / Y) of the floors above the first (Ceil(m x 0.87 / Y) on
// the first) is decided on the exact product: 400 m2 on a 16 m short side is 27, one hydrant.
TEST(Fire, LengthValueIsExact) {
    struct Case {
        int area, shortSide, firstFloorArea;
        int X, hydrants, firstX;
    };
    const Case cases[] = {
        {400, 16, 100, 27, 1, 6},    // upper floors 27 (not 28): 1 hydrant, not 2
        {200, 12, 300, 18, 1, 22},   // 18, not 19; first floor 300 x 0.87 / 12 = 21.75
        {450, 18, 200, 27, 1, 10},   // 27
        {1500, 20, 600, 81, 3, 27},  // 81: three hydrants, not four
        {460, 13, 460, 39, 2, 31},   // the worked example: 39 above, 31 on the first floor
    };
    for (const Case& c : cases) {
        ShokaInput in;
        in.shortSide = c.shortSide;
        in.above = 4;
        in.legalArea = 3000;
        in.floors = {{c.firstFloorArea, 300}, {c.area, 300}, {c.area, 300}, {c.area, 300}};
        const ShokaResult r = calcShokaCore(in);
        EXPECT_EQ(r.lastLength, c.X) << c.area << " m2 on " << c.shortSide;
        EXPECT_EQ(r.panels[3], c.hydrants) << c.area << " m2 on " << c.shortSide;
        in.floors.resize(1);
        EXPECT_EQ(calcShokaCore(in).lastLength, c.firstX) << c.firstFloorArea << " m2 first floor";
    }
}

// The branch lengths, the static head and the pump head take the rule's decimal factors exactly.
TEST(Fire, BranchAndHeadAreExact) {
    struct Case {
        int area, shortSide, floors, heightCm;
        int branch, riserLength, head;
    };
    const Case cases[] = {
        // X = Ceil(200 x 1.08 / 12) = 18, Lh = Ceil(9.9) = 10, Hs = 19; D = Round(47 x 1.1) = 52.
        {200, 12, 4, 300, 10, 19, 52},
        // X = Ceil(500 x 1.08 / 27) = 20 exactly: Lh = Ceil(20 x 0.55) = 11; D = Round(45 x 1.1)
        // = 50.
        {500, 27, 2, 300, 11, 13, 50},
        // Hs = 19.8 + 7: Round(7.8 + 26.8) = 35, D = Round(55 x 1.1) = Round(60.5) = 60 (halves to
        // even).
        {100, 10, 6, 330, 7, 27, 60},
        // Ten storeys of 2.6 m: Hs = 26 + 7 = 33 m, one riser: Ceil(33) = 33; D = Round(62 x 1.1)
        // = 68.
        {300, 12, 10, 260, 15, 33, 68},
    };
    for (const Case& c : cases) {
        ShokaInput in;
        in.shortSide = c.shortSide;
        in.above = c.floors;
        in.legalArea = 3000;
        for (int i = 0; i < c.floors; ++i) in.floors.push_back({c.area, c.heightCm});
        const ShokaResult r = calcShokaCore(in);
        EXPECT_EQ(r.branch, c.branch) << c.area << " on " << c.shortSide;
        EXPECT_EQ(r.suryo[1], c.riserLength) << c.area << " on " << c.shortSide;
        EXPECT_EQ(r.head, c.head) << c.area << " on " << c.shortSide;
    }
}

TEST(Fire, FrictionIsExact) {
    // Round(L x loss) on the exact product: 65 mm at 300 L/min over 100 m is Round(4.08) = 4,
    // 50 mm at 150 over 50 m Round(1.91) = 2, 80 mm at 70 over 250 m Round(0.3) = 0, and a product
    // that is exactly a half rounds to even: 40 mm at 70 over 50 m is 1.5 -> 2, over 150 m 4.5
    // -> 4.
    const std::tuple<int, int, int, int> cases[] = {
        {65, 300, 100, 4}, {50, 150, 50, 2}, {80, 70, 250, 0},
        {40, 70, 50, 2},   {40, 70, 150, 4}, {40, 140, 1000, 108},
    };
    for (auto [size, flow, length, expected] : cases)
        EXPECT_EQ(CalcMasatsuSon(size, flow, length), expected)
            << size << "/" << flow << "/" << length;
}

// Rules that write a bare decimal factor are decided on the exact product.
TEST(ExactFactors, RisersPersonsUnitsAndHead) {
    // Miscellaneous drain risers Ceil(R x 1.8) - 1.
    const std::pair<int, int> risers[] = {{5, 8},   {10, 17}, {15, 26}, {20, 35},
                                          {25, 44}, {30, 53}, {1, 1}};
    for (auto [perFloor, zatu] : risers)
        EXPECT_EQ(housingRisers(perFloor).ZatuKeito, zatu) << perFloor;
    // Office persons Ceil(0.16 x room area), at least 2.
    const std::pair<int, int> persons[] = {{25, 4},   {50, 8},   {75, 12}, {100, 16},
                                           {125, 20}, {150, 24}, {1, 2}};
    for (auto [area, n] : persons) EXPECT_EQ(officeFixtureCounts(area).persons, n) << area;
    // Cassette units Ceil(a x 0.025) above 80 m2.
    const std::pair<int, int> cassettes[] = {{120, 3}, {160, 4},  {200, 5}, {280, 7},
                                             {360, 9}, {440, 11}, {81, 3}};
    for (auto [area, units] : cassettes) {
        int u = 0;
        SelCassette(area, u);
        EXPECT_EQ(u, units) << area;
    }
    // Air conditioner by Ceil(w x a / 0.85): 180 W x 17 m2 is exactly 3,600 W, the 3.6 kW unit.
    int w = 0;
    EXPECT_EQ(SelACKishu("事務室", 17, w, false), "9410 天ｶｾ 3.6kw");
    // Supply head Round(((L + H) x 1.5 x 0.05 + (H + 6)) x 1.1) on the exact height sum.
    const std::tuple<int, long double, int> heads[] = {
        {20, 26.0L, 39},  // (46 x 0.075 + 32) x 1.1 = 38.995
        {30, 30.0L, 45},  // (60 x 0.075 + 36) x 1.1 = 44.55
        {14, 26.0L, 38},  // (40 x 0.075 + 32) x 1.1 = 38.5: halves to even
        {24, 16.0L, 28},  // 27.5
        {4, 36.0L, 50},   // 49.5
        {10, 10.0L, 19},  // (20 x 0.075 + 16) x 1.1 = 19.25
        {0, 20.0L, 30},   // (20 x 0.075 + 26) x 1.1 = 30.25
    };
    for (auto [L, H, head] : heads)
        EXPECT_EQ(static_cast<int>(supplyHead(0, L, H)), head)
            << L << " / " << static_cast<double>(H);
}
