// What is pasted into a number field of the steps or into a number cell's editor, by the keys or by
// the field's edit menu, through the real main window: judged whole where it is pasted, as its
// characters typed would be. A paste refused leaves the field, and every figure computed from it,
// as it was, says why in the tip a typed key gets, and takes the keys typed after it with it; the
// fields and the cells' editors offer the usual edit menu, in the program's language, its Paste
// judged as Ctrl+V is.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QToolTip>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "core/model/project.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/number_keys.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/pages/eisei_page.h"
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
using ravelo::testing::itemNames;
using ravelo::testing::itemWords;
using ravelo::testing::openMenu;
using ravelo::testing::pick;
using ravelo::testing::press;
using ravelo::testing::textOf;
using ravelo::testing::type;

namespace {

// What a line edit's own menu holds, as a field that is typed into offers it.
const QStringList kUsualItems = {"edit-undo",  "edit-redo",   "-", "edit-cut",  "edit-copy",
                                 "edit-paste", "edit-delete", "-", "select-all"};

}  // namespace

class TestPastedValues : public QObject, public ravelo::testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void init() { QVERIFY(startShown(QSize(1000, 700))); }
    void cleanup() {
        setSelectionStandIn({});
        stopProgram();
    }

    void aPasteIntoAStepFieldIsJudgedWhole_data();
    void aPasteIntoAStepFieldIsJudgedWhole();
    void aCellEditorsMenuPastesAsCtrlVDoes_data();
    void aCellEditorsMenuPastesAsCtrlVDoes();
    void theCataloguePriceFieldsMenuPastesAsCtrlVDoes();
    void aMiddleButtonPasteIntoAStepFieldIsJudgedAsCtrlVIs_data();
    void aMiddleButtonPasteIntoAStepFieldIsJudgedAsCtrlVIs();
    void theCataloguePriceRefusesAFifthDecimalWhereTyped();
    void aDropOnAFieldFromOutsideReplacesItsValue_data();
    void aDropOnAFieldFromOutsideReplacesItsValue();
    void openingAFieldsMenuIsNoLeavingOfIt_data();
    void openingAFieldsMenuIsNoLeavingOfIt();
    void aPasteIntoADropDownCellPicksTheEntryPasted_data();
    void aPasteIntoADropDownCellPicksTheEntryPasted();

  private:
    // The number field `name` of step `step` shown (① the outline, shown at the start).
    TSaNumEdit* reachField(int step, const QString& name) {
        if (step == 1) {
            auto* e = mainForm().findChild<TSaNumEdit*>(name);
            mainForm().activateWindow();
            return e && QTest::qWaitForWindowActive(&mainForm()) ? e : nullptr;
        }
        return qobject_cast<TSaNumEdit*>(ravelo::testing::reachGrid(*program, step, name));
    }
    // The price field (価格) of the mechanical catalogue's detail panel, on the materials page
    // shown by its step button, the window active; null when it is not shown.
    QLineEdit* reachCataloguePrice() {
        return qobject_cast<QLineEdit*>(
            ravelo::testing::reachCatalogueField(mainForm(), QStringLiteral("DBEdit4")));
    }
};

