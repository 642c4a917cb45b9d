#!/usr/bin/env bash
# Sets up a fresh machine, builds, and starts the game: in a window when a
# display is available, otherwise as a short headless demo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" release
game="$root/build/release/src/app/pixling"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$game" "$@"
fi
echo "play: no display found, running the headless demo"
exec "$game" --headless --frames 3600 "$@"
