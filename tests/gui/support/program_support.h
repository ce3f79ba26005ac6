#pragma once
// Helpers the Qt tests share: a fresh data folder for a program, the program shown, its menus,
// and answering the next modal window or every one.
#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "gui/shell/main_form.h"
#include "gui/shell/program.h"

namespace ravelo::testing {

// Copies the default Kov_Data into `dir` and returns the folder, ready for Program::start.
inline std::filesystem::path withDefaultData(const QTemporaryDir& dir) {
    const std::filesystem::path root(dir.path().toStdString());
    std::filesystem::copy(RAVELO_DEFAULT_KOV_DATA, root / "Kov_Data",
                          std::filesystem::copy_options::recursive);
    return root;
}

// Starts the program on the data folder `root` with its main window shown (closing it asks
// nothing); `port` replaces the message boxes, nullptr keeps the real ones; a valid `size` is given
// to the window before it is shown. Null when the window does not come up.
inline std::unique_ptr<gui::Program> showProgram(const std::filesystem::path& root,
                                                 UserInterface* port, QSize size = {}) {
    auto program = gui::Program::start(QString::fromStdString(root.string()), false, port);
    program->mainForm().setConfirmClose(false);
    if (size.isValid()) program->mainForm().resize(size);
    program->mainForm().show();
    if (!QTest::qWaitForWindowExposed(&program->mainForm())) return nullptr;
    return program;
}

// What a start of the program on `root` ends with (the error Program::start throws), or empty when
// it started (it is then ended again).
inline std::string startFailure(const std::filesystem::path& root, UserInterface* port) {
    try {
        gui::Program::start(QString::fromStdString(root.string()), false, port);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// The program started as showProgram starts it, on a fresh copy of the default data in `dir`.
inline std::unique_ptr<gui::Program> startProgram(const QTemporaryDir& dir, UserInterface* port,
                                                  QSize size = {}) {
    return showProgram(withDefaultData(dir), port, size);
}

// Chooses an item of the main window's menu bar with the mouse; the item is named by its caption
// (without the key it shows).
inline void chooseMenuItem(QMainWindow& w, const QString& menuTitle, const QString& itemText) {
    QMenuBar* bar = w.menuBar();
    for (QAction* m : bar->actions()) {
        if (m->text() != menuTitle) continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(m).center());
        QMenu* menu = m->menu();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        for (QAction* a : menu->actions())
            if (a->text().section(QChar('\t'), 0, 0) == itemText) {  // the key shown after a tab
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                return;
            }
    }
    QFAIL(qPrintable(QStringLiteral("no menu item %1 / %2").arg(menuTitle, itemText)));
}

// How long a helper below waits for a modal window to come up, or for a file dialog it answered
// to close: ample on a loaded machine, and well inside the test runner's own limit.
inline constexpr std::chrono::seconds kModalPatience{60};

// A helper's watch, armed by one test (function and data row) and ended with it: a watch left over
// from a test that failed never answers the windows of the next one.
class ModalWatch {
  public:
    ModalWatch()
        : function_(QTest::currentTestFunction()),
          tag_(QTest::currentDataTag()),
          deadline_(kModalPatience) {}
    bool testGoesOn() const {
        return function_ == QTest::currentTestFunction() && tag_ == QTest::currentDataTag();
    }
    bool expired() const { return deadline_.hasExpired(); }

  private:
    QByteArray function_;
    QByteArray tag_;
    QDeadlineTimer deadline_;
};

// Runs `f` on the next modal window of type T once it is up (a picker, a question, the preview).
// The test fails, saying which window it waited for, when none has come up within kModalPatience.
template <class T>
void onNextModal(std::function<void(T*)> f) {
    auto* timer = new QTimer(qApp);  // gone with the application if the test ends first
    QObject::connect(timer, &QTimer::timeout, [timer, watch = ModalWatch(), f] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w && !watch.expired() && watch.testGoesOn()) return;
        timer->stop();
        timer->deleteLater();
        if (!watch.testGoesOn()) return;
        if (w)
            f(w);
        else
            QTest::qFail(qPrintable(QStringLiteral("no %1 came up")
                                        .arg(QString::fromLatin1(T::staticMetaObject.className()))),
                         __FILE__, __LINE__);
    });
    timer->start(10);
}

// Answers every modal window as it comes up, as a user would, and notes its title and, for a
// message box, its text: a message box by a click on `question` where it asks Yes or No, else on
// its OK (by Escape when it has neither); any other dialog by Escape. A file dialog is only noted:
// chooseFile answers it.
class ModalAnswerer : public QObject {
  public:
    QStringList titles;  // of every modal window, in the order they came up
    QStringList texts;   // of every message box

