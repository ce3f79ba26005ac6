// The string grid driven with real key and mouse events: what a cell accepts, the order in which
// the program hears of edits and moves, the editor's buttons and the calendar.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>
#include <QtTest>

#include "gui/controls/calendar_popup.h"
#include "gui/controls/inplace_edit.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/number_keys.h"
#include "support/context_menu.h"
#include "support/text_recorder.h"

using namespace ravelo;

namespace {

// Columns: 0 fixed labels, 1 integer, 2 float, 3 string, 4 check, 5 drop list, 6 spin (1..10),
// 7 ellipsis, 8 list, 9 calendar.
struct Fixture {
    QStringList log;  // outlives the window, whose closing may still report
    QWidget window;
    TMutiMOStringGrid* grid;

    Fixture() {
        window.resize(760, 260);
        grid = new TMutiMOStringGrid(&window);
        grid->setGeometry(0, 0, 760, 260);
        GridData& d = grid->data();
        d.setColCount(10);
        d.setRowCount(6);
        d.column(1).dataType = InputDataType::Integer;
        d.column(1).setCaption("台数");
        d.column(2).dataType = InputDataType::Float;
        d.column(2).setCaption("面積;(㎡)");
        d.column(3).setCaption("名称");
        d.column(4).setButtonStyle(ColumnButtonStyle::CheckBox);
        d.column(5).setButtonStyle(ColumnButtonStyle::DropList);
        d.column(5).listStrings = {"20A", "30A", "40A"};
        d.column(6).setButtonStyle(ColumnButtonStyle::Spin);
        d.column(6).spin = {1, 10, 1};
        d.column(6).canEdit = false;
        d.column(7).setButtonStyle(ColumnButtonStyle::Ellipsis);
        d.column(8).setButtonStyle(ColumnButtonStyle::List);
        d.column(8).listStrings = {"a", "b"};
        d.column(9).setButtonStyle(ColumnButtonStyle::Calendar);
        grid->onSelectCell = [this](int c, int r, bool&) {
            log << QStringLiteral("select %1,%2 from %3,%4")
                       .arg(c)
                       .arg(r)
                       .arg(grid->col())
                       .arg(grid->row());
        };
        grid->onSetEditText = [this](int c, int r, const std::string& v) {
            log << QStringLiteral("set %1,%2=%3").arg(c).arg(r).arg(QString::fromStdString(v));
        };
        grid->onGetEditText = [this](int c, int r, std::string&) {
            log << QStringLiteral("get %1,%2").arg(c).arg(r);
        };
        grid->onCheckCellClick = [this](int c, int r, bool check) {
            log << QStringLiteral("check %1,%2=%3").arg(c).arg(r).arg(check);
        };
        grid->onListBoxClick = [this](int c, int r, const std::string& s) {
            log << QStringLiteral("list %1,%2=%3").arg(c).arg(r).arg(QString::fromStdString(s));
        };
        grid->onMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            log << QStringLiteral("mouse");
        };
        window.show();
        window.activateWindow();
        grid->setFocus();
        // Keys go where the focus is: the grid, in the active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY(grid->hasFocus());
    }

    QWidget* focus() const { return QApplication::focusWidget(); }
    void type(const QString& keys) {
        for (QChar ch : keys) QTest::keyClick(focus(), ch.toLatin1());
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(focus(), k, m);
    }
    void go(int c, int r) { QVERIFY(grid->moveTo(c, r)); }
    QString cell(int c, int r) const { return QString::fromStdString(grid->cell(c, r)); }
    TInplaceEdit3D* editor() const { return grid->inplaceEditor(); }
    void press(int c, int r) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(c, r).center());
    }
};

// The grid with its default cell drawing open to the test.
class DrawingGrid : public TMutiMOStringGrid {
  public:
    using TMutiMOStringGrid::drawCellDefault;
};

}  // namespace

class StringGridTest : public QObject {
    Q_OBJECT
  private slots:
    void typingIntoAnIntegerCellRefusesWhatDoesNotParse();
    void typedTextsAreStoredNormalised_data();
    void typedTextsAreStoredNormalised();
    void aRefusedKeyIsToldAtTheCell_data();
    void aRefusedKeyIsToldAtTheCell();
    void clearingAnIntegerCellStoresZeroWhileTheEditorShowsEmpty();
    void keyPressHandlerCanRefuseCharacters();
    void selectCellRunsBeforeTheMoveAndCanRefuseIt();
    void tabEnterAndArrowsMoveAndToggleTheEditor();
    void anEditorOpensWithItsWholeValueSelected_data();
    void anEditorOpensWithItsWholeValueSelected();
    void alwaysShownEditorFollowsTheCurrentCell();
    void escapeRestoresTheCellItHeldBeforeTheEdit_data();
    void escapeRestoresTheCellItHeldBeforeTheEdit();
    void escapeLeavesAnEndedEditAlone();
    void checkCellTogglesOnPressWithoutMovingOrEditing();
    void checkCellEditorTogglesOncePerRelease();
    void dropListPutsTheChosenItemIntoTheCell();
    void typedKeysPickADropListEntry();
    void dropListClosedWithoutChoiceKeepsTheText();
    void dropListOpensOnTheValueTheCellShows();
    void ctrlYRedoesInTheCellEditor();
    void undoAndRedoKeysTheGridTakesLeaveTheEditorAlone_data();
    void undoAndRedoKeysTheGridTakesLeaveTheEditorAlone();
    void aNumberCellJudgesAnEditBeforeItsTextChanges_data();
    void aNumberCellJudgesAnEditBeforeItsTextChanges();
    void listOpensWiderThanTheColumnAndAboveNearTheScreenBottom();
    void spinButtonsStepWithinTheirBounds();
    void ellipsisHandsTheCellToTheHandler();
    void calendarCellTakesTheClickedDay();
    void calendarMonthLayout();
    void fixedCellsDrawTitlesAndRowNumbers_data();
    void fixedCellsDrawTitlesAndRowNumbers();
    void twoLineTitleStaysInsideItsCell();
    void stripesAndColumnColours();
    void drawCellHandlerPaintsOverTheDefaultDrawing();
    void ownAndExternalData();
    void gridWithoutFixedColumnShowsItsFirstColumn();
    void screenshot();
};

// A key that cannot make the number refuses the edit whole: the cell gets back the value it had
// before the edit, and the editor shows it, whole selected.
void StringGridTest::typingIntoAnIntegerCellRefusesWhatDoesNotParse() {
    Fixture f;
    f.grid->setCell(1, 1, "8");
    f.go(1, 1);
    f.log.clear();
    f.type("12a");
    QCOMPARE(f.cell(1, 1), QString("8"));
    QVERIFY(f.editor() && f.editor()->isVisible());
    QCOMPARE(f.editor()->text(), QString("8"));
    QCOMPARE(f.editor()->selectedText(), QString("8"));
    // Every accepted keystroke reaches the program, and so does the value given back; "a" does
    // not.
    QCOMPARE(f.log, QStringList({"get 1,1", "set 1,1=1", "set 1,1=12", "set 1,1=8", "get 1,1"}));
}

