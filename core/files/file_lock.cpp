#include "core/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>
#include <utility>

#include "core/files/system_reason.h"

namespace ravelo {

namespace {

std::function<void(const std::filesystem::path&)>& openedHook() {
    static std::function<void(const std::filesystem::path&)> hook;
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
};

// The lock file opened, made when missing, without following anything under its name: read-write
// wherever this user may write it, whoever made it, else read-only (a lock needs no writing on a
// local file system). -1 with errno set when it cannot be opened (or `how` says why not).
int openLockFile(const std::filesystem::path& file, Opening& how) {
    how = {};
    // Not handed on to the programs this one starts (a viewer, a print service client): the lock
    // is this program's alone. O_EXCL makes a new file, never one that a link leads to.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
        how.made = true;
        // Shared before any other program can find it locked and be refused its writing.
        shareWithTheFolderWriters(fd, file.parent_path());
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
    if (!aLockFileOfItsOwn(named)) {
        // A file with no name left was removed while it was looked at: looked at again.
        if (S_ISREG(named.st_mode) && named.st_nlink == 0)
            how.again = true;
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
        if (errno == ENOENT || errno == ELOOP) how.again = true;  // changed since: looked at again
        return -1;
    }
    if (openedHook()) openedHook()(file);
    struct stat held {};
    const bool looked = ::fstat(fd, &held) == 0;
    const int err = errno;
    if (!looked || !sameFile(held, named) || !aLockFileOfItsOwn(held)) {
        ::close(fd);
        if (!looked) {
            errno = err;
        } else if (!sameFile(held, named) || held.st_nlink == 0) {
            // Replaced, or removed since it was looked at (by the last program that held it, on
            // its way out): looked at again.
            how.again = true;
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

FileLock::FileLock(const std::filesystem::path& file, Kind kind) : file_(file), kind_(kind) {
    // The lock of the data folders makes its folder; a project's lock stands beside a project
    // file, whose folder is there or the lock is not wanted.
    if (kind == Kind::Sole) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // A program that releases a lock it removes may remove the file between this program's open
    // and its lock: the file locked must still be the one of that name, or it is opened again. A
    // shared lock found held alone by another is tried again a moment later: others hold it so
    // only while they try it or remove the file.
    constexpr int kTries = 16;
    constexpr int kBusyTries = 50;
    int tries = 0;
    int busy = 0;
    while (tries < kTries && busy < kBusyTries) {
        Opening how;
        const int fd = openLockFile(file, how);
        if (fd < 0) {
            if (how.again) {
                ++tries;
                continue;
            }
            notALockFile_ = how.notALockFile;
            error_ = notALockFile_ ? 0 : errno;
            return;
        }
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
            ++busy;
            const struct timespec pause { 0, 2'000'000 };
            ::nanosleep(&pause, nullptr);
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
    heldAlone_ = busy >= kBusyTries;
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

std::string FileLock::reason() const {
    if (notALockFile_) return kNotALockFileReason;
    if (readOnly_) return kReadOnlyLockFileReason;
    if (heldAlone_) return kHeldAloneReason;
    return systemReason(error_);
}

}  // namespace ravelo
