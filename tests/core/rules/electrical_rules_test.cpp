/*
 * Checks the table-driven electrical rules as plain functions. These cover transformer and
 * capacitor selection by load band, the lumen method for fixtures per room, room-word lookups for
 * illuminance and fixture, office outlet rules, wattage tables by catalogue code, contract-amp
 * parsing and power-list figures. Most cases sit on both sides of a band's edge, and each failure
 * prints its input. The tr and sc helpers build the slot arrays the selectors return, with every
 * unused slot left default.
 */
#include "core/rules/electrical_rules.h"

#include <gtest/gtest.h>

using namespace ravelo;

namespace {
// Builds the four-slot transformer result from up to two slots, the rest TrSlot{}, so an
// expectation names only the slots in use. Each slot is {kind, count}, as in {8, 3}, read in the
// capacitor test as three units of one size.
TrSlots4 tr(TrSlot a, TrSlot b = {}) {
    return TrSlots4{a, b, TrSlot{}, TrSlot{}};
}
// The three-slot capacitor result, built the same way.
ScSlots3 sc(TrSlot a, TrSlot b = {}, TrSlot c = {}) {
    return ScSlots3{a, b, c};
}
}  // namespace

TEST(Transformers, SinglePhaseBandEdges) {
    struct Case {
        int L;
        TrSlots4 expect;
    };
    // Each edge is tested on both sides: 55 keeps {1, 1} and 56 gives {2, 1}, so a band includes
    // its upper figure. From 1101 the answer is a single slot of kind 5 whose count grows: 6 up to
    // 1300, 7 at 1301, 10 at 2000.
    const Case cases[] = {
        {0, tr({1, 1})},           {55, tr({1, 1})},          {56, tr({2, 1})},
        {82, tr({2, 1})},          {83, tr({3, 1})},          {105, tr({3, 1})},
        {106, tr({1, 1}, {3, 1})}, {155, tr({1, 1}, {3, 1})}, {156, tr({2, 1}, {3, 1})},
        {183, tr({3, 2})},         {210, tr({3, 2})},         {211, tr({3, 1}, {4, 1})},
        {256, tr({3, 3})},         {311, tr({3, 1}, {4, 2})}, {411, tr({4, 3})},
        {501, tr({3, 1}, {4, 3})}, {561, tr({4, 4})},         {611, tr({3, 1}, {5, 3})},
        {711, tr({4, 1}, {5, 3})}, {801, tr({4, 2}, {5, 3})}, {1100, tr({4, 3}, {5, 3})},
        {1101, tr({5, 6})},        {1300, tr({5, 6})},        {1301, tr({5, 7})},
        {2000, tr({5, 10})},
    };
    for (const auto& c : cases) EXPECT_EQ(SelTrans1(c.L), c.expect) << c.L;
}

TEST(Transformers, ThreePhaseBandEdges) {
    struct Case {
        int P;
        TrSlots4 expect;
    };
    // The three-phase bands differ from the single-phase ones from 106 upwards. {6, 5} holds from
    // 1211 through 1510, and 1511 adds a sixth unit.
    const Case cases[] = {
        {55, tr({1, 1})},           {56, tr({2, 1})},   {105, tr({3, 1})},
        {106, tr({4, 1})},          {156, tr({5, 1})},  {183, tr({5, 1})},
        {210, tr({5, 1})},          {211, tr({6, 1})},  {311, tr({3, 1}, {6, 1})},
        {411, tr({5, 1}, {6, 1})},  {511, tr({6, 2})},  {611, tr({3, 1}, {6, 2})},
        {711, tr({5, 1}, {6, 2})},  {811, tr({6, 3})},  {911, tr({4, 1}, {6, 3})},
        {1011, tr({5, 1}, {6, 3})}, {1111, tr({6, 4})}, {1211, tr({6, 5})},
        {1510, tr({6, 5})},         {1511, tr({6, 6})},
    };
    for (const auto& c : cases) EXPECT_EQ(SelTrans3(c.P), c.expect) << c.P;
}

TEST(Transformers, Capacitors) {
    // The flag changes the answer at low loads ({2, 1} against {1, 2} at 0, and an extra {1, 1} at
    // 56), but at 1511 both give {8, 6}.
    EXPECT_EQ(SelSC(0, false), sc({2, 1}));
    EXPECT_EQ(SelSC(0, true), sc({1, 2}));
    EXPECT_EQ(SelSC(56, true), sc({2, 1}, {1, 1}));
    EXPECT_EQ(SelSC(311, false), sc({6, 1}, {7, 1}));
    EXPECT_EQ(SelSC(611, false), sc({7, 3}));
    EXPECT_EQ(SelSC(611, true), sc({8, 1}, {7, 1}, {6, 1}));
    EXPECT_EQ(SelSC(710, true), sc({8, 1}, {7, 1}, {6, 1}));
    EXPECT_EQ(SelSC(1010, false), sc({8, 3}));
    EXPECT_EQ(SelSC(1050, false), sc({7, 1}, {8, 3}));  // 150 kVA + 3 x 300 kVA installed
    EXPECT_EQ(SelSC(1511, false), sc({8, 6}));
    EXPECT_EQ(SelSC(1511, true), sc({8, 6}));
}

