#!/usr/bin/env bash
# Sets up a fresh machine, builds, and starts the game: in a window when a
# display is available; otherwise the bot plays five game minutes headless and
# prints what it did (waves, evolutions, shots, upgrades) as its summary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" release
game="$root/build/release/src/app/pixling"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$game" "$@"
fi
echo "play: no display found; the bot plays five game minutes headless"
exec "$game" --headless --bot --minutes 5 "$@"
