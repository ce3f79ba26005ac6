// Trunk-feeder lists of housing and offices.
#include "core/autoset/kansen.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "core/autoset/electrical.h"
#include "core/autoset/kansen_rules.h"
#include "core/model/denki_captions.h"
#include "core/model/floor_columns.h"
#include "core/model/grid_readers.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/exact.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/rules/electrical_cells.h"
#include "core/rules/electrical_rules.h"
#include "core/text/cp932.h"

namespace ravelo {

using namespace elec;
using namespace suryo;

namespace {

// Floors past this count are left out of the housing take-off.
constexpr int kMaxFloors = 51;
// Positions are indexed from 1, so each floor's array has one more slot than this and slot 0 is
// never used.
constexpr int kMaxPositions = 40;

// Type code of a dwelling-figure or floor use text: 0..5 dwelling types, 6 事務所, 7 店舗,
// 8 集会室; -1 no type.
int typeCode(std::string_view text) {
    // Each type takes two bytes of the pattern, so a match starting at odd 1-based byte positions
    // 1, 3, ..., 17 gives codes 0..8. A match at an even position straddles two types and is
    // rejected.
    const std::size_t p = bytePos(byteCopy(text, 1, 2), "5L4L3L2L1L1K事店集");
    if (p >= 1 && p <= 17 && p % 2 == 1) return static_cast<int>((p - 1) / 2);
    return -1;
}

std::string num(long long v) {
    return std::to_string(v);
}

// A housing feeder row of `kind`: its current as one branch or split into parallel branches (the
// current of one branch, its main switch and the branch count), its cable size, length and the drop
// it has (feederRowDrop's, from the figures the row is written with).
KansenCells jukoRow(int kind, const std::string& name, long long panels, int juyo,
                    const FeederSplit& f, int size, long long L, int avgStoreyCm) {
    KansenCells c;
    c[G55_Name] = name;
    c[G55_Men] = num(panels);
    c[G55_Juyo] = num(juyo);
    c[G55_Amp] = feederCurrentText(f.current, f.branches);
    c[G55_Kaiheiki] = GetKaiheiki(f.current);
    c[G55_Size] = num(size);
    c[G55_Len] = num(L);
    // The branch count is written only for a split feeder. A single branch leaves the cell empty.
    if (f.branches > 1) c[G55_Keito] = num(f.branches);
    // The drop is worked from the same current, length and size the row shows, so it agrees with
    // what feederRowDrop later reads back from the row.
    c[G55_Drop] =
        FeederDropText(kind, f.current, static_cast<int>(L), size,
                       FeederReduction(kind, static_cast<int>(panels), avgStoreyCm, false));
    return c;
}

FeederSplit splitOf(long long I) {
    return SplitFeeder(static_cast<int>(I));
}

// Power-list kW in watts: the list holds decimal kW texts, so the feeder currents are decided on
// whole watts rather than on binary fractions of a kW.
long long watts(long double kw) {
    return scaledOf(kw, 3);
}

// Feeder current of a three-phase power load: Ceil(kW x 1000 / 1.732 / 200 / 0.6), exactly.
long long powerCurrent(long long W) {
    // The divisor is 1732 x 200 x 0.6 = 207840, so the current is W x 1000 / 207840 rounded up.
    // 3,700 W gives ceil(17.8) = 18 A.
    return ceilDiv(static_cast<__int128>(W) * 1000, 1732 * 200 * 6 / 10);
}

}  // namespace

std::string feederRowDrop(std::string_view name, std::string_view panels, std::string_view current,
                          std::string_view length, std::string_view size, bool office,
                          int avgStoreyCm) {
    // Each cell is read only by its leading digits, so texts with units or marks after the number
    // still give a drop.
    const int kind = GetKansenKind(name);
    return FeederDropText(kind, leadingInt(current), leadingInt(length), leadingInt(size),
                          FeederReduction(kind, leadingInt(panels), avgStoreyCm, office));
}

KansenJukoResult MakeKansenJuko(const KansenJukoInput& in) {
    KansenJukoResult res;

    // 1. Contracts and midnight power per type.
    std::array<int, 9> ta{}, tm{};
    int maxM = 0;
    for (const auto& t : in.types) {
        // Midnight power is held in tenths of a kW, so m > 1 means more than 0.1 kW.
        const int m = static_cast<int>(leadingScaled(t.sinya, 1));  // tenths of a kW
        const int code = typeCode(t.type);
        const int a = ContractAmps(t.amp);
        // Only the dwelling types 0..5, with a contract over 60 A, mark the building as
        // all-electric.
        if (code >= 0 && code <= 5 && a > 60) res.zenDenka = 1;
        if (m > 1) res.sinyaDen = 1;
        maxM = std::max(maxM, m);
        if (code >= 0) {
            // A type listed in two rows keeps the figures of the later row.
            ta[code] = a;
            tm[code] = m;
        }
        // Each type adds round((m + a) x units / 10). For m = 20, a = 60 and 10 units, that is 80.
        res.totalKVA += roundDiv((static_cast<long long>(m) + a) * t.units, 10);
    }
    // 2. Overlap factor under midnight power.
    const int ov = maxM > 1 ? 80 : 100;

    // 3. Positions, the top floor first.
    const int nFloors = std::min<int>(static_cast<int>(in.floors.size()), kMaxFloors);
    std::vector<std::array<int, kMaxPositions + 1>> posA(nFloors), posM(nFloors);
    for (int f = 0; f < nFloors; ++f) {
        posA[f].fill(0);
        posM[f].fill(0);
    }
    int lines = 0;
    for (int f = 0; f < nFloors; ++f) {
        // f = 0 is the last floor of the input, so the arrays run from the top floor down.
        const auto& fl = in.floors[in.floors.size() - 1 - f];
        int used = 0;
        for (int b = 0; b < 3; ++b) {
            // The three blocks fill consecutive positions, with counts clamped so a floor never
            // passes 40. A block with no type still takes positions but leaves them at zero.
            int c = std::max(0, fl.count[b]);
            c = std::min(c, kMaxPositions - used);
            const int code = typeCode(fl.type[b]);
            for (int k = used + 1; k <= used + c; ++k) {
                posA[f][k] = code >= 0 ? ta[code] : 0;
                posM[f][k] = code >= 0 ? tm[code] : 0;
            }
            used += c;
            // The number of lines is the highest position reached by a block that has a type.
            if (code >= 0) lines = std::max(lines, used);
        }
    }

    // 5. Riser spacing.
    long long sp = 0;
    // Spacing is ceil((choHen + lines) / lines), one more than the length shared per line. 30 over
    // 4 lines gives 9.
    if (lines >= 1) sp = ceilDiv(static_cast<long long>(in.choHen) + lines, lines);
    const int allElec = res.zenDenka;

    // 6. Dwelling lines.
    long long vLast = 0;
    for (int k = 1; k <= lines; ++k) {
        // Line k is position k on every floor. SA sums contract amps and SB sums midnight tenths
        // down the building.
        long long SA = 0, SB = 0;
        int n = 0, top = -1;
        for (int f = 0; f < nFloors; ++f) {
            SA += posA[f][k];
            SB += posM[f][k];
            // n counts the floors whose position holds a contract. top is the highest such floor,
            // where the riser starts.
            if (posA[f][k] > 1) {
                ++n;
                if (top < 0) top = f;
            }
        }
        // Storey heights summed in centimetres and the factors held as ratios: ten storeys of
        // 2.6 m are 26 m, and V = Ceil(1.15 x 26) = 30.
        long long sumCm = 0;
        if (top >= 0)
            for (int f = top; f < nFloors; ++f)
                sumCm += scaledOf(in.floors[in.floors.size() - 1 - f].height, 2);
        // The height is first rounded up to whole metres, then multiplied by 1.15 and rounded up
        // again.
        const long long V = ceilDiv(115 * ceilDiv(sumCm, 100), 100);
        vLast = V;
        const int d = GetJuyoRitsu(n, allElec);
        // Ceil(SA x 0.5 x d / 100 x ov / 100 + SB x 0.5)
        const long long I = ceilDiv(static_cast<__int128>(SA) * d * ov + SB * 10000, 20000);
        // Each line lies one spacing further along the short side than the line before.
        const long long H = in.tanHen + k * sp;
        const int P = GetKokaRitsu(static_cast<int>(H + ceilDiv(V, 2)), allElec == 1 ? 9 : 0);
        if (I >= 1) {
            // The size is chosen on the length less half the dwelling floors' storey heights (r),
            // while the row shows the full V + H.
            const long long r =
                truncDiv(static_cast<long long>(in.avgStoreyCm) * std::max(1, n / 2), 100);
            const long long Lc = H + V - r;
            const FeederSplit f = splitOf(I);
            const int size = SelKansenSize1(static_cast<int>(Lc), f.current, P, f.start);
            res.rows.push_back({k, jukoRow(KansenLight, feederName(kFeederLighting, k), n, d, f,
                                           size, V + H, in.avgStoreyCm)});
        }
    }

    // 7. Common line.
    const int extra = in.extra;
    const bool receiving = in.qbUmu > 0;
    // The common line's horizontal run is 0.6 of the long side, rounded.
    const long long Hc = roundDiv(static_cast<long long>(in.choHenStrict) * 6, 10);
    long long Vc = 0, T = 0;
    // With the receiving cubicle on the roof, the run is the last line's rise. With a cubicle
    // elsewhere, the vertical is 0 and the factor allowance is 6. With no cubicle, the allowance
    // is half that rise.
    if (receiving && in.qbBasyo == 2) {
        Vc = vLast;
        T = vLast;
    } else if (receiving) {
        Vc = 0;
        T = 6;
    } else {
        Vc = 0;
        T = ceilDiv(vLast, 2);
    }
    // Power rows are numbered after the last dwelling line, or after the common line when there is
    // one.
    int base = lines;
    // A common load of 10 kW gives 50 A.
    const long long Icommon = ceilDiv(static_cast<long long>(in.commonKW) * 1000, 200);
    if (Icommon > 0) {
        // The factor is taken over Hc + T + extra, the size on Hc alone, and the row shows Vc + Hc
        // + extra.
        const int P = GetKokaRitsu(static_cast<int>(Hc + T + extra), 0);
        const FeederSplit f = splitOf(Icommon);
        const int size = SelKansenSize1(static_cast<int>(Hc), f.current, P, f.start);
        res.rows.push_back({lines + 1, jukoRow(KansenCommon, feederName(kFeederCommon), 1, 100, f,
                                               size, Vc + Hc + extra, in.avgStoreyCm)});
        base = lines + 1;
    }

    // 8. Power feeders.
    auto powerRow = [&](const std::string& name, long long I, long long L, int P, bool lift) {
        const FeederSplit f = splitOf(I);
        const int l = static_cast<int>(L);
        int size = SelKansenSize3(l, f.current, 2 * P, lift ? 34.2L : 30.8L, f.start);
        // A lift row's size is chosen again by SelELVSize, which is handed the general size as
        // well.
        if (lift) size = SelELVSize(l, f.current, 2 * P, f.start, size);
        return jukoRow(lift ? KansenElv : KansenPower, name, 1, 100, f, size, L, in.avgStoreyCm);
    };
    long long powerW = 0;
    // Rows 4 and 5 are the fire pump and the lift, which get rows of their own. Every other row
    // counts only above 100 W.
    for (int r : {1, 2, 3, 6, 7, 8, 9, 10}) powerW += watts(in.powerKW[r]);
    if (powerW > 100) {
        const long long I = powerCurrent(powerW);
        const long long L = Vc + Hc + extra;
        const int P = GetKokaRitsu(static_cast<int>(Hc + T + extra), 0);
        res.rows.push_back({base + 1, powerRow(feederName(kFeederPower), I, L, P, false)});
    }
    bool fireRow = false;
    if (watts(in.powerKW[4]) > 100) {
        const long long I = powerCurrent(watts(in.powerKW[4]));
        const long long L = Vc + Hc + extra;
        const int P = GetKokaRitsu(static_cast<int>(Hc + T + extra), 0);
        // The fire pump always takes the second slot after base, whether or not a power row was
        // written.
        res.rows.push_back({base + 2, powerRow(feederName(kFeederFirePump), I, L, P, false)});
        fireRow = true;
    }
    if (watts(in.powerKW[5]) > 100) {
        // The lift's vertical reverses the common line's choice. A roof cubicle gives vertical 0
        // and allowance 6. A cubicle elsewhere gives the last line's rise for both. No cubicle
        // keeps T.
        long long vc = 0, t = T;
        if (receiving) {
            if (in.qbBasyo == 2)
                t = 6;
            else {
                vc = vLast;
                t = vLast;
            }
        }
        const long long I = powerCurrent(watts(in.powerKW[5]));
        const long long L = vc + Hc + extra;
        // The lift's factor comes from rule table 2 and is held at 3 at most.
        const int P = std::min(GetKokaRitsu(static_cast<int>(Hc + t + extra), 2), 3);
        // Without a fire-pump row the lift takes the slot the fire pump would have had.
        res.rows.push_back(
            {base + (fireRow ? 3 : 2), powerRow(feederName(kFeederLift), I, L, P, true)});
    }
    return res;
}

// ---- offices
// --------------------------------------------------------------------------------------

KansenJimLoads KansenJimFloorLoads(const KansenJimInput& in) {
    KansenJimLoads ld;
    // The extra outlets are counted only for telCon 1 or 2, from their own count.
    const long long Y = in.telCon == 1 ? in.conSu1 : (in.telCon == 2 ? in.conSu2 : 0);
    for (const auto& f : in.floors) {
        long long p = 0, qv = 0, s = 0;
        for (int b = 0; b < 3; ++b) {
            // Fixture and air-conditioner watts come from the catalogue code in each model text,
            // times the count per block. sets counts the air-conditioner sets for the feeder
            // lengths.
            p += static_cast<long long>(FixtureWatts(catalogueCode(f.fixture[b]))) * f.fixtures[b];
            qv += static_cast<long long>(AirconWatts(catalogueCode(f.aircon[b]))) * f.sets[b];
            s += f.sets[b];
        }
        p += static_cast<long long>(HeaterWatts(catalogueCode(f.heater))) * f.heaters;
        // Outlets of the building shared over the floors by area; none without a total area.
        if (in.totalArea != 0) {
            // Each outlet is 150 W, shared out by floor area and rounded up. 40 outlets over a
            // floor of 250 of 1000 m2 give 10, so 1500 W.
            p += 150 * ceilDiv(static_cast<long long>(in.conSu0) * f.area, in.totalArea);
            p += 150 * ceilDiv(Y * f.area, in.totalArea);
        }
        long long other = 0;
        for (int a : f.otherArea) other += a;
        // Common, plant, stairs and outside areas add 16 W per m2.
        p += 16 * other;
        ld.lighting.push_back(p);
        ld.aircon.push_back(qv);
        ld.sets.push_back(s);
        ld.totalLighting += p;
        ld.totalAircon += qv;
    }
    // The kW figures are decimals of the power list: taken in whole watts, so that Ceil(kW x 1000)
    // of 3.7 kW is 3,700 W and the rest of 30.3 - (20 + 3.7) kW is 6,600 W.
    const long long fireW = watts(in.firePumpKW);
    // A fire pump of 100 W or less gets no row.
    ld.fire = fireW > 100 ? fireW : 0;
    const long long restW = watts(in.powerTotalKW) -
                            (watts(in.airconKW) + (in.restWithRoundedFirePump ? ld.fire : fireW));
    ld.power = restW > 100 ? restW : 0;
    return ld;
}

std::vector<KansenRow> KansenJimRows(const KansenJimInput& in, const KansenJimLoads& ld) {
    std::vector<KansenRow> rows;
    // Ceil(length x 0.6 + 5) and Ceil(eaves x 1.15), exactly: a 90 m building gives 59, not 60.
    const long long H = ceilDiv(static_cast<long long>(in.choHenStrict) * 6 + 50, 10);
    // The eaves height times 1.15, rounded up, is the vertical run of a roof cubicle.
    const long long Vt = ceilDiv(static_cast<long long>(in.noki) * 115, 100);
    const bool roof = in.qbUmu == 1 && in.qbBasyo == 2;
    long long X = 0;
    // The extra length X comes from the cubicle run only when the cubicle is at place 0 and shown
    // over 3. With no cubicle it comes from the buried lead-in over 4. Otherwise it is 0.
    if (in.qbUmu == 1 && in.qbBasyo == 0)
        X = (in.qbmVis && in.qbm > 3) ? in.qbm : 0;
    else if (in.qbUmu == 0 && in.hikiHou2 == 1 && in.maiLen2 > 4)
        X = in.maiLen2;

    auto write = [&](int row, const std::string& kai, const std::string& name, long long W,
                     long long L, int P, bool single) {
        // Ceil(k x 0.577 x 5 / 0.6) = Ceil(k x 2885 / 600)
        auto threePhase = [](long long kw) { return ceilDiv(kw * 2885, 600); };
        // W is rounded up to whole kW. A single-phase feeder is 5 A per kW. A three-phase feeder
        // of 12 kW gives ceil(34620 / 600) = 58 A.
        const long long k = ceilDiv(W, 1000);
        const long long I = single ? 5 * k : threePhase(k);
        const KeitoSplit sp = SplitKeito(static_cast<int>(I));
        // The size and switch are chosen on the current of one branch, rounded up.
        const long long Ib = ceilDiv(I, sp.branches);
        const int size =
            single
                ? SelKansenSize1(static_cast<int>(L), static_cast<int>(Ib), P, sp.start)
                : SelKansenSize3(static_cast<int>(L), static_cast<int>(Ib), 2 * P, 30.8L, sp.start);
        // The panel cell shows the kW of one branch and "×branches" when split.
        const long long kb = ceilDiv(k, sp.branches);
        KansenCells c;
        c[G55_Kai] = kai;
        c[G55_Name] = name;
        c[G55_Men] = num(kb) + (sp.branches > 1 ? "×" + num(sp.branches) : std::string());
        c[G55_Juyo] = "100";
        // The shown current is worked again from one branch's kW, so it can differ from Ib. 25 kW
        // single-phase in two branches shows 65 A against 63 A.
        const long long shown = single ? 5 * kb : threePhase(kb);
        c[G55_Amp] = num(shown);
        c[G55_Kaiheiki] = GetKaiheiki(static_cast<int>(Ib));
        c[G55_Size] = num(size);
        c[G55_Len] = num(L);
        c[G55_Keito] = num(sp.branches);
        // The drop of the current the row shows (feederRowDrop's, from the figures written).
        c[G55_Drop] = FeederDropText(single ? KansenLight : KansenPower, static_cast<int>(shown),
                                     static_cast<int>(L), size, 0);
        rows.push_back({row, std::move(c)});
    };

    const int N = static_cast<int>(in.floors.size());
    // Lighting and outlet feeders, one per floor.
    long long sumRound = 0, sumCeil = 0;
    for (int r = 1; r <= N; ++r) {
        const auto& f = in.floors[r - 1];
        // Heights are summed upward from the first floor of the input, both rounded and rounded
        // up. The roof case uses the rounded sum.
        sumRound += roundDiv(scaledOf(f.height, 2), 100);
        sumCeil += ceilDiv(scaledOf(f.height, 2), 100);
        // From a roof cubicle the feeder runs down to the floor; a floor the storeys put above the
        // roof (storeys taller in all than the eaves) is reached by running up as far.
        const long long v = roof ? std::llabs(Vt - sumRound) : sumCeil;
        const int P = GetKokaRitsu(static_cast<int>(v + H + X), 0);
        if (ld.lighting[r - 1] >= 1)
            write(r, f.label, feederName(kFeederLighting, r), ld.lighting[r - 1], v + H + X, P,
                  true);
    }
    int next = N + 1;
    // Air-conditioning feeders.
    if (ld.totalAircon > 0) {
        // v is the running vertical of the air-conditioning rows. x, once set by a "1F" row, adds
        // six per set on that and every later row.
        long long v = roof ? Vt : 0, x = 0;
        for (int r = 1; r <= N; ++r) {
            const auto& f = in.floors[r - 1];
            const std::string head = byteCopy(f.place, 1, 2);
            // A place that starts with none of the three heads leaves the floor cell empty and
            // keeps v and x from the row before.
            std::string kai;
            if (head == "屋") {
                v = roof ? 0 : Vt;
                kai = "RF";
            } else if (head == "同") {
                v = roof ? v - roundDiv(scaledOf(f.height, 2), 100)
                         : v + ceilDiv(scaledOf(f.height, 2), 100);
                kai = f.label;
            } else if (head == "1F") {
                v = roof ? Vt : 0;
                x = 6 * ld.sets[r - 1];
                kai = "1F";
            }
            // A run up from a roof cubicle to a floor above it is as long as one down.
            const long long run = std::llabs(v);
            const int P = GetKokaRitsu(static_cast<int>(run + H + x + X), 0);
            if (ld.aircon[r - 1] >= 1)
                write(next++, kai, feederName(kFeederAircon, r), ld.aircon[r - 1], run + H + x + X,
                      P, false);
        }
    }
    // The power and fire-pump rows are shown against the first floor row. Without floors the cell
    // is empty.
    const std::string firstLabel = N > 0 ? in.floors[0].label : std::string();
    if (ld.power > 0) {
        // From a roof cubicle, power runs the eaves height. Otherwise it runs a fixed 5. The fire
        // pump always runs the eaves height.
        const long long v = roof ? Vt : 5;
        const int P = GetKokaRitsu(static_cast<int>(v + H + X), 0);
        write(next++, firstLabel, feederName(kFeederPower), ld.power, v + H + X, P, false);
    }
    if (ld.fire > 0) {
        const long long v = Vt;
        const int P = GetKokaRitsu(static_cast<int>(v + H + X), 0);
        write(next++, firstLabel, feederName(kFeederFirePump), ld.fire, v + H + X, P, false);
    }
    return rows;
}

// ---- on the project -----------------------------------------------------------------------------

void ClearKansen(Project& p) {
    // Dropping the pending batch request keeps a later finish from writing the cleared list back.
    clearKansenGrid(p.MutiMOGrid55);
    forgetFeeders(p.proposals);
    feedersEmptied(p);
}

void clearKansenGrid(GridData& g) {
    // The grid is left with row 0 and one empty row.
    for (int r = 1; r < g.rowCount(); ++r) g.clearRow(r);
    g.setRowCount(2);
}

std::string feederSizeFault(const Project& p) {
    const GridData& g = p.MutiMOGrid55;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
        std::string text = g.cell(G55_Size, r);
        // On an all-space text, find_first_not_of gives npos and the erase empties it. The next
        // erase then works on an empty string and cuts nothing.
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        if (text.empty()) continue;
        // Only the first size that is not in kCableSizes is reported. A text that is not a number
        // is quoted as typed.
        const auto size = strictInt(text);
        if (size && std::find(kCableSizes.begin(), kCableSizes.end(), *size) != kCableSizes.end())
            continue;
        return gridCellWords(p, &Project::MutiMOGrid55, G55_Size, r) + "の値 " +
               (size ? limitText(*size) : text) + " は一覧にありません。";
    }
    return {};
}

