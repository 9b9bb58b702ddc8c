#!/usr/bin/env bash
# Runs Tavik Rivo against a local store server: sets up the machine if needed, builds the program
# and rivo-server, starts the server on a free loopback port with its data under the user's data
# home, starts the program pointed at it, and stops the server when the program exits.
# Extra arguments go to tavik-rivo. RIVO_BUILD_DIR picks the build folder.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RIVO_BUILD_DIR:-$here/build}"
data_home="${XDG_DATA_HOME:-$HOME/.local/share}/tavik-rivo-demo"
server_dir="$data_home/server"
app_dir="$data_home/app"

bash "$here/scripts/setup.sh"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target tavik-rivo rivo-server --parallel "$(nproc)"

app_bin="$build/src/app/tavik-rivo"
server_bin="$build/server/rivo-server"
for bin in "$app_bin" "$server_bin"; do
    [ -x "$bin" ] || { echo "demo: $bin was not built" >&2; exit 1; }
done

mkdir -p "$server_dir" "$app_dir"
chmod 700 "$data_home" "$server_dir"
first_run=0
[ -f "$server_dir/store.db" ] || first_run=1

server_out="$(mktemp)"
server_pid=""
stop_server() {
    if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -f "$server_out"
}
trap stop_server EXIT
trap 'exit 130' INT TERM

"$server_bin" --listen 127.0.0.1 --port 0 --data-dir "$server_dir" \
    >"$server_out" 2>>"$server_dir/server.log" &
server_pid=$!

# The server's first line names its address: "rivo-server listening on http://ADDR:PORT/api".
api_base=""
for _ in $(seq 1 300); do
    line="$(head -n 1 "$server_out" 2>/dev/null || true)"
    if [ -n "$line" ]; then
        api_base="${line#rivo-server listening on }"
        break
    fi
    if ! kill -0 "$server_pid" 2>/dev/null; then
        echo "demo: rivo-server did not start; see $server_dir/server.log" >&2
        exit 1
    fi
    sleep 0.1
done
[ -n "$api_base" ] || { echo "demo: rivo-server did not report its address" >&2; exit 1; }
echo "demo: rivo-server at $api_base (data in $server_dir)"

password_file="$server_dir/initial-admin-password"
if [ "$first_run" -eq 1 ] && [ -f "$password_file" ]; then
    echo "demo: first run; admin user name: admin, password: $(head -n 1 "$password_file")"
    echo "demo: change it in the admin area, then delete $password_file"
fi

status=0
"$app_bin" --api-base "$api_base" --data-dir "$app_dir" "$@" || status=$?
exit "$status"
