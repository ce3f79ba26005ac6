// Sections of the office mechanical run, each written on a hand-made quantities table.
// Amounts: master price 1000 x factor 0.8 = 800 a unit, labour 0.125 a unit (and a rate of 0.125
// on derived rows); catalogue 50000 x 0.8 = 40000 a set, labour 0.5; NinTan660 20000.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/engines/kikai_jim_sections.h"
#include "tests/core/engines_kikai_jim/jim_test_support.h"

using namespace ravelo;
using namespace ravelo::test;

// ---- water supply and service connection ----------------------------------------------------

TEST(KikaiJimKyusui, WaterSupplyRowByRowThenTheServiceConnection) {
    // Each test builds its own bench. Its project, quantities table, builder rows, progress list
    // and OhMokuNo start fresh, and nothing carries over from an earlier case.
    SectionBench t;
    TKyuhai& k = t.p.KyuhaiRec;
    // CkKyusui is the section's switch. SwitchOffWritesNothing below shows that quantities alone
    // write nothing without it.
    k.CkKyusui = true;
    // With Hosiki 3, the pump row 3201 is written at twice PumpSu (su 2 here), and the second pump
    // code in cell 19 is not written. The Hosiki 2 test shows that case.
    k.Hosiki = 3;
    k.JusuiRyo = 10;
    k.Jusui = 1;
    k.KokaRyo = 5;
    k.Koka = 1;
    k.PumpSiyo = "P";
    k.PumpSu = 1;
    k.KyusuiKeito = 1;
    k.HikiKei = 0;
    k.HikiNaga = 10;
    // Cells 13 to 16 hold codes rather than counts: 3088 + 13 = 3101, up to 3088 + 16 = 3104. Each
    // tank row is then written with su 1 at 800.
    for (int c = 13; c <= 16; ++c) t.S(SuryoKyusui2, c) = 3088 + c;  // tanks 3101..3104
    t.S(SuryoKyusui2, 18) = 3201;
    // The expected list has no 3202 row, because Hosiki here is 3.
    t.S(SuryoKyusui2, 19) = 3202;  // second pump: only with Hosiki 2
    // This length of 5 feeds two expected rows. Row 1121 gets 5 x 800 = 4000 and labour 5 x 0.125
    // = 0.625. Row 670 gets 7000 x Ceil(5 x 0.8) = 28000.
    t.S(SuryoKyusui1, 0) = 5;      // garden-tap pipe
    t.S(SuryoKyusui1, 11) = 2;     // 2001
    t.S(SuryoKyusui2, 2) = 1;      // 2121
    t.S(SuryoKyusui2, 0) = 1;      // 2112
    // Code 5351 is priced 3 x 800 = 2400, and the 710 row expected below carries 2000.
    t.S(SuryoKyusui4, 1) = 3;      // lump sum 5351
    KikaiJimKyusui(t.run);

    // The rows under kno 2301..2307 must appear in this order. The closing 82000 is the sum of
    // every kin above it. The 660 row's 1.125 is 0.625 + 0.25 + 0.125 + 0.125 from 1121, 2001,
    // 2121 and 2112. That gives 1.125 x 20000 = 22500, which is expected as 22000. The pump's 0.25
    // is priced only by its 681 row (20000 x 0.25 = 5000).
    expectRows(t.b.rows(), 2301, 2307,
               {plain(230, 2301),
                plain(0, 2302),
                {3101, 2302, 1, 800, kNone},
                {3102, 2302, 1, 800, kNone},
                {3103, 2302, 1, 800, kNone},
                {3104, 2302, 1, 800, kNone},
                {3201, 2302, 2, 1600, 0.25},  // twice PumpSu with Hosiki 3
                {681, 2303, 1, 5000, 0.25},   // 20000 x 0.25, not rounded
                plain(0, 2302),
                {1121, 2302, 5, 4000, 0.625},
                {1131, 2302, 1, 500, kNone},
                {1132, 2302, 1, 500, kNone},
                {1101, 2302, 0, 0, 0},  // always written, also with no length
                {1111, 2302, 1, 0, kNone},
                {1112, 2302, 1, 0, kNone},  // no test of the group amount
                {2001, 2302, 2, 1600, 0.25},
                {2121, 2302, 1, 800, 0.125},
                {2112, 2302, 1, 800, 0.125},
                {650, 2302, 1, 1000, kNone},  // 18000 rounded up to the next thousand
                plain(0, 2302),
                {710, 2302, 1, 2000, kNone},   // 3 x 800 = 2400
                {660, 2305, 1, 22000, 1.125},  // the pump's man-days are not counted again
                {670, 2302, 1, 28000, kNone},  // 7000 x Ceil(5 x 0.8) = 7000 x 4
                {690, 2302, 1, 1000, kNone},
                {730, 2302, 1, 1000, kNone},
                {740, 2302, 1, 1000, kNone},
                {760, 2302, 1, 3000, kNone},
                {770, 2302, 1, 5000, kNone},
                plain(0, 2306),
                {230, 2307, 1, 82000, kNone}});

    // The service connection follows in the same block, with two unions (2111).
    EXPECT_EQ(codeAndSu(t.b.rows(), 2202, 1, 9999), (std::vector<std::pair<int, int>>{{2271, 1},
                                                                                      {2261, 1},
                                                                                      {2281, 10},
                                                                                      {1101, 20},
                                                                                      {1111, 1},
                                                                                      {1112, 1},
                                                                                      {2001, 6},
                                                                                      {2061, 1},
                                                                                      {2111, 2},
                                                                                      {2121, 1},
                                                                                      {650, 1},
                                                                                      {730, 1},
                                                                                      {750, 1},
                                                                                      {740, 1},
                                                                                      {760, 1},
                                                                                      {770, 1}}));
    // This section reports the single progress step 10.
    EXPECT_EQ(t.progress, (std::vector<int>{10}));
    expectTotalsAreSums(t.b.rows());
    // One call wrote both the 230x rows and the service-connection rows under 2202, and the
    // counter ends at 2.
    EXPECT_EQ(t.b.OhMokuNo, 2);
}

