#include <gtest/gtest.h>

#include <stdexcept>

#include "core/model/project.h"
#include "core/takeoff/denki_takeoff_b.h"

using namespace ravelo;

namespace {

struct ElecB : ::testing::Test {
    Project p;
    void SetUp() override {
        p.outline.Et_ChoHen = "0";
        p.outline.Et_TanHen = "0";
        p.outline.Et_noki = "0";
        p.outline.Et_Gkai = "0";
        p.outline.Et_Ukai = "1";
        p.outline.Et_sikiMen = "0";
        for (GridData* g : {&p.MutiMOGrid1, &p.MutiMOGrid2, &p.MutiMOGrid42, &p.MutiMOGrid43,
                            &p.MutiMOGrid44, &p.MutiMOGrid52, &p.MutiMOGrid53})
            g->setRowCount(1);
    }
    int& Q(int r, int c) { return p.SuryoTbl[r][c]; }
    static void put(GridData& g, int col, int row, const std::string& t) {
        if (g.rowCount() <= row) g.setRowCount(row + 1);
        g.setCell(col, row, t);
    }
    void housingFloor(int row, const char* h, int dwellings, int area) {
        put(p.MutiMOGrid1, 1, row, h);
        put(p.MutiMOGrid1, 2, row, "3LDK住戸");
        put(p.MutiMOGrid1, 3, row, std::to_string(dwellings));
        put(p.MutiMOGrid1, 4, row, std::to_string(area));
    }
    void officeFloor(int row, const char* h, const char* use, int rooms, int area, int total) {
        put(p.MutiMOGrid2, 1, row, h);
        put(p.MutiMOGrid2, 3, row, use);
        put(p.MutiMOGrid2, 4, row, std::to_string(rooms));
        put(p.MutiMOGrid2, 5, row, std::to_string(area));
        put(p.MutiMOGrid2, 16, row, std::to_string(total));
    }
    bool rowZero(int r) {
        for (int c = 0; c <= 20; ++c)
            if (Q(r, c) != 0) return false;
        return true;
    }
};

}  // namespace

// ---- lightning protection

TEST_F(ElecB, LightningRodsAndConductor) {
    struct Case {
        int ridge, src, jpol, spol, soku;
        int q7, q8, q13, q10, q11, q1, q3, q4, q6;
    };
    // 2 free-standing rods and 3 earth plates: f = 38.
    const Case cases[] = {
        {0, 0, 0, 9, 0, 38, 31, 0, 5, 0, 8616, 8631, 0, 0},    // RC, no ridge
        {12, 0, 0, 9, 0, 50, 31, 12, 5, 0, 8616, 8631, 0, 0},  // ridge of 12 m joins the conductor
        {9, 0, 0, 9, 0, 38, 31, 0, 5, 0, 8616, 8631, 0, 0},    // a ridge under 10 m adds nothing
        {0, 2, 3, 1, 1, 42, 34, 0, 0, 6, 8619, 8633, 8612, 8622},  // steel, both rod kinds
        {0, 1, -1, 2, 0, 38, 31, 0, 0, 5, 0, 0, 8613, 8622},  // unknown pole index sets no code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ridge * 100 + c.src * 10 + c.jpol);
        p.SuryoTbl = {};
        p.DenkiRec.JiRiSu = 2;
        p.DenkiRec.SokuSu = c.soku;
        p.DenkiRec.DoBan = 3;
        p.DenkiRec.MuNe = c.ridge;
        p.DenkiRec.JPol = c.jpol;
        p.DenkiRec.SPol = c.spol;
        p.outline.CmB_SRC = c.src;
        SelKozoCode(p);
        const int R = 2 + c.soku;
        EXPECT_EQ(Q(50, 0), R);
        EXPECT_EQ(Q(50, 2), 2);
        EXPECT_EQ(Q(50, 5), c.soku);
        EXPECT_EQ(Q(50, 7), c.q7);
        EXPECT_EQ(Q(50, 8), c.q8);
        EXPECT_EQ(Q(50, 9), R);
        EXPECT_EQ(Q(50, 10), c.q10);
        EXPECT_EQ(Q(50, 11), c.q11);
        EXPECT_EQ(Q(50, 12), R);
        EXPECT_EQ(Q(50, 13), c.q13);
        EXPECT_EQ(Q(50, 17), 3);
        EXPECT_EQ(Q(50, 1), c.q1);
        EXPECT_EQ(Q(50, 3), c.q3);
        EXPECT_EQ(Q(50, 4), c.q4);
        EXPECT_EQ(Q(50, 6), c.q6);
    }
    // A cell beyond the 32-bit range ends the run instead of wrapping.
    p.DenkiRec.DoBan = 300000000;
    EXPECT_THROW(SelKozoCode(p), std::overflow_error);
}

