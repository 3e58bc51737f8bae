#!/usr/bin/env bash
# The real game against bad command lines and scripts, and stopped by signals: every row ends
# promptly with its own clear message and exit code, and a stopped run keeps its progress.
#   command_line_faults.sh RAMPRIDER WORK_DIR
set -uo pipefail
game=$(realpath "$1") work=$2
rm -rf "$work"
mkdir -p "$work"
failures=0

fail() {
  echo "FAIL [$case_name]: $*"
  failures=$((failures + 1))
}

# expect CASE EXIT_CODE TEXT ARGS...: runs the game (at most 60 s) and checks both.
expect() {
  case_name=$1
  local code=$2 text=$3
  shift 3
  timeout 60 "$game" "$@" >"$work/out" 2>&1
  local rc=$?
  [ "$rc" -eq "$code" ] || fail "exit code $rc, not $code: $(head -c 600 "$work/out")"
  grep -qF -- "$text" "$work/out" || fail "no '$text' in: $(head -c 600 "$work/out")"
}

data=$work/data
mkfifo "$work/fifo.script"
head -c $((2 << 20)) /dev/zero | tr '\0' '#' >"$work/huge.script"
{ printf 'frames 1\nprint "'; head -c 5000 /dev/zero | tr '\0' x; printf '"\n'; } >"$work/long.script"
printf 'set-pref Coins 1e5\nframes 30\nprint pref Coins\n' >"$work/coins.script"
printf 'set-pref PosX 1.5e99\n' >"$work/posx.script"

expect script-device 2 "script /dev/zero is a device, not a regular file" \
  --headless --data-dir "$data" --script /dev/zero
expect script-fifo 2 "fifo.script is a FIFO, not a regular file" \
  --headless --data-dir "$data" --script "$work/fifo.script"
expect script-folder 105 "--script" --headless --data-dir "$data" --script "$work"
expect script-huge 2 "huge.script is larger than 1048576 bytes" \
  --headless --data-dir "$data" --script "$work/huge.script"
expect script-long-line 1 "long.script:2: the line is longer than 4096 characters" \
  --headless --data-dir "$data" --script "$work/long.script"
expect data-dir-empty 105 "--data-dir: the folder name is empty" --headless --frames 1 --data-dir ""
expect frames-negative 105 "--frames: expected a whole number of frames from 0 to" \
  --headless --frames -1 --data-dir "$data"
expect set-pref-float-range 1 "posx.script:1: set-pref PosX: '1.5e99' is beyond the range" \
  --headless --data-dir "$data" --script "$work/posx.script"
expect set-pref-int-written-as-float 0 "pref Coins: 100000" --headless --data-dir "$data" --script "$work/coins.script"
# An int is written without a decimal point; a float would read as no coins at all.
grep -qE '"Coins": 100000,?$' "$data/preferences.json" || fail "Coins was not saved as the int 100000"

# A FIFO named like a level file in the content folder: that level is unavailable, said in one
# line, and the game plays on at once instead of waiting for a writer.
content=$work/content && mkdir -p "$content/levels"
for part in "$(dirname "$0")"/../../content/*; do
  [ "$(basename "$part")" = levels ] || ln -s "$(realpath "$part")" "$content/"
done
cp "$(dirname "$0")"/../../content/levels/*.json "$content/levels/"
rm "$content/levels/level_3.json" && mkfifo "$content/levels/level_3.json"
printf 'set-pref LevelSelected 3\nload-scene GamePlay\nframes 5\n' >"$work/level3.script"
RAMPRIDER_CONTENT=$content expect level-file-fifo 0 \
  "Level 3 is unavailable: level_3.json is a FIFO, not a regular file" \
  --headless --data-dir "$data" --script "$work/level3.script"

# stopped CASE SIGNAL CODE ARGS...: starts the game, signals it once it has saved, and wants
# it gone within 20 s with CODE, saying so.
stopped() {
  case_name=$1
  local signal=$2 code=$3
  shift 3
  "$game" "$@" >"$work/out" 2>&1 &
  local pid=$! waited=0
  until grep -qs '"Coins"' "$dir/preferences.json" || [ "$waited" -ge 600 ]; do
    sleep 0.05
    waited=$((waited + 1))
  done
  kill "-$signal" "$pid"
  timeout 20 tail --pid="$pid" -f /dev/null || { fail "still running 20 s after SIG$signal"; kill -9 "$pid"; }
  wait "$pid"
  local rc=$?
  [ "$rc" -eq "$code" ] || fail "exit code $rc, not $code: $(tail -c 600 "$work/out")"
  grep -q "stopped by SIG$signal" "$work/out" || fail "it did not say it was stopped"
}

dir=$work/term && mkdir -p "$dir"
printf 'set-pref Coins 600\nseconds 100000\n' >"$work/long-run.script"
stopped script-sigterm TERM 143 --headless --data-dir "$dir" --script "$work/long-run.script"
grep -q '"Coins": 600' "$dir/preferences.json" || fail "the progress was not saved"
dir=$work/int && mkdir -p "$dir"
# The autoplay driver's run unlocks levels first, which is saved at once.
stopped autoplay-sigint INT 130 --headless --autoplay --level 3 --data-dir "$dir"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all command-line and script cases passed"
