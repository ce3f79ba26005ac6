#include "core/autoset/kansen.h"

#include <gtest/gtest.h>

#include "core/autoset/electrical.h"
#include "core/autoset/kansen_rules.h"
#include "core/model/project.h"
#include "core/ui/user_interface.h"

using namespace ravelo;

namespace {

KansenJukoInput housing(int floors, std::vector<std::pair<std::string, int>> blocks,
                        const char* amp = "40A", const char* sinya = "") {
    KansenJukoInput in;
    in.types.push_back({"3LDK住戸", 40, amp, sinya});
    in.types.push_back({"2LDK住戸", 10, "50A", ""});
    in.types.push_back({"1K住戸", 10, "40A", ""});
    for (int f = 0; f < floors; ++f) {
        KansenJukoInput::Floor fl;
        fl.height = 2.9L;
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            fl.type[b] = blocks[b].first;
            fl.count[b] = blocks[b].second;
        }
        in.floors.push_back(fl);
    }
    in.choHen = in.choHenStrict = 34;
    in.tanHen = 13;
    in.avgStoreyCm = 290;
    return in;
}

const KansenRow* rowAt(const std::vector<KansenRow>& rows, int r) {
    for (const auto& x : rows)
        if (x.row == r) return &x;
    return nullptr;
}

}  // namespace

TEST(KansenJuko, TenFloorsOfFourDwellings) {
    const KansenJukoResult res = MakeKansenJuko(housing(10, {{"3LDK住戸", 4}}));
    ASSERT_EQ(res.rows.size(), 4u);
    for (int k = 1; k <= 4; ++k) {
        const KansenRow* r = rowAt(res.rows, k);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->cells[G55_Name], "L" + std::to_string(k));
        EXPECT_EQ(r->cells[G55_Men], "10");
        EXPECT_EQ(r->cells[G55_Juyo], "70");
        EXPECT_EQ(r->cells[G55_Amp], "140");
        EXPECT_EQ(r->cells[G55_Kaiheiki], "225AF");
    }
    // Riser: 10 x 2.9 = 29 -> Ceil(1.15 x 29) = 34; spacing Ceil(34 / 4 + 1) = 10; line 1 at 23 m.
    const KansenRow* l1 = rowAt(res.rows, 1);
    EXPECT_EQ(l1->cells[G55_Len], "57");
    // Allowed GetKokaRitsu(23 + 17) = 2 %. Reduction Trunc(2.9 x 5) = 14: Lc = 23 + 34 - 14 = 43;
    // 17.8*43*140/1000/59.7 = 1.79 < 2, the drop the row shows.
    EXPECT_EQ(l1->cells[G55_Size], "60");
    EXPECT_EQ(l1->cells[G55_Drop], "1.8");
    EXPECT_EQ(res.zenDenka, 0);
    EXPECT_EQ(res.sinyaDen, 0);
    // Capacity: Round(4.0 x 40) + Round(5.0 x 10) + Round(4.0 x 10).
    EXPECT_EQ(res.totalKVA, 160 + 50 + 40);
}

TEST(KansenJuko, AllElectricAndMidnightPower) {
    KansenJukoResult res = MakeKansenJuko(housing(10, {{"3LDK住戸", 4}}, "8KVA (全電化)"));
    EXPECT_EQ(res.zenDenka, 1);
    EXPECT_EQ(rowAt(res.rows, 1)->cells[G55_Juyo], "50");  // all-electric table, 10 dwellings
    // 800 x 0.5 x 0.5 = 200 A against drop band 9 (3 % for Lc 43): from 100 mm2,
    // 17.8 x 43 x 200 / 1000 / 100.9 = 1.52.
    EXPECT_EQ(rowAt(res.rows, 1)->cells[G55_Amp], "200");
    EXPECT_EQ(rowAt(res.rows, 1)->cells[G55_Size], "100");
    EXPECT_EQ(rowAt(res.rows, 1)->cells[G55_Drop], "1.5");
    res = MakeKansenJuko(housing(1, {{"3LDK住戸", 1}}, "40A", "2.4"));
    EXPECT_EQ(res.sinyaDen, 1);
    // One dwelling: Ceil(40 x 0.5 x 100/100 x 80/100 + 24 x 0.5) = 16 + 12.
    EXPECT_EQ(rowAt(res.rows, 1)->cells[G55_Amp], "28");
}

