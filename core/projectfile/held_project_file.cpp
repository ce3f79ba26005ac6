#include "core/projectfile/held_project_file.h"

#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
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

std::string othersUnseenMessage(const fs::path& projectFile, const fs::path& lockFile,
                                const std::string& reason) {
    return "次の物件ファイルを別の Ravelo LT が開いているかどうかを確かめられませんでした。"
           "\r\n    " +
           projectFile.string() + "\r\n    " + lockFile.string() + "\r\n    (" + reason +
           ")\r\n\r\n開いている Ravelo LT があると、一方が保存した内容を他方の保存が置き換える"
           "ことがあります。この物件ファイルを開いている Ravelo LT が他にないことを確かめてお使い"
           "下さい。";
}

std::string openedMeanwhileMessage(const fs::path& projectFile) {
    return "次の物件ファイルをロックしましたが、ロックするまでの間に、別の Ravelo LT でも開かれ"
           "ました。\r\n    " +
           projectFile.string() +
           "\r\n\r\n両方で編集すると、一方が保存した内容を他方の保存が置き換えることがあります。";
}

std::string saveUnlockedQuestion(const std::string& note) {
    return note + "\r\n\r\nこのまま保存しますか？";
}

// Seeks a project's lock on a thread of its own: tries it every kLockRetry until it is held, or
// until this object goes.
class LockSeeker {
  public:
    explicit LockSeeker(fs::path lockFile)
        : file_(std::move(lockFile)), thread_([this] { run(); }) {}
    ~LockSeeker() {
        {
            const std::lock_guard<std::mutex> guard(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    LockSeeker(const LockSeeker&) = delete;
    LockSeeker& operator=(const LockSeeker&) = delete;

    const fs::path& file() const { return file_; }
    bool found() const {
        const std::lock_guard<std::mutex> guard(mutex_);
        return found_ != nullptr;
    }
    // The lock once it is held (null before).
    std::unique_ptr<FileLock> take() {
        const std::lock_guard<std::mutex> guard(mutex_);
        return std::move(found_);
    }

  private:
    void run() {
        std::unique_lock<std::mutex> guard(mutex_);
        while (!wake_.wait_for(guard, kLockRetry, [this] { return stop_; })) {
            guard.unlock();
            auto lock = std::make_unique<FileLock>(file_, FileLock::Kind::Shared,
                                                   LockWait{std::chrono::milliseconds(0), {}});
            guard.lock();
            if (lock->held()) {
                found_ = std::move(lock);
                return;
            }
        }
    }

    const fs::path file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::unique_ptr<FileLock> found_;
    std::thread thread_;  // last: it starts once the rest stands
};

HeldProjectFile::HeldProjectFile() = default;
HeldProjectFile::~HeldProjectFile() = default;

bool HeldProjectFile::locked() const {
    return (lock_ && lock_->held()) || (seeker_ && seeker_->found());
}

void HeldProjectFile::hold(const fs::path& file, const fs::path& given,
                           std::unique_ptr<FileLock> lock, std::optional<FileIdentity> seen,
                           bool bySave) {
    if (lock && !lock->held()) lock.reset();
    const fs::path lockFile = projectLockFile(file);
    // One this program already sought for that file is kept.
    if (!lock && seeker_ && seeker_->file() == lockFile) lock = seeker_->take();
    if (lock || !seeker_ || seeker_->file() != lockFile)
        seeker_ = lock ? nullptr : std::make_unique<LockSeeker>(lockFile);
    // The file held before is released once the new one stands.
    lock_ = std::move(lock);
    file_ = file;
    given_ = given;
    seen_ = seen;
    seenBySave_ = bySave;
    lockNote_.clear();
}

void HeldProjectFile::release() {
    seeker_.reset();
    lock_.reset();
    file_.clear();
    given_.clear();
    seen_.reset();
    lockNote_.clear();
}

bool HeldProjectFile::lockWhenFree() {
    if (busy_ || !seeker_) return locked();
    std::unique_ptr<FileLock> found = seeker_->take();
    if (!found) return false;
    if (found->othersHold()) lockNote_ = openedMeanwhileMessage(file_);
    lock_ = std::move(found);
    seeker_.reset();
    return true;
}

std::string HeldProjectFile::lockNote() {
    return std::exchange(lockNote_, {});
}

bool HeldProjectFile::lockPending() const {
    return seeker_ != nullptr;
}

namespace {

// Marks an open or a save of a HeldProjectFile under way while it lasts.
class UnderWay {
  public:
    explicit UnderWay(bool& busy) : busy_(busy), was_(std::exchange(busy, true)) {}
    ~UnderWay() { busy_ = was_; }
    UnderWay(const UnderWay&) = delete;
    UnderWay& operator=(const UnderWay&) = delete;

  private:
    bool& busy_;
    bool was_;
};

// What the user is told about `path` when its lock is not held (it cannot be had here, or another
// program holds it alone), or is held without seeing whether another program holds it too; empty
// when it is held and seen.
std::string unlockedNote(const fs::path& path, const FileLock* lock) {
    if (!lock) return {};
    if (lock->state() == FileLock::State::HeldUnseen)
        return othersUnseenMessage(path, lock->file(), lock->reason());
    if (lock->held()) return {};
    return noProjectLockMessage(path, lock->file(), lock->reason());
}

// A lock another program held when it was tried, tried again once the user has answered the
// question that asked about it (that program may have left while it was open), so that the project
// is not left unlocked for nothing and the user is not told of a program that has gone. The lock
// that came of the first try stays where it cannot be had now either, as this try finds it.
void tryAgainAfterTheAnswer(std::unique_ptr<FileLock>& lock, const LockWait& wait) {
    if (!lock || lock->state() != FileLock::State::InUse) return;
    lock = std::make_unique<FileLock>(lock->file(), FileLock::Kind::Shared, wait);
}

}  // namespace

OpenOutcome HeldProjectFile::open(Project& p, TDM1& dm, UserInterface& ui, const fs::path& path,
                                  const OpenCallbacks& callbacks) {
    const UnderWay underWay(busy_);
    const fs::path key = heldKey(path);
    std::unique_ptr<FileLock> lock;
    if (key == file_ && locked()) {
        lock = std::move(lock_);
    } else {
        lock = std::make_unique<FileLock>(projectLockFile(key), FileLock::Kind::Shared,
                                          LockWait{kLeavingHolderWait, pause_});
        if (lock->othersHold() &&
            ui.ask(openElsewhereQuestion(path), Buttons::YesNo, Icon::Warning) != Answer::Yes)
            return OpenOutcome::Abandoned;
        tryAgainAfterTheAnswer(lock, LockWait{kLeavingHolderWait, pause_});
    }
    // As it was before it was read: a save of another program while it is read is not missed.
    const std::optional<FileIdentity> seen = fileIdentity(path);
    // At the moment the loaded project replaces the current one, the file becomes the one held:
    // from then on its lock is held, or sought, and the user is told that it is not before
    // anything else (whoever still held it alone may have left while the open's own questions
    // were open).
    std::string note;
    OpenCallbacks steps = callbacks;
    steps.beforeReplace = [&] {
        if (callbacks.beforeReplace) callbacks.beforeReplace();
        tryAgainAfterTheAnswer(lock, LockWait{std::chrono::milliseconds(0), pause_});
        note = unlockedNote(path, lock.get());
        hold(key, path, std::move(lock), seen, false);
    };
    steps.afterLoad = [&] {
        if (callbacks.afterLoad) callbacks.afterLoad();
        if (!note.empty() && !locked()) ui.showMessage(note);
    };
    const OpenOutcome outcome = openProject(p, dm, ui, path, steps);
    // The one held stays as it was.
    if (outcome != OpenOutcome::Opened && lock && lock->held() && key == file_ && !lock_) {
        lock_ = std::move(lock);
        seeker_.reset();
    }
    return outcome;
}

bool HeldProjectFile::save(const Project& p, TDM1& dm, UserInterface& ui, const fs::path& path) {
    const UnderWay underWay(busy_);
    const fs::path key = heldKey(path);
    const bool held = !file_.empty() && key == file_;
    // Before the save asks anything of its own or writes anything: the file held as this program
    // last opened or saved it, another file as no other program has it open.
    std::optional<FileIdentity> expected = fileIdentity(path);
    if (held && seen_ && expected && !sameSave(*expected, *seen_) &&
        ui.ask(changedSinceQuestion(path, seenBySave_), Buttons::YesNoDefaultNo, Icon::Warning) !=
            Answer::Yes)
        return false;
    std::unique_ptr<FileLock> lock;
    // What the user is told once another file is saved: that its lock is not held, where another
    // program holds it alone (the user was asked as another program has it open).
    std::string note;
    if (!held || !locked()) {
        lock = std::make_unique<FileLock>(projectLockFile(key), FileLock::Kind::Shared,
                                          LockWait{kLeavingHolderWait, pause_});
        if (!held && lock->othersHold() &&
            ui.ask(saveOverElsewhereQuestion(path), Buttons::YesNoDefaultNo, Icon::Warning) !=
                Answer::Yes)
            return false;
        if (!held) tryAgainAfterTheAnswer(lock, LockWait{kLeavingHolderWait, pause_});
        if (!held) note = unlockedNote(path, lock.get());
        // Where no lock can be had, or whether another program has the file open cannot be seen,
        // the user is asked before anything is written.
        if (!note.empty() && !lock->othersHold()) {
            if (ui.ask(saveUnlockedQuestion(note), Buttons::YesNoDefaultNo, Icon::Warning) !=
                Answer::Yes)
                return false;
            note.clear();
        }
    }
    // Just before the project file is put in place: still the file there when the save began (or
    // the one the user has since agreed to replace). Another program's save made while a question
    // of this save was open is asked about.
    const auto stillAsBegun = [&] {
        for (;;) {
            const std::optional<FileIdentity> atRename = fileIdentity(path);
            if (!atRename || (expected && sameSave(*atRename, *expected))) break;
            if (ui.ask(changedDuringSaveQuestion(path), Buttons::YesNoDefaultNo, Icon::Warning) !=
                Answer::Yes)
                return false;
            expected = atRename;
        }
        return true;
    };
    // The project file as this save put it in place, taken before anything is shown (a message of
    // this save may stay open while another program saves): a file that changed after that is
    // another's save, asked about at the next save. A save that stops with its project file left in
    // place (a breakdown file is not, and the project file could not be taken back) leaves this
    // program's project file there: it is held as saved, so that the next save does not take it
    // for another program's.
    bool inPlace = false;
    const auto placed = [&](const std::optional<FileIdentity>& id) {
        inPlace = true;
        if (held && locked() && !lock) lock = std::move(lock_);
        // Whoever still held it alone may have left while the save's own questions were open.
        if (!note.empty()) {
            tryAgainAfterTheAnswer(lock, LockWait{std::chrono::milliseconds(0), pause_});
            note = unlockedNote(path, lock.get());
        }
        hold(key, path, std::move(lock), id ? id : fileIdentity(path), true);
    };
    const bool saved = saveProject(p, dm, ui, path, stillAsBegun, placed);
    if (!inPlace) return false;
    if (!note.empty() && !locked()) ui.showMessage(note);
    return saved;
}

}  // namespace ravelo
