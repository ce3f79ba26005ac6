// Ravelo LT: program start.
#include <exception>
#include <memory>

#include "gui/shell/application.h"
#include "gui/shell/program.h"

int main(int argc, char** argv) {
    ravelo::gui::RaveloApplication app(argc, argv);
    std::unique_ptr<ravelo::gui::Program> program;
    try {
        // A throw while starting is handed to the application's handler and the program exits with
        // 1; the event loop never runs.
        program = ravelo::gui::Program::start();
    } catch (const std::exception& e) {
        app.handleException(e.what());
        return 1;
    }
    // A null program, even without a throw, also exits with 1.
    if (!program) return 1;
    app.setStartingUp(false);
    return app.exec();
}
