#!/usr/bin/env bash
# Sets up what the project needs, builds it and runs every test.
#   ./test.sh             release build in build/
#   ./test.sh --sanitize  the same under AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize/
# PV_WERROR=ON in the environment makes every warning of the project's code an error.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --test

build=build
flags=()
if [ "${1:-}" = "--sanitize" ]; then
    build=build-sanitize
    flags=(-DPV_SANITIZE=ON -DPV_BENCHMARKS=OFF)
    # The window tests run programs that load the system's display libraries.
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DPV_WERROR="${PV_WERROR:-OFF}" "${flags[@]}"
cmake --build "$build"
# The log lets CI count the tests that did not run.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" | tee "$build/ctest.log"
