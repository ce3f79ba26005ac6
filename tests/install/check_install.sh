#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the freedesktop layout: the program, its
# .desktop file (valid), its icon and the default data; then that the installed layout starts with
# the user's data folders seeded (the data-folder test of the core, run against this prefix).
# Arguments: the build folder, the core tables test program.
set -euo pipefail
build=$1
tables_test=$2
prefix=$(mktemp -d)
trap 'chmod -R u+w "$prefix"; rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install layout: $*" >&2; exit 1; }
for f in bin/ravelo-lt share/applications/ravelo-lt.desktop \
         share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/ravelo-lt.png \
         share/ravelo-lt/Kov_Data/{ZairyoML,ZairyoEL,Ga_Kikai,Ga_Denki}.cds; do
  [ -f "$prefix/$f" ] || fail "missing $f"
done
[ -x "$prefix/bin/ravelo-lt" ] || fail "bin/ravelo-lt is not executable"
# Only the data: no build stamp, no working folder.
[ "$(ls -A "$prefix/share/ravelo-lt")" = "Kov_Data" ] || fail "share/ravelo-lt holds more than Kov_Data"
[ ! -e "$prefix/share/ravelo-lt/Kov_Data/.stamp" ] || fail "the build stamp is installed"

desktop=$prefix/share/applications/ravelo-lt.desktop
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
grep -qx 'Exec=ravelo-lt' "$desktop" || fail "Exec is not the installed program"
grep -qx 'Icon=ravelo-lt' "$desktop" || fail "Icon is not the installed icon"

out=$(RAVELO_INSTALLED_PREFIX=$prefix "$tables_test" \
  --gtest_filter='DataFolder.AnInstalledProgramStartsWithSeededDataFolders' 2>&1) || fail "$out"
grep -q 'PASSED.*1 test' <<<"$out" || fail "the installed data-folder test did not run: $out"