void TestPastedValues::aPasteIntoAStepFieldIsJudgedWhole_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shows");  // a field showing what is computed from it, or none
    QTest::addColumn<QString>("start");  // typed first
    QTest::addColumn<QString>("how");    // "Ctrl+V", "menu" or "keys"
    QTest::addColumn<QString>("what");   // pasted or typed, the whole value selected
    QTest::addColumn<QString>("tip");
    const QString notNumber = QStringLiteral("数字以外は入力できません");
    const QString headMinus = QStringLiteral("マイナスは入力できません (0～9,999)");
    // ③ 給水ポンプの揚程 [m] (a whole number, 0 to 9,999) typed 55: the pump proposed for it
    // stays as the paste or the keys find it.
    struct Row {
        const char* name;
        const char* how;
        const char* what;
        QString tip;
    } rows[] = {
        {"③ 揚程 55, 1.5 pasted", "Ctrl+V", "1.5", QStringLiteral("小数点は入力できません")},
        {"③ 揚程 55, 12abc pasted", "Ctrl+V", "12abc", notNumber},
        {"③ 揚程 55, -7 pasted", "Ctrl+V", "-7", headMinus},
        {"③ 揚程 55, 1 234 pasted", "Ctrl+V", "1 234", notNumber},
        {"③ 揚程 55, eleven figures pasted", "Ctrl+V", "12345678901",
         QStringLiteral("値が大きすぎます (9,999 まで)")},
        {"③ 揚程 55, -7 pasted by the menu", "menu", "-7", headMinus},
        {"③ 揚程 55, 12abc pasted by the menu", "menu", "12abc", notNumber},
        {"③ 揚程 55, -5 typed", "keys", "-5", headMinus},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << 3 << "SaNmYotei"
                              << "Edit_Pump0"
                              << "55" << r.how << r.what << r.tip;
    // ① 敷地面積 (five figures): eleven figures once emptied the field.
    QTest::newRow("① 敷地面積 800, eleven figures pasted")
        << 1 << "Et_sikiMen"
        << ""
        << "800"
        << "Ctrl+V"
        << "12345678901" << QStringLiteral("桁数が多すぎます");
    // ① 敷地面積 takes 20 to 90,000: a value beyond its most is refused where it is pasted, with
    // the range, as the pages of steps ③ and ⑤ refuse theirs.
    QTest::newRow("① 敷地面積 800, 95000 pasted")
        << 1 << "Et_sikiMen"
        << ""
        << "800"
        << "Ctrl+V"
        << "95000" << QStringLiteral("20 ～ 90,000 の範囲で入力して下さい");
    QTest::newRow("① 敷地面積 800, -5 pasted by the menu")
        << 1 << "Et_sikiMen"
        << ""
        << "800"
        << "menu"
        << "-5" << QStringLiteral("マイナスは入力できません (20～90,000)");
    QTest::newRow("① 敷地面積 800, 12abc pasted by the menu") << 1 << "Et_sikiMen"
                                                              << ""
                                                              << "800"
                                                              << "menu"
                                                              << "12abc" << notNumber;
    // ⑤ 電灯 負荷 [kW]: 1.5 once stored 1, and its load per m2 with it.
    QTest::newRow("⑤ 電灯 kW 120, 1.5 pasted by the menu")
        << 5 << "SaNumDen"
        << "LaEditDen"
        << "120"
        << "menu"
        << "1.5" << QStringLiteral("小数点は入力できません");
}

// The field shows the value it was entered with again, and what shows the figures computed from it
// shows them as before; the tip says why, and the keys typed next go on with it until Backspace:
// then a figure is taken.
void TestPastedValues::aPasteIntoAStepFieldIsJudgedWhole() {
    QFETCH(int, step);
    QFETCH(QString, field);
    QFETCH(QString, shows);
    QFETCH(QString, start);
    QFETCH(QString, how);
    QFETCH(QString, what);
    QFETCH(QString, tip);
    TSaNumEdit* e = reachField(step, field);
    QVERIFY(e);
    QTest::mouseClick(e, Qt::LeftButton);
    const QWidget* computed = shows.isEmpty() ? nullptr : mainForm().findChild<QWidget*>(shows);
    QVERIFY(shows.isEmpty() || computed);
    // Whatever refuses it, the paste is refused whole: the field goes back to the value it was
    // entered with, and what is computed from it with it.
    const QString entered = e->Text();
    const QString before = computed ? textOf(computed) : QString();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, start);
    QCOMPARE(e->Text(), start);
    QVERIFY(!computed || !before.isEmpty());
    start = entered;

    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QToolTip::hideText();
    if (how == QLatin1String("keys")) {
        QTest::keyClicks(e, what);
    } else {
        QApplication::clipboard()->setText(what);
        if (how == QLatin1String("menu")) {
            QMenu* menu = openMenu(e);
            QVERIFY(menu);
            QCOMPARE(itemNames(menu), kUsualItems);
            QVERIFY(pick(menu, QStringLiteral("edit-paste")));
        } else {
            QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        }
    }
    QCOMPARE(e->Text(), start);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    if (how == QLatin1String("menu")) {
        // On a desktop the menu's closing reaches the window after the pick (the window active
        // again, the pointer entering it), which takes the platform's tip away: the tip comes
        // back once they have come.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(e->window(), &activate);
        QVERIFY(!QToolTip::isVisible());
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
    }
    if (computed) QCOMPARE(textOf(computed), before);

    QTest::keyClicks(e, "5");  // goes on with what was refused
    QCOMPARE(e->Text(), start);
    if (computed) QCOMPARE(textOf(computed), before);
    QTest::keyClick(e, Qt::Key_Backspace);  // ends it, and erases nothing else
    QCOMPARE(e->Text(), start);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, "5");
    QCOMPARE(e->Text(), QStringLiteral("5"));
}

