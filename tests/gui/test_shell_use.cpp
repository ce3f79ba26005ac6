// The main window used by mouse and keys with the real pages: where the keyboard focus is after a
// step change, the page painted before a message box comes over it, an open that fails or is
// abandoned leaving the step shown, the help menu saying what is missing, and the progress gauge of
// a generation and an export at its place on the status bar.
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <QtTest>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/model/project.h"
#include "core/pages/eisei_page.h"
#include "core/tables/data_module.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/pages/child_form.h"
#include "gui/pages/eisei_page.h"
#include "gui/pages/outline_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/data_faults.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "support/test_access.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::testing::chooseFile;
using ravelo::testing::chooseMenuItem;
using ravelo::testing::clickNextTo;
using ravelo::testing::enterSteps12;
using ravelo::testing::ModalAnswerer;
using ravelo::testing::removeMasterCodes;
using ravelo::testing::shownStep;
namespace fs = std::filesystem;

namespace {

// Notes, when a message box is shown, whether a widget of `page` has been painted since arm().
class PaintBeforeBox : public QObject {
  public:
    explicit PaintBeforeBox(QWidget* page) : page_(page) { qApp->installEventFilter(this); }
    ~PaintBeforeBox() override { qApp->removeEventFilter(this); }
    void arm() {
        painted_ = false;
        boxes_.clear();
    }
    // For each box shown since arm(): whether the page had been painted when it came up.
    QList<bool> boxes() const { return boxes_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) return false;
        if (event->type() == QEvent::Paint && (w == page_ || page_->isAncestorOf(w)))
            painted_ = true;
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(w)) boxes_ << painted_;
        return false;
    }

  private:
    QWidget* page_;
    bool painted_ = false;
    QList<bool> boxes_;
};

// Notes the place of every progress bar painted, with the widget it is placed on.
class GaugeWatch : public QObject {
  public:
    GaugeWatch() { qApp->installEventFilter(this); }
    ~GaugeWatch() override { qApp->removeEventFilter(this); }
    QList<QRect> places;
    QList<QWidget*> parents;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            if (auto* bar = qobject_cast<QProgressBar*>(watched)) {
                places << bar->geometry();
                parents << bar->parentWidget();
            }
        return false;
    }
};

// Receives what the desktop is asked to open.
class Opener : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened << url; }
};

// A recorder that notes, with every failure list, what the window showed when it came: the
// project's name in the banner, the page and the messages said before it.
struct SummaryRecorder : RecordingUserInterface {
    struct Seen {
        std::string title;
        std::vector<std::string> lines;
        QString name;                     // the banner's project name
        int page = -1;                    // the main window's page
        std::vector<std::string> before;  // the messages said before it
    };
    TMainForm* w = nullptr;
    std::vector<Seen> lists;
    void showFailures(const std::string& title, const std::vector<std::string>& lines) override {
        RecordingUserInterface::showFailures(title, lines);
        lists.push_back({title, lines, w ? w->Label2->fullText() : QString(),
                         w ? w->currentPageIndex() : -1, messages});
    }
    void clear() {
        lists.clear();
        messages.clear();
        questions.clear();
        failureLists.clear();
    }
};

bool isStepButton(const QWidget* w) {
    return w && w->objectName().startsWith(QStringLiteral("SpeedBtn")) && w->parentWidget() &&
           w->parentWidget()->objectName().startsWith(QStringLiteral("Panel0"));
}

}  // namespace

class TestShellUse : public QObject {
    Q_OBJECT
  private slots:
    void focusGoesToThePageAfterAStepChange();
    void pageIsPaintedBeforeTheBoxThatFollowsASwitch();
    void openThatDoesNotGoThroughLeavesTheStep();
    void failedOpenKeepsWhatTheStepPageHolds();
    void helpMenuSaysWhatIsMissing_data();
    void helpMenuSaysWhatIsMissing();
    void gaugeSitsAtItsPlaceOnTheStatusBar();
    void lookUpFailuresShowOnceAfterTheProjectIsReplaced();
};

