#pragma once
// The user interface of the tests: it records what the core shows and asks.
#include <string>
#include <vector>

#include "core/ui/user_interface.h"

namespace ravelo {

// Records everything; answers with a queue of prepared answers (default Yes). A question with the
// buttons OK and Cancel takes Yes as OK and No as Cancel; one with Save, Discard and Cancel takes
// Yes as Discard (go on without saving) and No as Cancel.
class RecordingUserInterface : public UserInterface {
  public:
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<Buttons> questionButtons;  // the buttons of each question
    std::vector<std::vector<std::string>> failureLists;
    std::vector<int> progressSteps;
    std::vector<Answer> answers;  // consumed front to back
    Answer defaultAnswer = Answer::Yes;

    void showMessage(const std::string& text) override { messages.push_back(text); }
    Answer ask(const std::string& text, Buttons buttons, Icon) override {
        questions.push_back(text);
        questionButtons.push_back(buttons);
        Answer a = defaultAnswer;
        if (!answers.empty()) {
            a = answers.front();
            answers.erase(answers.begin());
        }
        if (buttons == Buttons::OkCancel && (a == Answer::Yes || a == Answer::No))
            return a == Answer::Yes ? Answer::Ok : Answer::Cancel;
        if (buttons == Buttons::SaveDiscardCancel && (a == Answer::Yes || a == Answer::No))
            return a == Answer::Yes ? Answer::Discard : Answer::Cancel;
        return a;
    }
    void showFailures(const std::string&, const std::vector<std::string>& lines) override {
        failureLists.push_back(lines);
    }
    void progress(int percent) override { progressSteps.push_back(percent); }
};

}  // namespace ravelo
