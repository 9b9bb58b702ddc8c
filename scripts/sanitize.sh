#!/usr/bin/env bash
# Builds the program, rivo-server and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of their own (build-asan/, or RIVO_ASAN_BUILD_DIR)
# and runs the whole test suite with leak checking. Any sanitizer report fails the test that
# produced it, and so the run. Leaks inside Qt's own code are suppressed by
# scripts/lsan-suppressions.txt, nothing else. Arguments go to ctest (e.g. -R tst_api_service).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RIVO_ASAN_BUILD_DIR:-$here/build-asan}"

bash "$here/scripts/setup.sh"

# -O1 keeps the build and the instrumented tests reasonably fast; -g1 is enough for the file and
# line of every frame in a report. Benchmarks are not run here, so they are not built.
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" \
    -DRIVO_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

# Reports go to standard error of the test (ctest shows it on failure); a leak makes the process
# exit non-zero at its end, an ASan or UBSan error stops it at once. Allocation stacks are taken
# in full (slower, about twice the run time): Debian's Qt has no frame pointers, so the fast
# unwinder would stop at the first Qt frame and the suppressions could not tell Qt's own caches
# from our code.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_init_order=1:detect_stack_use_after_return=0:fast_unwind_on_malloc=0:malloc_context_size=30"
export LSAN_OPTIONS="suppressions=$here/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
    ctest --output-on-failure --parallel "$(nproc)" "$@"
