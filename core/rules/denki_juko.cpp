// Dwelling wiring devices and light fixtures of housing, and the derived circuit quantities.
#include <algorithm>
#include <cmath>

#include "core/model/floor_columns.h"
#include "core/model/project.h"
#include "core/num/rounding.h"
#include "core/rules/denki_takeoff.h"
#include "core/rules/electrical_cells.h"
#include "core/rules/electrical_rules.h"
#include "core/text/cp932.h"

namespace ravelo {

using namespace elec;
using namespace suryo;

namespace {

// Arguments shared by the room procedures.
struct RoomCtx {
    // Every add goes through this reference, so the room procedures accumulate into the project's
    // quantities. CountRoomDaidokoro also reads the project's ZenDenka, SinyaDen and KyutoBasyo
    // through it.
    Project& p;
    int Con;
    // The habitable wrapper in CountJukoDenki lowers this by one after each habitable room and
    // raises a negative value back to zero before the next one. outletsAndAircon therefore adds
    // its extra run only for the first AcRest habitable rooms in visiting order. For example, 2
    // covers the living room and the first western room.
    int AcRest;
    int TV;
    int TEL;
    // The count from SuryoYotoSu at the kind's column. Nearly every cell is this count times a
    // per-dwelling amount, so an N of zero makes those adds zero.
    std::int64_t N;
    double A;  // average area of one dwelling
    double t;  // average storey height [m]
    // Read from SuryoKucho2 cell 2. Only CountRoomSenmen uses it, and there it takes the place of
    // N as the multiplier.
    int F;     // count left by the mechanical take-off
    // Adds rather than sets, so calling a room procedure again counts its quantities again.
    void add(int r, int c, std::int64_t v) { addQ(p, r, c, v); }
};

// The outlet runs of a room (`count` outlets on runs of x), its switch run, and the outlet of an
// air conditioner when the room has one.
void outletsAndAircon(RoomCtx& k, double x, int count) {
    const auto N = k.N;
    const long double t = k.t;
    // Each of the `count` outlets adds its own run of x and the same fixed pieces. A count of zero
    // or less adds none of them, but the switch run below is still added.
    for (int i = 0; i < count; ++i) {
        k.add(SuryoDento1, 5, ceilInt(x));
        // Storey height plus one metre per dwelling, rounded half to even. For example, N 10 and t
        // 2.7 give 37.
        k.add(SuryoDento1, 1, roundHalfEven(N * (t + 1)));
        k.add(SuryoDento1, 9, N);
        k.add(SuryoDento2, 16, N);
    }
    // Added once, whatever the count is.
    k.add(SuryoDento1, 3, ceilInt(x));
    k.add(SuryoDento1, 10, N);
    k.add(SuryoDento2, 10, N);
    // The test is on the context's current AcRest, which the caller lowers after each habitable
    // room.
    if (k.AcRest > 0) {
        // The value is worked out in long double and then narrowed. Cells 6 and 1 both get the
        // same rounded-up y.
        const double y = static_cast<double>(N * (sq(0.7L * k.A) + t));
        k.add(SuryoDento1, 6, ceilInt(y));
        k.add(SuryoDento1, 1, ceilInt(y));
        k.add(SuryoDento1, 9, N);
        k.add(SuryoDento2, 18, N);
    }
}

// Used for the slot that CountJukoDenki fills with the rest of the dwelling area (room[6]).
void CountRoomIma(RoomCtx& k, double Rm) {
    const auto N = k.N;
    const long double t = k.t;
    // This run and the one at 170 depend on different areas: this one on the dwelling average A,
    // the later one on the room's own Rm.
    k.add(SuryoDento1, 5, ceilInt(N * sq(0.4L * k.A)));
    k.add(SuryoDento1, 8, N);
    k.add(SuryoDento2, 5, N);
    const double x = static_cast<double>(N * (sq(0.32L * Rm) + t));
    // std::max gives the room at least two outlet runs. Con 0 or 1 gives 2, and Con 3 gives 3.
    outletsAndAircon(k, x, std::max(k.Con, 2));
    k.add(SuryoDento1, 5, ceilInt(N * sq(0.5L * Rm)));
    k.add(SuryoDento1, 8, N);
    k.add(SuryoDento2, 5, N);
    k.add(SuryoDento1, 3, ceilInt(N * (sq(Rm) + t)));
    k.add(SuryoDento2, 10, N);
    k.add(SuryoDento1, 5, ceilInt(N * (sq(0.32L * Rm) + t)));
    k.add(SuryoDento1, 9, N);
    k.add(SuryoDento2, 16, N);
    k.add(SuryoDento1, 1, roundHalfEven(N * (t + 1)));
    // The TEL and TV runs are added only when the row's counts are positive. A zero or negative
    // count leaves those cells alone.
    if (k.TEL > 0) k.add(SuryoJukoTelTV, 0, ceilInt(N * (sq(1.6L * Rm) + t)));
    if (k.TV > 0) k.add(SuryoJukoTelTV, 5, ceilInt(N * (sq(2.6L * k.A) / 2 + t)));
    k.add(SuryoKasai1, 0, ceilInt(N * (1.76L * sq(Rm) + 0.8L)));
    k.add(SuryoKasai1, 1, ceilInt(N * 1.76L * sq(Rm)));
    k.add(SuryoKasai1, 3, N);
}

// Western and Japanese rooms share every step except three. The Japanese room uses Dento2 cell 6
// instead of 5, bases its TEL run on Rm instead of A, and subtracts N from Kasai1 cell 2.
void westernOrJapanese(RoomCtx& k, double Rm, bool japanese) {
    const auto N = k.N;
    const long double t = k.t;
    k.add(SuryoDento1, 5, ceilInt(N * sq(0.4L * k.A)));
    k.add(SuryoDento1, 8, N);
    k.add(SuryoDento2, japanese ? 6 : 5, N);
    const double x = static_cast<double>(N * (sq(0.62L * Rm) + t));
    // Con is used as it stands here. Unlike the living room, a Con of zero gives a western or
    // Japanese room no outlet runs.
    outletsAndAircon(k, x, k.Con);
    if (k.TEL > 0)
        k.add(SuryoJukoTelTV, 0,
              japanese ? ceilInt(N * (sq(Rm) + t)) : ceilInt(N * (sq(2.3L * k.A) / 2 + t)));
    if (k.TV > 0) k.add(SuryoJukoTelTV, 5, ceilInt(N * (sq(2.6L * k.A) / 2 + t)));
    k.add(SuryoKasai1, 0, ceilInt(N * (2 * sq(Rm) + 1.6L)));
    k.add(SuryoKasai1, 1, ceilInt(N * 2 * sq(Rm)));
    k.add(SuryoKasai1, 3, N);
    k.add(SuryoKasai1, 5, N);
    // This is a negative add. It lowers Kasai1 cell 2 by N from whatever the other procedures have
    // put there.
    if (japanese) k.add(SuryoKasai1, 2, -N);
}

void CountRoomYoshitsu(RoomCtx& k, double Rm) {
    westernOrJapanese(k, Rm, false);
}
void CountRoomWashitsu(RoomCtx& k, double Rm) {
    westernOrJapanese(k, Rm, true);
}

void CountRoomDaidokoro(RoomCtx& k, double Rm) {
    const auto N = k.N;
    const long double t = k.t;
    k.add(SuryoDento1, 6, ceilInt(N * sq(0.4L * k.A)));
    k.add(SuryoDento1, 8, N);
    // The kitchen's runs use A in some cells and Rm in others.
    k.add(SuryoDento1, 6, ceilInt(N * (sq(0.4L * Rm) + t)));
    k.add(SuryoDento1, 1, roundHalfEven(N * (t + 1)));
    k.add(SuryoDento1, 9, N);
    k.add(SuryoDento2, 16, N);
    k.add(SuryoDento1, 4, ceilInt(N * sq(1.65L * Rm)));
    k.add(SuryoDento2, 16, N);
    k.add(SuryoDento1, 4, ceilInt(N * (sq(Rm) + t)));
    k.add(SuryoDento1, 3, ceilInt(2 * N * (sq(1.65L * Rm) + t)));
    k.add(SuryoDento1, 10, N);
    k.add(SuryoDento2, 10, 2 * N);
    k.add(SuryoDento1, 6, ceilInt(N * (sq(0.4L * k.A) + t)));
    k.add(SuryoDento1, 1, roundHalfEven(N * (t + 1)));
    k.add(SuryoDento1, 9, N);
    k.add(SuryoDento2, 17, N);
    // One rounded-up run, reused for both cells so that they stay equal.
    const std::int64_t z = ceilInt(N * (sq(Rm) + t));
    k.add(SuryoDento1, 6, z);
    k.add(SuryoDento1, 1, z);
    k.add(SuryoDento1, 9, N);
    k.add(SuryoDento2, 17, N);
    // ZenDenka was set by CountJukoDenki from this row's amperage cell just before the rooms were
    // counted.
    if (k.p.ZenDenka > 0) {
        k.add(SuryoDento1, 12, ceilInt(N * (sq(0.4L * k.A) + t)));
        k.add(SuryoDento1, 2, roundHalfEven(N * (t + 1)));
        k.add(SuryoDento1, 13, N);
    }
    if (k.p.SinyaDen > 0) {
        // Only KyutoBasyo 1 or 2 adds anything here. Any other value skips the block, even when
        // SinyaDen is positive.
        if (k.p.KyutoBasyo == 1) {
            // Place 1 uses 0.6 and place 2 uses 0.3 of sq(2A). Cell 12 gets 1.1L rounded up in
            // both cases. Cell 2 gets L itself for place 1, but the fixed N*(t+1) for place 2.
            const double L =
                static_cast<double>(N * (0.6L * sq(2 * static_cast<long double>(k.A)) + t + 2));
            k.add(SuryoDento1, 12, ceilInt(1.1L * L));
            k.add(SuryoDento1, 2, ceilInt(L));
            k.add(SuryoDento1, 8, N);
        } else if (k.p.KyutoBasyo == 2) {
            const double L =
                static_cast<double>(N * (0.3L * sq(2 * static_cast<long double>(k.A)) + t + 2));
            k.add(SuryoDento1, 12, ceilInt(1.1L * L));
            k.add(SuryoDento1, 2, roundHalfEven(N * (t + 1)));
            k.add(SuryoDento1, 8, N);
        }
    }
    k.add(SuryoKasai1, 0, ceilInt(N * (sq(1.4L * Rm) + 0.8L)));
    k.add(SuryoKasai1, 1, ceilInt(N * sq(1.4L * Rm)));
    k.add(SuryoKasai1, 6, N);
}

void CountRoomSenmen(RoomCtx& k, double Rm) {
    const auto N = k.N;
    const long double t = k.t;
    // This run uses twice Rm plus three storey heights, not sq(Rm).
    k.add(SuryoDento1, 3, ceilInt(N * (2 * static_cast<long double>(Rm) + 3 * t)));
    k.add(SuryoDento1, 8, N);
    k.add(SuryoDento1, 4, ceilInt(N * (sq(Rm) + t)));
    k.add(SuryoDento1, 10, N);
    k.add(SuryoDento2, 10, 2 * N);
    k.add(SuryoDento2, 13, N);
    k.add(SuryoDento1, 6, ceilInt(N * (sq(Rm) + t)));
    k.add(SuryoDento1, 9, N);
    k.add(SuryoDento2, 17, N);
    k.add(SuryoDento1, 5, ceilInt(N * (sq(Rm) + t)));
    k.add(SuryoDento1, 10, N);
    k.add(SuryoDento2, 16, N);
    // Uses the mechanical take-off's count F in place of N for the run. Cell 8 still gets N.
    if (k.F > 0) {
        k.add(SuryoDento1, 6, ceilInt(k.F * (sq(Rm) + t)));
        k.add(SuryoDento1, 8, N);
    }
    k.add(SuryoKasai1, 0, ceilInt(N * (sq(0.8L * Rm) + 0.8L)));
    k.add(SuryoKasai1, 1, ceilInt(N * sq(0.8L * Rm)));
    k.add(SuryoKasai1, 6, N);
}

// The area argument is unused. The toilet's runs depend only on A, t and N, and cell 3 gets a
// fixed 2 per dwelling.
void CountRoomBenjo(RoomCtx& k, double) {
    const auto N = k.N;
    const long double t = k.t;
    k.add(SuryoDento1, 3, 2 * N);
    k.add(SuryoDento1, 8, N);
    k.add(SuryoDento1, 4, ceilInt(N * (sq(0.3L * k.A) + t)));
    k.add(SuryoDento1, 10, N);
    k.add(SuryoDento2, 12, N);
    k.add(SuryoDento1, 6, ceilInt(N * (sq(0.3L * k.A) + t)));
    k.add(SuryoDento1, 1, roundHalfEven(N * (t + 1)));
    k.add(SuryoDento1, 10, N);
    k.add(SuryoDento2, 17, N);
}

void CountRoomGenkan(RoomCtx& k, double Rm) {
    const auto N = k.N;
    const long double t = k.t;
    const long double r = Rm;
    // The entrance uses Rm directly, without sq.
    k.add(SuryoDento1, 5, 2 * N);
    k.add(SuryoDento1, 8, N);
    k.add(SuryoDento1, 3, ceilInt(N * (0.65L * r * 2)));
    k.add(SuryoDento1, 8, N);
    // For example, r 4 and t 2.7 give N*(1.6+3.4), that is 5N.
    k.add(SuryoDento1, 4, ceilInt(N * (0.4L * r + 2 * (t - 1))));
    k.add(SuryoDento1, 10, 2 * N);
    k.add(SuryoDento2, 10, 2 * N);
    k.add(SuryoDento1, 3, ceilInt(N * (0.4L * r * 0.5L + t - 1)));
    k.add(SuryoDento2, 10, N);
}

// Clamps in long double and then narrows. For example, clampD(6.6, 5, 7) gives 6.6, and
// clampD(4.4, 5, 7) gives 5.
double clampD(long double x, long double lo, long double hi) {
    return static_cast<double>(x < lo ? lo : (x > hi ? hi : x));
}

}  // namespace

// Adds one housing row's phone and TV counts. Then, for Kind 0..5 only, it splits the average
// dwelling into eleven room slots and counts each slot that is larger than zero.
void CountJukoDenki(Project& p, int Row, int Kind, double AvgArea) {
    const GridData& g = p.MutiMOGrid51b;
    // Overwritten on every call, so the room procedures see the value from this row's amperage
    // cell.
    p.ZenDenka = IsAllElectricContract(g.cell(G51b_Amp, Row)) ? 1 : 0;

    // Looks for the cell's first four bytes within the text. A result of 1 sets KyutoBasyo to 1
    // and a result of 5 sets it to 2. Any other result leaves KyutoBasyo as it was before the
    // call.
    const std::size_t place = bytePos(byteCopy(p.MutiMOGrid36.cell(3, Row), 1, 4), "玄関室内");
    if (place == 1)
        p.KyutoBasyo = 1;
    else if (place == 5)
        p.KyutoBasyo = 2;

    const std::int64_t kosu = cellInt(g, G51b_Kosu, Row);
    const int TV = cellInt(g, G51b_TV, Row);
    const int TEL = cellInt(g, G51b_TEL, Row);
    // Cells 2 and 7 accumulate the per-dwelling counts times kosu. Cells 1 and 6 are then set to
    // those running totals, so after several rows they hold the sum over every row counted so far.
    addQ(p, SuryoJukoTelTV, 2, static_cast<std::int64_t>(TEL) * kosu);
    setQ(p, SuryoJukoTelTV, 1, q(p, SuryoJukoTelTV, 2));
    addQ(p, SuryoJukoTelTV, 7, static_cast<std::int64_t>(TV) * kosu);
    setQ(p, SuryoJukoTelTV, 6, q(p, SuryoJukoTelTV, 7));
    // The TV value picks which of cells 9..13 gets kosu. Values 9 to 12 add to both cell 9 and
    // cell 12. Zero, negative values and values above 12 add to none of them.
    if (TV == 1 || TV == 2)
        addQ(p, SuryoJukoTelTV, 9, kosu);
    else if (TV == 3)
        addQ(p, SuryoJukoTelTV, 10, kosu);
    else if (TV == 4)
        addQ(p, SuryoJukoTelTV, 11, kosu);
    else if (TV == 5 || TV == 6)
        addQ(p, SuryoJukoTelTV, 12, kosu);
    else if (TV == 7 || TV == 8)
        addQ(p, SuryoJukoTelTV, 13, kosu);
    else if (TV >= 9 && TV <= 12) {
        addQ(p, SuryoJukoTelTV, 9, kosu);
        addQ(p, SuryoJukoTelTV, 12, kosu);
    }
    // An out-of-range Kind stops here, after the phone and TV counts but before any room is
    // counted.
    if (Kind < 0 || Kind > 5) return;

    // Split the dwelling into rooms.
    struct KindRule {
        double divisor, factor;
        int bRooms;       // rooms 0..bRooms-1 get B
        int wRoom;        // room that gets B when there is no Japanese room
        double japanese;  // area of the Japanese room
        double toilet;
        int board;  // dwelling-board size column
    };
    // Indexed by Kind 0..5. In every entry wRoom equals bRooms, so a dwelling with no Japanese
    // room gets one more B-sized western room.
    static constexpr KindRule kRules[6] = {
        {74, 11.6, 4, 4, 11.6, 1.5, 3}, {74, 11.6, 3, 3, 11.6, 1.5, 3},
        {74, 11.6, 2, 2, 11.6, 1.5, 2}, {59, 11.6, 1, 1, 11.6, 1.5, 1},
        {26, 11.0, 0, 0, 11.0, 0, 0},   {19, 10.0, 0, 0, 11.0, 0, 0},
    };
    const KindRule& kr = kRules[Kind];
    // W comes from column 6 of this row in MutiMOGrid51. If W is positive, room[5] gets the
    // Japanese area; otherwise room[wRoom] gets B.
    const int W = cellInt(p.MutiMOGrid51, 6, Row);
    std::array<double, 11> room{};
    // For example, Kind 0 with AvgArea 74 gives a 1 and B 11.6. AvgArea 37 gives a 0.5, so 5.8,
    // which is raised to the floor of 9.
    const double a = AvgArea / kr.divisor;
    const double B = std::max(static_cast<double>(kr.factor * static_cast<long double>(a)), 9.0);
    for (int i = 0; i < kr.bRooms; ++i) room[i] = B;
    if (W > 0)
        room[5] = kr.japanese;
    else
        room[kr.wRoom] = B;
    room[9] = kr.toilet;
    const long double la = a;
    // Kinds 0..4 clamp slots 7, 8 and 10 by a. Kind 5 leaves slot 7 unset, and the remainder goes
    // there instead.
    switch (Kind) {
        case 0:
        case 1:
        case 2:
            room[7] = clampD(5.5L * la, 5, 7);
            room[8] = clampD(6 * la, 5.5L, 7);
            room[10] = clampD(6 * la, 4, 7);
            break;
        case 3:
            room[7] = clampD(5 * la, 5, 7);
            room[8] = clampD(6 * la, 5.5L, 7);
            room[10] = clampD(5 * la, 4, 6);
            break;
        case 4:
            room[7] = clampD(4 * la, 4, 7);
            room[8] = clampD(3 * la, 3, 6);
            room[10] = clampD(2 * la, 2, 4);
            break;
        default:
            room[8] = clampD(3 * la, 3, 6);
            room[10] = clampD(la, 1, 4);
            break;
    }
    // Slot 10 is left out of the sum, so its area does not reduce the remainder.
    long double used = 0;
    for (int i = 0; i <= 9; ++i) used += room[i];
    const long double rest = AvgArea - used;
    const long double minRest = Kind <= 3 ? 7.0L : 4.0L;
    // For example, Kind 0 with AvgArea 74 and W > 0: 46.4 + 11.6 + 5.5 + 6 + 1.5 = 71. The rest of
    // 3 is raised to the minimum of 7.
    room[Kind == 5 ? 7 : 6] = static_cast<double>(rest < minRest ? minRest : rest);

    // The dwelling board cell gets N once per call, from the kind's column of SuryoYotoSu.
    const std::int64_t N = q(p, SuryoYotoSu, Kind);
    addQ(p, SuryoDento2, kr.board, N);

    // t is SuryoYotoSu cell 19 divided by 100, so 270 becomes 2.7.
    RoomCtx k{p,
              cellInt(g, G51b_Con, Row),
              cellInt(g, G51b_AcCon, Row),
              TV,
              TEL,
              N,
              AvgArea,
              static_cast<double>(q(p, SuryoYotoSu, 19) / 100.0L),
              q(p, SuryoKucho2, 2)};
    auto habitable = [&k](void (*fn)(RoomCtx&, double), double area) {
        if (k.AcRest < 0) k.AcRest = 0;
        fn(k, area);
        k.AcRest -= 1;
    };
    // The visiting order decides which rooms get the AcRest extra: living room, then western rooms
    // 0..4, then the Japanese room. The kitchen, washroom, toilet and entrance do not consume
    // AcRest.
    if (room[6] > 0) habitable(CountRoomIma, room[6]);
    for (int i = 0; i <= 4; ++i)
        if (room[i] > 0) habitable(CountRoomYoshitsu, room[i]);
    if (room[5] > 0) habitable(CountRoomWashitsu, room[5]);
    if (room[7] > 0) CountRoomDaidokoro(k, room[7]);
    if (room[8] > 0) CountRoomSenmen(k, room[8]);
    if (room[9] > 0) CountRoomBenjo(k, room[9]);
    if (room[10] > 0) CountRoomGenkan(k, room[10]);
}

// Row 0 of each grid is skipped.
void SumJukoDenki(Project& p) {
    const GridData& g51 = p.MutiMOGrid51;
    for (int r = 1; r < g51.rowCount(); ++r) {
        const std::int64_t N = cellInt(g51, 1, r);
        const std::int64_t W = cellInt(g51, 6, r);
        const std::int64_t K = cellInt(g51, 10, r);
        struct Col {
            int col, lo, hi, row, base;
            bool byW, byK;
        };
        static constexpr Col kCols[7] = {
            {2, 1112, 1119, SuryoLight1, 0, false, false},
            {3, 1212, 1219, SuryoLight1, 11, false, false},
            {4, 1312, 1319, SuryoLight2, 0, false, false},
            {5, 1412, 1423, SuryoLight3, 0, true, false},
            {7, 1511, 1517, SuryoLight3, 14, false, false},
            {8, 1611, 1616, SuryoLight2, 9, false, false},
            {9, 1711, 1716, SuryoLight2, 15, false, true},
        };
        // A code inside the entry's range picks cell base + code - lo. For example, code 1214 in
        // column 3 adds to SuryoLight1 cell 13. Codes outside the range add nothing. The value
        // added is N, N*W for column 5, or N*K for column 9.
        for (const Col& c : kCols) {
            const int code = catalogueCode(g51.cell(c.col, r));
            if (code < c.lo || code > c.hi) continue;
            std::int64_t v = N;
            if (c.byW) v = N * W;
            if (c.byK) v = N * K;
            addQ(p, c.row, c.base + code - c.lo, v);
        }
    }
    const GridData& g53 = p.MutiMOGrid53;
    for (int r = 1; r < g53.rowCount(); ++r) {
        struct Col {
            int col, cnt, lo, hi, row, base, totalRow, totalCol;
        };
        static constexpr Col kCols[4] = {
            {1, 2, 2111, 2116, SuryoLight4, 0, SuryoLight4, 20},
            {3, 4, 2211, 2215, SuryoLight4, 6, SuryoLight4, 20},
            {5, 6, 2311, 2316, SuryoLight5, 0, SuryoLight5, 19},
            {7, 8, 2411, 2415, SuryoLight5, 6, SuryoLight5, 20},
        };
        // The code picks the cell for the count beside it. The entry's total cell gets that count
        // whether or not the code is in range.
        for (const Col& c : kCols) {
            const int code = catalogueCode(g53.cell(c.col, r));
            const std::int64_t n = cellInt(g53, c.cnt, r);
            if (code >= c.lo && code <= c.hi) addQ(p, c.row, c.base + code - c.lo, n);
            addQ(p, c.totalRow, c.totalCol, n);
        }
    }
    const GridData& g1 = p.MutiMOGrid1;
    const int E = textInt(p.outline.Et_Gkai);
    const bool lifts = p.outline.CmB_ELV > 0 && textInt(p.outline.Et_EVsu) > 0;
    for (int r = 1; r < g1.rowCount(); ++r) {
        // For example, a common area of 120 gives 3.
        const std::int64_t f = ceilInt(cellInt(g1, floorCols(UseJutaku).common, r) / 50.0L);
        // Row E+1 adds f once. When lifts are present every row adds f as well, so row E+1 then
        // counts it twice.
        if (r == E + 1) {
            addQ(p, SuryoLight5, 18, f);
            addQ(p, SuryoLight4, 20, f);
        }
        if (lifts) {
            addQ(p, SuryoLight5, 18, f);
            addQ(p, SuryoLight4, 20, f);
        }
    }
    if (q(p, SuryoYotoSu, 6) > 0) addQ(p, SuryoLight3, 12, 1);
    // For each of cells 7..9, the average area per unit is rounded half to even, divided by 50 and
    // rounded up, then multiplied by the count. For example, 260 over 2 units gives 130, then 3,
    // then 6.
    for (int k = 7; k <= 9; ++k) {
        const std::int64_t n = q(p, SuryoYotoSu, k);
        if (n > 0)
            addQ(p, SuryoLight3, 12,
                 ceilInt(roundHalfEven(static_cast<long double>(q(p, SuryoYotoMen, k)) / n) /
                         50.0L) *
                     n);
    }
}

void CalcDenkiSuryo(Project& p) {
    const int denKW = p.DenkiRec.DenKW;
    // A DenKW of zero or less gives 1. For example, DenKW 10 gives ceil(17.06) = 18, which is then
    // split into 14 and 4.
    const std::int64_t b = denKW >= 1 ? ceilInt(denKW * 1000 / 680.0L * 1.16L) : 1;
    setQ(p, SuryoDento3, 0, roundHalfEven(0.8L * b));
    setQ(p, SuryoDento3, 1, roundHalfEven(0.2L * b));
    const std::int64_t E = textInt(p.outline.Et_HoMen);
    const std::int64_t g = ceilInt(1.15L * E);
    setQ(p, SuryoDento3, 7, g);
    // For example, E 100 gives g 115 and h 37.1. Cell 8 gets 8 and cell 9 gets 30.
    const long double h = g / 3.1L;
    setQ(p, SuryoDento3, 8, ceilInt(0.2L * h));
    setQ(p, SuryoDento3, 9, ceilInt(0.8L * h));
    // Sets cells 5, 6, 10 and 12 here, rather than adding to them.
    SiteSideQuantities(p, false);
    const std::int64_t u = ceilInt(0.013L * E);
    const std::int64_t v = ceilInt(0.005L * E);
    setQ(p, SuryoDento3, 13, u);
    setQ(p, SuryoDento3, 14, v);
    setQ(p, SuryoDento3, 15, u + v);
    // Copies whatever SuryoLight4 cell 20 holds when this runs. SumJukoDenki adds to that cell.
    setQ(p, SuryoDento3, 16, q(p, SuryoLight4, 20));
}

void SiteSideQuantities(Project& p, bool add) {
    // setQ writes each value over the old one, and addQ adds it to what the cell already holds.
    void (*const put)(Project&, int, int, std::int64_t) = add ? addQ : setQ;
    const std::int64_t l = ceilInt(sq(textInt(p.outline.Et_sikiMen)));
    put(p, SuryoDento3, 5, ceilInt(0.95L * l));
    put(p, SuryoDento3, 6, ceilInt(2.2L * l));
    // Cells 5 and 6 are read back after they are put. With add set, cell 10 is therefore worked
    // out from the accumulated totals. For example, l 20 gives 19 and 44, then 54 for cell 10 and
    // 46 for cell 12.
    put(p, SuryoDento3, 10,
        ceilInt(0.85L * (static_cast<std::int64_t>(q(p, SuryoDento3, 5)) + q(p, SuryoDento3, 6))));
    put(p, SuryoDento3, 12, ceilInt(0.85L * q(p, SuryoDento3, 10)));
}

}  // namespace ravelo