// The step buttons take no focus: after a step change the keyboard works on the page shown, so
// Space acts there and does not go back to step ①.
void TestShellUse::focusGoesToThePageAfterAStepChange() {
    QTemporaryDir dir;
    RecordingUserInterface rec;
    rec.defaultAnswer = Answer::No;
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(enterSteps12(w, QStringLiteral("F"), false));

    auto pageShown = [&w]() -> QWidget* {
        const int step = shownStep(w);
        return step ? w.heldPage(step) : w.PageControl1->currentWidget();
    };
    auto focusOnPage = [&] {
        QWidget* f = QApplication::focusWidget();
        QWidget* page = pageShown();
        return f && !isStepButton(f) && (f == page || page->isAncestorOf(f));
    };
    QVERIFY2(focusOnPage(),
             qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                    : QStringLiteral("(none)")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(w.heldPage(3));
    QCOMPARE(w.currentPageIndex(), 2);

    // Each step by its button: the focus lands on that page, never on a step button.
    for (int step : {4, 6, 5, 2, 8, 3, 1}) {
        QTest::mouseClick(w.stepButton(step), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget* f = QApplication::focusWidget();
        QVERIFY2(focusOnPage(), qPrintable(QStringLiteral("step %1: focus on %2")
                                               .arg(step)
                                               .arg(f ? f->objectName() : QStringLiteral("none"))));
    }
}

// A box that comes right after a page switch (a new project, an open) finds the page behind it
// painted already.
void TestShellUse::pageIsPaintedBeforeTheBoxThatFollowsASwitch() {
    QTemporaryDir dir;
    auto program = ravelo::testing::startProgram(dir, nullptr);  // the real message boxes
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    // The new project's question (step ① left made the floor table: work not saved) answered
    // 保存しない, each message OK.
    ModalAnswerer answer(QMessageBox::Discard);
    PaintBeforeBox watch(w.Tab1_Buken);
    auto activate = [&w] {
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    };

    // 新規作成 from step ②: step ① is shown, then asked about.
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    QVERIFY(activate());
    watch.arm();
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    QTRY_COMPARE(answer.texts.size(), 2);  // the question, then "初期化しました｡"
    QCOMPARE(watch.boxes().size(), 2);
    QVERIFY(watch.boxes().front());

    // Saved on step ②, then opened again from there: step ① is shown, then the closing message.
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    const QString file = dir.filePath(QStringLiteral("paint.qvt"));
    chooseFile(file);
    QVERIFY(activate());
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(answer.texts.size(), 3);
    answer.texts.clear();
    chooseFile(file);
    QVERIFY(activate());
    watch.arm();
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(answer.texts, QStringList{QStringLiteral("ファイルを、オープンしました。")});
    QCOMPARE(w.currentPageIndex(), 0);
    QCOMPARE(watch.boxes(), QList<bool>{true});
}

// An open that fails (a damaged file) or is abandoned (the version question answered Abort)
// leaves the step shown as it was: page, its held page and the highlighted button. One that goes
// through shows step ① of the loaded project.
void TestShellUse::openThatDoesNotGoThroughLeavesTheStep() {
    QTemporaryDir dir;
    const fs::path root(dir.path().toStdString());
    RecordingUserInterface rec;
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();

    // A project saved, one of another version, and a damaged file.
    QVERIFY(enterSteps12(w, QStringLiteral("Open"), false));
    const fs::path good = root / "good.qvt";
    chooseFile(QString::fromStdString(good.string()));
    chooseMenuItem(w, QStringLiteral("ファイル(&F)"),
                   QStringLiteral("保存 (名前を付けて) (&A)..."));
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    const fs::path older = root / "older.qvt";
    fs::copy_file(good, older);
    {
        std::fstream f(older, std::ios::in | std::ios::out | std::ios::binary);
        const std::int32_t version = 1116;  // the file starts with its program version
        char bytes[4];
        std::memcpy(bytes, &version, 4);
        f.write(bytes, 4);
    }
    const fs::path damaged = root / "damaged.qvt";
    std::ofstream(damaged, std::ios::binary) << "this is not a project";

    rec.defaultAnswer = Answer::No;  // step ⑥ is not generated
    QVERIFY(clickNextTo(w, 6));
    QPointer<TChildForm> page6 = w.heldPage(6);
    QVERIFY(page6);
    QTRY_VERIFY(!rec.questions.empty());  // generate now? No

    struct Case {
        fs::path file;
        Answer versionAnswer;
        const char* lastWords;  // of the message shown, empty: none shown
    };
    for (const Case& c : {Case{damaged, Answer::Ignore, "現在の物件は変更されていません。"},
                          Case{older, Answer::Abort, ""}}) {
        rec.messages.clear();
        rec.questions.clear();
        rec.answers = {c.versionAnswer};
        chooseFile(QString::fromStdString(c.file.string()));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (*c.lastWords) {
            QCOMPARE(rec.messages.size(), std::size_t(1));
            QVERIFY2(
                QString::fromStdString(rec.messages[0]).endsWith(QString::fromUtf8(c.lastWords)),
                rec.messages[0].c_str());
        } else {
            QVERIFY(rec.messages.empty());
            QCOMPARE(rec.questions.size(), std::size_t(1));  // the version question
        }
        QCOMPARE(w.currentPageIndex(), 2);
        QCOMPARE(w.heldPage(6), page6.data());
        QVERIFY(page6->isVisible());
        QVERIFY(w.stepButton(6)->font().bold());
        QVERIFY(!w.stepButton(1)->font().bold());
    }

    // The good file: step ① of the loaded project; the page of step ⑥ is released.
    rec.answers.clear();
    rec.messages.clear();
    chooseFile(QString::fromStdString(good.string()));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(!rec.messages.empty());
    QVERIFY2(rec.messages.back().starts_with("ファイルを、オープンしました。"),
             rec.messages.back().c_str());
    QCOMPARE(w.currentPageIndex(), 0);
    QVERIFY(!w.heldPage(6));
    QTRY_VERIFY(page6.isNull());
    QVERIFY(w.stepButton(1)->font().bold());
}

// A value typed on step ③ and not yet taken by the project: an open that fails leaves it in its
// field, without a word about it, and the project takes it when the step is left.
void TestShellUse::failedOpenKeepsWhatTheStepPageHolds() {
    QTemporaryDir dir;
    const fs::path root(dir.path().toStdString());
    RecordingUserInterface rec;
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    QVERIFY(enterSteps12(w, QStringLiteral("Kept"), false));
    auto* page = qobject_cast<TEisei*>(w.heldPage(3));
    QVERIFY(page);
    QTabBar* bar = page->PageControl3->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(pages::tabKyusui).center());
    auto* length = page->findChild<TSaNumEdit*>(QStringLiteral("SaNmMai"));
    QVERIFY(length && length->isVisible());
    QTest::mouseClick(length, Qt::LeftButton);
    for (int i = 0; i < 6; ++i) QTest::keyClick(length, Qt::Key_Backspace);
    QTest::keyClicks(length, QStringLiteral("37"));
    QVERIFY(program->project().KyuhaiRec.HikiNaga != 37);

    const fs::path damaged = root / "damaged.qvt";
    std::ofstream(damaged, std::ios::binary) << "this is not a project";
    rec.messages.clear();
    chooseFile(QString::fromStdString(damaged.string()));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(rec.messages.size(), std::size_t(1));  // the open's failure
    QCOMPARE(w.heldPage(3), page);
    QCOMPARE(length->Text(), QStringLiteral("37"));

    QTest::mouseClick(w.stepButton(2), Qt::LeftButton);
    QCOMPARE(program->project().KyuhaiRec.HikiNaga, 37);
}

void TestShellUse::helpMenuSaysWhatIsMissing_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("helpFileThere");
    QTest::addColumn<QString>("scheme");   // that the desktop can open; empty: none
    QTest::addColumn<QString>("message");  // its first line; empty: no message
    QTest::addColumn<QString>("opened");   // the address opened; "help": the help file
    const QString contents = QStringLiteral("目次");
    const QString home = QStringLiteral("ホームページ");
    QTest::newRow("no help file") << contents << false << QStringLiteral("file")
                                  << QStringLiteral("ヘルプファイルが見つかりません。")
                                  << QString();
    QTest::newRow("no viewer") << contents << true << QString()
                               << QStringLiteral(
                                      "ヘルプファイルを表示するアプリケーションが見つかりません。")
                               << QString();
    QTest::newRow("help shown") << contents << true << QStringLiteral("file") << QString()
                                << QStringLiteral("help");
    QTest::newRow("no browser") << home << false << QString()
                                << QStringLiteral(
                                       "ホームページを表示するWebブラウザが見つかりません。")
                                << QString();
    QTest::newRow("home page shown") << home << false << QStringLiteral("https") << QString()
                                     << QStringLiteral("https://ravelo-lt.example.org/support/");
}

