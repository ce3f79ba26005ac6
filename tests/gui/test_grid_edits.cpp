// Edits of the grids that edit rows, by keys and clicks in the running main window: after an edit
// (typed, pasted, undone, refused) the view stays where it was, so the next click lands on the row
// the user aims at.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolTip>
#include <QWindow>
#include <QtTest>

#include "core/model/project.h"
#include "gui/controls/db_grid.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/number_keys.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/pages/denki_page.h"
#include "gui/shell/application.h"
#include "support/cells.h"
#include "support/context_menu.h"
#include "support/keyed_cells.h"
#include "support/program_fixture.h"
#include "support/steps_support.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::testing::Cell;
using ravelo::testing::press;
using ravelo::testing::type;
using ravelo::testing::windowClick;

class TestGridEdits : public QObject, public ravelo::testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void init() {
        rec.defaultAnswer = Answer::Yes;  // step ⑥'s question generates its breakdown
        QVERIFY(startShown(QSize(1000, 700)));
    }
    void cleanup() { stopProgram(); }
    void anEditKeepsTheView_data();
    void anEditKeepsTheView();
    void aStringGridEditKeepsTheView_data();
    void aStringGridEditKeepsTheView();
    void aDigitTooManyInAPowerCountIsRefusedWhole();
    void aPasteOnACellNotInEditIsTakenAsTypingIt_data();
    void aPasteOnACellNotInEditIsTakenAsTypingIt();
    void aMiddleButtonPasteGoesWhereItIsReleased();
    void undoAndRedoFollowACellEditFinished_data();
    void undoAndRedoFollowACellEditFinished();
    void aCellEditorsMenuUndoesTheLastEditFinished();
    void undoAndRedoFollowADataGridEditFinished_data();
    void undoAndRedoFollowADataGridEditFinished();
    void editsOfTwoBreakdownRowsAreUndoneOneAtATime();
    void aCheckCellToggledIsAStepOfTheHistory_data();
    void aCheckCellToggledIsAStepOfTheHistory();
};

namespace {

// What the row of `c` shows, cell by cell.
QStringList rowShown(const Cell& c) {
    QStringList cells;
    if (auto* g = c.sg())
        for (int col = 0; col < g->colCount(); ++col)
            cells << QString::fromStdString(g->cell(col, c.row));
    else
        for (int col = 0; col < c.dg()->model()->columnCount(); ++col)
            cells << c.dg()->cellText(c.row, col);
    return cells;
}

// What a step page shows of its values: every cell of its grids and every number field.
QStringList pageState(const QWidget* page) {
    QStringList state;
    for (const TMutiMOStringGrid* g : page->findChildren<TMutiMOStringGrid*>())
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->colCount(); ++c)
                state << QStringLiteral("%1[%2,%3] %4")
                             .arg(g->objectName())
                             .arg(c)
                             .arg(r)
                             .arg(QString::fromStdString(g->cell(c, r)));
    for (const TSaNumEdit* e : page->findChildren<TSaNumEdit*>())
        state << e->objectName() + QLatin1Char(' ') + e->Text();
    return state;
}

// Every cell a data grid shows, row by row.
QStringList gridShown(const TDBGridEx* g) {
    QStringList cells;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        for (int col = 0; col < g->model()->columnCount(); ++col) cells << g->cellText(r, col);
    return cells;
}

}  // namespace

void TestGridEdits::anEditKeepsTheView_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("keys");
    for (const char* way : {"typed", "pasted", "undone", "refused"}) {
        QTest::addRow("機械マスタ 単価 %s", way)
            << 0 << QStringLiteral("HVMutiDBGridZaiM") << QStringLiteral("ltan") << 4
            << QString::fromLatin1(way)
            << (QByteArray(way) == "refused" ? QStringLiteral("99999999")
                                             : QStringLiteral("22000"));
    }
    for (const char* way : {"typed", "pasted", "undone"})
        QTest::addRow("⑥ 内訳 金額 %s", way)
            << 6 << QStringLiteral("HVMutiDBGrid4") << QStringLiteral("tan") << 1
            << QString::fromLatin1(way) << QStringLiteral("1000");
}

