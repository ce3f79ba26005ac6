/*
 * Shows as much of a stored full text as fits in the label's current width, ending in "…". It
 * stores the text it is given in full_ and sets the base QLabel only to the clipped version. Size
 * hints ask for the whole text's width at most and the ellipsis at least, and elide() recomputes
 * the clipped text after each text, size, font or style change.
 */
#include "gui/controls/elided_label.h"

#include <QEvent>

namespace ravelo {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidedLabel::setText(const QString& text) {
    full_ = text;
    // The preferred width depends on the full text, so the layout must ask for size hints again.
    updateGeometry();
    elide();
}

QSize ElidedLabel::sizeHint() const {
    const QMargins m = contentsMargins();
    // The preferred width is the whole text plus margins, so the layout gives the label everything
    // when the row has room.
    return {fontMetrics().horizontalAdvance(full_) + m.left() + m.right() + 2 * margin(),
            QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    // The minimum is the ellipsis alone, so a crowded row can shrink the label down to "…".
    return {
        fontMetrics().horizontalAdvance(QStringLiteral("…")) + m.left() + m.right() + 2 * margin(),
        QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // Font and style changes alter the metrics, so the text is clipped again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) elide();
}

void ElidedLabel::elide() {
    // The room excludes the margin on both sides, matching the size hints.
    const int room = contentsRect().width() - 2 * margin();
    const QString shown = fontMetrics().elidedText(full_, Qt::ElideRight, room);
    // The text is reset only when it changed, which avoids needless repaints.
    if (shown != QLabel::text()) QLabel::setText(shown);
}

}  // namespace ravelo
