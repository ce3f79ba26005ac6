/*
 * Selects a cell editor's whole value with the caret at its start, and decides which mouse events
 * a cell editor takes for itself. When it takes a press, it also takes that press's drag and
 * release, so the editor never changes the selection it set.
 */
#include "gui/controls/cell_editing.h"

#include <QMouseEvent>

namespace ravelo {

void selectWholeValue(QLineEdit* e) {
    const int n = static_cast<int>(e->text().size());
    // Selected from its end back to its start: the caret, and so the view, at the start.
    e->setSelection(n, -n);
}

bool CellEditorClicks::mouse(QLineEdit* e, QEvent* event) {
    const auto* m = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            held_ = false;
            if (m->button() == Qt::MiddleButton && number_ && !e->isReadOnly()) {
                if (!e->hasFocus()) e->setFocus(Qt::MouseFocusReason);
                return true;
            }
            // A text cell passes left presses through once fresh_ is cleared, either by this first
            // click or by started(). held_ marks a taken press so that its moves and release are
            // taken too.
            if (m->button() != Qt::LeftButton || !(number_ || fresh_)) return false;
            fresh_ = false;
            held_ = true;
            if (!e->hasFocus()) e->setFocus(Qt::MouseFocusReason);
            selectWholeValue(e);
            return true;
        case QEvent::MouseButtonDblClick:
            if (m->button() != Qt::LeftButton || !number_) return false;
            held_ = true;
            selectWholeValue(e);
            return true;
        case QEvent::MouseMove:
            // A move is taken only while a taken press still holds the left button, so no drag
            // selection replaces the whole-value selection.
            return held_ && (m->buttons() & Qt::LeftButton);
        case QEvent::MouseButtonRelease:
            if (!held_ || m->button() != Qt::LeftButton) return false;
            held_ = false;
            return true;
        default:
            return false;
    }
}

}  // namespace ravelo
