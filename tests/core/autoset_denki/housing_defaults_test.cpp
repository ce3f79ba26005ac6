// The electrical defaults of housing, case by case over the dwelling and room types, the bands of
// the rooms' fixture counts, the outdoor lighting of the ground floor, the lightning protection,
// and the service entrance's load bands. Every expected figure is worked out from the rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/autoset/electrical.h"
#include "core/model/floor_columns.h"
#include "core/model/project.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;

namespace {

struct HousingDefaults : ::testing::Test {
    Project p;
    RecordingUserInterface ui;
    void SetUp() override {
        p.outline.CmB_yoto = UseJutaku;
        p.outline.Et_HoMen = "1000";
        p.outline.Et_Ukai = "1";
        p.outline.Et_Gkai = "0";
        p.outline.Et_sikiMen = "0";
        p.outline.Et_TanHen = "0";
        p.outline.Et_ChoHen = "0";
        p.outline.CmB_ELV = 0;
        p.outline.Et_EVsu = "0";
        p.outline.Et_PKsu = "0";
        p.MutiMOGrid1.setRowCount(1);
        p.MutiMOGrid51b.setRowCount(1);
    }
    void types(const std::vector<std::pair<int, int>>& countAndArea) {
        for (int k = 0; k < 10; ++k) {
            p.SuryoTbl[SuryoYotoSu][k] = countAndArea[k].first;
            p.SuryoTbl[SuryoYotoMen][k] = countAndArea[k].second;
        }
    }
};

// One row per type with a count, in the order 5LDK .. 店舗; a type without dwellings has no row.
TEST_F(HousingDefaults, EveryDwellingAndRoomTypeGetsItsFixturesAndFigures) {
    // 4LDK and 事務所 have no count and so no row.
    types({{2, 190},
           {0, 0},
           {3, 210},
           {4, 220},
           {5, 200},
           {6, 150},
           {1, 20},
           {1, 20},
           {0, 0},
           {1, 20}});
    SetDenkiJutaku(p, ui);
    struct Row {
        const char* label;
        const char* count;
        const char *living, *dining, *western, *other, *otherUnits, *kitchen, *entrance, *hall,
            *hallUnits;
        const char *con, *ac, *tv, *tel, *amp;
    };
    const char* const L = "1111 引掛ｼｰﾘﾝｸﾞ";
    const char* const D = "1211 引掛ｼｰﾘﾝｸﾞ";
    const char* const Y = "1311 引掛ｼｰﾘﾝｸﾞ";
    const char* const J = "1411 引掛ｼｰﾘﾝｸﾞ";
    const Row rows[] = {
        {"5LDK住戸", "2", L, D, Y, J, "1", "1512 直付型", "1611 直付", "1711 DL", "4", "2", "6",
         "6", "6", "60A"},
        {"3LDK住戸", "3", L, D, Y, J, "1", "1512 直付型", "1611 直付", "1711 DL", "4", "2", "4",
         "4", "4", "60A"},
        {"2LDK住戸", "4", L, D, Y, J, "1", "1512 直付型", "1611 直付", "1711 DL", "3", "2", "3",
         "3", "3", "50A"},
        {"1LDK住戸", "5", L, D, Y, "", "0", "1511 直付型", "1611 直付", "1711 DL", "2", "2", "2",
         "2", "2", "40A"},
        {"1K住戸", "6", L, D, Y, "", "0", "1511 直付型", "1611 直付", "1711 DL", "2", "2", "1", "1",
         "1", "40A"},
        {"管理室", "1", "", "", "", "1417 直付", "1", "", "", "1711 DL", "2", "3", "1", "1", "1",
         "30A"},
        // 20 m2: Ceil(20 / 7) = 3 fixtures.
        {"集会室", "1", "", "", "", "1417 直付", "3", "", "", "1711 DL", "2", "3", "1", "1", "0",
         "60A"},
        // 20 m2: Ceil(20 / 30) = 1 fixture.
        {"店舗", "1", "", "", "", "1417 直付", "1", "", "", "1711 DL", "2", "3", "1", "1", "1",
         "60A"},
    };
    const GridData& g51 = p.MutiMOGrid51;
    const GridData& g51b = p.MutiMOGrid51b;
    ASSERT_EQ(g51.rowCount(), 9);
    ASSERT_EQ(g51b.rowCount(), 9);
    for (int i = 0; i < 8; ++i) {
        const Row& e = rows[i];
        const int r = i + 1;
        SCOPED_TRACE(e.label);
        const char* lighting[11] = {e.label,    e.count, e.living,     e.dining,
                                    e.western,  e.other, e.otherUnits, e.kitchen,
                                    e.entrance, e.hall,  e.hallUnits};
        for (int c = 0; c <= 10; ++c) EXPECT_EQ(g51.cell(c, r), lighting[c]) << "column " << c;
        EXPECT_EQ(g51b.cell(G51b_Madori, r), e.label);
        EXPECT_EQ(g51b.cell(G51b_Kosu, r), e.count);
        EXPECT_EQ(g51b.cell(G51b_Con, r), e.con);
        EXPECT_EQ(g51b.cell(G51b_AcCon, r), e.ac);
        EXPECT_EQ(g51b.cell(G51b_TV, r), e.tv);
        EXPECT_EQ(g51b.cell(G51b_TEL, r), e.tel);
        EXPECT_EQ(g51b.cell(G51b_Amp, r), e.amp);
        EXPECT_EQ(g51b.cell(G51b_Sinya, r), "");
    }
}

// The fixtures per room of the meeting room (one per 7 m2), the office (one per 4.5 m2) and the
// shop (one per 30 m2), each at the edges of its bands. The room area is the type's area over its
// count, rounded half to even before the division.
TEST_F(HousingDefaults, RoomFixtureCountsAtTheirBandEdges) {
    struct Case {
        int kind, count, area;
        const char* fixture;
        const char* units;
    };
    const Case cases[] = {
        {7, 1, 7, "1417 直付", "1"},        {7, 1, 8, "1417 直付", "2"},
        {7, 2, 28, "1417 直付", "2"},  // a = 14
        {7, 2, 29, "1417 直付", "2"},  // a = Round(14.5) = 14, not 15
        {7, 2, 30, "1417 直付", "3"},  // a = 15
        {8, 1, 4, "1419 埋込ｺﾝﾌｫｰﾄ", "1"},  {8, 1, 5, "1419 埋込ｺﾝﾌｫｰﾄ", "2"},
        {8, 1, 9, "1419 埋込ｺﾝﾌｫｰﾄ", "2"},  {8, 1, 10, "1419 埋込ｺﾝﾌｫｰﾄ", "3"},
        {8, 2, 45, "1419 埋込ｺﾝﾌｫｰﾄ", "5"},  // a = Round(22.5) = 22: Ceil(4.89)
        {9, 1, 30, "1417 直付", "1"},       {9, 1, 31, "1417 直付", "2"},
        {9, 1, 60, "1417 直付", "2"},       {9, 1, 61, "1417 直付", "3"},
        {6, 3, 300, "1417 直付", "1"},  // the manager's room has one, whatever its area
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.count) + " " +
                     std::to_string(c.area));
        std::vector<std::pair<int, int>> t(10, {0, 0});
        t[c.kind] = {c.count, c.area};
        types(t);
        SetDenkiJutaku(p, ui);
        ASSERT_EQ(p.MutiMOGrid51.rowCount(), 2);
        EXPECT_EQ(p.MutiMOGrid51.cell(5, 1), c.fixture);
        EXPECT_EQ(p.MutiMOGrid51.cell(6, 1), c.units);
    }
}

