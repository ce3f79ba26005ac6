#pragma once
// The application object: catches every exception that escapes an event handler and hands it to
// the application-wide handler. Made first at the program's start, it also ignores SIGXFSZ, so that
// a write past a file-size limit fails (EFBIG) instead of ending the program.
#include <QApplication>
#include <functional>
#include <string>

namespace ravelo::gui {

class RaveloApplication : public QApplication {
    Q_OBJECT
  public:
    RaveloApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the exception the way the program's policy says; ends the program where it must.
    void handleException(const std::string& message);
    void setStartingUp(bool on) { startingUp_ = on; }
    bool startingUp() const { return startingUp_; }

    // Replaceable for tests: how a message is shown, and how the program ends.
    std::function<void(const QString&)> showMessage;
    std::function<void()> terminate;

  private:
    bool startingUp_ = true;
};

}  // namespace ravelo::gui
