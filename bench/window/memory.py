#!/usr/bin/env python3
"""Our resident memory in a race in a window beside X-Moto's, in the same run, on the display
in $DISPLAY (same size for both, renderer as SDL_RENDER_DRIVER names it).

Both ride what side_by_side.py has them ride (window_bench's Level0 ride; X-Moto's replay of
"Max Power" with --timedemo). VmRSS is read from /proc every 20 ms while each runs: the peak,
and the median of the second half of the run (the race well under way). Where the memory
sits is read once a second from /proc/PID/smaps and kept from the last read before the
program ended: resident kilobytes by kind of mapping (heap and anonymous memory, GL driver
libraries, other libraries, fonts, other files), and ours also tells the pixel memory of the
pictures and glyph pages it keeps (texture_mb: under llvmpipe the driver holds each texture's
pixels in anonymous memory).
Prints one JSON line.
    memory.py BUILD_BIN_DIR WIDTH HEIGHT [RENDERER]
"""
import json, statistics, sys, time

from side_by_side import bench_env, ours, xmoto


def kind_of(name):
    if name in ("", "[heap]") or name.startswith("[anon"):
        return "heap_and_anonymous"
    if name.startswith("["):
        return "stack_and_kernel"
    if any(k in name for k in ("gallium", "LLVM", "dri", "libGL", "mesa", "libvulkan")):
        return "gl_driver_libraries"
    if name.endswith((".ttf", ".otf")):
        return "fonts"
    if ".so" in name:
        return "other_libraries"
    return "other_files"


def by_mapping(pid):
    kinds = {}
    name = ""
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            fields = line.split()
            if not fields[0].endswith(":"):  # a mapping's header line
                name = fields[5] if len(fields) > 5 else ""
            elif fields[0] == "Rss:":
                kinds[kind_of(name)] = kinds.get(kind_of(name), 0) + int(fields[1])
    return {k: round(v / 1024, 1) for k, v in sorted(kinds.items())}


class Sampler:
    def __init__(self):
        self.rss_kb = []
        self.mappings = {}
        self.last_map = 0.0

    def __call__(self, pid):
        for line in open(f"/proc/{pid}/status"):
            if line.startswith("VmRSS:"):
                self.rss_kb.append(int(line.split()[1]))
        now = time.monotonic()
        if now - self.last_map >= 1.0:
            self.mappings = by_mapping(pid)
            self.last_map = now

    def peak_mb(self):
        return max(self.rss_kb) / 1024

    def running_mb(self):
        return statistics.median(self.rss_kb[len(self.rss_kb) // 2:]) / 1024


def main():
    bin_dir, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    renderer = sys.argv[4] if len(sys.argv) > 4 else "opengl"
    env = bench_env()
    theirs = Sampler()
    xmoto(width, height, dict(env, SDL_RENDER_DRIVER="opengl"), on_sample=theirs)
    mine = Sampler()
    r, _ = ours(bin_dir, width, height, renderer, env, on_sample=mine)
    print(json.dumps({
        "width": width, "height": height, "renderer": renderer,
        "rss_mb_peak": round(mine.peak_mb(), 1), "rss_mb_running": round(mine.running_mb(), 1),
        "xmoto_rss_mb_peak": round(theirs.peak_mb(), 1),
        "xmoto_rss_mb_running": round(theirs.running_mb(), 1),
        "peak_over_xmoto": round(mine.peak_mb() / theirs.peak_mb(), 3),
        "running_over_xmoto": round(mine.running_mb() / theirs.running_mb(), 3),
        "texture_mb": round(r["texture_mb"], 1), "mb_by_mapping": mine.mappings, "xmoto_mb_by_mapping": theirs.mappings}), flush=True)


if __name__ == "__main__":
    main()
