#pragma once
// A refused key or value is told in a tip at the control that refused it, kept in view long enough
// to be read: until the control loses the focus or kRefusalTipMs have passed, whichever comes first
// (a key typed on meanwhile, accepted or not, leaves it up; a further refusal starts the time
// again).
#include <QPoint>
#include <QString>

class QWidget;

namespace ravelo {

inline constexpr int kRefusalTipMs = 3000;

// Shows `text` in a tip at `globalPos` (its top left stands just below that point) for `control`.
void showRefusalTip(QWidget* control, const QPoint& globalPos, const QString& text);
// Takes the tip away when it is `control`'s and still shown.
void hideRefusalTip(QWidget* control);
// Keeps `control`'s tip, shown as a menu's item was picked, through the events of the menu
// closing: where the window system takes the tip away for them (a pointer that leaves or enters a
// window, a window or field activated again), it comes back once they have settled, for the time
// it has left, until the user presses a key or a mouse button.
void keepRefusalTipThroughMenuClose(QWidget* control);

}  // namespace ravelo
