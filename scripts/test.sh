#!/usr/bin/env bash
# The whole check, as CI runs it: sets up the machine, builds the program, rivo-server, the tests
# and the benchmarks once with AddressSanitizer and UndefinedBehaviorSanitizer (in build-asan/, or
# RIVO_BUILD_DIR), checks every QML file with qmllint, runs every test with leak checking, and then
# each fuzz target for FUZZ_SECONDS (default 30). Arguments go to ctest (e.g. -L unit, or
# -R tst_server_client); with arguments the fuzz targets are not run.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RIVO_BUILD_DIR:-$here/build-asan}"

bash "$here/scripts/setup.sh"
# ccache, with paths inside the clone made relative (and the build folder left out of the hash),
# so that a clone in another folder hits the cache.
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# -O1 keeps the build and the instrumented tests reasonably fast (assertions stay on); -g1 is
# enough for the file and line of every frame in a sanitizer report.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DRIVO_SANITIZE=ON \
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
# Each test carries the sanitizer options (leak suppressions for Qt's own caches only, in
# scripts/lsan-suppressions.txt); any sanitizer report fails the test that produced it.
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" "$@")
if [ "$#" -eq 0 ]; then
    FUZZ_SECONDS="${FUZZ_SECONDS:-30}" bash "$here/scripts/fuzz.sh"
fi
