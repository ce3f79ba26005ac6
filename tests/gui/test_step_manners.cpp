// The step pages as a user meets them between actions: step ⑥ at rest once shown, the keyboard
// focus after the next button, clicks on what is already shown that scroll nothing, a new project
// or an open from step ② that does nothing on the project being replaced, and the wait cursor
// during the actions that take a while.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <filesystem>

#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/pages/materials_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_support.h"
#include "support/steps_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::testing::chooseFile;
using ravelo::testing::clickNextTo;
using ravelo::testing::clickTab;
using ravelo::testing::enterSteps12;
using ravelo::testing::shownStep;
namespace fs = std::filesystem;

namespace {

bool waitCursorShown() {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

// The recorder, noting in order what the program said and asked (M message, Q question, F failure
// list, P progress), each with "*" when the wait cursor was shown at that moment.
class NotingUi : public RecordingUserInterface {
  public:
    QStringList said;

    void showMessage(const std::string& text) override {
        note(QStringLiteral("M"));
        RecordingUserInterface::showMessage(text);
    }
    Answer ask(const std::string& text, Buttons b, Icon i) override {
        note(QStringLiteral("Q"));
        return RecordingUserInterface::ask(text, b, i);
    }
    void showFailures(const std::string& title, const std::vector<std::string>& lines) override {
        note(QStringLiteral("F"));
        RecordingUserInterface::showFailures(title, lines);
    }
    void progress(int percent) override {
        note(QStringLiteral("P"));
        RecordingUserInterface::progress(percent);
    }

  private:
    void note(const QString& what) { said << what + (waitCursorShown() ? "*" : ""); }
};

// Counts the paints of the widgets of one window, and the calls posted to one object (the work a
// page schedules for after an event).
class RestWatch : public QObject {
  public:
    RestWatch(QWidget* window, QObject* poster) : window_(window), poster_(poster) {
        qApp->installEventFilter(this);
    }
    ~RestWatch() override { qApp->removeEventFilter(this); }
    int paints = 0;
    int posted = 0;
    QStringList painted;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MetaCall && watched == poster_) ++posted;
        if (event->type() == QEvent::Paint) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && (w == window_ || window_->isAncestorOf(w))) {
                ++paints;
                if (painted.size() < 5)
                    painted << w->metaObject()->className() + QStringLiteral(":") + w->objectName();
            }
        }
        return false;
    }

  private:
    QWidget* window_;
    QObject* poster_;
};

// What could still wake `window` once the event loop has nothing left to do: the timers running on
// it or on any object in it, and the single-shot timers pending anywhere (Qt keeps those on its
// event dispatcher), each as "<class>:<name> every <n> ms".
QStringList runningTimers(QWidget& window) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QList<QObject*> objects = window.findChildren<QObject*>();
    objects << &window << dispatcher->children();
    QStringList out;
    for (QObject* o : objects)
        for (const QAbstractEventDispatcher::TimerInfo& t : dispatcher->registeredTimers(o))
            out << QStringLiteral("%1:%2 every %3 ms")
                       .arg(QString::fromLatin1(o->metaObject()->className()), o->objectName())
                       .arg(t.interval);
    return out;
}

// One turn of the event loop, with what it has to do: true when it painted nothing in `window`
// and posted no call to `poster`.
bool quietTurn(QWidget& window, QObject* poster) {
    RestWatch turn(&window, poster);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    return turn.paints == 0 && turn.posted == 0;
}

}  // namespace

class TestStepManners : public QObject {
    Q_OBJECT
  private slots:
    void stepSixRestsOnceShown_data();
    void stepSixRestsOnceShown();
    void focusAfterNextIsOnThePagesFirstControl();
    void clickOnWhatIsShownScrollsNothing();
    void replacingTheProjectDoesNoWorkOnTheOldOne_data();
    void replacingTheProjectDoesNoWorkOnTheOldOne();
    void longActionsShowTheWaitCursor();
    void aBoxInTheMiddleOfAnActionHasTheOrdinaryCursor();
};

void TestStepManners::stepSixRestsOnceShown_data() {
    QTest::addColumn<bool>("office");
    QTest::addColumn<int>("tab");
    for (bool office : {false, true})
        for (int tab : {int(TUchi::pgMechanical), int(TUchi::pgElectrical), int(TUchi::pgOutline)})
            QTest::addRow("%s, tab %d", office ? "office" : "housing", tab) << office << tab;
}

