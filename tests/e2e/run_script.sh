#!/usr/bin/env bash
# Runs one end-to-end script against the real game, headless, from a fresh data folder, so
# every run starts as a first launch whatever earlier runs saved.
#   run_script.sh RAMPRIDER DATA_DIR SCRIPT
set -euo pipefail
game=$1 data=$2 script=$3
rm -rf "$data"
mkdir -p "$data"
exec "$game" --headless --data-dir "$data" --script "$script"
