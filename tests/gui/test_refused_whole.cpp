// An edit that a number field or cell refuses, whatever refuses it (a value beyond the most, a
// digit or a decimal too many, a point, a minus or a character it does not take) and however it
// comes in (typed keys, what an input method commits, Ctrl+V, Shift+Insert, the edit menu's Paste,
// the middle button, a drop), through the real main window: refused whole where it comes in, with
// the tip saying why, the field or cell showing the value it had before the edit again, never the
// figures typed before the one refused, the keys typed after it going on with it, and nothing
// computed from it moves. A plus, or a blank or a line break inside what comes whole, is no part of
// a number in any kind. An edit taken ends alike by every way in, in place of the value selected
// (a drop and the middle button too), the blanks around what comes whole dropped. A drop is
// judged as Ctrl+V's paste is; Ctrl+Y redoes; a catalogue's labour factor keeps four decimals, as
// its price does, in the detail panel and in the grid alike.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTabWidget>
#include <QToolTip>
#include <QWindow>
#include <QtTest>

#include "core/model/project.h"
#include "gui/controls/number_keys.h"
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
using ravelo::testing::openMenu;
using ravelo::testing::pick;
using ravelo::testing::press;
using ravelo::testing::textOf;

namespace {

// `text` dragged over `w` and dropped at its right end, as the window system delivers a drop.
void dropText(QWidget* w, const QString& text) {
    QMimeData mime;
    mime.setText(text);
    const QPoint at(w->width() - 3, w->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(w, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(w, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(w, &drop);
}

// What `w` (a number field or a line edit) holds, without its grouping.
QString valueOf(const QWidget* w) {
    if (auto* e = qobject_cast<const TSaNumEdit*>(w)) return e->Text();
    return qobject_cast<const QLineEdit*>(w)->text().remove(QLatin1Char(','));
}

}  // namespace

class TestRefusedWhole : public QObject, public ravelo::testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void init() { QVERIFY(startShown(QSize(1000, 700))); }
    void cleanup() {
        setSelectionStandIn({});
        stopProgram();
    }

    void aValueBeyondTheMostGoesBackToTheValueBeforeTheEdit_data();
    void aValueBeyondTheMostGoesBackToTheValueBeforeTheEdit();
    void anEditTakenEndsAlikeByEveryWay_data();
    void anEditTakenEndsAlikeByEveryWay();
    void ctrlYRedoesInAStepField();
    void theCatalogueFactorKeepsFourDecimalsAsThePriceDoes_data();
    void theCatalogueFactorKeepsFourDecimalsAsThePriceDoes();

  private:
    // The number field `name` of step `step` (① shown at the start; 0: the materials page, its
    // mechanical catalogue's detail panel), the window active.
    QWidget* reachField(int step, const QString& name) {
        if (step == 0) return ravelo::testing::reachCatalogueField(mainForm(), name);
        if (step > 1) return ravelo::testing::reachGrid(*program, step, name);
        auto* w = mainForm().findChild<QWidget*>(name);
        mainForm().activateWindow();
        return w && w->isVisible() && QTest::qWaitForWindowActive(&mainForm()) ? w : nullptr;
    }
    // The cell's editor open on the cell of `key` in column `col` (or field `field`).
    QLineEdit* openEditor(Cell& c, const QString& key) {
        c.row = ravelo::testing::rowHolding(c, key);
        if (c.row < 0) return nullptr;
        ravelo::testing::clickCell(c);
        if (!c.editor()) press(Qt::Key_F2);
        return c.editor();
    }
};

void TestRefusedWhole::aValueBeyondTheMostGoesBackToTheValueBeforeTheEdit_data() {
    QTest::addColumn<QString>("kind");   // "field", "cell" or "panel"
    QTest::addColumn<int>("step");       // 0: the materials page
    QTest::addColumn<QString>("name");   // the field, or the cell's grid
    QTest::addColumn<int>("col");        // a string grid's column
    QTest::addColumn<QString>("field");  // a data grid's column
    QTest::addColumn<QString>("key");    // the cell's row, by its first column
    QTest::addColumn<QString>("first");  // typed first, over the value selected: taken
    QTest::addColumn<QString>("way");    // "keys", "ime", "Ctrl+V", "Shift+Insert", "menu",
                                         // "middle" or "drop"
    QTest::addColumn<QString>("what");   // typed or put in over the value selected
    QTest::addColumn<QString>("tip");    // what the tip begins with
    QTest::addColumn<QString>("shows");  // a field showing what is computed from the field
    const QStringList ways = {"keys", "ime", "Ctrl+V", "Shift+Insert", "menu", "middle", "drop"};
    for (const QString& way : ways) {
        auto row = [&](const char* what) -> QTestData& {
            return QTest::newRow(qPrintable(QString::fromUtf8(what) + QStringLiteral(", ") + way));
        };
        // ① 地上 takes 1 to 15: 20 once kept the 2 typed before the 0, and a 2-storey building
        // was taken as the field was left.
        row("① 地上 20") << "field" << 1 << "Et_Ukai" << 0 << ""
                         << ""
                         << "5" << way << "20" << QStringLiteral("1 ～ 15 の範囲で入力して下さい")
                         << "Et_ChoHen";
        // A string grid's cell: a price grid's unit price.
        row("【材料ﾃﾞｰﾀ】 660 単価 99999990")
            << "cell" << 0 << "MutiMOGrid81" << int(G82_tan) << ""
            << "660"
            << "1234" << way << "99999990" << QStringLiteral("値が大きすぎます (9,999,999 まで)")
            << "";
        // A data grid's cell: a master's labour factor.
        row("機械マスタ 1201 歩掛 999")
            << "cell" << 0 << "HVMutiDBGridZaiM" << 0 << "lbu"
            << "1201"
            << "5" << way << "999" << QStringLiteral("値が大きすぎます (99 まで)") << "";
        // A catalogue's detail panel: the price.
        row("機械設備 画像データ 価格 100.12345")
            << "panel" << 0 << "DBEdit4" << 0 << ""
            << ""
            << "100" << way << "100.12345" << QStringLiteral("小数は 4 桁までしか入力できません")
            << "";
    }
    // Every limit ends the same way, whichever way the edit comes in: a digit too many, a decimal
    // too many, a point or a character the field or cell does not take.
    for (const QString& way : ways) {
        auto row = [&](const char* what) -> QTestData& {
            return QTest::newRow(qPrintable(QString::fromUtf8(what) + QStringLiteral(", ") + way));
        };
        row("① 地上 100") << "field" << 1 << "Et_Ukai" << 0 << ""
                          << ""
                          << "5" << way << "100" << QStringLiteral("桁数が多すぎます")
                          << "Et_ChoHen";
        row("① 地上 1a") << "field" << 1 << "Et_Ukai" << 0 << ""
                         << ""
                         << "5" << way << "1a" << QStringLiteral("数字以外は入力できません")
                         << "Et_ChoHen";
        row("① 地上 1.5") << "field" << 1 << "Et_Ukai" << 0 << ""
                          << ""
                          << "5" << way << "1.5" << QStringLiteral("小数点は入力できません")
                          << "Et_ChoHen";
        row("① 法延床面積 1.234") << "field" << 1 << "Et_HoMen" << 0 << ""
                                  << ""
                                  << "500" << way << "1.234" << QStringLiteral("桁数が多すぎます")
                                  << "";
        row("【材料ﾃﾞｰﾀ】 660 単価 12a")
            << "cell" << 0 << "MutiMOGrid81" << int(G82_tan) << ""
            << "660"
            << "1234" << way << "12a" << QStringLiteral("数字以外は入力できません") << "";
        row("【材料ﾃﾞｰﾀ】 660 単価 1.5")
            << "cell" << 0 << "MutiMOGrid81" << int(G82_tan) << ""
            << "660"
            << "1234" << way << "1.5" << QStringLiteral("小数点は入力できません") << "";
        row("【材料ﾃﾞｰﾀ】 660 単価 -5")
            << "cell" << 0 << "MutiMOGrid81" << int(G82_tan) << ""
            << "660"
            << "1234" << way << "-5" << QStringLiteral("マイナスは入力できません") << "";
        row("【材料ﾃﾞｰﾀ】 660 単価 1-")
            << "cell" << 0 << "MutiMOGrid81" << int(G82_tan) << ""
            << "660"
            << "1234" << way << "1-" << QStringLiteral("マイナスは入力できません") << "";
        row("機械マスタ 1201 歩掛 1a")
            << "cell" << 0 << "HVMutiDBGridZaiM" << 0 << "lbu"
            << "1201"
            << "5" << way << "1a" << QStringLiteral("数字以外は入力できません") << "";
        row("機械設備 画像データ 価格 1a")
            << "panel" << 0 << "DBEdit4" << 0 << ""
            << ""
            << "100" << way << "1a" << QStringLiteral("数字以外は入力できません") << "";
        row("機械設備 画像データ 価格 -5")
            << "panel" << 0 << "DBEdit4" << 0 << ""
            << ""
            << "100" << way << "-5" << QStringLiteral("マイナスは入力できません") << "";
        // A minus in the kinds that take nothing below 0, and a decimal too many in each.
        row("① 地上 -5") << "field" << 1 << "Et_Ukai" << 0 << ""
                         << ""
                         << "5" << way << "-5" << QStringLiteral("マイナスは入力できません (1～15)")
                         << "Et_ChoHen";
        row("機械マスタ 1201 歩掛 -5")
            << "cell" << 0 << "HVMutiDBGridZaiM" << 0 << "lbu"
            << "1201"
            << "5" << way << "-5" << QStringLiteral("マイナスは入力できません (0～99)") << "";
        row("機械マスタ 1201 歩掛 1.23456")
            << "cell" << 0 << "HVMutiDBGridZaiM" << 0 << "lbu"
            << "1201"
            << "5" << way << "1.23456" << QStringLiteral("小数は 4 桁までしか入力できません") << "";
        row("機械設備 画像データ 価格 1.23456")
            << "panel" << 0 << "DBEdit4" << 0 << ""
            << ""
            << "100" << way << "1.23456" << QStringLiteral("小数は 4 桁までしか入力できません")
            << "";
        // A plus is no part of a number in any kind, by any way in.
        row("① 地上 +12") << "field" << 1 << "Et_Ukai" << 0 << ""
                          << ""
                          << "5" << way << "+12" << QStringLiteral("数字以外は入力できません")
                          << "Et_ChoHen";
        row("【材料ﾃﾞｰﾀ】 660 単価 +12")
            << "cell" << 0 << "MutiMOGrid81" << int(G82_tan) << ""
            << "660"
            << "1234" << way << "+12" << QStringLiteral("数字以外は入力できません") << "";
        row("機械マスタ 1201 歩掛 +12")
            << "cell" << 0 << "HVMutiDBGridZaiM" << 0 << "lbu"
            << "1201"
            << "5" << way << "+12" << QStringLiteral("数字以外は入力できません") << "";
        row("機械設備 画像データ 価格 +12")
            << "panel" << 0 << "DBEdit4" << 0 << ""
            << ""
            << "100" << way << "+12" << QStringLiteral("数字以外は入力できません") << "";
        if (way == QLatin1String("keys")) continue;
        // A line break or a blank inside what comes whole is no figure.
        row("① 地上 1↵2") << "field" << 1 << "Et_Ukai" << 0 << ""
                          << ""
                          << "5" << way << "1\n2" << QStringLiteral("数字以外は入力できません")
                          << "Et_ChoHen";
        row("【材料ﾃﾞｰﾀ】 660 単価 1 2")
            << "cell" << 0 << "MutiMOGrid81" << int(G82_tan) << ""
            << "660"
            << "1234" << way << "1 2" << QStringLiteral("数字以外は入力できません") << "";
        row("機械マスタ 1201 歩掛 1⇥2")
            << "cell" << 0 << "HVMutiDBGridZaiM" << 0 << "lbu"
            << "1201"
            << "5" << way << "1\t2" << QStringLiteral("数字以外は入力できません") << "";
        row("機械設備 画像データ 価格 blanks alone")
            << "panel" << 0 << "DBEdit4" << 0 << ""
            << ""
            << "100" << way << " \n"
            << QStringLiteral("数字以外は入力できません") << "";
    }
    // Full-width figures are judged as the figures they stand for: beyond the most, not as
    // characters no number takes (an input method commits them, a paste brings them).
    for (const QString& way : ways) {
        if (way == QLatin1String("keys")) continue;
        auto row = [&](const char* what) -> QTestData& {
            return QTest::newRow(qPrintable(QString::fromUtf8(what) + QStringLiteral(", ") + way));
        };
        row("【材料ﾃﾞｰﾀ】 660 単価 ９９９９９９９０")
            << "cell" << 0 << "MutiMOGrid81" << int(G82_tan) << ""
            << "660"
            << "1234" << way << QStringLiteral("９９９９９９９０")
            << QStringLiteral("値が大きすぎます (9,999,999 まで)") << "";
        row("機械マスタ 1201 歩掛 ９９９") << "cell" << 0 << "HVMutiDBGridZaiM" << 0 << "lbu"
                                           << "1201"
                                           << "5" << way << QStringLiteral("９９９")
                                           << QStringLiteral("値が大きすぎます (99 まで)") << "";
    }
    // A digit too many typed into the other fields of ①.
    QTest::newRow("① 法延床面積 100000, keys")
        << "field" << 1 << "Et_HoMen" << 0 << ""
        << ""
        << "500"
        << "keys"
        << "100000" << QStringLiteral("桁数が多すぎます") << "";
    QTest::newRow("① 敷地面積 240000, keys")
        << "field" << 1 << "Et_sikiMen" << 0 << ""
        << ""
        << "800"
        << "keys"
        << "240000" << QStringLiteral("桁数が多すぎます") << "";
    QTest::newRow("① 長辺 2000, keys") << "field" << 1 << "Et_ChoHen" << 0 << ""
                                       << ""
                                       << "50"
                                       << "keys"
                                       << "2000" << QStringLiteral("桁数が多すぎます") << "";
    // The other fields of ① and ⑤ named by their range.
    QTest::newRow("① 法延床面積 40000, keys")
        << "field" << 1 << "Et_HoMen" << 0 << ""
        << ""
        << "500"
        << "keys"
        << "40000" << QStringLiteral("10 ～ 30,999 の範囲で入力して下さい") << "";
    QTest::newRow("① 敷地面積 95000, keys")
        << "field" << 1 << "Et_sikiMen" << 0 << ""
        << ""
        << "800"
        << "keys"
        << "95000" << QStringLiteral("20 ～ 90,000 の範囲で入力して下さい") << "";
    for (const QString& way : {QStringLiteral("keys"), QStringLiteral("drop")})
        QTest::newRow(qPrintable(QStringLiteral("⑤ 地中埋設部分の長さ 99999, ") + way))
            << "field" << 5 << "SaNumMai" << 0 << ""
            << ""
            << "12" << way << "99999" << QStringLiteral("値が大きすぎます (9,999 まで)") << "";
}

// Each way in and each limit ends alike: the value from before the edit shown again with the tip;
// the field left (or the cell's edit ended by Enter) keeps it, and what is computed from it has not
// moved.
void TestRefusedWhole::aValueBeyondTheMostGoesBackToTheValueBeforeTheEdit() {
    QFETCH(QString, kind);
    QFETCH(int, step);
    QFETCH(QString, name);
    QFETCH(int, col);
    QFETCH(QString, field);
    QFETCH(QString, key);
    QFETCH(QString, first);
    QFETCH(QString, way);
    QFETCH(QString, what);
    QFETCH(QString, tip);
    QFETCH(QString, shows);

    QWidget* w = nullptr;
    Cell c;
    QString stored;  // the cell's value before the edit
    if (kind == QLatin1String("cell")) {
        c = ravelo::testing::reachCell(*program, step, name, col, field, 1);
        QVERIFY(c.grid);
        w = openEditor(c, key);
        QVERIFY(w);
        stored = c.value();
    } else {
        w = reachField(step, name);
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    QVERIFY(w->hasFocus());
    const QString before = valueOf(w);
    QVERIFY(!before.isEmpty() && before != first);
    const QWidget* computed = shows.isEmpty() ? nullptr : mainForm().findChild<QWidget*>(shows);
    QVERIFY(shows.isEmpty() || computed);
    const QString computedBefore = computed ? textOf(computed) : QString();

    // A value typed first, over the whole value: taken as it is typed.
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, first);
    QCOMPARE(valueOf(w), first);
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QToolTip::hideText();

    if (way == QLatin1String("keys")) {
        QTest::keyClicks(w, what);
    } else if (way == QLatin1String("ime")) {
        QInputMethodEvent commit;
        commit.setCommitString(what);
        QApplication::sendEvent(w, &commit);
    } else if (way == QLatin1String("Ctrl+V")) {
        QApplication::clipboard()->setText(what);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    } else if (way == QLatin1String("Shift+Insert")) {
        QApplication::clipboard()->setText(what);
        QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == QLatin1String("menu")) {
        QApplication::clipboard()->setText(what);
        QVERIFY(pick(openMenu(w), QStringLiteral("edit-paste")));
    } else if (way == QLatin1String("middle")) {
        setSelectionStandIn([what] { return std::optional<QString>(what); });
        QWindow* win = w->window()->windowHandle();
        QTest::mouseClick(win, Qt::MiddleButton, {},
                          win->mapFromGlobal(w->mapToGlobal(w->rect().center())));
    } else {
        dropText(w, what);
    }
    QCOMPARE(valueOf(w), before);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().startsWith(tip), qPrintable(QToolTip::text()));
    if (computed) QCOMPARE(textOf(computed), computedBefore);

    // A figure typed after it goes on with it: refused with the same tip, the value kept.
    const QString said = QToolTip::text();
    QToolTip::hideText();
    QTest::keyClick(w, Qt::Key_7);
    QCOMPARE(valueOf(w), before);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), said);
    if (computed) QCOMPARE(textOf(computed), computedBefore);

    // The field left, or the cell's edit ended: the value from before the edit stays, and so does
    // what is computed from it.
    if (kind == QLatin1String("cell")) {
        press(Qt::Key_Return);
        QCOMPARE(c.value(), stored);
    } else {
        QTest::keyClick(w, Qt::Key_Tab);
        QTRY_VERIFY(!w->hasFocus());
        QCOMPARE(valueOf(w), before);
    }
    if (computed) QCOMPARE(textOf(computed), computedBefore);
    if (name == QLatin1String("Et_Ukai"))
        QCOMPARE(QString::fromStdString(program->project().outline.Et_Ukai), before);
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

