// The File menu through the real main window: a new project saved, opened and saved again gives the
// same files (Japanese file names), a name typed without the extension does not replace another
// project unasked, and a new project never shows, saves or reopens the previous one's breakdowns.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>

#include "core/files/file_lock.h"
#include "core/files/staged_file.h"
#include "core/model/project.h"
#include "core/num/currency.h"
#include "core/projectfile/held_project_file.h"
#include "core/tables/data_module.h"
#include "gui/pages/outline_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "tests/core/support/own_process.h"
#include "tests/core/support/recording_ui.h"
#include "tests/core/support/save_tag.h"

using namespace ravelo;
using namespace ravelo::gui;
namespace fs = std::filesystem;
using ravelo::testing::chooseFile;
using ravelo::testing::onNextModal;

namespace {

std::vector<std::vector<Value>> rowsOf(const fs::path& file) {
    Table t("DSetUchiPi", breakdownFields(), "No");
    t.takeImage(t.readImage(file));
    return t.viewRows(0, t.recordCount());
}

// A row in each working breakdown, as a generated breakdown leaves them.
void fillWorkingBreakdowns(TDM1& dm) {
    for (auto [t, kno] : {std::pair{&dm.DSetUchiPi, 2307}, std::pair{&dm.DSetUchiDen, 6217}})
        QVERIFY(t->appendRecord({Value::integer(1), Value::integer(kno / 10), Value::integer(kno),
                                 Value::integer(0), Value::text("前の物件"), Value::text(""),
                                 Value::text("式"), Value::currency(Currency::fromInt(1)),
                                 Value::currency(Currency::fromInt(5000)),
                                 Value::currency(Currency::fromInt(5000))}));
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// 開く or 保存 from the File menu of `w`, the file dialog answered with `file` (Yes to its question
// whether to replace the file there).
void fileCommand(TMainForm& w, const fs::path& file, bool save) {
    chooseFile(QString::fromStdString(file.string()));
    if (save && fs::exists(file))
        onNextModal<QMessageBox>([](QMessageBox* box) {
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
    ravelo::testing::chooseMenuItem(w, QStringLiteral("ファイル(&F)"),
                                    save ? QStringLiteral("保存 (名前を付けて) (&A)...")
                                         : QStringLiteral("開く   (既存ﾌｧｲﾙ) (&O)..."));
}

// The project's name typed on step ① of `w`, over the one there.
void typeName(TMainForm& w, const QString& name) {
    auto* outline = w.findChild<OutlinePage*>();
    QVERIFY(outline);
    outline->Et_Bkn->setFocus();
    outline->Et_Bkn->selectAll();
    QTest::keyClicks(outline->Et_Bkn, name);
}

// The question asked before a project file another program has open is opened, written out.
std::string askedWhetherToOpen(const fs::path& file) {
    return "次の物件ファイルは、別の Ravelo LT で開かれています。\r\n    " + file.string() +
           "\r\n\r\n両方で編集すると、一方が保存した内容を他方の保存が置き換えることがあります。"
           "\r\n\r\nこのまま開きますか？";
}

// A user interface that records as RecordingUserInterface does, and lets another program act while
// the next question is open (the user has not answered yet).
class AnsweringLater : public RecordingUserInterface {
  public:
    std::function<void()> whileAsked;  // runs once, while the next question is open

    Answer ask(const std::string& text, Buttons buttons, Icon icon) override {
        if (const auto meanwhile = std::exchange(whileAsked, nullptr)) meanwhile();
        return RecordingUserInterface::ask(text, buttons, icon);
    }
};

// Two programs on copies of the default data of their own, A and B (`uiA`, `uiB` their user
// interfaces; null: the program's own message boxes), and the project file 「tower.qvt」 of a
// folder both use.
struct TwoPrograms {
    QTemporaryDir dataA;
    QTemporaryDir dataB;
    QTemporaryDir shared;
    std::unique_ptr<Program> programA;
    std::unique_ptr<Program> programB;
    fs::path file = fs::path(shared.path().toStdString()) / "tower.qvt";
    bool start(UserInterface* uiA, UserInterface* uiB) {
        programA = ravelo::testing::startProgram(dataA, uiA);
        programB = ravelo::testing::startProgram(dataB, uiB);
        return programA && programB;
    }
    TMainForm& a() { return programA->mainForm(); }
    TMainForm& b() { return programB->mainForm(); }
};

}  // namespace

class TestFileMenuSafety : public QObject {
    Q_OBJECT
  private slots:
    void newProjectSaveOpenSaveGivesTheSameFiles_data();
    void newProjectSaveOpenSaveGivesTheSameFiles();
    void aNameWithoutExtensionAsksBeforeReplacingAProject();
    void aNewProjectDoesNotKeepThePreviousProjectsBreakdowns();
    void aWorkingFileThatCannotBeWrittenStillLeavesBothBreakdownsEmpty_data();
    void aWorkingFileThatCannotBeWrittenStillLeavesBothBreakdownsEmpty();
    void aProjectFileMarkedReadOnlyIsNotReplaced();
    void anotherProjectsBreakdownFilesAreReplacedOnlyWhenTheUserSaysSo();
    void twoProgramsOnOneProjectFileAreAskedBeforeOneReplacesTheOther();
    void aSaveOverAProjectAnotherProgramHasOpenAsksFirst();
    void aSaveMadeElsewhereWhileASaveAsksIsNotReplacedUnasked();
    void enterOnAQuestionBeforeReplacingAnothersSaveKeepsIt();
    void anOpenWaitsForAProgramSlowToLeaveWithTheWindowAnswering();
    void aProjectAnEarlierProgramHeldAloneIsLockedOnceItHasLeft();
};

void TestFileMenuSafety::newProjectSaveOpenSaveGivesTheSameFiles_data() {
    QTest::addColumn<int>("use");
    QTest::newRow("housing") << int(UseJutaku);
    QTest::newRow("offices") << int(UseJimusho);
}

void TestFileMenuSafety::newProjectSaveOpenSaveGivesTheSameFiles() {
    QFETCH(int, use);
    QTemporaryDir dir;
    const fs::path root(dir.path().toStdString());
    RecordingUserInterface rec;
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    Project& p = program->project();

    // A new project of the use, as the File menu makes it.
    p.outline.CmB_yoto = use;
    rec.answers = {Answer::Yes};
    w.action(QStringLiteral("FileNew1"))->trigger();
    QCOMPARE(rec.messages.back(), std::string("初期化しました｡"));
    QCOMPARE(p.use(), use);

    // A name typed and saved at once, the focus still in its field.
    auto* outline = w.findChild<OutlinePage*>();
    QVERIFY(outline);
    outline->Et_Bkn->setFocus();
    outline->Et_Bkn->insert(QStringLiteral("保存直前の入力"));

    const fs::path first = root / "初回.qvt";
    const fs::path second = root / "二回目.qvt";
    chooseFile(QString::fromStdString(first.string()));
    w.action(QStringLiteral("FileSave1"))->trigger();
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));

    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    chooseFile(QString::fromStdString(first.string()));
    w.action(QStringLiteral("FileOpen1"))->trigger();
    QCOMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));
    QCOMPARE(p.use(), use);
    QCOMPARE(p.outline.Et_Bkn, std::string("保存直前の入力"));

    chooseFile(QString::fromStdString(second.string()));
    w.action(QStringLiteral("FileSave1"))->trigger();
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));

    // The project files differ only in the tag each save keeps in its own, and the breakdown
    // files hold the same rows (each save marks its files with its own id).
    const std::string a = readAll(first);
    QVERIFY(a.size() > 4536);
    QVERIFY(a != readAll(second));
    QVERIFY(ravelo::test::withoutSaveTag(a) == ravelo::test::withoutSaveTag(readAll(second)));
    QVERIFY(rowsOf(root / "初回PL.cds") == rowsOf(root / "二回目PL.cds"));
    QVERIFY(rowsOf(root / "初回DL.cds") == rowsOf(root / "二回目DL.cds"));
}

