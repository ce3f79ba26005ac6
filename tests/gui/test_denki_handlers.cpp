// Step ⑤, every check box, radio button and combo of the electrical page that writes the record,
// driven the user's way: the step reached by its step button, the tab by a click on its tab bar,
// the control by a click or by the arrow keys; then step ⑤ is left for step ④ and the record
// holds what the control wrote. One table per building use; each case is a short series of such
// actions followed by the fields to check.
#include <QtTest>
#include <functional>
#include <vector>

#include "core/model/project.h"
#include "core/pages/denki_page.h"
#include "gui/pages/denki_page.h"
#include "gui/shell/main_form.h"
#include "support/page_cases.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::testing::choose;
using ravelo::testing::click;
using ravelo::testing::PageCase;
using ravelo::testing::radio;

class TestDenkiHandlers : public QObject {
    Q_OBJECT
  private slots:
    void housingControlsWriteTheRecord();
    void officeControlsWriteTheRecord();
};

void TestDenkiHandlers::housingControlsWriteTheRecord() {
    ravelo::testing::PageSession s;
    QVERIFY(s.start(false, 5));
    // The record as the automatic setting left it: each click of a check box turns its field over.
    const TDenkiRec before = s.program->project().DenkiRec;
    const std::vector<PageCase> cases = {
        // Service entrance and receiving.
        {"entrance: pole transformer",
         {choose(tabHiki, "ComBoxHiki", 2)},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.HikiHou == 2;
         }},
        {"cubicle installed",
         {choose(tabHiki, "CmBoxQB", 1)},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.QBUmu == 1 && r.QBVis;
         }},
        {"cubicle outdoors on the ground",
         {choose(tabHiki, "CmBoxQBset", 0)},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.QBBasyo == 0 && r.QBmVis && r.QBmEna;
         }},
        {"cubicle indoors",
         {choose(tabHiki, "CmBoxQBset", 1)},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.QBBasyo == 1 && !r.QBmVis && !r.QBmEna;
         }},
        {"transformer and capacitor sizes",
         {choose(tabHiki, "ComBox1A", 4), choose(tabHiki, "ComBox3B", 2),
          choose(tabHiki, "ComBox4C", 3)},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.Tr1SizeA == 4 && r.Tr3SizeB == 2 && r.SCSizeC == 3;
         }},
        {"automatic power-factor control",
         {click(tabHiki, "RBtn_yav")},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.SCAutoAri && !r.SCAutoNashi;
         }},
        {"no automatic power-factor control",
         {click(tabHiki, "RBtn_nav")},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return !r.SCAutoAri && r.SCAutoNashi;
         }},
        // Telephone, TV, LAN.
        // Every antenna is chosen, free-standing, in a new project.
        {"antenna kinds",
         {click(tabTel, "RBtn4"), click(tabTel, "RBtn12"), click(tabTel, "RBtn14")},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.VUKabe && !r.VUJiritu && r.BSKabe && !r.BSJiritu && r.CSKabe && !r.CSJiritu;
         }},
        {"no antennas",
         {click(tabTel, "ChkBoxVU"), click(tabTel, "ChkBoxBS"), click(tabTel, "ChkBoxCS")},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return !r.AntVU && !r.AntBS && !r.AntCS && r.VUKabe && r.BSKabe && r.CSKabe;
         }},
        {"reception by cable",
         {choose(tabTel, "ComBoxANT", 1)},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.TVJusin == 1 && !r.AntVis;
         }},
        // Intercom.
        {"door intercoms",
         {choose(tabIhone, "ComBoxIhon", 2)},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.Ihon == 2 && !r.IhJoo && !r.IhMon;
         }},
        {"block intercom: auto-lock and monitor (housing)",
         {choose(tabIhone, "ComBoxIhon", 1)},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.Ihon == 1 && r.IhJoo && r.IhMon;
         }},
        {"colour monitor",
         {click(tabIhone, "RBtn6")},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.IhColor && !r.IhMono;
         }},
        {"monochrome monitor",
         {click(tabIhone, "RBtn5")},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.IhMono && !r.IhColor;
         }},
        {"no monitor",
         {click(tabIhone, "ChkBoxMon")},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.Ihon == 1 && !r.IhMon;
         }},
        // Fire alarm.
        {"fire-alarm receiver",
         {choose(tabBosai, "ComBoxKaho", 3)},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.KahoJuki == 3;
         }},
        // (The detector type is chosen only for offices.)
        {"flush detectors",
         {radio(tabBosai, "RadioGrpUme", 1)},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.KaUme == 1;
         }},
        {"exposed detectors",
         {radio(tabBosai, "RadioGrpUme", 0)},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.KaUme == 0;
         }},
        // No intercom: its work item goes with it.
        {"no intercom",
         {choose(tabIhone, "ComBoxIhon", 0)},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.Ihon == 0 && !r.CkIhone && !r.IhMon && !r.IhJoo;
         }},
        // The work items, last, since they hide and show the tabs above.
        {"work items",
         {click(tabWork, "Ck05_Dou"), click(tabWork, "Ck08_Tel"), click(tabWork, "Ck09_TV"),
          click(tabWork, "Ck10_Ihone"), click(tabWork, "Ck13_Hirai")},
         [before](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.CkDou != before.CkDou && r.CkTel != before.CkTel && r.CkTV != before.CkTV &&
                    r.CkIhone && r.CkHirai != before.CkHirai && r.CkHiki == before.CkHiki &&
                    r.CkJuhen == before.CkJuhen && r.CkKansen == before.CkKansen &&
                    r.CkLAN == before.CkLAN;
         }},
        {"fire alarm off",
         {click(tabWork, "Ck12_Kasai")},
         [before](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.CkKasai != before.CkKasai;
         }},
    };
    ravelo::testing::runPageCases(s.program->mainForm(), s.program->project(), 5, 4, cases, &s.rec);
    s.program.reset();
}

