/*
 * Checks the electrical take-off routines against a Project built in memory. Each test types rows
 * into the floor grids, the dwelling-type grid MutiMOGrid51b or the quantity table SuryoTbl. It
 * then runs one routine (a floor reader, CalcKahoBan, CalcKahoBanJim, CalcDenkiSuryo,
 * CountJukoDenki, SumJukoDenki or CalcDenkiKaho) and compares SuryoTbl cells or project fields
 * with worked figures. The Takeoff fixture gives every test one row in each grid and outline
 * values of Et_ChoHen 34 and Et_Ukai 6. Its helpers grow a grid before writing past its count, so
 * a test types only the rows it needs.
 */
#include "core/rules/denki_takeoff.h"

#include <gtest/gtest.h>

#include "core/autoset/electrical.h"
#include "core/model/floor_readers.h"
#include "core/model/project.h"

using namespace ravelo;

namespace {

struct Takeoff : ::testing::Test {
    Project p;
    // Every grid the routines read starts with one row, and the outline fields are stored as the
    // text the user would type.
    void SetUp() override {
        p.outline.Et_ChoHen = "34";
        p.outline.Et_Gkai = "0";
        p.outline.Et_Ukai = "6";
        p.outline.Et_EVsu = "0";
        p.MutiMOGrid1.setRowCount(1);
        p.MutiMOGrid2.setRowCount(1);
        p.MutiMOGridKaho.setRowCount(1);
        p.MutiMOGrid51.setRowCount(1);
        p.MutiMOGrid51b.setRowCount(1);
        p.MutiMOGrid36.setRowCount(1);
        p.MutiMOGrid53.setRowCount(1);
    }
    // A reference into the quantity table, so a test can seed a cell before a run as well as read
    // it afterwards.
    int& Q(int r, int c) { return p.SuryoTbl[r][c]; }
    // Types one housing floor: the height text, a fixed dwelling kind, the dwelling count and the
    // area into MutiMOGrid1, and the panel count into MutiMOGridKaho's GKaho_Sogo column. Both
    // grids grow to row + 1 rows when shorter, so any row index can be typed.
    void housingFloor(int row, const char* h, int dwellings, int area, int panels) {
        if (p.MutiMOGrid1.rowCount() <= row) p.MutiMOGrid1.setRowCount(row + 1);
        if (p.MutiMOGridKaho.rowCount() <= row) p.MutiMOGridKaho.setRowCount(row + 1);
        p.MutiMOGrid1.setCell(1, row, h);
        p.MutiMOGrid1.setCell(2, row, "3LDK住戸");
        p.MutiMOGrid1.setCell(3, row, std::to_string(dwellings));
        p.MutiMOGrid1.setCell(4, row, std::to_string(area));
        p.MutiMOGridKaho.setCell(GKaho_Sogo, row, std::to_string(panels));
    }
    // Fills one dwelling-type row by its named columns; amp is the contract text as typed, such as
    // "40A" or a kVA text.
    void dwellingType(int row, const char* type, int units, int con, int ac, int tv, int tel,
                      const char* amp) {
        GridData& g = p.MutiMOGrid51b;
        if (g.rowCount() <= row) g.setRowCount(row + 1);
        g.setCell(G51b_Madori, row, type);
        g.setCell(G51b_Kosu, row, std::to_string(units));
        g.setCell(G51b_Con, row, std::to_string(con));
        g.setCell(G51b_AcCon, row, std::to_string(ac));
        g.setCell(G51b_TV, row, std::to_string(tv));
        g.setCell(G51b_TEL, row, std::to_string(tel));
        g.setCell(G51b_Amp, row, amp);
    }
};

}  // namespace

TEST_F(Takeoff, FloorReaders) {
    p.MutiMOGrid1.setRowCount(2);
    p.MutiMOGrid1.setRow(
        1, {"1F", "2.9", "3LDK住戸", "5", "366", "管理,集会 室", "2", "49", "", "3", ""});
    int area = -1;
    EXPECT_EQ(GetFloorJuko(p, 1, area), 5);
    EXPECT_EQ(area, 366);
    p.MutiMOGrid2.setRowCount(2);
    p.MutiMOGrid2.setRow(
        1, {"1F", "3.5", "2.6", "事務所A", "1", "273", "管理室", "1", "15", "", "", ""});
    struct Case {
        int kind, rooms, area;
    };
    // Kind 1 gives the first room (1 room, 273), -1 the second (1, 15) and 0 both summed (2 rooms,
    // 273 + 15 = 288). Kind 21 matches the second room's name. Kind 5 matches nothing, so it gives
    // 0 rooms and area 0.
    for (const Case c :
         {Case{1, 1, 273}, Case{-1, 1, 15}, Case{0, 2, 288}, Case{21, 1, 15}, Case{5, 0, 0}}) {
        EXPECT_EQ(GetFloorRoom(p, 1, c.kind, area), c.rooms) << c.kind;
        EXPECT_EQ(area, c.area) << c.kind;
    }
    p.MutiMOGrid2.setCell(16, 1, "385");
    EXPECT_EQ(GetFloorNinzu(p, 1, area), 51);
}

