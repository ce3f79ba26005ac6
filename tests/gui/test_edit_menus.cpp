// The edit menus of the program's fields as the user works them, through the real main window: each
// item of the menu of a number field, of a cell's editor and of a text field does what it says to
// the field and to the clipboard, the menu opened by a right click or by the menu key; Undo (the
// menu's and Ctrl+Z) puts back the value from before the user's last change, whole, and what is
// computed from it follows.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QWindow>
#include <QtTest>

#include "core/model/project.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/pages/materials_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/cells.h"
#include "support/context_menu.h"
#include "support/field_text.h"
#include "support/keyed_cells.h"
#include "support/program_fixture.h"
#include "support/steps_support.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::testing::Cell;
using ravelo::testing::clickCell;
using ravelo::testing::openMenu;
using ravelo::testing::pick;
using ravelo::testing::press;
using ravelo::testing::textOf;

namespace {

bool wholeSelected(const QWidget* w) {
    if (const auto* n = qobject_cast<const TSaNumEdit*>(w))
        return n->selected() && !n->Text().isEmpty();
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->text().isEmpty() && e->selectedText() == e->text();
    return false;
}

// The menu of the field with the focus, opened by the menu key as the window system delivers it:
// a context menu of the keyboard's, to the widget with the focus.
QMenu* openMenuByKey(QWidget* w) {
    if (!w->hasFocus()) return nullptr;
    QContextMenuEvent key(QContextMenuEvent::Keyboard, w->rect().center(),
                          w->mapToGlobal(w->rect().center()));
    QApplication::sendEvent(w, &key);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu && !QTest::qWaitForWindowExposed(menu)) return nullptr;
    return menu;
}

}  // namespace

class TestEditMenus : public QObject, public ravelo::testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void init() { QVERIFY(startShown(QSize(1000, 700))); }
    void cleanup() { stopProgram(); }

    void eachItemDoesWhatItSays_data();
    void eachItemDoesWhatItSays();
    void undoPutsBackTheValueBeforeTheEditWhole_data();
    void undoPutsBackTheValueBeforeTheEditWhole();

  private:
    // The field of `kind` reached by the user's way, with the focus, its value selected whole: a
    // number field of a step, the editor of a grid's cell (its grid, column or field, and the first
    // column of its row), or a field of a catalogue's detail panel.
    QWidget* reach(const QString& kind) {
        TMainForm& w = mainForm();
        if (kind == QLatin1String("number")) {
            auto* e = w.findChild<TSaNumEdit*>(QStringLiteral("Et_sikiMen"));
            w.activateWindow();
            if (!e || !QTest::qWaitForWindowActive(&w)) return nullptr;
            QTest::mouseClick(e, Qt::LeftButton);
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            return e;
        }
        if (kind.startsWith(QLatin1String("cell"))) {
            const bool floors = kind == QStringLiteral("cell 2F 面積計1");
            Cell c = ravelo::testing::reachCell(*program, floors ? 2 : 0,
                                                floors ? "MutiMOGrid1" : "HVMutiDBGridZaiM",
                                                floors ? 4 : 0, "lbu", 1);
            if (!c.grid) return nullptr;
            const QString key = floors ? QStringLiteral("2F") : QStringLiteral("1201");
            c.row = ravelo::testing::rowHolding(c, key);
            if (c.row < 0) return nullptr;
            clickCell(c);
            if (!c.editor()) press(Qt::Key_F2);
            return c.editor();  // its value selected whole as it opens
        }
        // The price of the mechanical catalogue's detail panel.
        QWidget* e = ravelo::testing::reachCatalogueField(w, QStringLiteral("DBEdit4"));
        if (!e) return nullptr;
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        return e;
    }
};

void TestEditMenus::eachItemDoesWhatItSays_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("byKey");  // the menu opened by the menu key, else by a right click
    for (const char* kind : {"number", "cell 2F 面積計1", "cell 1201 歩掛", "text 価格"})
        for (const bool byKey : {false, true})
            QTest::newRow(
                qPrintable(QString::fromUtf8(kind) + (byKey ? QStringLiteral(", menu key")
                                                            : QStringLiteral(", right click"))))
                << QString::fromUtf8(kind) << byKey;
}

