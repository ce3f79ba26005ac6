#pragma once
// Another program in a test: a process of its own (forked) that does something and says what came
// of it, as another user where the test needs one, or that holds something (a lock) until told to
// let go.
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ravelo::test {

// What `body` returns, run in a process of its own once `setUp` has made it ready (`failed` is said
// when it could not).
inline std::string inAProcessOfItsOwn(const std::function<bool()>& setUp,
                                      const std::function<std::string()>& body,
                                      const std::string& failed) {
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        const std::string said = setUp() ? body() : failed;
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
    ::waitpid(child, nullptr, 0);
    return said;
}

// Whether this process became the user `uid` of group `gid`, also a member of `groups`.
inline bool becomeUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups = {}) {
    return ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(gid) == 0 &&
           ::setuid(uid) == 0;
}

// Whether this process became another user: nobody (65534) of group 65534, also a member of
// `groups`.
inline bool becomeAnotherUser(const std::vector<gid_t>& groups = {}) {
    return becomeUser(65534, 65534, groups);
}

// What `body` returns, run in a process of its own as another user (becomeAnotherUser); nothing
// when this process cannot start one (it is not root).
inline std::optional<std::string> asAnotherUser(const std::function<std::string()>& body,
                                                const std::vector<gid_t>& groups = {}) {
    if (::geteuid() != 0) return std::nullopt;
    return inAProcessOfItsOwn([&groups] { return becomeAnotherUser(groups); }, body,
                              "could not become another user");
}

// A process of its own that, once `setUp` has made it ready (nothing: at once), holds `lock` alone
// (as a program of an earlier build holds a project's lock) until it is killed; -1 when it could
// not.
inline pid_t holdingAlone(const std::filesystem::path& lock,
                          const std::function<bool()>& setUp = {}) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::close(ready[0]);
        const int fd =
            !setUp || setUp() ? ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666) : -1;
        const char said = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'h' : 'x';
        if (::write(ready[1], &said, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char said = 0;
    const bool held = ::read(ready[0], &said, 1) == 1 && said == 'h';
    ::close(ready[0]);
    if (held) return holder;
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    return -1;
}

// A program of its own (a process) that takes something and holds it until it is told to let go:
// `hold` takes it, says with `say` how that went, then calls `untilLetGo`, which returns once the
// test lets go (leave, or the end of this object), and lets go of what it took.
class HoldingProcess {
  public:
    using Hold = std::function<void(const std::function<void(const std::string&)>& say,
                                    const std::function<void()>& untilLetGo)>;
    explicit HoldingProcess(const Hold& hold) {
        int said[2];
        int letGo[2];
        if (::pipe(said) != 0 || ::pipe(letGo) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(said[0]);
            ::close(letGo[1]);
            bool ok = true;
            hold(
                [&](const std::string& text) {
                    ok = ::write(said[1], text.data(), text.size()) ==
                         static_cast<ssize_t>(text.size());
                    ::close(said[1]);
                },
                [&] {
                    char done = 0;
                    ok = ::read(letGo[0], &done, 1) == 1 && ok;
                });
            ::_exit(ok ? 0 : 1);
        }
        ::close(said[1]);
        ::close(letGo[0]);
        letGo_ = letGo[1];
        char buf[64];
        for (ssize_t n; (n = ::read(said[0], buf, sizeof buf)) > 0;)
            said_.append(buf, static_cast<std::size_t>(n));
        ::close(said[0]);
    }
    ~HoldingProcess() { leave(); }
    HoldingProcess(const HoldingProcess&) = delete;
    HoldingProcess& operator=(const HoldingProcess&) = delete;

    // What the process said of what it took.
    const std::string& said() const { return said_; }
    // Tells the process to let go and waits until it has ended.
    void leave() {
        if (pid_ <= 0) return;
        const char done = 1;
        if (::write(letGo_, &done, 1) != 1) ::kill(pid_, SIGKILL);
        ::close(letGo_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int letGo_ = -1;
    std::string said_;
};

// A program of its own (a process) that has a project open, holding its lock file `lock` shared as
// every program that has it open does, and that is slow to leave it: told to leave, it takes the
// lock alone (no other holds it), waits `slowness` (a loaded machine, a network file system), then
// removes the file and ends. held() says whether it took the lock; leaving() returns once it holds
// the lock alone on its way out (false when it could not), the end of this object once it has
// ended.
class SlowLeaver {
  public:
    SlowLeaver(const std::filesystem::path& lock, std::chrono::milliseconds slowness) {
        int said[2];
        int go[2];
        if (::pipe(said) != 0 || ::pipe(go) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(said[0]);
            ::close(go[1]);
            const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            const char held = fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) == 0 ? 'h' : 'x';
            char c = 0;
            if (::write(said[1], &held, 1) != 1 || ::read(go[0], &c, 1) != 1) ::_exit(1);
            const char alone = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'a' : 'x';
            if (::write(said[1], &alone, 1) != 1) ::_exit(1);
            const auto ns = std::chrono::nanoseconds(slowness).count();
            const struct timespec rest {
                static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)
            };
            ::nanosleep(&rest, nullptr);
            ::unlink(lock.c_str());
            ::_exit(0);
        }
        ::close(said[1]);
        ::close(go[0]);
        said_ = said[0];
        go_ = go[1];
        char c = 0;
        held_ = ::read(said_, &c, 1) == 1 && c == 'h';
    }
    ~SlowLeaver() {
        if (pid_ <= 0) return;
        ::close(go_);
        ::close(said_);
        ::waitpid(pid_, nullptr, 0);
    }
    SlowLeaver(const SlowLeaver&) = delete;
    SlowLeaver& operator=(const SlowLeaver&) = delete;

    bool held() const { return held_; }
    bool leaving() {
        const char go = 1;
        char c = 0;
        return ::write(go_, &go, 1) == 1 && ::read(said_, &c, 1) == 1 && c == 'a';
    }

  private:
    pid_t pid_ = -1;
    int said_ = -1;
    int go_ = -1;
    bool held_ = false;
};

}  // namespace ravelo::test
