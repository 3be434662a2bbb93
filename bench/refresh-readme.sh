#!/usr/bin/env bash
# Runs the benchmarks that the table in bench/README.md shows and rewrites that table from
# their output. Every figure is a ratio or a rate measured side by side in the same run, or a
# count. Run from the worktree after a release build:  bench/refresh-readme.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
bin="$build/bin"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

cd "$build"
"$bin/core_bench" --benchmark_out="$out/core.json" --benchmark_out_format=json >/dev/null
"$bin/physics_bench" --benchmark_out="$out/physics.json" --benchmark_out_format=json >/dev/null
"$bin/sled_bench" --benchmark_out="$out/sled.json" --benchmark_out_format=json >/dev/null
"$bin/race_bench" 0 1 2 3 4 5 >"$out/race.jsonl" 2>/dev/null
"$bin/scene_load_bench" 0 1 2 3 4 5 >"$out/load.jsonl" 2>/dev/null
"$bin/startup_bench" >"$out/startup.jsonl" 2>/dev/null
# The window figures need Xvfb and Debian's xmoto; without them those rows are left out.
if command -v Xvfb >/dev/null && { command -v xmoto >/dev/null || [ -x /usr/games/xmoto ]; }; then
    "$root/bench/window/run.sh" "$build" "${BENCH_DISPLAY:-99}" >"$out/window.jsonl" 2>/dev/null || true
    "$root/bench/window/memory.sh" "$build" "${BENCH_DISPLAY:-99}" >"$out/memory.jsonl" 2>/dev/null || true
    "$root/bench/window/startup.sh" "$build" "${BENCH_DISPLAY:-99}" >"$out/winstart.jsonl" 2>/dev/null || true
fi
"$bin/resim_bench" >"$out/resim.jsonl" 2>/dev/null
"$bin/verify_bench" >"$out/verify.jsonl" 2>/dev/null
"$bin/ghost_bench" 3 >"$out/ghost.jsonl" 2>/dev/null

python3 - "$out" "$root/bench/README.md" <<'PY'
import json, re, sys
out, readme = sys.argv[1], sys.argv[2]

def bench(name):
    return {b["name"]: b for b in json.load(open(f"{out}/{name}.json"))["benchmarks"]}

def lines(name):
    return [json.loads(l) for l in open(f"{out}/{name}.jsonl") if l.startswith("{")]

rows = []
core = bench("core")
engine = core["BM_EngineFrame1000Updates"]["ns_per_component"]
plain = core["BM_PlainVirtualLoop1000"]["ns_per_component"]
rows.append(("engine Update pass over a plain loop of virtual calls", f"{engine / plain:.2f}x", "<= 1.15x"))
rows.append(("heap allocations per engine frame (1000 routines)",
             f"{core['BM_SteadyStateAllocationsPerFrame']['allocs_per_frame']:.0f}", "0"))
physics = bench("physics")
ratio = next(b for n, b in physics.items() if n.startswith("BM_LayerOverBareRatio"))["ratio"]
rows.append(("physics step through the layer over bare Box2D", f"{ratio:.3f}x", "<= 1.10x"))
sled = bench("sled")
ratio = next(b for n, b in sled.items() if n.startswith("BM_SledFrameOverBareSteps"))["ratio"]
rows.append(("sled frame over four bare Box2D steps", f"{ratio:.3f}x", "<= 1.25x"))
for r in lines("race"):
    lv = r["level"]
    for s in r["sleds"]:
        rows.append((f"Level{lv} sled {s['sled']} headless race, sim s per wall s ({s['ending']})",
                     f"{s['sim_per_wall']:.0f}x", ">= 120x"))
    rows.append((f"Level{lv} frame cost (components + physics), end of race over start",
                 f"{r['frame_cost_end_over_start']:.2f}x", "<= 1.05x"))
    rows.append((f"Level{lv} components' cost, end of race over start",
                 f"{r['component_cost_end_over_start']:.2f}x", "<= 1.05x"))
    rows.append((f"Level{lv} heap allocations per race frame, after the start / before the end",
                 f"{r['allocations_per_frame_start']:.2f} / {r['allocations_per_frame_end']:.2f}", "0"))
for r in lines("load"):
    lv = r["level"]
    rows.append((f"Level{lv} race scene load, both copies, first in the process (best of 5)",
                 f"{r['race_load_ms']:.1f} ms", "<= 10 ms"))
    rows.append((f"Level{lv} race scene load, both copies, later in the process (best of 5)",
                 f"{r['race_load_again_ms']:.1f} ms", "<= 10 ms"))
    rows.append((f"Level{lv} main menu replacing the race", f"{r['menu_after_race_ms']:.1f} ms", ""))
    rows.append((f"Level{lv} engine closing on a race", f"{r['close_on_race_ms']:.1f} ms", ""))

