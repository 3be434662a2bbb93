#!/usr/bin/env python3
"""A race played from the menus as a player plays it (kelkka --play ... --record FILE):
its replay re-runs bit for bit (kelkka --headless --replay FILE), and the game kept it as
the course's best run in the player's folder. The same file from another build, or damaged,
is refused with a message."""
import json, subprocess, sys, tempfile, pathlib

kelkka, script = sys.argv[1], sys.argv[2]


def run(*args):
    done = subprocess.run([kelkka, *args], capture_output=True, text=True, timeout=120)
    lines = [l for l in done.stdout.splitlines() if l.startswith("{")]
    return done.returncode, json.loads(lines[-1]) if lines else None, done.stderr


def resealed(body):
    h = 2166136261
    for b in body[:-4]:
        h = ((h ^ b) * 16777619) & 0xFFFFFFFF
    return body[:-4] + h.to_bytes(4, "little")


def check(what, ok):
    print(("ok    " if ok else "FAIL  ") + what)
    return ok


with tempfile.TemporaryDirectory() as tmp:
    tmp = pathlib.Path(tmp)
    data = tmp / "player"
    recorded = tmp / "race.krpl"
    code, played, err = run("--headless", "--play", script, "--data-dir", str(data), "--record", str(recorded))
    good = check("the session played to the finish", code == 0 and played and played["ending"] == "finish")
    if not good:
        print(err)
        sys.exit(1)
    code, rerun, err = run("--headless", "--replay", str(recorded))
    good &= check("the replay re-runs as recorded", code == 0 and rerun and rerun["matches"] is True)
    for key in ("ending", "time", "coins", "distance"):
        good &= check(f"its {key} is the session's", rerun and rerun[key] == played[key])
    best = data / "replays" / "best0.krpl"
    good &= check("the finish was kept as the course's best", best.read_bytes() == recorded.read_bytes())
    raw = bytearray(recorded.read_bytes())
    other = bytearray(raw)
    other[7] ^= 0x01  # a character of the build id, after the magic, version and its length
    (tmp / "other.krpl").write_bytes(resealed(bytes(other)))
    code, _, err = run("--headless", "--replay", str(tmp / "other.krpl"))
    good &= check("another build's replay is refused", code == 1 and "recorded by build" in err)
    damaged = bytearray(raw)
    damaged[len(damaged) // 2] ^= 0x40
    (tmp / "damaged.krpl").write_bytes(bytes(damaged))
    code, _, err = run("--headless", "--replay", str(tmp / "damaged.krpl"))
    good &= check("a damaged replay is refused", code == 1 and "damaged replay" in err)
    if not good:
        print(err)
    print("1 passed, 0 failed" if good else "0 passed, 1 failed")
    sys.exit(0 if good else 1)
