#!/usr/bin/env bash
# Starts the program from the build tree; without a display it runs under Xvfb.
set -euo pipefail
build_dir=${1:-build}
program="$build_dir/velkora"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi
echo "No display found: running the program under Xvfb."
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program"
