// Program start: the tables beside the program, missing and damaged files, the reset project.
#include <sqlite3.h>

#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "core/files/staged_file.h"
#include "core/files/system_reason.h"
#include "core/model/project.h"
#include "core/num/currency.h"
#include "core/tables/data_module.h"
#include "core/tables/table.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "gui/shell/program_pictures.h"
#include "gui/shell/splash.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "tests/core/support/material_data.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

class TestProgramStart : public QObject {
    Q_OBJECT
  private slots:
    void startsWithTheDefaultData();
    void missingCatalogueEndsStartUpWithTheTableError();
    void aDamagedDataTableEndsStartUpWithTheTableError_data();
    void aDamagedDataTableEndsStartUpWithTheTableError();
    void damagedWorkingBreakdownIsRecreatedWithAWarning();
    void anEarlierMastersFigureBeyondItsRangeIsNamedAndTheProgramStarts();
    void warningBeforeATableFailureIsStillShown();
    void startsWithEmptyBreakdowns();
    void aWorkingFileThatCannotBeCreatedEndsStartUpSayingSo();
    void aSecondProgramOnTheSameDataFoldersIsToldTheyAreInUse();
    void aStartWithoutALockOnTheDataFoldersSaysWhatThatRisks();
    void endingWithAFullWorkingFolderSaysTheSavedProjectIsSafe();
    void splashShowsItsPictureAtItsSize();
    void shortcutsActFromTheFirstKey();

  private:
    static fs::path freshRoot(const QTemporaryDir& dir) {
        return ravelo::testing::withDefaultData(dir);
    }
    // Starts the program on `root` and expects the start-up to end with the error of `table`.
    static void expectTableError(const fs::path& root, RecordingUserInterface& rec,
                                 const QString& table) {
        try {
            Program::start(QString::fromStdString(root.string()), false, &rec);
            QFAIL("start-up went on without a catalogue");
        } catch (const TableError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(table), e.what());
        }
    }
    // What the program shows when its start ends with `failure`, as main() ends it.
    static QStringList shownAtStart(const std::string& failure) {
        auto* app = static_cast<RaveloApplication*>(qApp);
        const auto show = std::exchange(app->showMessage, nullptr);
        const auto terminate = std::exchange(app->terminate, nullptr);
        QStringList shown;
        app->showMessage = [&shown](const QString& m) { shown << m; };
        app->setStartingUp(true);
        app->handleException(failure);
        app->setStartingUp(false);
        app->showMessage = show;
        app->terminate = terminate;
        return shown;
    }
    // Puts a working breakdown file in `root` that is not a table.
    static void damageWorkingFile(const fs::path& root, const char* name) {
        fs::create_directories(root / "Kov_Work");
        std::FILE* f = std::fopen((root / "Kov_Work" / name).c_str(), "wb");
        std::fputs("this is not a table", f);
        std::fclose(f);
    }
};

void TestProgramStart::startsWithTheDefaultData() {
    QTemporaryDir dir;
    const fs::path root = freshRoot(dir);
    RecordingUserInterface rec;
    auto program = Program::start(QString::fromStdString(root.string()), false, &rec);
    QVERIFY(program);
    QVERIFY(fs::exists(root / "Kov_Work" / "Uchi_Pi.cds"));
    QVERIFY(fs::exists(root / "Kov_Work" / "Uchi_Den.cds"));
    QCOMPARE(program->project().PageRows, 30);
    QVERIFY(program->dataModule().DSetUchiPi.active());
    QVERIFY(!program->dataModule().DSetGazo.active());
    QCOMPARE(program->mainForm().currentPageIndex(), 0);
    if (qEnvironmentVariableIsSet("RAVELO_SHOTS")) {
        TMainForm& w = program->mainForm();
        w.show();
        const QString dirName = qEnvironmentVariable("RAVELO_SHOTS");
        w.grab().save(dirName + QStringLiteral("/step1.png"));
        QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
        QCoreApplication::processEvents();
        w.grab().save(dirName + QStringLiteral("/step2.png"));
    }
}

