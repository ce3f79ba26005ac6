// The mechanical rules on the project model: which grids, records and quantities they write.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/model/floor_columns.h"
#include "core/model/floor_values.h"
#include "core/model/outline_steps.h"
#include "core/model/project.h"
#include "core/num/parse.h"
#include "core/tables/table.h"

using namespace ravelo;

namespace {

// A master holding the given codes; every look-up is recorded. An unreadable one raises, as the
// data module's look-up does when its file cannot be read.
struct FakeMaster {
    std::map<int, MasterItem> items;
    std::vector<int> asked;
    bool unreadable = false;
    MasterLookup lookup() {
        return [this](int code) -> std::optional<MasterItem> {
            asked.push_back(code);
            if (unreadable) throw TableError("DSetZaiM: damaged");
            auto it = items.find(code);
            if (it == items.end()) return std::nullopt;
            return it->second;
        };
    }
};

void setRow(GridData& g, int r, const std::vector<std::string>& cells) {
    if (g.rowCount() <= r) g.setRowCount(r + 1);
    for (std::size_t c = 0; c < cells.size(); ++c) g.setCell(static_cast<int>(c), r, cells[c]);
}

// The housing sample floor table of a nine-storey 3,500 m2 building (one rope lift, eaves 26 m).
void sampleHousingFloors(Project& p) {
    p.outline.CmB_yoto = UseJutaku;
    p.outline.Et_HoMen = "3500.00";
    p.outline.Et_Ukai = "9";
    p.outline.Et_Gkai = "0";
    p.outline.Et_TanHen = "13";
    p.outline.Et_ChoHen = "34";
    GridData& g = p.MutiMOGrid1;
    g.setRowCount(10);
    setRow(g, 1,
           {"1F", "2.9", "3LDK住戸", "4", "314", "管理,集会 室", "2", "49", "", "", "", "106", "47",
            "469"});
    for (int r = 2; r <= 8; ++r)
        setRow(g, r,
               {std::to_string(r) + "F", "2.9", "3LDK住戸", "5", "366", "", "", "", "", "", "",
                "11", "55", "377"});
    setRow(g, 9, {"9F", "2.9", "4LDK住戸", "4", "366", "", "", "", "", "", "", "11", "55", "377"});
}

}  // namespace

TEST(SanitaryProject, HousingFixtureRowsFollowTheTypesPresent) {
    Project p;
    p.SuryoTbl[SuryoYotoSu][2] = 40;
    p.SuryoTbl[SuryoYotoSu][6] = 1;
    SetKiguJutaku(p);
    const GridData& g = p.MutiMOGrid31;
    ASSERT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.cell(0, 1), "3LDK住戸");
    EXPECT_EQ(g.cell(1, 1), "40");
    EXPECT_EQ(g.cell(3, 1), "7412 横水栓 B");
    EXPECT_EQ(g.cell(0, 2), "管理室");
    EXPECT_EQ(g.cell(3, 2), "");
    EXPECT_EQ(p.MutiMOGrid32b.cell(1, 1), "8111 埋込型 A");
    EXPECT_EQ(p.MutiMOGrid32b.cell(2, 1), "4");

    Project empty;
    SetKiguJutaku(empty);
    EXPECT_EQ(empty.MutiMOGrid31.rowCount(), 1);
}

TEST(SanitaryProject, OfficeFixturesWithABasement) {
    Project p;
    p.outline.CmB_yoto = UseJimusho;
    p.outline.Et_Ukai = "2";
    p.outline.Et_Gkai = "1";
    GridData& f = p.MutiMOGrid2;
    f.setRowCount(4);
    setRow(f, 1, {"B1F", "4.5", "", "", "", "0"});
    setRow(f, 2, {"1F", "4.5", "", "事務所A", "1", "1000", "管理室", "1", "15"});
    setRow(f, 3, {"2F", "3.7", "", "事務所B", "6", "273"});
    p.KyuhaiRec.KiguText[5] = "old";
    SetKiguJimusho(p);
    const GridData& g = p.MutiMOGrid33;
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.cell(12, 1), "");
    EXPECT_EQ(g.cell(16, 1), "");
    EXPECT_EQ(g.cell(12, 2), "8911 洗浄便座 FV式");
    EXPECT_EQ(g.cell(17, 2), "4");
    EXPECT_EQ(g.cell(2, 2), "3");  // 1015 m2: t 82
    EXPECT_EQ(g.cell(12, 3), "");
    EXPECT_EQ(p.KyuhaiRec.KiguText[5], "8911 洗浄便座 FV式");
    EXPECT_EQ(p.KyuhaiRec.KiguText[2], "");
    // Western WCs 1+1, 3+2 (t 82), 3+2 (t 22); one wheelchair WC; a slop sink a floor.
    EXPECT_EQ(p.KyuhaiRec.KiguSu[1], "12");
    EXPECT_EQ(p.KyuhaiRec.KiguSu[2], "0");
    EXPECT_EQ(p.KyuhaiRec.KiguSu[5], "1");
    EXPECT_EQ(p.KyuhaiRec.KiguSu[6], "3");
}