void TestShellUse::helpMenuSaysWhatIsMissing() {
    QFETCH(QString, item);
    QFETCH(bool, helpFileThere);
    QFETCH(QString, scheme);
    QFETCH(QString, message);
    QFETCH(QString, opened);
    QTemporaryDir dir;
    RecordingUserInterface rec;
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    const QString help = dir.filePath(QStringLiteral("RaveloLTMe.chm"));
    if (helpFileThere) {
        QFile f(help);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("help");
    }
    MainFormTestAccess::setHelpFile(w, help);
    Opener opener;
    if (!scheme.isEmpty()) QDesktopServices::setUrlHandler(scheme, &opener, "open");
    rec.messages.clear();
    chooseMenuItem(w, QStringLiteral("ヘルプ(&H)"), item);
    if (!scheme.isEmpty()) QDesktopServices::unsetUrlHandler(scheme);

    if (message.isEmpty()) {
        QVERIFY(rec.messages.empty());
    } else {
        QCOMPARE(rec.messages.size(), std::size_t(1));
        const QStringList lines =
            QString::fromStdString(rec.messages[0]).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.front(), message);
        // The second line says where: the help file, or the address to type into a browser.
        QVERIFY2(lines.size() == 2 && (lines[1].contains(QStringLiteral("RaveloLTMe.chm")) ||
                                       lines[1].contains(QStringLiteral("https://"))),
                 rec.messages[0].c_str());
    }
    if (opened == QStringLiteral("help"))
        QCOMPARE(opener.opened, QList<QUrl>{QUrl::fromLocalFile(help)});
    else if (!opened.isEmpty())
        QCOMPARE(opener.opened, QList<QUrl>{QUrl(opened)});
    else
        QVERIFY(opener.opened.isEmpty());
}

