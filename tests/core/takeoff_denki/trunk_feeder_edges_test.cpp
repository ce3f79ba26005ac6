// The trunk feeder quantities at the edges of every band: the cable racks by the summed cable
// width (housing and offices), the service and power mains by current, the dwelling feeder groups
// by cable size, the cubicle distance, the office load column, the branch multiplier and the
// lead-in hand-holes by floor area.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/project.h"
#include "core/takeoff/denki_takeoff_a.h"

using namespace ravelo;

namespace {

using Sizes = std::vector<int>;

// Rack widths per cable size: 14 51, 22 54, 38 58, 60 63, 100 71, 150 77, 200 85, 250 90, 325 96.
// Each case names n feeders of 325 mm2 and the other sizes that bring the sum to the edge.
struct WidthCase {
    int width;
    int n325;
    Sizes others;
};
const WidthCase kWidths[] = {
    {300, 1, {14, 60, 250}},      // 96 + 51 + 63 + 90
    {301, 1, {14, 150, 150}},     // 96 + 51 + 77 + 77
    {500, 3, {14, 100, 250}},     // 288 + 51 + 71 + 90
    {501, 3, {14, 150, 200}},     // 288 + 51 + 77 + 85
    {800, 6, {22, 200, 200}},     // 576 + 54 + 85 + 85
    {801, 6, {38, 150, 250}},     // 576 + 58 + 77 + 90
    {1000, 8, {100, 100, 250}},   // 768 + 71 + 71 + 90
    {1001, 8, {38, 200, 250}},    // 768 + 58 + 85 + 90
    {1600, 15, {14, 14, 38}},     // 1440 + 51 + 51 + 58
    {1601, 14, {150, 250, 250}},  // 1344 + 77 + 90 + 90
    {2000, 19, {14, 22, 100}},    // 1824 + 51 + 54 + 71
    {2001, 19, {14, 60, 60}},     // 1824 + 51 + 63 + 63
};

Sizes sizesOf(const WidthCase& w) {
    Sizes s(w.n325, 325);
    s.insert(s.end(), w.others.begin(), w.others.end());
    return s;
}

// A nine-storey building 34 m long with 26 m eaves, six dwellings of 70 m2 (DwLen 9).
Project building() {
    Project p;
    p.outline.Et_ChoHen = "34";
    p.outline.Et_noki = "26";
    p.outline.Et_Gkai = "0";
    p.outline.Et_Ukai = "9";
    p.outline.Label_ko = "6";
    p.SuryoTbl[SuryoYotoMen][2] = 420;
    p.MutiMOGrid54.setRowCount(11);
    p.MutiMOGrid55.setRowCount(1);
    return p;
}

// Appends a feeder row: name, panels or load, frame, size, length and branches.
void feeder(Project& p, const std::string& name, int load, const char* frame, int size, int len,
            int branches = 1) {
    GridData& g = p.MutiMOGrid55;
    const int r = g.rowCount();
    g.setRowCount(r + 1);
    g.setRow(r, {std::to_string(r), "1F", name, std::to_string(load), "0", "0", frame,
                 std::to_string(size), std::to_string(len), "", std::to_string(branches)});
}

std::vector<int> cells(const Project& p, int row, int first, int last) {
    std::vector<int> out;
    for (int c = first; c <= last; ++c) out.push_back(p.SuryoTbl[row][c]);
    return out;
}

}  // namespace

// Housing racks [39,17..20] are set from Lr = 34: Ceil(0.4 Lr) = 14, Round(0.6 Lr) = 20,
// Ceil(0.25 Lr) = 9, Round(0.25 Lr) = Round(8.5) = 8, Round(0.5 Lr) = 17, 3 Round(13.6) = 42,
// 3 Round(20.4) = 60.
TEST(TrunkFeederEdges, HousingRacksByWidth) {
    const std::vector<int> racks[] = {
        {34, 0, 0, 0},   {14, 20, 0, 0},  {14, 20, 0, 0},  {9, 8, 17, 0},
        {9, 8, 17, 0},   {0, 9, 8, 17},   {0, 9, 8, 17},   {18, 16, 34, 0},
        {18, 16, 34, 0}, {0, 18, 16, 34}, {0, 18, 16, 34}, {0, 0, 42, 60},
    };
    for (int i = 0; i < 12; ++i) {
        Project p = building();
        for (int size : sizesOf(kWidths[i])) feeder(p, "L1", 1, "", size, 10);
        CalcKansenSu(p);
        EXPECT_EQ(cells(p, 39, 17, 20), racks[i]) << "W = " << kWidths[i].width;
    }
}

