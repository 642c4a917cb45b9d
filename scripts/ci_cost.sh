#!/usr/bin/env bash
# Runs the CI entry point (.ci/run) from a fresh clone of HEAD on the given cores (two by
# default, so nproc says 2) without ccache, and tells where the time goes: the wall clock of
# each phase, the CPU-seconds of every compile and link, and the slowest tests.
# Usage: scripts/ci_cost.sh [CORES] [OUT_DIR]   (CORES as for taskset -c, default 0,1)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cores=${1:-0,1}
out=${2:-$(mktemp -d)}
mkdir -p "$out"
clone="$out/clone"
rm -rf "$clone"
git clone -q --no-hardlinks "$root" "$clone"
export PIXLING_UNIT_LOG="$out/units.log"
: >"$PIXLING_UNIT_LOG"
unset PIXLING_JOBS CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
export CCACHE_DISABLE=1
export CMAKE_CXX_COMPILER_LAUNCHER="$root/scripts/ci_cost/unit_time.sh"
export CMAKE_C_COMPILER_LAUNCHER="$CMAKE_CXX_COMPILER_LAUNCHER"
export CMAKE_CXX_LINKER_LAUNCHER="$CMAKE_CXX_COMPILER_LAUNCHER"
echo "ci_cost: cores $cores, load average $(cut -d' ' -f1-3 /proc/loadavg), log in $out"
start=$(date +%s)
# Every line is stamped with the seconds since the start, so each phase's wall clock shows.
/usr/bin/time -o "$out/total.time" -f '%e s wall, %U s user, %S s system' \
    taskset -c "$cores" "$clone/.ci/run" 2>&1 |
    while IFS= read -r line; do printf '%5d %s\n' $(($(date +%s) - start)) "$line"; done \
        >"$out/run.log"
echo "ci_cost: load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"
"$root/scripts/ci_cost/summary.sh" "$out"
