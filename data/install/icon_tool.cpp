// Writes the program icon into the freedesktop hicolor theme layout:
// <folder>/hicolor/<n>x<n>/apps/ravelo-lt.png for every size the desktops look for.
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

#include "gui/shell/program_pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <icon folder>\n", argv[0]);
        return 2;
    }
    // Qt must be told to use the offscreen platform before QGuiApplication is built, so the tool
    // runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
        // mkpath also makes any missing parent folders; the first size that cannot be written
        // stops the run with status 1, and the icons already written stay.
        if (!QDir().mkpath(dir) ||
            !ravelo::gui::programIcon(size).save(dir + QStringLiteral("/ravelo-lt.png"), "PNG")) {
            std::fprintf(stderr, "cannot write the %dx%d icon into %s\n", size, size,
                         qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