// Only a quantity is set here, and the CkKyusui switch stays off.
TEST(KikaiJimKyusui, SwitchOffWritesNothing) {
    SectionBench t;
    t.S(SuryoKyusui1, 1) = 10;
    KikaiJimKyusui(t.run);
    EXPECT_TRUE(t.b.rows().empty());
    // A switched-off section reports no progress step either.
    EXPECT_TRUE(t.progress.empty());
}

// With Hosiki 2, both pump codes are written, each at PumpSu itself (3), not doubled as with
// Hosiki 3.
TEST(KikaiJimKyusui, SecondPumpOnlyWithHosiki2AndNoPumpNoLabourRow) {
    SectionBench t;
    TKyuhai& k = t.p.KyuhaiRec;
    k.CkKyusui = true;
    k.Hosiki = 2;
    k.PumpSiyo = "P";
    k.PumpSu = 3;
    t.S(SuryoKyusui2, 18) = 3201;
    t.S(SuryoKyusui2, 19) = 3202;
    KikaiJimKyusui(t.run);
    EXPECT_EQ(codeAndSu(t.b.rows(), 2302, 3201, 3202),
              (std::vector<std::pair<int, int>>{{3201, 3}, {3202, 3}}));
    // When a pump row is present, its labour goes into one 681 row under 2303.
    EXPECT_EQ(rowsWithCode(t.b.rows(), 681, 2303, 2303).size(), 1u);
    // 2072 (risers + 1) is written below Hosiki 3.
    EXPECT_EQ(rowsWithCode(t.b.rows(), 2072, 2302, 2302).size(), 1u);

    // This second bench has no pump codes in cells 18 and 19, so no pump row and no 681 row can be
    // written.
    SectionBench u;
    u.p.KyuhaiRec.CkKyusui = true;
    u.p.KyuhaiRec.Hosiki = 0;
    u.p.KyuhaiRec.PumpSiyo = "P";
    KikaiJimKyusui(u.run);
    EXPECT_TRUE(rowsWithCode(u.b.rows(), 681, 2303, 2303).empty());
    // Without any garden-tap length the lump sum and the 670 row are left out.
    EXPECT_TRUE(rowsWithCode(u.b.rows(), 710, 2302, 2302).empty());
    // The 710 lump-sum row and the 670 row both depend on the garden-tap length in SuryoKyusui1
    // cell 0, which is left at zero here.
    EXPECT_TRUE(rowsWithCode(u.b.rows(), 670, 2302, 2302).empty());
}

// ---- hot water ---------------------------------------------------------------------------------

