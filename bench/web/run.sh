#!/usr/bin/env bash
# The browser build's frame time beside the desktop build's, at 1280x720, one after the other
# in one run: window_bench's Level0 ride in a desktop window on a virtual display of that size
# (Mesa llvmpipe through SDL's opengl, 4 threads), then the page's Level0 ride in headless
# Chromium (its software WebGL) with the frame-rate limit lifted (frame_time.mjs). Both draw
# every frame; both are wall time per frame. Prints a JSON line for each and one for their
# ratio.
#   bench/web/run.sh [BUILD_DIR] [WEB_BUILD_DIR] [DISPLAY_NUMBER] [SECONDS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
web="${2:-$here/../../build-web}"
display="${3:-99}"
seconds="${4:-10}"
work="$(mktemp -d)"
trap 'rm -rf "$work"; kill "${xvfb:-}" 2>/dev/null || true' EXIT
frames=$((seconds * 60))

Xvfb ":$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do xdpyinfo -display ":$display" >/dev/null 2>&1 && break; sleep 0.1; done
desktop="$(DISPLAY=":$display" SDL_RENDER_DRIVER=opengl LP_NUM_THREADS=4 SDL_AUDIODRIVER=dummy \
  ALSOFT_DRIVERS=null "$build/bin/window_bench" --width 1280 --height 720 --frames "$frames")"
kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true
page="$(NODE_PATH=/usr/share/nodejs node --experimental-websocket "$here/frame_time.mjs" \
  "$build/bin/kelkka-scores" "$web/play" "$work/page" 1280 720 "$seconds")"
echo "$desktop"
echo "$page"
python3 - "$desktop" "$page" <<'PY'
import json, sys
desktop, page = (json.loads(line) for line in sys.argv[1:])
desktop_ms = 1000 * desktop["seconds"] / desktop["frames"]
print(json.dumps({"desktop_ms_per_frame": round(desktop_ms, 2),
                  "web_ms_per_frame": round(page["ms_per_frame"], 2),
                  "web_over_desktop": round(page["ms_per_frame"] / desktop_ms, 2)}))
PY