TEST(KansenJuko, BlocksShareThePositions) {
    KansenJukoResult res = MakeKansenJuko(housing(2, {{"3LDK住戸", 3}, {"2LDK住戸", 2}}));
    ASSERT_EQ(res.rows.size(), 5u);
    EXPECT_EQ(rowAt(res.rows, 4)->cells[G55_Amp], "50");  // 2 x 50 x 0.5
    res = MakeKansenJuko(housing(1, {{"管理室", 1}, {"1K住戸", 4}}));
    ASSERT_EQ(res.rows.size(), 4u);  // position 1 carries no load: no row 1
    EXPECT_EQ(rowAt(res.rows, 1), nullptr);
    EXPECT_NE(rowAt(res.rows, 5), nullptr);
}

TEST(KansenJuko, CommonAndPowerRows) {
    KansenJukoInput in = housing(2, {{"3LDK住戸", 2}});
    in.powerKW[4] = 15;  // fire pump only
    KansenJukoResult res = MakeKansenJuko(in);
    EXPECT_EQ(rowAt(res.rows, 3), nullptr);  // no common load, no "動力"
    ASSERT_NE(rowAt(res.rows, 4), nullptr);
    EXPECT_EQ(rowAt(res.rows, 4)->cells[G55_Name], "消火P");
    // Ceil(15000 / 1.732 / 200 / 0.6) = 73
    EXPECT_EQ(rowAt(res.rows, 4)->cells[G55_Amp], "73");
    in.commonKW = 10;
    in.powerKW[1] = 4.4L;
    in.powerKW[5] = 7.5L;
    res = MakeKansenJuko(in);
    EXPECT_EQ(rowAt(res.rows, 3)->cells[G55_Name], "L共用");
    EXPECT_EQ(rowAt(res.rows, 3)->cells[G55_Amp], "50");
    EXPECT_EQ(rowAt(res.rows, 4)->cells[G55_Name], "動力");
    EXPECT_EQ(rowAt(res.rows, 5)->cells[G55_Name], "消火P");
    EXPECT_EQ(rowAt(res.rows, 6)->cells[G55_Name], "ELV");
    // Ceil(7500 / 207.84) = 37 A over Round(34 x 0.6) = 20 m on 14 mm2:
    // 34.2 x 20 x 37 x 0.861 / 1000 / 14.08 / 2 = 0.77.
    EXPECT_EQ(rowAt(res.rows, 6)->cells[G55_Size], "14");
    EXPECT_EQ(rowAt(res.rows, 6)->cells[G55_Drop], "0.8");
}

// Each three-phase feeder is sized with the drop constant of its kind, 30.8 for power and fire
// pump, 34.2 for lifts, on runs where the two constants give different sizes.
TEST(KansenJuko, ThreePhaseFeedersTakeTheirKindsDropConstant) {
    KansenJukoInput in = housing(2, {{"3LDK住戸", 2}});  // last riser V = Ceil(1.15 x 6) = 7
    in.choHen = in.choHenStrict = 88;                    // Hc = Round(52.8) = 53
    in.qbUmu = 1;                                        // outdoor cubicle
    in.qbBasyo = 0;
    in.powerKW[1] = 6.8L;    // Ceil(6800 / 207.84) = 33 A
    in.powerKW[4] = 6.8L;    // the fire pump alike
    in.powerKW[5] = 103.8L;  // lift: 500 A
    const KansenJukoResult res = MakeKansenJuko(in);
    // Power and fire pump over 53 m against 4 V: 30.8 x 53 x 33 / 1000 / 14.08 = 3.83 (34.2: 4.25).
    for (int row : {3, 4}) {
        ASSERT_NE(rowAt(res.rows, row), nullptr) << row;
        EXPECT_EQ(rowAt(res.rows, row)->cells[G55_Amp], "33");
        EXPECT_EQ(rowAt(res.rows, row)->cells[G55_Size], "14") << row;
    }
    // The lift runs up the riser too, 7 + 53 = 60 m: 34.2 x 60 x 500 / 1000 / 253.5 = 4.05, so
    // 325 mm2 (30.8 would give 250 mm2).
    const KansenRow* elv = rowAt(res.rows, 5);
    ASSERT_NE(elv, nullptr);
    EXPECT_EQ(elv->cells[G55_Name], "ELV");
    EXPECT_EQ(elv->cells[G55_Len], "60");
    EXPECT_EQ(elv->cells[G55_Amp], "500");
    EXPECT_EQ(elv->cells[G55_Size], "325");

    // An office power feeder of 7 kVA (34 A) over 5 + Ceil(66 x 0.6 + 5) = 50 m: 30.8 gives 3.72,
    // 14 mm2.
    KansenJimInput jim;
    jim.choHenStrict = 66;
    KansenJimLoads ld;
    ld.power = 7000;
    const auto rows = KansenJimRows(jim, ld);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells[G55_Name], "動力");
    EXPECT_EQ(rows[0].cells[G55_Amp], "34");
    EXPECT_EQ(rows[0].cells[G55_Len], "50");
    EXPECT_EQ(rows[0].cells[G55_Size], "14");
}

