#!/usr/bin/env bash
# Fuzzes with clang's libFuzzer under the address and undefined-behaviour sanitizers.
# Usage: scripts/fuzz.sh [seconds] [target] [extra libFuzzer options...]
#   target: numbers (the default: BigInteger parsing, arithmetic and stored form) or one of the
#   readers of outside input: sheet, save_file, saved_value, save_import, settings,
#   picture_sidecar, animation_set.
# The corpus grows in build/fuzz/<target>/corpus; crash inputs are written to build/fuzz/<target>/.
# Put a crash input into tests/fuzz/<numbers|content>/seeds/ once it is mended: the seed replay
# tests run every seed in the normal test run. PIXLING_FUZZ_JOBS sets the build's parallelism.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
target=numbers
if [[ $# -gt 0 && $1 != -* ]]; then
    target=$1
    shift
fi
cxx=${CXX_FUZZ:-clang++}
out="$root/build/fuzz/$target"
mkdir -p "$out/corpus"

if [[ $target == numbers ]]; then
    # Only the big-number sources: the rest of numbers/ needs the engine.
    sources=("$root"/src/numbers/big_integer*.cpp "$root"/src/numbers/digits_array.cpp \
        "$root"/src/numbers/limbs.cpp "$root"/src/numbers/word_conversions.cpp \
        "$root"/src/numbers/power_of_ten.cpp)
    "$cxx" -std=c++20 -O1 -g -fno-omit-frame-pointer \
        -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
        -DPIXLING_LIBFUZZER -I "$root/src" -I "$root/tests" \
        "${sources[@]}" "$root/tests/fuzz/numbers/fuzz_big_integer.cpp" \
        -lgmp -o "$out/fuzz_numbers"
    seeds="$root/tests/fuzz/numbers/seeds"
    max_len=2048
else
    case $target in
        sheet | save_file | saved_value | save_import | settings | picture_sidecar | animation_set) ;;
        *)
            echo "fuzz.sh: no fuzz target '$target'" >&2
            exit 2
            ;;
    esac
    # The readers need the engine: a CMake tree of its own, instrumented throughout.
    tree="$root/build/fuzz/tree"
    cmake -S "$root" -B "$tree" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="${CC_FUZZ:-clang}" \
        -DPIXLING_SANITIZE=ON -DPIXLING_LIBFUZZER=ON \
        -DCMAKE_CXX_FLAGS="-fno-sanitize-recover=undefined" >/dev/null
    cmake --build "$tree" -j "${PIXLING_FUZZ_JOBS:-4}" --target "fuzz_$target"
    cp "$tree/tests/fuzz/content/fuzz_$target" "$out/fuzz_$target"
    seeds="$root/tests/fuzz/content/seeds/$target"
    max_len=65536
fi
cp -n "$seeds"/* "$out/corpus/" 2>/dev/null || true
cd "$out"
# rss_limit guards against inputs that make huge values; the sheet seeds are whole sheets.
exec "./fuzz_$target" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$out/" "$@" corpus
