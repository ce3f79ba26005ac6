// A program that takes a lock file's lock as the program does, for the tests of the lock files that
// run it on a file system of another kind (nfs_like.c): `lock_member FILE shared|sole` tries the
// lock of FILE, writes a line with what came of it ("held", "held with others", "held unseen",
// "in use" or "unavailable", the reason after it in brackets when it is unavailable), then
// holds it until its input ends, and lets it go. With a third word (or several, joined by commas)
// it stops once on the way at each moment a word names, says "paused" on a line, and goes on when
// a character comes on its input: "two-names", when it has found a lock file of two names under
// FILE, before it looks for its other name; "two-names-seen", when it has opened such a file and
// seen its two names, before it looks through the folder for the other; "own-name", when it has
// made its new lock file under a name of its own, before it locks it; "linked", when that file has
// been given FILE's name too, before the name of its own is removed; "scan-opened", when its
// clearing of what programs killed on the way left has opened another program's name of its own,
// before it looks at it; "waiting", at its first pause while it waits for the lock (the later ones
// are slept); "folder-read", when it has read the folder's names in a look for the other name of a
// lock file of two names, before it looks at them. The word "no-wait" stops nowhere: the lock is
// tried without waiting for another program (a wait already over).
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "core/files/file_lock.h"

namespace {

bool say(const std::string& line) {
    return ::write(1, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

// Stops: says so, and waits for a character on the input.
void stop() {
    char c = 0;
    if (!say("paused\n") || ::read(0, &c, 1) != 1) ::_exit(1);
}

// A pause at one moment: stops the first time only.
std::function<void(const std::filesystem::path&)> pauseOnce() {
    return [paused = false](const std::filesystem::path&) mutable {
        if (paused) return;
        paused = true;
        stop();
    };
}

}  // namespace

int main(int argc, char** argv) {
    using ravelo::FileLock;
    if (argc != 3 && argc != 4) return 2;
    ravelo::LockWait wait;
    if (argc == 4) {
        std::string words = argv[3];
        for (std::size_t end; !words.empty();
             words.erase(0, end == std::string::npos ? end : end + 1)) {
            end = words.find(',');
            const std::string at = words.substr(0, end);
            if (at == "two-names")
                ravelo::setLockFileOfTwoNamesHook(pauseOnce());
            else if (at == "two-names-seen")
                ravelo::setLockFileOfTwoNamesSeenHook(pauseOnce());
            else if (at == "own-name")
                ravelo::setLockFileMadeUnderItsOwnNameHook(pauseOnce());
            else if (at == "linked")
                ravelo::setLockFileLinkedHook(pauseOnce());
            else if (at == "scan-opened")
                ravelo::setNameOfItsOwnOpenedHook(pauseOnce());
            else if (at == "folder-read")
                ravelo::setLockFileFolderReadHook(pauseOnce());
            else if (at == "no-wait")
                wait.limit = std::chrono::milliseconds(0);
            else if (at == "waiting")
                wait.pause = [](std::chrono::milliseconds time) {
                    static bool paused = false;
                    if (!paused) {
                        paused = true;
                        return stop();
                    }
                    const struct timespec rest {
                        0, static_cast<long>(std::chrono::nanoseconds(time).count())
                    };
                    ::nanosleep(&rest, nullptr);
                };
            else
                return 2;
        }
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
