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
# A shared level that is cut short, or from a link without one, adds nothing to MY LEVELS.
expect import-damaged 2 "--import-level: This level code is damaged (checksum mismatch)." \
  --headless --data-dir "$data" --import-level "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
expect import-link-without-level 2 'This link holds no level (it has no "#level=" part).' \
  --headless --data-dir "$data" --import-level "https://example.org/play/#x=1"
expect import-empty 105 "--import-level: the level code is empty" \
  --headless --data-dir "$data" --import-level ""
[ ! -e "$data/levels" ] || fail "a refused import left $data/levels behind"

# A reader that goes away (the pipe closes at once, or after one line) costs no progress: the
# level is ridden to its end and both the best time and its ghost are kept.
for case_name in pipe-closed pipe-closed-after-a-line; do
  dir=$work/$case_name
  case $case_name in
    pipe-closed) timeout 120 "$game" --headless --autoplay --level 0 --data-dir "$dir" 2>/dev/null | true ;;
    *) timeout 120 "$game" --headless --autoplay --level 0 --data-dir "$dir" 2>&1 | head -1 >/dev/null ;;
  esac
  rc=${PIPESTATUS[0]}
  [ "$rc" -eq 0 ] || fail "exit code $rc, not 0"
  grep -q '"BestTime_0"' "$dir/preferences.json" || fail "the best time was not saved"
  [ -f "$dir/ghost_0.ride" ] || fail "the ghost was not saved"
done

# le32 N: N as four little-endian bytes, in printf's escapes.
le32() {
  printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) \
    $((($1 >> 24) & 255))
}
# ride_of SOURCE LEVEL SAMPLES OUT: a well-formed ride file with the first SAMPLES samples of
# SOURCE (a ride the game wrote), said to be of LEVEL, with its checksum made anew.
ride_of() {
  local source=$1 level=$2 samples=$3 out=$4 hash=2166136261 byte
  {
    head -c 8 "$source"
    printf "$(le32 "$level")"
    tail -c +13 "$source" | head -c 16
    printf "$(le32 "$samples")"
    tail -c +33 "$source" | head -c $((samples * 54))
  } >"$out.body"
  for byte in $(od -An -v -tu1 "$out.body"); do
    hash=$((((hash ^ byte) * 16777619) & 0xffffffff))
  done
  { cat "$out.body" && printf "$(le32 "$hash")"; } >"$out" && rm "$out.body"
}

# Rides the game would read but has nothing to show of are refused like any other bad file.
ride=$work/pipe-closed/replay_0.ride
ride_of "$ride" 0 3 "$work/level-0.ride"
expect replay-well-formed-fixture 0 "replay ended at" --headless --replay "$work/level-0.ride" --data-dir "$data"
ride_of "$ride" 16 3 "$work/level-16.ride"
expect replay-free-coins-level 2 "level-16.ride: a ride of level 16" \
  --headless --replay "$work/level-16.ride" --data-dir "$data"
ride_of "$ride" 999 3 "$work/level-999.ride"
expect replay-no-such-level 2 "level-999.ride: a ride of level 999" \
  --headless --replay "$work/level-999.ride" --data-dir "$data"
ride_of "$ride" 0 0 "$work/no-samples.ride"
expect replay-no-samples 2 "no-samples.ride: a ride without a single sample" \
  --headless --replay "$work/no-samples.ride" --data-dir "$data"
expect replay-empty-name 105 "--replay: the file name is empty" --headless --frames 1 --replay "" \
  --data-dir "$data"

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

# stopped CASE SIGNAL CODE ARGS...: starts the game, signals it once it is ready (it has saved,
# or `ready` holds), and wants it gone within 20 s with CODE, saying so.
ready() { grep -qs '"Coins"' "$dir/preferences.json"; }
stopped() {
  case_name=$1
  local signal=$2 code=$3
  shift 3
  "$game" "$@" >"$work/out" 2>&1 &
  local pid=$! waited=0
  until ready || [ "$waited" -ge 600 ]; do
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
# A closed terminal stops the game as SIGTERM does.
dir=$work/hup && mkdir -p "$dir"
stopped script-sighup HUP 129 --headless --data-dir "$dir" --script "$work/long-run.script"
grep -q '"Coins": 600' "$dir/preferences.json" || fail "the progress was not saved"
# Stopped while a script's autoplay rides (in the free-coins arena, which has no end, so the
# ride lasts as long as the test needs; the driver's trace shows it under way): a stop, not a
# level that ran out of time.
dir=$work/script-autoplay && mkdir -p "$dir"
printf '%s\n' 'set-pref ConsentAccepted 1' 'set-pref LevelSelected 16' 'load-scene GamePlay' \
  'autoplay 900' >"$work/autoplay.script"
ready() { grep -qs '^t=' "$work/out"; }
RAMPRIDER_DRIVER_TRACE=1 stopped script-autoplay-sigterm TERM 143 --headless --data-dir "$dir" \
  --script "$work/autoplay.script"
grep -q "did not end" "$work/out" && fail "the stop was reported as the level running out of time"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all command-line and script cases passed"
