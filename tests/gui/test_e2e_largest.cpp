// The largest building the program prices, from a new project to both breakdowns, through the real
// main window by clicks and keys only, for housing and for offices: step ② typed to the floor
// table's limits (the areas counted in the floor totals with the penthouse, the areas outside the
// floor area and the dwellings and rooms each 30,999 in all; one more m2 is refused where it is
// typed, with the tip naming the total), step ② left (the automatic setting runs), the steps to ⑥
// walked by their next buttons, and the mechanical and electrical breakdowns generated with no
// refusal. A line that no supply pump of the rules' tables fits the building is the rules' own
// case.
#include <QApplication>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>
#include <cstdint>
#include <vector>

#include "core/model/floor_values.h"
#include "core/model/project.h"
#include "core/num/parse.h"
#include "core/tables/data_module.h"
#include "gui/controls/button_ex.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/pages/floor_page.h"
#include "gui/pages/outline_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "tests/core/support/beyond_tables.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;

class TestE2eLargest : public QObject {
    Q_OBJECT
  private slots:
    void theLargestFloorTableGeneratesBothBreakdowns_data();
    void theLargestFloorTableGeneratesBothBreakdowns();
};

void TestE2eLargest::theLargestFloorTableGeneratesBothBreakdowns_data() {
    addUseRows();
}

