#!/usr/bin/env bash
# Summarises a scripts/ci_cost.sh run: phases, build CPU by tree, the costliest units and links,
# and the slowest tests of each tree; the last line is the whole run's figures, which
# scripts/bench.sh reads. Usage: scripts/ci_cost/summary.sh OUT_DIR
set -euo pipefail
out=$1
cat "$out/run.info"
echo "== total: $(cat "$out/total.time")"
echo "== phases (seconds since the start when each began)"
grep -E '^ *[0-9]+ == ' "$out/run.log" || true
echo "== build CPU-seconds by tree (compiles, links)"
awk '{ tree = ($5 ~ /build\/asan\//) ? "asan" : ($5 ~ /build\/package\//) ? "package" : "release";
       link = ($5 !~ /\.o$/);
       cpu[tree, link] += $1 + $2; n[tree, link]++ }
     END { for (t in cpu) { split(t, k, SUBSEP);
           printf "%-8s %-8s %5d units %8.0f CPU-s\n", k[1], (k[2] ? "links" : "compiles"), n[t], cpu[t] } }' \
    "$out/units.log" | sort
echo "== costliest 25 units (CPU-s, peak MB)"
sort -k1,1gr "$out/units.log" | awk '{ printf "%7.1f %6.0f %s\n", $1 + $2, $4 / 1024, $5 }' |
    sed "s|$out/clone/||" | head -25
for tree in release asan; do
    log="$out/$tree-tests.log"
    [ -f "$log" ] || continue
    echo "== $tree tests: slowest 15 (wall seconds), and the sum"
    awk '/^[0-9]+\/[0-9]+ Testing: / { name = $3 } /^Test time = / { t = $4; sum += t; print t, name }
         END { printf "%.0f total\n", sum > "/dev/stderr" }' "$log" 2>&1 | sort -gr | head -16
done
# CPU-seconds over two are what a quiet two-core machine would take, waits aside.
read -r wall user sys < <(awk '{ print $1, $4, $7 }' "$out/total.time")
awk -v w="$wall" -v u="$user" -v s="$sys" -v from="$(sed -n 's/^load average at the start //p' "$out/run.info")" \
    -v to="$(sed -n 's/^load average at the end //p' "$out/run.info")" \
    'BEGIN { printf "ci_cost: %.1f min wall, %.0f CPU-s (%.1f min over 2 cores), load average %s at the start, %s at the end\n",
             w / 60, u + s, (u + s) / 120, from, to }'