void TestPastedValues::aCellEditorsMenuPastesAsCtrlVDoes_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("key");     // the first column of the row
    QTest::addColumn<QString>("pasted");  // over the whole value
    QTest::addColumn<QString>("tip");     // empty: taken
    // A price grid's labour unit price (its editor the string grid's), a master's labour factor
    // (the data grid's) and a step page's count (the string grid's).
    QTest::newRow("【材料ﾃﾞｰﾀ】 660 単価, 12abc")
        << 0 << "MutiMOGrid81" << int(G82_tan) << ""
        << "660"
        << "12abc" << QStringLiteral("数字以外は入力できません");
    QTest::newRow("【材料ﾃﾞｰﾀ】 660 単価, beyond its most")
        << 0 << "MutiMOGrid81" << int(G82_tan) << ""
        << "660"
        << "99999990" << QStringLiteral("値が大きすぎます (9,999,999 まで)");
    QTest::newRow("【材料ﾃﾞｰﾀ】 660 単価, 1234 and a line break")
        << 0 << "MutiMOGrid81" << int(G82_tan) << ""
        << "660"
        << "1234\n"
        << "";
    QTest::newRow("機械マスタ 1201 歩掛, 400 figures")
        << 0 << "HVMutiDBGridZaiM" << 0 << "lbu"
        << "1201" << QString(400, QLatin1Char('9')) << QStringLiteral("値が大きすぎます (99 まで)");
    QTest::newRow("機械マスタ 1201 歩掛, 1.5⇥2.5")
        << 0 << "HVMutiDBGridZaiM" << 0 << "lbu"
        << "1201"
        << "1.5\t2.5" << QStringLiteral("数字以外は入力できません");
    QTest::newRow("⑤ 一般ｺﾝｾﾝﾄ, -3") << 5 << "MutiMOGrid51b" << 2 << ""
                                     << ""
                                     << "-3" << QStringLiteral("マイナスは入力できません (0～");
}

// A number cell's editor offers the usual edit menu; its Paste is judged as Ctrl+V is: refused with
// the tip a key gets, the editor keeping the value from before, the cell keeping it at Enter; or
// taken.
void TestPastedValues::aCellEditorsMenuPastesAsCtrlVDoes() {
    QFETCH(int, step);
    QFETCH(QString, grid);
    QFETCH(int, col);
    QFETCH(QString, field);
    QFETCH(QString, key);
    QFETCH(QString, pasted);
    QFETCH(QString, tip);
    Cell c = ravelo::testing::reachCell(*program, step, grid, col, field, 1);
    QVERIFY(c.grid);
    if (!key.isEmpty()) {
        c.row = ravelo::testing::rowHolding(c, key);
        QVERIFY(c.row >= 0);
    }
    const QString before = c.value();
    clickCell(c);
    if (!c.editor()) press(Qt::Key_F2);
    QLineEdit* editor = c.editor();
    QVERIFY(editor);
    const QString held = editor->text();
    editor->selectAll();
    QToolTip::hideText();
    QApplication::clipboard()->setText(pasted);
    QMenu* menu = openMenu(editor);
    QVERIFY(menu);
    QCOMPARE(itemNames(menu), kUsualItems);
    // A line edit's own menu, in the program's language as its other menus.
    std::unique_ptr<QMenu> own(editor->createStandardContextMenu());
    QCOMPARE(itemWords(menu), itemWords(own.get()));
    QVERIFY2(itemWords(menu).join(QString()).contains(QStringLiteral("貼り付け")),
             qPrintable(itemWords(menu).join(QLatin1Char(' '))));
    QVERIFY(pick(menu, QStringLiteral("edit-paste")));
    QVERIFY(c.editor());
    if (tip.isEmpty()) {
        QCOMPARE(c.editor()->text(), pasted.trimmed());
    } else {
        QCOMPARE(c.editor()->text().remove(QLatin1Char(',')), QString(held).remove(','));
        QVERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().startsWith(tip), qPrintable(QToolTip::text()));
    }
    press(Qt::Key_Return);
    QCOMPARE(c.value(), tip.isEmpty() ? pasted.trimmed() : before);
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

