#include "gui/shell/splash.h"

#include <QPainter>
#include <algorithm>

#include "gui/controls/window_place.h"
#include "gui/shell/program_pictures.h"
#include "gui/shell/start_picture.h"

namespace ravelo::gui {

namespace {

// The start picture from its runs of equal pixels.
QImage startPicture() {
    QImage image(start_picture::kWidth, start_picture::kHeight, QImage::Format_RGB32);
    auto* out = reinterpret_cast<std::uint32_t*>(image.bits());
    const std::size_t pixels = static_cast<std::size_t>(image.sizeInBytes()) / sizeof *out;
    std::size_t at = 0;
    for (std::size_t i = 0; i + 1 < start_picture::kRunWords && at < pixels; i += 2) {
        const std::size_t n = std::min<std::size_t>(start_picture::kRuns[i], pixels - at);
        std::fill_n(out + at, n, start_picture::kRuns[i + 1]);
        at += n;
    }
    return image;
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
