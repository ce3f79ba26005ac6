#pragma once
// The main window: banner, step bar, the five pages, status bar, menus and navigation.
#include <QMainWindow>
#include <array>
#include <functional>
#include <string>

#include "core/ui/user_interface.h"
#include "gui/controls/elided_label.h"
#include "gui/pages/step_host.h"

class QAction;
class QFrame;
class QLabel;
class QStackedWidget;
class QToolButton;
class QPushButton;
class QSessionManager;

namespace ravelo::gui {

class TChildForm;
class QtUserInterface;

class TMainForm : public QMainWindow, public StepHost {
    Q_OBJECT
  public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Navigation.
    void SetNaviBtn(int step);
    // Steps ③ to ⑥ are open exactly while the automatic setting is current (`current`): they open
    // however step ② was left, as an open of the project saved then opens them, and close when a
    // change of step ① or ② makes the setting due again (or a reset), until it has run. Step ② is
    // open as floorStepOpen says (left as it is when unset).
    void followSettingStage(bool current);
    // The same as the project stands now (settingCurrent, floorStepOpen); true when the setting
    // is current.
    bool followSetting();
    // Whether the step bar opens step `step` now: steps ③ to ⑥ while the setting is current
    // (settingCurrent), which the bar follows first; every other step always.
    bool stepOpen(int step);
    void FreeChildForm(int step, bool keepValues = true);
    // Step ① shown for a project that is to take the current one's place (a new project, an open):
    // the held step page is released, writing its values back only when `keepValues`, and step
    // ②'s exit work is not done on the project being replaced. True when step ② was left so.
    bool leaveForReplace(bool keepValues);
    // True while leaveForReplace changes the page.
    bool replacingProject() const { return replacing_; }
    void SpeedBtn1Click();
    void SpeedBtn2Click();
    void SpeedBtn3Click() { showStepPage(3); }
    void SpeedBtn4Click() { showStepPage(4); }
    void SpeedBtn5Click() { showStepPage(5); }
    void SpeedBtn6Click() { showStepPage(6); }
    void SpeedBtn8Click();
    void SpeedBtn1NClick();
    void SpeedBtn2BClick();

    // Commands.
    void FileNew1Execute();
    void FileOpen1Execute();
    void FileSave1Execute();
    void FileExit1Execute();
    void HelpAbout1Execute();
    void Contents1Click();
    void URL6Click();

    // Marks both breakdowns out of date and shows the change marker.
    void SetHenkoAri();
    void setStatusText(const QString& text) override;
    QString statusText() const;

    // The step page held for steps 3 to 6, or nothing.
    TChildForm* heldPage(int step) const;
    // What the held step page shows goes into the project; the page stays (a save, the end).
    void copyBackPages();
    int currentPageIndex() const;
    QToolButton* stepButton(int step) const;  // 1..8
    QAction* action(const QString& name) const;
    // Where messages and questions go: the message boxes, or a recorder in tests.
    UserInterface& ui() override { return *uiPort_; }
    QtUserInterface& screenUi() { return *ui_; }
    // A step page's move to step `step` (2 to 6): its button marked, then pressed.
    void goToStep(int step) override;
    QWidget* dialogParent() override { return this; }
    void setUserInterface(UserInterface* port);
    // Runs an operation that replaces the project (a new project, a change of use, an open) with
    // the look-up failures its steps report held, and shows them as one list under `title` once
    // it has gone through (`operation` answers true); one that did not go through drops them (its
    // failure has been told). Inside another such operation it just runs: the outer one shows.
    bool withFailureSummary(const std::string& title, const std::function<bool()>& operation);

    // Whether closing asks first (tests and the start-up failure path switch it off).
    void setConfirmClose(bool on) { confirmClose_ = on; }

    // The session manager as the window asks it when the desktop session ends: whether the
    // program may ask its user, and the end cancelled.
    struct SessionPort {
        virtual ~SessionPort() = default;
        virtual bool allowsInteraction(QSessionManager& manager);
        virtual void cancel(QSessionManager& manager);
    };

    // The widgets the pages and later steps fill.
    QStackedWidget* PageControl1 = nullptr;
    QWidget* Tab1_Buken = nullptr;
    QWidget* Tab2_Menseki = nullptr;
    QWidget* Tab3_New = nullptr;
    QWidget* pnlParent = nullptr;
    QWidget* Tab4_ = nullptr;
    QWidget* Tab8_Zairyo = nullptr;
    QLabel* Panel_mode = nullptr;
    ElidedLabel* Label2 = nullptr;  // the project's name, cut with "…" where the banner ends
    QLabel* Label227 = nullptr;
    QLabel* Label229 = nullptr;
    QLabel* Label231 = nullptr;
    QLabel* Label_ko = nullptr;
    QLabel* Label96 = nullptr;
    QLabel* Label_ver = nullptr;
    QWidget* Panel_P1 = nullptr;
    QPushButton* SpeedBtn1N = nullptr;
    QPushButton* SpeedBtn2N = nullptr;
    QPushButton* SpeedBtn2B = nullptr;

