// Step ⑤'s intercom tab, through the real main window by clicks: a project whose record holds a
// function of the intercom that its system does not have (as a file may hold it), saved with both
// breakdowns current and opened again, shows the function unticked; showing the tab and leaving
// the step changes nothing: nothing is left to save, and both breakdowns stay current.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

#include "core/model/denki_captions.h"
#include "core/model/project.h"
#include "core/projectfile/breakdown_reads.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;

class TestIntercomTab : public QObject, public ProgramFixture {
    Q_OBJECT
  private slots:
    void init() {
        QVERIFY(startShown());
        mainForm().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mainForm()));
    }
    void cleanup() { stopProgram(); }

    void showingTheTabChangesNothing_data();
    void showingTheTabChangesNothing();
};

void TestIntercomTab::showingTheTabChangesNothing_data() {
    QTest::addColumn<int>("ihon");
    QTest::addColumn<bool>("monitor");
    QTest::newRow("door intercoms with the auto-lock release ticked") << 2 << true;
    QTest::newRow("no intercom with both functions ticked") << 0 << true;
}

void TestIntercomTab::showingTheTabChangesNothing() {
    QFETCH(int, ihon);
    QFETCH(bool, monitor);
    TMainForm& w = mainForm();
    Project& p = program->project();
    TDM1& dm = program->dataModule();

    QVERIFY(enterSteps12(w, QStringLiteral("試験 集合住宅"), false));
    TUchi* page = generateBothOnStepSix(w, p);
    QVERIFY(page);
    // The record as a file may hold it, and the electrical breakdown generated for it.
    QVERIFY(p.DenkiRec.CkIhone);
    p.DenkiRec.Ihon = ihon;
    p.DenkiRec.IhJoo = true;
    p.DenkiRec.IhMon = monitor;
    clickTabHolding(page->PageControl2, page->SpBtnESaku);
    QTest::mouseClick(page->SpBtnESaku, Qt::LeftButton);
    QTRY_VERIFY(breakdownUpToDate(p, dm, 1));
    QVERIFY(breakdownUpToDate(p, dm, 0));

    // Saved, then opened again.
    const QString qvt = QString::fromStdString((root / "intercom.qvt").string());
    chooseFile(qvt);
    w.action(QStringLiteral("FileSave1"))->trigger();
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    chooseFile(qvt);
    w.action(QStringLiteral("FileOpen1"))->trigger();
    QCOMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(p.breakdownCurrent(0) && p.breakdownCurrent(1));
    QVERIFY(!w.hasUnsavedWork());

    // Step ⑤'s intercom tab shown by clicks: the functions the system does not have unticked.
    QTest::mouseClick(w.stepButton(5), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(shownStep(w), 5);
    auto* denki = qobject_cast<TDenki*>(w.heldPage(5));
    QVERIFY(denki);
    clickTab(denki->PageControl5, tabIhone);
    QCOMPARE(denki->PageControl5->currentIndex(), int(tabIhone));
    auto* joo = denki->findChild<QCheckBox*>(QStringLiteral("ChkBoxJoo"));
    auto* mon = denki->findChild<QCheckBox*>(QStringLiteral("ChkBoxMon"));
    QVERIFY(joo && mon);
    QVERIFY(!joo->isChecked());
    QCOMPARE(mon->isChecked(), ihon != 0 && monitor);
    QCOMPARE(mon->isEnabled(), ihon != 0);

    // Step ⑥ again: asks nothing, says nothing is due, and nothing is left to save.
    rec.questions.clear();
    QTest::mouseClick(w.stepButton(6), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(shownStep(w), 6);
    page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    QCoreApplication::processEvents();
    QCOMPARE(rec.questions, std::vector<std::string>{});
    QCOMPARE(p.UchiDenFlag, 3);
    QVERIFY(breakdownUpToDate(p, dm, 0));
    QVERIFY(breakdownUpToDate(p, dm, 1));
    QVERIFY(!page->LabelDueElec->isVisible());
    QVERIFY(w.statusText() != QStringLiteral("変更あり"));
    QVERIFY(!w.hasUnsavedWork());
    QCOMPARE(p.DenkiRec.Ihon, ihon);
    QVERIFY(p.DenkiRec.IhJoo);
    QCOMPARE(p.DenkiRec.IhMon, monitor);
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestIntercomTab t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_intercom_tab.moc"
