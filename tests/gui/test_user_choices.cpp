// What the user chose on steps ③ to ⑤ is the project's, by the user's hand on the main window: the
// automatic setting run again asks before it replaces it, a transformer chosen by hand outlives
// leaving ⑤, another step's change and a save, and ⑤ says nothing that was not changed.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/model/project.h"
#include "core/num/parse.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/eisei_page.h"
#include "gui/pages/outline_page.h"
#include "gui/pages/picker_dialog.h"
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
namespace fs = std::filesystem;

class TestUserChoices : public QObject, public ProgramFixture {
    Q_OBJECT
  private slots:
    void init() { QVERIFY(startShown()); }
    void cleanup() { stopProgram(); }
    void aSettingRunAgainAsksBeforeItReplacesWhatTheUserChanged();
    void aTransformerChosenByHandOutlivesOtherStepsAndASave();
    void anOpenedProjectSetAgainSaysNothingOnStep5();
    void aSlotTheRulesReplacedIsTheirsFromThen();
    void aFileOfAnEarlierBuildAsksBeforeTheChoicesItHoldsAreReplaced();
    void aFileOfAnEarlierBuildSavedWithTheSettingDueAsksToo_data();
    void aFileOfAnEarlierBuildSavedWithTheSettingDueAsksToo();
    void choicesTypedAfterTheOpenOfAnEarlierFileAreAskedAboutAfterASave();
    void choicesOnStep5OfAFileThePreviousBuildSavedAreAskedAbout();
    void anEarlierFileAsTheRulesMadeItIsSetAgainWithoutAQuestion();
    void aPumpRuleRunsOnTheHeadFinishedNotOnEachKey();
    void showingTheDrainTabChangesNothingTheOutlineOrBreakdownsRead();
    void aTypedTankVolumeGivesWayToTheSettingInEveryRun();

