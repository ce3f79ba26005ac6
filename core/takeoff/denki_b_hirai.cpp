// Lightning protection, service entrance and office LAN take-off.
#include <cmath>

#include "core/model/floor_readers.h"
#include "core/model/project.h"
#include "core/num/rounding.h"
#include "core/rules/electrical_cells.h"
#include "core/takeoff/denki_takeoff_b.h"

namespace ravelo {

using namespace elec;
using namespace suryo;

namespace {

// Hand-holes of a buried run of a metres.
std::int64_t handHoles(std::int64_t a) {
    // Runs of 16 m or less take one hand-hole, and this includes zero or negative lengths. Longer
    // runs take one hand-hole per started 19 m, so a = 17 gives 1 and a = 40 gives ceil(40 / 19) =
    // 3.
    return a <= 16 ? 1 : ceilInt(a / 19.0L);
}

// High-voltage cable, buried conduit and entrance unit by the total transformer capacity. Beyond
// 2200 kVA, and without transformers, both uses take the largest band: the service-entrance
// section prices the cable, its conduit and the unit by these codes, none of which may be missing.
void selectCable(Project& p, bool office) {
    // When the KyuhaiRec flag CkONai is set, 10 is added to the cable code chosen from kCable. The
    // conduit and unit codes do not get this offset.
    const std::int64_t q10 = p.KyuhaiRec.CkONai ? 10 : 0;
    const std::int64_t K = q(p, SuryoJuhen1, 20);
    // Band 3 is the default, so it applies to K of 0 or less and to K above 1160. For example, K =
    // 700 falls in band 1 and gives cable code kCable[1], plus q10.
    int band = 3;
    if (K >= 1 && K <= 630)
        band = 0;
    else if (K >= 631 && K <= 840)
        band = 1;
    else if (K >= 841 && K <= 1160)
        band = 2;
    static constexpr int kCable[4] = {6752, 6753, 6754, 6755};
    // Bands 0 and 1 share one conduit code. The cable code differs in every band.
    static constexpr int kConduit[4] = {7028, 7028, 7029, 7030};
    setQ(p, SuryoHiki, 5, kCable[band] + q10);
    setQ(p, SuryoHiki, 0, kConduit[band]);
    // Bands 0 and 1 take the first unit code of their use and bands 2 and 3 take the second. The
    // office pair differs from the other pair.
    const bool small = band <= 1;
    setQ(p, SuryoHiki, 10, office ? (small ? 8062 : 8063) : (small ? 8067 : 8068));
}

}  // namespace

// Writes the lightning-protection rows of SuryoHirai straight from DenkiRec. Each row is set
// rather than added, so calling this again overwrites the earlier values.
void SelKozoCode(Project& p) {
    const TDenkiRec& d = p.DenkiRec;
    // JiRiSu is widened to 64 bits before the addition, so the sum is computed without int
    // overflow.
    const std::int64_t R = static_cast<std::int64_t>(d.JiRiSu) + d.SokuSu;
    setQ(p, SuryoHirai, 0, R);
    setQ(p, SuryoHirai, 2, d.JiRiSu);
    setQ(p, SuryoHirai, 5, d.SokuSu);
    setQ(p, SuryoHirai, 17, d.DoBan);
    // For example, DoBan = 2 and R = 3 give f = 20 + 12 = 32. Row 7 uses f, and row 8 uses 80% of
    // f rounded up: ceil(25.6) = 26.
    const std::int64_t f = 10 * static_cast<std::int64_t>(d.DoBan) + 4 * R;
    static constexpr int kJPole[4][2] = {{8616, 8631}, {8617, 8632}, {8618, 8632}, {8619, 8633}};
    static constexpr int kSPole[4][2] = {{8611, 8621}, {8612, 8622}, {8613, 8622}, {8614, 8623}};
    // Pole codes are written only for indices 0 to 3. Any other JPol or SPol leaves rows 1 and 3,
    // or rows 4 and 6, as they were. Indices 1 and 2 share their second code.
    if (d.JPol >= 0 && d.JPol <= 3) {
        setQ(p, SuryoHirai, 1, kJPole[d.JPol][0]);
        setQ(p, SuryoHirai, 3, kJPole[d.JPol][1]);
    }
    if (d.SPol >= 0 && d.SPol <= 3) {
        setQ(p, SuryoHirai, 4, kSPole[d.SPol][0]);
        setQ(p, SuryoHirai, 6, kSPole[d.SPol][1]);
    }
    const std::int64_t m = d.MuNe;
    // A MuNe below 10 is ignored: row 7 takes f alone and row 13 is not written. With MuNe = 12
    // and f = 32, row 7 gets 44 and row 13 gets 12.
    if (m >= 10) {
        setQ(p, SuryoHirai, 7, m + f);
        setQ(p, SuryoHirai, 13, m);
    } else {
        setQ(p, SuryoHirai, 7, f);
    }
    setQ(p, SuryoHirai, 8, ceilInt(0.8L * f));
    setQ(p, SuryoHirai, 9, R);
    // Only one of columns 10 and 11 is written, chosen by CmB_SRC. The other column keeps its
    // earlier value.
    if (p.outline.CmB_SRC == 0)
        setQ(p, SuryoHirai, 10, R + d.DoBan);
    else
        setQ(p, SuryoHirai, 11, R + d.DoBan);
    setQ(p, SuryoHirai, 12, R);
}

namespace {

// The rows service method 3 writes with or without a service board: hand holes b, the length a
// and 2 x (a + 6).
void method3Rows(Project& p, std::int64_t a, std::int64_t b) {
    setQ(p, SuryoHiki, 13, b);
    setQ(p, SuryoHiki, 8, a);
    // For example, a = 30 gives 2 x 36 = 72.
    setQ(p, SuryoHiki, 4, 2 * (a + 6));
}

}  // namespace

// Sets the housing service-entrance rows of SuryoHiki from the buried length MaiLen, the method
// HikiHou and the board place QBBasyo. Cable and unit codes are chosen only when QBUmu is 1.
// Without it, only method 3 writes its buried rows.
void CalcHikikomi(Project& p) {
    const TDenkiRec& d = p.DenkiRec;
    const std::int64_t a = d.MaiLen;
    const std::int64_t b = handHoles(a);
    const long double load = q(p, SuryoKansen2, 20);
    // A negative load is clamped to 0, so power never receives a negative base with a fractional
    // exponent.
    const std::int64_t r = ceilInt(1.5L * sq(2 * 0.62L * power(load < 0 ? 0.0L : load, 0.7L)));
    // For example, an Et_noki text of 10 gives v = ceil(12.0) = 12.
    const std::int64_t v = ceilInt(1.2L * textInt(p.outline.Et_noki));
    if (d.QBUmu == 1) {
        // Methods 1 and 2 write identical rows. A QBBasyo outside 0 to 2 leaves only the
        // hand-holes and the length written.
        if (d.HikiHou == 1 || d.HikiHou == 2) {
            setQ(p, SuryoHiki, 13, b);
            setQ(p, SuryoHiki, 8, a);
            switch (d.QBBasyo) {
                case 0:
                    setQ(p, SuryoHiki, 6, ceilInt(1.15L * a));
                    setQ(p, SuryoHiki, 1, a);
                    break;
                case 1:
                    // With a = 20, row 6 becomes ceil(1.15 x 30) = ceil(34.5) = 35 and row 1
                    // becomes 20.
                    setQ(p, SuryoHiki, 6, ceilInt(1.15L * (a + 10)));
                    setQ(p, SuryoHiki, 1, a);
                    setQ(p, SuryoHiki, 2, 10);
                    break;
                case 2:
                    setQ(p, SuryoHiki, 6, ceilInt(1.15L * (a + 10 + v)));
                    setQ(p, SuryoHiki, 1, a);
                    setQ(p, SuryoHiki, 2, v + 10);
                    break;
                default:
                    break;
            }
            selectCable(p, false);
        } else if (d.HikiHou == 3) {
            method3Rows(p, a, b);
            switch (d.QBBasyo) {
                case 0:
                    // With r = 20, 0.8 x 20 + 15 = 31 gives row 6 = ceil(35.65) = 36, and row 2
                    // gets 16.
                    setQ(p, SuryoHiki, 6, ceilInt(1.15L * (0.8L * r + 15)));
                    setQ(p, SuryoHiki, 1, 15);
                    setQ(p, SuryoHiki, 2, ceilInt(0.8L * r));
                    break;
                case 1:
                    setQ(p, SuryoHiki, 6, ceilInt(1.15L * r));
                    setQ(p, SuryoHiki, 2, r);
                    break;
                case 2:
                    setQ(p, SuryoHiki, 6, ceilInt(1.15L * (r + v)));
                    setQ(p, SuryoHiki, 2, r + v);
                    break;
                default:
                    break;
            }
            selectCable(p, false);
        }
    } else if (d.HikiHou == 3) {
        method3Rows(p, a, b);
    }
}

void CalcHikikomiJim(Project& p) {
    const TDenkiRec& d = p.DenkiRec;
    // Nothing at all is written for offices without a service board.
    if (d.QBUmu != 1) return;
    const std::int64_t a = d.MaiLen2;
    const std::int64_t b = handHoles(a);
    const std::int64_t T = textInt(p.outline.Et_TanHen);
    const std::int64_t H = textInt(p.outline.Et_noki);
    // Board place 1 adds the short side T, place 2 adds T plus the eaves height H, and any other
    // place adds 0.
    const std::int64_t e = d.QBBasyo == 1 ? T : d.QBBasyo == 2 ? T + H : 0;
    // selectCable must run before the switch: method 2 overwrites its unit row 10 with 0 and
    // writes code 8064 into row 9.
    selectCable(p, true);
    switch (d.HikiHou2) {
        case 0:
            setQ(p, SuryoHiki, 6, ceilInt(1.15L * e));
            setQ(p, SuryoHiki, 2, e);
            break;
        case 1:
            setQ(p, SuryoHiki, 12, 1);
            setQ(p, SuryoHiki, 13, b);
            setQ(p, SuryoHiki, 8, a);
            setQ(p, SuryoHiki, 6, ceilInt(1.15L * (a + 13 + e)));
            // The length is 10% more and doubled. For example, a = 20 gives 2 x ceil(22.0) = 44.
            setQ(p, SuryoHiki, 1, 2 * ceilInt(1.1L * a));
            setQ(p, SuryoHiki, 2, 2 * e);
            break;
        case 2:
            setQ(p, SuryoHiki, 10, 0);
            setQ(p, SuryoHiki, 9, 8064);
            setQ(p, SuryoHiki, 14, 1);
            // Method 2 counts one hand-hole fewer than handHoles. When only one is counted, row 13
            // is left unwritten.
            if (b > 1) setQ(p, SuryoHiki, 13, b - 1);
            setQ(p, SuryoHiki, 8, a);
            setQ(p, SuryoHiki, 6, ceilInt(1.15L * (a + 3 + e)));
            setQ(p, SuryoHiki, 1, 2 * ceilInt(1.1L * a));
            setQ(p, SuryoHiki, 2, 2 * e);
            break;
        default:
            break;
    }
}

void CalcFloorSuJim(Project& p) {
    const TDenkiRec& d = p.DenkiRec;
    // The per-floor LAN rows are taken only with a LAN setting (TelCon non-zero) and either no
    // OAVis or an OAHani of 2 or more. The code rows after this block are written in every case.
    if (d.TelCon != 0 && (!d.OAVis || d.OAHani >= 2)) {
        long double A = 0;
        // A is the office area: the sum of columns 0 to 6 of SuryoYotoMen.
        for (int c = 0; c <= 6; ++c) A += q(p, SuryoYotoMen, c);
        // Office area per LAN outlet; no outlets entered means no outlets per room.
        long double per = 0;
        if (d.TelCon == 1)
            per = safeDiv(A, static_cast<long double>(d.LANsu1));
        else if (d.TelCon == 2)
            per = safeDiv(A, static_cast<long double>(d.LANsu2));
        const GridData& g2 = p.MutiMOGrid2;
        // Rows run from the last one down to row 1, and row 0 is never read. Rows 12 and 13 are
        // added to, so the floors accumulate.
        for (int row = g2.rowCount() - 1; row >= 1; --row) {
            int area = 0;
            const std::int64_t rooms = GetFloorRoom(p, row, 1, area);
            if (rooms <= 0 || area <= 0) continue;
            const std::int64_t R = ceilInt(static_cast<long double>(area) / rooms);
            const std::int64_t f = ceilInt(sq(2.0L * R));
            // R is the area per room rounded up. n is the number of outlets per room, rounded up,
            // and is 0 when per is 0.
            const std::int64_t n = per > 0 ? ceilInt(R / per) : 0;
            if (R > 10) {
                // Rooms of 10 or less add nothing. For example, f = 7, n = 2 and rooms = 3 give
                // ceil(33.264) = 34 here and ceil(31.878) = 32 on the next line.
                addQ(p, SuryoKeiho, 12, ceilInt(f * 0.66L * 1.2L * n * rooms));
                addQ(p, SuryoKeiho, 13, ceilInt(f * 0.66L * 1.15L * n * rooms));
            }
        }
    }
    // For TelCon 0, all three code rows are cleared. An FLRSiyo outside 0 to 2, or an OASiyo other
    // than 0 or 1, leaves row 17 untouched. Any other TelCon writes nothing.
    switch (d.TelCon) {
        case 0:
            setQ(p, SuryoKeiho, 15, 0);
            setQ(p, SuryoKeiho, 16, 0);
            setQ(p, SuryoKeiho, 17, 0);
            break;
        case 1:
            setQ(p, SuryoKeiho, 15, 0);
            setQ(p, SuryoKeiho, 16, d.LANsu1);
            if (d.FLRSiyo >= 0 && d.FLRSiyo <= 2) {
                static constexpr int kCode[3] = {7308, 7309, 7300};
                setQ(p, SuryoKeiho, 17, kCode[d.FLRSiyo]);
            }
            break;
        case 2:
            setQ(p, SuryoKeiho, 15, 0);
            setQ(p, SuryoKeiho, 16, d.LANsu2);
            if (d.OASiyo == 0)
                setQ(p, SuryoKeiho, 17, 7317);
            else if (d.OASiyo == 1)
                setQ(p, SuryoKeiho, 17, 7315);
            break;
        default:
            break;
    }
}

}  // namespace ravelo
