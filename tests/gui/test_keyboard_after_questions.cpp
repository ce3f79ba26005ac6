// The keyboard after the program's questions, through the real main window and its real message
// boxes, answered with the mouse: once a question (and the message that may follow it) has gone,
// the main window is the active window again and its keys work at once (Ctrl+O brings the open
// dialog), with no click first. A window manager would usually see to it; the program does not
// count on one (run this under a bare X server too: QT_QPA_PLATFORM=xcb on Xvfb).
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "core/model/project.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/pages/outline_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "support/program_support.h"
#include "support/steps_support.h"

using namespace ravelo;
using namespace ravelo::gui;
using ravelo::testing::onNextModal;

namespace {

// Answers each message box as a user does: once it has come up and holds the keyboard, by a click
// on はい (or いいえ, as told; on 保存しない where it asks about work not saved, so that what was
// asked for goes on; on OK where it asks nothing), noting its text.
class BoxAnswerer : public QObject {
  public:
    QStringList texts;
    QMessageBox::StandardButton button = QMessageBox::Yes;  // where a box asks Yes or No
    BoxAnswerer() {
        connect(&timer_, &QTimer::timeout, this, [this] { answer(); });
        timer_.start(10);
    }

  private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == last_.data() || QApplication::activeWindow() != box) return;
        last_ = box;
        texts << box->text();
        QAbstractButton* b = box->button(button);
        if (!b) b = box->button(QMessageBox::Discard);
        if (!b) b = box->button(QMessageBox::Ok);
        if (b) QTest::mouseClick(b, Qt::LeftButton);
    }
    QTimer timer_;
    QPointer<QMessageBox> last_;
};

// Whether Ctrl+O, typed where the keyboard is, brings up the open dialog (which is then closed).
bool ctrlOOpensTheDialog() {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) return false;
    bool opened = false;
    onNextModal<QFileDialog>([&opened](QFileDialog* d) {
        opened = true;
        QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
    });
    QTest::keyClick(target, Qt::Key_O, Qt::ControlModifier);
    (void)QTest::qWaitFor([&opened] { return opened && !QApplication::activeModalWidget(); }, 3000);
    return opened;
}

}  // namespace

class TestKeyboardAfterQuestions : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void afterANewProjectsQuestionAndItsMessage();
    void afterStepSixAsksToGenerate();
    void afterTheQuestionOfAChangeOfUse();
    void arrowKeysMoveStepSixsGridAfterItsQuestion_data();
    void arrowKeysMoveStepSixsGridAfterItsQuestion();

  private:
    QTemporaryDir* dir_ = nullptr;
    std::unique_ptr<Program> program_;
    BoxAnswerer* answerer_ = nullptr;
    TMainForm& w() { return program_->mainForm(); }
    // The main window holds the keyboard again once the boxes have gone, and keeps it: a window
    // system that saw the box's window go (an X server without a window manager) takes the
    // keyboard from the program a moment later unless the program gives it to the window.
    bool keyboardBack() {
        auto held = [this] {
            return !QApplication::activeModalWidget() && QApplication::activeWindow() == &w() &&
                   QApplication::focusWidget() && w().isAncestorOf(QApplication::focusWidget());
        };
        if (!QTest::qWaitFor(held)) return false;
        for (int i = 0; i < 10; ++i) {
            QTest::qWait(100);
            if (!held()) return false;
        }
        return true;
    }
};

void TestKeyboardAfterQuestions::init() {
    dir_ = new QTemporaryDir;
    // The program's own message boxes: no recorder.
    program_ = ravelo::testing::startProgram(*dir_, nullptr, QSize(798, 578));
    QVERIFY(program_);
    w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    answerer_ = new BoxAnswerer;
}

void TestKeyboardAfterQuestions::cleanup() {
    delete answerer_;
    answerer_ = nullptr;
    program_.reset();
    delete dir_;
    dir_ = nullptr;
}

// 新規作成 (Ctrl+N): its question answered はい, then its message 「初期化しました｡」 answered OK.
void TestKeyboardAfterQuestions::afterANewProjectsQuestionAndItsMessage() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    QTRY_COMPARE(answerer_->texts.size(), 2);
    QVERIFY(answerer_->texts[0].startsWith(QStringLiteral("現在のシステムは、")));
    QCOMPARE(answerer_->texts[1], QStringLiteral("初期化しました｡"));
    QVERIFY(keyboardBack());
    QVERIFY(ctrlOOpensTheDialog());
}

// Step ⑥ shown with its breakdown out of date asks 「今すぐ、生成しますか？」: はい generates it.
void TestKeyboardAfterQuestions::afterStepSixAsksToGenerate() {
    QVERIFY(ravelo::testing::enterSteps12(w(), QStringLiteral("Keys"), false));
    QVERIFY(ravelo::testing::clickNextTo(w(), 6));
    QTRY_VERIFY(program_->project().UchiPiFlag == 3);
    bool asked = false;
    for (const QString& t : answerer_->texts)
        asked = asked || t.endsWith(QStringLiteral("今すぐ、生成しますか？"));
    QVERIFY(asked);
    QVERIFY(keyboardBack());
    QVERIFY(ctrlOOpensTheDialog());
}