    // Hooks that the project model wires in (new project of a building use, open, save). The new
    // project's answers false when the project stayed as it was (the reason has been shown); the
    // save's true when the project was saved.
    std::function<bool(int use)> onInitProject;
    std::function<void()> onOpenProject;
    std::function<bool()> onSaveProject;
    // Whether the project holds work that no save has kept (unset: none). A new project, an open
    // and the end ask before they drop it.
    std::function<bool()> hasUnsavedWork;
    // A watch on the work as it stands now (unset: none): the watch answers whether the work has
    // changed since it was set, whatever input changed it.
    std::function<std::function<bool()>()> watchWork;
    std::function<int()> buildingUse;  // 0 housing, 1 offices
    // Whether the automatic setting is current for the project as it stands (unset: it is). The
    // step pages of ③ to ⑥ are shown only while it is.
    std::function<bool()> settingCurrent;
    // Whether step ② is open for the project as it stands (unset: it is once reached): its floor
    // table is made from the outline, or the setting is current.
    std::function<bool()> floorStepOpen;
    std::function<void()> onMarkBreakdownsOutOfDate;
    // Step ①'s next button asks first; false keeps step ① (a field refused its value).
    std::function<bool()> canLeaveOutline;
    // A step button pressed on step ① asks first whether the field being edited takes its value;
    // false keeps step ① (the field has said why).
    std::function<bool()> outlineFieldsTaken;
    // Makes the page of a step (3 to 6) in `parent`; nothing or unset: the plain child page.
    std::function<TChildForm*(int step, QWidget* parent)> pageFactory;
    // Page changes of PageControl1 (0 outline, 1 floor areas, 2 step pages, 4 materials).
    std::function<void(int page)> onPageLeave;
    std::function<void(int page)> onPageShown;
    // Runs before a page becomes the current one (a page built late is built here).
    std::function<void(int page)> onPageAboutToShow;
    void showPage(int index);
    // Lays the pages of steps ① and ② into their tab sheets.
    void setStepPages(QWidget* outline, QWidget* floors);
    // The view part of the project reset: step ① shown with its notice, steps ② to ⑦ disabled.
    void FormCreateView();

  protected:
    void closeEvent(QCloseEvent* event) override;
    // The desktop session ending: work not saved is asked about as closing the window asks, where
    // the session manager lets the program ask; キャンセル cancels the end. With nothing unsaved
    // nothing is asked. Once the end has been let go on, the window's close that ends the program
    // asks nothing more while the work is as it was then and the user has pressed no key or mouse
    // button since; work changed in any other way (the mouse wheel, an input method) is asked
    // about as closing the window asks.
    void commitSession(QSessionManager& manager);

  private:
    void buildBanner(QWidget* top);
    void buildStepBar(QWidget* top);
    void buildPages(QWidget* client);
    void buildMenus();
    void buildActions();
    void showStepPage(int step);
    // The page `index` shown after the page `old` has run its exit step.
    void enterPage(int old, int index);
    // Asks `question` with the buttons 保存する, 保存しない and キャンセル, about work not saved
    // that is to be dropped: true goes on (saved, or to be dropped), false stays.
    bool saveOrDropUnsavedWork(const std::string& question);
    // Whether the page shown may be left for another step: step ①'s field being edited takes its
    // value.
    bool stepMayChange() const;
    void focusInto(QWidget* page);

    QtUserInterface* ui_ = nullptr;
    UserInterface* uiPort_ = nullptr;
    std::array<QToolButton*, 8> speedBtn_{};
    std::array<QFrame*, 8> panel_{};
    std::array<TChildForm*, 7> pages_{};  // index = step, 3..6 used
    // The help file 目次 opens; empty: "RaveloLTMe.chm" in the program's own folder. Test seam:
    // MainFormTestAccess (tests/gui/support/test_access.h) points it elsewhere.
    QString helpFile_;
    friend struct MainFormTestAccess;
    bool confirmClose_ = true;
    SessionPort* session_ = nullptr;  // nullptr: the session manager's own answers
    bool sessionLetGo_ = false;
    std::function<bool()> workChangedSinceLetGo_;  // the work's watch from the session's let-go
    bool closing_ = false;
    bool replacing_ = false;
    bool summarising_ = false;
    int lastPage_ = 0;
};

}  // namespace ravelo::gui
