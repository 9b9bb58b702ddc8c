#!/usr/bin/env bash
# Running cost of the TV showcase on an X display (Xvfb), in one run, side by side:
#   1. tavik-rivo on "/vitrin" with Qt's software renderer,
#   2. tavik-rivo on "/vitrin" with OpenGL (Mesa llvmpipe under Xvfb: no GPU here),
#   3. a plain Chromium kiosk page (bench/vitrin/board.html) that polls the same JSON every
#      second and draws the same clock, three tables and scrolling line (all processes summed).
# Each runs alone at 1920x1080 against the same rivo-server (one snapshot per second) with its
# ticker moving; after a warm-up, CPU % (user + system, 100 % = one core) and memory (RSS and PSS
# of the whole process tree, mean and peak) are sampled every second for DURATION seconds.
# Then the frames of tavik-rivo, PACING seconds per row after the warm-up: at 1920x1080 with each
# renderer, at 3840x2160 (a 4K TV) with each renderer, and at 1920x1080 with a new snapshot every
# 250 ms (a second rivo-server with --tick-ms 250, the board polling it every 250 ms through
# TAVIK_RIVO_POLL_MS). Per row: the intervals between presented frames (median, 99th percentile,
# maximum, and how many exceeded 20 ms) and the scene graph's work per frame, synchronisation
# plus rendering (median, 99th percentile), both from the program's TAVIK_RIVO_FRAME_COST trace
# (one line per presented frame, stamped on the thread that renders, whichever render loop runs);
# and the CPU % and RSS over that window. The renderer is chosen with the program's --renderer.
# A bare 60 Hz loop (bench/timing_probe.py) measures how late the machine itself wakes a thread:
# alone first, then beside each row, where the late frames that overlap its own late wake-ups
# are counted (on a virtual machine the host can hold the whole machine for several ms). The
# rows are computed by bench/frame_rows.py.
#
#   bench/vitrin_showcase.sh [BUILD_DIR]
#
# Environment: DURATION (default 120), WARMUP (default 15), PACING (default 20), DISPLAY_NUM
# (default 97: the 1920x1080 screen), DISPLAY_4K_NUM (default 98: the 3840x2160 screen),
# PACING_ONLY (set: only the frame rows). Needs Xvfb and chromium (apt-get install xvfb
# chromium). Not run by CI.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-${RIVO_BUILD_DIR:-$here/build}}"
duration="${DURATION:-120}"
warmup="${WARMUP:-15}"
pacing="${PACING:-20}"
display=":${DISPLAY_NUM:-97}"
display4k=":${DISPLAY_4K_NUM:-98}"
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
Xvfb "$display4k" -screen 0 3840x2160x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1

# Starts a rivo-server with TV mode on (so that the program starts on the showcase); its API base
# goes to $work/NAME.api. Arguments after the name go to the server.
start_server() {
    local name="$1" api="" line password token
    shift
    mkdir -p "$work/$name"
    "$server" --listen 127.0.0.1 --port 0 --data-dir "$work/$name" "$@" \
        >"$work/$name.out" 2>/dev/null &
    pids+=($!)
    for _ in $(seq 1 100); do
        line="$(head -n 1 "$work/$name.out" 2>/dev/null || true)"
        [ -n "$line" ] && { api="${line#rivo-server listening on }"; break; }
        sleep 0.1
    done
    [ -n "$api" ] || { echo "bench: rivo-server did not start" >&2; exit 1; }
    password="$(head -n 1 "$work/$name/initial-admin-password")"
    token="$(curl -sf -X POST -H 'Content-Type: application/json' \
        -d "{\"username\":\"admin\",\"password\":\"$password\"}" "$api/admin/login.php" |
        python3 -c 'import json,sys; print(json.load(sys.stdin)["data"]["token"])')"
    curl -sf -X PUT -H 'Content-Type: application/json' -H "Authorization: Bearer $token" \
        -d '{"app_settings":{"tv_mode_enabled":true}}' "$api/settings.php" >/dev/null
    echo "$api" >"$work/$name.api"
}
start_server server
api="$(cat "$work/server.api")"
start_server server-250ms --tick-ms 250
api250="$(cat "$work/server-250ms.api")"
key="$(grep -o '"[0-9a-f]\{64\}"' "$build/generated/rivo_config.h" | head -n 1 | tr -d '"')"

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

# Splits the arguments into VAR=VALUE settings ($vars) and the program's own options ($opts).
split_args() {
    vars=(); opts=()
    for arg in "$@"; do
        if [[ "$arg" == --* ]]; then opts+=("$arg"); else vars+=("$arg"); fi
    done
}

run_app() {
    local label="$1"; shift
    split_args "$@"
    mkdir -p "$work/app-$label"
    env DISPLAY="$display" "${vars[@]}" "$app" --api-base "$api" --data-dir "$work/app-$label" \
        --window-size 1920x1080 "${opts[@]}" >/dev/null 2>&1 &
    local pid=$!
    pids+=("$pid")
    result="$(measure "$pid")"
    kill "$pid"; wait "$pid" 2>/dev/null || true
    printf '%-34s %s\n' "$label" "$result" >>"$work/results"
}