void StringGridTest::typedTextsAreStoredNormalised_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("leading zeros") << 1 << "007"
                                   << "7"
                                   << "007";
    QTest::newRow("minus alone") << 1 << "-"
                                 << "-0"
                                 << "-";
    QTest::newRow("negative") << 1 << "-5"
                              << "-5"
                              << "-5";
    QTest::newRow("float trailing zero") << 2 << "1.250"
                                         << "1.25"
                                         << "1.250";
    QTest::newRow("float trailing point") << 2 << "2."
                                          << "2"
                                          << "2.";
    QTest::newRow("string as typed") << 3 << "12a&"
                                     << "12a&"
                                     << "12a&";
}

void StringGridTest::typedTextsAreStoredNormalised() {
    QFETCH(int, col);
    QFETCH(QString, keys);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    Fixture f;
    f.go(col, 2);
    f.log.clear();
    f.type(keys);
    QCOMPARE(f.cell(col, 2), stored);
    QCOMPARE(f.editor()->text(), shown);
    QCOMPARE(f.log.last(), QStringLiteral("set %1,2=%2").arg(col).arg(stored));
}

// A key a number cell does not take, or a whole number beyond what the column's type holds, is
// refused whole: the cell keeps the value it had before the edit, and a tip at the cell says why. A
// figure typed after the key refused goes on with it.
void StringGridTest::aRefusedKeyIsToldAtTheCell_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("tip");
    QTest::newRow("a point in a whole number") << 1 << "15."
                                               << "8"
                                               << "小数点は入力できません";
    QTest::newRow("a second point") << 2 << "1.5."
                                    << "8"
                                    << "小数点は一つしか入力できません";
    QTest::newRow("a letter") << 1 << "1x"
                              << "8"
                              << "数字以外は入力できません";
    QTest::newRow("a letter in a decimal") << 2 << "1.5x"
                                           << "8"
                                           << "数字以外は入力できません";
    QTest::newRow("beyond a whole number") << 1 << "9999999999"
                                           << "8"
                                           << "値が大きすぎます (2,147,483,647 まで)";
    QTest::newRow("a plus alone") << 1 << "+"
                                  << "8"
                                  << "数字以外は入力できません";
}

void StringGridTest::aRefusedKeyIsToldAtTheCell() {
    QFETCH(int, col);
    QFETCH(QString, keys);
    QFETCH(QString, stored);
    QFETCH(QString, tip);
    Fixture f;
    f.grid->setCell(col, 2, "8");
    f.go(col, 2);
    QToolTip::hideText();
    f.type(keys.left(keys.size() - 1));
    QVERIFY(!QToolTip::isVisible());
    f.type(keys.right(1));
    QCOMPARE(f.cell(col, 2), stored);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    f.type(QStringLiteral("5"));
    QCOMPARE(f.cell(col, 2), stored);
    QCOMPARE(QToolTip::text(), tip);
}

void StringGridTest::clearingAnIntegerCellStoresZeroWhileTheEditorShowsEmpty() {
    Fixture f;
    f.grid->setCell(1, 1, "35");
    f.go(1, 1);
    f.key(Qt::Key_F2);  // opens with the whole value selected
    QVERIFY(f.editor()->isVisible());
    QCOMPARE(f.editor()->text(), QString("35"));
    QCOMPARE(f.editor()->selectedText(), QString("35"));
    f.key(Qt::Key_F2);  // the caret to the end, for a change in place
    QVERIFY(!f.editor()->hasSelectedText());
    f.key(Qt::Key_Backspace);
    QCOMPARE(f.cell(1, 1), QString("3"));
    f.key(Qt::Key_Backspace);
    QCOMPARE(f.cell(1, 1), QString("0"));
    QCOMPARE(f.editor()->text(), QString(""));
    // Merely opening and leaving a cell writes nothing.
    f.log.clear();
    f.grid->setCell(1, 2, "");
    f.go(1, 2);
    f.key(Qt::Key_F2);
    f.key(Qt::Key_Down);
    QCOMPARE(f.cell(1, 2), QString(""));
    QVERIFY(!f.log.join(' ').contains("set"));
}

void StringGridTest::keyPressHandlerCanRefuseCharacters() {
    Fixture f;
    // Only digits, Backspace and one "." get through (as the floor table does).
    f.grid->onKeyPress = [&](char32_t& ch) {
        if (ch == 13 || ch == 8 || (ch >= '0' && ch <= '9')) return;
        if (ch == '.' &&
            !QString::fromStdString(f.grid->cell(f.grid->col(), f.grid->row())).contains('.'))
            return;
        ch = 0;
    };
    f.go(2, 1);
    f.type("1-.5.x");
    QCOMPARE(f.cell(2, 1), QString("1.5"));
    QCOMPARE(f.editor()->text(), QString("1.5"));
}

void StringGridTest::selectCellRunsBeforeTheMoveAndCanRefuseIt() {
    Fixture f;
    f.go(1, 1);
    f.log.clear();
    f.key(Qt::Key_Right);
    QCOMPARE(f.log, QStringList({"select 2,1 from 1,1"}));
    QCOMPARE(f.grid->col(), 2);

    f.grid->onSelectCell = [&](int c, int r, bool& can) {
        f.log << QStringLiteral("refuse %1,%2").arg(c).arg(r);
        can = false;
    };
    f.log.clear();
    f.key(Qt::Key_Down);
    f.press(5, 3);
    QCOMPARE(f.grid->col(), 2);
    QCOMPARE(f.grid->row(), 1);
    QCOMPARE(f.log, QStringList({"refuse 2,2", "refuse 5,3", "mouse"}));
}

// However the editor is opened, it shows the value from its start with the whole value selected,
// and a key typed then replaces it.
void StringGridTest::anEditorOpensWithItsWholeValueSelected_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("col");
    for (const char* how : {"Enter", "F2", "click"}) {
        QTest::addRow("%s, a number", how) << how << 2;
        QTest::addRow("%s, a text", how) << how << 3;
    }
}

void StringGridTest::anEditorOpensWithItsWholeValueSelected() {
    QFETCH(QString, how);
    QFETCH(int, col);
    Fixture f;
    const QString value = QStringLiteral("12345678.125");
    f.grid->setCell(col, 1, value.toStdString());
    f.go(col, 1);
    if (how == QLatin1String("Enter"))
        f.key(Qt::Key_Return);
    else if (how == QLatin1String("F2"))
        f.key(Qt::Key_F2);
    else
        f.press(col, 1);
    QVERIFY(f.editor()->isVisible());
    QCOMPARE(f.editor()->selectedText(), value);
    QCOMPARE(f.editor()->cursorPosition(), 0);
    f.type(QStringLiteral("7"));
    QCOMPARE(f.cell(col, 1), QString("7"));
}

