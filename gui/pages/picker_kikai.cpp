/*
 * Binds the picker to the DSetGazo catalogue as the non-electrical picker and names its title
 * label TextKi.
 */
#include "gui/pages/picker_kikai.h"

#include <QLabel>

#include "core/tables/data_module.h"

namespace ravelo::gui {

TFm_Ki::TFm_Ki(Project& project, TDM1& dm, QWidget* parent)
    : PickerDialog(project, dm.DSetGazo, false, parent) {
    setObjectName(QStringLiteral("Fm_Ki"));
    TitlePanel->setObjectName(QStringLiteral("TextKi"));
}

}  // namespace ravelo::gui
