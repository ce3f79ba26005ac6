#include "gui/shell/splash.h"

#include <QPainter>

#include "gui/controls/window_place.h"
#include "gui/shell/program_pictures.h"
#include "gui/shell/start_picture.h"

namespace ravelo::gui {

namespace {

// The start picture, shown from the pixels kept in the program: nothing is decoded or copied.
QImage startPicture() {
    return QImage(reinterpret_cast<const uchar*>(start_picture::kPixels), start_picture::kWidth,
                  start_picture::kHeight, start_picture::kWidth * 4, QImage::Format_RGB32);
}

}  // namespace

TForm_Spl::TForm_Spl()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(startPicture()) {
    setObjectName(QStringLiteral("Form_Spl"));
    setFixedSize(kSplashSize);
    centreInAvailableArea(*this);
}

void TForm_Spl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(rect(), picture_);
}

}  // namespace ravelo::gui
