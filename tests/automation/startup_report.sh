#!/usr/bin/env bash
# The start-up report on a later launch (the consent answered before): the game must reach a
# main-menu frame that takes input and say how long that took.
#   startup_report.sh RAMPRIDER DATA_DIR [extra ramprider options, e.g. none for a window]
set -euo pipefail
game=$1 data=$2
shift 2
rm -rf "$data"
mkdir -p "$data"
printf 'set-pref ConsentAccepted 1\nframes 1\n' >"$data/answer-consent.script"
"$game" --headless --data-dir "$data" --script "$data/answer-consent.script" >/dev/null
exec "$game" "$@" --data-dir "$data" --startup-report
