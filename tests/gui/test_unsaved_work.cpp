// Work not saved, through the real main window by keys and clicks: an edit of any kind since the
// last save (a field of step ①, a cell of steps ② to ⑤, a generation and a row of step ⑥, a price
// factor) is asked about before 開く, 新規作成 or the end drops it, and is saved, dropped or kept
// as answered; after a save, an open or a new project, and after merely looking at every page,
// nothing is asked beyond what was asked before.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSessionManager>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/breakdown/retotal.h"
#include "core/engines/uchi_run.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "gui/controls/db_grid.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/pages/outline_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/cells.h"
#include "support/program_fixture.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "support/test_access.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using namespace ravelo::testing;
namespace fs = std::filesystem;

namespace {

const std::string kOpenQuestion =
    "別の物件を開きます。\r\nこの物件には、保存していない変更があります。\r\n開く前に保存しますか"
    "？";
const std::string kNewQuestion =
    "現在のシステムは、\r\n 『集合住宅』  で初期化されます。\r\nこの物件には、保存していない変更が"
    "あります。\r\n初期化する前に保存しますか？";
const std::string kNewPlainQuestion =
    "現在のシステムは、\r\n 『集合住宅』  で初期化されます。\r\nよろしいですか？";
const std::string kExitQuestion =
    "試算システムを、終了します。\r\nこの物件には、保存していない変更があります。\r\n"
    "終了する前に保存しますか？";

// Cancels every file dialog that comes up while it lives, counting them: where none should come (a
// question answered キャンセル), one that does is seen rather than waited on.
class FileDialogsCancelled {
  public:
    FileDialogsCancelled() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d || d->property("ravelo_cancelled").toBool()) return;
            d->setProperty("ravelo_cancelled", true);
            ++count;
            QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
        });
        timer_.start(20);
    }
    int count = 0;

  private:
    QTimer timer_;
};

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The first section total of step ⑥'s mechanical grid with an amount (not a group total).
int sectionRowWithAmount(const TDBGridEx* grid) {
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const std::int32_t kno = grid->rowValues(row).at(uKno).toInteger();
        const Value tan = grid->rowValues(row).at(uTan);
        if (kno % 10 == 7 && !isWrittenTotal(Discipline::Mechanical, kno) && !tan.isNull() &&
            tan.toCurrency() > Currency())
            return row;
    }
    return -1;
}

}  // namespace

class TestUnsavedWork : public QObject, public ProgramFixture {
    Q_OBJECT
  private slots:
    void init() { QVERIFY(startShown(QSize(1000, 700))); }
    void cleanup() { stopProgram(); }

    void everyEditIsAskedAboutBeforeAnOpenDropsIt_data();
    void everyEditIsAskedAboutBeforeAnOpenDropsIt();
    void unsavedWorkIsSavedDroppedOrKeptAsAnswered();
    void theEndAsksOnlyWhenWorkIsNotSaved();
    void theSessionsEndAsksAsClosingTheWindowDoes();
    void aSessionEndCancelledElsewhereLeavesLaterEditsAskedAbout_data();
    void aSessionEndCancelledElsewhereLeavesLaterEditsAskedAbout();
    void aGenerationGivingTheSameRowsIsNoWork();

  private:
    // A key of the main window (Ctrl+S, Ctrl+O, Ctrl+N), the window active.
    void press(Qt::Key key) {
        TMainForm& w = mainForm();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, key, Qt::ControlModifier);
    }
    // Saved by Ctrl+S as `file` of the test's folder.
    void saveAs(const char* file) {
        chooseFile(QString::fromStdString((root / file).string()));
        press(Qt::Key_S);
        QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    }
    void typeName(const QString& name) {
        auto* outline = mainForm().findChild<OutlinePage*>();
        QVERIFY(outline);
        QTest::mouseClick(mainForm().stepButton(1), Qt::LeftButton);
        outline->Et_Bkn->setFocus();
        outline->Et_Bkn->selectAll();
        QTest::keyClicks(outline->Et_Bkn, name);
    }
};

