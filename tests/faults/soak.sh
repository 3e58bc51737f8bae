#!/usr/bin/env bash
# Soak: one game process rides LEVELS levels in a row with the autoplay driver (the shipped
# levels in turn, each loaded afresh), then quits. It must end without an error or a leak (under
# the sanitizer build those fail the run), and its resident memory after the last level must be
# within 10% of what it was after the first round of the levels given. The first round loads
# each level's course, sounds and ride files for the first time, so memory settles only after
# it; a leak shows as growth over the rounds that follow.
#   soak.sh RAMPRIDER DATA_DIR LEVELS LEVEL...
set -euo pipefail
game=$1 data=$2 count=$3
shift 3
levels=("$@")
rm -rf "$data"
mkdir -p "$data"
script=$data/soak.script
{
  echo "set-pref ConsentAccepted 1"
  for ((i = 0; i < count; ++i)); do
    echo "set-pref LevelSelected ${levels[i % ${#levels[@]}]}"
    echo "load-scene GamePlay"
    echo "autoplay 900"
    echo "print memory"
  done
} >"$script"
# Freed blocks wait in the sanitizer's quarantine before reuse; a small one keeps that wait
# from reading as growth while still catching a use after free on the next frames.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16:detect_leaks=1"
"$game" --headless --data-dir "$data" --script "$script" >"$data/out" 2>&1 || {
  tail -n 40 "$data/out"
  echo "soak: the game failed"
  exit 1
}
mapfile -t resident < <(grep -o '[0-9]* kB resident' "$data/out" | awk '{print $1}')
rides=$(grep -c '^autoplay: ' "$data/out" || true)
if [ "${#resident[@]}" -ne "$count" ] || [ "$rides" -ne "$count" ]; then
  echo "soak: expected $count rides, found $rides with ${#resident[@]} memory read-outs"
  exit 1
fi
round=${#levels[@]}
((round <= count)) || round=$count
first=${resident[round - 1]} last=${resident[count - 1]}
echo "soak: $count levels, resident after the first round of $round $first kB, after the last $last kB"
grep '^autoplay: ' "$data/out" | sort | uniq -c
if ((last * 10 > first * 11)); then
  echo "soak: resident memory grew by more than 10%"
  exit 1
fi
