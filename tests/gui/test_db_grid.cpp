// The data grids over a breakdown table, driven by real key events.
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>

#include "core/tables/data_module.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "support/shots.h"

using namespace ravelo;

// Fixture for the data-grid tests: init builds a fresh four-row table and a grid on a shown form
// before each test, and cleanup tears both down after it, so no test sees another's edits, hooks
// or column widths.
class TestDBGrid : public QObject {
    Q_OBJECT

    QWidget* form = nullptr;
    // Child of form, so it is deleted together with form in cleanup and must not be deleted on its
    // own.
    THVMutiDBGrid* grid = nullptr;
    // Outlives the grid in each test, because cleanup deletes the form before resetting this.
    std::unique_ptr<Table> table;
    // Messages the grid would show to the user, gathered by the showError hook set in init and
    // emptied before each test.
    QStringList errors;

    // Fills one record of the breakdown layout: code is 1000 + no, so row 1 gets 1001, as
    // showsTheTableWithFieldFormats expects. The su and tan texts must parse as currency, since
    // the parse result is dereferenced.
    void addRow(int no, int kno, const char* mei, const char* su, const char* tan) {
        std::vector<Value> v(breakdownFields().size());
        v[uNo] = Value::integer(no);
        v[uCode] = Value::integer(1000 + no);
        v[uKno] = Value::integer(kno);
        v[uMei] = Value::text(mei);
        v[uSu] = Value::currency(*Currency::parse(su));
        v[uTan] = Value::currency(*Currency::parse(tan));
        QVERIFY(table->appendRecord(v));
    }

    // Types as the keyboard does: each key goes to whatever has the focus (the editor once open).
    static void type(const QString& keys) {
        // The focus widget is looked up again for every key, because the first key opens the cell
        // editor and moves the focus into it. Each character is sent as a Latin-1 key, so only
        // ASCII text is typed here.
        for (const QChar c : keys) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }

    // Enter stores the row and goes one row down, as on the breakdown page.
    void enterGoesDown() {
        // Clearing ch to 0 stops the grid from handling Enter itself. The Down key then leaves the
        // row, which stores it, as checked by the recNo step from 2 to 3 in
        // typingEditsAndEnterAsDownStoresTheRow.
        grid->onKeyPress = [](TDBGridEx* g, char32_t& ch) {
            if (ch == U'\r') {
                ch = 0;
                g->keyDown(Qt::Key_Down);
            }
        };
    }

    // Returns -1 when no column is bound to the field, which would make the index-based checks
    // fail.
    int colOf(const char* field) const {
        for (int i = 0; i < static_cast<int>(grid->columns().size()); ++i)
            if (grid->column(i).fieldName == field) return i;
        return -1;
    }

