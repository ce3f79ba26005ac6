#pragma once
// The running program: the data module, the project model and the main window, created in the order
// the start-up needs and alive until the program ends.
#include <QString>
#include <memory>

class QTimer;

namespace ravelo {
class FileLock;
class HeldProjectFile;
class NewProjects;
class Project;
struct SavedWork;
class TDM1;
class UserInterface;
}  // namespace ravelo

namespace ravelo::gui {

class TMainForm;
class TChildForm;
class QtUserInterface;
class OutlinePage;
class FloorPage;
class MaterialsPage;
class HeldMessages;

class Program {
  public:
    // Shows the splash window, creates the data module, the main window (which binds and opens the
    // tables and resets the project) and the plain child page, and shows the main window. A table
    // that cannot be read, or a data folder that another program uses, throws its error (the
    // caller ends the program with it, the one message of the start: a start that failed writes
    // no table back and says nothing more).
    // `root` is the folder that holds (or gets) Kov_Data and Kov_Work; empty: chosen beside the
    // program or in the user's data folder.
    // `port` replaces the message boxes (tests).
    static std::unique_ptr<Program> start(const QString& root = QString(), bool show = true,
                                          UserInterface* port = nullptr);
    ~Program();

    TMainForm& mainForm() { return *mainForm_; }
    Project& project() { return *project_; }
    TDM1& dataModule() { return *dm_; }

  private:
    Program();
    void wire();
    void openProject();
    bool saveProject();  // true when saved
    // The project's work as it stands is what a save keeps now (it was saved, opened or made new).
    void workKept();
    // Whether the project holds work made since it was saved, opened or made new; what a held step
    // page and the field being edited on step ① hold counts, as a save takes it.
    bool unsavedWork();
    // The project's work as a save would take it now.
    SavedWork currentWork();
    // A new project of `use` with empty breakdowns, shown on steps ① and ②; false when it could
    // not be made (the project stays as it was). The step bar is left to the caller.
    bool initProject(int use);
    void refreshView();
    // Steps ③ to ⑥ of the step bar open exactly while the automatic setting is current.
    void followStages();
    // The floor grids of step ② as a program start shows them: the first cell current, scrolled
    // to it, no editor (a project that replaced another one).
    void startFloorGrids();
    MaterialsPage& materialsPage();  // built at its first showing
    // Runs the retry of the project file's lock while there is one to be had (a file held whose
    // lock is not this program's), and stops it otherwise.
    void followLock();

    UserInterface* port_ = nullptr;  // in place of the message boxes (tests)
    // Kov_Data and Kov_Work are this program's while it runs (lockDataFolders).
    std::unique_ptr<FileLock> dataLock_;
    bool started_ = false;  // the start went through: the tables are written back at the end
    std::unique_ptr<QtUserInterface> startUi_;
    std::unique_ptr<HeldMessages> dmUi_;  // the data module's messages
    std::unique_ptr<TDM1> dm_;
    std::unique_ptr<Project> project_;
    std::unique_ptr<NewProjects> newProjects_;  // what opens start from
    // The project file last opened or saved, held open: its lock, and the file as it was then.
    std::unique_ptr<HeldProjectFile> projectFile_;
    // Tries that file's lock each second while it is not held (followLock); owned by the window.
    QTimer* lockRetry_ = nullptr;
    // The work as the last save, open or new project left it (savedWorkOf).
    std::unique_ptr<SavedWork> keptWork_;
    std::unique_ptr<TMainForm> mainForm_;
    std::unique_ptr<TChildForm> childForm_;
    OutlinePage* outlinePage_ = nullptr;
    FloorPage* floorPage_ = nullptr;
    MaterialsPage* materialsPage_ = nullptr;
    // The file last chosen in the save and in the open dialog. The open dialog starts with its
    // own; the save dialog with the project's file (the one it was opened from or last saved as),
    // and for a project that has none (a new one) with its own ("Name.qvt" in the current folder
    // before any).
    QString saveDialogFile_;
    QString openDialogFile_;
};

}  // namespace ravelo::gui