void TestProgramStart::missingCatalogueEndsStartUpWithTheTableError() {
    QTemporaryDir dir;
    const fs::path root = freshRoot(dir);
    fs::remove(root / "Kov_Data" / "Ga_Denki.cds");
    RecordingUserInterface rec;
    expectTableError(root, rec, QStringLiteral("DSetEGazo"));
}

// A master or catalogue of Kov_Data with one stored value changed, or cut short by less than a
// page, is damaged: the start-up ends with that table's error and never reads it as prices.
void TestProgramStart::aDamagedDataTableEndsStartUpWithTheTableError_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    // A statement run on the file; "cut N": cut short by N bytes, "cut to N": cut to N bytes;
    // "copy F": the file F of Kov_Data copied over it.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("says");
    const QString damaged = QStringLiteral("壊れています");
    QTest::addRow("a price of the mechanical master")
        << "ZairyoML.cds"
        << "DSetZaiM"
        << "UPDATE rows SET ltan = coalesce(ltan, 0) + 10000 WHERE seq = 3" << damaged;
    QTest::addRow("a name of the electrical master")
        << "ZairyoEL.cds"
        << "DSetZaiE"
        << "UPDATE rows SET mei = 'X' WHERE seq = 1" << damaged;
    QTest::addRow("the electrical master cut short") << "ZairyoEL.cds"
                                                     << "DSetZaiE"
                                                     << "cut 100" << damaged;
    QTest::addRow("the mechanical master cut in its header") << "ZairyoML.cds"
                                                             << "DSetZaiM"
                                                             << "cut to 60" << damaged;
    QTest::addRow("a price of the mechanical catalogue")
        << "Ga_Kikai.cds"
        << "DSetGazo"
        << "UPDATE rows SET Kakaku = coalesce(Kakaku, 0) + 1 WHERE seq = 2" << damaged;
    QTest::addRow("the electrical catalogue cut short") << "Ga_Denki.cds"
                                                        << "DSetEGazo"
                                                        << "cut 100" << damaged;
    QTest::addRow("the mechanical catalogue cut in its header") << "Ga_Kikai.cds"
                                                                << "DSetGazo"
                                                                << "cut to 60" << damaged;
    QTest::addRow("the electrical master copied over the mechanical one")
        << "ZairyoML.cds"
        << "DSetZaiM"
        << "copy ZairyoEL.cds"
        << QStringLiteral("このﾌｧｲﾙには 電気設備の材料ﾃﾞｰﾀ (ZairyoEL.cds) が入っています｡");
}

void TestProgramStart::aDamagedDataTableEndsStartUpWithTheTableError() {
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(QString, change);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const fs::path root = freshRoot(dir);
    const fs::path path = root / "Kov_Data" / file.toStdString();
    if (change.startsWith(QStringLiteral("cut to "))) {
        fs::resize_file(path, change.mid(7).toULongLong());
    } else if (change.startsWith(QStringLiteral("cut "))) {
        fs::resize_file(path, fs::file_size(path) - change.mid(4).toULongLong());
    } else if (change.startsWith(QStringLiteral("copy "))) {
        fs::copy_file(root / "Kov_Data" / change.mid(5).toStdString(), path,
                      fs::copy_options::overwrite_existing);
    } else {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const int rc = sqlite3_exec(db, change.toUtf8().constData(), nullptr, nullptr, nullptr);
        const int changed = sqlite3_changes(db);
        sqlite3_close(db);
        QCOMPARE(rc, SQLITE_OK);
        QCOMPARE(changed, 1);
    }
    const std::string bytes = readAll(path);
    RecordingUserInterface rec;
    try {
        Program::start(QString::fromStdString(root.string()), false, &rec);
        QFAIL("start-up went on with a damaged table");
    } catch (const TableError& e) {
        const QString what = QString::fromUtf8(e.what());
        QVERIFY2(what.startsWith(table + QStringLiteral(": ")), e.what());
        // As the program ends with it: what the file holds or that it is damaged, the file, and
        // how to put the default back; never only that it is no table file.
        const QStringList shown = shownAtStart(e.what());
        QCOMPARE(shown.size(), 1);
        const QString& m = shown[0];
        QVERIFY2(m.contains(says), qPrintable(m));
        QVERIFY2(m.contains(QString::fromStdString(path.string())), qPrintable(m));
        QVERIFY2(m.contains(QStringLiteral("既定のﾌｧｲﾙに戻すには､ Ravelo LT を終了してから､ ")),
                 qPrintable(m));
        QVERIFY2(!m.contains(QStringLiteral("ﾃｰﾌﾞﾙﾌｧｲﾙではありません")), qPrintable(m));
        QVERIFY2(m.endsWith(QStringLiteral("Ravelo LT を終了します｡")), qPrintable(m));
    }
    QVERIFY(rec.messages.empty());
    QVERIFY(readAll(path) == bytes);
}

