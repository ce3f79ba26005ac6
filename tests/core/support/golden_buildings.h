#pragma once
// Whole buildings for the golden breakdowns, take-offs, outlines and settings, beyond the sample
// project of each use. Each is set up the user's way through the model: a new project of its use,
// the outline of step ① typed field by field (and its lists chosen) and the step left, which lays
// the sample floor plan for the new size; the floor cells the building changes typed on step ②
// and the step left, which runs the automatic setting; then the choices the building is about,
// made on the step pages ③, ④ and ⑤ in that order, each page released back into the project.
//
// Three buildings have rows checked by hand (tests/fixtures/engines/*_hand_check.txt):
//   - housing5: a 5-storey housing block of 2,000 m2 supplied by a booster pump set straight from
//     the mains (booster pump direct) instead of the sample's pump direct supply;
//   - housing_large: a 14-storey housing block of 12,000 m2 supplied through an elevated tank by
//     a lifting pump;
//   - office12k: an 8-storey office of 12,000 m2 with gas piping (a gas water heater on every
//     floor) and a cubicle outdoors on the ground.
// The others are there so that together the buildings take the choices of steps ① to ⑤ and the
// bands the rules branch on that the table in tests/fixtures/golden/README.md lists; each says
// below what it takes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/autoset/derived_values.h"
#include "core/model/outline_steps.h"
#include "core/model/project.h"
#include "core/pages/denki_page.h"
#include "core/pages/eisei_page.h"
#include "core/pages/kucho_page.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::test {

// A floor-table cell typed on step ②.
struct FloorCell {
    int row;
    int col;
    const char* text;
};

struct GoldenBuilding {
    const char* name;  // fixture stem
    int use;           // UseJutaku or UseJimusho
    // The outline fields typed on step ①, in the order the user fills them.
    std::vector<std::pair<OutlineField, const char*>> outline;
    // The lists of step ① chosen (structure, lifts, parking), before the fields are typed.
    std::function<void(OutlineValues&)> lists;
    std::vector<FloorCell> floors;
    std::function<void(pages::EiseiPage&)> eisei;  // step ③, when the building visits it
    std::function<void(KuchoPage&)> kucho;         // step ④
    std::function<void(DenkiPage&)> denki;         // step ⑤
    bool handChecked = false;
};

inline std::ostream& operator<<(std::ostream& os, const GoldenBuilding& b) {
    return os << b.name;
}

namespace golden_choices {

using pages::EiseiControls;
using pages::EiseiPage;

// A floor-table cell typed as the user does: the editor opens on it, the text is typed, the
// selection leaves it.
inline void typeFloorCell(Project& p, const FloorCell& f) {
    floorGridGetEditText(p, f.col, f.row);
    p.floorGrid().setCell(f.col, f.row, f.text);
    floorCellTyped(p, f.col, f.row, f.text);
    floorGridSelectCell(p, f.col, f.row);
}

// A heater picked on a row of the hot-water tab, and its place chosen.
inline void heater(EiseiPage& e, int row, const char* name, const char* place = nullptr) {
    e.setHeater36(row, name, true);
    if (place) e.MutiMOGrid36SetEditText(3, row, place);
}

// A row of the power list typed on the electrical page's power tab: unit power and units.
inline void powerRow(DenkiPage& d, int row, const char* kw, const char* units) {
    d.g54.setCell(G54_KW, row, kw);
    d.g54.setCell(G54_Su, row, units);
    d.MutiMOGrid54SetEditText(G54_Su, row);
}

// A feeder row of the trunk-feeder tab found by its name, or 0.
inline int feederRow(const DenkiPage& d, const std::string& name) {
    for (int r = 1; r < d.g55.rowCount(); ++r)
        if (d.g55.cell(G55_Name, r) == name) return r;
    return 0;
}

// A cell of the trunk-feeder tab typed: the grid takes the text, then the row is recomputed.
inline void typeFeeder(DenkiPage& d, int row, int col, const char* text) {
    d.g55.setCell(col, row, text);
    d.MutiMOGrid55SetEditText(col, row, text);
}

// A kucho page tab shown as the user's click does.
inline void showKuchoTab(KuchoPage& k, int tab) {
    k.tabLeft(k.activeTab);
    k.tabShown(tab);
}

}  // namespace golden_choices