void StringGridTest::tabEnterAndArrowsMoveAndToggleTheEditor() {
    Fixture f;
    f.go(8, 1);
    f.key(Qt::Key_Tab);
    QCOMPARE(f.grid->col(), 9);
    f.key(Qt::Key_Tab);  // past the last column: first data column of the next row
    QCOMPARE(f.grid->col(), 1);
    QCOMPARE(f.grid->row(), 2);
    f.key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(f.grid->col(), 9);
    QCOMPARE(f.grid->row(), 1);
    f.go(9, 5);
    f.key(Qt::Key_Tab);  // past the last cell: back to the first
    QCOMPARE(f.grid->col(), 1);
    QCOMPARE(f.grid->row(), 1);

    f.key(Qt::Key_Return);
    QVERIFY(f.grid->editorMode());
    f.type("4");
    f.key(Qt::Key_Tab);  // Tab from the editor moves on and closes it
    QCOMPARE(f.cell(1, 1), QString("4"));
    QCOMPARE(f.grid->col(), 2);
    QVERIFY(!f.grid->editorMode());
    f.key(Qt::Key_Return);
    QVERIFY(f.grid->editorMode());
    f.key(Qt::Key_Return);
    QVERIFY(!f.grid->editorMode());
    f.type("7");
    f.key(Qt::Key_Escape);  // ends the edit and gives the cell back what it held
    QVERIFY(!f.grid->editorMode());
    QCOMPARE(f.cell(2, 1), QString(""));
    f.key(Qt::Key_Down);
    f.key(Qt::Key_Left);
    QCOMPARE(f.grid->col(), 1);
    QCOMPARE(f.grid->row(), 2);
    f.key(Qt::Key_Left);  // the fixed column is not entered
    QCOMPARE(f.grid->col(), 1);
    f.key(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(f.grid->col(), 9);
    QCOMPARE(f.grid->row(), 5);
}

void StringGridTest::alwaysShownEditorFollowsTheCurrentCell() {
    Fixture f;
    f.grid->setOptions(f.grid->options() | goAlwaysShowEditor);
    f.go(3, 1);
    f.grid->setFocus();
    QVERIFY(f.editor() && f.editor()->isVisible());
    f.type("ab");
    f.key(Qt::Key_Left);  // inside the text: the caret moves
    QCOMPARE(f.grid->col(), 3);
    f.key(Qt::Key_Home);
    f.key(Qt::Key_Left);  // at the left edge: the grid moves
    QCOMPARE(f.grid->col(), 2);
    QVERIFY(f.editor()->isVisible());
    QCOMPARE(f.cell(3, 1), QString("ab"));
}

void StringGridTest::escapeRestoresTheCellItHeldBeforeTheEdit_data() {
    QTest::addColumn<bool>("always");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("action");  // keys typed, or "list" / "spin" for a button
    QTest::addColumn<QString>("during");
    for (const bool always : {false, true}) {
        const char* mode = always ? "editor always shown" : "editor on demand";
        QTest::addRow("%s: number", mode) << always << 2 << "0.55"
                                          << "9"
                                          << "9";
        QTest::addRow("%s: empty integer", mode) << always << 1 << ""
                                                 << "7"
                                                 << "7";
        QTest::addRow("%s: text", mode) << always << 3 << "abc"
                                        << "xy"
                                        << "xy";
        QTest::addRow("%s: list item", mode) << always << 8 << "a"
                                             << "list"
                                             << "b";
        QTest::addRow("%s: spin", mode) << always << 6 << "3"
                                        << "spin"
                                        << "4";
    }
}

// Escape ends the edit, and the cell gets back exactly what it held (an empty integer cell stays
// empty); the program hears of it as of any change, and clicking away keeps it.
void StringGridTest::escapeRestoresTheCellItHeldBeforeTheEdit() {
    QFETCH(bool, always);
    QFETCH(int, col);
    QFETCH(QString, before);
    QFETCH(QString, action);
    QFETCH(QString, during);
    Fixture f;
    if (always) f.grid->setOptions(f.grid->options() | goAlwaysShowEditor);
    f.grid->setCell(col, 2, before.toStdString());
    f.go(col, 2);
    f.grid->setFocus();
    if (action == "list" || action == "spin") {
        if (!always) f.key(Qt::Key_F2);
        QVERIFY(f.editor() && f.editor()->isVisible());
        if (action == "list") {
            QTest::mouseClick(f.editor(), Qt::LeftButton, {}, f.editor()->buttonRect().center());
            TGridPopListBox* list = f.editor()->pickList();
            QVERIFY(list && list->isVisible());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(1)).center());
        } else {
            QTest::mouseClick(f.editor()->spinButton()->upButton(), Qt::LeftButton);
        }
    } else {
        f.type(action);
    }
    QCOMPARE(f.cell(col, 2), during);
    f.log.clear();
    f.key(Qt::Key_Escape);
    QCOMPARE(f.cell(col, 2), before);
    QCOMPARE(f.log.filter(QStringLiteral("set ")),
             QStringList{QStringLiteral("set %1,2=%2").arg(col).arg(before)});
    if (always) {
        QVERIFY(f.editor()->isVisible());
        QCOMPARE(f.editor()->text(), before);
        QCOMPARE(f.editor()->selectedText(), before);
    } else {
        QVERIFY(!f.grid->editorMode());
    }
    f.press(col, 4);
    QCOMPARE(f.cell(col, 2), before);
}

// An edit that has ended (the current cell moved on, or the focus went elsewhere) is the cell's
// value: Escape on coming back changes nothing.
void StringGridTest::escapeLeavesAnEndedEditAlone() {
    Fixture f;
    f.grid->setCell(2, 1, "0.55");
    f.go(2, 1);
    f.type("9");
    f.key(Qt::Key_Tab);
    f.key(Qt::Key_Backtab, Qt::ShiftModifier);
    f.key(Qt::Key_Escape);
    QCOMPARE(f.cell(2, 1), QString("9"));

    auto* other = new QLineEdit(&f.window);
    other->setGeometry(700, 240, 50, 20);
    other->show();
    f.grid->setOptions(f.grid->options() | goAlwaysShowEditor);
    f.grid->setFocus();
    f.type("8");
    QCOMPARE(f.cell(2, 1), QString("8"));
    QTest::mouseClick(other, Qt::LeftButton);
    QVERIFY(other->hasFocus());
    QTest::mouseClick(f.editor(), Qt::LeftButton);
    QVERIFY(f.editor()->hasFocus());
    f.key(Qt::Key_Escape);
    QCOMPARE(f.cell(2, 1), QString("8"));
}

