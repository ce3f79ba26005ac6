// Mechanical take-off of housing: water-heater counts and the hot-water piping inside the
// dwellings.
#include <cmath>
#include <string>

#include "core/model/project.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/takeoff/kikai_takeoff.h"
#include "core/takeoff/kikai_takeoff_shared.h"
#include "core/text/cp932.h"

namespace ravelo {

namespace {

// Per-type input to the hot-water piping methods, rebuilt for each qualifying row of
// CountKyutoKiki. Lengths scale with r: for 2 dwellings with a total area of 200, the average is
// 100 and r = sqrt(50) ≈ 7.07.
struct HeaterRun {
    std::int64_t N;  // dwellings or rooms of the type
    long double r;   // root of the half average area
    long double u;   // run: r + allowance
    int place;       // 1 entrance, 2 indoor, 3 balcony, 0 otherwise
    // 3 when JZai is 1, 3 or 5, else 0; this moves the k + 5 to k + 7 columns of SuryoKyuto2 three
    // columns along.
    int k;           // 3 or 0
};

// Pipe length of the heater connection by the heater's place. Adds the per-dwelling fitting of a
// heater outside (S[7,19]) when `countOutside`.
std::int64_t lengthByPlace(Project& p, const HeaterRun& d, long double u, long double H,
                           bool countOutside) {
    // An indoor heater (place 2) runs half of r plus H and ignores u, so the allowance does not
    // apply there. A balcony heater runs u with no outside fitting, and every other place also
    // runs u.
    const long double N = static_cast<long double>(d.N);
    if (d.place == 2) return roundHalfEven(N * (d.r / 2 + H));
    if (d.place == 3) return roundHalfEven(N * u);
    if (countOutside) suryoAdd(p, SuryoKyuto2, 19, d.N);
    return roundHalfEven(N * u);
}

// Used for JZai 0. The connection pipe goes to column 11 and its partner quantity to 13, with no k
// shift. With N = 2 and r ≈ 7.07, x ≈ 2.77 + 3.12 + 4.04 = 9.93, which gives 20.
void kyutoKanKo(Project& p, const HeaterRun& d) {
    const long double N = static_cast<long double>(d.N), r = d.r;
    const std::int64_t m = lengthByPlace(p, d, d.u, 0, false);
    suryoAdd(p, SuryoKyuto2, 11, m);
    suryoAdd(p, SuryoKyuto2, 13, m);
    suryoAdd(p, SuryoKyuto2, 11, 4 * d.N);
    suryoAdd(p, SuryoKyuto2, 13, roundHalfEven(N * (0.3L * r + 1)));
    const long double x = (0.25L * r + 1) + (0.3L * r + 1) + (0.5L * r + 0.5L);
    suryoAdd(p, SuryoKyuto2, 11, roundHalfEven(N * x));
}

void kyutoKanHeader(Project& p, const HeaterRun& d) {
    const long double N = static_cast<long double>(d.N), r = d.r;
    // H is the column-19 value of SuryoYotoSu divided by 100. It is added to each segment of the
    // run and passed to lengthByPlace for the indoor case.
    const long double H = static_cast<long double>(p.SuryoTbl[SuryoYotoSu][19]) / 100;
    const long double u = d.u + H;
    const std::int64_t m = lengthByPlace(p, d, u, H, true);
    suryoAdd(p, SuryoKyuto2, d.k + 7, m);
    suryoAdd(p, SuryoKyuto2, 13, m);
    suryoAdd(p, SuryoKyuto2, 13, roundHalfEven(N * (0.3L * r + 1)));
    const long double x = (0.35L * r + H + 1) + (0.2L * r + H) + (0.75L * r + H + 1);
    suryoAdd(p, SuryoKyuto2, d.k + 5, roundHalfEven(N * x));
    // One unit per dwelling in column 20; the sleeve method adds the same count.
    suryoAdd(p, SuryoKyuto2, 20, d.N);
}

void kyutoKanBunki(Project& p, const HeaterRun& d) {
    const long double N = static_cast<long double>(d.N), r = d.r;
    // The same H as the header method, taken at three quarters.
    const long double H = static_cast<long double>(p.SuryoTbl[SuryoYotoSu][19]) / 100 * 0.75L;
    const long double u = d.u + H;
    const std::int64_t m = lengthByPlace(p, d, u, H, true);
    suryoAdd(p, SuryoKyuto2, d.k + 7, m);
    suryoAdd(p, SuryoKyuto2, 13, m);
    suryoAdd(p, SuryoKyuto2, d.k + 6, 2 * d.N);
    suryoAdd(p, SuryoKyuto2, 13, roundHalfEven(N * (0.3L * r + 1)));
    const long double x = (0.25L * r + H + 1) + (0.3L * r + H) + (0.5L * r + H + 0.5L);
    suryoAdd(p, SuryoKyuto2, d.k + 5, roundHalfEven(N * x));
}

void kyutoKanSaya(Project& p, const HeaterRun& d) {
    const long double N = static_cast<long double>(d.N), r = d.r;
    const std::int64_t m = lengthByPlace(p, d, d.u, 0, true);
    suryoAdd(p, SuryoKyuto2, d.k + 7, m);
    // Each pipe quantity is followed by a column-2 or column-0 quantity of 95 % of it, rounded up,
    // so m = 20 gives 19.
    suryoAdd(p, SuryoKyuto2, 2, ceilInt(static_cast<long double>(m) * 0.95L));
    suryoAdd(p, SuryoKyuto2, 13, m);
    suryoAdd(p, SuryoKyuto2, 2, ceilInt(static_cast<long double>(m) * 0.95L));
    const std::int64_t m2 = roundHalfEven(N * (0.3L * r + 1));
    suryoAdd(p, SuryoKyuto2, 13, m2);
    suryoAdd(p, SuryoKyuto2, 2, ceilInt(static_cast<long double>(m2) * 0.95L));
    const long double x = (0.35L * r + 1) + (0.2L * r + 1) + (0.75L * r + 1);
    const std::int64_t m3 = roundHalfEven(N * x);
    suryoAdd(p, SuryoKyuto2, d.k + 5, m3);
    suryoAdd(p, SuryoKyuto2, 0, ceilInt(static_cast<long double>(m3) * 0.95L));
    suryoAdd(p, SuryoKyuto2, 20, d.N);
    // Column 3 gets one per dwelling, and only this method adds it.
    suryoAdd(p, SuryoKyuto2, 3, d.N);
}

// Type of a heater row by the first two bytes of its type text; -1 when not found.
int heaterRowType(const std::string& text) {
    // bytePos gives a 1-based position, or 0 when the text is absent. Only odd positions start a
    // two-byte code, so position 1 gives type 0, 3 gives 1 and 11 gives 5. Even positions fall
    // between codes and are rejected.
    const std::size_t pos = bytePos(byteCopy(text, 1, 2), "5L4L3L2L1L1K管集事店");
    if (pos == 0 || pos % 2 == 0) return -1;
    return static_cast<int>(pos - 1) / 2;
}

}  // namespace

void CountKyutoKiki(Project& p) {
    // Clearing first keeps a repeated run from adding onto earlier totals.
    kikai_takeoff_shared::kyutoKikiZero(p);

    const GridData& g = p.MutiMOGrid36;
    const int jzai = p.KyuhaiRec.JZai;
    int t = 0;
    // Row 0 is skipped as the grid's heading row.
    for (int row = 1; row < g.rowCount(); ++row) {
        // 1. Counts.
        const std::int64_t n = leadingInt(g.cell(1, row));
        const int code = catalogueCode(g.cell(2, row));
        int col = -1;
        // Catalogue codes 9011 to 9033 count into columns 2 to 9, and 9051/9052 into columns 0 and
        // 1, each also into the column-19 total. Codes 9041 to 9044 instead go to SuryoKyusui4
        // columns 15 to 18, with their total in column 20.
        switch (code) {
            case 9011:
                col = 2;
                break;
            case 9012:
                col = 3;
                break;
            case 9021:
                col = 4;
                break;
            case 9022:
                col = 5;
                break;
            case 9023:
                col = 6;
                break;
            case 9031:
                col = 7;
                break;
            case 9032:
                col = 8;
                break;
            case 9033:
                col = 9;
                break;
            case 9051:
                col = 0;
                break;
            case 9052:
                col = 1;
                break;
            default:
                break;
        }
        if (col >= 0) {
            suryoAdd(p, SuryoKyuto1, col, n);
            suryoAdd(p, SuryoKyuto1, 19, n);
        } else if (code >= 9041 && code <= 9044) {
            suryoAdd(p, SuryoKyusui4, code - 9041 + 15, n);
            suryoAdd(p, SuryoKyuto1, 20, n);
        }

        // 2. Piping of the type's dwellings.
        const int found = heaterRowType(g.cell(0, row));
        // A row without a recognised type keeps the type of the last row that had one, starting
        // from type 0.
        if (found >= 0) t = found;
        const std::int64_t N = p.SuryoTbl[SuryoYotoSu][static_cast<size_t>(t)];
        // Skipping a non-positive count also keeps the division by N below from dividing by zero.
        if (N <= 0) continue;
        // These rows were already counted in step 1.
        if (code == 9051 || code == 9052) continue;  // small heaters have no piping
        HeaterRun d;
        d.N = N;
        const long double a =
            static_cast<long double>(p.SuryoTbl[SuryoYotoMen][static_cast<size_t>(t)]) /
            static_cast<long double>(N);
        d.r = std::sqrt(a / 2);
        int allowance = 0;
        // JZai 0 allows 4 for types 0 to 2 and 2 for types 3 to 5, while JZai 1 to 6 allow 3 and
        // 1; higher types get 0. Any other JZai runs no method below.
        if (jzai == 0)
            allowance = t <= 2 ? 4 : t <= 5 ? 2 : 0;
        else if (jzai >= 1 && jzai <= 6)
            allowance = t <= 2 ? 3 : t <= 5 ? 1 : 0;
        d.u = d.r + allowance;
        const std::string head = byteCopy(g.cell(3, row), 1, 4);
        // The three place words start at bytes 1, 5 and 9 of the search text, so a head found
        // anywhere else gives place 0.
        switch (bytePos(head, "玄関室内ﾍﾞﾗﾝﾀﾞ")) {
            case 1:
                d.place = 1;
                break;
            case 5:
                d.place = 2;
                break;
            case 9:
                d.place = 3;
                break;
            default:
                d.place = 0;
                break;
        }
        d.k = (jzai == 1 || jzai == 3 || jzai == 5) ? 3 : 0;
        // Each qualifying row adds the full piping for all N dwellings of the current type.
        switch (jzai) {
            case 0:
                kyutoKanKo(p, d);
                break;
            case 1:
            case 2:
                kyutoKanSaya(p, d);
                break;
            case 3:
            case 4:
                kyutoKanHeader(p, d);
                break;
            case 5:
            case 6:
                kyutoKanBunki(p, d);
                break;
            default:
                break;
        }
    }
}

}  // namespace ravelo
