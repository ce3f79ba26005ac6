#pragma once
// Cells and fields reached by what the user reads on them: a grid's row by the key in its first
// column (a floor, a code), and a field of the mechanical catalogue's detail panel.
#include <QString>
#include <QWidget>
#include <QtTest>

#include "cells.h"
#include "gui/pages/materials_page.h"
#include "gui/shell/main_form.h"
#include "steps_support.h"

namespace ravelo::testing {

// The row of `c`'s grid whose first column holds `key` (its blanks aside), or -1.
inline int rowHolding(const Cell& c, const QString& key) {
    const int rows = c.sg() ? c.sg()->rowCount() : c.dg()->model()->rowCount();
    for (int r = 0; r < rows; ++r) {
        const QString first =
            c.sg() ? QString::fromStdString(c.sg()->cell(0, r)) : c.dg()->cellText(r, 0);
        if (first.trimmed() == key) return r;
    }
    return -1;
}

// The field `name` of the mechanical catalogue's detail panel (機械設備 画像データ), on the
// materials page shown by its step button, the window active; null when it is not shown.
inline QWidget* reachCatalogueField(gui::TMainForm& w, const QString& name) {
    QTest::mouseClick(w.stepButton(8), Qt::LeftButton);
    auto* page = w.findChild<gui::MaterialsPage*>();
    if (!page) return nullptr;
    clickTab(page->PageControl9, 4);  // 機械設備 画像データ
    auto* field = page->findChild<QWidget*>(name);
    w.activateWindow();
    return field && field->isVisible() && QTest::qWaitForWindowActive(&w) ? field : nullptr;
}

}  // namespace ravelo::testing
