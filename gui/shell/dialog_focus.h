#pragma once
// The keyboard back where it was after a dialog: when a modal dialog of the program (a message box,
// a question, a file dialog, a picker) closes, the window that was active when it opened becomes
// the active window again (else the window the dialog belongs to), so that its keys and shortcuts
// work at once. A window manager usually does this; without one (a bare X server) nothing would,
// and the keyboard would do nothing until a click.
class QApplication;

namespace ravelo::gui {

// Watches every dialog of `app` as above; once per application, however often it is called.
void installDialogFocusReturn(QApplication& app);

}  // namespace ravelo::gui
