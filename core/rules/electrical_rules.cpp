/*
 * Implements the electrical rules declared in the header, and every function works only on its
 * arguments and static tables. Transformer and capacitor line-ups come from a band search over
 * load bounds. The lumen method runs as a chain: RoomWord picks the illuminance and fixture texts,
 * GetShomeiRitsu and GetKosoku give the utilisation and lumens, and LumenCount combines them;
 * ShomeiSu drives that chain from the grid values. Ratios are computed on integers with ceilDiv
 * and roundDiv, widened to 128 bits where a product can grow large.
 */
#include "core/rules/electrical_rules.h"

#include <cmath>
#include <iterator>

#include "core/model/grid_readers.h"
#include "core/model/value_limits.h"
#include "core/num/exact.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/text/cp932.h"

namespace ravelo {

namespace {

// Band search: the index of the first upper bound not below the load.
template <std::size_t N>
int band(std::int64_t load, const std::array<int, N>& upper) {
    // Linear scan over ascending bounds; a load equal to a bound stays in that band, so 55 is band
    // 0 of SelTrans1 and 56 is band 1.
    for (std::size_t i = 0; i < N; ++i)
        if (load <= upper[i]) return static_cast<int>(i);
    // Past the last bound the result is N, which callers treat as "above the table" or, in
    // GetShomeiRitsu, as the last letter and column.
    return static_cast<int>(N);
}

// A negative load cannot be meant; it is proposed like a load of 0 (the first band).
std::int64_t loadOf(int kw) {
    return kw < 0 ? 0 : kw;
}

// Transformers by the band of the load: the band's one or two slots; above the last band, the
// largest size `top`, one unit for every `step` kW begun.
template <std::size_t N>
TrSlots4 transformersFor(int kw, const std::array<int, N>& upper, const TrSlot (&table)[N][2],
                         int top, int step) {
    // A negative kW is read as 0, so it falls into band 0.
    const std::int64_t load = loadOf(kw);
    TrSlots4 s{};
    const int b = band(load, upper);
    // Inside the table only slots A and B are ever filled; C and D stay zero.
    if (b < static_cast<int>(N)) {
        s[0] = table[b][0];
        s[1] = table[b][1];
    } else {
        // Above the last bound, e.g. SelTrans1 with 1500 kW, 1500 exceeds 1300, giving size 5 and
        // Ceil(1500 / 200) = 8 units in slot A.
        s[0] = {top, static_cast<int>(ceilDiv(load, step))};
    }
    return s;
}

}  // namespace

TrSlots4 SelTrans1(int L) {
    static constexpr std::array<int, 17> kUpper = {55,  82,  105, 155, 182, 210, 255,  310, 410,
                                                   500, 560, 610, 710, 800, 950, 1100, 1300};
    static constexpr TrSlot kTable[17][2] = {
        {{1, 1}, {}},     {{2, 1}, {}},     {{3, 1}, {}},     {{1, 1}, {3, 1}}, {{2, 1}, {3, 1}},
        {{3, 2}, {}},     {{3, 1}, {4, 1}}, {{3, 3}, {}},     {{3, 1}, {4, 2}}, {{4, 3}, {}},
        {{3, 1}, {4, 3}}, {{4, 4}, {}},     {{3, 1}, {5, 3}}, {{4, 1}, {5, 3}}, {{4, 2}, {5, 3}},
        {{4, 3}, {5, 3}}, {{5, 6}, {}}};
    return transformersFor(L, kUpper, kTable, 5, 200);
}

TrSlots4 SelTrans3(int P) {
    static constexpr std::array<int, 16> kUpper = {55,  82,  105, 155, 210,  310,  410,  510,
                                                   610, 710, 810, 910, 1010, 1110, 1210, 1510};
    static constexpr TrSlot kTable[16][2] = {
        {{1, 1}, {}},     {{2, 1}, {}},     {{3, 1}, {}},     {{4, 1}, {}},
        {{5, 1}, {}},     {{6, 1}, {}},     {{3, 1}, {6, 1}}, {{5, 1}, {6, 1}},
        {{6, 2}, {}},     {{3, 1}, {6, 2}}, {{5, 1}, {6, 2}}, {{6, 3}, {}},
        {{4, 1}, {6, 3}}, {{5, 1}, {6, 3}}, {{6, 4}, {}},     {{6, 5}, {}}};
    return transformersFor(P, kUpper, kTable, 6, 300);
}

ScSlots3 SelSC(int P, bool autoControl) {
    static constexpr std::array<int, 15> kUpper = {55,  82,  105, 155,  210,  310,  410, 510,
                                                   610, 710, 810, 1010, 1110, 1210, 1510};
    static constexpr ScSlots3 kWithout[15] = {
        {{{2, 1}, {}, {}}},     {{{4, 1}, {}, {}}}, {{{5, 1}, {}, {}}},     {{{6, 1}, {}, {}}},
        {{{7, 1}, {}, {}}},     {{{8, 1}, {}, {}}}, {{{6, 1}, {7, 1}, {}}}, {{{7, 1}, {8, 1}, {}}},
        {{{8, 2}, {}, {}}},     {{{7, 3}, {}, {}}}, {{{7, 1}, {8, 2}, {}}}, {{{8, 3}, {}, {}}},
        {{{7, 1}, {8, 3}, {}}}, {{{8, 4}, {}, {}}}, {{{8, 5}, {}, {}}}};
    static constexpr ScSlots3 kWith[15] = {
        {{{1, 2}, {}, {}}},         {{{2, 1}, {1, 1}, {}}}, {{{3, 1}, {2, 1}, {}}},
        {{{5, 1}, {4, 1}, {}}},     {{{6, 1}, {5, 1}, {}}}, {{{7, 1}, {5, 1}, {}}},
        {{{7, 1}, {6, 1}, {}}},     {{{8, 1}, {7, 1}, {}}}, {{{8, 1}, {6, 2}, {}}},
        {{{8, 1}, {7, 1}, {6, 1}}}, {{{8, 2}, {7, 1}, {}}}, {{{8, 3}, {}, {}}},
        {{{8, 3}, {7, 1}, {}}},     {{{8, 4}, {}, {}}},     {{{8, 5}, {}, {}}}};
    const std::int64_t load = loadOf(P);
    const int b = band(load, kUpper);
    // Both capacitor tables share the same bounds; only the slot contents differ with automatic
    // control.
    if (b < 15) return autoControl ? kWith[b] : kWithout[b];
    ScSlots3 s{};
    // Above 1510 kW the result is the same in both modes: size 8, one unit for every 300 kW begun.
    s[0] = {8, static_cast<int>(ceilDiv(load, 300))};
    return s;
}

int Tr3SizeKva(int index) {
    // Any index outside the table yields 0 instead of reading past its end.
    return index >= 0 && index < static_cast<int>(std::size(kTransformerKVA))
               ? kTransformerKVA[index]
               : 0;
}

int RoomWord(std::string_view useText) {
    // Only the first four bytes of the use text, which are two double-byte characters, are
    // searched for.
    const std::size_t p = bytePos(byteCopy(useText, 1, 4), "事務会議応接更衣休憩管理店舗");
    // Requiring (p - 1) to be a multiple of 4 rejects matches that straddle two words, such as the
    // tail of one word joined to the head of the next.
    return (p >= 1 && p <= 25 && (p - 1) % 4 == 0) ? static_cast<int>(p) : 0;
}

void GetShodo(std::string_view useText, std::string& lux) {
    switch (RoomWord(useText)) {
        case 1:
            lux = "800";
            break;
        case 5:
        case 9:
            lux = "600";
            break;
        case 13:
        case 17:
        case 21:
            lux = "300";
            break;
        case 25:
            lux = "100";
            break;
        default:
            break;
    }
}

void GetShomeiKigu(std::string_view useText, std::string& fixture) {
    switch (RoomWord(useText)) {
        case 1:
        case 5:
            fixture = "2032 埋込 32w-2";
            break;
        case 9:
            fixture = "2093 埋込ﾌﾟﾘｽﾞﾑ 55w-4";
            break;
        case 13:
        case 17:
        case 21:
        case 25:
            fixture = "2012 V型 Hf32w-2";
            break;
        default:
            break;
    }
}

int GetShomeiRitsu(std::string_view fixture, std::int64_t a, std::int64_t H, std::string& letter) {
    letter.clear();
    const int code = catalogueCode(fixture);
    // X and Y are the sides of a room of area a with a 1:2 shape, e.g. a = 50 gives X = Ceil(sqrt
    // 25) = 5 and Y = Round(50 / 5) = 10.
    const std::int64_t X = ceilInt(std::sqrt(static_cast<long double>(a) * 0.5L));
    std::int64_t k = 0;
    // With a zero area or height, k stays 0, which selects band 0 and letter "J".
    if (X > 0 && H > 0) {
        // Room index x 100, Ceil(a / (H / 100 x (X + Y)) x 100), on the exact ratio (H in cm).
        const std::int64_t Y = roundDiv(a, X);
        if (X + Y > 0)
            k = ceilDiv(static_cast<__int128>(a) * 10000, static_cast<__int128>(H) * (X + Y));
    }
    static constexpr std::array<int, 9> kUpper = {70, 90, 112, 138, 175, 225, 275, 350, 450};
    static constexpr const char* kLetters[10] = {"J", "I", "H", "G", "F", "E", "D", "C", "B", "A"};
    // Worked case: a = 50 and H = 200 give k = Ceil(500000 / 3000) = 167; since 167 ≤ 175, b = 4
    // and the letter is "F".
    const int b = band(k, kUpper);
    // kLetters and the kU rows have ten entries for nine bounds, so b = 9 (k above 450) is a valid
    // index.
    letter = kLetters[b];
    static constexpr int kU[7][10] = {
        {32, 40, 45, 51, 55, 61, 65, 69, 73, 76},  // 2011, 2015
        {33, 41, 46, 52, 56, 63, 67, 70, 74, 77},  // 2012, 2016
        {34, 40, 43, 46, 48, 51, 53, 54, 55, 56},  // 2052, 2053, 2062, 2063
        {31, 38, 42, 46, 49, 53, 56, 57, 60, 61},  // 2072, 2073
        {40, 49, 54, 60, 63, 69, 72, 74, 77, 78},  // 2083, 2084, 2085
        {35, 43, 46, 51, 53, 58, 60, 62, 64, 65},  // 2093, 2094, 2095
        {34, 42, 47, 52, 55, 61, 64, 66, 69, 71},  // every other code
    };
    int g = 6;
    switch (code) {
        case 2011:
        case 2015:
            g = 0;
            break;
        case 2012:
        case 2016:
            g = 1;
            break;
        case 2052:
        case 2053:
        case 2062:
        case 2063:
            g = 2;
            break;
        case 2072:
        case 2073:
            g = 3;
            break;
        case 2083:
        case 2084:
        case 2085:
            g = 4;
            break;
        case 2093:
        case 2094:
        case 2095:
            g = 5;
            break;
        default:
            break;
    }
    // Continuing the example, fixture code 2012 gives g = 1 and a utilisation of 56 %.
    return kU[g][b];
}

int GetKosoku(std::string_view fixture, int& M) {
    switch (catalogueCode(fixture)) {
        case 2011:
        case 2015:
            M = 70;
            return 3180;
        case 2012:
        case 2016:
            M = 70;
            return 6360;
        case 2022:
        case 2023:
        case 2032:
        case 2033:
            M = 66;
            return 6350;
        case 2042:
        case 2043:
            M = 66;
            return 9270;
        case 2052:
        case 2053:
            M = 66;
            return 6270;
        case 2062:
        case 2063:
            M = 66;
            return 9140;
        case 2072:
        case 2073:
            M = 66;
            return 11950;
        case 2083:
        case 2084:
        case 2085:
            M = 70;
            return 7050;
        case 2093:
        case 2094:
        case 2095:
            M = 66;
            return 14120;
        default:
            return 0;
    }
}

int LumenCount(std::int64_t a, std::int64_t E, int U, int M, int lumens) {
    // These guards keep the division from reaching a zero denominator; a lumen figure that is zero
    // or negative also gives 0 fixtures.
    if (lumens <= 0 || U == 0 || M == 0) return 0;
    // Round(a x E / (U/100 x M/100 x lumens)), exactly.
    return static_cast<int>(
        roundDiv(static_cast<__int128>(a) * E * 10000, static_cast<__int128>(U) * M * lumens));
}

ShomeiResult ShomeiSu(const ShomeiInput& in) {
    ShomeiResult r;
    // The ceiling height is converted from metres to centimetres with half-even rounding and
    // raised to at least 180 cm.
    std::int64_t H = roundHalfEven(in.ceilingM * 100.0L);
    if (H < 180) H = 180;
    // The height is recorded before the early return, so an empty block still reports it.
    r.heightCm = H;
    if (in.area <= 0 || in.rooms <= 0) return r;
    r.areaPerRoom = ceilDiv(in.area, in.rooms);
    // A desk working plane lowers the height used for the room index by 70 cm, e.g. a 2.7 m
    // ceiling gives 270 − 70 = 200.
    if (in.desk) r.heightCm = H - 70;
    // M must start at 0, because GetKosoku leaves it untouched for an unknown code.
    int M = 0;
    r.utilisation = GetShomeiRitsu(in.fixture, r.areaPerRoom, r.heightCm, r.letter);
    r.lumens = GetKosoku(in.fixture, M);
    r.maintenance = M;
    // Example: a = 50, E = 800, U = 56, M = 70 and lumens = 6360 give Round(400000000 / 24931200)
    // = Round(16.04) = 16 fixtures per room.
    if (r.lumens > 0) r.perRoom = LumenCount(r.areaPerRoom, in.lux, r.utilisation, M, r.lumens);
    return r;
}

int GetFloorConSu(std::string_view useText, std::int64_t a) {
    if (RoomWord(useText) == 1) return static_cast<int>(roundDiv(a, 9));
    return 0;
}

int GetKabeKigu(std::string_view useText, std::int64_t a, int telCon, int& sockets, int& phones) {
    // Example: a = 120 m² in an office room with telCon 0 gives 4 sockets, Ceil(120 / 100) = 2
    // phones and 1 TV outlet.
    sockets = static_cast<int>(ceilDiv(a, 30));
    if (RoomWord(useText) == 1)
        phones = static_cast<int>(ceilDiv(a, telCon != 0 ? 300 : 100));
    else
        phones = static_cast<int>(ceilDiv(a, 150));
    // The TV outlet count does not depend on the room word.
    return static_cast<int>(ceilDiv(a, 150));
}

int FixtureWatts(int code) {
    // The single codes are tested before the ranges; codes between the listed ones, such as 2013,
    // get 0 W.
    if (code == 2011 || code == 2015) return 60;
    if (code == 2012 || code == 2016) return 120;
    if (code >= 2020 && code <= 2069) return 120;
    if (code >= 2070 && code <= 2079) return 150;
    if (code >= 2080 && code <= 2089) return 180;
    if (code >= 2090 && code <= 2099) return 330;
    return 0;
}

int HeaterWatts(int code) {
    switch (code) {
        case 9061:
        case 9065:
            return 1500;
        case 9062:
        case 9066:
            return 2000;
        case 9063:
        case 9067:
            return 3000;
        default:
            return 0;
    }
}

int AirconWatts(int code) {
    switch (code) {
        case 9410:
            return 1200;
        case 9420:
            return 1600;
        case 9430:
            return 1800;
        case 9440:
            return 2200;
        case 9450:
            return 3000;
        case 9460:
            return 4500;
        case 9470:
            return 5500;
        case 9480:
            return 7500;
        default:
            return 0;
    }
}

namespace {
constexpr std::string_view kAmpTable = "20304050607K8K9K1011121314";
}

int ContractAmps(std::string_view ampText) {
    return contractAmps(ampText);
}

bool IsAllElectricContract(std::string_view ampText) {
    // A match at byte 11 or later lies in the pairs from "7K" through "14", which is the
    // all-electric part of kAmpTable; the first five pairs are the plain amperages.
    const std::size_t p = bytePos(byteCopy(ampText, 1, 2), kAmpTable);
    return p >= 11 && p <= 25;
}

int ParkingUnits(std::int64_t spaces) {
    // A zero or negative number of spaces needs no unit; otherwise at least one unit is proposed,
    // e.g. 5 spaces round to 0 and are raised to 1, while 40 spaces give 3.
    if (spaces < 1) return 0;
    const std::int64_t n = roundDiv(spaces, 12);
    return static_cast<int>(n < 1 ? 1 : n);
}

long double LiftKw(std::int64_t floorsAbove, std::int64_t legalArea) {
    // The bound is inclusive: 5 floors × 250 m² = 1250 still gives 5.5 kW.
    return floorsAbove * legalArea <= 1250 ? 5.5L : 7.5L;
}

}  // namespace ravelo
