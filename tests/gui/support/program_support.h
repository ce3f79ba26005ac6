#pragma once
// Helpers the Qt tests share: a fresh data folder for a program, and answering the next modal
// window.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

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

// Starts the program on a fresh copy of the default data in `dir` with its main window shown
// (closing it asks nothing); `port` replaces the message boxes, nullptr keeps the real ones. Null
// when the window does not come up.
inline std::unique_ptr<gui::Program> startProgram(const QTemporaryDir& dir, UserInterface* port) {
    withDefaultData(dir);
    auto program = gui::Program::start(dir.path(), false, port);
    program->mainForm().setConfirmClose(false);
    program->mainForm().show();
    if (!QTest::qWaitForWindowExposed(&program->mainForm())) return nullptr;
    return program;
}

// Runs `f` on the next modal window of type T once it is up (a file dialog, the preview); gives up
// after about five seconds.
template <class T>
void onNextModal(std::function<void(T*)> f) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, f] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            f(w);
        } else if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

// Answers the next file dialog with `path`, the name typed as a user would: a file written a moment
// ago may not be listed yet, and the name the dialog started with must not stay selected.
inline void chooseFile(const QString& path) {
    onNextModal<QFileDialog>([path](QFileDialog* d) {
        d->selectFile(path);
        if (auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(QFileInfo(path).fileName());
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    });
}

}  // namespace ravelo::testing