// Offices: hz = Ceil(0.5 x 34 + 5) = 22, vt = Ceil(1.1 x 26) = 29; nine floors with an outdoor
// cubicle: kind 1 gives 9, kind 2 gives 5 with A = B = 2, kind 3 gives 3 with A = B = 3.
// 501-800: 22 + Ceil(14.5) = 37 and 15; 801-1000: Ceil(9.57) = 10 each, 22 + 10 = 32;
// 1001-1600: 44 + 29 + 15 = 88 on 2 x 5 + 4 = 14 supports; 1601-2000: 44 + 29 + Ceil(7.25) = 81,
// 8, 2 x 5 + 2 = 12 and B = 2; over 2000: 66 + Ceil(43.5) = 110, 44, 3 x 5 = 15, 3 x 4 = 12.
TEST(TrunkFeederEdges, OfficeRacksByWidth) {
    struct Expect {
        std::vector<int> racks, supports;
    } expect[] = {
        {{51, 0, 0, 0}, {9, 0, 0}},   {{0, 51, 0, 0}, {9, 0, 0}},  {{0, 51, 0, 0}, {9, 0, 0}},
        {{0, 15, 37, 0}, {4, 5, 0}},  {{0, 15, 37, 0}, {4, 5, 0}}, {{0, 10, 10, 32}, {3, 3, 3}},
        {{0, 10, 10, 32}, {3, 3, 3}}, {{0, 0, 88, 0}, {0, 14, 0}}, {{0, 0, 88, 0}, {0, 14, 0}},
        {{0, 8, 0, 81}, {2, 0, 12}},  {{0, 8, 0, 81}, {2, 0, 12}}, {{0, 0, 44, 110}, {0, 15, 12}},
    };
    for (int i = 0; i < 12; ++i) {
        Project p = building();
        for (int size : sizesOf(kWidths[i])) feeder(p, "L1", 5, "", size, 10);
        CalcKansenSuJim(p);
        EXPECT_EQ(cells(p, 39, 17, 20), expect[i].racks) << "W = " << kWidths[i].width;
        EXPECT_EQ(cells(p, 40, 15, 17), expect[i].supports) << "W = " << kWidths[i].width;
    }
}

// The service main by current over Len 10 (Lc = 11) with Extra 5: the normal cable cell of the
// band's size gets 11, its termination cell 5. Above the top, n = Ceil(Amp / top) parallel 250 mm2
// runs and Ceil(n / 3) hand-holes, which is also the result.
TEST(TrunkFeederEdges, ServiceMainByCurrent) {
    struct Case {
        int zen, amp;
        int cable, term;  // cells of row 38 and 39; -1 for none
        int runs;         // parallel runs above the top band
    } cases[] = {
        {0, 3, -1, -1, 0},    {0, 4, 10, 14, 0},    {0, 79, 10, 14, 0},   {0, 80, 11, 14, 0},
        {0, 110, 11, 14, 0},  {0, 111, 12, 14, 0},  {0, 150, 12, 14, 0},  {0, 151, 13, 15, 0},
        {0, 270, 13, 15, 0},  {0, 271, 14, 15, 0},  {0, 430, 14, 15, 0},  {0, 431, 17, 16, 0},
        {0, 1000, 17, 16, 0}, {0, 1001, 17, 16, 2}, {0, 3000, 17, 16, 3}, {0, 3001, 17, 16, 4},
        {1, 3, -1, -1, 0},    {1, 4, 10, 14, 0},    {1, 80, 10, 14, 0},   {1, 81, 11, 14, 0},
        {1, 110, 11, 14, 0},  {1, 111, 12, 14, 0},  {1, 165, 12, 14, 0},  {1, 166, 13, 15, 0},
        {1, 280, 13, 15, 0},  {1, 281, 14, 15, 0},  {1, 530, 14, 15, 0},  {1, 531, 17, 16, 0},
        {1, 1100, 17, 16, 0}, {1, 1101, 17, 16, 2},
    };
    for (const Case& c : cases) {
        Project p;
        p.ZenDenka = c.zen;
        const int n = c.runs == 0 ? 1 : c.runs;
        const int holes = c.runs == 0 ? 0 : (c.runs + 2) / 3;
        EXPECT_EQ(SelKansenAmp(p, c.amp, 5, 10), holes) << c.amp;
        for (int col = 0; col < SuryoCols; ++col) {
            EXPECT_EQ(p.SuryoTbl[38][col], col == c.cable ? 11 * n : 0) << c.amp << " " << col;
            EXPECT_EQ(p.SuryoTbl[39][col], col == c.term ? 5 * n : 0) << c.amp << " " << col;
        }
        EXPECT_EQ(p.SuryoTbl[40][11], holes) << c.amp;
    }
}

