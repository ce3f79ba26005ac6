#pragma once
// The running program: the data module, the project model and the main window, created in the order
// the start-up needs and alive until the program ends.
#include <QString>
#include <memory>

namespace ravelo::gui {

class TMainForm;
class TChildForm;

class Program {
public:
    // Shows the splash window, creates the data module, the main window and the plain child page, and
    // shows the main window. A table that cannot be read throws (the caller ends the program).
    // `programDir` is the folder that holds Kov_Data and Kov_Work (default: the program's own).
    static std::unique_ptr<Program> start(const QString& programDir = QString());
    ~Program();

    TMainForm& mainForm() { return *mainForm_; }

private:
    Program();
    std::unique_ptr<TMainForm> mainForm_;
    std::unique_ptr<TChildForm> childForm_;
};

}  // namespace ravelo::gui
