#!/usr/bin/env bash
# Throughput of prices.php on loopback, side by side in one run:
#
#   direct   rivo-server answering with its ready reply bytes, against nginx serving the same
#            bytes as a static file (plain HTTP/1.1, wrk);
#   proxy    rivo-server behind the deploy/ nginx configuration for real (TLS with a self-signed
#            certificate made here, HTTP/2 on, the 1 s micro-cache), against the same nginx
#            serving the bytes as a static file over the same TLS set-up; measured with h2load
#            over HTTP/1.1 and over HTTP/2 (as phones and boards connect), a fixed number of
#            requests per connection.
#
# each at 50 and at 2000 connections, with the listen-queue overflows (TcpExtListenOverflows)
# counted during every run.
#
#   bench/prices_throughput.sh [BUILD_DIR]
#
# Environment: DURATION (seconds per wrk run, default 10), REQUESTS_PER_CONNECTION (h2load,
# default 200), MIN_REQUESTS (h2load requests per run at least, default 150000, so that a run
# lasts seconds and not the first cache refresh alone), CONNECTIONS (default "50 2000"),
# THREADS (client threads, default 1), NGINX_WORKERS (default 1: one worker, as rivo-server runs
# one event loop), ROUNDS (default 1), MODES (default "direct proxy").
# Installs wrk, h2load (nghttp2-client) and nginx with apt-get when they are missing. Loopback
# only; not run by CI.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-${RIVO_BUILD_DIR:-$here/build}}"
duration="${DURATION:-10}"
connection_counts="${CONNECTIONS:-50 2000}"
threads="${THREADS:-1}"
workers="${NGINX_WORKERS:-1}"
rounds="${ROUNDS:-1}"
modes="${MODES:-direct proxy}"
per_connection="${REQUESTS_PER_CONNECTION:-200}"
min_requests="${MIN_REQUESTS:-150000}"

