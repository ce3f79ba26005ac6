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
    QTest::keyClicks(outline->Et_HoMen, QString::number(kLargestBuildingM2));
    QTest::keyClick(outline->Et_HoMen, Qt::Key_Tab);
    QCOMPARE(p.outline.Et_HoMen, std::to_string(kLargestBuildingM2));
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QCOMPARE(p.use(), use);

    // ---- step ②: the floor table typed to its limits.
    auto* floors = w.findChild<FloorPage*>();
    QVERIFY(floors);
    TMutiMOStringGrid* g = office ? floors->MutiMOGrid2 : floors->MutiMOGrid1;
    const FloorCols cols = floorCols(use);
    const std::int64_t penthouse = leadingInt(floors->SaNumPH->Text().toStdString());
    auto most = [&](int col, int row) { return floorCellMax(g->data(), use, col, row, penthouse); };
    auto typeCell = [&](int col, int row, const QString& text) {
        QToolTip::hideText();
        clickCell(g, col, row);
        typeIntoCell(g, text);
    };
    // The first floor's first use takes the areas counted in the floor totals up to the largest
    // building; one m2 more is refused whole at its last key, the cell keeping its value, with the
    // tip naming the total.
    const int first = 1;
    const std::int64_t area = most(cols.area[0], first);
    QVERIFY2(area > 0, qPrintable(QString::number(area)));
    const QString oneMore = QString::number(area + 1);
    const std::string before = g->cell(cols.area[0], first);
    clickCell(g, cols.area[0], first);
    QWidget* editor = g->inplaceEditor();
    QTest::keyClicks(editor && editor->isVisible() ? editor : static_cast<QWidget*>(g), oneMore);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString::fromStdString(floorCellTip(use, cols.area[0], area)));
    QCOMPARE(g->cell(cols.area[0], first), before);
    typeCell(cols.area[0], first, QString::number(area));
    QCOMPARE(g->cell(cols.area[0], first), std::to_string(area));
    // The area outside the floor area, on the first floor, up to the largest building too.
    const std::int64_t outside = most(cols.outside, first);
    QVERIFY(outside > 0);
    typeCell(cols.outside, first, QString::number(outside));
    QCOMPARE(g->cell(cols.outside, first), std::to_string(outside));
    // The dwellings or rooms of the first use, floor by floor, 9,999 a floor until the rest of
    // the table leaves less, then that rest.
    for (int row = 1; row < g->rowCount(); ++row) {
        const std::int64_t units = most(cols.count[0], row);
        if (units == 0) break;
        typeCell(cols.count[0], row, QString::number(units));
        QCOMPARE(g->cell(cols.count[0], row), std::to_string(units));
    }
    const FloorTableTotals totals = floorTableTotals(g->data(), use, penthouse);
    QCOMPARE(totals.area, kLargestBuildingM2);
    QCOMPARE(totals.outside, kLargestBuildingM2);
    QCOMPARE(totals.units, kLargestBuildingM2);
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
    QCOMPARE(kept.area, kLargestBuildingM2);
    QCOMPARE(kept.units, kLargestBuildingM2);
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestE2eLargest t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_e2e_largest.moc"
