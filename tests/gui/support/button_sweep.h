#pragma once
// Every button of a page clicked with the mouse, the way a user tries them all: on each tab of the
// page (tabs inside tabs too) every visible, enabled button is clicked once (a check box twice, so
// that it is back as it was), and every modal window that comes up is answered: a message box by
// its Cancel, No, Close or OK button, a file, print or printer dialog (anything that would reach
// beyond the program) by its cancel, a preview window by a sweep of its own buttons (its closing
// button last). A click that takes the user to another step or tab is followed by the step button
// and the tab clicks that bring the page back. Nothing is called behind the user's back.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/model/project.h"
#include "gui/output/breakdown_preview.h"
#include "gui/output/print_job.h"
#include "gui/pages/child_form.h"
#include "gui/pages/picker_dialog.h"
#include "gui/shell/application.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "program_support.h"
#include "steps_support.h"
#include "temporary_folder.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::testing {

// What a sweep met, in order: the buttons clicked (by key), the modal windows answered (by class
// and title) and the message boxes' texts.
struct SweepLog {
    QStringList clicked;
    QStringList windows;
    QStringList messages;
};

// A name for `w` under `root` that a page made again gives the same widget: the object names from
// `root` down, a widget without one named by its class and its place among its siblings of that
// class.
inline QString widgetKey(const QWidget* root, const QWidget* w) {
    QStringList parts;
    for (const QObject* o = w; o && o != root; o = o->parent()) {
        QString part = o->objectName();
        if (part.isEmpty()) {
            int index = 0;
            if (const QObject* parent = o->parent())
                for (const QObject* sibling : parent->children()) {
                    if (sibling == o) break;
                    if (sibling->metaObject() == o->metaObject() && sibling->objectName().isEmpty())
                        ++index;
                }
            part = QStringLiteral("%1#%2")
                       .arg(QString::fromLatin1(o->metaObject()->className()))
                       .arg(index);
        }
        parts.prepend(part);
    }
    return parts.join(QLatin1Char('/'));
}

// The widget of type T named `key` under `root`, or null.
template <class T>
T* widgetAt(QWidget* root, const QString& key) {
    if (!root) return nullptr;
    for (T* w : root->findChildren<T*>())
        if (widgetKey(root, w) == key) return w;
    return nullptr;
}

inline bool clickable(const QAbstractButton* b) {
    return b->isVisible() && b->isEnabled();
}

// A click where the user clicks the button: a check box or radio button on its indicator.
inline void userClick(QAbstractButton* b) {
    if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    else
        QTest::mouseClick(b, Qt::LeftButton);
}

// The buttons of `root` that leave it (a closing button, a step page's back and next buttons, the
// next and back buttons of steps ① and ②) come after the others.
inline bool leavesWindow(const QAbstractButton* b) {
    static const QRegularExpression leaving(
        QStringLiteral("^(SpeedBtn\\d[BN]|BitBtnClose|BitBtnOK|BitBtnCancel)$"));
    return leaving.match(b->objectName()).hasMatch();
}

// The visible, enabled buttons of `root` whose keys are not in `done`, those that leave it last.
inline std::vector<QAbstractButton*> buttonsToClick(QWidget* root, const std::set<QString>& done) {
    std::vector<QAbstractButton*> first, last;
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        if (!clickable(b) || done.count(widgetKey(root, b))) continue;
        (leavesWindow(b) ? last : first).push_back(b);
    }
    first.insert(first.end(), last.begin(), last.end());
    return first;
}

// The visible transfer edits of `root` (a click on one picks the item it transfers) whose keys are
// not in `done`.
inline std::vector<QWidget*> transferEdits(QWidget* root, const std::set<QString>& done) {
    static const QRegularExpression transfer(
        QStringLiteral("^Edit(K\\d|H1|F\\d|FB\\d|A\\d|S\\d|SK\\d)$"));
    std::vector<QWidget*> edits;
    for (QLineEdit* e : root->findChildren<QLineEdit*>())
        if (e->isVisible() && e->isEnabled() && transfer.match(e->objectName()).hasMatch() &&
            !done.count(widgetKey(root, e)))
            edits.push_back(e);
    return edits;
}

void sweepWindow(QDialog* window, SweepLog& log);

// Answers the modal windows and popup menus that come up while it lives, every 10 ms; `over` is
// the window being swept (left to the sweep). The pickers that come up are answered in turn by a
// sweep of their buttons (OK last) and by Cancel. Its timer does not fire again while it answers,
// so a preview swept meanwhile has a closer of its own.
class ModalCloser : public QObject {
  public:
    ModalCloser(SweepLog& log, QWidget* over) : log_(log), over_(over) {
        connect(&timer_, &QTimer::timeout, this, [this] { answer(); });
        timer_.start(10);
    }

