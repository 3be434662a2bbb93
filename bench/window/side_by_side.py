#!/usr/bin/env python3
"""Our window frame rate beside X-Moto's, in the same run, on the display in $DISPLAY.

X-Moto (Debian's xmoto 0.6.1) plays a replay of its level "Max Power" recorded for this
benchmark (xmoto-max-power.rpl) with --timedemo --benchmark: every frame drawn, no delay,
and it prints the frames it drew and over how long; it runs right before each of ours. window_bench rides Level0 the same way
(every frame drawn, no pacing). Both draw full screen on the display; CPU time is read the
same way for both, from /proc while the program runs, over the seconds its frames took.
Prints one JSON line per renderer asked for (SDL_RENDER_DRIVER names), each at a new player's
quality or, as RENDERER:Q, at the quality choice Q stored in the settings.
    side_by_side.py BUILD_BIN_DIR WIDTH HEIGHT [RENDERER[:Q] ...]
"""
import json, os, re, shutil, subprocess, sys, tempfile, time

here = os.path.dirname(os.path.abspath(__file__))
XMOTO = shutil.which("xmoto") or "/usr/games/xmoto"
TICK = os.sysconf("SC_CLK_TCK")


def run_polled(cmd, env, cwd=None, on_sample=None):
    """Runs cmd, sampling its CPU seconds (all threads) every 20 ms; returns (stdout, samples,
    end time). on_sample(pid), when given, is called at every sample too."""
    proc = subprocess.Popen(cmd, env=env, cwd=cwd, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    samples = []
    while proc.poll() is None:
        try:
            fields = open(f"/proc/{proc.pid}/stat").read().rsplit(")", 1)[1].split()
            samples.append((time.monotonic(), (int(fields[11]) + int(fields[12])) / TICK))
            if on_sample:
                on_sample(proc.pid)
        except (OSError, IndexError):
            pass
        time.sleep(0.02)
    end = time.monotonic()
    return proc.stdout.read(), samples, end


def cpu_over_last(samples, end, seconds):
    """CPU seconds spent over the last `seconds` before the program's last sample."""
    if not samples:
        return float("nan")
    last_t, last_cpu = samples[-1]
    start = last_t - seconds
    before = [c for t, c in samples if t <= start]
    return last_cpu - (before[-1] if before else 0.0)


def xmoto(width, height, env, attempts=3, on_sample=None):
    # A fresh configuration folder now and then fails to load the replay's level; try again.
    for _ in range(attempts - 1):
        try:
            return xmoto_once(width, height, env, on_sample)
        except AttributeError:
            pass
    return xmoto_once(width, height, env, on_sample)


def xmoto_once(width, height, env, on_sample=None):
    config = tempfile.mkdtemp(prefix="xmoto-bench-")
    try:
        os.makedirs(f"{config}/Replays")
        shutil.copy(f"{here}/xmoto-max-power.rpl", f"{config}/Replays/bench.rpl")
        cmd = [XMOTO, "--configpath", config, "--nowww", "--nosound", "--noLog", "-fs",
               "-res", f"{width}x{height}", "--replay", "bench", "--timedemo", "--benchmark"]
        # X-Moto finds the replay's level only when started in its configuration folder.
        out, samples, end = run_polled(cmd, env, cwd=config, on_sample=on_sample)
    finally:
        shutil.rmtree(config, ignore_errors=True)
    frames = int(re.search(r"(\d+) frames rendered in ([\d.]+) seconds", out).group(1))
    seconds = float(re.search(r"frames rendered in ([\d.]+) seconds", out).group(1))
    return frames, seconds, cpu_over_last(samples, end, seconds)


def ours(bin_dir, width, height, renderer, env, on_sample=None):
    renderer, _, quality = renderer.partition(":")
    env = dict(env, SDL_RENDER_DRIVER=renderer)
    cmd = [f"{bin_dir}/window_bench", "--width", str(width), "--height", str(height)]
    if quality:
        cmd += ["--quality", quality]
    out, samples, end = run_polled(cmd, env, on_sample=on_sample)
    r = json.loads(out.strip().splitlines()[-1])
    return r, cpu_over_last(samples, end, r["seconds"])


def bench_env():
    return dict(os.environ, SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null",
                LP_NUM_THREADS=os.environ.get("LP_NUM_THREADS", "4"))


def main():
    bin_dir, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    renderers = sys.argv[4:] or ["opengl", "software"]
    env = bench_env()
    for renderer in renderers:
        # X-Moto right before each of ours, so that both see the same load on a shared machine.
        xm_frames, xm_seconds, xm_cpu = xmoto(width, height, dict(env, SDL_RENDER_DRIVER="opengl"))
        xm_fps = xm_frames / xm_seconds
        xm_cpu_ms = xm_cpu * 1000 / xm_frames
        r, cpu = ours(bin_dir, width, height, renderer, env)
        cpu_ms = cpu * 1000 / r["frames"]
        print(json.dumps({
            "width": width, "height": height, "renderer": renderer.partition(":")[0],
            "quality": r["quality"], "quality_stored": bool(renderer.partition(":")[2]),
            "drawn": f"{r['width']}x{r['height']}", "fps": round(r["fps"], 1),
            "cpu_ms_per_frame": round(cpu_ms, 2), "xmoto_fps": round(xm_fps, 1),
            "xmoto_cpu_ms_per_frame": round(xm_cpu_ms, 2),
            "fps_over_xmoto": round(r["fps"] / xm_fps, 3),
            "cpu_over_xmoto": round(cpu_ms / xm_cpu_ms, 3)}), flush=True)


if __name__ == "__main__":
    main()