// The grid paged down from its first row, a row in the middle of the view clicked, F2, Ctrl+A, the
// value put in its way, Enter: the top row stays and the current row is the one below the edited
// one; a click where the row above the edited one stands makes that row current.
void TestGridEdits::anEditKeepsTheView() {
    QFETCH(int, step);
    QFETCH(QString, grid);
    QFETCH(QString, field);
    QFETCH(int, pages);
    QFETCH(QString, way);
    QFETCH(QString, keys);
    Cell c = ravelo::testing::reachCell(*program, step, grid, 0, field, 0);
    QVERIFY(c.grid);
    TDBGridEx* g = c.dg();
    QVERIFY(g);
    auto center = [&](int row) { return g->visualRect(g->model()->index(row, c.col)).center(); };
    // A grid whose rows all stand in view made shorter, so that it has rows to page through.
    if (g->verticalScrollBar()->maximum() == 0) {
        g->setFixedHeight(g->horizontalHeader()->height() + 10 * g->rowHeight(0));
        QTRY_VERIFY(g->verticalScrollBar()->maximum() > 0);
    }
    windowClick(c.viewport(), center(0));
    QCOMPARE(g->currentIndex().row(), 0);
    for (int i = 0; i < pages; ++i) press(Qt::Key_PageDown);
    const int top = g->verticalScrollBar()->value();
    QVERIFY(top > 0);
    // An editable cell near the middle of the view, with a row above it in view.
    int row = g->rowAt(g->viewport()->height() / 2);
    while (row > top + 1 &&
           !(g->model()->flags(g->model()->index(row, c.col)) & Qt::ItemIsEditable))
        --row;
    QVERIFY(row > top);
    QVERIFY(g->model()->flags(g->model()->index(row, c.col)) & Qt::ItemIsEditable);
    const QPoint above = center(row - 1);
    windowClick(c.viewport(), center(row));
    QCOMPARE(g->currentIndex().row(), row);
    const QString before = g->cellText(row, c.col);
    press(Qt::Key_F2);
    QVERIFY(g->editorShown());
    press(Qt::Key_A, Qt::ControlModifier);
    if (way == QLatin1String("pasted")) {
        QApplication::clipboard()->setText(keys);
        press(Qt::Key_V, Qt::ControlModifier);
    } else {
        type(keys);
        if (way == QLatin1String("undone")) press(Qt::Key_Z, Qt::ControlModifier);
    }
    press(Qt::Key_Return);
    QTest::qWait(20);
    QCOMPARE(g->verticalScrollBar()->value(), top);
    QCOMPARE(g->currentIndex().row(), row + 1);
    QCOMPARE(g->currentIndex().column(), c.col);
    if (way == QLatin1String("typed") || way == QLatin1String("pasted"))
        QVERIFY2(g->cellText(row, c.col).remove(QLatin1Char(',')) == keys,
                 qPrintable(g->cellText(row, c.col)));
    else
        QCOMPARE(g->cellText(row, c.col), before);
    windowClick(c.viewport(), above);
    QCOMPARE(g->currentIndex().row(), row - 1);
    QCOMPARE(g->verticalScrollBar()->value(), top);
}

void TestGridEdits::aStringGridEditKeepsTheView_data() {
    QTest::addColumn<QString>("way");
    for (const char* way : {"typed", "pasted", "undone", "refused"})
        QTest::newRow(way) << QString::fromLatin1(way);
}

// ⑤ 動力 (its grid made shorter than its rows) paged down, a count in the middle of the view
// edited by F2, Ctrl+A, the value put in its way and Enter: the top row stays, the current row is
// the one below, and a click where the row above stands makes that row current.
void TestGridEdits::aStringGridEditKeepsTheView() {
    QFETCH(QString, way);
    auto* g =
        qobject_cast<TMutiMOStringGrid*>(ravelo::testing::reachGrid(*program, 5, "MutiMOGrid54"));
    QVERIFY(g);
    g->setFixedHeight(g->rowHeight(0) + 6 * g->rowHeight(1));
    QTRY_VERIFY(g->cellRect(G54_Su, g->rowCount() - 1).isEmpty());
    ravelo::testing::clickCell(g, G54_Su, 1);
    if (QTest::currentTestFailed()) return;
    press(Qt::Key_PageDown);
    const int top = g->topRow();
    QVERIFY(top > 1);
    const int row = top + 2;
    QVERIFY(row + 1 < g->rowCount());
    const QPoint above = g->cellRect(G54_Su, row - 1).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(G54_Su, row).center());
    QCOMPARE(g->row(), row);
    const std::string before = g->cell(G54_Su, row);
    press(Qt::Key_F2);
    press(Qt::Key_A, Qt::ControlModifier);
    if (way == QLatin1String("pasted")) {
        QApplication::clipboard()->setText(QStringLiteral("7"));
        press(Qt::Key_V, Qt::ControlModifier);
    } else {
        type(way == QLatin1String("refused") ? QStringLiteral("1234") : QStringLiteral("7"));
        if (way == QLatin1String("undone")) press(Qt::Key_Z, Qt::ControlModifier);
    }
    press(Qt::Key_Return);
    QCOMPARE(g->topRow(), top);
    QCOMPARE(g->row(), row + 1);
    QCOMPARE(g->cell(G54_Su, row), way == QLatin1String("typed") || way == QLatin1String("pasted")
                                       ? std::string("7")
                                       : before);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, above);
    QCOMPARE(g->row(), row - 1);
    QCOMPARE(g->topRow(), top);
}

