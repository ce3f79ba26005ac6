#pragma once
// What only the tests reach of the windows: a test's own printer queue for the previews and the
// help file of the main window.
#include <QString>

#include "gui/output/breakdown_preview.h"
#include "gui/shell/main_form.h"

namespace ravelo::gui {

struct PreviewTestAccess {
    // Puts `printer` in the place of the previews' current printer; nullptr goes back to the
    // program's.
    static void useCurrentPrinter(QPrinter* printer) { TForm_PR1::substitutePrinter_ = printer; }
    // Forgets where the jobs went, as at the program's start.
    static void forgetDestination() { TForm_PR1::lastDestination_ = PrintDestination(); }
};

struct MainFormTestAccess {
    static void setHelpFile(TMainForm& w, const QString& file) { w.helpFile_ = file; }
    // Puts `session` in the place of the session manager's own answers (nullptr: its own again).
    static void useSession(TMainForm& w, TMainForm::SessionPort* session) { w.session_ = session; }
};

}  // namespace ravelo::gui
