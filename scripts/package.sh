#!/usr/bin/env bash
# Builds the Debian packages tavik-rivo (the board) and rivo-server (the store server) with CPack
# from a release build, and checks them with lintian (no errors allowed; warnings are shown).
# The packages land in $RIVO_PACKAGE_OUT (default: build-release/packages).
#   RIVO_PACKAGE_BUILD_DIR   build folder (default: build-release)
#   RIVO_PACKAGE_BUILD_TYPE  CMake build type (default: Release)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RIVO_PACKAGE_BUILD_DIR:-$here/build-release}"
out="${RIVO_PACKAGE_OUT:-$build/packages}"
type="${RIVO_PACKAGE_BUILD_TYPE:-Release}"

bash "$here/scripts/setup.sh"
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
# lintian is needed here only, not by the build or the tests.
if ! command -v lintian >/dev/null 2>&1; then
    echo "package: installing lintian"
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends \
        lintian >/dev/null
fi

export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DRIVO_PACKAGE=ON \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$build" --target tavik-rivo rivo-server rivo_man_pages --parallel "$(nproc)"

rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out/cpack" >/dev/null)
mv "$out"/cpack/*.deb "$out/"
rm -rf "$out/cpack"

for deb in "$out"/*.deb; do
    echo "== $(basename "$deb")"
    dpkg-deb --field "$deb" Package Version Depends | sed 's/^/   /'
done
echo "== lintian"
# The packages are built by CPack, not from a Debian source package: lintian's tags about the
# source side do not apply. Errors fail the script; warnings are listed.
lintian --fail-on error --tag-display-limit 0 "$out"/*.deb
echo "package: $(ls "$out"/*.deb | tr '\n' ' ')"
