// Lock files: one program at a time on Kov_Data and Kov_Work, every program that has a project
// file open seen by the next, whichever user runs it; never followed through a link, and a word to
// the user where no lock can be taken.
#include "core/files/file_lock.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/files/system_reason.h"
#include "core/tables/data_module.h"
#include "tests/core/support/data_root.h"
#include "tests/core/support/own_process.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;

namespace {

namespace fs = std::filesystem;

using test::asAnotherUser;
using test::inAProcessOfItsOwn;

// Puts `filter` over every system call this process makes from now on (its children too).
template <std::size_t N>
bool filterSystemCalls(struct sock_filter (&filter)[N]) {
    struct sock_fprog program {};
    program.len = static_cast<unsigned short>(N);
    program.filter = filter;
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Makes every lock this process tries fail with `err`, as on a file system that takes no locks.
bool noLocksHere(int err) {
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_flock, 0, 1),
        BPF_STMT(BPF_RET | BPF_K,
                 SECCOMP_RET_ERRNO | (static_cast<unsigned>(err) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return filterSystemCalls(filter);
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

// The reasons the user is told, written out: something other than a lock file of its own under its
// name; another program holding it alone; a lock file this user may only read where locking it
// alone needs writing.
const std::string kNotALockFileWords =
    "ロックファイルの名前が、他のファイルへのリンク、又はファイルでないもの (フォルダ、パイプなど) "
    "です";
const std::string kHeldAloneWords =
    "別のプログラムがロックファイルを一人でロックしていて、共有できません";
const std::string kReadOnlyWords =
    "このユーザーはロックファイルを読むことしかできず、このファイルシステムでは書き込みの許可がない"
    "と"
    "一人でロックできません";

const char* stateName(FileLock::State s) {
    switch (s) {
        case FileLock::State::Held:
            return "held";
        case FileLock::State::HeldWithOthers:
            return "held with others";
        case FileLock::State::HeldUnseen:
            return "held unseen";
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

// A program of its own (a process) that has the project open: it holds the project's lock from
// its start until it closes the project (leave, or the end of this object), and says the lock's
// state when it took it.
struct ProjectHolder : test::HoldingProcess {
    explicit ProjectHolder(const fs::path& lock)
        : HoldingProcess([lock](const auto& say, const auto& untilLetGo) {
              FileLock held(lock, FileLock::Kind::Shared);
              say(stateName(held.state()));
              untilLetGo();
          }) {}
    const std::string& state() const { return said(); }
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
// and what that risks: a read-only Kov_Work without the lock file, and a link in the lock file's
// place (one that leads nowhere: nothing is made where it leads).
TEST(FileLock, WhereNoLockCanBeTakenTheUserIsToldWhatThatRisks) {
    const auto lockAndTell = [](const fs::path& root) {
        RecordingUserInterface ui;
        const auto lock = lockDataFolders(root, ui);
        std::string said = stateName(lock->state());
        for (const std::string& m : ui.messages) said += "\n--\n" + m;
        return said;
    };
    const auto expectTold = [](const std::string& said, const fs::path& root,
                               const std::string& reason) {
        const std::string head = "unavailable\n--\n";
        ASSERT_EQ(said.substr(0, head.size()), head) << said;
        const std::string m = said.substr(head.size());
        EXPECT_EQ(m.find("\n--\n"), std::string::npos) << "told more than once: " << m;
        EXPECT_NE(m.find((root / kWorkFolder / kLockFileName).string()), std::string::npos) << m;
        EXPECT_NE(m.find("(" + reason + ")"), std::string::npos) << m;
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
        expectTold(*said, f.dir.path(), systemReason(EACCES));
        EXPECT_FALSE(fs::exists(f.lock));
    }
    {
        SCOPED_TRACE("a lock file that leads nowhere");
        SharedFolder f;
        fs::create_symlink(f.dir / "lock", f.lock);
        expectTold(lockAndTell(f.dir.path()), f.dir.path(), kNotALockFileWords);
        EXPECT_TRUE(fs::is_symlink(f.lock));
        EXPECT_FALSE(fs::exists(f.dir / "lock"));
    }
}

// Whatever the umask (077 here), the lock file this program makes is open for writing to every
// user who can write its folder, as an exclusive lock over NFS needs: read and write for the group
// of a folder its group may write (and the file takes the folder's group), for everyone in a
// folder everyone may write. A lock file already there (one an earlier run made for its owner
// alone) is locked as it is: its mode is not changed. A second user in the folder's group opens
// the file made for writing and finds it in use (without a second user to run as, the bits alone
// are checked).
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
        {"an earlier run's lock file", fs::perms::owner_all | fs::perms::group_all, true, 0600},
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

// The lock of a project file goes with its file: another program holds it beside the first and is
// told that the first does; once both have released it the file is gone and the lock free. A lock
// file removed by the program that held it while another opened it is not taken: the other takes
// the one made after it.
TEST(FileLock, ALockThatRemovesItsFileLeavesNothingBehind) {
    test::TempFolder dir;
    const fs::path lock = dir / ".tower.qvt.lock";
    {
        FileLock first(lock, FileLock::Kind::Shared);
        ASSERT_EQ(first.state(), FileLock::State::Held);
        EXPECT_TRUE(fs::exists(lock));
        EXPECT_EQ(FileLock(lock, FileLock::Kind::Shared).state(), FileLock::State::HeldWithOthers);
        EXPECT_TRUE(fs::exists(lock));
    }
    EXPECT_FALSE(fs::exists(lock));
    FileLock again(lock, FileLock::Kind::Shared);
    EXPECT_EQ(again.state(), FileLock::State::Held);
}

// Every program that has a project open is seen by the next one, whichever closed it first: A opens
// it, B opens it too (told of A), A closes it: the lock file stays, and a third program is told of
// B; once B has closed it, the file is gone and the next program is told of no other. The data
// folders' lock stays one program's.
TEST(FileLock, EveryProgramThatHasAProjectOpenIsSeenByTheNext) {
    test::TempFolder dir;
    const fs::path lock = dir / ".tower.qvt.lock";
    auto a = std::make_unique<ProjectHolder>(lock);
    ASSERT_EQ(a->state(), "held");
    auto b = std::make_unique<ProjectHolder>(lock);
    EXPECT_EQ(b->state(), "held with others");
    a.reset();
    EXPECT_TRUE(fs::exists(lock));
    {
        FileLock third(lock, FileLock::Kind::Shared);
        EXPECT_STREQ(stateName(third.state()), "held with others");
        EXPECT_TRUE(third.othersHold());
    }
    EXPECT_TRUE(fs::exists(lock));
    b.reset();
    EXPECT_FALSE(fs::exists(lock));
    EXPECT_STREQ(stateName(FileLock(lock, FileLock::Kind::Shared).state()), "held");

    SharedFolder f;
    FileLock first(f.lock);
    EXPECT_EQ(first.state(), FileLock::State::Held);
    EXPECT_EQ(FileLock(f.lock).state(), FileLock::State::InUse);
}

// A lock file is never followed. In a folder its group shares (2775), whatever stands under the
// lock file's name that is no lock file of its own (a symbolic or hard link to a private file of
// this user, a link that leads nowhere, a folder, a pipe) is left as it is, the file it leads to
// too (mode, owner, group, content; nothing made where a link leads), and the lock cannot be had,
// for the data folders' and a project's alike, with the reason the user is told.
TEST(FileLock, ALockFileIsNeverFollowed) {
    using Plant = std::function<void(const fs::path& lock, const fs::path& secret)>;
    const struct {
        const char* what;
        Plant plant;
    } cases[] = {
        {"a symbolic link to a private file",
         [](const fs::path& lock, const fs::path& secret) { fs::create_symlink(secret, lock); }},
        {"a hard link to a private file",
         [](const fs::path& lock, const fs::path& secret) { fs::create_hard_link(secret, lock); }},
        {"a symbolic link that leads nowhere",
         [](const fs::path& lock, const fs::path& secret) {
             fs::create_symlink(secret.parent_path() / "made", lock);
         }},
        {"a folder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }},
        {"a pipe",
         [](const fs::path& lock, const fs::path&) { ASSERT_EQ(::mkfifo(lock.c_str(), 0666), 0); }},
    };
    for (const FileLock::Kind kind : {FileLock::Kind::Sole, FileLock::Kind::Shared}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) +
                         (kind == FileLock::Kind::Sole ? ", the data folders'" : ", a project's"));
            test::TempFolder dir;
            const fs::path shared = dir / "shared";
            const fs::path own = dir / "own";
            fs::create_directory(shared);
            fs::create_directory(own);
            ASSERT_EQ(::chmod(shared.c_str(), 02775), 0);
            ASSERT_EQ(::chmod(own.c_str(), 0700), 0);
            if (::geteuid() == 0) {
                ASSERT_EQ(::chown(shared.c_str(), static_cast<uid_t>(-1), 65534), 0);
            }
            const fs::path secret = own / "secret";
            { std::ofstream(secret) << "mine alone"; }
            ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
            struct stat before {};
            ASSERT_EQ(::stat(secret.c_str(), &before), 0);
            const fs::path lock = shared / ".tower.qvt.lock";
            c.plant(lock, secret);
            const fs::file_type planted = fs::symlink_status(lock).type();
            {
                FileLock l(lock, kind);
                EXPECT_STREQ(stateName(l.state()), "unavailable");
                EXPECT_EQ(l.reason(), kNotALockFileWords);
            }
            EXPECT_EQ(fs::symlink_status(lock).type(), planted);
            struct stat after {};
            ASSERT_EQ(::stat(secret.c_str(), &after), 0);
            EXPECT_EQ(after.st_mode, before.st_mode) << std::oct << (after.st_mode & 07777);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
            std::ifstream in(secret);
            EXPECT_EQ(
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                "mine alone");
            EXPECT_FALSE(fs::exists(own / "made"));
        }
    }
}

// A lock file already there that another user made (a regular file of one link) is locked as it
// is: neither its owner, nor its group, nor its mode changes. (Without root, no file of another
// owner can be made: this user's own, rw-------, stands in for it.)
TEST(FileLock, ALockFileOfAnotherOwnerIsLockedAsItIs) {
    for (const FileLock::Kind kind : {FileLock::Kind::Sole, FileLock::Kind::Shared}) {
        test::TempFolder dir;
        ASSERT_EQ(::chmod(dir.path().c_str(), 02777), 0);
        const fs::path lock = dir / ".tower.qvt.lock";
        { std::ofstream(lock) << ""; }
        ASSERT_EQ(::chmod(lock.c_str(), 0604), 0);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(lock.c_str(), 65534, 65534), 0);
        }
        struct stat before {};
        ASSERT_EQ(::stat(lock.c_str(), &before), 0);
        {
            FileLock l(lock, kind);
            EXPECT_TRUE(l.held());
            struct stat now {};
            ASSERT_EQ(::stat(lock.c_str(), &now), 0);
            EXPECT_EQ(now.st_mode, before.st_mode) << std::oct << (now.st_mode & 07777);
            EXPECT_EQ(now.st_uid, before.st_uid);
            EXPECT_EQ(now.st_gid, before.st_gid);
        }
    }
}

// Where the file system takes no locks, the lock cannot be had, says why, and the file made for it
// is not left behind: for the data folders' lock and a project's alike.
TEST(FileLock, WhereNoLockCanBeTakenTheFileMadeForItIsNotLeft) {
    test::TempFolder dir;
    const fs::path project = dir / ".tower.qvt.lock";
    const fs::path data = dir / kWorkFolder / kLockFileName;
    const std::string said = inAProcessOfItsOwn(
        [] { return noLocksHere(ENOLCK); },
        [&] {
            std::string told;
            for (const auto& [file, kind] : {std::pair{project, FileLock::Kind::Shared},
                                             std::pair{data, FileLock::Kind::Sole}}) {
                FileLock l(file, kind);
                told += std::string(stateName(l.state())) + " (" + l.reason() + ")" +
                        (fs::exists(file) ? ", left" : "") + "\n";
            }
            return told;
        },
        "no filter");
    if (said == "no filter") GTEST_SKIP() << "this system takes no system call filter";
    const std::string one = "unavailable (" + systemReason(ENOLCK) + ")\n";
    EXPECT_EQ(said, one + one);
}

// Programs that open and leave one project at the same moment: the lock file that the last holder
// removes on its way out just after this program opened it by its name (so that what was opened
// has no name left) is a file gone, not something planted: it is looked at again, and the lock of
// the file made after it is taken, which the next program then sees.
TEST(FileLock, ALockFileRemovedJustAfterItWasOpenedIsLookedAtAgain) {
    test::TempFolder dir;
    const fs::path lock = dir / ".tower.qvt.lock";
    for (const auto kind : {FileLock::Kind::Shared, FileLock::Kind::Sole}) {
        SCOPED_TRACE(kind == FileLock::Kind::Shared ? "a project's lock" : "the data folders'");
        std::ofstream(lock).put('x');
        int removed = 0;
        setLockFileOpenedHook([&](const fs::path& file) {
            if (removed++ == 0) fs::remove(file);
        });
        FileLock taken(lock, kind);
        setLockFileOpenedHook({});
        EXPECT_EQ(removed, 1);
        EXPECT_STREQ(stateName(taken.state()), "held") << taken.reason();
        ASSERT_TRUE(fs::exists(lock));
        if (kind == FileLock::Kind::Shared)
            EXPECT_STREQ(stateName(FileLock(lock, kind).state()), "held with others");
        else
            EXPECT_STREQ(stateName(FileLock(lock, kind).state()), "in use");
    }
}

namespace {

// A program of an earlier build that has the project open: it locks the lock file for itself
// alone until it is told to close the project.
struct SoleHolder : test::HoldingProcess {
    explicit SoleHolder(const fs::path& lock)
        : HoldingProcess([lock](const auto& say, const auto& untilLetGo) {
              const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
              say(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? "h" : "x");
              untilLetGo();  // the system releases the lock; the earlier build leaves the file
          }) {}
    bool held() const { return said() == "h"; }
};

}  // namespace

// A program that holds a project's lock alone all the while (one of an earlier build) is another
// that has the project open: the lock is in use and not held, with that reason for the user. Once
// it has left, the lock is taken, and the next program is told of this one.
TEST(FileLock, ALockHeldAloneByAnotherIsInUseWithItsReason) {
    test::TempFolder dir;
    const fs::path lock = dir / ".tower.qvt.lock";
    SoleHolder earlier(lock);
    ASSERT_TRUE(earlier.held());
    {
        FileLock tried(lock, FileLock::Kind::Shared);
        EXPECT_STREQ(stateName(tried.state()), "in use");
        EXPECT_TRUE(tried.othersHold());
        EXPECT_EQ(tried.reason(), kHeldAloneWords);
    }
    earlier.leave();
    FileLock taken(lock, FileLock::Kind::Shared);
    EXPECT_STREQ(stateName(taken.state()), "held");
    EXPECT_STREQ(stateName(FileLock(lock, FileLock::Kind::Shared).state()), "held with others");
}

namespace {

// Makes every lock taken alone that this process tries fail with EBADF, as NFS refuses it on a
// file open for reading only.
bool noLockAloneForReaders() {
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_flock, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[1])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, LOCK_EX, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EBADF),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return filterSystemCalls(filter);
}

}  // namespace

// On a file system that locks a file alone only when it is open for writing (NFS), a lock file
// this user may only read: a project's lock is held shared all the same, so that the next program
// that tries it alone is told of this one, unseen whether another holds it; the data folders' lock
// cannot be had. Each says why in the user's words. (Run as another user, for whom the lock file
// is read-only; root opens every file for writing.)
TEST(FileLock, ALockFileThisUserMayOnlyReadWhereLockingAloneNeedsWriting) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs another user to run as";
    SharedFolder f;
    const fs::path project = f.work / ".tower.qvt.lock";
    for (const fs::path& file : {project, f.lock}) {
        std::ofstream(file).put('x');
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write |
                                  fs::perms::group_read | fs::perms::others_read);
    }
    const std::string said = inAProcessOfItsOwn(
        [] {
            return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0 &&
                   noLockAloneForReaders();
        },
        [&] {
            std::string told;
            for (const auto& [file, kind] : {std::pair{project, FileLock::Kind::Shared},
                                             std::pair{f.lock, FileLock::Kind::Sole}}) {
                FileLock l(file, kind);
                told += std::string(stateName(l.state())) + (l.held() ? ", held" : "") + " (" +
                        l.reason() + ")\n";
            }
            return told;
        },
        "no filter");
    if (said == "no filter") GTEST_SKIP() << "this system takes no system call filter";
    EXPECT_EQ(said,
              "held unseen, held (" + kReadOnlyWords + ")\nunavailable (" + kReadOnlyWords + ")\n");
}

