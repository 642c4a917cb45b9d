#!/usr/bin/env bash
# Starts the installed backend in ROOT the way its systemd unit confines it: the whole system
# read-only except its data folder, a private /tmp, its own user and umask, no new privileges.
# Run by scripts/package-try.sh in a mount namespace of its own.
# Usage: package-serve.sh ROOT STATE_DIR UMASK USER GROUP COMMAND...
set -euo pipefail
r=$1 state=$2 mask=$3 user=$4 group=$5
shift 5
mount --make-rprivate /
mount --rbind "$r" "$r"  # keeps its /proc and /dev
mount -o remount,bind,ro "$r"
mount --bind "$r$state" "$r$state"
mount -o remount,bind,rw "$r$state"
mount -t tmpfs -o mode=1777 tmpfs "$r/tmp"
umask "$mask"
exec chroot "$r" env -i PATH=/usr/bin:/bin \
    setpriv --reuid="$user" --regid="$group" --init-groups --no-new-privs -- "$@"
