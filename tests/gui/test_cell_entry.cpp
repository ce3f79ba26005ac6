// Number cells as the user reads and types them, through the real main window by clicks and keys,
// in every kind of grid: a figure is shown whole (never with an exponent) or as "#" with its value
// in the tooltip; an editor shows its value from the start; typing into an editor that has just
// opened replaces the value, however it was opened (a double click in a number cell selects the
// whole value, as a single click does); a drop-down cell takes typed keys by picking the entry they
// begin, or says why not; a value a data grid refuses is quoted cut and its row is named.
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include "gui/controls/hv_muti_db_grid.h"
#include "gui/controls/inplace_edit.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/pages/materials_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "support/shots.h"
#include "support/steps_support.h"
#include "support/text_recorder.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::testing::DrawnText;
using ravelo::testing::TextRecorder;

namespace {

// One cell of a string grid or a data grid (its column named by its field).
struct Cell {
    QWidget* grid = nullptr;
    int col = 0, row = 0;

    TMutiMOStringGrid* sg() const { return qobject_cast<TMutiMOStringGrid*>(grid); }
    TDBGridEx* dg() const { return qobject_cast<TDBGridEx*>(grid); }
    QWidget* viewport() const { return sg() ? sg()->viewport() : dg()->viewport(); }

    // The cell's rectangle in the viewport, scrolled into view.
    QRect rect() const {
        if (auto* g = sg()) {
            g->setLeftCol(std::max(g->fixedCols(), std::min(col, g->colCount() - 1)));
            return g->cellRect(col, row);
        }
        const QModelIndex i = dg()->model()->index(row, col);
        dg()->scrollTo(i);
        return dg()->visualRect(i);
    }
    QString value() const {
        return sg() ? QString::fromStdString(sg()->cell(col, row)) : dg()->cellText(row, col);
    }
    // The cell's editor while it is open.
    QLineEdit* editor() const {
        if (auto* g = sg()) {
            auto* e = g->inplaceEditor();
            return e && e->isVisible() ? e : nullptr;
        }
        if (!dg()->editorShown()) return nullptr;
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
};

// A click (or double click) at `pos` of `w`, delivered as the window system delivers it: to the
// widget under the pointer, so an editor standing over a cell gets it.
void windowClick(QWidget* w, QPoint pos, bool twice = false) {
    QWindow* win = w->window()->windowHandle();
    const QPoint at = win->mapFromGlobal(w->mapToGlobal(pos));
    if (twice)
        QTest::mouseDClick(win, Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(win, Qt::LeftButton, {}, at);
}

void clickCell(const Cell& c, bool twice = false) {
    windowClick(c.viewport(), c.rect().center(), twice);
}

// Keys typed where the focus is (the grid, or its editor once open).
void type(const QString& keys) {
    for (const QChar ch : keys) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
}
void press(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
}

// The texts drawn over the cell's rectangle (the grid drawn as it is now).
std::vector<DrawnText> drawnIn(const Cell& c) {
    const QRectF r = c.rect().adjusted(1, 1, -1, -1);
    std::vector<DrawnText> out;
    for (const DrawnText& t : TextRecorder::of(c.viewport(), false))
        if (r.intersects(t.box.adjusted(1, 1, -1, -1))) out.push_back(t);
    return out;
}

// The window as the user sees it, with a tip that stands over it.
QPixmap withTip(QWidget& w) {
    QPixmap shot = w.grab();
    QPainter p(&shot);
    for (QWidget* tip : QApplication::topLevelWidgets())
        if (tip->inherits("QTipLabel") && tip->isVisible())
            p.drawPixmap(tip->pos() - w.geometry().topLeft(), tip->grab());
    return shot;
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
    void cleanup() { stopProgram(); }

    void figuresShowWholeOrAsHashes_data();
    void figuresShowWholeOrAsHashes();
    void editorShowsItsValueFromTheStart_data();
    void editorShowsItsValueFromTheStart();
    void typingReplacesAJustOpenedValue_data();
    void typingReplacesAJustOpenedValue();
    void dropDownCellPicksOrRefusesTypedKeys();
    void refusalsNameTheRowAndCutLongValues();
    void screenshots();

  private:
    // The cell of grid `name` on step `step` (0: the materials page), its column given by index
    // (string grids) or by field (data grids); the grid shown.
    Cell reach(int step, const QString& name, int col, const QString& field, int row) {
        Cell c;
        c.grid = ravelo::testing::reachGrid(*program, step, name);
        c.col = col;
        c.row = row;
        if (auto* g = c.dg()) {
            for (int i = 0; i < static_cast<int>(g->columns().size()); ++i)
                if (g->column(i).fieldName == field.toStdString() && g->column(i).visible)
                    c.col = i;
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
    const QString tiny = QStringLiteral("0.00001234"), huge = QStringLiteral("123456789012345678");
    const QString hugeWhole = QStringLiteral("123456789012346000");  // to 15 digits
    // A price factor takes up to 9, with as many decimals as are typed.
    const QString longFactor = QStringLiteral("8.12345678901234");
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
                                         << "123456789012345"
                                         << "123,456,789,012,345";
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
    // Fifteen digits: a price factor takes up to 9, with its decimals.
    const QString value = grid == QLatin1String("MutiMOGrid81") ? QStringLiteral("1.23456789012345")
                                                                : QStringLiteral("123456789012345");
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
        {"price factor", 0, "MutiMOGrid81", 6, "", 2, "0.65", "7.123", "7.123"},
        {"water heaters", 3, "MutiMOGrid36", 1, "", 1, "12", "4", "4"},
        {"master 歩掛", 0, "HVMutiDBGridZaiM", 0, "lbu", 1, "0.65", "7123", "7123"},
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
// they begin (more digits typed at once narrow it), and a key that begins none is refused with a
// tip at the cell saying so, the cell keeping its value.
void TestCellEntry::dropDownCellPicksOrRefusesTypedKeys() {
    Cell c = reach(5, QStringLiteral("MutiMOGrid55"), 7, QString(), 1);
    QVERIFY(c.grid);
    TMutiMOStringGrid* g = c.sg();
    QCOMPARE(g->data().column(7).buttonStyle, ColumnButtonStyle::DropList);
    clickCell(c);
    type(QStringLiteral("6"));
    QCOMPARE(c.value(), QStringLiteral("60"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("15"));  // one quick run
    QCOMPARE(c.value(), QStringLiteral("150"));
    // Typed slowly, each key on its own: the next entry it begins.
    QTest::keyClick(QApplication::focusWidget(), '1', {}, 600);
    QCOMPARE(c.value(), QStringLiteral("14"));
    QTest::keyClick(QApplication::focusWidget(), '1', {}, 600);
    QCOMPARE(c.value(), QStringLiteral("100"));
    type(QStringLiteral("7"));
    QCOMPARE(c.value(), QStringLiteral("100"));
    QVERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().contains(QLatin1Char('7')), qPrintable(QToolTip::text()));
}

// ---- refusals -------------------------------------------------------------------------------

// A master cell that refuses what was typed says which row it is (by the row's code), and quotes
// a long value cut, so the message fits its box.
void TestCellEntry::refusalsNameTheRowAndCutLongValues() {
    Cell c = reach(0, QStringLiteral("HVMutiDBGridZaiM"), 0, QStringLiteral("lbu"), 1);
    QVERIFY(c.grid);
    const QString code = c.dg()->cellText(1, 0);
    QVERIFY(!code.isEmpty());
    clickCell(c);
    type(QString(400, QLatin1Char('9')));
    press(Qt::Key_Return);
    QCOMPARE(rec.messages.size(), std::size_t(1));
    const QString lbu = QString::fromStdString(rec.messages.back());
    QVERIFY2(lbu.contains(QStringLiteral("code ") + code), qPrintable(lbu));
    QVERIFY2(lbu.contains(QStringLiteral("歩掛")), qPrintable(lbu));
    QVERIFY2(lbu.contains(QStringLiteral("(400 文字)")), qPrintable(lbu));
    QVERIFY2(lbu.size() < 120, qPrintable(lbu));

    Cell tan = reach(0, QStringLiteral("HVMutiDBGridZaiM"), 0, QStringLiteral("ltan"), 1);
    press(Qt::Key_Escape);
    clickCell(tan);
    type(QStringLiteral("abc"));
    press(Qt::Key_Return);
    QCOMPARE(rec.messages.size(), std::size_t(2));
    QCOMPARE(QString::fromStdString(rec.messages.back()),
             QStringLiteral("code %1 の単価の値を変換できません ('abc' は数値ではありません)")
                 .arg(code));
}

// The price-factor grid and the master and catalogue grids with their widest values, the window at
// its own size, for a look by eye (written only when RAVELO_SHOTS names a folder).
void TestCellEntry::screenshots() {
    if (!qEnvironmentVariableIsSet("RAVELO_SHOTS")) QSKIP("RAVELO_SHOTS names no folder");
    QVERIFY(startShown(QSize(798, 578)));
    TMainForm& w = program->mainForm();
    auto fill = [](const Cell& c, const QStringList& values) {
        Cell at = c;
        for (const QString& v : values) {
            clickCell(at);
            type(v);
            press(Qt::Key_Return);
            ++at.row;
        }
    };
    const QStringList factors = {"0.00001234", "123456789012345678", "0.65", "1.5", "99999.99"};
    fill(reach(0, QStringLiteral("MutiMOGrid81"), 6, QString(), 1), factors);
    fill(reach(0, QStringLiteral("MutiMOGrid81"), 5, QString(), 1),
         {"123456789", "2147483647", "1500"});
    clickCell(reach(0, QStringLiteral("MutiMOGrid81"), 6, QString(), 7));
    ravelo::test::saveShot(w.grab(), QStringLiteral("cell_entry_prices.png"));
    fill(reach(0, QStringLiteral("HVMutiDBGridZaiM"), 0, QStringLiteral("lbu"), 1), factors);
    fill(reach(0, QStringLiteral("HVMutiDBGridZaiM"), 0, QStringLiteral("ltan"), 1),
         {"123456789012345", "1234567", "0.5"});
    ravelo::test::saveShot(w.grab(), QStringLiteral("cell_entry_master.png"));
    fill(reach(0, QStringLiteral("HVMutiDBGrid2"), 0, QStringLiteral("bu"), 1), factors);
    fill(reach(0, QStringLiteral("HVMutiDBGrid2"), 0, QStringLiteral("Kakaku"), 1),
         {"123456789012345", "1234567"});
    ravelo::test::saveShot(w.grab(), QStringLiteral("cell_entry_catalogue.png"));
    // An editor open on a long value, and the tip of a refused key.
    Cell c = reach(0, QStringLiteral("MutiMOGrid81"), 6, QString(), 2);
    clickCell(c);
    ravelo::test::saveShot(w.grab(), QStringLiteral("cell_entry_editor.png"));
    clickCell(reach(0, QStringLiteral("MutiMOGrid81"), 5, QString(), 3));
    type(QStringLiteral("15."));
    ravelo::test::saveShot(withTip(w), QStringLiteral("cell_entry_refused_point.png"));
    // A drop-down cell refusing a key.
    QVERIFY(startShown(QSize(798, 578)));
    clickCell(reach(5, QStringLiteral("MutiMOGrid55"), 7, QString(), 1));
    type(QStringLiteral("7"));
    ravelo::test::saveShot(withTip(program->mainForm()),
                           QStringLiteral("cell_entry_refused_entry.png"));
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestCellEntry t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_cell_entry.moc"