// The gauge of a generation and of an export: on the main window's status bar, 5 from its left
// and top, 130 wide and the bar's height less 8 high.
void TestShellUse::gaugeSitsAtItsPlaceOnTheStatusBar() {
    QTemporaryDir dir;
    auto program = ravelo::testing::startProgram(dir, nullptr);  // the real gauge
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    ModalAnswerer answer;  // Yes: step ⑥ generates the mechanical breakdown
    QVERIFY(enterSteps12(w, QStringLiteral("Gauge"), false));
    QStatusBar* bar = w.statusBar();
    const QRect place(5, 5, 130, bar->height() - 8);

    GaugeWatch generation;
    QVERIFY(clickNextTo(w, 6));
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    QTRY_VERIFY(program->project().UchiPiFlag == 3);
    QVERIFY(!generation.places.isEmpty());
    for (int i = 0; i < generation.places.size(); ++i) {
        QCOMPARE(generation.parents[i], static_cast<QWidget*>(bar));
        QCOMPARE(generation.places[i], place);
    }
    QVERIFY(!bar->findChild<QProgressBar*>() || !bar->findChild<QProgressBar*>()->isVisible());

    GaugeWatch exporting;
    answer.texts.clear();
    chooseFile(dir.filePath(QStringLiteral("gauge.xlsx")));
    QTest::mouseClick(page->SpdBtnXLS, Qt::LeftButton);
    QTRY_COMPARE(answer.texts, QStringList{QStringLiteral("XLSファイルへ保存しました。")});
    QVERIFY(!exporting.places.isEmpty());
    for (int i = 0; i < exporting.places.size(); ++i) {
        QCOMPARE(exporting.parents[i], static_cast<QWidget*>(bar));
        QCOMPARE(exporting.places[i], place);
    }
}