// Common lighting per floor: downlights Ceil(c / 7) with c at least 1, wall lights dwellings + 4;
// the outdoor lights on the ground-floor row only, from u = Ceil(0.7 x uncovered site) (10 when
// below 5): poles Ceil(u / 250), garden lights Ceil(u / 100). Lightning: rods Ceil(L / 27) capped
// at 9, earth plates Ceil(Ceil(1.1 x perimeter) / 50).
TEST_F(HousingDefaults, CommonOutdoorAndLightningBands) {
    struct Case {
        int common, dwellings;
        int site, shortSide, longSide;
        const char *down, *wall, *poles, *garden;
        int rods, plates;
    };
    const Case cases[] = {
        // Site covered: u = 10. Perimeter 40: Ceil(44) = 44, one plate. L = 10: one rod.
        {0, 0, 100, 10, 10, "1", "4", "1", "1", 1, 1},
        {7, 3, 100, 10, 10, "1", "7", "1", "1", 1, 1},
        {8, 3, 100, 10, 10, "2", "7", "1", "1", 1, 1},
        // 142 m2 uncovered: u = Ceil(99.4) = 100; 143: Ceil(100.1) = 101.
        {1, 0, 242, 10, 10, "1", "4", "1", "1", 1, 1},
        {1, 0, 243, 10, 10, "1", "4", "1", "2", 1, 1},
        // 357 m2: u = Ceil(249.9) = 250; 358: Ceil(250.6) = 251.
        {1, 0, 457, 10, 10, "1", "4", "1", "3", 1, 1},
        {1, 0, 458, 10, 10, "1", "4", "2", "3", 1, 1},
        // L = 27 / 28: 1 / 2 rods; perimeter 2 x (20 + 2) = 44: Ceil(48.4) = 49, one plate;
        // 2 x (21 + 2) = 46: Ceil(50.6) = 51, two plates.
        {1, 0, 0, 1, 27, "1", "4", "1", "1", 1, 2},
        {1, 0, 0, 2, 20, "1", "4", "1", "1", 1, 1},
        {1, 0, 0, 2, 21, "1", "4", "1", "1", 1, 2},
        {1, 0, 0, 1, 28, "1", "4", "1", "1", 2, 2},
        // L = 243: 9 rods; 244: Ceil(9.04) = 10, capped at 9.
        {1, 0, 0, 1, 243, "1", "4", "1", "1", 9, 11},
        {1, 0, 0, 1, 244, "1", "4", "1", "1", 9, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.common) + " " + std::to_string(c.site) + " " +
                     std::to_string(c.longSide));
        p.outline.Et_sikiMen = std::to_string(c.site);
        p.outline.Et_TanHen = std::to_string(c.shortSide);
        p.outline.Et_ChoHen = std::to_string(c.longSide);
        // Two floors above a basement: the ground floor is the second row.
        p.outline.Et_Gkai = "1";
        p.outline.Et_Ukai = "2";
        GridData& g1 = p.MutiMOGrid1;
        g1.setRowCount(4);
        for (int r = 1; r <= 3; ++r) {
            g1.clearRow(r);
            g1.setCell(0, r, r == 1 ? "B1" : std::to_string(r - 1) + "F");
            g1.setCell(1, r, "3");
            g1.setCell(2, r, "3LDK住戸");
            g1.setCell(3, r, std::to_string(c.dwellings));
            g1.setCell(4, r, std::to_string(70 * c.dwellings));
            g1.setCell(11, r, std::to_string(c.common));
        }
        SetDenkiJutaku(p, ui);
        const GridData& g = p.MutiMOGrid53;
        ASSERT_EQ(g.rowCount(), 4);
        for (int r = 1; r <= 3; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(g.cell(0, r), g1.cell(0, r));
            EXPECT_EQ(g.cell(1, r), "2111 ﾀﾞｳﾝﾗｲﾄ○1");
            EXPECT_EQ(g.cell(2, r), c.down);
            EXPECT_EQ(g.cell(3, r), "2212 直付ｶﾊﾞｰ防水型");
            EXPECT_EQ(g.cell(4, r), c.wall);
            const bool ground = r == 2;
            EXPECT_EQ(g.cell(5, r), ground ? "2311 3.5mﾎﾟｰﾙ MF100w" : "");
            EXPECT_EQ(g.cell(6, r), ground ? c.poles : "");
            EXPECT_EQ(g.cell(7, r), ground ? "2412 庭園灯 FDL12w" : "");
            EXPECT_EQ(g.cell(8, r), ground ? c.garden : "");
        }
        EXPECT_EQ(p.DenkiRec.LightSK1, "2111 ﾀﾞｳﾝﾗｲﾄ○1");
        EXPECT_EQ(p.DenkiRec.LightSK2, "2212 直付ｶﾊﾞｰ防水型");
        EXPECT_EQ(p.DenkiRec.JiRiSu, c.rods);
        EXPECT_EQ(p.DenkiRec.DoBan, c.plates);
        EXPECT_EQ(p.DenkiRec.JPol, 2);
        EXPECT_EQ(p.DenkiRec.SPol, 2);
    }
}

