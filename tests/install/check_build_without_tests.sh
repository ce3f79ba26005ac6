#!/usr/bin/env bash
# Configures the sources as the install route does, tests off, in a fresh tree: GoogleTest must
# not be needed (it is disabled here), no test program may be a target and no test registered, and
# the install folders chosen at configure time (here a data folder other than share) reach both the
# install rules and the core, which finds the installed default data from the program's folder.
# Arguments: the source folder, the CMake generator, the C and C++ compilers.
set -euo pipefail
src=$1 generator=$2 cc=$3 cxx=$4
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
fail() { echo "build without tests: $*" >&2; exit 1; }

out=$(cmake -S "$src" -B "$tree" -G "$generator" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DRAVELO_BUILD_BENCH=OFF \
  -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_INSTALL_DATADIR=lib/data 2>&1) || fail "configure: $out"

# The targets, one a line: "RaveloLT: phony" under Ninja, "... RaveloLT" under Makefiles.
targets=$(cmake --build "$tree" --target help)
grep -qE '^(\.\.\. )?RaveloLT\b' <<<"$targets" || fail "the program is not a target"
if tests=$(grep -E '^(\.\.\. )?(test_core_|gui_test_)' <<<"$targets"); then
  fail "test programs are targets: $tests"
fi
grep -q 'Total Tests: 0' <<<"$(ctest --test-dir "$tree" -N)" || fail "tests are registered"

grep -q '"${CMAKE_INSTALL_PREFIX}/lib/data/ravelo-lt"' "$tree/cmake_install.cmake" \
  || fail "Kov_Data is not installed in lib/data/ravelo-lt"
grep -qE 'RAVELO_INSTALLED_DATA_DIR=[^ ]*\.\./lib/data/ravelo-lt' "$tree/compile_commands.json" \
  || fail "the core is not told of ../lib/data/ravelo-lt"
