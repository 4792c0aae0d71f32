#!/bin/sh
# Installs the Debian packages the project needs, only those missing. Safe
# to run again.
# Usage: scripts/install-deps.sh [--test] [--web]
#   (alone)        building the programs and playing them: the compiler,
#                  CMake and the libraries and fonts they use
#   --test         and the tools of the tests (./test.sh)
#   --web          and the browser build (scripts/build-web.sh); with --test,
#                  the browser and the driver of its tests as well
set -eu

test=no
web=no
for option in "$@"; do
    case "$option" in
        --test) test=yes ;;
        --web) web=yes ;;
        *)
            echo "usage: scripts/install-deps.sh [--test] [--web]" >&2
            exit 2
            ;;
    esac
done

packages="cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev libgif-dev libcairo2-dev
libavcodec-dev libavformat-dev libavutil-dev console-setup-linux fonts-urw-base35"
if [ "$test" = yes ]; then
    packages="$packages libgtest-dev libbenchmark-dev xvfb xdotool x11-apps x11-utils openbox
imagemagick sox ffmpeg poppler-utils strace dpkg-dev lintian desktop-file-utils appstream groff-base man-db
clang-format clang libclang-rt-dev"
fi
if [ "$web" = yes ]; then
    packages="$packages emscripten nodejs"
fi
if [ "$web" = yes ] && [ "$test" = yes ]; then
    packages="$packages chromium"
    # The web tests' driver comes from the npm registry; a node that brings
    # its own npm needs no Debian npm (which would conflict with it).
    if ! command -v npm >/dev/null 2>&1; then
        packages="$packages npm"
    fi
fi

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "install-deps.sh: not a Debian system; install the equivalents of:" $packages >&2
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
