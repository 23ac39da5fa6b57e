#!/usr/bin/env bash
# Starts the program from the build tree. Without a display it runs under Xvfb, prints the
# text of every message box to standard error (nobody can answer them), saves a screenshot
# of the screen five seconds after start, prints where, and ends as the menu's "Exit" does
# (no run register row), even when a start-up box still waits.
set -euo pipefail
build_dir=${1:-build}
program="$build_dir/velkora"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi
echo "No display found: running the program under Xvfb and taking a screenshot of its first screen."
shot="$(cd "$build_dir" && pwd)/velkora-first-screen.png"
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program" --screenshot "$shot"