run_chromium() {
    DISPLAY="$display" chromium --no-sandbox --kiosk --no-first-run --noerrdialogs \
        --disable-web-security --disable-features=Translate --password-store=basic \
        --user-data-dir="$work/chromium" --window-size=1920,1080 --window-position=0,0 \
        "file://$here/bench/vitrin/board.html?api=$api&key=$key" >/dev/null 2>&1 &
    local pid=$!
    pids+=("$pid")
    result="$(measure "$pid")"
    kill "$pid"; wait "$pid" 2>/dev/null || true
    printf '%-34s %s\n' "chromium kiosk" "$result" >>"$work/results"
}

# One frame row: the program alone for the warm-up and PACING seconds on the given display and
# window size against the given server, with the program's frame-cost trace on standard error.
# Beside it for the same PACING seconds runs the bare 60 Hz probe (bench/timing_probe.py); its
# row follows, with how many of the program's late frames (over 20 ms) overlap a late wake-up of
# the probe: those were late for any thread on this machine, not for the program's work.
#   pace LABEL DISPLAY SIZE API [VAR=VALUE...] [--OPTION...]
pace() {
    local label="$1" on="$2" size="$3" base="$4" hz before after probe
    shift 4
    hz="$(getconf CLK_TCK)"
    split_args "$@"
    mkdir -p "$work/pace-$label"
    env DISPLAY="$on" "${vars[@]}" TAVIK_RIVO_FRAME_COST=1 \
        "$app" --api-base "$base" --data-dir "$work/pace-$label" --window-size "$size" \
        "${opts[@]}" >/dev/null 2>"$work/pace-$label.log" &
    local pid=$!
    pids+=("$pid")
    sleep "$warmup"
    before="$(sample "$pid") $(date +%s.%N)"
    python3 "$here/bench/timing_probe.py" "$pacing" "$work/probe-$label" &
    probe=$!
    sleep "$pacing"
    wait "$probe"
    after="$(sample "$pid") $(date +%s.%N)"
    kill "$pid"; wait "$pid" 2>/dev/null || true
    [ -z "${KEEP_LOGS:-}" ] || cp "$work/pace-$label.log" "$work/probe-$label" "$KEEP_LOGS/"
    python3 "$here/bench/frame_rows.py" frames "$label" "$work/pace-$label.log" \
        "$work/probe-$label" "$before" "$after" "$hz"
}

echo "bench: rivo-server at $api (one snapshot per second) and $api250 (one per 250 ms);" \
    "${warmup}s warm-up, ${duration}s per subject, ${pacing}s per frame row" >&2
: >"$work/results"
if [ -z "${PACING_ONLY:-}" ]; then
    run_app "tavik-rivo (software renderer)" --renderer=software
    run_app "tavik-rivo (OpenGL, llvmpipe)" --renderer=opengl
    run_chromium

    echo "Showcase at 1920x1080 on Xvfb, one snapshot per second, ticker moving (${duration}s)"
    printf '%-34s %6s %14s %14s\n' "subject" "CPU %" "RSS mean/max" "PSS mean/max"
    while read -r line; do
        label="${line:0:34}"
        read -r cpu rss_mean rss_max pss_mean pss_max <<<"${line:35}"
        printf '%-34s %6s %7s/%-4s MB %7s/%-4s MB\n' "$label" "$cpu" "$rss_mean" "$rss_max" \
            "$pss_mean" "$pss_max"
    done <"$work/results"
    echo
fi

echo "Frames of tavik-rivo, ticker moving (${pacing}s per row): intervals between presented"
echo "frames, how many exceeded 20 ms, the scene graph's sync + render per frame, CPU and RSS (MB)"
printf '%-36s %5s  %-23s %4s   %-14s  %5s  %4s\n' "row" "frames" "interval med/p99/max ms" \
    ">20" "sg med/p99 ms" "CPU %" "RSS"
python3 "$here/bench/timing_probe.py" "$pacing" "$work/probe-alone"
python3 "$here/bench/frame_rows.py" probe "bare 60 Hz probe, alone" "$work/probe-alone"
pace "software, 1920x1080, 1 s" "$display" 1920x1080 "$api" --renderer=software
pace "OpenGL llvmpipe, 1920x1080, 1 s" "$display" 1920x1080 "$api" --renderer=opengl
pace "software, 3840x2160, 1 s" "$display4k" 3840x2160 "$api" --renderer=software
pace "OpenGL llvmpipe, 3840x2160, 1 s" "$display4k" 3840x2160 "$api" --renderer=opengl
pace "software, 1920x1080, 250 ms" "$display" 1920x1080 "$api250" --renderer=software \
    TAVIK_RIVO_POLL_MS=250
