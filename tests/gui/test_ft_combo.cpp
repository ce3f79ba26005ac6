// The flat combo box driven by real key and mouse events.
// Mouse events go through the window system layer, so they reach the pop-up list's own window.
#define QTEST_QPA_MOUSE_HANDLING
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

#include "gui/controls/ft_combo.h"
#include "support/shots.h"

using ravelo::TFtCombo;
using ravelo::TFtComboStyle;

// Qt Test runs init before and cleanup after each private slot, so every test starts with a new
// form, an empty event log, five items, no item chosen and the focus in the combo's text edit.
class TestFtCombo : public QObject {
    Q_OBJECT

    QWidget* form = nullptr;
    TFtCombo* combo = nullptr;
    QLineEdit* other = nullptr;
    // Each callback appends one entry, "change:", "click:" plus the combo's text at that moment,
    // or "dropdown", so tests can compare the exact order of firings.
    QStringList events;

    // The first three items begin with two spaces, which count as part of the text the tests
    // compare; only "75 kVA" begins with 7, which the typed-letter search relies on.
    static QStringList units() { return {"  1 [基]", "  2 [基]", "  3 [基]", "50 kVA", "75 kVA"}; }

  private slots:
    // Items are set before the log is cleared and before the callbacks are assigned, so filling
    // the list records nothing; the form is shown and exposed before setFocus, and QTRY_VERIFY
    // polls until the inner text edit holds the focus.
    void init() {
        form = new QWidget;
        auto* layout = new QVBoxLayout(form);
        combo = new TFtCombo(form);
        other = new QLineEdit(form);
        layout->addWidget(combo);
        layout->addWidget(other);
        layout->addStretch();
        form->resize(200, 150);
        combo->setItems(units());
        events.clear();
        combo->onChange = [this](TFtCombo* c) { events << "change:" + c->Text(); };
        combo->onClick = [this](TFtCombo* c) { events << "click:" + c->Text(); };
        combo->onDropDown = [this](TFtCombo*) { events << "dropdown"; };
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        combo->setFocus();
        QTRY_VERIFY(combo->TextEdit()->hasFocus());
    }

    // Deleting the form also deletes the combo and the line edit, since both were created with the
    // form as parent.
    void cleanup() {
        delete form;
        form = nullptr;
    }

    void itemIndexAssignment() {
        combo->setText("typed");
        events.clear();
        // With typed text and no item, index -1 keeps the text; the log then holds only the change
        // from choosing item 2.
        combo->setItemIndex(-1);
        QCOMPARE(combo->Text(), QString("typed"));
        QCOMPARE(combo->ItemIndex(), -1);
        combo->setItemIndex(2);
        QCOMPARE(combo->Text(), QString("  3 [基]"));
        QCOMPARE(combo->ItemIndex(), 2);
        // Setting the index in code fires change only, with no click.
        QCOMPARE(events, QStringList{"change:  3 [基]"});
        // Assigning the same item again changes no text and fires nothing.
        combo->setItemIndex(2);
        QCOMPARE(events.size(), 1);
        // Out of range behaves as -1.
        combo->setItemIndex(9);
        QCOMPARE(combo->ItemIndex(), -1);
        QCOMPARE(combo->Text(), QString("  3 [基]"));
    }

    void openingTheListFindsTheText() {
        combo->setText("  2 [基]");
        // Alt+Down opens the list, and opening looks up the current text, here finding item 1.
        QTest::keyClick(combo->TextEdit(), Qt::Key_Down, Qt::AltModifier);
        QVERIFY(combo->listVisible());
        QCOMPARE(combo->ItemIndex(), 1);
        QCOMPARE(events.last(), QString("dropdown"));
        QTest::keyClick(combo->TextEdit(), Qt::Key_F4);
        QVERIFY(!combo->listVisible());

        // "80 kVA" matches no item, so the list opens with index -1 and the text is left as typed.
        combo->setText("80 kVA");
        QTest::keyClick(combo->TextEdit(), Qt::Key_F4);
        QVERIFY(combo->listVisible());
        QCOMPARE(combo->ItemIndex(), -1);
        QCOMPARE(combo->Text(), QString("80 kVA"));
        // The search ignores letter case and shows the item's own spelling.
        QTest::keyClick(combo->TextEdit(), Qt::Key_Escape);
        // CloseUp is called whatever Escape did, so DropDown below starts from a closed list.
        combo->CloseUp();
        combo->setText("50 KVA");
        combo->DropDown();
        QCOMPARE(combo->ItemIndex(), 3);
        QCOMPARE(combo->Text(), QString("50 kVA"));
    }

