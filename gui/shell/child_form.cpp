/*
 * Base widget for the pages. Made without a parent, it is a window with its own title, size and
 * font. Made with a parent, it fills that parent and follows its resizes through an event filter.
 */
#include "gui/shell/child_form.h"

#include <QEvent>

namespace ravelo::gui {

TChildForm::TChildForm(QObject* owner) : QWidget(nullptr) {
    Q_UNUSED(owner);
    // Not embedded: an ordinary window with its own frame and caption.
    setWindowTitle(QStringLiteral("ChildForm"));
    resize(790, 460);
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPixelSize(12);
    setFont(f);
}

TChildForm::TChildForm(QObject* owner, QWidget* parent) : QWidget(parent), embedded_(parent != nullptr) {
    Q_UNUSED(owner);
    setWindowFlags(Qt::Widget);
    setAutoFillBackground(true);
    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
}

TChildForm::~TChildForm() = default;

void TChildForm::release() {
    // Only the first call acts. Later calls return before closing the catalogue, copying back or
    // scheduling the deletion again.
    if (released_) return;
    released_ = true;
    if (closeCatalogue_) closeCatalogue_();
    copyBack();
    hide();
    deleteLater();
}

bool TChildForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

}  // namespace ravelo::gui
