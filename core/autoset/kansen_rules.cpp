#include "core/autoset/kansen_rules.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>

#include "core/model/value_limits.h"
#include "core/num/exact.h"
#include "core/num/rounding.h"
#include "core/text/cp932.h"

namespace ravelo {

int GetJuyoRitsu(int n, int allElectric) {
    if (allElectric > 0) {
        switch (n) {
            case 0:
                return 0;
            case 1:
                return 100;
            case 2:
                return 90;
            case 3:
                return 80;
            case 4:
                return 70;
            case 5:
                return 60;
            default:
                break;
        }
        if (n >= 6 && n <= 10) return 50;
        if (n >= 11 && n <= 20) return 48;
        return 46;
    }
    if (n < 0 || n >= 40) return 46;
    if (n <= 5) return 100;
    if (n <= 26) {
        // The polynomial's decimal coefficients in millionths, so the rounding is exact.
        const long long x = n;
        const long long v =
            485 * x * x * x * x - 41300 * x * x * x + 1313700 * x * x - 19309000 * x + 167840000;
        return static_cast<int>(roundDiv(v, 1000000));
    }
    if (n <= 28) return 50;
    if (n <= 31) return 49;
    if (n <= 34) return 48;
    return 47;  // 35..39
}

std::string feederName(const FeederName& name, int n) {
    return name.numbered ? std::string(name.text) + std::to_string(n) : std::string(name.text);
}

bool isFeederName(std::string_view name, bool office) {
    return std::any_of(kFeederNames.begin(), kFeederNames.end(), [&](const FeederName& f) {
        if (!(office ? f.office : f.housing) || !name.starts_with(f.text)) return false;
        const std::string_view n = name.substr(f.text.size());
        if (!f.numbered) return n.empty();
        // A number from 1, without leading zeros.
        return !n.empty() && n.front() >= '1' && n.front() <= '9' &&
               n.find_first_not_of("0123456789") == std::string_view::npos;
    });
}

std::string GetKaiheiki(int I, std::string text) {
    if (I < 2) return text;
    const int frames[] = {100, 225, 400, 600};
    for (std::size_t i = 0; i < std::size(frames); ++i)
        if (I <= frames[i]) return std::string(kFeederSwitchChoices[i + 1]);
    return std::string(kFeederSwitchBeyond);
}

int GetKokaRitsu(int L, int kind) {
    // Bands compared as unsigned numbers: a negative length is beyond every band.
    const std::uint32_t u = static_cast<std::uint32_t>(L);
    int band = 3;
    if (u <= 60)
        band = 0;
    else if (u <= 120)
        band = 1;
    else if (u <= 200)
        band = 2;
    static constexpr int kLift[4] = {2, 3, 3, 3};
    static constexpr int kAllElec[4] = {3, 5, 6, 7};
    static constexpr int kOther[4] = {2, 3, 4, 5};
    if (kind == KansenElv) return kLift[band];
    if (kind == KansenAllElec) return kAllElec[band];
    return kOther[band];
}

int KansenStartIndex(int I) {
    if (I < 80) return 0;
    if (I <= 105) return 1;
    if (I <= 145) return 2;
    if (I <= 195) return 3;
    if (I <= 265) return 4;
    if (I <= 380) return 5;
    if (I <= 465) return 6;
    if (I <= 535) return 7;
    return kLargestCableIndex;
}

namespace {
int clampIndex(int s) {
    return std::clamp(s, 0, kLargestCableIndex);
}
}  // namespace

int SelKansenSize1(int Lc, int I, int P, int s, const CableSections& danmen) {
    for (int i = clampIndex(s); i <= kLargestCableIndex; ++i) {
        const long double e = 17.8L * Lc * I / 1000.0L / static_cast<long double>(danmen[i]);
        if (e < P) return kCableSizes[i];
    }
    return kCableSizes.back();
}

int SelKansenSize3(int L, int I, int U, long double k, int s, const CableSections& danmen) {
    for (int i = clampIndex(s); i <= kLargestCableIndex; ++i) {
        const long double e = k * L * I / 1000.0L / static_cast<long double>(danmen[i]);
        if (e < U) return kCableSizes[i];
    }
    return kCableSizes.back();
}

int SelELVSize(int L, int I, int U, int s, int size3) {
    if (U <= 0) return size3;  // no allowed drop to size against: keep the drop sizing
    // Factor f in thousandths; A = Ceil(34.2 x L x I / 1000 / U x f) on the exact ratio.
    long long f = 1097;
    if (s == 4)
        f = 1174;
    else if (s == 5)
        f = 1355;
    else if (s == 6)
        f = 1496;
    else if (s >= 7)
        f = 1700;
    std::int64_t A = ceilDiv(static_cast<__int128>(342) * L * I * f,
                             static_cast<__int128>(10) * 1000 * U * 1000);
    if (I > 50 && A <= 14) A = 20;
    if (I > 75 && A <= 22) A = 30;
    // The section each size takes, by the index of kCableSizes.
    static constexpr std::array<int, kCableSizes.size()> kBound = {15,  23,  38,  61, 102,
                                                                   155, 197, 255, 325};
    for (int i = 0; i <= kLargestCableIndex; ++i)
        if (kBound[i] > A) return kCableSizes[i];
    return size3;
}

KeitoSplit SplitKeito(int I) {
    if (I <= 535) return {1, KansenStartIndex(I < 0 ? 0 : I)};
    if (I <= 760) return {2, 5};
    if (I <= 930) return {2, 6};
    if (I <= 1070) return {2, 7};
    if (I <= 1390) return {3, 6};
    if (I <= 1600) return {3, 7};
    return {static_cast<int>(ceilDiv(I, 535)), 7};
}

FeederSplit SplitFeeder(int I) {
    if (I <= kLargestCableCurrent) return {1, KansenStartIndex(I), I};
    const KeitoSplit k = SplitKeito(I);
    return {k.branches, k.start, static_cast<int>(ceilDiv(I, k.branches))};
}

std::string feederCurrentText(int current, int branches) {
    return std::to_string(current) + (branches > 1 ? "×" + std::to_string(branches) : "");
}

TypedBranches TypedFeederBranches(int kind, int load, int before, int typed) {
    auto current = [kind](int k) {
        if (kind == KansenLight) return 5 * k;
        if (kind == KansenElv || kind == KansenPower)
            return static_cast<int>(ceilDiv(k * 2887LL, 600));
        return 0;
    };
    // The load of a branch when the feeder's load is laid in `b` (at least 1 kW).
    auto perBranch = [&](int b) {
        return std::max<int>(1, static_cast<int>(roundDiv(std::int64_t{load} * before, b)));
    };
    int b = typed;
    int k = perBranch(b);
    // Branches whose current no cable takes are split as many times more as it needs.
    if (const int more = SplitFeeder(current(k)).branches; more > 1) {
        b = static_cast<int>(std::min<std::int64_t>(std::int64_t{b} * more, INT_MAX));
        k = perBranch(b);
    }
    return {b, k, current(k)};
}

int GetKansenKind(std::string_view name) {
    const std::size_t p = bytePos("L", name);
    if (p == 1) return bytePos("共用", name) > 0 ? KansenCommon : KansenLight;
    if (p == 2) return KansenElv;
    return KansenPower;
}

int GetCableSize(int kind, int I, int L, int P) {
    if (P <= 0) return 0;
    const FeederSplit f = SplitFeeder(I);
    if (kind == KansenLight || kind == KansenCommon || kind == KansenAllElec)
        return SelKansenSize1(L, f.current, P, f.start);
    if (kind == KansenElv || kind == KansenPower) {
        const long double k = kind == KansenElv ? 34.2L : 30.8L;
        const int size = SelKansenSize3(L, f.current, 2 * P, k, f.start);
        return kind == KansenElv ? SelELVSize(L, f.current, 2 * P, f.start, size) : size;
    }
    return 0;
}

namespace {

// The sizes a shown drop has a band for: kDropBandBelowCables, then each of kCableSizes; with the
// effective section of each in hundredths of a mm2 (8.04 mm2, then kCableSectionsExact) and the
// lift factor in thousandths.
struct DropBand {
    int size = 0;
    std::int64_t section = 0;  // [1/100 mm2]
    std::int64_t lift = 0;     // [1/1000]
};
constexpr std::array<std::int64_t, kCableSizes.size() + 1> kDropLiftFactors = {
    836, 861, 895, 944, 1027, 1174, 1355, 1496, 1700, 1700};
constexpr std::array<DropBand, kCableSizes.size() + 1> kDropBands = [] {
    std::array<DropBand, kCableSizes.size() + 1> b{};
    b[0] = {kDropBandBelowCables, 804, kDropLiftFactors[0]};
    for (std::size_t i = 0; i < kCableSizes.size(); ++i)
        b[i + 1] = {kCableSizes[i], static_cast<std::int64_t>(kCableSectionsExact[i] * 100 + 0.5L),
                    kDropLiftFactors[i + 1]};
    return b;
}();
static_assert(kDropBands[1].section == 1408 && kDropBands[9].section == 32380);

const DropBand* dropBandOf(int size) {
    for (const DropBand& b : kDropBands)
        if (b.size == size) return &b;
    return nullptr;
}

}  // namespace

std::int64_t FeederDropTenths(int kind, int I, int L, int size, int reduction) {
    const std::int64_t l = std::max<std::int64_t>(3, std::int64_t{L} - reduction);
    const DropBand* band = dropBandOf(size);
    if (!band) return 0;
    // The drop in percent is 17.8 x l x I / 1000 / S for lines and the common and all-electric
    // feeders, 34.2 x l x I x f / 1000 / S / 2 for lifts (f the size's lift factor) and
    // 30.8 x l x I / 1000 / S / 2 for power; with S in hundredths and the drop in tenths,
    // 178 x l x I / (10 x S), and so on.
    const __int128 lI = static_cast<__int128>(l) * I;
    switch (kind) {
        case KansenLight:
        case KansenCommon:
        case KansenAllElec:
            return roundDiv(178 * lI, 10 * static_cast<__int128>(band->section));
        case KansenElv:
            return roundDiv(342 * lI * band->lift, 20000 * static_cast<__int128>(band->section));
        case KansenPower:
            return roundDiv(308 * lI, 20 * static_cast<__int128>(band->section));
        default:
            return 0;
    }
}

std::string FeederDropText(int kind, int I, int L, int size, int reduction) {
    const std::int64_t t = FeederDropTenths(kind, I, L, size, reduction);
    const std::uint64_t a =
        t < 0 ? 0 - static_cast<std::uint64_t>(t) : static_cast<std::uint64_t>(t);
    return (t < 0 ? "-" : "") + std::to_string(a / 10) + "." + std::to_string(a % 10);
}

int FeederReduction(int kind, int panels, int avgStoreyCm, bool office) {
    if (office || kind != KansenLight) return 0;
    return static_cast<int>(
        truncDiv(static_cast<std::int64_t>(avgStoreyCm) * std::max(1, panels / 2), 100));
}

}  // namespace ravelo
