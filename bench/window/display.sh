# Sourced by the window benchmarks: start_display N WxH starts a virtual display :N of that
# size (Xvfb) with openbox as its window manager; both stop when the script exits.
start_display() {
    Xvfb ":$1" -screen 0 "$2x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    wm=""
    trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
    for _ in $(seq 50); do xdpyinfo -display ":$1" >/dev/null 2>&1 && break; sleep 0.1; done
    DISPLAY=":$1" openbox >/dev/null 2>&1 &
    wm=$!
    sleep 3  # a window made before the window manager is up can wait forever to be mapped
}
