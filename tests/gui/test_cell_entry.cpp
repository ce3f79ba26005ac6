// Number cells as the user reads and types them, through the real main window by clicks and keys,
// in every kind of grid: a figure is shown whole (never with an exponent) or as "#" with its value
// in the tooltip; an editor shows its value from the start; typing into an editor that has just
// opened replaces the value, however it was opened (a double click in a number cell selects the
// whole value, as a single click does); a drop-down cell takes typed keys by picking the entry they
// begin, or says why not; a value a data grid refuses is quoted cut and its row is named.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>
#include <optional>

#include "core/model/project.h"
#include "core/model/value_limits.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/controls/inplace_edit.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/number_keys.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/pages/materials_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/cells.h"
#include "support/keyed_cells.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "support/shots.h"
#include "support/steps_support.h"
#include "support/text_recorder.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::testing::Cell;
using ravelo::testing::clickCell;
using ravelo::testing::DrawnText;
using ravelo::testing::press;
using ravelo::testing::TextRecorder;
using ravelo::testing::type;
using ravelo::testing::windowClick;
using ravelo::testing::withTip;

namespace {

// The texts drawn over the cell's rectangle (the grid drawn as it is now).
std::vector<DrawnText> drawnIn(const Cell& c) {
    const QRectF r = c.rect().adjusted(1, 1, -1, -1);
    std::vector<DrawnText> out;
    for (const DrawnText& t : TextRecorder::of(c.viewport(), false))
        if (r.intersects(t.box.adjusted(1, 1, -1, -1))) out.push_back(t);
    return out;
}

// The tooltip the cell shows when the pointer rests on it (empty when none).
QString tipOf(const Cell& c) {
    QToolTip::hideText();
    const QPoint at = c.rect().center();
    QHelpEvent e(QEvent::ToolTip, at, c.viewport()->mapToGlobal(at));
    QApplication::sendEvent(c.viewport(), &e);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace

class TestCellEntry : public QObject, public ravelo::testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void init() { QVERIFY(startShown(QSize(1000, 700))); }
    void cleanup() {
        setSelectionStandIn({});
        stopProgram();
    }

    void figuresShowWholeOrAsHashes_data();
    void figuresShowWholeOrAsHashes();
    void editorShowsItsValueFromTheStart_data();
    void editorShowsItsValueFromTheStart();
    void typingReplacesAJustOpenedValue_data();
    void typingReplacesAJustOpenedValue();
    void dropDownCellPicksOrRefusesTypedKeys();
    void aDropDownCellTakesTheValueTypedHoweverSlowly_data();
    void aDropDownCellTakesTheValueTypedHoweverSlowly();
    void keysThatBeginNoEntryAreRefusedWhole_data();
    void keysThatBeginNoEntryAreRefusedWhole();
    void everyWayOfOpeningADropDownCellTakesTypedKeys_data();
    void everyWayOfOpeningADropDownCellTakesTypedKeys();
    void aPowerCountTakesThreeCharactersAsTheEditorHoldsThem();
    void refusalsAreToldWhereMadeAndAStoredOneNamesItsRow();
    void aCharacterTheFilesCannotStoreIsRefusedWhereTyped_data();
    void aCharacterTheFilesCannotStoreIsRefusedWhereTyped();
    void numberCellsRefuseWhatCannotMakeANumberWhereTyped_data();
    void numberCellsRefuseWhatCannotMakeANumberWhereTyped();
    void aMinusIsRefusedWhereNothingBelowZeroIsTaken_data();
    void aMinusIsRefusedWhereNothingBelowZeroIsTaken();
    void aValueBeyondItsBoundIsRefusedWhole_data();
    void aValueBeyondItsBoundIsRefusedWhole();
    void aRefusedFirstKeyChangesNothing_data();
    void aRefusedFirstKeyChangesNothing();
    void aMiddleButtonPasteIsJudgedAsCtrlVIs_data();
    void aMiddleButtonPasteIsJudgedAsCtrlVIs();
    void anEditEscapedOrRefusedLeavesThePageAsItWas_data();
    void anEditEscapedOrRefusedLeavesThePageAsItWas();
    void widestFiguresAtTheWindowsOwnSize();

  private:
    Cell reach(int step, const QString& name, int col, const QString& field, int row) {
        return ravelo::testing::reachCell(*program, step, name, col, field, row);
    }
    // The cell of column `col` (or of the field `field`) of the grid `name` of a project of the
    // office use or of housing, on step `step` (0: the materials page), on the first row whose
    // first column reads `key` (a floor, a code; its blanks aside), or on row 1 for no key; no
    // grid where no row reads it. The window is active.
    Cell reachFor(bool office, int step, const QString& name, int col, const QString& field,
                  const QString& key) {
        TMainForm& w = mainForm();
        Cell c;
        if (office && step == 2) {
            // The office use chosen on the use list (confirmed by the default answer Yes).
            auto* outline = w.findChild<OutlinePage*>();
            if (!outline) return c;
            outline->CmB_yoto->setFocus();
            QTest::keyClick(outline->CmB_yoto, Qt::Key_Down);
            QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
        }
        if (office && step > 0) {
            if (step > 2 && (!ravelo::testing::enterSteps12(w, QStringLiteral("Entry"), true) ||
                             !ravelo::testing::clickNextTo(w, step)))
                return c;
            c.grid = w.findChild<QWidget*>(name);
            if (!c.grid) return c;
            for (QWidget* p = c.grid->parentWidget(); p; p = p->parentWidget())
                if (auto* t = qobject_cast<QTabWidget*>(p))
                    ravelo::testing::clickTabHolding(t, c.grid);
            w.activateWindow();
            if (!QTest::qWaitForWindowActive(&w)) return Cell{};
            c.col = col;
            c.row = 1;
        } else {
            c = reach(step, name, col, field, 1);
            if (!c.grid) return c;
        }
        if (key.isEmpty()) return c;
        c.row = ravelo::testing::rowHolding(c, key);
        return c.row < 0 ? Cell{} : c;
    }
    // The cell that the current row of a test whose data are cellColumns names, reached.
    Cell fetchedCell() {
        QFETCH(bool, office);
        QFETCH(int, step);
        QFETCH(QString, grid);
        QFETCH(int, col);
        QFETCH(QString, field);
        QFETCH(QString, key);
        return reachFor(office, step, grid, col, field, key);
    }
    // The cell of column `col` of step ⑤'s grid `name` on the first row whose column `keyCol`
    // reads `key` (its blanks aside), or on row 1 for no key; no grid where no row reads it.
    Cell reachRowWith(const QString& name, int col, int keyCol, const QString& key) {
        Cell c = reach(5, name, col, QString(), 1);
        if (TMutiMOStringGrid* g = c.sg(); g && !key.isEmpty()) {
            c.row = -1;
            for (int r = 1; r < g->rowCount() && c.row < 0; ++r)
                if (QString::fromStdString(g->cell(keyCol, r)).trimmed() == key) c.row = r;
            if (c.row < 0) c.grid = nullptr;
        }
        return c;
    }
};

// ---- figures --------------------------------------------------------------------------------

void TestCellEntry::figuresShowWholeOrAsHashes_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("whole");  // the value written out
    // A labour factor near the largest the masters and catalogues take (99), with its four
    // decimals.
    const QString tiny = QStringLiteral("0.0001"), huge = QStringLiteral("98.9999");
    const QString hugeWhole = huge;
    // A price factor takes up to 9, with as many decimals as are typed: one below 1 with fifteen.
    const QString longFactor = QStringLiteral("0.987654321098765");
    for (const char* grid : {"MutiMOGrid81", "MutiMOGrid82"}) {
        QTest::addRow("%s: a tiny factor", grid) << grid << 6 << "" << tiny << tiny;
        QTest::addRow("%s: a long factor", grid) << grid << 6 << "" << longFactor << longFactor;
    }
    for (const char* grid : {"HVMutiDBGridZaiM", "HVMutiDBGrid43"}) {
        QTest::addRow("%s: a tiny 歩掛", grid) << grid << 0 << "lbu" << tiny << tiny;
        QTest::addRow("%s: a huge 歩掛", grid) << grid << 0 << "lbu" << huge << hugeWhole;
    }
    for (const char* grid : {"HVMutiDBGrid2", "HVMutiDBGrid1"}) {
        QTest::addRow("%s: a tiny 歩掛", grid) << grid << 0 << "bu" << tiny << tiny;
        QTest::addRow("%s: a huge 歩掛", grid) << grid << 0 << "bu" << huge << hugeWhole;
    }
    QTest::newRow("master: a wide 単価") << "HVMutiDBGridZaiM" << 0 << "ltan"
                                         << "9999998.9999"
                                         << "9,999,998.9999";
}