// Programs that open and leave one project at the same moment: the last holder leaves (takes the
// lock alone and removes the file) after this program opened the lock file and looked at it, just
// before it takes the lock. The lock taken is that of a file with no name left, which no later
// program would see: it is let go, and the file made after it taken, which the next program sees.
TEST(FileLock, ALastHolderLeavingJustBeforeTheLockIsTakenIsNotMissed) {
    test::TempFolder dir;
    const fs::path lock = dir / ".tower.qvt.lock";
    ProjectHolder last(lock);
    ASSERT_EQ(last.state(), "held");
    int tried = 0;
    setLockAboutToBeTakenHook([&](const fs::path&) {
        if (tried++ == 0) last.leave();
    });
    FileLock taken(lock, FileLock::Kind::Shared);
    setLockAboutToBeTakenHook({});
    EXPECT_GE(tried, 2);
    EXPECT_STREQ(stateName(taken.state()), "held") << taken.reason();
    ASSERT_TRUE(fs::exists(lock));
    EXPECT_STREQ(stateName(FileLock(lock, FileLock::Kind::Shared).state()), "held with others");
}

// A last holder that is slow to leave a project (it holds the lock alone a while before it removes
// the file: a loaded machine, a network file system) is waited for: the opener takes the lock of
// the file made after it, saying nothing untrue, and the next program is told of the opener. The
// opener's pauses go through its own pause (a window keeps answering there).
TEST(FileLock, ALastHolderSlowToLeaveIsWaitedFor) {
    for (const int slowness : {150, 400}) {
        SCOPED_TRACE(std::to_string(slowness) + " ms");
        test::TempFolder dir;
        const fs::path lock = dir / ".tower.qvt.lock";
        test::SlowLeaver last(lock, std::chrono::milliseconds(slowness));
        ASSERT_TRUE(last.held());
        ASSERT_TRUE(last.leaving());
        int pauses = 0;
        FileLock taken(lock, FileLock::Kind::Shared,
                       LockWait{kLeavingHolderWait, [&pauses](std::chrono::milliseconds time) {
                                    ++pauses;
                                    std::this_thread::sleep_for(time);
                                }});
        EXPECT_STREQ(stateName(taken.state()), "held") << taken.reason();
        EXPECT_GT(pauses, 0);
        ASSERT_TRUE(fs::exists(lock));
        EXPECT_STREQ(stateName(FileLock(lock, FileLock::Kind::Shared).state()), "held with others");
    }
}

