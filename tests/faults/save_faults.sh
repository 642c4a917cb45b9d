#!/usr/bin/env bash
# Tries the save the way a hostile machine or a careless player would, against the built game:
# two copies on one save, the clock moved by days both ways (faketime), a 600 KB file system,
# and kill -9 during an import, a backup restore and play. Prints what it found; exits non-zero
# on any loss. Needs root for the small file system (a tmpfs mount); without it that part is
# reported as skipped.
#
#   tests/faults/save_faults.sh [path/to/pixling]
set -u
game=${1:-build/release/src/app/pixling}
work=$(mktemp -d "${TMPDIR:-/tmp}/pixling-faults-XXXXXX")
losses=0
trap 'umount "$work/small" 2>/dev/null; rm -rf "$work"' EXIT

say() { printf '%-58s %s\n' "$1" "$2"; }
lost() { say "$1" "LOST: $2"; losses=$((losses + 1)); }
kept() { say "$1" "ok ($2)"; }

# One key of a save as the game stores it (JSON text), read without the game.
key() { sqlite3 "$1" "SELECT value FROM entries WHERE key = '$2'" 2>/dev/null; }
wave() { key "$1" currentWave | sed -n 's/.*"value": *\([0-9-]*\).*/\1/p'; }
playtime() { key "$1" totalTimer; }

play() {  # play SAVE SECONDS [extra...]: a headless run of the game on SAVE
    local save=$1 seconds=$2
    shift 2
    PIXLING_SAVE=$save "$@" "$game" --headless --bot --seconds "$seconds" --quiet >/dev/null 2>&1
}

# 1. Two copies on one save: the second is refused, the first keeps all its play time.
save=$work/two.db
PIXLING_SAVE=$save "$game" --headless --seconds 100000 --quiet >/dev/null 2>&1 &
first=$!
for _ in $(seq 100); do [ -s "$save" ] && break; sleep 0.1; done
sleep 1
PIXLING_SAVE=$save "$game" --headless --frames 60 --quiet >"$work/second.out" 2>&1
second=$?
echo '{"currentWave": {"value": 1}}' >"$work/one.json"
PIXLING_SAVE=$save "$game" --import-save "$work/one.json" >"$work/import.out" 2>&1
import=$?
kill -TERM $first
wait $first
if [ $second -ne 0 ] && grep -q "in use" "$work/second.out"; then
    kept "a second copy on the same save" "refused: $(head -c 70 "$work/second.out")"
else
    lost "a second copy on the same save" "it ran (exit $second)"
fi
if [ $import -ne 0 ]; then
    kept "an import while the game runs" "refused, exit $import"
else
    lost "an import while the game runs" "it replaced the running game's save"
fi
[ "$(playtime "$save")" -gt 0 ] 2>/dev/null && kept "the first copy's play time" "$(playtime "$save") s" ||
    lost "the first copy's play time" "none saved"

# 2. The clock moved by days both ways between two runs: nothing played is lost.
if command -v faketime >/dev/null; then
    for shift in -3d +3d -30d; do
        save=$work/clock$shift.db
        play "$save" 120
        before=$(wave "$save")
        play "$save" 30 faketime -f "${shift}"
        after=$(wave "$save")
        exit_stamp=$(key "$save" lastExit)
        if [ "${after:-0}" -ge "${before:-0}" ] && [ "${exit_stamp:--1}" -ge 0 ]; then
            kept "the clock moved $shift between runs" "wave $before -> $after, lastExit $exit_stamp"
        else
            lost "the clock moved $shift between runs" "wave $before -> $after, lastExit $exit_stamp"
        fi
    done
else
    say "the clock moved by days" "skipped: faketime is not installed"
fi

# 3. A 600 KB file system: the save keeps working through many saves.
mkdir -p "$work/small"
if mount -t tmpfs -o size=600k tmpfs "$work/small" 2>/dev/null; then
    save=$work/small/save.db
    play "$save" 600
    first=$(wave "$save")
    play "$save" 600
    second=$(wave "$save")
    used=$(du -sk "$work/small" | cut -f1)
    if [ -n "$first" ] && [ "$first" -gt 0 ] && [ -n "$second" ] && [ "$second" -gt "$first" ]; then
        kept "20 game minutes on a 600 KB file system" "wave $first -> $second, ${used} KB used"
    else
        lost "20 game minutes on a 600 KB file system" "wave $first -> $second, ${used} KB used"
    fi
    umount "$work/small"
else
    say "a 600 KB file system" "skipped: mounting a tmpfs needs root"
fi

# 4. kill -9 during play, an import and a restore: the save is whole and holds its progress.
save=$work/kill.db
play "$save" 120
kept_wave=$(wave "$save")
for round in 1 2 3; do
    PIXLING_SAVE=$save "$game" --headless --bot --seconds 100000 --quiet >/dev/null 2>&1 &
    pid=$!
    sleep 1.5
    kill -9 $pid
    wait $pid 2>/dev/null
done
check=$(sqlite3 "$save" "PRAGMA integrity_check" 2>&1)
now_wave=$(wave "$save")
if [ "$check" = ok ] && [ "${now_wave:-0}" -ge "${kept_wave:-0}" ]; then
    kept "kill -9 during play (3 times)" "intact, wave $kept_wave -> $now_wave"
else
    lost "kill -9 during play (3 times)" "$check, wave $kept_wave -> $now_wave"
fi
PIXLING_SAVE=$save "$game" --export-save "$work/kill.json" >/dev/null 2>&1
sed -i 's/"value": *[0-9]*/"value": 77/' "$work/kill.json" 2>/dev/null
PIXLING_SAVE=$save "$game" --import-save "$work/kill.json" >/dev/null 2>&1 &
pid=$!
kill -9 $pid 2>/dev/null
wait $pid 2>/dev/null
check=$(sqlite3 "$save" "PRAGMA integrity_check" 2>&1)
w=$(wave "$save")
if [ "$check" = ok ] && { [ "$w" = "$now_wave" ] || [ "$w" = 77 ]; }; then
    kept "kill -9 during an import" "intact, wave $w (all or nothing)"
else
    lost "kill -9 during an import" "$check, wave $w"
fi
PIXLING_SAVE=$save "$game" --restore-backup 1 >/dev/null 2>&1 &
pid=$!
kill -9 $pid 2>/dev/null
wait $pid 2>/dev/null
check=$(sqlite3 "$save" "PRAGMA integrity_check" 2>&1)
if [ "$check" = ok ] && [ -n "$(wave "$save")" ]; then
    kept "kill -9 during a backup restore" "intact, wave $(wave "$save")"
else
    lost "kill -9 during a backup restore" "$check"
fi

echo
if [ $losses -eq 0 ]; then
    echo "no loss found"
else
    echo "$losses losses found"
fi
exit $((losses > 0))