// What the cell draws is the whole value, inside the cell, or a run of "#" whose tooltip gives
// the whole value; never an exponent, never a part.
void TestCellEntry::figuresShowWholeOrAsHashes() {
    QFETCH(QString, grid);
    QFETCH(int, col);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, whole);
    const Cell c = reach(0, grid, col, field, 1);
    QVERIFY(c.grid);
    clickCell(c);
    type(typed);
    press(Qt::Key_Return);  // stored, one row down
    const std::vector<DrawnText> drawn = drawnIn(c);
    QCOMPARE(drawn.size(), std::size_t(1));
    const QString shown = drawn.front().text;
    const QRect room = c.rect();
    if (shown.count(QLatin1Char('#')) == shown.size()) {
        QCOMPARE(tipOf(c), whole);
        // The fill stands where the figure would, at the cell's right margin, and spans the cell
        // to its left margin short by less than one "#"; it runs into neither neighbour.
        const QRectF fill = drawn.front().box;
        const qreal hash = fill.width() / shown.size();
        const qreal leftGap = fill.left() - room.left();
        const qreal rightGap = room.left() + room.width() - fill.right();
        const QString where = QStringLiteral("fill %1..%2 in the cell %3..%4")
                                  .arg(fill.left())
                                  .arg(fill.right())
                                  .arg(room.left())
                                  .arg(room.left() + room.width());
        QVERIFY2(leftGap >= 1 && rightGap >= 1, qPrintable(where));
        QVERIFY2(rightGap <= 5, qPrintable(where));
        QVERIFY2(leftGap < rightGap + hash + 2, qPrintable(where));
    } else {
        QCOMPARE(shown, whole);
        QVERIFY2(room.contains(drawn.front().box.toAlignedRect().adjusted(1, 0, -1, 0)),
                 "drawn beyond the cell");
    }
    // A catalogue's detail panel shows the row's 歩掛 written out too.
    if (field == QLatin1String("bu")) {
        clickCell(c);
        auto* detail = c.grid->parentWidget()->findChild<QLineEdit*>(
            grid == QLatin1String("HVMutiDBGrid1") ? QStringLiteral("DBEditE5")
                                                   : QStringLiteral("DBEdit5"));
        QVERIFY(detail);
        QCOMPARE(detail->text(), whole);
    }
}

// ---- editors --------------------------------------------------------------------------------

void TestCellEntry::editorShowsItsValueFromTheStart_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("how");  // how the editor is opened again
    QTest::newRow("price factors, clicked") << "MutiMOGrid81" << 6 << ""
                                            << "click";
    QTest::newRow("price factors, F2") << "MutiMOGrid81" << 6 << ""
                                       << "F2";
    QTest::newRow("master 単価, double click") << "HVMutiDBGridZaiM" << 0 << "ltan"
                                               << "double click";
    QTest::newRow("master 単価, F2") << "HVMutiDBGridZaiM" << 0 << "ltan"
                                     << "F2";
}

// A value longer than its editor is shown from its first digit, the caret at the start.
void TestCellEntry::editorShowsItsValueFromTheStart() {
    QFETCH(QString, grid);
    QFETCH(int, col);
    QFETCH(QString, field);
    QFETCH(QString, how);
    const Cell c = reach(0, grid, col, field, 1);
    QVERIFY(c.grid);
    // Fifteen digits: a price factor takes up to 1, a list price up to 9,999,999, with decimals.
    const QString value = grid == QLatin1String("MutiMOGrid81") ? QStringLiteral("0.98765432101234")
                                                                : QStringLiteral("1234567.8901");
    clickCell(c);
    type(value);
    press(Qt::Key_Return);
    clickCell(c);
    if (how == QLatin1String("F2"))
        press(Qt::Key_F2);
    else if (how == QLatin1String("double click"))
        clickCell(c, true);
    QLineEdit* e = c.editor();
    QVERIFY(e);
    QCOMPARE(e->text(), value);
    const std::vector<DrawnText> drawn = TextRecorder::of(e);
    QVERIFY(!drawn.empty());
    QCOMPARE(drawn.front().text, value);
    QVERIFY2(drawn.front().box.left() >= 0, "the value's start is scrolled out of the editor");
    QCOMPARE(e->selectedText(), value);
}

void TestCellEntry::typingReplacesAJustOpenedValue_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    struct Grid {
        const char* name;
        int step;
        const char* grid;
        int col;
        const char* field;
        int row;
        const char* before;
        const char* typed;
        const char* after;
    };
    // Editors that stand in the current cell at all times (floors, price factors), that open on
    // demand (a step page's grid), and a data grid's.
    const Grid grids[] = {
        {"floor height", 2, "MutiMOGrid1", 1, "", 3, "3.85", "4", "4"},
        {"price factor", 0, "MutiMOGrid81", 6, "", 2, "0.65", "0.123", "0.123"},
        {"water heaters", 3, "MutiMOGrid36", 1, "", 1, "12", "4", "4"},
        {"master 歩掛", 0, "HVMutiDBGridZaiM", 0, "lbu", 1, "0.65", "71", "71"},
    };
    const char* const ways[] = {"click",        "F2",     "escape, click",
                                "double click", "typing", "F2, double click"};
    for (const Grid& g : grids)
        for (const char* how : ways)
            QTest::addRow("%s: %s", g.name, how) << g.step << g.grid << g.col << g.field << g.row
                                                 << g.before << how << g.typed << g.after;
}

void TestCellEntry::typingReplacesAJustOpenedValue() {
    QFETCH(int, step);
    QFETCH(QString, grid);
    QFETCH(int, col);
    QFETCH(QString, field);
    QFETCH(int, row);
    QFETCH(QString, before);
    QFETCH(QString, how);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    const Cell c = reach(step, grid, col, field, row);
    QVERIFY(c.grid);
    clickCell(c);
    type(before);
    press(Qt::Key_Return);  // stored; the current cell moves on
    clickCell(c);           // back: the cell is current (its editor open where it always is)
    if (how == QLatin1String("click")) {
        clickCell(c);
    } else if (how == QLatin1String("F2")) {
        press(Qt::Key_F2);
    } else if (how == QLatin1String("escape, click")) {
        if (!c.editor()) clickCell(c);
        type(QStringLiteral("9"));
        press(Qt::Key_Escape);
        QCOMPARE(c.value(), before);
        clickCell(c);
    } else if (how == QLatin1String("double click")) {
        clickCell(c, true);
    } else if (how == QLatin1String("F2, double click")) {
        press(Qt::Key_F2);
        QVERIFY(c.editor());
        clickCell(c, true);  // in the open editor, over the decimals
    }
    type(typed);
    press(Qt::Key_Return);
    QCOMPARE(c.value(), after);
}