// A three-phase office feeder's current is raised: 114 kW is Ceil(114 x 0.577 x 5 / 0.6) =
// Ceil(548.15) = 549 A in two branches of Ceil(274.5) = 275 A. Over 5 + Ceil(164 x 0.6 + 5) =
// 109 m (3 % of 200 V): 30.8 x 109 x 275 / 1000 / 153.7 = 6.007, so 200 mm2 (274 A would fit 150).
TEST(KansenJim, ThreePhaseCurrentsAreRaised) {
    KansenJimInput jim;
    jim.choHenStrict = 164;
    KansenJimLoads ld;
    ld.power = 114000;
    const auto rows = KansenJimRows(jim, ld);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells[G55_Len], "109");
    EXPECT_EQ(rows[0].cells[G55_Men], "57×2");
    EXPECT_EQ(rows[0].cells[G55_Amp], "275");  // Ceil(57 x 0.577 x 5 / 0.6) = Ceil(274.08)
    EXPECT_EQ(rows[0].cells[G55_Keito], "2");
    EXPECT_EQ(rows[0].cells[G55_Size], "200");
}

// A housing feeder above what the largest cable takes (635 A) is laid in parallel branches as an
// office feeder is: SplitKeito's branches and start index, each branch sized for Ceil(I /
// branches); the row shows the current of one branch with "×" and the branches, and the branch
// count. The building of `housing`: Hc = Round(34 x 0.6) = 20, one line whose riser of one storey
// is V = 4, no receiving, so T = Ceil(4 / 2) = 2 and the common and power rows allow
// GetKokaRitsu(22) = 2 %.
TEST(KansenJuko, FeedersBeyondTheLargestCableAreSplitIntoBranches) {
    struct Case {
        const char* what;
        int commonKW;
        int powerKW, liftKW;  // power-list rows 1 and 5
        int row;              // the row checked
        KansenCells expect;
    };
    const Case cases[] = {
        // 155 kW: I = 775 A, 2 branches of 388 A from 200 mm2: 17.8 x 20 x 388 / 1000 / 196.4 =
        // 0.70 < 2.
        {"common 775 A",
         155,
         0,
         0,
         2,
         {"", "", "L共用", "1", "100", "388×2", "400AF", "200", "20", "0.7", "2"}},
        // 130 kW: 650 A, 2 branches of 325 A from 150 mm2 (0.75 % at 150 mm2, shown 0.8).
        {"common 650 A",
         130,
         0,
         0,
         2,
         {"", "", "L共用", "1", "100", "325×2", "400AF", "150", "20", "0.8", "2"}},
        // 127 kW: 635 A is what one 325 mm2 cable takes: one branch, no branch count, as before;
        // 17.8 x 20 x 635 / 1000 / 323.8 = 0.70.
        {"common 635 A",
         127,
         0,
         0,
         2,
         {"", "", "L共用", "1", "100", "635", "600AF超", "325", "20", "0.7", ""}},
        // 300 kW of power: I = Ceil(300,000 / 1.732 / 200 / 0.6) = Ceil(1443.4) = 1444 A, 3
        // branches of 482 A from 250 mm2: 30.8 x 20 x 482 / 1000 / 253.5 = 1.17 < 4 V, a drop of
        // 1.17 / 2 = 0.59 %.
        {"power 1444 A",
         0,
         300,
         0,
         2,
         {"", "", "動力", "1", "100", "482×3", "600AF", "250", "20", "0.6", "3"}},
        // 750 kW of lifts: I = Ceil(3608.5) = 3609 A, Ceil(3609 / 535) = 7 branches of 516 A from
        // 250 mm2 (1.39 < 4 V at 34.2); the lift section Ceil(34.2 x 20 x 516 / 1000 / 4 x 1.7) =
        // 151 is below 155, so 150 mm2: 34.2 x 20 x 516 x 1.355 / 1000 / 153.7 / 2 = 1.56 %.
        {"lifts 3609 A",
         0,
         0,
         750,
         3,
         {"", "", "ELV", "1", "100", "516×7", "600AF", "150", "20", "1.6", "7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KansenJukoInput in = housing(1, {{"3LDK住戸", 1}});
        in.commonKW = c.commonKW;
        in.powerKW[1] = c.powerKW;
        in.powerKW[5] = c.liftKW;
        const KansenJukoResult res = MakeKansenJuko(in);
        const KansenRow* r = rowAt(res.rows, c.row);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->cells, c.expect);
    }
}

// A dwelling line of 16 all-electric dwellings with 9.9 kW of midnight power each: d = 48, ov = 80,
// I = Ceil((2240 x 0.5 x 0.48 x 0.8) + 1584 x 0.5) = Ceil(1222.08) = 1223 A, 3 branches of 408 A.
// Riser Ceil(1.15 x 47) = 55 m, H = 13 + 35 = 48 m, drop band GetKokaRitsu(76, 9) = 5 %; to the
// load centre 48 + 55 - Trunc(2.9 x 8) = 80 m: 17.8 x 80 x 408 / 1000 / 196.4 = 2.96 < 5 at
// 200 mm2, the first size tried, shown 3.0.
TEST(KansenJuko, ADwellingLineBeyondTheLargestCableIsSplit) {
    const KansenJukoResult res = MakeKansenJuko(housing(16, {{"3LDK住戸", 1}}, "14KVA", "9.9"));
    const KansenRow* l1 = rowAt(res.rows, 1);
    ASSERT_NE(l1, nullptr);
    const KansenCells expect = {"",      "",    "L1",  "16",  "48", "408×3",
                                "600AF", "200", "103", "3.0", "3"};
    EXPECT_EQ(l1->cells, expect);
}

TEST(KansenJim, OfficeFloorExample) {
    KansenJimInput in;
    KansenJimInput::Floor f;
    f.label = "1F";
    f.height = 3.5L;
    f.area = 100;
    f.otherArea = {30, 0, 0, 0};
    f.fixture[0] = "2021 埋込";
    f.fixtures[0] = 20;
    in.floors.push_back(f);
    in.totalArea = 1000;
    in.conSu0 = 50;
    in.telCon = 0;
    in.choHenStrict = 25;
    in.noki = 23;
    const KansenJimLoads ld = KansenJimFloorLoads(in);
    EXPECT_EQ(ld.lighting[0], 3630);
    const auto rows = KansenJimRows(in, ld);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells[G55_Kai], "1F");
    EXPECT_EQ(rows[0].cells[G55_Name], "L1");
    EXPECT_EQ(rows[0].cells[G55_Men], "4");
    EXPECT_EQ(rows[0].cells[G55_Amp], "20");
    EXPECT_EQ(rows[0].cells[G55_Keito], "1");
    // A total area of 0 shares no outlets.
    in.totalArea = 0;
    EXPECT_EQ(KansenJimFloorLoads(in).lighting[0], 2400 + 480);
}