// ⑤ 動力 雑ﾎﾟﾝﾌﾟ 1 (0.4 kW a unit, none) typed 123456: the fourth figure is refused with the
// tip, the count goes back to what it held before the edit, and neither the row's 容量計 nor the
// page's 動力容量計 keeps 49.2 kW from the 123 typed before it; Enter takes nothing.
void TestGridEdits::aDigitTooManyInAPowerCountIsRefusedWhole() {
    auto* g =
        qobject_cast<TMutiMOStringGrid*>(ravelo::testing::reachGrid(*program, 5, "MutiMOGrid54"));
    QVERIFY(g);
    auto* total = mainForm().findChild<TSaNumEdit*>(QStringLiteral("SaNumEdit2"));
    QVERIFY(total);
    const int row = 2;
    QVERIFY(QString::fromStdString(g->cell(G54_Mei, row)).startsWith(QStringLiteral("雑ﾎﾟﾝﾌﾟ 1")));
    const std::string count = g->cell(G54_Su, row), sum = g->cell(G54_KWKei, row);
    const QString shown = total->Text();
    ravelo::testing::clickCell(g, G54_Su, row);
    QToolTip::hideText();
    type(QStringLiteral("123"));
    QCOMPARE(g->cell(G54_Su, row), std::string("123"));
    type(QStringLiteral("456"));
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("桁数が多すぎます"));
    QCOMPARE(g->cell(G54_Su, row), count);
    QCOMPARE(g->cell(G54_KWKei, row), sum);
    QCOMPARE(total->Text(), shown);
    press(Qt::Key_Return);
    QCOMPARE(g->cell(G54_Su, row), count);
    QCOMPARE(g->cell(G54_KWKei, row), sum);
    QCOMPARE(total->Text(), shown);
    QCOMPARE(program->project().MutiMOGrid54.cell(G54_Su, row), count);
}

void TestGridEdits::aPasteOnACellNotInEditIsTakenAsTypingIt_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("key");  // the row, by its first column; none: row 1
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");  // the refusal's; none: taken
    for (const char* way : {"Ctrl+V", "middle", "drop"}) {
        // Housing ⑤ 幹線: feeder row 1's length.
        QTest::addRow("⑤ 幹線長 70, %s", way) << 5 << "MutiMOGrid55" << 8 << ""
                                              << "" << way << "70"
                                              << "";
        QTest::addRow("機械マスタ 単価 70, %s", way) << 0 << "HVMutiDBGridZaiM" << 0 << "ltan"
                                                     << "660" << way << " 70\n"
                                                     << "";
        QTest::addRow("機械マスタ 単価 99999999, %s", way) << 0 << "HVMutiDBGridZaiM" << 0 << "ltan"
                                                           << "660" << way << "99999999"
                                                           << "値が大きすぎます (9,999,999 まで)";
    }
}

