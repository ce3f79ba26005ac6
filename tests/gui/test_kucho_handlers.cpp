// Step ④, the outdoor-unit place of the office air conditioners: its combo chosen with the arrow
// keys and its transfer button clicked write the place into every floor of the hidden grid and
// the choice into the record, both kept when step ④ is left for step ⑤ by its step button.
#include <QtTest>
#include <string>
#include <vector>

#include "core/model/project.h"
#include "core/pages/kucho_page.h"
#include "gui/pages/kucho_page.h"
#include "support/page_cases.h"

using namespace ravelo;
using ravelo::testing::choose;
using ravelo::testing::click;
using ravelo::testing::PageCase;

namespace {

// Column 16 of every floor row of the office air-conditioner grid holds `place`.
bool everyFloorPlaced(const Project& p, const std::string& place) {
    const GridData& g = p.MutiMOGrid44;
    if (g.rowCount() < 2) return false;
    for (int r = 1; r < g.rowCount(); ++r)
        if (g.cell(16, r) != place) return false;
    return true;
}

}  // namespace

class TestKuchoHandlers : public QObject {
    Q_OBJECT
  private slots:
    void officeControlsWriteTheRecord();
};

void TestKuchoHandlers::officeControlsWriteTheRecord() {
    ravelo::testing::PageSession s;
    QVERIFY(s.start(true, 4));
    const std::vector<PageCase> cases = {
        {"outdoor units on the same floor",
         {choose(AC_Sheet5, "CombA4", 2), click(AC_Sheet5, "BtnA4")},
         [](const Project& p) {
             return p.KuchoRec.OkibaIdx == 2 && everyFloorPlaced(p, "同じ階");
         }},
        {"outdoor units on the ground",
         {choose(AC_Sheet5, "CombA4", 3), click(AC_Sheet5, "BtnA4")},
         [](const Project& p) {
             return p.KuchoRec.OkibaIdx == 3 && everyFloorPlaced(p, "1F･地上");
         }},
        // The choice alone is kept; the grid keeps what was transferred last.
        {"roof chosen, not transferred",
         {choose(AC_Sheet5, "CombA4", 1)},
         [](const Project& p) {
             return p.KuchoRec.OkibaIdx == 1 && everyFloorPlaced(p, "1F･地上");
         }},
    };
    ravelo::testing::runPageCases(s.program->mainForm(), s.program->project(), 4, 5, cases, &s.rec);
    s.program.reset();
}

QTEST_MAIN(TestKuchoHandlers)
#include "test_kucho_handlers.moc"
