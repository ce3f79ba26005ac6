#include "core/files/file_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "core/files/system_reason.h"

namespace ravelo {

namespace {

using Hook = std::function<void(const std::filesystem::path&)>;

Hook& openedHook() {
    static Hook hook;
    return hook;
}

Hook& namedHook() {
    static Hook hook;
    return hook;
}

Hook& aboutToBeTakenHook() {
    static Hook hook;
    return hook;
}

Hook& twoNamesHook() {
    static Hook hook;
    return hook;
}

Hook& madeUnderItsOwnNameHook() {
    static Hook hook;
    return hook;
}

Hook& linkedHook() {
    static Hook hook;
    return hook;
}

Hook& twoNamesSeenHook() {
    static Hook hook;
    return hook;
}

Hook& nameOfItsOwnOpenedHook() {
    static Hook hook;
    return hook;
}

Hook& folderReadHook() {
    static Hook hook;
    return hook;
}

bool refusedHere(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A lock file of its own: a regular file that has no other name.
bool aLockFileOfItsOwn(const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_nlink == 1;
}

// Whether the file open as `fd` is still the one the name gives (not removed or replaced since).
bool stillNamed(int fd, const std::filesystem::path& file) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(file.c_str(), &named) == 0 && sameFile(held, named);
}

// Every user who can write the folder can open the lock file this program has just made for
// writing: it takes the folder's group, and read and write for the owner, for the group when the
// folder's group may write the folder, and for everyone when everyone may; nothing is taken away.
void shareWithTheFolderWriters(int fd, const std::filesystem::path& folder) {
    struct stat dir {};
    struct stat st {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &dir) != 0 || ::fstat(fd, &st) != 0 ||
        st.st_uid != ::geteuid())
        return;
    mode_t mode = (st.st_mode & 07777) | S_IRUSR | S_IWUSR;
    if (dir.st_mode & S_IWGRP) {
        if (st.st_gid != dir.st_gid && ::fchown(fd, static_cast<uid_t>(-1), dir.st_gid) == 0)
            st.st_gid = dir.st_gid;
        if (st.st_gid == dir.st_gid) mode |= S_IRGRP | S_IWGRP;
    }
    if (dir.st_mode & S_IWOTH) mode |= S_IROTH | S_IWOTH;
    if (mode != (st.st_mode & 07777)) (void)::fchmod(fd, mode);
}

// What opening the lock file came to, beside the descriptor.
struct Opening {
    bool made = false;          // this program has just made the file
    bool again = false;         // the name changed between two looks (a program removed the file)
    bool notALockFile = false;  // something else than a lock file of its own stands there
    bool readOnly = false;      // opened for reading only (this user may not write it)
    // A regular file of two names: one another program is giving its name, which it then takes
    // from the name of its own it was made under (or a link planted there, which stays so).
    bool placing = false;
    bool closed = false;   // an existing lock file this user may open neither way (EACCES)
    struct stat named {};  // the file the name gave when it was looked at
};

// Whether a file cannot be made without a name here (an older kernel, a file system that does not
// take it, as NFS does not).
bool noUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Whether a file system takes no second name for a file (FAT).
bool noLinksHere(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

// Whether `name` is one makeLockFile gives a new lock file of its own before its name: "." then
// digits, "-", digits, and ".lock-new".
bool aNameOfItsOwn(std::string_view name) {
    constexpr std::string_view kEnd = ".lock-new";
    if (name.size() <= kEnd.size() + 4 || name.front() != '.' ||
        name.substr(name.size() - kEnd.size()) != kEnd)
        return false;
    const std::string_view core = name.substr(1, name.size() - 1 - kEnd.size());
    const std::size_t dash = core.find('-');
    const auto digits = [](std::string_view d) {
        return !d.empty() &&
               std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return dash != std::string_view::npos && digits(core.substr(0, dash)) &&
           digits(core.substr(dash + 1));
}

// Whether `name` is one a network file system keeps for a removed name that a program on the same
// machine still has open, until that program lets it go: ".nfs" (NFS) or ".fuse_hidden" (sshfs and
// other FUSE file systems), and what tells them apart.
bool aHiddenName(std::string_view name) {
    for (const std::string_view start :
         {std::string_view(".nfs"), std::string_view(".fuse_hidden")})
        if (name.size() > start.size() && name.substr(0, start.size()) == start) return true;
    return false;
}

// Removes the name `name` in the folder open as `dirFd` when it is a name of its own that a program
// killed on the way left (one that never got the lock file's name, or whose file has that name
// too): the file that name gives is a regular file that is the file `pinned` (held open as
// `pinnedFd` under the lock file's name, so that no other file can have its identity meanwhile;
// none: a file of that name alone, opened without following it), whose maker holds it no more (it
// holds it shared until it is placed, and it is locked here alone while the name is looked at again
// and removed, so that no other program removes another file of that name). The name is removed
// only while it still gives that file. A file of that name alone that this user may not open is
// removed too: its maker gives it to the folder's writers before it gives it the lock file's name,
// and makes another where it finds the name gone before then.
enum class Left { Removed, Kept, Held, NotLeft };
Left removeIfLeft(int dirFd, const char* name, const struct stat* pinned, int pinnedFd = -1) {
    // Locked through the lock file's name where it is held open so (`pinnedFd`): a name removed
    // while it is open under it would stay as a hidden name on a network file system.
    if (pinned) {
        struct stat named {};
        const auto stillOne = [&] {
            return ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                   S_ISREG(named.st_mode) && sameFile(named, *pinned);
        };
        if (!stillOne()) return Left::NotLeft;
        if (::flock(pinnedFd, LOCK_EX | LOCK_NB) == 0) {
            Left left = Left::NotLeft;
            if (stillOne()) left = ::unlinkat(dirFd, name, 0) == 0 ? Left::Removed : Left::Kept;
            (void)::flock(pinnedFd, LOCK_UN);
            return left;
        }
        if (errno == EWOULDBLOCK) return Left::Held;
        // Not to be locked alone through it (open for reading, where that needs writing), nor
        // through its name of its own, which has the same mode (and opened here, were its maker to
        // remove it meanwhile, would stay as a hidden name of the lock file on a network file
        // system): taken for its maker's, as a lock file that cannot be locked alone here is. One
        // this user may not even read is no lock file to be had here.
        return (::fcntl(pinnedFd, F_GETFL) & O_PATH) == O_PATH ? Left::NotLeft : Left::Held;
    }
    // Only a file of that name alone is opened: one that has the lock file's name too is looked at
    // through that name (lookBehindTwoNames). Its maker removes its name of its own once it has
    // given it the lock file's name, and on a network file system a name removed while it is open
    // here would stay as a hidden name of the lock file while it is held.
    struct stat named {};
    if (::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
        named.st_nlink != 1)
        return Left::NotLeft;
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::openat(dirFd, name, O_RDWR | kFlags);
    if (fd < 0 && refusedHere(errno)) fd = ::openat(dirFd, name, O_RDONLY | kFlags);
    if (fd < 0) {
        // A file of that name alone that only its maker may open is one not yet given to the
        // folder's writers: its maker was killed just after it made it (or is about to give it,
        // and then makes another when it finds the name gone). Its name is removed all the same.
        if (errno != EACCES || ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(named.st_mode) || named.st_nlink != 1 || named.st_uid == ::geteuid())
            return Left::NotLeft;
        return ::unlinkat(dirFd, name, 0) == 0 ? Left::Removed : Left::Kept;
    }
    if (nameOfItsOwnOpenedHook()) nameOfItsOwnOpenedHook()(name);
    struct stat held {};
    Left left = Left::NotLeft;
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_nlink == 1) {
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            left = Left::Held;
        } else if (::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                   sameFile(named, held)) {
            // A folder whose sticky bit keeps another user's names from this one keeps it.
            left = ::unlinkat(dirFd, name, 0) == 0 ? Left::Removed : Left::Kept;
        }
    }
    ::close(fd);
    return left;
}

// Clears the folder of the names of their own that programs killed before their new lock file
// had its name left behind (files of one name, which no program holds).
void clearLeftNewFiles(const std::filesystem::path& folder) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    std::vector<std::string> names;
    while (const struct dirent* entry = ::readdir(dir))
        if (aNameOfItsOwn(entry->d_name)) names.emplace_back(entry->d_name);
    for (const std::string& name : names) (void)removeIfLeft(::dirfd(dir), name.c_str(), nullptr);
    ::closedir(dir);
}