  private:
    void answer() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == over_ || !w->isVisible()) return;
        const QString title =
            QStringLiteral("%1 \"%2\"")
                .arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle());
        if (w != last_) log_.windows << title;
        last_ = w;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            log_.messages << box->text();
            for (QMessageBox::StandardButton s :
                 {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Close, QMessageBox::Ok,
                  QMessageBox::Abort, QMessageBox::Ignore})
                if (QAbstractButton* b = box->button(s)) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            if (!box->buttons().isEmpty()) {
                QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
                return;
            }
        }
        if (auto* preview = qobject_cast<gui::TForm_PR1*>(w)) {
            sweepWindow(preview, log_);
            if (preview->isVisible()) QTest::mouseClick(preview->BitBtnClose, Qt::LeftButton);
            return;
        }
        if (auto* picker = qobject_cast<gui::PickerDialog*>(w)) {
            // Every other picker swept (its OK last), the others cancelled.
            if (pickers_++ % 2 == 0) sweepWindow(picker, log_);
            if (picker->isVisible()) QTest::mouseClick(picker->BitBtnCancel, Qt::LeftButton);
            return;
        }
        // A file dialog, the print and printer dialogs and any other: cancelled.
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else
            w->close();
    }

    SweepLog& log_;
    QPointer<QWidget> over_;
    QPointer<QWidget> last_;
    int pickers_ = 0;
    QTimer timer_;
};

// Every button of a modal window clicked once, those that close it last; the windows that come up
// over it answered. Ends when the window has closed.
inline void sweepWindow(QDialog* window, SweepLog& log) {
    ModalCloser closer(log, window);
    std::set<QString> done;
    QPointer<QDialog> alive(window);
    const QString name = QString::fromLatin1(window->metaObject()->className());
    for (int guard = 0; guard < 500 && alive && alive->isVisible(); ++guard) {
        const std::vector<QAbstractButton*> todo = buttonsToClick(alive, done);
        if (todo.empty()) break;
        const QString key = widgetKey(alive, todo.front());
        done.insert(key);
        log.clicked << name + QLatin1Char(':') + key;
        userClick(todo.front());
    }
}

// A step of the main window swept: 1 and 2 the pages of steps ① and ②, 3 to 6 the step pages, 8
// the materials page. The step is shown by its step button whenever a click has left it.
class StepSweep {
  public:
    // What is clicked on each tab: every button, or every transfer edit (twice: its picker is
    // swept, then cancelled).
    enum class Targets { Buttons, TransferEdits };

    StepSweep(gui::TMainForm& w, int step, SweepLog& log, Targets targets = Targets::Buttons)
        : w_(w), step_(step), log_(log), targets_(targets) {}

    // The page of the step, or null while another is shown.
    QWidget* page() const {
        QWidget* p = nullptr;
        switch (step_) {
            case 1:
                p = w_.Tab1_Buken;
                break;
            case 2:
                p = w_.Tab2_Menseki;
                break;
            case 8:
                p = w_.Tab8_Zairyo;
                break;
            default:
                p = w_.heldPage(step_);
        }
        return p && p->isVisible() ? p : nullptr;
    }

    // Every tab visited and every button on it clicked. False (the reason said by a failed check)
    // when the page or a tab can no longer be brought back.
    bool run() {
        ModalCloser closer(log_, nullptr);
        if (!showAgain()) return false;
        return visit();
    }

