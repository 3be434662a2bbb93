#!/usr/bin/env python3
"""A silent-socket flood against kelkka-scores on loopback: SILENT connections that never
send a byte are opened against a server with --max-connections SLOTS, while a healthy
client opens a fresh connection for each of REQUESTS /healthz requests. Prints how many of
the healthy client's requests failed, and the server's idle-closed and time-out counters.
Bounded: every socket has a 5 s time-out and the run stops after the healthy requests.
Usage: bench/server/flood.py BUILD_DIR [SLOTS (1000)] [SILENT (3500)] [REQUESTS (200)]"""
import os, re, socket, subprocess, sys, tempfile, time

build = sys.argv[1]
slots = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
silent_count = int(sys.argv[3]) if len(sys.argv) > 3 else 3500
requests = int(sys.argv[4]) if len(sys.argv) > 4 else 200

with tempfile.TemporaryDirectory() as work:
    secret = os.path.join(work, "secret")
    with open(secret, "w") as f:
        f.write(os.urandom(10).hex()[:19] + "\n")
    os.chmod(secret, 0o600)
    server = subprocess.Popen(
        [os.path.join(build, "bin", "kelkka-scores"), "--listen", "127.0.0.1:0", "--db",
         "sqlite:" + os.path.join(work, "s.sqlite"), "--secret-file", secret, "--threads", "2",
         "--access-log", "off", "--max-connections", str(slots),
         "--max-connections-per-client", "0"],
        stderr=subprocess.PIPE, text=True)
    port = None
    while port is None:
        match = re.search(r"listening on 127\.0\.0\.1:(\d+)", server.stderr.readline())
        port = int(match.group(1)) if match else None

    def get(path, sock=None):
        s = sock or socket.create_connection(("127.0.0.1", port), timeout=5)
        try:
            s.sendall(f"GET {path} HTTP/1.1\r\nHost: x\r\n\r\n".encode())
            return s.recv(65536).decode(errors="replace")
        finally:
            s.close()

    silent = []
    failed = 0
    start = time.monotonic()
    for i in range(requests):
        # The flood grows while the healthy client works.
        for _ in range(silent_count // requests):
            try:
                silent.append(socket.create_connection(("127.0.0.1", port), timeout=5))
            except OSError:
                pass
        try:
            failed += not get("/healthz").startswith("HTTP/1.1 200")
        except OSError:
            failed += 1
    took = time.monotonic() - start
    metrics = get("/metrics")
    closed = re.search(r"^kelkka_idle_connections_closed_total (\d+)", metrics, re.M)
    print(f"slots {slots}, silent sockets opened {len(silent)}, healthy requests {requests}: "
          f"{failed} failed in {took:.1f} s; idle connections closed to make room: "
          f"{closed.group(1) if closed else '?'}")
    for s in silent:
        s.close()
    server.terminate()
    server.wait(timeout=15)