// The price and the labour factor of a catalogue's detail panel offer the usual edit menu; its
// Paste is judged as Ctrl+V is.
void TestPastedValues::theCataloguePriceFieldsMenuPastesAsCtrlVDoes() {
    QLineEdit* price = reachCataloguePrice();
    QVERIFY(price);
    price->setFocus();
    const QString held = price->text();
    QVERIFY(!held.isEmpty());
    for (const auto& [pasted, shown] : {std::pair{QStringLiteral("12abc"), held},
                                        std::pair{QStringLiteral(" 2500\n"), QString()}}) {
        price->selectAll();
        QToolTip::hideText();
        QApplication::clipboard()->setText(pasted);
        QMenu* menu = openMenu(price);
        QVERIFY(menu);
        QCOMPARE(itemNames(menu), kUsualItems);
        QVERIFY(pick(menu, QStringLiteral("edit-paste")));
        if (shown.isEmpty()) {
            QCOMPARE(price->text(), QStringLiteral("2500"));
        } else {
            QCOMPARE(price->text(), shown);
            QVERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), QStringLiteral("数字以外は入力できません"));
        }
    }
}

void TestPastedValues::aMiddleButtonPasteIntoAStepFieldIsJudgedAsCtrlVIs_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("tip");  // empty: taken
    QTest::newRow("① 敷地面積, 2500") << 1 << "Et_sikiMen"
                                      << "2500" << QString();
    QTest::newRow("① 敷地面積, -5")
        << 1 << "Et_sikiMen"
        << "-5" << QStringLiteral("マイナスは入力できません (20～90,000)");
    QTest::newRow("③ 揚程, 33") << 3 << "SaNmYotei"
                                << "33" << QString();
    QTest::newRow("③ 揚程, -5") << 3 << "SaNmYotei"
                                << "-5" << QStringLiteral("マイナスは入力できません (0～9,999)");
}

// A middle-button paste (the system's selection) into a number field goes where Ctrl+V puts a
// paste, in place of the value the click selects as it enters the field, and is judged as Ctrl+V's
// is: taken, or refused with the same tip, the field keeping its value.
void TestPastedValues::aMiddleButtonPasteIntoAStepFieldIsJudgedAsCtrlVIs() {
    QFETCH(int, step);
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, tip);
    TSaNumEdit* e = reachField(step, field);
    QVERIFY(e);
    const QString before = e->Text();
    QVERIFY(!before.isEmpty() && before != pasted);
    setSelectionStandIn([pasted] { return std::optional<QString>(pasted); });
    QToolTip::hideText();
    QWindow* win = e->window()->windowHandle();
    QTest::mouseClick(win, Qt::MiddleButton, {},
                      win->mapFromGlobal(e->mapToGlobal(e->rect().center())));
    QVERIFY(e->hasFocus());
    if (tip.isEmpty()) {
        QCOMPARE(e->Text(), pasted);
    } else {
        QCOMPARE(e->Text(), before);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
    }
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

