// Electrical defaults of housing and offices: dwelling lighting and figures, office lighting by
// the lumen method, common and outdoor lighting, outlets and lightning protection.
#include <cmath>

#include "core/autoset/electrical.h"
#include "core/model/floor_columns.h"
#include "core/model/floor_readers.h"
#include "core/model/project.h"
#include "core/num/exact.h"
#include "core/num/rounding.h"
#include "core/rules/electrical_cells.h"
#include "core/rules/electrical_rules.h"

namespace ravelo {

using namespace elec;
using namespace suryo;

namespace {

// Fills the electrical default grids and the DenkiRec record for a housing project
// (SetDenkiJutaku) or an office project (SetDenkiJimusho), working from the outline text fields
// and the per-floor grids. Each setter walks the floor rows and writes the lighting rows and
// fixture names. It then calls MakeDoryokuList and CalcFukaYoryo, empties the trunk grid and
// feeder proposals through clearTrunkRows, sets the entrance and fills the lightning fields. The
// office setter sizes fixtures through CalcShomeiSu and totals each floor's outlets through
// CountFloorKigu. kJukoLabels and kFigures are both indexed by the dwelling-type index k (0 to 9)
// that the quantity queries use, so their order must stay aligned with those queries.
const char* const kJukoLabels[10] = {"5LDK住戸", "4LDK住戸", "3LDK住戸", "2LDK住戸", "1LDK住戸",
                                     "1K住戸",   "管理室",   "集会室",   "事務所",   "店舗"};

// One row of fixed texts for a dwelling type, copied verbatim into the figures grid; the pointers
// refer to string literals in kFigures, so a row owns nothing.
struct FigureRow {
    const char *con, *acCon, *tv, *tel, *amp;
};
// Entry k supplies the figures written for dwelling type k in SetDenkiJutaku, in the same order as
// kJukoLabels.
const FigureRow kFigures[10] = {
    {"2", "6", "6", "6", "60A"}, {"2", "5", "5", "5", "60A"}, {"2", "4", "4", "4", "60A"},
    {"2", "3", "3", "3", "50A"}, {"2", "2", "2", "2", "40A"}, {"2", "1", "1", "1", "40A"},
    {"3", "1", "1", "1", "30A"}, {"3", "1", "1", "0", "60A"}, {"4", "1", "1", "2", "60A"},
    {"3", "1", "1", "1", "60A"},
};

// Outdoor area of the site: 70 % of the site not covered by the building, 10 when below 5.
std::int64_t outdoorArea(const Project& p) {
    const std::int64_t site = textInt(p.outline.Et_sikiMen);
    // The footprint is the product of the two side lengths, widened to 64 bits before multiplying
    // so that large sides cannot overflow int.
    const std::int64_t foot =
        static_cast<std::int64_t>(textInt(p.outline.Et_TanHen)) * textInt(p.outline.Et_ChoHen);
    // Example: a site of 500 with sides 10 and 20 gives ceil(300 x 7 / 10) = 210. A footprint
    // larger than the site gives a negative value, which the next check turns into 10.
    std::int64_t u = ceilDiv((site - foot) * 7, 10);
    if (u < 5) u = 10;
    return u;
}

// Fills columns 5 to 8 of row r: one first fixture per 250 units of outdoor area and one second
// fixture per 100, both rounded up; u = 210 gives 1 and 3.
void writeOutdoor(GridData& g, int r, std::int64_t u) {
    put(g, 5, r, "2311 3.5mﾎﾟｰﾙ MF100w");
    putInt(g, 6, r, ceilDiv(u, 250));
    put(g, 7, r, "2412 庭園灯 FDL12w");
    putInt(g, 8, r, ceilDiv(u, 100));
}

// Blanks columns from..to inclusive in row r, so a floor without that fixture keeps no text from
// an earlier run.
void clearCols(GridData& g, int r, int from, int to) {
    for (int c = from; c <= to; ++c) put(g, c, r, "");
}

void clearTrunkRows(Project& p) {
    GridData& g = p.MutiMOGrid55;
    // Every row except row 0 is cleared; the row count itself is left unchanged.
    for (int r = 1; r < g.rowCount(); ++r) g.clearRow(r);
    // An empty list holds no edit: the next list is made whole.
    forgetFeeders(p.proposals);
    feedersEmptied(p);
}

// L is Et_ChoHen and S is Et_TanHen. JiRiSu is ceil(L / 27) capped at 9, DoBan is ceil(ceil(2(L +
// S) x 1.1) / 50), and the other fields are reset to fixed values. Example: L = 60 and S = 20 give
// JiRiSu 3 and DoBan ceil(176 / 50) = 4.
void lightningDefaults(Project& p) {
    TDenkiRec& d = p.DenkiRec;
    const std::int64_t L = textInt(p.outline.Et_ChoHen);
    const std::int64_t S = textInt(p.outline.Et_TanHen);
    std::int64_t rods = ceilDiv(L, 27);
    if (rods > 9) rods = 9;
    d.JiRiSu = static_cast<int>(rods);
    d.JPol = 2;
    d.JZai = 0;
    d.SokuSu = 0;
    d.SPol = 2;
    d.SZai = 0;
    d.MuNe = 0;
    d.DoBan = static_cast<int>(ceilDiv(ceilDiv((2LL * L + 2LL * S) * 11, 10), 50));
}

// The storey count sizes the per-floor grids at F + 1 rows, with row 0 left out of the floor rows.
int floorsTotal(const Project& p) {
    return textInt(p.outline.Et_Ukai) + textInt(p.outline.Et_Gkai);
}

}  // namespace

// ---- housing ------------------------------------------------------------------------------------

void SetDenkiJutaku(Project& p, UserInterface& ui) {
    const int F = floorsTotal(p);

    // Dwelling lighting.
    GridData& g51 = p.MutiMOGrid51;
    // The grid is cut to its header and one blank row; the setRowCount(row + 1) after the loop
    // then trims it to the rows actually written, which is only row 0 when there are no dwellings.
    g51.setRowCount(2);
    g51.clearRow(1);
    int row = 0;
    for (int k = 0; k < 10; ++k) {
        const std::int32_t count = q(p, SuryoYotoSu, k);
        // Types without dwellings get no row, so rows are numbered densely and row differs from k.
        if (count <= 0) continue;
        ++row;
        g51.clearRow(row);
        put(g51, 0, row, kJukoLabels[k]);
        putInt(g51, 1, row, count);
        // This is the average area per dwelling, rounded. count is at least 1 here, so the
        // division is always defined.
        const std::int64_t a = roundDiv(q(p, SuryoYotoMen, k), count);
        // Types 0 to 5 get the same five fixtures. Types 0 to 3 also get column 5 and a value of 4
        // in column 10 (3 for type 3), while types 4 and 5 get 0 and 2.
        if (k <= 5) {
            put(g51, 2, row, "1111 引掛ｼｰﾘﾝｸﾞ");
            put(g51, 3, row, "1211 引掛ｼｰﾘﾝｸﾞ");
            put(g51, 4, row, "1311 引掛ｼｰﾘﾝｸﾞ");
            put(g51, 8, row, "1611 直付");
            put(g51, 9, row, "1711 DL");
            if (k <= 3) {
                put(g51, 5, row, "1411 引掛ｼｰﾘﾝｸﾞ");
                put(g51, 6, row, "1");
                put(g51, 7, row, "1512 直付型");
                put(g51, 10, row, k == 3 ? "3" : "4");
            } else {
                put(g51, 6, row, "0");
                put(g51, 7, row, "1511 直付型");
                put(g51, 10, row, "2");
            }
        } else {
            put(g51, 5, row, k == 8 ? "1419 埋込ｺﾝﾌｫｰﾄ" : "1417 直付");
            // Types 6 to 9 get a count in column 6 that follows the average area a: one per 7 for
            // type 7, per 4.5 for type 8 and per 30 for type 9, all rounded up, and exactly one
            // for type 6. For example, a = 50 for type 8 gives ceil(500 / 45) = 12.
            std::int64_t n = 1;
            if (k == 7)
                n = ceilDiv(a, 7);
            else if (k == 8)
                n = ceilDiv(a * 10, 45);  // a / 4.5
            else if (k == 9)
                n = ceilDiv(a, 30);
            putInt(g51, 6, row, n);
            put(g51, 9, row, "1711 DL");
            put(g51, 10, row, "2");
        }
    }
    g51.setRowCount(row + 1);

    // Dwelling figures.
    GridData& g51b = p.MutiMOGrid51b;
    g51b.setRowCount(2);
    g51b.clearRow(1);
    row = 0;
    for (int k = 0; k < 10; ++k) {
        const std::int32_t count = q(p, SuryoYotoSu, k);
        if (count <= 0) continue;
        ++row;
        g51b.clearRow(row);
        // The row of kFigures is copied as text, and G51b_Sinya is blanked so that no earlier
        // value survives.
        const FigureRow& f = kFigures[k];
        put(g51b, G51b_Madori, row, kJukoLabels[k]);
        putInt(g51b, G51b_Kosu, row, count);
        put(g51b, G51b_Con, row, f.con);
        put(g51b, G51b_AcCon, row, f.acCon);
        put(g51b, G51b_TV, row, f.tv);
        put(g51b, G51b_TEL, row, f.tel);
        put(g51b, G51b_Amp, row, f.amp);
        put(g51b, G51b_Sinya, row, "");
    }
    g51b.setRowCount(row + 1);

    // Common and outdoor lighting per floor.
    GridData& g53 = p.MutiMOGrid53;
    g53.setRowCount(F + 1);
    g53.column(1).setCaption("玄関 ･ ﾎｰﾙ等 照明");
    g53.column(3).setCaption("外廊下等 照明;(法床面積除外部分)");
    TDenkiRec& d = p.DenkiRec;
    d.LightSK1.clear();
    d.LightSK2.clear();
    const GridData& g1 = p.MutiMOGrid1;
    const FloorCols& fc1 = floorCols(UseJutaku);
    const int basement = textInt(p.outline.Et_Gkai);
    for (int r = 1; r < g1.rowCount(); ++r) {
        // The common area is floored at 1, so every floor gets at least ceil(1 / 7) = 1 of the
        // first fixture; a common area of 50 gives 8.
        std::int64_t c = cellInt(g1, fc1.common, r);
        if (c < 1) c = 1;
        int area = 0;
        const int dwellings = GetFloorJuko(p, r, area);
        put(g53, 0, r, g1.cell(fc1.floor, r));
        put(g53, 1, r, "2111 ﾀﾞｳﾝﾗｲﾄ○1");
        putInt(g53, 2, r, ceilDiv(c, 7));
        put(g53, 3, r, "2212 直付ｶﾊﾞｰ防水型");
        // The second fixture count is the floor's dwelling count from GetFloorJuko plus 4.
        putInt(g53, 4, r, static_cast<std::int64_t>(dwellings) + 4);
        // Row basement + 1, the first floor above the basements, is the only row that gets outdoor
        // lighting; every other row has columns 5 to 8 blanked.
        if (r - basement == 1)
            writeOutdoor(g53, r, outdoorArea(p));
        else
            clearCols(g53, r, 5, 8);
        // Both names are reassigned with the same text on every row, so they stay empty only when
        // the floor grid has no data rows.
        d.LightSK1 = "2111 ﾀﾞｳﾝﾗｲﾄ○1";
        d.LightSK2 = "2212 直付ｶﾊﾞｰ防水型";
    }

    MakeDoryokuList(p, ui);
    CalcFukaYoryo(p, ui);
    clearTrunkRows(p);
    SetDefaultEntrance(p);
    lightningDefaults(p);
}

// ---- offices
// --------------------------------------------------------------------------------------

int CalcShomeiSu(const Project& p, std::string_view Fixture, int Col, int Row) {
    // Returns only the per-room count of the block result.
    return CalcShomeiBlock(p, p.MutiMOGrid52, Fixture, Col, Row).perRoom;
}

ShomeiResult CalcShomeiBlock(const Project& p, const GridData& g52, std::string_view Fixture,
                             int Col, int Row) {
    // The fixture columns of the three uses' blocks: 5, 11 and 17.
    if (Col != 5 && Col != 11 && Col != 17) return {};
    // Columns 5, 11 and 17 map to use index 0, 1 and 2. Lux is read one column to the left and the
    // desk flag two to the left, which matches the b + 3 and b + 2 columns that SetDenkiJimusho
    // writes.
    const int u = (Col - 5) / 6;
    const GridData& g2 = p.MutiMOGrid2;
    const FloorCols& fc = floorCols(UseJimusho);
    ShomeiInput in;
    in.fixture = Fixture;
    in.area = cellInt(g2, fc.area[u], Row);
    in.rooms = cellInt(g2, fc.count[u], Row);
    in.ceilingM = cellFloat(g2, fc.ceilingHeight, Row);
    in.lux = cellInt(g52, Col - 1, Row);
    // The flag is true only for a cell of exactly 1, which SetDenkiJimusho writes when the lux is
    // "800".
    in.desk = cellInt(g52, Col - 2, Row) == 1;
    return ShomeiSu(in);
}

int CountFloorKigu(const Project& p, int Row, int& TV, int& Sockets, int& Phones) {
    // Passes the project's stored TelCon; a caller can use the overload below to count with
    // another value.
    return CountFloorKigu(p, Row, p.DenkiRec.TelCon, TV, Sockets, Phones);
}

int CountFloorKigu(const Project& p, int Row, int telCon, int& TV, int& Sockets, int& Phones) {
    // The out-parameters are reset first, so they hold this row's totals only and the caller has
    // to accumulate them.
    TV = Sockets = Phones = 0;
    int result = 0;
    const GridData& g2 = p.MutiMOGrid2;
    const FloorCols& fc = floorCols(UseJimusho);
    for (int b = 0; b < 3; ++b) {
        const std::string& t = g2.cell(fc.type[b], Row);
        const std::int64_t n = cellInt(g2, fc.count[b], Row);
        const std::int64_t A = cellInt(g2, fc.area[b], Row);
        // This is the average room area of the block. With no rooms the whole area is used, and n
        // = 0 then adds nothing to any total.
        const std::int64_t a = n > 0 ? roundDiv(A, n) : A;
        result += static_cast<int>(n * GetFloorConSu(t, a));
        int s = 0, ph = 0;
        const int tv = GetKabeKigu(t, a, telCon, s, ph);
        TV += static_cast<int>(n * tv);
        Sockets += static_cast<int>(n * s);
        Phones += static_cast<int>(n * ph);
    }
    const std::int64_t e =
        static_cast<std::int64_t>(cellInt(g2, fc.common, Row)) + cellInt(g2, fc.plant, Row);
    const std::int64_t w = static_cast<std::int64_t>(cellInt(p.MutiMOGrid33, 2, Row)) +
                           cellInt(p.MutiMOGrid33, 3, Row);
    // Extra sockets, ceil(e / 15) + w + 10, are added when either sum is positive; e = 40 and w =
    // 2 add 3 + 2 + 10 = 15.
    if (e > 0 || w > 0) Sockets += static_cast<int>(ceilDiv(e, 15) + w + 10);
    return result;
}

void SetDenkiJimusho(Project& p, UserInterface& ui) {
    const int F = floorsTotal(p);
    TDenkiRec& d = p.DenkiRec;
    const GridData& g2 = p.MutiMOGrid2;
    const FloorCols& fc = floorCols(UseJimusho);

    // Office lighting by the lumen method.
    GridData& g52 = p.MutiMOGrid52;
    g52.setRowCount(F + 1);
    d.LightS1.clear();
    d.LightS2.clear();
    std::string lux, fixture;  // working values of the whole run
    for (int r = 1; r < g2.rowCount(); ++r) {
        put(g52, 0, r, g2.cell(fc.floor, r));
        for (int blk = 0; blk < 3; ++blk) {
            // The three blocks take six columns each, starting at 1, 7 and 13: type, count, desk
            // flag, lux, fixture and fixture total.
            const int b = 1 + 6 * blk;
            const std::string& t = g2.cell(fc.type[blk], r);
            const std::int64_t n = cellInt(g2, fc.count[blk], r);
            const std::int64_t A = cellInt(g2, fc.area[blk], r);
            // A block is filled only when it has a type, a positive room count and a positive
            // area; otherwise all six columns are blanked.
            if (!t.empty() && n > 0 && A > 0) {
                GetShodo(t, lux);
                GetShomeiKigu(t, fixture);
                put(g52, b, r, t);
                put(g52, b + 1, r, g2.cell(fc.count[blk], r));
                put(g52, b + 2, r, lux == "800" ? "1" : "0");
                put(g52, b + 3, r, lux);
                put(g52, b + 4, r, fixture);
                // CalcShomeiSu reads the lux and the desk flag back from g52, so both must be
                // written before this call; its per-room result is multiplied by the room count n.
                putInt(g52, b + 5, r,
                       static_cast<std::int64_t>(CalcShomeiSu(p, fixture, b + 4, r)) * n);
                // Only blocks 0 and 1 set the record, and the last floor with a filled block wins.
                if (blk == 0) d.LightS1 = fixture;
                if (blk == 1) d.LightS2 = fixture;
            } else {
                clearCols(g52, r, b, b + 5);
            }
        }
    }

    // Common, machine-room and outdoor lighting.
    GridData& g53 = p.MutiMOGrid53;
    g53.setRowCount(F + 1);
    g53.column(1).setCaption("廊下･ELVﾎｰﾙ･ﾄｲﾚ等");
    g53.column(3).setCaption("機械室･倉庫･他");
    d.LightSK1.clear();
    d.LightSK2.clear();
    const int basement = textInt(p.outline.Et_Gkai);
    for (int r = 1; r < g2.rowCount(); ++r) {
        std::int64_t c = cellInt(g2, fc.common, r);
        if (c < 1) c = 1;
        const std::int64_t v =
            static_cast<std::int64_t>(cellInt(g2, fc.plant, r)) + cellInt(g2, fc.outside, r);
        // Plant plus outside area is counted in steps of 10, rounded up; v = 35 gives 4 fixtures.
        const std::int64_t s = ceilDiv(v, 10);
        put(g53, 0, r, g2.cell(fc.floor, r));
        put(g53, 1, r, "2113 ﾀﾞｳﾝﾗｲﾄ□1");
        putInt(g53, 2, r, ceilDiv(c, 7));
        d.LightSK1 = "2113 ﾀﾞｳﾝﾗｲﾄ□1";
        // The first above-ground row always gets the second fixture and the outdoor lighting.
        // Other rows get the second fixture only when v is at least 21, and otherwise columns 3
        // and 4 are blanked.
        if (r - basement == 1) {
            put(g53, 3, r, "2012 V型 Hf32w-2");
            putInt(g53, 4, r, s);
            d.LightSK2 = "2012 V型 Hf32w-2";
            writeOutdoor(g53, r, outdoorArea(p));
        } else {
            if (v >= 21) {
                put(g53, 3, r, "2012 V型 Hf32w-2");
                putInt(g53, 4, r, s);
                d.LightSK2 = "2012 V型 Hf32w-2";
            } else {
                clearCols(g53, r, 3, 4);
            }
            clearCols(g53, r, 5, 8);
        }
    }

    MakeDoryokuList(p, ui);
    CalcFukaYoryo(p, ui);
    clearTrunkRows(p);
    SetDefaultEntrance(p);

    // Outlets of the building and the floor area per outlet.
    std::int64_t R1 = 0, R2 = 0, R3 = 0, R4 = 0;
    for (int r = 1; r < g2.rowCount(); ++r) {
        int tv = 0, sockets = 0, phones = 0;
        R1 += CountFloorKigu(p, r, tv, sockets, phones);
        R2 += tv;
        R3 += sockets;
        R4 += phones;
    }
    const std::int64_t A = leadingScaled(p.outline.Et_HoMen, 2);  // hundredths of a m2
    // An outlet total of 0 has no area per outlet: 0 is written.
    auto per = [A](std::int64_t total) {
        // A in hundredths divided by total x 100 gives the whole area per outlet, rounded. For
        // example, A = 123456 and a total of 50 give roundDiv(123456, 5000) = 25.
        return total > 0 ? static_cast<int>(roundDiv(A, total * 100)) : 0;
    };
    // R1 and its area per outlet go into all six paired fields alike.
    d.TELsu1 = d.TELsu2 = d.CONsu1 = d.CONsu2 = d.LANsu1 = d.LANsu2 = static_cast<int>(R1);
    d.TsuP1 = d.TsuP2 = d.CsuP1 = d.CsuP2 = d.LsuP1 = d.LsuP2 = per(R1);
    d.TELsu0 = static_cast<int>(R4);
    d.TsuP0 = per(R4);
    d.CONsu0 = static_cast<int>(R3);
    d.CsuP0 = per(R3);
    d.TVsu = static_cast<int>(R2);
    d.TVsuP = per(R2);

    // lightningDefaults resets MuNe to 0, so MuNe is computed after that call from the total
    // column of the last floor row.
    lightningDefaults(p);
    std::int64_t top = g2.rowCount() > 1 ? cellInt(g2, fc.total, g2.rowCount() - 1) : 0;
    if (top < 0) top = 0;
    // MuNe is ceil(3 x sqrt(2 x top)), so top = 50 gives 30. A negative total is held to 0 above,
    // which keeps the square root defined.
    d.MuNe = static_cast<int>(ceilInt(3.0L * std::sqrt(2.0L * static_cast<long double>(top))));
}

}  // namespace ravelo