  private:
    // The step and the tabs of the path shown again, by clicks.
    bool showAgain() {
        if (!page()) {
            QToolButton* b = w_.stepButton(step_);
            if (!b->isEnabled()) {
                QTest::qFail(qPrintable(QStringLiteral("step %1 closed after %2")
                                            .arg(step_)
                                            .arg(log_.clicked.value(log_.clicked.size() - 1))),
                             __FILE__, __LINE__);
                return false;
            }
            QTest::mouseClick(b, Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QWidget* root = page();
        if (!root) {
            QTest::qFail(qPrintable(QStringLiteral("step %1 not shown again after %2")
                                        .arg(step_)
                                        .arg(log_.clicked.value(log_.clicked.size() - 1))),
                         __FILE__, __LINE__);
            return false;
        }
        for (const auto& [key, index] : path_) {
            auto* tabs = widgetAt<QTabWidget>(root, key);
            if (tabs && tabs->currentIndex() != index && tabs->isTabVisible(index)) {
                QTabBar* bar = tabs->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
            }
            root = page();
            if (!tabs || !root || tabs->currentIndex() != index) {
                QTest::qFail(qPrintable(QStringLiteral("step %1, tab %2 of %3 not shown again "
                                                       "after %4")
                                            .arg(step_)
                                            .arg(index)
                                            .arg(key, log_.clicked.value(log_.clicked.size() - 1))),
                             __FILE__, __LINE__);
                return false;
            }
        }
        return true;
    }

    // The buttons of the tabs shown now, then each tab of the first tab widget shown that the path
    // has not chosen yet.
    bool visit() {
        for (int guard = 0; guard < 1000; ++guard) {
            QWidget* root = page();
            QWidget* target = nullptr;
            if (targets_ == Targets::Buttons) {
                const std::vector<QAbstractButton*> todo = buttonsToClick(root, done_);
                if (!todo.empty()) target = todo.front();
            } else {
                const std::vector<QWidget*> todo = transferEdits(root, done_);
                if (!todo.empty()) target = todo.front();
            }
            if (!target) break;
            const QString key = widgetKey(root, target);
            done_.insert(key);
            log_.clicked << QStringLiteral("step %1: %2").arg(step_).arg(key);
            const bool twice =
                targets_ == Targets::TransferEdits || qobject_cast<QCheckBox*>(target) != nullptr;
            click(target);
            if (QTest::currentTestFailed() || !showAgain()) return false;
            if (twice) {
                if (auto* again = widgetAt<QWidget>(page(), key);
                    again && again->isVisible() && again->isEnabled())
                    click(again);
                if (QTest::currentTestFailed() || !showAgain()) return false;
            }
        }
        QWidget* root = page();
        for (QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
            if (!tabs->isVisible()) continue;
            const QString key = widgetKey(root, tabs);
            if (std::any_of(path_.begin(), path_.end(),
                            [&key](const auto& step) { return step.first == key; }))
                continue;
            for (int i = 0; i < tabs->count(); ++i) {
                auto* now = widgetAt<QTabWidget>(page(), key);
                if (!now || !now->isTabVisible(i) || !now->isTabEnabled(i)) continue;
                path_.emplace_back(key, i);
                log_.clicked << QStringLiteral("step %1: tab %2 of %3").arg(step_).arg(i).arg(key);
                const bool ok = showAgain() && visit();
                path_.pop_back();
                if (!ok || !showAgain()) return false;
            }
            break;
        }
        return true;
    }

    static void click(QWidget* w) {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            userClick(b);
        else
            QTest::mouseClick(w, Qt::LeftButton);
    }

    gui::TMainForm& w_;
    int step_;
    SweepLog& log_;
    Targets targets_;
    std::set<QString> done_;
    std::vector<std::pair<QString, int>> path_;  // tab widget (by key) and its tab shown
};

// A print service that cannot be reached: the print dialog offers the PDF file alone, and nothing
// is sent anywhere.
class NoPrintService : public gui::PrintService {
  public:
    NoPrintService() { gui::usePrintService(this); }
    ~NoPrintService() override { gui::usePrintService(nullptr); }
    gui::QueueAnswer submit(const QString&, const QString&,
                            const QList<std::pair<QByteArray, QByteArray>>&,
                            const QByteArray&) override {
        gui::QueueAnswer a;
        a.serviceReached = false;
        return a;
    }
    gui::ServiceReach ask(std::chrono::milliseconds) override {
        return gui::ServiceReach::Unreachable;
    }
};

// The program on a fresh copy of the default data, steps ① and ② entered for the building use,
// the steps passed by their next buttons and both breakdowns generated on step ⑥; every question
// of the program answered Yes, so that the buttons go as far as they can.
struct SweptProject {
    QTemporaryDir dir;
    RecordingUserInterface rec;
    std::unique_ptr<gui::Program> program;
    bool start(bool office) {
        program = startProgram(dir, &rec, QSize(1000, 680));
        if (!program) return false;
        gui::TMainForm& w = program->mainForm();
        QApplication::setActiveWindow(&w);
        return enterSteps12(w, QStringLiteral("Buttons"), office) &&
               generateBothOnStepSix(w, program->project()) != nullptr;
    }
};

// The data rows of a sweep: columns "office" and "step", one row for each building use and step.
inline void addSweepRows(std::initializer_list<int> steps, std::initializer_list<bool> uses) {
    QTest::addColumn<bool>("office");
    QTest::addColumn<int>("step");
    for (bool office : uses)
        for (int step : steps) {
            const QString name =
                step == 8 ? QStringLiteral("materials") : QStringLiteral("step %1").arg(step);
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                office ? QStringLiteral("office") : QStringLiteral("housing"), name)))
                << office << step;
        }
}

