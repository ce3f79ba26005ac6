#pragma once
// The picker on the mechanical catalogue (sanitary and air-conditioning pages).
#include "gui/pages/picker_dialog.h"

namespace ravelo::gui {

class TFm_Ki : public PickerDialog {
    Q_OBJECT
  public:
    TFm_Ki(Project& project, TDM1& dm, QWidget* parent = nullptr);
    QLabel* TextKi() const { return TitlePanel; }
};

}  // namespace ravelo::gui