// ---- service entrance

TEST_F(ElecB, EntranceCableByTransformerCapacity) {
    struct Case {
        int kva;
        bool hydrant;
        bool office;
        int cable, conduit, unit;
    };
    const Case cases[] = {
        {630, false, false, 6752, 7028, 8067},  {631, false, false, 6753, 7028, 8067},
        {841, true, false, 6764, 7029, 8068},   {2200, false, false, 6755, 7030, 8068},
        {2500, false, false, 6755, 7030, 8068}, {0, false, false, 6755, 7030, 8068},
        {2500, false, true, 6755, 7030, 8063},  {2500, true, true, 6765, 7030, 8063},
        {0, false, true, 6755, 7030, 8063},     {840, false, true, 6753, 7028, 8062},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kva) + (c.office ? " office" : " housing"));
        p.SuryoTbl = {};
        Q(36, 20) = c.kva;
        p.KyuhaiRec.CkONai = c.hydrant;
        p.DenkiRec.QBUmu = 1;
        p.DenkiRec.QBBasyo = 0;
        p.DenkiRec.HikiHou = 1;
        p.DenkiRec.HikiHou2 = 0;
        p.DenkiRec.MaiLen = 20;
        if (c.office)
            CalcHikikomiJim(p);
        else
            CalcHikikomi(p);
        EXPECT_EQ(Q(35, 5), c.cable);
        EXPECT_EQ(Q(35, 0), c.conduit);
        EXPECT_EQ(Q(35, 10), c.unit);
    }
}

TEST_F(ElecB, HousingEntranceKinds) {
    p.DenkiRec.QBUmu = 1;
    p.DenkiRec.HikiHou = 0;
    Q(36, 20) = 500;
    CalcHikikomi(p);
    Q(36, 20) = 0;
    EXPECT_TRUE(rowZero(35));  // kind 0 with a cubicle leaves the row empty

    struct Case {
        int len, holes;
    };
    for (const Case c : {Case{16, 1}, Case{17, 1}, Case{40, 3}}) {
        p.SuryoTbl = {};
        p.DenkiRec.HikiHou = 2;
        p.DenkiRec.QBBasyo = 2;
        p.DenkiRec.MaiLen = c.len;
        p.outline.Et_noki = "20";  // v = 24
        CalcHikikomi(p);
        EXPECT_EQ(Q(35, 13), c.holes) << c.len;
        EXPECT_EQ(Q(35, 8), c.len);
        EXPECT_EQ(Q(35, 1), c.len);
        EXPECT_EQ(Q(35, 2), 34);
    }
    EXPECT_EQ(Q(35, 6), 86);  // Ceil(1.15 x 74)

    // Power room in the building, cubicle indoors: r from the feeder load.
    p.SuryoTbl = {};
    p.DenkiRec.HikiHou = 3;
    p.DenkiRec.QBBasyo = 1;
    p.DenkiRec.MaiLen = 10;
    Q(38, 20) = 100;  // r = Ceil(1.5 x sqrt(1.24 x 100^0.7)) = 9
    CalcHikikomi(p);
    EXPECT_EQ(Q(35, 4), 32);
    EXPECT_EQ(Q(35, 2), 9);
    EXPECT_EQ(Q(35, 6), 11);
    EXPECT_EQ(Q(35, 1), 0);

    // Without a cubicle only the power-room entrance leaves its conduit.
    p.SuryoTbl = {};
    p.DenkiRec.QBUmu = 0;
    CalcHikikomi(p);
    EXPECT_EQ(Q(35, 13), 1);
    EXPECT_EQ(Q(35, 4), 32);
    EXPECT_EQ(Q(35, 6), 0);
    EXPECT_EQ(Q(35, 5), 0);
}