void TestFileMenuSafety::aNameWithoutExtensionAsksBeforeReplacingAProject() {
    QTemporaryDir dir;
    const fs::path root(dir.path().toStdString());
    RecordingUserInterface rec;
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();

    const fs::path other = root / "tower.qvt";
    { std::ofstream(other, std::ios::binary) << "another project"; }

    // "tower" typed: the dialog asks about tower.qvt; No keeps it, then the dialog is cancelled.
    bool asked = false;
    chooseFile(QString::fromStdString((root / "tower").string()));
    onNextModal<QMessageBox>([&asked](QMessageBox* box) {
        asked = true;
        QAbstractButton* no = box->button(QMessageBox::No);
        if (no)
            no->click();
        else
            box->reject();
        onNextModal<QFileDialog>(
            [](QFileDialog* d) { QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection); });
    });
    rec.messages.clear();
    w.action(QStringLiteral("FileSave1"))->trigger();
    QVERIFY(asked);
    QCOMPARE(readAll(other), std::string("another project"));
    QVERIFY(!fs::exists(root / "towerPL.cds"));
    QVERIFY(rec.messages.empty());
}

// Both breakdowns of a housing project, then a new project changed to offices on step ①, entered
// through step ②, saved and opened: step ⑥ has nothing of the housing project and asks to generate.
void TestFileMenuSafety::aNewProjectDoesNotKeepThePreviousProjectsBreakdowns() {
    QTemporaryDir dir;
    const fs::path root(dir.path().toStdString());
    RecordingUserInterface rec;
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    TDM1& dm = program->dataModule();

    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    QCOMPARE(p.StageFlg[3], 1);
    QVERIFY(ravelo::testing::clickNextTo(w, 6));  // the next buttons of steps ③ to ⑤
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    QTRY_COMPARE(p.UchiPiFlag, 3);  // asked, and Yes generated it
    QTabBar* bar = page->PageControl2->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QTRY_COMPARE(p.UchiDenFlag, 3);
    QVERIFY(dm.DSetUchiPi.recordCount() > 0);
    QVERIFY(dm.DSetUchiDen.recordCount() > 0);

    // 新規作成, then the building use changed to offices on step ①.
    rec.answers = {Answer::Yes};
    w.action(QStringLiteral("FileNew1"))->trigger();
    QCOMPARE(rec.messages.back(), std::string("初期化しました｡"));
    QCOMPARE(dm.DSetUchiPi.recordCount(), 0);
    QCOMPARE(dm.DSetUchiDen.recordCount(), 0);
    auto* outline = w.findChild<OutlinePage*>();
    QVERIFY(outline);
    outline->CmB_yoto->setFocus();
    rec.answers = {Answer::Yes};
    QTest::keyClick(outline->CmB_yoto, Qt::Key_Down);
    QCOMPARE(p.use(), int(UseJimusho));
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    QCOMPARE(p.StageFlg[3], 1);

    const fs::path file = root / "office.qvt";
    chooseFile(QString::fromStdString(file.string()));
    w.action(QStringLiteral("FileSave1"))->trigger();
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    QCOMPARE(rowsOf(root / "officeDL.cds").size(), std::size_t(0));
    QCOMPARE(rowsOf(root / "officePL.cds").size(), std::size_t(0));

    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    chooseFile(QString::fromStdString(file.string()));
    w.action(QStringLiteral("FileOpen1"))->trigger();
    QCOMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));
    QCOMPARE(p.UchiPiFlag, 0);
    QCOMPARE(p.UchiDenFlag, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Step ⑥ asks instead of showing anything as the office project's.
    rec.questions.clear();
    rec.defaultAnswer = Answer::No;
    QVERIFY(w.stepButton(6)->isEnabled());
    QTest::mouseClick(w.stepButton(6), Qt::LeftButton);
    QTRY_VERIFY(!rec.questions.empty());
    QCOMPARE(dm.DSetUchiPi.recordCount(), 0);
    QCOMPARE(dm.DSetUchiDen.recordCount(), 0);
}

