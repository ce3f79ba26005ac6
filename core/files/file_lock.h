#pragma once
// A lock file: the one in Kov_Work, which one running program holds at a time (the data folders
// are one program's while it runs), and the one beside a project file, which every program that
// has the project open holds, so that the next one to open it is told. A lock goes with the
// program, however it ends (the system releases it), so no lock outlives a program that was killed.
//
// A lock file is only ever a file of its own: a regular file of one link, the very file its name
// gives, or of two where the other is the name of its own beside it that a program made it under
// before it gave it its name (that program is placing it now, or was killed while it did; the
// first program to find it so whose user may remove that name removes it). A lock file whose other
// name is the hidden one a network file system keeps for a removed name that a program on the
// same machine still has open (".nfs...", ".fuse_hidden..."; a program clearing what others left
// has one of their names of their own open a moment) is waited for, as long as a lock held alone
// is, until that name goes; where it stays beyond that, the lock is taken as it is held. Whatever
// else stands under its name (a symbolic or hard link to another file, a folder, a pipe, a device)
// is not followed, opened or changed: the lock cannot be had there. Its mode and group are set only
// on a file this program has just made; an existing lock file is left as it is.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace ravelo {

// Why a lock cannot be had where something other than a lock file of its own stands under its name.
inline constexpr const char* kNotALockFileReason =
    "ロックファイルの名前が、他のファイルへのリンク、又はファイルでないもの (フォルダ、パイプ"
    "など) です";

// Why a project's lock is not held where another running program holds it alone (a program of an
// earlier build, which locks the file for itself) all the while it is tried.
inline constexpr const char* kHeldAloneReason =
    "別のプログラムがロックファイルを一人でロックしていて、共有できません";

// Why a lock file this user may only read cannot be locked alone, where the file system needs a
// file open for writing to lock it so (NFS): a shared lock is held, but whether another running
// program holds it too cannot be seen (Sole: the lock cannot be had).
inline constexpr const char* kReadOnlyLockFileReason =
    "このユーザーはロックファイルを読むことしかできず、このファイルシステムでは書き込みの許可が"
    "ないと一人でロックできません";

// How long the opener of a shared lock waits for another program that holds it alone: one that
// leaves (it takes the lock alone, then removes the file), however slowly, before the lock is said
// to be held alone by another (a program of an earlier build, which holds it so all along).
inline constexpr std::chrono::milliseconds kLeavingHolderWait{5000};

// How a shared lock waits for another program that holds it alone: at most `limit` (zero: not at
// all), `pause` called for each pause between the tries (unset: the thread sleeps). A program with
// a window keeps it answering in `pause`.
struct LockWait {
    std::chrono::milliseconds limit = kLeavingHolderWait;
    std::function<void(std::chrono::milliseconds)> pause;
};

// Test seams, each unset in the program: called with the lock file's name just after an existing
// lock file has been opened by its name and before it is looked at through what was opened; just
// after a lock file this program has made stands under its name, before its lock is taken; just
// before the lock of the file opened (made, or looked at) is taken; and just after a lock file of
// two names has been found under its name, before its other name is looked for. The last, with
// the name of its own a new lock file has just been made under (where no file can be made without
// a name), before that file is locked. With that name of its own again, just after the file has
// been given the lock file's name too, before the name of its own is removed. Just after a lock
// file of two names has been opened and seen to have two names, before the folder is looked
// through for its other name. With a name of its own that another program made its new lock file
// under, just after the clearing of what programs killed on the way left has opened it, before it
// is looked at. With the lock file's name, just after the folder's names have been read in a look
// for the other name of a lock file of two names, before each is looked at.
void setLockFileOpenedHook(std::function<void(const std::filesystem::path&)> hook);
void setLockFileNamedHook(std::function<void(const std::filesystem::path&)> hook);
void setLockAboutToBeTakenHook(std::function<void(const std::filesystem::path&)> hook);
void setLockFileOfTwoNamesHook(std::function<void(const std::filesystem::path&)> hook);
void setLockFileMadeUnderItsOwnNameHook(std::function<void(const std::filesystem::path&)> hook);
void setLockFileLinkedHook(std::function<void(const std::filesystem::path&)> hook);
void setLockFileOfTwoNamesSeenHook(std::function<void(const std::filesystem::path&)> hook);
void setNameOfItsOwnOpenedHook(std::function<void(const std::filesystem::path&)> hook);
void setLockFileFolderReadHook(std::function<void(const std::filesystem::path&)> hook);

