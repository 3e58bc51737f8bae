#!/usr/bin/env bash
# How many of 10 seeded rides of each level the autoplay driver finishes with a person's limits
# (ramprider --autoplay --person): a measure of whether a level can be mastered by hand, which
# the driver's own perfect timing cannot give. Prints one "row: name | figure | target" line per
# level and one for them all.
#   bench/person_rides.sh GAME [RIDES] [LEVELS...]
set -euo pipefail
game=$1
rides=${2:-10}
shift $(($# > 1 ? 2 : 1))
levels=("$@")
[ ${#levels[@]} -eq 0 ] && mapfile -t levels < <(seq 0 15)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ride() { # ride LEVEL SEED: prints "LEVEL SEED EXIT-CODE OUTCOME"
  local dir="$work/$1-$2"
  mkdir -p "$dir"
  local code=0
  "$game" --headless --autoplay --person --level "$1" --seed "$2" --data-dir "$dir" \
    >"$dir/out" 2>&1 || code=$?
  echo "$1 $2 $code $(grep "^level " "$dir/out" | tail -n 1)"
}
export -f ride
export game work
jobs=$(($(nproc) > 2 ? $(nproc) / 2 : 1))
for level in "${levels[@]}"; do
  for seed in $(seq 1 "$rides"); do echo "$level $seed"; done
done | xargs -P "$jobs" -n 2 bash -c 'ride "$0" "$1"' >"$work/all"

total=0
for level in "${levels[@]}"; do
  done_here=$(awk -v l="$level" '$1 == l && $3 == 0' "$work/all" | wc -l)
  total=$((total + done_here))
  failed=$(awk -v l="$level" '$1 == l && $3 != 0 { $1 = $2 = $3 = ""; print }' "$work/all" |
    sed 's/^ *//' | head -n 1)
  echo "row: person-limited driver, level $level: rides finished | $done_here of $rides${failed:+ (a failed one: $failed)} | >= 8 of 10"
done
echo "row: person-limited driver, all levels: rides finished | $total of $((rides * ${#levels[@]})) | "
