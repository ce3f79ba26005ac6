#pragma once
// A lock file that one running program holds at a time: the one in Kov_Work (the data folders are
// one program's while it runs) and the one beside a project file the program has open. The lock
// goes with the program, however it ends (the system releases it), so no lock outlives a program
// that was killed.
#include <filesystem>

namespace ravelo {

class FileLock {
  public:
    enum class State {
        Held,         // this program holds it, until this object goes
        InUse,        // another running program holds it
        Unavailable,  // the file cannot be made, opened or locked here (a read-only folder without
                      // it, a file this user may not read, a file system without locks): no
                      // program can be told from here
    };
    // What becomes of the lock file when a lock held is released: kept (a folder's lock), or
    // removed (a project file's, so that no file is left beside the project once it is closed).
    enum class Release { KeepFile, RemoveFile };

    // Tries the lock of `file`, created when missing (its folder too). Every user who can write
    // the folder takes the same lock, through a descriptor open for writing as a lock over NFS
    // needs: a lock file this user owns is given the folder's group and read and write for each of
    // the folder's writers (owner, group, others), whatever the umask made it; one this user may
    // only read is locked all the same.
    explicit FileLock(const std::filesystem::path& file, Release release = Release::KeepFile);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    State state() const { return state_; }
    // Why the lock is Unavailable (an errno value; 0 otherwise).
    int error() const { return error_; }
    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
    bool removeFile_ = false;
    int fd_ = -1;
    State state_ = State::Unavailable;
    int error_ = 0;
};

}  // namespace ravelo
