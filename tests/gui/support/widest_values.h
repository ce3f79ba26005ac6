#pragma once
// Steps ④ and ⑤ of both building uses at the window's own size (798 x 578), with the scale factor
// of the test program that includes this (1, 1.5 or 2) on a screen that holds the window whole:
//   - every number column of every grid of the two steps shows the largest value its bound allows
//     (core/model/value_limits.h: what typing takes, or what the rules derive where that is more)
//     whole, never as "#", and the grids that show all their columns without scrolling across
//     still do;
//   - with every optional tab of step ⑤ shown (every work item the user can tick ticked, the
//     lightning protection among them), every tab of its strip shows its whole title, with no
//     scroll arrows.
// With RAVELO_SHOTS naming a folder, each grid with its widest values and the strip are saved there
// as pictures.
#include <QCheckBox>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "core/model/denki_captions.h"
#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "core/pages/denki_page.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/kucho_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "program_support.h"
#include "shots.h"
#include "small_screen.h"
#include "steps_support.h"
#include "tests/core/support/recording_ui.h"
#include "text_recorder.h"

namespace ravelo::testing::widest {

// A grid of step ④ or ⑤ and its number columns, written out here so that a column the value
// table leaves without a bound is found; `across`: the grid shows all its columns without
// scrolling across (a grid that scrolls across keeps doing so).
struct GridCase {
    const char* name;  // the object name of the page's grid
    ProjectGrid grid;  // the stored grid it shows
    std::vector<int> numbers;
    bool across;
};

inline const std::vector<GridCase>& step4Grids(bool office) {
    static const std::vector<GridCase> housing = {
        {"MutiMOGrid41", &Project::MutiMOGrid41, {1, 6, 8}, false},
    };
    static const std::vector<GridCase> offices = {
        {"MutiMOGrid42", &Project::MutiMOGrid42, {2, 3, 5, 7, 8, 10, 12, 13, 15}, false},
        {"MutiMOGrid43", &Project::MutiMOGrid43, {1, 2, 3, 5, 7, 9}, true},
        {"MutiMOGrid44", &Project::MutiMOGrid44, {2, 3, 5, 7, 8, 10, 12, 13, 15}, false},
    };
    return office ? offices : housing;
}

// The power list's totals [kW] (column 3) and the feeder list hold figures the rules compute with
// no bound of their own in the value table; they are not among these.
inline const std::vector<GridCase>& step5Grids(bool office) {
    static const std::vector<GridCase> housing = {
        {"MutiMOGrid51", &Project::MutiMOGrid51, {1, 6, 10}, false},
        {"MutiMOGrid51b", &Project::MutiMOGrid51b, {1, 2, 3, 4, 5}, true},
        {"MutiMOGrid53", &Project::MutiMOGrid53, {2, 4, 6, 8}, false},
        {"MutiMOGrid54", &Project::MutiMOGrid54, {G54_Su}, true},
        {"MutiMOGridKaho", &Project::MutiMOGridKaho, {GKaho_Sogo}, true},
    };
    static const std::vector<GridCase> offices = {
        {"MutiMOGrid52", &Project::MutiMOGrid52, {2, 4, 6, 8, 10, 12, 14, 16, 18}, false},
        {"MutiMOGrid53", &Project::MutiMOGrid53, {2, 4, 6, 8}, false},
        {"MutiMOGrid54", &Project::MutiMOGrid54, {G54_Su}, true},
        {"MutiMOGridKaho", &Project::MutiMOGridKaho, {GKaho_Sogo}, true},
    };
    return office ? offices : housing;
}

// The texts drawn inside `cell` of a viewport, joined by "|"; `inside` is false when one of them
// reaches past the cell (less a pixel on the left, as the grid keeps its texts apart).
inline QString drawnIn(QWidget* viewport, const QRect& cell, bool& inside) {
    QStringList out;
    inside = true;
    for (const DrawnText& t : TextRecorder::of(viewport, false)) {
        if (!cell.contains(t.box.center().toPoint())) continue;
        out << t.text;
        if (t.box.left() < cell.left() + 1 || t.box.right() > cell.right() + 0.5) inside = false;
    }
    return out.join(QLatin1Char('|'));
}

inline QString shotName(const char* what, bool office) {
    return QStringLiteral("widest_%1_%2_x%3.png")
        .arg(QLatin1String(what), office ? QStringLiteral("office") : QStringLiteral("housing"))
        .arg(qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")));
}

// The widest value a column's range allows: its most, or its least where that lies below 0 and is
// written longer (a column that takes no minus makes no room for one).
inline std::string widestOf(const GridValueLimit& l) {
    const std::string most = std::to_string(l.most), least = std::to_string(l.least);
    return l.least < 0 && least.size() > most.size() ? least : most;
}

// The grid of `c` on `page`, its tab clicked: the widest value of each number column put into its
// first row (the value the column's range allows: derived columns are not typed into), each column
// scrolled into view; what is wrong is added to `wrong`.
inline void checkGrid(gui::TMainForm& w, QTabWidget* tabs, const GridCase& c, bool office,
                      QStringList& wrong) {
    auto* g = w.findChild<TMutiMOStringGrid*>(QString::fromLatin1(c.name));
    QVERIFY2(g, c.name);
    clickTabHolding(tabs, g);
    QTRY_VERIFY(g->isVisible());
    const int row = g->fixedRows();
    QVERIFY(row < g->rowCount());
    for (int col : c.numbers) {
        const GridValueLimit* limit = gridValueLimit(c.grid, col);
        if (!limit) {
            wrong << QStringLiteral("%1 column %2: no bound").arg(QLatin1String(c.name)).arg(col);
            continue;
        }
        g->setCell(col, row, widestOf(*limit));
    }
    g->setLeftCol(g->fixedCols());
    QCoreApplication::processEvents();
    const QString at = QLatin1String(c.name);
    int columns = 0;
    for (int col = 0; col < g->colCount(); ++col) columns += g->colWidth(col) + 1;
    if (c.across && columns > g->viewport()->width())
        wrong << at + QStringLiteral(": scrolls across (%1 px of columns in %2)")
                          .arg(columns)
                          .arg(g->viewport()->width());
    test::saveShot(w.grab(), shotName(c.name, office));
    for (int col : c.numbers) {
        const QString value = QString::fromStdString(g->cell(col, row));
        if (value.isEmpty()) continue;
        g->setLeftCol(std::max(g->fixedCols(), col));
        QCoreApplication::processEvents();
        const QRect cell = g->cellRect(col, row);
        const QString where = at + QStringLiteral(" column %1 (%2)").arg(col).arg(value);
        if (cell.isEmpty() || cell.right() >= g->viewport()->width()) {
            wrong << where + QStringLiteral(": not in view");
            continue;
        }
        bool inside = true;
        const QString drawn = drawnIn(g->viewport(), cell, inside);
        if (drawn != value || !inside || !g->figureTip(col, row).isEmpty())
            wrong << where + QStringLiteral(": drawn \"%1\" in %2 px").arg(drawn).arg(cell.width());
    }
    g->setLeftCol(g->fixedCols());
}

// Every work item of step ⑤ that the user can tick, ticked on its first tab (the emergency alarm
// is left, which would untick the fire alarm: either shows the same tab).
inline void tickEveryWorkItem(gui::TDenki* denki) {
    clickTab(denki->PageControl5, tabWork);
    for (QCheckBox* item : denki->workItems)
        if (item->isVisible() && item->isEnabled() && !item->isChecked() &&
            item != denki->workItems[static_cast<int>(WorkItem::Keiho)])
            QTest::mouseClick(item, Qt::LeftButton);
}

// The grids of step ④ and of step ⑤ (every optional tab of step ⑤ shown), steps ① and ② typed.
inline void widestValuesShowWhole(gui::TMainForm& w, bool office) {
    QStringList wrong;

    QVERIFY(clickNextTo(w, 4));
    auto* kucho = qobject_cast<gui::TKucho*>(w.heldPage(4));
    QVERIFY(kucho);
    for (const GridCase& c : step4Grids(office))
        checkGrid(w, kucho->PageControl4, c, office, wrong);

    QVERIFY(clickNextTo(w, 5));
    auto* denki = qobject_cast<gui::TDenki*>(w.heldPage(5));
    QVERIFY(denki);
    tickEveryWorkItem(denki);
    QVERIFY(denki->workItems[static_cast<int>(WorkItem::Hirai)]->isChecked());
    for (const GridCase& c : step5Grids(office))
        checkGrid(w, denki->PageControl5, c, office, wrong);
    QCOMPARE(w.size(), QSize(798, 578));

    for (const QString& p : wrong) qWarning().noquote() << p;
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 figures not whole").arg(wrong.size())));
}

// Step ⑤ with every work item the user can tick ticked: all its optional tabs shown, the
// lightning protection's among them. Each shown tab lies whole within the strip, the strip has no
// scroll arrows, and each title is drawn whole.
inline void everyTabTitleShowsWhole(gui::TMainForm& w, bool office) {
    QVERIFY(clickNextTo(w, 5));
    auto* denki = qobject_cast<gui::TDenki*>(w.heldPage(5));
    QVERIFY(denki);
    QTabWidget* tabs = denki->PageControl5;
    tickEveryWorkItem(denki);
    // The tabs the user can bring up, all shown.
    QStringList shown;
    for (int t = 0; t < kDenkiTabCount; ++t)
        if (tabs->isTabVisible(t)) shown << tabs->tabText(t);
    const QStringList all = {
        QStringLiteral("（工事項目の選択）"),
        office ? QStringLiteral("／照明(専有部)") : QStringLiteral("／住戸概要"),
        QStringLiteral("／照明(共用)"),
        QStringLiteral("／動力"),
        QStringLiteral("／引込・受変電"),
        QStringLiteral("／幹線"),
        office ? QStringLiteral("／電話･TV･LAN") : QStringLiteral("／電話･TV共聴"),
        QStringLiteral("／ｲﾝﾀｰﾎﾝ"),
        QStringLiteral("／防災"),
        QStringLiteral("／避雷針")};
    QCOMPARE(shown, all);
    QStringList wrong;
    QTabBar* bar = tabs->tabBar();
    auto look = [&](const QString& how) {
        QCoreApplication::processEvents();
        for (QToolButton* b : bar->findChildren<QToolButton*>())
            if (b->isVisible()) {
                wrong << how + QStringLiteral(": scroll arrows shown");
                break;
            }
        const std::vector<DrawnText> drawn = TextRecorder::of(bar, false);
        for (int t = 0; t < kDenkiTabCount; ++t) {
            if (!tabs->isTabVisible(t)) continue;
            const QRect r = bar->tabRect(t);
            const QString title = tabs->tabText(t);
            if (r.left() < 0 || r.right() >= bar->width() ||
                bar->mapTo(&w, r.topRight()).x() >= w.width())
                wrong << how + QStringLiteral(": \"%1\" at %2..%3 of %4")
                                   .arg(title)
                                   .arg(r.left())
                                   .arg(r.right())
                                   .arg(bar->width());
            // The title, drawn in pieces where its scripts change, all of them inside the tab.
            QString text;
            bool inside = true;
            for (const DrawnText& d : drawn)
                if (r.contains(d.box.center().toPoint())) {
                    text += d.text;
                    inside = inside && d.box.left() >= r.left() && d.box.right() <= r.right() + 0.5;
                }
            const bool seen = text == title && inside;
            if (!seen) wrong << how + QStringLiteral(": \"%1\" not drawn whole").arg(title);
        }
    };
    look(QStringLiteral("first tab"));
    test::saveShot(w.grab(), shotName("tabs", office));
    // Each tab chosen in turn: every title stays whole, with no scroll arrows.
    for (int t = 0; t < kDenkiTabCount; ++t) {
        if (!tabs->isTabVisible(t)) continue;
        clickTab(tabs, t);
        QTRY_COMPARE(tabs->currentIndex(), t);
        look(QStringLiteral("on \"%1\"").arg(tabs->tabText(t)));
    }
    test::saveShot(w.grab(), shotName("tabs_last", office));
    for (const QString& p : wrong) qWarning().noquote() << p;
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 tabs not whole").arg(wrong.size())));
}

// The rows of the test: each building use, its widest values and its tabs.
inline void rows() {
    QTest::addColumn<bool>("office");
    QTest::addColumn<bool>("tabs");
    QTest::newRow("housing, widest values") << false << false;
    QTest::newRow("office, widest values") << true << false;
    QTest::newRow("housing, tabs") << false << true;
    QTest::newRow("office, tabs") << true << true;
}

// A row of the test: the program started on the default data, steps ① and ② typed for the use.
inline void run() {
    QFETCH(bool, office);
    QFETCH(bool, tabs);
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = startProgram(dir, &rec);
    QVERIFY(program);
    gui::TMainForm& w = program->mainForm();
    QApplication::setActiveWindow(&w);
    QCOMPARE(w.size(), QSize(798, 578));
    QVERIFY(enterSteps12(w, QStringLiteral("Widest"), office));
    if (tabs)
        everyTabTitleShowsWhole(w, office);
    else
        widestValuesShowWhole(w, office);
}

// Runs the tests of `Test` with the scale factor `scale` (as text: "1", "1.5" or "2") on one
// screen of 1920 x 1200 device pixels, which holds the window at its own size at each of them.
template <class Test>
int runScaled(int argc, char** argv, const char* scale) {
    return runOnScreen<Test>(argc, argv, scale, 1920, 1200);
}

}  // namespace ravelo::testing::widest
