#!/usr/bin/env bash
# Process start to the first menu frame in a full-screen window, ours beside X-Moto's
# (startup.py), on a virtual display of its own (Xvfb on display :N, default 99) with openbox
# as its window manager, at 1920x1080. JSON lines from startup.py.
#   bench/window/startup.sh [BUILD_DIR] [DISPLAY_NUMBER] [LATER_STARTS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
display="${2:-99}"
later="${3:-5}"
. "$here/display.sh"
start_display "$display" 1920x1080
DISPLAY=":$display" "$here/startup.py" "$build/bin" 1920 1080 "$later"
