#pragma once
// A cell of any grid of the program, as the user reaches it: a string grid's cell or a data grid's
// (its column named by its field), clicked as the window system delivers a click, its editor while
// it is open; keys typed where the focus is; the window with a tip that stands over it.
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QWindow>
#include <QtTest>
#include <algorithm>

#include "gui/controls/db_grid.h"
#include "gui/controls/inplace_edit.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/number_keys.h"
#include "gui/shell/program.h"
#include "steps_support.h"

namespace ravelo::testing {

struct Cell {
    QWidget* grid = nullptr;
    int col = 0, row = 0;

    TMutiMOStringGrid* sg() const { return qobject_cast<TMutiMOStringGrid*>(grid); }
    TDBGridEx* dg() const { return qobject_cast<TDBGridEx*>(grid); }
    QWidget* viewport() const { return sg() ? sg()->viewport() : dg()->viewport(); }

    // The cell's rectangle in the viewport, scrolled into view.
    QRect rect() const {
        if (auto* g = sg()) {
            g->setLeftCol(std::max(g->fixedCols(), std::min(col, g->colCount() - 1)));
            if (g->cellRect(col, row).isEmpty()) g->setTopRow(std::max(g->fixedRows(), row));
            return g->cellRect(col, row);
        }
        const QModelIndex i = dg()->model()->index(row, col);
        dg()->scrollTo(i);
        return dg()->visualRect(i);
    }
    QString value() const {
        return sg() ? QString::fromStdString(sg()->cell(col, row)) : dg()->cellText(row, col);
    }
    // The cell's editor while it is open.
    QLineEdit* editor() const {
        if (auto* g = sg()) {
            auto* e = g->inplaceEditor();
            return e && e->isVisible() ? e : nullptr;
        }
        if (!dg()->editorShown()) return nullptr;
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
};

// The cell of grid `name` on step `step` (0: the materials page), its column given by index
// (string grids) or by field (data grids); the grid shown.
inline Cell reachCell(gui::Program& program, int step, const QString& name, int col,
                      const QString& field, int row) {
    Cell c;
    c.grid = reachGrid(program, step, name);
    c.col = col;
    c.row = row;
    if (auto* g = c.dg()) {
        for (int i = 0; i < static_cast<int>(g->columns().size()); ++i)
            if (g->column(i).fieldName == field.toStdString() && g->column(i).visible) c.col = i;
    }
    return c;
}

// A click (or double click) at `pos` of `w`, delivered as the window system delivers it: to the
// widget under the pointer, so an editor standing over a cell gets it.
inline void windowClick(QWidget* w, QPoint pos, bool twice = false) {
    QWindow* win = w->window()->windowHandle();
    const QPoint at = win->mapFromGlobal(w->mapToGlobal(pos));
    if (twice)
        QTest::mouseDClick(win, Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(win, Qt::LeftButton, {}, at);
}

inline void clickCell(const Cell& c, bool twice = false) {
    windowClick(c.viewport(), c.rect().center(), twice);
}

// Keys typed where the focus is (the grid, or its editor once open).
inline void type(const QString& keys) {
    for (const QChar ch : keys) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
}
inline void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
}

// `text` put on the cell by `way`: "Ctrl+V" (pressed where the focus is: the cell current, or its
// editor), "middle" (a middle-button click on it, the system's selection holding `text`) or "drop"
// (on its editor where one is open, else on the cell).
inline void putOnCell(const Cell& c, const QString& way, const QString& text) {
    const QPoint at = c.rect().center();
    if (way == QLatin1String("Ctrl+V")) {
        QApplication::clipboard()->setText(text);
        press(Qt::Key_V, Qt::ControlModifier);
    } else if (way == QLatin1String("middle")) {
        setSelectionStandIn([text] { return std::optional<QString>(text); });
        QWindow* win = c.viewport()->window()->windowHandle();
        QTest::mouseClick(win, Qt::MiddleButton, {},
                          win->mapFromGlobal(c.viewport()->mapToGlobal(at)));
    } else {
        QWidget* target = c.editor() ? static_cast<QWidget*>(c.editor()) : c.viewport();
        const QPoint on = target->mapFromGlobal(c.viewport()->mapToGlobal(at));
        QMimeData mime;
        mime.setText(text);
        QDragEnterEvent enter(on, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(on, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(target, &move);
        QDropEvent drop(QPointF(on), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(target, &drop);
    }
}

// The window as the user sees it, with a tip that stands over it.
inline QPixmap withTip(QWidget& w) {
    QPixmap shot = w.grab();
    QPainter p(&shot);
    for (QWidget* tip : QApplication::topLevelWidgets())
        if (tip->inherits("QTipLabel") && tip->isVisible())
            p.drawPixmap(tip->pos() - w.geometry().topLeft(), tip->grab());
    return shot;
}

}  // namespace ravelo::testing
