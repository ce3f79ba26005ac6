#include "gui/shell/window_fitter.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "gui/controls/window_place.h"

namespace ravelo::gui {

namespace {

constexpr const char* kFitting = "ravelo_fitting";

// Whether `w` is a dialog window whose size and place are its own (not maximised or full screen).
QDialog* freeDialog(QObject* w) {
    auto* dialog = qobject_cast<QDialog*>(w);
    if (!dialog || !dialog->isWindow() ||
        (dialog->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return nullptr;
    return dialog;
}

// A dialog that even at its least size is larger than the available area, made of its contents
// above a row of buttons (the printer properties of the print dialog on a small or scaled screen):
// its contents go into a scroll area, so that the dialog can be made as small as the area and its
// buttons stay whole below them. True when it was done.
bool scrollContents(QDialog& dialog) {
    const QSize room = fitInAvailableArea(dialog, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    const QSize least = dialog.minimumSizeHint().expandedTo(dialog.minimumSize());
    if (least.width() <= room.width() && least.height() <= room.height()) return false;
    auto* column = qobject_cast<QVBoxLayout*>(dialog.layout());
    if (!column || column->count() != 2) return false;
    QWidget* contents = column->itemAt(0)->widget();
    if (!contents || qobject_cast<QScrollArea*>(contents) ||
        !qobject_cast<QDialogButtonBox*>(column->itemAt(1)->widget()))
        return false;
    auto* scroll = new QScrollArea(&dialog);
    scroll->setObjectName(QStringLiteral("DialogScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    delete column->replaceWidget(contents, scroll);
    scroll->setWidget(contents);
    contents->show();
    scroll->show();
    column->activate();
    return true;
}

class DialogFitter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            // A dialog that grows on the screen (its options shown) stays within the area; one the
            // user sizes stays where the user puts it.
            if (event->spontaneous()) return false;
            QDialog* dialog = freeDialog(watched);
            if (dialog && dialog->isVisible() && !dialog->property(kFitting).toBool())
                keepInAvailableArea(*dialog);
            return false;
        }
        if (event->type() != QEvent::Show || event->spontaneous()) return false;
        QDialog* dialog = freeDialog(watched);
        if (!dialog || dialog->property(kFitting).toBool()) return false;
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (!box) {
            // No larger than the area, where its least size allows (or its contents scroll); it is
            // placed after this.
            QSize wanted = dialog->size();
            if (scrollContents(*dialog))
                wanted.rwidth() += dialog->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            const QSize fitted =
                fitInAvailableArea(*dialog, wanted).expandedTo(dialog->minimumSize());
            if (fitted != dialog->size()) dialog->resize(fitted);
            // Qt places a dialog over its parent within the area in whole pixels of the program,
            // which on a screen scaled by a fraction may end past its last device pixel.
            keepInAvailableArea(*dialog);
            return false;
        }
        // A message box sizes itself for its text as it is shown: that size is fitted before the
        // window system places it.
        box->setProperty(kFitting, true);
        static_cast<QObject*>(box)->event(event);
        fitMessageBox(*box);
        box->setProperty(kFitting, false);
        return true;
    }
};

}  // namespace

void installWindowFitter(QApplication& app) {
    app.installEventFilter(new DialogFitter(&app));
}

void fitMessageBox(QMessageBox& box) {
    // The largest box the area holds, its frame included.
    const QSize room = fitInAvailableArea(box, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    if (box.width() <= room.width() && box.height() <= room.height()) return;
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!label || !grid || qobject_cast<QScrollArea*>(label->parentWidget()->parentWidget()))
        return;
    // What the box holds besides its text keeps its size; the text has the rest, and scrolls.
    const QSize text = label->size();
    const QSize besides = box.size() - text;
    const int bar = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    auto* scroll = new QScrollArea(&box);
    scroll->setObjectName(QStringLiteral("MessageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    delete grid->replaceWidget(label, scroll);
    scroll->setWidget(label);
    label->show();
    scroll->show();
    scroll->setFixedSize(std::min(text.width() + bar, room.width() - besides.width()),
                         std::min(text.height() + bar, room.height() - besides.height()));
    // The box sizes itself again around the scroll area, now, before it is placed.
    grid->invalidate();
    grid->activate();
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(&box, &relayout);
    centreInAvailableArea(box);
}

}  // namespace ravelo::gui