// Buttons and edits that the sweep of a step must have clicked (by object name), so that a sweep
// that stops reaching a tab fails: the transfer buttons and edits, the breakdown page's and its
// previews' buttons, the materials page's file buttons.
inline QStringList mustBeClicked(bool office, int step, StepSweep::Targets targets) {
    if (targets == StepSweep::Targets::TransferEdits) {
        switch (step) {
            case 3:
                return {"EditK1", "EditK6", "EditH1"};
            case 4:
                return {"EditF1", "EditF2", "EditFB1", "EditFB2", "EditA1", "EditA2"};
            default:
                return {"EditS1", "EditS2", "EditSK1", "EditSK2", "BitBtnOK"};
        }
    }
    switch (step) {
        case 1:
            return {"SpeedBtn1N"};
        case 2:
            return {"SpeedBtn2B", "SpeedBtn2N"};
        case 3:
            if (office)
                return {"Ck01_Eisei", "BtnK1", "BtnK6", "BtnH1", "SpeedBtn3B", "SpeedBtn3N"};
            return {"Ck01_Eisei", "SpeedBtn3B", "SpeedBtn3N"};
        case 4:
            if (office)
                return {"BtnF1", "BtnF2", "BtnFB1", "SpeedButton5", "BtnA1", "BtnA2", "BtnA4"};
            return {"SpeedBtn4B", "SpeedBtn4N"};
        case 5:
            if (office) return {"Ck05_Dou", "BtnS1", "BtnS2", "Chk_WHM", "BtnSK1", "BtnSK2"};
            return {"BtnSK1", "BtnSK2", "SpeedBtn5B", "SpeedBtn5N"};
        case 6:
            return {"SpdBtnSei1",   "SpdBtnPreVew",  "SpdBtnXLS",  "SpBtnESaku", "SpBtnEView",
                    "SpdBtnXLS2",   "SpButton1PGai", "BitBtn100P", "BitBtn50P",  "BitBtnPrt",
                    "BitBtnPrtSet", "BitBtnClose",   "SpeedBtn6B"};
        default:
            return {"BitBtn1", "BitBtn2"};
    }
}

// The sweep of the step of the data row, on the targets given, on a project of its own: its log
// shown when it fails or when RAVELO_SWEEP_LOG is set. What the program said is its own text,
// never the text of an exception that reached a handler.
inline void sweepTheStep(StepSweep::Targets targets) {
    QFETCH(bool, office);
    QFETCH(int, step);
    NoPrintService noService;
    SweptProject s;
    QVERIFY(s.start(office));
    SweepLog log;
    StepSweep sweep(s.program->mainForm(), step, log, targets);
    const bool whole = sweep.run();
    if (!whole || qEnvironmentVariableIsSet("RAVELO_SWEEP_LOG")) {
        qInfo().noquote() << log.clicked.join(QLatin1Char('\n'));
        qInfo().noquote() << log.windows.join(QLatin1Char('\n'));
    }
    QVERIFY(whole);
    for (const QString& name : mustBeClicked(office, step, targets)) {
        const QRegularExpression clicked(QStringLiteral("[/:]%1$").arg(name));
        QVERIFY2(!log.clicked.filter(clicked).isEmpty(), qPrintable(name + " not clicked"));
    }
    std::vector<std::string> said = s.rec.messages;
    said.insert(said.end(), s.rec.questions.begin(), s.rec.questions.end());
    for (const QString& m : log.messages) said.push_back(m.toStdString());
    for (const std::string& m : said) {
        const bool ownText = std::any_of(
            m.begin(), m.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
        QVERIFY2(ownText, m.c_str());
    }
}

// The main function of a sweep's test program: its temporary folder its own, no print service
// behind the client library's socket, the print jobs' records in the test's folder.
template <class Test>
int sweepMain(int argc, char** argv) {
    TemporaryFolderLink tmp;
    QTemporaryDir service;
    qputenv("CUPS_SERVER", service.filePath(QStringLiteral("no-service.sock")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", service.filePath(QStringLiteral("data")).toLocal8Bit());
    gui::RaveloApplication app(argc, argv);
    Test t;
    return QTest::qExec(&t, argc, argv);
}

}  // namespace ravelo::testing
