// Office light fixture counts and the receiving cubicle, transformer and capacitor quantities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/project.h"
#include "core/takeoff/denki_takeoff_a.h"

using namespace ravelo;

namespace {

struct BandCase {
    int area;
    int count;
    int col;
};

TEST(FixtureBands, RoomKikaiKaidan) {
    const std::vector<BandCase> room = {{0, 0, 10},   {1, 1, 10},   {12, 1, 10},  {13, 1, 11},
                                        {40, 1, 11},  {41, 1, 12},  {65, 1, 12},  {66, 2, 11},
                                        {100, 2, 11}, {101, 2, 12}, {141, 3, 12}, {-5, 0, 12}};
    for (const auto& c : room) {
        int col = -1;
        EXPECT_EQ(SelRoomFixture(c.area, col), c.count) << c.area;
        EXPECT_EQ(col, c.col) << c.area;
    }
    const std::vector<BandCase> kikai = {{0, 0, 8},   {20, 0, 8},  {21, 1, 8},  {50, 1, 8},
                                         {51, 1, 9},  {90, 1, 9},  {91, 2, 8},  {110, 2, 8},
                                         {111, 2, 9}, {181, 3, 9}, {-90, -1, 9}};
    for (const auto& c : kikai) {
        int col = -1;
        EXPECT_EQ(SelKikaiFixture(c.area, col), c.count) << c.area;
        EXPECT_EQ(col, c.col) << c.area;
    }
    const std::vector<BandCase> kaidan = {{0, 0, 13},  {1, 2, 13},  {26, 2, 13}, {27, 4, 13},
                                          {52, 4, 13}, {53, 6, 13}, {79, 8, 13}};
    for (const auto& c : kaidan) {
        int col = -1;
        EXPECT_EQ(SelKaidanFixture(c.area, col), c.count) << c.area;
        EXPECT_EQ(col, c.col) << c.area;
    }
}

struct Shomei : ::testing::Test {
    Project p;
    void SetUp() override {
        p.MutiMOGrid2.setRowCount(1);
        p.MutiMOGrid52.setRowCount(1);
        p.MutiMOGrid53.setRowCount(1);
    }
    int Q(int r, int c) const { return p.SuryoTbl[r][c]; }
    int floorRow(std::vector<std::string> cells) {
        const int r = p.MutiMOGrid2.rowCount();
        p.MutiMOGrid2.setRowCount(r + 1);
        p.MutiMOGrid2.setRow(r, cells);
        return r;
    }
};

TEST_F(Shomei, RoomGroupWiringFromAreaPerRoom) {
    // 3 rooms of 150 m2: a = 50, one fixture of column 12 per room, Ceil(0.5 x 10 + 0.5) x 3.
    floorRow({"1F", "3.5", "", "事務所", "3", "150"});
    CountShomeiJim(p);
    EXPECT_EQ(Q(31, 12), 3);
    EXPECT_EQ(Q(44, 20), 3);
    EXPECT_EQ(Q(43, 0), 18);
}

TEST_F(Shomei, WiringFormulaByFixtureCount) {
    struct Case {
        const char* rooms;
        const char* area;
        int col, fixtures, wiring;
    };
    const std::vector<Case> cases = {
        // 120 m2: two fixtures, L = Ceil(sqrt(240)) = 16, Ceil(0.6 x 16 + 1) = 11.
        {"1", "120", 12, 2, 11},
        // 210 m2: three fixtures, L = 21, Ceil(12.6 + 1.5) = 15.
        {"1", "210", 12, 3, 15},
        // 330 m2: five fixtures, L = Ceil(sqrt(660)) = 26, Ceil(31.2 + 13 + 2.5) = 47.
        {"1", "330", 12, 5, 47},
        // 2 rooms of 35 m2 (Ceil(70 / 2)): one fixture of column 11, L = Ceil(sqrt(70)) = 9,
        // Ceil(4.5 + 0.5) = 5 per room.
        {"2", "70", 11, 2, 10},
        // 2 rooms of Ceil(81 / 2) = 41 m2, past the band up to 40: one fixture of column 12,
        // L = Ceil(sqrt(82)) = 10, Ceil(5 + 0.5) = 6 per room.
        {"2", "81", 12, 2, 12},
        // Rooms without area, or area without rooms, add nothing.
        {"2", "0", 10, 0, 0},
        {"0", "50", 10, 0, 0},
    };
    for (const auto& c : cases) {
        Project fresh;
        p = fresh;
        SetUp();
        floorRow({"1F", "3.5", "", "事務所", c.rooms, c.area});
        CountShomeiJim(p);
        EXPECT_EQ(Q(31, c.col), c.fixtures) << c.area;
        EXPECT_EQ(Q(44, 20), c.fixtures) << c.area;
        EXPECT_EQ(Q(43, 0), c.wiring) << c.area;
    }
}

TEST_F(Shomei, CommonMachineAndStairAreas) {
    std::vector<std::string> row(17);
    row[0] = "1F";
    row[12] = "30";   // common area: one fixture of column 11
    row[13] = "60";   // machine rooms: one fixture of column 9
    row[14] = "27";   // stairs: four fixtures
    row[16] = "200";  // floor total: wiring Ceil(Ceil(sqrt(400)) + 0.5) = 21
    floorRow(row);
    row[12] = row[13] = "";
    row[14] = "0";  // no stairs: nothing
    floorRow(row);
    CountShomeiJim(p);
    EXPECT_EQ(Q(31, 11), 1);
    EXPECT_EQ(Q(31, 9), 1);
    EXPECT_EQ(Q(31, 13), 4);
    EXPECT_EQ(Q(44, 20), 6);
    EXPECT_EQ(Q(43, 0), 21);
}

TEST_F(Shomei, LightingGridsByCode) {
    GridData& g52 = p.MutiMOGrid52;
    g52.setRowCount(2);
    std::vector<std::string> r52(19);
    r52[5] = "2023 ﾍﾞｰｽﾗｲﾄ";
    r52[6] = "10";
    r52[11] = "2083";
    r52[12] = "4";
    r52[17] = "9999 other";  // outside the table: only the running total
    r52[18] = "7";
    g52.setRow(1, r52);
    GridData& g53 = p.MutiMOGrid53;
    g53.setRowCount(3);
    g53.setRow(1, {"1F", "2113 ﾀﾞｳﾝﾗｲﾄ", "2", "2023", "4", "2312", "3", "2415", "5"});
    g53.setRow(2, {"2F", "2011", "1", "2016", "6", "2411", "2", "2011", "8"});
    CountShomeiJim(p);
    EXPECT_EQ(Q(30, 6), 10);
    EXPECT_EQ(Q(31, 0), 4);
    EXPECT_EQ(Q(30, 4), 0);
    EXPECT_EQ(Q(44, 2), 2);
    EXPECT_EQ(Q(43, 20), 4);
    EXPECT_EQ(Q(44, 9), 6);
    EXPECT_EQ(Q(45, 1), 3);
    EXPECT_EQ(Q(45, 6), 0);  // 2411 counts only in column 7
    EXPECT_EQ(Q(45, 10), 5);
    EXPECT_EQ(Q(45, 19), 5);
    EXPECT_EQ(Q(45, 20), 13);
    // 10 + 4 + 7 from the office grid, 2 + 4 + 1 + 6 from columns 1 and 3 of the common grid.
    EXPECT_EQ(Q(44, 20), 34);
}

TEST_F(Shomei, OverflowEndsTheRun) {
    p.MutiMOGrid52.setRowCount(2);
    p.MutiMOGrid52.setRow(1, {"1F", "", "", "", "", "2011", "2000000000"});
    p.SuryoTbl[30][0] = 2000000000;
    EXPECT_THROW(CountShomeiJim(p), std::overflow_error);
}

// ---- transformers and capacitors ---------------------------------------------------------------

struct Henatsu : ::testing::Test {
    Project p;
    void SetUp() override {
        p.DenkiRec.QBUmu = 1;
        p.DenkiRec.QBBasyo = 1;
        p.outline.Et_noki = "31";
    }
    int Q(int r, int c) const { return p.SuryoTbl[r][c]; }
};

TEST_F(Henatsu, NoSubstationLeavesRowsZero) {
    p.DenkiRec.QBUmu = 0;
    p.DenkiRec.Tr3SizeA = 6;
    p.DenkiRec.Tr3SuA = 2;
    CountHenatsuki(p);
    for (int r : {36, 37})
        for (int c = 0; c < SuryoCols; ++c) EXPECT_EQ(Q(r, c), 0) << r << "," << c;
}

TEST_F(Henatsu, SlotsBanksAndCapacity) {
    auto& d = p.DenkiRec;
    d.Tr1SizeA = 3, d.Tr1SuA = 2;  // 100 kVA x 2
    d.Tr1SizeB = 5, d.Tr1SuB = 1;  // 200 kVA
    d.Tr1SizeC = 3, d.Tr1SuC = 1;  // the same size again adds
    d.Tr1SizeD = 9, d.Tr1SuD = 4;  // not an item of the list: nothing
    d.Tr3SizeA = 6, d.Tr3SuA = 2;  // 300 kVA x 2
    d.Tr3SizeB = 1, d.Tr3SuB = 1;  // 50 kVA
    d.SCSizeA = 8, d.SCSuA = 2;    // 100 kvar
    d.SCSizeB = 1, d.SCSuB = 1;    // 10 kvar
    d.SCAutoAri = true;
    CountHenatsuki(p);
    EXPECT_EQ(Q(36, 0), 1);
    EXPECT_EQ(Q(37, 2), 3);
    EXPECT_EQ(Q(37, 4), 1);
    EXPECT_EQ(Q(37, 11), 2);
    EXPECT_EQ(Q(37, 6), 1);
    EXPECT_EQ(Q(36, 3), 3);
    EXPECT_EQ(Q(36, 4), 1);
    EXPECT_EQ(Q(36, 5), 0);
    EXPECT_EQ(Q(36, 6), 1);
    EXPECT_EQ(Q(36, 8), 2);
    EXPECT_EQ(Q(36, 17), 2);
    EXPECT_EQ(Q(36, 10), 1);
    EXPECT_EQ(Q(36, 2), 2);  // P3 = 650 with automatic control
    EXPECT_EQ(Q(36, 1), 0);
    EXPECT_EQ(Q(36, 20), 500 + 650);
}

TEST_F(Henatsu, CubicleUnitsByThreePhaseCapacity) {
    struct Case {
        int size, su;
        bool autoCtl;
        int c1, c2;
    };
    const std::vector<Case> cases = {
        {6, 2, true, 0, 2},   // 600 kVA, automatic: 293-1167
        {6, 2, false, 1, 0},  // 600 kVA: 49-750
        {1, 1, true, 0, 1},   // 50 kVA
        {0, 0, false, 0, 0},  // no three-phase transformer: the formula gives 0
        {0, 0, true, 0, 0},  {7, 3, false, 3, 0},  // 1500 kVA: Ceil(Round(4.95) / 2) = 3
        {7, 2, false, 2, 0},                       // 1000 kVA: 751-1167
        {7, 4, true, 0, 4},                        // 2000 kVA: Ceil(Round(6.6) / 2) = 4
    };
    for (const auto& c : cases) {
        Project fresh;
        p = fresh;
        SetUp();
        p.DenkiRec.Tr3SizeA = c.size;
        p.DenkiRec.Tr3SuA = c.su;
        p.DenkiRec.SCAutoAri = c.autoCtl;
        CountHenatsuki(p);
        EXPECT_EQ(Q(36, 1), c.c1) << c.size << "x" << c.su;
        EXPECT_EQ(Q(36, 2), c.c2) << c.size << "x" << c.su;
    }
}

TEST_F(Henatsu, CubicleWiringByPlace) {
    p.DenkiRec.QBBasyo = 2;  // roof, 31 m building
    CountHenatsuki(p);
    EXPECT_EQ(Q(37, 13), 122);
    EXPECT_EQ(Q(37, 14), 51);
    EXPECT_EQ(Q(37, 15), 51);
    EXPECT_EQ(Q(37, 16), 133);
    Project q;
    q.DenkiRec.QBUmu = 1;
    q.DenkiRec.QBBasyo = 0;
    q.outline.Et_noki = "31";
    CountHenatsuki(q);
    EXPECT_EQ(q.SuryoTbl[37][13], 60);
    EXPECT_EQ(q.SuryoTbl[37][14], 20);
    EXPECT_EQ(q.SuryoTbl[37][15], 20);
    EXPECT_EQ(q.SuryoTbl[37][16], 40);
}

}  // namespace
