#!/usr/bin/env bash
# Latency of prices.php on loopback (median and 99th percentile) and of a correct admin login,
# in four phases:
#   quiet          prices alone;
#   login attack   8 clients send failed admin logins in parallel, each from a new address (the
#                  server runs behind a proxy that names the client in X-Real-IP), so that every
#                  attempt costs a password check; a correct login every half second beside them;
#   busy machine   one CPU-bound process per core runs beside the server (other work on the
#                  machine, each in a session of its own); a correct login every half second;
#   busy + attack  both at once.
#
#   bench/login_attack_latency.sh [BUILD_DIR]
#
# Environment: DURATION (seconds per phase, default 15), RATE (price requests per second,
# default 200), ATTACKERS (default 8), BUDGET (the server's --max-failed-logins; default
# 1000000 so that the whole attack is hashed; give 50 to see the deployed budget cut it short).
# Needs python3 and coreutils' timeout. Bounded: four phases of DURATION seconds, loopback only;
# the CPU-bound processes end by themselves after 2 * DURATION + 30 seconds at the latest. Not
# run by CI.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-${RIVO_BUILD_DIR:-$here/build}}"
duration="${DURATION:-15}"
rate="${RATE:-200}"
attackers="${ATTACKERS:-8}"
budget="${BUDGET:-1000000}"

server="$build/server/rivo-server"
if [ ! -x "$server" ]; then
    cmake --build "$build" --target rivo-server
fi

work="$(mktemp -d)"
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

key="${RIVO_APP_KEY:-$(sed -n 's/.*appKey = "\([0-9a-f]*\)".*/\1/p' "$build/generated/rivo_config.h")}"

password="$(head -c 18 /dev/urandom | base64)"
RIVO_APP_KEY="$key" RIVO_ADMIN_PASSWORD="$password" \
    setsid "$server" --port 0 --data-dir "$work/data" --behind-proxy --max-failed-logins "$budget" \
    >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
for _ in $(seq 100); do
    grep -q listening "$work/server.out" 2>/dev/null && break
    sleep 0.1
done
port="$(sed -n 's/^rivo-server listening on http:\/\/127\.0\.0\.1:\([0-9]*\)\/api$/\1/p' "$work/server.out")"
[ -n "$port" ] || { cat "$work/server.err"; echo "rivo-server did not start" >&2; exit 1; }

# On a machine busy with other work the server would compete with it as one scheduling group
# (Linux autogroups); AUTOGROUP_NICE (e.g. -10, needs root) gives the server's group the weight
# it has on a box of its own. Both phases run with the same setting.
if [ -n "${AUTOGROUP_NICE:-}" ] && [ -w "/proc/$server_pid/autogroup" ]; then
    echo "$AUTOGROUP_NICE" >"/proc/$server_pid/autogroup"
    echo "server autogroup: $(cat "/proc/$server_pid/autogroup")" >&2
fi
echo "rivo-server on port $port; $duration s per phase, $rate prices/s, $attackers attackers" >&2
python3 - "$port" "$key" "$duration" "$rate" "$attackers" "$password" <<'PY'
import json
import multiprocessing as mp
import os
import socket
import statistics
import subprocess
import sys
import threading
import time

port, key, duration, rate, attackers, password = (int(sys.argv[1]), sys.argv[2],
                                                  float(sys.argv[3]), float(sys.argv[4]),
                                                  int(sys.argv[5]), sys.argv[6])


def connect():
    s = socket.create_connection(("127.0.0.1", port))
    s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    s.settimeout(30)
    return s


def exchange(s, request, pending=b""):
    """Sends one request, reads one reply; returns (status, bytes after the reply)."""
    s.sendall(request)
    data = pending
    while b"\r\n\r\n" not in data:
        chunk = s.recv(65536)
        if not chunk:
            raise ConnectionError("closed")
        data += chunk
    head, rest = data.split(b"\r\n\r\n", 1)
    length = 0
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value)
    while len(rest) < length:
        chunk = s.recv(65536)
        if not chunk:
            raise ConnectionError("closed")
        rest += chunk
    return int(head[9:12]), rest[length:]


def probe(seconds):
    """Latencies (ms) of prices.php on one kept-alive connection, paced at `rate`."""
    request = (b"GET /api/prices.php HTTP/1.1\r\nHost: bench\r\nX-Tavik-App: " + key.encode() +
               b"\r\n\r\n")
    s = connect()
    latencies = []
    pending = b""
    start = time.perf_counter()
    next_at = start
    while time.perf_counter() - start < seconds:
        now = time.perf_counter()
        if now < next_at:
            time.sleep(next_at - now)
        t0 = time.perf_counter()
        status, pending = exchange(s, request, pending)
        latencies.append((time.perf_counter() - t0) * 1000)
        if status != 200:
            raise RuntimeError(f"prices.php answered {status}")
        next_at += 1 / rate
    s.close()
    return latencies


