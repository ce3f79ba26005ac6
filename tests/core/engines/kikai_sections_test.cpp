// Sections of the housing mechanical run: water supply and service connection, hot water and
// sanitary fixtures, each written on a hand-made quantities table.
#include <gtest/gtest.h>

#include "core/engines/kikai_shared.h"
#include "tests/core/engines/kikai_test_support.h"

using namespace ravelo;
using namespace ravelo::test;

namespace {

using CK = std::vector<std::pair<int, int>>;

void setPumpTankProject(SectionBench& t, int hosiki) {
    TKyuhai& k = t.p.KyuhaiRec;
    k.CkKyusui = true;
    k.Hosiki = hosiki;
    k.Jusui = 1;
    k.JusuiRyo = 20;
    k.Koka = 1;
    k.KokaRyo = 30;
    k.PumpSiyo = "40φ";
    k.PumpSu = 1;
    k.KyusuiKeito = 0;
    k.HikiKei = 1;
    k.HikiNaga = 12;
    t.p.outline.Label_ko = "20";
    t.S(SuryoKyusui2, 13) = 3321;
    t.S(SuryoKyusui2, 14) = 3421;
    t.S(SuryoKyusui2, 15) = 3565;
    t.S(SuryoKyusui2, 16) = 3625;
    t.S(SuryoKyusui2, 18) = 3131;
    t.S(SuryoKyusui2, 19) = 3199;
    t.S(SuryoKyusui1, 1) = 10;
    t.S(SuryoKyusui1, 4) = 40;
    t.S(SuryoKyusui1, 11) = 21;
    t.S(SuryoKyusui1, 17) = 3;
    t.S(SuryoKyusui2, 0) = 2;
    t.S(SuryoKyusui2, 4) = 2;
    t.S(SuryoKyusui2, 10) = 6;
    t.S(SuryoKyusui2, 11) = 10;
    t.S(SuryoKyusui2, 12) = 15;
    t.S(SuryoKyusui4, 1) = 9;
}

}  // namespace

TEST(KikaiKyusui, ElevatedTankCommonPartRowByRow) {
    SectionBench t;
    setPumpTankProject(t, 3);
    KikaiKyusui(t.run);
    const auto& rows = t.b.rows();

    const CK common = {{230, 2301},  {0, 2302},    {3321, 2302}, {3421, 2302}, {3565, 2302},
                       {3625, 2302}, {3131, 2302}, {681, 2303},  {0, 2302},    {1101, 2302},
                       {1104, 2302}, {1111, 2302}, {1112, 2302}, {1304, 2302}, {1306, 2302},
                       {1307, 2302}, {1321, 2302}, {1322, 2302}, {2001, 2302}, {2007, 2302},
                       {2021, 2302}, {2071, 2302}, {2072, 2302}, {2123, 2302}, {2258, 2302},
                       {2112, 2302}, {650, 2302},  {0, 2302},    {710, 2302},  {660, 2305},
                       {690, 2302},  {730, 2302},  {740, 2302},  {0, 2302},    {0, 2302}};
    const CK dwelling = {{650, 2302}, {0, 2302},   {660, 2305}, {690, 2302},
                         {730, 2302}, {740, 2302}, {760, 2302}, {770, 2302},
                         {0, 2306},   {0, 2306},   {230, 2307}};
    CK expected = common;
    expected.insert(expected.end(), dwelling.begin(), dwelling.end());
    CK got = codesOf(rows, 2300, 2309);
    got.resize(expected.size());
    EXPECT_EQ(got, expected);
    EXPECT_EQ(rows[1][4].toString(), "(共用部)");
    EXPECT_EQ(rows[34][4].toString(), "(住戸部)");

    // The pump twice PumpSu; its fitting labour at NinTan660 x man-days, not rounded.
    EXPECT_EQ(yen(rowsWithCode(rows, 3131, 2302, 2302)[0]->at(7)), 2);
    const UchiRow& sub = *rowsWithCode(rows, 681, 2303, 2303)[0];
    EXPECT_EQ(sub.size(), 12u);
    EXPECT_EQ(num(sub[9]), 5000.0);  // 20000 x 2 x 0.125
    EXPECT_DOUBLE_EQ(sub[11].toFloat(), 0.25);
    // Lent meters: dwellings, no price, labour counted.
    const UchiRow& lent = *rowsWithCode(rows, 2258, 2302, 2302)[0];
    ASSERT_EQ(lent.size(), 13u);
    EXPECT_EQ(yen(lent[7]), 20);
    EXPECT_TRUE(lent[8].isNull());
    EXPECT_TRUE(lent[9].isNull());
    EXPECT_EQ(lent[12].toString(), "（貸与品）");
    // Lump sum 710 of the price items 5351..5359: Round(1000 x 0.8) x 9 = 7200.
    EXPECT_EQ(yen(rowsWithCode(rows, 710, 2302, 2302)[0]->at(9)), 7000);
    // Quantities through the length factor.
    t.b.prices.UchiParam[593] = 1.2;
    EXPECT_EQ(t.b.len(40).roundToInt(), 48);

    expectTotalsAreSums(rows);
    EXPECT_EQ(t.progress, (std::vector<int>{10, 20}));
    EXPECT_TRUE(t.b.failures().empty());
    // Both sections run under one switch; 220 follows 230.
    EXPECT_EQ(rowsWithCode(rows, 220, 2201, 2201).size(), 1u);
    EXPECT_EQ(rowsWithCode(rows, 220, 2207, 2207).size(), 1u);
}