// The golden buildings, in the order of the table in tests/fixtures/golden/README.md.
inline const std::vector<GoldenBuilding>& goldenBuildings() {
    using namespace golden_choices;
    using F = OutlineField;
    using C = EiseiControls;
    static const std::vector<GoldenBuilding> all = {
        // ---- the hand-checked three -----------------------------------------------------------
        {"housing5",
         UseJutaku,
         {{F::Et_HoMen, "2000"}, {F::Et_Ukai, "5"}},
         {},
         {},
         [](EiseiPage& e) {
             EXPECT_TRUE(e.selectTab(pages::tabKyusui));
             e.CombHosikiChange(1);
         },
         {},
         {},
         true},
        {"housing_large",
         UseJutaku,
         {{F::Et_HoMen, "12000"}, {F::Et_Ukai, "14"}, {F::Et_sikiMen, "5000"}},
         {},
         {},
         [](EiseiPage& e) {
             EXPECT_TRUE(e.selectTab(pages::tabKyusui));
             e.CombHosikiChange(3);
         },
         {},
         {},
         true},
        {"office12k",
         UseJimusho,
         {{F::Et_HoMen, "12000"}, {F::Et_Ukai, "8"}, {F::Et_sikiMen, "4000"}},
         {},
         {},
         [](EiseiPage& e) {
             e.setWorkItem(&C::Ck05_Gas, true);
             // A small gas water heater in the kitchenette of every floor, picked from the
             // catalogue in place of the proposed electric one.
             EXPECT_TRUE(e.selectTab(pages::tabKyuto));
             for (int row = 1; row < e.MutiMOGrid36.rowCount(); ++row)
                 e.setHeater36(row, "9051 5号ｶﾞｽ湯沸器", true);
         },
         {},
         [](DenkiPage& d) { d.CmBoxQBsetChange(0); },  // the cubicle outdoors on the ground
         true},

        // ---- housing ------------------------------------------------------------------------
        // Two storeys of 700 m2 without a lift: a slop sink in the first type's dwellings, so a
        // slop-sink stack on two storeys.
        {"housing2",
         UseJutaku,
         {{F::Et_HoMen, "700"}, {F::Et_Ukai, "2"}},
         [](OutlineValues& o) { o.CmB_ELV = 0; },
         {},
         [](EiseiPage& e) {
             EXPECT_TRUE(e.selectTab(pages::tabJuko));
             e.setFixture31(8, 1, "8203 ｽﾛｯﾌﾟ C");
         },
         {},
         {}},
        // Three storeys of 900 m2 without a lift, 19 dwellings typed (the gas rate's band edge):
        // mains-direct supply with a flow of 151 L/min typed (the edge of the service-bore band),
        // no hydrants, the lowest riser bore; steel piping in the dwellings; separate stacks of
        // lined steel to catch basins with a waste-water pump set, an existing public basin; LPG
        // with flexible branches, a balcony heater, all-electric 1K dwellings (short all-electric
        // feeders); the fixtures at the ends of their ranges; a Japanese-room fixture picked for
        // the 1K dwellings, which have none; cable TV, per-dwelling intercoms, and the emergency
        // alarm in place of the fire alarm.
        {"housing3",
         UseJutaku,
         {{F::Et_HoMen, "900"}, {F::Et_Ukai, "3"}, {F::Et_sikiMen, "600"}},
         [](OutlineValues& o) {
             o.CmB_SRC = 0;
             o.CmB_ELV = 0;
         },
         {{1, 3, "7"}, {2, 3, "7"}, {3, 5, "1K住戸"}, {3, 6, "2"}, {3, 7, "38"}},
         [](EiseiPage& e) {
             EXPECT_TRUE(e.selectTab(pages::tabJuko));
             const std::pair<int, const char*> fixtures[] = {
                 {2, "7119 節水型 C"},   {3, "7415 埋込 E"},   {4, "7216 洗面化粧台 F"},
                 {5, "7315 ﾊﾝﾄﾞｼｬﾜｰ E"}, {6, "7514 ﾃﾞｯｷ D"},   {7, "7613 800 C"},
                 {8, "8204 流し D"},     {9, "8213 小便器 C"}, {10, "8223 給湯栓 C"}};
             for (const auto& [col, text] : fixtures) e.setFixture31(col, 1, text);
             e.setFixture31(8, 2, "8202 ｽﾛｯﾌﾟ B");
             e.setFixture32b(1, 1, "8114 不凍 D");
             EXPECT_TRUE(e.selectTab(pages::tabKyusui));
             e.SaNmYosuiChange("151");
             e.set(&C::ComboJZai, 0);
             EXPECT_TRUE(e.selectTab(pages::tabHaisui));
             e.ComboHoSiki99Change(1);
             e.set(&C::ComboDZai, 1);
             e.ComboHosikiOutChange(1);
             e.ComboKoMasChange(1);
             e.ComboYusuiPSelect(1);
             e.GroupBox10Click();
             EXPECT_TRUE(e.selectTab(pages::tabKyuto));
             heater(e, 1, "9023 20号ﾌﾙｵｰﾄ", "ﾍﾞﾗﾝﾀﾞに設置");
             heater(e, 3, "9044 電気温水器 460L");
             e.ComboGasSyuChange(1);
             e.set(&C::ComboGedaZai, 1);
         },
         [](KuchoPage& k) {
             showKuchoTab(k, AC_Sheet2);
             const std::pair<int, const char*> units[] = {{2, "9108 浴室換気乾燥機 3室"},
                                                          {3, "9124 24Hﾊﾟｲﾌﾟﾌｧﾝ"},
                                                          {4, "9216 ﾌﾟﾛﾍﾟﾗ型"},
                                                          {7, "9319 壁掛型 2.2kw"}};
             for (const auto& [col, text] : units) k.afterGridPick(41, col, 1, std::string(text));
             k.MutiMOGrid41.setCell(8, 1, "2");
             k.gridSetEditText(41, 8, 1);
         },
         [](DenkiPage& d) {
             d.ComBoxANTChange(1);
             d.ComBoxIhonChange(2);
             d.clickWorkItem(WorkItem::Keiho, true);
             // The 1K dwellings have no Japanese room: a fixture of that column picked for them.
             d.pickedIntoGrid(DenkiGrid::G51, 5, 3, std::string("1423 防湿型"));
             d.g51.setCell(6, 3, "1");
         }},
        // Four storeys of 2,000 m2: the hydrants come from the fourth floor's area alone and one
        // hydrant riser is 65 mm; pump direct with an outdoor single-panel tank and the pump
        // outdoors; sleeve piping (polybutene); cast-iron drains with soil and waste pump sets and
        // a slop-sink stack; 16-gou heaters indoors and 10-gou heaters, three gas risers; stainless
        // hydrant boxes; range hoods picked; a wall-mounted VHF/UHF aerial only, no intercom;
        // flush-mounted smoke detectors; lightning protection ticked by hand, with side-wall rods.
        {"housing4",
         UseJutaku,
         {{F::Et_HoMen, "2000"}, {F::Et_Ukai, "4"}},
         [](OutlineValues& o) { o.CmB_SRC = 2; },
         {},
         [](EiseiPage& e) {
             EXPECT_TRUE(e.selectTab(pages::tabJuko));
             e.setFixture31(8, 1, "8201 ｽﾛｯﾌﾟ A");
             EXPECT_TRUE(e.selectTab(pages::tabKyusui));
             e.set(&C::CombJusui, 1);
             e.CombBasyoChange(1);
             e.set(&C::ComboJZai, 1);
             EXPECT_TRUE(e.selectTab(pages::tabHaisui));
             e.set(&C::ComboDZai, 2);
             e.ComboOsuiPChange(1);
             e.ComboYusuiPSelect(2);
             e.GroupBox10Click();
             e.set(&C::ComboSnc, 1);
             EXPECT_TRUE(e.selectTab(pages::tabKyuto));
             heater(e, 1, "9011 16号ｵｰﾄ", "室内に設置");
             heater(e, 2, "9052 10号ｶﾞｽ湯沸器");
             e.ComboGkeitoChange(2);
             EXPECT_TRUE(e.selectTab(pages::tabShoka));
             e.set(&C::ComboXboxZai1, 1);
         },
         [](KuchoPage& k) {
             showKuchoTab(k, AC_Sheet2);
             k.afterGridPick(41, 4, 1, std::string("9211 ﾌﾞｰﾂ型"));
             k.afterGridPick(41, 4, 2, std::string("9212 ｽﾘﾑ型"));
         },
         [](DenkiPage& d) {
             d.antennaClick(1, false);
             d.antennaClick(2, false);
             d.c.VUJiritu = false;
             d.c.VUKabe = true;
             d.ComBoxIhonChange(0);
             d.RadioGrpSyuClick(1);
             d.c.KaUme = 1;
             d.clickWorkItem(WorkItem::Hirai, true);
             d.c.JiRiSu = 0;
             d.c.SokuSu = 2;
             d.c.SPol = 3;
         }},
        // Five storeys of exactly 6,000 m2: the standpipe comes from five storeys and 6,000 m2
        // (hydrants by floor area on a deep plan); every dwelling and room type on the floors;
        // ceiling headers (cross-linked) with flexible gas branches; an all-electric heat-pump
        // heater for the 5LDK dwellings and 24-gou gas heaters for the 2LDK ones, midnight power on
        // one type; an indoor composite tank; two hydrant and two standpipe risers; six lifts; a
        // cubicle on the roof with automatic power-factor control and the supply through a power
        // room; multi-type cassettes in the meeting room.
        {"housing5k",
         UseJutaku,
         {{F::Et_HoMen, "6000"}, {F::Et_Ukai, "5"}, {F::Et_sikiMen, "9000"}, {F::Et_EVsu, "6"}},
         {},
         {{1, 8, "店舗"},
          {1, 9, "2"},
          {1, 10, "120"},
          {2, 5, "事務所"},
          {2, 6, "1"},
          {2, 7, "60"},
          {2, 8, "管理室"},
          {2, 9, "1"},
          {2, 10, "20"},
          {3, 5, "2LDK住戸"},
          {3, 6, "3"},
          {3, 7, "180"},
          {3, 8, "集会室"},
          {3, 9, "1"},
          {3, 10, "45"},
          {4, 5, "1LDK住戸"},
          {4, 6, "2"},
          {4, 7, "90"},
          {5, 2, "5LDK住戸"}},
         [](EiseiPage& e) {
             EXPECT_TRUE(e.selectTab(pages::tabKyusui));
             e.set(&C::CombJusui, 4);
             e.set(&C::ComboJZai, 4);
             EXPECT_TRUE(e.selectTab(pages::tabKyuto));
             heater(e, 1, "9041 ｴｺｷｭｰﾄ 370L");
             heater(e, 3, "9033 24号ﾌﾙｵｰﾄ");
             e.set(&C::ComboGedaZai, 1);
             EXPECT_TRUE(e.selectTab(pages::tabShoka));
             e.ComboXkeitoChange(1);
             e.ComboXSkeitoChange(1);
         },
         [](KuchoPage& k) {
             showKuchoTab(k, AC_Sheet2);
             for (int row = 1; row < k.MutiMOGrid41.rowCount(); ++row)
                 if (k.MutiMOGrid41.cell(0, row) == "集会室")
                     k.afterGridPick(41, 5, row, std::string("9317 天ｶｾ ﾏﾙﾁ型"));
         },
         [](DenkiPage& d) {
             d.CmBoxQBsetChange(2);
             d.c.SCAutoNashi = false;
             d.c.SCAutoAri = true;
             d.RBtn_navClick();
             d.g51b.setCell(7, 2, "2.4");
             d.MutiMOGrid51bSetEditText(7, 2);
         }},
        // Six storeys of 3,000 m2 over a basement, 20 dwellings typed: no standpipe (six storeys
        // under 6,000 m2), hydrants by the total area, the pumps in the basement with two
        // waste-water sets and one soil set; ceiling branching (polybutene); separate stacks; no
        // receiving tank; indoor two-tier parking for 30 cars, two lifts; the cubicle outdoors 25 m
        // from the building with the pad-mount supply; currents, lengths and a size typed on the
        // trunk-feeder tab (dwelling, common, power and lift feeders; lengths of 200, 121 and 60 m
        // on the edges of the drop bands); a project of the staircase-access type (a choice only a
        // stored project brings).
        {"housing6b",
         UseJutaku,
         {{F::Et_HoMen, "3000"},
          {F::Et_Ukai, "6"},
          {F::Et_Gkai, "1"},
          {F::Et_EVsu, "2"},
          {F::Et_PKsu, "30"}},
         [](OutlineValues& o) {
             o.CmB_MPark = 1;
             o.RBtn_1 = false;
             o.RBtn_2 = true;
         },
         {{2, 3, "3"}, {3, 3, "3"}, {4, 3, "3"}, {5, 3, "3"}, {6, 3, "4"}, {7, 3, "4"}},
         [](EiseiPage& e) {
             EXPECT_TRUE(e.selectTab(pages::tabKyusui));
             e.set(&C::CombJusui, 0);
             e.set(&C::ComboJZai, 5);
             EXPECT_TRUE(e.selectTab(pages::tabHaisui));
             e.ComboHoSiki99Change(1);
         },
         {},
         [](DenkiPage& d) {
             d.CmBoxQBsetChange(0);
             d.SaNumQBmChange(25);
             typeFeeder(d, 1, 5, "150");
             typeFeeder(d, 2, 8, "90");
             // Lengths on the edges of the drop bands, then the currents that size the feeders.
             typeFeeder(d, feederRow(d, "L共用"), 8, "200");
             typeFeeder(d, feederRow(d, "L共用"), 5, "75");
             typeFeeder(d, feederRow(d, "動力"), 8, "121");
             typeFeeder(d, feederRow(d, "動力"), 5, "70");
             typeFeeder(d, feederRow(d, "ELV"), 8, "60");
             typeFeeder(d, feederRow(d, "ELV"), 5, "50");
             typeFeeder(d, 3, 7, "60");
             d.c.HikiHou = 1;
         }},
        // Seven storeys on a long, deep plan (200 m by 60 m): the standpipe from seven storeys
        // alone; all-electric dwellings (electric water heaters) whose feeders run beyond 200 m;
        // ceiling branching (cross-linked); an elevated tank of 12 m3 typed; no cubicle, the supply
        // through a power room; the cubicle's place outdoors at 90 m, so that the common and power
        // feeders run beyond 200 m; a colour intercom monitor.
        {"housing7long",
         UseJutaku,
         {{F::Et_HoMen, "4200"},
          {F::Et_Ukai, "7"},
          {F::Et_ChoHen, "200"},
          {F::Et_TanHen, "60"},
          {F::Et_sikiMen, "15000"}},
         {},
         {},
         [](EiseiPage& e) {
             EXPECT_TRUE(e.selectTab(pages::tabKyusui));
             e.CombHosikiChange(3);
             e.SaNmKokaChange("12");
             e.set(&C::ComboJZai, 6);
             EXPECT_TRUE(e.selectTab(pages::tabKyuto));
             for (int row = 1; row < e.MutiMOGrid36.rowCount(); ++row)
                 heater(e, row, "9043 電気温水器 370L");
         },
         {},
         [](DenkiPage& d) {
             d.CmBoxQBsetChange(0);
             d.SaNumQBmChange(90);
             d.ChkBoxMonClick(true);
             d.c.IhMono = false;
             d.c.IhColor = true;
         }},

        // Eight storeys of 5,600 m2 on an 18 m deep plan (hydrants at 27 m steps): a cubicle
        // indoors chosen by hand, the supply from a dedicated pole transformer; 24-gou, 20-gou and
        // 16-gou heaters, sleeve piping (cross-linked), two gas risers of steel; outdoor three-tier
        // parking for 60 cars and eleven lifts; on the power list a fire pump of 11 kW, a
        // miscellaneous pump of 5.5 kW and other power of 18.5 kW x 2 and 22 kW; range hoods, wall
        // units and cassettes of other sizes picked for the dwellings; wall-mounted BS and CS
        // aerials; rods of 5 m.
        {"housing8",
         UseJutaku,
         {{F::Et_HoMen, "5600"},
          {F::Et_Ukai, "8"},
          {F::Et_TanHen, "18"},
          {F::Et_EVsu, "11"},
          {F::Et_PKsu, "60"}},
         [](OutlineValues& o) { o.CmB_MPark = 3; },
         {},
         [](EiseiPage& e) {
             EXPECT_TRUE(e.selectTab(pages::tabKyusui));
             e.set(&C::ComboJZai, 2);
             EXPECT_TRUE(e.selectTab(pages::tabKyuto));
             heater(e, 1, "9031 24号ｵｰﾄ");
             heater(e, 2, "9012 16号ｵｰﾄ", "室内に設置");
             heater(e, 3, "9021 20号ｵｰﾄ");
             e.ComboGkeitoChange(1);
         },
         [](KuchoPage& k) {
             showKuchoTab(k, AC_Sheet2);
             k.afterGridPick(41, 5, 1, std::string("9318 壁掛型 5.6kw"));
             k.afterGridPick(41, 4, 1, std::string("9214 同時給排型"));
             k.afterGridPick(41, 4, 2, std::string("9215 ｱｲﾗﾝﾄﾞ型"));
             k.afterGridPick(41, 7, 2, std::string("9314 天ｶｾ型 3.2kw"));
             k.MutiMOGrid41.setCell(8, 2, "3");
             k.gridSetEditText(41, 8, 2);
         },
         [](DenkiPage& d) {
             d.CmBoxQBChange(1);
             d.CmBoxQBsetChange(1);
             d.c.BSJiritu = false;
             d.c.BSKabe = true;
             d.c.CSJiritu = false;
             d.c.CSKabe = true;
             d.c.JPol = 0;
             powerRow(d, 4, "11", "1");
             powerRow(d, 7, "5.5", "1");
             powerRow(d, 9, "18.5", "2");
             powerRow(d, 10, "22", "1");
             d.c.HikiHou = 2;
         }},
        // Nine storeys as the sample building of 3,500 m2 with a flow of 301 L/min typed (the edge
        // of the booster pump bands) and a meeting room of 21 m2 and the combined management and
        // meeting room's area of 33 m2 typed, so that the meeting rooms average 21 m2 (a cassette
        // band's edge): a booster pump set; soil and waste pumps of five sets each; soil and waste
        // drains to catch basins; 20-gou heaters; two garden taps; eight lifts; a cubicle on the
        // roof chosen by hand with the pad-mount supply; per-dwelling intercoms with a monochrome
        // monitor; rods of 8 m; a spotlight for the garden light; eight TV outlets in the 4LDK
        // dwellings; on the power list a fire pump of 15 kW, parking of 7.5 kW, a miscellaneous
        // pump of 11 kW and other power of 7.5 kW x 4 and 11 kW x 3.
        {"housing9",
         UseJutaku,
         {{F::Et_HoMen, "3500"}, {F::Et_Ukai, "9"}, {F::Et_EVsu, "8"}},
         {},
         {{1, 7, "33"}, {2, 5, "集会室"}, {2, 6, "1"}, {2, 7, "21"}},
         [](EiseiPage& e) {
             EXPECT_TRUE(e.selectTab(pages::tabKyusui));
             e.CombHosikiChange(1);
             e.SaNmYosuiChange("301");
             EXPECT_TRUE(e.selectTab(pages::tabHaisui));
             e.ComboOsuiPChange(5);
             e.ComboYusuiPSelect(5);
             e.GroupBox10Click();
             e.ComboHosikiOutChange(1);
             EXPECT_TRUE(e.selectTab(pages::tabKyuto));
             heater(e, 1, "9022 20号ｵｰﾄ");
             EXPECT_TRUE(e.selectTab(pages::tabJuko));
             e.MutiMOGrid32bMouseDown(2, 1);
             e.setFixture32b(2, 1, "2");
         },
         {},
         [](DenkiPage& d) {
             d.ComBoxIhonChange(2);
             d.ChkBoxMonClick(true);
             d.c.JPol = 3;
             d.pickedIntoGrid(DenkiGrid::G53, 7, 1, std::string("2415 ｽﾎﾟｯﾄﾗｲﾄ"));
             d.g51b.setCell(G51b_TV, 1, "8");
             d.CmBoxQBChange(1);
             d.CmBoxQBsetChange(2);
             powerRow(d, 4, "15", "1");
             powerRow(d, 6, "7.5", "1");
             powerRow(d, 7, "11", "1");
             powerRow(d, 9, "7.5", "4");
             powerRow(d, 10, "11", "3");
             d.c.HikiHou = 1;
         }},
        // Ten storeys of 8,000 m2: a receiving tank outdoors of composite panels; the standpipe
        // unticked by hand; the cubicle outdoors at 2 m (no extra length), the supply through a
        // power room; per-dwelling intercoms with a colour monitor; ten TV outlets in the first
        // type; the lift and parking rows typed as 18.5 kW each.
        {"housing10",
         UseJutaku,
         {{F::Et_HoMen, "8000"}, {F::Et_Ukai, "10"}, {F::Et_sikiMen, "4000"}},
         {},
         {},
         [](EiseiPage& e) {
             EXPECT_TRUE(e.selectTab(pages::tabKyusui));
             e.set(&C::CombJusui, 2);
             e.setWorkItem(&C::Ck07_Ren, false);
         },
         {},
         [](DenkiPage& d) {
             d.ComBoxIhonChange(2);
             d.ChkBoxMonClick(true);
             d.c.IhMono = false;
             d.c.IhColor = true;
             d.g51b.setCell(G51b_TV, 1, "10");
             powerRow(d, 5, "18.5", "1");
             powerRow(d, 6, "18.5", "1");
             d.CmBoxQBsetChange(0);
             d.SaNumQBmChange(2);
         }},

        // Fifteen storeys of 30,000 m2, the largest area the outline takes: the standpipe outlets
        // of the eleventh floor and up, many lines, the widest cable trays and the largest
        // transformers; all-electric dwellings (fifteen on a line); thirteen lifts; outdoor
        // two-tier parking typed as 22 kW x 2 on the power list.
        {"housing15",
         UseJutaku,
         {{F::Et_HoMen, "30000"}, {F::Et_Ukai, "15"}, {F::Et_sikiMen, "9000"}, {F::Et_EVsu, "13"}},
         [](OutlineValues& o) { o.CmB_MPark = 2; },
         {},
         [](EiseiPage& e) {
             EXPECT_TRUE(e.selectTab(pages::tabKyuto));
             for (int row = 1; row < e.MutiMOGrid36.rowCount(); ++row)
                 heater(e, row, "9042 ｴｺｷｭｰﾄ 460L");
         },
         {},
         [](DenkiPage& d) { powerRow(d, 6, "22", "2"); }},
        // One storey of 1,250 m2 with a lift of its own (5.5 kW, on the edge of 1,250 m2 x
        // storeys): the single-storey headers and gas branches; an elevated tank for a small flow;
        // one garden tap; no power work item.
        {"housing1",
         UseJutaku,
         {{F::Et_HoMen, "1250"}, {F::Et_Ukai, "1"}, {F::Et_sikiMen, "2500"}, {F::Et_EVsu, "1"}},
         {},
         {},
         [](EiseiPage& e) {
             EXPECT_TRUE(e.selectTab(pages::tabJuko));
             e.MutiMOGrid32bMouseDown(2, 1);
             e.setFixture32b(2, 1, "1");
             EXPECT_TRUE(e.selectTab(pages::tabKyusui));
             e.CombHosikiChange(3);
         },
         {},
         [](DenkiPage& d) { d.clickWorkItem(WorkItem::Dou, false); }},

        // ---- offices ------------------------------------------------------------------------
        // Two storeys of 420 m2 without a lift, exactly 50 persons: no fire alarm, so the emergency
        // alarm proposed (on the edge of its rule); mains direct, no cubicle; the supply from a
        // pole, buried 12 m; wall outlets only; electric heaters under the sink and instantaneous
        // ones; the fixtures at the ends of their ranges; fire-resistant drain pipe; fans and other
        // ventilation picked, the first floor's air conditioners without an outdoor-unit place; no
        // TV, no intercom.
        {"office2",
         UseJimusho,
         {{F::Et_HoMen, "420"}, {F::Et_Ukai, "2"}, {F::Et_sikiMen, "800"}},
         [](OutlineValues& o) { o.CmB_ELV = 0; },
         {},
         [](EiseiPage& e) {
             EXPECT_TRUE(e.selectTab(pages::tabKigu));
             const std::pair<int, const char*> fixtures[] = {
                 {1, "8519 ｾﾝｻｰ FV式"},  {4, "8614 ｾﾝｻｰ FV式"}, {7, "8716 子供用"},
                 {9, "8816 ｶｳﾝﾀｰ 混合"}, {12, "8913 ｵｽﾄﾒｲﾄ付"}, {14, "8013 SK ｽﾃﾝﾚｽ"},
                 {16, "8114 不凍 D"}};
             for (const auto& [col, text] : fixtures) e.setFixture33(col, 1, text);
             e.MutiMOGrid33SetEditText(5, 1, "1");
             e.MutiMOGrid33SetEditText(6, 1, "1");
             EXPECT_TRUE(e.selectTab(pages::tabKyuto));
             heater(e, 1, "9065 電気式 12㍑(ｼﾝｸ下)");
             heater(e, 2, "9071 瞬間式 1.9kw");
             EXPECT_TRUE(e.selectTab(pages::tabHaisui));
             e.set(&C::ComboDZai, 0);
         },
         [](KuchoPage& k) {
             showKuchoTab(k, AC_Sheet3);
             k.afterGridPick(42, 4, 1, std::string("9842 中間ﾀﾞｸﾄﾌｧﾝ 550m3/h"));
             showKuchoTab(k, AC_Sheet4);
             k.afterGridPick(43, 6, 1, std::string("9862 ｼﾛｯｺﾌｧﾝ 2000m3/h"));
             k.MutiMOGrid43.setCell(7, 1, "1");
             k.gridSetEditText(43, 7, 1);
             showKuchoTab(k, AC_Sheet5);
             k.afterGridPick(44, 4, 2, std::string("9480 天ｶｾ 25kw Dﾂｲﾝ"));
             k.MutiMOGrid44.setCell(16, 1, "");
             k.gridSetEditText(44, 16, 1);
         },
         [](DenkiPage& d) {
             d.c.HikiHou2 = 1;
             d.c.MaiLen2 = 12;
             d.ComBoxTelConChange(0);
             d.clickWorkItem(WorkItem::TV, false);
             d.ComBoxIhonChange(0);
         }},
        // Four storeys of 2,800 m2: the hydrants come from the fourth floor's area alone; pump
        // direct with an indoor single-panel tank; cast-iron drains, soil and waste combined; the
        // OA floor with the outlets fitted and wired, separate boxes, LAN; an indoor cubicle; the
        // outdoor units on their own floor; no power metering per office; a monitor on the lobby
        // intercom.
        {"office4",
         UseJimusho,
         {{F::Et_HoMen, "2800"}, {F::Et_Ukai, "4"}},
         {},
         {},
         [](EiseiPage& e) {
             EXPECT_TRUE(e.selectTab(pages::tabKyusui));
             e.set(&C::CombJusui, 3);
             EXPECT_TRUE(e.selectTab(pages::tabHaisui));
             e.ComboHoSiki99Change(0);
             e.set(&C::ComboDZai, 2);
         },
         [](KuchoPage& k) {
             showKuchoTab(k, AC_Sheet5);
             k.CombA4 = 2;
             k.BtnA4Click();
         },
         [](DenkiPage& d) {
             d.clickWorkItem(WorkItem::LAN, true);
             d.ComBoxTelConChange(2);
             d.ComBoxHaniChange(2);
             d.c.OASiyo = 1;
             d.CmBoxQBsetChange(1);
             d.Chk_WHMClick(false);
             d.ChkBoxMonClick(true);
         }},
        // Six storeys of 6,000 m2 over a basement, the first floor's office typed as one room: the
        // standpipe comes from six storeys and 6,000 m2; an elevated tank of 16 m3 typed;
        // lined-steel drains; LPG to 5-gou heaters on two floors; every fan, toilet-fan,
        // other-ventilation and air-conditioner transfer edit sent down its column; the outdoor
        // units on the ground with the cubicle on the roof as proposed; pop-up floor outlets with
        // LAN; smoke detectors.
        {"office6b",
         UseJimusho,
         {{F::Et_HoMen, "6000"}, {F::Et_Ukai, "6"}, {F::Et_Gkai, "1"}},
         {},
         {{2, 4, "1"}},
         [](EiseiPage& e) {
             EXPECT_TRUE(e.selectTab(pages::tabKyusui));
             e.CombHosikiChange(3);
             e.SaNmKokaChange("16");
             EXPECT_TRUE(e.selectTab(pages::tabHaisui));
             e.set(&C::ComboDZai, 1);
             e.setWorkItem(&C::Ck05_Gas, true);
             EXPECT_TRUE(e.selectTab(pages::tabKyuto));
             heater(e, 3, "9051 5号ｶﾞｽ湯沸器");
             heater(e, 4, "9051 5号ｶﾞｽ湯沸器");
             e.ComboGasSyuChange(1);
         },
         [](KuchoPage& k) {
             // Every transfer edit picked and sent down its column.
             showKuchoTab(k, AC_Sheet3);
             *k.transferEdit(421) = "9813 空調換気扇500m3/h";
             k.BtnF1Click();
             *k.transferEdit(422) = "9831 天井扇365m3/h";
             k.BtnF2Click();
             showKuchoTab(k, AC_Sheet4);
             *k.transferEdit(431) = "9833 天井扇600m3/h";
             k.BtnFB1Click();
             *k.transferEdit(432) = "9851 有圧換気扇 25cm";
             k.SpeedButton5Click();
             showKuchoTab(k, AC_Sheet5);
             *k.transferEdit(441) = "9460 天ｶｾ 14kw ﾂｲﾝ";
             k.BtnA1Click();
             *k.transferEdit(442) = "9410 天ｶｾ 3.6kw";
             k.BtnA2Click();
             k.CombA4 = 3;
             k.BtnA4Click();
         },
         [](DenkiPage& d) {
             d.clickWorkItem(WorkItem::LAN, true);
             d.c.FLRSiyo = 0;
             d.RadioGrpSyuClick(1);
         }},
        // Five storeys of 4,500 m2 on an 18 m deep plan, every office room type on the floors, a
        // floor of exactly 700 m2 (the heater band's edge): fixtures of every lumen group picked;
        // the OA floor with the outlets delivered, separate boxes, LAN; the cubicle indoors with an
        // overhead service; exposed detectors; air conditioners and fans of other sizes, the
        // outdoor units on the ground; a toilet count edited; on the power list a fire pump of 7.5
        // kW, parking of 5.5 kW and other power of 15 kW x 2.
        {"office5",
         UseJimusho,
         {{F::Et_HoMen, "4500"}, {F::Et_Ukai, "5"}, {F::Et_TanHen, "18"}},
         {},
         {{1, 9, "店舗"},    {1, 10, "1"},      {1, 11, "100"},    {2, 6, "会議室"},  {2, 7, "2"},
          {2, 8, "120"},     {2, 9, "応接室"},  {2, 10, "1"},      {2, 11, "40"},     {3, 5, "485"},
          {3, 6, "更衣室"},  {3, 7, "2"},       {3, 8, "30"},      {3, 9, "休憩室"},  {3, 10, "1"},
          {3, 11, "25"},     {4, 3, "事務所C"}, {4, 6, "事務所D"}, {4, 7, "2"},       {4, 8, "90"},
          {4, 9, "事務所F"}, {4, 10, "1"},      {4, 11, "50"},     {5, 6, "事務所E"}, {5, 7, "1"},
          {5, 8, "60"},      {5, 9, "事務所G"}, {5, 10, "1"},      {5, 11, "60"}},
         {},
         [](KuchoPage& k) {
             showKuchoTab(k, AC_Sheet3);
             const std::pair<int, const char*> fans[] = {{1, "9821 天井換気扇420m3/h"},
                                                         {2, "9822 天井換気扇600m3/h"},
                                                         {3, "9823 天井換気扇750m3/h"},
                                                         {4, "9833 天井扇600m3/h"},
                                                         {5, "9851 有圧換気扇 25cm"}};
             for (const auto& [row, text] : fans) k.afterGridPick(42, 4, row, std::string(text));
             k.afterGridPick(42, 9, 2, std::string("9852 有圧換気扇 30cm"));
             k.afterGridPick(42, 14, 2, std::string("9861 ｼﾛｯｺﾌｧﾝ 1000m3/h"));
             showKuchoTab(k, AC_Sheet4);
             k.afterGridPick(43, 4, 2, std::string("9841 中間ﾀﾞｸﾄﾌｧﾝ 280m3/h"));
             k.MutiMOGrid43.setCell(1, 3, "3");
             k.gridSetEditText(43, 1, 3);
             showKuchoTab(k, AC_Sheet5);
             k.afterGridPick(44, 4, 2, std::string("9420 天ｶｾ 4.5kw"));
             k.afterGridPick(44, 4, 3, std::string("9430 天ｶｾ 5.6kw"));
             k.afterGridPick(44, 4, 4, std::string("9440 天ｶｾ 7.1kw"));
             k.CombA4 = 3;
             k.BtnA4Click();
         },
         [](DenkiPage& d) {
             const std::pair<int, const char*> fixtures[] = {{1, "2011 逆富士 40w-1"},
                                                             {2, "2052 埋込 ｽｸｴｱ 2"},
                                                             {3, "2062 直付 ﾙｰﾊﾞ 2"},
                                                             {4, "2072 ﾀﾞｳﾝﾗｲﾄ 150"},
                                                             {5, "2083 埋込ﾌﾟﾘｽﾞﾑ 40w-3"}};
             for (const auto& [row, text] : fixtures)
                 d.pickedIntoGrid(DenkiGrid::G52, 5, row, std::string(text));
             d.pickedIntoGrid(DenkiGrid::G52, 11, 2, std::string("2042 埋込ﾙｰﾊﾞ 40w-2"));
             d.pickedIntoGrid(DenkiGrid::G52, 17, 2, std::string("2015 防湿 40w-1"));
             d.pickedIntoGrid(DenkiGrid::G52, 11, 3, std::string("2016 防湿 40w-2"));
             d.pickedIntoGrid(DenkiGrid::G52, 17, 3, std::string("2022 埋込 40w-2"));
             d.pickedIntoGrid(DenkiGrid::G52, 11, 4, std::string("2023 埋込 40w-3"));
             d.clickWorkItem(WorkItem::LAN, true);
             d.ComBoxTelConChange(2);
             d.ComBoxHaniChange(1);
             d.c.OASiyo = 1;
             d.c.KaUme = 0;
             d.CmBoxQBsetChange(1);
             powerRow(d, 4, "7.5", "1");
             powerRow(d, 6, "5.5", "1");
             powerRow(d, 10, "15", "2");
             d.c.HikiHou2 = 0;
         }},
        // Seven storeys of 7,000 m2 with larger meeting, reception, management, changing and rest
        // rooms (the other fan bands): electric heaters of the other kinds; the outdoor units on
        // their own floors with the cubicle on the roof, fed from a pole, buried 30 m; a prism
        // fixture, a square fixture, the machine-room fixtures and a spotlight for the garden light
        // picked; 40 fire panels typed on a floor; on the power list a fire pump of 2.2 kW and
        // parking of 1.0 kW x 4 (the edge of the smallest band); floor outlets in combined boxes
        // without LAN; the emergency alarm chosen in place of the fire alarm; one side-wall rod of
        // 4.5 m.
        {"office7",
         UseJimusho,
         {{F::Et_HoMen, "7000"}, {F::Et_Ukai, "7"}},
         {},
         {{2, 6, "会議室"}, {2, 7, "1"},      {2, 8, "100"},    {2, 9, "応接室"}, {2, 10, "1"},
          {2, 11, "200"},   {3, 6, "管理室"}, {3, 7, "1"},      {3, 8, "60"},     {3, 9, "更衣室"},
          {3, 10, "1"},     {3, 11, "90"},    {4, 6, "休憩室"}, {4, 7, "1"},      {4, 8, "120"},
          {4, 9, "会議室"}, {4, 10, "1"},     {4, 11, "190"},   {5, 6, "管理室"}, {5, 7, "1"},
          {5, 8, "170"}},
         [](EiseiPage& e) {
             EXPECT_TRUE(e.selectTab(pages::tabKyuto));
             heater(e, 2, "9063 電気式 50㍑(床置)");
             heater(e, 3, "9066 電気式 6㍑(ｼﾝｸ下)");
             heater(e, 4, "9067 電気式 100㍑(床置)");
             heater(e, 5, "9072 小型 6㍑(洗面)");
             heater(e, 6, "9073 瞬間式 3.1kw");
         },
         [](KuchoPage& k) {
             showKuchoTab(k, AC_Sheet5);
             k.CombA4 = 2;
             k.BtnA4Click();
         },
         [](DenkiPage& d) {
             d.pickedIntoGrid(DenkiGrid::G52, 5, 2, std::string("2093 埋込ﾌﾟﾘｽﾞﾑ 55w-4"));
             d.pickedIntoGrid(DenkiGrid::G52, 5, 3, std::string("2053 埋込 ｽｸｴｱ 3"));
             const std::pair<int, const char*> machineRooms[] = {{1, "2011 逆富士 40w-1"},
                                                                 {2, "2015 防湿 40w-1"},
                                                                 {3, "2016 防湿 40w-2"},
                                                                 {4, "2022 埋込 40w-2"},
                                                                 {5, "2023 埋込 40w-3"}};
             for (const auto& [row, text] : machineRooms)
                 d.pickedIntoGrid(DenkiGrid::G53, 3, row, std::string(text));
             d.pickedIntoGrid(DenkiGrid::G53, 7, 1, std::string("2415 ｽﾎﾟｯﾄﾗｲﾄ"));
             d.gKaho.setCell(GKaho_Sogo, 1, "40");
             d.MutiMOGridKahoSetEditText();
             powerRow(d, 4, "2.2", "1");
             powerRow(d, 6, "1.0", "4");
             d.c.SokuSu = 1;
             d.c.SPol = 0;
             d.c.FLRSiyo = 2;
             d.c.HikiHou2 = 1;
             d.c.MaiLen2 = 30;
             d.clickWorkItem(WorkItem::Keiho, true);
         }},
        // Fifteen storeys of 20,000 m2: the standpipe outlets of the eleventh floor and up, the
        // largest transformer, capacitor, receiver and cable-tray bands; an elevated-tank supply
        // with 20 m3 typed and no tank chosen, and a flow of 2,001 L/min typed (the edge of the
        // lifting-pump bands) (no pump set of the other methods reaches its head of 82 m).
        {"office15",
         UseJimusho,
         {{F::Et_HoMen, "20000"}, {F::Et_Ukai, "15"}, {F::Et_sikiMen, "9000"}},
         {},
         {},
         [](EiseiPage& e) {
             EXPECT_TRUE(e.selectTab(pages::tabKyusui));
             e.CombHosikiChange(3);
             e.SaNmKokaChange("20");
             e.set(&C::CombKoka, 0);
             e.SaNmYosuiChange("2001");
         },
         {},
         {}},
        // Three storeys of 15,000 m2 on a 200 m by 200 m plan: floor feeders large enough to be
        // split into parallel branches and, from a cubicle outdoors 90 m away, long enough for the
        // last drop band; a shop and a meeting room large enough for the largest air conditioners;
        // no garden tap (typed 0); no hot water and no hydrants (unticked by hand); the OA floor
        // fitted up to the panels only, with combined boxes; no telephone piping.
        {"office3w",
         UseJimusho,
         {{F::Et_HoMen, "15000"},
          {F::Et_Ukai, "3"},
          {F::Et_ChoHen, "200"},
          {F::Et_TanHen, "200"},
          {F::Et_sikiMen, "50000"}},
         {},
         {{1, 9, "店舗"},
          {1, 10, "1"},
          {1, 11, "280"},
          {2, 6, "会議室"},
          {2, 7, "1"},
          {2, 8, "400"}},
         [](EiseiPage& e) {
             EXPECT_TRUE(e.selectTab(pages::tabKigu));
             e.MutiMOGrid33SetEditText(17, 1, "0");
             e.setWorkItem(&C::Ck04_Kyuto, false);
             e.setWorkItem(&C::Ck06_oNai, false);
         },
         {},
         [](DenkiPage& d) {
             d.clickWorkItem(WorkItem::Tel, false);
             d.ComBoxTelConChange(2);
             d.ComBoxHaniChange(0);
             d.c.OASiyo = 0;
             d.CmBoxQBsetChange(0);
             d.SaNumQBmChange(90);
         }},
    };
    return all;
}