void TestProgramStart::damagedWorkingBreakdownIsRecreatedWithAWarning() {
    QTemporaryDir dir;
    const fs::path root = freshRoot(dir);
    damageWorkingFile(root, "Uchi_Pi.cds");
    RecordingUserInterface rec;
    auto program = Program::start(QString::fromStdString(root.string()), false, &rec);
    QVERIFY(program);
    QVERIFY(!rec.messages.empty());
    QVERIFY(program->dataModule().DSetUchiPi.active());
    QCOMPARE(program->dataModule().DSetUchiPi.recordCount(), 0);
}

// A master of the earlier format (no digest) whose records hold a labour factor of 999, beyond the
// 99 the materials page takes, is named record by record in one list at start; the program starts
// with the master as it is, and leaves its file as it was.
void TestProgramStart::anEarlierMastersFigureBeyondItsRangeIsNamedAndTheProgramStarts() {
    QTemporaryDir dir;
    const fs::path root = freshRoot(dir);
    const fs::path path = root / "Kov_Data" / "ZairyoML.cds";
    QVERIFY(ravelo::test::writeEarlierMaster(root, {1002, 1201}, "999"));
    const std::string bytes = readAll(path);
    RecordingUserInterface rec;
    {
        auto program = Program::start(QString::fromStdString(root.string()), false, &rec);
        QVERIFY(program);
        QVERIFY(rec.messages.empty());
        QCOMPARE(rec.failureLists.size(), std::size_t{1});
        const std::vector<std::string> named = {
            "【材料ﾃﾞｰﾀ】 機械マスタデータ表 の code 1002「歩掛」の値 999 が大きすぎます (99 "
            "まで)。",
            "【材料ﾃﾞｰﾀ】 機械マスタデータ表 の code 1201「歩掛」の値 999 が大きすぎます (99 "
            "まで)。"};
        QVERIFY(rec.failureLists[0] == named);
    }
    QVERIFY(readAll(path) == bytes);
}

// The table work runs beside the building of the window and its messages are held: a warning
// given before a failing table is still shown, and before the failure ends the start-up.
void TestProgramStart::warningBeforeATableFailureIsStillShown() {
    QTemporaryDir dir;
    const fs::path root = freshRoot(dir);
    damageWorkingFile(root, "Uchi_Den.cds");
    fs::remove(root / "Kov_Data" / "Ga_Kikai.cds");
    RecordingUserInterface rec;
    expectTableError(root, rec, QStringLiteral("DSetGazo"));
    QCOMPARE(rec.messages.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(rec.messages.front()).contains(QStringLiteral("Uchi_Den.cds")));
}