TEST_F(ElecB, OfficeEntranceKinds) {
    p.DenkiRec.QBUmu = 1;
    p.DenkiRec.QBBasyo = 2;
    p.outline.Et_TanHen = "13";
    p.outline.Et_noki = "20";  // e = 33
    Q(36, 20) = 300;
    p.DenkiRec.MaiLen2 = 16;
    p.DenkiRec.HikiHou2 = 2;  // distribution tower
    CalcHikikomiJim(p);
    EXPECT_EQ(Q(35, 13), 0);
    EXPECT_EQ(Q(35, 10), 0);
    EXPECT_EQ(Q(35, 9), 8064);
    EXPECT_EQ(Q(35, 14), 1);
    EXPECT_EQ(Q(35, 6), 60);  // Ceil(1.15 x 52)
    EXPECT_EQ(Q(35, 1), 36);  // 2 x Ceil(17.6)
    EXPECT_EQ(Q(35, 2), 66);

    p.SuryoTbl = {};
    Q(36, 20) = 300;
    p.DenkiRec.MaiLen2 = 40;
    CalcHikikomiJim(p);
    EXPECT_EQ(Q(35, 13), 2);

    p.SuryoTbl = {};
    Q(36, 20) = 300;
    p.DenkiRec.HikiHou2 = 1;  // pole and buried
    CalcHikikomiJim(p);
    EXPECT_EQ(Q(35, 12), 1);
    EXPECT_EQ(Q(35, 13), 3);
    EXPECT_EQ(Q(35, 10), 8062);
    EXPECT_EQ(Q(35, 6), 99);  // Ceil(1.15 x 86)

    p.SuryoTbl = {};
    p.DenkiRec.QBUmu = 0;
    CalcHikikomiJim(p);
    EXPECT_TRUE(rowZero(35));
}

// ---- office LAN

TEST_F(ElecB, OfficeLan) {
    officeFloor(1, "3.5", "事務所A", 4, 200, 400);
    officeFloor(2, "3.5", "事務所A", 2, 20, 100);  // 10 m2 a room: nothing
    for (int c = 0; c <= 6; ++c) Q(SuryoYotoMen, c) = c == 0 ? 2000 : 0;
    p.DenkiRec.TelCon = 1;
    p.DenkiRec.LANsu1 = 40;
    p.DenkiRec.FLRSiyo = 1;
    CalcFloorSuJim(p);
    EXPECT_EQ(Q(52, 12), 32);
    EXPECT_EQ(Q(52, 13), 31);
    EXPECT_EQ(Q(52, 15), 0);
    EXPECT_EQ(Q(52, 16), 40);
    EXPECT_EQ(Q(52, 17), 7309);

    // An OA floor without its wiring work skips the floors but still sets the outlets.
    p.SuryoTbl = {};
    Q(SuryoYotoMen, 0) = 2000;
    p.DenkiRec.TelCon = 2;
    p.DenkiRec.LANsu2 = 40;
    p.DenkiRec.OAVis = true;
    p.DenkiRec.OAHani = 1;
    p.DenkiRec.OASiyo = 1;
    CalcFloorSuJim(p);
    EXPECT_EQ(Q(52, 12), 0);
    EXPECT_EQ(Q(52, 16), 40);
    EXPECT_EQ(Q(52, 17), 7315);

    // No LAN outlets entered: no outlets per room instead of a division by zero.
    p.SuryoTbl = {};
    Q(SuryoYotoMen, 0) = 2000;
    p.DenkiRec.OAHani = 2;
    p.DenkiRec.LANsu2 = 0;
    CalcFloorSuJim(p);
    EXPECT_EQ(Q(52, 12), 0);
    EXPECT_EQ(Q(52, 13), 0);
    EXPECT_EQ(Q(52, 16), 0);

    p.DenkiRec.TelCon = 0;
    Q(52, 17) = 99;
    CalcFloorSuJim(p);
    EXPECT_EQ(Q(52, 17), 0);
}

// ---- telephone

TEST_F(ElecB, HousingTelephoneBoards) {
    struct Case {
        int dwellings, board, boards, q47_2, q47_3, q47_5;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},     {9, 8491, 1, 1, 0, 0},   {30, 8494, 1, 0, 0, 1},
        {50, 8495, 1, 0, 0, 2}, {200, 8496, 2, 0, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwellings);
        p.SuryoTbl = {};
        p.outline.Label_ko = std::to_string(c.dwellings);
        SelJukoBand(p);
        EXPECT_EQ(Q(46, 0), c.board);
        EXPECT_EQ(Q(46, 1), c.boards);
        EXPECT_EQ(Q(47, 2), c.q47_2);
        EXPECT_EQ(Q(47, 3), c.q47_3);
        EXPECT_EQ(Q(47, 5), c.q47_5);
    }
}

