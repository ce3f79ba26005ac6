#!/usr/bin/env bash
# build_source.cmake records in the source it writes the commit the tree stands on and what git
# status says of the tree, byte for byte; it rewrites the file only when that changes, so that a
# build without changes compiles nothing again. Run on a scratch repository. Skipped (77) without
# git.
#   check_build_source.sh <cmake> <path of build_source.cmake>
set -uo pipefail
cmake=$1 script=$2
command -v git >/dev/null || exit 77
repo=$(mktemp -d)
trap 'rm -rf "$repo"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
out="$repo/build/build_source.cpp"
mkdir -p "$repo/build"
record() { "$cmake" -DSOURCE_DIR="$repo/tree" -DOUTPUT="$out" -P "$script" || fail "the script failed"; }
# The bytes of the recorded status, as the hex digits of the file's array.
recorded_status() { sed -n '/kStatus\[\] = {/,/};/p' "$out" | tr -d ' \n' | sed 's/.*{//; s/0};//; s/0x//g; s/,//g'; }
hex() { printf '%s' "$1" | od -An -tx1 -v | tr -d ' \n'; }

mkdir -p "$repo/tree"
git -C "$repo/tree" init -q
git -C "$repo/tree" config user.email test@example.invalid
git -C "$repo/tree" config user.name test
echo "int rule() { return 1; }" >"$repo/tree/rule.cpp"
git -C "$repo/tree" add -A
git -C "$repo/tree" commit -q -m scratch
head=$(git -C "$repo/tree" rev-parse HEAD)

record
grep -q "{true, \"$head\"," "$out" || fail "the commit is not recorded: $(cat "$out")"
[ -z "$(recorded_status)" ] || fail "a clean tree recorded changes: $(recorded_status)"
grep -q ", 0)}" "$out" || fail "a clean tree's status is not empty: $(cat "$out")"

# Unchanged: the file is not written again.
touch -d '2001-01-01' "$out"
record
[ "$(stat -c %Y "$out")" = "$(date -d '2001-01-01' +%s)" ] || fail "rewritten without a change"

# A changed file and a new one, each entry ended by a 0 byte.
echo "int rule() { return 2; }" >"$repo/tree/rule.cpp"
echo "new" >"$repo/tree/new file.txt"
record
expected=$(hex " M rule.cpp")00$(hex "?? new file.txt")00
[ "$(recorded_status)" = "$expected" ] || fail "the changes are not recorded: $(recorded_status)"
size=$((${#expected} / 2))
grep -q ", $size)}" "$out" || fail "the status's size is not $size: $(cat "$out")"

# Outside a git tree nothing is known.
rm -rf "$repo/tree/.git"
record
grep -q "{false, \"\"," "$out" || fail "outside a git tree: $(cat "$out")"
echo "ok"
