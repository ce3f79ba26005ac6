// The keys and clicks of the string grids on the step pages: the list of a list cell opened from
// the keyboard (② 用途, ⑤ 主開閉器) as the flat combo box opens its own, and the hidden 系統 column
// of housing ⑤ 幹線 (2 px wide) passed over by every key and click that moves the current cell.
#include <QApplication>
#include <QScrollBar>
#include <QtTest>

#include "core/model/project.h"
#include "gui/controls/inplace_edit.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/shell/application.h"
#include "support/program_fixture.h"
#include "support/steps_support.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;

class TestGridKeys : public QObject, public ProgramFixture {
    Q_OBJECT
  private slots:
    void init() { QVERIFY(startShown()); }
    void cleanup() { stopProgram(); }
    void aListCellOpensItsListFromTheKeyboard_data();
    void aListCellOpensItsListFromTheKeyboard();
    void anEmptyListCellOpensOnItsFirstEntry_data();
    void anEmptyListCellOpensOnItsFirstEntry();
    void aHiddenColumnTakesNoFocus_data();
    void aHiddenColumnTakesNoFocus();
    void aClickBelowTheLastRowEditsNoCell();
};

namespace {

TInplaceEdit3D* editorOf(TMutiMOStringGrid* g) {
    TInplaceEdit3D* e = g->inplaceEditor();
    return e && e->isVisible() ? e : nullptr;
}

}  // namespace

void TestGridKeys::aListCellOpensItsListFromTheKeyboard_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    const int alt = static_cast<int>(Qt::AltModifier);
    for (const auto& [what, step, grid, col] : {std::tuple{"② 用途", 2, "MutiMOGrid1", 2},
                                                std::tuple{"⑤ 主開閉器", 5, "MutiMOGrid55", 6}}) {
        QTest::addRow("%s F4", what)
            << step << QString::fromLatin1(grid) << col << static_cast<int>(Qt::Key_F4) << 0;
        QTest::addRow("%s Alt+Down", what)
            << step << QString::fromLatin1(grid) << col << static_cast<int>(Qt::Key_Down) << alt;
        QTest::addRow("%s Alt+Up", what)
            << step << QString::fromLatin1(grid) << col << static_cast<int>(Qt::Key_Up) << alt;
    }
}

// A click on the list cell of row 1, then the key: the list opens on the cell, the current cell
// stays; Down chooses the next entry and the same key closes the list with it, as Enter does; F4
// again opens it, and Escape closes it leaving the cell as it was.
void TestGridKeys::aListCellOpensItsListFromTheKeyboard() {
    QFETCH(int, step);
    QFETCH(QString, grid);
    QFETCH(int, col);
    QFETCH(int, key);
    QFETCH(int, mods);
    auto* g = qobject_cast<TMutiMOStringGrid*>(reachGrid(*program, step, grid));
    QVERIFY(g);
    const int row = 1;
    clickCell(g, col, row);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(g->col(), col);
    QCOMPARE(g->row(), row);
    const std::string before = g->cell(col, row);
    QVERIFY(!editorOf(g) || !editorOf(g)->listVisible());
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key),
                    static_cast<Qt::KeyboardModifiers>(mods));
    TInplaceEdit3D* e = editorOf(g);
    QVERIFY(e);
    QVERIFY(e->listVisible());
    QCOMPARE(g->row(), row);
    QCOMPARE(g->col(), col);
    const std::vector<std::string>& items = g->data().column(col).listStrings;
    QVERIFY(items.size() >= 2);
    int at = -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (items[static_cast<std::size_t>(i)] == before) at = i;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(e->listVisible());
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key),
                    static_cast<Qt::KeyboardModifiers>(mods));
    QVERIFY(!e->listVisible());
    const std::string chosen =
        items[static_cast<std::size_t>(std::min(at + 1, static_cast<int>(items.size()) - 1))];
    QCOMPARE(g->cell(col, row), chosen);
    QCOMPARE(g->row(), row);
    QCOMPARE(g->col(), col);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    QVERIFY(e->listVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!e->listVisible());
    QCOMPARE(g->cell(col, row), chosen);
}

