#pragma once
// The data module: the six tables of the program, their files, the open/close routines of the
// masters and catalogues, the calculated fields and the recalculation of a posted breakdown row.
//
// Folders (beside the program, or the user's data folder, see chooseDataRoot):
//   <root>/Kov_Data/ZairyoML.cds  DSetZaiM   mechanical material master   index code
//   <root>/Kov_Data/ZairyoEL.cds  DSetZaiE   electrical material master   index code
//   <root>/Kov_Data/Ga_Kikai.cds  DSetGazo   mechanical picture catalogue index Code
//   <root>/Kov_Data/Ga_Denki.cds  DSetEGazo  electrical picture catalogue index Code
//   <root>/Kov_Work/Uchi_Pi.cds   DSetUchiPi  working mechanical breakdown index No
//   <root>/Kov_Work/Uchi_Den.cds  DSetUchiDen working electrical breakdown index No
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/files/file_identity.h"
#include "core/files/file_lock.h"
#include "core/files/staged_file.h"
#include "core/num/currency.h"
#include "core/tables/table.h"

namespace ravelo {

class UserInterface;

// Field layouts (shared by the data tool and the tests).
std::vector<FieldDef> masterFields();     // code cd mei siyo tai ltan lbu biko biko2
std::vector<FieldDef> catalogueFields();  // Code Name Gazo Siyo Siyo2 Kakaku bu Biko Ga
std::vector<FieldDef>
breakdownFields();  // No code kno sno mei siyo tai su tan kin bu nin biko kin2 nin2

// Field positions of a breakdown row (assignment by position).
enum UchiField : int {
    uNo = 0,
    uCode,
    uKno,
    uSno,
    uMei,
    uSiyo,
    uTai,
    uSu,
    uTan,
    uKin,
    uBu,
    uNin,
    uBiko,
    uKin2,
    uNin2
};

inline constexpr const char* kDataFolder = "Kov_Data";
inline constexpr const char* kWorkFolder = "Kov_Work";

// The default Kov_Data of an installed program in programDir: where the install puts it
// (programDir/../share/ravelo-lt/Kov_Data with the usual install folders).
std::filesystem::path installedDefaultData(const std::filesystem::path& programDir);

// The folder that holds Kov_Data and Kov_Work. Beside the program when its folder (and any
// Kov_Data / Kov_Work already in it) is writable, unless the program is an installed one (no
// Kov_Data beside it, the defaults in installedDefaultData(programDir)). Otherwise
// $XDG_DATA_HOME/ravelo-lt (default ~/.local/share/ravelo-lt), whose Kov_Data is first seeded
// with every file of the installed Kov_Data (programDir/Kov_Data, else the shared defaults) that
// it lacks, the copies writable by the user; Kov_Work is created there. Files the user already
// has are never overwritten.
struct DataFolderChoice {
    std::filesystem::path path;
    bool besideProgram = true;
    // The user's data folder was made by this call (the first start of an installed program).
    bool firstUse = false;
};
DataFolderChoice chooseDataFolder(const std::filesystem::path& programDir);
// The same with the environment given (empty strings mean unset); for tests.
DataFolderChoice chooseDataFolder(const std::filesystem::path& programDir,
                                  const std::string& xdgDataHome, const std::string& home);
inline std::filesystem::path chooseDataRoot(const std::filesystem::path& programDir) {
    return chooseDataFolder(programDir).path;
}
inline std::filesystem::path chooseDataRoot(const std::filesystem::path& programDir,
                                            const std::string& xdgDataHome,
                                            const std::string& home) {
    return chooseDataFolder(programDir, xdgDataHome, home).path;
}
// What the user is told, once, when the data folder is not beside the program.
std::string dataFolderNotice(const std::filesystem::path& root);

// The folder of the default Kov_Data files for the data folder `root` of the program in
// programDir: the Kov_Data beside the program, else the installed defaults, whichever is there
// first and is not root's own Kov_Data (the folder the user's data folder is seeded from); empty
// when there is none.
std::filesystem::path defaultDataFolder(const std::filesystem::path& programDir,
                                        const std::filesystem::path& root);

// The file in Kov_Work whose lock the running program holds (lockDataFolders).
inline constexpr const char* kLockFileName = ".lock";
// Takes the lock of the data folder `root` (Kov_Data and Kov_Work) for this program, held while the
// result lives, before anything in them is touched. A second program started on the same folders
// is refused: a std::runtime_error whose message tells the user that another Ravelo LT uses them
// and that this one ends. Where no lock can be had (a read-only Kov_Work without the lock file, a
// lock file this user may not read, a file system without locks, something other than a lock file
// of its own under its name) the user is told, through `ui`, why and what that risks, and the
// program goes on without it: it cannot tell whether another one uses the folders, and ending
// would leave no way to work from such a folder.
std::unique_ptr<FileLock> lockDataFolders(const std::filesystem::path& root, UserInterface& ui);
// What the user is told when no lock can be had (lockDataFolders): the lock file, why (`reason`,
// FileLock::reason) and what working without it risks.
std::string noFolderLockMessage(const std::filesystem::path& root, const std::string& reason);

// The breakdown files beside the project file of the project on screen, each as the open of that
// project found it or a save of it left it. A save of the project under that name replaces these
// without asking whose they are; a new project forgets them.
struct KnownBreakdownFiles {
    struct Entry {
        std::filesystem::path file;
        FileIdentity identity;
        // Why its open did not take it (that breakdown opened empty), so that a save that
        // replaces it keeps it beside under a name of its own: it could not be read as this
        // breakdown (damaged, another table's, unreadable: "<name>.damaged"), or its mark names
        // another project file, that of another save of this project as a rule
        // ("<name>.othersave").
        enum class NotTaken { No, Unreadable, OtherProjectFile };
        NotTaken notTaken = NotTaken::No;
    };
    std::filesystem::path projectFile;  // absolute
    std::vector<Entry> files;

