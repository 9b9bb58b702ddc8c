#!/usr/bin/env bash
# Running cost of the TV showcase on a 1920x1080 X display (Xvfb), in one run, side by side:
#   1. tavik-rivo on "/vitrin" with Qt's software renderer,
#   2. tavik-rivo on "/vitrin" with OpenGL (Mesa llvmpipe under Xvfb: no GPU here),
#   3. a plain Chromium kiosk page (bench/vitrin/board.html) that polls the same JSON every
#      second and draws the same clock, three tables and scrolling line (all processes summed).
# Each runs alone against the same rivo-server (one snapshot per second) with its ticker moving;
# after a warm-up, CPU % (user + system, 100 % = one core) and memory (RSS and PSS of the whole
# process tree, mean and peak) are sampled every second for DURATION seconds. Then the ticker's
# frame pacing of tavik-rivo with each renderer: intervals between rendered frames over
# PACING seconds (median, 99th percentile), from Qt's render-loop timing log.
#
#   bench/vitrin_showcase.sh [BUILD_DIR]
#
# Environment: DURATION (default 120), WARMUP (default 15), PACING (default 20), DISPLAY_NUM
# (default 97), PACING_ONLY (set: only the frame pacing). Needs Xvfb and chromium (apt-get install xvfb chromium). Not run by CI.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-${RIVO_BUILD_DIR:-$here/build}}"
duration="${DURATION:-120}"
warmup="${WARMUP:-15}"
pacing="${PACING:-20}"
display=":${DISPLAY_NUM:-97}"
app="$build/src/app/tavik-rivo"
server="$build/server/rivo-server"
for bin in "$app" "$server"; do
    [ -x "$bin" ] || { echo "bench: $bin is missing; build it first" >&2; exit 1; }
done
for tool in Xvfb chromium curl python3; do
    command -v "$tool" >/dev/null || { echo "bench: $tool is missing" >&2; exit 1; }
done

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
sleep 1

mkdir -p "$work/server"
"$server" --listen 127.0.0.1 --port 0 --data-dir "$work/server" >"$work/server.out" 2>/dev/null &
pids+=($!)
api=""
for _ in $(seq 1 100); do
    line="$(head -n 1 "$work/server.out" 2>/dev/null || true)"
    [ -n "$line" ] && { api="${line#rivo-server listening on }"; break; }
    sleep 0.1
done
[ -n "$api" ] || { echo "bench: rivo-server did not start" >&2; exit 1; }
key="$(grep -o '"[0-9a-f]\{64\}"' "$build/generated/rivo_config.h" | head -n 1 | tr -d '"')"

# TV mode on, so that the program starts on the showcase.
password="$(head -n 1 "$work/server/initial-admin-password")"
token="$(curl -sf -X POST -H 'Content-Type: application/json' \
    -d "{\"username\":\"admin\",\"password\":\"$password\"}" "$api/admin/login.php" |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["data"]["token"])')"
curl -sf -X PUT -H 'Content-Type: application/json' -H "Authorization: Bearer $token" \
    -d '{"app_settings":{"tv_mode_enabled":true}}' "$api/settings.php" >/dev/null

