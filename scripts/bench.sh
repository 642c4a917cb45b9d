#!/usr/bin/env bash
# Builds the release tree and runs every benchmark program, printing their figures; then a
# headless bot simulation (extrapolated to a game week) and, under xvfb-run when it is there,
# the windowed frame times and start-up; last, every goal with its figure and verdict.
# PIXLING_JOBS limits the build's parallel jobs; arguments go to every benchmark program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" release
bin="$root/build/release"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
one_core=()
command -v taskset >/dev/null && one_core=(taskset -c 0)

find "$bin/tests/bench" -maxdepth 2 -type f -executable -name 'bench_*' | sort | while read -r b; do
    echo "== $(basename "$b")"
    "${one_core[@]}" "$b" "$@" 2>&1 | tee -a "$log"
done

# Headless runs build no frames: the bench scene's quads on the null display.
headless=$(grep -E '^BM_HeadlessBenchSceneFrame' "$log" | head -1 || true)
drawn=$(grep -E '^BM_DrawnBenchSceneFrame' "$log" | head -1 || true)
if [ -n "$headless" ]; then
    quads=$(sed -n 's/.*quads=\([0-9.k]*\).*/\1/p' <<<"$headless")
    echo "goal headless builds no frames (bench scene): $quads quads, $(awk '{print $2, $3}' <<<"$headless") a frame ($(awk '{print $2, $3}' <<<"$drawn") when drawn): $([ "$quads" = 0 ] && echo met || echo 'NOT met')" | tee -a "$log"
fi

# A game week of the bot: six game hours on one core, times 28.
echo "== bot simulation, 6 game hours on one core"
summary=$("${one_core[@]}" "$bin/src/app/pixling" --headless --bot --minutes 360 --seed 1 --quiet | tail -1)
echo "$summary" | cut -c1-300
real=$(sed -n 's/.*"realSeconds":\([0-9.]*\).*/\1/p' <<<"$summary")
awk -v r="$real" 'BEGIN { m = r * 28 / 60; printf "goal 7-day bot simulation < 10 min on one core (6 game hours took %.1f s): about %.1f min: %s\n", r, m, (m < 10 ? "met" : "NOT met") }' | tee -a "$log"
# Resident memory per game minute: flat means the last hour's highest is within 10 % of the first's.
sed -n 's/.*"residentKBPerGameMinute":\[\([0-9,]*\)\].*/\1/p' <<<"$summary" | tr ',' '\n' | awk '
    { kb[NR] = $1 } END { if (NR < 120) exit; a = 0; b = 0;
        for (i = 1; i <= 60; ++i) if (kb[i] > a) a = kb[i];
        for (i = NR - 59; i <= NR; ++i) if (kb[i] > b) b = kb[i];
        printf "goal headless <= 40 MB, flat (bot, 6 game hours; highest of the first and the last hour): %.0f MB, %.0f MB: %s\n",
            a / 1024, b / 1024, (b <= 40 * 1024 && b <= a * 1.1 ? "met" : "NOT met") }' | tee -a "$log"

# Draw work, counted (the same on any machine): the bench scene, and the busy wave after two
# game minutes, when its pile has formed; the figures are of the last ten seconds.
echo "== draw work, counted"
draws() {  # scene frames: prints the --draw-stats line
    "$bin/src/app/pixling" --headless --scene "$1" --frames "$2" --seed 1 --quiet --draw-stats |
        grep '^draw stats'
}
bench_draws=$(draws bench 1200)
busy_draws=$(draws busy 7200)
echo "bench scene: $bench_draws"
echo "busy wave: $busy_draws"
awk -v l="$busy_draws" 'BEGIN { match(l, /draw calls [0-9]+, [0-9]+/); split(substr(l, RSTART + 11, RLENGTH - 11), c, ", ");
    match(l, /overdraw [0-9.]+, [0-9.]+/); split(substr(l, RSTART + 9, RLENGTH - 9), o, ", ");
    printf "goal busy wave after its pile forms: <= 30 draw calls and <= 1.5x overdraw a frame: %d draw calls, %.2fx (highest %d, %.2fx): %s\n",
        c[1], o[1], c[2], o[2], (c[2] <= 30 && o[2] <= 1.5 ? "met" : "NOT met") }' | tee -a "$log"
