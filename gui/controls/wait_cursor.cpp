#include "gui/controls/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace ravelo::gui {

namespace {

int waiting = 0;  // WaitCursors alive
int paused = 0;   // Pauses alive
bool shown = false;

// One override cursor at most is ours: shown while something waits and nothing asks.
void sync() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;  // no screen
    const bool want = waiting > 0 && paused == 0;
    if (want == shown) return;
    shown = want;
    if (want)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace

WaitCursor::WaitCursor() {
    ++waiting;
    sync();
}

WaitCursor::~WaitCursor() {
    --waiting;
    sync();
}

WaitCursor::Pause::Pause() {
    ++paused;
    sync();
}

WaitCursor::Pause::~Pause() {
    --paused;
    sync();
}

}  // namespace ravelo::gui