  private slots:
    void init() {
        // The table is keyed by "No". Four rows are added, and first() leaves the cursor on record
        // 1, so every test starts on grid row 0.
        table = std::make_unique<Table>("DSetUchiPi", breakdownFields(), "No");
        table->createDataSet();
        addRow(1, 2000, "給水設備", "1", "1234567");
        addRow(2, 2001, "排水設備", "1", "89000.5");
        addRow(3, 2002, "衛生器具", "2.25", "-500");
        addRow(4, 2003, "合計", "1", "0");
        table->first();

        form = new QWidget;
        auto* layout = new QVBoxLayout(form);
        grid = new THVMutiDBGrid(form);
        layout->addWidget(grid);
        form->resize(600, 220);
        // Six columns: "No" is hidden, "code" is read-only and grey, and "biko" has no caption, so
        // its header falls back to the field name.
        std::vector<TDBGridColumn> cols(6);
        cols[0].fieldName = "No";
        cols[0].visible = false;
        cols[1].fieldName = "code";
        cols[1].width = 40;
        cols[1].readOnly = true;
        cols[1].color = QColor(227, 227, 227);
        cols[2].fieldName = "mei";
        cols[2].titleCaption = QString::fromUtf8("名  称");
        cols[2].titleAlignment = Qt::AlignHCenter;
        cols[2].width = 170;
        cols[3].fieldName = "su";
        cols[3].titleCaption = QString::fromUtf8("数 量");
        cols[3].titleAlignment = Qt::AlignHCenter;
        cols[3].width = 45;
        cols[4].fieldName = "tan";
        // The semicolon splits this caption over two header lines, which
        // titleCaptionsWithSemicolonTakeTwoLines relies on.
        cols[4].titleCaption = QString::fromUtf8("金;額");
        cols[4].titleAlignment = Qt::AlignHCenter;
        cols[4].width = 120;
        cols[5].fieldName = "biko";
        cols[5].width = 160;
        grid->setColumns(cols);
        // Vertical only: the test checks that the vertical bar appears as needed and the
        // horizontal one is always off.
        grid->setScrollBars(TScrollStyle::ssVertical);
        grid->setDataSet(table.get());
        errors.clear();
        // Collects messages so tests can count and read them instead of seeing a dialog.
        grid->showError = [this](const QString& m) { errors << m; };
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // Keys typed by the tests go to the focus widget, so the grid must hold the focus before a
        // test starts; QTRY_VERIFY waits for that.
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
    }

    void cleanup() {
        delete form;
        form = nullptr;
        table.reset();
    }

    void showsTheTableWithFieldFormats() {
        QCOMPARE(grid->model()->rowCount(), 4);
        // Currency cells show thousands separators and keep only the decimals they have: 1234567
        // becomes "1,234,567", 89000.5 becomes "89,000.5".
        QCOMPARE(grid->cellText(0, colOf("tan")), QString("1,234,567"));
        QCOMPARE(grid->cellText(1, colOf("tan")), QString("89,000.5"));
        QCOMPARE(grid->cellText(2, colOf("tan")), QString("-500"));
        QCOMPARE(grid->cellText(2, colOf("su")), QString("2.25"));
        QCOMPARE(grid->cellText(0, colOf("code")), QString("1001"));
        QVERIFY(grid->isColumnHidden(colOf("No")));
        // A column without a caption shows its field's name.
        QCOMPARE(grid->model()->headerData(colOf("biko"), Qt::Horizontal).toString(),
                 QString("biko"));
        QCOMPARE(grid->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        ravelo::test::saveShot(grid->grab(), QStringLiteral("db_grid.png"));
    }

    void titleCaptionsWithSemicolonTakeTwoLines() {
        QCOMPARE(THVMutiDBGrid::titleLines(QString::fromUtf8("数 量")), QString::fromUtf8("数 量"));
        // Only the first semicolon becomes a line break: "a;b;c" gives "a\nb;c".
        QCOMPARE(THVMutiDBGrid::titleLines("a;b;c"), QString("a\nb;c"));
        const int line = QFontMetrics(grid->TitleFont()).height();
        // Because the "tan" caption takes two lines, the header must be at least two title-font
        // lines high.
        QVERIFY(grid->horizontalHeader()->sizeHint().height() >= 2 * line);
    }

    void cursorAndGridMoveTogether() {
        QCOMPARE(grid->currentGridRow(), 0);
        QCOMPARE(grid->currentIndex().row(), 0);
        // Record numbers count from 1 and grid rows from 0, so record 3 is row 2.
        table->setRecNo(3);
        QCOMPARE(grid->currentIndex().row(), 2);
        // Down from row 2 reaches record 4; the two Ups that follow end on record 2.
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(table->recNo(), 4);
        QTest::keyClick(grid, Qt::Key_Up);
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(table->recNo(), 2);
    }

    void typingEditsAndEnterAsDownStoresTheRow() {
        enterGoesDown();  // as the breakdown page turns Enter into a Down key
        // Row 1 is record 2.
        grid->setCurrentIndex(grid->model()->index(1, colOf("mei")));
        QCOMPARE(table->recNo(), 2);
        // The first typed key opens the editor, and the following keys go into it.
        type("Pump");
        QVERIFY(grid->editorShown());
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);
        // Through the hook, Return becomes Down: the row is stored, the table goes back to Browse
        // and the cursor lands on record 3.
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(table->recNo(), 3);
        QCOMPARE(table->state(), TableState::Browse);
        table->setRecNo(2);
        QCOMPARE(table->field("mei").asString(), std::string("Pump"));
        QCOMPARE(grid->cellText(1, colOf("mei")), QString("Pump"));
    }