// ---- drop-down cells ------------------------------------------------------------------------

// The cable size of a trunk feeder on step ⑤ is chosen from a list: typed digits pick the entry
// they begin (more digits typed narrow it), and keys that begin none are refused whole with a tip
// at the cell saying so, the cell keeping the value it held before them.
void TestCellEntry::dropDownCellPicksOrRefusesTypedKeys() {
    Cell c = reach(5, QStringLiteral("MutiMOGrid55"), 7, QString(), 1);
    QVERIFY(c.grid);
    TMutiMOStringGrid* g = c.sg();
    QCOMPARE(g->data().column(7).buttonStyle, ColumnButtonStyle::DropList);
    clickCell(c);
    const QString before = c.value();
    type(QStringLiteral("6"));
    QCOMPARE(c.value(), QStringLiteral("60"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("15"));  // going on with "6"
    QCOMPARE(c.value(), before);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("「615」で始まる項目は一覧にありません"));
    press(Qt::Key_Backspace);  // the keys erased: the next one starts a new value
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("15"));
    QCOMPARE(c.value(), QStringLiteral("150"));
    press(Qt::Key_Return);  // taken; the current cell moves on
    clickCell(c);
    // A first key, and the same key again where no entry begins with it twice: the next entry it
    // begins.
    type(QStringLiteral("1"));
    QCOMPARE(c.value(), QStringLiteral("14"));
    type(QStringLiteral("1"));
    QCOMPARE(c.value(), QStringLiteral("100"));
    type(QStringLiteral("7"));
    QCOMPARE(c.value(), QStringLiteral("150"));
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("「117」で始まる項目は一覧にありません"));
}

void TestCellEntry::aDropDownCellTakesTheValueTypedHoweverSlowly_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("load");  // the row named so, or row 1
    QTest::addColumn<QString>("keys");  // typed one by one, and the value they give
    QTest::newRow("電気容量 1.5 of the parking")
        << QStringLiteral("MutiMOGrid54") << 1 << QStringLiteral("機械駐車")
        << QStringLiteral("1.5");
    QTest::newRow("電気容量 2, then .2") << QStringLiteral("MutiMOGrid54") << 1
                                         << QStringLiteral("雑ﾎﾟﾝﾌﾟ 1") << QStringLiteral("2.2");
    QTest::newRow("線ｻｲｽﾞ 100 after 150")
        << QStringLiteral("MutiMOGrid55") << 7 << QString() << QStringLiteral("100");
}

// Keys typed one by one into a drop-down cell of step ⑤, each after a pause longer than a quick
// run of keys would leave, give the value typed: the keys go on with the ones before them as long
// as they begin an entry.
void TestCellEntry::aDropDownCellTakesTheValueTypedHoweverSlowly() {
    QFETCH(QString, grid);
    QFETCH(int, col);
    QFETCH(QString, load);
    QFETCH(QString, keys);
    const Cell c = reachRowWith(grid, col, 0, load);
    QVERIFY2(c.grid, qPrintable(load));
    clickCell(c);
    if (grid == QLatin1String("MutiMOGrid55")) {
        type(QStringLiteral("15"));
        QCOMPARE(c.value(), QStringLiteral("150"));
        press(Qt::Key_Return);  // taken; the current cell moves on
        clickCell(c);
        QTest::qWait(QApplication::keyboardInputInterval() + 200);
    }
    QVERIFY(c.value() != keys);
    for (const QChar key : keys)
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1(), {},
                        QApplication::keyboardInputInterval() + 200);
    QCOMPARE(c.value(), keys);
    QVERIFY2(!QToolTip::isVisible(), qPrintable(QToolTip::text()));
}

void TestCellEntry::keysThatBeginNoEntryAreRefusedWhole_data() {
    QTest::addColumn<QString>("keys");    // "\b" is Backspace
    QTest::addColumn<QString>("picked");  // empty: the value from before the keys
    QTest::addColumn<QString>("tip");     // the tip left shown, empty for none
    const QString none = QStringLiteral("「%1」で始まる項目は一覧にありません");
    QTest::newRow("45: the 4 refused, the 5 with it") << "45"
                                                      << "" << none.arg("45");
    QTest::newRow("37: 3.7, then refused whole") << "37"
                                                 << "" << none.arg("37");
    QTest::newRow("4, then 3.7: refused whole") << "43.7"
                                                << "" << none.arg("43.7");
    QTest::newRow("11: taken whole") << "11"
                                     << "11"
                                     << "";
    QTest::newRow("4 erased by Backspace, then 5") << "4\b5"
                                                   << "5.5"
                                                   << "";
}

// Keys typed into 電気容量 of step ⑤'s power list are taken whole or refused whole: keys that
// begin no entry leave the value from before them, with a tip naming all of them, and the keys
// after them start no other value, however slowly they come; Backspace erases them.
void TestCellEntry::keysThatBeginNoEntryAreRefusedWhole() {
    QFETCH(QString, keys);
    QFETCH(QString, picked);
    QFETCH(QString, tip);
    // The first row that takes the list (the pump rows above it take their pump's power alone).
    Cell c = reachRowWith(QStringLiteral("MutiMOGrid54"), 1, 0, QString());
    QVERIFY(c.grid);
    c.row = 2;
    clickCell(c);
    const QString before = c.value();
    QVERIFY(!before.isEmpty());
    for (const bool slowly : {false, true}) {
        QToolTip::hideText();
        for (const QChar key : keys)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1(), {},
                            slowly ? QApplication::keyboardInputInterval() + 200 : -1);
        QCOMPARE(c.value(), picked.isEmpty() ? before : picked);
        QTRY_COMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tip);
        press(Qt::Key_Escape);  // the cell as it was before the keys
        QCOMPARE(c.value(), before);
        if (!c.editor()) clickCell(c);
    }
}

void TestCellEntry::everyWayOfOpeningADropDownCellTakesTypedKeys_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("holding");  // the row is the first whose cell holds this, or row 1
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("picked");
    struct Cell5 {
        const char* name;
        const char* grid;
        int col;
        const char* holding;
        const char* key;
        const char* picked;
    };
    // The drop-down cells of step ⑤, each with a key that begins one entry of its list only.
    const Cell5 cells[] = {
        {"電気容量", "MutiMOGrid54", 1, "0.4", "5", "5.5"},
        {"住戸の電気容量", "MutiMOGrid51b", 6, "", "4", "40A"},
        {"深夜電力", "MutiMOGrid51b", 7, "", "4", "4.6"},
        {"主開閉器", "MutiMOGrid55", 6, "", "4", "400AF"},
        {"線ｻｲｽﾞ", "MutiMOGrid55", 7, "", "6", "60"},
    };
    const char* const ways[] = {"click", "click twice", "double click", "F2"};
    for (const Cell5& c : cells)
        for (const char* how : ways)
            QTest::addRow("%s: %s", c.name, how)
                << c.grid << c.col << c.holding << how << c.key << c.picked;
}

