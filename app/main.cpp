// Ravelo LT: program start.
#include <csignal>
#include <exception>
#include <memory>

#include "gui/shell/application.h"
#include "gui/shell/program.h"

int main(int argc, char** argv) {
    // Before anything is written: a write past a file-size limit fails (EFBIG) and is reported
    // instead of ending the program (the application object ignores the signal too).
    std::signal(SIGXFSZ, SIG_IGN);
    ravelo::gui::RaveloApplication app(argc, argv);
    std::unique_ptr<ravelo::gui::Program> program;
    try {
        program = ravelo::gui::Program::start();
    } catch (const std::exception& e) {
        app.handleException(e.what());
        return 1;
    }
    if (!program) return 1;
    app.setStartingUp(false);
    return app.exec();
}
