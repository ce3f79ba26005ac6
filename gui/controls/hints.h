#pragma once
#include <QAction>
#include <QString>
#include <QWidget>

namespace ravelo {

// A hint "short|long" shows its short part as the tooltip and its long part in the status bar; a
// hint without "|" shows the whole text in both places.
inline QString shortHint(const QString& hint) {
    const int bar = hint.indexOf(QChar('|'));
    return bar < 0 ? hint : hint.left(bar);
}
inline QString longHint(const QString& hint) {
    const int bar = hint.indexOf(QChar('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}
inline void setHint(QWidget* w, const QString& hint, bool tooltip = true) {
    if (tooltip) w->setToolTip(shortHint(hint));
    w->setStatusTip(longHint(hint));
}
inline void setHint(QAction* a, const QString& hint) {
    a->setToolTip(shortHint(hint));
    a->setStatusTip(longHint(hint));
}

}  // namespace ravelo