// With a mechanical master that lacks codes, a change of use and a new project each show the
// look-up failures of all their steps (the reset, the initialisation's chain) as one list, after
// the operation is done: the new project stands (its name in the banner, step ① shown) and its
// closing message has been said. Never over the project being replaced. An open looks nothing up:
// the file holds what the look-ups give, and it shows no list.
void TestShellUse::lookUpFailuresShowOnceAfterTheProjectIsReplaced() {
    QTemporaryDir dir;
    const fs::path root = ravelo::testing::withDefaultData(dir);
    removeMasterCodes(root);
    SummaryRecorder rec;
    auto program = ravelo::testing::showProgram(root, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    rec.w = &w;
    auto* outline = w.findChild<OutlinePage*>();
    QVERIFY(outline);
    // One list of the operation, under its title, with the failures of both steps.
    auto oneSummary = [&rec](const char* title) {
        QCOMPARE(rec.lists.size(), std::size_t(1));
        const SummaryRecorder::Seen& s = rec.lists.front();
        QCOMPARE(s.title, std::string(title));
        QVERIFY(std::count(s.lines.begin(), s.lines.end(), "材料ﾌｧｲﾙ Code=2161 が見つかりません") ==
                1);
        QVERIFY(std::any_of(s.lines.begin(), s.lines.end(), [](const std::string& l) {
            return l.find("Code=3") != std::string::npos;
        }));
    };

    // A housing project saved under the name "House".
    QVERIFY(enterSteps12(w, QStringLiteral("House"), false));
    const QString file = dir.filePath(QStringLiteral("house.qvt"));
    chooseFile(file);
    chooseMenuItem(w, QStringLiteral("ファイル(&F)"),
                   QStringLiteral("保存 (名前を付けて) (&A)..."));
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));

    // The use changed on step ①: the office project replaces "House".
    QTest::mouseClick(w.stepButton(1), Qt::LeftButton);
    rec.clear();
    rec.answers = {Answer::Yes};
    outline->CmB_yoto->setFocus();
    QTest::keyClick(outline->CmB_yoto, Qt::Key_Down);
    QCOMPARE(program->project().outline.CmB_yoto, UseJimusho);
    oneSummary("用途変更");
    if (QTest::currentTestFailed()) return;
    QCOMPARE(rec.lists.front().name, QString());
    QVERIFY(rec.messages.empty());

    // A new project asked for on step ③ of the office project "Office".
    QVERIFY(enterSteps12(w, QStringLiteral("Office"), false));
    rec.clear();
    rec.answers = {Answer::Yes};
    chooseMenuItem(w, QStringLiteral("ファイル(&F)"), QStringLiteral("新規作成  (&N)"));
    oneSummary("新規作成");
    if (QTest::currentTestFailed()) return;
    QCOMPARE(rec.lists.front().name, QString());
    QCOMPARE(rec.lists.front().page, 0);
    QCOMPARE(rec.lists.front().before, std::vector<std::string>{"初期化しました｡"});

    // "House" opened over "Other".
    QVERIFY(enterSteps12(w, QStringLiteral("Other"), false));
    rec.clear();
    chooseFile(file);
    chooseMenuItem(w, QStringLiteral("ファイル(&F)"), QStringLiteral("開く   (既存ﾌｧｲﾙ) (&O)..."));
    QTRY_VERIFY(!rec.messages.empty());
    QCOMPARE(w.Label2->fullText(), QStringLiteral("House"));
    QCOMPARE(rec.messages.size(), std::size_t(1));
    QVERIFY(rec.messages.front().rfind("ファイルを、オープンしました。", 0) == 0);
    QVERIFY(rec.lists.empty());
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestShellUse t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_shell_use.moc"