std::string feederRowDrop(const Project& p, const GridData& g, int row) {
    // The office flag and the average storey height from the quantity table give the reduction the
    // take-off used.
    return feederRowDrop(g.cell(G55_Name, row), g.cell(G55_Men, row), g.cell(G55_Amp, row),
                         g.cell(G55_Len, row), g.cell(G55_Size, row), p.use() == UseJimusho,
                         q(p, SuryoYotoSu, 19));
}

void feederDropsAsTheRowsStand(const Project& p, GridData& g) {
    for (int r = 1; r < g.rowCount(); ++r) {
        const std::string& name = g.cell(G55_Name, r);
        // Rows with a blank name have no feeder. A drop is written only when it changes.
        if (name.find_first_not_of(' ') == std::string::npos) continue;
        std::string drop = feederRowDrop(p, g, r);
        if (drop != g.cell(G55_Drop, r)) g.setCell(G55_Drop, r, std::move(drop));
    }
}

void writeKansenRows(GridData& g, const std::vector<KansenRow>& rows) {
    // The grid clearKansenGrid leaves, grown to the last row a text is written to, made in place:
    // the rows it keeps are emptied rather than freed and made again.
    int count = 2;
    // Only rows with some non-empty cell grow the grid, so trailing empty rows are not kept.
    for (const auto& r : rows)
        for (const std::string& text : r.cells)
            if (!text.empty()) count = std::max(count, r.row + 1);
    if (g.fixedRows() > 1) g.setFixedRows(1);
    for (int r = 1; r < count; ++r) g.clearRow(r);
    g.cutRowsAt(count);
    for (const auto& r : rows)
        for (int c = 0; c < 11; ++c)
            if (!r.cells[c].empty()) g.setCell(c, r.row, r.cells[c]);
}

