#pragma once
// Table-driven cases of a step page's controls, driven the user's way: the step shown by its step
// button, a tab by a click on its tab bar, a check box or radio button by a click, a combo's item
// by the arrow keys; then the step is left by another step button and the project is checked. Each
// case is a short series of actions followed by a check of the project.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "core/model/project.h"
#include "gui/controls/ft_combo.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "program_support.h"
#include "steps_support.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::testing {

// A program on a fresh copy of the default data, steps ① and ② entered by hand for a housing or
// an office project, and the next buttons clicked on to step ⑤ (so that the step buttons of steps
// ③ to ⑤ are all open); then step `step` shown by its step button.
struct PageSession {
    QTemporaryDir dir;
    RecordingUserInterface rec;
    std::unique_ptr<gui::Program> program;
    bool start(bool office, int step) {
        withDefaultData(dir);
        program = gui::Program::start(dir.path(), false, &rec);
        gui::TMainForm& w = program->mainForm();
        w.setConfirmClose(false);
        w.resize(1000, 680);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w)) return false;
        QApplication::setActiveWindow(&w);
        if (!enterSteps12(w, QStringLiteral("Handlers"), office) || !clickNextTo(w, 5))
            return false;
        if (step != 5) QTest::mouseClick(w.stepButton(step), Qt::LeftButton);
        return w.heldPage(step) != nullptr;
    }
};

// One action: on tab `tab` of the page, the control named `name` clicked (item < 0) or its item
// `item` chosen with the arrow keys. With radioOfGroup, the radio button `item` of the group box
// `name` is clicked.
struct PageAct {
    int tab;
    const char* name;
    int item = -1;
    bool radioOfGroup = false;
};

inline PageAct click(int tab, const char* name) {
    return {tab, name, -1, false};
}
inline PageAct choose(int tab, const char* name, int item) {
    return {tab, name, item, false};
}
inline PageAct radio(int tab, const char* group, int index) {
    return {tab, group, index, true};
}

struct PageCase {
    const char* what;
    std::vector<PageAct> acts;
    std::function<bool(const Project&)> holds;
};

// Clicks a check box or radio button on its indicator.
inline void clickIndicator(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// Moves a combo to item `item` with the arrow keys, as the keyboard user does; true when there.
inline bool keyToItem(QComboBox* cb, int item) {
    cb->setFocus();
    for (int i = 0; i < 40 && cb->currentIndex() < item; ++i) QTest::keyClick(cb, Qt::Key_Down);
    for (int i = 0; i < 40 && cb->currentIndex() > item; ++i) QTest::keyClick(cb, Qt::Key_Up);
    return cb->currentIndex() == item;
}
inline bool keyToItem(TFtCombo* cb, int item) {
    cb->setFocus();
    auto target = [cb]() -> QWidget* {
        QWidget* f = QApplication::focusWidget();
        return f && cb->isAncestorOf(f) ? f : static_cast<QWidget*>(cb);
    };
    for (int i = 0; i < 40 && cb->ItemIndex() < item; ++i) QTest::keyClick(target(), Qt::Key_Down);
    for (int i = 0; i < 40 && cb->ItemIndex() > item; ++i) QTest::keyClick(target(), Qt::Key_Up);
    return cb->ItemIndex() == item;
}

// Runs the cases one after the other, each on step `step` shown afresh by its step button (the
// page's tab widget is "PageControl<step>") and left for step `leaveTo` before its check.
inline void runPageCases(gui::TMainForm& w, const Project& p, int step, int leaveTo,
                         const std::vector<PageCase>& cases,
                         const RecordingUserInterface* rec = nullptr) {
    for (const PageCase& c : cases) {
        if (!w.heldPage(step)) QTest::mouseClick(w.stepButton(step), Qt::LeftButton);
        QWidget* page = w.heldPage(step);
        QVERIFY2(page, c.what);
        auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("PageControl%1").arg(step));
        QVERIFY2(tabs, c.what);
        for (const PageAct& a : c.acts) {
            const QString where = QStringLiteral("%1: %2").arg(QString::fromUtf8(c.what), a.name);
            clickTab(tabs, a.tab);
            QTest::qWait(10);
            QVERIFY2(tabs->currentIndex() == a.tab, qPrintable(where + " (tab)"));
            QWidget* target = page->findChild<QWidget*>(QString::fromUtf8(a.name));
            if (a.radioOfGroup && target)
                target = target->findChildren<QRadioButton*>().value(a.item);
            QVERIFY2(target, qPrintable(where + " (not found)"));
            QVERIFY2(target->isVisible() && target->isEnabled(),
                     qPrintable(where + " (not visible or not enabled)"));
            if (auto* cb = qobject_cast<QComboBox*>(target)) {
                QVERIFY2(cb->currentIndex() != a.item, qPrintable(where + " (already chosen)"));
                QVERIFY2(keyToItem(cb, a.item), qPrintable(where + " (not chosen)"));
            } else if (auto* ft = qobject_cast<TFtCombo*>(target)) {
                QVERIFY2(ft->ItemIndex() != a.item, qPrintable(where + " (already chosen)"));
                QVERIFY2(keyToItem(ft, a.item), qPrintable(where + " (not chosen)"));
            } else {
                auto* b = qobject_cast<QAbstractButton*>(target);
                QVERIFY2(b, qPrintable(where + " (not a button)"));
                const bool radioWasOn = qobject_cast<QRadioButton*>(b) && b->isChecked();
                QVERIFY2(!radioWasOn, qPrintable(where + " (already chosen)"));
                clickIndicator(b);
            }
        }
        QTest::mouseClick(w.stepButton(leaveTo), Qt::LeftButton);
        // A step that refuses to be left says why in its last message.
        const QString said = rec && !rec->messages.empty()
                                 ? QString::fromStdString(rec->messages.back())
                                 : QString();
        QVERIFY2(w.heldPage(leaveTo) && !w.heldPage(step),
                 qPrintable(QString::fromUtf8(c.what) + " (not left) " + said));
        QVERIFY2(c.holds(p), c.what);
    }
}

}  // namespace ravelo::testing
