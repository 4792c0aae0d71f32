#!/bin/sh
# Installs the Debian packages that building, running and testing the
# project need, only those missing. Safe to run again.
set -eu

packages="cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev libgif-dev libcairo2-dev libgtest-dev
libavcodec-dev libavformat-dev libavutil-dev ffmpeg
libbenchmark-dev console-setup-linux fonts-urw-base35 xvfb xdotool x11-apps x11-utils openbox imagemagick sox
poppler-utils dpkg-dev lintian desktop-file-utils appstream groff-base man-db clang-format
emscripten chromium nodejs"
# The web tests' driver comes from the npm registry; a node that brings its
# own npm needs no Debian npm (which would conflict with it).
if ! command -v npm >/dev/null 2>&1; then
    packages="$packages npm"
fi

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "install-deps.sh: not a Debian system; install the equivalents of: $packages" >&2
    exit 0
fi

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
if [ -z "$missing" ]; then
    exit 0
fi

as_root=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "install-deps.sh: run as root or install sudo; missing packages:$missing" >&2
        exit 1
    fi
    as_root=sudo
fi

echo "install-deps.sh: installing$missing"
$as_root apt-get update
# console-setup-linux asks about the keyboard unless told not to.
# shellcheck disable=SC2086  # the list is meant to split into package names
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