TEST_F(ElecB, HousingTelephoneFloorsAndLeadIn) {
    p.outline.Label_ko = "24";   // n = 53: large line count
    p.outline.Et_ChoHen = "34";  // Lh = 17
    p.outline.Et_noki = "10";    // Hv = 12
    housingFloor(1, "3", 12, 840);
    housingFloor(2, "3", 12, 840);
    p.DenkiRec.MaiLen = 40;
    SelJukoBand(p);
    // Floor row 2 only: 12 dwellings, s = 3, m = 4, h = 9: one box of the smallest class.
    EXPECT_EQ(Q(46, 2), 1);
    EXPECT_EQ(Q(46, 9), 3 * 32);  // R = Ceil(1.1 x 29)
    EXPECT_EQ(Q(46, 14), 3 * 29);
    EXPECT_EQ(Q(46, 15), 29 * 3);
    EXPECT_EQ(Q(47, 2), 1);
    // Per dwelling: v = 70, A = Ceil(0.6 x 12) = 8, B = 3, C = Ceil(77 / 4 / 3) = 7, D = 18.
    EXPECT_EQ(Q(47, 1), 2 * 12 * 18);
    EXPECT_EQ(Q(47, 0), 2 * 2 * 12 * 20);
    EXPECT_EQ(Q(47, 6), 0);
    EXPECT_EQ(Q(47, 7), 80);
    EXPECT_EQ(Q(47, 8), 3);
}

TEST_F(ElecB, OfficeTelephone) {
    p.DenkiRec.TelCon = 2;
    p.DenkiRec.TELsu2 = 500;  // n = 900
    p.DenkiRec.TELsu0 = 7;
    p.DenkiRec.OASiyo = 1;
    p.DenkiRec.MaiLen2 = 10;
    p.outline.Et_TanHen = "13";  // Ts = 7
    SelJukoBandJim(p);
    EXPECT_EQ(Q(46, 0), 8497);
    EXPECT_EQ(Q(46, 1), 2);
    EXPECT_EQ(Q(47, 1), 14);
    EXPECT_EQ(Q(46, 20), 17);
    EXPECT_EQ(Q(46, 15), 7);
    EXPECT_EQ(Q(47, 3), 7);
    EXPECT_EQ(Q(47, 4), 500);
    EXPECT_EQ(Q(47, 5), 7313);
    EXPECT_EQ(Q(47, 7), 30);
    EXPECT_EQ(Q(47, 8), 1);

    // Wall outlets only, one floor row: the floor run of its office rooms.
    p.SuryoTbl = {};
    p.DenkiRec.TelCon = 0;
    p.DenkiRec.TELsu0 = 10;
    p.DenkiRec.TsuP0 = 10;
    officeFloor(1, "3.5", "事務所A", 2, 100, 200);
    SelJukoBandJim(p);
    EXPECT_EQ(Q(46, 0), 8491);
    // P = 50, K = 0, U = Round(200 / 10 / 2) = 10; V = Ceil(26 - 7.5) = 19; Y = 30 + 19.
    EXPECT_EQ(Q(47, 2), 2 * 49);
    EXPECT_EQ(Q(47, 0), 2 * 57);
    EXPECT_EQ(Q(47, 5), 7305);
    EXPECT_EQ(Q(47, 4), 0);
}

// ---- TV