TEST(KikaiJimKyuto, HeatersPricedByTheirOwnLabourRowsPipesByTheSection) {
    // Hot water needs CkKyuto and a set switch cell. The next test shows that a heater count alone
    // writes nothing.
    SectionBench t;
    t.p.KyuhaiRec.CkKyuto = true;
    t.S(SuryoKyuto1, 19) = 1;   // switch
    t.S(SuryoKyuto1, 0) = 1;    // 9051
    t.S(SuryoKyuto1, 3) = 2;    // 9012
    t.S(SuryoKyuto2, 11) = 10;  // 1071
    // Catalogue heaters carry their own labour: 0.5 a set. 9051 x 1 and 9012 x 2 give 1.5
    // man-days. That becomes the 681 row of 30000, and it is left out of the 660 row.
    KikaiJimKyuto(t.run);

    // The pipe row 1071 is 10 x 800 = 8000 with 10 x 0.125 = 1.25 man-days. Priced at 20000, those
    // give the 660 row's 25000.
    expectRows(
        t.b.rows(), 2401, 2407,
        {plain(240, 2401),
         plain(0, 2402),
         {9051, 2402, 1, 40000, 0.5},
         {9012, 2402, 2, 80000, 1.0},
         {681, 2403, 1, 30000, 1.5},  // Ceil10(20000 x 1.5); no 681 for the empty second group
         plain(0, 2402),
         {1071, 2402, 10, 8000, 1.25},
         {1078, 2402, 1, 1000, kNone},
         {1079, 2402, 1, 1000, kNone},
         {650, 2402, 1, 1000, kNone},  // base 10000 (pipes only): 300 counts as 0
         plain(0, 2402),
         {710, 2402, 1, 8000, kNone},
         {660, 2405, 1, 25000, 1.25},  // the pipes' man-days only
         plain(690, 2402),
         plain(730, 2402),
         plain(740, 2402),
         plain(760, 2402),
         plain(770, 2402),
         plain(0, 2406),
         plain(240, 2407)});
    // A catalogue row has 13 cells. Cell 6 holds the unit, here the heater's "台".
    const UchiRow& heater = *rowsWithCode(t.b.rows(), 9051, 2402, 2402)[0];
    EXPECT_EQ(heater.size(), 13u);
    EXPECT_EQ(heater[6].toString(), "台");
    expectTotalsAreSums(t.b.rows());
}

// The switch is on and cell 0 holds 3, but neither switch cell 19 nor 20 is set. No row is written
// and OhMokuNo stays 0.
TEST(KikaiJimKyuto, NoHeaterCountsNoSectionAndAFailedLumpSumPriceCountsZero) {
    SectionBench t;
    t.p.KyuhaiRec.CkKyuto = true;
    t.S(SuryoKyuto1, 0) = 3;
    KikaiJimKyuto(t.run);
    EXPECT_TRUE(t.b.rows().empty());
    EXPECT_EQ(t.b.OhMokuNo, 0);

    SectionBench u;
    // This builder's master is built so that the look-up of 5351 fails, as the failure list
    // checked at the end shows. It is given the sample prices before the run.
    u.b = UchiBuilder(Discipline::Mechanical, anyMaster({5351}), anyCatalogue());
    u.b.prices = samplePrices();
    u.p.KyuhaiRec.CkKyuto = true;
    // Cell 20 alone is enough to open the section here, with only pipe quantities and the lump-sum
    // cells set.
    u.S(SuryoKyuto1, 20) = 1;
    u.S(SuryoKyuto2, 11) = 4;
    u.S(SuryoKyuto2, 12) = 3;
    KikaiJimKyuto(u.run);
    // 5351 (missing) counts 0; 5352: 3 x 800 = 2400.
    auto lump = rowsWithCode(u.b.rows(), 710, 2402, 2402);
    ASSERT_EQ(lump.size(), 1u);
    // Only 5352 counts: its 2400 is expected as 2000. The failed 5351 adds nothing to the amount.
    EXPECT_EQ(yen(lump[0]->at(9)), 2000);
    // The failure is recorded once, in the builder's failures list, with the missing code in its
    // text.
    EXPECT_EQ(u.b.failures(), std::vector<std::string>{"材料ﾌｧｲﾙ Code= 5351 が見つかりません"});
}

// ---- sanitary fixtures
// ----------------------------------------------------------------------------