// However its editor was opened (a click, a click on the current cell, a double click, F2), a
// drop-down cell on step ⑤ takes a typed key as a pick of the entry it begins.
void TestCellEntry::everyWayOfOpeningADropDownCellTakesTypedKeys() {
    QFETCH(QString, grid);
    QFETCH(int, col);
    QFETCH(QString, holding);
    QFETCH(QString, how);
    QFETCH(QString, key);
    QFETCH(QString, picked);
    const Cell c = reachRowWith(grid, col, col, holding);
    QVERIFY2(c.grid, qPrintable(holding));
    QCOMPARE(c.sg()->data().column(col).buttonStyle, ColumnButtonStyle::DropList);
    QVERIFY(c.value() != picked);
    if (how == QLatin1String("click")) {
        clickCell(c);
    } else if (how == QLatin1String("click twice")) {
        clickCell(c);
        clickCell(c);
        QVERIFY(c.editor());
    } else if (how == QLatin1String("double click")) {
        clickCell(c, true);
        QVERIFY(c.editor());
    } else {
        clickCell(c);
        press(Qt::Key_F2);
        QVERIFY(c.editor());
    }
    type(key);
    QCOMPARE(c.value(), picked);
    QVERIFY2(!QToolTip::isVisible(), qPrintable(QToolTip::text()));
}

// A count of step ⑤'s power list takes three typed characters, counted in what its editor would
// hold: typed into an editor just opened on a three-digit count (the whole value selected), a
// digit replaces the count; a fourth digit, the caret at the end, is refused with a tip at the
// cell saying so, refused whole: the count from before the edit comes back. The row is the
// drainage pumps' of 0.4 kW, whose every three-digit count the page computes.
void TestCellEntry::aPowerCountTakesThreeCharactersAsTheEditorHoldsThem() {
    Cell c = reach(5, QStringLiteral("MutiMOGrid54"), G54_Su, QString(), 2);
    QVERIFY(c.grid);
    clickCell(c);
    type(QStringLiteral("123"));
    press(Qt::Key_Return);  // stored; the current cell moves on
    QCOMPARE(c.value(), QStringLiteral("123"));
    clickCell(c);
    clickCell(c);  // a click on the current cell opens its editor
    QLineEdit* e = c.editor();
    QVERIFY(e);
    QCOMPARE(e->selectedText(), QStringLiteral("123"));
    type(QStringLiteral("4"));
    QCOMPARE(c.value(), QStringLiteral("4"));
    QVERIFY2(!QToolTip::isVisible(), qPrintable(QToolTip::text()));
    type(QStringLiteral("56"));
    QCOMPARE(c.value(), QStringLiteral("456"));

    press(Qt::Key_End);
    type(QStringLiteral("7"));
    QCOMPARE(e->text(), QStringLiteral("123"));
    QCOMPARE(c.value(), QStringLiteral("123"));
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("桁数が多すぎます"));
    // The tip stands at the cell, just below the editor's text.
    QWidget* tip = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->inherits("QTipLabel") && t->isVisible()) tip = t;
    QVERIFY(tip);
    const QRect cell(e->mapToGlobal(QPoint(0, 0)), e->size());
    QVERIFY2(tip->geometry().top() > cell.top() && tip->geometry().top() < cell.bottom() + 24 &&
                 tip->geometry().left() >= cell.left() && tip->geometry().left() < cell.right(),
             qPrintable(QStringLiteral("tip at %1,%2, cell at %3,%4")
                            .arg(tip->x())
                            .arg(tip->y())
                            .arg(cell.x())
                            .arg(cell.y())));
    ravelo::test::saveShot(withTip(mainForm()), QStringLiteral("cell_entry_power_count.png"));
    press(Qt::Key_Return);
    QCOMPARE(c.value(), QStringLiteral("123"));
}

// ---- refusals -------------------------------------------------------------------------------

// A master cell that refuses what was pasted says which row it is (by the row's code), and quotes
// a long value cut, so the message fits its box.
void TestCellEntry::refusalsAreToldWhereMadeAndAStoredOneNamesItsRow() {
    Cell c = reach(0, QStringLiteral("HVMutiDBGridZaiM"), 0, QStringLiteral("lbu"), 1);
    QVERIFY(c.grid);
    const QString code = c.dg()->cellText(1, 0);
    QVERIFY(!code.isEmpty());
    const QString held = c.dg()->model()->index(c.row, c.col).data(Qt::EditRole).toString();
    clickCell(c);
    type(QStringLiteral("9"));  // the editor open
    // Pasted beyond what the cell holds: refused whole where it is pasted, the editor back to the
    // value from before the edit, the tip naming the bound (a material's labour factor takes 99
    // man-days a unit).
    QToolTip::hideText();
    QApplication::clipboard()->setText(QString(400, QLatin1Char('9')));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(c.editor());
    QCOMPARE(c.editor()->text(), held);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("値が大きすぎます (99 まで)"));
    press(Qt::Key_Return);
    QCOMPARE(rec.messages, std::vector<std::string>{});

    // A point alone gets past the keys (a number may begin so) and is refused when stored, the
    // message naming the row by its code.
    clickCell(c);
    type(QStringLiteral("."));
    press(Qt::Key_Return);
    QCOMPARE(rec.messages.size(), std::size_t(1));
    QCOMPARE(
        QString::fromStdString(rec.messages.back()),
        QStringLiteral("code %1 の歩掛の値を変換できません ('.' は数値ではありません)").arg(code));
}

void TestCellEntry::aCharacterTheFilesCannotStoreIsRefusedWhereTyped_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("name");  // a grid, or a line edit
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("field");
    // Text cells and fields of the project file (the price grids, step ①, the outlines of step
    // ⑥) and of the table files (a master, a catalogue's detail panel).
    QTest::newRow("price grid 81, 名 称 ・ 項 目") << 0 << "MutiMOGrid81" << 2 << "";
    QTest::newRow("price grid 82, 仕 様 ・  他") << 0 << "MutiMOGrid82" << 3 << "";
    QTest::newRow("mechanical master, 名  称") << 0 << "HVMutiDBGridZaiM" << 0 << "mei";
    QTest::newRow("electrical catalogue, Name") << 0 << "DBEditE1" << 0 << "";
    QTest::newRow("step ①, 物 件 名") << 1 << "Et_Bkn" << 0 << "";
    QTest::newRow("step ⑥, 給排水概要") << 6 << "MutiMOGridGai1" << 2 << "";
}

// A character without a CP932 form, which no project or table file can hold, is refused where it
// is typed, with a tip saying so; the characters around it, CP932's own extras among them, are
// taken, and what is stored holds none but those.
void TestCellEntry::aCharacterTheFilesCannotStoreIsRefusedWhereTyped() {
    QFETCH(int, step);
    QFETCH(QString, name);
    QFETCH(int, col);
    QFETCH(QString, field);
    auto typeText = [](const QString& text) {
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, text,
                            Qt::NoModifier);
    };
    QWidget* target = nullptr;
    if (step == 1) {
        target = mainForm().findChild<QLineEdit*>(name);
    } else {
        target = ravelo::testing::reachGrid(*program, step, name);
    }
    QVERIFY(target);
    auto* edit = qobject_cast<QLineEdit*>(target);
    Cell c;
    if (!edit) c = reach(step, name, col, field, 1);
    if (edit) {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
    } else {
        clickCell(c);
        if (!c.editor()) press(Qt::Key_F2);
        QVERIFY(c.editor());
        c.editor()->selectAll();
    }
    typeText(QStringLiteral("a"));
    typeText(QStringLiteral("鷗"));
    QVERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().contains(QStringLiteral("「鷗」")), qPrintable(QToolTip::text()));
    QVERIFY2(QToolTip::text().contains(QStringLiteral("保存できない")),
             qPrintable(QToolTip::text()));
    QCOMPARE(QApplication::focusWidget()
                 ? qobject_cast<QLineEdit*>(QApplication::focusWidget())->text()
                 : QString(),
             QStringLiteral("a"));
    ravelo::test::saveShot(
        withTip(mainForm()),
        QStringLiteral("cp932_%1.png").arg(QString::fromUtf8(QTest::currentDataTag())));
    // The same through the input method.
    QInputMethodEvent ime;
    ime.setCommitString(QStringLiteral("𠮷"));
    QApplication::sendEvent(QApplication::focusWidget(), &ime);
    QVERIFY2(QToolTip::text().contains(QStringLiteral("「𠮷」")), qPrintable(QToolTip::text()));
    typeText(QStringLiteral("髙①"));
    press(Qt::Key_Return);
    if (edit)
        QCOMPARE(edit->text(), QStringLiteral("a髙①"));
    else
        QCOMPARE(c.value(), QStringLiteral("a髙①"));
}