// The mains start an item group of their own: their derived rows are priced on the mains alone,
// not on the garden-tap pipe before them. Every item is 1000 x 0.8 = 800 a unit, derived rows
// 0.125 of the group: the garden-tap pipe of 20 m is 16,000 (derived 2,000 each); the mains of
// 10 + 40 m are 40,000 (derived 5,000 each; 7,000 if the garden-tap pipe were counted in). The
// riser row counts the risers: index 2 is three.
TEST(KikaiKyusui, MainsStartTheirOwnItemGroupAndTheRisersAreCounted) {
    SectionBench t;
    setPumpTankProject(t, 0);
    t.p.KyuhaiRec.KyusuiKeito = 2;
    t.S(SuryoKyusui1, 0) = 20;
    KikaiKyusui(t.run);
    const auto& rows = t.b.rows();
    auto kin = [&](int code) {
        const auto found = rowsWithCode(rows, code, 2302, 2302);
        return found.empty() ? -1 : yen(found[0]->at(9));
    };
    EXPECT_EQ(kin(1121), 16000);
    EXPECT_EQ(kin(1131), 2000);
    EXPECT_EQ(kin(1101) + kin(1104), 40000);
    EXPECT_EQ(kin(1111), 5000);
    EXPECT_EQ(kin(1112), 5000);
    const auto risers = rowsWithCode(rows, 2072, 2302, 2302);
    ASSERT_EQ(risers.size(), 1u);
    EXPECT_EQ(yen(risers[0]->at(7)), 3);
    EXPECT_EQ(kin(2072), 2400);
}

