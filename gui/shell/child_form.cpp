#include "gui/shell/child_form.h"

#include <QEvent>

namespace ravelo::gui {

TChildForm::TChildForm(QObject* owner) : QWidget(nullptr) {
    Q_UNUSED(owner);
    setAttribute(Qt::WA_DontShowOnScreen, false);
}

TChildForm::TChildForm(QObject* owner, QWidget* parent) : QWidget(parent) {
    Q_UNUSED(owner);
    setWindowFlags(Qt::Widget);
    setAutoFillBackground(true);
    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
}

TChildForm::~TChildForm() = default;

bool TChildForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

}  // namespace ravelo::gui
