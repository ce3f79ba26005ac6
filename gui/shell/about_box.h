#pragma once
#include <QDialog>

class QLabel;

namespace ravelo::gui {

// The about box: icon, product name, description, version and an OK button.
class TAboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutBox(QWidget* owner);
    QLabel* Version = nullptr;
};

}  // namespace ravelo::gui