TEST(WaterProject, HousingWaterUseAndHeaters) {
    Project p;
    p.outline.Et_Ukai = "3";
    p.SuryoTbl[SuryoYotoSu][0] = 3;  // 5LDK
    p.SuryoTbl[SuryoYotoSu][6] = 1;  // management room: water, no heater
    p.SuryoTbl[SuryoYotoSu][7] = 1;  // assembly room: heater row, no water
    p.SuryoTbl[SuryoYotoMen][17] = 3;
    CalcSuiryoJutaku(p);
    const GridData& w = p.MutiMOGrid34;
    ASSERT_EQ(w.rowCount(), 3);
    EXPECT_EQ(w.cell(0, 1), "5LDK住戸");
    EXPECT_EQ(w.cell(1, 1), "14");
    EXPECT_EQ(w.cell(3, 1), "4");
    EXPECT_EQ(w.cell(0, 2), "管理室");
    EXPECT_EQ(w.cell(1, 2), "1");
    EXPECT_EQ(p.KyuhaiRec.Ninzu, 15);
    EXPECT_EQ(p.KyuhaiRec.Suiryo, 5);
    EXPECT_EQ(p.KyuhaiRec.KyusuiKeito, 2);
    EXPECT_EQ(p.KyuhaiRec.GouKeito, 7);
    EXPECT_EQ(p.KyuhaiRec.OsNaga, 45);  // site 2000 m2

    SetKyutoJutaku(p);
    const GridData& h = p.MutiMOGrid36;
    ASSERT_EQ(h.rowCount(), 3);
    EXPECT_EQ(h.cell(2, 1), "9032 24号ｵｰﾄ");
    EXPECT_EQ(h.cell(0, 2), "集会室");
    EXPECT_EQ(h.cell(2, 2), "");
    EXPECT_EQ(h.cell(3, 2), "");
    EXPECT_EQ(p.KyuhaiRec.GKeito, 2);
}

// Office risers follow the largest floor, wherever it lies: 2,500 m2 on the second of three
// floors gives Ceil(2.5) - 1 = 2 (the last floor, 1,200 m2, would give 1; the first none).
TEST(WaterProject, OfficeRisersFollowTheLargestFloor) {
    Project p;
    p.outline.CmB_yoto = UseJimusho;
    GridData& f = p.MutiMOGrid2;
    f.setRowCount(4);
    const char* areas[] = {"900", "2500", "1200"};
    for (int r = 1; r <= 3; ++r) {
        f.setCell(0, r, std::to_string(r) + "F");
        f.setCell(16, r, areas[r - 1]);
    }
    CalcSuiryoJimusho(p);
    EXPECT_EQ(p.KyuhaiRec.KyusuiKeito, 2);
    EXPECT_EQ(p.KyuhaiRec.GouKeito, 2);
    EXPECT_EQ(p.KyuhaiRec.ZatuKeito, 2);
}

// An office has a supply riser for each 1,000 m2 of its largest floor, and as many soil, waste and
// combined drain risers: 30,000 m2 give Ceil(30) = 30, the largest floor the table takes, 30,999
// m2, Ceil(30.999) = 31.
TEST(WaterProject, TheLargestOfficeFloorHasThirtyOneRisers) {
    for (const auto& [area, risers] : {std::pair{"30000", 30}, std::pair{"30999", 31}}) {
        Project p;
        p.outline.CmB_yoto = UseJimusho;
        GridData& f = p.MutiMOGrid2;
        f.setRowCount(2);
        f.setCell(0, 1, "1F");
        f.setCell(16, 1, area);
        CalcSuiryoJimusho(p);
        SetKyutoJimusho(p);
        const TKyuhai& k = p.KyuhaiRec;
        for (const int index : {k.KyusuiKeito, k.GouKeito, k.OsuiKeito, k.ZatuKeito, k.GKeito})
            EXPECT_EQ(index + 1, risers) << area;
    }
}

TEST(WaterProject, StrictLongSideStopsTheRun) {
    Project p;
    p.KyuhaiRec.HosikiOut = 1;
    p.outline.Et_ChoHen = "34m";
    EXPECT_THROW(CalcSuiryoJutaku(p), AutosetError);
}

TEST(GasProject, FortyThreeDwellingsWith24GouHeaters) {
    Project p;
    p.outline.Label_ko = "43";
    p.outline.Et_Ukai = "9";
    GridData& h = p.MutiMOGrid36;
    setRow(h, 1, {"3LDK住戸", "43", "9032 24号ｵｰﾄ", "玄関側ＭＢ内"});
    h.setRowCount(2);
    CalcGasRyo(p);
    EXPECT_EQ(p.KyuhaiRec.GasRyo, 464400);
    EXPECT_EQ(p.KyuhaiRec.GasRyoJ, 1943978);
    EXPECT_EQ(p.KyuhaiRec.GasRitu, 20);
    EXPECT_EQ(p.KyuhaiRec.GasRituCalc, 20);

    int count = 0, rate = 0, floorRate = 0;
    EXPECT_EQ(CalcGasFuka(p, count, rate, floorRate), 2322000);
    EXPECT_EQ(count, 43);
    EXPECT_EQ(floorRate, GetDojiRitsu(9));
}

