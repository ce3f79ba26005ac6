// Escape on the step pages ③ to ⑤, by clicks and keys through the real main window: a number typed
// into a cell of any grid of a page is held as typed (nothing is derived from it before it is
// finished) and given back whole by Escape. The page's values (every grid and control value it
// holds) and the project are then as the edit found them.
#include <QApplication>
#include <QtTest>
#include <string>
#include <vector>

#include "core/model/project.h"
#include "gui/controls/inplace_edit.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/eisei_page.h"
#include "gui/pages/kucho_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "tests/core/support/project_diff.h"

using namespace ravelo;
using namespace ravelo::gui;

namespace {

// A cell of a page's grid to type into: the grid, its column, the column whose first row holding a
// number of at least 1 is the row typed into (-1: row 1), the digits typed and a column of that row
// that the page derives from them (-1: none in the grid).
struct EscapeCase {
    const char* name;
    bool office;
    const char* grid;
    int col;
    int rowWith;
    const char* typed;
    int derived;
};

void addCases(std::initializer_list<EscapeCase> cases) {
    QTest::addColumn<bool>("office");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("rowWith");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("derived");
    for (const EscapeCase& c : cases)
        QTest::newRow(c.name) << c.office << QString::fromLatin1(c.grid) << c.col << c.rowWith
                              << QString::fromLatin1(c.typed) << c.derived;
}

}  // namespace

class TestPageEscape : public QObject, public ravelo::testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void sanitaryPage_data();
    void sanitaryPage() { escapeGivesAllBack<TEisei>(3); }
    void airConditioningPage_data();
    void airConditioningPage() { escapeGivesAllBack<TKucho>(4); }
    void electricalPage_data();
    void electricalPage() { escapeGivesAllBack<TDenki>(5); }

  private:
    // Steps ① and ② for the building use, the next buttons to `step`, and the tabs that hold the
    // grid `name` clicked. Null when the grid is not reached.
    TMutiMOStringGrid* reachGrid(int step, bool office, const QString& name);
    template <class View>
    void escapeGivesAllBack(int step);
};

void TestPageEscape::init() {
    QVERIFY(startShown(QSize(1000, 700)));
}

void TestPageEscape::cleanup() {
    stopProgram();
}

TMutiMOStringGrid* TestPageEscape::reachGrid(int step, bool office, const QString& name) {
    TMainForm& w = mainForm();
    if (!ravelo::testing::enterSteps12(w, QStringLiteral("戻す"), office)) return nullptr;
    if (!ravelo::testing::clickNextTo(w, step)) return nullptr;
    auto* grid = w.heldPage(step)->findChild<TMutiMOStringGrid*>(name);
    if (!grid) return nullptr;
    QList<QTabWidget*> tabs;
    for (QWidget* p = grid->parentWidget(); p; p = p->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(p)) tabs.prepend(t);
    for (QTabWidget* t : tabs) ravelo::testing::clickTabHolding(t, grid);
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w) || !grid->isVisible()) return nullptr;
    return grid;
}

template <class View>
void TestPageEscape::escapeGivesAllBack(int step) {
    QFETCH(bool, office);
    QFETCH(QString, grid);
    QFETCH(int, col);
    QFETCH(int, rowWith);
    QFETCH(QString, typed);
    QFETCH(int, derived);
    TMutiMOStringGrid* g = reachGrid(step, office, grid);
    QVERIFY(g);
    auto* view = qobject_cast<View*>(mainForm().heldPage(step));
    QVERIFY(view);
    const int row = rowWith < 0 ? 1 : ravelo::testing::firstRowWith(g, rowWith);
    QVERIFY(row >= 1);

    // The page and the project as the edit finds them, once the cell is clicked.
    ravelo::testing::clickCell(g, col, row);
    const auto valuesBefore = view->model().pageValues();
    const Project projectBefore = program->project();
    const std::string cellBefore = g->cell(col, row);
    const std::string derivedBefore = derived < 0 ? std::string() : g->cell(derived, row);
    QVERIFY(cellBefore != typed.toStdString());
    auto keysTarget = [g]() -> QWidget* {
        QWidget* e = g->inplaceEditor();
        return e && e->isVisible() ? e : static_cast<QWidget*>(g);
    };

    for (const QChar c : typed) QTest::keyClick(keysTarget(), c.toLatin1());
    QCOMPARE(g->cell(col, row), typed.toStdString());
    // The rules wait for the value finished.
    if (derived >= 0) QCOMPARE(g->cell(derived, row), derivedBefore);

    QTest::keyClick(keysTarget(), Qt::Key_Escape);
    QCOMPARE(g->cell(col, row), cellBefore);
    if (derived >= 0) QCOMPARE(g->cell(derived, row), derivedBefore);
    QVERIFY(view->model().pageValues() == valuesBefore);
    const std::vector<std::string> diff =
        ravelo::testing::projectDiff(projectBefore, program->project());
    QVERIFY2(diff.empty(), diff.empty() ? "" : diff.front().c_str());
}

void TestPageEscape::sanitaryPage_data() {
    addCases({
        {"garden taps", false, "MutiMOGrid32b", 2, -1, "7", -1},
        {"office fixtures", true, "MutiMOGrid33", 2, -1, "7", -1},
        {"water use", false, "MutiMOGrid34", 1, 1, "7", 3},
        {"water heaters", false, "MutiMOGrid36", 1, 1, "7", -1},
        {"hydrant boxes", false, "MutiMOGridBou", 1, -1, "7", -1},
    });
}

void TestPageEscape::airConditioningPage_data() {
    addCases({
        {"dwelling air conditioners", false, "MutiMOGrid41", G41_AC1Su, -1, "7", -1},
        {"room ventilation", true, "MutiMOGrid42", 3, 2, "7", 5},
        {"toilet ventilation", true, "MutiMOGrid43", G43_Toilets, -1, "7", -1},
        {"air conditioners", true, "MutiMOGrid44", 3, 2, "7", 5},
    });
}

void TestPageEscape::electricalPage_data() {
    addCases({
        {"dwelling lighting", false, "MutiMOGrid51", G51_Units, -1, "7", -1},
        {"dwelling outlets", false, "MutiMOGrid51b", G51b_Con, -1, "7", -1},
        {"office lighting", true, "MutiMOGrid52", 4, -1, "7", -1},
        {"common lighting", true, "MutiMOGrid53", 2, -1, "7", -1},
        {"power list", false, "MutiMOGrid54", G54_Su, 1, "7", G54_KWKei},
        {"trunk feeders", false, "MutiMOGrid55", G55_Len, -1, "7", G55_Drop},
        {"fire alarms", false, "MutiMOGridKaho", 1, -1, "7", -1},
    });
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestPageEscape t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_page_escape.moc"
