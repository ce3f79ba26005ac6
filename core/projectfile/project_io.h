#pragma once
// Saving and opening a project: the project file and its two breakdown files beside it.
//
// The GUI runs the file dialogs (filter kProjectFileFilter, default name kDefaultProjectFileName,
// default extension kProjectFileExtension; the save dialog asks before overwriting) and calls
// saveProject / openProject with the chosen path.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/files/file_identity.h"
#include "core/model/project.h"

namespace ravelo {

class TDM1;
class UserInterface;

inline constexpr const char* kProjectFileFilter = "Ravelo Files (*.qvt)|*.qvt|All Files (*.*)|*.*";
inline constexpr const char* kProjectFileFilterQt = "Ravelo Files (*.qvt);;All Files (*.*)";
inline constexpr const char* kDefaultProjectFileName = "Name.qvt";
inline constexpr const char* kProjectFileExtension = "qvt";

inline constexpr const char* kMsgProjectSaved = "作業データを保存しました。";
inline constexpr const char* kMsgProjectOpened = "ファイルを、オープンしました。";
inline constexpr const char* kMsgBreakdownPMissing =
    "指定されたファイル(P)の一部が見つかりませんでした。";
inline constexpr const char* kMsgBreakdownEMissing =
    "指定されたファイル(E)の一部が見つかりませんでした。";
inline constexpr const char* kStatusCopyError = "Error Copying File: ";
// What the closing message of an open adds when the project file's saved state (how far the project
// was set up, which breakdown was current) cannot be read, then what leaving step ② does: asks
// while steps ③ to ⑤ hold values the automatic setting does not make of the file's steps ① and ②,
// else runs it. What became of each breakdown the message says before it.
inline constexpr const char* kMsgSavedStateUnreadable =
    "保存した時の物件の状態 (自動設定と内訳の状態) が読めませんでした (ファイルの一部が"
    "壊れています)。入力された値はそのまま開きました。";
inline constexpr const char* kMsgSettingAskedAfterUnreadable =
    "② 面積概要 を終える時に、各設備の自動設定を実行して ③～⑤ の値を置き換えるかどうかを"
    "尋ねます。";
inline constexpr const char* kMsgSettingRunAfterUnreadable =
    "② 面積概要 を終える時に、各設備の自動設定を実行します。";
// How an open refused because the working folder cannot take the breakdowns begins.
inline constexpr const char* kMsgWorkingCopyFailed =
    "物件を開けませんでした。内訳データを作業ファイルに写せません。";

// The message of an open refused before anything changed: why (`reason`, led by the file's name),
// and that the current project stays as it was.
std::string openFailureMessage(const std::string& reason);

// The question asked when the file's version differs from the running program's.
std::string versionQuestion(int fileVersion);

// The breakdown file names beside a project file: a final ".qvt" of the file name (any case) is
// replaced by "PL.cds" / "DL.cds"; a name without that extension gets the suffix appended, so a
// breakdown file never takes the project file's name. Folders are left alone.
std::filesystem::path mechanicalBreakdownPath(const std::filesystem::path& projectFile);
std::filesystem::path electricalBreakdownPath(const std::filesystem::path& projectFile);

// Saves the project as one set: the project file and both working breakdowns beside it (each
// breakdown file also keeps what the project file has no place for, breakdown_sides.h, and a mark
// that names this save). All three are staged beside their targets and renamed into place, the
// project file first; nothing changes before the first rename, and a rename that fails after it
// puts back what the renames replaced, so that the three files are those of the save before. Shows
// kMsgProjectSaved, or a message that says what failed and what was put back (where putting back
// fails too: which files were and were not replaced), and returns false. May ask
// before it replaces breakdown files that may belong to another project. Breakdown files there that
// its open did not take (damaged, or of another save) are kept beside under names of their own,
// which the message gives. The project is not changed. The steps are in project_io.cpp.
// A file replaced keeps its group and mode; where this user cannot give the new file the group of
// the one it replaces, the save asks groupNotKeptQuestion first (No saves nothing).
// `beforeRename`, when given, runs after every question of the save, just before the project file
// is renamed into place: false saves nothing (false, no message). `placed`, when given, runs as
// soon as the project file stays in place (the three are, or the project file could not be taken
// back), before anything is shown, with the file as it was put
// there (StagedFile::placed).
using PlacedCallback = std::function<void(const std::optional<FileIdentity>&)>;

// The project as an open of its file will give it: what the open derives again of the values the
// file stores, derived now, and a breakdown that reads a value so derived that differed saved out
// of date, as the open would take it (its record of what it was made from is kept: the values
// derived are then judged against it). So the file opens as the project it holds, and saving the
// project opened writes the same file but for the save's id. What a breakdown reads is read on the
// project so (breakdown_reads.h): step ⑥, a save and an open judge it alike.
Project asOpened(const Project& p);

bool saveProject(const Project& p, TDM1& dm, UserInterface& ui, const std::filesystem::path& path,
                 const std::function<bool()>& beforeRename = {}, const PlacedCallback& placed = {});

// The question asked before a save puts new files in place of `files` whose group (each given
// with its group id) this user cannot give them.
std::string groupNotKeptQuestion(
    const std::vector<std::pair<std::filesystem::path, unsigned>>& files);

// The new project of each building use, as the project initialisation makes it (InitJutaku,
// InitJimusho): an open starts from it, so that what the project file does not store holds what a
// new project of the file's use holds. Made at the first need and kept: what it gives an opened
// project does not depend on the tables (what the initialisation takes from the masters, the basin
// prices, the price grids and the pump names, every project file stores).
class NewProjects {
  public:
    NewProjects();
    ~NewProjects();
    NewProjects(const NewProjects&) = delete;
    NewProjects& operator=(const NewProjects&) = delete;

