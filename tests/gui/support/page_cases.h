#pragma once
// Table-driven cases of a step page's controls, driven the user's way: the step shown by its step
// button, a tab by a click on its tab bar, a check box or radio button by a click, a combo's item
// by the arrow keys; then the step is left by another step button. After each action the whole page
// is compared with what it showed before, with just the changes the action should make; after the
// step is left the whole project is compared with what it was before the case, with just the
// changes the case should make. So a control that also writes a neighbouring field, or a caption
// or grid cell that does not follow, fails its case.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/autoset/autoset.h"
#include "core/model/project.h"
#include "gui/controls/ft_combo.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "page_view.h"
#include "program_support.h"
#include "steps_support.h"
#include "tests/core/support/project_diff.h"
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
        // Step ⑤ left once as well, so that every page has been released once before the cases.
        QTest::mouseClick(w.stepButton(3), Qt::LeftButton);
        if (step != 3) QTest::mouseClick(w.stepButton(step), Qt::LeftButton);
        return w.heldPage(step) != nullptr;
    }
};

// One action: on tab `tab` of the page, the control named `name` clicked (item < 0) or its item
// `item` chosen with the arrow keys. With radioOfGroup, the radio button `item` of the group box
// `name` is clicked. `shows`: what the page then shows that it did not before (keys of
// page_view.h).
struct PageAct {
    int tab;
    const char* name;
    int item = -1;
    bool radioOfGroup = false;
    ViewChanges shows;
};

inline PageAct click(int tab, const char* name, ViewChanges shows = {}) {
    return {tab, name, -1, false, std::move(shows)};
}
inline PageAct choose(int tab, const char* name, int item, ViewChanges shows = {}) {
    return {tab, name, item, false, std::move(shows)};
}
inline PageAct radio(int tab, const char* group, int index, ViewChanges shows = {}) {
    return {tab, group, index, true, std::move(shows)};
}

// The view changes of a grid column `col` whose rows first..last all come to hold `text`.
inline ViewChanges columnHolds(const char* grid, int col, int first, int last, const char* text) {
    ViewChanges v;
    for (int r = first; r <= last; ++r)
        v.emplace_back(QStringLiteral("%1[%2,%3]").arg(QLatin1String(grid)).arg(col).arg(r),
                       QString::fromUtf8(text));
    return v;
}