void TestFileMenuSafety::aWorkingFileThatCannotBeWrittenStillLeavesBothBreakdownsEmpty_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("failing");
    for (const char* way : {"new project", "use change", "start-up"})
        for (const char* file : {"Uchi_Pi.cds", "Uchi_Den.cds"})
            QTest::addRow("%s, %s", way, file)
                << QString::fromLatin1(way) << QString::fromLatin1(file);
}

// A new project, a change of building use and a start-up, each while one working file cannot be
// written (a full disk): both working breakdowns are empty all the same, the message names the file
// that could not be written, and the next save writes two empty breakdowns.
void TestFileMenuSafety::aWorkingFileThatCannotBeWrittenStillLeavesBothBreakdownsEmpty() {
    QFETCH(QString, way);
    QFETCH(QString, failing);
    QTemporaryDir dir;
    const fs::path root = ravelo::testing::withDefaultData(dir);
    const fs::path failingFile = root / "Kov_Work" / failing.toStdString();
    RecordingUserInterface rec;
    const auto failWrites = [&failingFile] {
        setFileFaultHook([failingFile](FileStep, const fs::path& target) {
            return target == failingFile ? ENOSPC : 0;
        });
    };
    std::unique_ptr<Program> program;
    // Lifted before the program ends (it writes its working files back), whatever the outcome.
    struct HookLifted {
        ~HookLifted() { setFileFaultHook({}); }
    } lifted;
    if (way == QLatin1String("start-up")) {
        {
            // An earlier run ends with both breakdowns of its project in the working files.
            RecordingUserInterface earlierRec;
            auto earlier = ravelo::testing::showProgram(root, &earlierRec);
            QVERIFY(earlier);
            fillWorkingBreakdowns(earlier->dataModule());
        }
        failWrites();
        program = ravelo::testing::showProgram(root, &rec);
    } else {
        program = ravelo::testing::showProgram(root, &rec);
        QVERIFY(program);
        fillWorkingBreakdowns(program->dataModule());
        failWrites();
        TMainForm& w = program->mainForm();
        rec.answers = {Answer::Yes};
        if (way == QLatin1String("new project")) {
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
            QCOMPARE(rec.messages.back(), std::string("初期化しました｡"));
        } else {
            auto* outline = w.findChild<OutlinePage*>();
            QVERIFY(outline);
            outline->CmB_yoto->setFocus();
            QTest::keyClick(outline->CmB_yoto, Qt::Key_Down);  // 事務所ﾋﾞﾙ
            QCOMPARE(program->project().use(), int(UseJimusho));
        }
    }
    QVERIFY(program);
    TDM1& dm = program->dataModule();
    QCOMPARE(dm.DSetUchiPi.recordCount(), 0);
    QCOMPARE(dm.DSetUchiDen.recordCount(), 0);
    // Said in the user's words: the file, not the table.
    bool named = false;
    for (const std::string& m : rec.messages) {
        QVERIFY2(m.find("DSet") == std::string::npos, m.c_str());
        named = named || m.find(failingFile.string()) != std::string::npos;
    }
    QVERIFY2(named, rec.messages.empty() ? "no message" : rec.messages.back().c_str());

    // The next save writes two empty breakdowns.
    TMainForm& w = program->mainForm();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    chooseFile(QString::fromStdString((root / "next.qvt").string()));
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    setFileFaultHook({});
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    QCOMPARE(rowsOf(root / "nextPL.cds").size(), std::size_t(0));
    QCOMPARE(rowsOf(root / "nextDL.cds").size(), std::size_t(0));
}

