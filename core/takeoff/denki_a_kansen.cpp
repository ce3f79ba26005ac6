// Trunk feeder quantities of housing and offices: main switches, cable lengths per size, fitting
// and termination lengths, cable racks and the service main.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/model/project.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/rules/electrical_cells.h"
#include "core/takeoff/denki_takeoff_a.h"

namespace ravelo {

using namespace elec;
using namespace suryo;

namespace {

// Cells of one cable size: normal cable, fire-resistant cable, fitting (length), termination
// (Extra), fire-resistant extra and rack width.
struct SizeCells {
    // Size in mm2, the key sizeCells matches exactly; the other fields are column numbers of the
    // quantity rows, and width is the rack width one cable run adds.
    int size;
    int normal;
    int fire;
    int fitting;
    int term;
    int fireExtra;
    int width;
};
// Only these ten sizes are known. Any other size makes sizeCells return nullptr, and callers then
// add no cable.
constexpr SizeCells kSizes[] = {
    {8, 10, 9, 0, 14, 9, 51},     {14, 10, 10, 0, 14, 9, 51},  {22, 11, 11, 0, 14, 10, 54},
    {38, 12, 12, 1, 14, 11, 58},  {60, 13, 13, 1, 15, 12, 63}, {100, 14, 14, 2, 15, 13, 71},
    {150, 15, 15, 2, 16, 13, 77}, {200, 16, 16, 2, 16, 6, 85}, {250, 17, 17, 3, 16, 7, 90},
    {325, 18, 18, 3, 16, 8, 96},
};
// Linear search over kSizes; returns a pointer into the static table, or nullptr when no entry
// matches.
const SizeCells* sizeCells(int size) {
    for (const auto& s : kSizes)
        if (s.size == size) return &s;
    return nullptr;
}

// Main switches by frame; other frames add nothing.
void addFrame(Project& p, int frame, std::int64_t n) {
    // Frames 100, 225, 400 and 600 count in columns 0 to 3 of the SuryoKansen2 row; n is the
    // number of switches.
    switch (frame) {
        case 100:
            addQ(p, SuryoKansen2, 0, n);
            break;
        case 225:
            addQ(p, SuryoKansen2, 1, n);
            break;
        case 400:
            addQ(p, SuryoKansen2, 2, n);
            break;
        case 600:
            addQ(p, SuryoKansen2, 3, n);
            break;
        default:
            break;
    }
}

// A prefix longer than s compares the whole of s with w, so the result is false unless both are
// equal.
bool startsWith(std::string_view s, std::string_view w) {
    return s.substr(0, w.size()) == w;
}
bool contains(std::string_view s, std::string_view w) {
    return s.find(w) != std::string_view::npos;
}

// Adds 10% and rounds up, e.g. 25 → 27.5 → 28.
std::int64_t ceil11(std::int64_t len) {
    return ceilInt(1.1L * len);
}

// Length added to the termination cells per feeder.
int housingExtra(const TDenkiRec& d) {
    // The visible QBm counts only above 3: QBm 3 gives 0, QBm 4 gives 4.
    return d.QBmVis && d.QBm > 3 ? d.QBm : 0;
}

}  // namespace

// The cable runs of a feeder of `branches` parallel branches: one for sizes below 150 mm2, one
// per branch from 150 mm2 on (a split feeder's branches are all 150 mm2 or more).
std::int64_t cableRuns(int size, int branches) {
    // e.g. 150 mm2 on 3 branches gives 3 runs, while 100 mm2 on 3 branches gives 1.
    return size >= 150 ? branches : 1;
}

// Switches are counted before the length check, so a feeder without length or with an unknown size
// still adds its switches. The return value is the rack width that CalcKansenSu sums.
int CountKansenJuko(Project& p, int Frame, int Size, int Len, int Panels, int DwLen, int Extra,
                    int Kind, int Branches) {
    const std::int64_t br = Branches;
    // Kind 2 (the common-area feeder) counts two switches per branch, e.g. 2 branches → 4.
    addFrame(p, Frame, (Kind == 2 ? 2 : 1) * br);
    if (Len <= 0) return 0;
    const SizeCells* s = sizeCells(Size);
    // The 8 mm2 entry is taken off only by the power feeders of CountKansenDou; here it adds
    // switches only.
    if (!s || Size == 8) return 0;
    const std::int64_t m = cableRuns(Size, Branches);
    addQ(p, SuryoKansen2, s->normal, Len * m);
    addQ(p, SuryoKansen4, s->fitting, Len * m);
    addQ(p, SuryoKansen3, s->term, Extra * m);
    // Widened to 64 bits so that the products with the panel count are not formed in int.
    const std::int64_t P = Panels;
    const std::int64_t D = DwLen;
    // The riser of the panels picks its cells by size class: up to 60 mm2, exactly 100 mm2, or any
    // other size (150 mm2 and up).
    if (Size <= 60) {
        addQ(p, SuryoKansen3, 1, P);
        addQ(p, SuryoKansen2, 10, D * P);
        addQ(p, SuryoKansen2, 5, D * P);
        addQ(p, SuryoKansen4, 4, (D - 3) * P);
    } else if (Size == 100) {
        addQ(p, SuryoKansen3, 2, P);
        addQ(p, SuryoKansen2, 11, D * P);
        addQ(p, SuryoKansen2, 6, D * P);
        addQ(p, SuryoKansen4, 4, (D - 3) * P);
    } else {
        addQ(p, SuryoKansen3, 3, P);
        addQ(p, SuryoKansen2, 12, D * P);
        addQ(p, SuryoKansen2, 7, D * P);
        addQ(p, SuryoKansen4, 5, (D - 3) * P);
    }
    // Every panel's in-dwelling run, e.g. DwLen 9 × 40 panels = 360, also goes to
    // [SuryoKansen4,0].
    addQ(p, SuryoKansen4, 0, D * P);
    // Width per run times runs, e.g. 150 mm2 on 2 branches → 77 × 2 = 154.
    return static_cast<int>(checked(s->width * m));
}

// Unlike CountKansenJuko, Kind 1 here doubles the switches, and the 8 mm2 size is taken off. Kind
// 2 uses fire-resistant cable and adds no rack width.
int CountKansenDou(Project& p, int Frame, int Size, int Len, int Extra, int Kind, int Branches) {
    const std::int64_t br = Branches;
    addFrame(p, Frame, (Kind == 1 ? 2 : 1) * br);
    const SizeCells* s = sizeCells(Size);
    if (Len <= 0 || !s) return 0;
    const std::int64_t m = cableRuns(Size, Branches);
    std::int64_t width = 0;
    if (Kind == 2) {
        addQ(p, SuryoKansen1, s->fire, Len * m);
        // The fire-resistant extra is 93% of the run, rounded up per run, e.g. Len 50 → 46.5 → 47,
        // times the runs.
        addQ(p, SuryoKansen3, s->fireExtra, ceilInt(0.93L * Len) * m);
    } else {
        addQ(p, SuryoKansen2, s->normal, Len * m);
        width = s->width * m;
    }
    addQ(p, SuryoKansen4, s->fitting, Len * m);
    addQ(p, SuryoKansen3, s->term, Extra * m);
    return static_cast<int>(checked(width));
}

// Chooses a cable size by the current Amp from a band table and adds one run of the length plus
// 10%. The return value is nonzero only when the current needs parallel cables.
int SelKansenAmp(Project& p, int Amp, int Extra, int Len) {
    const std::int64_t Lc = ceil11(Len);
    struct Band {
        int upTo;
        int size;
    };
    static constexpr Band kNormal[] = {{79, 14},  {110, 22},  {150, 38},
                                       {270, 60}, {430, 100}, {1000, 250}};
    static constexpr Band kAllElec[] = {{80, 14},  {110, 22},  {165, 38},
                                        {280, 60}, {530, 100}, {1100, 250}};
    // Projects with a nonzero ZenDenka use the higher all-electric bands.
    const Band* bands = p.ZenDenka != 0 ? kAllElec : kNormal;
    // Below 4 A nothing is added.
    if (Amp < 4) return 0;
    for (int i = 0; i < 6; ++i) {
        if (Amp <= bands[i].upTo) {
            const SizeCells* s = sizeCells(bands[i].size);
            addQ(p, SuryoKansen2, s->normal, Lc);
            addQ(p, SuryoKansen3, s->term, Extra);
            return 0;
        }
    }
    const int top = bands[5].upTo;
    // Above the top band, n parallel cables go into the 250 mm2 cells of kSizes (normal 17,
    // termination 16). e.g. kNormal, Amp 2500 → n = 3; Amp 3500 → n = 4.
    const std::int64_t n = ceilInt(static_cast<long double>(Amp) / top);
    addQ(p, SuryoKansen2, 17, Lc * n);
    addQ(p, SuryoKansen3, 16, static_cast<std::int64_t>(Extra) * n);
    // One per three cables begun, e.g. n = 4 → 2. This overwrites the 1 that CalcKansenSu sets in
    // this cell beforehand.
    const std::int64_t r = ceilInt(static_cast<long double>(n) / 3);
    setQ(p, SuryoKansen4, 11, r);
    return static_cast<int>(r);
}

// Same band selection for power cables with a 500 A top band. Kind 4 takes the fire-resistant
// cells. Returns 0 in every case.
int SelDoryokuAmp(Project& p, int Amp, int Extra, int Len, int Kind) {
    const std::int64_t Lc = ceil11(Len);
    struct Band {
        int upTo;
        int size;
    };
    static constexpr Band kBands[] = {{79, 14},   {105, 22},  {145, 38},  {195, 60},
                                      {265, 100}, {355, 150}, {415, 200}, {500, 250}};
    const bool fire = Kind == 4;
    if (Amp < 4) return 0;
    for (const auto& b : kBands) {
        if (Amp <= b.upTo) {
            const SizeCells* s = sizeCells(b.size);
            addQ(p, fire ? SuryoKansen1 : SuryoKansen2, fire ? s->fire : s->normal, Lc);
            addQ(p, SuryoKansen3, s->term, Extra);
            return 0;
        }
    }
    // e.g. 1200 A → 3 cables in the 250 mm2 cells.
    const std::int64_t n = ceilInt(static_cast<long double>(Amp) / 500);
    addQ(p, fire ? SuryoKansen1 : SuryoKansen2, 17, Lc * n);
    addQ(p, SuryoKansen3, 16, static_cast<std::int64_t>(Extra) * n);
    return 0;
}

// Housing trunk: per-dwelling run, then feeders row by row (summing rack width and load), then
// racks from that width, then the service main, which reads the load the feeder loop wrote.
void CalcKansenSu(Project& p) {
    const TDenkiRec& d = p.DenkiRec;
    // The banner shows the count with thousands separators ("1,234"): read it without them.
    std::string ko = p.outline.Label_ko;
    std::erase(ko, ',');
    const std::int32_t dwellings = strictIntDef(ko, 0);
    std::int64_t areaSum = 0;
    // Total use area from columns 0 to 5 of the SuryoYotoMen row.
    for (int c = 0; c <= 5; ++c) areaSum += q(p, SuryoYotoMen, c);
    // The area of a dwelling sets the run inside it; a block without dwellings has none to run.
    const std::int64_t a =
        dwellings > 0 ? roundHalfEven(static_cast<long double>(areaSum) / dwellings) : 0;
    // e.g. a mean area of 72 m2 gives sqrt(144) = 12 → 6 + 3 = 9. An area of 0 gives 3.
    const int DwLen = static_cast<int>(
        ceilInt(0.5L * std::sqrt(static_cast<long double>(2 * a > 0 ? 2 * a : 0)) + 3));
    const int Extra = housingExtra(d);

    const GridData& g = p.MutiMOGrid55;
    std::int64_t TrayWidth = 0;
    // Row 0 of the grid is not read.
    for (int r = 1; r < g.rowCount(); ++r) {
        const std::string& name = g.cell(G55_Name, r);
        const int panels = cellInt(g, G55_Men, r);
        const int juyo = cellInt(g, G55_Juyo, r);
        const int amp = cellInt(g, G55_Amp, r);
        const int frame = cellInt(g, G55_Kaiheiki, r);
        const int size = cellInt(g, G55_Size, r);
        const int len = cellInt(g, G55_Len, r);
        // A feeder split into parallel branches shows the current of one branch.
        const int branches = std::max(cellInt(g, G55_Keito, r), 1);
        // The common-area test must come before the plain "L" test, because both match names
        // starting with "L". Common feeders take one panel, a run of 1 and the termination extra;
        // dwelling feeders take the panel count and DwLen with no extra.
        if (startsWith(name, "L") && contains(name, "共用")) {
            TrayWidth += CountKansenJuko(p, frame, size, len, 1, 1, Extra, 2, branches);
        } else if (startsWith(name, "L")) {
            TrayWidth += CountKansenJuko(p, frame, size, len, panels, DwLen, 0, 1, branches);
            // The guard avoids division by zero. The load goes to [SuryoKansen2,20], which the
            // service main reads, e.g. amp 60, 1 branch, juyo 40 → 30.
            if (juyo > 0)
                addQ(p, SuryoKansen2, 20,
                     roundHalfEven(20.0L * amp * branches / static_cast<long double>(juyo)));
        } else if (startsWith(name, "ELV")) {
            // ELV takes Kind 3 (one switch per branch, normal cable); fire-fighting takes Kind 2
            // (fire-resistant cable, no width); any other name takes Kind 1 (two switches per
            // branch).
            TrayWidth += CountKansenDou(p, frame, size, len, Extra, 3, branches);
        } else if (startsWith(name, "消火")) {
            TrayWidth += CountKansenDou(p, frame, size, len, Extra, 2, branches);
        } else {
            TrayWidth += CountKansenDou(p, frame, size, len, Extra, 1, branches);
        }
    }

    // Cable racks along the long side; the cells are set.
    const std::int64_t Lr = leadingInt(p.outline.Et_ChoHen);
    const long double lr = static_cast<long double>(Lr);
    auto C = [&](long double f) { return ceilInt(f * lr); };
    auto R = [&](long double f) { return roundHalfEven(f * lr); };
    const std::int64_t W = TrayWidth;
    // Below 40 there are no racks. Each band sets its cells from fractions of Lr, e.g. W 600 and
    // Lr 41: C(0.25) = 11, R(0.25) = 10, R(0.5) = 20 (half-even on 20.5).
    if (W < 40) {
    } else if (W <= 300) {
        setQ(p, SuryoKansen3, 17, Lr);
    } else if (W <= 500) {
        setQ(p, SuryoKansen3, 17, C(0.4L));
        setQ(p, SuryoKansen3, 18, R(0.6L));
    } else if (W <= 800) {
        setQ(p, SuryoKansen3, 17, C(0.25L));
        setQ(p, SuryoKansen3, 18, R(0.25L));
        setQ(p, SuryoKansen3, 19, R(0.5L));
    } else if (W <= 1000) {
        setQ(p, SuryoKansen3, 18, C(0.25L));
        setQ(p, SuryoKansen3, 19, R(0.25L));
        setQ(p, SuryoKansen3, 20, R(0.5L));
    } else if (W <= 1600) {
        // Above 1000 the same split is doubled, as two rack lines.
        setQ(p, SuryoKansen3, 17, 2 * C(0.25L));
        setQ(p, SuryoKansen3, 18, 2 * R(0.25L));
        setQ(p, SuryoKansen3, 19, 2 * R(0.5L));
    } else if (W <= 2000) {
        setQ(p, SuryoKansen3, 18, 2 * C(0.25L));
        setQ(p, SuryoKansen3, 19, 2 * R(0.25L));
        setQ(p, SuryoKansen3, 20, 2 * R(0.5L));
    } else {
        setQ(p, SuryoKansen3, 19, 3 * R(0.4L));
        setQ(p, SuryoKansen3, 20, 3 * R(0.6L));
    }

    // Service main from the entrance point.
    setQ(p, SuryoKansen4, 11, 1);
    std::int64_t Hh = 0;
    std::int64_t B = Lr;
    const int kind = d.HikiHou;
    // powerKind 4, which selects fire-resistant cable in SelDoryokuAmp, applies when row 4 of the
    // KWKei column reads above 0.1.
    const int powerKind = leadingFloat(p.MutiMOGrid54.cell(G54_KWKei, 4)) <= 0.1L ? 3 : 4;
    // e.g. DouKW 20: 20000 / 1.732 / 200 / 0.6 ≈ 96.2 → 97.
    const std::int64_t Ip = ceilInt(static_cast<long double>(d.DouKW) * 1000 / 1.732L / 200 / 0.6L);
    // The load summed by the feeder loop above, so this must run after that loop.
    const std::int64_t load = q(p, SuryoKansen2, 20);
    if ((kind == 1 || kind == 2) &&
        (d.QBUmu == 0 || d.QBBasyo == 0 || d.QBBasyo == 1 || d.QBBasyo == 2)) {
        const int M = d.MaiLen;
        B = M;
        // e.g. M 40: ceil(40/19) = 3 for kind 2, and 2 for kind 1; below 17, kind 2 counts 1 and
        // kind 1 counts none.
        if (M < 17)
            Hh = kind == 1 ? 0 : 1;
        else
            Hh = ceilInt(static_cast<long double>(M) / 19) - (kind == 1 ? 1 : 0);
        // e.g. M 40 → 44 + 10 = 54.
        const std::int64_t Lm = ceil11(M) + 10;
        if (load > 0) {
            // The DenKW load is added only when QBUmu is 0, e.g. load 30 and DenKW 10 → 200 A.
            const std::int64_t I =
                d.QBUmu == 0 ? ceilInt(5.0L * (load + d.DenKW)) : ceilInt(5.0L * load);
            // Adds the rack-cell count SelKansenAmp returns, which is nonzero only for parallel
            // cables.
            Hh += SelKansenAmp(p, static_cast<int>(checked(I)), M, static_cast<int>(checked(Lm)));
        }
        if (d.QBUmu == 0 && Ip >= 2)
            SelDoryokuAmp(p, static_cast<int>(checked(Ip)), M, static_cast<int>(checked(Lm)),
                          powerKind);
    } else {
        // No buried run for these entrance kinds: the main adds no length of its own to [40,10].
        B = 0;
        if (load > 0)
            B = SelKansenAmp(p, static_cast<int>(checked(ceilInt(5.0L * (load + d.DenKW)))), 0, 10);
        if (Ip >= 2) B = SelDoryokuAmp(p, static_cast<int>(checked(Ip)), 0, 10, powerKind);
    }
    // A visible QBm over 3 adds one to the count and its own length to the main.
    if (d.QBmVis && d.QBm > 3) {
        setQ(p, SuryoKansen4, 8, Hh + 1);
        setQ(p, SuryoKansen4, 10, B + d.QBm);
    } else {
        setQ(p, SuryoKansen4, 8, Hh);
        setQ(p, SuryoKansen4, 10, B);
    }
    if (kind == 1) setQ(p, SuryoKansen4, 9, 1);
}

// ---- offices
// --------------------------------------------------------------------------------------

int CountKansenLJim(Project& p, int Row, int Frame, int Size, int Extra, int Len, int Branches) {
    // Row 1 of the grid counts two switches per branch; other rows count one.
    const std::int64_t br = Branches;
    addFrame(p, Frame, Row == 1 ? 2 * br : br);
    if (Len <= 0) return 0;
    const SizeCells* s = sizeCells(Size);
    if (!s || Size == 8) return 0;
    const std::int64_t m = cableRuns(Size, Branches);
    addQ(p, SuryoKansen2, s->normal, Len * m);
    addQ(p, SuryoKansen4, s->fitting, Len * m);
    addQ(p, SuryoKansen3, s->term, Extra * m);
    return static_cast<int>(checked(s->width * m));
}

// Unlike CountKansenDou, the fire-resistant extra is added for every Kind, and switches are added
// even without length. The return of 0 keeps these feeders out of the rack width.
int CountKansenDouJim(Project& p, int Row, int Frame, int Size, int Kind, int Extra, int Len,
                      int Branches) {
    const std::int64_t br = Branches;
    const SizeCells* s = sizeCells(Size);
    if (Len > 0 && s) {
        const std::int64_t m = cableRuns(Size, Branches);
        if (Kind == 2)
            addQ(p, SuryoKansen1, s->fire, Len * m);
        else
            addQ(p, SuryoKansen2, s->normal, Len * m);
        addQ(p, SuryoKansen3, s->fireExtra, ceilInt(0.93L * Len) * m);
        addQ(p, SuryoKansen4, s->fitting, Len * m);
        addQ(p, SuryoKansen3, s->term, Extra * m);
    }
    addFrame(p, Frame, Row == 1 ? 2 * br : br);
    return 0;
}

// n = Gkai + Ukai; QBBasyo 1 takes one off. For Kind 2 or 3, n is split into e and A and B, e.g. n
// 10: Kind 3 → e 4, A 3, B 3; Kind 2 → e 5, A 3, B 2.
int GetRackKai(const Project& p, int Kind, int& A, int& B) {
    const std::int64_t n =
        static_cast<std::int64_t>(leadingInt(p.outline.Et_Gkai)) + leadingInt(p.outline.Et_Ukai);
    const std::int64_t qb = p.DenkiRec.QBBasyo == 1 ? 1 : 0;
    if (Kind == 1) return static_cast<int>(checked(n - qb));
    const std::int64_t e = ceilInt(static_cast<long double>(n) / (Kind == 3 ? 3 : 2));
    const std::int64_t a = ceilInt(static_cast<long double>(n - e) / 2);
    A = static_cast<int>(checked(a));
    B = static_cast<int>(checked(n - e - a - qb));
    return static_cast<int>(checked(e));
}

void CalcKansenSuJim(Project& p) {
    const TDenkiRec& d = p.DenkiRec;
    int Extra = housingExtra(d);
    // This lead-in length replaces the termination extra under the same condition that sets the
    // lead-in below.
    if (d.QBUmu == 0 && d.HikiHou2 == 1 && d.MaiLen2 > 4) Extra = d.MaiLen2;

    const GridData& g = p.MutiMOGrid55;
    std::int64_t TrayWidth = 0;
    for (int r = 1; r < g.rowCount(); ++r) {
        // Rows with fewer than 1 panel add nothing, not even switches.
        if (cellInt(g, G55_Men, r) < 1) continue;
        const std::string& name = g.cell(G55_Name, r);
        const int frame = cellInt(g, G55_Kaiheiki, r);
        const int size = cellInt(g, G55_Size, r);
        const int len = cellInt(g, G55_Len, r);
        const int branches = std::max(cellInt(g, G55_Keito, r), 1);
        // Any name containing "L" is taken first as lighting. Air-conditioning takes Kind 0
        // (normal cable), fire-fighting Kind 2, power Kind 1. Other names add nothing.
        if (contains(name, "L"))
            TrayWidth += CountKansenLJim(p, r, frame, size, Extra, len, branches);
        else if (contains(name, "空調"))
            CountKansenDouJim(p, r, frame, size, 0, Extra, len, branches);
        else if (contains(name, "消火"))
            CountKansenDouJim(p, r, frame, size, 2, Extra, len, branches);
        else if (contains(name, "動力"))
            CountKansenDouJim(p, r, frame, size, 1, Extra, len, branches);
    }

    // Cable racks: a horizontal run along half the long side and the riser.
    const std::string& cho = p.outline.Et_ChoHen;
    // An empty long side counts as 1.
    const std::int64_t lr = cho.empty() ? 1 : leadingInt(cho);
    // e.g. lr 41 → 25.5 → 26; vt for 30 → 33.
    const std::int64_t hz = ceilInt(0.5L * lr + 5);
    const std::int64_t vt = ceilInt(1.1L * leadingInt(p.outline.Et_noki));
    const long double v = static_cast<long double>(vt);
    int A = 0, B = 0;
    const std::int64_t W = TrayWidth;
    // Here the racks are added to the cells, where the housing take-off sets them.
    if (W < 40) {
    } else if (W <= 300) {
        addQ(p, SuryoKansen3, 17, hz + vt);
        addQ(p, SuryoKansen4, 15, GetRackKai(p, 1, A, B));
    } else if (W <= 500) {
        addQ(p, SuryoKansen3, 18, hz + vt);
        addQ(p, SuryoKansen4, 15, GetRackKai(p, 1, A, B));
    } else if (W <= 800) {
        // The riser is split over the widths, e.g. vt 33 → 17 each.
        addQ(p, SuryoKansen3, 19, hz + ceilInt(0.5L * v));
        addQ(p, SuryoKansen3, 18, ceilInt(0.5L * v));
        addQ(p, SuryoKansen4, 16, GetRackKai(p, 2, A, B));
        addQ(p, SuryoKansen4, 15, static_cast<std::int64_t>(A) + B);
    } else if (W <= 1000) {
        addQ(p, SuryoKansen3, 20, hz + ceilInt(0.33L * v));
        addQ(p, SuryoKansen3, 19, ceilInt(0.33L * v));
        addQ(p, SuryoKansen3, 18, ceilInt(0.33L * v));
        addQ(p, SuryoKansen4, 17, GetRackKai(p, 3, A, B));
        addQ(p, SuryoKansen4, 16, A);
        addQ(p, SuryoKansen4, 15, B);
    } else if (W <= 1600) {
        addQ(p, SuryoKansen3, 19, 2 * hz + vt + ceilInt(0.5L * v));
        const std::int64_t e = GetRackKai(p, 2, A, B);
        addQ(p, SuryoKansen4, 16, 2 * e + A + B);
    } else if (W <= 2000) {
        addQ(p, SuryoKansen3, 20, 2 * hz + vt + ceilInt(0.25L * v));
        addQ(p, SuryoKansen3, 18, ceilInt(0.25L * v));
        const std::int64_t e = GetRackKai(p, 2, A, B);
        addQ(p, SuryoKansen4, 17, 2 * e + A);
        addQ(p, SuryoKansen4, 15, B);
    } else {
        addQ(p, SuryoKansen3, 20, 3 * hz + ceilInt(1.5L * v));
        addQ(p, SuryoKansen3, 19, ceilInt(1.5L * v));
        const std::int64_t e = GetRackKai(p, 2, A, B);
        addQ(p, SuryoKansen4, 16, 3 * e);
        addQ(p, SuryoKansen4, 17, 3 * (static_cast<std::int64_t>(A) + B));
    }

    // Lead-in from an outdoor cubicle or the service point.
    const std::int64_t F =
        static_cast<std::int64_t>(leadingInt(p.outline.Et_Gkai)) + leadingInt(p.outline.Et_Ukai);
    const std::int64_t area = leadingInt(p.outline.Et_HoMen);
    int len = 0;
    // The cubicle's length takes precedence over the service point's; lengths of 4 or less add
    // nothing.
    if (d.QBUmu == 1 && d.QBBasyo == 0 && d.QBm > 4)
        len = d.QBm;
    else if (d.QBUmu == 0 && d.HikiHou2 == 1 && d.MaiLen2 > 4)
        len = d.MaiLen2;
    if (len > 0) {
        setQ(p, SuryoKansen4, 10, len);
        setQ(p, SuryoKansen4, 8, 1);
        setQ(p, SuryoKansen4, 11, 1);
        // Over 6800 m2, one per six floors begun replaces the 1, e.g. F 14 → 3.
        if (area > 6800) {
            const std::int64_t h = ceilInt(static_cast<long double>(F) / 6);
            setQ(p, SuryoKansen4, 8, h);
            setQ(p, SuryoKansen4, 11, h);
        }
    }
}

}  // namespace ravelo
