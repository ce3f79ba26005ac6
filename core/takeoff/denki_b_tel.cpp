// Telephone, TV reception and intercom take-off of housing and offices.
#include <algorithm>
#include <cmath>

#include "core/autoset/electrical.h"
#include "core/model/floor_columns.h"
#include "core/model/floor_readers.h"
#include "core/model/grid_readers.h"
#include "core/model/project.h"
#include "core/num/rounding.h"
#include "core/rules/electrical_cells.h"
#include "core/takeoff/denki_takeoff_b.h"

namespace ravelo {

using namespace elec;
using namespace suryo;

namespace {

// Main terminal board by the number of lines n; the largest board serves `top` lines.
void mainBoard(Project& p, std::int64_t n, bool office) {
    // Entries are in ascending order of upTo, and the first entry with n <= upTo is chosen. For
    // example, n = 45 picks 8493.
    static constexpr struct {
        std::int64_t upTo;
        int code;
    } kBoards[] = {{20, 8491},  {40, 8492},  {60, 8493}, {100, 8494},
                   {200, 8495}, {400, 8496}, {800, 8497}};
    // When n exceeds top, the largest board for the use is repeated ceil(n / top) times. For
    // example, an office with n = 1000 gets 8497 x 2 and housing with n = 500 gets 8496 x 2.
    const std::int64_t top = office ? 800 : 400;
    if (n > top) {
        setQ(p, SuryoTel1, 0, office ? 8497 : 8496);
        setQ(p, SuryoTel1, 1, ceilInt(static_cast<long double>(n) / top));
        return;
    }
    // A count of zero or below writes neither the board nor its number.
    if (n <= 0) return;
    for (const auto& b : kBoards) {
        if (n <= b.upTo) {
            setQ(p, SuryoTel1, 0, b.code);
            break;
        }
    }
    setQ(p, SuryoTel1, 1, 1);
}

// Floor terminal box of h pairs with s boxes' runs of riser cable R and conduit g. Returns false
// when h lies beyond the 200-pair class.
bool floorBox(Project& p, std::int64_t h, std::int64_t s, std::int64_t Rr, std::int64_t g,
              bool housing) {
    // Ranges 41 to 60 and 61 to 100 differ only in the box row. The 101 to 200 class doubles the
    // cable, the conduit and the board count. A pair count of zero or below also returns false
    // without adding anything.
    int box, cable, conduit, board, times = 1;
    if (h >= 1 && h <= 20)
        box = 2, cable = 9, conduit = 14, board = 2;
    else if (h >= 21 && h <= 40)
        box = 3, cable = 11, conduit = 16, board = 3;
    else if (h >= 41 && h <= 60)
        box = 4, cable = 12, conduit = 17, board = 5;
    else if (h >= 61 && h <= 100)
        box = 5, cable = 12, conduit = 17, board = 5;
    else if (h >= 101 && h <= 200)
        box = 6, cable = 12, conduit = 17, board = 5, times = 2;
    else
        return false;
    addQ(p, SuryoTel1, box, 1);
    // For example, h = 30, s = 2, Rr = 33 and g = 30 add 1 box to row 3, 66 m of cable to row 11
    // and 60 m of conduit to row 16.
    addQ(p, SuryoTel1, cable, times * s * Rr);
    addQ(p, SuryoTel1, conduit, times * s * g);
    if (housing) addQ(p, SuryoTel2, board, times);
    return true;
}

// Run per dwelling from the floor's dwellings d and their area a, the branch box serving `per`.
std::int64_t dwellingRun(std::int64_t d, std::int64_t a, std::int64_t per) {
    // d must be positive, and every caller skips floors without dwellings. v is the area per
    // dwelling rounded up. B is the number of branch boxes, ceil(d / per), which is at least 1. Cc
    // spreads ceil(a / 11) over 4 and B. For example, d = 10, a = 700 and per = 5 give B = 2 and
    // Cc = ceil(64 / 4 / 2) = 8.
    const std::int64_t v = ceilInt(static_cast<long double>(a) / d);
    const std::int64_t A = ceilInt(0.6L * ceilInt(sq(2.0L * v)));
    const std::int64_t B = ceilInt(static_cast<long double>(d) / per);
    const std::int64_t Cc = ceilInt(static_cast<long double>(ceilInt(a / 11.0L)) / 4 / B);
    return Cc + A + 3;
}

void leadIn(Project& p, std::int64_t M, std::int64_t factor, bool large) {
    // A lead-in length of zero or below writes nothing.
    if (M <= 0) return;
    setQ(p, SuryoTel2, large ? 7 : 6, factor * M);
    // Runs under 21 m take one hand-hole. Longer runs take one per started 19 m, so M = 40 gives
    // 3. The 1-hand-hole limit here differs from handHoles above.
    setQ(p, SuryoTel2, 8, M < 21 ? 1 : ceilInt(M / 19.0L));
}

void antennas(Project& p) {
    const TDenkiRec& d = p.DenkiRec;
    // Antenna rows are written only when TVJusin is 0. Each selected antenna takes 11 or 12
    // depending on its own Jiritu flag.
    if (d.TVJusin != 0) return;
    if (d.AntVU) setQ(p, SuryoTV, 0, d.VUJiritu ? 11 : 12);
    if (d.AntBS) setQ(p, SuryoTV, 1, d.BSJiritu ? 11 : 12);
    if (d.AntCS) setQ(p, SuryoTV, 2, d.CSJiritu ? 11 : 12);
}

long double storey(const GridData& g, int row) {
    return storeyHeight(g, row);
}

// Riser cable and conduit are doubled for a CS antenna. CS is an antenna choice: with cable-TV
// reception no antenna is installed, and the riser is single whatever the antenna group holds.
std::int64_t riserFactor(const TDenkiRec& d) {
    return d.TVJusin == 0 && d.AntCS ? 2 : 1;
}

}  // namespace

void SelJukoBand(Project& p) {
    const GridData& g1 = p.MutiMOGrid1;
    // For example, a Label_ko of 10 gives n = roundHalfEven(22.0) = 22 lines. This selects the
    // 40-line board and adds one to column 3.
    const std::int64_t n = roundHalfEven(2.2L * textInt(p.outline.Label_ko));
    mainBoard(p, n, false);
    // Above 400 lines, four units are added per started 400 lines. For example, n = 450 adds 8 to
    // column 5.
    if (n >= 1 && n <= 20)
        addQ(p, SuryoTel2, 2, 1);
    else if (n >= 21 && n <= 40)
        addQ(p, SuryoTel2, 3, 1);
    else if (n >= 41 && n <= 60)
        addQ(p, SuryoTel2, 4, 1);
    else if (n >= 61 && n <= 100)
        addQ(p, SuryoTel2, 5, 1);
    else if (n >= 101 && n <= 200)
        addQ(p, SuryoTel2, 5, 2);
    else if (n >= 201 && n <= 400)
        addQ(p, SuryoTel2, 5, 4);
    else if (n > 400)
        addQ(p, SuryoTel2, 5, 4 * ceilInt(n / 400.0L));

    const std::int64_t Lh = ceilInt(0.5L * textInt(p.outline.Et_ChoHen));
    const std::int64_t Hv = ceilInt(1.12L * textInt(p.outline.Et_noki));
    // g starts as half the long side plus 1.12 times the eaves height, and Rr is 10% more. After
    // each floor, g drops by that floor's storey height, so lower floors get shorter runs.
    std::int64_t g = Lh + Hv;
    std::int64_t Rr = ceilInt(1.1L * g);
    std::int64_t s = 0;
    // Floor boxes go only down to row 2. The dwelling-run loop below also covers row 1.
    for (int row = g1.rowCount() - 1; row >= 2; --row) {
        int area = 0;
        const std::int64_t d = GetFloorJuko(p, row, area);
        if (d > 0) {
            // There is one box per started 5 dwellings, and each box serves 2.14 pairs per
            // dwelling. For example, d = 12 gives s = 3, m = 4 and h = roundHalfEven(8.56) = 9,
            // which falls in the first class.
            s = ceilInt(d / 5.0L);
            const std::int64_t m = ceilInt(static_cast<long double>(d) / s);
            const std::int64_t h = roundHalfEven(2.14L * m);
            // The result is ignored, so a floor needing more than 200 pairs adds nothing for
            // housing.
            floorBox(p, h, s, Rr, g, true);
        }
        g -= ceilInt(storey(g1, row));
        Rr = ceilInt(1.1L * g);
    }
    // s still holds the value from the lowest row with dwellings at or above row 2, or 0 if there
    // is none. So the head run is multiplied by that floor's box count.
    addQ(p, SuryoTel1, 15, (Lh + Hv) * s);

    for (int row = g1.rowCount() - 1; row >= 1; --row) {
        int area = 0;
        const std::int64_t d = GetFloorJuko(p, row, area);
        if (d <= 0) continue;
        const std::int64_t D = dwellingRun(d, area, 5);
        addQ(p, SuryoTel2, 1, d * D);
        addQ(p, SuryoTel2, 0, 2 * d * ceilInt(1.1L * D));
    }
    // Housing doubles the lead-in length and uses the larger row from 41 lines up.
    leadIn(p, p.DenkiRec.MaiLen, 2, n >= 41);
}

void SelJukoBandJim(Project& p) {
    const TDenkiRec& dr = p.DenkiRec;
    const GridData& g2 = p.MutiMOGrid2;
    // Any TelCon outside 0 to 2 counts no telephones. For example, T = 25 gives n =
    // roundHalfEven(45.0) = 45.
    const int T = dr.TelCon == 0   ? dr.TELsu0
                  : dr.TelCon == 1 ? dr.TELsu1
                  : dr.TelCon == 2 ? dr.TELsu2
                                   : 0;
    const std::int64_t n = roundHalfEven(1.8L * T);
    mainBoard(p, n, true);

    const std::int64_t Ts = ceilInt(0.5L * textInt(p.outline.Et_TanHen));
    // This only runs when SuryoTel1 column 0 is positive; mainBoard writes a board code there for
    // any n above 0.
    if (q(p, SuryoTel1, 0) > 0) {
        setQ(p, SuryoTel2, 1, ceilInt(2.0L * Ts));
        setQ(p, SuryoTel1, 20, ceilInt(2.3L * Ts));
    }
    const std::int64_t Hv = ceilInt(1.12L * textInt(p.outline.Et_noki));
    std::int64_t g = Ts + Hv;
    std::int64_t Rr = ceilInt(1.1L * g);
    for (int row = g2.rowCount() - 1; row >= 2; --row) {
        int tv = 0, sockets = 0, phones = 0;
        // h is 1.5 times the floor's fixture count, rounded half-even. It is given one box. Above
        // 200 pairs, one row-7 unit is added per started 300 pairs, with triple cable and conduit.
        // For example, h = 450 gives D = 2 and adds 6 x Rr of cable.
        const std::int64_t h = roundHalfEven(1.5L * CountFloorKigu(p, row, tv, sockets, phones));
        if (!floorBox(p, h, 1, Rr, g, false) && h > 200) {
            const std::int64_t D = ceilInt(h / 300.0L);
            addQ(p, SuryoTel1, 7, D);
            addQ(p, SuryoTel1, 12, 3 * D * Rr);
            addQ(p, SuryoTel1, 17, 3 * D * g);
        }
        g -= ceilInt(storey(g2, row));
        Rr = ceilInt(1.1L * g);
    }
    // The head run is added once, not per box as in housing.
    addQ(p, SuryoTel1, 15, Ts + Hv);

    const int perOutlet = dr.TelCon == 1 ? dr.TsuP1 : dr.TelCon == 2 ? dr.TsuP2 : 0;
    for (int row = g2.rowCount() - 1; row >= 1; --row) {
        const std::int64_t W = cellInt(g2, floorCols(UseJimusho).total, row);
        int P = 0;
        const std::int64_t Q = GetFloorRoom(p, row, 1, P);
        // Rows without rooms or area are skipped before the division by Q.
        if (Q < 1 || P < 1) continue;
        const std::int64_t Pr = ceilInt(static_cast<long double>(P) / Q);
        const std::int64_t K =
            perOutlet > 0 ? roundHalfEven(static_cast<long double>(W) / perOutlet / Q) : 0;
        const std::int64_t U =
            dr.TsuP0 > 0 ? roundHalfEven(static_cast<long double>(W) / dr.TsuP0 / Q) : 0;
        // Rooms of under 16 per room add no wiring.
        if (Pr < 16) continue;
        // For example, Pr = 20 and K = 2 give 10.4 - 7.5 + 1.16 = 4.06, which rounds up to 5.
        const std::int64_t V = ceilInt(0.52L * Pr - 7.5L + 2.9L * K * 0.2L);
        const std::int64_t Y =
            ceilInt(3.0L * U) + V + ceilInt(0.55L * sq(2.0L * W)) * ceilInt(K / 4.0L);
        addQ(p, SuryoTel2, 2, Q * Y);
        addQ(p, SuryoTel2, 0, Q * ceilInt(1.15L * Y));
    }

    // Column 3 always takes TELsu0, and column 4 takes the count of the chosen setting. An FLRSiyo
    // outside 0 to 2, or an OASiyo other than 0 or 1, leaves column 5 as it was.
    switch (dr.TelCon) {
        case 0:
            setQ(p, SuryoTel2, 3, dr.TELsu0);
            setQ(p, SuryoTel2, 4, 0);
            setQ(p, SuryoTel2, 5, 7305);
            break;
        case 1: {
            setQ(p, SuryoTel2, 3, dr.TELsu0);
            setQ(p, SuryoTel2, 4, dr.TELsu1);
            static constexpr int kCode[3] = {7305, 7306, 7300};
            if (dr.FLRSiyo >= 0 && dr.FLRSiyo <= 2) setQ(p, SuryoTel2, 5, kCode[dr.FLRSiyo]);
            break;
        }
        case 2:
            setQ(p, SuryoTel2, 3, dr.TELsu0);
            setQ(p, SuryoTel2, 4, dr.TELsu2);
            if (dr.OASiyo == 0)
                setQ(p, SuryoTel2, 5, 7317);
            else if (dr.OASiyo == 1)
                setQ(p, SuryoTel2, 5, 7313);
            break;
        default:
            break;
    }
    // Offices triple the lead-in length.
    leadIn(p, dr.MaiLen2, 3, n >= 41);
}

void CalcFloorBox(Project& p) {
    antennas(p);
    const GridData& g1 = p.MutiMOGrid1;
    const std::int64_t Lh = ceilInt(0.5L * textInt(p.outline.Et_ChoHen));
    const std::int64_t Hv = ceilInt(1.2L * textInt(p.outline.Et_noki));
    const int last = g1.rowCount() - 1;
    std::int64_t c = 0;
    for (int row = last; row >= 1; --row) {
        int area = 0;
        const std::int64_t d = GetFloorJuko(p, row, area);
        // A floor without dwellings gets no booster or branch units.
        if (d <= 0) continue;
        // There is one unit set per started 8 dwellings. The top row counts in column 4 and the
        // others in column 3. For example, d = 19 gives c = 3, and 19 % 8 = 3 adds 3 to column 8.
        c = ceilInt(d / 8.0L);
        addQ(p, SuryoTV, row == last ? 4 : 3, c);
        addQ(p, SuryoTV, 5, c);
        addQ(p, SuryoTV, 6, c);
        switch (d % 8) {
            case 1:
            case 2:
                addQ(p, SuryoTV, 7, c);
                break;
            case 3:
            case 4:
                addQ(p, SuryoTV, 8, c);
                break;
            case 5:
            case 6:
                addQ(p, SuryoTV, 9, c);
                break;
            // Remainders 0 and 7 take column 10.
            default:
                addQ(p, SuryoTV, 10, c);
                break;
        }
    }
    // c keeps the value from the lowest row with dwellings and is used for column 15. For example,
    // Lh = 10, Hv = 12 and k = 2 give column 12 = 2 x 7 + 2 x 14 = 42 and column 14 = 2 x 6 + 2 x
    // 12 = 36.
    const std::int64_t k = riserFactor(p.DenkiRec);
    addQ(p, SuryoTV, 12, k * ceilInt(0.6L * Lh * 1.1L) + k * ceilInt(1.1L * Hv));
    addQ(p, SuryoTV, 14, k * ceilInt(0.6L * Lh) + k * Hv);
    addQ(p, SuryoTV, 15, c * ceilInt(0.6L * Lh) + c * Hv);
    for (int row = last; row >= 1; --row) {
        int area = 0;
        const std::int64_t d = GetFloorJuko(p, row, area);
        if (d <= 0) continue;
        const std::int64_t D = dwellingRun(d, area, 8);
        addQ(p, SuryoTV, 13, d * D);
        addQ(p, SuryoTV, 11, d * ceilInt(1.1L * D));
    }
}

void CalcFloorBoxJim(Project& p) {
    antennas(p);
    const GridData& g2 = p.MutiMOGrid2;
    const int last = g2.rowCount() - 1;
    // The outline keeps at least one floor above ground; a damaged value counts as one floor.
    const std::int64_t F = std::max(1, textInt(p.outline.Et_Ukai));
    // For example, TVsu = 40 and F = 3 give c = ceil(20.0) = 20 per floor, then f = 5 and
    // bySize(5) = 9.
    const std::int64_t c = ceilInt(1.5L * p.DenkiRec.TVsu / F);
    // This maps a count to columns 7 to 10: up to 2, up to 4, up to 6, and above.
    auto bySize = [](std::int64_t x) { return x <= 2 ? 7 : x <= 4 ? 8 : x <= 6 ? 9 : 10; };
    if (c > 0) {
        for (int row = last; row >= 1; --row) {
            const std::int64_t d = cellInt(g2, floorCols(UseJimusho).total, row);
            if (d <= 0) continue;
            const std::int64_t e = ceilInt(0.8L * sq(2.0L * d));
            const std::int64_t f = ceilInt(c / 4.0L);
            // Above 256, only the per-floor units after the branch are added.
            if (c <= 32) {
                addQ(p, SuryoTV, bySize(f), 1);
                const std::int64_t x = e * f;
                addQ(p, SuryoTV, 13, x);
                addQ(p, SuryoTV, 11, ceilInt(1.1L * x));
            } else if (c <= 256) {
                // j is 2, 4, 6 or 8 splits, so the distributor goes to column 7, 8, 9 or 10. For
                // example, c = 100 gives j = 4 (column 8) and gg = ceil(6.25) = 7, which adds 4 to
                // column 10.
                const int j = c <= 64 ? 2 : c <= 128 ? 4 : c <= 192 ? 6 : 8;
                addQ(p, SuryoTV, 6 + j / 2, 1);
                const std::int64_t gg = ceilInt(static_cast<long double>(c) / 4 / j);
                addQ(p, SuryoTV, bySize(gg), j);
                const std::int64_t x = e * gg * j;
                addQ(p, SuryoTV, 13, x);
                addQ(p, SuryoTV, 11, ceilInt(1.1L * x));
            }
            addQ(p, SuryoTV, row == last ? 4 : 3, 1);
            addQ(p, SuryoTV, 5, 1);
            addQ(p, SuryoTV, 6, 1);
        }
    }
    const std::int64_t Lh = ceilInt(0.5L * textInt(p.outline.Et_ChoHen));
    const std::int64_t Hv = ceilInt(1.2L * textInt(p.outline.Et_noki));
    const std::int64_t k = riserFactor(p.DenkiRec);
    addQ(p, SuryoTV, 12, ceilInt(0.6L * Lh * 1.1L * k) + ceilInt(Hv * 1.1L * k));
    addQ(p, SuryoTV, 14, ceilInt(0.6L * Lh * k) + ceilInt(static_cast<long double>(Hv) * k));
    addQ(p, SuryoTV, 15, ceilInt(0.6L * Lh) + Hv);
    // Column 20 records the entered TV count, not the per-floor figure c.
    setQ(p, SuryoTV, 20, p.DenkiRec.TVsu);
}

void CalcFloorKeiro(Project& p) {
    const TDenkiRec& dr = p.DenkiRec;
    const GridData& g1 = p.MutiMOGrid1;
    std::int64_t mb = 0;
    // mb is the largest dwelling count on any floor. It starts at 0, so floors without dwellings
    // never raise it.
    for (int row = g1.rowCount() - 1; row >= 1; --row) {
        const std::int64_t hf = ceilInt(1.1L * storey(g1, row));
        int area = 0;
        const std::int64_t b = GetFloorJuko(p, row, area);
        mb = std::max(mb, b);
        if (b <= 0) continue;
        const std::int64_t c = ceilInt(static_cast<long double>(area) / b);
        const std::int64_t d = ceilInt(sq(2.0L * c));
        const std::int64_t qq = ceilInt(0.6L * d) + 3;
        const std::int64_t f = b * (ceilInt(0.3L * d) + 3);
        if (dr.Ihon == 1) {
            // With effectiveIhMon, row 12 also takes the qq run and row 17 counts qq twice.
            if (dr.effectiveIhMon()) {
                addQ(p, SuryoTel2, 12, ceilInt(1.1L * b * hf) + ceilInt(1.1L * b * qq));
                addQ(p, SuryoTel2, 17, b * hf + 2 * b * qq);
            } else {
                addQ(p, SuryoTel2, 12, ceilInt(1.1L * b * hf));
                addQ(p, SuryoTel2, 17, b * hf + b * qq);
            }
            addQ(p, SuryoTel2, 13, ceilInt(1.1L * b * qq));
            addQ(p, SuryoTel2, 14, ceilInt(1.1L * f));
            addQ(p, SuryoTel2, 16, f);
        } else if (dr.Ihon == 2) {
            addQ(p, SuryoTel2, 12, ceilInt(1.1L * b * qq));
            addQ(p, SuryoTel2, 14, ceilInt(1.1L * f));
            addQ(p, SuryoTel2, 17, b * qq);
            addQ(p, SuryoTel2, 16, f);
        }
    }
    // The long-side and short-side runs are added whatever the Ihon value, even when the floors
    // added nothing.
    const std::int64_t Lh = ceilInt(0.5L * textInt(p.outline.Et_ChoHen));
    const std::int64_t T = textInt(p.outline.Et_TanHen);
    addQ(p, SuryoTel2, 12, ceilInt(1.1L * Lh * mb));
    addQ(p, SuryoTel2, 13, ceilInt(1.1L * T));
    addQ(p, SuryoTel2, 17, Lh * mb + T);

    std::int64_t D = 0;
    for (int c = 0; c <= 5; ++c) D += q(p, SuryoYotoSu, c);
    // D sums columns 0 to 5 of SuryoYotoSu. When D is zero or below, only column 0 is written.
    setQ(p, SuryoIhone, 0, D);
    if (D <= 0) return;
    // Columns 1 to 13 of row 49 and the count of [47,18]; 0 leaves a column alone.
    struct Set {
        int col[14];
        std::int64_t units;
    };
    // For example, mb = 7 gives 4. It is written to column 12 only in the first Ihon 1 case, where
    // the table leaves that column at 0.
    const std::int64_t mono2 = ceilInt(mb / 2.0L);
    Set s{};
    if (dr.Ihon == 1) {
        if (dr.effectiveIhMon() && dr.IhMono)
            s = {{0, 8523, 8531, 8541, 8553, 8544, 8561, 8563, 8571, 8573, 8581, 8576, 0, 8526},
                 3 * D};
        else if (dr.effectiveIhMon())
            s = {{0, 8524, 8532, 8541, 8554, 8545, 8562, 8563, 8572, 8574, 8581, 0, 0, 8526},
                 3 * D};
        else
            s = {{0, 8522, 8531, 8541, 8553, 0, 0, 8564, 8571, 0, 8581, 0, 0, 8526}, 2 * D};
    } else if (dr.Ihon == 2) {
        if (dr.effectiveIhMon() && dr.IhMono)
            s = {{0, 0, 0, 8594, 8595}, 2 * D};
        else if (dr.effectiveIhMon())
            s = {{0, 0, 0, 0, 8597}, 2 * D};
        else
            s = {{0, 0, 0, 8591, 8592}, 2 * D};
    } else {
        // Any Ihon other than 1 or 2 stops here, with column 0 written and row 18 of SuryoTel2
        // untouched.
        return;
    }
    // Index 0 of col is never read. Zero entries keep the column's earlier value.
    for (int col = 1; col <= 13; ++col)
        if (s.col[col] != 0) setQ(p, SuryoIhone, col, s.col[col]);
    if (dr.Ihon == 1 && dr.effectiveIhMon() && dr.IhMono) setQ(p, SuryoIhone, 12, mono2);
    setQ(p, SuryoTel2, 18, s.units);
}

void CalcFloorKeiroJim(Project& p) {
    const TDenkiRec& dr = p.DenkiRec;
    if (dr.Ihon != 1) return;
    const GridData& g2 = p.MutiMOGrid2;
    const std::int64_t L = textInt(p.outline.Et_ChoHen);
    // r is 65% of the long side, rounded up.
    const std::int64_t r = ceilInt(0.65L * L);
    std::int64_t N = 0;
    for (int row = g2.rowCount() - 1; row >= 1; --row) {
        int area = 0;
        const std::int64_t n = GetFloorRoom(p, row, 1, area);
        // N sums the room counts of every row from the last one down to row 1.
        N += n;
        if (n <= 0) continue;
        const long double W = cellInt(g2, floorCols(UseJimusho).total, row);
        std::int64_t x;
        if (n == 1)
            x = r;
        else if (n == 2)
            x = ceilInt(2.5L * n) + r;
        else  // a floor total of 0 or less has no logarithm: its term counts as 0
            x = ceilInt((W > 0 ? std::log(W) * sq(0.72L * W) : 0.0L) + 2.5L * 2 * n);
        addQ(p, SuryoTel2, 12, ceilInt(1.15L * x));
        addQ(p, SuryoTel2, 17, x);
    }
    const std::int64_t H = textInt(p.outline.Et_noki);
    // The vertical and horizontal building runs are added once, after the floors.
    addQ(p, SuryoTel2, 12, ceilInt(1.25L * H));
    addQ(p, SuryoTel2, 17, ceilInt(1.1L * H));
    const std::int64_t v = ceilInt(0.4L * L);
    const std::int64_t T = textInt(p.outline.Et_TanHen);
    addQ(p, SuryoTel2, 12, ceilInt(1.15L * v));
    addQ(p, SuryoTel2, 13, ceilInt(1.15L * T));
    addQ(p, SuryoTel2, 17, v + T);
    setQ(p, SuryoIhone, 0, N);
    // Without rooms, only the count in column 0 is written.
    if (N <= 0) return;
    if (dr.effectiveIhMon()) {
        const bool mono = dr.IhMono;
        setQ(p, SuryoIhone, 1, mono ? 8523 : 8524);
        setQ(p, SuryoIhone, 4, mono ? 8553 : 8554);
        setQ(p, SuryoIhone, 5, mono ? 8544 : 8545);
        setQ(p, SuryoIhone, 6, mono ? 8561 : 8562);
        setQ(p, SuryoIhone, 7, 8563);
        setQ(p, SuryoIhone, 8, mono ? 8571 : 8572);
        setQ(p, SuryoIhone, 9, mono ? 8573 : 8574);
        setQ(p, SuryoIhone, 13, 8526);
        // With effectiveIhMon, the units row counts two per room. Without it, the count is one per
        // room.
        setQ(p, SuryoTel2, 18, 2 * N);
    } else {
        setQ(p, SuryoIhone, 1, 8522);
        setQ(p, SuryoIhone, 4, 8551);
        setQ(p, SuryoIhone, 8, 8571);
        setQ(p, SuryoIhone, 13, 8526);
        setQ(p, SuryoTel2, 18, N);
    }
}

}  // namespace ravelo