namespace {

// The users of a project folder its group 60123 shares: the first (60001), the second (60002) and
// the third (60003), each of a group of their own and members of 60123.
constexpr gid_t kProjectGroup = 60123;
constexpr uid_t kFirstUser = 60001;
constexpr uid_t kSecondUser = 60002;
constexpr uid_t kThirdUser = 60003;

// Makes every file this process tries to make without a name fail as NFS fails it (EOPNOTSUPP).
bool noUnnamedFilesHere() {
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, __O_TMPFILE & ~O_DIRECTORY, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return filterSystemCalls(filter);
}

// The lock file's mode and group, as "660 60123".
std::string modeAndGroup(const fs::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return "missing";
    char mode[8];
    std::snprintf(mode, sizeof mode, "%o", st.st_mode & 07777);
    return std::string(mode) + " " + std::to_string(st.st_gid);
}

}  // namespace

// Two users of a project folder their group shares, each with a umask that keeps their files from
// the group (077, 070, 027), in a folder with and without the set-group-ID bit. The lock file the
// first user's program makes is never found by the second user's program before it is whole (the
// folder's group, read and write for it): one that opens the project just as the file gets its
// name holds the lock beside the first, which is told of it; one that opens it after the first
// program was killed at that moment takes the lock. Nothing is left in the folder. Each where
// files can be made without a name and where they cannot (NFS). (Run as other users.)
TEST(FileLock, AnotherUserNeverMeetsALockFileBeforeItIsWhole) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs other users to run as";
    const struct {
        const char* what;
        mode_t folder;
        mode_t umask;
        const char* lockMode;  // what the umask leaves, and read and write for the group
    } cases[] = {
        {"set-group-ID folder, umask 077", 02770, 077, "660"},
        {"set-group-ID folder, umask 070", 02770, 070, "666"},
        {"folder without set-group-ID, umask 027", 0770, 027, "660"},
    };
    const auto asSecondUser = [] {
        // From a process of the first user that can become root again.
        return ::seteuid(0) == 0 &&
               test::becomeUser(kSecondUser, kSecondUser, std::vector<gid_t>{kProjectGroup});
    };
    for (const auto& c : cases) {
        for (const bool unnamed : {true, false}) {
            for (const bool killed : {false, true}) {
                SCOPED_TRACE(std::string(c.what) + (unnamed ? "" : ", no unnamed files") +
                             (killed ? ", the first program killed" : ", both open it"));
                test::TempFolder dir;
                ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
                const fs::path folder = dir / "Est";
                fs::create_directory(folder);
                ASSERT_EQ(::chown(folder.c_str(), 0, kProjectGroup), 0);
                ASSERT_EQ(::chmod(folder.c_str(), c.folder), 0);
                const fs::path lock = folder / ".tower.qvt.lock";
                const std::string first = inAProcessOfItsOwn(
                    [&] {
                        const gid_t groups[] = {kProjectGroup};
                        ::umask(c.umask);
                        return ::setgroups(1, groups) == 0 && ::setegid(kFirstUser) == 0 &&
                               ::seteuid(kFirstUser) == 0 && (unnamed || noUnnamedFilesHere());
                    },
                    [&] {
                        std::unique_ptr<test::HoldingProcess> second;
                        setLockFileNamedHook([&](const fs::path&) {
                            if (killed) ::_exit(0);
                            second = std::make_unique<test::HoldingProcess>(
                                [&](const auto& say, const auto& untilLetGo) {
                                    if (!asSecondUser()) return say("could not become the user");
                                    FileLock l(lock, FileLock::Kind::Shared);
                                    say(std::string(stateName(l.state())) +
                                        (l.held() ? "" : " (" + l.reason() + ")"));
                                    untilLetGo();
                                });
                        });
                        FileLock mine(lock, FileLock::Kind::Shared);
                        setLockFileNamedHook({});
                        return "second: " + (second ? second->said() : std::string("-")) +
                               "; first: " + stateName(mine.state()) + "; " + modeAndGroup(lock);
                    },
                    "could not become the first user");
                const std::string whole =
                    std::string(c.lockMode) + " " + std::to_string(kProjectGroup);
                if (!killed) {
                    EXPECT_EQ(first, "second: held; first: held with others; " + whole);
                } else {
                    EXPECT_EQ(first, "");
                    EXPECT_EQ(modeAndGroup(lock), whole);
                    const std::string second = inAProcessOfItsOwn(
                        [] {
                            return test::becomeUser(kSecondUser, kSecondUser,
                                                    std::vector<gid_t>{kProjectGroup});
                        },
                        [&] {
                            FileLock l(lock, FileLock::Kind::Shared);
                            return std::string(stateName(l.state())) +
                                   (l.held() ? "" : " (" + l.reason() + ")");
                        },
                        "could not become the second user");
                    EXPECT_EQ(second, "held");
                }
                // The last to leave removed the lock file.
                EXPECT_TRUE(fs::is_empty(folder));
            }
        }
    }
}