// The service entrance by the dwellings' demand T = Round(midnight kW) + contracts (+ the building
// load for the page's rule), at the edges of its bands, and the offices' by the load and cubicle.
TEST_F(HousingDefaults, ServiceEntranceAtTheEdgesOfItsBands) {
    struct Case {
        bool office;
        bool withLoad;         // CalcDentoYoryo (building load K) or the defaults' rule
        int sixtyAmp;          // dwellings of "60A": 6 kVA each
        const char* midnight;  // kW of one extra dwelling without a contract
        int K, qbUmu;
        int hikiHou, maiLen;
    };
    // The water service pipe is 15 m: a buried length of Ceil(10.5) = 11 m.
    const Case cases[] = {
        {false, false, 15, "", 0, 0, 0, 0},      // T = 90
        {false, false, 15, "1", 0, 0, 1, 11},    // T = 91
        {false, false, 53, "2.5", 0, 0, 1, 11},  // T = 318 + Round(2.5) = 320
        {false, false, 53, "3", 0, 0, 3, 11},    // T = 321
        {false, false, 15, "", 0, 1, 0, 0},      // the defaults do not look at the cubicle
        {false, true, 15, "", 30, 0, 0, 0},      // T = 120
        {false, true, 15, "", 31, 0, 1, 11},     // T = 121
        {false, true, 15, "", 230, 0, 1, 11},    // T = 320
        {false, true, 15, "", 231, 0, 3, 11},    // T = 321
        {false, true, 0, "", 0, 1, 3, 11},       // a cubicle: power room in the building
        {true, true, 0, "", 49, 0, 0, 0},       {true, true, 0, "", 50, 0, 1, 11},
        {true, true, 0, "", 0, 1, 2, 11},       {true, false, 0, "", 49, 0, 0, 0},
        {true, false, 0, "", 50, 0, 1, 11},     {true, false, 0, "", 0, 1, 2, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.office) + std::to_string(c.withLoad) + " " +
                     std::to_string(c.sixtyAmp) + " " + c.midnight + " K " + std::to_string(c.K) +
                     " QB " + std::to_string(c.qbUmu));
        p.outline.CmB_yoto = c.office ? UseJimusho : UseJutaku;
        p.KyuhaiRec.HikiNaga = 15;
        GridData& g = p.MutiMOGrid51b;
        g.setRowCount(3);
        g.clearRow(1);
        g.clearRow(2);
        g.setCell(G51b_Madori, 1, "3LDK住戸");
        g.setCell(G51b_Kosu, 1, std::to_string(c.sixtyAmp));
        g.setCell(G51b_Amp, 1, "60A");
        g.setCell(G51b_Madori, 2, "3LDK住戸");
        g.setCell(G51b_Kosu, 2, "1");
        g.setCell(G51b_Sinya, 2, c.midnight);
        TDenkiRec& d = p.DenkiRec;
        d.KeiKW = c.K;
        d.QBUmu = c.qbUmu;
        d.HikiHou = d.HikiHou2 = 9;
        d.MaiLen = d.MaiLen2 = 99;
        if (c.withLoad)
            CalcDentoYoryo(p);
        else
            SetDefaultEntrance(p);
        EXPECT_EQ(c.office ? d.HikiHou2 : d.HikiHou, c.hikiHou);
        EXPECT_EQ(c.office ? d.MaiLen2 : d.MaiLen, c.maiLen);
        // The other use's fields are not touched.
        EXPECT_EQ(c.office ? d.HikiHou : d.HikiHou2, 9);
    }
}

