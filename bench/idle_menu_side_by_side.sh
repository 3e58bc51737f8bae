#!/usr/bin/env bash
# The main menu left idle, beside X-Moto's menu (a 2D game, Debian package xmoto) at the same
# time: both are started on the same virtual display at 1280x720 and left alone while they
# settle, then each one's CPU time (all threads: Mesa's software renderer draws on the CPU) is
# read from /proc over the same stretch, with its peak resident memory. Measured together, a
# busy machine weighs on both alike. Prints "row:" lines for scripts/bench; the X-Moto rows
# say they were skipped when the package is not installed.
#   bench/idle_menu_side_by_side.sh GAME [SECONDS]   (run it under xvfb-run)
set -euo pipefail
game=$1
seconds=${2:-10}
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
ticks=$(getconf CLK_TCK)

# cpu_of PID: user + system ticks of the process and its threads so far.
cpu_of() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak_of() { awk '/VmHWM/ { print int($2 / 1024) }' "/proc/$1/status"; }

xmoto=$(command -v xmoto || echo /usr/games/xmoto)
have_xmoto=false
[ -x "$xmoto" ] && have_xmoto=true
if $have_xmoto; then
  mkdir -p "$work/home"
  HOME="$work/home" "$xmoto" --resolution 1280x720 --windowed --nosound >"$work/xmoto.out" 2>&1 &
  pids+=($!)
  # Its first start builds its level list, which takes a while on a software renderer.
  sleep 15
fi
# A player who has answered the consent question, in the menu.
mkdir -p "$work/data"
printf 'set-pref ConsentAccepted 1\nframes 2\n' >"$work/consent.script"
"$game" --headless --data-dir "$work/data" --script "$work/consent.script" >/dev/null 2>&1
"$game" --data-dir "$work/data" >"$work/game.out" 2>&1 &
pids+=($!)
sleep 8

for pid in "${pids[@]}"; do
  kill -0 "$pid" 2>/dev/null || { echo "row: idle menus | failed: a game ended while idle |"; exit 0; }
done
before=()
for pid in "${pids[@]}"; do before+=("$(cpu_of "$pid")"); done
sleep "$seconds"
percent=()
for i in "${!pids[@]}"; do
  percent+=($((($(cpu_of "${pids[$i]}") - before[i]) * 100 / (ticks * seconds))))
done

ours=${percent[-1]}
echo "row: idle main menu, 1280x720 | ${ours}% of a core, $(peak_of "${pids[-1]}") MB peak resident ($seconds s) |"
if $have_xmoto; then
  theirs=${percent[0]}
  echo "row: X-Moto's idle menu at the same time | ${theirs}% of a core, $(peak_of "${pids[0]}") MB peak resident |"
  [ "$theirs" -gt 0 ] &&
    echo "row: idle main menu / X-Moto's, CPU | $(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2fx", a / b }') | at most 1x"
else
  echo "row: X-Moto's idle menu | skipped: xmoto is not installed (apt-get install xmoto) |"
fi
