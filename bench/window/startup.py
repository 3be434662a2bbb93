#!/usr/bin/env python3
"""Process start to the first menu frame in a window, ours beside X-Moto's, on the display in
$DISPLAY (a window manager running): first_frame_probe starts each program and watches its
window's pixels, the same way for both (see FirstFrameProbe.cpp). Full screen at the display's
size for both. The first start of each has a fresh folder (X-Moto fills its level database,
we rasterise our pictures and write the first-run defaults); the later starts reuse it, the
programs taking turns, X-Moto first in each round. Prints one JSON line per start and a last
line with the best later starts and their ratio.
    startup.py BUILD_BIN_DIR WIDTH HEIGHT [LATER_STARTS]
"""
import json, os, shutil, subprocess, sys, tempfile

XMOTO = shutil.which("xmoto") or "/usr/games/xmoto"


def probe(bin_dir, cmd, env, save=None):
    args = [f"{bin_dir}/first_frame_probe", "--timeout", "120"]
    if save:
        args += ["--save", save]
    out = subprocess.run(args + ["--"] + cmd, env=env, capture_output=True, text=True, check=True)
    return json.loads(out.stdout.strip().splitlines()[-1])


def main():
    bin_dir, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    later = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    shots = os.environ.get("STARTUP_SHOTS")  # a folder for the full frames, to look at
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null",
               LP_NUM_THREADS=os.environ.get("LP_NUM_THREADS", "4"))
    work = tempfile.mkdtemp(prefix="startup-bench-")
    try:
        programs = {
            "xmoto": [XMOTO, "--configpath", f"{work}/xmoto", "--nowww", "--nosound", "--noLog",
                      "-fs", "-res", f"{width}x{height}"],
            # Opens as a player's start does: full screen, as its resolution choice has it.
            "kelkka": [f"{bin_dir}/kelkka", "--data-dir", f"{work}/kelkka"],
        }
        best = {}
        for start in range(later + 1):
            for name, cmd in programs.items():
                save = f"{shots}/{name}-{start}.ppm" if shots else None
                r = probe(bin_dir, cmd, env, save)
                r.update(program=name, start=start, width=width, height=height)
                print(json.dumps(r), flush=True)
                if start > 0:
                    for key in ("first_frame_s", "full_frame_s"):
                        best.setdefault(name, {})[key] = min(best.get(name, {}).get(key, 1e9), r[key])
        print(json.dumps({
            "width": width, "height": height, "later_starts": later,
            "kelkka_full_frame_s": best["kelkka"]["full_frame_s"],
            "xmoto_full_frame_s": best["xmoto"]["full_frame_s"],
            "xmoto_first_frame_s": best["xmoto"]["first_frame_s"],
            "full_frame_over_xmoto": best["kelkka"]["full_frame_s"] / best["xmoto"]["full_frame_s"],
            "full_frame_over_xmoto_first_frame":
                best["kelkka"]["full_frame_s"] / best["xmoto"]["first_frame_s"]}), flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