// The building use changed on step ①: its question answered はい.
void TestKeyboardAfterQuestions::afterTheQuestionOfAChangeOfUse() {
    auto* outline = w().findChild<OutlinePage*>();
    QVERIFY(outline);
    outline->CmB_yoto->setFocus();
    QTest::keyClick(outline->CmB_yoto, Qt::Key_Down);  // "事務所ﾋﾞﾙ", confirmed
    QTRY_VERIFY(!answerer_->texts.isEmpty());
    QCOMPARE(program_->project().outline.CmB_yoto, int(UseJimusho));
    QVERIFY(keyboardBack());
    QVERIFY(ctrlOOpensTheDialog());
}

void TestKeyboardAfterQuestions::arrowKeysMoveStepSixsGridAfterItsQuestion_data() {
    QTest::addColumn<bool>("generate");
    QTest::newRow("はい, the mechanical breakdown") << true;
    QTest::newRow("いいえ, the electrical breakdown of an earlier visit") << false;
}

// Step ⑥ asks to generate its breakdown as it is shown; whatever the answer, the keyboard is back
// where the user works on the page, in the breakdown's grid: the arrow keys, typed at the window,
// move its current row with no click first.
void TestKeyboardAfterQuestions::arrowKeysMoveStepSixsGridAfterItsQuestion() {
    QFETCH(bool, generate);
    Project& p = program_->project();
    QVERIFY(ravelo::testing::enterSteps12(w(), QStringLiteral("Keys"), false));
    if (!generate) {
        // Both breakdowns generated on a first visit, then the electrical one out of date: a
        // load's 電気容量 changed on step ⑤.
        QVERIFY(ravelo::testing::clickNextTo(w(), 6));
        QTRY_COMPARE(p.UchiPiFlag, 3);
        QVERIFY(keyboardBack());
        auto* page = qobject_cast<TUchi*>(w().heldPage(6));
        ravelo::testing::clickTab(page->PageControl2, TUchi::pgElectrical);
        QTRY_COMPARE(p.UchiDenFlag, 3);
        QVERIFY(keyboardBack());
        QTest::mouseClick(page->SpeedBtn6B, Qt::LeftButton);
        auto* power = w().findChild<TMutiMOStringGrid*>(QStringLiteral("MutiMOGrid54"));
        QVERIFY(power);
        QList<QTabWidget*> tabs;
        for (QWidget* at = power->parentWidget(); at; at = at->parentWidget())
            if (auto* t = qobject_cast<QTabWidget*>(at)) tabs.prepend(t);
        for (QTabWidget* t : tabs) ravelo::testing::clickTabHolding(t, power);
        QVERIFY(power->isVisible());
        // A click on the cell, where the window system sends it, then a key that picks another
        // entry.
        QWindow* window = w().windowHandle();
        // (Row 2: the pump rows take their pump's power alone.)
        const QPoint cell = power->viewport()->mapToGlobal(power->cellRect(1, 2).center());
        QTest::mouseClick(window, Qt::LeftButton, {}, window->mapFromGlobal(cell));
        const std::string before = power->cell(1, 2);
        QTest::keyClick(window, before == "5.5" ? Qt::Key_7 : Qt::Key_5);
        QVERIFY(power->cell(1, 2) != before);
        answerer_->button = QMessageBox::No;
    }
    answerer_->texts.clear();
    QVERIFY(ravelo::testing::clickNextTo(w(), 6));
    QTRY_COMPARE(answerer_->texts.size(), 1);
    QVERIFY(answerer_->texts[0].endsWith(QStringLiteral("今すぐ、生成しますか？")));
    QCOMPARE(generate ? p.UchiPiFlag : p.UchiDenFlag, 3);  // the question of the tab shown
    QVERIFY(keyboardBack());
    auto* page = qobject_cast<TUchi*>(w().heldPage(6));
    QVERIFY(page);
    THVMutiDBGrid* grid = generate ? page->HVMutiDBGrid4 : page->HVMutiDBGrid20;
    QVERIFY(grid->isVisible());
    QVERIFY(grid->model()->rowCount() > 3);
    const int row = grid->currentIndex().row();
    QVERIFY(row >= 0);
    QTest::keyClick(w().windowHandle(), Qt::Key_Down);
    QCOMPARE(grid->currentIndex().row(), row + 1);
    QTest::keyClick(w().windowHandle(), Qt::Key_Up);
    QCOMPARE(grid->currentIndex().row(), row);
}

int main(int argc, char** argv) {
    RaveloApplication app(argc, argv);
    TestKeyboardAfterQuestions t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_keyboard_after_questions.moc"
