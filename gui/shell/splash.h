#pragma once
#include <QPixmap>
#include <QWidget>

namespace ravelo::gui {

// The start picture shown while the data module and the main window are created.
class TForm_Spl : public QWidget {
    Q_OBJECT
  public:
    TForm_Spl();

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QPixmap picture_;  // drawn at the first paint
};

}  // namespace ravelo::gui
