#pragma once
// What the core needs of the screen: message boxes, questions, a failure list and the progress
// gauge. The Qt program implements it with message boxes and the status-bar gauge; tests record
// (tests/core/support/recording_ui.h).
#include <string>
#include <vector>

namespace ravelo {

// SaveDiscardCancel: the question before unsaved work is dropped, answered Save (save it first),
// Discard (go on without saving) or Cancel (stay). YesNoDefaultNo: Yes and No with No the default
// (Enter), for a question whose Yes replaces or drops work (the user's or another's).
enum class Buttons {
    Ok,
    OkCancel,
    YesNo,
    YesCancel,
    AbortIgnore,
    SaveDiscardCancel,
    YesNoDefaultNo
};
enum class Answer { Ok, Yes, No, Cancel, Abort, Ignore, Save, Discard };
enum class Icon { None, Information, Question, Warning, Error };

class UserInterface {
  public:
    virtual ~UserInterface() = default;
    // A plain message box (ShowMessage).
    virtual void showMessage(const std::string& text) = 0;
    // A modal question with the given buttons.
    virtual Answer ask(const std::string& text, Buttons buttons, Icon icon = Icon::Question) = 0;
    // The look-up failures of one run, one line each, in one list the user can scroll and copy.
    virtual void showFailures(const std::string& title, const std::vector<std::string>& lines) = 0;
    // Progress of a long run in percent; begin/end place and remove the gauge.
    virtual void progressBegin() {}
    virtual void progress(int /*percent*/) {}
    virtual void progressEnd() {}
};

// The question every data grid asks before it deletes a row, with the buttons OK and Cancel; true
// on OK.
inline constexpr const char* kDeleteRowQuestion = "レコードを削除しますか?";
inline bool askDeleteRow(UserInterface& ui) {
    return ui.ask(kDeleteRowQuestion, Buttons::OkCancel, Icon::Question) == Answer::Ok;
}

}  // namespace ravelo
