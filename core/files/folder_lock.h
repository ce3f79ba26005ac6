#pragma once
// A folder used by one running program at a time: the program holds the lock of a file in it for
// as long as it runs. The lock goes with the program, however it ends (the system releases it), so
// no lock outlives a program that was killed.
#include <filesystem>

namespace ravelo {

class FolderLock {
  public:
    enum class State {
        Held,         // this program holds it, until this object goes
        InUse,        // another running program holds it
        Unavailable,  // the file cannot be made, opened or locked here (a read-only folder without
                      // it, a file this user may not read, a file system without locks): no
                      // program can be told from here
    };

    // Tries the lock of `file`, created when missing (its folder too). A file this user may only
    // read is locked all the same: every user who can open it takes the same lock.
    explicit FolderLock(const std::filesystem::path& file);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    // Why the lock is Unavailable (an errno value; 0 otherwise).
    int error() const { return error_; }

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    int error_ = 0;
};

}  // namespace ravelo
