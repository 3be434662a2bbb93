"""Derives each course's medal times from the autoplay rider's rides and writes them into
tools/coursegen/courses.json ("medals"), then regenerates the race scenes. Run it after the
sleds' tuning or a course changes:

    python3 tools/coursegen/medals.py [BUILD_DIR]      (BUILD_DIR defaults to build)

Each course is ridden by the autoplay rider (with back flips) on every sled from a first-run
store. From those times, in race seconds:
  bronze = 1.08 x sled 0's time, rounded up to the half second: a clean first ride earns it;
  silver = 1.02 x the fastest sled's time, rounded up: ride the best sled as well as the rider;
  gold   = 0.95 x the fastest sled's time, rounded down: beat the rider on the best sled.
docs/race.md explains the choice.
"""
import json
import math
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
COURSES = os.path.join(HERE, "courses.json")
SLEDS = 3


def ride(kelkka, level, sled):
    out = subprocess.run([kelkka, "--headless", "--autoplay", "--level", str(level), "--sled", str(sled),
                          "--first-run", "--backflips"], capture_output=True, text=True, check=True,
                         env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null"))
    result = json.loads(out.stdout.strip().splitlines()[-1])
    if result["ending"] != "finish":
        sys.exit("Level%d on sled %d ended with %s: shape the course first" % (level, sled, result["ending"]))
    return result["time"]


def medals(times):
    up = lambda t: math.ceil(t * 2) / 2  # noqa: E731
    down = lambda t: math.floor(t * 2) / 2  # noqa: E731
    best = min(times)
    gold = down(0.95 * best)
    silver = max(up(1.02 * best), gold + 0.5)
    bronze = max(up(1.08 * times[0]), silver + 0.5)
    return {"bronze": bronze, "silver": silver, "gold": gold}


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    kelkka = os.path.join(build, "bin", "kelkka")
    with open(COURSES) as f:
        data = json.load(f)
    courses = data["courses"]
    with ThreadPoolExecutor(max_workers=4) as pool:
        rides = {(n, s): pool.submit(ride, kelkka, n, s) for n in range(len(courses)) for s in range(SLEDS)}
        for n, course in enumerate(courses):
            times = [rides[(n, s)].result() for s in range(SLEDS)]
            course["medals"] = medals(times)
            print("%s: sleds %s -> %s" % (course["name"], ", ".join("%.2f" % t for t in times), course["medals"]))
    with open(COURSES, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
    subprocess.run([os.path.join(build, "bin", "kelkka-coursegen"), COURSES, os.path.join(ROOT, "data", "scenes")],
                   check=True, stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