void TestCellEntry::numberCellsRefuseWhatCannotMakeANumberWhereTyped_data() {
    QTest::addColumn<QString>("name");  // a grid, or a line edit
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("whole");  // a field of whole numbers: a point is refused too
    // Every number the materials page edits: the masters' price group, list price and labour
    // factor, the catalogues' price and labour factor in their grids and detail panels, and the
    // price grids' unit price and factor.
    QTest::newRow("mechanical master, cd") << "HVMutiDBGridZaiM" << 0 << "cd" << true;
    QTest::newRow("mechanical master, 単価") << "HVMutiDBGridZaiM" << 0 << "ltan" << false;
    QTest::newRow("electrical master, 歩掛") << "HVMutiDBGrid43" << 0 << "lbu" << false;
    QTest::newRow("electrical master, cd") << "HVMutiDBGrid43" << 0 << "cd" << true;
    QTest::newRow("mechanical catalogue, 価 格") << "HVMutiDBGrid2" << 0 << "Kakaku" << false;
    QTest::newRow("electrical catalogue, 歩掛") << "HVMutiDBGrid1" << 0 << "bu" << false;
    QTest::newRow("mechanical catalogue detail, 価格") << "DBEdit4" << 0 << "" << false;
    QTest::newRow("electrical catalogue detail, 歩掛") << "DBEditE5" << 0 << "" << false;
    QTest::newRow("price grid 81, 単 価") << "MutiMOGrid81" << 5 << "" << true;
    QTest::newRow("price grid 82, 歩掛") << "MutiMOGrid82" << 6 << "" << false;
}

// A number cell of the materials page refuses, as it is typed, a key that cannot make a number,
// with a tip at the cell saying why: the cell shows the value it held before the edit again; the
// number typed is stored.
void TestCellEntry::numberCellsRefuseWhatCannotMakeANumberWhereTyped() {
    QFETCH(QString, name);
    QFETCH(int, col);
    QFETCH(QString, field);
    QFETCH(bool, whole);
    QWidget* target = ravelo::testing::reachGrid(*program, 0, name);
    QVERIFY(target);
    auto* edit = qobject_cast<QLineEdit*>(target);
    Cell c;
    if (edit) {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
    } else {
        c = reach(0, name, col, field, 1);
        clickCell(c);
        if (!c.editor()) press(Qt::Key_F2);
        QVERIFY(c.editor());
        c.editor()->selectAll();
    }
    auto shown = [] {
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return e ? e->text() : QStringLiteral("(no editor)");
    };
    // The value the cell held before the edit: a key refused after `typed` brings it back, whole
    // selected. `tip` is how the tip begins. A figure typed after the key goes on with it, until
    // Backspace (which erases the keys refused, and nothing more).
    const QString original = shown();
    auto refused = [&](const char* typed, const char* key, const char* tip) {
        type(QString::fromLatin1(typed));
        QCOMPARE(shown(), QString::fromLatin1(typed));
        QToolTip::hideText();
        type(QString::fromLatin1(key));
        QCOMPARE(shown(), original);
        QVERIFY2(QToolTip::isVisible(), key);
        QVERIFY2(QToolTip::text().startsWith(QString::fromUtf8(tip)), qPrintable(QToolTip::text()));
        type(QStringLiteral("5"));
        QCOMPARE(shown(), original);
        QVERIFY2(QToolTip::text().startsWith(QString::fromUtf8(tip)), qPrintable(QToolTip::text()));
        press(Qt::Key_Backspace);
        QCOMPARE(shown(), original);
    };
    // Each takes 0, within every column's limit.
    refused("0", "a", "数字以外は入力できません");
    if (QTest::currentTestFailed()) return;
    ravelo::test::saveShot(
        withTip(mainForm()),
        QStringLiteral("number_keys_%1.png").arg(QString::fromUtf8(QTest::currentDataTag())));
    refused("0", "e", "数字以外は入力できません");
    // None takes a value below 0: a minus is refused wherever it is typed, with the range.
    refused("0", "-", "マイナスは入力できません (0～");
    if (whole)
        refused("0", ".", "小数点は入力できません");
    else
        refused("0.5", ".", "小数点は一つしか入力できません");
    type(whole ? QStringLiteral("0") : QStringLiteral("0.5"));
    press(Qt::Key_Return);
    if (edit) {
        // The detail panel stores the field when it is left or posted.
        QCOMPARE(edit->text(), QStringLiteral("0.5"));
        QCOMPARE(rec.messages, std::vector<std::string>{});
    } else {
        QCOMPARE(c.value(), whole ? QStringLiteral("0") : QStringLiteral("0.5"));
        QCOMPARE(rec.messages, std::vector<std::string>{});
    }
}

// The columns that name a cell for reachFor: the project's use, the step (0: the materials page),
// the grid, its column (or field) and the row's floor or code.
static void cellColumns() {
    QTest::addColumn<bool>("office");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("key");
}

void TestCellEntry::aMinusIsRefusedWhereNothingBelowZeroIsTaken_data() {
    cellColumns();
    // The step pages' counts, loads and fixtures, a price grid's factor and labour unit price,
    // and a master's labour factor.
    QTest::newRow("④ 空調(専有部分) 1F 負荷 w/m2") << true << 4 << "MutiMOGrid44" << 3 << ""
                                                   << "1F";
    QTest::newRow("③ 洋風便器 女性") << true << 3 << "MutiMOGrid33" << 2 << ""
                                     << "1F";
    QTest::newRow("④ 居間 ｴｱｺﾝ 台数") << false << 4 << "MutiMOGrid41" << 6 << ""
                                      << "";
    QTest::newRow("⑤ 一般ｺﾝｾﾝﾄ") << false << 5 << "MutiMOGrid51b" << 2 << ""
                                 << "";
    QTest::newRow("【材料ﾃﾞｰﾀ】 512 歩掛[掛率]")
        << false << 0 << "MutiMOGrid81" << int(G82_bu) << ""
        << "512";
    QTest::newRow("【材料ﾃﾞｰﾀ】 660 単価") << false << 0 << "MutiMOGrid81" << int(G82_tan) << ""
                                           << "660";
    QTest::newRow("機械マスタ 歩掛") << false << 0 << "HVMutiDBGridZaiM" << 0 << "lbu"
                                     << "1201";
}

