#include "gui/shell/window_fitter.h"

#include <QApplication>
#include <QDialog>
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
            // No larger than the area, where its least size allows; it is placed after this.
            const QSize fitted =
                fitInAvailableArea(*dialog, dialog->size()).expandedTo(dialog->minimumSize());
            if (fitted != dialog->size()) dialog->resize(fitted);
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
