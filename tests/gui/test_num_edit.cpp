// The numeric edit driven by real key and mouse events.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QToolTip>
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

    static QWidget* tipLabel() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible()) return w;
        return nullptr;
    }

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

    // A refused key is seen, not only heard: a tip at the field says why, the next accepted key
    // takes it away, and the value keeps what was typed before.
    void aRefusedKeyShowsWhyAtTheField_data() {
        QTest::addColumn<int>("integers");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("minus");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("tip");
        QTest::newRow("point in an integer field")
            << 5 << 0 << false << "15"
            << "." << QStringLiteral("小数点は入力できません");
        QTest::newRow("minus where none is allowed")
            << 5 << 0 << false << "15"
            << "-" << QStringLiteral("マイナスは入力できません");
        QTest::newRow("integer digits full") << 3 << 0 << false << "123"
                                             << "4" << QStringLiteral("桁数が多すぎます");
        QTest::newRow("decimals full") << 3 << 2 << true << "1.23"
                                       << "4" << QStringLiteral("桁数が多すぎます");
        QTest::newRow("second point") << 3 << 2 << true << "1.2"
                                      << "." << QStringLiteral("小数点は一つしか入力できません");
        QTest::newRow("letter") << 5 << 0 << true << "15"
                                << "x" << QStringLiteral("数字以外は入力できません");
    }

    void aRefusedKeyShowsWhyAtTheField() {
        QFETCH(int, integers);
        QFETCH(int, decimals);
        QFETCH(bool, minus);
        QFETCH(QString, typed);
        QFETCH(QString, refused);
        QFETCH(QString, tip);
        edit->setIntegerLength(integers);
        edit->setDecimalLength(decimals);
        edit->setMinus(minus);
        edit->deselect();
        QTest::keyClicks(edit, typed);
        QVERIFY(!QToolTip::isVisible());
        QTest::keyClicks(edit, refused);
        QCOMPARE(edit->Text(), typed);
        QCOMPARE(edit->beepCount(), 1);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
        // The tip stands at the field: just under it, from its left end.
        const QWidget* label = tipLabel();
        QVERIFY(label);
        const QRect field(edit->mapToGlobal(QPoint(0, 0)), edit->size());
        QVERIFY2(label->geometry().top() >= field.center().y() &&
                     label->geometry().top() <= field.bottom() + 12 &&
                     std::abs(label->geometry().left() - field.left()) <= 12,
                 qPrintable(QStringLiteral("tip at %1,%2, field at %3,%4 %5x%6")
                                .arg(label->geometry().left())
                                .arg(label->geometry().top())
                                .arg(field.left())
                                .arg(field.top())
                                .arg(field.width())
                                .arg(field.height())));
        QTest::keyClick(edit, Qt::Key_Backspace);  // accepted: the tip goes
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void leavingTheFieldTakesTheTipAway() {
        edit->setDecimalLength(0);
        QTest::keyClick(edit, Qt::Key_Period);
        QVERIFY(QToolTip::isVisible());
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QTRY_VERIFY(!QToolTip::isVisible());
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