// A lock file already there that this user may open neither for writing nor for reading (another
// user's, rw-------) cannot be locked: the reason names its owner, group and mode, and the file
// stays as it was. (Run as another user; owner and group are ids without names.)
TEST(FileLock, ALockFileThisUserMayNotOpenIsSaidToBeWhoseItIs) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs another user to run as";
    if (::getpwuid(kFirstUser) || ::getgrgid(kProjectGroup))
        GTEST_SKIP() << "the ids have names here";
    test::TempFolder dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const fs::path lock = dir / ".tower.qvt.lock";
    std::ofstream(lock).put('x');
    ASSERT_EQ(::chown(lock.c_str(), kFirstUser, kProjectGroup), 0);
    ASSERT_EQ(::chmod(lock.c_str(), 0600), 0);
    for (const FileLock::Kind kind : {FileLock::Kind::Shared, FileLock::Kind::Sole}) {
        const std::optional<std::string> said = asAnotherUser([&] {
            FileLock l(lock, kind);
            return std::string(stateName(l.state())) + " (" + l.reason() + ")";
        });
        ASSERT_TRUE(said);
        EXPECT_EQ(*said,
                  "unavailable (このユーザーはロックファイルを開くことが許されていません (所有者 "
                  "60001、グループ 60123、rw-------))");
    }
    EXPECT_EQ(modeAndGroup(lock), "600 60123");
}

