// What the project file has no place for is kept across a save and an open, by clicks and keys: a
// trunk feeder typed on step ⑤, and the work items 「衛生器具 設備工事」 and 「給水」 unticked on
// step ③ (which also marks the project changed). The breakdowns generated again after the open
// come out as they did before the save.
#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "core/breakdown/retotal.h"
#include "core/model/project.h"
#include "core/pages/eisei_page.h"
#include "core/tables/data_module.h"
#include "gui/controls/button_ex.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/eisei_page.h"
#include "gui/pages/floor_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/breakdown_support.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;

class TestKeptSettings : public QObject, public ravelo::testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void aTypedTrunkFeederIsKeptAcrossSaveAndOpen();
    void aFeederListWithoutAFirstCurrentIsKeptAcrossVisitsSaveAndOpen();
    void untickedWorkItemIsKeptAcrossSaveAndOpen_data();
    void untickedWorkItemIsKeptAcrossSaveAndOpen();
    void aFeederDropFollowsTheStoreysWhenTheSettingIsNotRunAgain();

  private:
    // A new housing project by steps ① and ②.
    bool newHousingProject(const QString& name);
    // Saved under a new name and opened again through the file menu; the open's closing message.
    std::string saveAndOpen(const QString& name);
    // Step ⑥ by its step button.
    TUchi* stepSix();
};

void TestKeptSettings::init() {
    QVERIFY(startShown());
    program->mainForm().resize(1000, 680);
    QApplication::setActiveWindow(&program->mainForm());
}

void TestKeptSettings::cleanup() {
    stopProgram();
}

bool TestKeptSettings::newHousingProject(const QString& name) {
    return enterSteps12(program->mainForm(), name, false);
}

std::string TestKeptSettings::saveAndOpen(const QString& name) {
    TMainForm& w = program->mainForm();
    const QString qvt = dir->filePath(name);
    rec.messages.clear();
    chooseFile(qvt);
    chooseMenuItem(w, QStringLiteral("ファイル(&F)"),
                   QStringLiteral("保存 (名前を付けて) (&A)..."));
    if (rec.messages.empty() || rec.messages.back() != "作業データを保存しました。") return "";
    w.activateWindow();
    chooseFile(qvt);
    chooseMenuItem(w, QStringLiteral("ファイル(&F)"), QStringLiteral("開く   (既存ﾌｧｲﾙ) (&O)..."));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return rec.messages.back();
}

