// The step bar and step ①'s notice by the user's hand on the real main window: the bar is the
// state a save writes, before the save and after the open alike; the notice is seen once, moves no
// field and says only what holds.
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <string>

#include "core/model/project.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/pages/outline_page.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;
namespace fs = std::filesystem;

class TestSettingState : public QObject, public ProgramFixture {
    Q_OBJECT
  private slots:
    void init() { QVERIFY(startShown()); }
    void cleanup() { stopProgram(); }
    void theStepBarIsTheStateTheSaveWrites_data();
    void theStepBarIsTheStateTheSaveWrites();
    void aNoticeLeftByTheNextButtonIsSeenFirst();
    void theNoticeMovesNoFieldAndSaysOnlyWhatHolds();
    void aNewProjectTakesNoNoticeOfTheOneBefore();
    void theHintsSayTheRangesTheFieldsTake();

  private:
    OutlinePage* outline() { return mainForm().findChild<OutlinePage*>(); }
    TSaNumEdit* field(const QString& name) { return outline()->findChild<TSaNumEdit*>(name); }
    // A field's value replaced from the keyboard, the field left by Tab (or kept).
    void retype(TSaNumEdit* e, const QString& text, bool leave = true) {
        e->setFocus();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, text);
        if (leave) QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // Steps ② to ⑥ as the bar shows them: 1 open, 0 closed.
    QString bar() {
        QString s;
        for (int step = 2; step <= 6; ++step)
            s += mainForm().stepButton(step)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    void press(Qt::Key key) {
        mainForm().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mainForm()));
        QTest::keyClick(&mainForm(), key, Qt::ControlModifier);
    }
};

// Each way: "1N" and "2N" the next buttons of steps ① and ②, "S1" and "S8" the step buttons of ①
// and 【材料ﾃﾞｰﾀ】, "Field=value" a field of step ① typed and left by Tab. Housing: 地上 9, 長辺
// 34, 敷地面積 2,000 as the new project has them.
void TestSettingState::theStepBarIsTheStateTheSaveWrites_data() {
    QTest::addColumn<QStringList>("way");
    QTest::addColumn<QString>("steps");   // ② to ⑥ on the bar
    QTest::addColumn<QString>("stages");  // as the save writes them
    const QStringList set = {"1N", "2N", "S1"};
    QTest::newRow("a new project") << QStringList{} << "00000"
                                   << "0000";
    QTest::newRow("① left by its next button") << QStringList{"1N"} << "10000"
                                               << "1000";
    QTest::newRow("① left for 材料ﾃﾞｰﾀ") << QStringList{"S8", "S1"} << "10000"
                                         << "1000";
    QTest::newRow("the setting run") << QStringList{"1N", "2N"} << "11111"
                                     << "1011";
    QTest::newRow("地上 9 → 8") << set + QStringList{"Et_Ukai=8"} << "00000"
                                << "0000";
    // The eaves the rule gives for 9 storeys first (the new project's 26 m is not its), so that 9
    // typed back gives back every value the storeys derive.
    QTest::newRow("地上 9 → 8 → 9")
        << set + QStringList{"Et_noki=27", "1N", "2N", "S1", "Et_Ukai=8", "Et_Ukai=9"} << "11111"
        << "0011";
    QTest::newRow("地上 9 → 8, ① next") << set + QStringList{"Et_Ukai=8", "1N"} << "10000"
                                        << "1000";
    QTest::newRow("地上 9 → 8, ① and ② next")
        << set + QStringList{"Et_Ukai=8", "1N", "2N"} << "11111"
        << "1011";
    QTest::newRow("長辺 34 → 40") << set + QStringList{"Et_ChoHen=40"} << "10000"
                                  << "1000";
    QTest::newRow("長辺 34 → 40 → 34")
        << set + QStringList{"Et_ChoHen=40", "Et_ChoHen=34"} << "11111"
        << "1011";
    QTest::newRow("短辺 13 → 20") << set + QStringList{"Et_TanHen=20"} << "10000"
                                  << "1000";
    QTest::newRow("軒高 26 → 30") << set + QStringList{"Et_noki=30"} << "10000"
                                  << "1000";
    QTest::newRow("敷地面積 2000 → 2500") << set + QStringList{"Et_sikiMen=2500"} << "10000"
                                          << "1000";
    QTest::newRow("敷地面積 typed back")
        << set + QStringList{"Et_sikiMen=2500", "Et_sikiMen=2000"} << "11111"
        << "1011";
}