    explicit ModalAnswerer(QMessageBox::StandardButton question = QMessageBox::Yes)
        : question_(question) {
        connect(&timer_, &QTimer::timeout, this, [this] { answer(); });
        timer_.start(10);
    }

  private:
    void answer() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == last_.data() || !w->isVisible()) return;
        last_ = w;
        titles << w->windowTitle();
        if (qobject_cast<QFileDialog*>(w)) return;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            texts << box->text();
            QAbstractButton* b = box->button(question_);
            if (!b) b = box->button(QMessageBox::Ok);
            if (b) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        QTest::keyClick(w, Qt::Key_Escape);
    }

    QMessageBox::StandardButton question_;
    QTimer timer_;
    QPointer<QWidget> last_;
};

// True when the file dialog would now return `target` (the name completed by the dialog's default
// suffix, as it completes a name typed without one).
inline bool dialogHolds(const QFileDialog* d, const QFileInfo& target) {
    const QStringList files = d->selectedFiles();
    if (files.size() != 1) return false;
    QString wanted = target.absoluteFilePath();
    if (!d->defaultSuffix().isEmpty() && !target.fileName().contains(QLatin1Char('.')))
        wanted += QLatin1Char('.') + d->defaultSuffix();
    return QFileInfo(files.front()).absoluteFilePath() == wanted;
}

// Closes the modal windows over `d` (a question it asked), then `d` itself, and names them.
inline QString closeFileDialog(QFileDialog* d) {
    QString over;
    for (int i = 0; i < 10; ++i) {
        QWidget* top = QApplication::activeModalWidget();
        if (!top || top == d) break;
        over += QStringLiteral(" under \"%1\"").arg(top->windowTitle());
        if (auto* box = qobject_cast<QMessageBox*>(top))
            over += QStringLiteral(" (%1)").arg(box->text());
        if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->reject();
        else
            top->close();
    }
    d->reject();
    return over;
}

// Answers the next file dialog with `path` as a user would, once the dialog is the active modal
// window: its folder chosen and the name typed (a file written a moment ago may not be listed yet,
// and the name the dialog started with must not stay selected), then accepted once the dialog
// holds that file, checked on the next turn of the event loop. A question the dialog then asks
// (replace a file?) is left to the test. Nothing is left waiting for ever: when no file dialog
// comes up within kModalPatience, or the one answered has not closed by then, the test fails
// saying so, and the dialog and anything over it are closed.
inline void chooseFile(const QString& path) {
    struct State {
        ModalWatch watch;
        QPointer<QFileDialog> dialog;
        bool accepted = false;
    };
    auto state = std::make_shared<State>();
    auto* timer = new QTimer(qApp);  // gone with the application if the test ends first
    QObject::connect(timer, &QTimer::timeout, [timer, state, target = QFileInfo(path)] {
        auto finish = [timer](const QString& failure) {
            timer->stop();
            timer->deleteLater();
            if (!failure.isEmpty()) QTest::qFail(qPrintable(failure), __FILE__, __LINE__);
        };
        if (!state->watch.testGoesOn()) return finish({});
        QFileDialog* d = state->dialog;
        if (!d) {
            if (state->accepted) return finish({});  // answered and gone
            auto* up = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // A dialog another chooseFile answers is not this one's.
            if (up && up->isVisible() && !up->property("ravelo_test_answered").toBool()) {
                up->setProperty("ravelo_test_answered", true);
                state->dialog = d = up;
            } else {
                if (state->watch.expired())
                    finish(QStringLiteral("no file dialog came up to choose %1")
                               .arg(target.filePath()));
                return;
            }
        }
        if (!d->isVisible()) return finish({});
        if (state->watch.expired()) {
            const QString held = d->selectedFiles().join(QStringLiteral(", "));
            const QString over = closeFileDialog(d);
            return finish(
                QStringLiteral("the file dialog answered with %1 did not close (it held %2)%3")
                    .arg(target.filePath(), held, over));
        }
        if (state->accepted || QApplication::activeModalWidget() != d) return;
        if (dialogHolds(d, target)) {
            state->accepted = true;
            QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
            return;
        }
        d->selectFile(target.absoluteFilePath());  // its folder, and no name left selected
        if (auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(target.fileName());
    });
    timer->start(10);
}

// The rows of a test run once for each building use: its column "office" is false for housing.
inline void addUseRows() {
    QTest::addColumn<bool>("office");
    QTest::newRow("housing") << false;
    QTest::newRow("office") << true;
}

}  // namespace ravelo::testing