// A new lock file under the name `file`, whole before it has that name: made without a name (or,
// where files cannot be made so, under a name of its own beside it), given its group and mode
// (shareWithTheFolderWriters), and only then linked to its name, so that no other program ever
// finds it with less than they need to open it, nor a program killed on the way leaves it so. A
// link never replaces what stands under the name, nor follows it: -1 with errno EEXIST when
// something stands there (another program made it first), with the system's reason otherwise.
// Not handed on to the programs this one starts (a viewer, a print service client): the lock is
// this program's alone.
int makeLockFile(const std::filesystem::path& file) {
    struct stat there {};
    if (::lstat(file.c_str(), &there) == 0) {
        errno = EEXIST;
        return -1;
    }
    const std::filesystem::path folder = file.parent_path();
    const char* dir = folder.empty() ? "." : folder.c_str();
    int fd = ::open(dir, O_RDWR | O_TMPFILE | O_CLOEXEC, 0666);
    if (fd >= 0) {
        shareWithTheFolderWriters(fd, folder);
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, file.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return fd;
        const int err = errno;
        ::close(fd);
        // Without the system's list of open files (no /proc), a name of its own is given first.
        if (err != ENOENT || ::lstat(dir, &there) != 0) {
            errno = err;
            return -1;
        }
    } else if (!noUnnamedFiles(errno)) {
        return -1;
    }
    // A name of its own beside it, unique to this program and this try (O_EXCL: never one that
    // stands there, nor one a link leads to), removed again once the file has its name.
    static std::atomic<unsigned> made{0};
    for (int tries = 0; tries < 100; ++tries) {
        const std::filesystem::path own = folder / ("." + std::to_string(::getpid()) + "-" +
                                                    std::to_string(made++) + ".lock-new");
        fd = ::open(own.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        if (madeUnderItsOwnNameHook()) madeUnderItsOwnNameHook()(own);
        // Held shared while it is made and placed, so that a program that finds it can tell this
        // one placing it from one killed on the way (removeIfLeft). Another program that took it
        // for a leftover in the moment before (its lock taken alone, or its name removed) has it:
        // made again under another name.
        if (::flock(fd, LOCK_SH | LOCK_NB) != 0 || !stillNamed(fd, own)) {
            ::close(fd);
            continue;
        }
        shareWithTheFolderWriters(fd, folder);
        if (::link(own.c_str(), file.c_str()) != 0) {
            const int linked = errno;
            ::unlink(own.c_str());
            ::close(fd);
            if (linked == ENOENT && ::lstat(dir, &there) == 0) continue;  // removed meanwhile
            if (!noLinksHere(linked)) {
                errno = linked;
                return -1;
            }
            // A file system without links has no owners nor modes of its files to wait for: made
            // under its name.
            fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd >= 0) shareWithTheFolderWriters(fd, folder);
            return fd;
        }
        if (linkedHook()) linkedHook()(own);
        // Opened again under its name, and only then the name it was made under removed: a
        // network file system keeps a removed name that is still open under another hidden name
        // (.nfsXXXX), which would leave the lock file two names for as long as it is held.
        const int placed = ::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat a {};
        struct stat b {};
        const bool same =
            placed >= 0 && ::fstat(placed, &a) == 0 && ::fstat(fd, &b) == 0 && sameFile(a, b);
        if (same) (void)::flock(placed, LOCK_SH | LOCK_NB);
        ::close(fd);
        ::unlink(own.c_str());
        if (!same) {
            // Something else stands under the name now: looked at as found.
            if (placed >= 0) ::close(placed);
            errno = EEXIST;
            return -1;
        }
        (void)::flock(placed, LOCK_UN);
        return placed;
    }
    errno = EEXIST;
    return -1;
}