namespace {

std::vector<std::string> rowCells(const GridData& g, int row) {
    std::vector<std::string> cells;
    // A row past the end of the grid reads as empty cells, so grids of different lengths still
    // compare row for row.
    for (int c = 0; c < g.colCount(); ++c)
        cells.push_back(row < g.rowCount() ? g.cell(c, row) : std::string());
    return cells;
}

}  // namespace

GridData putFeederRows(const Project& p, GridData& list, const GridData* was,
                       const std::vector<KansenRow>& rows, std::string& said) {
    // made is the list the rules give now. next starts as made and takes back the user's edits
    // that the rules did not touch.
    GridData made = list;
    writeKansenRows(made, rows);
    GridData next = made;
    if (was) {
        const GridData& now = list;
        GridData captions = now;
        setTrunkFeederCaptions(captions, p.use());
        for (int r = 1; r < now.rowCount(); ++r) {
            const std::vector<std::string> edited = rowCells(now, r);
            const std::vector<std::string> before = rowCells(*was, r);
            // was is the list as last made. A row the user left as it was made is simply replaced.
            if (edited == before) continue;
            const std::vector<std::string> after = rowCells(made, r);
            // The drop is worked again so that it matches the kept cells.
            if (after == before) {
                // The rules make the row as before: the user's edit stays.
                if (next.rowCount() <= r) next.setRowCount(r + 1);
                for (int c = 0; c < next.colCount(); ++c)
                    next.setCell(c, r, edited[static_cast<std::size_t>(c)]);
                if (!next.cell(G55_Name, r).empty())
                    next.setCell(G55_Drop, r, feederRowDrop(p, next, r));
                continue;
            }
            std::string what;
            // Only the panels-to-branches columns are reported, and only where the edit differs
            // both from the old list and from the new one.
            for (int c = G55_Men; c < now.colCount() && c <= G55_Keito; ++c) {
                const std::size_t i = static_cast<std::size_t>(c);
                if (edited[i] == before[i] || edited[i] == after[i]) continue;
                // The caption's lines joined: 「電圧降下[%]」.
                std::string caption = captions.column(c).caption;
                for (const std::string_view cut : {";", " ", "　"})
                    for (std::size_t at; (at = caption.find(cut)) != std::string::npos;)
                        caption.erase(at, cut.size());
                what += std::string(what.empty() ? "" : "、") + caption + " を「" + edited[i] +
                        "」から「" + after[i] + "」に";
            }
            if (what.empty()) continue;
            // The name comes from the old row, or from the edited row when the old one had none.
            const std::string name = before[G55_Name].empty() ? edited[G55_Name] : before[G55_Name];
            said += std::string(said.empty() ? "" : "\n") + "※ 幹線 " + name + " の " + what +
                    "変えました (幹線を作り直したため)。";
        }
    }
    // The grid takes the new list with kept edits. The rules' list is returned to be proposed.
    list = std::move(next);
    return made;
}

