#pragma once
// Saving and opening a project: the project file and its two breakdown files beside it.
//
// The GUI runs the file dialogs (filter kProjectFileFilter, default name kDefaultProjectFileName,
// default extension kProjectFileExtension; the save dialog asks before overwriting) and calls
// saveProject / openProject with the chosen path.
#include <filesystem>
#include <functional>
#include <string>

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
// How an open refused because the working folder cannot take the breakdowns begins.
inline constexpr const char* kMsgWorkingCopyFailed =
    "物件を開けませんでした。内訳データを作業ファイルに写せません。";

// The question asked when the file's version differs from the running program's.
std::string versionQuestion(int fileVersion);

// The breakdown file names beside a project file: a final ".qvt" of the file name (any case) is
// replaced by "PL.cds" / "DL.cds"; a name without that extension gets the suffix appended, so a
// breakdown file never takes the project file's name. Folders are left alone.
std::filesystem::path mechanicalBreakdownPath(const std::filesystem::path& projectFile);
std::filesystem::path electricalBreakdownPath(const std::filesystem::path& projectFile);

// Saves the project file and both working breakdowns beside it, then shows kMsgProjectSaved.
// Each breakdown file also keeps what the project file has no place for (breakdown_sides.h).
// The file is encoded first: a text without a CP932 form, a too long text or a non-integer
// outline number is reported (naming the field) before anything is written. All three files are
// staged beside their targets (a symbolic link's target is replaced, the link stays) and then
// renamed, the project file first; the breakdown files carry a mark of this save (the project
// file's digest and a save id). A failure is shown as a message that names the files already
// replaced and those that were not; before the first rename nothing changes, and an existing file
// of the three that is marked read-only (or not writable by this user), or something there that is
// not a file (a folder), refuses the whole save before it. A breakdown file there that may belong
// to another project (its save mark names another project file than the one being replaced, or no
// project file of that name is there) is replaced only after a question naming it that the user
// answers Yes; No saves nothing. The breakdown files that the open of this project found beside
// this very project file, or that a save of it left there (dm.knownBreakdownFiles), are its own and
// not asked about while they are the files found, unless their mark names another project file
// beside it that shares their names ("Tower.qvt" for "Tower.QVT"). What interrupted saves left in
// the folders is removed first, whatever the answer. false on failure. The project is not changed.
bool saveProject(const Project& p, TDM1& dm, UserInterface& ui, const std::filesystem::path& path);

struct OpenCallbacks {
    // Initialises a whole project of the given use (0 housing, 1 offices) on the staging copy:
    // the project reset, the layout, the sample outline and floor plan and the automatic setting.
    std::function<void(Project&, int use)> initProject;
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
// file's version differs (only Ignore goes on), reads the breakdown files beside it, initialises
// a staging copy for the file's building use, applies the file to it (the power list, its total
// and the power load come from the file as the user saved them; they are not rebuilt), copies the
// breakdown files over the working breakdowns, sets the stage flags and only then replaces `p`. The
// trunk-feeder list, which the file does not store, is generated again from the loaded settings
// (nothing stored changes). A breakdown file that is missing, cannot be read, is damaged (a file of
// more than 64 MB is taken as damaged, unread) or holds another table (the PL file holds the
// mechanical breakdown, the DL file the electrical one) does not stop the open: the working
// breakdown is emptied (what it held was the previous project's) and marked out of date, the other
// breakdown is taken as usual, the file itself is left as it is, the status text names the reason
// and the closing message names the file and why (led by the "(P)" / "(E)" text when a file is
// missing). A breakdown file that was not saved with this project file (an interrupted save, or a
// project file changed or damaged since its save; the closing message allows for both) is not
// taken: that working breakdown is emptied and out of date; breakdown files of two different saves
// of the same project file, one without a save mark (written by an earlier version) and a marked
// one without the digest of its content (changed after its save: only files written before saves
// were marked lack it) are taken but out of date; the closing message then says so. A breakdown
// saved empty is out of date. A damaged project file is shown as a message and changes nothing; so
// is a breakdown file that cannot be copied into the working folder (a full disk), since the next
// save would replace it with an empty breakdown. The feeder list and the work items 「衛生器具
// 設備工事」 and 「給水」 are kept in the breakdown files of a save (breakdown_sides.h) and taken
// from them when they belong to this project file and its save mark; otherwise the list stays as
// generated and the work items as initialised, and the closing message says so.
OpenOutcome openProject(Project& p, TDM1& dm, UserInterface& ui, const std::filesystem::path& path,
                        const OpenCallbacks& callbacks);

}  // namespace ravelo