// A cell clicked, not in edit, and 70 put on it by Ctrl+V, the middle button or a drop: the row
// shows what typing 70 and Enter make of it (its figures computed from it too), and no editor is
// left open; a value the cell refuses leaves the row as it was, with the tip typing it gets.
void TestGridEdits::aPasteOnACellNotInEditIsTakenAsTypingIt() {
    QFETCH(int, step);
    QFETCH(QString, grid);
    QFETCH(int, col);
    QFETCH(QString, field);
    QFETCH(QString, key);
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    Cell c = ravelo::testing::reachCell(*program, step, grid, col, field, 1);
    QVERIFY(c.grid);
    if (!key.isEmpty()) c.row = ravelo::testing::rowHolding(c, key);
    QVERIFY(c.row >= 0);
    ravelo::testing::clickCell(c);
    if (c.editor()) press(Qt::Key_Escape);
    QVERIFY(!c.editor());
    const QStringList before = rowShown(c);
    QToolTip::hideText();
    ravelo::testing::putOnCell(c, way, text);
    setSelectionStandIn({});
    if (!tip.isEmpty()) {
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
        press(Qt::Key_Escape);
        QCOMPARE(rowShown(c), before);
        QCOMPARE(rec.messages, std::vector<std::string>{});
        return;
    }
    QVERIFY(!c.editor());
    QCOMPARE(c.value().remove(QLatin1Char(',')), text.trimmed());
    const QStringList pasted = rowShown(c);
    QVERIFY(pasted != before);
    // Typed back, then typed as 70 and Enter: the same row.
    auto typeIn = [&](const QString& keys) {
        ravelo::testing::clickCell(c);
        if (!c.editor()) press(Qt::Key_F2);
        QVERIFY(c.editor());
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Backspace);
        type(keys);
        press(Qt::Key_Return);
    };
    typeIn(QString(before.at(c.col)).remove(QLatin1Char(',')));
    QCOMPARE(rowShown(c), before);
    typeIn(text.trimmed());
    QCOMPARE(rowShown(c), pasted);
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

// 【材料ﾃﾞｰﾀ】 機械マスタ 単価, no cell in edit: the middle button pressed on one row and released
// on the next, the system's selection holding 70. The paste goes where the button is released, as a
// click there puts it: into the row below, the row pressed keeping its price.
void TestGridEdits::aMiddleButtonPasteGoesWhereItIsReleased() {
    Cell c = ravelo::testing::reachCell(*program, 0, QStringLiteral("HVMutiDBGridZaiM"), 0,
                                        QStringLiteral("ltan"), 1);
    QVERIFY(c.grid);
    c.row = ravelo::testing::rowHolding(c, QStringLiteral("660"));
    QVERIFY(c.row >= 0);
    Cell below = c;
    ++below.row;
    ravelo::testing::clickCell(c);
    if (c.editor()) press(Qt::Key_Escape);
    QVERIFY(!c.editor());
    const QString pressed = c.value(), released = below.value();
    QVERIFY(QString(released).remove(QLatin1Char(',')) != QStringLiteral("70"));
    setSelectionStandIn([] { return std::optional<QString>(QStringLiteral("70")); });
    QWindow* win = c.viewport()->window()->windowHandle();
    auto inWindow = [&](const Cell& at) {
        return win->mapFromGlobal(at.viewport()->mapToGlobal(at.rect().center()));
    };
    QTest::mousePress(win, Qt::MiddleButton, {}, inWindow(c));
    QTest::mouseMove(win, inWindow(below));
    QTest::mouseRelease(win, Qt::MiddleButton, {}, inWindow(below));
    setSelectionStandIn({});
    QCOMPARE(below.value().remove(QLatin1Char(',')), QStringLiteral("70"));
    QCOMPARE(c.value(), pressed);
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

void TestGridEdits::undoAndRedoFollowACellEditFinished_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("office");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("way");
    struct Case {
        const char* name;
        int step;
        bool office;
        const char* grid;
        int col;
        const char* typed;
    };
    const Case cases[] = {
        {"④ 住戸 台数", 4, false, "MutiMOGrid41", G41_AC1Su, "20"},
        {"④ 換気 風量", 4, true, "MutiMOGrid42", roomGroupCols(0).perRoom, "150"},
        {"④ 便所換気 便所数", 4, true, "MutiMOGrid43", G43_Toilets, "3"},
        {"④ 空調 負荷", 4, true, "MutiMOGrid44", roomGroupCols(0).perRoom, "120"},
        {"⑤ 住戸 照明", 5, false, "MutiMOGrid51", G51_Units, "3"},
        {"⑤ 住戸 コンセント", 5, false, "MutiMOGrid51b", G51b_Con, "4"},
        {"⑤ 照明 照度", 5, true, "MutiMOGrid52", 4, "750"},
        {"⑤ 照明(共用)", 5, false, "MutiMOGrid53", 2, "5"},
        {"⑤ 動力 機器数", 5, false, "MutiMOGrid54", G54_Su, "7"},
        {"⑤ 動力 機器数 (事務所)", 5, true, "MutiMOGrid54", G54_Su, "7"},
        {"⑤ 幹線 長さ", 5, false, "MutiMOGrid55", G55_Len, "70"},
        {"⑤ 火報 感知器", 5, false, "MutiMOGridKaho", 1, "4"},
    };
    for (const Case& k : cases)
        for (const char* way : {"next row", "same cell"})
            QTest::addRow("%s, %s", k.name, way)
                << k.step << k.office << QString::fromLatin1(k.grid) << k.col
                << QString::fromLatin1(k.typed) << QString::fromLatin1(way);
}