void putFeeders(Project& p, const std::vector<KansenRow>& rows) {
    // The last list made is the base that tells the user's edits from the rules' output.
    const std::optional<GridData> was = feedersMadeOf(p);
    proposeFeeders(p.proposals, putFeederRows(p, p.MutiMOGrid55, was ? &*was : nullptr, rows,
                                              p.FeedersReplaced));
}

KansenJukoInput kansenJukoFloors(const Project& p, const GridData& g51b) {
    KansenJukoInput in;
    for (int r = 1; r < g51b.rowCount(); ++r)
        in.types.push_back({g51b.cell(G51b_Madori, r), typeUnits(p, r), g51b.cell(G51b_Amp, r),
                            g51b.cell(G51b_Sinya, r)});
    const GridData& g1 = p.MutiMOGrid1;
    const FloorCols& fc = floorCols(UseJutaku);
    for (int r = 1; r < g1.rowCount(); ++r) {
        KansenJukoInput::Floor f;
        // Storey heights are given in metres from the centimetre figures.
        f.height = storeyHeightCm(g1, r) / 100.0L;
        for (int b = 0; b < 3; ++b) {
            f.type[b] = g1.cell(fc.type[b], r);
            f.count[b] = cellInt(g1, fc.count[b], r);
        }
        in.floors.push_back(std::move(f));
    }
    in.choHen = textInt(p.outline.Et_ChoHen);
    // The strict reading, 0 when not a number, drives the common line's run. The loose reading
    // drives the spacing of the lines.
    in.choHenStrict = strictIntDef(p.outline.Et_ChoHen, 0);
    in.tanHen = textInt(p.outline.Et_TanHen);
    in.avgStoreyCm = q(p, SuryoYotoSu, 19);
    return in;
}

