// Mechanical take-off of housing: checked cells, sanitary fixture counts, water-supply piping
// and water tanks.
#include "core/takeoff/kikai_takeoff.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/model/floor_columns.h"
#include "core/model/grid_readers.h"
#include "core/model/project.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/rules/quantity_store.h"
#include "core/takeoff/kikai_takeoff_shared.h"
#include "core/text/cp932.h"

namespace ravelo {

using namespace kikai_takeoff_shared;

namespace {

// Rejects any index outside the quantity table before it is used, with the row and column in the
// message.
void checkIndex(int row, int col) {
    if (row < 0 || row >= SuryoRows || col < 0 || col >= SuryoCols)
        throw std::out_of_range("数量表の範囲外です (行 " + std::to_string(row) + ", 列 " +
                                std::to_string(col) + ")");
}

// A whole number edit read strictly, as the conversion of the long side does.
int strictEditInt(const std::string& text, const char* what) {
    // Throws invalid_argument naming the field when the text is not a strict integer. Step 6 reads
    // the long side this way, while step 5 uses leadingInt.
    auto v = strictInt(text);
    if (!v) throw std::invalid_argument(std::string(what) + " '" + text + "' は整数ではありません");
    return *v;
}

}  // namespace

// The sum is formed in 64 bits and passed through suryo::checkedCell with the row, column and
// project use before being stored.
void suryoAdd(Project& p, int row, int col, std::int64_t v) {
    checkIndex(row, col);
    auto& cell = p.SuryoTbl[static_cast<size_t>(row)][static_cast<size_t>(col)];
    cell = suryo::checkedCell(static_cast<std::int64_t>(cell) + v, row, col, p.use());
}

// Replaces the cell instead of adding to it, so any earlier value there is lost.
void suryoSet(Project& p, int row, int col, std::int64_t v) {
    checkIndex(row, col);
    p.SuryoTbl[static_cast<size_t>(row)][static_cast<size_t>(col)] =
        suryo::checkedCell(v, row, col, p.use());
}

// Both bounds are inclusive.
void suryoZero(Project& p, int row, int first, int last) {
    for (int c = first; c <= last; ++c) suryoSet(p, row, c, 0);
}

// ---- sanitary fixtures -------------------------------------------------------------------------

void CountJukoKigu(Project& p) {
    // The three fixture rows are cleared first, so each call recounts from zero.
    for (int r = SuryoEisei1; r <= SuryoEisei3; ++r) suryoZero(p, r);
    const GridData& g = p.MutiMOGrid31;
    for (int r = 1; r < g.rowCount(); ++r) {
        const int n = cellInt(g, 1, r);
        auto code = [&](int col) { return catalogueCode(g.cell(col, r)); };
        // Each grid column holds one family of catalogue codes, mapped by subtraction onto a run
        // of columns. For example, 7113 in column 2 adds to SuryoEisei1 column 3, and 7411 to 7415
        // land in SuryoEisei2 columns 5 to 9. Codes outside the ranges are ignored.
        int c = code(2);
        if (c >= 7111 && c <= 7119) suryoAdd(p, SuryoEisei1, c - 7110, n);
        c = code(3);
        if (c >= 7411 && c <= 7415) suryoAdd(p, SuryoEisei2, c - 7406, n);
        c = code(4);
        // The 05 code of a family gets a column of its own: 7205 goes to column 10, while 7211 to
        // 7216 fill columns 11 to 16.
        if (c == 7205)
            suryoAdd(p, SuryoEisei3, 10, n);
        else if (c >= 7211 && c <= 7216)
            suryoAdd(p, SuryoEisei3, c - 7200, n);
        c = code(5);
        if (c == 7305)
            suryoAdd(p, SuryoEisei3, 0, n);
        else if (c >= 7311 && c <= 7315)
            suryoAdd(p, SuryoEisei3, c - 7310, n);
        c = code(6);
        if (c == 7505)
            suryoAdd(p, SuryoEisei2, 0, n);
        else if (c >= 7511 && c <= 7514)
            suryoAdd(p, SuryoEisei2, c - 7510, n);
        c = code(7);
        if (c == 7605)
            suryoAdd(p, SuryoEisei2, 10, n);
        else if (c >= 7611 && c <= 7613)
            suryoAdd(p, SuryoEisei2, c - 7600, n);
        c = code(8);
        // Column-8 codes 8201 to 8204 become SuryoEisei2 columns 14 to 17. CalcKyusuiKan later
        // reads this same grid column as the dwelling fixture.
        if (c >= 8201 && c <= 8204) suryoAdd(p, SuryoEisei2, c - 8187, n);
        c = code(9);
        if (c >= 8211 && c <= 8213) suryoAdd(p, SuryoEisei2, c - 8193, n);
        c = code(10);
        if (c >= 8221 && c <= 8223) suryoAdd(p, SuryoEisei3, c - 8204, n);
    }
}

void CountKyoyoKigu(Project& p) {
    const GridData& g = p.MutiMOGrid32b;
    // Only row 1 is read. Codes 8111 to 8114 add the column-2 count to SuryoEisei3 columns 6 to 9,
    // the four columns that kyusuiGardenTapPipe sums. This method does not clear those columns.
    const int c = catalogueCode(g.cell(1, 1));
    if (c >= 8111 && c <= 8114) suryoAdd(p, SuryoEisei3, c - 8105, cellInt(g, 2, 1));
}

// ---- water-supply piping -----------------------------------------------------------------------

int GetKyutoBasyo(const Project& p, int j) {
    // Uses the same place mapping as the heater rows: the three words start at bytes 1, 5 and 9,
    // giving places 1 to 3, and anything else gives 0.
    const std::string head = byteCopy(p.MutiMOGrid36.cell(3, j), 1, 4);
    switch (bytePos(head, "玄関室内ﾍﾞﾗﾝﾀﾞ")) {
        case 1:
            return 1;
        case 5:
            return 2;
        case 9:
            return 3;
        default:
            return 0;
    }
}

namespace {

// One dwelling type of the in-dwelling piping.
struct DwellingRun {
    std::int64_t N;  // dwellings
    long double r;   // root of the half average area
    long double u;   // run: r + allowance
    int place;       // heater place (3 balcony)
    // Read from column 8 of the fixture grid in the dwelling's row.
    int fixture;     // code of the column-8 fixture, > 0 when one is chosen
};

void jukoKanKo(Project& p, const DwellingRun& d) {
    const long double N = static_cast<long double>(d.N), r = d.r;
    suryoAdd(p, SuryoKyusui3, 11, roundHalfEven(N * d.u));
    suryoAdd(p, SuryoKyusui3, 11, 4 * d.N);
    long double x =
        (0.3L * r + 1) + (0.25L * r + 1) + (0.25L * r + 1.5L) + (0.3L * r + 1) + (0.5L * r + 0.5L);
    // A balcony heater adds r + 3 of run. A chosen fixture adds r more on a balcony, or r + 3
    // elsewhere.
    if (d.place == 3) x += r + 3;
    if (d.place == 3 && d.fixture > 0)
        x += r;
    else if (d.fixture > 0)
        x += r + 3;
    suryoAdd(p, SuryoKyusui3, 11, roundHalfEven(N * x));
}

// Header count shared by the sleeve and the ceiling-header methods.
void headerCount(Project& p, const DwellingRun& d) {
    // Column 15 when there is both a balcony heater and a fixture, 17 for just one of them, and 16
    // for neither.
    if (d.place == 3 && d.fixture > 0)
        suryoAdd(p, SuryoKyusui3, 15, d.N);
    else if (d.place == 3 || d.fixture > 0)
        suryoAdd(p, SuryoKyusui3, 17, d.N);
    else
        suryoAdd(p, SuryoKyusui3, 16, d.N);
}

// k is 3 or 0 and moves the pipe columns between 8 to 10 and 5 to 7. Each pipe length comes with a
// sleeve length of 92 %, rounded up: N = 2 and u ≈ 10.07 give 20 of pipe and ceil(18.53) = 19 of
// sleeve.
void jukoKanSaya(Project& p, const DwellingRun& d, int k) {
    const long double N = static_cast<long double>(d.N), r = d.r;
    suryoAdd(p, SuryoKyusui3, k + 7, roundHalfEven(N * d.u));
    suryoAdd(p, SuryoKyusui3, 2, ceilInt(N * d.u * 0.92L));
    if (d.place == 3) {
        const long double w = r + 3;
        suryoAdd(p, SuryoKyusui3, k + 6, roundHalfEven(N * w));
        suryoAdd(p, SuryoKyusui3, 1, ceilInt(N * w * 0.92L));
    }
    long double x =
        (0.7L * r + 1) + (0.35L * r + 1) + (0.35L * r + 1) + (0.2L * r + 1) + (0.75L * r + 1);
    if (d.fixture > 0) x += r + 3;
    suryoAdd(p, SuryoKyusui3, k + 5, roundHalfEven(N * x));
    suryoAdd(p, SuryoKyusui3, 0, ceilInt(N * x * 0.92L));
    suryoAdd(p, SuryoKyusui3, 19, d.N);
    headerCount(p, d);
    // Three per dwelling in column 3; only this method adds it.
    suryoAdd(p, SuryoKyusui3, 3, 3 * d.N);
}

void jukoKanHeader(Project& p, const DwellingRun& d, int k) {
    const long double N = static_cast<long double>(d.N), r = d.r;
    const long double H = static_cast<long double>(p.SuryoTbl[SuryoYotoSu][19]) / 100;
    long double u = d.u + H;
    // Unlike the sleeve method, this one folds the balcony run into the main run instead of giving
    // it a column of its own.
    if (d.place == 3) u = u + r + 3;
    suryoAdd(p, SuryoKyusui3, k + 7, roundHalfEven(N * u));
    long double x = (0.7L * r + H) + (0.35L * r + H + 1) + (0.35L * r + H) + (0.2L * r + H) +
                    (0.75L * r + H + 1);
    if (d.fixture > 0) x += r + 3;
    suryoAdd(p, SuryoKyusui3, k + 5, roundHalfEven(N * x));
    suryoAdd(p, SuryoKyusui3, 19, d.N);
    headerCount(p, d);
}

void jukoKanBunki(Project& p, const DwellingRun& d, int k) {
    const long double N = static_cast<long double>(d.N), r = d.r;
    const long double H = static_cast<long double>(p.SuryoTbl[SuryoYotoSu][19]) / 100 * 0.75L;
    const long double u = d.u + H;
    suryoAdd(p, SuryoKyusui3, k + 7, roundHalfEven(N * u));
    // A fixed 4 per dwelling, plus r + 3 on a balcony, goes to column k + 6.
    long double y = 4.0L;
    if (d.place == 3) y += r + 3;
    suryoAdd(p, SuryoKyusui3, k + 6, roundHalfEven(N * y));
    long double x = (0.3L * r + H) + (0.25L * r + H + 1) + (0.25L * r + H) + (0.3L * r + H) +
                    (0.5L * r + H + 0.5L);
    if (d.fixture > 0) x += r + 3;
    suryoAdd(p, SuryoKyusui3, k + 5, roundHalfEven(N * x));
}

}  // namespace

void CalcKyusuiKan(Project& p) {
    // Zeroing first lets every later step add onto clean rows.
    kyusuiZero(p);

    const TKyuhai& k = p.KyuhaiRec;
    const OutlineValues& o = p.outline;
    const bool stair = o.RBtn_2;
    const int ukai = leadingInt(o.Et_Ukai);
    const int gkai = leadingInt(o.Et_Gkai);
    const int shortSide = leadingInt(o.Et_TanHen);
    const int longSide = leadingInt(o.Et_ChoHen);

    long double A[22] = {};
    std::int64_t M = 1;
    int e = 1;
    const int C1 = mainClass(k);
    int C2 = C1;

    // 1. Staircase size.
    if (stair) {
        // Twice Et_Ukai sets the riser class: 5 gives n = 10 and class 3, while n of 144 or more
        // keeps C1.
        const int n = 2 * ukai;
        if (n < 3)
            C2 = 2;
        else if (n < 11)
            C2 = 3;
        else if (n < 23)
            C2 = 4;
        else if (n < 43)
            C2 = 5;
        else if (n < 98)
            C2 = 6;
        else if (n < 144)
            C2 = 7;
    }
    auto addA = [&](int idx, long double v) {
        if (idx < 0 || idx > 21)
            throw std::out_of_range("配管の口径区分が範囲外です (" + std::to_string(idx) + ")");
        A[idx] += v;
    };

    // 2. Risers, from the top floor down.
    const GridData& floors = p.MutiMOGrid1;
    // The floor grid is walked from its last row back to row 1. M keeps the largest floor count
    // met so far, so each floor's length is at least that load times its height.
    for (int row = floors.rowCount() - 1; row >= 1; --row) {
        const std::int64_t h = storeyHeightMetres(floors, row);
        const FloorCols& fc = floorCols(UseJutaku);
        const std::int64_t n = static_cast<std::int64_t>(cellInt(floors, fc.count[0], row)) +
                               cellInt(floors, fc.count[1], row) +
                               cellInt(floors, fc.count[2], row);
        M = std::max(M, n);
        if (k.Hosiki <= 1) {
            addA(std::max(1, C2), static_cast<long double>(M * h));
        } else {
            // e starts at 1 and grows by one per floor, or by two with a staircase, so the class
            // rises along the walk. Without a staircase, the first two rows walked get class 2 and
            // the third gets class 3. From e = 144 on, no length is added. Only classes 1 to 9 are
            // later moved to the table, each rounded up.
            if (stair) ++e;
            int cls = 0;
            if (e < 1)
                cls = 1;
            else if (e < 3)
                cls = 2;
            else if (e < 11)
                cls = 3;
            else if (e < 23)
                cls = 4;
            else if (e < 43)
                cls = 5;
            else if (e < 98)
                cls = 6;
            else if (e < 144)
                cls = 7;
            if (cls > 0) addA(cls, static_cast<long double>(M * h));
        }
        ++e;
    }
    // 3.
    for (int c = 1; c <= 9; ++c) suryoAdd(p, SuryoKyusui1, c, ceilInt(A[c]));

    // 4. Dwelling allowance.
    const std::int64_t dwellings = strictIntDef(o.Label_ko, 0);
    // Adds 1.5 per dwelling, rounded up, so 7 dwellings give 11. A Label_ko that is not a strict
    // integer counts as 0.
    suryoAdd(p, SuryoKyusui1, 1, ceilInt(static_cast<long double>(dwellings) * 1.5L));
    suryoAdd(p, SuryoKyusui1, 11, dwellings);
    suryoAdd(p, SuryoKyusui1, 11, static_cast<std::int64_t>(k.KyusuiKeito) + 1);

    if (k.Hosiki <= 1) {
        // 5. One horizontal main.
        suryoAdd(p, SuryoKyusui1, classColumn(std::min(C2, k.KyusuiSize), 9), longSide);
    } else {
        // 6. Horizontal mains per riser group.
        std::int64_t R = static_cast<std::int64_t>(k.KyusuiKeito) + 1;
        // R is KyusuiKeito plus one, halved and rounded up with a staircase, and at least 1. The
        // long side is split evenly, so 50 over 3 groups gives 17 per group.
        if (stair) R = ceilInt(static_cast<long double>(R) / 2);
        if (R < 1) R = 1;
        const int strictLong = strictEditInt(o.Et_ChoHen, "長辺");
        const std::int64_t L =
            ceilInt(static_cast<long double>(strictLong) / static_cast<long double>(R));
        std::int64_t v = 0;
        for (std::int64_t i = 0; i < R; ++i) {
            const std::int64_t f = stair ? 2 * static_cast<std::int64_t>(ukai) : ukai;
            v = v + f + gkai;
            // The accumulated value is replaced by a class: 1 gives 2, 2 to 3 give 3, 4 to 11 give
            // 4, and so on up to 101 to 197, which give 8. Anything else, including 0, gives 9.
            // The class is then capped by KyusuiSize.
            if (v == 1)
                v = 2;
            else if (v >= 2 && v <= 3)
                v = 3;
            else if (v >= 4 && v <= 11)
                v = 4;
            else if (v >= 12 && v <= 23)
                v = 5;
            else if (v >= 24 && v <= 53)
                v = 6;
            else if (v >= 54 && v <= 100)
                v = 7;
            else if (v >= 101 && v <= 197)
                v = 8;
            else
                v = 9;
            const int c = static_cast<int>(std::min<std::int64_t>(v, k.KyusuiSize));
            suryoAdd(p, SuryoKyusui1, classColumn(c, 9), L);
        }
    }

    // 7. Pump main.
    if (k.Hosiki > 0) {
        // 1.7 times the short side, rounded up, at least 15, and halved (rounded up) unless
        // PumpBasyo is 1. A short side of 8 gives 14, raised to 15, then halved to 8.
        std::int64_t P = ceilInt(static_cast<long double>(shortSide) * 1.7L);
        if (P < 15) P = 15;
        if (k.PumpBasyo != 1) P = ceilInt(static_cast<long double>(P) / 2);
        suryoAdd(p, SuryoKyusui1, classColumn(k.KyusuiSize, 8), P);
    }

    // 8. Elevated tank: lifting pipe and tank main.
    if (k.Hosiki == 3) {
        // V is the lifting pipe: 1.2 times Et_noki, rounded up, plus 10.
        const std::int64_t V = ceilInt(static_cast<long double>(leadingInt(o.Et_noki)) * 1.2L) + 10;
        suryoAdd(p, SuryoKyusui1, std::max(1, C1), V);
        const long double q = static_cast<long double>(k.Yosui) * 1.1L / 1000 / 60;
        // d is the diameter of a circle of area q / 1.7. b is d times 1000, rounded, and picks
        // column 0 to 9; for example, b = 30 gives 3.
        const long double d = 2 * std::sqrt(q / 1.7L / 3.1415926L);
        const std::int64_t b = roundHalfEven(d * 1000);
        int t = 9;
        if (b < 16)
            t = 0;
        else if (b < 21)
            t = 1;
        else if (b < 26)
            t = 2;
        else if (b < 33)
            t = 3;
        else if (b < 41)
            t = 4;
        else if (b < 51)
            t = 5;
        else if (b < 66)
            t = 6;
        else if (b < 81)
            t = 7;
        else if (b < 101)
            t = 8;
        suryoAdd(p, SuryoKyusui1, t, V + ceilInt(static_cast<long double>(shortSide) * 1.5L));
    }

    // 9. Pump connection.
    kyusuiPumpConnection(p, C1);

    // 10. Pump room.
    kyusuiPumpRoom(p, C1);

    // 11.
    kyusuiReducedLengths(p);

    // 12. Garden-tap pipe.
    {
        const std::int64_t Sh = shortSide, Lc = longSide;
        // W is the root of half the site area, rounded up. Sh 10, Lc 20 and an area of 200 give W
        // = 10 and a run of 50.
        const std::int64_t W =
            ceilInt(std::sqrt(static_cast<long double>(leadingInt(o.Et_sikiMen)) * 0.5L));
        kyusuiGardenTapPipe(p, Sh, Lc, 2 * Sh + Lc + W);
    }

    // 13. Piping inside the dwellings.
    if (k.JZai < 0 || k.JZai > 6) return;
    // A JZai outside 0 to 6 has already ended the take-off. j counts only types with dwellings, so
    // the j-th such type reads row j of the heater and fixture grids.
    int j = 0;
    for (int t = 0; t <= 5; ++t) {
        const std::int64_t N = p.SuryoTbl[SuryoYotoSu][t];
        if (N <= 0) continue;
        ++j;
        const long double a =
            static_cast<long double>(p.SuryoTbl[SuryoYotoMen][t]) / static_cast<long double>(N);
        DwellingRun d;
        d.N = N;
        d.r = std::sqrt(a / 2);
        int allowance;
        // JZai 0 allows 5 for type 0, 4 for types 1 and 2, and 2 above. The other methods allow 3
        // for types 0 to 2 and 1 above.
        if (k.JZai == 0)
            allowance = t == 0 ? 5 : t <= 2 ? 4 : 2;
        else
            allowance = t <= 2 ? 3 : 1;
        d.u = d.r + allowance;
        d.place = GetKyutoBasyo(p, j);
        d.fixture = catalogueCode(p.MutiMOGrid31.cell(8, j));
        // Odd JZai pass k = 3 and even ones pass k = 0, matching the k of the hot-water take-off.
        switch (k.JZai) {
            case 0:
                jukoKanKo(p, d);
                break;
            case 1:
                jukoKanSaya(p, d, 3);
                break;
            case 2:
                jukoKanSaya(p, d, 0);
                break;
            case 3:
                jukoKanHeader(p, d, 3);
                break;
            case 4:
                jukoKanHeader(p, d, 0);
                break;
            case 5:
                jukoKanBunki(p, d, 3);
                break;
            case 6:
                jukoKanBunki(p, d, 0);
                break;
            default:
                break;
        }
    }
}

// ---- steps shared with the office take-off ----------------------------------------------------

void kikai_takeoff_shared::kyusuiZero(Project& p) {
    suryoZero(p, SuryoKyusui1);
    suryoZero(p, SuryoKyusui2);
    suryoZero(p, SuryoKyusui3);
    // Columns 15 to 21 of SuryoKyusui4 belong to the hot-water take-off and are cleared by
    // kyutoKikiZero instead.
    suryoZero(p, SuryoKyusui4, 0, 14);
}

void kikai_takeoff_shared::kyutoKikiZero(Project& p) {
    suryoZero(p, SuryoKyuto1);
    suryoZero(p, SuryoKyuto2);
    suryoZero(p, SuryoKyusui4, 15, 21);
}

int kikai_takeoff_shared::mainClass(const TKyuhai& k) {
    // KyusuiSize plus one, capped at 9.
    return std::min(k.KyusuiSize + 1, 9);
}

void kikai_takeoff_shared::kyusuiPumpConnection(Project& p, int C1) {
    // Adds nothing for Hosiki 0 or below. Otherwise it adds 8 of pipe in class column max(1, C1)
    // and 2 in the column ten further on.
    if (p.KyuhaiRec.Hosiki <= 0) return;
    const int c = std::max(1, C1);
    suryoAdd(p, SuryoKyusui1, c, 8);
    suryoAdd(p, SuryoKyusui1, c + 10, 2);
}

void kikai_takeoff_shared::kyusuiPumpRoom(Project& p, int C1) {
    const TKyuhai& k = p.KyuhaiRec;
    // The bore bands are below 33, 33 to 50, and above 50. SuryoKyusui2 cells 10 to 12 are set
    // rather than added to, so earlier values there are replaced.
    if (k.Hosiki < 2) return;
    const int bore = k.PumpKei;
    if (bore < 33) {
        suryoAdd(p, SuryoKyusui1, 5, 4);
        suryoAdd(p, SuryoKyusui1, 15, 3);
        suryoAdd(p, SuryoKyusui2, 0, 2);
        suryoSet(p, SuryoKyusui2, 10, 4);
        suryoSet(p, SuryoKyusui2, 11, 8);
        suryoSet(p, SuryoKyusui2, 12, 10);
    } else if (bore <= 50) {
        suryoAdd(p, SuryoKyusui1, 7, 4);
        suryoAdd(p, SuryoKyusui1, 17, 1);
        suryoAdd(p, SuryoKyusui1, 15, 2);
        suryoAdd(p, SuryoKyusui2, 0, 2);
        suryoSet(p, SuryoKyusui2, 10, 6);
        suryoSet(p, SuryoKyusui2, 11, 10);
        suryoSet(p, SuryoKyusui2, 12, 15);
    } else {
        suryoAdd(p, SuryoKyusui1, 8, 4);
        suryoAdd(p, SuryoKyusui1, 18, 1);
        suryoAdd(p, SuryoKyusui1, 15, 2);
        suryoAdd(p, SuryoKyusui2, 0, 2);
        suryoSet(p, SuryoKyusui2, 10, 8);
        suryoSet(p, SuryoKyusui2, 11, 12);
        suryoSet(p, SuryoKyusui2, 12, 20);
    }
    suryoAdd(p, SuryoKyusui2, classColumn(C1, 9), 3);
    int c = 8;
    // A second column is picked by bore: 40 gives 4, and 81 or more keeps 8.
    if (bore < 26)
        c = 2;
    else if (bore < 33)
        c = 3;
    else if (bore < 41)
        c = 4;
    else if (bore < 51)
        c = 5;
    else if (bore < 66)
        c = 6;
    else if (bore < 81)
        c = 7;
    suryoAdd(p, SuryoKyusui2, c, 2);
}

// Must run after the SuryoKyusui1 class lengths are complete. It puts 90 % of columns 1 to 9,
// rounded up, into the same columns of SuryoKyusui4.
void kikai_takeoff_shared::kyusuiReducedLengths(Project& p) {
    for (int c = 1; c <= 9; ++c)
        suryoAdd(p, SuryoKyusui4, c,
                 ceilInt(static_cast<long double>(p.SuryoTbl[SuryoKyusui1][c]) * 0.9L));
}

void kikai_takeoff_shared::kyusuiGardenTapPipe(Project& p, std::int64_t Sh, std::int64_t Lc,
                                               std::int64_t manyRun) {
    const std::int64_t G = static_cast<std::int64_t>(p.SuryoTbl[SuryoEisei3][6]) +
                           p.SuryoTbl[SuryoEisei3][7] + p.SuryoTbl[SuryoEisei3][8] +
                           p.SuryoTbl[SuryoEisei3][9];
    // G is the fixture count of SuryoEisei3 columns 6 to 9. A G of 1 takes the short side, 2 the
    // long side, 3 both plus 3, and 4 to 99 the caller's run plus G. A G of 0, or 100 and more,
    // leaves column 0 as it was.
    if (G == 1)
        suryoSet(p, SuryoKyusui1, 0, Sh);
    else if (G == 2)
        suryoSet(p, SuryoKyusui1, 0, Lc);
    else if (G == 3)
        suryoSet(p, SuryoKyusui1, 0, Sh + Lc + 3);
    else if (G >= 4 && G <= 99)
        suryoSet(p, SuryoKyusui1, 0, manyRun + G);
}

// ---- water tanks -------------------------------------------------------------------------------

TankCodes receivingTankCodes(int kind, int volume) {
    static constexpr int kUpper[] = {4,  5,  6,  7,  9,  11, 12, 14, 16, 18, 21, 24, 27, 31, 34, 37,
                                     40, 43, 46, 49, 53, 57, 61, 66, 71, 76, 81, 86, 91, 97, 103};
    // i is the 1-based index of the first upper bound not below the volume, or 32 above 103.
    // Volume 10 gives i = 6 and, for kind 1, codes 3316 and 3416.
    int i = 32;
    for (int b = 0; b < 31; ++b)
        if (volume <= kUpper[b]) {
            i = b + 1;
            break;
        }
    TankCodes t;
    // Kinds other than 1 to 4 return t without setting either code.
    if (kind == 1 || kind == 3)
        t.tank = 3310 + i;
    else if (kind == 2 || kind == 4)
        t.tank = 3350 + i;
    else
        return t;
    t.paired = 3410 + i;
    return t;
}

TankCodes elevatedTankCodes(int v) {
    int code;
    // Up to 10, the code follows the volume directly; larger volumes fall into five bands. For
    // example, 13 gives 3562 with partner 3622.
    if (v <= 10)
        code = 3550 + v;
    else if (v <= 12)
        code = 3561;
    else if (v <= 14)
        code = 3562;
    else if (v <= 18)
        code = 3563;
    else if (v <= 24)
        code = 3564;
    else
        code = 3565;
    return {code, code + 60};
}

void SelSuiso(Project& p, const SupplyPumpPick& pump) {
    const TKyuhai& k = p.KyuhaiRec;
    // The codes are stored as cell values in SuryoKyusui2 columns 13 to 16. Receiving tanks need
    // Hosiki 2 or more, and elevated tanks need Hosiki 3.
    if (k.Hosiki >= 2 && k.JusuiRyo >= 1) {
        const TankCodes t = receivingTankCodes(k.Jusui, k.JusuiRyo);
        if (t.tank > 0) {
            suryoSet(p, SuryoKyusui2, 13, t.tank);
            suryoSet(p, SuryoKyusui2, 14, t.paired);
        }
    }
    if (k.Hosiki == 3 && k.KokaRyo >= 1) {
        const TankCodes t = elevatedTankCodes(k.KokaRyo);
        suryoSet(p, SuryoKyusui2, 15, t.tank);
        suryoSet(p, SuryoKyusui2, 16, t.paired);
    }
    SetKyusuiPumpCells(p, pump);
}

}  // namespace ravelo