// A number cell of a value that takes nothing below 0 refuses a minus as it is typed, with a tip
// giving its range from 0, and keeps its value: none can be typed negative (-9,999 w/m2 on one
// floor took a whole section out of the office's breakdown).
void TestCellEntry::aMinusIsRefusedWhereNothingBelowZeroIsTaken() {
    const Cell c = fetchedCell();
    QVERIFY(c.grid);
    clickCell(c);
    const QString before = c.value();
    if (!c.editor()) press(Qt::Key_F2);
    QVERIFY(c.editor());
    for (const QString& keys : {QStringLiteral("-"), QStringLiteral("0-")}) {
        QToolTip::hideText();
        c.editor()->selectAll();
        type(keys);
        QVERIFY2(QToolTip::isVisible(), qPrintable(keys));
        QVERIFY2(QToolTip::text().startsWith(QStringLiteral("マイナスは入力できません (0～")),
                 qPrintable(QToolTip::text()));
        QVERIFY(c.editor() && !c.editor()->text().contains(QLatin1Char('-')));
    }
    press(Qt::Key_Escape);
    QCOMPARE(c.value(), before);
    QVERIFY(!c.value().startsWith(QLatin1Char('-')));
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

void TestCellEntry::aValueBeyondItsBoundIsRefusedWhole_data() {
    cellColumns();
    QTest::addColumn<QString>("keys");  // typed
    QTest::addColumn<QString>("tip");   // how the tip begins
    const QString large = QStringLiteral("値が大きすぎます (");
    // The price grid's labour unit price (9,999,999 yen) and price factor (9), a master's labour
    // factor (99 man-days a unit): their most, then a figure more. 単価 120000 stored 12,000,
    // 歩掛 1.2 stored 1, 1201 歩掛 999 stored 99.
    QTest::newRow("【材料ﾃﾞｰﾀ】 660 単価")
        << false << 0 << "MutiMOGrid81" << int(G82_tan) << ""
        << "660"
        << "99999990" << QStringLiteral("値が大きすぎます (9,999,999 まで)");
    QTest::newRow("【材料ﾃﾞｰﾀ】 512 歩掛[掛率]")
        << false << 0 << "MutiMOGrid81" << int(G82_bu) << ""
        << "512"
        << "9.2" << QStringLiteral("値が大きすぎます (9 まで)");
    QTest::newRow("機械マスタ 1201 歩掛") << false << 0 << "HVMutiDBGridZaiM" << 0 << "lbu"
                                          << "1201"
                                          << "999" << QStringLiteral("値が大きすぎます (99 まで)");
    // A step page's cells: 照度 99999 stored 999; the keys after the refused one go on with it.
    QTest::newRow("⑤ 照度 99999") << true << 5 << "MutiMOGrid52" << 4 << ""
                                  << "1F"
                                  << "99999" << large;
    QTest::newRow("④ 負荷 w/m2 123456") << true << 4 << "MutiMOGrid44" << 3 << ""
                                        << "1F"
                                        << "123456" << large;
    // A price keeps four decimals, as a quantity does: a fifth is refused, never rounded.
    const QString decimals = QStringLiteral("小数は 4 桁までしか入力できません");
    QTest::newRow("機械マスタ 1103 単価 100.12345")
        << false << 0 << "HVMutiDBGridZaiM" << 0 << "ltan"
        << "1103"
        << "100.12345" << decimals;
    QTest::newRow("電気マスタ 単価 0.00005") << false << 0 << "HVMutiDBGrid43" << 0 << "ltan"
                                             << ""
                                             << "0.00005" << decimals;
    QTest::newRow("機械設備 画像データ 価 格 100.12345")
        << false << 0 << "HVMutiDBGrid2" << 0 << "Kakaku"
        << ""
        << "100.12345" << decimals;
}

// A number typed beyond what its cell takes is refused whole: the cell keeps the value it had
// before the edit began (never the figures typed before the one too many), the tip naming the
// bound, and keys typed after it go on with it, refused too, until Backspace lets a new value be
// typed.
void TestCellEntry::aValueBeyondItsBoundIsRefusedWhole() {
    QFETCH(QString, key);
    QFETCH(QString, keys);
    QFETCH(QString, tip);
    const Cell c = fetchedCell();
    QVERIFY(c.grid);
    clickCell(c);
    const QString before = c.value();
    QToolTip::hideText();
    type(keys);
    QVERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().startsWith(tip), qPrintable(QToolTip::text()));
    QCOMPARE(c.editor() ? c.editor()->text().remove(QLatin1Char(',')) : QString(),
             QString(before).remove(QLatin1Char(',')));
    type(QStringLiteral("7"));  // goes on with the refused value
    QCOMPARE(c.editor() ? c.editor()->text().remove(QLatin1Char(',')) : QString(),
             QString(before).remove(QLatin1Char(',')));
    press(Qt::Key_Return);
    QCOMPARE(c.value(), before);
    QCOMPARE(rec.messages, std::vector<std::string>{});
    // Backspace ends the refusal: a new value is typed and taken.
    clickCell(c);
    if (!c.editor()) press(Qt::Key_F2);
    type(keys);
    press(Qt::Key_Backspace);
    if (c.editor()) c.editor()->selectAll();
    type(QStringLiteral("0"));
    press(Qt::Key_Return);
    QCOMPARE(c.value(), QStringLiteral("0"));
}

// What the window shows that typing into a cell can change: every grid's cells, every number
// field and every list's choice.
static QStringList shownValues(QWidget& w) {
    QStringList s;
    for (const TMutiMOStringGrid* g : w.findChildren<TMutiMOStringGrid*>())
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->colCount(); ++c)
                s << QStringLiteral("%1[%2,%3] %4")
                         .arg(g->objectName())
                         .arg(c)
                         .arg(r)
                         .arg(QString::fromStdString(g->cell(c, r)));
    for (const TSaNumEdit* e : w.findChildren<TSaNumEdit*>())
        s << e->objectName() + QStringLiteral(" ") + e->Text();
    for (const QComboBox* b : w.findChildren<QComboBox*>())
        s << b->objectName() + QStringLiteral(" ") + b->currentText();
    return s;
}

// The lines of `now` that differ from `before` (of as many lines), for a message.
static QString differences(const QStringList& before, const QStringList& now) {
    if (before.size() != now.size())
        return QStringLiteral("%1 values, then %2").arg(before.size()).arg(now.size());
    QStringList d;
    for (int i = 0; i < before.size() && d.size() < 6; ++i)
        if (before[i] != now[i]) d << before[i] + QStringLiteral(" -> ") + now[i];
    return d.join(QStringLiteral("; "));
}

void TestCellEntry::aRefusedFirstKeyChangesNothing_data() {
    cellColumns();
    QTest::addColumn<QString>("keys");  // typed into the cell selected, a minus first
    // Each cell selected but not open (or, where the grid always shows its editor, with its whole
    // value selected) and typed into with a minus, which it refuses. The figures after the minus
    // went in before the value (16 persons 「-3」 made 316, and the page computed the water of 316
    // persons) or replaced it (2,050 yen 「-5」 made 5).
    QTest::newRow("③ 給水 対象人員") << false << 3 << "MutiMOGrid34" << G34_Persons << ""
                                     << ""
                                     << "-3";
    QTest::newRow("② 2F 面積計1") << false << 2 << "MutiMOGrid1" << 4 << ""
                                  << "2F"
                                  << "-5";
    QTest::newRow("② 1F 機械室") << true << 2 << "MutiMOGrid2" << 13 << ""
                                 << "1F"
                                 << "-5";
    QTest::newRow("③ 消防 屋内消火栓専用") << false << 3 << "MutiMOGridBou" << 1 << ""
                                           << ""
                                           << "-2";
    QTest::newRow("④ 台数") << false << 4 << "MutiMOGrid41" << 6 << ""
                            << ""
                            << "-3";
    QTest::newRow("④ 2F 負荷") << true << 4 << "MutiMOGrid44" << 3 << ""
                               << "2F"
                               << "-1";
    QTest::newRow("【材料ﾃﾞｰﾀ】 512 歩掛") << false << 0 << "MutiMOGrid81" << int(G82_bu) << ""
                                           << "512"
                                           << "-0.1";
    QTest::newRow("【材料ﾃﾞｰﾀ】 670 単価") << false << 0 << "MutiMOGrid81" << int(G82_tan) << ""
                                           << "670"
                                           << "-1";
    QTest::newRow("機械マスタ 1103 単価") << false << 0 << "HVMutiDBGridZaiM" << 0 << "ltan"
                                          << "1103"
                                          << "-5";
}

