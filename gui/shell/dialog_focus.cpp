#include "gui/shell/dialog_focus.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ravelo::gui {

namespace {

constexpr const char* kName = "ravelo_dialogFocusReturn";

// A modal window of the program's own (not a popup or a tooltip).
bool modalWindow(QObject* o) {
    if (!o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    return w->isWindow() && w->isModal() && w->windowType() != Qt::Popup &&
           w->windowType() != Qt::ToolTip;
}

class DialogFocusReturn : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous() && modalWindow(watched)) {
            // Shown, not yet active: the active window is the one the user was in; right after
            // another dialog (a question, then its outcome), the window that one returns to.
            QPointer<QWidget> before = QApplication::activeWindow();
            if (!before || before == watched || !before->isVisible()) before = pending_;
            // (A dialog is hidden before it goes, so its entry goes with its hiding.)
            if (before && before != watched) activeBefore_.insert(watched, before);
        } else if (event->type() == QEvent::Hide && !event->spontaneous() && modalWindow(watched)) {
            auto* dialog = static_cast<QWidget*>(watched);
            QPointer<QWidget> back = activeBefore_.take(watched);
            if (!back && dialog->parentWidget()) back = dialog->parentWidget()->window();
            if (!back) return false;
            pending_ = back;
            QTimer::singleShot(0, back, [this, back] {
                if (pending_ == back) pending_ = nullptr;
                giveBack(back);
            });
        }
        return false;
    }

  private:
    // Once the dialog has gone: the window gets the keyboard again unless another window has it,
    // or another dialog stands over it.
    static void giveBack(QWidget* window) {
        if (!window->isVisible()) return;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != window) return;
        QWidget* active = QApplication::activeWindow();
        if (active && active != window && active->isVisible()) return;
        window->activateWindow();
    }

    QHash<QObject*, QPointer<QWidget>> activeBefore_;
    QPointer<QWidget> pending_;  // the window a dialog just gone returns to, until it has
};

}  // namespace

void installDialogFocusReturn(QApplication& app) {
    if (app.findChild<QObject*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly)) return;
    auto* filter = new DialogFocusReturn(&app);
    filter->setObjectName(QString::fromLatin1(kName));
    app.installEventFilter(filter);
}

}  // namespace ravelo::gui
