// A program that takes a lock file's lock as the program does, for the tests of the lock files that
// run it on a file system of another kind (nfs_like.c): `lock_member FILE shared|sole` tries the
// lock of FILE, writes a line with what came of it ("held", "held with others", "held unseen",
// "in use" or "unavailable", the reason after it in brackets when it is unavailable), then
// holds it until its input ends, and lets it go.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/files/file_lock.h"

int main(int argc, char** argv) {
    using ravelo::FileLock;
    if (argc != 3) return 2;
    std::string said;
    {
        FileLock lock(argv[1], std::strcmp(argv[2], "sole") == 0 ? FileLock::Kind::Sole
                                                                 : FileLock::Kind::Shared);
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
        if (::write(1, said.data(), said.size()) != static_cast<ssize_t>(said.size())) return 1;
        char c = 0;
        while (::read(0, &c, 1) > 0) {
        }
    }
    return 0;
}
