#pragma once
// The program's version and the number derived from it that leads every project file.
#include <string>

namespace ravelo {

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int release = 0;
};

// The version this program was built as.
ProgramVersion programVersion();

// VerNo: the decimal text of major followed by that of minor, read as an integer, times 100, plus
// the release (1.1.15 -> 1115, 1.10.2 -> 11002). 0 when the version is unknown (all parts 0).
int verNoOf(const ProgramVersion& v);

// "%d.%d.%d" of major, minor, release.
std::string versionLabel(const ProgramVersion& v);

}  // namespace ravelo
