// The feeder tab of step ⑤: a housing feeder's current typed beyond what one cable takes is laid in
// parallel branches, key by key as the user types it, and nothing is said (with RAVELO_SHOTS set to
// a folder, the tab is saved there as a picture).
#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "core/model/project.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/pages/denki_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_support.h"
#include "support/shots.h"
#include "support/steps_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;

class TestKansenTab : public QObject {
    Q_OBJECT
  private slots:
    void aHousingCurrentBeyondOneCableIsLaidInBranchesAsItIsTyped();
};

// 7,750 A typed into the common line: Ceil(7750 / 535) = 15 branches of Ceil(516.7) = 517 A, each
// on a 600 AF switch. On the way "775" is already 2 branches of 388 A; the key after it is taken
// all the same, since the cell shows the branches only once it is left.
void TestKansenTab::aHousingCurrentBeyondOneCableIsLaidInBranchesAsItIsTyped() {
    QTemporaryDir dir;
    RecordingUserInterface rec;
    ravelo::testing::withDefaultData(dir);
    std::unique_ptr<Program> program = Program::start(dir.path(), false, &rec);
    TMainForm& w = program->mainForm();
    w.setConfirmClose(false);
    w.resize(1000, 680);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    QVERIFY(ravelo::testing::enterSteps12(w, QStringLiteral("Kansen"), false));
    QVERIFY(ravelo::testing::clickNextTo(w, 5));
    auto* page = qobject_cast<TDenki*>(w.heldPage(5));
    QVERIFY(page);
    ravelo::testing::clickTab(page->PageControl5, tabKansen);
    TMutiMOStringGrid* g = page->MutiMOGrid55;
    const GridData& d = page->model().g55;
    int row = -1;
    for (int r = 1; r < d.rowCount(); ++r)
        if (d.cell(G55_Name, r) == "L共用") row = r;
    QVERIFY(row > 0);
    QTRY_VERIFY(g->isVisible() && !g->cellRect(G55_Amp, row).isEmpty());
    rec.messages.clear();
    ravelo::testing::clickCell(g, G55_Amp, row);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_7);  // starts the cell editor
    QVERIFY(QApplication::focusWidget());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("75"));
    QCOMPARE(QString::fromStdString(d.cell(G55_Amp, row)), QStringLiteral("388×2"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QString::fromStdString(d.cell(G55_Amp, row)), QStringLiteral("517×15"));
    QCOMPARE(QString::fromStdString(d.cell(G55_Keito, row)), QStringLiteral("15"));
    QCOMPARE(QString::fromStdString(d.cell(G55_Kaiheiki, row)), QStringLiteral("600AF"));
    QVERIFY(rec.messages.empty());
    ravelo::test::saveShot(w.grab(), QStringLiteral("kansen_tab_branches.png"));
    // Left and shown again, the project keeps the row as the tab showed it.
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QCOMPARE(program->project().MutiMOGrid55.cell(G55_Amp, row), std::string("517×15"));
    program.reset();
}

// The program's own application object: its fonts, its Japanese buttons, its dialog fitting.
int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestKansenTab t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_kansen_tab.moc"
