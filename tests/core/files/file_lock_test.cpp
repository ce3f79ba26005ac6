// Lock files: one program at a time on Kov_Data and Kov_Work, or on a project file, whichever user
// runs it, and a word to the user where no lock can be taken.
#include "core/files/file_lock.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/files/system_reason.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;

namespace {

namespace fs = std::filesystem;

// What `body` returns, run in a process of its own as another user (nobody, 65534); nothing when
// this process cannot start one (it is not root).
std::optional<std::string> asAnotherUser(const std::function<std::string()>& body) {
    if (::geteuid() != 0) return std::nullopt;
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        const bool other =
            ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
        const std::string said = other ? body() : "could not become another user";
        const bool written =
            ::write(out[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(out[1]);
    std::string said;
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        said.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return said;
}

// Runs `body` with the umask `mask`, as a user whose files are their own alone.
template <class F>
auto withUmask(mode_t mask, F body) {
    const mode_t was = ::umask(mask);
    struct Restore {
        mode_t was;
        ~Restore() { ::umask(was); }
    } restore{was};
    return body();
}

const char* stateName(FileLock::State s) {
    switch (s) {
        case FileLock::State::Held:
            return "held";
        case FileLock::State::InUse:
            return "in use";
        case FileLock::State::Unavailable:
            break;
    }
    return "unavailable";
}

// A data folder that every user may write, as a shared one is, in a folder every user may reach.
struct SharedFolder {
    SharedFolder() {
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
        fs::create_directory(work);
        fs::permissions(work, fs::perms::all);
    }
    test::TempFolder dir;
    fs::path work = dir / kWorkFolder;
    fs::path lock = work / kLockFileName;
};

}  // namespace

// Whoever made the lock file, every user who can write the folder takes the same lock: a second
// user's program finds it in use while the first runs, and takes it once the first has ended.
// (Without a second user to run as, this user is kept from writing the lock file.)
TEST(FileLock, EveryUserWhoCanWriteTheFolderTakesTheSameLock) {
    SharedFolder f;
    const auto secondProgram = [&] { return std::string(stateName(FileLock(f.lock).state())); };
    std::optional<std::string> second;
    {
        FileLock first(f.lock);
        ASSERT_EQ(first.state(), FileLock::State::Held);
        second = asAnotherUser(secondProgram);
        if (!second) {
            fs::permissions(f.lock,
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            second = secondProgram();
        }
        EXPECT_EQ(*second, "in use");
    }
    second = asAnotherUser(secondProgram);
    EXPECT_EQ(second ? *second : secondProgram(), "held");
}

// Where no lock can be taken, the program goes on and the user is told why, naming the lock file,
// and what that risks: a read-only Kov_Work without the lock file, and a lock file that cannot be
// opened (it leads nowhere).
TEST(FileLock, WhereNoLockCanBeTakenTheUserIsToldWhatThatRisks) {
    const auto lockAndTell = [](const fs::path& root) {
        RecordingUserInterface ui;
        const auto lock = lockDataFolders(root, ui);
        std::string said = stateName(lock->state());
        for (const std::string& m : ui.messages) said += "\n--\n" + m;
        return said;
    };
    const auto expectTold = [](const std::string& said, const fs::path& root, int error) {
        const std::string head = "unavailable\n--\n";
        ASSERT_EQ(said.substr(0, head.size()), head) << said;
        const std::string m = said.substr(head.size());
        EXPECT_EQ(m.find("\n--\n"), std::string::npos) << "told more than once: " << m;
        EXPECT_NE(m.find((root / kWorkFolder / kLockFileName).string()), std::string::npos) << m;
        EXPECT_NE(m.find(systemReason(error)), std::string::npos) << m;
        EXPECT_NE(m.find("ﾛｯｸできませんでした"), std::string::npos) << m;
        EXPECT_NE(m.find("一方が保存した材料ﾃﾞｰﾀや内訳を他方が上書きしてしまうことがあります"),
                  std::string::npos)
            << m;
    };
    {
        SCOPED_TRACE("a read-only Kov_Work");
        SharedFolder f;
        std::optional<std::string> said;
        fs::permissions(f.work, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
        said = asAnotherUser([&] { return lockAndTell(f.dir.path()); });
        if (!said) {
            fs::permissions(f.work, fs::perms::owner_write, fs::perm_options::remove);
            said = lockAndTell(f.dir.path());
        }
        expectTold(*said, f.dir.path(), EACCES);
        EXPECT_FALSE(fs::exists(f.lock));
    }
    {
        SCOPED_TRACE("a lock file that leads nowhere");
        SharedFolder f;
        fs::create_symlink(f.dir / "gone" / "lock", f.lock);
        expectTold(lockAndTell(f.dir.path()), f.dir.path(), ENOENT);
    }
}

// Whatever the umask (077 here), the lock file is open for writing to every user who can write its
// folder, as an exclusive lock over NFS needs: read and write for the group of a folder its group
// may write (and the file takes the folder's group), for everyone in a folder everyone may write;
// a lock file an earlier run made for its owner alone is opened up once held. A second user in the
// folder's group opens it for writing and finds it in use (without a second user to run as, the
// bits alone are checked).
TEST(FileLock, EveryWriterOfTheFolderCanOpenTheLockFileForWriting) {
    const struct {
        const char* what;
        fs::perms folder;
        bool earlierFile;  // a lock file of an earlier run, rw------- already there
        mode_t lock;
    } cases[] = {
        {"a folder of its owner", fs::perms::owner_all, false, 0600},
        {"a folder its group writes", fs::perms::owner_all | fs::perms::group_all, false, 0660},
        {"a folder everyone writes", fs::perms::all, false, 0666},
        {"a folder everyone writes, sticky", fs::perms::all | fs::perms::sticky_bit, false, 0666},
        {"an earlier run's lock file", fs::perms::owner_all | fs::perms::group_all, true, 0660},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SharedFolder f;
        // The folder's group is one the second user is in (nobody's own group).
        const bool asRoot = ::geteuid() == 0;
        if (asRoot) {
            ASSERT_EQ(::chown(f.work.c_str(), static_cast<uid_t>(-1), 65534), 0);
        }
        fs::permissions(f.work, c.folder);
        if (c.earlierFile) {
            const int fd =
                withUmask(077, [&] { return ::open(f.lock.c_str(), O_CREAT | O_RDWR, 0666); });
            ASSERT_GE(fd, 0);
            ::close(fd);
        }
        withUmask(077, [&] {
            FileLock first(f.lock);
            ASSERT_EQ(first.state(), FileLock::State::Held);
            struct stat lock {};
            struct stat dir {};
            ASSERT_EQ(::stat(f.lock.c_str(), &lock), 0);
            ASSERT_EQ(::stat(f.work.c_str(), &dir), 0);
            EXPECT_EQ(lock.st_mode & 0777, c.lock) << std::oct << (lock.st_mode & 0777);
            if (c.lock & S_IWGRP) {
                EXPECT_EQ(lock.st_gid, dir.st_gid);
            }
            if (!(c.lock & (S_IWGRP | S_IWOTH))) return;
            const std::optional<std::string> second = asAnotherUser([&] {
                const int fd = ::open(f.lock.c_str(), O_RDWR);
                if (fd < 0) return std::string("not open for writing: ") + systemReason(errno);
                ::close(fd);
                return std::string(stateName(FileLock(f.lock).state()));
            });
            if (second) {
                EXPECT_EQ(*second, "in use");
            }
        });
    }
}

// The lock of a project file goes with its file: another program finds it in use while it is held,
// and once released the file is gone and the lock free. A lock file removed by the program that
// held it while another opened it is not taken: the other takes the one made after it.
TEST(FileLock, ALockThatRemovesItsFileLeavesNothingBehind) {
    test::TempFolder dir;
    const fs::path lock = dir / ".tower.qvt.lock";
    {
        FileLock first(lock, FileLock::Release::RemoveFile);
        ASSERT_EQ(first.state(), FileLock::State::Held);
        EXPECT_TRUE(fs::exists(lock));
        EXPECT_EQ(FileLock(lock, FileLock::Release::RemoveFile).state(), FileLock::State::InUse);
        EXPECT_TRUE(fs::exists(lock));
    }
    EXPECT_FALSE(fs::exists(lock));
    FileLock again(lock, FileLock::Release::RemoveFile);
    EXPECT_EQ(again.state(), FileLock::State::Held);
}
