#!/bin/sh
# Builds the programs for the web browser into build-web/site/ (PV_WEB_DIR/site/
# when set) with Debian's emscripten (offline: no ports). Serve it with
#   python3 -m http.server -d build-web/site --bind 127.0.0.1
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh --web
# Debian's emscripten takes its node modules from Debian's node packages.
if [ -d /usr/share/nodejs ]; then
    export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
fi
generator=
if command -v ninja >/dev/null 2>&1; then
    generator="-G Ninja"
fi
# What emcmake passes, but with a node that takes the build-time tools'
# options (emcmake's names an option newer nodes refuse).
toolchain="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake"
web_dir="${PV_WEB_DIR:-build-web}"
# shellcheck disable=SC2086
cmake -S . -B "$web_dir" $generator -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" -DPV_WEB=ON -DCMAKE_BUILD_TYPE=Release \
    -DPV_PROGRAMS="quibblo;ledgerly;cragmire;trotwell;glyphory;navihome;puzlmakr" "$@"
cmake --build "$web_dir" -j "${PV_JOBS:-8}"