void TestUnsavedWork::everyEditIsAskedAboutBeforeAnOpenDropsIt_data() {
    QTest::addColumn<int>("step");  // 0: the materials page
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("edit");  // "typed" into the cell, or what else is done
    QTest::newRow("step ①: the project's name, its field still being edited")
        << 1 << "" << 0 << "" << 0 << ""
        << "name";
    QTest::newRow("step ②: a storey height") << 2 << "MutiMOGrid1" << 1 << "" << 3 << "4"
                                             << "typed";
    QTest::newRow("step ③: the water heaters, the page still shown")
        << 3 << "MutiMOGrid36" << 1 << "" << 1 << "7"
        << "typed";
    QTest::newRow("step ⑤: a trunk feeder's length (kept in the breakdown file)")
        << 5 << "MutiMOGrid55" << int(G55_Len) << "" << 1 << "75"
        << "typed";
    QTest::newRow("step ⑥: the breakdown generated") << 5 << "" << 0 << "" << 0 << ""
                                                     << "generated";
    QTest::newRow("step ⑥: a quantity of the breakdown")
        << 6 << "HVMutiDBGrid4" << 0 << "su" << -1 << "2"
        << "typed";
    QTest::newRow("materials: a price factor") << 0 << "MutiMOGrid81" << 6 << "" << 2 << "0.5"
                                               << "typed";
    QTest::newRow("nothing: every step, its tabs and the materials page looked at")
        << 6 << "" << 0 << "" << 0 << ""
        << "looked";
}