void TestE2eLargest::theLargestFloorTableGeneratesBothBreakdowns() {
    QFETCH(bool, office);
    const int use = office ? UseJimusho : UseJutaku;
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = startProgram(dir, &rec, QSize(798, 578));
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    QApplication::setActiveWindow(&w);

    // ---- a new project by its key, the use chosen and the largest legal floor area typed.
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(rec.messages.back(), std::string("初期化しました｡"));
    auto* outline = w.findChild<OutlinePage*>();
    QVERIFY(outline);
    if (office) {
        outline->CmB_yoto->setFocus();
        QTest::keyClick(outline->CmB_yoto, Qt::Key_Down);  // "事務所ﾋﾞﾙ", confirmed
    }
    QTest::mouseClick(outline->Et_HoMen, Qt::LeftButton);
    outline->Et_HoMen->selectAll();
    QTest::keyClicks(outline->Et_HoMen, QStringLiteral("30999"));
    QTest::keyClick(outline->Et_HoMen, Qt::Key_Tab);
    QCOMPARE(p.outline.Et_HoMen, std::string("30999"));
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QCOMPARE(p.use(), use);

    // ---- step ②: the floor table typed to its limits, worked by hand from the plan the new
    // project proposes for 30,999 m2. Its floor totals with the penthouse count the whole largest
    // building already, so the first floor's first use takes what it has (housing 2,835 m2 beside
    // a penthouse of 105 m2, offices 4,756 m2 beside 297 m2). Its areas outside the floor area
    // count 425 + 8 x 495 = 4,385 m2 (housing) and 6 x 17 = 102 m2 (offices), so the first floor's
    // takes 30,999 - 4,385 + 425 = 27,039 and 30,999 - 102 + 17 = 30,914 m2. Its dwellings and
    // rooms count 37 + 2 + 7 x 45 + 39 = 393 (housing) and 23 + 1 + 5 x 105 = 549 (offices): the
    // first use takes 9,999 on each of the first three floors, then on the fourth what is left,
    // 30,999 - (3 x 9,999 + 2 + 4 x 45 + 39) = 781 and 30,999 - (3 x 9,999 + 1 + 2 x 105) = 791,
    // and the floors above keep theirs.
    struct Plan {
        std::int64_t area, outside;
        std::vector<std::int64_t> units;  // the first use's, floor by floor
        const char* tip;                  // of one m2 more in the first floor's first use
    };
    const Plan plan =
        office ? Plan{4756,
                      30914,
                      {9999, 9999, 9999, 791, 105, 105},
                      "値が大きすぎます (集計面積は 30,999 m2 まで: この欄は 4,756 m2 まで)"}
               : Plan{2835,
                      27039,
                      {9999, 9999, 9999, 781, 45, 45, 45, 45, 39},
                      "値が大きすぎます (集計面積は 30,999 m2 まで: この欄は 2,835 m2 まで)"};
    auto* floors = w.findChild<FloorPage*>();
    QVERIFY(floors);
    TMutiMOStringGrid* g = office ? floors->MutiMOGrid2 : floors->MutiMOGrid1;
    const FloorCols cols = floorCols(use);
    const std::int64_t penthouse = leadingInt(floors->SaNumPH->Text().toStdString());
    QCOMPARE(penthouse, std::int64_t{office ? 297 : 105});
    auto typeCell = [&](int col, int row, const QString& text) {
        QToolTip::hideText();
        clickCell(g, col, row);
        typeIntoCell(g, text);
    };
    // The first floor's first use: one m2 more is refused whole at its last key, the cell keeping
    // its value, with the tip naming the total.
    const int first = 1;
    QCOMPARE(g->cell(cols.area[0], first), std::to_string(plan.area));
    const QString oneMore = QString::number(plan.area + 1);
    const std::string before = g->cell(cols.area[0], first);
    clickCell(g, cols.area[0], first);
    QWidget* editor = g->inplaceEditor();
    QTest::keyClicks(editor && editor->isVisible() ? editor : static_cast<QWidget*>(g), oneMore);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString::fromUtf8(plan.tip));
    QCOMPARE(g->cell(cols.area[0], first), before);
    typeCell(cols.area[0], first, QString::number(plan.area));
    QCOMPARE(g->cell(cols.area[0], first), std::to_string(plan.area));
    // The area outside the floor area, on the first floor, up to the largest building too.
    typeCell(cols.outside, first, QString::number(plan.outside));
    QCOMPARE(g->cell(cols.outside, first), std::to_string(plan.outside));
    // The dwellings or rooms of the first use, floor by floor.
    QCOMPARE(static_cast<std::size_t>(g->rowCount() - 1), plan.units.size());
    for (int row = 1; row < g->rowCount(); ++row) {
        const std::int64_t units = plan.units[static_cast<std::size_t>(row - 1)];
        typeCell(cols.count[0], row, QString::number(units));
        QCOMPARE(g->cell(cols.count[0], row), std::to_string(units));
    }
    // One more dwelling or room on the fourth floor is refused.
    const std::string fourth = g->cell(cols.count[0], 4);
    typeCell(cols.count[0], 4, QString::number(plan.units[3] + 1));
    QCOMPARE(g->cell(cols.count[0], 4), fourth);
    const FloorTableTotals totals = floorTableTotals(g->data(), use, penthouse);
    QCOMPARE(totals.area, std::int64_t{30999});
    QCOMPARE(totals.outside, std::int64_t{30999});
    QCOMPARE(totals.units, std::int64_t{30999});
    clickCell(g, 1, 2);  // the editor away from the cells typed

    // ---- step ② left: the automatic setting runs and shows step ③.
    rec.messages.clear();
    rec.failureLists.clear();
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 2);
    QCOMPARE(p.StageFlg[3], 1);

    // ---- steps ③ to ⑤ by their next buttons, then both breakdowns on step ⑥.
    auto* page = generateBothOnStepSix(w, p);
    QVERIFY(page);
    QVERIFY(program->dataModule().DSetUchiPi.recordCount() > 0);
    QVERIFY(program->dataModule().DSetUchiDen.recordCount() > 0);
    // What was said, in messages and in lists of look-ups that failed.
    std::vector<std::string> words = rec.messages;
    for (const auto& list : rec.failureLists) words.insert(words.end(), list.begin(), list.end());
    const std::vector<std::string> said = ravelo::test::beyondTheRulesTablesLeftOut(words);
    QString text;
    for (const std::string& m : said) text += QString::fromStdString(m) + " | ";
    QVERIFY2(said.empty(), qPrintable(text));
    // The floor table is as it was typed.
    const FloorTableTotals kept = floorTableTotals(p.floorGrid(), use, penthouse);
    QCOMPARE(kept.area, std::int64_t{30999});
    QCOMPARE(kept.units, std::int64_t{30999});
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestE2eLargest t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_e2e_largest.moc"