// A building of the golden set on a fresh copy of the default data, its automatic setting run and
// its choices made; the breakdowns are still to be generated.
struct GoldenProject {
    DataRoot root;
    RecordingUserInterface ui;
    TDM1 dm{ui};
    Project p;

    explicit GoldenProject(const GoldenBuilding& b) {
        dm.bindAndOpen(root.path());
        const bool office = b.use == UseJimusho;
        EXPECT_TRUE(office ? InitJimusho(p, dm, ui) : InitJutaku(p, dm, ui));

        // Step ①: the lists, then the fields; the long and short sides, the eaves height and the
        // lifts follow from the area and the floors unless they are typed after them.
        if (b.lists) b.lists(p.outline);
        for (const auto& [field, text] : b.outline)
            EXPECT_TRUE(outlineFieldExit(p, field, text).valid) << text;
        EXPECT_EQ(Tab1_BukenExit(p).message, "");

        // Step ②: the floor cells of the building typed, then the step left: the automatic setting
        // runs on the plan.
        const int shown = Tab2_MensekiShow(p);
        for (const FloorCell& f : b.floors) golden_choices::typeFloorCell(p, f);
        const MensekiExitResult exit = Tab2_MensekiExit(p, shown, zaiMLookup(dm), ui);
        EXPECT_TRUE(exit.chainRan);
        EXPECT_FALSE(exit.chainFailed);

        // Steps ③ to ⑤: the choices of the building, each page released as the user leaves it.
        if (b.eisei) {
            pages::EiseiPage eisei(p, zaiMLookup(dm), ui);
            eisei.copyIn();
            eisei.FormShow();
            b.eisei(eisei);
            eisei.commit(false);
        }
        if (b.kucho) {
            KuchoPage kucho(p);
            kucho.tabShown(kucho.activeTab);
            b.kucho(kucho);
            kucho.commit(false);
        }
        if (b.denki) {
            DenkiPage denki(p, ui);
            denki.FormShow();
            b.denki(denki);
            denki.FormDestroy();
        }
        EXPECT_TRUE(ui.failureLists.empty());
        ui.failureLists.clear();
        ui.messages.clear();
        ui.progressSteps.clear();
    }
};

}  // namespace ravelo::test