TEST_F(ElecB, HousingTv) {
    p.DenkiRec.TVJusin = 0;
    p.DenkiRec.AntVU = true;
    p.DenkiRec.VUJiritu = true;
    p.DenkiRec.AntBS = true;
    p.DenkiRec.AntCS = false;
    housingFloor(1, "3", 16, 1120);
    housingFloor(2, "3", 0, 0);  // a floor without dwellings adds no units
    housingFloor(3, "3", 13, 910);
    CalcFloorBox(p);
    EXPECT_EQ(Q(48, 0), 11);
    EXPECT_EQ(Q(48, 1), 12);
    EXPECT_EQ(Q(48, 2), 0);
    EXPECT_EQ(Q(48, 4), 2);  // top floor: 13 dwellings, c = 2
    EXPECT_EQ(Q(48, 3), 2);  // 16 dwellings, c = 2
    EXPECT_EQ(Q(48, 5), 4);
    EXPECT_EQ(Q(48, 9), 2);   // remainder 5
    EXPECT_EQ(Q(48, 10), 2);  // remainder 0
    EXPECT_EQ(Q(48, 15), 0);  // no long side or eaves height
    // Top floor D: v = 70, A = 8, B = 2, C = Ceil(83 / 4 / 2) = 11, D = 22; lowest: B = 2,
    // C = Ceil(102 / 8) = 13, D = 24.
    EXPECT_EQ(Q(48, 13), 13 * 22 + 16 * 24);
    EXPECT_EQ(Q(48, 11), 13 * 25 + 16 * 27);

    p.SuryoTbl = {};
    p.DenkiRec.TVJusin = 1;  // no antenna reception
    CalcFloorBox(p);
    EXPECT_EQ(Q(48, 0), 0);
    EXPECT_EQ(Q(48, 1), 0);
}

TEST_F(ElecB, OfficeTv) {
    // 2 floors, floor total 200: e = Ceil(0.8 x 20) = 16.
    p.outline.Et_Ukai = "2";
    officeFloor(1, "3.5", "", 0, 0, 200);
    officeFloor(2, "3.5", "", 0, 0, 200);
    struct Run {
        int tv;
        int q7, q8, q9, q10, x;
    };
    const Run runs[] = {
        {4, 2, 0, 0, 0, 2 * 16 * 1},   // c = 3, f = 1
        {40, 0, 0, 0, 2, 2 * 16 * 8},  // c = 30, f = 8
        {60, 2 + 2 * 2, 0, 0, 0, 0},   // c = 45, j = 2 (one [48,7] per floor), g = 6
        {400, 0, 0, 0, 0, 0},          // c = 300: beyond the split table
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.tv);
        p.SuryoTbl = {};
        p.DenkiRec.TVsu = r.tv;
        CalcFloorBoxJim(p);
        if (r.tv == 60) {
            EXPECT_EQ(Q(48, 7), 2);
            EXPECT_EQ(Q(48, 9), 2 * 2);
            EXPECT_EQ(Q(48, 13), 2 * 16 * 6 * 2);
        } else {
            EXPECT_EQ(Q(48, 7), r.q7);
            EXPECT_EQ(Q(48, 10), r.q10);
            EXPECT_EQ(Q(48, 13), r.x);
        }
        EXPECT_EQ(Q(48, 4), 1);
        EXPECT_EQ(Q(48, 3), 1);
        EXPECT_EQ(Q(48, 5), 2);
        EXPECT_EQ(Q(48, 20), r.tv);
    }
    // A damaged floor count does not divide by zero.
    p.SuryoTbl = {};
    p.outline.Et_Ukai = "";
    p.DenkiRec.TVsu = 4;
    CalcFloorBoxJim(p);
    EXPECT_EQ(Q(48, 7), 2 * 1);  // c = 6, f = 2
}

// ---- intercom

