// The main window as a frame: step bar, navigation, the new-project and exit questions.
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "gui/pages/child_form.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;

class TestMainForm : public QObject {
    Q_OBJECT
  private slots:
    void startsOnStepOneWithOnlyOneAndMaterialsEnabled();
    void stepButtonsNavigateAndKeepTheShownPage();
    void newProjectQuestion();
    void newProjectThatFailsKeepsTheSteps();
    void newProjectLeftOnStep2RunsItsExitOnlyForAKeptProject();
    void exitAsksAndCancelKeepsRunning();
    void exitBoxHasJapaneseButtons();
    void exitWithUnsavedWorkAsksToSaveIt();
    void unsavedWorkQuestionHasJapaneseButtons();
    void failureListWrapsItsLongLines();
    void deleteRowQuestionHasOkAndCancel();
    void changeMarker();
    void exceptionHandlerShowsAndGoesOnAfterStartUp();
    void shortcutsActAfterAMenuWasOpenedAndClosed();
};

void TestMainForm::startsOnStepOneWithOnlyOneAndMaterialsEnabled() {
    TMainForm w;
    w.show();
    QCOMPARE(w.size(), QSize(798, 578));
    QCOMPARE(w.currentPageIndex(), 0);
    QVERIFY(w.stepButton(1)->isEnabled());
    QVERIFY(w.stepButton(8)->isEnabled());
    for (int s = 2; s <= 7; ++s)
        QVERIFY2(!w.stepButton(s)->isEnabled(), qPrintable(QString::number(s)));
    QCOMPARE(w.stepButton(1)->text(), QStringLiteral("①物件概要"));
    QCOMPARE(w.stepButton(6)->text(), QStringLiteral("⑥内訳･印刷"));
    QVERIFY(!w.stepButton(7)->isVisibleTo(&w));
    QCOMPARE(w.Label_ver->text(), QStringLiteral("1.1.15"));
    // RAVELO_SHOTS=<folder> keeps a picture of the window for a look by eye.
    if (qEnvironmentVariableIsSet("RAVELO_SHOTS"))
        w.grab().save(qEnvironmentVariable("RAVELO_SHOTS") + QStringLiteral("/main_form.png"));
}

void TestMainForm::stepButtonsNavigateAndKeepTheShownPage() {
    TMainForm w;
    w.show();
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QVERIFY(w.stepButton(2)->isEnabled());
    QVERIFY(!w.Panel_P1->isVisible());

    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);  // on to step ③
    QCOMPARE(w.currentPageIndex(), 2);
    QVERIFY(w.stepButton(3)->isEnabled());
    QVERIFY(w.stepButton(3)->font().bold());
    TChildForm* page3 = w.heldPage(3);
    QVERIFY(page3);

    // Clicking the button of the page already shown keeps that page.
    QTest::mouseClick(w.stepButton(3), Qt::LeftButton);
    QCOMPARE(w.heldPage(3), page3);

    // Another step releases it (when control returns to the event loop).
    QPointer<TChildForm> old(page3);
    QTest::mouseClick(w.stepButton(2), Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QVERIFY(!w.heldPage(3));
    QTRY_VERIFY(old.isNull());
    QVERIFY(!w.stepButton(3)->font().bold());
    QVERIFY(w.stepButton(2)->font().bold());

    QTest::mouseClick(w.stepButton(8), Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 4);
    QTest::mouseClick(w.SpeedBtn2B, Qt::LeftButton);  // hidden page: nothing
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 0);
}