// A case: its actions, then what leaving the step leaves in the project: the project as it was
// before the case (with both breakdowns current) changed by `writes`. The page index of the step is
// the tab shown when it was left; `writes` need not set it.
struct PageCase {
    const char* what;
    std::vector<PageAct> acts;
    std::function<void(Project&)> writes;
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

// One action of a case: the tab clicked, the control driven, then the whole page compared.
inline void runPageAct(QWidget* page, QTabWidget* tabs, const char* what, const PageAct& a) {
    const QString where = QStringLiteral("%1: %2").arg(QString::fromUtf8(what), a.name);
    clickTab(tabs, a.tab);
    QTRY_VERIFY2(tabs->currentIndex() == a.tab, qPrintable(where + " (tab)"));
    QWidget* target = page->findChild<QWidget*>(QString::fromUtf8(a.name));
    if (a.radioOfGroup && target) target = target->findChildren<QRadioButton*>().value(a.item);
    QVERIFY2(target, qPrintable(where + " (not found)"));
    QVERIFY2(target->isVisible() && target->isEnabled(),
             qPrintable(where + " (not visible or not enabled)"));
    const PageView before = viewOf(page);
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
    QStringList mismatch;
    QTRY_VERIFY2(
        (mismatch = viewMismatch(before, viewOf(page), a.shows)).isEmpty(),
        qPrintable(where + " shows otherwise:\n  " + mismatch.join(QStringLiteral("\n  "))));
}

// Runs the cases one after the other, each on step `step` shown afresh by its step button (the
// page's tab widget is "PageControl<step>") and left for step `leaveTo` before its check. `pageIdx`
// is where the step keeps its last tab.
inline void runPageCases(gui::TMainForm& w, Project& p, int step, int leaveTo,
                         int Project::*pageIdx, const std::vector<PageCase>& cases,
                         const RecordingUserInterface* rec = nullptr) {
    for (const PageCase& c : cases) {
        // Each case from the rules' line-up: no slot an earlier case chose by hand.
        forgetLineUpByHand(p.proposals);
        if (!w.heldPage(step)) QTest::mouseClick(w.stepButton(step), Qt::LeftButton);
        QWidget* page = w.heldPage(step);
        QVERIFY2(page, c.what);
        auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("PageControl%1").arg(step));
        QVERIFY2(tabs, c.what);
        // Both breakdowns current, so that a change the page marks shows in the flags.
        p.UchiPiFlag = 3;
        p.UchiDenFlag = 3;
        const Project before = p;
        for (const PageAct& a : c.acts) {
            runPageAct(page, tabs, c.what, a);
            if (QTest::currentTestFailed()) return;
        }
        const int shownTab = tabs->currentIndex();
        QTest::mouseClick(w.stepButton(leaveTo), Qt::LeftButton);
        // A step that refuses to be left says why in its last message.
        const QString said = rec && !rec->messages.empty()
                                 ? QString::fromStdString(rec->messages.back())
                                 : QString();
        QVERIFY2(w.heldPage(leaveTo) && !w.heldPage(step),
                 qPrintable(QString::fromUtf8(c.what) + " (not left) " + said));
        Project expected = before;
        expected.*pageIdx = shownTab;
        if (c.writes) c.writes(expected);
        // Step ⑤ left keeps its receiving choices as the user left them.
        if (step == 5) {
            expected.ReceivingLeft =
                receivingChoicesOf(expected.DenkiRec, expected.use() == UseJimusho);
            expected.ReceivingLeftFrom = ReceivingLeftBy::Step5;
        }
        // A feeder list the page made again is, once left, the list as last made.
        if (step == 5 && feedersMadeOf(p) != feedersMadeOf(before))
            proposeFeeders(expected.proposals, expected.MutiMOGrid55);
        // A slot or the receiving chosen by hand, and a pump row a rule wrote, are recorded
        // beside the values.
        if (step == 5) {
            std::vector<std::string> keys{kProposedReceiving};
            for (std::size_t i = 0; i < 22; ++i) keys.push_back(lineUpKey(i));
            for (const std::string& key : keys) {
                if (const std::string* proposal = p.proposals.proposalFor(key))
                    expected.proposals.propose(key, *proposal);
                else
                    expected.proposals.forget(key);
            }
        }
        // A total load the rules moved records their receiving for it.
        if (step == 3 && expected.DenkiRec.KeiKW != before.DenkiRec.KeiKW)
            expected.proposals.propose(kProposedReceiving,
                                       std::to_string(receivingProposed(expected.DenkiRec.KeiKW)));
        if (step == 3)
            for (std::size_t i = 0; i < 2; ++i) {
                const int row = i == 0 ? 1 : 4;
                if (expected.MutiMOGrid54.cell(G54_KW, row) !=
                        before.MutiMOGrid54.cell(G54_KW, row) ||
                    expected.MutiMOGrid54.cell(G54_Su, row) !=
                        before.MutiMOGrid54.cell(G54_Su, row))
                    powerRowProposed(expected.proposals, row,
                                     {expected.MutiMOGrid54.cell(G54_KW, row),
                                      expected.MutiMOGrid54.cell(G54_Su, row)});
            }
        const std::vector<std::string> diff = projectDiff(expected, p);
        QVERIFY2(diff.empty(), qPrintable(QString::fromUtf8(c.what) + " leaves otherwise:" +
                                          QString::fromStdString(diffLines(diff))));
    }
}

}  // namespace ravelo::testing
