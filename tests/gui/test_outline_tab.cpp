// The outline tab of step ⑥ for a housing project: the generations compose the three outlines and
// the tab shows them; a new project has none; saving and opening the project keeps them (editing
// and output: test_outline_output).
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <filesystem>

#include "core/model/project.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;

namespace {

using ravelo::testing::chooseFile;
using ravelo::testing::clickTab;

// Rows 1 onwards of a grid, all three cells.
std::vector<std::string> outlineRows(const GridData& g) {
    std::vector<std::string> out;
    for (int r = 1; r < g.rowCount(); ++r)
        out.push_back(g.cell(0, r) + "\t" + g.cell(1, r) + "\t" + g.cell(2, r));
    return out;
}

void shot(QWidget& w, const char* name) {
    if (qEnvironmentVariableIsSet("RAVELO_SHOTS"))
        w.grab().save(qEnvironmentVariable("RAVELO_SHOTS") + QStringLiteral("/") +
                      QString::fromLatin1(name));
}

}  // namespace

class TestOutlineTab : public QObject {
    Q_OBJECT
  private slots:
    void housingOutlinesShownSavedAndOpened();
};

void TestOutlineTab::housingOutlinesShownSavedAndOpened() {
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = ravelo::testing::startProgram(dir, &rec, QSize(1000, 640));
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    Project& p = program->project();

    // Steps ① and ②: leaving step ② proposes the equipment of the sample floor plan.
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    QCOMPARE(p.StageFlg[3], 1);

    // Step ⑥: Yes to the mechanical question composes the sanitary and air-conditioning outlines.
    rec.defaultAnswer = Answer::Yes;
    // Steps ③ to ⑤ left unchanged by their next buttons.
    QVERIFY(ravelo::testing::clickNextTo(w, 6));
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    QTRY_COMPARE(rec.questions.size(), std::size_t(1));
    QCOMPARE(page->MutiMOGridGai1->cell(0, 1), std::string("□ 給排水衛生 設備"));
    QCOMPARE(page->MutiMOGridGai2->cell(0, 1), std::string("□ 空調 設備"));
    QCOMPARE(page->MutiMOGridGai3->rowCount(), 5);  // not generated yet: the empty outline
    QCOMPARE(page->MutiMOGridGai3->cell(0, 1), std::string());

    // The outline tab asks the electrical question; Yes composes the electrical outline.
    clickTab(page->PageControl2, TUchi::pgOutline);
    QCOMPARE(page->PageControl2->currentIndex(), int(TUchi::pgOutline));
    QTRY_COMPARE(rec.questions.size(), std::size_t(2));
    QCOMPARE(page->MutiMOGridGai3->cell(0, 1), std::string("□ 電気 設備"));
    QCOMPARE(page->MutiMOGridGai3->cell(0, 2), std::string("　1.電力引込 設備"));
    QCOMPARE(page->MutiMOGridGai1->cell(2, 2),
             std::string("：　給水本管より  30A で引込む。 　[引込長さ 45m]"));
    // The page shows exactly the project's outlines.
    QCOMPARE(outlineRows(page->MutiMOGridGai1->data()), outlineRows(p.MutiMOGridGai1));
    QCOMPARE(outlineRows(page->MutiMOGridGai2->data()), outlineRows(p.MutiMOGridGai2));
    QCOMPARE(outlineRows(page->MutiMOGridGai3->data()), outlineRows(p.MutiMOGridGai3));
    QCOMPARE(page->MutiMOGridGai3->colWidth(0), 134);
    QCOMPARE(page->MutiMOGridGai3->topRow(), 0);
    QCOMPARE(page->MutiMOGridGai3->rowHeight(0), 26);
    QCOMPARE(page->MutiMOGridGai3->rowHeight(1), 20);
    QCOMPARE(page->MutiMOGridGai1->colWidth(2), 506);

    const char* shots[] = {"outline_tab_sanitary.png", "outline_tab_aircon.png",
                           "outline_tab_electrical.png"};
    for (int i = 0; i < 3; ++i) {
        clickTab(page->PageControl10, i);
        QCOMPARE(p.UchiGaiPageIdx, i);
        QCoreApplication::processEvents();
        shot(w, shots[i]);
    }

    const std::vector<std::string> saved1 = outlineRows(p.MutiMOGridGai1);
    const std::vector<std::string> saved3 = outlineRows(p.MutiMOGridGai3);

    // Save, start a new project (no outlines), open the file again: the outlines are back.
    const QString qvt = dir.filePath(QStringLiteral("outline.qvt"));
    chooseFile(qvt);
    w.action(QStringLiteral("FileSave1"))->trigger();
    QVERIFY(QFileInfo::exists(qvt));
    w.action(QStringLiteral("FileNew1"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.heldPage(6) == nullptr);
    QCOMPARE(p.MutiMOGridGai1.rowCount(), 5);
    QCOMPARE(p.MutiMOGridGai1.cell(0, 1), std::string());
    QCOMPARE(p.MutiMOGridGai3.cell(0, 1), std::string());

    chooseFile(qvt);
    w.action(QStringLiteral("FileOpen1"))->trigger();
    QCOMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rec.questions.clear();
    QTest::mouseClick(w.stepButton(6), Qt::LeftButton);
    page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    QCoreApplication::processEvents();
    QVERIFY(rec.questions.empty());  // the opened project is current
    QCOMPARE(page->PageControl2->currentIndex(), int(TUchi::pgOutline));
    QTRY_COMPARE(page->PageControl10->currentIndex(), 2);
    QCOMPARE(outlineRows(page->MutiMOGridGai1->data()), saved1);
    QCOMPARE(outlineRows(page->MutiMOGridGai3->data()), saved3);
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestOutlineTab t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_outline_tab.moc"
