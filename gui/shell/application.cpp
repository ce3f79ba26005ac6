#include "gui/shell/application.h"

#include <QMessageBox>
#include <csignal>
#include <exception>

#include "core/app/exception_policy.h"
#include "gui/controls/key_chords.h"
#include "gui/output/print_job.h"
#include "gui/shell/font_config_start.h"
#include "gui/shell/japanese_qt.h"
#include "gui/shell/qt_user_interface.h"
#include "gui/shell/window_fitter.h"

namespace ravelo::gui {

namespace {

// Qt paints a widget at no less than one device pixel for each of its pixels, while it places and
// clips it at the scale asked: below 1 the window shows its backgrounds and hardly anything drawn
// on them. A scale factor asked below 1 (QT_SCALE_FACTOR, each of QT_SCREEN_SCALE_FACTORS) is taken
// as 1, before the application (and any thread of the program) reads the environment.
void keepScaleAtLeastOne() {
    auto atLeastOne = [](const QByteArray& text) -> QByteArray {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        return ok && v > 0 && v < 1 ? QByteArray("1") : text;
    };
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        const QByteArray was = qgetenv("QT_SCALE_FACTOR");
        const QByteArray now = atLeastOne(was);
        if (now != was) qputenv("QT_SCALE_FACTOR", now);
    }
    if (qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS")) {
        // "1.5;0.75" or "HDMI-1=1.5;DP-1=0.75"
        const QByteArray was = qgetenv("QT_SCREEN_SCALE_FACTORS");
        QList<QByteArray> parts = was.split(';');
        for (QByteArray& part : parts) {
            const qsizetype eq = part.lastIndexOf('=');
            part = part.left(eq + 1) + atLeastOne(part.mid(eq + 1));
        }
        const QByteArray now = parts.join(';');
        if (now != was) qputenv("QT_SCREEN_SCALE_FACTORS", now);
    }
}

// The scale is settled and the font configuration is loaded while the application object is made.
int& withFontConfigLoading(int& argc) {
    keepScaleAtLeastOne();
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
    // A key chord types nothing into a field: Alt with a letter is the window's mnemonic.
    installKeyChordGuard(*this);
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
