// The air-conditioning page of step ④, reached as a user reaches it: steps ① and ② typed, then the
// next button of step ③ through its tabs. Office and housing tabs, an edit and a pick in
// the office air-conditioning grid with the breakdowns marked out of date when the tab is left,
// nothing marked when the tabs are only looked at, and the next and back buttons.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <filesystem>

#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/controls/inplace_edit.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/pages/kucho_page.h"
#include "gui/pages/outline_page.h"
#include "gui/pages/picker_dialog.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::testing::clickCell;
using ravelo::testing::onNextModal;
using ravelo::testing::typeIntoCell;

namespace {

void shoot(QWidget& w, const QString& name) {
    if (!qEnvironmentVariableIsSet("RAVELO_SHOTS")) return;
    QCoreApplication::processEvents();
    w.grab().save(qEnvironmentVariable("RAVELO_SHOTS") + QStringLiteral("/") + name +
                  QStringLiteral(".png"));
}

}  // namespace

class TestKuchoPage : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void officeAirConditionerEditAndPickMarkTheBreakdowns();
    void housingTabCountsAndPicks();
    void aLoadRecountsTheSetsOnTheValueFinished();

  private:
    // Steps ① and ② as the user goes through them (with the building use chosen on step ①), then
    // save and open, and the step ④ button.
    TKucho* reachStep4(bool office);

    std::unique_ptr<QTemporaryDir> dir_;
    RecordingUserInterface rec_;
    std::unique_ptr<Program> program_;
};

void TestKuchoPage::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    ravelo::testing::withDefaultData(*dir_);
    rec_ = RecordingUserInterface{};
    program_ = Program::start(dir_->path(), false, &rec_);
    TMainForm& w = program_->mainForm();
    w.setConfirmClose(false);
    w.resize(1000, 640);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

void TestKuchoPage::cleanup() {
    program_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dir_.reset();
}

TKucho* TestKuchoPage::reachStep4(bool office) {
    TMainForm& w = program_->mainForm();
    if (!ravelo::testing::enterSteps12(w, QStringLiteral("空調"), office)) return nullptr;
    if (program_->project().use() != (office ? UseJimusho : UseJutaku)) return nullptr;
    // ② 次へ made the automatic setting current: steps ③ to ⑥ are open on the step bar.
    if (!w.stepButton(4)->isEnabled()) return nullptr;
    // Step ③'s next button through its tabs, then on to step ④.
    if (!ravelo::testing::clickNextTo(w, 4)) return nullptr;
    // Both breakdowns current, as after their generation on step ⑥.
    program_->project().UchiPiFlag = program_->project().UchiDenFlag = 3;
    return qobject_cast<TKucho*>(w.heldPage(4));
}

