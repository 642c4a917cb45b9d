#!/usr/bin/env bash
# Tries the two packages as an administrator and a player would, on a copy-on-write view of this
# machine. Started by scripts/package-test.sh as the first process of a mount and PID namespace
# of its own: everything written here lands on a RAM disk that goes with the namespace.
# Usage: package-try.sh SANDBOX GAME.deb BACKEND.deb
set -euo pipefail
sandbox=$1
game_deb=$2
server_deb=$3
version=$(dpkg-deb -f "$game_deb" Version)

fail() {
    echo "package-test: $*" >&2
    exit 1
}

# The view: this machine's root as the lower layer of an overlay, a RAM disk above it.
mount --make-rprivate /
mount -t tmpfs -o size=4g,mode=0755 pixling-package-test "$sandbox"
mkdir "$sandbox/upper" "$sandbox/work" "$sandbox/root"
mount -t overlay overlay -o "lowerdir=/,upperdir=$sandbox/upper,workdir=$sandbox/work" \
    "$sandbox/root"
r="$sandbox/root"
mount -t proc proc "$r/proc"
mount --rbind /dev "$r/dev"
mount --rbind /sys "$r/sys"
mount -t tmpfs -o mode=1777 tmpfs "$r/tmp"
mount -t tmpfs -o mode=0755 tmpfs "$r/run"
mkdir -p "$r/run/lock" "$r/tmp/debs"
cp "$game_deb" "$server_deb" "$r/tmp/debs/"
on() { chroot "$r" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

echo "-- dpkg -i"
on dpkg -i "/tmp/debs/$(basename "$game_deb")" "/tmp/debs/$(basename "$server_deb")"

echo "-- what the game package installed"
on desktop-file-validate /usr/share/applications/pixling.desktop
# The project has no domain of its own to make a reverse-DNS id of; "pixling" it stays.
on appstreamcli validate --no-net --explain --override=cid-desktopapp-is-not-rdns=info \
    /usr/share/metainfo/pixling.metainfo.xml
for size in 16 32 48 64 128 256 512; do
    [ -s "$r/usr/share/icons/hicolor/${size}x${size}/apps/pixling.png" ] || fail "no ${size}px icon"
done
[ -s "$r/usr/share/man/man6/pixling.6.gz" ] || fail "no manual page pixling(6)"
[ "$(on /usr/games/pixling --version)" = "pixling $version" ] || fail "pixling --version"

echo "-- what the backend package installed"
on getent passwd pixling-backend | grep -q ':/var/lib/pixling-backend:/usr/sbin/nologin$' ||
    fail "no system user pixling-backend with its home in the data folder"
key=/var/lib/pixling-backend/token.key
[ "$(on stat -c '%U:%G %a' "$key")" = "root:pixling-backend 640" ] ||
    fail "the token key is not root's, readable by the service's group alone"
grep -qE '^[0-9a-f]{64}$' "$r$key" || fail "the token key is not 32 random bytes as hex"
if on dpkg -S "$key" >/dev/null 2>&1; then fail "the token key comes from the package"; fi
[ "$(on stat -c '%U:%G %a' /var/lib/pixling-backend)" = "pixling-backend:pixling-backend 750" ] ||
    fail "the data folder is not the service's own"
[ "$(on stat -c '%U:%G %a' /etc/pixling-backend/backend.json)" = "root:pixling-backend 640" ] ||
    fail "the settings are not root's, readable by the service's group alone"
[ -s "$r/usr/share/man/man8/pixling-backend.8.gz" ] || fail "no manual page pixling-backend(8)"
unit=/lib/systemd/system/pixling-backend.service
on systemd-analyze verify "$unit"
on systemd-analyze security --offline=true "$unit" | tail -n 1

# The backend as systemd would start it: the unit's user, command line and umask, no new
# privileges, the system read-only but for the data folder, a /tmp of its own; on a free
# loopback port instead of the configured one.
echo "-- the installed backend"
user=$(sed -n 's/^User=//p' "$r$unit")
group=$(sed -n 's/^Group=//p' "$r$unit")
umask_value=$(sed -n 's/^UMask=//p' "$r$unit")
state=/var/lib/$(sed -n 's/^StateDirectory=//p' "$r$unit")
read -r -a command <<<"$(sed -n 's/^ExecStart=//p' "$r$unit")"
server_log="$sandbox/backend.log"
: >"$server_log"  # there before the background start opens it, so the wait can read it at once
unshare --mount "$(dirname "$0")/package-serve.sh" "$r" "$state" "$umask_value" "$user" \
    "$group" "${command[@]}" --port 0 2>"$server_log" &
server_pid=$!
port=""
for _ in $(seq 600); do  # a minute at most: a healthy server answers at once
    port=$(sed -n 's/.*"event":"listening".*"port":\([0-9]*\).*/\1/p' "$server_log" | head -n 1)
    [ -n "$port" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$port" ] || { cat "$server_log"; fail "the installed backend did not start"; }
grep -q "\"version\":\"$version\"" "$server_log" || fail "the backend's log does not name $version"
echo "listening on 127.0.0.1:$port"
python3 - "$port" "$version" <<'EOF'
import json, secrets, sys, urllib.request

port, version = sys.argv[1], sys.argv[2]
base = f"http://127.0.0.1:{port}"

def call(method, path, body=None, token=None):
    request = urllib.request.Request(base + path, method=method,
                                     data=None if body is None else json.dumps(body).encode())
    request.add_header("Content-Type", "application/json")
    if token:
        request.add_header("Authorization", "Bearer " + token)
    with urllib.request.urlopen(request, timeout=30) as answer:
        return answer.status, json.load(answer)

status, health = call("GET", "/health")
assert status == 200 and health["status"] == "ok", health
assert health["version"] == version, health
print("health:", json.dumps(health))
device = {"deviceId": secrets.token_hex(16), "secret": secrets.token_hex(32)}
status, signin = call("POST", "/v1/device/signin", device)
assert status == 201 and signin["identityToken"], (status, signin)
status, login = call("POST", "/v1/federation/login",
                     {"federation": "device", "provider": "package-test"}, signin["identityToken"])
assert status == 201 and login["accessToken"], (status, login)
status, rows = call("GET", "/v1/tables/item", token=login["accessToken"])
assert status == 200, (status, rows)
print(f"device signed in: player {login['player']}, its tables readable")
EOF
kill -TERM "$server_pid"
wait "$server_pid" || fail "the backend did not stop cleanly on SIGTERM"
[ "$(on stat -c %U /var/lib/pixling-backend/backend.db)" = "$user" ] ||
    fail "the database is not the service's"

# The player: an ordinary user with a fresh home, the save in it.
echo "-- the installed game, one game minute with the bot"
home=$(on mktemp -d /tmp/player.XXXXXX)
on chown nobody:nogroup "$home"
player() {
    on env HOME="$home" PIXLING_SAVE="$home/.local/share/pixling/save.db" \
        setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
}
summary=$(player /usr/games/pixling --headless --bot --minutes 1 --offline --log "$home/run.log" |
    tail -n 1)
echo "${summary:0:300}"
# The first minute is the tutorial's and the first shots': pixels collected, no wave yet.
python3 -c 'import json, sys; s = json.loads(sys.argv[1]); assert s["shots"] > 0 and int(s["pixels"]) > 0, s' \
    "$summary" || fail "the bot did not play"
head -n 1 "$r$home/run.log" | grep -q "pixling $version" ||
    fail "the log's first line does not name $version"
player /usr/games/pixling --export-save "$home/save.json"
python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); assert d["exportedBy"] == sys.argv[2], d["exportedBy"]' \
    "$r$home/save.json" "pixling $version" || fail "the save's export does not name $version"
echo "save kept in the temporary home and exported by pixling $version"

echo "-- dpkg --purge"
lists="$sandbox/contents"
dpkg-deb --fsys-tarfile "$game_deb" | tar -t >"$lists"
dpkg-deb --fsys-tarfile "$server_deb" | tar -t >>"$lists"
on dpkg --purge pixling pixling-backend
while read -r path; do
    path=${path#.}
    [ -z "$path" ] || [ -d "$r$path" ] && continue  # folders: checked below
    [ ! -e "$r$path" ] && [ ! -L "$r$path" ] || fail "$path is still there after the purge"
done <"$lists"
[ ! -e "$r/etc/pixling-backend" ] || fail "/etc/pixling-backend is still there after the purge"
[ -s "$r$key" ] && [ -s "$r/var/lib/pixling-backend/backend.db" ] ||
    fail "the purge took the data folder"
if on dpkg-statoverride --list | grep -q pixling; then fail "a file mode override is left"; fi

# Everything the install, the runs and the purge wrote is in the overlay's upper layer: only the
# data folder, the system user, dpkg's own records and the caches that other packages' triggers
# rebuild (manual page index, icons, desktop entries) may remain.
kept='var/lib/pixling-backend/(backend\.db|token\.key)'
kept+='|etc/(passwd|group|shadow|gshadow)-?|etc/\.pwd\.lock'
kept+='|var/lib/dpkg/(status|statoverride)(-old)?|var/lib/dpkg/(lock|lock-frontend|triggers/Lock)'
kept+='|var/log/dpkg\.log|var/cache/man/.*|usr/share/icons/hicolor/icon-theme\.cache|usr/share/applications/mimeinfo\.cache'
left=$(cd "$sandbox/upper" && find . -not -type d | sed 's|^\./||' | grep -vxE "$kept" || true)
[ -z "$left" ] || fail "the purge left: $left"
# A folder in the upper layer that the machine itself lacks was made by the packages.
made=$(cd "$sandbox/upper" && find . -mindepth 1 -type d | sed 's|^\./||' |
    while read -r folder; do [ -e "/$folder" ] || echo "$folder"; done |
    grep -vx 'var/lib/pixling-backend' || true)
[ -z "$made" ] || fail "the purge left the folders: $made"
echo "after the purge only the data folder remains: $(cd "$r/var/lib/pixling-backend" && ls | tr '\n' ' ')"