TEST(KansenJim, SplitFeederAndAirconPlaces) {
    KansenJimInput in;
    KansenJimInput::Floor f;
    f.label = "1F";
    f.height = 3.0L;
    f.fixture[0] = "2090";
    f.fixtures[0] = 470;  // 155,100 W -> 156 kVA? no: 470 x 330 = 155,100 W -> k = 156
    in.floors.push_back(f);
    in.choHenStrict = 25;
    in.noki = 23;
    KansenJimLoads ld = KansenJimFloorLoads(in);
    ld.lighting[0] = 155000;  // 155 kVA
    auto rows = KansenJimRows(in, ld);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells[G55_Men], "78×2");
    EXPECT_EQ(rows[0].cells[G55_Amp], "390");
    EXPECT_EQ(rows[0].cells[G55_Kaiheiki], "400AF");  // branch current 388 A
    EXPECT_EQ(rows[0].cells[G55_Keito], "2");
    // 775 A in 2 branches from 200 mm2 over 3 + 20 m; the row shows the drop of the 390 A it
    // shows: 17.8 x 23 x 390 / 1000 / 196.4 = 0.81.
    EXPECT_EQ(rows[0].cells[G55_Size], "200");
    EXPECT_EQ(rows[0].cells[G55_Drop], "0.8");

    // Air conditioning on the ground with 4 sets: 24 m more horizontal run.
    KansenJimInput::Floor g = f;
    g.fixtures[0] = 0;
    g.aircon[0] = "9450 室外機";
    g.sets[0] = 4;
    g.place = "1F･地上";
    in.floors = {g};
    ld = KansenJimFloorLoads(in);
    EXPECT_EQ(ld.totalAircon, 12000);
    rows = KansenJimRows(in, ld);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].row, 2);  // appended after the floor rows
    EXPECT_EQ(rows[0].cells[G55_Kai], "1F");
    EXPECT_EQ(rows[0].cells[G55_Name], "空調1");
    EXPECT_EQ(rows[0].cells[G55_Len], std::to_string(0 + 20 + 24));  // H = Ceil(15 + 5)
    // 12 kW: Ceil(12 x 2885 / 600) = 58 A against 4 V: 30.8 x 44 x 58 / 1000 / 14.08 = 5.58, so
    // 22 mm2, 3.57 V, a drop of 1.79 %.
    EXPECT_EQ(rows[0].cells[G55_Amp], "58");
    EXPECT_EQ(rows[0].cells[G55_Size], "22");
    EXPECT_EQ(rows[0].cells[G55_Drop], "1.8");
}