KansenJukoResult kansenJukoOf(const Project& p) {
    KansenJukoInput in = kansenJukoFloors(p, p.MutiMOGrid51b);
    const TDenkiRec& d = p.DenkiRec;
    in.commonKW = d.DenKW;
    in.qbUmu = d.QBUmu;
    in.qbBasyo = d.QBBasyo;
    // The same cubicle-run rule as the office X: the shown run over 3, else 0.
    in.extra = (d.QBmVis && d.QBm > 3) ? d.QBm : 0;
    for (int r = 1; r <= 10; ++r) in.powerKW[r] = powerTotalWatts(p, r) / 1000.0L;
    return MakeKansenJuko(in);
}

namespace {

// This is the innermost batch of this thread. Batches nest through their outer_ links.
thread_local FeederListOnce* feederBatch = nullptr;

}  // namespace

struct FeederListPending {
    // The batch that takes the list of `p`, if any.
    static FeederListOnce* of(const Project& p) {
        // A batch serves only the project object it was made for, compared by address.
        return feederBatch && &feederBatch->p_ == &p ? feederBatch : nullptr;
    }
    static void ask(FeederListOnce& b, std::function<std::vector<KansenRow>()> rows) {
        // A later request replaces an earlier one, so only the last list asked for is made.
        b.pending_ = std::move(rows);
    }
    static void drop(FeederListOnce& b) { b.pending_ = nullptr; }
};

