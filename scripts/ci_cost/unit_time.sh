#!/usr/bin/env bash
# Compiler and linker launcher for scripts/ci_cost.sh: runs the command and appends its CPU
# seconds (user, system), wall seconds, peak memory (KB) and output file (with its build folder,
# so the summary can tell the trees apart) to PIXLING_UNIT_LOG.
target=unknown
prev=
for arg in "$@"; do
    [ "$prev" = -o ] && target=$arg
    prev=$arg
done
case "$target" in /*) ;; *) target="$PWD/$target" ;; esac
exec /usr/bin/time -a -o "$PIXLING_UNIT_LOG" -f "%U %S %e %M $target" "$@"