TEST(KikaiJimEisei, FixturesInTheirOrderAndAnEmptySectionStillCloses) {
    // The fixture cells are filled out of order. The expected codes come back in the section's own
    // order, 8511, 8816, 8011, 8114, not in the order the cells were set.
    SectionBench t;
    t.p.KyuhaiRec.CkEisei = true;
    t.S(SuryoEisei3, 9) = 1;   // 8114
    t.S(SuryoEisei2, 14) = 1;  // 8011
    t.S(SuryoEisei1, 1) = 2;   // 8511
    t.S(SuryoEisei3, 16) = 1;  // 8816
    KikaiJimEisei(t.run);
    EXPECT_EQ(codeAndSu(t.b.rows(), 2502, 8000, 8999),
              (std::vector<std::pair<int, int>>{{8511, 2}, {8816, 1}, {8011, 1}, {8114, 1}}));
    auto wc = rowsWithCode(t.b.rows(), 8511, 2502, 2502);
    // The WC row's unit cell holds "組".
    EXPECT_EQ(wc[0]->at(6).toString(), "組");

    // The sanitary switch is on with every quantity zero. The section is still written in full,
    // with heading, common rows, labour row and total.
    SectionBench e;
    e.p.KyuhaiRec.CkEisei = true;
    KikaiJimEisei(e.run);
    // Each of the seven priced rows is 1000, so the total is 7000. The 660 row is 1000 even with 0
    // man-days.
    expectRows(e.b.rows(), 2501, 2507,
               {plain(250, 2501),
                plain(0, 2502),
                {651, 2502, 1, 1000, kNone},
                plain(0, 2502),
                {660, 2505, 1, 1000, 0},
                {684, 2502, 1, 1000, kNone},
                {730, 2502, 1, 1000, kNone},
                {740, 2502, 1, 1000, kNone},
                {760, 2502, 1, 1000, kNone},
                {770, 2502, 1, 1000, kNone},
                plain(0, 2506),
                {250, 2507, 1, 7000, kNone}});
}

// ---- drainage -----------------------------------------------------------------------------------

TEST(KikaiJimHaisui, DrainPipeCodesByMaterial) {
    // dzai is the drain material set on KyuhaiRec.DZai, and rows is the expected code and su list
    // under 2802 within codes 1100..1399.
    struct Case {
        int dzai;
        std::vector<std::pair<int, int>> rows;
    };
    const Case cases[] = {
        {0, {{1363, 10}, {1363, 4}, {1369, 5}, {1369, 6}, {1371, 1}, {1372, 1}}},
        {2, {{1143, 10}, {1144, 4}, {1150, 5}, {1150, 6}, {1151, 1}, {1152, 1}}},
    };
    // Each material gets a fresh bench, so the expected lists do not mix.
    for (const Case& c : cases) {
        SectionBench t;
        t.p.KyuhaiRec.CkHaisui = true;
        t.p.KyuhaiRec.DZai = c.dzai;
        // These four drain lengths add up to 10 + 4 + 5 + 6 = 25. That sum is the base of the
        // derived pair, whose second code follows the first (1371/1372 or 1151/1152).
        t.S(SuryoHaisui1, 0) = 10;
        t.S(SuryoHaisui1, 1) = 4;
        t.S(SuryoHaisui1, 7) = 5;
        t.S(SuryoHaisui1, 8) = 6;
        KikaiJimHaisui(t.run);
        EXPECT_EQ(codeAndSu(t.b.rows(), 2802, 1100, 1399), c.rows) << c.dzai;
        // Derived pair on all four drain rows: 25 x 800 x 0.125.
        auto d = rowsWithCode(t.b.rows(), c.dzai == 0 ? 1371 : 1151, 2802, 2802);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(yen(d[0]->at(9)), 2500);
        // Drainage reports the single progress step 40.
        EXPECT_EQ(t.progress, (std::vector<int>{40})) << c.dzai;
    }
}

