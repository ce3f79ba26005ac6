#pragma once
// Where the program's own windows come up: centred in the screen's available area (the screen
// less its panels and docks). A window larger than that area in width or height cannot be centred
// in it: its left or top edge is put at the area's, so that its title bar and menu stay reachable.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace ravelo {

// The top-left corner for a window of `size` (its frame included) in `available`.
QPoint placeInArea(const QSize& size, const QRect& available);

// The available area of the screen `window` is on (the primary screen when it has none yet), in
// whole pixels of the program that lie on the screen's device pixels.
QRect availableArea(const QWidget& window);

// Moves a top-level window to its place in the available area of its screen.
void centreInAvailableArea(QWidget& window);

// A size no larger than the available area of the window's screen, its frame included: for windows
// that may be made smaller (a preview), not for those of a fixed size.
QSize fitInAvailableArea(const QWidget& window, const QSize& wanted);

// Moves a top-level window, its frame included, inside the available area of its screen where it
// fits there (its top-left corner at the area's where it does not).
void keepInAvailableArea(QWidget& window);

}  // namespace ravelo
