// The numeric edit driven by real key and mouse events.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include "gui/controls/sa_num_edit.h"
#include "gui/shell/japanese_qt.h"
#include "support/context_menu.h"
#include "support/shots.h"

using ravelo::TSaNumEdit;
using ravelo::testing::itemNames;
using ravelo::testing::itemWords;
using ravelo::testing::openMenu;
using ravelo::testing::pick;

class TestNumEdit : public QObject {
    Q_OBJECT

    QWidget* form = nullptr;
    TSaNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    int changes = 0;

    // A whole-number field of most 9,999 that holds 55, all of it selected, as Ctrl+A leaves it.
    void wholeNumbersTo9999Holding55AllSelected() {
        edit->setIntegerLength(10);
        edit->setDecimalLength(0);
        edit->setMinus(false);
        edit->setMaxValue(9999);
        edit->setText("55");
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    }

    static QWidget* tipLabel() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible()) return w;
        return nullptr;
    }

  private slots:
    // The menus in the program's language, as the program installs it.
    void initTestCase() { ravelo::gui::installJapaneseQt(*qApp); }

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

    // A digit too many puts back the value the field held before the edit, whole selected, and
    // the keys typed after it go on with it.
    void aDigitTooManyPutsBackTheValueBeforeTheEdit() {
        edit->setIntegerLength(3);
        edit->setDecimalLength(0);
        edit->setText("7");
        edit->selectAll();
        QTest::keyClicks(edit, "1234");
        QCOMPARE(edit->Text(), QString("7"));
        QVERIFY(edit->selected());
        QCOMPARE(edit->beepCount(), 1);
        QTest::keyClick(edit, Qt::Key_Period);
        QCOMPARE(edit->beepCount(), 2);
        QCOMPARE(edit->Text(), QString("7"));
        QCOMPARE(changes, 4);
    }

    void backspaceTakesThePointWithTheLastDecimal() {
        edit->setDecimalLength(2);
        edit->deselect();
        QTest::keyClicks(edit, "1.23");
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
        QCOMPARE(changes, 1);  // what it commits comes whole: one change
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

    void clipboardCopiesPlainValueAndPastesFullWidthFigures() {
        edit->setRightMark("円");
        edit->setText("1234567");
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("1234567"));
        QApplication::clipboard()->setText(QString::fromUtf8("８０００"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->Text(), QString("8000"));
        QCOMPARE(changes, 1);
    }

    // A paste, by Ctrl+V or by the menu's Paste, is judged whole as its characters typed would
    // be: refused with the tip the first refused key gets, the value and its selection as they
    // were and nothing told the page; or taken whole. A whole-number field of at most 9,999 that
    // takes no minus (as ③'s), 55 selected.
    void aPasteIsJudgedWhole_data() {
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("tip");  // empty: taken
        QTest::addColumn<QString>("text");
        const QString notNumber = QStringLiteral("数字以外は入力できません");
        for (const bool menu : {false, true}) {
            const char* how = menu ? "menu" : "Ctrl+V";
            QTest::addRow("%s: 1.5", how)
                << menu << "1.5" << QStringLiteral("小数点は入力できません") << "55";
            QTest::addRow("%s: 12abc", how) << menu << "12abc" << notNumber << "55";
            QTest::addRow("%s: -7", how)
                << menu << "-7" << QStringLiteral("マイナスは入力できません (0～9,999)") << "55";
            QTest::addRow("%s: 1 234", how) << menu << "1 234" << notNumber << "55";
            QTest::addRow("%s: 1,234", how) << menu << "1,234" << notNumber << "55";
            QTest::addRow("%s: eleven figures", how)
                << menu << "12345678901" << QStringLiteral("値が大きすぎます (9,999 まで)") << "55";
            QTest::addRow("%s: 10000", how)
                << menu << "10000" << QStringLiteral("値が大きすぎます (9,999 まで)") << "55";
            QTest::addRow("%s: 9999 and a line break", how) << menu << " 9999\n"
                                                            << ""
                                                            << "9999";
        }
    }

    void aPasteIsJudgedWhole() {
        QFETCH(bool, menu);
        QFETCH(QString, pasted);
        QFETCH(QString, tip);
        QFETCH(QString, text);
        wholeNumbersTo9999Holding55AllSelected();
        QToolTip::hideText();
        QApplication::clipboard()->setText(pasted);
        if (menu) {
            QMenu* m = openMenu(edit);
            QVERIFY(m);
            QVERIFY(pick(m, QStringLiteral("edit-paste")));
        } else {
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(edit->Text(), text);
        QCOMPARE(changes, tip.isEmpty() ? 1 : 0);
        QCOMPARE(edit->beepCount(), tip.isEmpty() ? 0 : 1);
        QCOMPARE(edit->selected(), !tip.isEmpty());
        if (!tip.isEmpty()) {
            QVERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), tip);
        }
    }

    // A key or a paste refused takes the keys typed after it with it, each refused with its tip,
    // until a key that types nothing or a click: Ctrl+A and "-5" leave 55 (never 5). Backspace
    // erases the keys refused and nothing more.
    void aRefusedKeyTakesTheKeysAfterIt_data() {
        QTest::addColumn<QString>("refused");  // typed, or "paste" for a paste of 1.5
        QTest::addColumn<int>("ender");        // a key, or 0 for a click
        QTest::addColumn<QString>("after");    // the value after the ender and a 7
        QTest::newRow("-5, Backspace") << "-5" << int(Qt::Key_Backspace) << "7";
        QTest::newRow("-5, Escape") << "-5" << int(Qt::Key_Escape) << "7";
        QTest::newRow("-5, Enter") << "-5" << int(Qt::Key_Return) << "7";
        QTest::newRow("-5, Left") << "-5" << int(Qt::Key_Left) << "557";
        QTest::newRow("-5, a click") << "-5" << 0 << "557";
        QTest::newRow(".5, Backspace") << ".5" << int(Qt::Key_Backspace) << "7";
        QTest::newRow("a paste, then 5, Backspace") << "paste" << int(Qt::Key_Backspace) << "7";
    }

    void aRefusedKeyTakesTheKeysAfterIt() {
        QFETCH(QString, refused);
        QFETCH(int, ender);
        QFETCH(QString, after);
        wholeNumbersTo9999Holding55AllSelected();
        if (refused == QLatin1String("paste")) {
            QApplication::clipboard()->setText(QStringLiteral("1.5"));
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClicks(edit, "5");
        } else {
            QTest::keyClicks(edit, refused);
        }
        const QString tip = QToolTip::text();
        QCOMPARE(edit->Text(), QStringLiteral("55"));
        QCOMPARE(edit->beepCount(), 2);
        QTest::keyClicks(edit, "12");  // however many
        QCOMPARE(edit->Text(), QStringLiteral("55"));
        QCOMPARE(edit->beepCount(), 4);
        QCOMPARE(QToolTip::text(), tip);
        QCOMPARE(changes, 0);
        if (ender == 0)
            QTest::mouseClick(edit, Qt::LeftButton);
        else
            QTest::keyClick(edit, Qt::Key(ender));
        QCOMPARE(edit->Text(), QStringLiteral("55"));
        QTest::keyClicks(edit, "7");
        QCOMPARE(edit->Text(), after);
        QCOMPARE(edit->beepCount(), 4);
        QCOMPARE(changes, 1);
    }

    // A key, a paste, a drop or an Undo that would take the field beyond its most is refused whole:
    // the field shows the value it held when it was entered again, whole selected, never the
    // figures typed before the one too many, with the tip naming the most; the owner hears of the
    // value given back as of any change.
    void aValueBeyondTheMostGoesBackToTheValueEntered_data() {
        QTest::addColumn<QString>("how");  // "keys", "Ctrl+V", "drop" or "Undo"
        QTest::newRow("keys") << "keys";
        QTest::newRow("Ctrl+V") << "Ctrl+V";
        QTest::newRow("drop") << "drop";
        QTest::newRow("Undo") << "Undo";
    }
    void aValueBeyondTheMostGoesBackToTheValueEntered() {
        QFETCH(QString, how);
        edit->setIntegerLength(10);
        edit->setDecimalLength(0);
        edit->setMinus(false);
        edit->setMaxValue(9999);
        edit->setText("55");
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QTest::keyClick(other, Qt::Key_Backtab);  // entered holding 55
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClicks(edit, "12");  // over the value selected
        QCOMPARE(edit->Text(), QStringLiteral("12"));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QToolTip::hideText();
        changes = 0;
        QString tip = QStringLiteral("値が大きすぎます (9,999 まで)");
        QString entered = QStringLiteral("55");
        if (how == QLatin1String("keys")) {
            QTest::keyClicks(edit, "12345");
        } else if (how == QLatin1String("Ctrl+V")) {
            QApplication::clipboard()->setText(QStringLiteral("12345"));
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else if (how == QLatin1String("drop")) {
            QMimeData mime;
            mime.setText(QStringLiteral("12345"));
            const QPoint at = edit->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &drop);
            QVERIFY(drop.isAccepted());
        } else {
            // 300 typed and left; the owner lowers the most to 200; the field entered again
            // holding 300, 7 typed over it, and Undo would put 300 back: the field holds 300.
            QTest::keyClicks(edit, "300");
            QTest::keyClick(edit, Qt::Key_Tab);
            QTRY_VERIFY(other->hasFocus());
            edit->setMaxValue(200);
            QTest::keyClick(other, Qt::Key_Backtab);
            QTRY_VERIFY(edit->hasFocus());
            QTest::keyClicks(edit, "7");
            QCOMPARE(edit->Text(), QStringLiteral("7"));
            changes = 0;
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
            tip = QStringLiteral("値が大きすぎます (200 まで)");
            entered = QStringLiteral("300");
        }
        QCOMPARE(edit->Text(), entered);
        QVERIFY(edit->selected());
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
        QVERIFY(changes >= 1);        // the value given back is heard of
        QTest::keyClicks(edit, "4");  // goes on with what was refused
        QCOMPARE(edit->Text(), entered);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, "4");
        QCOMPARE(edit->Text(), QStringLiteral("4"));
    }

    // Ctrl+Y redoes what Undo undid, as Ctrl+Shift+Z and the menu's Redo do: nothing refused.
    void ctrlYRedoes() {
        wholeNumbersTo9999Holding55AllSelected();
        QTest::keyClicks(edit, "12");
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit->Text(), QStringLiteral("55"));
        QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(edit->Text(), QStringLiteral("12"));
        QCOMPARE(edit->beepCount(), 0);
        QVERIFY(!QToolTip::isVisible());
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(edit->Text(), QStringLiteral("12"));
        QCOMPARE(edit->beepCount(), 0);
    }

    // The field offers a line edit's own menu, in the program's language: the same items, keys
    // and states, and each does what it says (Undo and Redo by their keys too).
    void theMenuIsALineEditsMenu() {
        // Both hold 12 typed, then select all: the same menu.
        other->setFocus();
        other->setText(QString());
        QTest::keyClicks(other, "12");
        other->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("3"));
        QMenu* theirs = openMenu(other);
        QVERIFY(theirs);
        const QStringList expected = itemWords(theirs);
        theirs->close();
        QVERIFY(expected.join(QString()).contains(QStringLiteral("貼り付け")));
        edit->setFocus();
        edit->deselect();
        QTest::keyClicks(edit, "12");
        edit->selectAll();
        QMenu* ours = openMenu(edit);
        QVERIFY(ours);
        QCOMPARE(itemWords(ours), expected);
        QCOMPARE(itemNames(ours),
                 QStringList({"edit-undo", "edit-redo", "-", "edit-cut", "edit-copy", "edit-paste",
                              "edit-delete", "-", "select-all"}));

        // Each item at work.
        QVERIFY(pick(ours, QStringLiteral("edit-copy")));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12"));
        QVERIFY(pick(openMenu(edit), QStringLiteral("edit-undo")));
        QCOMPARE(edit->Text(), QString());  // the keys typed in a row are one change
        QVERIFY(pick(openMenu(edit), QStringLiteral("edit-redo")));
        QCOMPARE(edit->Text(), QStringLiteral("12"));
        QVERIFY(pick(openMenu(edit), QStringLiteral("select-all")));
        QVERIFY(edit->selected());
        QVERIFY(pick(openMenu(edit), QStringLiteral("edit-cut")));
        QCOMPARE(edit->Text(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12"));
        QVERIFY(pick(openMenu(edit), QStringLiteral("edit-paste")));
        QCOMPARE(edit->Text(), QStringLiteral("12"));
        edit->selectAll();
        QVERIFY(pick(openMenu(edit), QStringLiteral("edit-delete")));
        QCOMPARE(edit->Text(), QString());
        QCOMPARE(changes, 7);  // 1, 2, undo, redo, cut, paste, delete
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit->Text(), QStringLiteral("12"));
        QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(edit->Text(), QString());
        QCOMPARE(edit->beepCount(), 0);

        // A read-only field: Copy and Select All only.
        edit->setReadOnly(true);
        edit->setText("42");
        other->setReadOnly(true);
        other->setText("42");
        other->setFocus();
        QMenu* readOnlyTheirs = openMenu(other);
        QVERIFY(readOnlyTheirs);
        const QStringList readOnlyExpected = itemWords(readOnlyTheirs);
        readOnlyTheirs->close();
        edit->setFocus();
        edit->deselect();
        QMenu* readOnlyOurs = openMenu(edit);
        QVERIFY(readOnlyOurs);
        QCOMPARE(itemWords(readOnlyOurs), readOnlyExpected);
        readOnlyOurs->close();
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
        QCOMPARE(edit->Text(), QString());  // the value from before the edit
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
