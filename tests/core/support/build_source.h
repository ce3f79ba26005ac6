#pragma once
// What a test program was built from: the commit its source tree stood on and what git status said
// of that tree then. The programs that take regression guards anew (scripts/regenerate-golden)
// record it at build time (build_source.cmake writes a source that sets it before main); in any
// other program it is not known.
#include <string>

namespace ravelo::golden {

struct BuildSource {
    bool known = false;
    std::string commit;  // 40 hex digits; empty outside a git tree
    std::string status;  // `git status --porcelain=v1 -z --untracked-files=all`
};

inline BuildSource& builtFrom() {
    static BuildSource source;
    return source;
}

}  // namespace ravelo::golden
