/*
 * Turns a project's floor tables into quantity sums, and builds sample floor plans from the
 * outline. SumMenseki and SumMensekiJim check the outline and the floor grid in startSums before
 * writing anything. They then walk the housing or office grid row by row, add counts and areas
 * into rows 0 and 1 of SuryoTbl, and set the fire, water and electrical switches. MakeSampleMen
 * and MakeSampleMenJim fill the MenGai records floor by floor, give the first floor above ground
 * the area left over, and write those records into the grid. They finish with sizeSwitches and by
 * storing the table key in FloorTableMade.
 */
#include "core/model/floor_plan.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/model/floor_columns.h"
#include "core/model/floor_readers.h"
#include "core/model/floor_values.h"
#include "core/model/grid_readers.h"
#include "core/model/outline_steps.h"
#include "core/model/project.h"
#include "core/num/exact.h"
#include "core/num/format.h"
#include "core/num/parse.h"
#include "core/num/rounding.h"
#include "core/text/cp932.h"

namespace ravelo {

namespace {

// Used for the storey counts and the eaves height, where text that strictInt cannot read must stop
// the work. The exception quotes the text and names the field through `what`.
int strictCount(const std::string& text, const char* what) {
    auto v = strictInt(text);
    if (!v) throw std::invalid_argument("'" + text + "' は有効な整数ではありません (" + what + ")");
    return *v;
}

// Reads only the cell's leading integer through leadingInt, so area and count cells are read as
// whole numbers.
int cellInt(const GridData& g, int col, int row) {
    return leadingInt(g.cell(col, row));
}

// Sums that survive the whole table walk.
struct FloorWalk {
    // Sum of storeyHeightCm over every data row, kept in whole centimetres so the average divides
    // exactly.
    std::int64_t heightSumCm = 0;
    // Housing adds only the common column here; offices add common, plant and stairs.
    std::int64_t common = 0;
    // Sum of the outside column, the area not counted in the floor totals.
    std::int64_t second = 0;
    int tb = 0;  // largest basement floor total
    int tu = 0;  // largest floor total from the fourth floor up
};

// Writes the height sum to t[0][18] and the rounded average to t[0][19]. When the grid has no data
// rows, the average divides by fallbackDivisor instead (9 for housing, 6 for offices), so a zero
// row count never reaches roundDiv.
void writeHeights(Project& p, const FloorWalk& w, int floorRows, int fallbackDivisor) {
    auto& t = p.SuryoTbl;
    // Heights summed in whole centimetres: ten storeys of 2.6 m are 2,600 cm, their average 260.
    t[0][18] = static_cast<std::int32_t>(w.heightSumCm);
    const int divisor = floorRows > 0 ? floorRows : fallbackDivisor;
    t[0][19] = static_cast<std::int32_t>(roundDiv(w.heightSumCm, divisor));
    p.TakasaGokei = static_cast<double>(static_cast<long double>(w.heightSumCm) / 100);
}

void waterMethod(Project& p, int U) {
    auto& k = p.KyuhaiRec;
    // Above three storeys above ground the method is 2, otherwise 0; for example U = 4 gives 2.
    if (U > 3) {
        k.Hosiki = 2;
    } else {
        k.Hosiki = 0;
    }
}

// Indoor hydrants by the area or the largest floor, and the fire-brigade standpipe by the floors
// (an office building keeps its standpipe group shown when it needs none).
void fireSwitches(Project& p, int A, int U, int B, const FloorWalk& w, int hydrantArea,
                  int hydrantFloor, bool office) {
    auto& k = p.KyuhaiRec;
    // Any one of three triggers sets the hydrant: the area reaching hydrantArea, four or more
    // storeys with a floor total from the fourth floor up reaching hydrantFloor, or a basement
    // floor total reaching hydrantFloor. ONaiVis is only ever raised here, so a false result keeps
    // its earlier value.
    if (A >= hydrantArea || (U >= 4 && w.tu >= hydrantFloor) || (B >= 1 && w.tb >= hydrantFloor)) {
        k.CkONai = true;
        k.ONaiVis = true;
    } else {
        k.CkONai = false;
    }
    // Seven or more storeys always sets the standpipe and leaves RenVis as it was. Five or six
    // storeys with 6000 m2 or more sets both CkRen and RenVis; for example U = 6 and A = 6500.
    if (U >= 7) {
        k.CkRen = true;
    } else if (U >= 5 && A >= 6000) {
        k.CkRen = true;
        k.RenVis = true;
    } else {
        k.CkRen = false;
        k.RenVis = office;
    }
}

void alarmPageState(Project& p, bool office) {
    auto& d = p.DenkiRec;
    // SyuEna is written only while the fire alarm is on; turning the alarm off hides its group but
    // leaves SyuEna alone.
    if (d.CkKasai) {
        d.KaVis = true;
        d.SyuEna = office;
    } else {
        d.KaVis = false;
    }
    if (d.CkKeiho) {
        d.KeVis = true;
        d.KeLeft = 20;
        d.KeTop = 20;
    } else {
        d.KeVis = false;
    }
}

struct Storeys {
    int A;  // building area
    int B;  // storeys below ground
    int U;  // storeys above ground
};

// The start both floor sums share: the area and storey counts of the outline, water heating on,
// gas for housing, the water-supply method by the storeys, and the first two quantity rows
// cleared. A storey count that is not a whole number, or a value of the floor grid beyond its
// column's range, stops the sums before anything is written; within those ranges no sum of the
// table leaves the range of its quantity cell.
Storeys startSums(Project& p, int use, bool tableChecked) {
    // The area is read leniently with leadingInt, while both storey counts must be strict integers
    // and throw otherwise.
    const int A = leadingInt(p.outline.Et_HoMen);
    const int B = strictCount(p.outline.Et_Gkai, "地下階数");
    const int U = strictCount(p.outline.Et_Ukai, "地上階数");
    // The grid check runs before any write, so a bad cell leaves the project unchanged; callers
    // that have just checked the grid pass true to skip it.
    if (!tableChecked) checkFloorValues(use == UseJimusho ? p.MutiMOGrid2 : p.MutiMOGrid1, use);
    auto& k = p.KyuhaiRec;
    // Water heating is always switched on, and gas only for housing.
    k.CkKyuto = true;
    k.CkGas = use == UseJutaku;
    waterMethod(p, U);

    auto& t = p.SuryoTbl;
    p.TakasaGokei = 0;
    // Both quantity rows are zeroed because the walk accumulates into them with +=; without this,
    // each run would add onto the previous sums.
    for (int r = 0; r < 2; ++r) t[r].fill(0);
    return {A, B, U};
}

}  // namespace

std::string floorLabel(int kai) {
    // Floor numbers of 0 or below become basement labels, so -1 gives "B1F" and 2 gives "2F".
    return kai <= 0 ? "B" + std::to_string(-kai) + "F" : std::to_string(kai) + "F";
}

void SumMenseki(Project& p) {
    // Passing false makes startSums check the floor grid first.
    SumMenseki(p, false);
}

void SumMensekiJim(Project& p) {
    SumMensekiJim(p, false);
}

void SumMenseki(Project& p, bool tableChecked) {
    const auto [A, B, U] = startSums(p, UseJutaku, tableChecked);
    auto& t = p.SuryoTbl;
    // Dwelling counts for the six dwelling types, kept 64-bit through the walk and narrowed into
    // t[0][0..5] afterwards.
    std::int64_t n[6] = {0, 0, 0, 0, 0, 0};
    // For each use, the largest dwelling count found on any floor.
    int M[3] = {0, 0, 0};
    // For each use, the count of the latest row whose type was a dwelling. Rows with another type
    // leave the value as it was, so it carries over into the maximum.
    int L[3] = {0, 0, 0};
    FloorWalk w;
    const GridData& g = p.MutiMOGrid1;
    const FloorCols& fc = floorCols(UseJutaku);
    static const std::string lookup =
        "5LDK住戸4LDK住戸3LDK住戸2LDK住戸1LDK住戸1K住戸管理,集会 室管理室集会室事務所店舗";
    for (int r = 1; r < g.rowCount(); ++r) {
        const int total = cellInt(g, fc.total, r);
        if (r <= B) w.tb = std::max(w.tb, total);
        if (r >= B + 4) w.tu = std::max(w.tu, total);
        w.common += cellInt(g, fc.common, r);
        w.second += cellInt(g, fc.outside, r);
        for (int u = 0; u < 3; ++u) {
            const int count = cellInt(g, fc.count[u], r);
            const int area = cellInt(g, fc.area[u], r);
            const std::size_t pos = bytePos(g.cell(fc.type[u], r), lookup);
            int col = -1;
            // The cases are the byte positions, counted from 1, at which each caption begins in
            // lookup. The six dwelling captions begin at 1, 9, 17, 25, 33 and 41, so (pos - 1) / 8
            // gives their index 0 to 5; for example, 17 maps to 2.
            switch (pos) {
                case 1:
                case 9:
                case 17:
                case 25:
                case 33:
                case 41:
                    n[(pos - 1) / 8] += count;
                    t[1][(pos - 1) / 8] += area;
                    break;
                // The combined management and meeting room is first gathered in column 20 and
                // split into columns 6 and 7 after the walk.
                case 47:
                    col = 20;
                    break;
                case 59:
                    col = 6;
                    break;
                case 65:
                    col = 7;
                    break;
                case 71:
                    col = 8;
                    break;
                case 77:
                    col = 9;
                    break;
                default:
                    break;
            }
            if (col >= 0) {
                t[0][col] += count;
                t[1][col] += area;
            }
            // Only the six dwelling captions (positions 1 to 41) update L; the other room types
            // never do.
            if (pos >= 1 && pos <= 45) L[u] = count;
        }
        for (int u = 0; u < 3; ++u) M[u] = std::max(M[u], L[u]);
        w.heightSumCm += storeyHeightCm(g, r);
    }
    t[1][18] = static_cast<std::int32_t>(w.common);
    t[1][19] = static_cast<std::int32_t>(w.second);
    writeHeights(p, w, g.rowCount() - 1, 9);
    for (int i = 0; i < 6; ++i) t[0][i] = static_cast<std::int32_t>(n[i]);

    // Each dwelling type's count times its persons per dwelling is rounded half to even. For
    // example, 3 dwellings at 3.5 give 10.5, which rounds to 10. One more person is added when a
    // management room was counted in column 6 before the combined room is split below.
    static const long double kPersons[6] = {4.5L, 4.0L, 3.5L, 3.0L, 2.5L, 2.0L};
    std::int64_t persons = 0;
    for (int i = 0; i < 6; ++i)
        persons += roundHalfEven(static_cast<long double>(n[i]) * kPersons[i]);
    if (t[0][6] > 0) persons += 1;
    t[0][17] = static_cast<std::int32_t>(persons);

    // A combined management and meeting room counts as one management room and meeting rooms.
    if (t[0][20] >= 1 || t[1][20] > 30) {
        t[0][6] = 1;
        t[0][7] += t[0][20] >= 2 ? t[0][20] - 1 : 1;
        if (t[1][20] < 20) {
            t[1][6] += 5;
            t[1][7] += std::max(t[1][20] - 5, 10);
        } else {
            t[1][6] += 12;
            t[1][7] += std::max(t[1][20] - 12, 10);
        }
    }
    // Column 20 only carries values through the walk, so it is cleared and does not stay in the
    // quantities table.
    t[0][20] = 0;
    t[1][20] = 0;

    p.outline.Label_ko = std::to_string(n[0] + n[1] + n[2] + n[3] + n[4] + n[5]);
    // The sum of each use's largest dwelling count over the floors, stored in the area row.
    t[1][17] = M[0] + M[1] + M[2];

    // Housing thresholds: 2100 m2 of area, or 450 m2 on a single floor.
    fireSwitches(p, A, U, B, w, 2100, 450, false);

    // The housing electrical layout shows the housing lead-in group and hides the lead-in and TV
    // groups used for offices.
    auto& d = p.DenkiRec;
    d.HikiJuVis = true;
    d.HikiJuTop = 210;
    d.HikiJuLeft = 13;
    d.HikiIpVis = false;
    d.YouryouTop = 13;
    d.YouryouLeft = 13;
    d.TelTVVis = false;
    alarmPageState(p, false);
}

void SumMensekiJim(Project& p, bool tableChecked) {
    const auto [A, B, U] = startSums(p, UseJimusho, tableChecked);
    auto& t = p.SuryoTbl;
    FloorWalk w;
    std::int64_t rooms = 0;
    const GridData& g = p.MutiMOGrid2;
    const FloorCols& fc = floorCols(UseJimusho);
    static const std::string lookup1 = "事務所A事務所B事務所C会議室応接室更衣室休憩室管理室店舗";
    static const std::string lookup2 = "事務所D事務所E会議室応接室更衣室休憩室管理室店舗";
    static const std::string lookup3 = "事務所F事務所G会議室応接室更衣室休憩室管理室店舗";
    // Maps a caption position to a quantity column. Each office caption has its own column (use
    // 1's three at 0 to 2, use 2's at 3 and 4, use 3's at 5 and 6). The six room types after them
    // share columns 7 to 12 in every use.
    auto columnOf = [](int use, std::size_t pos) -> int {
        if (use == 0) {
            switch (pos) {
                case 1:
                    return 0;
                case 8:
                    return 1;
                case 15:
                    return 2;
                case 22:
                    return 7;
                case 28:
                    return 8;
                case 34:
                    return 9;
                case 40:
                    return 10;
                case 46:
                    return 11;
                case 52:
                    return 12;
                default:
                    return -1;
            }
        }
        switch (pos) {
            case 1:
                return use == 1 ? 3 : 5;
            case 8:
                return use == 1 ? 4 : 6;
            case 15:
                return 7;
            case 21:
                return 8;
            case 27:
                return 9;
            case 33:
                return 10;
            case 39:
                return 11;
            case 45:
                return 12;
            default:
                return -1;
        }
    };
    for (int r = 1; r < g.rowCount(); ++r) {
        const int total = cellInt(g, fc.total, r);
        if (r <= B) w.tb = std::max(w.tb, total);
        if (r >= B + 4) w.tu = std::max(w.tu, total);
        // An office floor's common area in the quantities table also includes its plant and stair
        // areas.
        w.common += cellInt(g, fc.common, r) + cellInt(g, fc.plant, r) + cellInt(g, fc.stairs, r);
        w.second += cellInt(g, fc.outside, r);
        for (int u = 0; u < 3; ++u) {
            const int count = cellInt(g, fc.count[u], r);
            const int area = cellInt(g, fc.area[u], r);
            const std::size_t pos = bytePos(g.cell(fc.type[u], r), u == 0   ? lookup1
                                                                   : u == 1 ? lookup2
                                                                            : lookup3);
            const int col = columnOf(u, pos);
            if (col >= 0) {
                t[0][col] += count;
                t[1][col] += area;
            }
            // Only office rooms count toward `rooms`: positions below 20 are the three office
            // captions at 1, 8 and 15 in the first use, and positions below 10 are the two at 1
            // and 8 in the others.
            if ((u == 0 && pos < 20) || (u > 0 && pos < 10)) rooms += count;
        }
        w.heightSumCm += storeyHeightCm(g, r);
    }
    t[1][18] = static_cast<std::int32_t>(w.common);
    t[1][19] = static_cast<std::int32_t>(w.second);
    writeHeights(p, w, g.rowCount() - 1, 6);
    // Persons come from the building area, not the grid; for example, 1000 m2 gives 12000 / 100 =
    // 120.
    t[0][17] = static_cast<std::int32_t>(
        roundDiv(static_cast<std::int64_t>(A) * 12, 100));  // A x 0.6 x 0.2
    // For offices the count label shows the office rooms counted in the walk.
    p.outline.Label_ko = std::to_string(rooms);

    // Office thresholds are 3000 and 600 m2, and `office` keeps the standpipe group shown.
    fireSwitches(p, A, U, B, w, 3000, 600, true);

    auto& d = p.DenkiRec;
    d.HikiJuVis = false;
    d.HikiIpVis = true;
    d.HikiIpTop = 210;
    d.HikiIpLeft = 13;
    d.YouryouTop = 13;
    d.YouryouLeft = 13;
    d.TelTVVis = true;
    d.FLRVis = true;
    d.FLRLeft = 67;
    d.FLRTop = 63;
    alarmPageState(p, true);
}

namespace {

// The switches that depend on the building's size, shared by both plans.
void sizeSwitches(Project& p, int U, int B, int areaNet, int tMax, int N, int basement,
                  int hydrantTotal, int hydrantArea, int alarmArea) {
    // The order of the standpipe tests here differs from fireSwitches. Five or more storeys with
    // 6000 m2 sets only CkRen, and seven or more storeys otherwise sets both CkRen and RenVis.
    auto& k = p.KyuhaiRec;
    if (((B >= 1 || U >= 4) && tMax >= hydrantTotal) || areaNet >= hydrantArea) {
        k.CkONai = true;
        k.ONaiVis = true;
    } else {
        k.CkONai = false;
    }
    if (U >= 5 && areaNet >= 6000) {
        k.CkRen = true;
    } else if (U >= 7) {
        k.CkRen = true;
        k.RenVis = true;
    } else {
        k.CkRen = false;
        k.RenVis = false;
    }
    // The fire alarm is needed when a building with a basement or three or more storeys has a
    // floor of 300 m2 or more, or when its net area reaches alarmArea.
    p.DenkiRec.CkKasai = ((B >= 1 || U >= 3) && tMax >= 300) || areaNet >= alarmArea;
    // Without a basement, PumpBasyo and ChikaPumpFlg keep their earlier values.
    if (basement >= 1) {
        k.PumpBasyo = 2;
        k.YusuiP = 2;
        k.OsuiP = 1;
        p.ChikaPumpFlg = 0;
    } else {
        k.YusuiP = 0;
        k.OsuiP = 0;
    }
    // Set when the eaves height N is 19 or more.
    p.DenkiRec.CkHirai = N + 1 >= 20;
    p.StageFlg[1] = 1;
}

std::string marker(int kai) {
    // Floors 1 to 10 get blank space; basement floors and floors above 10 get the cross.
    return kai >= 1 && kai <= 10 ? "  " : "×";
}

// The uses of a planned floor from column `col` on: use 1 (type, count, area), and on the first
// floor use 2 after it. A floor below ground has no use: an empty type, count and area 0.
void writePlanUses(GridData& g, int r, const MenGaiRec& m, const FloorCols& fc) {
    // The caller clears the row first, so on floors other than the first the use-2 cells stay
    // empty.
    if (m.Kai <= 0) {
        g.setCell(fc.type[0], r, "");
        g.setCell(fc.count[0], r, "0");
        g.setCell(fc.area[0], r, "0");
    } else {
        g.setCell(fc.type[0], r, m.Yoto1);
        g.setCell(fc.count[0], r, std::to_string(m.Kosu1));
        g.setCell(fc.area[0], r, std::to_string(m.Men1));
    }
    if (m.Kai == 1) {
        g.setCell(fc.type[1], r, m.Yoto2);
        g.setCell(fc.count[1], r, std::to_string(m.Kosu2));
        g.setCell(fc.area[1], r, std::to_string(m.Men2));
    }
}

// The first floor above ground takes what is left of the net area A2 as its common area, so the
// floor totals add up to it; an office floor also counts its plant and stair areas.
void firstFloorTakesRest(Project& p, int first, int n, std::int64_t A2, bool office) {
    // When there is no floor above ground (U = 0 with a basement), first is past n and nothing
    // changes. For example, A2 = 1000, other floors adding to 700 and first-floor uses of 200 give
    // a common area of 100. If the other floors already exceed A2, the common area is 0.
    if (first > n) return;
    std::int64_t S = 0;
    for (int i = 1; i <= n; ++i)
        if (i != first) {
            const MenGaiRec& m = p.MenGai[static_cast<size_t>(i)];
            S +=
                office ? m.Men1 + m.Men2 + m.Kyoyo + m.Kikai + m.Kaidan : m.Men1 + m.Men2 + m.Kyoyo;
        }
    MenGaiRec& f1 = p.MenGai[static_cast<size_t>(first)];
    const std::int64_t rest =
        office ? A2 - S - f1.Men1 - f1.Men2 - f1.Kikai - f1.Kaidan : A2 - S - f1.Men1 - f1.Men2;
    f1.Kyoyo = static_cast<int>(std::max<std::int64_t>(0, rest));
}

}  // namespace

void MakeSampleMen(Project& p) {
    // Every record from index 1 is reset, so no floor from a taller earlier plan remains.
    for (int i = 1; i < static_cast<int>(p.MenGai.size()); ++i)
        p.MenGai[static_cast<size_t>(i)] = MenGaiRec{};
    const int U = strictCount(p.outline.Et_Ukai, "地上階数");
    const int B = strictCount(p.outline.Et_Gkai, "地下階数");
    const int N = strictCount(p.outline.Et_noki, "軒高");
    const int A = leadingInt(p.outline.Et_HoMen);
    const int E = leadingInt(p.outline.Et_EVsu);
    int n = U + B;

    // The plan's factors are decimals (x 0.96, x 0.97, x 0.014, x 0.15, x 1.45): every step is a
    // quotient of integers, so a half or a whole number lands where it lies.
    const int P = (p.outline.CmB_ELV == 1 && E >= 1) ? E * 15 : 0;
    const int A2 = A > P ? A - P : A;
    const std::int64_t K = roundSqrtTimes(A2, 145, 100);
    // R is the area shared out among the floors once K has been taken from A2.
    const std::int64_t R = A2 - K;
    if (n < 1) n = 1;
    if (n > 54) throw std::out_of_range("階数が多すぎます (最大 54 階)");
    // Storey height in tenths of a metre: Round(N x 10 / n), at least 2.3 m; ceiling 0.7 m lower,
    // at least 2.1 m.
    const std::int64_t H10 =
        std::max<std::int64_t>(roundDiv(static_cast<std::int64_t>(N) * 10, n), 23);
    const std::int64_t C10 = std::max<std::int64_t>(H10 - 7, 21);
    // Y = R x 0.97 / n as the fraction yNum / yDen.
    const __int128 yNum = static_cast<__int128>(R) * 97;
    const __int128 yDen = static_cast<__int128>(n) * 100;

    for (int i = 1; i <= n; ++i) {
        MenGaiRec& m = p.MenGai[static_cast<size_t>(i)];
        const int f = i - B;
        // Rows run from the deepest basement upward: with B = 2, rows 1 and 2 are floors -2 and
        // -1, and row 3 is floor 1.
        m.Kai = i <= B ? i - 1 - B : i - B;
        m.KaiDaka = static_cast<double>(H10) / 10;
        m.Tenjo = static_cast<double>(C10) / 10;
        m.Mark = marker(m.Kai);
        bool hasUse = true;
        bool top = false;
        if (f == 1) {
            int G = 0;
            // The combined management and meeting room is 1.4 % of A2, rounded; for example, A2 =
            // 970 with U = 5 gives 13.58, which rounds to 14.
            if (U >= 4 || A2 >= 1001) {
                G = static_cast<int>(roundDiv(static_cast<std::int64_t>(A2) * 14, 1000));
                m.Yoto2 = "管理,集会 室";
                m.Kosu2 = 2;
                m.Men2 = G;
            }
            m.Yoto1 = "3LDK住戸";
            // X = R x 0.96 / n - G as the fraction xNum / yDen.
            const __int128 xNum = static_cast<__int128>(R) * 96 - yDen * G;
            m.Men1 = static_cast<int>(roundDiv(xNum, yDen));
            // For example, R = 900, n = 10 and G = 14 give xNum = 86400 - 14000 = 72400 over 1000.
            // Men1 is then 72, and the count is 72400 / 76000 = 0.95, which rounds to 1.
            m.Kosu1 = std::max<int>(1, static_cast<int>(roundDiv(xNum, yDen * 76)));
        } else if (f <= 0) {
            hasUse = false;
            // Basement floors have no use; each takes the truncated share R / n as common area.
            m.Kyoyo = static_cast<int>(truncDiv(R, n));
        } else {
            top = i == n;
            m.Yoto1 = top ? "4LDK住戸" : "3LDK住戸";
            // With R = 900 and n = 10, Men1 = 87300 / 1000, truncated to 87. The count is 87.3 /
            // 73, which rounds to 1, and the common area is (900 - 870) / 10 = 3.
            m.Men1 = static_cast<int>(truncDiv(yNum, yDen));
            m.Kosu1 = std::max<int>(1, static_cast<int>(roundDiv(yNum, yDen * (top ? 85 : 73))));
            m.Kyoyo = static_cast<int>(truncDiv(R - static_cast<std::int64_t>(n) * m.Men1, n));
        }
        if (hasUse) {
            // The type follows the area per dwelling, rounded up. For example, 72 m2 in 2
            // dwellings is 36 and becomes 2LDK. Above 46 (or above 66 on the top floor) the type
            // set earlier stays.
            const std::int64_t a = ceilDiv(m.Men1, m.Kosu1);
            if (a < 21)
                m.Yoto1 = "1K住戸";
            else if (a <= 30)
                m.Yoto1 = "1LDK住戸";
            else if (a <= 46)
                m.Yoto1 = "2LDK住戸";
            else if (top && a <= 66)
                m.Yoto1 = "3LDK住戸";
        }
        // The outside area is 15 % of the use area, rounded, and is set only when CmB_yoto is 0.
        m.Gairoka = p.outline.CmB_yoto == 0
                        ? static_cast<int>(roundDiv(static_cast<std::int64_t>(m.Men1) * 15, 100))
                        : 0;
    }

    // The first floor takes what is left of the area, so the floor totals add up to the net area.
    firstFloorTakesRest(p, B + 1, n, A2, false);

    GridData& g = p.MutiMOGrid1;
    const FloorCols& fc = floorCols(UseJutaku);
    // Row 0 is the header, so n floors need n + 1 rows.
    g.setRowCount(n + 1);
    std::int64_t T = 0;
    int Tmax = 0;
    std::int64_t D = 0;
    for (int r = 1; r <= n; ++r) {
        const MenGaiRec& m = p.MenGai[static_cast<size_t>(r)];
        g.clearRow(r);
        g.setCell(fc.floor, r, floorLabel(m.Kai));
        g.setCell(fc.storeyHeight, r, formatGeneral(m.KaiDaka));
        writePlanUses(g, r, m, fc);
        g.setCell(fc.common, r, std::to_string(m.Kyoyo));
        g.setCell(fc.outside, r, std::to_string(m.Gairoka));
        // The floor total leaves out the outside area, as it does in the grid.
        const int total = m.Men1 + m.Men2 + m.Kyoyo;
        g.setCell(fc.total, r, std::to_string(total));
        T += total;
        Tmax = std::max(Tmax, total);
        int area = 0;
        // GetFloorJuko reads the row just written, so it must come after that row's setCell calls;
        // its area output is not used.
        D += GetFloorJuko(p, r, area);
    }
    // The dwelling label is left empty when no dwellings were found, and is otherwise shown with
    // digit grouping.
    p.outline.Label_ko = D == 0 ? std::string() : formatGrouped(D);
    p.outline.SaNumPH = std::to_string(P);
    // The gross area adds the elevator allowance back onto the floor totals.
    p.outline.G_Homen = std::to_string(T + P);
    for (int r = 1; r <= n; ++r) {
        MenGaiRec& m = p.MenGai[static_cast<size_t>(r)];
        m.KosuKei = m.Kosu1 + m.Kosu2;
    }
    // Housing thresholds: 450 m2 floor total, 2100 m2 net area for hydrants, and 500 m2 for the
    // fire alarm.
    sizeSwitches(p, U, B, A2, Tmax, N, leadingInt(p.outline.Et_Gkai), 450, 2100, 500);
    // Records which table the plan was built from, stored in FloorTableMade.
    p.FloorTableMade = floorTableKey(p, UseJutaku);
}

void MakeSampleMenJim(Project& p) {
    for (int i = 1; i < static_cast<int>(p.MenGai.size()); ++i)
        p.MenGai[static_cast<size_t>(i)] = MenGaiRec{};
    // Every outline value here is read with leadingInt, so the office plan throws only when there
    // are too many floors.
    const int U = leadingInt(p.outline.Et_Ukai);
    const int B = leadingInt(p.outline.Et_Gkai);
    const int A = leadingInt(p.outline.Et_HoMen);
    const int E = leadingInt(p.outline.Et_EVsu);
    const int N = leadingInt(p.outline.Et_noki);
    int n = U + B;
    if (n < 1) n = 1;
    if (n > 54) throw std::out_of_range("階数が多すぎます (最大 54 階)");

    // Q is the area per floor, rounded up.
    const std::int64_t Q = ceilDiv(A, n);
    // Q^0.828 is irrational for every Q above 1, so its product with 0.25 never lies on a whole
    // number and Ceil of the extended value is safe; Q = 1 gives exactly 0.25.
    const int P =
        (p.outline.CmB_ELV >= 1 && E >= 1)
            ? static_cast<int>(ceilInt(power(static_cast<long double>(Q), 0.828L) * 0.25L))
            : 0;
    const int A2 = A - P;
    const std::int64_t F = roundDiv(A2, n);
    const int k1 = static_cast<int>(roundSqrtTimes(F, 31, 100));
    const int k2 = static_cast<int>(roundSqrtTimes(F, 110, 100));
    const int k3 = static_cast<int>(roundSqrtTimes(F, 340, 100));
    // Plant k1, common k2 + k3 and 17 m2 of stairs come off each floor's share F, leaving at least
    // 10 m2 of office.
    const int O = std::max<int>(10, static_cast<int>(F - (k1 + k2 + k3 + 17)));
    // Storey height of the upper floors in tenths of a metre: Round((N - 4.5) x 10 / (U - 1)), at
    // least 3.3 m; ceiling 1.1 m lower, at least 2.3 m.
    const std::int64_t H10 =
        std::max<std::int64_t>(U > 1 ? roundDiv(static_cast<std::int64_t>(N) * 10 - 45, U - 1)
                                     : static_cast<std::int64_t>(N) * 10,
                               33);
    const std::int64_t C10 = std::max<std::int64_t>(H10 - 11, 23);

    for (int i = 1; i <= n; ++i) {
        MenGaiRec& m = p.MenGai[static_cast<size_t>(i)];
        const int f = i - B;
        m.Kai = i <= B ? i - 1 - B : i - B;
        m.Mark = marker(m.Kai);
        m.KaiDaka = static_cast<double>(H10) / 10;
        m.Tenjo = static_cast<double>(C10) / 10;
        // Every floor starts with the same common, stair and outside areas; firstFloorTakesRest
        // later replaces the first floor's common area.
        m.Kyoyo = k2 + k3;
        m.Kaidan = 17;
        m.Gairoka = 17;
        if (f == 1) {
            m.KaiDaka = 4.5;
            m.Tenjo = 3.3;
            m.Yoto1 = "事務所A";
            // The first floor has one office per 200 m2 and the upper floors one per 45 m2, always
            // at least one.
            m.Kosu1 = std::max(1, O / 200);
            m.Men1 = O;
            m.Yoto2 = "管理室";
            m.Kosu2 = 1;
            m.Men2 = 15;
            m.Kikai = k1;
        } else if (f <= 0) {
            m.KaiDaka = 4.5;
            m.Tenjo = 4.5;
            // A basement floor has no use; its office share is added to the plant area.
            m.Kikai = k1 + O;
        } else {
            m.Yoto1 = "事務所B";
            m.Kosu1 = std::max(1, O / 45);
            m.Men1 = O;
            m.Kikai = k1;
        }
    }

    firstFloorTakesRest(p, B + 1, n, A2, true);

    GridData& g = p.MutiMOGrid2;
    const FloorCols& fc = floorCols(UseJimusho);
    g.setRowCount(n + 1);
    std::int64_t T = 0;
    int Tmax = 0;
    for (int r = 1; r <= n; ++r) {
        const MenGaiRec& m = p.MenGai[static_cast<size_t>(r)];
        g.clearRow(r);
        g.setCell(fc.floor, r, floorLabel(m.Kai));
        g.setCell(fc.storeyHeight, r, formatGeneral(m.KaiDaka));
        g.setCell(fc.ceilingHeight, r, formatGeneral(m.Tenjo));
        writePlanUses(g, r, m, fc);
        g.setCell(fc.common, r, std::to_string(m.Kyoyo));
        g.setCell(fc.plant, r, std::to_string(m.Kikai));
        g.setCell(fc.stairs, r, std::to_string(m.Kaidan));
        g.setCell(fc.outside, r, std::to_string(m.Gairoka));
        // The office floor total includes plant and stairs, but not the outside area.
        const int total = m.Men1 + m.Men2 + m.Kyoyo + m.Kikai + m.Kaidan;
        g.setCell(fc.total, r, std::to_string(total));
        T += total;
        Tmax = std::max(Tmax, total);
    }
    p.outline.SaNumPH = std::to_string(P);
    p.outline.G_Homen = std::to_string(T + P);
    for (int r = 1; r <= n; ++r) {
        MenGaiRec& m = p.MenGai[static_cast<size_t>(r)];
        m.KosuKei = m.Kosu1 + m.Kosu2;
    }
    // Office thresholds: 600 m2 floor total, 3000 m2 net area for hydrants, and 1000 m2 for the
    // fire alarm.
    sizeSwitches(p, U, B, A2, Tmax, N, B, 600, 3000, 1000);
    p.FloorTableMade = floorTableKey(p, UseJimusho);
}

}  // namespace ravelo
