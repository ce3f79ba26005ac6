#pragma once
// A context menu as the user reaches it: opened by a right click as the window system delivers it,
// its items read by name or by words and state, one of them clicked.
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QWindow>
#include <QtTest>

namespace ravelo::testing {

// The menu of `w`, opened by a right click on it as the window system delivers it (the press, and
// the context menu that follows it); null when none opened.
inline QMenu* openMenu(QWidget* w) {
    QWindow* win = w->window()->windowHandle();
    QTest::mouseClick(win, Qt::RightButton, {},
                      win->mapFromGlobal(w->mapToGlobal(w->rect().center())));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu && !QTest::qWaitForWindowExposed(menu)) return nullptr;
    return menu;
}

// The names of the items of `menu`, "-" for a separator.
inline QStringList itemNames(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return out;
}

// The words and states of the items of `menu`, "-" for a separator, " x" after a disabled item.
inline QStringList itemWords(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-")
                                 : a->text() + (a->isEnabled() ? QString() : QStringLiteral(" x")));
    return out;
}

// The item `name` of `menu`, clicked as the window system delivers a click (to the menu's window,
// and what the window under the pointer gets when the menu has gone); false when there is no menu
// or it has no such item enabled.
inline bool pick(QMenu* menu, const QString& name) {
    if (!menu) return false;
    for (QAction* a : menu->actions()) {
        if (a->objectName() != name) continue;
        if (!a->isEnabled()) return false;
        QPointer<QMenu> open(menu);
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                          menu->actionGeometry(a).center());
        return QTest::qWaitFor([open] { return !open || !open->isVisible(); });
    }
    return false;
}

}  // namespace ravelo::testing