// 45 typed over the field's value V selected whole; then each item picked by a click: Undo gives
// V back, Redo 45, Select All selects it, Copy copies it, Delete erases the selection and leaves
// the clipboard alone, Paste puts in what the clipboard holds, Cut erases the selection into it.
void TestEditMenus::eachItemDoesWhatItSays() {
    QFETCH(QString, kind);
    QFETCH(bool, byKey);
    QWidget* field = reach(kind);
    QVERIFY(field);
    const QString held = textOf(field);
    QVERIFY(!held.isEmpty() && held != QLatin1String("45"));
    QVERIFY(wholeSelected(field));
    QTest::keyClicks(field, QStringLiteral("45"));
    QCOMPARE(textOf(field), QStringLiteral("45"));
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("7"));

    // Each item picked in a menu opened anew; the field and the clipboard after it.
    struct Step {
        const char* item;
        const char* clipboardBefore;  // what the clipboard holds before the item is picked
        const char* text;
        const char* clipboardAfter;
        int selected;  // 1 the whole value selected after it, 0 nothing, -1 either
    } steps[] = {
        {"edit-undo", "7", "", "7", -1},  // "" stands for the value held before the edit
        {"edit-redo", "7", "45", "7", -1}, {"select-all", "7", "45", "7", 1},
        {"edit-copy", "7", "45", "45", 1}, {"edit-delete", "7", "", "7", 0},
        {"edit-paste", "8", "8", "8", 0},  {"select-all", "9", "8", "9", 1},
        {"edit-cut", "9", "", "8", 0},
    };
    for (const Step& s : steps) {
        const QString item = QString::fromLatin1(s.item);
        clipboard->setText(QString::fromLatin1(s.clipboardBefore));
        QMenu* menu = byKey ? openMenuByKey(field) : openMenu(field);
        QVERIFY2(menu, s.item);
        QVERIFY2(pick(menu, item), s.item);
        const bool undone = item == QLatin1String("edit-undo");
        QCOMPARE(textOf(field), undone ? held : QString::fromLatin1(s.text));
        QCOMPARE(clipboard->text(), QString::fromLatin1(s.clipboardAfter));
        if (s.selected >= 0) QCOMPARE(wholeSelected(field), s.selected == 1);
        QVERIFY(field->hasFocus());
    }
    press(Qt::Key_Escape);
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

void TestEditMenus::undoPutsBackTheValueBeforeTheEditWhole_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shows");  // a field showing what is computed from it, or none
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");  // over the whole value selected
    QTest::addColumn<bool>("byMenu");    // Undo and Redo by the menu, else by Ctrl+Z and Ctrl+Y
    // ③ 給水ポンプの揚程 [m]: the pump is chosen for the head finished (Enter here).
    QTest::newRow("③ 揚程 31 → 45, the menu") << 3 << "SaNmYotei"
                                              << "Edit_Pump0"
                                              << "31"
                                              << "45" << true;
    QTest::newRow("③ 揚程 31 → 45, the keys") << 3 << "SaNmYotei"
                                              << "Edit_Pump0"
                                              << "31"
                                              << "45" << false;
    QTest::newRow("① 敷地面積 2,000 → 2600, the menu") << 1 << "Et_sikiMen"
                                                       << ""
                                                       << "2000"
                                                       << "2600" << true;
    // Backspace is typed with the figures: one change with them.
    QTest::newRow("① 敷地面積 2,000 → 2600 by 2700⌫⌫600, the keys") << 1 << "Et_sikiMen"
                                                                    << ""
                                                                    << "2000"
                                                                    << "27\b\b2600" << false;
}

// The value typed first is taken and left selected whole; the figures typed over it in a row are
// one change: Undo brings the value back whole (and what is computed from it), Redo the figures
// typed, Undo the value again. On ③ Enter finishes what was typed (what is computed follows the
// value finished; the field keeps the focus).
void TestEditMenus::undoPutsBackTheValueBeforeTheEditWhole() {
    QFETCH(int, step);
    QFETCH(QString, field);
    QFETCH(QString, shows);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(bool, byMenu);
    TMainForm& w = mainForm();
    auto* e = step == 1 ? w.findChild<TSaNumEdit*>(field)
                        : qobject_cast<TSaNumEdit*>(ravelo::testing::reachGrid(*program, 3, field));
    QVERIFY(e);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const QWidget* computed = shows.isEmpty() ? nullptr : w.findChild<QWidget*>(shows);
    QVERIFY(shows.isEmpty() || computed);

    QTest::mouseClick(e, Qt::LeftButton);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, start);
    if (step == 3) QTest::keyClick(e, Qt::Key_Return);
    QCOMPARE(e->Text(), start);
    const QString startShows = textOf(computed);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    for (const QChar key : typed) {
        if (key == QLatin1Char('\b'))
            QTest::keyClick(e, Qt::Key_Backspace);
        else
            QTest::keyClicks(e, QString(key));
    }
    const QString last = typed.mid(typed.lastIndexOf(QLatin1Char('\b')) + 1);
    if (step == 3) {
        // Not before the value is finished.
        QCOMPARE(textOf(computed), startShows);
        QTest::keyClick(e, Qt::Key_Return);
    }
    QCOMPARE(e->Text(), last);
    const QString typedShows = textOf(computed);

    auto undoOrRedo = [&](bool undo) {
        if (!byMenu) {
            QTest::keyClick(e, undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
            return;
        }
        QMenu* menu = openMenu(e);
        QVERIFY(menu);
        QVERIFY(pick(menu, undo ? QStringLiteral("edit-undo") : QStringLiteral("edit-redo")));
    };
    undoOrRedo(true);
    QCOMPARE(e->Text(), start);
    QCOMPARE(textOf(computed), startShows);
    undoOrRedo(false);
    QCOMPARE(e->Text(), last);
    QCOMPARE(textOf(computed), typedShows);
    undoOrRedo(true);
    QCOMPARE(e->Text(), start);
    QCOMPARE(textOf(computed), startShows);
    // Left, the field's value is the one put back.
    if (step == 1) {
        QTest::keyClick(e, Qt::Key_Tab);
        QCOMPARE(program->project().outline.Et_sikiMen, start.toStdString());
    }
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);  // the menus in the program's language, as it is run
    TestEditMenus t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_edit_menus.moc"
