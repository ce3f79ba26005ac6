#include "core/files/staged_file.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

#include "core/files/system_reason.h"

namespace ravelo {

namespace fs = std::filesystem;

namespace {

FileFaultHook& faultHook() {
    static FileFaultHook hook;
    return hook;
}

// Runs the test seam before a step: throws when it says the step fails.
void before(FileStep step, const fs::path& target) {
    if (!faultHook()) return;
    if (const int err = faultHook()(step, target)) throw FileWriteError(step, err);
}

struct timespec startTime() {
    struct timespec ts {};
    if (::clock_gettime(CLOCK_REALTIME_COARSE, &ts) != 0) ts.tv_sec = std::time(nullptr);
    return ts;
}

const struct timespec kProcessStart = startTime();

bool earlier(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

constexpr const char* kTempPrefix = ".ravelo-";

fs::path folderOf(const fs::path& p) {
    return p.parent_path().empty() ? fs::path(".") : p.parent_path();
}

void syncFolder(const fs::path& target) {
    try {
        before(FileStep::FsyncFolder, target);
    } catch (const FileWriteError&) {
        return;  // the rename is done; a folder that cannot be flushed changes nothing we can undo
    }
    const int fd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

mode_t modeFor(const fs::path& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Gives the temporary file (open as `fd`, or named `temp` when `fd` is -1) the group of the file
// it replaces, where this user may: the group a file put in place of another keeps. The group
// it cannot be given, or nothing.
std::optional<unsigned> keepGroup(int fd, const fs::path& temp, const fs::path& target) {
    struct stat was {};
    struct stat now {};
    if (::stat(target.c_str(), &was) != 0 || !S_ISREG(was.st_mode)) return std::nullopt;
    if ((fd >= 0 ? ::fstat(fd, &now) : ::stat(temp.c_str(), &now)) != 0 || now.st_gid == was.st_gid)
        return std::nullopt;
    const int rc = fd >= 0 ? ::fchown(fd, static_cast<uid_t>(-1), was.st_gid)
                           : ::chown(temp.c_str(), static_cast<uid_t>(-1), was.st_gid);
    if (rc == 0) return std::nullopt;
    return static_cast<unsigned>(was.st_gid);
}

// A user's name where the system has one, else their number.
std::string userName(uid_t uid) {
    std::vector<char> buf(16384);
    struct passwd pw {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(uid, &pw, buf.data(), buf.size(), &found) == 0 && found) return pw.pw_name;
    return std::to_string(uid);
}

// Why this user may not put a file in place of `target`, a file of the user `owner`, where the
// folder's sticky bit keeps another user's file from everyone but its owner and the folder's
// (EPERM, the owners named); empty where it does not.
std::string stickyRefusal(const fs::path& target, uid_t owner) {
    struct stat dir {};
    const uid_t self = ::geteuid();
    if (owner == self || ::stat(folderOf(target).c_str(), &dir) != 0 ||
        (dir.st_mode & S_ISVTX) == 0 || dir.st_uid == self)
        return {};
    return systemReason(EPERM) +
           " (このフォルダーにはスティッキービットが設定されていて、他のユーザーのファイルは、"
           "ファイルの所有者 (" +
           userName(owner) + ") とフォルダーの所有者 (" + userName(dir.st_uid) +
           ") の他は置き換えることができません)";
}

// Whether this process may replace other users' files in a folder with the sticky bit (it has the
// capability to act as any file's owner, as root has); true where that cannot be told, so that only
// the rename itself refuses.
bool replacesOthersFiles() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0) return true;
    return (data[CAP_FOWNER / 32].effective & (1u << (CAP_FOWNER % 32))) != 0;
}

// The reason a write to the (resolved) `target` is refused before it starts, or empty: something
// there that is not a file (a folder, a pipe, a device), an existing file marked read-only or not
// writable by this user, or another user's file that the folder's sticky bit keeps from this one
// (the rename at the end would be refused); `err` is set to the errno the refusal stands for.
std::string refusedTargetReason(const fs::path& target, int& err) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) return {};
    err = S_ISDIR(st.st_mode) ? EISDIR : S_ISREG(st.st_mode) ? EACCES : EOPNOTSUPP;
    if (S_ISDIR(st.st_mode)) return systemReason(EISDIR);
    if (!S_ISREG(st.st_mode)) return kNotAFileReason;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return kReadOnlyReason;
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES)
        return systemReason(EACCES);
    std::string sticky = stickyRefusal(target, st.st_uid);
    if (!sticky.empty() && !replacesOthersFiles()) {
        err = EPERM;
        return sticky;
    }
    return {};
}

