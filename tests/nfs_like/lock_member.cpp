// A program that takes a lock file's lock as the program does, for the tests of the lock files that
// run it on a file system of another kind (nfs_like.c): `lock_member FILE shared|sole` tries the
// lock of FILE, writes a line with what came of it ("held", "held with others", "held unseen",
// "in use" or "unavailable", the reason after it in brackets when it is unavailable), then
// holds it until its input ends, and lets it go. With a third word it stops once on the way, at
// the moment that word names, says "paused" on a line, and goes on when a character comes on its
// input: "two-names", when it has found a lock file of two names under FILE, before it looks for
// its other name; "two-names-seen", when it has opened such a file and seen its two names, before
// it looks through the folder for the other; "own-name", when it has made its new lock file under a
// name of its own, before it locks it; "linked", when that file has been given FILE's name too,
// before the name of its own is removed; "scan-opened", when its clearing of what programs killed
// on the way left has opened another program's name of its own, before it looks at it; "waiting",
// at its first pause while it waits for the lock (the later ones are slept).
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/files/file_lock.h"

namespace {

bool say(const std::string& line) {
    return ::write(1, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

// Stops once: says so, and waits for a character on the input.
void pauseOnce(const std::filesystem::path&) {
    static bool paused = false;
    if (paused) return;
    paused = true;
    char c = 0;
    if (!say("paused\n") || ::read(0, &c, 1) != 1) ::_exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    using ravelo::FileLock;
    if (argc != 3 && argc != 4) return 2;
    ravelo::LockWait wait;
    if (argc == 4) {
        const std::string at = argv[3];
        if (at == "two-names")
            ravelo::setLockFileOfTwoNamesHook(pauseOnce);
        else if (at == "two-names-seen")
            ravelo::setLockFileOfTwoNamesSeenHook(pauseOnce);
        else if (at == "own-name")
            ravelo::setLockFileMadeUnderItsOwnNameHook(pauseOnce);
        else if (at == "linked")
            ravelo::setLockFileLinkedHook(pauseOnce);
        else if (at == "scan-opened")
            ravelo::setNameOfItsOwnOpenedHook(pauseOnce);
        else if (at == "waiting")
            wait.pause = [](std::chrono::milliseconds time) {
                static bool paused = false;
                if (!paused) {
                    paused = true;
                    return pauseOnce({});
                }
                const struct timespec rest {
                    0, static_cast<long>(std::chrono::nanoseconds(time).count())
                };
                ::nanosleep(&rest, nullptr);
            };
        else
            return 2;
    }
    std::string said;
    {
        FileLock lock(
            argv[1],
            std::strcmp(argv[2], "sole") == 0 ? FileLock::Kind::Sole : FileLock::Kind::Shared,
            wait);
        switch (lock.state()) {
            case FileLock::State::Held:
                said = "held";
                break;
            case FileLock::State::HeldWithOthers:
                said = "held with others";
                break;
            case FileLock::State::HeldUnseen:
                said = "held unseen";
                break;
            case FileLock::State::InUse:
                said = "in use";
                break;
            case FileLock::State::Unavailable:
                said = "unavailable";
                break;
        }
        if (lock.state() == FileLock::State::Unavailable) said += " (" + lock.reason() + ")";
        said += "\n";
        if (!say(said)) return 1;
        char c = 0;
        while (::read(0, &c, 1) > 0) {
        }
    }
    return 0;
}