// Typing into a selected cell replaces its value by an edit that starts with the key: a refused
// first key leaves the cell, and everything the page computes from it, as before the edit, and
// the keys typed after it go on with it until Backspace (or Enter, Escape, a move, a click).
void TestCellEntry::aRefusedFirstKeyChangesNothing() {
    QFETCH(QString, keys);
    const Cell c = fetchedCell();
    QVERIFY(c.grid);
    clickCell(c);
    const bool always = c.sg() && (c.sg()->options() & goAlwaysShowEditor);
    if (c.editor() && !always) press(Qt::Key_Escape);  // selected, not open
    QVERIFY(always ? c.editor() != nullptr : c.editor() == nullptr);
    const QString before = c.value();
    QVERIFY2(!before.isEmpty(), "a cell holding a value");
    const QStringList shown = shownValues(mainForm());
    QToolTip::hideText();
    type(keys);
    QVERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().startsWith(QStringLiteral("マイナスは入力できません (0～")),
             qPrintable(QToolTip::text()));
    QVERIFY(c.editor());
    QCOMPARE(c.editor()->text().remove(QLatin1Char(',')), QString(before).remove(QLatin1Char(',')));
    QCOMPARE(c.value(), before);
    QVERIFY2(shownValues(mainForm()) == shown,
             qPrintable(differences(shown, shownValues(mainForm()))));
    press(Qt::Key_Return);
    QCOMPARE(c.value(), before);
    QVERIFY2(shownValues(mainForm()) == shown,
             qPrintable(differences(shown, shownValues(mainForm()))));
    // Backspace ends the keys refused: the value typed after it replaces the one selected.
    clickCell(c);
    if (c.editor() && !always) press(Qt::Key_Escape);
    type(keys);
    press(Qt::Key_Backspace);
    type(QStringLiteral("7"));
    press(Qt::Key_Return);
    QCOMPARE(c.value(), QStringLiteral("7"));
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

void TestCellEntry::anEditEscapedOrRefusedLeavesThePageAsItWas_data() {
    cellColumns();
    // Cells whose page computes other figures from them, from figures the automatic setting
    // proposed: computed again from the value given back, they were not those figures
    // (the power list's units gave another power load and transformer line-up than the setting's,
    // the heaters another gas rate, the detectors another panel, an illuminance its lumen count).
    QTest::addColumn<QString>("beyond");  // figures typed until one too many
    // The pump's units take three figures: 999 of it pass 2,000 kW.
    QTest::newRow("⑤ 動力 機器数") << false << 5 << "MutiMOGrid54" << int(G54_Su) << ""
                                   << ""
                                   << "999";
    QTest::newRow("③ 給湯器 台数") << true << 3 << "MutiMOGrid36" << 1 << ""
                                   << ""
                                   << "7777777777";
    QTest::newRow("⑤ 火災報知 感知器") << true << 5 << "MutiMOGridKaho" << 1 << ""
                                       << ""
                                       << "7777777777";
    QTest::newRow("⑤ 照度") << true << 5 << "MutiMOGrid52" << 4 << ""
                            << ""
                            << "7777777777";
}

// A value typed into a cell whose page computes other figures from it, then escaped or refused
// whole, leaves the page as it was before the edit: the cell goes back, and no figure is computed
// from the keys of the edit.
void TestCellEntry::anEditEscapedOrRefusedLeavesThePageAsItWas() {
    const Cell c = fetchedCell();
    QVERIFY(c.grid);
    auto selected = [&] {
        clickCell(c);
        if (c.editor()) press(Qt::Key_Escape);
        QVERIFY(!c.editor());
    };
    selected();
    const QStringList shown = shownValues(mainForm());
    type(QStringLiteral("7"));
    QVERIFY2(shownValues(mainForm()) != shown, "the key typed is shown");
    press(Qt::Key_Escape);
    QVERIFY2(shownValues(mainForm()) == shown,
             qPrintable(differences(shown, shownValues(mainForm()))));
    // Figures typed one after another, then one too many: refused whole.
    QFETCH(QString, beyond);
    selected();
    QToolTip::hideText();
    type(beyond);
    QVERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().startsWith(QStringLiteral("値が大きすぎます")),
             qPrintable(QToolTip::text()));
    QVERIFY2(shownValues(mainForm()) == shown,
             qPrintable(differences(shown, shownValues(mainForm()))));
    press(Qt::Key_Return);
    QVERIFY2(shownValues(mainForm()) == shown,
             qPrintable(differences(shown, shownValues(mainForm()))));
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

void TestCellEntry::aMiddleButtonPasteIsJudgedAsCtrlVIs_data() {
    cellColumns();
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("stored");  // none: refused, with the tip Ctrl+V gets
    // 30,999 m2 on a floor passes what keeps the floor table within the largest building, 30,999
    // m2 (the other floors hold some): the cell takes less than its column's 30,999.
    QTest::newRow("② 2F 面積計1, 30999") << false << 2 << "MutiMOGrid1" << 4 << ""
                                         << "2F"
                                         << "30999"
                                         << "";
    // Taken in place of the value selected, never put into it.
    QTest::newRow("② 2F 面積計1, 7") << false << 2 << "MutiMOGrid1" << 4 << ""
                                     << "2F"
                                     << "7"
                                     << "7";
    QTest::newRow("機械マスタ 1201 歩掛, 7") << false << 0 << "HVMutiDBGridZaiM" << 0 << "lbu"
                                             << "1201"
                                             << "7"
                                             << "7";
}

// A middle-button paste (the system's selection) into a number cell's editor goes where Ctrl+V
// puts a paste, in place of the value selected, and is judged as Ctrl+V's: refused with the same
// tip, naming the bound that applies to the cell, or taken.
void TestCellEntry::aMiddleButtonPasteIsJudgedAsCtrlVIs() {
    QFETCH(QString, pasted);
    QFETCH(QString, stored);
    const Cell c = fetchedCell();
    QVERIFY(c.grid);
    const QString before = c.value();
    auto openWhole = [&] {
        clickCell(c);
        if (!c.editor()) press(Qt::Key_F2);
        QVERIFY(c.editor());
        QCOMPARE(c.editor()->selectedText().remove(QLatin1Char(',')),
                 QString(before).remove(QLatin1Char(',')));
    };
    QString ctrlVTip;
    if (stored.isEmpty()) {
        openWhole();
        QToolTip::hideText();
        QApplication::clipboard()->setText(pasted);
        press(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(QToolTip::isVisible());
        ctrlVTip = QToolTip::text();
        press(Qt::Key_Escape);
        QCOMPARE(c.value(), before);
    }
    openWhole();
    setSelectionStandIn([pasted] { return std::optional<QString>(pasted); });
    QToolTip::hideText();
    QLineEdit* e = c.editor();
    QWindow* win = e->window()->windowHandle();
    QTest::mouseClick(win, Qt::MiddleButton, {},
                      win->mapFromGlobal(e->mapToGlobal(e->rect().center())));
    if (stored.isEmpty()) {
        QVERIFY2(ctrlVTip.contains(QStringLiteral("この欄は")), qPrintable(ctrlVTip));
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), ctrlVTip);
        QVERIFY(c.editor());
        QCOMPARE(c.editor()->text().remove(QLatin1Char(',')),
                 QString(before).remove(QLatin1Char(',')));
    }
    press(Qt::Key_Return);
    QCOMPARE(c.value(), stored.isEmpty() ? before : stored);
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