TEST(KikaiKyusui, PumpRowsByMethod) {
    struct Case {
        int hosiki;
        bool tanks1, tanks2, pump, companion;
    };
    for (const Case c : {Case{0, false, false, false, false}, Case{1, false, false, true, false},
                         Case{2, true, false, true, true}, Case{3, true, true, true, false}}) {
        SectionBench t;
        setPumpTankProject(t, c.hosiki);
        KikaiKyusui(t.run);
        const auto& rows = t.b.rows();
        auto has = [&](int code) { return !rowsWithCode(rows, code, 2302, 2303).empty(); };
        EXPECT_EQ(has(3321) && has(3421), c.tanks1) << c.hosiki;
        EXPECT_EQ(has(3565) && has(3625), c.tanks2) << c.hosiki;
        EXPECT_EQ(has(3131), c.pump) << c.hosiki;
        EXPECT_EQ(has(681), c.pump) << c.hosiki;
        EXPECT_EQ(has(3199), c.companion) << c.hosiki;
    }
    // No pump chosen: no pump rows at all.
    SectionBench t;
    setPumpTankProject(t, 2);
    t.p.KyuhaiRec.PumpSiyo.clear();
    KikaiKyusui(t.run);
    EXPECT_TRUE(rowsWithCode(t.b.rows(), 3131, 2302, 2303).empty());
    EXPECT_TRUE(rowsWithCode(t.b.rows(), 681, 2303, 2303).empty());
}