// Saving over a project file marked read-only: the dialog's question about replacing it answered
// Yes, the save is refused with a message that names the file; the file and its breakdowns stay.
void TestFileMenuSafety::aProjectFileMarkedReadOnlyIsNotReplaced() {
    QTemporaryDir dir;
    const fs::path root(dir.path().toStdString());
    RecordingUserInterface rec;
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();

    // Saved by 上書き保存 (Ctrl+S), then again over it from the File menu.
    const fs::path file = root / "tower.qvt";
    chooseFile(QString::fromStdString(file.string()));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    const std::string project = readAll(file);
    const std::string pl = readAll(root / "towerPL.cds");
    QVERIFY(::chmod(file.c_str(), 0444) == 0);

    auto* outline = w.findChild<OutlinePage*>();
    QVERIFY(outline);
    outline->Et_Bkn->setFocus();
    QTest::keyClicks(outline->Et_Bkn, QStringLiteral("B2"));
    bool asked = false;
    chooseFile(QString::fromStdString(file.string()));
    onNextModal<QMessageBox>([&asked](QMessageBox* box) {
        asked = true;
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    rec.messages.clear();
    ravelo::testing::chooseMenuItem(w, QStringLiteral("ファイル(&F)"),
                                    QStringLiteral("保存 (名前を付けて) (&A)..."));
    QVERIFY(asked);
    QCOMPARE(rec.messages.size(), std::size_t(1));
    const std::string& m = rec.messages.back();
    QVERIFY2(m.find(file.string()) != std::string::npos, m.c_str());
    QVERIFY2(m.find("読み取り専用") != std::string::npos, m.c_str());
    QVERIFY(readAll(file) == project);
    QVERIFY(readAll(root / "towerPL.cds") == pl);
    ::chmod(file.c_str(), 0644);
}

// "tower.QVT" saved beside another project's "tower.qvt": the two share their breakdown file names.
// The program asks, naming both files; No keeps the other project's files, Yes saves all three.
void TestFileMenuSafety::anotherProjectsBreakdownFilesAreReplacedOnlyWhenTheUserSaysSo() {
    QTemporaryDir dir;
    const fs::path root(dir.path().toStdString());
    RecordingUserInterface rec;
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    chooseFile(QString::fromStdString((root / "tower.qvt").string()));
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    const std::string pl = readAll(root / "towerPL.cds");
    const std::string dl = readAll(root / "towerDL.cds");

    auto* outline = w.findChild<OutlinePage*>();
    QVERIFY(outline);
    outline->Et_Bkn->setFocus();
    QTest::keyClicks(outline->Et_Bkn, QStringLiteral("B2"));
    const fs::path upper = root / "tower.QVT";
    for (Answer answer : {Answer::No, Answer::Yes}) {
        rec.questions.clear();
        rec.messages.clear();
        rec.answers = {answer};
        chooseFile(QString::fromStdString(upper.string()));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(rec.questions.size(), std::size_t(1));
        const std::string& q = rec.questions.back();
        QVERIFY2(q.find((root / "towerPL.cds").string()) != std::string::npos, q.c_str());
        QVERIFY2(q.find((root / "towerDL.cds").string()) != std::string::npos, q.c_str());
        if (answer == Answer::No) {
            QVERIFY(rec.messages.empty());
            QVERIFY(!fs::exists(upper));
            QVERIFY(readAll(root / "towerPL.cds") == pl);
            QVERIFY(readAll(root / "towerDL.cds") == dl);
        } else {
            QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
            QVERIFY(fs::exists(upper));
            QVERIFY(readAll(root / "towerPL.cds") != pl);
        }
    }
}

// Two programs, each on a data folder of its own (as two users' installed programs are), on one
// project file in a shared folder: the second to open it is told that another program has it open,
// and after it saved 「USER2」, the first one's save of 「USER1」 is asked about once the file
// dialog's own question is answered: No leaves 「USER2」, Yes replaces it.
void TestFileMenuSafety::twoProgramsOnOneProjectFileAreAskedBeforeOneReplacesTheOther() {
    RecordingUserInterface rec1;
    RecordingUserInterface rec2;
    TwoPrograms two;
    QVERIFY(two.start(&rec1, &rec2));
    const fs::path& file = two.file;
    TMainForm& w1 = two.a();
    TMainForm& w2 = two.b();

    fileCommand(w1, file, true);
    QCOMPARE(rec1.messages.back(), std::string("作業データを保存しました。"));
    QVERIFY(rec1.questions.empty());

    rec2.answers = {Answer::Yes};
    fileCommand(w2, file, false);
    QCOMPARE(rec2.questions, std::vector<std::string>{askedWhetherToOpen(file)});
    QCOMPARE(rec2.messages.back(), std::string("ファイルを、オープンしました。"));

    // Both edit; the second saves first, unasked.
    typeName(w1, QStringLiteral("USER1"));
    typeName(w2, QStringLiteral("USER2"));
    rec2.questions.clear();
    fileCommand(w2, file, true);
    QCOMPARE(rec2.messages.back(), std::string("作業データを保存しました。"));
    QVERIFY(rec2.questions.empty());
    QVERIFY(readAll(file).find("USER2") != std::string::npos);

    for (Answer answer : {Answer::No, Answer::Yes}) {
        rec1.questions.clear();
        rec1.messages.clear();
        rec1.answers = {answer};
        fileCommand(w1, file, true);
        QCOMPARE(rec1.questions, std::vector<std::string>{changedSinceQuestion(file, true)});
        const std::string saved = readAll(file);
        if (answer == Answer::No) {
            QVERIFY(rec1.messages.empty());
            QVERIFY(saved.find("USER2") != std::string::npos);
        } else {
            QCOMPARE(rec1.messages.back(), std::string("作業データを保存しました。"));
            QVERIFY(saved.find("USER1") != std::string::npos);
        }
    }
}

// B opens a project another program (A) saved and saves 「B1」 in it; A, on a new project of its
// own, saves as that file: once the file dialog's question is answered, A is asked as an open is
// that another program has the file open, before anything is written. No writes nothing (the
// project file and its breakdown files stay B's); Yes replaces them, and B is then asked at its
// next save.
void TestFileMenuSafety::aSaveOverAProjectAnotherProgramHasOpenAsksFirst() {
    RecordingUserInterface rec1;
    RecordingUserInterface rec2;
    TwoPrograms two;
    QVERIFY(two.start(&rec1, &rec2));
    TMainForm& a = two.a();
    TMainForm& b = two.b();
    const fs::path& file = two.file;
    const fs::path pl = mechanicalBreakdownPath(file);
    const fs::path dl = electricalBreakdownPath(file);

    typeName(b, QStringLiteral("B1"));
    fileCommand(b, file, true);
    QCOMPARE(rec2.messages.back(), std::string("作業データを保存しました。"));
    const std::string savedByB = readAll(file);
    const std::string plByB = readAll(pl);
    const std::string dlByB = readAll(dl);
    QVERIFY(savedByB.find("B1") != std::string::npos);

    typeName(a, QStringLiteral("A1"));
    for (Answer answer : {Answer::No, Answer::Yes}) {
        rec1.questions.clear();
        rec1.messages.clear();
        rec1.answers = {answer};
        fileCommand(a, file, true);
        QCOMPARE(rec1.questions, std::vector<std::string>{saveOverElsewhereQuestion(file)});
        if (answer == Answer::No) {
            QVERIFY(rec1.messages.empty());
            QVERIFY(readAll(file) == savedByB);
            QVERIFY(readAll(pl) == plByB);
            QVERIFY(readAll(dl) == dlByB);
        } else {
            QCOMPARE(rec1.messages.back(), std::string("作業データを保存しました。"));
            QVERIFY(readAll(file).find("A1") != std::string::npos);
        }
    }
    rec2.questions.clear();
    rec2.answers = {Answer::No};
    fileCommand(b, file, true);
    QCOMPARE(rec2.questions, std::vector<std::string>{changedSinceQuestion(file, true)});
    QVERIFY(readAll(file).find("A1") != std::string::npos);
}

// A saves its project; B opens it too and saves 「B1」. A's save of 「A2」 asks whether to replace
// B's save, and while that question is open B saves 「B2」: A's Yes to the first question is not
// taken for B2, which A is asked about just before its file would be put in place: No leaves
// 「B2」 (and writes nothing); a later save asks again, and Yes replaces it.
void TestFileMenuSafety::aSaveMadeElsewhereWhileASaveAsksIsNotReplacedUnasked() {
    AnsweringLater rec1;
    RecordingUserInterface rec2;
    TwoPrograms two;
    QVERIFY(two.start(&rec1, &rec2));
    TMainForm& a = two.a();
    TMainForm& b = two.b();
    const fs::path& file = two.file;

    typeName(a, QStringLiteral("A1"));
    fileCommand(a, file, true);
    QCOMPARE(rec1.messages.back(), std::string("作業データを保存しました。"));
    rec2.answers = {Answer::Yes};
    fileCommand(b, file, false);
    QCOMPARE(rec2.questions, std::vector<std::string>{askedWhetherToOpen(file)});
    typeName(b, QStringLiteral("B1"));
    fileCommand(b, file, true);
    QVERIFY(readAll(file).find("B1") != std::string::npos);

    typeName(a, QStringLiteral("A2"));
    rec1.questions.clear();
    rec1.messages.clear();
    rec1.answers = {Answer::Yes, Answer::No};
    rec1.whileAsked = [&] {
        typeName(b, QStringLiteral("B2"));
        fileCommand(b, file, true);
    };
    fileCommand(a, file, true);
    QCOMPARE(rec2.messages.back(), std::string("作業データを保存しました。"));
    QCOMPARE(rec1.questions, (std::vector<std::string>{changedSinceQuestion(file, true),
                                                       changedDuringSaveQuestion(file)}));
    QVERIFY(rec1.messages.empty());
    QVERIFY(readAll(file).find("B2") != std::string::npos);

    rec1.questions.clear();
    rec1.answers = {Answer::Yes};
    fileCommand(a, file, true);
    QCOMPARE(rec1.questions, std::vector<std::string>{changedSinceQuestion(file, true)});
    QCOMPARE(rec1.messages.back(), std::string("作業データを保存しました。"));
    QVERIFY(readAll(file).find("A2") != std::string::npos);
}

// A question whose Yes replaces another program's save keeps it on Enter. B has 「B1」 open; A,
// with the program's own message boxes, saves as that file: the file dialog's question answered
// Yes, Enter on the question whether to replace a project another program has open writes nothing.
// A opens the file (Enter goes on), B saves 「B2」, and Enter on A's question whether to replace
// B's save keeps 「B2」.
void TestFileMenuSafety::enterOnAQuestionBeforeReplacingAnothersSaveKeepsIt() {
    RecordingUserInterface rec2;
    TwoPrograms two;
    QVERIFY(two.start(nullptr, &rec2));
    TMainForm& a = two.a();
    TMainForm& b = two.b();
    const fs::path& file = two.file;

    typeName(b, QStringLiteral("B1"));
    fileCommand(b, file, true);
    const std::string savedByB = readAll(file);
    QVERIFY(savedByB.find("B1") != std::string::npos);

    // A's message boxes as they come up: the file dialog's question whether to replace the file
    // there answered Yes, the one about A's work not saved by 保存しない; every other question
    // answered by Enter (its texts noted), a message by its OK.
    QStringList asked;
    QPointer<QWidget> last;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == last.data() || !box->isVisible()) return;
        last = box;
        if (qobject_cast<QFileDialog*>(box->parentWidget())) {
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            return;
        }
        if (box->button(QMessageBox::Yes)) {
            asked << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        } else if (QAbstractButton* drop = box->button(QMessageBox::Discard)) {
            QTest::mouseClick(drop, Qt::LeftButton);  // A's own work not saved is dropped
        } else {
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        }
    });
    answerer.start(10);
    const auto fileCommandOfA = [&](bool save) {
        asked.clear();
        chooseFile(QString::fromStdString(file.string()));
        ravelo::testing::chooseMenuItem(a, QStringLiteral("ファイル(&F)"),
                                        save ? QStringLiteral("保存 (名前を付けて) (&A)...")
                                             : QStringLiteral("開く   (既存ﾌｧｲﾙ) (&O)..."));
    };

    typeName(a, QStringLiteral("A1"));
    fileCommandOfA(true);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0], QString::fromStdString(saveOverElsewhereQuestion(file))
                           .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QVERIFY(readAll(file) == savedByB);

    // Enter on the question whether to open a file another program has open goes on.
    fileCommandOfA(false);
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked[0].contains(QStringLiteral("このまま開きますか")));
    QCOMPARE(a.findChild<OutlinePage*>()->Et_Bkn->text(), QStringLiteral("B1"));

    // B's user answers B's own dialogs; A's answerer waits meanwhile.
    answerer.stop();
    typeName(b, QStringLiteral("B2"));
    fileCommand(b, file, true);
    answerer.start(10);
    const std::string savedAgainByB = readAll(file);
    QVERIFY(savedAgainByB.find("B2") != std::string::npos);
    typeName(a, QStringLiteral("A2"));
    fileCommandOfA(true);
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked[0].contains(QStringLiteral("他で保存")));
    QVERIFY(readAll(file) == savedAgainByB);
}