TEST_F(ElecB, HousingIntercom) {
    housingFloor(1, "3", 10, 70);  // c = 7, d = 4, q = 6, f = 50
    p.DenkiRec.Ihon = 2;
    p.DenkiRec.IhMon = false;
    CalcFloorKeiro(p);
    EXPECT_EQ(Q(47, 12), 66);
    EXPECT_EQ(Q(47, 14), 55);
    EXPECT_EQ(Q(47, 17), 60);
    EXPECT_EQ(Q(47, 16), 50);
    EXPECT_EQ(Q(47, 13), 0);
    EXPECT_EQ(Q(49, 0), 0);  // no dwellings in the floor totals: no equipment
    EXPECT_EQ(Q(49, 3), 0);
    EXPECT_EQ(Q(47, 18), 0);

    struct Case {
        int ihon;
        bool mon, mono;
        int c1, c3, c4, c11, c12, units;
    };
    const Case cases[] = {
        {1, true, true, 8523, 8541, 8553, 8576, 5, 30},
        {1, true, false, 8524, 8541, 8554, 0, 0, 30},
        {1, false, false, 8522, 8541, 8553, 0, 0, 20},
        {2, true, true, 0, 8594, 8595, 0, 0, 20},
        {2, true, false, 0, 0, 8597, 0, 0, 20},
        {2, false, false, 0, 8591, 8592, 0, 0, 20},
        {0, false, false, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ihon * 100 + c.mon * 10 + c.mono);
        p.SuryoTbl = {};
        Q(SuryoYotoSu, 2) = 10;
        p.DenkiRec.Ihon = c.ihon;
        p.DenkiRec.IhMon = c.mon;
        p.DenkiRec.IhMono = c.mono;
        CalcFloorKeiro(p);
        EXPECT_EQ(Q(49, 0), 10);
        EXPECT_EQ(Q(49, 1), c.c1);
        EXPECT_EQ(Q(49, 3), c.c3);
        EXPECT_EQ(Q(49, 4), c.c4);
        EXPECT_EQ(Q(49, 11), c.c11);
        EXPECT_EQ(Q(49, 12), c.c12);  // Ceil(10 / 2)
        EXPECT_EQ(Q(47, 18), c.units);
    }
    // Collective with monitor wiring on the same floor, 3 m storey (hf = 4).
    p.SuryoTbl = {};
    p.DenkiRec.Ihon = 1;
    p.DenkiRec.IhMon = true;
    CalcFloorKeiro(p);
    EXPECT_EQ(Q(47, 12), 44 + 66);
    EXPECT_EQ(Q(47, 13), 66);
    EXPECT_EQ(Q(47, 17), 40 + 120);
}

TEST_F(ElecB, OfficeIntercom) {
    p.outline.Et_ChoHen = "20";  // r = 13, v = 8
    p.DenkiRec.Ihon = 1;
    p.DenkiRec.IhMon = false;
    officeFloor(1, "3.5", "事務所A", 1, 100, 200);
    CalcFloorKeiroJim(p);
    EXPECT_EQ(Q(47, 12), 15 + 10);  // Ceil(1.15 x 13) + Ceil(1.15 x 8)
    EXPECT_EQ(Q(47, 17), 13 + 8);
    EXPECT_EQ(Q(49, 0), 1);
    EXPECT_EQ(Q(49, 4), 8551);
    EXPECT_EQ(Q(47, 18), 1);

    // Three rooms on a floor of 200 m2: Ceil(ln 200 x sqrt(144) + 15) = 79.
    p.SuryoTbl = {};
    officeFloor(1, "3.5", "事務所A", 3, 100, 200);
    p.DenkiRec.IhMon = true;
    CalcFloorKeiroJim(p);
    EXPECT_EQ(Q(47, 17), 79 + 8);
    EXPECT_EQ(Q(49, 1), 8524);
    EXPECT_EQ(Q(47, 18), 6);

    p.SuryoTbl = {};
    p.DenkiRec.Ihon = 2;  // only collective intercoms are taken off in offices
    CalcFloorKeiroJim(p);
    EXPECT_TRUE(rowZero(47));
    EXPECT_TRUE(rowZero(49));
}

// ---- office floor equipment

TEST_F(ElecB, FloorPanelClasses) {
    struct Case {
        int W, col, add;
    };
    const Case cases[] = {
        {2500, 11, 1},   // 2500 W or less: one 4-circuit panel
        {2501, 11, 1},   // Ceil(2501 / 880 x 1.25) = 4
        {3000, 12, 1},   // 5 circuits
        {91520, 19, 3},  // 130 circuits: Ceil(130 / 64)
        {56320, 16, 2},  // 80 circuits: two 33-40 panels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.W);
        p.SuryoTbl = {};
        SelFloorBan(p, c.W, 1, 10);
        EXPECT_EQ(Q(44, c.col), c.add);
        int total = 0;
        for (int col = 11; col <= 19; ++col) total += Q(44, col);
        EXPECT_EQ(total, c.add);
    }
    // Tenant meters and OA-floor outlet panels by rooms.
    p.DenkiRec.WHM = true;
    p.DenkiRec.TelCon = 2;
    p.DenkiRec.CsuP2 = 5;
    struct Meter {
        int rooms, col, add;
        int area, oaCol, oaAdd;
    };
    const Meter meters[] = {
        {2, 11, 1, 60, 0, 2},       // k = 12, o = 4
        {45, 16, 2, 200, 2, 45},    // k = 40, o = 12
        {81, 11, 3, 1100, 5, 162},  // k = 220, o = 66
        // Divisions that do not come out even, rounded up into the next panel class:
        {3, 12, 1, 133, 2, 3},  // k = Ceil(133 / 5) = Ceil(26.6) = 27, o = Ceil(8.1) = 9
        {3, 12, 1, 140, 2, 3},  // k = 28, o = Ceil(28 / 4 x 1.2) = Ceil(8.4) = 9
    };
    for (const Meter& m : meters) {
        SCOPED_TRACE(m.rooms);
        p.SuryoTbl = {};
        SelFloorBan(p, 100, m.rooms, m.area);
        EXPECT_EQ(Q(45, m.col), m.add);
        EXPECT_EQ(Q(28, m.oaCol), m.oaAdd);
    }
    // No area per outlet entered: the smallest panel.
    p.SuryoTbl = {};
    p.DenkiRec.CsuP2 = 0;
    SelFloorBan(p, 100, 3, 500);
    EXPECT_EQ(Q(28, 0), 3);
}

