/*
 * Builds the fixed-size about dialog on a grid. The program icon spans the first two rows of
 * column 0. The product name, description and version sit in column 1. The OK button spans both
 * columns below them and accepts the dialog. The dialog is centred on the screen.
 */
#include "gui/shell/about_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core/app/version.h"
#include "gui/controls/window_place.h"
#include "gui/shell/program_pictures.h"

namespace ravelo::gui {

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
    // The placeholder text stays when the program's version number is zero.
    Version = new QLabel(QStringLiteral("__"), this);
    Version->setObjectName(QStringLiteral("Version"));
    const ProgramVersion v = programVersion();
    // A non-zero version number replaces the placeholder with the text "Version" and the version
    // label.
    if (verNoOf(v) != 0)
        Version->setText(QStringLiteral("Version ") + QString::fromStdString(versionLabel(v)));
    grid->addWidget(Version, 2, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(ok, 3, 0, 1, 2, Qt::AlignCenter);
    // Centred on the screen.
    centreInAvailableArea(*this);
}

}  // namespace ravelo::gui