// Why a file put in place of `target` was refused: where the folder's sticky bit keeps another
// user's file from this user (EPERM), that; the system's reason otherwise.
FileWriteError renameRefused(const fs::path& target, int err) {
    struct stat there {};
    if (err == EPERM && ::lstat(target.c_str(), &there) == 0) {
        const std::string sticky = stickyRefusal(target, there.st_uid);
        if (!sticky.empty()) return FileWriteError(FileStep::Rename, err, sticky);
    }
    return FileWriteError(FileStep::Rename, err);
}

}  // namespace

void setFileFaultHook(FileFaultHook hook) {
    faultHook() = std::move(hook);
}

FileWriteError::FileWriteError(FileStep step, int err)
    : std::runtime_error(systemReason(err)), step_(step), err_(err) {}

FileWriteError::FileWriteError(FileStep step, int err, const std::string& reason)
    : std::runtime_error(reason), step_(step), err_(err) {}

// When this process started, on the clock that stamps files (the coarse real-time clock), so that a
// file written after the start never carries an earlier time. Test seam: not in the header; the
// leftovers tests declare it.
struct timespec processStartTime() {
    return kProcessStart;
}

fs::path resolveLinks(const fs::path& path) {
    fs::path p = path;
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) return p;
        p = next.is_absolute() ? next : folderOf(p) / next;
    }
    throw FileWriteError(FileStep::Create, ELOOP);
}

std::string refusedTarget(const fs::path& target) {
    int err = 0;
    try {
        return refusedTargetReason(resolveLinks(target), err);
    } catch (const FileWriteError& e) {
        return e.what();
    }
}

StagedFile::StagedFile(const fs::path& target) : target_(resolveLinks(target)) {
    before(FileStep::Create, target_);
    int err = 0;
    const std::string refused = refusedTargetReason(target_, err);
    if (!refused.empty()) throw FileWriteError(FileStep::Create, err, refused);
    std::string tmpl = (folderOf(target_) / (std::string(kTempPrefix) + "XXXXXX")).string();
    fd_ = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd_ < 0) throw FileWriteError(FileStep::Create, errno);
    temp_ = tmpl;
}

StagedFile::~StagedFile() {
    discard();
}

void StagedFile::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!done_ && !temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
    if (!done_ && !kept_.empty()) {
        ::unlink(kept_.c_str());
        kept_.clear();
    }
}

namespace {

// Gives `file` the second name `name` (which must name nothing): a hard link, or a copy where the
// file system has no hard links. 0 or the errno of the failure.
int secondName(const fs::path& file, const fs::path& name) {
    if (::link(file.c_str(), name.c_str()) == 0) return 0;
    const int err = errno;
    if (err != EPERM && err != EOPNOTSUPP && err != EMLINK && err != EXDEV) return err;
    std::error_code ec;
    fs::copy_file(file, name, fs::copy_options::none, ec);
    if (!ec) return 0;
    std::error_code gone;
    fs::remove(name, gone);  // nothing half copied stays
    return ec.value() ? ec.value() : EIO;
}

// A hidden temporary name beside `target` that names nothing yet, shaped like the staged files'.
fs::path freeTemporaryName(const fs::path& target) {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device rd;
    for (;;) {
        std::string name = kTempPrefix;
        for (int i = 0; i < 6; ++i) name += kChars[rd() % (sizeof kChars - 1)];
        const fs::path p = folderOf(target) / name;
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) return p;  // free (or the link says why not)
    }
}

}  // namespace

void StagedFile::keepReplaced(const std::optional<fs::path>& keepAs) {
    if (done_ || temp_.empty()) throw FileWriteError(FileStep::Keep, EBADF);
    before(FileStep::Keep, target_);
    struct stat st {};
    if (::stat(target_.c_str(), &st) != 0) {
        replacedNone_ = true;  // nothing to replace
        return;
    }
    for (int attempt = 0;; ++attempt) {
        const fs::path name = keepAs ? *keepAs : freeTemporaryName(target_);
        const int err = secondName(target_, name);
        if (err == 0) {
            kept_ = name;
            return;
        }
        // Another name taken meanwhile: a temporary name is drawn again.
        if (err != EEXIST || keepAs || attempt == 100) throw FileWriteError(FileStep::Keep, err);
    }
}

