// A file-size limit (ulimit -f, a quota that sends SIGXFSZ) does not end the program: run as a
// program of its own (this test program again, started as the program starts, on the application
// object), the limit set once a project is in, every save, export, open and working file that
// passes it says so, and no temporary file stays behind.
#include <sys/resource.h>

#include <QDir>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <filesystem>
#include <string>

#include "core/files/system_reason.h"
#include "core/model/project.h"
#include "core/projectfile/project_io.h"
#include "core/tables/data_module.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/breakdown_support.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
namespace fs = std::filesystem;
using ravelo::testing::chooseFile;

namespace {

// Set to the data folder in the program started under the limit.
constexpr const char* kUnderLimitVariable = "RAVELO_TEST_UNDER_LIMIT";
constexpr rlim_t kLimit = 4096;

// The temporary files of writes left in `folder`.
QStringList leftovers(const fs::path& folder) {
    return QDir(QString::fromStdString(folder.string()))
        .entryList({QStringLiteral(".ravelo-*")}, QDir::Files | QDir::Hidden);
}

bool says(const std::string& message, const char* start) {
    return message.rfind(start, 0) == 0 && message.find(systemReason(EFBIG)) != std::string::npos;
}

}  // namespace

class TestFileSizeLimit : public QObject {
    Q_OBJECT
  private slots:
    void theProgramOutlivesAFileSizeLimitAndSaysWhatFailed();
};

// What the program started under the limit does (run only there).
class UnderLimit : public QObject {
    Q_OBJECT
  private slots:
    void savesExportsOpensAndWorkingFilesFailWithTheirMessages();
    void aStartWithAnEmptyWorkingFolderEndsWithOneMessage();
};

void TestFileSizeLimit::theProgramOutlivesAFileSizeLimitAndSaysWhatFailed() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ravelo::testing::withDefaultData(dir);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kUnderLimitVariable), dir.path());
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(program.waitForStarted());
    const bool finished = program.waitForFinished(600000);
    const QByteArray said = program.readAll();
    if (!finished) program.kill();
    QVERIFY2(finished, said.constData());
    // Not ended by a signal (SIGXFSZ), and every check of the run passed.
    QVERIFY2(program.exitStatus() == QProcess::NormalExit, said.constData());
    QVERIFY2(program.exitCode() == 0, said.constData());
    QVERIFY2(said.contains("savesExportsOpensAndWorkingFilesFailWithTheirMessages"), said);
}

void UnderLimit::savesExportsOpensAndWorkingFilesFailWithTheirMessages() {
    const fs::path root = qEnvironmentVariable(kUnderLimitVariable).toStdString();
    const fs::path work = root / "Kov_Work";
    RecordingUserInterface rec;
    auto program = ravelo::testing::showProgram(root, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    TDM1& dm = program->dataModule();

    // A project with both breakdowns, saved while there is no limit.
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    QVERIFY(ravelo::testing::clickNextTo(w, 6));
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    QTRY_COMPARE(p.UchiPiFlag, 3);
    QTabBar* bar = page->PageControl2->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QTRY_COMPARE(p.UchiDenFlag, 3);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    const int rows = dm.DSetUchiPi.recordCount();
    QVERIFY(rows > 0);
    // A shortcut of the File menu, typed in the main window.
    const auto press = [&w](Qt::Key key) {
        w.activateWindow();
        if (QTest::qWaitForWindowActive(&w)) QTest::keyClick(&w, key, Qt::ControlModifier);
    };
    const fs::path saved = root / "tower.qvt";
    chooseFile(QString::fromStdString(saved.string()));
    press(Qt::Key_S);
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    const std::string name = p.outline.Et_Bkn;

    struct rlimit old {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = kLimit;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);

    // A save: the project file passes the limit; nothing is written.
    const fs::path other = root / "other.qvt";
    rec.messages.clear();
    chooseFile(QString::fromStdString(other.string()));
    press(Qt::Key_S);
    QCOMPARE(rec.messages.size(), std::size_t(1));
    QVERIFY2(says(rec.messages.back(), "物件ファイルを保存できませんでした。"),
             rec.messages.back().c_str());
    QVERIFY(!fs::exists(other));
    QVERIFY(!fs::exists(root / "otherPL.cds"));
    QCOMPARE(leftovers(root), QStringList());

    // An export of the breakdown.
    const QString xlsx = QString::fromStdString((root / "Uchiwake_K.xlsx").string());
    QVERIFY(ravelo::testing::exportTo(page->SpdBtnXLS, xlsx, rec).isEmpty());
    QVERIFY(!rec.messages.empty());
    QVERIFY2(says(rec.messages.back(), "XLSファイルへ保存できませんでした。"),
             rec.messages.back().c_str());
    QVERIFY(!QFileInfo::exists(xlsx));
    QCOMPARE(leftovers(root), QStringList());

    // An open: the breakdowns cannot be copied into the working folder; the project stays.
    p.outline.Et_Bkn = "開く前の物件";
    rec.messages.clear();
    chooseFile(QString::fromStdString(saved.string()));
    press(Qt::Key_O);
    QCOMPARE(rec.messages.size(), std::size_t(1));
    QVERIFY2(says(rec.messages.back(), kMsgWorkingCopyFailed), rec.messages.back().c_str());
    QCOMPARE(p.outline.Et_Bkn, std::string("開く前の物件"));
    QCOMPARE(dm.DSetUchiPi.recordCount(), rows);
    QCOMPARE(leftovers(work), QStringList());

    // A new project: the emptied working breakdowns cannot be written.
    rec.messages.clear();
    rec.answers = {Answer::Yes};
    press(Qt::Key_N);
    bool told = false;
    for (const std::string& m : rec.messages)
        told = told || m.find(systemReason(EFBIG)) != std::string::npos;
    QVERIFY2(told, rec.messages.empty() ? "no message" : rec.messages.back().c_str());
    QCOMPARE(leftovers(work), QStringList());

    // The limit lifted, the project saved before opens whole.
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &old), 0);
    chooseFile(QString::fromStdString(saved.string()));
    press(Qt::Key_O);
    QCOMPARE(rec.messages.back(), std::string("ファイルを、オープンしました。"));
    QCOMPARE(p.outline.Et_Bkn, name);
    QCOMPARE(dm.DSetUchiPi.recordCount(), rows);
}

// A start under the limit on a data folder whose Kov_Work is empty: the working files cannot be
// made. The start ends with that one message; nothing is said of the end of a program that never
// started (no working file "could not be written" at its end).
void UnderLimit::aStartWithAnEmptyWorkingFolderEndsWithOneMessage() {
    const fs::path root = qEnvironmentVariable(kUnderLimitVariable).toStdString() + "/empty-work";
    fs::create_directories(root);
    fs::copy(RAVELO_DEFAULT_KOV_DATA, root / "Kov_Data", fs::copy_options::recursive);

    struct rlimit old {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = kLimit;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    RecordingUserInterface rec;
    const std::string failure = ravelo::testing::startFailure(root, &rec);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &old), 0);
    QVERIFY2(rec.messages.empty(), rec.messages.empty() ? "" : rec.messages.front().c_str());
    QVERIFY2(says(failure, "作業ﾌｧｲﾙを作成できませんでした｡"), failure.c_str());
    QCOMPARE(leftovers(root / "Kov_Work"), QStringList());
}

int main(int argc, char** argv) {
    // Started as the program starts: the application object first.
    RaveloApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kUnderLimitVariable)) {
        UnderLimit t;
        return QTest::qExec(&t, argc, argv);
    }
    TestFileSizeLimit t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_file_size_limit.moc"
