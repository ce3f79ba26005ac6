// Escape in every kind of grid of the program, through the real main window by clicks and keys: a
// value typed into a cell and then escaped leaves the cell as it was before the edit, and it stays
// so when the user clicks away; an edit that has ended is not undone by a later Escape.
#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "core/model/project.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/controls/inplace_edit.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/pages/materials_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;

class TestGridEscape : public QObject, public ravelo::testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void escapeRestoresTheCell_data();
    void escapeRestoresTheCell();
    void anEndedEditStays();

  private:
    // Shows the page of `step` (0: the materials page) and the tabs that hold the grid `name`;
    // returns the grid.
    QWidget* reachGrid(int step, const QString& name) {
        return ravelo::testing::reachGrid(*program, step, name);
    }
    // What has the keys: the grid's cell editor when it is open, else the grid.
    static QWidget* keysTarget(QWidget* grid);
};

void TestGridEscape::init() {
    // The recorder answers Yes: step ⑥ generates its breakdowns when it asks.
    QVERIFY(startShown(QSize(1000, 700)));
}

void TestGridEscape::cleanup() {
    stopProgram();
}

QWidget* TestGridEscape::keysTarget(QWidget* grid) {
    if (auto* g = qobject_cast<TMutiMOStringGrid*>(grid)) {
        QWidget* e = g->inplaceEditor();
        return e && e->isVisible() ? e : grid;
    }
    return QApplication::focusWidget();
}

void TestGridEscape::escapeRestoresTheCell_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("field");  // a data grid's column, by its field
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("area");  // the cell counts in the total floor area of step ①
    struct Row {
        const char* name;
        int step;
        const char* grid;
        const char* field;
        int col, row;
        const char* typed;
        bool area;
    };
    const Row rows[] = {
        // The price-factor grids keep their editor open in the current cell, as the floors do (a
        // factor of 1 typed, within the 9 a price factor takes).
        {"materials: mechanical prices", 0, "MutiMOGrid81", "", 6, 1, "1", false},
        {"materials: electrical prices", 0, "MutiMOGrid82", "", 6, 1, "1", false},
        {"materials: master table", 0, "HVMutiDBGridZaiM", "ltan", 0, 0, "9", false},
        {"step 2: floor areas", 2, "MutiMOGrid1", "", 4, 3, "9", true},
        {"step 3: water heaters", 3, "MutiMOGrid36", "", 1, 1, "9", false},
        {"step 4: air conditioners", 4, "MutiMOGrid41", "", G41_AC1Su, 1, "9", false},
        {"step 5: power list", 5, "MutiMOGrid54", "", G54_Su, 1, "9", false},
        {"step 6: breakdown", 6, "HVMutiDBGrid4", "tan", 0, 1, "1000", false},
        {"step 6: outline", 6, "MutiMOGridGai1", "", 1, 1, "x", false},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << r.step << QString::fromLatin1(r.grid)
                              << QString::fromLatin1(r.field) << r.col << r.row
                              << QString::fromLatin1(r.typed) << r.area;
}

void TestGridEscape::escapeRestoresTheCell() {
    QFETCH(int, step);
    QFETCH(QString, grid);
    QFETCH(QString, field);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(bool, area);
    QWidget* w = reachGrid(step, grid);
    const std::string totalArea = program->project().outline.G_Homen;
    QVERIFY(w);

    if (auto* g = qobject_cast<TMutiMOStringGrid*>(w)) {
        const std::string before = g->cell(col, row);
        QVERIFY(before != typed.toStdString());
        ravelo::testing::clickCell(g, col, row);
        for (const QChar c : typed) QTest::keyClick(keysTarget(g), c.toLatin1());
        QCOMPARE(g->cell(col, row), typed.toStdString());
        QCOMPARE(program->project().outline.G_Homen != totalArea, area);
        QTest::keyClick(keysTarget(g), Qt::Key_Escape);
        QCOMPARE(g->cell(col, row), before);
        QCOMPARE(program->project().outline.G_Homen, totalArea);  // the total follows back
        if (g->options() & goAlwaysShowEditor) {
            QVERIFY(g->inplaceEditor()->isVisible());
            QCOMPARE(g->inplaceEditor()->text(), QString::fromStdString(before));
        } else {
            QVERIFY(!g->editorMode());
        }
        // Clicking away keeps it.
        ravelo::testing::clickCell(g, col, row + 1);
        QCOMPARE(g->cell(col, row), before);
        return;
    }

    auto* g = qobject_cast<TDBGridEx*>(w);
    QVERIFY(g);
    for (int i = 0; i < static_cast<int>(g->columns().size()); ++i)
        if (g->column(i).fieldName == field.toStdString() && g->column(i).visible) col = i;
    QVERIFY(col > 0);
    QVERIFY(g->model()->rowCount() > row + 1);
    auto clickCell = [g](int r, int c) {
        g->scrollTo(g->model()->index(r, c));
        const QRect rect = g->visualRect(g->model()->index(r, c));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rect.center());
    };
    const QString before = g->cellText(row, col);
    QVERIFY(before != typed);
    clickCell(row, col);
    for (const QChar c : typed) QTest::keyClick(keysTarget(g), c.toLatin1());
    QVERIFY(g->editorShown());
    QTest::keyClick(keysTarget(g), Qt::Key_Escape);
    QVERIFY(!g->editorShown());
    QCOMPARE(g->cellText(row, col), before);
    QCOMPARE(g->dataSet()->state(), TableState::Browse);
    clickCell(row + 1, col);
    QCOMPARE(g->cellText(row, col), before);
}

// What the user has left (by moving on, or by clicking elsewhere in the window) is the cell's
// value: Escape on coming back changes nothing.
void TestGridEscape::anEndedEditStays() {
    auto* g = qobject_cast<TMutiMOStringGrid*>(reachGrid(0, QStringLiteral("MutiMOGrid81")));
    QVERIFY(g);
    ravelo::testing::clickCell(g, 6, 1);
    QTest::keyClick(keysTarget(g), Qt::Key_1);       // a factor of 1, within the 9 it takes
    QTest::keyClick(keysTarget(g), Qt::Key_Return);  // one row down
    QCOMPARE(g->row(), 2);
    ravelo::testing::clickCell(g, 6, 1);
    QTest::keyClick(keysTarget(g), Qt::Key_Escape);
    QCOMPARE(g->cell(6, 1), std::string("1"));

    QTest::keyClick(keysTarget(g), Qt::Key_0);
    QCOMPARE(g->cell(6, 1), std::string("0"));
    // Elsewhere: a cell of the electrical price grid, then back to this one's editor.
    auto* page = program->mainForm().findChild<MaterialsPage*>();
    QVERIFY(page);
    ravelo::testing::clickTab(page->PageControl9, 1);
    ravelo::testing::clickCell(page->MutiMOGrid82, 6, 2);
    QVERIFY(page->MutiMOGrid82->inplaceEditor()->hasFocus());
    ravelo::testing::clickTab(page->PageControl9, 0);
    QTest::mouseClick(g->inplaceEditor(), Qt::LeftButton);
    QVERIFY(g->inplaceEditor()->hasFocus());
    QTest::keyClick(keysTarget(g), Qt::Key_Escape);
    QCOMPARE(g->cell(6, 1), std::string("0"));
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestGridEscape t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_grid_escape.moc"