  private:
    TMainForm& w() { return program->mainForm(); }
    Project& p() { return program->project(); }
    TDenki* step5() {
        QTest::mouseClick(w().stepButton(5), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return qobject_cast<TDenki*>(w().heldPage(5));
    }
    // ① 地上 typed and left by Tab.
    void storeys(const QString& text) { outlineTyped(&OutlinePage::Et_Ukai, text); }
    // A field of ① typed and left by Tab.
    void outlineTyped(TSaNumEdit* OutlinePage::*field, const QString& text) {
        QTest::mouseClick(w().stepButton(1), Qt::LeftButton);
        auto* outline = w().findChild<OutlinePage*>();
        QVERIFY(outline);
        TSaNumEdit* e = outline->*field;
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        e->setFocus();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // ① 確定＆次へ, then ② 次へ with `answers` for what is asked: the questions asked.
    std::vector<std::string> leaveSteps12(std::vector<Answer> answers) {
        rec.questions.clear();
        rec.answers = std::move(answers);
        QTest::mouseClick(w().SpeedBtn1N, Qt::LeftButton);
        QTest::mouseClick(w().SpeedBtn2N, Qt::LeftButton);
        rec.answers.clear();
        return rec.questions;
    }
    void press(Qt::Key key) {
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        QTest::keyClick(&w(), key, Qt::ControlModifier);
    }
    // ③'s heaters of the floor `floor` typed as `count`.
    void heaters(const char* floor, const QString& count) {
        QTest::mouseClick(w().stepButton(3), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* eisei = qobject_cast<TEisei*>(w().heldPage(3));
        QVERIFY(eisei);
        clickTab(eisei->PageControl3, 6);
        const GridData& g = p().MutiMOGrid36;
        int row = 1;
        while (row < g.rowCount() && g.cell(0, row) != floor) ++row;
        QVERIFY(row < g.rowCount());
        clickCell(eisei->MutiMOGrid36, G36_Count, row);
        typeIntoCell(eisei->MutiMOGrid36, count);
        QCOMPARE(g.cell(G36_Count, row), count.toStdString());
    }
    // The project file `base` of tests/fixtures/projects with its breakdown files, opened by
    // Ctrl+O.
    // The project `base` of tests/fixtures/projects opened by Ctrl+O; with `stages`, its saved
    // state's stages "0011" are written so first (nothing else of the file changes).
    void openFixture(const QString& base, const QByteArray& stages = {}) {
        const QString fixtures = QStringLiteral(RAVELO_TEST_FIXTURES "/projects/");
        const QString to = QString::fromStdString(root.string()) + QStringLiteral("/");
        for (const QString& side :
             {QStringLiteral(".qvt"), QStringLiteral("PL.cds"), QStringLiteral("DL.cds")})
            QVERIFY(QFile::copy(fixtures + base + side, to + base + side));
        if (!stages.isEmpty()) {
            QFile file(to + base + QStringLiteral(".qvt"));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            const qsizetype at = bytes.indexOf("stages=0011;");
            QVERIFY(at >= 0);
            bytes.replace(at + 7, 4, stages);
            QVERIFY(file.seek(0));
            QCOMPARE(file.write(bytes), bytes.size());
        }
        chooseFile(to + base + QStringLiteral(".qvt"));
        press(Qt::Key_O);
        QVERIFY(rec.messages.back().starts_with("ファイルを、オープンしました。"));
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
    }
    // ③'s heater of the floor `floor` and its count, as "9052 ×2".
    std::string heaterOf(const char* floor) {
        const GridData& g = p().MutiMOGrid36;
        for (int r = 1; r < g.rowCount(); ++r)
            if (g.cell(0, r) == floor)
                return std::to_string(leadingInt(g.cell(G36_Heater, r))) + " ×" +
                       g.cell(G36_Count, r);
        return "";
    }
    // Step ③ shown by its step button, its tab `tab` clicked.
    TEisei* step3(int tab) {
        QTest::mouseClick(w().stepButton(3), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* page = qobject_cast<TEisei*>(w().heldPage(3));
        if (page) clickTab(page->PageControl3, tab);
        return page;
    }
    // A number field of step ③ clicked, its value selected by Ctrl+A, `keys` typed one by one,
    // then left by Tab.
    void typeFinished(TSaNumEdit* e, const QString& keys) {
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        for (const QChar ch : keys) QTest::keyClicks(e, QString(ch));
        QTest::keyClick(e, Qt::Key_Tab);
    }
    // ⑤'s power list as shown: units typed into row `row`, then the row's kW and units.
    void unitsTyped(int row, const QString& units) {
        TDenki* page = step5();
        QVERIFY(page);
        clickTab(page->PageControl5, tabDou);
        clickCell(page->MutiMOGrid54, G54_Su, row);
        typeIntoCell(page->MutiMOGrid54, units);
    }
    std::array<std::string, 2> powerRowOnStep5(int row) {
        TDenki* page = step5();
        if (!page) return {"no step ⑤", ""};
        clickTab(page->PageControl5, tabDou);
        return {page->MutiMOGrid54->cell(G54_KW, row), page->MutiMOGrid54->cell(G54_Su, row)};
    }
    QString noticeOnStep5() {
        TDenki* page = step5();
        auto* notice = page ? page->findChild<QLabel*>(QStringLiteral("ReceivingNotice")) : nullptr;
        return notice && !notice->isHidden() ? notice->text() : QString();
    }
    void saveAndOpenAgain(const fs::path& file) {
        chooseFile(QString::fromStdString(file.string()));
        press(Qt::Key_S);
        QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
        rec.answers = {Answer::Yes};
        press(Qt::Key_N);
        chooseFile(QString::fromStdString(file.string()));
        press(Qt::Key_O);
        QCOMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));
        // The window has the focus again, as the file dialog gives it back.
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
    }
};

namespace {

constexpr int kPump = 2;  // 雑ﾎﾟﾝﾌﾟ 1

void clickTab5(TDenki* page, int index) {
    clickTab(page->PageControl5, index);
}

// The unit power of 雑ﾎﾟﾝﾌﾟ 1 typed on ⑤'s power tab.
void typePumpPower(TDenki* page, const QString& kw) {
    QCheckBox* dou = page->workItems[static_cast<int>(WorkItem::Dou)];
    if (!dou->isChecked()) QTest::mouseClick(dou, Qt::LeftButton);
    clickTab5(page, tabDou);
    clickCell(page->MutiMOGrid54, G54_KW, kPump);
    typeIntoCell(page->MutiMOGrid54, kw);
}

QComboBox* slotBox(TDenki* page, const char* name) {
    clickTab5(page, tabHiki);
    return page->findChild<QComboBox*>(QString::fromLatin1(name));
}

}  // namespace

// Office: ⑤ 雑ﾎﾟﾝﾌﾟ 1 at 0.5 kW and 3φTr (1 つ目) at 300 kVA. ① 地上 6 → 5 → 6 leaves the setting
// current: leaving ② asks nothing and keeps both. 6 → 5 makes it due: leaving ② asks the question
// of values changed since the proposals (no file holds them); いいえ keeps both; はい puts the
// proposals back (0.4 kW, 150 kVA), and the next setting asks nothing. 0.5 kW again, saved (the
// setting due) and opened: the question of a file's values, and いいえ keeps it; 0.75 kW typed
// after that open: the question of values changed again.
void TestUserChoices::aSettingRunAgainAsksBeforeItReplacesWhatTheUserChanged() {
    QVERIFY(enterSteps12(w(), QStringLiteral("Choices"), true));
    TDenki* page = step5();
    QVERIFY(page);
    typePumpPower(page, QStringLiteral("0.5"));
    QCOMPARE(page->model().g54.cell(G54_KW, kPump), std::string("0.5"));
    QComboBox* first = slotBox(page, "ComBox3A");
    QVERIFY(first);
    QCOMPARE(first->currentText(), QStringLiteral("150 kVA"));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Down);
    QTest::keyClick(first, Qt::Key_Down);
    QCOMPARE(first->currentText(), QStringLiteral("300 kVA"));

    storeys(QStringLiteral("5"));
    storeys(QStringLiteral("6"));
    QCOMPARE(p().StageFlg[3], 1);
    QCOMPARE(leaveSteps12({}), std::vector<std::string>{});
    page = step5();
    QVERIFY(page);
    QCOMPARE(page->model().g54.cell(G54_KW, kPump), std::string("0.5"));
    QCOMPARE(slotBox(page, "ComBox3A")->currentText(), QStringLiteral("300 kVA"));

    storeys(QStringLiteral("5"));
    QCOMPARE(p().StageFlg[3], 0);
    QCOMPARE(leaveSteps12({Answer::No}), std::vector<std::string>{kReplaceChangedSettingsQuestion});
    page = step5();
    QVERIFY(page);
    QCOMPARE(page->model().g54.cell(G54_KW, kPump), std::string("0.5"));
    QCOMPARE(slotBox(page, "ComBox3A")->currentText(), QStringLiteral("300 kVA"));

    storeys(QStringLiteral("6"));
    QCOMPARE(leaveSteps12({Answer::Yes}),
             std::vector<std::string>{kReplaceChangedSettingsQuestion});
    page = step5();
    QVERIFY(page);
    QCOMPARE(page->model().g54.cell(G54_KW, kPump), std::string("0.4"));
    QCOMPARE(slotBox(page, "ComBox3A")->currentText(), QStringLiteral("150 kVA"));
    storeys(QStringLiteral("5"));
    QCOMPARE(leaveSteps12({}), std::vector<std::string>{});

    // 0.5 kW again, saved while the setting is due, opened: asked again, and いいえ keeps it.
    page = step5();
    QVERIFY(page);
    typePumpPower(page, QStringLiteral("0.5"));
    storeys(QStringLiteral("6"));
    QCOMPARE(p().StageFlg[3], 0);
    saveAndOpenAgain(root / "choices.qvt");
    QCOMPARE(leaveSteps12({Answer::No}), std::vector<std::string>{kReplaceSettingsQuestion});
    page = step5();
    QVERIFY(page);
    QCOMPARE(page->model().g54.cell(G54_KW, kPump), std::string("0.5"));
    typePumpPower(page, QStringLiteral("0.75"));
    storeys(QStringLiteral("5"));
    QCOMPARE(leaveSteps12({Answer::No}), std::vector<std::string>{kReplaceChangedSettingsQuestion});
    page = step5();
    QVERIFY(page);
    QCOMPARE(page->model().g54.cell(G54_KW, kPump), std::string("0.75"));
}

// Office: 1φTr (1 つ目) one size up by keys; three more heaters typed on ③'s top floor (the
// lighting load moves within the band of the rules' pick): ⑤ shows the user's size and says
// nothing. The same after a save and an open.
void TestUserChoices::aTransformerChosenByHandOutlivesOtherStepsAndASave() {
    QVERIFY(enterSteps12(w(), QStringLiteral("Slot"), true));
    TDenki* page = step5();
    QVERIFY(page);
    QComboBox* box = slotBox(page, "ComBox1A");
    QVERIFY(box);
    const QString picked = box->currentText();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    const QString chosen = box->currentText();
    QVERIFY(chosen != picked);

    QTest::mouseClick(w().stepButton(3), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* eisei = qobject_cast<TEisei*>(w().heldPage(3));
    QVERIFY(eisei);
    clickTab(eisei->PageControl3, 6);
    const GridData& heaters = p().MutiMOGrid36;
    const int top = heaters.rowCount() - 1;
    QCOMPARE(leadingInt(heaters.cell(G36_Heater, top)), 9061);
    const int light = p().DenkiRec.DenKW;
    const int count = leadingInt(heaters.cell(G36_Count, top));
    clickCell(eisei->MutiMOGrid36, G36_Count, top);
    typeIntoCell(eisei->MutiMOGrid36, QString::number(count + 3));
    QCOMPARE(leadingInt(heaters.cell(G36_Count, top)), count + 3);
    QVERIFY(p().DenkiRec.DenKW != light);

    page = step5();
    QVERIFY(page);
    QCOMPARE(slotBox(page, "ComBox1A")->currentText(), chosen);
    auto* notice = page->findChild<QLabel*>(QStringLiteral("ReceivingNotice"));
    QVERIFY(notice);
    QVERIFY2(notice->isHidden(), qPrintable(notice->text()));

    saveAndOpenAgain(root / "slot.qvt");
    page = step5();
    QVERIFY(page);
    QCOMPARE(slotBox(page, "ComBox1A")->currentText(), chosen);
    notice = page->findChild<QLabel*>(QStringLiteral("ReceivingNotice"));
    QVERIFY2(notice->isHidden(), qPrintable(notice->text()));
}

// Housing with both breakdowns, ① 地上 9 → 8, saved; opened after another project, ① 確定＆次へ
// (いいえ to what is asked), ② 次へ (the setting runs): ⑤ says nothing, since nothing was edited.
void TestUserChoices::anOpenedProjectSetAgainSaysNothingOnStep5() {
    QVERIFY(enterSteps12(w(), QStringLiteral("Opened"), false));
    QVERIFY(generateBothOnStepSix(w(), p()));
    storeys(QStringLiteral("8"));
    QCOMPARE(p().StageFlg[3], 0);
    saveAndOpenAgain(root / "opened.qvt");
    const std::vector<std::string> asked = leaveSteps12({Answer::No});
    QVERIFY(std::find(asked.begin(), asked.end(), std::string(kReplaceSettingsQuestion)) ==
            asked.end());
    QCOMPARE(p().StageFlg[3], 1);
    TDenki* page = step5();
    QVERIFY(page);
    auto* notice = page->findChild<QLabel*>(QStringLiteral("ReceivingNotice"));
    QVERIFY(notice);
    QVERIFY2(notice->isHidden(), qPrintable(notice->text()));
}

// Office: 1φTr (1 つ目) 50 → 75 kVA by keys (the lighting load 119 kW, the rules' pick 50 + 100
// kVA); ③ 2F's heaters 1 → 60 (207 kW): the rules pick 100 kVA ×2 for the slot and ⑤ says the
// user's 75 kVA ×1 went. The heaters back to 1 (119 kW, whose pick is the one the user replaced):
// the slot is the rules' since ⑤ said so, and shows their 50 kVA ×1, not the user's 75 kVA again.
void TestUserChoices::aSlotTheRulesReplacedIsTheirsFromThen() {
    QVERIFY(enterSteps12(w(), QStringLiteral("Replaced"), true));
    QCOMPARE(p().DenkiRec.DenKW, 119);
    TDenki* page = step5();
    QVERIFY(page);
    QComboBox* box = slotBox(page, "ComBox1A");
    QVERIFY(box);
    QCOMPARE(box->currentText(), QStringLiteral("50 kVA"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentText(), QStringLiteral("75 kVA"));

    heaters("2F", QStringLiteral("60"));
    QCOMPARE(p().DenkiRec.DenKW, 207);
    page = step5();
    QVERIFY(page);
    QCOMPARE(slotBox(page, "ComBox1A")->currentText(), QStringLiteral("100 kVA"));
    auto* notice = page->findChild<QLabel*>(QStringLiteral("ReceivingNotice"));
    QVERIFY(notice);
    QVERIFY2(notice->text().contains(
                 QStringLiteral("1φTr (1 つ目) を「75 kVA ×1」から「100 kVA ×2」に")),
             qPrintable(notice->text()));

    heaters("2F", QStringLiteral("1"));
    QCOMPARE(p().DenkiRec.DenKW, 119);
    page = step5();
    QVERIFY(page);
    QCOMPARE(slotBox(page, "ComBox1A")->currentText(), QStringLiteral("50 kVA"));
    notice = page->findChild<QLabel*>(QStringLiteral("ReceivingNotice"));
    QVERIFY2(notice->text().contains(
                 QStringLiteral("1φTr (1 つ目) を「100 kVA ×2」から「50 kVA ×1」に")),
             qPrintable(notice->text()));
    QVERIFY2(!notice->text().contains(QStringLiteral("75 kVA")), qPrintable(notice->text()));
}

// The office with two 9052 heaters on ③ 1F saved by the build of c4206f5, which kept no record of
// what the automatic setting made (tests/fixtures/projects), opened by Ctrl+O: ① 地上 one less, ②
// 次へ asks before the setting replaces the file's values (they are not what the rules make of
// its ① and ②), and いいえ keeps the heaters; 地上 back and はい gives the rules' 9061 ×1.
void TestUserChoices::aFileOfAnEarlierBuildAsksBeforeTheChoicesItHoldsAreReplaced() {
    openFixture(QStringLiteral("office_9052_c4206f5"));
    if (QTest::currentTestFailed()) return;
    QCOMPARE(heaterOf("1F"), std::string("9052 ×2"));
    storeys(QStringLiteral("5"));
    QCOMPARE(leaveSteps12({Answer::No}), std::vector<std::string>{kReplaceSettingsQuestion});
    QCOMPARE(heaterOf("1F"), std::string("9052 ×2"));
    storeys(QStringLiteral("6"));
    QCOMPARE(leaveSteps12({Answer::Yes}), std::vector<std::string>{kReplaceSettingsQuestion});
    QCOMPARE(heaterOf("1F"), std::string("9061 ×1"));
}

// The same file with its saved state's stages "0011" made "0001" and "0000", as that build saved a
// project after a change on ① (the setting due): opened by Ctrl+O, ① 地上 one less and ② 次へ
// ask, いいえ keeps the heaters; 地上 back and はい give the rules' 9061 ×1.
void TestUserChoices::aFileOfAnEarlierBuildSavedWithTheSettingDueAsksToo_data() {
    QTest::addColumn<QByteArray>("stages");
    QTest::newRow("0001") << QByteArray("0001");
    QTest::newRow("0000") << QByteArray("0000");
}

void TestUserChoices::aFileOfAnEarlierBuildSavedWithTheSettingDueAsksToo() {
    QFETCH(QByteArray, stages);
    openFixture(QStringLiteral("office_9052_c4206f5"), stages);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(p().StageFlg[3], 0);
    QCOMPARE(heaterOf("1F"), std::string("9052 ×2"));
    storeys(QStringLiteral("5"));
    QCOMPARE(leaveSteps12({Answer::No}), std::vector<std::string>{kReplaceSettingsQuestion});
    QCOMPARE(heaterOf("1F"), std::string("9052 ×2"));
    storeys(QStringLiteral("6"));
    QCOMPARE(leaveSteps12({Answer::Yes}), std::vector<std::string>{kReplaceSettingsQuestion});
    QCOMPARE(heaterOf("1F"), std::string("9061 ×1"));
}

// The same file opened, ⑤ 雑ﾎﾟﾝﾌﾟ 1 typed 0.5 kW and 3φTr (1 つ目) chosen two sizes up, saved by
// this build and opened again: ① 地上 one less, ② 次へ asks, and いいえ keeps both.
void TestUserChoices::choicesTypedAfterTheOpenOfAnEarlierFileAreAskedAboutAfterASave() {
    openFixture(QStringLiteral("office_9052_c4206f5"));
    if (QTest::currentTestFailed()) return;
    TDenki* page = step5();
    QVERIFY(page);
    typePumpPower(page, QStringLiteral("0.5"));
    QComboBox* first = slotBox(page, "ComBox3A");
    QVERIFY(first);
    const QString picked = first->currentText();
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Down);
    QTest::keyClick(first, Qt::Key_Down);
    const QString chosen = first->currentText();
    QVERIFY(chosen != picked);
    saveAndOpenAgain(root / "edited.qvt");
    storeys(QStringLiteral("5"));
    QCOMPARE(leaveSteps12({Answer::No}), std::vector<std::string>{kReplaceSettingsQuestion});
    page = step5();
    QVERIFY(page);
    QCOMPARE(page->model().g54.cell(G54_KW, kPump), std::string("0.5"));
    QCOMPARE(slotBox(page, "ComBox3A")->currentText(), chosen);
    QCOMPARE(heaterOf("1F"), std::string("9052 ×2"));
}

// The same office with ⑤ 雑ﾎﾟﾝﾌﾟ 1 at 0.5 kW and 3φTr (1 つ目) at 300 kVA, saved by the build of
// 5d1a7d5 (no record of what the setting made): ① 地上 one less, ② 次へ asks; いいえ keeps both,
// and 地上 back and はい gives the rules' 0.4 kW and 150 kVA.
void TestUserChoices::choicesOnStep5OfAFileThePreviousBuildSavedAreAskedAbout() {
    openFixture(QStringLiteral("office_9052_step5_5d1a7d5"));
    if (QTest::currentTestFailed()) return;
    storeys(QStringLiteral("5"));
    QCOMPARE(leaveSteps12({Answer::No}), std::vector<std::string>{kReplaceSettingsQuestion});
    TDenki* page = step5();
    QVERIFY(page);
    QCOMPARE(page->model().g54.cell(G54_KW, kPump), std::string("0.5"));
    QCOMPARE(slotBox(page, "ComBox3A")->currentText(), QStringLiteral("300 kVA"));
    storeys(QStringLiteral("6"));
    QCOMPARE(leaveSteps12({Answer::Yes}), std::vector<std::string>{kReplaceSettingsQuestion});
    page = step5();
    QVERIFY(page);
    QCOMPARE(page->model().g54.cell(G54_KW, kPump), std::string("0.4"));
    QCOMPARE(slotBox(page, "ComBox3A")->currentText(), QStringLiteral("150 kVA"));
}

// The housing sample saved by the build of fbe0547 as its setting made it (no record of what the
// setting made): ① 地上 one less and ② 次へ run the setting again without a question.
void TestUserChoices::anEarlierFileAsTheRulesMadeItIsSetAgainWithoutAQuestion() {
    openFixture(QStringLiteral("housing_breakdowns_current"));
    if (QTest::currentTestFailed()) return;
    storeys(QStringLiteral("8"));
    QCOMPARE(p().StageFlg[3], 0);
    const std::vector<std::string> asked = leaveSteps12({});
    QVERIFY(std::find(asked.begin(), asked.end(), std::string(kReplaceSettingsQuestion)) ==
            asked.end());
    QCOMPARE(p().StageFlg[3], 1);
}

// Office, hydrants ticked on ③ (a 300 L/min fire pump). ③ 消防設備 揚程 74 (pump 3259, 7.5 kW),
// ⑤ 消火ﾎﾟﾝﾌﾟﾕﾆｯﾄ at 2 units by hand; then 揚程 Ctrl+A, 7, 8, Tab: 78 m takes the same pump, so the
// user's 2 units stay and ⑤ says nothing (the 7 typed on the way, which alone would take a 3.7 kW
// pump, chose nothing). A paste of the same head keeps them too. The supply pump likewise: ③ 給水
// 揚程 typed to a head of the same pump keeps the user's units of ⑤'s row 1.
void TestUserChoices::aPumpRuleRunsOnTheHeadFinishedNotOnEachKey() {
    QVERIFY(enterSteps12(w(), QStringLiteral("Keys"), true));
    TEisei* eisei = step3(pages::tabKoji);
    QVERIFY(eisei);
    QCheckBox* hydrants = eisei->Ck[6];
    QTest::mouseClick(hydrants, Qt::LeftButton, {}, QPoint(6, hydrants->height() / 2));
    QVERIFY(eisei->model().c.Ck06_oNai);
    eisei = step3(pages::tabShoka);
    typeFinished(eisei->SaNmXyotei, QStringLiteral("74"));
    QCOMPARE(p().XPumpCode, 3259);
    unitsTyped(4, QStringLiteral("2"));
    QCOMPARE(powerRowOnStep5(4), (std::array<std::string, 2>{"7.5", "2"}));

    eisei = step3(pages::tabShoka);
    typeFinished(eisei->SaNmXyotei, QStringLiteral("78"));
    QCOMPARE(eisei->SaNmXyotei->Text(), QStringLiteral("78"));
    QCOMPARE(p().XPumpCode, 3259);
    QCOMPARE(powerRowOnStep5(4), (std::array<std::string, 2>{"7.5", "2"}));
    QCOMPARE(noticeOnStep5(), QString());

    eisei = step3(pages::tabShoka);
    QApplication::clipboard()->setText(QStringLiteral("78"));
    QTest::mouseClick(eisei->SaNmXyotei, Qt::LeftButton);
    QTest::keyClick(eisei->SaNmXyotei, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(eisei->SaNmXyotei, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(powerRowOnStep5(4), (std::array<std::string, 2>{"7.5", "2"}));

    // The supply pump: 4 units of row 1 by hand; a head one metre up, of the same pump, typed key
    // by key keeps them.
    eisei = step3(pages::tabKyusui);
    const int head = leadingInt(eisei->SaNmYotei->Text().toStdString());
    const int code = p().SuryoTbl[SuryoKyusui2][18];
    unitsTyped(1, QStringLiteral("4"));
    QCOMPARE(powerRowOnStep5(1)[1], std::string("4"));
    eisei = step3(pages::tabKyusui);
    typeFinished(eisei->SaNmYotei, QString::number(head + 1));
    QCOMPARE(p().SuryoTbl[SuryoKyusui2][18], code);
    QCOMPARE(powerRowOnStep5(1)[1], std::string("4"));
    QCOMPARE(noticeOnStep5(), QString());
}

// Office (drains separate): both breakdowns made, the outline names soil and waste stacks as ③
// shows them. ③ 「／排水」 shown and left changes nothing either reads: both stay current.
void TestUserChoices::showingTheDrainTabChangesNothingTheOutlineOrBreakdownsRead() {
    QVERIFY(enterSteps12(w(), QStringLiteral("Drains"), true));
    QCOMPARE(p().KyuhaiRec.HaiHosiki, 1);
    QVERIFY(generateBothOnStepSix(w(), p()));
    const GridData& outline = p().MutiMOGridGai1;
    QString risers;
    for (int r = 0; r < outline.rowCount(); ++r)
        if (outline.cell(1, r) == "・排水立管") risers = QString::fromStdString(outline.cell(2, r));
    QVERIFY2(risers.contains(QStringLiteral("汚水立管")) &&
                 risers.contains(QStringLiteral("雑排水立管")) &&
                 !risers.contains(QStringLiteral("合流式立管")),
             qPrintable(risers));
    TEisei* eisei = step3(pages::tabHaisui);
    QVERIFY(eisei);
    QVERIFY(!eisei->findChild<QWidget*>(QStringLiteral("ComboGouKei"))->isEnabled());
    QVERIFY(eisei->findChild<QWidget*>(QStringLiteral("ComboOsuiKei"))->isEnabled());
    for (int t = 0; t < eisei->PageControl3->count(); ++t)
        if (eisei->PageControl3->isTabVisible(t)) clickTab(eisei->PageControl3, t);
    QTest::mouseClick(w().stepButton(6), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(p().UchiPiFlag, 3);
    QCOMPARE(p().UchiDenFlag, 3);
}

// Office: ③ 受水槽 有効水量 typed 18 over the rules' 15 (half the daily use of 30 m3); ① 長辺
// changed, ② 次へ, はい: the setting's volume, 15, in this run as after a save and an open.
void TestUserChoices::aTypedTankVolumeGivesWayToTheSettingInEveryRun() {
    QVERIFY(enterSteps12(w(), QStringLiteral("Tank"), true));
    QCOMPARE(p().KyuhaiRec.Suiryo, 30);
    QCOMPARE(p().KyuhaiRec.JusuiRyo, 15);
    const auto typed = [this] {
        TEisei* eisei = step3(pages::tabKyusui);
        QVERIFY(eisei);
        typeFinished(eisei->SaNmJusui, QStringLiteral("18"));
        QTest::mouseClick(w().stepButton(4), Qt::LeftButton);
        QCOMPARE(p().KyuhaiRec.JusuiRyo, 18);
    };
    typed();
    outlineTyped(&OutlinePage::Et_ChoHen, QStringLiteral("30"));
    QCOMPARE(leaveSteps12({Answer::Yes}),
             std::vector<std::string>{kReplaceChangedSettingsQuestion});
    QCOMPARE(p().KyuhaiRec.JusuiRyo, 15);

    typed();
    saveAndOpenAgain(root / "tank.qvt");
    outlineTyped(&OutlinePage::Et_ChoHen, QStringLiteral("25"));
    QCOMPARE(p().outline.Et_ChoHen, std::string("25"));
    const std::vector<std::string> asked = leaveSteps12({Answer::Yes, Answer::Yes});
    QVERIFY(std::find(asked.begin(), asked.end(), std::string(kReplaceSettingsQuestion)) !=
            asked.end());
    QCOMPARE(p().KyuhaiRec.JusuiRyo, 15);
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestUserChoices t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_user_choices.moc"