void TestSettingState::theStepBarIsTheStateTheSaveWrites() {
    QFETCH(QStringList, way);
    QFETCH(QString, steps);
    QFETCH(QString, stages);
    TMainForm& w = mainForm();
    for (const QString& act : way) {
        if (act == QLatin1String("1N"))
            QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
        else if (act == QLatin1String("2N"))
            QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
        else if (act.startsWith(QLatin1Char('S')))
            QTest::mouseClick(w.stepButton(act.mid(1).toInt()), Qt::LeftButton);
        else
            retype(field(act.section(QLatin1Char('='), 0, 0)), act.section(QLatin1Char('='), 1));
    }
    QCOMPARE(bar(), steps);

    const fs::path file = fs::path(dir->path().toStdString()) / "way.qvt";
    chooseFile(QString::fromStdString(file.string()));
    press(Qt::Key_S);
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    QFile saved(QString::fromStdString(file.string()));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    const int at = bytes.indexOf("stages=");
    QVERIFY(at >= 0);
    QCOMPARE(QString::fromLatin1(bytes.mid(at + 7, 4)), stages);

    rec.answers = {Answer::Yes};
    press(Qt::Key_N);
    QCOMPARE(bar(), QStringLiteral("00000"));
    chooseFile(QString::fromStdString(file.string()));
    press(Qt::Key_O);
    QCOMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));
    QCOMPARE(bar(), steps);
}

// 長辺 40 typed, then 地上 9 → 11 and 次へ while still in the field: 次へ shows what the rule
// replaced and stays; the next 次へ goes on, and step ① shown again has nothing more to say.
void TestSettingState::aNoticeLeftByTheNextButtonIsSeenFirst() {
    TMainForm& w = mainForm();
    OutlinePage* page = outline();
    retype(page->Et_ChoHen, QStringLiteral("40"));
    retype(page->Et_Ukai, QStringLiteral("11"), false);
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 0);
    QCOMPARE(page->Et_ChoHen->Text(), QStringLiteral("28"));
    QVERIFY(page->OutlineNotice->isVisible());
    QCOMPARE(page->OutlineNotice->text(),
             QStringLiteral("※ 地上 階数を 9 階 から 11 階 にしたため、"
                            "建物長辺長さを 40 m から 28 m に変えました。"));
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QVERIFY(!page->OutlineNotice->isVisible());

    // The same by a step button, the field left by the click.
    retype(page->Et_ChoHen, QStringLiteral("40"));
    retype(page->Et_Ukai, QStringLiteral("9"), false);
    QTest::mouseClick(w.stepButton(8), Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 0);
    QCOMPARE(page->OutlineNotice->text(),
             QStringLiteral("※ 地上 階数を 11 階 から 9 階 にしたため、"
                            "建物長辺長さを 40 m から 34 m に変えました。"));
    QTest::mouseClick(w.stepButton(8), Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 4);
}