void TestDenkiHandlers::officeControlsWriteTheRecord() {
    ravelo::testing::PageSession s;
    QVERIFY(s.start(true, 5));
    const TDenkiRec before = s.program->project().DenkiRec;
    const std::vector<PageCase> cases = {
        {"metering of each office",
         {click(tabLight, "Chk_WHM")},
         [before](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.WHM != before.WHM;
         }},
        {"entrance: pole and buried",
         {choose(tabHiki, "ComBoxHiki2", 1)},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.HikiHou2 == 1;
         }},
        {"OA floor outlets, scope up to the boards",
         {choose(tabTel, "ComBoxTelCon", 2), choose(tabTel, "ComBoxHani", 0),
          choose(tabTel, "ComBoxSiyoOA", 1)},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.TelCon == 2 && r.OAVis && !r.KabeVis && !r.FLRVis && r.OAHani == 0 &&
                    r.OASiyo == 1 && r.TELsu2 == 0 && r.TsuP2 == 0 && r.CONsu2 == 0 &&
                    r.LANsu2 == 0;
         }},
        {"floor outlets, combined storage",
         {choose(tabTel, "ComBoxTelCon", 1), choose(tabTel, "ComBoxSiyo", 2)},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.TelCon == 1 && r.FLRVis && !r.OAVis && !r.KabeVis && r.FLRSiyo == 2;
         }},
        {"no intercom (offices)",
         {choose(tabIhone, "ComBoxIhon", 0)},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.Ihon == 0 && !r.CkIhone && !r.IhJoo && !r.IhMon;
         }},
        {"block intercom: auto-lock, no monitor (offices)",
         {click(tabWork, "Ck10_Ihone"), choose(tabIhone, "ComBoxIhon", 1)},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.Ihon == 1 && r.CkIhone && r.IhJoo && !r.IhMon;
         }},
        {"smoke detectors",
         {radio(tabBosai, "RadioGrpSyu", 1)},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.KanSyu == 1;
         }},
        {"heat detectors",
         {radio(tabBosai, "RadioGrpSyu", 0)},
         [](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.KanSyu == 0;
         }},
        {"LAN work item",
         {click(tabWork, "Ck09_LAN")},
         [before](const Project& p) {
             const TDenkiRec& r = p.DenkiRec;
             return r.CkLAN != before.CkLAN;
         }},
    };
    ravelo::testing::runPageCases(s.program->mainForm(), s.program->project(), 5, 4, cases, &s.rec);
    s.program.reset();
}

QTEST_MAIN(TestDenkiHandlers)
#include "test_denki_handlers.moc"
