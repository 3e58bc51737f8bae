#!/usr/bin/env bash
# The real game against damaged, odd or unwritable preferences: it starts every time, says once
# what happened, keeps a bad file aside, and keeps every value it had saved before.
#   preferences_faults.sh RAMPRIDER WORK_DIR
set -uo pipefail
game=$(realpath "$1") work=$2
rm -rf "$work"
mkdir -p "$work"
failures=0

fail() {
  echo "FAIL [$case_name]: $*"
  failures=$((failures + 1))
}

# run_game DIR SCRIPT_TEXT: plays the script headless in DIR; output in $work/out.
run_game() {
  printf '%s\n' "$2" >"$work/case.script"
  "$game" --headless --data-dir "$1" --script "$work/case.script" >"$work/out" 2>&1
}

# A save history as the game makes it: Coins 1234 written, then a later run saves again, so
# the file and the version before it both hold it (a damaged file falls back to that version,
# so only what the damaged write itself changed can be missing).
saved_history() {
  local dir=$1
  rm -rf "$dir" && mkdir -p "$dir"
  run_game "$dir" $'set-pref Coins 1234\nframes 5' || fail "first run: $(cat "$work/out")"
  run_game "$dir" $'set-pref Music 0\nframes 5' || fail "second run: $(cat "$work/out")"
}

expect_started() {
  [ "$1" -eq 0 ] || fail "the game did not start (exit $1): $(cat "$work/out")"
}

expect_said_once() {
  local n
  n=$(grep -c -- "$1" "$work/out")
  [ "$n" -eq 1 ] || fail "expected one line with '$1', found $n: $(cat "$work/out")"
}

# --- damaged files: kept aside, the previous save restored ---------------------------------
for case_name in truncated not-json huge; do
  dir=$work/$case_name
  saved_history "$dir"
  case $case_name in
    truncated) head -c 20 "$dir/preferences.json" >"$dir/cut" && mv "$dir/cut" "$dir/preferences.json" ;;
    not-json) printf 'this is not json' >"$dir/preferences.json" ;;
    huge) head -c $((8 << 20)) /dev/zero | tr '\0' ' ' >"$dir/preferences.json" ;;
  esac
  run_game "$dir" $'expect pref Coins 1234\nframes 5'
  expect_started $?
  expect_said_once "kept aside as preferences.json.corrupt"
  [ -f "$dir/preferences.json.corrupt" ] || fail "the bad file was not kept aside"
  grep -q '"Coins": 1234' "$dir/preferences.json" || fail "the restored save was not written back"
done

# --- a bad file with no earlier save: defaults, said once ----------------------------------
case_name=no-history
dir=$work/$case_name && mkdir -p "$dir"
printf '{"int": {"Coins": ' >"$dir/preferences.json"
run_game "$dir" $'expect pref Coins (unset)\nframes 5'
expect_started $?
expect_said_once "starting from defaults"

# --- wrong types and unknown keys: the good entries kept, nothing aside --------------------
case_name=wrong-types
dir=$work/$case_name && mkdir -p "$dir"
printf '{"int": {"Coins": "lots", "Music": 0, "FromANewerVersion": 3}, "float": {"Volume": [1]},
 "section": {"x": 1}}' >"$dir/preferences.json"
run_game "$dir" $'expect pref Music 0\nexpect pref Coins (unset)\nframes 5'
expect_started $?
expect_said_once "skipped entries of the wrong type: Coins"
[ ! -e "$dir/preferences.json.corrupt" ] || fail "a readable file was kept aside"
grep -q '"FromANewerVersion": 3' "$dir/preferences.json" || fail "an unknown key was dropped"

# --- the disk refuses every write: the game plays on, the old file is untouched ------------
case_name=write-failure
dir=$work/$case_name
saved_history "$dir"
mkdir "$dir/preferences.json.tmp" # where each save must go first; a folder makes it fail
run_game "$dir" $'set-pref Coins 5\nframes 60\nexpect pref Coins 5'
expect_started $?
expect_said_once "could not be saved"
grep -q '"Coins": 1234' "$dir/preferences.json" || fail "the saved file changed"

# --- a read-only data folder: what was saved is read, the player is told once --------------
case_name=read-only
dir=$work/$case_name
saved_history "$dir"
chmod -R a-w "$dir"
chmod a+rx "$work"
readonly_run=("$game")
if [ "$(id -u)" -eq 0 ]; then
  # Permissions do not stop root; play as an unprivileged user instead.
  readonly_run=(setpriv --reuid=65534 --regid=65534 --clear-groups "$game")
fi
printf 'set-pref Coins 9\nframes 60\nexpect pref Coins 9\n' >"$work/case.script"
chmod a+r "$work/case.script"
(cd / && "${readonly_run[@]}" --headless --data-dir "$dir" --script "$work/case.script") >"$work/out" 2>&1
expect_started $?
expect_said_once "is not writable"
printf 'expect pref Coins 1234\n' >"$work/case.script"
(cd / && "${readonly_run[@]}" --headless --data-dir "$dir" --script "$work/case.script") >"$work/out" 2>&1
[ $? -eq 0 ] || fail "the saved value was not read: $(cat "$work/out")"
chmod -R u+w "$dir"

# --- killed while playing: what was written behind is on disk, whole -----------------------
case_name=sigkill
dir=$work/$case_name && mkdir -p "$dir"
printf 'set-pref Coins 4321\nseconds 100000\n' >"$work/case.script"
"$game" --headless --data-dir "$dir" --script "$work/case.script" >"$work/out" 2>&1 &
pid=$!
for _ in $(seq 200); do
  grep -qs '"Coins": 4321' "$dir/preferences.json" && break
  sleep 0.05
done
kill -9 "$pid"
wait "$pid" 2>/dev/null
grep -q '"Coins": 4321' "$dir/preferences.json" || fail "the change was not written behind"
run_game "$dir" $'expect pref Coins 4321'
[ $? -eq 0 ] || fail "the file left by the killed game does not load: $(cat "$work/out")"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all preferences fault cases passed"