// The project the program starts with is a new one: the breakdowns that an earlier run left in the
// working tables are not shown as its own, behind step ⑥'s question or after it.
void TestProgramStart::startsWithEmptyBreakdowns() {
    QTemporaryDir dir;
    const fs::path root = freshRoot(dir);
    {
        // An earlier run ends with a row in each working breakdown.
        RecordingUserInterface rec;
        auto earlier = Program::start(QString::fromStdString(root.string()), false, &rec);
        QVERIFY(earlier);
        TDM1& dm = earlier->dataModule();
        // A large item of each: the rows step ⑥ shows.
        for (auto [t, kno] : {std::pair{&dm.DSetUchiPi, 2307}, std::pair{&dm.DSetUchiDen, 6217}})
            QVERIFY(t->appendRecord(
                {Value::integer(1), Value::integer(kno / 10), Value::integer(kno),
                 Value::integer(0), Value::text("前回の物件"), Value::text(""), Value::text("式"),
                 Value::currency(Currency::fromLongDouble(1)),
                 Value::currency(Currency::fromLongDouble(5000)),
                 Value::currency(Currency::fromLongDouble(5000)), Value(), Value(), Value()}));
    }

    RecordingUserInterface rec;
    auto program = ravelo::testing::showProgram(root, &rec);
    QVERIFY(program);
    QCOMPARE(program->dataModule().DSetUchiPi.recordCount(), 0);
    QCOMPARE(program->dataModule().DSetUchiDen.recordCount(), 0);

    // Steps ① and ② by their next buttons, on to step ⑥, whose question is answered No.
    TMainForm& w = program->mainForm();
    rec.defaultAnswer = Answer::No;
    QVERIFY(ravelo::testing::enterSteps12(w, QStringLiteral("Start"), false));
    QVERIFY(ravelo::testing::clickNextTo(w, 6));
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    QTRY_COMPARE(rec.questions.size(), std::size_t(1));  // generate now? No
    QCOMPARE(page->HVMutiDBGrid4->model()->rowCount(), 0);
}

// A file-size limit at start-up with an empty Kov_Work: the working files cannot be made. The box
// the program ends with says that, and that no file there was changed, not that the material files
// could not be read.
void TestProgramStart::aWorkingFileThatCannotBeCreatedEndsStartUpSayingSo() {
    QTemporaryDir dir;
    const fs::path root = freshRoot(dir);
    std::map<fs::path, std::string> data;
    for (const auto& e : fs::directory_iterator(root / "Kov_Data")) data[e.path()] = readAll(e);
    setFileFaultHook([&root](FileStep step, const fs::path& target) {
        return step == FileStep::Write && target.parent_path() == root / "Kov_Work" ? EFBIG : 0;
    });
    RecordingUserInterface rec;
    const std::string failure = ravelo::testing::startFailure(root, &rec);
    setFileFaultHook({});
    QVERIFY(!failure.empty());
    // Nothing said before it (the end of a program that did not start writes nothing back)...
    QVERIFY2(rec.messages.empty(), rec.messages.empty() ? "" : rec.messages.front().c_str());
    // ...and, as the program's start ends with it, one message.
    const QStringList shown = shownAtStart(failure);
    QCOMPARE(shown.size(), 1);
    const QString& m = shown[0];
    QVERIFY2(m.startsWith(QStringLiteral("作業ﾌｧｲﾙを作成できませんでした｡")), qPrintable(m));
    QVERIFY2(m.contains(QString::fromStdString((root / "Kov_Work" / "Uchi_Pi.cds").string())),
             qPrintable(m));
    QVERIFY2(m.contains(QString::fromStdString(systemReason(EFBIG))), qPrintable(m));
    QVERIFY2(m.contains(QString::fromUtf8(kMsgCreateFailedSafe)), qPrintable(m));
    QVERIFY2(m.endsWith(QStringLiteral("Ravelo LT を終了します｡")), qPrintable(m));
    QVERIFY2(!m.contains(QStringLiteral("読込みに失敗")), qPrintable(m));
    for (const auto& [file, bytes] : data) QVERIFY(readAll(file) == bytes);
}

