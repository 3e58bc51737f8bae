#!/usr/bin/env bash
# Runs the given command on a virtual X display (Mesa's software renderer draws the frames).
# Exits 77, which CTest reports as skipped, where Xvfb is not installed.
set -euo pipefail
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "render smoke test skipped: xvfb-run (Xvfb) is not installed; scripts/setup installs it"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
