#!/usr/bin/env python3
"""Plays one .play session headless and checks the assertions its comments make.

    run_play.py [--windowed] KELKKA SESSION.play

--windowed plays it in a real window (on the display in DISPLAY) instead of headless.

The session runs in a fresh data folder. Lines of the session:
    # args: --scene Level0          extra arguments for kelkka
    # expect: PATH OP VALUE         an assertion on what the session printed
PATH starts with `exit` (the exit status), `summary` (the closing JSON line) or `print[N]`
(the N-th line a `print` or `print ui` wrote; negative counts from the end), followed by
`.key` or `[index]` steps; `["TEXT"]` on a list picks the first element whose "text" or
"path" is TEXT. OP is one of == != < <= > >= contains (a substring or a list member),
lacks (no list element is, or has the text or path, VALUE);
VALUE is a JSON value, or @PATH for another printed value.
Every session must print its summary last; without an `exit` assertion it must exit 0.
"""
import json
import os
import operator
import re
import shlex
import subprocess
import sys
import tempfile

OPS = {"==": operator.eq, "!=": operator.ne, "<": operator.lt, "<=": operator.le,
       ">": operator.gt, ">=": operator.ge, "contains": lambda got, want: want in got,
       "lacks": lambda got, want: not any(
           want in (e.get("text"), e.get("path")) if isinstance(e, dict) else want == e for e in got)}
STEP = re.compile(r'\.([A-Za-z_][A-Za-z0-9_-]*)|\[(-?\d+)\]|\["([^"]*)"\]')


def resolve(path, exit_code, summary, prints):
    head = re.match(r'(exit|summary|print\[(-?\d+)\])', path)
    if not head:
        raise ValueError(f"bad path {path!r}")
    if head.group(1) == "exit":
        value = exit_code
    elif head.group(1) == "summary":
        value = summary
    else:
        value = prints[int(head.group(2))]
    rest = path[head.end():]
    while rest:
        m = STEP.match(rest)
        if not m:
            raise ValueError(f"bad step {rest!r} in {path!r}")
        key, index, text = m.groups()
        if key is not None:
            value = value[key]
        elif index is not None:
            value = value[int(index)]
        else:
            found = [e for e in value if isinstance(e, dict) and text in (e.get("text"), e.get("path"))]
            if not found:
                raise KeyError(f"no element {text!r}")
            value = found[0]
        rest = rest[m.end():]
    return value


def main():
    args = sys.argv[1:]
    windowed = args[0] == "--windowed"
    if windowed:
        args = args[1:]
    kelkka, session = os.path.abspath(args[0]), os.path.abspath(args[1])
    source = open(session, encoding="utf-8").read()
    extra, expects = [], []
    for line in source.splitlines():
        line = line.strip()
        if line.startswith("# args:"):
            extra += shlex.split(line[len("# args:"):])
        elif line.startswith("# expect:"):
            m = re.match(r'((?:[^\s"]|"[^"]*")+)\s+(==|!=|<=|>=|<|>|contains|lacks)\s+(.+)$', line[len("# expect:"):].strip())
            if not m:
                print(f"{session}: cannot read {line!r}")
                return 2
            want = m.group(3).strip()
            expects.append((m.group(1), m.group(2), want if want.startswith("@") else json.loads(want)))
    if not expects:
        print(f"{session}: asserts nothing")
        return 2
    with tempfile.TemporaryDirectory(prefix="kelkka-play-") as data:
        mode = [] if windowed else ["--headless"]
        run = subprocess.run([kelkka] + mode + ["--play", session, "--data-dir", data] + extra,
                             capture_output=True, text=True, timeout=240, cwd=data)
    lines = [json.loads(l) for l in run.stdout.splitlines() if l.startswith("{")]
    if not lines:
        print(f"{session}: printed no JSON\n{run.stderr}")
        return 1
    summary, prints = lines[-1], lines[:-1]
    failed = []
    if not any(path == "exit" for path, _, _ in expects) and run.returncode != 0:
        failed.append(f"exit status {run.returncode}")
    for path, op, want in expects:
        try:
            got = resolve(path, run.returncode, summary, prints)
            if isinstance(want, str) and want.startswith("@"):
                want = resolve(want[1:], run.returncode, summary, prints)
        except (KeyError, IndexError, TypeError, ValueError) as e:
            failed.append(f"{path}: {e}")
            continue
        if not OPS[op](got, want):
            failed.append(f"{path} {op} {json.dumps(want)}: got {json.dumps(got)}")
    for line in lines:
        print(json.dumps(line)[:2000])
    if failed:
        print("\n".join(f"FAILED {f}" for f in failed))
        print(run.stderr[-3000:])
        return 1
    print(f"{len(expects)} assertions held")
    return 0


if __name__ == "__main__":
    sys.exit(main())