// What stands behind a lock file of two names (`file`).
enum class TwoNames {
    Again,     // it changed since it was looked at: looked at again
    Cleared,   // its other name was left by a program killed while placing it, and is removed
    LockFile,  // its other name is the one of its own it was made under: another program is
               // placing it now, or one killed on the way left that name where it may not be
               // removed here (a folder with the sticky bit) or while others hold the lock file
    Hidden,    // its other name is a hidden one that a network file system keeps while a program
               // on its machine has a removed name of it open (a program that cleared what others
               // left had the name of its own open as its maker removed it): waited for
    Linked,    // its other name is none of those (a link planted there)
};

// Looks at a lock file of two names. The file the name gives is held open while its other name is
// looked for, so that its identity is its own all the while (a file system may give a removed
// file's number to a new one); a name of its own of that file is removed only where it was left by
// a program killed on the way (removeIfLeft), and only while the lock file's name still gives it.
// Where no name of its own is found, the file is looked at again: its maker removes that name once
// the file has its name, which may be between the two looks.
TwoNames lookBehindTwoNames(const std::filesystem::path& file, struct stat& pinned) {
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(file.c_str(), O_RDWR | kFlags);
    if (fd < 0 && refusedHere(errno)) fd = ::open(file.c_str(), O_RDONLY | kFlags);
    if (fd < 0 && refusedHere(errno)) fd = ::open(file.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return TwoNames::Again;
    TwoNames found = TwoNames::Again;
    if (::fstat(fd, &pinned) == 0 && S_ISREG(pinned.st_mode) && pinned.st_nlink == 2) {
        if (twoNamesSeenHook()) twoNamesSeenHook()(file);
        found = TwoNames::Linked;
        bool hidden = false;
        const std::filesystem::path folder = file.parent_path();
        // Looked through again where the first look found no other name: a name of its own that
        // its maker removed while another program of this machine had it open becomes a hidden
        // name, and a look that read the folder's names before and looks at them after finds it
        // under neither.
        for (int look = 0; look < 2 && found == TwoNames::Linked && !hidden; ++look) {
            DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
            if (!dir) break;
            const int dirFd = ::dirfd(dir);
            std::vector<std::string> read;
            while (const struct dirent* entry = ::readdir(dir))
                if (aNameOfItsOwn(entry->d_name) || aHiddenName(entry->d_name))
                    read.emplace_back(entry->d_name);
            if (folderReadHook()) folderReadHook()(file);
            std::vector<std::string> names;
            for (const std::string& name : read) {
                struct stat other {};
                if (::fstatat(dirFd, name.c_str(), &other, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISREG(other.st_mode) && sameFile(other, pinned)) {
                    if (aNameOfItsOwn(name))
                        names.push_back(name);
                    else
                        hidden = true;
                }
            }
            for (const std::string& name : names) {
                struct stat named {};
                const Left left = removeIfLeft(dirFd, name.c_str(), &pinned, fd);
                if (left == Left::Removed) {
                    found = TwoNames::Cleared;
                    break;
                }
                // Still the lock file's: a name of its own of the file found under its name.
                if ((left == Left::Held || left == Left::Kept) &&
                    ::lstat(file.c_str(), &named) == 0 && sameFile(named, pinned))
                    found = TwoNames::LockFile;
            }
            ::closedir(dir);
        }
        struct stat now {};
        struct stat named {};
        if (found == TwoNames::Linked) {
            if (::fstat(fd, &now) != 0 || now.st_nlink != 2 || ::lstat(file.c_str(), &named) != 0 ||
                !sameFile(named, now))
                found = TwoNames::Again;
            else if (hidden)
                found = TwoNames::Hidden;
        }
    }
    ::close(fd);
    return found;
}

// The lock file opened, made when missing, without following anything under its name: read-write
// wherever this user may write it, whoever made it, else read-only (a lock needs no writing on a
// local file system). A file of two names is a lock file only where it is `known` (whose other name
// was found to be a name of its own it was made under: lookBehindTwoNames). -1 with errno set when
// it cannot be opened (or `how` says why not).
int openLockFile(const std::filesystem::path& file, Opening& how, const struct stat* known) {
    how = {};
    const auto aLockFile = [known](const struct stat& st) {
        return aLockFileOfItsOwn(st) ||
               (known && S_ISREG(st.st_mode) && st.st_nlink == 2 && sameFile(st, *known));
    };
    int fd = makeLockFile(file);
    if (fd >= 0) {
        how.made = true;
        if (namedHook()) namedHook()(file);
        return fd;
    }
    const int first = errno;
    if (first != EEXIST && !refusedHere(first)) return -1;
    struct stat named {};
    if (::lstat(file.c_str(), &named) != 0) {
        if (errno != ENOENT) return -1;
        if (first == EEXIST)
            how.again = true;  // gone since
        else
            errno = first;  // missing and not to be made: why it could not be made is the reason
        return -1;
    }
    how.named = named;
    if (!aLockFile(named)) {
        // A file with no name left was removed while it was looked at: looked at again.
        if (S_ISREG(named.st_mode) && named.st_nlink == 0)
            how.again = true;
        else if (S_ISREG(named.st_mode) && named.st_nlink == 2)
            how.placing = true;
        else
            how.notALockFile = true;
        return -1;
    }
    // Not followed, and not waited for (nothing else than a file is opened, but the name may have
    // changed since it was looked at).
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    fd = ::open(file.c_str(), O_RDWR | kFlags);
    if (fd < 0 && refusedHere(errno)) {
        fd = ::open(file.c_str(), O_RDONLY | kFlags);
        how.readOnly = true;
    }
    if (fd < 0) {
        if (errno == ENOENT || errno == ELOOP)
            how.again = true;  // changed since: looked at again
        else if (errno == EACCES)
            how.closed = true;
        return -1;
    }
    if (openedHook()) openedHook()(file);
    struct stat held {};
    const bool looked = ::fstat(fd, &held) == 0;
    const int err = errno;
    if (!looked || !sameFile(held, named) || !aLockFile(held)) {
        ::close(fd);
        if (!looked) {
            errno = err;
        } else if (!sameFile(held, named) || held.st_nlink == 0) {
            // Replaced, or removed since it was looked at (by the last program that held it, on
            // its way out): looked at again.
            how.again = true;
        } else if (S_ISREG(held.st_mode) && held.st_nlink == 2) {
            how.placing = true;
        } else {
            how.notALockFile = true;
        }
        return -1;
    }
    return fd;
}

// What one try of the lock came to.
enum class Took { Held, HeldWithOthers, HeldUnseen, InUse, Busy, Failed };

// Whether a lock taken alone failed only because the file is open for reading alone (a file
// system that needs it open for writing to lock it so, as NFS does).
bool refusedForReading(int error, bool readOnly) {
    return readOnly && error == EBADF;
}

// The lock of one program at a time.
Took takeSole(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Took::Held;
    return errno == EWOULDBLOCK ? Took::InUse : Took::Failed;
}

// The lock every program that has the file open holds, shared: first tried alone (exclusive, so
// that another holder of either kind is seen), then kept shared for the next one. Busy: another
// held it alone for a moment (it was trying it so, or removing the file) or holds it alone. A file
// open for reading alone that cannot be locked alone is locked shared all the same (the next
// program that tries it alone sees this one), unseen whether others hold it.
Took takeShared(int fd, bool readOnly) {
    bool others = false;
    bool unseen = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (refusedForReading(errno, readOnly))
            unseen = true;
        else if (errno != EWOULDBLOCK)
            return Took::Failed;
        else
            others = true;
    }
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? Took::Busy : Took::Failed;
    return unseen ? Took::HeldUnseen : others ? Took::HeldWithOthers : Took::Held;
}

// Removes the file the name gives when it is still the one open as `fd`.
void removeIfStillNamed(int fd, const std::filesystem::path& file) {
    if (stillNamed(fd, file)) ::unlink(file.c_str());
}

}  // namespace

