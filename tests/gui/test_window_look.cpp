// What the user meets in the main window with the real pages laid in: its size and bands, the
// title bars of steps ① and ②, the keyboard walk of step ①, the model building pictures, and the
// floor-grid hints in the status bar.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <filesystem>

#include "core/model/project.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/pages/floor_page.h"
#include "gui/pages/outline_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
namespace fs = std::filesystem;

class TestWindowLook : public QObject, public ravelo::testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void windowKeepsItsSizeAndBands();
    void stepTitleBarsCarryCaptionAndButtons();
    void stepOneEnterAndArrowWalks();
    void housingModelShowsBothTypes();
    void floorGridHintsFollowTheMouseInTheStatusBar();

  private:
    TMainForm& main() { return program->mainForm(); }
    OutlinePage* outline() { return main().findChild<OutlinePage*>(); }
    FloorPage* floors() { return main().findChild<FloorPage*>(); }
    void shot(const char* name) {
        QCoreApplication::processEvents();
        if (qEnvironmentVariableIsSet("RAVELO_SHOTS"))
            main().grab().save(qEnvironmentVariable("RAVELO_SHOTS") + QChar('/') +
                               QString::fromLatin1(name));
    }
    // The texts of the labels a widget holds, in creation order.
    static QStringList labelTexts(QWidget* w) {
        QStringList out;
        for (QLabel* l : w->findChildren<QLabel*>()) out << l->text();
        return out;
    }
    QString hoverFloorCell(TMutiMOStringGrid* g, int col, int row) {
        QTest::mouseMove(g->viewport(), g->cellRect(col, row).center());
        QCoreApplication::processEvents();
        return main().statusText();
    }
};

void TestWindowLook::init() {
    QVERIFY(startShown());
}

void TestWindowLook::cleanup() {
    stopProgram();
}

void TestWindowLook::windowKeepsItsSizeAndBands() {
    TMainForm& w = main();
    shot("look_step1.png");
    // The pages laid in must not push the window past its size.
    QCOMPARE(w.size(), QSize(798, 578));
    QCOMPARE(w.findChild<QWidget*>(QStringLiteral("Panel53"))->height(), 27);
    QCOMPARE(w.findChild<QWidget*>(QStringLiteral("Panel169"))->height(), 31);
    QCOMPARE(w.statusBar()->height(), 25);
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QCOMPARE(w.size(), QSize(798, 578));
    shot("look_step2.png");
}

void TestWindowLook::stepTitleBarsCarryCaptionAndButtons() {
    TMainForm& w = main();
    // Step ①: the caption, the version label and the next-page button share the title bar.
    QWidget* bar1 = w.SpeedBtn1N->parentWidget();
    QCOMPARE(w.Label_ver->parentWidget(), bar1);
    QVERIFY(labelTexts(bar1).contains(QStringLiteral(" ① 物件概要 ")));
    QVERIFY(bar1->isVisible());
    QLayout* t1 = w.Tab1_Buken->layout();
    QVERIFY(t1->indexOf(bar1) >= 0 && t1->indexOf(bar1) < t1->indexOf(w.Panel_P1));
    // Step ②: its caption with the back and next buttons.
    QWidget* bar2 = w.SpeedBtn2N->parentWidget();
    QCOMPARE(w.SpeedBtn2B->parentWidget(), bar2);
    QVERIFY(labelTexts(bar2).contains(QStringLiteral(" ② 面積概要 ")));
    QLayout* t2 = w.Tab2_Menseki->layout();
    QVERIFY(t2->indexOf(bar2) >= 0 && t2->indexOf(bar2) < t2->indexOf(floors()));
}

