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
grep -q '"section"' "$dir/preferences.json" || fail "an unknown section was dropped"

# --- hand-edited numbers beyond 32 bits are skipped and named, never wrapped ---------------
case_name=huge-int
dir=$work/$case_name && mkdir -p "$dir"
printf '{"int": {"Coins": 18446744073709551615, "Music": 0}}' >"$dir/preferences.json"
run_game "$dir" $'expect pref Coins (unset)\nexpect pref Music 0\nframes 5'
expect_started $?
expect_said_once "skipped values out of range: Coins"

# --- killed between keeping a damaged file aside and writing it back: the backup is used ---
case_name=missing-with-backup
dir=$work/$case_name
saved_history "$dir"
mv "$dir/preferences.json" "$dir/preferences.json.corrupt"
run_game "$dir" $'expect pref Coins 1234\nset-pref Sound 0\nframes 5'
expect_started $?
expect_said_once "restored the previous save from preferences.json.bak"
grep -q '"Coins": 1234' "$dir/preferences.json.bak" || fail "the backup was lost"
grep -q '"Coins": 1234' "$dir/preferences.json" || fail "the restored save was not written back"

# --- odd files in the save's places: named once, left alone, played without saving --------
for case_name in fifo-save folder-save fifo-backup link-temp fifo-temp; do
  dir=$work/$case_name
  saved_history "$dir"
  printf 'the player'"'"'s own file\n' >"$work/outside.txt"
  case $case_name in
    fifo-save) rm "$dir/preferences.json" && mkfifo "$dir/preferences.json" ;;
    folder-save) rm "$dir/preferences.json" && mkdir "$dir/preferences.json" ;;
    fifo-backup) rm "$dir/preferences.json.bak" && mkfifo "$dir/preferences.json.bak" ;;
    link-temp) ln -s "$work/outside.txt" "$dir/preferences.json.tmp" ;;
    fifo-temp) mkfifo "$dir/preferences.json.tmp" ;;
  esac
  printf 'set-pref Coins 77\nframes 60\n' >"$work/case.script"
  timeout 60 "$game" --headless --data-dir "$dir" --script "$work/case.script" >"$work/out" 2>&1
  expect_started $?
  case $case_name in
    *-temp)
      grep -q '"Coins": 77' "$dir/preferences.json" || fail "the save was not written"
      [ -L "$dir/preferences.json" ] && fail "the save was replaced by a link"
      [ -e "$dir/preferences.json.tmp" ] || fail "the planted file was removed" ;;
    *)
      expect_said_once "progress will not be saved"
      grep -rqs '"Coins": 77' "$dir" && fail "a save was written"
      [ -f "$dir/preferences.json.bak" ] || [ -p "$dir/preferences.json.bak" ] ||
        fail "the backup is gone" ;;
  esac
  grep -q "the player's own file" "$work/outside.txt" || fail "a file outside was written"
done

# --- the disk refuses every write: the game plays on, the old file is untouched ------------
# A file size limit of 0 makes every write fail, for root too; output goes through a pipe,
# which the limit does not touch.
case_name=write-failure
dir=$work/$case_name
saved_history "$dir"
printf 'set-pref Coins 5\nframes 60\nexpect pref Coins 5\n' >"$work/case.script"
(trap '' XFSZ && ulimit -f 0 && exec "$game" --headless --data-dir "$dir" --script "$work/case.script") 2>&1 | cat >"$work/out"
expect_started "${PIPESTATUS[0]}"
expect_said_once "could not be saved"
grep -q '"Coins": 1234' "$dir/preferences.json" || fail "the saved file changed"

# --- a save that cannot be read: said, left where it is, never overwritten -----------------
case_name=unreadable
dir=$work/$case_name
saved_history "$dir"
chmod 000 "$dir/preferences.json"
chmod a+rwx "$dir" && chmod a+r "$dir/preferences.json.bak"
unprivileged=("$game")
# Permissions do not stop root; play as an unprivileged user instead.
[ "$(id -u)" -eq 0 ] && unprivileged=(setpriv --reuid=65534 --regid=65534 --clear-groups "$game")
printf 'set-pref Coins 9\nframes 60\n' >"$work/case.script"
chmod a+rx "$work" && chmod a+r "$work/case.script"
(cd / && "${unprivileged[@]}" --headless --data-dir "$dir" --script "$work/case.script") >"$work/out" 2>&1
expect_started $?
expect_said_once "cannot be read"
chmod 600 "$dir/preferences.json"
grep -q '"Coins": 1234' "$dir/preferences.json" || fail "the unreadable save was overwritten"
[ ! -e "$dir/preferences.json.corrupt" ] || fail "the unreadable save was moved aside"

# --- two copies on one folder: the second plays without saving -----------------------------
case_name=second-copy
dir=$work/$case_name
saved_history "$dir"
printf 'set-pref Coins 600\nseconds 100000\n' >"$work/first.script"
"$game" --headless --data-dir "$dir" --script "$work/first.script" >"$work/first.out" 2>&1 &
first=$!
for _ in $(seq 200); do
  grep -qs '"Coins": 600' "$dir/preferences.json" && break
  sleep 0.05
done
run_game "$dir" $'expect pref Coins 600\nset-pref Coins 1\nset-pref Music 1\nframes 60'
expect_started $?
expect_said_once "held by another running copy"
grep -q '"Coins": 600' "$dir/preferences.json" || fail "the second copy overwrote the first"
kill -TERM "$first"
wait "$first"
grep -q '"Coins": 600' "$dir/preferences.json" || fail "the first copy's progress was lost"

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
