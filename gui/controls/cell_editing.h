#pragma once
// What the cell editors of the grids share: the whole value selected with the caret at its start,
// so that a value longer than the editor shows from its first character and typing replaces it;
// and how a click lands on a value whose editor has just opened.
#include <QLineEdit>

class QEvent;

namespace ravelo {

// Selects the whole text of `e`, the caret at its start.
void selectWholeValue(QLineEdit* e);

// The mouse on a cell editor's value. In a number cell a click or a double click selects the whole
// value, as opening the editor did, so typing replaces it; in a text cell the first click after the
// editor opened does so, and later clicks place the caret and select words as in any edit. A
// middle-button press on a number cell leaves its caret and selection as they are: the paste its
// release makes goes where Ctrl+V puts one (in place of the whole value selected).
class CellEditorClicks {
  public:
    // The editor has loaded a cell, its whole value selected; `number`: the cell holds a number.
    void opened(bool number) {
        fresh_ = true;
        number_ = number;
        held_ = false;
    }
    // The value has been typed into, or the caret moved by a key: the edit is under way.
    void started() { fresh_ = false; }
    // Nothing has been done to the value since it was opened.
    bool fresh() const { return fresh_; }
    bool number() const { return number_; }
    // Handles a mouse event of `e`; true when it is taken (the editor's own handling must not run).
    bool mouse(QLineEdit* e, QEvent* event);

  private:
    bool fresh_ = false;
    bool number_ = false;
    bool held_ = false;  // a press taken here: its drag and release are too
};

}  // namespace ravelo