TEST_F(ElecB, OfficeRoomGroup) {
    put(p.MutiMOGrid52, 5, 1, "2022 FL");
    put(p.MutiMOGrid52, 6, 1, "20");
    CountFloorJimusho(p, 1, 2, 4, 200, 50);
    // p = 5 fixtures a room, l = 1, m = 1; r = 5, c = 20, w = 25.
    EXPECT_EQ(Q(43, 16), 8);
    EXPECT_EQ(Q(43, 0), 112);
    EXPECT_EQ(Q(43, 1), 40 + 36);
    EXPECT_EQ(Q(43, 14), 4);
    EXPECT_EQ(Q(43, 8), 112 + 52);
    EXPECT_EQ(Q(43, 7), 388 + 180);

    // Fan boxes: 12 fans for 4 rooms, q = 3: t = Ceil(6 + 8 + 1.5).
    put(p.MutiMOGrid42, 5, 1, "12");
    p.SuryoTbl = {};
    CountFloorJimusho(p, 1, 2, 4, 200, 50);
    EXPECT_EQ(Q(43, 4), 4 * 16);
    EXPECT_EQ(Q(43, 16), 8 + 12);
    put(p.MutiMOGrid42, 5, 1, "");

    // Nothing without rooms, area or fixtures.
    for (const int n : {0, 4}) {
        p.SuryoTbl = {};
        CountFloorJimusho(p, 1, 8, n, 200, 50);  // group 2 has no fixtures
        CountFloorJimusho(p, 1, 2, n, 200, 0);
        CountFloorJimusho(p, 1, 2, 0, 200, 50);
        EXPECT_TRUE(rowZero(43));
    }

    // Other rooms: m per 4, wiring 5 r.
    p.SuryoTbl = {};
    CountFloorSonota(p, 1, 2, 4, 200, 50);
    EXPECT_EQ(Q(43, 14), 8);
    EXPECT_EQ(Q(43, 8), 4 * (10 + 1 + 25));  // Ceil(0.5 x 20) x Ceil(2 / 6) + Ceil(1) + 5 r
}

// The office rooms of a floor share its office area: 121 m2 in 2 rooms is 2 rooms of Ceil(60.5) =
// 61 m2 (r = Ceil(sqrt(30.5)) = 6, u = Ceil(61 / 30) = 3) on a floor of 300 m2 (Ceil(0.35 x
// sqrt(600)) = 9): room wiring s = 9 x Ceil(3 / 6) + Ceil(1.5) + 4 x 6 = 35 a room, 70 in all.
TEST_F(ElecB, AnOfficeAreaThatDoesNotShareOutEvenlyGivesEachRoomTheLargerShare) {
    p.DenkiRec.DenWm2 = 5;
    p.DenkiRec.TelCon = 2;
    p.DenkiRec.CsuP2 = 0;
    officeFloor(1, "3.5", "事務所A", 2, 121, 300);
    put(p.MutiMOGrid52, 5, 1, "9999");  // a fixture of no circuit group: only the room wiring
    put(p.MutiMOGrid52, 6, 1, "2");
    CountFloorKikiJim(p);
    EXPECT_EQ(Q(43, 8), 70);
}