// The load estimate installs the cubicle from 50 kW; the distance field of an outdoor cubicle is
// shown only when it stands outdoors on the ground. With an empty power list the power is the
// 4.5 W/m2 floor, raised to 5.5 W/m2: A = 4,650 m2 gives Round(23.25) + Round(25.575) = 49 kW,
// A = 4,700 m2 Round(23.5) + Round(25.85) = 24 + 26 = 50 kW.
TEST_F(HousingDefaults, CubicleFromFiftyKilowattsAndItsOutdoorDistanceField) {
    struct Case {
        const char* area;
        int place;
        int keiKW, qbUmu;
        bool qbVis, distanceShown;
    };
    const Case cases[] = {
        {"4650", 0, 49, 0, false, false},
        {"4700", 0, 50, 1, true, true},
        {"4700", 1, 50, 1, true, false},
        {"4700", 2, 50, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.area) + " place " + std::to_string(c.place));
        p.outline.Et_HoMen = c.area;
        TDenkiRec& d = p.DenkiRec;
        d.QBBasyo = c.place;
        d.QBmVis = d.QBmEna = !c.distanceShown;  // a stale state, replaced when the cubicle is in
        CalcFukaYoryo(p, ui);
        EXPECT_EQ(d.KeiKW, c.keiKW);
        EXPECT_EQ(d.QBUmu, c.qbUmu);
        EXPECT_EQ(d.QBVis, c.qbVis);
        if (c.qbUmu == 1) {
            EXPECT_EQ(d.QBmVis, c.distanceShown);
            EXPECT_EQ(d.QBmEna, c.distanceShown);
        }
    }
}

