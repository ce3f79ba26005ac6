#pragma once
// The start-up most GUI tests share, as one fixture: a fresh copy of the default data in a
// temporary folder, a recorder for the program's messages and questions, and the program with its
// main window shown (closing it asks nothing). A test class derives from it and starts the program
// in init(), or a test makes one of its own.
#include <QSize>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "gui/shell/main_form.h"
#include "gui/shell/program.h"
#include "program_support.h"
#include "tests/core/support/recording_ui.h"

namespace ravelo::testing {

struct ProgramFixture {
    std::unique_ptr<QTemporaryDir> dir;
    std::filesystem::path root;  // the folder holding Kov_Data
    RecordingUserInterface rec;
    std::unique_ptr<gui::Program> program;

    // Starts the program afresh with a new recorder that answers `answer` to every question it is
    // not given an answer for; a valid `size` is given to the main window before it is shown. False
    // when the window does not come up.
    bool startShown(QSize size = {}, Answer answer = Answer::Yes) {
        stopProgram();
        dir = std::make_unique<QTemporaryDir>();
        root = withDefaultData(*dir);
        rec = RecordingUserInterface();
        rec.defaultAnswer = answer;
        program = showProgram(root, &rec, size);
        return program != nullptr;
    }
    // The program goes, then its folder.
    void stopProgram() {
        program.reset();
        dir.reset();
    }

    gui::TMainForm& mainForm() { return program->mainForm(); }
};

}  // namespace ravelo::testing