void TestMainForm::newProjectQuestion() {
    TMainForm w;
    RecordingUserInterface rec;
    w.setUserInterface(&rec);
    int inits = 0;
    int initUse = -1;
    w.onInitProject = [&](int use) {
        initUse = use;
        ++inits;
        return true;
    };
    w.buildingUse = [] { return 1; };
    rec.answers = {Answer::No};
    w.FileNew1Execute();
    QCOMPARE(inits, 0);
    QCOMPARE(rec.questions.size(), size_t(1));
    QCOMPARE(QString::fromStdString(rec.questions[0]),
             QStringLiteral(
                 "現在のシステムは、\r\n 『事務所ﾋﾞﾙ』  で初期化されます。\r\nよろしいですか？"));
    QVERIFY(rec.messages.empty());

    rec.answers = {Answer::Yes};
    w.FileNew1Execute();
    QCOMPARE(inits, 1);
    QCOMPARE(initUse, 1);
    QCOMPARE(rec.messages.size(), size_t(1));
    QCOMPARE(QString::fromStdString(rec.messages[0]), QStringLiteral("初期化しました｡"));
}

// A new project that could not be made (its reason already told) is not reported as made, and
// the steps reached stay open; one that is made closes them.
void TestMainForm::newProjectThatFailsKeepsTheSteps() {
    TMainForm w;
    RecordingUserInterface rec;
    w.setUserInterface(&rec);
    w.show();
    bool made = false;
    w.onInitProject = [&made](int) { return made; };
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    QVERIFY(w.stepButton(3)->isEnabled());

    rec.answers = {Answer::Yes};
    w.action(QStringLiteral("FileNew1"))->trigger();
    QCOMPARE(rec.questions.size(), size_t(1));
    QVERIFY(rec.messages.empty());
    QCOMPARE(w.currentPageIndex(), 0);
    QVERIFY(w.stepButton(2)->isEnabled());
    QVERIFY(w.stepButton(3)->isEnabled());
    QVERIFY(w.stepButton(1)->font().bold());

    made = true;
    rec.answers = {Answer::Yes};
    w.action(QStringLiteral("FileNew1"))->trigger();
    QCOMPARE(rec.messages, std::vector<std::string>{"初期化しました｡"});
    QVERIFY(!w.stepButton(2)->isEnabled());
    QVERIFY(!w.stepButton(3)->isEnabled());
}

// A new project asked for on step ②: step ②'s exit work (the automatic setting) is not done on a
// project that a new one replaces, and is done once on the project that stays, the user having
// said No or the new project not having been made.
void TestMainForm::newProjectLeftOnStep2RunsItsExitOnlyForAKeptProject() {
    const struct {
        Answer answer;
        bool made;
        int exits;
    } cases[] = {{Answer::Yes, true, 0}, {Answer::No, true, 1}, {Answer::Yes, false, 1}};
    for (const auto& c : cases) {
        TMainForm w;
        RecordingUserInterface rec;
        w.setUserInterface(&rec);
        w.show();
        w.onInitProject = [&c](int) { return c.made; };
        int exits = 0;  // step ② left with its exit work to do
        w.onPageLeave = [&w, &exits](int page) {
            if (page == 1 && !w.replacingProject()) ++exits;
        };
        QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
        QCOMPARE(w.currentPageIndex(), 1);
        rec.answers = {c.answer};
        w.action(QStringLiteral("FileNew1"))->trigger();
        QCOMPARE(rec.questions.size(), size_t(1));
        QCOMPARE(w.currentPageIndex(), 0);
        QVERIFY2(exits == c.exits, qPrintable(QStringLiteral("answer %1, made %2: %3 exits")
                                                  .arg(int(c.answer))
                                                  .arg(c.made)
                                                  .arg(exits)));
    }
}

void TestMainForm::exitAsksAndCancelKeepsRunning() {
    TMainForm w;
    RecordingUserInterface rec;
    w.setUserInterface(&rec);
    w.show();
    rec.answers = {Answer::Cancel};
    w.FileExit1Execute();
    QVERIFY(w.isVisible());
    QCOMPARE(QString::fromStdString(rec.questions.at(0)),
             QStringLiteral("試算システムを、終了します。\r\nよろしいですか？"));
}

void TestMainForm::exitBoxHasJapaneseButtons() {
    TMainForm w;
    w.show();
    QStringList seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        for (QAbstractButton* b : box->buttons()) seen << b->text();
        box->button(QMessageBox::Cancel)->click();
    });
    w.FileExit1Execute();
    QVERIFY(w.isVisible());
    QVERIFY2(seen.join(',').contains(QStringLiteral("キャンセル")), qPrintable(seen.join(',')));
}