// After a save, each kind of edit makes 開く (Ctrl+O) ask first; キャンセル keeps the project and
// opens no dialog. Looking alone asks nothing: the open dialog comes at once.
void TestUnsavedWork::everyEditIsAskedAboutBeforeAnOpenDropsIt() {
    QFETCH(int, step);
    QFETCH(QString, grid);
    QFETCH(int, col);
    QFETCH(QString, field);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, edit);
    TMainForm& w = mainForm();
    Project& p = program->project();
    rec.defaultAnswer = Answer::Yes;  // step ⑥ generates the breakdown it asks about

    // The place of the edit reached by clicks, then the project saved.
    Cell cell;
    if (!grid.isEmpty()) {
        cell = reachCell(*program, step, grid, col, field, std::max(row, 1));
        QVERIFY(cell.grid);
        if (row < 0) {
            cell.row = sectionRowWithAmount(cell.dg());
            QVERIFY(cell.row >= 0);
        }
    } else if (step >= 5) {
        QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
        QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
        if (step == 6)
            QVERIFY(generateBothOnStepSix(w, p));  // nothing left for step ⑥ to ask
        else
            QVERIFY(clickNextTo(w, step));
    }
    saveAs("a.qvt");
    {
        // Nothing unsaved: the open dialog comes at once.
        FileDialogsCancelled dialogs;
        rec.questions.clear();
        press(Qt::Key_O);
        QCOMPARE(dialogs.count, 1);
        QCOMPARE(rec.questions, std::vector<std::string>{});
    }

    if (edit == QLatin1String("name")) {
        typeName(QStringLiteral("B2"));
    } else if (edit == QLatin1String("typed")) {
        QVERIFY(cell.value() != typed);  // a change
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        clickCell(cell);
        type(typed);
        ravelo::testing::press(Qt::Key_Return);
        QCOMPARE(cell.value(), typed);
    } else if (edit == QLatin1String("generated")) {
        QVERIFY(clickNextTo(w, 6));
        QTRY_COMPARE(p.UchiPiFlag, 3);
    } else {
        for (int s : {1, 2, 3, 4, 5, 8, 6}) {
            QTest::mouseClick(w.stepButton(s), Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        auto* page = qobject_cast<TUchi*>(w.heldPage(6));
        QVERIFY(page);
        QTabBar* bar = page->PageControl2->tabBar();
        for (int tab : {2, 3, 0})
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QCoreApplication::processEvents();
    }

    const std::string name = p.outline.Et_Bkn;
    FileDialogsCancelled dialogs;
    rec.questions.clear();
    rec.questionButtons.clear();
    rec.answers = {Answer::Cancel};
    press(Qt::Key_O);
    if (edit == QLatin1String("looked")) {
        QCOMPARE(rec.questions, std::vector<std::string>{});
        QCOMPARE(dialogs.count, 1);
        return;
    }
    QCOMPARE(rec.questions, std::vector<std::string>{kOpenQuestion});
    QCOMPARE(rec.questionButtons, std::vector<Buttons>{Buttons::SaveDiscardCancel});
    QCOMPARE(dialogs.count, 0);
    QCOMPARE(p.outline.Et_Bkn, edit == QLatin1String("name") ? std::string("B2") : name);
}

// A project never saved, its name typed: 開く answered 保存する saves it by the save dialog (as
// 上書き保存 does) and then opens; 新規作成 answered 保存しない drops the work, and answered
// 保存する with the save dialog cancelled keeps the project as it is; saved, the new project is
// made without a further question. After a save, an open or a new project, 新規作成 asks the plain
// question.
void TestUnsavedWork::unsavedWorkIsSavedDroppedOrKeptAsAnswered() {
    Project& p = program->project();
    const std::string sampleName = p.outline.Et_Bkn;

    // 開く, 保存する: saved as b.qvt, then b.qvt opened.
    typeName(QStringLiteral("B2"));
    rec.answers = {Answer::Save};
    // The save dialog, then the open dialog.
    chooseFile(QString::fromStdString((root / "b.qvt").string()));
    chooseFile(QString::fromStdString((root / "b.qvt").string()));
    press(Qt::Key_O);
    QCOMPARE(rec.questions, std::vector<std::string>{kOpenQuestion});
    QTRY_COMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));
    QVERIFY(std::find(rec.messages.begin(), rec.messages.end(), "作業データを保存しました。") !=
            rec.messages.end());
    QVERIFY(readAll(root / "b.qvt").find("B2") != std::string::npos);
    QCOMPARE(p.outline.Et_Bkn, std::string("B2"));

    // Opened: 新規作成 asks the plain question; いいえ keeps the project.
    rec.questions.clear();
    rec.questionButtons.clear();
    rec.answers = {Answer::No};
    press(Qt::Key_N);
    QCOMPARE(rec.questions, std::vector<std::string>{kNewPlainQuestion});
    QCOMPARE(rec.questionButtons, std::vector<Buttons>{Buttons::YesNo});

    // 新規作成, 保存する, the save dialog cancelled: the project stays, nothing is made.
    typeName(QStringLiteral("C3"));
    rec.questions.clear();
    rec.messages.clear();
    rec.answers = {Answer::Save};
    {
        FileDialogsCancelled dialogs;
        press(Qt::Key_N);
        QCOMPARE(dialogs.count, 1);
    }
    QCOMPARE(rec.questions, std::vector<std::string>{kNewQuestion});
    QCOMPARE(rec.messages, std::vector<std::string>{});
    QCOMPARE(p.outline.Et_Bkn, std::string("C3"));

    // 新規作成, 保存しない: no dialog, the new project made.
    rec.questions.clear();
    rec.answers = {Answer::Discard};
    {
        FileDialogsCancelled dialogs;
        press(Qt::Key_N);
        QCOMPARE(dialogs.count, 0);
    }
    QCOMPARE(rec.questions, std::vector<std::string>{kNewQuestion});
    QCOMPARE(rec.messages.back(), std::string("初期化しました｡"));
    QCOMPARE(p.outline.Et_Bkn, sampleName);

    // A new project: 新規作成 asks the plain question. Its name typed, 保存する saves it as d.qvt
    // and the next new project is made.
    rec.questions.clear();
    rec.answers = {Answer::No};
    press(Qt::Key_N);
    QCOMPARE(rec.questions, std::vector<std::string>{kNewPlainQuestion});
    typeName(QStringLiteral("D4"));
    rec.questions.clear();
    rec.answers = {Answer::Save};
    chooseFile(QString::fromStdString((root / "d.qvt").string()));
    press(Qt::Key_N);
    QCOMPARE(rec.questions, std::vector<std::string>{kNewQuestion});
    QCOMPARE(rec.messages.back(), std::string("初期化しました｡"));
    QVERIFY(readAll(root / "d.qvt").find("D4") != std::string::npos);
    QCOMPARE(p.outline.Et_Bkn, sampleName);
}

// 終了 from the File menu: with the project as saved it asks the plain question; with work not
// saved it asks whether to save it, and キャンセル keeps the program running with its work.
void TestUnsavedWork::theEndAsksOnlyWhenWorkIsNotSaved() {
    TMainForm& w = mainForm();
    w.setConfirmClose(true);
    const QString end = QStringLiteral("終了 (&X)");
    rec.answers = {Answer::Cancel};
    chooseMenuItem(w, QStringLiteral("ファイル(&F)"), end);
    QVERIFY(w.isVisible());
    typeName(QStringLiteral("E5"));
    rec.answers = {Answer::Cancel};
    chooseMenuItem(w, QStringLiteral("ファイル(&F)"), end);
    QVERIFY(w.isVisible());
    QCOMPARE(rec.questions,
             (std::vector<std::string>{"試算システムを、終了します。\r\nよろしいですか？",
                                       kExitQuestion}));
    QCOMPARE(rec.questionButtons,
             (std::vector<Buttons>{Buttons::YesCancel, Buttons::SaveDiscardCancel}));
    QCOMPARE(program->project().outline.Et_Bkn, std::string("E5"));
    w.setConfirmClose(false);
}