// The riser length V = Ceil(1.15 x Ceil(sum of storey heights)) sums the heights in centimetres:
// ten storeys of 2.6 m are 26 m and V = 30, as the fire rule of the same run takes 26 m.
TEST(KansenJuko, RiserLengthIsExact) {
    struct Case {
        long double height;
        int floors;
        int V;
    };
    const Case cases[] = {
        {2.6L, 10, 30},  // 26 m -> 29.9 -> 30
        {2.0L, 10, 23},  // 20 m -> 23 exactly
        {2.7L, 10, 32},  // 27 m -> 31.05 -> 32
        {3.3L, 10, 38},  // 33 m -> 37.95 -> 38
        {2.3L, 20, 53},  // 46 m -> 52.9 -> 53
        {2.9L, 10, 34},  // the worked example: 29 m -> 34
    };
    for (const Case& c : cases) {
        KansenJukoInput in = housing(c.floors, {{"3LDK住戸", 4}});
        for (auto& f : in.floors) f.height = c.height;
        const KansenJukoResult res = MakeKansenJuko(in);
        const KansenRow* l1 = rowAt(res.rows, 1);
        ASSERT_NE(l1, nullptr);
        // Line 1 starts at 13 + Ceil(34 / 4 + 1) = 23 m: its length is V + 23.
        EXPECT_EQ(l1->cells[G55_Len], std::to_string(c.V + 23))
            << c.floors << " x " << static_cast<double>(c.height);
    }
}

// H = Ceil(long side x 0.6 + 5) and Vt = Ceil(eaves x 1.15) are exact: a 90 m building gives 59.
TEST(KansenJim, HorizontalAndVerticalRunsAreExact) {
    struct Case {
        int choHen, noki;
        bool roof;
        int length;
    };
    const Case cases[] = {
        {90, 0, false, 3 + 59},
        {85, 0, false, 3 + 56},
        {95, 0, false, 3 + 62},
        {165, 0, false, 3 + 104},
        {170, 0, false, 3 + 107},
        {175, 0, false, 3 + 110},
        {25, 0, false, 3 + 20},
        // Roof cubicle: v = Vt - Round(3) with Vt = Ceil(20 x 1.15) = 23 and 40 x 1.15 = 46.
        {25, 20, true, 23 - 3 + 20},
        {25, 40, true, 46 - 3 + 20},
        {90, 60, true, 69 - 3 + 59},
        // Storeys taller than the eaves put the floor above a roof cubicle: the feeder runs up
        // |Vt - Round(3)| with Vt = Ceil(1 x 1.15) = 2 (it was -1 m and the lengths below 0).
        {25, 1, true, 1 + 20},
    };
    for (const Case& c : cases) {
        KansenJimInput in;
        KansenJimInput::Floor f;
        f.label = "1F";
        f.height = 3.0L;
        f.fixture[0] = "2021 埋込";
        f.fixtures[0] = 20;
        in.floors.push_back(f);
        in.choHenStrict = c.choHen;
        in.noki = c.noki;
        if (c.roof) in.qbUmu = 1, in.qbBasyo = 2;
        const auto rows = KansenJimRows(in, KansenJimFloorLoads(in));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].cells[G55_Len], std::to_string(c.length)) << c.choHen << " / " << c.noki;
    }
}