// The power main by current, the same way; above 500 A n = Ceil(Amp / 500) runs of 250 mm2. With
// a fire pump (kind 4) the cable goes to the fire-resistant row.
TEST(TrunkFeederEdges, PowerMainByCurrent) {
    struct Case {
        int amp, kind;
        int row, cable, term, runs;
    } cases[] = {
        {3, 3, 38, -1, -1, 1},   {4, 3, 38, 10, 14, 1},   {79, 3, 38, 10, 14, 1},
        {80, 3, 38, 11, 14, 1},  {105, 3, 38, 11, 14, 1}, {106, 3, 38, 12, 14, 1},
        {145, 3, 38, 12, 14, 1}, {146, 3, 38, 13, 15, 1}, {195, 3, 38, 13, 15, 1},
        {196, 3, 38, 14, 15, 1}, {265, 3, 38, 14, 15, 1}, {266, 3, 38, 15, 16, 1},
        {355, 3, 38, 15, 16, 1}, {356, 3, 38, 16, 16, 1}, {415, 3, 38, 16, 16, 1},
        {416, 3, 38, 17, 16, 1}, {500, 3, 38, 17, 16, 1}, {501, 3, 38, 17, 16, 2},
        {501, 4, 27, 17, 16, 2}, {146, 4, 27, 13, 15, 1},
    };
    for (const Case& c : cases) {
        Project p;
        EXPECT_EQ(SelDoryokuAmp(p, c.amp, 5, 10, c.kind), 0);
        for (int col = 0; col < SuryoCols; ++col) {
            EXPECT_EQ(p.SuryoTbl[c.row][col], col == c.cable ? 11 * c.runs : 0)
                << c.amp << " kind " << c.kind << " " << col;
            EXPECT_EQ(p.SuryoTbl[39][col], col == c.term ? 5 * c.runs : 0) << c.amp << " " << col;
        }
    }
}

// A dwelling feeder of 2 panels with DwLen 9: the dwelling items go to the group of its size;
// 60 mm2 is the last size of the first group, 100 the middle one, 150 the first of the last.
// [39,1..3] panels, [40,4..5] (D - 3) x P = 12.
TEST(TrunkFeederEdges, DwellingFeederGroupsBySize) {
    struct Case {
        int size;
        std::vector<int> boxes, fittings;
    } cases[] = {
        {38, {2, 0, 0}, {12, 0}},  {60, {2, 0, 0}, {12, 0}},  {100, {0, 2, 0}, {12, 0}},
        {150, {0, 0, 2}, {0, 12}}, {325, {0, 0, 2}, {0, 12}},
    };
    for (const Case& c : cases) {
        Project p = building();
        feeder(p, "L1", 2, "", c.size, 20);
        CalcKansenSu(p);
        EXPECT_EQ(cells(p, 39, 1, 3), c.boxes) << c.size;
        EXPECT_EQ(cells(p, 40, 4, 5), c.fittings) << c.size;
    }
}