namespace {

// One program with its own data, and the project file 「tower.qvt」 of a folder of its own, saved
// once; `lock` is the file's lock file.
struct OneProgramAndAFile {
    QTemporaryDir data;
    QTemporaryDir shared;
    std::unique_ptr<Program> program;
    fs::path file = fs::path(shared.path().toStdString()) / "tower.qvt";
    fs::path lock;
    bool start(RecordingUserInterface& rec) {
        program = ravelo::testing::startProgram(data, &rec);
        if (!program || !saveProject(program->project(), program->dataModule(), rec, file))
            return false;
        lock = projectLockFile(fs::weakly_canonical(file));
        return true;
    }
};

}  // namespace

// The last program that had the project open is slow to leave it: it starts to leave just as 開く
// has opened the lock file (it holds the lock alone 400 ms before it removes the file). 開く waits
// for it, the window answering meanwhile (its timers run), opens the file asking nothing, and holds
// the lock, so that the next program is told of it.
void TestFileMenuSafety::anOpenWaitsForAProgramSlowToLeaveWithTheWindowAnswering() {
    RecordingUserInterface rec;
    OneProgramAndAFile one;
    QVERIFY(one.start(rec));
    TMainForm& w = one.program->mainForm();
    ravelo::test::SlowLeaver last(one.lock, std::chrono::milliseconds(400));
    QVERIFY(last.held());
    bool leaving = false;
    setLockFileOpenedHook([&](const fs::path&) {
        if (!leaving) leaving = last.leaving();
    });
    // Ticks of a timer of the window once the last program leaves, until the open has ended.
    bool opening = true;
    int answered = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (leaving && opening) ++answered;
    });
    tick.start(10);
    rec.questions.clear();
    fileCommand(w, one.file, false);
    opening = false;
    setLockFileOpenedHook({});
    QVERIFY(leaving);
    QVERIFY2(answered >= 5, qPrintable(QString::number(answered)));
    QVERIFY(rec.questions.empty());
    QCOMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));
    QVERIFY(FileLock(one.lock, FileLock::Kind::Shared).othersHold());
}

