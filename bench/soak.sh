#!/usr/bin/env bash
# A day of a shop's TV in an hour: the showcase of tavik-rivo runs against rivo-server with every
# product moving on every one-second poll (each row changes and flashes each second) and the news
# band refreshed every 10 s instead of every 15 minutes. Every 10 s the board's resident memory,
# open file descriptors and threads are read from /proc; after the warm-up the least-squares
# slope of each is printed per hour. Goal: RSS slope at most 0.5 MB/h, no growth in descriptors
# or threads.
#
#   bench/soak.sh [BUILD_DIR]
#
# Environment:
#   DURATION     length of the whole run, warm-up included: N (seconds), Ns, Nm or Nh
#                (default 60m)
#   WARMUP       the part left out of the slopes (default 5m)
#   PLATFORM     xvfb (default: a 1920x1080 X display of its own, as a TV box has) or offscreen
#   DISPLAY_NUM  the Xvfb display number (default 96)
#   OUT          folder for the samples (samples.csv), the logs and a last screenshot (default:
#                a new folder under /tmp, kept)
# Needs Xvfb (or PLATFORM=offscreen), curl and python3. Not run by CI: it takes an hour.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-${RIVO_BUILD_DIR:-$here/build}}"
app="$build/src/app/tavik-rivo"
server="$build/server/rivo-server"
platform="${PLATFORM:-xvfb}"
display=":${DISPLAY_NUM:-96}"
interval=10

# "90", "90s", "10m", "1h" -> seconds.
seconds() {
    local value="$1"
    if ! [[ "$value" =~ ^([0-9]{1,6})([smh]?)$ ]]; then
        echo "soak: '$value' is not a duration (N, Ns, Nm or Nh)" >&2
        exit 2
    fi
    local n=$((10#${BASH_REMATCH[1]}))
    case "${BASH_REMATCH[2]}" in
    h) echo $((n * 3600)) ;;
    m) echo $((n * 60)) ;;
    *) echo "$n" ;;
    esac
}
duration="$(seconds "${DURATION:-60m}")"
warmup="$(seconds "${WARMUP:-5m}")"
if [ "$duration" -le $((warmup + 3 * interval)) ]; then
    echo "soak: DURATION ($duration s) must be longer than WARMUP ($warmup s) by 30 s at least" >&2
    exit 2
fi

for bin in "$app" "$server"; do
    [ -x "$bin" ] || { echo "soak: $bin is missing; build it first" >&2; exit 1; }
done
tools=(curl python3)
[ "$platform" = xvfb ] && tools+=(Xvfb)
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "soak: $tool is missing" >&2; exit 1; }
done

out="${OUT:-$(mktemp -d /tmp/rivo-soak.XXXXXX)}"
mkdir -p "$out/server" "$out/board"
chmod 700 "$out/server" "$out/board"
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT

"$server" --listen 127.0.0.1 --port 0 --data-dir "$out/server" --move-every-second \
    --news-refresh-seconds 10 >"$out/server.out" 2>"$out/server.err" &
pids+=($!)
api=""
for _ in $(seq 1 100); do
    line="$(head -n 1 "$out/server.out" 2>/dev/null || true)"
    [ -n "$line" ] && { api="${line#rivo-server listening on }"; break; }
    sleep 0.1
done
[ -n "$api" ] || { echo "soak: rivo-server did not start (see $out/server.err)" >&2; exit 1; }

# TV mode on, so that the board starts on the showcase.
password="$(head -n 1 "$out/server/initial-admin-password")"
token="$(curl -sf -X POST -H 'Content-Type: application/json' \
    -d "{\"username\":\"admin\",\"password\":\"$password\"}" "$api/admin/login.php" |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["data"]["token"])')"
curl -sf -X PUT -H 'Content-Type: application/json' -H "Authorization: Bearer $token" \
    -d '{"app_settings":{"tv_mode_enabled":true}}' "$api/settings.php" >/dev/null

if [ "$platform" = xvfb ]; then
    Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    export DISPLAY="$display" QT_QPA_PLATFORM=xcb
    for _ in $(seq 1 50); do
        [ -e "/tmp/.X11-unix/X${display#:}" ] && break
        sleep 0.1
    done
else
    export QT_QPA_PLATFORM=offscreen
fi

RIVO_NEWS_REFRESH_SECONDS=10 "$app" --api-base "$api" --data-dir "$out/board" \
    --window-size 1920x1080 >"$out/board.out" 2>"$out/board.err" &
board=$!
pids+=("$board")

echo "soak: board pid $board on $platform against $api; $duration s in all, warm-up $warmup s," \
    "a sample every $interval s into $out/samples.csv"
echo "t_s,rss_kb,fds,threads" >"$out/samples.csv"
start="$(date +%s)"
next=0
while [ "$next" -le "$duration" ]; do
    now=$(($(date +%s) - start))
    [ "$now" -lt "$next" ] && sleep $((next - now))
    if ! kill -0 "$board" 2>/dev/null; then
        echo "soak: the board ended after $next s; its log:" >&2
        tail -n 20 "$out/board.err" >&2
        exit 1
    fi
    rss="$(awk '/^VmRSS/ {print $2}' "/proc/$board/status")"
    threads="$(awk '/^Threads/ {print $2}' "/proc/$board/status")"
    fds="$(find "/proc/$board/fd" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l)"
    echo "$(($(date +%s) - start)),$rss,$fds,$threads" >>"$out/samples.csv"
    next=$((next + interval))
done

if [ "$platform" = xvfb ] && command -v import >/dev/null; then
    import -display "$display" -window root "$out/last-frame.png" 2>/dev/null || true
fi

python3 - "$out/samples.csv" "$warmup" <<'PY'
import csv, sys
rows = [r for r in csv.DictReader(open(sys.argv[1]))]
warmup = int(sys.argv[2])
kept = [r for r in rows if int(r["t_s"]) >= warmup]
t = [int(r["t_s"]) / 3600 for r in kept]

def slope(ys):
    n = len(t); mt = sum(t) / n; my = sum(ys) / n
    var = sum((x - mt) ** 2 for x in t)
    return sum((x - mt) * (y - my) for x, y in zip(t, ys)) / var

series = {
    "RSS (MB)": [int(r["rss_kb"]) / 1024 for r in kept],
    "open fds": [int(r["fds"]) for r in kept],
    "threads": [int(r["threads"]) for r in kept],
}
minutes = (int(kept[-1]["t_s"]) - int(kept[0]["t_s"])) / 60
print(f"soak: {len(rows)} samples; slopes over the {minutes:.0f} min after a "
      f"{warmup / 60:.0f} min warm-up ({len(kept)} samples)")
print(f"{'':10} {'first':>9} {'last':>9} {'min':>9} {'max':>9} {'slope/h':>10}")
slopes = {}
for name, ys in series.items():
    slopes[name] = slope(ys)
    print(f"{name:10} {ys[0]:9.1f} {ys[-1]:9.1f} {min(ys):9.1f} {max(ys):9.1f} "
          f"{slopes[name]:+10.2f}")
ok = slopes["RSS (MB)"] <= 0.5 and max(series["open fds"][-6:]) <= max(series["open fds"][:6]) \
    and max(series["threads"][-6:]) <= max(series["threads"][:6])
print("soak: goal (RSS <= 0.5 MB/h, no growth in fds or threads) " + ("met" if ok else "MISSED"))
PY
echo "soak: samples, logs and the last frame are in $out"