namespace {

// The names in `folder`, sorted, each name of its own a program gave a new lock file before its
// name (".<pid>-<n>.lock-new") written as ".*.lock-new".
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::string name = e.path().filename().string();
        const std::string end = ".lock-new";
        if (name.size() > end.size() &&
            name.compare(name.size() - end.size(), end.size(), end) == 0)
            name = ".*" + end;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A project folder of the group, with the mode `mode`, in a folder every user may reach.
fs::path groupFolder(const test::TempFolder& dir, mode_t mode) {
    EXPECT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const fs::path folder = dir / "Est";
    fs::create_directory(folder);
    EXPECT_EQ(::chown(folder.c_str(), 0, kProjectGroup), 0);
    EXPECT_EQ(::chmod(folder.c_str(), mode), 0);
    return folder;
}

std::string folderModeName(mode_t mode) {
    char name[8];
    std::snprintf(name, sizeof name, "%o", mode);
    return std::string("folder ") + name;
}

// Kills this process at its first removal of a file name, as a program killed at that moment is.
bool killedAtTheFirstRemoval() {
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_unlink, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_unlinkat, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return filterSystemCalls(filter);
}

// Kills this process at its first lock (its new lock file just made, before it is locked or given
// to the folder's writers), as a program killed at that moment is.
bool killedAtTheFirstLock() {
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_flock, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return filterSystemCalls(filter);
}

// Kills this process at its first new name of a file (a link), as a program killed at that moment
// is.
bool killedAtTheFirstLink() {
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_link, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_linkat, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return filterSystemCalls(filter);
}

// What a member's program (`uid`, umask 077, no file made without a name) came to on the lock
// `lock` of `kind`: its state, and the reason where it is not held; then, while it holds it, what
// came to the program of another member (`whileHeld`, when given) on it.
std::string tried(uid_t uid, const fs::path& lock, FileLock::Kind kind,
                  std::optional<uid_t> whileHeld = std::nullopt) {
    return inAProcessOfItsOwn(
        [uid] {
            // As the user only in effect, so that another member's program can be started from
            // this one.
            const gid_t groups[] = {kProjectGroup};
            ::umask(077);
            return ::seteuid(0) == 0 && ::setgroups(1, groups) == 0 && ::setegid(uid) == 0 &&
                   ::seteuid(uid) == 0 && noUnnamedFilesHere();
        },
        [&] {
            FileLock l(lock, kind);
            std::string said = stateName(l.state());
            if (l.state() == FileLock::State::Unavailable) said += " (" + l.reason() + ")";
            if (whileHeld) said += "; then " + tried(*whileHeld, lock, kind);
            return said;
        },
        "could not become the user");
}

}  // namespace

// Where no file can be made without a name (NFS), a program of one member of the group killed
// after its new lock file got its name and before the name it was made under was removed (the
// file has two names then), or after it made the file and before it gave it its name (just before
// that, or just after it made it, before it locked it and gave it to the folder's writers), leaves
// nothing that stops the next member: their program takes the lock, and a third member's, while
// the second holds it, is told of it; a project's and the data folders' alike, in folders with and
// without the set-group-ID bit and the sticky bit. The next member clears the name the killed
// program left, where the folder lets them; where its sticky bit does not, the name stays until its
// owner's program next takes the lock, and stops no one meanwhile. (Run as other users.)
TEST(FileLock, AProgramKilledWhilePlacingItsLockFileStopsNoOne) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs other users to run as";
    for (const mode_t folderMode : {02770, 0770, 01770, 03770}) {
        const bool sticky = folderMode & S_ISVTX;
        const struct {
            bool (*kill)();
            const char* when;
        } kills[] = {
            {killedAtTheFirstRemoval, ", killed before the name it was made under was removed"},
            {killedAtTheFirstLink, ", killed before the file had its name"},
            {killedAtTheFirstLock, ", killed just after it made the file"},
        };
        for (const auto& k : kills) {
            const bool linked = k.kill == killedAtTheFirstRemoval;
            for (const FileLock::Kind kind : {FileLock::Kind::Shared, FileLock::Kind::Sole}) {
                const bool shared = kind == FileLock::Kind::Shared;
                SCOPED_TRACE(folderModeName(folderMode) + k.when +
                             (shared ? ", a project's" : ", the data folders'"));
                test::TempFolder dir;
                const fs::path folder = groupFolder(dir, folderMode);
                const fs::path lock = folder / ".tower.qvt.lock";
                const std::string killed = inAProcessOfItsOwn(
                    [&] {
                        ::umask(077);
                        return test::becomeUser(kFirstUser, kFirstUser,
                                                std::vector<gid_t>{kProjectGroup}) &&
                               noUnnamedFilesHere() && k.kill();
                    },
                    [&] { return std::string(stateName(FileLock(lock, kind).state())); },
                    "could not become the first user");
                ASSERT_EQ(killed, "");
                if (linked) {
                    struct stat st {};
                    ASSERT_EQ(::lstat(lock.c_str(), &st), 0);
                    ASSERT_EQ(st.st_nlink, 2u) << "not killed while placing the lock file";
                    ASSERT_EQ(namesIn(folder),
                              (std::vector<std::string>{".*.lock-new", ".tower.qvt.lock"}));
                } else {
                    ASSERT_EQ(namesIn(folder), std::vector<std::string>{".*.lock-new"});
                }
                EXPECT_EQ(tried(kSecondUser, lock, kind, kThirdUser),
                          shared ? "held; then held with others" : "held; then in use");
                // What the killed program left stays only where the sticky bit keeps it.
                std::vector<std::string> left;
                if (sticky) left.push_back(".*.lock-new");
                if (!shared || (sticky && linked)) left.push_back(".tower.qvt.lock");
                EXPECT_EQ(namesIn(folder), left);
                // Its owner clears it.
                EXPECT_EQ(tried(kFirstUser, lock, kind), "held");
                EXPECT_EQ(namesIn(folder), shared ? std::vector<std::string>{}
                                                  : std::vector<std::string>{".tower.qvt.lock"});
            }
        }
    }
}

