#pragma once
// The print dialog of the previews driven as the user drives it: what it offers as it comes up,
// the destination chosen by keys, a file name typed, and Enter.
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <string>
#include <utility>

#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "gui/output/print_dialog.h"
#include "gui/pages/uchi_page.h"
#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "program_support.h"
#include "steps_support.h"

namespace ravelo::testing {

// Two sheets of each document: 40 rows in each breakdown and 70 in each outline, put in place of
// what the project held. False when a row could not be added.
inline bool fillTwoSheetsOfEach(gui::Program& program) {
    TDM1& dm = program.dataModule();
    for (auto [t, kno] : {std::pair{&dm.DSetUchiPi, 2307}, std::pair{&dm.DSetUchiDen, 6217}}) {
        t->emptyTable();
        for (int i = 1; i <= 40; ++i)
            if (!t->appendRecord({Value::integer(i), Value::integer(kno / 10), Value::integer(kno),
                                  Value::integer(0), Value::text("名称 " + std::to_string(i)),
                                  Value::text("仕様"), Value::text("式"),
                                  Value::currency(Currency::fromLongDouble(1)),
                                  Value::currency(Currency::fromLongDouble(1000)),
                                  Value::currency(Currency::fromLongDouble(1000)), Value(), Value(),
                                  Value()}))
                return false;
    }
    Project& project = program.project();
    for (GridData* g :
         {&project.MutiMOGridGai1, &project.MutiMOGridGai2, &project.MutiMOGridGai3}) {
        *g = GridData(3, 70, 0, 0);
        for (int r = 0; r < 70; ++r) g->setCell(2, r, "行 " + std::to_string(r));
    }
    return true;
}

// A housing project named `name` entered on ① and ②, taken to ⑥ with two sheets of each
// document (fillTwoSheetsOfEach on the way); `page` is ⑥. False where a step could not be taken.
inline bool reachStepSixWithTwoSheetsOfEach(gui::Program& program, const QString& name,
                                            gui::TUchi*& page) {
    gui::TMainForm& w = program.mainForm();
    if (!enterSteps12(w, name, false) || !clickNextTo(w, 5) || !fillTwoSheetsOfEach(program) ||
        !clickNextTo(w, 6))
        return false;
    page = qobject_cast<gui::TUchi*>(w.heldPage(6));
    return page != nullptr;
}

// The preview button of a document on ⑥ clicked, as the user opens it: 1 the mechanical
// breakdown, 3 the electrical one, 11-13 the outline tabs.
inline void clickPreviewOf(gui::TUchi* page, int prtMode) {
    if (prtMode == 1) {
        clickTab(page->PageControl2, gui::TUchi::pgMechanical);
        QTest::mouseClick(page->SpdBtnPreVew, Qt::LeftButton);
    } else if (prtMode == 3) {
        clickTab(page->PageControl2, gui::TUchi::pgElectrical);
        QTest::mouseClick(page->SpBtnEView, Qt::LeftButton);
    } else {
        clickTab(page->PageControl2, gui::TUchi::pgOutline);
        clickTab(page->PageControl10, prtMode - 11);
        QTest::mouseClick(page->SpButton1PGai, Qt::LeftButton);
    }
}

// What the print dialog shows as it comes up: the destination chosen, and the file offered.
struct Offered {
    QString destination;
    QString file;
    bool fileEnabled = false;
};

inline Offered offeredBy(QDialog* d) {
    auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file = d->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!printers || !file) return {};
    return {printers->currentText(), file->text(), file->isEnabled()};
}

// Waits until the print dialog `d` has the print service's list of queues (or was told none).
inline bool queuesListedIn(gui::PrintDialog* d) {
    QDeadlineTimer deadline(10000);
    while (!d->queuesAnswered() && !deadline.hasExpired()) QTest::qWait(10);
    return d->queuesAnswered();
}

// The dialog's list of destinations, by keys: End for the PDF file, Home for the queue.
inline void chooseDestination(QDialog* d, Qt::Key key) {
    auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
    QVERIFY(printers);
    printers->setFocus();
    QTest::keyClick(printers, key);
}

// Enter pressed where the focus is, as the user confirms the dialog. A question or warning that
// comes up over it is noted in `asked` and answered by Escape; a dialog that then stays open is
// cancelled.
inline void pressEnter(QDialog* d, QStringList& asked) {
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&asked] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked << box->text();
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    watch.start(20);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : d, Qt::Key_Return);
    watch.stop();
    if (d->isVisible()) d->reject();
}

// Runs `f` on the next dialog that comes up over `under`, once it is the active modal window.
inline void onNextDialogOver(QWidget* under, std::function<void(QDialog*)> f) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, under, f, watch = ModalWatch()] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if ((!w || w == under) && !watch.expired() && watch.testGoesOn()) return;
        timer->stop();
        timer->deleteLater();
        if (!watch.testGoesOn()) return;
        if (w && w != under)
            f(w);
        else
            QTest::qFail("no dialog came up", __FILE__, __LINE__);
    });
    timer->start(10);
}

// The file name field, emptied and given `path` as the user types it.
inline void typeFile(QDialog* d, const QString& path) {
    auto* file = d->findChild<QLineEdit*>(QStringLiteral("filename"));
    QVERIFY(file);
    QTest::mouseClick(file, Qt::LeftButton);
    QTest::keyClick(file, Qt::Key_A, Qt::ControlModifier);
    file->insert(path);  // typed through the input method (QTest types ASCII keys only)
}

}  // namespace ravelo::testing
