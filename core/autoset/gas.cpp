// Gas load of the water heaters, simultaneous use and the bores of the gas service pipe and
// risers (Pole formula for town gas and LPG).
#include <algorithm>
#include <string>

#include "core/autoset/autoset.h"
#include "core/autoset/autoset_util.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/exact.h"
#include "core/num/rounding.h"

namespace ravelo {

using namespace autoset_detail;

int CalcGasKei(int kind, int flow, int length) {
    const long double qq = static_cast<long double>(static_cast<long long>(flow) * flow);
    long double d5;
    if (kind == 0)
        d5 = length * qq * 0.65L / 0.5L / 9;
    else if (kind == 1)
        d5 = qq * 1.58L * length / 2.08L / 9;
    else
        return 0;
    if (d5 <= 0.0L) return 0;
    return static_cast<int>(roundHalfEven(power(d5, 0.2L) * 10));
}

int GetDojiRitsu(int n) {
    if (n == 0) return 1;
    if (n == 1) return 100;
    if (n >= 2 && n <= 10) return static_cast<int>(roundHalfEven(97.5L * power(n, -0.41L)));
    if (n >= 11 && n <= 19) return static_cast<int>(roundHalfEven(99.5L * power(n, -0.405L)));
    if (n >= 20 && n <= 59) return static_cast<int>(roundHalfEven(110.0L * power(n, -0.4573L)));
    if (n >= 60 && n <= 99) return 16;
    if (n >= 100 && n <= 199) return 15;
    if (n >= 200 && n <= 299) return 14;
    return 13;  // 300 and above, and negative counts
}

int gasBoreIndex(int d) {
    if (d < 0) return 0;
    if (d <= 19) return 0;
    if (d <= 24) return 1;
    if (d <= 31) return 2;
    if (d <= 39) return 3;
    if (d <= 49) return 4;
    if (d <= 79) return 5;
    if (d <= 99) return 6;
    if (d <= 149) return 7;
    return 0;
}

int gasHeatingValue(int gasSyu) {
    return gasSyu == 1 ? 24000 : 11000;
}

// The load of a heater by the sizes its name holds. The gas water heaters of offices (5号 9051 and
// 10号 9052) count 14,500 kcal/h each, as the take-off counts every heater of that family when it
// sizes the gas risers.
int heaterKcal(std::string_view name) {
    int kcal = 0;
    if (name.find("5号") != std::string_view::npos) kcal += 14500;
    if (name.find("10号") != std::string_view::npos) kcal += 14500;
    if (name.find("16号") != std::string_view::npos) kcal += 39000;
    if (name.find("20号") != std::string_view::npos) kcal += 46500;
    if (name.find("24号") != std::string_view::npos) kcal += 54000;
    return kcal;
}

namespace {

// The heaters' load (kcal/h) and their gas heaters, summed without a limit.
struct HeaterSums {
    std::int64_t load = 0;
    std::int64_t heaters = 0;
};
HeaterSums heaterSums(const GridData& heaters) {
    HeaterSums s;
    for (int r = 1; r < heaters.rowCount(); ++r) {
        const std::int64_t kcal = heaterKcal(heaters.cell(2, r));
        const std::int64_t n = cellInt(heaters, 1, r);
        s.load += kcal * n;
        if (kcal > 0) s.heaters += n;
    }
    return s;
}

}  // namespace

GasHeaterLoad gasHeaterLoad(const GridData& heaters) {
    const HeaterSums s = heaterSums(heaters);
    GasHeaterLoad g;
    // A load or count too large for 32 bits is kept at its largest value, never wrapped to a
    // negative one.
    g.load = clampInt32(s.load);
    g.heaterCount = clampInt32(s.heaters);
    return g;
}

GasBores gasBores(int load, int rate, int floorRate, int gasSyu, int gKeito, int serviceLength,
                  int choHen, int noki) {
    const int kind = gasSyu == 1 ? 1 : 0;
    // The factors are plain decimals and V a whole number: the flows are exact quotients.
    const long long V = gasHeatingValue(gasSyu);
    const int A = static_cast<int>(ceilDiv(8LL * choHen, 10));
    const int E = static_cast<int>(ceilDiv(noki, 2));
    GasBores b;
    const std::int64_t consumption = roundDiv(static_cast<long long>(load) * rate, 100);
    const int Qs = static_cast<int>(roundDiv(consumption, V));
    const int serviceRun = kind == 0 ? serviceLength + A : serviceLength + A + E;
    b.GHikiKei = gasBoreIndex(CalcGasKei(kind, Qs, serviceRun));
    // A riser count below 1 (no riser chosen) is taken as one riser.
    const int R = std::max(1, gKeito + 1);
    const int Qr =
        load >= 1
            ? static_cast<int>(ceilDiv(static_cast<long long>(load) * floorRate, 100LL * R * V))
            : 10;
    const int riserRun = kind == 0 ? A : A + E;
    b.GKoKei = gasBoreIndex(CalcGasKei(kind, Qr, riserRun));
    b.GKoKei = std::min(b.GKoKei, b.GHikiKei);
    return b;
}

namespace {
int labelCount(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != ',') digits += c;
    return leadingInt(digits);
}
}  // namespace