// A second program started on the Kov_Data and Kov_Work of a running one is told that they are in
// use and ends, having touched nothing there: neither the first one's working breakdown nor a
// master it saved. Once the first has ended, the folders can be used again.
void TestProgramStart::aSecondProgramOnTheSameDataFoldersIsToldTheyAreInUse() {
    QTemporaryDir dir;
    const fs::path root = freshRoot(dir);
    RecordingUserInterface rec;
    auto first = Program::start(QString::fromStdString(root.string()), false, &rec);
    QVERIFY(first);
    // The first one saved a price and holds a working breakdown.
    TDM1& dm = first->dataModule();
    dm.OpenZaiM();
    dm.DSetZaiM.first();
    dm.DSetZaiM.edit();
    dm.DSetZaiM.field("ltan").setCurrency(Currency::fromLongDouble(44444));
    dm.DSetZaiM.post();
    dm.CloseZaiM();
    QVERIFY(
        dm.DSetUchiPi.appendRecord({Value::integer(1), Value::integer(230), Value::integer(2307),
                                    Value::integer(0), Value::text("一つ目の内訳")}));
    dm.DSetUchiPi.saveToFile(dm.DSetUchiPi.fileName());
    std::map<fs::path, std::string> files;
    for (const char* folder : {"Kov_Data", "Kov_Work"})
        for (const auto& e : fs::directory_iterator(root / folder)) files[e.path()] = readAll(e);

    RecordingUserInterface second;
    const std::string failure = ravelo::testing::startFailure(root, &second);
    QVERIFY(second.messages.empty());
    const QStringList shown = shownAtStart(failure);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].contains(QStringLiteral("別に起動している Ravelo LT が使っています")),
             qPrintable(shown[0]));
    QVERIFY2(shown[0].contains(QString::fromStdString(root.string())), qPrintable(shown[0]));
    QVERIFY2(shown[0].endsWith(QStringLiteral("Ravelo LT を終了します｡")), qPrintable(shown[0]));
    for (const auto& [file, bytes] : files) QVERIFY2(readAll(file) == bytes, file.c_str());

    first.reset();
    auto again = Program::start(QString::fromStdString(root.string()), false, &second);
    QVERIFY(again);
}

// Where the data folders cannot be locked (here the lock file leads nowhere), the program starts
// all the same and says so once, before anything else, naming the lock file and what working
// without it risks.
void TestProgramStart::aStartWithoutALockOnTheDataFoldersSaysWhatThatRisks() {
    QTemporaryDir dir;
    const fs::path root = freshRoot(dir);
    fs::create_directories(root / "Kov_Work");
    fs::create_symlink(root / "gone" / "lock", root / "Kov_Work" / ".lock");
    RecordingUserInterface rec;
    auto program = Program::start(QString::fromStdString(root.string()), false, &rec);
    QVERIFY(program);
    QCOMPARE(rec.messages.size(), std::size_t{1});
    const QString m = QString::fromStdString(rec.messages[0]);
    QVERIFY2(m.contains(QStringLiteral("ﾛｯｸできませんでした")), qPrintable(m));
    QVERIFY2(m.contains(QString::fromStdString((root / "Kov_Work" / ".lock").string())),
             qPrintable(m));
    QVERIFY2(m.contains(QStringLiteral("他方が上書きしてしまうことがあります")), qPrintable(m));
    QVERIFY(program->dataModule().DSetUchiPi.active());
}