class FileLock {
  public:
    enum class State {
        // This program holds it, until this object goes; no other did when taken.
        Held,
        // Held shared, and another running program held it too when it was taken.
        HeldWithOthers,
        // Held shared; whether another running program held it too could not be seen (a lock file
        // this user may only read, where locking it alone needs writing: kReadOnlyLockFileReason).
        HeldUnseen,
        // Another running program holds it; this one does not (for a shared lock: another held it
        // alone all the while it was tried, kHeldAloneReason, or its file changed at every try).
        InUse,
        // The file cannot be made, opened or locked here (a read-only folder without it, a file
        // this user may not read, a file system without locks, something that is no lock file of
        // its own under its name): no program can be told from here.
        Unavailable,
    };
    enum class Kind {
        // One program at a time (the data folders'); the file is kept when released.
        Sole,
        // Held shared by every program that has the project open: the state says whether another
        // held it when it was taken. The file is removed when released by the last of them, and
        // never while another may hold it.
        Shared,
    };

    // Tries the lock of `file`, made when missing (for a Sole lock, its folder too). Every user who
    // can write the folder takes the same lock, through a descriptor open for writing as a lock
    // over NFS needs: a lock file this program makes is given the folder's group and read and
    // write for each of the folder's writers (owner, group, others), whatever the umask, before it
    // has its name, so that no other program ever finds it otherwise; an existing one this user
    // may only read is locked all the same. A lock file this program made for a lock that then
    // cannot be had is removed again. A shared lock that another program holds alone is waited for
    // as `wait` says.
    explicit FileLock(const std::filesystem::path& file, Kind kind = Kind::Sole,
                      const LockWait& wait = {});
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    State state() const { return state_; }
    bool held() const {
        return state_ == State::Held || state_ == State::HeldWithOthers ||
               state_ == State::HeldUnseen;
    }
    // Whether another running program held the lock when it was tried.
    bool othersHold() const { return state_ == State::HeldWithOthers || state_ == State::InUse; }
    // Why the lock is Unavailable, or a shared lock InUse whose file changed at every try (an
    // errno value; 0 otherwise, and for something that is no lock file of its own under its name).
    int error() const { return error_; }
    // Why the lock is not held, or held unseen, in the user's words: the system's reason,
    // kNotALockFileReason, kReadOnlyLockFileReason, kHeldAloneReason, or, for an existing lock file
    // this user may not open, whose it is and who may open it (closedLockFileReason).
    std::string reason() const;
    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
    Kind kind_ = Kind::Sole;
    int fd_ = -1;
    State state_ = State::Unavailable;
    int error_ = 0;
    bool notALockFile_ = false;
    bool readOnly_ = false;   // the exclusive try failed on a file this user may only read
    bool heldAlone_ = false;  // shared, and another held it alone all the while it was tried
    bool closed_ = false;     // an existing lock file this user may not open (EACCES)
    uid_t closedOwner_ = 0;
    gid_t closedGroup_ = 0;
    mode_t closedMode_ = 0;
};

// Why an existing lock file this user may not open (neither for writing nor for reading) cannot be
// locked: its owner, group and mode (names where the system has them, else their numbers).
std::string closedLockFileReason(uid_t owner, gid_t group, mode_t mode);

}  // namespace ravelo
