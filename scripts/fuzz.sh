#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer on the
# whole build, in its own build folder) and runs each for a bounded time, starting from the seed
# corpus in fuzz/corpus/<target>/, as many at a time as there are cores (each fuzzer uses one).
# Exits non-zero at the first crash or sanitizer report (the fuzzers still running are stopped);
# the input that caused it is left in the run folder printed at the end.
#
#   bash scripts/fuzz.sh [TARGET...]
#
# Environment: FUZZ_SECONDS (per target, default 30), RIVO_FUZZ_BUILD_DIR (default build-fuzz),
# FUZZ_JOBS (build parallelism, default: the number of cores), FUZZ_PARALLEL (fuzzers run at
# once, default: the number of cores).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RIVO_FUZZ_BUILD_DIR:-$here/build-fuzz}"
seconds="${FUZZ_SECONDS:-30}"
jobs="${FUZZ_JOBS:-$(nproc)}"
parallel="${FUZZ_PARALLEL:-$(nproc)}"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_price_reply fuzz_store_profile fuzz_settings_reply
                                     fuzz_margin_template fuzz_rss fuzz_server_request_head
                                     fuzz_server_bodies fuzz_feed_map fuzz_feed_reply)

bash "$here/scripts/setup.sh"
command -v clang++ >/dev/null || { echo "fuzz: clang++ is needed (apt-get install clang)" >&2; exit 1; }
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Only the libraries the targets link are built: no program, tests or benchmarks. -O1 with line
# tables (as OSS-Fuzz builds) keeps the build short and every report's frames named.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    "${launcher[@]}" -DRIVO_FUZZ=ON -DRIVO_BUILD_TESTS=OFF -DRIVO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

run="$(mktemp -d "${TMPDIR:-/tmp}/rivo-fuzz.XXXXXX")"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
# Runs one target; its output goes to its log.
fuzz_one() {
    local target="$1"
    # The seeds stay untouched; what the fuzzer adds goes to this run's corpus.
    mkdir -p "$run/$target"
    cp "$here/fuzz/corpus/$target/"* "$run/$target/"
    cd "$run" && exec "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="$run/$target-" "$run/$target" >"$run/$target.log" 2>&1
}

declare -A running=() # pid -> target
status=0
failed=""
# Waits for one fuzzer to end and reports it; a failure stops the others.
reap() {
    local pid rc=0
    wait -n -p pid "${!running[@]}" || rc=$?
    local target="${running[$pid]}"
    unset "running[$pid]"
    if [ "$rc" -ne 0 ]; then
        status=1
        failed="$target"
        for other in "${!running[@]}"; do kill "$other" 2>/dev/null || true; done
        for other in "${!running[@]}"; do wait "$other" 2>/dev/null || true; done
        running=()
        return
    fi
    echo "fuzz: $target done"
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$run/$target.log" | tail -n 2 || true
}

for target in "${targets[@]}"; do
    while [ "${#running[@]}" -ge "$parallel" ] && [ "$status" -eq 0 ]; do reap; done
    [ "$status" -eq 0 ] || break
    echo "fuzz: $target for ${seconds}s"
    fuzz_one "$target" &
    running[$!]="$target"
done
while [ "${#running[@]}" -gt 0 ] && [ "$status" -eq 0 ]; do reap; done
if [ "$status" -ne 0 ]; then
    tail -n 60 "$run/$failed.log" >&2
    echo "fuzz: $failed failed; inputs and log in $run" >&2
    exit 1
fi
rm -rf "$run"
exit 0
