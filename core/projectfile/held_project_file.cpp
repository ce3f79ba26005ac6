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

std::string saveOverElsewhereQuestion(const fs::path& projectFile) {
    return "次の物件ファイルは、別の Ravelo LT で開かれています。\r\n    " + projectFile.string() +
           "\r\n\r\n置き換えると、このファイルに保存された内容は失われます。"
           "\r\n\r\n置き換えますか？";
}

std::string changedSinceQuestion(const fs::path& projectFile, bool sinceSave) {
    return std::string("次の物件ファイルは、この Ravelo LT で") + (sinceSave ? "保存し" : "開い") +
           "た後に、他で保存 (変更) されています。\r\n    " + projectFile.string() +
           "\r\n\r\n置き換えると、他で保存された内容は失われます。\r\n\r\n置き換えますか？";
}

std::string changedDuringSaveQuestion(const fs::path& projectFile) {
    return "次の物件ファイルは、この保存を始めた後に、他で保存 (変更) されています。\r\n    " +
           projectFile.string() +
           "\r\n\r\n置き換えると、他で保存された内容は失われます。\r\n\r\n置き換えますか？";
}

std::string noProjectLockMessage(const fs::path& projectFile, const fs::path& lockFile,
                                 const std::string& reason) {
    return "次の物件ファイルを、開いていることが別の Ravelo LT に分かるようにロックできません"
           "でした。\r\n    " +
           projectFile.string() + "\r\n    " + lockFile.string() + "\r\n    (" + reason +
           ")\r\n\r\n別の Ravelo LT (別のユーザーのものも) がこの物件ファイルを開いても分からず、"
           "一方が保存した内容を他方の保存が置き換えることがあります。この物件ファイルを開いている "
           "Ravelo LT が他にないことを確かめてお使い下さい。";
}

HeldProjectFile::HeldProjectFile() = default;
HeldProjectFile::~HeldProjectFile() = default;

bool HeldProjectFile::locked() const {
    return lock_ && lock_->held();
}

void HeldProjectFile::hold(const fs::path& file, std::unique_ptr<FileLock> lock,
                           std::optional<FileIdentity> seen, bool bySave) {
    if (lock && !lock->held()) lock.reset();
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

namespace {

// What the user is told after opening or saving `path` when its lock could not be had; empty when
// it is held, or when another program holds it (the user was asked).
std::string unlockedNote(const fs::path& path, const FileLock* lock) {
    if (!lock || lock->state() != FileLock::State::Unavailable) return {};
    return noProjectLockMessage(path, lock->file(), lock->reason());
}

}  // namespace

OpenOutcome HeldProjectFile::open(Project& p, TDM1& dm, UserInterface& ui, const fs::path& path,
                                  const OpenCallbacks& callbacks) {
    const fs::path key = heldKey(path);
    std::unique_ptr<FileLock> lock;
    if (key == file_ && locked()) {
        lock = std::move(lock_);
    } else {
        lock = std::make_unique<FileLock>(projectLockFile(key), FileLock::Kind::Shared);
        if (lock->othersHold() &&
            ui.ask(openElsewhereQuestion(path), Buttons::YesNo, Icon::Warning) != Answer::Yes)
            return OpenOutcome::Abandoned;
    }
    // As it was before it was read: a save of another program while it is read is not missed.
    const std::optional<FileIdentity> seen = fileIdentity(path);
    const OpenOutcome outcome = openProject(p, dm, ui, path, callbacks);
    if (outcome == OpenOutcome::Opened) {
        const std::string note = unlockedNote(path, lock.get());
        hold(key, std::move(lock), seen, false);
        if (!note.empty()) ui.showMessage(note);
    } else if (key == file_ && !lock_) {
        lock_ = std::move(lock);  // the one held stays as it was
    }
    return outcome;
}

bool HeldProjectFile::save(const Project& p, TDM1& dm, UserInterface& ui, const fs::path& path) {
    const fs::path key = heldKey(path);
    const bool held = !file_.empty() && key == file_;
    // Before the save asks anything of its own or writes anything: the file held as this program
    // last opened or saved it, another file as no other program has it open.
    std::optional<FileIdentity> expected = fileIdentity(path);
    if (held && seen_ && expected && !sameSave(*expected, *seen_) &&
        ui.ask(changedSinceQuestion(path, seenBySave_), Buttons::YesNo, Icon::Warning) !=
            Answer::Yes)
        return false;
    std::unique_ptr<FileLock> lock;
    if (!held || !locked()) {
        lock = std::make_unique<FileLock>(projectLockFile(key), FileLock::Kind::Shared);
        if (!held && lock->othersHold() &&
            ui.ask(saveOverElsewhereQuestion(path), Buttons::YesNo, Icon::Warning) != Answer::Yes)
            return false;
    }
    // Just before the project file is put in place: still the file there when the save began (or
    // the one the user has since agreed to replace). Another program's save made while a question
    // of this save was open is asked about.
    bool letThrough = false;
    std::optional<FileIdentity> atRename;
    const auto stillAsBegun = [&] {
        for (;;) {
            atRename = fileIdentity(path);
            if (!atRename || (expected && sameSave(*atRename, *expected))) break;
            if (ui.ask(changedDuringSaveQuestion(path), Buttons::YesNo, Icon::Warning) !=
                Answer::Yes)
                return false;
            expected = atRename;
        }
        letThrough = true;
        return true;
    };
    const bool saved = saveProject(p, dm, ui, path, stillAsBegun);
    // A save that stops after the project file is renamed into place (a breakdown file is not)
    // still leaves this program's project file there: it is held as saved, so that the next save
    // does not take it for another program's.
    const std::optional<FileIdentity> after = fileIdentity(path);
    const bool inPlace =
        saved || (letThrough && after && (!atRename || !sameSave(*after, *atRename)));
    if (!inPlace) return false;
    if (held && locked()) lock = std::move(lock_);
    const std::string note = held ? std::string() : unlockedNote(path, lock.get());
    hold(key, std::move(lock), after, true);
    if (!note.empty()) ui.showMessage(note);
    return saved;
}

}  // namespace ravelo