namespace {

// A member of the project folder's group (`uid`, of a group of their own and of kProjectGroup) who
// runs, with the umask `mask`, the program that takes a lock (ravelo_lock_member) on a file system
// as an NFS client shows it (nfs_like): it says what came of the lock, then holds it until it is
// told to leave (leave, or the end of this object). Where `pauseAt` is given, the program first
// stops there and says "paused" (ravelo_lock_member's third word), until it is told to go on
// (resume). Where `inodes` is given, the file numbers it is shown are the ones that file gives.
// Where `machine` is given (a folder every user may write, which all the members of one machine
// share), a removed name stays hidden while any member has it open, as an NFS client keeps it for
// all its programs, not only while this one has. Where `hiddenPrefix` is given, the hidden names
// begin with it (".fuse_hidden", as a FUSE file system names them) instead of ".nfs".
class NfsMember {
  public:
    NfsMember(uid_t uid, const fs::path& lock, const char* kind = "shared", mode_t mask = 077,
              const char* pauseAt = nullptr, const fs::path& inodes = {},
              const fs::path& machine = {}, const char* hiddenPrefix = nullptr) {
        int out[2];
        int in[2];
        // Not handed on to the members started after this one.
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(in, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            for (const int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
            ::umask(mask);
            if (!test::becomeUser(uid, uid, std::vector<gid_t>{kProjectGroup})) ::_exit(3);
            if (!machine.empty()) ::setenv("RAVELO_NFS_LIKE_WHOLE_MACHINE", machine.c_str(), 1);
            ::setenv("LD_PRELOAD", RAVELO_NFS_LIKE, 1);
            ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
            if (!inodes.empty()) ::setenv("RAVELO_NFS_LIKE_INODES", inodes.c_str(), 1);
            if (hiddenPrefix) ::setenv("RAVELO_NFS_LIKE_HIDDEN_PREFIX", hiddenPrefix, 1);
            ::execl(RAVELO_LOCK_MEMBER, RAVELO_LOCK_MEMBER, lock.c_str(), kind, pauseAt,
                    static_cast<char*>(nullptr));
            ::_exit(4);
        }
        ::close(out[1]);
        ::close(in[0]);
        leave_ = in[1];
        said_ = out[0];
        readLine();
    }
    ~NfsMember() { leave(); }
    NfsMember(const NfsMember&) = delete;
    NfsMember& operator=(const NfsMember&) = delete;

    const std::string& said() const { return line_; }
    // Lets a program that stopped on its way go on, and reads what it says next.
    void resume() {
        if (pid_ <= 0 || ::write(leave_, "\n", 1) != 1) return;
        readLine();
    }
    void leave() {
        if (pid_ <= 0) return;
        ::close(leave_);
        ::close(said_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    void readLine() {
        line_.clear();
        char c = 0;
        while (::read(said_, &c, 1) == 1 && c != '\n') line_ += c;
    }

    pid_t pid_ = -1;
    int leave_ = -1;
    int said_ = -1;
    std::string line_;
};

}  // namespace

// On a file system that keeps a removed name that is still open as a hidden name (an NFS client
// renames it to .nfsXXXX) and makes no file without a name, the lock file a member's program makes
// has one name while it is held: the next member's program holds the lock beside it and is told of
// it, a project's and the data folders' alike, in folders with and without the set-group-ID bit.
// Once both have left, nothing is left in the folder. (Run as other users.)
TEST(FileLock, ALockFileMadeWhereRemovedNamesStayHiddenHasOneName) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs other users to run as";
    for (const mode_t folderMode : {02770, 0770}) {
        for (const bool shared : {true, false}) {
            SCOPED_TRACE(folderModeName(folderMode) + (shared ? ", a project's" : ", the data's"));
            test::TempFolder dir;
            const fs::path folder = groupFolder(dir, folderMode);
            const fs::path lock = folder / ".tower.qvt.lock";
            const char* kind = shared ? "shared" : "sole";
            NfsMember first(kFirstUser, lock, kind);
            ASSERT_EQ(first.said(), "held");
            struct stat st {};
            ASSERT_EQ(::lstat(lock.c_str(), &st), 0);
            EXPECT_EQ(st.st_nlink, 1u);
            EXPECT_EQ(namesIn(folder), std::vector<std::string>{".tower.qvt.lock"});
            NfsMember second(kSecondUser, lock, kind);
            EXPECT_EQ(second.said(), shared ? "held with others" : "in use");
            first.leave();
            second.leave();
            EXPECT_EQ(namesIn(folder), shared ? std::vector<std::string>{}
                                              : std::vector<std::string>{".tower.qvt.lock"});
        }
    }
}

// On a file system that gives a removed file's number to the next new file (and keeps removed names
// that are still open hidden, making no file without a name), a member's program that found the
// lock file with two names, left so by a program killed while placing it, and stopped just then,
// looks behind it only at the file that stands under the lock's name when it goes on. Meanwhile a
// third member cleared that name, held the lock and left, so the file is gone, and the first
// member's program has made its new lock file, which has the gone file's number, under a name of
// its own, and is about to lock it: that name is not taken for the one left behind. The second
// member's program takes the lock, the first member's holds it beside it and is told of it, and
// once both have left nothing is left in the folder; in folders with and without the set-group-ID
// bit, the new file open to the second member (umask 007, 002). (Run as other users.)
TEST(FileLock, ANameOfItsOwnIsRemovedOnlyWithTheFileUnderTheLocksName) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs other users to run as";
    const struct {
        mode_t folder;
        mode_t umask;
    } cases[] = {{02770, 007}, {0770, 002}};
    for (const auto& c : cases) {
        SCOPED_TRACE(folderModeName(c.folder));
        test::TempFolder dir;
        const fs::path folder = groupFolder(dir, c.folder);
        const fs::path lock = folder / ".tower.qvt.lock";
        // The numbers the second member's program is shown: the file system's own until the gone
        // file's number is given again.
        const fs::path inodes = dir / "inodes";
        std::ofstream(inodes).close();
        ASSERT_EQ(::chmod(inodes.c_str(), 0644), 0);
        const std::string killed = inAProcessOfItsOwn(
            [&] {
                ::umask(077);
                return test::becomeUser(kFirstUser, kFirstUser,
                                        std::vector<gid_t>{kProjectGroup}) &&
                       noUnnamedFilesHere() && killedAtTheFirstRemoval();
            },
            [&] { return std::string(stateName(FileLock(lock, FileLock::Kind::Shared).state())); },
            "could not become the first user");
        ASSERT_EQ(killed, "");
        struct stat left {};
        ASSERT_EQ(::lstat(lock.c_str(), &left), 0);
        ASSERT_EQ(left.st_nlink, 2u) << "not killed while placing the lock file";

        NfsMember second(kSecondUser, lock, "shared", 077, "two-names", inodes);
        ASSERT_EQ(second.said(), "paused");
        {
            NfsMember third(kThirdUser, lock);
            EXPECT_EQ(third.said(), "held");
        }
        ASSERT_EQ(namesIn(folder), std::vector<std::string>{});

        NfsMember first(kFirstUser, lock, "shared", c.umask, "own-name");
        ASSERT_EQ(first.said(), "paused");
        ASSERT_EQ(namesIn(folder), std::vector<std::string>{".*.lock-new"});
        const fs::path made = fs::directory_iterator(folder)->path();
        struct stat st {};
        ASSERT_EQ(::lstat(made.c_str(), &st), 0);
        // The gone lock file's number given to the new file (and the new file's to any file made
        // next with the gone one's).
        std::ofstream(inodes) << st.st_ino << ' ' << left.st_ino << '\n'
                              << left.st_ino << ' ' << st.st_ino << '\n';

        second.resume();
        EXPECT_EQ(second.said(), "held");
        EXPECT_EQ(namesIn(folder), (std::vector<std::string>{".*.lock-new", ".tower.qvt.lock"}));
        EXPECT_TRUE(fs::exists(made)) << "the first member's new lock file lost its name";
        first.resume();
        EXPECT_EQ(first.said(), "held with others");
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{".tower.qvt.lock"});
        first.leave();
        second.leave();
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{});
    }
}