void setLockFileOpenedHook(std::function<void(const std::filesystem::path&)> hook) {
    openedHook() = std::move(hook);
}

void setLockFileNamedHook(std::function<void(const std::filesystem::path&)> hook) {
    namedHook() = std::move(hook);
}

void setLockAboutToBeTakenHook(std::function<void(const std::filesystem::path&)> hook) {
    aboutToBeTakenHook() = std::move(hook);
}

void setLockFileOfTwoNamesHook(std::function<void(const std::filesystem::path&)> hook) {
    twoNamesHook() = std::move(hook);
}

void setLockFileMadeUnderItsOwnNameHook(std::function<void(const std::filesystem::path&)> hook) {
    madeUnderItsOwnNameHook() = std::move(hook);
}

void setLockFileLinkedHook(std::function<void(const std::filesystem::path&)> hook) {
    linkedHook() = std::move(hook);
}

void setLockFileOfTwoNamesSeenHook(std::function<void(const std::filesystem::path&)> hook) {
    twoNamesSeenHook() = std::move(hook);
}

void setNameOfItsOwnOpenedHook(std::function<void(const std::filesystem::path&)> hook) {
    nameOfItsOwnOpenedHook() = std::move(hook);
}

void setLockFileFolderReadHook(std::function<void(const std::filesystem::path&)> hook) {
    folderReadHook() = std::move(hook);
}

