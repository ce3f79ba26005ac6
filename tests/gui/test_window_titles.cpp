// The titles of the program's windows, opened through its menus, keys and buttons with the real
// message boxes: each is the window's own text, and the window system adds nothing to it.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "gui/controls/mutimo_string_grid.h"
#include "gui/pages/eisei_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "support/program_support.h"
#include "support/steps_support.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::testing::chooseFile;
using ravelo::testing::chooseMenuItem;
using ravelo::testing::clickNextTo;

namespace {

// The window system follows each title with " — " and the application's display name when one was
// set apart from the application's name. Whether one was: the display name follows a changed name
// only when it was not set apart.
bool displayNameAddedToTitles() {
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    const bool apart = QGuiApplication::applicationDisplayName() != QStringLiteral("probe");
    QCoreApplication::setApplicationName(name);
    return apart;
}

}  // namespace

class TestWindowTitles : public QObject {
    Q_OBJECT
  private slots:
    void titlesAreTheWindowsOwnTexts();
};

void TestWindowTitles::titlesAreTheWindowsOwnTexts() {
    QVERIFY(!displayNameAddedToTitles());

    QTemporaryDir dir;
    auto program = ravelo::testing::startProgram(dir, nullptr);  // the real message boxes
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    QVERIFY(w.windowTitle().startsWith(QStringLiteral(" Ravelo LT  ")));
    ravelo::testing::ModalAnswerer answer(QMessageBox::No);  // questions answered No
    auto activate = [&w] {
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    };

    chooseMenuItem(w, QStringLiteral("ヘルプ(&H)"), QStringLiteral("バージョン情報(&A)..."));
    QTRY_COMPARE(answer.titles, QStringList{QStringLiteral("Ravelo")});

    answer.titles.clear();
    QVERIFY(activate());
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);  // the question before a new project
    QTRY_COMPARE(answer.titles, QStringList{QStringLiteral("Ravelo LT")});

    // Saving, then opening the project: the file dialog and the message that follows.
    answer.titles.clear();
    const QString file = dir.filePath(QStringLiteral("titles.qvt"));
    chooseFile(file);
    chooseMenuItem(w, QStringLiteral("ファイル(&F)"),
                   QStringLiteral("保存 (名前を付けて) (&A)..."));
    QTRY_COMPARE(answer.titles,
                 (QStringList{QStringLiteral("名前を付けて保存"), QStringLiteral("Ravelo LT")}));
    answer.titles.clear();
    chooseFile(file);
    QVERIFY(activate());
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(answer.titles, (QStringList{QStringLiteral("開く"), QStringLiteral("Ravelo LT")}));

    // Step ⑥ of the opened project (saved new, before step ② was left: steps ① and ② are left
    // first, which runs the automatic setting; saved without breakdowns, so ⑥ asks to generate the
    // mechanical one first), then its breakdown preview.
    QVERIFY(!w.stepButton(6)->isEnabled());
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    answer.titles.clear();
    QVERIFY(clickNextTo(w, 6));
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    QTRY_COMPARE(answer.titles, QStringList{QStringLiteral("Ravelo LT")});
    answer.titles.clear();
    QTest::mouseClick(page->SpdBtnPreVew, Qt::LeftButton);
    QTRY_COMPARE(answer.titles, QStringList{QStringLiteral("印刷プレビュー")});

    // Step ③: a fixture cell opens the picker with its mode's title.
    answer.titles.clear();
    QTest::mouseClick(w.stepButton(3), Qt::LeftButton);
    auto* sanitary = qobject_cast<TEisei*>(w.heldPage(3));
    QVERIFY(sanitary);
    QTabBar* tabs = sanitary->PageControl3->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    TMutiMOStringGrid* fixtures = sanitary->MutiMOGrid31;
    QTest::mouseClick(fixtures->viewport(), Qt::LeftButton, {}, fixtures->cellRect(2, 1).center());
    QTRY_COMPARE(answer.titles, QStringList{QStringLiteral(" 住戸-衛生器具 ")});
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestWindowTitles t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_window_titles.moc"