// With work not saved, the end asks once whether to save it: 保存する saves and ends (a save that
// did not go through keeps the program running), 保存しない ends, キャンセル keeps running; with
// none it asks the plain question.
void TestMainForm::exitWithUnsavedWorkAsksToSaveIt() {
    const std::string unsavedQuestion =
        "試算システムを、終了します。\r\nこの物件には、保存していない変更があります。\r\n"
        "終了する前に保存しますか？";
    const struct {
        const char* name;
        bool unsaved;
        Answer answer;
        bool saves;  // what the save answers
        int saved;   // saves run
        bool ends;
    } cases[] = {
        {"saved, then ended", true, Answer::Save, true, 1, true},
        {"save cancelled: runs on", true, Answer::Save, false, 1, false},
        {"not saved, ended", true, Answer::Discard, true, 0, true},
        {"cancelled", true, Answer::Cancel, true, 0, false},
        {"nothing unsaved: the plain question", false, Answer::Yes, true, 0, true},
    };
    for (const auto& c : cases) {
        TMainForm w;
        RecordingUserInterface rec;
        w.setUserInterface(&rec);
        int saved = 0;
        w.hasUnsavedWork = [&c] { return c.unsaved; };
        w.onSaveProject = [&] {
            ++saved;
            return c.saves;
        };
        w.show();
        rec.answers = {c.answer};
        w.FileExit1Execute();
        QVERIFY2(w.isVisible() != c.ends, c.name);
        QCOMPARE(saved, c.saved);
        QCOMPARE(rec.questions.size(), std::size_t(1));
        QCOMPARE(rec.questions[0],
                 c.unsaved ? unsavedQuestion : "試算システムを、終了します。\r\nよろしいですか？");
        QCOMPARE(rec.questionButtons[0],
                 c.unsaved ? Buttons::SaveDiscardCancel : Buttons::YesCancel);
    }
}

// The question about work not saved says in Japanese what each of its three buttons does to the
// work; Escape answers キャンセル.
void TestMainForm::unsavedWorkQuestionHasJapaneseButtons() {
    TMainForm w;
    w.show();
    QStringList seen;
    QString def;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        for (QAbstractButton* b : box->buttons()) seen << b->text();
        if (box->defaultButton()) def = box->defaultButton()->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(w.ui().ask("保存しますか？", Buttons::SaveDiscardCancel, Icon::Question),
             Answer::Cancel);
    seen.sort();
    QCOMPARE(seen, (QStringList{QStringLiteral("キャンセル"), QStringLiteral("保存しない(&N)"),
                                QStringLiteral("保存する(&S)")}));
    QCOMPARE(def, QStringLiteral("保存する(&S)"));
}

// The list of what a generation could not find wraps a line longer than the list is wide: the
// line of a supply pump that no model fits is read whole without the horizontal scroll bar.
void TestMainForm::failureListWrapsItsLongLines() {
    TMainForm w;
    w.show();
    const std::string pump =
        "③ 給水 の「給水ポンプの揚程 [m]」82・「給水ポンプの給水量 [L/分]」2,953 に合う給水ポンプが"
        "ありません (ポンプ直送 給水方式、該当機種なし・別途選定)。";
    QString first;
    int lines = 0;
    bool sideways = true;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (auto* list = dialog->findChild<QPlainTextEdit*>()) {
            QCoreApplication::processEvents();
            const QTextBlock block = list->document()->firstBlock();
            first = block.text();
            lines = block.layout()->lineCount();
            sideways = list->horizontalScrollBar()->isVisible();
        }
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    w.ui().showFailures("機械設備の内訳", {pump, "材料ﾌｧｲﾙ Code=3119 が見つかりません"});
    QCOMPARE(first, QString::fromStdString(pump));
    QVERIFY2(lines > 1, qPrintable(QString::number(lines)));
    QVERIFY(!sideways);
}