// The gas use in both units, from the exact products: the halves go to the even neighbour.
TEST(GasProject, UseInKcalAndKJ) {
    struct Case {
        std::int64_t load, rate, kcal, kJ;
    } const uses[] = {
        {2322000, 20, 464400, 1943978},
        {25000, 100, 25000, 104650},
        {250, 10, 25, 105},  // 104.65
        {125, 2, 2, 10},     // 2.5, 10.465
        {1, 50, 0, 2},       // 0.5, 2.093
    };
    for (const Case& c : uses) {
        EXPECT_EQ(gasUse(c.load, c.rate).kcal, c.kcal) << c.load << " x " << c.rate;
        EXPECT_EQ(gasUse(c.load, c.rate).kJ, c.kJ) << c.load << " x " << c.rate;
    }
    // kcal -> kJ and back: 250 kcal is 1046.5 kJ (to the even 1046), 46,100 kJ is 11,012.9 kcal.
    const std::int64_t kcal[][2] = {{250, 1046}, {750, 3140}, {10000, 41860}, {0, 0}};
    for (auto [k, j] : kcal) EXPECT_EQ(kJOfKcal(k), j) << k;
    const std::int64_t kJ[][2] = {{46100, 11013}, {2093, 500}, {4186, 1000}, {6279, 1500}, {3, 1}};
    for (auto [j, k] : kJ) EXPECT_EQ(kcalOfKJ(j), k) << j;
}

TEST(GasProject, NoGasHeaters) {
    Project p;
    p.outline.Label_ko = "10";
    p.outline.Et_Ukai = "3";
    GridData& h = p.MutiMOGrid36;
    setRow(h, 1, {"事務所", "1", "9061 電気式 20㍑(壁掛)", ""});
    h.setRowCount(2);
    p.KyuhaiRec.HikiNaga = 45;
    CalcGasRyo(p);
    EXPECT_EQ(p.KyuhaiRec.GasRyo, 0);
    EXPECT_EQ(p.KyuhaiRec.GHikiKei, 0);
    // Risers sized for 10 m3/h over Ceil(0.8 x 34) = 28 m: Round((28 x 100 x 1.3 / 9)^0.2 x 10)
    // = 28.
    EXPECT_EQ(p.KyuhaiRec.GKoKei, 0);  // never larger than the service pipe
}

TEST(SupplyProject, PumpDirectSelectionWritesRecordQuantitiesAndPowerRow) {
    Project p;
    FakeMaster m;
    m.items[3143] = {"給水ﾎﾟﾝﾌﾟﾕﾆｯﾄ", "40A 3.7kW"};
    FailureList failures;
    p.KyuhaiRec.Hosiki = 2;
    p.KyuhaiRec.Yotei = 45;
    EXPECT_EQ(SelKyusuiPump(p, 249, m.lookup(), failures), 3143);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(p.KyuhaiRec.PumpMei, "給水ﾎﾟﾝﾌﾟﾕﾆｯﾄ");
    EXPECT_EQ(p.KyuhaiRec.PumpSiyo, "40A 3.7kW");
    EXPECT_EQ(p.KyuhaiRec.PumpKei, 40);
    EXPECT_DOUBLE_EQ(p.KyuhaiRec.PumpKw, 3.7);
    EXPECT_EQ(p.KyuhaiRec.PumpSu, 1);
    EXPECT_EQ(p.SuryoTbl[SuryoKyusui2][18], 3143);
    EXPECT_EQ(p.SuryoTbl[SuryoKyusui2][19], 3181);
    const GridData& list = p.MutiMOGrid54;
    EXPECT_EQ(list.cell(0, 1), "給水ﾎﾟﾝﾌﾟﾕﾆｯﾄ     ");
    EXPECT_EQ(list.cell(1, 1), "3.7");
    EXPECT_EQ(list.cell(2, 1), "2");
    EXPECT_EQ(list.cell(3, 1), "7.4");

    p.KyuhaiRec.Yotei = 10;
    SelKyusuiPump(p, 900, m.lookup(), failures);
    EXPECT_EQ(list.cell(2, 1), "4");
    EXPECT_EQ(list.cell(3, 1), "14.8");
    // A look-up that fails is listed once and leaves the texts empty; the selection goes on.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "材料ﾌｧｲﾙ Code=3119 が見つかりません");
    EXPECT_EQ(p.KyuhaiRec.PumpMei, "");
    EXPECT_EQ(p.KyuhaiRec.PumpSu, 2);

    // A master that cannot be read is a read error, and the selection still goes on.
    m.unreadable = true;
    failures.clear();
    EXPECT_EQ(SelKyusuiPump(p, 900, m.lookup(), failures), 3119);
    EXPECT_EQ(failures, FailureList{"材料ﾌｧｲﾙ Code=3119 で読込みｴﾗｰ"});
    EXPECT_EQ(p.KyuhaiRec.PumpMei, "");
    EXPECT_EQ(p.KyuhaiRec.PumpSu, 2);
}

