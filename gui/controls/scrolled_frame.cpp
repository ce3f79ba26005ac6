#include "gui/controls/scrolled_frame.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

namespace ravelo {

namespace {
// How far a click on a scroll bar's arrow moves the contents.
constexpr int kLineStep = 20;
}  // namespace

ScrolledFrame::ScrolledFrame(QWidget* parent) : QWidget(parent) {
    view_ = new QWidget(this);
    view_->setObjectName(QStringLiteral("ScrolledFrameView"));
    across_ = new QScrollBar(Qt::Horizontal, this);
    down_ = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {across_, down_}) {
        bar->setSingleStep(kLineStep);
        bar->setVisible(false);
        connect(bar, &QScrollBar::valueChanged, this, &ScrolledFrame::scrollContents);
    }
    // A control the keyboard takes the user to comes into view. One the mouse pressed on is in
    // view already, and stays where it is under the mouse.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && QGuiApplication::mouseButtons() == Qt::NoButton) ensureVisible(now);
    });
}

void ScrolledFrame::setContents(QWidget* contents) {
    contents_ = contents;
    contents_->setParent(view_);
    contents_->installEventFilter(this);
    contents_->show();
    place();
}

void ScrolledFrame::setWindowDesignSize(const QSize& size) {
    windowDesign_ = size;
    place();
}

QSize ScrolledFrame::designedSize() const {
    QSize size = contents_->minimumSizeHint().expandedTo(QSize(0, 0));
    const QWidget* w = window();
    // What the window holds besides the frame (its menu and status bars) keeps its size.
    if (w != this && windowDesign_.isValid())
        size = size.expandedTo(windowDesign_ - (w->size() - this->size()));
    return size;
}

void ScrolledFrame::place() {
    if (!contents_) return;
    const QSize need = designedSize();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, across_);
    bool wide = need.width() > width();
    bool tall = need.height() > height();
    // A bar along one edge takes room from the other way.
    if (wide && !tall) tall = need.height() > height() - extent;
    if (tall && !wide) wide = need.width() > width() - extent;
    const QSize view(std::max(0, width() - (tall ? extent : 0)),
                     std::max(0, height() - (wide ? extent : 0)));
    view_->setGeometry(QRect(QPoint(0, 0), view));
    across_->setGeometry(0, view.height(), view.width(), extent);
    down_->setGeometry(view.width(), 0, extent, view.height());
    across_->setRange(0, wide ? need.width() - view.width() : 0);
    across_->setPageStep(std::max(1, view.width()));
    down_->setRange(0, tall ? need.height() - view.height() : 0);
    down_->setPageStep(std::max(1, view.height()));
    across_->setVisible(wide);
    down_->setVisible(tall);
    contents_->resize(need.expandedTo(view));
    scrollContents();
}

void ScrolledFrame::scrollContents() {
    if (contents_) contents_->move(-across_->value(), -down_->value());
}

void ScrolledFrame::ensureVisible(const QWidget* w) {
    if (!contents_ || !contents_->isAncestorOf(w)) return;
    if (across_->maximum() == 0 && down_->maximum() == 0) return;
    const QRect r(w->mapTo(contents_, QPoint(0, 0)), w->size());
    auto axis = [](QScrollBar* bar, int start, int length, int room) {
        int value = bar->value();
        if (start + length > value + room) value = start + length - room;
        if (start < value) value = start;
        bar->setValue(value);
    };
    axis(across_, r.x(), r.width(), view_->width());
    axis(down_, r.y(), r.height(), view_->height());
}

QSize ScrolledFrame::sizeHint() const {
    return contents_ ? contents_->sizeHint() : QWidget::sizeHint();
}

QSize ScrolledFrame::minimumSizeHint() const {
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, across_);
    return {4 * extent, 4 * extent};
}

bool ScrolledFrame::eventFilter(QObject* watched, QEvent* event) {
    // The contents' layout has changed what it needs.
    if (watched == contents_ && event->type() == QEvent::LayoutRequest) place();
    return QWidget::eventFilter(watched, event);
}

void ScrolledFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// A turn of the wheel that no control of the contents took scrolls the contents: up and down where
// they scroll that way, else across.
void ScrolledFrame::wheelEvent(QWheelEvent* event) {
    const QPoint turn = event->angleDelta();
    QScrollBar* bar = std::abs(turn.x()) > std::abs(turn.y()) ? across_ : down_;
    if (!bar->isVisible()) bar = bar == across_ ? down_ : across_;
    if (!bar->isVisible()) {
        event->ignore();
        return;
    }
    QCoreApplication::sendEvent(bar, event);
}

}  // namespace ravelo
