#pragma once
// The look-up failures that the steps of one operation report (a new project runs the reset and
// the pre-fill chain, each with failures of its own), held and shown once the operation is done,
// as one list. Every other call goes straight through.
#include <string>
#include <vector>

#include "core/ui/user_interface.h"

namespace ravelo {

class FailureSummary : public UserInterface {
  public:
    explicit FailureSummary(UserInterface& screen) : screen_(screen) {}

    void showMessage(const std::string& text) override { screen_.showMessage(text); }
    Answer ask(const std::string& text, Buttons buttons, Icon icon) override {
        return screen_.ask(text, buttons, icon);
    }
    void showFailures(const std::string& title, const std::vector<std::string>& lines) override;
    void progressBegin() override { screen_.progressBegin(); }
    void progress(int percent) override { screen_.progress(percent); }
    void progressEnd() override { screen_.progressEnd(); }

    // Shows what was held as one list, under the title the steps gave it when they all gave the
    // same, else under `title` (the operation's); nothing when nothing failed. What was shown is
    // no longer held.
    void show(const std::string& title);

  private:
    UserInterface& screen_;
    std::vector<std::string> titles_;  // each title once, in the order they came
    std::vector<std::string> lines_;
};

}  // namespace ravelo
