#pragma once
// Replacing a file safely: the new content is written to a temporary file beside the target (a
// short hidden name, ".ravelo-XXXXXX", so that a long target name never passes the name length
// limit), given the permissions the target has (or, for a new file, those a normally created file
// gets: 0666 less the umask) and the target's group where this user may give it that group (one
// of this user's groups; groupNotKept says where not), flushed to disk and renamed over the
// target. A symbolic link is
// followed: its target is replaced and the link stays. A failure removes the temporary file and
// leaves the old file. A target that exists and may not be written (marked read-only: no write
// permission bits, whoever runs the program; or not writable by this user) is refused before
// anything is created: renaming over it would replace a file that a plain write could not. So is a
// target that is not a file: a folder (the rename would fail), a pipe or a device (it would go);
// and another user's file in a folder whose sticky bit keeps it from this user (the rename would
// be refused; the message names the file's owner and the folder's).
//
// Saving a project replaces three files that belong together: it stages all three first and commits
// (renames) them one after the other, so that a failure before the first rename changes nothing:
// a target any of the three refuses is found while staging, before the first is replaced. Each file
// a rename replaces is kept under a second name first (keepReplaced), so that a failure after the
// first rename takes back those put in place (takeBack).
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/files/file_identity.h"

namespace ravelo {

// A step of writing a file that can fail on its own.
// Keep: the file a commit will replace given a second name beside it (StagedFile::keepReplaced).
enum class FileStep { Create, Write, Fsync, Rename, FsyncFolder, Keep };

// Test seam: called before every step of every staged file with the file's final path; a non-zero
// result makes that step fail with that errno. Unset in the program.
using FileFaultHook = std::function<int(FileStep step, const std::filesystem::path& target)>;
void setFileFaultHook(FileFaultHook hook);

// The failure of a step, with the system's reason (in the user's words) as its message.
class FileWriteError : public std::runtime_error {
  public:
    FileWriteError(FileStep step, int err);
    FileWriteError(FileStep step, int err, const std::string& reason);
    FileStep step() const { return step_; }
    int error() const { return err_; }

  private:
    FileStep step_;
    int err_;
};

// The final path a write to `path` replaces: symbolic links followed (up to 40), relative link
// targets taken from the link's folder.
std::filesystem::path resolveLinks(const std::filesystem::path& path);

class StagedFile {
  public:
    // Creates the temporary file beside (the resolved) `target`.
    explicit StagedFile(const std::filesystem::path& target);
    ~StagedFile();  // removes the temporary file unless it was committed
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& tempPath() const { return temp_; }

    // Writes the whole content, sets the group and permissions and flushes it to disk.
    void write(std::string_view bytes);
    // The same for content that another writer has put at tempPath().
    void finishWrittenByPath();
    // Renames the temporary file over the target and flushes the folder.
    void commit();
    // After write() or finishWrittenByPath(): the group of the target that the new file could not
    // be given (this user is no member of it), which a commit changes; nothing when it keeps the
    // target's group or there is no target.
    const std::optional<unsigned>& groupNotKept() const { return groupNotKept_; }
    // After commit(): the file put in place, as it was when it was put there (a file saved over it
    // since differs).
    const std::optional<FileIdentity>& placed() const { return placed_; }
    // Drops the temporary file now (and the kept name of an uncommitted file, below).
    void discard();

    // Before commit(): gives the file that the commit will replace a second name beside it, so
    // that it stays once replaced: `keepAs`, or without it a hidden temporary name
    // (".ravelo-XXXXXX", removed by removeLeftovers when a program that ended left it). A hard
    // link, or a copy where the file system has none. Nothing when there is no file to replace. A
    // file dropped uncommitted takes its kept name with it. A failure keeps nothing.
    void keepReplaced(const std::optional<std::filesystem::path>& keepAs = std::nullopt);
    // The name keepReplaced gave the replaced file; empty when none was kept.
    const std::filesystem::path& kept() const { return kept_; }
    // After commit(): the kept file takes the target's place again (what was written is gone).
    void putBack();
    // After commit(): the target as it was before: the file keepReplaced kept put back, or, where
    // keepReplaced found no file to replace, the file put in place removed (while it is still the
    // one put there). A file whose replaced one was not kept cannot be taken back (EBADF).
    void takeBack();
    // Whether commit() has renamed the file into place.
    bool committed() const { return done_; }
    // After commit(): the kept name goes (the replaced file with it, unless it has another name).
    void dropKept();

  private:
    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::filesystem::path kept_;
    int fd_ = -1;
    bool done_ = false;
    bool replacedNone_ = false;  // keepReplaced found no file to replace
    std::optional<unsigned> groupNotKept_;
    std::optional<FileIdentity> placed_;
};

// Why a StagedFile of `target` is refused before anything is created (a target marked read-only or
// not writable by this user, one that is not a file, another user's file the folder's sticky bit
// keeps from this user), in the user's words; empty when it is not.
std::string refusedTarget(const std::filesystem::path& target);

// The first of "<file><suffix>", "<file><suffix>2", "<file><suffix>3", ... that names nothing.
std::filesystem::path freeNameBeside(const std::filesystem::path& file, const std::string& suffix);

// StagedFile in one go.
void replaceFile(const std::filesystem::path& target, std::string_view bytes);
// For writers that can only write to a path of their own (a workbook library): `produce` writes the
// whole content to the temporary path it is given, which is then flushed and committed as above.
void replaceFileBy(const std::filesystem::path& target,
                   const std::function<void(const std::filesystem::path&)>& produce);

// Why a StagedFile refuses a target marked read-only.
inline constexpr const char* kReadOnlyReason =
    "読み取り専用のファイルです (書き込みが許可されていません)";
// A StagedFile refuses a target that is neither a file nor a folder with kNotAFileReason
// (system_reason.h); a folder gets the system's own reason, EISDIR.

// Removes what interrupted writes left in `folder`: regular files of this user named like our
// temporary files (".ravelo-XXXXXX", and ".ravelo-<pid>_<n>.tmp" with its "-journal" of earlier
// versions) last modified before this process started, compared to the nanosecond. Returns how many
// were removed; errors are ignored.
int removeLeftovers(const std::filesystem::path& folder);
// The same in the folder of each (resolved) target that a write is about to replace, each folder
// once: a write cleans up beside its targets before it stages them.
int removeLeftoversBeside(std::span<const std::filesystem::path> targets);
inline int removeLeftoversBeside(const std::filesystem::path& target) {
    return removeLeftoversBeside(std::span<const std::filesystem::path>(&target, 1));
}

}  // namespace ravelo