for r in lines("startup"):
    rows.append(("process start to the first drawn main-menu frame, first start (empty cache)",
                 f"{r['first_start_s']:.3f} s", ""))
    rows.append(("process start to the first drawn main-menu frame, later starts (best of 5)",
                 f"{r['later_start_s']:.3f} s", "<= 0.2 s"))

window = f"{out}/window.jsonl"
for r in (lines("window") if __import__("os").path.exists(window) else []):
    chosen = f"quality {r['quality']} chosen" if r.get("quality_stored") else "a new player's quality (the top level)"
    what = f"Level0 in a {r['width']}x{r['height']} window, {r['renderer']}, {chosen}"
    rows.append((f"{what}: frame rate over X-Moto's ({r['fps']:.0f} / {r['xmoto_fps']:.0f} fps)",
                 f"{r['fps_over_xmoto']:.2f}x", ">= 1.2x" if r["renderer"] == "opengl" else ""))
    rows.append((f"{what}: CPU time per frame over X-Moto's",
                 f"{r['cpu_over_xmoto']:.2f}x", "<= 1x" if r["renderer"] == "opengl" else ""))
memory = f"{out}/memory.jsonl"
for r in (lines("memory") if __import__("os").path.exists(memory) else []):
    rows.append((f"resident memory in a Level0 race in a {r['width']}x{r['height']} window, {r['renderer']}, over X-Moto's ({r['rss_mb_peak']:.0f} / {r['xmoto_rss_mb_peak']:.0f} MB at the peak)",
                 f"{r['peak_over_xmoto']:.2f}x", "<= 1x"))
    rows.append(("of that, pictures' and glyph pages' pixels (held by the driver) / all heap and anonymous memory",
                 f"{r['texture_mb']:.0f} / {r['mb_by_mapping']['heap_and_anonymous']:.0f} MB", ""))
winstart = f"{out}/winstart.jsonl"
for r in (lines("winstart") if __import__("os").path.exists(winstart) else []):
    if "program" in r:
        continue
    rows.append((f"process start to the first menu frame in a {r['width']}x{r['height']} full-screen window over X-Moto's, later starts (best of {r['later_starts']}; {r['kelkka_full_frame_s']:.3f} / {r['xmoto_full_frame_s']:.3f} s)",
                 f"{r['full_frame_over_xmoto']:.2f}x", "< 1x"))
    rows.append((f"the same over X-Moto's first frame shown (its loading screen, {r['xmoto_first_frame_s']:.3f} s)",
                 f"{r['full_frame_over_xmoto_first_frame']:.2f}x", ""))
resim = {r["replay"]: r for r in lines("resim")}
for r in lines("verify"):
    lv = r["level"]
    inside = resim.get(f"course{lv}-autoplay.krpl")
    rows.append((f"Level{lv} verifier's whole cost of one replay (a sandboxed game process, its start included), CPU per 90 s race ({r['verdict']})",
                 f"{r['cpu_seconds_per_90s_race']:.2f} s", "<= 1 s"))
    if inside:
        rows.append((f"Level{lv} that cost over the same re-run inside a running game (resim_bench)",
                     f"{r['cpu_seconds_per_90s_race'] / inside['cpu_seconds_per_90s_race']:.2f}x", ""))
for r in lines("ghost"):
    for kind, what in (("drawn_720p", "drawn offscreen at 1280x720"), ("headless", "headless")):
        g = r[kind]
        rows.append((f"Level0 race frame (CPU) with one / two ghosts over none, {what} (best of 3)",
                     f"{g['one_ghost_over_none']:.2f}x / {g['two_ghosts_over_none']:.2f}x", "<= 1.10x"))
        rows.append((f"Level0 ghosts' update as a share of the frame, one / two ghosts, {what}",
                     f"{100 * g['update_share_one_ghost']:.2f}% / {100 * g['update_share_two_ghosts']:.2f}%", "<= 10%"))
    d = r["drawn_720p"]
    rows.append(("Level0 triangles drawn a frame, two ghosts over none",
                 f"{d['triangles_two_ghosts'] / d['triangles_no_ghost']:.3f}x", ""))

table = "| figure | measured | goal |\n|---|---|---|\n" + "".join(
    f"| {a} | {b} | {c} |\n" for a, b, c in rows)
text = open(readme).read()
begin, end = "<!-- figures: written by bench/refresh-readme.sh -->\n", "<!-- end of figures -->"
text = re.sub(re.escape(begin) + ".*?" + re.escape(end), lambda _: begin + table + end, text, flags=re.S)
open(readme, "w").write(text)
PY
echo "bench/README.md refreshed"
