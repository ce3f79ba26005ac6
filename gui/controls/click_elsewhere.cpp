/*
 * Installs an application-wide event filter only while the field holds the focus, and runs the
 * callback on any press or double click aimed at a widget outside the area. The filter object is a
 * child of the field, so it is deleted with it, and its destructor removes the application filter.
 * Losing the focus to a pop-up keeps the watch on.
 */
#include "gui/controls/click_elsewhere.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>

namespace ravelo {

namespace {

// Watches the application's presses while its field has the focus.
class ClickElsewhere : public QObject {
  public:
    ClickElsewhere(QWidget* field, std::function<void()> finish, QWidget* area)
        : QObject(field), field_(field), area_(area ? area : field), finish_(std::move(finish)) {
        field->installEventFilter(this);
        // A field that already has the focus gets no FocusIn, so the watch starts here.
        if (field->hasFocus()) watch(true);
    }
    ~ClickElsewhere() override { watch(false); }
    ClickElsewhere(const ClickElsewhere&) = delete;
    ClickElsewhere& operator=(const ClickElsewhere&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == field_) {
            if (e->type() == QEvent::FocusIn) {
                watch(true);
            } else if (e->type() == QEvent::FocusOut &&
                       static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
                watch(false);
            }
            // The field's own events always go on to it unchanged.
            return false;
        }
        if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) &&
            watched->isWidgetType() && !inField(static_cast<QWidget*>(watched)) &&
            field_->hasFocus())
            finish_();
        // Returning false lets the press reach its target after finish_ has run.
        return false;
    }

  private:
    void watch(bool on) {
        // Keeps each install and removal of the application filter paired with watching_.
        if (on == watching_) return;
        watching_ = on;
        if (on)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }
    // Whether `w` is in the area or one of its own (a menu, a list), across windows.
    bool inField(const QWidget* w) const {
        for (; w; w = w->parentWidget())
            if (w == area_) return true;
        return false;
    }

    QWidget* field_;
    QWidget* area_;
    std::function<void()> finish_;
    bool watching_ = false;
};

}  // namespace

void finishOnClickElsewhere(QWidget* field, std::function<void()> finish, QWidget* area) {
    new ClickElsewhere(field, std::move(finish), area);
}

}  // namespace ravelo