void StringGridTest::checkCellTogglesOnPressWithoutMovingOrEditing() {
    Fixture f;
    f.grid->setCell(4, 2, "1");
    f.grid->setCell(4, 3, "x");
    f.go(1, 1);
    f.key(Qt::Key_F2);
    f.log.clear();
    f.press(4, 1);  // empty -> 1
    f.press(4, 2);  // 1 -> 0
    f.press(4, 3);  // other text -> 1
    QCOMPARE(f.cell(4, 1), QString("1"));
    QCOMPARE(f.cell(4, 2), QString("0"));
    QCOMPARE(f.cell(4, 3), QString("1"));
    QCOMPARE(f.log, QStringList({"check 4,1=1", "check 4,2=0", "check 4,3=1"}));
    QCOMPARE(f.grid->col(), 1);
    QCOMPARE(f.grid->row(), 1);
    QVERIFY(!f.grid->editorMode());
}

void StringGridTest::checkCellEditorTogglesOncePerRelease() {
    Fixture f;
    f.go(4, 1);
    f.key(Qt::Key_F2);
    QVERIFY(f.editor()->isVisible());
    QCOMPARE(f.editor()->text(), QString(""));
    f.type("x");  // nothing to type into
    QCOMPARE(f.cell(4, 1), QString(""));
    f.log.clear();
    QTest::mouseClick(f.editor(), Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(f.cell(4, 1), QString("1"));
    QTest::mouseClick(f.editor(), Qt::LeftButton, {}, f.editor()->rect().center());
    QCOMPARE(f.cell(4, 1), QString("0"));
    QCOMPARE(f.log, QStringList({"check 4,1=1", "check 4,1=0"}));
}

void StringGridTest::dropListPutsTheChosenItemIntoTheCell() {
    Fixture f;
    f.go(5, 1);
    f.key(Qt::Key_F2);
    f.type("x");  // a drop list is not typable
    QCOMPARE(f.cell(5, 1), QString(""));
    QTest::mouseClick(f.editor(), Qt::LeftButton, {}, QPoint(5, 5));
    TGridPopListBox* list = f.editor()->pickList();
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->count(), 3);
    f.log.clear();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    QVERIFY(!list->isVisible());
    QCOMPARE(f.cell(5, 1), QString("30A"));
    QCOMPARE(f.editor()->text(), QString("30A"));
    QCOMPARE(f.log, QStringList({"set 5,1=30A", "list 5,1=30A"}));
    // The items are copied at every opening.
    f.grid->gridColumn(5).listStrings.push_back("50A");
    QTest::mouseClick(f.editor(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(list->count(), 4);
}

// Keys typed into a drop-down cell pick the entry they begin, as a click on it would; with the list
// open they select it in the list, taken as the list closes; a key that begins none is refused
// with a tip.
void StringGridTest::typedKeysPickADropListEntry() {
    Fixture f;
    f.grid->gridColumn(5).listStrings = {"20A", "30A", "40A", " 4K"};
    f.go(5, 1);
    f.log.clear();
    f.type("3");
    QCOMPARE(f.cell(5, 1), QString("30A"));
    QCOMPARE(f.log, QStringList({"get 5,1", "set 5,1=30A", "list 5,1=30A"}));
    QToolTip::hideText();
    f.type("4");  // going on with "3", where no entry begins with "34": refused whole
    QCOMPARE(f.cell(5, 1), QString());
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("「34」で始まる項目は一覧にありません"));
    f.key(Qt::Key_Backspace);  // the keys erased, and their tip: the next key starts a new value
    QTRY_VERIFY(!QToolTip::isVisible());
    f.type("4");
    QCOMPARE(f.cell(5, 1), QString("40A"));
    f.type("4");  // the same key again, where no entry begins with "44": the next entry it begins
    QCOMPARE(f.cell(5, 1), QString(" 4K"));
    QVERIFY(!QToolTip::isVisible());
    f.key(Qt::Key_Return);  // taken
    f.type("x");
    QCOMPARE(f.cell(5, 1), QString(" 4K"));
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("「x」で始まる項目は一覧にありません"));
    // The list open: the entry is selected there and taken as the list closes.
    QTest::mouseClick(f.editor(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(f.editor()->listVisible());
    f.type("2");
    QCOMPARE(f.editor()->pickList()->currentItem()->text(), QString("20A"));
    QCOMPARE(f.cell(5, 1), QString(" 4K"));
    f.key(Qt::Key_Return);
    QVERIFY(!f.editor()->listVisible());
    QCOMPARE(f.cell(5, 1), QString("20A"));
    // A run of keys goes on while a handler writes the cell back (the editor reloads it).
    f.grid->onSetEditText = [&f](int c, int r, const std::string& v) { f.grid->setCell(c, r, v); };
    f.key(Qt::Key_Return);
    f.go(5, 2);
    f.type(QStringLiteral("4k"));
    QCOMPARE(f.cell(5, 2), QString(" 4K"));
}

void StringGridTest::dropListClosedWithoutChoiceKeepsTheText() {
    Fixture f;
    f.grid->setCell(5, 2, "20A");
    f.go(5, 2);
    f.key(Qt::Key_F2);
    QTest::mouseClick(f.editor(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(f.editor()->listVisible());
    f.log.clear();
    QTest::mouseClick(f.editor(), Qt::LeftButton, {}, QPoint(5, 5));  // a second press closes it
    QVERIFY(!f.editor()->listVisible());
    QCOMPARE(f.cell(5, 2), QString("20A"));
    QCOMPARE(f.log, QStringList({"list 5,2=20A"}));
}

// Ctrl+Y in a cell's editor redoes what Ctrl+Z undid, as Ctrl+Shift+Z does, in a text cell and in a
// number cell alike.
void StringGridTest::ctrlYRedoesInTheCellEditor() {
    Fixture f;
    for (const int c : {3, 1}) {
        f.go(c, 1);
        f.key(Qt::Key_F2);
        f.type("12");
        QCOMPARE(f.editor()->text(), QString("12"));
        f.key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(f.editor()->text() != QLatin1String("12"));
        f.key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.editor()->text(), QString("12"));
        QCOMPARE(f.cell(c, 1), QString("12"));
        f.key(Qt::Key_Return);
    }
}

void StringGridTest::undoAndRedoKeysTheGridTakesLeaveTheEditorAlone_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("undone");  // what the editor shows after Ctrl+Z
    const int ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    for (const int c : {1, 3}) {
        const char* kind = c == 1 ? "a number" : "a text";
        QTest::addRow("Ctrl+Z, %s", kind) << c << int(Qt::Key_Z) << ctrl << "";
        QTest::addRow("Ctrl+Y, %s", kind) << c << int(Qt::Key_Y) << ctrl << "";
        QTest::addRow("Ctrl+Shift+Z, %s", kind) << c << int(Qt::Key_Z) << ctrlShift << "";
    }
}

// An undo or redo key that the grid's onKeyDown handler takes (sets to 0) does nothing in the
// cell's editor; one it leaves undoes or redoes there. The keys come as the window system gives
// them, a letter held with Ctrl carrying its control character.
void StringGridTest::undoAndRedoKeysTheGridTakesLeaveTheEditorAlone() {
    QFETCH(int, col);
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(QString, undone);
    const auto k = Qt::Key(key);
    const auto m = Qt::KeyboardModifiers(mods);
    const bool undoes = !(m & Qt::ShiftModifier) && k == Qt::Key_Z;
    Fixture f;
    bool takes = false;
    f.grid->onKeyDown = [&](int& pressed, Qt::KeyboardModifiers held) {
        if (takes && pressed == key && held == m) pressed = 0;
    };
    f.go(col, 1);
    f.key(Qt::Key_F2);
    f.type("12");
    if (!undoes) f.key(Qt::Key_Z, Qt::ControlModifier);
    const QString before = f.editor()->text();
    QCOMPARE(before, undoes ? QString("12") : undone);

    const auto press = [&] {
        const QString text(QChar(k - Qt::Key_A + 1));
        QTest::sendKeyEvent(QTest::Press, f.focus(), k, text, m);
        QTest::sendKeyEvent(QTest::Release, f.focus(), k, text, m);
    };
    takes = true;
    press();
    QCOMPARE(f.editor()->text(), before);
    QCOMPARE(f.cell(col, 1), col == 1 && before.isEmpty() ? QString("0") : before);

    takes = false;
    press();
    QCOMPARE(f.editor()->text(), undoes ? undone : QString("12"));
    QCOMPARE(f.cell(col, 1), undoes ? (col == 1 ? QString("0") : undone) : QString("12"));
}

void StringGridTest::aNumberCellJudgesAnEditBeforeItsTextChanges_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("what");   // put in over the value selected
    QTest::addColumn<QString>("tip");    // the tip when refused, empty when taken
    QTest::addColumn<QString>("shows");  // what the editor shows after it
    QTest::addColumn<QString>("cell");   // what the cell holds after it
    for (const char* way : {"keys", "ime", "Ctrl+V", "Shift+Insert", "menu", "middle", "drop"}) {
        const bool keys = QLatin1String(way) == QLatin1String("keys");
        QTest::addRow("a letter, %s", way)
            << 1 << way << "12a" << QStringLiteral("数字以外は入力できません") << "8"
            << "8";
        if (keys)
            QTest::addRow("a letter typed first, %s", way)
                << 1 << way << "x" << QStringLiteral("数字以外は入力できません") << "8"
                << "8";
        QTest::addRow("a point in a whole number, %s", way)
            << 1 << way << "1.5" << QStringLiteral("小数点は入力できません") << "8"
            << "8";
        QTest::addRow("a second point, %s", way)
            << 2 << way << "1.5." << QStringLiteral("小数点は一つしか入力できません") << "8"
            << "8";
        QTest::addRow("a minus behind a figure, %s", way)
            << 1 << way << "5-" << QStringLiteral("マイナスは先頭にしか入力できません") << "8"
            << "8";
        QTest::addRow("beyond a whole number, %s", way)
            << 1 << way << "9999999999" << QStringLiteral("値が大きすぎます (2,147,483,647 まで)")
            << "8"
            << "8";
        // A plus is no part of a number, by any way in.
        QTest::addRow("a plus in front, %s", way)
            << 1 << way << "+12" << QStringLiteral("数字以外は入力できません") << "8"
            << "8";
        // Full-width figures go in as the figures they stand for (typed keys carry ASCII ones); a
        // drop, as every paste, goes in place of the value selected. What comes whole loses the
        // blanks and line breaks around it; inside it, they are no figure.
        if (!keys) {
            QTest::addRow("full-width figures, %s", way)
                << 2 << way << QStringLiteral("１２．５") << ""
                << "12.5"
                << "12.5";
            QTest::addRow("a blank and a line break around, %s", way) << 1 << way << "\t12 \n"
                                                                      << ""
                                                                      << "12"
                                                                      << "12";
            QTest::addRow("a line break inside, %s", way)
                << 1 << way << "1\n2" << QStringLiteral("数字以外は入力できません") << "8"
                << "8";
        }
    }
}

// An edit of a number cell, however it comes in, is judged before the editor's text changes: a
// refused one never reaches the editor or the program (no edit begins, nothing is given back); the
// editor shows the value from before it, whole selected, with the tip saying why, and a figure
// typed after it goes on with it, whichever way the edit came.
void StringGridTest::aNumberCellJudgesAnEditBeforeItsTextChanges() {
    QFETCH(int, col);
    QFETCH(QString, way);
    QFETCH(QString, what);
    QFETCH(QString, tip);
    QFETCH(QString, shows);
    QFETCH(QString, cell);
    Fixture f;
    f.grid->onEditBegin = [&f](int c, int r) {
        f.log << QStringLiteral("begin %1,%2").arg(c).arg(r);
    };
    f.grid->onEditGivenBack = [&f](int c, int r) {
        f.log << QStringLiteral("given back %1,%2").arg(c).arg(r);
    };
    f.grid->setCell(col, 2, "8");
    f.go(col, 2);
    f.key(Qt::Key_F2);
    TInplaceEdit3D* e = f.editor();
    QVERIFY(e && e->isVisible() && e->hasFocus());
    QCOMPARE(e->selectedText(), QString("8"));
    QObject::connect(e, &QLineEdit::textChanged, &f.window,
                     [&f](const QString& t) { f.log << QStringLiteral("shows ") + t; });
    f.log.clear();
    QToolTip::hideText();

    if (way == QLatin1String("keys")) {
        f.type(what);
    } else if (way == QLatin1String("ime")) {
        QInputMethodEvent commit;
        commit.setCommitString(what);
        QApplication::sendEvent(e, &commit);
    } else if (way == QLatin1String("Ctrl+V")) {
        QApplication::clipboard()->setText(what);
        f.key(Qt::Key_V, Qt::ControlModifier);
    } else if (way == QLatin1String("Shift+Insert")) {
        QApplication::clipboard()->setText(what);
        f.key(Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == QLatin1String("menu")) {
        QApplication::clipboard()->setText(what);
        QVERIFY(ravelo::testing::pick(ravelo::testing::openMenu(e), QStringLiteral("edit-paste")));
    } else if (way == QLatin1String("middle")) {
        setSelectionStandIn([what] { return std::optional<QString>(what); });
        QWindow* win = f.window.windowHandle();
        QTest::mouseClick(win, Qt::MiddleButton, {},
                          win->mapFromGlobal(e->mapToGlobal(e->rect().center())));
        setSelectionStandIn({});
    } else {
        QMimeData mime;
        mime.setText(what);
        const QPoint at(e->width() - 3, e->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(e, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(e, &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(e, &drop);
    }
    QCOMPARE(e->text(), shows);
    QCOMPARE(f.cell(col, 2), cell);
    if (tip.isEmpty()) {
        QVERIFY(!QToolTip::isVisible());
        QVERIFY(f.log.contains(QStringLiteral("shows ") + shows));
        return;
    }
    QCOMPARE(e->selectedText(), shows);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    // Keys typed before the one refused were taken; what is put in at once never reaches the
    // editor or the program, which only loads the cell's value again.
    if (way != QLatin1String("keys") || what.size() == 1)
        QCOMPARE(f.log, QStringList({QStringLiteral("get %1,2").arg(col)}));

    QToolTip::hideText();
    f.type("5");
    QCOMPARE(e->text(), QString("8"));
    QCOMPARE(f.cell(col, 2), QString("8"));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
}

// The list opens with the entry the cell shows chosen: Down picks the entry after it, Up the one
// before; a value that no entry holds leaves none chosen, and Down picks the first.
void StringGridTest::dropListOpensOnTheValueTheCellShows() {
    Fixture f;
    f.grid->gridColumn(5).listStrings = {"", "20A", "30A", "40A"};
    f.grid->setCell(5, 2, "30A");
    f.go(5, 2);
    f.key(Qt::Key_F2);
    QTest::mouseClick(f.editor(), Qt::LeftButton, {}, QPoint(5, 5));
    TGridPopListBox* list = f.editor()->pickList();
    QVERIFY(f.editor()->listVisible());
    QVERIFY(list->currentItem());
    QCOMPARE(list->currentItem()->text(), QString("30A"));
    QVERIFY(list->currentItem()->isSelected());
    f.key(Qt::Key_Down);
    f.key(Qt::Key_Return);
    QVERIFY(!f.editor()->listVisible());
    QCOMPARE(f.cell(5, 2), QString("40A"));

    QTest::mouseClick(f.editor(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(f.editor()->listVisible());
    f.key(Qt::Key_Up);
    f.key(Qt::Key_Up);
    f.key(Qt::Key_Return);
    QCOMPARE(f.cell(5, 2), QString("20A"));

    f.grid->setCell(5, 3, "25A");
    f.go(5, 3);
    f.key(Qt::Key_F2);
    QTest::mouseClick(f.editor(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(f.editor()->listVisible());
    QVERIFY(f.editor()->pickList()->selectedItems().isEmpty());
    f.key(Qt::Key_Down);
    f.key(Qt::Key_Return);
    QCOMPARE(f.cell(5, 3), QString(""));
}

void StringGridTest::listOpensWiderThanTheColumnAndAboveNearTheScreenBottom() {
    Fixture f;
    f.grid->gridColumn(8).listStrings = {"とても長い項目の名前で列より広いもの", "b"};
    f.go(8, 1);
    f.key(Qt::Key_F2);
    // A list style shows its button at the right; a press there opens the list.
    QTest::mouseClick(f.editor(), Qt::LeftButton, {}, f.editor()->buttonRect().center());
    TGridPopListBox* list = f.editor()->pickList();
    QVERIFY(list->isVisible());
    QVERIFY(list->width() > f.editor()->width());
    QCOMPARE(list->pos().y(), f.editor()->mapToGlobal(QPoint(0, 0)).y() + f.editor()->height());
    f.editor()->closeUp();

    const int screenBottom = f.window.screen()->geometry().bottom();
    f.window.move(0, screenBottom - 100);
    QTRY_COMPARE(f.window.pos(), QPoint(0, screenBottom - 100));
    QTest::mouseClick(f.editor(), Qt::LeftButton, {}, f.editor()->buttonRect().center());
    QVERIFY(list->isVisible());
    QCOMPARE(list->pos().y(), f.editor()->mapToGlobal(QPoint(0, 0)).y() - list->height());
}

void StringGridTest::spinButtonsStepWithinTheirBounds() {
    Fixture f;
    f.go(6, 1);
    f.key(Qt::Key_F2);
    TSpinButton* spin = f.editor()->spinButton();
    QVERIFY(spin && spin->isVisible());
    f.type("5");  // not typable
    QCOMPARE(f.cell(6, 1), QString(""));
    QTest::mouseClick(spin->upButton(), Qt::LeftButton);  // "" -> 0 + 1
    QCOMPARE(f.cell(6, 1), QString("1"));
    f.grid->setCell(6, 2, "");
    f.go(6, 2);
    f.key(Qt::Key_F2);
    QTest::mouseClick(spin->downButton(), Qt::LeftButton);  // 0 - 1 clamped to 1
    QCOMPARE(f.cell(6, 2), QString("1"));
    f.grid->setCell(6, 3, "10");
    f.go(6, 3);
    f.key(Qt::Key_F2);
    QTest::mouseClick(spin->upButton(), Qt::LeftButton);
    QCOMPARE(f.editor()->text(), QString("10"));
    QCOMPARE(f.cell(6, 3), QString("10"));

    // Equal bounds: no clamp.
    f.grid->gridColumn(6).spin = {1, 0, 0};
    f.grid->setCell(6, 4, "1");
    f.go(6, 4);
    f.key(Qt::Key_F2);
    QTest::mouseClick(spin->downButton(), Qt::LeftButton);
    QTest::mouseClick(spin->downButton(), Qt::LeftButton);
    QCOMPARE(f.cell(6, 4), QString("-1"));
    // A text that is not an integer does not move.
    f.grid->setCell(6, 5, "2.5");
    f.go(6, 5);
    f.key(Qt::Key_F2);
    QTest::mouseClick(spin->upButton(), Qt::LeftButton);
    QCOMPARE(f.cell(6, 5), QString("2.5"));
}

void StringGridTest::ellipsisHandsTheCellToTheHandler() {
    Fixture f;
    f.grid->setCell(7, 1, "old");
    f.grid->onEditButtonClick = [&](int c, int r, std::string& s) {
        f.log << QStringLiteral("button %1,%2=%3").arg(c).arg(r).arg(QString::fromStdString(s));
        s = "picked";
    };
    f.go(7, 1);
    f.key(Qt::Key_F2);
    f.log.clear();
    QTest::mouseClick(f.editor(), Qt::LeftButton, {}, QPoint(3, 3));  // beside the button: nothing
    QTest::mouseClick(f.editor(), Qt::LeftButton, {}, f.editor()->buttonRect().center());
    QCOMPARE(f.log.first(), QString("button 7,1=old"));
    QCOMPARE(f.cell(7, 1), QString("picked"));
    QCOMPARE(f.editor()->text(), QString("picked"));
}

void StringGridTest::calendarCellTakesTheClickedDay() {
    Fixture f;
    f.grid->setCell(9, 1, "23/01/31");
    f.go(9, 1);
    f.key(Qt::Key_F2);
    QCOMPARE(f.editor()->editDate(), QDate(2023, 1, 31));
    QTest::mouseClick(f.editor(), Qt::LeftButton, {}, f.editor()->buttonRect().center());
    CalendarPopup* pop = f.editor()->calendarPopup();
    QVERIFY(pop && pop->isVisible());
    QCOMPARE(pop->size(), QSize(160, 140));
    QCOMPARE(pop->monthLabel()->text(), QString("2023年1月"));
    QVERIFY(pop->statusPanel()->caption().startsWith(QStringLiteral("今日: 令和 ")));
    QTest::mouseClick(pop->nextMonthButton(), Qt::LeftButton);  // Jan 31 -> Feb 28
    QCOMPARE(pop->date(), QDate(2023, 2, 28));
    QCOMPARE(pop->monthLabel()->text(), QString("2023年2月"));
    TMOInplaceCalender* cal = pop->calendar();
    // Clicking an empty cell changes nothing; a day closes the pop-up with that day.
    QTest::mouseClick(cal, Qt::LeftButton, {}, cal->cellRect(0, 6).center());
    QCOMPARE(pop->date(), QDate(2023, 2, 28));
    int col = -1, row = -1;
    for (int r = 1; r <= 6; ++r)
        for (int c = 0; c < 7; ++c)
            if (cal->dayAt(c, r) == 15) col = c, row = r;
    f.log.clear();
    QTest::mouseClick(cal, Qt::LeftButton, {}, cal->cellRect(col, row).center());
    QVERIFY(!f.editor()->calendarVisible());
    QCOMPARE(f.cell(9, 1), QString("23/02/15"));
    QCOMPARE(f.log, QStringList({"set 9,1=23/02/15"}));

    // An empty date cell opens on the empty mask; clearing the date empties the cell.
    f.go(9, 2);
    f.key(Qt::Key_F2);
    QCOMPARE(f.editor()->editDate(), QDate::currentDate());
    QVERIFY(TInplaceEdit3D::isEmptyDateText(f.editor()->text()));
    QCOMPARE(f.cell(9, 2), QString(""));
    f.grid->gridColumn(9).dateFormat = DateFormat::Long;
    f.grid->setCell(9, 3, "2024年02月29日");
    f.go(9, 3);
    f.key(Qt::Key_F2);
    QCOMPARE(f.editor()->editDate(), QDate(2024, 2, 29));
}

void StringGridTest::calendarMonthLayout() {
    TMOInplaceCalender cal;
    cal.resize(160, 100);
    cal.setDate(QDate(2023, 1, 10));  // January 2023 starts on a Sunday
    QCOMPARE(cal.dayAt(6, 1), 1);
    QCOMPARE(cal.cellText(0, 0), QString("月"));
    QCOMPARE(cal.cellText(6, 0), QString("日"));
    QCOMPARE(cal.currentCol(), 1);  // the 10th is a Tuesday
    QCOMPARE(cal.currentRow(), 3);
    cal.setStartWeek(TMODayWeekName::Sun);
    QCOMPARE(cal.dayAt(0, 1), 1);
    cal.setDate(QDate(2024, 2, 1));
    int last = 0;
    for (int r = 1; r <= 6; ++r)
        for (int c = 0; c < 7; ++c) last = std::max(last, cal.dayAt(c, r));
    QCOMPARE(last, 29);
    cal.setDate(QDate(2023, 2, 1));
    last = 0;
    for (int r = 1; r <= 6; ++r)
        for (int c = 0; c < 7; ++c) last = std::max(last, cal.dayAt(c, r));
    QCOMPARE(last, 28);
    cal.setDay(31);  // beyond the month: ignored
    QCOMPARE(cal.day(), 1);
    QSignalSpy changed(&cal, &TMOInplaceCalender::changed);
    cal.changeMonth(-12);
    QCOMPARE(cal.date(), QDate(2022, 2, 1));
    QCOMPARE(changed.count(), 1);

    // Today is circled in red in today's month only, not in the same month of another year.
    cal.setWeekEndColor(Qt::black);
    auto redPixels = [&](const QDate& d) {
        cal.setDate(d);
        const QImage img = cal.grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == QColor(Qt::red);
        return n;
    };
    const QDate today = QDate::currentDate();
    QVERIFY(redPixels(today) > 0);
    QCOMPARE(redPixels(today.addYears(1)), 0);
    QCOMPARE(redPixels(today.addMonths(1)), 0);
}

void StringGridTest::fixedCellsDrawTitlesAndRowNumbers_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("autoNum");
    QTest::addColumn<QStringList>("lines");  // top to bottom
    QTest::newRow("two lines") << "合計;台数" << 0 << false << QStringList{"合計", "台数"};
    QTest::newRow("second ; stays") << "a;b;c" << 0 << false << QStringList{"a", "b;c"};
    QTest::newRow("one line") << "台数" << 0 << false << QStringList{"台数"};
    QTest::newRow("row number") << "x" << 3 << true << QStringList{"3"};
    QTest::newRow("no row number") << "x" << 3 << false << QStringList{};
}

void StringGridTest::fixedCellsDrawTitlesAndRowNumbers() {
    QFETCH(QString, caption);
    QFETCH(int, row);
    QFETCH(bool, autoNum);
    QFETCH(QStringList, lines);
    DrawingGrid grid;
    grid.data().setRowCount(5);
    grid.setFixAutoNum(autoNum);
    grid.gridColumn(0).setCaption(caption.toStdString());
    const QRect rect(0, 0, 200, 40);
    QList<qreal> xs;
    for (HAlign a : {HAlign::Left, HAlign::Right}) {
        grid.gridColumn(0).alignment = a;  // fixed cells are centred whatever the alignment
        ravelo::testing::TextRecorder rec(QSize(400, 100));
        {
            QPainter p(&rec);
            p.setFont(grid.fixCellFont(0));
            GridDrawState st;
            st.fixed = true;
            grid.drawCellDefault(p, 0, row, rect, st);
        }
        const auto& drawn = rec.texts();
        QStringList seen;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            seen << drawn[i].text;
            if (i > 0) QVERIFY(drawn[i].box.top() > drawn[i - 1].box.top());
        }
        QCOMPARE(seen, lines);
        if (lines.size() == 1) {
            QVERIFY(drawn[0].box.left() > rect.width() / 4);
            xs << drawn[0].box.left();
        }
    }
    if (xs.size() == 2) QCOMPARE(xs[0], xs[1]);
}

void StringGridTest::twoLineTitleStaysInsideItsCell() {
    // A title row of 26 pixels is two lines of the 12-pixel font high, not more: the lines take
    // the cell's whole height rather than the rectangle shrunk for the frame.
    DrawingGrid grid;
    grid.gridColumn(1).setCaption("面積計;1 [m2]");
    const QRect rect(0, 0, 60, 26);
    ravelo::testing::TextRecorder rec(QSize(400, 100));
    {
        QPainter p(&rec);
        p.setFont(grid.fixCellFont(1));
        GridDrawState st;
        st.fixed = true;
        grid.drawCellDefault(p, 1, 0, rect, st);
    }
    const auto& drawn = rec.texts();
    QVERIFY(!drawn.empty());
    // The top of the first line, the top of the last and its foot.
    qreal top = drawn[0].box.top(), lastLine = top, bottom = drawn[0].box.bottom();
    for (const auto& t : drawn) {
        top = std::min(top, t.box.top());
        lastLine = std::max(lastLine, t.box.top());
        bottom = std::max(bottom, t.box.bottom());
    }
    QVERIFY(lastLine > top);  // two lines
    QVERIFY(top >= rect.top());
    QVERIFY2(bottom <= rect.bottom() + 1,
             qPrintable(QStringLiteral("second line ends at %1").arg(bottom)));
}

void StringGridTest::stripesAndColumnColours() {
    Fixture f;
    f.grid->gridColumn(3).color = 0x123456;
    QCOMPARE(f.grid->cellColor(3, 1), QColor(0x12, 0x34, 0x56));
    QCOMPARE(f.grid->cellColor(2, 1), QColor(Qt::white));
    f.grid->setGridStyle(TMutiMOStringGridStyle::mgsStriped);
    QCOMPARE(f.grid->cellColor(3, 1), QColor(Qt::white));
    QCOMPARE(f.grid->cellColor(3, 2), QColor(218, 255, 202));
}

void StringGridTest::drawCellHandlerPaintsOverTheDefaultDrawing() {
    Fixture f;
    f.grid->gridColumn(3).color = 0x00FF00;
    QColor brushSeen;
    f.grid->onDrawCell = [&](int c, int r, const QRect& rect, GridDrawState st, QPainter& p) {
        if (c == 3 && r == 2 && !st.fixed) {
            brushSeen = p.brush().color();  // the cell colour, ready to fill with
            p.fillRect(rect.adjusted(0, 0, -rect.width() / 2, 0), Qt::red);
        }
    };
    const QImage img = f.grid->viewport()->grab().toImage();
    const QRect rc = f.grid->cellRect(3, 2);
    QCOMPARE(brushSeen, QColor(0, 255, 0));
    QCOMPARE(img.pixelColor(rc.left() + 2, rc.center().y()), QColor(Qt::red));
    QCOMPARE(img.pixelColor(rc.right() - 2, rc.center().y()), QColor(0, 255, 0));
}

void StringGridTest::ownAndExternalData() {
    Fixture f;
    GridData project(4, 3);
    project.setCell(1, 1, "9");
    f.grid->data() = project;  // copy in
    QCOMPARE(f.grid->colCount(), 4);
    f.go(1, 1);
    f.type("5");
    QCOMPARE(f.grid->data().cell(1, 1), "5");
    QCOMPARE(project.cell(1, 1), "9");

    GridData held(3, 3);
    held.column(1).dataType = InputDataType::Integer;
    f.grid->setExternalData(&held);
    f.go(1, 2);
    f.type("08");
    QCOMPARE(held.cell(1, 2), "8");
    held.setRowCount(20);  // a change of shape made elsewhere is picked up
    f.go(1, 19);
    QCOMPARE(f.grid->row(), 19);
    QVERIFY(f.grid->topRow() > 1);
}

void StringGridTest::gridWithoutFixedColumnShowsItsFirstColumn() {
    Fixture f;  // 760 px wide, so the columns below do not fit
    GridData text(3, 6, 0, 0);
    for (int c = 0; c < 3; ++c) text.column(c).width = 300;
    text.setCell(0, 1, "・給水方式");
    f.grid->setExternalData(&text);
    QCOMPARE(f.grid->leftCol(), 0);
    QCOMPARE(f.grid->topRow(), 0);
    QVERIFY(f.grid->horizontalScrollBar()->maximum() > 0);
    f.press(0, 1);  // a click on the first column's cell
    QCOMPARE(f.grid->col(), 0);
    QCOMPARE(f.grid->row(), 1);

    // The grid's own data losing its fixed column is shown from that column as well.
    f.grid->setExternalData(nullptr);
    for (int c = 0; c < f.grid->colCount(); ++c) f.grid->setColWidth(c, 120);
    QCOMPARE(f.grid->leftCol(), 1);
    f.grid->setFixedCols(0);
    QCOMPARE(f.grid->leftCol(), 0);
    QVERIFY(!f.grid->cellRect(0, 1).isEmpty());
}

void StringGridTest::screenshot() {
    Fixture f;
    f.grid->setGridStyle(TMutiMOStringGridStyle::mgsStriped);
    f.grid->setFixAutoNum(true);
    f.grid->setRowHeight(0, 30);
    f.grid->gridColumn(4).setCaption("選択");
    f.grid->gridColumn(5).setCaption("契約;容量");
    f.grid->gridColumn(6).setCaption("台数;(1～10)");
    f.grid->gridColumn(7).setCaption("器具");
    f.grid->gridColumn(8).setCaption("区分");
    f.grid->gridColumn(9).setCaption("日付");
    f.grid->gridColumn(1).alignment = HAlign::Right;
    f.grid->gridColumn(2).alignment = HAlign::Right;
    const char* rows[][9] = {
        {"12", "1.25", "住戸A", "1", "30A", "3", "7111 暖房便座 A", "a", "25/01/15"},
        {"4", "85.5", "住戸B", "0", "40A", "1", "", "b", ""},
        {"-0", "0", "事務室", "", "20A", "10", "", "", ""},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 9; ++c) f.grid->setCell(c + 1, r + 1, rows[r][c]);
    f.grid->setColWidth(0, 30);
    f.grid->setColWidth(7, 110);
    f.go(3, 2);
    const QString out = qEnvironmentVariable("RAVELO_GRID_PNG");
    if (!out.isEmpty()) {
        f.key(Qt::Key_F2);
        f.grid->grab().save(out);
        f.go(5, 1);
        f.key(Qt::Key_F2);
        QTest::mouseClick(f.editor(), Qt::LeftButton, {}, QPoint(5, 5));
        f.editor()->pickList()->grab().save(QString(out).replace(".png", "_list.png"));
        f.go(6, 2);
        f.key(Qt::Key_F2);
        f.grid->grab().save(QString(out).replace(".png", "_spin.png"));
        f.go(9, 1);
        f.key(Qt::Key_F2);
        QTest::mouseClick(f.editor(), Qt::LeftButton, {}, f.editor()->buttonRect().center());
        const QPixmap cal = f.editor()->calendarPopup()->grab();
        cal.scaled(cal.size() * 3).save(QString(out).replace(".png", "_calendar.png"));
    }
}

QTEST_MAIN(StringGridTest)
#include "test_string_grid.moc"