int gasRate(const Project& p, int heaterCount) {
    if (p.use() == UseJutaku) return GetDojiRitsu(labelCount(p.outline.Label_ko));
    if (p.use() == UseJimusho) return GetDojiRitsu(heaterCount);
    return 1;
}

int CalcGasFuka(const Project& p, int& heaterCount, int& rate, int& floorRate) {
    const GasHeaterLoad g = gasHeaterLoad(p.MutiMOGrid36);
    heaterCount = g.heaterCount;
    rate = gasRate(p, heaterCount);
    floorRate = GetDojiRitsu(strictOutlineInt(p.outline.Et_Ukai));
    return g.load;
}

GasUse gasUse(std::int64_t load, std::int64_t rate) {
    const __int128 product = static_cast<__int128>(load) * rate;
    return {roundDiv(product, 100), roundDiv(product * 4186, 100000)};
}

std::int64_t kJOfKcal(std::int64_t kcal) {
    return roundDiv(static_cast<__int128>(kcal) * 4186, 1000);
}

std::int64_t kcalOfKJ(std::int64_t kJ) {
    return roundDiv(static_cast<__int128>(kJ) * 1000, 4186);
}

void CalcGasRyo(Project& p) {
    int heaterCount = 0, rate = 0, floorRate = 0;
    const int load = CalcGasFuka(p, heaterCount, rate, floorRate);
    auto& k = p.KyuhaiRec;
    const GasUse use = gasUse(load, rate);
    // A load too large for the record is kept at its largest value, never wrapped to a negative
    // one.
    k.GasRyo = clampInt32(use.kcal);
    k.GasRyoJ = clampInt32(use.kJ);
    k.GasRituCalc = rate;
    k.GasRitu = rate;
    SetGasKei(p, load, rate, floorRate);
}

HeaterGas heaterGas(const Project& p, const GridData& heaters) {
    const HeaterSums s = heaterSums(heaters);
    HeaterGas g{s.load, s.heaters, 0};
    g.kJ = gasUse(g.load, gasRate(p, clampInt32(g.heaters))).kJ;
    return g;
}

bool heaterGasFits(const Project& p, const GridData& heaters) {
    const HeaterGas g = heaterGas(p, heaters);
    return g.load <= INT32_MAX && g.kJ <= eiseiValueLimit(EiseiValue::GasRyoJ).most;
}

std::int64_t heaterCountMax(const Project& p, const GridData& heaters, int row, std::int64_t most) {
    if (row < 1 || heaterKcal(heaters.cell(2, row)) <= 0) return most;
    // The load grows with the count. The rate of offices falls as their gas heaters grow, but by
    // less than their load grows save at the ends of its bands below 300 heaters, where 300
    // heaters of the largest model (54,000 kcal/h) make 67,813,200 kJ/h at most, far within the
    // field; from 300 heaters on the rate is 13 %. So what fits is every count up to the largest
    // that fits.
    GridData g = heaters;
    return largestFitting(0, most, [&](std::int64_t n) {
        g.setCell(1, row, std::to_string(n));
        return heaterGasFits(p, g);
    });
}

std::int64_t gasRateMax(std::int64_t load) {
    return largestFitting(0, eiseiValueLimit(EiseiValue::GasRitu).most, [&](std::int64_t rate) {
        return gasUse(load, rate).kJ <= eiseiValueLimit(EiseiValue::GasRyoJ).most;
    });
}

void SetGasKei(Project& p, int load, int rate, int floorRate) {
    auto& k = p.KyuhaiRec;
    const GasBores b =
        gasBores(load, rate, floorRate, k.GasSyu, k.GKeito, std::max(1, k.HikiNaga),
                 strictIntDef(p.outline.Et_ChoHen, 1), strictIntDef(p.outline.Et_noki, 1));
    k.GHikiKei = b.GHikiKei;
    k.GKoKei = b.GKoKei;
}

}  // namespace ravelo