// The cubicle distance counts from 4 m, for housing on the feeder terminations and the service
// main, and for offices on the terminations. One lift feeder of 14 mm2; housing entrance kind 0.
TEST(TrunkFeederEdges, CubicleDistanceFromFourMetres) {
    struct Case {
        bool visible;
        int qbm;
        int extra;  // termination [39,14] per feeder
    } cases[] = {{true, 3, 0}, {true, 4, 4}, {false, 4, 0}};
    for (const Case& c : cases) {
        Project h = building();
        h.DenkiRec.QBmVis = c.visible;
        h.DenkiRec.QBm = c.qbm;
        feeder(h, "ELV", 0, "", 14, 12);
        CalcKansenSu(h);
        EXPECT_EQ(h.SuryoTbl[39][14], c.extra) << c.qbm;
        EXPECT_EQ(h.SuryoTbl[40][8], c.extra > 0 ? 1 : 0) << c.qbm;
        EXPECT_EQ(h.SuryoTbl[40][10], c.extra) << c.qbm;

        Project o = building();
        o.DenkiRec.QBmVis = c.visible;
        o.DenkiRec.QBm = c.qbm;
        feeder(o, "L1", 5, "", 14, 12);
        CalcKansenSuJim(o);
        EXPECT_EQ(o.SuryoTbl[39][14], c.extra) << "office " << c.qbm;
    }
}

// Offices take a feeder row from a load of 1 kW; grid row 1 doubles its breakers. Sizes from
// 150 mm2 multiply the cable by the branches, 100 mm2 does not, for lighting and power feeders.
TEST(TrunkFeederEdges, OfficeLoadAndBranchEdges) {
    for (int load : {0, 1}) {
        Project p = building();
        feeder(p, "L1", load, "100AF", 14, 10);
        CalcKansenSuJim(p);
        EXPECT_EQ(p.SuryoTbl[38][0], 2 * load) << load;
        EXPECT_EQ(p.SuryoTbl[38][10], 10 * load) << load;
    }
    struct Case {
        const char* name;
        int size, cell, len;
    } cases[] = {
        {"L1", 100, 14, 10}, {"L1", 150, 15, 20}, {"空調", 100, 14, 10}, {"空調", 150, 15, 20}};
    for (const Case& c : cases) {
        Project p = building();
        feeder(p, "x", 0, "", 14, 10);  // the tested feeder sits on row 2
        feeder(p, c.name, 5, "", c.size, 10, 2);
        CalcKansenSuJim(p);
        EXPECT_EQ(p.SuryoTbl[38][c.cell], c.len) << c.name << " " << c.size;
    }
}

// The office lead-in of an outdoor cubicle takes Ceil(F / 6) hand-holes above 6800 m2; nine
// floors give 2.
TEST(TrunkFeederEdges, OfficeLeadInHandHolesByArea) {
    const std::pair<const char*, int> cases[] = {{"6800", 1}, {"6801", 2}};
    for (auto [area, holes] : cases) {
        Project p = building();
        p.outline.Et_HoMen = area;
        p.DenkiRec.QBUmu = 1;
        p.DenkiRec.QBBasyo = 0;
        p.DenkiRec.QBm = 12;
        CalcKansenSuJim(p);
        EXPECT_EQ(p.SuryoTbl[40][8], holes) << area;
        EXPECT_EQ(p.SuryoTbl[40][11], holes) << area;
    }
}

// Without a substation the power main goes to the fire-resistant row when the fire pump's load is
// above 0.1 kW. DouKW 10: Ip = Ceil(10000 / 1.732 / 200 / 0.6) = Ceil(48.11) = 49 A, 14 mm2 over
// Lm = 10 m, Ceil(1.1 x 10) = 11.
TEST(TrunkFeederEdges, PowerMainRowByFirePumpLoad) {
    struct Case {
        const char* pumpKw;
        int normal, fire;
    } cases[] = {{"", 11, 0}, {"0.1", 11, 0}, {"0.2", 0, 11}, {"1", 0, 11}};
    for (const Case& c : cases) {
        Project p = building();
        p.DenkiRec.DouKW = 10;
        p.MutiMOGrid54.setCell(G54_KWKei, 4, c.pumpKw);
        CalcKansenSu(p);
        EXPECT_EQ(p.SuryoTbl[38][10], c.normal) << c.pumpKw;
        EXPECT_EQ(p.SuryoTbl[27][10], c.fire) << c.pumpKw;
    }
}