// A cell of every grid of steps ④ and ⑤ typed and finished by Enter; then Ctrl+Z and Ctrl+Y, with
// the current cell where Enter left it, or on the cell edited again with its editor open (F2): the
// cell takes back the value from before the edit and puts the value typed in again, and every
// figure the page shows (its grids, its number fields) follows each step: Redo as the edit made
// them, Undo as the value from before typed back makes them.
void TestGridEdits::undoAndRedoFollowACellEditFinished() {
    QFETCH(int, step);
    QFETCH(bool, office);
    QFETCH(QString, grid);
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, way);
    TMutiMOStringGrid* g = ravelo::testing::reachStringGrid(*program, step, grid, office);
    QVERIFY(g);
    const QWidget* page = mainForm().heldPage(step);
    QVERIFY(page);
    int row = ravelo::testing::firstRowWith(g, col);
    if (row < 0) row = g->fixedRows();
    const std::string was = g->cell(col, row);
    QVERIFY(was != typed.toStdString());
    const QStringList before = pageState(page);
    const Cell cell{g, col, row};
    ravelo::testing::clickCell(cell);
    type(typed);
    press(Qt::Key_Return);
    QCOMPARE(g->cell(col, row), typed.toStdString());
    const QStringList edited = pageState(page);
    QVERIFY(edited != before);
    if (way == QLatin1String("same cell")) {
        ravelo::testing::clickCell(cell);
        if (!g->editorMode()) press(Qt::Key_F2);
        QVERIFY(g->editorMode());
    }
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(g->cell(col, row), was);
    const QStringList undone = pageState(page);
    QVERIFY(undone != edited);
    press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(g->cell(col, row), typed.toStdString());
    QCOMPARE(pageState(page), edited);
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pageState(page), undone);
    // What Undo made of the page is what the value from before typed back makes of it.
    press(Qt::Key_Y, Qt::ControlModifier);
    ravelo::testing::clickCell(cell);
    if (!g->editorMode()) press(Qt::Key_F2);
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Backspace);
    type(QString::fromStdString(was));
    press(Qt::Key_Return);
    QCOMPARE(QString::fromStdString(g->cell(col, row)), QString::fromStdString(was));
    QCOMPARE(pageState(page), undone);
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

// ⑤ 動力, 雑ﾎﾟﾝﾌﾟ 1's count typed 7 and finished by Enter, then its editor opened again (F2): its
// menu offers Undo, which takes the count back, with the power total; then Redo, which puts 7 in
// again.
void TestGridEdits::aCellEditorsMenuUndoesTheLastEditFinished() {
    auto* g = qobject_cast<TMutiMOStringGrid*>(
        ravelo::testing::reachGrid(*program, 5, QStringLiteral("MutiMOGrid54")));
    QVERIFY(g);
    auto* total = mainForm().findChild<TSaNumEdit*>(QStringLiteral("SaNumEdit2"));
    QVERIFY(total);
    const Cell c{g, G54_Su, 2};
    QVERIFY(
        QString::fromStdString(g->cell(G54_Mei, c.row)).startsWith(QStringLiteral("雑ﾎﾟﾝﾌﾟ 1")));
    const std::string was = g->cell(G54_Su, c.row);
    QVERIFY(was != "7");
    const QString before = total->Text();
    ravelo::testing::clickCell(c);
    type(QStringLiteral("7"));
    press(Qt::Key_Return);
    const QString edited = total->Text();
    QVERIFY(edited != before);
    auto menuItem = [&](const char* name) {
        ravelo::testing::clickCell(c);
        if (!c.editor()) press(Qt::Key_F2);
        QVERIFY(c.editor());
        QVERIFY(ravelo::testing::pick(ravelo::testing::openMenu(c.editor()),
                                      QString::fromLatin1(name)));
    };
    menuItem("edit-undo");
    QCOMPARE(g->cell(G54_Su, c.row), was);
    QCOMPARE(total->Text(), before);
    menuItem("edit-redo");
    QCOMPARE(g->cell(G54_Su, c.row), std::string("7"));
    QCOMPARE(total->Text(), edited);
}

