// Merely visiting a step page marks nothing: a housing and an office project are typed on steps ①
// and ②, steps ③ to ⑤ are left by their next buttons, both breakdowns are generated on step ⑥, the
// project is saved and opened again, and then steps ③, ④ and ⑤ are each shown by their step buttons
// and left without a change. Neither breakdown may be marked out of date and "変更あり" is not
// shown.
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "core/model/project.h"
#include "core/num/parse.h"
#include "gui/controls/button_ex.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/eisei_page.h"
#include "gui/pages/kucho_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "tests/core/support/recording_ui.h"
#include "tests/core/support/save_tag.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;

namespace {

void clickTabOf(QTabWidget* tabs, QWidget* inside) {
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(inside)) {
            QTabBar* bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        }
}

}  // namespace

class TestPageVisits : public QObject {
    Q_OBJECT
  private slots:
    void visitingAfterOpenMarksNothing_data();
    void visitingAfterOpenMarksNothing();
};

void TestPageVisits::visitingAfterOpenMarksNothing_data() {
    ravelo::testing::addUseRows();
}

void TestPageVisits::visitingAfterOpenMarksNothing() {
    QFETCH(bool, office);
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    QApplication::setActiveWindow(&w);

    // ---- steps ① and ②, then the next buttons of ③, ④ and ⑤.
    if (office) {
        w.action(QStringLiteral("FileNew1"))->trigger();
        QCOMPARE(rec.messages.back(), std::string("初期化しました｡"));
    }
    QVERIFY(enterSteps12(
        w, office ? QStringLiteral("試験 事務所ﾋﾞﾙ") : QStringLiteral("試験 集合住宅"), office));
    // A value typed on each page first, so that the saved project is not the one the open starts
    // from: an office washbasin on step ③, a cooling load on step ④, a trunk length on step ⑤.
    if (office) {
        auto* eisei = qobject_cast<TEisei*>(w.heldPage(3));
        QVERIFY(eisei);
        QTRY_VERIFY(eisei->isVisible());
        clickTab(eisei->PageControl3, pages::tabKigu);
        TMutiMOStringGrid* g33 = eisei->MutiMOGrid33;
        const int row = firstRowWith(g33, 11);
        QVERIFY(row > 0);
        clickCell(g33, 11, row);
        typeIntoCell(g33, QString::number(leadingInt(g33->cell(11, row)) + 1));
    }
    QVERIFY(clickNextTo(w, 4));
    if (office) {
        auto* kucho = qobject_cast<TKucho*>(w.heldPage(4));
        QVERIFY(kucho);
        clickTab(kucho->PageControl4, AC_Sheet5);
        TMutiMOStringGrid* g44 = kucho->MutiMOGrid44;
        const int row = firstRowWith(g44, 2);
        QVERIFY(row > 0);
        clickCell(g44, 3, row);
        typeIntoCell(g44, QStringLiteral("300"));
    }
    QVERIFY(clickNextTo(w, 5));
    auto* denki = qobject_cast<TDenki*>(w.heldPage(5));
    QVERIFY(denki);
    clickTab(denki->PageControl5, tabKansen);
    clickCell(denki->MutiMOGrid55, G55_Len, 1);
    typeIntoCell(denki->MutiMOGrid55, QStringLiteral("75"));
    QVERIFY(clickNextTo(w, 6));

    // ---- step ⑥: both breakdowns generated (the first paint asks for the mechanical one).
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    QTRY_COMPARE(p.UchiPiFlag, 3);
    clickTabOf(page->PageControl2, page->SpBtnESaku);
    QTest::mouseClick(page->SpBtnESaku, Qt::LeftButton);
    QTRY_COMPARE(p.UchiDenFlag, 3);
    QCOMPARE(p.UchiPiFlag, 3);

    // ---- saved with the menu, then opened again.
    const QString qvt = dir.filePath(QStringLiteral("visits.qvt"));
    chooseFile(qvt);
    w.action(QStringLiteral("FileSave1"))->trigger();
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    w.activateWindow();
    chooseFile(qvt);
    w.action(QStringLiteral("FileOpen1"))->trigger();
    QCOMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(p.UchiPiFlag, 3);
    QCOMPARE(p.UchiDenFlag, 3);
    QVERIFY(w.statusText() != QStringLiteral("変更あり"));

    // ---- steps ③, ④ and ⑤ shown by their step buttons and each left by the next one's; then each
    // of their tabs reached by the next button, the page left on it by the next step's button and
    // shown again on that tab (a page comes back on the tab it was left on), until the page hands
    // over.
    rec.questions.clear();
    auto unmarked = [&](int step, int tab) {
        const QByteArray where = QByteArray("after leaving step ") + QByteArray::number(step) +
                                 " on tab " + QByteArray::number(tab);
        QVERIFY2(p.UchiPiFlag == 3, where.constData());
        QVERIFY2(p.UchiDenFlag == 3, where.constData());
        QVERIFY2(w.statusText() != QStringLiteral("変更あり"), where.constData());
    };
    auto show = [&](int step) {
        QVERIFY(w.stepButton(step)->isEnabled());
        QTest::mouseClick(w.stepButton(step), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(shownStep(w), step);
    };
    for (int step = 3; step <= 5; ++step) {
        show(step);
        show(step + 1);
        unmarked(step, 0);
        if (QTest::currentTestFailed()) return;
    }
    for (int step = 3; step <= 5; ++step) {
        show(step);
        for (int tab = 1; tab < 30; ++tab) {
            auto* next =
                w.heldPage(step)->findChild<QToolButton*>(QStringLiteral("SpeedBtn%1N").arg(step));
            QVERIFY(next);
            QTest::mouseClick(next, Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (shownStep(w) != step) break;  // came round: handed over to the next step
            show(step + 1);
            unmarked(step, tab);
            if (QTest::currentTestFailed()) return;
            show(step);
        }
        QCOMPARE(shownStep(w), step + 1);
        unmarked(step, -1);
        if (QTest::currentTestFailed()) return;
    }
    // Step ⑥ asks nothing: both breakdowns are current.
    QCoreApplication::processEvents();
    QVERIFY(rec.questions.empty());

    // ---- saved again by its keys: the visits changed no stored value, so the file is the same.
    const QString again = dir.filePath(QStringLiteral("again.qvt"));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    chooseFile(again);
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    QFile first(qvt), second(again);
    QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    // The trunk-feeder list, which the project file does not store, came back with the breakdown
    // file: the electrical page finds it and overwrites nothing. The files differ only in the tag
    // each save keeps in its own.
    QVERIFY(ravelo::test::withoutSaveTag(first.readAll().toStdString()) ==
            ravelo::test::withoutSaveTag(second.readAll().toStdString()));
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestPageVisits t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_page_visits.moc"