    void badNumberIsRefusedWithAMessage() {
        grid->setCurrentIndex(grid->model()->index(0, colOf("su")));
        // "x1" is not a number, so leaving the cell with Tab is refused. The message names the
        // typed text, and the stored quantity stays 1.
        type("x1");
        QWidget* editor = QApplication::focusWidget();
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors.first().contains("x1"));
        table->first();
        QCOMPARE(table->field("su").asCurrency(), Currency::fromInt(1));
        // A good number is stored when the row is left.
        grid->setCurrentIndex(grid->model()->index(0, colOf("su")));
        type("3.5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Moving to another row stores the pending row, so 3.5 reaches the table.
        QTest::keyClick(grid, Qt::Key_Down);
        table->first();
        QCOMPARE(table->field("su").asString(), std::string("3.5"));
    }

    void readOnlyColumnsAndEscape() {
        grid->setCurrentIndex(grid->model()->index(0, colOf("code")));
        // A key in a read-only column opens no editor.
        type("9");
        QVERIFY(!grid->editorShown());
        grid->setCurrentIndex(grid->model()->index(0, colOf("mei")));
        type("memo");
        // Tab only moves to the next column. The row stays in Edit, so a grid-level Escape can
        // still drop the whole row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(grid->currentColumn(), colOf("su"));
        QCOMPARE(table->state(), TableState::Edit);  // the row is not stored yet
        QCOMPARE(grid->cellText(0, colOf("mei")), QString("memo"));
        QTest::keyClick(grid, Qt::Key_Escape);
        QCOMPARE(table->state(), TableState::Browse);
        QCOMPARE(table->field("mei").asString(), std::string("給水設備"));
        QCOMPARE(grid->cellText(0, colOf("mei")), QString::fromUtf8("給水設備"));
        // Tab from the last column goes on to the next row and stores the row.
        grid->setCurrentIndex(grid->model()->index(0, colOf("biko")));
        type("memo");
        // "biko" is the last column, so Tab wraps to record 2 and stores record 1 on the way.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(table->recNo(), 2);
        QCOMPARE(table->state(), TableState::Browse);
    }