void TestPastedValues::aDropOnAFieldFromOutsideReplacesItsValue_data() {
    QTest::addColumn<QString>("dropped");
    for (const char* text : {"12", " 12", "12\n", "\t12", "１２"})
        QTest::newRow(text) << QString::fromUtf8(text);
}

// ① 地上 holding 9, another window active (a drag from another program): what is dropped on the
// field replaces the 9 as a paste does, blanks around it and full-width figures as a paste takes
// them, and leaving the field takes 12 storeys.
void TestPastedValues::aDropOnAFieldFromOutsideReplacesItsValue() {
    QFETCH(QString, dropped);
    TSaNumEdit* e = reachField(1, QStringLiteral("Et_Ukai"));
    QVERIFY(e);
    QTest::mouseClick(e, Qt::LeftButton);
    QTest::keyClicks(e, QStringLiteral("9"));
    QTest::keyClick(e, Qt::Key_Tab);
    QCOMPARE(e->Text(), QStringLiteral("9"));
    QWidget other;
    other.setGeometry(0, 0, 120, 60);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QToolTip::hideText();
    QMimeData mime;
    mime.setText(dropped);
    const QPoint at(e->width() - 3, e->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(e, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(e, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(e, &drop);
    QCOMPARE(e->Text(), QStringLiteral("12"));
    QVERIFY(!QToolTip::isVisible());
    mainForm().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&mainForm()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(program->project().outline.Et_Ukai, std::string("12"));
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

// The catalogue's price keeps four decimals: a fifth is refused where it is typed or pasted, with
// the tip a breakdown's quantity cell gives, the field showing the price the item holds, whole
// selected; nothing is said at ✔ (Post), and four decimals are taken.
void TestPastedValues::theCataloguePriceRefusesAFifthDecimalWhereTyped() {
    QLineEdit* price = reachCataloguePrice();
    QVERIFY(price);
    const QString held = price->text();
    QVERIFY(!held.isEmpty());
    const QString fifth = QStringLiteral("小数は 4 桁までしか入力できません");
    for (const bool pasting : {false, true}) {
        QTest::mouseClick(price, Qt::LeftButton);
        QTest::keyClick(price, Qt::Key_A, Qt::ControlModifier);
        QToolTip::hideText();
        if (pasting) {
            QApplication::clipboard()->setText(QStringLiteral("100.12345"));
            QTest::keyClick(price, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(price, QStringLiteral("100.12345"));
        }
        QCOMPARE(price->text(), held);
        QCOMPARE(price->selectedText(), held);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), fifth);
        QTest::keyClick(price, Qt::Key_Backspace);  // ends the keys refused
    }
    auto* page = mainForm().findChild<MaterialsPage*>();
    QVERIFY(page);
    QWidget* post = page->DBNavigator2->button(TDBNavigator::nbPost);
    QTest::keyClick(price, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(price, QStringLiteral("100.1234"));
    QCOMPARE(price->text(), QStringLiteral("100.1234"));
    QVERIFY(post);
    QTest::mouseClick(post, Qt::LeftButton);
    QCOMPARE(rec.messages, std::vector<std::string>{});
    QCOMPARE(price->text(), QStringLiteral("100.1234"));
}

void TestPastedValues::openingAFieldsMenuIsNoLeavingOfIt_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");  // over the whole value; empty: the value erased
    // ① 地上階数 takes 1 to 15: left at 0 it gives its last value back; ③ ガス同時使用率 left empty
    // becomes 5.
    QTest::newRow("① 地上階数 0") << 1 << "Et_Ukai"
                                  << "0";
    QTest::newRow("③ ガス同時使用率 erased") << 3 << "SaNmGasRitu"
                                             << "";
}

// Opening a field's edit menu does not leave the field: what leaving it does waits until it is
// left, so what the menu pastes goes into the field as typed.
void TestPastedValues::openingAFieldsMenuIsNoLeavingOfIt() {
    QFETCH(int, step);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    TSaNumEdit* e = reachField(step, field);
    QVERIFY(e);
    QTest::mouseClick(e, Qt::LeftButton);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    if (typed.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
    else
        QTest::keyClicks(e, typed);
    QCOMPARE(e->Text(), typed);
    QMenu* menu = openMenu(e);
    QVERIFY(menu);
    QCoreApplication::processEvents();
    QCOMPARE(e->Text(), typed);
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(e->Text(), typed);
    QVERIFY(e->hasFocus());
}

void TestPastedValues::aPasteIntoADropDownCellPicksTheEntryPasted_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("entry");  // the entry taken; none: refused
    for (const char* way : {"Ctrl+V", "editor Ctrl+V", "middle", "drop", "editor drop"}) {
        QTest::addRow("0.75, %s", way) << way << "0.75"
                                       << "0.75";
        QTest::addRow("1.5 with blanks, %s", way) << way << " 1.5\n"
                                                  << "1.5";
        QTest::addRow("0.6, %s", way) << way << "0.6"
                                      << "";
    }
}

// An office, ⑤ 動力, 雑ﾎﾟﾝﾌﾟ 1's unit power (a drop-down cell: 0.4, 0.5, 0.75, 1.0, 1.5 ... kW;
// 0.4 held). A text put on it by Ctrl+V (on the cell not in edit, or in its editor opened by F2,
// then Enter), the middle button, or a drop (on the cell, or on its editor): an entry of the list
// is taken as the keys that pick it take it (the row's and the page's totals as typing it makes
// them); any other is refused with a tip saying so, and nothing moves.
void TestPastedValues::aPasteIntoADropDownCellPicksTheEntryPasted() {
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(QString, entry);
    TMutiMOStringGrid* g =
        ravelo::testing::reachStringGrid(*program, 5, QStringLiteral("MutiMOGrid54"), true);
    QVERIFY(g);
    auto* total = mainForm().findChild<TSaNumEdit*>(QStringLiteral("SaNumEdit2"));
    QVERIFY(total);
    int row = -1;
    for (int r = g->fixedRows(); r < g->rowCount() && row < 0; ++r)
        if (QString::fromStdString(g->cell(G54_Mei, r)).startsWith(QStringLiteral("雑ﾎﾟﾝﾌﾟ 1")))
            row = r;
    QVERIFY(row >= 0);
    QCOMPARE(g->cell(G54_KW, row), std::string("0.4"));
    Cell c{g, G54_KW, row};
    const auto shown = [&] {
        return QStringList{QString::fromStdString(g->cell(G54_KW, row)),
                           QString::fromStdString(g->cell(G54_KWKei, row)), total->Text()};
    };
    const QStringList before = shown();
    clickCell(c);
    if (c.editor()) press(Qt::Key_Escape);
    QVERIFY(!c.editor());
    QToolTip::hideText();
    if (way.startsWith(QLatin1String("editor "))) {
        press(Qt::Key_F2);
        QVERIFY(c.editor());
    }
    ravelo::testing::putOnCell(c, QString(way).remove(QLatin1String("editor ")), text);
    if (entry.isEmpty()) {
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("「%1」は一覧にありません").arg(text.trimmed()));
        QCOMPARE(shown(), before);
        press(Qt::Key_Escape);
        QCOMPARE(shown(), before);
        QCOMPARE(program->project().MutiMOGrid54.cell(G54_KW, row), std::string("0.4"));
        return;
    }
    if (c.editor()) press(Qt::Key_Return);
    QVERIFY(!c.editor());
    QCOMPARE(g->cell(G54_KW, row), entry.toStdString());
    const QStringList pasted = shown();
    QVERIFY(pasted != before);
    // Picked back by its keys, then the entry picked by its keys and Enter: the same figures.
    auto pickByKeys = [&](const QString& keys) {
        clickCell(c);
        type(keys);
        press(Qt::Key_Return);
    };
    pickByKeys(QStringLiteral("0.4"));
    QCOMPARE(shown(), before);
    pickByKeys(entry);
    QCOMPARE(shown(), pasted);
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);  // the menus in the program's language, as it is run
    TestPastedValues t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_pasted_values.moc"