// Where no file can be made without a name (NFS), a member's program that meets another's new lock
// file in the moment it has two names (its maker has given it the lock file's name and not yet
// removed the name of its own it was made under), and has seen them, when the maker then removes
// that name before the folder is looked through: the lock file, of one name now, is taken beside
// the maker's (a project's: the opener is told of the maker; the data folders': in use), and is
// never said to be a link. In folders with and without the set-group-ID bit, with the members'
// umasks 077, 070, 027 and 002. (Run as other users.)
TEST(FileLock, ANameOfItsOwnRemovedWhileALockFileOfTwoNamesIsLookedAtIsNoLink) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs other users to run as";
    const struct {
        mode_t folder;
        mode_t makerMask;
        mode_t openerMask;
        bool shared;
    } cases[] = {{02770, 077, 070, true}, {0770, 027, 002, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(folderModeName(c.folder) + (c.shared ? ", a project's" : ", the data's"));
        test::TempFolder dir;
        const fs::path folder = groupFolder(dir, c.folder);
        const fs::path lock = folder / ".p.qvt.lock";
        const char* kind = c.shared ? "shared" : "sole";
        NfsMember maker(kFirstUser, lock, kind, c.makerMask, "linked");
        ASSERT_EQ(maker.said(), "paused");
        ASSERT_EQ(namesIn(folder), (std::vector<std::string>{".*.lock-new", ".p.qvt.lock"}));
        NfsMember opener(kThirdUser, lock, kind, c.openerMask, "two-names-seen");
        ASSERT_EQ(opener.said(), "paused");
        maker.resume();
        EXPECT_EQ(maker.said(), "held");
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{".p.qvt.lock"});
        opener.resume();
        EXPECT_EQ(opener.said(), c.shared ? "held with others" : "in use");
        maker.leave();
        opener.leave();
        EXPECT_EQ(namesIn(folder),
                  c.shared ? std::vector<std::string>{} : std::vector<std::string>{".p.qvt.lock"});
    }
}