TEST_F(ElecB, FloorLoop) {
    p.DenkiRec.DenWm2 = 5;
    p.DenkiRec.TelCon = 0;
    p.DenkiRec.CONsu0 = 5;
    p.outline.Et_sikiMen = "400";  // l = 20
    // Row 1: no office rooms, only a meeting room and common areas.
    officeFloor(1, "3.5", "会議室", 1, 50, 200);
    put(p.MutiMOGrid2, 12, 1, "30");
    put(p.MutiMOGrid53, 1, 1, "2111 ﾀﾞｳﾝﾗｲﾄ");
    put(p.MutiMOGrid53, 2, 1, "6");
    // Row 2: office rooms.
    officeFloor(2, "3.5", "事務所A", 2, 100, 300);
    CountFloorKikiJim(p);
    int panels = 0;
    for (int col = 11; col <= 19; ++col) panels += Q(44, col);
    EXPECT_EQ(panels, 1);     // the office floor only
    EXPECT_EQ(Q(44, 11), 1);  // 1500 W: one 4-circuit panel
    // Common area of row 1 (r = 4, c = 20, 6 fixtures: l = 1, m = 2, w = 20).
    EXPECT_EQ(Q(43, 0), 23);
    EXPECT_EQ(Q(43, 1), 18);
    EXPECT_EQ(Q(43, 14), 2);
    EXPECT_EQ(Q(43, 8), 17);
    EXPECT_EQ(Q(43, 7), 59);
    EXPECT_EQ(Q(43, 13), 5);
    EXPECT_EQ(Q(43, 5), 19);
    EXPECT_EQ(Q(43, 6), 44);
    EXPECT_EQ(Q(43, 10), 54);
    EXPECT_EQ(Q(43, 12), 46);
    EXPECT_EQ(Q(43, 16), 2 + 5 + 5);  // fixtures, outlets, and the outlets again after the site
}

TEST_F(ElecB, MixedFloorTakesEachGroupOnce) {
    // Group 1 offices, group 2 meeting rooms, each with its own fixtures.
    officeFloor(1, "3.5", "事務所A", 4, 200, 400);
    put(p.MutiMOGrid2, 6, 1, "会議室");
    put(p.MutiMOGrid2, 7, 1, "1");
    put(p.MutiMOGrid2, 8, 1, "50");
    put(p.MutiMOGrid52, 11, 1, "2022 FL");
    put(p.MutiMOGrid52, 12, 1, "5");
    p.DenkiRec.TelCon = 2;  // no floor outlets
    p.DenkiRec.CsuP2 = 0;
    CountFloorKikiJim(p);
    // The meeting room counts once, as another room: 5 fixtures, m = Ceil(5 / 4) = 2.
    EXPECT_EQ(Q(43, 14), 2);
    EXPECT_EQ(Q(28, 0), 4);  // the OA panels follow the office rooms only
}

// The TV riser cable and conduit are doubled for a CS antenna, which only antenna reception has:
// with cable TV the riser stays single whatever the antenna group holds. Lh = 20 and
// Hv = Ceil(1.2 x 25) = 31: a single riser is 12 + 31 = 43 m of conduit.
TEST_F(ElecB, TvRiserDoubledOnlyForACsAntenna) {
    p.outline.Et_ChoHen = "40";
    p.outline.Et_noki = "25";
    p.outline.Et_Ukai = "1";
    housingFloor(1, "3", 8, 560);
    officeFloor(1, "3.5", "", 0, 0, 200);
    struct Case {
        int jusin;
        bool cs;
        int k;
    } cases[] = {{0, false, 1}, {0, true, 2}, {1, true, 1}, {1, false, 1}};
    for (const Case& c : cases) {
        p.DenkiRec.TVJusin = c.jusin;
        p.DenkiRec.AntCS = c.cs;
        p.SuryoTbl = {};
        CalcFloorBox(p);
        EXPECT_EQ(Q(48, 14), 43 * c.k) << "housing " << c.jusin << c.cs;
        EXPECT_EQ(Q(48, 12), c.k * 14 + c.k * 35)
            << "housing " << c.jusin << c.cs;  // Ceil(13.2), Ceil(34.1)
        p.SuryoTbl = {};
        p.DenkiRec.TVsu = 4;
        CalcFloorBoxJim(p);
        EXPECT_EQ(Q(48, 14), 43 * c.k) << "office " << c.jusin << c.cs;
    }
}
