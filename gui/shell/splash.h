#pragma once
#include <QImage>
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
    QImage picture_;  // drawn at build time
};

}  // namespace ravelo::gui