TEST_F(Takeoff, HousingFireAlarmFloor) {
    housingFloor(1, "2.9", 10, 700, 2);
    CalcKahoBan(p);
    // One floor of 10 dwellings with 2 panels; the dwelling count shows as 10 in column 6 and adds
    // 10 x 11 to column 10.
    EXPECT_EQ(Q(51, 9), 3);
    EXPECT_EQ(Q(51, 10), 105 + 10 * 11);
    EXPECT_EQ(Q(51, 15), 93 + 100);
    EXPECT_EQ(Q(51, 20), 3);
    EXPECT_EQ(Q(51, 6), 10);
    // Ground floor riser: 2 x Ceil(3.19) + 2 x Ceil(0.6 x 34 x 1.1); conduit Ceil(5.8) + 2 x
    // Ceil(20.4).
    EXPECT_EQ(Q(51, 11), 2 * 4 + 2 * 23);
    EXPECT_EQ(Q(51, 16), 6 + 2 * 21);
}

// Each case uses a fresh Project q rather than the fixture's p, with only MutiMOGrid1's row count
// set. With hydrants on, 5 panels split 3 and 2 over columns 1 and 2, and 2 panels all go to
// column 1. With hydrants off, all 5 go to column 2. Column 4 is 1 only when hydrants are on.
TEST_F(Takeoff, PanelSplitAndReceiver) {
    struct Case {
        int sogo;
        bool hydrants;
        int boxes;
        int c1, c2;
    };
    const Case cases[] = {{5, true, 3, 3, 2}, {2, true, 3, 2, 0}, {5, false, 3, 0, 5}};
    for (const auto& c : cases) {
        Project q;
        q.MutiMOGrid1.setRowCount(1);
        q.DenkiRec.SogoSu = c.sogo;
        q.KyuhaiRec.CkONai = c.hydrants;
        q.KyuhaiRec.XBox = c.boxes;
        q.DenkiRec.KahoJuki = 9;
        CalcKahoBan(q);
        EXPECT_EQ(q.SuryoTbl[51][1], c.c1);
        EXPECT_EQ(q.SuryoTbl[51][2], c.c2);
        EXPECT_EQ(q.SuryoTbl[51][0], 7521);
        EXPECT_EQ(q.SuryoTbl[51][4], c.hydrants ? 1 : 0);
    }
}

TEST_F(Takeoff, RiserBandsFromTheTop) {
    // Seven floors of height 3, with no dwellings or area and one panel each. Each row therefore
    // adds the same riser length, and the band a row falls in decides which column it lands in.
    for (int r = 1; r <= 7; ++r) housingFloor(r, "3", 0, 0, 1);
    p.outline.Et_Gkai = "9";  // no ground-floor extra within the rows
    CalcKahoBan(p);
    EXPECT_EQ(Q(51, 11), 5 * 4);  // rows 7..3
    EXPECT_EQ(Q(51, 12), 2 * 4);  // rows 2 and 1
    EXPECT_EQ(Q(51, 16), 5 * 3);
    EXPECT_EQ(Q(51, 17), 2 * 3);
}

TEST_F(Takeoff, OfficeFireAlarmFloor) {
    p.MutiMOGrid2.setRowCount(2);
    p.MutiMOGridKaho.setRowCount(2);
    p.MutiMOGridKaho.setCell(GKaho_Sogo, 1, "1");
    p.MutiMOGrid2.setRow(1, {"1F", "3.5", "2.6", "事務所A", "4", "480", "", "", "", "", "", "",
                             "100", "", "", "", "600"});
    p.outline.Et_ChoHen = "30";
    CalcKahoBanJim(p);
    // 480 m2 in 4 rooms is 120 m2 a room, and Ceil(120 / 60) = 2 detectors each, 8 in all, with
    // one more added for the expected 9.
    EXPECT_EQ(Q(51, 5), 8 + 1);
    EXPECT_EQ(Q(51, 7), 2);
    // Assigning a fresh Project drops the fixture's SetUp values, so the grid rows and outline
    // fields this case needs are set again.
    p = Project();
    p.MutiMOGrid2.setRowCount(2);
    p.MutiMOGridKaho.setRowCount(2);
    p.MutiMOGridKaho.setCell(GKaho_Sogo, 1, "1");
    p.MutiMOGrid2.setRow(
        1, {"1F", "3.5", "2.6", "", "", "", "", "", "", "", "", "", "100", "", "68", "", "600"});
    p.outline.Et_ChoHen = "29";
    p.outline.Et_EVsu = "0";
    p.outline.Et_Ukai = "6";
    CalcKahoBanJim(p);
    EXPECT_EQ(Q(51, 8), 2);          // stairs 68 m2: 2 staircases
    EXPECT_EQ(Q(51, 7), 1 + 2 * 2);  // common area, then stairwell detectors Ceil(6/3) x 2

    // Rooms whose area does not share out evenly: 121 m2 in 2 rooms is Ceil(60.5) = 61 m2 a room,
    // Ceil(61 / 60) = 2 heat detectors each.
    p = Project();
    p.MutiMOGrid2.setRowCount(2);
    p.MutiMOGridKaho.setRowCount(2);
    p.MutiMOGridKaho.setCell(GKaho_Sogo, 1, "1");
    p.MutiMOGrid2.setRow(1, {"1F", "3.5", "2.6", "事務所A", "2", "121", "", "", "", "", "", "", "",
                             "", "", "", "300"});
    CalcKahoBanJim(p);
    EXPECT_EQ(Q(51, 5), 2 * 2 + 1);
}