TEST(FireProject, FailedPumpLookUpSaysWhatFailed) {
    Project p;
    p.resetGlobalsAndRecords();
    for (bool unreadable : {false, true}) {
        FakeMaster m;
        m.unreadable = unreadable;
        FailureList failures;
        p.KyuhaiRec.XPumpMei = "前の名称";
        EXPECT_EQ(SelShokaPump(p, 150, 40, m.lookup(), failures), 3238);
        EXPECT_EQ(failures, FailureList{unreadable ? "材料ﾌｧｲﾙ Code=3238 で読込みｴﾗｰ"
                                                   : "材料ﾌｧｲﾙ Code=3238 が見つかりません"});
        EXPECT_EQ(p.KyuhaiRec.XPumpMei, "");
        EXPECT_EQ(p.XPumpCode, 3238);
    }
}

TEST(SupplyProject, AccessoryFollowsTheUnitJustChosen) {
    Project p;
    FailureList failures;
    p.KyuhaiRec.Hosiki = 2;
    p.KyuhaiRec.PumpKw = 0.4;  // a small unit from an earlier run
    p.KyuhaiRec.Yotei = 55;
    SelKyusuiPump(p, 700, nullptr, failures);  // 3157: 7.5 kW
    EXPECT_EQ(p.SuryoTbl[SuryoKyusui2][19], 3182);
    p.KyuhaiRec.Yotei = 85;  // none: no motor, the head decides
    EXPECT_EQ(SelKyusuiPump(p, 700, nullptr, failures), 3180);
    EXPECT_EQ(p.SuryoTbl[SuryoKyusui2][19], 3181);
    EXPECT_EQ(p.KyuhaiRec.PumpSu, 0);
    EXPECT_EQ(p.MutiMOGrid54.cell(2, 1), "0");
    EXPECT_EQ(p.MutiMOGrid54.cell(3, 1), "0");
}

TEST(SupplyProject, MainsDirectSelectsNothing) {
    Project p;
    FakeMaster m;
    FailureList failures;
    p.KyuhaiRec.Hosiki = 0;
    p.KyuhaiRec.PumpSu = 7;
    p.KyuhaiRec.PumpKw = 3.7;
    p.KyuhaiRec.PumpKei = 40;
    p.SuryoTbl[SuryoKyusui2][18] = 3143;
    p.MutiMOGrid54.setCell(0, 1, "給水ﾎﾟﾝﾌﾟﾕﾆｯﾄ     ");
    EXPECT_EQ(SelKyusuiPump(p, 100, m.lookup(), failures), 0);
    EXPECT_TRUE(m.asked.empty());
    EXPECT_EQ(p.KyuhaiRec.PumpSu, 7);
    EXPECT_EQ(p.KyuhaiRec.PumpKei, 0);
    EXPECT_EQ(p.KyuhaiRec.PumpKw, 0.0);
    EXPECT_EQ(p.SuryoTbl[SuryoKyusui2][18], 3143);
    EXPECT_EQ(p.MutiMOGrid54.cell(0, 1), "給水ﾎﾟﾝﾌﾟﾕﾆｯﾄ     ");
    EXPECT_EQ(p.MutiMOGrid54.cell(1, 1), "0");
    EXPECT_EQ(p.MutiMOGrid54.cell(2, 1), "0");
    EXPECT_EQ(p.MutiMOGrid54.cell(3, 1), "0");
}

TEST(SupplyProject, CalcKyusuiFromTheWaterUseList) {
    Project p;
    p.resetGlobalsAndRecords();
    p.outline.CmB_yoto = UseJutaku;
    p.outline.Et_ChoHen = "34";
    p.TakasaGokei =
        2.7 + 2.7 + 2.7 + 2.7 + 2.7 + 2.7 + 2.7 + 2.7 + 2.7 + 2.7;  // 27 m with binary drift
    GridData& w = p.MutiMOGrid34;
    setRow(w, 1, {"3LDK住戸", "160", "250", "40"});
    w.setRowCount(2);
    FailureList failures;
    CalcKyusui(p, nullptr, failures);
    EXPECT_EQ(p.KyuhaiRec.Suiryo, 40);
    EXPECT_EQ(p.KyuhaiRec.Ninzu, 160);
    EXPECT_EQ(p.JininKei, 160);
    EXPECT_EQ(p.KyuhaiRec.JusuiRyo, 20);
    EXPECT_EQ(p.KyuhaiRec.KokaRyo, 4);  // 40 x 0.1, not 5
    EXPECT_EQ(p.KyuhaiRec.Yosui, 246);
    EXPECT_EQ(p.YoteiCalc, 41.0);
    EXPECT_EQ(p.KyuhaiRec.Yotei, 41);
    EXPECT_EQ(p.PumpCode, 3143);  // 246 L/min at 41 m
    EXPECT_EQ(p.KyuhaiRec.KyusuiSize, GetKyusuiSize(246, 1.8));
    EXPECT_EQ(p.KyuhaiRec.HikiKei, GetHikiKei(2, 246, 40, 1.8, 10));
}

