#!/usr/bin/env python3
"""A data folder the game cannot write to (read-only media, a full disk) ends the start with
a clear message and changes nothing: the player's store keeps its bytes and its coins.

Needs a mount namespace (root); says so and passes untested where there is none.

    check_unwritable.py KELKKA KELKKA_PREFS
"""
import os
import shlex
import subprocess
import sys
import tempfile

COINS = "35700"


def run(command, timeout=60):
    return subprocess.run(command, capture_output=True, text=True, timeout=timeout)


def in_namespace(setup, command):
    """Runs `command` after the shell lines `setup` inside a private mount namespace."""
    script = "mount --make-rprivate / && " + setup + " && " + " ".join(shlex.quote(c) for c in command)
    return run(["unshare", "-m", "sh", "-c", script])


def store_bytes(folder):
    out = b""
    for name in sorted(os.listdir(folder)):
        if name.startswith("prefs.sqlite"):
            with open(os.path.join(folder, name), "rb") as f:
                out += name.encode() + f.read()
    return out


def make_player(kelkka, prefs, folder):
    first = run([kelkka, "--headless", "--scene", "MainMenu", "--frames", "30", "--data-dir", folder])
    assert first.returncode == 0, first.stderr
    coins = run([prefs, "--data-dir", folder, "set", "AllCoins", COINS, "--type", "int"])
    assert coins.returncode == 0, coins.stderr


def check(name, ok, detail):
    print(("ok    " if ok else "FAIL  ") + name + ("" if ok else "\n      " + detail.strip()[-600:]))
    return ok


def main():
    kelkka, prefs = sys.argv[1], sys.argv[2]
    if run(["unshare", "-m", "true"]).returncode != 0:
        print("skipped: no mount namespace here")
        return 0
    good = True
    with tempfile.TemporaryDirectory() as tmp:
        # Read-only media: the folder is bound onto itself read-only.
        media = os.path.join(tmp, "media")
        os.mkdir(media)
        make_player(kelkka, prefs, media)
        before = store_bytes(media)
        m = shlex.quote(media)
        ro = f"mount --bind {m} {m} && mount -o remount,bind,ro {m} {m}"
        game = in_namespace(ro, [kelkka, "--headless", "--scene", "MainMenu", "--frames", "30", "--data-dir", media])
        good &= check("a read-only folder ends the start", game.returncode != 0, game.stderr)
        good &= check("and says the folder cannot be written",
                      "cannot be written" in game.stderr and "read-only" in game.stderr, game.stderr)
        good &= check("and changes no byte of the store", store_bytes(media) == before, "store changed")

        # A full disk: a tiny file system holding the store and nothing else to spare.
        full = os.path.join(tmp, "full")
        os.mkdir(full)
        player = os.path.join(tmp, "player")
        os.mkdir(player)
        make_player(kelkka, prefs, player)
        f, p = shlex.quote(full), shlex.quote(player)
        fill = (f"mount -t tmpfs -o size=256k tmpfs {f} && cp -a {p}/. {f}/ && "
                f"(dd if=/dev/zero of={f}/filler bs=4k 2>/dev/null; true)")
        tail = ["sh", "-c", shlex.join([kelkka, "--headless", "--scene", "MainMenu", "--frames", "30",
                                        "--data-dir", full]) + "; echo status=$?; " +
                shlex.join([prefs, "--data-dir", full, "get", "AllCoins", "--type", "int"])]
        game = in_namespace(fill, tail)
        out = game.stdout + game.stderr
        # With the store already there a start may need no write: it runs or refuses, but
        # never loses the coins.
        status = "status=0" in game.stdout
        good &= check("a full disk under a player's store runs or says the disk is full",
                      status or "full" in game.stderr, out)
        good &= check("and the coins are still there", game.stdout.strip().endswith(COINS), out)

        # A new player on a full disk: no store can be made, and the start says why.
        fresh = (f"mount -t tmpfs -o size=64k tmpfs {f} && "
                 f"(dd if=/dev/zero of={f}/filler bs=4k 2>/dev/null; true)")
        game = in_namespace(fresh, [kelkka, "--headless", "--scene", "MainMenu", "--frames", "30",
                                    "--data-dir", full])
        good &= check("a new player on a full disk is refused", game.returncode != 0, game.stderr)
        good &= check("and told the disk is full", "full" in game.stderr, game.stderr)
    print("all passed" if good else "some failed")
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main())
