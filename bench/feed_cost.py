#!/usr/bin/env python3
"""The cost of the HTTP feed in rivo-server, against the simulated feed, in one run, with one
provider and with two providers in order (both polled every second):

  idle     the server's CPU (user + system, % of one core) over DURATION seconds with no client:
           the feed's own work (the simulated walk, or a poll of each provider every second: the
           request, reading the JSON, the map, the price guard);
  loaded   prices.php latency (p50, p99, max) of one keep-alive client asking RATE times a second
           for DURATION seconds while the feed runs, and the server's CPU meanwhile.

The provider is served by this script on a loopback port: a JSON object of all 37 products under
the provider's own codes, buy and sell as Turkish number texts, every price moving on every
request (so every poll changes every quote). Loopback only; bounded by DURATION and RATE.

  bench/feed_cost.py [BUILD_DIR]      (default: build-release, else build-asan)

Environment: DURATION (seconds per phase, default 30), RATE (requests per second, default 200).
"""
import http.client
import http.server
import json
import os
import random
import secrets
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DURATION = float(os.environ.get("DURATION", "30"))
RATE = float(os.environ.get("RATE", "200"))
SYMBOLS = [
    "USDTRY", "EURTRY", "EURUSD", "GBPTRY", "CHFTRY", "AUDTRY", "CADTRY", "SARTRY", "JPYTRY",
    "HAS", "ONS", "USDKG", "EURKG", "GUMUSTRY", "XAUXAG", "XAGUSD", "GUMUSUSD", "XPTUSD",
    "XPDUSD", "PLATIN", "PALADYUM", "GRAM", "CEYREK_ESKI", "YARIM_ESKI", "TAM_ESKI", "ATA_ESKI",
    "ATA5_ESKI", "GREMSE_ESKI", "CEYREK_YENI", "YARIM_YENI", "TAM_YENI", "ATA_YENI",
    "ATA5_YENI", "GREMSE_YENI", "AYAR22", "AYAR14", "KULCEALTIN",
]


def turkish(value):
    whole, fraction = f"{value:.2f}".split(".")
    groups = []
    while len(whole) > 3:
        groups.insert(0, whole[-3:])
        whole = whole[:-3]
    groups.insert(0, whole)
    return ".".join(groups) + "," + fraction


class Provider(http.server.BaseHTTPRequestHandler):
    levels = {s: random.uniform(10, 9000) for s in SYMBOLS}
    requests = 0

    def do_GET(self):
        Provider.requests += 1
        data = {}
        for symbol, level in Provider.levels.items():
            level *= random.uniform(0.999, 1.001)
            Provider.levels[symbol] = level
            data["K_" + symbol] = {"alis": turkish(level), "satis": turkish(level * 1.004)}
        body = json.dumps({"guncelleme": time.strftime("%H:%M:%S"), "data": data}).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def latencies(port, key, duration, rate):
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    out = []
    count = int(duration * rate)
    start = time.perf_counter()
    for i in range(count):
        due = start + i / rate
        pause = due - time.perf_counter()
        if pause > 0:
            time.sleep(pause)
        t = time.perf_counter()
        conn.request("GET", "/api/prices.php", headers={"X-Tavik-App": key})
        reply = conn.getresponse()
        reply.read()
        out.append((time.perf_counter() - t) * 1000)
        if reply.status != 200:
            sys.exit(f"prices.php answered {reply.status}")
    conn.close()
    return sorted(out)


def run(server, feed_args, key, work):
    data = tempfile.mkdtemp(dir=work)
    env = dict(os.environ, RIVO_APP_KEY=key, RIVO_ADMIN_PASSWORD=secrets.token_hex(12))
    proc = subprocess.Popen([server, "--port", "0", "--data-dir", data] + feed_args, env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        line = proc.stdout.readline().strip()
        if "listening on" not in line:
            sys.exit(f"rivo-server did not start: {line}")
        port = int(line.rsplit(":", 1)[1].split("/")[0])
        time.sleep(3)
        polls = Provider.requests
        c0, t0 = cpu_seconds(proc.pid), time.perf_counter()
        time.sleep(DURATION)
        idle = (cpu_seconds(proc.pid) - c0) / (time.perf_counter() - t0) * 100
        polls = Provider.requests - polls
        c0, t0 = cpu_seconds(proc.pid), time.perf_counter()
        lat = latencies(port, key, DURATION, RATE)
        loaded = (cpu_seconds(proc.pid) - c0) / (time.perf_counter() - t0) * 100
        conn = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
        conn.request("GET", "/api/prices.php", headers={"X-Tavik-App": key})
        payload = json.loads(conn.getresponse().read())["data"]
        conn.close()
        return idle, loaded, lat, polls, payload
    finally:
        proc.terminate()
        proc.wait(10)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else None
    if not build:
        build = next((os.path.join(HERE, d) for d in ("build-release", "build-asan")
                      if os.path.exists(os.path.join(HERE, d, "server", "rivo-server"))), None)
    server = os.path.join(build or "", "server", "rivo-server")
    if not os.access(server, os.X_OK):
        sys.exit(f"no rivo-server in {build}; build the target rivo-server first")
    key = secrets.token_hex(32)
    provider = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Provider)
    threading.Thread(target=provider.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{provider.server_address[1]}/prices"
    # The second provider gives the same levels: the guard lets both through.
    backup = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Provider)
    threading.Thread(target=backup.serve_forever, daemon=True).start()
    backup_url = f"http://127.0.0.1:{backup.server_address[1]}/prices"
    with tempfile.TemporaryDirectory() as work:
        mapping = os.path.join(work, "map.json")
        with open(mapping, "w") as f:
            json.dump({s: {"buy": f"data.K_{s}.alis", "sell": f"data.K_{s}.satis"}
                       for s in SYMBOLS}, f)
        rows = []
        for label, args in (("simulated", ["--feed", "simulated"]),
                            ("http, 1 s", ["--feed", url, "--feed-map", mapping]),
                            ("http x2", ["--feed", url, "--feed-map", mapping,
                                         "--feed", backup_url, "--feed-map", mapping])):
            idle, loaded, lat, polls, payload = run(server, args, key, work)
            p = lambda q: lat[min(len(lat) - 1, int(q * len(lat)))]
            rows.append((label, idle, loaded, p(0.5), p(0.99), lat[-1], polls,
                         payload["price_count"], payload["is_stale"]))
            print(f"{label}: done", file=sys.stderr)
    provider.shutdown()
    backup.shutdown()
    print(f"rivo-server {server}; {DURATION:.0f} s per phase; {RATE:.0f} prices.php requests/s "
          f"on one keep-alive connection; load average {open('/proc/loadavg').read()[:14]}")
    print(f"{'feed':<10} {'idle CPU %':>10} {'loaded CPU %':>12} {'p50 ms':>7} {'p99 ms':>7} "
          f"{'max ms':>7} {'polls':>6} {'prices':>6} {'stale':>6}")
    for r in rows:
        print(f"{r[0]:<10} {r[1]:>10.2f} {r[2]:>12.2f} {r[3]:>7.3f} {r[4]:>7.3f} {r[5]:>7.2f} "
              f"{r[6] if r[0] != 'simulated' else '-':>6} {r[7]:>6} {str(r[8]):>6}")


if __name__ == "__main__":
    main()
