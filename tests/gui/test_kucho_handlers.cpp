// Step ④ of the office sample: on the air-conditioner tab the outdoor-unit place chosen with the
// arrow keys and transferred, and the first group's model transferred; on the ventilation tabs the
// first group's fan and the toilet fan transferred. After each control the whole page is compared
// with what it showed before, changed just where the control's rule says; step ④ is then left for
// step ⑤ by its step button and the whole project is compared with what it was before the case.
// Grid 44 is written through to the project at once and the office trunk feeders follow it; grids
// 42 and 43 reach the project when the step is left, their changed tab checksums putting both
// breakdowns out of date.
//
// The sample: 6 floors; the first with one office of 222 m2 at 180 W/m2 (model 9480, 2 sets) and
// an administration room, the floors above with 4 offices of 222 m2 in all (model 9460, 4 sets);
// every outdoor unit on the roof.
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
using ravelo::testing::columnHolds;
using ravelo::testing::feedersOf;
using ravelo::testing::PageCase;

namespace {

// Column 16 of every floor row of the project's grid 44 holds `place`; the page's change marker
// has put both breakdowns out of date, and the feeders follow.
void placed(Project& p, const char* place) {
    for (int r = 1; r <= 6; ++r) p.MutiMOGrid44.setCell(16, r, place);
    p.UchiPiFlag = p.UchiDenFlag = 0;
    feedersOf(p);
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
         {choose(AC_Sheet5, "CombA4", 2, {{"CombA4", "2"}}),
          click(AC_Sheet5, "BtnA4", columnHolds("MutiMOGrid44", 16, 1, 6, "同じ階"))},
         [](Project& p) {
             p.KuchoRec.OkibaIdx = 2;
             placed(p, "同じ階");
         }},
        {"outdoor units on the ground",
         {choose(AC_Sheet5, "CombA4", 3, {{"CombA4", "3"}}),
          click(AC_Sheet5, "BtnA4", columnHolds("MutiMOGrid44", 16, 1, 6, "1F･地上"))},
         [](Project& p) {
             p.KuchoRec.OkibaIdx = 3;
             placed(p, "1F･地上");
         }},
        // The choice alone is kept (without marking); the grid keeps what was transferred last.
        {"roof chosen, not transferred",
         {choose(AC_Sheet5, "CombA4", 1, {{"CombA4", "1"}})},
         [](Project& p) { p.KuchoRec.OkibaIdx = 1; }},
        // Model 9460 (14 kW) for the first group of every floor with rooms: the first floor's one
        // office of 222 m2 at 180 W/m2 needs Ceil(222 x 180 / 14000 / 0.85) = 4 sets; the others
        // (56 m2 a room) keep their 4 x 1 sets.
        {"first group's model transferred",
         {click(AC_Sheet5, "BtnA1",
                {{"MutiMOGrid44[4,1]", "9460 天ｶｾ 14kw ﾂｲﾝ"}, {"MutiMOGrid44[5,1]", "4"}})},
         [](Project& p) {
             p.MutiMOGrid44.setCell(4, 1, "9460 天ｶｾ 14kw ﾂｲﾝ");
             p.MutiMOGrid44.setCell(5, 1, "4");
             p.UchiPiFlag = p.UchiDenFlag = 0;
             feedersOf(p);
         }},
        // The rooms' fan model of the first floor (500 m3/h) for 350 m3/h: its one office needs
        // 3 fans where it needed 2; the floors above hold that model already.
        {"first group's fan transferred",
         {click(AC_Sheet3, "BtnF1",
                {{"MutiMOGrid42[4,1]", "9812 空調換気扇350m3/h"}, {"MutiMOGrid42[5,1]", "3"}})},
         [](Project& p) {
             p.MutiMOGrid42.setCell(4, 1, "9812 空調換気扇350m3/h");
             p.MutiMOGrid42.setCell(5, 1, "3");
             p.UchiPiFlag = p.UchiDenFlag = 0;
         }},
        // The toilet fan of the first floor (520 m3/h) for 365 m3/h: 4 fans where 2 were.
        {"toilet fans transferred",
         {click(AC_Sheet4, "BtnFB1",
                {{"MutiMOGrid43[4,1]", "9831 天井扇365m3/h"}, {"MutiMOGrid43[5,1]", "4"}})},
         [](Project& p) {
             p.MutiMOGrid43.setCell(4, 1, "9831 天井扇365m3/h");
             p.MutiMOGrid43.setCell(5, 1, "4");
             p.UchiPiFlag = p.UchiDenFlag = 0;
         }},
    };
    ravelo::testing::runPageCases(s.program->mainForm(), s.program->project(), 4, 5,
                                  &Project::KuchoPageIdx, cases, &s.rec);
    s.program.reset();
}

QTEST_MAIN(TestKuchoHandlers)
#include "test_kucho_handlers.moc"
