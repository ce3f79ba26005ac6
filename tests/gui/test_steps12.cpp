// Steps ① and ② through the real main window: outline edits, the banner, the floor table and the
// automatic setting run once per change.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <filesystem>

#include "core/model/project.h"
#include "core/ui/user_interface.h"
#include "gui/controls/inplace_edit.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/pages/floor_page.h"
#include "gui/pages/outline_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_support.h"

using namespace ravelo;
using namespace ravelo::gui;
namespace fs = std::filesystem;

class TestSteps12 : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void outlineEditUpdatesBannerAndDerivedFields();
    void floorEditRetotalsAndAutomaticSettingRunsOncePerChange();
    void buildingUseChangeAsks();
    void oneClickShowsTheEditorInTheClickedCell();

  private:
    OutlinePage* outline() { return program->mainForm().findChild<OutlinePage*>(); }
    FloorPage* floors() { return program->mainForm().findChild<FloorPage*>(); }
    void typeInto(QWidget* w, const QString& text) {
        w->setFocus();
        QTest::keyClicks(w, text);
    }

    std::unique_ptr<QTemporaryDir> dir;
    RecordingUserInterface rec;
    std::unique_ptr<Program> program;
};

void TestSteps12::init() {
    dir = std::make_unique<QTemporaryDir>();
    const fs::path root = ravelo::testing::withDefaultData(*dir);
    rec = RecordingUserInterface();
    program = Program::start(dir->path(), false, &rec);
    program->mainForm().setConfirmClose(false);
    program->mainForm().show();
    QVERIFY(QTest::qWaitForWindowExposed(&program->mainForm()));
}

void TestSteps12::cleanup() {
    program.reset();
    dir.reset();
}

void TestSteps12::outlineEditUpdatesBannerAndDerivedFields() {
    TMainForm& w = program->mainForm();
    OutlinePage* page = outline();
    QVERIFY(page);
    Project& p = program->project();
    p.StageFlg.fill(1);

    // Area 4000 typed from the keyboard, then Tab leaves the field.
    page->Et_HoMen->setFocus();
    page->Et_HoMen->selectAll();
    QTest::keyClicks(page->Et_HoMen, QStringLiteral("4000"));
    QTest::keyClick(page->Et_HoMen, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(p.outline.Et_HoMen, std::string("4000"));
    QCOMPARE(w.Label227->text(), QStringLiteral("4,000"));
    QCOMPARE(page->Et_ChoHen->Text(), QStringLiteral("39"));  // Round(4000 / 9 x 1.15 / 13)
    QCOMPARE(w.statusText(), QStringLiteral(" 変更あり"));
    QCOMPARE(p.StageFlg[1], 0);

    // An out-of-range area keeps the focus in the field, silently.
    page->Et_HoMen->setFocus();
    page->Et_HoMen->selectAll();
    QTest::keyClicks(page->Et_HoMen, QStringLiteral("9"));
    QTest::keyClick(page->Et_HoMen, Qt::Key_Tab);
    QTRY_VERIFY(page->Et_HoMen->hasFocus());
    QVERIFY(rec.messages.empty());
    page->Et_HoMen->selectAll();
    QTest::keyClicks(page->Et_HoMen, QStringLiteral("4000"));

    // The project name goes to the banner when its field is left.
    page->Et_Bkn->setFocus();
    page->Et_Bkn->insert(QStringLiteral("テスト棟"));  // typed through the input method
    QTest::keyClick(page->Et_Bkn, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(w.Label2->text(), QStringLiteral("テスト棟"));

    // Leaving step ① makes a new sample plan for the new area.
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QCOMPARE(p.StageFlg[1], 1);
    QCOMPARE(p.outline.G_Homen, std::string("4000"));
    QCOMPARE(floors()->G_Homen->Text(), QStringLiteral("4000"));
}

void TestSteps12::floorEditRetotalsAndAutomaticSettingRunsOncePerChange() {
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);

    // Leaving step ② the first time runs the automatic setting.
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QCOMPARE(p.StageFlg[3], 1);
    // A proposal the user then changes by hand survives when nothing else changed.
    p.MutiMOGrid54.setCell(2, 1, "7");
    QTest::mouseClick(w.stepButton(2), Qt::LeftButton);
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QCOMPARE(p.MutiMOGrid54.cell(2, 1), std::string("7"));

    // Typing 12 into an area cell of use 3 on row 3.
    QTest::mouseClick(w.stepButton(2), Qt::LeftButton);
    TMutiMOStringGrid* g = floors()->MutiMOGrid1;
    QVERIFY(g->isVisible());
    g->setFocus();
    QVERIFY(g->moveTo(10, 3));
    QVERIFY(QApplication::focusWidget() != g);  // the cell's editor has the keys
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
    QCoreApplication::processEvents();
    QCOMPARE(p.MutiMOGrid1.cell(10, 3), std::string("12"));
    QCOMPARE(p.MutiMOGrid1.cell(13, 3), std::string("389"));
    QCOMPARE(w.statusText(), QStringLiteral(" 変更あり"));
    QCOMPARE(p.StageFlg[3], 0);
    QCOMPARE(floors()->G_Homen->Text(), QStringLiteral("3512"));
    // Enter moves on to the next cell; a letter is refused.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(g->col(), 11);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    QCOMPARE(p.MutiMOGrid1.cell(11, 3), std::string("11"));

    // Leaving runs the setting again: the power list is proposed afresh.
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QCOMPARE(p.StageFlg[3], 1);
    QVERIFY(p.MutiMOGrid54.cell(2, 1) != std::string("7"));
}

void TestSteps12::buildingUseChangeAsks() {
    TMainForm& w = program->mainForm();
    OutlinePage* page = outline();
    Project& p = program->project();

    rec.answers = {Answer::No};
    page->CmB_yoto->setCurrentIndex(1);
    emit page->CmB_yoto->activated(1);
    QCOMPARE(page->CmB_yoto->currentIndex(), 0);
    QCOMPARE(p.outline.CmB_yoto, 0);
    QCOMPARE(QString::fromStdString(rec.questions.back()),
             QStringLiteral(
                 "現在のシステムは、\r\r 『事務所ﾋﾞﾙ』   で初期化されます。\r\rよろしいですか？"));

    rec.answers = {Answer::Yes};
    page->CmB_yoto->setCurrentIndex(1);
    emit page->CmB_yoto->activated(1);
    QCOMPARE(p.outline.CmB_yoto, 1);
    QCOMPARE(w.statusText(), QStringLiteral(" 用途変更あり"));
    QCOMPARE(w.Panel_mode->text(), QStringLiteral("【事務所】"));
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QVERIFY(floors()->MutiMOGrid2->isVisible());
    QVERIFY(!floors()->MutiMOGrid1->isVisible());
}

void TestSteps12::oneClickShowsTheEditorInTheClickedCell() {
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    TMutiMOStringGrid* g = floors()->MutiMOGrid1;
    QVERIFY(g->isVisible());

    // One click on an area cell: its editor stands in that cell with the focus, and keys go there.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(4, 2).center());
    TInplaceEdit3D* editor = g->inplaceEditor();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->geometry(), g->cellRect(4, 2));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("321"));
    QCOMPARE(p.MutiMOGrid1.cell(4, 2), std::string("321"));

    // A click on a use cell shows its drop list editor there.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(5, 3).center());
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->geometry(), g->cellRect(5, 3));
    QCOMPARE(editor->buttonStyle(), ColumnButtonStyle::DropList);

    // The editor moves with the current cell from the keyboard too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->geometry(), g->cellRect(5, 4));
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestSteps12 t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_steps12.moc"