FileLock::FileLock(const std::filesystem::path& file, Kind kind, const LockWait& wait)
    : file_(file), kind_(kind) {
    // The lock of the data folders makes its folder; a project's lock stands beside a project
    // file, whose folder is there or the lock is not wanted.
    if (kind == Kind::Sole) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // What programs killed while they made a new lock file here left of the names of their own
    // they made it under goes first.
    clearLeftNewFiles(file.parent_path());
    // A program that releases a lock it removes may remove the file between this program's open
    // and its lock: the file locked must still be the one of that name, or it is opened again. A
    // shared lock found held alone by another is tried again after a pause, for as long as `wait`
    // allows: others hold it so while they try it, or on their way out until they have removed the
    // file, which a loaded machine or a network file system may make slow; a program of an earlier
    // build holds it so all along. A file of two names is a lock file when its other name is the
    // name of its own it was made under (another program is giving it its name, or one killed on
    // the way left that name); that name is removed where its maker is gone and this user may. One
    // whose other name is a hidden one a network file system keeps for a removed name still open
    // is waited for as a lock held alone is, until that name goes; where it stays beyond the wait,
    // its lock is taken as it is held (another program holds it: said, and asked about).
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto pause = [&wait](std::chrono::milliseconds time) {
        if (wait.pause) {
            wait.pause(time);
            return;
        }
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(time).count();
        const struct timespec rest {
            static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)
        };
        ::nanosleep(&rest, nullptr);
    };
    constexpr int kTries = 16;
    int tries = 0;
    std::chrono::milliseconds busyPause{2};
    bool busy = false;
    // A lock file of two names found to be one (lookBehindTwoNames).
    std::optional<struct stat> known;
    while (tries < kTries) {
        Opening how;
        const int fd = openLockFile(file, how, known ? &*known : nullptr);
        if (fd < 0) {
            if (how.again) {
                ++tries;
                continue;
            }
            if (how.placing) {
                if (twoNamesHook()) twoNamesHook()(file);
                struct stat pinned {};
                const TwoNames behind = lookBehindTwoNames(file, pinned);
                if (behind == TwoNames::Hidden) {
                    // Waited for as a lock held alone by another is: it goes as soon as the
                    // program that has its removed name open lets it go.
                    const auto waited =
                        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
                    if (waited < wait.limit) {
                        pause(std::min(busyPause, wait.limit - waited));
                        busyPause = std::min(busyPause * 2, std::chrono::milliseconds(50));
                        continue;
                    }
                    // Still there once the wait is over (a program of this machine keeps the
                    // removed name open): the file is the lock file all the same, and its lock is
                    // taken as it is held.
                    known = pinned;
                    ++tries;
                    continue;
                }
                if (behind != TwoNames::Linked) {
                    if (behind == TwoNames::LockFile) known = pinned;
                    ++tries;
                    continue;
                }
            }
            notALockFile_ = how.notALockFile || how.placing;
            error_ = notALockFile_ ? 0 : errno;
            if (how.closed) {
                closed_ = true;
                closedOwner_ = how.named.st_uid;
                closedGroup_ = how.named.st_gid;
                closedMode_ = how.named.st_mode & 07777;
            }
            return;
        }
        if (aboutToBeTakenHook()) aboutToBeTakenHook()(file);
        const Took took = kind == Kind::Sole ? takeSole(fd) : takeShared(fd, how.readOnly);
        if (took == Took::Failed) {
            error_ = errno;
            readOnly_ = refusedForReading(error_, how.readOnly);
            // A file made for a lock that cannot be had is not left behind.
            if (how.made) removeIfStillNamed(fd, file);
            ::close(fd);
            return;
        }
        if (took == Took::InUse) {
            ::close(fd);
            state_ = State::InUse;
            return;
        }
        if (took == Took::Busy) {
            ::close(fd);
            const auto waited =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            if (waited >= wait.limit) {
                busy = true;
                break;
            }
            pause(std::min(busyPause, wait.limit - waited));
            busyPause = std::min(busyPause * 2, std::chrono::milliseconds(50));
            continue;
        }
        if (stillNamed(fd, file)) {
            fd_ = fd;
            state_ = took == Took::Held             ? State::Held
                     : took == Took::HeldWithOthers ? State::HeldWithOthers
                                                    : State::HeldUnseen;
            readOnly_ = took == Took::HeldUnseen;
            return;
        }
        ::close(fd);
        ++tries;
    }
    // Taken and released again every time it was tried, or held alone by another all along.
    state_ = State::InUse;
    heldAlone_ = busy;
    if (!heldAlone_) error_ = EAGAIN;
}