// Only a storey below 2 m is taken as 2.3 m: three of 2.00 m and one of 1.99 m are 8.3 m, and
// the height allowance is Ceil(8.3 + 4) = 13 (9.2 m and 14 if 2.00 m were raised too).
TEST(FireProject, AStoreyOfExactlyTwoMetresKeepsItsHeight) {
    Project p;
    p.outline.CmB_yoto = UseJutaku;
    p.outline.Et_Ukai = "4";
    p.outline.Et_Gkai = "0";
    p.outline.Et_TanHen = "13";
    GridData& g = p.MutiMOGrid1;
    g.setRowCount(5);
    const char* heights[] = {"2.00", "2", "2.00", "1.99"};
    for (int r = 1; r <= 4; ++r) {
        g.setCell(0, r, std::to_string(r) + "F");
        g.setCell(1, r, heights[r - 1]);
        g.setCell(13, r, "300");
    }
    const ShokaInput in = shokaInput(p, 0, true, true);
    ASSERT_EQ(in.floors.size(), 4u);
    const std::int64_t expected[] = {200, 200, 200, 230};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(in.floors[i].heightCm, expected[i]) << i;
    EXPECT_EQ(calcShokaCore(in).suryo[11], 13);
}

TEST(FireProject, NineStoreyHousingOf3500) {
    Project p;
    sampleHousingFloors(p);
    p.KyuhaiRec.CkONai = true;
    p.KyuhaiRec.CkRen = true;
    p.KyuhaiRec.XHosiki = 0;
    p.SuryoTbl[SuryoShoka][20] = 99;  // cleared by the run
    FakeMaster m;
    m.items[3254] = {"消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ", "40A 5.5kW"};
    FailureList failures;
    CalcShoka(p, m.lookup(), failures);
    EXPECT_TRUE(failures.empty());

    const GridData& box = p.MutiMOGridBou;
    ASSERT_EQ(box.rowCount(), 10);
    EXPECT_EQ(box.cell(0, 1), "1F");
    EXPECT_EQ(box.cell(1, 1), "1");
    EXPECT_EQ(box.cell(1, 2), "1");
    EXPECT_EQ(box.cell(2, 2), "");
    for (int r = 3; r <= 9; ++r) {
        EXPECT_EQ(box.cell(1, r), "") << r;
        EXPECT_EQ(box.cell(2, r), "1") << r;
    }
    EXPECT_EQ(p.MutiMOGridKaho.cell(1, 9), "1");
    const auto& k = p.KyuhaiRec;
    EXPECT_EQ(k.XBox, 9);
    EXPECT_EQ(k.XSBox10, 7);
    EXPECT_EQ(k.XSBox11, 0);
    EXPECT_EQ(k.XKeito, 0);
    EXPECT_EQ(k.XSKeito, 0);
    // Heights 26.1 m: Hs 33.1; branch Ceil(32 x 0.55) = 18; Le 77; 65 mm, friction 3 + 1;
    // head Round((41 + 4 + 17) x 1.1) = 68; 300 L/min.
    EXPECT_EQ(k.XYotei, 68);
    EXPECT_EQ(k.XRyo, 3);
    EXPECT_EQ(p.XPumpCode, 3254);
    EXPECT_EQ(k.XPumpKei, 40);
    EXPECT_DOUBLE_EQ(k.XPumpKw, 5.5);
    EXPECT_EQ(k.XPumpMei, "消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ");
    const auto& s = p.SuryoTbl[SuryoShoka];
    EXPECT_EQ(s[0], 65);
    EXPECT_EQ(s[1], 34);
    EXPECT_EQ(s[2], 18);
    EXPECT_EQ(s[3], 14);
    EXPECT_EQ(s[11], 31);
    EXPECT_EQ(s[12], 24);
    EXPECT_EQ(s[13], 11);
    EXPECT_EQ(s[20], 0);
    EXPECT_EQ(p.DenkiRec.SogoSu, 9);
    EXPECT_EQ(p.DenkiRec.KeihoMen, 9);
    EXPECT_EQ(p.DenkiRec.KahoJuki, 5);
    EXPECT_EQ(p.DenkiRec.KeihoKind, 4);

    p.MutiMOGrid54.setRowCount(11);
    SetShokaPumpRow(p);
    EXPECT_EQ(p.MutiMOGrid54.cell(0, 4), "消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ(基) ");
    EXPECT_EQ(p.MutiMOGrid54.cell(1, 4), "5.5");
    EXPECT_EQ(p.MutiMOGrid54.cell(2, 4), "1");
    EXPECT_EQ(p.MutiMOGrid54.cell(3, 4), "5.5");
    p.KyuhaiRec.CkONai = false;
    SetShokaPumpRow(p);
    EXPECT_EQ(p.MutiMOGrid54.cell(1, 4), "5.5");
    EXPECT_EQ(p.MutiMOGrid54.cell(2, 4), "0");
    EXPECT_EQ(p.MutiMOGrid54.cell(3, 4), "0");
}

