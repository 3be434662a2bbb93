#!/usr/bin/env bash
# Our resident memory in a race in a 1280x720 window beside X-Moto's, in one run, on a virtual
# display of that size (Xvfb on display :N, default 99, with a window manager), Mesa llvmpipe
# through SDL's opengl. One JSON line from memory.py.
#   bench/window/memory.sh [BUILD_DIR] [DISPLAY_NUMBER]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
display="${2:-99}"
. "$here/display.sh"
start_display "$display" 1280x720
DISPLAY=":$display" "$here/memory.py" "$build/bin" 1280 720 opengl