void StagedFile::putBack() {
    if (!done_ || kept_.empty()) throw FileWriteError(FileStep::Rename, EBADF);
    before(FileStep::Rename, target_);
    if (::rename(kept_.c_str(), target_.c_str()) != 0)
        throw FileWriteError(FileStep::Rename, errno);
    kept_.clear();
    syncFolder(target_);
}

void StagedFile::takeBack() {
    if (!done_) throw FileWriteError(FileStep::Rename, EBADF);
    if (!kept_.empty()) return putBack();
    if (!replacedNone_) throw FileWriteError(FileStep::Rename, EBADF);
    before(FileStep::Rename, target_);
    const std::optional<FileIdentity> there = fileIdentity(target_);
    if (!there || !placed_ || there->dev != placed_->dev || there->ino != placed_->ino) return;
    if (::unlink(target_.c_str()) != 0) throw FileWriteError(FileStep::Rename, errno);
    syncFolder(target_);
}

void StagedFile::dropKept() {
    if (!kept_.empty()) ::unlink(kept_.c_str());
    kept_.clear();
}

fs::path freeNameBeside(const fs::path& file, const std::string& suffix) {
    for (int n = 1;; ++n) {
        fs::path name = file;
        name += n == 1 ? suffix : suffix + std::to_string(n);
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0) return name;  // free (or its use says why not)
    }
}

void StagedFile::write(std::string_view bytes) {
    if (fd_ < 0) throw FileWriteError(FileStep::Write, EBADF);
    before(FileStep::Write, target_);
    // The group first: a change of group may take the set-group-ID bit away, the mode gives it.
    groupNotKept_ = keepGroup(fd_, temp_, target_);
    if (::fchmod(fd_, modeFor(target_)) != 0) throw FileWriteError(FileStep::Write, errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileWriteError(FileStep::Write, errno);
        }
        done += static_cast<std::size_t>(n);
    }
    before(FileStep::Fsync, target_);
    if (::fsync(fd_) != 0) throw FileWriteError(FileStep::Fsync, errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw FileWriteError(FileStep::Write, errno);
}

void StagedFile::finishWrittenByPath() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    before(FileStep::Write, target_);
    groupNotKept_ = keepGroup(-1, temp_, target_);
    if (::chmod(temp_.c_str(), modeFor(target_)) != 0) throw FileWriteError(FileStep::Write, errno);
    before(FileStep::Fsync, target_);
    const int fd = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileWriteError(FileStep::Fsync, errno);
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (rc != 0) throw FileWriteError(FileStep::Fsync, err);
}

void StagedFile::commit() {
    if (fd_ >= 0 || temp_.empty()) throw FileWriteError(FileStep::Rename, EBADF);
    before(FileStep::Rename, target_);
    // As it is put in place: a rename changes none of what tells it apart but its change time.
    const std::optional<FileIdentity> staged = fileIdentity(temp_);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) throw renameRefused(target_, errno);
    done_ = true;
    placed_ = staged;
    syncFolder(target_);
}

void replaceFile(const fs::path& target, std::string_view bytes) {
    StagedFile f(target);
    f.write(bytes);
    f.commit();
}

void replaceFileBy(const fs::path& target, const std::function<void(const fs::path&)>& produce) {
    StagedFile f(target);
    produce(f.tempPath());
    f.finishWrittenByPath();
    f.commit();
}

int removeLeftovers(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kTempPrefix, 0) != 0) continue;
        const std::string rest = name.substr(std::strlen(kTempPrefix));
        const bool ours = rest.size() == 6 || (rest.size() > 4 && rest.ends_with(".tmp")) ||
                          rest.ends_with(".tmp-journal");
        if (!ours) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::getuid())
            continue;
        if (!earlier(st.st_mtim, kProcessStart)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

int removeLeftoversBeside(std::span<const fs::path> targets) {
    int removed = 0;
    std::vector<fs::path> folders;
    for (const fs::path& target : targets) {
        fs::path folder;
        try {
            folder = folderOf(resolveLinks(target));
        } catch (const FileWriteError&) {
            continue;  // a link loop: the write itself reports it
        }
        if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
        removed += removeLeftovers(folder);
        folders.push_back(std::move(folder));
    }
    return removed;
}

}  // namespace ravelo
