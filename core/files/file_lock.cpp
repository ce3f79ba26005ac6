#include "core/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace ravelo {

namespace {

bool refusedHere(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

// Every user who can write the folder can open the lock file for writing: its owner gives it the
// folder's group, and read and write to the owner, to the group when the folder's group may write
// the folder, and to everyone when everyone may; nothing is taken away.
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

// The lock file opened, made when missing: read-write wherever this user may write it,
// whoever made it, else read-only (a lock needs no writing on a local file system). -1 with errno
// set when it cannot be opened; with `again` when it went between two tries (a program that held it
// removed it).
int openLockFile(const std::filesystem::path& file, bool& again) {
    again = false;
    // Not handed on to the programs this one starts (a viewer, a print service client): the lock
    // is this program's alone.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        // Shared before any other program can find it locked and be refused its writing.
        shareWithTheFolderWriters(fd, file.parent_path());
        return fd;
    }
    const int first = errno;
    if (first != EEXIST && !refusedHere(first)) return -1;
    fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && refusedHere(errno)) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        struct stat link {};
        if (first != EEXIST)
            errno = first;  // missing and not to be made: why it could not be made is the reason
        else if (::lstat(file.c_str(), &link) != 0)
            again = true;  // gone since
        else
            errno = ENOENT;  // a link that leads nowhere
    }
    return fd;
}

bool sameFile(int fd, const std::filesystem::path& file) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(file.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& file, Release release)
    : file_(file), removeFile_(release == Release::RemoveFile) {
    // A lock the program keeps (the data folder's) makes its folder; a project's lock stands
    // beside a project file, whose folder is there or the lock is not wanted.
    if (!removeFile_) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // A program that releases a lock it removes may remove the file between this program's open and
    // its lock: the file locked must still be the one of that name, or it is opened again.
    constexpr int kTries = 16;
    for (int i = 0; i < kTries; ++i) {
        bool again = false;
        fd_ = openLockFile(file, again);
        if (fd_ < 0) {
            if (again) continue;
            error_ = errno;
            return;
        }
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd_);
            fd_ = -1;
            if (err == EWOULDBLOCK)
                state_ = State::InUse;
            else
                error_ = err;
            return;
        }
        if (sameFile(fd_, file)) {
            shareWithTheFolderWriters(fd_, file.parent_path());
            state_ = State::Held;
            return;
        }
        ::close(fd_);
        fd_ = -1;
    }
    // Taken and released again every time it was tried: other programs are at it.
    state_ = State::InUse;
}

FileLock::~FileLock() {
    if (fd_ < 0) return;
    // Removed while still held, so that no program takes the lock of a file on its way out.
    if (removeFile_ && sameFile(fd_, file_)) ::unlink(file_.c_str());
    ::close(fd_);
}

}  // namespace ravelo