void TestRefusedWhole::anEditTakenEndsAlikeByEveryWay_data() {
    QTest::addColumn<QString>("kind");   // "field", "cell" or "panel"
    QTest::addColumn<QString>("name");   // the field, or the cell's grid
    QTest::addColumn<int>("col");        // a string grid's column
    QTest::addColumn<QString>("field");  // a data grid's column
    QTest::addColumn<QString>("key");    // the cell's row, by its first column
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("what");   // put in over the value selected
    QTest::addColumn<QString>("taken");  // what the field or cell then shows and keeps
    struct Kind {
        const char* what;
        const char* kind;
        const char* name;
        int col;
        const char* field;
        const char* key;
    };
    const Kind kinds[] = {
        {"① 地上", "field", "Et_Ukai", 0, "", ""},
        {"【材料ﾃﾞｰﾀ】 660 単価", "cell", "MutiMOGrid81", int(G82_tan), "", "660"},
        {"機械マスタ 1201 歩掛", "cell", "HVMutiDBGridZaiM", 0, "lbu", "1201"},
        {"機械設備 画像データ 価格", "panel", "DBEdit4", 0, "", ""},
    };
    for (const QString way : {"keys", "ime", "Ctrl+V", "Shift+Insert", "menu", "middle", "drop"})
        for (const Kind& k : kinds) {
            auto row = [&](const QString& what, const char* taken) {
                QTest::addRow("%s %s, %s", k.what, qPrintable(what), qPrintable(way))
                    << k.kind << k.name << k.col << k.field << k.key << way << what << taken;
            };
            // Every way puts it in place of the value selected.
            row(QStringLiteral("12"), "12");
            if (way == QLatin1String("keys")) continue;
            // What comes whole: full-width figures, blanks and line breaks around it.
            row(QStringLiteral("１２"), "12");
            row(QStringLiteral("12 "), "12");
            row(QStringLiteral("12\n"), "12");
            row(QStringLiteral("\t12"), "12");
            row(QStringLiteral("\u300012\r\n"), "12");
        }
}

