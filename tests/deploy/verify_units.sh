#!/bin/sh
# Checks the shipped systemd units with systemd-analyze verify: the kiosk's user unit and the
# server's system unit. Their ExecStart programs are pointed at the built binaries, since verify
# wants them to exist. Any message from verify (an unknown key, a bad value) fails the check.
# Usage: verify_units.sh SOURCE_DIR APP_BINARY SERVER_BINARY. Exit 77 (skipped) without
# systemd-analyze.
set -eu
source_dir=$1
app=$2
server=$3

if ! command -v systemd-analyze >/dev/null 2>&1; then
    echo "systemd-analyze is missing: the unit files are not checked"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 0700 "$work/run"

sed "s|/usr/bin/tavik-rivo|$app|" "$source_dir/deploy/tavik-rivo-kiosk.service" \
    >"$work/tavik-rivo-kiosk.service"
sed "s|/usr/bin/rivo-server|$server|" "$source_dir/deploy/rivo-server.service" \
    >"$work/rivo-server.service"

status=0
check() {
    if ! output=$("$@" 2>&1) || [ -n "$output" ]; then
        printf '%s\n' "$output"
        status=1
    fi
}
XDG_RUNTIME_DIR="$work/run" check systemd-analyze verify --user --man=no \
    "$work/tavik-rivo-kiosk.service"
check systemd-analyze verify --man=no "$work/rivo-server.service"
[ "$status" -eq 0 ] && echo "unit files: no complaints from systemd-analyze verify"
exit "$status"
