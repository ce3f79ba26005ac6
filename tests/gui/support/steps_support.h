#pragma once
// Helpers of the Qt tests that go the user's way through the steps: steps ① and ② typed, the next
// buttons of the step pages, a file chosen in the next file dialog, a grid cell clicked or typed
// into.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <algorithm>

#include "core/model/project.h"
#include "core/num/parse.h"
#include "gui/controls/button_ex.h"
#include "gui/controls/inplace_edit.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/pages/child_form.h"
#include "gui/pages/denki_page.h"
#include "gui/pages/outline_page.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "program_support.h"

namespace ravelo::testing {

// Steps ① and ② by the user's hand: the office use chosen on the use list (confirmed by the default
// answer Yes), the project's name typed, then the next buttons of both steps; leaving step ② runs
// the automatic setting and shows step ③. False when step ③ was not reached.
inline bool enterSteps12(gui::TMainForm& w, const QString& name, bool office) {
    auto* outline = w.findChild<gui::OutlinePage*>();
    if (!outline) return false;
    if (office) {
        outline->CmB_yoto->setFocus();
        QTest::keyClick(outline->CmB_yoto, Qt::Key_Down);  // "事務所ﾋﾞﾙ"
    }
    outline->Et_Bkn->setFocus();
    outline->Et_Bkn->selectAll();
    outline->Et_Bkn->insert(name);  // typed through the input method (QTest types ASCII keys only)
    QTest::keyClick(outline->Et_Bkn, Qt::Key_Return);
    QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
    QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
    return w.currentPageIndex() == 2;
}

// The step whose page is shown (3 to 6), or 0.
inline int shownStep(gui::TMainForm& w) {
    for (int s = 3; s <= 6; ++s)
        if (w.heldPage(s)) return s;
    return 0;
}

// The next button of the step page shown, clicked until step `step` is shown (each page walks its
// tabs first and hands over when it comes round to its first tab). False when it is not reached.
inline bool clickNextTo(gui::TMainForm& w, int step) {
    for (int i = 0; i < 60 && shownStep(w) && shownStep(w) < step; ++i) {
        const int now = shownStep(w);
        auto* next =
            w.heldPage(now)->findChild<QToolButton*>(QStringLiteral("SpeedBtn%1N").arg(now));
        if (!next) return false;
        QTest::mouseClick(next, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return shownStep(w) == step;
}

// The tab `index` of a tab widget, clicked on its tab bar.
inline void clickTab(QTabWidget* tabs, int index) {
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// The tab of a tab widget that holds `w`, clicked on its tab bar.
inline void clickTabHolding(QTabWidget* tabs, const QWidget* w) {
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(w)) clickTab(tabs, i);
}

// Steps ③ to ⑤ passed by their next buttons and both breakdowns generated on step ⑥: the
// mechanical one by the question of its first paint, the electrical one by its button. The
// breakdown page, or null when a step or a breakdown is not reached.
inline gui::TUchi* generateBothOnStepSix(gui::TMainForm& w, const Project& p) {
    if (!clickNextTo(w, 6)) return nullptr;
    auto* page = qobject_cast<gui::TUchi*>(w.heldPage(6));
    if (!page) return nullptr;
    if (!QTest::qWaitFor([&] { return p.UchiPiFlag == 3; })) return nullptr;
    clickTabHolding(page->PageControl2, page->SpBtnESaku);
    QTest::mouseClick(page->SpBtnESaku, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return p.UchiDenFlag == 3; })) return nullptr;
    return page;
}

// `grid` shown by the user's way: the tabs that hold it clicked, the window active; null when it
// is not shown.
inline QWidget* shownGrid(gui::TMainForm& w, QWidget* grid) {
    if (!grid) return nullptr;
    QList<QTabWidget*> tabs;
    for (QWidget* p = grid->parentWidget(); p; p = p->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(p)) tabs.prepend(t);
    for (QTabWidget* t : tabs) clickTabHolding(t, grid);
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w) || !grid->isVisible()) return nullptr;
    return grid;
}