echo "goal no screen above 2x overdraw: not measured (the screens are not yet opened by a headless run)" | tee -a "$log"
{ /usr/bin/time -f '%M' "$bin/src/app/pixling" --headless --scene busy --frames 7200 --seed 1 --quiet >/dev/null; } 2>&1 |
    tail -1 | awk '{ printf "goal headless busy wave <= 40 MB (two game minutes): %.0f MB: %s\n", $1 / 1024, ($1 <= 40 * 1024 ? "met" : "NOT met") }' | tee -a "$log"

# Windowed figures need a display; Xvfb stands in for one (with GLX, so SDL draws through Mesa's
# llvmpipe on all cores). The goal is a 120 Hz screen's frame, so the frames are paced at 120 a
# second (PIXLING_FRAME_RATE) with vsync off; three runs each, as the machine may be shared.
if command -v xvfb-run >/dev/null; then
    xvfb() { xvfb-run -a -s '-screen 0 720x1280x24 +extension GLX' "$@"; }
    windowed() {  # scene frames rate: prints the p99 frame time in microseconds
        PIXLING_FRAME_RATE="$3" SDL_RENDER_VSYNC=0 xvfb "$bin/src/app/pixling" --scene "$1" \
            --frames "$2" --seed 1 --quiet 2>/dev/null | sed -n 's/.*p99 \([0-9.]*\) us.*/\1/p'
    }
    echo "== windowed under Xvfb (load average $(cut -d' ' -f1-3 /proc/loadavg))"
    # The busy wave runs 90 seconds at 120 Hz, so most of its frames have the pile on the field.
    for case in "bench 600 bench scene (3,000 sprites, 100 changing labels)" \
                "busy 10800 main game at the busy wave, its pile formed"; do
        read -r scene frames what <<<"$case"
        at60=$(windowed "$scene" "$frames" 60)
        runs=()
        for _ in 1 2 3; do runs+=("$(windowed "$scene" "$frames" 120)"); done
        median=$(printf '%s\n' "${runs[@]}" | sort -g | sed -n 2p)
        awk -v r="${runs[*]}" -v s="$at60" -v w="$scene" 'BEGIN { n = split(r, a, " "); t = "";
            for (i = 1; i <= n; ++i) t = t sprintf(" %.1f", a[i] / 1000);
            printf "%s scene: p99 at 120 Hz:%s ms; at the game'"'"'s own 60 Hz: %.1f ms\n", w, t, s / 1000 }'
        awk -v p="$median" -v w="$what" 'BEGIN { printf "goal windowed under Xvfb at 120 Hz, %s: p99 <= 8.3 ms: %.1f ms (median of 3): %s\n", w, p / 1000, (p / 1000 <= 8.3 ? "met" : "NOT met") }' | tee -a "$log"
    done
    # Resident memory of the busy wave, 90 s at 120 Hz, sampled each second: all of it, and
    # the part that is the process's own (anonymous), without the shared code of the libraries
    # (Mesa's llvmpipe maps LLVM, which a graphics card's driver does not). Flat: the last
    # 30 seconds' highest within 10 % of the first 30 seconds'.
    samples=$(mktemp)
    PIXLING_FRAME_RATE=120 SDL_RENDER_VSYNC=0 xvfb sh -c 'echo $$ >"$0"; exec "$@" >/dev/null 2>&1' \
        "$samples.pid" "$bin/src/app/pixling" --scene busy --frames 10800 --seed 1 --quiet &
    runner=$!
    sleep 1
    while kill -0 "$runner" 2>/dev/null; do
        pid=$(cat "$samples.pid" 2>/dev/null || true)
        [ -n "$pid" ] && awk '/^Rss:/ { r = $2 } /^Anonymous:/ { a = $2 } END { if (r) print r, a }' \
            "/proc/$pid/smaps_rollup" 2>/dev/null >>"$samples" || true
        sleep 1
    done
    wait "$runner" || true
    awk -v load="$(cut -d' ' -f1-3 /proc/loadavg)" '{ r[NR] = $1; a[NR] = $2 } END {
        if (NR < 60) { print "goal windowed <= 100 MB at the busy wave: not measured (the run ended early)"; exit }
        for (i = 1; i <= NR; ++i) { if (r[i] > peak) peak = r[i]; if (a[i] > own) own = a[i] }
        for (i = 1; i <= 30; ++i) if (r[i] > first) first = r[i];
        for (i = NR - 29; i <= NR; ++i) if (r[i] > last) last = r[i];
        printf "windowed busy wave, resident each second for %d s: highest %.0f MB (the process'"'"'s own %.0f MB, shared library code the rest); first 30 s %.0f MB, last 30 s %.0f MB (load average %s)\n",
            NR, peak / 1024, own / 1024, first / 1024, last / 1024, load
        printf "goal windowed <= 100 MB at the busy wave, flat (10,800 frames under Xvfb, highest resident): %.0f MB, first and last 30 s %.0f MB, %.0f MB: %s\n",
            peak / 1024, first / 1024, last / 1024, (peak <= 100 * 1024 && last <= first * 1.1 ? "met" : "NOT met") }' \
        "$samples" | tee -a "$log"
    rm -f "$samples" "$samples.pid"
    echo "== start-up, windowed under Xvfb (load average $(cut -d' ' -f1-3 /proc/loadavg))"
    xvfb "$bin/tests/bench/startup/bench_startup" | tee -a "$log"
