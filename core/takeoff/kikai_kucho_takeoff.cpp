// Mechanical take-off of housing: air conditioners, ventilation units and fans, 24-hour fans and
// range hoods of each dwelling type, with their refrigerant, drain and duct quantities.
#include <cmath>
#include <cstdint>
#include <string>

#include "core/model/project.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/takeoff/kikai_takeoff.h"
#include "core/text/cp932.h"

namespace ravelo {

namespace {

// Uses .at on both indices, so a row or column outside SuryoTbl throws std::out_of_range.
std::int32_t S(const Project& p, int row, int col) {
    return p.SuryoTbl.at(static_cast<size_t>(row)).at(static_cast<size_t>(col));
}

// An air conditioner of a dwelling type: unit count, refrigerant and drain pipe, size group.
// `shift` is 0 for the living room and 1 for the other rooms, whose pipe rules lie one code
// lower.
void airConditioner(Project& p, int code, std::int64_t count, long double r, int shift) {
    if (code >= 9311 && code <= 9319) suryoAdd(p, SuryoKucho1, code - 9311, count);
    const long double c = static_cast<long double>(count);
    auto R = [&](long double x) { return roundHalfEven(x * r * c); };
    // The living-room code whose rule applies (none outside 9311..9319).
    const int rule = code >= 9311 && code <= 9319 ? code + shift : 0;
    if (rule >= 9311 && rule <= 9313) {
        suryoAdd(p, SuryoKucho5, 10, R(0.7L));
        // Sets the drain column to the running total of column 10, replacing what earlier rows or
        // rules added there. Example r = 3, count 4: R(0.7) = roundHalfEven(8.4) = 8.
        suryoSet(p, SuryoKucho5, 6, S(p, SuryoKucho5, 10));
        suryoAdd(p, SuryoKucho3, 0, count);
    } else if (rule == 9314) {
        suryoAdd(p, SuryoKucho5, 10, R(1.1L));
        suryoAdd(p, SuryoKucho5, 6, roundHalfEven(c * 2.5L));
        suryoAdd(p, SuryoKucho3, 0, count);
    } else if (rule == 9315 || rule == 9316) {
        suryoAdd(p, SuryoKucho5, 11, R(1.1L));
        suryoAdd(p, SuryoKucho5, 6, roundHalfEven(c * 2.5L));
        suryoAdd(p, SuryoKucho3, rule == 9315 ? 0 : 1, count);
    } else if (rule == 9317) {
        // Doubles the 9315 run to 1.1 x r x count x 2, with 4 per unit on drain column 7.
        suryoAdd(p, SuryoKucho5, 11, roundHalfEven(1.1L * r * c * 2.0L));
        suryoAdd(p, SuryoKucho5, 7, roundHalfEven(c * 4.0L));
        suryoAdd(p, SuryoKucho3, 1, count);
    }
    if (code >= 9301 && code <= 9329) suryoAdd(p, SuryoKucho2, 18, count);
}

}  // namespace

// Zeroes rows SuryoKucho1 to SuryoKucho5 first. Each grid row names a dwelling type t, whose count
// S0 and area in rows SuryoYotoSu and SuryoYotoMen give the average area a. The factor r is sqrt(a
// / 2) above 18 and 3 otherwise. Unit counts follow N from the row, but ducts, fittings and
// sleeves follow S0.
void CountKuchoKiki(Project& p) {
    for (int r = SuryoKucho1; r <= SuryoKucho5; ++r) suryoZero(p, r);

    const GridData& g = p.MutiMOGrid41;
    int t = 0, RM = 0;
    for (int row = 1; row < g.rowCount(); ++row) {
        // Type and rooms; a name that is not a type keeps those of the row before.
        switch (bytePos(byteCopy(g.cell(G41_Madori, row), 1, 2), "5L4L3L2L1L1K管集事店")) {
            case 1:
                t = 0, RM = 6;
                break;
            case 3:
                t = 1, RM = 5;
                break;
            case 5:
                t = 2, RM = 4;
                break;
            case 7:
                t = 3, RM = 3;
                break;
            case 9:
                t = 4, RM = 2;
                break;
            case 11:
                t = 5, RM = 1;
                break;
            case 13:
                t = 6, RM = 1;
                break;
            case 15:
                t = 7, RM = 1;
                break;
            case 17:
                t = 8, RM = 1;
                break;
            case 19:
                t = 9, RM = 1;
                break;
            default:
                break;
        }
        const std::int64_t S0 = S(p, SuryoYotoSu, t);
        const long double s0 = static_cast<long double>(S0);
        const std::int64_t a =
            S0 > 0 ? ceilInt(static_cast<long double>(S(p, SuryoYotoMen, t)) / s0) : 0;
        const long double r = a > 18 ? std::sqrt(static_cast<long double>(a) * 0.5L) : 3.0L;
        const std::int64_t N = leadingInt(g.cell(G41_Kosu, row));

        // 1, 2. Air conditioners.
        const std::int64_t cL = leadingInt(g.cell(G41_AC1Su, row));
        if (cL > 0) airConditioner(p, catalogueCode(g.cell(G41_AC1, row)), cL, r, 0);
        const std::int64_t cO = leadingInt(g.cell(G41_AC2Su, row));
        if (cO > 0) airConditioner(p, catalogueCode(g.cell(G41_AC2, row)), cO, r, 1);

        // 3. Ventilation unit or fan.
        if (N > 0) {
            const int code = catalogueCode(g.cell(G41_Kanki, row));
            // Per-dwelling duct lengths are P1 = 3.4 r and P2 = 3 r, so r = 5 gives 17 and 15.
            const long double P1 = 1.5L * r + 0.5L * r + 1.4L * r;
            const long double P2 = 1.5L * r + r + 0.5L * r;
            struct Vent {
                int code, row, col;
                bool longRun;  // P1 (else P2)
                int sleeves;   // sleeves per dwelling
            };
            static const Vent kVents[] = {
                {9101, SuryoKucho3, 5, true, 2},   {9102, SuryoKucho3, 6, true, 2},
                {9103, SuryoKucho3, 7, false, 1},  {9104, SuryoKucho3, 8, false, 1},
                {9105, SuryoKucho3, 9, true, 2},   {9106, SuryoKucho3, 10, true, 2},
                {9107, SuryoKucho3, 11, false, 1}, {9108, SuryoKucho3, 12, false, 1},
                {9111, SuryoKucho2, 0, true, 2},   {9112, SuryoKucho2, 1, false, 1},
                {9113, SuryoKucho2, 2, true, 2},   {9114, SuryoKucho2, 3, true, 1},
                {9115, SuryoKucho2, 4, true, 1},   {9116, SuryoKucho2, 5, true, 2},
            };
            // Each code appears once in the table, so at most one entry adds. Code 9116 also gets
            // ceilInt(s0 x roundHalfEven(1.5 r)) fittings: r = 5 rounds 7.5 half-even to 8, so 10
            // dwellings add 80.
            for (const Vent& v : kVents) {
                if (v.code != code) continue;
                suryoAdd(p, v.row, v.col, N);
                suryoAdd(p, SuryoKucho4, 0, roundHalfEven((v.longRun ? P1 : P2) * s0));
                suryoAdd(p, SuryoKucho5, 0, v.sleeves * S0);
                suryoAdd(p, SuryoKucho4, 10, ceilInt(s0 * 2.0L));
                if (code == 9116)
                    suryoAdd(p, SuryoKucho4, 10,
                             ceilInt(s0 * static_cast<long double>(roundHalfEven(1.5L * r))));
            }
            // Column 19 counts the whole 9101 to 9118 block, including codes with no table entry
            // and so no ducts.
            if (code >= 9101 && code <= 9118) suryoAdd(p, SuryoKucho2, 19, N);
        }

        // 4. 24-hour fan.
        if (N > 0) {
            const int code = catalogueCode(g.cell(G41_Kanki24, row));
            // Codes 9121 to 9124 fill row SuryoKucho2 columns 10 to 13. Column 16 gets two per
            // dwelling only when RM is 6 and one otherwise, and column 17 gets RM per dwelling.
            // Example r = 3: roundHalfEven(4.05) = 4 fittings per dwelling, plus 2.
            if (code >= 9121 && code <= 9124) {
                suryoAdd(p, SuryoKucho2, code - 9111, N);
                suryoAdd(p, SuryoKucho4, 8, roundHalfEven(1.35L * r * 2.0L * s0));
                suryoAdd(p, SuryoKucho4, 10,
                         ceilInt(s0 * static_cast<long double>(roundHalfEven(1.35L * r))));
                suryoAdd(p, SuryoKucho4, 10, ceilInt(s0 * 2.0L));
                suryoAdd(p, SuryoKucho5, 0, 2 * S0);
                suryoAdd(p, SuryoKucho2, 15, roundHalfEven(1.35L * r * RM * s0));
                suryoAdd(p, SuryoKucho2, 16, S0 * (RM > 5 ? 2 : 1));
                suryoAdd(p, SuryoKucho2, 17, S0 * RM);
            }
            if (code >= 9121 && code <= 9129) suryoAdd(p, SuryoKucho2, 19, N);
        }

        // 5. Range-hood fan, whatever the number of sets: its ducts follow the type's dwellings.
        {
            const int code = catalogueCode(g.cell(G41_Hood, row));
            const long double h = 1.26L * r;
            // Single hoods (size 1) and double hoods (size 2) add ducts, fittings and sleeves on
            // columns 2, 12 and 2, the double ones twice. The column-14 fan (size 3) uses columns
            // 0, 10 and 0 instead. Unit counts use N and ducts use S0.
            int unitCol = -1;
            int size = 0;  // 1 single, 2 double, 3 the fan of column 14
            switch (code) {
                case 9205:
                    unitCol = 10, size = 1;
                    break;
                case 9211:
                    unitCol = 12, size = 1;
                    break;
                case 9206:
                    unitCol = 11, size = 2;
                    break;
                case 9212:
                    unitCol = 13, size = 2;
                    break;
                case 9214:
                    unitCol = 15, size = 2;
                    break;
                case 9215:
                    unitCol = 16, size = 2;
                    break;
                case 9216:
                    unitCol = 17, size = 2;
                    break;
                case 9213:
                    unitCol = 14, size = 3;
                    break;
                default:
                    break;
            }
            if (size > 0) suryoAdd(p, SuryoKucho1, unitCol, N);
            if (size == 1) {
                suryoAdd(p, SuryoKucho4, 2, roundHalfEven(1.4L * r * s0));
                suryoAdd(p, SuryoKucho4, 12, roundHalfEven(s0 * h));
                suryoAdd(p, SuryoKucho5, 2, S0);
            } else if (size == 2) {
                suryoAdd(p, SuryoKucho4, 2, roundHalfEven(1.4L * r * s0 * 2.0L));
                suryoAdd(p, SuryoKucho4, 12, roundHalfEven(s0 * h * 2.0L));
                suryoAdd(p, SuryoKucho5, 2, 2 * S0);
            } else if (size == 3) {
                suryoAdd(p, SuryoKucho4, 0, roundHalfEven(1.4L * r * s0));
                suryoAdd(p, SuryoKucho4, 10, roundHalfEven(s0 * h));
                suryoAdd(p, SuryoKucho5, 0, S0);
            }
            // Column 20 counts every code from 9201 to 9216, including hood codes with no case
            // above.
            if (code >= 9201 && code <= 9216) suryoAdd(p, SuryoKucho2, 20, N);
        }
    }
}

}  // namespace ravelo
