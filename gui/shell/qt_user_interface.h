#pragma once
// The core's UserInterface on the screen: message boxes with Japanese buttons, the failure list and
// the progress gauge on the main window's status bar.
#include <QPointer>
#include <QString>

#include "core/ui/user_interface.h"

class QWidget;
class QStatusBar;
class QProgressBar;

namespace ravelo::gui {

// The application title shown on message boxes.
inline const char* kAppTitle = "Ravelo LT";

class QtUserInterface : public UserInterface {
  public:
    explicit QtUserInterface(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void setStatusBar(QStatusBar* bar);

    void showMessage(const std::string& text) override;
    Answer ask(const std::string& text, Buttons buttons, Icon icon) override;
    void showFailures(const std::string& title, const std::vector<std::string>& lines) override;
    void progressBegin() override;
    void progress(int percent) override;
    void progressEnd() override;

  private:
    void paintWindowBehind();

    QPointer<QWidget> parent_;
    QPointer<QStatusBar> statusBar_;
    QPointer<QProgressBar> gauge_;
};

// Texts of the core use "\r\n" and "\n" for line breaks; a message box wants "\n".
QString toDisplayText(const std::string& text);

}  // namespace ravelo::gui