namespace {

// The session manager's answers as the window asks them at the session's end: whether the program
// may ask (as a desktop that lets it does), and the ends it cancelled.
struct AskingSession : TMainForm::SessionPort {
    bool allows = true;
    int cancelled = 0;
    bool allowsInteraction(QSessionManager&) override { return allows; }
    void cancel(QSessionManager&) override { ++cancelled; }
};

}  // namespace

// The desktop session ending, as the application passes the session manager's request on, with
// the window's own questions answered by keys: with nothing unsaved nothing is asked and the end
// goes on; with work not saved the question of the window's close comes, Escape (キャンセル)
// cancels the end and keeps the work, and a session manager that does not let the program ask is
// not asked against. Answered 保存しない, the end goes on, and the close that ends the program asks
// nothing more.
void TestUnsavedWork::theSessionsEndAsksAsClosingTheWindowDoes() {
    TMainForm& w = mainForm();
    w.setConfirmClose(true);
    w.setUserInterface(nullptr);  // the window's own message boxes
    AskingSession session;
    MainFormTestAccess::useSession(w, &session);
    auto* manager = qApp->findChild<QSessionManager*>();
    QVERIFY(manager);
    QStringList asked;
    auto answerBy = [&asked](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        onNextModal<QMessageBox>([&asked, key, modifiers](QMessageBox* box) {
            asked << box->text();
            // A button's key (Alt+N) is taken by the active window alone.
            QVERIFY(QTest::qWaitForWindowActive(box));
            QTest::keyClick(box, key, modifiers);
        });
    };

    emit qApp->commitDataRequest(*manager);
    QCOMPARE(asked, QStringList());
    QCOMPARE(session.cancelled, 0);

    typeName(QStringLiteral("S1"));
    answerBy(Qt::Key_Escape);
    emit qApp->commitDataRequest(*manager);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(
        asked.front().remove(QLatin1Char('\r')).remove(QLatin1Char('\n')),
        QString::fromStdString(kExitQuestion).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')));
    QCOMPARE(session.cancelled, 1);
    QCOMPARE(program->project().outline.Et_Bkn, std::string("S1"));

    session.allows = false;
    emit qApp->commitDataRequest(*manager);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(session.cancelled, 1);

    session.allows = true;
    answerBy(Qt::Key_N, Qt::AltModifier);  // 保存しない(&N)
    emit qApp->commitDataRequest(*manager);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(session.cancelled, 1);
    answerBy(Qt::Key_Escape);  // a question that should not come
    QVERIFY(w.close());        // as the session's end closes it
    QCOMPARE(asked.size(), 2);

    MainFormTestAccess::useSession(w, nullptr);
    w.setUserInterface(&rec);
    w.setConfirmClose(false);
}

void TestUnsavedWork::aSessionEndCancelledElsewhereLeavesLaterEditsAskedAbout_data() {
    QTest::addColumn<bool>("unsavedBefore");  // work not saved at the end, answered 保存しない
    QTest::addColumn<QString>("edit");        // "wheel" or "input method"
    QTest::newRow("nothing unsaved, then 構造 turned by the wheel") << false << "wheel";
    QTest::newRow("nothing unsaved, then the name committed by an input method")
        << false << "input method";
    QTest::newRow("保存しない, then 構造 turned by the wheel") << true << "wheel";
    QTest::newRow("保存しない, then the name committed by an input method")
        << true << "input method";
}

// The desktop session's end let go on, then cancelled by another program: the user works on with
// inputs that are neither a key nor a mouse button (the wheel over 構造, an input method's commit
// into 物件名). The window's close asks about that work, and キャンセル keeps it.
void TestUnsavedWork::aSessionEndCancelledElsewhereLeavesLaterEditsAskedAbout() {
    QFETCH(bool, unsavedBefore);
    QFETCH(QString, edit);
    TMainForm& w = mainForm();
    Project& p = program->project();
    auto* outline = w.findChild<OutlinePage*>();
    QVERIFY(outline);
    w.setConfirmClose(true);
    AskingSession session;
    MainFormTestAccess::useSession(w, &session);
    auto* manager = qApp->findChild<QSessionManager*>();
    QVERIFY(manager);

    if (unsavedBefore) {
        typeName(QStringLiteral("S1"));
        rec.answers = {Answer::Discard};
    }
    emit qApp->commitDataRequest(*manager);
    QCOMPARE(rec.questions.size(), std::size_t(unsavedBefore ? 1 : 0));
    QCOMPARE(session.cancelled, 0);
    rec.questions.clear();

    // No key and no mouse button from here on.
    if (edit == QLatin1String("wheel")) {
        QCOMPARE(p.outline.CmB_SRC, 1);
        const QPoint at = outline->CmB_SRC->rect().center();
        QWheelEvent wheel(at, outline->CmB_SRC->mapToGlobal(at), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(outline->CmB_SRC, &wheel);
        QCOMPARE(outline->CmB_SRC->currentIndex(), 2);
    } else {
        outline->Et_Bkn->setFocus();
        outline->Et_Bkn->selectAll();
        QInputMethodEvent ime;
        ime.setCommitString(QStringLiteral("試算棟"));
        QApplication::sendEvent(outline->Et_Bkn, &ime);
        QCOMPARE(outline->Et_Bkn->text(), QStringLiteral("試算棟"));
    }

    rec.answers = {Answer::Cancel};
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(rec.questions, std::vector<std::string>{kExitQuestion});
    if (edit == QLatin1String("wheel"))
        QCOMPARE(p.outline.CmB_SRC, 2);
    else
        QCOMPARE(p.outline.Et_Bkn, std::string("試算棟"));

    MainFormTestAccess::useSession(w, nullptr);
    w.setConfirmClose(false);
}

// A project saved with its breakdowns, then opened: ⑥ 内訳生成 at another time of day gives the
// same rows, its title row saying when it was made, and 開く and 終了 ask nothing more than they
// ask of a project as saved.
void TestUnsavedWork::aGenerationGivingTheSameRowsIsNoWork() {
    TMainForm& w = mainForm();
    Project& p = program->project();
    rec.defaultAnswer = Answer::Yes;  // step ⑥ generates the breakdown it asks about
    // The clock read at two times nine hours apart: the two generations are made at times their
    // title rows tell apart.
    const auto clockBack = qScopeGuard([] { setUchiClockOffset(0); });
    Cell title =
        reachCell(*program, 6, QStringLiteral("HVMutiDBGrid4"), 0, QStringLiteral("biko"), 0);
    QVERIFY(title.grid);
    const auto knoOfRow = [&title](int row) {
        return title.dg()->rowValues(row).at(uKno).toInteger();
    };
    while (title.row < title.dg()->model()->rowCount() && knoOfRow(title.row) != 2000) ++title.row;
    QVERIFY(title.row < title.dg()->model()->rowCount());
    const QString madeFirst = title.value();
    QVERIFY(madeFirst.endsWith(QStringLiteral("】作成")));
    saveAs("a.qvt");
    chooseFile(QString::fromStdString((root / "a.qvt").string()));
    rec.questions.clear();
    press(Qt::Key_O);
    QTRY_COMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));
    QCOMPARE(rec.questions, std::vector<std::string>{});

    // ⑥ 内訳生成: the same rows, made at another time.
    setUchiClockOffset(9 * 3600);
    QTest::mouseClick(w.stepButton(6), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    clickTabHolding(page->PageControl2, page->SpdBtnSei1);
    QTest::mouseClick(page->SpdBtnSei1, Qt::LeftButton);
    QTRY_VERIFY(p.breakdownCurrent(0));
    title.grid = page->HVMutiDBGrid4;
    QVERIFY(title.value().endsWith(QStringLiteral("】作成")));
    QVERIFY(title.value() != madeFirst);
    {
        FileDialogsCancelled dialogs;
        rec.answers = {Answer::Cancel};
        press(Qt::Key_O);
        QTRY_COMPARE(dialogs.count, 1);
    }
    w.setConfirmClose(true);
    rec.answers = {Answer::Cancel};
    chooseMenuItem(w, QStringLiteral("ファイル(&F)"), QStringLiteral("終了 (&X)"));
    w.setConfirmClose(false);
    QCOMPARE(rec.questions,
             std::vector<std::string>{"試算システムを、終了します。\r\nよろしいですか？"});
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestUnsavedWork t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_unsaved_work.moc"