void TestKuchoPage::officeAirConditionerEditAndPickMarkTheBreakdowns() {
    TMainForm& w = program_->mainForm();
    Project& p = program_->project();
    TKucho* page = reachStep4(true);
    QVERIFY(page);
    QVERIFY(page->isVisible());
    QTabWidget* tabs = page->PageControl4;
    for (int t = 0; t < 6; ++t)
        QCOMPARE(tabs->isTabVisible(t), t == 0 || t == 2 || t == 3 || t == 4);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(page->StaticText3->text(), QStringLiteral("（工事項目の選択）"));
    QVERIFY(page->Ck01_AC->isChecked() && !page->Ck01_AC->isEnabled());
    shoot(w, QStringLiteral("kucho_office_tab0"));
    const QString statusBefore = w.statusText();

    // Looking at every tab through the next button marks nothing.
    const QString shots[] = {QStringLiteral("kucho_office_tab2"),
                             QStringLiteral("kucho_office_tab3"),
                             QStringLiteral("kucho_office_tab4")};
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(page->SpeedBtn4N, Qt::LeftButton);
        QCOMPARE(tabs->currentIndex(), 2 + i);
        shoot(w, shots[i]);
    }
    QCOMPARE(page->StaticText3->text(), QStringLiteral("/空調 設備/"));
    QCOMPARE(p.UchiPiFlag, 3);
    QCOMPARE(w.statusText(), statusBefore);
    // ... nor does going back and forth between tabs by their captions.
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(4).center());
    QCOMPARE(tabs->currentIndex(), 4);
    QCOMPARE(p.UchiPiFlag, 3);

    // The first floor row with rooms in the first use block.
    TMutiMOStringGrid* g = page->MutiMOGrid44;
    int row = 1;
    while (row < g->rowCount() && std::atoi(g->cell(2, row).c_str()) < 1) ++row;
    QVERIFY(row < g->rowCount());
    auto feeders = [&p] {
        std::string all;
        for (int r = 1; r < p.MutiMOGrid55.rowCount(); ++r)
            all += p.MutiMOGrid55.cell(G55_Name, r) + "=" + p.MutiMOGrid55.cell(G55_Men, r) + ",";
        return all;
    };
    const std::string feedersBefore = feeders();

    // A load of 400 W/m2 typed into the row: the sets follow and go through to the project at once.
    clickCell(g, 3, row);
    typeIntoCell(g, QStringLiteral("400"));
    QCOMPARE(g->cell(3, row), std::string("400"));
    QCOMPARE(p.MutiMOGrid44.cell(3, row), std::string("400"));
    const int sets = std::atoi(g->cell(5, row).c_str());
    QVERIFY(sets > 0);
    QCOMPARE(p.MutiMOGrid44.cell(5, row), g->cell(5, row));
    QVERIFY(feeders() != feedersBefore);  // the office trunk feeders were generated again
    QCOMPARE(p.UchiPiFlag, 3);            // counted, not yet left

    // Another model picked for the row: the next item of the list, then OK.
    const std::string model = g->cell(4, row);
    onNextModal<PickerDialog>([](PickerDialog* d) {
        const bool last = d->catalogue().field("Name").asString().rfind("9480", 0) == 0;
        QTest::keyClick(d->HVMutiDBGrid1, last ? Qt::Key_Up : Qt::Key_Down);
        d->BitBtnOK->click();
    });
    clickCell(g, 4, row);
    QVERIFY(g->cell(4, row) != model);
    QCOMPARE(g->cell(4, row).substr(0, 2), std::string("94"));
    QCOMPARE(p.MutiMOGrid44.cell(4, row), g->cell(4, row));
    shoot(w, QStringLiteral("kucho_office_tab4_edited"));

    // The transfer edit of the first use block takes the 10 kW model from the picker; its button
    // writes it into every floor with rooms in that block, through to the project.
    onNextModal<PickerDialog>([](PickerDialog* d) {
        QCOMPARE(d->TitlePanel->text(), QStringLiteral("(用途-1) ｴｱｺﾝ機種"));
        auto name = [d] { return d->catalogue().field("Name").asString(); };
        for (int i = 0; i < 10 && name().rfind("9450", 0) != 0; ++i)
            QTest::keyClick(d->HVMutiDBGrid1, name() < "9450" ? Qt::Key_Down : Qt::Key_Up);
        d->BitBtnOK->click();
    });
    QTest::mouseClick(page->EditA1, Qt::LeftButton);
    QCOMPARE(page->EditA1->text(), QStringLiteral("9450 天ｶｾ 10kw ﾂｲﾝ"));
    QTest::mouseClick(page->BtnA1, Qt::LeftButton);
    for (int r = 1; r < g->rowCount(); ++r) {
        if (std::atoi(g->cell(2, r).c_str()) < 1) continue;
        QCOMPARE(g->cell(4, r), std::string("9450 天ｶｾ 10kw ﾂｲﾝ"));
        QCOMPARE(p.MutiMOGrid44.cell(5, r), g->cell(5, r));
    }

    // The next button on the last tab: the tab is left (both breakdowns out of date, the change
    // marker shown) and step ⑤ follows.
    QTest::mouseClick(page->SpeedBtn4N, Qt::LeftButton);
    QCOMPARE(p.UchiPiFlag, 0);
    QCOMPARE(p.UchiDenFlag, 0);
    QCOMPARE(w.statusText(), QStringLiteral("変更あり"));
    QVERIFY(!w.heldPage(4));
    QVERIFY(w.stepButton(5)->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(p.KuchoPageIdx, 0);
    QCOMPARE(p.MutiMOGrid44.cell(3, row), std::string("400"));
    QCOMPARE(p.KuchoRec.ACText[1], std::string("9450 天ｶｾ 10kw ﾂｲﾝ"));
}

