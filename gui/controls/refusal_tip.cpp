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
    QPoint pos;
    QString text;
    QPointer<QTimer> timer;
    // Armed by keepRefusalTipThroughMenuClose: watches the application's events.
    QPointer<QObject> keeper;

    static RefusalTip& instance() {
        static RefusalTip tip;
        return tip;
    }
    bool shown() const { return control && QToolTip::isVisible() && QToolTip::text() == text; }
    void hide() {
        if (shown()) QToolTip::hideText();
        control = nullptr;
        if (timer) timer->stop();
        disarm();
    }
    void disarm() {
        if (keeper) keeper->deleteLater();
        keeper = nullptr;
    }
    // Shows the tip again where it was, when it is still due and the window system took it away.
    void showAgain() {
        if (!control || !timer || !timer->isActive() || shown()) return;
        QToolTip::showText(pos, text, control, QRect(), 10 * kRefusalTipMs);
    }
};

// The time the platform's tip takes to go after a pointer leaves (it goes at once for the other
// events), and a little more: the tip is shown again after it.
constexpr int kSettleMs = 400;

// Watches the events that take the platform's tip away while a menu closes, and shows the tip again
// once they have settled; a key or mouse button pressed ends the watch.
class MenuCloseKeeper : public QObject {
  public:
    explicit MenuCloseKeeper(QObject* parent) : QObject(parent) {
        settle_.setSingleShot(true);
        settle_.setInterval(kSettleMs);
        QObject::connect(&settle_, &QTimer::timeout, this,
                         [] { RefusalTip::instance().showAgain(); });
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
                RefusalTip::instance().disarm();
                break;
            case QEvent::Leave:
            case QEvent::Enter:
            case QEvent::WindowActivate:
            case QEvent::WindowDeactivate:
            case QEvent::FocusIn:
            case QEvent::FocusOut:
                settle_.start();
                break;
            default:
                break;
        }
        return QObject::eventFilter(o, e);
    }

  private:
    QTimer settle_;
};

}  // namespace

void showRefusalTip(QWidget* control, const QPoint& globalPos, const QString& text) {
    RefusalTip& tip = RefusalTip::instance();
    if (!tip.timer) {
        tip.timer = new QTimer(qApp);
        tip.timer->setSingleShot(true);
        QObject::connect(tip.timer, &QTimer::timeout, [] { RefusalTip::instance().hide(); });
    }
    tip.disarm();
    tip.control = control;
    tip.pos = globalPos;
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

void keepRefusalTipThroughMenuClose(QWidget* control) {
    RefusalTip& tip = RefusalTip::instance();
    if (!control || tip.control != control || !tip.timer || !tip.timer->isActive()) return;
    tip.disarm();
    auto* keeper = new MenuCloseKeeper(qApp);
    qApp->installEventFilter(keeper);
    tip.keeper = keeper;
}

}  // namespace ravelo
