#!/usr/bin/env bash
# Sets up, configures, builds and runs every test.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RIVO_BUILD_DIR:-$here/build}"

bash "$here/scripts/setup.sh"
# ccache, with paths inside the clone made relative (and the build folder left out of the hash),
# so that a clone in another folder hits the cache.
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$build" --parallel "$(nproc)"
# Every QML file passes qmllint without a warning: qmllint exits non-zero on one, and a warning
# that only informs is caught by its "Warning:" line.
lint_log="$build/qmllint.log"
if ! cmake --build "$build" --target all_qmllint >"$lint_log" 2>&1 || grep -q '^Warning:' "$lint_log"; then
    grep -A3 '^Warning:' "$lint_log" || cat "$lint_log"
    echo "qmllint: the QML has warnings (see above)" >&2
    exit 1
fi
cd "$build"
QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
    ctest --output-on-failure --parallel "$(nproc)" "$@"