// A program of an earlier build holds the project's lock alone: 開く asks, opens the file on Yes,
// and says that it could not be locked. Once that program has left, the lock is taken within
// moments, without a save: a third program that opens the file is told of this one.
void TestFileMenuSafety::aProjectAnEarlierProgramHeldAloneIsLockedOnceItHasLeft() {
    RecordingUserInterface rec;
    OneProgramAndAFile one;
    QVERIFY(one.start(rec));
    TMainForm& w = one.program->mainForm();
    const fs::path lock = one.lock;
    ravelo::test::HoldingProcess earlier([lock](const auto& say, const auto& untilLetGo) {
        const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        say(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? "h" : "x");
        untilLetGo();
    });
    QCOMPARE(earlier.said(), std::string("h"));
    rec.questions.clear();
    rec.messages.clear();
    rec.answers = {Answer::Yes};
    fileCommand(w, one.file, false);
    QCOMPARE(rec.questions, std::vector<std::string>{askedWhetherToOpen(one.file)});
    // Told before the closing message.
    QCOMPARE(rec.messages.size(), std::size_t(2));
    QVERIFY(rec.messages[0].find(
                "別のプログラムがロックファイルを一人でロックしていて、共有できません") !=
            std::string::npos);
    QCOMPARE(rec.messages[1], std::string("ファイルを、オープンしました。"));
    QVERIFY(
        !FileLock(lock, FileLock::Kind::Shared, LockWait{std::chrono::milliseconds(0), {}}).held());
    // The window tries the lock while it is to be had, and only then: at rest it runs no timer.
    const auto timersRunning = [&w] {
        int n = 0;
        for (const QTimer* t : w.findChildren<QTimer*>()) n += t->isActive() ? 1 : 0;
        return n;
    };
    QVERIFY(timersRunning() > 0);

    earlier.leave();
    QTRY_VERIFY_WITH_TIMEOUT(
        FileLock(lock, FileLock::Kind::Shared, LockWait{std::chrono::milliseconds(0), {}})
            .othersHold(),
        10000);
    QTRY_COMPARE_WITH_TIMEOUT(timersRunning(), 0, 5000);
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestFileMenuSafety t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_file_menu_safety.moc"