    // The entry of `file` beside `projectFile` while the file there still is the one recorded.
    const Entry* find(const std::filesystem::path& projectFile,
                      const std::filesystem::path& file) const;
};

// Shutdown: a working file could not be written (what failed), and why nothing is lost by it.
inline constexpr const char* kMsgWorkingFilesUnwritten = "作業ﾌｧｲﾙに書き込めませんでした｡";
inline constexpr const char* kMsgWorkingFilesUnwrittenSafe =
    "保存した物件のﾌｧｲﾙは変更されていません｡ 作業ﾌｧｲﾙは画面の内訳の作業用の写しで､ "
    "次の起動では使われないため､ これで失われるものはありません｡";
// Start-up: what is safe when a missing table file could not be created.
inline constexpr const char* kMsgCreateFailedSafe = "既にあったﾌｧｲﾙは何も変更されていません｡";

class TDM1 {
  public:
    explicit TDM1(UserInterface& ui);
    // Closes every table, writing back what changed; errors there are swallowed, so the program
    // calls closeAll() first at shutdown to report a failed write.
    ~TDM1();
    TDM1(const TDM1&) = delete;
    TDM1& operator=(const TDM1&) = delete;

    Table DSetZaiM;
    Table DSetZaiE;
    Table DSetGazo;
    Table DSetEGazo;
    Table DSetUchiPi;
    Table DSetUchiDen;

    // The breakdown files of the project on screen (emptied by emptyWorkingBreakdowns).
    KnownBreakdownFiles knownBreakdownFiles;

    // kin and nin of the breakdown row being posted, as they were before the post.
    Currency OldKin;
    double OldNin = 0.0;

    // Re-totals of the working breakdowns, set by the owner of the project model. Each runs
    // inside the post of an edited row (the row is still in the edit buffer, its kin and nin
    // already recomputed) with the table's controls disabled, so its own posts of other rows do
    // not run the update handler again. Unset: nothing is re-totalled.
    std::function<void()> ReCalcUchiPi;
    std::function<void()> ReCalcUchiDen;

    // Where the default files of Kov_Data are (defaultDataFolder), so that a message about a
    // damaged master or catalogue can say how to put the default back; empty: not known.
    void setDefaultData(std::filesystem::path folder) { defaultData_ = std::move(folder); }

    // Binding and opening at start-up and at every project reset. `root` holds Kov_Data and
    // Kov_Work (created when missing); what interrupted writes left in them is removed first.
    // 1. DSetZaiM, DSetZaiE, DSetUchiPi, DSetUchiDen in this order: a missing file is created
    //    empty (one that cannot be written raises a std::runtime_error that names it and ends the
    //    start-up in its own words, not as a table that could not be read); the table is closed
    //    (written back when changed), bound to its file, opened and its change log switched off. A
    //    master file that cannot be read raises the table's error; one that is damaged, of another
    //    layout or another table's (the electrical master copied over the mechanical one) says so
    //    with the file and how to put the default file back. A working breakdown file that cannot
    //    be read is moved aside ("Uchi_Pi.cds.damaged") and recreated empty, with a warning shown.
    // 2. DSetGazo, DSetEGazo: closed first; then, each on a thread of its own while 1. runs,
    //    bound, opened, change log off, closed again. A missing or unreadable catalogue raises the
    //    table's error ("DSetGazo: ..."), a damaged one as the masters'.
    // Of several faults, the one of the first table in this order is raised, once both catalogues
    // are read through. Afterwards both masters and both breakdowns are open, the catalogues
    // closed.
    void bindAndOpen(const std::filesystem::path& root);

