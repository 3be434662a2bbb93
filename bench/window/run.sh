#!/usr/bin/env bash
# Our frame rate in a window beside X-Moto's, at 1920x1080 and 1280x720, each size on a
# virtual display of its own made that size (Xvfb on display :N, default 99), with both
# renderers (Mesa llvmpipe through SDL's opengl, and SDL's software renderer), at a new
# player's quality (the top level) and at the "Low" choice (level 0) stored. One JSON line per size, renderer and
# quality from side_by_side.py.
#   bench/window/run.sh [BUILD_DIR] [DISPLAY_NUMBER]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
display="${2:-99}"
for size in 1920x1080 1280x720; do
    Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null || true' EXIT
    for _ in $(seq 50); do xdpyinfo -display ":$display" >/dev/null 2>&1 && break; sleep 0.1; done
    DISPLAY=":$display" "$here/side_by_side.py" "$build/bin" "${size%x*}" "${size#*x}" opengl software opengl:0 software:0
    kill "$xvfb"; wait "$xvfb" 2>/dev/null || true
done