TEST(KikaiKyusuiHiki, ItemsByServiceBore) {
    struct Case {
        int hosiki, hikiKei, jusuiRyo;
        CK items;  // the detail rows after the blank row, before the balance row
        std::vector<int> su;
    };
    const Case cases[] = {
        {2,
         1,
         8,
         {{2272, 2202},
          {2262, 2202},
          {2282, 2202},
          {1101, 2202},
          {1111, 2202},
          {1112, 2202},
          {2001, 2202},
          {2061, 2202},
          {2111, 2202},
          {2121, 2202}},
         {1, 1, 12, 18, 1, 1, 6, 1, 1, 1}},
        {2,
         4,
         8,
         {{2275, 2202},
          {2265, 2202},
          {2285, 2202},
          {1104, 2202},
          {1101, 2202},
          {1111, 2202},
          {1112, 2202},
          {2004, 2202},
          {2001, 2202},
          {2063, 2202},
          {2111, 2202},
          {2123, 2202}},
         {1, 1, 12, 9, 9, 1, 1, 3, 3, 1, 1, 1}},
        {0, 4, 8, {{2275, 2202}, {2265, 2202}, {2285, 2202}}, {1, 1, 12}},
        {2,
         12,
         8,  // outside the list: the "else" codes
         {{2279, 2202},
          {2269, 2202},
          {2289, 2202},
          {1109, 2202},
          {1101, 2202},
          {1111, 2202},
          {1112, 2202},
          {2009, 2202},
          {2001, 2202},
          {2068, 2202},
          {2111, 2202},
          {2129, 2202}},
         {1, 1, 12, 9, 9, 1, 1, 3, 3, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SectionBench t;
        setPumpTankProject(t, c.hosiki);
        t.p.KyuhaiRec.HikiKei = c.hikiKei;
        t.p.KyuhaiRec.JusuiRyo = c.jusuiRyo;
        KikaiKyusui(t.run);
        const auto& rows = t.b.rows();
        CK got = codesOf(rows, 2200, 2209);
        ASSERT_GE(got.size(), c.items.size() + 2);
        EXPECT_EQ(got[0], std::make_pair(220, 2201));
        EXPECT_EQ(got[1], std::make_pair(0, 2202));
        EXPECT_EQ(CK(got.begin() + 2, got.begin() + 2 + static_cast<long>(c.items.size())), c.items)
            << c.hikiKei;
        const CK closing = {{650, 2202}, {0, 2202},   {660, 2205}, {730, 2202}, {750, 2202},
                            {740, 2202}, {760, 2202}, {770, 2202}, {0, 2206},   {220, 2207}};
        EXPECT_EQ(CK(got.begin() + 2 + static_cast<long>(c.items.size()),
                     got.begin() + 2 + static_cast<long>(c.items.size() + closing.size())),
                  closing);
        // Quantities of the item rows.
        std::vector<int> su;
        int idx = 0;
        for (const auto& r : rows)
            if (rowKno(r) == 2202 && rowCode(r) != 0 && idx < static_cast<int>(c.items.size())) {
                su.push_back(static_cast<int>(yen(r[7])));
                ++idx;
            }
        EXPECT_EQ(su, c.su) << c.hikiKei;
        // 750 never below 35000.
        EXPECT_GE(yen(rowsWithCode(rows, 750, 2202, 2202)[0]->at(9)), 35000);
        expectTotalsAreSums(rows);
    }
}

TEST(KikaiKyusui, SwitchOffWritesNothing) {
    SectionBench t;
    setPumpTankProject(t, 2);
    t.p.KyuhaiRec.CkKyusui = false;
    KikaiKyusui(t.run);
    EXPECT_TRUE(t.b.rows().empty());
    EXPECT_EQ(t.b.OhMokuNo, 0);
    EXPECT_TRUE(t.progress.empty());
}

TEST(KikaiKyusui, DwellingPartAndANonNumericDwellingCount) {
    SectionBench t;
    setPumpTankProject(t, 0);
    t.p.outline.Label_ko = "--";
    t.S(SuryoKyusui3, 11) = 100;  // steel pipe in the dwellings
    t.S(SuryoKyusui3, 16) = 20;   // headers
    t.S(SuryoKyusui4, 1) = 0;     // no price items in the common part
    KikaiKyusui(t.run);
    const auto& rows = t.b.rows();
    for (int code : {2021, 2071, 2258}) {
        auto r = rowsWithCode(rows, code, 2302, 2302);
        ASSERT_EQ(r.size(), 1u) << code;
        EXPECT_EQ(yen(r[0]->at(7)), 0) << code;
    }
    // Dwelling part: 1101 (len 100), its derived rows, the header 1042, and the lump sum of the
    // steel pipe items 5351 and 5352 (800 x 100 = 80000).
    const auto after = codesOf(rows, 2302, 2305);
    const CK part = {{0, 2302},   {1101, 2302}, {1111, 2302}, {1112, 2302}, {1042, 2302},
                     {650, 2302}, {0, 2302},    {710, 2302},  {660, 2305}};
    bool found = false;
    for (std::size_t i = 0; i + part.size() <= after.size(); ++i)
        if (CK(after.begin() + static_cast<long>(i),
               after.begin() + static_cast<long>(i + part.size())) == part)
            found = true;
    EXPECT_TRUE(found);
    auto lump = rowsWithCode(rows, 710, 2302, 2302);
    ASSERT_EQ(lump.size(), 1u);
    EXPECT_EQ(yen(lump[0]->at(9)), 80000);
    // Derived row on the group: Ceil10(KinBaseA x rate) = Ceil10(80000 x 0.125).
    EXPECT_EQ(yen(rowsWithCode(rows, 1111, 2302, 2302).back()->at(9)), 10000);
    expectTotalsAreSums(rows);
}

TEST(KikaiKyuto, EquipmentGroupsAndPiping) {
    SectionBench t;
    t.p.KyuhaiRec.CkKyuto = true;
    t.S(SuryoKyuto1, 8) = 10;  // 9032
    t.S(SuryoKyuto1, 19) = 10;
    t.S(SuryoKyuto2, 11) = 60;  // 1071
    KikaiKyuto(t.run);
    const auto& rows = t.b.rows();
    const CK expected = {{240, 2401},  {0, 2402},    {9032, 2402}, {681, 2403}, {0, 2402},
                         {1071, 2402}, {1078, 2402}, {1079, 2402}, {650, 2402}, {0, 2402},
                         {710, 2402},  {660, 2405},  {690, 2402},  {730, 2402}, {740, 2402},
                         {760, 2402},  {770, 2402},  {0, 2406},    {240, 2407}};
    CK got = codesOf(rows, 2400, 2409);
    got.resize(expected.size());
    EXPECT_EQ(got, expected);  // the second group, all 0, writes no 681 row

    const UchiRow& heater = rows[2];
    EXPECT_EQ(heater[6].toString(), "台");
    EXPECT_EQ(yen(heater[8]), 40000);  // 50000 x 0.8
    EXPECT_EQ(yen(heater[9]), 400000);
    // 681: Ceil10(20000 x 5 man-days).
    EXPECT_EQ(yen(rows[3][9]), 100000);
    EXPECT_DOUBLE_EQ(rows[3][11].toFloat(), 5.0);
    // The balance row works on the piping only (48000 + 2 x 6000 = 60000: a 2000 share), not on
    // the equipment; the section stands at 560000, a whole thousand, so 1000 more.
    EXPECT_EQ(yen(rowsWithCode(rows, 650, 2402, 2402)[0]->at(9)), 3000);
    expectTotalsAreSums(rows);
}

TEST(KikaiKyuto, RunsOnlyWithCountsAndMissingCatalogueItems) {
    SectionBench t;
    t.p.KyuhaiRec.CkKyuto = true;
    KikaiKyuto(t.run);
    EXPECT_TRUE(t.b.rows().empty());  // both group totals 0

    SectionBench m;
    m.b =
        UchiBuilder(Discipline::Mechanical, anyMaster(), [](std::int32_t) { return std::nullopt; });
    m.b.prices = samplePrices();
    m.p.KyuhaiRec.CkKyuto = true;
    m.S(SuryoKyusui4, 16) = 4;  // 9042
    m.S(SuryoKyuto1, 20) = 4;
    KikaiKyuto(m.run);
    const auto& rows = m.b.rows();
    auto r = rowsWithCode(rows, 9042, 2402, 2402);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(yen(r[0]->at(7)), 4);
    EXPECT_EQ(yen(r[0]->at(9)), 0);
    EXPECT_TRUE(rowsWithCode(rows, 681, 2403, 2403).empty());  // no man-days
    ASSERT_EQ(m.b.failures().size(), 1u);
    EXPECT_EQ(m.b.failures()[0], "Ga_Kikai.cds ﾌｧｲﾙ Code= 9042 が見つかりません");
}

TEST(KikaiEisei, DwellingPartAlwaysAndCommonPartWithTaps) {
    SectionBench t;
    t.p.KyuhaiRec.CkEisei = true;
    t.S(SuryoEisei2, 0) = 10;  // 7505 bath taps, by the building works
    KikaiEisei(t.run);
    const auto& rows = t.b.rows();
    const CK expected = {{250, 2501}, {0, 2502},   {0, 2502},   {7505, 2502}, {651, 2502},
                         {0, 2502},   {660, 2505}, {684, 2502}, {730, 2502},  {740, 2502},
                         {760, 2502}, {770, 2502}, {0, 2506},   {250, 2507}};
    CK got = codesOf(rows, 2500, 2509);
    got.resize(expected.size());
    EXPECT_EQ(got, expected);
    EXPECT_EQ(rows[2][4].toString(), "(住戸部)");
    const UchiRow& named = rows[3];
    ASSERT_EQ(named.size(), 13u);
    EXPECT_EQ(named[4].toString(), "ＵＢ水栓");
    EXPECT_EQ(named[6].toString(), "組");
    EXPECT_EQ(yen(named[7]), 10);
    EXPECT_EQ(yen(named[9]), 0);
    EXPECT_DOUBLE_EQ(named[11].toFloat(), 2.0);
    EXPECT_EQ(named[12].toString(), "(建築工事)");
    // Labour on 2 man-days: Round1000(40000) = 40000; 684 on it: Round1000(4000).
    EXPECT_EQ(yen(rows[6][9]), 40000);
    EXPECT_EQ(yen(rows[7][9]), 4000);
    expectTotalsAreSums(rows);

    // Garden taps open a common part with its own labour row; fixtures at class 33 whatever the
    // class before.
    SectionBench c;
    c.p.KyuhaiRec.CkEisei = true;
    c.b.prices.KakeritsuTbl[33] = 0.5;
    c.b.setClass(12);
    c.S(SuryoEisei3, 7) = 2;   // 8112
    c.S(SuryoEisei1, 3) = 30;  // 7113
    c.S(SuryoEisei3, 4) = 30;  // 7314
    c.S(SuryoEisei2, 3) = 30;  // 7513
    KikaiEisei(c.run);
    const auto& crows = c.b.rows();
    const CK head = {{250, 2501},  {0, 2502},    {8112, 2502}, {650, 2502}, {0, 2502},
                     {660, 2505},  {730, 2502},  {740, 2502},  {0, 2502},   {0, 2502},
                     {7113, 2502}, {7314, 2502}, {7513, 2502}, {651, 2502}};
    CK cgot = codesOf(crows, 2500, 2509);
    cgot.resize(head.size());
    EXPECT_EQ(cgot, head);
    EXPECT_EQ(crows[1][4].toString(), "(共用部)");
    EXPECT_EQ(yen(crows[2][8]), 25000);
    EXPECT_EQ(codesOf(crows, 2505, 2505).size(), 2u);
    expectTotalsAreSums(crows);
}

// The fitting labour of the heaters is rounded up to 10 yen from the man-days price as the
// air-conditioning sets' labour is: 0.01 man-days at 15000 yen are 150 yen, not 160.
TEST(KikaiKyuto, EquipmentLabourRoundsUpTo10YenLikeTheOtherCatalogueLabour) {
    struct Case {
        double bu;
        std::int64_t amount;
    };
    for (const Case c : {Case{1.003, 15050}, Case{0.01, 150}}) {
        SectionBench t;
        t.p.NinTan660 = 15000;
        const double bu = c.bu;
        t.b = UchiBuilder(Discipline::Mechanical, anyMaster(), [bu](std::int32_t code) {
            auto r = anyCatalogue()(code);
            r->bu = bu;
            return r;
        });
        t.b.prices = samplePrices();
        t.p.KyuhaiRec.CkKyuto = true;
        t.S(SuryoKyuto1, 2) = 1;  // 9011
        t.S(SuryoKyuto1, 19) = 1;
        KikaiKyuto(t.run);
        auto sub = rowsWithCode(t.b.rows(), 681, 2403, 2403);
        ASSERT_EQ(sub.size(), 1u) << c.bu;
        EXPECT_EQ(yen(sub[0]->at(9)), c.amount) << c.bu;
        EXPECT_DOUBLE_EQ(sub[0]->at(11).toFloat(), c.bu);
    }
}

// The longest man-day sums a section makes settle at their figure: 350 catalogue sets of 0.1
// man-days add up to 35.00000000000023 in double precision, which at 22,000 yen is
// 770,000.000000005 yen; their fitting labour (681) is 770,000, not 770,010.
TEST(KikaiShared, FittingLabourOfALongManDaySum) {
    SectionBench t;
    t.p.NinTan660 = 22000;
    t.b = UchiBuilder(Discipline::Mechanical, anyMaster(), [](std::int32_t code) {
        auto r = anyCatalogue()(code);
        r->bu = 0.1;
        return r;
    });
    t.b.prices = samplePrices();
    t.b.knoBase = 2400;
    t.b.kno = 2402;
    for (int i = 0; i < 350; ++i) kikai_shared::catalogueSet(t.b, 9011, 1);
    ASSERT_GT(22000.0L * t.b.NinSub, 770000.0L);  // the noise of the sum
    kikai_shared::catalogueLabour(t.run);
    const UchiRow& labour = t.b.rows().back();
    EXPECT_EQ(rowCode(labour), 681);
    EXPECT_EQ(yen(labour[9]), 770000);
    // Taken up to thousands (the electrical equipment labour's rule) it stays 770,000 too.
    EXPECT_EQ(Ceil1000(22000.0L * t.b.NinSub), 770000);
}
