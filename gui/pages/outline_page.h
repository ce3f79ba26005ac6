#pragma once
// Step ①: the project outline fields, their checks and derived values, and the change of building
// use. The fields edit the project's outline; every value is written back when a field is left.
#include <QWidget>
#include <functional>
#include <vector>

#include "core/model/outline_steps.h"

class QComboBox;
class QLineEdit;
class QLabel;
class QGroupBox;
class QScrollArea;

namespace ravelo {
class Project;
class TSaNumEdit;
class UserInterface;
}  // namespace ravelo

namespace ravelo::gui {

class NextUserInput;

class OutlinePage : public QWidget {
    Q_OBJECT
  public:
    OutlinePage(Project& project, QWidget* parent = nullptr);

    // Copies the project's outline into the fields.
    void loadFromModel();
    // The page is shown / left (step ①'s show and exit steps).
    void pageShown();
    void pageLeft();
    // Brings the project up to the fields: the field being edited is left as by the keyboard (its
    // check, and its derived values when its value changed), and the two text fields are copied.
    // A numeric value that its check refuses is not taken.
    void storeTexts();
    // Step ①'s next button, a step button, a save: the field being edited (or the one that refused
    // its value as the click left it) is checked as when it is left. False when its value is
    // refused: the field has the focus again, its last value taken and the refusal's tip, and the
    // step or the save must not go on. When `leaving` (the step is to change), also false when
    // leaving the field has just said what a rule replaced (the notice grew as the click or key
    // that leaves the step left the field): the step stays so that the notice is seen, and the
    // next click or key goes on.
    bool acceptFields(bool leaving = false);
    // The notice says nothing more of what was said before (the step shown again, a new project,
    // another use); the project keeps what the rules replaced.
    void dropNotices();

    // Hooks to the main window.
    std::function<void(const QString&)> setStatus;
    std::function<void()> refreshBanner;
    std::function<void()> henkoAri;  // SetHenkoAri
    std::function<void(const std::string&)> showMessage;
    std::function<bool(const std::string&)> confirm;  // Yes/No question; true on Yes
    std::function<bool(int use)> initProject;         // InitJutaku / InitJimusho
    // Asks whether a floor table the user typed into gives way to a new sample plan.
    std::function<UserInterface&()> ui;

    QLineEdit* Et_Bkn = nullptr;
    QLineEdit* Et_Cod = nullptr;
    QComboBox* CmB_SRC = nullptr;
    QComboBox* CmB_yoto = nullptr;
    TSaNumEdit* Et_HoMen = nullptr;
    TSaNumEdit* Et_Ukai = nullptr;
    TSaNumEdit* Et_Gkai = nullptr;
    TSaNumEdit* Et_sikiMen = nullptr;
    TSaNumEdit* Et_ChoHen = nullptr;
    TSaNumEdit* Et_TanHen = nullptr;
    TSaNumEdit* Et_noki = nullptr;
    QComboBox* CmB_ELV = nullptr;
    TSaNumEdit* Et_EVsu = nullptr;
    QComboBox* CmB_MPark = nullptr;
    TSaNumEdit* Et_PKsu = nullptr;
    QGroupBox* GroupBox06 = nullptr;
    QGroupBox* GroupBox07 = nullptr;
    // The values the rules derived over values that were not theirs (typed), from what to what, as
    // the page's fields were left since it was shown, each line while it still holds; hidden while
    // there are none. It stands below the fields, so that its lines move none of them.
    QLabel* OutlineNotice = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void fieldLeft(QWidget* w);
    // A field left: its check, and what follows from a changed value; false when refused, and the
    // field then shows its last value taken again.
    bool leaveField(QWidget* w);
    // The field whose leaving is still owed: the one with the focus in the window.
    QWidget* pendingField() const;
    // Leaves the pending field as the keyboard would: the field that refused its value, or nothing
    // (no field pending, or its value taken).
    QWidget* leavePending();
    // A refused field's tip, with the range the field takes.
    void tellRefusal(QWidget* w);
    // Holds the refusal of `w` until the user's next key or press.
    void holdRefusal(QWidget* w);
    OutlineField fieldOf(const TSaNumEdit* e) const;
    void useChanged(int index);
    // The notice's text as the outline stands now (replacementNotice of each line kept).
    void refreshNotice();
    // The notice grew as a field was left: until the user's next key or press, a step change
    // stays (acceptFields).
    void holdNotice();
    // The notice's place: below the fields, across the page, down to its foot.
    void placeNotice();
    void focusRing(QWidget* from, bool forward);

    Project& p_;
    QList<QWidget*> ring_;
    bool loading_ = false;
    bool refocusing_ = false;
    // The field that refused its value when it was left, until the user's next key or press: a
    // click on the next button that left it does not go on, and whatever the user does after the
    // refusal was told goes on as it would.
    QWidget* refused_ = nullptr;
    NextUserInput* refusalHeld_ = nullptr;  // ends the hold of refused_
    // What the notice said since the page was shown: the records of Project::OutlineReplaced it
    // shows, each while the project keeps it.
    std::vector<OutlineReplacement> said_;
    QScrollArea* noticeArea_ = nullptr;  // holds OutlineNotice
    QWidget* power_ = nullptr;           // the lifts and parking group, the last fields
    bool noticeNew_ = false;
    NextUserInput* noticeHeld_ = nullptr;  // ends noticeNew_
};

}  // namespace ravelo::gui