need=()
command -v wrk >/dev/null || need+=(wrk)
command -v h2load >/dev/null || need+=(nghttp2-client)
command -v nginx >/dev/null || [ -x /usr/sbin/nginx ] || need+=(nginx-light)
command -v openssl >/dev/null || need+=(openssl)
if [ ${#need[@]} -gt 0 ]; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${need[@]}" >/dev/null
fi
nginx_bin="$(command -v nginx || echo /usr/sbin/nginx)"

server="$build/server/rivo-server"
[ -x "$server" ] || cmake --build "$build" --target rivo-server

# 2000 client connections plus as many on the serving side.
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true
[ "$(ulimit -n)" -ge 4200 ] || { echo "need at least 4200 open files (ulimit -n)" >&2; exit 1; }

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

free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}

key="${RIVO_APP_KEY:-$(sed -n 's/.*appKey = "\([0-9a-f]*\)".*/\1/p' "$build/generated/rivo_config.h")}"
mkdir -p "$work/data" "$work/www" "$work/cache"

# rivo-server on a free port, room for every bench connection; its first line names the port.
RIVO_APP_KEY="$key" RIVO_ADMIN_PASSWORD="$(head -c 18 /dev/urandom | base64)" \
    "$server" --port 0 --data-dir "$work/data" --behind-proxy --max-connections 2500 \
    >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
for _ in $(seq 50); do
    grep -q listening "$work/server.out" 2>/dev/null && break
    sleep 0.1
done
base="$(sed -n 's/^rivo-server listening on \(http:[^ ]*\)$/\1/p' "$work/server.out")"
[ -n "$base" ] || { cat "$work/server.err"; echo "rivo-server did not start" >&2; exit 1; }
server_port="${base##*:}"
server_port="${server_port%%/*}"

# The same bytes as a static file.
curl -sf -H "X-Tavik-App: $key" "$base/prices.php" >"$work/www/prices.php"
size=$(stat -c %s "$work/www/prices.php")
# nginx workers run as an unprivileged user when started by root.
chmod a+rx "$work" "$work/www"
chmod a+r "$work/www/prices.php"
chmod a+rwx "$work/cache"

# A self-signed certificate for 127.0.0.1, made for this run.
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 \
    -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1" \
    -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
chmod a+r "$work/key.pem" "$work/cert.pem"

static_port=$(free_port)
static_tls_port=$(free_port)
proxy_port=$(free_port)
redirect_port=$(free_port)

# The deploy configuration as it ships, with only addresses, paths and certificates put in.
sed -e "s#/var/cache/nginx/rivo#$work/cache#" \
    -e "s#server 127.0.0.1:8080;#server 127.0.0.1:$server_port;#" \
    -e "s#listen 80;#listen 127.0.0.1:$redirect_port;#" \
    -e "s#listen 443 ssl http2;#listen 127.0.0.1:$proxy_port ssl http2;#" \
    -e '/listen \[::\]/d' \
    -e "s#ssl_certificate .*#ssl_certificate $work/cert.pem;#" \
    -e "s#ssl_certificate_key .*#ssl_certificate_key $work/key.pem;#" \
    "$here/deploy/nginx-rivo.conf" >"$work/rivo-proxy.conf"

cat >"$work/nginx.conf" <<CONF
worker_processes $workers;
worker_rlimit_nofile 16384;
daemon off;
pid $work/nginx.pid;
error_log $work/nginx-error.log warn;
events { worker_connections 8192; }
http {
    access_log off;
    client_body_temp_path $work/tmp-body;
    proxy_temp_path $work/tmp-proxy;
    fastcgi_temp_path $work/tmp-fastcgi;
    uwsgi_temp_path $work/tmp-uwsgi;
    scgi_temp_path $work/tmp-scgi;
    keepalive_requests 1000000;
    # The same bytes as a file, over plain HTTP and over the proxy's TLS and HTTP/2 set-up.
    server {
        listen 127.0.0.1:$static_port;
        listen 127.0.0.1:$static_tls_port ssl http2;
        ssl_certificate     $work/cert.pem;
        ssl_certificate_key $work/key.pem;
        ssl_protocols TLSv1.2 TLSv1.3;
        ssl_session_cache shared:static_tls:10m;
        location = /api/prices.php {
            root $work/www;
            try_files /prices.php =404;
            default_type "application/json; charset=utf-8";
            add_header Cache-Control no-store;
        }
    }
    include $work/rivo-proxy.conf;
}
CONF
"$nginx_bin" -p "$work" -c "$work/nginx.conf" &
nginx_pid=$!
for _ in $(seq 50); do
    curl -sfk "https://127.0.0.1:$proxy_port/api/prices.php" -H "X-Tavik-App: $key" \
        >/dev/null 2>&1 && break
    sleep 0.1
done
cache_state=$(curl -sfk -o /dev/null -D - -H "X-Tavik-App: $key" \
    "https://127.0.0.1:$proxy_port/api/prices.php" | tr -d '\r' | sed -n 's/^x-cache: //Ip')
[ -n "$cache_state" ] || { cat "$work/nginx-error.log"; echo "the proxy does not answer" >&2; exit 1; }
protocol=$(curl -sk -o /dev/null -w '%{http_version}' -H "X-Tavik-App: $key" \
    "https://127.0.0.1:$proxy_port/api/prices.php")

listen_overflows() {
    awk '/^TcpExt:/ { if (!n) { for (i = 1; i <= NF; i++) col[$i] = i; n = 1 }
                      else print $col["ListenOverflows"] }' /proc/net/netstat
}