fi

# The backend on loopback at its default settings, each client a player of its own address:
# 1,000 and 10,000 kept-alive clients on SQLite and on two PostgreSQL instances (a throw-away
# cluster, skipped when PostgreSQL is not installed), slow connections beside normal ones, and
# the throughput at saturation against the same HTTP server answering a fixed 200.
load="$bin/tests/bench/backend/backend_load"
for setup in "sqlite 1" "postgres 2"; do
    read -r storage instances <<<"$setup"
    echo "== backend load, $storage, $instances instance(s), 1,000 clients; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
    "$load" --clients 1000 --seconds 10 --rate 5 --p99-goal 20 \
        --storage "$storage" --instances "$instances" 2>&1 | tee -a "$log" || true
    echo "== backend load, $storage, $instances instance(s), 10,000 clients; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
    "$load" --clients 10000 --seconds 10 --rate 0.5 --p99-goal 50 \
        --storage "$storage" --instances "$instances" 2>&1 | tee -a "$log" || true
done
echo "== backend, 300 slow connections beside 100 clients; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$load" --scenario slow --clients 100 --slow 300 --seconds 15 --rate 5 2>&1 | tee -a "$log" || true
echo "== backend at saturation; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$load" --scenario saturation --clients 200 --seconds 10 2>&1 | tee -a "$log" || true

# The whole CI run on two cores takes about 40 minutes; PIXLING_BENCH_CI=1 includes it.
if [ -n "${PIXLING_BENCH_CI:-}" ]; then
    ci=$(mktemp -d)
    "$root/scripts/ci_cost.sh" 0,1 "$ci" | tee "$ci/summary.txt"
    awk '/^== total/ { printf "goal .ci/run on 2 cores <= 30 min: %.1f min (%s): %s\n", $3 / 60, $0, ($3 / 60 <= 30 ? "met" : "NOT met") }' \
        "$ci/summary.txt" | tee -a "$log"
else
    echo "goal .ci/run on 2 cores <= 30 min: not measured in this run (PIXLING_BENCH_CI=1 runs scripts/ci_cost.sh)" | tee -a "$log"
fi

echo "== goals (the last figure of each counts; load average $(cut -d' ' -f1-3 /proc/loadavg))"
grep '^goal' "$log"
