#include "gui/controls/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace ravelo {

QPoint placeInArea(const QSize& size, const QRect& available) {
    auto axis = [](int length, int start, int room) {
        return length >= room ? start : start + (room - length) / 2;
    };
    return {axis(size.width(), available.x(), available.width()),
            axis(size.height(), available.y(), available.height())};
}

QRect availableArea(const QWidget& window) {
    QScreen* screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void centreInAvailableArea(QWidget& window) {
    const QRect area = availableArea(window);
    if (area.isEmpty()) return;
    // Before the window is first shown its frame is not known yet: the window itself is placed.
    window.move(placeInArea(window.frameGeometry().size(), area));
}

QSize fitInAvailableArea(const QWidget& window, const QSize& wanted) {
    const QRect area = availableArea(window);
    if (area.isEmpty()) return wanted;
    // Room is left for the window's frame: one as wide as its owner's, when that one is shown.
    QSize frame(0, 0);
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (owner && owner->isVisible()) frame = owner->frameGeometry().size() - owner->size();
    return {std::min(wanted.width(), area.width() - frame.width()),
            std::min(wanted.height(), area.height() - frame.height())};
}

}  // namespace ravelo
