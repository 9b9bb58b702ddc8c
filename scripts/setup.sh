#!/usr/bin/env bash
# Installs everything Tavik Rivo needs to build, test and run on Debian bookworm.
# Idempotent: when every package and the font packages are present it does nothing and says nothing.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
    build-essential cmake ninja-build pkg-config git clang-format ccache
    qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
    qt6-svg-dev qt6-httpserver-dev
    libqt6sql6-sqlite libqt6svg6 libgl-dev libvulkan-dev
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
    qml6-module-qtquick-templates qml6-module-qtquick-window qml6-module-qtqml-workerscript
    qml6-module-qtqml qml6-module-qtqml-models
    qcoro-qt6-dev nlohmann-json3-dev libqrcodegencpp-dev libsodium-dev qtkeychain-qt6-dev
    libgtest-dev libbenchmark-dev libsimdjson-dev xvfb xauth curl libzbar-dev libx11-dev libxext-dev
    # The full-screen test runs a window manager on its own X display.
    openbox
    # The screen test tells Qt about screens as a platform plugin does (Qt's private headers);
    # the keep-awake test runs on a private session bus (dbus-run-session).
    qt6-base-private-dev dbus-daemon
    # The packages' man pages are made from the programs' --help (scripts/package.sh).
    help2man
    # The build cuts the board's font files down to the letters it shows (hb-subset).
    libharfbuzz-bin
    # The fuzz build (scripts/fuzz.sh): clang, and the sanitizer and libFuzzer runtimes, which
    # clang only recommends.
    clang libclang-rt-dev
    # The linker of every build: several times faster than the default one on the sanitizer
    # builds' programs.
    mold
)

# Node.js and npm fetch the pinned font and icon packages; the base image normally has them.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
        missing+=("$p")
    fi
done

if [ "${#missing[@]}" -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Font and icon packages, pinned by their lock files.
for dir in assets/fonts assets/icons; do
    if [ -f "$here/$dir/package.json" ] && [ ! -f "$here/$dir/node_modules/.package-lock.json" ]; then
        echo "setup: npm ci in $dir"
        (cd "$here/$dir" && npm ci --silent --no-audit --no-fund >/dev/null)
    fi
done
exit 0