    // The new project of `use` (0 housing, 1 offices), as an open starts from it: each grid the
    // file stores holds its first rows only (the open writes the file's rows over them), so it is
    // no project to show or save. Throws std::runtime_error with the reason,
    // for the user, when it cannot be made. What the initialisation would show (the look-up
    // failures of its sample project) is not shown: nothing of it reaches an opened project.
    const Project& of(int use, TDM1& dm);

  private:
    std::unique_ptr<Project> made_[2];
};

struct OpenCallbacks {
    // The new projects kept between opens (the program keeps one for its life); none: the open
    // makes the one it needs.
    NewProjects* newProjects = nullptr;
    // The status bar's simple text after an open: "Error Copying File: " + the system's reason, or
    // empty, which clears a change indicator left by the project that was open before.
    std::function<void(const std::string&)> setStatusText;
    // Runs once the file has been read and checked and the loaded project stands ready, just
    // before the working breakdowns and the current project are replaced (nothing can stop the open
    // from here): the GUI releases the page it shows, with its copy-back into the project that is
    // being left. An open that fails or is abandoned before this point changes nothing.
    std::function<void()> beforeReplace;
    // Runs after the loaded project has replaced the current one and before the closing message:
    // the GUI enables steps 2 to 6, selects step 1 and refreshes its controls from the model.
    std::function<void()> afterLoad;
};

enum class OpenOutcome { Opened, Abandoned, Failed };

// Opens a project file: reads and checks the whole file, asks the version question when the
// file's version differs (only Ignore goes on), takes the file's items over a new project of its
// use and the breakdown files beside it that belong to it, and only then replaces `p` and the
// working breakdowns. What step ② derives from its floor table is derived again from it, and what
// the rules derive from that and from the power list (core/autoset/derived_values.h). The
// loaded project is set up as far as it was when saved (the stages of steps ① and ②), each
// breakdown current when it was then and is this save's own, unless a derived value differed from
// the file's (a file of an earlier build keeps no state: it is set up; one whose state is damaged
// opens with the automatic setting due and neither breakdown current, and says so). A damaged
// project file, or a working folder that cannot take the breakdowns, is said and changes nothing
// (Failed). A breakdown file that is missing, damaged or not of this save does not stop the open:
// that breakdown opens empty or out of date, and the closing message says which and why. The steps
// are in project_io.cpp.
OpenOutcome openProject(Project& p, TDM1& dm, UserInterface& ui, const std::filesystem::path& path,
                        const OpenCallbacks& callbacks);

}  // namespace ravelo