// From a roof cubicle the lighting and air-conditioning feeders run down to their floors, and up
// as far to the floors that storeys taller in all than the eaves put above the roof: eaves of 3 m
// (Vt = Ceil(3.45) = 4) and three storeys of 4.6 m (5 m each, rounded: 5, 10, 15) give vertical
// runs of 1, 6 and 11 m (they were -1, -6 and -11 m, taken off the horizontal run: a taller
// building gave lengths below 0, which priced nothing).
TEST(KansenJim, AFloorAboveTheRoofCubicleIsReachedUpward) {
    KansenJimInput in;
    for (const char* label : {"1F", "2F", "3F"}) {
        KansenJimInput::Floor f;
        f.label = label;
        f.height = 4.6L;
        f.fixture[0] = "2021 埋込";
        f.fixtures[0] = 20;
        f.aircon[0] = "9410 天ｶｾ 3.6kw";
        f.sets[0] = 2;
        f.place = "同じ階";
        in.floors.push_back(f);
    }
    in.choHenStrict = 25;  // H = Ceil(25 x 0.6 + 5) = 20
    in.noki = 3;
    in.qbUmu = 1;
    in.qbBasyo = 2;
    const auto rows = KansenJimRows(in, KansenJimFloorLoads(in));
    const int lengths[] = {1 + 20, 6 + 20, 11 + 20};
    for (int r = 1; r <= 3; ++r) {
        const KansenRow* light = rowAt(rows, r);
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->cells[G55_Len], std::to_string(lengths[r - 1])) << r;
        const KansenRow* aircon = rowAt(rows, 3 + r);
        ASSERT_NE(aircon, nullptr);
        EXPECT_EQ(aircon->cells[G55_Len], std::to_string(lengths[r - 1])) << r;
    }
}

// The power-list kW are decimals: the fire-pump and power loads are whole watts.
TEST(KansenJim, PowerLoadsInWholeWatts) {
    struct Case {
        long double total, aircon, fire;
        long long fireW, powerW;
    };
    const Case cases[] = {
        {30.3L, 20.0L, 3.7L, 3700, 6600}, {11.0L, 0.0L, 5.5L, 5500, 5500},
        {26.3L, 7.5L, 18.5L, 18500, 300}, {4.1L, 0.0L, 4.0L, 4000, 0},
        {0.3L, 0.0L, 0.1L, 0, 200},
    };
    for (const Case& c : cases) {
        KansenJimInput in;
        in.powerTotalKW = c.total;
        in.airconKW = c.aircon;
        in.firePumpKW = c.fire;
        const KansenJimLoads ld = KansenJimFloorLoads(in);
        EXPECT_EQ(ld.fire, c.fireW) << static_cast<double>(c.fire);
        EXPECT_EQ(ld.power, c.powerW) << static_cast<double>(c.total);
    }
}