// The notice stands below the fields: however many lines it says, every field stays where the
// pointer aims. A line stays while a value it names still holds what the rule gave it; its cause
// typed back gives back the values the user typed.
void TestSettingState::theNoticeMovesNoFieldAndSaysOnlyWhatHolds() {
    OutlinePage* page = outline();
    QList<QWidget*> fields;
    for (QWidget* f : page->findChildren<QWidget*>())
        if (f->isVisible() && f != page->OutlineNotice && !page->OutlineNotice->isAncestorOf(f))
            fields << f;
    QList<QRect> before;
    for (QWidget* f : fields) before << f->geometry();

    retype(page->Et_noki, QStringLiteral("40"));
    retype(page->Et_Ukai, QStringLiteral("11"));  // the eaves typed go
    retype(page->Et_EVsu, QStringLiteral("5"));
    retype(page->Et_HoMen, QStringLiteral("6200"));  // the lifts typed go
    retype(page->Et_TanHen, QStringLiteral("20"));
    retype(page->Et_ChoHen, QStringLiteral("45"));  // the short side typed goes
    const QString eaves = QStringLiteral(
        "※ 地上 階数を 9 階 から 11 階 にしたため、建物の軒高を 40 m から 33 m に変えました。");
    QCOMPARE(page->OutlineNotice->text(),
             eaves + QStringLiteral("\n※ 法延床面積を 3,500 ㎡ から 6,200 ㎡ にしたため、"
                                    "ｴﾚﾍﾞｰﾀｰ の台数を 5 基 から 2 基 に変えました。\n"
                                    "※ 建物長辺長さを 50 m から 45 m にしたため、"
                                    "建物短辺長さを 20 m から 14 m に変えました。"));
    QVERIFY(page->OutlineNotice->isVisible());
    QCoreApplication::processEvents();
    for (int i = 0; i < fields.size(); ++i)
        QVERIFY2(fields[i]->geometry() == before[i], qPrintable(fields[i]->objectName()));

    // The area typed back: the lifts the user typed come back and its line goes; the area derives
    // the long side again over the 45 typed (said anew); the short side stays as the long side's
    // rule gave it, and so does its line.
    retype(page->Et_HoMen, QStringLiteral("3500"));
    QCOMPARE(page->Et_EVsu->Text(), QStringLiteral("5"));
    QCOMPARE(page->OutlineNotice->text(),
             eaves + QStringLiteral("\n※ 建物長辺長さを 50 m から 45 m にしたため、"
                                    "建物短辺長さを 20 m から 14 m に変えました。\n"
                                    "※ 法延床面積を 6,200 ㎡ から 3,500 ㎡ にしたため、"
                                    "建物長辺長さを 45 m から 28 m に変えました。"));
    // The floors changed again: the eaves, the long side and the short side derived anew, the
    // lifts typed replaced (said anew).
    retype(page->Et_Ukai, QStringLiteral("10"));
    QCOMPARE(page->OutlineNotice->text(),
             QStringLiteral("※ 建物長辺長さを 50 m から 45 m にしたため、"
                            "建物短辺長さを 20 m から 14 m に変えました。\n"
                            "※ 地上 階数を 11 階 から 10 階 にしたため、"
                            "ｴﾚﾍﾞｰﾀｰ の台数を 5 基 から 1 基 に変えました。"));
    // The short side typed over: its line goes.
    retype(page->Et_TanHen, QStringLiteral("16"));
    QCOMPARE(page->OutlineNotice->text(),
             QStringLiteral("※ 地上 階数を 11 階 から 10 階 にしたため、"
                            "ｴﾚﾍﾞｰﾀｰ の台数を 5 基 から 1 基 に変えました。"));
}

// 地上 9 → 3 said, then 新規作成 without saving: the new project's step ① says nothing.
void TestSettingState::aNewProjectTakesNoNoticeOfTheOneBefore() {
    OutlinePage* page = outline();
    retype(page->Et_noki, QStringLiteral("40"));
    retype(page->Et_Ukai, QStringLiteral("3"));
    QVERIFY(page->OutlineNotice->isVisible());
    rec.answers = {Answer::Discard};  // 保存しない
    press(Qt::Key_N);
    QCOMPARE(rec.messages.back(), std::string("初期化しました｡"));
    QCOMPARE(page->Et_Ukai->Text(), QStringLiteral("9"));
    QVERIFY(!page->OutlineNotice->isVisible());
    QCOMPARE(page->OutlineNotice->text(), QString());
}

void TestSettingState::theHintsSayTheRangesTheFieldsTake() {
    OutlinePage* page = outline();
    QCOMPARE(page->Et_Ukai->statusTip(), QStringLiteral(" ※  1F ～ 15F までの対応です。"));
    QCOMPARE(page->Et_HoMen->statusTip(),
             QStringLiteral(" 法延べ床面積[㎡] の入力です｡  ※入力範囲  10m2～≒30,999m2 "
                            "の入力値範囲として下さい｡  ※なお､計算は整数値で行われます｡"));
    QCOMPARE(page->Et_Gkai->statusTip(), QStringLiteral(" ※ 地下1階までの対応となっています｡"));
    QVERIFY(page->Et_ChoHen->statusTip().contains(QStringLiteral("3m ～ 200m 以内")));
    QVERIFY(page->Et_TanHen->statusTip().contains(QStringLiteral("200m 以内")));
}

QTEST_MAIN(TestSettingState)
#include "test_setting_state.moc"