// The grid named `name` shown by the user's way: the materials page for step 0, else steps ① to
// `step` by their next buttons (step ⑥ with its breakdown generated), and the tabs that hold the
// grid clicked; the window active. Null when it is not reached.
inline QWidget* reachGrid(gui::Program& program, int step, const QString& name) {
    gui::TMainForm& w = program.mainForm();
    if (step == 0) {
        QTest::mouseClick(w.stepButton(8), Qt::LeftButton);
    } else {
        QTest::mouseClick(w.SpeedBtn1N, Qt::LeftButton);
        if (step >= 3) {
            QTest::mouseClick(w.SpeedBtn2N, Qt::LeftButton);
            if (!clickNextTo(w, step)) return nullptr;
        }
        if (step == 6) {
            auto* page = qobject_cast<gui::TUchi*>(w.heldPage(6));
            // The first paint, then the question that follows it and the breakdown it generates.
            if (!page || !QTest::qWaitFor([page] { return page->question().PaintFlg == 2; }))
                return nullptr;
            if (!QTest::qWaitFor([&program] { return program.project().UchiPiFlag == 3; }))
                return nullptr;
        }
    }
    return shownGrid(w, w.findChild<QWidget*>(name));
}

// String grid `name` of step `step` shown as the user reaches it, for the start project (a
// housing block) or an office (its use chosen on step ①): the steps by their next buttons, step ⑤'s
// power work item ticked where it is not, and the tabs that hold the grid clicked.
inline TMutiMOStringGrid* reachStringGrid(gui::Program& program, int step, const QString& name,
                                          bool office) {
    if (!office)
        return qobject_cast<TMutiMOStringGrid*>(ravelo::testing::reachGrid(program, step, name));
    gui::TMainForm& w = program.mainForm();
    if (!enterSteps12(w, QStringLiteral("Undo"), true) || !clickNextTo(w, step)) return nullptr;
    if (auto* denki = qobject_cast<gui::TDenki*>(w.heldPage(5)); denki && step == 5) {
        QCheckBox* dou = denki->workItems[static_cast<int>(WorkItem::Dou)];
        if (!dou->isChecked()) QTest::mouseClick(dou, Qt::LeftButton);
    }
    return qobject_cast<TMutiMOStringGrid*>(shownGrid(w, w.findChild<TMutiMOStringGrid*>(name)));
}

// The first row of a grid whose column `col` holds a number of at least 1, or -1.
inline int firstRowWith(const TMutiMOStringGrid* g, int col) {
    for (int r = 1; r < g->rowCount(); ++r)
        if (leadingInt(g->cell(col, r)) >= 1) return r;
    return -1;
}

inline void clickCell(TMutiMOStringGrid* g, int col, int row) {
    g->setLeftCol(std::max(g->fixedCols(), std::min(col, g->colCount() - 1)));
    const QRect r = g->cellRect(col, row);
    QVERIFY2(!r.isEmpty(), "cell not visible");
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

// A cell of an outline grid clicked with the grid scrolled to its top.
inline void clickOutlineCell(TMutiMOStringGrid* g, int col, int row) {
    g->setTopRow(0);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(col, row).center());
}

// Types `text` into the current cell of a grid (the first key opens the cell editor) and ends it
// with Enter.
inline void typeIntoCell(TMutiMOStringGrid* g, const QString& text) {
    auto target = [g]() -> QWidget* {
        QWidget* e = g->inplaceEditor();
        return e && e->isVisible() ? e : static_cast<QWidget*>(g);
    };
    for (int i = 0; i < text.size(); ++i) QTest::keyClicks(target(), text.mid(i, 1));
    QTest::keyClick(target(), Qt::Key_Return);
}

}  // namespace ravelo::testing