    // Step 3 of start-up: the prices of the sewer-connection items 2161 (KoMasHi) and 2163
    // (KoJointHi), looked up in DSetZaiM ("code;ltan", opening it when closed) and rounded to
    // whole yen, halves to even. A failed look-up gives nothing, so the caller keeps its previous
    // value, and a line of `failures` that says what was missing.
    struct SewerPrices {
        std::optional<std::int32_t> KoMasHi;
        std::optional<std::int32_t> KoJointHi;
        // For each price that could not be taken: "材料ﾌｧｲﾙ Code=2161 が見つかりません" (no such
        // code), "... の単価が見つかりません" (no list price), "... の単価が範囲外です" (a price
        // beyond the 32-bit range) or "... で読込みｴﾗｰ" (the master cannot be read). The reset
        // that reads the prices reports them with its other look-up failures.
        std::vector<std::string> failures;
    };
    SewerPrices readSewerPrices();

    // Open/close pairs of the masters and catalogues. OpenZaiM/OpenZaiE open when closed and in
    // every case switch the change log off. OpenGazo/OpenEGazo do nothing at all when the table is
    // open; otherwise they open it with the change log off and switch it on when mode is 2 (the
    // materials page). Closing writes a changed table back to its file. Filters are left as
    // they are. Errors are the tables' own ("DSetGazo: ..."), a damaged file's as at start-up.
    void OpenZaiM();
    void CloseZaiM();
    void OpenZaiE();
    void CloseZaiE();
    void OpenGazo(int mode);
    void CloseGazo();
    void OpenEGazo(int mode);
    void CloseEGazo();
    // The file name remembered by the last OpenGazo / OpenEGazo that opened the table.
    const std::filesystem::path& GazoFileName() const { return gazoFile_; }
    const std::filesystem::path& EGazoFileName() const { return eGazoFile_; }

    // ---- working breakdowns of a project ------------------------------------------------
    // A new project, a change of building use or a start: the project's breakdown files are
    // forgotten, and both working breakdowns are emptied,
    // then written to their working files, so that no breakdown of the previous project stays with
    // the new one. One that was empty and unchanged is not written again (its file already is
    // empty): a start leaves the working files alone unless they held rows. Both are empty in
    // memory whatever happens to their files; a file that cannot be written (a full disk) is
    // reported once both were tried, by a std::runtime_error whose message names the files and
    // why. Such a table still counts as changed, so that closing it writes it again.
    void emptyWorkingBreakdowns();
    // Opening a project: the working file of `breakdown` becomes a copy of the image's bytes
    // (written beside and renamed), then the table takes the image's rows. A failed write changes
    // nothing and raises the FileWriteError, whose message is the reason.
    void takeWorkingBreakdown(Table& breakdown, TableFileImage image);
    // The first step of that, so that an open can put both working files in place before anything
    // else changes: the copy written and flushed beside the working file (null for a table without
    // a file; a failure raises the FileWriteError), ready to be renamed over it.
    std::unique_ptr<StagedFile> stageWorkingBreakdown(const Table& breakdown,
                                                      const TableFileImage& image);

    // Writes back and closes every table (shutdown). Files that cannot be written are reported
    // once every table was closed, by a std::runtime_error whose message names the files and why:
    // the changes of a master or catalogue are not saved; a working file that was not written
    // loses nothing (kMsgWorkingFilesUnwritten, kMsgWorkingFilesUnwrittenSafe).
    void closeAll();
    // A start-up that did not complete: every table closed without writing anything (nothing in
    // them is the user's), and nothing said.
    void closeAllUnwritten();

  private:
    void calcUchiFields(std::vector<Value>& row);
    void updateUchiRow(Table& t, const std::function<void()>& reTotal);
    void openWorkingBreakdown(Table& t, const std::filesystem::path& file);
    void saveCreated(Table& t, const std::filesystem::path& file, const std::string& safe);
    // Opens a master or catalogue (Table::open); a file that is damaged, of another layout or
    // another table's raises its error with what the file holds and how to put the default back.
    void openDataTable(Table& t);

    UserInterface& ui_;
    std::filesystem::path defaultData_;
    std::filesystem::path gazoFile_;
    std::filesystem::path eGazoFile_;
};

// What a damaged file kept beside its own name is called after: "<name>.damaged" (or ".damaged2",
// ...).
inline constexpr const char* kDamagedSuffix = ".damaged";
// The same for a breakdown file of another save that an open emptied and a save replaced.
inline constexpr const char* kOtherSaveSuffix = ".othersave";
// Moves a damaged file aside as "<name>.damaged" (or ".damaged2", ...); returns the new path.
std::filesystem::path moveAsideDamaged(const std::filesystem::path& file);

}  // namespace ravelo
