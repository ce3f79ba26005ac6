// Power wiring take-off: panels and breakers, power cables by size and conduits for the rows of
// the power list.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/num/exact.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/rules/electrical_cells.h"
#include "core/takeoff/denki_takeoff_a.h"
#include "core/ui/user_interface.h"

namespace ravelo {

using namespace elec;
using namespace suryo;

namespace {

// Shown as they stand when a load exceeds the last band of a panel or pump wiring table.
constexpr const char* kMsgSeigyoOver = "制御盤で計算オーバーがありました";
constexpr const char* kMsgDouBanOver = "動力盤で計算オーバーがありました";
constexpr const char* kMsgPumpHaisenOver = "給水ポンプ配線で計算オーバーがありました";

// A run of x metres with the allowance P per cent.
std::int64_t allow(std::int64_t x, std::int64_t P) {
    // Rounds up: allow(20, 115) is ceil(2300 / 100) = 23, so a run of 20 counts as 23.
    return ceilDiv(x * P, 100);
}

// Cable cells chosen by a band: one or two cells of row 42 that receive the length.
struct Cable {
    // -1 leaves a cell out, so Cable{0} puts the length in one cell and Cable{1, 8} in two.
    int a = -1;
    int b = -1;
};
void addCable(Project& p, Cable c, std::int64_t len) {
    if (c.a >= 0) addQ(p, SuryoDou2, c.a, len);
    if (c.b >= 0) addQ(p, SuryoDou2, c.b, len);
}

// Strips blanks, tabs and line ends from both ends; an all-blank text gives an empty string.
std::string trimmed(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

// Adds the panels in the column of the band that holds q (from 1 on; the bands' columns follow
// each other from `firstCol`). Above the last band they count in the last column and the user is
// told that the table was exceeded.
void addPanelsByBand(Project& p, UserInterface& ui, std::int64_t q, std::int64_t panels,
                     std::initializer_list<int> upTo, int firstCol, const char* overMessage) {
    // A zero or negative load adds no panel and shows no message.
    if (q < 1) return;
    int col = firstCol;
    for (int top : upTo) {
        // Bounds are inclusive: with {60, 160, 370} and firstCol 4, q = 160 lands in column 5 and
        // q = 161 in column 6.
        if (q <= top) {
            addQ(p, SuryoDou1, col, panels);
            return;
        }
        ++col;
    }
    // After the loop col is one past the last band, so col - 1 is that band's column.
    addQ(p, SuryoDou1, col - 1, panels);
    ui.showMessage(overMessage);
}

// The third drainage group's row above the largest band: what it was priced at, named by the
// row's load and the fields it is typed in.
std::string zatsuOverMessage(const Project& p, int K, int n) {
    // Formats tenths of a kW: 55 gives "5.5 kW" and 40 gives "4 kW".
    const auto kw = [](std::int64_t tenths) {
        return std::to_string(tenths / 10) +
               (tenths % 10 ? "." + std::to_string(tenths % 10) : std::string()) + " kW";
    };
    // Row 7 of grid 54 is the row CalcDoryokuHaisen hands to CountDouZatsu.
    constexpr int row = 7;
    std::string unit = trimmed(p.MutiMOGrid54.cell(G54_KW, row));
    if (unit.empty()) unit = "0";
    const std::string largest = kw(kZatsuLargestBand);
    return "動力の配線で計算オーバーがありました。\r\n" +
           gridCellWords(p, &Project::MutiMOGrid54, G54_KWKei, row) + "の " + kw(K) +
           " (電気容量 " + unit + " kW × 機器数 " + std::to_string(n) + ") は配線の表の最大 " +
           largest + " を超えるため、" + largest + " の配線 (ブレーカとケーブル) で計上しました。";
}

}  // namespace

int CountDouKairo(Project& p, int K, int P, int Count, int Len) {
    const std::int64_t c = Count;
    // per is one circuit's allowed length and L the total for Count circuits, while the conduit
    // takes the bare length: Len 20, P 115 and Count 3 give per 23, L 69 and a conduit of 60.
    const std::int64_t per = allow(Len, P);
    const std::int64_t L = c * per;
    const std::int64_t conduit = static_cast<std::int64_t>(Len) * c;
    // K is in tenths of a kW; a K below 1 or above 200 adds nothing but still returns per.
    if (K >= 1 && K <= 40) {
        addQ(p, SuryoDou1, 0, c);
        addCable(p, {0}, L);
        addQ(p, SuryoDou2, 13, conduit);
    } else if (K >= 41 && K <= 60) {
        addQ(p, SuryoDou1, 0, c);
        // The larger cable is chosen by one circuit's length per, not by the total L.
        addCable(p, per > 27 ? Cable{1, 8} : Cable{0}, L);
        addQ(p, SuryoDou2, 13, conduit);
    } else if (K >= 61 && K <= 120) {
        addQ(p, SuryoDou1, 1, c);
        addCable(p, per > 24 ? Cable{2, 8} : Cable{1, 8}, L);
        addQ(p, SuryoDou2, 13, conduit);
    } else if (K >= 121 && K <= 200) {
        addQ(p, SuryoDou1, 1, c);
        addCable(p, per > 69 ? Cable{4, 9} : Cable{3, 9}, L);
        addQ(p, SuryoDou2, per > 69 ? 15 : 14, conduit);
    }
    // The caller in this file ignores the returned per-circuit length.
    return static_cast<int>(checked(per));
}

bool CountDouZatsu(Project& p, int K, int n, int P, int Rs) {
    // A load of zero adds nothing, not even the outdoor conduit, and reports no excess.
    if (K < 1) return false;
    const std::int64_t run = static_cast<std::int64_t>(Rs) * n;
    const std::int64_t L = allow(run, P);
    // The outdoor conduit comes before the bands: every load has it.
    addQ(p, SuryoDou2, 18, run);
    int breaker;
    Cable cable;
    if (K <= 40) {
        breaker = 0;
        cable = {0};
    } else if (K <= 60) {
        breaker = 0;
        // Unlike CountDouKairo, the cable is chosen by the total allowed length L of all units.
        cable = L > 27 ? Cable{1, 8} : Cable{0};
    } else {
        // 61-120, and beyond it the same: each unit has a breaker and a run of its own.
        breaker = 1;
        cable = L > 24 ? Cable{2, 8} : Cable{1, 8};
    }
    addQ(p, SuryoDou1, breaker, n);
    addCable(p, cable, L);
    // The wiring above the 60 band has already been counted with the last branch; true asks the
    // caller to tell the user.
    return n > 0 && K > kZatsuLargestBand;
}

void CountDouShoka(Project& p, int K, int n, int P, int T) {
    const std::int64_t run = static_cast<std::int64_t>(T) * n;
    const std::int64_t L = allow(run, P);
    int breaker = -1;
    int fire = -1;    // fire-resistant cable of row 41
    int fitting = 8;  // fitting cell of row 42
    int conduit = 13;
    // Loads below 10 or above 160 return before anything is added.
    if (K >= 10 && K <= 38) {
        breaker = 0;
        fire = 13;
    } else if (K >= 39 && K <= 60) {
        breaker = 0;
        fire = L > 27 ? 14 : 13;
    } else if (K >= 61 && K <= 80) {
        breaker = 1;
        fire = L > 31 ? 15 : 14;
    } else if (K >= 81 && K <= 120) {
        breaker = 1;
        fire = L > 31 ? 16 : 15;
        fitting = L > 31 ? 9 : 8;
        conduit = L > 31 ? 14 : 13;
    } else if (K >= 121 && K <= 160) {
        breaker = 1;
        fire = L > 43 ? 17 : 16;
        fitting = 9;
        conduit = L > 43 ? 15 : 14;
    } else {
        return;
    }
    addQ(p, SuryoDou1, breaker, n);
    // The fire-resistant cable goes to SuryoDou1 and its fitting to SuryoDou2, both with L; the
    // conduit takes the bare run.
    addQ(p, SuryoDou1, fire, L);
    addQ(p, SuryoDou2, fitting, L);
    addQ(p, SuryoDou2, conduit, run);
}

void CountDouELV(Project& p, int K, int n, int P, int T, int /*H*/) {
    const std::int64_t I = ceilInt(static_cast<long double>(K) * 100 * 0.5774L * 0.005L / 0.6L);
    const std::int64_t g = ceilInt(static_cast<long double>(I) * 684 * 0.001L / 4);
    long double factor = 1.7L;
    if (g <= 60)
        factor = 1.027L;
    else if (g <= 80)
        factor = 1.097L;
    else if (g <= 100)
        factor = 1.174L;
    else if (g <= 125)
        factor = 1.257L;
    else if (g <= 150)
        factor = 1.355L;
    else if (g <= 200)
        factor = 1.496L;
    // K 55 gives I = ceil(26.46) = 27, g = ceil(27 * 684 * 0.001 / 4) = ceil(4.617) = 5, factor
    // 1.027 and Kd = ceil(56.485) = 57, which falls in the 25-60 band.
    const std::int64_t Kd = ceilInt(static_cast<long double>(K) * factor);
    const std::int64_t run = static_cast<std::int64_t>(T) * n;
    // Both the cable length and the conduit run are doubled for this row.
    const std::int64_t L2 = 2 * allow(run, P);
    int breaker;
    Cable cable;
    int conduit;
    // A Kd below 25 or above 400 adds nothing.
    if (Kd >= 25 && Kd <= 60) {
        breaker = 0;
        cable = L2 > 53 ? Cable{2, 8} : Cable{1, 8};
        conduit = 13;
    } else if (Kd >= 61 && Kd <= 80) {
        breaker = 1;
        cable = L2 > 83 ? Cable{3, 9} : Cable{2, 8};
        conduit = L2 > 83 ? 14 : 13;
    } else if (Kd >= 81 && Kd <= 160) {
        breaker = 1;
        cable = L2 > 69 ? Cable{4, 9} : Cable{3, 9};
        conduit = L2 > 69 ? 15 : 14;
    } else if (Kd >= 161 && Kd <= 190) {
        breaker = 2;
        cable = L2 > 61 ? Cable{5, 9} : Cable{4, 9};
        conduit = L2 > 61 ? 16 : 15;
    } else if (Kd >= 191 && Kd <= 400) {
        breaker = 2;
        cable = {6, 11};
        conduit = 17;
    } else {
        return;
    }
    addQ(p, SuryoDou1, breaker, n);
    addCable(p, cable, L2);
    addQ(p, SuryoDou2, conduit, 2 * run);
}

void CountDouPark(Project& p, int K, int n, int P, int T, int Rq) {
    // CmB_MPark 2 and 3 take the outdoor route; any other value takes the indoor one.
    const bool outdoor = p.outline.CmB_MPark == 2 || p.outline.CmB_MPark == 3;
    const std::int64_t runIn = static_cast<std::int64_t>(T) * n;
    const std::int64_t runOut = static_cast<std::int64_t>(Rq) * n;
    // L1 allows for the indoor run along T and L2 for the outdoor run along Rq; the bands compare
    // L2 even when the indoor route is counted.
    const std::int64_t L1 = allow(runIn, P);
    const std::int64_t L2 = allow(runOut, P);
    int breaker;
    Cable cable;
    int conduitIn;
    int conduitOut;
    bool smallest = false;
    if (K >= 1 && K <= 40) {
        breaker = 0;
        cable = {0};
        conduitIn = 13;
        conduitOut = 18;
        smallest = true;
    } else if (K >= 41 && K <= 60) {
        breaker = 0;
        cable = L2 > 27 ? Cable{1, 8} : Cable{0};
        conduitIn = 13;
        conduitOut = 18;
    } else if (K >= 61 && K <= 80) {
        breaker = 1;
        cable = L2 > 31 ? Cable{2, 8} : Cable{1, 8};
        conduitIn = 13;
        conduitOut = 18;
    } else if (K >= 81 && K <= 160) {
        breaker = 1;
        cable = L2 > 43 ? Cable{4, 9} : Cable{3, 9};
        conduitIn = L2 > 43 ? 15 : 13;
        conduitOut = L2 > 43 ? 19 : 18;
    } else if (K >= 161 && K <= 190) {
        breaker = 2;
        cable = L2 > 61 ? Cable{5, 9} : Cable{4, 9};
        conduitIn = L2 > 61 ? 16 : 15;
        conduitOut = L2 > 61 ? 20 : 19;
    } else if (K >= 191 && K <= 370) {
        breaker = 2;
        cable = {6, 11};
        conduitIn = 17;
        conduitOut = 20;
    } else if (K >= 371 && K <= 550) {
        breaker = 3;
        cable = {7, 11};
        conduitIn = 17;
        conduitOut = 20;
    } else {
        return;
    }
    addQ(p, SuryoDou1, breaker, n);
    if (smallest) {
        // The smallest band takes the outdoor run for the cable and the conduit in both cases.
        addCable(p, cable, L2);
        addQ(p, SuryoDou2, outdoor ? conduitOut : conduitIn, runOut);
    } else if (outdoor) {
        addCable(p, cable, L2);
        addQ(p, SuryoDou2, conduitOut, runOut);
    } else {
        addCable(p, cable, 2 * L1);
        addQ(p, SuryoDou2, conduitIn, 2 * runIn);
    }
}

void CountDouPump(Project& p, UserInterface& ui, int K, int n, int Kind, int Rs, int T, int P) {
    (void)P;  // the pump runs carry their own allowance of 1.15
    // No pumps means no panels; this also keeps ceilDiv(K, n) below from dividing by zero.
    if (n <= 0) return;
    // Control panels per two lifting pumps / power panels per two pumps.
    const std::int64_t panels = ceilDiv(n, 2);
    // Load per pump for lifting pumps, per panel otherwise: K 250 with n 3 gives 2 panels, so q is
    // 84 per pump or 125 per panel.
    const std::int64_t q = Kind == 1 ? ceilDiv(K, n) : ceilDiv(K, panels);
    // Lifting pumps fill control-panel columns from 4 on; other pumps fill power-panel columns
    // from 0, with one band more.
    if (Kind == 1)
        addPanelsByBand(p, ui, q, panels, {60, 160, 370}, 4, kMsgSeigyoOver);
    else
        addPanelsByBand(p, ui, q, panels, {60, 160, 370, 550}, 0, kMsgDouBanOver);

    // Wiring, indoor along the short side or outdoor across the site.
    const std::int64_t m = Kind == 1 ? n : panels;
    // Only PumpBasyo 1 runs outdoors along Rs; any other value runs indoors along T.
    const bool outdoor = p.KyuhaiRec.PumpBasyo == 1;
    const std::int64_t run =
        outdoor ? static_cast<std::int64_t>(Rs) * m : static_cast<std::int64_t>(T) * m;
    // The fixed 1.15 allowance replaces P and is rounded up.
    const std::int64_t L = ceilInt(1.15L * static_cast<long double>(run));
    Cable cable;
    int conduitIn;
    int conduitOut;
    // A q of zero or less adds neither the panels above nor any wiring.
    if (q >= 1 && q <= 40) {
        cable = {0};
        conduitIn = 13;
        conduitOut = 18;
    } else if (q >= 41 && q <= 60) {
        cable = L > 27 ? Cable{1, 8} : Cable{0};
        conduitIn = 13;
        conduitOut = 18;
    } else if (q >= 61 && q <= 80) {
        cable = L > 31 ? Cable{2, 8} : Cable{1, 8};
        conduitIn = 13;
        conduitOut = 18;
    } else if (q >= 81 && q <= 160) {
        cable = L > 43 ? Cable{4, 9} : Cable{3, 8};
        conduitIn = 14;
        conduitOut = 19;
    } else if (q >= 161 && q <= 190) {
        cable = L > 61 ? Cable{5, 10} : Cable{4, 9};
        conduitIn = 16;
        conduitOut = 20;
    } else if (q >= 191 && q <= 370) {
        cable = {6, 11};
        conduitIn = 17;
        conduitOut = 20;
    } else if (q > 370) {
        cable = {7, 11};
        conduitIn = 17;
        conduitOut = 20;
        // Above 550 the wiring stays at this band and the user is warned.
        if (q > 550) ui.showMessage(kMsgPumpHaisenOver);
    } else {
        return;
    }
    addCable(p, cable, L);
    addQ(p, SuryoDou2, outdoor ? conduitOut : conduitIn, run);
}

int GetACRunLen(const Project& p, int CubiclePlace, int UnitPlace) {
    // Both outline fields are read by their leading integer; with CubiclePlace 0 and UnitPlace 3,
    // an Et_ChoHen of 30 gives f = 15 whatever Et_noki is.
    const long double c1 = static_cast<long double>(ceilInt(1.1L * leadingInt(p.outline.Et_noki)));
    const long double B = static_cast<long double>(leadingInt(p.outline.Et_ChoHen));
    std::int64_t f = 0;
    if (CubiclePlace == 0 || CubiclePlace == 1) {
        if (UnitPlace == 1)
            f = ceilInt(c1 + 0.5L * B);
        else if (UnitPlace == 2)
            f = ceilInt(0.5L * c1 + 0.5L * B);
        else if (UnitPlace == 3)
            f = ceilInt(0.5L * B);
    } else if (CubiclePlace == 2) {
        if (UnitPlace == 1)
            f = ceilInt(0.65L * B);
        else if (UnitPlace == 2)
            f = ceilInt(0.5L * c1 + 0.5L * B);
        else if (UnitPlace == 3)
            f = ceilInt(c1 + 0.5L * B);
    }
    // Place values not matched above leave the length at 0.
    return static_cast<int>(checked(f));
}

void CountDouKuchoJim(Project& p, int K, int n, int P, int T) {
    (void)n;
    (void)P;
    (void)T;
    const GridData& g44 = p.MutiMOGrid44;
    // Outdoor-unit place: 屋上 1, 同じ階 2, 1F 3; the most frequent wins, the last of equals.
    std::array<int, 4> count{};
    std::int64_t s = 0;
    // Row 0 is skipped; each later row votes for a place by how column 16 begins and adds columns
    // 5, 10 and 15 to the count s.
    for (int r = 1; r < g44.rowCount(); ++r) {
        const std::string t = trimmed(g44.cell(16, r));
        if (t.rfind("屋", 0) == 0)
            ++count[1];
        else if (t.rfind("同", 0) == 0)
            ++count[2];
        else if (t.rfind("1F", 0) == 0 || t == "1")
            ++count[3];
        s += static_cast<std::int64_t>(cellInt(g44, 5, r)) + cellInt(g44, 10, r) +
             cellInt(g44, 15, r);
    }
    int place = 1;
    int best = 0;
    for (int i = 1; i <= 3; ++i)
        if (count[i] > 0 && count[i] >= best) {
            best = count[i];
            place = i;
        }

    // s is raised to at least ceil(K / 96) and at least 1, so k is a load per unit: K 300 with s 2
    // becomes s 4 and k 75.
    const std::int64_t c = std::max<std::int64_t>(ceilDiv(K, 96), 1);
    s = std::max(s, c);
    const std::int64_t k = ceilDiv(K, s);

    const TDenkiRec& d = p.DenkiRec;
    if (d.WHM) {
        std::int64_t F = 0;
        // F sums columns 0 to 6 of SuryoYotoSu, so those counts have to be in place before this
        // call.
        for (int col = 0; col <= 6; ++col) F += q(p, SuryoYotoSu, col);
        int code = 8385;
        std::int64_t su = 1;
        if (F >= 1 && F <= 5)
            code = 8380;
        else if (F >= 6 && F <= 10)
            code = 8381;
        else if (F >= 11 && F <= 20)
            code = 8382;
        else if (F >= 21 && F <= 30)
            code = 8383;
        else if (F >= 31 && F <= 40)
            code = 8384;
        else if (F >= 41 && F <= 50)
            code = 8385;
        else if (F >= 51 && F <= 60) {
            code = 8383;
            su = 2;
        } else if (F >= 61 && F <= 80) {
            code = 8384;
            su = 2;
        } else if (F >= 81 && F <= 100) {
            code = 8385;
            su = 2;
        } else if (F >= 101 && F <= 120) {
            code = 8384;
            su = 3;
        } else if (F >= 121 && F <= 150) {
            code = 8385;
            su = 3;
        } else
            su = ceilDiv(F, 50);
        setQ(p, SuryoKansen3, 4, code);
        setQ(p, SuryoKansen3, 5, su);
    }

    const std::int64_t f = GetACRunLen(p, d.QBBasyo, place);
    // L is s times the per-unit run f with the 1.15 allowance; the conduit below takes the bare s
    // * f.
    const std::int64_t L = s * ceilInt(1.15L * static_cast<long double>(f));
    int breaker;
    Cable cable;
    int conduit;
    if (k >= 1 && k <= 40) {
        breaker = 0;
        cable = {0};
        conduit = 13;
    } else if (k >= 41 && k <= 60) {
        breaker = 0;
        // Here the cable bands compare the bare per-unit run f, not L.
        cable = f < 28 ? Cable{0} : Cable{1, 8};
        conduit = 13;
    } else if (k >= 61 && k <= 80) {
        breaker = 1;
        cable = f < 32 ? Cable{1, 8} : Cable{2, 8};
        conduit = 13;
    } else if (k >= 81 && k <= 160) {
        breaker = 1;
        cable = f < 44 ? Cable{3, 9} : Cable{4, 9};
        conduit = f < 44 ? 13 : 15;
    } else if (k >= 161 && k <= 190) {
        breaker = 2;
        cable = f < 62 ? Cable{4, 9} : Cable{5, 9};
        conduit = f < 62 ? 15 : 16;
    } else if (k >= 191 && k <= 370) {
        breaker = 2;
        cable = {6, 11};
        conduit = 17;
    } else if (k >= 371 && k <= 550) {
        breaker = 3;
        cable = {7, 11};
        conduit = 17;
    } else {
        return;
    }
    addQ(p, SuryoKansen3, breaker, s);
    addCable(p, cable, L);
    addQ(p, SuryoDou2, conduit, s * f);
    // QBBasyo 0 adds an outdoor conduit of 10 per unit, sized to match the indoor one, and 10 in
    // SuryoKansen4 column 14.
    if (d.QBBasyo == 0) {
        const int outdoor = conduit == 13 ? 18 : conduit == 15 ? 19 : 20;
        addQ(p, SuryoDou2, outdoor, 10 * s);
        addQ(p, SuryoKansen4, 14, 10);
        const bool highThreshold = conduit == 13 || (conduit == 15 && k <= 160);
        // Column 13 is set only above three units for conduit 13, or conduit 15 with k up to 160,
        // and above two units otherwise.
        if (s > (highThreshold ? 3 : 2)) setQ(p, SuryoKansen4, 13, 1);
    }
}

void CalcDoryokuHaisen(Project& p, UserInterface& ui) {
    const OutlineValues& o = p.outline;
    const std::int64_t legalArea = leadingInt(o.Et_HoMen);
    const int H = leadingInt(o.Et_noki);
    const std::int64_t A = leadingInt(o.Et_sikiMen);
    const int T = leadingInt(o.Et_TanHen);
    const long double site = static_cast<long double>(std::max<std::int64_t>(A, 0));
    // Rounded-up roots of half and all of the site area: 800 gives Rs 20 and Rq 29; a negative
    // area counts as 0.
    const int Rs = static_cast<int>(ceilInt(std::sqrt(0.5L * site)));
    const int Rq = static_cast<int>(ceilInt(std::sqrt(site)));
    constexpr int P = 115;

    const GridData& g = p.MutiMOGrid54;
    // Only rows 1 to 10 are read, fewer when the grid is shorter; row 0 is skipped.
    const int last = std::min(g.rowCount() - 1, 10);
    for (int r = 1; r <= last; ++r) {
        const long double kw = leadingFloat(g.cell(G54_KWKei, r));
        // Load in tenths of a kW, rounded half to even: 5.5 gives 55 and 0.25 gives 2; a
        // non-positive value gives 0.
        const int K = kw > 0 ? static_cast<int>(checked(roundHalfEven(10 * kw))) : 0;
        const int n = cellInt(g, G54_Su, r);
        auto other = [&] {
            // Spread over circuits by the legal floor area; no area gives no circuit.
            const long double area = static_cast<long double>(std::max<std::int64_t>(legalArea, 0));
            // A legal area of 400 gives c = ceil(1.5 * 2) = 3 circuits, each carrying ceil(K / 3).
            const std::int64_t c = ceilInt(1.5L * std::sqrt(area / 100));
            if (c < 1) return;
            CountDouKairo(p, static_cast<int>(ceilDiv(K, c)), P, static_cast<int>(checked(c)), T);
        };
        switch (r) {
            case 1: {
                // A pump name containing 揚水 selects Kind 1.
                const bool lifting = trimmed(p.KyuhaiRec.PumpMei).find("揚水") != std::string::npos;
                CountDouPump(p, ui, K, n, lifting ? 1 : 2, Rs, T, P);
                break;
            }
            case 2:
            case 3:
                // Rows 2 and 3 are counted as one circuit of the whole load.
                CountDouKairo(p, K, P, 1, T);
                break;
            case 4:
                CountDouShoka(p, K, n, P, T);
                break;
            case 5:
                CountDouELV(p, K, n, P, T, H);
                break;
            case 6:
                CountDouPark(p, K, n, P, T, Rq);
                break;
            case 7:
                if (CountDouZatsu(p, K, n, P, Rs)) ui.showMessage(zatsuOverMessage(p, K, n));
                break;
            // Row 8 goes to CountDouKuchoJim only when CmB_yoto is 1; otherwise it is spread like
            // rows 9 and 10.
            case 8:
                if (o.CmB_yoto == 1)
                    CountDouKuchoJim(p, K, n, P, T);
                else
                    other();
                break;
            default:
                other();
                break;
        }
    }

    const long double t = static_cast<long double>(T);
    if (p.KyuhaiRec.Hosiki == 2) {
        // These cells are set, not added, so they replace whatever the rows above put there; the
        // lengths grow with T, and for Hosiki 3 also with H.
        setQ(p, SuryoDou1, 11, 2);
        addQ(p, SuryoKansen4, 19, 2 * ceilInt(1.7L * t));
        addQ(p, SuryoDou2, 12, 2 * ceilInt(1.5L * t));
    } else if (p.KyuhaiRec.Hosiki == 3) {
        setQ(p, SuryoDou1, 11, 2);
        setQ(p, SuryoDou1, 12, 2);
        addQ(p, SuryoKansen4, 19, 2 * ceilInt(1.7L * t));
        addQ(p, SuryoKansen4, 20, 2 * ceilInt(2.5L * t + H));
        addQ(p, SuryoDou2, 12, 2 * ceilInt(4.2L * t + H));
    }
}

}  // namespace ravelo