// The per-floor grids of step ⑤ have one row per floor under their caption row, also for a
// building of one storey: the top floor is never left out and the caption row stays a caption.
TEST_F(HousingDefaults, APerFloorGridHasEachFloorUnderItsCaptionRow) {
    struct Case {
        int use, above, below;
    };
    for (const Case c : {Case{UseJutaku, 1, 0}, Case{UseJutaku, 2, 1}, Case{UseJimusho, 1, 0},
                         Case{UseJimusho, 3, 1}}) {
        SCOPED_TRACE(std::to_string(c.use) + " " + std::to_string(c.above) + "F B" +
                     std::to_string(c.below));
        Project q;
        q.outline = p.outline;
        q.outline.CmB_yoto = c.use;
        q.outline.Et_Ukai = std::to_string(c.above);
        q.outline.Et_Gkai = std::to_string(c.below);
        // The grids hold more rows from a taller plan before: they are cut to this one.
        for (GridData* g : {&q.MutiMOGrid52, &q.MutiMOGrid53}) g->setRowCount(9);
        GridData& floors = c.use == UseJutaku ? q.MutiMOGrid1 : q.MutiMOGrid2;
        const FloorCols& fc = floorCols(c.use);
        const int F = c.above + c.below;
        floors.setRowCount(F + 1);
        std::vector<std::string> labels;
        for (int r = 1; r <= F; ++r) {
            labels.push_back(r <= c.below ? "B" + std::to_string(c.below - r + 1)
                                          : std::to_string(r - c.below) + "F");
            floors.setCell(fc.floor, r, labels.back());
            floors.setCell(fc.common, r, "20");
        }
        RecordingUserInterface u;
        if (c.use == UseJutaku)
            SetDenkiJutaku(q, u);
        else
            SetDenkiJimusho(q, u);
        std::vector<const GridData*> grids{&q.MutiMOGrid53};
        if (c.use == UseJimusho) grids.push_back(&q.MutiMOGrid52);
        for (const GridData* g : grids) {
            EXPECT_EQ(g->rowCount(), F + 1);
            EXPECT_EQ(g->fixedRows(), 1);
            for (int r = 1; r <= F; ++r) EXPECT_EQ(g->cell(0, r), labels[r - 1]) << r;
        }
    }
}

}  // namespace
