#!/usr/bin/env bash
# Builds the Debian packages pixling and pixling-backend from a clean copy of the tree, checks
# them with lintian, and tries them as an administrator and a player would: installs both,
# plays one game minute with the bot on a save in a temporary home, starts the installed backend
# as its own user with its installed settings on a loopback port, checks /health, signs a device
# in, and purges both, after which only the backend's data folder may remain.
#
# The machine itself is not changed: the packages are installed into a copy-on-write view of
# it (an overlay of / in a mount namespace of this script's own, on a RAM disk), so dpkg, the
# maintainer scripts and the programs run exactly as on this machine, and everything they
# write vanishes with the namespace. Needs root (it uses sudo otherwise), dpkg-buildpackage,
# debhelper and lintian. The packages are left in build/package/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "$(id -u)" -ne 0 ]; then
    # The build settings pass through, and so do those of scripts/ci_cost.sh's cost log.
    keep=PIXLING_JOBS,CMAKE_CXX_COMPILER_LAUNCHER,CMAKE_C_COMPILER_LAUNCHER
    keep+=,CMAKE_CXX_LINKER_LAUNCHER,PIXLING_UNIT_LOG,CCACHE_DISABLE
    exec sudo --preserve-env="$keep" "$0" "$@"
fi

out="$root/build/package"
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
cmake_version=$(sed -n 's/^project(pixling VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
if [ "$version" != "$cmake_version" ]; then
    echo "package-test: debian/changelog is at $version but CMakeLists.txt at $cmake_version;" \
        "add a changelog entry for the new version" >&2
    exit 1
fi

# A clean tree: the files git knows (committed or not yet), none of the build's. The path stays
# the same from run to run so the compiler cache hits.
echo "== clean tree"
tree="$out/pixling-$version"
rm -rf "$out"
mkdir -p "$tree"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ ! -e "$file" ] || printf '%s\0' "$file"; done |
    tar --null -T - -cf -) | tar -xf - -C "$tree"

echo "== dpkg-buildpackage"
jobs=${PIXLING_JOBS:-$(nproc)}
# The debug information would go to -dbgsym packages, which this test does not make (noddebs),
# so it is not compiled (-g0): that is a quarter of the compile time, and the compiler makes the
# same code with or without it, so the stripped programs in the packages are the same.
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs noddebs" DEB_CFLAGS_APPEND=-g0 DEB_CXXFLAGS_APPEND=-g0 \
    dpkg-buildpackage -b -us -uc >"$out/build.log" 2>&1) || {
    tail -n 40 "$out/build.log"
    echo "package-test: the package build failed (all of it in $out/build.log)" >&2
    exit 1
}
game="$out/pixling_${version}_$(dpkg --print-architecture).deb"
server="$out/pixling-backend_${version}_$(dpkg --print-architecture).deb"
ls -l "$game" "$server"

echo "== lintian"
lintian --fail-on error --display-info "$game" "$server" | tee "$out/lintian.txt" || {
    echo "package-test: lintian reports errors" >&2
    exit 1
}

echo "== install, play, serve and purge on a copy-on-write view of this machine"
sandbox=$(mktemp -d)
trap 'rmdir "$sandbox"' EXIT  # empty again once the namespace and its mounts are gone
unshare --mount --pid --fork --kill-child "$root/scripts/package-try.sh" "$sandbox" "$game" "$server"
echo "== package test passed"
