#include "gui/controls/refusal_tip.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace ravelo {

namespace {

// The one refusal tip of the program: whose it is, what it says, and the time it has left. The tip
// window itself is the platform's tooltip (it also goes when the focus or a mouse button moves).
struct RefusalTip {
    QPointer<QWidget> control;
    QString text;
    QPointer<QTimer> timer;

    static RefusalTip& instance() {
        static RefusalTip tip;
        return tip;
    }
    bool shown() const { return control && QToolTip::isVisible() && QToolTip::text() == text; }
    void hide() {
        if (shown()) QToolTip::hideText();
        control = nullptr;
        if (timer) timer->stop();
    }
};

}  // namespace

void showRefusalTip(QWidget* control, const QPoint& globalPos, const QString& text) {
    RefusalTip& tip = RefusalTip::instance();
    if (!tip.timer) {
        tip.timer = new QTimer(qApp);
        tip.timer->setSingleShot(true);
        QObject::connect(tip.timer, &QTimer::timeout, [] { RefusalTip::instance().hide(); });
    }
    tip.control = control;
    tip.text = text;
    // The platform's own time is longer: the tip goes when this program's time is up, counted
    // afresh at each refusal (the platform keeps its first time for a tip shown again unchanged).
    QToolTip::showText(globalPos, text, control, QRect(), 10 * kRefusalTipMs);
    tip.timer->start(kRefusalTipMs);
}

void hideRefusalTip(QWidget* control) {
    RefusalTip& tip = RefusalTip::instance();
    if (tip.control == control) tip.hide();
}

}  // namespace ravelo
