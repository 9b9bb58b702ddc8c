#!/usr/bin/env bash
# Takes docs/screenshots/vitrin-bare-x-1920x1080.png: the whole screen of a bare 1920x1080 X
# display (Xvfb, no window manager), with the program started on the showcase (TV mode switched
# on through the admin API) against rivo-server. Needs the built tavik-rivo and rivo-server,
# Xvfb, curl, python3 and ImageMagick's import. Prints the window's place as the X server has it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RIVO_BUILD_DIR:-$here/build}"
out="${1:-$here/docs/screenshots/vitrin-bare-x-1920x1080.png}"
work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -n1 "$work/display")"

port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
api="http://127.0.0.1:$port/api"
cat >"$work/news.json" <<'JSON'
{"items":[{"title":"Gram altın güne yükselişle başladı","source":"Tavik Rivo"},
          {"title":"Dolar/TL yatay seyrediyor","source":"Piyasa"}]}
JSON
"$build/server/rivo-server" --listen 127.0.0.1 --port "$port" --data-dir "$work/server" \
    --news-file "$work/news.json" >"$work/server.out" 2>"$work/server.log" &
pids+=($!)
for _ in $(seq 100); do curl -fs "$api/news.php" >/dev/null && break; sleep 0.1; done
password_file="$(sed -n 's/.*initial admin password is in \([^ ]*\) .*/\1/p' "$work/server.log")"
password="$(tr -d '\n' <"$password_file")"
token="$(curl -fs -H 'Content-Type: application/json' \
    -d "$(python3 -c 'import json, sys; print(json.dumps({"username": "admin", "password": sys.argv[1]}))' "$password")" \
    "$api/admin/login.php" | python3 -c 'import json, sys; print(json.load(sys.stdin)["data"]["token"])')"
curl -fs -X PUT -H 'Content-Type: application/json' -H "Authorization: Bearer $token" \
    -d '{"app_settings":{"tv_mode_enabled":true}}' "$api/settings.php" >/dev/null

DISPLAY="$display" QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software TAVIK_RIVO_TOKEN_STORE=file \
    "$build/src/app/tavik-rivo" --api-base "$api" --data-dir "$work/app" >"$work/app.log" 2>&1 &
pids+=($!)
sleep "${RIVO_SHOT_WAIT:-8}"
xwininfo -display "$display" -root -tree | grep -F '"Tavik Rivo"' || true
import -display "$display" -window root "$out"
echo "saved $out"