// Once step ⑥ is shown and its question answered, the page does nothing while the user does
// nothing: no paint, no work scheduled, on any of its tabs.
void TestStepManners::stepSixRestsOnceShown() {
    QFETCH(bool, office);
    QFETCH(int, tab);
    QTemporaryDir dir;
    NotingUi rec;
    rec.defaultAnswer = Answer::No;  // nothing generated
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    QVERIFY(enterSteps12(w, QStringLiteral("Rest"), office));
    QVERIFY(clickNextTo(w, 6));
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    QTRY_VERIFY(page->question().PaintFlg == 2);
    QTRY_VERIFY(!rec.questions.empty());
    if (page->PageControl2->currentIndex() != tab) clickTab(page->PageControl2, tab);
    QCOMPARE(page->PageControl2->currentIndex(), tab);
    // The tab's own show work and paints are over: a turn of the event loop paints and posts
    // nothing more.
    QTRY_VERIFY(quietTurn(w, page));

    // And nothing is left that could start work later: no timer runs in the window, and no
    // single-shot is pending; so the page stays as it is until the user does something.
    const QStringList timers = runningTimers(w);
    QVERIFY2(timers.isEmpty(),
             qPrintable(QStringLiteral("running at rest: ") + timers.join(QStringLiteral(", "))));
    RestWatch watch(&w, page);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QVERIFY2(watch.paints == 0, qPrintable(QStringLiteral("%1 paints at rest: %2")
                                               .arg(watch.paints)
                                               .arg(watch.painted.join(QStringLiteral(", ")))));
    QCOMPARE(watch.posted, 0);
}

// After the next button has brought step ④ or ⑤, the keyboard is on the page's tab strip; on step
// ⑥ it is in the breakdown grid of the tab shown, where the user works on the page: Space and Enter
// there never go back a step.
void TestStepManners::focusAfterNextIsOnThePagesFirstControl() {
    QTemporaryDir dir;
    NotingUi rec;
    rec.defaultAnswer = Answer::No;
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(enterSteps12(w, QStringLiteral("Focus"), false));
    const char* const strips[] = {"PageControl4", "PageControl5", "PageControl2"};
    for (int step : {4, 5, 6}) {
        QVERIFY(clickNextTo(w, step));
        QTRY_VERIFY(step < 6 || !rec.questions.empty());
        auto* tabs =
            w.heldPage(step)->findChild<QTabWidget*>(QString::fromLatin1(strips[step - 4]));
        QVERIFY(tabs);
        QWidget* f = QApplication::focusWidget();
        QWidget* want = tabs->tabBar();
        if (step == 6) want = qobject_cast<TUchi*>(w.heldPage(6))->HVMutiDBGrid4;
        QVERIFY2(f == want, qPrintable(QStringLiteral("step %1: the focus is on %2")
                                           .arg(step)
                                           .arg(f ? f->objectName() : QStringLiteral("nothing"))));
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Space}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(shownStep(w), step);
        }
    }
}
namespace {

// Where each tab of a strip is now.
QList<int> tabPlaces(const QTabBar* bar) {
    QList<int> at;
    for (int i = 0; i < bar->count(); ++i) at << bar->tabRect(i).left();
    return at;
}

// The tabs of a strip that are shown whole: visible, inside the strip and clear of its scroll
// buttons.
QList<int> wholeTabs(QTabBar* bar) {
    QRect free = bar->rect();
    for (auto* b : bar->findChildren<QToolButton*>())
        if (b->isVisible()) free.setRight(std::min(free.right(), b->geometry().left() - 1));
    QList<int> whole;
    for (int i = 0; i < bar->count(); ++i)
        if (bar->isTabVisible(i) && bar->tabRect(i).width() > 0 && free.contains(bar->tabRect(i)))
            whole << i;
    return whole;
}

}  // namespace

