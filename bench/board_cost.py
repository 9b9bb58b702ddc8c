#!/usr/bin/env python3
"""CPU and memory of the running board, side by side in one run.

Starts Xvfb at 1920x1080 (its OpenGL is Mesa's llvmpipe, as on a box without a GPU driver),
rivo-server with its simulated market ticking every second, and then tavik-rivo in each
configuration in turn, each for the same time against the same server:

  auto      no option, no QT_QUICK_BACKEND: the program's own choice
  opengl    --renderer opengl (the OpenGL scene graph on llvmpipe)
  software  --renderer software (Qt Quick's software renderer)

For each it reports the start-to-first-price time (launch until the first frame showing a
price snapshot is presented), the mean CPU % of one core and the mean RSS over the measured
window after a warm-up, and at the end the ratios to the software renderer.

  bench/board_cost.py [BUILD_DIR]

Environment: DURATION (measured seconds per configuration, default 60), WARMUP (seconds,
default 5), ROUNDS (repetitions of the three configurations, default 1), ROUTE ("/" or
"/vitrin"; "/vitrin" turns TV mode on through the admin API; default "/"), CONFIGS (subset,
e.g. "auto software"). Not run by CI.
"""
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = sys.argv[1] if len(sys.argv) > 1 else os.environ.get("RIVO_BUILD_DIR", HERE + "/build")
DURATION = float(os.environ.get("DURATION", "60"))
WARMUP = float(os.environ.get("WARMUP", "5"))
ROUNDS = int(os.environ.get("ROUNDS", "1"))
ROUTE = os.environ.get("ROUTE", "/")
CONFIGS = os.environ.get("CONFIGS", "auto opengl software").split()
OPTIONS = {"auto": [], "opengl": ["--renderer", "opengl"], "software": ["--renderer", "software"]}
TICK = os.sysconf("SC_CLK_TCK")
PAGE = os.sysconf("SC_PAGE_SIZE")


def free_display():
    for n in range(90, 200):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return n
    raise SystemExit("no free X display number")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def rss_bytes(pid):
    with open(f"/proc/{pid}/statm") as f:
        return int(f.read().split()[1]) * PAGE


def start_server(work):
    env = dict(os.environ, RIVO_ADMIN_PASSWORD="bench-" + os.urandom(6).hex())
    out = open(f"{work}/server.out", "w+")
    proc = subprocess.Popen([f"{BUILD}/server/rivo-server", "--port", "0", "--data-dir",
                             f"{work}/server", "--tick-ms", "1000"],
                            stdout=out, stderr=subprocess.DEVNULL, env=env)
    for _ in range(100):
        out.seek(0)
        line = out.readline()
        if line.startswith("rivo-server listening on "):
            return proc, line.split()[-1], env["RIVO_ADMIN_PASSWORD"]
        time.sleep(0.1)
    raise SystemExit("rivo-server did not start")


def api(base, path, body=None, token=None, method=None):
    req = urllib.request.Request(base + "/" + path, method=method,
                                 data=json.dumps(body).encode() if body is not None else None)
    req.add_header("Content-Type", "application/json")
    if token:
        req.add_header("Authorization", "Bearer " + token)
    with urllib.request.urlopen(req, timeout=10) as r:
        return json.loads(r.read())


def turn_tv_mode_on(base, password):
    login = api(base, "admin/login.php", {"username": "admin", "password": password})
    token = login["data"]["token"]
    api(base, "settings.php", {"app_settings": {"tv_mode_enabled": True}}, token, "PUT")


def run_board(name, base, display, work):
    data = f"{work}/app-{name}"
    shutil.rmtree(data, ignore_errors=True)
    env = {k: v for k, v in os.environ.items()
           if k not in ("QT_QUICK_BACKEND", "QT_QPA_PLATFORM", "QSG_RHI_BACKEND")}
    env.update(DISPLAY=f":{display}", TAVIK_RIVO_TRACE_START="1", LC_ALL="C.UTF-8")
    err = open(f"{work}/board-{name}.err", "w+")
    started = time.monotonic_ns()
    proc = subprocess.Popen([f"{BUILD}/src/app/tavik-rivo", "--api-base", base, "--data-dir",
                             data, "--window-size", "1920x1080"] + OPTIONS[name],
                            stdout=subprocess.DEVNULL, stderr=err, env=env)
    first = None
    deadline = time.monotonic() + 30
    while first is None and time.monotonic() < deadline and proc.poll() is None:
        time.sleep(0.02)
        err.seek(0)
        for line in err:
            if line.startswith("first-price-frame monotonic_ns="):
                first = (int(line.split("=")[1]) - started) / 1e6
    if first is None:
        proc.kill()
        err.seek(0)
        raise SystemExit(f"{name}: no price frame within 30 s\n{err.read()}")
    time.sleep(WARMUP)
    t0, c0 = time.monotonic(), cpu_ticks(proc.pid)
    rss = []
    while time.monotonic() - t0 < DURATION:
        time.sleep(1)
        rss.append(rss_bytes(proc.pid))
    t1, c1 = time.monotonic(), cpu_ticks(proc.pid)
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    err.seek(0)
    choice = next((l.strip() for l in err if "renderer:" in l), "?")
    return {"first_ms": first, "cpu": 100.0 * (c1 - c0) / TICK / (t1 - t0),
            "rss_mb": sum(rss) / len(rss) / 2**20, "choice": choice}


def main():
    work = tempfile.mkdtemp(prefix="board-cost-")
    display = free_display()
    xvfb = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1920x1080x24", "-nolisten",
                             "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    server = None
    try:
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{display}"):
                break
            time.sleep(0.05)
        server, base, password = start_server(work)
        if ROUTE == "/vitrin":
            turn_tv_mode_on(base, password)
        print(f"Xvfb :{display} 1920x1080x24; route {ROUTE}; {DURATION:.0f} s per run after {WARMUP:.0f} s warm-up, "
              f"{ROUNDS} round(s)", flush=True)
        results = {name: [] for name in CONFIGS}
        for _ in range(ROUNDS):
            for name in CONFIGS:
                r = run_board(name, base, display, work)
                results[name].append(r)
                print(f"  {name:9s} first price {r['first_ms']:6.0f} ms  CPU {r['cpu']:5.1f} %  "
                      f"RSS {r['rss_mb']:5.0f} MB  ({r['choice']})", flush=True)
        print("\nconfiguration  first price ms  CPU % of a core  RSS MB  CPU vs software  "
              "RSS vs software")
        mean = {n: {k: sum(r[k] for r in rs) / len(rs) for k in ("first_ms", "cpu", "rss_mb")}
                for n, rs in results.items()}
        ref = mean.get("software")
        for name, m in mean.items():
            ratio_cpu = f"{m['cpu'] / ref['cpu']:.2f}x" if ref and ref["cpu"] else "-"
            ratio_rss = f"{m['rss_mb'] / ref['rss_mb']:.2f}x" if ref else "-"
            print(f"{name:14s} {m['first_ms']:14.0f} {m['cpu']:16.1f} {m['rss_mb']:7.0f} "
                  f"{ratio_cpu:>16s} {ratio_rss:>16s}")
    finally:
        if server:
            server.terminate()
            server.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