// The drop a feeder row shows is that of the row as it stands, whoever wrote it: 17.8 x L x I /
// 1000 / section (a lighting or common line), 30.8 x L x I / 1000 / section / 2 (power), 34.2 x L
// x I x lift factor / 1000 / section / 2 (a lift), L short of a housing dwelling line's reduction
// (Trunc of the storeys of half its panels) and at least 3 m, with one decimal, halves to even.
// Worked by hand: a current each side of every edge of the start sizes (79/80 A, .., 635 A) on the
// size it starts from, 50 m.
TEST(FeederRowDrop, IsTheDropOfTheRowAsItStands) {
    struct Case {
        const char* name;
        const char* panels;
        const char* current;
        const char* length;
        const char* size;
        bool office;
        const char* drop;
    };
    const Case cases[] = {
        {"L1", "10", "79", "50", "14", true, "5.0"},      // 17.8 x 50 x 79 / 1000 / 14.08 = 4.994
        {"L1", "10", "80", "50", "22", true, "3.2"},      // x 80 / 21.99 = 3.238
        {"L1", "10", "105", "50", "22", true, "4.2"},     // x 105 / 21.99 = 4.250 (4.2497)
        {"L1", "10", "106", "50", "38", true, "2.5"},     // x 106 / 37.16 = 2.539
        {"L1", "10", "145", "50", "38", true, "3.5"},     // x 145 / 37.16 = 3.473
        {"L1", "10", "146", "50", "60", true, "2.2"},     // x 146 / 59.7 = 2.177
        {"L1", "10", "195", "50", "60", true, "2.9"},     // x 195 / 59.7 = 2.907
        {"L1", "10", "196", "50", "100", true, "1.7"},    // x 196 / 100.9 = 1.729
        {"L1", "10", "265", "50", "100", true, "2.3"},    // x 265 / 100.9 = 2.337
        {"L1", "10", "266", "50", "150", true, "1.5"},    // x 266 / 153.7 = 1.540
        {"L1", "10", "380", "50", "150", true, "2.2"},    // x 380 / 153.7 = 2.200
        {"L1", "10", "381", "50", "200", true, "1.7"},    // x 381 / 196.4 = 1.727
        {"L1", "10", "465", "50", "200", true, "2.1"},    // x 465 / 196.4 = 2.107
        {"L1", "10", "466", "50", "250", true, "1.6"},    // x 466 / 253.5 = 1.636
        {"L1", "10", "535", "50", "250", true, "1.9"},    // x 535 / 253.5 = 1.878
        {"L1", "10", "536", "50", "325", true, "1.5"},    // x 536 / 323.8 = 1.473
        {"L1", "10", "635", "50", "325", true, "1.7"},    // x 635 / 323.8 = 1.745
        {"L1", "10", "60", "50", "8", true, "6.6"},       // the band below the list: / 8.04 = 6.642
        {"L1", "10", "100", "50", "40", true, "0.0"},     // a size of no band
        {"L1", "10", "388×2", "50", "200", true, "1.8"},  // one branch: x 388 / 196.4 = 1.758
        // Exact halves go to the even tenth: 17.8 x 32 x 110 / 1000 / 14.08 = 4.45,
        // 17.8 x 96 x 110 / 1000 / 14.08 = 13.35.
        {"L1", "10", "110", "32", "14", true, "4.4"},
        {"L1", "10", "110", "96", "14", true, "13.4"},
        {"動力", "1", "100", "50", "38", true,
         "2.1"},  // 30.8 x 50 x 100 / 1000 / 37.16 / 2 = 2.072
        {"空調3", "4", "100", "50", "38", true, "2.1"},  // as 動力
        {"ELV", "1", "100", "50", "38", false,
         "2.2"},                                       // 34.2 x 50 x 100 x 0.944 / 1000 / 37.16 / 2
        {"ELV", "1", "37", "20", "14", false, "0.8"},  // 34.2 x 20 x 37 x 0.861 / 1000 / 14.08 / 2
        {"L共用", "1", "75", "27", "22", false, "1.6"},  // 17.8 x 27 x 75 / 1000 / 21.99 = 1.639
        // A housing dwelling line of 8 panels, storeys of 290 cm: Trunc(4 x 2.9) = 11 m short,
        // 17.8 x 49 x 150 / 1000 / 153.7 = 0.851; 10 m long counts 3 m: x 3 x 150 / 37.16 = 0.216.
        {"L2", "8", "150", "60", "150", false, "0.9"},
        {"L2", "8", "150", "10", "38", false, "0.2"},
        // The same row of an office is no dwelling line: 17.8 x 60 x 150 / 1000 / 153.7 = 1.042.
        {"L2", "8", "150", "60", "150", true, "1.0"},
        // The common line and the power feeders of housing have no reduction.
        {"L共用", "8", "150", "60", "150", false, "1.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.current + " A " + c.length + " m " + c.size);
        EXPECT_EQ(feederRowDrop(c.name, c.panels, c.current, c.length, c.size, c.office, 290),
                  c.drop);
    }
}
