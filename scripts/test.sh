#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs every test: once in a release
# build (after which the Debian packages are built from a clean tree and tried,
# scripts/package-test.sh), then again with address and undefined-behaviour sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# Twice as many tests as cores (or PIXLING_JOBS) run at once: many of them wait on a program
# they started, a server or a virtual display, and the cores would idle meanwhile.
jobs=$(( ${PIXLING_JOBS:-$(nproc)} * 2 ))
echo "== data sheets"
python3 "$root/content/tools/curve/validate.py"
python3 -m unittest discover -s "$root/content/tools/curve" -p 'test_*.py' 2>&1 | tail -n 3
for kind in release asan; do
    echo "== $kind build"
    "$root/scripts/build.sh" "$kind"
    if [ "$kind" = release ]; then
        echo "== content check"
        "$root/build/release/src/app/pixling" --check-content
    fi
    echo "== $kind tests"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        ctest --test-dir "$root/build/$kind" --output-on-failure -j "$jobs"
    if [ "$kind" = release ]; then
        echo "== packages"
        "$root/scripts/package-test.sh"
    fi
done
