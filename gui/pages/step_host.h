#pragma once
// What the step pages ③ to ⑥ ask of the window that holds them, and nothing more: where their
// messages and questions go, the status bar's text, the move to another step as its step button
// makes it, and the window their dialogs belong to. The main window is one; a page knows no more
// of it than this.
class QString;
class QWidget;

namespace ravelo {
class UserInterface;
}

namespace ravelo::gui {

class StepHost {
  public:
    virtual ~StepHost() = default;

    // Where messages and questions go: the message boxes, or a recorder in tests.
    virtual UserInterface& ui() = 0;
    // The text of the status bar ("変更あり" after an edit).
    virtual void setStatusText(const QString& text) = 0;
    // Shows step `step` (2 to 6) as its step button does; the page that asks is released by it.
    virtual void goToStep(int step) = 0;
    // The window that owns the pages' modal dialogs (the pickers, the print previews).
    virtual QWidget* dialogParent() = 0;
};

}  // namespace ravelo::gui