    // Escape in the cell editor closes it without storing: the cell and the row are as they were,
    // also after a click on another row.
    void escapeInTheCellEditorRestoresTheCell() {
        const QRect rect = grid->visualRect(grid->model()->index(0, colOf("tan")));
        // A click on the cell only selects it; the typed key then opens the editor.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
        type("9");
        QVERIFY(grid->editorShown());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!grid->editorShown());
        QCOMPARE(grid->cellText(0, colOf("tan")), QString("1,234,567"));
        QCOMPARE(table->state(), TableState::Browse);
        const QRect below = grid->visualRect(grid->model()->index(1, colOf("tan")));
        // Leaving for another row must not store the value the Escape dropped.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, below.center());
        table->first();
        QCOMPARE(table->field("tan").asCurrency(), *Currency::parse("1234567"));
        QCOMPARE(grid->cellText(0, colOf("tan")), QString("1,234,567"));
    }

    // Edits finished by Enter (the row stored) in two rows, then one cancelled by Escape: Ctrl+Z
    // takes back the stored ones, the last first, each stored at once; Ctrl+Y puts them in again.
    // Where the cell editor holds keys of its own, Ctrl+Z takes back those first.
    void undoAndRedoTakeBackTheEditsFinishedOneAtATime() {
        enterGoesDown();
        auto stored = [this](int recNo, const char* field) {
            table->setRecNo(recNo);
            return table->field(field).asString();
        };
        auto editor = [] { return QApplication::focusWidget(); };
        grid->setCurrentIndex(grid->model()->index(0, colOf("mei")));
        type("Pump");
        QTest::keyClick(editor(), Qt::Key_Return);
        grid->setCurrentIndex(grid->model()->index(1, colOf("su")));
        type("4");
        QTest::keyClick(editor(), Qt::Key_Return);
        grid->setCurrentIndex(grid->model()->index(2, colOf("tan")));
        type("7");
        QTest::keyClick(editor(), Qt::Key_Tab);
        // The third edit is cancelled with its row, so only two edits are on the undo history.
        QTest::keyClick(grid, Qt::Key_Escape);  // the row's edit cancelled: no edit to undo
        QCOMPARE(stored(3, "tan"), std::string("-500"));
        // The cursor moves away so the first undo has to bring it back to the undone cell, as
        // checked after the first Ctrl+Z.
        grid->setCurrentIndex(grid->model()->index(3, colOf("mei")));

        // Undo goes last edit first: row 1's quantity returns to 1 and is stored at once.
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(table->state(), TableState::Browse);
        QCOMPARE(grid->currentIndex(), grid->model()->index(1, colOf("su")));
        QCOMPARE(grid->cellText(1, colOf("su")), QString("1"));
        QCOMPARE(stored(2, "su"), std::string("1"));
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(grid->cellText(0, colOf("mei")), QString::fromUtf8("給水設備"));
        QCOMPARE(stored(1, "mei"), std::string("給水設備"));
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);  // nothing left to undo
        QCOMPARE(stored(1, "mei"), std::string("給水設備"));
        QCOMPARE(stored(2, "su"), std::string("1"));
        // Redo goes in the opposite order, so only the name returns; Ctrl+Shift+Z then redoes the
        // quantity as a second redo key.
        QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(stored(1, "mei"), std::string("Pump"));
        QCOMPARE(stored(2, "su"), std::string("1"));
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(stored(2, "su"), std::string("4"));
        QCOMPARE(grid->cellText(1, colOf("su")), QString("4"));

        // Keys typed in the open editor are its own to undo; then the grid's last edit.
        grid->setCurrentIndex(grid->model()->index(1, colOf("su")));
        // F2 opens the editor with the stored "4"; End and "5" make "45".
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClick(editor(), Qt::Key_End);
        type("5");
        QCOMPARE(qobject_cast<QLineEdit*>(editor())->text(), QString("45"));
        // The first Ctrl+Z undoes the editor's own key. The second finds nothing left in the
        // editor, closes it and undoes the grid's last edit, the quantity 4 back to 1.
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(qobject_cast<QLineEdit*>(editor())->text(), QString("4"));
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!grid->editorShown());
        QCOMPARE(stored(2, "su"), std::string("1"));
        QCOMPARE(errors, QStringList());
    }

    // An Undo whose value the cell no longer takes is refused with the message a typed value gets,
    // and stays to be undone; a cell changed otherwise since its edit drops the history.
    void anUndoTheCellRefusesIsSaid() {
        QString refused;
        std::vector<TDBGridColumn> cols = grid->columns();
        // A non-empty return refuses the text with that message; an empty one lets it through.
        cols[static_cast<std::size_t>(colOf("tan"))].refuseInRow = [&refused](int,
                                                                              const QString& t) {
            return t == refused ? QStringLiteral("合計の金額が桁あふれします") : QString();
        };
        grid->setColumns(cols);
        enterGoesDown();
        grid->setCurrentIndex(grid->model()->index(0, colOf("tan")));
        type("5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(table->state(), TableState::Browse);
        QCOMPARE(grid->cellText(0, colOf("tan")), QString("5"));
        // From now on the old value 1234567 is refused, so the undo of 5 must fail.
        refused = QStringLiteral("1234567");
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        // The message gives both the refused text and the column's reason, while the cell keeps 5
        // and the undo stays on the history.
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(QStringLiteral("1234567")) &&
                     errors.first().contains(QStringLiteral("合計の金額が桁あふれします")),
                 qPrintable(errors.first()));
        QCOMPARE(grid->cellText(0, colOf("tan")), QString("5"));
        table->first();
        QCOMPARE(table->field("tan").asString(), std::string("5"));
        refused.clear();
        // With the refusal lifted, the same undo goes through and restores 1,234,567.
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(grid->cellText(0, colOf("tan")), QString("1,234,567"));
        // Redone, then the cell changed otherwise: there is nothing to undo any more.
        QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(grid->cellText(0, colOf("tan")), QString("5"));
        table->first();
        // A change made straight on the table, not through the grid, drops the history, so the
        // next Ctrl+Z changes nothing and adds no message.
        table->edit();
        table->field("tan").setValue(Value::text("6"));
        table->post();
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(grid->cellText(0, colOf("tan")), QString("6"));
        QCOMPARE(errors.size(), 1);
    }

    void controlDeleteAsksFirst() {
        bool answer = false;
        int asked = 0;
        // Asked once per Ctrl+Delete; a false answer keeps the record.
        grid->confirmDelete = [&] {
            ++asked;
            return answer;
        };
        table->setRecNo(2);
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(asked, 1);
        QCOMPARE(table->recordCount(), 4);
        answer = true;
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        // Record 2 is gone, so grid row 1 now shows what was record 3.
        QCOMPARE(table->recordCount(), 3);
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(grid->cellText(1, colOf("mei")), QString::fromUtf8("衛生器具"));
    }

    void filterAndDrawHookFollowTheTable() {
        int drawn = 0;
        grid->onDrawColumnCell = [&](TDBGridEx* g, QPainter& p, const QRect& r, int col,
                                     const std::vector<Value>& row, TDBGridDrawState st) {
            // Only the code column gets the custom drawing; the other cells are drawn without this
            // hook's picture.
            if (g->column(col).fieldName != "code") return;
            ++drawn;
            // A picture at the left, twice as wide as the cell is high, then the text.
            const QRect pic(r.left(), r.top(), 2 * r.height(), r.height());
            // Green for kno 2000, which is row 1; red for the others.
            p.fillRect(pic, row[uKno].toInteger() == 2000 ? Qt::darkGreen : Qt::darkRed);
            // The default drawing puts the code text in what is left of the cell to the right of
            // the picture.
            g->defaultDrawColumnCell(p, r.adjusted(pic.width(), 0, 0, 0), col,
                                     QString::fromStdString(row[uCode].toString()), st);
        };
        // The width is set before filtering so the test can tell whether the reload after the
        // filter keeps it.
        grid->setColumnWidth(colOf("code"), 70);
        // kno 2000 and 2002 match records 1 and 3, so two rows remain and the second shows record
        // 3's name.
        table->setFilter(TableFilter::values("kno", {2000, 2002}));
        table->setFiltered(true);
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(grid->cellText(1, colOf("mei")), QString::fromUtf8("衛生器具"));
        // The reload keeps the column widths and hidden columns.
        QCOMPARE(grid->columnWidth(colOf("code")), 70);
        QVERIFY(grid->isColumnHidden(colOf("No")));
        ravelo::test::saveShot(grid->grab(), QStringLiteral("db_grid_filtered.png"));
        // Grabbing paints every visible row, so each of the two filtered rows runs the hook at
        // least once.
        QVERIFY(drawn >= 2);
    }
};

QTEST_MAIN(TestDBGrid)
#include "test_db_grid.moc"