// 終了 after a save while Kov_Work is full: the working files cannot be written back. The message
// says so, and that the saved project is untouched and nothing is lost, not that changes were not
// saved.
void TestProgramStart::endingWithAFullWorkingFolderSaysTheSavedProjectIsSafe() {
    QTemporaryDir dir;
    const fs::path root = freshRoot(dir);
    RecordingUserInterface rec;
    auto program = ravelo::testing::showProgram(root, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    Project& p = program->project();
    QVERIFY(ravelo::testing::enterSteps12(w, QStringLiteral("Full"), false));
    QVERIFY(ravelo::testing::clickNextTo(w, 6));
    QTRY_COMPARE(p.UchiPiFlag, 3);
    const fs::path saved = root / "full.qvt";
    ravelo::testing::chooseFile(QString::fromStdString(saved.string()));
    ravelo::testing::chooseMenuItem(w, QStringLiteral("ファイル(&F)"),
                                    QStringLiteral("保存 (名前を付けて) (&A)..."));
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    const std::string savedBytes = readAll(saved);

    setFileFaultHook([&root](FileStep step, const fs::path& target) {
        return step == FileStep::Write && target.parent_path() == root / "Kov_Work" ? ENOSPC : 0;
    });
    rec.messages.clear();
    ravelo::testing::chooseMenuItem(w, QStringLiteral("ファイル(&F)"), QStringLiteral("終了 (&X)"));
    program.reset();  // the program ends
    setFileFaultHook({});
    QCOMPARE(rec.messages.size(), std::size_t(1));
    const std::string& m = rec.messages[0];
    QVERIFY2(m.rfind(kMsgWorkingFilesUnwritten, 0) == 0, m.c_str());
    QVERIFY2(m.find((root / "Kov_Work" / "Uchi_Pi.cds").string()) != std::string::npos, m.c_str());
    QVERIFY2(m.find(systemReason(ENOSPC)) != std::string::npos, m.c_str());
    QVERIFY2(m.find(kMsgWorkingFilesUnwrittenSafe) != std::string::npos, m.c_str());
    QVERIFY2(m.find("ﾌｧｲﾙへの変更は保存されていません") == std::string::npos, m.c_str());
    QVERIFY(readAll(saved) == savedBytes);
}

// A fresh start as the program makes it (the start shows the window): the window holds the
// keyboard, so that its shortcuts act from the first key typed at it, with no click first: Ctrl+N
// asks for a new project, Ctrl+O brings the open dialog. A window system need not give a window it
// shows the keyboard (an X server without a window manager does not): the program asks for it.
// (Run this under a bare X server too: QT_QPA_PLATFORM=xcb on Xvfb.)
void TestProgramStart::shortcutsActFromTheFirstKey() {
    QTemporaryDir dir;
    const fs::path root = freshRoot(dir);
    RecordingUserInterface rec;
    rec.defaultAnswer = Answer::No;  // the new project's question keeps the project
    auto program = Program::start(QString::fromStdString(root.string()), true, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    w.setConfirmClose(false);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The keys as the window system sends them: to the window they are typed at.
    QWindow* window = w.windowHandle();
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(rec.questions.size(), std::size_t(1));
    bool opened = false;
    ravelo::testing::onNextModal<QFileDialog>([&opened](QFileDialog* d) {
        opened = true;
        QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
    });
    QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
    QTRY_VERIFY(opened && !QApplication::activeModalWidget());
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestProgramStart t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_program_start.moc"

// The start picture fills the splash window, as painted from the picture made once.
void TestProgramStart::splashShowsItsPictureAtItsSize() {
    TForm_Spl splash;
    QCOMPARE(splash.size(), QSize(342, 179));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    const QImage first = splash.grab().toImage();
    const QImage again = splash.grab().toImage();
    QCOMPARE(first, again);
    if (qEnvironmentVariableIsSet("RAVELO_SPLASH_PNG"))
        first.save(qEnvironmentVariable("RAVELO_SPLASH_PNG"));
    // Not a blank window: the picture has its dark and light parts.
    QVERIFY(first.pixelColor(5, 5) != first.pixelColor(5, 170));
    // The pixels kept from the build are those the drawing code makes now.
    QCOMPARE(first.convertToFormat(QImage::Format_RGB32),
             splashPicture(splash.size()).toImage().convertToFormat(QImage::Format_RGB32));
}
