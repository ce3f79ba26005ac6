#include "gui/shell/application.h"

#include <QMessageBox>
#include <csignal>
#include <exception>

#include "core/app/exception_policy.h"
#include "gui/output/print_job.h"
#include "gui/shell/font_config_start.h"
#include "gui/shell/japanese_qt.h"
#include "gui/shell/qt_user_interface.h"
#include "gui/shell/window_fitter.h"

namespace ravelo::gui {

namespace {

// The font configuration is loaded while the application object is made.
int& withFontConfigLoading(int& argc) {
    startLoadingFontConfig();
    return argc;
}

}  // namespace

RaveloApplication::RaveloApplication(int& argc, char** argv)
    : QApplication(withFontConfigLoading(argc), argv) {
    // A file-size limit (ulimit -f, a quota) would otherwise end the program with the window and
    // the unsaved work at the first write past it: ignored, such a write fails with EFBIG, and the
    // save, export or working file that made it says so and leaves the old file.
    std::signal(SIGXFSZ, SIG_IGN);
    // A connection that the other end has closed (a print service that takes a connection and
    // drops it) would otherwise end the program at the next write to it: ignored, the write fails
    // with EPIPE and the call that made it says so.
    std::signal(SIGPIPE, SIG_IGN);
    // The window never waits on the print service: its thread is kept off it for the whole run,
    // before any printer exists. The service is asked away from the window (print_job.h).
    keepWindowOffPrintService();
    // Print jobs that a run of the program which has ended left held are cancelled.
    cancelPrintJobsLeftBehind();
    // The application's title. No display name is set apart from it: the window system would add
    // one to every window title, and each window's title is its own text.
    setApplicationName(QStringLiteral("Ravelo LT"));
    // The desktop entry of an installed program (share/applications/ravelo-lt.desktop).
    setDesktopFileName(QStringLiteral("ravelo-lt"));
    // Every window's menu bar is its own, in the window, on every desktop: the main window's
    // designed size counts it. (A desktop's global menu would take it out of the window; asking
    // the desktop for one is also the slowest step of building the main window.)
    setAttribute(Qt::AA_DontUseNativeMenuBar);
    // Japanese texts on the stock buttons of message boxes and in Qt's own dialogs.
    installJapaneseQt(*this);
    // Dialogs and message boxes stay within a small screen.
    installWindowFitter(*this);
    QFont f(QStringLiteral("IPAGothic"));
    f.setPixelSize(12);
    setFont(f);
    showMessage = [](const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kAppTitle), text, QMessageBox::Ok);
        box.exec();
    };
    terminate = [] { std::exit(1); };
}

bool RaveloApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        handleException(e.what());
    } catch (...) {
        handleException("予期しないエラーが発生しました｡");
    }
    return false;
}

void RaveloApplication::handleException(const std::string& message) {
    const ExceptionVerdict v = judgeException(message, startingUp_);
    for (const auto& m : v.messages)
        if (showMessage) showMessage(toDisplayText(m));
    if (v.terminate && terminate) terminate();
}

}  // namespace ravelo::gui