FeederListOnce::FeederListOnce(Project& p) : p_(p), outer_(feederBatch) {
    // The batch becomes the innermost one of this thread until it is finished or destroyed.
    feederBatch = this;
}

FeederListOnce::~FeederListOnce() {
    // The destructor only unlinks. A request not run by finish is dropped.
    feederBatch = outer_;
}

void FeederListOnce::finish() {
    if (feederBatch == this) feederBatch = outer_;
    if (!pending_) return;
    // The request is cleared before it runs, so a second finish writes nothing.
    const auto rows = std::exchange(pending_, nullptr);
    putFeeders(p_, rows());
}

void feedersEmptied(Project& p) {
    if (FeederListOnce* b = FeederListPending::of(p)) FeederListPending::drop(*b);
}

void MakeKansen(Project& p, UserInterface&) {
    KansenJukoResult res = kansenJukoOf(p);
    // These flags and the kVA total are set at once, even when the list itself waits for the
    // batch.
    p.ZenDenka = res.zenDenka;
    p.SinyaDen = res.sinyaDen;
    setQ(p, SuryoKansen2, 20, res.totalKVA);
    if (FeederListOnce* b = FeederListPending::of(p)) {
        // The rows are moved into the request and copied out when it runs.
        FeederListPending::ask(*b, [rows = std::move(res.rows)] { return rows; });
        return;
    }
    putFeeders(p, res.rows);
}

