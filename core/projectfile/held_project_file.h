#pragma once
// The project file the program has open: the file it last opened or saved the project as. While
// it is open the program holds the lock beside it (projectLockFile), so that another program that
// opens it (another user's, with a data folder of its own) is told; and it keeps the file as it was
// then, so that a save over it is asked about when another program has saved it since.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/files/file_identity.h"
#include "core/projectfile/project_io.h"

namespace ravelo {

class FileLock;
class LockSeeker;

// How often the lock of the project file held is tried, away from the caller's thread, while it is
// not held.
inline constexpr std::chrono::milliseconds kLockRetry{1000};

// The lock file beside a project file: ".<name>.lock" in its folder (a name too long for the
// folder gives way to one made from its digest).
std::filesystem::path projectLockFile(const std::filesystem::path& projectFile);

// The question asked before opening a project file another program has open.
std::string openElsewhereQuestion(const std::filesystem::path& projectFile);
// The question asked before a save replaces a project file another program has open.
std::string saveOverElsewhereQuestion(const std::filesystem::path& projectFile);
// The question asked before a save replaces the project file held when it has changed since this
// program opened it (`sinceSave` false) or last saved it.
std::string changedSinceQuestion(const std::filesystem::path& projectFile, bool sinceSave);
// The question asked just before a save puts the project file in place when the file there has
// changed since the save began (another program saved it while a question of this save was open).
std::string changedDuringSaveQuestion(const std::filesystem::path& projectFile);
// What the user is told when a project file is opened or saved where its lock (`lockFile`) cannot
// be had (`reason`): another program that opens it is not told.
std::string noProjectLockMessage(const std::filesystem::path& projectFile,
                                 const std::filesystem::path& lockFile, const std::string& reason);
// What the user is told when a project file is opened or saved where its lock is held but whether
// another program holds it too cannot be seen (`reason`).
std::string othersUnseenMessage(const std::filesystem::path& projectFile,
                                const std::filesystem::path& lockFile, const std::string& reason);
// What the user is told when the lock of a project file that could not be locked when it was opened
// or saved has been taken since, and another program had opened the file meanwhile.
std::string openedMeanwhileMessage(const std::filesystem::path& projectFile);
// The question asked before a save writes a file that is not the one held where its lock cannot be
// had or whether another program has it open cannot be seen: `note`, the message an open would
// show, asking whether to save all the same.
std::string saveUnlockedQuestion(const std::string& note);

class HeldProjectFile {
  public:
    HeldProjectFile();
    ~HeldProjectFile();
    HeldProjectFile(const HeldProjectFile&) = delete;
    HeldProjectFile& operator=(const HeldProjectFile&) = delete;

    // Opens `path` as openProject does. First, when another program has the file open (holds its
    // lock), asks openElsewhereQuestion: only Yes goes on, No changes nothing (Abandoned). An open
    // that goes through makes the file the one held, its lock held beside every other program's
    // that has it open, and the one held before is released; one that does not leaves the one held
    // as it was. A lock another program held when it was tried is tried again once the question is
    // answered, and again at the moment the loaded project replaces the current one, when the file
    // becomes the one held. Where the lock cannot be had then, also where another program still
    // holds it alone, the open says so (noProjectLockMessage) before its closing message, and the
    // lock is sought from then on away from this thread (lockWhenFree); where it is held but others
    // cannot be seen, it says that (othersUnseenMessage). Another program on its way out of the
    // file is waited for (setPause).
    OpenOutcome open(Project& p, TDM1& dm, UserInterface& ui, const std::filesystem::path& path,
                     const OpenCallbacks& callbacks);

    // Saves `p` as `path` as saveProject does. First, before the save asks anything of its own or
    // writes anything: when `path` is the file held and another program has replaced or changed it
    // since this one opened or last saved it, asks changedSinceQuestion; when it is another file
    // that another program has open, asks saveOverElsewhereQuestion (its lock tried again after the
    // answer, and again before the save says why it is not held); when it is another file whose
    // lock cannot be had, or where others cannot be seen, asks saveUnlockedQuestion. Only Yes goes
    // on, No saves nothing (false). Just before the project file is put in place, when the file
    // there has changed since the save began, asks changedDuringSaveQuestion (again for each
    // change), No saving nothing. Every question that replaces a file has No as its default. A save
    // that puts the project file in place makes `path` the file held, as it put it there (where
    // another program holds a new file's lock alone, it says so after the save, as the open does).
    bool save(const Project& p, TDM1& dm, UserInterface& ui, const std::filesystem::path& path);

    // The project is no longer that of a file (a new project): the lock is released.
    void release();

    // The lock of the file held where it was not held when the file was opened or saved (another
    // program held it alone, or it could not be had): it is sought every kLockRetry on a thread of
    // its own from the moment the file became the one held, without a word to the user, so that
    // the next program that opens the file is told of this one as soon as it can be. This takes
    // the lock found so (nothing else: the caller's thread never waits for the file system). True
    // when the lock is held after it. Where another program had opened the file before it was
    // found, lockNote says so once.
    bool lockWhenFree();
    // What the user is to be told of the lock since lockWhenFree took it (openedMeanwhileMessage),
    // once; empty for nothing.
    std::string lockNote();
    // Whether the lock of the file held is still to be had: lockWhenFree has something to take.
    bool lockPending() const;

    // How an open or a save waits for another program that holds the lock alone on its way out
    // (LockWait::pause): a program with a window keeps it answering. Unset: the thread sleeps.
    void setPause(std::function<void(std::chrono::milliseconds)> pause) {
        pause_ = std::move(pause);
    }

    // The file held, as an absolute path (empty for none), and whether its lock is this program's.
    const std::filesystem::path& file() const { return file_; }
    // The file held as the open or the save that made it the one held was given it (through the
    // links it was given with, as the breakdown files beside it are found); empty for none.
    const std::filesystem::path& fileAsGiven() const { return given_; }
    // Whether this program holds the lock of the file held (also where it was found away from this
    // thread and not taken by lockWhenFree yet).
    bool locked() const;

  private:
    // Makes `file` (given as `given`) the one held, as it is now (`seen`), with `lock` (null: not
    // held here); where the lock is not held, it is sought from then on.
    void hold(const std::filesystem::path& file, const std::filesystem::path& given,
              std::unique_ptr<FileLock> lock, std::optional<FileIdentity> seen, bool bySave);

    std::filesystem::path file_;
    std::filesystem::path given_;
    std::unique_ptr<FileLock> lock_;
    std::optional<FileIdentity> seen_;  // the file as this program last opened or saved it
    bool seenBySave_ = false;
    std::function<void(std::chrono::milliseconds)> pause_;
    bool busy_ = false;  // an open or a save is under way (its questions may be open)
    std::unique_ptr<LockSeeker> seeker_;  // seeks the lock of file_ while it is not held
    std::string lockNote_;
};

}  // namespace ravelo