TEST(Transformers, NegativeLoadIsTheFirstBand) {
    // A negative load read as an unsigned number would ask for millions of units.
    EXPECT_EQ(SelTrans1(-1), tr({1, 1}));
    EXPECT_EQ(SelTrans3(-300), tr({1, 1}));
    EXPECT_EQ(SelSC(-1, true), sc({1, 2}));
}

TEST(Lumen, RoomIndexLetterAndUtilisation) {
    std::string letter;
    // 120 m2 office at 2.6 m with desks: H 190, X 8, Y 15, k 275 -> "D".
    EXPECT_EQ(GetShomeiRitsu("2032 埋込 32w-2", 120, 190, letter), 64);
    EXPECT_EQ(letter, "D");
    EXPECT_EQ(GetShomeiRitsu("2011", 120, 190, letter), 65);
    EXPECT_EQ(GetShomeiRitsu("2093 埋込ﾌﾟﾘｽﾞﾑ 55w-4", 120, 190, letter), 60);
    // Small room: letter J.
    EXPECT_EQ(GetShomeiRitsu("2012 V型 Hf32w-2", 4, 300, letter), 33);
    EXPECT_EQ(letter, "J");
    // Large room: letter A.
    EXPECT_EQ(GetShomeiRitsu("2072", 2000, 180, letter), 61);
    EXPECT_EQ(letter, "A");
}

TEST(Lumen, LumensAndMaintenance) {
    int M = -1;
    // GetKosoku returns the lumen figure and writes the maintenance factor into M. The unknown
    // code 2099 returns 0 and leaves M untouched, which is why M is set to 55 before that call.
    EXPECT_EQ(GetKosoku("2032 埋込 32w-2", M), 6350);
    EXPECT_EQ(M, 66);
    EXPECT_EQ(GetKosoku("2012 V型", M), 6360);
    EXPECT_EQ(M, 70);
    M = 55;
    EXPECT_EQ(GetKosoku("2099", M), 0);
    EXPECT_EQ(M, 55);
}

TEST(Lumen, FixturesPerRoom) {
    // 120 m2, one room, 2.6 m, desks, 800 lx, 2032: Round(120*800/(0.64*0.66*6350)) = Round(35.79).
    ShomeiInput in{"2032 埋込 32w-2", 120, 1, 2.6L, 800, true};
    ShomeiResult r = ShomeiSu(in);
    // The desk takes 70 cm off the ceiling height: 260 - 70 = 190 here, and 180 - 70 = 110 for the
    // 1.5 m ceiling below.
    EXPECT_EQ(r.heightCm, 190);
    EXPECT_EQ(r.areaPerRoom, 120);
    EXPECT_EQ(r.letter, "D");
    EXPECT_EQ(r.perRoom, 36);
    // A ceiling of 1.5 m counts as 180 cm; with desks 110 cm.
    in.ceilingM = 1.5L;
    EXPECT_EQ(ShomeiSu(in).heightCm, 110);
    in.desk = false;
    EXPECT_EQ(ShomeiSu(in).heightCm, 180);
    // Area per room rounds up; no rooms or no area gives 0.
    EXPECT_EQ(ShomeiSu({"2032", 121, 2, 2.6L, 800, true}).areaPerRoom, 61);
    EXPECT_EQ(ShomeiSu({"2032", 0, 2, 2.6L, 800, true}).perRoom, 0);
    EXPECT_EQ(ShomeiSu({"2032", 100, 0, 2.6L, 800, true}).perRoom, 0);
    // A fixture without a lumen entry gives 0.
    EXPECT_EQ(ShomeiSu({"2099 other", 120, 1, 2.6L, 800, true}).perRoom, 0);
    // With a 0 among its factors, LumenCount gives 0.
    EXPECT_EQ(LumenCount(10, 100, 0, 66, 6350), 0);
}

TEST(RoomWords, IlluminanceAndFixture) {
    struct Case {
        const char* use;
        int word;
        const char* lux;
        const char* fixture;
    };
    // Known office room names map to words stepping by 4 (1, 5, 9 ... 25). An unknown name, an
    // empty name or a mixed string gives word 0, and then GetShodo and GetShomeiKigu leave their
    // out strings as given, which the "keep" values detect.
    const Case cases[] = {
        {"事務所A", 1, "800", "2032 埋込 32w-2"},
        {"会議室", 5, "600", "2032 埋込 32w-2"},
        {"応接室", 9, "600", "2093 埋込ﾌﾟﾘｽﾞﾑ 55w-4"},
        {"更衣室", 13, "300", "2012 V型 Hf32w-2"},
        {"休憩室", 17, "300", "2012 V型 Hf32w-2"},
        {"管理室", 21, "300", "2012 V型 Hf32w-2"},
        {"店舗", 25, "100", "2012 V型 Hf32w-2"},
        {"倉庫", 0, "keep", "keep"},
        {"", 0, "keep", "keep"},
        {"務会", 0, "keep", "keep"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoomWord(c.use), c.word) << c.use;
        std::string lux = "keep", fix = "keep";
        GetShodo(c.use, lux);
        GetShomeiKigu(c.use, fix);
        EXPECT_EQ(lux, c.lux) << c.use;
        EXPECT_EQ(fix, c.fixture) << c.use;
    }
}

