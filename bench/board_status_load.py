#!/usr/bin/env python3
"""Board status traffic beside the price polls, in rivo-server, in one run:

  without   prices.php latency (p50, p99, max) of one keep-alive client asking RATE times a second
            for DURATION seconds, and the server's CPU meanwhile;
  with      the same while BOARDS simulated boards each post board_status.php every 30 s (their
            first sends spread evenly over the 30 s, each on a connection of its own that is
            opened for the send and closed after it, as a board's shared client may), so about
            BOARDS / 30 statuses a second, each also written to the server's database.

Every status is answered 200 (each board sends at most once per 30 s, beyond the server's 5 s
limit). Loopback only; bounded by DURATION, RATE and BOARDS.

  bench/board_status_load.py [BUILD_DIR]      (default: build-release, else build-asan)

Environment: DURATION (seconds per phase, default 60), RATE (price requests per second, default
200), BOARDS (default 500).
"""
import http.client
import json
import os
import secrets
import subprocess
import sys
import tempfile
import threading
import time
import uuid

# The price poller and the CPU reading are the HTTP feed bench's own.
from feed_cost import cpu_seconds, latencies

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DURATION = float(os.environ.get("DURATION", "60"))
RATE = float(os.environ.get("RATE", "200"))
BOARDS = int(os.environ.get("BOARDS", "500"))
INTERVAL = 30.0


def boards(port, key, stop, counts):
    """BOARDS boards, each sending every INTERVAL seconds, their phases spread over it."""
    ids = [str(uuid.uuid4()) for _ in range(BOARDS)]
    start = time.perf_counter()
    n = 0
    while not stop.is_set():
        board = n % BOARDS
        due = start + (n // BOARDS) * INTERVAL + board * INTERVAL / BOARDS
        pause = due - time.perf_counter()
        if pause > 0 and stop.wait(pause):
            break
        body = json.dumps({"board_id": ids[board], "name": f"Ekran {board}", "version": "1.0.3",
                           "route": "/vitrin", "screen": "1920x1080", "tv_mode": True,
                           "price_age_seconds": 2, "last_error": ""})
        conn = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
        conn.request("POST", "/api/board_status.php", body=body,
                     headers={"X-Tavik-App": key, "Content-Type": "application/json"})
        status = conn.getresponse().status
        conn.close()
        counts[status] = counts.get(status, 0) + 1
        n += 1


def phase(proc, port, key, with_boards):
    stop = threading.Event()
    counts = {}
    sender = threading.Thread(target=boards, args=(port, key, stop, counts), daemon=True)
    if with_boards:
        sender.start()
        time.sleep(2)
    c0, t0 = cpu_seconds(proc.pid), time.perf_counter()
    lat = latencies(port, key, DURATION, RATE)
    cpu = (cpu_seconds(proc.pid) - c0) / (time.perf_counter() - t0) * 100
    stop.set()
    if with_boards:
        sender.join(15)
    return lat, cpu, counts


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else None
    if not build:
        build = next((os.path.join(HERE, d) for d in ("build-release", "build-asan")
                      if os.path.exists(os.path.join(HERE, d, "server", "rivo-server"))), None)
    server = os.path.join(build or "", "server", "rivo-server")
    if not os.access(server, os.X_OK):
        sys.exit(f"no rivo-server in {build}; build the target rivo-server first")
    key = secrets.token_hex(32)
    rows = []
    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, RIVO_APP_KEY=key, RIVO_ADMIN_PASSWORD=secrets.token_hex(12))
        proc = subprocess.Popen([server, "--port", "0", "--data-dir", work], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        try:
            line = proc.stdout.readline().strip()
            if "listening on" not in line:
                sys.exit(f"rivo-server did not start: {line}")
            port = int(line.rsplit(":", 1)[1].split("/")[0])
            time.sleep(2)
            for label, with_boards in (("without", False), (f"{BOARDS} boards", True)):
                lat, cpu, counts = phase(proc, port, key, with_boards)
                p = lambda q: lat[min(len(lat) - 1, int(q * len(lat)))]
                rows.append((label, p(0.5), p(0.99), lat[-1], cpu, counts))
                print(f"{label}: done", file=sys.stderr)
        finally:
            proc.terminate()
            proc.wait(10)
    print(f"rivo-server {server}; {DURATION:.0f} s per phase; {RATE:.0f} prices.php requests/s "
          f"on one keep-alive connection; load average {open('/proc/loadavg').read()[:14]}")
    print(f"{'status traffic':<14} {'p50 ms':>7} {'p99 ms':>7} {'max ms':>7} {'CPU %':>6}  "
          f"statuses sent (by reply)")
    for r in rows:
        print(f"{r[0]:<14} {r[1]:>7.3f} {r[2]:>7.3f} {r[3]:>7.2f} {r[4]:>6.1f}  {r[5] or '-'}")


if __name__ == "__main__":
    main()