// A floor of more hydrant boxes than nine has as many hydrant risers, and a floor of more outlets
// as many standpipe risers; the riser pipe is priced for every one of them. Figures by hand:
//   - a long, narrow housing block, short side 5 m, eight storeys of 2.9 m: the first floor of
//     3,000 m2 is Ceil(3,000 x 0.87 / 5) = 522 m long (15 hydrants, 8 outlets), the floors above of
//     3,500 m2 Ceil(3,500 x 1.08 / 5) = 756 m (Ceil(756 / 37) = 21 hydrants, Ceil(756 / 74) = 11
//     outlets); risers Ceil(21 x (23.2 + 7)) = Ceil(634.2) = 635 m, branch Ceil(756 x 0.82) = 620;
//   - an office with a basement, short side 6 m: B1 of 1,500 m2 and 4.0 m Ceil(1,500 / 6) = 250 m
//     (7 hydrants), 1F of 2,500 m2 and 4.5 m Ceil(362.5) = 363 m (10 hydrants, 5 outlets), 2F to 9F
//     of 2,800 m2 and 3.7 m Ceil(504) = 504 m (14 hydrants, 7 outlets); nine floors above ground
//     and 26,400 m2 give the 80 mm riser, Ceil(14 x (38.1 + 7)) = Ceil(631.4) = 632 m of it;
//   - the largest floor on the least short side: 3 m, 1F empty and 2F of 30,999 m2, 2.9 m each:
//     Ceil(30,999 x 1.08 / 3) = 11,160 m, Ceil(301.6) = 302 hydrants and Ceil(150.8) = 151
//     outlets; Ceil(302 x 12.8) = Ceil(3,865.6) = 3,866 m of 65 mm riser, branch Ceil(9,151.2).
TEST(FireProject, AsManyRisersAsTheFloorWithTheMostBoxesAndTheirPipe) {
    struct Floor {
        const char* height;
        const char* area;
    };
    struct Case {
        const char* what;
        int use;
        const char* shortSide;
        const char* legalArea;
        int below;
        std::vector<Floor> floors;  // from the lowest
        int hydrantRisers, standpipeRisers, bore, riserPipe, branch;
    };
    std::vector<Floor> housing{{"2.9", "3000"}};
    for (int f = 2; f <= 8; ++f) housing.push_back({"2.9", "3500"});
    std::vector<Floor> office{{"4.0", "1500"}, {"4.5", "2500"}};
    for (int f = 2; f <= 9; ++f) office.push_back({"3.7", "2800"});
    const Case cases[] = {
        {"long, narrow housing block", UseJutaku, "5", "27500", 0, housing, 21, 11, 65, 635, 620},
        {"office with a basement", UseJimusho, "6", "26400", 1, office, 14, 7, 80, 632, 414},
        {"largest floor",
         UseJutaku,
         "3",
         "30999",
         0,
         {{"2.9", "0"}, {"2.9", "30999"}},
         302,
         151,
         65,
         3866,
         9152},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project p;
        p.outline.CmB_yoto = c.use;
        p.outline.Et_TanHen = c.shortSide;
        p.outline.Et_HoMen = c.legalArea;
        p.outline.Et_Gkai = std::to_string(c.below);
        p.outline.Et_Ukai = std::to_string(c.floors.size() - c.below);
        GridData& g = p.floorGrid();
        const int total = floorCols(c.use).total;
        g.setRowCount(static_cast<int>(c.floors.size()) + 1);
        for (int r = 1; r < g.rowCount(); ++r) {
            g.setCell(0, r, r <= c.below ? "B1F" : std::to_string(r - c.below) + "F");
            g.setCell(1, r, c.floors[r - 1].height);
            g.setCell(total, r, c.floors[r - 1].area);
        }
        p.KyuhaiRec.CkONai = true;
        p.KyuhaiRec.CkRen = true;
        FakeMaster m;
        FailureList failures;
        CalcShoka(p, m.lookup(), failures);
        EXPECT_EQ(p.KyuhaiRec.XKeito + 1, c.hydrantRisers);
        EXPECT_EQ(p.KyuhaiRec.XSKeito + 1, c.standpipeRisers);
        const auto& s = p.SuryoTbl[SuryoShoka];
        EXPECT_EQ(s[0], c.bore);
        EXPECT_EQ(s[1], c.riserPipe);
        EXPECT_EQ(s[2], c.branch);
        EXPECT_EQ(s[12], c.branch + 6);
    }
    // The riser lists end at the largest floor's.
    EXPECT_EQ(kHydrantRiserChoices, 302);
    EXPECT_EQ(kStandpipeRiserChoices, 151);
}

