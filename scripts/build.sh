#!/bin/sh
# Builds the project in build/ at the repository root: on the first run it
# installs the missing Debian packages of building and playing and configures
# without the tests (./test.sh adds them); then it builds the targets given,
# or everything.
# Usage: scripts/build.sh [TARGET...]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

if [ ! -f "$build/CMakeCache.txt" ]; then
    "$root/scripts/install-deps.sh"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
elif [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
    # An earlier configure stopped half-way (a package was missing, say).
    "$root/scripts/install-deps.sh"
    cmake -S "$root" -B "$build"
fi

if [ $# -gt 0 ]; then
    cmake --build "$build" --target "$@"
else
    cmake --build "$build"
fi
