// The numeric edit driven by real key and mouse events.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include "gui/controls/sa_num_edit.h"
#include "support/shots.h"

using ravelo::TSaNumEdit;

class TestNumEdit : public QObject {
    Q_OBJECT

    QWidget* form = nullptr;
    TSaNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    int changes = 0;

  private slots:
    void init() {
        form = new QWidget;
        auto* layout = new QVBoxLayout(form);
        edit = new TSaNumEdit(form);
        other = new QLineEdit(form);
        layout->addWidget(edit);
        layout->addWidget(other);
        changes = 0;
        edit->onChange = [this](TSaNumEdit*) { ++changes; };
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
    }

    void cleanup() {
        delete form;
        form = nullptr;
    }

    void typingStopsAtIntegerLength() {
        edit->setIntegerLength(3);
        edit->setDecimalLength(0);
        edit->deselect();
        QTest::keyClicks(edit, "1234");
        QCOMPARE(edit->Text(), QString("123"));
        QCOMPARE(edit->beepCount(), 1);
        QTest::keyClick(edit, Qt::Key_Period);
        QCOMPARE(edit->beepCount(), 2);
        QCOMPARE(changes, 3);
    }

    void backspaceTakesThePointWithTheLastDecimal() {
        edit->setDecimalLength(2);
        edit->deselect();
        QTest::keyClicks(edit, "1.234");
        QCOMPARE(edit->Text(), QString("1.23"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->Text(), QString("1.2"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->Text(), QString("1"));
    }

    void fullWidthDigitsFromTheInputMethod() {
        edit->deselect();
        QInputMethodEvent ime;
        ime.setCommitString(QString::fromUtf8("１２３４"));
        QApplication::sendEvent(edit, &ime);
        QCOMPARE(edit->Text(), QString("1234"));
        QCOMPARE(edit->displayText(), QString("1,234"));
        QCOMPARE(changes, 4);
    }

    void assignmentShowsGroupedAndFiresNothing() {
        edit->setText("1,234");
        QCOMPARE(edit->Text(), QString("1234"));
        QCOMPARE(edit->displayText(), QString("1,234"));
        edit->setText("12a34");
        QCOMPARE(edit->Text(), QString("12"));
        QCOMPARE(changes, 0);
    }

    void doubleClickThenTypingReplaces() {
        edit->setText("2000");
        edit->deselect();
        QTest::mouseDClick(edit, Qt::LeftButton);
        QVERIFY(edit->selected());
        QTest::keyClick(edit, Qt::Key_7);
        QCOMPARE(edit->Text(), QString("7"));
        QCOMPARE(changes, 1);
    }

    void singleClickAfterADoubleClickDeselects() {
        edit->setText("2000");
        // What a real double click delivers: press, release, press, double click, release.
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::mousePress(edit, Qt::LeftButton);
        QTest::mouseDClick(edit, Qt::LeftButton);
        QTest::mouseRelease(edit, Qt::LeftButton);
        QVERIFY(edit->selected());
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(!edit->selected());
        QTest::keyClick(edit, Qt::Key_5);
        QCOMPARE(edit->Text(), QString("20005"));
    }

    void inputStopFollowsTheFieldsWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("allTaken");
        QTest::newRow("narrow") << 50 << false;
        QTest::newRow("wide") << 400 << true;
    }

    void inputStopFollowsTheFieldsWidth() {
        QFETCH(int, width);
        QFETCH(bool, allTaken);
        TSaNumEdit field;
        field.setOptions(TSaNumEdit::eoORInputStop);
        field.resize(width, field.height());
        QTest::keyClicks(&field, "123456789");
        QCOMPARE(field.Text() == "123456789", allTaken);
        QCOMPARE(field.beepCount() > 0, !allTaken);
        const QFontMetrics fm(field.font());
        QVERIFY(fm.horizontalAdvance(field.displayText()) <= width);
    }

    void tabInSelectsAllAndLeavingDropsLoneMinus() {
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        edit->setText("15");
        QTest::keyClick(other, Qt::Key_Backtab);
        QTRY_VERIFY(edit->hasFocus());
        QVERIFY(edit->selected());
        QTest::keyClick(edit, Qt::Key_Minus);  // replaces the selection by a lone minus
        QCOMPARE(edit->Text(), QString("-"));
        QTest::keyClick(edit, Qt::Key_Tab);
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(edit->Text(), QString(""));
        QVERIFY(!edit->selected());
    }

    void clipboardCopiesPlainValueAndPastesNormalised() {
        edit->setRightMark("円");
        edit->setText("1234567");
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("1234567"));
        QApplication::clipboard()->setText(QString::fromUtf8("８，０００"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->Text(), QString("8000"));
        QCOMPARE(changes, 1);
    }

    void readOnlyIgnoresEditsSilently() {
        edit->setReadOnly(true);
        edit->setText("42");
        QApplication::clipboard()->setText("7");
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, "9-");
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->Text(), QString("42"));
        QCOMPARE(edit->beepCount(), 0);
        QCOMPARE(changes, 0);
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("42"));
    }

    void enterMovesFocusOnlyWhenAsked() {
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->beepCount(), 0);
        edit->setEnterFocusMove(true);
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY(other->hasFocus());
    }

    void caretStandsBeforeFillerZeros() {
        edit->setDecimalLength(2);
        edit->setDecimalFixed(true);
        edit->setText("12.5");
        QCOMPARE(edit->displayText(), QString("12.50"));
        const QPoint caret = edit->caretPos();
        // The caret is left of the right end of the block by the width of the filler zero.
        const QFontMetrics fm(edit->font());
        QVERIFY(caret.x() < edit->width() - 2 - 2 - fm.horizontalAdvance("0") + 2);
        QVERIFY(caret.x() > edit->width() / 2);
        ravelo::test::saveShot(edit->grab(), QStringLiteral("num_edit_fixed.png"));
    }
};

QTEST_MAIN(TestNumEdit)
#include "test_num_edit.moc"