void TestGridEdits::undoAndRedoFollowADataGridEditFinished_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("way");
    struct Case {
        const char* name;
        int step;
        const char* grid;
        const char* field;
        const char* typed;
    };
    const Case cases[] = {
        {"機械マスタ 単価", 0, "HVMutiDBGridZaiM", "ltan", "22000"},
        {"機械設備 画像データ 価格", 0, "HVMutiDBGrid2", "Kakaku", "123456"},
        {"⑥ 内訳 数量", 6, "HVMutiDBGrid4", "su", "3"},
        {"⑥ 内訳 金額", 6, "HVMutiDBGrid4", "tan", "1000"},
    };
    for (const Case& k : cases)
        for (const char* way : {"next row", "same cell", "menu"})
            QTest::addRow("%s, %s", k.name, way)
                << k.step << QString::fromLatin1(k.grid) << QString::fromLatin1(k.field)
                << QString::fromLatin1(k.typed) << QString::fromLatin1(way);
}

// A cell of a data grid typed and finished by Enter (its row stored); then Ctrl+Z and Ctrl+Y, with
// the current cell where Enter left it, or on the cell edited with its editor open (F2), or by the
// editor's menu: the cell takes back the value from before the edit and puts the value typed in
// again, stored each time, and every row the grid shows (the breakdown's sums) and the table follow
// each step.
void TestGridEdits::undoAndRedoFollowADataGridEditFinished() {
    QFETCH(int, step);
    QFETCH(QString, grid);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, way);
    Cell c = ravelo::testing::reachCell(*program, step, grid, 0, field, 0);
    QVERIFY(c.grid);
    TDBGridEx* g = c.dg();
    QVERIFY(g);
    Table& t = *g->dataSet();
    // An editable row showing a figure, below which another one stands.
    auto editValue = [&] {
        return g->model()->data(g->model()->index(c.row, c.col), Qt::EditRole);
    };
    auto fits = [&] {
        return (g->model()->flags(g->model()->index(c.row, c.col)) & Qt::ItemIsEditable) &&
               editValue().toString() != typed && !c.value().isEmpty() &&
               c.value() != QStringLiteral("0");
    };
    while (c.row + 1 < g->model()->rowCount() && !fits()) ++c.row;
    QVERIFY(c.row + 1 < g->model()->rowCount());
    auto shown = [g] { return gridShown(g); };
    const QString was = editValue().toString();
    const QStringList before = shown();
    const std::string storedBefore = t.rowsDigest();
    auto typeIn = [&](const QString& keys) {
        ravelo::testing::clickCell(c);
        if (c.editor()) press(Qt::Key_Escape);
        type(keys);
        press(Qt::Key_Return);
        QCOMPARE(t.state(), TableState::Browse);
    };
    typeIn(typed);
    QCOMPARE(editValue().toString(), typed);
    const QStringList edited = shown();
    QVERIFY(edited != before);
    const std::string storedEdited = t.rowsDigest();
    auto act = [&](Qt::Key key, const char* item) {
        if (way != QLatin1String("next row")) {
            ravelo::testing::clickCell(c);
            if (!c.editor()) press(Qt::Key_F2);
            QVERIFY(c.editor());
        }
        if (way == QLatin1String("menu"))
            QVERIFY(ravelo::testing::pick(ravelo::testing::openMenu(c.editor()),
                                          QString::fromLatin1(item)));
        else
            press(key, Qt::ControlModifier);
    };
    auto undo = [&] { act(Qt::Key_Z, "edit-undo"); };
    auto redo = [&] { act(Qt::Key_Y, "edit-redo"); };
    undo();
    QCOMPARE(editValue().toString(), was);
    QCOMPARE(shown(), before);
    QCOMPARE(t.state(), TableState::Browse);
    const std::string storedUndone = t.rowsDigest();
    if (step == 0) QCOMPARE(storedUndone, storedBefore);  // a master table as it was
    redo();
    QCOMPARE(editValue().toString(), typed);
    QCOMPARE(shown(), edited);
    QCOMPARE(t.rowsDigest(), storedEdited);
    undo();
    QCOMPARE(shown(), before);
    QCOMPARE(t.rowsDigest(), storedUndone);
    // What Undo stored is what the value from before typed back stores.
    redo();
    typeIn(was);
    QCOMPARE(shown(), before);
    QCOMPARE(t.rowsDigest(), storedUndone);
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

