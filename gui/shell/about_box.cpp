#include "gui/shell/about_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

#include "core/app/version.h"

namespace ravelo::gui {

QPixmap programIcon(int size) {
    QPixmap pm(size, size);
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
    QFont title = QApplication::font();
    title.setPixelSize(30);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(96, 28, size.width() - 100, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Ravelo LT"));
    QFont sub = QApplication::font();
    sub.setPixelSize(13);
    p.setFont(sub);
    p.drawText(QRect(96, 66, size.width() - 100, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("建築設備 概算見積りシステム"));
    p.setPen(QColor(0xc8, 0xd8, 0xf0));
    p.drawText(QRect(20, size.height() - 34, size.width() - 40, 20),
               Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Version ") + QString::fromStdString(versionLabel(programVersion())));
    return pm;
}

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Ravelo"));
    setFixedSize(290, 198);
    auto* grid = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(programIcon(48));
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    auto* product = new QLabel(QStringLiteral("Ravelo LT"), this);
    QFont f = product->font();
    f.setPixelSize(16);
    f.setBold(true);
    product->setFont(f);
    grid->addWidget(product, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("建築設備 概算見積りシステム"), this), 1, 1);
    Version = new QLabel(QStringLiteral("__"), this);
    Version->setObjectName(QStringLiteral("Version"));
    const ProgramVersion v = programVersion();
    if (verNoOf(v) != 0)
        Version->setText(QStringLiteral("Version ") + QString::fromStdString(versionLabel(v)));
    grid->addWidget(Version, 2, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(ok, 3, 0, 1, 2, Qt::AlignCenter);
    // Centred on the screen.
    if (QScreen* screen =
            owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

}  // namespace ravelo::gui