def attack(index, stop, counts):
    body = b'{"username": "admin", "password": "yanlis-sifre"}'
    s = connect()
    pending = b""
    n = 0
    while not stop.is_set():
        n += 1
        address = f"10.{index}.{n // 250 % 250}.{n % 250 + 1}".encode()
        request = (b"POST /api/admin/login.php HTTP/1.1\r\nHost: bench\r\nX-Real-IP: " + address +
                   b"\r\nContent-Type: application/json\r\nContent-Length: " +
                   str(len(body)).encode() + b"\r\n\r\n" + body)
        try:
            status, pending = exchange(s, request, pending)
        except (ConnectionError, OSError):
            s = connect()
            pending = b""
            status = 0
        counts[status] = counts.get(status, 0) + 1


def correct_logins(seconds, out):
    """(latency in ms, status) of correct logins, one every half second on a new connection,
    each from an address of its own."""
    body = json.dumps({"username": "admin", "password": password}).encode()
    start = time.perf_counter()
    n = 0
    while time.perf_counter() - start < seconds:
        n += 1
        request = (b"POST /api/admin/login.php HTTP/1.1\r\nHost: bench\r\nX-Real-IP: 192.0.2." +
                   str(n % 250 + 1).encode() + b"\r\nContent-Type: application/json\r\n"
                   b"Content-Length: " + str(len(body)).encode() + b"\r\n\r\n" + body)
        t0 = time.perf_counter()
        try:
            s = connect()
            status, _ = exchange(s, request)
            s.close()
        except (ConnectionError, OSError):
            status = 0
        out.append(((time.perf_counter() - t0) * 1000, status))
        time.sleep(0.5)


def start_attack():
    manager = mp.Manager()
    stop = manager.Event()
    counts = [manager.dict() for _ in range(attackers)]
    workers = [mp.Process(target=attack, args=(i + 1, stop, counts[i])) for i in range(attackers)]
    for w in workers:
        w.start()
    time.sleep(1)  # the attack is under way before the measurement starts
    return manager, stop, counts, workers


def end_attack(attack_state, statuses):
    _, stop, counts, workers = attack_state
    stop.set()
    for w in workers:
        w.join(timeout=40)
        if w.is_alive():
            w.terminate()
    for c in counts:
        for status, n in c.items():
            statuses[status] = statuses.get(status, 0) + n


def start_load():
    """One CPU-bound process per core, each in a session of its own, as other work would be."""
    cores = len(os.sched_getaffinity(0))
    bound = str(int(2 * duration + 30))
    hogs = [subprocess.Popen(["timeout", bound, "sh", "-c", "while :; do :; done"],
                             start_new_session=True) for _ in range(cores)]
    time.sleep(0.5)
    return hogs


def end_load(hogs):
    for h in hogs:
        h.terminate()  # timeout passes SIGTERM on to its loop
    for h in hogs:
        h.wait(timeout=10)


def measure(with_logins):
    """Prices latencies over one phase, and the correct logins made meanwhile."""
    logins = []
    thread = None
    if with_logins:
        thread = threading.Thread(target=correct_logins, args=(duration, logins))
        thread.start()
    prices = probe(duration)
    if thread:
        thread.join()
    return prices, logins


def summary(name, latencies):
    ordered = sorted(latencies)
    p99 = ordered[min(len(ordered) - 1, int(len(ordered) * 0.99))]
    median = statistics.median(ordered)
    print(f"{name:>14}: median {median:7.3f} ms   p99 {p99:7.3f} ms   max {ordered[-1]:8.3f} ms"
          f"   ({len(ordered)} requests)")
    return median, p99


def login_summary(name, logins):
    latencies = sorted(ms for ms, _ in logins)
    statuses = {}
    for _, status in logins:
        statuses[status] = statuses.get(status, 0) + 1
    print(f"{name:>14}: correct login median {statistics.median(latencies):7.1f} ms   "
          f"max {latencies[-1]:7.1f} ms   (" +
          ", ".join(f"{n} x {s or 'connection lost'}" for s, n in sorted(statuses.items())) +
          ")")
    return latencies[-1]


if __name__ == "__main__":
    probe(1)  # warm-up
    quiet, _ = measure(False)

    statuses = {}
    attack_state = start_attack()
    loaded, attack_logins = measure(True)
    end_attack(attack_state, statuses)

    hogs = start_load()
    try:
        busy, busy_logins = measure(True)
        attack_state = start_attack()
        busy_loaded, busy_attack_logins = measure(True)
        end_attack(attack_state, statuses)
    finally:
        end_load(hogs)

    print()
    _, quiet_p99 = summary("quiet", quiet)
    _, loaded_p99 = summary("login attack", loaded)
    summary("busy machine", busy)
    summary("busy + attack", busy_loaded)
    print(f"login attempts of the attackers answered: " +
          ", ".join(f"{n} x {s or 'connection lost'}" for s, n in sorted(statuses.items())))
    print()
    worst_attack = login_summary("login attack", attack_logins)
    worst_busy = login_summary("busy machine", busy_logins)
    worst_both = login_summary("busy + attack", busy_attack_logins)
    print()
    print(f"correct login on the busy machine, slowest: {worst_busy / 1000:.2f} s (target <= 2 s)")
    print(f"correct login during the attack, slowest: {worst_attack / 1000:.2f} s, with the busy "
          f"machine {worst_both / 1000:.2f} s (target <= 2 s)")
    print(f"p99 under attack / quiet p99: {loaded_p99 / quiet_p99:.2f} (target <= 2.00)")
PY