void TestGridKeys::anEmptyListCellOpensOnItsFirstEntry_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::newRow("F4") << static_cast<int>(Qt::Key_F4) << 0;
    QTest::newRow("Alt+Down") << static_cast<int>(Qt::Key_Down)
                              << static_cast<int>(Qt::AltModifier);
}

// ② 用途-3 as the sample leaves it, empty: the list opens scrolled to its start on its first entry,
// the blank one, and Down, Enter choose the entry after it.
void TestGridKeys::anEmptyListCellOpensOnItsFirstEntry() {
    QFETCH(int, key);
    QFETCH(int, mods);
    auto* g = qobject_cast<TMutiMOStringGrid*>(reachGrid(*program, 2, "MutiMOGrid1"));
    QVERIFY(g);
    const int col = 8;  // 用途-3
    int row = -1;
    for (int r = g->fixedRows(); r < g->rowCount() && row < 0; ++r)
        if (QString::fromStdString(g->cell(col, r)).trimmed().isEmpty()) row = r;
    QVERIFY(row > 0);
    clickCell(g, col, row);
    if (QTest::currentTestFailed()) return;
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key),
                    static_cast<Qt::KeyboardModifiers>(mods));
    TInplaceEdit3D* e = editorOf(g);
    QVERIFY(e && e->listVisible());
    const std::vector<std::string>& items = g->data().column(col).listStrings;
    QVERIFY(items.size() > 7);
    QVERIFY(QString::fromStdString(items[0]).trimmed().isEmpty());
    QCOMPARE(e->pickList()->verticalScrollBar()->value(), 0);
    QCOMPARE(e->pickList()->currentRow(), 0);
    QVERIFY(e->pickList()->item(0)->isSelected());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!e->listVisible());
    QCOMPARE(g->cell(col, row), items[1]);
}

void TestGridKeys::aHiddenColumnTakesNoFocus_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<int>("fromCol");
    QTest::addColumn<int>("fromRow");
    QTest::addColumn<int>("toCol");
    QTest::addColumn<int>("toRow");
    // 系統 is column 10, the last; 電圧降下 column 9 the last shown, 幹線 電流 column 5 the first.
    const int shift = static_cast<int>(Qt::ShiftModifier);
    QTest::newRow("Right from 電圧降下")
        << static_cast<int>(Qt::Key_Right) << 0 << 9 << 1 << 9 << 1;
    QTest::newRow("Tab from 電圧降下") << static_cast<int>(Qt::Key_Tab) << 0 << 9 << 1 << 5 << 2;
    QTest::newRow("Shift+Tab from the first")
        << static_cast<int>(Qt::Key_Backtab) << shift << 5 << 2 << 9 << 1;
    QTest::newRow("End") << static_cast<int>(Qt::Key_End) << 0 << 6 << 1 << 9 << 1;
    QTest::newRow("Home") << static_cast<int>(Qt::Key_Home) << 0 << 9 << 1 << 5 << 1;
    QTest::newRow("Left from the first") << static_cast<int>(Qt::Key_Left) << 0 << 5 << 2 << 5 << 2;
}

