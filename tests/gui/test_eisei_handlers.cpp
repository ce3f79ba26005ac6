// Step ③, the check boxes and combos of the sanitary page, driven the user's way (step button, tab
// click, a click or the arrow keys) on the sample projects of the automatic setting. After each
// control the whole page is compared with what it showed before, changed just where the control's
// rule says; step ③ is then left for step ④ and the whole project is compared with what it was
// before the case, changed just in the fields the case writes. One table per building use.
//
// The housing sample: 9 floors of 2.9 m (26.1 m), long side 34 m, short side 13 m, site 2000 m2,
// legal floor area 3500 m2, 40 m3 a day (160 equivalent persons, 246 L/min), pump direct supply
// with unit 3133 (2.2 kW), 43 dwellings with 24号 heaters, one hydrant on each floor and a
// standpipe outlet from the third floor, fire pump 3254 (300 L/min, 68 m, 5.5 kW); lighting 18 kW.
#include <QtTest>
#include <vector>

#include "core/model/project.h"
#include "core/pages/eisei_page.h"
#include "gui/pages/eisei_page.h"
#include "support/page_cases.h"

using namespace ravelo;
using namespace ravelo::pages;
using ravelo::testing::bothTips;
using ravelo::testing::choose;
using ravelo::testing::click;
using ravelo::testing::feedersOf;
using ravelo::testing::PageCase;

namespace {

// The hints the page's water-supply sizing writes: the flow of 160 equivalent persons, and the head
// from the static height Round(26.1 + 6) = 32 m and the pipe run Round(34 + 26.1) = 60 m.
const char* const kFlowHint =
    " 【計算 関連値】 ※給水量 246㍑/分 ≒ 8.2078×換算人数(160)＾0.67  "
    "(BL基準による給水量算出法を変形し､かつ1住戸を3LDK(3.5人相当)とし計算)";
const char* const kHeadHint25 =
    " 【計算 関連値】 ※揚程 25m，実揚程:32m，想定配管実長:60m，継手相当長(50%)，摩擦損失(0.5 "
    "kPa/m)，本管想定圧力(150 kPa)， 揚程の余裕率1.1";
const char* const kHeadHint40 =
    " 【計算 関連値】 ※揚程 40m，実揚程:32m，想定配管実長:60m，継手相当長(50%)，摩擦損失(0.5 "
    "kPa/m)， 揚程の余裕率1.1";
const char* const kHeadHint46 =
    " 【計算 関連値】 ※揚程 46m，実揚程:32m，想定配管実長:60m，継手相当長(50%)，摩擦損失(0.5 "
    "kPa/m)， 揚程の余裕率1.1";

// The power list's totals after a pump row changed, as its totaller leaves them: the sum S of
// column 3, the power load (powerLoadKW), its W/m2 and the total load
// with the 18 kW of lighting, then the feeders generated again.
void powerTotals(Project& p, double sum, int kw, int wm2) {
    p.DenkiRec.DouYouryou = sum;
    p.DenkiRec.DouKW = kw;
    p.proposals.propose(kProposedPowerKW, std::to_string(kw));
    p.DenkiRec.DouWm2 = wm2;
    p.DenkiRec.KeiKW = p.DenkiRec.DenKW + kw;
}

// Both breakdowns out of date, as the sanitary page's marker leaves them.
void marked(Project& p) {
    p.UchiPiFlag = 0;
    p.UchiDenFlag = 0;
}

}  // namespace

class TestEiseiHandlers : public QObject {
    Q_OBJECT
  private slots:
    void housingControlsWriteTheRecord();
    void officeControlsWriteTheRecord();
};

