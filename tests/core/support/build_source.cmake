# Writes OUTPUT, a C++ source that records in a test program the commit the source tree SOURCE_DIR
# stands on and what git status says of the tree (build_source.h): run at every build of the
# programs that take regression guards anew, before they are compiled. The file is rewritten only
# when that record changes, so that a build without changes compiles and links nothing again.
#   cmake -DSOURCE_DIR=<tree> -DOUTPUT=<file.cpp> -P build_source.cmake
set(git_args --no-optional-locks -C "${SOURCE_DIR}")
execute_process(COMMAND git ${git_args} rev-parse HEAD
                OUTPUT_VARIABLE commit RESULT_VARIABLE head_failed
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
execute_process(COMMAND git ${git_args} status --porcelain=v1 -z --untracked-files=all
                OUTPUT_FILE "${OUTPUT}.status" RESULT_VARIABLE status_failed ERROR_QUIET)
set(known true)
if(head_failed OR status_failed OR NOT commit MATCHES "^[0-9a-f]+$")
  set(known false)
  set(commit "")
endif()
# The status as bytes: paths may hold anything, 0 bytes separate the entries.
file(READ "${OUTPUT}.status" hex HEX)
file(REMOVE "${OUTPUT}.status")
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")

set(text "// Made at build time by tests/core/support/build_source.cmake: what this test program was
// built from (tests/core/support/build_source.h).
#include \"tests/core/support/build_source.h\"

namespace {

const unsigned char kStatus[] = {
    ${bytes}0};

const bool kRecorded = [] {
    ravelo::golden::builtFrom() = {${known}, \"${commit}\",
                                   std::string(reinterpret_cast<const char*>(kStatus), ${size})};
    return true;
}();

}  // namespace
")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
