#!/usr/bin/env bash
# Our resident memory in a race in a 1280x720 window beside X-Moto's, in one run, on a virtual
# display of that size (Xvfb on display :N, default 99, with a window manager), Mesa llvmpipe
# through SDL's opengl. One JSON line from memory.py.
#   bench/window/memory.sh [BUILD_DIR] [DISPLAY_NUMBER]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
display="${2:-99}"
Xvfb ":$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=""
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do xdpyinfo -display ":$display" >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=":$display" openbox >/dev/null 2>&1 &
wm=$!
sleep 3  # a window made before the window manager is up can wait forever to be mapped
DISPLAY=":$display" "$here/memory.py" "$build/bin" 1280 720 opengl
