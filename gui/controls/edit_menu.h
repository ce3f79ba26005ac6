#pragma once
// The usual menu of an edit field (undo, redo, cut, copy, paste, delete, select all: the items of a
// line edit's own menu, in Qt's words in the program's language, with their keys and states) for a
// field whose paste is judged where it is made: its Paste sends the field the key that pastes, so
// what it pastes is judged exactly as Ctrl+V's is.
#include <QPoint>
#include <functional>

class QEvent;
class QLineEdit;
class QWidget;

namespace ravelo {

// The state of a field the menu shows, and what its items do.
struct EditMenuField {
    bool readOnly = false;
    bool undoAvailable = false;
    bool redoAvailable = false;
    bool selection = false;    // some of its text selected
    bool text = false;         // it holds any text
    bool allSelected = false;  // all of it selected
    std::function<void()> undo, redo, cut, copy, deleteSelection, selectAll;
};

// Pops the usual edit menu of `field` up at `globalPos`; it goes when an item is chosen or the
// user leaves it.
void popUpEditMenu(QWidget* field, const EditMenuField& state, const QPoint& globalPos);

// Gives `edit` the usual menu. `offered`, when given, says whether the edit offers it now (an
// editor that shows no text to edit offers none); `more`, when given, adds to what the edit's own
// state makes of the menu (an editor whose owner undoes what the editor cannot).
void offerEditMenu(QLineEdit* edit, std::function<bool()> offered = {},
                   std::function<void(EditMenuField&)> more = {});

// The menu of an editor whose owner (a grid) keeps the edits finished: where the editor has
// nothing of its own to undo or redo, Undo and Redo take the owner's, where it has any.
void offerOwnersHistory(EditMenuField& f, bool undoAvailable, bool redoAvailable,
                        std::function<void()> undo, std::function<void()> redo);

// Sends `field` the key that pastes (Ctrl+V), as the keyboard does.
void sendPasteKey(QWidget* field);

// Whether `e` is the focus leaving `field` for its own menu: no leaving of the field (what leaving
// it does is not done; the focus comes back to it when the menu closes).
bool focusGoesToOwnMenu(const QWidget* field, const QEvent* e);

}  // namespace ravelo
