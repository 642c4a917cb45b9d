#!/usr/bin/env bash
# Runs the CI entry point (.ci/run) from a fresh clone of HEAD on the given cores (two by
# default, so nproc says 2) without ccache, and tells where the time goes: the wall clock of
# each phase, the CPU-seconds of every compile and link, and the slowest tests. The clone is
# removed at the end; the logs and the summary (summary.txt, which scripts/bench.sh reads) stay.
# Usage: scripts/ci_cost.sh [CORES] [OUT_DIR]   (CORES as for taskset -c, default 0,1;
#        OUT_DIR default build/ci_cost)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cores=${1:-0,1}
out=${2:-$root/build/ci_cost}
mkdir -p "$out"
clone="$out/clone"
rm -rf "$clone" "$out"/*.log "$out"/*.time "$out/summary.txt"
git clone -q --no-hardlinks "$root" "$clone"
export PIXLING_UNIT_LOG="$out/units.log"
: >"$PIXLING_UNIT_LOG"
unset PIXLING_JOBS CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
export CCACHE_DISABLE=1
export CMAKE_CXX_COMPILER_LAUNCHER="$root/scripts/ci_cost/unit_time.sh"
export CMAKE_C_COMPILER_LAUNCHER="$CMAKE_CXX_COMPILER_LAUNCHER"
export CMAKE_CXX_LINKER_LAUNCHER="$CMAKE_CXX_COMPILER_LAUNCHER"
{
    echo "commit $(git -C "$clone" log -1 --format='%h %cd' --date=iso)"
    echo "cores $cores, started $(date -u '+%F %H:%M UTC')"
    echo "load average at the start $(cut -d' ' -f1-3 /proc/loadavg)"
} >"$out/run.info"
echo "ci_cost: $(tail -1 "$out/run.info"), log in $out"
start=$(date +%s)
# Every line is stamped with the seconds since the start, so each phase's wall clock shows.
set +e
/usr/bin/time -o "$out/total.time" -f '%e s wall, %U s user, %S s system' \
    taskset -c "$cores" "$clone/.ci/run" 2>&1 |
    while IFS= read -r line; do printf '%5d %s\n' $(($(date +%s) - start)) "$line"; done \
        >"$out/run.log"
status=${PIPESTATUS[0]}
set -e
echo "load average at the end $(cut -d' ' -f1-3 /proc/loadavg)" >>"$out/run.info"
echo "exit status $status" >>"$out/run.info"
for tree in release asan; do
    log="$clone/build/$tree/Testing/Temporary/LastTest.log"
    [ ! -f "$log" ] || cp "$log" "$out/$tree-tests.log"
done
# The package test leaves files of root's in the clone.
rm -rf "$clone" 2>/dev/null || sudo rm -rf "$clone"
"$root/scripts/ci_cost/summary.sh" "$out" | tee "$out/summary.txt"
exit "$status"
