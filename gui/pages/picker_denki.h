#pragma once
// The picker on the electrical catalogue (electrical page). Esc does not cancel it.
#include "gui/pages/picker_dialog.h"

namespace ravelo::gui {

class TFm_De : public PickerDialog {
    Q_OBJECT
  public:
    TFm_De(Project& project, TDM1& dm, QWidget* parent = nullptr);
    QLabel* TextDe() const { return TitlePanel; }

  protected:
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace ravelo::gui
