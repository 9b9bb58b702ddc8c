#!/usr/bin/env bash
# Shows the packages working on a clean machine: builds a Debian bookworm root with debootstrap
# from the bookworm mirror of this machine's own apt sources (or RIVO_DEBIAN_MIRROR), installs tavik-rivo and rivo-server into it with apt (so that their
# dependencies resolve), starts the installed server with the secrets its postinst wrote, points
# the installed board at it through /etc/xdg/tavik-rivo/tavik-rivo.conf and runs `tavik-rivo
# --check`. Then checks that a reinstall and a removal keep the env file and the data, and that a
# purge removes the env file. Slow (a few minutes) and needs root: not part of CI.
# Usage: scripts/package-check.sh [PACKAGE_DIR]   (default: build-release/packages)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
packages="$(cd "${1:-$here/build-release/packages}" && pwd)"

# The first bookworm "deb" source of this machine's apt configuration: one-line entries in
# sources.list(.d/*.list) and deb822 stanzas in sources.list.d/*.sources.
apt_mirror() {
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        awk '$1 == "deb" { i = 2; if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
                           if ($(i + 1) == "bookworm") { print $i; exit } }' "$f"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'function flush() { if (!done && deb && bookworm && uri != "") { print uri; done = 1; exit }
                                deb = 0; bookworm = 0; uri = "" }
             /^[[:space:]]*#/ { next }
             /^[[:space:]]*$/ { flush(); next }
             tolower($1) == "types:" { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1 }
             tolower($1) == "suites:" { for (i = 2; i <= NF; i++) if ($i == "bookworm") bookworm = 1 }
             tolower($1) == "uris:" { uri = $2 }
             END { flush() }' "$f"
    done
}
mirror="${RIVO_DEBIAN_MIRROR:-$(apt_mirror | head -n 1)}"

[ "$(id -u)" -eq 0 ] || { echo "package-check: run as root (debootstrap and chroot)" >&2; exit 1; }
board_deb=$(ls "$packages"/tavik-rivo_*.deb)
server_deb=$(ls "$packages"/rivo-server_*.deb)
if ! command -v debootstrap >/dev/null 2>&1; then
    echo "package-check: installing debootstrap"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap \
        >/dev/null
fi

root=$(mktemp -d /var/tmp/rivo-package-check.XXXXXX)
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
    umount "$root/proc" 2>/dev/null || true
    if [ -z "${RIVO_KEEP_ROOT:-}" ]; then rm -rf "$root"; else echo "root kept in $root"; fi
}
trap cleanup EXIT
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 "$@"; }

# The untouched debootstrap result is kept as a tarball for the next run (delete it to start from
# the mirror again); every run unpacks it into a fresh folder.
cache="${RIVO_ROOT_CACHE:-/var/tmp/rivo-bookworm-minbase.tar}"
start=$(date +%s)
if [ -f "$cache" ]; then
    echo "== bookworm root from $cache (debootstrap --variant=minbase, unchanged)"
    tar -xf "$cache" -C "$root"
else
    [ -n "$mirror" ] || { echo "package-check: no bookworm source in this machine's apt" \
        "configuration; set RIVO_DEBIAN_MIRROR" >&2; exit 1; }
    echo "== debootstrap bookworm (minbase) from $mirror"
    debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
        { tail -20 "$root.debootstrap.log"; exit 1; }
    rm -f "$root.debootstrap.log"
    tar -cf "$cache.new" -C "$root" . && mv "$cache.new" "$cache"
fi
# The root folder is the chroot's "/" (mktemp made it 0700): every user must pass through it.
chmod 0755 "$root"
echo "   took $(( $(date +%s) - start )) s"
mount -t proc proc "$root/proc"
cp "$board_deb" "$server_deb" "$root/tmp/"

echo "== apt install $(basename "$board_deb") $(basename "$server_deb")"
start=$(date +%s)
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "/tmp/$(basename "$board_deb")" "/tmp/$(basename "$server_deb")" >"$root/tmp/apt.log" 2>&1 ||
    { tail -30 "$root/tmp/apt.log"; exit 1; }
# What the maintainer scripts said.
grep -E '^rivo-server:|^  ' "$root/tmp/apt.log" || true
echo "   took $(( $(date +%s) - start )) s; $(in_root dpkg-query -W | wc -l) packages in the root"

echo "== installed files"
in_root sh -c 'ls -l /usr/bin/tavik-rivo /usr/bin/rivo-server /usr/lib/systemd/user/tavik-rivo-kiosk.service /usr/lib/systemd/system/rivo-server.service /usr/share/doc/rivo-server/examples/nginx-rivo.conf /usr/share/applications/tavik-rivo.desktop /usr/share/man/man1/tavik-rivo.1.gz /usr/share/man/man1/rivo-server.1.gz'
in_root stat -c '%n %a %U:%G' /etc/rivo-server/env /var/lib/rivo-server
in_root getent passwd rivo-server
env_before=$(md5sum <"$root/etc/rivo-server/env")

echo "== start the installed server with the env file's values (no systemd in a chroot)"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin LC_ALL=C.UTF-8 /bin/sh -c \
    "set -a; . /etc/rivo-server/env; set +a; exec setpriv --reuid rivo-server --regid rivo-server \
     --init-groups /usr/bin/rivo-server --listen 127.0.0.1 --port $port \
     --data-dir /var/lib/rivo-server" >"$root/tmp/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
    grep -q 'listening on' "$root/tmp/server.log" && break
    sleep 0.1
done
cat "$root/tmp/server.log"

echo "== board settings in /etc/xdg/tavik-rivo/tavik-rivo.conf"
key=$(sed -n 's/^RIVO_APP_KEY=//p' "$root/etc/rivo-server/env")
mkdir -p "$root/etc/xdg/tavik-rivo"
printf 'api_base = http://127.0.0.1:%s/api\napp_key = %s\n' "$port" "$key" \
    >"$root/etc/xdg/tavik-rivo/tavik-rivo.conf"
sed 's/^app_key = \(.\{8\}\).*/app_key = \1.../' "$root/etc/xdg/tavik-rivo/tavik-rivo.conf"

echo "== tavik-rivo --check (installed board, installed server)"
in_root tavik-rivo --check
echo "== a bad value stops the board with one line"
in_root env TAVIK_RIVO_API_BASE=http://fiyat.example/api tavik-rivo --check && exit 1 || echo "   exit status $?"

kill "$server_pid"; wait "$server_pid" 2>/dev/null || true; server_pid=""

echo "== reinstall, remove, purge"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall \
    "/tmp/$(basename "$server_deb")" >/dev/null 2>&1
[ "$(md5sum <"$root/etc/rivo-server/env")" = "$env_before" ] && echo "   reinstall: env file unchanged"
in_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq rivo-server >/dev/null 2>&1
[ "$(md5sum <"$root/etc/rivo-server/env")" = "$env_before" ] && echo "   remove: env file kept"
[ -f "$root/var/lib/rivo-server/store.db" ] && echo "   remove: data kept ($(ls "$root/var/lib/rivo-server" | tr '\n' ' '))"
in_root dpkg --purge rivo-server 2>&1 | sed 's/^/   /'
[ ! -e "$root/etc/rivo-server/env" ] && echo "   purge: env file removed"
echo "package-check: ok"
