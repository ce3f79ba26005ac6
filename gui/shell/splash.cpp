#include "gui/shell/splash.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "gui/shell/about_box.h"

namespace ravelo::gui {

TForm_Spl::TForm_Spl()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Form_Spl"));
    setFixedSize(342, 179);
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TForm_Spl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Drawn at the first paint, then kept.
    if (picture_.isNull()) picture_ = splashPicture(size());
    p.drawPixmap(rect(), picture_);
}

}  // namespace ravelo::gui