// The power main's size follows its current Ip = Ceil(DouKW x 1000 / 1.732 / 200 / 0.6), a
// division that never comes out even: 16 kW is Ceil(76.98) = 77 A (14 mm2, up to 79 A), 17 kW
// Ceil(81.79) = 82 A (22 mm2, up to 105 A) and 22 kW Ceil(105.85) = 106 A, past 105 A, so 38 mm2;
// each over Lm = 10 m, Ceil(1.1 x 10) = 11.
TEST(TrunkFeederEdges, PowerMainSizeByItsCurrentRoundedUp) {
    struct Case {
        int kw;
        int cell;  // [38, cell]: 10 for 14 mm2, 11 for 22 mm2, 12 for 38 mm2
    } cases[] = {{16, 10}, {17, 11}, {22, 12}};
    for (const Case& c : cases) {
        Project p = building();
        p.DenkiRec.DouKW = c.kw;
        CalcKansenSu(p);
        for (int cell = 10; cell <= 12; ++cell)
            EXPECT_EQ(p.SuryoTbl[38][cell], cell == c.cell ? 11 : 0)
                << c.kw << " kW, cell " << cell;
    }
}

// Offices without a substation and with a pole entrance take the buried length as the feeders'
// extra from 5 m.
TEST(TrunkFeederEdges, OfficeExtraFromTheBuriedLength) {
    const std::pair<int, int> cases[] = {{4, 0}, {5, 5}};
    for (auto [buried, extra] : cases) {
        Project p = building();
        p.DenkiRec.HikiHou2 = 1;
        p.DenkiRec.MaiLen2 = buried;
        feeder(p, "L1", 5, "", 14, 12);
        CalcKansenSuJim(p);
        EXPECT_EQ(p.SuryoTbl[39][14], extra) << buried;
    }
}

// A feeder of 1 m counts its cable and terminations, one of 0 m only its breakers: housing common
// and lift feeders, office lighting and air-conditioning feeders, 38 mm2, 5 m of cubicle distance.
TEST(TrunkFeederEdges, FeederLengthFromOneMetre) {
    struct Case {
        bool office;
        const char* name;
        int len;
        int cable, term, fireExtra;  // [38,12], [39,14], [39,11]
    } cases[] = {
        {false, "L共用", 0, 0, 0, 0}, {false, "L共用", 1, 1, 5, 0}, {false, "ELV", 0, 0, 0, 0},
        {false, "ELV", 1, 1, 5, 0},   {true, "L1", 0, 0, 0, 0},     {true, "L1", 1, 1, 5, 0},
        {true, "空調", 0, 0, 0, 0},   {true, "空調", 1, 1, 5, 1},
    };
    for (const Case& c : cases) {
        Project p = building();
        p.DenkiRec.QBmVis = true;
        p.DenkiRec.QBm = 5;
        feeder(p, c.name, 5, "", 38, c.len);
        if (c.office)
            CalcKansenSuJim(p);
        else
            CalcKansenSu(p);
        const std::string what = std::string(c.name) + " " + std::to_string(c.len) + " m";
        EXPECT_EQ(p.SuryoTbl[38][12], c.cable) << what;
        EXPECT_EQ(p.SuryoTbl[39][14], c.term) << what;
        EXPECT_EQ(p.SuryoTbl[39][11], c.fireExtra) << what;
    }
}

// Housing feeders run into each dwelling as far as its area gives: a block without dwellings (its
// floors all shops and rooms) takes off its feeders as dwellings of no area would, Ceil(0.5 x
// sqrt(0) + 3) = 3 m.
TEST(TrunkFeederEdges, HousingWithoutDwellingsRunsAsDwellingsOfNoArea) {
    Project none = building();
    none.outline.Label_ko = "0";
    CalcKansenSu(none);
    Project tiny = building();
    std::int64_t areaSum = 0;
    for (int c = 0; c <= 5; ++c) areaSum += tiny.SuryoTbl[SuryoYotoMen][c];
    // So many dwellings that one has Round(area / dwellings) = 0 m2.
    tiny.outline.Label_ko = std::to_string(3 * areaSum + 1);
    CalcKansenSu(tiny);
    EXPECT_EQ(none.SuryoTbl, tiny.SuryoTbl);
}