TEST(Outlets, OfficeRoomRules) {
    // 300 m2 of offices in 2 rooms: 150 m2 each.
    EXPECT_EQ(GetFloorConSu("事務所A", 150), 17);
    EXPECT_EQ(GetFloorConSu("会議室", 150), 0);
    EXPECT_EQ(GetFloorConSu("事務所", 20), 2);
    int sockets = 0, phones = 0;
    // GetKabeKigu returns a value and writes the wall sockets and phone outlets; a third argument
    // of 1 drops the phones from 2 to 1 for the same room.
    EXPECT_EQ(GetKabeKigu("事務所A", 150, 0, sockets, phones), 1);
    EXPECT_EQ(sockets, 5);
    EXPECT_EQ(phones, 2);
    GetKabeKigu("事務所A", 150, 1, sockets, phones);
    EXPECT_EQ(phones, 1);
    EXPECT_EQ(GetKabeKigu("会議室", 151, 0, sockets, phones), 2);
    EXPECT_EQ(sockets, 6);
    EXPECT_EQ(phones, 2);
}

TEST(LoadTables, WattsByCode) {
    // Every code inside a band shares its watts (2016 through 2069 give 120). Codes between or
    // past the bands, such as 2013 and 2100, give 0, and the heater and air-conditioner tables
    // behave the same way.
    EXPECT_EQ(FixtureWatts(2011), 60);
    EXPECT_EQ(FixtureWatts(2016), 120);
    EXPECT_EQ(FixtureWatts(2021), 120);
    EXPECT_EQ(FixtureWatts(2069), 120);
    EXPECT_EQ(FixtureWatts(2070), 150);
    EXPECT_EQ(FixtureWatts(2089), 180);
    EXPECT_EQ(FixtureWatts(2099), 330);
    EXPECT_EQ(FixtureWatts(2013), 0);
    EXPECT_EQ(FixtureWatts(2100), 0);
    EXPECT_EQ(HeaterWatts(9065), 1500);
    EXPECT_EQ(HeaterWatts(9066), 2000);
    EXPECT_EQ(HeaterWatts(9063), 3000);
    EXPECT_EQ(HeaterWatts(9064), 0);
    EXPECT_EQ(AirconWatts(9410), 1200);
    EXPECT_EQ(AirconWatts(9480), 7500);
    EXPECT_EQ(AirconWatts(9415), 0);
    EXPECT_EQ(AirconWatts(9490), 0);
}

TEST(Dwellings, ContractAmps) {
    struct Case {
        const char* text;
        int amps;
        bool allElec;
    };
    // A kVA text gives 10 amps a kVA and counts as all-electric; "11VA" shows that the leading
    // number is taken even without the K. Empty, non-numeric, zero-led and full-width texts give 0
    // amps and no all-electric flag.
    const Case cases[] = {{"20A", 20, false},
                          {"60A", 60, false},
                          {"7KVA (全電化)", 70, true},
                          {"9KVA (全電化)", 90, true},
                          {"10KVA (全電化)", 100, true},
                          {"11VA (全電化)", 110, true},
                          {"14KVA (全電化)", 140, true},
                          {"", 0, false},
                          {"ab", 0, false},
                          {"04", 0, false},
                          {"２０Ａ", 0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(ContractAmps(c.text), c.amps) << c.text;
        EXPECT_EQ(IsAllElectricContract(c.text), c.allElec) << c.text;
    }
}

TEST(PowerList, ParkingAndLifts) {
    // Units are the count / 12 rounded half to even (30 gives 2.5, 18 gives 1.5), raised to 1 for
    // a positive count; zero or a negative count gives 0.
    EXPECT_EQ(ParkingUnits(30), 2);  // Round(2.5) = 2
    EXPECT_EQ(ParkingUnits(6), 1);   // Round(0.5) = 0, raised to 1
    EXPECT_EQ(ParkingUnits(18), 2);  // Round(1.5) = 2
    EXPECT_EQ(ParkingUnits(0), 0);
    EXPECT_EQ(ParkingUnits(-4), 0);
    // LiftKw steps from 5.5 to 7.5 between 1250 and 1251 of its second argument, and 9 lifts at
    // 3500 still give 7.5.
    EXPECT_EQ(LiftKw(1, 1250), 5.5L);
    EXPECT_EQ(LiftKw(1, 1251), 7.5L);
    EXPECT_EQ(LiftKw(9, 3500), 7.5L);
}