// No floor within the bounds of steps ① and ② has more hydrants or outlets than the riser lists
// hold: a floor as large as the floor table takes, below ground, on the first floor and above it,
// on every short side step ① takes, with either hydrant system.
TEST(FireProject, TheRiserListsHoldTheRisersOfEveryFloorWithinTheBounds) {
    const auto [least, most] = outlineValueRange(OutlineField::Et_TanHen);
    int hydrants = 0, outlets = 0;
    for (int shortSide = least; shortSide <= most; ++shortSide)
        for (const int system : {0, 1}) {
            ShokaInput in;
            in.system = system;
            in.shortSide = shortSide;
            in.below = 1;
            in.above = 2;
            in.floors.assign(3, ShokaFloor{kMaxFloorTotal, kMaxStoreyHeightCm});
            const ShokaResult r = calcShokaCore(in);
            hydrants = std::max(hydrants, r.XKeito + 1);
            outlets = std::max(outlets, r.XSKeito + 1);
        }
    EXPECT_EQ(hydrants, kHydrantRiserChoices);
    EXPECT_EQ(outlets, kStandpipeRiserChoices);
}

TEST(FireProject, FloorCountsMustBeWholeNumbers) {
    Project p;
    sampleHousingFloors(p);
    p.outline.Et_Ukai = "9a";
    FailureList failures;
    EXPECT_THROW(CalcShoka(p, nullptr, failures), AutosetError);
}

TEST(DriverRows, LiftPowerAndFloorSum) {
    struct Case {
        const char *ukai, *area, *lifts, *kw, *units, *total;
    };
    const Case cases[] = {{"1", "1250", "1", "5.5", "1", "5.5"},
                          {"9", "3500.00", "1", "7.5", "1", "7.5"},
                          {"9", "3500.00", "2", "7.5", "2", "15"}};
    for (const Case& c : cases) {
        Project p;
        p.MutiMOGrid54.setRowCount(11);
        p.MutiMOGrid54.setCell(0, 5, "ｴﾚﾍﾞｰﾀｰ");
        p.outline.Et_Ukai = c.ukai;
        p.outline.Et_HoMen = c.area;
        p.outline.Et_EVsu = c.lifts;
        SetLiftRow(p);
        EXPECT_EQ(p.MutiMOGrid54.cell(0, 5), "ｴﾚﾍﾞｰﾀｰ");
        EXPECT_EQ(p.MutiMOGrid54.cell(1, 5), c.kw);
        EXPECT_EQ(p.MutiMOGrid54.cell(2, 5), c.units);
        EXPECT_EQ(p.MutiMOGrid54.cell(3, 5), c.total);
    }
    Project p;
    sampleHousingFloors(p);
    const int sum = FloorTableSum(p);
    p.MutiMOGrid1.setCell(1, 3, "3.5");  // a storey height is counted by its integer part
    EXPECT_EQ(FloorTableSum(p), sum - 2 + 3);
    p.MutiMOGrid1.setCell(1, 3, "2.0");
    EXPECT_EQ(FloorTableSum(p), sum);
    p.outline.CmB_yoto = 2;
    EXPECT_EQ(FloorTableSum(p), 0);
}

TEST(HvacProject, HousingRows) {
    Project p;
    p.SuryoTbl[SuryoYotoSu][5] = 10;  // 1K only
    p.SuryoTbl[SuryoYotoSu][7] = 1;   // assembly room of 100 m2
    p.SuryoTbl[SuryoYotoMen][7] = 100;
    SetKuchoJutaku(p);
    const GridData& g = p.MutiMOGrid41;
    ASSERT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.cell(0, 1), "1K住戸");
    EXPECT_EQ(g.cell(2, 1), "9111 2室(UB･洗面)+WC");
    EXPECT_EQ(g.cell(4, 1), "9205 建築工事(排気ﾀｲﾌﾟ)");
    EXPECT_EQ(g.cell(5, 1), "");
    EXPECT_EQ(g.cell(6, 1), "");
    EXPECT_EQ(g.cell(5, 2), "9317 天ｶｾ ﾏﾙﾁ型");
    EXPECT_EQ(g.cell(6, 2), "3");
}