TEST(KikaiJimHaisui, PumpManDaysArePricedOnceAndOutdoorBasinsAreSplit) {
    SectionBench t;
    TKyuhai& k = t.p.KyuhaiRec;
    k.CkHaisui = true;
    // The outdoor basin counts 25 and 6 are split across 2141..2143 and 2151..2152, as the
    // expected list at the end shows.
    k.OsMas = 25;
    k.UsMas = 6;
    // Both lengths are zero, which is why no 670 row is expected under 2702.
    k.OsNaga = 0;
    k.UsNaga = 0;
    t.S(SuryoHaisui2, 19) = 2;  // 3211
    t.S(SuryoHaisui1, 17) = 4;  // 1391
    t.S(SuryoHaisui3, 20) = 1;  // lump sum 5358
    KikaiJimHaisui(t.run);
    // The pump 3211 x 2 carries 0.25 man-days, priced once in its 681 row (5000). The 660 row
    // counts only 1391's 4 x 0.125 = 0.5, so 0.5 x 20000 = 10000.
    expectRows(t.b.rows(), 2801, 2807,
               {plain(280, 2801),
                plain(0, 2802),
                {3211, 2802, 2, 1600, 0.25},
                {681, 2803, 1, 5000, 0.25},
                {1391, 2802, 4, 3200, 0.5},
                plain(650, 2802),
                plain(0, 2802),
                {710, 2802, 1, 1000, kNone},
                {660, 2805, 1, 10000, 0.5},  // 1391 only: the pump is priced by its 681 row
                plain(690, 2802),
                plain(730, 2802),
                plain(740, 2802),
                plain(760, 2802),
                plain(770, 2802),
                plain(0, 2806),
                plain(280, 2807)});
    EXPECT_EQ(
        codeAndSu(t.b.rows(), 2702, 2141, 2153),
        (std::vector<std::pair<int, int>>{{2141, 15}, {2142, 8}, {2143, 2}, {2151, 5}, {2152, 1}}));
    EXPECT_TRUE(rowsWithCode(t.b.rows(), 670, 2702, 2702).empty());
    expectTotalsAreSums(t.b.rows());
}

// ---- gas
// -----------------------------------------------------------------------------------------

TEST(KikaiJimGas, TheSleeveAndFlexibleGroupsAreLeftOut) {
    // GasRyo 20 is above the section's edge (see the next test), so KikaiGas writes the section.
    SectionBench t;
    t.p.KyuhaiRec.CkGas = true;
    t.p.KyuhaiRec.GasRyo = 20;
    t.S(SuryoGas1, 1) = 10;  // 1141
    t.S(SuryoGas2, 1) = 1;   // 2341
    // Cells 16 to 19 of SuryoGas3 hold quantities, yet no row for them is expected. The sleeve and
    // flexible groups are left out.
    for (int c = 16; c <= 19; ++c) t.S(SuryoGas3, c) = 5;
    KikaiGas(t.run, false);
    const auto got = codeAndSu(t.b.rows(), 2902, 1000, 2399);
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{1141, 10}, {1151, 1}, {1152, 1}, {2341, 1}}));
    auto d = rowsWithCode(t.b.rows(), 1151, 2902, 2902);
    // The derived pair is based on 1141 alone: 10 x 800 = 8000, and 8000 x 0.125 = 1000. Row 2341
    // adds nothing to it.
    EXPECT_EQ(yen(d[0]->at(9)), 1000);  // 8000 x 0.125: the 1141 group only
    EXPECT_EQ(rowsWithCode(t.b.rows(), 662, 2904, 2904).size(), 1u);
}

// The office section's switch at its edge and the service item by the service bore and the gas
// kind: city gas from 80A (g 5), LPG from 50A (g 4), 2306 for 200A and above.
TEST(KikaiJimGas, SwitchAndServiceItemByBoreAndKind) {
    // Each case sets the switch, the gas amount, the gas kind and the service bore g, and names
    // the expected service code.
    struct Case {
        bool ckGas;
        int gasRyo, gasSyu, g, code;  // code 0: no service item; -1: no section
    };
    // The switch off means no section, even at 5000. With the switch on, GasRyo 10 gives no
    // section and 11 does. Kind 1 gets 2302 at g 4, where kind 0 gets none. From g 5 both kinds
    // get 2303, rising by one per g to 2305 at g 7, and 2306 from g 8.
    const Case cases[] = {
        {false, 5000, 0, 8, -1}, {true, 10, 1, 8, -1},   {true, 11, 0, 3, 0},
        {true, 11, 1, 3, 0},     {true, 11, 0, 4, 0},    {true, 11, 1, 4, 2302},
        {true, 11, 0, 5, 2303},  {true, 11, 1, 5, 2303}, {true, 11, 0, 6, 2304},
        {true, 11, 1, 6, 2304},  {true, 11, 0, 7, 2305}, {true, 11, 1, 7, 2305},
        {true, 11, 0, 8, 2306},  {true, 11, 1, 9, 2306},
    };
    for (const Case& c : cases) {
        SectionBench t;
        t.p.KyuhaiRec.CkGas = c.ckGas;
        t.p.KyuhaiRec.GasRyo = c.gasRyo;
        t.p.KyuhaiRec.GasSyu = c.gasSyu;
        t.p.KyuhaiRec.GHikiKei = c.g;
        // Code 1201 x 4 brings its derived pair 1211/1212, each at su 1, into every written case.
        t.S(SuryoGas1, 11) = 4;  // 1201
        KikaiGas(t.run, false);
        const std::string where = std::to_string(c.gasRyo) + " kcal/h, kind " +
                                  std::to_string(c.gasSyu) + ", g " + std::to_string(c.g);
        if (c.code < 0) {
            EXPECT_TRUE(t.b.rows().empty()) << where;
            EXPECT_EQ(t.b.OhMokuNo, 0) << where;
            continue;
        }
        // A written gas section is counted once in OhMokuNo.
        EXPECT_EQ(t.b.OhMokuNo, 1) << where;
        std::vector<std::pair<int, int>> expected{{1201, 4}, {1211, 1}, {1212, 1}};
        if (c.code > 0) expected.push_back({c.code, 1});
        EXPECT_EQ(codeAndSu(t.b.rows(), 2902, 1000, 2399), expected) << where;
    }
}