// On an NFS client, which keeps a removed name that any program of the machine still has open as a
// hidden name beside it (.nfsXXXX): a member's program clearing what programs killed on the way
// left has another member's name of its own open (the new lock file just made, not yet locked)
// while that member's program places its lock file and removes that name, so the held lock file
// has a hidden name too until the clearing lets it go. A third member's program that opens the
// project meanwhile waits for that name to go instead of taking the lock file for a link, then
// holds the lock beside the others and is told of them; a project's and the data folders' alike
// (in use). Once all have left, nothing is left in the folder. (Run as other users.)
TEST(FileLock, AHiddenNameKeptOfAHeldLockFileIsWaitedFor) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs other users to run as";
    const auto hiddenNamesIn = [](const fs::path& folder) {
        std::size_t n = 0;
        for (const std::string& name : namesIn(folder)) n += name.rfind(".nfs", 0) == 0;
        return n;
    };
    for (const bool shared : {true, false}) {
        SCOPED_TRACE(shared ? "a project's" : "the data's");
        test::TempFolder dir;
        const fs::path folder = groupFolder(dir, 02770);
        const fs::path lock = folder / ".p.qvt.lock";
        const fs::path machine = dir / "machine";
        fs::create_directory(machine);
        fs::permissions(machine, fs::perms::all);
        const char* kind = shared ? "shared" : "sole";
        const char* besideOthers = shared ? "held with others" : "in use";
        // A umask that leaves the new file open to the group from the first.
        NfsMember maker(kFirstUser, lock, kind, 002, "own-name", {}, machine);
        ASSERT_EQ(maker.said(), "paused");
        NfsMember clearing(kSecondUser, lock, kind, 070, "scan-opened", {}, machine);
        ASSERT_EQ(clearing.said(), "paused");
        maker.resume();
        EXPECT_EQ(maker.said(), "held");
        struct stat st {};
        ASSERT_EQ(::lstat(lock.c_str(), &st), 0);
        ASSERT_EQ(st.st_nlink, 2u) << "the removed name of its own was not kept hidden";
        ASSERT_EQ(hiddenNamesIn(folder), 1u);

        NfsMember opener(kThirdUser, lock, kind, 027, "waiting", {}, machine);
        ASSERT_EQ(opener.said(), "paused");
        clearing.resume();
        EXPECT_EQ(clearing.said(), besideOthers);
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{".p.qvt.lock"});
        opener.resume();
        EXPECT_EQ(opener.said(), besideOthers);
        maker.leave();
        clearing.leave();
        opener.leave();
        EXPECT_EQ(namesIn(folder),
                  shared ? std::vector<std::string>{} : std::vector<std::string>{".p.qvt.lock"});
    }
}

// On an NFS client whose hidden names cover the whole machine (a removed name that any program of
// the machine still has open stays beside it as ".nfs..."), and on a FUSE file system (sshfs) that
// names them ".fuse_hidden...": a member's program places its lock file while another member's,
// clearing what programs killed on the way left, has the name it was made under open, so the held
// lock file keeps a hidden name beside it. A third member's program that opens the project is never
// told that the lock file is a link: one that read the folder's names just before that name became
// hidden looks again and waits for it to go; one whose wait is over while it stays takes the lock
// as it is held, and is told of the others. A project's (held with others) and the data folders'
// (in use) alike, in folders with and without the set-group-ID bit, the members' umasks 027, 077,
// 070 and 002, 027, 070. Once all have left, nothing is left in the folder. (Run as other users.)
TEST(FileLock, AHeldLockFileWithAHiddenNameIsNeverSaidToBeALink) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs other users to run as";
    const struct {
        mode_t folder;
        mode_t masks[3];  // the maker's (which leaves its new file open to the group), the others'
        bool shared;
    } folders[] = {{02770, {027, 077, 070}, true}, {0770, {002, 027, 070}, false}};
    for (const char* prefix : {".nfs", ".fuse_hidden"}) {
        for (const bool readBefore : {true, false}) {
            // Each case on its own: one that stops goes on to the next.
            for (const auto& c : folders)
                [&] {
                    SCOPED_TRACE(std::string(prefix) + ", " + folderModeName(c.folder) +
                                 (c.shared ? ", a project's" : ", the data's") +
                                 (readBefore ? ", the folder read just before the name was hidden"
                                             : ", the wait over"));
                    test::TempFolder dir;
                    const fs::path folder = groupFolder(dir, c.folder);
                    const fs::path lock = folder / ".p.qvt.lock";
                    const fs::path machine = dir / "machine";
                    fs::create_directory(machine);
                    fs::permissions(machine, fs::perms::all);
                    const char* kind = c.shared ? "shared" : "sole";
                    const char* besideOthers = c.shared ? "held with others" : "in use";
                    const auto hiddenNames = [&] {
                        std::size_t n = 0;
                        for (const std::string& name : namesIn(folder))
                            n += name.rfind(prefix, 0) == 0;
                        return n;
                    };
                    NfsMember maker(kFirstUser, lock, kind, c.masks[0], "own-name,linked", {},
                                    machine, prefix);
                    ASSERT_EQ(maker.said(), "paused");
                    NfsMember clearing(kSecondUser, lock, kind, c.masks[1], "scan-opened", {},
                                       machine, prefix);
                    ASSERT_EQ(clearing.said(), "paused");
                    maker.resume();
                    ASSERT_EQ(maker.said(), "paused");  // the lock file has its name and its own
                    ASSERT_EQ(namesIn(folder),
                              (std::vector<std::string>{".*.lock-new", ".p.qvt.lock"}));
                    std::optional<NfsMember> opener;
                    if (readBefore) {
                        opener.emplace(kThirdUser, lock, kind, c.masks[2], "folder-read,waiting",
                                       fs::path(), machine, prefix);
                        ASSERT_EQ(opener->said(), "paused");
                    }
                    maker.resume();
                    EXPECT_EQ(maker.said(), "held");
                    struct stat st {};
                    ASSERT_EQ(::lstat(lock.c_str(), &st), 0);
                    ASSERT_EQ(st.st_nlink, 2u) << "the removed name of its own was not kept hidden";
                    ASSERT_EQ(hiddenNames(), 1u);
                    if (readBefore) {
                        // It looks again, finds the hidden name, and waits.
                        opener->resume();
                        ASSERT_EQ(opener->said(), "paused");
                        clearing.resume();
                        EXPECT_EQ(clearing.said(), besideOthers);
                        EXPECT_EQ(hiddenNames(), 0u);
                        opener->resume();
                        EXPECT_EQ(opener->said(), besideOthers);
                    } else {
                        opener.emplace(kThirdUser, lock, kind, c.masks[2], "no-wait", fs::path(),
                                       machine, prefix);
                        EXPECT_EQ(opener->said(), besideOthers);
                        clearing.resume();
                        EXPECT_EQ(clearing.said(), besideOthers);
                    }
                    maker.leave();
                    clearing.leave();
                    opener->leave();
                    EXPECT_EQ(namesIn(folder), c.shared ? std::vector<std::string>{}
                                                        : std::vector<std::string>{".p.qvt.lock"});
                }();
        }
    }
}