// The question before a row of a data grid is deleted: OK and Cancel in the program's Japanese
// words; Escape answers Cancel.
void TestMainForm::deleteRowQuestionHasOkAndCancel() {
    TMainForm w;
    w.show();
    QStringList seen;
    QString text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        text = box->text();
        for (QAbstractButton* b : box->buttons()) seen << b->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QVERIFY(!askDeleteRow(w.ui()));
    QCOMPARE(text, QString::fromUtf8(kDeleteRowQuestion));
    seen.sort();
    QCOMPARE(seen, (QStringList{QStringLiteral("OK"), QStringLiteral("キャンセル")}));
}

void TestMainForm::changeMarker() {
    TMainForm w;
    bool marked = false;
    w.onMarkBreakdownsOutOfDate = [&] { marked = true; };
    w.SetHenkoAri();
    QVERIFY(marked);
    QCOMPARE(w.statusText(), QStringLiteral("変更あり"));
}

void TestMainForm::exceptionHandlerShowsAndGoesOnAfterStartUp() {
    auto* app = static_cast<RaveloApplication*>(qApp);
    QStringList shown;
    bool ended = false;
    app->showMessage = [&](const QString& m) { shown << m; };
    app->terminate = [&] { ended = true; };
    app->setStartingUp(true);
    app->handleException("DSetGazo: ファイルがありません");
    QVERIFY(ended);
    QCOMPARE(shown.size(), 1);
    QVERIFY(
        shown[0].startsWith(QStringLiteral("材料ﾌｧｲﾙの一部､又は全ての読込みに失敗しました｡\n")));
    QVERIFY(shown[0].endsWith(QStringLiteral("\nRavelo LT を終了します｡")));

    shown.clear();
    ended = false;
    app->setStartingUp(false);
    app->handleException("something failed");
    QVERIFY(!ended);
    QCOMPARE(shown, QStringList{QStringLiteral("something failed")});
}

namespace {

// Qt's warnings while a test runs, gathered.
QStringList qtWarnings;
void gatherWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg) qtWarnings << text;
}

}  // namespace

// The window's shortcuts act whatever menu was opened (by its key) and closed with Escape, and Qt
// finds none of them ambiguous. The menu items still show the keys.
void TestMainForm::shortcutsActAfterAMenuWasOpenedAndClosed() {
    TMainForm w;
    RecordingUserInterface rec;
    rec.defaultAnswer = Answer::No;  // the new-project question keeps the project
    w.setUserInterface(&rec);
    int opens = 0;
    int saves = 0;
    w.onOpenProject = [&opens] { ++opens; };
    w.onSaveProject = [&saves] {
        ++saves;
        return true;
    };
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    qtWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(gatherWarnings);
    auto target = [&w] { return QApplication::focusWidget() ? QApplication::focusWidget() : &w; };
    int round = 0;
    for (const Qt::Key menuKey : {Qt::Key_F, Qt::Key_H, Qt::Key_F}) {
        ++round;
        QTest::keyClick(target(), menuKey, Qt::AltModifier);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTest::keyClick(target(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(opens, round);
        QTest::keyClick(target(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(saves, round);
        QTest::keyClick(target(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(rec.questions.size(), std::size_t(round));
    }
    qInstallMessageHandler(previous);
    QVERIFY2(qtWarnings.filter(QStringLiteral("hortcut")).isEmpty(),
             qPrintable(qtWarnings.join(QChar('\n'))));

    QStringList fileItems;
    for (QAction* a : w.menuBar()->actions().at(0)->menu()->actions())
        if (!a->isSeparator()) fileItems << a->text();
    QCOMPARE(fileItems, (QStringList{QStringLiteral("新規作成  (&N)\tCtrl+N"),
                                     QStringLiteral("開く   (既存ﾌｧｲﾙ) (&O)...\tCtrl+O"),
                                     QStringLiteral("保存 (名前を付けて) (&A)..."),
                                     QStringLiteral("終了 (&X)")}));
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestMainForm t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_main_form.moc"
