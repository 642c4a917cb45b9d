#!/usr/bin/env bash
# Sets up a fresh machine, builds, and starts the game: in a window when a display is available;
# otherwise the bot plays five game minutes headless and prints what it did (waves, evolutions,
# shots, upgrades) as its summary. When no backend is configured (PIXLING_BACKEND_URL or
# "backend_url" in settings.json), a local pixling-backend is started on loopback with its data
# in the user's data folder, so sign-in and the cloud copy work out of the box; it stops with
# the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# Only the game and the local backend: the tests are built by scripts/test.sh.
"$root/scripts/build.sh" release pixling pixling-backend
game="$root/build/release/src/app/pixling"
server="$root/build/release/server/app/pixling-backend"

config_dir=${PIXLING_CONFIG_DIR:-${XDG_CONFIG_HOME:-$HOME/.config}/pixling}
data_dir=${PIXLING_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/pixling}

# True when a pixling-backend answers its health check on 127.0.0.1:$1.
backend_up() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1" &&
        printf 'GET /health HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&3 &&
        grep -q '"status":"ok"' <&3) 2>/dev/null
}

backend_pid=""
stop_backend() {
    if [ -n "$backend_pid" ]; then kill "$backend_pid" 2>/dev/null || true; fi
}
trap stop_backend EXIT

if [ -z "${PIXLING_BACKEND_URL:-}" ] && ! grep -qs '"backend_url"' "$config_dir/settings.json"; then
    port=${PIXLING_BACKEND_PORT:-8787}
    backend_dir="$data_dir/backend"
    mkdir -p "$backend_dir"
    chmod 700 "$backend_dir"
    key="$backend_dir/token.key"
    if [ ! -s "$key" ]; then
        (umask 077 && openssl rand -hex 32 >"$key")
    fi
    if ! backend_up "$port"; then
        PIXLING_BACKEND_TOKEN_KEY_FILE="$key" "$server" --data "$backend_dir" --port "$port" \
            >>"$backend_dir/backend.log" 2>&1 &
        backend_pid=$!
        for _ in $(seq 50); do
            backend_up "$port" && break
            sleep 0.1
        done
        backend_up "$port" || echo "play: the local backend did not start (see $backend_dir/backend.log); playing offline"
    fi
    export PIXLING_BACKEND_URL="http://127.0.0.1:$port"
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    "$game" "$@"
else
    echo "play: no display found; the bot plays five game minutes headless"
    "$game" --headless --bot --minutes 5 "$@"
fi