// ---- air conditioning ------------------------------------------------------------------------

TEST(KikaiJimReidanbo, CataloguePairsDrainRowsAndTheirLumpSum) {
    SectionBench t;
    t.p.KyuhaiRec.DZai = 1;
    // UchiParam 593 is raised to 2.0 before the run. The check after the run shows that the
    // section sets it back to 1.0.
    t.b.prices.UchiParam[593] = 2.0L;  // set back to 1.0 by the section
    // Cell 18 of SuryoKucho2 is the switch. The off bench in the next test leaves it unset and
    // gets no rows.
    t.S(SuryoKucho2, 18) = 1;          // switch
    t.S(SuryoKucho1, 0) = 1;           // 9410
    t.S(SuryoKucho1, 2) = 2;           // 9430
    // With DZai 1, drain rows one and three become 1142 x 1 and 1146 x 10. Their 800 + 8000 = 8800
    // gives the 1100 pair rows (8800 x 0.125).
    t.S(SuryoKucho1, 17) = 1;          // first drain row
    t.S(SuryoKucho1, 19) = 10;         // third drain row
    t.S(SuryoKucho3, 5) = 2;           // 1455
    // The heaters' 0.5 + 1.0 man-days give the 681 row of 30000. The pipes' 0.125 + 1.25 = 1.375
    // give 27500 in the 660 row, expected as 28000.
    KikaiJimReidanbo(t.run);

    expectRows(t.b.rows(), 4101, 4107,
               {plain(410, 4101),
                plain(0, 4102),
                {9410, 4102, 1, 40000, 0.5},
                plain(9411, 4102),
                plain(0, 4102),
                {9430, 4102, 2, 80000, 1.0},
                plain(9431, 4102),
                plain(0, 4102),
                {681, 4103, 1, 30000, 1.5},
                plain(0, 4102),
                {1142, 4102, 1, 800, 0.125},
                {1146, 4102, 10, 8000, 1.25},
                {1151, 4102, 1, 1100, kNone},
                {1152, 4102, 1, 1100, kNone},  // base 8800
                {1455, 4102, 2, 1600, kNone},
                // Base 131000 (not 681, not 1455) x 0.02 = 3000; section 162600 lifted to 163000.
                {651, 4102, 1, 3400, kNone},
                plain(0, 4102),
                {710, 4102, 1, 8000, kNone},   // 800 x (Ceil(0.9) + Ceil(9.0)) = 800 x 10
                {660, 4105, 1, 28000, 1.375},  // 27,500: to the even thousand
                plain(690, 4102),
                plain(730, 4102),
                plain(740, 4102),
                plain(760, 4102),
                plain(770, 4102),
                plain(0, 4106),
                plain(410, 4107)});
    // Each catalogue row is followed by a text row one code up (9411 after 9410). It holds only
    // the C and S texts in cells 4 and 5, with cells 6 to 11 left null.
    const UchiRow& text = *rowsWithCode(t.b.rows(), 9411, 4102, 4102)[0];
    ASSERT_EQ(text.size(), 13u);
    EXPECT_EQ(text[4].toString(), "C9411");
    EXPECT_EQ(text[5].toString(), "S9411");
    for (int f = 6; f <= 11; ++f) EXPECT_TRUE(text[static_cast<size_t>(f)].isNull()) << f;
    EXPECT_EQ(t.b.prices.param(593), 1.0L);
    expectTotalsAreSums(t.b.rows());
}

