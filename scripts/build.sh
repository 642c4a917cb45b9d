#!/usr/bin/env bash
# Configures and builds one build tree, whole or only the named targets.
# Usage: scripts/build.sh [release|asan] [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
shift $(( $# > 0 ? 1 : 0 ))
jobs=${PIXLING_JOBS:-$(nproc)}  # PIXLING_JOBS limits the parallel jobs on a shared machine
case "$kind" in
    release) dir="$root/build/release"; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    asan) dir="$root/build/asan"; flags=(-DCMAKE_BUILD_TYPE=Debug -DPIXLING_SANITIZE=ON) ;;
    *) echo "build: unknown kind '$kind' (release or asan)" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$dir" -DPIXLING_WERROR=ON "${flags[@]}" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$dir" -j "$jobs" "${targets[@]}"