# All processes of a tree, the root first.
tree() {
    local pid="$1" child
    echo "$pid"
    for child in $(ps -o pid= --ppid "$pid" 2>/dev/null); do tree "$child"; done
}
# "ticks rss_kb pss_kb" summed over a process tree.
sample() {
    local ticks=0 rss=0 pss=0 pid stat
    for pid in $(tree "$1"); do
        stat="$(cut -d' ' -f14,15 "/proc/$pid/stat" 2>/dev/null)" || continue
        ticks=$((ticks + ${stat% *} + ${stat#* }))
        rss=$((rss + $(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)))
        pss=$((pss + $(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup" 2>/dev/null || echo 0)))
    done
    echo "$ticks $rss $pss"
}
# Measures a running tree: prints "cpu% rss_mean_mb rss_max_mb pss_mean_mb pss_max_mb".
measure() {
    local root="$1" hz first start end s=""
    hz="$(getconf CLK_TCK)"
    sleep "$warmup"
    : >"$work/samples"
    start="$(date +%s.%N)"
    first="$(sample "$root")"
    for _ in $(seq 1 "$duration"); do
        sleep 1
        s="$(sample "$root")"
        echo "$s" >>"$work/samples"
    done
    end="$(date +%s.%N)"
    python3 - "$first" "$s" "$start" "$end" "$hz" "$work/samples" <<'PY'
import sys
t0 = int(sys.argv[1].split()[0]); t1 = int(sys.argv[2].split()[0])
elapsed = float(sys.argv[4]) - float(sys.argv[3]); hz = int(sys.argv[5])
rows = [tuple(int(v) for v in line.split()) for line in open(sys.argv[6]) if line.strip()]
rss = [r[1] / 1024 for r in rows]; pss = [r[2] / 1024 for r in rows]
print(f"{100 * (t1 - t0) / hz / elapsed:.1f} {sum(rss)/len(rss):.0f} {max(rss):.0f} "
      f"{sum(pss)/len(pss):.0f} {max(pss):.0f}")
PY
}

run_app() {
    local label="$1"; shift
    mkdir -p "$work/app-$label"
    env "$@" "$app" --api-base "$api" --data-dir "$work/app-$label" --window-size 1920x1080 \
        >/dev/null 2>&1 &
    local pid=$!
    pids+=("$pid")
    result="$(measure "$pid")"
    kill "$pid"; wait "$pid" 2>/dev/null || true
    printf '%-34s %s\n' "$label" "$result" >>"$work/results"
}

run_chromium() {
    chromium --no-sandbox --kiosk --no-first-run --noerrdialogs --disable-web-security \
        --disable-features=Translate --password-store=basic --user-data-dir="$work/chromium" \
        --window-size=1920,1080 --window-position=0,0 \
        "file://$here/bench/vitrin/board.html?api=$api&key=$key" >/dev/null 2>&1 &
    local pid=$!
    pids+=("$pid")
    result="$(measure "$pid")"
    kill "$pid"; wait "$pid" 2>/dev/null || true
    printf '%-34s %s\n' "chromium kiosk" "$result" >>"$work/results"
}

# Frame pacing: render-loop timing lines, stamped with the process time in milliseconds.
pace() {
    local label="$1"; shift
    mkdir -p "$work/pace-$label"
    env "$@" QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true" \
        QT_MESSAGE_PATTERN="%{time process} %{message}" \
        "$app" --api-base "$api" --data-dir "$work/pace-$label" --window-size 1920x1080 \
        >/dev/null 2>"$work/pace-$label.log" &
    local pid=$!
    pids+=("$pid")
    sleep $((warmup + pacing))
    kill "$pid"; wait "$pid" 2>/dev/null || true
    python3 - "$work/pace-$label.log" "$label" "$warmup" <<'PY'
import statistics, sys
times = []
for line in open(sys.argv[1], errors="replace"):
    if "Frame rendered" not in line and "frame rendered" not in line:
        continue
    t = float(line.split()[0])
    if t >= float(sys.argv[3]):  # after the warm-up
        times.append(t)
gaps = sorted((b - a) * 1000 for a, b in zip(times, times[1:]))
if not gaps:
    print(f"{sys.argv[2]:<34} no frames logged"); sys.exit()
p99 = gaps[min(len(gaps) - 1, int(round(0.99 * (len(gaps) - 1))))]
print(f"{sys.argv[2]:<34} frames {len(gaps) + 1:5d}  median {statistics.median(gaps):5.1f} ms"
      f"  p99 {p99:5.1f} ms  max {gaps[-1]:6.1f} ms")
PY
}

echo "bench: rivo-server at $api; ${warmup}s warm-up, ${duration}s per subject" >&2
: >"$work/results"
if [ -z "${PACING_ONLY:-}" ]; then
    run_app "tavik-rivo (software renderer)" QT_QUICK_BACKEND=software
    run_app "tavik-rivo (OpenGL, llvmpipe)" QSG_RHI_BACKEND=opengl
    run_chromium
fi

echo "Showcase at 1920x1080 on Xvfb, one snapshot per second, ticker moving (${duration}s)"
printf '%-34s %6s %14s %14s\n' "subject" "CPU %" "RSS mean/max" "PSS mean/max"
while read -r line; do
    label="${line:0:34}"
    read -r cpu rss_mean rss_max pss_mean pss_max <<<"${line:35}"
    printf '%-34s %6s %7s/%-4s MB %7s/%-4s MB\n' "$label" "$cpu" "$rss_mean" "$rss_max" \
        "$pss_mean" "$pss_max"
done <"$work/results"
echo
echo "Ticker frame pacing (${pacing}s): intervals between rendered frames"
pace "tavik-rivo (software renderer)" QT_QUICK_BACKEND=software
pace "tavik-rivo (OpenGL, llvmpipe)" QSG_RHI_BACKEND=opengl