// Empty when the cell shows its value whole, inside the cell and written out (never with an
// exponent), or as "#" with the whole value in its tooltip; else what it shows instead.
static QString notShownWhole(const Cell& c) {
    const std::vector<DrawnText> drawn = drawnIn(c);
    if (drawn.size() != 1) return QStringLiteral("%1 texts drawn").arg(drawn.size());
    const QString shown = drawn.front().text;
    const QString where = QStringLiteral("row %1 column %2: ").arg(c.row).arg(c.col);
    if (!shown.isEmpty() && shown.count(QLatin1Char('#')) == shown.size()) {
        const QString tip = tipOf(c);
        if (tip.isEmpty() || tip.contains(QLatin1Char('#')) || tip.contains(QLatin1Char('e')))
            return where + QStringLiteral("# with the tooltip \"%1\"").arg(tip);
        return {};
    }
    if (shown.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return where + shown + QStringLiteral(" (an exponent)");
    if (!c.rect().contains(drawn.front().box.toAlignedRect().adjusted(1, 0, -1, 0)))
        return where + shown + QStringLiteral(" drawn beyond the cell");
    QString digits = shown, value = c.value();
    digits.remove(QLatin1Char(','));
    value.remove(QLatin1Char(','));
    if (!value.contains(QLatin1Char('e')) && digits != value)
        return where + shown + QStringLiteral(" for ") + c.value();
    return {};
}

// The price-factor grid and the master and catalogue grids with their widest values, the window at
// its own size: every figure typed is shown whole or as "#" with its value in the tooltip; an
// editor opened on a long value shows its start; a refused key is told at its cell. The window is
// saved at each of these for a look by eye when RAVELO_SHOTS names a folder.
void TestCellEntry::widestFiguresAtTheWindowsOwnSize() {
    QVERIFY(startShown(QSize(798, 578)));
    TMainForm& w = program->mainForm();
    // Types each of `values` into a row from `c` down: the values the cells did not take (a cell
    // holds the number typed, which a factor's cell may write with an exponent).
    auto fill = [](const Cell& c, const QStringList& values) {
        auto number = [](QString text) {
            bool ok = false;
            const double v = QLocale::c().toDouble(text.remove(QLatin1Char(',')), &ok);
            return ok ? std::optional<double>(v) : std::nullopt;
        };
        QStringList refused;
        Cell at = c;
        for (const QString& v : values) {
            clickCell(at);
            type(v);
            press(Qt::Key_Return);
            if (!number(at.value()) || number(at.value()) != number(v))
                refused << v + QStringLiteral(" -> ") + at.value();
            ++at.row;
        }
        return refused.join(QStringLiteral("; "));
    };
    auto shownWhole = [](const Cell& c, int rows) {
        QStringList wrong;
        Cell at = c;
        for (int i = 0; i < rows; ++i, ++at.row)
            if (const QString m = notShownWhole(at); !m.isEmpty()) wrong << m;
        return wrong.join(QStringLiteral("; "));
    };
    // The widest figures the cells take (a price factor up to 9 with fifteen figures, a price of
    // 9,999,999 yen, a labour factor up to 99 with four decimals), each taken as typed.
    const QStringList priceFactors = {"0.00001234", "8.98765432109876", "0.65", "9", "0.5"};
    const QStringList factors = {"0.0001", "98.9999", "0.65", "1.5", "99"};
    const Cell factor = reach(0, QStringLiteral("MutiMOGrid81"), 6, QString(), 1);
    const Cell price = reach(0, QStringLiteral("MutiMOGrid81"), 5, QString(), 1);
    QCOMPARE(fill(factor, priceFactors), QString());
    QCOMPARE(fill(price, {"9999999", "8888888", "1500"}), QString());
    clickCell(reach(0, QStringLiteral("MutiMOGrid81"), 6, QString(), 7));
    ravelo::test::saveShot(w.grab(), QStringLiteral("cell_entry_prices.png"));
    QCOMPARE(shownWhole(factor, 5), QString());
    QCOMPARE(shownWhole(price, 3), QString());

    const Cell masterFactor =
        reach(0, QStringLiteral("HVMutiDBGridZaiM"), 0, QStringLiteral("lbu"), 1);
    QCOMPARE(fill(masterFactor, factors), QString());
    const Cell masterPrice =
        reach(0, QStringLiteral("HVMutiDBGridZaiM"), 0, QStringLiteral("ltan"), 1);
    QCOMPARE(fill(masterPrice, {"9999998.9999", "1234567", "0.5"}), QString());
    ravelo::test::saveShot(w.grab(), QStringLiteral("cell_entry_master.png"));
    QCOMPARE(shownWhole(masterFactor, 5), QString());
    QCOMPARE(shownWhole(masterPrice, 3), QString());

    const Cell catFactor = reach(0, QStringLiteral("HVMutiDBGrid2"), 0, QStringLiteral("bu"), 1);
    QCOMPARE(fill(catFactor, factors), QString());
    const Cell catPrice = reach(0, QStringLiteral("HVMutiDBGrid2"), 0, QStringLiteral("Kakaku"), 1);
    QCOMPARE(fill(catPrice, {"9999998.9999", "1234567"}), QString());
    ravelo::test::saveShot(w.grab(), QStringLiteral("cell_entry_catalogue.png"));
    QCOMPARE(shownWhole(catFactor, 5), QString());
    QCOMPARE(shownWhole(catPrice, 2), QString());

    // An editor open on a long value shows it from its first digit.
    Cell c = reach(0, QStringLiteral("MutiMOGrid81"), 6, QString(), 2);
    clickCell(c);
    QLineEdit* e = c.editor();
    QVERIFY(e);
    QCOMPARE(e->text(), c.value());
    const std::vector<DrawnText> inEditor = TextRecorder::of(e);
    QVERIFY(!inEditor.empty());
    QCOMPARE(inEditor.front().text, c.value());
    QVERIFY(inEditor.front().box.left() >= 0);
    ravelo::test::saveShot(w.grab(), QStringLiteral("cell_entry_editor.png"));

    // A point typed into a unit price, which takes whole yen, is refused at the cell.
    c = reach(0, QStringLiteral("MutiMOGrid81"), 5, QString(), 3);
    clickCell(c);
    const QString unitPrice = c.value();
    QVERIFY(unitPrice != QLatin1String("15"));
    type(QStringLiteral("15."));
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("小数点は入力できません"));
    QCOMPARE(c.editor() ? c.editor()->text() : c.value(), unitPrice);
    ravelo::test::saveShot(withTip(w), QStringLiteral("cell_entry_refused_point.png"));

    // A drop-down cell refusing a key that begins none of its entries.
    QVERIFY(startShown(QSize(798, 578)));
    c = reach(5, QStringLiteral("MutiMOGrid55"), 7, QString(), 1);
    clickCell(c);
    const QString before = c.value();
    type(QStringLiteral("7"));
    QCOMPARE(c.value(), before);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("「7」で始まる項目は一覧にありません"));
    ravelo::test::saveShot(withTip(program->mainForm()),
                           QStringLiteral("cell_entry_refused_entry.png"));
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestCellEntry t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_cell_entry.moc"