FileLock::~FileLock() {
    if (fd_ < 0) return;
    // A shared lock's file goes with the last program that holds it: removed only when no other
    // holds it (the lock taken alone), and while still held, so that no program takes the lock of
    // a file on its way out.
    if (kind_ == Kind::Shared && ::flock(fd_, LOCK_EX | LOCK_NB) == 0)
        removeIfStillNamed(fd_, file_);
    ::close(fd_);
}

std::string closedLockFileReason(uid_t owner, gid_t group, mode_t mode) {
    std::string ownerName = std::to_string(owner);
    std::string groupName = std::to_string(group);
    std::vector<char> buf(16384);
    struct passwd pw {};
    struct passwd* pwFound = nullptr;
    if (::getpwuid_r(owner, &pw, buf.data(), buf.size(), &pwFound) == 0 && pwFound)
        ownerName = pwFound->pw_name;
    struct group gr {};
    struct group* grFound = nullptr;
    if (::getgrgid_r(group, &gr, buf.data(), buf.size(), &grFound) == 0 && grFound)
        groupName = grFound->gr_name;
    std::string bits = "rwxrwxrwx";
    for (int i = 0; i < 9; ++i)
        if (!(mode & (0400 >> i))) bits[static_cast<std::size_t>(i)] = '-';
    return "このユーザーはロックファイルを開くことが許されていません (所有者 " + ownerName +
           "、グループ " + groupName + "、" + bits + ")";
}

std::string FileLock::reason() const {
    if (notALockFile_) return kNotALockFileReason;
    if (closed_) return closedLockFileReason(closedOwner_, closedGroup_, closedMode_);
    if (readOnly_) return kReadOnlyLockFileReason;
    if (heldAlone_) return kHeldAloneReason;
    return systemReason(error_);
}

}  // namespace ravelo
