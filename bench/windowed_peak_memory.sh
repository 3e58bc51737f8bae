#!/usr/bin/env bash
# The game's own peak resident memory (VmHWM) over a windowed run of FRAMES frames from the
# start: read from /proc while it runs, so the display server and the shells round it are not
# counted. Peak resident only grows, so its last reading before the game exits is the peak but
# for what the last tenth of a second adds. Prints a "row:" line for scripts/bench.
#   bench/windowed_peak_memory.sh GAME [FRAMES]   (run it under xvfb-run)
set -euo pipefail
game=$1
frames=${2:-300}
work=$(mktemp -d)
"$game" --frames "$frames" --data-dir "$work" >"$work/out" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
peak_kb=0
while kill -0 "$pid" 2>/dev/null; do
  kb=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$kb" ] && peak_kb=$kb
  sleep 0.1
done
echo "row: windowed peak resident memory ($frames frames) | $((peak_kb / 1024)) MB | at most 150 MB"
