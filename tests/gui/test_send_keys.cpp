// Key strings played into the focused control through the program's own event loop.
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/send_keys_player.h"

using namespace ravelo;

// Each test gets a fresh form from init, a line edit above a 4 x 5 grid with focus on the grid;
// cleanup waits for the shared player to stop before it deletes the form.
class TestSendKeys : public QObject {
    Q_OBJECT

    QWidget* form = nullptr;
    TMutiMOStringGrid* grid = nullptr;
    QLineEdit* line = nullptr;

    // Polls the shared player until it is idle; QTRY_VERIFY fails the test if it is still playing
    // when the timeout ends.
    static void waitForPlayback() { QTRY_VERIFY(!SendKeysPlayer::instance().playing()); }

  private slots:
    void init() {
        form = new QWidget;
        auto* layout = new QVBoxLayout(form);
        line = new QLineEdit(form);
        grid = new TMutiMOStringGrid(form);
        grid->setColCount(4);
        grid->setRowCount(5);
        // With goTabs, Tab moves the grid's current cell, as the first test checks (column 1 to
        // 2).
        grid->setOptions(grid->options() | goEditing | goTabs);
        layout->addWidget(line);
        layout->addWidget(grid);
        form->resize(400, 300);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
    }

    void cleanup() {
        waitForPlayback();
        delete form;
        form = nullptr;
    }

    void tabAndDownMoveTheGridsCurrentCell() {
        // The current cell starts at column 1, row 1.
        QCOMPARE(grid->col(), 1);
        QCOMPARE(grid->row(), 1);
        QCOMPARE(SendKeys("{TAB}"), 0);
        // The call returns at once; the keys arrive through the event loop.
        QCOMPARE(grid->col(), 1);
        QVERIFY(SendKeysPlayer::instance().playing());
        QTRY_COMPARE(grid->col(), 2);
        waitForPlayback();
        // Both spellings of the key name are read alike, each moving one row: row 1 to 3.
        QCOMPARE(SendKeys("{down}{DOWN}"), 0);
        QTRY_COMPARE(grid->row(), 3);
        QCOMPARE(grid->col(), 2);
    }

    void shiftTabMovesBack() {
        grid->moveTo(3, 2);
        // A leading tilde adds Shift, so Tab moves back from column 3 to 2.
        QCOMPARE(SendKeys("~{TAB}"), 0);
        QTRY_COMPARE(grid->col(), 2);
        QCOMPARE(grid->row(), 2);
    }

    void typedCharactersReachTheEditor() {
        line->setFocus();
        QTRY_VERIFY(line->hasFocus());
        // Backspace removes the "!", and ~a types "A", leaving "Ab1A".
        QCOMPARE(SendKeys("Ab1!{BKSP}~a"), 0);
        waitForPlayback();
        QCOMPARE(line->text(), QString("Ab1A"));
        // Ctrl+A selects all, so the next key replaces the text.
        QCOMPARE(SendKeys("^az"), 0);
        waitForPlayback();
        QCOMPARE(line->text(), QString("z"));
    }

    void keysFollowTheFocusAsItMoves() {
        line->setFocus();
        QTRY_VERIFY(line->hasFocus());
        // The "7" lands in the line edit, then Tab moves the focus on to the grid or its in-place
        // editor.
        QCOMPARE(SendKeys("7{TAB}"), 0);
        waitForPlayback();
        QCOMPARE(line->text(), QString("7"));
        QVERIFY(grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()));
    }

    void secondCallWhilePlayingIsRefused() {
        // A call made while one is playing returns 4 and plays nothing, so the row moves only from
        // 1 to 2; {TABX} returns 2 and the unclosed {TAB returns 3, neither starting playback.
        QCOMPARE(SendKeys("{DOWN}"), 0);
        QCOMPARE(SendKeys("{DOWN}"), 4);
        waitForPlayback();
        QCOMPARE(grid->row(), 2);
        QCOMPARE(SendKeys("{TABX}"), 2);
        QCOMPARE(SendKeys("{TAB"), 3);
        QVERIFY(!SendKeysPlayer::instance().playing());
    }
};

QTEST_MAIN(TestSendKeys)
#include "test_send_keys.moc"
