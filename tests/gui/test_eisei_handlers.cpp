// Step ③, the check boxes and combos of the sanitary page that write the record, driven the
// user's way (step button, tab click, a click or the arrow keys); step ③ is then left for step ④ by
// its step button and the record holds what each control wrote. One table per building use.
#include <QtTest>
#include <vector>

#include "core/model/project.h"
#include "core/pages/eisei_page.h"
#include "gui/pages/eisei_page.h"
#include "support/page_cases.h"

using namespace ravelo;
using namespace ravelo::pages;
using ravelo::testing::choose;
using ravelo::testing::click;
using ravelo::testing::PageCase;

class TestEiseiHandlers : public QObject {
    Q_OBJECT
  private slots:
    void housingControlsWriteTheRecord();
    void officeControlsWriteTheRecord();
};

void TestEiseiHandlers::housingControlsWriteTheRecord() {
    ravelo::testing::PageSession s;
    QVERIFY(s.start(false, 3));
    // The record as the automatic setting left it: each click of a check box turns its field over.
    const TKyuhai before = s.program->project().KyuhaiRec;
    const std::vector<PageCase> cases = {
        // Water supply.
        {"booster pumps on the main",
         {choose(tabKyusui, "CombHosiki", 1)},
         [](const Project& p) { return p.KyuhaiRec.Hosiki == 1; }},
        {"direct pumping: receiving tank indoors, pump in the basement",
         {choose(tabKyusui, "CombHosiki", 2), choose(tabKyusui, "CombJusui", 3),
          choose(tabKyusui, "CombBasyo", 2)},
         [](const Project& p) {
             const TKyuhai& k = p.KyuhaiRec;
             return k.Hosiki == 2 && k.Jusui == 3 && k.PumpBasyo == 2;
         }},
        {"service bore, risers and pipe size",
         {choose(tabKyusui, "CombHikiKei", 5), choose(tabKyusui, "CombKeito", 3),
          choose(tabKyusui, "CombSize", 7)},
         [](const Project& p) {
             const TKyuhai& k = p.KyuhaiRec;
             return k.HikiKei == 5 && k.KyusuiKeito == 3 && k.KyusuiSize == 7;
         }},
        {"hot-water piping material",
         {choose(tabKyusui, "ComboJZai", 1)},
         [](const Project& p) { return p.KyuhaiRec.JZai == 1; }},
        {"gravity supply with an elevated tank",
         {choose(tabKyusui, "CombHosiki", 3), choose(tabKyusui, "CombKoka", 0)},
         [](const Project& p) { return p.KyuhaiRec.Hosiki == 3 && p.KyuhaiRec.Koka == 0; }},
        // Drainage.
        {"separate soil and waste stacks",
         {choose(tabHaisui, "ComboHoSiki99", 1), choose(tabHaisui, "ComboOsuiKei", 2),
          choose(tabHaisui, "ComboZatuKei", 4)},
         [](const Project& p) {
             const TKyuhai& k = p.KyuhaiRec;
             return k.HaiHosiki == 1 && k.OsuiKeito == 2 && k.ZatuKeito == 4;
         }},
        {"combined stack",
         {choose(tabHaisui, "ComboHoSiki99", 0), choose(tabHaisui, "ComboGouKei", 5)},
         [](const Project& p) { return p.KyuhaiRec.HaiHosiki == 0 && p.KyuhaiRec.GouKeito == 5; }},
        {"drain pipe material and pumps",
         {choose(tabHaisui, "ComboDZai", 2), choose(tabHaisui, "ComboYusuiP", 3),
          choose(tabHaisui, "ComboOsuiP", 2)},
         [](const Project& p) {
             const TKyuhai& k = p.KyuhaiRec;
             return k.DZai == 2 && k.YusuiP == 3 && k.OsuiP == 2;
         }},
        {"outdoor drainage and inspection chambers",
         {choose(tabHaisui, "ComboHosikiOut", 1), choose(tabHaisui, "ComboKoMas", 1)},
         [](const Project& p) { return p.KyuhaiRec.HosikiOut == 1 && p.KyuhaiRec.KoMas == 1; }},
        // Gas piping: the kind and risers first (they work the bores out again), then the bores
        // and the branch material chosen over what was worked out.
        {"gas kind, risers, bores and branch material",
         {choose(tabKyuto, "ComboGasSyu", 1), choose(tabKyuto, "ComboGkeito", 2),
          choose(tabKyuto, "ComboGkoKei", 7), choose(tabKyuto, "ComboGMkoKei", 8),
          choose(tabKyuto, "ComboGedaZai", 1)},
         [](const Project& p) {
             const TKyuhai& k = p.KyuhaiRec;
             return k.GasSyu == 1 && k.GKeito == 2 && k.GKoKei == 7 && k.GHikiKei == 8 &&
                    k.GEdaZai == 1;
         }},
        // Work items.
        {"work items",
         {click(tabKoji, "Ck04_Kyuto"), click(tabKoji, "Ck05_Gas"), click(tabKoji, "Ck06_oNai"),
          click(tabKoji, "Ck07_Ren")},
         [before](const Project& p) {
             const TKyuhai& k = p.KyuhaiRec;
             return k.CkKyuto != before.CkKyuto && k.CkGas != before.CkGas &&
                    k.CkONai != before.CkONai && k.CkRen != before.CkRen;
         }},
    };
    ravelo::testing::runPageCases(s.program->mainForm(), s.program->project(), 3, 4, cases, &s.rec);
    s.program.reset();
}

void TestEiseiHandlers::officeControlsWriteTheRecord() {
    ravelo::testing::PageSession s;
    QVERIFY(s.start(true, 3));
    const std::vector<PageCase> cases = {
        {"hydrant and standpipe risers, box material, flow",
         {click(tabKoji, "Ck06_oNai"), click(tabKoji, "Ck07_Ren"),
          choose(tabShoka, "ComboXkeito", 2), choose(tabShoka, "ComboXSkeito", 3),
          choose(tabShoka, "ComboXboxZai1", 1), choose(tabShoka, "CmbBox_Xryo", 2)},
         [](const Project& p) {
             const TKyuhai& k = p.KyuhaiRec;
             return k.CkONai && k.CkRen && k.XKeito == 2 && k.XBoxZai == 1 && k.XRyo == 2 &&
                    k.XSKeito == 3;
         }},
    };
    ravelo::testing::runPageCases(s.program->mainForm(), s.program->project(), 3, 4, cases, &s.rec);
    s.program.reset();
}

QTEST_MAIN(TestEiseiHandlers)
#include "test_eisei_handlers.moc"