# run_client TOOL URL CONNECTIONS -> "requests/s overflows"
run_client() {
    local tool="$1" url="$2" conns="$3" before after rps
    before=$(listen_overflows)
    if [ "$tool" = wrk ]; then
        wrk -t"$threads" -c"$conns" -d"${duration}s" -H "X-Tavik-App: $key" "$url" \
            >"$work/client.out" 2>&1 || true
        if grep -q "Non-2xx" "$work/client.out"; then
            cat "$work/client.out" >&2
            echo "error responses from $url; the figures would be meaningless" >&2
            exit 1
        fi
        rps=$(awk '/^Requests\/sec/ {print $2}' "$work/client.out")
    else
        # h2load (HTTP/2, or HTTP/1.1 with --h1) by request count: its timed mode stalls with
        # many TLS connections. Every connection makes REQUESTS_PER_CONNECTION requests.
        local h1=() requests=$((conns * per_connection))
        [ "$tool" = h2load-h1 ] && h1=(--h1)
        [ "$requests" -ge "$min_requests" ] || requests=$min_requests
        timeout $((duration * 20 + 60)) h2load "${h1[@]}" -t"$threads" -c"$conns" -m1 \
            -n "$requests" -H "X-Tavik-App: $key" "$url" \
            >"$work/client.out" 2>&1 || true
        if ! grep -q "status codes: [0-9]* 2xx, 0 3xx, 0 4xx, 0 5xx" "$work/client.out" ||
            ! grep -q " 0 failed, 0 errored" "$work/client.out"; then
            cat "$work/client.out" >&2
            echo "failed requests to $url; the figures would be meaningless" >&2
            exit 1
        fi
        rps=$(sed -n 's/^finished in .*, \([0-9.]*\) req\/s.*/\1/p' "$work/client.out")
    fi
    after=$(listen_overflows)
    echo "${rps:-0} $((after - before))"
}

results=()
compare() { # LABEL TOOL URL_A URL_B CONNECTIONS
    local label="$1" tool="$2" a="$3" b="$4" conns="$5" ra rb
    ra=($(run_client "$tool" "$a" "$conns"))
    rb=($(run_client "$tool" "$b" "$conns"))
    results+=("$(printf '%-34s %5s %11.0f %9s %11.0f %9s %6.2f' "$label" "$conns" "${ra[0]}" \
        "${ra[1]}" "${rb[0]}" "${rb[1]}" "$(awk -v x="${ra[0]}" -v y="${rb[0]}" 'BEGIN{print x/y}')")")
    echo "${results[-1]}" >&2
}

echo "prices.php reply: $size bytes; rivo-server $base; nginx $workers worker(s);" \
    "proxy answers over HTTP/$protocol, X-Cache $cache_state; wrk $duration s per run," \
    "h2load $per_connection requests per connection, at least $min_requests per run;" \
    "$threads client thread(s), $rounds round(s)" >&2
for round in $(seq "$rounds"); do
    for conns in $connection_counts; do
        for mode in $modes; do
            case "$mode" in
            direct)
                compare "direct, HTTP/1.1 (wrk)" wrk "$base/prices.php" \
                    "http://127.0.0.1:$static_port/api/prices.php" "$conns" ;;
            proxy)
                compare "behind nginx, TLS HTTP/1.1 (h2load)" h2load-h1 \
                    "https://127.0.0.1:$proxy_port/api/prices.php" \
                    "https://127.0.0.1:$static_tls_port/api/prices.php" "$conns"
                compare "behind nginx, TLS HTTP/2 (h2load)" h2load \
                    "https://127.0.0.1:$proxy_port/api/prices.php" \
                    "https://127.0.0.1:$static_tls_port/api/prices.php" "$conns" ;;
            esac
        done
    done
done

echo
echo "prices.php reply $size bytes, nginx $workers worker(s), load average $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-34s %5s %11s %9s %11s %9s %6s\n' "rivo-server" "conns" "rivo req/s" "overflows" \
    "nginx req/s" "overflows" "ratio"
printf '%s\n' "${results[@]}"
echo "targets: direct >= 0.80 at 50 and no overflows at 2000; behind the proxy >= 0.90 at both"
