/*
 * Draws the program's icon and start picture with QPainter at the size asked for. programIcon
 * places everything at fractions of `size`, so one drawing serves every icon size. splashPicture
 * draws programIcon at 64 pixels in its top-left corner, with the title, subtitle and version
 * label beside and below it.
 */
#include "gui/shell/program_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "core/app/version.h"

namespace ravelo::gui {

QPixmap programIcon(int size) {
    QPixmap pm(size, size);
    // Starts transparent so the corners outside the rounded square show through; the square is
    // inset 1 pixel on each side, and its corner radius is a sixth of the size (for 48: 8).
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size, size);
    g.setColorAt(0, QColor(0x1e, 0x5a, 0xa8));
    g.setColorAt(1, QColor(0x0b, 0x2e, 0x5e));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
    // A pipe bend and a drop: the building services.
    QPen pen(QColor(0xf0, 0xf4, 0xfa), size / 9.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    // Down the left side, curving through the corner point (0.22, 0.75) into a line at three
    // quarters of the height; for size 64 the pen is about 7.1 pixels wide.
    path.moveTo(size * 0.22, size * 0.25);
    path.lineTo(size * 0.22, size * 0.55);
    path.quadTo(size * 0.22, size * 0.75, size * 0.45, size * 0.75);
    path.lineTo(size * 0.78, size * 0.75);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7c, 0xc8, 0xf8));
    QPainterPath drop;
    drop.moveTo(size * 0.62, size * 0.18);
    drop.quadTo(size * 0.78, size * 0.42, size * 0.62, size * 0.52);
    drop.quadTo(size * 0.46, size * 0.42, size * 0.62, size * 0.18);
    p.drawPath(drop);
    return pm;
}

QPixmap splashPicture(const QSize& size) {
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0x24, 0x63, 0xb4));
    g.setColorAt(1, QColor(0x0a, 0x2a, 0x58));
    p.fillRect(pm.rect(), g);
    p.drawPixmap(20, 24, programIcon(64));
    // The program's own font (no second font file is loaded for the start picture).
    QFont title(QStringLiteral("IPAGothic"));
    title.setPixelSize(30);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    // Text starts at x 96, right of the icon drawn from 20 to 84, and runs to 4 pixels short of
    // the right edge.
    p.drawText(QRect(96, 28, size.width() - 100, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Ravelo LT"));
    QFont sub(QStringLiteral("IPAGothic"));
    sub.setPixelSize(13);
    p.setFont(sub);
    p.drawText(QRect(96, 66, size.width() - 100, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("建築設備 概算見積りシステム"));
    p.setPen(QColor(0xc8, 0xd8, 0xf0));
    // The label's box ends 14 pixels above the bottom edge and 20 pixels inside the right edge.
    p.drawText(QRect(20, size.height() - 34, size.width() - 40, 20),
               Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Version ") + QString::fromStdString(versionLabel(programVersion())));
    return pm;
}

}  // namespace ravelo::gui
