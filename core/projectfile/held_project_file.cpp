#include "core/projectfile/held_project_file.h"

#include <unistd.h>

#include <system_error>
#include <utility>

#include "core/files/file_lock.h"
#include "core/files/fnv1a.h"
#include "core/ui/user_interface.h"

namespace ravelo {

namespace fs = std::filesystem;

namespace {

// The file a path names, however it is written (relative, through a link to its folder).
fs::path heldKey(const fs::path& path) {
    std::error_code ec;
    fs::path key = fs::weakly_canonical(path, ec);
    if (ec) key = fs::absolute(path, ec).lexically_normal();
    return ec ? path : key;
}

// The file saved again since it was seen: another inode (a save renames a new file into place), or
// the same one written anew. Its change time is not compared: it changes without the content.
bool sameSave(const FileIdentity& a, const FileIdentity& b) {
    return a.dev == b.dev && a.ino == b.ino && a.size == b.size && a.mtimeNs == b.mtimeNs;
}

}  // namespace

fs::path projectLockFile(const fs::path& projectFile) {
    const fs::path folder = projectFile.parent_path();
    const std::string name = projectFile.filename().string();
    const long nameMax = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    const std::string lockName = "." + name + ".lock";
    if (lockName.size() <= static_cast<std::size_t>(nameMax > 0 ? nameMax : 255))
        return folder / lockName;
    return folder / ("." + fnv1a64Hex(name) + ".lock");
}

std::string openElsewhereQuestion(const fs::path& projectFile) {
    return "次の物件ファイルは、別の Ravelo LT で開かれています。\r\n    " + projectFile.string() +
           "\r\n\r\n両方で編集すると、一方が保存した内容を他方の保存が置き換えることがあります。"
           "\r\n\r\nこのまま開きますか？";
}

std::string changedSinceQuestion(const fs::path& projectFile, bool sinceSave) {
    return std::string("次の物件ファイルは、この Ravelo LT で") + (sinceSave ? "保存し" : "開い") +
           "た後に、他で保存 (変更) されています。\r\n    " + projectFile.string() +
           "\r\n\r\n置き換えると、他で保存された内容は失われます。\r\n\r\n置き換えますか？";
}

HeldProjectFile::HeldProjectFile() = default;
HeldProjectFile::~HeldProjectFile() = default;

bool HeldProjectFile::locked() const {
    return lock_ && lock_->state() == FileLock::State::Held;
}

void HeldProjectFile::hold(const fs::path& file, std::unique_ptr<FileLock> lock,
                           std::optional<FileIdentity> seen, bool bySave) {
    if (lock && lock->state() != FileLock::State::Held) lock.reset();
    // The file held before is released once the new one stands.
    lock_ = std::move(lock);
    file_ = file;
    seen_ = seen;
    seenBySave_ = bySave;
}

void HeldProjectFile::release() {
    lock_.reset();
    file_.clear();
    seen_.reset();
}

OpenOutcome HeldProjectFile::open(Project& p, TDM1& dm, UserInterface& ui, const fs::path& path,
                                  const OpenCallbacks& callbacks) {
    const fs::path key = heldKey(path);
    std::unique_ptr<FileLock> lock;
    if (key == file_ && locked()) {
        lock = std::move(lock_);
    } else {
        lock = std::make_unique<FileLock>(projectLockFile(key), FileLock::Release::RemoveFile);
        if (lock->state() == FileLock::State::InUse &&
            ui.ask(openElsewhereQuestion(path), Buttons::YesNo, Icon::Warning) != Answer::Yes)
            return OpenOutcome::Abandoned;
    }
    // As it was before it was read: a save of another program while it is read is not missed.
    const std::optional<FileIdentity> seen = fileIdentity(path);
    const OpenOutcome outcome = openProject(p, dm, ui, path, callbacks);
    if (outcome == OpenOutcome::Opened)
        hold(key, std::move(lock), seen, false);
    else if (key == file_ && !lock_)
        lock_ = std::move(lock);  // the one held stays as it was
    return outcome;
}

bool HeldProjectFile::save(const Project& p, TDM1& dm, UserInterface& ui, const fs::path& path) {
    const fs::path key = heldKey(path);
    const bool held = !file_.empty() && key == file_;
    if (held && seen_) {
        const std::optional<FileIdentity> now = fileIdentity(path);
        if (now && !sameSave(*now, *seen_) &&
            ui.ask(changedSinceQuestion(path, seenBySave_), Buttons::YesNo, Icon::Warning) !=
                Answer::Yes)
            return false;
    }
    // A save that stops after the project file is renamed into place (a breakdown file is not)
    // still leaves this program's project file there: it is held as saved, so that the next save
    // does not take it for another program's.
    const std::optional<FileIdentity> before = fileIdentity(path);
    const bool saved = saveProject(p, dm, ui, path);
    const std::optional<FileIdentity> after = fileIdentity(path);
    if (!saved && (!after || (before && sameSave(*before, *after)))) return false;
    std::unique_ptr<FileLock> lock =
        held && locked()
            ? std::move(lock_)
            : std::make_unique<FileLock>(projectLockFile(key), FileLock::Release::RemoveFile);
    hold(key, std::move(lock), after, true);
    return saved;
}

}  // namespace ravelo