// A click on a tab that is shown whole selects it and leaves the strip where it is; a click on a
// cell of step ⑥'s outlines leaves the section headings of column 0 in view.
void TestStepManners::clickOnWhatIsShownScrollsNothing() {
    QTemporaryDir dir;
    NotingUi rec;
    rec.defaultAnswer = Answer::No;
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    QVERIFY(enterSteps12(w, QStringLiteral("Scroll"), false));
    QVERIFY(clickNextTo(w, 5));

    // Step ⑤: its strip shows every tab whole (a scrolled strip: test_tab_strip.cpp).
    QTabWidget* strip = w.heldPage(5)->findChild<QTabWidget*>(QStringLiteral("PageControl5"));
    QVERIFY(strip);
    QTabBar* bar = strip->tabBar();
    const QList<int> whole = wholeTabs(bar);
    QVERIFY(whole.size() >= 3);
    for (int i = 0; i < bar->count(); ++i)
        QVERIFY(!bar->isTabVisible(i) || bar->tabRect(i).width() == 0 || whole.contains(i));
    for (int tab : whole) {
        const QList<int> before = tabPlaces(bar);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QCOMPARE(strip->currentIndex(), tab);
        QCOMPARE(tabPlaces(bar), before);
        QCOMPARE(wholeTabs(bar), whole);
    }

    // Step ⑥'s outline tab: a click in each column of each outline.
    QVERIFY(clickNextTo(w, 6));
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    QTRY_VERIFY(!rec.questions.empty());
    clickTab(page->PageControl2, TUchi::pgOutline);
    for (int inner = 0; inner < 3; ++inner) {
        clickTab(page->PageControl10, inner);
        TMutiMOStringGrid* g = page->shownOutlineGrid();
        QVERIFY(g && g->isVisible());
        QVERIFY(g->rowCount() >= 2);
        for (int col : {2, 1, 0, 2}) {
            const QRect cell = g->cellRect(col, 1);
            QVERIFY2(!cell.isEmpty(),
                     qPrintable(
                         QStringLiteral("outline %1: column %2 not in view").arg(inner).arg(col)));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                              QPoint(cell.left() + 20, cell.center().y()));
            QCOMPARE(g->col(), col);
            QVERIFY2(!g->cellRect(0, 1).isEmpty(),
                     qPrintable(QStringLiteral("outline %1: a click in column %2 hid column 0")
                                    .arg(inner)
                                    .arg(col)));
            QCOMPARE(g->cellRect(col, 1), cell);
        }
    }
}

void TestStepManners::replacingTheProjectDoesNoWorkOnTheOldOne_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");        // to the new project's question
    QTest::addColumn<QStringList>("said");  // questions and failure lists, in order
    const QString open = QStringLiteral("open");
    const QString make = QStringLiteral("new");
    // The failure list of the automatic setting comes only from the project that stays or
    // comes: the new one's initialisation, or step ② left for a project kept. An open looks
    // nothing up (its file holds what the look-ups give): it lists nothing.
    QTest::newRow("open") << open << 0 << QStringList{};
    QTest::newRow("new project") << make << int(Answer::Yes) << QStringList{"Q", "F"};
    QTest::newRow("new project refused") << make << int(Answer::No) << QStringList{"Q", "F"};
}

// On step ② (not left yet, so its exit would run the automatic setting) a project is opened or
// a new one made while the material master cannot be read: every automatic setting then lists
// its failed look-ups.
void TestStepManners::replacingTheProjectDoesNoWorkOnTheOldOne() {
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(QStringList, said);
    QTemporaryDir dir;
    NotingUi rec;
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    // Saved on step ②: nothing is left unsaved to be asked about.
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QCOMPARE(w.currentPageIndex(), 1);
    const QString file = dir.filePath(QStringLiteral("kept.qvt"));
    chooseFile(file);
    ravelo::testing::chooseMenuItem(w, QStringLiteral("ファイル(&F)"),
                                    QStringLiteral("保存 (名前を付けて) (&A)..."));
    QCOMPARE(rec.messages.back(), std::string("作業データを保存しました。"));
    {
        // The master's file holds no material any more.
        TDM1& dm = program->dataModule();
        dm.OpenZaiM();
        dm.DSetZaiM.emptyTable();
        dm.DSetZaiM.mergeChangeLog();
        dm.DSetZaiM.saveToFile(dm.DSetZaiM.fileName());
        dm.CloseZaiM();
    }

    rec.said.clear();
    rec.answers = {static_cast<Answer>(answer)};
    if (command == QStringLiteral("open")) {
        chooseFile(file);
        ravelo::testing::chooseMenuItem(w, QStringLiteral("ファイル(&F)"),
                                        QStringLiteral("開く   (既存ﾌｧｲﾙ) (&O)..."));
    } else {
        ravelo::testing::chooseMenuItem(w, QStringLiteral("ファイル(&F)"),
                                        QStringLiteral("新規作成  (&N)"));
    }
    QStringList asked;  // the questions and failure lists, in order
    for (QString s : rec.said)
        if (s.remove(QChar('*')) != QStringLiteral("M")) asked << s;
    QCOMPARE(asked, said);
    QCOMPARE(w.currentPageIndex(), 0);
}