// ⑥ 内訳: the quantities of two rows typed one after the other, each finished by Enter (which goes
// on to the next row): Ctrl+Z takes back the second, then the first, the sums with them; Ctrl+Y
// puts the first in again.
void TestGridEdits::editsOfTwoBreakdownRowsAreUndoneOneAtATime() {
    Cell c = ravelo::testing::reachCell(*program, 6, QStringLiteral("HVMutiDBGrid4"), 0,
                                        QStringLiteral("su"), 0);
    QVERIFY(c.grid);
    TDBGridEx* g = c.dg();
    auto takesQuantity = [g, &c](int row) {
        return (g->model()->flags(g->model()->index(row, c.col)) & Qt::ItemIsEditable) &&
               !g->cellText(row, c.col).isEmpty();
    };
    while (c.row + 2 < g->model()->rowCount() &&
           !(takesQuantity(c.row) && takesQuantity(c.row + 1)))
        ++c.row;
    QVERIFY(takesQuantity(c.row) && takesQuantity(c.row + 1));
    Cell next = c;
    ++next.row;
    auto shown = [g] { return gridShown(g); };
    const QString first = c.value(), second = next.value();
    const QStringList before = shown();
    ravelo::testing::clickCell(c);
    if (c.editor()) press(Qt::Key_Escape);
    type(QStringLiteral("17"));
    press(Qt::Key_Return);
    const QStringList once = shown();
    QCOMPARE(g->currentIndex().row(), next.row);
    type(QStringLiteral("19"));
    press(Qt::Key_Return);
    QCOMPARE(c.value(), QStringLiteral("17"));
    QCOMPARE(next.value(), QStringLiteral("19"));
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(next.value(), second);
    QCOMPARE(shown(), once);
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(c.value(), first);
    QCOMPARE(shown(), before);
    press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(shown(), once);
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

void TestGridEdits::aCheckCellToggledIsAStepOfTheHistory_data() {
    QTest::addColumn<QString>("way");
    for (const char* way : {"click", "click on its editor", "Space"})
        QTest::newRow(way) << QString::fromLatin1(way);
}

// ⑤ 照明 (an office), 机上 of the first use ticked or cleared after 照度 of the row typed and
// finished by Enter: Ctrl+Z takes back the tick, the page following it, then the typed 照度;
// Ctrl+Y puts both in again, one step each.
void TestGridEdits::aCheckCellToggledIsAStepOfTheHistory() {
    QFETCH(QString, way);
    TMutiMOStringGrid* g =
        ravelo::testing::reachStringGrid(*program, 5, QStringLiteral("MutiMOGrid52"), true);
    QVERIFY(g);
    const QWidget* page = mainForm().heldPage(5);
    constexpr int kDesk = 3, kLux = 4;
    QCOMPARE(g->data().column(kDesk).buttonStyle, ColumnButtonStyle::CheckBox);
    int row = ravelo::testing::firstRowWith(g, kLux);
    if (row < 0) row = g->fixedRows();
    const Cell lux{g, kLux, row}, desk{g, kDesk, row};
    const std::string was = g->cell(kLux, row);
    QVERIFY(was != "600");
    ravelo::testing::clickCell(lux);
    type(QStringLiteral("600"));
    press(Qt::Key_Return);
    QCOMPARE(g->cell(kLux, row), std::string("600"));
    const QStringList typed = pageState(page);
    const std::string tick = g->cell(kDesk, row);
    if (way == QLatin1String("click")) {
        ravelo::testing::clickCell(desk);
    } else {
        ravelo::testing::clickCell(lux);
        press(Qt::Key_Left);
        QCOMPARE(g->col(), kDesk);
        if (way == QLatin1String("Space"))
            press(Qt::Key_Space);
        else
            ravelo::testing::clickCell(desk);
    }
    QVERIFY(g->cell(kDesk, row) != tick);
    const QStringList ticked = pageState(page);
    QVERIFY(ticked != typed);
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(g->cell(kDesk, row), tick);
    QCOMPARE(pageState(page), typed);
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(g->cell(kLux, row), was);
    press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(g->cell(kLux, row), std::string("600"));
    QCOMPARE(pageState(page), typed);
    press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(pageState(page), ticked);
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestGridEdits t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_grid_edits.moc"
