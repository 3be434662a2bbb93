#!/usr/bin/env bash
# Races recorded on one build re-run bit for bit on the other: the desktop's kelkka and the
# browser build's simulation (kelkka-node.js, the same program under node). The built-in
# rider rides a course on each build: both write the same replay file, byte for byte, and
# each build's replay re-runs on the other to the same ending, time and final pose.
# usage: replays_test.sh DESKTOP_KELKKA WEB_BIN_DIR
set -euo pipefail
desktop=$1
node_game=$2/kelkka-node.js
if [[ ! -f "$node_game" ]]; then
    echo "no browser build at $2; build the web preset first"
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null NODE_PATH=/usr/share/nodejs
failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}
# The summary's "matches" of a re-run; its whole line when it is not true.
rerun() {
    local summary
    summary=$("$@" 2>"$work/stderr" | tail -n 1) || true
    if [[ $summary == *'"matches":true'* ]]; then echo true; else echo "$summary $(cat "$work/stderr")"; fi
}
if [[ $("$desktop" --build-id) != $(node "$node_game" --build-id) ]]; then
    echo "FAILED: the browser build is of another build than the desktop's; build both presets"
    exit 1
fi
for course in 0 1 2; do
    "$desktop" --headless --autoplay --level "$course" --record "$work/desktop$course.krpl" >/dev/null 2>&1 ||
        fail "the desktop's ride of course $course"
    node "$node_game" --headless --autoplay --level "$course" --record "$work/web$course.krpl" >/dev/null 2>&1 ||
        fail "the browser build's ride of course $course"
    cmp -s "$work/desktop$course.krpl" "$work/web$course.krpl" ||
        fail "course $course: the two builds recorded different rides"
    on_web=$(rerun node "$node_game" --headless --replay "$work/desktop$course.krpl")
    [[ $on_web == true ]] || fail "course $course: the desktop's replay on the browser build: $on_web"
    on_desktop=$(rerun "$desktop" --headless --replay "$work/web$course.krpl")
    [[ $on_desktop == true ]] || fail "course $course: the browser build's replay on the desktop: $on_desktop"
    [[ $failed == 0 ]] && echo "ok: course $course rides and re-runs alike on both builds"
done
exit "$failed"