// While an action that takes a while runs, the wait cursor is shown; it is gone once the action
// has ended. The recorder notes the cursor whenever the action reports progress or says
// something.
void TestStepManners::longActionsShowTheWaitCursor() {
    QTemporaryDir dir;
    NotingUi rec;  // Yes: step ⑥ generates its breakdown when it is shown
    auto program = ravelo::testing::startProgram(dir, &rec);
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    QVERIFY(enterSteps12(w, QStringLiteral("Wait"), false));
    auto allWaited = [&rec](const QString& kind) {
        const QStringList of = rec.said.filter(kind);
        return !of.isEmpty() && of.filter(QStringLiteral("*")).size() == of.size();
    };

    // The generation that step ⑥ offers when it is shown, and the breakdown's export.
    rec.said.clear();
    QVERIFY(clickNextTo(w, 6));
    QTRY_VERIFY(program->project().UchiPiFlag == 3);
    QVERIFY2(allWaited(QStringLiteral("P")), qPrintable(rec.said.join(QChar(' '))));
    QVERIFY(!QGuiApplication::overrideCursor());
    auto* page = qobject_cast<TUchi*>(w.heldPage(6));
    QVERIFY(page);
    rec.said.clear();
    chooseFile(dir.filePath(QStringLiteral("wait.xlsx")));
    QTest::mouseClick(page->SpdBtnXLS, Qt::LeftButton);
    QVERIFY2(allWaited(QStringLiteral("P")), qPrintable(rec.said.join(QChar(' '))));
    QVERIFY(!QGuiApplication::overrideCursor());

    // A save and an open: their closing message comes while they still run.
    const QString file = dir.filePath(QStringLiteral("wait.qvt"));
    for (const char* item : {"保存 (名前を付けて) (&A)...", "開く   (既存ﾌｧｲﾙ) (&O)..."}) {
        rec.said.clear();
        chooseFile(file);
        ravelo::testing::chooseMenuItem(w, QStringLiteral("ファイル(&F)"), QString::fromUtf8(item));
        QVERIFY2(allWaited(QStringLiteral("M")), qPrintable(rec.said.join(QChar(' '))));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // A picture import that finds no picture in the file it read.
    QTest::mouseClick(w.stepButton(8), Qt::LeftButton);
    auto* materials = w.findChild<MaterialsPage*>();
    QVERIFY(materials);
    clickTab(materials->PageControl9, 4);
    const QString notAPicture = dir.filePath(QStringLiteral("picture.bmp"));
    {
        QFile f(notAPicture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    rec.said.clear();
    chooseFile(notAPicture);
    QTest::mouseClick(materials->BitBtn2, Qt::LeftButton);
    QCOMPARE(rec.said.size(), 1);
    QVERIFY2(allWaited(QStringLiteral("M")), qPrintable(rec.said.join(QChar(' '))));
    QVERIFY(!QGuiApplication::overrideCursor());
}

// The message box that ends a save comes while the save still runs: it shows the ordinary
// cursor, and the wait cursor is gone once the save is over.
void TestStepManners::aBoxInTheMiddleOfAnActionHasTheOrdinaryCursor() {
    QTemporaryDir dir;
    auto program = ravelo::testing::startProgram(dir, nullptr);  // the real message boxes
    QVERIFY(program);
    TMainForm& w = program->mainForm();
    QString boxText;
    bool waitOverBox = true;
    ravelo::testing::onNextModal<QMessageBox>([&](QMessageBox* box) {
        boxText = box->text();
        waitOverBox = QGuiApplication::overrideCursor() != nullptr;
        box->accept();
    });
    chooseFile(dir.filePath(QStringLiteral("box.qvt")));
    ravelo::testing::chooseMenuItem(w, QStringLiteral("ファイル(&F)"),
                                    QStringLiteral("保存 (名前を付けて) (&A)..."));
    QTRY_COMPARE(boxText, QStringLiteral("作業データを保存しました。"));
    QVERIFY(!waitOverBox);
    QVERIFY(!QGuiApplication::overrideCursor());
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestStepManners t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_step_manners.moc"