TUchi* TestKeptSettings::stepSix() {
    TMainForm& w = program->mainForm();
    QTest::mouseClick(w.stepButton(6), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return qobject_cast<TUchi*>(w.heldPage(6));
}

void TestKeptSettings::aTypedTrunkFeederIsKeptAcrossSaveAndOpen() {
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    Table& den = program->dataModule().DSetUchiDen;
    QVERIFY(newHousingProject(QStringLiteral("幹線")));
    QVERIFY(clickNextTo(w, 5));

    // 300 A typed for the first feeder on step ⑤.
    auto* denki = qobject_cast<TDenki*>(w.heldPage(5));
    QVERIFY(denki);
    clickTab(denki->PageControl5, tabKansen);
    TMutiMOStringGrid* g55 = denki->MutiMOGrid55;
    const std::string name = g55->cell(G55_Name, 1);
    QVERIFY(!name.empty());
    QVERIFY(leadingInt(g55->cell(G55_Amp, 1)) != 300);
    clickCell(g55, G55_Amp, 1);
    typeIntoCell(g55, QStringLiteral("300"));
    QCOMPARE(denki->model().g55.cell(G55_Amp, 1), std::string("300"));
    const std::string size = denki->model().g55.cell(G55_Size, 1);

    // Both breakdowns generated on step ⑥ (the mechanical one by the question of its first paint).
    auto* page = generateBothOnStepSix(w, p);
    QVERIFY(page);
    const auto generated = knoAndTan(den);
    const double grand = tanOfKno(den, kSumKnoE);
    QVERIFY(grand > 0);

    // Saved and opened: nothing said but the open, and step ⑤ shows the feeder as typed.
    QCOMPARE(saveAndOpen(QStringLiteral("kansen.qvt")),
             std::string("ファイルを、オープンしました。"));
    QTest::mouseClick(w.stepButton(5), Qt::LeftButton);
    denki = qobject_cast<TDenki*>(w.heldPage(5));
    QVERIFY(denki);
    clickTab(denki->PageControl5, tabKansen);
    QCOMPARE(denki->MutiMOGrid55->cell(G55_Name, 1), name);
    QCOMPARE(denki->MutiMOGrid55->cell(G55_Amp, 1), std::string("300"));
    QCOMPARE(denki->MutiMOGrid55->cell(G55_Size, 1), size);

    // The electrical breakdown generated again: the same lines and total as before the save.
    page = stepSix();
    QVERIFY(page);
    clickTabHolding(page->PageControl2, page->SpBtnESaku);
    QTest::mouseClick(page->SpBtnESaku, Qt::LeftButton);
    QTRY_COMPARE(p.UchiDenFlag, 3);
    QCOMPARE(tanOfKno(den, kSumKnoE), grand);
    QVERIFY(knoAndTan(den) == generated);
}

// A feeder list whose first row has no current (0 typed for it, as a building without dwelling
// lines has its first row blank) still holds the other feeders: it is the user's list, not an
// empty one to be derived again, on the next visit of step ⑤ and after a save and an open.
void TestKeptSettings::aFeederListWithoutAFirstCurrentIsKeptAcrossVisitsSaveAndOpen() {
    TMainForm& w = program->mainForm();
    QVERIFY(newHousingProject(QStringLiteral("幹線 0")));
    QVERIFY(clickNextTo(w, 5));
    auto* denki = qobject_cast<TDenki*>(w.heldPage(5));
    QVERIFY(denki);
    clickTab(denki->PageControl5, tabKansen);
    TMutiMOStringGrid* g55 = denki->MutiMOGrid55;
    QVERIFY(g55->rowCount() > 2);
    QVERIFY(leadingInt(g55->cell(G55_Len, 2)) != 77);
    clickCell(g55, G55_Amp, 1);
    typeIntoCell(g55, QStringLiteral("0"));
    clickCell(g55, G55_Len, 2);
    typeIntoCell(g55, QStringLiteral("77"));
    const GridData typed = denki->model().g55;
    QCOMPARE(typed.cell(G55_Amp, 1), std::string("0"));
    QCOMPARE(typed.cell(G55_Len, 2), std::string("77"));

    auto shownOnStep5 = [&] {
        QTest::mouseClick(w.stepButton(5), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* page = qobject_cast<TDenki*>(w.heldPage(5));
        if (!page) return GridData();
        clickTab(page->PageControl5, tabKansen);
        return page->model().g55;
    };
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QCOMPARE(shownOnStep5(), typed);
    QCOMPARE(saveAndOpen(QStringLiteral("kansen0.qvt")),
             std::string("ファイルを、オープンしました。"));
    QCOMPARE(shownOnStep5(), typed);
}

void TestKeptSettings::untickedWorkItemIsKeptAcrossSaveAndOpen_data() {
    QTest::addColumn<int>("box");
    QTest::addRow("衛生器具 設備工事") << 1;
    QTest::addRow("給水") << 2;
}

void TestKeptSettings::untickedWorkItemIsKeptAcrossSaveAndOpen() {
    QFETCH(int, box);
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    Table& pi = program->dataModule().DSetUchiPi;
    QVERIFY(newHousingProject(QStringLiteral("工事項目")));

    // The mechanical breakdown with every work item, generated on step ⑥; the project saved and
    // opened, so that nothing is marked changed.
    QVERIFY(clickNextTo(w, 6));
    QTRY_COMPARE(p.UchiPiFlag, 3);
    const double all = tanOfKno(pi, kSumKnoP3);
    QVERIFY(all > 0);
    QCOMPARE(saveAndOpen(QStringLiteral("all.qvt")), std::string("ファイルを、オープンしました。"));
    QCOMPARE(w.statusText(), QString());

    // On step ③ the work item unticked by a click; leaving the page marks the project changed and
    // the breakdown out of date.
    QTest::mouseClick(w.stepButton(3), Qt::LeftButton);
    auto* eisei = qobject_cast<TEisei*>(w.heldPage(3));
    QVERIFY(eisei);
    clickTab(eisei->PageControl3, pages::tabKoji);
    QCheckBox* ck = eisei->Ck[static_cast<std::size_t>(box)];
    QVERIFY(ck->isChecked());
    QTest::mouseClick(ck, Qt::LeftButton, {}, QPoint(8, ck->height() / 2));
    QVERIFY(!ck->isChecked());
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QCOMPARE(w.statusText(), QStringLiteral("変更あり"));
    QCOMPARE(p.UchiPiFlag, 0);

    // Step ⑥ asks for the breakdown again: without the work item's section it is smaller.
    rec.questions.clear();
    TUchi* page = stepSix();
    QVERIFY(page);
    QTRY_COMPARE(p.UchiPiFlag, 3);
    QCOMPARE(rec.questions.size(), std::size_t{1});
    const auto without = knoAndTan(pi);
    const double smaller = tanOfKno(pi, kSumKnoP3);
    QVERIFY2(smaller > 0 && smaller < all,
             qPrintable(QStringLiteral("%1 / %2").arg(smaller).arg(all)));

    // Saved and opened: step ③ shows the box unticked, and the breakdown generated again by its
    // button is the one without the section.
    QCOMPARE(saveAndOpen(QStringLiteral("koji.qvt")),
             std::string("ファイルを、オープンしました。"));
    QTest::mouseClick(w.stepButton(3), Qt::LeftButton);
    eisei = qobject_cast<TEisei*>(w.heldPage(3));
    QVERIFY(eisei);
    clickTab(eisei->PageControl3, pages::tabKoji);
    QVERIFY(!eisei->Ck[static_cast<std::size_t>(box)]->isChecked());
    QVERIFY(eisei->Ck[static_cast<std::size_t>(3 - box)]->isChecked());
    page = stepSix();
    QVERIFY(page);
    QTest::mouseClick(page->SpdBtnSei1, Qt::LeftButton);
    QTRY_COMPARE(p.UchiPiFlag, 3);
    QCOMPARE(tanOfKno(pi, kSumKnoP3), smaller);
    QVERIFY(knoAndTan(pi) == without);
}

// The sample housing project: L3 runs 69 m at 200 A on 150 mm2; its nine dwellings take 4 storeys
// of 2.9 m (11 m) off its length, 17.8 x 58 x 200 / 1000 / 153.7 = 1.34. With 給湯 unticked on
// step ③ (a value the user keeps over the setting) and the first storey typed 1 m on step ②, the
// average storey is 2.68 m, 4 storeys 10 m: 17.8 x 59 x 200 / 1000 / 153.7 = 1.37. Leaving step ②
// asks whether to set steps ③ to ⑤ again; after いいえ the list shows L3's drop as it stands, and
// a save and an open bring back the same, nothing said.
void TestKeptSettings::aFeederDropFollowsTheStoreysWhenTheSettingIsNotRunAgain() {
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    QVERIFY(newHousingProject(QStringLiteral("電圧降下")));
    constexpr int row = 3;
    const auto l3 = [&p] {
        const GridData& g = p.MutiMOGrid55;
        QStringList cells;
        for (int c : {G55_Name, G55_Amp, G55_Size, G55_Len, G55_Drop})
            cells << QString::fromStdString(g.cell(c, row));
        return cells;
    };
    QCOMPARE(l3(), (QStringList{"L3", "200", "150", "69", "1.3"}));

    QTest::mouseClick(w.stepButton(3), Qt::LeftButton);
    auto* eisei = qobject_cast<TEisei*>(w.heldPage(3));
    QVERIFY(eisei);
    clickTab(eisei->PageControl3, pages::tabKoji);
    QCheckBox* kyuto = eisei->Ck[4];
    QVERIFY(kyuto->isChecked());
    QTest::mouseClick(kyuto, Qt::LeftButton, {}, QPoint(8, kyuto->height() / 2));
    QVERIFY(!kyuto->isChecked());

    QTest::mouseClick(w.stepButton(2), Qt::LeftButton);
    TMutiMOStringGrid* floors = w.findChild<FloorPage*>()->MutiMOGrid1;
    QCOMPARE(floors->cell(1, 1), std::string("2.9"));
    clickCell(floors, 1, 1);
    typeIntoCell(floors, QStringLiteral("1"));
    QCOMPARE(floors->cell(1, 1), std::string("1"));
    rec.questions.clear();
    rec.defaultAnswer = Answer::No;
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    QCOMPARE(rec.questions.size(), std::size_t{1});
    QCOMPARE(l3(), (QStringList{"L3", "200", "150", "69", "1.4"}));
    QVERIFY(clickNextTo(w, 5));
    auto* denki = qobject_cast<TDenki*>(w.heldPage(5));
    QVERIFY(denki);
    clickTab(denki->PageControl5, tabKansen);
    QCOMPARE(denki->MutiMOGrid55->cell(G55_Drop, row), std::string("1.4"));

    QCOMPARE(saveAndOpen(QStringLiteral("drop.qvt")),
             std::string("ファイルを、オープンしました。"));
    QCOMPARE(l3(), (QStringList{"L3", "200", "150", "69", "1.4"}));
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestKeptSettings t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_kept_settings.moc"
