#!/usr/bin/env bash
# Throughput of prices.php on loopback: rivo-server answering with its in-memory reply, against
# nginx serving the same bytes as a static file, measured with wrk in one run.
#
#   bench/prices_throughput.sh [BUILD_DIR]
#
# Environment: DURATION (default 10s), CONNECTIONS (default 50), THREADS (wrk threads,
# default 1), NGINX_WORKERS (default 1: one worker, as rivo-server runs one event loop).
# Installs wrk and nginx with apt-get when they are missing. Not run by CI.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-${RIVO_BUILD_DIR:-$here/build}}"
duration="${DURATION:-10s}"
connections="${CONNECTIONS:-50}"
threads="${THREADS:-1}"
workers="${NGINX_WORKERS:-1}"

need=()
command -v wrk >/dev/null || need+=(wrk)
command -v nginx >/dev/null || [ -x /usr/sbin/nginx ] || need+=(nginx-light)
if [ ${#need[@]} -gt 0 ]; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${need[@]}" >/dev/null
fi
nginx_bin="$(command -v nginx || echo /usr/sbin/nginx)"

server="$build/server/rivo-server"
if [ ! -x "$server" ]; then
    cmake --build "$build" --target rivo-server
fi

work="$(mktemp -d)"
server_pid=""
nginx_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

key="${RIVO_APP_KEY:-$(sed -n 's/.*appKey = "\([0-9a-f]*\)".*/\1/p' "$build/generated/rivo_config.h")}"
mkdir -p "$work/data" "$work/www"

# rivo-server on a free port; its first line names the port.
RIVO_APP_KEY="$key" RIVO_ADMIN_PASSWORD="$(head -c 18 /dev/urandom | base64)" \
    "$server" --port 0 --data-dir "$work/data" >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
for _ in $(seq 50); do
    grep -q listening "$work/server.out" 2>/dev/null && break
    sleep 0.1
done
base="$(sed -n 's/^rivo-server listening on \(http:[^ ]*\)$/\1/p' "$work/server.out")"
[ -n "$base" ] || { cat "$work/server.err"; echo "rivo-server did not start" >&2; exit 1; }

# The same bytes as a static file behind nginx.
curl -sf -H "X-Tavik-App: $key" "$base/prices.php" >"$work/www/prices.php"
size=$(stat -c %s "$work/www/prices.php")
# nginx workers run as an unprivileged user when started by root.
chmod a+rx "$work" "$work/www"
chmod a+r "$work/www/prices.php"
nginx_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
cat >"$work/nginx.conf" <<CONF
worker_processes $workers;
daemon off;
pid $work/nginx.pid;
error_log $work/nginx-error.log warn;
events { worker_connections 4096; }
http {
    access_log off;
    client_body_temp_path $work/tmp-body;
    proxy_temp_path $work/tmp-proxy;
    fastcgi_temp_path $work/tmp-fastcgi;
    uwsgi_temp_path $work/tmp-uwsgi;
    scgi_temp_path $work/tmp-scgi;
    keepalive_requests 1000000;
    server {
        listen 127.0.0.1:$nginx_port;
        location = /api/prices.php {
            root $work/www;
            try_files /prices.php =404;
            default_type "application/json; charset=utf-8";
            add_header Cache-Control no-store;
        }
    }
}
CONF
"$nginx_bin" -p "$work" -c "$work/nginx.conf" &
nginx_pid=$!
for _ in $(seq 50); do
    curl -sf "http://127.0.0.1:$nginx_port/api/prices.php" >/dev/null 2>&1 && break
    sleep 0.1
done

run_wrk() {
    wrk -t"$threads" -c"$connections" -d"$duration" -H "X-Tavik-App: $key" "$1" |
        tee "$work/wrk.out" >&2
    if grep -q "Non-2xx" "$work/wrk.out"; then
        echo "error responses from $1; the figures would be meaningless" >&2
        exit 1
    fi
    awk '/^Requests\/sec/ {print $2}' "$work/wrk.out"
}

echo "== rivo-server $base/prices.php ($size bytes, $connections connections, $duration)" >&2
rivo_rps=$(run_wrk "$base/prices.php")
echo "== nginx static file, $workers worker(s)" >&2
nginx_rps=$(run_wrk "http://127.0.0.1:$nginx_port/api/prices.php")

ratio=$(awk -v a="$rivo_rps" -v b="$nginx_rps" 'BEGIN { printf "%.2f", a / b }')
echo
echo "prices.php reply: $size bytes"
echo "rivo-server: $rivo_rps requests/s"
echo "nginx static: $nginx_rps requests/s"
echo "ratio rivo-server / nginx: $ratio (target >= 0.80)"