void TestEiseiHandlers::housingControlsWriteTheRecord() {
    ravelo::testing::PageSession s;
    QVERIFY(s.start(false, 3));
    const std::vector<PageCase> cases = {
        // Water supply. A booster set counts 15 m of mains pressure: head 40 - 15 = 25 m; the
        // service bore of a mains method follows the flow (246 L/min: 75A); the unit for 25 m and
        // 246 L/min is 3814 (40 mm, 2.2 kW), so the power row keeps its figures.
        {"booster pumps on the main",
         {choose(tabKyusui, "CombHosiki", 1,
                 {{"CombHosiki", "1"},
                  {"GpBoxJSuiso.visible", "hidden"},
                  {"SaNmYotei", "25"},
                  {"SaNmYotei.hint", bothTips(kHeadHint25)},
                  {"SaNmYosui.hint", bothTips(kFlowHint)},
                  {"CombHikiKei", "6"},
                  {"Edit_Pump", "直結増圧 40A 2.2kw"}})},
         [](Project& p) {
             TKyuhai& k = p.KyuhaiRec;
             k.Hosiki = 1;
             k.Yotei = 25;
             k.PumpSiyo = "直結増圧 40A 2.2kw";
             k.HikiKei = 6;
             p.YoteiCalc = 25;
             p.SuryoTbl[SuryoKyusui2][18] = 3814;
             p.MutiMOGrid54.setCell(G54_Mei, 1, "増圧ﾎﾟﾝﾌﾟﾕﾆｯﾄ     ");
             // The 17.4 kW of the list are under 5 W/m2 (17.5 kW): the power load is reckoned at
             // 5.5 W/m2, Round(19.25) = 19, as the automatic setting reckoned it.
             powerTotals(p, 17.4, 19, 5);
             p.StageFlg[6] = p.StageFlg[7] = 220;  // 2.2 kW when the tab was shown and left
             marked(p);
             feedersOf(p);
         }},
        // Pump direct: head 40 m again, the service bore from the daily use (28 mm: 30A), unit
        // 3133. The pump in the basement adds a waste-water pump set, once.
        {"pump direct supply: receiving tank indoors, pump in the basement",
         {choose(tabKyusui, "CombHosiki", 2,
                 {{"CombHosiki", "2"},
                  {"GpBoxJSuiso.visible", "shown"},
                  {"SaNmYotei", "40"},
                  {"SaNmYotei.hint", bothTips(kHeadHint40)},
                  {"SaNmYosui.hint", bothTips(kFlowHint)},
                  {"CombHikiKei", "3"},
                  {"Edit_Pump", "受水槽式 40A 2.2kw"}}),
          choose(tabKyusui, "CombJusui", 3, {{"CombJusui", "3"}}),
          choose(tabKyusui, "CombBasyo", 2,
                 {{"CombBasyo", "2"}, {"ComboYusuiP", "1"}, {"ComboYusuiP.text", "     1  [組]"}})},
         [](Project& p) {
             TKyuhai& k = p.KyuhaiRec;
             k.Hosiki = 2;
             k.Jusui = 3;
             k.Yotei = 40;
             k.PumpSiyo = "受水槽式 40A 2.2kw";
             k.PumpBasyo = 2;
             k.HikiKei = 3;
             k.YusuiP = 1;
             p.ChikaPumpFlg = 0;
             p.YoteiCalc = 40;
             p.SuryoTbl[SuryoKyusui2][18] = 3133;
             p.MutiMOGrid54.setCell(G54_Mei, 1, "給水ﾎﾟﾝﾌﾟﾕﾆｯﾄ     ");
             marked(p);
             feedersOf(p);
         }},
        {"service bore, risers and supply size",
         {choose(tabKyusui, "CombHikiKei", 5, {{"CombHikiKei", "5"}}),
          choose(tabKyusui, "CombKeito", 3, {{"CombKeito", "3"}}),
          choose(tabKyusui, "CombSize", 7, {{"CombSize", "7"}})},
         [](Project& p) {
             p.KyuhaiRec.HikiKei = 5;
             p.KyuhaiRec.KyusuiKeito = 3;
             p.KyuhaiRec.KyusuiSize = 7;
             marked(p);
         }},
        {"piping in the dwellings",
         {choose(tabKyusui, "ComboJZai", 1, {{"ComboJZai", "1"}})},
         [](Project& p) {
             p.KyuhaiRec.JZai = 1;
             marked(p);
         }},
        // Elevated tank: head 40 + 6 = 46 m; the sizes typed before are worked out again; unit
        // 3043 (65 mm, 5.5 kW): the power row shows 2 units and 11 kW, the list 24 kW.
        {"gravity supply with an elevated tank",
         {choose(tabKyusui, "CombHosiki", 3,
                 {{"CombHosiki", "3"},
                  {"GpBoxKSuiso.visible", "shown"},
                  {"SaNmYotei", "46"},
                  {"SaNmYotei.hint", bothTips(kHeadHint46)},
                  {"SaNmYosui.hint", bothTips(kFlowHint)},
                  {"CombHikiKei", "3"},
                  {"CombSize", "6"},
                  {"Edit_Pump", "渦巻 65A 5.5kw ×2台"},
                  {"Edit_Pump0", "揚水ﾎﾟﾝﾌﾟ"}}),
          choose(tabKyusui, "CombKoka", 0, {{"CombKoka", "0"}})},
         [](Project& p) {
             TKyuhai& k = p.KyuhaiRec;
             k.Hosiki = 3;
             k.Koka = 0;
             k.Yotei = 46;
             k.PumpSiyo = "渦巻 65A 5.5kw ×2台";
             k.PumpMei = "揚水ﾎﾟﾝﾌﾟ";
             k.PumpKei = 65;
             k.PumpKw = 5.5;
             k.HikiKei = 3;
             k.KyusuiSize = 6;
             p.YoteiCalc = 46;
             p.SuryoTbl[SuryoKyusui2][18] = 3043;
             p.MutiMOGrid54.setRow(1, {"揚水ﾎﾟﾝﾌﾟ             ", "5.5", "2", "11"});
             powerTotals(p, 24, 24, 7);
             p.StageFlg[6] = 220;  // shown with 2.2 kW, left with 5.5 kW
             p.StageFlg[7] = 550;
             marked(p);
             feedersOf(p);
         }},
        // Drainage.
        {"separate soil and waste stacks",
         {choose(tabHaisui, "ComboHoSiki99", 1,
                 {{"ComboHoSiki99", "1"},
                  {"Label70.enabled", "disabled"},
                  {"ComboGouKei.enabled", "disabled"},
                  {"Label73.enabled", "enabled"},
                  {"ComboOsuiKei.enabled", "enabled"},
                  {"Label74.enabled", "enabled"},
                  {"ComboZatuKei.enabled", "enabled"}}),
          choose(tabHaisui, "ComboOsuiKei", 2, {{"ComboOsuiKei", "2"}}),
          choose(tabHaisui, "ComboZatuKei", 4, {{"ComboZatuKei", "4"}})},
         [](Project& p) {
             TKyuhai& k = p.KyuhaiRec;
             k.HaiHosiki = 1;
             k.OsuiKeito = 2;
             k.ZatuKeito = 4;
             marked(p);
         }},
        {"combined stack",
         {choose(tabHaisui, "ComboHoSiki99", 0,
                 {{"ComboHoSiki99", "0"},
                  {"Label70.enabled", "enabled"},
                  {"ComboGouKei.enabled", "enabled"},
                  {"Label73.enabled", "disabled"},
                  {"ComboOsuiKei.enabled", "disabled"},
                  {"Label74.enabled", "disabled"},
                  {"ComboZatuKei.enabled", "disabled"}}),
          choose(tabHaisui, "ComboGouKei", 5, {{"ComboGouKei", "5"}})},
         [](Project& p) {
             p.KyuhaiRec.HaiHosiki = 0;
             p.KyuhaiRec.GouKeito = 5;
             marked(p);
         }},
        // The waste-water pump combo runs nothing: its power row waits for a click on the group.
        {"drain pipe material and waste-water pumps",
         {choose(tabHaisui, "ComboDZai", 2, {{"ComboDZai", "2"}}),
          choose(tabHaisui, "ComboYusuiP", 3,
                 {{"ComboYusuiP", "3"}, {"ComboYusuiP.text", "     3  [組]"}})},
         [](Project& p) {
             p.KyuhaiRec.DZai = 2;
             p.KyuhaiRec.YusuiP = 3;
             marked(p);
         }},
        // Two sewage pump sets: "2.2" kW x 4 = 8.8 kW; the list reaches 32.8 kW and the total
        // load 18 + 33 = 51 kW, so the cubicle comes with one 50 kVA transformer of each kind and
        // a 15 kvar capacitor.
        {"sewage pumps",
         {choose(tabHaisui, "ComboOsuiP", 2,
                 {{"ComboOsuiP", "2"}, {"ComboOsuiP.text", "     2  [組]"}})},
         [](Project& p) {
             p.KyuhaiRec.OsuiP = 2;
             p.MutiMOGrid54.setCell(G54_Su, 3, "4");
             p.MutiMOGrid54.setCell(G54_KWKei, 3, "8.8");
             powerTotals(p, 32.8, 33, 9);
             TDenkiRec& d = p.DenkiRec;
             d.QBUmu = 1;
             d.QBVis = true;
             d.Tr1SizeA = d.Tr1SuA = 1;
             d.Tr3SizeA = d.Tr3SuA = 1;
             d.SCSizeA = 2;
             d.SCSuA = 1;
             marked(p);
             feedersOf(p);
         }},
        // Site 2000 m2: L = Ceil(44.72) = 45; by the chambers 45 + 34 = 79 m and
        // Ceil(45 / 10) + 2 x 4 risers = 13 chambers. An existing public basin takes no costs.
        {"outdoor drainage by the inspection chambers, existing public basin",
         {choose(tabHaisui, "ComboHosikiOut", 1,
                 {{"ComboHosikiOut", "1"}, {"SaNmOsNaga", "79"}, {"SaNmOsMas", "13"}}),
          choose(tabHaisui, "ComboKoMas", 1,
                 {{"ComboKoMas", "1"},
                  {"Label83.enabled", "disabled"},
                  {"SaNmKoMas.enabled", "disabled"},
                  {"Label84.enabled", "disabled"},
                  {"SaNmKoJoint.enabled", "disabled"}})},
         [](Project& p) {
             TKyuhai& k = p.KyuhaiRec;
             k.HosikiOut = 1;
             k.OsNaga = 79;
             k.OsMas = 13;
             k.KoMas = 1;
             marked(p);
         }},
        // Gas: 2,322,000 kcal/h at 20 %, 9 floors (40 %). LPG: the service 19 m3/h over
        // 45 + 28 + 13 m gives 48 mm (50A), the risers 8 m3/h each of 5 over 41 m 29 mm (32A);
        // 3 risers carry 13 m3/h each: 36 mm (40A). Then bores and material chosen over them.
        {"gas kind, risers, bores and branch material",
         {choose(tabKyuto, "ComboGasSyu", 1,
                 {{"ComboGasSyu", "1"}, {"ComboGMkoKei", "4"}, {"ComboGkoKei", "2"}}),
          choose(tabKyuto, "ComboGkeito", 2, {{"ComboGkeito", "2"}, {"ComboGkoKei", "3"}}),
          choose(tabKyuto, "ComboGkoKei", 7, {{"ComboGkoKei", "7"}}),
          choose(tabKyuto, "ComboGMkoKei", 8, {{"ComboGMkoKei", "8"}}),
          choose(tabKyuto, "ComboGedaZai", 1, {{"ComboGedaZai", "1"}})},
         [](Project& p) {
             TKyuhai& k = p.KyuhaiRec;
             k.GasSyu = 1;
             k.GKeito = 2;
             k.GKoKei = 7;
             k.GHikiKei = 8;
             k.GEdaZai = 1;
             marked(p);
         }},
        // Work items. Every click runs the whole work-item rule, the hydrant layout included: its
        // head equals the stored 68 m, so the head's hint shows how it was found: static height
        // Round(26.1 + 7) = 33 m, hose 8 m, a 65 mm riser over 51 + 36 m losing 4 m, nozzle 17 m.
        {"hot-water and gas work items off",
         {click(tabKoji, "Ck04_Kyuto",
                {{"Ck04_Kyuto", "off"},
                 {"GroupBox14.visible", "hidden"},
                 {"SaNmXyotei.hint",
                  bothTips(" 【計算 関連値】 ※揚程 68m ≒ ( 実揚程 33m ＋ ﾎｰｽ損 8m ＋ "
                           "配管損(65A)(51+36) 4m ＋ ﾉｽﾞﾙ水頭 17m ) ×  揚程の余裕率 1.1")}}),
          click(tabKoji, "Ck05_Gas",
                {{"Ck05_Gas", "off"},
                 {"GroupBoxGas.visible", "hidden"},
                 {"PageControl3.tab6.visible", "hidden"}})},
         [](Project& p) {
             TKyuhai& k = p.KyuhaiRec;
             k.CkKyuto = k.CkGas = false;
             marked(p);
             feedersOf(p);
         }},
        // Without hydrants: no hydrant boxes (the box list keeps the standpipe outlets), 150 L/min,
        // head Round((41 + 2 + 17) x 1.1) = 66 m, unit 3253 (3.7 kW), counted with 0 units; the
        // list falls to 27.3 kW and the total load to 45 kW (no cubicle), receiver "10L" and no
        // emergency unit. Without the standpipe its outlets go too, and the tab.
        {"fire-fighting work items off",
         {click(tabKoji, "Ck06_oNai",
                {{"Ck06_oNai", "off"},
                 {"GroupBoxX.visible", "hidden"},
                 {"SaNmXbox1", "0"},
                 {"CmbBox_Xryo", "2"},
                 {"SaNmXyotei", "66"},
                 {"Edit_Xpump", "認定品 40A 3.7kw"},
                 {"MutiMOGridBou[1,1]", ""},
                 {"MutiMOGridBou[1,2]", ""}}),
          click(tabKoji, "Ck07_Ren",
                {{"Ck07_Ren", "off"},
                 {"GroupBoxXS.visible", "hidden"},
                 {"SaNmXSbox10", "0"},
                 {"PageControl3.tab7.visible", "hidden"}})},
         [](Project& p) {
             TKyuhai& k = p.KyuhaiRec;
             k.CkONai = k.CkRen = false;
             k.XBox = 0;
             k.XYotei = 66;
             k.XRyo = 2;
             k.XPumpSiyo = "認定品 40A 3.7kw";
             k.XPumpKw = 3.7;
             k.XSBox10 = 0;
             p.XPumpCode = 3253;
             p.SuryoTbl[SuryoShoka][3] = 0;  // Ceil(0 boxes x 1.5)
             p.MutiMOGridBou.setCell(1, 1, "");
             p.MutiMOGridBou.setCell(1, 2, "");
             p.MutiMOGrid54.setRow(4, {p.MutiMOGrid54.cell(G54_Mei, 4), "3.7", "0", "0"});
             powerTotals(p, 27.3, 27, 8);
             p.DenkiRec.QBUmu = 0;
             p.DenkiRec.QBVis = false;
             p.DenkiRec.KahoJuki = 4;
             p.DenkiRec.KeihoKind = 0;
             marked(p);
             feedersOf(p);
         }},
    };
    ravelo::testing::runPageCases(s.program->mainForm(), s.program->project(), 3, 4,
                                  &Project::EiseiPageIdx, cases, &s.rec);
    s.program.reset();
}