KansenJimInput kansenJimFloors(const Project& p, const GridData& g52) {
    KansenJimInput in;
    const GridData& g2 = p.MutiMOGrid2;
    const FloorCols& fc = floorCols(UseJimusho);
    const int otherCols[4] = {fc.common, fc.plant, fc.stairs, fc.outside};
    for (int r = 1; r < g2.rowCount(); ++r) {
        KansenJimInput::Floor f;
        f.label = g2.cell(fc.floor, r);
        f.height = storeyHeightCm(g2, r) / 100.0L;
        for (int c = 0; c < 4; ++c) f.otherArea[c] = cellInt(g2, otherCols[c], r);
        f.area = cellInt(g2, fc.total, r);
        for (int b = 0; b < 3; ++b) {
            // Grid 52 holds fixture models in columns 5, 11 and 17 with counts beside them. Grid
            // 44's models and units are the block columns SetKuchoJimusho writes.
            f.fixture[b] = g52.cell(5 + 6 * b, r);
            f.fixtures[b] = cellInt(g52, 6 + 6 * b, r);
            f.aircon[b] = p.MutiMOGrid44.cell(4 + 5 * b, r);
            f.sets[b] = cellInt(p.MutiMOGrid44, 5 + 5 * b, r);
        }
        f.heater = p.MutiMOGrid36.cell(2, r);
        f.heaters = cellInt(p.MutiMOGrid36, 1, r);
        f.place = p.MutiMOGrid44.cell(16, r);
        in.floors.push_back(std::move(f));
    }
    in.totalArea = textInt(p.outline.G_Homen);
    in.choHenStrict = strictIntDef(p.outline.Et_ChoHen, 1);
    in.noki = textInt(p.outline.Et_noki);
    return in;
}

