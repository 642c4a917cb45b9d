#!/usr/bin/env bash
# Builds the release tree and runs every benchmark program, printing figures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" release
find "$root/build/release/tests/bench" -maxdepth 2 -type f -executable -name 'bench_*' | sort | while read -r b; do
    echo "== $(basename "$b")"
    "$b" "$@"
done