void TestKuchoPage::housingTabCountsAndPicks() {
    TMainForm& w = program_->mainForm();
    Project& p = program_->project();
    TKucho* page = reachStep4(false);
    QVERIFY(page);
    QTabWidget* tabs = page->PageControl4;
    for (int t = 0; t < 6; ++t) QCOMPARE(tabs->isTabVisible(t), t <= 1);
    QTest::mouseClick(page->SpeedBtn4N, Qt::LeftButton);
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(page->StaticText3->text(), QStringLiteral("/空調･換気(住戸)/"));
    shoot(w, QStringLiteral("kucho_housing_tab1"));

    TMutiMOStringGrid* g = page->MutiMOGrid41;
    QCOMPARE(g->rowCount(), p.MutiMOGrid41.rowCount());
    // A cancelled picker changes nothing; a click on the type column opens none.
    onNextModal<PickerDialog>([](PickerDialog* d) {
        QCOMPARE(d->TitlePanel->text(), QStringLiteral("居間ｴｱｺﾝ"));
        d->BitBtnCancel->click();
    });
    const std::string unit = g->cell(G41_AC1, 1);
    clickCell(g, G41_AC1, 1);
    QCOMPARE(g->cell(G41_AC1, 1), unit);
    clickCell(g, G41_Madori, 1);
    QVERIFY(!QApplication::activeModalWidget());

    // The living-room units typed: nothing is marked until the tab is left.
    clickCell(g, G41_AC1Su, 1);
    typeIntoCell(g, QStringLiteral("7"));
    QCOMPARE(g->cell(G41_AC1Su, 1), std::string("7"));
    QCOMPARE(g->col(), G41_AC1Su + 1);  // Enter moved on
    QCOMPARE(p.UchiPiFlag, 3);
    shoot(w, QStringLiteral("kucho_housing_tab1_edited"));

    // The back button leaves the tab with the page: marked, copied back, step ③ shown.
    QTest::mouseClick(page->SpeedBtn4B, Qt::LeftButton);
    QCOMPARE(p.UchiPiFlag, 0);
    QCOMPARE(w.statusText(), QStringLiteral("変更あり"));
    QVERIFY(!w.heldPage(4));
    QVERIFY(w.heldPage(3));
    QCOMPARE(p.MutiMOGrid41.cell(G41_AC1Su, 1), std::string("7"));
    QCOMPARE(p.KuchoPageIdx, 1);

    // Back to step ④ and away again without a change: nothing is marked.
    p.UchiPiFlag = 3;
    w.setStatusText(QString());
    QTest::mouseClick(w.stepButton(4), Qt::LeftButton);
    page = qobject_cast<TKucho*>(w.heldPage(4));
    QVERIFY(page);
    QCOMPARE(page->PageControl4->currentIndex(), 1);
    QCOMPARE(page->MutiMOGrid41->cell(G41_AC1Su, 1), std::string("7"));
    QTest::mouseClick(w.stepButton(3), Qt::LeftButton);
    QCOMPARE(p.UchiPiFlag, 3);
    QCOMPARE(w.statusText(), QString());
}

// An office's air-conditioning load typed key by key into a floor row: the keys are held in the
// cell and nothing follows from them until Enter; then the sets are counted for the load finished
// and go through to the project. A load pasted on the cell, its editor closed, is finished at once.
void TestKuchoPage::aLoadRecountsTheSetsOnTheValueFinished() {
    Project& p = program_->project();
    TKucho* page = reachStep4(true);
    QVERIFY(page);
    QTabBar* bar = page->PageControl4->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(4).center());
    TMutiMOStringGrid* g = page->MutiMOGrid44;
    int row = 1;
    while (row < g->rowCount() && std::atoi(g->cell(2, row).c_str()) < 1) ++row;
    QVERIFY(row < g->rowCount());
    const std::string load = p.MutiMOGrid44.cell(3, row);
    const std::string sets = g->cell(5, row);
    QVERIFY(load != "400");

    clickCell(g, 3, row);
    QTest::keyClicks(g, QStringLiteral("4"));
    QWidget* editor = g->inplaceEditor();
    QVERIFY(editor && editor->isVisible());
    QTest::keyClicks(editor, QStringLiteral("00"));
    QCOMPARE(g->cell(3, row), std::string("400"));
    QCOMPARE(g->cell(5, row), sets);
    QCOMPARE(p.MutiMOGrid44.cell(3, row), load);
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(p.MutiMOGrid44.cell(3, row), std::string("400"));
    const std::string sets400 = g->cell(5, row);
    QVERIFY(sets400 != sets);
    QCOMPARE(p.MutiMOGrid44.cell(5, row), sets400);

    // The load before, pasted on the cell: the sets it had come back.
    clickCell(g, 3, row);
    QApplication::clipboard()->setText(QString::fromStdString(load));
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(g->cell(3, row), load);
    QCOMPARE(g->cell(5, row), sets);
    QCOMPARE(p.MutiMOGrid44.cell(3, row), load);
    QCOMPARE(p.MutiMOGrid44.cell(5, row), sets);
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestKuchoPage t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_kucho_page.moc"