TEST(KikaiJimReidanbo, FireResistantDrainPipeHasItsOwnCodesAndNoLumpSum) {
    SectionBench t;
    // With DZai 0, the drain rows take the fire-resistant codes 1301, 1303 and 1365. Their derived
    // pair is 1371/1372, and no 710 lump-sum row is written.
    t.p.KyuhaiRec.DZai = 0;
    t.S(SuryoKucho2, 18) = 1;
    t.S(SuryoKucho1, 17) = 1;
    t.S(SuryoKucho1, 18) = 2;
    t.S(SuryoKucho1, 19) = 3;
    KikaiJimReidanbo(t.run);
    EXPECT_EQ(
        codeAndSu(t.b.rows(), 4102, 1100, 1399),
        (std::vector<std::pair<int, int>>{{1301, 1}, {1303, 2}, {1365, 3}, {1371, 1}, {1372, 1}}));
    EXPECT_TRUE(rowsWithCode(t.b.rows(), 710, 4102, 4102).empty());
    // No catalogue counts: no 681 row.
    EXPECT_TRUE(rowsWithCode(t.b.rows(), 681, 4103, 4103).empty());

    // Here the quantity is set but the switch cell is not, so the air-conditioning section writes
    // nothing.
    SectionBench off;
    off.S(SuryoKucho1, 0) = 3;
    KikaiJimReidanbo(off.run);
    EXPECT_TRUE(off.b.rows().empty());
}

TEST(KikaiJimKanki, FansRangeHoodsDuctsAndTheInsulationLumpSum) {
    SectionBench t;
    // Cell 20 of SuryoKucho2 is the ventilation switch.
    t.S(SuryoKucho2, 20) = 1;  // switch
    t.S(SuryoKucho2, 16) = 1;  // 9862
    t.S(SuryoKucho2, 0) = 1;   // 9811
    t.S(SuryoKucho1, 12) = 1;  // 9211
    t.S(SuryoKucho2, 3) = 7;   // read by no row
    // The range hood 9205 x 2 is written with amount 0 and 0.4 man-days. Its remark cell 12 holds
    // the text checked below.
    t.S(SuryoKucho1, 10) = 2;  // 9205
    t.S(SuryoKucho4, 0) = 8;   // 5151
    t.S(SuryoKucho5, 1) = 1;   // 5182
    t.S(SuryoKucho4, 10) = 2;  // 5401
    // The 660 row's 1.525 is 0.4 + 1.0 + 0.125 from 9205, 5151 (8 x 0.125) and 5182. The three
    // catalogue fans' 0.5 each make the 681 row's 1.5. The 5401 lump sum of 2 x 800 = 1600 is
    // expected as 2000.
    KikaiJimKanki(t.run);
    expectRows(t.b.rows(), 4201, 4207,
               {plain(420, 4201),
                plain(0, 4202),
                {9811, 4202, 1, 40000, 0.5},
                {9862, 4202, 1, 40000, 0.5},
                {9211, 4202, 1, 40000, 0.5},
                {681, 4203, 1, 30000, 1.5},
                plain(0, 4202),
                {9205, 4202, 2, 0, 0.4},
                {5151, 4202, 8, 6400, 1.0},
                {5161, 4202, 1, 800, kNone},
                {5162, 4202, 1, 800, kNone},
                {5182, 4202, 1, 800, 0.125},
                plain(651, 4202),
                plain(0, 4202),
                {711, 4202, 1, 2000, kNone},  // 2 x 800 = 1600
                {660, 4205, 1, kNone, 1.525},
                plain(690, 4202),
                plain(730, 4202),
                plain(740, 4202),
                plain(760, 4202),
                plain(770, 4202),
                plain(0, 4206),
                plain(420, 4207)});
    const UchiRow& hood = *rowsWithCode(t.b.rows(), 9205, 4202, 4202)[0];
    EXPECT_EQ(hood[12].toString(), "(建築工事)");
    // No page fill follows the last section.
    EXPECT_EQ(rowKno(t.b.rows().back()), 4207);
    expectTotalsAreSums(t.b.rows());
}