void kansenJimLoadsFrom(KansenJimInput& in, const TDenkiRec& d) {
    in.powerTotalKW = d.DouYouryou;
    in.conSu0 = d.CONsu0;
    in.telCon = d.TelCon;
    in.conSu1 = d.CONsu1;
    in.conSu2 = d.CONsu2;
}

void kansenJimSupplyFrom(KansenJimInput& in, const TDenkiRec& d) {
    in.qbUmu = d.QBUmu;
    in.qbBasyo = d.QBBasyo;
    in.qbmVis = d.QBmVis;
    in.qbm = d.QBm;
    in.hikiHou2 = d.HikiHou2;
    in.maiLen2 = d.MaiLen2;
}

int MakeKansenJim(Project& p) {
    KansenJimInput in = kansenJimFloors(p, p.MutiMOGrid52);
    in.firePumpKW = powerTotalWatts(p, 4) / 1000.0L;
    in.airconKW = powerTotalWatts(p, 8) / 1000.0L;
    TDenkiRec& d = p.DenkiRec;
    kansenJimLoadsFrom(in, d);

    const KansenJimLoads loads = KansenJimFloorLoads(in);
    const int lightKW = static_cast<int>(ceilDiv(loads.totalLighting, 1000));
    // The lighting load is rounded up to whole kW and proposed against DenKW.
    proposeLoad(p, kProposedLightingKW, d.DenKW, lightKW, kLightingFromFeeders);
    // Above 2000 W of lighting, SetJuhen is run as well.
    if (loads.totalLighting > 2000) SetJuhen(p);

    // The supply figures are read only after the load proposal, which can change DenKW.
    kansenJimSupplyFrom(in, d);
    if (FeederListOnce* b = FeederListPending::of(p)) {
        // Copies of the input and loads are kept, so the rows are made from them as they stand
        // now.
        FeederListPending::ask(*b,
                               [in = std::move(in), loads] { return KansenJimRows(in, loads); });
        // This returns DenKW as it stands after the proposal, whether or not the list waits for
        // the batch.
        return d.DenKW;
    }
    putFeeders(p, KansenJimRows(in, loads));
    return d.DenKW;
}

}  // namespace ravelo
