// Building water use, risers, outdoor drains, water heaters and the water-supply sizing.
#include <algorithm>
#include <cmath>

#include "core/autoset/autoset.h"
#include "core/autoset/autoset_util.h"
#include "core/model/floor_columns.h"
#include "core/model/floor_readers.h"
#include "core/model/project.h"
#include "core/num/exact.h"
#include "core/num/rounding.h"

namespace ravelo {

using namespace autoset_detail;

namespace {
// Pi to seven decimals, used by both bore formulas; where a diameter lies near a bore boundary,
// these digits decide the index chosen.
constexpr long double kPi = 3.1415926L;
constexpr double kVelocity = 1.8;  // m/s, passed as a double like the page's calls
}  // namespace

// Areas below 10 or above 100,000 m2 are taken as 100 m2, so an area of 0 still gives a 10 m side.
int clampedSiteArea(int siteArea) {
    return (siteArea < 10 || siteArea > 100000) ? 100 : siteArea;
}

// The square site's side, rounded up: 150 m2 has a root of about 12.25 and gives 13, while
// serviceLength below rounds the same root half to even and gives 12.
int siteLength(int siteArea) {
    return static_cast<int>(
        ceilInt(std::sqrt(static_cast<long double>(clampedSiteArea(siteArea)))));
}

int serviceLength(int siteArea) {
    return static_cast<int>(
        roundHalfEven(std::sqrt(static_cast<long double>(clampedSiteArea(siteArea)))));
}

std::int64_t heightCentimetres(std::string_view text) {
    return leadingScaled(text, 2);
}

// The product is taken in 64 bits and rounded up to whole m3: 13 persons at 250 litres is 3,250
// litres, which gives 4.
int dailyUse(int persons, int litresPerPerson) {
    return static_cast<int>(ceilDiv(static_cast<long long>(persons) * litresPerPerson, 1000));
}

// Each count is stored as one less than the count. K is the most dwellings on a floor less one,
// with anything outside 0..29 taken as 0. For 5 dwellings R is 5, GouKeito is ceil(12.5) - 1 = 12
// and ZatuKeito is 9 - 1 = 8, worked in integer tenths.
HousingRisers housingRisers(int perFloorDwellingMax) {
    HousingRisers r;
    int K = perFloorDwellingMax - 1;
    if (K < 0 || K > 29) K = 0;
    const int R = K + 1;
    r.KyusuiKeito = K;
    r.GouKeito = static_cast<int>(ceilDiv(R * 25, 10)) - 1;
    r.OsuiKeito = K;
    r.ZatuKeito = static_cast<int>(ceilDiv(R * 18, 10)) - 1;  // 5 risers x 1.8 is 9, not 10
    return r;
}

// One riser per 1,000 m2 of the largest floor, rounded up and stored less one: 2,500 m2 gives
// index 2, and 1,000 m2 gives index 0.
int officeSupplyRiserIndex(int largestFloorArea) {
    // A floor of no area still has one riser; the list holds the largest floor's
    // (kRiserChoices).
    return std::max(0, static_cast<int>(ceilDiv(largestFloorArea, 1000)) - 1);
}

// OsNaga is the site side, plus the strict long side when hosikiOut is set, and it takes one OsMas
// per 10 m, rounded up. UsNaga adds the perimeter to the side; UsMas takes the perimeter per 12 m
// rounded up plus the side per 12 m rounded, so a side of 13 and a perimeter of 36 give 3 + 1 = 4.
OutdoorDrains outdoorDrains(int siteArea, int choHen, int tanHen, int hosikiOut, int choHenStrict) {
    OutdoorDrains d;
    const int S = siteLength(siteArea);
    const int P = perimeter(choHen, tanHen);
    d.OsNaga = hosikiOut == 0
                   ? S
                   : static_cast<int>(roundHalfEven(static_cast<long double>(S) + choHenStrict));
    d.OsMas = static_cast<int>(ceilDiv(d.OsNaga, 10));
    d.UsNaga = S + P;
    d.UsMas = static_cast<int>(ceilDiv(P, 12) + roundDiv(S, 12));
    return d;
}

// Only floors above 700 m2 get the 30-litre heater; a floor of exactly 700 m2 gets the 20-litre
// one.
std::string officeHeater(int floorArea) {
    return floorArea > 700 ? "9062 電気式 30㍑(壁掛)" : "9061 電気式 20㍑(壁掛)";
}

namespace {

// The strict long side is read only when hosikiOut is set; otherwise 0 is passed, and
// outdoorDrains does not use it.
OutdoorDrains projectDrains(const Project& p) {
    const auto& o = p.outline;
    const int hosikiOut = p.KyuhaiRec.HosikiOut;
    const int choStrict = hosikiOut == 0 ? 0 : strictOutlineInt(o.Et_ChoHen);
    return outdoorDrains(leadingInt(o.Et_sikiMen), leadingInt(o.Et_ChoHen), leadingInt(o.Et_TanHen),
                         hosikiOut, choStrict);
}

void applyDrains(Project& p, const OutdoorDrains& d) {
    p.KyuhaiRec.OsNaga = d.OsNaga;
    p.KyuhaiRec.OsMas = d.OsMas;
    p.KyuhaiRec.UsNaga = d.UsNaga;
    p.KyuhaiRec.UsMas = d.UsMas;
}

// Persons of a housing water-use row of type k, or -1 when the type gets no row.
int housingWaterPersons(const Project& p, int k) {
    // Types 0 to 6 count dwellings and types 8 and 9 work from floor area; type 7 and any other
    // type give -1. For example, 3 dwellings of type 0 give ceil(13.5) = 14 persons.
    const int count = p.SuryoTbl[SuryoYotoSu][k];
    switch (k) {
        // Persons per dwelling and per m2 in tenths and hundredths: 100 m2 of offices x 0.13 is 13.
        case 0:
            return static_cast<int>(ceilDiv(count * 45LL, 10));
        case 1:
            return count * 4;
        case 2:
            return static_cast<int>(ceilDiv(count * 35LL, 10));
        case 3:
            return count * 3;
        case 4:
            return static_cast<int>(ceilDiv(count * 25LL, 10));
        case 5:
            return count * 2;
        case 6:
            return count;
        case 8:
            return static_cast<int>(ceilDiv(p.SuryoTbl[SuryoYotoMen][8] * 13LL, 100));
        case 9:
            return static_cast<int>(ceilDiv(p.SuryoTbl[SuryoYotoMen][9] * 2LL, 10));
        default:
            return -1;
    }
}

}  // namespace

// Writes one row for each type that has a positive count and a persons figure, at 250 litres a
// person, or 75 for type 8 and 20 for type 9. The totals are summed back from the cells, so they
// match the grid. The service bore reads k.Yosui as it stands (CalcKyusui sets it) and uses 10
// hours.
void CalcSuiryoJutaku(Project& p) {
    GridData& g = p.MutiMOGrid34;
    auto& k = p.KyuhaiRec;
    int r = 0;
    long long persons = 0, use = 0;
    for (int t = 0; t < 10; ++t) {
        if (p.SuryoTbl[SuryoYotoSu][t] <= 0) continue;
        const int n = housingWaterPersons(p, t);
        if (n < 0) continue;  // the assembly room has no water-use row
        ++r;
        g.setCell(0, r, kJukoTypeNames[t]);
        g.setCell(1, r, num(n));
        g.setCell(2, r, t == 8 ? "75" : t == 9 ? "20" : "250");
        g.setCell(3, r, num(dailyUse(cellInt(g, 1, r), cellInt(g, 2, r))));
        // Keeps a spare row past the one just written so that the next write lands inside the
        // grid. After the loop the count is trimmed, down to header row 0 alone when no type
        // qualifies.
        g.setRowCount(r + 2);
        persons += cellInt(g, 1, r);
        use += cellInt(g, 3, r);
    }
    g.setRowCount(r + 1);
    k.Ninzu = static_cast<int>(persons);
    k.Suiryo = static_cast<int>(use);
    k.HikiNaga = serviceLength(leadingInt(p.outline.Et_sikiMen));
    k.HikiKei = GetHikiKei(k.Hosiki, k.Yosui, k.Suiryo, kVelocity, 10);
    const HousingRisers risers = housingRisers(p.SuryoTbl[SuryoYotoMen][17]);
    k.KyusuiKeito = risers.KyusuiKeito;
    k.KyusuiSize = GetKyusuiSize(k.Yosui, kVelocity);
    k.GouKeito = risers.GouKeito;
    k.OsuiKeito = risers.OsuiKeito;
    k.ZatuKeito = risers.ZatuKeito;
    applyDrains(p, projectDrains(p));
}

// Writes one row per floor of the office floor grid at 100 litres a person, with persons and area
// from GetFloorNinzu. The grid is sized to the floor grid first so that every write is in range.
// The largest floor area sets all four riser indexes alike, and the bore uses 8 hours.
void CalcSuiryoJimusho(Project& p) {
    GridData& g = p.MutiMOGrid34;
    const GridData& floors = p.MutiMOGrid2;
    auto& k = p.KyuhaiRec;
    int largest = 0;
    g.setRowCount(floors.rowCount());
    for (int r = 1; r < floors.rowCount(); ++r) {
        int area = 0;
        const int persons = GetFloorNinzu(p, r, area);
        largest = r == 1 ? area : std::max(largest, area);
        g.setCell(0, r, floors.cell(floorCols(UseJimusho).floor, r));
        g.setCell(1, r, num(persons));
        g.setCell(2, r, "100");
        g.setCell(3, r, num(ceilDiv(persons * 100LL, 1000)));
    }
    long long persons = 0, use = 0;
    for (int r = 1; r < g.rowCount(); ++r) {
        persons += cellInt(g, 1, r);
        use += cellInt(g, 3, r);
    }
    k.Ninzu = static_cast<int>(persons);
    k.Suiryo = static_cast<int>(use);
    k.HikiNaga = serviceLength(leadingInt(p.outline.Et_sikiMen));
    k.HikiKei = GetHikiKei(k.Hosiki, k.Yosui, k.Suiryo, kVelocity, 8);
    k.KyusuiKeito = officeSupplyRiserIndex(largest);
    k.KyusuiSize = GetKyusuiSize(k.Yosui, kVelocity);
    k.GouKeito = k.OsuiKeito = k.ZatuKeito = k.KyusuiKeito;
    applyDrains(p, projectDrains(p));
}

// Rows follow kOrder, so type 7 comes last and type 6 never gets a row. Types 0 to 2 take heater
// 9032, type 3 takes 9022, types 4 and 5 take 9012, and types 8 and 9 take 9051 placed indoors.
// Type 7 gets neither a heater nor a place.
void SetKyutoJutaku(Project& p) {
    GridData& g = p.MutiMOGrid36;
    g.setRowCount(3);
    g.column(3).listStrings = {"玄関側ＭＢ内", "室内に設置", "ﾍﾞﾗﾝﾀﾞに設置"};
    static constexpr int kOrder[] = {0, 1, 2, 3, 4, 5, 8, 9, 7};
    int r = 0;
    for (int t : kOrder) {
        const int count = p.SuryoTbl[SuryoYotoSu][t];
        if (count <= 0) continue;
        ++r;
        const char* heater = "";
        const char* place = "玄関側ＭＢ内";
        if (t <= 2)
            heater = "9032 24号ｵｰﾄ";
        else if (t == 3)
            heater = "9022 20号ｵｰﾄ";
        else if (t <= 5)
            heater = "9012 16号ｵｰﾄ";
        else if (t == 8 || t == 9) {
            heater = "9051 5号ｶﾞｽ湯沸器";
            place = "室内に設置";
        } else {
            place = "";
        }
        g.setCell(0, r, kJukoTypeNames[t]);
        g.setCell(1, r, num(count));
        g.setCell(2, r, heater);
        g.setCell(3, r, place);
        g.setRowCount(r + 2);
    }
    g.setRowCount(r + 1);
    // The gas riser index copies whatever supply riser index is set when this runs, so the supply
    // sizing has to come first.
    p.KyuhaiRec.GKeito = p.KyuhaiRec.KyusuiKeito;
    CalcGasRyo(p);
}

// Sets one heater per floor, sized by the floor's total area through officeHeater. KyutoText ends
// up holding the last floor's heater, and the gas figures are set to zero rather than worked out.
void SetKyutoJimusho(Project& p) {
    GridData& g = p.MutiMOGrid36;
    const GridData& floors = p.MutiMOGrid2;
    const FloorCols& fc = floorCols(UseJimusho);
    auto& k = p.KyuhaiRec;
    g.setRowCount(3);
    g.column(3).listStrings = {"湯沸室"};
    g.setRowCount(std::max(3, floors.rowCount()));
    for (int r = 1; r < floors.rowCount(); ++r) {
        const std::string heater = officeHeater(cellInt(floors, fc.total, r));
        g.setCell(0, r, floors.cell(fc.floor, r));
        g.setCell(1, r, "1");
        g.setCell(2, r, heater);
        g.setCell(3, r, "湯沸室");
        k.KyutoText = heater;
    }
    g.setRowCount(floors.rowCount());
    k.GasRyo = k.GasRyoJ = k.GHikiKei = k.GKoKei = 0;
    k.GKeito = k.KyusuiKeito;
}

// ---- water-supply sizing ---------------------------------------------------------------------

long double supplyHead(int hosiki, int choHen, long double takasaGokei) {
    // With hosiki 0, a long side of 20 m and heights of 10.00 m: inner is 3,000 x 75 + 1,600 x
    // 1,000 = 1,825,000, and times 11 that is 20,075,000, so 20.075 m, which rounds to 20. Method
    // 1 takes 15 off, method 3 adds 6, and the head never falls below 0.
    const int M = hosiki == 1 ? 15 : 0;
    // Round(((L + H) x 1.5 x 0.05 + (H + 6)) x 1.1) on the exact decimals, the height sum in
    // centimetres: in units of 1/100,000 m, (L + H) x 0.075 is (Lcm + Hcm) x 75 and H + 6 is
    // (Hcm + 600) x 1,000.
    const long long Hcm = scaledOf(takasaGokei, 2);
    const long long inner = (100LL * choHen + Hcm) * 75 + (Hcm + 600) * 1000;
    long double v =
        static_cast<long double>(roundDiv(static_cast<__int128>(inner) * 11, 1000000) - M);
    if (hosiki == 3) v += 6;
    if (v < 0) v = 0;
    return v;
}

long double equivalentPersons(int dailyUseM3) {
    return dailyUseM3 * 1000.0L / 250.0L;
}

// Housing puts the equivalent persons (250 litres each) through one of two curves, the steeper one
// past 35 persons. Offices spread twice the daily litres times 1.75 over 480 minutes, so 10 m3
// gives 72.9. Any other use gives 0.
long double peakFlow(int use, int dailyUseM3) {
    if (use == UseJutaku) {
        const long double n = equivalentPersons(dailyUseM3);
        return n > 35 ? 8.2078L * power(n, 0.67L) : 27.778L * power(n, 0.33L);
    }
    if (use == UseJimusho) return dailyUseM3 * 1000.0L * 2 * 1.75L / 8 / 60;
    return 0.0L;
}

int supplyHours(int use) {
    return use == UseJutaku ? 10 : use == UseJimusho ? 8 : 0;
}

// Methods 0 and 1 pick the bore from peak-flow thresholds, and a negative flow takes the largest.
// Tank methods use d = sqrt(use / hours / 3,600 x 4 / pi / v) m: 10 m3 over 10 hours at 1.8 m/s
// gives about 14.0 mm, which is index 1.
int GetHikiKei(int hosiki, int flow, int suiryo, double velocity, int hours) {
    if (hosiki == 0 || hosiki == 1) {
        if (flow < 0) return 6;
        if (flow <= 16) return 0;
        if (flow <= 38) return 1;
        if (flow <= 59) return 2;
        if (flow <= 91) return 3;
        if (flow <= 151) return 4;
        if (flow <= 235) return 5;
        return 6;
    }
    // Tank methods: the bore from the mean hourly use. No operating hours, no velocity or a
    // negative use give no diameter (the smallest bore).
    const long double v = velocity;
    long double radicand = 0.0L;
    if (hours > 0 && v > 0.0L)
        radicand = static_cast<long double>(suiryo) / hours / 3600.0L * 4.0L / kPi / v;
    const long double d0 = radicand > 0.0L ? std::sqrt(radicand) * 1000.0L : 0.0L;
    const std::int64_t d = roundHalfEven(d0);
    if (d <= 13) return 0;
    if (d <= 19) return 1;
    if (d <= 25) return 2;
    if (d <= 33) return 3;
    if (d <= 39) return 4;
    if (d <= 50) return 5;
    if (d <= 77) return 6;
    if (d <= 101) return 7;
    return 8;
}

// The bore is d = 2 x sqrt(flow / 60,000 / v / pi) m: a flow of 60 at 1.8 m/s gives about 26.6 mm,
// which rounds to 27 and is index 3. A flow of 0 or below gives index 0.
int GetKyusuiSize(int flow, double velocity) {
    const long double v = velocity;
    long double radicand = 0.0L;
    if (v > 0.0L) radicand = static_cast<long double>(flow) / 1000.0L / 60.0L / v / kPi;
    const long double d0 = radicand > 0.0L ? std::sqrt(radicand) * 2.0L * 1000.0L : 0.0L;
    const std::int64_t d = roundHalfEven(d0);
    if (d <= 15) return 0;
    if (d <= 20) return 1;
    if (d <= 25) return 2;
    if (d <= 32) return 3;
    if (d <= 40) return 4;
    if (d <= 50) return 5;
    if (d <= 65) return 6;
    if (d <= 80) return 7;
    if (d <= 100) return 8;
    if (d <= 125) return 9;
    return 10;
}

// A use other than housing or offices has 0 hours, which sends a tank method to index 0.
void SetKyusuiKei(Project& p) {
    auto& k = p.KyuhaiRec;
    k.HikiKei = GetHikiKei(k.Hosiki, k.Yosui, k.Suiryo, kVelocity, supplyHours(p.use()));
    k.KyusuiSize = GetKyusuiSize(k.Yosui, kVelocity);
}

// Sums persons and daily use over every row after row 0. jusuiRyo takes the share rounded and
// kokaRyo takes it rounded up, so 23 m3 at 1/10 gives 2 and 3.
KyusuiSizing kyusuiSizing(int use, int hosiki, const GridData& g, Ratio jusuiRitu, Ratio kokaRitu,
                          int choHen, double takasaGokei) {
    KyusuiSizing s;
    long long N = 0, W = 0;
    for (int r = 1; r < g.rowCount(); ++r) {
        N += cellInt(g, 1, r);
        W += cellInt(g, 3, r);
    }
    s.persons = static_cast<int>(N);
    s.dailyUse = static_cast<int>(W);
    // The tank ratios are exact fractions, so W x 0.1 of a daily use of 10 m3 is 1 m3 and a volume
    // typed for this daily use comes back as it was typed.
    s.jusuiRyo =
        static_cast<int>(roundDiv(static_cast<__int128>(W) * jusuiRitu.num, jusuiRitu.den));
    s.kokaRyo = static_cast<int>(ceilDiv(static_cast<__int128>(W) * kokaRitu.num, kokaRitu.den));
    s.head = supplyHead(hosiki, choHen, takasaGokei);
    s.flow = peakFlow(use, s.dailyUse);
    s.equivalentPersons = equivalentPersons(s.dailyUse);
    return s;
}

// Yosui is set from the rounded peak flow before the pump selection reads it. SetKyusuiKei runs
// last because it reads the new Yosui and Suiryo.
void CalcKyusui(Project& p, const MasterLookup& lookup, FailureList& failures) {
    auto& k = p.KyuhaiRec;
    const KyusuiSizing s = kyusuiSizing(p.use(), k.Hosiki, p.MutiMOGrid34, p.JusuiRitu, p.KokaRitu,
                                        leadingInt(p.outline.Et_ChoHen), p.TakasaGokei);
    k.Suiryo = s.dailyUse;
    k.Ninzu = s.persons;
    p.JininKei = s.persons;
    k.JusuiRyo = s.jusuiRyo;
    k.KokaRyo = s.kokaRyo;
    p.YoteiCalc = static_cast<double>(s.head);
    k.Yosui = static_cast<int>(roundHalfEven(s.flow));
    k.Yotei = static_cast<int>(roundHalfEven(p.YoteiCalc));
    p.PumpCode = SelKyusuiPump(p, k.Yosui, lookup, failures);
    SetKyusuiKei(p);
}

}  // namespace ravelo
