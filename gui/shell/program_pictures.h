#pragma once
// The program's icon and start picture, drawn by the program itself. The start picture is drawn at
// build time (tools/start_picture_gen.cpp) and shown from the pixels kept in the program.
#include <QPixmap>
#include <QSize>

namespace ravelo::gui {

// The client area of the splash window, which the start picture fills.
inline constexpr QSize kSplashSize(342, 179);

QPixmap programIcon(int size);
QPixmap splashPicture(const QSize& size);

}  // namespace ravelo::gui