void TestWindowLook::stepOneEnterAndArrowWalks() {
    OutlinePage* page = outline();
    QCOMPARE(QApplication::focusWidget(),
             static_cast<QWidget*>(page->Et_Cod));  // where the step opens
    auto walk = [](QWidget* from, Qt::Key key, int steps) {
        QStringList names;
        from->setFocus();
        for (int i = 0; i < steps; ++i) {
            QWidget* f = QApplication::focusWidget();
            names << (f ? f->objectName() : QStringLiteral("-"));
            QTest::keyClick(f, key);
            QCoreApplication::processEvents();
        }
        return names;
    };
    // Enter goes through every field in tab order, the name right after the code; Enter in the
    // parking count goes back to the code. (The values are the sample's, all valid.)
    const QStringList enterWalk{"Et_Cod",    "Et_Bkn",    "CmB_SRC", "CmB_yoto",
                                "Et_HoMen",  "Et_Ukai",   "Et_Gkai", "Et_sikiMen",
                                "Et_ChoHen", "Et_TanHen", "Et_noki", "CmB_ELV",
                                "Et_EVsu",   "CmB_MPark", "Et_PKsu", "Et_Cod"};
    QCOMPARE(walk(page->Et_Cod, Qt::Key_Return, 16), enterWalk);
    // The arrows go round the ring of edits, both ways.
    const QStringList ring{"Et_Cod",    "Et_Bkn",    "Et_HoMen", "Et_Ukai", "Et_Gkai", "Et_sikiMen",
                           "Et_ChoHen", "Et_TanHen", "Et_noki",  "Et_EVsu", "Et_PKsu", "Et_Cod"};
    QCOMPARE(walk(page->Et_Cod, Qt::Key_Down, 12), ring);
    QStringList back = ring;
    std::reverse(back.begin(), back.end());
    QCOMPARE(walk(page->Et_Cod, Qt::Key_Up, 12), back);
    // The code field sits above the name field, as the arrows go.
    QVERIFY(page->Et_Cod->geometry().top() < page->Et_Bkn->geometry().top());
}

void TestWindowLook::housingModelShowsBothTypes() {
    OutlinePage* page = outline();
    QVERIFY(page->GroupBox06->isVisible());
    QVERIFY(!page->GroupBox07->isVisible());
    const QStringList texts = labelTexts(page->GroupBox06);
    QVERIFY2(texts.contains(QStringLiteral("片廊下ﾀｲﾌﾟ")) &&
                 texts.contains(QStringLiteral("階段室ﾀｲﾌﾟ")),
             qPrintable(texts.join('|')));
    QVERIFY(texts.contains(QStringLiteral("※ 上図ﾀｲﾌﾟをﾓﾃﾞﾙにしています｡")));
    QVERIFY(labelTexts(page->GroupBox07).contains(QStringLiteral("賃貸事務所")));
}

void TestWindowLook::floorGridHintsFollowTheMouseInTheStatusBar() {
    TMainForm& w = main();
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    TMutiMOStringGrid* g = floors()->MutiMOGrid1;
    const QString note = QStringLiteral("  （※ 内容変更にて、以降の自動設定が再実行されます）");
    const QString type = QStringLiteral("  住戸の間取り等を、コンボリストから選択します。") + note;
    QCOMPARE(hoverFloorCell(g, 5, 1),
             type + QStringLiteral("\u3000『管理,集会室』は、省スペースの為の表現です。"));
    QCOMPARE(hoverFloorCell(g, 5, 2), type);
    QCOMPARE(hoverFloorCell(g, 2, 1), type);
    QCOMPARE(hoverFloorCell(g, 0, 3), QStringLiteral("  階数を表します｡ (B1Fは､地下1階)"));
    QCOMPARE(hoverFloorCell(g, 13, 2), QStringLiteral("  各階の床面積[m2]を表示します。"));
    // Below the last row the grid's own hint, which is empty.
    QTest::mouseMove(g->viewport(), QPoint(5, g->viewport()->height() - 3));
    QCoreApplication::processEvents();
    QCOMPARE(w.statusText(), QString());
    // Off the grid onto a control without a hint: the cell's hint does not linger.
    QCOMPARE(hoverFloorCell(g, 12, 1),
             QStringLiteral("  開放廊下､外部階段､1F駐車場(面積不算入部分)等入力します。"));
    QTest::mouseMove(floors()->SaNumPH);
    QCoreApplication::processEvents();
    QCOMPARE(w.statusText(), QString());
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestWindowLook t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_window_look.moc"
