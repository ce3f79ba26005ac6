#pragma once
// The wait cursor over the whole program while an action that takes a while runs (a picture
// import, a generation, an export, an open, a save, a print): shown while a WaitCursor lives, taken
// back when the last one goes, also when the action ends by an exception. A window that asks the
// user something in the middle of such an action (a message box, a question) holds a
// WaitCursor::Pause: it comes up with the ordinary cursor, and the wait cursor is back when it
// closes.
namespace ravelo::gui {

class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    class Pause {
      public:
        Pause();
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;
    };
};

}  // namespace ravelo::gui
