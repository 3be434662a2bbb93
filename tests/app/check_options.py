#!/usr/bin/env python3
"""An unusable option value is a clear error: exit status 2, a line naming the option and
its value, and the usage. Usable ones run.

    check_options.py KELKKA
"""
import subprocess
import sys
import tempfile

# (arguments, exit status, text the error line holds)
CASES = [
    (["--headless", "--autoplay", "--level", "0", "--sled", "9"], 2, "--sled 9: no such sled"),
    (["--headless", "--autoplay", "--level", "7"], 2, "--level 7: no such course"),
    (["--headless", "--autoplay", "--outfit", "8"], 2, "--outfit 8: no such outfit"),
    (["--headless", "--sled", "x"], 2, "--sled x: not a whole number from 0 to 999"),
    (["--headless", "--sled", "-1"], 2, "--sled -1: not a whole number"),
    (["--headless", "--scene", "Nowhere"], 2, "--scene Nowhere: no such scene"),
    (["--headless", "--width", "0"], 2, "--width 0: not a whole number from 1"),
    (["--headless", "--screenshot", "soon", "x.png"], 2, "--screenshot soon: not a time"),
    (["--headless", "--data-dir"], 2, "--data-dir needs a value"),
    (["--headless", "--bogus"], 2, "unknown option --bogus"),
    (["--autoplay", "--level", "0"], 2, "usage:"),
    (["--headless", "--frames", "3"], 0, ""),
    (["--headless", "--sled", "2", "--outfit", "5", "--frames", "3"], 0, ""),
]


def main():
    kelkka = sys.argv[1]
    failed = 0
    for args, status, text in CASES:
        with tempfile.TemporaryDirectory() as data:
            extra = [] if "--data-dir" in args else ["--data-dir", data]
            run = subprocess.run([kelkka] + extra + args, capture_output=True, text=True, timeout=60)
        ok = run.returncode == status and text in run.stderr
        if status == 2:
            ok = ok and "usage:" in run.stderr and run.stdout == ""
        if not ok:
            failed += 1
            print(f"FAILED {' '.join(args)}: exit {run.returncode}, stderr {run.stderr[:300]!r}")
    print(f"{len(CASES) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