// The office sample: 6 floors (4.5 m and 3.7 m, 23 m), short side 15 m, legal floor area 1990 m2,
// no hydrants or standpipe at first, a power list of 138.9 kW and 119 kW of lighting (a roof
// cubicle). The fire-fighting tab is shown once the hydrants are ticked.
void TestEiseiHandlers::officeControlsWriteTheRecord() {
    ravelo::testing::PageSession s;
    QVERIFY(s.start(true, 3));
    const std::vector<PageCase> cases = {
        // One hydrant on each floor (X = 20 on the first, 24 above it): 6 boxes, 300 L/min, head
        // Round((38 + 4 + 17) x 1.1) = 65 m, unit 3254 (5.5 kW): the list reaches 144.4 kW;
        // receiver "20L" and the "10L" emergency unit for 6 boxes.
        {"hydrants",
         {click(tabKoji, "Ck06_oNai",
                {{"Ck06_oNai", "on"},
                 {"GroupBoxX.visible", "shown"},
                 {"PageControl3.tab7.visible", "shown"},
                 {"SaNmXbox1", "6"},
                 {"CmbBox_Xryo", "3"},
                 {"SaNmXyotei", "65"},
                 {"Edit_Xpump", "認定品 40A 5.5kw"},
                 {"MutiMOGridBou[1,1]", "1"},
                 {"MutiMOGridBou[1,2]", "1"},
                 {"MutiMOGridBou[1,3]", "1"},
                 {"MutiMOGridBou[1,4]", "1"},
                 {"MutiMOGridBou[1,5]", "1"},
                 {"MutiMOGridBou[1,6]", "1"}})},
         [](Project& p) {
             TKyuhai& k = p.KyuhaiRec;
             k.CkONai = true;
             k.XBox = 6;
             k.XYotei = 65;
             k.XRyo = 3;
             k.XPumpSiyo = "認定品 40A 5.5kw";
             k.XPumpKw = 5.5;
             p.XPumpCode = 3254;
             p.SuryoTbl[SuryoShoka][3] = 9;  // Ceil(6 x 1.5)
             for (int r = 1; r <= 6; ++r) p.MutiMOGridBou.setCell(1, r, "1");
             p.MutiMOGrid54.setRow(4, {p.MutiMOGrid54.cell(G54_Mei, 4), "5.5", "1", "5.5"});
             powerTotals(p, 144.4, 144, 72);
             p.DenkiRec.KahoJuki = 5;
             p.DenkiRec.KeihoKind = 4;
             marked(p);
             feedersOf(p);
         }},
        // With the standpipe the floors from the third hold combined boxes instead (4 outlets);
        // the head is the stored 65 m again, so its hint shows how it was found.
        {"standpipe",
         {click(tabKoji, "Ck07_Ren",
                {{"Ck07_Ren", "on"},
                 {"GroupBoxXS.visible", "shown"},
                 {"SaNmXSbox10", "4"},
                 {"SaNmXyotei.hint",
                  bothTips(" 【計算 関連値】 ※揚程 65m ≒ ( 実揚程 30m ＋ ﾎｰｽ損 8m ＋ "
                           "配管損(65A)(44+32) 4m ＋ ﾉｽﾞﾙ水頭 17m ) ×  揚程の余裕率 1.1")},
                 {"MutiMOGridBou[1,3]", ""},
                 {"MutiMOGridBou[1,4]", ""},
                 {"MutiMOGridBou[1,5]", ""},
                 {"MutiMOGridBou[1,6]", ""},
                 {"MutiMOGridBou[2,3]", "1"},
                 {"MutiMOGridBou[2,4]", "1"},
                 {"MutiMOGridBou[2,5]", "1"},
                 {"MutiMOGridBou[2,6]", "1"}})},
         [](Project& p) {
             p.KyuhaiRec.CkRen = true;
             p.KyuhaiRec.XSBox10 = 4;
             p.SuryoTbl[SuryoShoka][13] = 6;  // Ceil(4 x 1.5)
             for (int r = 3; r <= 6; ++r) {
                 p.MutiMOGridBou.setCell(1, r, "");
                 p.MutiMOGridBou.setCell(2, r, "1");
             }
             marked(p);
             feedersOf(p);
         }},
        // Three hydrant risers: the boxes of the first two floors become 3 (10 in all); four
        // standpipe risers: every floor from the third 4 outlets (16; 22 boxes in all). The
        // panels follow the boxes; 22 boxes take the "30L" receiver.
        {"hydrant and standpipe risers",
         {choose(tabShoka, "ComboXkeito", 2,
                 {{"ComboXkeito", "2"},
                  {"MutiMOGridBou[1,1]", "3"},
                  {"MutiMOGridBou[1,2]", "3"},
                  {"SaNmXbox1", "10"}}),
          choose(tabShoka, "ComboXSkeito", 3,
                 {{"ComboXSkeito", "3"},
                  {"MutiMOGridBou[2,3]", "4"},
                  {"MutiMOGridBou[2,4]", "4"},
                  {"MutiMOGridBou[2,5]", "4"},
                  {"MutiMOGridBou[2,6]", "4"},
                  {"SaNmXSbox10", "16"},
                  {"SaNmXbox1", "22"}})},
         [](Project& p) {
             TKyuhai& k = p.KyuhaiRec;
             k.XKeito = 2;
             k.XSKeito = 3;
             k.XBox = 22;
             k.XSBox10 = 16;
             for (int r : {1, 2}) {
                 p.MutiMOGridBou.setCell(1, r, "3");
                 p.MutiMOGridKaho.setCell(1, r, "3");
             }
             for (int r = 3; r <= 6; ++r) {
                 p.MutiMOGridBou.setCell(2, r, "4");
                 p.MutiMOGridKaho.setCell(1, r, "4");
             }
             TDenkiRec& d = p.DenkiRec;
             d.SogoSu = d.KeihoMen = 22;
             d.KahoJuki = 7;
             p.StageFlg[6] = p.StageFlg[7] = 550;  // 5.5 kW when the tab was shown and left
             marked(p);
             feedersOf(p);
         }},
        {"hydrant box material",
         {choose(tabShoka, "ComboXboxZai1", 1, {{"ComboXboxZai1", "1"}})},
         [](Project& p) {
             p.KyuhaiRec.XBoxZai = 1;
             marked(p);
         }},
        // 150 L/min at 65 m: unit 3253 (3.7 kW); the list falls to 142.6 kW.
        {"fire pump flow",
         {choose(tabShoka, "CmbBox_Xryo", 2,
                 {{"CmbBox_Xryo", "2"}, {"Edit_Xpump", "認定品 40A 3.7kw"}})},
         [](Project& p) {
             TKyuhai& k = p.KyuhaiRec;
             k.XRyo = 2;
             k.XPumpSiyo = "認定品 40A 3.7kw";
             k.XPumpKw = 3.7;
             p.XPumpCode = 3253;
             p.MutiMOGrid54.setRow(4, {p.MutiMOGrid54.cell(G54_Mei, 4), "3.7", "1", "3.7"});
             powerTotals(p, 142.6, 143, 72);
             p.StageFlg[7] = 370;  // left with 3.7 kW
             marked(p);
             feedersOf(p);
         }},
    };
    ravelo::testing::runPageCases(s.program->mainForm(), s.program->project(), 3, 4,
                                  &Project::EiseiPageIdx, cases, &s.rec);
    s.program.reset();
}

QTEST_MAIN(TestEiseiHandlers)
#include "test_eisei_handlers.moc"
