#!/usr/bin/env bash
# Builds the BigInteger fuzz target with clang's libFuzzer and sanitizers, straight from the
# numbers sources (no CMake), and runs it for a number of seconds.
# Usage: scripts/fuzz.sh [seconds] [extra libFuzzer options...]
# The corpus grows in build/fuzz/numbers/corpus; crashes are written to build/fuzz/numbers/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
out="$root/build/fuzz/numbers"
mkdir -p "$out/corpus"
cxx=${CXX_FUZZ:-clang++}
# Only the big-number sources: the rest of numbers/ needs the engine.
sources=("$root"/src/numbers/big_integer*.cpp "$root"/src/numbers/digits_array.cpp \
    "$root"/src/numbers/limbs.cpp "$root"/src/numbers/word_conversions.cpp \
    "$root"/src/numbers/power_of_ten.cpp)
"$cxx" -std=c++20 -O1 -g -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -DPIXLING_LIBFUZZER -I "$root/src" -I "$root/tests" \
    "${sources[@]}" "$root/tests/fuzz/numbers/fuzz_big_integer.cpp" \
    -lgmp -o "$out/fuzz_big_integer"
cp -n "$root"/tests/fuzz/numbers/seeds/* "$out/corpus/" 2>/dev/null || true
cd "$out"
# rss_limit guards against inputs that make huge values; max_len lets texts span many words.
exec ./fuzz_big_integer -max_total_time="$seconds" -max_len=2048 -rss_limit_mb=2048 \
    -print_final_stats=1 "$@" corpus