// Housing ⑤ 幹線: from a cell clicked, the key leaves the current cell on a shown column, seen,
// with the keyboard in the grid; a click on the hidden column moves nothing.
void TestGridKeys::aHiddenColumnTakesNoFocus() {
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(int, fromCol);
    QFETCH(int, fromRow);
    QFETCH(int, toCol);
    QFETCH(int, toRow);
    auto* g = qobject_cast<TMutiMOStringGrid*>(reachGrid(*program, 5, "MutiMOGrid55"));
    QVERIFY(g);
    QCOMPARE(g->colCount(), 11);
    QVERIFY(g->colWidth(10) <= 2);
    QVERIFY(g->rowCount() > 2);
    clickCell(g, fromCol, fromRow);

    if (QTest::currentTestFailed()) return;
    QCOMPARE(g->col(), fromCol);
    QCOMPARE(g->row(), fromRow);
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key),
                    static_cast<Qt::KeyboardModifiers>(mods));
    QCOMPARE(g->col(), toCol);
    QCOMPARE(g->row(), toRow);
    // The current cell is seen, and the keyboard is in the grid.
    QVERIFY(g->viewport()->rect().contains(g->cellRect(toCol, toRow)));
    QVERIFY(QApplication::focusWidget() == g || QApplication::focusWidget() == g->inplaceEditor());

    // A click on the hidden column's two pixels.
    g->setLeftCol(g->fixedCols());
    QRect hidden = g->cellRect(10, 2);
    if (hidden.isEmpty()) {
        const QRect drop = g->cellRect(9, 2);
        hidden = QRect(drop.right() + 2, drop.top(), 2, drop.height());
    }
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, hidden.center());
    QCOMPARE(g->col(), toCol);
    QCOMPARE(g->row(), toRow);
}

// Housing ⑤ 幹線: a length typed into feeder row 1 and left open, then a click on the empty area
// below the last row, then 2, 0, F2, F4 and Enter: the length typed is taken and no other cell
// changes; F2 and F4 open nothing. A cell clicked afterwards takes the keys typed into it, and so
// does the current cell after a key that moves the current cell.
void TestGridKeys::aClickBelowTheLastRowEditsNoCell() {
    auto* g = qobject_cast<TMutiMOStringGrid*>(reachGrid(*program, 5, "MutiMOGrid55"));
    QVERIFY(g);
    const int lenCol = 8;
    clickCell(g, lenCol, 1);
    if (QTest::currentTestFailed()) return;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("33"));
    QVERIFY(editorOf(g));
    // The empty area below the last row (the grid made taller than its rows when they fill it).
    g->setTopRow(g->fixedRows());
    const int last = g->rowCount() - 1;
    auto lastBottom = [&] { return g->cellRect(lenCol, last).bottom(); };
    if (g->cellRect(lenCol, last).isEmpty() || lastBottom() + 8 >= g->viewport()->height()) {
        g->setFixedHeight(g->height() + (g->rowCount() + 2) * g->rowHeight(last));
        QCoreApplication::processEvents();
    }
    QVERIFY(!g->cellRect(lenCol, last).isEmpty());
    const QPoint below(g->cellRect(lenCol, last).center().x(), lastBottom() + 4);
    QVERIFY(below.y() < g->viewport()->height());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(g->cell(lenCol, 1), std::string("33"));
    std::vector<std::string> cells;
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < g->colCount(); ++c) cells.push_back(g->cell(c, r));
    for (const char* key : {"2", "0"}) QTest::keyClicks(QApplication::focusWidget(), key);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    QVERIFY(!editorOf(g));
    // Enter moves on in this grid, as everywhere.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    std::size_t i = 0;
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < g->colCount(); ++c)
            QVERIFY2(g->cell(c, r) == cells[i++],
                     qPrintable(QStringLiteral("cell %1,%2: %3")
                                    .arg(c)
                                    .arg(r)
                                    .arg(QString::fromStdString(g->cell(c, r)))));

    // A cell clicked takes what is typed.
    clickCell(g, lenCol, 2);
    if (QTest::currentTestFailed()) return;
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
    QVERIFY(editorOf(g));
    QCOMPARE(editorOf(g)->text(), QStringLiteral("4"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // So does the current cell after a key that moves it (Up from row 1 stays on row 1).
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, below);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(g->row(), 1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QVERIFY(editorOf(g));
    QCOMPARE(editorOf(g)->text(), QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestGridKeys t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_grid_keys.moc"