TEST(HvacProject, OfficeFloors) {
    Project p;
    p.outline.CmB_yoto = UseJimusho;
    p.outline.Et_Ukai = "2";
    p.outline.Et_Gkai = "0";
    GridData& f = p.MutiMOGrid2;
    f.setRowCount(3);
    setRow(f, 1, {"1F", "4.5", "", "事務所A", "2", "150"});
    setRow(f, 2, {"2F", "3.7", "", "事務所A", "2", "150"});
    p.MutiMOGrid44.setCell(16, 1, "同じ階");
    SetKuchoJimusho(p);
    const GridData& v = p.MutiMOGrid42;
    EXPECT_EQ(v.cell(3, 1), "300");
    EXPECT_EQ(v.cell(4, 1), "9812 空調換気扇350m3/h");
    EXPECT_EQ(v.cell(5, 1), "2");
    const GridData& a = p.MutiMOGrid44;
    EXPECT_EQ(a.cell(3, 1), "180");
    EXPECT_EQ(a.cell(4, 1), "9470 天ｶｾ 20kw ﾄﾘﾌﾟﾙ");
    EXPECT_EQ(a.cell(5, 1), "2");
    EXPECT_EQ(a.cell(3, 2), "200");  // top floor
    EXPECT_EQ(a.cell(16, 1), "屋上");
    EXPECT_EQ(a.cell(6, 1), "");  // unused block
    EXPECT_EQ(p.KuchoRec.FanText[1], "9812 空調換気扇350m3/h");
    EXPECT_EQ(p.KuchoRec.FanText[2], "");
    EXPECT_EQ(p.KuchoRec.ACText[1], "9470 天ｶｾ 20kw ﾄﾘﾌﾟﾙ");
    // No fixture counts on the floor: no toilet airflow.
    const GridData& wc = p.MutiMOGrid43;
    EXPECT_EQ(wc.cell(3, 1), "0");
    EXPECT_EQ(wc.cell(4, 1), "9613 天井扇600m3/h");
    EXPECT_EQ(wc.cell(5, 1), "0");
    EXPECT_EQ(p.KuchoRec.WCFanText, "9613 天井扇600m3/h");

    // Fixtures of floor 1: 1 + 1 western WCs, 1 urinal, 1 + 1 basins: A = 3.5 + 2 + 1.5 + 5 = 12.
    GridData& fx = p.MutiMOGrid33;
    setRow(fx, 1, {"1F", "", "1", "1", "", "", "", "", "1", "", "1", "1"});
    SetKuchoJimusho(p);
    EXPECT_EQ(wc.cell(3, 1), "150");
    EXPECT_EQ(wc.cell(4, 1), "9831 天井扇365m3/h");
    EXPECT_EQ(wc.cell(5, 1), "2");
    // The edit handler: 1 toilet, 20 changes: q = Ceil(12 x 2.5 x 20 / 1) = 600.
    p.MutiMOGrid43.setCell(1, 1, "1");
    p.MutiMOGrid43.setCell(2, 1, "20");
    MutiMOGrid43SetEditText(p, 2, 1);
    EXPECT_EQ(wc.cell(3, 1), "600");
    EXPECT_EQ(wc.cell(5, 1), "2");
}

// The tank ratios are exact fractions: W x 0.1 of 10 m3 is 1 m3, and W x (v / W) is v.
TEST(SupplyProject, TankVolumesTakeTheRatiosExactly) {
    struct Case {
        int W;
        Ratio jusui, koka;
        int jusuiRyo, kokaRyo;
    };
    const Case cases[] = {
        {10, {1, 2}, {1, 10}, 5, 1},       {30, {1, 2}, {1, 10}, 15, 3},
        {70, {1, 2}, {1, 10}, 35, 7},      {25, {1, 2}, {1, 10}, 12, 3},  // Round(12.5) = 12
        {7, {3, 10}, {3, 30}, 2, 1},       {30, {1, 3}, {1, 3}, 10, 10},
        {100, {7, 10}, {15, 100}, 70, 15}, {6, {5, 6}, {1, 6}, 5, 1},
        {30, {13, 30}, {20, 30}, 13, 20},  {49, {25, 49}, {1, 49}, 25, 1},
        {7, {3, 6}, {1, 6}, 4, 2},  // 3.5 rounds to 4, 7 / 6 goes up to 2
    };
    for (const Case& c : cases) {
        Project p;
        p.resetGlobalsAndRecords();
        p.outline.CmB_yoto = UseJutaku;
        p.outline.Et_ChoHen = "34";
        p.JusuiRitu = c.jusui;
        p.KokaRitu = c.koka;
        GridData& w = p.MutiMOGrid34;
        setRow(w, 1, {"3LDK住戸", "10", "250", std::to_string(c.W)});
        w.setRowCount(2);
        FailureList failures;
        CalcKyusui(p, nullptr, failures);
        EXPECT_EQ(p.KyuhaiRec.JusuiRyo, c.jusuiRyo)
            << c.W << " x " << c.jusui.num << "/" << c.jusui.den;
        EXPECT_EQ(p.KyuhaiRec.KokaRyo, c.kokaRyo)
            << c.W << " x " << c.koka.num << "/" << c.koka.den;
    }
}