TEST_F(Takeoff, DerivedHousingQuantities) {
    p.DenkiRec.DenKW = 0;
    p.outline.Et_HoMen = "1000";
    p.outline.Et_sikiMen = "400";
    // The 17 seeded here comes back unchanged as Q(43, 16) after the run.
    Q(44, 20) = 17;
    CalcDenkiSuryo(p);
    EXPECT_EQ(Q(43, 0), 1);
    EXPECT_EQ(Q(43, 1), 0);
    EXPECT_EQ(Q(43, 7), 1150);
    EXPECT_EQ(Q(43, 5), 19);  // l = 20
    EXPECT_EQ(Q(43, 6), 44);
    EXPECT_EQ(Q(43, 13), 13);
    EXPECT_EQ(Q(43, 14), 5);
    EXPECT_EQ(Q(43, 15), 18);
    EXPECT_EQ(Q(43, 16), 17);
    // A second run on the same project with DenKW 10 moves columns 0 and 1 from 1 and 0 to 14 and
    // 4.
    p.DenkiRec.DenKW = 10;
    CalcDenkiSuryo(p);
    EXPECT_EQ(Q(43, 0), 14);  // b = Ceil(17.06) = 18
    EXPECT_EQ(Q(43, 1), 4);
}

TEST_F(Takeoff, DwellingRoomsAndAirconOutlets) {
    dwellingType(1, "3LDK住戸", 10, 2, 2, 4, 4, "40A");
    Q(0, 2) = 10;    // 10 dwellings of kind 3LDK
    Q(0, 19) = 290;  // storey height
    // Q(0, 2), seeded with 10, holds this type's dwelling count, and the expected counts below
    // scale with it: 2 air-conditioner runs x 10 = 20, 4 rooms x 10 = 40.
    CountJukoDenki(p, 1, 2, 75.0);
    // Living room and the first western room get the air-conditioner run.
    EXPECT_EQ(Q(29, 18), 20);
    EXPECT_EQ(Q(29, 2), 10);  // board group of 3LDK
    EXPECT_EQ(Q(33, 2), 40);
    EXPECT_EQ(Q(33, 1), 40);
    EXPECT_EQ(Q(33, 11), 10);     // four TV outlets per dwelling
    EXPECT_EQ(Q(34, 3), 10 * 4);  // living room and three western rooms
    EXPECT_EQ(Q(34, 5), 30);
    EXPECT_EQ(Q(34, 6), 20);  // kitchen and washroom
    EXPECT_EQ(Q(34, 4), 0);
    EXPECT_EQ(Q(29, 12), 10);  // a toilet
    // A "40A" contract leaves ZenDenka at 0; the kVA contract text of the next test sets it to 1.
    EXPECT_EQ(p.ZenDenka, 0);
}

