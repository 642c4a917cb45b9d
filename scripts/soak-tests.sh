#!/usr/bin/env bash
# Runs the whole test suite N times in each build tree, under extra CPU load, with ctest running
# as many tests at once as there are cores, and prints every failure by test. A test that fails
# here depends on timing, on another test or on the machine, and must be mended.
#
# Usage: scripts/soak-tests.sh N [release|asan ...]     (both trees when none is named)
#   PIXLING_SOAK_WORKERS  CPU workers of the extra load (stress-ng), default a quarter of the cores
#   PIXLING_SOAK_LOGS     folder for the output of the failed runs, default a new temporary one
#   PIXLING_SOAK_KEEP     1 keeps the output of the passed runs too (each test's time shows its margin)
# The trees must be built (scripts/build.sh release, scripts/build.sh asan).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

runs=${1:-}
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/soak-tests.sh N [release|asan ...]" >&2
    exit 2
fi
shift
trees=("$@")
[ ${#trees[@]} -gt 0 ] || trees=(release asan)
for tree in "${trees[@]}"; do
    if [ ! -f "$root/build/$tree/CTestTestfile.cmake" ]; then
        echo "soak: build/$tree is not built (scripts/build.sh $tree)" >&2
        exit 2
    fi
done
command -v stress-ng > /dev/null || {
    echo "soak: stress-ng is missing (scripts/setup.sh installs it)" >&2
    exit 2
}

cores=$(nproc)
workers=${PIXLING_SOAK_WORKERS:-$(((cores + 3) / 4))}
logs=${PIXLING_SOAK_LOGS:-$(mktemp -d "${TMPDIR:-/tmp}/pixling-soak.XXXXXX")}
mkdir -p "$logs"

stress_pid=""
ctest_pid=""
stop_load() {
    for pid in $ctest_pid $stress_pid; do
        kill "$pid" 2> /dev/null || true
        wait "$pid" 2> /dev/null || true
    done
    ctest_pid=""
    stress_pid=""
}
trap stop_load EXIT
trap 'exit 130' INT TERM

echo "soak: $runs runs of ${trees[*]}, ctest -j $cores, $workers stress-ng CPU workers; logs in $logs"
stress-ng --cpu "$workers" --timeout 0 --quiet &
stress_pid=$!

status=0
for tree in "${trees[@]}"; do
    declare -A failures=()
    failed_runs=0
    started=$(date +%s)
    for ((run = 1; run <= runs; run++)); do
        log="$logs/$tree-$run.log"
        run_start=$(date +%s)
        # In the background, so a signal to this script stops the run at once.
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
            UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
            ctest --test-dir "$root/build/$tree" -j "$cores" --output-on-failure > "$log" 2>&1 &
        ctest_pid=$!
        if wait "$ctest_pid"; then
            ctest_pid=""
            echo "soak: $tree run $run/$runs passed ($(($(date +%s) - run_start)) s, load $(cut -d' ' -f1 /proc/loadavg))"
            [ "${PIXLING_SOAK_KEEP:-0}" = 1 ] || rm -f "$log"
            continue
        fi
        ctest_pid=""
        failed_runs=$((failed_runs + 1))
        # ctest's closing list: "<tab><number> - <test name> (Failed|Timeout|...)"
        mapfile -t names < <(sed -n '/^The following tests FAILED:/,$p' "$log" |
            sed -n -E 's/^[[:space:]]+[0-9]+ - (.*) \(([^)]*)\)$/\1 (\2)/p')
        [ ${#names[@]} -gt 0 ] || names=("(ctest itself failed: see $log)")
        for name in "${names[@]}"; do failures["$name"]=$((${failures["$name"]:-0} + 1)); done
        echo "soak: $tree run $run/$runs FAILED: ${names[*]} (output in $log)"
    done
    echo "== $tree: $runs runs in $(($(date +%s) - started)) s, $failed_runs with failures"
    for name in "${!failures[@]}"; do
        printf '   %3d x %s\n' "${failures[$name]}" "$name"
    done | sort -r
    [ "$failed_runs" -eq 0 ] || status=1
    unset failures
done
exit $status
