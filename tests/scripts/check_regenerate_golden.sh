#!/usr/bin/env bash
# scripts/regenerate-golden refuses a tree with changes (a file changed, staged or new) and touches
# nothing then; on a clean tree it names the commit it stands on, as git rev-parse HEAD gives it.
# Run on a scratch repository holding a copy of the script. Skipped (77) without git.
#   check_regenerate_golden.sh <path of scripts/regenerate-golden>
set -uo pipefail
script=$1
command -v git >/dev/null || exit 77
repo=$(mktemp -d)
trap 'rm -rf "$repo"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

git -C "$repo" init -q
git -C "$repo" config user.email test@example.invalid
git -C "$repo" config user.name test
mkdir -p "$repo/scripts" "$repo/tests/fixtures/golden"
cp "$script" "$repo/scripts/regenerate-golden"
echo "## Regression guard" >"$repo/tests/fixtures/golden/kept.tsv"
git -C "$repo" add -A
git -C "$repo" commit -q -m "scratch"
head=$(git -C "$repo" rev-parse HEAD)

refused() {  # what the tree holds, as a message
  local out status
  out=$(bash "$repo/scripts/regenerate-golden" "$repo/no-build" 2>&1)
  status=$?
  [ $status -ne 0 ] || fail "$1: accepted"
  grep -q "refused, the tree has changes" <<<"$out" || fail "$1: $out"
  grep -q "$2" <<<"$out" || fail "$1: the change is not named: $out"
  [ "$(cat "$repo/tests/fixtures/golden/kept.tsv")" = "## Regression guard" ] || fail "$1: written"
  [ ! -e "$repo/no-build" ] || fail "$1: built"
}

echo "new" >"$repo/untracked.txt"
refused "a new file" "untracked.txt"
rm "$repo/untracked.txt"

echo "changed" >>"$repo/scripts/regenerate-golden"
refused "a changed file" "scripts/regenerate-golden"
git -C "$repo" checkout -q -- scripts/regenerate-golden

echo "## staged" >>"$repo/tests/fixtures/golden/kept.tsv"
git -C "$repo" add tests/fixtures/golden/kept.tsv
out=$(bash "$repo/scripts/regenerate-golden" "$repo/no-build" 2>&1)
[ $? -ne 0 ] && grep -q "kept.tsv" <<<"$out" || fail "a staged change: $out"
git -C "$repo" reset -q --hard

# Clean: the script goes on past its check and names HEAD (the scratch tree has nothing to build).
out=$(bash "$repo/scripts/regenerate-golden" "$repo/no-build" 2>&1)
grep -q "refused" <<<"$out" && fail "a clean tree refused: $out"
grep -q "at commit $head" <<<"$out" || fail "HEAD not named: $out"
echo "ok"