TEST_F(Takeoff, JapaneseRoomAndSmallDwellings) {
    p.MutiMOGrid51.setRowCount(3);
    p.MutiMOGrid51.setCell(6, 1, "1");  // Japanese room
    dwellingType(1, "3LDK住戸", 5, 0, 0, 0, 0, "8KVA (全電化)");
    Q(0, 2) = 5;
    CountJukoDenki(p, 1, 2, 75.0);
    EXPECT_EQ(Q(29, 6), 5);
    // The Japanese-room mark puts 5 into Q(29, 6) and takes 5 off Q(34, 2), which starts at 0,
    // hence -5.
    EXPECT_EQ(Q(34, 2), -5);
    EXPECT_EQ(Q(29, 18), 0);  // no air-conditioner outlets
    EXPECT_EQ(p.ZenDenka, 1);
    EXPECT_EQ(Q(28, 13), 5);  // all-electric kitchen

    // A second, fresh Project: a 1K type of 4 dwellings counted with column 5, then an office row
    // counted with column 8.
    Project k;
    k.MutiMOGrid51.setRowCount(1);
    k.MutiMOGrid36.setRowCount(1);
    k.MutiMOGrid51b.setRowCount(3);
    k.MutiMOGrid51b.setRow(1, {"1K住戸", "4", "2", "1", "1", "1", "40A"});
    k.MutiMOGrid51b.setRow(2, {"事務所", "1", "4", "1", "1", "2", "60A"});
    k.SuryoTbl[0][5] = 4;
    k.SuryoTbl[0][8] = 1;
    CountJukoDenki(k, 1, 5, 25.0);
    EXPECT_EQ(k.SuryoTbl[29][12], 0);  // 1K: no toilet
    EXPECT_EQ(k.SuryoTbl[29][0], 4);
    const auto row28 = k.SuryoTbl[28];
    CountJukoDenki(k, 2, 8, 60.0);
    EXPECT_EQ(k.SuryoTbl[28], row28);  // offices only add telephone and TV outlets
    // The 4 + 2 sums what the 1K type of 4 dwellings and the single office row each add to this
    // cell.
    EXPECT_EQ(k.SuryoTbl[33][2], 4 + 2);
}

TEST_F(Takeoff, HeaterPlaceIsKeptWhenUnknown) {
    dwellingType(1, "2LDK住戸", 1, 2, 1, 1, 1, "50A");
    p.MutiMOGrid36.setRowCount(2);
    // CountJukoDenki sets KyutoBasyo from the heater-place text in MutiMOGrid36 column 3. The
    // first text gives 2, the second also leaves 2, and the third gives 1.
    p.MutiMOGrid36.setCell(3, 1, "室内に設置");
    CountJukoDenki(p, 1, 9, 0);
    EXPECT_EQ(p.KyutoBasyo, 2);
    p.MutiMOGrid36.setCell(3, 1, "ﾍﾞﾗﾝﾀﾞに設置");
    CountJukoDenki(p, 1, 9, 0);
    EXPECT_EQ(p.KyutoBasyo, 2);
    p.MutiMOGrid36.setCell(3, 1, "玄関側ＭＢ内");
    CountJukoDenki(p, 1, 9, 0);
    EXPECT_EQ(p.KyutoBasyo, 1);
}

TEST_F(Takeoff, FixtureCountsAndCommonTotals) {
    p.MutiMOGrid51.setRowCount(2);
    p.MutiMOGrid51.setRow(
        1, {"3LDK住戸", "10", "1120 ?", "1212", "", "1412", "2", "", "", "1711", "4"});
    p.MutiMOGrid53.setRowCount(2);
    p.MutiMOGrid53.setRow(1, {"1F", "2111", "3", "9999", "2", "2311", "1", "2412", "5"});
    // Row 1 of MutiMOGrid51 is a type of 10 dwellings followed by code and count cells, so a
    // code's total is its count x 10. For example, 1412 with 2 gives 20 and 1711 with 4 gives 40.
    // 1212, whose count cell is empty, gives 10.
    SumJukoDenki(p);
    EXPECT_EQ(Q(30, 11 + 0), 10);                         // 1212
    EXPECT_EQ(Q(32, 0), 20);                              // 1412 x W
    EXPECT_EQ(Q(31, 15), 40);                             // 1711 x K
    for (int c = 0; c <= 7; ++c) EXPECT_EQ(Q(30, c), 0);  // 1120 is outside the column's range
    EXPECT_EQ(Q(44, 0), 3);
    EXPECT_EQ(Q(44, 20), 5);  // every common fixture counts in the total
    EXPECT_EQ(Q(45, 19), 1);
    EXPECT_EQ(Q(45, 20), 5);
}

TEST_F(Takeoff, DetectorFiguresForHousing) {
    dwellingType(1, "3LDK住戸", 10, 2, 2, 4, 4, "40A");
    Q(0, 2) = 10;
    Q(1, 2) = 750;
    Q(34, 3) = 99;  // cleared first
    housingFloor(1, "2.9", 10, 700, 2);
    CalcDenkiKaho(p, 0);
    EXPECT_EQ(p.DenkiRec.KaSa2J, 40);
    EXPECT_EQ(p.DenkiRec.KaTe0J, 30);
    EXPECT_EQ(p.DenkiRec.KaTewJ, 20);
    EXPECT_EQ(p.DenkiRec.KaTew, 10);
    // A kind without dwellings has no average area but is taken off without a fault.
    Q(0, 2) = 0;
    // With Q(0, 2) at 0 the type has no dwellings, and the test asks only that the run does not
    // throw.
    EXPECT_NO_THROW(CalcDenkiKaho(p, 0));
}