    void arrowKeysStepThroughTheItems() {
        QCOMPARE(combo->ItemIndex(), -1);
        // With the list closed, Down chooses item 0 from -1 and fires change then click without
        // opening the list; Up at item 0 moves nothing and fires nothing.
        QTest::keyClick(combo->TextEdit(), Qt::Key_Down);
        QCOMPARE(combo->ItemIndex(), 0);
        QCOMPARE(events, (QStringList{"change:  1 [基]", "click:  1 [基]"}));
        QVERIFY(!combo->listVisible());
        events.clear();
        QTest::keyClick(combo->TextEdit(), Qt::Key_Up);
        QCOMPARE(combo->ItemIndex(), 0);
        QVERIFY(events.isEmpty());
        QTest::keyClick(combo->TextEdit(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(combo->Text(), QString("  2 [基]"));
    }

    void enterTakesTheHighlightedItemAndCloses() {
        combo->DropDown();
        // With the list open, End moves only the highlight to row 4; the text stays empty until
        // Return takes the item.
        QTest::keyClick(combo->TextEdit(), Qt::Key_End);  // moves the list only
        QCOMPARE(combo->ItemIndex(), 4);
        QCOMPARE(combo->Text(), QString());
        QTest::keyClick(combo->TextEdit(), Qt::Key_Return);
        QVERIFY(!combo->listVisible());
        QCOMPARE(combo->Text(), QString("75 kVA"));
        QCOMPARE(events.last(), QString("click:75 kVA"));
    }

    void listHeightFollowsDropDownCount() {
        // The expected height is 8 plus one font line and one pixel per row, with at least one row
        // and by default at most eight: at a font height of 13, an empty list gives 22, twenty
        // items 120, and a count of 3 gives 50.
        const int itemHeight = QFontMetrics(combo->font()).height() + 1;
        combo->setItems({});
        QCOMPARE(combo->listHeight(), itemHeight + 8);
        QStringList many;
        for (int i = 0; i < 20; ++i) many << QString::number(i);
        combo->setItems(many);
        QCOMPARE(combo->listHeight(), 8 * itemHeight + 8);
        combo->DropDown();
        QCOMPARE(combo->PopList()->height(), 8 * itemHeight + 8);
        combo->setDropDownCount(3);
        // Changing the count resizes a list that is already open.
        QCOMPARE(combo->PopList()->height(), 3 * itemHeight + 8);
    }

    // Its window at the screen's bottom right corner, partly past both edges: the list opens above
    // the combo, moved left so that it ends at the screen's right edge, within the available area.
    void listStaysOnTheScreen() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The form's top left is placed 150 px from the available area's right edge and 40 px from
        // its bottom, so a list opened downward would leave the screen.
        form->move(area.right() + 1 - 150, area.bottom() + 1 - 40);
        QTRY_COMPARE(form->pos(), QPoint(area.right() + 1 - 150, area.bottom() + 1 - 40));
        QTest::keyClick(combo->TextEdit(), Qt::Key_F4);
        QVERIFY(combo->listVisible());
        const QRect list = combo->PopList()->frameGeometry();
        QVERIFY2(area.contains(list), qPrintable(QStringLiteral("%1,%2 %3 x %4")
                                                     .arg(list.x())
                                                     .arg(list.y())
                                                     .arg(list.width())
                                                     .arg(list.height())));
        QCOMPARE(list.right(), area.right());
        // The list's last pixel row lies just above the combo's top edge in global coordinates, so
        // the list opens directly above it.
        QCOMPARE(list.bottom() + 1, combo->mapToGlobal(QPoint(0, 0)).y());
        QTest::keyClick(combo->TextEdit(), Qt::Key_F4);
    }

    void mouseTracksAndReleaseTakesTheItem() {
        QTest::mouseClick(combo->DropButton(), Qt::LeftButton);
        QVERIFY(combo->listVisible());
        QListWidget* list = combo->PopList();
        // The list is its own window, which must be exposed before mouse events are sent to it.
        QVERIFY(QTest::qWaitForWindowExposed(list));
        // Row 3 holds "50 kVA".
        const QRect third = list->visualItemRect(list->item(3));
        QTest::mouseMove(list->viewport(), third.center());
        QCOMPARE(list->currentRow(), 3);
        QVERIFY(combo->Text().isEmpty());  // tracking does not take the item
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
        QVERIFY(!combo->listVisible());
        QCOMPARE(combo->Text(), QString("50 kVA"));
        QCOMPARE(events.last(), QString("click:50 kVA"));
        // The drop button toggles.
        QTest::mouseClick(combo->DropButton(), Qt::LeftButton);
        QVERIFY(combo->listVisible());
        QTest::mouseClick(combo->DropButton(), Qt::LeftButton);
        QVERIFY(!combo->listVisible());
    }

    void clickingAnotherControlCancelsAndKeepsItsFocus() {
        // Clicking another control must close the list without taking its highlighted item.
        combo->DropDown();
        QVERIFY(combo->listVisible());
        QTest::mouseClick(other, Qt::LeftButton);
        QVERIFY(!combo->listVisible());
        QTRY_VERIFY(other->hasFocus());
        QVERIFY(combo->Text().isEmpty());
    }

    void simpleStyleHasNoButton() {
        // The simple style reports a zero-width button, and neither F4 nor Alt+Down opens a list.
        combo->setStyle(TFtComboStyle::tcsSimple);
        QCOMPARE(combo->GetButtonWidth(), 0);
        QTest::keyClick(combo->TextEdit(), Qt::Key_F4);
        QVERIFY(!combo->listVisible());
        QTest::keyClick(combo->TextEdit(), Qt::Key_Down, Qt::AltModifier);
        QVERIFY(!combo->listVisible());
    }

    void listOnlyStyleTakesTheFocusItself() {
        // In this style the text edit is hidden and the combo takes the focus itself; Backtab from
        // the line edit reaches it because it comes before the line edit in the tab order.
        combo->setStyle(TFtComboStyle::tcsDropDownList);
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QTest::keyClick(other, Qt::Key_Backtab);
        QTRY_VERIFY(combo->hasFocus());
        QVERIFY(!combo->TextEdit()->isVisible());
        // Two Downs from -1 step to index 1, and clicking the display box opens the list with that
        // index kept.
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->ItemIndex(), 1);
        QTest::mouseClick(combo->DisplayBox(), Qt::LeftButton);
        QVERIFY(combo->listVisible());
        QCOMPARE(combo->ItemIndex(), 1);
        // A typed letter moves the open list to the next item starting with it.
        QTest::keyClick(combo, Qt::Key_7);
        QCOMPARE(combo->PopList()->currentRow(), 4);
        // The typed letter moves only the highlight, so the text stays that of item 1.
        QCOMPARE(combo->Text(), QString("  2 [基]"));
        combo->CloseUp();
        ravelo::test::saveShot(combo->grab(), QStringLiteral("ft_combo_list_focused.png"));
    }

    void frameLightsWithFocusOrHover() {
        QVERIFY(combo->isActive());  // focused
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QVERIFY(!combo->isActive());
        // The enter and leave events are sent straight to the combo, without moving the pointer,
        // so isActive follows hover alone while the focus is elsewhere.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(combo, &enter);
        QVERIFY(combo->isActive());
        combo->setText("  1 [基]");
        ravelo::test::saveShot(combo->grab(), QStringLiteral("ft_combo_hover.png"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(combo, &leave);
        QVERIFY(!combo->isActive());
        ravelo::test::saveShot(combo->grab(), QStringLiteral("ft_combo_idle.png"));
    }
};

// QTEST_MAIN builds the application object and runs every private slot of the class.
QTEST_MAIN(TestFtCombo)
#include "test_ft_combo.moc"
