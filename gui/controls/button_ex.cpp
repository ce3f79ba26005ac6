/*
 * Implements a push button that closes its dialog with a stored modal result and, in its
 * owner-draw styles, paints its own face. The click handler reads modalResult_ at the moment of
 * the click, and setModalResult gives results 1 to 8 a stock caption unless the form is loading.
 * paintEvent hands bsStandard to QPushButton; otherwise it paints the face and passes the content
 * area to onDrawButton, or draws the caption centred.
 */
#include "gui/controls/button_ex.h"

#include <qdrawutil.h>

#include <QDialog>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace ravelo {

TButtonEx::TButtonEx(QWidget* parent) : QPushButton(parent) {
    // The result is read at click time; a button whose window is not a QDialog does nothing.
    connect(this, &QPushButton::clicked, this, [this] {
        if (modalResult_ == 0) return;
        if (auto* dlg = qobject_cast<QDialog*>(window())) dlg->done(modalResult_);
    });
}

void TButtonEx::setSytle(TButtonExStyle s) {
    if (sytle_ == s) return;
    sytle_ = s;
    update();
}

void TButtonEx::setModalResult(int r) {
    modalResult_ = r;
    if (loading_) return;
    static const char* const captions[] = {"OK",       "ｷｬﾝｾﾙ",    "中止(&A)",   "再試行(&R)",
                                           "無視(&I)", "はい(&Y)", "いいえ(&N)", "すべて"};
    // Results outside 1 to 8 leave the caption unchanged.
    if (r >= 1 && r <= 8) setText(QString::fromUtf8(captions[r - 1]));
}

QString TButtonEx::captionText() const {
    QString t = text();
    t.replace("\r\n", "\n");
    return t;
}

void TButtonEx::paintEvent(QPaintEvent* e) {
    if (sytle_ == TButtonExStyle::bsStandard) {
        QPushButton::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    const QPalette& pal = palette();
    const QColor face = pal.color(QPalette::Button);
    TOwnerDrawState st;
    st.selected = isDown();
    st.focused = hasFocus();
    st.disabled = !isEnabled();
    st.isDefault = isDefault();

    QRect r = rect();
    if (sytle_ == TButtonExStyle::bsOwnerDrawWithFrame) {
        QRect faceRect = r;
        // A default button gets a one-pixel outline in the window-text colour and a face one pixel
        // smaller on each side.
        if (st.isDefault) {
            p.setPen(pal.color(QPalette::WindowText));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            faceRect = r.adjusted(1, 1, -1, -1);
        }
        p.fillRect(faceRect, face);
        if (st.selected) {
            p.setPen(pal.color(QPalette::Dark));
            p.drawRect(faceRect.adjusted(0, 0, -1, -1));
        } else {
            qDrawShadePanel(&p, faceRect, pal, false, 1);
        }
        r.adjust(4, 4, -4, -4);
        if (st.focused) {
            QStyleOptionFocusRect fr;
            fr.initFrom(this);
            fr.rect = r;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fr, &p, this);
        }
        // Pressed content shifts one pixel right and down, after the focus rectangle has been
        // drawn.
        if (st.selected) r.adjust(1, 1, 0, 0);
    } else {
        p.fillRect(r, face);
    }

    if (onDrawButton) {
        onDrawButton(this, p, r, st);
        return;
    }
    // The caption, word-wrapped, as a block centred in the rectangle with its lines left-aligned.
    const int flags = Qt::TextWordWrap | Qt::TextExpandTabs | Qt::TextShowMnemonic | Qt::AlignLeft;
    const QRect measured =
        p.fontMetrics().boundingRect(r.adjusted(0, 0, -2, -2), flags, captionText());
    // Takes half the spare room on each side: an 80-pixel rectangle and a 50-pixel caption give dx
    // 15 and a 50-pixel block.
    const int dx = (r.width() - measured.width()) / 2;
    const int dy = (r.height() - measured.height()) / 2;
    const QRect block = r.adjusted(dx, dy, -dx, -dy);
    p.setPen(isEnabled() ? pal.color(QPalette::ButtonText)
                         : pal.color(QPalette::Disabled, QPalette::ButtonText));
    p.drawText(block, flags, captionText());
}

}  // namespace ravelo
