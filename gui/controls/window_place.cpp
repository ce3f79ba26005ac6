#include "gui/controls/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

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
    if (!screen) return {};
    const QRect area = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    if (ratio <= 0 || std::abs(ratio - std::round(ratio)) < 1e-9) return area;
    // On a screen scaled by a fraction the area's size in the program's pixels is rounded to the
    // nearest (1024 device pixels at 1.5 are given as 683, which are 1024.5): its right and bottom
    // edges are taken at the last pixels that lie wholly on the screen however it was rounded.
    auto inward = [ratio](int start, int length) {
        const qreal edge = std::ceil((start + length - 0.5) * ratio);  // device pixels at least
        return std::max(0, static_cast<int>(std::floor(edge / ratio + 1e-9)) - start);
    };
    return {area.x(), area.y(), inward(area.x(), area.width()), inward(area.y(), area.height())};
}

void centreInAvailableArea(QWidget& window) {
    const QRect area = availableArea(window);
    if (area.isEmpty()) return;
    // Before the window is first shown its frame is not known yet: the window itself is placed.
    window.move(placeInArea(window.frameGeometry().size(), area));
}

namespace {
// The frame a window gets: as wide as its owner's, when that one is shown.
QSize frameOf(const QWidget& window) {
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (owner && owner->isVisible()) return owner->frameGeometry().size() - owner->size();
    return {0, 0};
}
}  // namespace

QSize fitInAvailableArea(const QWidget& window, const QSize& wanted) {
    const QRect area = availableArea(window);
    if (area.isEmpty()) return wanted;
    const QSize frame = frameOf(window);
    return {std::min(wanted.width(), area.width() - frame.width()),
            std::min(wanted.height(), area.height() - frame.height())};
}

void keepInAvailableArea(QWidget& window) {
    const QRect area = availableArea(window);
    if (area.isEmpty()) return;
    const QRect frame(window.pos(), window.size() + frameOf(window));
    auto axis = [](int start, int length, int areaStart, int room) {
        if (length >= room || start < areaStart) return areaStart;
        return std::min(start, areaStart + room - length);
    };
    const QPoint corner(axis(frame.x(), frame.width(), area.x(), area.width()),
                        axis(frame.y(), frame.height(), area.y(), area.height()));
    if (corner != window.pos()) window.move(corner);
}

}  // namespace ravelo
