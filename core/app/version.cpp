/*
 * Supplies the version this build was made as, taken from three compile-time macros or all zeros
 * when any is missing, and turns a version into its VerNo integer and its dotted label.
 */
#include "core/app/version.h"

#include <cstdio>
#include <string>

namespace ravelo {

ProgramVersion programVersion() {
#if defined(RAVELO_VERSION_MAJOR) && defined(RAVELO_VERSION_MINOR) && defined(RAVELO_VERSION_PATCH)
    return {RAVELO_VERSION_MAJOR, RAVELO_VERSION_MINOR, RAVELO_VERSION_PATCH};
#else
    return {};
#endif
}

int verNoOf(const ProgramVersion& v) {
    if (v.major == 0 && v.minor == 0 && v.release == 0) return 0;
    // The decimal digits of major and minor are joined and read back: 1.10.2 gives "110", so the
    // result is 110 x 100 + 2 = 11002.
    const std::string head = std::to_string(v.major) + std::to_string(v.minor);
    long long n = 0;
    for (char c : head) {
        n = n * 10 + (c - '0');
        if (n > 20000000) return 0;  // no sane version gets here
    }
    return static_cast<int>(n * 100 + v.release);
}

std::string versionLabel(const ProgramVersion& v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d.%d.%d", v.major, v.minor, v.release);
    return buf;
}

}  // namespace ravelo