// An edit a number field or cell takes ends the same whichever way it comes in: what it shows is
// what was put in, in place of the value selected (a drop and the middle button too), without the
// blanks and line breaks around it, no tip, and the field left (or the cell's edit ended) keeps it.
void TestRefusedWhole::anEditTakenEndsAlikeByEveryWay() {
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(int, col);
    QFETCH(QString, field);
    QFETCH(QString, key);
    QFETCH(QString, way);
    QFETCH(QString, what);
    QFETCH(QString, taken);

    QWidget* w = nullptr;
    Cell c;
    if (kind == QLatin1String("cell")) {
        c = ravelo::testing::reachCell(*program, 0, name, col, field, 1);
        QVERIFY(c.grid);
        w = openEditor(c, key);
        QVERIFY(w);
    } else {
        w = reachField(kind == QLatin1String("field") ? 1 : 0, name);
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    QVERIFY(w->hasFocus());
    QVERIFY(valueOf(w) != taken);
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QToolTip::hideText();

    if (way == QLatin1String("keys")) {
        QTest::keyClicks(w, what);
    } else if (way == QLatin1String("ime")) {
        QInputMethodEvent commit;
        commit.setCommitString(what);
        QApplication::sendEvent(w, &commit);
    } else if (way == QLatin1String("Ctrl+V")) {
        QApplication::clipboard()->setText(what);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    } else if (way == QLatin1String("Shift+Insert")) {
        QApplication::clipboard()->setText(what);
        QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == QLatin1String("menu")) {
        QApplication::clipboard()->setText(what);
        QVERIFY(pick(openMenu(w), QStringLiteral("edit-paste")));
    } else if (way == QLatin1String("middle")) {
        setSelectionStandIn([what] { return std::optional<QString>(what); });
        QWindow* win = w->window()->windowHandle();
        QTest::mouseClick(win, Qt::MiddleButton, {},
                          win->mapFromGlobal(w->mapToGlobal(w->rect().center())));
    } else {
        dropText(w, what);
    }
    QCOMPARE(valueOf(w), taken);
    QVERIFY(!QToolTip::isVisible());

    if (kind == QLatin1String("cell")) {
        press(Qt::Key_Return);
        QCOMPARE(c.value().toDouble(), taken.toDouble());
    } else {
        QTest::keyClick(w, Qt::Key_Tab);
        QTRY_VERIFY(!w->hasFocus());
        QCOMPARE(valueOf(w), taken);
    }
    if (name == QLatin1String("Et_Ukai"))
        QCOMPARE(QString::fromStdString(program->project().outline.Et_Ukai), taken);
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

// Ctrl+Y in a field of step ① redoes what Ctrl+Z undid, as Ctrl+Shift+Z and the menu's やり直し do,
// and refuses nothing.
void TestRefusedWhole::ctrlYRedoesInAStepField() {
    auto* e = qobject_cast<TSaNumEdit*>(reachField(1, QStringLiteral("Et_Ukai")));
    QVERIFY(e);
    QTest::mouseClick(e, Qt::LeftButton);
    const QString before = e->Text();
    QVERIFY(before != QLatin1String("5"));
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, "5");
    QToolTip::hideText();
    for (const auto mods : {Qt::KeyboardModifiers(Qt::ControlModifier),
                            Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
        QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e->Text(), before);
        QTest::keyClick(e, mods & Qt::ShiftModifier ? Qt::Key_Z : Qt::Key_Y, mods);
        QCOMPARE(e->Text(), QStringLiteral("5"));
        QVERIFY(!QToolTip::isVisible());
    }
    QCOMPARE(e->beepCount(), 0);
}

void TestRefusedWhole::theCatalogueFactorKeepsFourDecimalsAsThePriceDoes_data() {
    QTest::addColumn<QString>("name");   // the panel's field, or the grid
    QTest::addColumn<QString>("field");  // the grid's column
    QTest::addColumn<QString>("key");    // the grid's row, by its code
    QTest::newRow("panel 歩掛") << "DBEdit5"
                                << ""
                                << "";
    QTest::newRow("panel 価格") << "DBEdit4"
                                << ""
                                << "";
    QTest::newRow("grid 歩掛, 7112") << "HVMutiDBGrid2"
                                     << "bu"
                                     << "7112";
    QTest::newRow("grid 価 格, 7112") << "HVMutiDBGrid2"
                                      << "Kakaku"
                                      << "7112";
}

// 1.12345 typed into the labour factor or the price of the mechanical catalogue, in the detail
// panel or in the grid, is refused where it is typed, the value before the edit shown again; four
// decimals are taken and stored, and nothing is said.
void TestRefusedWhole::theCatalogueFactorKeepsFourDecimalsAsThePriceDoes() {
    QFETCH(QString, name);
    QFETCH(QString, field);
    QFETCH(QString, key);
    QLineEdit* e = nullptr;
    Cell c;
    if (field.isEmpty()) {
        e = qobject_cast<QLineEdit*>(reachField(0, name));
        QVERIFY(e);
        QTest::mouseClick(e, Qt::LeftButton);
    } else {
        c = ravelo::testing::reachCell(*program, 0, name, 0, field, 1);
        QVERIFY(c.grid);
        e = openEditor(c, key);
        QVERIFY(e);
    }
    const QString before = e->text();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QToolTip::hideText();
    QTest::keyClicks(e, QStringLiteral("1.12345"));
    QCOMPARE(e->text(), before);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("小数は 4 桁までしか入力できません"));

    QTest::keyClick(e, Qt::Key_Backspace);  // ends the keys refused
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, QStringLiteral("1.1234"));
    QCOMPARE(e->text(), QStringLiteral("1.1234"));
    if (c.grid) {
        press(Qt::Key_Return);
        QCOMPARE(c.value().toDouble(), 1.1234);
    } else {
        auto* page = mainForm().findChild<MaterialsPage*>();
        QVERIFY(page);
        QTest::mouseClick(page->DBNavigator2->button(TDBNavigator::nbPost), Qt::LeftButton);
        QCOMPARE(e->text(), QStringLiteral("1.1234"));
    }
    QCOMPARE(rec.messages, std::vector<std::string>{});
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestRefusedWhole t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_refused_whole.moc"
