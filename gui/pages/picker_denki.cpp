#include "gui/pages/picker_denki.h"

#include <QKeyEvent>
#include <QLabel>

#include "core/tables/data_module.h"

namespace ravelo::gui {

TFm_De::TFm_De(Project& project, TDM1& dm, QWidget* parent)
    : PickerDialog(project, dm.DSetEGazo, true, parent) {
    setObjectName(QStringLiteral("Fm_De"));
    TitlePanel->setObjectName(QStringLiteral("TextDe"));
}

void TFm_De::keyPressEvent(QKeyEvent* e) {
    // This dialog has no cancel button: Esc closes nothing.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    PickerDialog::keyPressEvent(e);
}

}  // namespace ravelo::gui
