#include "core/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace ravelo {

FolderLock::FolderLock(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Not handed on to the programs this one starts (a viewer, a print service client): the lock
    // is this program's alone. The file is made as the user's other files are (0666 less the
    // umask).
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        error_ = errno;
        // A lock needs no writing: a file this user may only read (another user made it, or the
        // folder is read-only) is locked as well, so that every user of a shared folder takes the
        // same lock.
        if (error_ == EACCES || error_ == EPERM || error_ == EROFS) {
            fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            // Missing and not to be made: why it could not be made is the reason.
            if (fd_ < 0 && errno != ENOENT) error_ = errno;
        }
        if (fd_ < 0) return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        error_ = 0;
        return;
    }
    error_ = errno;
    if (error_ == EWOULDBLOCK) {
        state_ = State::InUse;
        error_ = 0;
    }
    ::close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace ravelo
